/*
 * Draws the symbols of curve points and the out-of-range arrows with plain canvas lines, polygons
 * and ellipses. VLPaintSymbol serves the screen and VLPrintSymbol paper; both pick a set of
 * figures and share drawFigure, except for single points and the small line symbols of the screen.
 * TVLSymbolSprites::Paint runs VLPaintSymbol once per colour, symbol and size, keeps the image and
 * afterwards only copies it. Outlines take the pen colour the caller has set, as the colour
 * argument reaches only pixels and filled dots; the arrows set the pen themselves.
 */
#include "VLPlotSymbols.h"

#include <QPainter>

#include "VLGraphDecl.h"
#include "VLPainterCanvas.h"

namespace {

void line(TVLCanvas& c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// Repeats the first corner to close the outline, so the list must not be empty.
void closed(TVLCanvas& c, std::initializer_list<QPoint> corners)
{
    QList<QPoint> points(corners);
    points.append(points.first());
    c.Polyline(points);
}

void circle(TVLCanvas& c, int x, int y, int r)
{
    c.Ellipse(x - r, y - r, x + r, y + r);
}

// Leaves a solid brush on the canvas, which is why the symbol painters clear the brush before they
// draw.
void filledCircle(TVLCanvas& c, int x, int y, int r, TColor color)
{
    c.Brush = TVLBrush{color, bsSolid};
    circle(c, x, y, r);
}

// The figures of a symbol size. The cross, diagonal cross, outlined triangles, diamond and
// circle with a cross share their form on the screen (big) and on paper; the plus of
// paper reaches one unit further right and up, as a line leaves out its end (crossEnd).
struct TSize {
    int dot, circle, rect;
    int cross, cross45, triaW, triaH, diamond, ring, ringArm;
    int crossEnd;
};
constexpr TSize SCREEN_BIG{5, 7, 6, 5, 5, 4, 8, 4, 7, 5, 0};
constexpr TSize PAPER_BIG{10, 15, 12, 12, 12, 12, 24, 12, 14, 10, 1};
constexpr TSize PAPER_SMALL{5, 8, 6, 6, 6, 6, 12, 6, 7, 5, 1};
// The small screen symbols: the circle figures; the line figures are drawn below.
constexpr TSize SCREEN_SMALL{2, 4, 3, 0, 0, 0, 0, 0, 0, 0, 0};
// The sprites' size and the point's place in them: the largest screen symbol reaches 8
// pixels from its point.
constexpr int SPRITE = 21;
// The middle of pixels 0 to 20, with ten on each side; a symbol reaching further would be cut off
// in its sprite.
constexpr int SPRITE_CENTRE = 10;

void drawFigure(TVLCanvas& c, int x, int y, TColor color, int symbol, const TSize& s)
{
    const int e = s.crossEnd;
    switch (symbol) {
    case GRAPH_DOT_DOT: filledCircle(c, x, y, s.dot, color); break;
    case GRAPH_DOT_CIRCLE: circle(c, x, y, s.circle); break;
    case GRAPH_DOT_RECT: c.Rectangle(x - s.rect, y - s.rect, x + s.rect, y + s.rect); break;
    case GRAPH_DOT_CROSS:
        // On large paper symbols the line goes from x - 12 to x + 13, so its last drawn unit is x
        // + 12 and both arms are equal.
        line(c, x - s.cross, y, x + s.cross + e, y);
        line(c, x, y + s.cross, x, y - s.cross - e);
        break;
    case GRAPH_DOT_CROSS45:
        line(c, x - s.cross45, y - s.cross45, x + s.cross45 + 1, y + s.cross45 + 1);
        line(c, x - s.cross45, y + s.cross45, x + s.cross45 + 1, y - s.cross45 - 1);
        break;
    // The tip is one unit below the point and the base s.triaH below it, so the triangle hangs
    // from the point without covering it.
    case GRAPH_DOT_TRIA_UP: closed(c, {{x, y + 1}, {x + s.triaW, y + s.triaH}, {x - s.triaW, y + s.triaH}}); break;
    case GRAPH_DOT_TRIA_DOWN: closed(c, {{x, y - 1}, {x + s.triaW, y - s.triaH}, {x - s.triaW, y - s.triaH}}); break;
    case GRAPH_DOT_DIAMOND:
        closed(c, {{x, y - s.diamond}, {x + s.diamond, y}, {x, y + s.diamond}, {x - s.diamond, y}});
        break;
    case GRAPH_DOT_CROSSLINES:
        circle(c, x, y, s.ring);
        line(c, x - s.ringArm, y - s.ringArm, x + s.ringArm, y + s.ringArm);
        line(c, x - s.ringArm, y + s.ringArm, x + s.ringArm, y - s.ringArm);
        break;
    default: break;
    }
}

// The small screen triangle is filled by vertical strokes from the tip (dir 1: below
// the point, -1: above it).
void smallTriangle(TVLCanvas& c, int x, int y, int dir)
{
    line(c, x - 1, y + 3 * dir, x - 1, y + 7 * dir);
    line(c, x - 2, y + 5 * dir, x - 2, y + 7 * dir);
    // The base row, drawn from x - 3 to x + 3. It also fills row 7, which the vertical strokes
    // leave out as their end.
    line(c, x - 3, y + 7 * dir, x + 4, y + 7 * dir);
    line(c, x, y + 1 * dir, x, y + 7 * dir);
    line(c, x + 1, y + 3 * dir, x + 1, y + 7 * dir);
    line(c, x + 2, y + 5 * dir, x + 2, y + 7 * dir);
}

void arrow(TVLCanvas& c, TColor color, int x, int y, int dir)
{
    c.Pen.Color = color;
    c.Pen.Width = 1;
    // The shaft covers distances 5 to 19 from the point. The side strokes all start at 15 and get
    // shorter outwards, which forms a head pointing away from the point, towards larger y for dir
    // 1 and smaller y for -1.
    line(c, x, y + 5 * dir, x, y + 20 * dir);
    line(c, x - 1, y + 15 * dir, x - 1, y + 18 * dir);
    line(c, x - 2, y + 15 * dir, x - 2, y + 16 * dir);
    line(c, x + 1, y + 15 * dir, x + 1, y + 18 * dir);
    line(c, x + 2, y + 15 * dir, x + 2, y + 16 * dir);
}

}  // namespace

void VLPaintSymbol(TVLCanvas& c, int x, int y, TColor color, int symbol, bool big)
{
    c.Brush.Style = bsClear;
    c.Pen.Width = 1;
    if (symbol == GRAPH_DOT_PIXEL) {
        c.SetPixel(x, y, color);
        return;
    }
    // The small cross, triangle, diamond and ring symbols must not get past here: their figures in
    // SCREEN_SMALL are 0.
    if (big || symbol == GRAPH_DOT_DOT || symbol == GRAPH_DOT_CIRCLE || symbol == GRAPH_DOT_RECT) {
        drawFigure(c, x, y, color, symbol, big ? SCREEN_BIG : SCREEN_SMALL);
        return;
    }
    switch (symbol) {
    case GRAPH_DOT_CROSS:
        // Seven pixels, x - 3 to x + 3, since the end at x + 4 is not drawn.
        line(c, x - 3, y, x + 4, y);
        line(c, x, y + 3, x, y - 4);
        break;
    case GRAPH_DOT_CROSS45:
        line(c, x - 3, y - 3, x + 4, y + 4);
        line(c, x - 3, y + 3, x + 4, y - 4);
        break;
    case GRAPH_DOT_TRIA_UP: smallTriangle(c, x, y, 1); break;
    case GRAPH_DOT_TRIA_DOWN: smallTriangle(c, x, y, -1); break;
    case GRAPH_DOT_DIAMOND: closed(c, {{x, y - 2}, {x + 3, y}, {x, y + 2}, {x - 3, y}}); break;
    case GRAPH_DOT_CROSSLINES:
        circle(c, x, y, 4);
        line(c, x - 2, y - 2, x + 3, y + 3);
        line(c, x - 2, y + 2, x + 3, y - 3);
        break;
    default: break;
    }
}

void VLPrintSymbol(TVLCanvas& c, int x, int y, TColor color, int symbol, bool big)
{
    c.Brush.Style = bsClear;
    // Here a pixel symbol becomes a filled circle of radius 3, as one printer dot would hardly
    // show. Unlike on the screen, the pen width stays as the caller set it.
    if (symbol == GRAPH_DOT_PIXEL)
        filledCircle(c, x, y, 3, color);
    else
        drawFigure(c, x, y, color, symbol, big ? PAPER_BIG : PAPER_SMALL);
}

void VLPaintRangeArrowDown(TVLCanvas& canvas, TColor color, int x, int y)
{
    arrow(canvas, color, x, y, -1);
}

void VLPaintRangeArrowUp(TVLCanvas& canvas, TColor color, int x, int y)
{
    arrow(canvas, color, x, y, 1);
}

void TVLSymbolSprites::Paint(TVLCanvas& canvas, int x, int y, TColor color, int symbol, bool big)
{
    canvas.Pen.Width = 1;
    canvas.Brush.Style = bsClear;
    if (symbol < GRAPH_DOT_PIXEL || symbol > GRAPH_DOT_CROSSLINES)
        return;
    // The colour fills the upper 32 bits, the symbol starts at bit 1 and the size is bit 0: symbol
    // number 3 ends in 7 when big and in 6 when small.
    const quint64 key = quint64(quint32(color)) << 32 | quint64(symbol) << 1 | (big ? 1 : 0);
    auto it = fSprites.find(key);
    if (it == fSprites.end()) {
        QImage sprite(SPRITE, SPRITE, QImage::Format_ARGB32_Premultiplied);
        sprite.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is copied into the map.
            QPainter p(&sprite);
            TVLPainterCanvas c(&p);
            c.Pen.Color = color;
            VLPaintSymbol(c, SPRITE_CENTRE, SPRITE_CENTRE, color, symbol, big);
        }
        it = fSprites.insert(key, sprite);
    }
    canvas.Draw(x - SPRITE_CENTRE, y - SPRITE_CENTRE, it.value());
    // Drawing a dot directly leaves a solid brush in its colour; setting it here gives later
    // drawing the same canvas state whether or not a sprite was used.
    if (symbol == GRAPH_DOT_DOT)
        canvas.Brush = TVLBrush{color, bsSolid};
}
