// The probe program's rules without a window: the command line as the manager and the
// operator write it, the enabling table of a connected probe, when a read-out starts
// by itself, the job queue's bound, the modes a channel keeps on connect, and the
// active control program read within its bounds.
#include <gtest/gtest.h>

#include <QFile>

#include "ProbeActionTable.h"
#include "ProbeEnabling.h"
#include "ProbeMain.h"
#include "ProbeParams.h"
#include "ProbeReadRules.h"
#include "ProbeResults.h"
#include "ProbeVariant.h"
#include "VLCommandLine.h"
#include "VLDecl.h"
#include "VLTestHome.h"

namespace {

// Fields whose argument is missing from the list keep the defaults of TProbeParams, which is why
// the tests can expect 0 for an ID, type or trace level that was not given.
TProbeParams read(const QStringList& args)
{
    TProbeParams p;
    ProbeReadCommandLine(TVLCommandLine(args), TProbeVariant(), p);
    return p;
}

}  // namespace

// ---------------------------------------------------------------------- command line

TEST(ProbeCommandLine, TheManagersListGivesTheDeviceProjectAndModes)
{
    // The quotation marks are part of the arguments here, as no shell removes them; the parser has
    // to strip them from the names. PRJROOT comes without a closing slash and the stored path gets
    // one, so file names can be appended to it directly.
    const TProbeParams p = read({"ID=4711", "TYPE=VLL30", "DEVINDEX=3", "APINDEX=1", "ADMIN=TRUE", "TRACE=7",
                                 "PRJROOT=/daten/Projekt Eins", "PRJNAME=\"Projekt Eins\"", "PRJINFO=\"Brunnen am Feld\""});
    EXPECT_EQ(p.TargetID, 4711);
    // The type name becomes a number: VLL30 is 3. A name that is not accepted gives 0, as the rows
    // further down show.
    EXPECT_EQ(p.TargetType, 3);
    EXPECT_EQ(p.iIndexDEV, 3);
    EXPECT_EQ(p.iIndexAP, 1);
    EXPECT_TRUE(p.IsAdmin);
    EXPECT_EQ(p.TraceLevel, 7);
    // The folder keeps its case; names and information are upper-cased.
    EXPECT_EQ(p.sPrjPath, QStringLiteral("/daten/Projekt Eins/"));
    EXPECT_EQ(p.sPrjName, QStringLiteral("PROJEKT EINS"));
    EXPECT_EQ(p.sPrjInfo, QStringLiteral("BRUNNEN AM FELD"));
    EXPECT_FALSE(p.IsLocal());
}

// One argument and the three values it must lead to. The fields the argument does not concern are
// expected as 0, so each row also shows that it leaves them alone.
struct TArgRow {
    const char* Arg;
    int TargetID;
    int TargetType;
    int Trace;
};

class ProbeCommandLineRows : public ::testing::TestWithParam<TArgRow> {};

TEST_P(ProbeCommandLineRows, OneArgument)
{
    const TArgRow& r = GetParam();
    const TProbeParams p = read({QString::fromLatin1(r.Arg)});
    EXPECT_EQ(p.TargetID, r.TargetID) << r.Arg;
    EXPECT_EQ(p.TargetType, r.TargetType) << r.Arg;
    EXPECT_EQ(p.TraceLevel, r.Trace) << r.Arg;
}

// The rows sit on the bounds: ID 65535 is taken and 65536 gives 0, trace level 16 is taken and 17
// gives 0. "12a" is refused as a whole instead of being read as 12. Keys and type names are
// accepted in lower case too, and a quoted number counts as a number.
INSTANTIATE_TEST_SUITE_P(Values, ProbeCommandLineRows,
                         ::testing::Values(TArgRow{"type=vll30", 0, 3, 0}, TArgRow{"TYPE=VLP10", 0, 0, 0},
                                           TArgRow{"TYPE=krv30", 0, 57, 0}, TArgRow{"TYPE=VLI00", 0, 6, 0},
                                           TArgRow{"ID=0", 0, 0, 0}, TArgRow{"ID=65536", 0, 0, 0},
                                           TArgRow{"ID=12a", 0, 0, 0}, TArgRow{"ID=65535", 65535, 0, 0},
                                           TArgRow{"id=\"4711\"", 4711, 0, 0}, TArgRow{"TRACE=17", 0, 0, 0},
                                           TArgRow{"TRACE=0", 0, 0, 0}, TArgRow{"TRACE=16", 0, 0, 16}));

