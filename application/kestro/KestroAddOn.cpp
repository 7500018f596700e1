/*
 * Carries out the two-channel probe's operator actions and greys displayed values that have gone
 * stale. Handler maps an action name to a callable, which usually ends in jobs placed in the queue
 * M.Exec. Connected must run before the alarm actions and SuspendsRecording give meaningful
 * answers, as it sets the temperature channel and the battery flag they read. ValuesArrived and
 * Ghost form a loop around one ticker: arriving values restore the colours and start it, and its
 * tick greys them again.
 */
#include "KestroAddOn.h"

#include "KestroDraw.h"
#include "KestroPages.h"
#include "KestroSettings.h"
#include "ProbeActions.h"
#include "ProbeDecl.h"
#include "ProbeDraw.h"
#include "ProbeJobs.h"
#include "ProbeMain.h"
#include "ProbeResults.h"
#include "VLExecPBB.h"
#include "VLMessageBox.h"

using namespace VLExecPBB;

namespace {

const char* const kStatusLabels[] = {"LABEL_REC_STATUS", "LABEL_FLAG_STATUS", "LABEL_ERR_STATUS", "LABEL_VAL_BATT"};

}  // namespace

TKestroAddOn::TKestroAddOn(TProbeMain& main) : TimGhost(main.Tickers()), M(main)
{
    // The callbacks set here capture this, and two of them are stored in objects that belong to M,
    // so the add-on must still exist whenever one of those fires.
    TimGhost->OnTick = [this] { Ghost(); };
    // This probe's interval job and single-command results in place of the probe
    // program's (its jobs and results are wired before the add-on is made).
    M.Exec.OnControl = [this](TVLExec*, int, int) { ExecControl(); };
    M.CmdPB.OnActionOK = [this](TVLAction*, int, int) { M.Results().CmdPBResult(false); };
}

void TKestroAddOn::Connected()
{
    const TVLTarget& t = M.QDL;
    TmpExist = t.iNumOfSen == 2;
    // With exactly two channels, channel 0 is taken if its sensor ID is 48, otherwise channel 1
    // without a look at its ID. Any other channel count gives -1.
    TmpSensor = TmpExist ? (t.SEN[0].iSensorID == 48 ? 0 : 1) : -1;
    IsBatteryEmpty = M.Battery() <= 0;
    if (IsBatteryEmpty)
        M.View().ShowPanel(TProbePanelId::LowBatt, true);
    M.View().ShowPanel(TProbePanelId::Activity, false);
}

bool TKestroAddOn::SuspendsRecording() const
{
    // Status 5 is the one in which the enabling rules offer RecPause; in other states an empty
    // battery suspends nothing.
    return IsBatteryEmpty && M.QDL.STATUS.iRecStatus == 5;
}

void TKestroAddOn::ValuesArrived()
{
    // Colours come back first, then the ticker is stopped and started, so that the 7500 ms count
    // from the newest values and not from an earlier request.
    UnGhost();
    TimGhost->Stop();
    TimGhost->Start(VLKestro::GhostMs);
}

void TKestroAddOn::Disconnected()
{
    // A ticker left running would grey the display after the connection has ended.
    TimGhost->Stop();
}

TProbeRun TKestroAddOn::Handler(const QString& action)
{
    static const struct {
        const char* Name;
        void (TKestroAddOn::*Run)();
    } kPlain[] = {{"Refresh", &TKestroAddOn::RefreshExecute},
                  {"RecControl", &TKestroAddOn::RecControlExecute},
                  {"RecWrite", &TKestroAddOn::RecWriteExecute}};
    for (const auto& p : kPlain)
        if (action == QLatin1String(p.Name))
            return [this, run = p.Run] { (this->*run)(); };
    // With a FamilySize of 2 this matches OptionsSen0 and OptionsSen1. The index is captured by
    // value because the callable runs after the loop has ended.
    for (int n = 0; n < M.Variant().FamilySize; ++n)
        if (action == QStringLiteral("OptionsSen%1").arg(n))
            return [this, n] { OptionsSenExecute(n); };
    // Both quantities share one method per action, and the flag picks the channel: SetAlarmForTmp
    // becomes SetAlarmForExecute(true).
    static const struct {
        const char* Name;
        void (TKestroAddOn::*Run)(bool);
        bool Temperature;
    } kAlarms[] = {{"SetAlarmForPrs", &TKestroAddOn::SetAlarmForExecute, false},
                   {"SetAlarmForTmp", &TKestroAddOn::SetAlarmForExecute, true},
                   {"ActivateAlarmPrs", &TKestroAddOn::ActivateAlarmExecute, false},
                   {"ActivateAlarmTmp", &TKestroAddOn::ActivateAlarmExecute, true},
                   {"EraseAlarmPrs", &TKestroAddOn::EraseAlarmExecute, false},
                   {"EraseAlarmTmp", &TKestroAddOn::EraseAlarmExecute, true}};
    for (const auto& a : kAlarms)
        if (action == QLatin1String(a.Name))
            return [this, run = a.Run, t = a.Temperature] { (this->*run)(t); };
    // Mode 1 has no entry: the graph rules, too, offer it only to channels that are not of a
    // pressure or level kind.
    static const struct {
        const char* Name;
        int Mode;
    } kModes[] = {{"TableSelectPuS", 0}, {"TableSelectROK", 2}, {"TableSelectGOK", 3}, {"TableSelectNN", 4}};
    for (const auto& m : kModes)
        if (action == QLatin1String(m.Name))
            return [this, mode = m.Mode] { TableSelect(mode); };
    // An empty callable marks a name without a handler here.
    return {};
}

