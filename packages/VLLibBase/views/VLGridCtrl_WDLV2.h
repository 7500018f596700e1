// The control-order grid of the multi-channel logger.
#pragma once

#include "VLCtrlGridView.h"
#include "VLTarget_WDLV2.h"

using TVLGridCtrl_WDLV2 = TVLCtrlGridOf<TVLTarget_WDLV2>;