TEST(ProbeCommandLine, AnIdAloneIsManagerStartedWithoutType)
{
    const TProbeParams p = read({"ID=5"});
    // An ID other than 0 is enough to count as started by the manager, even with type 0. ID=0 is
    // no ID, so the second list stays local although it sets a trace level.
    EXPECT_FALSE(p.IsLocal());
    EXPECT_EQ(p.TargetType, 0);
    EXPECT_TRUE(read({"ID=0", "TRACE=3"}).IsLocal());
}

TEST(ProbeCommandLine, ABadNumberKeepsTheValueBeforeAndAdminAndTypeAlwaysDecide)
{
    // Repeated arguments are handled in order, with two different rules. A bad ID is skipped, so
    // 12 survives "x". ADMIN and TYPE overwrite each time: "ja" is not TRUE and takes the admin
    // right away, and ABC sets the type back to 0. An empty PRJROOT stays empty and does not
    // become "/".
    const TProbeParams p = read({"ID=12", "ID=x", "ADMIN=TRUE", "ADMIN=ja", "TYPE=VLL10", "TYPE=ABC", "PRJROOT="});
    EXPECT_EQ(p.TargetID, 12);
    EXPECT_FALSE(p.IsAdmin);
    EXPECT_EQ(p.TargetType, 0);
    EXPECT_TRUE(p.sPrjPath.isEmpty());
}

// ---------------------------------------------------------------------- enabling table

namespace {

struct TEnableCase {
    int Status;
    int Battery;
    bool Flag;
    bool Pressure;  // the pressure channel is channel 0
    int Type;
    bool Admin;
};

// Builds the test name from the case. GoogleTest needs names that are unique and made of letters,
// digits and underscores, so each field has to appear: {5, 50, true, false, 1, true} gives
// "status5_bat50_data_type1_admin". A field added to TEnableCase must be added here as well.
std::string name(const TEnableCase& c)
{
    return "status" + std::to_string(c.Status) + "_bat" + std::to_string(c.Battery) + (c.Flag ? "_data" : "") +
           (c.Pressure ? "_prs" : "") + "_type" + std::to_string(c.Type) + (c.Admin ? "_admin" : "");
}

std::vector<TEnableCase> allCases()
{
    std::vector<TEnableCase> cases;
    // 9 states times five two-way choices give 288 cases. States 0 to 3 and 8 lie outside the
    // range 4 to 7 that most of the rules ask for, and type 56 is the one SetLocation treats
    // differently.
    for (int s = 0; s <= 8; ++s)
        for (int b : {0, 50})
            for (bool f : {false, true})
                for (bool p : {false, true})
                    for (int t : {1, 56})
                        for (bool a : {false, true})
                            cases.push_back({s, b, f, p, t, a});
    return cases;
}

}  // namespace

class ProbeEnableByRecStatus : public ::testing::TestWithParam<TEnableCase> {};

