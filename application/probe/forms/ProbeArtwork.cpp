/*
 * Paints the program's pictures with QPainter instead of loading image files. Module pictures pass
 * a name check and then drawModule(), which works mostly in fractions of the cell so that they
 * scale. Button and action icons hand a glyph function to badge(), which paints the coloured
 * ground, sets a white pen and an empty brush and calls the glyph with the inner square; the
 * glyphs rely on that state. Names choose the drawing: an unknown button or action name still gets
 * a general symbol, an unknown module name an empty pixmap.
 */
#include "ProbeArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <functional>

namespace {

// A circling arrow: fetch the values again.
void refreshArrow(QPainter& p, const QRectF& r)
{
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock: the arc
    // runs from 40 to 320 degrees and leaves a gap of 80 degrees at the right.
    p.drawArc(r, 40 * 16, 280 * 16);
    // The tip sits on the start of the arc at 40 degrees: cos 40 / 2 = 0.38 of the width right of
    // the centre, and 0.5 - sin 40 / 2 = 0.18 of the height below the top.
    const QPointF tip(r.center().x() + r.width() * 0.38, r.top() + r.height() * 0.18);
    p.drawLine(tip, tip + QPointF(-r.width() * 0.3, 0));
    p.drawLine(tip, tip + QPointF(0, r.height() * 0.3));
}

QColor groupColour(int group)
{
    switch (group) {
    case 0: return QColor(0xE8, 0x78, 0x10);
    case 2: return QColor(0x20, 0x90, 0x40);
    default: return QColor(0x20, 0x60, 0xC0);
    }
}

// Only orange and green are tested; a blue suffix and a name without a suffix both end in group 1.
// "set-toc-or" gives 0, "opt-val-bl" gives 1.
int groupOfSuffix(const QString& image)
{
    if (image.endsWith(QLatin1String("-or")))
        return 0;
    if (image.endsWith(QLatin1String("-gn")))
        return 2;
    return 1;
}

// Steel across a cylinder from left to right: dark edges and a highlight.
void steel(QPainter& p, qreal left, qreal right)
{
    // The gradient lies in painter coordinates, so left and right must be the edges of the shape
    // drawn next. Pen and brush stay set for that shape.
    QLinearGradient g(left, 0, right, 0);
    g.setColorAt(0, QColor(0x70, 0x74, 0x7A));
    g.setColorAt(0.35, QColor(0xEE, 0xF0, 0xF2));
    g.setColorAt(1, QColor(0x58, 0x5C, 0x62));
    p.setPen(QPen(QColor(0x40, 0x40, 0x44), 1));
    p.setBrush(g);
}

// A cylinder seen from the side: steel with a highlight, across the cell's middle.
void body(QPainter& p, const QRectF& r, const QColor& band = QColor())
{
    steel(p, r.left(), r.right());
    p.drawRect(r);
    // A default QColor is invalid, so a call without a band leaves plain steel. The band covers
    // the height from 30 to 70 percent.
    if (band.isValid()) {
        QLinearGradient b(r.left(), 0, r.right(), 0);
        b.setColorAt(0, band.darker(150));
        b.setColorAt(0.35, band.lighter(140));
        b.setColorAt(1, band.darker(170));
        p.setBrush(b);
        p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.3, r.width(), r.height() * 0.4));
    }
}

// Marks a joint between modules. The line is 2 wide, so callers place y one pixel inside the cell
// edge to keep its full width in the picture. The dark pen stays set afterwards.
void ring(QPainter& p, const QRectF& r, qreal y)
{
    p.setPen(QPen(QColor(0x30, 0x30, 0x34), 2));
    p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
}

