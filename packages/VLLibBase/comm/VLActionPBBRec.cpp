#include "VLActionPBBRec.h"

#include <QDateTime>
#include <QTimeZone>
#include <limits>

#include "VLDateTime.h"
#include "VLMakePBB.h"
#include "VLNumConv.h"
#include "VLTime.h"

// ------------------------------------------------------------------- helpers

uint32_t PBB_LimnNow(bool AUTC)
{
    const TDateTime now = Now();
    const uint32_t local = TIME_GetLimnTime(now);
    if (!AUTC)
        return local;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime at(DateTimeToQDate(now), DateTimeToQTime(now), zone);
    const int64_t utc = int64_t(local) - zone.offsetFromUtc(at);
    return utc < 0 ? 0 : uint32_t(std::min<int64_t>(utc, TIME_MaxLimnTime));
}

bool PBB_CanWriteCtrl(const TCtrl& ACtrl)
{
    switch (ACtrl.iOptions) {
    case PBDB_OPT_DELTA: return ACtrl.DELTA > 0 && ACtrl.DELTA <= uint32_t(std::numeric_limits<qint32>::max());
    case PBDB_OPT_TABLE: return ACtrl.TABLE.NumOfItem >= 1 && ACtrl.TABLE.NumOfItem <= MAX_CTRL_TAB_ITEM;
    default: return false;
    }
}

bool PBB_MakeCtrl(TVLPktOUT& APkt, const TVLTarget& ATarget, const TCtrl& ACtrl, quint16 AUser)
{
    if (!PBB_CanWriteCtrl(ACtrl))
        return false;
    if (ACtrl.iOptions == PBDB_OPT_TABLE)
        MakePBBCtrlTable(APkt, ACtrl.sName, AUser, ACtrl.Start, ACtrl.Stop, ACtrl.iOptions, ACtrl.TABLE);
    else if (ATarget.UseDelta32())
        MakePBBCtrlDelta32(APkt, ACtrl.sName, AUser, ACtrl.Start, ACtrl.Stop, ACtrl.iOptions, qint32(ACtrl.DELTA));
    else
        MakePBBCtrlDelta(APkt, ACtrl.sName, AUser, ACtrl.Start, ACtrl.Stop, ACtrl.iOptions, qint32(ACtrl.DELTA));
    return true;
}

void PBB_MakeInfoWrite(TVLPktOUT& APkt, const TTargetData& AData)
{
    const TInfo& i = AData.INFO;
    MakePBBRecInfoWrite(APkt, AData.iUser, i.iGOKUnit, i.iROKUnit, i.iGOK, i.iROK, i.iMediaDensity, i.iAngle / 100.0,
                        i.sTSName, i.sMPName);
}

void PBB_MakeAlarmWrite(TVLPktOUT& APkt, quint16 AUser, quint8 AChannel, const TSensorAlarmSet& AAlarm)
{
    MakePBBAlarmWrite(APkt, AUser, AChannel, AAlarm.iUnitID, AAlarm.iModeID, AAlarm.iOptions, AAlarm.iLow,
                      AAlarm.iHigh, AAlarm.iRepMode, AAlarm.iRepOptions, AAlarm.iRepTime, AAlarm.iRepValue);
}

void PBB_MakeViewWrite(TVLPktOUT& APkt, bool AFirst, quint16 AUser, quint8 AChannel, const TSensor& ASensor,
                       bool AAsAI)
{
    const TSensorData& w = ASensor.WRITE;
    if (AAsAI && ASensor.IsAI())
        MakePBBViewAIWrite(APkt, AFirst, w.OUTPUT.bIsAbstich, AUser, AChannel, w.OUTPUT.iUnitID, w.OUTPUT.iLen,
                           w.OUTPUT.iPrec, w.ALIAS.sAlias, w.ALIAS.iAliasMin, w.ALIAS.iAliasMax, w.ALIAS.sAliasUnit);
    else
        MakePBBViewWrite(APkt, AFirst, w.OUTPUT.bIsAbstich, AUser, AChannel, w.OUTPUT.iUnitID, w.OUTPUT.iLen,
                         w.OUTPUT.iPrec, w.ALIAS.sAlias);
}

