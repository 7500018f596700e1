// The recording, program, channel-setting and alarm actions against a scripted probe:
// the requests byte for byte, the loops over the channels, and settings refused before
// anything reaches the probe.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PBBReadSupport.h"
#include "VLDateTime.h"
#include "VLNumConv.h"
#include "VLTime.h"
#include "VLTools.h"

namespace {

using R = TPBBReply;
using Strings = std::vector<std::string>;

constexpr uint16_t USER = 0x4D53;

class RecordPBB : public ::testing::Test {
protected:
    void SetUp() override
    {
        PBB_TwoChannelProbe(bench.Line);
        ASSERT_TRUE(PBB_QueryTarget(bench, *target));
        // Standing answers, given as often as the command is sent. A test overrides them for
        // single sends through Line.Once, as with the NAK to 97 that is followed by this ACK.
        for (int cmd : {7, 106, 97, 99, 100, 113, 104, 58, 62, 63, 177, 180})
            bench.Line.Replies[cmd] = R::Ack();
        TTargetData& w = target->WRITE;
        w.iOptions = 0;
        w.iUser = 0x0102;
        w.sName = "BRUNNEN 7";
        CHN_Clear(w.MASK);
        // Bits 0 and 1, one for each of the probe's two channels. The word is expected unchanged
        // at byte 8 of request 97.
        w.MASK.Words[0] = 3;
        TCtrl& c = w.CTRL[0];
        c.iOptions = PBDB_OPT_DELTA;
        // 900 s are the 15 minutes of the program name.
        c.DELTA = 900;
        c.sName = "ALLE 15 MIN";
        c.Start = 900000000;
        c.Stop = 0x7FFFFFFF;
        w.INFO.iGOKUnit = 33;
        w.INFO.iROKUnit = 34;
        w.INFO.iGOK = 123456;
        // Negative on purpose: it has to arrive as the two's complement 32-bit value,
        // uint32_t(-250) = 0xFFFFFF06.
        w.INFO.iROK = -250;
        w.INFO.iMediaDensity = 1000000;
        w.INFO.iAngle = 1234;
        w.INFO.sTSName = "MESSSTELLE NORD";
        w.INFO.sMPName = "ROHR";
    }
    // Returns what bench.Run returns, which is not the success of the action: tests that expect
    // "error 0" assert true here as well. The outcome itself is in bench.Results.
    template <class A>
    bool Run(A& AAction, int ACredit = 3)
    {
        // The query in SetUp and earlier rows have left their traffic behind, so the records are
        // emptied first. The scripted answers in Replies, Once and ChannelReplies stay, which lets
        // a test prepare them before calling Run.
        bench.Results.clear();
        bench.Line.Requests.clear();
        bench.Line.Log.clear();
        bench.Timer.Starts.clear();
        bench.Wire(AAction);
        AAction.SetTarget(target.get());
        AAction.Credit = ACredit;
        // Target and credit have to be in place by now, because an action may refuse its settings
        // without sending anything.
        AAction.Start();
        const bool ok = bench.Run(AAction);
        // The actions are locals of the tests and die before the bench does, so the link must not
        // keep one after its run.
        bench.Link.Remove(AAction);
        return ok;
    }
    // Finds the nth request with this command, counting from 0. The && keeps nth from moving on
    // other commands: with nth = 1 the first match only lowers it to 0 and the second is returned.
    // Without a match the result is an empty array, which fails the comparison instead of ending
    // the test run.
    QByteArray Payload(int cmd, int nth = 0) const
    {
        for (const auto& r : bench.Line.Requests)
            if (r.cmd == cmd && nth-- == 0)
                return r.payload;
        return {};
    }
    int Wakeups() const
    {
        // rfind with position 0 can match only at the start of the entry, so this is a prefix test
        // and the rest of a wakeup entry does not matter.
        return int(std::count_if(bench.Line.Log.begin(), bench.Line.Log.end(),
                                 [](const std::string& l) { return l.rfind("wakeup", 0) == 0; }));
    }

