/*
 * Turns the job codes of the queue into running device actions. Wire binds the queue's events to
 * the Exec methods, which read their settings from TProbeMain when the job runs, not when it was
 * queued. A job either sets up an action of its own and starts it, or builds a frame in the link's
 * one send packet and lets CommandJob send it through the shared command action. The frame must
 * therefore be complete before CommandJob is called.
 */
#include "ProbeJobs.h"

#include "ProbeDraw.h"
#include "ProbeMain.h"
#include "ProbeReadJob.h"
#include "VLCodePage.h"
#include "VLMakePBB.h"
#include "VLValue.h"

using namespace VLExecPBB;

// The adapters drop the queue pointer and call the method on this object, whose address the stored
// lambdas keep. It must therefore live as long as the queue can fire events.
void TProbeJobs::Wire()
{
    TVLExecPBB& e = M.Exec;
    auto job = [this](void (TProbeJobs::*f)(int, int)) {
        return [this, f](TVLExec*, int startAt, int delay) { (this->*f)(startAt, delay); };
    };
    // The alarm switches also need the channel, which travels as the third number of the queue
    // entry.
    auto jobP = [this](void (TProbeJobs::*f)(int, int, int)) {
        return [this, f](TVLExec*, int startAt, int delay, int param) { (this->*f)(startAt, delay, param); };
    };
    e.Trace = [this](int level, const QString& text) { M.TraceIt(level, svWARNING, text); };
    e.OnQuery = job(&TProbeJobs::ExecQuery);
    e.OnValue = job(&TProbeJobs::ExecValue);
    e.OnRecord = job(&TProbeJobs::ExecRecord);
    e.OnControl = job(&TProbeJobs::ExecControl);
    e.OnControlClear = job(&TProbeJobs::ExecControlClear);
    e.OnDelay = job(&TProbeJobs::ExecDelay);
    e.OnCalcWrite = job(&TProbeJobs::ExecCalcWrite);
    e.OnCalcRead = job(&TProbeJobs::ExecCalcRead);
    e.OnWriteSenOpt = job(&TProbeJobs::ExecWriteSenOpt);
    e.OnReadSenOpt = job(&TProbeJobs::ExecReadSenOpt);
    e.OnRecErase = job(&TProbeJobs::ExecRecErase);
    e.OnRecSuspend = job(&TProbeJobs::ExecRecSuspend);
    e.OnRecStart = job(&TProbeJobs::ExecRecStart);
    e.OnRecInfoWrite = job(&TProbeJobs::ExecRecInfoWrite);
    e.OnRecInfoRead = job(&TProbeJobs::ExecRecInfoRead);
    e.OnAlarmWrite = job(&TProbeJobs::ExecAlarmWrite);
    e.OnAlarmRead = job(&TProbeJobs::ExecAlarmRead);
    e.OnAlarmOn = jobP(&TProbeJobs::ExecAlarmOn);
    e.OnAlarmOff = jobP(&TProbeJobs::ExecAlarmOff);
    e.OnAlarmReset = jobP(&TProbeJobs::ExecAlarmReset);
    e.OnAlarmPreset = job(&TProbeJobs::ExecAlarmPreset);
    e.OnUserText = job(&TProbeJobs::ExecUserText);
    e.OnWakeUp = job(&TProbeJobs::ExecWakeUp);
}

void TProbeJobs::Entering(const char* routine)
{
    M.TraceIt(6, svINFO, QStringLiteral("Entering ") + QLatin1String(routine));
}

// Expects the finished frame in the send packet. The time is set on every call because all command
// jobs share CmdPB: the 15000 of an erase would otherwise still apply to the next job of 2000.
void TProbeJobs::CommandJob(int timeoutMs)
{
    M.CmdPB.DelayTime = timeoutMs;
    M.CmdPB.Start();
}

void TProbeJobs::ExecQuery(int, int)
{
    Entering("ExecQuery");
    M.QueryPB.ReqTypeID = M.Variant().AcceptedTypes;
    // Leaves bit 0 as the one additional type, whatever an earlier query had set.
    M.QueryPB.ReqTypeIDAdd.reset();
    M.QueryPB.ReqTypeIDAdd.set(0);
    M.QueryPB.SetMaxBaud(M.Variant().QueryMaxBaud(M.OptEnv));
    M.QueryPB.Start();
}

// Clears the status text first, so the message of a finished job does not stay during polling.
void TProbeJobs::ExecValue(int startAt, int)
{
    Entering("ExecValue");
    M.ShowStatusBarText(QString());
    M.ValuePB.StartTo(startAt);
}

