/*
 * Carries out canvas primitives on a QPainter, and on an image of its own for the image canvas.
 * Each primitive first finds out whether the painter's transform keeps whole pixels: if so, lines
 * and boxes follow integer pixel rules with exclusive ends, otherwise they are drawn as
 * antialiased geometry. Opaque ink in copy mode is written straight into the raster where that can
 * be reached, and the painter does the rest. Whatever a primitive changes on the painter it puts
 * back, so the order of calls matters only for what covers what.
 */
#include "VLPainterCanvas.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "VLFontSubst.h"

namespace {

// Solid pens up to this width are laid as squares along the line's pixels on a pixel
// surface.
constexpr int MAX_SQUARE_PEN = 8;

// On and off runs of the dashed pens in device pixels, as the system draws one-pixel pens.
QList<int> dashRuns(TPenStyle style)
{
    // The runs alternate, beginning with an on run, so even indices are drawn and odd ones are
    // gaps. An empty list means an unbroken line.
    switch (style) {
    case psDash: return {18, 6};
    case psDot: return {3, 3};
    case psDashDot: return {9, 6, 3, 6};
    case psDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

QPainter::CompositionMode compositionOf(TPenMode mode)
{
    switch (mode) {
    case pmNotCopy: return QPainter::RasterOp_NotSource;
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case pmCopy: break;
    }
    // Copy mode blends by alpha, so a translucent ink lets the ground show through; the raster
    // operations above combine the colour bits instead.
    return QPainter::CompositionMode_SourceOver;
}

// The pixels of a line from a to b without b, one per step along the longer axis.
void linePixels(QPoint a, QPoint b, QList<QPoint>& out)
{
    // From (0,0) to (4,2) there are 4 steps, giving (0,0), (1,1), (2,1) and (3,2). Leaving out b
    // keeps joined segments from drawing their common point twice. Equal points give n = 0, so the
    // loop and its division are never reached.
    const int dx = b.x() - a.x(), dy = b.y() - a.y();
    const int n = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n;
        out.append(QPoint(a.x() + int(std::lround(dx * t)), a.y() + int(std::lround(dy * t))));
    }
}

// A rectangle on whole pixels as QRect; false for one that is not.
bool wholePixels(const QRectF& r, QRect& out)
{
    if (r.x() != std::floor(r.x()) || r.y() != std::floor(r.y()) || r.width() != std::floor(r.width()) ||
        r.height() != std::floor(r.height()) || r.width() <= 0 || r.height() <= 0)
        return false;
    out = QRect(int(r.x()), int(r.y()), int(r.width()), int(r.height()));
    return true;
}

TRect normalized(const TRect& r)
{
    return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
            std::max(r.Top, r.Bottom)};
}

// Restores what a primitive changed on the painter.
class TPainterState {
public:
    // The save is matched by exactly one restore when the scope is left, also on an early return;
    // a copy would restore twice, hence the deleted copy operations.
    explicit TPainterState(QPainter* p) : fP(p) { fP->save(); }
    ~TPainterState() { fP->restore(); }
    TPainterState(const TPainterState&) = delete;
    TPainterState& operator=(const TPainterState&) = delete;

private:
    QPainter* fP;
};

}  // namespace

TVLPainterDevice::TVLPainterDevice(QPainter* painter, double unitsPerInch, const QPalette& palette)
    : fPainter(painter), fUnitsPerInch(unitsPerInch), fPalette(palette)
{
}

QColor TVLPainterDevice::ColorOf(TColor c) const
{
    return VLColorToQColor(c, fPalette);
}

double TVLPainterDevice::FontUnitsPerInch() const
{
    // A positive value given to the constructor fixes the scale; otherwise it is worked out from
    // the painter at each call.
    if (fUnitsPerInch > 0)
        return fUnitsPerInch;
    const double dpi = fPainter && fPainter->device() ? fPainter->device()->logicalDpiY() : 96.0;
    // The length of the transform's second row is the vertical scale, also under rotation. At 96
    // dpi and a scale of 2 an inch is 48 units, which the transform enlarges to 96 pixels again.
    const double scale = fPainter ? std::hypot(fPainter->worldTransform().m21(), fPainter->worldTransform().m22()) : 1.0;
    return scale > 0 ? dpi / scale : dpi;
}