double PBB_ReadingInBase(TSensor& ASensor)
{
    return ASensor.SensorValToBaseVal(ASensor.iSensorUnitID, ASensor.DigitValToSensorVal(ASensor.iValueDig));
}

// -------------------------------------------------------------- TVLRecordPBB

void TVLRecordPBB::AckTo(int AWhat, int ANext)
{
    if (AWhat == ACTRES_ACK)
        SetTimerTo(100, ANext);
    else
        Unexpected();
}

int TVLRecordPBB::ExeHandler(int AWhat)
{
    if (!HandlerReady(AWhat, true))
        return Action;
    TTargetData& w = fTarget->WRITE;
    const quint16 user = quint16(fUser);
    switch (Action) {
    case 0:
        if (!StepEntered(AWhat))
            break;
        // Refused before anything is sent: a program that cannot be written must not
        // leave the probe erased or with a set-up and no program.
        if (!PBB_CanWriteCtrl(w.CTRL[0])) {
            TraceIt(VL_TRACE_ERROR,
                    QStringLiteral("%1: program type %2 cannot be written").arg(Name).arg(w.CTRL[0].iOptions));
            TerminateError(0);
            break;
        }
        NameOfAction = Name;
        WakeUpTo(500, 1);
        break;
    case 1:
        if (StepEntered(AWhat))
            WakeUpTo(500, 2);
        break;
    case 2:
        if (StepEntered(AWhat))
            WakeUpTo(1000, 3);
        break;
    case 3:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_FIXSTRUCT, 3000, 4);
        break;
    case 4:
        // The answer to the structure request is not examined.
        if (fDoReset)
            SendCmdTo(PBCB_REC_ERASE, 14000, 5);
        else
            SetTimerTo(100, 10);
        break;
    case 5:
        if (AWhat == ACTRES_ACK)
            SetTimerTo(2000, 10);
        else
            Unexpected();
        break;
    case 10:
        if (!StepEntered(AWhat))
            break;
        MakePBBRecWrite(*SPkt, user, uint32_t(int64_t(PBB_LimnNow(w.iOptions & CTRL_OPT_UTC)) + fStartDelay),
                        quint16(w.iOptions), quint16(w.MASK.Words[0]), w.sName);
        SendPktTo(4000, 11);
        break;
    case 11: AckTo(AWhat, 12); break;
    case 12:
        if (!StepEntered(AWhat))
            break;
        if (PBB_MakeCtrl(*SPkt, *fTarget, w.CTRL[0], user))
            SendPktTo(4000, 13);
        else
            TerminateError(0);
        break;
    case 13: AckTo(AWhat, 14); break;
    case 14:
        if (!StepEntered(AWhat))
            break;
        PBB_MakeInfoWrite(*SPkt, w);
        SendPktTo(4000, 15);
        break;
    case 15: AckTo(AWhat, 20); break;
    case 20:
        if (!StepEntered(AWhat))
            break;
        MakePBBRecStart(*SPkt, user, 0);
        SendPktTo(3000, 21);
        break;
    case 21:
        if (AWhat == ACTRES_ACK)
            TerminateOK(0);
        else
            Unexpected();
        break;
    default: TerminateError(0); break;
    }
    return Action;
}

// ------------------------------------------------------------- TVLControlPBB

