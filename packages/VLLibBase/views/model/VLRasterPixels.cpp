/*
 * Writes opaque pixels straight into the image a QPainter is drawing on, for cases where the
 * painter's result would be the same. Attach checks those conditions and records the bits, stride,
 * size and offset; Fill, Points and Draw rely on them without checking again, so they may run only
 * after Attach gave true and while the painter's state and image stay unchanged. TVLOpaqueRuns::Of
 * prepares an image for Draw by keeping just its opaque stretches.
 */
#include "VLRasterPixels.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>

QTransform TVLRasterPixels::DeviceTransform(const QPainter* painter)
{
    const QPaintDevice* device = painter->device();
    // The world transform alone is enough when no window or viewport mapping and no pixel ratio
    // comes on top; otherwise the combined one is needed.
    if (!painter->viewTransformEnabled() && device && device->devType() != QInternal::Printer &&
        device->devicePixelRatio() == 1.0)
        return painter->worldTransform();
    return painter->combinedTransform();
}

bool TVLRasterPixels::WholePixels(const QTransform& t)
{
    // Only no transform or a pure shift passes, and the shift must be whole: 12.0 does, 12.5 does
    // not.
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

bool TVLRasterPixels::Attach(QPainter* painter)
{
    // Cleared first, so a refused painter does not leave the bits of an earlier image behind.
    fBits = nullptr;
    if (!painter || !painter->isActive())
        return false;
    QPaintDevice* device = painter->device();
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format f = image->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return false;
    // A shared image would be copied by the write, away from the painter.
    if (!image->isDetached() || image->devicePixelRatio() != 1.0)
        return false;
    // Direct writes pass by clipping, opacity and composition, so a painter using them is refused.
    if (painter->hasClipping() || painter->opacity() != 1.0 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QTransform t = painter->worldTransform();
    if (painter->viewTransformEnabled() || !WholePixels(t))
        return false;
    fOffset = QPoint(int(t.dx()), int(t.dy()));
    fWidth = image->width();
    fHeight = image->height();
    fStride = image->bytesPerLine();
    // Detached and being painted on: written here as the painter writes it.
    fBits = const_cast<uchar*>(image->constBits());
    return fBits != nullptr;
}

void TVLRasterPixels::Fill(const QRect& r, QRgb ink)
{
    const QRect on = r.translated(fOffset).intersected(QRect(0, 0, fWidth, fHeight));
    if (on.isEmpty())
        return;
    // With full alpha a pixel has the same value premultiplied or not, so one value suits the
    // accepted formats.
    const QRgb value = ink | 0xFF000000u;
    for (int y = on.top(); y <= on.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(fBits + y * fStride);
        // QRect's right edge is the last column inside, hence the + 1 for the exclusive end.
        std::fill(row + on.left(), row + on.right() + 1, value);
    }
}

void TVLRasterPixels::Points(const QPolygon& points, QRgb ink)
{
    const QRgb value = ink | 0xFF000000u;
    for (const QPoint& p : points) {
        const int x = p.x() + fOffset.x(), y = p.y() + fOffset.y();
        // Points are tested singly; those outside the image are skipped.
        if (x >= 0 && y >= 0 && x < fWidth && y < fHeight)
            reinterpret_cast<QRgb*>(fBits + y * fStride)[x] = value;
    }
}

void TVLRasterPixels::Draw(QPoint at, const TVLOpaqueRuns& image)
{
    const QPoint o = at + fOffset;
    for (const TVLOpaqueRuns::TRun& run : image.Runs) {
        const int y = o.y() + run.Y;
        if (y < 0 || y >= fHeight)
            continue;
        const int x0 = std::max(0, o.x() + run.X), x1 = std::min(fWidth, o.x() + run.X + run.Length);
        if (x0 >= x1)
            continue;
        // Skips the pixels cut off on the left. With o.x() = -2, X = 0, Length = 5 and From = 10,
        // columns 0 to 2 are filled from Pixels[12] on.
        const QRgb* src = image.Pixels.data() + run.From + (x0 - o.x() - run.X);
        std::copy(src, src + (x1 - x0), reinterpret_cast<QRgb*>(fBits + y * fStride) + x0);
    }
}

TVLOpaqueRuns TVLOpaqueRuns::Of(const QImage& image)
{
    TVLOpaqueRuns out;
    const QImage::Format f = image.format();
    if (f != QImage::Format_ARGB32_Premultiplied && f != QImage::Format_ARGB32 && f != QImage::Format_RGB32)
        return out;
    const bool opaque = f == QImage::Format_RGB32;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            const int a = opaque ? 255 : qAlpha(src[x]);
            // One half-transparent pixel would need blending, so the whole image is given up.
            if (a != 0 && a != 255)
                return TVLOpaqueRuns{};
            if (a == 0) {
                ++x;
                continue;
            }
            // From is the run's start in Pixels. Alphas 0, 255, 255, 0, 255 give a run at X 1 of
            // length 2 from 0, and one at X 4 of length 1 from 2.
            TRun run{x, y, 0, qsizetype(out.Pixels.size())};
            for (; x < image.width() && (opaque || qAlpha(src[x]) == 255); ++x, ++run.Length)
                out.Pixels.push_back(src[x] | 0xFF000000u);
            out.Runs.push_back(run);
        }
    }
    // Reached also by a fully transparent image, which is usable with no runs.
    out.Usable = true;
    return out;
}