// Draws one module by name into the cell; a name without a branch here draws nothing. A new module
// needs a branch here and an entry in kModules, which the public functions check first.
void drawModule(QPainter& p, const QString& name, const QRectF& cell)
{
    const qreal w = cell.width(), h = cell.height();
    // The tube takes the middle 44 percent of the cell: in a cell 100 wide it runs from 28 to 72.
    // Cells of equal width placed one above the other therefore line up.
    const QRectF tube(cell.left() + w * 0.28, cell.top(), w * 0.44, h);
    if (name == QLatin1String("CABLE")) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x22, 0x22, 0x22));
        p.drawRect(QRectF(cell.center().x() - w * 0.05, cell.top(), w * 0.1, h * 0.7));
        p.setBrush(QColor(0x44, 0x44, 0x48));
        // The plug is 24 percent of the cell wide, the same as the neck at the top of the cap
        // pieces below, so the two meet flush.
        p.drawRect(QRectF(cell.center().x() - w * 0.12, cell.top() + h * 0.7, w * 0.24, h * 0.3));
    } else if (name == QLatin1String("TOP_UPDATE") || name == QLatin1String("BUS_TOP")) {
        // The outline starts at the narrow neck, widens to the tube at 45 percent of the height
        // and runs straight down to the cell's lower edge.
        QPainterPath cap;
        cap.moveTo(cell.center().x() - w * 0.12, cell.top());
        cap.lineTo(cell.center().x() + w * 0.12, cell.top());
        cap.lineTo(tube.right(), cell.top() + h * 0.45);
        cap.lineTo(tube.right(), cell.bottom());
        cap.lineTo(tube.left(), cell.bottom());
        cap.lineTo(tube.left(), cell.top() + h * 0.45);
        cap.closeSubpath();
        // The shading spans the tube and not the neck, which keeps the highlight in line with the
        // modules underneath.
        steel(p, tube.left(), tube.right());
        p.drawPath(cap);
        if (name == QLatin1String("BUS_TOP")) {
            // The bus connector of the Sarvik probes.
            p.setBrush(QColor(0xE0, 0xB0, 0x20));
            p.drawRect(QRectF(tube.left() + 2, cell.top() + h * 0.55, tube.width() - 4, h * 0.25));
        }
        // The cap pieces carry their ring at the lower edge, whereas the modules that follow carry
        // it at the upper one.
        ring(p, tube, cell.bottom() - 1);
    } else if (name == QLatin1String("MOD_SEP")) {
        body(p, tube);
        ring(p, tube, cell.top() + 1);
    } else if (name == QLatin1String("MOD_UPDATE")) {
        body(p, tube, QColor(0x20, 0x50, 0xA0));
        ring(p, tube, cell.top() + 1);
    } else if (name == QLatin1String("MOD_CND_WTW_UPDATE")) {
        body(p, tube);
        // Has to follow body(), which sets a pen of its own.
        p.setPen(QPen(QColor(0xB0, 0x80, 0x20), 3));
        for (qreal f : {0.35, 0.5, 0.65})
            p.drawLine(QPointF(tube.left(), cell.top() + h * f), QPointF(tube.right(), cell.top() + h * f));
        ring(p, tube, cell.top() + 1);
    } else if (name == QLatin1String("MOD_PHV_UPDATE")) {
        body(p, tube, QColor(0x80, 0x30, 0x90));
        p.setPen(QPen(QColor(0x30, 0x30, 0x34), 1));
        p.setBrush(QColor(0xC8, 0xE8, 0xF8));
        // Centred at half the height, so the window lies inside the coloured band.
        p.drawEllipse(QRectF(cell.center().x() - w * 0.08, cell.top() + h * 0.4, w * 0.16, h * 0.2));
        ring(p, tube, cell.top() + 1);
    } else if (name == QLatin1String("MOD_TAIL_RECT_UPDATE")) {
        // The body stops at 60 percent of the height and the rest of the cell stays transparent,
        // as the end of the probe.
        body(p, QRectF(tube.left(), cell.top(), tube.width(), h * 0.6));
        p.setBrush(QColor(0x30, 0x30, 0x34));
        // Three slots at even steps: a tube 66 wide puts them 3, 23 and 43 pixels from its left
        // edge.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(tube.left() + 3 + i * (tube.width() - 6) / 3, cell.top() + h * 0.45, 2, h * 0.1));
        ring(p, tube, cell.top() + 1);
    } else if (name == QLatin1String("MOD_TAIL_ROUND_WC_UPDATE")) {
        QPainterPath tail;
        tail.moveTo(tube.left(), cell.top());
        tail.lineTo(tube.right(), cell.top());
        tail.lineTo(tube.right(), cell.top() + h * 0.35);
        // The ellipse is centred at 0.1 + 0.5 / 2 = 0.35 of the height, where the right side ends,
        // so the arc joins without a step. It sweeps clockwise through the bottom at 0.6 and
        // closeSubpath() adds the left side.
        tail.arcTo(QRectF(tube.left(), cell.top() + h * 0.1, tube.width(), h * 0.5), 0, -180);
        tail.closeSubpath();
        steel(p, tube.left(), tube.right());
        p.drawPath(tail);
        ring(p, tube, cell.top() + 1);
    } else if (name == QLatin1String("KDL_LOG") || name == QLatin1String("KDL_MOD")) {
        // The box fills the whole cell instead of the tube; the one-pixel margin keeps its outline
        // from being cut off.
        const QRectF box = cell.adjusted(1, 1, -1, -1);
        QLinearGradient g(0, box.top(), 0, box.bottom());
        g.setColorAt(0, QColor(0xD8, 0xDC, 0xE0));
        g.setColorAt(1, QColor(0x90, 0x94, 0x9A));
        p.setPen(QPen(QColor(0x40, 0x40, 0x44), 1));
        p.setBrush(g);
        p.drawRoundedRect(box, 3, 3);
        if (name == QLatin1String("KDL_LOG")) {
            p.setBrush(QColor(0x30, 0x50, 0x40));
            p.drawRect(QRectF(box.left() + box.width() * 0.3, box.top() + 4, box.width() * 0.4, box.height() - 8));
        } else {
            p.setBrush(QColor(0x20, 0x60, 0x20));
            // These sizes are pixels and do not scale: the blocks start at 6, 18, 30 and 42 and
            // the last one ends 50 from the left of the box.
            for (int i = 0; i < 4; ++i)
                p.drawRect(QRectF(box.left() + 6 + i * 12, box.top() + box.height() * 0.3, 8, box.height() * 0.4));
        }
    }
}

