// The configuration query on its three paths against the simulated logger on a
// scripted line: what it asks in which order, what it stores, and how it recovers.
#include <gtest/gtest.h>

#include "LoggerSimDecl.h"
#include "LoggerSimProfile.h"
#include "VLAction_WDLV2Query.h"
#include "VLDecl_WDLV2.h"
#include "WDBBench.h"
#include "WDBModelCheck.h"

namespace {

// Runs the query action against a simulated logger and checks three things: the events it reports,
// the order of its requests and the model it leaves behind. A test first shapes the simulated
// logger, scripts faults or plants old values in the model, then calls Run and reads the outcome
// through Result, the request log and the WDB_Expect helpers. Logger, line, request log and event
// list belong to the bench, so a second run in the same test adds to the first unless both lists
// are cleared. The parameterised classes below add a table of cases to this fixture.
class QueryWDB : public ::testing::Test {
protected:
    // The long packets are allowed here for all tests; a test that wants them off has to say so
    // after this has run.
    void SetUp() override
    {
        b.Wire(q);
        q.SetTarget(b.Target.get());
        q.SetUseXL(true);
    }
    // Replaces the whole simulated logger, channels and recording included, so changes to single
    // parts must come after it.
    void Use(const LS::TModel& AModel) { b.Sim() = AModel; }
    // Exchanges the firmware profile and leaves the logger's channels as they are. The fatal
    // assertion returns from this helper, not from the calling test.
    void UseProfile(const char* AName) { ASSERT_TRUE(LS::ProfileByName(AName, b.Sim().Profile)); }
    // True means that the action came to an end, not that it succeeded: a query ending in the
    // error event returns true as well. Success is read from Result.
    bool Run() { return b.StartAndRun(q); }
    // Joins the events in their order, for example "reset 103 2 ok 110 0": a retry at step 103
    // with a credit of 2, then the end at step 110.
    std::string Result() const { return WDB_Join(b.Results); }
    TVLTarget_WDLV2& T() { return *b.Target; }

    // Declared before the action, so it is destroyed after it and outlives what was wired to it.
    TWDBBench b;
    TVLQueryWDB q;
};

// The logger's part of each path: the channel requests between the modem read and the
// graph list.
struct PathCase {
    const char* Profile;
    bool UseXL;
    // The path the query is expected to take. It is given separately because the profile alone
    // does not decide it: "block" without long packets goes the channel path.
    TWDBPath Path;
    // The step at which the query reports OK, which tells the paths apart: 110, 250 or 350.
    int EndStep;
};

class QueryWDBPaths : public QueryWDB, public ::testing::WithParamInterface<PathCase> {};

TEST_P(QueryWDBPaths, FillsTheModelAsTheLoggerHoldsIt)
{
    const PathCase& c = GetParam();
    Use(WDB_RichLogger(c.Profile));
    q.SetUseXL(c.UseXL);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "ok " + std::to_string(c.EndStep) + " 0");
    EXPECT_TRUE(q.bWDLogActive);
    // Compares by the path of the case, not by one derived from the simulator's model, which knows
    // nothing of the switch set on the action.
    WDB_ExpectQueryMatches(T(), b.Sim(), c.Path);
    // Nothing was asked twice: no retry happened.
    EXPECT_EQ(b.Count(WDCB_GET_ID), 1);
    EXPECT_EQ(b.Count(WDCB_DESKTOPMAIN_READ), 1);
    EXPECT_EQ(b.Count(WDCB_DESKTOP_READ), 8);
    EXPECT_EQ(b.Count(WDCB_DESKTOP_COLOR_READ), 8);
}

// Switching the long packets off moves "block" from step 250 to 110, while "third" ends at 350
// either way.
INSTANTIATE_TEST_SUITE_P(Profiles, QueryWDBPaths,
                         ::testing::Values(PathCase{"channel", true, TWDBPath::Channel, 110},
                                           PathCase{"block", true, TWDBPath::Block, 250},
                                           PathCase{"block", false, TWDBPath::Channel, 110},
                                           PathCase{"third", true, TWDBPath::Third, 350},
                                           PathCase{"third", false, TWDBPath::Third, 350}),
                         [](const auto& info) {
                             // "block" and "third" occur twice each, and gtest needs unique names,
                             // hence the suffix.
                             return std::string(info.param.Profile) + (info.param.UseXL ? "" : "WithoutXL");
                         });

