// The time axis of the probe-family graph on a form: the control of the time axis model
// (Model()), which the graph zooms, scrolls, maps through and prints.
#pragma once

#include "VLAxisView.h"
#include "VLAxisXModel.h"

class TVLAxisX : public TVLAxisXView {
    Q_OBJECT
public:
    explicit TVLAxisX(QWidget* parent = nullptr);

    TVLAxisXModel& Model() { return fModel; }
    TVLAxisXBase& Axis() override { return fModel; }

private:
    TVLAxisXModel fModel;
};