void TProbeJobs::ExecRecord(int, int)
{
    Entering("ExecRecord");
    M.RecordPB.SetUser(M.UserWord());
    M.RecordPB.SetDoReset(true);
    M.ShowStatusBarText(QStringLiteral("Datenlogger wird programmiert, bitte warten ..."));
    M.RecordPB.Start();
}

void TProbeJobs::ExecControl(int, int)
{
    Entering("ExecControl");
    // Disabling comes first, so the operator can start nothing else while the program is being
    // stored.
    M.DisableAll();
    if (M.View().ActiveTab() == TProbeTab::Graph)
        M.View().SetActiveTab(TProbeTab::Probe);
    M.ControlPB.SetUser(M.UserWord());
    M.ShowStatusBarText(QStringLiteral("Steuerungsauftrag wird gespeichert .."));
    M.ControlPB.Start();
}

void TProbeJobs::ExecControlClear(int, int)
{
    MakePBBCmd(M.Link.SPkt(), 100);
    M.ShowStatusBarText(QStringLiteral("Anstehende Steuerungsaufträge werden gelöscht !"));
    CommandJob(2000);
}

void TProbeJobs::ExecDelay(int startAt, int delay)
{
    M.TraceIt(6, svINFO, QStringLiteral("Entering ExecDelay [Delay=%1]").arg(delay));
    // DelayPB serves all waits, so its time comes from the queue entry on each run.
    M.DelayPB.DelayTime = delay;
    M.DelayPB.StartTo(startAt);
}

void TProbeJobs::ExecCalcWrite(int, int delay)
{
    Entering("ExecCalcWrite");
    const int prs = M.PrsSensor;
    qint32 pa = 0;
    // Without a valid pressure sensor pa stays 0; PrsSensor -1, for example, sends channel 0 with
    // value 0.
    if (prs >= 0 && prs < TARGET_MAX_SEN) {
        TSensor& s = M.QDL.SEN[size_t(prs)];
        // The raw digits become a sensor value, then a base value, then a value in unit 16. The
        // cast to qint32 drops the fraction: 1234.9 is sent as 1234.
        const double base = s.SensorValToBaseVal(s.iSensorUnitID, s.DigitValToSensorVal(s.iValueDig));
        pa = qint32(s.BaseValToUnitVal(16, base));
    }
    // The delay of the queue entry goes into the frame here; the command's own time stays at 2000.
    MakePBBCalcWrite(M.Link.SPkt(), true, M.UserWord(), quint8(qMax(prs, 0)), 33, 16, delay, pa);
    CommandJob(2000);
}

void TProbeJobs::ExecCalcRead(int, int delay)
{
    Entering("ExecCalcRead");
    // The delay is sent as one byte, so the caller must keep it within 0 to 255.
    MakePBBCalcRead(M.Link.SPkt(), quint8(delay));
    CommandJob(2000);
}

void TProbeJobs::ExecWriteSenOpt(int, int)
{
    M.WriteSenOptPB.SetUser(M.UserWord());
    M.WriteSenOptPB.Start();
}

void TProbeJobs::ExecReadSenOpt(int, int)
{
    M.ReadSenOptPB.Start();
}

// Runs build at once, within this call, so the frame is ready when CommandJob starts. The old
// device status is hidden beforehand because the command is about to change it.
void TProbeJobs::StatusCommandJob(const char* routine, const QString& status, int timeoutMs,
                                  const std::function<void(TVLPktOUT&)>& build)
{
    Entering(routine);
    M.Draw().HideStatus();
    build(M.Link.SPkt());
    M.ShowStatusBarText(status);
    CommandJob(timeoutMs);
}

void TProbeJobs::ExecRecErase(int, int)
{
    // Erasing gets 15000 ms, where the other jobs of this kind get 2000.
    StatusCommandJob("ExecRecErase", QStringLiteral("Aufzeichnung und Daten werden gelöscht, bitte warten ..."), 15000,
                     [](TVLPktOUT& p) { MakePBBCmd(p, 106); });
}

void TProbeJobs::ExecRecSuspend(int, int)
{
    StatusCommandJob("ExecRecSuspend", QStringLiteral("Aufzeichnung wird unterbrochen, bitte warten ..."), 2000,
                     [this](TVLPktOUT& p) { MakePBBRecSuspend(p, M.UserWord()); });
}