TEST_F(QueryWDB, BlockRepliesOfAtMost1024BytesKeepTheChannelPath)
{
    UseProfile("block");
    // Must follow UseProfile, which overwrites the whole profile. 1024 is the largest size that
    // still keeps the query off the block path, although SetUp has allowed the long packets.
    b.Sim().Profile.MaxWDLtoPCPktSize = 1024;
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "ok 110 0");
    EXPECT_EQ(b.Count(WDCB_XL_AI), 0);
    // One request for each of the four analog inputs, in place of a single block request.
    EXPECT_EQ(b.Count(WDCB_SENDATA_AI), 4);
}

// An empty logger: identity, versions, status, modem, graph list and overview only.
struct EmptyCase {
    const char* Profile;
    int EndStep;
};

class QueryWDBEmpty : public QueryWDB, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(QueryWDBEmpty, AsksOnlyForTheCommonPartsAndTheOverview)
{
    UseProfile(GetParam().Profile);
    b.Sim().AI.clear();
    b.Sim().DI.clear();
    b.Sim().PB.clear();
    // The record layout is derived from the channels, so it has to be computed again once they are
    // gone.
    b.Sim().Layout = LS::ComputeLayout(b.Sim());
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "ok " + std::to_string(GetParam().EndStep) + " 0");
    // The same requests for the three profiles; they differ in the end step alone. The tail is
    // eight pairs of 208 and 210, a tab and its colours.
    EXPECT_EQ(b.Commands(), "0 12 13 16 192 212 214 208 210 208 210 208 210 208 210 208 210 208 210 208 210 208 210");
    WDB_ExpectQueryMatches(T(), b.Sim(), WDB_PathOf(b.Sim()));
}

INSTANTIATE_TEST_SUITE_P(Profiles, QueryWDBEmpty,
                         ::testing::Values(EmptyCase{"channel", 110}, EmptyCase{"block", 250},
                                           EmptyCase{"third", 350}),
                         [](const auto& info) { return std::string(info.param.Profile); });

TEST_F(QueryWDB, APortWithoutProbeIsSkippedAndTheNextPortRead)
{
    // Port 1 has no probe: its status is refused, its sensors are not asked for.
    ASSERT_FALSE(b.Sim().PB[1].Probe.Present());
    // Planted values, so that the zeros expected below prove that the query clears a skipped port
    // and does not merely leave it alone.
    T().PB[1].iTypeID = 7;  // left over from an earlier probe
    T().PB[1].NumOfSen = 3;
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "ok 110 0");
    const std::string cmds = b.Commands();
    // Port by port after the last digital input (41): port 0 is 64 18 34 52 42, port 1 stops after
    // the refused 18, port 2 is read in full, port 3 stops like port 1, and 212 is the graph list.
    EXPECT_NE(cmds.find("41 64 18 34 52 42 64 18 64 18 34 52 42 64 18 212"), std::string::npos) << cmds;
    EXPECT_EQ(T().PB[1].iTypeID, 0);
    EXPECT_EQ(T().PB[1].NumOfSen, 0);
    WDB_ExpectPort(T(), b.Sim(), 2, TWDBPath::Channel);
}

TEST_F(QueryWDB, ARefusedSensorListSkipsThePortToo)
{
    // The hook sees each request before the simulator does: bytes returned here become the reply,
    // nullopt lets the simulator answer. The first payload byte is the port, so the refusal hits
    // port 0 alone.
    b.Line.Override = [&](const LS::TFrame& f) -> std::optional<QByteArray> {
        if (f.Command == WDCB_SENDATA_PB && !f.Payload.isEmpty() && f.Payload[0] == 0)
            return TWDBScriptedLine::Nak();
        return std::nullopt;
    };
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "ok 110 0");
    // Port 0 now stops after 34, the refused sensor list, port 1 after its status, and port 2 is
    // read in full. The refusal costs no attempt, unlike one for an analog input's record.
    EXPECT_NE(b.Commands().find("41 64 18 34 64 18 64 18 34 52 42"), std::string::npos) << b.Commands();
    EXPECT_EQ(T().PB[0].NumOfSen, 0);
}

