// The frame around the product's actions when the demo reads a simulated logger: its
// packets, detector and action group, a line that notes whether a reply is due, and a
// timer that lets every pause pass at once while a request waits for its reply as long
// as the action allows. So a read-out runs at the speed of the line, not of its pauses.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>

#include "VLAction.h"
#include "VLActionTimer.h"
#include "VLDetect.h"
#include "VLPkt.h"
#include "VLTransportRelay.h"

// The action timer of the demo: fired by the bench, which also needs to know how long
// it has been armed.
class TVLDemoTimer : public TVLManualTimer {
public:
    void Start(int AIntervalMs) override;
    // Milliseconds since the last Start.
    qint64 Elapsed() const { return fSince.elapsed(); }

private:
    QElapsedTimer fSince;
};

// A line that notes every request sent until its reply (a packet, ACK or NAK) arrived.
class TVLDemoLine : public TVLTransportRelay {
public:
    using TVLTransportRelay::TVLTransportRelay;
    int Send(const uint8_t* ABuf, int ALen) override;

    bool Awaiting = false;
};

class TVLDemoBench {
public:
    // The line to the logger; the bench does not own it.
    explicit TVLDemoBench(TVLTransport& APort);

    // The packets, detector, line and timer of the bench on the action; serial or TCP.
    void Wire(TVLAction& AAction, bool ATcp);
    // Starts the action and runs it to its end; false, with the reason, when it ended
    // in error or did not end within AMaxMs.
    bool Run(TVLAction& AAction, QString* AError, int AMaxMs = 120000);
    // Received bytes of the line, in order.
    void Received(const uint8_t* ABuf, int ALen) { Detect.Detect(ABuf, ALen); }

    std::unique_ptr<TVLPktOUT> SPkt;
    std::unique_ptr<TVLPktIN> RPkt;
    TVLDetect Detect;
    TVLDemoTimer Timer;
    TVLActionGroup Group;
    TVLDemoLine Line;

private:
    int fEnd = 0;  // 0 running, 1 OK, 2 error
    int fErrorStep = 0;
};
