// The WDL viewer's start without a window: file set, device-file checks, caption, the
// recording page's tables and the logger's log, the cleaning of the data file, the
// value table's header click and the help-panel setting.
#include <QFile>

#include "VLSettings.h"
#include "VLString.h"
#include "ViewerWDLFixture.h"
#include "ViewerRecordPanel.h"
#include "ViewerWDLPage.h"

// Starts the viewer core on files written to a test home and checks the state it loads, the window
// state recorded behind Null(*v) and the message texts gathered in boxes. A test that starts a
// viewer prepares its files first, because a start reads them. The message list grows across the
// starts of one test, so an exact comparison needs it cleared or counts on a single message. The
// input table test needs no start: it builds a target in memory and draws the tables from it.
TEST_F(ViewerWDLTest, LoadsTheFileSetCaptionAndRecordPanel)
{
    WriteRecording();
    // A record out of time order is cleaned out of the data file before it is shown.
    QByteArray data = TVLTestHome::ReadFile(DataPath);
    // The copy of the first record now stands last, with 00:00 following 09:00, so the file holds
    // 11 records and the check must drop one to get back to 10.
    data.append(data.left(RecSize));
    TVLTestHome::WriteFile(DataPath, data);
    // The second start, with the name in lower case, must find the same files. It meets a data
    // file that the first start already cleaned, which is why two starts leave one message.
    for (const QString& dev : {Name, Name.toLower()}) {
        auto v = Start({"PRJROOT=" + Root, "DEV=" + dev});
        ASSERT_EQ(v->LoadResult, kViewerLoadOK) << boxes.Texts.join('|').toStdString();
        EXPECT_EQ(v->Files.DEV.Path, DevPath);
        EXPECT_EQ(v->Files.DTA.Path, DataPath);
        EXPECT_EQ(v->Files.LOG.Path, LogPath);
        EXPECT_EQ(v->Files.GRP.Path, GrpPath);
        EXPECT_EQ(v->Files.GRPMng.Path, GrpMngPath);
        EXPECT_EQ(v->LogFilePath, LoggerLogPath);
        // The caption counts the device file's records, the panel the cleaned file's.
        EXPECT_EQ(Null(*v).Caption.toStdString(), ("WASSERWERK/BRUNNEN 3/HERBST/ [" + STR_Type(TYPE_ID_WDL00) + " #6844/" +
                                                   QString::number(v->WDL.READ.iNumOfRec) + "]")
                                                      .toStdString());
        const TViewerRecordPanel panel = ViewerDrawRecord(v->WDL.IsUTC(), v->MainDTA);
        EXPECT_EQ(panel.NumOfRec, "10");
        EXPECT_EQ(panel.First, "01.01.2024, 00:00:00");
        EXPECT_EQ(panel.Last, "01.01.2024, 09:00:00");
        EXPECT_TRUE(Null(*v).PageVisible(TViewerPage::Graph));
        EXPECT_TRUE(Null(*v).PageVisible(TViewerPage::Report));
        EXPECT_EQ(Null(*v).ReportsDrawn, 1);
    }
    // The cleaning is told once, naming the file and where the record went.
    EXPECT_EQ(boxes.Texts, QStringList{QString::fromUtf8("1 ungültige Datensätze aus DMABC001.WDL wurden in die Datei "
                                                         "REJECTED_DMABC001.WDL verschoben.")});
}

TEST_F(ViewerWDLTest, ReadsTheLoggersOwnLogAsWindows1252)
{
    // The name takes the lowest three hex digits of the number: 0x1ABC, which is 6844 in decimal,
    // loses its leading 1 and gives ABC, while 0x00F keeps its zeros.
    EXPECT_EQ(ViewerWDLLogFileName(0x1ABC), "WDLABC.LOG");
    EXPECT_EQ(ViewerWDLLogFileName(0x00F), "WDL00F.LOG");
    WriteRecording();
    {
        auto v = Start();
        EXPECT_TRUE(Null(*v).LogLines.isEmpty()) << "a missing log leaves the page empty";
        EXPECT_EQ(v->LoadResult, kViewerLoadOK);
    }
    // The literal is split after each hex escape because an escape takes in every hex digit that
    // follows: the f of "fung" and the C would otherwise become part of the number. The bytes FC
    // and B0 are ü and ° in Windows-1252, and the closing line break must not add an empty third
    // line.
    TVLTestHome::WriteFile(LoggerLogPath, QByteArray("Start\r\nPr\xfc" "fung \xb0" "C\r\n"));
    auto v = Start();
    EXPECT_EQ(Null(*v).LogLines, QStringList({"Start", QString::fromUtf8("Prüfung °C")}));
}

