#include "VLExecPBB.h"

using namespace VLExecPBB;

bool TVLExecPBB::Dispatch(const TVLExecItem& AItem)
{
    switch (AItem.What) {
    case DO_QUERY:
        return DoQuery(AItem.StartAt, AItem.Delay);
    case DO_VALUE:
        return DoValue(AItem.StartAt, AItem.Delay);
    case DO_RECORD:
        return DoRecord(AItem.StartAt, AItem.Delay);
    case DO_CONTROL:
        return DoControl(AItem.StartAt, AItem.Delay);
    case DO_CONTROL_CLEAR:
        return DoControlClear(AItem.StartAt, AItem.Delay);
    case DO_DELAY:
        return DoDelay(AItem.StartAt, AItem.Delay);
    case DO_READ:
        return DoRead(AItem.StartAt, AItem.Delay);
    case DO_READAUTO:
        return DoReadAuto(AItem.StartAt, AItem.Delay);
    case DO_CALC_WRITE:
        return DoCalcWrite(AItem.StartAt, AItem.Delay);
    case DO_CALC_READ:
        return DoCalcRead(AItem.StartAt, AItem.Delay);
    case DO_VIEW_WRITE:
        return DoViewWrite(AItem.StartAt, AItem.Delay);
    case DO_VIEW_READ:
        return DoViewRead(AItem.StartAt, AItem.Delay);
    case DO_WRITE_SENOPT:
        return DoWriteSenOpt(AItem.StartAt, AItem.Delay);
    case DO_READ_SENOPT:
        return DoReadSenOpt(AItem.StartAt, AItem.Delay);
    case DO_WRITE_MPANDTS:
        return DoWriteMPandTS(AItem.StartAt, AItem.Delay);
    case DO_READ_MPANDTS:
        return DoReadMPandTS(AItem.StartAt, AItem.Delay);
    case DO_REC_ERASE:
        return DoRecErase(AItem.StartAt, AItem.Delay);
    case DO_REC_SUSPEND:
        return DoRecSuspend(AItem.StartAt, AItem.Delay);
    case DO_REC_START:
        return DoRecStart(AItem.StartAt, AItem.Delay);
    case DO_RECINFO_WRITE:
        return DoRecInfoWrite(AItem.StartAt, AItem.Delay);
    case DO_RECINFO_READ:
        return DoRecInfoRead(AItem.StartAt, AItem.Delay);
    case DO_ALARM_WRITE:
        return DoAlarmWrite(AItem.StartAt, AItem.Delay);
    case DO_ALARM_READ:
        return DoAlarmRead(AItem.StartAt, AItem.Delay);
    case DO_ALARM_ON:
        return DoAlarmOn(AItem.StartAt, AItem.Delay, AItem.Param1);
    case DO_ALARM_OFF:
        return DoAlarmOff(AItem.StartAt, AItem.Delay, AItem.Param1);
    case DO_ALARM_RESET:
        return DoAlarmReset(AItem.StartAt, AItem.Delay, AItem.Param1);
    case DO_ALARM_PRESET:
        return DoAlarmPreset(AItem.StartAt, AItem.Delay);
    case DO_REMOTE:
        return DoRemote(AItem.StartAt, AItem.Delay);
    case DO_USERTEXT:
        return DoUserText(AItem.StartAt, AItem.Delay);
    case DO_USERCPOINT:
        return DoUserCPoint(AItem.StartAt, AItem.Delay);
    case DO_WAKEUP:
        return DoWakeUp(AItem.StartAt, AItem.Delay);
    case DO_RTC:
        return DoRtc(AItem.StartAt, AItem.Delay);
    case DO_TOOL_0:
        return DoTool0(AItem.StartAt, AItem.Delay);
    case DO_TOOL_1:
        return DoTool1(AItem.StartAt, AItem.Delay);
    case DO_TOOL_2:
        return DoTool2(AItem.StartAt, AItem.Delay);
    case DO_TOOL_3:
        return DoTool3(AItem.StartAt, AItem.Delay);
    case DO_TOOL_4:
        return DoTool4(AItem.StartAt, AItem.Delay);
    case DO_TOOL_5:
        return DoTool5(AItem.StartAt, AItem.Delay);
    case DO_TOOL_6:
        return DoTool6(AItem.StartAt, AItem.Delay);
    case DO_TOOL_7:
        return DoTool7(AItem.StartAt, AItem.Delay);
    default:
        return false;
    }
}

