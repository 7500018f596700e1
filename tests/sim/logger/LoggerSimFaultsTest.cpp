// Scripted faults as the device applies them: which request they strike, what they
// do to the answer and how they tell the network side to send it.
#include <gtest/gtest.h>

#include "LoggerSimDevice.h"
#include "LoggerSimRecorder.h"
#include "LoggerSimTestUtil.h"

using namespace LoggerSim;
using namespace LoggerSimTest;

namespace {

// The defaults give a fault that strikes the next request of whatever command, once. AArg means
// something different per kind: the size left for Truncate, milliseconds for Delay, the number of
// stray bytes for Trailing.
TFault Fault(TFaultKind AKind, int ACommand = -1, int ASkip = 0, int ATimes = 1, int AArg = 0)
{
    TFault f;
    f.Kind = AKind;
    f.Command = ACommand;
    f.Skip = ASkip;
    f.Times = ATimes;
    f.Arg = AArg;
    return f;
}

// A device with 50 records of 12 bytes (one analog input and port 0) and 2 event-log items.
void Record(TDevice& ADev)
{
    TRecorder rec(ADev.Model);
    rec.Program(0x2020, 0, 0, 0, 1, 1, "F");
    TControlProgram c;
    c.Delta = 1;
    rec.AddControl(c);
    rec.Start(0x2020, 0);
    // The first record is taken at the start and one follows per second, so 49 s of virtual time
    // make 1 + 49 = 50 records.
    ADev.Advance(49000);
}

// Six bytes: the start time as u32 at 0 and the wanted packet size as u16 at 4. The data read and
// the event-log read take the same form.
QByteArray ReadFrom(uint32_t ATime, int ASize)
{
    return TPayload(6).Put(0, ATime, 4).Put(4, uint32_t(ASize), 2);
}

}  // namespace

TEST(LoggerSimFaults, SkipAndTimesChooseTheRequests)
{
    struct Row {
        int command, skip, times;
        std::vector<bool> struck;  // for the requests 16, 12, 16, 16, 16
    };
    // Traced for {16, 1, 2}: the first 16 uses up the skip, the 12 neither counts nor is struck,
    // and the next two 16s are refused. With command -1 the 12 counts like the others, so {-1, 1,
    // 2} strikes requests two and three.
    const Row rows[] = {
        {16, 0, 1, {true, false, false, false, false}},
        {16, 1, 1, {false, false, true, false, false}},
        {16, 1, 2, {false, false, true, true, false}},
        {16, 2, -1, {false, false, false, true, true}},
        {-1, 1, 2, {false, true, true, false, false}},
        {12, 0, -1, {false, true, false, false, false}},
    };
    const uint8_t cmds[] = {16, 12, 16, 16, 16};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.command) + "/" + std::to_string(r.skip) + "/" + std::to_string(r.times));
        // A new device per row, so that no fault or skip count left from one row strikes in the
        // next.
        TDevice dev;
        dev.Faults.Add(Fault(TFaultKind::Nak, r.command, r.skip, r.times));
        std::vector<bool> struck;
        for (uint8_t c : cmds)
            struck.push_back(dev.Handle(Request(c)).Answer.Kind == TAnswer::TKind::Nak);
        EXPECT_EQ(struck, r.struck);
        // A fault with a positive count leaves the list after its last strike; a negative count
        // never runs out and stays pending.
        EXPECT_EQ(dev.Faults.Pending(), r.times < 0 ? 1 : 0);
    }
}

