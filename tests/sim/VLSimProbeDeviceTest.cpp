// The simulated probe on a made-up clock: power states, line timing, the command set,
// recording and read-out, and the scripted faults.
#include <gtest/gtest.h>

#include <random>

#include "VLSimFrame.h"
#include "VLSimProbeDevice.h"
#include "VLSimProbePresets.h"
#include "VLSimProbeReplies.h"
#include "VLSimTestLine.h"
#include "VLTestSupport.h"

using namespace VLSimProbe;
using namespace VLSimTest;
using VLSim::GetU16;
using VLSim::GetU32;
using VLSim::GetU8;
using VLSim::PutText;
using VLSim::PutU16;
using VLSim::PutU32;
using VLSim::PutU8;
using EKind = TVLSimReply::EKind;

namespace {

// The test line counts in microseconds; multiplying by this turns milliseconds into them.
constexpr int64_t MS = 1000;
constexpr int64_t BYTE_9600 = 1042;  // 10 bit times at 9600 bit/s, rounded up, in us

// Gives the two bytes low byte first, the form in which most requests here carry their leading
// number.
QByteArray U16(uint32_t v)
{
    QByteArray a;
    PutU16(a, 0, v);
    return a;
}

QByteArray U8(uint32_t v)
{
    return QByteArray(1, char(v));
}

// A probe that is awake and answers at once: most tests are about what it answers.
struct TAwake
{
    // Must stay declared before the line: members are initialised in the order of their
    // declaration, and the line is built on this device.
    TVLSimProbeDevice d;
    TLine line{d};

    // Runs the wake-up burst to its end before the test body starts, so the first request of a
    // test is not swallowed by it. Pacing is off unless asked for, which leaves the configured
    // delays as what a test sees of time.
    explicit TAwake(int type = 1, bool pacing = false) : d(VLSimProbe_Preset(type), Config(pacing))
    {
        line.WakeUp();
        line.Wait(200 * MS);  // the burst takes 104 ms at 9600 bit/s
    }
    // No boot delay, and an awake window of an hour, so that a test does not lose its probe to
    // sleep halfway through. A test about sleeping lowers the timeout itself through d.Config().
    static TVLSimProbeConfig Config(bool pacing)
    {
        TVLSimProbeConfig c;
        c.bPacing = pacing;
        c.iBootDelayMs = 0;
        c.iAwakeTimeoutMs = 3600'000;
        return c;
    }
    std::optional<TReply> X(uint8_t cmd, const QByteArray& p = {}) { return line.Exchange(cmd, p); }
    // Expects a valid data frame that echoes the command. A failed expectation does not end the
    // test: without a reply the caller gets an empty array, from which GetU8, GetU16 and GetU32
    // read 0.
    QByteArray Read(uint8_t cmd, const QByteArray& p = {})
    {
        const auto r = X(cmd, p);
        EXPECT_TRUE(r && r->Kind == EKind::Frame && r->bValid && r->Frame.iCommand == cmd) << int(cmd);
        return r ? r->Frame.Payload : QByteArray();
    }
    // Returns just the kind of answer, with None for silence. It also serves for read requests
    // that are expected to be refused, since Read would report a NAK as a failure.
    EKind Write(uint8_t cmd, const QByteArray& p)
    {
        const auto r = X(cmd, p);
        return r ? r->Kind : EKind::None;
    }
};

// Lays out the recording set-up: user number at 0, clock setting at 2, options at 6, channel mask
// at 8 and a name of 16 bytes at 10. The mask has one bit per channel, so 0x03 records channels 0
// and 1.
QByteArray RecWrite(uint16_t user, uint32_t start, uint16_t options, uint16_t mask, const QByteArray& name)
{
    QByteArray w;
    PutU16(w, 0, user);
    PutU32(w, 2, start);
    PutU16(w, 6, options);
    PutU16(w, 8, mask);
    PutText(w, 10, 16, name);
    return w;
}

// Builds an interval program: user number at 2, start at 4, stop at 8, a name at 12 and the
// interval at 28. The interval is the last field, so its width decides the length of the request.
// The packed form is needed for long intervals: a day is 86400 seconds, more than 16 bits can
// hold.
QByteArray CtrlDelta(uint32_t start, uint32_t stop, uint32_t interval, bool as32)
{
    QByteArray c;
    PutU8(c, 0, PBDB_OPT_DELTA);
    PutU16(c, 2, 0x4142);
    PutU32(c, 4, start);
    PutU32(c, 8, stop);
    PutText(c, 12, 16, "PROG");
    if (as32)
        PutU32(c, 28, interval);
    else
        PutU16(c, 28, PackDelta(interval));
    return c;
}

}  // namespace

// Follows one probe through a whole power cycle with its default timing, which is why it does not
// use TAwake.
TEST(VLSimProbeDevice, SleepsUntilWokenBootsThenAnswersAndFallsAsleepAgain)
{
    TVLSimProbeDevice d;  // VLL10, 100 ms boot, 5 s awake window, 9600 bit/s paced
    TLine line(d);
    EXPECT_FALSE(line.Exchange(PBCB_GET_ID, {}, 1000 * MS));
    EXPECT_TRUE(d.Requests().empty());
    // A request without payload is 8 bytes long; the sleeping probe loses the whole of it and
    // records no request.
    EXPECT_EQ(d.Counters().iBytesLost, 8);

    // A request sent right behind the burst falls into the boot delay.
    line.WakeUp();
    EXPECT_FALSE(line.Exchange(PBCB_GET_ID, {}, 300 * MS));
    EXPECT_EQ(d.Power(), TVLSimProbeDevice::EPower::Awake);
    EXPECT_EQ(d.Counters().iWakeUps, 1);
    EXPECT_TRUE(d.Requests().empty());

    const auto id = line.Exchange(PBCB_GET_ID);
    ASSERT_TRUE(id && id->bValid);
    EXPECT_EQ(id->Frame.iCommand, PBCB_GET_ID);
    EXPECT_EQ(id->Frame.iTypeID, 1);
    EXPECT_EQ(id->Frame.iSerialID, 4711);
    EXPECT_EQ(VLTest_Hex(id->Frame.Payload), "00 00 00 00");

    // Zero bytes while awake are a wake-up burst again, not a request.
    line.WakeUp();
    EXPECT_TRUE(line.Exchange(PBCB_STATUS));
    line.Wait(5100 * MS);
    EXPECT_EQ(d.Power(), TVLSimProbeDevice::EPower::Asleep);
    EXPECT_FALSE(line.Exchange(PBCB_STATUS, {}, 1000 * MS));
    // The two are the identity request and the first status request. The ones sent during sleep
    // and boot left no record.
    EXPECT_EQ(d.Requests().size(), 2u);
}