// Gate for drawModule(): a name missing here never reaches it, and a name listed here without a
// branch there gives a fully transparent picture.
const char* const kModules[] = {"CABLE",      "TOP_UPDATE",         "BUS_TOP",       "MOD_SEP",
                                "MOD_UPDATE", "MOD_CND_WTW_UPDATE", "MOD_PHV_UPDATE", "MOD_TAIL_RECT_UPDATE",
                                "MOD_TAIL_ROUND_WC_UPDATE", "KDL_LOG", "KDL_MOD"};

QPixmap canvas(int size)
{
    QPixmap pm(size, size);
    // A new QPixmap has undefined contents, so it must be filled before anything is drawn around
    // its transparent parts.
    pm.fill(Qt::transparent);
    return pm;
}

// A symbol on a round badge of the colour group.
QPixmap badge(const QColor& colour, int size, const std::function<void(QPainter&, const QRectF&)>& glyph)
{
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, size - 2, size - 2);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, colour.lighter(135));
    g.setColorAt(1, colour.darker(125));
    p.setPen(QPen(colour.darker(160), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, size * 0.2, size * 0.2);
    // The stroke grows with the icon but not below 1.5: size 32 gives about 2.3, size 16 would
    // give 1.1 and gets 1.5.
    p.setPen(QPen(Qt::white, qMax(1.5, size / 14.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this the glyphs' rectangles and ellipses would be filled with the badge gradient
    // instead of being outlined.
    p.setBrush(Qt::NoBrush);
    // At size 24 the badge runs from 1 to 23 and the glyph gets 6.28 to 17.72, a square of 11.44.
    glyph(p, r.adjusted(size * 0.22, size * 0.22, -size * 0.22, -size * 0.22));
    return pm;
}

// An arrow from a to b with its head at b.
void arrow(QPainter& p, QPointF a, QPointF b)
{
    p.drawLine(a, b);
    // Scales the direction to a head of fixed length 4, so a and b must differ, their distance
    // being the divisor. From (0,0) to (10,0), d is (4,0) and the head strokes end at (6,3.2) and
    // (6,-3.2).
    const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y()) * 4.0;
    const QPointF n(-d.y(), d.x());
    p.drawLine(b, b - d + n * 0.8);
    p.drawLine(b, b - d - n * 0.8);
}

// Sign picks the mark in the lens: positive a plus, negative a minus, 0 none.
void magnifier(QPainter& p, const QRectF& r, int sign)
{
    const qreal d = r.width() * 0.62;
    const QRectF lens(r.left(), r.top(), d, d);
    p.drawEllipse(lens);
    // The handle starts 0.36 d along both axes, which is 0.51 d from the centre and so just
    // outside the rim at 0.5 d.
    p.drawLine(lens.center() + QPointF(d * 0.36, d * 0.36), r.bottomRight());
    const QPointF c = lens.center();
    const qreal k = d * 0.25;
    // Plus and minus share the horizontal stroke; the plus adds the vertical one below.
    if (sign != 0)
        p.drawLine(c - QPointF(k, 0), c + QPointF(k, 0));
    if (sign > 0)
        p.drawLine(c - QPointF(0, k), c + QPointF(0, k));
}

// The glyphs of the graph actions; those along the time axis lie, those along the
// value axis stand (the same glyph turned). False for a name that is none of them.
bool graphGlyph(QPainter& p, const QString& a, const QRectF& r)
{
    const QPointF m = r.center();
    QString n = a;
    // The axis letter is cut off so that one branch serves both axes: "GraphZoomInY" becomes
    // "GraphZoomIn" and is turned. Names starting with "GraphList" keep a final Y.
    const bool alongY = n.endsWith(u'Y') && !n.startsWith(QLatin1String("GraphList"));
    const bool alongAxis = n.endsWith(u'X') || alongY;
    if (alongAxis)
        n.chop(1);
    auto is = [&](const char* name) { return n == QLatin1String(name); };
    // The rotation and the brush set below must not reach the caller, which goes on drawing with
    // this painter when the name is unknown.
    p.save();
    if (alongY) {
        // Turns about the centre of the square, so the glyph stays inside it. What points right
        // then points up: the arrow of "GraphScrollEndY" ends at the top.
        p.translate(m);
        p.rotate(-90);
        p.translate(-m);
    }
    bool known = true;
    if (is("GraphInvertColor")) {
        p.drawRect(r);
        // White over the left half only, leaving the right half in the badge colour.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(r.left(), r.top(), r.width() / 2, r.height()));
    } else if (is("GraphAllInOne")) {
        for (int i = 0; i < 3; ++i) {
            const qreal y = r.top() + r.height() * (0.25 + 0.25 * i);
            p.drawPolyline(QPolygonF({QPointF(r.left(), y + 2), QPointF(m.x(), y - 2), QPointF(r.right(), y + 1)}));
        }
    } else if (is("GraphZoomAll") && alongAxis) {
        // This case has to be tested before the plain one, because both names are equal once the
        // axis letter is gone.
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.drawLine(r.topRight(), r.bottomRight());
        arrow(p, m, QPointF(r.left() + 2, m.y()));
        arrow(p, m, QPointF(r.right() - 2, m.y()));
    } else if (is("GraphZoomAll")) {
        arrow(p, m, r.topLeft());
        arrow(p, m, r.topRight());
        arrow(p, m, r.bottomLeft());
        arrow(p, m, r.bottomRight());
    } else if (is("GraphZoomLast")) {
        magnifier(p, r, 0);
        // Concentric with the lens: its centre lies at 0.12 + 0.38 / 2 = 0.31, half of the lens
        // diameter of 0.62. The arc leaves 120 degrees open.
        p.drawArc(QRectF(r.left() + r.width() * 0.12, r.top() + r.height() * 0.12, r.width() * 0.38, r.height() * 0.38),
                  30 * 16, 240 * 16);
    } else if (is("GraphLog")) {
        QPainterPath path;
        path.moveTo(r.left(), r.bottom());
        // The control points pull the curve up steeply at first and let it flatten towards the
        // right.
        path.cubicTo(QPointF(r.left() + 1, r.top() + r.height() * 0.3), QPointF(m.x(), r.top()), r.topRight());
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.drawLine(r.bottomLeft(), r.bottomRight());
    } else if (is("GraphZoomIn")) {
        magnifier(p, r, 1);
    } else if (is("GraphZoomOut")) {
        magnifier(p, r, -1);
    } else if (is("GraphScrollHome")) {
        p.drawLine(r.topLeft(), r.bottomLeft());
        arrow(p, QPointF(r.right(), m.y()), QPointF(r.left() + 2, m.y()));
    } else if (is("GraphScrollEnd")) {
        p.drawLine(r.topRight(), r.bottomRight());
        arrow(p, QPointF(r.left(), m.y()), QPointF(r.right() - 2, m.y()));
    } else if (is("GraphListUp")) {
        arrow(p, QPointF(m.x(), r.bottom()), QPointF(m.x(), r.top()));
    } else if (is("GraphListDown")) {
        arrow(p, QPointF(m.x(), r.top()), QPointF(m.x(), r.bottom()));
    } else if (is("GraphEdit")) {
        // A pencil across the cell.
        p.drawPolygon(QPolygonF({QPointF(r.left(), r.bottom()), QPointF(r.left() + 1, r.bottom() - 5),
                                 QPointF(r.right() - 4, r.top()), QPointF(r.right(), r.top() + 4),
                                 QPointF(r.left() + 5, r.bottom() - 1)}));
    } else {
        known = false;
    }
    // Single exit, so that known and unknown names both undo the save() above.
    p.restore();
    return known;
}

}  // namespace

// The comparison is exact and case-sensitive.
bool ProbeHasModulePicture(const QString& image)
{
    for (const char* m : kModules)
        if (image == QLatin1String(m))
            return true;
    return false;
}

QPixmap ProbeModulePicture(const QString& image, QSize size)
{
    // A width or height of zero or less also gives the null pixmap, since a painter cannot work on
    // an empty one.
    if (!ProbeHasModulePicture(image) || size.isEmpty())
        return QPixmap();
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    drawModule(p, image, QRectF(QPointF(0, 0), QSizeF(size)));
    return pm;
}

// The start of the name picks the glyph and its ending the colour, independently of each other.
// Names such as "opt-val-bl" and "opt-ai-bl" match no prefix and get the sliders.
QIcon ProbeButtonIcon(const QString& image, int size)
{
    const QColor c = groupColour(groupOfSuffix(image));
    if (image.startsWith(QLatin1String("set-toc")))
        return QIcon(badge(c, size, [](QPainter& p, const QRectF& r) {
            // A plummet on its line: the depth to water.
            p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom() - r.height() * 0.3));
            // The water line; the bob above it ends at 70 percent of the height.
            p.drawLine(QPointF(r.left(), r.bottom()), QPointF(r.right(), r.bottom()));
            p.drawLine(QPointF(r.center().x() - r.width() * 0.25, r.bottom() - r.height() * 0.3),
                       QPointF(r.center().x() + r.width() * 0.25, r.bottom() - r.height() * 0.3));
        }));
    if (image.startsWith(QLatin1String("refresh")))
        return QIcon(badge(c, size, refreshArrow));
    if (image.startsWith(QLatin1String("check-val")))
        return QIcon(badge(c, size, [](QPainter& p, const QRectF& r) {
            p.drawPolyline(QPolygonF({QPointF(r.left(), r.center().y()), QPointF(r.center().x() - 1, r.bottom()),
                                      QPointF(r.right(), r.top())}));
        }));
    // Options: three sliders.
    return QIcon(badge(c, size, [](QPainter& p, const QRectF& r) {
        // The sliders lie at 15, 50 and 85 percent of the height with their knobs at 25, 50 and 75
        // percent of the width.
        for (int i = 0; i < 3; ++i) {
            const qreal y = r.top() + r.height() * (0.15 + 0.35 * i);
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
            p.drawEllipse(QPointF(r.left() + r.width() * (0.25 + 0.25 * i), y), 1.5, 1.5);
        }
    }));
}

