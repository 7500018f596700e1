/*
 * Draws solid arrow heads column by column: a centre stroke of 8 rows, then three ever shorter
 * pairs beside it.
 */
#include "VLArrowHeads.h"

namespace {

void usePen(TVLCanvas& canvas, TColor color)
{
    canvas.Pen.Color = color;
    canvas.Pen.Mode = pmCopy;
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = 1;
}

// One stroke per column: rows [from, to) in canvas terms, the end row left out.
void stroke(TVLCanvas& canvas, int x, int from, int to)
{
    canvas.MoveTo(x, from);
    canvas.LineTo(x, to);
}

}  // namespace

void VLPaintArrowUp(TVLCanvas& canvas, int x, int y, TColor color)
{
    usePen(canvas, color);
    stroke(canvas, x, y, y + 8);
    for (int k = 1; k <= 3; ++k) {
        stroke(canvas, x - k, y + 2 * k, y + 8);
        stroke(canvas, x + k, y + 2 * k, y + 8);
    }
}

void VLPaintArrowDown(TVLCanvas& canvas, int x, int y, TColor color)
{
    usePen(canvas, color);
    stroke(canvas, x, y, y - 8);
    for (int k = 1; k <= 3; ++k) {
        // Strokes start at the base and stop before their end row, hence the + 1: for y = 100 and
        // k = 3 they cover rows 93 and 94.
        stroke(canvas, x - k, y - 7, y + 1 - 2 * k);
        stroke(canvas, x + k, y - 7, y + 1 - 2 * k);
    }
}