void TKestroAddOn::ExecControl()
{
    M.TraceIt(6, svINFO, QStringLiteral("Entering ExecControl"));
    M.ControlPB.SetUser(M.UserWord());
    M.ShowStatusBarText(QStringLiteral("Messtakt wird geändert, bitte warten ..."));
    M.ControlPB.Start();
}

void TKestroAddOn::RecWriteExecute()
{
    M.Operator().RecWrite(QStringLiteral("ACHTUNG! Sonde wird programmiert, bitte warten ..."), false);
}

void TKestroAddOn::OptionsSenExecute(int n)
{
    // The bound is the smaller of the reported channel count and the size limit of SEN, so a
    // larger count cannot index past the array.
    if (n < 0 || n >= qMin<int>(M.QDL.iNumOfSen, TARGET_MAX_SEN))
        return;
    bool save = false;
    if (!M.Operator().EditChannelOptions(n, save))
        return;
    if (!save) {
        M.Operator().TakeChannelOptions(n, TProbeActions::TProbeTake::AliasAndOutput, true);
        return;
    }
    // The options are read again after the write, so the copy held here is refreshed from the
    // probe.
    M.Operator().SaveChannelOptions({{DO_WAKEUP}, {DO_WAKEUP}, {DO_WRITE_SENOPT}, {DO_READ_SENOPT}}, false);
}

void TKestroAddOn::RefreshExecute()
{
    M.Exec.Insert(DO_VALUE);
}

void TKestroAddOn::Queue(std::initializer_list<int> jobs, const QString& status)
{
    // Callers may arrive with the queue locked, so it is opened before the jobs go in. An empty
    // status text leaves the status bar as it is.
    M.Exec.UnLock();
    for (int what : jobs)
        M.Exec.Insert(what);
    M.DisableAll();
    M.Draw().HideStatus();
    if (!status.isEmpty())
        M.ShowStatusBarText(status);
}

void TKestroAddOn::RecControlExecute()
{
    // Waiting jobs are dropped and the queue stays locked while the form is open. Each way out
    // must unlock it: a cancel does so directly, an OK through Queue. Jobs flushed here are not
    // put back after a cancel.
    M.Exec.Flush();
    M.Exec.Lock();
    if (M.Dialogs().RecordControl(M.QDL, KestroDialogPlace(M.PrjPath(), M.Env.sPathSetup)) != mrOk) {
        M.Exec.UnLock();
        return;
    }
    Queue({DO_WAKEUP, DO_WAKEUP, DO_CONTROL, DO_VALUE});
    M.ValuePB.DoCtrlUpdate = true;
}

int TKestroAddOn::AlarmChannel(bool temperature) const
{
    // Example: TmpSensor 1 with iNumOfSen 2 gives 1, but with iNumOfSen 1 it fails the range check
    // and gives -1, which the callers take as a reason to do nothing.
    const int n = temperature ? (TmpExist ? TmpSensor : -1) : (M.PrsExist ? M.PrsSensor : -1);
    return n >= 0 && n < qMin<int>(M.QDL.iNumOfSen, TARGET_MAX_SEN) ? n : -1;
}

void TKestroAddOn::SetAlarmForExecute(bool temperature)
{
    const int n = AlarmChannel(temperature);
    if (n < 0)
        return;
    M.Exec.Flush();
    M.Exec.Lock();
    // A reference into the target data, so the unit set next stays changed even if the dialog is
    // cancelled.
    TSensor& s = M.QDL.SEN[size_t(n)];
    // Thresholds are converted and labelled in one unit: the one the values show.
    s.READ.ALARM.iUnitID = s.READ.OUTPUT.iUnitID;
    const int comma = temperature ? M.ValueOptions.CommaTmp : M.ValueOptions.CommaPrs;
    bool activate = false;
    if (M.Dialogs().AlarmThresholds(M.QDL, n, comma, M.Variant().ProgramKey, activate) != mrOk) {
        M.Exec.UnLock();
        return;
    }
    // DO_ALARM_WRITE is queued without arguments, unlike DO_ALARM_ON and DO_ALARM_RESET, which
    // carry the channel. Channel and activation choice are therefore stored before the jobs are
    // queued.
    M.Jobs().AlarmSenIndex = n;
    M.Jobs().AlarmActivate = activate;
    Queue({DO_WAKEUP, DO_WAKEUP, DO_ALARM_WRITE, DO_ALARM_READ, DO_VALUE},
          QStringLiteral(" Einstellungen der Alarmfunktion werden gespeichert .."));
}

