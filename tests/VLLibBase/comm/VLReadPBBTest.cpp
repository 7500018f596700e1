// The read-out against a scripted probe: what lands in the data and event-log files for
// each kind of reply, how the next request follows from the last entry, the time-outs,
// the speed switch, and how a read that fails keeps what it had and is completed by a
// second read without a record lost or doubled.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "PBBReadSupport.h"
#include "VLActionPBB.h"
#include "VLDateTime.h"
#include "VLFileIO.h"
#include "VLFiles.h"
#include "VLTime.h"

namespace {

using R = TPBBReply;
using Strings = std::vector<std::string>;

constexpr uint32_t T0 = PBB_T0;

// The probe model comes from a real query of the scripted probe: two channels of two
// bytes each, records of 8 bytes with the time.
class ReadPBB : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The order matters: the line is scripted first, then queried to fill target, and the
        // record size of 8 is checked because the expected file contents below are counted in
        // 8-byte records.
        PBB_TwoChannelProbe(bench.Line);
        ASSERT_TRUE(PBB_QueryTarget(bench, *target));
        ASSERT_EQ(target->READ.iRecSizeWithT, 8);
        // The replies below come at intervals of their own: the model knows no program
        // to hold a packed reply's interval to (the interval rule has its own test).
        target->READ.iNumOfCtrl = 0;
        // Drops the requests of the query above, so that a test sees the read's own traffic.
        Clear();

        dta.SetPath(dir.filePath(QStringLiteral("rec.qdl")));
        log.SetPath(dir.filePath(QStringLiteral("rec.log")));
        bench.Wire(read);
        // The read talks through the timed line, which notes the time-out of each request for
        // TimeoutsOf.
        read.Comm = &line;
        read.Credit = 6;
        read.SetLimnTarget(target.get());
        read.SetFileDTA(&dta);
        read.SetFileLOG(&log);
        // Two bytes that differ, so that the byte order on the wire shows: the speed test expects
        // 41 42.
        read.SetUser(0x4241);
        read.SetPktSize(64);
        read.SetStartTime(T0);
        read.SetStopTime(0x7FFFFFFF);
        // Collects the step of each repeat; the interleaved test expects one entry of step 12 per
        // data reply.
        read.OnActionAgain = [this](TVLAction*, int step, int) { again.push_back(step); };
    }
    // Forgets what was observed but leaves the two files and the scripted replies alone. A test
    // that loops over rows has to remove the files itself, or a row would append to what the row
    // before wrote.
    void Clear()
    {
        bench.Results.clear();
        bench.Line.Requests.clear();
        bench.Line.Log.clear();
        line.Timeouts.clear();
        again.clear();
    }
    // The data replies in order (the last one answers every further request).
    void Script(std::vector<R> replies)
    {
        // The last reply is stored as the standing answer and the others as one-time answers used
        // up first. With {A, B, Nak} the requests get A, B, Nak, Nak and so on. The list must not
        // be empty, since back() and pop_back() need an element.
        bench.Line.Replies[132] = replies.back();
        replies.pop_back();
        bench.Line.Once[132] = replies;
    }
    // True also for a read that ends in error, so a test that asserts Run() still has to look at
    // bench.Results for the outcome.
    bool Run()
    {
        read.Start();
        return bench.Run(read, 20000);
    }
    // The start times asked for, in the order sent and with repeated requests included.
    std::vector<uint32_t> Froms() const { return PBB_ReadFroms(bench.Line); }
    QByteArray DataFile() const { return PBB_FileBytes(dta.GetPath()); }
    QByteArray LogFile() const { return PBB_FileBytes(log.GetPath()); }

    // Members are destroyed in reverse order. The line refers to bench and the read holds plain
    // pointers to the target and both files, so these are declared before their users; the
    // directory comes first and is therefore removed last.
    QTemporaryDir dir;
    TPBBBench bench;
    TPBBTimedLine line{bench.Line, bench.Timer};
    std::unique_ptr<TVLTarget> target = std::make_unique<TVLTarget>();
    TVLFileDTA dta;
    TVLFileLOG log;
    TVLReadPBB read{QStringLiteral("ReadPBB")};
    std::vector<int> again;
};

