// The form of a probe program around the simulated probe: the probe program's device
// link on the simulator's pseudo-terminal, with a manual action timer and a counting
// line in front of the port. Run drives an action to its end without waiting out its
// time-outs: it lets the probe take every byte written, delivers a reply that the probe
// has scheduled within the armed time-out, and fires the timer when nothing more is due
// before it (no reply, or a reply too late), so a dialogue runs at the speed of the line.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VLAction.h"
#include "VLActionTimer.h"
#include "VLComm.h"
#include "VLProbeLink.h"
#include "VLSimProbe.h"
#include "VLTransportRelay.h"

// The port as the actions see it, counting what goes out and noting, for every request,
// where the probe's logs stood before it.
class TPBBSimLine : public TVLTransportRelay {
public:
    TPBBSimLine(TVLTransport& APort, VLSimProbe::TVLSimProbe& ASim) : TVLTransportRelay(APort), fSim(ASim) {}

    int Send(const uint8_t* ABuf, int ALen) override;
    int WakeUp(const uint8_t* ABuf, int ALen) override;
    int WriteByte(uint8_t AByte) override;

    // Called before every request goes out (a test may pull the cable there).
    std::function<void()> BeforeSend;
    int64_t Written = 0;       // bytes handed to the port
    int Sends = 0;             // requests sent
    bool Outstanding = false;  // a request waits for its judgement by Run
    int64_t SentBefore = 0;    // the probe's sent-byte count before the last request
    int RequestsBefore = 0;    // the probe's request count before the last request

private:
    VLSimProbe::TVLSimProbe& fSim;
};

class TPBBSimBench {
public:
    explicit TPBBSimBench(const VLSimProbe::TVLSimProbeState& AState,
                          const VLSimProbe::TVLSimProbeConfig& AConfig = {});
    ~TPBBSimBench();

    // Opens the port; false (with a failure reported) when the simulator did not start.
    bool Open();
    void Wire(TVLAction& AAction);
    // Runs the action until it ends; false when it would wait for ever or the probe
    // stopped taking bytes.
    bool Run(TVLAction& AAction, int AMaxSteps = 600);
    // The commands the probe received, in order, as decimal numbers.
    std::string Commands() const;

    VLSimProbe::TVLSimProbe Sim;
    TVLManualTimer Timer;
    TVLProbeLink Link;
    TVLComm& Comm = Link.Port();
    TPBBSimLine Line{Comm.Transport(), Sim};
    std::vector<std::string> Results;  // "ok 80", "error 11", "reset 11 2"
};
