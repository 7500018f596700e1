// The read-out range of the multi-channel logger's read dialog, on the probe programs'
// range: a logger that keeps UTC is shown and picked in local time, as its tables show
// its records; new data and all data read up to the logger's last record, all data
// from its first.
#pragma once

#include "ProbeReadRange.h"

class TVLTarget_WDLV2;

namespace TandorV2 {

TProbeReadRange MultiReadRange(const TVLTarget_WDLV2& ATarget, bool AMainReady, quint32 AMainLast);
// The range of a choice into ReadFrom and ReadTo; a period is taken as the range's
// own Accept has taken it from the pickers.
void MultiReadAccept(TProbeReadRange& ARange, TReadRangeChoice AChoice, const TVLTarget_WDLV2& ATarget);

}  // namespace TandorV2
