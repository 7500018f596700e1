// The WDL viewer's actions (captions, hints, keys) and what its window is made of: the
// menu bar, the table's context menu, the graph's menus and the tool bars.
#pragma once

#include <vector>

#include "ProbeActionTable.h"
#include "ViewerWindowSpec.h"

std::vector<TProbeActionDef> ViewerWDLActionDefs();
TViewerWindowSpec ViewerWDLWindowSpec();
