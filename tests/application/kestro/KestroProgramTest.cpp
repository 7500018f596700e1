// The two-channel probe's program end to end against the simulated probe of type 9:
// the manager's start, the connect, values on request only and their greying, the
// read-out of a probe with an empty battery, the command line and closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "VLGroundWater.h"

#include "KestroAddOn.h"
#include "KestroDialogForms.h"
#include "KestroDraw.h"
#include "KestroPagesForm.h"
#include "KestroTestSupport.h"
#include "KestroVariant.h"
#include "MainUnit.h"
#include "ProbeDevicePanel.h"
#include "ProbeMain.h"
#include "ProbeParams.h"
#include "ProbeTestSupport.h"
#include "VLExecPBB.h"
#include "VLKestroVk_Control.h"
#include "VLSettings.h"
#include "VLSimProbeDecl.h"
#include "VLTestModalGuard.h"
#include "VLTestProbeSim.h"

using namespace VLSimProbe;

namespace {

const QString kKey = QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\KESTRO");

// The probe of these tests: pressure and temperature, firmware 4100 (4-byte intervals),
// serial 4711, battery as given.
TVLSimProbeState kestroState(int battery = 95)
{
    TVLSimProbeState s = ProbeTestState(9);
    s.iVersion = 4100;
    s.iBattery = uint8_t(battery);
    return s;
}

struct TKestroProgramRig : TProbeRig {
    explicit TKestroProgramRig(const TVLSimProbeState& state = kestroState()) : TProbeRig(state)
    {
        Variant = std::make_shared<const TKestroVariant>();
        Prepare = [](TMainForm& w) {
            KestroUseDialogs(w);
            KestroUsePages(w);
        };
    }
    TKestroAddOn& AddOn() { return static_cast<TKestroAddOn&>(Form().Core().AddOn()); }
    // Connected, nothing queued, no job running.
    bool Idle()
    {
        TProbeMain& m = Form().Core();
        return m.IsConnected && m.Exec.NumOfItem == 0 && !m.Exec.IsPending && !m.IsActionPending() && !m.ReadOutOpen;
    }
    QRgb FontOf(const char* name)
    {
        QWidget* w = Form().DevicePanel().Find(QLatin1String(name));
        return w ? w->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF : 0x123456;
    }
};

int valueRequests(const TVLSimProbe& sim)
{
    return VLTest_Requests(sim, VLSimProbe::PBCB_VALUE_DIG);
}

}  // namespace

