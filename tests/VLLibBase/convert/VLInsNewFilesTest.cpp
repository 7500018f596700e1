#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtEndian>
#include <cerrno>
#include <map>
#include <memory>

#include "RecordingFixture.h"
#include "VLDateTime.h"
#include "VLFileIO.h"
#include "VLInsNewFiles.h"
#include "VLListVk.h"
#include "VLTestHome.h"
#include "VLTime.h"

using namespace vlrectest;

namespace {

const quint32 T0 = Limn(2021, 6, 3, 10);

QByteArray ProbeData(int first, int count, int channels = 2)
{
    QByteArray data;
    for (int i = first; i < first + count; ++i) {
        std::vector<quint16> v;
        for (int c = 0; c < channels; ++c)
            v.push_back(quint16(100 * c + i));
        data += Record(T0 + 600 * quint32(i), v);
    }
    return data;
}

// The records of a file of fixed-size records.
QSet<QByteArray> Chunks(const QByteArray& bytes, int size)
{
    QSet<QByteArray> set;
    for (int at = 0; at + size <= bytes.size(); at += size)
        set.insert(bytes.mid(at, size));
    return set;
}

// A source folder of newly read recordings and an empty project beside it.
class ImportTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }

    QString Src(const QString& name = QString()) const { return fDir.filePath("new/" + name); }
    QString Prj(const QString& name = QString()) const { return fDir.filePath("prj/" + name); }
    void Put(const QString& name, const QByteArray& bytes) { TVLTestHome::WriteFile(Src(name), bytes); }

    // Two probe recordings and one logger recording, each with its event log but the
    // second probe's.
    void TwoProbesAndALogger()
    {
        ASSERT_TRUE(WriteProbeDevice(Src("AL1A2B03.DEV"), 2));
        Put("DL1A2B03.QDL", ProbeData(0, 5));
        Put("LL1A2B03.LOG", LogItem(T0 + 300, 7) + LogItem(T0 + 1500, 8));
        ASSERT_TRUE(WriteProbeDevice(Src("AP00C101.DEV"), 1));
        Put("DP00C101.QDL", ProbeData(0, 3, 1));
        ASSERT_TRUE(WriteLoggerDevice(Src("AM1A2003.DEV")));
        Put("DM1A2003.WDL", ProbeData(0, 4));
        Put("LM1A2003.LOG", LogItem(T0 + 60, 3));
    }

    // The manager's settings: validation and event log into the data file on.
    void Run()
    {
        fImport.fRootSrc = Src();
        fImport.fRootDst = Prj();
        fImport.OnActionAgain = [this](TVLAction*, int step, int info) {
            EXPECT_EQ(step, 1);
            EXPECT_EQ(info, 0);
            fAgain.append(fImport.fPathActive + (fImport.IsWDL() ? "/WDL" : "/QDL"));
            if (!fImport.IsWDL()) {
                EXPECT_EQ(fImport.TargetQDL()->READ.INFO.sMPName, "GWM 12");
            }
        };
        fImport.OnActionMessage = [this](TVLAction*, const QString& msg) { fMessages.append(msg); };
        fEnds = {};
        fAgain.clear();
        fMessages.clear();
        RunToEnd(fImport, fTimer, fEnds);
        EXPECT_EQ(fEnds.Total(), 1);
    }

    void ExpectNoWorkFiles()
    {
        for (const QString& path : Tree(Prj()).keys()) {
            const QString name = QFileInfo(path).fileName();
            EXPECT_NE(name.toLower(), "temp.dat") << path.toStdString();
            EXPECT_NE(name.toLower(), "rejected_temp.dat") << path.toStdString();
            EXPECT_FALSE(name.endsWith(QLatin1String(VL_WORKFILE_SUFFIX))) << path.toStdString();
        }
    }

    QTemporaryDir fDir;
    // Validation keeps records up to now: the recordings below are of June 2021.
    TVLClockOverride fClock{[] { return TIME_GetWin32Time(Limn(2021, 7, 1)); }};
    TVLInsNewFiles fImport;
    TVLManualTimer fTimer;
    TEnds fEnds;
    QStringList fAgain;
    QStringList fMessages;
};

}  // namespace

