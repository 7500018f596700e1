/*
 * Runs the short dialogues that set up a probe: starting a recording, writing its control program,
 * and writing or reading the channel and alarm settings. Each action is a state machine whose
 * ExeHandler takes one event; a step builds a request in the shared send packet, and the step
 * named with it judges the answer as ACK, NAK or packet. What is sent comes mainly from the WRITE
 * side of the probe model, and replies fill its READ side. Count carries the channel through the
 * loops, so it is reset before each pass. A program that cannot be put into a packet is refused
 * before the first wake-up.
 */
#include "VLActionPBBRec.h"

#include <QDateTime>
#include <QTimeZone>
#include <limits>

#include "VLDateTime.h"
#include "VLMakePBB.h"
#include "VLNumConv.h"
#include "VLTime.h"

namespace {

// The steps of the six actions; a step named _ACK or _REPLY waits for the answer to
// the request before it.
enum : int {  // TVLRecordPBB
    RR_WAKE_UP = 0,
    RR_WAKE_UP_2 = 1,
    RR_WAKE_UP_3 = 2,
    RR_STRUCT = 3,
    RR_STRUCT_REPLY = 4,
    // The erase request leaves from RR_STRUCT_REPLY, so it has no sending step of its own.
    RR_ERASE_ACK = 5,
    RR_REC_WRITE = 10,
    RR_REC_WRITE_ACK = 11,
    RR_CTRL_WRITE = 12,
    RR_CTRL_WRITE_ACK = 13,
    RR_INFO_WRITE = 14,
    RR_INFO_WRITE_ACK = 15,
    RR_START = 20,
    RR_START_ACK = 21,
};
enum : int { CT_WAKE_UP = 0, CT_CLEAR = 1, CT_CLEAR_ACK = 2, CT_WRITE = 3, CT_WRITE_ACK = 4 };  // TVLControlPBB
enum : int {  // TVLWriteSenOptPBB: the calculation settings, then the display settings
    WS_WAKE_UP = 0,
    WS_CALC = 1,
    WS_CALC_ACK = 2,
    // ExeHandler hands this step and WS_VIEW_NEXT to ChannelWritten as the plain numbers 3 and 13,
    // so renumbering them means changing those calls too.
    WS_CALC_NEXT = 3,
    WS_VIEWS = 10,
    WS_VIEW = 11,
    WS_VIEW_ACK = 12,
    WS_VIEW_NEXT = 13,
    WS_DONE = 20,
};
enum : int {  // TVLReadSenOptPBB: the display settings, then the calculation settings
    RS_WAKE_UP = 0,
    RS_VIEW = 1,
    RS_VIEW_REPLY = 2,
    RS_CALCS = 10,
    RS_CALC = 11,
    RS_CALC_REPLY = 12,
    RS_DONE = 20,
};
// TVLWriteAlarmPBB: the alarm settings first, then the request that switches the limits on or off.
enum : int { WA_WAKE_UP = 0, WA_WRITE = 1, WA_WRITE_ACK = 2, WA_ONOFF = 3, WA_ONOFF_ACK = 4, WA_DONE = 5 };
enum : int {  // TVLReadAlarmPBB: one channel at a time, or all channels in one request
    RA_WAKE_UP = 0,
    RA_PRESET = 1,
    RA_PRESET_REPLY = 2,
    RA_CHOOSE = 3,
    RA_ALARM = 4,
    RA_ALARM_REPLY = 5,
    RA_NEXT = 6,
    RA_DONE = 7,
    RA_ALL = 10,
    RA_ALL_REPLY = 11,
    RA_ALL_DONE = 12,
};

}  // namespace

// ------------------------------------------------------------------- helpers

uint32_t PBB_LimnNow(bool AUTC)
{
    const TDateTime now = Now();
    const uint32_t local = TIME_GetLimnTime(now);
    if (!AUTC)
        return local;
    // The zone's offset is taken for this very moment, so summer time is included. With an offset
    // of 7200 seconds, a local count of 10000 becomes 2800.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime at(DateTimeToQDate(now), DateTimeToQTime(now), zone);
    // Signed and 64 bits wide, because the difference can fall below 0 east of Greenwich and rise
    // past the top of the range west of it; both ends are cut off on return.
    const int64_t utc = int64_t(local) - zone.offsetFromUtc(at);
    return utc < 0 ? 0 : uint32_t(std::min<int64_t>(utc, TIME_MaxLimnTime));
}