QIcon ProbeAlarmIcon(int index, int size)
{
    static const QColor colours[] = {QColor(0x20, 0xA0, 0x40), QColor(0xF0, 0xC0, 0x10), QColor(0xD0, 0x20, 0x20),
                                     QColor(0xA0, 0xA0, 0xA0)};
    // An index out of range takes the nearest end: -1 becomes green, 7 becomes grey.
    const QColor c = colours[qBound(0, index, 3)];
    QPixmap pm = canvas(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A bell.
    QPainterPath bell;
    const qreal s = size;
    // Points are fractions of the size and mirror each other about 0.5, so the bell stays
    // symmetrical at any size.
    bell.moveTo(s * 0.2, s * 0.72);
    bell.cubicTo(s * 0.28, s * 0.6, s * 0.25, s * 0.2, s * 0.5, s * 0.18);
    bell.cubicTo(s * 0.75, s * 0.2, s * 0.72, s * 0.6, s * 0.8, s * 0.72);
    bell.closeSubpath();
    p.setPen(QPen(c.darker(160), 1));
    p.setBrush(c);
    p.drawPath(bell);
    // The clapper's upper edge, 0.8 - 0.08 = 0.72, touches the rim of the bell.
    p.drawEllipse(QPointF(s * 0.5, s * 0.8), s * 0.08, s * 0.08);
    return QIcon(pm);
}

QIcon ProbeActionIcon(const QString& a, int colourGroup, int size)
{
    const QColor c = groupColour(colourGroup);
    auto is = [&](const char* n) { return a == QLatin1String(n); };
    auto starts = [&](const char* n) { return a.startsWith(QLatin1String(n)); };
    // badge() calls the glyph before it returns, so capturing the local helpers by reference is
    // sound.
    return QIcon(badge(c, size, [&](QPainter& p, const QRectF& r) {
        const QPointF m = r.center();
        if (is("EndProgram")) {
            // The arc starts at 120 degrees and sweeps 300, leaving the gap from 60 to 120 at the
            // top for the vertical stroke.
            p.drawArc(r, 120 * 16, 300 * 16);
            p.drawLine(QPointF(m.x(), r.top() - 1), QPointF(m.x(), m.y()));
        } else if (is("Connect")) {
            p.drawLine(QPointF(r.left(), m.y()), QPointF(r.right(), m.y()));
            p.drawRect(QRectF(m.x() - r.width() * 0.2, m.y() - r.height() * 0.25, r.width() * 0.4, r.height() * 0.5));
        } else if (is("RecWrite")) {
            p.drawEllipse(r);
            p.drawLine(QPointF(m.x(), r.top() + 2), m);
            p.drawLine(m, QPointF(r.right() - 2, m.y()));
        } else if (is("RecStart")) {
            // Filled, unlike most glyphs; nothing is drawn after it, so the brush needs no reset.
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygonF({r.topLeft(), QPointF(r.right(), m.y()), r.bottomLeft()}));
        } else if (is("RecPause")) {
            p.drawLine(QPointF(r.left() + r.width() * 0.25, r.top()), QPointF(r.left() + r.width() * 0.25, r.bottom()));
            p.drawLine(QPointF(r.right() - r.width() * 0.25, r.top()), QPointF(r.right() - r.width() * 0.25, r.bottom()));
        } else if (is("RecRead")) {
            p.drawLine(QPointF(m.x(), r.top()), QPointF(m.x(), r.bottom()));
            p.drawPolyline(QPolygonF({QPointF(r.left(), m.y()), QPointF(m.x(), r.bottom()), QPointF(r.right(), m.y())}));
        } else if (is("RecErase") || is("RecControlErase")) {
            p.drawLine(r.topLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomLeft());
        } else if (is("Refresh")) {
            refreshArrow(p, r);
        } else if (is("RecControlNew") || is("RecControl")) {
            p.drawEllipse(r);
            p.drawLine(m, QPointF(m.x(), r.top() + 2));
        } else if (is("SetModeTOC")) {
            p.drawLine(QPointF(m.x(), r.top()), QPointF(m.x(), r.bottom()));
            p.drawLine(QPointF(r.left(), r.bottom()), QPointF(r.right(), r.bottom()));
        } else if (is("SetLocation")) {
            p.drawEllipse(QRectF(m.x() - r.width() * 0.25, r.top(), r.width() * 0.5, r.height() * 0.5));
            p.drawLine(QPointF(m.x(), r.top() + r.height() * 0.5), QPointF(m.x(), r.bottom()));
        } else if (is("WriteTxt")) {
            for (int i = 0; i < 3; ++i)
                p.drawLine(QPointF(r.left(), r.top() + i * r.height() / 2), QPointF(r.right(), r.top() + i * r.height() / 2));
        } else if (is("OptionsCom")) {
            // A plug.
            p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.3, r.width() * 0.6, r.height() * 0.4));
            p.drawLine(QPointF(r.left() + r.width() * 0.35, r.top()), QPointF(r.left() + r.width() * 0.35, r.top() + r.height() * 0.3));
            p.drawLine(QPointF(r.right() - r.width() * 0.35, r.top()), QPointF(r.right() - r.width() * 0.35, r.top() + r.height() * 0.3));
            p.drawLine(QPointF(m.x(), r.top() + r.height() * 0.7), QPointF(m.x(), r.bottom()));
        } else if (is("OptionsTab")) {
            p.drawRect(r);
            p.drawLine(QPointF(r.left(), m.y()), QPointF(r.right(), m.y()));
            p.drawLine(QPointF(m.x(), r.top()), QPointF(m.x(), r.bottom()));
        } else if (is("OptionsVal")) {
            // A gauge.
            p.drawArc(r, 0, 180 * 16);
            p.drawLine(QPointF(m.x(), m.y()), QPointF(r.right() - r.width() * 0.2, r.top() + r.height() * 0.15));
            p.drawLine(QPointF(r.left(), m.y()), QPointF(r.right(), m.y()));
        } else if (is("OptionsEnv")) {
            p.drawEllipse(QRectF(m.x() - r.width() * 0.3, m.y() - r.height() * 0.3, r.width() * 0.6, r.height() * 0.6));
            // Four directions 45 degrees apart, each drawn to both sides, make eight rays. They
            // run from 0.5 in to 0.325 of the width, clear of the disc's radius of 0.3.
            for (int i = 0; i < 4; ++i) {
                const double a = i * M_PI / 4;
                const QPointF d(std::cos(a) * r.width() * 0.5, std::sin(a) * r.height() * 0.5);
                p.drawLine(m + d, m + d * 0.65);
                p.drawLine(m - d, m - d * 0.65);
            }
        } else if (starts("Graph") && graphGlyph(p, a, r)) {
        } else if (starts("Graph")) {
            // Reached only when graphGlyph() returned false; for a known name the condition above
            // has already drawn the glyph and its branch is empty.
            p.drawPolyline(QPolygonF({r.bottomLeft(), QPointF(r.left() + r.width() * 0.35, m.y()),
                                      QPointF(r.left() + r.width() * 0.65, r.bottom() - r.height() * 0.3), r.topRight()}));
        } else {
            // The options: three sliders.
            for (int i = 0; i < 3; ++i) {
                // Fallback for names not handled above, with the same spacing as the button's
                // sliders but without knobs.
                const qreal y = r.top() + r.height() * (0.15 + 0.35 * i);
                p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
            }
        }
    }));
}
