/*
 * Paints the manager's tree pictures, tool images and divider in code instead of loading them.
 * Tree pictures are laid out on a grid of 16 units and tool images on one of 48; TPainter scales
 * the grid to the pixel size asked for, so the drawing routines work with fixed coordinates. A
 * name chooses the drawing through a chain of comparisons, and tool images also take three shades
 * from a colour set. The two name lists have to match those comparisons, because an unknown name
 * yields a fully transparent picture. AddTreePictures puts the tree pictures into the store in two
 * sizes.
 */
#include "ManagerVkArtwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "VLPictureStore.h"

namespace {

QImage canvas(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage of a given size holds undefined pixels, so it must be cleared before anything
    // is drawn; what stays unpainted remains transparent.
    img.fill(Qt::transparent);
    return img;
}

// Pictures are drawn on a grid of `units` and scaled to the size asked for.
struct TPainter {
    TPainter(QImage& img, double units) : p(&img)
    {
        p.setRenderHint(QPainter::Antialiasing);
        // From here on coordinates, pen widths and font sizes count in grid units. At 32 pixels on
        // 16 units the factor is 2, so a pen of 0.8 draws 1.6 pixels wide.
        p.scale(img.width() / units, img.height() / units);
    }
    QPainter p;
};

// A closed polygon through the points.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    // The path has no elements before the first point, so that point starts the figure and the
    // later ones draw edges.
    for (const QPointF& pt : points)
        path.elementCount() == 0 ? path.moveTo(pt) : path.lineTo(pt);
    // Adds the edge back to the first point; without it the outline would have a gap, though the
    // fill would look the same.
    path.closeSubpath();
    return path;
}

QPen outline(const QColor& c, double w)
{
    QPen pen(c, w);
    // Round joins and caps keep sharp corners from growing spikes and let line ends reach half a
    // pen width past their points.
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// ---- tree pictures (16 units) ----

void folder(QPainter& p, bool open)
{
    const QColor body(0xE8, 0xB9, 0x3C), edge(0x9A, 0x6B, 0x10);
    p.setPen(outline(edge, 0.8));
    // The darker rear sheet with its tab is painted first and the front over it, leaving just a
    // strip of the rear visible.
    p.setBrush(body.darker(110));
    p.drawPath(polygon({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}}));
    p.setBrush(body);
    if (open) {
        // The open front is the closed one's shape slanted: its top edge runs from 3.5 to 15.5,
        // two units right of its bottom edge from 1.5 to 13.5.
        p.drawPath(polygon({{3.5, 7}, {15.5, 7}, {13.5, 13.5}, {1.5, 13.5}}));
    } else {
        p.drawRect(QRectF(1.5, 6, 13, 7.5));
    }
}

void field(QPainter& p)
{
    p.setPen(outline(QColor(0x2F, 0x6B, 0x2F), 0.8));
    p.setBrush(QColor(0x8F, 0xC9, 0x6A));
    p.drawPath(polygon({{1.5, 5}, {9, 2.5}, {14.5, 6}, {13, 13.5}, {3, 13}}));
    p.setPen(outline(QColor(0x2F, 0x6B, 0x2F), 0.6));
    p.drawLine(QPointF(5, 4), QPointF(7, 13));
    p.drawLine(QPointF(2.5, 9), QPointF(14, 9.5));
}

void well(QPainter& p, bool open)
{
    const QColor pipe(0x7A, 0x86, 0x94), edge(0x3C, 0x46, 0x52), water(0x3A, 0x8E, 0xD8);
    p.setPen(outline(edge, 0.8));
    p.setBrush(QColor(0xC9, 0xA2, 0x6B));
    p.drawRect(QRectF(1.5, 6.5, 13, 8));  // ground
    // The casing is painted over the ground and ends at the same depth, 2.5 + 12 = 14.5. Its
    // colour tells the states apart: water when open, pipe grey under a cap when closed.
    p.setBrush(open ? water : pipe);
    p.drawRect(QRectF(6, 2.5, 4, 12));    // casing
    if (!open) {
        p.setBrush(edge);
        p.drawRect(QRectF(5, 1.5, 6, 2));  // cap
    } else {
        p.setPen(outline(Qt::white, 0.8));
        p.drawLine(QPointF(6.8, 9), QPointF(9.2, 9));
    }
}