// With pacing and 1042 us a byte, the first reply byte is complete after 8 * 1042 + 2000 + 1042 =
// 11378 us and the twelfth after 22840 us. Without pacing the 2 ms latency remains and the reply
// arrives in one moment.
TEST(VLSimProbeDevice, PacesBothDirectionsAtTenBitTimesAByte)
{
    for (bool pacing : {true, false}) {
        TAwake a(1, pacing);
        a.d.Config().iReplyLatencyMs = 2;
        const int64_t sent = a.line.Now();
        const auto r = a.X(PBCB_GET_ID);
        ASSERT_TRUE(r);
        const int64_t bytes = pacing ? BYTE_9600 : 0;
        // 8 request bytes in, 2 ms of thought, 12 reply bytes out.
        EXPECT_EQ(r->iFirstUs - sent, 8 * bytes + 2 * MS + bytes) << pacing;
        EXPECT_EQ(r->iLastUs - sent, 8 * bytes + 2 * MS + 12 * bytes) << pacing;
        const TVLSimRequestRecord& rec = a.d.Requests().back();
        EXPECT_EQ(rec.iRxBytes, 8);
        // Twelve bytes are the 8 of the frame and the 4 of the identity payload.
        EXPECT_EQ(rec.iTxBytes, 12);
        EXPECT_EQ(rec.iReplyEndUs, r->iLastUs);
    }
}

// The acknowledgement still has to reach the host at the old speed, so the device changes over
// after sending it. Both ends must then agree: the device's own speed and the one set by
// SetHostBaud are separate, and a mismatch makes the bytes count as unheard.
TEST(VLSimProbeDevice, SwitchesSpeedAfterItsAckAndFallsBackWhenAsleep)
{
    TAwake a(9, true);  // VLP10 version 9000 may switch
    a.d.SetHostBaud(9600);
    const auto ack = a.X(PBCB_BAUDRATE, QByteArray("\x03\x00", 2));
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->Kind, EKind::Ack);
    a.line.Wait(MS);
    EXPECT_EQ(a.d.Baud(), 57600);

    // The host still at 9600 is not heard.
    EXPECT_FALSE(a.line.Exchange(PBCB_STATUS, {}, 100 * MS));
    EXPECT_GT(a.d.Counters().iBytesWrongSpeed, 0);

    a.d.SetHostBaud(57600);
    const auto r = a.X(PBCB_GET_ID);
    ASSERT_TRUE(r);
    // From the first to the last of 12 bytes there are 11 byte times. Ten bits at 57600 bit/s
    // round up to 174 us, which makes 1914 us.
    EXPECT_EQ(r->iLastUs - r->iFirstUs, 11 * ((10'000'000 + 57599) / 57600));

    // Shortens the awake window so that 1.1 s of silence is enough to fall asleep. Sleep drops the
    // negotiated speed, so a host has to start at 9600 again after the next wake-up.
    a.d.Config().iAwakeTimeoutMs = 1000;
    a.line.Wait(1100 * MS);
    EXPECT_EQ(a.d.Power(), TVLSimProbeDevice::EPower::Asleep);
    EXPECT_EQ(a.d.Baud(), 9600);

    // A probe that cannot switch refuses.
    TAwake b(1);
    EXPECT_EQ(b.Write(PBCB_BAUDRATE, QByteArray("\x03\x00", 2)), EKind::Nak);
}

// Handle is called directly, so neither the line nor the power state takes part and no wake-up is
// needed.
TEST(VLSimProbeDevice, IdentityAndVersionRepliesFollowTheState)
{
    struct Row { int type; int add; bool reportAdd; const char* id; const char* version; };
    // The type addition travels in the third identity byte: 16 shows as 10. A probe that does not
    // report it sends two bytes instead of four. In the version reply the type comes first (57 is
    // 39), and bytes 2 and 3 hold the version low byte first: 28 23 is 9000.
    const Row rows[] = {
        {1, 0, true, "00 00 00 00", "01 08 18 10 0F 1A 20 00 00 00 10 00 00 10 00 00"},
        {9, 16, true, "00 00 10 00", "09 08 28 23 0F 1A 20 30 00 00 20 00 00 10 00 00"},
        {57, 0, false, "00 00", "39 08 34 08 0F 1A 20 00 00 00 40 00 00 10 00 00"},
    };
    for (const Row& r : rows) {
        TVLSimProbeState s = VLSimProbe_Preset(r.type);
        s.iTypeIDAdd = uint8_t(r.add);
        s.bReportTypeIDAdd = r.reportAdd;
        TVLSimProbeDevice d(s);
        EXPECT_EQ(VLTest_Hex(d.Handle(PBCB_GET_ID, {}).Payload), r.id) << r.type;
        EXPECT_EQ(VLTest_Hex(d.Handle(PBCB_VERSION, {}).Payload), r.version) << r.type;
    }
}