void TKestroAddOn::ActivateAlarmExecute(bool temperature)
{
    const int n = AlarmChannel(temperature);
    if (n < 0)
        return;
    M.Exec.Flush();
    M.Exec.Lock();
    const TSensorAlarmSet& a = M.QDL.SEN[size_t(n)].READ.ALARM;
    // One enabled threshold is enough to count as on: with only the low one enabled, the question
    // offers to deactivate and DO_ALARM_OFF is queued.
    const bool on = a.bIsLowEnabled || a.bIsHighEnabled;
    const QString what = temperature ? QStringLiteral("Temperaturmessung") : QStringLiteral("Pegelmessung");
    const QString q = QStringLiteral("Alarmfunktion für %1 %2 ?").arg(what, on ? QStringLiteral("deaktivieren")
                                                                                 : QStringLiteral("aktivieren"));
    if (VLMessageDlg(q, mtWarning, {mbYes, mbNo, mbCancel}, 0) != mrYes) {
        M.Exec.UnLock();
        return;
    }
    // Unlocking cannot wait for Queue, because the wake-ups and the switching job go in ahead of
    // its jobs. They are inserted singly since Queue takes job numbers without arguments.
    M.Exec.UnLock();
    M.Exec.Insert(DO_WAKEUP);
    M.Exec.Insert(DO_WAKEUP);
    M.Exec.Insert(on ? DO_ALARM_OFF : DO_ALARM_ON, 0, 0, n, 0);
    Queue({DO_ALARM_READ, DO_VALUE});
}

void TKestroAddOn::EraseAlarmExecute(bool temperature)
{
    const int n = AlarmChannel(temperature);
    if (n < 0)
        return;
    const QString what = temperature ? QStringLiteral("Temperaturmessung") : QStringLiteral("Pegelmessung");
    // The question comes before the flush, so a No or a cancel leaves the waiting jobs untouched
    // and needs no unlocking.
    if (VLMessageDlg(QStringLiteral("Alarmfunktion für %1 löschen ?").arg(what), mtWarning, {mbYes, mbNo, mbCancel},
                     0) != mrYes)
        return;
    M.Exec.Flush();
    M.Exec.UnLock();
    M.Exec.Insert(DO_WAKEUP);
    M.Exec.Insert(DO_WAKEUP);
    M.Exec.Insert(DO_ALARM_RESET, 0, 0, n, 0);
    Queue({DO_ALARM_READ, DO_VALUE});
}

void TKestroAddOn::TableSelect(int mode)
{
    if (!M.PrsExist)
        return;
    M.TableModel.SetPrsModeID(mode);
    M.Draw().DrawTable(false);
}

void TKestroAddOn::SetValueColor(QRgb color)
{
    // Two channels give 2 x 4 x 2 = 16 names, from PROBE_VAL_0_LVL_0 to PROBE_VAL_1_SEN_3.
    for (int i = 0; i < qMin<int>(M.QDL.iNumOfSen, TARGET_MAX_SEN); ++i)
        for (int j = 0; j < 4; ++j)
            for (const char* kind : {"LVL", "SEN"})
                M.View().SetFontColor(QStringLiteral("PROBE_VAL_%1_%2_%3").arg(i).arg(QLatin1String(kind)).arg(j),
                                      color);
    M.View().SetFontColor(QLatin1String(VLKestro::ValueLabel), color);
}

void TKestroAddOn::SetPicturesGhosted(bool on)
{
    // The view's flag is set before the pictures are drawn again. The alarm picture is redrawn
    // only if the probe has the alarm option and its tab is visible.
    M.View().SetPicturesGhosted(on);
    M.Draw().DrawWater();
    if (M.QDL.UseAlarmOption() && M.View().TabVisible(TProbeTab::Alarm))
        M.Draw().DrawAlarm();
}

void TKestroAddOn::Ghost()
{
    M.TraceIt(6, svINFO, QStringLiteral("Entering Ghost"));
    // Stopping here makes the ticker fire once per start; the next ValuesArrived arms it again.
    TimGhost->Stop();
    IsGhosted = true;
    for (const char* n : VLKestro::RecordLabels)
        M.View().SetFontColor(QLatin1String(n), VLKestro::Grey);
    for (const char* n : kStatusLabels)
        M.View().SetFontColor(QLatin1String(n), VLKestro::Grey);
    SetValueColor(VLKestro::Silver);
    SetPicturesGhosted(true);
    M.View().SetFontColor(QStringLiteral("PanelWater"), VLKestro::Grey);
}

void TKestroAddOn::UnGhost()
{
    M.TraceIt(6, svINFO, QStringLiteral("Entering UnGhost"));
    IsGhosted = false;
    SetValueColor(VLKestro::Black);
    SetPicturesGhosted(false);
    // The status and recording labels get their colours back from their drawing, which
    // the value request's events call.
    M.View().SetFontColor(QStringLiteral("PanelWater"), VLKestro::Red);
}
