/*
 * Maps action names to handlers and carries operator actions from the dialog to queued device
 * jobs. Most device actions share a pattern: Begin flushes and locks the queue, a dialog or
 * question runs, then Resume unlocks and polls again, or Queue unlocks and inserts the jobs and
 * Started disables the controls. Each path after Begin must reach an unlock. What the jobs need
 * lies in M.QDL, M.Jobs() or M.ReadJob() before they are queued. Channel options instead run their
 * dialog without Begin and flush only when something is to be saved.
 */
#include "ProbeActions.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "ProbeDecl.h"
#include "ProbeDraw.h"
#include "ProbeJobs.h"
#include "ProbeMain.h"
#include "ProbeReadJob.h"
#include "ProbeGraphPage.h"
#include "ProbePanel.h"
#include "ProbeSenOptions.h"
#include "VLCodePage.h"
#include "VLMessageBox.h"
#include "VLNumConv.h"
#include "VLPad.h"
#include "VLSettingsNames.h"
#include "VLString.h"
#include "VLSystem.h"
#include "VLValue.h"

using namespace VLExecPBB;

namespace {

constexpr QRgb RED_PANEL = 0xFF0000;
constexpr QRgb WHITE_TEXT = 0xFFFFFF;
const QString kSaving = QStringLiteral("Einstellungen werden gespeichert ..");

// The fields also serve as job arguments: callers put the start moment of DO_REC_START in StartAt,
// the millimetres of DO_CALC_WRITE in Delay and the channel of an alarm job in Param1. Mind the
// position of each argument when adding a job.
TVLExecItem job(int what, int startAt = 0, int delay = 0, int param1 = 0)
{
    TVLExecItem i;
    i.What = what;
    i.StartAt = startAt;
    i.Delay = delay;
    i.Param1 = param1;
    return i;
}

// A channel of the device (numbered actions of channels it lacks do nothing).
bool channelOf(const TVLTarget& t, int n)
{
    // n becomes an index into SEN, so the count the device gives is capped at TARGET_MAX_SEN.
    return n >= 0 && n < qMin<int>(t.iNumOfSen, TARGET_MAX_SEN);
}

int ask(const QString& text, TMsgDlgType type, int help = 0)
{
    // No and Cancel both count as a refusal, as the callers test for mrYes alone.
    return VLMessageDlg(text, type, {mbYes, mbNo, mbCancel}, help);
}

}  // namespace

// ---------------------------------------------------------------------- dispatch

int TProbeActions::Member(const QString& action, const char* stem) const
{
    // Gives the number behind the stem, or -1 when the name is no member. "ChangeMode3" with the
    // stem "ChangeMode" gives 3; the bare stem gives -1.
    const QLatin1String s(stem);
    if (!action.startsWith(s) || action.size() == s.size())
        return -1;
    bool ok = false;
    const int n = action.mid(s.size()).toInt(&ok);
    // Comparing with the number written out again rejects other spellings: "ChangeMode03" parses
    // as 3 but "3" is not "03". "OptionsSenGlobal" fails already because "Global" is no number.
    return ok && n >= 0 && n < M.Variant().FamilySize && QString::number(n) == action.mid(s.size()) ? n : -1;
}

bool TProbeActions::Execute(const QString& a)
{
    return ProbeRunHandler(Handler(a));
}

