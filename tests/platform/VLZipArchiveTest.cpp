// Zip archives: a written archive reads back flat and whole; hostile members (names,
// kinds, case twins, twice the same name, sizes past the caps or past what the headers
// claim, too little room, encrypted, unknown method, bad check sum, cut archives) refuse
// the archive or stop the extraction with a German reason naming the member; a failing
// write leaves the old archive as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <unistd.h>

#include "VLFileIO.h"
#include "VLTestZip.h"
#include "ZipArchive.h"

namespace {

// An unreadable or missing file gives the same empty array as an empty file, so tests that need to
// tell these apart check for the file or its contents separately.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE ends only this helper: the test is marked as failed but goes on after the call. The
// file is closed when f goes out of scope, so its bytes can be read as soon as the helper returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Contents that compress well, and a different byte for each position of a block.
QByteArray pattern(qint64 size, char seed = 'a')
{
    // Each byte is the seed plus i % 7 plus 0, 1 or 2 for the 4096-byte block. With seed 'a', byte
    // 0 is 'a' and byte 4096 is 'c' (4096 % 7 is 1, block 1 adds 1). The offset never passes 8, so
    // the values run from 'a' to 'i'.
    QByteArray b(size, '\0');
    for (qint64 i = 0; i < size; ++i)
        b[i] = char(seed + (i % 7) + ((i / 4096) % 3));
    return b;
}

// Every test gets a fresh temporary folder that goes away with the fixture. Sources and archives
// lie directly in it and extraction goes to "out" below it, so a member that escapes by one level
// lands where Outside() lists it.
class Zip : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes googletest skip the test body, so no test works on an invalid
        // folder.
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(Out());
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QString Out() const { return dir.filePath("out"); }
    // Maps each entry of the extraction folder to its contents. Hidden and system entries are
    // listed too, and whatever is not a file gets a marker text, so an unexpected folder or pipe
    // breaks a comparison instead of passing unseen.
    QMap<QString, QByteArray> Extracted() const
    {
        QMap<QString, QByteArray> m;
        for (const QFileInfo& i : QDir(Out()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                          QDir::NoDotAndDotDot))
            m.insert(i.fileName(), i.isFile() ? bytesOf(i.filePath()) : QByteArray("<not a file>"));
        return m;
    }
    // Everything below the test folder but the archive and the extraction folder.
    QStringList Outside() const
    {
        // Source files a test writes into the folder are listed as well, so an empty list can be
        // expected only by tests that create nothing but zip files there.
        QStringList names;
        for (const QFileInfo& i : QDir(dir.path()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                               QDir::NoDotAndDotDot))
            if (i.fileName() != "out" && !i.fileName().endsWith(".zip"))
                names << i.fileName();
        return names;
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(Zip, AWrittenArchiveIsFlatDeflatedAndReadsBackWhole)
{
    // Three sizes matter here: a few bytes, enough data for several progress reports, and an empty
    // file, which must still become a member of its own.
    writeFile(Path("AL1A2B03.DEV"), pattern(300));
    writeFile(Path("DL1A2B03.QDL"), pattern(200000, 'k'));
    writeFile(Path("LL1A2B03.LOG"), QByteArray());
    TVLZipWriter w;
    QStringList seen;
    qint64 lastDone = 0;
    // A name is added only when it differs from the last one, so repeated reports for one file
    // collapse into one entry. The comparison with the three names below thus also shows that the
    // files are handled one after the other, in the order given.
    w.OnProgress = [&](const QString& name, qint64 done, qint64 size) {
        if (seen.isEmpty() || seen.last() != name)
            seen << name;
        EXPECT_LE(done, size);
        lastDone = done;
    };
    const QString archive = Path("export.zip");
    ASSERT_TRUE(w.Write(archive, {{Path("AL1A2B03.DEV"), "AL1A2B03.DEV"},
                                  {Path("DL1A2B03.QDL"), "DL1A2B03.QDL"},
                                  {Path("LL1A2B03.LOG"), "LL1A2B03.LOG"}}))
        << w.Error().toStdString();
    EXPECT_EQ(seen, QStringList({"AL1A2B03.DEV", "DL1A2B03.QDL", "LL1A2B03.LOG"}));
    EXPECT_EQ(VLTest_ZipNames(archive), QList<QByteArray>({"AL1A2B03.DEV", "DL1A2B03.QDL", "LL1A2B03.LOG"}));
    // Compressed: far smaller than the data file alone.
    EXPECT_LT(QFileInfo(archive).size(), 100000);
    // No work file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(VL_WORKFILE_SUFFIX), QStringList());

    TVLZipReader r;
    ASSERT_TRUE(r.Open(archive)) << r.Error().toStdString();
    ASSERT_EQ(r.Members().size(), 3);
    for (const TVLZipMember& m : r.Members())
        EXPECT_TRUE(m.Refusal.isEmpty()) << m.Name.toStdString();
    int reports = 0;
    r.OnProgress = [&](const QString&, qint64) { ++reports; };
    ASSERT_TRUE(r.ExtractAll(Out())) << r.Error().toStdString();
    // Three members with one report each would give 3, so 4 needs at least one member that reports
    // while it is still being unpacked.
    EXPECT_GE(reports, 4);
    const QMap<QString, QByteArray> got = Extracted();
    EXPECT_EQ(got.value("AL1A2B03.DEV"), bytesOf(Path("AL1A2B03.DEV")));
    EXPECT_EQ(got.value("DL1A2B03.QDL"), bytesOf(Path("DL1A2B03.QDL")));
    // value() also returns an empty array for a missing key, so comparing contents would pass even
    // if the empty file had never been created. Only contains() proves that it exists.
    EXPECT_TRUE(got.contains("LL1A2B03.LOG"));
    EXPECT_EQ(got.size(), 3);
}

TEST_F(Zip, TheLimitsOfRecordingsAreTheDefaults)
{
    // The caps are bytes: 256 << 20 is 268435456 (256 MiB) and 1 << 30 is 1073741824 (1 GiB). The
    // tests further down lower them through Limits on the reader.
    const TVLZipLimits l;
    EXPECT_EQ(l.MaxMemberSize, qint64(256) << 20);
    EXPECT_EQ(l.MaxTotalSize, qint64(1) << 30);
    EXPECT_EQ(l.MaxMembers, 65535);
}

// ---- names and kinds: an archive with such a member is refused whole

struct TNameRow {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* Label;
    // The raw bytes as they stand in the archive; the test decodes them as UTF-8 only for names
    // that are accepted.
    QByteArray Name;
    bool Refused;
};

// Joins the folder helpers of the fixture with the table row, so that TEST_P can use both.
class ZipNames : public Zip, public testing::WithParamInterface<TNameRow> {};

TEST_P(ZipNames, AnArchiveIsExtractedOnlyWhenEveryNameIsPlain)
{
    const TNameRow& row = GetParam();
    // The harmless member comes first on purpose: if names were checked only as each member is
    // unpacked, OK.TXT would already lie in the folder when the second one is refused.
    ASSERT_TRUE(VLTest_MakeZip(Path("a.zip"), {{"OK.TXT", "ok"}, {row.Name, "inhalt"}}));
    TVLZipReader r;
    ASSERT_TRUE(r.Open(Path("a.zip"))) << r.Error().toStdString();
    ASSERT_EQ(r.Members().size(), 2);
    // Opening succeeds even with a bad name. The refusal is recorded at the member, must agree
    // with what the free function says about the bare name, and takes effect in ExtractAll.
    EXPECT_EQ(!r.Members()[1].Refusal.isEmpty(), row.Refused) << r.Members()[1].Refusal.toStdString();
    EXPECT_EQ(VLZipNameRefusal(row.Name).isEmpty(), !row.Refused);
    EXPECT_EQ(r.ExtractAll(Out()), !row.Refused) << r.Error().toStdString();
    if (row.Refused) {
        // The reason is taken from the member itself, so this checks the sentence around it and
        // that the name appears in its printable form. The two-argument arg() fills both places in
        // one pass, so a "%2" inside a name would not be replaced.
        EXPECT_EQ(r.Error(), QStringLiteral("Das Archiv enthält den unzulässigen Eintrag %1 (%2).")
                                 .arg(VLZipPrintableName(row.Name), r.Members()[1].Refusal));
        EXPECT_TRUE(Extracted().isEmpty());
    } else {
        EXPECT_EQ(Extracted(), (QMap<QString, QByteArray>{{"OK.TXT", "ok"}, {QString::fromUtf8(row.Name), "inhalt"}}));
    }
    // "../x" below the extraction folder would end up as "x" in the test folder and show up in
    // this list.
    EXPECT_EQ(Outside(), QStringList());
}

// The pairs mark the borders of the rule: 255 bytes pass and 256 are refused; ".." is refused as a
// whole name but two dots inside "a..b.txt" are fine; bytes below the space and 0x7f are refused
// while the UTF-8 bytes of "ü" are not.
INSTANTIATE_TEST_SUITE_P(
    Table, ZipNames,
    testing::Values(TNameRow{"parent", "..", true}, TNameRow{"dot", ".", true},
                    TNameRow{"parentPath", "../x", true}, TNameRow{"absolute", "/x", true},
                    TNameRow{"drive", "C:\\x", true}, TNameRow{"driveRelative", "c:x", true},
                    TNameRow{"share", "\\\\srv\\x", true}, TNameRow{"slashInside", "sub/AL1A2B03.DEV", true},
                    TNameRow{"backslashInside", "sub\\AL1A2B03.DEV", true},
                    TNameRow{"tooLong", QByteArray(256, 'A'), true}, TNameRow{"longest", QByteArray(255, 'A'), false},
                    TNameRow{"control", "A\x01" "B.DEV", true}, TNameRow{"newline", "A\nB", true},
                    TNameRow{"delete", "AB\x7f", true}, TNameRow{"plain", "AL1A2B03.DEV", false},
                    TNameRow{"dotsInside", "a..b.txt", false}, TNameRow{"umlaut", "Brunnen Süd.txt", false}),
    [](const testing::TestParamInfo<TNameRow>& i) { return std::string(i.param.Label); });

TEST_F(Zip, AnEmptyNameIsRefusedAndShownReadably)
{
    EXPECT_FALSE(VLZipNameRefusal("").isEmpty());
    // The literal is split because a hex escape takes in all hex digits that follow: written in
    // one piece, "\x01B" would be a single escape and the B would be lost.
    EXPECT_EQ(VLZipPrintableName("A\x01" "B"), "A\\x01B");
    EXPECT_EQ(VLZipPrintableName("\xff" "X"), "\\xffX");
    // Long names are shortened, 400 bytes to 303 characters here, which keeps a message that
    // quotes such a name at a bounded length.
    EXPECT_EQ(VLZipPrintableName(QByteArray(400, 'x')).size(), 303);
}

TEST_F(Zip, FoldersLinksAndSpecialFilesRefuseTheArchive)
{
    // ORDNER has no trailing slash and must still come out as a folder, so the kind cannot be told
    // from the name alone.
    ASSERT_TRUE(VLTest_MakeZip(Path("a.zip"), {{"sub/", "", TVLTestZipEntry::Folder},
                                               {"ORDNER", "", TVLTestZipEntry::Folder},
                                               {"LINK", "/etc/passwd", TVLTestZipEntry::Link},
                                               {"FIFO", "", TVLTestZipEntry::Fifo},
                                               {"OK.TXT", "ok"}}));
    TVLZipReader r;
    ASSERT_TRUE(r.Open(Path("a.zip")));
    ASSERT_EQ(r.Members().size(), 5);
    EXPECT_EQ(r.Members()[0].Kind, TVLZipKind::Folder);
    EXPECT_EQ(r.Members()[1].Kind, TVLZipKind::Folder);
    EXPECT_EQ(r.Members()[2].Kind, TVLZipKind::Link);
    EXPECT_EQ(r.Members()[3].Kind, TVLZipKind::Other);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(r.Members()[i].Refusal.isEmpty());
    EXPECT_FALSE(r.ExtractAll(Out()));
    // Four members are refused, but the message names the first one in archive order.
    EXPECT_EQ(r.Error(), "Das Archiv enthält den unzulässigen Eintrag sub/ (Verzeichnis).");
    EXPECT_TRUE(Extracted().isEmpty());
    // As the message names one member only, the link and the pipe each need an archive of their
    // own to be seen in it. The same reader is opened again for each, so the result must come from
    // the new archive and not from the one before.
    for (const char* name : {"LINK", "FIFO"}) {
        // In a zip archive the data of a symbolic link are its target; for the pipe the text has
        // no such meaning.
        ASSERT_TRUE(VLTest_MakeZip(Path("b.zip"), {{"OK.TXT", "ok"},
                                                   {name, "/etc/passwd",
                                                    QByteArray(name) == "LINK" ? TVLTestZipEntry::Link
                                                                               : TVLTestZipEntry::Fifo}}));
        ASSERT_TRUE(r.Open(Path("b.zip")));
        EXPECT_FALSE(r.ExtractAll(Out()));
        EXPECT_TRUE(r.Error().contains(QLatin1String(name))) << r.Error().toStdString();
        EXPECT_TRUE(Extracted().isEmpty());
    }
}

// Two members of one name: the second would take the first one's place.
TEST_F(Zip, TheSameNameTwiceRefusesTheArchiveAndIsNamed)
{
    ASSERT_TRUE(VLTest_MakeZip(Path("a.zip"), {{"AL1A2B03.DEV", "1"}, {"BL1A2B03.DEV", "2"}}));
    QFile f(Path("a.zip"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Both names are 12 bytes long, so sizes and offsets in the archive stay right. The
    // replacement hits every occurrence, in the member's own header and in the directory at the
    // end, and the check sums cover only the data, not the names.
    bytes.replace("BL1A2B03.DEV", "AL1A2B03.DEV");
    f.seek(0);
    f.write(bytes);
    f.close();
    TVLZipReader r;
    // Duplicates are found while opening, before any extraction. ExtractAll after a failed Open
    // must fail as well and write nothing.
    EXPECT_FALSE(r.Open(Path("a.zip")));
    EXPECT_EQ(r.Error(), "Das Archiv enthält die Datei AL1A2B03.DEV mehrfach.");
    EXPECT_FALSE(r.ExtractAll(Out()));
    EXPECT_TRUE(Extracted().isEmpty());
}

TEST_F(Zip, TwoNamesThatDifferOnlyInCaseRefuseTheArchive)
{
    // On a file system that ignores case both names mean one file, and the second member would
    // overwrite the first.
    ASSERT_TRUE(VLTest_MakeZip(Path("a.zip"), {{"AL1A2B03.DEV", "1"}, {"al1a2b03.dev", "2"}}));
    TVLZipReader r;
    EXPECT_FALSE(r.Open(Path("a.zip")));
    EXPECT_TRUE(r.Error().contains("Groß- und Kleinschreibung")) << r.Error().toStdString();
    // A refused Open leaves no member list behind that a caller could go on to show or use.
    EXPECT_TRUE(r.Members().isEmpty());
    EXPECT_FALSE(r.ExtractAll(Out()));
    EXPECT_TRUE(Extracted().isEmpty());
}

TEST_F(Zip, AnExistingFileOrLinkInTheFolderIsNeverWrittenThrough)
{
    ASSERT_TRUE(VLTest_MakeZip(Path("a.zip"), {{"X.TXT", "neu"}}));
    writeFile(Path("target"), "alt");
    // Opening X.TXT for writing in the usual way would follow the link and overwrite "target",
    // which lies outside the extraction folder. The unchanged "alt" proves that this does not
    // happen.
    ASSERT_TRUE(QFile::link(Path("target"), Out() + "/X.TXT"));
    TVLZipReader r;
    ASSERT_TRUE(r.Open(Path("a.zip")));
    EXPECT_FALSE(r.ExtractAll(Out()));
    EXPECT_EQ(bytesOf(Path("target")), "alt");
}

// ---- sizes: counted as inflated, whatever the headers claim

// A member is never inflated past the size it declares: data that go on (or stop short)
// mark a damaged archive, and nothing of that member stays.
TEST_F(Zip, AMemberThatIsNotTheSizeItDeclaresStopsAndLeavesNoPartialFile)
{
    // The real size is 3 << 20, or 3145728 bytes. The first claim is far too small; the second,
    // 3145738, is 10 bytes too large, so the data end before it is reached.
    for (const quint32 claimed : {quint32(1024), quint32((3 << 20) + 10)}) {
        SCOPED_TRACE(claimed);
        // The first round leaves A.TXT behind. Without a new folder it would be in the way of the
        // second round, because existing files are not written over.
        QDir(Out()).removeRecursively();
        QDir().mkpath(Out());
        ASSERT_TRUE(VLTest_MakeZip(Path("a.zip"), {{"A.TXT", "a"}, {"BIG.DAT", pattern(3 << 20)}}));
        ASSERT_TRUE(VLTest_PatchZip(Path("a.zip"), "BIG.DAT", TVLTestZipField::Size, claimed));
        TVLZipReader r;
        ASSERT_TRUE(r.Open(Path("a.zip"))) << r.Error().toStdString();
        // Opening takes the size from the headers as it stands; that it is wrong comes out only
        // when the data are unpacked.
        EXPECT_EQ(r.Members()[1].Size, claimed);
        // Keeps the highest count reported for any member. With the claim of 1024 it must not pass
        // 1024, although 3 MiB of data would follow.
        qint64 most = 0;
        r.OnProgress = [&](const QString&, qint64 done) { most = std::max(most, done); };
        EXPECT_FALSE(r.ExtractAll(Out()));
        EXPECT_EQ(r.Error(), "Das Archiv ist beschädigt: die Datei BIG.DAT ist nicht so groß, wie das Archiv angibt.");
        EXPECT_LE(most, qint64(claimed));
        // Members are unpacked in order, so A.TXT is complete before BIG.DAT fails and stays; only
        // the failing member is removed.
        EXPECT_EQ(Extracted().keys(), QStringList({"A.TXT"}));
    }
}

TEST_F(Zip, AMemberPastItsCapRefusesTheArchive)
{
    ASSERT_TRUE(VLTest_MakeZip(Path("a.zip"), {{"A.TXT", "a"}, {"BIG.DAT", pattern(3 << 20)}}));
    TVLZipReader r;
    // 1 << 20 is 1048576 bytes against a member of 3145728. Opening still works, and ExtractAll
    // compares the sizes before it writes, so not even the small A.TXT ahead of it appears.
    r.Limits.MaxMemberSize = 1 << 20;
    ASSERT_TRUE(r.Open(Path("a.zip"))) << r.Error().toStdString();
    EXPECT_FALSE(r.ExtractAll(Out()));
    EXPECT_EQ(r.Error(), "Die Datei BIG.DAT ist größer als 1 MiB.");
    EXPECT_TRUE(Extracted().isEmpty());
}

TEST_F(Zip, AllMembersTogetherPastTheTotalCapRefuseTheArchive)
{
    ASSERT_TRUE(VLTest_MakeZip(Path("a.zip"), {{"A.DAT", pattern(600000)}, {"B.DAT", pattern(600000)}}));
    TVLZipReader r;
    // Each member of 600000 bytes is below 1048576, but the two make 1200000, so it is the sum
    // that refuses the archive.
    r.Limits.MaxTotalSize = 1 << 20;
    ASSERT_TRUE(r.Open(Path("a.zip")));
    EXPECT_FALSE(r.ExtractAll(Out()));
    EXPECT_EQ(r.Error(), "Das Archiv enthält mehr als 1 MiB.");
    EXPECT_TRUE(Extracted().isEmpty());
    // Exactly the sum is allowed. The archive is not opened again, which shows that the size caps
    // are read at extraction and that a refused extraction can be repeated on the same reader.
    r.Limits.MaxTotalSize = 1200000;
    EXPECT_TRUE(r.ExtractAll(Out())) << r.Error().toStdString();
}

TEST_F(Zip, MoreMembersThanTheCapRefuseTheArchive)
{
    QList<TVLTestZipEntry> many;
    for (int i = 0; i < 11; ++i)
        many.append(TVLTestZipEntry{QByteArray("F") + QByteArray::number(i), "x"});
    ASSERT_TRUE(VLTest_MakeZip(Path("a.zip"), many));
    TVLZipReader r;
    // Unlike the size caps, the number of members is checked while opening: 11 members fail
    // against a cap of 10 and pass against 11, so the cap itself is still allowed.
    r.Limits.MaxMembers = 10;
    EXPECT_FALSE(r.Open(Path("a.zip")));
    EXPECT_EQ(r.Error(), "Das Archiv enthält mehr als 10 Dateien.");
    r.Limits.MaxMembers = 11;
    EXPECT_TRUE(r.Open(Path("a.zip")));
}

TEST_F(Zip, TooLittleRoomOnTheDiskStopsBeforeTheDiskIsFull)
{
    ASSERT_TRUE(VLTest_MakeZip(Path("a.zip"), {{"A.DAT", pattern(200000)}}));
    TVLZipReader r;
    QString askedFor;
    // Replaces the query to the system with a fixed answer and notes the folder asked about, which
    // must be the one extracted to, as the archive may lie on another disk.
    r.FreeSpace = [&](const QString& folder) {
        askedFor = folder;
        return qint64(17) << 20;  // just above the reserve: the first piece does not fit
    };
    // The reserve is 1000 bytes below the 17825792 reported as free, so only 1000 bytes may be
    // used and the 200000 of the member do not fit.
    r.Limits.MinFreeSpace = (qint64(17) << 20) - 1000;
    ASSERT_TRUE(r.Open(Path("a.zip")));
    EXPECT_FALSE(r.ExtractAll(Out()));
    EXPECT_EQ(r.Error(), "Nicht genug freier Speicherplatz für A.DAT.");
    EXPECT_EQ(askedFor, Out());
    EXPECT_TRUE(Extracted().isEmpty());
}

TEST_F(Zip, AFullDiskWhileWritingStopsWithTheSystemsReason)
{
    ASSERT_TRUE(VLTest_MakeZip(Path("a.zip"), {{"A.DAT", pattern(200000)}}));
    TVLZipReader r;
    ASSERT_TRUE(r.Open(Path("a.zip")));
    // The function returns the error to simulate for an operation, or 0 to let it pass. It is set
    // up after the archive has been built and opened, so only the extraction meets the full disk.
    TVLFileFaultScope full([](TVLFileOp op, const QString&) { return op == TVLFileOp::Write ? ENOSPC : 0; });
    EXPECT_FALSE(r.ExtractAll(Out()));
    EXPECT_TRUE(r.Error().startsWith("Die Datei ")) << r.Error().toStdString();
    EXPECT_TRUE(Extracted().isEmpty());
}

// ---- archives libzip cannot unpack: the reason in German

struct TBrokenRow {
    // One way to spoil an archive. Make builds it at the given path and returns false if that
    // fails, so a broken setup is not mistaken for a refusal.
    const char* Label;
    std::function<bool(const QString&)> Make;
    QString Reason;
};

class ZipBroken : public Zip, public testing::WithParamInterface<TBrokenRow> {};

TEST_P(ZipBroken, TheExtractionStopsWithTheReasonAndKeepsNothingOfTheMember)
{
    const QString archive = Path("a.zip");
    ASSERT_TRUE(GetParam().Make(archive));
    TVLZipReader r;
    // The rows do not say which step refuses: whether Open or ExtractAll fails, the reason must
    // end up in Error() with the same text.
    const bool opened = r.Open(archive);
    const bool extracted = opened && r.ExtractAll(Out());
    EXPECT_FALSE(extracted);
    EXPECT_EQ(r.Error(), GetParam().Reason);
    EXPECT_FALSE(Extracted().contains("DATEN.DAT"));
    EXPECT_EQ(Outside(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZipBroken,
    testing::Values(
        TBrokenRow{"encrypted",
                   [](const QString& p) {
                       TVLTestZipEntry e{"DATEN.DAT", pattern(5000)};
                       e.Encrypted = true;
                       return VLTest_MakeZip(p, {e});
                   },
                   "DATEN.DAT: Verschlüsselte Archive werden nicht unterstützt."},
        TBrokenRow{"unknownMethod",
                   [](const QString& p) {
                       return VLTest_MakeZip(p, {{"DATEN.DAT", pattern(5000)}}) &&
                              VLTest_PatchZip(p, "DATEN.DAT", TVLTestZipField::Method, 77);
                   },
                   "DATEN.DAT: Das Packverfahren wird nicht unterstützt."},
        TBrokenRow{"crc",
                   [](const QString& p) {
                       // The data are left intact and only the stored check sum is changed, so the
                       // fault shows once the data have been read and summed.
                       return VLTest_MakeZip(p, {{"DATEN.DAT", pattern(5000)}}) &&
                              VLTest_PatchZip(p, "DATEN.DAT", TVLTestZipField::Crc, 0x12345678);
                   },
                   "DATEN.DAT: Prüfsummenfehler: die Daten im Archiv sind beschädigt."},
        TBrokenRow{"truncated",
                   [](const QString& p) {
                       if (!VLTest_MakeZip(p, {{"DATEN.DAT", pattern(50000)}}))
                           return false;
                       // The directory of a zip archive stands at its end, so cutting off the
                       // second half removes it, and what is left is no longer recognised as an
                       // archive.
                       QFile f(p);
                       return f.resize(f.size() / 2);
                   },
                   "Die Datei ist kein Zip-Archiv."},
        TBrokenRow{"notAnArchive",
                   [](const QString& p) {
                       // Begins with the signature of a member header but has no directory, so the
                       // first bytes alone must not make it count as an archive.
                       QFile f(p);
                       return f.open(QIODevice::WriteOnly) && f.write("PK\x03\x04 kein Archiv") > 0;
                   },
                   "Die Datei ist kein Zip-Archiv."}),
    [](const testing::TestParamInfo<TBrokenRow>& i) { return std::string(i.param.Label); });

// ---- writing: the old archive stays until the new one is complete

class ZipWrite : public Zip {
protected:
    // Each test starts with a valid archive of one member, while Sources() offers two, so the old
    // archive and a new one always differ. The archive has a folder to itself so that a leftover
    // work file can be seen there.
    void SetUp() override
    {
        Zip::SetUp();
        writeFile(Path("A.DEV"), pattern(1000));
        writeFile(Path("D.QDL"), pattern(300000, 'q'));
        QDir().mkpath(dir.filePath("ziel"));
        ASSERT_TRUE(w.Write(Archive(), {{Path("A.DEV"), "A.DEV"}}));
        old = bytesOf(Archive());
    }
    QString Archive() const { return dir.filePath("ziel/export.zip"); }
    QList<TVLZipSource> Sources() const { return {{Path("A.DEV"), "A.DEV"}, {Path("D.QDL"), "D.QDL"}}; }
    // Comparing the bytes shows that the old archive was not touched; the listing, hidden files
    // included, shows that nothing else was left beside it.
    void ExpectOldArchiveAndNoWorkFile()
    {
        EXPECT_EQ(bytesOf(Archive()), old);
        EXPECT_EQ(QDir(dir.filePath("ziel")).entryList(QDir::Files | QDir::Hidden), QStringList({"export.zip"}));
    }

    // The writer that made the first archive is used again by the tests, so each of them also
    // checks that an earlier write leaves no state behind that disturbs the next.
    TVLZipWriter w;
    QByteArray old;
};

TEST_F(ZipWrite, ASecondWriteReplacesTheArchive)
{
    // An unreadable archive would also give an empty array, and the comparisons with it would then
    // prove nothing.
    ASSERT_FALSE(old.isEmpty());
    ASSERT_TRUE(w.Write(Archive(), Sources())) << w.Error().toStdString();
    EXPECT_EQ(VLTest_ZipNames(Archive()), QList<QByteArray>({"A.DEV", "D.QDL"}));
}

TEST_F(ZipWrite, ASourceThatCannotBeReadKeepsTheOldArchive)
{
    // Only reading the second source fails, when A.DEV has already had its turn. The path reported
    // is that of the source, not of the archive, so the operator learns which file is at fault.
    TVLFileFaultScope fault([this](TVLFileOp op, const QString& path) {
        return op == TVLFileOp::Read && path == Path("D.QDL") ? EIO : 0;
    });
    EXPECT_FALSE(w.Write(Archive(), Sources()));
    EXPECT_EQ(w.FailedPath(), Path("D.QDL"));
    EXPECT_FALSE(w.Error().isEmpty());
    ExpectOldArchiveAndNoWorkFile();
}

TEST_F(ZipWrite, AMissingSourceKeepsTheOldArchive)
{
    QFile::remove(Path("D.QDL"));
    EXPECT_FALSE(w.Write(Archive(), Sources()));
    EXPECT_EQ(w.FailedPath(), Path("D.QDL"));
    ExpectOldArchiveAndNoWorkFile();
}

TEST_F(ZipWrite, AFullDiskOrAFailedRenameKeepsTheOldArchive)
{
    // Each round lets one step of the writing fail: putting the bytes into the work file, flushing
    // it to the disk, or moving it into place. The fault ends with the round, and all three are
    // reported under the path of the archive, not that of the work file.
    for (TVLFileOp failing : {TVLFileOp::Write, TVLFileOp::Sync, TVLFileOp::Rename}) {
        TVLFileFaultScope fault([&](TVLFileOp op, const QString&) { return op == failing ? ENOSPC : 0; });
        EXPECT_FALSE(w.Write(Archive(), Sources())) << int(failing);
        EXPECT_EQ(w.FailedPath(), Archive());
        ExpectOldArchiveAndNoWorkFile();
    }
}

TEST_F(ZipWrite, AReadOnlyFolderKeepsTheOldArchive)
{
    {
        // What a read-only folder answers, also where the tests run as root.
        TVLFileFaultScope readOnly([this](TVLFileOp op, const QString& path) {
            return op == TVLFileOp::Open && path.startsWith(dir.filePath("ziel")) ? EROFS : 0;
        });
        EXPECT_FALSE(w.Write(Archive(), Sources()));
        EXPECT_EQ(w.FailedPath(), Archive());
        ExpectOldArchiveAndNoWorkFile();
    }
    if (::geteuid() == 0)
        return;  // root writes into read-only folders
    // Read and execute let the folder be listed and entered, but without write permission no work
    // file can be created in it.
    QFile::setPermissions(dir.filePath("ziel"), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(w.Write(Archive(), Sources()));
    // Write permission is given back before the checks, as the temporary folder could otherwise
    // not be removed at the end.
    QFile::setPermissions(dir.filePath("ziel"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ExpectOldArchiveAndNoWorkFile();
}

TEST_F(ZipWrite, TheSameNameTwiceIsNamedAndKeepsTheOldArchive)
{
    // The sources differ but ask for the same member name. The message names the member, while
    // FailedPath() points to the second source, the one that could not be added.
    EXPECT_FALSE(w.Write(Archive(), {{Path("A.DEV"), "A.DEV"}, {Path("D.QDL"), "A.DEV"}}));
    EXPECT_EQ(w.Error(), "Die Datei A.DEV ist im Archiv schon enthalten.");
    EXPECT_EQ(w.FailedPath(), Path("D.QDL"));
    ExpectOldArchiveAndNoWorkFile();
}

TEST_F(ZipWrite, NothingToWriteIsAFailure)
{
    // An empty list must not replace a good archive with one that holds nothing.
    EXPECT_FALSE(w.Write(Archive(), {}));
    ExpectOldArchiveAndNoWorkFile();
}

TEST_F(Zip, AUniqueFolderIsNewEachTimeAndNeedsAParent)
{
    // Both calls use the same parent and prefix; the part after "tmpimport." has to make the
    // difference.
    const QString a = VL_MakeUniqueFolder(dir.path(), "tmpimport");
    const QString b = VL_MakeUniqueFolder(dir.path(), "tmpimport");
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(dir.path() + "/tmpimport.") && a.endsWith('/'));
    EXPECT_TRUE(QDir(a).isEmpty());
    // The mask must give 0: others may neither read nor write the folder and the group may not
    // read it. The remaining permission bits are not checked.
    EXPECT_EQ(QFileInfo(a).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), 0);
    int error = 0;
    // An empty parent is an error and not the current folder: the result is empty and the reason
    // goes to the optional third argument.
    EXPECT_TRUE(VL_MakeUniqueFolder(QString(), "tmpimport", &error).isEmpty());
    EXPECT_EQ(error, EINVAL);
}
