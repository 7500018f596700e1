// The well picture of the probe pages: ground, casing, probe, water column and the
// level above the probe, with the depths below top of casing and below ground and the
// level above sea datum where their references are known.
#pragma once

#include "VLWellView.h"

class TVLGroundWater : public TVLWellView {
    Q_OBJECT
public:
    explicit TVLGroundWater(QWidget* parent = nullptr) : TVLWellView(VLWellLayoutGroundWater, 280, parent) {}
};