// Looks the name up without running anything. The function returned holds this, so it must not be
// called after the object is gone.
TProbeRun TProbeActions::Handler(const QString& a)
{
    struct TPlain {
        const char* Name;
        void (TProbeActions::*Run)();
    };
    static const TPlain kPlain[] = {
        {"RecWrite", &TProbeActions::RecWriteExecute},
        {"RecErase", &TProbeActions::RecEraseExecute},
        {"RecStart", &TProbeActions::RecStartExecute},
        {"RecPause", &TProbeActions::RecPauseExecute},
        {"RecControlNew", &TProbeActions::RecControlNewExecute},
        {"RecControlErase", &TProbeActions::RecControlEraseExecute},
        {"RecRTC", &TProbeActions::RecRTCExecute},
        {"SetModeTOC", &TProbeActions::SetModeTOCExecute},
        {"SetLocation", &TProbeActions::SetLocationExecute},
        {"WriteTxt", &TProbeActions::WriteTxtExecute},
        {"ModeSenGlobal", &TProbeActions::ModeSenGlobalExecute},
        {"OptionsSenGlobal", &TProbeActions::OptionsSenGlobalExecute},
        {"SetAlarmPortOptions", &TProbeActions::SetAlarmPortOptionsExecute},
        {"GotoAlarm", &TProbeActions::GotoAlarmExecute},
        {"MesTableManager", &TProbeActions::MesTableManagerExecute},
        {"OptionsCom", &TProbeActions::OptionsComExecute},
        {"OptionsTOCSection", &TProbeActions::OptionsTOCSectionExecute},
        {"ShowInfos", &TProbeActions::ShowInfosExecute},
        {"GoToGraph", &TProbeActions::GoToGraphExecute},
        {"ShowAboutDlg", &TProbeActions::ShowAboutDlgExecute},
    };
    // Plain names must match as a whole; numbered names are left to the family loop below.
    for (const TPlain& p : kPlain)
        if (a == QLatin1String(p.Name))
            return [this, run = p.Run] { (this->*run)(); };
    // "Mess&takt ändern" of the recording menu and pop-up opens the control dialog
    // wherever "RecControlNew" may run.
    if (a == QLatin1String("RecControlMenu"))
        return [this] {
            // Tested when the handler runs and not when it is looked up, since the rules may
            // change the action in between.
            if (M.Actions.Enabled(QStringLiteral("RecControlNew")) && M.Actions.Visible(QStringLiteral("RecControlNew")))
                RecControlNewExecute();
        };
    struct TFamily {
        const char* Stem;
        void (TProbeActions::*Run)(int);
    };
    static const TFamily kFamilies[] = {
        {"ChangeMode", &TProbeActions::ChangeModeExecute},
        {"SetModeREL", &TProbeActions::SetModeRELExecute},
        {"SetAlarmForSN", &TProbeActions::SetAlarmForSNx},
        {"ActivateAlarmSN", &TProbeActions::ActivateAlarmSNx},
        {"EraseAlarmSN", &TProbeActions::EraseAlarmSNx},
        {"OptionsSen", &TProbeActions::OptionsSenExecute},
    };
    // A stem that does not fit gives -1 and the next one is tried. The channel number is copied
    // into the handler; whether the device has that channel is checked by the method itself.
    for (const TFamily& f : kFamilies) {
        const int n = Member(a, f.Stem);
        if (n >= 0)
            return [this, run = f.Run, n] { (this->*run)(n); };
    }
    // An unknown name gives an empty function, which a caller must test before calling it
    // directly.
    return {};
}

// ---------------------------------------------------------------------- the pattern

void TProbeActions::Begin()
{
    // Drops the waiting jobs and holds the queue, so that polling does not go on behind an open
    // dialog.
    M.Exec.Flush();
    M.Exec.Lock();
}

void TProbeActions::Resume(std::initializer_list<TVLExecItem> before)
{
    // The way out of a cancelled action. The unlock comes in any case, the polling only with a
    // device connected; the jobs in before are passed on to QueuePoll.
    M.Exec.UnLock();
    if (M.IsConnected)
        M.QueuePoll(before);
}

void TProbeActions::Queue(std::initializer_list<TVLExecItem> jobs)
{
    // The other way out after Begin: unlocks, then hands the jobs over in list order. Anything a
    // job reads must be set before this call.
    M.Exec.UnLock();
    for (const TVLExecItem& i : jobs)
        M.Exec.Insert(i.What, i.StartAt, i.Delay, i.Param1, i.Param2);
}

void TProbeActions::Started(const QString& status, bool hideStatus)
{
    // Called after Queue: the controls go off while the jobs run. An empty status leaves the
    // status bar as it is.
    M.DisableAll();
    if (hideStatus)
        M.Draw().HideStatus();
    if (!status.isEmpty())
        M.ShowStatusBarText(status);
}

TProbeDialogPlace TProbeActions::Place() const
{
    return {M.PrjPath(), M.Env.sPathSetup, M.Variant().ProgramKey};
}

// ---------------------------------------------------------------------- recording and device

void TProbeActions::RecWriteExecute()
{
    RecWrite(QStringLiteral("ACHTUNG! Datenlogger wird programmiert, bitte warten ..."), true);
}