// The recording state decides alone whether any recording request goes out.
struct RecCase {
    const char* Profile;
    uint8_t RecStatus;
    bool Asked;
};

class QueryWDBRecording : public QueryWDB, public ::testing::WithParamInterface<RecCase> {};

TEST_P(QueryWDBRecording, OnlyAnExistingRecordingIsRead)
{
    Use(WDB_RichLogger(GetParam().Profile));
    // The rich logger keeps its recording data whatever the state says, so the state is the sole
    // reason for a request to be left out.
    b.Sim().RecStatus = GetParam().RecStatus;
    ASSERT_TRUE(Run());
    // Compares the beginning only, because the end step differs between the profiles.
    EXPECT_EQ(b.Results.back().rfind("ok", 0), 0u) << Result();
    // Adds up the recording requests of the different paths, so that one expectation serves the
    // three profiles.
    const int asked = b.Count(WDCB_STATUS_REC) + b.Count(WDCB_RECDATA_READ) + b.Count(WDCB_RECDATA_CTRL_READ) +
                      b.Count(WDCB_RECINFO_READ) + b.Count(WDCB_XL_REC);
    if (GetParam().Asked)
        EXPECT_GT(asked, 0);
    else {
        EXPECT_EQ(asked, 0) << b.Commands();
    }
}

INSTANTIATE_TEST_SUITE_P(States, QueryWDBRecording,
                         ::testing::Values(RecCase{"channel", LS::WDDB_REC_NONE, false},
                                           RecCase{"channel", LS::WDDB_REC_ERASED, false},
                                           RecCase{"channel", LS::WDDB_REC_PROGRAMMED, true},
                                           RecCase{"block", LS::WDDB_REC_ERASED, false},
                                           RecCase{"block", LS::WDDB_REC_RUNNING, true},
                                           RecCase{"third", LS::WDDB_REC_NONE, false},
                                           RecCase{"third", LS::WDDB_REC_ERASED, false},
                                           RecCase{"third", LS::WDDB_REC_DONE, true}),
                         [](const auto& info) {
                             return std::string(info.param.Profile) + "State" + std::to_string(info.param.RecStatus);
                         });

TEST_F(QueryWDB, TheChannelPathReadsEveryControlProgram)
{
    Use(WDB_RichLogger("channel"));
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "ok 110 0");
    // 98 asks for a control program; it stands here twice, against once in the test without
    // programs.
    EXPECT_NE(b.Commands().find("24 96 98 98 112 212"), std::string::npos) << b.Commands();
    WDB_ExpectRecording(T(), b.Sim());
}

TEST_F(QueryWDB, ProgramZeroIsAskedForEvenWithoutPrograms)
{
    Use(WDB_RichLogger("channel"));
    b.Sim().Rec.Ctrl.clear();
    // With the list emptied no program can be the active one, so the index must not go on pointing
    // into it.
    b.Sim().ActiveCtrl = -1;
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "ok 110 0");
    // The logger refuses program 0, and the loop ends.
    EXPECT_NE(b.Commands().find("24 96 98 112 212"), std::string::npos) << b.Commands();
    EXPECT_EQ(T().READ.iNumOfCtrl, 0);
}

TEST_F(QueryWDB, ARefusedStatusEndsWithOKAfterIdentityAndVersions)
{
    // A refused status is not a failure: no retry is reported and the query ends with OK at step
    // 5, long before the configuration is read. Callers must look at bWDLogActive to tell this
    // from a full query.
    b.AddFault(LS::TFaultKind::Nak, WDCB_STATUS_WDL);
    T().STATUS.iRecStatus = 5;
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "ok 5 0");
    EXPECT_FALSE(q.bWDLogActive);
    // 16 is the refused status request; nothing follows it.
    EXPECT_EQ(b.Commands(), "0 12 13 16");
    WDB_ExpectIdentity(T(), b.Sim());
    EXPECT_EQ(T().STATUS.iRecStatus, 0);  // reset by the start
}

