// One row of the curve list beside the graph: the curve's name in bold and its second
// line in regular type (the list text split at "#"), a sample of the curve in its
// colour and line width with three of its point symbols, and the rule under the row.
// Drawn on a canvas, so that the row is the same in the window and in a picture test.
#pragma once

#include <QString>
#include <functional>

#include "VLCanvas.h"
#include "VLGraphDesktopVLL.h"

// Paints one point symbol of the plot (symbol number, big or normal) centred at (x, y).
using TProbeDotPainter = std::function<void(TVLCanvas& canvas, int x, int y, TColor color, int symbol, bool big)>;

// The colours of a row: its background and its text (selected rows differ).
struct TProbeGraphItemColors {
    TColor Back = clWhite;
    TColor Text = clBlack;
};

// The height of the sample line below the row's top: symbol 7 (its triangle hangs
// below the point) stands higher so that it stays inside the row.
int ProbeGraphSampleTop(const TVLGraphElemVLL& elem);

// Draws row r (the part right of the check box) with its text; elem is the curve of
// the row, nullptr draws the text and the rule only; without a dot painter the sample
// has no symbols.
void ProbeGraphDrawItem(TVLCanvas& canvas, const TRect& r, const QString& text, const TVLGraphElemVLL* elem,
                        const TProbeDotPainter& dot = nullptr, const TProbeGraphItemColors& colors = {});
