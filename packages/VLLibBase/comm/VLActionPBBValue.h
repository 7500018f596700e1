// The small probe actions between the large dialogues: the live-value poll with its
// result events, the delay, the wake-up and the single request that the program has
// built into the send packet itself.
#pragma once

#include "VLActionPBBReply.h"

// Polls a connected probe for its status, programs, alarm states, memory state and
// live values, and reports each through its own event. StartTo(20) begins with the
// programs.
class TVLValuePBB : public TVLProbeAction {
public:
    using TProbeEvent = TVLAction::TActionEvent;
    using TVLProbeAction::TVLProbeAction;

    TProbeEvent OnValue;
    TProbeEvent OnStatus;
    TProbeEvent OnDataInfo;
    TProbeEvent OnCtrlChanged;
    // The probe on the line is not the one the program is connected to. The action
    // has stopped when this fires.
    TProbeEvent OnDevChanged;

    // The serial id of the device the program is connected to.
    int32_t SerialID = 0;
    bool DoCtrlUpdate = false;
    bool GetMultiSN = false;
    int32_t Count = 0;
    int32_t OldRecStatus = 0;

    int ExeHandler(int AWhat) override;

protected:
    virtual void DoValue(int AAction, int AInfo);
    virtual void DoStatus(int AAction, int AInfo);
    virtual void DoDataInfo(int AAction, int AInfo);
    virtual void DoCtrlChanged(int AAction, int AInfo);
    virtual void DoDevChanged(int AAction, int AInfo);

private:
    void OnStatusReply(int AWhat);
    void OnRecRead(int AWhat);
    void OnCtrl(int AWhat);
    void OnAlarmStatus(int AWhat);
    void OnAlarmStatusAll(int AWhat);
    void OnDataInfoReply(int AWhat);
    void OnValues(int AWhat);
    // Fires an event of this run; false when its handler stopped the run.
    bool Fire(void (TVLValuePBB::*ADo)(int, int), int AAction);
    bool UseAllChannelAlarms() const;
};

// Waits DelayTime ms, or until any event arrives while it waits.
class TVLDelayPBB : public TVLAction {
public:
    using TVLAction::TVLAction;
    int32_t DelayTime = 0;
    int ExeHandler(int AWhat) override;
};

// Wakes the probe and waits DelayTime ms for it to start.
class TVLWakeUpPBB : public TVLAction {
public:
    using TVLAction::TVLAction;
    int32_t DelayTime = 0;
    int ExeHandler(int AWhat) override;
};

// Wakes the probe, sends the request the program has built into the send packet and
// ends OK at the first packet, ACK or NAK; the program reads the answer from the
// receive packet. DelayTime is the reply time-out.
class TVLCmdPBB : public TVLAction {
public:
    using TVLAction::TVLAction;
    int32_t DelayTime = 0;
    int ExeHandler(int AWhat) override;
};

// The shortest reply time-out of a command job; a job that gives none (or 0, which
// would wait for ever) waits this long.
constexpr int PBB_CMD_MIN_TIMEOUT = 1000;
