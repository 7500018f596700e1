// The user conversion-format file: what is saved reads back whole (quotes, commas inside
// texts, empty texts), the exact lines of the file and of the standard format, the
// reading rules for faulty files, the bounds a crafted file meets, the list of the
// formats of a folder, and the field fitting of the export.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cerrno>

#include "CnvParamName.h"
#include "VLCnvIniFile.h"
#include "VLCnvUtil.h"
#include "VLFileIO.h"
#include "VLTestHome.h"

namespace {

// The argument order differs from the file's: texts come first here, while a line of the file
// starts with the six numbers. Elem(CNV_TEMP, "", "-", "", " ", "Temperatur [C]", 5, 2, 0, 1,
// 0x33) is saved as 80,5,2,0,1,51,"","-",""," ","Temperatur [C]". The source literals are decoded
// as UTF-8, so umlauts may be typed directly.
TCnvElem Elem(int type, const char* text, const char* alt = "", const char* fmt = "", const char* fill = "",
              const char* output = "", int len = 0, int prec = 0, int sensor = 0, int align = 0, int unit = 0)
{
    TCnvElem e;
    e.iType = type;
    e.sText = QString::fromUtf8(text);
    e.sAltText = QString::fromUtf8(alt);
    e.sFormat = QString::fromUtf8(fmt);
    e.sFill = QString::fromUtf8(fill);
    e.sOutput = QString::fromUtf8(output);
    e.iLen = len;
    e.iPrec = prec;
    e.iSensor = sensor;
    e.iAlignment = align;
    e.iUnit = unit;
    return e;
}

// Home must stay declared before Dir, and Dir before Path: members are initialised in declaration
// order and each one is built from the one above it. SetUp creates the folder but no file, so a
// test that reads has to write first, through WriteRaw or SaveToFile.
class CnvIniFile : public ::testing::Test {
protected:
    TVLTestHome Home;
    QString Dir = Home.Root() + QStringLiteral("/setup/");
    QString Path = Dir + QStringLiteral("Mein Format.lfw");

    void SetUp() override { QDir().mkpath(Dir); }

    // Puts the bytes on disk as they are, past SaveToFile, so that a test can hand the reader
    // content the writer would not produce.
    void WriteRaw(const QByteArray& bytes) { TVLTestHome::WriteFile(Path, bytes); }

    struct TRead {
        QString Name;
        TCnvElemList Items;
        TCnvRowList Rows;
        // Preset to the opposite of what a file without a Comma key gives, so a reader that leaves
        // the argument untouched fails the tests that expect false.
        bool Comma = true;
    };
    // An empty argument stands for the fixture's Path. Each call uses a new TVLCnvIniFile, so the
    // result cannot come from state left by an earlier save or read.
    TRead Read(const QString& path = QString())
    {
        TRead r;
        TVLCnvIniFile f;
        f.ReadFromFile(path.isEmpty() ? Path : path, r.Name, r.Items, r.Rows, r.Comma);
        return r;
    }
};

// The size check has to come first because b is indexed up to the size of a. ASSERT_EQ returns
// from this helper only; the calling test goes on after a mismatch.
void ExpectSameList(const TCnvElemList& a, const TCnvElemList& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        const TCnvElem& x = *a[i];
        const TCnvElem& y = *b[i];
        EXPECT_EQ(x.iType, y.iType);
        EXPECT_EQ(x.iLen, y.iLen);
        EXPECT_EQ(x.iPrec, y.iPrec);
        EXPECT_EQ(x.iSensor, y.iSensor);
        EXPECT_EQ(x.iAlignment, y.iAlignment);
        EXPECT_EQ(x.iUnit, y.iUnit);
        EXPECT_EQ(x.sText, y.sText);
        EXPECT_EQ(x.sAltText, y.sAltText);
        EXPECT_EQ(x.sFormat, y.sFormat);
        EXPECT_EQ(x.sFill, y.sFill);
        EXPECT_EQ(x.sOutput, y.sOutput);
    }
}

}  // namespace

