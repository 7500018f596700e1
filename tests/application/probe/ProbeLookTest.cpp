// The probe program's window and dialogs as a user sees them: every text fits its
// control before contact, while polling a probe and after a read-out, on every page.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTabWidget>

#include "MainUnit.h"
#include "ReadOptionsDlg.h"
#include "ProbeTestSupport.h"
#include "VLSettings.h"
#include "VLSimProbePresets.h"
#include "VLTestModalGuard.h"
#include "VLTestTextFit.h"

namespace {

const QString kProgram = QStringLiteral("probe");

// A probe of four sensors with a top of casing, whose level above sea datum and
// conductivity range are the longest texts of the panel.
VLSimProbe::TVLSimProbeState fourSensors()
{
    VLSimProbe::TVLSimProbeState s = ProbeTestState(3);
    s.SEN.clear();
    int n = 0;
    for (const char* kind : {"prs", "tmp", "cnd", "ph"})
        s.SEN.push_back(*VLSimProbe::VLSimProbe_Channel(QLatin1String(kind), n++));
    s = ProbeWithTopOfCasing(s);
    s.INFO.iROK = 235980;
    return s;
}

}  // namespace

TEST(ProbeLook, EveryTextFitsBeforeContactWhilePollingAndAfterAReadOut)
{
    {
        TProbeRig idle;
        TMainForm& w = idle.Open({});
        VLTest_LookAt(w, kProgram, QStringLiteral("unconnected"));
    }

    // Started by the manager on a project deep in the documents: its folder in the
    // status bar beside the message of the contact.
    TProbeRig rig(fourSensors());
    ASSERT_TRUE(rig.StartSim(2000));
    ASSERT_TRUE(ProbeWriteDatabase(3, 4711));
    TVLSettings(QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\PROBE")).WriteBool(QStringLiteral("AutoRead"), false);
    const QString root = rig.Home.Documents() +
                         QStringLiteral("/Messnetz Landkreis Nord/Grundwassermessstellen 2024/Brunnenfeld Sued/");
    TMainForm& w = rig.Open(ProbeManagerArgs(root));
    VLTest_LookAt(w, kProgram, QStringLiteral("connecting"));
    ASSERT_TRUE(ProbeWaitFor([&] { return w.Core().IsConnected && w.Core().QueueHolds(2); }));
    VLTest_LookAtPages(w, *w.Pages(), kProgram, QStringLiteral("connected"));

    VLTest_OnModal<TReadOptionsDlgForm>([](TReadOptionsDlgForm& d) {
        VLTest_LookAt(d, kProgram, QStringLiteral("read_options"));
        d.OKButton->click();
    });
    w.Action(QStringLiteral("RecRead"))->trigger();
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Read data")) && w.Core().QueueHolds(2); }, 30000));
    VLTest_LookAtPages(w, *w.Pages(), kProgram, QStringLiteral("read_out"));
}
