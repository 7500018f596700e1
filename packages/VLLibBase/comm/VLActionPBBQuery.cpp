#include "VLActionPBBQuery.h"

#include "VLGetPBB.h"
#include "VLMakePBB.h"
#include "VLValue.h"

namespace {

// The query keeps inclinations up to 90.00 degrees.
constexpr qint32 QUERY_MAX_ANGLE = 9000;

}  // namespace

bool TVLQueryPBB::IsInTypeSet(const TVLTypeIDSet& ASet, int AID)
{
    return AID >= 0 && AID < int(ASet.size()) && ASet.test(size_t(AID));
}

bool TVLQueryPBB::SwitchesSpeed() const
{
    return fTarget->CanDoVLP10BaudSwitch() && fMaxBaud > 0;
}

bool TVLQueryPBB::UseAllChannelAlarms() const
{
    return PBBReply::UseAllChannelAlarms(*fTarget, fGetMultiSN);
}

int TVLQueryPBB::ExeHandler(int AWhat)
{
    if (!HandlerReady(AWhat))
        return Action;
    TVLTarget& t = *fTarget;
    switch (Action) {
    case 0:
        if (!StepEntered(AWhat))
            break;
        NameOfAction = Name;
        if (!SetBaudrateByIndex(BAUDRATE_INDEX_9600))
            break;
        t.Clear();
        IsNotRequested = false;
        WakeUpTo(500, 1);
        break;
    case 1:
        if (StepEntered(AWhat))
            WakeUpTo(500, 2);
        break;
    case 2:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_GET_ID, 500, 3);
        break;
    case 3:
        OnIdentity(AWhat);
        break;
    case 4:
        OnVersion(AWhat);
        break;
    case 5:
        if (AWhat != ACTRES_ACK) {
            Unexpected();
            break;
        }
        if (SetBaudrateByIndex(fMaxBaud))
            SetTimerTo(500, 8);
        break;
    case 8:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_STATUS, 1000, 9);
        break;
    case 9:
        if (!IsProbeReply(AWhat, PBCB_STATUS) || !PBBReply::GetStatus(*RPkt, t)) {
            Unexpected();
            break;
        }
        SetTimerTo(t.STATUS.iRecStatus >= PBDB_REC_PROGRAMMED || t.CanDoVLP10BaudSwitch() ? 100 : 1000, 10);
        break;
    case 10:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_SENSOR_ALL, 4000, 11);
        break;
    case 11:
        if (!IsProbeReply(AWhat, PBCB_SENSOR_ALL) || !PBBReply::GetSensors(*RPkt, t)) {
            Unexpected();
            break;
        }
        SetTimerTo(100, t.STATUS.iRecStatus < PBDB_REC_PROGRAMMED ? 80 : 12);
        break;
    case 12:
    case 20:
    case 40:
        if (!StepEntered(AWhat))
            break;
        Count = 0;
        SetTimerTo(100, Action + 1);
        break;
    case 13: {
        if (!StepEntered(AWhat))
            break;
        const TSensor* s = SensorAt(Count);
        if (!s)
            break;
        if (s->IsAI())
            MakePBBViewAIRead(*SPkt, quint8(Count));
        else
            MakePBBViewRead(*SPkt, quint8(Count));
        SendPktTo(3500, 14);
        break;
    }
    case 14:
        OnView(AWhat);
        break;
    case 21:
        if (!StepEntered(AWhat))
            break;
        MakePBBCalcRead(*SPkt, quint8(Count));
        SendPktTo(3500, 22);
        break;
    case 22:
        OnCalc(AWhat);
        break;
    case 30:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_REC_READ, 4000, 31);
        break;
    case 31:
        if (!IsProbeReply(AWhat, PBCB_REC_READ) || !PBBReply::GetRecRead(*RPkt, t)) {
            Unexpected();
            break;
        }
        SetTimerTo(100, t.STATUS.iRecStatus < PBDB_REC_CONTROLLED ? 80 : 40);
        break;
    case 41:
        if (!StepEntered(AWhat))
            break;
        MakePBBRecControlRead(*SPkt, quint8(Count));
        SendPktTo(3000, 42);
        break;
    case 42:
        OnCtrl(AWhat);
        break;
    case 50:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_REC_INFO_READ, 3500, 51);
        break;
    case 51:
        OnRecInfo(AWhat);
        break;
    case 60:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_DATA_INFO, 3000, 61);
        break;
    case 61:
        if (!IsProbeReply(AWhat, PBCB_DATA_INFO) || !PBBReply::GetDataInfo(*RPkt, t)) {
            Unexpected();
            break;
        }
        SetTimerTo(100, 70);
        break;
    case 70:
        if (!StepEntered(AWhat))
            break;
        if (t.UseAlarmOption())
            SendCmdTo(PBCB_ALARM_PRESET_READ, 4000, 71);
        else
            SetTimerTo(100, 80);
        break;
    case 71:
        OnAlarmPreset(AWhat);
        break;
    case 72:
        if (!StepEntered(AWhat))
            break;
        MakePBBAlarmRead(*SPkt, quint8(Count));
        SendPktTo(4000, 73);
        break;
    case 73:
        OnAlarm(AWhat);
        break;
    case 74:
        OnAlarmStatus(AWhat);
        break;
    case 75:
        if (!StepEntered(AWhat))
            break;
        for (int i = 0; i < NumOfSen(); ++i) {
            TSensorAlarmSet& a = t.SEN[size_t(i)].READ.ALARM;
            PBBReply::ClearAlarmState(a);
            a.iOptions = 0;
        }
        MakePBBAlarmRead(*SPkt, PBB_ALL_CHANNELS);
        SendPktTo(3000, 76);
        break;
    case 76:
        OnAlarmAll(AWhat);
        break;
    case 77:
        if (!StepEntered(AWhat))
            break;
        for (int i = 0; i < NumOfSen(); ++i) {
            t.SEN[size_t(i)].READ.ALARM.Status = 0;
            t.SEN[size_t(i)].READ.ALARM.StatusTime = 0;
        }
        MakePBBAlarmStatus(*SPkt, PBB_ALL_CHANNELS);
        SendPktTo(2000, 78);
        break;
    case 78:
        OnAlarmStatusAll(AWhat);
        break;
    case 80:
        if (!StepEntered(AWhat))
            break;
        if (SwitchesSpeed()) {
            MakePBBSetBaud(*SPkt, BAUDRATE_INDEX_9600, 0);
            SendPktTo(1000, 81);
        } else {
            TerminateOK(0);
        }
        break;
    case 81:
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
    if (!IsInTypeSet(ReqTypeID, m.iTypeID) || (m.iTypeIDAdd != 0 && !IsInTypeSet(ReqTypeIDAdd, m.iTypeIDAdd))) {
        IsNotRequested = true;
        TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: device not requested [Type=%2, TypeAdd=%3]")
                                    .arg(Name)
                                    .arg(m.iTypeID)
                                    .arg(m.iTypeIDAdd));
        TerminateError(0);
        return;
    }
    SendCmdTo(PBCB_VERSION, 1000, 4);
}

