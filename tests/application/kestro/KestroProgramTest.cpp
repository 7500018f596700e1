// The two-channel probe's program end to end against the simulated probe of type 9:
// the manager's start, the connect, values on request only and their greying, the
// read-out of a probe with an empty battery, the command line and closing; its alarm
// page, value options, graph page and programming by F3.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QtEndian>

#include "KestroAddOn.h"
#include "KestroDialogForms.h"
#include "KestroDraw.h"
#include "KestroOptionsValDlg.h"
#include "KestroPagesForm.h"
#include "KestroRecordDlg.h"
#include "KestroRecordWrnDlg.h"
#include "KestroTestSupport.h"
#include "KestroVariant.h"
#include "MainUnit.h"
#include "OptionsSenDlg.h"
#include "OptionsValDlg.h"
#include "ProbeDevicePanel.h"
#include "ProbeGraphPageForm.h"
#include "ProbeGraphControl.h"
#include "ProbeMain.h"
#include "ProbeParams.h"
#include "ProbeTestSupport.h"
#include "VLExecPBB.h"
#include "VLKestroVk_Control.h"
#include "VLSettings.h"
#include "VLFloatFormat.h"
#include "VLGraphVLL.h"
#include "VLGroundWater.h"
#include "VLPlotCore.h"
#include "VLSimProbeDecl.h"
#include "VLSimProbeState.h"
#include "VLTestHome.h"
#include "VLString.h"
#include "VLTestModalGuard.h"
#include "VLTestProbeSim.h"
#include "VLWarnSystimeDlg.h"

using namespace VLSimProbe;

namespace {

// The settings key of this program. Tests write to it before Open, so that the window starts with
// the wanted options, and read it afterwards to see what was stored.
const QString kKey = QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\KESTRO");

// The probe of these tests: pressure and temperature, firmware 4100 (4-byte intervals),
// serial 4711, battery as given.
TVLSimProbeState kestroState(int battery = 95)
{
    // The argument 9 is the type number that TKestroVariant accepts. The battery goes into a byte,
    // so the level has to be given as a percentage that fits.
    TVLSimProbeState s = ProbeTestState(9);
    s.iVersion = 4100;
    s.iBattery = uint8_t(battery);
    return s;
}

// Sets up the shared rig for this variant. The constructor just stores the variant and the hook
// that equips a window with the probe's dialogs and pages; the window itself comes with Open.
// Tests use the time between the two to start the simulator and write settings.
struct TKestroProgramRig : TProbeRig {
    explicit TKestroProgramRig(const TVLSimProbeState& state = kestroState()) : TProbeRig(state)
    {
        Variant = std::make_shared<const TKestroVariant>();
        Prepare = [](TMainForm& w) {
            KestroUseDialogs(w);
            KestroUsePages(w);
        };
    }
    // The static cast relies on the variant set in the constructor, whose add-on is a
    // TKestroAddOn. Open has to have run, since the core belongs to the window.
    TKestroAddOn& AddOn() { return static_cast<TKestroAddOn&>(Form().Core().AddOn()); }
    // Connected, nothing queued, no job running.
    bool Idle()
    {
        // An empty queue alone is not rest: a job may still be pending, an action under way or a
        // read-out open. Tests wait for this together with a log line, because the line can appear
        // while follow-up work is still to come. Before a connect the result is false.
        TProbeMain& m = Form().Core();
        return m.IsConnected && m.Exec.NumOfItem == 0 && !m.Exec.IsPending && !m.IsActionPending() && !m.ReadOutOpen;
    }
    QRgb FontOf(const char* name)
    {
        // The mask removes the alpha byte, since QColor::rgb() yields 0xFFRRGGBB and the constants
        // hold the colour alone. A control that is not there gives an arbitrary colour, so the
        // comparison fails instead of the test crashing.
        QWidget* w = Form().DevicePanel().Find(QLatin1String(name));
        return w ? w->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF : 0x123456;
    }
};

// Counts the value exchanges the simulator has received so far. The number includes those of the
// connect, so tests note it first and compare differences, or clear the requests beforehand.
int valueRequests(const TVLSimProbe& sim)
{
    return VLTest_Requests(sim, VLSimProbe::PBCB_VALUE_DIG);
}

}  // namespace