TEST(KestroProgram, ManagerStartConnectsFetchesValuesOnRequestOnlyAndGreysThemOut)
{
    TKestroProgramRig rig;
    ASSERT_TRUE(rig.StartSim(200));
    ASSERT_TRUE(ProbeWriteDatabase(9, 4711));
    TMainForm& w = rig.Open(ProbeManagerArgs(rig.ProjectRoot(), 4711, QStringLiteral("VLP10")) << QStringLiteral("TRACE=6"));
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Connected to probe")) && rig.Idle(); }, 30000))
        << qPrintable(rig.LogText());
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Limnex Vk KESTRO Sonden  V ")));

    // Log and trace in the temporary folder, neither a start nor an end line.
    const QString log = rig.LogText();
    EXPECT_TRUE(log.contains(QStringLiteral("LimnexVk.Kestro INF Connected to probe [VLP10 #4711, Status=\"")
                             + QString::fromUtf8("Aufzeichnung läuft") + QStringLiteral("\", Bat=")))
        << qPrintable(log);
    EXPECT_FALSE(log.contains(QStringLiteral("started at")));
    EXPECT_TRUE(QFileInfo::exists(rig.LogFolder() + QStringLiteral("LimnexVk.Kestro.trc")));
    EXPECT_FALSE(QFileInfo::exists(rig.SetupFolder() + QStringLiteral("limnex.log")));
    EXPECT_TRUE(log.contains(QStringLiteral("Read data [Num=200")));

    // Nothing is fetched while the operator does nothing: the queue stays empty.
    const int before = valueRequests(rig.Sim);
    ASSERT_TRUE(rig.AddOn().TimGhost->IsActive());
    EXPECT_EQ(rig.AddOn().TimGhost->Interval(), VLKestro::GhostMs);
    EXPECT_EQ(rig.FontOf("PROBE_VAL_0_LVL_0"), VLKestro::Black);
    ProbeShot(w, QStringLiteral("kestro_device_page"));

    // The panel of this probe: one chain of eight cells, the rows, the refresh button
    // below the tail.
    TProbeDevicePanel& panel = w.DevicePanel();
    ASSERT_NE(panel.Find(QStringLiteral("BEVEL_TAIL")), nullptr);
    EXPECT_EQ(panel.Find(QStringLiteral("BEVEL_TAIL"))->y(), 344);
    auto* refresh = qobject_cast<QPushButton*>(panel.Find(QStringLiteral("BUTTON_REFRESH")));
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->geometry(), QRect(228, 356, 120, 32));
    EXPECT_TRUE(refresh->isVisible() && refresh->isEnabled());
    int cells = 0;
    for (const char* n : {"IMAGE_TOP_1", "IMAGE_TOP_2", "IMAGE_BATT", "IMAGE_DL_1", "IMAGE_DL_2", "IMAGE_SEN_0",
                          "IMAGE_SEN_1", "IMAGE_TAIL"})
        cells += panel.Find(QLatin1String(n)) != nullptr;
    EXPECT_EQ(cells, 8);
    EXPECT_EQ(panel.Find(QStringLiteral("TYPE_SEN_0")), nullptr);

    // The page set, and the recording panel on "A&ufzeichnung".
    QStringList captions;
    for (int i = 0; i < w.Pages()->count(); ++i)
        captions << w.Pages()->tabText(i);
    EXPECT_EQ(captions, (QStringList{"So&nde", "A&ufzeichnung", "&Grafik", "&Tabelle", "Protokoll", "A&larmfunktion",
                                     "Admin"}));
    ASSERT_TRUE(w.TabVisible(TProbeTab::Location));
    auto text = [&w](const char* name) {
        auto* l = w.findChild<QLabel*>(QLatin1String(name));
        return l ? l->text() : QStringLiteral("<missing>");
    };
    EXPECT_EQ(text("LabelRecStatus"), QString::fromUtf8("Aufzeichnung läuft"));
    EXPECT_FALSE(text("LabelRecSystime").isEmpty());
    EXPECT_EQ(text("LabelRecControlName"), QStringLiteral("Messtakt"));
    EXPECT_FALSE(text("LabelRecControl").isEmpty());
    EXPECT_EQ(text("LabelRecNumOfRec"), QStringLiteral("200"));
    EXPECT_FALSE(text("LabelRecTimeFirst").isEmpty());
    EXPECT_FALSE(text(VLKestro::ValueLabel).isEmpty());
    EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("GroupMP"))->isHidden());
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("TabRecord")), nullptr);
    ASSERT_NE(w.Water(), nullptr);
    EXPECT_TRUE(w.Water()->ExistPrs);
    w.SetActiveTab(TProbeTab::Location);
    ProbeShot(w, QStringLiteral("kestro_recording_page"));
    w.SetActiveTab(TProbeTab::Probe);

    // 7.5 s after the last request the values turn silver and the timer stops.
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.AddOn().IsGhosted; }));
    EXPECT_FALSE(rig.AddOn().TimGhost->IsActive());
    EXPECT_EQ(rig.FontOf("PROBE_VAL_0_LVL_0"), VLKestro::Silver);
    EXPECT_EQ(rig.FontOf("PROBE_VAL_1_SEN_0"), VLKestro::Silver);
    EXPECT_EQ(valueRequests(rig.Sim), before);
    EXPECT_TRUE(rig.Idle());
    EXPECT_TRUE(w.Water()->IsGhosted);
    EXPECT_EQ(w.PanelWater()->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, VLKestro::Grey);
    ProbeShot(w, QStringLiteral("kestro_device_page_greyed"));
    w.SetActiveTab(TProbeTab::Location);
    ProbeShot(w, QStringLiteral("kestro_recording_page_greyed"));
    w.SetActiveTab(TProbeTab::Probe);

    // F5, and the panel's refresh button: exactly one value exchange each, black again,
    // the well message red again, the timer started anew.
    for (int press = 1; press <= 2; ++press) {
        if (press == 1)
            w.Action(QStringLiteral("Refresh"))->trigger();
        else
            refresh->click();
        ASSERT_TRUE(ProbeWaitFor([&] { return valueRequests(rig.Sim) == before + press && rig.Idle(); }));
        EXPECT_FALSE(rig.AddOn().IsGhosted);
        EXPECT_TRUE(rig.AddOn().TimGhost->IsActive());
        EXPECT_EQ(rig.FontOf("PROBE_VAL_0_LVL_0"), VLKestro::Black);
        EXPECT_FALSE(w.Water()->IsGhosted);
        EXPECT_EQ(w.PanelWater()->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, VLKestro::Red);
    }
    EXPECT_EQ(w.Action(QStringLiteral("Refresh"))->shortcut(), QKeySequence(QStringLiteral("F5")));
    EXPECT_EQ(valueRequests(rig.Sim), before + 2);
    rig.Close();
    EXPECT_FALSE(rig.LogHas(QStringLiteral("Program closed")));
}

