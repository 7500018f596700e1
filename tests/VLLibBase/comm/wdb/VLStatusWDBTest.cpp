// The status poll against the simulated logger on a scripted line: probe exchanges,
// control-program changes, the third generation, and faults.
#include <gtest/gtest.h>

#include "LoggerSimDecl.h"
#include "LoggerSimProfile.h"
#include "VLAction_WDLV2Query.h"
#include "VLAction_WDLV2Status.h"
#include "VLDecl_WDLV2.h"
#include "WDBBench.h"
#include "WDBModelCheck.h"

namespace {

// Puts the poll's own events into the same list as the bench's, so one string shows their order,
// as in "probe 19 2 ok 100 0". The status action lives through the whole test and remembers the
// last recording state, so a second Poll() behaves differently from the first; tests use this to
// separate a change from a steady state.
class StatusWDB : public ::testing::Test {
protected:
    void SetUp() override
    {
        b.Wire(query);
        query.SetTarget(b.Target.get());
        b.Wire(s);
        s.SetTarget(b.Target.get());
        // Written as step and port: "probe 19 2" is port 2, reported in step 19.
        s.OnPBi8144Changed = [this](TVLAction*, int step, int port) {
            b.Results.push_back("probe " + std::to_string(step) + " " + std::to_string(port));
        };
        // No test expects this event, so its appearance would break an exact comparison of
        // Result().
        s.OnPBSerChanged = [this](TVLAction*, int, int) { b.Results.push_back("serial"); };
        s.OnCtrlChanged = [this](TVLAction*, int step, int info) {
            b.Results.push_back("ctrl " + std::to_string(step) + " " + std::to_string(info));
        };
    }
    // The program queries the logger before it polls.
    void Query()
    {
        b.RunBefore(query);
    }
    // Clears events and requests first, so that Result() and Commands() describe this poll alone.
    // The action itself is not reset between polls.
    bool Poll()
    {
        b.Results.clear();
        b.ClearRequests();
        return b.StartAndRun(s);
    }
    std::string Result() const { return WDB_Join(b.Results); }
    TVLTarget_WDLV2& T() { return *b.Target; }

    TWDBBench b;
    TVLQueryWDB query;
    TVLStatusWDB s;
};

TEST_F(StatusWDB, APollWithoutChangesAndWithoutRecordingAsksStatusAndPortsOnly)
{
    Query();
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Result(), "ok 100 0");
    // Commands in decimal, in the order sent. Without a recording the poll ends after these two.
    EXPECT_EQ(b.Commands(), "16 19");
    EXPECT_EQ(s.OldRecStatus, LS::WDDB_REC_ERASED);
    for (bool changed : T().PB_BAK)
        EXPECT_FALSE(changed);
}

TEST_F(StatusWDB, ARecordingIsPolledAndItsProgramsReadWhenItsStateChanged)
{
    b.Sim() = WDB_RichLogger("channel");
    Query();
    // The first poll has seen no state yet: the programs are read again.
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Result(), "ctrl 63 0 ok 100 0");
    // 24 joins because a recording runs; 96 and the two 98 are the program read, reported by the
    // ctrl event. The next poll drops these three but keeps 24.
    EXPECT_EQ(b.Commands(), "16 19 24 96 98 98");
    EXPECT_EQ(s.OldRecStatus, LS::WDDB_REC_RUNNING);
    WDB_ExpectRecording(T(), b.Sim());
    // The next poll finds nothing changed.
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Result(), "ok 100 0");
    EXPECT_EQ(b.Commands(), "16 19 24");
}

TEST_F(StatusWDB, TheLoggersChangeFlagAndTheProgramsRequestForceTheProgramsToBeRead)
{
    b.Sim() = WDB_RichLogger("channel");
    Query();
    ASSERT_TRUE(Poll());
    // Two separate triggers with the same effect: first the logger's flag, then the request from
    // the program. The last poll, back to three commands, shows that neither stays in force.
    b.Sim().SetCtrlChanged(true);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(b.Commands(), "16 19 24 96 98 98");
    s.SetDoCtrlUpdate(true);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(b.Commands(), "16 19 24 96 98 98");
    EXPECT_FALSE(s.DoCtrlUpdate());
    ASSERT_TRUE(Poll());
    EXPECT_EQ(b.Commands(), "16 19 24");
}