// With pollOnCancel false a cancel only unlocks the queue, and the caller has to see to the
// polling itself.
void TProbeActions::RecWrite(const QString& attention, bool pollOnCancel)
{
    Begin();
    // The wizard opens only after the clock question was answered with yes; a refusal at either
    // step ends the same way.
    if (M.Dialogs().WarnSystime() != mrYes || M.Dialogs().RecordWizard(M.QDL, Place()) != mrOk) {
        if (pollOnCancel)
            Resume({job(DO_WAKEUP)});
        else
            M.Exec.UnLock();
        return;
    }
    M.TraceIt(3, svINFO, QStringLiteral("Try to program datalogger for recording"));
    M.View().SetAttention(attention, RED_PANEL, WHITE_TEXT);
    M.View().ShowPanel(TProbePanelId::Attention, true);
    M.ShowIndicator(true);
    M.fActionPending = true;
    // The query stands last, so that the device is asked for its state after the programming and
    // not before.
    Queue({job(DO_WAKEUP), job(DO_WAKEUP), job(DO_WAKEUP), job(DO_RECORD), job(DO_QUERY)});
    M.IsFirstContact = true;
    Started(QStringLiteral("Datenlogger wird programmiert, bitte warten ..."));
}

void TProbeActions::RecEraseExecute()
{
    Begin();
    // Two questions in a row, the second only after a yes to the first. Any other answer goes back
    // to polling with nothing erased.
    if (ask(QStringLiteral("Alle enthaltenen Messdaten und die\r\nProgrammierdaten werden gelöscht.\r\n\r\n"
                           "Wollen Sie den Datenlogger wirklich löschen ?"),
            mtWarning, 370) != mrYes ||
        ask(QStringLiteral("Bitte prüfen Sie, ob alle benötigten Daten ausgelesen wurden,\r\n"
                           "denn gelöschte Daten können nicht rekonstruiert werden.\r\n\r\n"
                           "Wollen Sie den Datenlogger jetzt löschen ?"),
            mtConfirmation, 370) != mrYes) {
        Resume();
        return;
    }
    M.View().SetAttention(QStringLiteral("ACHTUNG! Sonde wird gelöscht, bitte warten ..."), RED_PANEL, WHITE_TEXT);
    M.View().ShowPanel(TProbePanelId::Attention, true);
    M.View().ShowPanel(TProbePanelId::AlarmStatus, false);
    Queue({job(DO_WAKEUP), job(DO_REC_ERASE), job(DO_WAKEUP), job(DO_WAKEUP), job(DO_QUERY)});
    Started(QStringLiteral("Aufzeichnung und Daten werden gelöscht, bitte warten ..."));
}

void TProbeActions::RecStartExecute()
{
    Begin();
    quint32 start = 0;
    if (M.Dialogs().ResumeRecording(M.QDL.Time.iActual, M.QDL.IsUTC(), start) != mrOk) {
        Resume();
        return;
    }
    // The full unsigned moment is kept here, while the job's StartAt is an int; the cap at OpenEnd
    // below is applied before that narrowing.
    M.Jobs().RecStartTime = start;
    Queue({job(DO_WAKEUP), job(DO_WAKEUP), job(DO_REC_START, int(qMin<quint32>(start, VLPrb::OpenEnd))),
           job(DO_VALUE)});
    Started(QString());
}

void TProbeActions::RecPauseExecute()
{
    Begin();
    if (ask(QStringLiteral("Die laufende Aufzeichnung wird angehalten\r\nund kann zu einem späteren Zeitpunkt wieder\r\n"
                           "fortgesetzt werden.\r\n\r\nAufzeichnung jetzt anhalten ?"),
            mtWarning, 350) != mrYes) {
        Resume();
        return;
    }
    // Nothing has to be handed over here: the suspend job carries no arguments.
    Queue({job(DO_WAKEUP), job(DO_WAKEUP), job(DO_REC_SUSPEND)});
    Started(QString());
}

void TProbeActions::RecControlNewExecute()
{
    Begin();
    if (M.Dialogs().RecordControl(M.QDL, Place()) != mrOk) {
        Resume();
        return;
    }
    Queue({job(DO_CONTROL), job(DO_QUERY)});
    Started(QString(), false);
}

void TProbeActions::RecControlEraseExecute()
{
    Begin();
    if (ask(QStringLiteral("Alle anstehenden Steuerungsaufträge werden gelöscht\r\nund die Aufzeichnung unterbrochen\r\n"
                           "Aufträge jetzt löschen ?"),
            mtWarning) != mrYes) {
        Resume();
        return;
    }
    Queue({job(DO_WAKEUP), job(DO_CONTROL_CLEAR)});
    Started(QString());
}