TEST_F(ImportTest, FilesEveryRecordingWhereTheProjectScanFindsIt)
{
    TwoProbesAndALogger();
    const auto source = Tree(Src());
    fImport.fValidate = true;
    fImport.fLOGToDTA = true;
    Run();
    EXPECT_EQ(fEnds.OK, 1);
    EXPECT_EQ(fAgain, (QStringList{"AL1A2B03.DEV/QDL", "AM1A2003.DEV/WDL", "AP00C101.DEV/QDL"}));
    EXPECT_EQ(fImport.fNumOfDEV, 3);
    EXPECT_EQ(fImport.PercentOfAll(), 100);
    EXPECT_EQ(Tree(Src()), source);

    const auto project = Tree(Prj());
    EXPECT_EQ(project.keys(), (QStringList{"L/L1A2B/03/DL1A2B03.QDL", "L/L1A2B/03/LL1A2B03.LOG", "L/L1A2B/AL1A2B03.DEV",
                                           "M/M1A2/003/DM1A2003.WDL", "M/M1A2/003/LM1A2003.LOG", "M/M1A2/AM1A2003.DEV",
                                           "P/P00C1/01/DP00C101.QDL", "P/P00C1/AP00C101.DEV"}));
    EXPECT_EQ(project["L/L1A2B/AL1A2B03.DEV"], source["AL1A2B03.DEV"]);
    // The probe's events went into its data file as zero-filled markers; the logger's
    // data file has none.
    const QByteArray marker = Record((T0 + 300) | 0x80000000u, {0, 0});
    const QByteArray data = ProbeData(0, 5);
    EXPECT_EQ(project["L/L1A2B/03/DL1A2B03.QDL"],
              data.left(8) + marker + data.mid(8, 16) + Record((T0 + 1500) | 0x80000000u, {0, 0}) + data.mid(24));
    EXPECT_EQ(project["M/M1A2/003/DM1A2003.WDL"], source["DM1A2003.WDL"]);
    EXPECT_EQ(project["M/M1A2/003/LM1A2003.LOG"], source["LM1A2003.LOG"]);

    TVLFileListVk list;
    DirectoriesToListVk(Prj(), list);
    std::map<std::string, std::vector<quint32>> scanned;
    for (const TVLFileListItemVk* item : list)
        scanned[item->sFileName.toStdString()] = {quint32(item->iNumOfRec), item->iFirst, item->iLast};
    FreeList(&list);
    EXPECT_EQ(scanned, (std::map<std::string, std::vector<quint32>>{{"AL1A2B03.DEV", {7, T0, T0 + 2400}},
                                                                    {"AM1A2003.DEV", {4, T0, T0 + 1800}},
                                                                    {"AP00C101.DEV", {3, T0, T0 + 1200}}}));

    // The same folder imported again changes nothing.
    Run();
    EXPECT_EQ(fEnds.OK, 1);
    EXPECT_EQ(Tree(Prj()), project);
}

TEST_F(ImportTest, RecordingReadAgainGrowsByTime)
{
    ASSERT_TRUE(WriteProbeDevice(Src("AL1A2B03.DEV"), 2));
    Put("DL1A2B03.QDL", ProbeData(0, 5));
    Run();
    Put("DL1A2B03.QDL", ProbeData(3, 5));
    Run();
    EXPECT_EQ(fEnds.OK, 1);
    EXPECT_EQ(TVLTestHome::ReadFile(Prj("L/L1A2B/03/DL1A2B03.QDL")), ProbeData(0, 8));
}

