// The multi-channel logger program's window as a user sees it: every text fits its
// control before contact, on every page of a connected recording logger, and after
// a read-out.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "MultiTestSupport.h"
#include "TandorV2ControlHPCDlg.h"
#include "TandorV2EditSensorDlg.h"
#include "TandorV2EditTOCDlg.h"
#include "TandorV2GraphEditDlg.h"
#include "TandorV2LocationHPCDlg.h"
#include "TandorV2OptionsAIDlg.h"
#include "TandorV2OptionsDIDlg.h"
#include "TandorV2OptionsEnvDlg.h"
#include "TandorV2OptionsSenSelectDlg.h"
#include "TandorV2OptionsTargetDlg.h"
#include "TandorV2OptionsValDlg.h"
#include "TandorV2RecordHPCConfirmDlg.h"
#include "TandorV2RecordHPCDlg.h"
#include "TandorV2SelectGraphDlg.h"
#include "TandorV2SelectSensorDlg.h"
#include "TandorV2StartDlg.h"
#include "TandorV2TabMainDlg.h"
#include "TandorV2Main.h"
#include "TandorV2MainForm.h"
#include "VLExecWDB.h"
#include "VLTestHome.h"
#include "VLTestTextFit.h"

using namespace TandorV2;

namespace {

const QString kProgram = QStringLiteral("multi");

// A dialog as it first comes up, its picture kept under its class name.
template <class TDialog>
void lookAtDialog(const char* name)
{
    // Shown without exec(), so the call does not wait for an answer, and the dialog is gone again
    // when the function returns. No logger data is loaded here; each dialog is judged in the state
    // its constructor leaves.
    TDialog d;
    d.show();
    VLTest_LookAt(d, kProgram, QLatin1String(name));
}

// Goes through the window's three states in the order an operator meets them. The texts grow with
// the data, so each state is looked at separately and its pictures are kept under a name of their
// own.
TEST(MultiLook, EveryTextFitsBeforeContactConnectedAndAfterAReadOut)
{
    {
        // A rig of its own in an inner scope: it is gone before the second one is built, and it
        // never connects.
        TMultiRig idle;
        ASSERT_TRUE(idle.StartSim());
        VLTest_LookAt(idle.Open(), kProgram, QStringLiteral("unconnected"));
    }
    TMultiRig rig;
    // The recording is put into the simulator before it starts, so the logger already has data
    // when the program connects.
    MultiFillRecording(rig.Sim, 120);
    // Names as long as the logger keeps them.
    rig.Sim.Edit([](LoggerSim::TModel& m) {
        // Each of the three names is exactly 16 characters long, the widest case for the labels.
        m.Rec.Name = "BRUNNENFELD SUED";
        m.Rec.SiteName = "MESSSTELLE OST 1";
        m.Rec.PointName = "GRUNDWASSER 2024";
    });
    ASSERT_TRUE(rig.StartSim());
    TMainForm& f = rig.Open({QStringLiteral("PRJROOT=") + rig.ProjectRoot(), QStringLiteral("PRJNAME=Projekt Eins")});
    ASSERT_TRUE(rig.Connect()) << rig.TraceText().toStdString();
    VLTest_LookAtPages(f, *f.Pages(), kProgram, QStringLiteral("connected"));

    // The pages are looked at again only after the read-out job has run, since the recorded values
    // reach them through it.
    const std::vector<int> jobs = rig.RunThrough(VLExecWDB::DO_READ);
    ASSERT_EQ(jobs.back(), VLExecWDB::DO_READ);
    VLTest_LookAtPages(f, *f.Pages(), kProgram, QStringLiteral("read_out"));
}

TEST(MultiLook, EveryDialogsTextsFit)
{
    // Declared first, so it outlasts every dialog shown below.
    TVLTestHome home;
    // A new dialog needs a line here, with a picture name not used by another. Dialogs that are
    // normally reached through another one, such as the channel settings, are listed by
    // themselves.
    lookAtDialog<TControlHPCDlgForm>("dialog_control");
    lookAtDialog<TEditSensorDlgForm>("dialog_edit_sensor");
    lookAtDialog<TEditTOCDlgForm>("dialog_edit_toc");
    lookAtDialog<TGraphEditDlgForm>("dialog_graph_edit");
    lookAtDialog<TLocationHPCDlgForm>("dialog_location");
    lookAtDialog<TOptionsAIDlgForm>("dialog_options_ai");
    lookAtDialog<TOptionsDIDlgForm>("dialog_options_di");
    lookAtDialog<TOptionsEnvDlgForm>("dialog_options_env");
    lookAtDialog<TOptionsSenDlgForm>("dialog_options_sen");
    lookAtDialog<TOptionsSenSelectDlgForm>("dialog_options_sen_select");
    lookAtDialog<TOptionsTargetDlgForm>("dialog_options_target");
    lookAtDialog<TOptionsValDlgForm>("dialog_options_val");
    lookAtDialog<TRecordHPCConfirmDlgForm>("dialog_record_confirm");
    lookAtDialog<TRecordHPCDlgForm>("dialog_record");
    lookAtDialog<TSelectGraphDlgForm>("dialog_select_graph");
    lookAtDialog<TSelectSensorDlgForm>("dialog_select_sensor");
    lookAtDialog<TStartDlgForm>("dialog_start");
    lookAtDialog<TTabCaptionDlgForm>("dialog_tab_caption");
    lookAtDialog<TTabMainDlgForm>("dialog_tab_main");
}

}  // namespace