// The gate for both actions that write a program: they ask it in their wake-up step, and
// PBB_MakeCtrl asks again before building. Fixed intervals and tables pass; an event program or
// any other type does not.
bool PBB_CanWriteCtrl(const TCtrl& ACtrl)
{
    switch (ACtrl.iOptions) {
    // The interval is handed on as a signed 32-bit number, so anything above 2147483647 would turn
    // negative; 0 would give no interval at all.
    case PBDB_OPT_DELTA: return ACtrl.DELTA > 0 && ACtrl.DELTA <= uint32_t(std::numeric_limits<qint32>::max());
    // An empty table holds no step to record by, and a count above the limit would reach past the
    // item array.
    case PBDB_OPT_TABLE: return ACtrl.TABLE.NumOfItem >= 1 && ACtrl.TABLE.NumOfItem <= MAX_CTRL_TAB_ITEM;
    default: return false;
    }
}

// On false the packet is left as it was and still holds an earlier request, so the caller must not
// send it. A table goes out in its own form; for a fixed interval the probe model decides between
// the 32-bit form and the older one.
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
    // The angle is kept as a whole number of hundredths, so 4550 is passed on as 45.5. The user
    // comes from AData here and not from the action, unlike in the other requests.
    MakePBBRecInfoWrite(APkt, AData.iUser, i.iGOKUnit, i.iROKUnit, i.iGOK, i.iROK, i.iMediaDensity, i.iAngle / 100.0,
                        i.sTSName, i.sMPName);
}

void PBB_MakeAlarmWrite(TVLPktOUT& APkt, quint16 AUser, quint8 AChannel, const TSensorAlarmSet& AAlarm)
{
    MakePBBAlarmWrite(APkt, AUser, AChannel, AAlarm.iUnitID, AAlarm.iModeID, AAlarm.iOptions, AAlarm.iLow,
                      AAlarm.iHigh, AAlarm.iRepMode, AAlarm.iRepOptions, AAlarm.iRepTime, AAlarm.iRepValue);
}

// The analogue form, which adds the alias range and unit, needs both the caller's wish and a
// channel that is of that kind; otherwise the plain form is built. The values come from WRITE, so
// edits must be placed there first.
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

// Converts in two stages, from digits to the sensor's own unit and from there to the base unit. It
// sends no request, so the result is as recent as the iValueDig held in the model.
double PBB_ReadingInBase(TSensor& ASensor)
{
    return ASensor.SensorValToBaseVal(ASensor.iSensorUnitID, ASensor.DigitValToSensorVal(ASensor.iValueDig));
}

// -------------------------------------------------------------- TVLRecordPBB

void TVLRecordPBB::AckTo(int AWhat, int ANext)
{
    // A NAK goes to Unexpected as well, so the next part of the set-up never follows one that the
    // probe refused.
    if (AWhat == ACTRES_ACK)
        SetTimerTo(100, ANext);
    else
        Unexpected();
}

