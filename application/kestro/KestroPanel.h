// The device panel of the two-channel probe's page "So&nde": a single chain of identical
// module cells with the probe's labels, the probe program's value rows beside it, and
// the refresh button below the rows, as the window builds and refreshes it by name.
#pragma once

#include "ProbePanel.h"

class TVLTarget;

namespace VLKestroPanel {
constexpr int X_BMP = 48, X_LBL = 104;
constexpr int REFRESH_W = 120, REFRESH_H = 32;
}  // namespace VLKestroPanel

// The module picture from the origin (X, Y); fills the three positions of the layout.
void KestroDrawProbeStructure(const TVLTarget& target, int x, int y, TProbePanelLayout& layout);
// Picture, value rows and refresh button of the connected probe.
TProbePanelLayout KestroDrawProbe(const TVLTarget& target, int colourGroup);
