// The viewer's start: the command line, the file set, loading a recording, the
// options copy, and what becomes of damaged or missing files.
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "ProbeGraphDefaults.h"
#include "ProbeGraphFile.h"
#include "VLFileTools.h"
#include "VLTarget.h"
#include "ViewerFileSet.h"
#include "VLTestFileReads.h"
#include "ViewerParams.h"
#include "ViewerQDLProbePage.h"
#include "ViewerRecordPanel.h"
#include "ViewerQDLFixture.h"

namespace {

// Each row pairs one command line with the three values expected from it. The rows are filled by
// position, so a new field has to go where the existing rows still line up.
struct TParamCase {
    QStringList Args;
    bool Admin;
    QString DEV;
    QString Root;
};

}  // namespace

TEST(ViewerParams, KeysInAnyCaseAndTheLastOneDecides)
{
    // Only the word true, in any case, makes an admin; "1" does not. The device name becomes upper
    // case, while the root keeps its spelling and ends in exactly one slash. In the third row the
    // later ADMIN=no and DEV=AP000102.dev replace the earlier values, the unknown key changes
    // nothing, and the root without a key stays empty.
    const TParamCase cases[] = {
        {{"ADMIN=true", "dev=ap123401.dev", "PRJROOT=/data/Projekt A"}, true, "AP123401.DEV", "/data/Projekt A/"},
        {{"admin=1", "DEV=AP123401.DEV", "prjroot=/data/x/"}, false, "AP123401.DEV", "/data/x/"},
        {{"ADMIN=TRUE", "ADMIN=no", "DEV=a", "DEV=AP000102.dev", "UNKNOWN=3"}, false, "AP000102.DEV", ""},
        {{}, false, "", ""},
    };
    // Each row gets a fresh parameter object, so a value left by one command line cannot satisfy
    // the next. The joined arguments name the failing row.
    for (const TParamCase& c : cases) {
        TViewerParams p;
        p.GetCommandLineParams(TVLCommandLine(c.Args));
        EXPECT_EQ(p.IsAdmin, c.Admin) << c.Args.join(' ').toStdString();
        EXPECT_EQ(p.sNameDEV, c.DEV) << c.Args.join(' ').toStdString();
        EXPECT_EQ(p.sPrjPath, c.Root) << c.Args.join(' ').toStdString();
    }
}

TEST(ViewerFileSet, DerivesUpperCaseNamesAndRefusesNamesThatLeaveTheProject)
{
    // Two sets from the same name in different case have to give equal entries, which is what lets
    // the checks below look at the upper-case set alone.
    TViewerFileSet upper, lower;
    ASSERT_TRUE(ViewerFileSetOf(TViewerFamily::QDL, "/p/", "AP123401.DEV", upper));
    ASSERT_TRUE(ViewerFileSetOf(TViewerFamily::QDL, "/p/", "ap123401.dev", lower));
    EXPECT_EQ(upper.Entries(), lower.Entries());
    EXPECT_EQ(upper.DEV.Path, "/p/" + ExpandFilePathDEV("AP123401.DEV") + "/AP123401.DEV");
    // The data folder is worked out from the device's name, not from the data file's own. The file
    // name keeps the digits and swaps the leading letters: AP123401 becomes DP123401 for data, LP
    // for the log, GP for the graph and OP for the options.
    EXPECT_EQ(upper.DTA.Path, "/p/" + ExpandFilePathDTA("AP123401.DEV") + "/DP123401.QDL");
    EXPECT_EQ(upper.FDL.Name, "DP123401.FDL");
    EXPECT_EQ(upper.LOG.Name, "LP123401.LOG");
    EXPECT_EQ(upper.GRP.Name, "GP123401.XML");
    EXPECT_EQ(upper.GRPMng.Name, "GP123401_MNG.XML");
    EXPECT_EQ(upper.OPT.Name, "OP123401.XML");
    EXPECT_EQ(upper.OPTMng.Name, "OP123401_MNG.XML");
    // The refused names cover a step to the parent folder, a slash inside the name, dots in place
    // of digits, too few digits, a wrong first letter and no name.
    for (const char* bad : {"../AP123401.DEV", "AP12/401.DEV", "AP..3401.DEV", "AP1234.DEV", "XP123401.DEV", ""}) {
        TViewerFileSet s;
        EXPECT_FALSE(ViewerFileSetOf(TViewerFamily::QDL, "/p/", bad, s)) << bad;
        // A refused name must leave no device path behind, so a caller that overlooks the false
        // result has no file to open.
        EXPECT_TRUE(s.DEV.Path.isEmpty());
    }
}