TEST_F(StatusWDB, AnExchangedProbeWithoutRecordingIsReadAgain)
{
    Query();
    b.Sim().PB[2].Probe = LS::MakeProbe(21, 2222, 2);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Result(), "probe 19 2 ok 100 0");
    // After the port comparison, port 2 alone is read in four exchanges. The probe event comes in
    // the last of them, step 19, when the port is complete.
    EXPECT_EQ(b.Commands(), "16 19 64 18 34 52");
    EXPECT_EQ(T().PB[2].iSerialID, 2222);
    WDB_ExpectPort(T(), b.Sim(), 2, TWDBPath::Channel);
    for (int p = 0; p < WDL_MAX_PB; ++p)
        EXPECT_EQ(T().PB_BAK[size_t(p)], p == 2) << p;
}

TEST_F(StatusWDB, APortAskedToBeCheckedIsReadAgainOnceWithTheSameProbe)
{
    Query();
    s.RecheckPort(2);
    // Ports run from 0 to WDL_MAX_PB - 1, so this is the first index outside the range.
    s.RecheckPort(WDL_MAX_PB);  // no such port: nothing
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Result(), "probe 19 2 ok 100 0");
    EXPECT_EQ(b.Commands(), "16 19 64 18 34 52");
    WDB_ExpectPort(T(), b.Sim(), 2, TWDBPath::Channel);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(b.Commands(), "16 19");
    // Every port the logger has; its empty ports refuse their status as removed ones.
    s.RecheckPort(-1);
    // The empty ports add events of their own, so the result is searched for the expected parts
    // and not compared as a whole.
    ASSERT_TRUE(Poll());
    const std::string result = Result();
    for (const char* port : {"probe 19 0", "probe 19 2", "ok 100 0"})
        EXPECT_NE(result.find(port), std::string::npos) << port << " in " << result;
    WDB_ExpectPort(T(), b.Sim(), 0, TWDBPath::Channel);
    WDB_ExpectPort(T(), b.Sim(), 2, TWDBPath::Channel);
}

TEST_F(StatusWDB, AnExchangedProbeWhileRecordingIsNotReadAgain)
{
    b.Sim() = WDB_RichLogger("channel");
    Query();
    ASSERT_TRUE(Poll());
    // The exchange is noticed but not followed up: PB_BAK marks port 2, while the model keeps
    // serial number 1002, since the running recording was programmed with that probe.
    b.Sim().PB[2].Probe = LS::MakeProbe(21, 2222, 2);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Result(), "ok 100 0");
    EXPECT_EQ(b.Commands(), "16 19 24");
    EXPECT_TRUE(T().PB_BAK[2]);
    EXPECT_EQ(T().PB[2].iSerialID, 1002);  // as programmed
}

TEST_F(StatusWDB, ARemovedProbeIsReportedAtOnceAndNotReadFurther)
{
    Query();
    b.Sim().PB[2].Probe = LS::TProbe{};
    ASSERT_TRUE(Poll());
    // The event comes in step 15, not 19: the port's status is the second of the four exchanges,
    // and the two after it are left out.
    EXPECT_EQ(Result(), "probe 15 2 ok 100 0");
    EXPECT_EQ(b.Commands(), "16 19 64 18");
    EXPECT_EQ(T().PB[2].iTypeID, 0);
    EXPECT_EQ(T().PB[2].NumOfSen, 0);
}

TEST_F(StatusWDB, AReReadPortHandsItsReferencesToTheLevelParameterEvenWhenUndefined)
{
    // The port's references are undefined; a sensor keeps an old top-of-casing value.
    b.Sim().PB[2].Probe.Sensors[0].ParamUnitID = 36;
    Query();
    // A value neither the port nor the simulator supplies, so it shows whether a read touched the
    // field: it survives the query and is replaced by the poll.
    T().PB[2].SEN[0].READ.dROK = 77.0;
    b.Sim().PB[2].Probe.SerialID = 1003;
    // The configuration query copies only defined references ...
    ASSERT_TRUE(b.StartAndRun(query));
    EXPECT_EQ(T().PB[2].SEN[0].READ.dROK, 77.0);
    // ... the status poll always.
    b.Sim().PB[2].Probe.SerialID = 1004;
    // The new serial number is what makes the poll read port 2 again; with an unchanged port it
    // would send no port commands and leave 77.0 standing.
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Result(), "probe 19 2 ok 100 0");
    EXPECT_FALSE(T().PB[2].IsROKDefined());
    EXPECT_EQ(T().PB[2].SEN[0].READ.dROK, T().PB[2].READ.ROKInBaseUnit);
}

