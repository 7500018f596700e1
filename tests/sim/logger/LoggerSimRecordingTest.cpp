// Recordings of the simulated logger on its virtual clock: programming, control
// programs, start, suspend, erase, the stored records and event log, and their
// read-out in packets.
#include <gtest/gtest.h>

#include "LoggerSimDevice.h"
#include "LoggerSimRecorder.h"
#include "LoggerSimTestUtil.h"

using namespace LoggerSim;
using namespace LoggerSimTest;

namespace {

constexpr uint32_t T0 = 920368800;  // the clock at virtual millisecond 0
constexpr auto ACK = TAnswer::TKind::Ack;
constexpr auto NAK = TAnswer::TKind::Nak;

// Builds the 40-byte record program: masks for inputs, analog inputs and probe ports at 8, 12 and
// 16, and the name at 24. A system time of 0 leaves the logger's clock as it is; another value
// sets it.
QByteArray RecordProgram(uint32_t AMaskDI, uint32_t AMaskAI, uint32_t AMaskPB, uint32_t ASysTime = 0)
{
    return TPayload(40)
        .Put(0, 0x4241, 2)
        .Put(2, 4)
        .Put(4, ASysTime, 4)
        .Put(8, AMaskDI, 4)
        .Put(12, AMaskAI, 4)
        .Put(16, AMaskPB, 4)
        .PutText(24, "TEST");
}

// Type 1, a fixed interval. Start 0 means from the start of the recording, stop 0 means no end of
// its own. Times are at 4 and 8, the name at 12 and the interval in seconds at 28.
QByteArray DeltaProgram(int32_t AStart, int32_t AStop, int32_t ADelta, const QByteArray& AName = "INT")
{
    return TPayload(32).Put(0, 1).Put(2, 0x2020, 2).Put(4, uint32_t(AStart), 4).Put(8, uint32_t(AStop), 4).PutText(12, AName).Put(
        28, uint32_t(ADelta), 4);
}

// Type 2, a table. The head takes 30 bytes with the options at 28 and the item count at 29; each
// item adds a sample count and an interval as u16. Option 1 repeats the table.
QByteArray TableProgram(int32_t AStart, uint8_t AOptions, std::vector<std::pair<int, int>> AItems)
{
    TPayload p(30 + 4 * int(AItems.size()));
    p.Put(0, 2).Put(4, uint32_t(AStart), 4).PutText(12, "TAB").Put(28, AOptions).Put(29, uint32_t(AItems.size()));
    for (int i = 0; i < int(AItems.size()); ++i)
        p.Put(30 + 4 * i, uint32_t(AItems[i].first), 2).Put(32 + 4 * i, uint32_t(AItems[i].second), 2);
    return p;
}

// Time 0 starts at once; a later time makes the logger wait for it.
QByteArray Start(uint32_t ATime = 0)
{
    return TPayload(6).Put(0, 0x2020, 2).Put(2, ATime, 4);
}

// Talks to the device through Answer, so no frames are involved, and each test gets a device of
// its own. Time passes when a test calls Seconds, so hours of recording take no real waiting.
class LoggerSimRecording : public ::testing::Test {
protected:
    TAnswer::TKind Send(uint8_t ACommand, const QByteArray& APayload = {})
    {
        return dev.Answer(ACommand, APayload).Kind;
    }
    QByteArray Read(uint8_t ACommand, const QByteArray& APayload = {})
    {
        const TAnswer a = dev.Answer(ACommand, APayload);
        // EXPECT and not ASSERT, because a function that returns a value cannot use gtest's fatal
        // checks. After a refusal the caller goes on with the payload of that answer.
        EXPECT_EQ(a.Kind, TAnswer::TKind::Packet) << int(ACommand);
        return a.Payload;
    }
    // Each record starts with its time as u32, so the times lie SizeWithT bytes apart.
    std::vector<uint32_t> Times() const
    {
        std::vector<uint32_t> t;
        const int r = dev.Model.Layout.SizeWithT;
        for (int i = 0; i < dev.Model.RecordCount(); ++i)
            t.push_back(U32(dev.Model.Records, i * r));
        return t;
    }
    // Byte 7 of each 32-byte item holds its action.
    std::vector<int> LogActions() const
    {
        std::vector<int> a;
        for (int i = 0; i < dev.Model.EventLogCount(); ++i)
            a.push_back(int(U8(dev.Model.EventLog, i * 32 + 7)));
        return a;
    }
    // Widened before the multiplication, so that long spans do not overflow an int.
    void Seconds(int AS) { dev.Advance(int64_t(AS) * 1000); }