TEST_F(ViewerQDLTest, LoadsTheRecordingAndWritesOnlyItsOwnOptionsCopy)
{
    WriteRecording();
    // The snapshot maps each path relative to the root to the file's content. It has to be taken
    // after the recording is written and before the start, since the start itself adds files.
    const auto before = TVLTestHome::FilesBelow(Root);
    auto v = Start();
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join('|').toStdString();
    EXPECT_TRUE(v->IsOK);
    EXPECT_EQ(v->LoadResult, kViewerLoadOK);
    EXPECT_EQ(Null(*v).Caption, "MESSFELD NORD/GWM 12/BRUNNEN 7/ [VLP00 #4660/1]");
    EXPECT_EQ(Null(*v).ProjectPath, Root);
    EXPECT_EQ(v->MainDTA.NumOfRec(), 10);
    // Every file of the recording stays as it was; only the viewer's copy is new.
    auto after = TVLTestHome::FilesBelow(Root);
    // The snapshot's keys are relative to the root, so the full path is turned into the same form
    // before it is looked up.
    const QString copy = QDir(Root).relativeFilePath(OptMngPath);
    ASSERT_TRUE(after.contains(copy));
    EXPECT_TRUE(QString::fromLatin1(after.value(copy)).contains(QRegularExpression("<TOCSection>\\s*0\\s*</TOCSection>")))
        << after.value(copy).toStdString();
    // The expected new files are taken out of the second snapshot one by one. What is left has to
    // equal the first, which shows at once that no other file was added, changed or lost.
    after.remove(copy);
    // The graph's copy: one shown curve per recorded channel (the device offers no
    // derived curve without references).
    const QString graphCopy = QDir(Root).relativeFilePath(Folder + QStringLiteral("GP123401_MNG.XML"));
    ASSERT_TRUE(after.contains(graphCopy));
    // The graph copy is read back through the viewer's own XML object, so the check covers the
    // parsed curves and not the layout of the text.
    const QList<TVLGraphElemVLL> curves = ProbeGraphReadXml(v->XML, Folder + QStringLiteral("GP123401_MNG.XML"));
    ASSERT_EQ(curves.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(curves[i].iSensorIdx, i);
        EXPECT_EQ(curves[i].iModeID, 0);
        EXPECT_TRUE(curves[i].iOptions & GRP_OPT_SHOWN);
    }
    after.remove(graphCopy);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(v->Actions.Checked("OptionsTOCSection"));
    EXPECT_TRUE(Null(*v).PageVisible(TViewerPage::Table));
    EXPECT_TRUE(Null(*v).PageVisible(TViewerPage::Report));
    // One table row per record, the same ten that the data file reports.
    EXPECT_EQ(v->TableModel.rowCount(), 10);
    EXPECT_EQ(v->ReportModel.rowCount(), 1);
}

TEST_F(ViewerQDLTest, SeedsTheCopyFromTheRecordingsOptionsAndReadsTheCopyLater)
{
    WriteRecording();
    // The value 1 differs from the 0 that a start without options writes, so a copy that was not
    // seeded from this file would show.
    const QByteArray own = "<?xml version=\"1.0\"?>\r\n<OPTIONS>\r\n  <APPLICATION>\r\n    <TOCSection>1</TOCSection>\r\n"
                           "  </APPLICATION>\r\n</OPTIONS>\r\n";
    TVLTestHome::WriteFile(OptPath, own);
    {
        // The first viewer lives in its own block, so it is gone before the files are compared and
        // the second one starts.
        auto v = Start();
        EXPECT_EQ(TVLTestHome::ReadFile(OptMngPath), own);
        EXPECT_TRUE(v->Actions.Checked("OptionsTOCSection"));
        // Switching the section off makes the two files disagree: the recording still says 1, the
        // copy says 0. The 0 read by the second start can therefore only come from the copy.
        v->SetTOCSection(false);
    }
    EXPECT_EQ(TVLTestHome::ReadFile(OptPath), own) << "the recording's own options are never written";
    auto v = Start();
    EXPECT_EQ(v->OptXml.iTOCSection, 0);
    // A damaged or non-numeric copy reads as the default.
    for (const QByteArray& damaged : {QByteArray("<OPTIONS><APPLICATION><TOCSection>ja</TOCSection>"),
                                      QByteArray("no xml at all <<<")}) {
        // Each damaged text replaces the whole copy. The first has a word where a number belongs
        // and lacks its closing tags, the second holds no XML; neither may stop the load.
        TVLTestHome::WriteFile(OptMngPath, damaged);
        auto w = Start();
        EXPECT_TRUE(w->IsOK);
        EXPECT_EQ(w->OptXml.iTOCSection, 0) << damaged.toStdString();
    }
}

