// The probe actions over the real serial transport against the simulated probe on a
// pseudo-terminal: the connect query field by field, its type checks and short paths,
// the speed switch as the probe saw it, the value poll meeting another probe, and
// every fault the probe can be told to make.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PBBSimBench.h"
#include "VLActionPBB.h"
#include "VLValue.h"

// The simulator keeps its own declarations of the command set; the product's are the
// ones meant here.
using VLSimProbe::EFault;
using VLSimProbe::TVLSimAlarm;
using VLSimProbe::TVLSimChannel;
using VLSimProbe::TVLSimFault;
using VLSimProbe::TVLSimLineEvent;
using VLSimProbe::TVLSimProbeConfig;
using VLSimProbe::TVLSimProbeDevice;
using VLSimProbe::TVLSimProbeState;
using VLSimProbe::TVLSimRequestRecord;
using VLSimProbe::VLSimProbe_Preset;

namespace {

using Strings = std::vector<std::string>;

// The two-channel probe (VLP10) with a running recording of one interval program, its
// display, calculation, site and alarm settings filled in.
TVLSimProbeState TwoChannelProbe()
{
    // The names below mix upper and lower case on purpose, since some of them are upper-cased on
    // their way into the model and others are not.
    TVLSimProbeState s = VLSimProbe_Preset(TYPE_ID_VLP10);
    s.iSerialID = 3344;
    s.iBusID = 0x0A0B;
    s.iErrStatus = 0x10;
    s.iBattery = 77;
    s.SEN[0].sAlias = "Pegel";
    s.SEN[0].iViewFormat = 0x6A;  // 6 places, 2 decimals, depth-to-water display
    s.SEN[0].iCalcUnit[0] = UNIT_ID_LVL_CM;
    s.SEN[0].iCalcUnit[1] = UNIT_ID_LVL_CM;
    s.SEN[0].iCalcParam[0] = 1500;
    s.SEN[0].iCalcParam[1] = -250;
    s.SEN[1].sAlias = "Temperatur";
    TVLSimAlarm& a = s.SEN[0].ALARM;
    a.iUnitID = UNIT_ID_LVL_CM;
    a.iModeID = 1;
    a.iOptions = 0x0F;
    a.iLow = 1000;
    a.iHigh = 90000;
    a.iRepMode = 1;
    a.iRepTime = 3600;
    a.iRepValue = 50;
    a.iActive = 0x10;
    // Set relative to the simulated clock, so the status time lies 600 before it whatever clock
    // the preset starts with.
    a.iStatusTime = s.iClock - 600;
    s.SEN[1].ALARM.iUnitID = UNIT_ID_TMP_C;
    // Unlike the 0x0F of the first channel, 0x05 leaves bit 3 clear, so the flags derived from the
    // options are tested both set and clear.
    s.SEN[1].ALARM.iOptions = 0x05;
    s.SEN[1].ALARM.iLow = -500;
    s.INFO.iGOKUnit = UNIT_ID_LVL_CM;
    s.INFO.iROKUnit = UNIT_ID_LVL_CM;
    s.INFO.iGOK = 12000;
    s.INFO.iROK = 250;
    s.INFO.iMediaDensity = 1000000;
    s.INFO.sTSName = "Brunnen 7";
    s.INFO.iAngle = 250;
    s.INFO.sMPName = "mp oben";
    s.iAlarmMode = 2;
    s.iPulseWidth = 4000;
    return s;
}

TVLSimProbeConfig Config(bool pacing)
{
    TVLSimProbeConfig c;
    // The tests here that ask for a faster speed run with pacing on; those that pass false have no
    // speed switch to observe.
    c.bPacing = pacing;
    return c;
}

// A probe with its bench, a query and a model.
struct QueryRun {
    explicit QueryRun(const TVLSimProbeState& state, bool pacing = true, bool recording = true)
        : bench(state, Config(pacing))
    {
        // The recording is generated before the port opens, so it is already there when the query
        // asks for its first status.
        if (recording)
            bench.Sim.With([](TVLSimProbeDevice& d) { return d.PreGenerate(20, 600, 0x3); });
        bench.Wire(query);
        query.SetTarget(target.get());
        // Two credits allow two restarts of a step. The third failure ends the action, as the
        // FAILED list further down shows.
        query.Credit = 2;
        // The query accepts only this type with this add type; a probe that reports anything else
        // ends it with error 3.
        query.ReqTypeID.set(TYPE_ID_VLP10);
        query.ReqTypeIDAdd.set(0);
    }
    bool Run(int maxBaud = 0)
    {
        // With maxBaud left at 0 the dialogue holds no speed switch and ends with "ok 80"; with a
        // faster index it switches back at the end and reports "ok 81". True means only that the
        // action came to an end, with an error too, so the tests also compare Results.
        if (!bench.Open())
            return false;
        query.SetMaxBaud(maxBaud);
        query.Start();
        return bench.Run(query);
    }
    TPBBSimBench bench;
    // Declared before the query, so the model outlives the action that works on it.
    std::unique_ptr<TVLTarget> target = std::make_unique<TVLTarget>();
    TVLQueryPBB query{QStringLiteral("QueryPBB")};
};

std::vector<int> Bauds(const std::vector<TVLSimLineEvent>& events)
{
    std::vector<int> v;
    // Only speed changes are kept, in the order in which the probe noticed them.
    for (const TVLSimLineEvent& e : events)
        if (e.Kind == TVLSimLineEvent::EKind::BaudChanged)
            v.push_back(e.iValue);
    return v;
}

}  // namespace

