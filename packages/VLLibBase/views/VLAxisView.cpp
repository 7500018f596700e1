/*
 * Lets a widget stand in for a graph axis on screen. A derived control calls bind once; from then
 * on the axis's repaint requests reach update(), the widget's size is handed to the axis, and
 * paintEvent gives paintAxis a canvas on the widget's own painter.
 */
#include "VLAxisView.h"

#include <QPainter>
#include <QResizeEvent>

#include "VLAxisXBase.h"
#include "VLAxisYBase.h"
#include "VLFontSubst.h"
#include "VLPainterCanvas.h"

TVLAxisView::TVLAxisView(QWidget* parent) : QWidget(parent) {}

TVLAxisView::~TVLAxisView()
{
    if (fAxis)
        fAxis->OnRepaint = nullptr;
}

const QStringList& TVLAxisView::ScreenFonts()
{
    static const QStringList fonts = VLInstalledFonts();
    return fonts;
}

void TVLAxisView::bind(TVLAxisBase& axis, QSize size)
{
    fAxis = &axis;
    axis.OnRepaint = [this] { update(); };
    resize(size);
    // The widget's limits may alter the requested size, so the axis gets the resulting one.
    axis.SetSize(width(), height());
}

void TVLAxisView::SetBounds(int left, int top, int width, int height)
{
    setGeometry(left, top, width, height);
    if (fAxis)
        fAxis->SetSize(this->width(), this->height());
}

void TVLAxisView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (fAxis)
        fAxis->SetSize(width(), height());
}

void TVLAxisView::paintEvent(QPaintEvent*)
{
    // Matched again so that the axis draws for the widget's present size.
    if (fAxis)
        fAxis->SetSize(width(), height());
    QPainter painter(this);
    TVLPainterCanvas canvas(&painter);
    paintAxis(canvas);
}

// ---- time axis ----

void TVLAxisXView::PaintPos(int X)
{
    // The axis returns the former cursor column, negative for none; only that column and the new
    // one are repainted.
    const int former = Axis().PaintPos(X);
    if (former >= 0)
        update(former, 0, 1, height());
    update(Axis().XOld, 0, 1, height());
}

void TVLAxisXView::paintAxis(TVLCanvas& canvas)
{
    Axis().Paint(canvas, ScreenFonts());
    const int x = Axis().XOld;
    if (x >= 0) {
        canvas.Pen = TVLPen{clBlack, 1, psSolid, pmNotXor};
        canvas.MoveTo(x, 0);
        canvas.LineTo(x, height());
    }
}

// ---- value axis ----

void TVLAxisYView::SetActive(bool active)
{
    Axis().SetIsActive(active);
    setVisible(active);
    update();
}

void TVLAxisYView::paintAxis(TVLCanvas& canvas)
{
    Axis().Paint(canvas, ScreenFonts());
}