TEST_F(ViewerQDLTest, WithoutAProjectRootTheDataFolderIsTheRoot)
{
    auto v = Start({QStringLiteral("DEV=") + Name});
    // The slash is added only where the data folder lacks one, because file paths are formed by
    // appending to the root.
    EXPECT_EQ(v->Params.sPrjPath, v->ENV.sPathData + (v->ENV.sPathData.endsWith(u'/') ? "" : "/"));
    EXPECT_FALSE(v->Params.sPrjPath.isEmpty());
    EXPECT_TRUE(boxes.Texts.contains(kViewerInvalidFile)) << "no recording lies there";
}

TEST_F(ViewerQDLTest, WithoutADeviceFileTheWindowStaysEmpty)
{
    auto v = Start({QStringLiteral("PRJROOT=") + Root});
    // No device name is a result of its own and not a failure: no message appears and the window
    // is not closed.
    EXPECT_EQ(v->LoadResult, kViewerLoadEmpty);
    EXPECT_TRUE(Null(*v).Caption.isEmpty());
    EXPECT_FALSE(Null(*v).Closed);
    EXPECT_TRUE(boxes.Texts.isEmpty());
}

TEST_F(ViewerQDLTest, ADamagedDeviceFileEndsTheProgram)
{
    WriteRecording();
    // The damaged variants are all made from these intact bytes, so they must be read before the
    // loop overwrites the file.
    const QByteArray good = TVLTestHome::ReadFile(DevPath);
    // 499 is below the oldest supported file.
    QList<QByteArray> damaged = ViewerDamagedDeviceFiles(good, "499");
    // A file of zero bytes joins the list as one more damaged case.
    damaged << QByteArray();
    for (const QByteArray& bad : damaged) {
        TVLTestHome::WriteFile(DevPath, bad);
        // The fixture gathers messages across starts. Without this the comparison with a single
        // text would fail from the second round on.
        boxes.Texts.clear();
        auto v = Start();
        EXPECT_EQ(boxes.Texts, QStringList{kViewerInvalidFile});
        EXPECT_TRUE(Null(*v).Closed);
        EXPECT_FALSE(v->IsOK);
        EXPECT_TRUE(Null(*v).Caption.isEmpty());
        // The options copy is not created for a device file that was refused, so a failed start
        // leaves none behind.
        EXPECT_FALSE(QFile::exists(OptMngPath));
    }
    // A name that carries a path ends the same way as a damaged file, whether it climbs out of the
    // folder or goes down into one.
    for (const QString& name : {QStringLiteral("../AP123401.DEV"), QStringLiteral("P/1234/AP123401.DEV")}) {
        boxes.Texts.clear();
        auto v = Start({QStringLiteral("PRJROOT=") + Root, QStringLiteral("DEV=") + name});
        EXPECT_EQ(boxes.Texts, QStringList{kViewerInvalidFile}) << name.toStdString();
        EXPECT_TRUE(Null(*v).Closed);
    }
}

