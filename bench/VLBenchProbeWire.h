// What the benchmarks of probe read-outs share: the action timer that counts the waits
// a read-out ran out, and the wire time of the bytes the simulated probe saw, the floor
// a read-out is measured against.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "VLActionTimer.h"
#include "VLSimProbe.h"

// The form's timer, counting the waits that ran out (a time-out cut short by a reply
// is no wait) and the settle pauses of a speed change.
class TCountingTimer : public TVLActionTimer {
public:
    TCountingTimer()
    {
        fTimer.OnTimer = [this] {
            WaitedMs += fTimer.Interval();
            if (OnTimer)
                OnTimer();
        };
    }
    void Start(int AIntervalMs) override { fTimer.Start(AIntervalMs); }
    void Stop() override { fTimer.Stop(); }
    void Resume() override { fTimer.Resume(); }
    bool IsActive() const override { return fTimer.IsActive(); }
    int Interval() const override { return fTimer.Interval(); }
    void Pause(int AMs) override
    {
        WaitedMs += AMs;
        fTimer.Pause(AMs);
    }

    int64_t WaitedMs = 0;

private:
    TVLQtActionTimer fTimer;
};

// The wire time of what the probe saw since ABefore: every request and its reply at
// the speed in force when the request ended, every other byte (wake-up bursts) at
// the base speed, where the read-out sends them.
// ABaseBaud: the speed of the line before any speed switch.
inline double WireSeconds(const VLSimProbe::TVLSimProbe& ASim, const VLSimProbe::TVLSimCounters& ABefore, int64_t& ABytes,
                          int ABaseBaud = 9600)
{
    using namespace VLSimProbe;
    std::vector<std::pair<int64_t, int>> speeds;
    for (const TVLSimLineEvent& e : ASim.Events())
        if (e.Kind == TVLSimLineEvent::EKind::BaudChanged)
            speeds.push_back({e.iTimeUs, e.iValue});
    auto speedAt = [&](int64_t t) {
        int baud = ABaseBaud;
        for (const auto& [at, value] : speeds)
            if (at <= t)
                baud = value;
        return baud;
    };
    const TVLSimCounters after = ASim.Counters();
    double seconds = 0;
    int64_t requestBytes = 0;
    for (const TVLSimRequestRecord& r : ASim.Requests()) {
        requestBytes += r.iRxBytes;
        seconds += double(r.iRxBytes + r.iTxBytes) * 10.0 / speedAt(r.iTimeUs);
    }
    const int64_t received = after.iBytesReceived - ABefore.iBytesReceived;
    const int64_t sent = after.iBytesSent - ABefore.iBytesSent;
    seconds += double(std::max<int64_t>(received - requestBytes, 0)) * 10.0 / ABaseBaud;
    ABytes = received + sent;
    return seconds;
}

