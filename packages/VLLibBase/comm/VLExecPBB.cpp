/*
 * Turns a job code taken from the queue into a call of the program's handler for it. Execute
 * passes the item to Dispatch, the switch picks the Do method of the code, and that method raises
 * its event through Fire. The result travels back the same way: true means that a handler was
 * called, not that its job succeeded, and false lets Execute trace the job and release the queue.
 */
#include "VLExecPBB.h"

using namespace VLExecPBB;

// The codes are found through the using line above; pulling in a second queue's namespace with the
// same names would make them ambiguous. Param2 reaches no event from here, and Param1 only the
// alarm on, off and reset events. A handler that needs more can read Actual of its Sender, which
// holds this item until the next one is taken.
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
    // The delay is only handed on. The queue does not wait by itself, so this job lasts until
    // SignalOK is called for it.
    case DO_DELAY:
        return DoDelay(AItem.StartAt, AItem.Delay);
    case DO_READ:
        return DoRead(AItem.StartAt, AItem.Delay);
    case DO_READAUTO:
        return DoReadAuto(AItem.StartAt, AItem.Delay);
    // Writing and reading back are two jobs. Inserted in that order, the read starts only after
    // SignalOK has ended the write.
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
    // Suspend, erase and start run in the order they were inserted. SignalOK carries no result, so
    // a failed step does not hold back the later ones; whoever notices the failure has to Flush
    // them.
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
        // Insert(DO_ALARM_ON, 0, 0, 3) arrives as OnAlarmOn(Sender, 0, 0, 3): the fourth argument
        // of Insert is Param1.
        return DoAlarmOn(AItem.StartAt, AItem.Delay, AItem.Param1);
    case DO_ALARM_OFF:
        return DoAlarmOff(AItem.StartAt, AItem.Delay, AItem.Param1);
    case DO_ALARM_RESET:
        return DoAlarmReset(AItem.StartAt, AItem.Delay, AItem.Param1);
    // Unlike the three alarm jobs above, this one drops Param1.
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
    // Eight codes lead to eight events, and none is told its number. A handler shared by several
    // can tell them apart by Actual.What, which is 53 for DO_TOOL_3.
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
    // DO_NONE and unused codes such as 9 end here. The false makes Execute trace the job and
    // signal it done, so that a wrong code costs one job and not the whole queue.
    default:
        return false;
    }
}

// The handler runs inside the queue's Execute call. It may insert follow-up jobs at once, but they
// wait while this one is pending.
bool TVLExecPBB::DoQuery(int AStartAt, int ADelay) { return Fire(OnQuery, AStartAt, ADelay); }

bool TVLExecPBB::DoValue(int AStartAt, int ADelay) { return Fire(OnValue, AStartAt, ADelay); }

bool TVLExecPBB::DoRecord(int AStartAt, int ADelay) { return Fire(OnRecord, AStartAt, ADelay); }

bool TVLExecPBB::DoControl(int AStartAt, int ADelay) { return Fire(OnControl, AStartAt, ADelay); }

bool TVLExecPBB::DoControlClear(int AStartAt, int ADelay) { return Fire(OnControlClear, AStartAt, ADelay); }

// Neither AStartAt nor ADelay is checked on the way; a zero or negative value reaches the handler
// as it was inserted.
bool TVLExecPBB::DoDelay(int AStartAt, int ADelay) { return Fire(OnDelay, AStartAt, ADelay); }

bool TVLExecPBB::DoRead(int AStartAt, int ADelay) { return Fire(OnRead, AStartAt, ADelay); }

bool TVLExecPBB::DoReadAuto(int AStartAt, int ADelay) { return Fire(OnReadAuto, AStartAt, ADelay); }

bool TVLExecPBB::DoUserText(int AStartAt, int ADelay) { return Fire(OnUserText, AStartAt, ADelay); }

bool TVLExecPBB::DoUserCPoint(int AStartAt, int ADelay) { return Fire(OnUserCPoint, AStartAt, ADelay); }

// The event is looked up when the job is handed out, not when it is inserted, so a handler
// assigned in between is still used.
bool TVLExecPBB::DoCalcWrite(int AStartAt, int ADelay) { return Fire(OnCalcWrite, AStartAt, ADelay); }

bool TVLExecPBB::DoCalcRead(int AStartAt, int ADelay) { return Fire(OnCalcRead, AStartAt, ADelay); }

bool TVLExecPBB::DoViewWrite(int AStartAt, int ADelay) { return Fire(OnViewWrite, AStartAt, ADelay); }

