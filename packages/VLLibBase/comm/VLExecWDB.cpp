#include "VLExecWDB.h"

using namespace VLExecWDB;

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
    case DO_MODEM_WRITE:
        return DoModemWrite(AItem.StartAt, AItem.Delay);
    case DO_REPORT:
        return DoReport(AItem.StartAt, AItem.Delay);
    case DO_CLEAR:
        return DoClear(AItem.StartAt, AItem.Delay);
    case DO_DIAG:
        return DoDiag(AItem.StartAt, AItem.Delay);
    case DO_SENOPTION_READ_AI:
        return DoSenOptionAIRead(AItem.StartAt, AItem.Delay);
    case DO_SENOPTION_WRITE_AI:
        return DoSenOptionAIWrite(AItem.StartAt, AItem.Delay);
    case DO_SENOPTION_READ_DI:
        return DoSenOptionDIRead(AItem.StartAt, AItem.Delay);
    case DO_SENOPTION_WRITE_DI:
        return DoSenOptionDIWrite(AItem.StartAt, AItem.Delay);
    case DO_SENOPTION_READ_PB:
        return DoSenOptionPBi8144Read(AItem.StartAt, AItem.Delay);
    case DO_SENOPTION_WRITE_PB:
        return DoSenOptionPBi8144Write(AItem.StartAt, AItem.Delay);
    case DO_SENOPTION_READ_PB_SER:
        return DoSenOptionPBSerRead(AItem.StartAt, AItem.Delay);
    case DO_SENOPTION_WRITE_PB_SER:
        return DoSenOptionPBSerWrite(AItem.StartAt, AItem.Delay);
    case DO_SENOPTIONPAR_WRITE_PB:
        return DoSenOptionParPBi8144Write(AItem.StartAt, AItem.Delay);
    case DO_SENOPTIONPAR_WRITE_PB_SER:
        return DoSenOptionParPBSerWrite(AItem.StartAt, AItem.Delay);
    case DO_PRBOPTION_WRITE_PB:
        return DoPrbOptionWritePBi8144(AItem.StartAt, AItem.Delay);
    case DO_PRBOPTION_READ_PB:
        return DoPrbOptionReadPBI8144(AItem.StartAt, AItem.Delay);
    case DO_PRBOPTION_WRITE_PB_SER:
        return DoPrbOptionWritePPSer(AItem.StartAt, AItem.Delay);
    case DO_PRBOPTION_READ_PB_SER:
        return DoPrbOptionReadPBSer(AItem.StartAt, AItem.Delay);
    case DO_USERTEXT:
        return DoUserText(AItem.StartAt, AItem.Delay);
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
    case DO_SERVICE:
        return DoService(AItem.StartAt, AItem.Delay);
    case DO_END_SERVICE:
        return DoEndService(AItem.StartAt, AItem.Delay);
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
    default:
        return false;
    }
}

