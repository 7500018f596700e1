/*
 * Fills the read dialog's range from the logger's record times and turns the operator's choice
 * back into read limits.
 */
#include "TandorV2ReadRange.h"

#include "VLTarget_WDLV2.h"

namespace TandorV2 {

TProbeReadRange MultiReadRange(const TVLTarget_WDLV2& ATarget, bool AMainReady, quint32 AMainLast)
{
    TProbeReadRange r;
    r.DeviceFirst = quint32(ATarget.TIME.First);
    r.DeviceLast = quint32(ATarget.TIME.Last);
    r.DeviceUTC = ATarget.IsUTC();
    r.MainReady = AMainReady;
    r.MainLast = AMainLast;
    return r;
}

void MultiReadAccept(TProbeReadRange& ARange, TReadRangeChoice AChoice, const TVLTarget_WDLV2& ATarget)
{
    if (AChoice == TReadRangeChoice::Period)
        return;
    // Without main data, new data means all data. With a MainLast of 1000 reading starts at 1001,
    // leaving out the record already held.
    const bool newOnly = AChoice == TReadRangeChoice::NewData && ARange.MainReady;
    ARange.ReadFrom = newOnly ? ARange.MainLast + 1 : quint32(ATarget.TIME.First);
    ARange.ReadTo = quint32(ATarget.TIME.Last);
}

}  // namespace TandorV2
