/*
 * Polls a connected probe step by step and holds three small jobs: a delay, a wake-up and a single
 * prepared request. The poll wakes the probe and reads its status; a probe below
 * PBDB_REC_PROGRAMMED goes straight to the values, another passes through the alarm states and the
 * memory state first. A run started at VA_REC reads the programs and joins the same path at the
 * alarms. Each step names its successor through a timer or a request, and the results go into the
 * shared target before the matching event fires.
 */
#include "VLActionPBBValue.h"

#include <algorithm>

#include "VLFormat.h"
#include "VLMakePBB.h"

namespace {

// Firmware from which the probes answer the alarm states of all channels at once.
constexpr quint16 MULTI_ALARM_VERSION = 4120;
// A wait of 0 ms arms no timer and would wait for ever.
constexpr int MIN_WAIT_MS = 1;

// The steps of the value cycle; a step named _REPLY waits for the answer to the
// request before it. The program starts the cycle at VA_WAKE_UP, or at VA_REC for the
// program update alone.
enum : int {
    VA_WAKE_UP = 0,
    VA_STATUS = 1,
    VA_STATUS_REPLY = 2,
    VA_AFTER_STATUS = 10,
    VA_REC = 20,
    VA_REC_REPLY = 21,
    VA_CTRL = 22,
    VA_CTRL_REPLY = 23,
    VA_ALARMS = 40,
    VA_ALARM_STATUS = 41,  // one channel's alarm state
    VA_ALARM_STATUS_REPLY = 42,
    VA_ALARM_STATES_ALL = 43,  // every channel's alarm state in one request
    VA_ALARM_STATES_ALL_REPLY = 44,
    VA_DATA_INFO = 50,
    VA_DATA_INFO_REPLY = 51,
    VA_VALUES = 60,
    VA_VALUES_REPLY = 61,
};

// The steps of the delay and wake-up actions: wait, then end at the first event.
enum : int { WT_START = 0, WT_DONE = 1 };

// The steps of the single-command action.
enum : int { CM_WAKE_UP = 0, CM_SEND = 1, CM_REPLY = 2 };

}  // namespace

// ------------------------------------------------------------------- TVLValuePBB

bool TVLValuePBB::UseAllChannelAlarms() const
{
    const quint8 type = fTarget->MAIN.iTypeID;
    // All the conditions must hold: version 4120 passes while 4119 falls back to one request per
    // channel, as does any type outside the four or GetMultiSN switched off.
    return GetMultiSN && fTarget->MAIN.iVersion >= MULTI_ALARM_VERSION &&
           (type == TYPE_ID_VLL10 || type == TYPE_ID_VLL30 || type == TYPE_ID_KRV10 || type == TYPE_ID_KRV30);
}

// The run serial is taken before the handler is called because Enabled() alone cannot tell this
// run from a new one the handler has started. On false the caller must return at once: arming a
// timer or ending the action would then hit the other run.
bool TVLValuePBB::Fire(void (TVLValuePBB::*ADo)(int, int), int AAction)
{
    const uint32_t run = RunSerial();
    (this->*ADo)(AAction, 0);
    return StillRunning(run);
}

