// The logger actions end to end: the real TCP transport and client socket against the
// simulated logger on loopback TCP, one firmware profile per path.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "LoggerSimDecl.h"
#include "LoggerSimProfile.h"
#include "VLAction_WDLV2.h"
#include "VLDecl_WDLV2.h"
#include "VLMake_WDLV2.h"
#include "WDBBench.h"
#include "WDBModelCheck.h"
#include "WDBSimBench.h"

namespace {

struct SimCase {
    const char* Profile;
    TWDBPath Path;
    int EndStep;
    int PortCommand;  // a request that reads the probe sensors on this path
    int PortStep;     // the step that judges its answer
};

// On the channel path a refused sensor list means no probe; the sensor options are
// the request whose failure is one.
const SimCase CHANNEL{"channel", TWDBPath::Channel, 110, WDCB_SENOPTION_READ_PB, 38};
const SimCase BLOCK{"block", TWDBPath::Block, 250, WDCB_XL_PB, 221};
const SimCase THIRD{"third", TWDBPath::Third, 350, WDCB_KRV_READ_PB, 321};

std::string CaseName(const ::testing::TestParamInfo<SimCase>& AInfo)
{
    return AInfo.param.Profile;
}

class ActionWDBSim : public ::testing::TestWithParam<SimCase> {
protected:
    void Open(const LS::TModel& AModel)
    {
        b = std::make_unique<TWDBSimBench>(AModel);
        ASSERT_TRUE(b->Connect());
        b->Wire(query);
        query.SetTarget(b->Target.get());
        query.SetUseXL(true);
    }
    std::string Result() const { return WDB_Join(b->Results); }
    TVLTarget_WDLV2& T() { return *b->Target; }

    // What the model held before, where the faulty reply would have written.
    void MarkSensor() { T().PB[0].SEN[0].Digits = 4242; }
    void ExpectSensorUntouched()
    {
        const TSenWDL& s = T().PB[0].SEN[0];
        if (GetParam().Path == TWDBPath::Channel) {
            // The sensor list before it cleared the sensor; its options never arrived.
            EXPECT_EQ(s.READ.iUnitID, 0);
            EXPECT_EQ(s.READ.iLen, 6);
        } else {
            EXPECT_EQ(s.Digits, 4242);
        }
    }