    TDevice dev;
};

}  // namespace

TEST_F(LoggerSimRecording, RecordLayoutFollowsTheMasks)
{
    struct Row {
        int numDI;
        uint32_t maskDI, maskAI, maskPB;
        int sizeWithT;
    };
    // Each record starts with 4 bytes of time. Recorded inputs share one word, and each analog
    // input or probe channel adds 2 bytes. The fifth row gives 4 + 2 + 2 * 2 + 2 * 2 = 14, the
    // last 4 + 2 * 5 = 14.
    const Row rows[] = {
        {4, 0, 0, 0, 4},
        {4, 0b1, 0, 0, 6},           // input bits as u16
        {20, 0b1, 0, 0, 8},          // more than 16 inputs: u32
        {4, 0, 0b1111, 0, 12},
        {4, 0b0111, 0b0011, 0b0001, 4 + 2 + 4 + 4},
        {4, 0, 0, 0b1111, 4 + 2 * (2 + 3)},  // ports 1 and 3 have no probe
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.sizeWithT);
        // Set before programming, because the width of the input word follows from the number of
        // inputs, not from the mask: rows two and three have the same mask and differ by 2 bytes.
        dev.Model.DI.resize(size_t(r.numDI));
        ASSERT_EQ(Send(WDCB_RECDATA_WRITE, RecordProgram(r.maskDI, r.maskAI, r.maskPB)), ACK);
        EXPECT_EQ(dev.Model.Layout.SizeWithT, r.sizeWithT);
        // The PC learns the record size from offset 6 of the program it reads back.
        EXPECT_EQ(U16(Read(WDCB_RECDATA_READ), 6), uint32_t(r.sizeWithT));
    }
    // With 3 inputs, 2 analog inputs and port 0 recorded, the probe channels sit behind the analog values.
    ASSERT_EQ(Send(WDCB_RECDATA_WRITE, RecordProgram(0b0111, 0b0011, 0b0001)), ACK);
    // Each channel reports its offset in the record. Input 2 reports 4, the word shared by the
    // inputs; analog input 1 lies at 4 + 2 + 2 = 8.
    EXPECT_EQ(U16(Read(WDCB_SENDATA_DI, Bytes({2, 0})), 4), 4u);
    EXPECT_EQ(U16(Read(WDCB_SENDATA_AI, Bytes({1, 0})), 4), 8u);
    // Skips the 2-byte head and the 18 bytes of the first sensor. The probe's values begin at 4 +
    // 2 + 4 = 10, so its second sensor is at 12.
    EXPECT_EQ(U16(Read(WDCB_SENDATA_PB, Bytes({0, 0})), 2 + 18 + 4), 12u);
}

