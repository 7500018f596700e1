// The time axis of the probe-family (QDL) graph: the shared time axis, whose labels show
// local time when the graph's device model records in UTC.
#pragma once

#include "VLAxisXBase.h"

class TVLTarget;

class TVLAxisXModel : public TVLAxisXBase {
public:
    // The graph's device model, not owned; without one the labels show the stored times.
    const TVLTarget* Target = nullptr;

protected:
    bool DeviceIsUTC() const override;
};
