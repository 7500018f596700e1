/*
 * Reads a probe's identity, version, status, sensors, channel settings, recording programs, memory
 * state and alarms into fTarget, one request at a time. ExeHandler is the state machine: Action
 * holds the current step, a request step sends a packet and names the step that takes the answer,
 * and that step stores the answer and sets the timer for the next. Count is the index shared by
 * the loops over channels and programs, so each loop sets it to zero before its first request. How
 * far the run goes depends on the recording status: a probe with less set up leaves early. Ends
 * that succeed pass through QY_BAUD_BACK, which returns a switched line to 9600.
 */
#include "VLActionPBBQuery.h"

#include "VLGetPBB.h"
#include "VLMakePBB.h"
#include "VLValue.h"

namespace {

// The query keeps inclinations up to 90.00 degrees.
constexpr qint32 QUERY_MAX_ANGLE = 9000;

// The steps; a step named _REPLY waits for the answer to the request before it.
enum : int {
    // Only the three loop starts QY_VIEWS, QY_CALCS and QY_CTRLS depend on their neighbours: they
    // go on to Action + 1, so the request step must keep the number directly after its loop start,
    // as 12 to 13, 20 to 21 and 40 to 41.
    QY_WAKE_UP = 0,
    QY_WAKE_UP_AGAIN = 1,
    QY_ID = 2,
    QY_ID_REPLY = 3,
    QY_VERSION_REPLY = 4,
    QY_BAUD_ACK = 5,
    QY_STATUS = 8,
    QY_STATUS_REPLY = 9,
    QY_SENSORS = 10,
    QY_SENSORS_REPLY = 11,
    QY_VIEWS = 12,  // the loop over the channels' display settings
    QY_VIEW = 13,
    QY_VIEW_REPLY = 14,
    QY_CALCS = 20,  // the loop over the channels' calculation settings
    QY_CALC = 21,
    QY_CALC_REPLY = 22,
    QY_REC = 30,
    QY_REC_REPLY = 31,
    QY_CTRLS = 40,  // the loop over the recording programs
    QY_CTRL = 41,
    QY_CTRL_REPLY = 42,
    QY_INFO = 50,
    QY_INFO_REPLY = 51,
    QY_DATA_INFO = 60,
    QY_DATA_INFO_REPLY = 61,
    QY_ALARM_PRESET = 70,
    QY_ALARM_PRESET_REPLY = 71,
    QY_ALARM = 72,  // one channel's alarm, then its state
    QY_ALARM_REPLY = 73,
    QY_ALARM_STATUS_REPLY = 74,
    QY_ALARMS_ALL = 75,  // every channel's alarm in one request, then every state
    QY_ALARMS_ALL_REPLY = 76,
    QY_ALARM_STATES_ALL = 77,
    QY_ALARM_STATES_ALL_REPLY = 78,
    QY_BAUD_BACK = 80,
    QY_BAUD_BACK_ACK = 81,
};

}  // namespace

// The range test comes before the lookup because AID comes from the probe's reply and may lie
// outside the set; a negative or too large type counts as not in the set.
bool TVLQueryPBB::IsInTypeSet(const TVLTypeIDSet& ASet, int AID)
{
    return AID >= 0 && AID < int(ASet.size()) && ASet.test(size_t(AID));
}

// Asked after the version reply and again in QY_BAUD_BACK, so that the way back is taken under the
// same condition as the switch. With fMaxBaud at zero the whole run stays at 9600.
bool TVLQueryPBB::SwitchesSpeed() const
{
    return fTarget->CanDoVLP10BaudSwitch() && fMaxBaud > 0;
}

bool TVLQueryPBB::UseAllChannelAlarms() const
{
    return PBBReply::UseAllChannelAlarms(*fTarget, fGetMultiSN);
}