TEST(ActionPBBSim, QueryFillsTheModelFieldByField)
{
    QueryRun run(TwoChannelProbe());
    ASSERT_TRUE(run.Run(BAUDRATE_INDEX_115200));
    EXPECT_EQ(run.bench.Results, Strings{"ok 81"});
    // The two 8s are the speed switches. The first comes right after the opening requests and the
    // second closes the dialogue, so everything between them runs at the fast speed.
    EXPECT_EQ(run.bench.Commands(), "0 12 8 16 32 61 61 57 57 96 98 112 128 182 176 178 176 178 8");

    // The expected values come from the probe's state after the run, not from the preset, so
    // whatever the generated recording changed in the state is included.
    const TVLSimProbeState s = run.bench.Sim.State();
    const TVLTarget& t = *run.target;
    EXPECT_EQ(t.MAIN.iTypeID, s.iTypeID);
    EXPECT_EQ(t.MAIN.iSerialID, s.iSerialID);
    EXPECT_EQ(t.MAIN.iBusID, s.iBusID);
    EXPECT_EQ(t.MAIN.iTypeIDAdd, s.iTypeIDAdd);
    EXPECT_EQ(t.MAIN.iMaxOfSen, s.iMaxOfSen);
    EXPECT_EQ(t.MAIN.iVersion, s.iVersion);
    EXPECT_EQ(t.MAIN.iDate, s.iDate);
    EXPECT_EQ(t.MAIN.iHW_OPT_1, s.iHW_OPT_1);
    EXPECT_EQ(t.MAIN.iHW_OPT_2, s.iHW_OPT_2);
    EXPECT_EQ(t.MAIN.iMemSize, s.iMemSize);
    EXPECT_EQ(t.MAIN.iSectorSize, s.iSectorSize);

    EXPECT_EQ(t.STATUS.iRecStatus, s.iRecStatus);
    EXPECT_EQ(t.STATUS.iRecStatus, PBDB_REC_RUNNING);
    EXPECT_EQ(t.STATUS.iErrStatus, s.iErrStatus);
    EXPECT_EQ(t.STATUS.iSenStatus, s.iSenStatus);
    EXPECT_EQ(t.STATUS.iBatteryVolt, s.iBatteryVolt);
    EXPECT_EQ(t.STATUS.iBattery, s.iBattery);
    EXPECT_EQ(t.Time.iActual, s.iClock);
    EXPECT_EQ(t.READ.iRecCount, s.iRecCount);
    EXPECT_EQ(t.READ.iAccCount, s.iAccCount);

    // The loop below compares both channels, so a wrong count has to end the test here.
    ASSERT_EQ(t.iNumOfSen, 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TSensor& m = t.SEN[size_t(i)];
        const TVLSimChannel& c = s.SEN[size_t(i)];
        EXPECT_EQ(m.iTypeID, c.iTypeID);
        EXPECT_EQ(m.iSensorID, c.iSensorID);
        EXPECT_EQ(m.iSensorUnitID, c.iSensorUnitID);
        EXPECT_EQ(m.iSerialID, c.iSerialID);
        EXPECT_EQ(m.iSize, c.ValueSize());
        EXPECT_EQ(m.iBaseCalDate, c.iBaseCalDate);
        EXPECT_EQ(m.iUserCalDate, c.iUserCalDate);
        EXPECT_EQ(m.iDigits, c.iDigits);
        EXPECT_EQ(m.iRangeMin, c.iRangeMin);
        EXPECT_EQ(m.iRangeMax, c.iRangeMax);
        EXPECT_EQ(m.READ.OUTPUT.iUnitID, c.iViewUnitID);
        // One format byte fills three fields: 0x6A gives 0x6A & 7 = 2 decimals, bit 3 set for the
        // depth-to-water display, and 0x6A >> 4 = 6 places.
        EXPECT_EQ(m.READ.OUTPUT.iPrec, c.iViewFormat & 0x07);
        EXPECT_EQ(m.READ.OUTPUT.bIsAbstich, (c.iViewFormat & 0x08) != 0);
        EXPECT_EQ(m.READ.OUTPUT.iLen, c.iViewFormat >> 4);
        EXPECT_EQ(m.READ.ALIAS.sAlias, c.sAlias);
        // A name read from the probe clears the default mark. The NAK test below shows the
        // opposite case.
        EXPECT_FALSE(m.READ.ALIAS.bIsDefault);
        EXPECT_EQ(m.READ.CALC.iUnitID[0], c.iCalcUnit[0]);
        EXPECT_EQ(m.READ.CALC.iUnitID[1], c.iCalcUnit[1]);
        EXPECT_EQ(m.READ.CALC.iParam[0], c.iCalcParam[0]);
        EXPECT_EQ(m.READ.CALC.iParam[1], c.iCalcParam[1]);
        EXPECT_TRUE(m.bIsRec);
        const TSensorAlarmSet& a = m.READ.ALARM;
        EXPECT_EQ(a.iUnitID, c.ALARM.iUnitID);
        EXPECT_EQ(a.iModeID, c.ALARM.iModeID);
        EXPECT_EQ(a.iOptions, c.ALARM.iOptions);
        EXPECT_EQ(a.iLow, c.ALARM.iLow);
        EXPECT_EQ(a.iHigh, c.ALARM.iHigh);
        EXPECT_EQ(a.iRepMode, c.ALARM.iRepMode);
        EXPECT_EQ(a.iRepOptions, c.ALARM.iRepOptions);
        EXPECT_EQ(a.iRepTime, c.ALARM.iRepTime);
        EXPECT_EQ(a.iRepValue, c.ALARM.iRepValue);
        // Both flags are derived from the option bits: 0x0F sets both, while 0x05 on the second
        // channel sets the low limit's flag and leaves the high one off.
        EXPECT_EQ(a.bIsLowDefined, (c.ALARM.iOptions & 1) != 0);
        EXPECT_EQ(a.bIsHighEnabled, (c.ALARM.iOptions & 8) != 0);
        EXPECT_EQ(a.Status, c.ALARM.StatusByte());
        EXPECT_EQ(a.StatusTime, c.ALARM.iStatusTime);
    }

    EXPECT_EQ(t.READ.iUser, s.iRecUser);
    EXPECT_EQ(t.READ.iOptions, s.iRecOptions);
    EXPECT_EQ(t.READ.iRecSize, s.RecSize());
    // A stored record is four bytes longer than its values alone. The record count below divides
    // by the same sum.
    EXPECT_EQ(t.READ.iRecSizeWithT, s.RecSize() + 4);
    EXPECT_EQ(t.READ.MASK.Words[0], s.iMask);
    // The record name arrives in upper case, so the expected side is converted too, while the
    // program name further down is compared as it stands.
    EXPECT_EQ(t.READ.sName, CP_UpperCase(s.sRecName));
    // CTRL[0] is read next, which needs the count to be right.
    ASSERT_EQ(t.READ.iNumOfCtrl, s.CTRL.size());
    const TCtrl& prg = t.READ.CTRL[0];
    EXPECT_EQ(prg.iOptions, PBDB_OPT_DELTA);
    EXPECT_EQ(prg.iUser, s.CTRL[0].iUser);
    EXPECT_EQ(prg.Start, s.CTRL[0].Start);
    EXPECT_EQ(prg.Stop, s.CTRL[0].Stop);
    EXPECT_EQ(prg.sName, s.CTRL[0].sName);
    EXPECT_EQ(prg.DELTA, 600u);

    const TInfo& i = t.READ.INFO;
    EXPECT_EQ(i.iGOKUnit, s.INFO.iGOKUnit);
    EXPECT_EQ(i.iROKUnit, s.INFO.iROKUnit);
    EXPECT_EQ(i.iGOK, s.INFO.iGOK);
    EXPECT_EQ(i.iROK, s.INFO.iROK);
    EXPECT_EQ(i.iMediaDensity, qint32(s.INFO.iMediaDensity));
    // Site names are upper-cased in the model, whereas the channel names above keep their case.
    EXPECT_EQ(i.sTSName, AnsiString("BRUNNEN 7"));
    EXPECT_EQ(i.sMPName, AnsiString("MP OBEN"));
    EXPECT_EQ(i.iAngle, 250);
    // The stored value is converted with the density the model itself holds, so the expectation
    // must use t.GetDensity() and not a fixed number. The first channel has to carry the same
    // converted value.
    EXPECT_DOUBLE_EQ(i.dROKInBaseUnit, VALUE_SensorValToBaseVal(UNIT_ID_LVL_CM, 250, t.GetDensity()));
    EXPECT_DOUBLE_EQ(t.SEN[0].READ.PARAM.dParamROKbase, i.dROKInBaseUnit);

    // The count is worked out from the simulated data file: with 8 value bytes a record takes 12,
    // so 240 bytes would be 20 records.
    const qint32 records = qint32(run.bench.Sim.DataFileBytes().size() / (4 + s.RecSize()));
    EXPECT_EQ(t.READ.iNumOfRec, records);
    EXPECT_GT(t.READ.iFreeOfRec, 0);
    // Just the order of the two times is checked. They may be equal, but the first must not be
    // zero.
    EXPECT_NE(t.Time.iFirst, 0u);
    EXPECT_GE(t.Time.iLast, t.Time.iFirst);

    EXPECT_EQ(t.READ.ALARM.Mode, s.iAlarmMode);
    EXPECT_EQ(t.READ.ALARM.PulseWidth, qint32(s.iPulseWidth));
}

