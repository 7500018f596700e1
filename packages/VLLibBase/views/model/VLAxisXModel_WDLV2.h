// The time axis of the multi-channel logger (WDL) graph: the shared time axis with the
// logger family's two mapping details (the all-ones time lies left of the window, and
// its own constant of the decimal logarithm). Its labels show local time when the
// logger records in UTC, as the logger's tables do, and the stored time otherwise.
#pragma once

#include "VLAxisXBase.h"

class TVLTarget_WDLV2;

class TVLAxisXModel_WDLV2 : public TVLAxisXBase {
public:
    TVLAxisXModel_WDLV2();

    // The graph's logger model, not owned; without one the labels show the stored times.
    const TVLTarget_WDLV2* Target = nullptr;

protected:
    bool DeviceIsUTC() const override;
};
