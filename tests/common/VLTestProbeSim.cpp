#include "VLTestProbeSim.h"

#include <gtest/gtest.h>

#include "VLComPortTable.h"

std::unique_ptr<VLSimProbe::TVLSimProbe> VLTest_ProbeOnCom(const VLSimProbe::TVLSimProbeState& state, int comIndex)
{
    VLSimProbe::TVLSimProbeConfig config;
    config.bPacing = false;
    config.iBootDelayMs = 5;
    auto sim = std::make_unique<VLSimProbe::TVLSimProbe>(state, config);
    // In the private home a test sets up, the port is a link that goes away with the
    // simulator: the pseudo-terminal's own path passes to the next one opened on the
    // machine, and a program that opened it again after Stop would reach another
    // test's probe.
    // Each simulator has a link of its own: the one it replaces removes its link when
    // it stops.
    static int started = 0;
    const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString link = home.isEmpty() ? QString() : home + QStringLiteral("/probe-%1-on-COM%2").arg(++started).arg(comIndex);
    QString error;
    if (!sim->Start(&error, link)) {
        ADD_FAILURE() << "simulator: " << error.toStdString();
        return nullptr;
    }
    if (!VLSetComPortPath(comIndex, link.isEmpty() ? sim->SlavePath() : link)) {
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
