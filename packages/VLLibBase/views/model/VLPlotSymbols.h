// The marks a curve of the time-series graphs is drawn with: the point symbols
// (GRAPH_DOT_...) on the screen and, larger for the printer's resolution, on paper, and
// the arrows that show where a curve leaves or re-enters the visible value range. Both
// families draw them alike, and the programs draw the symbols of their curve lists
// with them.
#pragma once

#include <QHash>
#include <QImage>

#include "VLCanvas.h"

// One symbol at (x, y) in the colour. The pen colour is the caller's; the pen width
// becomes 1 and the brush clear, except for the filled circle, which leaves it solid in
// the colour. Codes outside 1 to 10 draw nothing.
void VLPaintSymbol(TVLCanvas& canvas, int x, int y, TColor color, int symbol, bool big);
// The same on paper; the pen stays as the caller left it (colour and width), the
// brush becomes clear but for the filled circles of codes 1 and 2.
void VLPrintSymbol(TVLCanvas& canvas, int x, int y, TColor color, int symbol, bool big);

// The out-of-range marks in the colour, one pixel wide: strokes 5 to 20 pixels above
// (ArrowDown) or below (ArrowUp) the point.
void VLPaintRangeArrowDown(TVLCanvas& canvas, TColor color, int x, int y);
void VLPaintRangeArrowUp(TVLCanvas& canvas, TColor color, int x, int y);

// The screen symbols drawn once each (per colour, code and size) into a small picture
// and laid where they are needed: a plot of many thousand points draws its symbols in a
// fraction of the time, pixel for pixel as VLPaintSymbol draws them, and leaves the
// canvas's pen and brush as it does.
class TVLSymbolSprites {
public:
    void Paint(TVLCanvas& canvas, int x, int y, TColor color, int symbol, bool big);
    void Clear() { fSprites.clear(); }

private:
    QHash<quint64, QImage> fSprites;
};
