// The live-value poll, the delay, wake-up and command actions and the two calibration
// actions against a scripted probe.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "PBBScriptedProbe.h"
#include "VLActionPBB.h"
#include "VLMakePBB.h"

namespace {

using R = TPBBReply;
using Strings = std::vector<std::string>;

// A probe the program has connected to: the query has filled the model.
class ValuePBB : public ::testing::Test {
protected:
    // Runs a real query first, so that each test starts with a model filled from the scripted
    // probe instead of one set by hand.
    void SetUp() override
    {
        PBB_TwoChannelProbe(bench.Line);
        TVLQueryPBB query;
        bench.Wire(query);
        query.SetTarget(target.get());
        query.ReqTypeID.set(9);
        query.Start();
        ASSERT_TRUE(bench.Run(query));
        ASSERT_EQ(bench.Results, Strings{"ok 80"});
        // The query is a local object, so it leaves the link before it is destroyed. Clearing the
        // results and requests afterwards keeps its traffic out of what the tests compare.
        bench.Link.Remove(query);
        bench.Results.clear();
        bench.Line.Requests.clear();

        bench.Wire(value);
        value.SetTarget(target.get());
        // The poll compares this with the serial number in the replies;
        // AnotherSerialIdRaisesOnlyDevChangedAndStops shows what a different one does.
        value.SerialID = 4711;
        // Builds a handler that appends its label and the step number, so "status 2" means
        // OnStatus fired at step 2. Results therefore holds the callbacks and the final outcome in
        // the order they happened.
        auto note = [this](const char* what) {
            return [this, what](TVLAction*, int step, int) {
                bench.Results.push_back(std::string(what) + " " + std::to_string(step));
            };
        };
        value.OnStatus = note("status");
        value.OnDataInfo = note("datainfo");
        value.OnValue = note("value");
        value.OnCtrlChanged = note("ctrl");
        value.OnDevChanged = note("devchanged");
    }
    // The step chosen decides which part of the cycle runs: 0 begins with the status request, 20
    // with the program update.
    bool Run(int startAt = 0)
    {
        value.StartTo(startAt);
        return bench.Run(value);
    }

    TPBBBench bench;
    std::unique_ptr<TVLTarget> target = std::make_unique<TVLTarget>();
    TVLValuePBB value{QStringLiteral("ValuePBB")};
};

}  // namespace

TEST_F(ValuePBB, FullCycleReportsEachPart)
{
    // A value the probe does not send, so that the 0x10 found later must have come from the reply.
    target->SEN[0].READ.ALARM.Status = 0x3F;
    ASSERT_TRUE(Run());
    EXPECT_EQ(bench.Results, (Strings{"status 2", "datainfo 51", "value 61", "ok 61"}));
    // Status (16), one alarm request (178) for each of the two channels, memory state (128), then
    // the live values (48).
    EXPECT_EQ(bench.Line.Commands(), "16 178 178 128 48");
    EXPECT_EQ(target->SEN[0].iValueDig, 30000);
    EXPECT_EQ(target->SEN[1].iValueDig, ERR_VALUE);
    // The alarm flags follow the status byte's low bits.
    const TSensorAlarmSet& a = target->SEN[0].READ.ALARM;
    EXPECT_EQ(a.Status, 0x10);
    EXPECT_EQ(a.StatusTime, 899990000u);
    // 0x10 has its low four bits clear, so both flags come out false.
    EXPECT_FALSE(a.bIsLowDefined || a.bIsLowEnabled);
    EXPECT_EQ(NameOfAction, QStringLiteral("ValuePBB"));
}

