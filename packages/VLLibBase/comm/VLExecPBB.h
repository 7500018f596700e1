// The job queue of the probe programs: one event per job code; the program wires each
// to a handler that starts the matching probe action at the job's StartAt step.
#pragma once

#include "VLExec.h"

// Job codes of the probe programs.
namespace VLExecPBB {
// Equals the default What of an item, so a job that was never filled in has no case in Dispatch
// and is skipped with a trace.
constexpr int DO_NONE = 0;
constexpr int DO_QUERY = 1;
constexpr int DO_VALUE = 2;
constexpr int DO_RECORD = 3;
constexpr int DO_CONTROL = 4;
constexpr int DO_CONTROL_CLEAR = 5;
constexpr int DO_DELAY = 6;
constexpr int DO_READ = 7;
constexpr int DO_READAUTO = 8;
// The numbers have gaps: 9, 18, 19, 31 to 37, 39 and 44 to 49 are not used. Inserting one of them
// is accepted by the queue and fails only when the job is handed out.
constexpr int DO_CALC_WRITE = 10;
constexpr int DO_CALC_READ = 11;
constexpr int DO_VIEW_WRITE = 12;
constexpr int DO_VIEW_READ = 13;
constexpr int DO_WRITE_SENOPT = 14;
constexpr int DO_READ_SENOPT = 15;
constexpr int DO_WRITE_MPANDTS = 16;
constexpr int DO_READ_MPANDTS = 17;
constexpr int DO_REC_ERASE = 20;
constexpr int DO_REC_SUSPEND = 21;
constexpr int DO_REC_START = 22;
constexpr int DO_RECINFO_WRITE = 23;
constexpr int DO_RECINFO_READ = 24;
constexpr int DO_ALARM_WRITE = 25;
constexpr int DO_ALARM_READ = 26;
// On, off and reset are the codes whose Param1 is passed to the handler.
constexpr int DO_ALARM_ON = 27;
constexpr int DO_ALARM_OFF = 28;
constexpr int DO_ALARM_RESET = 29;
constexpr int DO_ALARM_PRESET = 30;
constexpr int DO_REMOTE = 38;
constexpr int DO_USERTEXT = 40;
constexpr int DO_USERCPOINT = 41;
constexpr int DO_WAKEUP = 42;
constexpr int DO_RTC = 43;
// A tool's code is 50 plus its number, so tool 7 is 57. Dispatch does not compute with this; every
// tool has a case of its own.
constexpr int DO_TOOL_0 = 50;
constexpr int DO_TOOL_1 = 51;
constexpr int DO_TOOL_2 = 52;
constexpr int DO_TOOL_3 = 53;
constexpr int DO_TOOL_4 = 54;
constexpr int DO_TOOL_5 = 55;
constexpr int DO_TOOL_6 = 56;
constexpr int DO_TOOL_7 = 57;
}  // namespace VLExecPBB

// Adds only events and their dispatch; order, locking and the pending mark stay with the base
// class. A new job needs a code, an event, a Do method and a case in Dispatch, and without the
// case it is skipped even when its event is assigned.
class TVLExecPBB : public TVLExec {
public:
    // A handler takes over the duty to have SignalOK called when its job ends, in failure as well
    // as in success. Until then Execute hands out nothing more. An event left empty needs no such
    // care, as its job is skipped.
    TOnExecute OnQuery;
    TOnExecute OnValue;
    TOnExecute OnRecord;
    TOnExecute OnControl;
    TOnExecute OnControlClear;
    TOnExecute OnDelay;
    TOnExecute OnRead;
    TOnExecute OnReadAuto;
    TOnExecute OnUserText;
    TOnExecute OnUserCPoint;
    TOnExecute OnCalcWrite;
    TOnExecute OnCalcRead;
    TOnExecute OnViewWrite;
    TOnExecute OnViewRead;
    TOnExecute OnWriteSenOpt;
    TOnExecute OnReadSenOpt;
    TOnExecute OnWriteMPandTS;
    TOnExecute OnReadMPandTS;
    TOnExecute OnRecErase;
    TOnExecute OnRecSuspend;
    TOnExecute OnRecStart;
    TOnExecute OnRecInfoWrite;
    TOnExecute OnRecInfoRead;
    TOnExecute OnAlarmWrite;
    TOnExecute OnAlarmRead;
    // These three take one value more than the others, the Param1 of the job, and so need a
    // handler with four arguments.
    TOnExecuteParam OnAlarmOn;
    TOnExecuteParam OnAlarmOff;
    TOnExecuteParam OnAlarmReset;
    TOnExecute OnAlarmPreset;
    TOnExecute OnRemote;
    TOnExecute OnWakeUp;
    TOnExecute OnRtc;
    TOnExecute OnTool0;
    TOnExecute OnTool1;
    TOnExecute OnTool2;
    TOnExecute OnTool3;
    TOnExecute OnTool4;
    TOnExecute OnTool5;
    TOnExecute OnTool6;
    TOnExecute OnTool7;

protected:
    // Called by Execute with the pending mark already set, and with a copy of the job, so that a
    // handler's own inserts cannot change the item being handled.
    bool Dispatch(const TVLExecItem& AItem) override;

