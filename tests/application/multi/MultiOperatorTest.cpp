// The operator's actions of the multi-channel logger program with scripted answers:
// which jobs each queues, whether it empties the queue first and marks the job pending;
// every failed or refused sequence ends with the actions enabled; and the start-up
// sets the target, the identity check, the log and the trace.
#include <gtest/gtest.h>

#include <QDir>
#include <ostream>

#include "MultiTestSupport.h"
#include "TandorV2Decl.h"
#include "TandorV2Desktop.h"
#include "TandorV2Jobs.h"
#include "TandorV2Main.h"
#include "TandorV2Results.h"
#include "VLDecl_WDLV2.h"
#include "VLExecWDB.h"
#include "VLPkt.h"
#include "VLTarget_WDLV2.h"
#include "VLSettings.h"

using namespace TandorV2;
using namespace VLExecWDB;

namespace {

// The program core with scripted surroundings: no window, dialogs and message boxes that answer
// from lists, and timers that run only when a test fires them. SetUp fills the logger model by
// hand and marks the core connected, so the actions can be tried without a line. core is declared
// last and therefore destroyed first, while the objects it was given still exist.
class Operator : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = std::make_unique<TMain>(TVLCommandLine(QStringList{}), tickers.Factory());
        // The view and the scripted dialogs are handed over as plain pointers, before FormShow
        // runs the start-up.
        core->SetView(&view);
        core->SetDialogs(&dialogs);
        core->FormShow();
        TVLTarget_WDLV2& w = core->WDL;
        w.MAIN.iNumOfAI = 2;
        w.MAIN.iNumOfDI = 2;
        w.MAIN.iNumOfPB = 2;
        // The two ports differ on purpose: the first has a channel 16 that takes a depth
        // reference, the second only a channel 48 that does not.
        w.PB[0].NumOfSen = 2;
        w.PB[0].SEN[0].SensorID = 16;
        w.PB[0].SEN[1].SensorID = 48;
        w.PB[1].NumOfSen = 1;
        w.PB[1].SEN[0].SensorID = 48;
        w.STATUS.iRecStatus = 5;
        // Set before EnableConnected, which stands in for the end of a real connection.
        core->IsConnected = true;
        core->EnableConnected();
        // A poll waits: an emptied queue loses it.
        core->ExecWD.Insert(DO_STATUS);
    }
    // Lists the waiting jobs in the order they will run, without taking them out. The queue is a
    // ring: reading starts at OutPtr, takes NumOfItem entries and wraps at MAX_EXE_ITEM.
    std::vector<int> Queued() const
    {
        std::vector<int> out;
        const TVLExecWDB& e = core->ExecWD;
        for (int i = 0, at = e.OutPtr; i < e.NumOfItem; ++i, at = (at + 1) % MAX_EXE_ITEM)
            out.push_back(e.Items[at].What);
        return out;
    }

    TVLTestHome home;
    TTickerBank tickers;
    TNullView view;
    TScriptedDialogs dialogs;
    TVLScriptedMessages boxes;
    TVLMessageServiceScope scope{&boxes};
    std::unique_ptr<TMain> core;
};

struct TActionRow {
    const char* Action;
    // Result by dialog name. A dialog the action asks for but the row leaves out counts as not
    // accepted, as the RecWrite row without its confirmation shows.
    std::map<QString, int> Answers;
    // Answers to the message boxes, in the order they appear.
    QList<int> Boxes;
    std::vector<int> Queued;  // after the waiting poll when the queue is kept
    // True when the action empties the queue first, so the waiting poll is lost.
    bool Flush;
    bool Pending;
    // Expected KeepDisabled: whether the actions stay disabled until the sequence has ended.
    bool Disables;
};

// Shown by name in the test list.
void PrintTo(const TActionRow& ARow, std::ostream* AOut)
{
    *AOut << ARow.Action;
}

class Actions : public Operator, public ::testing::WithParamInterface<TActionRow> {};