TEST(LoggerSimFaults, AnswerFaults)
{
    TDevice dev;
    // The argument is the payload size that remains, so 576 bytes become 50. The fault strikes
    // once, and the same request afterwards gets its 576 bytes again.
    dev.Faults.Add(Fault(TFaultKind::Truncate, WDCB_DESKTOP_COLOR_READ, 0, 1, 50));
    TDelivery d = dev.Handle(Request(WDCB_DESKTOP_COLOR_READ, Bytes({0, 0})));
    EXPECT_EQ(d.Answer.Payload.size(), 50);
    EXPECT_EQ(PayloadOf(d.Bytes).size(), 50);  // still a valid frame
    EXPECT_EQ(dev.Handle(Request(WDCB_DESKTOP_COLOR_READ, Bytes({0, 0}))).Answer.Payload.size(), 576);

    dev.Faults.Add(Fault(TFaultKind::Truncate, WDCB_VERSION, 0, 1, 83));
    dev.Model.Profile = ProfileForVersion("V3.01.07");
    EXPECT_EQ(dev.Handle(Request(WDCB_VERSION)).Answer.Payload.size(), 83);

    dev.Faults.Add(Fault(TFaultKind::BadChecksum, WDCB_STATUS_WDL));
    d = dev.Handle(Request(WDCB_STATUS_WDL));
    // The reader still finds the frame by its length and end byte, so a wrong sum gives a frame
    // with Valid false and not a missing one.
    TFrameReader r;
    r.Feed(d.Bytes);
    const auto f = r.Next();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->Valid);
    // The byte before the end byte is the checksum. A reader accepts 0 there, so a spoiled sum of
    // 0 would pass as good.
    EXPECT_GE(uint8_t(d.Bytes[d.Bytes.size() - 2]), 0x80);  // never the "not computed" 0

    // An ACK answer becomes a NAK.
    dev.Faults.Add(Fault(TFaultKind::Nak, WDCB_GRAPHIC_WRITE));
    // A NAK travels as the single byte 0x15, with no frame around it.
    EXPECT_EQ(dev.Handle(Request(WDCB_GRAPHIC_WRITE)).Bytes, QByteArray(1, '\x15'));

    // Stray bytes behind a whole, valid answer.
    const QByteArray clean = dev.Handle(Request(WDCB_STATUS_WDL)).Bytes;
    dev.Faults.Add(Fault(TFaultKind::Trailing, WDCB_STATUS_WDL, 0, 1, 2));
    d = dev.Handle(Request(WDCB_STATUS_WDL));
    EXPECT_EQ(d.Bytes, clean + QByteArray(2, '\0'));
    // Without an argument the fault appends one byte.
    dev.Faults.Add(Fault(TFaultKind::Trailing, WDCB_STATUS_WDL));
    EXPECT_EQ(dev.Handle(Request(WDCB_STATUS_WDL)).Bytes, clean + QByteArray(1, '\0'));
}

TEST(LoggerSimFaults, RecordFaultsStrikeOnlyRecordReplies)
{
    TDevice dev;
    Record(dev);
    const int r = dev.Model.Layout.SizeWithT;
    // 4 bytes of time, 2 for the analog input and 2 for each of the two probe channels on port 0.
    // The size is asserted first because the byte counts below are built on it.
    ASSERT_EQ(r, 10);
    ASSERT_EQ(dev.Model.RecordCount(), 50);
    const uint32_t t0 = U32(dev.Model.Records, 0);

    // The fault names no command, yet the status request below neither suffers it nor uses it up;
    // it waits for the first reply that carries records.
    dev.Faults.Add(Fault(TFaultKind::ShortRecord, -1, 0, 1));
    EXPECT_EQ(dev.Handle(Request(WDCB_STATUS_WDL)).Answer.Payload.size(), 8);  // not a record reply
    TDelivery d = dev.Handle(Request(WDCB_DATA_DTA_READ, ReadFrom(t0, 100)));
    EXPECT_EQ(d.Answer.Payload.size(), r / 2);
    EXPECT_EQ(d.Answer.Payload, dev.Model.Records.left(r / 2));

    // Whole records and the first half of the one the next reply carries.
    dev.Faults.Add(Fault(TFaultKind::PartialRecord, WDCB_DATA_DTA_READ_NEXT));
    dev.Handle(Request(WDCB_DATA_DTA_READ, ReadFrom(t0, 100)));
    d = dev.Handle(Request(WDCB_DATA_DTA_READ_NEXT));
    EXPECT_EQ(d.Answer.Payload.size(), 10 * r + r / 2);
    EXPECT_EQ(d.Answer.Payload, dev.Model.Records.mid(10 * r, 10 * r + r / 2));
    // The read position does not count the half record: this reply starts with record 20 again,
    // whole.
    d = dev.Handle(Request(WDCB_DATA_DTA_READ_NEXT));
    EXPECT_EQ(d.Answer.Payload, dev.Model.Records.mid(20 * r, 10 * r));

    // The event log: an item cut in half.
    dev.Faults.Add(Fault(TFaultKind::ShortRecord, WDCB_DATA_LOG_READ));
    // An event-log item has 32 bytes, so half of one is 16.
    EXPECT_EQ(dev.Handle(Request(WDCB_DATA_LOG_READ, ReadFrom(0, 1000))).Answer.Payload.size(), 16);

    // A reply that would have been a refusal still comes as a short packet.
    dev.Faults.Add(Fault(TFaultKind::ShortRecord, WDCB_DATA_DTA_READ));
    // The last record is at t0 + 49, so without the fault a read from t0 + 1000 would find nothing
    // to send.
    d = dev.Handle(Request(WDCB_DATA_DTA_READ, ReadFrom(t0 + 1000, 100)));
    EXPECT_EQ(d.Answer.Kind, TAnswer::TKind::Packet);
    EXPECT_EQ(d.Answer.Payload.size(), r / 2);
}

