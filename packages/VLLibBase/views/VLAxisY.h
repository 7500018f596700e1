// The value axis of one channel of the probe-family graph on a form: the control of the
// value axis model (Model()); created hidden, shown while it is the graph's active axis.
#pragma once

#include "VLAxisView.h"
#include "VLAxisYModel.h"

class TVLAxisY : public TVLAxisYView {
    Q_OBJECT
public:
    explicit TVLAxisY(QWidget* parent = nullptr);

    TVLAxisYModel& Model() { return fModel; }
    TVLAxisYBase& Axis() override { return fModel; }

private:
    TVLAxisYModel fModel;
};