TEST_F(ValuePBB, AnotherSerialIdRaisesOnlyDevChangedAndStops)
{
    // The reply also carries a different recording status. The model still says running at the
    // end, which shows that nothing from a foreign device was stored.
    R other = R::Data(TPBBPayload().U8(0, PBDB_REC_NONE).U16(12, 0));
    other.serial = 999;
    bench.Line.Replies[16] = other;
    // The program answers by starting another job on the same form.
    TVLDelayPBB delay;
    bench.Wire(delay);
    delay.DelayTime = 300;
    // Replaces the fixture's handler and starts the delay from inside the callback, while the poll
    // is still handling the reply.
    value.OnDevChanged = [&](TVLAction*, int step, int) {
        bench.Results.push_back("devchanged " + std::to_string(step));
        delay.Start();
    };
    value.StartTo(0);
    EXPECT_TRUE(bench.Run(value));
    EXPECT_FALSE(value.Enabled());
    EXPECT_EQ(value.Action, -1);
    EXPECT_EQ(bench.Results, Strings{"devchanged 2"});
    EXPECT_EQ(target->STATUS.iRecStatus, PBDB_REC_RUNNING);
    // The timer now belongs to the delay. Had the poll stopped it while ending itself after the
    // callback, the delay would never finish.
    EXPECT_TRUE(bench.Timer.IsActive());
    EXPECT_EQ(bench.Timer.Interval(), 300);
    ASSERT_TRUE(bench.Run(delay));
    EXPECT_EQ(bench.Results, (Strings{"devchanged 2", "ok 1"}));
    EXPECT_EQ(bench.Line.Commands(), "16");
}

// When the device is not recording, the poll leaves out the alarm requests (178) and the memory
// state (128), so only 16 and 48 are sent.
TEST_F(ValuePBB, WithoutRecordingStatusGoesStraightToTheValues)
{
    for (int recStatus : {PBDB_REC_NONE, PBDB_REC_ERASED}) {
        SCOPED_TRACE(recStatus);
        bench.Results.clear();
        bench.Line.Requests.clear();
        bench.Line.Replies[16] = R::Data(TPBBPayload().U8(0, uint32_t(recStatus)).U16(12, 0));
        ASSERT_TRUE(Run());
        EXPECT_EQ(bench.Line.Commands(), "16 48");
        EXPECT_EQ(bench.Results, (Strings{"status 2", "value 61", "ok 61"}));
    }
}

TEST_F(ValuePBB, ADeviceWithoutChannelsEndsAfterTheMemoryState)
{
    target->iNumOfSen = 0;
    target->MAIN.iHW_OPT_1 = 0;  // no alarm option: nothing per channel to ask
    ASSERT_TRUE(Run());
    EXPECT_EQ(bench.Line.Commands(), "16 128");
    // With no channels there are no values to request, so the cycle ends at step 60 and not at 61,
    // and OnValue is not called.
    EXPECT_EQ(bench.Results, (Strings{"status 2", "datainfo 51", "ok 60"}));
}

TEST_F(ValuePBB, LiveValueWords)
{
    struct Row {
        uint32_t word;
        quint16 stored;
    };
    // 65519 is the last word stored as it is; from 65520 on the channel gets ERR_VALUE. The test
    // has to be made on all 32 bits: cut to 16 bits, 70000 would become 4464 and pass for a real
    // value.
    const Row rows[] = {{0, 0}, {65519, 65519}, {65520, ERR_VALUE}, {70000, ERR_VALUE}, {0xFFFFFFFF, ERR_VALUE}};
    bench.Line.Replies[16] = R::Data(TPBBPayload().U8(0, PBDB_REC_NONE).U16(12, 0));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.word);
        // Each channel has a 4-byte word, so offset 4 is channel 1, the one checked below.
        bench.Line.Replies[48] = R::Data(TPBBPayload().U32(0, 1).U32(4, r.word));
        ASSERT_TRUE(Run());
        EXPECT_EQ(target->SEN[1].iValueDig, r.stored);
    }
}