TEST_P(ProbeEnableByRecStatus, FollowsTheTable)
{
    const TEnableCase& c = GetParam();
    TProbeActionTable t(8);
    TProbeEnabling rules(t, 8);
    TProbeEnableInputs in;
    in.RecStatus = c.Status;
    in.Flags = c.Flag ? 1 : 0;
    in.NumOfSen = 3;
    in.TypeID = c.Type;
    // Kept at 1 throughout, so that RecRTC depends on the data flag alone in this table; the
    // values that block it have their own test below.
    in.ActiveCtrlOptions = 1;
    in.PrsExist = c.Pressure;
    in.PrsSensor = c.Pressure ? 0 : -1;
    in.IsAdmin = c.Admin;
    in.Battery = c.Battery;
    // Only channel 1 has a reference.
    in.CalcDefined = [](int i) { return i == 1; };
    // Starting from everything disabled makes sure that an action found on afterwards was switched
    // on by EnableByRecStatus.
    rules.DisableAll();
    rules.EnableByRecStatus(in);

    const int s = c.Status;
    const bool bat = c.Battery > 0;
    const bool rec = s >= 4 && s <= 7;
    // An action counts as on only when it is both visible and enabled. Where the two differ, as
    // with ChangeMode, the checks ask the table directly.
    auto on = [&](const char* n) { return t.Visible(QLatin1String(n)) && t.Enabled(QLatin1String(n)); };
    // Programming is possible in states 0 to 3 and 8, and only with battery left: state 8 with 50
    // is on, state 3 with 0 is off, state 4 is off either way.
    EXPECT_EQ(on("RecWrite"), (s <= 3 || s > 7) && bat);
    // Only state 5 without the admin right blocks erasing; the battery plays no part.
    EXPECT_EQ(on("RecErase"), c.Admin || s != 5);
    EXPECT_EQ(on("RecStart"), s == 6 && bat);
    EXPECT_EQ(on("RecPause"), s == 5);
    // State 5 allows a change of the control program even at battery 0, while states 4, 6 and 7
    // need charge.
    EXPECT_EQ(on("RecControlNew"), s == 5 || ((s == 4 || s == 6 || s == 7) && bat));
    EXPECT_EQ(on("RecControlErase"), on("RecControlNew"));
    // Channel 0 offers one of two modes: SetModeTOC when it is the pressure channel, SetModeREL0
    // when it is not.
    EXPECT_EQ(on("SetModeTOC"), rec && c.Pressure);
    EXPECT_EQ(t.Visible(QStringLiteral("SetModeREL0")), rec && !c.Pressure);
    EXPECT_EQ(on("SetModeREL1"), rec);
    EXPECT_EQ(on("SetModeREL2"), rec);
    // With three channels the valid indexes are 0 to 2, so index 3 must stay hidden although the
    // table has room for eight.
    EXPECT_FALSE(t.Visible(QStringLiteral("SetModeREL3")));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(t.Visible(QStringLiteral("ChangeMode%1").arg(i)), rec);
    // The entry is visible for each of the three channels but can be used only on channel 1,
    // because CalcDefined returns true for that one alone.
    EXPECT_EQ(t.Enabled(QStringLiteral("ChangeMode1")), rec);
    EXPECT_FALSE(t.Enabled(QStringLiteral("ChangeMode0")));
    EXPECT_FALSE(t.Enabled(QStringLiteral("ChangeMode2")));
    // Type 56 loses this action in states 4 to 6 but keeps it in state 7.
    EXPECT_EQ(on("SetLocation"), (rec && c.Type != 56) || s == 7);
    EXPECT_EQ(on("WriteTxt"), rec);
    EXPECT_EQ(on("ModeSenGlobal"), rec);
    EXPECT_EQ(on("OptionsSenGlobal"), rec);
    EXPECT_TRUE(on("OptionsSen"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(on(QStringLiteral("OptionsSen%1").arg(i).toLatin1().constData()));
    EXPECT_FALSE(t.Visible(QStringLiteral("OptionsSen3")));
    // Reading out depends on the data flag alone, so it is on even in state 0 or with an empty
    // battery.
    EXPECT_EQ(on("RecRead"), c.Flag);
    EXPECT_EQ(on("RecRTC"), c.Flag);
    if (t.Enabled(QStringLiteral("RecErase"))) {
        EXPECT_EQ(t.State(QStringLiteral("RecErase")).Caption, QStringLiteral("&Löschen"));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ProbeEnableByRecStatus, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<TEnableCase>& i) { return name(i.param); });

TEST(ProbeEnabling, TheClockActionNeedsAnIntervalProgramAndDataAndTheOtherStatesHideWhatTheyMust)
{
    TProbeActionTable t(8);
    TProbeEnabling rules(t, 8);
    TProbeEnableInputs in;
    in.RecStatus = 5;
    in.Flags = 1;
    in.NumOfSen = 1;
    in.Battery = 50;
    // Option value 2 leaves the clock action visible but disabled. The -1 set next is what
    // ActiveCtrlOptions returns when the active program's index is out of range.
    in.ActiveCtrlOptions = 2;
    rules.EnableByRecStatus(in);
    EXPECT_TRUE(t.Visible(QStringLiteral("RecRTC")));
    EXPECT_FALSE(t.Enabled(QStringLiteral("RecRTC")));
    in.ActiveCtrlOptions = -1;
    rules.EnableByRecStatus(in);
    EXPECT_FALSE(t.Enabled(QStringLiteral("RecRTC")));

    rules.DisableAll();
    EXPECT_FALSE(t.Visible(QStringLiteral("OptionsSenGlobal")));
    EXPECT_FALSE(t.Enabled(QStringLiteral("EndProgram")));
    // Without a port the program can still be ended, so EndProgram comes back after DisableAll
    // while the probe's actions stay hidden.
    rules.EnableNoPort(in);
    EXPECT_FALSE(t.Visible(QStringLiteral("Connect")));
    EXPECT_FALSE(t.Visible(QStringLiteral("RecRead")));
    EXPECT_TRUE(t.Enabled(QStringLiteral("EndProgram")));
    EXPECT_FALSE(t.Visible(kMenuRecord));
    in.IsLocal = true;
    rules.EnableUnConnected(in);
    EXPECT_TRUE(t.Visible(QStringLiteral("Connect")) && t.Enabled(QStringLiteral("Connect")));
    EXPECT_TRUE(t.Visible(QStringLiteral("OptionsCom")));
    in.IsPreselectedPort = true;
    in.IsLocal = false;
    // Both are hidden by hand because the call before had shown them; the checks then prove that
    // EnableUnConnected does not bring them back for a preselected port under the manager.
    t.SetVisible(QStringLiteral("OptionsCom"), false);
    t.SetVisible(QStringLiteral("Connect"), false);
    rules.EnableUnConnected(in);
    EXPECT_FALSE(t.Visible(QStringLiteral("OptionsCom")));
    EXPECT_FALSE(t.Visible(QStringLiteral("Connect")));
    // KeepDisabled outweighs the connected state: even EndProgram stays off after DisableAll.
    in.KeepDisabled = true;
    rules.DisableAll();
    rules.EnableConnected(in);
    EXPECT_FALSE(t.Enabled(QStringLiteral("EndProgram")));
}

TEST(ProbeEnabling, TheGraphActionsFollowTheDataAndTheTimeAxis)
{
    TProbeActionTable t(8);
    TProbeEnabling rules(t, 8);
    TProbeEnableInputs in;
    in.MainDataReady = true;
    rules.EnableGraphActions(in);
    EXPECT_TRUE(t.Enabled(QStringLiteral("GraphZoomAllX")));
    EXPECT_FALSE(t.Checked(QStringLiteral("GraphLogX")));
    // A logarithmic time axis takes away the zoom over the whole X range but not the editing,
    // which depends only on the main data being ready.
    in.LogX = true;
    rules.EnableGraphActions(in);
    EXPECT_FALSE(t.Enabled(QStringLiteral("GraphZoomAllX")));
    EXPECT_TRUE(t.Checked(QStringLiteral("GraphLogX")));
    EXPECT_TRUE(t.Enabled(QStringLiteral("GraphEdit")));
    in.MainDataReady = false;
    rules.EnableGraphActions(in);
    EXPECT_FALSE(t.Enabled(QStringLiteral("GraphEdit")));
}

TEST(ProbeEnabling, EveryActionOfTheActionListExists)
{
    TProbeActionTable t(8);
    // Definition returns null for an unknown name. The names ending in 7 stand for the last
    // channel of a table built for eight.
    for (const char* n : {"EndProgram", "ShowAboutDlg", "Connect", "OptionsVal", "SetModeTOC", "SetLocation",
                          "OptionsEnv", "RecWrite", "RecErase", "RecRead", "RecStart", "RecPause", "RecControlNew",
                          "RecControlErase", "RecRTC", "WriteTxt", "OptionsCom", "OptionsTab", "OptionsSen",
                          "OptionsSenGlobal", "ModeSenGlobal", "OptionsTOCSection", "MesTableManager", "ShowInfos",
                          "GotoAlarm", "SetAlarmForSN7", "ActivateAlarmSN0", "EraseAlarmSN3", "SetAlarmPortOptions",
                          "GraphAllInOne", "GraphZoomAll", "GraphZoomLast", "GraphZoomAllX", "GraphZoomInX",
                          "GraphZoomOutX", "GraphScrollHomeX", "GraphScrollEndX", "GraphZoomAllY", "GraphZoomInY",
                          "GraphZoomOutY", "GraphScrollHomeY", "GraphScrollEndY", "GraphEdit", "GraphListUp",
                          "GraphListDown", "GoToGraph", "GraphInvertColor", "GraphLogX", "ChangeMode", "SetModeREL",
                          "ChangeMode7", "SetModeREL0", "OptionsSen7"})
        EXPECT_NE(t.Definition(QLatin1String(n)), nullptr) << n;
    EXPECT_EQ(t.Definition(QStringLiteral("RecRead"))->Key, QStringLiteral("F4"));
    EXPECT_EQ(t.Definition(QStringLiteral("EndProgram"))->Key, QStringLiteral("Ctrl+X"));
    // The blank at the end belongs to the hint and is compared too.
    EXPECT_EQ(t.Definition(QStringLiteral("RecControlNew"))->Hint, QStringLiteral("Messauftrag/Messtakt ändern "));
}

// ---------------------------------------------------------------------- read-out rules

struct TContactRow {
    const char* Name;
    TProbeReadOnContact In;
    bool Reads;
};

class ProbeReadOnContactRows : public ::testing::TestWithParam<TContactRow> {};

TEST_P(ProbeReadOnContactRows, Decides)
{
    EXPECT_EQ(ProbeReadsOnContact(GetParam().In), GetParam().Reads) << GetParam().Name;
}

// As the row names show, the last three values are whether the file exists, its time and the
// probe's time. An existing file is read again only if it is older: 999 against 1000 reads, 1000
// and 1001 do not. State 4 reads like state 5, state 3 does not.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProbeReadOnContactRows,
    ::testing::Values(TContactRow{"missing", {5, true, true, 1, false, 0, 1000}, true},
                      TContactRow{"older", {5, true, true, 1, true, 999, 1000}, true},
                      TContactRow{"newer", {5, true, true, 1, true, 1001, 1000}, false},
                      TContactRow{"same", {5, true, true, 1, true, 1000, 1000}, false},
                      TContactRow{"option off", {5, false, true, 1, false, 0, 1000}, false},
                      TContactRow{"not first", {5, true, false, 1, false, 0, 1000}, false},
                      TContactRow{"no flag", {5, true, true, 0, false, 0, 1000}, false},
                      TContactRow{"programmed", {3, true, true, 1, false, 0, 1000}, false},
                      TContactRow{"waiting", {4, true, true, 1, false, 0, 1000}, true}),
    [](const ::testing::TestParamInfo<TContactRow>& i) { return QString::fromLatin1(i.param.Name).replace(u' ', u'_').toStdString(); });

struct TBackgroundRow {
    const char* Name;
    TProbeBackgroundRead In;
    bool Reads;
};

class ProbeBackgroundRows : public ::testing::TestWithParam<TBackgroundRow> {};

TEST_P(ProbeBackgroundRows, Decides)
{
    EXPECT_EQ(ProbeReadsInBackground(GetParam().In), GetParam().Reads) << GetParam().Name;
}

// The time must lie beyond last plus interval, not on it: 100000 + 60 = 100060 does not read,
// 100061 does. In the last row the sum 2147483692 exceeds a signed 32-bit number and becomes
// -2147483604, so the time 2147483664 lies above it; without the wrap the answer would be false.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProbeBackgroundRows,
    ::testing::Values(TBackgroundRow{"+61 s", {true, 1, false, true, 100061, 100000, 60}, true},
                      TBackgroundRow{"+60 s", {true, 1, false, true, 100060, 100000, 60}, false},
                      TBackgroundRow{"+59 s", {true, 1, false, true, 100059, 100000, 60}, false},
                      TBackgroundRow{"earlier failure", {true, 1, true, true, 100061, 100000, 60}, false},
                      TBackgroundRow{"option off", {false, 1, false, true, 100061, 100000, 60}, false},
                      TBackgroundRow{"no flag", {true, 0, false, true, 100061, 100000, 60}, false},
                      TBackgroundRow{"no main file", {true, 1, false, false, 100061, 100000, 60}, false},
                      // The bound is a signed sum: near the top of the clock it wraps below it.
                      TBackgroundRow{"wrapping bound", {true, 1, false, true, 0x80000010u, 0x7FFFFFF0, 60}, true}),
    [](const ::testing::TestParamInfo<TBackgroundRow>& i) {
        // Test names may hold neither blanks nor plus signs, so "+61 s" becomes "plus61_s".
        return QString::fromLatin1(i.param.Name).replace(u' ', u'_').replace(u'+', QStringLiteral("plus")).toStdString();
    });

