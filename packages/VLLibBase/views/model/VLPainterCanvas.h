// The canvas device of every real surface: a QPainter on a widget, an image or a
// printer page. Where the painter maps canvas units one to one onto device pixels (a
// widget, an image) the pixel rules hold exactly: one-pixel lines are laid pixel by
// pixel without their end pixel and with the pen's dash pattern, wider solid lines as
// squares of the pen's width along their pixels, rectangles and
// ellipses leave out their right column and bottom row. Under a scaling transform (a
// printer page in 0.1 mm) figures keep their exact geometry in canvas units instead.
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <memory>
#include <optional>
#include <vector>

#include "VLCanvas.h"
#include "VLRasterPixels.h"

class TVLPainterDevice : public TVLCanvasDevice {
public:
    // unitsPerInch 0: the paint device's resolution divided by the painter's scale.
    explicit TVLPainterDevice(QPainter* painter, double unitsPerInch = 0,
                              const QPalette& palette = QGuiApplication::palette());

    // A new painter (the next page of a job); the units per inch stay.
    void SetPainter(QPainter* painter) { fPainter = painter; }
    QPainter* Painter() const { return fPainter; }
    const QPalette& Palette() const { return fPalette; }
    // The painted colour of a stored colour (system colours from the palette).
    QColor ColorOf(TColor c) const;
    // The Qt font that paints a font of the canvas at this device's size.
    QFont QtFont(const TVLFont& font) const;

    double FontUnitsPerInch() const override;
    void Line(QPoint from, QPoint to, const TVLPen& pen) override;
    void Rectangle(const TRect& r, const TVLPen& pen, const TVLBrush& brush) override;
    void Ellipse(const TRect& r, const TVLPen& pen, const TVLBrush& brush) override;
    void FillRect(const TRect& r, const TVLBrush& brush) override;
    void Pixel(QPoint at, TColor color) override;
    void Text(QPoint at, const QString& text, const TVLFont& font, int align, const TVLBrush& brush) override;
    QSize TextExtent(const QString& text, const TVLFont& font) override;
    void Image(QPoint at, const QImage& image) override;

private:
    bool pixelRules() const;
    QPen qtPen(const TVLPen& pen) const;
    // The painter's image for direct writes, asked for at most once per primitive.
    struct TDirect {
        TVLRasterPixels Pixels;
        bool Known = false, Ok = false;
        bool Get(QPainter* painter)
        {
            if (!Known) {
                Known = true;
                Ok = Pixels.Attach(painter);
            }
            return Ok;
        }
    };
    void strokePixels(const QList<QPoint>& path, const TVLPen& pen, TDirect& raster);
    void wideLine(QPoint from, QPoint to, const TVLPen& pen, TDirect& raster);
    void fill(const QRectF& r, const TVLBrush& brush, TPenMode mode);
    void fill(const QRectF& r, const TVLBrush& brush, TPenMode mode, TDirect& raster);

    QPainter* fPainter;
    double fUnitsPerInch;
    QPalette fPalette;
    // The Qt font of the last canvas font: labels come in runs of one font.
    struct TFontCache {
        TVLFont Font;
        QPaintDevice* Device;
        double UnitsPerInch;
        QFont Qt;
    };
    mutable std::optional<TFontCache> fCache;
    // The opaque pixels of the images last drawn, by their cache key: a curve's
    // symbols are the same few images thousands of times.
    std::vector<std::pair<qint64, TVLOpaqueRuns>> fRuns;
};

// A canvas on a painter.
class TVLPainterCanvas : public TVLCanvas {
public:
    explicit TVLPainterCanvas(QPainter* painter, double unitsPerInch = 0,
                              const QPalette& palette = QGuiApplication::palette())
        : TVLCanvas(&Dev), Dev(painter, unitsPerInch, palette)
    {
    }
    TVLPainterDevice Dev;
};

// A canvas on an image of its own (pictures drawn off screen, pixel tests).
class TVLImageCanvas : public TVLCanvas {
public:
    explicit TVLImageCanvas(QSize size, TColor background = clWhite,
                            QImage::Format format = QImage::Format_RGB32,
                            const QPalette& palette = QGuiApplication::palette());
    ~TVLImageCanvas() override;
    // The picture drawn so far.
    QImage Image();

private:
    QImage fImage;
    std::unique_ptr<QPainter> fPainter;
    std::unique_ptr<TVLPainterDevice> fDevice;
};