void TProbeActions::RecRTCExecute()
{
    Begin();
    if (M.Dialogs().WarnSystime() != mrYes) {
        Resume();
        return;
    }
    TProbeReadJob& r = M.ReadJob();
    // Continues behind the data already stored: if Last() gives 5000, the range starts at 5001.
    // Without main data it starts at the first moment the device reports.
    r.RtcFrom = M.Files.MainDataReady() ? M.Files.MainDTA.Last() + 1 : M.QDL.Time.iFirst;
    r.RtcTo = VLPrb::OpenEnd;
    M.Files.InitActualFiles(M.QDL, M.PrjPath());
    // Begin has flushed already; this second flush drops what may have been queued since then, so
    // that DO_RTC comes first.
    M.Exec.Flush();
    Queue({job(DO_RTC), job(DO_QUERY)});
    Started(QString());
}

void TProbeActions::SetModeTOCExecute()
{
    Begin();
    double metres = 0;
    // Both return bool and not a dialog result. The entry opens only after the warning was
    // accepted.
    if (!M.Dialogs().WarnTOC() || !M.Dialogs().EditTOC(metres)) {
        Resume();
        return;
    }
    // Metres go by way of the base unit to millimetres, for example 12.5 to 12500, and the
    // fraction of a millimetre is cut off. The job gets this whole number, while TOCValue keeps
    // the metres as entered.
    const double mm = VALUE_BaseValToUnitVal(UNIT_ID_LVL_MM, VALUE_SensorValToBaseVal(UNIT_ID_LVL_M, metres));
    M.Jobs().TOCValue = metres;
    // Write comes before read, so that the read returns the values after the change. M.PrsSensor
    // travels in the Delay field of the read job.
    Queue({job(DO_WAKEUP), job(DO_WAKEUP), job(DO_VALUE), job(DO_CALC_WRITE, 0, VL_TruncToInt<int>(mm)),
           job(DO_CALC_READ, 0, M.PrsSensor)});
    Started(QStringLiteral("Abstichwerte werden gespeichert .."));
}

void TProbeActions::SetLocationExecute()
{
    Begin();
    if (M.Dialogs().MeasuringPoint(M.QDL) != mrOk) {
        Resume();
        return;
    }
    // The read after the write brings the stored data back from the device.
    Queue({job(DO_WAKEUP), job(DO_WAKEUP), job(DO_RECINFO_WRITE), job(DO_RECINFO_READ)});
    Started(QStringLiteral("Daten der Messstelle werden gespeichert .."));
}

void TProbeActions::WriteTxtExecute()
{
    Begin();
    QString text;
    if (M.Dialogs().TextInput(text) != mrOk) {
        Resume();
        return;
    }
    // A queued job takes only numbers, so the text waits here and must be set before Queue.
    M.Jobs().UserText = text;
    Queue({job(DO_WAKEUP), job(DO_WAKEUP), job(DO_USERTEXT), job(DO_VALUE)});
    Started(QString(), false);
}

// ---------------------------------------------------------------------- channels

void TProbeActions::ModeSenGlobalExecute()
{
    Begin();
    if (M.Dialogs().ModeSenSelect(M.QDL) != mrOk) {
        Resume();
        return;
    }
    // Drops jobs that may have come in while the dialog was open.
    M.Exec.Flush();
    Queue({job(DO_WAKEUP), job(DO_WAKEUP), job(DO_WRITE_SENOPT), job(DO_READ_SENOPT)});
    Started(kSaving, false);
}

bool TProbeActions::EditChannelOptions(int n, bool& save)
{
    // Does not check n; the caller must have done so. False means cancelled, and save tells
    // whether the device is to be written too.
    TSensor& s = M.QDL.SEN[size_t(n)];
    ProbeSenBegin(s);
    // The dialog edits this copy, so on cancel none of its values reach the channel.
    TProbeSenData d{s.iSensorID, s.READ.OUTPUT.iUnitID, CP_ToUnicode(s.READ.ALIAS.sAlias), s.READ.OUTPUT.iPrec};
    save = false;
    if (M.Dialogs().ChannelOptions(d, M.QDL.STATUS.iRecStatus >= 4, save) != mrOk)
        return false;
    ProbeSenApply(s, d);
    // The new name counts at once on the read side, because the panel label is built from it
    // before any job has run.
    s.READ.ALIAS.sAlias = s.WRITE.ALIAS.sAlias;
    s.WRITE.ALIAS.sAliasUnit.clear();
    // The device is written only from status 4 on. With save ticked at status 2 the result is
    // false, and the options are taken over in the program alone.
    save = save && M.QDL.STATUS.iRecStatus >= 4;
    return true;
}