// Writes each block of settings and compares the read reply. In most blocks the write starts with
// a 16-bit user number that the reply leaves out, so a field written at offset n comes back at n -
// 2. The tests rely on that shift when they spell out the expected bytes.
TEST(VLSimProbeDevice, WritesChangeWhatReadsReturn)
{
    TAwake a(57);  // analog inputs, alarm option
    // Display settings of an analog input and of a plain channel.
    QByteArray v;
    PutU16(v, 0, 0x4142);
    PutU8(v, 2, 0);
    PutU8(v, 3, 0);
    PutU8(v, 4, 36);
    PutU8(v, 5, 0x7A);
    // The field takes 15 characters, so the name comes back as BRUNNEN-NORD-12, followed by the
    // zero byte at offset 21 that nothing wrote.
    PutText(v, 6, 15, "BRUNNEN-NORD-12345");
    PutU32(v, 22, 4000);
    PutU32(v, 26, 20000);
    PutText(v, 30, 5, "m");
    PutU8(v, 35, 0);
    EXPECT_EQ(a.Write(PBCB_VALUE_VIEW_WRITE_ADC, v), EKind::Ack);
    EXPECT_EQ(VLTest_Hex(a.Read(PBCB_VALUE_VIEW_READ_ADC, U8(0))),
              "00 00 24 7A 42 52 55 4E 4E 45 4E 2D 4E 4F 52 44 2D 31 32 00 A0 0F 00 00 20 4E 00 00 6D 00 00 00 00 00");
    QByteArray w;
    PutU16(w, 0, 0x4142);
    PutU8(w, 2, 3);
    PutU8(w, 3, 1);
    PutU8(w, 4, 51);
    PutU8(w, 5, 0x52);
    PutText(w, 6, 16, "Temperatur");
    EXPECT_EQ(a.Write(PBCB_VALUE_VIEW_WRITE, w), EKind::Ack);
    const QByteArray vr = a.Read(PBCB_VALUE_VIEW_READ, U8(3));
    EXPECT_EQ(vr.size(), 20);
    EXPECT_EQ(GetU8(vr, 2), 51);
    EXPECT_EQ(GetU8(vr, 3), 0x52);
    EXPECT_EQ(VLSim::GetText(vr, 4, 16), QByteArray("Temperatur"));
    // Type 57 has four channels, numbered 0 to 3, so 4 is the first number that must be refused.
    w[2] = char(4);  // no such channel
    EXPECT_EQ(a.Write(PBCB_VALUE_VIEW_WRITE, w), EKind::Nak);

    // Calculation.
    QByteArray c;
    PutU16(c, 0, 1);
    PutU8(c, 2, 1);
    PutU8(c, 4, 33);
    PutU8(c, 5, 16);
    // Negative values travel in two's complement: -2500 comes back as 3C F6 FF FF.
    PutU32(c, 6, uint32_t(-2500));
    PutU32(c, 10, 98000);
    EXPECT_EQ(a.Write(PBCB_VALUE_CALC_WRITE, c), EKind::Ack);
    EXPECT_EQ(VLTest_Hex(a.Read(PBCB_VALUE_CALC_READ, U8(1))), "01 00 21 10 3C F6 FF FF D0 7E 01 00");

    // Site information comes back in the layout it was written.
    QByteArray info;
    PutU16(info, 0, 0x4142);
    PutU8(info, 2, 33);
    PutU8(info, 3, 34);
    PutU32(info, 4, 1234);
    PutU32(info, 8, 5678);
    PutU32(info, 12, 999700);
    PutText(info, 16, 28, "Messstelle Ost");
    PutU16(info, 46, 8950);
    PutText(info, 48, 28, "Pegel 7");
    PutU32(info, 76, 0);
    EXPECT_EQ(a.Write(PBCB_REC_INFO_WRITE, info), EKind::Ack);
    // Unlike the other blocks this one comes back whole, including the user number at its start.
    EXPECT_EQ(a.Read(PBCB_REC_INFO_READ), info);

    // Alarms: thresholds, switching on, the all-channel forms, presets.
    QByteArray al;
    PutU16(al, 0, 0x4142);
    PutU8(al, 2, 2);
    PutU8(al, 3, 145);
    PutU8(al, 4, 0);
    PutU8(al, 5, 0x03);
    PutU32(al, 6, 100);
    PutU32(al, 10, 4000);
    PutU8(al, 14, 1);
    PutU8(al, 15, 2);
    PutU32(al, 16, 600);
    PutU32(al, 20, 50);
    EXPECT_EQ(a.Write(PBCB_ALARM_WRITE, al), EKind::Ack);
    EXPECT_EQ(VLTest_Hex(a.Read(PBCB_ALARM_READ, U8(2))),
              "02 91 00 03 64 00 00 00 A0 0F 00 00 01 02 58 02 00 00 32 00 00 00");
    QByteArray on;
    PutU16(on, 0, 0x4142);
    PutU8(on, 2, 2);
    // Switching on adds to the options stored by the threshold write: 0x03 marks low and high as
    // defined, 0x0C enables both, and the status shows 0x0F.
    PutU8(on, 3, 0x0C);
    EXPECT_EQ(a.Write(PBCB_ALARM_ONOFF, on), EKind::Ack);
    EXPECT_EQ(VLTest_Hex(a.Read(PBCB_ALARM_STATUS, U8(2))), "02 0F 00 00 00 00");
    // Channel 255 asks for all four channels in one reply, each in the same 22-byte form as a
    // single one.
    EXPECT_EQ(a.Read(PBCB_ALARM_READ, U8(255)).size(), 4 * 22);
    const QByteArray all = a.Read(PBCB_ALARM_STATUS, U8(255));
    ASSERT_EQ(all.size(), 4 * 6);
    // Status entries are 6 bytes long and in channel order, so channel 2 starts at byte 12.
    EXPECT_EQ(GetU8(all, 12), 2);
    EXPECT_EQ(GetU8(all, 13), 0x0F);
    QByteArray pre;
    PutU16(pre, 0, 1);
    PutU8(pre, 2, 0);
    PutU32(pre, 6, 2500);
    EXPECT_EQ(a.Write(PBCB_ALARM_PRESET_WRITE, pre), EKind::Ack);
    EXPECT_EQ(VLTest_Hex(a.Read(PBCB_ALARM_PRESET_READ)), "00 00 00 00 C4 09 00 00");

    // A probe without the alarm option refuses every alarm request.
    TAwake b(8);
    EXPECT_EQ(b.Write(PBCB_ALARM_PRESET_READ, {}), EKind::Nak);
    EXPECT_EQ(b.Write(PBCB_ALARM_READ, U8(0)), EKind::Nak);
}