TEST(KestroProgram, ManagerStartConnectsFetchesValuesOnRequestOnlyAndGreysThemOut)
{
    TKestroProgramRig rig;
    // The 200 stored values come back twice below, in the "Read data" log line and in the label
    // with the number of records.
    ASSERT_TRUE(rig.StartSim(200));
    // The simulator and the database entry for serial 4711 have to exist before the window opens,
    // because with the manager's arguments it connects without further input.
    ASSERT_TRUE(ProbeWriteDatabase(9, 4711));
    TMainForm& w = rig.Open(ProbeManagerArgs(rig.ProjectRoot(), 4711, QStringLiteral("VLP10")) << QStringLiteral("TRACE=6"));
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Connected to probe")) && rig.Idle(); }, 30000))
        << qPrintable(rig.LogText());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Limnex Vk KESTRO Sonden  V " VL_VERSION_STRING));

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
    // The ghost timer is already running once the connect has settled, although nobody asked for
    // values: the fetch that belongs to the connect starts it.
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
    // The comparison yields 0 or 1, so the sum reaches 8 just when every name of the chain has a
    // widget.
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
    // This program shows its recording on the Location tab; a widget called TabRecord must not
    // exist beside it.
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
    // The greying has to reach the well picture and its message as well, which are not part of the
    // device panel.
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
        // The first press has to bring the count to before + 1, the second to before + 2. The wait
        // tests for equality, so a press that causes two exchanges overshoots and fails.
        ASSERT_TRUE(ProbeWaitFor([&] { return valueRequests(rig.Sim) == before + press && rig.Idle(); }));
        EXPECT_FALSE(rig.AddOn().IsGhosted);
        EXPECT_TRUE(rig.AddOn().TimGhost->IsActive());
        EXPECT_EQ(rig.FontOf("PROBE_VAL_0_LVL_0"), VLKestro::Black);
        EXPECT_FALSE(w.Water()->IsGhosted);
        EXPECT_EQ(w.PanelWater()->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, VLKestro::Red);
    }
    EXPECT_EQ(w.Action(QStringLiteral("Refresh"))->shortcut(), QKeySequence(QStringLiteral("F5")));
    // Checked once more after both presses, so that an exchange sent late, after the loop's last
    // wait, is noticed.
    EXPECT_EQ(valueRequests(rig.Sim), before + 2);
    rig.Close();
    EXPECT_FALSE(rig.LogHas(QStringLiteral("Program closed")));
}

TEST(KestroProgram, TheProbeProgramsTypesAreUnsupportedAndTheProgramEndsWithoutOpeningThePort)
{
    TKestroProgramRig rig;
    ASSERT_TRUE(rig.StartSim(0));
    TMainForm& w = rig.Open(ProbeManagerArgs(rig.ProjectRoot(), 4711, QStringLiteral("VLL10")));
    // The program closes its own window, so the wait is for it to disappear. No host opens on the
    // simulator means the type was turned down from the command line alone, before the port was
    // touched.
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
    // Upper and lower case are taken alike. A known type of another program, an unknown text and
    // an empty one all give 0, so the caller has a single value to test for "not supported".
    for (const auto& r : kRows) {
        // A new core for each row keeps a type accepted in one row from surviving into the next.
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
    // The recording state forced upon the simulated probe before the window opens.
    int Status;
    // Whether a "Read data" line has to appear in the log although reading on contact is switched
    // off.
    bool Reads;
    // Whether at least one suspend request has to reach the probe.
    bool Suspends;
};

class KestroEmptyBattery : public ::testing::TestWithParam<TBatteryCase> {};

TEST_P(KestroEmptyBattery, ReadsOutOnContactAndSuspendsARunningRecording)
{
    const TBatteryCase c = GetParam();
    TVLSimProbeState s = kestroState(0);
    TKestroProgramRig rig(s);
    // States from 4 on belong to a recording that can hold values, so these rows get 100 of them;
    // the others start with an empty memory. The state itself is forced right after, because it
    // has to be the one of the row whatever the start left there.
    ASSERT_TRUE(rig.StartSim(c.Status >= 4 ? 100 : 0));
    rig.Sim.With([&](TVLSimProbeDevice& d) {
        d.State().iRecStatus = uint8_t(c.Status);
        return true;
    });
    // With the option off, a read-out can come from nothing but the empty battery.
    TVLSettings(kKey).WriteBool(QStringLiteral("AutoRead"), false);
    TMainForm& w = rig.Open({});
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Connected to probe")) && rig.Idle(); }, 30000))
        << qPrintable(rig.LogText());
    EXPECT_TRUE(rig.AddOn().IsBatteryEmpty);
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("PanelLowBatt"))->isVisible());
    EXPECT_EQ(rig.LogHas(QStringLiteral("Read data")), c.Reads) << qPrintable(rig.LogText());
    // The comparison turns the count into a yes or no, so a repeated suspend request does not
    // matter, but one in a row that expects none does.
    EXPECT_EQ(VLTest_Requests(rig.Sim, VLSimProbe::PBCB_REC_SUSPEND) > 0, c.Suspends);
    // An empty battery does not keep the program from fetching the current values.
    EXPECT_GT(valueRequests(rig.Sim), 0);
}

// The last argument names each case after its state number. GoogleTest needs these names to be
// unique, so a second row with the same state would need another naming.
INSTANTIATE_TEST_SUITE_P(Status, KestroEmptyBattery,
                         ::testing::Values(TBatteryCase{5, true, true}, TBatteryCase{4, true, false},
                                           TBatteryCase{2, false, false}, TBatteryCase{3, false, false}),
                         [](const ::testing::TestParamInfo<TBatteryCase>& i) { return std::to_string(i.param.Status); });