TEST(ActionPBBSim, TheSpeedSwitchAndBackShowInTheProbesLog)
{
    QueryRun run(TwoChannelProbe());
    ASSERT_TRUE(run.Run(BAUDRATE_INDEX_115200));
    EXPECT_EQ(run.bench.Results, Strings{"ok 81"});
    // An exact list: the probe saw one change up and one back, with no other speed tried in
    // between.
    EXPECT_EQ(Bauds(run.bench.Sim.Events()), (std::vector<int>{115200, 9600}));
    std::vector<QByteArray> switches;
    for (const TVLSimRequestRecord& r : run.bench.Sim.Requests())
        if (r.iCommand == PBCB_BAUDRATE)
            switches.push_back(r.Payload);
    // The payload is two bytes, index 4 for the fast speed and 0 for the way back. The explicit
    // length is needed because a QByteArray built from the literal alone would stop at the first
    // zero byte.
    EXPECT_EQ(switches, (std::vector<QByteArray>{QByteArray("\x04\x00", 2), QByteArray("\x00\x00", 2)}));
    EXPECT_EQ(run.bench.Comm.BaudRate(), br9600);
    // Every request between the two switches went at the fast speed and was heard.
    EXPECT_EQ(run.bench.Sim.Counters().iBytesWrongSpeed, 0);
}