void curve(QPainter& p)
{
    p.setPen(outline(QColor(0x55, 0x55, 0x55), 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setPen(outline(QColor(0xC8, 0x30, 0x30), 1.2));
    // drawPath also fills an open path, as though its ends were joined. Removing the white brush
    // leaves only the curve's stroke.
    p.setBrush(Qt::NoBrush);
    QPainterPath line;
    line.moveTo(3, 11);
    line.cubicTo(5.5, 4, 8, 12, 13, 5);
    p.drawPath(line);
}

void probe(QPainter& p, const QColor& band)
{
    const QColor body(0xB8, 0xC2, 0xCC), edge(0x40, 0x48, 0x52);
    p.setPen(outline(edge, 0.8));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(5, 1.5, 6, 13), 3, 2.5);
    // The band is all that differs between the four probe pictures, so each caller has to pass a
    // distinct colour.
    p.setBrush(band);
    p.drawRect(QRectF(5, 5, 6, 3));
    p.setPen(outline(edge, 0.7));
    p.drawLine(QPointF(6.5, 12), QPointF(9.5, 12));
}

void logger(QPainter& p, bool korvan)
{
    const QColor edge(0x33, 0x3A, 0x44);
    p.setPen(outline(edge, 0.8));
    p.setBrush(korvan ? QColor(0xD9, 0x8A, 0x2B) : QColor(0x5B, 0x7F, 0xA8));
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 9), 1.5, 1.5);
    p.setBrush(QColor(0xE9, 0xF2, 0xE0));
    p.drawRect(QRectF(3.5, 7.5, 6, 3.5));
    p.setBrush(QColor(0x4C, 0xC2, 0x4C));
    p.drawEllipse(QPointF(12, 9.2), 1, 1);
    // Besides the case colour, the slanted antenna tells the two loggers apart; only the one that
    // is not korvan has it.
    if (!korvan) {
        p.setPen(outline(edge, 0.9));
        p.drawLine(QPointF(11.5, 5.5), QPointF(13.5, 1.5));
    }
}

// ---- tool images (48 units) ----

struct TColors {
    QColor Main, Dark, Light;
};

TColors colorsOf(TManagerColorSet set)
{
    switch (set) {
    case csOrange:
        return {QColor(0xE5, 0x7C, 0x12), QColor(0x8C, 0x45, 0x00), QColor(0xFF, 0xD9, 0xA8)};
    case csGreen:
        return {QColor(0x3A, 0x9A, 0x3E), QColor(0x1C, 0x5A, 0x20), QColor(0xC9, 0xEC, 0xC3)};
    case csBlue:
    // Shares the blue case, so that a value outside the enumeration still gets a usable set of
    // colours.
    default:
        return {QColor(0x2A, 0x6E, 0xC0), QColor(0x14, 0x3C, 0x70), QColor(0xC4, 0xDB, 0xF5)};
    }
}

void document(QPainter& p, const TColors& c, QRectF r)
{
    p.setPen(outline(c.Dark, 2));
    p.setBrush(Qt::white);
    // The upper right corner is cut off by 7 units. For the rectangle at (6, 4) sized 28 x 38 the
    // points are (6, 4), (27, 4), (34, 11), (34, 42) and (6, 42).
    p.drawPath(polygon({r.topLeft(), {r.right() - 7, r.top()}, {r.right(), r.top() + 7}, r.bottomRight(),
                        r.bottomLeft()}));
}

