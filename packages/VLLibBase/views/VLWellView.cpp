/*
 * Draws a well picture from the values the widget itself holds. Painting on screen wraps a
 * QPainter in a canvas and then takes the same PaintTo path as any other canvas.
 */
#include "VLWellView.h"

#include <QPainter>

#include "VLPainterCanvas.h"

TVLWellView::TVLWellView(const TVLWellLayout& layout, int width, QWidget* parent)
    : QWidget(parent), fPainter(layout), fWidth(width)
{
    resize(width, height());
}

void TVLWellView::PaintTo(TVLCanvas& canvas, int width, int height)
{
    fPainter.Paint(canvas, width, height, *this, Thresholds(), Color);
}

QSize TVLWellView::sizeHint() const
{
    return QSize(fWidth, 300);
}

void TVLWellView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TVLPainterCanvas canvas(&painter, 0, palette());
    PaintTo(canvas, width(), height());
}
