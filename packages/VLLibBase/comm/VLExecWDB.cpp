/*
 * Hands the jobs of a second command set to the program's handlers, in the same way as the probe
 * queue but with codes of its own. Dispatch gets each item from Execute, finds the Do method of
 * its code and returns what that method returns. The Do methods pass the step and the delay on to
 * their event through Fire, and the alarm on, off and reset ones also a parameter. A true result
 * keeps the queue pending until SignalOK, so each handler that is assigned must see to that call.
 */
#include "VLExecWDB.h"

using namespace VLExecWDB;

// Codes, methods and events are matched by hand here, and the names do not always follow one
// pattern, so a new job has to be checked through all three. StartAt and Delay go to every handler
// unchanged; What, Param1 and Param2 stay readable in the queue's Actual while the job is pending.
bool TVLExecWDB::Dispatch(const TVLExecItem& AItem)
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
    // Automatic and plain reading are separate jobs with separate events. Nothing falls back from
    // one to the other when an event is not assigned.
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
    // This switch has a write job for the modem and no read job beside it.
    case DO_MODEM_WRITE:
        return DoModemWrite(AItem.StartAt, AItem.Delay);
    case DO_REPORT:
        return DoReport(AItem.StartAt, AItem.Delay);
    case DO_CLEAR:
        return DoClear(AItem.StartAt, AItem.Delay);
    case DO_DIAG:
        return DoDiag(AItem.StartAt, AItem.Delay);
    // From here on the codes put READ or WRITE before the kind, while the methods put it last:
    // DO_SENOPTION_READ_AI leads to DoSenOptionAIRead.
    case DO_SENOPTION_READ_AI:
        return DoSenOptionAIRead(AItem.StartAt, AItem.Delay);
    case DO_SENOPTION_WRITE_AI:
        return DoSenOptionAIWrite(AItem.StartAt, AItem.Delay);
    case DO_SENOPTION_READ_DI:
        return DoSenOptionDIRead(AItem.StartAt, AItem.Delay);
    case DO_SENOPTION_WRITE_DI:
        return DoSenOptionDIWrite(AItem.StartAt, AItem.Delay);
    // The code says only PB, the method PBi8144; the codes ending in PB_SER belong to the PBSer
    // methods. Mixing up the two would still compile, since all these methods take the same
    // arguments.
    case DO_SENOPTION_READ_PB:
        return DoSenOptionPBi8144Read(AItem.StartAt, AItem.Delay);
    case DO_SENOPTION_WRITE_PB:
        return DoSenOptionPBi8144Write(AItem.StartAt, AItem.Delay);
    case DO_SENOPTION_READ_PB_SER:
        return DoSenOptionPBSerRead(AItem.StartAt, AItem.Delay);
    case DO_SENOPTION_WRITE_PB_SER:
        return DoSenOptionPBSerWrite(AItem.StartAt, AItem.Delay);
    // The PAR codes are jobs apart from the plain option writes above, with events of their own.
    // To send both, insert two jobs; the second waits for the first one's SignalOK.
    case DO_SENOPTIONPAR_WRITE_PB:
        return DoSenOptionParPBi8144Write(AItem.StartAt, AItem.Delay);
    case DO_SENOPTIONPAR_WRITE_PB_SER:
        return DoSenOptionParPBSerWrite(AItem.StartAt, AItem.Delay);
    // Here the write case comes before the read case, the reverse of the sensor option cases
    // above. The order of cases has no effect on the result.
    case DO_PRBOPTION_WRITE_PB:
        return DoPrbOptionWritePBi8144(AItem.StartAt, AItem.Delay);
    case DO_PRBOPTION_READ_PB:
        return DoPrbOptionReadPBI8144(AItem.StartAt, AItem.Delay);
    // Leads to a method spelled PPSer, while its read partner is spelled PBSer. Both belong to the
    // PB_SER codes.
    case DO_PRBOPTION_WRITE_PB_SER:
        return DoPrbOptionWritePPSer(AItem.StartAt, AItem.Delay);
    case DO_PRBOPTION_READ_PB_SER:
        return DoPrbOptionReadPBSer(AItem.StartAt, AItem.Delay);
    case DO_USERTEXT:
        return DoUserText(AItem.StartAt, AItem.Delay);
    // The file jobs carry no file name, as an item holds only integers. The handler has to get the
    // name from elsewhere, and since the job may run long after it was inserted, that source must
    // still be valid then.
    case DO_FILEREAD:
        return DoFileRead(AItem.StartAt, AItem.Delay);
    case DO_FILEREAD_WDL_LOG:
        return DoFileReadWdlLog(AItem.StartAt, AItem.Delay);
    case DO_FILE_ERASE:
        return DoFileErase(AItem.StartAt, AItem.Delay);
    case DO_FILEREAD_RECORD_XML:
        return DoFileReadRecordXml(AItem.StartAt, AItem.Delay);
    case DO_DIRFILEREAD:
        return DoDirFileRead(AItem.StartAt, AItem.Delay);
    case DO_FILEWRITE:
        return DoFileWrite(AItem.StartAt, AItem.Delay);
    // Service and its end are independent jobs, and the queue does not pair them. A Flush between
    // the two drops a waiting end job like any other.
    case DO_SERVICE:
        return DoService(AItem.StartAt, AItem.Delay);
    case DO_END_SERVICE:
        return DoEndService(AItem.StartAt, AItem.Delay);
    // Tool cases begin at 3 in this queue; the probe queue has them from 0.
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
    case DO_STATUS:
        return DoStatus(AItem.StartAt, AItem.Delay);
    case DO_DESKTOP_READ:
        return DoDesktopRead(AItem.StartAt, AItem.Delay);
    case DO_DESKTOP_WRITE:
        return DoDesktopWrite(AItem.StartAt, AItem.Delay);
    // The colour jobs, the plain desktop jobs and the main desktop jobs further down each have
    // their own pair of events, so a program can support one pair and leave the others unassigned.
    case DO_DESKTOP_COLOR_READ:
        return DoDesktopColorRead(AItem.StartAt, AItem.Delay);
    case DO_DESKTOP_COLOR_WRITE:
        return DoDesktopColorWrite(AItem.StartAt, AItem.Delay);
    case DO_GRAPHIC_READ:
        return DoGraphicRead(AItem.StartAt, AItem.Delay);
    case DO_GRAPHIC_WRITE:
        return DoGraphicWrite(AItem.StartAt, AItem.Delay);
    case DO_DESKTOPMAIN_READ:
        return DoDesktopMainRead(AItem.StartAt, AItem.Delay);
    case DO_DESKTOPMAIN_WRITE:
        return DoDesktopMainWrite(AItem.StartAt, AItem.Delay);
    // A sequence such as suspend, erase, start is built by inserting the jobs in that order. Each
    // one waits for the SignalOK of the one before, whether that one succeeded or not.
    case DO_REC_ERASE:
        return DoRecErase(AItem.StartAt, AItem.Delay);
    case DO_REC_SUSPEND:
        return DoRecSuspend(AItem.StartAt, AItem.Delay);
    case DO_REC_START:
        return DoRecStart(AItem.StartAt, AItem.Delay);
    case DO_ALARM_WRITE:
        return DoAlarmWrite(AItem.StartAt, AItem.Delay);
    case DO_ALARM_READ:
        return DoAlarmRead(AItem.StartAt, AItem.Delay);
    // Param1 is handed over for on, off and reset only. With Param1 = 2, OnAlarmOff gets 2 as its
    // last argument.
    case DO_ALARM_ON:
        return DoAlarmOn(AItem.StartAt, AItem.Delay, AItem.Param1);
    case DO_ALARM_OFF:
        return DoAlarmOff(AItem.StartAt, AItem.Delay, AItem.Param1);
    case DO_ALARM_RESET:
        return DoAlarmReset(AItem.StartAt, AItem.Delay, AItem.Param1);
    // Takes no parameter; a Param1 given to Insert is ignored here without a trace.
    case DO_ALARM_PRESET:
        return DoAlarmPreset(AItem.StartAt, AItem.Delay);
    case DO_REMOTE:
        return DoRemote(AItem.StartAt, AItem.Delay);
    // An unknown code is not an error at this point. The false tells Execute to trace the job and
    // free the queue, just as for a known code whose event is empty.
    default:
        return false;
    }
}

