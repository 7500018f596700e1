/*
 * Runs the probe's end of the serial line as an event simulation on microsecond times the caller
 * passes in. Receive gives each byte a due time; Advance hands due bytes through the power states
 * to the frame reader, and a complete frame goes through faults, handlers and the command set to
 * Schedule, which queues the reply bytes for TakeOutput. NextEventUs tells the caller when to call
 * again. Times must not run backwards, since both queues are worked off from the front. The
 * recording clock in fState is separate from line time and is not moved by Advance itself.
 */
#include "VLSimProbeDevice.h"

#include <algorithm>

#include "VLSimProbePresets.h"

namespace VLSimProbe {

using namespace VLSim;

// Keeps a long interactive session from growing without bound.
static constexpr size_t MAX_RECORDS_KEPT = 200000;

TVLSimProbeDevice::TVLSimProbeDevice() : TVLSimProbeDevice(VLSimProbe_Preset(1)) {}

TVLSimProbeDevice::TVLSimProbeDevice(const TVLSimProbeState& state, const TVLSimProbeConfig& config)
    : fState(state), fConfig(config)
{
    fBaudIndex = std::clamp(fConfig.iBaudIndex, 0, 4);
    fMemory.SetCapacity(fState.iMemSize);
}

int64_t TVLSimProbeDevice::ByteUs() const
{
    // Rounded up to whole microseconds: 9600 bit/s gives 1042 us a byte, 115200 gives 87. Zero
    // means no pacing.
    return fConfig.bPacing ? (10'000'000 + Baud() - 1) / Baud() : 0;
}

void TVLSimProbeDevice::AddEvent(TVLSimLineEvent::EKind kind, int64_t t, int value)
{
    // Half the list goes at once, so the costly erase at the front happens once per 100000
    // additions and not on each one.
    if (fEvents.size() >= MAX_RECORDS_KEPT)
        fEvents.erase(fEvents.begin(), fEvents.begin() + MAX_RECORDS_KEPT / 2);
    fEvents.push_back({kind, t, value});
}

void TVLSimProbeDevice::SetBaudIndex(int index, int64_t t)
{
    index = std::clamp(index, 0, 4);
    // An unchanged speed adds no event, so falling asleep at 9600 logs the sleep alone.
    if (index == fBaudIndex)
        return;
    fBaudIndex = index;
    AddEvent(TVLSimLineEvent::EKind::BaudChanged, t, Baud());
}

void TVLSimProbeDevice::Receive(const char* data, int len, int64_t nowUs)
{
    const int64_t step = ByteUs();
    for (int i = 0; i < len; ++i) {
        int64_t due = nowUs;
        if (step > 0) {
            // Bytes queue behind those still on the line: three bytes arriving at 0 on an idle
            // 9600 line fall due at 1042, 2084 and 3126 us.
            due = std::max(nowUs, fRxFreeUs) + step;
            fRxFreeUs = due;
        }
        fRx.push_back({due, uint8_t(data[i])});
    }
    Advance(nowUs);
}

void TVLSimProbeDevice::GoToSleep(int64_t t)
{
    fPower = EPower::Asleep;
    fZeroRun = 0;
    fReader.Reset();
    // A speed switch still pending must not fire later and undo the return to index 0.
    fSpeedChangeUs = -1;
    fSleepAtUs = -1;
    SetBaudIndex(0, t);
    AddEvent(TVLSimLineEvent::EKind::Asleep, t);
}

void TVLSimProbeDevice::CheckPower(int64_t t)
{
    // Applies whatever fell due up to t, stamped with the time it was due where that is known, so
    // a late call gives nearly the same history as a punctual one. The speed switch comes before
    // sleep because GoToSleep cancels it.
    if (fSpeedChangeUs >= 0 && t >= fSpeedChangeUs) {
        fSpeedChangeUs = -1;
        SetBaudIndex(fSpeedChangeIndex, t);
    }
    if (fSleepAtUs >= 0 && t >= fSleepAtUs) {
        GoToSleep(fSleepAtUs);
        return;
    }
    if (fPower == EPower::Booting && t >= fBootUntilUs) {
        fPower = EPower::Awake;
        // The idle time counts from the end of booting, not from this call. With the defaults, a
        // first check 6 s after boot end wakes the probe and puts it to sleep again, stamped 5 s
        // after boot end.
        fLastActivityUs = fBootUntilUs;
        AddEvent(TVLSimLineEvent::EKind::Awake, fBootUntilUs);
    }
    if (fPower != EPower::Awake)
        return;
    // A half-received request blocks the sleep check below, so it has to be dropped here first. It
    // counts as a bad request but gets no request record.
    if (fReader.IsCollecting() && t - fLastFrameByteUs >= int64_t(fConfig.iInterByteTimeoutMs) * 1000) {
        fReader.Reset();
        ++fCounters.iBadRequests;
        AddEvent(TVLSimLineEvent::EKind::StalledRequest, fLastFrameByteUs);
    }
    const int64_t quiet = std::max(fLastActivityUs, fTx.empty() ? 0 : fTx.back().iDueUs);
    if (!fReader.IsCollecting() && fTx.empty() && t - quiet >= int64_t(fConfig.iAwakeTimeoutMs) * 1000)
        GoToSleep(quiet + int64_t(fConfig.iAwakeTimeoutMs) * 1000);
}

void TVLSimProbeDevice::HandleByte(uint8_t b, int64_t t)
{
    // Must come first: a speed switch, boot end or sleep due before this byte decides whether the
    // byte is heard at all.
    CheckPower(t);
    // An unknown host speed (0 or less) passes. A byte at the wrong speed returns before the
    // activity times are touched, so it neither wakes the probe nor keeps it awake.
    if (fConfig.bCheckLineSpeed && fHostBaud > 0 && fHostBaud != Baud()) {
        ++fCounters.iBytesLost;
        ++fCounters.iBytesWrongSpeed;
        return;
    }
    switch (fPower) {
    case EPower::Asleep:
        ++fCounters.iBytesLost;
        if (b != 0) {
            fZeroRun = 0;
            return;
        }
        if (++fZeroRun >= std::max(1, fConfig.iWakeUpMinZeros)) {
            fPower = EPower::Booting;
            fBootUntilUs = t + int64_t(fConfig.iBootDelayMs) * 1000;
            ++fCounters.iWakeUps;
            AddEvent(TVLSimLineEvent::EKind::WakeUp, t);
        }
        return;
    case EPower::Booting:
        ++fCounters.iBytesLost;
        // Each further zero restarts the boot delay. Twenty zeros sent at 9600 from time 0 end at
        // 20840 us, so with 100 ms the probe is awake at 120840 us. Other bytes are lost without
        // prolonging the wait.
        if (b == 0)
            fBootUntilUs = t + int64_t(fConfig.iBootDelayMs) * 1000;
        return;
    case EPower::Awake: break;
    }
    fLastActivityUs = t;
    fLastFrameByteUs = t;
    switch (fReader.Push(b)) {
    case TVLSimFrameReader::EResult::Ignored:
    case TVLSimFrameReader::EResult::Collecting: break;
    case TVLSimFrameReader::EResult::Frame: OnFrame(t); break;
    case TVLSimFrameReader::EResult::BadFrame: OnBadFrame(fReader.Raw(), fReader.Error(), t); break;
    }
}

// The returned reference points into fRequests and holds only until the next record is added.
// Sequence numbers keep counting when old records are dropped, and iDeviceTime is the clock before
// the request is applied.
TVLSimRequestRecord& TVLSimProbeDevice::NewRecord(int64_t t)
{
    if (fRequests.size() >= MAX_RECORDS_KEPT)
        fRequests.erase(fRequests.begin(), fRequests.begin() + MAX_RECORDS_KEPT / 2);
    TVLSimRequestRecord r;
    r.iSeq = ++fSeq;
    r.iTimeUs = t;
    r.iDeviceTime = fState.iClock;
    fRequests.push_back(r);
    ++fCounters.iRequests;
    return fRequests.back();
}

TVLSimReply TVLSimProbeDevice::Dispatch(uint8_t cmd, const QByteArray& payload)
{
    // Set anew for each request because iMemSize can change in between, as PreGenerate does.
    fMemory.SetCapacity(fState.iMemSize);
    auto h = fHandlers.find(cmd);
    if (h != fHandlers.end() && h->second) {
        // A handler that returns no value passes the request on to the normal command set.
        if (std::optional<TVLSimReply> r = h->second(cmd, payload, *this))
            return *r;
    }
    return Handle(cmd, payload);
}

TVLSimReply TVLSimProbeDevice::Handle(uint8_t cmd, const QByteArray& payload)
{
    fMemory.SetCapacity(fState.iMemSize);
    TVLSimProbeContext x{fState, fMemory, fRecorder, fConfig};
    return VLSimProbe_HandleRequest(x, cmd, payload);
}

void TVLSimProbeDevice::OnFrame(int64_t t)
{
    const TVLSimFrame& f = fReader.Frame();
    TVLSimRequestRecord& rec = NewRecord(t);
    rec.iCommand = f.iCommand;
    rec.Payload = f.Payload;
    rec.iRxBytes = int(fReader.Raw().size());

    TVLSimReply reply;
    bool carriedOut = true;
    // A fault taken here keeps the request from being carried out, so the probe state stays as it
    // was. IgnoreRequest ends the loop without a reply; the other kinds answer NAK.
    for (const TVLSimFault& pre : fFaults.TakeBefore(f.iCommand)) {
        rec.Faults << FaultName(pre.Kind);
        carriedOut = false;
        if (pre.Kind == EFault::IgnoreRequest) {
            reply = TVLSimReply();
            break;
        }
        reply = TVLSimReply::Nak();
    }
    if (carriedOut)
        reply = Dispatch(f.iCommand, f.Payload);
    // Records what the probe decided, before the faults on the wire alter or drop it.
    rec.Reply = reply.Kind;
    rec.iReplyCommand = reply.iCommand;
    if (reply.Kind == TVLSimReply::EKind::None)
        return;
    TVLSimWire wire = VLSimProbe_WireReply(reply, fState.iTypeID, fState.iSerialID, f.iCommand,
                                           fFaults.TakeAfter(f.iCommand, reply.Kind, reply.iCommand));
    rec.Faults << wire.Applied;
    // With the default latency of 2 ms, a reply that needs 300 ms of extra work is ready 302 ms
    // after the last request byte.
    const int64_t ready = t + int64_t(fConfig.iReplyLatencyMs + reply.iExtraDelayMs) * 1000;
    Schedule(wire, ready, rec);
    // A speed switch or a reset takes effect once the reply would be out, lost or not.
    if (reply.iNewBaudIndex >= 0) {
        // Schedule has to run first: it sets iReplyEndUs, for a dropped reply too, and paces the
        // reply at the old speed.
        fSpeedChangeUs = std::max(rec.iReplyEndUs, ready);
        fSpeedChangeIndex = reply.iNewBaudIndex;
    }
    if (reply.bSleepAfter)
        fSleepAtUs = std::max(rec.iReplyEndUs, ready);
}

void TVLSimProbeDevice::OnBadFrame(const QByteArray& raw, const QString& error, int64_t t)
{
    TVLSimRequestRecord& rec = NewRecord(t);
    // A frame too short to hold a command byte is recorded as 0, which is also PBCB_GET_ID; bValid
    // tells the two apart.
    rec.iCommand = raw.size() > 1 ? uint8_t(raw[1]) : 0;
    rec.iRxBytes = int(raw.size());
    rec.bValid = false;
    rec.sError = error;
    ++fCounters.iBadRequests;
    if (!fConfig.bNakBadRequests)
        return;
    rec.Reply = TVLSimReply::EKind::Nak;
    // The empty fault list leaves queued faults for requests that arrive intact.
    Schedule(VLSimProbe_WireReply(TVLSimReply::Nak(), fState.iTypeID, fState.iSerialID, rec.iCommand, {}),
             t + int64_t(fConfig.iReplyLatencyMs) * 1000, rec);
}

void TVLSimProbeDevice::Schedule(const TVLSimWire& wire, int64_t readyUs, TVLSimRequestRecord& rec)
{
    const int64_t step = ByteUs();
    const bool delayed = wire.iDelayMs > 0;
    // A late reply does not hold up the line for the replies after it: the probe has
    // moved on, only this answer straggles.
    int64_t t = delayed ? readyUs + int64_t(wire.iDelayMs) * 1000 : std::max(readyUs, fTxFreeUs);
    rec.iReplyStartUs = t + step;
    std::vector<TTx> bytes;
    for (const TVLSimWire::TPiece& p : wire.Pieces) {
        t += int64_t(p.iPauseMs) * 1000;
        for (char c : p.Bytes) {
            t += step;
            bytes.push_back({t, uint8_t(c)});
        }
    }
    rec.iReplyEndUs = t;
    // The times are already in the record, but no byte is queued and the line stays free for the
    // next reply.
    if (wire.bDropped)
        return;
    rec.iTxBytes = int(bytes.size());
    if (!delayed)
        fTxFreeUs = t;
    for (const TTx& b : bytes) {
        // Keeps fTx sorted by due time even when a straggling reply overlaps a later one.
        // Inserting after equal times preserves byte order without pacing, where all bytes of a
        // piece share one due time.
        auto pos = std::upper_bound(fTx.begin(), fTx.end(), b.iDueUs,
                                    [](int64_t due, const TTx& x) { return due < x.iDueUs; });
        fTx.insert(pos, b);
    }
}

void TVLSimProbeDevice::Advance(int64_t nowUs)
{
    while (!fRx.empty() && fRx.front().iDueUs <= nowUs) {
        const TRx r = fRx.front();
        fRx.pop_front();
        ++fCounters.iBytesReceived;
        // Each byte is handled at its own due time and not at nowUs, so timeouts between bytes
        // come out right after a long gap between calls.
        HandleByte(r.iByte, r.iDueUs);
    }
    CheckPower(nowUs);
}

QByteArray TVLSimProbeDevice::TakeOutput(int64_t nowUs)
{
    QByteArray out;
    while (!fTx.empty() && fTx.front().iDueUs <= nowUs) {
        out.append(char(fTx.front().iByte));
        // Sending counts as activity. The probe cannot time out while fTx holds bytes, so the
        // output has to be collected for it to fall asleep.
        fLastActivityUs = std::max(fLastActivityUs, fTx.front().iDueUs);
        fTx.pop_front();
    }
    fCounters.iBytesSent += out.size();
    return out;
}

// Mirrors the deadlines in CheckPower and must change with them, or the caller would wait past
// one. The maximum value means nothing is pending, as when the probe sleeps with empty queues.
int64_t TVLSimProbeDevice::NextEventUs() const
{
    int64_t n = std::numeric_limits<int64_t>::max();
    if (!fRx.empty())
        n = std::min(n, fRx.front().iDueUs);
    if (!fTx.empty())
        n = std::min(n, fTx.front().iDueUs);
    if (fSpeedChangeUs >= 0)
        n = std::min(n, fSpeedChangeUs);
    if (fSleepAtUs >= 0)
        n = std::min(n, fSleepAtUs);
    if (fPower == EPower::Booting)
        n = std::min(n, fBootUntilUs);
    if (fPower == EPower::Awake) {
        if (fReader.IsCollecting())
            n = std::min(n, fLastFrameByteUs + int64_t(fConfig.iInterByteTimeoutMs) * 1000);
        else if (fTx.empty())
            n = std::min(n, fLastActivityUs + int64_t(fConfig.iAwakeTimeoutMs) * 1000);
    }
    return n;
}

void TVLSimProbeDevice::HostClosed(int64_t nowUs)
{
    // Bytes due by now still count; those still on the line in either direction are lost. Power
    // state, line speed and a pending switch or sleep carry on.
    Advance(nowUs);
    fTx.clear();
    fRx.clear();
    fReader.Reset();
    fTxFreeUs = fRxFreeUs = nowUs;
    ++fCounters.iHostCloses;
    AddEvent(TVLSimLineEvent::EKind::HostClosed, nowUs);
}

void TVLSimProbeDevice::HostOpened(int64_t nowUs)
{
    ++fCounters.iHostOpens;
    AddEvent(TVLSimLineEvent::EKind::HostOpened, nowUs);
}

void TVLSimProbeDevice::SetClock(uint32_t t)
{
    fMemory.SetCapacity(fState.iMemSize);
    // Goes through the recorder instead of assigning iClock, so the recording can write the
    // entries that fall due on the way.
    fRecorder.AdvanceTo(fState, fMemory, t);
}

void TVLSimProbeDevice::SetCommandHandler(uint8_t cmd, THandler handler)
{
    if (handler)
        fHandlers[cmd] = std::move(handler);
    else
        fHandlers.erase(cmd);
}

// Sends set-up, program and start as a host would, in the order the command set demands, but
// through Handle, so installed handlers, faults and request records play no part. A refusal stops
// the sequence and leaves the earlier steps applied.
bool TVLSimProbeDevice::StartIntervalRecording(uint16_t mask, uint32_t interval, uint32_t start, uint8_t options,
                                               const QByteArray& name, uint16_t user)
{
    QByteArray w;
    PutU16(w, 0, user);
    // The current clock as start time means a set-up that sets the clock leaves it where it is.
    PutU32(w, 2, fState.iClock);
    PutU16(w, 6, options);
    PutU16(w, 8, mask);
    PutText(w, 10, 16, name);
    if (Handle(PBCB_REC_WRITE, w).Kind != TVLSimReply::EKind::Ack)
        return false;
    QByteArray c;
    PutU8(c, 0, PBDB_OPT_DELTA);
    PutU16(c, 2, user);
    PutU32(c, 4, start);
    PutU32(c, 8, OPEN_END);
    PutText(c, 12, 16, name);
    // Ending at byte 32 selects the form with u32 seconds, so long intervals are not rounded to
    // minutes.
    PutU32(c, 28, interval);
    if (Handle(PBCB_REC_CONTROL_WRITE, c).Kind != TVLSimReply::EKind::Ack)
        return false;
    QByteArray s;
    PutU16(s, 0, user);
    return Handle(PBCB_REC_START, s).Kind == TVLSimReply::EKind::Ack;
}

bool TVLSimProbeDevice::PreGenerate(int records, uint32_t interval, uint16_t mask)
{
    if (records < 1 || interval == 0)
        return false;
    // No mask selects every channel, up to 16: two sensors give 3.
    if (mask == 0)
        mask = uint16_t((1u << std::min<size_t>(fState.SEN.size(), 16)) - 1);
    const uint32_t now = fState.iClock;
    // 100 records at 60 s need 99 * 60 + 2 = 5942 s, which puts the last one exactly at the
    // present clock. A span longer than the clock would start before time 0 and is refused.
    const uint64_t span = uint64_t(records - 1) * interval + 2;
    if (span > now)
        return false;
    uint16_t recSize = 0;
    for (int i = 0; i < int(fState.SEN.size()) && i < 16; ++i)
        if ((mask >> i) & 1)
            recSize = uint16_t(recSize + fState.SEN[size_t(i)].ValueSize());
    const uint64_t bytes = uint64_t(records) * (recSize + 4u) + 4 * TVLSimProbeMemory::LOG_ENTRY_BYTES;
    // Grows the memory in steps of 64 KiB so that the records fit, up to a cap: 70000 bytes become
    // 131072. It is never made smaller.
    if (bytes > fState.iMemSize)
        fState.iMemSize = uint32_t(std::min<uint64_t>((bytes + 0xFFFF) & ~uint64_t(0xFFFF), 0xFFFF0000u));
    // "Started" takes the first second, the program's entry the second, the records follow.
    const uint32_t begin = uint32_t(now - span);
    // The clock goes back first because the set-up takes its start time from it; SetClock then
    // runs the recording forward to the old time.
    fState.iClock = begin;
    if (!StartIntervalRecording(mask, interval, begin + 2)) {
        fState.iClock = now;
        return false;
    }
    SetClock(now);
    return true;
}

QByteArray TVLSimProbeDevice::DataFileBytes(uint32_t from, uint32_t to) const
{
    QByteArray out;
    for (size_t i = fMemory.FirstAtOrAfter(from); i < fMemory.Entries().size(); ++i) {
        const TVLSimEntry& e = fMemory.Entries()[i];
        // Stopping here relies on the entries being in time order. Both limits are inclusive.
        if (e.iTime > to)
            break;
        if (e.IsRecord())
            out.append(e.DataRecord());
    }
    return out;
}

QByteArray TVLSimProbeDevice::LogFileBytes(uint32_t from, uint32_t to) const
{
    QByteArray out;
    for (size_t i = fMemory.FirstAtOrAfter(from); i < fMemory.Entries().size(); ++i) {
        const TVLSimEntry& e = fMemory.Entries()[i];
        if (e.iTime > to)
            break;
        if (!e.IsRecord())
            out.append(e.LogFileItem(fState.UseDelta32()));
    }
    return out;
}

}  // namespace VLSimProbe
