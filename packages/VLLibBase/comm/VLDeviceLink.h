// The line to one device as a program's form holds it: the send and receive packets,
// the receive detector, the action timer and the actions, wired once the way every
// form wires them. Received bytes go in through Feed, one by one, to the detector; its
// packet, ACK and NAK events and the timer's ticks reach every action, and only the
// running one reacts. A line that goes away is reported once, after the running
// action has ended in its error event.
//
// This class works with any transport (a test's scripted line too); TVLProbeLink
// (serial port) and TVLLoggerLink (TCP) add the real transports and the job queues of
// their command sets.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "VLAction.h"
#include "VLActionTimer.h"
#include "VLDetect.h"
#include "VLPkt.h"
#include "VLTraceSink.h"
#include "VLTransport.h"

class TVLExec;

class TVLDeviceLink {
public:
    // How the actions reach the device: the serial port (with the wake-up burst that
    // brings a sleeping probe up) or TCP (no wake-up).
    enum class TKind { Serial, TcpIp };
    using TLineLostEvent = std::function<void(TVLDeviceLink* Sender, const QString& AReason)>;
    using TLineEvent = std::function<void(TVLDeviceLink* Sender, int AWhat)>;

    TVLDeviceLink(TVLTransport& ALine, TKind AKind);
    virtual ~TVLDeviceLink();
    TVLDeviceLink(const TVLDeviceLink&) = delete;
    TVLDeviceLink& operator=(const TVLDeviceLink&) = delete;

    TKind Kind() const { return fKind; }

    // ---- what the actions share
    TVLPktOUT& SPkt() { return *fSPkt; }
    TVLPktIN& RPkt() { return *fRPkt; }
    TVLDetect& Detect() { return fDetect; }
    TVLActionGroup& Group() { return fGroup; }
    // The action timer: the link's own QTimer, or one put in its place (a test's
    // manual timer); nullptr goes back to the link's own. The actions added so far are
    // moved to the new one.
    TVLActionTimer& Timer() { return *fTimer; }
    void SetTimer(TVLActionTimer* ATimer);
    // The transport the actions send through: the link's own, or one put in front of it
    // (a test's counting line); nullptr goes back to the link's own.
    TVLTransport& Line() { return *fLine; }
    void SetLine(TVLTransport* ALine);

    // ---- the actions
    // Wires the action as the form would: timer, packets, detector, the transport (as
    // Comm or, with UseTcpIp, as TcpIp; no wake-up over TCP) and the link's trace when
    // the action has none; it then gets every event of the line.
    void Add(TVLAction& AAction);
    void Remove(TVLAction& AAction);
    // An action runs.
    bool Busy() const { return fGroup.Busy(); }

    // ---- the line
    // The bytes of one read of the port or socket, in order, to the detector.
    void Feed(const uint8_t* ABuf, int ALen);
    int64_t BytesFed() const { return fBytesFed; }
    // Every packet, ACK and NAK the detector reports (ACTRES_PKT, _ACK, _NAK), before
    // the actions hear of it.
    TLineEvent OnEvent;
    virtual bool IsOpen() const { return true; }
    virtual void Close() {}
    // The job queue of the command set; nullptr for a bare link.
    virtual TVLExec* Jobs() { return nullptr; }

    // The line went away (the transport tells, or a test's line): the running actions
    // end in their error events, the jobs that wait are dropped (they would run into
    // nothing), and OnLineLost is raised. Once per opening; later calls do nothing.
    void ReportLineLost(const QString& AReason);
    bool LineLost() const { return fLost; }
    TLineLostEvent OnLineLost;

    // Where the link and its actions trace; set it before adding the actions.
    TVLTraceSink Trace;

protected:
    // A new opening: a loss is reported again.
    void LineOpened() { fLost = false; }
    void TraceIt(int ALevel, const QString& AText) const;

private:
    void Wire(TVLAction& AAction);
    void Detected(int AWhat);

    TKind fKind;
    TVLTransport& fOwnLine;
    TVLTransport* fLine;
    std::unique_ptr<TVLPktOUT> fSPkt;
    std::unique_ptr<TVLPktIN> fRPkt;
    TVLDetect fDetect;
    TVLActionGroup fGroup;
    std::unique_ptr<TVLQtActionTimer> fOwnTimer;
    TVLActionTimer* fTimer;
    int64_t fBytesFed = 0;
    bool fLost = false;
};
