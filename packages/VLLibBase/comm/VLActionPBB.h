// The actions of the probe command set, as the probe programs use them: the connect
// query, the live-value poll, the delay, wake-up and command actions, the two
// calibration actions, the read-out, the clock correction, and the recording,
// program, channel-setting and alarm actions.
#pragma once

#include "VLActionPBBClock.h"
#include "VLActionPBBQuery.h"
#include "VLActionPBBRead.h"
#include "VLActionPBBRec.h"
#include "VLActionPBBSen.h"
#include "VLActionPBBValue.h"