void TProbeJobs::ExecRecStart(int startAt, int)
{
    // The entry's startAt is written into the frame as the start time, unlike in ExecValue, where
    // it goes to the action.
    StatusCommandJob("ExecRecStart", QStringLiteral("Aufzeichnung wird fortgesetzt, bitte warten ..."), 2000,
                     [this, startAt](TVLPktOUT& p) { MakePBBRecStart(p, M.UserWord(), quint32(startAt)); });
}

void TProbeJobs::ExecRecInfoWrite(int, int)
{
    Entering("ExecRecInfoWrite");
    // Read when the job runs, so a change made to WRITE.INFO while the job waits is still sent.
    const TInfo& i = M.QDL.WRITE.INFO;
    MakePBBRecInfoWrite(M.Link.SPkt(), M.UserWord(), i.iGOKUnit, i.iROKUnit, i.iGOK, i.iROK, i.iMediaDensity, i.dAngle,
                        i.sTSName, i.sMPName);
    CommandJob(2000);
}

void TProbeJobs::ExecRecInfoRead(int, int)
{
    Entering("ExecRecInfoRead");
    MakePBBCmd(M.Link.SPkt(), 112);
    CommandJob(2000);
}

void TProbeJobs::ExecAlarmWrite(int, int)
{
    Entering("ExecAlarmWrite");
    M.WriteAlarmPB.SetUser(M.UserWord());
    // AlarmSenIndex and AlarmActivate must be set before the queue reaches this job, and a second
    // request overwrites them for one that still waits.
    M.WriteAlarmPB.SetSenIndex(AlarmSenIndex);
    M.WriteAlarmPB.SetEnableNow(AlarmActivate);
    M.WriteAlarmPB.Start();
}

void TProbeJobs::ExecAlarmRead(int, int)
{
    Entering("ExecAlarmRead");
    M.ReadAlarmPB.Start();
}

void TProbeJobs::ExecAlarmOn(int, int, int channel)
{
    // Switching on and off use the same frame builder; the two flags at the end tell them apart.
    StatusCommandJob("ExecAlarmOn", QStringLiteral(" Alarmfunktion wird aktiviert, bitte warten ..."), 2000,
                     [this, channel](TVLPktOUT& p) { MakePBBAlarmOnOff(p, M.UserWord(), quint8(channel), true, true); });
}

void TProbeJobs::ExecAlarmOff(int, int, int channel)
{
    StatusCommandJob("ExecAlarmOff", QStringLiteral(" Alarmfunktion wird deaktiviert, bitte warten ..."), 2000,
                     [this, channel](TVLPktOUT& p) { MakePBBAlarmOnOff(p, M.UserWord(), quint8(channel), false, false); });
}

void TProbeJobs::ExecAlarmReset(int, int, int channel)
{
    StatusCommandJob("ExecAlarmReset", QStringLiteral(" Alarmfunktion wird gelöscht, bitte warten ..."), 2000,
                     [this, channel](TVLPktOUT& p) { MakePBBAlarmReset(p, M.UserWord(), quint8(channel)); });
}

void TProbeJobs::ExecAlarmPreset(int, int)
{
    // The lambda takes its own copy of the presets, so mode and pulse width come from the same
    // moment.
    const TAlarmPresets a = M.QDL.WRITE.ALARM;
    StatusCommandJob("ExecAlarmPreset",
                     QStringLiteral(" Einstellungen für Alarmausgang werden geändert, bitte warten ..."), 2000,
                     [this, a](TVLPktOUT& p) { MakePBBAlarmPreset(p, M.UserWord(), quint8(a.Mode), quint32(a.PulseWidth)); });
}

void TProbeJobs::ExecUserText(int, int)
{
    Entering("ExecUserText");
    // The trace shows the Unicode text as entered, while the frame carries what CP_FromUnicode
    // makes of it.
    M.TraceIt(3, svINFO, QStringLiteral("Try to save user text \"%1\"").arg(UserText));
    MakePBBRepText(M.Link.SPkt(), M.UserWord(), CP_FromUnicode(UserText));
    M.ShowStatusBarText(QStringLiteral("Protokolleintrag wird gespeichert .."));
    CommandJob(2500);
}

void TProbeJobs::ExecWakeUp(int, int)
{
    // Empties the shared send packet, so no frame of an earlier job is left in it when the wake-up
    // starts.
    M.Link.SPkt().Clear();
    M.WakeUpPB.DelayTime = 1000;
    M.WakeUpPB.Start();
}
