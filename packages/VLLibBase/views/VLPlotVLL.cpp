#include "VLPlotVLL.h"

TVLPlotVLL::TVLPlotVLL(QWidget* parent) : TVLPlotView(parent)
{
    // The size a plot has until the graph places it.
    resize(fModel.Width(), fModel.Height());
}

void TVLPlotVLL::PaintSingleValue(const TPlotRawDataVLL& record)
{
    DrawOnPicture([&](TVLCanvas& canvas) { fModel.PaintSingleValue(canvas, record); });
}
