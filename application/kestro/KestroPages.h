// The page "A&ufzeichnung" of the two-channel probe's program as data: the recording
// panel (system time, state, programmer, memory, first and last record, time base, the
// measuring interval and the next or last moment), the recording's name, channels,
// measuring field and point and the reference levels, and the admin labels, computed
// from the device model. Moments of the recording are shown in local time; the probe's
// clock as the probe counts it.
#pragma once

#include "ProbePageCtrl.h"

class TVLTarget;

namespace VLKestro {
// The recording labels that a running device action, and stale values, grey.
inline constexpr const char* RecordLabels[] = {"LabelRecUser",      "LabelRecStatus",    "LabelRecControl",
                                               "LabelRecControlTime", "LabelRecSystime", "LabelRecNumOfRec",
                                               "LabelRecFreeOfRec", "LabelRecTimeFirst", "LabelRecTimeLast"};
}  // namespace VLKestro

// Probe clock, state and (admin) the status bytes and counters.
TProbePageCtrls KestroDrawStatusPage(const TVLTarget& target, bool admin);
TProbePageCtrls KestroHideStatusPage();
// Memory, first and last record, time base, next measurement; nothing below state 2.
TProbePageCtrls KestroDrawDataInfo(const TVLTarget& target);
// The active measuring interval and its start, stop or next moment; a probe without an
// active program (255, or an index outside the programs) shows "nicht definiert".
TProbePageCtrls KestroDrawControl(const TVLTarget& target, bool admin);
// The admin page's interval limits: the width of the interval word and the longest
// interval the firmware takes.
TProbePageCtrls KestroDrawAdminLimits(const TVLTarget& target);
// Name, recorded channels, measuring field and point, reference levels; nothing below
// state 2.
TProbePageCtrls KestroDrawLocation(const TVLTarget& target);