TEST_F(QueryWDB, TheModemReplyIsOptional)
{
    b.AddFault(LS::TFaultKind::Nak, WDCB_MODEM_READ);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "ok 110 0");
    // Requests and events of the first run are removed, so that the second result stands alone.
    // The first fault is used up by then.
    b.ClearRequests();
    b.Results.clear();
    // A missing reply is passed over just like a refusal: the credit is 0 here, so a counted
    // failure would have ended in the error event.
    b.AddFault(LS::TFaultKind::Drop, WDCB_MODEM_READ);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "ok 110 0");
}

TEST_F(QueryWDB, TheGraphListIsOptional)
{
    b.AddFault(LS::TFaultKind::Drop, WDCB_GRAPHIC_READ);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "ok 110 0");
    EXPECT_TRUE(T().GRAPHIC.InitList().empty());
    // The overview comes after the graph list, so this shows that the query went on past the
    // missing reply.
    WDB_ExpectOverview(T(), b.Sim());
}

TEST_F(QueryWDB, AProbeValueIsLimitedTo16BitsAnAnalogValueKeptWhole)
{
    b.Sim().PB[0].Probe.Sensors[1].Value = 70000;
    b.Sim().AI[2].Value = 70000;
    ASSERT_TRUE(Run());
    // 70000 is cut to the largest 16-bit value; keeping just the low 16 bits would have given
    // 4464.
    EXPECT_EQ(T().PB[0].SEN[1].ValueDig, 65535);
    EXPECT_EQ(T().AI[2].ValueDig, 70000);
}

// ------------------------------------------------------------------------ overview

TEST_F(QueryWDB, ARefusedTabIsClearedAndItsColoursAreNotAskedFor)
{
    // An empty page makes the simulator refuse the tab.
    b.Sim().Desktop[3] = QByteArray();
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "ok 110 0");
    // Tabs 0 to 2 come as pairs, tab 3 as a lone 208, and tab 4 is a pair again.
    EXPECT_NE(b.Commands().find("208 210 208 210 208 210 208 208 210"), std::string::npos) << b.Commands();
    EXPECT_EQ(b.Count(WDCB_DESKTOP_COLOR_READ), 7);
    // The last request still belongs to tab 7, so the refusal did not shorten the loop.
    EXPECT_EQ(b.Requests().back().Payload.at(0), 7);
    WDB_ExpectOverview(T(), b.Sim());
}

// Asking again brings the same page: one naming a channel no logger has is read as an
// empty page at once, and the query goes on.
TEST_F(QueryWDB, ATabOfAForeignChannelIsReadEmpty)
{
    // Leaves room for retries, so that their absence from the result is the query's decision and
    // not a lack of credit.
    q.Credit = 2;
    // Together the two bytes make the page name a channel of the analog group that does not exist.
    b.Sim().Desktop[3][0] = char(9);
    b.Sim().Desktop[3][24] = char(WDL_GROUP_AI);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "ok 110 0");
    EXPECT_EQ(b.Count(WDCB_DESKTOP_READ), 8);
    // The page read as empty is not followed by a colour request, as with a refused tab.
    EXPECT_EQ(b.Count(WDCB_DESKTOP_COLOR_READ), 7);
    for (const TVLDesktopElem& e : T().DESK.Tabs[3].Items)
        EXPECT_EQ(e.Group, 0);
    EXPECT_GT(T().DESK.Tabs[0].NumOfItems, 0);
}

TEST_F(QueryWDB, ATimeOutAtATabRestartsTheOverviewFromItsMainRead)
{
    q.Credit = 2;
    b.AddFault(LS::TFaultKind::Drop, WDCB_DESKTOP_READ, 2);  // tab 2
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "reset 103 2 ok 110 0");
    // The identity is not asked again; the overview is, from the start.
    EXPECT_EQ(b.Count(WDCB_GET_ID), 1);
    EXPECT_EQ(b.Count(WDCB_DESKTOPMAIN_READ), 2);
    // Tabs 0, 1 and the dropped 2 in the first attempt, then the eight tabs again.
    EXPECT_EQ(b.Count(WDCB_DESKTOP_READ), 3 + 8);
    WDB_ExpectOverview(T(), b.Sim());
}

