// The connect query against a scripted probe: what it asks in which order, what it
// makes of every answer, and how it treats answers it cannot use.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "PBBScriptedProbe.h"
#include "VLActionPBB.h"
#include "VLValue.h"

namespace {

using R = TPBBReply;

// Joins a scripted probe, a target model and the query under test. Members are destroyed in
// reverse order, so the query goes before the target and the bench it is wired to.
class QueryPBB : public ::testing::Test {
protected:
    void SetUp() override
    {
        PBB_TwoChannelProbe(bench.Line);
        bench.Wire(query);
        query.SetTarget(target.get());
        // Two attempts: a step that fails twice ends the query with an error.
        query.Credit = 2;
        // The query accepts a probe by type and additional type. Both sets must be filled before
        // the start, as the identity reply is checked against them at once.
        query.ReqTypeID.set(TYPE_ID_VLP10);
        query.ReqTypeIDAdd.set(0);
    }
    // Starts the query and runs it to its end; false when it would hang.
    bool Run(int maxBaud = 0)
    {
        // The speed limit has to be set before Start. With 0 the query stays at the speed it
        // begins with and ends with code 80 in place of 81.
        query.SetMaxBaud(maxBaud);
        query.Start();
        return bench.Run(query);
    }
    std::vector<std::string> Results() const { return bench.Results; }
    // Compares whole log lines, so a part of a line does not match.
    bool Logged(const std::string& line) const
    {
        return std::find(bench.Line.Log.begin(), bench.Line.Log.end(), line) != bench.Line.Log.end();
    }

