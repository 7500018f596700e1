// The device jobs of the probe programs: what each job code of the queue does when the
// pump hands it out (which action it starts with which settings, which status text it
// shows). The results of the actions are TProbeResults; the read-out jobs are
// TProbeReadJob.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class TProbeMain;
class TVLPktOUT;

class TProbeJobs {
public:
    explicit TProbeJobs(TProbeMain& main) : M(main) {}
    // Assigns the queue's events.
    void Wire();

    void ExecQuery(int startAt, int delay);
    void ExecValue(int startAt, int delay);
    void ExecRecord(int startAt, int delay);
    void ExecControl(int startAt, int delay);
    void ExecControlClear(int startAt, int delay);
    void ExecDelay(int startAt, int delay);
    void ExecCalcWrite(int startAt, int delay);
    void ExecCalcRead(int startAt, int delay);
    void ExecWriteSenOpt(int startAt, int delay);
    void ExecReadSenOpt(int startAt, int delay);
    void ExecRecErase(int startAt, int delay);
    void ExecRecSuspend(int startAt, int delay);
    void ExecRecStart(int startAt, int delay);
    void ExecRecInfoWrite(int startAt, int delay);
    void ExecRecInfoRead(int startAt, int delay);
    void ExecAlarmWrite(int startAt, int delay);
    void ExecAlarmRead(int startAt, int delay);
    void ExecAlarmOn(int startAt, int delay, int channel);
    void ExecAlarmOff(int startAt, int delay, int channel);
    void ExecAlarmReset(int startAt, int delay, int channel);
    void ExecAlarmPreset(int startAt, int delay);
    void ExecUserText(int startAt, int delay);
    void ExecWakeUp(int startAt, int delay);

    // What the operator's dialogs hand to the jobs: the user text, the channel and
    // activation of the alarm-threshold wizard.
    QString UserText;
    int AlarmSenIndex = 0;
    bool AlarmActivate = false;
    // The depth to water entered (m) and the start chosen for a resumed recording.
    double TOCValue = 0;
    quint32 RecStartTime = 0;

private:
    // Starts the command action with the frame built in the send packet.
    void CommandJob(int timeoutMs);
    // A command job that greys the device's status first and shows a status text.
    void StatusCommandJob(const char* routine, const QString& status, int timeoutMs,
                          const std::function<void(TVLPktOUT&)>& build);
    void Entering(const char* routine);

    TProbeMain& M;
};