TEST_F(LoggerSimRecording, ProgramStartAndRecordsOnTheClock)
{
    // Lets the analog value grow by 10 per sample, so that two records can be told apart below.
    dev.Model.AI[0].Step = 10;
    dev.Model.DI[1].State = true;
    ASSERT_EQ(Send(WDCB_RECDATA_WRITE, RecordProgram(0b0010, 0b0001, 0b0001, T0 + 100)), ACK);
    EXPECT_EQ(dev.Model.LoggerTime(), T0 + 100);  // the record program sets the clock
    EXPECT_EQ(dev.Model.RecStatus, WDDB_REC_PROGRAMMED);
    ASSERT_EQ(Send(WDCB_RECDATA_CTRL_WRITE, DeltaProgram(0, 0, 60)), ACK);
    ASSERT_EQ(Send(WDCB_RECCTRL_START, Start()), ACK);
    EXPECT_EQ(dev.Model.RecStatus, WDDB_REC_RUNNING);
    EXPECT_EQ(dev.Model.RecordCount(), 1);  // the first sample at the start

    // One second short of the interval: nothing may be recorded yet.
    Seconds(59);
    EXPECT_EQ(dev.Model.RecordCount(), 1);
    Seconds(1);
    ASSERT_EQ(dev.Model.RecordCount(), 2);
    // An hour at 60 s adds 60 records to the two already there.
    Seconds(3600);
    ASSERT_EQ(dev.Model.RecordCount(), 62);
    EXPECT_EQ(Times()[1], T0 + 160);
    // Record: time, input bits (u16), analog input 0, two probe values.
    const QByteArray& r = dev.Model.Records;
    ASSERT_EQ(dev.Model.Layout.SizeWithT, 12);
    EXPECT_EQ(U16(r, 4), 0b0010u);
    EXPECT_EQ(U16(r, 6), 4000u);
    EXPECT_EQ(U16(r, 12 + 6), 4010u);  // the value moved by its step
    EXPECT_EQ(U16(r, 8), 32000u);
    EXPECT_EQ(U16(r, 10), 15000u);

    // The record count, then the first, the last and the next sample time. 62 records make the
    // last one 61 intervals after the start and the next one 62.
    const QByteArray s = Read(WDCB_STATUS_REC);
    EXPECT_EQ(I32(s, 0), 62);
    EXPECT_EQ(U32(s, 4), T0 + 100);
    EXPECT_EQ(U32(s, 8), T0 + 100 + 61 * 60);
    EXPECT_EQ(U32(s, 12), T0 + 100 + 62 * 60);
    const QByteArray rec = Read(WDCB_RECDATA_READ);
    EXPECT_EQ(U16(rec, 0), 0x4241u);
    EXPECT_EQ(U8(rec, 4), 1u);
    EXPECT_EQ(U8(rec, 5), 0u);  // program 0 active
    EXPECT_EQ(U16(rec, 8), 1u); // first recording
    EXPECT_EQ(Text(rec, 28, 16), "TEST");
    // Event log: start, then the interval program.
    EXPECT_EQ(LogActions(), (std::vector<int>{WD_ACTION_ID_START, WD_ACTION_ID_DELTA}));
}

TEST_F(LoggerSimRecording, StartInTheFutureWaits)
{
    ASSERT_EQ(Send(WDCB_RECDATA_WRITE, RecordProgram(0, 1, 0)), ACK);
    ASSERT_EQ(Send(WDCB_RECDATA_CTRL_WRITE, DeltaProgram(0, 0, 10)), ACK);
    ASSERT_EQ(Send(WDCB_RECCTRL_START, Start(T0 + 30)), ACK);
    EXPECT_EQ(dev.Model.RecStatus, WDDB_REC_WAITING);
    // While the logger waits, the next sample is the programmed start itself.
    EXPECT_EQ(U32(Read(WDCB_STATUS_REC), 12), T0 + 30);  // next sample
    Seconds(29);
    EXPECT_EQ(dev.Model.RecordCount(), 0);
    Seconds(1);
    EXPECT_EQ(dev.Model.RecStatus, WDDB_REC_RUNNING);
    // The first record carries the programmed start time, not the time of the start command.
    EXPECT_EQ(Times(), std::vector<uint32_t>{T0 + 30});
}