void TProbeActions::TakeChannelOptions(int channel, TProbeTake what, bool values)
{
    // Takes edited options over without writing to the device, by copying the write side to the
    // read side. A negative channel means all channels.
    TVLTarget& t = M.QDL;
    for (int i = 0; i < qMin<int>(t.iNumOfSen, TARGET_MAX_SEN); ++i) {
        if (channel >= 0 && i != channel)
            continue;
        TSensor& s = t.SEN[size_t(i)];
        if (what == TProbeTake::Whole) {
            s.READ = s.WRITE;
        } else {
            // Alias copies the names only, AliasAndOutput the output settings as well; the
            // remaining read values stay as the device gave them.
            s.READ.ALIAS = s.WRITE.ALIAS;
            if (what == TProbeTake::AliasAndOutput)
                s.READ.OUTPUT = s.WRITE.OUTPUT;
        }
    }
    // Must run after the copies and before the drawing, so that the views show values that fit the
    // new settings.
    t.ConvertSensorPARAMToOUTPUT();
    M.Draw().DrawTable(false);
    M.Draw().DrawReport();
    M.Draw().DrawWater();
    if (values)
        M.Draw().DrawValue();
    // The alarm page is redrawn only while its tab is shown, and only for a device with the alarm
    // option.
    if (t.UseAlarmOption() && M.View().TabVisible(TProbeTab::Alarm))
        M.Draw().DrawAlarm();
}

// Analog channels have a dialog of their own, others go through EditChannelOptions. There is no
// Begin, so polling goes on behind the dialog and a cancel can simply return.
void TProbeActions::OptionsSenExecute(int n)
{
    TVLTarget& t = M.QDL;
    if (!channelOf(t, n))
        return;
    TSensor& s = t.SEN[size_t(n)];
    const QString label = QStringLiteral("NAME_SEN_%1").arg(n);
    bool save = false;
    if (!s.IsAI()) {
        if (!EditChannelOptions(n, save))
            return;
        // Those devices name their channels on the panel themselves.
        if (t.MAIN.iTypeID != 8 && !t.IsSarvik())
            M.View().SetPanelText(label, ProbeSenLabelText(s, s.READ, n, false));
        // Without save the change stays in the program and the views are redrawn at once; with it
        // the options go to the device and are read back.
        if (!save) {
            TakeChannelOptions(n, TProbeTake::AliasAndOutput, true);
            return;
        }
        SaveChannelOptions({job(DO_WRITE_SENOPT), job(DO_READ_SENOPT)}, false);
        return;
    }
    ProbeSenBegin(s);
    const bool saveAvailable = t.STATUS.iRecStatus >= 4;
    if (M.Dialogs().AnalogOptions(s, saveAvailable, save) != mrOk)
        return;
    M.View().SetPanelText(label, ProbeSenLabelText(s, s.READ, n, true));
    // Both must hold: the tick alone is not enough when the recording status does not allow
    // saving.
    if (!(saveAvailable && save)) {
        // Only the alias settings: the dialog has set the rest of both sides.
        TakeChannelOptions(n, TProbeTake::Alias, false);
        return;
    }
    SaveChannelOptions({job(DO_WRITE_SENOPT), job(DO_READ_SENOPT)}, true);
    const QString sfx = ProbeColourSuffix(M.Env.iColorGroup);
    // The mode button follows the choice just made on the write side, with text, hint and image
    // changed together.
    if (s.WRITE.OUTPUT.bIsAbstich)
        M.View().SetPanelButton(QStringLiteral("BUTTON_MODE_%1").arg(n), QStringLiteral("Abstich"),
                                QStringLiteral("Abstich einstellen"), QStringLiteral("set-toc") + sfx);
    else
        M.View().SetPanelButton(QStringLiteral("BUTTON_MODE_%1").arg(n), QStringLiteral("Normierung"),
                                QStringLiteral("Normierung"), QStringLiteral("check-val") + sfx);
}

