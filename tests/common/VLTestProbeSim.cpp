#include "VLTestProbeSim.h"

#include <gtest/gtest.h>

#include "VLComPortTable.h"

std::unique_ptr<VLSimProbe::TVLSimProbe> VLTest_ProbeOnCom(const VLSimProbe::TVLSimProbeState& state, int comIndex)
{
    VLSimProbe::TVLSimProbeConfig config;
    config.bPacing = false;
    config.iBootDelayMs = 5;
    auto sim = std::make_unique<VLSimProbe::TVLSimProbe>(state, config);
    QString error;
    if (!sim->Start(&error)) {
        ADD_FAILURE() << "simulator: " << error.toStdString();
        return nullptr;
    }
    if (!VLSetComPortPath(comIndex, sim->SlavePath())) {
        ADD_FAILURE() << "the port table could not be written";
        return nullptr;
    }
    return sim;
}

int VLTest_Requests(const VLSimProbe::TVLSimProbe& sim, uint8_t cmd)
{
    int n = 0;
    for (const VLSimProbe::TVLSimRequestRecord& r : sim.Requests())
        n += r.iCommand == cmd;
    return n;
}
