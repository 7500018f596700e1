// The control-order grid of the multi-channel logger.
#pragma once

#include "VLCtrlGridView.h"

class TVLTarget_WDLV2;

class TVLGridCtrl_WDLV2 : public TVLCtrlGridView {
    Q_OBJECT
public:
    explicit TVLGridCtrl_WDLV2(QWidget* parent = nullptr) : TVLCtrlGridView(parent) {}
    // The device model shown, not owned.
    TVLTarget_WDLV2* Target = nullptr;

protected:
    bool HasTarget() const override { return Target; }
    TVLCtrlOrders Orders() const override { return VLCtrlOrdersOf(*Target); }
};
