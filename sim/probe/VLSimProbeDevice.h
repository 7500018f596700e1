// The simulated probe logger as a machine between two byte streams: bytes from the host
// go in with the time they arrived, reply bytes come out at the time they are due. It
// has no thread and no clock of its own, so a test can drive it with made-up times
// (fast and exact), and TVLSimProbe (VLSimProbe.h) drives it from a pseudo-terminal
// with the real monotonic clock.
//
// Line behaviour:
// - Asleep it hears nothing but a run of zero bytes (the wake-up burst, at least
//   Config().iWakeUpMinZeros). Booting lasts iBootDelayMs from the last zero byte;
//   bytes then are lost. Awake it answers requests; zero bytes between frames are
//   ignored; after iAwakeTimeoutMs without traffic it falls asleep and its line speed
//   returns to 9600 bit/s.
// - Each request is answered iReplyLatencyMs after its last byte (plus the work of a
//   slow request such as the erase). With pacing every byte takes 10 bit times at the
//   current line speed, in both directions. A speed switch takes effect once its ACK
//   is on the wire.
// - With Config().bCheckLineSpeed and a known host speed (SetHostBaud), bytes sent at
//   another speed than the probe's are lost, as on a real line.
// - A request with a bad end byte or checksum is logged and ignored (or NAKed with
//   bNakBadRequests); a request stalled for iInterByteTimeoutMs is dropped.
//
// Everything here is single-threaded; TVLSimProbe wraps it in a lock.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "VLSimFrame.h"
#include "VLSimProbeCommands.h"
#include "VLSimProbeConfig.h"
#include "VLSimProbeFaults.h"
#include "VLSimProbeMemory.h"
#include "VLSimProbeRecorder.h"
#include "VLSimProbeState.h"

namespace VLSimProbe {

// One request as the probe saw it, and what it did about it.
struct TVLSimRequestRecord
{
    int iSeq = 0;                 // 1, 2, ... over the device's life
    int64_t iTimeUs = 0;          // line time when its last byte arrived
    uint32_t iDeviceTime = 0;     // the probe's clock then
    uint8_t iCommand = 0;
    QByteArray Payload;
    int iRxBytes = 0;             // bytes of the request frame
    bool bValid = true;           // false: bad end byte, bad checksum or stalled
    QString sError;
    TVLSimReply::EKind Reply = TVLSimReply::EKind::None;  // what the probe meant to answer
    uint8_t iReplyCommand = 0;
    int iTxBytes = 0;             // bytes put on the wire for it (0 when dropped)
    int64_t iReplyStartUs = 0;    // when its first byte is due
    int64_t iReplyEndUs = 0;      // when its last byte is due
    QStringList Faults;           // faults that changed it
};

// Things that happened on the line besides requests.
struct TVLSimLineEvent
{
    enum class EKind { WakeUp, Awake, Asleep, BaudChanged, HostClosed, HostOpened, StalledRequest };
    EKind Kind;
    int64_t iTimeUs = 0;
    int iValue = 0;               // BaudChanged: the new bit rate
};

struct TVLSimCounters
{
    int64_t iBytesReceived = 0;   // every byte that arrived
    int64_t iBytesSent = 0;       // every byte handed out by TakeOutput
    int64_t iBytesLost = 0;       // heard nothing: asleep, booting, other line speed
    int64_t iBytesWrongSpeed = 0; // part of iBytesLost: host at another line speed
    int iWakeUps = 0;
    int iRequests = 0;            // complete frames, valid or not
    int iBadRequests = 0;
    int iHostOpens = 0;
    int iHostCloses = 0;
};

class TVLSimProbeDevice
{
public:
    enum class EPower { Asleep, Booting, Awake };

    // A custom answer to one command, in place of the built-in one (return nullopt to
    // fall back to it). Runs on the device's thread with the device locked.
    using THandler = std::function<std::optional<TVLSimReply>(uint8_t cmd, const QByteArray& payload,
                                                              TVLSimProbeDevice& device)>;

    TVLSimProbeDevice();
    explicit TVLSimProbeDevice(const TVLSimProbeState& state, const TVLSimProbeConfig& config = {});

    // ---- Line side (times in microseconds of one monotonic clock) ----
    void Receive(const char* data, int len, int64_t nowUs);
    void Receive(const QByteArray& bytes, int64_t nowUs) { Receive(bytes.constData(), int(bytes.size()), nowUs); }
    // Runs everything due by now (queued bytes, boot end, sleep, speed change).
    void Advance(int64_t nowUs);
    // The reply bytes due by now (call Advance first).
    QByteArray TakeOutput(int64_t nowUs);
    // The next moment Advance or TakeOutput has work; INT64_MAX when idle.
    int64_t NextEventUs() const;
    // The host's line speed in bit/s, 0 when unknown (nothing is checked then).
    void SetHostBaud(int baud) { fHostBaud = baud; }
    // The host closed its end: bytes not yet on the wire are lost, a request half
    // received is dropped. Opening again is only noted.
    void HostClosed(int64_t nowUs);
    void HostOpened(int64_t nowUs);