// Recordings copied from another system arrive in any case; the project keeps one file
// per name, spelled as the system spells it.
TEST_F(ImportTest, NamesAreMatchedWithoutRegardToCase)
{
    ASSERT_TRUE(WriteProbeDevice(Src("al1a2b03.dev"), 2));
    Put("dl1a2b03.qdl", ProbeData(2, 4));
    Put("Ll1a2b03.Log", LogItem(T0 + 300, 1));
    TVLTestHome::WriteFile(Prj("l/l1a2b/03/dl1a2b03.qdl"), ProbeData(0, 3));
    Run();
    EXPECT_EQ(fEnds.OK, 1);
    EXPECT_EQ(Tree(Prj()).keys(),
              (QStringList{"l/l1a2b/03/LL1A2B03.LOG", "l/l1a2b/03/dl1a2b03.qdl", "l/l1a2b/AL1A2B03.DEV"}));
    EXPECT_EQ(TVLTestHome::ReadFile(Prj("l/l1a2b/03/dl1a2b03.qdl")), ProbeData(0, 6));
}

// Files of a recording's stem that hold other records are never merged into it.
TEST_F(ImportTest, OnlyTheExtensionsOfEachFamilysFilesAreMerged)
{
    ASSERT_TRUE(WriteProbeDevice(Src("AL1A2B03.DEV"), 2));
    Put("DL1A2B03.QDL", ProbeData(0, 3));
    Put("DL1A2B03.00A", ProbeData(3, 2));  // a read-out under its access number
    Put("DL1A2B03.FDL", Record(T0 + 60, {1, 1}));
    Put("DL1A2B03.TXT", "Datum;Zeit\r\n");
    Put("LL1A2B03.LOG", LogItem(T0 + 30, 1));
    Put("LL1A2B03.LOGX", QByteArray(48, '\x11'));
    Put("LL1A2B03.TMP", LogItem(T0 + 90, 2));
    ASSERT_TRUE(WriteLoggerDevice(Src("AM1A2003.DEV")));
    Put("DM1A2003.TMP", ProbeData(0, 2));
    Put("DM1A2003.WDLX", QByteArray(64, '\x22'));
    Put("DM1A2003.QDL", ProbeData(5, 1));
    Run();
    EXPECT_EQ(fEnds.OK, 1);
    EXPECT_EQ(TVLTestHome::ReadFile(Prj("L/L1A2B/03/DL1A2B03.QDL")), ProbeData(0, 5));
    EXPECT_EQ(TVLTestHome::ReadFile(Prj("L/L1A2B/03/LL1A2B03.LOG")), LogItem(T0 + 30, 1) + LogItem(T0 + 90, 2));
    EXPECT_EQ(TVLTestHome::ReadFile(Prj("M/M1A2/003/DM1A2003.WDL")), ProbeData(0, 2));
    EXPECT_EQ(Tree(Prj()).size(), 5);
}

TEST_F(ImportTest, ValidationDropsRecordsFromTheMergedCopyOnly)
{
    ASSERT_TRUE(WriteProbeDevice(Src("AL1A2B03.DEV"), 2));
    const QByteArray data = Record(T0, {1, 1}) + Record(T0 + 600, {2, 2}) + Record(T0 + 300, {3, 3}) +
                            Record(Limn(1998, 10, 1), {4, 4}) + Record(T0 + 1200, {5, 5}) +
                            Record(Limn(2030, 1, 1), {6, 6});
    Put("DL1A2B03.QDL", data);
    // Every record in the future: the only copy stays where it is.
    ASSERT_TRUE(WriteProbeDevice(Src("AP00C101.DEV"), 1));
    Put("DP00C101.QDL", Record(Limn(2030, 1, 1), {1}) + Record(Limn(2030, 1, 2), {2}));
    fImport.fValidate = true;
    Run();
    EXPECT_EQ(fEnds.OK, 1);
    EXPECT_EQ(TVLTestHome::ReadFile(Prj("L/L1A2B/03/DL1A2B03.QDL")),
              Record(T0, {1, 1}) + Record(T0 + 600, {2, 2}) + Record(T0 + 1200, {5, 5}));
    EXPECT_FALSE(QFile::exists(Prj("P/P00C1/01/DP00C101.QDL")));
    EXPECT_TRUE(QFile::exists(Prj("P/P00C1/AP00C101.DEV")));
    EXPECT_EQ(TVLTestHome::ReadFile(Src("DL1A2B03.QDL")), data);
    ExpectNoWorkFiles();
}