// The saved lists are read back and compared field by field. The elements are picked for what the
// line syntax makes hard: quotes are written without being doubled, so a text may contain the same
// characters that separate two fields.
TEST_F(CnvIniFile, SavedFormatReadsBackWholeWithQuotesCommasAndEmptyTexts)
{
    TCnvElemList items;
    CNV_Append(items, Elem(CNV_INDEX, "", "", "", " ", "Nummer des Datensatzes", 6, 0, 0, 1));
    // A text that is a lone comma becomes "," once quoted, which looks just like the boundary
    // between two quoted fields.
    CNV_Append(items, Elem(CNV_SEPARATOR, ",", "", "", "", "Trennzeichen ,", 1));
    CNV_Append(items, Elem(CNV_SEPARATOR, ";", "-", "", " ", "Trennzeichen ;", 1));
    CNV_Append(items, Elem(CNV_DATE, "", "unbekannt", "dd.mm.yyyy", "", "Datum der Messung"));
    // The text itself is quote, comma, quote, and the output name holds the same sequence once
    // more. The line therefore has two boundaries too many, and one belongs to each of these two
    // fields.
    CNV_Append(items, Elem(CNV_TEXT, "\",\"", "", "", "", "Text \"\",\"\"\""));
    // The comma in the alternative text has no quotes beside it, so it must not count as a field
    // boundary. The unit 0x33 is written in decimal, as 51.
    CNV_Append(items, Elem(CNV_TEMP, "", "k.A., fehlt", "", "0", "Temperatur [C]", 5, 2, 1, 1, 0x33));
    CNV_Append(items, Elem(CNV_SEPARATOR, " | ", "", "", "", "Trennzeichen  | ", 3));
    CNV_Append(items, Elem(CNV_TEXT, "", "", "", "", ""));
    CNV_Append(items, Elem(CNV_SEPARATOR, "\"", "", "", "", "Trennzeichen \""));
    // 4096 and 18 are the largest width and number of decimals the reader accepts; both have to
    // come back unreduced.
    CNV_Append(items, Elem(CNV_TIMEDIFF_FIRST, "", "-", "", "ab", "Zeitabstand zur ersten Messung", 4096, 18, 7,
                           0, 0xF6));
    TCnvRowList rows;
    rows.push_back(std::make_unique<TCnvElemList>());
    // Two surplus boundaries sit in the text and two in the output name, so the reader has to
    // split four of them evenly to restore both fields.
    CNV_Append(*rows.back(), Elem(CNV_TEXT, "\"Datum\",\"Zeit\",\"Pegel\"", "", "", "",
                                  "Text \"\"Datum\",\"Zeit\",\"Pegel\"\""));
    rows.push_back(std::make_unique<TCnvElemList>());  // an empty header line
    rows.push_back(std::make_unique<TCnvElemList>());
    CNV_Append(*rows.back(), Elem(CNV_MESSSTELLE, "", "", "", "*", "Name der Messstelle", 20, 0, 0, 1));
    CNV_Append(*rows.back(), Elem(CNV_ABSTDEF, "ja, definiert", "nein", "", "", "Abstich definiert (ja/nein)"));

    // Both settings are saved to the same path, so the second pass also shows that a save replaces
    // the existing file.
    for (const bool comma : {false, true}) {
        SCOPED_TRACE(comma);
        const QString name = QStringLiteral("Brunnen \"Nord\", Pegel ä");
        TVLCnvIniFile f;
        ASSERT_TRUE(f.SaveToFile(Path, name, items, rows, comma));
        const TRead r = Read();
        EXPECT_EQ(r.Name, name);
        EXPECT_EQ(r.Comma, comma);
        ExpectSameList(r.Items, items);
        ASSERT_EQ(r.Rows.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            ExpectSameList(*r.Rows[i], *rows[i]);
        // The name of the list of formats comes from the same file.
        TVLCnvIniFile g(Path);
        EXPECT_EQ(g.GetName(), name);
    }
}

TEST_F(CnvIniFile, SaveWritesTheLinesOfTheFormat)
{
    TCnvElemList items;
    CNV_Append(items, Elem(CNV_INDEX, "", "", "", " ", "Nummer", 6, 0, 0, 1));
    CNV_Append(items, Elem(CNV_TEMP, "", "-", "", " ", "Temperatur [C]", 5, 2, 0, 1, 0x33));
    TCnvRowList rows;
    rows.push_back(std::make_unique<TCnvElemList>());
    CNV_Append(*rows.back(), Elem(CNV_TEXT, "Pegel äö", "", "", "", "Text \"Pegel äö\""));
    rows.push_back(std::make_unique<TCnvElemList>());
    TVLCnvIniFile f;
    ASSERT_TRUE(f.SaveToFile(Path, QStringLiteral("Test"), items, rows, true));
    // The file is written in a single-byte encoding: "äö" is E4 F6 here although Elem received it
    // as UTF-8. Quotes inside a text are not escaped, as the end of Item0 in Row0 shows, and a
    // true Comma flag is written as a point. An empty row still gets its section with a count of
    // 0, which keeps the row numbers aligned with NumOfRows.
    const QByteArray expected =
        "[Main]\r\nName=\"Test\"\r\nComma=.\r\n[Header]\r\nNumOfRows=2\r\n"
        "[Row0]\r\nNumOfItems=1\r\nItem0=32,0,0,0,0,0,\"Pegel \xE4\xF6\",\"\",\"\",\"\",\"Text \"Pegel \xE4\xF6\"\"\r\n"
        "[Row1]\r\nNumOfItems=0\r\n"
        "[List]\r\nNumOfItems=2\r\nItem0=48,6,0,0,1,0,\"\",\"\",\"\",\" \",\"Nummer\"\r\n"
        "Item1=80,5,2,0,1,51,\"\",\"-\",\"\",\" \",\"Temperatur [C]\"\r\n";
    EXPECT_EQ(TVLTestHome::ReadFile(Path), expected);

    // Off writes the comma; no rows and no elements still give their counts.
    ASSERT_TRUE(f.SaveToFile(Path, QString(), {}, {}, false));
    EXPECT_EQ(TVLTestHome::ReadFile(Path),
              QByteArray("[Main]\r\nName=\"\"\r\nComma=,\r\n[Header]\r\nNumOfRows=0\r\n[List]\r\nNumOfItems=0\r\n"));
}

TEST_F(CnvIniFile, LineBreaksInsideTextsCannotAddKeysToTheFile)
{
    TCnvElemList items;
    // Written raw, this text would end its line and open a second [List] section with a count of
    // its own.
    CNV_Append(items, Elem(CNV_TEXT, "a\r\n[List]\r\nNumOfItems=900", "", "", "", ""));
    TVLCnvIniFile f;
    ASSERT_TRUE(f.SaveToFile(Path, QStringLiteral("x\ny"), items, {}, false));
    const TRead r = Read();
    ASSERT_EQ(r.Items.size(), 1u);
    // Each CR and each LF turns into one space, so a CR LF pair leaves two spaces, while the lone
    // LF in the name leaves one.
    EXPECT_EQ(r.Items[0]->sText, QStringLiteral("a  [List]  NumOfItems=900"));
    EXPECT_EQ(r.Name, QStringLiteral("x y"));
}

TEST_F(CnvIniFile, MakeDefaultWritesTheStandardFormat)
{
    TVLCnvIniFile f(Path);
    ASSERT_TRUE(f.MakeDefault());
    // The standard format has no Comma key, and its list section holds a bare line without
    // NumOfItems. Reading it back therefore gives the decimal comma and no elements, as checked
    // below.
    EXPECT_EQ(TVLTestHome::ReadFile(Path),
              QByteArray("[Main]\r\nName=\"Standard Konvertierungsformat\"\r\n[Header]\r\nNumOfRows=0\r\n[List]\r\n"
                         "V,0,\"6d\"\r\n\r\n"));
    const TRead r = Read();
    EXPECT_EQ(r.Name, QStringLiteral("Standard Konvertierungsformat"));
    EXPECT_FALSE(r.Comma);
    EXPECT_TRUE(r.Rows.empty());
    EXPECT_TRUE(r.Items.empty());
    EXPECT_EQ(f.GetName(), QStringLiteral("Standard Konvertierungsformat"));
}

TEST_F(CnvIniFile, AFailedSaveKeepsTheFormerFile)
{
    WriteRaw("[Main]\r\nName=\"Alt\"\r\n");
    // Only the rename fails, with a full disk as the reason; the other file operations go through.
    // The former content can survive this only if the new content is written under another name
    // and renamed over the target at the end.
    TVLFileFaultScope fault([](TVLFileOp op, const QString&) { return op == TVLFileOp::Rename ? ENOSPC : 0; });
    TVLCnvIniFile f;
    EXPECT_FALSE(f.SaveToFile(Path, QStringLiteral("Neu"), {}, {}, false));
    EXPECT_NE(f.Error(), 0);
    TVLCnvIniFile d(Path);
    EXPECT_FALSE(d.MakeDefault());
    EXPECT_EQ(TVLTestHome::ReadFile(Path), QByteArray("[Main]\r\nName=\"Alt\"\r\n"));
    TVLCnvIniFile g;
    EXPECT_FALSE(g.SaveToFile(Dir + QStringLiteral("fehlt/x.lfw"), QStringLiteral("Neu"), {}, {}, false));
}

// ---- Reading faulty files ----

struct TReadCase {
    const char* What;
    const char* File;
    const char* Name;
    bool Comma;
    // One entry per expected header row, holding the number of elements in that row; {0, 2, 0}
    // means three rows of which only the middle one has elements.
    std::vector<int> RowSizes;
    int Items;
};

// googletest finds this overload through the parameter's type, so it has to stay in the namespace
// of TReadCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const TReadCase& c, std::ostream* os)
{
    *os << c.What;
}

// CnvIniFile already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CnvIniFileRead : public CnvIniFile, public ::testing::WithParamInterface<TReadCase> {};

TEST_P(CnvIniFileRead, GivesTheFormatTheRulesSay)
{
    const TReadCase& c = GetParam();
    WriteRaw(c.File);
    const TRead r = Read();
    EXPECT_EQ(r.Name, QString::fromUtf8(c.Name));
    EXPECT_EQ(r.Comma, c.Comma);
    // Must stay an ASSERT: the loop below indexes r.Rows by the expected sizes.
    ASSERT_EQ(r.Rows.size(), c.RowSizes.size());
    for (size_t i = 0; i < c.RowSizes.size(); ++i)
        EXPECT_EQ(int(r.Rows[i]->size()), c.RowSizes[i]) << i;
    EXPECT_EQ(int(r.Items.size()), c.Items);
}

// A count is taken up to the first comma and must then be a whole number: "2,9" gives 2, but "2x"
// and "zwei" give 0. The counts decide the result, not the keys present: NumOfRows=3 with only
// [Row1] gives three rows, and NumOfItems=3 with only Item0 gives three elements. A value with an
// opening quote loses its last character along with that quote, so the truncated "Ha reads as H,
// while an unquoted A stays A.
INSTANTIATE_TEST_SUITE_P(
    Table, CnvIniFileRead,
    ::testing::Values(
        TReadCase{"comma", "[Main]\r\nName=\"A\"\r\nComma=,\r\n", "A", false, {}, 0},
        TReadCase{"point", "[Main]\nName=\"A\"\nComma=.\n", "A", true, {}, 0},
        TReadCase{"no comma key", "[Main]\r\nName=A\r\n", "A", false, {}, 0},
        TReadCase{"keys in any case", "[main]\r\nNAME=\"B\"\r\ncomma=.\r\n[HEADER]\r\nnumofrows=1\r\n[row0]\r\n"
                                      "numofitems=1\r\nitem0=32\r\n[list]\r\nNumOfItems=1\r\nITEM0=16\r\n",
                  "B", true, {1}, 1},
        TReadCase{"no header", "[Header]\r\nNumOfRows=0\r\n[List]\r\nNumOfItems=2\r\nItem0=16\r\nItem1=16\r\n", "",
                  false, {}, 2},
        TReadCase{"rows not a number", "[Header]\r\nNumOfRows=zwei\r\n[Row0]\r\nNumOfItems=1\r\nItem0=32\r\n", "",
                  false, {}, 0},
        TReadCase{"row count not a number", "[Header]\r\nNumOfRows=2\r\n[Row0]\r\nNumOfItems=x\r\nItem0=32\r\n"
                                            "[Row1]\r\nNumOfItems=1\r\nItem0=32\r\n",
                  "", false, {0, 1}, 0},
        TReadCase{"row section missing", "[Header]\r\nNumOfRows=3\r\n[Row1]\r\nNumOfItems=2\r\nItem0=32\r\n"
                                         "Item1=32\r\n",
                  "", false, {0, 2, 0}, 0},
        TReadCase{"negative counts", "[Header]\r\nNumOfRows=-4\r\n[List]\r\nNumOfItems=-1\r\n", "", false, {}, 0},
        TReadCase{"count with a trailing field", "[List]\r\nNumOfItems=2,9\r\nItem0=16\r\nItem1=16\r\n", "", false,
                  {}, 2},
        TReadCase{"count with letters", "[List]\r\nNumOfItems=2x\r\nItem0=16\r\n", "", false, {}, 0},
        TReadCase{"missing item keys read empty", "[List]\r\nNumOfItems=3\r\nItem0=16\r\n", "", false, {}, 3},
        TReadCase{"standard format", "[Main]\r\nName=\"S\"\r\n[Header]\r\nNumOfRows=0\r\n[List]\r\nV,0,\"6d\"\r\n",
                  "S", false, {}, 0},
        TReadCase{"truncated", "[Main]\r\nName=\"Ha", "H", false, {}, 0},
        TReadCase{"empty file", "", "", false, {}, 0}),
    TCnvParamName());

TEST_F(CnvIniFile, AMissingFileReadsAsAnEmptyFormat)
{
    // The output arguments are filled beforehand, and Comma starts as true, to show that reading a
    // missing file resets each of them instead of returning early with the old values.
    TRead r;
    CNV_Append(r.Items, Elem(CNV_TEXT, "alt"));
    r.Rows.push_back(std::make_unique<TCnvElemList>());
    r.Name = QStringLiteral("alt");
    TVLCnvIniFile f;
    f.ReadFromFile(Dir + QStringLiteral("fehlt.lfw"), r.Name, r.Items, r.Rows, r.Comma);
    EXPECT_TRUE(r.Name.isEmpty());
    EXPECT_FALSE(r.Comma);
    EXPECT_TRUE(r.Items.empty());
    EXPECT_TRUE(r.Rows.empty());
    EXPECT_TRUE(f.GetName().isEmpty());
}

TEST_F(CnvIniFile, AFileFoundInAnyCase)
{
    WriteRaw("[Main]\r\nName=\"Gross\"\r\n");
    // The file on disk is called "Mein Format.lfw". On a case-sensitive file system a plain open
    // of this spelling would fail, so the name has to be matched against the folder's entries.
    EXPECT_EQ(Read(Dir + QStringLiteral("MEIN FORMAT.LFW")).Name, QStringLiteral("Gross"));
}

struct TElemCase {
    const char* Text;
    std::array<int, 6> Numbers;  // iType, iLen, iPrec, iSensor, iAlignment, iUnit
    std::array<const char*, 5> Texts;  // sText, sAltText, sFormat, sFill, sOutput
};

void PrintTo(const TElemCase& c, std::ostream* os)
{
    *os << c.Text;
}

// Needs no folder or file, because TextToElem is static and works on the text of a single item
// line.
class CnvIniElem : public ::testing::TestWithParam<TElemCase> {};

TEST_P(CnvIniElem, ReadsItsFields)
{
    const TElemCase& c = GetParam();
    const TCnvElem e = TVLCnvIniFile::TextToElem(c.Text);
    // The extra parentheses keep the commas of the braced list from being taken as separators of
    // macro arguments.
    EXPECT_EQ((std::array<int, 6>{e.iType, e.iLen, e.iPrec, e.iSensor, e.iAlignment, e.iUnit}), c.Numbers);
    const std::array<QString, 5> texts{e.sText, e.sAltText, e.sFormat, e.sFill, e.sOutput};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(texts[size_t(i)], QString::fromUtf8(c.Texts[size_t(i)])) << i;
}

// Bounds apply to width and decimals only: in "48,-5,-1,-2,3,0" the first two become 0, while
// sensor -2 and alignment 3 stay. The 20-digit width does not fit a 64-bit integer and still ends
// at 4096 instead of 0. With a single surplus boundary, as in the line ending in "z","extra", the
// output name receives it and the text stays x. In a line read field by field, a field after the
// eleventh is dropped, like the f of the last case.
INSTANTIATE_TEST_SUITE_P(
    Table, CnvIniElem,
    ::testing::Values(
        TElemCase{"80,5,2,1,1,51,\"t\",\"a\",\"f\",\" \",\"o\"", {80, 5, 2, 1, 1, 51}, {"t", "a", "f", " ", "o"}},
        // Fewer fields: missing numbers are 0, missing texts empty.
        TElemCase{"80,5", {80, 5, 0, 0, 0, 0}, {"", "", "", "", ""}},
        TElemCase{"", {0, 0, 0, 0, 0, 0}, {"", "", "", "", ""}},
        // Leading digits of a field that is no integer; none gives 0.
        TElemCase{"12abc,x,-3,7,,2", {12, 0, 0, 7, 0, 2}, {"", "", "", "", ""}},
        // Bounds: widths 0-4096, decimals 0-18.
        TElemCase{"48,99999999,40,0,0,0", {48, 4096, 18, 0, 0, 0}, {"", "", "", "", ""}},
        TElemCase{"48,-5,-1,-2,3,0", {48, 0, 0, -2, 3, 0}, {"", "", "", "", ""}},
        TElemCase{"48,99999999999999999999,0", {48, 4096, 0, 0, 0, 0}, {"", "", "", "", ""}},
        // A text field without quotes stands as it is; quotes inside a text stay.
        TElemCase{"32,0,0,0,0,0,abc,\"a\"b\",\"\"\",x\"y\"", {32, 0, 0, 0, 0, 0}, {"abc", "a\"b", "\"", "y", ""}},
        // Commas inside texts: the surplus boundaries are shared by the text and the name.
        TElemCase{"16,1,0,0,0,0,\",\",\"\",\"\",\"\",\"Trennzeichen ,\"", {16, 1, 0, 0, 0, 0},
                  {",", "", "", "", "Trennzeichen ,"}},
        TElemCase{"32,0,0,0,0,0,\"a,b\",\"c,d\",\"\",\" \",\"e,f\"", {32, 0, 0, 0, 0, 0},
                  {"a,b", "c,d", "", " ", "e,f"}},
        TElemCase{"32,0,0,0,0,0,\"x\",\"y\",\"\",\"\",\"z\",\"extra\"", {32, 0, 0, 0, 0, 0},
                  {"x", "y", "", "", "z\",\"extra"}},
        // Not five quoted texts: read field by field.
        TElemCase{"32,0,0,0,0,0,a,b,c,d,e,f", {32, 0, 0, 0, 0, 0}, {"a", "b", "c", "d", "e"}}));

TEST_F(CnvIniFile, CraftedCountsAndWidthsStayBounded)
{
    // The second count exceeds a signed 32-bit integer and the first just fits; both have to end
    // at MAX_COUNT, which limits how many objects a few bytes of file can create.
    QByteArray file = "[Header]\r\nNumOfRows=2000000000\r\n[List]\r\nNumOfItems=4000000000\r\n";
    file += "Item0=48," + QByteArray::number(1 << 30) + ",1000,0,0,0,\"" + QByteArray(100000, 'x') + "\"\r\n";
    WriteRaw(file);
    QElapsedTimer clock;
    clock.start();
    const TRead r = Read();
    EXPECT_EQ(r.Rows.size(), size_t(TVLCnvIniFile::MAX_COUNT));
    ASSERT_EQ(r.Items.size(), size_t(TVLCnvIniFile::MAX_COUNT));
    EXPECT_EQ(r.Items[0]->iLen, TVLCnvIniFile::MAX_LEN);
    EXPECT_EQ(r.Items[0]->iPrec, TVLCnvIniFile::MAX_PREC);
    // Texts are cut to the same limit as the width, so the 100000 characters shrink to MAX_LEN.
    EXPECT_EQ(r.Items[0]->sText.size(), TVLCnvIniFile::MAX_LEN);
    // Item1 has no key in the file; it is created because of the count and reads as an empty line,
    // which gives type 0.
    EXPECT_EQ(r.Items[1]->iType, 0);
}

TEST_F(CnvIniFile, LargeFormatsReadInOnePass)
{
    // A thousand rows of a thousand elements would be a billion line reads if every key
    // reopened the file.
    TCnvRowList rows;
    // 200 rows of 50 give 10000 item lines. The width carries the position in the row, so the
    // check of the last element below also shows that the order is kept.
    for (int r = 0; r < 200; ++r) {
        rows.push_back(std::make_unique<TCnvElemList>());
        for (int j = 0; j < 50; ++j)
            CNV_Append(*rows.back(), Elem(CNV_TEXT, "t", "", "", "", "o", j));
    }
    TVLCnvIniFile f;
    ASSERT_TRUE(f.SaveToFile(Path, QStringLiteral("gross"), {}, rows, false));
    const TRead r = Read();
    ASSERT_EQ(r.Rows.size(), 200u);
    EXPECT_EQ(r.Rows[199]->size(), 50u);
    EXPECT_EQ((*r.Rows[199])[49]->iLen, 49);
}

TEST_F(CnvIniFile, TruncatedAndRandomFilesNeverBreakTheReader)
{
    TCnvElemList items;
    CNV_Append(items, Elem(CNV_SEPARATOR, ",", "", "", "", "Trennzeichen ,", 1));
    CNV_Append(items, Elem(CNV_TEMP, "", "-", "", " ", "Temperatur [C]", 5, 2, 0, 1, 0x33));
    TCnvRowList rows;
    rows.push_back(std::make_unique<TCnvElemList>());
    CNV_Append(*rows.back(), Elem(CNV_TEXT, "Kopf", "", "", "", "Text"));
    TVLCnvIniFile f;
    ASSERT_TRUE(f.SaveToFile(Path, QStringLiteral("Z"), items, rows, true));
    const QByteArray whole = TVLTestHome::ReadFile(Path);
    // Each prefix of the file, in steps of three bytes, is read. The counts saved here have one
    // digit, so a cut can remove a count but not enlarge it, which is why 2 elements and 1 row are
    // upper limits.
    for (qsizetype n = 0; n < whole.size(); n += 3) {
        WriteRaw(whole.left(n));
        const TRead r = Read();
        EXPECT_LE(r.Items.size(), 2u);
        EXPECT_LE(r.Rows.size(), 1u);
    }
    // The fixed seed gives the same noise on each run, so a failing round can be repeated.
    QRandomGenerator rng(27);
    for (int round = 0; round < 60; ++round) {
        QByteArray noisy = whole;
        for (int k = 0; k < 8; ++k)
            noisy[qsizetype(rng.bounded(int(noisy.size())))] = char(rng.bounded(256));
        WriteRaw(noisy);
        const TRead r = Read();
        // Only the widths are checked here, as noise can raise a count: if the CR after
        // NumOfItems=2 turns into the digit 9, the count is 29.
        for (const auto& e : r.Items) {
            EXPECT_GE(e->iLen, 0);
            EXPECT_LE(e->iLen, TVLCnvIniFile::MAX_LEN);
        }
    }
}

// ---- The list of formats ----

TEST_F(CnvIniFile, ListsTheFormatsOfAFolderInNameOrder)
{
    TVLTestHome::WriteFile(Dir + QStringLiteral("Limnex B.lfw"), "[Main]\r\nName=\"Zweites\"\r\n");
    TVLTestHome::WriteFile(Dir + QStringLiteral("Limnex A.LFW"), "[Main]\r\nName=\"Erstes\"\r\n");
    // Without a Name key the file is still listed, with an empty name.
    TVLTestHome::WriteFile(Dir + QStringLiteral("ohne.lfw"), "[List]\r\n");
    // The next three entries must not appear in the list: a name starting with a dot, another
    // extension, and a folder whose name ends in .lfw.
    TVLTestHome::WriteFile(Dir + QStringLiteral(".versteckt.lfw"), "[Main]\r\nName=\"x\"\r\n");
    TVLTestHome::WriteFile(Dir + QStringLiteral("notiz.txt"), "[Main]\r\nName=\"x\"\r\n");
    QDir().mkpath(Dir + QStringLiteral("ordner.lfw"));
    const std::vector<TVLCnvIniListItem> list = CNV_ReadIniFileList(Dir);
    ASSERT_EQ(list.size(), 3u);
    // FileName is given in upper case, while Path keeps the spelling on disk so that the file can
    // be opened on a case-sensitive system.
    EXPECT_EQ(list[0].FileName, QStringLiteral("LIMNEX A.LFW"));
    EXPECT_EQ(list[0].Name, QStringLiteral("Erstes"));
    EXPECT_EQ(list[0].Path, Dir + QStringLiteral("Limnex A.LFW"));
    EXPECT_EQ(list[1].FileName, QStringLiteral("LIMNEX B.LFW"));
    EXPECT_EQ(list[1].Name, QStringLiteral("Zweites"));
    // This entry shows that the order follows the file name and not the format's name, since an
    // empty name would otherwise sort first.
    EXPECT_EQ(list[2].FileName, QStringLiteral("OHNE.LFW"));
    EXPECT_TRUE(list[2].Name.isEmpty());
    EXPECT_TRUE(CNV_ReadIniFileList(Dir + QStringLiteral("fehlt")).empty());
}

// ---- Field fitting ----

struct TTrimCase {
    const char* Text;
    // 0 puts the filling after the text and 1 puts it before; another value such as 7 acts like 1.
    int Align;
    int Len;
    const char* Fill;
    const char* Result;
};

void PrintTo(const TTrimCase& c, std::ostream* os)
{
    *os << '"' << c.Text << "\" " << c.Align << ' ' << c.Len << " \"" << c.Fill << '"';
}

class CnvTrimStr : public ::testing::TestWithParam<TTrimCase> {};

TEST_P(CnvTrimStr, FitsTheField)
{
    const TTrimCase& c = GetParam();
    EXPECT_EQ(TrimStr(QString::fromUtf8(c.Text), c.Align, c.Len, QString::fromUtf8(c.Fill)),
              QString::fromUtf8(c.Result));
}

// The fill text is added once for each missing character, whatever its own length: "abc" in a
// field of 4 with "xy" lacks one character and becomes "abcxy", which is 5 long. Texts that are
// too long lose their end under both alignments. A width of 0 means no fitting at all, a negative
// one gives an empty text, and an empty fill leaves a short text short.
INSTANTIATE_TEST_SUITE_P(Table, CnvTrimStr,
                         ::testing::Values(TTrimCase{"abc", 0, 5, "_", "abc__"},
                                           TTrimCase{"abc", 1, 5, "_", "__abc"},
                                           TTrimCase{"abcdef", 0, 3, "_", "abc"},
                                           TTrimCase{"abcdef", 1, 3, "_", "abc"},
                                           TTrimCase{"abc", 0, 5, "", "abc"},
                                           TTrimCase{"abc", 1, 0, "_", "abc"},
                                           TTrimCase{"", 0, 0, "_", ""},
                                           TTrimCase{"abc", 0, 3, "_", "abc"},
                                           TTrimCase{"abc", 0, 4, "xy", "abcxy"},
                                           TTrimCase{"abc", 7, 4, "xy", "xyabc"},
                                           TTrimCase{"abc", 0, -2, "_", ""},
                                           TTrimCase{"", 1, 3, " ", "   "}));

TEST(CnvNumber, FixedPointWithTheSwitch)
{
    EXPECT_EQ(CNV_Number(12.5, 2, false), QStringLiteral("12,50"));
    EXPECT_EQ(CNV_Number(12.5, 2, true), QStringLiteral("12.50"));
    EXPECT_EQ(CNV_Number(1.5, 1, false), QStringLiteral("1,5"));
    // The double nearest to 2.675 lies slightly below it, so rounding the exact binary value would
    // give 2,67. The expected 2,68 needs rounding on the decimal digits.
    EXPECT_EQ(CNV_Number(2.675, 2, false), QStringLiteral("2,68"));
    // A value that rounds to zero must lose its minus sign.
    EXPECT_EQ(CNV_Number(-0.004, 2, false), QStringLiteral("0,00"));
    // With eleven digits before the separator the result switches to exponent notation, even
    // though two decimals were asked for.
    EXPECT_TRUE(CNV_Number(12345678901.0, 2, false).contains(u'E'));
    // 99 decimals are reduced to 18; the 2 counts the digit 3 and the separator.
    EXPECT_EQ(CNV_Number(3, 99, false).size(), 2 + 18);
}

TEST(CnvElem, CaptionsOfTheFiftySixCodes)
{
    // Goes through each value a single byte can hold, so a code added without a caption fails
    // here, and the total below has to be raised along with it.
    int codes = 0;
    for (int type = 0; type < 256; ++type)
        if (CNV_IsElemCode(type)) {
            ++codes;
            EXPECT_FALSE(CNV_ElemCaption(type).isEmpty()) << type;
        }
    EXPECT_EQ(codes, 56);
    EXPECT_EQ(CNV_ElemCaption(CNV_CND), QStringLiteral("Leitfähigkeit"));
    EXPECT_EQ(CNV_ElemCaption(CNV_RDXRANGE), QStringLiteral("Messbereich Redoxsensor"));
    EXPECT_TRUE(CNV_ElemCaption(CNV_NONE).isEmpty());
    // The codes have gaps: 0x91 lies within the range of the loop but is not an element.
    EXPECT_FALSE(CNV_IsElemCode(0x91));
}