// This and the methods below share one rule: false when the event is empty, otherwise true after
// the handler has returned. The handler returning does not end the job; SignalOK does.
bool TVLExecWDB::DoQuery(int AStartAt, int ADelay) { return Fire(OnQuery, AStartAt, ADelay); }

bool TVLExecWDB::DoValue(int AStartAt, int ADelay) { return Fire(OnValue, AStartAt, ADelay); }

bool TVLExecWDB::DoRecord(int AStartAt, int ADelay) { return Fire(OnRecord, AStartAt, ADelay); }

bool TVLExecWDB::DoControl(int AStartAt, int ADelay) { return Fire(OnControl, AStartAt, ADelay); }

bool TVLExecWDB::DoControlClear(int AStartAt, int ADelay) { return Fire(OnControlClear, AStartAt, ADelay); }

// ADelay is not waited for here; the event is raised at once, and the handler decides what the
// value means.
bool TVLExecWDB::DoDelay(int AStartAt, int ADelay) { return Fire(OnDelay, AStartAt, ADelay); }

bool TVLExecWDB::DoRead(int AStartAt, int ADelay) { return Fire(OnRead, AStartAt, ADelay); }

bool TVLExecWDB::DoReadAuto(int AStartAt, int ADelay) { return Fire(OnReadAuto, AStartAt, ADelay); }