void arrowHead(QPainter& p, QPointF tip, double angleDeg, double size)
{
    // The angle is the direction the head points in; as y grows downwards, 90 means down and -90
    // up. Both rear corners lie size units behind the tip, turned 0.5 radians, about 29 degrees,
    // to either side. With angle 0 and size 9 they are about 7.9 units back and 4.3 above and
    // below. Pen and brush are the caller's.
    const double a = qDegreesToRadians(angleDeg);
    const QPointF left(size * std::cos(a - 0.5), size * std::sin(a - 0.5));
    const QPointF right(size * std::cos(a + 0.5), size * std::sin(a + 0.5));
    p.drawPath(polygon({tip, tip - left, tip - right}));
}

// A straight arrow to the right: shaft and head.
void arrowRight(QPainter& p, const QColor& color, QPointF from, double shaft, double head)
{
    p.setPen(outline(color, 4));
    p.drawLine(from, from + QPointF(shaft, 0));
    p.setPen(outline(color, 1));
    p.setBrush(color);
    // The tip lies head / 2 + 1 beyond the shaft, so that the head overlaps the shaft's round end.
    // From x = 12 with shaft 7 and head 8, the shaft ends at 19 and the tip is at 24.
    arrowHead(p, from + QPointF(shaft + head / 2 + 1, 0), 0, head);
}

void loggerBox(QPainter& p, const TColors& c, const QString& digit)
{
    p.setPen(outline(c.Dark, 2));
    p.setBrush(c.Main);
    p.drawRoundedRect(QRectF(5, 12, 38, 30), 4, 4);
    p.setBrush(c.Light);
    p.drawRect(QRectF(10, 18, 18, 11));
    p.drawLine(QPointF(36, 12), QPointF(41, 3));
    QFont f(QStringLiteral("Liberation Sans"));
    // A pixel size is scaled with the painter like the other lengths, so the digit keeps fitting
    // its 14-unit box at whatever image size; a point size would also depend on the device's
    // resolution.
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(27, 27, 14, 14), Qt::AlignCenter, digit);
}

