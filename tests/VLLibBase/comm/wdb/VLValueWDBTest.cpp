// The value poll, the delay and the single-command action against the simulated
// logger on a scripted line.
#include <gtest/gtest.h>

#include "LoggerSimDecl.h"
#include "LoggerSimProfile.h"
#include "VLAction_WDLV2Cmd.h"
#include "VLAction_WDLV2Query.h"
#include "VLAction_WDLV2Value.h"
#include "VLDecl_WDLV2.h"
#include "VLMake_WDLV2.h"
#include "WDBBench.h"

namespace {

// The query and the poll work on one target: the query fills in the channels and probes, the poll
// then renews their values. So a test calls Query first, changes the simulated logger next and
// starts v last; the order decides which values count as old and which as new.
class ValueWDB : public ::testing::Test {
protected:
    void SetUp() override
    {
        b.Wire(query);
        query.SetTarget(b.Target.get());
        query.SetUseXL(true);
        b.Wire(v);
        v.SetTarget(b.Target.get());
        v.SetUseXL(true);
    }
    void Query(const char* AProfile)
    {
        // The profile has to be in the model before the query runs, since the query learns from
        // the logger what the poll later builds on. A failed ASSERT leaves only this helper, not
        // the test that called it.
        ASSERT_TRUE(LS::ProfileByName(AProfile, b.Sim().Profile));
        b.RunBefore(query);
    }
    // New values on the logger after the query.
    void NewValues()
    {
        // Writes only to the simulated logger; the target keeps the queried values until an action
        // reads again. The profile must offer at least four analog and four digital inputs, and
        // probes on ports 0 and 2 with two and three sensors or more.
        LS::TModel& m = b.Sim();
        for (int i = 0; i < int(m.AI.size()); ++i)
            m.AI[size_t(i)].Value = uint32_t(100 + i);
        m.AI[1].Value = 70000;  // beyond 16 bits
        m.DI[0].State = true;
        m.DI[3].State = true;
        m.PB[0].Probe.Sensors[0].Value = 33333;
        m.PB[0].Probe.Sensors[1].Value = 70000;
        m.PB[2].Probe.Sensors[2].Value = 44444;
    }
    void ExpectNewValues(bool AWholeBeyond16Bits = false)
    {
        // 33333 and 44444 lie above 32767, so a signed 16-bit read would show up: 33333 would
        // become -32203. The two values of 70000 come back as 65535 or whole, depending on the
        // reply that carried them.
        const TVLTarget_WDLV2& t = *b.Target;
        EXPECT_EQ(t.AI[0].ValueDig, 100);
        EXPECT_EQ(t.AI[1].ValueDig, AWholeBeyond16Bits ? 70000 : 65535);
        EXPECT_EQ(t.AI[3].ValueDig, 103);
        EXPECT_EQ(t.DI[0].ValueDig, 1);
        // NewValues leaves input 1 alone, so its 0 shows that the states of inputs 0 and 3 do not
        // spill over to a neighbour.
        EXPECT_EQ(t.DI[1].ValueDig, 0);
        EXPECT_EQ(t.DI[3].ValueDig, 1);
        EXPECT_EQ(t.PB[0].SEN[0].ValueDig, 33333);
        EXPECT_EQ(t.PB[0].SEN[1].ValueDig, AWholeBeyond16Bits ? 70000 : 65535);
        EXPECT_EQ(t.PB[2].SEN[2].ValueDig, 44444);
    }
    std::string Result() const { return WDB_Join(b.Results); }

