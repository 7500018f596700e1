// The frame around the product's actions when the demo reads a simulated logger: the
// device link of the program (probe or logger link) with a line in front of its
// transport that notes whether a reply is due, and a timer that lets every pause pass at
// once while a request waits for its reply as long as the action allows. So a read-out
// runs at the speed of the line, not of its pauses.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include "VLAction.h"
#include "VLActionTimer.h"
#include "VLDeviceLink.h"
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
    // The link to the logger; the bench puts its line and timer in and does not own it.
    explicit TVLDemoBench(TVLDeviceLink& ALink);
    ~TVLDemoBench();

    // The action on the link, its end noted by the bench.
    void Wire(TVLAction& AAction);
    // Starts the action and runs it to its end; false, with the reason, when it ended
    // in error or did not end within AMaxMs.
    bool Run(TVLAction& AAction, QString* AError, int AMaxMs = 120000);

    TVLDemoTimer Timer;
    TVLDemoLine Line;

private:
    TVLDeviceLink& fLink;
    int fEnd = 0;  // 0 running, 1 OK, 2 error
    int fErrorStep = 0;
};