TEST_F(ViewerQDLTest, MissingOrEmptyFilesHideWhatTheyFeed)
{
    WriteRecording();
    // A missing data file is reported, but unlike a damaged device file it does not close the
    // window.
    QFile::remove(DataPath);
    {
        auto v = Start();
        EXPECT_EQ(boxes.Texts, QStringList{kViewerNoData});
        EXPECT_FALSE(v->IsOK);
        EXPECT_FALSE(Null(*v).Closed);
        EXPECT_FALSE(Null(*v).Caption.isEmpty()) << "the recording page stays drawn";
        // The load result is the same text that the message box showed.
        EXPECT_EQ(v->LoadResult, kViewerNoData);
    }
    boxes.Texts.clear();
    // An empty data file is a valid recording without records: the load succeeds, the table stays
    // with no rows, and only the graph page goes. The log is removed in the same step to take away
    // the report page.
    TVLTestHome::WriteFile(DataPath, QByteArray());
    QFile::remove(LogPath);
    auto v = Start();
    EXPECT_TRUE(boxes.Texts.isEmpty());
    EXPECT_TRUE(v->IsOK);
    EXPECT_FALSE(Null(*v).PageVisible(TViewerPage::Graph));
    EXPECT_TRUE(Null(*v).PageVisible(TViewerPage::Table));
    EXPECT_EQ(v->TableModel.rowCount(), 0);
    EXPECT_FALSE(Null(*v).PageVisible(TViewerPage::Report)) << "no event log, no protocol";
}

TEST_F(ViewerQDLTest, RecordsOutOfTimeOrderGoToTheSideFileNotAway)
{
    WriteRecording(2, 0);
    const quint32 t0 = vlrectest::Limn(2024, 1, 1);
    // The times run 0, 60, 30, 120 seconds, so the third record falls behind the second. Its
    // values 9 and 0 lie outside those of the other three, which makes it visible if it still
    // counts in a channel's range.
    const QByteArray data = vlrectest::Record(t0, {1, 1}) + vlrectest::Record(t0 + 60, {2, 2}) +
                            vlrectest::Record(t0 + 30, {9, 0}) + vlrectest::Record(t0 + 120, {4, 4});
    TVLTestHome::WriteFile(DataPath, data);
    auto v = Start();
    ASSERT_TRUE(v->IsOK);
    EXPECT_EQ(v->MainDTA.NumOfRec(), 3);
    // The file is read from disk again, because the load has to rewrite it and not merely skip the
    // record in memory.
    const auto kept = vlrectest::Records(TVLTestHome::ReadFile(DataPath), 2);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[2].Values[0], 4);
    // The one record that went out of the data file is kept beside it, and the channels'
    // ranges are those of the records left.
    const auto aside = vlrectest::Records(TVLTestHome::ReadFile(RejectFilePath(DataPath)), 2);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(aside[0].Values[0], 9);
    // Had the rejected record counted, the first channel's maximum would be 9 instead of 4 and the
    // second channel's minimum 0 instead of 1.
    EXPECT_EQ(v->QDL.SEN[0].MIN.Value, 1);
    EXPECT_EQ(v->QDL.SEN[0].MAX.Value, 4);
    EXPECT_EQ(v->QDL.SEN[0].MAX.Time, t0 + 120);
    EXPECT_EQ(v->QDL.SEN[1].MIN.Value, 1);
    EXPECT_EQ(boxes.Texts, QStringList{QString::fromUtf8("1 ungültige Datensätze aus DP123401.QDL wurden in die Datei "
                                                         "REJECTED_DP123401.QDL verschoben.")});
    // A file none of whose records passes stays as it is, and the operator hears so.
    TVLTestHome::WriteFile(LogPath, vlrectest::LogItem(vlrectest::Limn(2060, 1, 1), 1));
    boxes.Texts.clear();
    {
        // The data file was already put in order by the first start, so the log's message is the
        // only one left to expect.
        auto f = Start();
        EXPECT_EQ(boxes.Texts, QStringList{QString::fromUtf8("Keiner der Datensätze in LP123401.LOG ist gültig. "
                                                             "Die Datei bleibt unverändert.")});
    }
    EXPECT_EQ(TVLTestHome::ReadFile(LogPath), vlrectest::LogItem(vlrectest::Limn(2060, 1, 1), 1));
    // A valid log entry comes back first, so the last start finds nothing to repair in either
    // file.
    TVLTestHome::WriteFile(LogPath, vlrectest::LogItem(t0, 1));
    // A clean file is left as it is by a second start.
    const QByteArray clean = TVLTestHome::ReadFile(DataPath);
    // The time of change is kept as well as the bytes, since a rewrite with equal content would
    // pass the comparison of bytes alone.
    const QDateTime stamp = QFileInfo(DataPath).lastModified();
    auto w = Start();
    EXPECT_EQ(TVLTestHome::ReadFile(DataPath), clean);
    EXPECT_EQ(QFileInfo(DataPath).lastModified(), stamp);
}

