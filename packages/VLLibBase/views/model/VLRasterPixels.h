// The pixels of an image a painter draws on, written directly where that gives what
// the painter would draw: a 32-bit image painted at whole-pixel offsets, without clip,
// over the source at full opacity, with opaque ink. A curve of a million records is
// thousands of squares, spans and symbols; each through the painter costs more than
// its pixels.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRect>
#include <vector>

// An image's opaque pixels as runs along its rows, worked out once for an image drawn
// again and again (a curve's symbol).
struct TVLOpaqueRuns {
    struct TRun {
        int X, Y, Length;
        qsizetype From;  // its first pixel in Pixels
    };
    std::vector<TRun> Runs;
    std::vector<QRgb> Pixels;
    // False for an image with pixels neither opaque nor transparent or of a format
    // other than 32 bits.
    bool Usable = false;

    static TVLOpaqueRuns Of(const QImage& image);
};

class TVLRasterPixels {
public:
    // The painter's mapping of its units onto device pixels (QPainter::combinedTransform),
    // without building it anew where no window, viewport or pixel ratio is set.
    static QTransform DeviceTransform(const QPainter* painter);
    // Whether t moves canvas units onto device pixels one to one, by whole pixels.
    static bool WholePixels(const QTransform& t);

    // Whether the painter's surface can be written directly now.
    bool Attach(QPainter* painter);

    // The rectangle (in the painter's units) in ink, cut to the image.
    void Fill(const QRect& r, QRgb ink);
    // The points in ink, those outside the image left out.
    void Points(const QPolygon& points, QRgb ink);
    // An image's opaque pixels with its top left corner at at.
    void Draw(QPoint at, const TVLOpaqueRuns& image);

private:
    uchar* fBits = nullptr;
    qsizetype fStride = 0;
    int fWidth = 0, fHeight = 0;
    QPoint fOffset;  // the painter's origin on the image
};