TEST_F(LoggerSimRecording, ControlProgramsFollowEachOther)
{
    ASSERT_EQ(Send(WDCB_RECDATA_WRITE, RecordProgram(0, 1, 0)), ACK);
    // 10 s intervals until the next program starts at T0 + 60, then 30 s until T0 + 120.
    ASSERT_EQ(Send(WDCB_RECDATA_CTRL_WRITE, DeltaProgram(0, 0, 10, "A")), ACK);
    ASSERT_EQ(Send(WDCB_RECDATA_CTRL_WRITE, DeltaProgram(int32_t(T0 + 60), int32_t(T0 + 120), 30, "B")), ACK);
    ASSERT_EQ(Send(WDCB_RECCTRL_START, Start()), ACK);
    // Goes well past the last stop time, to show that nothing is recorded after the end.
    Seconds(300);
    // At T0 + 60 the second program takes over, with one record there and not two. The stop time
    // is inclusive, so T0 + 120 is still recorded.
    const std::vector<uint32_t> want = {T0, T0 + 10, T0 + 20, T0 + 30, T0 + 40, T0 + 50, T0 + 60, T0 + 90, T0 + 120};
    EXPECT_EQ(Times(), want);
    EXPECT_EQ(dev.Model.RecStatus, WDDB_REC_DONE);
    // Each program that takes over leaves an entry of its own, and the end of the last one is
    // logged as a stop.
    EXPECT_EQ(LogActions(), (std::vector<int>{WD_ACTION_ID_START, WD_ACTION_ID_DELTA, WD_ACTION_ID_DELTA,
                                              WD_ACTION_ID_STOP}));
    const QByteArray c = Read(WDCB_RECDATA_CTRL_READ, Bytes({1, 0}));
    // A program is read back as 94 bytes, enough for a 30-byte head and 16 table items of 4 bytes,
    // whatever its type.
    ASSERT_EQ(c.size(), 94);
    EXPECT_EQ(U8(c, 0), 1u);
    EXPECT_EQ(I32(c, 4), int32_t(T0 + 60));
    EXPECT_EQ(Text(c, 12, 16), "B");
    EXPECT_EQ(I32(c, 28), 30);
    EXPECT_EQ(Send(WDCB_RECDATA_CTRL_READ, Bytes({2, 0})), NAK);
}

TEST_F(LoggerSimRecording, MeasurementTables)
{
    ASSERT_EQ(Send(WDCB_RECDATA_WRITE, RecordProgram(0, 1, 0)), ACK);
    // 3 samples 10 s apart, then 2 samples an hour and a minute apart (43201 packed = 43260 s).
    ASSERT_EQ(Send(WDCB_RECDATA_CTRL_WRITE, TableProgram(0, 0, {{3, 10}, {2, 43201}})), ACK);
    ASSERT_EQ(Send(WDCB_RECCTRL_START, Start()), ACK);
    Seconds(200000);
    // Unlike an interval program, a table takes no sample at its start; the first comes after the
    // first interval. 43260 s are 12 hours and a minute, and each item counts on from the last
    // sample before it.
    EXPECT_EQ(Times(), (std::vector<uint32_t>{T0 + 10, T0 + 20, T0 + 30, T0 + 30 + 43260, T0 + 30 + 2 * 43260}));
    EXPECT_EQ(dev.Model.RecStatus, WDDB_REC_DONE);
    const QByteArray c = Read(WDCB_RECDATA_CTRL_READ, Bytes({0, 0}));
    EXPECT_EQ(U8(c, 29), 2u);
    // The second item begins at 30 + 4 = 34, with its interval behind it at 36.
    EXPECT_EQ(U16(c, 34), 2u);
    EXPECT_EQ(U16(c, 36), 43201u);  // as sent, packed

    // A repeated table goes on.
    ASSERT_EQ(Send(WDCB_RECDATA_WRITE, RecordProgram(0, 1, 0)), ACK);
    ASSERT_EQ(Send(WDCB_RECDATA_CTRL_WRITE, TableProgram(0, 1, {{2, 5}, {1, 20}})), ACK);
    ASSERT_EQ(Send(WDCB_RECCTRL_START, Start()), ACK);
    // Read here because the clock has moved 200000 s since T0 and the new record program did not
    // set it.
    const uint32_t s = dev.Model.LoggerTime();
    Seconds(60);
    // One pass takes 2 * 5 + 20 = 30 s. The second pass counts on from s + 30 and gives s + 35, s
    // + 40 and s + 60.
    EXPECT_EQ(Times(), (std::vector<uint32_t>{s + 5, s + 10, s + 30, s + 35, s + 40, s + 60}));
    EXPECT_EQ(dev.Model.RecStatus, WDDB_REC_RUNNING);

    // A table of 17 items does not fit the logger.
    EXPECT_EQ(Send(WDCB_RECDATA_CTRL_WRITE, TPayload(30 + 4 * 17).Put(0, 2).Put(29, 17)), NAK);
    // One item needs 30 + 4 = 34 bytes; with the last byte cut off, the announced count no longer
    // fits the payload.
    EXPECT_EQ(Send(WDCB_RECDATA_CTRL_WRITE, TableProgram(0, 0, {{1, 1}}).left(33)), NAK);
    EXPECT_EQ(Send(WDCB_RECDATA_CTRL_WRITE, TPayload(32).Put(0, 3)), NAK);  // event programs: not kept
}