// Handles one event per call and returns the step the action is in afterwards. AWhat tells what
// happened: a timer, an acknowledgement, a refusal or a packet in RPkt. Steps that send first ask
// StepEntered and do nothing when it declines; reply steps hand whatever they cannot use to
// Unexpected().
int TVLQueryPBB::ExeHandler(int AWhat)
{
    if (!HandlerReady(AWhat))
        return Action;
    // A reply that comes after its time-out must not cost the attempt that repeats it.
    if (IsStaleReply(AWhat))
        return Action;
    TVLTarget& t = *fTarget;
    switch (Action) {
    case QY_WAKE_UP:
        if (!StepEntered(AWhat))
            break;
        NameOfAction = Name;
        // A run begins at 9600 whatever speed an earlier one used, since the faster speed is
        // agreed only after the version reply. If the line cannot be set, no wake-up is sent.
        if (!SetBaudrateByIndex(BAUDRATE_INDEX_9600))
            break;
        // Values of a previous run must not survive: steps skipped later, by status or by a
        // refusal, write nothing, so what they would have read stays as Clear() left it.
        t.Clear();
        IsNotRequested = false;
        WakeUpTo(500, QY_WAKE_UP_AGAIN);
        break;
    case QY_WAKE_UP_AGAIN:
        if (StepEntered(AWhat))
            WakeUpTo(500, QY_ID);
        break;
    case QY_ID:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_GET_ID, 500, QY_ID_REPLY);
        break;
    case QY_ID_REPLY:
        OnIdentity(AWhat);
        break;
    case QY_VERSION_REPLY:
        OnVersion(AWhat);
        break;
    // The computer's line changes only after the probe has acknowledged at the old speed; changing
    // it earlier would lose that answer. The 500 ms pause then precedes the first request at the
    // new speed.
    case QY_BAUD_ACK:
        if (AWhat != ACTRES_ACK) {
            Unexpected();
            break;
        }
        if (SetBaudrateByIndex(fMaxBaud))
            SetTimerTo(500, QY_STATUS);
        break;
    case QY_STATUS:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_STATUS, 1000, QY_STATUS_REPLY);
        break;
    case QY_STATUS_REPLY:
        if (!IsProbeReply(AWhat, PBCB_STATUS) || !PBBReply::GetStatus(*RPkt, t)) {
            Unexpected();
            break;
        }
        // The wait before the sensor request is 1000 ms only for a probe that is below
        // PBDB_REC_PROGRAMMED and also cannot switch its speed; either property alone shortens it
        // to 100 ms.
        SetTimerTo(t.STATUS.iRecStatus >= PBDB_REC_PROGRAMMED || t.CanDoVLP10BaudSwitch() ? 100 : 1000, QY_SENSORS);
        break;
    case QY_SENSORS:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_SENSOR_ALL, 4000, QY_SENSORS_REPLY);
        break;
    case QY_SENSORS_REPLY:
        if (!IsProbeReply(AWhat, PBCB_SENSOR_ALL) || !PBBReply::GetSensors(*RPkt, t)) {
            Unexpected();
            break;
        }
        // Below PBDB_REC_PROGRAMMED the run ends here with the sensors alone: display and
        // calculation settings, programs, memory state and alarms are not requested.
        SetTimerTo(100, t.STATUS.iRecStatus < PBDB_REC_PROGRAMMED ? QY_BAUD_BACK : QY_VIEWS);
        break;
    case QY_VIEWS:
    case QY_CALCS:
    case QY_CTRLS:
        if (!StepEntered(AWhat))
            break;
        Count = 0;
        SetTimerTo(100, Action + 1);
        break;
    case QY_VIEW: {
        if (!StepEntered(AWhat))
            break;
        const TSensor* s = SensorAt(Count);
        if (!s)
            break;
        // Analogue channels have a read command of their own. OnView makes the same IsAI() test to
        // know which command the answer must carry, so both places have to change together.
        if (s->IsAI())
            MakePBBViewAIRead(*SPkt, quint8(Count));
        else
            MakePBBViewRead(*SPkt, quint8(Count));
        SendPktTo(3500, QY_VIEW_REPLY);
        break;
    }
    case QY_VIEW_REPLY:
        OnView(AWhat);
        break;
    case QY_CALC:
        if (!StepEntered(AWhat))
            break;
        MakePBBCalcRead(*SPkt, quint8(Count));
        SendPktTo(3500, QY_CALC_REPLY);
        break;
    case QY_CALC_REPLY:
        OnCalc(AWhat);
        break;
    case QY_REC:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_REC_READ, 4000, QY_REC_REPLY);
        break;
    case QY_REC_REPLY:
        if (!IsProbeReply(AWhat, PBCB_REC_READ) || !PBBReply::GetRecRead(*RPkt, t)) {
            Unexpected();
            break;
        }
        // Below PBDB_REC_CONTROLLED there is more skipped than the program loop: the recording
        // info, the memory state and the alarms are left out too.
        SetTimerTo(100, t.STATUS.iRecStatus < PBDB_REC_CONTROLLED ? QY_BAUD_BACK : QY_CTRLS);
        break;
    case QY_CTRL:
        if (!StepEntered(AWhat))
            break;
        MakePBBRecControlRead(*SPkt, quint8(Count));
        SendPktTo(3000, QY_CTRL_REPLY);
        break;
    case QY_CTRL_REPLY:
        OnCtrl(AWhat);
        break;
    case QY_INFO:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_REC_INFO_READ, 3500, QY_INFO_REPLY);
        break;
    case QY_INFO_REPLY:
        OnRecInfo(AWhat);
        break;
    case QY_DATA_INFO:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_DATA_INFO, 3000, QY_DATA_INFO_REPLY);
        break;
    case QY_DATA_INFO_REPLY:
        if (!IsProbeReply(AWhat, PBCB_DATA_INFO) || !PBBReply::GetDataInfo(*RPkt, t)) {
            Unexpected();
            break;
        }
        SetTimerTo(100, QY_ALARM_PRESET);
        break;
    case QY_ALARM_PRESET:
        if (!StepEntered(AWhat))
            break;
        // A probe without the alarm option still goes through QY_BAUD_BACK, because ending here
        // would leave a switched line at the fast speed.
        if (t.UseAlarmOption())
            SendCmdTo(PBCB_ALARM_PRESET_READ, 4000, QY_ALARM_PRESET_REPLY);
        else
            SetTimerTo(100, QY_BAUD_BACK);
        break;
    case QY_ALARM_PRESET_REPLY:
        OnAlarmPreset(AWhat);
        break;
    case QY_ALARM:
        if (!StepEntered(AWhat))
            break;
        MakePBBAlarmRead(*SPkt, quint8(Count));
        SendPktTo(4000, QY_ALARM_REPLY);
        break;
    case QY_ALARM_REPLY:
        OnAlarm(AWhat);
        break;
    case QY_ALARM_STATUS_REPLY:
        OnAlarmStatus(AWhat);
        break;
    case QY_ALARMS_ALL:
        if (!StepEntered(AWhat))
            break;
        // Cleared before the request because a refusal ends the alarm part in OnAlarmAll without
        // writing anything; the channels then show no alarm instead of older values.
        for (int i = 0; i < NumOfSen(); ++i) {
            TSensorAlarmSet& a = t.SEN[size_t(i)].READ.ALARM;
            PBBReply::ClearAlarmState(a);
            a.iOptions = 0;
        }
        MakePBBAlarmRead(*SPkt, PBB_ALL_CHANNELS);
        SendPktTo(3000, QY_ALARMS_ALL_REPLY);
        break;
    case QY_ALARMS_ALL_REPLY:
        OnAlarmAll(AWhat);
        break;
    case QY_ALARM_STATES_ALL:
        if (!StepEntered(AWhat))
            break;
        // OnAlarmStatusAll writes only the channels that the answer names, so a channel missing
        // from it keeps the zeros set here.
        for (int i = 0; i < NumOfSen(); ++i) {
            t.SEN[size_t(i)].READ.ALARM.Status = 0;
            t.SEN[size_t(i)].READ.ALARM.StatusTime = 0;
        }
        MakePBBAlarmStatus(*SPkt, PBB_ALL_CHANNELS);
        SendPktTo(2000, QY_ALARM_STATES_ALL_REPLY);
        break;
    case QY_ALARM_STATES_ALL_REPLY:
        OnAlarmStatusAll(AWhat);
        break;
    case QY_BAUD_BACK:
        if (!StepEntered(AWhat))
            break;
        // Without a speed switch the line never left 9600 and the run can end at once; otherwise
        // the end waits for the probe's answer in QY_BAUD_BACK_ACK.
        if (SwitchesSpeed()) {
            MakePBBSetBaud(*SPkt, BAUDRATE_INDEX_9600, 0);
            SendPktTo(1000, QY_BAUD_BACK_ACK);
        } else {
            TerminateOK(0);
        }
        break;
    case QY_BAUD_BACK_ACK:
        // Whatever the probe answered, it falls back to 9600 by itself; the line follows.
        if (SetBaudrateByIndex(BAUDRATE_INDEX_9600))
            TerminateOK(0);
        break;
    default:
        TerminateError(0);
        break;
    }
    return Action;
}