bool TVLPainterDevice::pixelRules() const
{
    if (!fPainter)
        return true;
    return TVLRasterPixels::WholePixels(TVLRasterPixels::DeviceTransform(fPainter));
}

QFont TVLPainterDevice::QtFont(const TVLFont& font) const
{
    QPaintDevice* device = fPainter ? fPainter->device() : nullptr;
    const double upi = FontUnitsPerInch();
    // One entry is kept, which serves runs of text in the same font. Device and units per inch
    // belong to the key because the point size below depends on both.
    if (fCache && fCache->Font == font && fCache->Device == device && fCache->UnitsPerInch == upi)
        return fCache->Qt;
    QFont q(VLSubstituteFontFamily(font.Name));
    q.setBold(font.Style & fsBold);
    q.setItalic(font.Style & fsItalic);
    q.setUnderline(font.Style & fsUnderline);
    q.setStrikeOut(font.Style & fsStrikeOut);
    if (font.Pitch == fpFixed) {
        q.setFixedPitch(true);
        q.setStyleHint(QFont::TypeWriter);
    }
    const double dpi = device ? device->logicalDpiY() : 96.0;
    // This is the character height, replaced below when the font gives a cell height. The later
    // floor of 0.01 is there because QFont refuses a point size of zero or less.
    double em = font.EmHeight(upi);
    if (font.Height > 0) {
        // A cell height: the face's own proportion of cell to character height.
        QFont ref = q;
        ref.setPointSizeF(100.0 * 72.0 / dpi);
        // The reference font has an em of 100 pixels on this device. If its cell measures 125, a
        // wanted cell height of 20 gives an em of 20 * 100 / 125 = 16.
        const double cell = device ? QFontMetricsF(ref, device).height() : QFontMetricsF(ref).height();
        if (cell > 0)
            em = font.Height * 100.0 / cell;
    }
    // The size in points that gives em units in the painter's own coordinates.
    q.setPointSizeF(std::max(em, 0.01) * 72.0 / dpi);
    fCache = TFontCache{font, device, upi, q};
    return q;
}

QPen TVLPainterDevice::qtPen(const TVLPen& pen) const
{
    if (pen.Style == psClear)
        return QPen(Qt::NoPen);
    QPen q(ColorOf(pen.Color));
    const double width = std::max(pen.Width, 1);
    q.setWidthF(width);
    q.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    q.setJoinStyle(Qt::RoundJoin);
    const QList<int> runs = dashRuns(pen.Style);
    if (!runs.isEmpty()) {
        // Dashes as long in device pixels as on the screen, in units of the pen's width.
        const double scale = fPainter ? std::hypot(fPainter->worldTransform().m11(), fPainter->worldTransform().m12()) : 1.0;
        // QPen counts dash lengths in pen widths. With width 2 and scale 3 the unit is 6, so an 18
        // pixel dash becomes 3. The lower bound keeps a collapsed transform from causing a
        // division by zero.
        const double unit = width * std::max(scale, 1e-6);
        QList<qreal> pattern;
        for (int r : runs)
            pattern.append(r / unit);
        q.setDashPattern(pattern);
    }
    return q;
}

void TVLPainterDevice::strokePixels(const QList<QPoint>& path, const TVLPen& pen, TDirect& raster)
{
    const QList<int> runs = dashRuns(pen.Style);
    QPolygon on;
    on.reserve(path.size());
    // left counts down the pixels of the current run, and run is its index. psDot thus draws 3
    // pixels, skips 3 and starts over; each call begins the pattern afresh.
    int run = 0, left = runs.isEmpty() ? 0 : runs[0];
    for (const QPoint& p : path) {
        if (runs.isEmpty() || run % 2 == 0)
            on.append(p);
        if (!runs.isEmpty() && --left == 0) {
            run = (run + 1) % int(runs.size());
            left = runs[run];
        }
    }
    if (on.isEmpty())
        return;
    const QColor ink = ColorOf(pen.Color);
    // Direct writing simply replaces pixels, so it suits only copy mode with opaque ink. Other
    // modes and translucent colours must read the ground and go through the painter.
    if (pen.Mode == pmCopy && ink.alpha() == 255 && raster.Get(fPainter)) {
        raster.Pixels.Points(on, ink.rgb());
        return;
    }
    // The most frequent primitive (every curve segment, tick and grid line): only what it
    // changes is put back, without saving the painter's whole state.
    const QPainter::CompositionMode mode = fPainter->compositionMode();
    const bool antialiased = fPainter->testRenderHint(QPainter::Antialiasing);
    const QPen former = fPainter->pen();
    fPainter->setRenderHint(QPainter::Antialiasing, false);
    fPainter->setCompositionMode(compositionOf(pen.Mode));
    QPen q(ink, 1);
    // A cosmetic pen stays one device pixel wide whatever the painter's transform is.
    q.setCosmetic(true);
    fPainter->setPen(q);
    fPainter->drawPoints(on);
    fPainter->setPen(former);
    fPainter->setCompositionMode(mode);
    fPainter->setRenderHint(QPainter::Antialiasing, antialiased);
}