    // One overridable operation per event; each calls its event when assigned and
    // tells whether it did.
    virtual bool DoQuery(int AStartAt, int ADelay);
    // An override that starts the job itself has to return true. With false, Execute calls
    // SignalOK at once and the next job could start while this one still runs.
    virtual bool DoValue(int AStartAt, int ADelay);
    virtual bool DoRecord(int AStartAt, int ADelay);
    virtual bool DoControl(int AStartAt, int ADelay);
    virtual bool DoControlClear(int AStartAt, int ADelay);
    virtual bool DoDelay(int AStartAt, int ADelay);
    virtual bool DoRead(int AStartAt, int ADelay);
    virtual bool DoReadAuto(int AStartAt, int ADelay);
    virtual bool DoUserText(int AStartAt, int ADelay);
    virtual bool DoUserCPoint(int AStartAt, int ADelay);
    virtual bool DoCalcWrite(int AStartAt, int ADelay);
    virtual bool DoCalcRead(int AStartAt, int ADelay);
    virtual bool DoViewWrite(int AStartAt, int ADelay);
    virtual bool DoViewRead(int AStartAt, int ADelay);
    virtual bool DoWriteSenOpt(int AStartAt, int ADelay);
    virtual bool DoReadSenOpt(int AStartAt, int ADelay);
    virtual bool DoWriteMPandTS(int AStartAt, int ADelay);
    virtual bool DoReadMPandTS(int AStartAt, int ADelay);
    virtual bool DoRecErase(int AStartAt, int ADelay);
    virtual bool DoRecSuspend(int AStartAt, int ADelay);
    virtual bool DoRecStart(int AStartAt, int ADelay);
    virtual bool DoRecInfoWrite(int AStartAt, int ADelay);
    virtual bool DoRecInfoRead(int AStartAt, int ADelay);
    virtual bool DoAlarmWrite(int AStartAt, int ADelay);
    virtual bool DoAlarmRead(int AStartAt, int ADelay);
    // AParam is the job's Param1, 0 when the caller of Insert gave none.
    virtual bool DoAlarmOn(int AStartAt, int ADelay, int AParam);
    virtual bool DoAlarmOff(int AStartAt, int ADelay, int AParam);
    virtual bool DoAlarmReset(int AStartAt, int ADelay, int AParam);
    virtual bool DoAlarmPreset(int AStartAt, int ADelay);
    virtual bool DoRemote(int AStartAt, int ADelay);
    virtual bool DoWakeUp(int AStartAt, int ADelay);
    virtual bool DoRtc(int AStartAt, int ADelay);
    // The number is part of the method's name only; an override for several tools has to be
    // written once for each.
    virtual bool DoTool0(int AStartAt, int ADelay);
    virtual bool DoTool1(int AStartAt, int ADelay);
    virtual bool DoTool2(int AStartAt, int ADelay);
    virtual bool DoTool3(int AStartAt, int ADelay);
    virtual bool DoTool4(int AStartAt, int ADelay);
    virtual bool DoTool5(int AStartAt, int ADelay);
    virtual bool DoTool6(int AStartAt, int ADelay);
    virtual bool DoTool7(int AStartAt, int ADelay);
};