TEST_F(StatusWDB, TheThirdGenerationAsksOneStatusBlockAndComparesNoPorts)
{
    b.Sim() = WDB_RichLogger("third");
    Query();
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Result(), "ctrl 314 0 ok 320 0");
    // One block, 176, replaces the 16, 19 and 24 of the older loggers; the program read after it
    // is the same.
    EXPECT_EQ(b.Commands(), "176 96 98 98");
    EXPECT_EQ(b.Requests().front().Payload.toHex(' '), "03 00 00 00");
    WDB_ExpectStatus(T(), b.Sim());
    EXPECT_EQ(T().READ.iNumOfRec, b.Sim().RecordCount());
    // The same exchange that gives a probe event on an older logger without recording passes
    // without one here, and the poll sends 176 alone.
    b.Sim().PB[2].Probe = LS::MakeProbe(21, 2222, 2);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Result(), "ok 320 0");
    EXPECT_EQ(b.Commands(), "176");
}

TEST_F(StatusWDB, ARefusedProgramEndsTheProgramReadWithTheChangeEvent)
{
    b.Sim() = WDB_RichLogger("channel");
    Query();
    // Refuses only program reads whose first payload byte is 1; nullopt leaves other requests to
    // the simulator. The emptiness check has to come before the byte is read. A refusal here still
    // ends in ok, unlike a dropped reply to the same command, which ends the poll in step 63 with
    // an error.
    b.Line.Override = [](const LS::TFrame& f) -> std::optional<QByteArray> {
        if (f.Command == WDCB_RECDATA_CTRL_READ && !f.Payload.isEmpty() && f.Payload[0] == 1)
            return TWDBScriptedLine::Nak();
        return std::nullopt;
    };
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Result(), "ctrl 63 0 ok 100 0");
}

// A failed exchange in any step ends the poll cleanly (the program gives no credit)
// and leaves the part of the model it would have filled as it was.
struct StatusFault {
    int Command;
    // The step in which the reply is missed; it appears in both the reset and the error event.
    int Step;
};

class StatusWDBFaults : public StatusWDB, public ::testing::WithParamInterface<StatusFault> {};

TEST_P(StatusWDBFaults, ADroppedReplyEndsThePollInTheErrorEvent)
{
    b.Sim() = WDB_RichLogger("channel");
    Query();
    b.Sim().PB[2].Probe.SerialID = 3333;  // so the port is read again ...
    b.Sim().RecStatus = LS::WDDB_REC_ERASED;
    // One setup cannot reach all steps: a changed port is read again only without a recording, and
    // the recording commands are sent only with one. For these three commands the serial number
    // goes back to 1002, so the port matches the model again.
    if (GetParam().Command == WDCB_STATUS_REC || GetParam().Command == WDCB_RECDATA_READ ||
        GetParam().Command == WDCB_RECDATA_CTRL_READ) {
        b.Sim().RecStatus = LS::WDDB_REC_RUNNING;  // ... or the recording
        b.Sim().PB[2].Probe.SerialID = 1002;
    }
    // Taken after the query and before the poll, so it is the count the failed poll must leave in
    // place.
    const int before = T().READ.iNumOfCtrl;
    b.AddFault(LS::TFaultKind::Drop, GetParam().Command);
    ASSERT_TRUE(Poll());
    const std::string step = std::to_string(GetParam().Step);
    EXPECT_EQ(Result(), "reset " + step + " 0 error " + step + " 0");
    EXPECT_EQ(T().READ.iNumOfCtrl, before);
    if (GetParam().Command == WDCB_STATUS_WDL) {
        // The simulator was switched to erased after the query, so a model still showing running
        // proves that nothing from the lost reply was stored.
        EXPECT_EQ(T().STATUS.iRecStatus, LS::WDDB_REC_RUNNING);  // as the query left it
    }
}

// The first six cases run with the recording erased, the last three with it running.
INSTANTIATE_TEST_SUITE_P(Steps, StatusWDBFaults,
                         ::testing::Values(StatusFault{WDCB_STATUS_WDL, 1}, StatusFault{WDCB_STATUS_PB_ALL, 11},
                                           StatusFault{WDCB_PRBOPTION_READ_PB, 13}, StatusFault{WDCB_STATUS_PB, 15},
                                           StatusFault{WDCB_SENDATA_PB, 17}, StatusFault{WDCB_SENOPTION_READ_PB, 19},
                                           StatusFault{WDCB_STATUS_REC, 51}, StatusFault{WDCB_RECDATA_READ, 61},
                                           StatusFault{WDCB_RECDATA_CTRL_READ, 63}),
                         [](const auto& info) { return "Command" + std::to_string(info.param.Command); });

TEST_F(StatusWDB, AStartWithoutModelEndsInErrorWithoutSending)
{
    // Replaces the target from SetUp. The error carries step 0, ahead of step 1 where the first
    // status exchange takes place.
    s.SetTarget(nullptr);
    ASSERT_TRUE(Poll());
    EXPECT_EQ(Result(), "error 0 0");
    EXPECT_EQ(b.Count(), 0);
}

}  // namespace
