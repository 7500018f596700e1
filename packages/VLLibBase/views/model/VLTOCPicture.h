// The small fixed picture beside the depth-to-water entry: a well pipe standing in the
// ground, water inside it, and the blue measuring arrow from the top of the casing down
// to the water surface.
#pragma once

#include "VLCanvas.h"

constexpr int TOC_PICTURE_WIDTH = 70;

// Draws the picture into width x height; returns the row of the water surface, four
// fifths of the height (in whole fifths). controlColor is the control's own colour.
int VLPaintImageTOC(TVLCanvas& canvas, int width, int height, TColor controlColor = clBtnFace);
