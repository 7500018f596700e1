// The import of recordings: an exported archive comes back byte for byte in an empty
// project and a second import changes nothing; hostile archives leave the project as
// it was and say why; bad input gets its message and loses nothing; the dialog imports
// from the folder it shows, runs one import at a time and stops the importer when it
// closes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <memory>

#include "ImportForm.h"
#include "ManagerTestSupport.h"
#include "ManagerVkExport.h"
#include "ManagerVkImport.h"
#include "ManagerVkList.h"
#include "VLActionTimer.h"
#include "VLEnv.h"
#include "VLFileIO.h"
#include "VLListVk.h"
#include "VLMessageService.h"
#include "VLPicker.h"
#include "VLTestHome.h"
#include "VLTestZip.h"

namespace {

const TRealRecording kProbe{'L', 0x1A2B, 3, "MESSFELD NORD", "GWM 12", "BRUNNEN 7", 30, 5};
// Unlike the compact recording of the export test, the last value is not 0 here, and the archive
// test expects 9 files from the three recordings, three for each.
const TRealRecording kCompact{'P', 0x0815, 1, "MESSFELD NORD", "GWM 14", "PEGEL 2021", 25, 3};
const TRealRecording kLogger{'M', 0x123, 7, "STATION OST", "PEGEL A", "LOGGER 1", 20, 4};

// Runs the importer without an event loop. The import advances only when a test fires the manual
// timer, so a test can stop it between two steps and look at the files. Messages and log lines are
// collected for checking.
class Import : public testing::Test {
protected:
    void SetUp() override
    {
        env.FindAndSetDataPath();
        env.FindAndSetTempPath();
        env.FindAndSetImportPath();
        project = MakeProject("Ziel");
        imp.SetActionTimer(&timer);
        // OnLine starts a new log line and OnAppend extends the last one. lines.last() needs a
        // line to be there, so text may be appended only after a line was logged.
        imp.OnLine = [this](const QString& l) { lines << l; };
        imp.OnAppend = [this](const QString& t) { lines.last() += t; };
    }
    // Also makes the new folder the active project. The member project keeps naming "Ziel", so a
    // test that goes on with a second project has to use the path returned here.
    QString MakeProject(const QString& name)
    {
        const QString path = home.Documents() + "/Projekte/" + name + "/";
        QDir().mkpath(path);
        env.ActiveProject = {name, path, QString()};
        return path;
    }
    void RunToEnd()
    {
        // Each Fire runs one step of the import, and the loop ends when Fire reports that nothing
        // was left to run.
        while (timer.Fire()) {
        }
    }
    QString Outside(const QString& name) const { return outside.filePath(name); }
    // What the temporary folder holds besides the manager's own files.
    QStringList Staged() const { return QDir(env.sPathTemp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
    QString LastBox() const { return messages.Shown.isEmpty() ? QString() : messages.Shown.last().Text; }
    // Looks for the text inside each line, so a test can name just the part that matters to it.
    bool Logged(const QString& text) const
    {
        for (const QString& l : lines)
            if (l.contains(text))
                return true;
        return false;
    }
    QString Lines() const { return lines.join("\n"); }
    // The three recordings side by side, then imported into the active project.
    void ImportThree()
    {
        // The folder stays in place after the import, so a test can offer it to the importer
        // again.
        const QString flat = Outside("neu");
        for (const TRealRecording& r : {kProbe, kCompact, kLogger})
            ASSERT_FALSE(WriteFlatRecording(flat, r).isEmpty());
        ASSERT_TRUE(imp.ImportFolder(flat));
        RunToEnd();
        // Checked here because the tests that call this build on a complete import. The log is
        // printed on failure, as it tells which file was left out.
        ASSERT_EQ(LastBox(), "Import erfolgreich beendet.") << Lines().toStdString();
    }
    // A zip archive of the recordings of the active project, as the export writes it.
    QString ExportAll(const QString& name)
    {
        TVLFileListVk list;
        // Reads the project that is active now, so a test must call this before MakeProject
        // switches to the empty one.
        CreateListOfAllFiles(env.ActiveProject.sPath, list);
        QList<TVLFileListItemVk> jobs;
        // The list holds pointers, so the items are copied by value before FreeList releases them.
        for (const TVLFileListItemVk* i : list)
            jobs << *i;
        FreeList(&list);
        const QString archive = Outside(name);
        // The archive is made by the real export code, so the tests that use it check that both
        // directions fit together.
        const TExportResult r = ZipAllFiles(ExportFilesOf(jobs, env.ActiveProject.sPath), archive);
        EXPECT_EQ(r.End, TExportEnd::Done) << r.Reason.toStdString();
        return archive;
    }

    TVLTestHome home;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
    TVLEnv env;
    // Declared before the importer, which is given its address, and therefore destroyed after it.
    TVLManualTimer timer;
    TManagerImport imp{env};
    QTemporaryDir outside;
    QString project;
    QStringList lines;
};

}  // namespace

TEST_F(Import, AnExportedArchiveComesBackByteForByteAndASecondImportChangesNothing)
{
    ImportThree();
    const QMap<QString, QByteArray> before = TVLTestHome::FilesBelow(project);
    // Three recordings with three files each. The count guards the later comparison, which two
    // empty maps would also pass.
    ASSERT_EQ(before.size(), 9) << QStringList(before.keys()).join(", ").toStdString();
    const QString archive = ExportAll("export.zip");
    const QList<QByteArray> names = VLTest_ZipNames(archive);
    EXPECT_EQ(names.size(), 9);
    // The names in the archive must be plain file names, because the importer refuses a member
    // with a folder in its name.
    for (const QByteArray& n : names)
        EXPECT_FALSE(n.contains('/') || n.contains('\\')) << n.toStdString();

    const QString empty = MakeProject("Leer");
    // Drops the log of the first import, so that the lines found below come from the archive.
    lines.clear();
    ASSERT_TRUE(imp.ImportZip(archive));
    RunToEnd();
    EXPECT_EQ(LastBox(), "Import erfolgreich beendet.") << Lines().toStdString();
    // The maps hold relative names and contents, so this compares both the folder layout and every
    // byte of the two projects.
    EXPECT_EQ(TVLTestHome::FilesBelow(empty), before);
    EXPECT_EQ(Staged(), QStringList());
    EXPECT_TRUE(Logged("Datei " + archive + " entpacken.")) << Lines().toStdString();
    // "OK" may arrive through OnAppend at the end of an earlier line, which is why it is looked
    // for inside the lines.
    EXPECT_TRUE(Logged("OK"));
    // Each device file with the three names its own family's model read from it.
    EXPECT_TRUE(Logged("AL1A2B03.DEV: MESSFELD NORD/GWM 12/BRUNNEN 7")) << Lines().toStdString();
    EXPECT_TRUE(Logged("AP081501.DEV: MESSFELD NORD/GWM 14/PEGEL 2021"));
    EXPECT_TRUE(Logged("AM123007.DEV: STATION OST/PEGEL A/LOGGER 1"));
    EXPECT_EQ(lines.last(), "Import erfolgreich beendet !");
    EXPECT_FALSE(imp.IsRunning());

    // The same archive goes into the project that already holds its recordings. Nothing may be
    // doubled, and no file may appear under another name.
    ASSERT_TRUE(imp.ImportZip(archive));
    RunToEnd();
    EXPECT_EQ(TVLTestHome::FilesBelow(empty), before);
    EXPECT_EQ(Staged(), QStringList());
}

TEST_F(Import, AnArchiveWithItsFilesInASubFolderIsRefused)
{
    WriteFlatRecording(Outside("neu"), kProbe);
    QList<TVLTestZipEntry> entries;
    // The contents are those of a good recording, so the "Export/" put before each name is the
    // only thing to refuse.
    for (const QFileInfo& i : QDir(Outside("neu")).entryInfoList(QDir::Files))
        entries.append(TVLTestZipEntry{("Export/" + i.fileName()).toUtf8(), TVLTestHome::ReadFile(i.filePath())});
    ASSERT_TRUE(VLTest_MakeZip(Outside("sub.zip"), entries));
    // The refusal comes from the call itself, before a timer step is run.
    EXPECT_FALSE(imp.ImportZip(Outside("sub.zip")));
    EXPECT_TRUE(LastBox().startsWith("Datei " + Outside("sub.zip") + " kann nicht entpackt werden.\r\n"
                                     "Das Archiv enthält den unzulässigen Eintrag Export/"))
        << LastBox().toStdString();
    EXPECT_TRUE(LastBox().endsWith(" (Verzeichnisangabe im Namen)."));
    EXPECT_TRUE(TVLTestHome::FilesBelow(project).isEmpty());
    EXPECT_EQ(Staged(), QStringList());
    EXPECT_FALSE(imp.IsRunning());
}

// ---- hostile archives: the project stays as it was, nothing lands outside the
// staging folder, and the log or the error box says why

struct THostileRow {
    // Becomes the last part of the test name. googletest accepts only letters, digits and
    // underscores there, and each label has to be unique.
    const char* Label;
    // Makes the archive; home is the test's documents folder (for absolute names).
    std::function<bool(const QString& archive, const QString& home)> Make;
    QString Said;  // in the log (a line) or, for an error box, its reason
    // Chooses where Said is looked for: true means the last error box, false the log.
    bool Box = false;
    // Changes the importer's reader just before the archive is imported, for rows that need a
    // smaller limit. Left empty, the limits stay as they are.
    std::function<void(TManagerImport&)> Limit = {};
};

QList<TVLTestZipEntry> recordingEntries()
{
    // The folder is deleted when the function returns, so the entries take the file contents with
    // them.
    QTemporaryDir flat;
    WriteFlatRecording(flat.path(), {'L', 0x0BAD, 1, "FELD", "PUNKT", "GUT", 10, 2});
    QList<TVLTestZipEntry> entries;
    // Sorting by name puts AL0BAD01.DEV first, whatever order the file system returns.
    for (const QFileInfo& i : QDir(flat.path()).entryInfoList(QDir::Files, QDir::Name))
        entries.append(TVLTestZipEntry{i.fileName().toUtf8(), TVLTestHome::ReadFile(i.filePath())});
    return entries;
}

std::function<bool(const QString&, const QString&)> member(QByteArray name,
                                                           TVLTestZipEntry::TKind kind = TVLTestZipEntry::File)
{
    // Name and kind are captured by copy, because the maker runs long after the table was built.
    // The folder argument is not needed for a fixed name.
    return [name, kind](const QString& archive, const QString&) {
        TVLTestZipEntry e{name, "AUFZEICHNUNG"};
        e.Kind = kind;
        return VLTest_MakeZip(archive, {e});
    };
}

// A good recording first, then what stops the extraction: nothing of it may arrive.
std::function<bool(const QString&, const QString&)> afterGood(std::function<bool(QList<TVLTestZipEntry>&)> add,
                                                              std::function<bool(const QString&)> patch = {})
{
    return [add, patch](const QString& archive, const QString&) {
        QList<TVLTestZipEntry> entries = recordingEntries();
        // The order matters: add extends the list, the archive is written from it, and patch then
        // alters the finished file. A row without a patch skips the last step, and a failure in
        // any step makes the whole maker return false.
        return add(entries) && VLTest_MakeZip(archive, entries) && (!patch || patch(archive));
    };
}

// The reason an archive with the unsafe member is refused.
QString refusal(const char* shown, const char* why)
{
    // Both values are put in by one arg call, so a percent sign in a member name is not taken for
    // another placeholder.
    return QString::fromUtf8("Das Archiv enthält den unzulässigen Eintrag %1 (%2).").arg(QString::fromUtf8(shown), QString::fromUtf8(why));
}

QByteArray big(int size)
{
    QByteArray b(size, '\0');
    // The letters a to m repeat every 13 bytes, which packs well, so a member of several MiB makes
    // only a small archive if it is compressed.
    for (int i = 0; i < size; ++i)
        b[i] = char('a' + (i % 13));
    return b;
}

// Joins the import fixture with the table of rows. The test body runs once per row, each time with
// a new home folder, project and importer.
class Hostile : public Import, public testing::WithParamInterface<THostileRow> {};

TEST_P(Hostile, TheProjectStaysAsItWasAndTheReasonIsGiven)
{
    const THostileRow& row = GetParam();
    // The project holds a recording already, so that "unchanged" means something.
    WriteFlatRecording(Outside("alt"), kCompact);
    ASSERT_TRUE(imp.ImportFolder(Outside("alt")));
    RunToEnd();
    // The messages and lines of the preparing import are dropped, so a reason found later belongs
    // to the archive under test.
    messages.Shown.clear();
    lines.clear();
    const QMap<QString, QByteArray> projectBefore = TVLTestHome::FilesBelow(project);
    // The whole home folder is compared as well as the project, to catch a file written beside it.
    // The archive lies in another temporary folder and does not disturb the comparison.
    const QMap<QString, QByteArray> homeBefore = TVLTestHome::FilesBelow(home.Root());

    const QString archive = Outside("feindlich.zip");
    ASSERT_TRUE(row.Make(archive, home.Documents()));
    // Applied after the preparing import, which therefore runs with the usual limits.
    if (row.Limit)
        row.Limit(imp);
    // The result is not checked here, because a row may be refused at once or only skip a file.
    // RunToEnd finishes whatever run was started.
    imp.ImportZip(archive);
    RunToEnd();

    EXPECT_EQ(TVLTestHome::FilesBelow(project), projectBefore);
    EXPECT_EQ(TVLTestHome::FilesBelow(home.Root()), homeBefore);
    EXPECT_EQ(Staged(), QStringList());
    EXPECT_FALSE(imp.IsRunning());
    if (row.Box) {
        ASSERT_FALSE(messages.Shown.isEmpty());
        EXPECT_EQ(messages.Shown.last().Type, mtError);
        // The opening of the message is checked and cut off first, so the archive's own path
        // cannot supply the text looked for in the reason.
        const QString head = "Datei " + archive + " kann nicht entpackt werden.\r\n";
        EXPECT_TRUE(LastBox().startsWith(head)) << LastBox().toStdString();
        EXPECT_TRUE(LastBox().mid(head.size()).contains(row.Said)) << LastBox().toStdString();
    } else {
        EXPECT_TRUE(Logged(row.Said)) << Lines().toStdString();
    }
}

// The rows up to "fifo" hold a single bad member, and the next ones put a fault beside a good
// recording. In "tooLong", 256 letters and ".DEV" make 260 bytes, over the limit of 255. In
// "control", the literal is split after \x01 because the following digits would otherwise belong
// to the escape. The last row is the one that reports in the log: the G in AL1A2G03.DEV is not a
// hex digit, so the file is skipped and no error box is expected.
INSTANTIATE_TEST_SUITE_P(
    Table, Hostile,
    testing::Values(
        THostileRow{"parent", member(".."), refusal("..", "Verweis auf ein Verzeichnis"), true},
        THostileRow{"parentPath", member("../AL000101.DEV"), refusal("../AL000101.DEV", "Verzeichnisangabe im Namen"), true},
        THostileRow{"absolute",
                    [](const QString& archive, const QString& home) {
                        // The name depends on the home folder of the running test, so this row can
                        // expect only the end of the reason. The target lies inside the home
                        // folder, where the comparison of its files would show it.
                        return VLTest_MakeZip(archive, {{(home + "/AL000101.DEV").toUtf8(), "X"}});
                    },
                    "(absoluter Pfad).", true},
        THostileRow{"drive", member("C:\\AL000101.DEV"), refusal("C:\\AL000101.DEV", "absoluter Pfad"), true},
        THostileRow{"share", member("\\\\srv\\AL000101.DEV"), refusal("\\\\srv\\AL000101.DEV", "absoluter Pfad"), true},
        THostileRow{"slash", member("L/AL000101.DEV"), refusal("L/AL000101.DEV", "Verzeichnisangabe im Namen"), true},
        THostileRow{"backslash", member("L\\AL000101.DEV"), refusal("L\\AL000101.DEV", "Verzeichnisangabe im Namen"), true},
        THostileRow{"tooLong", member(QByteArray(256, 'A') + ".DEV"), "(Name länger als 255 Byte).", true},
        THostileRow{"control", member("AL00\x01" "0101.DEV"), refusal("AL00\\x010101.DEV", "Steuerzeichen im Namen"), true},
        THostileRow{"folder", member("AL000101.DEV/", TVLTestZipEntry::Folder), refusal("AL000101.DEV/", "Verzeichnis"), true},
        THostileRow{"link", member("AL000101.DEV", TVLTestZipEntry::Link), refusal("AL000101.DEV", "symbolische Verknüpfung"), true},
        THostileRow{"fifo", member("AL000101.DEV", TVLTestZipEntry::Fifo), refusal("AL000101.DEV", "keine gewöhnliche Datei"), true},
        THostileRow{"caseTwins",
                    afterGood([](QList<TVLTestZipEntry>& e) {
                        // The good recording already holds AL0BAD01.DEV. The two names are
                        // different to the archive but would be one file on a file system that
                        // ignores case.
                        e.append(TVLTestZipEntry{"al0bad01.dev", "zwilling"});
                        return true;
                    }),
                    QString::fromUtf8("Die Namen AL0BAD01.DEV und al0bad01.dev unterscheiden sich nur in der Groß- "
                                      "und Kleinschreibung."),
                    true},
        THostileRow{"memberLongerThanItSays",
                    afterGood(
                        [](QList<TVLTestZipEntry>& e) {
                            // 3 << 20 is 3145728 bytes, while the patch makes the archive claim
                            // 100. The reader has to notice this from what it unpacks and cannot
                            // rely on the stated size.
                            e.append(TVLTestZipEntry{"ZZ.DAT", big(3 << 20)});
                            return true;
                        },
                        [](const QString& a) { return VLTest_PatchZip(a, "ZZ.DAT", TVLTestZipField::Size, 100); }),
                    QString::fromUtf8("Das Archiv ist beschädigt: die Datei ZZ.DAT ist nicht so groß, wie das Archiv angibt."),
                    true},
        THostileRow{"memberPastItsCap",
                    afterGood([](QList<TVLTestZipEntry>& e) {
                        // The size is stated truthfully this time: 3 MiB against a limit lowered
                        // to 1 MiB for one member.
                        e.append(TVLTestZipEntry{"ZZ.DAT", big(3 << 20)});
                        return true;
                    }),
                    QString::fromUtf8("Die Datei ZZ.DAT ist größer als 1 MiB."), true,
                    [](TManagerImport& i) { i.Reader.Limits.MaxMemberSize = 1 << 20; }},
        THostileRow{"sameNameTwice",
                    afterGood(
                        [](QList<TVLTestZipEntry>& e) {
                            // The entry is written under a name of its own, and the patch below
                            // turns it into a second AL0BAD01.DEV.
                            e.append(TVLTestZipEntry{"BL0BAD01.DEV", "zweimal"});
                            return true;
                        },
                        [](const QString& a) {
                            QFile f(a);
                            if (!f.open(QIODevice::ReadWrite))
                                return false;
                            QByteArray bytes = f.readAll();
                            // Both names are 12 bytes long, so the offsets in the archive stay
                            // right. A zip file stores each name in the local header and again in
                            // the central directory, and replace changes every occurrence.
                            bytes.replace("BL0BAD01.DEV", "AL0BAD01.DEV");
                            // Writing starts again at the beginning, because readAll has left the
                            // position at the end. The length is unchanged, so nothing of the old
                            // content remains behind it.
                            return f.seek(0) && f.write(bytes) == bytes.size();
                        }),
                    QString::fromUtf8("Das Archiv enthält die Datei AL0BAD01.DEV mehrfach."), true},
        THostileRow{"allPastTheCap",
                    afterGood([](QList<TVLTestZipEntry>& e) {
                        // Here only the limit for the sum is lowered, to 1 MiB. The 2 MiB member
                        // breaks that one, and the message speaks of the archive and not of a
                        // file.
                        e.append(TVLTestZipEntry{"ZZ.DAT", big(2 << 20)});
                        return true;
                    }),
                    QString::fromUtf8("Das Archiv enthält mehr als 1 MiB."), true,
                    [](TManagerImport& i) { i.Reader.Limits.MaxTotalSize = 1 << 20; }},
        THostileRow{"tooManyMembers",
                    afterGood([](QList<TVLTestZipEntry>& e) {
                        // Adds X0 to X4. With the three files of the good recording that makes 8
                        // members, over the limit of 6.
                        for (int i = 0; i < 5; ++i)
                            e.append(TVLTestZipEntry{"X" + QByteArray::number(i), "x"});
                        return true;
                    }),
                    QString::fromUtf8("Das Archiv enthält mehr als 6 Dateien."), true,
                    [](TManagerImport& i) { i.Reader.Limits.MaxMembers = 6; }},
        THostileRow{"noRoom", afterGood([](QList<TVLTestZipEntry>&) { return true; }),
                    QString::fromUtf8("Nicht genug freier Speicherplatz für AL0BAD01.DEV."), true,
                    [](TManagerImport& i) { i.Reader.FreeSpace = [](const QString&) { return qint64(1) << 20; }; }},
        THostileRow{"encrypted",
                    afterGood([](QList<TVLTestZipEntry>& e) {
                        TVLTestZipEntry x{"ZZ.DAT", "geheim"};
                        // The flag belongs to this one entry. The members before it stay readable,
                        // yet none of them may reach the project.
                        x.Encrypted = true;
                        e.append(x);
                        return true;
                    }),
                    QString::fromUtf8("ZZ.DAT: Verschlüsselte Archive werden nicht unterstützt."), true},
        THostileRow{"unknownMethod",
                    afterGood([](QList<TVLTestZipEntry>& e) { e.append(TVLTestZipEntry{"ZZ.DAT", big(1000)}); return true; },
                              [](const QString& a) { return VLTest_PatchZip(a, "ZZ.DAT", TVLTestZipField::Method, 77); }),
                    QString::fromUtf8("ZZ.DAT: Das Packverfahren wird nicht unterstützt."), true},
        THostileRow{"crc",
                    afterGood([](QList<TVLTestZipEntry>& e) { e.append(TVLTestZipEntry{"ZZ.DAT", big(1000)}); return true; },
                              [](const QString& a) { return VLTest_PatchZip(a, "ZZ.DAT", TVLTestZipField::Crc, 7); }),
                    QString::fromUtf8("ZZ.DAT: Prüfsummenfehler: die Daten im Archiv sind beschädigt."), true},
        THostileRow{"truncated", afterGood([](QList<TVLTestZipEntry>&) { return true; },
                                           [](const QString& a) {
                                               QFile f(a);
                                               // A zip file ends with a directory record of 22
                                               // bytes when it has no comment. Cutting off 30
                                               // removes that record, and without it the reader
                                               // cannot find the list of members.
                                               return f.resize(f.size() - 30);
                                           }),
                    "Die Datei ist kein Zip-Archiv.", true},
        THostileRow{"deviceNameOutsideThePattern", member("AL1A2G03.DEV"),
                    QString::fromUtf8("AL1A2G03.DEV übersprungen: kein gültiger Name einer Gerätedatei")}),
    [](const testing::TestParamInfo<THostileRow>& i) { return std::string(i.param.Label); });

// ---- bad input

TEST_F(Import, AMissingArchiveIsReportedAndNothingImported)
{
    EXPECT_FALSE(imp.ImportZip(Outside("fehlt.zip")));
    EXPECT_EQ(LastBox(), "Datei nicht gefunden !\r\n" + Outside("fehlt.zip"));
    // The log gets the same text as the box, as one entry with the line break inside it.
    EXPECT_EQ(lines, QStringList({"Datei nicht gefunden !\r\n" + Outside("fehlt.zip")}));
    // An empty path is treated like a missing file, and the message then ends after the line break
    // with no name.
    EXPECT_FALSE(imp.ImportZip(QString()));
    EXPECT_EQ(LastBox(), "Datei nicht gefunden !\r\n");
    EXPECT_TRUE(TVLTestHome::FilesBelow(project).isEmpty());
}

TEST_F(Import, AFolderWithoutDeviceFilesIsReported)
{
    // A data file alone is not enough, because the import looks for device files to find the
    // recordings. Nothing is started, so the call returns false.
    TVLTestHome::WriteFile(Outside("leer/DL1A2B03.QDL"), "12345678");
    EXPECT_FALSE(imp.ImportFolder(Outside("leer")));
    EXPECT_EQ(LastBox(), "Keine DEV enthalten");
    EXPECT_EQ(lines, QStringList({"Importiere Messdaten", "Keine zu importierenden Daten gefunden !"}));
    EXPECT_TRUE(TVLTestHome::FilesBelow(project).isEmpty());
}

TEST_F(Import, AnUnreadableDeviceFileIsSkippedAndNamedWhileTheOthersComeIn)
{
    WriteFlatRecording(Outside("neu"), kProbe);
    // The name follows the pattern of a device file and only the content is wrong, so the file is
    // rejected when it is read and not by its name.
    TVLTestHome::WriteFile(Outside("neu/AL00FF01.DEV"), "kein Geraet");
    ASSERT_TRUE(imp.ImportFolder(Outside("neu")));
    RunToEnd();
    // Not a success: something was left out, and the box names it.
    EXPECT_EQ(LastBox(), QString::fromUtf8("Import beendet, aber nicht alles wurde übernommen:\r\n"
                                           "AL00FF01.DEV: übersprungen"));
    EXPECT_EQ(messages.Shown.last().Type, mtWarning);
    EXPECT_TRUE(Logged(QString::fromUtf8("AL00FF01.DEV übersprungen: keine lesbare Gerätedatei"))) << Lines().toStdString();
    EXPECT_EQ(lines.last(), QString::fromUtf8("Import beendet, nicht alles wurde übernommen !"));
    EXPECT_TRUE(QFileInfo::exists(project + "L/L1A2B/AL1A2B03.DEV"));
    // Not even the folder for the skipped device may be created.
    EXPECT_FALSE(QFileInfo::exists(project + "L/L00FF"));
}

// A data file that is a link, and one none of whose records is valid: the recording
// gets its device file, and the box names both files instead of telling of success.
TEST_F(Import, FilesLeftBehindAreNamedAndNoSuccessIsReported)
{
    const QString flat = Outside("neu");
    WriteFlatRecording(flat, kProbe);
    WriteFlatRecording(flat, kCompact);
    const QString data = flat + "/DL1A2B03.QDL";
    ASSERT_TRUE(QFile::rename(data, Outside("woanders.qdl")));
    // The first argument is the target and the second the link. The data was moved and not
    // deleted, so the link leads to valid records and is refused for being a link.
    ASSERT_TRUE(QFile::link(Outside("woanders.qdl"), data));
    // Every record of the compact probe dated 2090: none passes.
    QByteArray future = TVLTestHome::ReadFile(flat + "/DP081501.QDL");
    ASSERT_FALSE(future.isEmpty());
    // The replacement has the same length as the real file, so it is the records that fail and not
    // the size of the file.
    TVLTestHome::WriteFile(flat + "/DP081501.QDL", QByteArray(future.size(), '\x7f'));
    ASSERT_TRUE(imp.ImportFolder(flat));
    RunToEnd();
    // The box must match exactly, so it lists both files, each with its own reason and no others.
    EXPECT_EQ(LastBox(), QString::fromUtf8("Import beendet, aber nicht alles wurde übernommen:\r\n"
                                           "DL1A2B03.QDL: keine gewöhnliche Datei\r\n"
                                           "DP081501.QDL: kein gültiger Datensatz"))
        << LastBox().toStdString();
    // A recording whose data was refused still gets its device file. Only the data file is missing
    // from its folder.
    EXPECT_TRUE(QFileInfo::exists(project + "L/L1A2B/AL1A2B03.DEV"));
    EXPECT_FALSE(QFileInfo::exists(project + "L/L1A2B/03/DL1A2B03.QDL"));
    EXPECT_FALSE(QFileInfo::exists(project + "P/P0815/01/DP081501.QDL"));
}

// Two spellings of one recording in a folder are refused as in an archive.
TEST_F(Import, AFolderWithNamesThatDifferOnlyInCaseImportsNothing)
{
    const QString flat = Outside("neu");
    WriteFlatRecording(flat, kProbe);
    // QFile::copy does not overwrite, so on a file system that ignores case the copy fails and
    // this check ends the test there.
    ASSERT_TRUE(QFile::copy(flat + "/AL1A2B03.DEV", flat + "/al1a2b03.dev"));
    // For a folder the run starts and the clash is reported during its steps, whereas an archive
    // is refused by the call to ImportZip.
    ASSERT_TRUE(imp.ImportFolder(flat));
    RunToEnd();
    EXPECT_EQ(LastBox(), QString::fromUtf8("Import wegen Fehler abgebrochen.\r\nDie Namen AL1A2B03.DEV und al1a2b03.dev "
                                           "unterscheiden sich nur in der Groß- und Kleinschreibung."));
    EXPECT_TRUE(TVLTestHome::FilesBelow(project).isEmpty());
}

TEST_F(Import, AnImporterFailingMidWayKeepsWhatWasFiledAndLeavesNoWorkFile)
{
    const QString flat = Outside("neu");
    WriteFlatRecording(flat, kProbe);
    WriteFlatRecording(flat, kLogger);
    // The disk fills up while the second recording (the logger, "M" after "L") is filed.
    TVLFileFaultScope full([this](TVLFileOp op, const QString& path) {
        // project ends with a slash, so adding "M" matches that family's folder and what lies
        // below it. Writes for the first recording go through.
        return op == TVLFileOp::Write && path.startsWith(project + "M") ? ENOSPC : 0;
    });
    ASSERT_TRUE(imp.ImportFolder(flat));
    RunToEnd();
    ASSERT_FALSE(messages.Shown.isEmpty());
    EXPECT_TRUE(LastBox().startsWith("Import wegen Fehler abgebrochen.\r\n")) << LastBox().toStdString();
    EXPECT_EQ(messages.Shown.last().Type, mtError);
    EXPECT_FALSE(imp.IsRunning());
    const QMap<QString, QByteArray> files = TVLTestHome::FilesBelow(project);
    // The first recording was complete before the error, and the abort does not take it out again.
    EXPECT_TRUE(files.contains("L/L1A2B/AL1A2B03.DEV"));
    EXPECT_TRUE(files.contains("L/L1A2B/03/DL1A2B03.QDL"));
    // Looks through the names in the whole project for the two kinds of work file, so one left in
    // any folder is found.
    for (const QString& name : files.keys())
        EXPECT_FALSE(name.endsWith("temp.dat") || name.contains(VL_WORKFILE_SUFFIX)) << name.toStdString();
}

TEST_F(Import, AFullDiskWhileExtractingImportsNothing)
{
    ImportThree();
    // Export and preparation are finished before the fault is switched on, so it meets only the
    // import under test.
    const QString archive = ExportAll("export.zip");
    const QString empty = MakeProject("Leer");
    TVLFileFaultScope full([this](TVLFileOp op, const QString& path) {
        // Only writes below the temporary path fail, which is where the archive is unpacked. The
        // project itself could still be written, so an empty project shows that filing never
        // began.
        return op == TVLFileOp::Write && path.startsWith(env.sPathTemp) ? ENOSPC : 0;
    });
    EXPECT_FALSE(imp.ImportZip(archive));
    EXPECT_TRUE(LastBox().startsWith("Datei " + archive + " kann nicht entpackt werden.\r\nDie Datei "))
        << LastBox().toStdString();
    EXPECT_TRUE(TVLTestHome::FilesBelow(empty).isEmpty());
    EXPECT_EQ(Staged(), QStringList());
}

TEST_F(Import, StoppingMidWayKeepsWhatWasFiledAndRemovesTheStagingFolder)
{
    ImportThree();
    const QString archive = ExportAll("export.zip");
    const QString empty = MakeProject("Leer");
    ASSERT_TRUE(imp.ImportZip(archive));
    // The call has unpacked the archive and returned, and the filing waits for the timer. That
    // leaves time to try a second import.
    EXPECT_TRUE(imp.IsRunning());
    EXPECT_FALSE(imp.ImportZip(archive));  // one run at a time
    EXPECT_FALSE(imp.ImportFolder(Outside("neu")));
    // Exactly one staging folder: the two refused calls have neither added another nor removed the
    // one in use.
    EXPECT_EQ(Staged().size(), 1);
    // Ticks until the first recording is in.
    while (!QFileInfo::exists(empty + "L/L1A2B/03/DL1A2B03.QDL") && timer.Fire()) {
    }
    // Stopped between two steps, with the first recording filed. Stop has to clear up the staging
    // folder itself, as no later step will run.
    imp.Stop();
    EXPECT_FALSE(imp.IsRunning());
    EXPECT_FALSE(timer.IsActive());
    EXPECT_EQ(Staged(), QStringList());
    EXPECT_TRUE(QFileInfo::exists(empty + "L/L1A2B/AL1A2B03.DEV"));
    // The logger comes last in the order of the families, so its folder must not exist yet.
    EXPECT_FALSE(QFileInfo::exists(empty + "M"));
}

TEST_F(Import, ClosingDuringTheExtractionEndsTheRunQuietly)
{
    ImportThree();
    const QString archive = ExportAll("export.zip");
    const QString empty = MakeProject("Leer");
    messages.Shown.clear();
    int pieces = 0;
    // OnBusy is called while the archive is being unpacked, so Stop runs from inside ImportZip.
    // The importer has to bear this and leave the extraction in an orderly way.
    imp.OnBusy = [&] {
        if (++pieces == 2)
            imp.Stop();
    };
    EXPECT_FALSE(imp.ImportZip(archive));
    // The counter stands at exactly 2, so no further piece was unpacked after the stop.
    EXPECT_EQ(pieces, 2);
    EXPECT_FALSE(imp.IsRunning());
    EXPECT_FALSE(timer.IsActive());
    // Ending the run on request is not an error. ImportZip returns false, but no box appears.
    EXPECT_TRUE(messages.Shown.isEmpty());
    EXPECT_EQ(Staged(), QStringList());
    EXPECT_TRUE(TVLTestHome::FilesBelow(empty).isEmpty());
}

// ---- the dialog

class ImportDialog : public Import {
protected:
    void SetUp() override
    {
        Import::SetUp();
        form = std::make_unique<TImportForm>(env, nullptr);
        // The dialog has an importer of its own, apart from the fixture's imp. It needs its own
        // manual timer, and RunToEnd does not drive it.
        form->Import().SetActionTimer(&dialogTimer);
    }
    // The dialog goes first, while its timer, the message service and env are still there.
    void TearDown() override { form.reset(); }
    void RunDialog()
    {
        while (dialogTimer.Fire()) {
        }
    }
    TVLManualTimer dialogTimer;
    std::unique_ptr<TImportForm> form;
};

TEST_F(ImportDialog, ImportierenRightAfterOpeningImportsFromTheImportFolderShown)
{
    // The files are put there before the dialog is shown, and no folder is picked, so the import
    // has to use the path from env.
    WriteFlatRecording(env.sPathImport, kProbe);
    form->show();
    EXPECT_EQ(form->MemoPathSRC->toPlainText(), env.sPathImport);
    EXPECT_TRUE(form->RadioFolder->isChecked());
    EXPECT_TRUE(form->BtnSrcPath->isEnabled());
    EXPECT_FALSE(form->BtnSrcFile->isEnabled());
    form->BtnImport->click();
    // The button stays disabled until the run has ended, which keeps a second click from starting
    // another import.
    EXPECT_FALSE(form->BtnImport->isEnabled());
    RunDialog();
    EXPECT_TRUE(form->BtnImport->isEnabled());
    EXPECT_TRUE(QFileInfo::exists(project + "L/L1A2B/AL1A2B03.DEV"));
    const QString log = form->MemoActivity->toPlainText();
    // The memo must begin with these two lines, so the log starts with this run and names the
    // device file directly after the heading.
    EXPECT_TRUE(log.startsWith("Importiere Messdaten\nAL1A2B03.DEV: MESSFELD NORD/GWM 12/BRUNNEN 7")) << log.toStdString();
    EXPECT_TRUE(log.endsWith("Import erfolgreich beendet !"));
    form->RadioZIP->setChecked(true);
    EXPECT_FALSE(form->BtnSrcPath->isEnabled());
    EXPECT_TRUE(form->BtnSrcFile->isEnabled());
    form->RadioFolder->setChecked(true);
    EXPECT_TRUE(form->BtnSrcPath->isEnabled());
    form->BtnClose->click();
    // Closing with the button counts as accepted, in contrast to the reject in the next test.
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(ImportDialog, ClosingTheDialogStopsTheImporterAfterItsStep)
{
    // Uses the fixture's own importer to fill the first project. The dialog's importer has not run
    // yet.
    ImportThree();
    const QString archive = ExportAll("export.zip");
    MakeProject("Leer");
    TVLScriptedPicker picker;
    picker.FileAnswers = {{archive}};
    // The scope is declared after the picker and so ends before it. The picker belongs to this
    // test alone, as the fixture has none.
    TVLPickerScope pickerScope(&picker);
    form->show();
    // Has to come before the click on BtnSrcFile, which is disabled in folder mode and would
    // ignore it.
    form->RadioZIP->setChecked(true);
    form->BtnSrcFile->click();
    EXPECT_EQ(form->MemoFileSRC->toPlainText(), archive);
    ASSERT_EQ(picker.FileRequests.size(), 1);
    EXPECT_EQ(picker.FileRequests[0].Filters, QStringList({"ZIP Dateien (*.zip)"}));
    form->BtnImport->click();
    EXPECT_TRUE(form->Import().IsRunning());
    // Runs one step and finds more to do, so the dialog is closed in the middle of a run.
    EXPECT_TRUE(dialogTimer.Fire());
    // QDialog also calls reject when the user presses Esc or closes the window, so this stands for
    // those ways out.
    form->reject();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(form->Import().IsRunning());
    // An active timer would go on calling the importer after the dialog was closed.
    EXPECT_FALSE(dialogTimer.IsActive());
    EXPECT_EQ(Staged(), QStringList());
    // Shown again, the dialog starts afresh: folder mode, no archive, an empty log.
    form->show();
    EXPECT_TRUE(form->RadioFolder->isChecked());
    EXPECT_TRUE(form->MemoFileSRC->toPlainText().isEmpty());
    EXPECT_TRUE(form->MemoActivity->toPlainText().isEmpty());
    // The stopped run must not leave the button disabled, or the dialog could not be used again.
    EXPECT_TRUE(form->BtnImport->isEnabled());
}