int TVLValuePBB::ExeHandler(int AWhat)
{
    if (!HandlerReady(AWhat))
        return Action;
    TVLTarget& t = *fTarget;
    switch (Action) {
    case VA_WAKE_UP:
        if (!StepEntered(AWhat))
            break;
        NameOfAction = Name;
        WakeUpTo(1000, VA_STATUS);
        break;
    case VA_STATUS:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_STATUS, 2000, VA_STATUS_REPLY);
        break;
    case VA_STATUS_REPLY:
        OnStatusReply(AWhat);
        break;
    case VA_AFTER_STATUS:
        if (StepEntered(AWhat))
            SetTimerTo(100, VA_ALARMS);
        break;
    // No other step leads here; the program update enters at this step and goes on to the alarms
    // when the last program is in.
    case VA_REC:
        if (!StepEntered(AWhat))
            break;
        OldRecStatus = t.STATUS.iRecStatus;
        // Count is the program index here and the channel index in the alarm steps, so each loop
        // sets it to 0 before its first request.
        Count = 0;
        SendCmdTo(PBCB_REC_READ, 2000, VA_REC_REPLY);
        break;
    case VA_REC_REPLY:
        OnRecRead(AWhat);
        break;
    case VA_CTRL:
        if (!StepEntered(AWhat))
            break;
        MakePBBRecControlRead(*SPkt, quint8(Count));
        SendPktTo(2000, VA_CTRL_REPLY);
        break;
    case VA_CTRL_REPLY:
        OnCtrl(AWhat);
        break;
    case VA_ALARMS:
        if (!StepEntered(AWhat))
            break;
        // A probe without the alarm option skips both ways of reading the alarm states and goes on
        // with the memory state.
        if (!t.UseAlarmOption()) {
            SetTimerTo(100, VA_DATA_INFO);
            break;
        }
        Count = 0;
        SetTimerTo(100, UseAllChannelAlarms() ? VA_ALARM_STATES_ALL : VA_ALARM_STATUS);
        break;
    case VA_ALARM_STATUS:
        if (!StepEntered(AWhat))
            break;
        MakePBBAlarmStatus(*SPkt, quint8(Count));
        SendPktTo(2000, VA_ALARM_STATUS_REPLY);
        break;
    case VA_ALARM_STATUS_REPLY:
        OnAlarmStatus(AWhat);
        break;
    case VA_ALARM_STATES_ALL:
        if (!StepEntered(AWhat))
            break;
        // Cleared before the request because the reply may hold fewer records than the probe has
        // channels, and a NAK holds none: a channel left out then shows 0, not the state of the
        // previous poll.
        for (int i = 0; i < NumOfSen(); ++i) {
            t.SEN[size_t(i)].READ.ALARM.Status = 0;
            t.SEN[size_t(i)].READ.ALARM.StatusTime = 0;
        }
        MakePBBAlarmStatus(*SPkt, PBB_ALL_CHANNELS);
        SendPktTo(2000, VA_ALARM_STATES_ALL_REPLY);
        break;
    case VA_ALARM_STATES_ALL_REPLY:
        OnAlarmStatusAll(AWhat);
        break;
    case VA_DATA_INFO:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_DATA_INFO, 2000, VA_DATA_INFO_REPLY);
        break;
    case VA_DATA_INFO_REPLY:
        OnDataInfoReply(AWhat);
        break;
    case VA_VALUES:
        if (!StepEntered(AWhat))
            break;
        // A probe without channels completes the cycle here, with no request and no OnValue.
        if (NumOfSen() == 0)
            TerminateOK(0);
        else
            SendCmdTo(PBCB_VALUE_DIG, 2000, VA_VALUES_REPLY);
        break;
    case VA_VALUES_REPLY:
        OnValues(AWhat);
        break;
    default:
        TerminateError(0);
        break;
    }
    return Action;
}

void TVLValuePBB::OnStatusReply(int AWhat)
{
    // Only the command is checked here, not the serial id: IsProbeReply would turn a reply from
    // another probe into a retry, and the change of device below would go unreported.
    if (!IsReply(AWhat, PBCB_STATUS)) {
        Unexpected();
        return;
    }
    if (RPkt->GetSerialID() != SerialID) {
        // Another probe is on the line: nothing it says belongs to this model, and
        // the program decides what comes next. Stopped before the event, so that a
        // job the handler starts keeps the shared timer.
        TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: device changed [SerialID=%2, expected %3]")
                                    .arg(Name)
                                    .arg(RPkt->GetSerialID())
                                    .arg(SerialID));
        Stop();
        DoDevChanged(VA_STATUS_REPLY, 0);
        return;
    }
    if (!PBBReply::GetStatus(*RPkt, *fTarget)) {
        Unexpected();
        return;
    }
    if (!Fire(&TVLValuePBB::DoStatus, VA_STATUS_REPLY))
        return;
    // Below PBDB_REC_PROGRAMMED the alarm and memory steps are left out, so DoDataInfo does not
    // fire in such a cycle.
    SetTimerTo(100, fTarget->STATUS.iRecStatus < PBDB_REC_PROGRAMMED ? VA_VALUES : VA_AFTER_STATUS);
}

void TVLValuePBB::OnRecRead(int AWhat)
{
    if (!IsProbeReply(AWhat, PBCB_REC_READ)) {
        Unexpected();
        return;
    }
    const quint8 numOfCtrl = RPkt->GetUInt8(4);
    const quint8 activeCtrl = RPkt->GetUInt8(5);
    // The two bytes are read first and IsShort then tells whether the reply held them. Both fields
    // are written only after this test, so a refused reply leaves the old counts in place, and the
    // accepted count stays within the program slots that Count will index.
    if (RPkt->IsShort() || numOfCtrl > TARGET_MAX_CTRL) {
        Unexpected();
        return;
    }
    fTarget->READ.iNumOfCtrl = numOfCtrl;
    fTarget->READ.iActiveCtrl = activeCtrl;
    SetTimerTo(100, VA_CTRL);
}