bool TVLExecPBB::DoViewRead(int AStartAt, int ADelay) { return Fire(OnViewRead, AStartAt, ADelay); }

bool TVLExecPBB::DoWriteSenOpt(int AStartAt, int ADelay) { return Fire(OnWriteSenOpt, AStartAt, ADelay); }

bool TVLExecPBB::DoReadSenOpt(int AStartAt, int ADelay) { return Fire(OnReadSenOpt, AStartAt, ADelay); }

bool TVLExecPBB::DoWriteMPandTS(int AStartAt, int ADelay) { return Fire(OnWriteMPandTS, AStartAt, ADelay); }

bool TVLExecPBB::DoReadMPandTS(int AStartAt, int ADelay) { return Fire(OnReadMPandTS, AStartAt, ADelay); }

bool TVLExecPBB::DoRecErase(int AStartAt, int ADelay) { return Fire(OnRecErase, AStartAt, ADelay); }

bool TVLExecPBB::DoRecSuspend(int AStartAt, int ADelay) { return Fire(OnRecSuspend, AStartAt, ADelay); }

// An assigned handler that does nothing still yields true, and the queue then stays pending until
// something calls SignalOK.
bool TVLExecPBB::DoRecStart(int AStartAt, int ADelay) { return Fire(OnRecStart, AStartAt, ADelay); }

bool TVLExecPBB::DoRecInfoWrite(int AStartAt, int ADelay) { return Fire(OnRecInfoWrite, AStartAt, ADelay); }

bool TVLExecPBB::DoRecInfoRead(int AStartAt, int ADelay) { return Fire(OnRecInfoRead, AStartAt, ADelay); }

bool TVLExecPBB::DoAlarmWrite(int AStartAt, int ADelay) { return Fire(OnAlarmWrite, AStartAt, ADelay); }

bool TVLExecPBB::DoAlarmRead(int AStartAt, int ADelay) { return Fire(OnAlarmRead, AStartAt, ADelay); }

// The fourth argument selects the Fire overload for TOnExecuteParam. An event declared as plain
// TOnExecute would not compile here, so the event's type and this call have to change together.
bool TVLExecPBB::DoAlarmOn(int AStartAt, int ADelay, int AParam) { return Fire(OnAlarmOn, AStartAt, ADelay, AParam); }

bool TVLExecPBB::DoAlarmOff(int AStartAt, int ADelay, int AParam) { return Fire(OnAlarmOff, AStartAt, ADelay, AParam); }

bool TVLExecPBB::DoAlarmReset(int AStartAt, int ADelay, int AParam) { return Fire(OnAlarmReset, AStartAt, ADelay, AParam); }

bool TVLExecPBB::DoAlarmPreset(int AStartAt, int ADelay) { return Fire(OnAlarmPreset, AStartAt, ADelay); }

bool TVLExecPBB::DoRemote(int AStartAt, int ADelay) { return Fire(OnRemote, AStartAt, ADelay); }

bool TVLExecPBB::DoWakeUp(int AStartAt, int ADelay) { return Fire(OnWakeUp, AStartAt, ADelay); }

bool TVLExecPBB::DoRtc(int AStartAt, int ADelay) { return Fire(OnRtc, AStartAt, ADelay); }

// To give a tool job its parameter, change its event type, this method's signature and its case in
// Dispatch together, as the alarm on job shows.
bool TVLExecPBB::DoTool0(int AStartAt, int ADelay) { return Fire(OnTool0, AStartAt, ADelay); }

bool TVLExecPBB::DoTool1(int AStartAt, int ADelay) { return Fire(OnTool1, AStartAt, ADelay); }

bool TVLExecPBB::DoTool2(int AStartAt, int ADelay) { return Fire(OnTool2, AStartAt, ADelay); }

bool TVLExecPBB::DoTool3(int AStartAt, int ADelay) { return Fire(OnTool3, AStartAt, ADelay); }

bool TVLExecPBB::DoTool4(int AStartAt, int ADelay) { return Fire(OnTool4, AStartAt, ADelay); }

bool TVLExecPBB::DoTool5(int AStartAt, int ADelay) { return Fire(OnTool5, AStartAt, ADelay); }

bool TVLExecPBB::DoTool6(int AStartAt, int ADelay) { return Fire(OnTool6, AStartAt, ADelay); }

bool TVLExecPBB::DoTool7(int AStartAt, int ADelay) { return Fire(OnTool7, AStartAt, ADelay); }