bool TVLExecWDB::DoQuery(int AStartAt, int ADelay)
{
    if (!OnQuery)
        return false;
    OnQuery(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoValue(int AStartAt, int ADelay)
{
    if (!OnValue)
        return false;
    OnValue(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoRecord(int AStartAt, int ADelay)
{
    if (!OnRecord)
        return false;
    OnRecord(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoControl(int AStartAt, int ADelay)
{
    if (!OnControl)
        return false;
    OnControl(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoControlClear(int AStartAt, int ADelay)
{
    if (!OnControlClear)
        return false;
    OnControlClear(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoDelay(int AStartAt, int ADelay)
{
    if (!OnDelay)
        return false;
    OnDelay(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoRead(int AStartAt, int ADelay)
{
    if (!OnRead)
        return false;
    OnRead(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoReadAuto(int AStartAt, int ADelay)
{
    if (!OnReadAuto)
        return false;
    OnReadAuto(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoCalcWrite(int AStartAt, int ADelay)
{
    if (!OnCalcWrite)
        return false;
    OnCalcWrite(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoCalcRead(int AStartAt, int ADelay)
{
    if (!OnCalcRead)
        return false;
    OnCalcRead(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoViewWrite(int AStartAt, int ADelay)
{
    if (!OnViewWrite)
        return false;
    OnViewWrite(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoViewRead(int AStartAt, int ADelay)
{
    if (!OnViewRead)
        return false;
    OnViewRead(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoModemWrite(int AStartAt, int ADelay)
{
    if (!OnModemWrite)
        return false;
    OnModemWrite(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoReport(int AStartAt, int ADelay)
{
    if (!OnReport)
        return false;
    OnReport(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoClear(int AStartAt, int ADelay)
{
    if (!OnClear)
        return false;
    OnClear(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoDiag(int AStartAt, int ADelay)
{
    if (!OnDiag)
        return false;
    OnDiag(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoSenOptionAIRead(int AStartAt, int ADelay)
{
    if (!OnSenOptionAIRead)
        return false;
    OnSenOptionAIRead(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoSenOptionAIWrite(int AStartAt, int ADelay)
{
    if (!OnSenOptionAIWrite)
        return false;
    OnSenOptionAIWrite(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoSenOptionDIRead(int AStartAt, int ADelay)
{
    if (!OnSenOptionDIRead)
        return false;
    OnSenOptionDIRead(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoSenOptionDIWrite(int AStartAt, int ADelay)
{
    if (!OnSenOptionDIWrite)
        return false;
    OnSenOptionDIWrite(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoSenOptionPBi8144Read(int AStartAt, int ADelay)
{
    if (!OnSenOptionPBi8144Read)
        return false;
    OnSenOptionPBi8144Read(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoSenOptionPBi8144Write(int AStartAt, int ADelay)
{
    if (!OnSenOptionPBi8144Write)
        return false;
    OnSenOptionPBi8144Write(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoSenOptionPBSerRead(int AStartAt, int ADelay)
{
    if (!OnSenOptionPBSerRead)
        return false;
    OnSenOptionPBSerRead(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoSenOptionPBSerWrite(int AStartAt, int ADelay)
{
    if (!OnSenOptionPBSerWrite)
        return false;
    OnSenOptionPBSerWrite(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoSenOptionParPBi8144Write(int AStartAt, int ADelay)
{
    if (!OnSenOptionParPBi8144Write)
        return false;
    OnSenOptionParPBi8144Write(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoSenOptionParPBSerWrite(int AStartAt, int ADelay)
{
    if (!OnSenOptionParPBSerWrite)
        return false;
    OnSenOptionParPBSerWrite(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoPrbOptionWritePBi8144(int AStartAt, int ADelay)
{
    if (!OnPrbOptionWritePBi8144)
        return false;
    OnPrbOptionWritePBi8144(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoPrbOptionReadPBI8144(int AStartAt, int ADelay)
{
    if (!OnPrbOptionReadPBI8144)
        return false;
    OnPrbOptionReadPBI8144(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoPrbOptionWritePPSer(int AStartAt, int ADelay)
{
    if (!OnPrbOptionWritePPSer)
        return false;
    OnPrbOptionWritePPSer(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoPrbOptionReadPBSer(int AStartAt, int ADelay)
{
    if (!OnPrbOptionReadPBSer)
        return false;
    OnPrbOptionReadPBSer(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoUserText(int AStartAt, int ADelay)
{
    if (!OnUserText)
        return false;
    OnUserText(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoFileRead(int AStartAt, int ADelay)
{
    if (!OnFileRead)
        return false;
    OnFileRead(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoFileReadWdlLog(int AStartAt, int ADelay)
{
    if (!OnFileReadWdlLog)
        return false;
    OnFileReadWdlLog(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoFileErase(int AStartAt, int ADelay)
{
    if (!OnFileErase)
        return false;
    OnFileErase(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoFileReadRecordXml(int AStartAt, int ADelay)
{
    if (!OnFileReadRecordXml)
        return false;
    OnFileReadRecordXml(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoDirFileRead(int AStartAt, int ADelay)
{
    if (!OnDirFileRead)
        return false;
    OnDirFileRead(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoFileWrite(int AStartAt, int ADelay)
{
    if (!OnFileWrite)
        return false;
    OnFileWrite(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoService(int AStartAt, int ADelay)
{
    if (!OnService)
        return false;
    OnService(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoEndService(int AStartAt, int ADelay)
{
    if (!OnEndService)
        return false;
    OnEndService(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoTool3(int AStartAt, int ADelay)
{
    if (!OnTool3)
        return false;
    OnTool3(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoTool4(int AStartAt, int ADelay)
{
    if (!OnTool4)
        return false;
    OnTool4(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoTool5(int AStartAt, int ADelay)
{
    if (!OnTool5)
        return false;
    OnTool5(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoTool6(int AStartAt, int ADelay)
{
    if (!OnTool6)
        return false;
    OnTool6(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoTool7(int AStartAt, int ADelay)
{
    if (!OnTool7)
        return false;
    OnTool7(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoStatus(int AStartAt, int ADelay)
{
    if (!OnStatus)
        return false;
    OnStatus(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoDesktopRead(int AStartAt, int ADelay)
{
    if (!OnDesktopRead)
        return false;
    OnDesktopRead(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoDesktopWrite(int AStartAt, int ADelay)
{
    if (!OnDesktopWrite)
        return false;
    OnDesktopWrite(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoDesktopColorRead(int AStartAt, int ADelay)
{
    if (!OnDesktopColorRead)
        return false;
    OnDesktopColorRead(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoDesktopColorWrite(int AStartAt, int ADelay)
{
    if (!OnDesktopColorWrite)
        return false;
    OnDesktopColorWrite(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoGraphicRead(int AStartAt, int ADelay)
{
    if (!OnGraphicRead)
        return false;
    OnGraphicRead(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoGraphicWrite(int AStartAt, int ADelay)
{
    if (!OnGraphicWrite)
        return false;
    OnGraphicWrite(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoDesktopMainRead(int AStartAt, int ADelay)
{
    if (!OnDesktopMainRead)
        return false;
    OnDesktopMainRead(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoDesktopMainWrite(int AStartAt, int ADelay)
{
    if (!OnDesktopMainWrite)
        return false;
    OnDesktopMainWrite(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoRecErase(int AStartAt, int ADelay)
{
    if (!OnRecErase)
        return false;
    OnRecErase(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoRecSuspend(int AStartAt, int ADelay)
{
    if (!OnRecSuspend)
        return false;
    OnRecSuspend(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoRecStart(int AStartAt, int ADelay)
{
    if (!OnRecStart)
        return false;
    OnRecStart(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoAlarmWrite(int AStartAt, int ADelay)
{
    if (!OnAlarmWrite)
        return false;
    OnAlarmWrite(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoAlarmRead(int AStartAt, int ADelay)
{
    if (!OnAlarmRead)
        return false;
    OnAlarmRead(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoAlarmOn(int AStartAt, int ADelay, int AParam)
{
    if (!OnAlarmOn)
        return false;
    OnAlarmOn(this, AStartAt, ADelay, AParam);
    return true;
}

bool TVLExecWDB::DoAlarmOff(int AStartAt, int ADelay, int AParam)
{
    if (!OnAlarmOff)
        return false;
    OnAlarmOff(this, AStartAt, ADelay, AParam);
    return true;
}

bool TVLExecWDB::DoAlarmReset(int AStartAt, int ADelay, int AParam)
{
    if (!OnAlarmReset)
        return false;
    OnAlarmReset(this, AStartAt, ADelay, AParam);
    return true;
}

bool TVLExecWDB::DoAlarmPreset(int AStartAt, int ADelay)
{
    if (!OnAlarmPreset)
        return false;
    OnAlarmPreset(this, AStartAt, ADelay);
    return true;
}

bool TVLExecWDB::DoRemote(int AStartAt, int ADelay)
{
    if (!OnRemote)
        return false;
    OnRemote(this, AStartAt, ADelay);
    return true;
}