TEST(ActionPBBSim, TypeChecksRefuseAnotherProbe)
{
    struct Row {
        const char* name;
        int typeID;
        int typeIDAdd;
    };
    // The first row differs in the type itself. The second has the right type, and only its add
    // type, 16 instead of 0, gives it away.
    for (const Row& r : {Row{"another type", TYPE_ID_VLL10, 0}, Row{"another add type", TYPE_ID_VLP10, 16}}) {
        SCOPED_TRACE(r.name);
        TVLSimProbeState s = VLSimProbe_Preset(r.typeID);
        s.iTypeIDAdd = uint8_t(r.typeIDAdd);
        QueryRun run(s, false, false);
        ASSERT_TRUE(run.Run());
        // No reset comes before the error: a wrong type is final and uses up no credit.
        EXPECT_EQ(run.bench.Results, Strings{"error 3"});
        EXPECT_TRUE(run.query.IsNotRequested);
        // The refusal comes after the very first request, so nothing more is asked of a foreign
        // probe.
        EXPECT_EQ(run.bench.Commands(), "0");
    }
}

TEST(ActionPBBSim, RecordStatusZeroSkipsToTheEndSteps)
{
    TVLSimProbeState s = TwoChannelProbe();
    s.iRecStatus = PBDB_REC_NONE;
    // No recording is generated here, so the empty record status set above is what the query
    // meets.
    QueryRun run(s, true, false);
    ASSERT_TRUE(run.Run(BAUDRATE_INDEX_115200));
    EXPECT_EQ(run.bench.Results, Strings{"ok 81"});
    // The closing 8 shows that the short path still switches the speed back. The requests between
    // 32 and that switch in the full dialogue are all left out.
    EXPECT_EQ(run.bench.Commands(), "0 12 8 16 32 8");
    // The channel list is still read on this path; only the record programs stay empty.
    EXPECT_EQ(run.target->iNumOfSen, 2);
    EXPECT_EQ(run.target->READ.iNumOfCtrl, 0);
}