// The fast paths keep the original's restart into the channel path's overview: a
// failed tab read there goes on at step 100 and the query ends at step 110.
struct FastTabCase {
    const char* Profile;
    int Command;
    // The step the reset event names: 245 or 345 for the tab itself, 247 or 347 for its colours.
    int FailedStep;
};

class QueryWDBFastTab : public QueryWDB, public ::testing::WithParamInterface<FastTabCase> {};

TEST_P(QueryWDBFastTab, AFailedTabReadRetriesIntoTheChannelPathsOverview)
{
    const FastTabCase& c = GetParam();
    Use(WDB_RichLogger(c.Profile));
    q.Credit = 2;
    b.AddFault(LS::TFaultKind::Drop, c.Command, 4);  // tab 4
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "reset " + std::to_string(c.FailedStep) + " 2 ok 110 0");
    EXPECT_EQ(b.Count(WDCB_DESKTOPMAIN_READ), 2);
    EXPECT_EQ(b.Count(WDCB_GET_ID), 1);
    // The channels were read on the fast path before the overview failed, so the model is compared
    // by the logger's own path although the query ends at the channel path's step.
    WDB_ExpectQueryMatches(T(), b.Sim(), WDB_PathOf(b.Sim()));
}

INSTANTIATE_TEST_SUITE_P(Paths, QueryWDBFastTab,
                         ::testing::Values(FastTabCase{"block", WDCB_DESKTOP_READ, 245},
                                           FastTabCase{"block", WDCB_DESKTOP_COLOR_READ, 247},
                                           FastTabCase{"third", WDCB_DESKTOP_READ, 345},
                                           FastTabCase{"third", WDCB_DESKTOP_COLOR_READ, 347}),
                         [](const auto& info) {
                             return std::string(info.param.Profile) + "Step" + std::to_string(info.param.FailedStep);
                         });

TEST_F(QueryWDB, AFailedMainOverviewReadOnAFastPathStaysOnItsPath)
{
    UseProfile("third");
    q.Credit = 2;
    b.AddFault(LS::TFaultKind::Drop, WDCB_DESKTOPMAIN_READ);
    ASSERT_TRUE(Run());
    // Ends at 350, not at 110: the main read at step 343 is repeated within the third path, unlike
    // the tab reads after it.
    EXPECT_EQ(Result(), "reset 343 2 ok 350 0");
}

// ------------------------------------------------------------ block and third paths

TEST_F(QueryWDB, ABlockReplyAnnouncingMoreInputsIsReadUpToTheLoggersCount)
{
    UseProfile("block");
    b.Line.Override = [&](const LS::TFrame& f) -> std::optional<QByteArray> {
        if (f.Command != WDCB_XL_AI)
            return std::nullopt;
        // Starts from the simulator's genuine answer, raises the count in its first byte from four
        // to six and appends two records of 58 bytes, so the reply is consistent in itself but
        // claims more inputs than the logger has.
        QByteArray p = b.Line.Device.Answer(WDCB_XL_AI).Payload;
        p[0] = char(6);
        p.append(QByteArray(2 * 58, '\x7F'));
        return b.Line.Packet(WDCB_XL_AI, p);
    };
    // Marks the slot behind the logger's four inputs. It must survive, which shows that the extra
    // records were not stored.
    T().AI[4].SensorID = 99;
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "ok 250 0");
    WDB_ExpectAnalogInputs(T(), b.Sim(), TWDBPath::Block);
    EXPECT_EQ(T().AI[4].SensorID, 99);
}

TEST_F(QueryWDB, AThirdGenerationLoggerWithoutDigitalInputs)
{
    Use(WDB_RichLogger("third"));
    b.Sim().DI.clear();
    b.Sim().Layout = LS::ComputeLayout(b.Sim());
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "ok 350 0");
    // 160 is followed by 164: the request for digital inputs, 162, is left out. 101 is the
    // recording request, which disappears in the next test.
    EXPECT_EQ(b.Commands(), "0 12 13 16 192 160 164 101 212 214 208 210 208 210 208 210 208 210 208 210 208 210 "
                            "208 210 208 210");
    WDB_ExpectQueryMatches(T(), b.Sim(), TWDBPath::Third);
}