// Builds the expected 32-byte log entry: time at 0, user at 4, kind at 6 and the rest from 7. That
// leaves 25 bytes for the rest; what goes beyond is cut off. Replies 138 to 142 correspond to the
// kinds 0 to 4.
QByteArray Item(int what, uint32_t time, uint16_t user, const QByteArray& rest)
{
    QByteArray b = TPBBPayload(32).U32(0, time).U16(4, user).U8(6, uint32_t(what));
    for (int i = 0; i < rest.size() && 7 + i < 32; ++i)
        b[7 + i] = rest[i];
    return b;
}

}  // namespace

TEST_F(ReadPBB, InterleavedRepliesLandInBothFilesByteForByte)
{
    // The sentence has 27 characters and is cut to the 25 an entry can hold, so the text fills the
    // entry to its last byte.
    const QByteArray text = QByteArray("Pegel gemessen am Brunnen 7").left(25);
    const QByteArray arr = TPBBPayload(16).U8(0, 1).U8(1, 2).U32(4, 0xA1B2C3D4).U32(12, 7);
    // Eight data replies of all seven kinds, with times that rise from one to the next, then the
    // NAK that ends the read. Records and log entries alternate to show that they share one
    // running time but go to separate files.
    Script({PBB_Data(136, PBB_Recs(T0, 60, 2)),
            PBB_Data(138, TPBBPayload().U32(0, T0 + 100).U16(4, 0x4D53).U16(6, 16)),
            PBB_Data(137, PBB_Packed(T0 + 200, 60, 3)),
            PBB_Data(140, TPBBPayload().U32(0, T0 + 400).U16(4, 0x4D53).Text(6, 26, text)),
            PBB_Data(139, TPBBPayload().U32(0, T0 + 401).U16(4, 1).U16(6, 32).U32(8, T0).U16(12, 600)),
            PBB_Data(141,
                     TPBBPayload().U32(0, T0 + 402).U16(4, 2).U8(6, 1).U8(8, 3).U8(9, 34).U32(10, uint32_t(-1234))),
            PBB_Data(142, TPBBPayload().U32(0, T0 + 403).U16(4, 3).U16(6, 48) + arr),
            PBB_Data(136, PBB_Recs(T0 + 460, 60, 1)),
            R::Nak()});
    ASSERT_TRUE(Run());
    EXPECT_EQ(bench.Results, Strings{"ok 20"});
    // 2 + 3 + 1 records; the five log entries are not counted.
    EXPECT_EQ(read.Count(), 6);
    EXPECT_TRUE(read.ReachedEnd());
    EXPECT_EQ(again, std::vector<int>(8, 12));

    // A packed reply carries one start time and an interval, but the file gets full records with a
    // time in each, just as if they had come unpacked.
    QByteArray packed;
    for (int i = 0; i < 3; ++i)
        packed += PBB_Rec(T0 + 200 + 60 * uint32_t(i), uint16_t(100 + i), uint16_t(2000 + i));
    EXPECT_EQ(DataFile(), PBB_Recs(T0, 60, 2) + packed + PBB_Recs(T0 + 460, 60, 1));
    const QByteArray items = Item(0, T0 + 100, 0x4D53, TPBBPayload().U16(0, 16)) +
                             Item(2, T0 + 400, 0x4D53, text) +
                             Item(1, T0 + 401, 1, TPBBPayload().U16(0, 32).U32(2, T0).U32(6, 600)) +
                             Item(3, T0 + 402, 2, TPBBPayload().U8(0, 1).U8(2, 3).U8(3, 34).U32(4, uint32_t(-1234))) +
                             Item(4, T0 + 403, 3, TPBBPayload().U16(0, 48) + arr);
    EXPECT_EQ(LogFile(), items);
    // Each request reads from one past the entry before; the packed reply of three
    // records at T, T+60, T+120 sends the next request from T+121.
    EXPECT_EQ(Froms(), (std::vector<uint32_t>{T0, T0 + 61, T0 + 101, T0 + 321, T0 + 401, T0 + 402, T0 + 403,
                                              T0 + 404, T0 + 461}));
    EXPECT_EQ(read.ActTime(), T0 + 461);
}

