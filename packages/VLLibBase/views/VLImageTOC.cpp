/*
 * Sizes the widget to the picture's width and paints the drawing at the current size, storing the
 * row that the painting returns in LevelY.
 */
#include "VLImageTOC.h"

#include <QPainter>

#include "VLPainterCanvas.h"
#include "VLTOCPicture.h"

TVLImageTOC::TVLImageTOC(QWidget* parent) : QWidget(parent)
{
    resize(TOC_PICTURE_WIDTH, height());
}

QSize TVLImageTOC::sizeHint() const
{
    return QSize(TOC_PICTURE_WIDTH, 300);
}

void TVLImageTOC::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TVLPainterCanvas canvas(&painter, 0, palette());
    LevelY = VLPaintImageTOC(canvas, width(), height(), Color);
}