bool TVLExecWDB::DoCalcWrite(int AStartAt, int ADelay) { return Fire(OnCalcWrite, AStartAt, ADelay); }

bool TVLExecWDB::DoCalcRead(int AStartAt, int ADelay) { return Fire(OnCalcRead, AStartAt, ADelay); }

bool TVLExecWDB::DoViewWrite(int AStartAt, int ADelay) { return Fire(OnViewWrite, AStartAt, ADelay); }

bool TVLExecWDB::DoViewRead(int AStartAt, int ADelay) { return Fire(OnViewRead, AStartAt, ADelay); }

// The handler is called directly, so Execute does not return before it does. A handler that waited
// for the device here would hold up the queue timer's caller.
bool TVLExecWDB::DoModemWrite(int AStartAt, int ADelay) { return Fire(OnModemWrite, AStartAt, ADelay); }

bool TVLExecWDB::DoReport(int AStartAt, int ADelay) { return Fire(OnReport, AStartAt, ADelay); }

bool TVLExecWDB::DoClear(int AStartAt, int ADelay) { return Fire(OnClear, AStartAt, ADelay); }

bool TVLExecWDB::DoDiag(int AStartAt, int ADelay) { return Fire(OnDiag, AStartAt, ADelay); }

// The event is tested each time the job runs. Assigning or clearing it while jobs wait affects
// those jobs too.
bool TVLExecWDB::DoSenOptionAIRead(int AStartAt, int ADelay) { return Fire(OnSenOptionAIRead, AStartAt, ADelay); }

bool TVLExecWDB::DoSenOptionAIWrite(int AStartAt, int ADelay) { return Fire(OnSenOptionAIWrite, AStartAt, ADelay); }

bool TVLExecWDB::DoSenOptionDIRead(int AStartAt, int ADelay) { return Fire(OnSenOptionDIRead, AStartAt, ADelay); }

bool TVLExecWDB::DoSenOptionDIWrite(int AStartAt, int ADelay) { return Fire(OnSenOptionDIWrite, AStartAt, ADelay); }

// Raises the event for the PB code without the SER ending; the PB_SER code uses the next pair of
// methods.
bool TVLExecWDB::DoSenOptionPBi8144Read(int AStartAt, int ADelay) { return Fire(OnSenOptionPBi8144Read, AStartAt, ADelay); }