TEST(ActionPBBSim, AChannelAnsweredWithNakIsSkipped)
{
    QueryRun run(TwoChannelProbe(), false);
    // A count of 1 spoils only the first of these requests, so the first channel is refused and
    // the second is answered normally.
    run.bench.Sim.AddFault(TVLSimFault::Make(EFault::Nak, PBCB_VALUE_VIEW_READ, 1));
    ASSERT_TRUE(run.Run());
    // The NAK causes no reset at this step, unlike at the channel list, where the fault table
    // expects a retry.
    EXPECT_EQ(run.bench.Results, Strings{"ok 80"});
    // This is the full dialogue without the two speed switches. The refused request is not sent a
    // second time.
    EXPECT_EQ(run.bench.Commands(), "0 12 16 32 61 61 57 57 96 98 112 128 182 176 178 176 178");
    // The skipped channel keeps its default name, and the next one is still read, so a refusal
    // does not end the loop over the channels.
    EXPECT_TRUE(run.target->SEN[0].READ.ALIAS.bIsDefault);
    EXPECT_EQ(run.target->SEN[1].READ.ALIAS.sAlias, AnsiString("Temperatur"));
}

TEST(ActionPBBSim, AnAngleOf9001ReadsAsZero)
{
    TVLSimProbeState s = TwoChannelProbe();
    s.INFO.iAngle = 9001;
    QueryRun run(s, false);
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(run.bench.Results, Strings{"ok 80"});
    // The zero must reach both the site data and the channel's own parameter. An ordinary angle
    // such as the 250 in the first test passes unchanged.
    EXPECT_EQ(run.target->READ.INFO.iAngle, 0);
    EXPECT_DOUBLE_EQ(run.target->SEN[0].READ.PARAM.dAngle, 0.0);
}