void toolImage(QPainter& p, const QString& action, const TColors& c)
{
    // The comparisons are exact and case-sensitive, and there is no final else: an action without
    // a branch draws nothing. A new entry in ManagerToolActionNames therefore needs its branch
    // here.
    if (action == QLatin1String("EndProgram")) {
        p.setPen(outline(c.Dark, 2));
        p.setBrush(c.Light);
        p.drawRect(QRectF(8, 5, 22, 38));
        p.setBrush(c.Main);
        p.drawPath(polygon({{8, 5}, {22, 10}, {22, 46}, {8, 43}}));
        arrowRight(p, c.Dark, QPointF(28, 24), 14, 9);
    } else if (action == QLatin1String("Refresh")) {
        p.setPen(outline(c.Main, 5));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The
        // arcs cover 30 to 180 and 210 to 360 degrees, which leaves two gaps of 30 degrees.
        p.drawArc(QRectF(8, 8, 32, 32), 30 * 16, 150 * 16);
        p.drawArc(QRectF(8, 8, 32, 32), 210 * 16, 150 * 16);
        p.setPen(outline(c.Dark, 1));
        p.setBrush(c.Dark);
        // The heads sit near the ends of the arcs and are half a turn apart: (10, 31) mirrored
        // through the centre (24, 24) is (38, 17), and 100 - 180 = -80.
        arrowHead(p, QPointF(10, 31), 100, 11);
        arrowHead(p, QPointF(38, 17), -80, 11);
    } else if (action == QLatin1String("ExeConnect")) {
        p.setPen(outline(c.Dark, 2));
        p.setBrush(c.Light);
        p.drawRoundedRect(QRectF(4, 6, 22, 16), 2, 2);  // screen
        p.drawLine(QPointF(15, 22), QPointF(15, 27));
        p.drawLine(QPointF(9, 28), QPointF(21, 28));
        p.setBrush(c.Main);
        p.drawRoundedRect(QRectF(32, 14, 10, 30), 5, 5);  // probe
        p.setPen(outline(c.Dark, 2.5));
        p.setBrush(Qt::NoBrush);
        QPainterPath cable;
        // The cable leaves the screen's right edge at x = 26 and ends at the top of the probe,
        // whose middle is 32 + 10 / 2 = 37.
        cable.moveTo(26, 14);
        cable.cubicTo(32, 8, 37, 8, 37, 14);
        p.drawPath(cable);
    } else if (action == QLatin1String("ExeBUS")) {
        p.setPen(outline(c.Dark, 3));
        p.drawLine(QPointF(4, 10), QPointF(44, 10));
        p.setPen(outline(c.Dark, 2));
        for (double x : {8.0, 21.0, 34.0}) {
            p.drawLine(QPointF(x + 3, 10), QPointF(x + 3, 18));
            p.setBrush(c.Main);
            p.drawRoundedRect(QRectF(x, 18, 7, 24), 3.5, 3.5);
        }
    } else if (action == QLatin1String("ExeHandheld")) {
        p.setPen(outline(c.Dark, 2));
        p.setBrush(c.Main);
        p.drawRoundedRect(QRectF(12, 3, 24, 42), 4, 4);
        p.setBrush(c.Light);
        p.drawRect(QRectF(16, 8, 16, 14));
        p.setBrush(Qt::white);
        // Three columns of keys start at 16, 22 and 28, so the last one ends at 32, flush with the
        // display above. The rows start at 26, 31.5 and 37.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRect(QRectF(16 + col * 6, 26 + row * 5.5, 4, 3.5));
    } else if (action == QLatin1String("ExeWDL_V2")) {
        loggerBox(p, c, QStringLiteral("2"));
    } else if (action == QLatin1String("ExeWDL_V3")) {
        loggerBox(p, c, QStringLiteral("3"));
    } else if (action == QLatin1String("ExeCalib")) {
        p.setPen(outline(c.Dark, 2));
        p.setBrush(c.Light);
        p.drawEllipse(QRectF(5, 7, 38, 38));
        p.setPen(outline(c.Dark, 2));
        for (int k = 0; k <= 6; ++k) {
            // Seven ticks go from 210 degrees, lower left, over 90 at the top for k = 3 to -30,
            // lower right. The sine is subtracted below because y grows downwards. The ticks lie
            // between radius 14 and 18, inside the dial's 19.
            const double a = qDegreesToRadians(210.0 - k * 40.0);
            p.drawLine(QPointF(24 + 14 * std::cos(a), 26 - 14 * std::sin(a)),
                       QPointF(24 + 18 * std::cos(a), 26 - 18 * std::sin(a)));
        }
        p.setPen(outline(c.Main, 4));
        p.drawLine(QPointF(24, 26), QPointF(34, 16));
        p.setBrush(c.Dark);
        p.drawEllipse(QPointF(24, 26), 3, 3);
    } else if (action == QLatin1String("OpenViewerN")) {
        document(p, c, QRectF(6, 4, 28, 38));
        p.setPen(outline(c.Main, 2.5));
        p.setBrush(Qt::NoBrush);
        QPainterPath line;
        line.moveTo(10, 30);
        line.cubicTo(15, 14, 20, 32, 29, 16);
        p.drawPath(line);
        p.setPen(outline(c.Dark, 3));
        // Partly opaque, alpha 160 of 255, so that the curve drawn before it shows faintly through
        // the lens.
        p.setBrush(QColor(255, 255, 255, 160));
        p.drawEllipse(QPointF(31, 31), 8, 8);
        p.setPen(outline(c.Dark, 5));
        // The handle starts about 8.5 units from the lens centre at (31, 31), just beyond the
        // rim's radius of 8.
        p.drawLine(QPointF(37, 37), QPointF(44, 44));
    } else if (action == QLatin1String("ConvertN")) {
        document(p, c, QRectF(3, 4, 20, 28));
        document(p, c, QRectF(25, 16, 20, 28));
        arrowRight(p, c.Main, QPointF(12, 38), 7, 8);
    } else if (action == QLatin1String("EraseN")) {
        p.setPen(outline(c.Dark, 2));
        p.setBrush(c.Light);
        p.drawPath(polygon({{11, 14}, {37, 14}, {34, 44}, {14, 44}}));
        p.setBrush(c.Main);
        p.drawRect(QRectF(7, 8, 34, 6));
        p.drawRect(QRectF(19, 4, 10, 4));
        for (double x : {18.0, 24.0, 30.0})
            p.drawLine(QPointF(x, 19), QPointF(x, 39));
    } else if (action == QLatin1String("OptionsMainSetup")) {
        p.setPen(outline(c.Dark, 2));
        p.setBrush(c.Main);
        QPainterPath gear;
        const int teeth = 8;
        // Sixteen corners, 22.5 degrees apart, alternate between radius 20 and 14.5, which gives
        // eight pointed teeth. The first corner is (44, 24), the second about (37.4, 29.5).
        for (int k = 0; k < teeth * 2; ++k) {
            const double a = M_PI * k / teeth;
            const double r = (k % 2 == 0) ? 20 : 14.5;
            const QPointF pt(24 + r * std::cos(a), 24 + r * std::sin(a));
            if (k == 0)
                gear.moveTo(pt);
            else
                gear.lineTo(pt);
        }
        gear.closeSubpath();
        p.drawPath(gear);
        p.setBrush(c.Light);
        p.drawEllipse(QPointF(24, 24), 6, 6);
    } else if (action == QLatin1String("ExeDatabase")) {
        p.setPen(outline(c.Dark, 2));
        // The discs are stacked from the bottom up. The one at y = 20 paints its lower ellipse
        // over 25 to 35, exactly where the disc at 30 has its light lid, so in the end just the
        // topmost lid is seen.
        for (double y : {30.0, 20.0, 10.0}) {
            p.setBrush(c.Main);
            p.drawRect(QRectF(9, y, 30, 10));
            p.drawEllipse(QRectF(9, y + 5, 30, 10));
            p.setBrush(c.Light);
            p.drawEllipse(QRectF(9, y - 5, 30, 10));
        }
    } else if (action == QLatin1String("OptionsEnv")) {
        p.setPen(outline(c.Dark, 2));
        p.setBrush(c.Main);
        p.drawPath(polygon({{5, 14}, {43, 14}, {38, 34}, {10, 34}}));
        p.setBrush(c.Light);
        // Five keys start at x = 12 and the four below at 15, half a step of 6 further, so both
        // rows are centred on 24.
        for (int k = 0; k < 5; ++k)
            p.drawEllipse(QPointF(12 + k * 6, 21), 1.8, 1.8);
        for (int k = 0; k < 4; ++k)
            p.drawEllipse(QPointF(15 + k * 6, 28), 1.8, 1.8);
        p.setPen(outline(c.Dark, 3));
        p.drawLine(QPointF(24, 34), QPointF(24, 44));
    }
}

}  // namespace

