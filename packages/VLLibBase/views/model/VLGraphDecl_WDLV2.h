// The declarations of the multi-channel logger (WDL) graph: the shared graph
// declarations under the family's names.
#pragma once

#include <QtGlobal>

#include "VLGraphDecl.h"

using TPlotRecWDL = TPlotRec;
