/*
 * Shows a plot from a kept image and lays the moving marks over it. The setters of the marks only
 * record state and call update(); paintEvent then lets ensurePicture bring the image up to date,
 * copies it to the screen and draws cursor line, zoom box and readout on top. As the marks never
 * enter the image, moving one costs a copy and not a new plot. Mouse events leave through the
 * handlers, where one is set.
 */
#include "VLPlotView.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "VLPainterCanvas.h"
#include "VLPlotCore.h"

namespace {

TVLMouse mouseOf(const QMouseEvent* e, bool move)
{
    TVLMouse m;
    m.Button = move ? Qt::NoButton : e->button();
    m.Buttons = e->buttons();
    m.Modifiers = e->modifiers();
    m.X = e->position().toPoint().x();
    m.Y = e->position().toPoint().y();
    return m;
}

}  // namespace

TVLPlotView::TVLPlotView(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TVLPlotView::~TVLPlotView() = default;

void TVLPlotView::SetBounds(int left, int top, int width, int height)
{
    setGeometry(left, top, width, height);
    // The plot gets the size the control really has, since setGeometry keeps within the widget's
    // minimum and maximum size.
    Core().SetSize(this->width(), this->height());
}

void TVLPlotView::Refresh()
{
    fStale = true;
    update();
}

void TVLPlotView::SetZoomBox(QPoint corner1, QPoint corner2)
{
    fHasBox = true;
    fCorner1 = corner1;
    fCorner2 = corner2;
    update();
}

void TVLPlotView::ClearZoomBox()
{
    if (!fHasBox)
        return;
    fHasBox = false;
    update();
}

void TVLPlotView::SetCursorX(int x)
{
    if (x == fCursorX)
        return;
    fCursorX = x;
    update();
}

void TVLPlotView::SetReadout(const QString& text, QPoint at)
{
    if (text == fReadout && at == fReadoutAt)
        return;
    fReadout = text;
    fReadoutAt = at;
    update();
}

void TVLPlotView::ensurePicture()
{
    TVLPlotCore& core = Core();
    core.SetSize(width(), height());
    const QByteArray key = core.PictureKey();
    if (!fStale && key == fKey && fPicture.size() == size())
        return;
    // At least 1 by 1 pixel, because an image without area is null and no painter can begin on it.
    fPicture = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    {
        // The block ends the painter before the image is copied or shown.
        QPainter painter(&fPicture);
        TVLPainterCanvas canvas(&painter);
        core.Paint(canvas);
    }
    fKey = key;
    fStale = false;
    ++fRenders;
}

QImage TVLPlotView::Picture()
{
    ensurePicture();
    return fPicture;
}

void TVLPlotView::DrawOnPicture(const std::function<void(TVLCanvas&)>& draw)
{
    // The picture is brought up to date first; drawn on a stale one, the addition would be lost
    // when the next paint renders it anew.
    ensurePicture();
    {
        QPainter painter(&fPicture);
        TVLPainterCanvas canvas(&painter);
        draw(canvas);
    }
    update();
}

void TVLPlotView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Core().SetSize(width(), height());
}

void TVLPlotView::paintEvent(QPaintEvent*)
{
    ensurePicture();
    QPainter painter(this);
    painter.drawImage(0, 0, fPicture);
    TVLPainterCanvas canvas(&painter);
    if (fCursorX >= 0) {
        canvas.Pen = TVLPen{clBlack, 1, psSolid, pmNotXor};
        canvas.MoveTo(fCursorX, 0);
        canvas.LineTo(fCursorX, height());
    }
    if (fHasBox) {
        canvas.Pen = TVLPen{clBlack, 1, psDot, pmNotXor};
        canvas.Brush.Style = bsClear;
        canvas.Rectangle(fCorner1.x(), fCorner1.y(), fCorner2.x(), fCorner2.y());
    }
    if (!fReadout.isEmpty()) {
        const QFontMetrics fm(font());
        const QRect text = fm.boundingRect(QRect(0, 0, 1000, 200), Qt::AlignLeft | Qt::AlignTop, fReadout);
        // With the mouse at (100, 50) the box starts at (112, 62). If it is 68 wide in a plot of
        // 150, its right edge would be 179, so it moves to end at 88 and starts at 21.
        QRect box(fReadoutAt + QPoint(12, 12), text.size() + QSize(8, 4));
        // Inside the plot, on the other side of the mouse where the right or bottom
        // edge would cut it.
        if (box.right() >= width())
            box.moveRight(fReadoutAt.x() - 12);
        if (box.bottom() >= height())
            box.moveBottom(fReadoutAt.y() - 12);
        // This clamp comes last, so a text too large for the plot loses its end and not its
        // beginning.
        box.moveLeft(std::max(0, box.left()));
        box.moveTop(std::max(0, box.top()));
        painter.setPen(palette().color(QPalette::ToolTipText));
        painter.setBrush(palette().color(QPalette::ToolTipBase));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the
        // smaller rectangle.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.drawText(box.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop, fReadout);
    }
}

void TVLPlotView::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown(mouseOf(event, false));
}

void TVLPlotView::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove)
        OnMouseMove(mouseOf(event, true));
}

void TVLPlotView::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp)
        OnMouseUp(mouseOf(event, false));
}

void TVLPlotView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave();
}