int TVLControlPBB::ExeHandler(int AWhat)
{
    if (!HandlerReady(AWhat, true))
        return Action;
    const TCtrl& c = fTarget->WRITE.CTRL[0];
    switch (Action) {
    case 0: {
        if (!StepEntered(AWhat))
            break;
        // Refused before the existing programs are cleared; the request last held in
        // the send packet must never go out in its place.
        if (!PBB_CanWriteCtrl(c)) {
            TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: program type %2 cannot be written").arg(Name).arg(c.iOptions));
            TerminateError(0);
            break;
        }
        NameOfAction = Name;
        const bool keep = c.Priority != 0 && c.Start != 0;
        WakeUpTo(1500, keep ? 3 : 1);
        break;
    }
    case 1:
        if (AWhat == ACTRES_TIMEOUT)
            SendCmdTo(PBCB_REC_CONTROL_CLEAR, 3500, 2);
        else
            Reset(0, -1);
        break;
    case 2:
        if (AWhat == ACTRES_ACK)
            SetTimerTo(200, 3);
        else
            Unexpected();
        break;
    case 3:
        if (!StepEntered(AWhat))
            break;
        if (PBB_MakeCtrl(*SPkt, *fTarget, c, quint16(fUser)))
            SendPktTo(3000, 4);
        else
            TerminateError(0);
        break;
    case 4:
        if (AWhat == ACTRES_ACK)
            TerminateOK(0);
        else
            Unexpected();
        break;
    default: TerminateError(0); break;
    }
    return Action;
}

// --------------------------------------------------------- TVLWriteSenOptPBB

void TVLWriteSenOptPBB::ChannelWritten(int AWhat, int ANext, bool& (*AChanged)(TSensor&))
{
    // An ACK settles the channel's edit; a NAK leaves it pending and goes on with the next channel.
    if (AWhat == ACTRES_ACK) {
        if (TSensor* s = SensorAt(Count)) {
            AChanged(*s) = false;
            IsFirst = false;
            SetTimerTo(100, ANext);
        }
    } else if (AWhat == ACTRES_NAK) {
        SetTimerTo(100, ANext);
    } else {
        Unexpected();
    }
}

void TVLWriteSenOptPBB::NextChannel(int AStep, int AAfter)
{
    ++Count;
    SetTimerTo(100, Count < NumOfSen() ? AStep : AAfter);
}

int TVLWriteSenOptPBB::ExeHandler(int AWhat)
{
    if (!HandlerReady(AWhat, true))
        return Action;
    const quint16 user = quint16(fUser);
    switch (Action) {
    case 0:
        if (!StepEntered(AWhat))
            break;
        NameOfAction = Name;
        Count = 0;
        IsFirst = true;
        WakeUpTo(1000, NumOfSen() > 0 ? 1 : 20);
        break;
    case 1: {
        if (!StepEntered(AWhat))
            break;
        TSensor* s = SensorAt(Count);
        if (!s)
            break;
        const TSensorCalcSet& c = s->WRITE.CALC;
        if (!c.bIsChanged) {
            SetTimerTo(100, 3);
            break;
        }
        if (s->IsPrsSensor()) {
            // The reference pressure is the channel's reading now, in Pa.
            const qint32 pa = VL_RoundToInt<qint32>(s->BaseValToUnitVal(UNIT_ID_PRS_PA, PBB_ReadingInBase(*s)));
            MakePBBCalcWrite(*SPkt, IsFirst, user, quint8(Count), c.iUnitID[0], UNIT_ID_PRS_PA, c.iParam[0], pa);
        } else {
            MakePBBCalcWrite(*SPkt, IsFirst, user, quint8(Count), c.iUnitID[0], c.iUnitID[1], c.iParam[0],
                             c.iParam[1]);
        }
        SendPktTo(2000, 2);
        break;
    }
    case 2:
        ChannelWritten(AWhat, 3, [](TSensor& s) -> bool& { return s.WRITE.CALC.bIsChanged; });
        break;
    case 3:
        if (StepEntered(AWhat))
            NextChannel(1, 10);
        break;
    case 10:
        if (!StepEntered(AWhat))
            break;
        Count = 0;
        IsFirst = true;
        SetTimerTo(100, 11);
        break;
    case 11: {
        if (!StepEntered(AWhat))
            break;
        TSensor* s = SensorAt(Count);
        if (!s)
            break;
        if (!s->WRITE.ALIAS.bIsChanged) {
            SetTimerTo(100, 13);
            break;
        }
        PBB_MakeViewWrite(*SPkt, IsFirst, user, quint8(Count), *s, true);
        SendPktTo(2000, 12);
        break;
    }
    case 12:
        ChannelWritten(AWhat, 13, [](TSensor& s) -> bool& { return s.WRITE.ALIAS.bIsChanged; });
        break;
    case 13:
        if (StepEntered(AWhat))
            NextChannel(11, 20);
        break;
    case 20:
        if (StepEntered(AWhat))
            TerminateOK(0);
        break;
    default: TerminateError(0); break;
    }
    return Action;
}

