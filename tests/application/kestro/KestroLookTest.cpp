// The two-channel probe's program as a user sees it: every text fits its control
// before contact and on every page after the read-out on contact.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "KestroAddOn.h"
#include "KestroDialogForms.h"
#include "KestroPagesForm.h"
#include "KestroRecordWrnDlg.h"
#include "KestroSetSensorThrDlg.h"
#include "KestroVariant.h"
#include "MainUnit.h"
#include "ProbeTestSupport.h"
#include "VLTestHome.h"
#include "VLTestTextFit.h"

using namespace VLSimProbe;

namespace {

const QString kProgram = QStringLiteral("kestro");

struct TKestroLookRig : TProbeRig {
    explicit TKestroLookRig(const TVLSimProbeState& state) : TProbeRig(state)
    {
        Variant = std::make_shared<const TKestroVariant>();
        Prepare = [](TMainForm& w) {
            KestroUseDialogs(w);
            KestroUsePages(w);
        };
    }
};

TVLSimProbeState kestroState()
{
    TVLSimProbeState s = ProbeTestState(9);
    s.iVersion = 4100;
    return s;
}

}  // namespace

TEST(KestroLook, EveryTextFitsBeforeContactAndAfterTheReadOutOnContact)
{
    {
        TKestroLookRig idle(kestroState());
        VLTest_LookAt(idle.Open({}), kProgram, QStringLiteral("unconnected"));
    }
    TKestroLookRig rig(kestroState());
    ASSERT_TRUE(rig.StartSim(200));
    ASSERT_TRUE(ProbeWriteDatabase(9, 4711));
    TMainForm& w = rig.Open(ProbeManagerArgs(rig.ProjectRoot(), 4711, QStringLiteral("VLP10")));
    ASSERT_TRUE(ProbeWaitFor(
        [&] { return rig.LogHas(QStringLiteral("Read data")) && w.Core().IsConnected && !w.Core().ReadOutOpen; },
        30000))
        << qPrintable(rig.LogText());
    VLTest_LookAtPages(w, *w.Pages(), kProgram, QStringLiteral("read_out"));
}

// The dialogs of the two-channel probe alone, as they first come up.
TEST(KestroLook, ItsOwnDialogsTextsFit)
{
    TVLTestHome home;
    TKestroRecordWrnDlgForm warning;
    warning.show();
    VLTest_LookAt(warning, kProgram, QStringLiteral("dialog_kestro_record_warning"));
    TKestroSetSensorThrDlgForm thresholds;
    thresholds.show();
    VLTest_LookAt(thresholds, kProgram, QStringLiteral("dialog_kestro_thresholds"));
}