    TWDBBench b;
    TVLQueryWDB query;
    TVLValueWDB v;
};

TEST_F(ValueWDB, OlderLoggersAreAskedPerChannelClassAndPort)
{
    Query("channel");
    NewValues();
    ASSERT_TRUE(b.StartAndRun(v));
    EXPECT_EQ(Result(), "ok 40 0");
    // Ports without a probe refuse, and the poll goes on.
    EXPECT_EQ(b.Commands(), "40 41 42 42 42 42");
    ExpectNewValues();
}

TEST_F(ValueWDB, AValueBeyond16BitsReadsAsTheTopOfTheRangeNotAsItsLowBits)
{
    Query("channel");
    b.Sim().AI[2].Value = 70000;  // 0x11170: its low 16 bits would read as 4464
    // 0x10005 is 65541; cut to its low 16 bits it would read as 5, a plausible but wrong value.
    b.Sim().PB[2].Probe.Sensors[0].Value = 0x10005;
    ASSERT_TRUE(b.StartAndRun(v));
    EXPECT_EQ(b.Target->AI[2].ValueDig, 65535);
    EXPECT_EQ(b.Target->PB[2].SEN[0].ValueDig, 65535);
    // The configuration query keeps an analog value whole.
    ASSERT_TRUE(b.StartAndRun(query));
    EXPECT_EQ(b.Target->AI[2].ValueDig, 70000);
}

TEST_F(ValueWDB, BlockLoggersSendAllValuesInOneReply)
{
    Query("block");
    NewValues();
    ASSERT_TRUE(b.StartAndRun(v));
    EXPECT_EQ(Result(), "ok 50 0");
    // One command replaces the six of the per-channel poll, yet ExpectNewValues still expects
    // 65535 for 70000, as this reply has the 16-bit limit too.
    EXPECT_EQ(b.Commands(), "44");
    ExpectNewValues();
}

TEST_F(ValueWDB, WithoutBlockRepliesABlockLoggerIsAskedPerChannelClass)
{
    Query("block");
    // Switched off only after the query, which still ran with block replies; the choice of path is
    // thus the poll's own setting and not something the target remembers.
    v.SetUseXL(false);
    NewValues();
    ASSERT_TRUE(b.StartAndRun(v));
    EXPECT_EQ(Result(), "ok 40 0");
    EXPECT_EQ(b.Commands(), "40 41 42 42 42 42");
    ExpectNewValues();
}

TEST_F(ValueWDB, TheThirdGenerationAsksForTheRawValuesOfEveryGroup)
{
    Query("third");
    NewValues();
    ASSERT_TRUE(b.StartAndRun(v));
    EXPECT_EQ(Result(), "ok 60 0");
    EXPECT_EQ(b.Commands(), "178");
    // The first byte has one bit for each group asked for. 07 is 1 + 2 + 4; the next test, on a
    // logger without digital inputs, expects 05, so the bit of value 2 is theirs.
    EXPECT_EQ(b.Requests().front().Payload.toHex(' '), "07 00 01 01 01 00 00 00");
    // The content-block reply carries 32 bits; beyond 16 they are an error value either way.
    ExpectNewValues(true);
}

TEST_F(ValueWDB, TheThirdGenerationNamesOnlyTheGroupsTheLoggerHas)
{
    b.Sim().DI.clear();
    // The layout is stored in the model, not worked out on demand, so it has to be computed again
    // once the inputs are gone. Both steps come before the query, which must already find a logger
    // without digital inputs.
    b.Sim().Layout = LS::ComputeLayout(b.Sim());
    Query("third");
    ASSERT_TRUE(b.StartAndRun(v));
    EXPECT_EQ(b.Requests().front().Payload.toHex(' '), "05 00 01 01 01 00 00 00");
}

TEST_F(ValueWDB, AFailedValueReadEndsThePollAndKeepsTheValues)
{
    Query("channel");
    NewValues();
    // Only the first reply to the analog value command is damaged. The action has no credit here,
    // so the reset event with credit 0 is followed at once by the error at the same step.
    b.AddFault(LS::TFaultKind::Truncate, WDCB_SENVALUE_AI, 0, 1, 6);
    const int before = b.Target->AI[0].ValueDig;
    ASSERT_TRUE(b.StartAndRun(v));
    EXPECT_EQ(Result(), "reset 11 0 error 11 0");
    EXPECT_EQ(b.Target->AI[0].ValueDig, before);
}

// A probe exchanged or taken off since the query: a whole reply of other probe values
// stores nothing of them, tells the program, and the poll goes on.
struct TExchangeRow {
    const char* Profile;
    int Sensors;  // of the probe now on port 0; 0: taken off
    const char* Result;
    // The AInfo values that OnProbeChanged delivers, in order. The per-port poll gives 0, the port
    // exchanged; the block poll gives -1, as its one reply covers all ports.
    std::vector<int> Reported;
    // False where the whole reply is dropped: with the block reply the analog input and port 2
    // keep their old values too, while the per-port poll loses port 0 alone.
    bool OthersStored;
};

// GoogleTest finds this by argument-dependent lookup when it prints a failed row, so it has to
// stay in the namespace of TExchangeRow.
void PrintTo(const TExchangeRow& ARow, std::ostream* AOut)
{
    *AOut << ARow.Profile << " with " << ARow.Sensors << " sensors";
}

class ValueWDBExchange : public ValueWDB, public ::testing::WithParamInterface<TExchangeRow> {};

TEST_P(ValueWDBExchange, StoresNothingOfTheChangedProbeAndThePollGoesOn)
{
    const TExchangeRow& row = GetParam();
    Query(row.Profile);
    std::vector<int> reported;
    v.OnProbeChanged = [&](TVLAction*, int, int AInfo) { reported.push_back(AInfo); };
    const TVLTarget_WDLV2& t = *b.Target;
    const int sensors = t.PB[0].UsedSen();
    // The rows with one sensor only mean a change if the queried probe had more than one.
    ASSERT_GT(sensors, 1);
    LS::TModel& m = b.Sim();
    // Changed after the query, so the target still describes the old probe. A default TProbe
    // leaves the port empty, and the loop below then has nothing to mark.
    m.PB[0].Probe = row.Sensors ? LS::MakeProbe(20, 2002, row.Sensors) : LS::TProbe{};
    for (auto& s : m.PB[0].Probe.Sensors)
        s.Value = 33333;
    m.PB[2].Probe.Sensors[0].Value = 44444;
    m.AI[0].Value = 100;
    // Still the queried value, although the model has already changed: only an action writes to
    // the target.
    const int before = t.PB[0].SEN[0].ValueDig;
    ASSERT_TRUE(b.StartAndRun(v));
    EXPECT_EQ(Result(), row.Result);
    EXPECT_EQ(reported, row.Reported);
    EXPECT_EQ(t.PB[0].SEN[0].ValueDig, before);
    // The poll does not take over the new probe's sensor count; the target keeps describing the
    // queried probe.
    EXPECT_EQ(t.PB[0].UsedSen(), sensors);
    EXPECT_EQ(t.PB[2].SEN[0].ValueDig == 44444, row.OthersStored);
    EXPECT_EQ(t.AI[0].ValueDig == 100, row.OthersStored);
}

INSTANTIATE_TEST_SUITE_P(Rows, ValueWDBExchange,
                         ::testing::Values(TExchangeRow{"channel", 1, "ok 40 0", {0}, true},
                                           TExchangeRow{"channel", 3, "ok 40 0", {0}, true},
                                           // The port refuses, as an empty one does.
                                           TExchangeRow{"channel", 0, "ok 40 0", {}, true},
                                           TExchangeRow{"block", 1, "ok 50 0", {-1}, false},
                                           TExchangeRow{"block", 0, "ok 50 0", {-1}, false}),
                         [](const auto& AInfo) {
                             // Gives names such as channel_3. They must be unique within the
                             // suite, so a further row needs its own pair of profile and sensor
                             // count.
                             return std::string(AInfo.param.Profile) + "_" + std::to_string(AInfo.param.Sensors);
                         });

TEST_F(ValueWDB, ABlockReplyCutInsideItsFixedPartIsBrokenNotAnExchange)
{
    Query("block");
    v.OnProbeChanged = [](TVLAction*, int, int) { ADD_FAILURE() << "reported as an exchange"; };
    b.AddFault(LS::TFaultKind::Truncate, WDCB_SENVALUE_ALL, 0, 1, 3);
    ASSERT_TRUE(b.StartAndRun(v));
    EXPECT_EQ(Result(), "reset 50 0 error 50 0");
}

TEST_F(ValueWDB, WithCreditAFailedValueReadIsAskedAgain)
{
    Query("block");
    NewValues();
    v.Credit = 2;
    // By its default arguments the fault hits one reply only, so the second request is answered
    // intact and the poll ends at the same step 50.
    b.AddFault(LS::TFaultKind::BadChecksum, WDCB_SENVALUE_ALL);
    ASSERT_TRUE(b.StartAndRun(v));
    EXPECT_EQ(Result(), "reset 50 2 ok 50 0");
    ExpectNewValues();
}

// -------------------------------------------------------------------------- delay

TEST(DelayWDB, WaitsItsTimeThenEndsWithOK)
{
    TWDBBench b;
    TVLDelayWDB d;
    b.Wire(d);
    d.SetDelayTime(250);
    ASSERT_TRUE(b.StartAndRun(d));
    EXPECT_EQ(WDB_Join(b.Results), "ok 1 0");
    EXPECT_EQ(b.Timer.Starts, std::vector<int>{250});
    // The delay only waits on the timer and sends the logger nothing.
    EXPECT_EQ(b.Count(), 0);
}

TEST(DelayWDB, ADelayOfZeroStillEnds)
{
    for (int delay : {0, -5}) {
        TWDBBench b;
        TVLDelayWDB d;
        b.Wire(d);
        d.SetDelayTime(delay);
        // Start and Run are separate here so that the armed timer can be seen in between. Zero and
        // negative times are raised to the minimum; with no timer armed, the action would have
        // nothing to end it.
        d.Start();
        EXPECT_TRUE(b.Timer.IsActive()) << delay;
        ASSERT_TRUE(b.Run(d));
        EXPECT_EQ(WDB_Join(b.Results), "ok 1 0");
        EXPECT_EQ(b.Timer.Starts, std::vector<int>{WDB_DELAY_MIN_MS});
    }
}

// ------------------------------------------------------------------ single command

class CmdWDB : public ::testing::Test {
protected:
    void SetUp() override
    {
        b.Wire(c);
        c.SetDelayTime(3000);
        // The caller builds the command in the link's send packet before Start; the action sends
        // what it finds there. Its delay time serves as the time-out for the answer.
        MakeWDBCmdParamChn(b.Link.SPkt(), WDCB_STATUS_PB, 0);
    }
    std::string Result() const { return WDB_Join(b.Results); }