    TPBBBench bench;
    std::unique_ptr<TVLTarget> target = std::make_unique<TVLTarget>();
    TVLQueryPBB query{QStringLiteral("QueryPBB")};
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(QueryPBB, FillsTheModelFieldByField)
{
    ASSERT_TRUE(Run(BAUDRATE_INDEX_115200));
    EXPECT_EQ(Results(), Strings{"ok 81"});
    // The order of the dialogue: identity, version, speed up (8), status, channels, then view (61)
    // and calculation (57) for both channels, recording, program, site, memory and alarm presets.
    // After that come alarm and alarm status channel by channel, and last the speed back down (8).
    EXPECT_EQ(bench.Line.Commands(), "0 12 8 16 32 61 61 57 57 96 98 112 128 182 176 178 176 178 8");
    // The explicit length of 2 is needed, because the payload holds a zero byte at which a C
    // string would end. The third request asks for the higher speed, and the last one, 00 00,
    // takes it back.
    EXPECT_EQ(bench.Line.Requests[2].payload, QByteArray("\x04\x00", 2));
    EXPECT_EQ(bench.Line.Requests.back().payload, QByteArray("\x00\x00", 2));
    EXPECT_TRUE(Logged("baud 115200"));
    // The last entry matters: the line must be handed back at 9600 for whatever action comes next.
    EXPECT_EQ(bench.Line.Log.back(), "baud 9600");
    EXPECT_EQ(bench.Line.Baud, 9600);
    EXPECT_EQ(NameOfAction, QStringLiteral("QueryPBB"));
    EXPECT_FALSE(query.IsNotRequested);

    const TVLTarget& t = *target;
    EXPECT_EQ(t.MAIN.iTypeID, 9);
    EXPECT_EQ(t.MAIN.iSerialID, 4711);
    EXPECT_EQ(t.MAIN.iBusID, 0x0102);
    EXPECT_EQ(t.MAIN.iTypeIDAdd, 0);
    EXPECT_EQ(t.MAIN.iMaxOfSen, 8);
    EXPECT_EQ(t.MAIN.iVersion, 9100);
    EXPECT_EQ(t.MAIN.iDate, 0x4A21);
    EXPECT_EQ(t.MAIN.iHW_OPT_1, 0x20);
    EXPECT_EQ(t.MAIN.iMemSize, 1048576u);
    EXPECT_EQ(t.MAIN.iSectorSize, 4096u);

    EXPECT_EQ(t.STATUS.iRecStatus, 5);
    EXPECT_EQ(t.STATUS.iErrStatus, 0x10);
    EXPECT_EQ(t.STATUS.iFlags, 0x01);
    EXPECT_EQ(t.STATUS.iSenStatus, 0x07);
    EXPECT_EQ(t.STATUS.iBatteryVolt, 36);
    EXPECT_EQ(t.STATUS.iBattery, 80);
    EXPECT_EQ(t.Time.iActual, 900000000u);
    EXPECT_EQ(t.READ.iRecCount, 1234);
    EXPECT_EQ(t.READ.iAccCount, 3);

    // An assertion that stops the test, since the comparisons below mean nothing unless both
    // channels were read.
    ASSERT_EQ(t.iNumOfSen, 2);
    const TSensor& p = t.SEN[0];
    const TSensor& c = t.SEN[1];
    EXPECT_EQ(p.iTypeID, 20);
    EXPECT_EQ(p.iSensorID, SENSOR_ID_PRS);
    EXPECT_EQ(p.iSensorUnitID, UNIT_ID_PRS_MBAR);
    EXPECT_EQ(p.iSerialID, 1001);
    EXPECT_EQ(p.iSize, 2);
    EXPECT_EQ(p.iBaseCalDate, 0x1111);
    EXPECT_EQ(p.iUserCalDate, 0x2222);
    EXPECT_EQ(p.iDigits, 60000u);
    EXPECT_EQ(p.iRangeMax, 10000);
    EXPECT_EQ(c.iSensorID, SENSOR_ID_TMP);
    EXPECT_EQ(c.iRangeMin, -5000);
    EXPECT_EQ(c.iRangeMax, 45000);

    // Unit, decimals, length and alias come from the view reply of the channel, not from the
    // channel table checked above.
    EXPECT_EQ(p.READ.OUTPUT.iUnitID, UNIT_ID_LVL_CM);
    EXPECT_EQ(p.READ.OUTPUT.iPrec, 2);
    EXPECT_TRUE(p.READ.OUTPUT.bIsAbstich);
    EXPECT_EQ(p.READ.OUTPUT.iLen, 6);
    EXPECT_EQ(p.READ.ALIAS.sAlias, AnsiString("Pegel"));
    EXPECT_FALSE(p.READ.ALIAS.bIsDefault);
    EXPECT_EQ(c.READ.OUTPUT.iUnitID, UNIT_ID_TMP_C);
    EXPECT_EQ(c.READ.OUTPUT.iPrec, 1);
    EXPECT_FALSE(c.READ.OUTPUT.bIsAbstich);
    EXPECT_EQ(c.READ.OUTPUT.iLen, 5);

    EXPECT_EQ(p.READ.CALC.iUnitID[0], UNIT_ID_LVL_CM);
    EXPECT_EQ(p.READ.CALC.iUnitID[1], UNIT_ID_LVL_CM);
    EXPECT_EQ(p.READ.CALC.iParam[0], 1500);
    EXPECT_EQ(p.READ.CALC.iParam[1], -250);

    EXPECT_EQ(t.READ.iUser, 0x4241);
    EXPECT_EQ(t.READ.iRecSize, 4);
    EXPECT_EQ(t.READ.iRecSizeWithT, 8);
    EXPECT_EQ(t.READ.iNumOfCtrl, 1);
    // Mask 3 has bits 0 and 1 set, one for each channel, which agrees with bIsRec being true for
    // both. The second recorded channel gets value offset 1.
    EXPECT_EQ(t.READ.MASK.Words[0], 3u);
    EXPECT_EQ(t.READ.MASK.Words[1], 0u);
    EXPECT_EQ(t.READ.sName, AnsiString("MESSUNG A"));
    EXPECT_TRUE(p.bIsRec);
    EXPECT_TRUE(c.bIsRec);
    EXPECT_EQ(c.iValueOffset, 1);

    const TCtrl& prg = t.READ.CTRL[0];
    EXPECT_EQ(prg.iOptions, PBDB_OPT_DELTA);
    EXPECT_EQ(prg.iUser, 0x4241);
    EXPECT_EQ(prg.Start, 900000000u);
    EXPECT_EQ(prg.Stop, 0x7FFFFFFFu);
    EXPECT_EQ(prg.sName, AnsiString("INTERVALL"));
    EXPECT_EQ(prg.DELTA, 3600u);

    const TInfo& i = t.READ.INFO;
    EXPECT_EQ(i.iGOKUnit, UNIT_ID_LVL_CM);
    EXPECT_EQ(i.iGOK, 12000);
    EXPECT_EQ(i.iROK, 500);
    EXPECT_EQ(i.iMediaDensity, 1000000);
    // DENSITY is shared state outside the target, set from the site reply as a side effect of the
    // query.
    EXPECT_EQ(DENSITY, VALUE_GetValidDensity(1000000));
    EXPECT_EQ(i.sTSName, AnsiString("BRUNNEN 7"));
    EXPECT_EQ(i.sMPName, AnsiString("MP OBEN"));
    EXPECT_EQ(i.iAngle, 250);
    EXPECT_DOUBLE_EQ(i.dAngle, 2.5);
    // The expected value comes from the same conversion function with unit, raw value and density.
    // This checks that the query passes the right inputs, not the conversion itself.
    EXPECT_DOUBLE_EQ(i.dGOKInBaseUnit, VALUE_SensorValToBaseVal(UNIT_ID_LVL_CM, 12000, t.GetDensity()));
    // Values of the site are also copied into the channels: the reference levels are checked in
    // the first one and the angle in the second.
    EXPECT_DOUBLE_EQ(p.READ.PARAM.dParamGOKbase, i.dGOKInBaseUnit);
    EXPECT_DOUBLE_EQ(p.READ.PARAM.dParamROKbase, i.dROKInBaseUnit);
    EXPECT_DOUBLE_EQ(c.READ.PARAM.dAngle, 2.5);

    EXPECT_EQ(t.READ.iFreeOfRec, 5000);
    EXPECT_EQ(t.READ.iNumOfRec, 300);
    EXPECT_EQ(t.Time.iFirst, 899000000u);
    EXPECT_EQ(t.Time.iLast, 899900000u);
    EXPECT_EQ(t.Time.iAccess, 899950000u);
    EXPECT_EQ(t.Time.iNext, 900003600u);

    EXPECT_EQ(t.READ.ALARM.Mode, 1);
    EXPECT_EQ(t.READ.ALARM.PulseWidth, 6000);
    const TSensorAlarmSet& a = p.READ.ALARM;
    EXPECT_EQ(a.iUnitID, UNIT_ID_LVL_CM);
    // The four low bits are the defined and enabled flags of the low and high limits, so 0F turns
    // on all four. The second channel has its low limit alone, which shows that the flags are told
    // apart.
    EXPECT_EQ(a.iOptions, 0x0F);
    EXPECT_TRUE(a.bIsLowDefined && a.bIsHighDefined && a.bIsLowEnabled && a.bIsHighEnabled);
    EXPECT_EQ(a.iLow, 1000);
    EXPECT_EQ(a.iHigh, 5000);
    EXPECT_DOUBLE_EQ(a.dLow, VALUE_BaseValToUnitVal(UNIT_ID_LVL_CM, 1000, t.GetDensity()));
    EXPECT_EQ(a.iRepMode, 1);
    EXPECT_EQ(a.iRepTime, 3600);
    EXPECT_EQ(a.iRepValue, 50);
    EXPECT_EQ(a.Status, 0x10);
    EXPECT_EQ(a.StatusTime, 899990000u);
    const TSensorAlarmSet& b = c.READ.ALARM;
    EXPECT_TRUE(b.bIsLowDefined && b.bIsLowEnabled);
    EXPECT_FALSE(b.bIsHighDefined || b.bIsHighEnabled);
    EXPECT_EQ(b.iLow, -1000);
}

TEST_F(QueryPBB, TypeAndAddTypeChecks)
{
    struct Row {
        const char* name;
        int typeID;
        int typeIDAdd;  // -1: a two-byte identity reply without it
        std::vector<int> reqAdd;
        bool accepted;
    };
    // Holds the numbers 0 to 63, so the row with add type 70 is refused because of its range and
    // not because a bit was left out.
    std::vector<int> every(64);
    for (int k = 0; k < 64; ++k)
        every[size_t(k)] = k;
    // A two-byte identity has no add type and counts as 0, and 0 passes even when the requested
    // set is empty.
    const Row rows[] = {
        {"two-byte identity", 9, -1, {0}, true},      {"add type 0 always passes", 9, 0, {}, true},
        {"another type", 8, -1, {0}, false},          {"add type not requested", 9, 16, {0}, false},
        {"add type requested", 9, 16, {0, 16}, true}, {"add type beyond the set", 9, 70, every, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The rows share the fixture's bench, so results and requests of the row before must go
        // first, or the comparisons below would see both runs.
        bench.Results.clear();
        bench.Line.Requests.clear();
        bench.Line.TypeID = uint8_t(r.typeID);
        bench.Line.Replies[0] = r.typeIDAdd < 0 ? R::Data(TPBBPayload().U16(0, 7))
                                                : R::Data(TPBBPayload().U16(0, 7).U8(2, uint32_t(r.typeIDAdd)));
        // Also drops the 0 entered by SetUp, so the row with an empty set is really empty.
        query.ReqTypeIDAdd.reset();
        for (int k : r.reqAdd)
            query.ReqTypeIDAdd.set(size_t(k));
        ASSERT_TRUE(Run());
        EXPECT_EQ(query.IsNotRequested, !r.accepted);
        if (r.accepted) {
            EXPECT_EQ(Results(), Strings{"ok 80"});
            EXPECT_EQ(target->MAIN.iTypeIDAdd, r.typeIDAdd < 0 ? 0 : r.typeIDAdd);
        } else {
            // Refused at once: no retry, nothing asked beyond the identity.
            EXPECT_EQ(Results(), Strings{"error 3"});
            EXPECT_EQ(bench.Line.Commands(), "0");
        }
    }
    // Even with all bits on, a number outside the set must give false. The range has to be checked
    // before the bit is read, since -1 turned into an unsigned index would be huge.
    EXPECT_FALSE(TVLQueryPBB::IsInTypeSet(TVLTypeIDSet().set(), 70));
    EXPECT_FALSE(TVLQueryPBB::IsInTypeSet(TVLTypeIDSet().set(), -1));
    EXPECT_TRUE(TVLQueryPBB::IsInTypeSet(TVLTypeIDSet().set(), 63));
}

TEST_F(QueryPBB, RecordStatusZeroGoesToTheEndSteps)
{
    // Writing at offset 12 makes the reply 14 bytes long, the least a status reply needs. A
    // shorter one would be taken as corrupt and the status byte never looked at.
    bench.Line.Replies[16] = R::Data(TPBBPayload().U8(0, PBDB_REC_NONE).U16(12, 0));
    ASSERT_TRUE(Run(BAUDRATE_INDEX_115200));
    EXPECT_EQ(Results(), Strings{"ok 81"});
    // The channel table is still read, but views, recording and alarms are left out. The closing 8
    // shows that the speed is taken back on this shorter path too.
    EXPECT_EQ(bench.Line.Commands(), "0 12 8 16 32 8");
    EXPECT_EQ(target->iNumOfSen, 2);
    EXPECT_EQ(bench.Line.Baud, 9600);
}

TEST_F(QueryPBB, WithoutMaxBaudNoSpeedSwitchIsAsked)
{
    ASSERT_TRUE(Run(0));
    EXPECT_EQ(Results(), Strings{"ok 80"});
    EXPECT_EQ(bench.Line.Commands(), "0 12 16 32 61 61 57 57 96 98 112 128 182 176 178 176 178");
    EXPECT_FALSE(Logged("baud 115200"));
}

TEST_F(QueryPBB, NakSkipsOnlyWhereTheDialogueAllowsIt)
{
    struct Row {
        const char* name;
        int cmd;
        int channel;
        std::string commands;
    };
    // Most refusals leave the sequence as it is, with the field at its default. The alarm of
    // channel 0 is the exception: its status request 178 is left out as well, and the query moves
    // on to channel 1.
    const Row rows[] = {
        {"view of channel 0", 61, 0, "0 12 16 32 61 61 57 57 96 98 112 128 182 176 178 176 178"},
        {"calculation of channel 1", 57, 1, "0 12 16 32 61 61 57 57 96 98 112 128 182 176 178 176 178"},
        {"program goes on at the site", 98, 0, "0 12 16 32 61 61 57 57 96 98 112 128 182 176 178 176 178"},
        {"site", 112, -1, "0 12 16 32 61 61 57 57 96 98 112 128 182 176 178 176 178"},
        {"alarm of channel 0", 176, 0, "0 12 16 32 61 61 57 57 96 98 112 128 182 176 176 178"},
        {"alarm status of channel 1", 178, 1, "0 12 16 32 61 61 57 57 96 98 112 128 182 176 178 176 178"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TPBBBench fresh;
        PBB_TwoChannelProbe(fresh.Line);
        // Channel -1 replaces the reply for the whole command, otherwise the reply of that one
        // channel is replaced.
        if (r.channel < 0)
            fresh.Line.Replies[r.cmd] = R::Nak();
        else
            fresh.Line.ChannelReplies[{r.cmd, r.channel}] = R::Nak();
        TVLQueryPBB q(QStringLiteral("QueryPBB"));
        auto t = std::make_unique<TVLTarget>();
        fresh.Wire(q);
        q.SetTarget(t.get());
        q.Credit = 2;
        // No add type is entered here. The probe reports 0, which passes without being requested.
        q.ReqTypeID.set(9);
        q.Start();
        ASSERT_TRUE(fresh.Run(q));
        EXPECT_EQ(fresh.Results, Strings{"ok 80"});
        EXPECT_EQ(fresh.Line.Commands(), r.commands);
        if (r.cmd == 61) {
            // A refused view falls back to the default alias, and the view of the next channel is
            // read as usual.
            EXPECT_TRUE(t->SEN[0].READ.ALIAS.bIsDefault);
            EXPECT_EQ(t->SEN[1].READ.ALIAS.sAlias, AnsiString("Temp"));
        }
        if (r.cmd == 176) {
            EXPECT_EQ(t->SEN[0].READ.ALARM.Status, 0);
            EXPECT_FALSE(t->SEN[0].READ.ALARM.bIsLowDefined);
            EXPECT_EQ(t->SEN[1].READ.ALARM.iLow, -1000);
        }
    }
}

TEST_F(QueryPBB, AngleOfTheSiteReply)
{
    struct Row {
        quint16 raw;
        qint32 angle;
    };
    // 9000 is the highest raw angle accepted, in hundredths, so 90.00. 9001 and 65535 lie above it
    // and give 0, without the query treating the reply as broken.
    for (const Row& r : {Row{9001, 0}, Row{9000, 9000}, Row{8901, 8901}, Row{65535, 0}}) {
        SCOPED_TRACE(r.raw);
        TPBBBench fresh;
        PBB_TwoChannelProbe(fresh.Line);
        fresh.Line.Replies[16] = R::Data(TPBBPayload().U8(0, PBDB_REC_RUNNING).U16(12, 0));
        QByteArray info = fresh.Line.Replies[112].payload;
        // The angle lies at bytes 46 and 47 of the site reply, low byte first: 9001 is written as
        // 29 23.
        info[46] = char(r.raw & 0xFF);
        info[47] = char(r.raw >> 8);
        fresh.Line.Replies[112] = R::Data(info);
        TVLQueryPBB q;
        auto t = std::make_unique<TVLTarget>();
        fresh.Wire(q);
        q.SetTarget(t.get());
        q.ReqTypeID.set(9);
        q.Start();
        ASSERT_TRUE(fresh.Run(q));
        EXPECT_EQ(t->READ.INFO.iAngle, r.angle);
        EXPECT_DOUBLE_EQ(t->READ.INFO.dAngle, r.angle / 100.0);
    }
}

TEST_F(QueryPBB, DataInfoWithoutTheNextTime)
{
    // 20 bytes are the shortest reply accepted. The next recording time comes after them, is
    // optional and stays 0 when absent, while the access time within the 20 bytes is still read.
    bench.Line.Replies[128] = R::Data(bench.Line.Replies[128].payload.left(20));
    ASSERT_TRUE(Run());
    EXPECT_EQ(Results(), Strings{"ok 80"});
    EXPECT_EQ(target->Time.iNext, 0u);
    EXPECT_EQ(target->Time.iAccess, 899950000u);
}

TEST_F(QueryPBB, AllChannelAlarmsInOneRequest)
{
    bench.Line.TypeID = TYPE_ID_VLL30;
    // Without the reset the type entered by SetUp would remain requested as well.
    query.ReqTypeID.reset().set(TYPE_ID_VLL30);
    query.SetGetMultiSN(true);
    // A record of a channel the probe does not have, and a broken tail record, are
    // left alone.
    QByteArray alarms = PBB_AllAlarms() + TPBBPayload(22).U8(0, 5).U32(4, 77).Bytes() + QByteArray(7, '\x01');
    QByteArray states = PBB_AllAlarmStates() + TPBBPayload(6).U8(0, 200).U8(1, 0x30).Bytes();
    bench.Line.ChannelReplies[{176, 255}] = R::Data(alarms);
    bench.Line.ChannelReplies[{178, 255}] = R::Data(states);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Results(), Strings{"ok 80"});
    EXPECT_EQ(bench.Line.Commands(), "0 12 16 32 61 61 57 57 96 98 112 128 182 176 178");
    // Index 13 is the single alarm request. Channel 255 (FF 00) asks for all channels together, so
    // 176 and 178 appear once each.
    EXPECT_EQ(bench.Line.Requests[13].payload, QByteArray("\xFF\x00", 2));
    const TSensorAlarmSet& a = target->SEN[0].READ.ALARM;
    EXPECT_EQ(a.iLow, 1000);
    EXPECT_TRUE(a.bIsHighEnabled);
    EXPECT_EQ(a.Status, 0x10);
    EXPECT_EQ(target->SEN[1].READ.ALARM.iHigh, 30000);
    EXPECT_EQ(target->SEN[1].READ.ALARM.Status, 0);
}

TEST_F(QueryPBB, NakToTheAlarmPresetsStillTakesTheLineBack)
{
    // A refusal here drops the alarm requests of both channels, yet the query must not end before
    // the speed is taken back.
    bench.Line.Replies[182] = R::Nak();
    ASSERT_TRUE(Run(BAUDRATE_INDEX_115200));
    EXPECT_EQ(Results(), Strings{"ok 81"});
    EXPECT_EQ(bench.Line.Commands(), "0 12 8 16 32 61 61 57 57 96 98 112 128 182 8");
    EXPECT_EQ(bench.Line.Requests.back().payload, QByteArray("\x00\x00", 2));
    EXPECT_EQ(bench.Line.Baud, 9600);
}

TEST_F(QueryPBB, ASilentProbeIsAskedAgainFromTheWakeUp)
{
    // The reply in Once is used a single time, then the regular status reply applies again.
    bench.Line.Once[16] = {R::Silent()};
    ASSERT_TRUE(Run());
    EXPECT_EQ(Results(), (Strings{"reset 9 2", "ok 80"}));
    // The retry begins again at the identity and does not resume at the failed step. Model values
    // read before the failure are read anew.
    EXPECT_EQ(bench.Line.Commands().substr(0, 16), "0 12 16 0 12 16 ");
    // Keeps the command that failed, although the retry went through.
    EXPECT_EQ(FailedCmd, PBCB_STATUS);
    EXPECT_EQ(target->iNumOfSen, 2);
}

// After the identity every answer must come from the same probe.
TEST_F(QueryPBB, AnAnswerFromAnotherSerialIdIsAskedAgain)
{
    // Each command is paired with the step number the query reports when that command's answer is
    // not accepted.
    struct Row {
        int cmd;
        int step;
    };
    for (const Row& r : {Row{12, 4}, Row{16, 9}, Row{32, 11}, Row{96, 31}, Row{128, 61}}) {
        SCOPED_TRACE(r.cmd);
        TPBBBench fresh;
        PBB_TwoChannelProbe(fresh.Line);
        // A copy of the valid reply in which the serial number alone differs, 4712 against 4711.
        // The refusal can therefore not come from the payload.
        R other = fresh.Line.Replies[r.cmd];
        other.serial = 4712;
        fresh.Line.Once[r.cmd] = {other};
        TVLQueryPBB q;
        auto t = std::make_unique<TVLTarget>();
        fresh.Wire(q);
        q.SetTarget(t.get());
        q.Credit = 2;
        q.ReqTypeID.set(9);
        q.Start();
        ASSERT_TRUE(fresh.Run(q));
        EXPECT_EQ(fresh.Results, (Strings{"reset " + std::to_string(r.step) + " 2", "ok 80"}));
        EXPECT_EQ(t->MAIN.iSerialID, 4711);
    }
}

TEST_F(QueryPBB, AFailureAfterTheSpeedSwitchLeavesTheLineAt9600)
{
    // This probe stays silent to the command for good, so both attempts are used up after the
    // speed was raised.
    bench.Line.Replies[32] = R::Silent();
    ASSERT_TRUE(Run(BAUDRATE_INDEX_115200));
    // The second number is the credit at the time of the failure. It falls from 2 to 1, and after
    // the second failure the error follows.
    EXPECT_EQ(Results(), (Strings{"reset 11 2", "reset 11 1", "error 11"}));
    EXPECT_EQ(bench.Line.Baud, 9600);
    EXPECT_EQ(bench.Line.Log.back(), "baud 9600");
}

// Counts that would index past the model, and replies shorter than the fields read,
// are unexpected replies: one retry, then an error; never a model built from them.
TEST_F(QueryPBB, CorruptAndShortRepliesEndInRetryAndError)
{
    struct Row {
        const char* name;
        int cmd;
        int channel;  // -1: the command's reply
        QByteArray payload;
        int step;
    };
    // Source of valid replies. The rows cut or alter copies of these, so each payload has one
    // fault.
    TPBBScriptedLine probe;
    PBB_TwoChannelProbe(probe);
    auto reply = [&](int cmd, int channel) {
        return channel < 0 ? probe.Replies[cmd].payload : probe.ChannelReplies[{cmd, channel}].payload;
    };
    auto cut = [&](int cmd, int channel, int len) { return reply(cmd, channel).left(len); };
    // A 2-byte head and 24 bytes per channel, nine in full length. The sensor id in byte 1 of each
    // record is a known one, which leaves the count as the thing to refuse.
    QByteArray nineChannels = TPBBPayload(2 + 9 * 24).U8(0, 9);
    for (int k = 0; k < 9; ++k)
        nineChannels[2 + 24 * k + 1] = char(SENSOR_ID_TMP);
    QByteArray tooManyPrograms = reply(96, -1);
    tooManyPrograms[4] = char(41);
    // 30 + 4 * 17 = 98 bytes are enough for the 17 items announced, so the refusal must come from
    // the count and not from a short payload.
    QByteArray bigTable = TPBBPayload(30 + 4 * 17).U8(0, PBDB_OPT_TABLE).U8(29, 17);
    // Most cut lengths are one byte below what the step needs: 19 for the memory reply, where 20
    // are accepted.
    const Row rows[] = {
        {"nine channels", 32, -1, nineChannels, 11},
        {"channel records missing", 32, -1, cut(32, -1, 2 + 24 + 10), 11},
        {"41 programs", 96, -1, tooManyPrograms, 31},
        {"table of 17 items", 98, 0, bigTable, 42},
        {"identity", 0, -1, cut(0, -1, 1), 3},
        {"version", 12, -1, cut(12, -1, 15), 4},
        {"status", 16, -1, cut(16, -1, 13), 9},
        {"view", 61, 1, cut(61, 1, 19), 14},
        {"calculation", 57, 0, cut(57, 0, 11), 22},
        {"recording", 96, -1, cut(96, -1, 23), 31},
        {"interval program", 98, 0, cut(98, 0, 29), 42},
        {"site", 112, -1, cut(112, -1, 75), 51},
        {"memory", 128, -1, cut(128, -1, 19), 61},
        {"alarm presets", 182, -1, cut(182, -1, 7), 71},
        {"alarm", 176, 1, cut(176, 1, 21), 73},
        {"alarm status", 178, 0, cut(178, 0, 5), 74},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TPBBBench fresh;
        PBB_TwoChannelProbe(fresh.Line);
        if (r.channel < 0)
            fresh.Line.Replies[r.cmd] = R::Data(r.payload);
        else
            fresh.Line.ChannelReplies[{r.cmd, r.channel}] = R::Data(r.payload);
        TVLQueryPBB q;
        auto t = std::make_unique<TVLTarget>();
        fresh.Wire(q);
        q.SetTarget(t.get());
        q.Credit = 2;
        q.ReqTypeID.set(9);
        q.Start();
        ASSERT_TRUE(fresh.Run(q));
        const std::string s = std::to_string(r.step);
        EXPECT_EQ(fresh.Results, (Strings{"reset " + s + " 2", "reset " + s + " 1", "error " + s}));
        // Counts must stay 0 after a refused reply, as code that loops over the model trusts them.
        if (r.cmd == 32) {
            EXPECT_EQ(t->iNumOfSen, 0);
        }
        if (r.cmd == 96) {
            EXPECT_EQ(t->READ.iNumOfCtrl, 0);
        }
        if (r.cmd == 98) {
            EXPECT_EQ(t->READ.CTRL[0].TABLE.NumOfItem, 0);
        }
    }
}

// Random answers at every step: the query always ends, and nothing it keeps indexes
// past the model.
TEST(QueryPBBRandom, RandomRepliesNeverBreakTheModel)
{
    // The fixed seed gives the same sequence on every run, so a failing pair of command and round
    // can be repeated.
    std::mt19937 rng(20240607);
    const int commands[] = {0, 12, 16, 32, 61, 57, 96, 98, 112, 128, 182, 176, 178};
    for (int cmd : commands) {
        for (int n = 0; n < 25; ++n) {
            SCOPED_TRACE(std::to_string(cmd) + "/" + std::to_string(n));
            TPBBBench bench;
            PBB_TwoChannelProbe(bench.Line);
            QByteArray payload(int(rng() % 120), '\0');
            for (char& c : payload)
                c = char(rng());
            // Small counts in the leading bytes reach the loops more often.
            if (!payload.isEmpty() && n % 2 == 0)
                payload[0] = char(rng() % 12);
            // Byte 4 is the program count of the recording reply and byte 29 the item count of a
            // table. Fully random bytes would mostly be far too large. Here they fall on both
            // sides of the limits, for example 0 to 19 where a table holds 16.
            if (payload.size() > 4 && n % 3 == 0)
                payload[4] = char(rng() % 44);
            if (payload.size() > 29 && n % 4 == 0)
                payload[29] = char(rng() % 20);
            bench.Line.Replies[cmd] = R::Data(payload);
            // Per-channel replies are overwritten too, otherwise the commands asked by channel
            // would still get their valid answers.
            for (auto& [key, reply] : bench.Line.ChannelReplies)
                if (key.first == cmd)
                    reply = R::Data(payload);
            bench.Line.TypeID = uint8_t(n % 2 ? TYPE_ID_VLL30 : TYPE_ID_VLP10);
            auto t = std::make_unique<TVLTarget>();
            TVLQueryPBB q;
            bench.Wire(q);
            q.SetTarget(t.get());
            q.SetGetMultiSN(n % 2 == 1);
            q.SetMaxBaud(n % 5);
            q.Credit = 2;
            // All types are requested, so the type check does not end a run before the random
            // replies are reached.
            q.ReqTypeID.set();
            q.ReqTypeIDAdd.set();
            q.Start();
            ASSERT_TRUE(bench.Run(q));
            EXPECT_LE(t->iNumOfSen, MAX_SEN_OF_PB);
            EXPECT_LE(t->READ.iNumOfCtrl, TARGET_MAX_CTRL);
            // Goes over the whole array and not just the counted programs, since a bad item count
            // could also be left in an entry beyond the count.
            for (const TCtrl& c : t->READ.CTRL) {
                EXPECT_GE(c.TABLE.NumOfItem, 0);
                EXPECT_LE(c.TABLE.NumOfItem, MAX_CTRL_TAB_ITEM);
            }
            EXPECT_EQ(bench.Line.Baud, 9600);
        }
    }
}

// A reply that comes after its time-out (an identity reply 700 ms late, a status reply
// 1500 ms late) lands in the wait after the retry's wake-up burst: it is dropped without
// costing the query its only retry, and the wait goes on as if it had not come.
TEST(QueryPBBLate, ALateReplyDuringTheRetrysWaitCostsNoAttempt)
{
    struct Row {
        const char* what;
        uint8_t cmd;
        std::string reset;
    };
    const Row rows[] = {{"identity", PBCB_GET_ID, "reset 3 2"}, {"status", PBCB_STATUS, "reset 9 2"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Plays one complete query in its constructor. The wake-up handler captures this, so an
        // object must not be copied or moved after that.
        struct Run {
            TPBBBench bench;
            TVLTarget target;
            TVLQueryPBB query{QStringLiteral("QueryPBB")};
            bool given = false;
            Run(uint8_t ACmd, bool ALate)
            {
                PBB_TwoChannelProbe(bench.Line);
                bench.Wire(query);
                query.SetTarget(&target);
                query.Credit = 2;
                query.ReqTypeID.set(TYPE_ID_VLP10);
                query.ReqTypeIDAdd.set(0);
                bench.Line.Once[ACmd] = {TPBBReply::Silent()};
                // The frame is the probe's normal answer with the right serial. It is correct in
                // itself and wrong only in its timing.
                const QByteArray late = bench.Line.Frame(ACmd, bench.Line.Replies[ACmd].payload, bench.Line.Serial);
                // Called at each wake-up burst. At the first start no request has been sent, and
                // bursts before the chosen command see another last request, so the frame is
                // placed once, after the silence.
                bench.Line.OnWakeUp = [this, ACmd, ALate, late] {
                    // The first burst of the retry: the unanswered request is the last one.
                    if (ALate && !given && !bench.Line.Requests.empty() && bench.Line.Requests.back().cmd == ACmd) {
                        bench.Line.Pending = late;
                        given = true;
                    }
                };
                query.Start();
                // EXPECT and not ASSERT, because the ASSERT macros return from the function and
                // cannot be used in a constructor.
                EXPECT_TRUE(bench.Run(query));
            }
        };
        // The second run has the same silence but no late frame and serves as the measure for the
        // first.
        Run late(r.cmd, true), never(r.cmd, false);
        EXPECT_EQ(late.bench.Results, Strings({r.reset, "ok 80"}));
        EXPECT_EQ(late.target.MAIN.iSerialID, 4711);
        // The same dialogue, waits and all, as when the late reply never came.
        EXPECT_EQ(late.bench.Line.Commands(), never.bench.Line.Commands());
        // Equal timer starts show that the dropped reply did not restart the wait at full length.
        // The wait was resumed once, for the one late frame.
        EXPECT_EQ(late.bench.Timer.Starts, never.bench.Timer.Starts);
        EXPECT_EQ(late.bench.Timer.ResumeCount, 1);
    }
}