void TVLPainterDevice::fill(const QRectF& r, const TVLBrush& brush, TPenMode mode)
{
    // For a single fill; a primitive that already has a raster passes it to the other overload so
    // that it is not looked up again.
    TDirect raster;
    fill(r, brush, mode, raster);
}

void TVLPainterDevice::fill(const QRectF& r, const TVLBrush& brush, TPenMode mode, TDirect& raster)
{
    // A width or height of zero or less counts as empty, so callers may pass an interior shrunk to
    // nothing, such as that of a box 2 pixels wide with a 1 pixel outline.
    if (brush.Style == bsClear || r.isEmpty())
        return;
    const QColor ink = ColorOf(brush.Color);
    QRect whole;
    if (mode == pmCopy && ink.alpha() == 255 && wholePixels(r, whole) && raster.Get(fPainter)) {
        raster.Pixels.Fill(whole, ink.rgb());
        return;
    }
    const QPainter::CompositionMode former = fPainter->compositionMode();
    fPainter->setCompositionMode(compositionOf(mode));
    fPainter->fillRect(r, ink);
    fPainter->setCompositionMode(former);
}

void TVLPainterDevice::Line(QPoint from, QPoint to, const TVLPen& pen)
{
    // The end point is not part of a thin line, so equal points leave nothing to draw; wider pens
    // are held to the same here.
    if (!fPainter || pen.Style == psClear || from == to)
        return;
    // A surface written directly keeps the pixel rules: the painter is asked once.
    TDirect raster;
    const bool rules = raster.Get(fPainter) || pixelRules();
    if (rules && pen.Width <= 1) {
        // A solid line along a row or a column is the span of pixels up to its end: laid
        // as one rectangle (the grids and the curves' runs within a column are drawn so).
        if (pen.Style == psSolid && pen.Mode == pmCopy && (from.x() == to.x() || from.y() == to.y())) {
            // The start is included and the end is not, in either direction. From (10,5) to (4,5)
            // dx is -6, so the span starts at column 5 and is 6 wide: columns 5 to 10, without 4.
            const int dx = to.x() - from.x(), dy = to.y() - from.y();
            const QRectF span = dx == 0 ? QRectF(from.x(), dy > 0 ? from.y() : to.y() + 1, 1, std::abs(dy))
                                        : QRectF(dx > 0 ? from.x() : to.x() + 1, from.y(), std::abs(dx), 1);
            fill(span, TVLBrush{pen.Color, bsSolid}, pmCopy, raster);
            return;
        }
        QList<QPoint> path;
        linePixels(from, to, path);
        strokePixels(path, pen, raster);
        return;
    }
    // Wide pens that are dashed, use another mode, exceed the limit or meet a transform without
    // whole pixels go on to the painter's own stroker.
    if (pen.Style == psSolid && pen.Mode == pmCopy && pen.Width <= MAX_SQUARE_PEN && rules) {
        wideLine(from, to, pen, raster);
        return;
    }
    TPainterState keep(fPainter);
    fPainter->setCompositionMode(compositionOf(pen.Mode));
    fPainter->setPen(qtPen(pen));
    if (rules) {
        fPainter->setRenderHint(QPainter::Antialiasing, false);
        // The half pixel moves the line from the pixel corners to the pixel centres.
        fPainter->drawLine(QPointF(from) + QPointF(0.5, 0.5), QPointF(to) + QPointF(0.5, 0.5));
    } else {
        fPainter->setRenderHint(QPainter::Antialiasing, true);
        fPainter->drawLine(QPointF(from), QPointF(to));
    }
}

