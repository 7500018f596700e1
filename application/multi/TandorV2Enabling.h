// Which operator actions of the multi-channel logger program are visible and enabled:
// unconnected, busy with an operator's job, connected (by the recording state, the
// data flag and the service view), and the graph actions by the data present. The
// routines set the action table only; what they read comes in as arguments, so that
// the rules are tested without a window. Also the battery level of a VLP10 probe.
#pragma once

#include <QString>
#include <functional>

class TProbeActionTable;
class TPbWDL;

namespace TandorV2 {

// What the rules of a connected logger read.
struct TEnableInputs {
    int RecStatus = 0;
    int Flags = 0;
    int NumOfCtrl = 0;
    int ActiveCtrl = -1;
    int NumOfAI = 0;
    int NumOfDI = 0;
    bool IsAdmin = false;
    bool KeepDisabled = false;
    bool GraphPageActive = false;  // the graph page is shown and active
    bool MainDataReady = false;    // the main data file exists and is initialised
    int GraphListCount = 0;        // entries of the graph list box
    bool LogX = false;             // the graph's time axis is logarithmic
    bool PortHasSensors = false;   // the probe port selected on its page has sensors
};

class TEnabling {
public:
    explicit TEnabling(TProbeActionTable& ATable) : fTable(ATable) {}

    // While an operator's job runs; the caller sets KeepDisabled.
    void DisableAll();
    void EnableUnConnected();
    // Changes nothing while KeepDisabled is set; true when it applied the rules (the
    // caller then shows the pages and the two menus).
    bool EnableConnected(const TEnableInputs& AIn);
    void EnableByRecStatus(int AStatus, int AFlags, const TEnableInputs& AIn);
    void EnableGraphActions(const TEnableInputs& AIn);
    void DisableGraphActions();

    // Where the "Entering ..." lines go (level 6).
    std::function<void(const QString&)> Trace;

private:
    void TraceIt(const QString& AText) const;
    void Set(std::initializer_list<const char*> ANames, void (TProbeActionTable::*ASet)(const QString&, bool), bool AOn);

    TProbeActionTable& fTable;
};

// 0 to 100 from the battery value a VLP10 probe reports through the logger.
int GetBatteryStatusVLP10(const TPbWDL& ATarget);

}  // namespace TandorV2