void TProbeActions::OptionsSenGlobalExecute()
{
    TVLTarget& t = M.QDL;
    bool save = false;
    // Runs without Begin like the single-channel dialog, so a cancel needs no Resume.
    if (M.Dialogs().ChannelList(t, save) != mrOk)
        return;
    // The names as edited: the write side, which the probe or the take-over makes read.
    for (int i = 0; i < qMin<int>(t.iNumOfSen, TARGET_MAX_SEN); ++i) {
        const TSensor& c = t.SEN[size_t(i)];
        M.View().SetPanelText(QStringLiteral("NAME_SEN_%1").arg(i), ProbeSenLabelText(c, c.WRITE, i, true));
    }
    if (!(save && t.STATUS.iRecStatus >= 4)) {
        // -1 takes all channels, and Whole copies the complete write side, not only names and
        // output.
        TakeChannelOptions(-1, TProbeTake::Whole, false);
        return;
    }
    SaveChannelOptions({job(DO_WRITE_SENOPT), job(DO_READ_SENOPT)}, true);
}

void TProbeActions::SaveChannelOptions(std::initializer_list<TVLExecItem> jobs, bool listText)
{
    // No Begin came before, so the waiting poll jobs are dropped here; otherwise they would run
    // ahead of the write.
    M.Exec.Flush();
    Queue(jobs);
    if (listText)
        M.GraphPage().UpdateGraphicListBoxText();
    Started(kSaving, false);
}

void TProbeActions::ChangeModeExecute(int n)
{
    TVLTarget& t = M.QDL;
    if (!channelOf(t, n))
        return;
    // Steps to the next display mode. The mode is kept in ModeIDSen as well as in the channel, and
    // the next click starts from the kept one. Nothing is sent to the device.
    M.ModeIDSen[size_t(n)] = t.GetNextModeID(quint8(n), M.ModeIDSen[size_t(n)]);
    t.SEN[size_t(n)].READ.OUTPUT.iModeID = M.ModeIDSen[size_t(n)];
    t.ConvertSensorPARAMToOUTPUT();
    M.Draw().DrawValue();
}

void TProbeActions::SetModeRELExecute(int n)
{
    TVLTarget& t = M.QDL;
    // Checked before Begin, so that this return cannot leave the queue locked.
    if (!channelOf(t, n))
        return;
    TSensor& s = t.SEN[size_t(n)];
    TSensorCalcSet& calc = s.WRITE.CALC;
    Begin();
    // A channel read as depth to water takes its value in metres; any other takes a zero point in
    // its own unit.
    if (s.IsAI_asAbstich()) {
        double metres = 0;
        if (!M.Dialogs().WarnTOC() || !M.Dialogs().EditTOC(metres)) {
            Resume();
            return;
        }
        // 3.5 m is stored as 3500 with the unit millimetre, since iParam holds whole numbers.
        calc.iParam[0] = VL_TruncToInt<qint32>(s.BaseValToUnitVal(UNIT_ID_LVL_MM, s.SensorValToBaseVal(UNIT_ID_LVL_M, metres)));
        calc.iUnitID[0] = UNIT_ID_LVL_MM;
    } else {
        const quint8 unit = s.READ.OUTPUT.iUnitID;
        // The current zero in the unit the operator reads the channel in.
        double value = s.IsAI() ? s.READ.PARAM.GetONE() : s.BaseValToUnitVal(unit, s.READ.PARAM.dParamONEbase);
        if (!M.Dialogs().EditREL(s.iSensorID, unit, s.IsAI(), s.READ.ALIAS.sAliasUnit, value)) {
            Resume();
            return;
        }
        if (s.IsAI()) {
            // Kept in thousandths, so three decimals survive the whole number: 1.25 becomes 1250.
            calc.iParam[0] = VL_TruncToInt<qint32>(value * 1000.0);
            calc.iUnitID[0] = 4;
        } else {
            // The operator's unit is turned back into the base unit before the fraction is cut,
            // and the unit stored beside it is the base unit too; the two must change together.
            calc.iParam[0] = VL_TruncToInt<qint32>(s.SensorValToBaseVal(unit, value));
            calc.iUnitID[0] = VALUE_GetBaseUnit(unit);
        }
        calc.iParam[1] = 0;
        calc.iUnitID[1] = 0;
    }
    calc.bIsChanged = true;
    Queue({job(DO_WRITE_SENOPT), job(DO_READ_SENOPT)});
    Started(kSaving, false);
}

