// The alarm page of the two-channel probe as data: a sub-page of fixed controls per
// quantity (level and temperature, named role + "Prs" or role + "Tmp"), the threshold
// picture of the level channel, the alarm output's option and the alarm bar. Every
// value, threshold and margin is converted into the channel's display unit, the unit
// it is labelled with.
#pragma once

#include "ProbeAlarmPage.h"

class TVLTarget;

// The page of a probe with the level channel prsSensor (when prsExist) and the
// temperature channel tmpSensor (when tmpExist). The channels' alarm units are set to
// their display units, as the threshold wizard takes them.
TProbeAlarmView KestroDrawAlarm(TVLTarget& target, bool prsExist, int prsSensor, bool tmpExist, int tmpSensor);