bool TVLExecPBB::DoQuery(int AStartAt, int ADelay)
{
    if (!OnQuery)
        return false;
    OnQuery(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoValue(int AStartAt, int ADelay)
{
    if (!OnValue)
        return false;
    OnValue(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoRecord(int AStartAt, int ADelay)
{
    if (!OnRecord)
        return false;
    OnRecord(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoControl(int AStartAt, int ADelay)
{
    if (!OnControl)
        return false;
    OnControl(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoControlClear(int AStartAt, int ADelay)
{
    if (!OnControlClear)
        return false;
    OnControlClear(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoDelay(int AStartAt, int ADelay)
{
    if (!OnDelay)
        return false;
    OnDelay(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoRead(int AStartAt, int ADelay)
{
    if (!OnRead)
        return false;
    OnRead(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoReadAuto(int AStartAt, int ADelay)
{
    if (!OnReadAuto)
        return false;
    OnReadAuto(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoUserText(int AStartAt, int ADelay)
{
    if (!OnUserText)
        return false;
    OnUserText(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoUserCPoint(int AStartAt, int ADelay)
{
    if (!OnUserCPoint)
        return false;
    OnUserCPoint(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoCalcWrite(int AStartAt, int ADelay)
{
    if (!OnCalcWrite)
        return false;
    OnCalcWrite(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoCalcRead(int AStartAt, int ADelay)
{
    if (!OnCalcRead)
        return false;
    OnCalcRead(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoViewWrite(int AStartAt, int ADelay)
{
    if (!OnViewWrite)
        return false;
    OnViewWrite(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoViewRead(int AStartAt, int ADelay)
{
    if (!OnViewRead)
        return false;
    OnViewRead(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoWriteSenOpt(int AStartAt, int ADelay)
{
    if (!OnWriteSenOpt)
        return false;
    OnWriteSenOpt(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoReadSenOpt(int AStartAt, int ADelay)
{
    if (!OnReadSenOpt)
        return false;
    OnReadSenOpt(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoWriteMPandTS(int AStartAt, int ADelay)
{
    if (!OnWriteMPandTS)
        return false;
    OnWriteMPandTS(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoReadMPandTS(int AStartAt, int ADelay)
{
    if (!OnReadMPandTS)
        return false;
    OnReadMPandTS(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoRecErase(int AStartAt, int ADelay)
{
    if (!OnRecErase)
        return false;
    OnRecErase(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoRecSuspend(int AStartAt, int ADelay)
{
    if (!OnRecSuspend)
        return false;
    OnRecSuspend(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoRecStart(int AStartAt, int ADelay)
{
    if (!OnRecStart)
        return false;
    OnRecStart(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoRecInfoWrite(int AStartAt, int ADelay)
{
    if (!OnRecInfoWrite)
        return false;
    OnRecInfoWrite(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoRecInfoRead(int AStartAt, int ADelay)
{
    if (!OnRecInfoRead)
        return false;
    OnRecInfoRead(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoAlarmWrite(int AStartAt, int ADelay)
{
    if (!OnAlarmWrite)
        return false;
    OnAlarmWrite(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoAlarmRead(int AStartAt, int ADelay)
{
    if (!OnAlarmRead)
        return false;
    OnAlarmRead(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoAlarmOn(int AStartAt, int ADelay, int AParam)
{
    if (!OnAlarmOn)
        return false;
    OnAlarmOn(this, AStartAt, ADelay, AParam);
    return true;
}

bool TVLExecPBB::DoAlarmOff(int AStartAt, int ADelay, int AParam)
{
    if (!OnAlarmOff)
        return false;
    OnAlarmOff(this, AStartAt, ADelay, AParam);
    return true;
}

bool TVLExecPBB::DoAlarmReset(int AStartAt, int ADelay, int AParam)
{
    if (!OnAlarmReset)
        return false;
    OnAlarmReset(this, AStartAt, ADelay, AParam);
    return true;
}

bool TVLExecPBB::DoAlarmPreset(int AStartAt, int ADelay)
{
    if (!OnAlarmPreset)
        return false;
    OnAlarmPreset(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoRemote(int AStartAt, int ADelay)
{
    if (!OnRemote)
        return false;
    OnRemote(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoWakeUp(int AStartAt, int ADelay)
{
    if (!OnWakeUp)
        return false;
    OnWakeUp(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoRtc(int AStartAt, int ADelay)
{
    if (!OnRtc)
        return false;
    OnRtc(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoTool0(int AStartAt, int ADelay)
{
    if (!OnTool0)
        return false;
    OnTool0(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoTool1(int AStartAt, int ADelay)
{
    if (!OnTool1)
        return false;
    OnTool1(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoTool2(int AStartAt, int ADelay)
{
    if (!OnTool2)
        return false;
    OnTool2(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoTool3(int AStartAt, int ADelay)
{
    if (!OnTool3)
        return false;
    OnTool3(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoTool4(int AStartAt, int ADelay)
{
    if (!OnTool4)
        return false;
    OnTool4(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoTool5(int AStartAt, int ADelay)
{
    if (!OnTool5)
        return false;
    OnTool5(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoTool6(int AStartAt, int ADelay)
{
    if (!OnTool6)
        return false;
    OnTool6(this, AStartAt, ADelay);
    return true;
}

bool TVLExecPBB::DoTool7(int AStartAt, int ADelay)
{
    if (!OnTool7)
        return false;
    OnTool7(this, AStartAt, ADelay);
    return true;
}