TEST(KestroProgram, TheIntervalFormChangesTheIntervalOfTheRunningRecording)
{
    TKestroProgramRig rig;
    ASSERT_TRUE(rig.StartSim(50));
    // Without the read-out on contact the connect settles sooner, and the log and request counts
    // below belong to the interval change alone.
    TVLSettings(kKey).WriteBool(QStringLiteral("AutoRead"), false);
    TMainForm& w = rig.Open({});
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Connected to probe")) && rig.Idle(); }, 30000));
    ASSERT_TRUE(w.Action(QStringLiteral("RecControl"))->isEnabled());
    // The handler has to be registered before the action is triggered, because the trigger opens a
    // modal form and does not return until that form is closed.
    VLTest_OnModal<TVLKestroVk_ControlForm>([&](TVLKestroVk_ControlForm& d) {
        KestroSetInterval(d.EditDelta, d.DeltaUnits, 30, QStringLiteral("&Minuten"));
        // At most three steps lead to the confirmation page. The limit ends the loop if the form
        // refuses to move on, and the check after it then reports the page.
        for (int i = 0; i < 3 && d.Page() != TVLKestroVk_ControlForm::PageConfirm; ++i)
            d.BtnNext->click();
        ASSERT_EQ(d.Page(), TVLKestroVk_ControlForm::PageConfirm);
        d.BtnOK->click();
    });
    w.Action(QStringLiteral("RecControl"))->trigger();
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Interval changed [Interval=")) && rig.Idle(); }))
        << qPrintable(rig.LogText());
    // Exactly one write: a second one would mean that the job was queued twice or repeated after
    // an error.
    EXPECT_EQ(VLTest_Requests(rig.Sim, VLSimProbe::PBCB_REC_CONTROL_WRITE), 1);
    EXPECT_TRUE(w.Action(QStringLiteral("RecControl"))->isEnabled());
    EXPECT_TRUE(rig.Messages().isEmpty()) << qPrintable(rig.Messages().join(u'|'));
}

TEST(KestroProgram, SilenceOnF5AsksOKOrRetryAndStartsNoPolling)
{
    TKestroProgramRig rig;
    ASSERT_TRUE(rig.StartSim(50));
    TVLSettings(kKey).WriteBool(QStringLiteral("AutoRead"), false);
    // The admin labels checked next need this argument, which opens the admin page.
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
    // The helper's text for an absent label is not empty, so the check above would pass without
    // the label. This line makes sure that it exists.
    EXPECT_NE(text("LabelAdminRecNo"), QStringLiteral("<missing>"));
    w.SetActiveTab(TProbeTab::Admin);
    ProbeShot(w, QStringLiteral("kestro_admin_page"));
    w.SetActiveTab(TProbeTab::Probe);

    // The answer and the fault are both in place before the refresh: the request goes unanswered,
    // the program asks, and the box is closed with Retry from this list.
    rig.Boxes.Answers = {mrRetry};
    rig.Sim.AddFault(TVLSimFault::Make(EFault::IgnoreRequest, -1, 1));
    const int before = valueRequests(rig.Sim);
    w.Action(QStringLiteral("Refresh"))->trigger();
    ASSERT_TRUE(ProbeWaitFor([&] { return !rig.Messages().isEmpty() && rig.Idle(); }));
    EXPECT_TRUE(rig.Messages().last().startsWith(QStringLiteral("Die Verbindung wurde unterbrochen.")));
    EXPECT_TRUE(rig.Boxes.Shown.last().Buttons.Contains(mbRetry));
    // The retry fetched the values once; nothing waits after it.
    EXPECT_TRUE(w.Core().IsConnected);
    // Two at most: the request that met with silence, as far as the simulator counted it, and the
    // one of the retry. A higher number would mean that the program had started polling.
    EXPECT_LE(valueRequests(rig.Sim), before + 2);
    EXPECT_EQ(w.Core().Exec.NumOfItem, 0);
    EXPECT_FALSE(rig.AddOn().IsGhosted);
}

namespace {

QString labelText(const TMainForm& w, const char* name)
{
    const auto* l = w.findChild<QLabel*>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("<none>");
}

bool buttonEnabled(const TMainForm& w, const char* name)
{
    // A button that does not exist counts as disabled, so callers can ask without a null check.
    const auto* b = w.findChild<QPushButton*>(QLatin1String(name));
    return b && b->isEnabled();
}

}  // namespace

// A level alarm crossed below, released after an hour, reported in a unit of the
// probe's own; no temperature alarm.
TEST(KestroProgram, TheAlarmPageShowsTheTwoQuantitiesInTheirFixedSubPages)
{
    // The alarm is written into the state before the rig takes it over, so the probe reports it
    // from the first query on. It was set off 7200 seconds before the probe's clock with a waiting
    // time of 3600, so the hour has already run out.
    TVLSimProbeState s = kestroState();
    TVLSimAlarm& a = s.SEN[0].ALARM;
    a.iUnitID = UNIT_ID_LVL_CM;
    a.iOptions = 0x01 | 0x04;
    a.iLow = 5000;
    a.iRepMode = 1;
    a.iRepTime = 3600;
    a.iActive = 0x10;
    a.iStatusTime = s.iClock - 7200;
    TKestroProgramRig rig(s);
    ASSERT_TRUE(rig.StartSim(20));
    TVLSettings(kKey).WriteBool(QStringLiteral("AutoRead"), false);
    TMainForm& w = rig.Open({});
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Connected to probe")) && rig.Idle(); }, 30000))
        << qPrintable(rig.LogText());
    ASSERT_TRUE(w.TabVisible(TProbeTab::Alarm));
    w.SetActiveTab(TProbeTab::Alarm);

    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("PageControlAlarm"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->widget(0)->objectName(), QStringLiteral("TabSheetAlarmPrs"));
    EXPECT_EQ(tabs->widget(1)->objectName(), QStringLiteral("TabSheetAlarmTmp"));
    const TVLTarget& t = w.Core().QDL;
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("&1-") + STR_Sensor(t.SEN[0].iSensorID));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("&2-") + STR_Sensor(t.SEN[1].iSensorID));
    EXPECT_TRUE(tabs->isTabVisible(1));
    // The two sub-pages have fixed names for pressure and temperature; pages numbered by channel
    // must not exist beside them.
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("TabAlarmSN0")), nullptr);

    EXPECT_EQ(labelText(w, "LabelThrStatusPrs"), QStringLiteral("Unterer Grenzwert wurde unterschritten"));
    EXPECT_EQ(labelText(w, "LabelThrBtnModePrs"), QString::fromUtf8("Nächste mögliche Alarmmeldung"));
    EXPECT_TRUE(labelText(w, "LabelThrBtnModePrs2").startsWith(QStringLiteral("am ")));
    // Shown and labelled in the display unit, whatever unit the probe reported.
    const TSensor& level = t.SEN[0];
    // The simulator reports centimetres, yet after the connect the alarm carries the output unit.
    // The threshold itself stays a base value, 5000, and is converted for display, which is why
    // the expected text below is built with the same conversion, precision and unit.
    EXPECT_EQ(level.READ.ALARM.iUnitID, level.READ.OUTPUT.iUnitID);
    EXPECT_EQ(labelText(w, "LabelThrLowPrs"),
              FloatToStrF(level.BaseValToUnitVal(level.READ.OUTPUT.iUnitID, 5000), ffFixed, 10, level.READ.OUTPUT.iPrec) +
                  u' ' + STR_Unit(level.READ.OUTPUT.iUnitID));
    EXPECT_EQ(labelText(w, "PanelThrActivatePrs"), QStringLiteral("Alarmfunktion aktiv"));
    EXPECT_TRUE(buttonEnabled(w, "BtnThrActivatePrs"));
    EXPECT_TRUE(buttonEnabled(w, "BtnThrErasePrs"));
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("PanelAlarmStatus"))->isVisible());

    // The sub-page has to be in front before visibility is checked, since Qt reports widgets on a
    // hidden tab as not visible.
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("LabelThrHeaderTmp"))->isVisible());
    // Without a temperature alarm there is nothing to switch or erase, so just the button that
    // sets one up is enabled.
    EXPECT_FALSE(buttonEnabled(w, "BtnThrActivateTmp"));
    EXPECT_FALSE(buttonEnabled(w, "BtnThrEraseTmp"));
    EXPECT_TRUE(buttonEnabled(w, "BtnThrSetTmp"));
    EXPECT_EQ(labelText(w, "LabelThrActualMode"), QStringLiteral("Temperatur"));
    // KestroShot also returns the texts it found on the form. They depend on the sub-page in
    // front, so each shot is taken after its own switch.
    const QStringList tmpShown = KestroShot(w, QStringLiteral("kestro_alarm_page_temperature"));
    EXPECT_TRUE(tmpShown.contains(QStringLiteral("Keine Alarmfunktion programmiert")));

    tabs->setCurrentIndex(0);
    const QStringList shown = KestroShot(w, QStringLiteral("kestro_alarm_page"));
    for (const char* text : {"Alarmausgang der Sonde:", "Oberer Grenzwert:", "Unterer Grenzwert:", "Freigabemodus:",
                             "Aktueller Messwert:", "Automatische Freigabe nach Wartezeit", "Dea&ktivieren"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
    rig.Close();
}

// The two quantities' display settings: defaults until stored, Cancel keeps what was
// loaded, OK stores them under the program's key only.
TEST(KestroProgram, TheValueOptionsHoldLevelAndTemperatureOnly)
{
    TKestroProgramRig rig;
    ASSERT_TRUE(rig.StartSim(0));
    TMainForm& w = rig.Open({});
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Connected to probe")) && rig.Idle(); }, 30000));
    // The program keeps one instance of this form. The first handler checks that the action opens
    // this very object, so it has to load its fields anew at each opening.
    TOptionsValDlgForm* d = KestroOptionsValDlg(w);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(w.Action(QStringLiteral("OptionsVal"))->isEnabled());
    QStringList shown;
    VLTest_OnModal<TOptionsValDlgForm>([&](TOptionsValDlgForm& f) {
        EXPECT_EQ(&f, d);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Messwerte"));
        // The form's third slot has no controls here, because the probe measures no third
        // quantity.
        EXPECT_EQ(f.UnitBox[2], nullptr);
        EXPECT_EQ(f.UnitBox[0]->currentText(), STR_Unit(36));
        EXPECT_EQ(f.EditComma[0]->value(), 2);
        EXPECT_EQ(f.UnitBox[1]->currentText(), STR_Unit(51));
        EXPECT_EQ(f.EditComma[1]->value(), 2);
        shown = KestroShot(f, QStringLiteral("kestro_value_options"));
        // Both quantities are changed before Cancel, so that a value kept by mistake would show in
        // the core's options, in the stored settings or at the next opening.
        f.EditComma[0]->setValue(4);
        f.UnitBox[1]->setCurrentIndex(f.UnitBox[1]->count() - 1);
        f.CancelButton->click();
    });
    w.Action(QStringLiteral("OptionsVal"))->trigger();
    for (const char* text : {"&Druck / Pegel", "&Temperatur", "Einheiten", "Auflösung", "Stellen", "OK", "Abbruch"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(shown.contains(QString::fromUtf8("&Leitfähigkeit")));
    EXPECT_EQ(w.Core().ValueOptions.CommaPrs, 2);
    EXPECT_EQ(w.Core().ValueOptions.UnitTmp, 51);
    EXPECT_FALSE(TVLSettings(kKey).ValueExists(QStringLiteral("ViewCommaPrs")));

    VLTest_OnModal<TOptionsValDlgForm>([&](TOptionsValDlgForm& f) {
        // The same object held a 4 when it was cancelled. Finding a 2 shows that opening reloads
        // the fields from the options in force.
        EXPECT_EQ(f.EditComma[0]->value(), 2);
        f.EditComma[0]->setValue(3);
        f.OKButton->click();
    });
    w.Action(QStringLiteral("OptionsVal"))->trigger();
    EXPECT_EQ(w.Core().ValueOptions.CommaPrs, 3);
    const TVLSettings key(kKey);
    // OK stores the whole set: the temperature unit is written with its default of 51 although it
    // was not touched. The third quantity leaves no entry.
    EXPECT_EQ(key.ReadInteger(QStringLiteral("ViewCommaPrs"), 0), 3);
    EXPECT_EQ(key.ReadInteger(QStringLiteral("ViewUnitTmp"), 0), 51);
    EXPECT_FALSE(key.ValueExists(QStringLiteral("ViewUnitCnd")));
    rig.Close();
}

// F3 on an erased probe: the clock warning, the probe's own wizard with an interval of
// a day, which only four bytes hold, and the probe recording after the new query.
TEST(KestroProgram, F3ProgramsTheProbeThroughItsWizardWithAFourByteInterval)
{
    TKestroProgramRig rig;
    ASSERT_TRUE(rig.StartSim(0));
    rig.Sim.With([](TVLSimProbeDevice& d) {
        // State 2 is the erased probe that F3 expects. It is forced before the window opens, so
        // the connect already sees it and enables the action.
        d.State().iRecStatus = 2;
        return true;
    });
    TVLSettings(kKey).WriteBool(QStringLiteral("AutoRead"), false);
    TMainForm& w = rig.Open({});
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Connected to probe")) && rig.Idle(); }, 30000));
    QAction* f3 = w.Action(QStringLiteral("RecWrite"));
    ASSERT_TRUE(f3->isEnabled());
    EXPECT_EQ(f3->shortcut(), QKeySequence(Qt::Key_F3));
    // A precondition of the whole test: a day has 86400 seconds, more than the 65535 that two
    // bytes can hold.
    ASSERT_TRUE(w.Core().QDL.UseDelta32());
    // Drops the requests of the connect, so that the search for the programming command below sees
    // this run alone.
    rig.Sim.ClearRequests();

    // Both handlers are registered before the trigger, in the order in which the forms appear:
    // first the clock warning, then the wizard, which opens once the warning is answered with Yes.
    VLTest_OnModal<TVLWarnSystimeDlgForm>([](TVLWarnSystimeDlgForm& d) { d.BtnYes->click(); });
    VLTest_OnModal<TKestroRecordDlgForm>([](TKestroRecordDlgForm& d) {
        using W = TKestroRecordDlgForm;
        // The wizard is not on its first page the moment it opens, so the handler waits for that
        // page before typing.
        ASSERT_TRUE(ProbeWaitFor([&] { return d.Page() == W::KPageProject; }));
        QTest::keyClicks(d.EditProject->lineEdit(), QStringLiteral("F1"));
        d.BtnNext->click();
        QTest::keyClicks(d.EditName->lineEdit(), QStringLiteral("P1"));
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), W::KPageSite);
        d.BtnNext->click();
        QTest::keyClicks(d.EditRecName->lineEdit(), QStringLiteral("R1"));
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), W::KPageDelta);
        // One day in this field means 86400 seconds. The same number has to appear in the
        // confirmation and, at the end, in the bytes sent to the probe.
        KestroSetInterval(d.EditDelta, d.DeltaUnits, 1, QStringLiteral("&Tage"));
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), W::KPageTimes);
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), W::KPageV7x);
        // Registered here, just before the last step, because the confirmation opens on top of the
        // wizard while this handler is still running.
        VLTest_OnModal<TKestroRecordWrnDlgForm>([](TKestroRecordWrnDlgForm& c) {
            EXPECT_EQ(c.LabelCtrl->text(), GetDeltaStr(86400));
            c.BtnOK->click();
        });
        d.BtnNext->click();
    });
    f3->trigger();
    // This probe's own attention text while it is programmed.
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("PanelAttention"))->text(),
              QStringLiteral("ACHTUNG! Sonde wird programmiert, bitte warten ..."));
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Programmed for recording")); }, 30000))
        << qPrintable(rig.LogText());
    // The log line comes before the new query is finished. Waiting for rest and for a state of at
    // least 4 makes sure the program has read back a probe that is now recording.
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.Idle() && w.Core().QDL.STATUS.iRecStatus >= 4; }, 30000));
    EXPECT_TRUE(rig.LogHas(QStringLiteral("Programmed for recording [F1/P1/")));
    EXPECT_TRUE(rig.Messages().isEmpty()) << qPrintable(rig.Messages().join(u'|'));

    std::vector<TVLSimRequestRecord> program;
    // All matching requests are collected, not just the first, so that programming the probe twice
    // would be noticed.
    for (const TVLSimRequestRecord& q : rig.Sim.Requests())
        if (q.iCommand == 99)
            program.push_back(q);
    ASSERT_EQ(program.size(), 1u);
    ASSERT_EQ(program[0].Payload.size(), 32);
    // The interval fills the last four of the 32 payload bytes, from offset 28, lowest byte first.
    // Checking the length beforehand keeps this read within the buffer.
    EXPECT_EQ(qFromLittleEndian<quint32>(program[0].Payload.constData() + 28), 86400u);
    // Just the two typed characters are compared, so whatever fills the rest of the name field
    // does not matter.
    EXPECT_EQ(rig.Sim.State().sRecName.left(2), QByteArray("R1"));
    EXPECT_EQ(TVLSettings(kKey).ReadString(QStringLiteral("RecWriteProject"), QString()), QStringLiteral("F1"));
    rig.Close();
}

