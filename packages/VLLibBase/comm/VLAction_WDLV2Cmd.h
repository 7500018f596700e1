// Two small actions of the multi-channel logger program: a plain wait between jobs, and
// one request that the program has built itself into the shared send packet.
#pragma once

#include "VLAction_WDLV2Base.h"

// Waits DelayTime ms, then ends with OK. A delay of 0 or less still arms the timer with
// the shortest time, so the action ends instead of waiting for an event that may never
// come.
constexpr int WDB_DELAY_MIN_MS = 1;

class TVLDelayWDB : public TVLActionWDB {
public:
    explicit TVLDelayWDB(const QString& AName = QStringLiteral("DelayWDB"));

    int DelayTime() const { return fDelay; }
    void SetDelayTime(int AMs) { fDelay = AMs; }

protected:
    void Step(int AWhat) override;

private:
    int fDelay = 0;
};

// The reply time-out of the single-command action when DelayTime is 0 or less: without
// it the action would wait for ever for a logger that does not answer.
constexpr int WDB_CMD_MIN_TIMEOUT_MS = 5000;

// Sends the request the program has built into the shared send packet and ends with OK
// on any answer (packet, ACK or NAK); the program inspects the received packet itself.
class TVLCmdWDB : public TVLActionWDB {
public:
    explicit TVLCmdWDB(const QString& AName = QStringLiteral("CmdWDB"));

    // The reply time-out in ms.
    int DelayTime() const { return fDelay; }
    void SetDelayTime(int AMs) { fDelay = AMs; }
    // Free for the program.
    int InfoTag() const { return fInfoTag; }
    void SetInfoTag(int ATag) { fInfoTag = ATag; }

protected:
    void Step(int AWhat) override;

private:
    int fDelay = 0;
    int fInfoTag = 0;
};
