// One entry of the line-width lists of the graph element dialogs (widths 0 to 6, each
// drawn as a line of its width + 1): the probe programs' and the data viewers' dialogs
// draw their lists with it.
#pragma once

#include "VLCanvas.h"

// Fills r (the highlight colour when selected) and draws a black line index + 1 wide
// from 8 pixels right of the left edge to 8 left of the right edge, 8 below the top.
void ComboBoxWidthDrawItem(TVLCanvas& canvas, const TRect& r, int index, bool selected);