    std::unique_ptr<TWDBSimBench> b;
    TVLQueryWDB query;
};

TEST_P(ActionWDBSim, TheQueryFillsTheModelAsTheLoggerHoldsIt)
{
    Open(WDB_RichLogger(GetParam().Profile));
    ASSERT_TRUE(b->StartAndRun(query));
    EXPECT_EQ(Result(), "ok " + std::to_string(GetParam().EndStep) + " 0");
    WDB_ExpectQueryMatches(T(), b->Sim.Model(), GetParam().Path);
}

TEST_P(ActionWDBSim, ASessionQueriesPollsAndEditsAChannel)
{
    Open(WDB_RichLogger(GetParam().Profile));
    ASSERT_TRUE(b->StartAndRun(query));

    // A probe is exchanged on port 2 and the recording is still running: the poll
    // notices it (older loggers) but leaves the port as programmed.
    TVLStatusWDB status;
    b->Wire(status);
    status.SetTarget(b->Target.get());
    b->Sim.ExchangeProbe(2, LS::MakeProbe(21, 2468, 3));
    b->Results.clear();
    ASSERT_TRUE(b->StartAndRun(status));
    const bool third = GetParam().Path == TWDBPath::Third;
    EXPECT_EQ(Result(), third ? "ok 320 0" : "ok 100 0");
    EXPECT_EQ(T().PB_BAK[2], !third);
    EXPECT_EQ(T().PB[2].iSerialID, 1002);
    WDB_ExpectStatus(T(), b->Sim.Model());

    TVLValueWDB value;
    b->Wire(value);
    value.SetTarget(b->Target.get());
    value.SetUseXL(true);
    b->Sim.Edit([](LS::TModel& m) { m.AI[3].Value = 4321; });
    ASSERT_TRUE(b->StartAndRun(value));
    EXPECT_EQ(T().AI[3].ValueDig, 4321);

    TVLSenOptionWriteAIWDB write;
    b->Wire(write);
    write.SetTarget(b->Target.get());
    write.SetIndexAI(1);
    T().AI[1].WRITE = T().AI[1].READ;
    T().AI[1].WRITE.sAlias = "Abfluss";
    T().AI[1].WRITE.iMedian = 1;
    b->Results.clear();
    ASSERT_TRUE(b->StartAndRun(write));
    EXPECT_EQ(Result(), "ok 1 0");
    EXPECT_EQ(b->Sim.Model().AI[1].Alias, "Abfluss");

    TVLSenOptionReadAIWDB read;
    b->Wire(read);
    read.SetTarget(b->Target.get());
    read.SetIndexAI(1);
    T().AI[1].READ.sAlias.clear();
    b->Results.clear();
    ASSERT_TRUE(b->StartAndRun(read));
    EXPECT_EQ(Result(), third ? "ok 2 0" : "ok 1 0");
    EXPECT_EQ(T().AI[1].READ.sAlias, "Abfluss");
    EXPECT_EQ(T().AI[1].READ.iMedian, 1);
}

// Probes of 3, 9 and 2 sensors on the first three ports: a probe of nine sensors is
// more than a port holds, and the replies carry no sensor of it. The query and the value
// poll end OK on every path; its port keeps the probe's identity without sensors, and
// every other port has its own values.
TEST_P(ActionWDBSim, APortWithANineSensorProbeLeavesTheOtherPortsInPlace)
{
    const auto probes = [](LS::TModel& m) {
        m.PB[0].Probe = LS::MakeProbe(20, 1001, 3);
        m.PB[1].Probe = LS::MakeProbe(20, 1234, 9);
        m.PB[2].Probe = LS::MakeProbe(21, 1003, 2);
    };
    const auto values = [](LS::TModel& m, uint32_t base) {
        for (size_t p = 0; p < m.PB.size(); ++p)
            for (size_t k = 0; k < m.PB[p].Probe.Sensors.size(); ++k)
                m.PB[p].Probe.Sensors[k].Value = base + uint32_t(100 * p + k);
    };
    LS::TModel m = WDB_RichLogger(GetParam().Profile, probes);
    values(m, 1000);
    Open(m);
    ASSERT_TRUE(b->StartAndRun(query));
    EXPECT_EQ(Result(), "ok " + std::to_string(GetParam().EndStep) + " 0");
    const TPbWDL& nine = T().PB[1];
    EXPECT_EQ(nine.iTypeID, 20);
    EXPECT_EQ(nine.iSerialID, 1234);
    EXPECT_EQ(nine.NumOfSen, 0);
    ASSERT_EQ(T().PB[0].NumOfSen, 3);
    ASSERT_EQ(T().PB[2].NumOfSen, 2);
    for (int p : {0, 2})
        WDB_ExpectPort(T(), b->Sim.Model(), p, GetParam().Path);

    TVLValueWDB value;
    b->Wire(value);
    value.SetTarget(b->Target.get());
    value.SetUseXL(true);
    b->Sim.Edit([&](LS::TModel& l) { values(l, 2000); });
    b->Results.clear();
    ASSERT_TRUE(b->StartAndRun(value));
    ASSERT_EQ(b->Results.size(), 1u);
    EXPECT_EQ(b->Results[0].rfind("ok", 0), 0u) << b->Results[0];
    const LS::TModel now = b->Sim.Model();
    for (int p = 0; p < T().NumOfPB(); ++p)
        for (int k = 0; k < T().PB[size_t(p)].UsedSen(); ++k)
            EXPECT_EQ(T().PB[size_t(p)].SEN[size_t(k)].ValueDig, int(now.PB[size_t(p)].Probe.Sensors[size_t(k)].Value))
                << "port " << p << " sensor " << k;
    EXPECT_EQ(T().PB[2].SEN[1].ValueDig, 2201);
}

// Every fault the simulator scripts, on the request that reads the probe ports: without
// credit a clean error that leaves the sensors as they were, with credit a retry that
// reads everything again; never a hang.
struct FaultRow {
    const char* Name;
    LS::TFaultKind Kind;
    int Arg;
    bool Harmless;
    bool HoldsUpTheLine;  // the logger answers nothing more until the late answer is out
};

const FaultRow FAULTS[] = {
    {"drop", LS::TFaultKind::Drop, 0, false, false},
    {"long delay", LS::TFaultKind::Delay, 60000, false, true},
    {"short delay", LS::TFaultKind::Delay, 300, true, false},
    {"NAK", LS::TFaultKind::Nak, 0, false, false},
    {"byte by byte", LS::TFaultKind::Segments, 1, true, false},
    {"in pieces of 7", LS::TFaultKind::Segments, 7, true, false},
    {"cut frame", LS::TFaultKind::CutFrame, 11, false, false},
    {"truncated payload", LS::TFaultKind::Truncate, 3, false, false},
    {"bad checksum", LS::TFaultKind::BadChecksum, 0, false, false},
    {"stray byte behind the answer", LS::TFaultKind::Trailing, 1, true, false},
};

TEST_P(ActionWDBSim, EveryScriptedFaultEndsInACleanErrorWithoutCredit)
{
    const SimCase& c = GetParam();
    for (const FaultRow& f : FAULTS) {
        SCOPED_TRACE(f.Name);
        Open(WDB_RichLogger(c.Profile));
        b->AddFault(f.Kind, c.PortCommand, 0, 1, f.Arg);
        MarkSensor();
        ASSERT_TRUE(b->StartAndRun(query));
        if (f.Harmless) {
            EXPECT_EQ(Result(), "ok " + std::to_string(c.EndStep) + " 0");
            WDB_ExpectQueryMatches(T(), b->Sim.Model(), c.Path);
            continue;
        }
        const std::string step = std::to_string(c.PortStep);
        EXPECT_EQ(Result(), "reset " + step + " 0 error " + step + " 0");
        ExpectSensorUntouched();
    }
}

TEST_P(ActionWDBSim, EveryScriptedFaultIsRetriedWithCredit)
{
    const SimCase& c = GetParam();
    for (const FaultRow& f : FAULTS) {
        SCOPED_TRACE(f.Name);
        Open(WDB_RichLogger(c.Profile));
        b->AddFault(f.Kind, c.PortCommand, 0, 1, f.Arg);
        query.Credit = 3;
        ASSERT_TRUE(b->StartAndRun(query));
        if (f.HoldsUpTheLine) {
            // Every retry waits in vain; the credit runs out.
            const std::string step = std::to_string(c.PortStep);
            EXPECT_EQ(Result(), "reset " + step + " 3 reset 1 2 reset 1 1 error 1 0");
            continue;
        }
        EXPECT_EQ(b->Results.back(), "ok " + std::to_string(c.EndStep) + " 0") << Result();
        EXPECT_EQ(b->Results.size(), f.Harmless ? 1u : 2u) << Result();
        WDB_ExpectQueryMatches(T(), b->Sim.Model(), c.Path);
    }
}

// A stray byte behind every answer of the logger: the query and the status poll ask
// the same requests, with the same pauses (on the logger's clock), as without it.
TEST_P(ActionWDBSim, AStrayByteBehindEveryAnswerChangesNothing)
{
    std::string commands[2];
    int pauses[2] = {0, 0};
    for (int stray = 0; stray < 2; ++stray) {
        SCOPED_TRACE(stray);
        Open(WDB_RichLogger(GetParam().Profile));
        b->FollowTimer = true;
        if (stray)
            b->AddFault(LS::TFaultKind::Trailing, -1, 0, -1, 1);
        ASSERT_TRUE(b->StartAndRun(query));
        EXPECT_EQ(Result(), "ok " + std::to_string(GetParam().EndStep) + " 0");
        commands[stray] = b->Commands();
        b->Results.clear();
        TVLStatusWDB status;
        status.SetTarget(b->Target.get());
        b->Wire(status);
        ASSERT_TRUE(b->StartAndRun(status));
        EXPECT_EQ(Result().rfind("ok ", 0), 0u) << Result();
        b->Link.Remove(status);
        commands[stray] += " | " + b->Commands();
        pauses[stray] = b->Pauses();
    }
    EXPECT_EQ(commands[1], commands[0]);
    EXPECT_EQ(pauses[1], pauses[0]);
    EXPECT_GT(pauses[0], 10);
}

TEST_P(ActionWDBSim, AConnectionClosedByTheLoggerIsReportedAsADisconnect)
{
    const SimCase& c = GetParam();
    Open(WDB_RichLogger(c.Profile));
    query.Credit = 5;
    b->AddFault(LS::TFaultKind::CloseMidReply, c.PortCommand, 0, 1, 9);
    MarkSensor();
    ASSERT_TRUE(b->StartAndRun(query));
    EXPECT_EQ(Result(), "error " + std::to_string(c.PortStep) + " " + std::to_string(WDB_INFO_DISCONNECTED) +
                            " disconnect");
    EXPECT_EQ(b->Line.Refused, 0);
    ExpectSensorUntouched();
}

// The polls and the option read meet the same faults: a clean error that leaves the
// part of the model they read as it was, or, for a harmless fault, the new values.
TEST_P(ActionWDBSim, EveryScriptedFaultEndsAPollOrOptionReadCleanly)
{
    const SimCase& c = GetParam();
    const bool third = c.Path == TWDBPath::Third;
    struct Poll {
        const char* Name;
        int Command;
        int Step;
        std::function<void(TVLTarget_WDLV2&)> Mark;
        std::function<bool(const TVLTarget_WDLV2&)> Untouched;
    };
    const Poll polls[] = {
        {"status", third ? WDCB_KRV_STATUS : WDCB_STATUS_WDL, third ? 301 : 1,
         [](TVLTarget_WDLV2& t) { t.STATUS.iErrStatus = 77; },
         [](const TVLTarget_WDLV2& t) { return t.STATUS.iErrStatus == 77; }},
        {"values", third ? WDCB_KRV_VALUE : c.Path == TWDBPath::Block ? WDCB_SENVALUE_ALL : WDCB_SENVALUE_AI,
         third ? 60 : c.Path == TWDBPath::Block ? 50 : 11, [](TVLTarget_WDLV2& t) { t.AI[0].ValueDig = 4242; },
         [](const TVLTarget_WDLV2& t) { return t.AI[0].ValueDig == 4242; }},
        {"option read", third ? WDCB_KRV_READ_AI : WDCB_SENOPTION_READ_AI, third ? 2 : 1,
         [](TVLTarget_WDLV2& t) { t.AI[0].READ.sAlias = "alt"; },
         [](const TVLTarget_WDLV2& t) { return t.AI[0].READ.sAlias == "alt"; }},
    };
    for (const Poll& poll : polls) {
        for (const FaultRow& f : FAULTS) {
            SCOPED_TRACE(std::string(poll.Name) + ", " + f.Name);
            Open(WDB_RichLogger(c.Profile));
            ASSERT_TRUE(b->StartAndRun(query));
            b->Results.clear();
            TVLStatusWDB status;
            TVLValueWDB value;
            TVLSenOptionReadAIWDB read;
            TVLActionWDB* a = poll.Command == WDCB_KRV_STATUS || poll.Command == WDCB_STATUS_WDL
                                  ? static_cast<TVLActionWDB*>(&status)
                                  : poll.Step == 1 || poll.Step == 2 ? static_cast<TVLActionWDB*>(&read)
                                                                     : static_cast<TVLActionWDB*>(&value);
            status.SetTarget(b->Target.get());
            value.SetTarget(b->Target.get());
            value.SetUseXL(true);
            read.SetTarget(b->Target.get());
            read.SetIndexAI(0);
            b->Wire(*a);
            poll.Mark(T());
            b->AddFault(f.Kind, poll.Command, 0, 1, f.Arg);
            ASSERT_TRUE(b->StartAndRun(*a));
            if (f.Harmless) {
                EXPECT_EQ(b->Results.size(), 1u) << Result();
                EXPECT_EQ(Result().rfind("ok", 0), 0u) << Result();
                EXPECT_FALSE(poll.Untouched(T()));
                continue;
            }
            const std::string step = std::to_string(poll.Step);
            EXPECT_EQ(Result(), "reset " + step + " 0 error " + step + " 0");
            EXPECT_TRUE(poll.Untouched(T()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ActionWDBSim, ::testing::Values(CHANNEL, BLOCK, THIRD), CaseName);

// ------------------------------------------------------------------ round trips

// A fully equipped logger: 32 analog and 32 digital inputs, 8 ports with 8 sensors.
LS::TModel FullLogger(const char* AProfile)
{
    LS::TModel m;
    EXPECT_TRUE(LS::ProfileByName(AProfile, m.Profile));
    m.AI.resize(32);
    m.DI.resize(32);
    m.PB.resize(8);
    for (int i = 0; i < 32; ++i) {
        m.AI[size_t(i)].Value = uint32_t(1000 + i);
        m.AI[size_t(i)].Alias = "AI " + QByteArray::number(i);
        m.DI[size_t(i)].State = i % 3 == 0;
    }
    for (int p = 0; p < 8; ++p)
        m.PB[size_t(p)].Probe = LS::MakeProbe(uint8_t(20 + p), uint16_t(5000 + p), 8);
    m.Layout = LS::ComputeLayout(m);
    return m;
}

int ChannelRequests(const std::vector<LS::TRequest>& ALog)
{
    static const std::set<int> channel = {
        WDCB_SENDATA_AI,        WDCB_SENOPTION_READ_AI, WDCB_SENVALUE_AI,       WDCB_SENDATA_DI,
        WDCB_SENOPTION_READ_DI, WDCB_SENVALUE_DI,       WDCB_PRBOPTION_READ_PB, WDCB_STATUS_PB,
        WDCB_SENDATA_PB,        WDCB_SENOPTION_READ_PB, WDCB_SENVALUE_PB,       WDCB_XL_AI,
        WDCB_XL_DI,             WDCB_XL_PB,             WDCB_KRV_READ_AI,       WDCB_KRV_READ_DI,
        WDCB_KRV_READ_PB};
    return int(std::count_if(ALog.begin(), ALog.end(), [](const LS::TRequest& r) { return channel.count(r.Command); }));
}

TEST(ActionWDBSimCounts, TheBlockPathsNeedAHandfulOfChannelRequestsWhereTheChannelPathNeedsHundreds)
{
    struct Row {
        const char* Profile;
        bool UseXL;
        int ChannelRequests;
        int Total;
    };
    // Per class: one record and one option read per input and one value read; per
    // port: options, status, sensors, sensor options, values.
    const Row rows[] = {
        {"block", false, 2 * 32 + 1 + 2 * 32 + 1 + 5 * 8, 5 + 170 + 1 + 17},
        {"block", true, 3, 5 + 3 + 1 + 17},
        {"third", true, 3, 5 + 3 + 1 + 17},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.Profile) + (r.UseXL ? "" : " without block replies"));
        TWDBSimBench b(FullLogger(r.Profile));
        ASSERT_TRUE(b.Connect());
        TVLQueryWDB q;
        b.Wire(q);
        q.SetTarget(b.Target.get());
        q.SetUseXL(r.UseXL);
        ASSERT_TRUE(b.StartAndRun(q));
        ASSERT_EQ(b.Results.back().rfind("ok", 0), 0u) << WDB_Join(b.Results);
        const std::vector<LS::TRequest> log = b.Sim.Requests();
        EXPECT_EQ(ChannelRequests(log), r.ChannelRequests);
        EXPECT_EQ(int(log.size()), r.Total);
        const LS::TModel m = b.Sim.Model();
        const TWDBPath path = !r.UseXL ? TWDBPath::Channel : WDB_PathOf(m);
        WDB_ExpectAnalogInputs(*b.Target, m, path);
        WDB_ExpectDigitalInputs(*b.Target, m, path);
        for (int p = 0; p < 8; ++p)
            WDB_ExpectPort(*b.Target, m, p, path);
    }
}

}  // namespace

// The port references of a third-generation logger, read (in millimetres) and written
// back unchanged, arrive unchanged: the write sends the base values as metres.
TEST(ActionWDBSimThird, AReferenceReadAndWrittenBackArrivesUnchanged)
{
    TWDBSimBench b(WDB_RichLogger("third"));
    ASSERT_TRUE(b.Connect());
    TVLQueryWDB query;
    query.SetTarget(b.Target.get());
    query.SetUseXL(true);
    b.Wire(query);
    ASSERT_TRUE(b.StartAndRun(query));
    TVLTarget_WDLV2& t = *b.Target;
    const TPbWDLParam before = t.PB[0].READ;
    ASSERT_TRUE(t.PB[0].IsROKDefined());
    ASSERT_NE(before.ROK, 0);
    const LS::TProbePort simBefore = b.Sim.Model().PB[0];

    t.PB[0].WRITE = t.PB[0].READ;
    TVLCmdWDB write;
    b.Wire(write);
    ASSERT_TRUE(MakeWDBKrvWritePB(b.Link.SPkt(), 0, 255, WDBB_SENSOR_ALIAS, "", t));
    write.SetDelayTime(5000);
    b.Results.clear();
    ASSERT_TRUE(b.StartAndRun(write));
    EXPECT_EQ(b.Link.RPkt().What, TVLPktType::pkAck);
    // The logger holds the same lengths (now in millimetres).
    const LS::TProbePort simAfter = b.Sim.Model().PB[0];
    EXPECT_DOUBLE_EQ(simAfter.ROK * std::pow(10.0, simAfter.ROKUnit - 36),
                     simBefore.ROK * std::pow(10.0, simBefore.ROKUnit - 36));
    EXPECT_DOUBLE_EQ(simAfter.GOK * std::pow(10.0, simAfter.GOKUnit - 36),
                     simBefore.GOK * std::pow(10.0, simBefore.GOKUnit - 36));

    b.Results.clear();
    ASSERT_TRUE(b.StartAndRun(query));
    const TPbWDLParam after = t.PB[0].READ;
    EXPECT_EQ(after.ROK, before.ROK);
    EXPECT_EQ(after.GOK, before.GOK);
    EXPECT_EQ(after.ROKUnit, before.ROKUnit);
    EXPECT_DOUBLE_EQ(after.ROKInBaseUnit, before.ROKInBaseUnit);
    EXPECT_DOUBLE_EQ(after.GOKInBaseUnit, before.GOKInBaseUnit);
    EXPECT_EQ(after.Name, before.Name);
}