void TVLQueryPBB::OnIdentity(int AWhat)
{
    if (!IsReply(AWhat, PBCB_GET_ID) || !PBBReply::GetIdentity(*RPkt, fTarget->MAIN)) {
        Unexpected();
        return;
    }
    const TMain& m = fTarget->MAIN;
    // The main type must be among the requested ones. The additional type is checked only when it
    // is not 0, so a probe without one passes on its main type alone.
    if (!IsInTypeSet(ReqTypeID, m.iTypeID) || (m.iTypeIDAdd != 0 && !IsInTypeSet(ReqTypeIDAdd, m.iTypeIDAdd))) {
        // Set before the run is ended, so that a caller can tell a probe of an unwanted type from
        // one that failed to answer. QY_WAKE_UP resets it for the next run.
        IsNotRequested = true;
        TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: device not requested [Type=%2, TypeAdd=%3]")
                                    .arg(Name)
                                    .arg(m.iTypeID)
                                    .arg(m.iTypeIDAdd));
        TerminateError(0);
        return;
    }
    SendCmdTo(PBCB_VERSION, 1000, QY_VERSION_REPLY);
}

void TVLQueryPBB::OnVersion(int AWhat)
{
    if (!IsProbeReply(AWhat, PBCB_VERSION) || !PBBReply::GetVersion(*RPkt, fTarget->MAIN)) {
        Unexpected();
        return;
    }
    if (SwitchesSpeed()) {
        MakePBBSetBaud(*SPkt, quint8(fMaxBaud), 0);
        SendPktTo(1000, QY_BAUD_ACK);
    } else {
        SetTimerTo(100, QY_STATUS);
    }
}