TEST(KestroProgram, TheProbeProgramsTypesAreUnsupportedAndTheProgramEndsWithoutOpeningThePort)
{
    TKestroProgramRig rig;
    ASSERT_TRUE(rig.StartSim(0));
    TMainForm& w = rig.Open(ProbeManagerArgs(rig.ProjectRoot(), 4711, QStringLiteral("VLL10")));
    ASSERT_TRUE(ProbeWaitFor([&] { return !w.isVisible(); }));
    ASSERT_EQ(rig.Messages().size(), 1);
    EXPECT_EQ(rig.Messages().first(), QStringLiteral("Das angeschlossene Gerät wird von dieser\r\nSoftware nicht unterstützt."));
    EXPECT_EQ(rig.Sim.Counters().iHostOpens, 0);
}

TEST(KestroProgram, TypeTextsOfTheCommandLine)
{
    const TKestroVariant v;
    const struct {
        const char* Arg;
        int Type;
    } kRows[] = {{"TYPE=vlp10", 9}, {"TYPE=VLP10", 9}, {"TYPE=VLL10", 0}, {"TYPE=VLP00", 0}, {"TYPE=", 0}};
    for (const auto& r : kRows) {
        TProbeMain m(TVLCommandLine({QLatin1String(r.Arg)}), std::make_shared<const TKestroVariant>());
        m.GetCommandLineParams();
        EXPECT_EQ(m.Params.TargetType, r.Type) << r.Arg;
    }
    EXPECT_TRUE(v.AcceptedTypes.test(9));
    EXPECT_EQ(v.AcceptedTypes.count(), 1u);
}

// An empty battery: read out on contact whatever the option says, then a running
// recording suspended; a waiting one only read out; a programmed one left alone.
struct TBatteryCase {
    int Status;
    bool Reads;
    bool Suspends;
};

class KestroEmptyBattery : public ::testing::TestWithParam<TBatteryCase> {};

TEST_P(KestroEmptyBattery, ReadsOutOnContactAndSuspendsARunningRecording)
{
    const TBatteryCase c = GetParam();
    TVLSimProbeState s = kestroState(0);
    TKestroProgramRig rig(s);
    ASSERT_TRUE(rig.StartSim(c.Status >= 4 ? 100 : 0));
    rig.Sim.With([&](TVLSimProbeDevice& d) {
        d.State().iRecStatus = uint8_t(c.Status);
        return true;
    });
    TVLSettings(kKey).WriteBool(QStringLiteral("AutoRead"), false);
    TMainForm& w = rig.Open({});
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Connected to probe")) && rig.Idle(); }, 30000))
        << qPrintable(rig.LogText());
    EXPECT_TRUE(rig.AddOn().IsBatteryEmpty);
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("PanelLowBatt"))->isVisible());
    EXPECT_EQ(rig.LogHas(QStringLiteral("Read data")), c.Reads) << qPrintable(rig.LogText());
    EXPECT_EQ(VLTest_Requests(rig.Sim, VLSimProbe::PBCB_REC_SUSPEND) > 0, c.Suspends);
    EXPECT_GT(valueRequests(rig.Sim), 0);
}

INSTANTIATE_TEST_SUITE_P(Status, KestroEmptyBattery,
                         ::testing::Values(TBatteryCase{5, true, true}, TBatteryCase{4, true, false},
                                           TBatteryCase{2, false, false}, TBatteryCase{3, false, false}),
                         [](const ::testing::TestParamInfo<TBatteryCase>& i) { return std::to_string(i.param.Status); });

