// The alarm page of the probe program as data: per channel its sub-page (caption, the
// crossed threshold and its time, the release after it, both thresholds and the value
// in the thresholds' level mode, whether the alarm is active, which of its three
// actions work), the threshold picture of the pressure channel, the output option and
// the alarm bar of the main window, computed from the device model. The controls of a
// channel are found by name ("SN" + channel + role); a sub-page that lacks one shows
// "ERROR" as its caption.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "ProbePageCtrl.h"
#include "ProbeValues.h"

class TVLTarget;
struct TProbeValueOptions;

// What the threshold picture shows besides the well (the picture's own field names).
struct TProbeThresholdFields {
    TProbeWellFields Well;
    bool fIsLowDefined = false;
    bool fIsHighDefined = false;
    bool fIsLowEnabled = false;
    bool fIsHighEnabled = false;
    double fThrLow = 0, fThrLowROK = 0, fThrLowGOK = 0, fThrLowNN = 0;
    double fThrHigh = 0, fThrHighROK = 0, fThrHighGOK = 0, fThrHighNN = 0;
    int fThrMode = 0;
};

struct TProbeAlarmView {
    bool AlarmBar = false;  // "Alarmfunktion: Grenzwert wurde überschritten ..."
    TProbePageCtrls Controls;
    // The per-channel actions and whether they are enabled.
    std::vector<std::pair<QString, bool>> Actions;
    bool HasThreshold = false;  // a pressure channel filled the picture
    TProbeThresholdFields Threshold;
};

// The decimals of a channel kind from the value options (0 for kinds without).
int GetComma(quint8 sensorID, const TProbeValueOptions& options);

// The names of a channel's controls on its sub-page.
QStringList ProbeAlarmControlNames(int channel);

// Sets every channel's alarm unit to its display unit (the thresholds are shown in
// it) and computes the page. hasControl and hasAction tell which names the window has.
TProbeAlarmView ProbeDrawAlarm(TVLTarget& target, const TProbeValueOptions& options, int prsSensor,
                               bool thresholdVisible, const std::function<bool(const QString&)>& hasControl,
                               const std::function<bool(const QString&)>& hasAction);