TEST_F(QueryWDB, AThirdGenerationLoggerWithoutRecordingGoesFromThePortsToTheGraphList)
{
    UseProfile("third");
    b.Sim().RecStatus = LS::WDDB_REC_NONE;
    ASSERT_TRUE(Run());
    EXPECT_NE(b.Commands().find("160 162 164 212"), std::string::npos) << b.Commands();
}

TEST_F(QueryWDB, TheThirdGenerationAsksForAllChannelsOfEachClassAtOnce)
{
    UseProfile("third");
    ASSERT_TRUE(Run());
    const std::vector<LS::TRequest> log = b.Requests();
    // Gives the payload of the first request with this command, or an empty one if it was never
    // sent, which then fails the comparison.
    const auto find = [&](int cmd) {
        for (const LS::TRequest& r : log)
            if (r.Command == cmd)
                return r.Payload;
        return QByteArray();
    };
    // All four inputs (bits 0 to 3), all seven blocks.
    EXPECT_EQ(find(WDCB_KRV_READ_AI).toHex(' '), "0f 00 00 00 7f 00 00 00");
    EXPECT_EQ(find(WDCB_KRV_READ_DI).toHex(' '), "0f 00 00 00 7f 00 00 00");
    // Every block but the median of each of the four ports.
    EXPECT_EQ(find(WDCB_KRV_READ_PB).toHex(' '), "7b 7b 7b 7b 00 00 00 00");
    // Port 1 holds no probe but is asked for with the rest; its absence is learned from the reply
    // and not from a refused status as on the channel path.
    EXPECT_TRUE(T().PB[1].IsRemoved());
    EXPECT_FALSE(T().PB[0].IsRemoved());
}

// ---------------------------------------------------------------- failures and retries

TEST_F(QueryWDB, ATimeOutInTheChannelPathStartsTheWholeQueryAgain)
{
    q.Credit = 2;
    // Lets two requests pass and drops the reply for the third digital input.
    b.AddFault(LS::TFaultKind::Drop, WDCB_SENOPTION_READ_DI, 2);
    T().MAIN.sVersion = "stale";
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "reset 24 2 ok 110 0");
    // The second identity request shows the restart from the beginning, whereas a time-out in the
    // overview repeats the overview alone.
    EXPECT_EQ(b.Count(WDCB_GET_ID), 2);
    WDB_ExpectQueryMatches(T(), b.Sim(), TWDBPath::Channel);
}

TEST_F(QueryWDB, WithoutCreditTheFirstFailureEndsInTheErrorEvent)
{
    b.AddFault(LS::TFaultKind::Drop, WDCB_OS_VERSION);
    ASSERT_TRUE(Run());
    // The reset event is reported even when no attempt is left, and the error event follows for
    // the same step.
    EXPECT_EQ(Result(), "reset 3 0 error 3 0");
    EXPECT_EQ(FailedCmd, WDCB_OS_VERSION);
}

TEST_F(QueryWDB, AStartWithoutModelEndsInErrorWithoutSending)
{
    q.SetTarget(nullptr);
    ASSERT_TRUE(Run());
    // No reset comes first: without a model there is nothing to retry.
    EXPECT_EQ(Result(), "error 0 0");
    EXPECT_EQ(b.Count(), 0);
}

TEST_F(QueryWDB, ALateReplyToAnotherRequestIsNoAnswer)
{
    // The logger answers the version request with an identity packet.
    b.Line.Override = [&](const LS::TFrame& f) -> std::optional<QByteArray> {
        // The packet is well formed but carries another command, so it must not be taken as the
        // version. The query waits on and fails at step 2, as if no reply had come.
        if (f.Command == WDCB_VERSION)
            return b.Line.Packet(WDCB_GET_ID, b.Line.Device.Answer(WDCB_GET_ID).Payload);
        return std::nullopt;
    };
    ASSERT_TRUE(Run());
    EXPECT_EQ(Result(), "reset 2 0 error 2 0");
    EXPECT_TRUE(T().MAIN.sVersion.isEmpty());
}

// Every fault the simulator can script, on the second analog input's channel record:
// a retry with credit, a clean error without, and never a trace of the faulty reply in
// the model.
struct FaultCase {
    const char* Name;
    LS::TFaultKind Kind;
    // Its meaning goes with the kind: a time for Delay, the size of the pieces for Segments.
    int Arg;
    bool Harmless;  // the reply still arrives whole and in time
};