TEST(ActionPBBSim, AnotherSerialIdRaisesOnlyDevChanged)
{
    TPBBSimBench bench(TwoChannelProbe(), Config(false));
    auto target = std::make_unique<TVLTarget>();
    TVLValuePBB value(QStringLiteral("ValuePBB"));
    bench.Wire(value);
    value.SetTarget(target.get());
    value.SerialID = 3344;
    // The bench is captured by reference and the label by value. The label points to a string
    // literal, so it stays valid as long as the callbacks do.
    auto note = [&](const char* what) {
        return [&bench, what](TVLAction*, int step, int) {
            bench.Results.push_back(std::string(what) + " " + std::to_string(step));
        };
    };
    // These hooks come on top of the OK, error and reset ones set by Wire, so Results shows every
    // callback in the order it fired.
    value.OnStatus = note("status");
    value.OnDataInfo = note("datainfo");
    value.OnValue = note("value");
    value.OnCtrlChanged = note("ctrl");
    value.OnDevChanged = note("devchanged");
    ASSERT_TRUE(bench.Open());
    bench.Sim.AddFault(TVLSimFault::Make(EFault::OtherSerialID, PBCB_STATUS, 1));
    value.Start();
    ASSERT_TRUE(bench.Run(value));
    // The single entry proves that neither the status hook nor the OK or error hook fired for the
    // foreign reply.
    EXPECT_EQ(bench.Results, Strings{"devchanged 2"});
    EXPECT_FALSE(value.Enabled());
    // The action has stopped by itself and left no time-out armed behind it.
    EXPECT_FALSE(bench.Timer.IsActive());
    // The foreign probe's status must not get into the model, which still holds its initial zero.
    EXPECT_EQ(target->STATUS.iRecStatus, 0);
    EXPECT_EQ(bench.Commands(), "16");

    // The same probe under its own serial id gets the whole poll.
    bench.Results.clear();
    // No connect query has run here, so the serial id and the number of channels are put into the
    // model by hand.
    target->MAIN.iSerialID = 3344;
    target->iNumOfSen = 2;
    value.Start();
    ASSERT_TRUE(bench.Run(value));
    // The fault was used up by the first poll, so this one runs through. The data info and program
    // hooks stay silent.
    EXPECT_EQ(bench.Results, (Strings{"status 2", "value 61", "ok 61"}));
}

// Every fault the probe can make, once and for good, on the channel list of a probe
// without a recording: a retry or a clean error, never a hang, and after an OK the
// same model as without the fault.
struct FaultRow {
    const char* name;
    EFault kind;
    int count;  // -1: every reply
    // The complete list of callbacks in order, so an extra or missing retry fails the row as well.
    std::vector<std::string> results;
};

class ActionPBBSimFaults : public ::testing::TestWithParam<FaultRow> {};