// Moves a channel loop on: Count is raised first and then compared. With three channels, Count
// going from 1 to 2 repeats AStep for the last channel, and going from 2 to 3 leads to AAfter.
void TVLQueryPBB::NextChannel(int AStep, int AAfter)
{
    ++Count;
    SetTimerTo(100, Count < NumOfSen() ? AStep : AAfter);
}

void TVLQueryPBB::OnView(int AWhat)
{
    TSensor* sensor = SensorAt(Count);
    if (!sensor)
        return;
    TSensor& s = *sensor;
    // A refusal concerns this channel only: its display settings are passed over and the loop goes
    // on, while an answer that cannot be read goes to Unexpected().
    if (AWhat == ACTRES_NAK) {
        NextChannel(QY_VIEW, QY_CALCS);
        return;
    }
    if (!IsProbeReply(AWhat, s.IsAI() ? PBCB_VALUE_VIEW_READ_ADC : PBCB_VALUE_VIEW_READ) ||
        !PBBReply::GetView(*RPkt, s)) {
        Unexpected();
        return;
    }
    NextChannel(QY_VIEW, QY_CALCS);
}

void TVLQueryPBB::OnCalc(int AWhat)
{
    TSensor* sensor = SensorAt(Count);
    if (!sensor)
        return;
    TSensor& s = *sensor;
    if (AWhat == ACTRES_NAK) {
        NextChannel(QY_CALC, QY_REC);
        return;
    }
    if (!IsProbeReply(AWhat, PBCB_VALUE_CALC_READ) || !PBBReply::GetCalc(*RPkt, s)) {
        Unexpected();
        return;
    }
    NextChannel(QY_CALC, QY_REC);
}

