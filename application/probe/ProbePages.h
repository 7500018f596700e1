// The recording pages of the probe program as data: the status and system time of the
// page "Au&fzeichnung" and its sub-pages "&Daten" (counters, memory, first and last
// record), "S&ensoren" (the channel mask) and "&Steuerung" (control programs and their
// times), the measuring-point page "&Messstelle/Pegel", the admin labels, and the grey
// labels while a device action runs, computed from the device model. The window sets
// the controls of those names.
#pragma once

#include <QtGlobal>

#include "ProbePageCtrl.h"

class TVLTarget;

// The active control program, or -1 when none is active: 255 says so, and any other
// index outside the 40 programs is taken the same way.
int ProbeActiveCtrl(const TVLTarget& target);

// "definiert mit RWSp=..m bei PüS=..m" from the pressure channel's depth reference, or
// "nicht definiert".
QString ProbeTOCText(const TVLTarget& target);
// A height of the measuring point in metres ("%.2f m"), "nicht definiert" without its
// unit.
QString ProbeHeightText(quint8 unit, qint32 value);

// System time, state label and (admin) the status bytes and counters.
TProbePageCtrls ProbeDrawStatusPage(const TVLTarget& target, bool admin);
// The status bytes in binary and the record and access counters (under the labels
// given) of the admin page.
void ProbeAddAdminStatus(const TVLTarget& target, const QString& recNo, const QString& accNo, TProbePageCtrls& c);
// The labels greyed while a device action runs.
TProbePageCtrls ProbeHideStatusPage();
// The recording data; nothing below state 2.
TProbePageCtrls ProbeDrawDataInfo(const TVLTarget& target);
// The control programs, the title panels and the channel mask (the model's effective
// program times are worked out first).
TProbePageCtrls ProbeDrawControl(TVLTarget& target);
// The measuring point; below state 2 only the point's name is emptied.
TProbePageCtrls ProbeDrawLocation(const TVLTarget& target);