const QStringList& ManagerTreePictureNames()
{
    // Each name serves both as the key compared in PaintTreePicture and as the store name in
    // AddTreePictures, so a change of spelling has to be made in both lists of strings.
    static const QStringList names = {
        QStringLiteral("VERZEICHNISSE"),  QStringLiteral("VERZEICHNISSECLOSE"), QStringLiteral("MESSFELD"),
        QStringLiteral("MESSSTELLE"),     QStringLiteral("MESSSTELLECLOSE"),    QStringLiteral("MESSUNG"),
        QStringLiteral("PROBE_VLL"),      QStringLiteral("PROBE_VLP"),          QStringLiteral("PROBE_KES"),
        QStringLiteral("PROBE_VLI"),      QStringLiteral("DATALOGGER-KRV"),     QStringLiteral("DATALOGGER")};
    return names;
}

QImage PaintTreePicture(const QString& name, int size)
{
    QImage img = canvas(size);
    TPainter t(img, 16);
    QPainter& p = t.p;
    if (name == QLatin1String("VERZEICHNISSE"))
        folder(p, true);
    else if (name == QLatin1String("VERZEICHNISSECLOSE"))
        folder(p, false);
    else if (name == QLatin1String("MESSFELD"))
        field(p);
    else if (name == QLatin1String("MESSSTELLE"))
        well(p, true);
    else if (name == QLatin1String("MESSSTELLECLOSE"))
        well(p, false);
    else if (name == QLatin1String("MESSUNG"))
        curve(p);
    else if (name == QLatin1String("PROBE_VLL"))
        probe(p, QColor(0x2A, 0x6E, 0xC0));
    else if (name == QLatin1String("PROBE_VLP"))
        probe(p, QColor(0x1F, 0x9E, 0x9A));
    else if (name == QLatin1String("PROBE_KES"))
        probe(p, QColor(0xC8, 0x30, 0x30));
    else if (name == QLatin1String("PROBE_VLI"))
        probe(p, QColor(0x7E, 0x4C, 0xB8));
    else if (name == QLatin1String("DATALOGGER-KRV"))
        logger(p, true);
    else if (name == QLatin1String("DATALOGGER"))
        logger(p, false);
    return img;
}