// With erasing, a source file goes only once all its records are in the project; one
// that keeps records keeps its device file beside it.
TEST_F(ImportTest, ErasingDeletesOnlyWhatIsInTheProject)
{
    TwoProbesAndALogger();
    Put("DP00C101.QDL", ProbeData(0, 3, 1) + Record(Limn(2030, 1, 1), {9}));
    Put("DM1A2003.WDL", ProbeData(0, 4) + QByteArray(3, '\x01'));  // ends in a partial record
    ASSERT_TRUE(WriteProbeDevice(Src("AL00EE01.DEV"), 1));
    Put("DL00EE01.QDL", QByteArray());  // empty: nothing to merge, nothing to keep
    fImport.fValidate = true;
    fImport.fErase = true;
    Run();
    EXPECT_EQ(fEnds.OK, 1);
    EXPECT_EQ(Tree(Src()).keys(), (QStringList{"AM1A2003.DEV", "AP00C101.DEV", "DM1A2003.WDL", "DP00C101.QDL"}));
    EXPECT_EQ(TVLTestHome::ReadFile(Prj("P/P00C1/01/DP00C101.QDL")), ProbeData(0, 3, 1));
    EXPECT_EQ(TVLTestHome::ReadFile(Prj("M/M1A2/003/DM1A2003.WDL")), ProbeData(0, 4));
    EXPECT_EQ(TVLTestHome::ReadFile(Prj("L/L1A2B/03/LL1A2B03.LOG")), LogItem(T0 + 300, 7) + LogItem(T0 + 1500, 8));
    EXPECT_TRUE(QFile::exists(Prj("L/L00EE/AL00EE01.DEV")));
    EXPECT_FALSE(QFile::exists(Prj("L/L00EE/01/DL00EE01.QDL")));
    ExpectNoWorkFiles();
}

TEST_F(ImportTest, DeviceWithoutDataFileBringsItsEventLog)
{
    ASSERT_TRUE(WriteProbeDevice(Src("AL1A2B03.DEV"), 2));
    Put("LL1A2B03.LOG", LogItem(T0, 1));
    fImport.fLOGToDTA = true;
    Run();
    EXPECT_EQ(fEnds.OK, 1);
    EXPECT_EQ(Tree(Prj()).keys(), (QStringList{"L/L1A2B/03/LL1A2B03.LOG", "L/L1A2B/AL1A2B03.DEV"}));
}

TEST_F(ImportTest, DeviceFilesThatCannotBeFiledArePassedOver)
{
    ASSERT_TRUE(WriteProbeDevice(Src("AL1A2B3.DEV"), 1));   // 11 characters
    ASSERT_TRUE(WriteProbeDevice(Src("AL1A2BXY.DEV"), 1));  // record digits not hexadecimal
    ASSERT_TRUE(WriteProbeDevice(Src("AX1A2B03.DEV"), 1));  // no device family
    Put("DL1A2B3.QDL", ProbeData(0, 1));
    Put("AL00FF01.DEV", QByteArray(300, '\x7F'));          // no device file
    ASSERT_TRUE(WriteProbeDevice(Src("AL00FE01.DEV"), 1));
    QByteArray timeOnly = TVLTestHome::ReadFile(Src("AL00FE01.DEV"));
    qToLittleEndian(quint16(4), timeOnly.data() + 10);     // records of the time alone
    Put("AL00FE01.DEV", timeOnly);
    Put("DL00FE01.QDL", ProbeData(0, 2));
    ASSERT_TRUE(WriteProbeDevice(fDir.filePath("elsewhere/AL00FD01.DEV"), 1));
    ASSERT_TRUE(QFile::link(fDir.filePath("elsewhere/AL00FD01.DEV"), Src("AL00FD01.DEV")));
    const auto source = Tree(Src());
    Run();
    EXPECT_EQ(fEnds.OK, 1);
    EXPECT_EQ(fImport.fSkipped, (QStringList{"AL00FE01.DEV", "AL00FF01.DEV", "AL1A2B3.DEV", "AL1A2BXY.DEV",
                                             "AX1A2B03.DEV"}));
    EXPECT_EQ(fMessages.size(), 5);
    EXPECT_EQ(fMessages.value(0), "AL00FE01.DEV übersprungen: ungültige Datensatzgröße");
    EXPECT_EQ(fMessages.value(1), "AL00FF01.DEV übersprungen: keine lesbare Gerätedatei");
    EXPECT_EQ(fMessages.value(2), "AL1A2B3.DEV übersprungen: kein gültiger Name einer Gerätedatei");
    EXPECT_TRUE(fAgain.isEmpty());
    EXPECT_TRUE(Tree(Prj()).isEmpty());
    EXPECT_EQ(Tree(Src()), source);
}