TEST(KestroProgram, TheIntervalFormChangesTheIntervalOfTheRunningRecording)
{
    TKestroProgramRig rig;
    ASSERT_TRUE(rig.StartSim(50));
    TVLSettings(kKey).WriteBool(QStringLiteral("AutoRead"), false);
    TMainForm& w = rig.Open({});
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Connected to probe")) && rig.Idle(); }, 30000));
    ASSERT_TRUE(w.Action(QStringLiteral("RecControl"))->isEnabled());
    VLTest_OnModal<TVLKestroVk_ControlForm>([&](TVLKestroVk_ControlForm& d) {
        KestroSetInterval(d.EditDelta, d.DeltaUnits, 30, QStringLiteral("&Minuten"));
        for (int i = 0; i < 3 && d.Page() != TVLKestroVk_ControlForm::PageConfirm; ++i)
            d.BtnNext->click();
        ASSERT_EQ(d.Page(), TVLKestroVk_ControlForm::PageConfirm);
        d.BtnOK->click();
    });
    w.Action(QStringLiteral("RecControl"))->trigger();
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Interval changed [Interval=")) && rig.Idle(); }))
        << qPrintable(rig.LogText());
    EXPECT_EQ(VLTest_Requests(rig.Sim, VLSimProbe::PBCB_REC_CONTROL_WRITE), 1);
    EXPECT_TRUE(w.Action(QStringLiteral("RecControl"))->isEnabled());
    EXPECT_TRUE(rig.Messages().isEmpty()) << qPrintable(rig.Messages().join(u'|'));
}

TEST(KestroProgram, SilenceOnF5AsksOKOrRetryAndStartsNoPolling)
{
    TKestroProgramRig rig;
    ASSERT_TRUE(rig.StartSim(50));
    TVLSettings(kKey).WriteBool(QStringLiteral("AutoRead"), false);
    TMainForm& w = rig.Open({QStringLiteral("ADMIN=TRUE")});
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Connected to probe")) && rig.Idle(); }, 30000));
    // The admin page: the firmware without a date, in the regional format.
    auto* version = w.findChild<QLabel*>(QStringLiteral("LabelDatalogVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("V4,100"));
    // Firmware 4100 counts its interval in four bytes and takes up to 14 days.
    auto text = [&w](const char* name) {
        auto* l = w.findChild<QLabel*>(QLatin1String(name));
        return l ? l->text() : QStringLiteral("<missing>");
    };
    EXPECT_EQ(text("LabelAdminDelta"), QStringLiteral("4 Byte Delta"));
    EXPECT_EQ(text("LabelAdminMaxDelta"), QStringLiteral("max Messtakt = 14 Tage"));
    EXPECT_EQ(text("LabelAdminFlags").size(), 8);
    EXPECT_FALSE(text("LabelAdminRecNo").isEmpty());
    EXPECT_NE(text("LabelAdminRecNo"), QStringLiteral("<missing>"));
    w.SetActiveTab(TProbeTab::Admin);
    ProbeShot(w, QStringLiteral("kestro_admin_page"));
    w.SetActiveTab(TProbeTab::Probe);

    rig.Boxes.Answers = {mrRetry};
    rig.Sim.AddFault(TVLSimFault::Make(EFault::IgnoreRequest, -1, 1));
    const int before = valueRequests(rig.Sim);
    w.Action(QStringLiteral("Refresh"))->trigger();
    ASSERT_TRUE(ProbeWaitFor([&] { return !rig.Messages().isEmpty() && rig.Idle(); }));
    EXPECT_TRUE(rig.Messages().last().startsWith(QStringLiteral("Die Verbindung wurde unterbrochen.")));
    EXPECT_TRUE(rig.Boxes.Shown.last().Buttons.Contains(mbRetry));
    // The retry fetched the values once; nothing waits after it.
    EXPECT_TRUE(w.Core().IsConnected);
    EXPECT_LE(valueRequests(rig.Sim), before + 2);
    EXPECT_EQ(w.Core().Exec.NumOfItem, 0);
    EXPECT_FALSE(rig.AddOn().IsGhosted);
}
