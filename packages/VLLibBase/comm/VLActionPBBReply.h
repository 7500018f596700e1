// The replies of the probe command set that more than one probe action reads, parsed
// into the READ side of the probe model, and the small step base the probe actions
// share. Every parser reads its fields first and writes the model only when the reply
// held them all and its counts fit the model: a short or inconsistent reply returns
// false and leaves the model as it was, and the action treats it as an unexpected
// reply (retry or error).
#pragma once

#include <QtGlobal>

#include "VLAction.h"
#include "VLDecl.h"
#include "VLPkt.h"
#include "VLTarget.h"

namespace PBBReply {

// Sizes of the records of the replies read here.
constexpr quint32 SENSOR_RECORD_SIZE = 24;
constexpr quint32 ALARM_RECORD_SIZE = 22;        // channel byte + the single-channel layout
constexpr quint32 ALARM_STATUS_RECORD_SIZE = 6;  // channel, status, status time

// PBCB_GET_ID: type and serial id from the header, bus id, additional type.
bool GetIdentity(const TVLPkt& APkt, TMain& AMain);
// PBCB_VERSION: serial and type from the header, channels, firmware and hardware.
bool GetVersion(const TVLPkt& APkt, TMain& AMain);
// PBCB_STATUS: the status bytes, the probe's clock, the record and access counters.
bool GetStatus(const TVLPkt& APkt, TVLTarget& ATarget);
// PBCB_SENSOR_ALL: the channels, each initialised from its record; more channels
// than a probe has is a corrupt reply.
bool GetSensors(const TVLPkt& APkt, TVLTarget& ATarget);
// PBCB_REC_READ: the recording set-up; more programs than the model holds is a
// corrupt reply.
bool GetRecRead(const TVLPkt& APkt, TVLTarget& ATarget);
// PBCB_REC_CONTROL_READ into one program; AWithUser also takes the program's user.
// A table of more items than a table holds is a corrupt reply.
bool GetCtrl(const TVLPkt& APkt, const TVLTarget& ATarget, TCtrl& ACtrl, bool AWithUser);
// PBCB_DATA_INFO: free and stored records (negatives as 0) and the memory times; the
// next-record time only when the reply carries it (else 0).
struct TDataInfo {
    qint32 FreeOfRec = 0;
    qint32 NumOfRec = 0;
    quint32 First = 0;
    quint32 Last = 0;
    quint32 Access = 0;
    quint32 Next = 0;
};
bool ReadDataInfo(const TVLPkt& APkt, TDataInfo& AInfo);
// The same into the model's READ side and times.
bool GetDataInfo(const TVLPkt& APkt, TVLTarget& ATarget);
// PBCB_ALARM_PRESET_READ into READ.ALARM.
bool GetAlarmPreset(const TVLPkt& APkt, TTargetData& ARead);
// One alarm set-up in the PBCB_ALARM_READ layout whose channel byte is at ABase; the
// thresholds are converted with the water density (g/m³) of the channel.
bool GetAlarm(const TVLPkt& APkt, quint32 ABase, TSensorAlarmSet& AAlarm, double ADensity);
// One alarm status in the PBCB_ALARM_STATUS layout whose channel byte is at ABase.
bool GetAlarmStatus(const TVLPkt& APkt, quint32 ABase, TSensorAlarmSet& AAlarm);

// Every alarm set-up of a PBCB_ALARM_READ for channel 255, each cleared and filled
// into its own channel; a record of a channel the probe does not have is passed over.
void GetAllAlarms(const TVLPkt& APkt, TVLTarget& ATarget);
// PBCB_VALUE_VIEW_READ (or _ADC for an analog input) into the channel's READ output
// and alias settings.
bool GetView(const TVLPkt& APkt, TSensor& ASensor);
// PBCB_VALUE_CALC_READ into the channel's READ calculation and parameters.
bool GetCalc(const TVLPkt& APkt, TSensor& ASensor);
// Whether the alarms of all channels are read in one request: asked for, and a
// device that answers it (a VLL10 from firmware 4120, a VLL30, a Korvan module).
bool UseAllChannelAlarms(const TVLTarget& ATarget, bool AGetMultiSN);

// The alarm state of a channel whose status the probe refused.
void ClearAlarmState(TSensorAlarmSet& AAlarm);
// The four defined and enabled flags from the option bits.
void SetAlarmFlags(TSensorAlarmSet& AAlarm, quint8 ABits);

}  // namespace PBBReply

// What the probe actions share: the target they fill, the request steps (build, send,
// wait) and the rule for an event a step did not expect.
class TVLProbeAction : public TVLAction {
public:
    using TVLAction::TVLAction;

    TVLTarget* Target() const { return fTarget; }
    void SetTarget(TVLTarget* ATarget) { fTarget = ATarget; }

protected:
    // Builds a request without payload and sends it; AAction waits for the reply.
    bool SendCmdTo(quint8 ACmd, int ATimeout, int AAction);
    // Sends what SPkt holds.
    bool SendPktTo(int ATimeout, int AAction) { return SendTo(ATimeout, AAction); }
    // A step that acts runs when it is entered (start, retry) or when its wait ends.
    // A packet, ACK or NAK during the wait is dropped (DropStray); false then, and for
    // any other event, which is unexpected: the action retries or ends.
    bool StepEntered(int AWhat);
    // A packet whose command is not that of the request now outstanding: a late reply to
    // an earlier request, dropped (true). Only for replies that echo their request's
    // command.
    bool IsStaleReply(int AWhat);
    // A reply to ACmd of at least AMinLen bytes from the probe the target holds: after
    // the identity every reply carries its serial id, and one that does not comes from
    // another device (or is corrupt) and must not reach the model.
    bool IsProbeReply(int AWhat, uint8_t ACmd, uint32_t AMinLen = 0) const;
    // Anything a step did not expect: retry from the wake-up with the command sent.
    void Unexpected();
    // Goes on with step AAction at once, as if it had been entered.
    void EnterStep(int AAction);
    // True while the run that began before an event handler was called still goes
    // on; a handler may stop the action or start another job.
    bool StillRunning(uint32_t ARun) const { return Enabled() && RunSerial() == ARun; }
    // The channels in use, bounded by what the model holds.
    int NumOfSen() const;
    // The channel or program slot of a loop index; a step entered with an index the
    // model has no slot for ends the action in error (nullptr).
    TSensor* SensorAt(int AIndex);
    TCtrl* CtrlAt(int AIndex);
    // The common start of every handler: the engine's bookkeeping, then whether the
    // action is to react at all; an action without its model (or, where it writes,
    // without its send packet) ends in error instead of touching nothing.
    bool HandlerReady(int AWhat, bool ANeedsSendPacket = false);

    TVLTarget* fTarget = nullptr;
};