// Two spellings of one recording: which is meant cannot be told, so nothing is filed,
// as an archive holding both is refused, and both names are told.
TEST_F(ImportTest, NamesThatDifferOnlyInCaseRefuseTheImport)
{
    ASSERT_TRUE(WriteProbeDevice(Src("AL1A2B01.DEV"), 2));
    Put("DL1A2B01.QDL", ProbeData(0, 3));
    ASSERT_TRUE(QFile::copy(Src("AL1A2B01.DEV"), Src("al1a2b01.dev")));
    Put("dl1a2b01.qdl", ProbeData(5, 3));
    const auto source = Tree(Src());
    Run();
    EXPECT_EQ(fEnds.Error, 1);
    EXPECT_EQ(fImport.fMsg.toStdString(),
              "Die Namen AL1A2B01.DEV und al1a2b01.dev unterscheiden sich nur in der Groß- und Kleinschreibung.");
    EXPECT_EQ(fImport.fNumOfDEV, 0);
    EXPECT_TRUE(Tree(Prj()).isEmpty());
    EXPECT_EQ(Tree(Src()), source);
}

// What stays outside the project is named file by file, never passed over in silence:
// files of a recording's name that are no plain files, records that fail validation,
// a partial record, a device file whose record size its channels cannot give.
TEST_F(ImportTest, EveryFileLeftBehindIsNamed)
{
    ASSERT_TRUE(WriteProbeDevice(Src("AL1A2B03.DEV"), 2));
    QDir().mkpath(Src("DL1A2B03.QDL"));                           // a folder
    ASSERT_TRUE(QFile::link(fDir.filePath("elsewhere.log"), Src("LL1A2B03.LOG")));  // a link
    TVLTestHome::WriteFile(fDir.filePath("elsewhere.log"), LogItem(T0, 1));
    ASSERT_TRUE(WriteProbeDevice(Src("AP00C101.DEV"), 1));
    Put("DP00C101.QDL", Record(Limn(2030, 1, 1), {1}) + Record(Limn(2030, 1, 2), {2}));  // none passes
    ASSERT_TRUE(WriteProbeDevice(Src("AP00C201.DEV"), 1));
    Put("DP00C201.QDL", ProbeData(0, 3, 1) + Record(Limn(2030, 1, 1), {9}) + QByteArray(3, '\x01'));
    // Two channels of two bytes give 8-byte records, never 6.
    ASSERT_TRUE(WriteProbeDevice(Src("AP00C301.DEV"), 2));
    QByteArray dev = TVLTestHome::ReadFile(Src("AP00C301.DEV"));
    qToLittleEndian(quint16(6), dev.data() + 10);
    Put("AP00C301.DEV", dev);
    Put("DP00C301.QDL", ProbeData(0, 3));
    const auto source = Tree(Src());
    fImport.fValidate = true;
    Run();
    EXPECT_EQ(fEnds.OK, 1);
    EXPECT_FALSE(fImport.AllTaken());
    EXPECT_EQ(fImport.fSkipped, QStringList{"AP00C301.DEV"});
    EXPECT_EQ(fImport.fLeftBehind, (QStringList{"DL1A2B03.QDL: keine gewöhnliche Datei",
                                                "LL1A2B03.LOG: keine gewöhnliche Datei",
                                                "DP00C101.QDL: kein gültiger Datensatz",
                                                "DP00C201.QDL: unvollständiger Datensatz am Ende nicht übernommen",
                                                "DP00C201.QDL: 1 ungültige Datensätze nicht übernommen"}));
    EXPECT_TRUE(fMessages.contains("DP00C101.QDL nicht übernommen: kein gültiger Datensatz"))
        << fMessages.join('|').toStdString();
    EXPECT_TRUE(fMessages.contains("AP00C301.DEV übersprungen: ungültige Datensatzgröße"));
    EXPECT_FALSE(QFile::exists(Prj("P/P00C3/AP00C301.DEV")));
    EXPECT_EQ(TVLTestHome::ReadFile(Prj("P/P00C2/01/DP00C201.QDL")), ProbeData(0, 3, 1));
    EXPECT_EQ(Tree(Src()), source);
    ExpectNoWorkFiles();

    // Everything taken: nothing named.
    QTemporaryDir other;
    fImport.fRootSrc = other.path();
    ASSERT_TRUE(WriteProbeDevice(other.filePath("AL00AA01.DEV"), 2));
    TVLTestHome::WriteFile(other.filePath("DL00AA01.QDL"), ProbeData(0, 2));
    fEnds = {};
    RunToEnd(fImport, fTimer, fEnds);
    EXPECT_EQ(fEnds.OK, 1);
    EXPECT_TRUE(fImport.AllTaken()) << fImport.fLeftBehind.join('|').toStdString();
}

