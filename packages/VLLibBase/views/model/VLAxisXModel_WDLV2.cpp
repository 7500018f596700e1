/*
 * Sets the base's two mapping details at construction, but asks Target for UTC on each call.
 */
#include "VLAxisXModel_WDLV2.h"

#include "VLTarget_WDLV2.h"

TVLAxisXModel_WDLV2::TVLAxisXModel_WDLV2()
{
    fAllOnesIsLeft = true;
    fLn10 = 2.3025851;
}

bool TVLAxisXModel_WDLV2::DeviceIsUTC() const
{
    return Target && Target->IsUTC();
}