// Both rows read the same two programs and differ only in how often OnCtrlChanged fires: three
// times at step 23 for type 9, once for the other type.
TEST_F(ValuePBB, ProgramUpdate)
{
    struct Row {
        const char* name;
        quint8 typeID;
        Strings events;
    };
    const Row rows[] = {
        {"type 9 reports every program",
         TYPE_ID_VLP10,
         {"ctrl 23", "ctrl 23", "ctrl 23", "datainfo 51", "value 61", "ok 61"}},
        {"others after the last", TYPE_ID_VLL30, {"ctrl 23", "datainfo 51", "value 61", "ok 61"}},
    };
    QByteArray rec = bench.Line.Replies[96].payload;
    // Byte 4 is the number of programs and byte 5 the active one; they come back below as
    // iNumOfCtrl 2 and iActiveCtrl 1.
    rec[4] = char(2);
    rec[5] = char(1);
    bench.Line.Replies[96] = R::Data(rec);
    // Program 1 gets a table of two items, each a count and a delta word: 10 and 60, then 5 and
    // 43260.
    bench.Line.ChannelReplies[{98, 1}] = R::Data(TPBBPayload()
                                                     .U8(0, PBDB_OPT_TABLE)
                                                     .U16(2, 0x5858)
                                                     .U32(4, 900100000)
                                                     .Text(12, 16, "TAB")
                                                     .U8(28, 1)
                                                     .U8(29, 2)
                                                     .U16(30, 10)
                                                     .U16(32, 60)
                                                     .U16(34, 5)
                                                     .U16(36, 43260));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        bench.Results.clear();
        bench.Line.Requests.clear();
        target->MAIN.iTypeID = r.typeID;
        target->READ.CTRL[1].iUser = 7;
        // Has to be set again for every row, because the poll clears the request once the programs
        // have been read.
        value.DoCtrlUpdate = true;
        ASSERT_TRUE(Run(20));
        EXPECT_EQ(bench.Results, r.events);
        // Entering at step 20 skips the status request. The program list (96) and one request per
        // program (98) come first, then the normal cycle goes on with the alarms.
        EXPECT_EQ(bench.Line.Commands(), "96 98 98 178 178 128 48");
        EXPECT_FALSE(value.DoCtrlUpdate);
        EXPECT_EQ(value.OldRecStatus, PBDB_REC_RUNNING);
        EXPECT_EQ(target->READ.iNumOfCtrl, 2);
        EXPECT_EQ(target->READ.iActiveCtrl, 1);
        const TCtrl& c = target->READ.CTRL[1];
        EXPECT_EQ(c.iOptions, PBDB_OPT_TABLE);
        EXPECT_EQ(c.iUser, 7);  // the poll leaves the program's user alone
        EXPECT_EQ(c.sName, AnsiString("TAB"));
        EXPECT_EQ(c.TABLE.NumOfItem, 2);
        EXPECT_EQ(c.TABLE.iOptions, 1u);
        EXPECT_EQ(c.TABLE.Item[1].ui32Count, 5u);
        // Above 43200 each unit of the delta word counts 60. 43260 is 60 units above, so the
        // result is 43200 + 3600 = 46800.
        EXPECT_EQ(c.TABLE.Item[1].ui32Delta, 43200u + 60u * 60u);
    }
}

// With GetMultiSN set, this type and version get one alarm request for all channels, where the
// full cycle sends one per channel.
TEST_F(ValuePBB, AllChannelAlarmStates)
{
    target->MAIN.iTypeID = TYPE_ID_VLL10;
    target->MAIN.iVersion = 4120;
    value.GetMultiSN = true;
    ASSERT_TRUE(Run());
    EXPECT_EQ(bench.Line.Commands(), "16 178 128 48");
    // The length is given because the second byte is zero and would otherwise end the string.
    EXPECT_EQ(bench.Line.Requests[1].payload, QByteArray("\xFF\x00", 2));
    EXPECT_EQ(target->SEN[0].READ.ALARM.Status, 0x10);
}

TEST_F(ValuePBB, ALoopEnteredWithAStaleIndexEndsInError)
{
    // An index far beyond the two channels, as if left by an earlier run. StartTo(41) enters the
    // loop without its set-up, so the index has to be checked before it is used.
    value.Count = 99;
    value.StartTo(41);
    ASSERT_TRUE(bench.Run(value));
    EXPECT_EQ(bench.Results, Strings{"error 42"});
}