// A recording's start and its interval entry are logged in one second: both are taken.
TEST_F(ImportTest, EventsOfOneSecondAreAllTaken)
{
    ASSERT_TRUE(WriteProbeDevice(Src("AL1A2B03.DEV"), 2));
    Put("DL1A2B03.QDL", ProbeData(1, 3));
    const QByteArray log = LogItem(T0, 16) + LogItem(T0, 32) + LogItem(T0 + 1200, 48);
    Put("LL1A2B03.LOG", log);
    fImport.fValidate = true;
    Run();
    EXPECT_EQ(fEnds.OK, 1);
    EXPECT_TRUE(fImport.AllTaken()) << fImport.fLeftBehind.join('|').toStdString();
    EXPECT_EQ(TVLTestHome::ReadFile(Prj("L/L1A2B/03/LL1A2B03.LOG")), log);
}

// A recording as a read-out files it (its events in its event log only), exported and
// imported again: the copy changes nothing, and the result says so.
TEST_F(ImportTest, ACopyOfARecordingTheProjectHoldsChangesNothing)
{
    ASSERT_TRUE(WriteProbeDevice(Prj("L/L1A2B/AL1A2B03.DEV"), 2));
    TVLTestHome::WriteFile(Prj("L/L1A2B/03/DL1A2B03.QDL"), ProbeData(1, 6));
    TVLTestHome::WriteFile(Prj("L/L1A2B/03/LL1A2B03.LOG"), LogItem(T0, 16) + LogItem(T0 + 1, 32));
    ASSERT_TRUE(WriteLoggerDevice(Prj("M/M1A2/AM1A2003.DEV")));
    TVLTestHome::WriteFile(Prj("M/M1A2/003/DM1A2003.WDL"), ProbeData(0, 4));
    TVLTestHome::WriteFile(Prj("M/M1A2/003/LM1A2003.LOG"), LogItem(T0, 16) + LogItem(T0, 32));
    const auto project = Tree(Prj());
    for (auto it = project.cbegin(); it != project.cend(); ++it)
        Put(QFileInfo(it.key()).fileName(), it.value());
    fImport.fValidate = true;
    fImport.fLOGToDTA = true;
    Run();
    EXPECT_EQ(fEnds.OK, 1);
    EXPECT_TRUE(fImport.AllTaken()) << fImport.fLeftBehind.join('|').toStdString();
    EXPECT_EQ(Tree(Prj()), project);
    EXPECT_TRUE(fMessages.contains("AL1A2B03.DEV: bereits im Projekt, nichts geändert")) << fMessages.join('|').toStdString();
    EXPECT_TRUE(fMessages.contains("AM1A2003.DEV: bereits im Projekt, nichts geändert")) << fMessages.join('|').toStdString();

    // New events of a copy read later still become markers; the known ones do not.
    Put("LL1A2B03.LOG", LogItem(T0, 16) + LogItem(T0 + 1, 32) + LogItem(T0 + 1500, 48));
    Run();
    EXPECT_EQ(fEnds.OK, 1);
    const QByteArray data = ProbeData(1, 6);
    EXPECT_EQ(TVLTestHome::ReadFile(Prj("L/L1A2B/03/DL1A2B03.QDL")),
              data.left(16) + Record((T0 + 1500) | 0x80000000u, {0, 0}) + data.mid(16));
    EXPECT_FALSE(fMessages.contains("AL1A2B03.DEV: bereits im Projekt, nichts geändert"));
}

