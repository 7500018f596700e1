// The control-order grid of the probe loggers on the probe program's device panel.
#pragma once

#include "VLCtrlGridView.h"
#include "VLTarget.h"

using TVLGridCTRL = TVLCtrlGridOf<TVLTarget>;
