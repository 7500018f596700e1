// The canvas every graph, picture and printout draws on, with the drawing rules its
// routines are written for: a line leaves its end pixel unpainted and the pen stays
// there; a rectangle or ellipse leaves out its right column and bottom row; a text is
// anchored at its left, centre or right and its top, baseline or bottom, turns with
// the font's orientation about that anchor, and paints its box in the brush colour
// under a solid brush. The canvas keeps the state (pen, brush, font, alignment, pen
// position); a device does the painting: a QPainter on a widget, an image or a printer
// page (VLPainterCanvas.h), or a recorder that lists what was drawn (VLRecordCanvas.h).
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include "VLCanvasTypes.h"

// What a canvas needs of a surface. Coordinates are canvas units; rectangles as TRect.
class TVLCanvasDevice {
public:
    virtual ~TVLCanvasDevice() = default;
    // Canvas units per inch, which turns font sizes in points into heights.
    virtual double FontUnitsPerInch() const = 0;
    virtual void Line(QPoint from, QPoint to, const TVLPen& pen) = 0;
    virtual void Rectangle(const TRect& r, const TVLPen& pen, const TVLBrush& brush) = 0;
    virtual void Ellipse(const TRect& r, const TVLPen& pen, const TVLBrush& brush) = 0;
    virtual void FillRect(const TRect& r, const TVLBrush& brush) = 0;
    virtual void Pixel(QPoint at, TColor color) = 0;
    virtual void Text(QPoint at, const QString& text, const TVLFont& font, int align, const TVLBrush& brush) = 0;
    // The size of the text's box (unturned): its advance and its cell height.
    virtual QSize TextExtent(const QString& text, const TVLFont& font) = 0;
    virtual void Image(QPoint at, const QImage& image) = 0;
};

class TVLCanvas {
public:
    explicit TVLCanvas(TVLCanvasDevice* device = nullptr) : fDevice(device) {}
    virtual ~TVLCanvas() = default;
    TVLCanvas(const TVLCanvas&) = delete;
    TVLCanvas& operator=(const TVLCanvas&) = delete;

    TVLPen Pen;
    TVLBrush Brush;
    TVLFont Font;
    int TextAlign = taLeft | taTop;

    // Without a device the canvas keeps its state and draws nothing; texts measure 0.
    void SetDevice(TVLCanvasDevice* device) { fDevice = device; }
    TVLCanvasDevice* Device() const { return fDevice; }
    double FontUnitsPerInch() const { return fDevice ? fDevice->FontUnitsPerInch() : 96.0; }
    // The character height of the canvas font in canvas units.
    double FontEmHeight() const { return Font.EmHeight(FontUnitsPerInch()); }

    QPoint PenPos() const { return fPenPos; }
    void MoveTo(int x, int y) { fPenPos = QPoint(x, y); }
    // A line from the pen position to (x, y) without that end pixel; the pen moves there.
    void LineTo(int x, int y);
    // Lines through the points in turn, as MoveTo to the first and LineTo to the others.
    void Polyline(const QList<QPoint>& points);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Ellipse(int x1, int y1, int x2, int y2);
    // Fills with the brush, no outline (nothing under a clear brush).
    void FillRect(const TRect& r);
    void SetPixel(int x, int y, TColor color);
    // The text at (x, y) by the alignment; the pen then stands at (x + text width, y).
    void TextOut(int x, int y, const QString& text);
    QSize TextExtent(const QString& text);
    int TextWidth(const QString& text) { return TextExtent(text).width(); }
    int TextHeight(const QString& text) { return TextExtent(text).height(); }
    void Draw(int x, int y, const QImage& image);

private:
    TVLCanvasDevice* fDevice;
    QPoint fPenPos;
};