    TPBBBench bench;
    std::unique_ptr<TVLTarget> target = std::make_unique<TVLTarget>();
};

// Noon on a day in standard time and on one in daylight saving time. The UTC rows expect the start
// one hour earlier for the first and two hours earlier for the second.
const TDateTime NOON_WINTER = EncodeDateTime(2023, 1, 15, 12, 0, 0);
const TDateTime NOON_SUMMER = EncodeDateTime(2023, 7, 15, 12, 0, 0);

}  // namespace

// Covers the plain path without an erase. The expected payloads are built from the literals of
// SetUp, not from the target, so a value changed on its way through the action is noticed.
TEST_F(RecordPBB, TheRecordingIsProgrammedAndStartedByteForByte)
{
    // Holds the clock still for this scope. Otherwise the start time in request 97 could differ by
    // a second from the value computed on the next line.
    TVLClockOverride clock([] { return NOON_WINTER; });
    const uint32_t now = TIME_GetLimnTime(NOON_WINTER);
    TVLRecordPBB record(QStringLiteral("RecordPBB"));
    record.SetUser(USER);
    ASSERT_TRUE(Run(record));
    EXPECT_EQ(bench.Results, Strings{"ok 21"});
    EXPECT_EQ(bench.Line.Commands(), "7 97 99 113 104");
    // Five requests but three wake-ups: the line is not woken before every request.
    EXPECT_EQ(Wakeups(), 3);
    EXPECT_EQ(Payload(97), TPBBPayload()
                               .U16(0, USER)
                               .U32(2, now)
                               .U16(6, 0)
                               .U16(8, 3)
                               .Text(10, 16, "BRUNNEN 7")
                               .Bytes());
    // Byte 0 is 1 for an interval program, where the table test expects 2. The interval stands
    // unpacked at byte 28, since 900 fits its 16 bits.
    EXPECT_EQ(Payload(99), TPBBPayload()
                               .U8(0, 1)
                               .U16(2, USER)
                               .U32(4, 900000000)
                               .U32(8, 0x7FFFFFFF)
                               .Text(12, 16, "ALLE 15 MIN")
                               .U16(28, 900)
                               .Bytes());
    // The last text ends at byte 76 (48 + 28), so the length of 80 is given separately. This
    // request starts with the user number from WRITE, not with the one from SetUser.
    EXPECT_EQ(Payload(113), TPBBPayload(80)
                                .U16(0, 0x0102)
                                .U8(2, 33)
                                .U8(3, 34)
                                .U32(4, 123456)
                                .U32(8, uint32_t(-250))
                                .U32(12, 1000000)
                                .Text(16, 28, "MESSSTELLE NORD")
                                .U16(46, 1234)
                                .Text(48, 28, "ROHR")
                                .Bytes());
    EXPECT_EQ(Payload(104), TPBBPayload().U16(0, USER).Bytes());
}

// Only request 97 is looked at, its start time at byte 2 and its options at byte 6. Each row pairs
// a clock and an option set with the shift expected against local time, the start delay included:
// summer UTC with 5 s of delay gives -7200 + 5 = -7195.
TEST_F(RecordPBB, TheStartTimeIsNowInTheRecordingsTimeBase)
{
    struct Row {
        const char* name;
        TDateTime now;
        uint32_t options;
        int delay;
        int64_t shift;  // seconds from local time
    };
    const Row rows[] = {
        {"local", NOON_WINTER, 0, 0, 0},
        {"local with a delay", NOON_WINTER, 0, 30, 30},
        {"UTC in winter", NOON_WINTER, CTRL_OPT_UTC, 0, -3600},
        {"UTC in summer", NOON_SUMMER, CTRL_OPT_UTC, 0, -7200},
        {"UTC with LF20", NOON_SUMMER, CTRL_OPT_UTC | CTRL_OPT_LF20, 5, -7195},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row and gone at the end of the pass, so the lambda's reference to row
        // never outlives it.
        TVLClockOverride clock([&] { return row.now; });
        target->WRITE.iOptions = row.options;
        TVLRecordPBB record(QStringLiteral("RecordPBB"));
        record.SetUser(USER);
        record.SetStartDelayForTest(row.delay);
        ASSERT_TRUE(Run(record));
        EXPECT_EQ(bench.Results, Strings{"ok 21"});
        // Added as signed 64-bit numbers, because the shift may be negative, and only then cut to
        // the 32 bits of the field.
        const uint32_t expected = uint32_t(int64_t(TIME_GetLimnTime(row.now)) + row.shift);
        EXPECT_EQ(Payload(97).mid(2, 4), TPBBPayload().U32(0, expected).Bytes());
        EXPECT_EQ(Payload(97).mid(6, 2), TPBBPayload().U16(0, row.options).Bytes());
    }
}

