// The value axis of one channel of the multi-channel logger graph on a form: the
// control of the logger family's value axis model (Model()); created hidden, shown
// while it is the graph's active axis.
#pragma once

#include "VLAxisView.h"
#include "VLAxisYModel_WDLV2.h"

class TVLAxisY_WDLV2 : public TVLAxisYView {
    Q_OBJECT
public:
    explicit TVLAxisY_WDLV2(QWidget* parent = nullptr);

    TVLAxisYModel_WDLV2& Model() { return fModel; }
    TVLAxisYBase& Axis() override { return fModel; }

private:
    TVLAxisYModel_WDLV2 fModel;
};