// Unlike in the channel loops, a refusal here ends the whole loop and goes on to the recording
// info. The number of programs is compared only after one was read, so program 0 is requested in
// any case; with iNumOfCtrl at 2, Count 1 asks for the second program and Count 2 leaves.
void TVLQueryPBB::OnCtrl(int AWhat)
{
    if (AWhat == ACTRES_NAK) {
        EnterStep(QY_INFO);
        return;
    }
    TTargetData& r = fTarget->READ;
    TCtrl* ctrl = CtrlAt(Count);
    if (!ctrl)
        return;
    if (!IsProbeReply(AWhat, PBCB_REC_CONTROL_READ) || !PBBReply::GetCtrl(*RPkt, *fTarget, *ctrl, true)) {
        Unexpected();
        return;
    }
    ++Count;
    SetTimerTo(100, Count < r.iNumOfCtrl ? QY_CTRL : QY_INFO);
}

void TVLQueryPBB::OnRecInfo(int AWhat)
{
    if (AWhat == ACTRES_NAK) {
        SetTimerTo(100, QY_DATA_INFO);
        return;
    }
    // The answer is decoded into a copy, so one that is rejected halfway leaves the target's
    // recording info as it was.
    TInfo info = fTarget->READ.INFO;
    quint8 unitGOK = 0, unitROK = 0;
    qint32 angle = 0;
    if (!IsProbeReply(AWhat, PBCB_REC_INFO_READ) ||
        !GetPBBRecInfo(*RPkt, unitGOK, unitROK, info.iGOK, info.iROK, info.iMediaDensity, angle, info.sTSName,
                       info.sMPName)) {
        Unexpected();
        return;
    }
    info.iGOKUnit = unitGOK;
    info.iROKUnit = unitROK;
    // The angle is taken from the packet as hundredths of a degree, not from the decoder's result
    // in angle. A value of 4500 becomes 45.0 degrees; 9001 is over the limit and becomes 0, not
    // 90.
    info.iAngle = RPkt->GetUInt16(46);
    if (info.iAngle > QUERY_MAX_ANGLE)
        info.iAngle = 0;
    info.dAngle = info.iAngle / 100.0;
    fTarget->READ.INFO = info;
    DENSITY = VALUE_GetValidDensity(info.iMediaDensity);
    const double density = fTarget->GetDensity();
    TInfo& i = fTarget->READ.INFO;
    // Both levels arrive in units of their own and are converted to the base unit before
    // AssignROKandGOK takes them; the density is needed for that, which is why it is fetched
    // first.
    i.dGOKInBaseUnit = VALUE_SensorValToBaseVal(i.iGOKUnit, i.iGOK, density);
    i.dROKInBaseUnit = VALUE_SensorValToBaseVal(i.iROKUnit, i.iROK, density);
    fTarget->AssignROKandGOK(i.dROKInBaseUnit, i.dGOKInBaseUnit);
    fTarget->AssignAngle(i.dAngle);
    SetTimerTo(100, QY_DATA_INFO);
}

void TVLQueryPBB::OnAlarmPreset(int AWhat)
{
    if (AWhat == ACTRES_NAK) {
        // A probe without presets has no alarms to read; the end steps still take
        // the line back to 9600.
        SetTimerTo(100, QY_BAUD_BACK);
        return;
    }
    if (!IsProbeReply(AWhat, PBCB_ALARM_PRESET_READ) || !PBBReply::GetAlarmPreset(*RPkt, fTarget->READ)) {
        Unexpected();
        return;
    }
    // Needed for the loop over single channels, since Count still holds the end value of the
    // program loop.
    Count = 0;
    SetTimerTo(100, UseAllChannelAlarms() ? QY_ALARMS_ALL : QY_ALARM);
}