void AddTreePictures(TVLPictureStore& store)
{
    for (const QString& name : ManagerTreePictureNames()) {
        // The small picture carries a size suffix and the large one the bare name: "MESSUNG_16X16"
        // has 16 pixels, "MESSUNG" 32. Both are painted from the grid separately, which keeps the
        // small one sharper than shrinking the large one would.
        store.Add(name + QStringLiteral("_16X16"), PaintTreePicture(name, 16));
        store.Add(name, PaintTreePicture(name, 32));
    }
}

const QStringList& ManagerToolActionNames()
{
    static const QStringList names = {
        QStringLiteral("EndProgram"), QStringLiteral("Refresh"),     QStringLiteral("ExeConnect"),
        QStringLiteral("ExeBUS"),     QStringLiteral("ExeHandheld"), QStringLiteral("ExeWDL_V2"),
        QStringLiteral("ExeWDL_V3"),  QStringLiteral("ExeCalib"),    QStringLiteral("OpenViewerN"),
        QStringLiteral("ConvertN"),   QStringLiteral("EraseN"),      QStringLiteral("OptionsMainSetup"),
        QStringLiteral("ExeDatabase"), QStringLiteral("OptionsEnv")};
    return names;
}

QImage PaintToolImage(const QString& action, int size, TManagerColorSet colors)
{
    QImage img = canvas(size);
    TPainter t(img, 48);
    // The image size and the colour set are independent: the 48-unit grid fixes the shape,
    // colorsOf the shades.
    toolImage(t.p, action, colorsOf(colors));
    return img;
}

QImage PaintDividerPicture()
{
    // This format has no transparency, and the fill below covers the whole image, so no clearing
    // is needed. The gradient runs across the full width, with its middle colour at 0.6 * 256,
    // about x = 154.
    QImage img(256, 12, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 256, 0);
    g.setColorAt(0, QColor(0x14, 0x3C, 0x70));
    g.setColorAt(0.6, QColor(0x2A, 0x6E, 0xC0));
    g.setColorAt(1, QColor(0x9F, 0xC6, 0xEE));
    p.fillRect(img.rect(), g);
    // Painted after the gradient, since it replaces the lowest two of the 12 rows with a dark
    // edge.
    p.fillRect(QRect(0, 10, 256, 2), QColor(0x0E, 0x2A, 0x50));
    return img;
}