// ---------------------------------------------------------------------- the program object

TEST(ProbeMainObject, TheQueueDropsAndTracesThe129thJob)
{
    TVLTestHome home;
    TProbeMain m(TVLCommandLine(QStringList{}));
    m.Trace.Directory = home.Root();
    m.Trace.TraceLevel = 16;
    // Delays fill the queue to its bound of 128. The next Insert must return false and leave the
    // count unchanged, so callers can tell that their job was not queued.
    for (int i = 0; i < 128; ++i)
        ASSERT_TRUE(m.Exec.Insert(VLExecPBB::DO_DELAY, 0, 500));
    EXPECT_FALSE(m.Exec.Insert(VLExecPBB::DO_VALUE));
    EXPECT_EQ(m.Exec.NumOfItem, 128);
    // The file is read while the program object still exists, so the message has to be on disk as
    // soon as the job is dropped.
    const QString trace = QString::fromLatin1(TVLTestHome::ReadFile(m.Trace.GetFullPath()));
    EXPECT_TRUE(trace.contains(QStringLiteral("Job queue full, job dropped [Job=2"))) << qPrintable(trace);
}

TEST(ProbeMainObject, StoredModesAChannelCannotShowAreResetOnConnect)
{
    TProbeMain m(TVLCommandLine(QStringList{}));
    TVLTarget& t = m.QDL;
    // The order of insertion sets the channel number: pressure becomes channel 0, the two
    // temperatures channels 1 and 2.
    t.InsertSenPrb(20, SENSOR_ID_PRS, 20, 2, 1, 2, 0, 0, 0, 50000, 0, 1000, false);
    t.InsertSenPrb(16, SENSOR_ID_TMP, 50, 2, 2, 2, 0, 0, 0, 50000, -200, 800, false);
    t.InsertSenPrb(16, SENSOR_ID_TMP, 50, 2, 3, 2, 0, 0, 0, 50000, -200, 800, false);
    t.SEN[1].READ.CALC.iUnitID[0] = 51;  // channel 1 has a reference
    m.ModeIDSen = {3, 1, 5, 0, 0, 0, 0, 0};
    // Checks the stored modes against what each channel offers, so channels and references must be
    // set before. It corrects ModeIDSen itself, passes the result to the channel's output and sets
    // the ChangeMode actions.
    m.Results().TakeChannelModes();
    // No ground level: mode 3 goes; a reference keeps mode 1; 5 is no mode.
    EXPECT_EQ(m.ModeIDSen[0], 0);
    EXPECT_EQ(m.ModeIDSen[1], 1);
    EXPECT_EQ(m.ModeIDSen[2], 0);
    EXPECT_EQ(t.SEN[1].READ.OUTPUT.iModeID, 1);
    EXPECT_TRUE(m.Actions.Enabled(QStringLiteral("ChangeMode1")));
    EXPECT_FALSE(m.Actions.Enabled(QStringLiteral("ChangeMode0")));
    // Channels without an alias of their own take the value options' units.
    EXPECT_EQ(t.SEN[0].READ.OUTPUT.iUnitID, 36);
}

