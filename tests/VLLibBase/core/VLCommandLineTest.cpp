// The command-line reader of every program and the start-up report a test can ask a
// program for.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "VLCommandLine.h"
#include "VLStartupReport.h"

namespace {

// One lookup: the arguments, the key to ask for and the value it must give. A null pointer stands
// for an absent key and "" for a key that is present but empty, two results that the reader keeps
// apart.
struct TKeyRow {
    QStringList args;
    const char* key;
    const char* expected;  // nullptr: the key is absent
};

class CommandLineKeys : public ::testing::TestWithParam<TKeyRow> {};

const TKeyRow kKeyRows[] = {
    {{"ADMIN=TRUE"}, "ADMIN", "TRUE"},
    {{"admin=true"}, "ADMIN", "true"},                        // the key in any case
    {{"Prjroot=/data/Demo Projekt/"}, "PRJROOT", "/data/Demo Projekt/"},
    {{"ADMIN=TRUE", "ADMIN=FALSE"}, "ADMIN", "FALSE"},        // the last one wins
    {{"PRJNAME=\"Demo\""}, "PRJNAME", "Demo"},                // quotes around the value go
    {{"\"PRJINFO=Zwei Worte\""}, "PRJINFO", "Zwei Worte"},   // ... and around the argument
    {{"PRJINFO="}, "PRJINFO", ""},                            // present, empty
    {{"PRJINFO=a=b"}, "PRJINFO", "a=b"},                      // only the first "=" splits
    {{"ADMINX=TRUE"}, "ADMIN", nullptr},                      // a longer key is another key
    {{"ADMIN"}, "ADMIN", nullptr},                            // no "=": no value
    {{"TRACE=3", "DEV=AL126702.DEV"}, "DEV", "AL126702.DEV"},
    {{}, "TRACE", nullptr},
};

}  // namespace

TEST_P(CommandLineKeys, FindsTheLastValueOfAKey)
{
    const TKeyRow& r = GetParam();
    const TVLCommandLine cl(r.args);
    const auto v = cl.Value(QString::fromLatin1(r.key));
    if (!r.expected) {
        EXPECT_FALSE(v.has_value()) << r.args.join(' ').toStdString();
        EXPECT_FALSE(cl.Has(QString::fromLatin1(r.key)));
        // An absent key has no value to compare, so the checks below must not run for it.
        return;
    }
    // This has to be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(v.has_value()) << r.args.join(' ').toStdString();
    EXPECT_EQ(*v, QString::fromUtf8(r.expected));
}

INSTANTIATE_TEST_SUITE_P(Rows, CommandLineKeys, ::testing::ValuesIn(kKeyRows));

TEST(VLCommandLine, ParametersValuesAndKeysKeepTheOrder)
{
    // COM3 has no "=", so it appears in the text but not among the keys, which leaves three of the
    // four arguments there.
    const TVLCommandLine cl({"TRACE=2", "COM3", "trace=x", "PRJNAME=\"A B\""});
    // The text keeps the quotes and puts a space behind each argument, the last one included.
    // Values and Keys return the value without its quotes.
    EXPECT_EQ(cl.ParametersText(), "TRACE=2 COM3 trace=x PRJNAME=\"A B\" ");
    EXPECT_EQ(cl.Values(u"TRACE"), QStringList({"2", "x"}));
    const auto keys = cl.Keys();
    ASSERT_EQ(keys.size(), 3);
    EXPECT_EQ(keys[0].first, "TRACE");
    EXPECT_EQ(keys[2], std::make_pair(QString("PRJNAME"), QString("A B")));
    EXPECT_EQ(TVLCommandLine().ParametersText(), "");
}