void TVLPainterDevice::wideLine(QPoint from, QPoint to, const TVLPen& pen, TDirect& raster)
{
    // The line's pixels, its end included (the pen's round end covers it), each widened
    // to a square of the pen's width around it; the squares of a straight run of
    // pixels along the longer axis are laid as one rectangle. A curve of a million
    // records is drawn in such segments, which the general stroker would make a
    // hundred times slower.
    const int w = pen.Width, lead = w / 2;
    const QColor ink = ColorOf(pen.Color);
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    const int n = std::max(std::abs(dx), std::abs(dy));
    // A steep line steps by rows and its runs are vertical; any other steps by columns with
    // horizontal runs.
    const bool steep = std::abs(dy) > std::abs(dx);
    auto at = [&](int i) {
        const double t = n == 0 ? 0.0 : double(i) / n;
        return QPoint(from.x() + int(std::lround(dx * t)), from.y() + int(std::lround(dy * t)));
    };
    // The pen's mode is not looked at here: Line() lets only solid pens in copy mode through.
    // Squares of neighbouring runs overlap, so an xor mode would cancel itself there.
    const bool direct = ink.alpha() == 255 && raster.Get(fPainter);
    QPoint runStart = at(0), runEnd = runStart;
    auto lay = [&] {
        const QRect r = QRect(runStart, runEnd).normalized();
        // With width 3 lead is 1: a run from (10,5) to (14,5) becomes a rectangle at (9,4), 7 wide
        // and 3 high. An even width puts its extra pixel to the left and above.
        const QRect square(r.left() - lead, r.top() - lead, r.width() + w - 1, r.height() + w - 1);
        if (direct)
            raster.Pixels.Fill(square, ink.rgb());
        else
            fPainter->fillRect(square, ink);
    };
    for (int i = 1; i <= n; ++i) {
        const QPoint p = at(i);
        // A run lasts while the coordinate across the line stays the same. From (0,0) to (6,2) the
        // rows change at columns 2 and 5, so three rectangles cover columns 0 to 1, 2 to 4 and 5
        // to 6.
        if ((steep ? p.x() == runEnd.x() : p.y() == runEnd.y())) {
            runEnd = p;
            continue;
        }
        lay();
        runStart = runEnd = p;
    }
    // The loop lays a run only when the next one begins, so the last is still open here.
    lay();
}

void TVLPainterDevice::Rectangle(const TRect& rect, const TVLPen& pen, const TVLBrush& brush)
{
    const TRect r = normalized(rect);
    if (!fPainter || r.Width() == 0 || r.Height() == 0)
        return;
    if (!pixelRules()) {
        const QRectF box(r.Left, r.Top, r.Width(), r.Height());
        // The interior is filled before the outline and in the pen's mode, unlike FillRect, which
        // always copies.
        fill(box, brush, pen.Mode);
        if (pen.Style == psClear)
            return;
        TPainterState keep(fPainter);
        fPainter->setRenderHint(QPainter::Antialiasing, true);
        fPainter->setCompositionMode(compositionOf(pen.Mode));
        fPainter->setPen(qtPen(pen));
        fPainter->setBrush(Qt::NoBrush);
        // An inside-frame pen is moved in by half its width, so that the outer edge of the stroke
        // falls on the box instead of beyond it.
        const double inset = pen.Style == psInsideFrame ? pen.Width / 2.0 : 0.0;
        fPainter->drawRect(box.adjusted(inset, inset, -inset, -inset));
        return;
    }
    if (pen.Style == psClear) {
        // Without a pen the figure loses its last column and row as well.
        fill(QRectF(r.Left, r.Top, r.Width() - 1, r.Height() - 1), brush, pen.Mode);
        return;
    }
    const int w = std::max(pen.Width, 1);
    if (w == 1) {
        // Only the area within the outline is filled, 8 x 8 for a box of 10 x 10. In an xor mode a
        // pixel covered by both fill and outline would be combined twice.
        fill(QRectF(r.Left + 1, r.Top + 1, r.Width() - 2, r.Height() - 2), brush, pen.Mode);
        // The outline once round, each pixel once, so a not-xor outline drawn twice vanishes.
        QList<QPoint> path;
        // Right and Bottom are exclusive. A 3 x 3 box gives 3 pixels along the top, 2 down the
        // right, 2 back along the bottom and 1 up the left: 8 in all, no corner twice.
        const int x2 = r.Right - 1, y2 = r.Bottom - 1;
        for (int x = r.Left; x <= x2; ++x)
            path.append(QPoint(x, r.Top));
        for (int y = r.Top + 1; y <= y2; ++y)
            path.append(QPoint(x2, y));
        // In a box one row high the bottom edge is the top edge, which is already in the path.
        if (y2 > r.Top)
            for (int x = x2 - 1; x >= r.Left; --x)
                path.append(QPoint(x, y2));
        // Likewise, in a box one column wide the left edge is the right edge.
        if (x2 > r.Left)
            for (int y = y2 - 1; y > r.Top; --y)
                path.append(QPoint(r.Left, y));
        TDirect raster;
        // All four sides go as one path, so a dash pattern runs on round the corners.
        strokePixels(path, pen, raster);
        return;
    }
    const double inset = pen.Style == psInsideFrame ? w / 2.0 : 0.0;
    // The frame runs through the centres of the outermost pixels: a box from 0 to 10 gives 0.5 to
    // 9.5 before any inset.
    const QRectF frame = QRectF(r.Left + 0.5, r.Top + 0.5, r.Width() - 1, r.Height() - 1).adjusted(inset, inset, -inset, -inset);
    fill(frame, brush, pen.Mode);
    TPainterState keep(fPainter);
    fPainter->setRenderHint(QPainter::Antialiasing, false);
    fPainter->setCompositionMode(compositionOf(pen.Mode));
    fPainter->setPen(qtPen(pen));
    fPainter->setBrush(Qt::NoBrush);
    fPainter->drawRect(frame);
}

