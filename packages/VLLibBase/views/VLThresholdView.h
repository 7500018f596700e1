// The well picture of the alarm pages: the well of the probe pages in a narrower
// layout, with the lower and upper alarm thresholds dimensioned on the right in the
// level mode they are given in; the value measured in that mode is drawn in the
// threshold colour.
#pragma once

#include "VLWellView.h"

class TVLThresholdView : public TVLWellView, public TVLThresholdProps {
    Q_OBJECT
public:
    explicit TVLThresholdView(QWidget* parent = nullptr) : TVLWellView(VLWellLayoutThreshold, 400, parent) {}

protected:
    const TVLThresholdProps* Thresholds() const override { return this; }
};