// A source folder picked inside the project: its files are the project's own, and
// erasing must not take them.
TEST_F(ImportTest, ProjectsOwnFilesAreNeverErased)
{
    ASSERT_TRUE(WriteProbeDevice(Src("AL1A2B03.DEV"), 2));
    Put("DL1A2B03.QDL", ProbeData(0, 3));
    Put("LL1A2B03.LOG", LogItem(T0, 1));
    Run();
    const auto project = Tree(Prj());
    fImport.fErase = true;
    for (const QString folder : {"L/L1A2B/", "L/L1A2B/03/"}) {
        SCOPED_TRACE(folder.toStdString());
        if (folder.endsWith("03/"))
            QFile::copy(Prj("L/L1A2B/AL1A2B03.DEV"), Prj(folder + "AL1A2B03.DEV"));
        fImport.fRootSrc = Prj(folder);
        fImport.fRootDst = Prj();
        RunToEnd(fImport, fTimer, fEnds);
        EXPECT_EQ(fImport.fMsg, "");
        QMap<QString, QByteArray> now = Tree(Prj());
        now.remove("L/L1A2B/03/AL1A2B03.DEV");
        EXPECT_EQ(now, project);
    }
}

// A handler may stop the run at the event; nothing of that device is filed then.
TEST_F(ImportTest, StoppedAtTheDeviceEventTheRunEndsThere)
{
    TwoProbesAndALogger();
    fImport.fRootSrc = Src();
    fImport.fRootDst = Prj();
    fImport.OnActionAgain = [this](TVLAction*, int, int) { fImport.Stop(); };
    fImport.Timer = &fTimer;
    fTimer.OnTimer = [this] { fImport.ExeHandler(ACTRES_TIMEOUT); };
    bool ended = false;
    fImport.OnActionOK = fImport.OnActionError = [&ended](TVLAction*, int, int) { ended = true; };
    fImport.Start();
    while (fTimer.Fire()) {
    }
    EXPECT_FALSE(ended);
    EXPECT_FALSE(fImport.Enabled());
    EXPECT_FALSE(QFile::exists(Prj("L/L1A2B/AL1A2B03.DEV")));
    ExpectNoWorkFiles();
}

TEST_F(ImportTest, SourceWithoutDeviceFilesEndsAtOnce)
{
    Put("DL1A2B03.QDL", ProbeData(0, 2));
    Run();
    EXPECT_EQ(fEnds.OK, 1);
    EXPECT_EQ(fImport.fNumOfDEV, 0);
    EXPECT_FALSE(QDir(Prj()).exists());
}