// The values the dialogs would return are set for every row, whether or not its action opens them;
// only Answers and Boxes decide which way an action goes.
TEST_P(Actions, QueueTheirJobs)
{
    const TActionRow& r = GetParam();
    dialogs.Answers = r.Answers;
    dialogs.Metres = 12.5;
    dialogs.Text = QStringLiteral("Pumpe an");
    dialogs.ReadFrom = 100;
    dialogs.ReadTo = 200;
    dialogs.SenChannel = 1;
    dialogs.SenUnit = 52;
    dialogs.SenPrec = 1;
    boxes.Answers = r.Boxes;
    // True says that the action is known, not that it queued anything: the cancelled rows return
    // true as well.
    ASSERT_TRUE(core->Execute(QLatin1String(r.Action)));
    // A kept queue still has the poll in front. For RecControlErase the expected list is therefore
    // DO_STATUS, DO_CONTROL_CLEAR, DO_VALUE.
    std::vector<int> expected = r.Queued;
    if (!r.Flush)
        expected.insert(expected.begin(), DO_STATUS);
    EXPECT_EQ(Queued(), expected);
    EXPECT_EQ(core->IsNewCmdPending, r.Pending);
    EXPECT_EQ(core->KeepDisabled, r.Disables);
}

// Accepted and declined forms of an action stand together: a declined one must leave the queue,
// the pending mark and the actions as they were. RecErase asks twice, and a No to the second
// question is enough to stop it. The flags are independent: LogFileRefresh empties the queue
// without being pending, and LogFileErase is pending without disabling the actions.
const TActionRow kActions[] = {
    {"RecWrite", {{"RecordHPC", 1}, {"RecordHPCConfirm", 1}}, {}, {DO_RECORD, DO_QUERY}, true, true, true},
    {"RecWrite", {{"WarnSystime", 7}, {"RecordHPC", 1}, {"RecordHPCConfirm", 1}}, {}, {}, false, false, false},
    {"RecWrite", {{"RecordHPC", 1}}, {}, {}, false, false, false},
    {"RecErase", {}, {mrYes, mrYes}, {DO_REC_ERASE, DO_QUERY}, true, true, true},
    {"RecErase", {}, {mrYes, mrNo}, {}, false, false, false},
    {"RecRead", {{"ReadOptions", 1}}, {}, {DO_READ, DO_VALUE}, true, true, true},
    {"RecStart", {{"StartDlg", 1}}, {}, {DO_REC_START, DO_VALUE}, true, true, true},
    {"RecPause", {}, {mrYes}, {DO_REC_SUSPEND, DO_STATUS}, true, true, true},
    {"RecPause", {}, {mrCancel}, {}, false, false, false},
    {"RecControlNew", {{"ControlHPC", 1}}, {}, {DO_CONTROL, DO_VALUE}, true, true, true},
    {"RecControlErase", {}, {mrYes}, {DO_CONTROL_CLEAR, DO_VALUE}, false, true, true},
    {"WriteTxt", {{"TxtInput", 1}}, {}, {DO_USERTEXT, DO_VALUE}, true, true, true},
    {"SetModeTOC", {{"EditTOC", 1}}, {}, {DO_SENOPTIONPAR_WRITE_PB, DO_SENOPTION_READ_PB, DO_VALUE}, true, true, true},
    {"SetLocation", {{"LocationHPC", 1}}, {}, {DO_PRBOPTION_WRITE_PB, DO_PRBOPTION_READ_PB, DO_VALUE}, true, true, true},
    {"OptionsAI", {{"OptionsAI", 1}}, {}, {DO_SENOPTION_WRITE_AI, DO_SENOPTION_READ_AI, DO_VALUE}, true, true, true},
    {"OptionsDI", {{"OptionsDI", 1}}, {}, {DO_SENOPTION_WRITE_DI, DO_SENOPTION_READ_DI, DO_VALUE}, true, true, true},
    {"OptionsSenSelectPB", {{"OptionsSenSelectPB", 1}}, {}, {DO_SENOPTION_WRITE_PB, DO_SENOPTION_READ_PB, DO_VALUE},
     true, true, false},
    {"LogFileRefresh", {}, {}, {DO_FILEREAD_WDL_LOG, DO_VALUE}, true, false, false},
    {"LogFileErase", {}, {mrYes}, {DO_FILE_ERASE, DO_VALUE}, true, true, false},
    {"LogFileErase", {}, {mrNo}, {}, false, false, false},
    {"GraphSave", {}, {}, {DO_GRAPHIC_WRITE, DO_VALUE}, true, true, true},
    {"TabMainManage", {{"TabMainManager", 1}}, {}, {DO_DESKTOPMAIN_WRITE, DO_VALUE}, true, true, true},
    {"TabMainManage", {}, {}, {}, false, false, false},
    // Nothing changed: nothing to store, and nothing is disabled.
    {"TabMainSave", {}, {}, {}, false, false, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, Actions, ::testing::ValuesIn(kActions));

// Checks the data behind the jobs: what was chosen in a dialog must be in the model or in the
// job's own fields by the time the job is sent. The port's write block takes 12.5 m as 125000 in
// unit 32.
TEST_F(Operator, TheChosenValuesGoIntoTheModelsWriteSide)
{
    dialogs.Answers = {{"EditTOC", 1}, {"ReadOptions", 1}, {"OptionsSenSelectPB", 1}, {"TxtInput", 1}};
    dialogs.Metres = 12.5;
    dialogs.ReadFrom = 100;
    dialogs.ReadTo = 200;
    dialogs.SenChannel = 1;
    dialogs.SenUnit = 52;
    dialogs.SenPrec = 1;
    dialogs.Text = QStringLiteral("Pumpe an");
    core->Execute(QStringLiteral("SetModeTOC"));
    // A reference into the live model, so it shows what the action just wrote.
    const TSenWDLParam& prs = core->WDL.PB[0].SEN[0].WRITE;
    EXPECT_DOUBLE_EQ(prs.dParam1, 125000);
    EXPECT_EQ(prs.iParamUnitID, 32);
    core->Execute(QStringLiteral("RecRead"));
    EXPECT_EQ(core->ReadWD.StartTime(), 100u);
    EXPECT_EQ(core->ReadWD.StopTime(), 200u);
    EXPECT_FALSE(core->ReadWD.RegisterAccess());
    core->Execute(QStringLiteral("OptionsSenSelectPB"));
    // The chosen channel and port are remembered apart from the list selection, for the jobs that
    // run later.
    EXPECT_EQ(core->SNIndexMemory, 1);
    EXPECT_EQ(core->PBIndexMemory, 0);
    EXPECT_EQ(core->WDL.PB[0].SEN[1].WRITE.iUnitID, 52);
    EXPECT_EQ(core->WDL.PB[0].SEN[1].WRITE.iLen, 10);
    core->Execute(QStringLiteral("WriteTxt"));
    EXPECT_EQ(core->Jobs().sUserText, QStringLiteral("Pumpe an"));

    // A probe without a level channel takes no depth reference.
    core->ListBoxPBi8144ItemIndexAct = 1;
    core->ExecWD.Clear();
    // The earlier actions left jobs queued and the actions disabled. Both are reset so that the
    // checks below show the effect of the refused action alone.
    core->KeepDisabled = false;
    core->Execute(QStringLiteral("SetModeTOC"));
    // The only box of the whole test: the accepted actions before it showed none.
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_TRUE(boxes.Shown[0].Text.startsWith(QStringLiteral("Der Abstich kann nur eingestellt werden")));
    EXPECT_EQ(core->ExecWD.NumOfItem, 0);
    EXPECT_FALSE(core->KeepDisabled);
}

TEST_F(Operator, ChangedPagesAreWrittenPageByPage)
{
    // Pages 0 and 2 are changed and page 1 is not, so the jobs must skip an index instead of
    // counting on.
    core->WDL.DESK.Tabs[0].IsChanged = true;
    core->WDL.DESK.Tabs[2].IsChanged = true;
    core->Execute(QStringLiteral("TabMainSave"));
    EXPECT_EQ(Queued(), (std::vector<int>{DO_DESKTOP_WRITE, DO_DESKTOP_COLOR_WRITE, DO_DESKTOP_WRITE,
                                          DO_DESKTOP_COLOR_WRITE, DO_VALUE}));
    const TVLExecWDB& e = core->ExecWD;
    // Each page takes two jobs, so the third entry is the first job of the second changed page.
    // Its StartAt has to be the page index 2. The position is counted from OutPtr and wrapped like
    // the ring.
    EXPECT_EQ(e.Items[(e.OutPtr + 2) % MAX_EXE_ITEM].StartAt, 2);
    EXPECT_TRUE(core->KeepDisabled);
}

// Every way a sequence can end releases the queue and enables the actions again.
struct TEndRow {
    const char* Name;
    int Job;
    // Calls the result handler by which this sequence ends.
    std::function<void(TResults&)> End;
    const char* Box;  // the start of the box shown; empty: none
};

// Shown by name in the test list.
void PrintTo(const TEndRow& ARow, std::ostream* AOut)
{
    *AOut << ARow.Name;
}

class Ends : public Operator, public ::testing::WithParamInterface<TEndRow> {};

// Puts the core into the state in the middle of a job, calls one ending and checks that nothing
// stays locked. A queue left pending would hand out no further job, and KeepDisabled left set
// would keep the operator from acting.
TEST_P(Ends, ReleaseTheQueueAndEnableTheActions)
{
    const TEndRow& r = GetParam();
    // The job is running: the queue handed it out and waits for its end.
    core->DisableAll();
    core->ExecWD.Clear();
    // The handlers tell by Actual.What which job has ended, so it has to be set before End is
    // called.
    core->ExecWD.Actual.What = r.Job;
    core->ExecWD.IsPending = true;
    r.End(core->Results());
    EXPECT_FALSE(core->ExecWD.IsPending);
    EXPECT_FALSE(core->KeepDisabled);
    EXPECT_TRUE(core->Actions.Enabled(QStringLiteral("Connect")));
    EXPECT_TRUE(core->Actions.Enabled(QStringLiteral("WriteTxt")));
    if (*r.Box) {
        // Exactly one box, so a failure is not reported twice. Only the start of its text is
        // compared.
        ASSERT_EQ(boxes.Shown.size(), 1);
        EXPECT_TRUE(boxes.Shown[0].Text.startsWith(QString::fromUtf8(r.Box))) << boxes.Shown[0].Text.toStdString();
    } else {
        EXPECT_TRUE(boxes.Shown.isEmpty());
    }
}

// The handlers get a null sender and zeros, so the outcome rests on the job and on LastLineEvent
// alone.
const TEndRow kEnds[] = {
    {"ControlRefused", DO_CONTROL, [](TResults& r) { r.ControlWDActionCancel(nullptr, 0, 0); },
     "Der Steuerungsauftrag konnte nicht gespeichert werden,"},
    {"ControlFailed", DO_CONTROL, [](TResults& r) { r.ControlWDActionError(nullptr, 0, 0); },
     "Der Steuerungsauftrag konnte nicht gespeichert werden !"},
    {"OptionReadFailed", DO_SENOPTION_READ_AI, [](TResults& r) { r.SenOptionReadError(true); }, ""},
    {"OptionWriteFailed", DO_SENOPTION_WRITE_DI, [](TResults& r) { r.SenOptionWriteError(false); },
     "Die Sensoreinstellungen konnten nicht gespeichert werden."},
    {"DesktopNaked", DO_DESKTOP_WRITE,
     [](TResults& r) {
         // An answer can arrive properly and still be a refusal: with ACTRES_NAK noted, the OK
         // handler has to take the job as failed and show the box.
         r.LastLineEvent = ACTRES_NAK;
         r.CmdWDActionOK(nullptr, 0, 0);
     },
     "Desktop konnte nicht gespeichert werden."},
    {"UserTextTimedOut", DO_USERTEXT, [](TResults& r) { r.CmdWDActionError(nullptr, 0, 0); },
     "Protokolltext konnte nicht gespeichert werden"},
    {"ProbeReadWithoutItsReply", DO_PRBOPTION_READ_PB,
     [](TResults& r) {
         // An acknowledgement where a packet with data is expected. The sequence must still end,
         // without a box.
         r.LastLineEvent = ACTRES_ACK;
         r.CmdWDActionOK(nullptr, 0, 0);
     },
     ""},
    {"SuspendAcknowledged", DO_REC_SUSPEND,
     [](TResults& r) {
         r.LastLineEvent = ACTRES_ACK;
         r.CmdWDActionOK(nullptr, 0, 0);
     },
     ""},
};

// The row name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, Ends, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------- desktop and keys

// Raw values from 65520 on carry no measurement: the panel shows no value for them.
TEST_F(Operator, DesktopValuesFrom65520OnAreHidden)
{
    TVLTarget_WDLV2& w = core->WDL;
    w.AI[0].SensorID = 1;
    TVLDesktopElem& e = w.DESK.Tabs[0].Items[0];
    e.Group = WDL_GROUP_AI;
    e.GroupIdx = 0;
    e.Len = 8;
    e.Prec = 2;
    // Builds the panel's controls from the page's elements. It has to run before the values are
    // drawn, as the caption is looked up in the control it creates.
    core->Desktop().RestoreMainTabDesktop();
    const QString value = TDesktop::ChildName("PANEL_TABMAIN_VALUE", 0, 0);
    // The values on both sides of the limit, 65519 and 65520, with the two ends of the 16-bit
    // range. All go through the same control, so a shown number must also disappear again.
    for (const auto& [digits, shown] : {std::pair{0, true}, {65519, true}, {65520, false}, {65535, false}}) {
        w.AI[0].ValueDig = digits;
        core->Desktop().DrawMainTabValues(true);
        const TRunControl* c = view.Control(value);
        // Stops here if the control does not exist, as the next line reads through the pointer.
        ASSERT_TRUE(c) << digits;
        EXPECT_EQ(!c->Caption.trimmed().isEmpty(), shown) << digits << " " << c->Caption.toStdString();
    }
}

// The keys of the pages belong to the window: none while another program is active,
// the graph's own on the graph page.
TEST_F(Operator, TheSmallKeySetOnlyWhileTheWindowIsActive)
{
    view.Active = false;
    // The key set is renewed by this timer only, so each change of the view is followed by a tick
    // before it is checked.
    ASSERT_TRUE(tickers.Fire(TickHotkeys));
    EXPECT_EQ(view.Keys, TKeySet::None);
    view.Active = true;
    tickers.Fire(TickHotkeys);
    EXPECT_EQ(view.Keys, TKeySet::Small);
    view.SetTabVisible(TTab::Graph, true);
    view.SetActiveTab(TTab::Graph);
    tickers.Fire(TickHotkeys);
    EXPECT_EQ(view.Keys, TKeySet::Graph);
    // The graph page is still active here: an inactive window outweighs the page.
    view.Active = false;
    tickers.Fire(TickHotkeys);
    EXPECT_EQ(view.Keys, TKeySet::None);
}

// ---------------------------------------------------------------------- refused replies

struct TReplyRow {
    const char* Name;
    int Job;
    bool V3;
    quint8 Command;
    // One byte short of the need in some rows, exactly enough in others, where only the port is
    // wrong.
    int Size;  // payload bytes
    int Port;
};

// Shown by name in the test list.
void PrintTo(const TReplyRow& ARow, std::ostream* AOut)
{
    *AOut << ARow.Name;
}

class Replies : public Operator, public ::testing::WithParamInterface<TReplyRow> {};

// A port reply shorter than its channels need, or for a port the logger does not
// have, stores nothing, is traced, and ends as a failed job.
TEST_P(Replies, AreRefusedWithoutTouchingTheModel)
{
    // The reply is well formed, with frame, command and checksum, and goes through the real packet
    // classes. Only its length or its port can therefore be the reason for the refusal.
    const TReplyRow& r = GetParam();
    TVLTarget_WDLV2& w = core->WDL;
    w.MAIN.bV3xx = r.V3;
    // Markers in every port, not just the one asked for, so that a value stored in the wrong place
    // shows up too.
    for (TPbWDL& pb : w.PB) {
        pb.READ.GOK = 1234;
        pb.READ.Name = "ALT";
        pb.SEN[0].READ.iUnitID = 77;
        pb.SEN[1].READ.iUnitID = 78;
    }
    // Set before the reply is handled, because the refusal is looked for in the trace file at the
    // end.
    core->Trace.TraceLevel = 2;
    TVLPktOUT out;
    out.SetSTXByte(STX);
    out.SetUseChecksum(true);
    out.CreatePkt(quint32(r.Size));
    out.InsertCommand(r.Command);
    // Filled with 0xFF, which matches none of the markers: even a partly stored reply would change
    // one of them.
    for (int i = 0; i < r.Size; ++i)
        out.InsertUInt8(quint32(i), 0xFF);
    // Comes last, after the command and the payload it has to cover.
    out.InsertCheckSum();
    TVLPktIN& in = core->Link.RPkt();
    // The finished packet is fed byte by byte into the link's receive packet, after clearing it,
    // as if it had come over the line.
    in.Clear();
    for (uint32_t i = 0; i < out.iSizeMax; ++i)
        in.InsertByte(out.Data[i]);
    in.What = TVLPktType::pkData;
    in.GetBorders();

    core->DisableAll();
    core->ExecWD.Clear();
    core->ExecWD.Actual.What = r.Job;
    core->ExecWD.IsPending = true;
    // The port the reply is taken to belong to. It comes from the remembered index, which is how a
    // row can name a port the logger does not have.
    core->PBIndexMemory = r.Port;
    core->Results().LastLineEvent = ACTRES_PKT;
    core->Results().CmdWDActionOK(nullptr, 0, 0);

    for (const TPbWDL& pb : w.PB) {
        EXPECT_EQ(pb.READ.GOK, 1234);
        EXPECT_EQ(pb.READ.Name, AnsiString("ALT"));
        EXPECT_EQ(pb.SEN[0].READ.iUnitID, 77);
        EXPECT_EQ(pb.SEN[1].READ.iUnitID, 78);
    }
    EXPECT_FALSE(core->ExecWD.IsPending);
    EXPECT_TRUE(core->Actions.Enabled(QStringLiteral("Connect")));
    // A refused reply leads to a pause and then back to polling; the failed job itself is not
    // queued again.
    EXPECT_EQ(Queued(), (std::vector<int>{DO_DELAY, DO_VALUE}));
    const QString trace = QString::fromLatin1(TVLTestHome::ReadFile(core->Trace.GetFullPath()));
    EXPECT_TRUE(trace.contains(QStringLiteral("Reply of job %1 refused").arg(r.Job))) << trace.toStdString();
}

// The first port has two channels of 16 bytes each, so 31 bytes are one too few. A port block
// needs 32 bytes and an alias block 48. With two ports the indexes 0 and 1 exist, so 2 is the
// first missing one, and 8 lies well beyond.
const TReplyRow kReplies[] = {
    {"SensorsShortOfTheirChannels", DO_SENOPTION_READ_PB, false, WDCB_SENOPTION_READ_PB, 2 * 16 - 1, 0},
    {"SensorsOfAMissingPort", DO_SENOPTION_READ_PB, false, WDCB_SENOPTION_READ_PB, 8 * 16, 8},
    {"PortShortOfItsBlock", DO_PRBOPTION_READ_PB, false, WDCB_PRBOPTION_READ_PB, 31, 0},
    {"PortAboveTheLast", DO_PRBOPTION_READ_PB, false, WDCB_PRBOPTION_READ_PB, 32, 8},
    {"AliasShortOfItsBlock", DO_PRBOPTION_READ_PB, true, WDCB_KRV_READ_PB, 47, 1},
    {"AliasOfAMissingPort", DO_PRBOPTION_READ_PB, true, WDCB_KRV_READ_PB, 48, 2},
};

INSTANTIATE_TEST_SUITE_P(Rows, Replies, ::testing::ValuesIn(kReplies),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------- start-up

TEST(Startup, TheTargetAndTheIdentityCheck)
{
    TVLTestHome home;
    {
        TTickerBank tickers;
        TMain core(TVLCommandLine(QStringList{}), tickers.Factory());
        core.FormShow();
        // With no serial number from anywhere the program counts as local, does not check the
        // identity in replies, and uses the default address and port.
        EXPECT_TRUE(core.IsLocal);
        EXPECT_FALSE(core.Link.RPkt().CheckID());
        EXPECT_EQ(core.sTargetIP, QStringLiteral("127.0.0.0"));
        EXPECT_EQ(core.iTargetPort, 4040);
    }
    {
        TTickerBank tickers;
        TMain core(TVLCommandLine({"ID=4711", "TYPE=WDL00", "IP=10.0.0.5", "PORT=5000",
                                   "PRJROOT=" + home.Documents() + "/Brunnen Süd", "PRJNAME=Brunnen Süd"}),
                   tickers.Factory());
        TNullView view;
        core.SetView(&view);
        core.FormShow();
        EXPECT_FALSE(core.IsLocal);
        EXPECT_TRUE(core.Link.RPkt().CheckID());
        // The number goes to both directions: replies are checked against it, and requests carry
        // it.
        EXPECT_EQ(core.Link.RPkt().SerialID(), 4711);
        EXPECT_EQ(core.Link.SPkt().SerialID(), 4711);
        EXPECT_EQ(core.iTargetType, 0);
        EXPECT_EQ(core.sTargetIP, QStringLiteral("10.0.0.5"));
        EXPECT_EQ(core.iTargetPort, 5000);
        // Root and project name are both given, yet the path is the root with a slash added; the
        // name is not appended a second time.
        EXPECT_EQ(core.PrjPath(), home.Documents() + QString::fromUtf8("/Brunnen Süd/"));
        EXPECT_EQ(view.StatusLabel(TStatusLabel::TargetIP), QStringLiteral("10.0.0.5 [5000] WDL #4711"));
        // Compares the 33 characters up to the "V" and leaves out the version that follows.
        EXPECT_EQ(core.Caption().left(33), QStringLiteral("Limnex Vk Multi-Datenlogger V2  V"));
        EXPECT_TRUE(core.Log.GetFullPath().startsWith(core.Env.sPathTemp));
        EXPECT_TRUE(QString::fromLatin1(TVLTestHome::ReadFile(core.Log.GetFullPath()))
                        .contains(QStringLiteral("Limnex Vk Multi-Datenlogger V2 started at")));
    }
    {
        // A serial number kept in the settings names the logger as well.
        TVLSettings(QString(KeyTandorV2)).WriteInteger(QStringLiteral("TargetID"), 12);
        TTickerBank tickers;
        // The command line is empty again, so the serial number 12 can come only from the
        // settings.
        TMain core(TVLCommandLine(QStringList{}), tickers.Factory());
        core.FormShow();
        EXPECT_FALSE(core.IsLocal);
        EXPECT_EQ(core.Link.RPkt().SerialID(), 12);
    }
}

}  // namespace