void TVLQueryPBB::OnAlarm(int AWhat)
{
    TSensor* sensor = SensorAt(Count);
    if (!sensor)
        return;
    TSensor& s = *sensor;
    if (AWhat == ACTRES_NAK) {
        PBBReply::ClearAlarmState(s.READ.ALARM);
        NextChannel(QY_ALARM, QY_BAUD_BACK);
        return;
    }
    if (!IsProbeReply(AWhat, PBCB_ALARM_READ) || !PBBReply::GetAlarm(*RPkt, 0, s.READ.ALARM, s.GetDensity())) {
        Unexpected();
        return;
    }
    // The state is requested for the same channel, so Count must not move yet; each channel takes
    // two requests, and OnAlarmStatus advances the loop.
    MakePBBAlarmStatus(*SPkt, quint8(Count));
    SendPktTo(2000, QY_ALARM_STATUS_REPLY);
}

void TVLQueryPBB::OnAlarmStatus(int AWhat)
{
    TSensor* sensor = SensorAt(Count);
    if (!sensor)
        return;
    TSensor& s = *sensor;
    // Settings without a state are not kept as an active reading: a refusal at this second request
    // clears the alarm state just as one at the first does.
    if (AWhat == ACTRES_NAK) {
        PBBReply::ClearAlarmState(s.READ.ALARM);
        NextChannel(QY_ALARM, QY_BAUD_BACK);
        return;
    }
    if (!IsProbeReply(AWhat, PBCB_ALARM_STATUS) || !PBBReply::GetAlarmStatus(*RPkt, 0, s.READ.ALARM)) {
        Unexpected();
        return;
    }
    NextChannel(QY_ALARM, QY_BAUD_BACK);
}

void TVLQueryPBB::OnAlarmAll(int AWhat)
{
    if (AWhat == ACTRES_NAK) {
        SetTimerTo(100, QY_BAUD_BACK);
        return;
    }
    if (!IsProbeReply(AWhat, PBCB_ALARM_READ)) {
        Unexpected();
        return;
    }
    PBBReply::GetAllAlarms(*RPkt, *fTarget);
    SetTimerTo(100, QY_ALARM_STATES_ALL);
}

void TVLQueryPBB::OnAlarmStatusAll(int AWhat)
{
    if (AWhat == ACTRES_NAK) {
        SetTimerTo(100, QY_BAUD_BACK);
        return;
    }
    if (!IsProbeReply(AWhat, PBCB_ALARM_STATUS)) {
        Unexpected();
        return;
    }
    // The division rounds down, so an incomplete record at the end is ignored, and an answer
    // shorter than one record changes nothing.
    const quint32 n = RPkt->iSizeUse / PBBReply::ALARM_STATUS_RECORD_SIZE;
    for (quint32 r = 0; r < n; ++r) {
        const quint32 base = r * PBBReply::ALARM_STATUS_RECORD_SIZE;
        // Each record begins with its channel number, so the order of the records does not matter.
        // Numbers beyond the probe's channels are skipped, as they would index past the sensors in
        // use.
        const int k = RPkt->GetUInt8(base);
        if (k < NumOfSen())
            PBBReply::GetAlarmStatus(*RPkt, base, fTarget->SEN[size_t(k)].READ.ALARM);
    }
    SetTimerTo(100, QY_BAUD_BACK);
}

void TVLQueryPBB::DoActionError(int AAction, int AInfo)
{
    // The probe falls back to 9600 when the dialogue stops; a line left fast would
    // make every following job fail.
    SetBaudrateByIndex(BAUDRATE_INDEX_9600);
    // Called last, so that the base class handles the error after the line has been set back.
    TVLProbeAction::DoActionError(AAction, AInfo);
}
