/*
 * Checks how recording file names are built, taken apart and turned into folder paths, and how
 * recordings are erased from disk. The name tests run tables of inputs and expected strings
 * through pure string functions. Two layouts run through them: four hex digits of serial and two
 * of record, or, after the ID character 'M', three and three. The erase and folder tests work on
 * real files: each one builds its own tree in a QTemporaryDir, calls the function and compares
 * what is left, so no test depends on another.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <cerrno>

#include "VLDecl.h"
#include "VLErrors.h"
#include "VLFileFixture.h"
#include "VLFileTools.h"

using namespace vlfiletest;

namespace {

// Gives std::string, which GoogleTest prints as readable text and compares by content with a
// string literal.
std::string S(const QString& s)
{
    return s.toStdString();
}

}  // namespace

TEST(VLFileTools, AddSlashToPath)
{
    struct Row {
        const char* in;
        const char* out;
    };
    const Row rows[] = {{"", ""},
                        {"/data", "/data/"},
                        {"/data/", "/data/"},
                        {"/", "/"},
                        {"rel/dir", "rel/dir/"},
                        {"C:\\Daten\\", "C:\\Daten\\/"}};  // a backslash is no separator here
    for (const Row& r : rows) {
        // A fresh copy for each row is needed because the call modifies its argument; both the
        // return value and the variable are then compared.
        QString path = QString::fromUtf8(r.in);
        EXPECT_EQ(AddSlashToPath(path), QString::fromUtf8(r.out)) << r.in;
        EXPECT_EQ(path, QString::fromUtf8(r.out)) << r.in;  // the argument changes too
    }
}

// A name is the family letter, the ID character of the type, serial and record in hex, then an
// extension. In the first row type 1 gives 'L', 0x1A2B gives "1A2B" and record 3 gives "03":
// DL1A2B03.QDL.
TEST(VLFileToolsNames, GeneratedNamesOfBothFamilies)
{
    struct Row {
        TVLFileType kind;
        int type, serial, rec, access;
        // wdl picks the digit layout: serial 0x123 with record 7 becomes "123007" instead of
        // "012307". main picks the final extension; without it the name gets a temporary one or,
        // for VLX_FILE_DTA in the four-digit layout, the access number as three hex digits, so 10
        // becomes "00A".
        bool main, wdl;
        const char* expected;
    };
    // Unknown parts become '#' instead of raising an error: one for a missing family or ID
    // character, "###" for a kind without an extension in that layout. VLX_FILE_SYSTEMLOGX in the
    // WDL layout leaves the record out, so record 7 does not show in LM123.LOGX.
    const Row rows[] = {
        {VLX_FILE_DTA, 1, 0x1A2B, 3, 0, true, false, "DL1A2B03.QDL"},
        {VLX_FILE_DTA, 1, 0x1A2B, 3, 10, false, false, "DL1A2B03.00A"},
        {VLX_FILE_DTA, 1, 0x1A2B, 3, 0x1ABC, false, false, "DL1A2B03.ABC"},  // access cut to 12 bits
        {VLX_FILE_DEV, 1, 0x1A2B, 3, 0, true, false, "AL1A2B03.DEV"},
        {VLX_FILE_DEVX, 3, 0x1A2B, 3, 0, true, false, "AL1A2B03.DEVX"},
        {VLX_FILE_LOG, 1, 0x1A2B, 3, 0, true, false, "LL1A2B03.LOG"},
        {VLX_FILE_LOG, 1, 0x1A2B, 3, 0, false, false, "LL1A2B03.TMP"},
        {VLX_FILE_LOGX, 1, 0x1A2B, 3, 0, true, false, "LL1A2B03.LOGX"},
        {VLX_FILE_LOGX, 1, 0x1A2B, 3, 0, false, false, "LL1A2B03.TMPX"},
        {VLX_FILE_DTAX, 1, 0x1A2B, 3, 0, true, false, "DL1A2B03.###"},
        {VLX_FILE_SYSTEMLOGX, 1, 0x1A2B, 3, 0, true, false, "LL1A2B03.###"},
        {VLX_FILE_CFG_GRP, 1, 0x1A2B, 3, 0, true, false, "CL1A2B03.###"},
        {VLX_FILE_GRP, 8, 0x1A2B, 3, 0, true, false, "GP1A2B03.XML"},
        {VLX_FILE_PAR, 9, 0x1A2B, 3, 0, true, false, "PB1A2B03.XML"},
        {VLX_FILE_TMP, 6, 0x1A2B, 3, 0, true, false, "TI1A2B03.TMP"},
        {TVLFileType(21), 56, 0x1A2B, 3, 0, true, false, "#U1A2B03.###"},
        {VLX_FILE_DTA, 1, 0x1234, 0x105, 0, true, false, "DL123405.QDL"},  // record cut to 8 bits
        {VLX_FILE_DTA, 2, 0x1A2B, 3, 0, true, false, "D#1A2B03.QDL"},      // type without ID character
        {VLX_FILE_DTA, 0x101, 0x1A2B, 3, 0, true, false, "DL1A2B03.QDL"},  // low 8 bits of the type
        {VLX_FILE_DTA, 58, 0x123, 7, 0, true, true, "DM123007.WDL"},
        {VLX_FILE_DTA, 58, 0x123, 7, 0, false, true, "DM123007.TMP"},
        {VLX_FILE_DTA, 58, 0x1234, 7, 0, true, true, "DM234007.WDL"},  // serial cut to 12 bits
        {VLX_FILE_SYSTEMLOGX, 58, 0x123, 7, 0, true, true, "LM123.LOGX"},
        {VLX_FILE_SYSTEMLOGX, 58, 0x123, 7, 0, false, true, "LM123.LOGX.TMP"},
        {VLX_FILE_DTAX, 59, 0x123, 0xABC, 0, true, true, "DM123ABC.WDLX"},
        {VLX_FILE_DTAX, 59, 0x123, 0xABC, 0, false, true, "DM123ABC.WDLX.TMP"},
        {VLX_FILE_DTAX_MIN, 58, 0x123, 7, 0, true, true, "DM123007.WDLX.MIN"},
        {VLX_FILE_DTAX_MAX, 58, 0x123, 7, 0, true, true, "DM123007.WDLX.MAX"},
        {VLX_FILE_DTAX_ONLINE, 58, 0x123, 7, 0, true, true, "DM123007.WDLX.ONLINE"},
        {VLX_FILE_LOG, 58, 0x123, 7, 0, false, true, "LM123007.TMP"},
        {VLX_FILE_LOGX, 58, 0x123, 7, 0, false, true, "LM123007.LOGX.TMP"},
        {VLX_FILE_CFG_GRP, 58, 0x123, 7, 0, true, true, "CM123007_GRP.JSON"},
        {VLX_FILE_CFG_DTA, 58, 0x123, 7, 0, true, true, "CM123007_DTA.JSON"},
        {VLX_FILE_CFG_LOG, 58, 0x123, 7, 0, true, true, "CM123007_LOG.JSON"},
        {VLX_FILE_GRP, 58, 0x123, 7, 0, true, true, "GM123007.JSON"},
        {VLX_FILE_OPT, 58, 0x123, 7, 0, true, true, "OM123007.XML"},
        {VLX_FILE_ENV, 58, 0x123, 7, 0, true, true, "EM123007.XML"},
        {VLX_FILE_REC, 58, 0x123, 7, 0, true, true, "RM123007.XML"},
        {VLX_FILE_STA, 58, 0x123, 7, 0, true, true, "SM123007.XML"},
        {VLX_FILE_INF, 58, 0x123, 7, 0, true, true, "IM123007.XML"},
        {VLX_FILE_TMP, 58, 0x123, 7, 0, true, true, "TM123007.TMP"},
        {TVLFileType(200), 58, 0x123, 7, 0, true, true, "#M123007.###"},
    };
    for (const Row& r : rows) {
        const QString got = GenerateFileName(r.kind, r.type, r.serial, r.rec, r.access, r.main, r.wdl);
        EXPECT_EQ(S(got), r.expected) << "kind " << int(r.kind) << " type " << r.type;
    }
}

TEST(VLFileToolsNames, IDCharactersAndTypeCharacters)
{
    // Several types share a character, so a name cannot be mapped back to its exact type: 1 and 3
    // both give 'L', 58 and 59 both give 'M'. SplittingNames expects 1 and 58 for these.
    const std::pair<int, char> ids[] = {{1, 'L'}, {3, 'L'}, {6, 'I'}, {8, 'P'}, {9, 'B'}, {56, 'U'},
                                        {57, 'U'}, {58, 'M'}, {59, 'M'}, {0, '#'}, {2, '#'}, {255, '#'}};
    for (auto [type, c] : ids)
        EXPECT_EQ(GetFileTypeIDChar(quint8(type)), QChar(c)) << type;
    // The position in the string is the numeric value of the kind, so index 2 is 'D' and index 20
    // is 'T'. Renumbering TVLFileType breaks this row.
    const char* chars = "AADDDDDLLLCCCGOERSIPT";
    for (int k = 0; k <= 20; ++k)
        EXPECT_EQ(GetFileTypeChar(TVLFileType(k)), QChar(chars[k])) << k;
    // 21 is the first value past the string above and must give the placeholder.
    EXPECT_EQ(GetFileTypeChar(TVLFileType(21)), QChar('#'));
}

TEST(VLFileToolsNames, ExportNames)
{
    EXPECT_EQ(S(GenerateFileNameCnvLmx(1, 0x1A2B, 3, false)), "LM_DL1A2B03.TXT");
    EXPECT_EQ(S(GenerateFileNameCnvHpc(58, 0x123, 7, true)), "DM123007.HYD");
    // This function adds the dot itself, while GenerateFileNameCnvUsr on the next line expects it
    // as part of the extension.
    EXPECT_EQ(S(GenerateFileNameCnvTxt(1, 0x1A2B, 3, false, "csv")), "DL1A2B03.csv");
    EXPECT_EQ(S(GenerateFileNameCnvUsr(1, 0x1A2B, 3, ".csv")), "DL1A2B03.csv");
    // Serial 0x123 is padded to "0123" and record 7 to "07", although type 58 gives the character
    // 'M'.
    EXPECT_EQ(S(GenerateFileNameCnvUsr(58, 0x123, 7, ".csv")), "DM012307.csv");  // always the QDL layout
    EXPECT_EQ(S(GenerateFileNameCnvXls(1, 0x1A2B, 3, false)), "DL1A2B03.xlsx");
    // The extension of a user format comes from a file: it may not lead out of the folder.
    for (const char* ext : {"/../../evil", "x/y", "/"}) {
        // A slash in the extension makes the whole result empty; the extension is not shortened or
        // repaired.
        EXPECT_EQ(S(GenerateFileNameCnvUsr(1, 0x1A2B, 3, ext)), "") << ext;
        EXPECT_EQ(S(GenerateFileNameCnvTxt(1, 0x1A2B, 3, false, ext)), "") << ext;
    }
    EXPECT_EQ(S(GenerateFileNameCnvUsr(1, 0x1A2B, 3, "..csv")), "DL1A2B03..csv");  // stays in its folder
}

TEST(VLFileToolsNames, SplittingNames)
{
    struct Row {
        const char* name;
        int type, serial, rec, access;
    };
    // In the DTA rows the extension is read as the access number in hex: "00A" gives 10 and "0FF"
    // gives 255, while "QDL" and "LOG" are not hex and give 0. A name must have exactly 12
    // characters after the path is removed, otherwise all fields are 0.
    const Row rows[] = {
        {"AM123007.DEV", 58, 0x123, 7, 0},
        {"AL1A2B03.DEV", 1, 0x1A2B, 3, 0},
        {"/data/L/L1A2B/al1a2b03.dev", 1, 0x1A2B, 3, 0},  // path part removed, upper-cased
        {"AB00FFA0.DEV", 9, 0xFF, 0xA0, 0},
        {"AX1A2B03.DEV", 0, 0x1A2B, 3, 0},  // unknown ID character
        {"AL1A2G03.DEV", 1, 0, 3, 0},       // a field that is not hex gives 0 alone
        {"AM123007.DE", 0, 0, 0, 0},        // 11 characters
        {"AM123007.DEVX", 0, 0, 0, 0},      // 13 characters
        {"", 0, 0, 0, 0},
        {"DL1A2B03.00A", 0, 0x1A2B, 3, 10},
        {"DL1A2B03.QDL", 0, 0x1A2B, 3, 0},
        {"LL1A2B03.LOG", 0, 0x1A2B, 3, 0},
        {"DM123007.0FF", 0, 0x123, 7, 0xFF},
    };
    for (const Row& r : rows) {
        // No row expects 99, so an output that the first call leaves unset shows up as a mismatch.
        quint8 type = 99;
        quint16 serial = 99, rec = 99, access = 99;
        SplitFileNameOfDEV(QString::fromLatin1(r.name), type, serial, rec);
        EXPECT_EQ(serial, r.serial) << r.name;
        EXPECT_EQ(rec, r.rec) << r.name;
        // The type is compared only for rows that start with 'A' or are empty. SplitFileNameOfDTA
        // returns no type, so the 0 in the D and L rows is just a filler.
        if (QLatin1String(r.name).startsWith(QLatin1String("A")) || !*r.name) {
            EXPECT_EQ(type, r.type) << r.name;
        }
        // The same row goes through the second splitter, which must find the same serial and
        // record whatever the first letter is.
        SplitFileNameOfDTA(QString::fromLatin1(r.name), serial, rec, access);
        EXPECT_EQ(serial, r.serial) << r.name;
        EXPECT_EQ(rec, r.rec) << r.name;
        EXPECT_EQ(access, r.access) << r.name;
    }
}

TEST(VLFileToolsNames, ExtractingPartsAndFolders)
{
    EXPECT_EQ(S(ExtractTypeIDCharFromFileName("AL1A2B03.DEV")), "L");
    // The second character decides where the ID ends: five characters in general, but four after
    // 'M', which leaves three digits for the record instead of two.
    EXPECT_EQ(S(ExtractIDFromFileName("AL1A2B03.DEV")), "L1A2B");
    EXPECT_EQ(S(ExtractIDFromFileName("AM123007.DEV")), "M123");
    EXPECT_EQ(S(ExtractRecNoFromFileName("AL1A2B03.DEV")), "03");
    EXPECT_EQ(S(ExtractRecNoFromFileName("AM12300A.DEV")), "00A");
    // The record digits are read as hex, so "00A" is 10. Text that is not hex and a name that is
    // too short both give 0, which cannot be told apart from a real record 0.
    EXPECT_EQ(ExtractRecNoFromFileNameAsInt("AM12300A.DEV"), 10);
    EXPECT_EQ(ExtractRecNoFromFileNameAsInt("AL1A2BXY.DEV"), 0);
    EXPECT_EQ(ExtractRecNoFromFileNameAsInt("A"), 0);
    // Not upper-cased: a lower-case 'm' is no WDL name.
    EXPECT_EQ(S(ExtractIDFromFileName("am123007.dev")), "m1230");

    // The folders are ID character, ID and record. The device file path below stops at the ID,
    // because a device file lies beside its record folders and not inside them.
    EXPECT_EQ(S(ExpandFilePathDTA("DL1A2B03.QDL")), "L/L1A2B/03");
    EXPECT_EQ(S(ExpandFilePathDTA("DM12300A.WDL")), "M/M123/00A");
    EXPECT_EQ(S(GetFullPathOfDTA("/data/", "DL1A2B03.QDL")), "/data/L/L1A2B/03/DL1A2B03.QDL");
    EXPECT_EQ(S(ExpandFilePathDEV("AM123007.DEV")), "M/M123");
    EXPECT_EQ(S(GetFullPathOfDEV("/data/", "AL1A2B03.DEV")), "/data/L/L1A2B/AL1A2B03.DEV");

    // Only the first letter and the extension change; ID and record digits are carried over, so
    // the result names a file of the same recording.
    EXPECT_EQ(S(ConvertFileNameDEVToLOG("AL1A2B03.DEV")), "LL1A2B03.LOG");
    EXPECT_EQ(S(ConvertFileNameDEVToQDL("AL1A2B03.DEV")), "DL1A2B03.QDL");
    EXPECT_EQ(S(ConvertFileNameDEVToWDL("AM123007.DEV")), "DM123007.WDL");
    EXPECT_EQ(S(ConvertFileNameDEVToFDL("AL1A2B03.DEV")), "DL1A2B03.FDL");

}

TEST(VLFileToolsNames, DeviceFileNamePattern)
{
    // Accepted are 'A', a known ID character or '#', six hex digits and ".DEV", in any case.
    // Several refused names, such as "AL../..3.DEV", have the right length, so a length check
    // alone would let dots and slashes through as record digits.
    const std::pair<const char*, bool> rows[] = {
        {"AL1A2B03.DEV", true},  {"al1a2b03.dev", true},  {"AM12300A.DEV", true},  {"A#1A2B03.DEV", true},
        {"AB00FF01.Dev", true},  {"AL1A2B0.DEV", false},  {"AL1A2B033.DEV", false}, {"AL1A2B.3.DEV", false},
        {"AL1A2B..DEV", false},  {"AL1A2B/3.DEV", false}, {"DL1A2B03.DEV", false}, {"AX1A2B03.DEV", false},
        {"AL1A2B03.DEX", false}, {"AL1A2BG3.DEV", false}, {"", false},             {"AL../..3.DEV", false},
    };
    for (auto [name, ok] : rows)
        EXPECT_EQ(IsDeviceFileName(QString::fromLatin1(name)), ok) << name;
}

TEST(VLFileToolsNames, RandomNamesNeverCrash)
{
    // The fixed seed produces the same names on every run, so a crash can be reproduced.
    QRandomGenerator rng(7);
    for (int i = 0; i < 20000; ++i) {
        QString name;
        // Lengths run from 0 to 15, on both sides of the 12 characters a full name has. The loop
        // asserts nothing: reaching its end is the test.
        const int len = int(rng.bounded(16));
        for (int k = 0; k < len; ++k)
            name += QChar(char16_t(rng.bounded(1, 256)));
        quint8 t;
        quint16 s, r, a;
        SplitFileNameOfDEV(name, t, s, r);
        SplitFileNameOfDTA(name, s, r, a);
        (void)ExtractRecNoFromFileNameAsInt(name);
        (void)ExpandFilePathDTA(name);
        (void)ConvertFileNameDEVToLOG(name);
        (void)IsDeviceFileName(name);
    }
}

// ---- Erasing a recording ----

namespace {

// root/L/L1A2B with recordings 03 and 04 and a stray file; returns the device folder.
QString makeRecordings(const QString& root)
{
    // Same layout as ExpandFilePathDEV gives for these names, with each record folder next to its
    // device file.
    const QString dev = root + "/L/L1A2B";
    writeFile(dev + "/AL1A2B03.DEV", QByteArray(200, 'd'));
    writeFile(dev + "/03/DL1A2B03.QDL", records({200000000}, 8));
    writeFile(dev + "/03/LL1A2B03.LOG", QByteArray(32, 'l'));
    // Recording 04 differs from 03 only in its record digits, and together with the stray file it
    // shows whether an erase reaches too far.
    writeFile(dev + "/AL1A2B04.DEV", QByteArray(200, 'd'));
    writeFile(dev + "/04/DL1A2B04.QDL", records({200000000}, 8));
    writeFile(dev + "/notes.txt", "keep");
    return dev;
}

}  // namespace

TEST(VLFileToolsErase, EraseDEVAndRecDataRemovesExactlyOneRecording)
{
    QTemporaryDir tmp;
    const QString dev = makeRecordings(tmp.path());
    EraseDEVAndRecData(dev + "/AL1A2B03.DEV");
    // The device file and the whole folder 03 are gone, and everything else in the device folder
    // is still there.
    EXPECT_EQ(entries(dev), "04,AL1A2B04.DEV,notes.txt");
    EXPECT_EQ(entries(dev + "/04"), "DL1A2B04.QDL");
    // A missing device file is no error and changes nothing.
    EXPECT_NO_THROW(EraseDEVAndRecData(dev + "/AL1A2B03.DEV"));
    EXPECT_EQ(entries(dev), "04,AL1A2B04.DEV,notes.txt");
}

TEST(VLFileToolsErase, EraseDEVAndRecDataFindsNamesInAnyCaseAndWDLFolders)
{
    QTemporaryDir tmp;
    const QString dev = tmp.path() + "/M/M123";
    // The files and the folder "00a" are in lower case while the call below uses upper case, so on
    // a case-sensitive file system the names on disk have to be searched for.
    writeFile(dev + "/am12300a.dev", QByteArray(200, 'd'));
    writeFile(dev + "/00a/dm12300a.wdl", records({200000000}, 8));
    // A neighbouring record without a device file, which must stay.
    writeFile(dev + "/00B/DM12300B.WDL", records({200000000}, 8));
    EraseDEVAndRecData(dev + "/AM12300A.DEV");
    EXPECT_EQ(entries(dev), "00B");
}

TEST(VLFileToolsErase, EraseDEVAndRecDataRefusesMalformedNames)
{
    QTemporaryDir tmp;
    const QString dev = makeRecordings(tmp.path());
    // Characters 7-8 of these names would name "..", "." or nothing: the device
    // folder or its parent.
    const char* bad[] = {"AL1A2B...DEV", "AL1A2B. .DEV", "AL1A2B.DEV", "XL1A2B03.DEV"};
    // The last name is well formed except for its first letter, and folder 03 exists: accepting it
    // would delete a real recording.
    for (const char* name : bad) {
        writeFile(dev + "/" + name, "x");
        if (!QFileInfo::exists(dev + "/" + name))
            continue;  // not a possible file name here
        // The file exists at this point, so the exception comes from the name; a missing device
        // file would have returned quietly.
        EXPECT_THROW(EraseDEVAndRecData(dev + "/" + name), EInOutError) << name;
        EXPECT_TRUE(QFileInfo::exists(dev + "/" + name)) << name;
        // Removed again so that the final listing can be compared with the untouched tree.
        QFile::remove(dev + "/" + name);
    }
    EXPECT_EQ(entries(dev), "03,04,AL1A2B03.DEV,AL1A2B04.DEV,notes.txt");
    EXPECT_EQ(entries(dev + "/03"), "DL1A2B03.QDL,LL1A2B03.LOG");
}

TEST(VLFileToolsErase, MissingOrLinkedRecordingFolderRaisesAndKeepsTheDeviceFile)
{
    QTemporaryDir tmp;
    const QString dev = makeRecordings(tmp.path());
    // There is no folder 05. Unlike a missing device file, a device file without its recording
    // folder is an error, and the file is kept.
    writeFile(dev + "/AL1A2B05.DEV", "x");
    EXPECT_THROW(EraseDEVAndRecData(dev + "/AL1A2B05.DEV"), EInOutError);
    EXPECT_TRUE(QFileInfo::exists(dev + "/AL1A2B05.DEV"));

    // A recording folder that is a link to somewhere else is not followed.
    const QString elsewhere = tmp.path() + "/elsewhere";
    writeFile(elsewhere + "/precious.QDL", "data");
    // Has to be an ASSERT: without the link, folder 06 would simply be missing and the exception
    // below would prove nothing about links.
    ASSERT_TRUE(QFile::link(elsewhere, dev + "/06"));
    writeFile(dev + "/AL1A2B06.DEV", "x");
    EXPECT_THROW(EraseDEVAndRecData(dev + "/AL1A2B06.DEV"), EInOutError);
    EXPECT_TRUE(QFileInfo::exists(elsewhere + "/precious.QDL"));
    EXPECT_TRUE(QFileInfo::exists(dev + "/AL1A2B06.DEV"));
}

TEST(VLFileToolsErase, LinksInsideTheRecordingFolderAreRemovedNotFollowed)
{
    QTemporaryDir tmp;
    const QString dev = makeRecordings(tmp.path());
    const QString elsewhere = tmp.path() + "/elsewhere";
    writeFile(elsewhere + "/precious.QDL", "data");
    // Here the link is an entry inside a real recording folder. It must go together with the
    // folder, while the directory it points to keeps its content.
    ASSERT_TRUE(QFile::link(elsewhere, dev + "/03/link"));
    EraseDEVAndRecData(dev + "/AL1A2B03.DEV");
    EXPECT_FALSE(QFileInfo::exists(dev + "/03"));
    EXPECT_TRUE(QFileInfo::exists(elsewhere + "/precious.QDL"));
}

TEST(VLFileToolsErase, EraseFileAndFailures)
{
    QTemporaryDir tmp;
    const QString f = tmp.path() + "/DL1A2B03.QDL";
    writeFile(f, "x");
    EXPECT_NO_THROW(EraseFile(tmp.path() + "/missing"));
    {
        // The callback returns an errno value to make an operation fail, or 0 to let it run. The
        // inner block ends the scope, so that the later EraseFile can really delete the file.
        TVLFileFaultScope fault([](TVLFileOp op, const QString&) { return op == TVLFileOp::Remove ? EACCES : 0; });
        EXPECT_THROW(EraseFile(f), EInOutError);
    }
    EXPECT_TRUE(QFileInfo::exists(f));
    EraseFile(tmp.path() + "/dl1a2b03.qdl");  // found regardless of case
    EXPECT_FALSE(QFileInfo::exists(f));
}

TEST(VLFileToolsErase, FailedTreeRemovalRaisesAndKeepsTheDeviceFile)
{
    QTemporaryDir tmp;
    const QString dev = makeRecordings(tmp.path());
    // Only the log file of recording 03 refuses removal. The scope is declared after tmp and is
    // therefore destroyed before tmp cleans up its directory.
    TVLFileFaultScope fault([](TVLFileOp op, const QString& p) {
        return op == TVLFileOp::Remove && p.endsWith("LL1A2B03.LOG") ? EIO : 0;
    });
    EXPECT_THROW(EraseDEVAndRecData(dev + "/AL1A2B03.DEV"), EInOutError);
    // The device file may go only once the folder is completely removed. While it remains, the
    // recording can still be found by name and the erase repeated.
    EXPECT_TRUE(QFileInfo::exists(dev + "/AL1A2B03.DEV"));
}

TEST(VLFileToolsErase, FileExistsAnyDEV)
{
    QTemporaryDir tmp;
    // A directory does not count, even with a matching extension; below, ".DEVX" does not match
    // either, while a lower-case ".dev" does.
    QDir().mkpath(tmp.path() + "/sub.DEV");
    EXPECT_FALSE(FileExistsAnyDEV(tmp.path()));
    writeFile(tmp.path() + "/AL1A2B03.DEVX", "x");
    EXPECT_FALSE(FileExistsAnyDEV(tmp.path()));
    writeFile(tmp.path() + "/al1a2b03.dev", "x");
    EXPECT_TRUE(FileExistsAnyDEV(tmp.path()));
    EXPECT_TRUE(FileExistsAnyDEV(tmp.path() + "/"));
    // A folder that does not exist gives false, not an exception.
    EXPECT_FALSE(FileExistsAnyDEV(tmp.path() + "/missing"));
}

TEST(VLFileToolsErase, CreateRecordingFolders)
{
    QTemporaryDir tmp;
    // Any file name of a recording will do, whatever its first letter; only ID and record are
    // used. The root works with or without a trailing slash.
    EXPECT_TRUE(CreateRecordingFolders(tmp.path(), "DL1A2B03.QDL"));
    EXPECT_TRUE(QFileInfo(tmp.path() + "/L/L1A2B/03").isDir());
    EXPECT_TRUE(CreateRecordingFolders(tmp.path() + "/", "am12300a.dev"));
    // New folders are created in upper case even though the name was given in lower case.
    EXPECT_TRUE(QFileInfo(tmp.path() + "/M/M123/00A").isDir());
    // An existing folder in another case is used, not doubled.
    QDir().mkpath(tmp.path() + "/p/p00ff");
    EXPECT_TRUE(CreateRecordingFolders(tmp.path(), "LP00FF01.LOG"));
    // "P/P00FF" was matched to the existing "p/p00ff", so only the record folder is new.
    EXPECT_EQ(entries(tmp.path() + "/p/p00ff"), "01");
    EXPECT_EQ(entries(tmp.path()), "L,M,p");
    // Dots, a slash, a name that is too short and an unknown ID character each give false. The
    // listing below proves that not even the first folder level was created for them.
    for (const char* bad : {"DL../..3.QDL", "D", "DX1A2B03.QDL", "DL1A2B/3.QDL"})
        EXPECT_FALSE(CreateRecordingFolders(tmp.path(), bad)) << bad;
    EXPECT_EQ(entries(tmp.path()), "L,M,p");
}