bool TVLExecWDB::DoSenOptionPBi8144Write(int AStartAt, int ADelay) { return Fire(OnSenOptionPBi8144Write, AStartAt, ADelay); }

bool TVLExecWDB::DoSenOptionPBSerRead(int AStartAt, int ADelay) { return Fire(OnSenOptionPBSerRead, AStartAt, ADelay); }

bool TVLExecWDB::DoSenOptionPBSerWrite(int AStartAt, int ADelay) { return Fire(OnSenOptionPBSerWrite, AStartAt, ADelay); }

// Does not raise OnSenOptionPBi8144Write as well. A program that assigns only that event gets this
// job skipped with a trace.
bool TVLExecWDB::DoSenOptionParPBi8144Write(int AStartAt, int ADelay) { return Fire(OnSenOptionParPBi8144Write, AStartAt, ADelay); }

bool TVLExecWDB::DoSenOptionParPBSerWrite(int AStartAt, int ADelay) { return Fire(OnSenOptionParPBSerWrite, AStartAt, ADelay); }

bool TVLExecWDB::DoPrbOptionWritePBi8144(int AStartAt, int ADelay) { return Fire(OnPrbOptionWritePBi8144, AStartAt, ADelay); }

// Written with a capital I, unlike the write method above, and its event is spelled the same way.
// Names in C++ are case-sensitive, so a handler must be assigned to exactly this spelling.
bool TVLExecWDB::DoPrbOptionReadPBI8144(int AStartAt, int ADelay) { return Fire(OnPrbOptionReadPBI8144, AStartAt, ADelay); }

// The event shares the PPSer spelling of the method, so this is the name to assign for
// DO_PRBOPTION_WRITE_PB_SER.
bool TVLExecWDB::DoPrbOptionWritePPSer(int AStartAt, int ADelay) { return Fire(OnPrbOptionWritePPSer, AStartAt, ADelay); }

bool TVLExecWDB::DoPrbOptionReadPBSer(int AStartAt, int ADelay) { return Fire(OnPrbOptionReadPBSer, AStartAt, ADelay); }

bool TVLExecWDB::DoUserText(int AStartAt, int ADelay) { return Fire(OnUserText, AStartAt, ADelay); }

bool TVLExecWDB::DoFileRead(int AStartAt, int ADelay) { return Fire(OnFileRead, AStartAt, ADelay); }

// A separate event from OnFileRead, so the handler need not look at the code to know which kind of
// read was asked for.
bool TVLExecWDB::DoFileReadWdlLog(int AStartAt, int ADelay) { return Fire(OnFileReadWdlLog, AStartAt, ADelay); }

bool TVLExecWDB::DoFileErase(int AStartAt, int ADelay) { return Fire(OnFileErase, AStartAt, ADelay); }

bool TVLExecWDB::DoFileReadRecordXml(int AStartAt, int ADelay) { return Fire(OnFileReadRecordXml, AStartAt, ADelay); }

bool TVLExecWDB::DoDirFileRead(int AStartAt, int ADelay) { return Fire(OnDirFileRead, AStartAt, ADelay); }

bool TVLExecWDB::DoFileWrite(int AStartAt, int ADelay) { return Fire(OnFileWrite, AStartAt, ADelay); }

// A handler may insert the end job right away. It stays in the queue until this job is signalled,
// provided that nothing flushes, locks or fills the queue.
bool TVLExecWDB::DoService(int AStartAt, int ADelay) { return Fire(OnService, AStartAt, ADelay); }

bool TVLExecWDB::DoEndService(int AStartAt, int ADelay) { return Fire(OnEndService, AStartAt, ADelay); }

bool TVLExecWDB::DoTool3(int AStartAt, int ADelay) { return Fire(OnTool3, AStartAt, ADelay); }

bool TVLExecWDB::DoTool4(int AStartAt, int ADelay) { return Fire(OnTool4, AStartAt, ADelay); }

