// The simulated probe as the programs' tests reach it: on a pseudo-terminal that the
// settings' port table names as a COM port, answering at once (no pacing, a short
// boot), so that a program's scaled timers keep their order.
#pragma once

#include <memory>

#include "VLSimProbe.h"

// The simulator started with the state and mapped as COM comIndex (through a link in
// the private home of a TVLTestHome, where one is set up); null (with a test failure)
// when it could not be started or mapped.
std::unique_ptr<VLSimProbe::TVLSimProbe> VLTest_ProbeOnCom(const VLSimProbe::TVLSimProbeState& state,
                                                            int comIndex = 1);

// How many requests of the command the simulator has received.
int VLTest_Requests(const VLSimProbe::TVLSimProbe& sim, uint8_t cmd);