TEST(ProbeMainObject, TheActiveControlProgramIsReadOnlyWithinTheProgramsAndOnePollChainIsKept)
{
    TProbeMain m(TVLCommandLine(QStringList{}));
    // 255 is no index into the control programs; the answer must be -1 instead of a read beyond
    // the array.
    m.QDL.READ.iActiveCtrl = 255;
    EXPECT_EQ(m.ActiveCtrlOptions(), -1);
    m.QDL.READ.iActiveCtrl = 0;
    m.QDL.READ.CTRL[0].iOptions = 1;
    EXPECT_EQ(m.ActiveCtrlOptions(), 1);

    m.QueuePoll();
    m.QueuePoll({{VLExecPBB::DO_WAKEUP, 0, 0, 0, 0}, {VLExecPBB::DO_WAKEUP, 0, 0, 0, 0}});
    m.QueuePoll({});
    int values = 0;
    // The queue is a ring, so the oldest job sits at OutPtr and not necessarily at index 0; the
    // modulo carries the walk over the end of the array. However often QueuePoll is called, a
    // single DO_VALUE may remain, or the probe would be polled by several chains at once.
    for (int i = 0; i < m.Exec.NumOfItem; ++i)
        values += m.Exec.Items[(m.Exec.OutPtr + i) % MAX_EXE_ITEM].What == VLExecPBB::DO_VALUE;
    EXPECT_EQ(values, 1);
    EXPECT_EQ(m.Exec.NumOfItem, 2);
}

