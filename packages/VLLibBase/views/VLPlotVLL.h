// The plot area of the probe-family graph on a form: the control of the probe-family
// plot model (Model()), which the graph sets up, zooms through its axes and prints.
#pragma once

#include "VLPlotModelVLL.h"
#include "VLPlotView.h"

class TVLPlotVLL : public TVLPlotView {
    Q_OBJECT
public:
    explicit TVLPlotVLL(QWidget* parent = nullptr);

    TVLPlotModelVLL& Model() { return fModel; }
    TVLPlotCore& Core() override { return fModel; }

    // The newest live record, drawn over the picture at once.
    void PaintSingleValue(const TPlotRawDataVLL& record);

private:
    TVLPlotModelVLL fModel;
};