void TVLQueryPBB::OnVersion(int AWhat)
{
    if (!IsProbeReply(AWhat, PBCB_VERSION) || !PBBReply::GetVersion(*RPkt, fTarget->MAIN)) {
        Unexpected();
        return;
    }
    if (SwitchesSpeed()) {
        MakePBBSetBaud(*SPkt, quint8(fMaxBaud), 0);
        SendPktTo(1000, 5);
    } else {
        SetTimerTo(100, 8);
    }
}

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
    if (AWhat == ACTRES_NAK) {
        NextChannel(13, 20);
        return;
    }
    if (!IsProbeReply(AWhat, s.IsAI() ? PBCB_VALUE_VIEW_READ_ADC : PBCB_VALUE_VIEW_READ) ||
        !PBBReply::GetView(*RPkt, s)) {
        Unexpected();
        return;
    }
    NextChannel(13, 20);
}

void TVLQueryPBB::OnCalc(int AWhat)
{
    TSensor* sensor = SensorAt(Count);
    if (!sensor)
        return;
    TSensor& s = *sensor;
    if (AWhat == ACTRES_NAK) {
        NextChannel(21, 30);
        return;
    }
    if (!IsProbeReply(AWhat, PBCB_VALUE_CALC_READ) || !PBBReply::GetCalc(*RPkt, s)) {
        Unexpected();
        return;
    }
    NextChannel(21, 30);
}