TEST_P(ActionPBBSimFaults, EndInARetryOrACleanError)
{
    const FaultRow& row = GetParam();
    TVLSimProbeState s = TwoChannelProbe();
    // An empty record status keeps the dialogue short; the faulty channel list is still part of
    // it.
    s.iRecStatus = PBDB_REC_NONE;
    QueryRun run(s, false, false);
    // The fault applies only to replies to the channel list request, which is why the resets and
    // errors expected below name step 11.
    TVLSimFault f = TVLSimFault::Make(row.kind, PBCB_SENSOR_ALL, row.count);
    // The pause between the two parts of a split reply is 20 ms, short enough for the action to
    // take them as one reply without a retry.
    if (row.kind == EFault::Split)
        f.iGapMs = 20;
    run.bench.Sim.AddFault(f);
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(run.bench.Results, row.results);
    const TVLTarget& t = *run.target;
    // rfind with position 0 tests for the prefix "ok". The last callback decides whether the model
    // must be complete or untouched.
    if (row.results.back().rfind("ok", 0) == 0) {
        EXPECT_EQ(t.MAIN.iSerialID, 3344);
        ASSERT_EQ(t.iNumOfSen, 2);
        EXPECT_EQ(t.SEN[0].iSensorID, s.SEN[0].iSensorID);
        EXPECT_EQ(t.SEN[1].iSensorID, s.SEN[1].iSensorID);
        EXPECT_EQ(t.SEN[1].iRangeMin, s.SEN[1].iRangeMin);
    } else {
        // Nothing of the refused channel list went into the model.
        EXPECT_EQ(t.iNumOfSen, 0);
    }
}

// The second number falls with every restart. Here the first attempt fails and the repeated
// request succeeds.
const Strings RETRIED = {"reset 11 2", "ok 80"};
// Three attempts in all: two restarts with 2 and then 1 reported, then the error.
const Strings FAILED = {"reset 11 2", "reset 11 1", "error 11"};

// Rows expecting a bare "ok 80" describe replies that are accepted at once: a zero checksum passes
// where a wrong one is refused, and split or trailing bytes do no harm. The rows with -1 repeat
// the fault on every reply until the credit is gone.
INSTANTIATE_TEST_SUITE_P(
    Faults, ActionPBBSimFaults,
    ::testing::Values(
        FaultRow{"ignored", EFault::IgnoreRequest, 1, RETRIED}, FaultRow{"dropped", EFault::DropReply, 1, RETRIED},
        FaultRow{"delayed", EFault::Delay, 1, RETRIED}, FaultRow{"nak", EFault::Nak, 1, RETRIED},
        FaultRow{"ack", EFault::AckInsteadOfData, 1, RETRIED}, FaultRow{"badsum", EFault::BadChecksum, 1, RETRIED},
        FaultRow{"zerosum", EFault::ZeroChecksum, 1, {"ok 80"}}, FaultRow{"etx", EFault::WrongEtx, 1, RETRIED},
        FaultRow{"truncated", EFault::Truncate, 1, RETRIED}, FaultRow{"split", EFault::Split, 1, {"ok 80"}},
        // Bytes behind the reply reach the next wait, which drops them.
        FaultRow{"trailing", EFault::Trailing, 1, {"ok 80"}},
        FaultRow{"serial", EFault::OtherSerialID, 1, RETRIED}, FaultRow{"command", EFault::OtherCommand, 1, RETRIED},
        FaultRow{"dropped for good", EFault::DropReply, -1, FAILED},
        FaultRow{"delayed for good", EFault::Delay, -1, FAILED}, FaultRow{"nak for good", EFault::Nak, -1, FAILED},
        FaultRow{"ack for good", EFault::AckInsteadOfData, -1, FAILED},
        FaultRow{"badsum for good", EFault::BadChecksum, -1, FAILED},
        FaultRow{"etx for good", EFault::WrongEtx, -1, FAILED},
        FaultRow{"truncated for good", EFault::Truncate, -1, FAILED},
        FaultRow{"serial for good", EFault::OtherSerialID, -1, FAILED},
        FaultRow{"command for good", EFault::OtherCommand, -1, FAILED}),
    [](const ::testing::TestParamInfo<FaultRow>& info) {
        // Test names may hold only letters, digits and underscores, so "nak for good" becomes
        // nak_for_good. Row names must stay distinct after this change. The cast keeps isalnum
        // defined for negative char values.
        std::string n = info.param.name;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });
