/*
 * Hands each drawing call to the attached device with the canvas state it needs, and tracks the
 * pen position here, so devices receive absolute coordinates.
 */
#include "VLCanvas.h"

void TVLCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    if (fDevice && Pen.Style != psClear)
        fDevice->Line(fPenPos, to, Pen);
    // Moves even under a clear pen, so the next LineTo starts in the right place.
    fPenPos = to;
}

void TVLCanvas::Polyline(const QList<QPoint>& points)
{
    if (points.isEmpty())
        return;
    MoveTo(points.first().x(), points.first().y());
    // A single point draws nothing and only moves the pen.
    for (qsizetype i = 1; i < points.size(); ++i)
        LineTo(points[i].x(), points[i].y());
}

void TVLCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (fDevice)
        fDevice->Rectangle({x1, y1, x2, y2}, Pen, Brush);
}

void TVLCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    if (fDevice)
        fDevice->Ellipse({x1, y1, x2, y2}, Pen, Brush);
}

void TVLCanvas::FillRect(const TRect& r)
{
    if (fDevice && Brush.Style != bsClear)
        fDevice->FillRect(r, Brush);
}

void TVLCanvas::SetPixel(int x, int y, TColor color)
{
    if (fDevice)
        fDevice->Pixel(QPoint(x, y), color);
}

void TVLCanvas::TextOut(int x, int y, const QString& text)
{
    if (fDevice)
        fDevice->Text(QPoint(x, y), text, Font, TextAlign, Brush);
    // Ignores TextAlign: a text 40 wide at x = 100 leaves the pen at 140, even when right-aligned.
    fPenPos = QPoint(x + TextWidth(text), y);
}

QSize TVLCanvas::TextExtent(const QString& text)
{
    return fDevice ? fDevice->TextExtent(text, Font) : QSize(0, 0);
}

void TVLCanvas::Draw(int x, int y, const QImage& image)
{
    if (fDevice)
        fDevice->Image(QPoint(x, y), image);
}
