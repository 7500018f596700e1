// The connect query of the probe loggers: wakes the probe, checks its type, switches
// the line to a faster speed where the probe can, and reads everything the programs
// show about it into the READ side of the probe model: identity, firmware and
// hardware, status, channels with display and calculation settings, recording set-up
// and programs, site information, memory state, alarm presets and alarms. The line
// is back at 9600 when the query ends, however it ends.
#pragma once

#include <bitset>

#include "VLActionPBBReply.h"

// A set of device type ids 0..63.
using TVLTypeIDSet = std::bitset<64>;

class TVLQueryPBB : public TVLProbeAction {
public:
    using TVLProbeAction::TVLProbeAction;

    // Speed index to switch to for the dialogue (0 = stay at 9600).
    int32_t MaxBaud() const { return fMaxBaud; }
    void SetMaxBaud(int32_t AIndex) { fMaxBaud = AIndex; }
    // Read the alarms of all channels in one request where the device can.
    bool GetMultiSN() const { return fGetMultiSN; }
    void SetGetMultiSN(bool AValue) { fGetMultiSN = AValue; }

    int32_t Count = 0;
    // The device types and additional types the caller accepts.
    TVLTypeIDSet ReqTypeID;
    TVLTypeIDSet ReqTypeIDAdd;
    // Set when the connected device is not accepted.
    bool IsNotRequested = false;

    int ExeHandler(int AWhat) override;

    // Whether a type id is in the set; ids of 64 and above never are.
    static bool IsInTypeSet(const TVLTypeIDSet& ASet, int AID);

protected:
    void DoActionError(int AAction, int AInfo) override;

private:
    // The steps that judge a reply.
    void OnIdentity(int AWhat);
    void OnVersion(int AWhat);
    void OnView(int AWhat);
    void OnCalc(int AWhat);
    void OnCtrl(int AWhat);
    void OnRecInfo(int AWhat);
    void OnAlarmPreset(int AWhat);
    void OnAlarm(int AWhat);
    void OnAlarmStatus(int AWhat);
    void OnAlarmAll(int AWhat);
    void OnAlarmStatusAll(int AWhat);
    // The next channel of a per-channel loop at AStep, or AAfter after the last.
    void NextChannel(int AStep, int AAfter);
    bool UseAllChannelAlarms() const;
    bool SwitchesSpeed() const;

    int32_t fMaxBaud = 0;
    bool fGetMultiSN = false;
};