void TVLQueryPBB::OnCtrl(int AWhat)
{
    if (AWhat == ACTRES_NAK) {
        EnterStep(50);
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
    SetTimerTo(100, Count < r.iNumOfCtrl ? 41 : 50);
}

void TVLQueryPBB::OnRecInfo(int AWhat)
{
    if (AWhat == ACTRES_NAK) {
        SetTimerTo(100, 60);
        return;
    }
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
    info.iAngle = RPkt->GetUInt16(46);
    if (info.iAngle > QUERY_MAX_ANGLE)
        info.iAngle = 0;
    info.dAngle = info.iAngle / 100.0;
    fTarget->READ.INFO = info;
    DENSITY = VALUE_GetValidDensity(info.iMediaDensity);
    const double density = fTarget->GetDensity();
    TInfo& i = fTarget->READ.INFO;
    i.dGOKInBaseUnit = VALUE_SensorValToBaseVal(i.iGOKUnit, i.iGOK, density);
    i.dROKInBaseUnit = VALUE_SensorValToBaseVal(i.iROKUnit, i.iROK, density);
    fTarget->AssignROKandGOK(i.dROKInBaseUnit, i.dGOKInBaseUnit);
    fTarget->AssignAngle(i.dAngle);
    SetTimerTo(100, 60);
}

void TVLQueryPBB::OnAlarmPreset(int AWhat)
{
    if (AWhat == ACTRES_NAK) {
        // A probe without presets has no alarms to read; the end steps still take
        // the line back to 9600.
        SetTimerTo(100, 80);
        return;
    }
    if (!IsProbeReply(AWhat, PBCB_ALARM_PRESET_READ) || !PBBReply::GetAlarmPreset(*RPkt, fTarget->READ)) {
        Unexpected();
        return;
    }
    Count = 0;
    SetTimerTo(100, UseAllChannelAlarms() ? 75 : 72);
}

void TVLQueryPBB::OnAlarm(int AWhat)
{
    TSensor* sensor = SensorAt(Count);
    if (!sensor)
        return;
    TSensor& s = *sensor;
    if (AWhat == ACTRES_NAK) {
        PBBReply::ClearAlarmState(s.READ.ALARM);
        NextChannel(72, 80);
        return;
    }
    if (!IsProbeReply(AWhat, PBCB_ALARM_READ) || !PBBReply::GetAlarm(*RPkt, 0, s.READ.ALARM, s.GetDensity())) {
        Unexpected();
        return;
    }
    MakePBBAlarmStatus(*SPkt, quint8(Count));
    SendPktTo(2000, 74);
}

void TVLQueryPBB::OnAlarmStatus(int AWhat)
{
    TSensor* sensor = SensorAt(Count);
    if (!sensor)
        return;
    TSensor& s = *sensor;
    if (AWhat == ACTRES_NAK) {
        PBBReply::ClearAlarmState(s.READ.ALARM);
        NextChannel(72, 80);
        return;
    }
    if (!IsProbeReply(AWhat, PBCB_ALARM_STATUS) || !PBBReply::GetAlarmStatus(*RPkt, 0, s.READ.ALARM)) {
        Unexpected();
        return;
    }
    NextChannel(72, 80);
}

void TVLQueryPBB::OnAlarmAll(int AWhat)
{
    if (AWhat == ACTRES_NAK) {
        SetTimerTo(100, 80);
        return;
    }
    if (!IsProbeReply(AWhat, PBCB_ALARM_READ)) {
        Unexpected();
        return;
    }
    PBBReply::GetAllAlarms(*RPkt, *fTarget);
    SetTimerTo(100, 77);
}

void TVLQueryPBB::OnAlarmStatusAll(int AWhat)
{
    if (AWhat == ACTRES_NAK) {
        SetTimerTo(100, 80);
        return;
    }
    if (!IsProbeReply(AWhat, PBCB_ALARM_STATUS)) {
        Unexpected();
        return;
    }
    const quint32 n = RPkt->iSizeUse / PBBReply::ALARM_STATUS_RECORD_SIZE;
    for (quint32 r = 0; r < n; ++r) {
        const quint32 base = r * PBBReply::ALARM_STATUS_RECORD_SIZE;
        const int k = RPkt->GetUInt8(base);
        if (k < NumOfSen())
            PBBReply::GetAlarmStatus(*RPkt, base, fTarget->SEN[size_t(k)].READ.ALARM);
    }
    SetTimerTo(100, 80);
}

void TVLQueryPBB::DoActionError(int AAction, int AInfo)
{
    // The probe falls back to 9600 when the dialogue stops; a line left fast would
    // make every following job fail.
    SetBaudrateByIndex(BAUDRATE_INDEX_9600);
    TVLProbeAction::DoActionError(AAction, AInfo);
}
