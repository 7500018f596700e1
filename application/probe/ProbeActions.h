// The operator actions of the probe program that prepare device work or change the
// view: programming, erasing, resuming, suspending and re-timing a recording, the
// clock adjustment, the depth-to-water reference, the measuring point, the event-log
// text, the channels' options, zero values and display modes, the alarms, and the
// port, section, help-line, graph-page, table-manager and about actions.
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
#include "ProbeRun.h"
#include "VLExec.h"

class TProbeMain;

class TProbeActions {
public:
    explicit TProbeActions(TProbeMain& main) : M(main) {}

    // The handler of the action of that name; empty for a name it has none for.
    // Numbered families pass their number as the shared action's tag.
    TProbeRun Handler(const QString& action);
    // Runs it; false when there is none.
    bool Execute(const QString& action);

    void RecWriteExecute();
    // The clock warning and the recording wizard, then the programming under the red
    // attention text; pollOnCancel: a No or cancel gives the poll chain back (else the
    // queue is only unlocked).
    void RecWrite(const QString& attention, bool pollOnCancel);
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
    // The options of channel n: the analog-input dialog for an analog input, else the
    // channel dialog; then into the probe or taken over as read.
    void OptionsSenExecute(int n);
    // The channel list in front of the channel dialogs.
    void OptionsSenGlobalExecute();
    // The channel dialog of an ordinary channel n on its write side; true on OK, save:
    // the settings are to go into the probe.
    bool EditChannelOptions(int n, bool& save);
    // What was edited taken over as read without the probe: that part of the read side
    // copied from the write side of the channel (-1: of every channel), the values
    // converted and table, report, well and alarm page redrawn (values: the live values
    // too).
    enum class TProbeTake { Alias, AliasAndOutput, Whole };
    void TakeChannelOptions(int channel, TProbeTake what, bool values);
    // Edited channel options on their way into the probe: the queue emptied, then these
    // jobs, every action greyed under "Einstellungen werden gespeichert .." (listText:
    // the graph list's entries show the names as edited).
    void SaveChannelOptions(std::initializer_list<TVLExecItem> jobs, bool listText);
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
