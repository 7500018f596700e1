// The WDL viewer's value table: the display mode a header click steps a probe channel's
// column to.
#pragma once

class TVLGridDTAModel_WDLV2;
class TVLTarget_WDLV2;

// A left click on the header over column: a value column of a probe channel takes the
// next mode its channel can show (pressure channels 0, 2, 3, 4, 0; others 0, 1, 0), in
// the column and in the channel, in memory only. True when a column changed.
bool ViewerWDLHeaderClick(TVLTarget_WDLV2& target, TVLGridDTAModel_WDLV2& model, int column);