    // ---- Device side ----
    TVLSimProbeState& State() { return fState; }
    const TVLSimProbeState& State() const { return fState; }
    TVLSimProbeConfig& Config() { return fConfig; }
    const TVLSimProbeMemory& Memory() const { return fMemory; }
    TVLSimProbeMemory& Memory() { return fMemory; }
    TVLSimProbeRecorder& Recorder() { return fRecorder; }
    TVLSimFaultScript& Faults() { return fFaults; }

    // The clock (Limn time). Moving it forward runs the recording up to the new time.
    void SetClock(uint32_t t);
    void AdvanceClock(uint32_t seconds) { SetClock(fState.iClock + seconds); }

    // Carries out one request without the line, as if it had arrived now (state,
    // memory and recording change; nothing is logged, no faults apply).
    TVLSimReply Handle(uint8_t cmd, const QByteArray& payload);

    // Recording set-up in one go, through the same requests a host would send: set-up
    // (mask, options, name, user; the clock is kept), one interval program of `interval`
    // seconds from `start` (0: with the recording), start. False when refused.
    bool StartIntervalRecording(uint16_t mask, uint32_t interval, uint32_t start = 0, uint8_t options = 0,
                                const QByteArray& name = "SIMREC", uint16_t user = 0x4D53);
    // A running interval recording that already holds `records` records: it started
    // (records - 1) x interval + 2 seconds before the clock, so its last record is at the
    // clock. mask 0 records every channel. The data memory grows when they would not fit.
    bool PreGenerate(int records, uint32_t interval, uint16_t mask = 0);

    void SetCommandHandler(uint8_t cmd, THandler handler);
    void ClearCommandHandlers() { fHandlers.clear(); }

    // ---- Observation ----
    const std::vector<TVLSimRequestRecord>& Requests() const { return fRequests; }
    void ClearRequests() { fRequests.clear(); }
    const std::vector<TVLSimLineEvent>& Events() const { return fEvents; }
    const TVLSimCounters& Counters() const { return fCounters; }
    EPower Power() const { return fPower; }
    int BaudIndex() const { return fBaudIndex; }
    int Baud() const { return BAUD_OF_INDEX[fBaudIndex]; }
    bool HasPendingOutput() const { return !fTx.empty(); }

    // The data memory as the product's read-out files hold it, between two times
    // (inclusive): the data file (records, u32 time and values each) and the event-log
    // file (32-byte items).
    QByteArray DataFileBytes(uint32_t from = 0, uint32_t to = 0xFFFFFFFF) const;
    QByteArray LogFileBytes(uint32_t from = 0, uint32_t to = 0xFFFFFFFF) const;

private:
    struct TRx { int64_t iDueUs; uint8_t iByte; };
    struct TTx { int64_t iDueUs; uint8_t iByte; };

    int64_t ByteUs() const;
    void HandleByte(uint8_t b, int64_t t);
    void CheckPower(int64_t t);
    void GoToSleep(int64_t t);
    void OnFrame(int64_t t);
    void OnBadFrame(const QByteArray& raw, const QString& error, int64_t t);
    void Schedule(const TVLSimWire& wire, int64_t readyUs, TVLSimRequestRecord& rec);
    void AddEvent(TVLSimLineEvent::EKind kind, int64_t t, int value = 0);
    void SetBaudIndex(int index, int64_t t);
    TVLSimRequestRecord& NewRecord(int64_t t);
    TVLSimReply Dispatch(uint8_t cmd, const QByteArray& payload);

    TVLSimProbeState fState;
    TVLSimProbeConfig fConfig;
    TVLSimProbeMemory fMemory;
    TVLSimProbeRecorder fRecorder;
    TVLSimFaultScript fFaults;
    std::map<uint8_t, THandler> fHandlers;

    VLSim::TVLSimFrameReader fReader;
    std::deque<TRx> fRx;
    std::deque<TTx> fTx;
    EPower fPower = EPower::Asleep;
    int fZeroRun = 0;
    int fBaudIndex = 0;
    int fHostBaud = 0;
    int64_t fBootUntilUs = 0;
    int64_t fLastActivityUs = 0;
    int64_t fLastFrameByteUs = 0;
    int64_t fRxFreeUs = 0;        // when the receive line is free again (pacing)
    int64_t fTxFreeUs = 0;        // when the transmit line is free again (pacing)
    int64_t fSpeedChangeUs = -1;  // pending speed switch
    int fSpeedChangeIndex = 0;
    int64_t fSleepAtUs = -1;      // pending sleep after a reset
    int fSeq = 0;

    std::vector<TVLSimRequestRecord> fRequests;
    std::vector<TVLSimLineEvent> fEvents;
    TVLSimCounters fCounters;
};

}  // namespace VLSimProbe
