#include "VLPlotWDL.h"

TVLPlotWDL::TVLPlotWDL(QWidget* parent) : TVLPlotView(parent)
{
    // The size a plot has until the graph places it.
    resize(fModel.Width(), fModel.Height());
}

void TVLPlotWDL::PaintSingleValue(const TValueRecWDLPacked& record)
{
    DrawOnPicture([&](TVLCanvas& canvas) { fModel.PaintSingleValue(canvas, record); });
}