// The erase, 106, has to come after request 7 and before the new set-up in 97, which it would
// otherwise wipe out.
TEST_F(RecordPBB, AnEraseFirstWhenAsked)
{
    TVLRecordPBB record(QStringLiteral("RecordPBB"));
    record.SetDoReset(true);
    ASSERT_TRUE(Run(record));
    EXPECT_EQ(bench.Results, Strings{"ok 21"});
    EXPECT_EQ(bench.Line.Commands(), "7 106 97 99 113 104");
    // Both checks ask only whether a timer was started with that value at some point of the run,
    // not for which request.
    EXPECT_NE(std::find(bench.Timer.Starts.begin(), bench.Timer.Starts.end(), 2000), bench.Timer.Starts.end());
    EXPECT_NE(std::find(bench.Timer.Starts.begin(), bench.Timer.Starts.end(), 14000), bench.Timer.Starts.end());
}

TEST_F(RecordPBB, ATableProgramGoesOutWithItsItems)
{
    // Name, start and stop stay as SetUp left them, which is why bytes 4 to 27 equal those of the
    // interval program.
    TCtrl& c = target->WRITE.CTRL[0];
    c.iOptions = PBDB_OPT_TABLE;
    c.TABLE.iOptions = 1;
    c.TABLE.NumOfItem = 2;
    c.TABLE.Item[0] = {10, 60};
    // Both numbers are too large for their 16-bit fields. 70000 is expected as the limit 65535,
    // where plain truncation would give 4464, and 86400 goes through TOOL_PackDelta.
    c.TABLE.Item[1] = {70000, 86400};
    TVLRecordPBB record(QStringLiteral("RecordPBB"));
    record.SetUser(USER);
    ASSERT_TRUE(Run(record));
    EXPECT_EQ(bench.Results, Strings{"ok 21"});
    // From byte 30 on each item takes four bytes, value first and interval second, so item 1
    // stands at 34 and 36.
    EXPECT_EQ(Payload(99), TPBBPayload()
                               .U8(0, 2)
                               .U16(2, USER)
                               .U32(4, 900000000)
                               .U32(8, 0x7FFFFFFF)
                               .Text(12, 16, "ALLE 15 MIN")
                               .U8(28, 1)
                               .U8(29, 2)
                               .U16(30, 10)
                               .U16(32, 60)
                               .U16(34, 65535)
                               .U16(36, TOOL_PackDelta(86400))
                               .Bytes());
}

TEST_F(RecordPBB, AProgramThatCannotBeWrittenIsRefusedBeforeTheProbeIsTouched)
{
    struct Row {
        const char* name;
        uint8_t type;
        uint32_t delta;
        int items;
    };
    // Each row breaks one condition: a type other than interval or table, a zero interval, or a
    // table with no items or with 17. The 900 in the first three rows shows that a usable interval
    // does not rescue an unusable type.
    const Row rows[] = {
        {"event program", PBDB_OPT_EVENT, 900, 0}, {"trigger program", PBDB_OPT_TRIGGER, 900, 0},
        {"no program", 0, 900, 0},                 {"interval 0", PBDB_OPT_DELTA, 0, 0},
        {"empty table", PBDB_OPT_TABLE, 0, 0},     {"table too long", PBDB_OPT_TABLE, 0, 17},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TCtrl& c = target->WRITE.CTRL[0];
        c.iOptions = row.type;
        c.DELTA = row.delta;
        c.TABLE.NumOfItem = row.items;
        // Run with the erase as well, since there a late refusal would cost the most: the probe
        // would already be empty when the program turns out to be unwritable.
        for (bool doReset : {false, true}) {
            TVLRecordPBB record(QStringLiteral("RecordPBB"));
            record.SetDoReset(doReset);
            ASSERT_TRUE(Run(record));
            EXPECT_EQ(bench.Results, Strings{"error 0"});
            // An empty log means that not even a wake-up was sent, which an empty request list
            // alone would not prove.
            EXPECT_TRUE(bench.Line.Log.empty());
        }
        // Writing just the program has to keep the same rule as the full recording.
        TVLControlPBB control(QStringLiteral("ControlPBB"));
        ASSERT_TRUE(Run(control));
        EXPECT_EQ(bench.Results, Strings{"error 0"});
        EXPECT_TRUE(bench.Line.Log.empty());
    }
}