void TVLPainterDevice::Ellipse(const TRect& rect, const TVLPen& pen, const TVLBrush& brush)
{
    const TRect r = normalized(rect);
    if (!fPainter || r.Width() == 0 || r.Height() == 0)
        return;
    TPainterState keep(fPainter);
    fPainter->setCompositionMode(compositionOf(pen.Mode));
    fPainter->setPen(qtPen(pen));
    // Fill and outline are drawn by one call and share the pen's mode; a clear pen or brush leaves
    // out its part.
    fPainter->setBrush(brush.Style == bsClear ? QBrush(Qt::NoBrush) : QBrush(ColorOf(brush.Color)));
    if (pixelRules()) {
        fPainter->setRenderHint(QPainter::Antialiasing, false);
        // Pixel centres of the first and the last column and row inside the box.
        fPainter->drawEllipse(QRectF(r.Left + 0.5, r.Top + 0.5, r.Width() - 1, r.Height() - 1));
    } else {
        fPainter->setRenderHint(QPainter::Antialiasing, true);
        fPainter->drawEllipse(QRectF(r.Left, r.Top, r.Width(), r.Height()));
    }
}

void TVLPainterDevice::FillRect(const TRect& rect, const TVLBrush& brush)
{
    if (!fPainter)
        return;
    const TRect r = normalized(rect);
    // The box is filled up to its exclusive right and bottom, so 10 x 10 stays 10 x 10, where
    // Rectangle without a pen fills 9 x 9.
    fill(QRectF(r.Left, r.Top, r.Width(), r.Height()), brush, pmCopy);
}

void TVLPainterDevice::Pixel(QPoint at, TColor color)
{
    if (!fPainter)
        return;
    const QColor ink = ColorOf(color);
    TVLRasterPixels pixels;
    // The direct way is tried only for opaque ink, as it does not blend. Otherwise the painter
    // fills a square of one unit, which its transform may scale.
    if (ink.alpha() == 255 && pixels.Attach(fPainter)) {
        pixels.Fill(QRect(at, QSize(1, 1)), ink.rgb());
        return;
    }
    TPainterState keep(fPainter);
    fPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    fPainter->fillRect(QRectF(at.x(), at.y(), 1, 1), ink);
}