// ---------------------------------------------------------- TVLReadSenOptPBB

void TVLReadSenOptPBB::NextChannel(int AStep, int AAfter)
{
    ++Count;
    SetTimerTo(100, Count < NumOfSen() ? AStep : AAfter);
}

int TVLReadSenOptPBB::ExeHandler(int AWhat)
{
    if (!HandlerReady(AWhat, true))
        return Action;
    switch (Action) {
    case 0:
        if (!StepEntered(AWhat))
            break;
        NameOfAction = Name;
        Count = 0;
        WakeUpTo(1000, NumOfSen() > 0 ? 1 : 20);
        break;
    case 1: {
        if (!StepEntered(AWhat))
            break;
        TSensor* s = SensorAt(Count);
        if (!s)
            break;
        s->READ.ALIAS.Clear();
        if (s->IsAI())
            MakePBBViewAIRead(*SPkt, quint8(Count));
        else
            MakePBBViewRead(*SPkt, quint8(Count));
        SendPktTo(2000, 2);
        break;
    }
    case 2: {
        TSensor* s = SensorAt(Count);
        if (!s)
            break;
        if (AWhat == ACTRES_NAK ||
            (IsProbeReply(AWhat, s->IsAI() ? PBCB_VALUE_VIEW_READ_ADC : PBCB_VALUE_VIEW_READ) &&
             PBBReply::GetView(*RPkt, *s)))
            NextChannel(1, 10);
        else
            Unexpected();
        break;
    }
    case 10:
        if (!StepEntered(AWhat))
            break;
        Count = 0;
        SetTimerTo(100, 11);
        break;
    case 11: {
        if (!StepEntered(AWhat))
            break;
        TSensor* s = SensorAt(Count);
        if (!s)
            break;
        s->ClearCALC(s->READ.CALC);
        MakePBBCalcRead(*SPkt, quint8(Count));
        SendPktTo(2000, 12);
        break;
    }
    case 12: {
        TSensor* s = SensorAt(Count);
        if (!s)
            break;
        if (AWhat == ACTRES_NAK || (IsProbeReply(AWhat, PBCB_VALUE_CALC_READ) && PBBReply::GetCalc(*RPkt, *s)))
            NextChannel(11, 20);
        else
            Unexpected();
        break;
    }
    case 20: {
        if (!StepEntered(AWhat))
            break;
        const TInfo& i = fTarget->READ.INFO;
        fTarget->AssignROKandGOK(i.dROKInBaseUnit, i.dGOKInBaseUnit);
        fTarget->AssignAngle(i.dAngle);
        TerminateOK(0);
        break;
    }
    default: TerminateError(0); break;
    }
    return Action;
}

// ---------------------------------------------------------- TVLWriteAlarmPBB