// Walks the set-up in its required order: the recording first, then its programs, then the start.
// The status moves from programmed to controlled with the first program. The second half tries the
// steps out of order or with unusable values and expects a NAK for each.
TEST(VLSimProbeDevice, RecordingSetUpAndProgramsReadBackInTheDevicesIntervalForm)
{
    struct Row { int type; bool write32; const char* tail; };
    // A VLL10 reports packed 16-bit intervals, a VLP10 32-bit seconds, whichever form was written.
    const Row rows[] = {{1, false, "90 AB"}, {1, true, "90 AB"}, {9, false, "80 51 01 00"}, {9, true, "80 51 01 00"}};
    for (const Row& r : rows) {
        TAwake a(r.type);
        const uint32_t now = a.d.State().iClock;
        EXPECT_EQ(a.Write(PBCB_REC_WRITE, RecWrite(0x4142, now + 5, 0x02, 0x03, "TESTREC")), EKind::Ack);
        EXPECT_EQ(a.d.State().iClock, now + 5);  // the set-up sets the clock
        EXPECT_EQ(a.d.State().iRecStatus, PBDB_REC_PROGRAMMED);
        EXPECT_EQ(a.Write(PBCB_REC_CONTROL_WRITE, CtrlDelta(now + 60, OPEN_END, 86400, r.write32)), EKind::Ack);
        EXPECT_EQ(a.d.State().iRecStatus, PBDB_REC_CONTROLLED);
        // Byte 4 holds the number of programs, here 1. The name is filled up with zeros to 16
        // bytes.
        EXPECT_EQ(VLTest_Hex(a.Read(PBCB_REC_READ)), "42 41 02 04 01 00 03 00 54 45 53 54 52 45 43 00 00 00 00 00 00 00 00 00");
        const QByteArray ctrl = a.Read(PBCB_REC_CONTROL_READ, U8(0));
        EXPECT_EQ(GetU8(ctrl, 0), PBDB_OPT_DELTA);
        EXPECT_EQ(GetU16(ctrl, 2), 0x4142);
        EXPECT_EQ(GetU32(ctrl, 4), now + 60);
        EXPECT_EQ(GetU32(ctrl, 8), OPEN_END);
        // The form depends on the device, not on the request: 80 51 01 00 is 86400 in 32 bits, 90
        // AB the packed value of the same day.
        EXPECT_EQ(VLTest_Hex(ctrl.mid(28)), r.tail) << r.type << r.write32;
        // One program was written, so index 1 is already past the end.
        EXPECT_EQ(a.Write(PBCB_REC_CONTROL_READ, U8(1)), EKind::Nak);
    }

    TAwake a;
    const uint32_t now = a.d.State().iClock;
    // No program before a set-up, no set-up without a recorded channel, no zero interval.
    EXPECT_EQ(a.Write(PBCB_REC_CONTROL_WRITE, CtrlDelta(0, OPEN_END, 60, false)), EKind::Nak);
    // Mask 0x04 selects channel 2 alone, which this two-channel probe does not have, so nothing
    // would be recorded.
    EXPECT_EQ(a.Write(PBCB_REC_WRITE, RecWrite(1, now, 0, 0x04, "X")), EKind::Nak);
    EXPECT_EQ(a.Write(PBCB_REC_WRITE, RecWrite(1, now, 0, 0x01, "X")), EKind::Ack);
    EXPECT_EQ(a.Write(PBCB_REC_START, U16(1)), EKind::Nak);  // no program yet
    EXPECT_EQ(a.Write(PBCB_REC_CONTROL_WRITE, CtrlDelta(0, OPEN_END, 0, false)), EKind::Nak);
    // A table program of two items.
    QByteArray t;
    // A table program has the flag for repeating at 28 and the number of items at 29, then four
    // bytes per item: how many records, and the interval that follows each of them.
    PutU8(t, 0, PBDB_OPT_TABLE);
    PutU32(t, 8, OPEN_END);
    PutU8(t, 28, 1);
    PutU8(t, 29, 2);
    PutU16(t, 30, 3);
    PutU16(t, 32, 10);
    PutU16(t, 34, 2);
    PutU16(t, 36, PackDelta(86400));
    EXPECT_EQ(a.Write(PBCB_REC_CONTROL_WRITE, t), EKind::Ack);
    EXPECT_EQ(a.Read(PBCB_REC_CONTROL_READ, U8(0)), t);
    const uint16_t counter = a.d.State().iRecCount;
    EXPECT_EQ(a.Write(PBCB_REC_SET_COUNTER, U16(41)), EKind::Ack);
    EXPECT_EQ(GetU16(a.Read(PBCB_STATUS), 10), 41);
    // Makes sure that 41 was not the counter's value beforehand, in which case the check above
    // would prove nothing.
    EXPECT_NE(counter, 41);
    // Clearing removes the programs but keeps the set-up, so the status falls back to programmed
    // and not to erased.
    EXPECT_EQ(a.Write(PBCB_REC_CONTROL_CLEAR, {}), EKind::Ack);
    EXPECT_EQ(GetU8(a.Read(PBCB_REC_READ), 4), 0);
    EXPECT_EQ(a.d.State().iRecStatus, PBDB_REC_PROGRAMMED);
}

// Records on the virtual clock, reads the memory out over the line and compares it with the bytes
// the device itself would put into the data and log files. The rows vary how many records each
// request asks for and whether the device may pack them; the contents must come out the same
// either way.
TEST(VLSimProbeDevice, RecordsOnTheVirtualClockAndReadsOutByteExact)
{
    struct Row { EReadMode mode; int type; int count; bool packedSeen; bool unpackedSeen; };
    // In automatic mode seven records a request are expected packed on type 9, and single records
    // unpacked on type 1.
    const Row rows[] = {
        {EReadMode::Unpacked, 1, 25, false, true},
        {EReadMode::Packed, 1, 25, true, false},
        {EReadMode::Auto, 9, 7, true, false},
        {EReadMode::Auto, 1, 1, false, true},
    };
    for (const Row& row : rows) {
        TAwake a(row.type);
        a.d.Config().ReadMode = row.mode;
        const uint32_t t0 = a.d.State().iClock;
        ASSERT_TRUE(a.d.StartIntervalRecording(0x03, 60));
        EXPECT_EQ(a.d.State().iRecStatus, PBDB_REC_RUNNING);
        a.d.AdvanceClock(3600);
        // "Started" at t0, the program's entry at t0 + 1, records from t0 + 60 on.
        EXPECT_EQ(a.d.Memory().NumRecords(), 60);
        EXPECT_EQ(a.d.Memory().FirstRecordTime(), t0 + 60);
        EXPECT_EQ(a.d.Memory().LastRecordTime(), t0 + 3600);
        // A user text lands in the second after the last record; recording goes on.
        QByteArray txt;
        PutU16(txt, 0, 0x4142);
        PutText(txt, 2, 26, "Logger geprueft");
        EXPECT_EQ(a.Write(PBCB_REP_USRTXT_WRITE, txt), EKind::Ack);
        a.d.AdvanceClock(600);
        // Ten more records in 600 s: the text entry did not shift the 60 s schedule. The three log
        // entries are the start, the program's entry and the text.
        EXPECT_EQ(a.d.Memory().NumRecords(), 70);
        EXPECT_EQ(a.d.Memory().NumLogEntries(), 3);

        const QByteArray info = a.Read(PBCB_DATA_INFO);
        EXPECT_EQ(GetU32(info, 4), 70u);
        EXPECT_EQ(GetU32(info, 8), t0 + 60);
        EXPECT_EQ(GetU32(info, 12), t0 + 4200);
        EXPECT_EQ(GetU32(info, 20), t0 + 4260);  // next measurement

        auto x = [&](uint8_t cmd, const QByteArray& p) { return a.X(cmd, p); };
        const bool d32 = a.d.State().UseDelta32();
        const TReadOut all = ReadOut(x, t0, 0x7FFFFFFF, row.count, 4, d32);
        // The read-out goes on until the device refuses a request, so the NAK here marks a regular
        // end of the data.
        EXPECT_TRUE(all.bEndedWithNak);
        EXPECT_EQ(all.Data, a.d.DataFileBytes());
        // Each record holds two channels of 4 bytes, so 70 records make 560 bytes.
        EXPECT_EQ(all.Data.size(), 70 * 8);
        EXPECT_EQ(all.Log, a.d.LogFileBytes());
        const auto seen = [&](uint8_t c) { return std::count(all.Commands.begin(), all.Commands.end(), c) > 0; };
        EXPECT_EQ(seen(PBCB_DATA_READ_PACKED), row.packedSeen) << int(row.mode);
        EXPECT_EQ(seen(PBCB_DATA_READ_UNPACKED), row.unpackedSeen) << int(row.mode);
        EXPECT_TRUE(seen(PBCB_DATA_READ_ACTION) && seen(PBCB_DATA_READ_ACTION_EX) && seen(PBCB_DATA_READ_TEXT));

        // Between two times: what the memory holds between them, and nothing after.
        const TReadOut part = ReadOut(x, t0 + 600, t0 + 1200, row.count, 4, d32);
        EXPECT_EQ(part.Data.left(a.d.DataFileBytes(t0 + 600, t0 + 1200).size()), a.d.DataFileBytes(t0 + 600, t0 + 1200));
        EXPECT_EQ(GetU32(part.Data, 0), t0 + 600);
    }
}