TEST_F(ViewerWDLTest, TheInputTablesNumberAnalogFromZeroAndDigitalFromOne)
{
    TVLTarget_WDLV2 w;
    Build(w, {{}, 3, 2});
    const TViewerWDLTable ai = ViewerWDLDrawAI(w);
    ASSERT_EQ(ai.Columns.size(), 11);
    EXPECT_EQ(ai.Columns.at(0).Header, "Kn.");
    EXPECT_EQ(ai.Columns.at(2).Width, 150);
    ASSERT_EQ(ai.Rows.size(), 3);
    EXPECT_EQ(ai.Rows.at(0), QStringList({"0", "JA", "Zufluss", "0.00", "10.00", "m3/h", "", STR_SensorAI(SENSOR_ID_ADC_420MA),
                                          "20000", "4000", "20000"}));
    EXPECT_EQ(ai.Rows.at(2).at(0), "2");
    const TViewerWDLTable di = ViewerWDLDrawDI(w);
    ASSERT_EQ(di.Columns.size(), 5);
    EXPECT_EQ(di.Columns.at(4).Header, "Zustand <1>");
    EXPECT_EQ(di.Rows.at(0), QStringList({"1", "JA", "Pumpe", "aus", "an"}));
    EXPECT_EQ(di.Rows.at(1).at(0), "2");

    TVLTarget_WDLV2 bare;
    Build(bare, {{1}, 0, 0});
    EXPECT_TRUE(ViewerWDLDrawAI(bare).Rows.isEmpty());
    EXPECT_TRUE(ViewerWDLDrawAI(bare).Columns.isEmpty()) << "no page for a logger without analog inputs";
    EXPECT_TRUE(ViewerWDLDrawDI(bare).Columns.isEmpty());
}

TEST_F(ViewerWDLTest, ABadDeviceFileEndsTheProgramAndAMissingDataFileIsReported)
{
    WriteRecording();
    const QByteArray good = TVLTestHome::ReadFile(DevPath);
    for (const QByteArray& bad : ViewerDamagedDeviceFiles(good, "099")) {
        TVLTestHome::WriteFile(DevPath, bad);
        // Each damaged file must raise exactly one message, so the text of the previous round has
        // to go first.
        boxes.Texts.clear();
        auto v = Start();
        EXPECT_EQ(v->LoadResult, kViewerInvalidFile);
        EXPECT_EQ(boxes.Texts, QStringList{kViewerInvalidFile});
        EXPECT_TRUE(Null(*v).Closed);
        EXPECT_FALSE(v->IsLoaded());
    }
    // With the sound device file back in place, the missing data file is the one thing left to
    // report. Unlike a bad device file, it leaves the viewer open.
    TVLTestHome::WriteFile(DevPath, good);
    QFile::remove(DataPath);
    boxes.Texts.clear();
    auto v = Start();
    EXPECT_EQ(boxes.Texts, QStringList{kViewerNoData});
    EXPECT_EQ(v->LoadResult, kViewerNoData);
    EXPECT_FALSE(Null(*v).Closed);
    EXPECT_EQ(Null(*v).WDLPageDrawn, 1) << "the recording page keeps the names and the tables";
}

TEST_F(ViewerWDLTest, F1TogglesTheVisibleHelpPanelFromTheFirstPress)
{
    WriteRecording();
    auto v = Start();
    EXPECT_TRUE(v->bShowInfo);
    const TVLSettings key(kViewerWDLKey);
    for (bool expected : {false, true, false}) {
        EXPECT_TRUE(v->Execute("ShowInfo"));
        EXPECT_EQ(Null(*v).InfoShown, expected);
        // The default is the opposite of the expected value, so a setting that was never written
        // fails here instead of passing by chance.
        EXPECT_EQ(key.ReadBool("ShowInfo", !expected), expected);
    }
    // Every start shows the panel again.
    EXPECT_TRUE(Start()->bShowInfo);
}

TEST_F(ViewerWDLTest, AHeaderClickCyclesAProbePressureColumnOnly)
{
    WriteRecording();
    auto v = Start();
    TVLGridDTAModel_WDLV2& m = v->TableModel;
    int prs = -1, tmp = -1, other = -1;
    // Finds the columns by their content, not by fixed positions. For the probe columns a later
    // match replaces an earlier one, for the other column the first match stays, and -1 means none
    // was found.
    for (int c = 0; c < m.Pad.NumOfItem; ++c) {
        const TVLPadItemWDL& i = m.Pad.Items[size_t(c)];
        if (i.What == PAD_WDL_SEN && i.Group == WDL_GROUP_PB)
            (i.GroupSubIdx == 0 ? prs : tmp) = c;
        else if (other < 0)
            other = c;
    }
    ASSERT_GE(prs, 0);
    ASSERT_GE(other, 0);
    std::vector<int> modes;
    for (int n = 0; n < 4; ++n) {
        v->TableHeaderClicked(prs);
        modes.push_back(m.Pad.Items[size_t(prs)].ModeID);
    }
    // Mode 1 is left out of the cycle: the steps run 2, 3, 4, 0, and the fifth click below leads
    // from 0 to 2 again.
    EXPECT_EQ(modes, std::vector<int>({2, 3, 4, 0}));
    v->TableHeaderClicked(prs);
    EXPECT_EQ(v->WDL.PB[0].SEN[0].READ.iModeID, 2) << "the channel takes the column's mode";
    // This has to be a copy, since a reference would compare the item with itself after the
    // clicks. The indexes -1 and 999 lie outside the columns and must change nothing here.
    const TVLPadItemWDL before = m.Pad.Items[size_t(other)];
    v->TableHeaderClicked(other);
    v->TableHeaderClicked(-1);
    v->TableHeaderClicked(999);
    EXPECT_EQ(m.Pad.Items[size_t(other)].ModeID, before.ModeID);
    if (tmp >= 0) {
        // A channel without parameters has no relative mode to step to.
        v->TableHeaderClicked(tmp);
        EXPECT_EQ(m.Pad.Items[size_t(tmp)].ModeID, 0);
    }
}