    TWDBBench b;
    TVLCmdWDB c{QStringLiteral("CmdStatusPB")};
};

TEST_F(CmdWDB, AnyAnswerEndsWithOKAndLeavesTheReplyToTheProgram)
{
    ASSERT_TRUE(b.StartAndRun(c));
    EXPECT_EQ(Result(), "ok 1 0");
    EXPECT_EQ(NameOfAction, "CmdStatusPB");
    EXPECT_EQ(b.Link.RPkt().GetCommand(), WDCB_STATUS_PB);
    EXPECT_EQ(b.Link.RPkt().GetByte(2), b.Sim().PB[0].Probe.TypeID);
    EXPECT_EQ(b.Timer.Starts, std::vector<int>{3000});
}

TEST_F(CmdWDB, ARefusalIsAnAnswerToo)
{
    MakeWDBCmdParamChn(b.Link.SPkt(), WDCB_STATUS_PB, 1);  // no probe there
    ASSERT_TRUE(b.StartAndRun(c));
    EXPECT_EQ(Result(), "ok 1 0");
    // The same action object is started again with another packet. Results is emptied first, so
    // the second "ok 1 0" cannot be that of the first run.
    MakeWDBCmd(b.Link.SPkt(), WDCB_RECCTRL_ERASE);
    b.Results.clear();
    ASSERT_TRUE(b.StartAndRun(c));
    EXPECT_EQ(Result(), "ok 1 0");  // an ACK
}

TEST_F(CmdWDB, ATimeOutIsRetriedWithTheSentCommandAsTheFailedOne)
{
    b.AddFault(LS::TFaultKind::Drop, WDCB_STATUS_PB, 0, -1);
    // Credit 2 allows two sends in all: the first time-out reports credit 2, the second credit 1,
    // and then the error follows. The fault's count of -1 keeps it in force for both sends.
    c.Credit = 2;
    ASSERT_TRUE(b.StartAndRun(c));
    EXPECT_EQ(Result(), "reset 1 2 reset 1 1 error 1 0");
    EXPECT_EQ(FailedCmd, WDCB_STATUS_PB);
    EXPECT_EQ(b.Count(WDCB_STATUS_PB), 2);
}

TEST_F(CmdWDB, WithoutATimeOutTheActionStillStopsWaiting)
{
    c.SetDelayTime(0);
    b.AddFault(LS::TFaultKind::Drop, WDCB_STATUS_PB);
    ASSERT_TRUE(b.StartAndRun(c));
    EXPECT_EQ(Result(), "reset 1 0 error 1 0");
    // A time of 0 is raised to the minimum time-out, so a lost answer still ends the action.
    EXPECT_EQ(b.Timer.Starts, std::vector<int>{WDB_CMD_MIN_TIMEOUT_MS});
}

}  // namespace
