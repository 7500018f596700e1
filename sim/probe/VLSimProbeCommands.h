// What the simulated probe does with one request: the whole probe command set, each
// request checked for its length and arguments, applied to the state and answered
// with a frame (read requests), ACK (write requests) or NAK (refused or unknown).
//
// Semantics the command set leaves open, as this probe has them:
// - Recording set-up (97) sets the clock to its start time (the clock correction of
//   the product relies on it), clears the data memory, drops the programs, adds 1 to
//   the recording counter and leaves the state "programmed". A mask that selects no
//   existing channel is refused.
// - Program write (99) appends a program (up to 40); the set-up must exist. Interval
//   programs come as u16 packed (30 bytes) or u32 seconds (32 bytes); an interval of
//   0, a table without items and unknown types are refused.
// - Start (104) needs a program; with a start time in the future the recording waits.
//   Start while running or waiting is acknowledged without change; a suspended
//   recording resumes; a finished one is refused.
// - Erase (106) clears set-up, programs and memory, keeps the counters and answers
//   after the erase delay. Data erase (134) clears the memory only.
// - Registering a read-out (130) adds 1 to the access counter, stamps the access time
//   and writes "data read" into the log.
// - Control point write (164), which the product does not send: u16 user, u8 channel,
//   u8 mode, u8 unit, u8 0, i32 value (10 bytes). Clock read (249) answers u32 time;
//   clock write (250) takes u32 time (4 bytes) or u16 user and u32 time (6 bytes).
// - Alarm requests are refused by a probe without the alarm option.
// - Speed switch (8): ACK at the old speed, the new one from the end of the ACK on
//   (see the device); reset (2): ACK, then the probe sleeps.
//
// Log entries the requests write (at the clock, or the first free second after it):
// calculation write 64 (the first write of a run; a depth reference, units 33 and 16,
// writes 67 as an extended entry with the pressure in Pa and the reference in cm),
// display write 65 (first write of a run), site information 80, registered read-out 48,
// user text (an entry of its own, the 26 bytes as sent), control point (its own entry),
// alarm thresholds 112 (array entry: channel, 1 for the upper limit, mode, 0, threshold),
// alarm on/off 114/115 and reset 116 (extended entries with the channel), alarm output
// presets 122 (pulsed, with the pulse width) or 123 (permanent, mode 1). The recording
// writes its own (VLSimProbeRecorder.h).
#pragma once

#include <QByteArray>
#include <cstdint>

#include "VLSimProbeConfig.h"
#include "VLSimProbeMemory.h"
#include "VLSimProbeRecorder.h"
#include "VLSimProbeState.h"

namespace VLSimProbe {

struct TVLSimReply
{
    enum class EKind { None, Ack, Nak, Frame };
    EKind Kind = EKind::None;
    uint8_t iCommand = 0;
    QByteArray Payload;
    int iExtraDelayMs = 0;    // the probe works this long before it answers
    int iNewBaudIndex = -1;   // line speed to take once this reply is on the wire
    bool bSleepAfter = false; // the probe goes to sleep once this reply is on the wire

    static TVLSimReply Ack() { TVLSimReply r; r.Kind = EKind::Ack; return r; }
    static TVLSimReply Nak() { TVLSimReply r; r.Kind = EKind::Nak; return r; }
    static TVLSimReply Frame(uint8_t cmd, const QByteArray& payload)
    {
        TVLSimReply r;
        r.Kind = EKind::Frame;
        r.iCommand = cmd;
        r.Payload = payload;
        return r;
    }
};

struct TVLSimProbeContext
{
    TVLSimProbeState& S;
    TVLSimProbeMemory& M;
    TVLSimProbeRecorder& R;
    const TVLSimProbeConfig& C;
};

TVLSimReply VLSimProbe_HandleRequest(TVLSimProbeContext& x, uint8_t cmd, const QByteArray& payload);

}  // namespace VLSimProbe
