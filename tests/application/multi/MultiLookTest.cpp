// The multi-channel logger program's window as a user sees it: every text fits its
// control before contact, on every page of a connected recording logger, and after
// a read-out.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "MultiTestSupport.h"
#include "TandorV2Main.h"
#include "TandorV2MainForm.h"
#include "VLExecWDB.h"
#include "VLTestTextFit.h"

using namespace TandorV2;

namespace {

const QString kProgram = QStringLiteral("multi");

TEST(MultiLook, EveryTextFitsBeforeContactConnectedAndAfterAReadOut)
{
    {
        TMultiRig idle;
        ASSERT_TRUE(idle.StartSim());
        VLTest_LookAt(idle.Open(), kProgram, QStringLiteral("unconnected"));
    }
    TMultiRig rig;
    MultiFillRecording(rig.Sim, 120);
    ASSERT_TRUE(rig.StartSim());
    TMainForm& f = rig.Open({QStringLiteral("PRJROOT=") + rig.ProjectRoot(), QStringLiteral("PRJNAME=Projekt Eins")});
    ASSERT_TRUE(rig.Connect()) << rig.TraceText().toStdString();
    VLTest_LookAtPages(f, *f.Pages(), kProgram, QStringLiteral("connected"));

    const std::vector<int> jobs = rig.RunThrough(VLExecWDB::DO_READ);
    ASSERT_EQ(jobs.back(), VLExecWDB::DO_READ);
    VLTest_LookAtPages(f, *f.Pages(), kProgram, QStringLiteral("read_out"));
}

}  // namespace