TEST_F(ReadPBB, ShortEndsOfTheTransfer)
{
    struct Row {
        const char* name;
        uint32_t start, stop;
        bool nakFirst;
        const char* commands;
    };
    // Both rows still send the query, command 0. With the start after the stop no read request
    // follows it.
    const Row rows[] = {
        {"NAK to the first request", T0, 0x7FFFFFFF, true, "0 132"},
        {"start after stop", T0 + 10, T0, false, "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clear();
        // The second row has a record ready, so a request sent by mistake would show up in the
        // count and in the file.
        Script({row.nakFirst ? R::Nak() : PBB_Data(136, PBB_Recs(T0, 60, 1))});
        read.SetStartTime(row.start);
        read.SetStopTime(row.stop);
        ASSERT_TRUE(Run());
        EXPECT_EQ(bench.Results, Strings{"ok 20"});
        EXPECT_EQ(bench.Line.Commands(), row.commands);
        EXPECT_EQ(read.Count(), 0);
        // A read without any entry must not leave empty files behind.
        EXPECT_FALSE(QFile::exists(dta.GetPath()));
        EXPECT_FALSE(QFile::exists(log.GetPath()));
    }
}

TEST_F(ReadPBB, TheFirstRequestWaitsLongestAndLargeRepliesGetTheirWireTime)
{
    struct Row {
        int pktSize, maxBaud;
        int first, later;
    };
    // 256 records of 8 bytes take 2146 ms on the wire at 9600 bit/s: 1.5 times that
    // plus a second is more than 4000 ms.
    const Row rows[] = {{64, 0, 20000, 4000}, {256, 0, 20000, 4219}, {256, 4, 20000, 4000}};
    for (const Row& row : rows) {
        // One number for both values: 2564 is a packet size of 256 with speed index 4.
        SCOPED_TRACE(row.pktSize * 10 + row.maxBaud);
        Clear();
        // The replies hold a single record each, so the expected time-outs follow from the number
        // of records asked for and not from what arrives.
        Script({PBB_Data(136, PBB_Recs(T0, 60, 1)), PBB_Data(136, PBB_Recs(T0 + 60, 60, 1)), R::Nak()});
        read.SetPktSize(uint16_t(row.pktSize));
        read.SetMaxBaud(row.maxBaud);
        ASSERT_TRUE(Run());
        EXPECT_EQ(line.TimeoutsOf(PBCB_DATA_READ), (std::vector<int>{row.first, row.later, row.later}));
        // Other commands go out before the first read request, so it is searched for by its
        // command. Bytes 4 and 5 of its payload carry the packet size.
        const auto first = std::find_if(bench.Line.Requests.begin(), bench.Line.Requests.end(),
                                        [](const TPBBScriptedLine::Request& r) { return r.cmd == 132; });
        ASSERT_NE(first, bench.Line.Requests.end());
        EXPECT_EQ(first->payload.mid(4, 2), TPBBPayload().U16(0, uint32_t(row.pktSize)).Bytes());
    }
}

TEST_F(ReadPBB, SwitchesSpeedForTheTransferAndBackAndAnnouncesTheReader)
{
    Script({PBB_Data(136, PBB_Recs(T0, 60, 2)), R::Nak()});
    bench.Line.Replies[130] = R::Ack();
    read.SetMaxBaud(BAUDRATE_INDEX_115200);
    read.SetRegisterAccess(true);
    ASSERT_TRUE(Run());
    EXPECT_EQ(bench.Results, Strings{"ok 21"});
    // The query, the switch to the higher speed, the announcement of the user, two reads (data and
    // NAK), then the switch back.
    EXPECT_EQ(bench.Line.Commands(), "0 8 130 132 132 8");
    // The length is given because the payload contains a zero byte, at which a plain C string
    // would end.
    EXPECT_EQ(bench.Line.Requests[1].payload, QByteArray("\x04\x00", 2));
    EXPECT_EQ(bench.Line.Requests[2].payload, QByteArray("\x41\x42", 2));
    EXPECT_EQ(bench.Line.Requests[5].payload, QByteArray("\x00\x00", 2));
    const auto& l = bench.Line.Log;
    // The line's log holds speed changes and sends in one sequence, which makes their order
    // testable: the line has to be fast before the first read request and back at 9600 as the very
    // last event.
    const auto fast = std::find(l.begin(), l.end(), "baud 115200");
    ASSERT_NE(fast, l.end());
    EXPECT_LT(fast - l.begin(), std::find(l.begin(), l.end(), "send 132") - l.begin());
    EXPECT_EQ(l.back(), "baud 9600");
}

TEST_F(ReadPBB, AMarkerRecordAtTheEndOfAReplyDoesNotEndTheRead)
{
    Script({PBB_Data(136, PBB_Recs(T0, 60, 3, true)), PBB_Data(136, PBB_Recs(T0 + 180, 60, 2)), R::Nak()});
    // A near stop time gives the marker something to trip over: if the marked time were compared
    // as it stands, it would lie past the stop and end the read after one reply.
    read.SetStopTime(T0 + 10000);
    ASSERT_TRUE(Run());
    EXPECT_EQ(bench.Results, Strings{"ok 20"});
    // The marker does not count in the next request either: the last record at T0 + 120 leads to
    // T0 + 121. In the data file below, the unpacked record keeps its marker.
    EXPECT_EQ(Froms(), (std::vector<uint32_t>{T0, T0 + 121, T0 + 241}));
    EXPECT_EQ(DataFile(), PBB_Recs(T0, 60, 3, true) + PBB_Recs(T0 + 180, 60, 2));
    // A packed reply with bit 31 in its first time: the times are written without it.
    Clear();
    // Without this the second read would meet the records of the first one in the file.
    QFile::remove(dta.GetPath());
    Script({PBB_Data(137, PBB_Packed(T0, 60, 2, false, true)), R::Nak()});
    ASSERT_TRUE(Run());
    EXPECT_EQ(DataFile(), PBB_Recs(T0, 60, 2));
    EXPECT_EQ(Froms(), (std::vector<uint32_t>{T0, T0 + 61}));
}

TEST_F(ReadPBB, RepliesThatAreNoAnswerAreAskedAgainAndTimesThatDoNotAdvanceEndTheRead)
{
    struct Row {
        const char* name;
        R bad;
        Strings results;
        int requests;
    };
    // The second record lies before the time asked for, although the first lies after it. Unlike
    // the other rows, this ends the read at once.
    const QByteArray backwards = PBB_Rec(T0 + 120, 1, 1) + PBB_Rec(T0 - 60, 2, 2);
    // Three requests are the bad reply, its repeat and the NAK. The cuts leave broken records: 12
    // bytes are one and a half records of 8, and 11 bytes of a packed reply are a 6-byte head, one
    // record of 4 and one byte over. In "packed past the last time", 0x7FFFFFF0 + 60 runs beyond
    // 0x7FFFFFFF into bit 31.
    const Row rows[] = {
        {"late reply from before ActTime", PBB_Data(136, PBB_Recs(T0 - 60, 60, 1)), {"reset 12 4", "ok 20"}, 3},
        {"partial record", PBB_Data(136, PBB_Recs(T0, 60, 2).left(12)), {"reset 12 4", "ok 20"}, 3},
        {"no record", PBB_Data(136, QByteArray()), {"reset 12 4", "ok 20"}, 3},
        {"packed without whole records", PBB_Data(137, PBB_Packed(T0, 60, 2).left(11)), {"reset 12 4", "ok 20"}, 3},
        {"packed records sharing a time", PBB_Data(137, PBB_Packed(T0, 0, 2)), {"reset 12 4", "ok 20"}, 3},
        {"packed past the last time", PBB_Data(137, PBB_Packed(0x7FFFFFF0, 60, 2)), {"reset 12 4", "ok 20"}, 3},
        {"log entry without its user", PBB_Data(138, TPBBPayload().U32(0, T0)), {"reset 12 4", "ok 20"}, 3},
        {"another command", PBB_Data(133, PBB_Recs(T0, 60, 1)), {"reset 12 4", "ok 20"}, 3},
        {"another probe", [] { R r = PBB_Data(136, PBB_Recs(T0, 60, 1)); r.serial = 4712; return r; }(),
         {"reset 12 4", "ok 20"}, 3},
        {"ACK", R::Ack(), {"reset 12 4", "ok 20"}, 3},
        {"times going back", PBB_Data(136, backwards), {"error 12"}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clear();
        QFile::remove(dta.GetPath());
        Script({row.bad, PBB_Data(136, PBB_Recs(T0, 60, 1)), R::Nak()});
        ASSERT_TRUE(Run());
        EXPECT_EQ(bench.Results, row.results);
        EXPECT_EQ(int(Froms().size()), row.requests);
        // After a repeat the file must equal the good reply alone, which proves that nothing of
        // the refused one was written. After the error there must be no file at all.
        if (row.results.back() == "ok 20")
            EXPECT_EQ(DataFile(), PBB_Recs(T0, 60, 1));
        else
            EXPECT_FALSE(QFile::exists(dta.GetPath()));
    }
}

// Replies that cannot be the recording's records are asked again: a packed reply whose
// interval is none the recording measures at (an unpacked reply that says it is packed
// reads a value as its interval), and records before the probe's first record, after its
// clock, or with times running backwards.
TEST_F(ReadPBB, RecordsTheRecordingCannotHoldAreAskedAgain)
{
    // SetUp cleared the list of programs; here the model gets one with an interval of 60, so that
    // there is something to check a packed reply against.
    target->READ.iNumOfCtrl = 1;
    target->READ.CTRL[0].iOptions = PBDB_OPT_DELTA;
    target->READ.CTRL[0].DELTA = 60;
    // The computer's clock is the probe's.
    const uint32_t clock = target->Time.iActual;
    // Holds until the end of the test. Without it the comparison with the probe's clock would
    // depend on the day the test runs.
    TVLClockOverride now([=] { return TIME_GetWin32Time(clock); });
    const uint32_t first = target->Time.iFirst;
    struct Row {
        const char* name;
        R bad;
        uint32_t from;
    };
    // Three days past the clock is clearly out of range. The row before the first record also asks
    // from first - 120, so that its reply is not refused merely for being older than the time
    // asked for; both its records, at first - 120 and first - 60, lie before the first.
    const Row rows[] = {
        {"packed at another interval", PBB_Data(137, PBB_Packed(T0, 7, 3)), T0},
        {"packed past the probe's clock", PBB_Data(137, PBB_Packed(clock + 3 * 86400, 60, 2)), T0},
        {"before the first record", PBB_Data(137, PBB_Packed(first - 120, 60, 2)), first - 120},
        {"unpacked past the probe's clock", PBB_Data(136, PBB_Rec(T0, 1, 1) + PBB_Rec(clock + 3 * 86400, 2, 2)), T0},
        {"unpacked going back and forth",
         PBB_Data(136, PBB_Rec(T0 + 60, 1, 1) + PBB_Rec(T0, 2, 2) + PBB_Rec(T0 + 120, 3, 3)), T0},
    };
    ASSERT_GT(T0, first);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clear();
        QFile::remove(dta.GetPath());
        read.SetStartTime(row.from);
        // The good reply comes at an interval of 120 and is accepted though the program says 60,
        // so the check is not for equality; 7 is refused.
        Script({row.bad, PBB_Data(137, PBB_Packed(T0, 120, 2)), R::Nak()});
        ASSERT_TRUE(Run());
        EXPECT_EQ(bench.Results, (Strings{"reset 12 4", "ok 20"}));
        EXPECT_EQ(DataFile(), PBB_Recs(T0, 120, 2));
    }
}

TEST_F(ReadPBB, ADroppedReplyIsAskedThreeMoreTimesAndASecondReadCompletesTheFile)
{
    // The first read gets two replies, then the probe falls silent.
    Script({PBB_Data(136, PBB_Recs(T0, 60, 4)),
            PBB_Data(140, TPBBPayload().U32(0, T0 + 230).U16(4, 1).Text(6, 25, "x")),
            R::Silent()});
    ASSERT_TRUE(Run());
    // Although Credit is 6, the read step starts at 4. The request from T0 + 231 goes out four
    // times, each silence is reported with the number left, and the error follows the last.
    EXPECT_EQ(bench.Results, (Strings{"reset 12 4", "reset 12 3", "reset 12 2", "reset 12 1", "error 12"}));
    const std::vector<uint32_t> froms = Froms();
    EXPECT_EQ(froms, (std::vector<uint32_t>{T0, T0 + 181, T0 + 231, T0 + 231, T0 + 231, T0 + 231}));
    EXPECT_EQ(read.Count(), 4);
    // One past the log entry at T0 + 230, not past the last record at T0 + 180: entries of both
    // kinds move the time on.
    EXPECT_EQ(read.ActTime(), T0 + 231);
    const QByteArray kept = DataFile();
    EXPECT_EQ(kept, PBB_Recs(T0, 60, 4));
    EXPECT_EQ(LogFile().size(), 32);
    EXPECT_EQ(bench.Line.Baud, 9600);

    // A second read from where the first stopped, or from an earlier time: what the
    // files hold already is not appended again.
    struct Row {
        const char* name;
        uint32_t from;
    };
    const Row rows[] = {{"from ActTime", T0 + 231}, {"from the last record", T0 + 180}, {"from the start", T0}};
    const QByteArray keptLog = LogFile();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clear();
        // Each row starts again from exactly what the broken-off read left behind, not from what
        // the row before completed.
        QFile::remove(dta.GetPath());
        QFile::remove(log.GetPath());
        {
            // The inner block closes both files, and so flushes them, before the read opens them.
            QFile f(dta.GetPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(kept);
            QFile g(log.GetPath());
            ASSERT_TRUE(g.open(QIODevice::WriteOnly));
            g.write(keptLog);
        }
        // The probe answers from the asked time on, with what the files already hold.
        std::vector<R> replies;
        // From T0 the probe repeats all four records, from T0 + 180 just the last one, and from T0
        // + 231 none. The log entry at T0 + 230 is repeated in the first two cases, and the new
        // packed records follow in all three.
        if (row.from <= T0)
            replies.push_back(PBB_Data(136, PBB_Recs(T0, 60, 4)));
        else if (row.from <= T0 + 180)
            replies.push_back(PBB_Data(136, PBB_Recs(T0 + 180, 60, 1)));
        if (row.from <= T0 + 230)
            replies.push_back(PBB_Data(140, TPBBPayload().U32(0, T0 + 230).U16(4, 1).Text(6, 25, "x")));
        replies.push_back(PBB_Data(137, PBB_Packed(T0 + 240, 60, 3)));
        replies.push_back(R::Nak());
        Script(replies);
        read.SetStartTime(row.from);
        ASSERT_TRUE(Run());
        EXPECT_EQ(bench.Results, Strings{"ok 20"});
        QByteArray whole = PBB_Recs(T0, 60, 4);
        for (int i = 0; i < 3; ++i)
            whole += PBB_Rec(T0 + 240 + 60 * uint32_t(i), uint16_t(100 + i), uint16_t(2000 + i));
        EXPECT_EQ(DataFile(), whole);
        EXPECT_EQ(LogFile(), keptLog);
        // Just the new records count; those already in the file are skipped without being counted.
        EXPECT_EQ(read.Count(), 3);
    }
}

TEST_F(ReadPBB, APartialRecordLeftByABrokenWriteIsOverwritten)
{
    {
        QFile f(dta.GetPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 19 bytes: two whole records and 3 stray bytes. The new records must start at byte 16;
        // appended at 19, they would all be shifted against the 8-byte grid.
        f.write(PBB_Recs(T0 - 120, 60, 2) + QByteArray("\x01\x02\x03", 3));
    }
    Script({PBB_Data(136, PBB_Recs(T0, 60, 2)), R::Nak()});
    ASSERT_TRUE(Run());
    EXPECT_EQ(DataFile(), PBB_Recs(T0 - 120, 60, 2) + PBB_Recs(T0, 60, 2));
}

TEST_F(ReadPBB, ALargePackedReplyIsWrittenInChunksOfWholeRecords)
{
    struct Row {
        bool delta32;
        int records;
    };
    // The largest reply a frame carries: 16382 (16381) records of 4 value bytes expand
    // to twice the assembly buffer.
    const Row rows[] = {{false, int((VL_PKT_MAX_PAYLOAD - 6) / 4)}, {true, int((VL_PKT_MAX_PAYLOAD - 8) / 4)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.delta32);
        Clear();
        QFile::remove(dta.GetPath());
        // This option bit is what makes UseDelta32 true; the assertion below makes sure that the
        // model and the scripted reply agree on the size of the head.
        target->MAIN.iHW_OPT_2 = row.delta32 ? 0x10 : 0;
        ASSERT_EQ(target->UseDelta32(), row.delta32);
        Script({PBB_Data(137, PBB_Packed(T0, 2, row.records, row.delta32)), R::Nak()});
        int writes = 0;
        // Counts the write calls and lets them pass, since 0 means no fault.
        TVLFileFaultScope hook([&](TVLFileOp op, const QString&) {
            writes += op == TVLFileOp::Write;
            return 0;
        });
        ASSERT_TRUE(Run());
        EXPECT_EQ(bench.Results, Strings{"ok 20"});
        EXPECT_EQ(read.Count(), row.records);
        EXPECT_EQ(read.Num, row.records);
        const QByteArray file = DataFile();
        ASSERT_EQ(file.size(), row.records * 8);
        // Stops at the first difference and reports once, instead of up to 16382 times. The values
        // stay below 65536 (2000 + 16381 = 18381), so the casts lose nothing.
        bool same = true;
        for (int i = 0; i < row.records && same; ++i)
            same = file.mid(i * 8, 8) == PBB_Rec(T0 + 2 * uint32_t(i), uint16_t(100 + i), uint16_t(2000 + i));
        EXPECT_TRUE(same);
        EXPECT_GE(writes, 2);
        // With 16382 records the last time is T0 + 32762, and the next request asks from T0 +
        // 32763.
        EXPECT_EQ(Froms().back(), T0 + 2 * uint32_t(row.records - 1) + 1);
    }
}

TEST_F(ReadPBB, ASetupThatCannotBeReadFailsBeforeAnythingIsSent)
{
    struct Row {
        const char* name;
        uint16_t recSize, recSizeWithT, mask;
        uint16_t pktSize;
    };
    // The setup that works is 4, 8, 3, 64. A record with its time must be 4 bytes longer than
    // without, and the channels in the mask must add up to the record size: mask 3 means two
    // channels of 2 bytes, which contradicts a size of 2 even though 2 + 4 = 6 fits.
    const Row rows[] = {
        {"record size 0", 0, 4, 3, 64},
        {"size with time does not fit", 4, 9, 3, 64},
        {"channels take other bytes", 2, 6, 3, 64},
        {"mask of no channel", 4, 8, 0, 64},
        {"no records per request", 4, 8, 3, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clear();
        target->READ.iRecSize = row.recSize;
        target->READ.iRecSizeWithT = row.recSizeWithT;
        target->READ.MASK.Words[0] = row.mask;
        read.SetPktSize(row.pktSize);
        ASSERT_TRUE(Run());
        EXPECT_EQ(bench.Results, Strings{"error 0"});
        // Not even the query goes out, and the speed is not touched.
        EXPECT_TRUE(bench.Line.Log.empty());
    }
}

TEST_F(ReadPBB, AnotherProbeOnTheLineIsNotReadInto)
{
    // The target was filled from the probe's answer in SetUp, so from here on the line answers
    // with a serial number other than the one expected.
    bench.Line.Serial = 4712;
    Script({PBB_Data(136, PBB_Recs(T0, 60, 1)), R::Nak()});
    read.Credit = 2;
    ASSERT_TRUE(Run());
    // A credit of 2 allows two queries. The wrong serial number uses them up and no read request
    // is sent.
    EXPECT_EQ(bench.Results, (Strings{"reset 2 2", "reset 2 1", "error 2"}));
    EXPECT_EQ(bench.Line.Commands(), "0 0");
}

TEST_F(ReadPBB, AFileThatCannotBeWrittenEndsTheReadInError)
{
    struct Row {
        const char* name;
        R reply;
        bool dataFile;
    };
    const Row rows[] = {{"records", PBB_Data(136, PBB_Recs(T0, 60, 2)), true},
                        {"packed", PBB_Data(137, PBB_Packed(T0, 60, 2)), true},
                        {"log entry", PBB_Data(138, TPBBPayload().U32(0, T0).U16(4, 1).U16(6, 2)), false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clear();
        const QString refused = row.dataFile ? QStringLiteral("rec.qdl") : QStringLiteral("rec.log");
        // A value other than 0 makes the write fail. Just the file under test is refused, and the
        // hook ends with the row.
        TVLFileFaultScope hook([&](TVLFileOp op, const QString& path) {
            return op == TVLFileOp::Write && path.endsWith(refused) ? 28 : 0;
        });
        // A good reply stands ready, so a read that carried on after the failed write would count
        // a record.
        Script({row.reply, PBB_Data(136, PBB_Recs(T0 + 500, 60, 1)), R::Nak()});
        ASSERT_TRUE(Run());
        // No repeat is reported: asking the probe again would not help a file that cannot be
        // written.
        EXPECT_EQ(bench.Results, Strings{"error 12"});
        EXPECT_EQ(read.Count(), 0);
        // The time stays at the entry that was not stored, so a later read from ActTime asks for
        // it again.
        EXPECT_EQ(read.ActTime(), T0);
    }
}

TEST_F(ReadPBB, RandomAndTruncatedRepliesNeverLeaveAPartialRecord)
{
    // A fixed seed keeps the rounds the same in each run, so a failing round can be repeated.
    std::mt19937 rng(20240611);
    const int cmds[] = {136, 137, 138, 139, 140, 141, 142};
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(round);
        Clear();
        QFile::remove(dta.GetPath());
        QFile::remove(log.GetPath());
        std::vector<R> replies;
        uint32_t t = T0;
        for (int k = 0; k < 6; ++k) {
            QByteArray p(int(rng() % 80), '\0');
            for (char& c : p)
                c = char(rng());
            // About half of the payloads with room for a time get a rising one. Purely random
            // times would mostly be refused early, and the code that handles the contents would
            // hardly be reached.
            if (p.size() >= 4 && rng() % 2) {
                t += 1 + rng() % 100;
                p = TPBBPayload().U32(0, t).Bytes() + p.mid(4);
            }
            replies.push_back(PBB_Data(cmds[rng() % 7], p));
        }
        replies.push_back(R::Nak());
        Script(replies);
        // From 1 to 300 and never 0, which would be refused as a setup before any reply is read.
        read.SetPktSize(uint16_t(1 + rng() % 300));
        ASSERT_TRUE(Run());
        ASSERT_EQ(bench.Results.size() >= 1, true);
        // Whether the read ends well or in error is left open; what has to hold is that both files
        // consist of whole entries and that the count matches the data file, which was removed
        // before the round.
        EXPECT_EQ(DataFile().size() % 8, 0);
        EXPECT_EQ(LogFile().size() % 32, 0);
        EXPECT_EQ(int64_t(DataFile().size()) / 8, read.Count());
    }
}

TEST(PBBLogItem, EachReplyFormBecomesItsItem)
{
    struct Row {
        const char* name;
        int cmd;
        QByteArray payload;
        bool delta32;
        QByteArray item;
    };
    const QByteArray text = "Abstich 12,34 m gemessen!";  // 25 characters
    // In a control point the reply's byte 7 (0xEE here) is left out and the fields after it move
    // up by one byte. A 32-bit interval loses bit 31, so 0x80000E10 becomes 3600, while an entry's
    // own time keeps it. A text shorter than its field is taken as far as it goes.
    const Row rows[] = {
        {"action", 138, TPBBPayload().U32(0, 7).U16(4, 0x4241).U16(6, 0x0110), false,
         Item(0, 7, 0x4241, TPBBPayload().U16(0, 0x0110))},
        {"action with parameters", 139, TPBBPayload().U32(0, 8).U16(4, 1).U16(6, 33).U32(8, 5).U16(12, 62640), false,
         Item(1, 8, 1, TPBBPayload().U16(0, 33).U32(2, 5).U32(6, 62640))},
        {"action with a 32-bit interval", 139,
         TPBBPayload().U32(0, 8).U16(4, 1).U16(6, 33).U32(8, 5).U32(12, 0x80000E10), true,
         Item(1, 8, 1, TPBBPayload().U16(0, 33).U32(2, 5).U32(6, 3600))},
        {"text", 140, TPBBPayload().U32(0, 9).U16(4, 2).Text(6, 26, text), false, Item(2, 9, 2, text)},
        {"control point", 141, TPBBPayload().U32(0, 10).U16(4, 3).U8(6, 1).U8(7, 0xEE).U8(8, 4).U8(9, 34).U32(10, 99),
         false, Item(3, 10, 3, TPBBPayload().U8(0, 1).U8(2, 4).U8(3, 34).U32(4, 99))},
        {"parameter array", 142,
         TPBBPayload().U32(0, 11).U16(4, 4).U16(6, 48).Text(8, 16, "0123456789ABCDEF"), false,
         Item(4, 11, 4, TPBBPayload().U16(0, 48).Text(2, 16, "0123456789ABCDEF"))},
        {"text cut short", 140, TPBBPayload().U32(0, 12).U16(4, 5).Text(6, 3, "abc"), false,
         Item(2, 12, 5, "abc")},
        {"marker time kept", 138, TPBBPayload().U32(0, 0x80000007).U16(4, 6).U16(6, 1), false,
         Item(0, 0x80000007, 6, TPBBPayload().U16(0, 1))},
    };
    TPBBScriptedLine line;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TVLPktIN in;
        in.SetUseChecksum(true);
        const QByteArray frame = line.Frame(uint8_t(row.cmd), row.payload, 1);
        // The frame goes in byte by byte, as it would arrive from the line.
        for (char c : frame)
            in.InsertByte(uint8_t(c));
        in.What = TVLPktType::pkData;
        // Makes sure the frame itself was accepted, so that a difference below can only come from
        // building the entry.
        ASSERT_TRUE(in.IsValid());
        TVLFileLOGItem item;
        PBB_MakeLogItem(in, row.delta32, item);
        // Compares the raw memory of the entry, so bytes that no field of the reply fills have to
        // match as well.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&item), 32), row.item);
    }
}