void TVLValuePBB::OnCtrl(int AWhat)
{
    TTargetData& r = fTarget->READ;
    // A refused program ends the loop, not the cycle: programs already read stay in the model, the
    // change is still reported, and the alarms follow.
    if (AWhat == ACTRES_NAK) {
        if (!Fire(&TVLValuePBB::DoCtrlChanged, VA_CTRL_REPLY))
            return;
        DoCtrlUpdate = false;
        SetTimerTo(100, VA_ALARMS);
        return;
    }
    TCtrl* ctrl = CtrlAt(Count);
    if (!ctrl)
        return;
    if (!IsProbeReply(AWhat, PBCB_REC_CONTROL_READ) || !PBBReply::GetCtrl(*RPkt, *fTarget, *ctrl, false)) {
        Unexpected();
        return;
    }
    // This type reports after each program and once more when the loop ends, so three programs
    // give four events; the other types report once.
    if (fTarget->MAIN.iTypeID == TYPE_ID_VLP10 && !Fire(&TVLValuePBB::DoCtrlChanged, VA_CTRL_REPLY))
        return;
    ++Count;
    // Compared after the increment: with three programs, 0, 1 and 2 are read, and Count = 3 leaves
    // the loop.
    if (Count < r.iNumOfCtrl) {
        SetTimerTo(100, VA_CTRL);
        return;
    }
    if (!Fire(&TVLValuePBB::DoCtrlChanged, VA_CTRL_REPLY))
        return;
    // The request flag is dropped only once the handler has returned and the run still goes on; a
    // handler that stops the run leaves it set.
    DoCtrlUpdate = false;
    SetTimerTo(100, VA_ALARMS);
}

void TVLValuePBB::OnAlarmStatus(int AWhat)
{
    TSensor* sensor = SensorAt(Count);
    if (!sensor)
        return;
    TSensorAlarmSet& a = sensor->READ.ALARM;
    // A refusal concerns this channel only: its alarm state is cleared and the loop goes on with
    // the next one.
    if (AWhat == ACTRES_NAK) {
        PBBReply::ClearAlarmState(a);
    } else if (IsProbeReply(AWhat, PBCB_ALARM_STATUS) && PBBReply::GetAlarmStatus(*RPkt, 0, a)) {
        // The flags are derived from the status byte that GetAlarmStatus has just stored, so this
        // must come after it.
        PBBReply::SetAlarmFlags(a, a.Status);
    } else {
        Unexpected();
        return;
    }
    ++Count;
    SetTimerTo(100, Count < NumOfSen() ? VA_ALARM_STATUS : VA_DATA_INFO);
}

void TVLValuePBB::OnAlarmStatusAll(int AWhat)
{
    // A NAK is accepted without a retry; the states keep the zeros that VA_ALARM_STATES_ALL wrote
    // before sending.
    if (AWhat != ACTRES_NAK) {
        if (!IsProbeReply(AWhat, PBCB_ALARM_STATUS)) {
            Unexpected();
            return;
        }
        // Only whole records count: 20 bytes give three records of 6, and the last 2 bytes are
        // ignored.
        const quint32 n = RPkt->iSizeUse / PBBReply::ALARM_STATUS_RECORD_SIZE;
        for (quint32 r = 0; r < n; ++r) {
            const quint32 base = r * PBBReply::ALARM_STATUS_RECORD_SIZE;
            // Records name their own channel in the first byte, so their order is free; record 2,
            // for example, starts at byte 12.
            const int k = RPkt->GetUInt8(base);
            // A record of a channel the probe did not report has nowhere to go.
            if (k < NumOfSen())
                PBBReply::GetAlarmStatus(*RPkt, base, fTarget->SEN[size_t(k)].READ.ALARM);
        }
    }
    SetTimerTo(100, VA_DATA_INFO);
}

void TVLValuePBB::OnDataInfoReply(int AWhat)
{
    // A refused memory request neither touches the stored memory state nor fires DoDataInfo; the
    // cycle still goes on to the live values.
    if (AWhat == ACTRES_NAK) {
        SetTimerTo(100, VA_VALUES);
        return;
    }
    if (!IsProbeReply(AWhat, PBCB_DATA_INFO) || !PBBReply::GetDataInfo(*RPkt, *fTarget)) {
        Unexpected();
        return;
    }
    if (!Fire(&TVLValuePBB::DoDataInfo, VA_DATA_INFO_REPLY))
        return;
    SetTimerTo(100, VA_VALUES);
}

