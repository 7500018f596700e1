// The time axis of the multi-channel logger graph on a form: the control of the logger
// family's time axis model (Model()).
#pragma once

#include "VLAxisView.h"
#include "VLAxisXModel_WDLV2.h"

class TVLAxisX_WDLV2 : public TVLAxisXView {
    Q_OBJECT
public:
    explicit TVLAxisX_WDLV2(QWidget* parent = nullptr);

    TVLAxisXModel_WDLV2& Model() { return fModel; }
    TVLAxisXBase& Axis() override { return fModel; }

private:
    TVLAxisXModel_WDLV2 fModel;
};