void TVLPainterDevice::Text(QPoint at, const QString& text, const TVLFont& font, int align, const TVLBrush& brush)
{
    if (!fPainter || text.isEmpty())
        return;
    const QFont q = QtFont(font);
    double width, ascent, height;
    if (pixelRules()) {
        // The metrics are taken for the painter's device because QtFont chose the point size by
        // that device's resolution. TextExtent measures in the same way, so a layout computed from
        // it fits what is drawn here.
        const QFontMetrics fm(q, fPainter->device());
        width = fm.horizontalAdvance(text);
        ascent = fm.ascent();
        height = fm.ascent() + fm.descent();
    } else {
        const QFontMetricsF fm(q, fPainter->device());
        width = fm.horizontalAdvance(text);
        ascent = fm.ascent();
        height = fm.ascent() + fm.descent();
    }
    // The offsets lead from the anchor to the top left of the text box; left and top alignment
    // keep zero. A centred text 15 wide starts 7 to the left.
    double dx = 0, dy = 0;
    if ((align & VL_TA_HORZ) == taCenter)
        dx = -std::floor(width / 2);
    else if ((align & VL_TA_HORZ) == taRight)
        dx = -width;
    if ((align & VL_TA_VERT) == taBottom)
        dy = -height;
    else if ((align & VL_TA_VERT) == taBaseline)
        dy = -ascent;
    TPainterState keep(fPainter);
    // The origin is moved to the anchor before turning, so the text turns about the anchor and the
    // alignment offsets follow its own axes.
    fPainter->translate(at);
    // Orientation counts tenths of a degree counterclockwise, while QPainter turns clockwise: 900
    // becomes -90 degrees, text reading upwards.
    if (font.Orientation)
        fPainter->rotate(-font.Orientation / 10.0);
    if (brush.Style == bsSolid)
        fPainter->fillRect(QRectF(dx, dy, width, height), ColorOf(brush.Color));
    fPainter->setFont(q);
    fPainter->setPen(ColorOf(font.Color));
    // drawText expects the baseline, and dy is the top of the box, so the ascent is added; with
    // taBaseline the two cancel out and the baseline lies on the anchor.
    fPainter->drawText(QPointF(dx, dy + ascent), text);
}

QSize TVLPainterDevice::TextExtent(const QString& text, const TVLFont& font)
{
    if (!fPainter)
        return QSize(0, 0);
    const QFont q = QtFont(font);
    if (pixelRules()) {
        const QFontMetrics fm(q, fPainter->device());
        return QSize(fm.horizontalAdvance(text), fm.ascent() + fm.descent());
    }
    const QFontMetricsF fm(q, fPainter->device());
    return QSize(int(std::lround(fm.horizontalAdvance(text))), int(std::lround(fm.ascent() + fm.descent())));
}

void TVLPainterDevice::Image(QPoint at, const QImage& image)
{
    if (!fPainter)
        return;
    TVLRasterPixels pixels;
    if (pixels.Attach(fPainter)) {
        // Qt gives an image a new key when its contents change, so an altered image is never drawn
        // from old runs.
        const qint64 key = image.cacheKey();
        auto known = std::find_if(fRuns.begin(), fRuns.end(), [&](const auto& r) { return r.first == key; });
        if (known == fRuns.end()) {
            // At most 16 images are remembered. The entry added first goes first, since a hit does
            // not move its entry.
            if (fRuns.size() >= 16)
                fRuns.erase(fRuns.begin());
            fRuns.emplace_back(key, TVLOpaqueRuns::Of(image));
            // Adding may move the vector's storage, so the iterator is taken anew.
            known = fRuns.end() - 1;
        }
        // Images whose runs cannot be used are remembered too, which saves examining them again at
        // each call; they fall through to drawImage.
        if (known->second.Usable) {
            pixels.Draw(at, known->second);
            return;
        }
    }
    fPainter->drawImage(QPointF(at), image);
}

TVLImageCanvas::TVLImageCanvas(QSize size, TColor background, QImage::Format format, const QPalette& palette)
    : fImage(size, format)
{
    // The background is laid before a painter is opened on the image.
    fImage.fill(VLColorToQColor(background, palette));
    fPainter = std::make_unique<QPainter>(&fImage);
    // Zero units per inch makes the device work out the font scale from the painter.
    fDevice = std::make_unique<TVLPainterDevice>(fPainter.get(), 0, palette);
    SetDevice(fDevice.get());
}

TVLImageCanvas::~TVLImageCanvas()
{
    // The order is the reverse of the construction: the canvas lets go of the device, the device
    // of its painter pointer, and the painter ends while the image still exists.
    SetDevice(nullptr);
    fDevice.reset();
    fPainter.reset();
}

QImage TVLImageCanvas::Image()
{
    // The painter is closed so that the image is complete when copied, and opened again so that
    // drawing can go on. The copy is deep, so later drawing does not reach it. begin() starts with
    // default painter settings, so a transform or clip set before does not last beyond this call.
    fPainter->end();
    QImage copy = fImage.copy();
    fPainter->begin(&fImage);
    return copy;
}
