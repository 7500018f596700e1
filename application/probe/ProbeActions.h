// The operator actions of the probe program that prepare device work or change the
// view: programming, erasing, resuming, suspending and re-timing a recording, the
// clock adjustment, the depth-to-water reference, the measuring point, the event-log
// text, the channels' zero values and display modes, the alarms, and the port, section,
// help-line, graph-page, table-manager and about actions.
//
// An action never talks to the probe: it empties and locks the job queue, asks through
// its dialog or question, writes the write side of the device model, unlocks the queue
// and queues the jobs, and disables the device actions until the last result enables
// them again. Every path that emptied the queue gives the poll chain back while a
// probe is connected, so that values and automatic read-outs go on after a No or a
// cancel as after an OK.
#pragma once

#include <QString>
#include <initializer_list>

#include "ProbeDialogs.h"
#include "VLExec.h"

class TProbeMain;

class TProbeActions {
public:
    explicit TProbeActions(TProbeMain& main) : M(main) {}

    // Runs the action of that name; false for a name it has no handler for. Numbered
    // families pass their number as the shared action's tag.
    bool Execute(const QString& action);

    void RecWriteExecute();
    void RecEraseExecute();
    void RecStartExecute();
    void RecPauseExecute();
    void RecControlNewExecute();
    void RecControlEraseExecute();
    void RecRTCExecute();
    void SetModeTOCExecute();
    void SetLocationExecute();
    void WriteTxtExecute();
    void ModeSenGlobalExecute();
    void ChangeModeExecute(int tag);
    void SetModeRELExecute(int tag);
    void SetAlarmForSNx(int n);
    void ActivateAlarmSNx(int n);
    void EraseAlarmSNx(int n);
    void SetAlarmPortOptionsExecute();
    void GotoAlarmExecute();
    void MesTableManagerExecute();
    void OptionsComExecute();
    void OptionsTOCSectionExecute();
    void ShowInfosExecute();
    void GoToGraphExecute();
    void ShowAboutDlgExecute();
    // A click on the value table's header row: a channel column shows its next mode.
    void TableHeaderClick(int column);

    // The decimals of the alarm summary for a channel kind, from the value options;
    // keep for a kind without a setting.
    int AlarmComma(quint8 sensorID, int keep) const;
    // Where the recording dialogs list and keep things.
    TProbeDialogPlace Place() const;

private:
    // Empties and locks the queue before a dialog.
    void Begin();
    // No, cancel or a change taken over locally: the queue unlocked and, while a probe
    // is connected, the poll chain given back after the jobs `before`.
    void Resume(std::initializer_list<TVLExecItem> before = {});
    // The queue unlocked and the jobs queued in order.
    void Queue(std::initializer_list<TVLExecItem> jobs);
    // The device actions disabled, the panel's status hidden (hideStatus) and the
    // status text shown (empty: left as it is).
    void Started(const QString& status, bool hideStatus = true);
    // The number after the stem of a numbered action, -1 for another name.
    int Member(const QString& action, const char* stem) const;

    TProbeMain& M;
    int fAlarmComma = 2;
};