void TProbeActions::TableHeaderClick(int column)
{
    auto& pads = M.TableModel.PadList;
    // A click outside the list changes nothing. Only a data column tied to a sensor steps its
    // mode, and it does so for this column alone, without touching ModeIDSen.
    if (column >= 0 && column < int(pads.size())) {
        TVLPadListItem& p = *pads[size_t(column)];
        if (p.iWhat == PAD_DTA_SEN && p.pSensor && p.iSenChn >= 0)
            p.OUTPUT.iModeID = M.QDL.GetNextModeID(quint8(p.iSenChn), p.OUTPUT.iModeID);
    }
    M.TableModel.Repaint();
}

// ---------------------------------------------------------------------- alarms

int TProbeActions::AlarmComma(quint8 kind, int keep) const
{
    // Chooses the number of decimals by sensor kind. 16, 17 and 32 share one setting; a kind not
    // listed gives keep, so AlarmComma(99, 2) returns 2.
    const TProbeValueOptions& o = M.ValueOptions;
    switch (kind) {
    case 16:
    case 17:
    case 32: return o.CommaPrs;
    case 48: return o.CommaTmp;
    case 64: return o.CommaCnd;
    case 80: return o.CommaPhV;
    case 96: return o.CommaRdx;
    case 224:
    case 225: return o.CommaAmp;
    case 232: return o.CommaVlt;
    default: return keep;
    }
}

void TProbeActions::SetAlarmForSNx(int n)
{
    TVLTarget& t = M.QDL;
    if (!channelOf(t, n))
        return;
    Begin();
    TSensor& s = t.SEN[size_t(n)];
    // The thresholds are shown in the unit the channel is read in, so the alarm unit is set before
    // the dialog opens.
    s.READ.ALARM.iUnitID = s.READ.OUTPUT.iUnitID;
    // The member remembers the last choice, which then serves a sensor kind that has no setting of
    // its own.
    fAlarmComma = AlarmComma(s.iSensorID, fAlarmComma);
    bool activate = false;
    if (M.Dialogs().AlarmThresholds(t, n, fAlarmComma, M.Variant().ProgramKey, activate) != mrOk) {
        Resume();
        return;
    }
    // Channel and activation go by way of Jobs(), as the write job below carries no arguments.
    M.Jobs().AlarmSenIndex = n;
    M.Jobs().AlarmActivate = activate;
    Queue({job(DO_WAKEUP), job(DO_WAKEUP), job(DO_ALARM_WRITE), job(DO_ALARM_READ), job(DO_VALUE)});
    Started(QStringLiteral(" Einstellungen der Alarmfunktion werden gespeichert .."));
}

void TProbeActions::ActivateAlarmSNx(int n)
{
    TVLTarget& t = M.QDL;
    if (!channelOf(t, n))
        return;
    Begin();
    const TSensorAlarmSet& a = t.SEN[size_t(n)].READ.ALARM;
    // One enabled threshold is enough to count as on. With only the high one set, the question
    // offers to deactivate and the job is DO_ALARM_OFF for channel n.
    const bool on = a.bIsLowEnabled || a.bIsHighEnabled;
    const QString q = on ? QStringLiteral("Alarmfunktion für Pegelmessung deaktivieren ?")
                         : QStringLiteral("Alarmfunktion für Pegelmessung aktivieren ?");
    if (ask(q, mtWarning) != mrYes) {
        Resume();
        return;
    }
    Queue({job(DO_WAKEUP), job(DO_WAKEUP), job(on ? DO_ALARM_OFF : DO_ALARM_ON, 0, 0, n), job(DO_ALARM_READ),
           job(DO_VALUE)});
    Started(QString());
}

void TProbeActions::EraseAlarmSNx(int n)
{
    // Channels count from 0 here but from 1 in the question, so channel 0 is shown as Sensor 1.
    if (!channelOf(M.QDL, n))
        return;
    // The question alone leaves the poll chain running.
    if (ask(QStringLiteral("Alarmfunktion von Sensor %1 löschen ?").arg(n + 1), mtWarning) != mrYes)
        return;
    // Stands in for the flush of Begin, and only once the answer was yes.
    M.Exec.Flush();
    Queue({job(DO_WAKEUP), job(DO_WAKEUP), job(DO_ALARM_RESET, 0, 0, n), job(DO_ALARM_READ), job(DO_VALUE)});
    Started(QString());
}

