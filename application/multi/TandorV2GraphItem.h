// One line of the logger program's graph list: the element's list text in bold, its
// second row in regular type (split at "#"), a sample of the curve in its colour and
// width with three of its point symbols, and the rule along the bottom. Drawn on a
// canvas, so that the line is the same in the window and in a picture test.
#pragma once

#include <QString>

#include "ProbeGraphItem.h"
#include "VLDesktop_WDLV2.h"

namespace TandorV2 {

// The sample's line below the line's top and its symbols' places right of its left.
constexpr int GRP_SAMPLE_TOP = 36;
constexpr int GRP_SAMPLE_X[3] = {125, 155, 185};

// Draws line r with its text; elem nullptr draws the texts and the rule only.
void GrpDrawItem(TVLCanvas& canvas, const TRect& r, const QString& text, const TVLGraphElemWDL* elem,
                 const TProbeDotPainter& dot = nullptr, const TProbeGraphItemColors& colors = {});

}  // namespace TandorV2
