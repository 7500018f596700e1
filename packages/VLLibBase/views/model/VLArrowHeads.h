// The solid arrow heads of the dimension lines in the well and top-of-casing pictures:
// 7 pixels wide and 8 high, laid as vertical strokes from the tip.
#pragma once

#include "VLCanvas.h"

// Tip at (x, y), pointing up (the head lies below the tip) or down (above it). The
// canvas pen takes the colour in copy mode and keeps it.
void VLPaintArrowUp(TVLCanvas& canvas, int x, int y, TColor color);
void VLPaintArrowDown(TVLCanvas& canvas, int x, int y, TColor color);