int TVLWriteAlarmPBB::ExeHandler(int AWhat)
{
    if (!HandlerReady(AWhat, true))
        return Action;
    // Checked before anything is sent: a channel the probe does not have has no alarm.
    if (fSenIndex < 0 || fSenIndex >= NumOfSen()) {
        TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: no channel %2").arg(Name).arg(fSenIndex));
        TerminateError(0);
        return Action;
    }
    const quint8 ch = quint8(fSenIndex);
    const TSensorAlarmSet& a = fTarget->SEN[ch].WRITE.ALARM;
    switch (Action) {
    case 0:
        if (!StepEntered(AWhat))
            break;
        NameOfAction = Name;
        WakeUpTo(1000, 1);
        break;
    case 1:
        if (!StepEntered(AWhat))
            break;
        if (!a.bIsLowDefined && !a.bIsHighDefined) {
            SetTimerTo(100, 5);
            break;
        }
        PBB_MakeAlarmWrite(*SPkt, quint16(fUser), ch, a);
        SendPktTo(3000, 2);
        break;
    case 2:
        if (AWhat == ACTRES_ACK)
            SetTimerTo(100, fEnableNow ? 3 : 5);
        else if (AWhat == ACTRES_NAK)
            SetTimerTo(100, 5);
        else
            Unexpected();
        break;
    case 3:
        if (!StepEntered(AWhat))
            break;
        MakePBBAlarmOnOff(*SPkt, quint16(fUser), ch, a.bIsLowEnabled, a.bIsHighEnabled);
        SendPktTo(3000, 4);
        break;
    case 4:
        if (AWhat == ACTRES_ACK)
            SetTimerTo(100, 5);
        else
            Unexpected();
        break;
    case 5:
        if (StepEntered(AWhat))
            TerminateOK(0);
        break;
    default: TerminateError(0); break;
    }
    return Action;
}

// ----------------------------------------------------------- TVLReadAlarmPBB

int TVLReadAlarmPBB::ExeHandler(int AWhat)
{
    if (!HandlerReady(AWhat, true))
        return Action;
    TVLTarget& t = *fTarget;
    switch (Action) {
    case 0:
        if (!StepEntered(AWhat))
            break;
        NameOfAction = Name;
        Count = 0;
        if (!t.UseAlarmOption()) {
            TerminateError(0);
            break;
        }
        WakeUpTo(1000, 1);
        break;
    case 1:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_ALARM_PRESET_READ, 2000, 2);
        break;
    case 2:
        if (AWhat == ACTRES_NAK)
            SetTimerTo(100, 7);
        else if (IsProbeReply(AWhat, PBCB_ALARM_PRESET_READ) && PBBReply::GetAlarmPreset(*RPkt, t.READ))
            SetTimerTo(100, 3);
        else
            Unexpected();
        break;
    case 3:
        if (!StepEntered(AWhat))
            break;
        Count = 0;
        SetTimerTo(100, PBBReply::UseAllChannelAlarms(t, fGetMultiSN) ? 10 : NumOfSen() > 0 ? 4 : 7);
        break;
    case 4: {
        if (!StepEntered(AWhat))
            break;
        TSensor* s = SensorAt(Count);
        if (!s)
            break;
        s->ClearALARM(s->READ.ALARM);
        MakePBBAlarmRead(*SPkt, quint8(Count));
        SendPktTo(2000, 5);
        break;
    }
    case 5: {
        TSensor* s = SensorAt(Count);
        if (!s)
            break;
        if (AWhat == ACTRES_ACK || AWhat == ACTRES_NAK ||
            (IsProbeReply(AWhat, PBCB_ALARM_READ) && PBBReply::GetAlarm(*RPkt, 0, s->READ.ALARM, s->GetDensity())))
            SetTimerTo(100, 6);
        else
            Unexpected();
        break;
    }
    case 6:
        if (!StepEntered(AWhat))
            break;
        ++Count;
        SetTimerTo(100, Count < NumOfSen() ? 4 : 7);
        break;
    case 7:
    case 12:
        if (StepEntered(AWhat))
            TerminateOK(0);
        break;
    case 10:
        if (!StepEntered(AWhat))
            break;
        MakePBBAlarmRead(*SPkt, PBB_ALL_CHANNELS);
        SendPktTo(3000, 11);
        break;
    case 11:
        if (AWhat == ACTRES_ACK || AWhat == ACTRES_NAK) {
            SetTimerTo(100, 12);
        } else if (IsProbeReply(AWhat, PBCB_ALARM_READ)) {
            PBBReply::GetAllAlarms(*RPkt, t);
            SetTimerTo(100, 12);
        } else {
            Unexpected();
        }
        break;
    default: TerminateError(0); break;
    }
    return Action;
}