TEST(LoggerSimFaults, TransportFaultsShapeTheDelivery)
{
    TDevice dev;
    // Each fault names a command of its own, so each request below meets exactly one of them.
    dev.Faults.Add(Fault(TFaultKind::Drop, 0));
    dev.Faults.Add(Fault(TFaultKind::Delay, 12, 0, 1, 2500));
    TFault seg = Fault(TFaultKind::Segments, 13, 0, 1, 1);
    // The pause between segments has its own field, which the helper does not fill.
    seg.Pace = 10;
    dev.Faults.Add(seg);
    dev.Faults.Add(Fault(TFaultKind::CloseMidReply, 16));
    dev.Faults.Add(Fault(TFaultKind::CutFrame, 24, 0, 1, 3));

    TDelivery d = dev.Handle(Request(0));
    EXPECT_FALSE(d.Send);
    d = dev.Handle(Request(12));
    EXPECT_EQ(d.DelayMs, 2500);
    d = dev.Handle(Request(13));
    EXPECT_EQ(d.Segment, 1);
    EXPECT_EQ(d.PaceMs, 10);
    d = dev.Handle(Request(16));
    // With no argument the connection closes after half of the reply's bytes.
    EXPECT_EQ(d.CloseAfter, int(d.Bytes.size()) / 2);
    d = dev.Handle(Request(24));  // refused (no recording) and cut after its only byte
    // The delivery carries the argument as it was given, not limited to the length of the reply.
    EXPECT_EQ(d.CutAfter, 3);

    const std::vector<TRequest> log = dev.Log.Entries();
    // The dropped request is logged too, with None as its answer.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].Answer, TAnswer::TKind::None);
    EXPECT_EQ(log[0].Faults, "drop");
    EXPECT_EQ(log[1].Faults, "delay");
    EXPECT_EQ(log[3].Faults, "close");
}

TEST(LoggerSimFaults, FaultNamesRoundTrip)
{
    for (TFaultKind k : {TFaultKind::Drop, TFaultKind::Delay, TFaultKind::Nak, TFaultKind::Segments,
                         TFaultKind::CloseMidReply, TFaultKind::CutFrame, TFaultKind::Truncate, TFaultKind::ShortRecord,
                         TFaultKind::PartialRecord, TFaultKind::BadChecksum, TFaultKind::Trailing}) {
        // For Nak itself the start value already matches, so there only the returned true shows
        // that the name was found.
        TFaultKind back = TFaultKind::Nak;
        ASSERT_TRUE(FaultKindByName(FaultKindName(k), back)) << FaultKindName(k);
        EXPECT_EQ(back, k);
    }
    TFaultKind k;
    EXPECT_FALSE(FaultKindByName("explode", k));
}
