// The control-order grid of the probe loggers on the probe program's device panel.
#pragma once

#include "VLCtrlGridView.h"

class TVLTarget;

class TVLGridCTRL : public TVLCtrlGridView {
    Q_OBJECT
public:
    explicit TVLGridCTRL(QWidget* parent = nullptr) : TVLCtrlGridView(parent) {}
    // The device model shown, not owned.
    TVLTarget* Target = nullptr;

protected:
    bool HasTarget() const override { return Target; }
    TVLCtrlOrders Orders() const override { return VLCtrlOrdersOf(*Target); }
};
