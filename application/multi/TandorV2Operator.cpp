/*
 * Carries out the operator's commands on a logger. Handler turns an action name into a call of one
 * of the methods. A command that changes the logger typically asks through M.Dialogs() or Confirm,
 * puts the answers where the jobs find them (a WRITE record, a logger action, an index in M), and
 * then queues job codes. The methods return without waiting for a result, so what they leave in M
 * has to stay valid until the jobs have run. The commands for options save to the registry
 * instead, and queue nothing.
 */
#include "TandorV2Operator.h"

#include "TandorV2Decl.h"
#include "TandorV2Draw.h"
#include "TandorV2Jobs.h"
#include "TandorV2Main.h"
#include "TandorV2Results.h"
#include "VLCodePage.h"
#include "VLMessageBox.h"
#include "VLValue.h"

namespace TandorV2 {

using namespace VLExecWDB;

// Inserts the codes in the order listed, so a list puts the changing job first and the job that
// reads back after it. With AFlush the jobs still waiting are dropped first; without it they stay.
// The codes go in without a parameter, so a job that needs one has to be inserted directly, as
// RecStartExecute does.
void TOperator::Queue(bool AFlush, std::initializer_list<int> AJobs)
{
    if (AFlush)
        M.ExecWD.Flush();
    M.IsNewCmdPending = true;
    for (int j : AJobs)
        M.ExecWD.Insert(j);
}

// Only Yes counts as consent: No, Cancel and any other result of the box give false, and the
// callers then return before changing anything.
bool TOperator::Confirm(const QString& AText)
{
    return VLMessageDlg(AText, mtWarning, {mbYes, mbNo, mbCancel}, 0) == mrYes;
}

void TOperator::RecWriteExecute()
{
    bool clearTOCx = false, clearPBx = false;
    // The || chain stops at the first refusal, so a later dialog is shown only after the earlier
    // ones were accepted. The last one fills the two clear flags, which are false until then.
    if (M.Dialogs().WarnSystime() != mrYes || M.Dialogs().RecordHPC(M.WDL) != ResultOK ||
        M.Dialogs().RecordHPCConfirm(M.WDL, clearTOCx, clearPBx) != ResultOK)
        return;
    M.TraceIt(3, svINFO, QStringLiteral("Try to program WDL for recording"));
    // RecordWD is filled before DO_RECORD is queued, because the code itself carries none of these
    // settings. The time is taken here, after the last dialog, so time spent in the dialogs does
    // not make it old.
    M.RecordWD.SetClearTOCx(clearTOCx);
    M.RecordWD.SetClearPBx(clearPBx);
    M.RecordWD.SetUser(CP_FromUnicode(M.OptEnv.sUserID));
    M.RecordWD.SetSysTime(TMain::NowUTC());
    M.View().SetAttention(QStringLiteral("ACHTUNG! Datenlogger wird programmiert ..."), clRed, clWhite);
    M.View().ShowPanel(TPanel::Attention, true);
    M.ShowStatusBarText(QStringLiteral("Datenlogger wird programmiert ..."));
    Queue(true, {DO_RECORD, DO_QUERY});
    M.DisableAll();
    M.Draw().HideStatus();
}

void TOperator::RecEraseExecute()
{
    // Two separate questions; the second appears only after Yes to the first, and one refusal
    // leaves queue and display untouched.
    if (!Confirm(QStringLiteral("Alle enthaltenen Messdaten und die\r\nProgrammierdaten werden gelöscht.\r\n\r\nWollen Sie "
                                "den Datenlogger wirklich löschen ?")) ||
        !Confirm(QStringLiteral("Bitte prüfen Sie, ob alle benötigten Daten ausgelesen wurden,\r\ndenn gelöschte Daten "
                                "können nicht rekonstruiert werden.\r\n\r\nWollen Sie den Datenlogger jetzt löschen ?")))
        return;
    M.DisableAll();
    M.View().SetAttention(QStringLiteral("ACHTUNG! Sonde wird gelöscht ..."), clRed, clWhite);
    M.View().ShowPanel(TPanel::Attention, true);
    Queue(true, {DO_REC_ERASE, DO_QUERY});
    M.DisableAll();
    M.Draw().HideStatus();
}

void TOperator::RecReadExecute()
{
    quint32 from = 0, to = 0;
    if (M.Dialogs().ReadOptions(M.WDL, from, to) != ResultOK)
        return;
    M.TraceIt(6, svINFO, QStringLiteral("[RecReadExecute-OK]"));
    M.DisableAll();
    // The range chosen in the dialog is handed over before DO_READ is queued, since the job code
    // does not carry it.
    M.Results().PrepareRead(from, to);
    Queue(true, {DO_READ, DO_VALUE});
}

void TOperator::RecStartExecute()
{
    qint32 start = 0;
    if (M.Dialogs().StartDlg(M.WDL, start) != ResultOK)
        return;
    M.DisableAll();
    // Does the steps of Queue(true, ...) by hand, because DO_REC_START takes the start value from
    // the dialog as its parameter.
    M.ExecWD.Flush();
    M.IsNewCmdPending = true;
    M.ExecWD.Insert(DO_REC_START, start);
    M.ExecWD.Insert(DO_VALUE);
    M.Draw().HideStatus();
}

void TOperator::RecPauseExecute()
{
    if (!Confirm(QStringLiteral("Die laufende Aufzeichnung wird angehalten\r\nund kann zu einem späteren Zeitpunkt "
                                "wieder\r\nfortgesetzt werden.\r\n\r\nAufzeichnung jetzt anhalten ?")))
        return;
    M.DisableAll();
    Queue(true, {DO_REC_SUSPEND, DO_STATUS});
    M.Draw().HideStatus();
}

void TOperator::RecControlNewExecute()
{
    if (M.Dialogs().ControlHPC(M.WDL) != ResultOK)
        return;
    M.DisableAll();
    Queue(true, {DO_CONTROL, DO_VALUE});
    M.StatusWD.SetDoCtrlUpdate(true);
    M.Draw().HideStatus();
}

void TOperator::RecControlEraseExecute()
{
    if (!Confirm(QStringLiteral("Alle anstehenden Steuerungsaufträge werden gelöscht\r\nund die Aufzeichnung "
                                "unterbrochen\r\nAufträge jetzt löschen ?")))
        return;
    M.DisableAll();
    // The one call of Queue that does not flush: jobs already waiting are kept.
    Queue(false, {DO_CONTROL_CLEAR, DO_VALUE});
    M.Draw().HideStatus();
}

void TOperator::WriteTxtExecute()
{
    QString text;
    if (M.Dialogs().TxtInput(text) != ResultOK)
        return;
    // The text travels through Jobs, as DO_USERTEXT is only a number. It must be stored before the
    // job is queued.
    M.Jobs().sUserText = text;
    Queue(true, {DO_USERTEXT, DO_VALUE});
    M.DisableAll();
}

void TOperator::SetModeTOCExecute()
{
    const int port = M.ListBoxPBi8144ItemIndexAct;
    // The index is remembered from the list and may not fit the present logger, so it is checked
    // before it is used on PB. With 4 ports, 0 to 3 pass; -1 and 4 end the command silently.
    if (port < 0 || port >= M.WDL.NumOfPB())
        return;
    bool erase = false;
    double metres = 0;
    if (M.Dialogs().EditTOC(M.WDL, port, erase, metres) != ResultOK)
        return;
    TPbWDL& p = M.WDL.PB[size_t(port)];
    const int prs = p.GetPrsSensor();
    // A negative index means that no level sensor was found. It must not reach SEN below: cast to
    // size_t, -1 would become a huge index.
    if (prs < 0) {
        VLMessageDlg(QStringLiteral("Der Abstich kann nur eingestellt werden,\r\nwenn die Sonde einen Pegelsensor "
                                    "enthält."),
                     mtError, {mbOK}, 0);
        return;
    }
    M.DisableAll();
    TSenWDLParam& w = p.SEN[size_t(prs)].WRITE;
    // The value is converted to unit code 32, and the same code is stored beside it; change both
    // together. Erasing writes 0 for the value and 0 for the unit.
    w.dParam1 = erase ? 0 : VALUE_UnitValToUnitVal(36, 32, metres);
    w.iParamUnitID = erase ? 0 : 32;
    M.PBIndexMemory = port;
    Queue(true, {DO_SENOPTIONPAR_WRITE_PB, DO_SENOPTION_READ_PB, DO_VALUE});
}

void TOperator::SetLocationExecute()
{
    const int port = M.ListBoxPBi8144ItemIndexAct;
    if (port < 0 || port >= M.WDL.NumOfPB())
        return;
    if (M.Dialogs().LocationHPC(M.WDL, port) != ResultOK)
        return;
    TPbWDLParam& w = M.WDL.PB[size_t(port)].WRITE;
    // A unit of 0 counts as not set. If just one of the two levels is set, the other takes its
    // value, unit and base value: GOKUnit 0 with ROKUnit 32 gives GOK = ROK and GOKUnit 32. If
    // both or neither are set, nothing is changed.
    if (w.GOKUnit == 0 && w.ROKUnit != 0) {
        w.GOK = w.ROK;
        w.GOKUnit = w.ROKUnit;
        w.GOKInBaseUnit = w.ROKInBaseUnit;
    } else if (w.ROKUnit == 0 && w.GOKUnit != 0) {
        w.ROK = w.GOK;
        w.ROKUnit = w.GOKUnit;
        w.ROKInBaseUnit = w.GOKInBaseUnit;
    }
    M.PBIndexMemory = port;
    Queue(true, {DO_PRBOPTION_WRITE_PB, DO_PRBOPTION_READ_PB, DO_VALUE});
    M.DisableAll();
    M.Draw().HideStatus();
    M.ShowStatusBarText(QStringLiteral("Daten der Messstelle werden gespeichert .."));
}

void TOperator::OptionsAIExecute()
{
    const int r = M.View().SelectedGridRow(TGrid::AI);
    // Grid row 1 is input 0. Row 0 gives -1 and is rejected by the check below, as is a row past
    // the last input.
    const int input = r - 1;
    if (input < 0 || input >= M.WDL.NumOfAI())
        return;
    TSenWDL& s = M.WDL.AI[size_t(input)];
    TOptionsAIData d;
    d.Alias = CP_ToUnicode(s.READ.sAlias);
    d.AliasUnit = CP_ToUnicode(s.READ.sAliasUnit);
    d.Min = s.READ.dRangeMin;
    d.Max = s.READ.dRangeMax;
    d.Comma = s.READ.iPrec;
    d.Median = s.READ.iMedian;
    d.InfoStr = QStringLiteral("Optionen Analogeingang Kanal %1").arg(r);
    // Only bit 0 decides: iOptions 5 allows the median, 4 does not. Without it the median is
    // written as 0, whatever the dialog returned.
    d.CanDoMedian = M.WDL.STATUS.iOptions & 1;
    if (M.Dialogs().OptionsAI(d) != ResultOK)
        return;
    // Starts from the values last read, so that fields the dialog does not offer are written back
    // unchanged.
    s.WRITE = s.READ;
    s.WRITE.sAlias = CP_FromUnicode(d.Alias);
    s.WRITE.sAliasUnit = CP_FromUnicode(d.AliasUnit);
    s.WRITE.dRangeMin = d.Min;
    s.WRITE.dRangeMax = d.Max;
    s.WRITE.iPrec = d.Comma;
    s.WRITE.iMedian = d.CanDoMedian ? d.Median : 0;
    // Both actions get the same input, so the read that follows the write fetches the input just
    // changed.
    M.SenOptionAIWriteWD.SetIndexAI(input);
    M.SenOptionAIReadWD.SetIndexAI(input);
    M.DisableAll();
    Queue(true, {DO_SENOPTION_WRITE_AI, DO_SENOPTION_READ_AI, DO_VALUE});
}

void TOperator::OptionsDIExecute()
{
    const int r = M.View().SelectedGridRow(TGrid::DI);
    // Rows and inputs are offset by one here too, while the dialog's title shows the row number:
    // row 3 is titled Kanal 3 and edits DI[2].
    const int input = r - 1;
    if (input < 0 || input >= M.WDL.NumOfDI())
        return;
    TSenWDL& s = M.WDL.DI[size_t(input)];
    TOptionsDIData d;
    d.Alias = CP_ToUnicode(s.READ.sAlias);
    d.AliasOFF = CP_ToUnicode(s.READ.sAliasOFF);
    d.AliasON = CP_ToUnicode(s.READ.sAliasON);
    d.InfoStr = QStringLiteral("Optionen Schalteingang Kanal %1").arg(r);
    if (M.Dialogs().OptionsDI(d) != ResultOK)
        return;
    s.WRITE = s.READ;
    s.WRITE.sAlias = CP_FromUnicode(d.Alias);
    s.WRITE.sAliasOFF = CP_FromUnicode(d.AliasOFF);
    s.WRITE.sAliasON = CP_FromUnicode(d.AliasON);
    M.DisableAll();
    M.SenOptionDIWriteWD.SetIndexDI(input);
    M.SenOptionDIReadWD.SetIndexDI(input);
    Queue(true, {DO_SENOPTION_WRITE_DI, DO_SENOPTION_READ_DI, DO_VALUE});
}

void TOperator::OptionsSenSelectPBExecute()
{
    const int port = M.ListBoxPBi8144ItemIndexAct;
    if (port < 0 || port >= M.WDL.NumOfPB())
        return;
    TPbWDL& p = M.WDL.PB[size_t(port)];
    // Each used channel starts from its read values, so the callback below only has to set what
    // was chosen.
    for (int c = 0; c < p.UsedSen(); ++c)
        p.SEN[size_t(c)].WRITE = p.SEN[size_t(c)].READ;
    // The work is done in the callback, not after the dialog returns; if it is not called, nothing
    // is queued. It captures the port by value and looks the probe up again, and it ignores a
    // channel outside the used ones.
    M.Dialogs().OptionsSenSelectPB(M.WDL, port, [this, port](int AChannel, int AUnit, int APrec) {
        TPbWDL& pb = M.WDL.PB[size_t(port)];
        if (AChannel < 0 || AChannel >= pb.UsedSen())
            return;
        TSenWDLParam& w = pb.SEN[size_t(AChannel)].WRITE;
        w.iUnitID = AUnit;
        w.iPrec = APrec;
        w.iLen = 10;
        M.SNIndexMemory = AChannel;
        M.PBIndexMemory = port;
        Queue(true, {DO_SENOPTION_WRITE_PB, DO_SENOPTION_READ_PB, DO_VALUE});
    });
}

void TOperator::LogFileRefreshExecute()
{
    // Flushes and inserts directly instead of through Queue, so IsNewCmdPending keeps its value.
    M.ExecWD.Flush();
    M.ExecWD.Insert(DO_FILEREAD_WDL_LOG);
    M.ExecWD.Insert(DO_VALUE);
}

void TOperator::LogFileEraseExecute()
{
    if (!Confirm(QStringLiteral("Die Logdatei des WDL wird gelöscht.\r\n\r\nLogdatei jetzt löschen ?")))
        return;
    Queue(true, {DO_FILE_ERASE, DO_VALUE});
}

void TOperator::OptionsTargetExecute()
{
    if (M.Dialogs().OptionsTarget(M.OptEnv) != ResultOK)
        return;
    M.OptEnv.SaveToRegistry(KeyTandorV2);
    // The session keeps its own copy of address and port, which has to follow the options. Nothing
    // is connected here; only the copy and the labels change.
    M.sTargetIP = M.OptEnv.sTargetIP;
    M.iTargetPort = M.OptEnv.iTargetPort;
    M.View().SetStatusLabel(TStatusLabel::TargetIP,
                            M.sTargetIP + QStringLiteral(" [%1] WDL #%2").arg(M.iTargetPort).arg(M.iTargetID));
    M.View().SetStatusLabel(TStatusLabel::TargetIPHeader, QStringLiteral("Remote Verbindung"));
}

void TOperator::OptionsEnvExecute()
{
    if (M.Dialogs().OptionsEnv(M.OptEnv) == ResultOK)
        M.OptEnv.SaveToRegistry(KeyTandorV2);
}

void TOperator::OptionsTabExecute()
{
    if (M.Dialogs().OptionsTab(M.TableOptions) != ResultOK)
        return;
    M.TableOptions.SaveToRegistry(KeyTandorV2);
    // Redrawn at once, as the new table options affect only the display and need no job.
    M.Draw().DrawTable();
}

void TOperator::OptionsValExecute()
{
    if (M.Dialogs().OptionsVal(M.ValueOptions) != ResultOK)
        return;
    M.ValueOptions.SaveToRegistry(KeyTandorV2);
    M.SaveToRegistry();
}

void TOperator::MesTableManagerExecute()
{
    M.Dialogs().MesTableManager();
}

void TOperator::GraphSaveExecute()
{
    M.DisableAll();
    Queue(true, {DO_GRAPHIC_WRITE, DO_VALUE});
}

// Compares the name exactly, including case, and returns an empty handler for an unknown one. The
// returned call holds this pointer, so it must not be used after the operator is destroyed.
TProbeRun TOperator::Handler(const QString& AAction)
{
    using THandler = void (TOperator::*)();
    // Built once and shared, since it holds member pointers and no object. A new action needs a
    // line here, or its name finds no handler.
    static const std::pair<const char*, THandler> handlers[] = {
        {"RecWrite", &TOperator::RecWriteExecute},
        {"RecErase", &TOperator::RecEraseExecute},
        {"RecRead", &TOperator::RecReadExecute},
        {"RecStart", &TOperator::RecStartExecute},
        {"RecPause", &TOperator::RecPauseExecute},
        {"RecControlNew", &TOperator::RecControlNewExecute},
        {"RecControlErase", &TOperator::RecControlEraseExecute},
        {"WriteTxt", &TOperator::WriteTxtExecute},
        {"SetModeTOC", &TOperator::SetModeTOCExecute},
        {"SetLocation", &TOperator::SetLocationExecute},
        {"OptionsAI", &TOperator::OptionsAIExecute},
        {"OptionsDI", &TOperator::OptionsDIExecute},
        {"OptionsSenSelectPB", &TOperator::OptionsSenSelectPBExecute},
        {"LogFileRefresh", &TOperator::LogFileRefreshExecute},
        {"LogFileErase", &TOperator::LogFileEraseExecute},
        {"OptionsTarget", &TOperator::OptionsTargetExecute},
        {"OptionsEnv", &TOperator::OptionsEnvExecute},
        {"OptionsTab", &TOperator::OptionsTabExecute},
        {"OptionsVal", &TOperator::OptionsValExecute},
        {"MesTableManager", &TOperator::MesTableManagerExecute},
        {"GraphSave", &TOperator::GraphSaveExecute},
    };
    for (const auto& [name, handler] : handlers)
        if (AAction == QLatin1String(name))
            return [this, run = handler] { (this->*run)(); };
    return {};
}

}  // namespace TandorV2
