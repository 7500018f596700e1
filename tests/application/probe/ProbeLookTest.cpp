// The probe program's window and dialogs as a user sees them: every text fits its
// control before contact, while polling a probe and after a read-out, on every page.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTabWidget>

#include "AdjustRtcDlg.h"
#include "AlarmPortOptionsDlg.h"
#include "EditValueDlg.h"
#include "MesTableManagerDlg.h"
#include "ModeSenSelectDlg.h"
#include "OptionsComDlg.h"
#include "OptionsEnvDlg.h"
#include "OptionsSenAIDlg.h"
#include "OptionsSenDlg.h"
#include "ReadDlg.h"
#include "RecordWrnDlg.h"
#include "SetSensorThrDlg.h"
#include "MainUnit.h"
#include "ReadOptionsDlg.h"
#include "ProbeTestSupport.h"
#include "VLSettings.h"
#include "VLTestHome.h"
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

// A dialog as it first comes up, its picture kept under the name.
template <class TDialog>
void lookAtDialog(const char* name)
{
    TDialog d;
    d.show();
    VLTest_LookAt(d, kProgram, QLatin1String(name));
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

TEST(ProbeLook, AKorvansPanelFits)
{
    TProbeRig rig(ProbeTestState(57));
    ASSERT_TRUE(rig.StartSim(200));
    ASSERT_TRUE(rig.OpenPolling());
    VLTest_LookAtPages(rig.Form(), *rig.Form().Pages(), kProgram, QStringLiteral("korvan"));
}

TEST(ProbeLook, EveryDialogsTextsFit)
{
    TVLTestHome home;
    lookAtDialog<TAdjustRtcDlgForm>("dialog_clock");
    lookAtDialog<TAlarmPortOptionsDlgForm>("dialog_alarm_port");
    lookAtDialog<TEditROKDlgForm>("dialog_edit_rok");
    lookAtDialog<TEditGOKDlgForm>("dialog_edit_gok");
    lookAtDialog<TEditDensDlgForm>("dialog_edit_density");
    lookAtDialog<TEditAngleDlgForm>("dialog_edit_angle");
    lookAtDialog<TMesTableManagerDlgForm>("dialog_table_manager");
    lookAtDialog<TModeSenSelectDlgForm>("dialog_mode_select");
    lookAtDialog<TOptionsComDlgForm>("dialog_options_com");
    lookAtDialog<TOptionsEnvDlgForm>("dialog_options_env");
    lookAtDialog<TOptionsSenAIDlgForm>("dialog_options_ai");
    lookAtDialog<TOptionsSenDlgForm>("dialog_options_sensor");
    lookAtDialog<TReadDlgForm>("dialog_read");
    lookAtDialog<TReadOptionsDlgForm>("dialog_read_options");
    lookAtDialog<TRecordWrnDlgForm>("dialog_record_warning");
    lookAtDialog<TSetSensorThrDlgForm>("dialog_thresholds");
}
