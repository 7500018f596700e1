// Which operator actions are visible and enabled in each situation of the probe
// program: no port, port open without a probe, a device action running, a probe
// connected (by its recording state and flags), and the graph actions by the presence
// of data. The routines set the action table only; everything they read comes in as
// arguments, so that the table of rules is tested without a window.
#pragma once

#include <QString>
#include <functional>

class TProbeActionTable;

// What the rules of a connected probe read.
struct TProbeEnableInputs {
    int RecStatus = 0;
    int Flags = 0;
    int NumOfSen = 0;
    int TypeID = 0;
    // The options byte of the active control program; -1 when none is active (or the
    // index lies outside the programs).
    int ActiveCtrlOptions = -1;
    bool PrsExist = false;
    int PrsSensor = -1;
    bool IsLocal = true;
    bool IsPreselectedPort = false;
    bool KeepDisabled = false;
    bool IsAdmin = false;
    int Battery = 0;            // percent
    bool AlarmOption = false;   // the probe has the alarm function
    bool MainDataReady = false; // the main data file exists and is initialised
    bool LogX = false;          // the graph's time axis is logarithmic
    // Whether a channel's depth-to-water or normalisation setting is defined.
    std::function<bool(int)> CalcDefined;
};

class TProbeEnabling {
public:
    TProbeEnabling(TProbeActionTable& table, int familySize);
    virtual ~TProbeEnabling() = default;

    virtual void DisableAll();
    virtual void EnableUnConnected(const TProbeEnableInputs& in);
    virtual void EnableNoPort(const TProbeEnableInputs& in);
    virtual void EnableConnected(const TProbeEnableInputs& in);
    virtual void EnableByRecStatus(const TProbeEnableInputs& in);
    virtual void EnableGraphActions(const TProbeEnableInputs& in);
    virtual void DisableGraphActions();

    // For i = 0 .. n-1 the action name + i, where it exists.
    void SetActionVisibleN(const QString& name, int n, bool on);
    void SetActionEnabledN(const QString& name, int n, bool on);
    // The same, channel x left out.
    void SetActionVisibleNNoX(const QString& name, int n, bool on, int x);
    void SetActionEnabledNNoX(const QString& name, int n, bool on, int x);
    // Only the channels whose setting is defined.
    void SetActionEnabledModeN(const QString& name, int n, bool on, const std::function<bool(int)>& defined);

    // Where the "Entering ..." lines go (level, text).
    std::function<void(int, const QString&)> Trace;

protected:
    void TraceIt(const QString& text) const;
    void Hide(std::initializer_list<const char*> names);
    void Disable(std::initializer_list<const char*> names);

    TProbeActionTable& fTable;
    int fFamily;
};