TEST_F(ImportTest, MissingFoldersAreErrors)
{
    Run();
    EXPECT_EQ(fEnds.Error, 1);
    EXPECT_EQ(fImport.fMsg, "Das Verzeichnis " + Src() + " kann nicht gelesen werden");
    fImport.fRootSrc.clear();
    RunToEnd(fImport, fTimer, fEnds);
    EXPECT_EQ(fImport.fMsg, "Kein Quellverzeichnis angegeben");
}

namespace {

// Every file operation of an import, made to fail one at a time. A file that could not
// be opened or read stays unreadable for the rest of the run; a failed write, rename,
// removal or folder operation is a one-off.
class ImportFaultTest : public ImportTest, public testing::WithParamInterface<bool> {
protected:
    void Fresh()
    {
        QDir(fDir.path()).removeRecursively();
        QDir().mkpath(fDir.path());
        ASSERT_TRUE(WriteProbeDevice(Src("AL1A2B03.DEV"), 2));
        Put("DL1A2B03.QDL", ProbeData(0, 3));
        Put("DL1A2B03.00A", ProbeData(3, 2));
        Put("LL1A2B03.LOG", LogItem(T0 + 300, 7));
        ASSERT_TRUE(WriteLoggerDevice(Src("AM1A2003.DEV")));
        Put("DM1A2003.WDL", ProbeData(0, 4));
        Put("LM1A2003.LOG", LogItem(T0 + 60, 3));
        fImport.fValidate = true;
        fImport.fLOGToDTA = true;
        fImport.fErase = GetParam();
    }
};

}  // namespace

TEST_P(ImportFaultTest, EndsWithTheErrorEventAndLosesNoData)
{
    Fresh();
    const auto source = Tree(Src());
    int ops = 0;
    {
        TVLFileFaultScope count([&ops](TVLFileOp, const QString&) {
            ++ops;
            return 0;
        });
        Run();
    }
    ASSERT_EQ(fEnds.OK, 1);
    const auto clean = Tree(Prj());
    ASSERT_GT(ops, 40);

    for (int k = 0; k < ops; ++k) {
        SCOPED_TRACE(k);
        Fresh();
        int n = 0;
        QSet<QString> unreadable;
        {
            TVLFileFaultScope fault([&](TVLFileOp op, const QString& path) {
                const bool readOp = op == TVLFileOp::Open || op == TVLFileOp::Read;
                if (n++ == k) {
                    if (readOp)
                        unreadable.insert(path);
                    return EIO;
                }
                return readOp && unreadable.contains(path) ? EIO : 0;
            });
            Run();
        }
        ExpectNoWorkFiles();
        if (fEnds.OK == 1) {
            // A fault the import may ride out must not change what it filed.
            EXPECT_EQ(Tree(Prj()), clean);
        } else {
            EXPECT_EQ(fEnds.Error, 1);
            EXPECT_FALSE(fImport.fMsg.isEmpty());
        }
        // Each source file is where it was, or every record of it is in the project.
        const auto now = Tree(Src());
        const auto project = Tree(Prj());
        for (auto it = source.begin(); it != source.end(); ++it) {
            if (now.contains(it.key())) {
                EXPECT_EQ(now[it.key()], it.value()) << it.key().toStdString();
                continue;
            }
            ASSERT_TRUE(GetParam()) << it.key().toStdString();
            const QString name = it.key();
            const bool wdl = name.at(1) == u'M';
            const QString folder = wdl ? "M/M1A2/" : "L/L1A2B/";
            QString dest;
            int size;
            if (name.startsWith(u'A')) {
                dest = folder + name;
                size = it.value().size();
            } else if (name.startsWith(u'L')) {
                dest = folder + (wdl ? "003/" : "03/") + name.left(8) + ".LOG";
                size = 32;
            } else {
                dest = folder + (wdl ? "003/" : "03/") + name.left(8) + (wdl ? ".WDL" : ".QDL");
                size = 8;
            }
            const QSet<QByteArray> kept = Chunks(project.value(dest), size);
            EXPECT_TRUE(kept.contains(Chunks(it.value(), size))) << name.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Erase, ImportFaultTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("Erasing") : std::string("Keeping");
});