TEST_F(RecordPBB, ARefusedRequestIsRetriedFromTheWakeUp)
{
    bench.Line.Once[97] = {R::Nak()};
    TVLRecordPBB record(QStringLiteral("RecordPBB"));
    ASSERT_TRUE(Run(record));
    // The NAK brings one reset, reported with the credit of 3 that Run handed out, and the action
    // starts again at request 7 instead of repeating 97 alone.
    EXPECT_EQ(bench.Results, (Strings{"reset 11 3", "ok 21"}));
    EXPECT_EQ(bench.Line.Commands(), "7 97 7 97 99 113 104");
}

TEST_F(RecordPBB, TheProgramReplacesOrJoinsTheExistingOnes)
{
    struct Row {
        uint8_t priority;
        uint32_t start;
        const char* commands;
    };
    // Request 100 is left out only when both the priority and the start time are non-zero. Each of
    // the other three combinations sends it ahead of the new program in 99.
    const Row rows[] = {{0, 0, "100 99"}, {1, 0, "100 99"}, {0, 900000000, "100 99"}, {1, 900000000, "99"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.commands);
        target->WRITE.CTRL[0].Priority = row.priority;
        target->WRITE.CTRL[0].Start = row.start;
        TVLControlPBB control(QStringLiteral("ControlPBB"));
        control.SetUser(USER);
        ASSERT_TRUE(Run(control));
        EXPECT_EQ(bench.Results, Strings{"ok 4"});
        EXPECT_EQ(bench.Line.Commands(), row.commands);
        EXPECT_EQ(Payload(99).mid(0, 4), TPBBPayload().U8(0, 1).U16(2, USER).Bytes());
    }
}