TEST(VLCommandLine, SplitsACommandTextAsTheSystemDoes)
{
    struct Row {
        const char* text;
        QStringList args;
    };
    // Quotes group words and vanish, even in the middle of an argument. A pair of quotes with
    // nothing inside still gives one empty argument, while an empty text gives none.
    const Row rows[] = {
        {"IP=\"10.0.0.5\" PORT=5000", {"IP=10.0.0.5", "PORT=5000"}},
        {"COM3", {"COM3"}},
        {"  a   b ", {"a", "b"}},
        {"PRJNAME=\"Zwei Worte\" x", {"PRJNAME=Zwei Worte", "x"}},
        {"\"\"", {""}},
        {"", {}},
        {"\"offen", {"offen"}},  // an unclosed quote runs to the end
    };
    for (const Row& r : rows)
        EXPECT_EQ(VLSplitCommandLine(QString::fromLatin1(r.text)), r.args) << r.text;
}

TEST(VLStartupReport, IsInertUnlessAFileIsNamed)
{
    // The environment belongs to the whole process, so settings from the caller or another test
    // are removed first.
    qunsetenv("LIMNEX_STARTUP_REPORT");
    qunsetenv("LIMNEX_EXIT_AFTER_START");
    EXPECT_TRUE(VLStartupReportFile().isEmpty());
    EXPECT_FALSE(VLExitAfterStart());
    // With no report file named there is nothing to do, and that counts as success.
    EXPECT_TRUE(VLWriteStartupReport(TVLStartupReport()));
    // The value matters, not just the presence of the variable: "0" leaves the exit switched off.
    qputenv("LIMNEX_EXIT_AFTER_START", "0");
    EXPECT_FALSE(VLExitAfterStart());
    qputenv("LIMNEX_EXIT_AFTER_START", "1");
    EXPECT_TRUE(VLExitAfterStart());
    qunsetenv("LIMNEX_EXIT_AFTER_START");
}

TEST(VLStartupReport, WritesArgvKeysProjectDeviceAndResult)
{
    QTemporaryDir dir;
    // The folder "sub" does not exist yet, so the writer has to create it.
    const QString path = dir.filePath("sub/report.json");
    qputenv("LIMNEX_STARTUP_REPORT", QFile::encodeName(path));
    // The arguments and keys come from the command line; project, device and load result are
    // filled in by the program, here by hand.
    TVLStartupReport r = VLStartupReportOf(TVLCommandLine({"admin=true", "PRJNAME=\"Demo\"", "COM1"}));
    r.ProjectRoot = "/data/Demo Projekt/";
    r.ProjectName = "Demo";
    r.DeviceFile = "AL126702.DEV";
    r.LoadResult = "ok";
    ASSERT_TRUE(VLWriteStartupReport(r));
    // Later tests in this process would otherwise write reports too.
    qunsetenv("LIMNEX_STARTUP_REPORT");

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    const QJsonArray argv = o["argv"].toArray();
    // Three arguments give four entries, because entry 0 stands before them and the arguments
    // start at 1.
    ASSERT_EQ(argv.size(), 4);
    EXPECT_EQ(argv[1].toString(), "admin=true");
    EXPECT_EQ(argv[3].toString(), "COM1");
    EXPECT_EQ(o["keys"].toObject()["ADMIN"].toString(), "true");
    EXPECT_EQ(o["keys"].toObject()["PRJNAME"].toString(), "Demo");
    EXPECT_FALSE(o["keys"].toObject().contains("COM1"));
    EXPECT_EQ(o["project"].toObject()["root"].toString(), "/data/Demo Projekt/");
    EXPECT_EQ(o["device"].toString(), "AL126702.DEV");
    EXPECT_EQ(o["load"].toString(), "ok");
}

TEST(VLStartupReport, AFolderThatCannotBeWrittenFails)
{
    QTemporaryDir dir;
    // A plain file stands where the report needs a folder, so the folder cannot be created and the
    // write has to report failure.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("LIMNEX_STARTUP_REPORT", QFile::encodeName(dir.filePath("file/report.json")));
    EXPECT_FALSE(VLWriteStartupReport(TVLStartupReport()));
    qunsetenv("LIMNEX_STARTUP_REPORT");
}