// An entry has two forms, the payload sent on the line and the item stored in the log file. This
// pins the file form byte by byte for a text and for an interval program.
TEST(VLSimProbeDevice, LogEntriesMapToTheReadOutItems)
{
    TVLSimProbeState s = VLSimProbe_Preset(1);
    TVLSimProbeDevice d(s);
    QByteArray txt;
    PutU16(txt, 0, 0x4241);
    PutText(txt, 2, 26, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(d.Handle(PBCB_REP_USRTXT_WRITE, txt).Kind, EKind::Ack);
    const TVLSimEntry& e = d.Memory().Entries().back();
    EXPECT_EQ(e.iKind, PBCB_DATA_READ_TEXT);
    const QByteArray item = e.LogFileItem(false);
    ASSERT_EQ(item.size(), 32);
    // The clock was not advanced, so the copy of the state taken before the device was built still
    // has the entry's time.
    EXPECT_EQ(GetU32(item, 0), s.iClock);
    EXPECT_EQ(GetU16(item, 4), 0x4241);
    EXPECT_EQ(GetU8(item, 6), 2);
    // The item has 32 bytes, 7 of them before the text, which leaves room for 25 letters; the Z is
    // cut off.
    EXPECT_EQ(item.mid(7, 25), QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXY"));

    // An interval entry of a 32-bit device keeps its interval without bit 31.
    TVLSimProbeDevice k(VLSimProbe_Preset(9));
    ASSERT_TRUE(k.StartIntervalRecording(0x01, 3600, k.State().iClock + 100));
    k.AdvanceClock(200);
    // Entry 0 is the start of the recording, entry 1 the program's.
    const TVLSimEntry& delta = k.Memory().Entries()[1];
    EXPECT_EQ(delta.iKind, PBCB_DATA_READ_ACTION_EX);
    // On the line, bit 31 is set beside the interval: 3600 is 0xE10, so the field reads
    // 0x80000E10. The file item below carries the plain 3600.
    EXPECT_EQ(GetU32(delta.ReplyPayload(), 12), 0x80000E10u);
    const QByteArray di = delta.LogFileItem(true);
    EXPECT_EQ(GetU8(di, 6), 1);
    EXPECT_EQ(GetU16(di, 7), ACTION_ID_DELTA);
    // The clock went 200 s forward and the program began after 100 s, so its start lies 100 s
    // back.
    EXPECT_EQ(GetU32(di, 9), k.State().iClock - 100);
    EXPECT_EQ(GetU32(di, 13), 3600u);
}

// Two programs run one after the other within one recording, and the full list of entries is
// compared, with times relative to the clock at the beginning. The intervals 10 and 60 are written
// unpacked, as small values stand for themselves in the 16-bit form.
TEST(VLSimProbeDevice, ProgramsScheduleTheirRecords)
{
    TVLSimProbeDevice d;
    const uint32_t b = d.State().iClock;
    ASSERT_EQ(d.Handle(PBCB_REC_WRITE, RecWrite(1, b, 0, 0x01, "T")).Kind, EKind::Ack);
    // Table from b + 100: 3 records 10 s apart, then 2 at 60 s, not repeated; then an
    // interval program from b + 1000 to b + 1300.
    QByteArray t;
    PutU8(t, 0, PBDB_OPT_TABLE);
    PutU32(t, 4, b + 100);
    PutU32(t, 8, OPEN_END);
    PutU8(t, 28, 0);
    PutU8(t, 29, 2);
    PutU16(t, 30, 3);
    PutU16(t, 32, 10);
    PutU16(t, 34, 2);
    PutU16(t, 36, 60);
    ASSERT_EQ(d.Handle(PBCB_REC_CONTROL_WRITE, t).Kind, EKind::Ack);
    ASSERT_EQ(d.Handle(PBCB_REC_CONTROL_WRITE, CtrlDelta(b + 1000, b + 1300, 100, false)).Kind, EKind::Ack);
    QByteArray start;
    PutU16(start, 0, 1);
    PutU32(start, 2, b + 50);
    ASSERT_EQ(d.Handle(PBCB_REC_START, start).Kind, EKind::Ack);
    EXPECT_EQ(d.State().iRecStatus, PBDB_REC_WAITING);
    // One second short of the requested start the recording must still be waiting.
    d.AdvanceClock(49);
    EXPECT_EQ(d.State().iRecStatus, PBDB_REC_WAITING);
    d.AdvanceClock(2000);
    EXPECT_EQ(d.State().iRecStatus, PBDB_REC_DONE);
    std::vector<std::pair<uint32_t, int>> got;
    // A record is noted as 0, a log entry by the action number at offset 6 of its payload.
    for (const TVLSimEntry& e : d.Memory().Entries())
        got.emplace_back(e.iTime - b, e.IsRecord() ? 0 : int(GetU16(e.ReplyPayload(), 6)));
    // Each record is followed by its item's interval: 100, 110 and 120 with 10 s, then 130 and 190
    // with 60 s. Each program's own entry comes one second before its first record. The stop time
    // belongs to the program, so 1300 is still recorded and the stop entry follows at 1301.
    const std::vector<std::pair<uint32_t, int>> want = {
        {50, ACTION_ID_START}, {99, ACTION_ID_TABLE}, {100, 0}, {110, 0}, {120, 0}, {130, 0}, {190, 0},
        {999, ACTION_ID_DELTA}, {1000, 0}, {1100, 0}, {1200, 0}, {1300, 0}, {1301, ACTION_ID_STOP}};
    EXPECT_EQ(got, want);
}

// The capacity is cut down to the start entry, the program's entry and ten records of 8 bytes. A
// plain recording then ends at b + 100, while a circular one gives up its oldest entries and goes
// on to b + 1000.
TEST(VLSimProbeDevice, AFullMemoryEndsTheRecordingUnlessItIsCircular)
{
    for (bool circular : {false, true}) {
        TVLSimProbeState s = VLSimProbe_Preset(1);
        s.iMemSize = 2 * TVLSimProbeMemory::LOG_ENTRY_BYTES + 10 * 8;  // two entries and ten records
        TVLSimProbeDevice d(s);
        const uint32_t b = d.State().iClock;
        ASSERT_TRUE(d.StartIntervalRecording(0x03, 10, 0, circular ? 1 : 0));
        d.AdvanceClock(1000);
        if (circular) {
            EXPECT_EQ(d.State().iRecStatus, PBDB_REC_RUNNING);
            EXPECT_EQ(d.Memory().LastRecordTime(), b + 1000);
            EXPECT_LE(d.Memory().UsedBytes(), d.Memory().Capacity());
            // At least ten, because dropped log entries make room for further records.
            EXPECT_GE(d.Memory().NumRecords(), 10);
        } else {
            EXPECT_EQ(d.State().iRecStatus, PBDB_REC_DONE);
            EXPECT_EQ(d.Memory().NumRecords(), 10);
            EXPECT_EQ(d.Memory().LastRecordTime(), b + 100);
            // The entry for the stop is expected at the end even though the ten records have
            // already filled the memory.
            EXPECT_EQ(GetU16(d.Memory().Entries().back().ReplyPayload(), 6), ACTION_ID_STOP);
        }
        EXPECT_EQ(GetU32(ReplyDataInfo(d.State(), d.Memory(), d.Recorder(), d.Config()), 0), 0u);
    }
}

// Goes through the remaining commands that change a recording under way: registering a read-out,
// suspending, going on and erasing. The steps build on each other, as the erase at the end needs a
// memory with something in it.
TEST(VLSimProbeDevice, EraseRegisterAndSuspendDoWhatAProbeDoes)
{
    TAwake a;
    ASSERT_TRUE(a.d.PreGenerate(30, 60));
    EXPECT_EQ(a.d.Memory().NumRecords(), 30);
    // The generated records end at the present clock, so the recording looks as if it had been
    // running until now.
    EXPECT_EQ(a.d.Memory().LastRecordTime(), a.d.State().iClock);
    const uint16_t acc = a.d.State().iAccCount;
    // Registering counts the access, notes its time at offset 16 of the data info and leaves an
    // entry in the log.
    EXPECT_EQ(a.Write(PBCB_DATA_SET_ID, U16(0x4142)), EKind::Ack);
    EXPECT_EQ(a.d.State().iAccCount, acc + 1);
    EXPECT_EQ(GetU32(a.Read(PBCB_DATA_INFO), 16), a.d.State().iClock);
    EXPECT_EQ(GetU16(a.d.Memory().Entries().back().ReplyPayload(), 6), ACTION_ID_DATA_READ);

    EXPECT_EQ(a.Write(PBCB_REC_SUSPEND, U16(1)), EKind::Ack);
    const int n = a.d.Memory().NumRecords();
    a.d.AdvanceClock(600);
    EXPECT_EQ(a.d.Memory().NumRecords(), n);
    // The same start command resumes a suspended recording; the earlier records stay and 600 s at
    // 60 s add ten.
    EXPECT_EQ(a.Write(PBCB_REC_START, U16(1)), EKind::Ack);
    a.d.AdvanceClock(600);
    EXPECT_EQ(a.d.Memory().NumRecords(), n + 10);

    // The erase answers after its delay and leaves an empty, unprogrammed probe.
    a.d.Config().iEraseDelayMs = 300;
    const int64_t sent = a.line.Now();
    const auto r = a.X(PBCB_REC_ERASE);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Kind, EKind::Ack);
    EXPECT_GE(r->iFirstUs - sent, 300 * MS);
    EXPECT_EQ(a.d.Memory().Entries().size(), 0u);
    EXPECT_EQ(GetU8(a.Read(PBCB_STATUS), 0), PBDB_REC_ERASED);
    EXPECT_EQ(a.Write(PBCB_DATA_READ, QByteArray(6, '\0')), EKind::Nak);
}

// Each row sets up one fault for a single status request and checks three things: the other
// command goes through unharmed, the fault shows in the reply and in the request's record, and the
// request after it is answered normally.
TEST(VLSimProbeDevice, ScriptedFaultsApplyAsOftenAsTold)
{
    struct Row { EFault kind; int param; const char* what; };
    const Row rows[] = {
        {EFault::IgnoreRequest, -1, "none"},   {EFault::DropReply, -1, "none"}, {EFault::Nak, -1, "nak"},
        {EFault::AckInsteadOfData, -1, "ack"}, {EFault::BadChecksum, -1, "bad"}, {EFault::ZeroChecksum, -1, "zero"},
        {EFault::WrongEtx, -1, "bad"},         {EFault::Truncate, 10, "cut"},   {EFault::Split, 5, "split"},
        {EFault::Trailing, -1, "trailing"},    {EFault::OtherSerialID, -1, "serial"},
        {EFault::OtherCommand, 99, "command"}, {EFault::Delay, 400, "late"},
    };
    for (const Row& row : rows) {
        TAwake a(1, true);
        TVLSimFault f = TVLSimFault::Make(row.kind, PBCB_STATUS, 1);
        // The meaning of the parameter depends on the fault: bytes to let through for Truncate,
        // pieces for Split, the command number for OtherCommand, milliseconds for Delay. The rows
        // with -1 give no value.
        f.iParam = row.param;
        f.iGapMs = 30;
        a.d.Faults().Add(f);
        // Another command passes untouched and does not use the rule up.
        EXPECT_TRUE(a.X(PBCB_GET_ID)->bValid) << row.what;
        const int64_t sent = a.line.Now();
        const auto r = a.line.Exchange(PBCB_STATUS, {}, 1000 * MS);
        const std::string what = row.what;
        if (what == "none") {
            EXPECT_FALSE(r) << FaultName(row.kind).toStdString();
        } else if (what == "nak" || what == "ack") {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->Kind, what == "nak" ? EKind::Nak : EKind::Ack);
        } else if (what == "cut") {
            EXPECT_FALSE(r);
            EXPECT_EQ(a.line.Pending().size(), 10);
            // The ten bytes are still waiting on the line and would otherwise stand in front of
            // the next reply.
            a.line.Discard();
        } else {
            ASSERT_TRUE(r) << what;
            EXPECT_EQ(r->Kind, EKind::Frame);
            // A zero checksum counts as valid here, in line with the frame reader outside its
            // strict mode.
            EXPECT_EQ(r->bValid, what != "bad") << what;
            if (what == "zero") {
                EXPECT_EQ(uint8_t(r->Raw[r->Raw.size() - 2]), 0);
            }
            if (what == "serial") {
                EXPECT_EQ(r->Frame.iSerialID, 4712);
            }
            if (what == "command") {
                EXPECT_EQ(r->Frame.iCommand, 99);
            }
            if (what == "split") {
                // Five pieces have four gaps of 30 ms between them, so at least 120 ms.
                EXPECT_GE(r->iLastUs - r->iFirstUs, 4 * 30 * MS);  // 22 bytes in 5 pieces
            }
            if (what == "late") {
                EXPECT_GE(r->iFirstUs - sent, 400 * MS);
            }
            if (what == "trailing") {
                // The extra byte comes behind the complete frame, after Exchange has already
                // returned, so the line has to run on a little.
                a.line.RunUntil(a.line.Now() + 10 * MS);
                EXPECT_EQ(VLTest_Hex(a.line.Pending()), "FF");
                a.line.Discard();
            }
        }
        EXPECT_FALSE(a.d.Requests().back().Faults.isEmpty()) << what;
        EXPECT_EQ(a.d.Faults().Pending(), 0) << what;
        // Used up: the next status reply is whole again.
        const auto again = a.line.Exchange(PBCB_STATUS, {}, 1000 * MS);
        ASSERT_TRUE(again) << what;
        EXPECT_TRUE(again->bValid && again->Kind == EKind::Frame) << what;
        EXPECT_EQ(a.line.Pending().size(), 0) << what;
    }
}