// A read-out with a top of casing over the level channel: its level, depth below top
// of casing and level above sea datum, then the temperature; built anew by every
// query (not appended), and drawn compressed.
TEST(KestroProgram, TheGraphPageIsBuiltAnewOnEveryQuery)
{
    TKestroProgramRig rig(ProbeWithTopOfCasing(kestroState()));
    ASSERT_TRUE(rig.StartSim(300));
    TMainForm& w = rig.Open({});
    // The log keeps its lines, so after the reconnect "Read data" is still there from the first
    // round. The wait for a second "Connected to probe" line therefore has to come before this is
    // called again.
    auto built = [&] {
        return ProbeWaitFor(
            [&] { return rig.LogHas(QStringLiteral("Read data")) && rig.Idle() && w.Core().IsGraphView; }, 30000);
    };
    ASSERT_TRUE(built()) << qPrintable(rig.LogText());
    using TCurve = std::pair<int, int>;
    // Lists the curves as pairs of channel index and mode in the order of the list, so a changed
    // order fails as well as a missing curve.
    auto curves = [&] {
        QList<TCurve> out;
        for (const TVLGraphElemVLL& e : w.Core().QDL.GRAPHIC.MainList())
            out.append({e.iSensorIdx, e.iModeID});
        return out;
    };
    const QList<TCurve> expected{{0, 0}, {0, 2}, {0, 4}, {1, 0}};
    EXPECT_EQ(curves(), expected);
    TVLGraphVLL& grp = w.GraphControl().Grp();
    // Four curves, four axes. If the second query appended instead of building anew, both counts
    // would be eight after the reconnect.
    EXPECT_EQ(grp.AxisCount(), 4);
    EXPECT_TRUE(grp.PlotCore().UseZIP);
    EXPECT_TRUE(w.TabVisible(TProbeTab::Graph));
    // The caption consists of sensor name, name of the mode and the unit in square brackets. It is
    // asked for directly from the variant's rules, without going through the drawn graph.
    const QString axis = w.Core().Variant().GraphRules().GetGraphicAxisStr(1, &w.Core().QDL.SEN[1], 51, 0);
    EXPECT_EQ(axis, STR_Sensor(48) + QStringLiteral(" / ") + STR_ModeLongSen(0, 48) + QStringLiteral(" [") +
                        STR_Unit(51) + u']');

    // The same action works both ways: the first trigger disconnects, the second connects again.
    // The wait between them is needed, or the second trigger would meet an action still under way.
    w.Action(QStringLiteral("Connect"))->trigger();
    ASSERT_TRUE(ProbeWaitFor([&] { return !w.Core().IsConnected && !w.Core().IsActionPending(); }));
    w.Action(QStringLiteral("Connect"))->trigger();
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogText().count(QStringLiteral("Connected to probe")) == 2; }, 30000));
    ASSERT_TRUE(built());
    EXPECT_EQ(curves(), expected);
    // The graph is fetched again through the control instead of using the reference from above, so
    // the check does not depend on the object having survived the reconnect.
    EXPECT_EQ(w.GraphControl().Grp().AxisCount(), 4);
    EXPECT_TRUE(w.GraphControl().Grp().PlotCore().UseZIP);
    rig.Close();
}

