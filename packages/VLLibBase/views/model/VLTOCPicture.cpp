/*
 * Paints the picture at fixed columns, with only the water level and the outer edges following W
 * and H; later strokes cover earlier ones.
 */
#include "VLTOCPicture.h"

#include "VLArrowHeads.h"

namespace {

constexpr int kGround = 26;  // the ground surface
constexpr int kCasing = 13;  // the top of the casing
constexpr int kPipeL = 20, kPipeR = 40;
constexpr int kArrowX = 50;

void line(TVLCanvas& c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

}  // namespace

int VLPaintImageTOC(TVLCanvas& c, int W, int H, TColor controlColor)
{
    c.Brush = TVLBrush{controlColor, bsSolid};
    c.Pen = TVLPen();
    c.Polyline({{0, kGround}, {kPipeL, kGround}, {kPipeL, H}});
    c.Polyline({{kPipeR, H}, {kPipeR, kGround}, {W, kGround}});
    c.Pen.Color = 0xE0E0E0;
    c.Brush.Color = 0xE0E0E0;
    // The fill starts one row below the surface so that the ground line already drawn stays
    // visible.
    c.Rectangle(0, kGround + 1, kPipeL, H);
    c.Rectangle(kPipeR, kGround + 1, W, H);
    c.Pen.Color = clBlack;
    line(c, kPipeL, kCasing, kPipeL, H);
    line(c, kPipeR, kCasing, kPipeR, H);
    // Dividing first keeps whole fifths: a height of 104 gives 20 * 4 = 80, not 83.
    const int levelY = (H / 5) * 4;
    line(c, kPipeR + 3, levelY, W, levelY);
    line(c, kPipeR + 1, kCasing, W, kCasing);
    c.Pen.Color = clTeal;
    c.Brush.Color = clTeal;
    c.Rectangle(kPipeL + 1, levelY, kPipeR, H);
    VLPaintArrowUp(c, kArrowX, kCasing, clBlue);
    VLPaintArrowDown(c, kArrowX, levelY, clBlue);
    c.Pen.Color = clBlue;
    // The canvas keeps the blue pen and this brush afterwards; the caller's own are not restored.
    c.Brush.Color = controlColor;
    line(c, kArrowX, kCasing, kArrowX, levelY);
    return levelY;
}