class QueryWDBFaults : public QueryWDB, public ::testing::WithParamInterface<FaultCase> {
protected:
    void Script()
    {
        // Skips the first analog input's request and strikes once, at the second, so a repeated
        // query meets a clean line.
        b.AddFault(GetParam().Kind, WDCB_SENDATA_AI, 1, 1, GetParam().Arg);
        T().AI[1].SensorID = 99;  // what the model held before
        T().AI[1].Digits = 12345;
    }
};

TEST_P(QueryWDBFaults, WithoutCreditTheQueryEndsCleanlyAndTheModelKeepsItsChannel)
{
    Script();
    ASSERT_TRUE(Run());
    if (GetParam().Harmless) {
        EXPECT_EQ(Result(), "ok 110 0");
        WDB_ExpectQueryMatches(T(), b.Sim(), TWDBPath::Channel);
        return;
    }
    // A closed line differs from the other faults: no reset event, info 1 in place of 0, and the
    // disconnect reported after the error.
    const bool closed = GetParam().Kind == LS::TFaultKind::CloseMidReply;
    EXPECT_EQ(Result(), closed ? "error 12 1 disconnect" : "reset 12 0 error 12 0");
    // The planted values are still there, so a faulty reply is rejected before any part of it
    // reaches the channel.
    EXPECT_EQ(T().AI[1].SensorID, 99);
    EXPECT_EQ(T().AI[1].Digits, 12345);
    EXPECT_EQ(T().AI[0].SensorID, b.Sim().AI[0].SensorID);
    // Input 0 took 32 and 48; the last 32 is the faulty request for input 1, and nothing is sent
    // after it.
    EXPECT_EQ(b.Commands(), "0 12 13 16 192 32 48 32");
}

TEST_P(QueryWDBFaults, WithCreditTheQueryReadsEverythingAgain)
{
    Script();
    q.Credit = 3;
    ASSERT_TRUE(Run());
    if (GetParam().Kind == LS::TFaultKind::CloseMidReply) {
        // No retry goes into a closed line.
        EXPECT_EQ(Result(), "error 12 1 disconnect");
        return;
    }
    // Looks at the last event only, since the harmless faults bring no reset before it and the
    // others do.
    EXPECT_EQ(b.Results.back(), "ok 110 0") << Result();
    WDB_ExpectQueryMatches(T(), b.Sim(), TWDBPath::Channel);
}

// The two delays lie on either side of the query's time-out: 500 still counts as an answer, 60000
// does not.
INSTANTIATE_TEST_SUITE_P(Faults, QueryWDBFaults,
                         ::testing::Values(FaultCase{"Drop", LS::TFaultKind::Drop, 0, false},
                                           FaultCase{"LongDelay", LS::TFaultKind::Delay, 60000, false},
                                           FaultCase{"ShortDelay", LS::TFaultKind::Delay, 500, true},
                                           FaultCase{"Nak", LS::TFaultKind::Nak, 0, false},
                                           FaultCase{"Segments", LS::TFaultKind::Segments, 1, true},
                                           FaultCase{"CutFrame", LS::TFaultKind::CutFrame, 9, false},
                                           FaultCase{"CloseMidReply", LS::TFaultKind::CloseMidReply, 9, false},
                                           FaultCase{"Truncate", LS::TFaultKind::Truncate, 5, false},
                                           FaultCase{"BadChecksum", LS::TFaultKind::BadChecksum, 0, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(QueryWDB, AConnectionClosedByTheLoggerEndsTheQueryAsADisconnect)
{
    // Plenty of credit, so that the missing reset shows that a lost connection ends the query at
    // once, whatever attempts are left.
    q.Credit = 5;
    b.AddFault(LS::TFaultKind::CloseMidReply, WDCB_SENDATA_PB, 0, 1, 7);
    ASSERT_TRUE(Run());
    // The link ends the running action before it reports the lost line.
    EXPECT_EQ(Result(), "error 36 1 disconnect");
    EXPECT_EQ(b.Line.Refused, 0);  // nothing was sent into the closed line
}

}  // namespace
