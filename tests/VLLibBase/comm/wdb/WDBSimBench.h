// The form of the multi-channel logger program around the simulated logger over real
// loopback TCP: the program's device link, with a manual action timer and a noting line
// in front of its TCP transport. Run drives an action to its end without waiting out its
// time-outs: after each request it waits (on the simulator's signal) until the logger
// has handled it and notes when its answer is due on the logger's virtual clock (the
// logger answers in order: an answer waits behind one held back). It lets every answer
// that is due arrive in full, moves the logger's clock on to an answer due within the
// armed time-out, and fires the timer only when no answer is due before it: a dropped
// answer, a cut frame, a frame the detector threw away, or one that comes too late -
// then the clock runs on by the time-out, and the late answer arrives in a later step.
#pragma once

#include <QByteArray>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LoggerSim.h"
#include "VLAction.h"
#include "VLActionTimer.h"
#include "VLLoggerLink.h"
#include "VLTarget_WDLV2.h"
#include "WDBBench.h"

namespace LS = LoggerSim;

// The TCP transport as the actions see it, noting where the logger's log and the
// received bytes stood before every request.
class TWDBSimLine : public TVLTransport {
public:
    TWDBSimLine(TVLTcpIp& ATcp, LS::TLoggerSim& ASim, const TVLDeviceLink& ALink)
        : fTcp(ATcp), fSim(ASim), fLink(ALink)
    {
    }
    int Send(const uint8_t* ABuf, int ALen) override;
    int WakeUp(const uint8_t* ABuf, int ALen) override { return Send(ABuf, ALen); }
    int WriteByte(uint8_t AByte) override { return Send(&AByte, 1); }
    QString GetConfigStr() const override { return fTcp.GetConfigStr(); }

    int Sends = 0;
    int Refused = 0;            // sends the closed socket did not take
    bool Outstanding = false;   // a request waits for its judgement by Run
    int RequestsBefore = 0;     // the logger's request count before it
    int64_t ReceivedBefore = 0; // bytes received before it

private:
    TVLTcpIp& fTcp;
    LS::TLoggerSim& fSim;
    const TVLDeviceLink& fLink;
};

class TWDBSimBench {
public:
    explicit TWDBSimBench(const LS::TModel& AModel = LS::TModel());
    ~TWDBSimBench();

    // Starts the simulator and connects; false (with a failure) when either fails.
    bool Connect();
    void Wire(TVLAction& AAction);
    bool Run(TVLAction& AAction, int AMaxSteps = 20000);
    bool StartAndRun(TVLAction& AAction, int AMaxSteps = 20000);
    // Scripts a fault in the simulator and remembers it, so that Run knows how many
    // bytes of a cut answer to wait for.
    void AddFault(LS::TFaultKind AKind, int ACommand, int ASkip = 0, int ATimes = 1, int AArg = 0);

    std::string Commands() const;
    int Count(int ACmd = -1) const { return Sim.RequestCount(ACmd); }
    int64_t Received() const { return Link.BytesFed(); }
    // Requests that came at least one pause after the one before them, on the logger's
    // clock (with FollowTimer).
    int Pauses() const;

    // Every tick the timer fires moves the logger's clock on by its interval, so that
    // the request log shows the pauses the action kept.
    bool FollowTimer = false;

    LS::TLoggerSim Sim;
    TVLManualTimer Timer;
    TVLLoggerLink Link;
    TWDBSimLine Line{Link.TcpIp(), Sim, Link};
    std::unique_ptr<TVLTarget_WDLV2> Target;
    bool Disconnected = false;
    int BrokenFrames = 0;
    // "ok STEP INFO", "error STEP INFO", "reset STEP CREDIT", "disconnect".
    std::vector<std::string> Results;

private:
    // An answer the logger sends or holds back: when it goes out on its clock, and how
    // many of its bytes reach the socket.
    struct TDue {
        int64_t AtMs = 0;
        int64_t Bytes = 0;
        bool Close = false;
    };
    // The answer to ARequest, queued behind the ones before it; none when dropped.
    void Expect(const LS::TRequest& ARequest);
    const LS::TFault* Scripted(LS::TFaultKind AKind, int ACommand) const;
    TWDBFeed Feed(TVLAction& AAction);

    std::vector<LS::TFault> fScripted;
    std::deque<TDue> fDue;
    // Bytes the socket has received once every answer that went out has arrived: the
    // sum of their sizes (every byte the socket receives belongs to one of them).
    int64_t fExpected = 0;
    bool fClosing = false;  // the logger closes the connection after them
    uint64_t fLastSeq = 0;  // the last request whose answer is expected
};