// The order is three wake-ups, the structure request, an erase if wanted, then recording set-up,
// program and site information, and the start last. Each of the three writes and the erase must be
// acknowledged before the next step, so the start request is sent only to a probe that has taken
// the whole set-up.
int TVLRecordPBB::ExeHandler(int AWhat)
{
    if (!HandlerReady(AWhat, true))
        return Action;
    TTargetData& w = fTarget->WRITE;
    const quint16 user = quint16(fUser);
    switch (Action) {
    case RR_WAKE_UP:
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
        WakeUpTo(500, RR_WAKE_UP_2);
        break;
    case RR_WAKE_UP_2:
        if (StepEntered(AWhat))
            WakeUpTo(500, RR_WAKE_UP_3);
        break;
    case RR_WAKE_UP_3:
        if (StepEntered(AWhat))
            WakeUpTo(1000, RR_STRUCT);
        break;
    case RR_STRUCT:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_FIXSTRUCT, 3000, RR_STRUCT_REPLY);
        break;
    // Whatever event arrives leads on, a time-out or a NAK included, so a probe that gives no
    // answer to this request is still set up.
    case RR_STRUCT_REPLY:
        // The answer to the structure request is not examined.
        if (fDoReset)
            SendCmdTo(PBCB_REC_ERASE, 14000, RR_ERASE_ACK);
        else
            SetTimerTo(100, RR_REC_WRITE);
        break;
    // Erasing gets up to 14 seconds for its ACK and a further pause of 2 seconds before the first
    // write, where the other steps follow after 100 ms.
    case RR_ERASE_ACK:
        if (AWhat == ACTRES_ACK)
            SetTimerTo(2000, RR_REC_WRITE);
        else
            Unexpected();
        break;
    case RR_REC_WRITE:
        if (!StepEntered(AWhat))
            break;
        // The clock is read when the packet is built, so a repeated step sends a new time: at 1000
        // with a delay of 60 it is 1060. The sum is formed in 64 bits before it is narrowed.
        // CTRL_OPT_UTC decides whether it counts in UTC or local time, and only the first word of
        // the channel mask goes out.
        MakePBBRecWrite(*SPkt, user, uint32_t(int64_t(PBB_LimnNow(w.iOptions & CTRL_OPT_UTC)) + fStartDelay),
                        quint16(w.iOptions), quint16(w.MASK.Words[0]), w.sName);
        SendPktTo(4000, RR_REC_WRITE_ACK);
        break;
    case RR_REC_WRITE_ACK: AckTo(AWhat, RR_CTRL_WRITE); break;
    case RR_CTRL_WRITE:
        if (!StepEntered(AWhat))
            break;
        // Asked again although the wake-up step has checked it: if building fails, the send packet
        // still holds the recording set-up, which must not go out a second time as the program.
        if (PBB_MakeCtrl(*SPkt, *fTarget, w.CTRL[0], user))
            SendPktTo(4000, RR_CTRL_WRITE_ACK);
        else
            TerminateError(0);
        break;
    case RR_CTRL_WRITE_ACK: AckTo(AWhat, RR_INFO_WRITE); break;
    case RR_INFO_WRITE:
        if (!StepEntered(AWhat))
            break;
        PBB_MakeInfoWrite(*SPkt, w);
        SendPktTo(4000, RR_INFO_WRITE_ACK);
        break;
    case RR_INFO_WRITE_ACK: AckTo(AWhat, RR_START); break;
    case RR_START:
        if (!StepEntered(AWhat))
            break;
        // Sent only after the site information was acknowledged, as the last request of the
        // dialogue.
        MakePBBRecStart(*SPkt, user, 0);
        SendPktTo(3000, RR_START_ACK);
        break;
    case RR_START_ACK:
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
    // Only the first program of the WRITE side is sent in a run.
    const TCtrl& c = fTarget->WRITE.CTRL[0];
    switch (Action) {
    case CT_WAKE_UP: {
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
        // A program with both a priority and a start time is added to those in the probe; any
        // other replaces them. Priority 1 with start 0 therefore clears first, while priority 1
        // with a start time goes straight to CT_WRITE.
        const bool keep = c.Priority != 0 && c.Start != 0;
        WakeUpTo(1500, keep ? CT_WRITE : CT_CLEAR);
        break;
    }
    case CT_CLEAR:
        // The time-out is the normal event here, as it ends the wait after the wake-up. Anything
        // else sends the action back to the wake-up, so that the programs are not cleared on a
        // stray answer.
        if (AWhat == ACTRES_TIMEOUT)
            SendCmdTo(PBCB_REC_CONTROL_CLEAR, 3500, CT_CLEAR_ACK);
        else
            Reset(CT_WAKE_UP, -1);
        break;
    case CT_CLEAR_ACK:
        // Without an ACK the new program is not written, since the old ones may still be in the
        // probe.
        if (AWhat == ACTRES_ACK)
            SetTimerTo(200, CT_WRITE);
        else
            Unexpected();
        break;
    case CT_WRITE:
        if (!StepEntered(AWhat))
            break;
        if (PBB_MakeCtrl(*SPkt, *fTarget, c, quint16(fUser)))
            SendPktTo(3000, CT_WRITE_ACK);
        else
            TerminateError(0);
        break;
    case CT_WRITE_ACK:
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
            // AChanged returns a reference to the flag to be settled, so one routine serves both
            // the calculation and the display edits. The flag falls only on an ACK, so a refused
            // edit is sent again in a later run.
            AChanged(*s) = false;
            // Dropped only once a write was taken: if channel 0 is refused, the request for
            // channel 1 still goes out marked as the first.
            IsFirst = false;
            SetTimerTo(100, ANext);
        }
    } else if (AWhat == ACTRES_NAK) {
        SetTimerTo(100, ANext);
    } else {
        Unexpected();
    }
}