void TProbeActions::SetAlarmPortOptionsExecute()
{
    Begin();
    // The dialog works on copies of the read side; the write side gets them only after OK.
    int mode = M.QDL.READ.ALARM.Mode;
    int pulse = M.QDL.READ.ALARM.PulseWidth;
    if (M.Dialogs().AlarmPortOptions(mode, pulse) != mrOk) {
        Resume();
        return;
    }
    // Must be set before DO_ALARM_PRESET is queued. The read side is left alone here, and
    // DO_ALARM_READ follows the write.
    M.QDL.WRITE.ALARM.Mode = mode;
    M.QDL.WRITE.ALARM.PulseWidth = pulse;
    M.Exec.Flush();
    Queue({job(DO_WAKEUP), job(DO_WAKEUP), job(DO_ALARM_PRESET), job(DO_ALARM_READ), job(DO_VALUE)});
    Started(QString());
}

void TProbeActions::GotoAlarmExecute()
{
    M.View().SetActiveTab(TProbeTab::Alarm);
}

// ---------------------------------------------------------------------- options and view

void TProbeActions::MesTableManagerExecute()
{
    M.Dialogs().TableManager(M.Env.sPathSetup);
}

void TProbeActions::OptionsComExecute()
{
    int index = M.iRegPortPrb;
    if (M.Dialogs().ChoosePort(index) != mrOk)
        return;
    // OK on the same port does not close or reopen the link.
    if (index != M.iRegPortPrb) {
        // Limits the choice to 0 to 15, so 20 would become 15.
        M.iRegPortPrb = quint8(qBound(0, index, 15));
        // The old port is closed before the name changes and the new one is opened.
        M.Link.Close();
        M.SetPortName(STR_Port(M.iRegPortPrb));
        M.PortOpen = M.OpenComPort();
        if (M.PortOpen)
            M.EnableUnConnected();
        else
            M.EnableNoPort();
    }
    // Done after every OK, so the chosen port is shown and stored even if it could not be opened.
    M.View().SetStatusLabel(TProbeStatusLabel::Device, M.PortName());
    M.SaveToRegistry();
}

void TProbeActions::OptionsTOCSectionExecute()
{
    const QString name = QStringLiteral("OptionsTOCSection");
    // The new setting is the opposite of the check in the action table. It goes both to the
    // recording's file and to the program's settings, where it is the default.
    const bool on = !M.Actions.Checked(name);
    M.Actions.SetChecked(name, on);
    M.OptXml.iTOCSection = on ? 1 : 0;
    M.OptEnv.bTOCSection = on;
    M.OptEnv.SaveToRegistry(M.Variant().ProgramKey, VLReg::KeySetup);
    // With an empty path this writes nothing, so the program setting alone is kept.
    M.OptXml.SaveToXml(M.XML, M.Files.RootPathOPT);
    // The rest recomputes and redraws the data on show, which needs a connected device.
    if (!M.IsConnected)
        return;
    M.TableModel.TOCSection = on;
    // The section list is built from the log, so it is read only when the option goes on and the
    // log file exists.
    if (on && QFileInfo::exists(M.Files.MainLOG.GetPath()))
        M.Files.TOCSectionList.ReadFromFile(32);
    M.QDL.ConvertSensorPARAMToOUTPUT();
    M.Draw().DrawGraphic(true);
    M.Draw().DrawTable(true);
}

void TProbeActions::ShowInfosExecute()
{
    // The choice is stored even while the pages are hidden; the panels themselves change only when
    // the pages are visible.
    M.IsShowInfo = !M.IsShowInfo;
    M.SaveToRegistry();
    if (M.View().PanelVisible(TProbePanelId::Pages))
        M.ShowInfoPanels(M.IsShowInfo);
}

void TProbeActions::GoToGraphExecute()
{
    // Goes to the graph only with a connected device, a status of at least 2 and at least one
    // record; otherwise the key does nothing. MainDataReady is tested before the records are
    // counted.
    if (M.IsConnected && M.QDL.STATUS.iRecStatus >= 2 && M.Files.MainDataReady() && M.Files.MainDTA.NumOfRec() >= 1)
        M.View().SetActiveTab(TProbeTab::Graph);
}

void TProbeActions::ShowAboutDlgExecute()
{
    M.Dialogs().About(QStringLiteral("Limnex Vk"), QStringLiteral("Multi-Sonden / KDL"),
                      QStringLiteral("Version ") + GetVersion(QCoreApplication::applicationFilePath(), true));
}