TEST_F(LoggerSimRecording, SuspendResumeEraseAndTheControlFlag)
{
    ASSERT_EQ(Send(WDCB_RECCTRL_START, Start()), NAK);  // nothing programmed
    ASSERT_EQ(Send(WDCB_RECDATA_WRITE, RecordProgram(0, 1, 0)), ACK);
    // Writing a record or control program raises the flag, and reading the record program lowers
    // it. That is how the PC notices programs it has not seen yet.
    EXPECT_TRUE(dev.Model.CtrlChanged());
    Read(WDCB_RECDATA_READ);  // the PC has read the programs
    EXPECT_FALSE(dev.Model.CtrlChanged());
    ASSERT_EQ(Send(WDCB_RECDATA_CTRL_WRITE, DeltaProgram(0, 0, 10)), ACK);
    EXPECT_TRUE(dev.Model.CtrlChanged());
    Read(WDCB_RECDATA_READ);
    ASSERT_EQ(Send(WDCB_RECCTRL_START, Start()), ACK);
    Seconds(20);
    // Samples at 0, 10 and 20 s.
    EXPECT_EQ(dev.Model.RecordCount(), 3);
    ASSERT_EQ(Send(WDCB_RECCTRL_SUSPEND, Bytes({0x20, 0x20})), ACK);
    EXPECT_EQ(dev.Model.RecStatus, WDDB_REC_SUSPENDED);
    Seconds(100);
    EXPECT_EQ(dev.Model.RecordCount(), 3);
    ASSERT_EQ(Send(WDCB_RECCTRL_START, Start()), ACK);  // resume: the interval grid stays
    Seconds(15);
    // Suspended at T0 + 20 and resumed at T0 + 120. 15 s later the last sample is at T0 + 130, a
    // whole number of intervals from the first start and not from the resume.
    EXPECT_EQ(Times().back(), T0 + 130);
    // The resume is logged as another start, but the interval program gets no second entry because
    // it merely goes on.
    EXPECT_EQ(LogActions(), (std::vector<int>{WD_ACTION_ID_START, WD_ACTION_ID_DELTA, WD_ACTION_ID_SUSPEND,
                                              WD_ACTION_ID_START}));

    ASSERT_EQ(Send(WDCB_RECDATA_CTRL_CLEAR), ACK);
    // Clearing the control programs does not end the recording; just their count in the reply
    // drops to 0.
    EXPECT_EQ(dev.Model.RecStatus, WDDB_REC_SUSPENDED);
    EXPECT_EQ(U8(Read(WDCB_RECDATA_READ), 4), 0u);
    ASSERT_EQ(Send(WDCB_REP_USRTXT_WRITE, TPayload(26).Put(0, 0x4241, 2).PutText(2, "Pegel abgelesen")), ACK);
    const QByteArray item = dev.Model.EventLog.right(32);
    // Type 2 marks a text item; the text starts at byte 8 and may fill the remaining 24.
    EXPECT_EQ(U8(item, 6), 2u);
    EXPECT_EQ(Text(item, 8, 24), "Pegel abgelesen");

    ASSERT_EQ(Send(WDCB_RECCTRL_ERASE), ACK);
    EXPECT_EQ(dev.Model.RecStatus, WDDB_REC_ERASED);
    EXPECT_EQ(dev.Model.RecordCount(), 0);
    EXPECT_EQ(dev.Model.EventLogCount(), 0);
    // An erased logger has no recording to report on, so the status request is refused and not
    // answered with zeros.
    EXPECT_EQ(Send(WDCB_STATUS_REC), NAK);
}