// Channels count from 0, so with three of them Count 1 and 2 lead back to AStep and 3 leads to
// AAfter.
void TVLWriteSenOptPBB::NextChannel(int AStep, int AAfter)
{
    ++Count;
    SetTimerTo(100, Count < NumOfSen() ? AStep : AAfter);
}

// Makes two passes over the channels, the calculation settings first and the display settings
// second. Each pass starts with Count 0 and IsFirst set, and a channel without an edit passes to
// the next one without a request.
int TVLWriteSenOptPBB::ExeHandler(int AWhat)
{
    if (!HandlerReady(AWhat, true))
        return Action;
    const quint16 user = quint16(fUser);
    switch (Action) {
    case WS_WAKE_UP:
        if (!StepEntered(AWhat))
            break;
        NameOfAction = Name;
        Count = 0;
        IsFirst = true;
        // A probe without channels is woken and the action ends well, since SensorAt(0) would have
        // nothing to give.
        WakeUpTo(1000, NumOfSen() > 0 ? WS_CALC : WS_DONE);
        break;
    case WS_CALC: {
        if (!StepEntered(AWhat))
            break;
        TSensor* s = SensorAt(Count);
        if (!s)
            break;
        const TSensorCalcSet& c = s->WRITE.CALC;
        if (!c.bIsChanged) {
            SetTimerTo(100, WS_CALC_NEXT);
            break;
        }
        // On a pressure channel the second unit and parameter of the edit are not used: a value
        // worked out here takes their place. Other channels send both pairs as they stand in
        // WRITE.
        if (s->IsPrsSensor()) {
            // The reference pressure is the channel's reading now, in Pa.
            const qint32 pa = VL_RoundToInt<qint32>(s->BaseValToUnitVal(UNIT_ID_PRS_PA, PBB_ReadingInBase(*s)));
            MakePBBCalcWrite(*SPkt, IsFirst, user, quint8(Count), c.iUnitID[0], UNIT_ID_PRS_PA, c.iParam[0], pa);
        } else {
            MakePBBCalcWrite(*SPkt, IsFirst, user, quint8(Count), c.iUnitID[0], c.iUnitID[1], c.iParam[0],
                             c.iParam[1]);
        }
        SendPktTo(2000, WS_CALC_ACK);
        break;
    }
    case WS_CALC_ACK:
        ChannelWritten(AWhat, 3, [](TSensor& s) -> bool& { return s.WRITE.CALC.bIsChanged; });
        break;
    case WS_CALC_NEXT:
        if (StepEntered(AWhat))
            NextChannel(WS_CALC, WS_VIEWS);
        break;
    case WS_VIEWS:
        if (!StepEntered(AWhat))
            break;
        // Both are left over from the calculation pass, where Count has reached the number of
        // channels.
        Count = 0;
        IsFirst = true;
        SetTimerTo(100, WS_VIEW);
        break;
    case WS_VIEW: {
        if (!StepEntered(AWhat))
            break;
        TSensor* s = SensorAt(Count);
        if (!s)
            break;
        // This flag stands for the OUTPUT values too, as PBB_MakeViewWrite sends them in the same
        // request. A change of unit or decimals alone must therefore raise it, or it is never
        // sent.
        if (!s->WRITE.ALIAS.bIsChanged) {
            SetTimerTo(100, WS_VIEW_NEXT);
            break;
        }
        PBB_MakeViewWrite(*SPkt, IsFirst, user, quint8(Count), *s, true);
        SendPktTo(2000, WS_VIEW_ACK);
        break;
    }
    case WS_VIEW_ACK:
        ChannelWritten(AWhat, 13, [](TSensor& s) -> bool& { return s.WRITE.ALIAS.bIsChanged; });
        break;
    case WS_VIEW_NEXT:
        if (StepEntered(AWhat))
            NextChannel(WS_VIEW, WS_DONE);
        break;
    case WS_DONE:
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
    // Called straight from the reply steps, so Count moves only when an answer was taken; a
    // request that has to be repeated stays on its channel.
    ++Count;
    SetTimerTo(100, Count < NumOfSen() ? AStep : AAfter);
}

// Reads the display settings of all channels, then their calculation settings, and finally works
// the site values into the model. Each channel's old values are cleared just before its request,
// so a channel that answers NAK ends up empty instead of showing an earlier read.
int TVLReadSenOptPBB::ExeHandler(int AWhat)
{
    if (!HandlerReady(AWhat, true))
        return Action;
    switch (Action) {
    case RS_WAKE_UP:
        if (!StepEntered(AWhat))
            break;
        NameOfAction = Name;
        Count = 0;
        WakeUpTo(1000, NumOfSen() > 0 ? RS_VIEW : RS_DONE);
        break;
    case RS_VIEW: {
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
        SendPktTo(2000, RS_VIEW_REPLY);
        break;
    }
    case RS_VIEW_REPLY: {
        TSensor* s = SensorAt(Count);
        if (!s)
            break;
        // The order of the tests matters: a NAK has no payload to take apart, and GetView runs
        // only once the packet is known to carry the expected command. That command depends on the
        // kind of channel, just as the request did. A reply GetView rejects counts as unexpected.
        if (AWhat == ACTRES_NAK ||
            (IsProbeReply(AWhat, s->IsAI() ? PBCB_VALUE_VIEW_READ_ADC : PBCB_VALUE_VIEW_READ) &&
             PBBReply::GetView(*RPkt, *s)))
            NextChannel(RS_VIEW, RS_CALCS);
        else
            Unexpected();
        break;
    }
    case RS_CALCS:
        if (!StepEntered(AWhat))
            break;
        Count = 0;
        SetTimerTo(100, RS_CALC);
        break;
    case RS_CALC: {
        if (!StepEntered(AWhat))
            break;
        TSensor* s = SensorAt(Count);
        if (!s)
            break;
        s->ClearCALC(s->READ.CALC);
        MakePBBCalcRead(*SPkt, quint8(Count));
        SendPktTo(2000, RS_CALC_REPLY);
        break;
    }
    case RS_CALC_REPLY: {
        TSensor* s = SensorAt(Count);
        if (!s)
            break;
        // A NAK means no calculation settings for this channel and is no reason to stop; READ.CALC
        // then stays as cleared.
        if (AWhat == ACTRES_NAK || (IsProbeReply(AWhat, PBCB_VALUE_CALC_READ) && PBBReply::GetCalc(*RPkt, *s)))
            NextChannel(RS_CALC, RS_DONE);
        else
            Unexpected();
        break;
    }
    case RS_DONE: {
        if (!StepEntered(AWhat))
            break;
        // Done last, after both passes have replaced the channel settings. No request fetches
        // these values here, so READ.INFO must have been filled by an earlier read.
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
    // The range check above runs on every event, so the index into SEN holds in each step and the
    // narrowing to 8 bits comes after it.
    const quint8 ch = quint8(fSenIndex);
    const TSensorAlarmSet& a = fTarget->SEN[ch].WRITE.ALARM;
    switch (Action) {
    case WA_WAKE_UP:
        if (!StepEntered(AWhat))
            break;
        NameOfAction = Name;
        WakeUpTo(1000, WA_WRITE);
        break;
    case WA_WRITE:
        if (!StepEntered(AWhat))
            break;
        // With neither limit defined there is nothing to write, and the action ends well without a
        // request beyond the wake-up.
        if (!a.bIsLowDefined && !a.bIsHighDefined) {
            SetTimerTo(100, WA_DONE);
            break;
        }
        PBB_MakeAlarmWrite(*SPkt, quint16(fUser), ch, a);
        SendPktTo(3000, WA_WRITE_ACK);
        break;
    case WA_WRITE_ACK:
        // Only an acknowledged alarm is switched on. A NAK also ends the action as OK, but without
        // the on/off request, so an OK does not prove that the alarm was taken.
        if (AWhat == ACTRES_ACK)
            SetTimerTo(100, fEnableNow ? WA_ONOFF : WA_DONE);
        else if (AWhat == ACTRES_NAK)
            SetTimerTo(100, WA_DONE);
        else
            Unexpected();
        break;
    case WA_ONOFF:
        if (!StepEntered(AWhat))
            break;
        // Both limits travel in one request, so the state of the low one is set along with the
        // high one even if only one was edited.
        MakePBBAlarmOnOff(*SPkt, quint16(fUser), ch, a.bIsLowEnabled, a.bIsHighEnabled);
        SendPktTo(3000, WA_ONOFF_ACK);
        break;
    case WA_ONOFF_ACK:
        // A NAK is not accepted here, unlike after the write before it.
        if (AWhat == ACTRES_ACK)
            SetTimerTo(100, WA_DONE);
        else
            Unexpected();
        break;
    case WA_DONE:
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
    // After the alarm presets the path splits: one request for all channels, or a loop of request,
    // reply and next channel. Both paths end in the same way.
    TVLTarget& t = *fTarget;
    switch (Action) {
    case RA_WAKE_UP:
        if (!StepEntered(AWhat))
            break;
        NameOfAction = Name;
        Count = 0;
        // A probe model without the alarm option is turned down before the wake-up, so nothing is
        // sent to it.
        if (!t.UseAlarmOption()) {
            TerminateError(0);
            break;
        }
        WakeUpTo(1000, RA_PRESET);
        break;
    case RA_PRESET:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_ALARM_PRESET_READ, 2000, RA_PRESET_REPLY);
        break;
    case RA_PRESET_REPLY:
        // When the probe refuses the presets, its channels are not asked for alarms and the read
        // ends as OK.
        if (AWhat == ACTRES_NAK)
            SetTimerTo(100, RA_DONE);
        else if (IsProbeReply(AWhat, PBCB_ALARM_PRESET_READ) && PBBReply::GetAlarmPreset(*RPkt, t.READ))
            SetTimerTo(100, RA_CHOOSE);
        else
            Unexpected();
        break;
    case RA_CHOOSE:
        if (!StepEntered(AWhat))
            break;
        Count = 0;
        // The single request is preferred where the model and fGetMultiSN allow it. Otherwise the
        // loop starts at channel 0, or the read ends at once when there are no channels.
        SetTimerTo(100, PBBReply::UseAllChannelAlarms(t, fGetMultiSN) ? RA_ALL : NumOfSen() > 0 ? RA_ALARM : RA_DONE);
        break;
    case RA_ALARM: {
        if (!StepEntered(AWhat))
            break;
        TSensor* s = SensorAt(Count);
        if (!s)
            break;
        // Cleared before the request, because an ACK or NAK in the next step brings no data and
        // then has to mean that no alarm is held.
        s->ClearALARM(s->READ.ALARM);
        MakePBBAlarmRead(*SPkt, quint8(Count));
        SendPktTo(2000, RA_ALARM_REPLY);
        break;
    }
    case RA_ALARM_REPLY: {
        TSensor* s = SensorAt(Count);
        if (!s)
            break;
        // A bare ACK is a valid answer too. The parser runs only on a packet with the right
        // command and gets the channel's density along with the settings to fill.
        if (AWhat == ACTRES_ACK || AWhat == ACTRES_NAK ||
            (IsProbeReply(AWhat, PBCB_ALARM_READ) && PBBReply::GetAlarm(*RPkt, 0, s->READ.ALARM, s->GetDensity())))
            SetTimerTo(100, RA_NEXT);
        else
            Unexpected();
        break;
    }
    case RA_NEXT:
        if (!StepEntered(AWhat))
            break;
        // Count moves in a step of its own, after the answer was accepted, so a repeated request
        // still names the same channel.
        ++Count;
        SetTimerTo(100, Count < NumOfSen() ? RA_ALARM : RA_DONE);
        break;
    case RA_DONE:
    case RA_ALL_DONE:
        if (StepEntered(AWhat))
            TerminateOK(0);
        break;
    case RA_ALL:
        if (!StepEntered(AWhat))
            break;
        // One reply answers for the whole probe, so this path needs no loop and Count stays 0; the
        // wait is 3 seconds where a single channel gets 2.
        MakePBBAlarmRead(*SPkt, PBB_ALL_CHANNELS);
        SendPktTo(3000, RA_ALL_REPLY);
        break;
    case RA_ALL_REPLY:
        if (AWhat == ACTRES_ACK || AWhat == ACTRES_NAK) {
            SetTimerTo(100, RA_ALL_DONE);
        } else if (IsProbeReply(AWhat, PBCB_ALARM_READ)) {
            PBBReply::GetAllAlarms(*RPkt, t);
            SetTimerTo(100, RA_ALL_DONE);
        } else {
            Unexpected();
        }
        break;
    default: TerminateError(0); break;
    }
    return Action;
}