// The first rule matches any command (-1), lets one request pass and then refuses two. The second
// has no end (-1), so it still counts as pending after three uses.
TEST(VLSimProbeDevice, FaultRulesCountSkipAndKeepGoing)
{
    TAwake a;
    TVLSimFault f = TVLSimFault::Make(EFault::Nak, -1, 2);
    f.iSkip = 1;
    a.d.Faults().Add(f);
    a.d.Faults().Add(TVLSimFault::Make(EFault::OtherSerialID, PBCB_VERSION, -1));
    std::vector<EKind> kinds;
    for (int i = 0; i < 4; ++i)
        kinds.push_back(a.X(PBCB_STATUS)->Kind);
    EXPECT_EQ(kinds, (std::vector<EKind>{EKind::Frame, EKind::Nak, EKind::Nak, EKind::Frame}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a.X(PBCB_VERSION)->Frame.iSerialID, 4712);
    EXPECT_EQ(a.d.Faults().Pending(), 1);
    // A NAK rule refuses the request: the write is not carried out.
    a.d.Faults().Clear();
    a.d.Faults().Add(TVLSimFault::Make(EFault::Nak, PBCB_REC_SET_COUNTER));
    EXPECT_EQ(a.Write(PBCB_REC_SET_COUNTER, U16(77)), EKind::Nak);
    EXPECT_NE(a.d.State().iRecCount, 77);
    // A lost ACK still leaves the write done.
    a.d.Faults().Add(TVLSimFault::Make(EFault::DropReply, PBCB_REC_SET_COUNTER));
    EXPECT_FALSE(a.line.Exchange(PBCB_REC_SET_COUNTER, U16(78), 500 * MS));
    EXPECT_EQ(a.d.State().iRecCount, 78);
}

TEST(VLSimProbeDevice, FaultRulesParseFromText)
{
    const auto f = VLSimProbe_ParseFault("split:cmd=0x84:count=-1:skip=2:param=7:gap=15");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Kind, EFault::Split);
    EXPECT_EQ(f->iCommand, 0x84);
    EXPECT_EQ(f->iCount, -1);
    EXPECT_EQ(f->iSkip, 2);
    EXPECT_EQ(f->iParam, 7);
    EXPECT_EQ(f->iGapMs, 15);
    EXPECT_EQ(VLSimProbe_ParseFault("trailing:bytes=FF02")->Bytes, QByteArray("\xFF\x02", 2));
    // Besides unknown words these cover a key without a value, a command number above 255, an odd
    // number of hex digits, an empty last part and a negative parameter. Each has to leave a
    // reason for the user.
    for (const char* bad : {"", "nope", "nak:cmd", "nak:cmd=300", "nak:count=x", "nak:what=1", "trailing:bytes=F",
                            "nak:cmd=1:", ":", "delay:param=-2"}) {
        QString why;
        EXPECT_FALSE(VLSimProbe_ParseFault(bad, &why)) << bad;
        EXPECT_FALSE(why.isEmpty()) << bad;
    }
    // The fixed seed repeats the same texts on every run. The letters are those of real rules, so
    // that many inputs get past the first character. Nothing is expected of the result, just that
    // parsing returns.
    std::mt19937 rng(3);
    const char alphabet[] = "nakdelysplit:=cmd0x19-,";
    for (int i = 0; i < 3000; ++i) {
        QString s;
        // The size of the array includes the closing zero byte, which must not be drawn.
        for (int k = int(rng() % 24); k > 0; --k)
            s += QLatin1Char(alphabet[rng() % (sizeof alphabet - 1)]);
        VLSimProbe_ParseFault(s);
    }
}