TEST(ProbeMainObject, PendingCoversEveryJobThatReadsOrChangesTheProbe)
{
    TProbeMain m(TVLCommandLine(QStringList{}));
    EXPECT_FALSE(m.IsActionPending());
    // Polling and waking up do not hold the window open, otherwise a connected program could
    // hardly be closed. A queued DO_READAUTO does, and FormCloseQuery then refuses.
    m.QueuePoll();
    m.Exec.Insert(VLExecPBB::DO_WAKEUP);
    EXPECT_FALSE(m.IsActionPending());
    m.Exec.Insert(VLExecPBB::DO_READAUTO);
    EXPECT_TRUE(m.IsActionPending());
    EXPECT_FALSE(m.FormCloseQuery());
    m.ConnectOFF();
    EXPECT_FALSE(m.IsActionPending());
    // The flag alone counts as pending, even with no such job queued. ConnectOFF has to clear both
    // the queued job and the flag, or closing would stay blocked after the connection is gone.
    m.fActionPending = true;
    EXPECT_TRUE(m.IsActionPending());
    m.ConnectOFF();
    EXPECT_TRUE(m.FormCloseQuery());
}

TEST(ProbeMainObject, TheHeightsOfTheSiteAsTheLogWritesThem)
{
    TProbeMain m(TVLCommandLine(QStringList{}));
    EXPECT_EQ(m.Results().GroundText(), QStringLiteral("GND n.def. "));
    m.QDL.WRITE.INFO.iROKUnit = UNIT_ID_LVL_MM;
    // 123456 mm are 123.456 m, written with two decimals, rounded up, and a decimal comma. The
    // blank at the end is part of the text, as in the ground text for an undefined height.
    m.QDL.WRITE.INFO.iROK = 123456;
    EXPECT_EQ(m.Results().TopText(), QStringLiteral("TOC = 123,46m "));
}
