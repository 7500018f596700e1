/*
 * Drives a probe action against the simulated probe without waiting out its time-outs. The line in
 * front of the port counts written bytes and notes the probe's counters before each request. Run
 * uses these notes to find the record of that request, and then either pumps the event loop until
 * the reply has been fed to the link or fires the manual timer. Wire must have connected the
 * action and Open must have succeeded before the action is started.
 */
#include "PBBSimBench.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>

using namespace VLSimProbe;

namespace {

// Runs the event loop until done() holds; false after timeoutMs.
bool EventLoopUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer t;
    t.start();
    // The condition is tested before the clock, so a condition that already holds succeeds without
    // running any events.
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

}  // namespace

// ------------------------------------------------------------------- TPBBSimLine

int TPBBSimLine::Send(const uint8_t* ABuf, int ALen)
{
    if (BeforeSend)
        BeforeSend();
    // The counters are read before the bytes leave. Afterwards the probe might already have
    // counted this request or part of its reply.
    const TVLSimCounters c = fSim.Counters();
    SentBefore = c.iBytesSent;
    RequestsBefore = c.iRequests;
    Outstanding = true;
    ++Sends;
    const int n = TVLTransportRelay::Send(ABuf, ALen);
    // A negative result means failure and must not lower the count that Run waits for.
    Written += std::max(n, 0);
    return n;
}

int TPBBSimLine::WakeUp(const uint8_t* ABuf, int ALen)
{
    const int n = TVLTransportRelay::WakeUp(ABuf, ALen);
    Written += std::max(n, 0);
    return n;
}

int TPBBSimLine::WriteByte(uint8_t AByte)
{
    const int n = TVLTransportRelay::WriteByte(AByte);
    Written += std::max(n, 0);
    return n;
}

// ------------------------------------------------------------------ TPBBSimBench

TPBBSimBench::TPBBSimBench(const TVLSimProbeState& AState, const TVLSimProbeConfig& AConfig) : Sim(AState, AConfig)
{
    Link.SetTimer(&Timer);
    Link.SetLine(&Line);
}

TPBBSimBench::~TPBBSimBench()
{
    // The port is closed first, while the simulator's end of the pseudo-terminal still exists.
    Link.Close();
    Sim.Stop();
}

bool TPBBSimBench::Open()
{
    QString error;
    if (!Sim.Start(&error)) {
        ADD_FAILURE() << "simulator: " << error.toStdString();
        return false;
    }
    if (!Link.Open(Sim.SlavePath(), 9600, &error)) {
        ADD_FAILURE() << "port: " << error.toStdString();
        return false;
    }
    return true;
}

void TPBBSimBench::Wire(TVLAction& AAction)
{
    Link.Add(AAction);
    AAction.OnActionOK = [this](TVLAction*, int step, int) { Results.push_back("ok " + std::to_string(step)); };
    AAction.OnActionError = [this](TVLAction*, int step, int) { Results.push_back("error " + std::to_string(step)); };
    AAction.OnActionReset = [this](TVLAction*, int step, int info) {
        Results.push_back("reset " + std::to_string(step) + " " + std::to_string(info));
    };
}

bool TPBBSimBench::Run(TVLAction& AAction, int AMaxSteps)
{
    for (int i = 0; i < AMaxSteps && AAction.Enabled(); ++i) {
        if (!EventLoopUntil([&] { return Sim.Counters().iBytesReceived >= Line.Written; })) {
            ADD_FAILURE() << "the probe stopped taking bytes";
            return false;
        }
        // Each request is judged once. A later pass without a new request goes on to the timer.
        if (Line.Outstanding) {
            Line.Outstanding = false;
            // The record of the request just sent, when the probe heard it as one.
            const std::vector<TVLSimRequestRecord> log = Sim.Requests();
            const auto rec = std::find_if(log.begin(), log.end(), [&](const TVLSimRequestRecord& r) {
                // With 4 requests counted before the send, the record wanted has number 5.
                return r.iSeq == Line.RequestsBefore + 1;
            });
            // The record is in microseconds and the interval in milliseconds: an interval of 300
            // allows 300000 between request and reply end. A later reply is left to the time-out.
            if (rec != log.end() && rec->iTxBytes > 0 &&
                rec->iReplyEndUs - rec->iTimeUs <= int64_t(Timer.Interval()) * 1000) {
                // Both counts are cumulative: 120 bytes sent before plus a reply of 35 make 155
                // due. The wait also ends when the action sends again or finishes, as it may do so
                // before the last byte.
                const int64_t due = Line.SentBefore + rec->iTxBytes;
                const int sends = Line.Sends;
                if (!EventLoopUntil([&] { return Link.BytesFed() >= due || Line.Sends != sends || !AAction.Enabled(); })) {
                    ADD_FAILURE() << "a reply the probe scheduled did not arrive";
                    return false;
                }
                continue;
            }
        }
        // Nothing more is due before the time-out. A probe still booting after a
        // wake-up gets its boot time first, as it would during the wait.
        EventLoopUntil([&] {
            return Sim.With([](TVLSimProbeDevice& d) { return d.Power() != TVLSimProbeDevice::EPower::Booting; });
        });
        if (!Timer.Fire()) {
            ADD_FAILURE() << "the action waits with no time-out armed";
            return false;
        }
    }
    // False here means that the step limit ran out with the action still enabled.
    return !AAction.Enabled();
}

std::string TPBBSimBench::Commands() const
{
    std::string s;
    for (const TVLSimRequestRecord& r : Sim.Requests())
        s += (s.empty() ? "" : " ") + std::to_string(r.iCommand);
    return s;
}