TEST(VLSimProbeDevice, BadAndStalledRequestsAreLoggedNotAnswered)
{
    for (bool nak : {false, true}) {
        TAwake a(1, true);
        a.d.Config().bNakBadRequests = nak;
        QByteArray f = VLSim::EncodeFrame(PBCB_STATUS, {});
        // Replaces the checksum, the last byte but one, by a wrong value. A 0 would not do, since
        // it is accepted.
        f[f.size() - 2] = char(0x81);
        a.line.Send(f);
        const auto r = a.line.Reply(300 * MS);
        EXPECT_EQ(bool(r), nak);
        if (r) {
            EXPECT_EQ(r->Kind, EKind::Nak);
        }
        ASSERT_EQ(a.d.Requests().size(), 1u);
        EXPECT_FALSE(a.d.Requests()[0].bValid);
        // The command is logged although the frame was refused, so a log shows what the host was
        // trying to ask.
        EXPECT_EQ(a.d.Requests()[0].iCommand, PBCB_STATUS);
        EXPECT_FALSE(a.d.Requests()[0].sError.isEmpty());
    }
    TAwake a(1, true);
    // Five of eight bytes, then silence. The device has to give the fragment up after a while; if
    // it kept collecting, the next request would be read as the rest of this one.
    a.line.Send(VLSim::EncodeFrame(PBCB_STATUS, {}).left(5));
    a.line.Wait(300 * MS);
    EXPECT_EQ(a.d.Counters().iBadRequests, 1);
    EXPECT_TRUE(a.X(PBCB_STATUS)->bValid);
}

