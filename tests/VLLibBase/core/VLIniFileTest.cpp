// INI lookups as the conversion-format files rely on them: what matches, where a
// search runs on, where a walk stops, and how values are split and unquoted.
#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "VLIniFile.h"

namespace {

class VLIniFileTest : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes)
    {
        const QString path = dir.filePath("format.lfw");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

const QByteArray kFile =
    "[Main]\r\n"
    "Name=\"Export A\"\r\n"
    "Sep = ;\r\n"
    "Empty=\r\n"
    "Bare\r\n"
    "\r\n"
    "Late=1\r\n"
    "[Columns]\r\n"
    "Col1=a,b\r\n"
    "Col2=\"xy\r\n"
    "\r\n"
    "Col3=c\r\n"
    "[Other]\r\n"
    "Only=here\r\n";

}  // namespace

TEST_F(VLIniFileTest, LookupsMatchLinesAsTheyAre)
{
    const QString path = Write(kFile + "[Main]\r\nLater=2\r\n");
    TVLIniFile ini(path);
    // The snapshot read once answers every lookup as the reader that rereads the file.
    TVLIniSnapshot snap;
    ASSERT_TRUE(snap.Load(path));
    const struct {
        const char* section;
        const char* key;
        int line;
        const char* value;
    } rows[] = {
        {"Main", "Name", 2, "Export A"},
        {"MAIN", "name", 2, "Export A"},  // any case
        {"Main", "Sep", -1, ""},          // the blank before "=" is part of the key
        {"Main", "Sep ", 3, " ;"},
        {"Main", "Empty", 4, ""},
        {"Main", "Bar", 5, ""},           // no "=": the line less its last character
        {"Main", "Late", 7, "1"},
        {"Main", "Only", 14, "here"},     // found in a later section
        {"Columns", "Col2", 10, "x"},     // one leading quote: first and last character go
        {"Other", "Name", -1, ""},
        {"Missing", "Name", -1, ""},
        {" Main", "Name", -1, ""},
        {"Main", "Later", 16, "2"},       // a repeated section: the search starts at the first
        {"Other", "Later", 16, "2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.section) + "/" + row.key);
        EXPECT_EQ(ini.FindItem(row.section, row.key), row.line);
        EXPECT_EQ(ini.GetItemParam(row.section, row.key), row.value);
        EXPECT_EQ(snap.FindItem(row.section, row.key), row.line);
        EXPECT_EQ(snap.GetItemParam(row.section, row.key), row.value);
    }
    EXPECT_EQ(ini.FindHeader("columns"), 8);
    EXPECT_EQ(snap.FindHeader("columns"), 8);
    EXPECT_EQ(snap.FindHeader("Main"), 1);
    EXPECT_FALSE(snap.Load(dir.filePath("none.lfw")));
    EXPECT_EQ(snap.GetItemParam("Main", "Name"), "");
    EXPECT_EQ(ini.FindHeader("Main]"), -1);
    ini.Init(dir.filePath("none.lfw"));
    EXPECT_EQ(ini.FindHeader("Main"), -1);
    EXPECT_EQ(ini.FindItem("Main", "Name"), -1);
    EXPECT_EQ(ini.GetItemParam("Main", "Name"), "");
    EXPECT_EQ(ini.FindFirst("Main"), -1);
}

TEST_F(VLIniFileTest, WalkStopsAtEmptyLineOrSection)
{
    TVLIniFile ini(Write(kFile));
    AnsiString line;
    EXPECT_EQ(ini.FindFirst("Columns"), 8);
    EXPECT_TRUE(ini.IsOpen);
    EXPECT_EQ(ini.FindNext(line), 9);
    EXPECT_EQ(line, "Col1=a,b");
    EXPECT_EQ(ini.FindNext(line), 10);
    EXPECT_EQ(ini.FindNext(line), -1);  // the empty line ends it; Col3 is not reached
    EXPECT_EQ(line, "");
    EXPECT_FALSE(ini.IsOpen);
    EXPECT_EQ(ini.IniIndex, 0);
    EXPECT_EQ(ini.FindNext(line), -1);

    EXPECT_EQ(ini.FindFirst("Other"), 13);
    EXPECT_EQ(ini.FindNext(line), 14);
    EXPECT_EQ(ini.FindNext(line), -1);  // end of file

    EXPECT_EQ(ini.FindFirst("Main"), 1);
    EXPECT_EQ(ini.FindFirst("Nowhere"), -1);  // a new walk closes the old one
    EXPECT_FALSE(ini.IsOpen);
    EXPECT_EQ(ini.IniIndex, 0);

    // LF-only and CR-only line ends read the same.
    TVLIniFile unix(Write("[S]\nA=1\rB=2\n"));
    EXPECT_EQ(unix.GetItemParam("S", "B"), "2");
    EXPECT_EQ(unix.FindItem("S", "B"), 3);
}

TEST(VLIni, SplitAndGetText)
{
    TVLIniParams f;
    f[3] = "old";
    VLINI_Split("a,b,,c", f);
    EXPECT_EQ(f[0], "a");
    EXPECT_EQ(f[1], "b");
    EXPECT_EQ(f[2], "");
    EXPECT_EQ(f[3], "c");
    for (int i = 4; i < MAX_INI_PARAM; ++i)
        EXPECT_EQ(f[i], "") << i;

    QByteArray twenty;
    for (int i = 1; i <= 20; ++i)
        twenty += (i > 1 ? "," : "") + QByteArray::number(i);
    VLINI_Split(twenty, f);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(f[i], QByteArray::number(i + 1));
    EXPECT_EQ(f[15], "");

    VLINI_Split("\"a,b\"", f);  // quotes do not protect commas
    EXPECT_EQ(f[0], "\"a");
    EXPECT_EQ(f[1], "b\"");

    const struct {
        const char* in;
        const char* out;
    } rows[] = {{"\"x\"", "x"}, {"plain", "plain"}, {"", ""}, {"\"", ""}, {"ab\"", ""}, {"a\"bc\"", "bc\""}};
    for (const auto& row : rows)
        EXPECT_EQ(VLINI_GetText(row.in), row.out) << row.in;
}

TEST_F(VLIniFileTest, RandomAndTruncatedInputNeverCrash)
{
    QRandomGenerator rng(77);
    const char alphabet[] = "[]=\",\r\n aA\x80";
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes = kFile.left(rng.bounded(int(kFile.size()) + 1));
        for (int k = 0; k < 5; ++k)
            if (!bytes.isEmpty())
                bytes[rng.bounded(int(bytes.size()))] = alphabet[rng.bounded(int(sizeof alphabet - 1))];
        TVLIniFile ini(Write(bytes));
        (void)ini.GetItemParam("Main", "Name");
        (void)ini.FindItem("Columns", "Col3");
        AnsiString line;
        if (ini.FindFirst("Main") > 0)
            while (ini.FindNext(line) > 0) {
                TVLIniParams f;
                VLINI_Split(line, f);
                (void)VLINI_GetText(f[0]);
            }
    }
}