TEST_F(LoggerSimRecording, SiteTextsAndTheBlockSummary)
{
    dev.Model.Profile = ProfileForVersion("V2.15.00");
    EXPECT_EQ(Send(WDCB_XL_REC), NAK);  // no recording yet
    // Each text has a field of 32 bytes, so the second starts at 32.
    ASSERT_EQ(Send(WDCB_RECINFO_WRITE, TPayload(64).PutText(0, "Wasserwerk Sued").PutText(32, "Brunnen 4")), ACK);
    QByteArray p = Read(WDCB_RECINFO_READ);
    EXPECT_EQ(Text(p, 0, 28), "Wasserwerk Sued");
    EXPECT_EQ(Text(p, 32, 28), "Brunnen 4");
    ASSERT_EQ(Send(WDCB_RECDATA_WRITE, RecordProgram(0, 3, 1)), ACK);
    ASSERT_EQ(Send(WDCB_RECDATA_CTRL_WRITE, DeltaProgram(0, 0, 60)), ACK);
    ASSERT_EQ(Send(WDCB_RECDATA_CTRL_WRITE, TableProgram(int32_t(T0 + 3600), 0, {{5, 10}})), ACK);
    ASSERT_EQ(Send(WDCB_RECCTRL_START, Start()), ACK);
    p = Read(WDCB_XL_REC);
    // 16 bytes of status, 44 of record program and 64 of site texts make 124, followed by 94 for
    // each of the two control programs.
    ASSERT_EQ(p.size(), 124 + 2 * 94);
    // The summary has to match the single replies byte for byte. The clock stands still in
    // between, so status and next sample time cannot differ.
    EXPECT_EQ(p.mid(0, 16), Read(WDCB_STATUS_REC));
    EXPECT_EQ(p.mid(16, 44), Read(WDCB_RECDATA_READ));
    EXPECT_EQ(p.mid(60, 64), Read(WDCB_RECINFO_READ));
    EXPECT_EQ(p.mid(124 + 94, 94), Read(WDCB_RECDATA_CTRL_READ, Bytes({1, 0})));
}

TEST_F(LoggerSimRecording, DataReadOutInPackets)
{
    ASSERT_EQ(Send(WDCB_RECDATA_WRITE, RecordProgram(0, 0xF, 0b0101)), ACK);  // 4 + 8 + 10 = 22 bytes
    ASSERT_EQ(Send(WDCB_RECDATA_CTRL_WRITE, DeltaProgram(0, 0, 1)), ACK);
    ASSERT_EQ(Send(WDCB_RECCTRL_START, Start()), ACK);
    Seconds(99);
    ASSERT_EQ(dev.Model.RecordCount(), 100);
    const int r = dev.Model.Layout.SizeWithT;
    ASSERT_EQ(r, 22);

    // 1000 bytes per packet: 45 records; "next" goes on where the last reply ended.
    QByteArray got = Read(WDCB_DATA_DTA_READ, TPayload(6).Put(0, T0 + 10, 4).Put(4, 1000, 2));
    // 1000 / 22 leaves room for 45 whole records, 990 bytes. The first reply holds records 10 to
    // 54 and the next one 55 to 99.
    EXPECT_EQ(got.size(), 45 * r);
    EXPECT_EQ(U32(got, 0), T0 + 10);
    got += Read(WDCB_DATA_DTA_READ_NEXT);
    EXPECT_EQ(got, dev.Model.Records.mid(10 * r));
    EXPECT_EQ(Send(WDCB_DATA_DTA_READ_NEXT), NAK);  // no more records
    // The last record is at T0 + 99, so a read that starts one second later finds nothing and is
    // refused.
    EXPECT_EQ(Send(WDCB_DATA_DTA_READ, TPayload(6).Put(0, T0 + 100, 4).Put(4, 1000, 2)), NAK);

    // The logger's packet limit caps the request; a packet smaller than a record still carries one.
    EXPECT_EQ(Read(WDCB_DATA_DTA_READ, TPayload(6).Put(0, T0, 4).Put(4, 60000, 2)).size(), 45 * r);
    EXPECT_EQ(Read(WDCB_DATA_DTA_READ, TPayload(6).Put(0, T0, 4).Put(4, 10, 2)).size(), r);
    // The marker bit of the start time is ignored.
    EXPECT_EQ(U32(Read(WDCB_DATA_DTA_READ, TPayload(6).Put(0, (T0 + 5) | 0x80000000u, 4).Put(4, 100, 2)), 0), T0 + 5);
    // Too short for the 6 bytes of time and packet size.
    EXPECT_EQ(Send(WDCB_DATA_DTA_READ, Bytes({1, 2, 3})), NAK);
    // -1 means that no read has begun. It is set by hand because the reads above have already
    // moved the cursor.
    dev.Model.DtaCursor = -1;
    EXPECT_EQ(Send(WDCB_DATA_DTA_READ_NEXT), NAK);  // "next" without a read first

    // Event log: start and program items, two per 64-byte packet.
    ASSERT_EQ(Send(WDCB_REP_USRTXT_WRITE, TPayload(26).PutText(2, "eins")), ACK);
    const QByteArray info = Read(WDCB_DATA_LOG_INFO);
    // Item count, then the times of the first and the last item. The text was written at T0 + 99
    // and is the third item.
    EXPECT_EQ(I32(info, 0), 3);
    EXPECT_EQ(U32(info, 4), T0);
    EXPECT_EQ(U32(info, 8), T0 + 99);
    // Time 0 reads from the oldest item. Two items fill the 64 bytes, and the third comes with the
    // next request.
    QByteArray log = Read(WDCB_DATA_LOG_READ, TPayload(6).Put(0, 0, 4).Put(4, 64, 2));
    EXPECT_EQ(log.size(), 64);
    log += Read(WDCB_DATA_LOG_READ_NEXT);
    EXPECT_EQ(log, dev.Model.EventLog);
    EXPECT_EQ(Send(WDCB_DATA_LOG_READ_NEXT), NAK);
    EXPECT_EQ(U8(log, 6), 5u);
    EXPECT_EQ(U8(log, 7), uint32_t(WD_ACTION_ID_START));
    EXPECT_EQ(U16(log, 12), 1u);  // recording counter
    EXPECT_EQ(Text(log, 16, 16), "TEST");
}