TEST(VLSimProbeDevice, HostClosingLosesWhatIsNotYetOnTheWire)
{
    TAwake a(1, true);
    ASSERT_TRUE(a.d.PreGenerate(200, 60));
    QByteArray req;
    PutU32(req, 0, a.d.Memory().FirstRecordTime());
    PutU16(req, 4, 200);
    a.line.SendFrame(PBCB_DATA_READ, req);
    // At 1042 us a byte, 100 ms carry no more than 95 bytes, with the 14 of the request among
    // them, far less than the reply needs.
    a.line.Wait(100 * MS);  // part of the reply is out
    EXPECT_TRUE(a.d.HasPendingOutput());
    a.d.HostClosed(a.line.Now());
    EXPECT_FALSE(a.d.HasPendingOutput());
    a.d.HostOpened(a.line.Now());
    // Drops what had reached the host before it closed, so that the status reply stands alone.
    a.line.Discard();
    EXPECT_TRUE(a.X(PBCB_STATUS)->bValid);
    EXPECT_EQ(a.d.Counters().iHostCloses, 1);
}

TEST(VLSimProbeDevice, CommandHandlersReplaceAnswers)
{
    TAwake a;
    // A handler that returns nullopt leaves the request to the built-in answer, so it can step in
    // for certain states and let the rest pass. Setting nullptr removes it.
    a.d.SetCommandHandler(PBCB_STATUS, [](uint8_t, const QByteArray&, TVLSimProbeDevice& d)
                                           -> std::optional<TVLSimReply> {
        if (d.State().iErrStatus == 0)
            return std::nullopt;
        return TVLSimReply::Frame(PBCB_STATUS, QByteArray(20, '\x01'));  // a longer, odd status
    });
    EXPECT_EQ(a.Read(PBCB_STATUS).size(), 14);
    a.d.State().iErrStatus = 0x80;
    EXPECT_EQ(a.Read(PBCB_STATUS).size(), 20);
    a.d.SetCommandHandler(PBCB_STATUS, nullptr);
    // The error status is still 0x80 here, so the normal length shows that the handler is gone.
    EXPECT_EQ(a.Read(PBCB_STATUS).size(), 14);
}

TEST(VLSimProbeDevice, LiveValuesAndTheErrorValue)
{
    TAwake a;
    // A fixed value replaces the simulated one of that channel. 70000 does not fit into 16 bits,
    // which also checks the full width of the reply.
    a.d.State().SEN[1].iFixedDigits = 70000;
    const QByteArray v = a.Read(PBCB_VALUE_DIG);
    ASSERT_EQ(v.size(), 8);
    EXPECT_GT(GetU32(v, 0), 0u);
    EXPECT_LT(GetU32(v, 0), ERR_VALUE);
    EXPECT_EQ(GetU32(v, 4), 70000u);
    // The same clock gives the same values.
    EXPECT_EQ(a.Read(PBCB_VALUE_DIG), v);
}

TEST(VLSimProbeDevice, AlarmsRaiseWhenAValueCrossesAThreshold)
{
    TVLSimProbeDevice d;
    TVLSimAlarm& al = d.State().SEN[0].ALARM;
    al.iOptions = 0x0A;  // high defined and enabled
    // So low that the first measurement already lies above it; the test does not depend on the
    // simulated values.
    al.iHigh = -1000000;
    ASSERT_TRUE(d.StartIntervalRecording(0x01, 60));
    d.AdvanceClock(120);
    EXPECT_EQ(al.iActive, 0x20);
    // The alarm belongs to the first record, at 60 s. The second one, at 120 s, finds it active
    // and leaves the time as it was.
    EXPECT_EQ(al.iStatusTime, d.State().iClock - 60);
    // Entries 0 and 1 are the start and the program, 2 is the first record, and the alarm follows
    // it.
    EXPECT_EQ(GetU16(d.Memory().Entries()[3].ReplyPayload(), 6), ACTION_ID_ALARM);
    QByteArray reset;
    PutU16(reset, 0, 1);
    PutU8(reset, 2, 0);
    EXPECT_EQ(d.Handle(PBCB_ALARM_RESET, reset).Kind, EKind::Ack);
    EXPECT_EQ(al.iActive, 0);
}

// Sends random commands and payloads first to Handle and then as raw bytes over the line. The
// fixed seed makes a failure repeatable. Afterwards the device must still answer an identity
// request.
TEST(VLSimProbeDevice, SurvivesRandomRequests)
{
    std::mt19937 rng(11);
    TAwake a(9);
    a.d.State().iMemSize = 4096;  // random clock jumps fill it quickly
    ASSERT_TRUE(a.d.PreGenerate(50, 60));
    for (int i = 0; i < 4000; ++i) {
        const uint8_t cmd = uint8_t(rng());
        QByteArray p(int(rng() % 48), '\0');
        for (char& c : p)
            c = char(rng());
        const TVLSimReply r = a.d.Handle(cmd, p);
        if (r.Kind == EKind::Frame) {
            EXPECT_LE(r.Payload.size(), VLSim::MAX_PAYLOAD);
        }
    }
    // And random bytes on the line.
    for (int i = 0; i < 20000; ++i)
        a.line.Send(QByteArray(1, char(i % 97 == 0 ? 2 : rng())));
    // Gives a half-received frame time to be dropped, then throws away whatever was answered. The
    // burst after it does no harm to a probe that is still awake.
    a.line.Wait(1000 * MS);
    a.line.Discard();
    a.d.Config().iReplyLatencyMs = 0;
    a.line.WakeUp();
    a.line.Wait(300 * MS);
    a.line.Discard();
    EXPECT_TRUE(a.line.Exchange(PBCB_GET_ID));
}

TEST(VLSimProbeDevice, PreGeneratedRecordsAllFit)
{
    TVLSimProbeDevice d;  // 1 MiB: 131072 records of 8 bytes
    // 150000 records take 1200000 bytes, more than the 1048576 of the memory. They are all to be
    // kept, with the recording still running and not ended by a full memory.
    ASSERT_TRUE(d.PreGenerate(150000, 10));
    EXPECT_EQ(d.Memory().NumRecords(), 150000);
    EXPECT_EQ(d.State().iRecStatus, PBDB_REC_RUNNING);
    EXPECT_EQ(d.Memory().LastRecordTime(), d.State().iClock);
    EXPECT_EQ(d.DataFileBytes().size(), 150000 * 8);
    EXPECT_FALSE(d.PreGenerate(2, 0x7FFFFFFF));  // would start before the epoch
}