// Each row spoils one reply and expects a single reset followed by the error at the same step,
// with no second request.
TEST_F(ValuePBB, FailuresEndAtTheFirstAttempt)
{
    struct Row {
        const char* name;
        int cmd;
        R reply;
        std::string result;
    };
    QByteArray tooMany = bench.Line.Replies[96].payload;
    tooMany[4] = char(41);
    const Row rows[] = {
        {"values refused", 48, R::Nak(), "error 61"},
        {"values short", 48, R::Data(TPBBPayload().U32(0, 1)), "error 61"},
        {"status short", 16, R::Data(TPBBPayload().U8(0, 5)), "error 2"},
        {"41 programs", 96, R::Data(tooMany), "error 21"},
        {"memory silent", 128, R::Silent(), "error 51"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The row changes a scripted reply, so the whole line is saved here and put back at the
        // end; otherwise later rows would run into this row's fault.
        TPBBScriptedLine saved = bench.Line;
        bench.Results.clear();
        bench.Line.Replies[r.cmd] = r.reply;
        // Without these handlers the steps that succeed before the fault leave nothing in Results,
        // and only the reset and the error remain.
        value.OnStatus = nullptr;
        value.OnDataInfo = nullptr;
        value.OnValue = nullptr;
        value.OnCtrlChanged = nullptr;
        // The program list is requested only in the update part, so that row has to enter at step
        // 20.
        ASSERT_TRUE(Run(r.cmd == 96 ? 20 : 0));
        // Takes the number after the space: "error 61" gives "61", and so the expected pair "reset
        // 61 0" and "error 61".
        const std::string step = r.result.substr(r.result.find(' ') + 1);
        EXPECT_EQ(bench.Results, (Strings{"reset " + step + " 0", r.result}));
        bench.Line = saved;
    }
}

// ------------------------------------------------------------ the small actions

TEST(DelayPBB, EndsAtTheTimeOutOrAtAnyEvent)
{
    TPBBBench bench;
    TVLDelayPBB delay;
    bench.Wire(delay);
    delay.DelayTime = 500;
    delay.Start();
    ASSERT_TRUE(bench.Run(delay));
    EXPECT_EQ(bench.Timer.Starts, std::vector<int>{500});
    EXPECT_EQ(bench.Results, Strings{"ok 1"});

    delay.Start();
    // A byte from the device ends the delay early, and even a NAK counts as success here.
    bench.Link.Feed(&NAK, 1);
    EXPECT_FALSE(delay.Enabled());
    EXPECT_EQ(bench.Results, (Strings{"ok 1", "ok 1"}));

    // A delay of 0 still ends.
    delay.DelayTime = 0;
    delay.Start();
    EXPECT_TRUE(bench.Run(delay));
    // A delay only waits; nothing goes out on the line in any of the three runs.
    EXPECT_TRUE(bench.Line.Log.empty());
}

TEST(WakeUpPBB, BurstThenTheDelay)
{
    TPBBBench bench;
    TVLWakeUpPBB wake;
    bench.Wire(wake);
    wake.DelayTime = 1000;
    wake.Start();
    ASSERT_TRUE(bench.Run(wake));
    EXPECT_EQ(bench.Line.Log, Strings{"wakeup 100"});
    // The timer is started once, with DelayTime, after the burst has been sent.
    EXPECT_EQ(bench.Timer.Starts, std::vector<int>{1000});
    EXPECT_EQ(bench.Results, Strings{"ok 1"});
}

// The caller builds the packet in the link's send packet before Start, and the action sends it
// unchanged. DelayTime serves here as the reply time-out.
TEST(CmdPBB, SendsThePacketAsBuiltAndEndsAtTheFirstAnswer)
{
    struct Row {
        const char* name;
        R reply;
        int delay;
        Strings results;
        int timeout;  // the reply time-out armed
    };
    const Row rows[] = {
        {"NAK is an answer", R::Nak(), 2000, {"ok 2"}, 2000},
        {"ACK", R::Ack(), 2500, {"ok 2"}, 2500},
        {"packet", R::Data(TPBBPayload().U8(0, 1)), 2000, {"ok 2"}, 2000},
        {"silence", R::Silent(), 2000, {"reset 2 0", "error 2"}, 2000},
        {"delay 0 waits the floor time-out", R::Silent(), 0, {"reset 2 0", "error 2"}, PBB_CMD_MIN_TIMEOUT},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TPBBBench bench;
        TVLCmdPBB cmd(QStringLiteral("CmdPBB"));
        bench.Wire(cmd);
        bench.Line.Replies[PBCB_ALARM_RESET] = r.reply;
        MakePBBAlarmReset(bench.Link.SPkt(), 0x4241, 1);
        cmd.DelayTime = r.delay;
        cmd.Start();
        ASSERT_TRUE(bench.Run(cmd));
        EXPECT_EQ(bench.Results, r.results);
        EXPECT_EQ(bench.Line.Commands(), "181");
        // Both words go out low byte first: 0x4241 as 41 42 and 1 as 01 00.
        EXPECT_EQ(bench.Line.Requests[0].payload, QByteArray("\x41\x42\x01\x00", 4));
        // The first start is the wait before the request, the second the reply time-out. A
        // DelayTime of 0 is raised to PBB_CMD_MIN_TIMEOUT.
        EXPECT_EQ(bench.Timer.Starts, (std::vector<int>{1000, r.timeout}));
        if (r.reply.kind == R::Kind::Nak) {
            // An ACK and a NAK both end in "ok 2", so a caller that needs to tell them apart has
            // to look at the received packet.
            EXPECT_EQ(bench.Link.RPkt().What, TVLPktType::pkNak);
        }
        if (r.reply.kind == R::Kind::Silent) {
            EXPECT_EQ(FailedCmd, PBCB_ALARM_RESET);
        }
    }
}

TEST(CmdPBB, AnAnswerBeforeTheRequestIsAFailure)
{
    TPBBBench bench;
    TVLCmdPBB cmd;
    bench.Wire(cmd);
    MakePBBCmd(bench.Link.SPkt(), PBCB_REC_ERASE);
    cmd.DelayTime = 2000;
    cmd.Start();
    // Fed while the action is still in step 1, before its timer has fired. It fails there, and the
    // command is not sent at all.
    bench.Link.Feed(&ACK, 1);
    EXPECT_EQ(bench.Results, (Strings{"reset 1 0", "error 1"}));
    EXPECT_TRUE(bench.Line.Requests.empty());
}

// ------------------------------------------------------- the calibration actions

TEST(QuerySenPBB, AnyTypeAndTheChannelRequestDelay)
{
    struct Row {
        int recStatus;
        int wait;
    };
    // The wait before the channel request (32) depends on the recording status just read: 1000 for
    // none or erased, 100 for programmed. It is the fifth timer start in the list below.
    for (const Row& r : {Row{PBDB_REC_NONE, 1000}, Row{PBDB_REC_ERASED, 1000}, Row{PBDB_REC_PROGRAMMED, 100}}) {
        SCOPED_TRACE(r.recStatus);
        TPBBBench bench;
        PBB_TwoChannelProbe(bench.Line);
        bench.Line.TypeID = 33;
        bench.Line.Replies[16] = R::Data(TPBBPayload().U8(0, uint32_t(r.recStatus)).U16(12, 0));
        auto target = std::make_unique<TVLTarget>();
        TVLQuerySenPBB query(QStringLiteral("QuerySen"));
        bench.Wire(query);
        query.SetTarget(target.get());
        query.Credit = 2;
        query.Start();
        ASSERT_TRUE(bench.Run(query));
        EXPECT_EQ(bench.Results, Strings{"ok 6"});
        EXPECT_EQ(bench.Line.Commands(), "0 12 16 32");
        EXPECT_EQ(bench.Timer.Starts, (std::vector<int>{1000, 1000, 2000, 2000, r.wait, 3000}));
        EXPECT_EQ(target->MAIN.iTypeID, 33);
        EXPECT_EQ(target->MAIN.iVersion, 9100);
        EXPECT_EQ(target->iNumOfSen, 2);
        EXPECT_EQ(target->SEN[1].iSensorID, SENSOR_ID_TMP);
    }
}

TEST(QuerySenPBB, ANakIsRetriedFromTheWakeUp)
{
    TPBBBench bench;
    PBB_TwoChannelProbe(bench.Line);
    bench.Line.Once[12] = {R::Nak()};
    auto target = std::make_unique<TVLTarget>();
    TVLQuerySenPBB query;
    bench.Wire(query);
    query.SetTarget(target.get());
    query.Credit = 2;
    query.Start();
    ASSERT_TRUE(bench.Run(query));
    EXPECT_EQ(bench.Results, (Strings{"reset 3 2", "ok 6"}));
    // The NAK answers command 12, yet the retry goes back to command 0 and does not just repeat
    // 12.
    EXPECT_EQ(bench.Line.Commands(), "0 12 0 12 16 32");
}

TEST(ValueSenPBB, RawValuesOrNothingWithoutChannels)
{
    TPBBBench bench;
    PBB_TwoChannelProbe(bench.Line);
    auto target = std::make_unique<TVLTarget>();
    // Set by hand to the serial number the probe answers with, since no query has filled this
    // model.
    target->MAIN.iSerialID = 4711;
    TVLValueSenPBB value;
    bench.Wire(value);
    value.SetTarget(target.get());
    value.OnValue = [&](TVLAction*, int step, int) { bench.Results.push_back("value " + std::to_string(step)); };
    value.Start();
    ASSERT_TRUE(bench.Run(value));
    // With no channels in the model the action ends successfully at step 1, without a request and
    // without calling OnValue.
    EXPECT_EQ(bench.Results, Strings{"ok 1"});
    EXPECT_TRUE(bench.Line.Requests.empty());

    bench.Results.clear();
    target->iNumOfSen = 2;
    value.Start();
    ASSERT_TRUE(bench.Run(value));
    EXPECT_EQ(bench.Results, (Strings{"value 2", "ok 2"}));
    EXPECT_EQ(bench.Line.Commands(), "48");
    EXPECT_EQ(target->SEN[0].iValueDig, 30000);
    EXPECT_EQ(target->SEN[1].iValueDig, ERR_VALUE);

    bench.Results.clear();
    // Two channels need 8 bytes and this reply has 4, so the action fails instead of storing half
    // a set.
    bench.Line.Replies[48] = R::Data(TPBBPayload().U32(0, 1));
    value.Start();
    ASSERT_TRUE(bench.Run(value));
    EXPECT_EQ(bench.Results, (Strings{"reset 2 0", "error 2"}));
}

// Feeds random payloads to each command in turn. Whether a run succeeds does not matter, only that
// it ends and that the counts in the model stay within their arrays. The model is kept between
// rounds, so bad data from one round is still there in the next.
TEST_F(ValuePBB, RandomRepliesNeverBreakTheModel)
{
    // The fixed seed gives the same payloads on every run, so the command and round in the trace
    // are enough to repeat a failure.
    std::mt19937 rng(7);
    const TPBBScriptedLine probe = bench.Line;
    for (int cmd : {16, 96, 98, 178, 128, 48}) {
        for (int n = 0; n < 20; ++n) {
            SCOPED_TRACE(std::to_string(cmd) + "/" + std::to_string(n));
            bench.Line = probe;
            QByteArray payload(int(rng() % 60), '\0');
            for (char& c : payload)
                c = char(rng());
            // Byte 4 is the program count in the reply to 96. Limited to 0 to 43 it often falls
            // just below or above the allowed maximum, where a free byte would mostly be far too
            // large.
            if (payload.size() > 4 && n % 2 == 0)
                payload[4] = char(rng() % 44);
            bench.Line.Replies[cmd] = R::Data(payload);
            // Replies scripted for single channels are replaced as well, so that requests made per
            // channel also meet the random payload.
            for (auto& [key, reply] : bench.Line.ChannelReplies)
                if (key.first == cmd)
                    reply = R::Data(payload);
            value.GetMultiSN = n % 3 == 0;
            target->MAIN.iVersion = n % 3 == 0 ? 4200 : 9100;
            target->MAIN.iTypeID = n % 3 == 0 ? TYPE_ID_VLL10 : TYPE_ID_VLP10;
            // Round 5 of each command uses a serial number the probe does not have, which brings
            // in the path for a changed device.
            value.SerialID = n == 5 ? 1 : 4711;
            ASSERT_TRUE(Run(n % 2 ? 20 : 0));
            EXPECT_LE(target->READ.iNumOfCtrl, TARGET_MAX_CTRL);
            for (const TCtrl& c : target->READ.CTRL)
                EXPECT_LE(c.TABLE.NumOfItem, MAX_CTRL_TAB_ITEM);
        }
    }
}