TEST_F(LoggerSimRecording, AProbeExchangedWhileRecordingKeepsTheRecordSize)
{
    ASSERT_EQ(Send(WDCB_RECDATA_WRITE, RecordProgram(0, 0, 0b0001)), ACK);
    ASSERT_EQ(Send(WDCB_RECDATA_CTRL_WRITE, DeltaProgram(0, 0, 10)), ACK);
    ASSERT_EQ(Send(WDCB_RECCTRL_START, Start()), ACK);
    // The swap comes after the start, when the layout is already fixed for a probe with two
    // sensors.
    dev.Model.PB[0].Probe = MakeProbe(21, 555, 1);
    Seconds(10);
    ASSERT_EQ(dev.Model.Layout.SizeWithT, 8);
    const QByteArray last = dev.Model.Records.right(8);
    EXPECT_EQ(U16(last, 4), 32000u);
    // Records are found by multiplying the record size, so the size must not change during a
    // recording. The place of the absent sensor is filled with the error value.
    EXPECT_EQ(U16(last, 6), uint32_t(ERR_VALUE));  // the new probe has no second sensor
}

TEST(LoggerSimLogItems, Layouts)
{
    const QByteArray w = LogItemWDL(0x11223344, 0x4241, 16, -2, 7, 9, "ABCDEFGHIJKLMNOPQRS");
    ASSERT_EQ(w.size(), 32);
    EXPECT_EQ(U32(w, 0), 0x11223344u);
    EXPECT_EQ(U16(w, 4), 0x4241u);
    EXPECT_EQ(U8(w, 6), 5u);
    EXPECT_EQ(U8(w, 7), 16u);
    EXPECT_EQ(I32(w, 8), -2);
    EXPECT_EQ(U16(w, 12), 7u);
    EXPECT_EQ(U16(w, 14), 9u);
    // The text field takes 16 bytes: 19 letters are cut to A to P, with no terminator.
    EXPECT_EQ(w.mid(16), QByteArray("ABCDEFGHIJKLMNOP"));
    const QByteArray t = LogItemText(1, 2, QByteArray(30, 'x'));
    EXPECT_EQ(U8(t, 6), 2u);
    EXPECT_EQ(U8(t, 7), 0u);
    // A text item has no counters, so 24 bytes remain for the text, and 30 characters are cut to
    // that.
    EXPECT_EQ(t.mid(8), QByteArray(24, 'x'));
}
