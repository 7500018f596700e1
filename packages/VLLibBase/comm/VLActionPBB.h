// The actions of the probe command set, as the probe programs use them: the connect
// query, the live-value poll, the delay, wake-up and command actions, and the two
// calibration actions.
#pragma once

#include "VLActionPBBQuery.h"
#include "VLActionPBBSen.h"
#include "VLActionPBBValue.h"
