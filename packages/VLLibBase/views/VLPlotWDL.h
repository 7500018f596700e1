// The plot area of the multi-channel logger graph on a form: the control of the logger
// family's plot model (Model()), which the graph sets up, zooms through its axes and
// prints.
#pragma once

#include "VLPlotModelWDL.h"
#include "VLPlotView.h"

class TVLPlotWDL : public TVLPlotView {
    Q_OBJECT
public:
    explicit TVLPlotWDL(QWidget* parent = nullptr);

    TVLPlotModelWDL& Model() { return fModel; }
    TVLPlotCore& Core() override { return fModel; }

    // The newest polled record, drawn over the picture at once.
    void PaintSingleValue(const TValueRecWDLPacked& record);

private:
    TVLPlotModelWDL fModel;
};