void TVLValuePBB::OnValues(int AWhat)
{
    const int n = NumOfSen();
    // The length is tested for all channels before any value is set, so a short reply cannot leave
    // some channels new and others old.
    if (!IsProbeReply(AWhat, PBCB_VALUE_DIG, quint32(4 * n))) {
        Unexpected();
        return;
    }
    for (int i = 0; i < n; ++i)
        fTarget->SEN[size_t(i)].SetDigitVal(FRMT_UInt32ToUInt16(RPkt->GetUInt32(quint32(4 * i))));
    // The event comes before the end, while the run is still active; a handler that stops or
    // restarts the action must not have its new state ended here.
    if (!Fire(&TVLValuePBB::DoValue, VA_VALUES_REPLY))
        return;
    TerminateOK(0);
}

// This and the other Do methods are the virtual hooks between the steps and the program's events:
// an override sees the result even when no handler is set, and an unset event is passed over.
void TVLValuePBB::DoValue(int AAction, int AInfo)
{
    if (OnValue)
        OnValue(this, AAction, AInfo);
}

void TVLValuePBB::DoStatus(int AAction, int AInfo)
{
    if (OnStatus)
        OnStatus(this, AAction, AInfo);
}

void TVLValuePBB::DoDataInfo(int AAction, int AInfo)
{
    if (OnDataInfo)
        OnDataInfo(this, AAction, AInfo);
}

void TVLValuePBB::DoCtrlChanged(int AAction, int AInfo)
{
    if (OnCtrlChanged)
        OnCtrlChanged(this, AAction, AInfo);
}

// Called directly instead of through Fire, because the action has already been stopped and there
// is no run left to check.
void TVLValuePBB::DoDevChanged(int AAction, int AInfo)
{
    if (OnDevChanged)
        OnDevChanged(this, AAction, AInfo);
}

// ------------------------------------------------------------------- TVLDelayPBB

int TVLDelayPBB::ExeHandler(int AWhat)
{
    TVLAction::ExeHandler(AWhat);
    if (!Enabled())
        return Action;
    switch (Action) {
    case WT_START:
        // A DelayTime of 0 or less is raised to 1 ms, so that a tick always comes to end the
        // action; 250 stays 250.
        SetTimerTo(std::max(DelayTime, MIN_WAIT_MS), WT_DONE);
        break;
    default:
        TerminateOK(0);
        break;
    }
    return Action;
}

// ------------------------------------------------------------------ TVLWakeUpPBB

int TVLWakeUpPBB::ExeHandler(int AWhat)
{
    TVLAction::ExeHandler(AWhat);
    if (!Enabled())
        return Action;
    switch (Action) {
    case WT_START:
        // The same lower limit as in the delay applies, since WT_DONE is reached through this
        // wait.
        WakeUpTo(std::max(DelayTime, MIN_WAIT_MS), WT_DONE);
        break;
    default:
        TerminateOK(0);
        break;
    }
    return Action;
}

// --------------------------------------------------------------------- TVLCmdPBB

int TVLCmdPBB::ExeHandler(int AWhat)
{
    TVLAction::ExeHandler(AWhat);
    if (!Enabled())
        return Action;
    switch (Action) {
    case CM_WAKE_UP:
        NameOfAction = Name;
        WakeUpTo(1000, CM_SEND);
        break;
    case CM_SEND:
        // Only the end of the wake-up wait sends the request; another event starts again from the
        // wake-up, with -1 because nothing has been sent. The reply time-out is at least
        // PBB_CMD_MIN_TIMEOUT: 300 becomes 1000, 5000 stays.
        if (AWhat == ACTRES_TIMEOUT)
            SendTo(std::max(DelayTime, PBB_CMD_MIN_TIMEOUT), CM_REPLY);
        else
            Reset(CM_WAKE_UP, -1);
        break;
    case CM_REPLY:
        // A NAK also ends the job OK, so the program has to look at the answer itself; a time-out
        // leads back to the wake-up, with the sent command or, without a send packet, -1.
        if (AWhat == ACTRES_PKT || AWhat == ACTRES_ACK || AWhat == ACTRES_NAK)
            TerminateOK(0);
        else
            Reset(CM_WAKE_UP, SPkt ? SPkt->GetCommand() : -1);
        break;
    default:
        TerminateError(0);
        break;
    }
    return Action;
}
