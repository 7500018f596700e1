// The alarm page of the probe program as data: per channel its sub-page (caption, the
// crossed threshold and its time, the release after it, both thresholds and the value
// in the thresholds' level mode, whether the alarm is active, which of its three
// actions work), the threshold picture of the pressure channel, the output option and
// the alarm bar of the main window, computed from the device model. The controls of a
// channel are found by name ("SN" + channel + role); a sub-page that lacks one shows
// "ERROR" as its caption.
#pragma once

#include <QRgb>
#include <functional>
#include <utility>
#include <vector>

#include "ProbePageCtrl.h"
#include "ProbeValues.h"

class TSensor;
class TVLTarget;
struct TProbeValueOptions;
struct TSensorAlarmSet;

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

// The controls of one alarm sub-page: a role's name between the sub-page's prefix and
// suffix ("SN0" + role here, role + "Prs" on a page of fixed controls per quantity).
class TProbeAlarmSubPage {
public:
    TProbeAlarmSubPage(TProbeAlarmView& view, QString prefix, QString suffix = QString());
    QString Name(const char* role) const;
    void Text(const char* role, const QString& text);
    void Show(const char* role, bool on);
    void Colored(const char* role, const QString& text, QRgb color);

    TProbeAlarmView& View;

private:
    QString fPrefix, fSuffix;
};

// The name of a role's control on a sub-page; the suffix stands before a role's number
// ("LabelThrStatus2" + "Prs": "LabelThrStatusPrs2").
QString ProbeAlarmName(const QString& prefix, const char* role, const QString& suffix);
// A moment of an alarm set (Limn seconds) as the page shows it, without a change of
// time zone.
QString ProbeAlarmTime(quint32 limn);
// The crossing report of an alarm set (bit 4 or 5 of its status): which threshold was
// crossed, when, and how the alarm is released; margin: the release margin as shown.
void ProbeAlarmCrossing(TProbeAlarmSubPage& page, const TSensorAlarmSet& a, const QString& margin);
// The release row, the header "Keine Alarmfunktion programmiert" and the activate panel;
// the activate and erase actions work exactly when a threshold is defined, which it
// returns.
bool ProbeAlarmState(TProbeAlarmSubPage& page, const TSensorAlarmSet& a, const QString& margin,
                     const QString& activate, const QString& erase);
// The threshold picture of the pressure channel s: the well in the display unit, each
// threshold in the slot of the alarm's level mode (a mode without slot fills none).
void ProbeThresholdPicture(TVLTarget& t, const TSensor& s, int comma, int prsSensor, TProbeThresholdFields& f);