namespace {

QString traceText(TProbeRig& rig)
{
    // Reads the trace file anew at each call, so it shows what has been written by then. The file
    // gets its level 6 lines when the window was opened with TRACE=6.
    return QString::fromLatin1(TVLTestHome::ReadFile(rig.LogFolder() + QStringLiteral("LimnexVk.Kestro.trc")));
}

}  // namespace

TEST(KestroProgram, TheIntervalJobShowsItsOwnTextAndStaysOnThePageShown)
{
    TKestroProgramRig rig;
    ASSERT_TRUE(rig.StartSim(50));
    TMainForm& w = rig.Open({QStringLiteral("TRACE=6")});
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Read data")) && rig.Idle(); }, 30000))
        << qPrintable(rig.LogText());
    ASSERT_TRUE(w.TabVisible(TProbeTab::Graph));
    // Another page than the device page is put in front, so that a job which switches pages on its
    // own would be noticed at the end.
    w.Pages()->setCurrentWidget(w.TabPage(TProbeTab::Graph));
    VLTest_OnModal<TVLKestroVk_ControlForm>([&](TVLKestroVk_ControlForm& d) {
        KestroSetInterval(d.EditDelta, d.DeltaUnits, 30, QStringLiteral("&Minuten"));
        for (int i = 0; i < 3 && d.Page() != TVLKestroVk_ControlForm::PageConfirm; ++i)
            d.BtnNext->click();
        d.BtnOK->click();
    });
    w.Action(QStringLiteral("RecControl"))->trigger();
    // Read directly after the trigger, before the event loop has worked off a job. The two
    // wake-ups have to come first so that the probe is listening, and the value job last, so that
    // the display follows the change.
    EXPECT_EQ(ProbeQueuedJobs(w), (std::vector<int>{VLExecPBB::DO_WAKEUP, VLExecPBB::DO_WAKEUP, VLExecPBB::DO_CONTROL,
                                                VLExecPBB::DO_VALUE}));
    QLabel* status = w.StatusLabel(TProbeStatusLabel::Text);
    // The text stands just while the job runs, so it has to be caught before the wait for the
    // finished change.
    EXPECT_TRUE(ProbeWaitFor([&] { return status->text() == QStringLiteral("Messtakt wird geändert, bitte warten ..."); }))
        << qPrintable(status->text());
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Interval changed [Interval=")) && rig.Idle(); }));
    EXPECT_EQ(w.Core().View().ActiveTab(), TProbeTab::Graph);
    EXPECT_TRUE(traceText(rig).contains(QStringLiteral("[6] Entering ExecControl")));
    EXPECT_FALSE(traceText(rig).contains(QStringLiteral("Steuerungsauftrag wird gespeichert")));
}

TEST(KestroProgram, ACancelledProgrammingOnlyUnlocksTheQueue)
{
    TKestroProgramRig rig;
    ASSERT_TRUE(rig.StartSim(0));
    TVLSettings(kKey).WriteBool(QStringLiteral("AutoRead"), false);
    TMainForm& w = rig.Open({});
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Connected to probe")) && rig.Idle(); }, 30000));
    VLTest_OnModal<TVLWarnSystimeDlgForm>([](TVLWarnSystimeDlgForm& d) { d.BtnCancel->click(); });
    w.Action(QStringLiteral("RecWrite"))->trigger();
    // The form is cancelled inside the trigger, so the outcome can be checked at once: no job may
    // be left behind, and the lock that holds the queue during programming has to be released.
    EXPECT_TRUE(ProbeQueuedJobs(w).empty());
    EXPECT_FALSE(w.Core().Exec.IsLocked);
    // The queue takes jobs again.
    w.Action(QStringLiteral("Refresh"))->trigger();
    // The value job is still in the queue because no events were processed in between. With the
    // lock left in place the queue would not have taken it.
    EXPECT_EQ(ProbeQueuedJobs(w), (std::vector<int>{VLExecPBB::DO_VALUE}));
}

TEST(KestroProgram, ALocationReadTakesNeitherDensityNorAngleAndTracesNoOK)
{
    TKestroProgramRig rig;
    ASSERT_TRUE(rig.StartSim(0));
    TVLSettings(kKey).WriteBool(QStringLiteral("AutoRead"), false);
    TMainForm& w = rig.Open({QStringLiteral("TRACE=6")});
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Connected to probe")) && rig.Idle(); }, 30000));
    // This has to be a copy: the read below writes into the same structure, and a reference would
    // compare the new values with themselves.
    const TInfo before = w.Core().QDL.READ.INFO;
    rig.Sim.With([](TVLSimProbeDevice& d) {
        // Four fields change in the probe, and the read may take over the reference level but
        // neither density nor angle. That iROK arrives as 250000 proves the read took place, so
        // the two unchanged fields are not the result of a lost answer.
        d.State().INFO.iMediaDensity = 1025000;
        d.State().INFO.iAngle = 1500;
        d.State().INFO.iROKUnit = UNIT_ID_LVL_MM;
        d.State().INFO.iROK = 250000;
        return true;
    });
    rig.Sim.ClearRequests();
    // The job is put into the queue directly, without an action of the window, so nothing else is
    // queued with it.
    w.Core().Exec.Insert(VLExecPBB::DO_RECINFO_READ);
    ASSERT_TRUE(ProbeWaitFor([&] { return VLTest_Requests(rig.Sim, 112) > 0 && rig.Idle(); }));
    const TInfo& after = w.Core().QDL.READ.INFO;
    EXPECT_EQ(after.iROK, 250000);
    EXPECT_EQ(after.iMediaDensity, before.iMediaDensity);
    EXPECT_EQ(after.iAngle, before.iAngle);
    EXPECT_FALSE(traceText(rig).contains(QStringLiteral("[6] OK\r\n"))) << qPrintable(traceText(rig).right(400));
}

TEST(KestroProgram, TheOptionButtonOfAChannelWritesItIntoTheProbeAfterTwoWakeUps)
{
    TKestroProgramRig rig;
    // A running recording: the settings may go into the probe.
    ASSERT_TRUE(rig.StartSim(20));
    TVLSettings(kKey).WriteBool(QStringLiteral("AutoRead"), false);
    TMainForm& w = rig.Open({});
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Connected to probe")) && rig.Idle(); }, 30000));
    auto* button = qobject_cast<QPushButton*>(w.DevicePanel().Find(QStringLiteral("BUTTON_OPTIONS_1")));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    // The label is noted before the change for the comparison at the end. If the panel has no such
    // label the text is empty.
    const QString label = [&] {
        auto* l = qobject_cast<QLabel*>(w.DevicePanel().Find(QStringLiteral("NAME_SEN_1")));
        return l ? l->text() : QString();
    }();
    rig.Sim.ClearRequests();
    VLTest_OnModal<TOptionsSenDlgForm>([](TOptionsSenDlgForm& d) {
        // Enter does not close it here.
        EXPECT_FALSE(d.OKButton->isDefault());
        // Return is sent to the edit field, where a default button would react to it. The form has
        // to stay open, or the entries below would go to a closed form.
        QTest::keyClick(d.EditAlias, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.CheckSave->isHidden());
        d.EditAlias->setText(QStringLiteral("Wasser"));
        // This box decides that the settings go into the probe, which gives the four jobs checked
        // below: two wake-ups, the write, and a read that brings back what the probe now holds.
        d.CheckSave->setChecked(true);
        d.OKButton->click();
    });
    button->click();
    using namespace VLExecPBB;
    EXPECT_EQ(ProbeQueuedJobs(w), (std::vector<int>{DO_WAKEUP, DO_WAKEUP, DO_WRITE_SENOPT, DO_READ_SENOPT}));
    EXPECT_EQ(w.StatusLabel(TProbeStatusLabel::Text)->text(), QStringLiteral("Einstellungen werden gespeichert .."));
    ASSERT_TRUE(ProbeWaitFor([&] { return VLTest_Requests(rig.Sim, VLSimProbe::PBCB_VALUE_VIEW_WRITE) > 0 && rig.Idle(); }));
    // The alias is a field of fixed length in the probe, so null characters and blanks are removed
    // before it is compared.
    EXPECT_EQ(QString::fromLatin1(rig.Sim.State().SEN[1].sAlias).remove(QChar(0)).trimmed(), QStringLiteral("Wasser"));
    // This program's panel keeps its labels.
    auto* l = qobject_cast<QLabel*>(w.DevicePanel().Find(QStringLiteral("NAME_SEN_1")));
    if (l)
        EXPECT_EQ(l->text(), label);
}

TEST(KestroProgram, F1ShowsAndHidesTheKeyReferenceOfTheGraphPage)
{
    TKestroProgramRig rig;
    ASSERT_TRUE(rig.StartSim(50));
    TMainForm& w = rig.Open({});
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Read data")) && rig.Idle(); }, 30000));
    ASSERT_TRUE(w.TabVisible(TProbeTab::Graph));
    QWidget* info = w.GraphPageForm().InfoPanel();
    EXPECT_TRUE(info->isHidden());
    // Shortcuts go to the active window alone, so the test has to wait until activation has
    // happened. The key is sent to the window handle, so that it passes through Qt's shortcut
    // handling like a real key press.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.windowHandle(), Qt::Key_F1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(info->isHidden());
    // The choice is stored as soon as it is made, not when the program closes.
    EXPECT_TRUE(TVLSettings(kKey).ReadBool(QStringLiteral("ShowInfo"), false));
    QTest::keyClick(w.windowHandle(), Qt::Key_F1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(info->isHidden());
}

TEST(KestroProgram, EveryActionOfTheWindowHasAHandler)
{
    TKestroProgramRig rig;
    // No simulator is started: the actions are just examined, not triggered, so no probe is
    // needed.
    TMainForm& w = rig.Open({});
    QStringList without = ProbeActionsWithoutHandler(w);
    // The shared members of the numbered families, reached only through their numbered
    // actions, which hand over the channel; no control is bound to them.
    for (const char* shared : {"ChangeMode", "SetModeREL", "OptionsSen"})
        without.removeAll(QLatin1String(shared));
    EXPECT_TRUE(without.isEmpty()) << qPrintable(without.join(u' '));
}