TEST_F(ViewerQDLTest, FilesAreFoundInAnyLetterCase)
{
    WriteRecording();
    // Only the data file is renamed, and the device is asked for in lower case, so both the lookup
    // by name and the search on disk are covered.
    QFile::rename(DataPath, Folder + QStringLiteral("dp123401.qdl"));
    auto v = Start({QStringLiteral("PRJROOT=") + Root, QStringLiteral("DEV=ap123401.dev")});
    EXPECT_TRUE(v->IsOK) << boxes.Texts.join('|').toStdString();
    // The set holds the spelling found on disk, not the derived upper-case name, so later opens
    // also work where case matters.
    EXPECT_EQ(v->Files.DTA.Path, Folder + QStringLiteral("dp123401.qdl"));
}

TEST_F(ViewerQDLTest, AUtcDeviceShowsLocalTimesOnEveryPage)
{
    WriteRecording(2, 3);
    auto v = Start();
    ASSERT_TRUE(v->IsOK);
    // The flag is set in memory after the load, so the pages still hold their old content until
    // they are filled again.
    v->QDL.READ.iOptions |= CTRL_OPT_UTC;
    v->UpdateFromFile();
    // Stored 00:00 UTC is 01:00 in the winter of the test's time zone.
    const TViewerRecordPanel panel = ViewerDrawRecord(v->QDL.IsUTC(), v->MainDTA);
    EXPECT_EQ(panel.First, "01.01.2024, 01:00:00");
    // Whole rows are gathered and searched, so the test does not depend on which column holds the
    // time.
    QStringList tableRow, logRow;
    for (int c = 0; c < v->TableModel.columnCount(); ++c)
        tableRow << v->TableModel.CellText(c, 0);
    for (int c = 0; c < v->ReportModel.columnCount(); ++c)
        logRow << v->ReportModel.CellText(c, 0);
    EXPECT_TRUE(tableRow.contains("01:00:00")) << tableRow.join('|').toStdString();
    EXPECT_TRUE(logRow.contains("01:00:00")) << logRow.join('|').toStdString();
}

TEST_F(ViewerQDLTest, ACleanFileIsOnlyReadAndTheFirstScreenComesWithTheLoad)
{
    WriteRecording(2, 0);
    // 300,000 records half a minute apart: a few blocks of the file layer's reads a pass.
    QByteArray data;
    // The times keep rising by 30 seconds, so no record is rejected. The first channel wraps at
    // 65536, where record 65536 holds 0 again, which is harmless because order goes by time.
    for (int r = 0; r < 300000; ++r)
        data += vlrectest::Record(vlrectest::Limn(2024, 1, 1) + quint32(30 * r), {quint16(r), 7});
    TVLTestHome::WriteFile(DataPath, data);
    const QByteArray clean = data;
    // The counter has to exist before the start, or the reads of the load would be missed.
    TVLTestFileReads reads;
    auto v = Start();
    ASSERT_TRUE(v->IsOK);
    // A count above zero proves that the counter sees this file; without it the zeros below would
    // mean nothing.
    EXPECT_GT(reads.Reads(DataPath), 0);
    reads.Reset();
    // Forty rows stand for the first screen. The texts are thrown away, since only the file access
    // they might cause is of interest.
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < v->TableModel.columnCount(); ++c)
            v->TableModel.CellText(c, r);
    EXPECT_EQ(reads.Opens(DataPath), 0);
    EXPECT_EQ(reads.Reads(DataPath), 0);
    // This reads the file itself, so it has to come after the counts are checked.
    EXPECT_EQ(TVLTestHome::ReadFile(DataPath), clean);
    EXPECT_FALSE(QFile::exists(RejectFilePath(DataPath)));
}
