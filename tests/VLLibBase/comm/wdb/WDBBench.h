// The form of the multi-channel logger program around one action (its device link), for
// the unit tests of the logger actions. The logger is the simulator's device on a scripted line
// instead of a socket: every request the action sends is answered by the device (its
// replies, its request log and its scripted faults), a test may replace single
// answers, and the answer is delivered after the sending step has returned, as on a
// real line. Run drives the action to its end and fires the manual timer only when no
// answer is due, so time-outs cost nothing.
#pragma once

#include <QByteArray>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LoggerSimDevice.h"
#include "VLAction.h"
#include "VLActionTimer.h"
#include "VLDeviceLink.h"
#include "VLPkt.h"
#include "VLTarget_WDLV2.h"
#include "VLTransport.h"

namespace LS = LoggerSim;

// The line to the simulated logger.
class TWDBScriptedLine : public TVLTransport {
public:
    LS::TDevice Device;
    // Replaces the logger's answer to one request (the device still logs it and counts
    // it against its faults): the bytes to put on the line instead, empty for silence,
    // or no value to keep the device's answer.
    std::function<std::optional<QByteArray>(const LS::TFrame&)> Override;
    // The time-out armed while a request goes out: a delayed answer arrives only within it.
    const TVLActionTimer* Timer = nullptr;

    QByteArray Pending;         // answer bytes not yet delivered
    bool ClosePending = false;  // the logger closes the connection after Pending
    bool Closed = false;        // a closed line takes nothing more
    int Refused = 0;            // sends after the close

    int Send(const uint8_t* ABuf, int ALen) override;
    int WakeUp(const uint8_t* ABuf, int ALen) override { return Send(ABuf, ALen); }
    int WriteByte(uint8_t AByte) override { return Send(&AByte, 1); }
    QString GetConfigStr() const override { return QStringLiteral("127.0.0.1:10001"); }

    // The answer bytes of a packet, an ACK or a NAK, as the logger frames them.
    QByteArray Packet(uint8_t ACmd, const QByteArray& APayload) const;
    static QByteArray Nak();
    static QByteArray Ack();

private:
    LS::TFrameReader fReader;
};

class TWDBBench {
public:
    TWDBBench();

    void Wire(TVLAction& AAction);
    // Runs until the action ends; false when it would wait with nothing due and no
    // time-out armed, or ran past AMaxEvents.
    bool Run(TVLAction& AAction, int AMaxEvents = 20000);
    // Start, then Run.
    bool StartAndRun(TVLAction& AAction, int AMaxEvents = 20000);
    // Runs AAction (the query the program sends first) to its OK end, then forgets its
    // results and requests, so that the test sees only the action under test.
    void RunBefore(TVLAction& AAction);

    // The commands the logger received, in order, as decimal numbers "0 12 13 ...".
    std::string Commands() const;
    // Requests of one command (-1: all) since the last ClearRequests.
    int Count(int ACmd = -1) const { return Line.Device.Log.Count(ACmd); }
    std::vector<LS::TRequest> Requests() const { return Line.Device.Log.Entries(); }
    void ClearRequests() { Line.Device.Log.Clear(); }
    LS::TModel& Sim() { return Line.Device.Model; }
    void AddFault(LS::TFaultKind AKind, int ACommand, int ASkip = 0, int ATimes = 1, int AArg = 0);

    TVLManualTimer Timer;
    TWDBScriptedLine Line;
    // The logger program's device link on the scripted line; a close of the line is its
    // lost line.
    TVLDeviceLink Link{Line, TVLDeviceLink::TKind::TcpIp};
    std::unique_ptr<TVLTarget_WDLV2> Target;
    // "ok STEP INFO", "error STEP INFO", "reset STEP CREDIT", "disconnect", and what a
    // test adds from the actions' own events.
    std::vector<std::string> Results;
};

// "a b c" of a list of texts.
std::string WDB_Join(const std::vector<std::string>& AParts);
// The commands of a list of requests as decimal numbers "0 12 13 ...".
std::string WDB_Commands(const std::vector<LS::TRequest>& ARequests);
// A scripted fault of the logger simulator.
LS::TFault WDB_Fault(LS::TFaultKind AKind, int ACommand, int ASkip, int ATimes, int AArg);

// Wires AAction to the link as the logger program wires it to its form, the end events
// written to AResults as "ok STEP INFO", "error STEP INFO" and "reset STEP CREDIT".
void WDB_Wire(TVLDeviceLink& ALink, std::vector<std::string>& AResults, TVLAction& AAction);

// What one round of a bench's run did with the line.
enum class TWDBFeed { Delivered, NothingDue, Failed };

// The run loop of both benches: at most AMax rounds (counted in AUnit, for the failure
// text) while AAction runs; each round AFeed delivers what the line has due, and only
// with nothing due does ATimer fire the next time-out. False when the action would wait
// with nothing due and no time-out armed, when AFeed failed (it reports why), or when
// the action still runs after AMax rounds.
bool WDB_RunAction(TVLAction& AAction, TVLManualTimer& ATimer, int AMax, const char* AUnit,
                   const std::function<TWDBFeed()>& AFeed);