// Requests 58 carry the calculations and 62 the aliases, all calculations going first. Byte 3
// stays 0 until a write of the same kind has been acknowledged, so a refused first write makes the
// second one carry 0 again, and the aliases start afresh at 0.
TEST_F(RecordPBB, ChannelSettingsMarkedChangedAreWrittenAndMarkedWritten)
{
    struct Row {
        const char* name;
        bool calc0, calc1, alias0, alias1;
        R firstAnswer;
        const char* commands;
        std::vector<int> notFirst;  // payload byte 3 of every write, in order
    };
    const Row rows[] = {
        {"nothing changed", false, false, false, false, R::Ack(), "", {}},
        {"both calculations", true, true, false, false, R::Ack(), "58 58", {0, 1}},
        {"first calculation refused", true, true, false, false, R::Nak(), "58 58", {0, 0}},
        {"second alias only", false, false, false, true, R::Ack(), "62", {0}},
        {"all", true, true, true, true, R::Ack(), "58 58 62 62", {0, 1, 0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TSensor& s0 = target->SEN[0];
        TSensor& s1 = target->SEN[1];
        // Units, parameters and the changed mark, in that order. Every row sets the marks again,
        // because the run before has cleared those it wrote.
        s0.WRITE.CALC = {{34, 34}, {1500, -250}, row.calc0};
        s1.WRITE.CALC = {{51, 0}, {7, 8}, row.calc1};
        s0.WRITE.ALIAS.sAlias = "Pegel";
        s0.WRITE.ALIAS.bIsChanged = row.alias0;
        s1.WRITE.ALIAS.sAlias = "Wasser";
        s1.WRITE.ALIAS.bIsChanged = row.alias1;
        bench.Line.Once[58] = {row.firstAnswer};
        TVLWriteSenOptPBB write(QStringLiteral("WriteSenOptPBB"));
        write.SetUser(USER);
        // With a credit of 0 the refused calculation is not sent again. The action moves on to the
        // next channel and still ends with "ok 20".
        ASSERT_TRUE(Run(write, 0));
        EXPECT_EQ(bench.Results, Strings{"ok 20"});
        EXPECT_EQ(bench.Line.Commands(), row.commands);
        // One wake-up is expected even in the row where nothing is changed and no request follows.
        EXPECT_EQ(Wakeups(), 1);
        std::vector<int> notFirst;
        for (const auto& r : bench.Line.Requests)
            notFirst.push_back(uint8_t(r.payload[3]));
        EXPECT_EQ(notFirst, row.notFirst);
        const bool refused = row.firstAnswer.kind == R::Kind::Nak;
        // The mark survives a refusal, so the setting still counts as not written, while the
        // second channel's mark is cleared by its own ACK.
        EXPECT_EQ(s0.WRITE.CALC.bIsChanged, row.calc0 && refused);
        EXPECT_FALSE(s1.WRITE.CALC.bIsChanged);
        EXPECT_FALSE(s0.WRITE.ALIAS.bIsChanged || s1.WRITE.ALIAS.bIsChanged);
        // Rows without a calculation never use up the scripted answer to 58, which would otherwise
        // stay for the next row.
        bench.Line.Once.clear();
    }
}

TEST_F(RecordPBB, APressureCalculationIsReferredToTheReadingInPascal)
{
    TSensor& s = target->SEN[0];
    ASSERT_TRUE(s.IsPrsSensor());
    s.SetDigitVal(30000);
    // 99 and 77 must not reach the probe: the action has to replace the second unit and parameter
    // by pascal and the present pressure.
    s.WRITE.CALC = {{34, 99}, {1500, 77}, true};
    TVLWriteSenOptPBB write(QStringLiteral("WriteSenOptPBB"));
    write.SetUser(USER);
    ASSERT_TRUE(Run(write, 0));
    // The same path the payload has to reflect: raw digits to sensor value, to base value, to
    // pascal, then rounded to a whole number.
    const double base = s.SensorValToBaseVal(s.iSensorUnitID, s.DigitValToSensorVal(30000));
    const qint32 pa = VL_RoundToInt<qint32>(s.BaseValToUnitVal(UNIT_ID_PRS_PA, base));
    // A zero would also match a field that was never filled in, so the comparison below would
    // prove little.
    EXPECT_NE(pa, 0);
    EXPECT_EQ(Payload(58), TPBBPayload()
                               .U16(0, USER)
                               .U8(2, 0)
                               .U8(3, 0)
                               .U8(4, 34)
                               .U8(5, UNIT_ID_PRS_PA)
                               .U32(6, 1500)
                               .U32(10, uint32_t(pa))
                               .Bytes());
}

TEST_F(RecordPBB, AnAnalogInputGetsTheDisplayWriteWithItsAliasRange)
{
    TSensor& s = target->SEN[1];
    // The sensor type alone decides the request here: the same alias change that is sent as 62 for
    // other channels goes out as 63.
    s.iSensorID = SENSOR_ID_ADC_420MA;
    s.WRITE.ALIAS.sAlias = "Durchfluss";
    s.WRITE.ALIAS.iAliasMin = -100;
    s.WRITE.ALIAS.iAliasMax = 5000;
    s.WRITE.ALIAS.sAliasUnit = "l/s";
    s.WRITE.ALIAS.bIsChanged = true;
    s.WRITE.OUTPUT.iUnitID = 0xF0;
    s.WRITE.OUTPUT.iLen = 7;
    s.WRITE.OUTPUT.iPrec = 3;
    s.WRITE.OUTPUT.bIsAbstich = true;
    TVLWriteSenOptPBB write(QStringLiteral("WriteSenOptPBB"));
    write.SetUser(USER);
    ASSERT_TRUE(Run(write, 0));
    EXPECT_EQ(bench.Line.Commands(), "63");
    // Byte 5 packs the display format: length 7 in the upper four bits, then 8 for bIsAbstich plus
    // the precision 3, giving 0x70 + 0x08 + 0x03 = 0x7B. The signed alias range follows the name
    // at bytes 22 and 26.
    EXPECT_EQ(Payload(63), TPBBPayload(36)
                               .U16(0, USER)
                               .U8(2, 1)
                               .U8(3, 0)
                               .U8(4, 0xF0)
                               .U8(5, 0x7B)
                               .Text(6, 15, "Durchfluss")
                               .U32(22, uint32_t(-100))
                               .U32(26, 5000)
                               .Text(30, 5, "l/s")
                               .Bytes());
}

TEST_F(RecordPBB, ChannelSettingsAreReadBackIntoRead)
{
    // Keyed by command and channel, so only the alias read of channel 1 is refused and channel 0
    // still gets its normal answer.
    bench.Line.ChannelReplies[{61, 1}] = R::Nak();
    // Stale values that a correct read has to remove, by the new alias on channel 0 and by
    // clearing on channel 1.
    target->SEN[0].READ.ALIAS.sAlias = "alt";
    target->SEN[1].READ.ALIAS.sAlias = "alt";
    target->SEN[0].READ.CALC.iParam[0] = 0;
    TVLReadSenOptPBB read(QStringLiteral("ReadSenOptPBB"));
    ASSERT_TRUE(Run(read, 0));
    EXPECT_EQ(bench.Results, Strings{"ok 20"});
    // All aliases are read before the first calculation, and the NAK to the second 61 neither
    // repeats it nor stops the 57 requests.
    EXPECT_EQ(bench.Line.Commands(), "61 61 57 57");
    EXPECT_EQ(target->SEN[0].READ.ALIAS.sAlias, AnsiString("Pegel"));
    EXPECT_EQ(target->SEN[0].READ.OUTPUT.iLen, 6);
    EXPECT_TRUE(target->SEN[0].READ.OUTPUT.bIsAbstich);
    // The refused channel is left cleared.
    EXPECT_TRUE(target->SEN[1].READ.ALIAS.sAlias.isEmpty());
    EXPECT_EQ(target->SEN[0].READ.CALC.iParam[0], 1500);
    EXPECT_EQ(target->SEN[0].READ.CALC.iParam[1], -250);
}

TEST_F(RecordPBB, AnAlarmIsWrittenAndSwitchedOnForAChannelThatHasOne)
{
    struct Row {
        const char* name;
        int channel;
        bool defined, enableNow;
        Strings results;
        const char* commands;
        int wakeups;
    };
    // Thresholds that are not defined still cost a wake-up but send no request and end with ok. A
    // channel outside 0 to 1 is an error before the line is used at all.
    const Row rows[] = {
        {"write and switch on", 0, true, true, {"ok 5"}, "177 180", 1},
        {"write only", 0, true, false, {"ok 5"}, "177", 1},
        {"no thresholds", 0, false, true, {"ok 5"}, "", 1},
        {"channel past the last", 2, true, true, {"error 0"}, "", 0},
        {"channel -1", -1, true, true, {"error 0"}, "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The alarm always sits on channel 0. The rows with channel 2 or -1 have to be refused for
        // their index, not for lack of an alarm.
        TSensorAlarmSet& a = target->SEN[0].WRITE.ALARM;
        a = TSensorAlarmSet{};
        a.iUnitID = 34;
        a.iModeID = 1;
        a.iOptions = 0x0F;
        a.iLow = 1000;
        a.iHigh = 90000;
        a.iRepMode = 1;
        a.iRepOptions = 2;
        a.iRepTime = 3600;
        a.iRepValue = 50;
        a.bIsLowDefined = a.bIsHighDefined = row.defined;
        // Low off and high on, so that byte 3 of request 180 shows which threshold is switched:
        // only 0x08 may be set.
        a.bIsLowEnabled = false;
        a.bIsHighEnabled = true;
        TVLWriteAlarmPBB write(QStringLiteral("WriteAlarmPBB"));
        write.SetUser(USER);
        write.SetSenIndex(row.channel);
        write.SetEnableNow(row.enableNow);
        ASSERT_TRUE(Run(write, 2));
        EXPECT_EQ(bench.Results, row.results);
        EXPECT_EQ(bench.Line.Commands(), row.commands);
        EXPECT_EQ(Wakeups(), row.wakeups);
        // Matches both "177" and "177 180", because the written alarm has to be the same whether
        // or not it is switched on afterwards.
        if (std::string(row.commands).rfind("177", 0) == 0) {
            EXPECT_EQ(Payload(177), TPBBPayload()
                                        .U16(0, USER)
                                        .U8(2, 0)
                                        .U8(3, 34)
                                        .U8(4, 1)
                                        .U8(5, 0x0F)
                                        .U32(6, 1000)
                                        .U32(10, 90000)
                                        .U8(14, 1)
                                        .U8(15, 2)
                                        .U32(16, 3600)
                                        .U32(20, 50)
                                        .Bytes());
        }
        if (std::string(row.commands) == "177 180") {
            EXPECT_EQ(Payload(180), TPBBPayload().U16(0, USER).U8(2, 0).U8(3, 0x08).Bytes());
        }
    }
}

// Request 182 asks for the presets and 176 for the alarms. One 176 serves all channels only if the
// caller asked for that and the probe type is TYPE_ID_VLL30; otherwise each channel has its own. A
// NAK to 182 ends the read with ok and leaves the alarms cleared.
TEST_F(RecordPBB, AlarmsAreReadBackPerChannelOrAllAtOnce)
{
    struct Row {
        const char* name;
        uint8_t type;
        bool multi;
        bool presetNak;
        const char* commands;
    };
    const Row rows[] = {
        {"per channel", TYPE_ID_VLP10, true, false, "182 176 176"},
        {"all at once", TYPE_ID_VLL30, true, false, "182 176"},
        {"not asked for all at once", TYPE_ID_VLL30, false, false, "182 176 176"},
        {"no presets", TYPE_ID_VLP10, true, true, "182"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this the values from the previous row would satisfy the checks on their own.
        for (TSensor& s : target->SEN)
            s.ClearALARM(s.READ.ALARM);
        target->MAIN.iTypeID = row.type;
        if (row.presetNak)
            bench.Line.Once[182] = {R::Nak()};
        TVLReadAlarmPBB read(QStringLiteral("ReadAlarmPBB"));
        read.SetGetMultiSN(row.multi);
        ASSERT_TRUE(Run(read, 2));
        // The final step tells the two ways apart: 12 after the single request, 7 after the reads
        // per channel and also when the presets are refused.
        const bool all = !row.presetNak && row.multi && row.type == TYPE_ID_VLL30;
        EXPECT_EQ(bench.Results, Strings{all ? "ok 12" : "ok 7"});
        EXPECT_EQ(bench.Line.Commands(), row.commands);
        const TSensorAlarmSet& a = target->SEN[0].READ.ALARM;
        EXPECT_EQ(a.iLow, row.presetNak ? 0 : 1000);
        EXPECT_EQ(a.bIsHighDefined, !row.presetNak);
        // The second channel is checked too, since in the "all at once" row its values have to be
        // picked out of a shared answer.
        EXPECT_EQ(target->SEN[1].READ.ALARM.iLow, row.presetNak ? 0 : -1000);
    }
    // With this hardware option word at 0 the action refuses to start, and the empty log shows
    // that nothing was sent.
    target->MAIN.iHW_OPT_1 = 0;
    TVLReadAlarmPBB read(QStringLiteral("ReadAlarmPBB"));
    ASSERT_TRUE(Run(read, 2));
    EXPECT_EQ(bench.Results, Strings{"error 0"});
    EXPECT_TRUE(bench.Line.Log.empty());
}
