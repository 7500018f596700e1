// How the simulated probe behaves on the line and where the command set leaves it a
// choice: power states and their delays, line speed and pacing, read-out reply forms.
// The defaults are those of a well-behaved probe; tests change single fields.
#pragma once

#include <cstdint>

namespace VLSimProbe {

enum class EReadMode {
    Auto,      // packed replies for runs of evenly spaced records, unpacked otherwise
    Unpacked,  // always command 136: u32 time and the values per record
    Packed,    // command 137 whenever the records allow it (runs of one interval)
};

struct TVLSimProbeConfig
{
    // Power: asleep until at least WakeUpMinZeros zero bytes arrive in a row, then
    // BootDelayMs from the last zero byte deaf to requests, then awake until nothing
    // has been received or sent for AwakeTimeoutMs. Falling asleep resets the line
    // speed to 9600 bit/s.
    int iWakeUpMinZeros = 10;
    int iBootDelayMs = 100;
    int iAwakeTimeoutMs = 5000;

    // Line. BaudIndex is the speed at start (0..4 = 9600..115200). With Pacing every
    // byte takes 10 bit times at that speed in both directions; without, bytes go out
    // at once. With CheckLineSpeed the probe hears nothing while the host's line speed
    // (the pseudo-terminal's setting, when known) differs from its own.
    int iBaudIndex = 0;
    bool bPacing = true;
    bool bCheckLineSpeed = true;
    int iReplyLatencyMs = 2;       // from the last request byte to the first reply byte
    int iEraseDelayMs = 300;       // recording erase takes this long before its ACK
    int iInterByteTimeoutMs = 200; // a request stalled this long is dropped
    bool bNakBadRequests = false;  // a request with a bad checksum or end byte: NAK instead of silence
    // Speed switch requests: -1 as the identity allows (type 9 from version 9000), 0 refused, 1 accepted.
    int iBaudSwitch = -1;

    // Read-out.
    EReadMode ReadMode = EReadMode::Auto;
    int iMaxRecordsPerReply = 0;       // 0: as many as the request asks for
    bool bDataInfoWithNext = true;     // memory-state reply of 24 bytes (with the next time) or 20
    bool bPackedTimeBit31 = false;     // set bit 31 of the first time of a packed reply

    // Recording semantics.
    bool bRecWriteSetsClock = true;    // the recording set-up's start time sets the clock
    bool bRecWriteClearsData = true;   // a new recording set-up starts with an empty memory
    bool bLogAccess = true;            // a registered read-out writes "data read" into the log
};

}  // namespace VLSimProbe