bool TVLExecWDB::DoTool5(int AStartAt, int ADelay) { return Fire(OnTool5, AStartAt, ADelay); }

bool TVLExecWDB::DoTool6(int AStartAt, int ADelay) { return Fire(OnTool6, AStartAt, ADelay); }

bool TVLExecWDB::DoTool7(int AStartAt, int ADelay) { return Fire(OnTool7, AStartAt, ADelay); }

// Status takes its turn like any other job: it is neither moved ahead of waiting jobs nor merged
// with a status job already queued.
bool TVLExecWDB::DoStatus(int AStartAt, int ADelay) { return Fire(OnStatus, AStartAt, ADelay); }

bool TVLExecWDB::DoDesktopRead(int AStartAt, int ADelay) { return Fire(OnDesktopRead, AStartAt, ADelay); }

bool TVLExecWDB::DoDesktopWrite(int AStartAt, int ADelay) { return Fire(OnDesktopWrite, AStartAt, ADelay); }

bool TVLExecWDB::DoDesktopColorRead(int AStartAt, int ADelay) { return Fire(OnDesktopColorRead, AStartAt, ADelay); }

bool TVLExecWDB::DoDesktopColorWrite(int AStartAt, int ADelay) { return Fire(OnDesktopColorWrite, AStartAt, ADelay); }

bool TVLExecWDB::DoGraphicRead(int AStartAt, int ADelay) { return Fire(OnGraphicRead, AStartAt, ADelay); }

bool TVLExecWDB::DoGraphicWrite(int AStartAt, int ADelay) { return Fire(OnGraphicWrite, AStartAt, ADelay); }

// Two equal jobs in the queue raise this event twice, as Insert does not look for duplicates.
bool TVLExecWDB::DoDesktopMainRead(int AStartAt, int ADelay) { return Fire(OnDesktopMainRead, AStartAt, ADelay); }

bool TVLExecWDB::DoDesktopMainWrite(int AStartAt, int ADelay) { return Fire(OnDesktopMainWrite, AStartAt, ADelay); }

// The handler is called without any check that recording was suspended first; that order is up to
// whoever inserts the jobs.
bool TVLExecWDB::DoRecErase(int AStartAt, int ADelay) { return Fire(OnRecErase, AStartAt, ADelay); }

bool TVLExecWDB::DoRecSuspend(int AStartAt, int ADelay) { return Fire(OnRecSuspend, AStartAt, ADelay); }

bool TVLExecWDB::DoRecStart(int AStartAt, int ADelay) { return Fire(OnRecStart, AStartAt, ADelay); }

bool TVLExecWDB::DoAlarmWrite(int AStartAt, int ADelay) { return Fire(OnAlarmWrite, AStartAt, ADelay); }

bool TVLExecWDB::DoAlarmRead(int AStartAt, int ADelay) { return Fire(OnAlarmRead, AStartAt, ADelay); }

// Needs an event of the four-argument type, which picks the matching Fire overload. AParam is
// passed on without a range check.
bool TVLExecWDB::DoAlarmOn(int AStartAt, int ADelay, int AParam) { return Fire(OnAlarmOn, AStartAt, ADelay, AParam); }

bool TVLExecWDB::DoAlarmOff(int AStartAt, int ADelay, int AParam) { return Fire(OnAlarmOff, AStartAt, ADelay, AParam); }

bool TVLExecWDB::DoAlarmReset(int AStartAt, int ADelay, int AParam) { return Fire(OnAlarmReset, AStartAt, ADelay, AParam); }

// Back to the two-value form: a handler here that wants Param1 has to read it from Actual.
bool TVLExecWDB::DoAlarmPreset(int AStartAt, int ADelay) { return Fire(OnAlarmPreset, AStartAt, ADelay); }

// With nothing assigned, this returns false and the job ends at once, so a program without this
// function needs no empty handler. An empty handler would do harm: it would count as called and
// leave the queue pending.
bool TVLExecWDB::DoRemote(int AStartAt, int ADelay) { return Fire(OnRemote, AStartAt, ADelay); }
