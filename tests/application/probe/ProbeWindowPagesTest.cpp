// The pages of the probe program's window as the drawing routines fill them: the
// recording page "&Daten", the measuring point with the suite's well picture, the alarm
// page with a raised alarm and its threshold picture, the event log after an erase
// and a new start, and the program options; screenshots of them are kept.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "MainUnit.h"
#include "OptionsEnv.h"
#include "OptionsEnvDlg.h"
#include "OptionsTabDlg.h"
#include "OptionsValDlg.h"
#include "ProbeDraw.h"
#include "ProbeMain.h"
#include "ProbePagesForm.h"
#include "ProbeDevicePanel.h"
#include "ProbeTestSupport.h"
#include "VLCodePage.h"
#include "VLDateTime.h"
#include "VLDecl.h"
#include "VLFiles.h"
#include "VLGroundWater.h"
#include "VLGridView.h"
#include "VLMessageService.h"
#include "VLTestImages.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLTestModalGuard.h"
#include "VLThresholdView.h"
#include "VLTime.h"

namespace {

quint32 limn(int y, int mo, int d, int h, int mi)
{
    // Seconds are fixed at 0, so the times the labels are expected to show end in ":00".
    return TIME_GetLimnTime(EncodeDateTime(y, mo, d, h, mi, 0));
}

// A started window without a probe (no port), its model then filled as a connected
// probe with pressure and temperature channels, a running recording and the alarm
// option.
struct TWindow {
    // The order of these members matters: the test's home exists before the window is built, the
    // message scope already points at Boxes, and M refers into W. Destruction runs the other way
    // round, so the window goes first.
    TVLTestHome Home;
    TVLScriptedMessages Boxes;
    TVLMessageServiceScope Scope{&Boxes};
    TMainForm W{TVLCommandLine(QStringList{}), nullptr, ScaledTicker};
    TProbeMain& M = W.Core();

    TWindow()
    {
        W.show();
        // Start-up has to be over before the model is filled, or it could still change what is set
        // below. Nothing polls a probe here, so the tests call the drawing routines themselves.
        ProbeWaitFor([this] { return M.Started(); });
        TVLTarget& t = M.QDL;
        t.Clear();
        t.MAIN.iTypeID = 3;
        t.MAIN.iSerialID = 4711;
        t.MAIN.iVersion = 4200;
        t.MAIN.iHW_OPT_1 = 0x20;
        t.STATUS.iRecStatus = 5;
        t.STATUS.iFlags = 0x01;
        t.STATUS.iBattery = 90;
        // The insertion order fixes the indices used everywhere below: pressure is SEN[0],
        // temperature SEN[1].
        t.InsertSenPrb(20, SENSOR_ID_PRS, UNIT_ID_LVL_MM10, 2, 100, 2, 0, 0, 0, 50000, 0, 100000, false);
        t.InsertSenPrb(16, SENSOR_ID_TMP, 50, 2, 101, 2, 0, 0, 0, 50000, -200, 800, false);
        for (int i = 0; i < 2; ++i) {
            t.SEN[size_t(i)].bIsRec = true;
            // The output unit decides how values are shown. With metres on the pressure channel,
            // the alarm page writes its thresholds as "3,00 m".
            t.SEN[size_t(i)].READ.OUTPUT.iUnitID = i == 0 ? UNIT_ID_LVL_M : 51;
        }
        t.SEN[0].iValueDig = 20000;
        t.SEN[1].iValueDig = 30000;
        // The name is kept in the probe's 8-bit code page, so the umlaut has to be converted. The
        // data page test expects it back unchanged.
        t.READ.sName = CP_FromUnicode(QStringLiteral("Frühjahr 2024"));
        // Two initials packed into one word, the first in the low byte: 72 + 256 * 66 = 16968,
        // which the page shows as "HB".
        t.READ.iUser = quint16('H' + 256 * 'B');
        t.READ.iNumOfRec = 2000;
        t.READ.iFreeOfRec = 128000;
        t.READ.iRecCount = 2;
        t.READ.iNumOfCtrl = 1;
        t.READ.iActiveCtrl = 0;
        t.READ.CTRL[0].iOptions = 1;
        t.READ.CTRL[0].DELTA = 60;
        t.READ.CTRL[0].Start = limn(2024, 4, 30, 12, 0);
        // The largest 31-bit time serves as a recording without an end; the page is expected to
        // show "unbegrenzt" for it.
        t.READ.CTRL[0].Stop = 0x7FFFFFFF;
        t.READ.INFO.sTSName = "Feld Nord";
        t.READ.INFO.sMPName = "Pegel 3";
        t.Time.iFirst = limn(2024, 4, 30, 12, 0);
        t.Time.iLast = limn(2024, 6, 1, 11, 59);
        t.Time.iActual = limn(2024, 6, 1, 12, 0);
        // No port is open, so the connection and the pressure channel's index are set by hand.
        M.IsConnected = true;
        M.PrsExist = true;
        M.PrsSensor = 0;
        M.View().ShowPanel(TProbePanelId::Pages, true);
    }

    QString Text(const char* name) const
    {
        auto* l = W.findChild<QLabel*>(QLatin1String(name));
        // A label that is missing or renamed gives a text no test expects, so the comparison fails
        // with a readable message and no null pointer is followed.
        return l ? l->text() : QStringLiteral("<none>");
    }
    QRgb Color(const char* name) const
    {
        auto* w = W.findChild<QWidget*>(QLatin1String(name));
        // The mask drops the alpha byte, so that colours compare as plain RGB such as 0x008000. A
        // missing widget gives 0xDEADBE, which no test expects.
        return w ? w->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF : 0xDEADBE;
    }
    void Show(TProbeTab tab)
    {
        // The tab is made visible before it is activated. Tests that ask isVisible() of a widget
        // need this call first, because Qt reports widgets on a tab page that is not current as
        // not visible.
        M.View().SetTabVisible(tab, true);
        M.View().SetActiveTab(tab);
    }
};

}  // namespace

TEST(ProbeWindowPages, TheDataPageOfARunningRecording)
{
    TWindow x;
    // Each routine fills its own part of the page from the model, so all three are needed before
    // the labels are compared.
    x.M.Draw().DrawStatus();
    x.M.Draw().DrawControl();
    x.M.Draw().DrawDataInfo();
    x.Show(TProbeTab::Recording);
    EXPECT_EQ(x.Text("LabelRecName"), QStringLiteral("Frühjahr 2024"));
    EXPECT_EQ(x.Text("LabelStatus"), QStringLiteral("Aufzeichnung läuft"));
    EXPECT_EQ(x.Color("LabelStatus"), 0x008000u);
    EXPECT_EQ(x.Text("LabelSystime"), QStringLiteral("01.06.2024, 12:00:00"));
    EXPECT_EQ(x.Text("LabelUser"), QStringLiteral("HB"));
    EXPECT_EQ(x.Text("LabelMemType"), QStringLiteral("Standard"));
    EXPECT_EQ(x.Text("LabelFree"), QStringLiteral("noch frei maximal"));
    EXPECT_EQ(x.Text("LabelNumOfRec"), QStringLiteral("2000"));
    EXPECT_EQ(x.Text("LabelTimeFirst"), QStringLiteral("30.04.2024, 12:00:00"));
    EXPECT_EQ(x.Text("LabelV7x"), QStringLiteral("JA"));
    EXPECT_EQ(x.Text("LabelControlTime"), QStringLiteral("unbegrenzt"));
    auto* mask = x.W.findChild<QListWidget*>(QStringLiteral("ListBoxSenMask"));
    // Fatal on purpose: with fewer than two entries item(1) would be null in the next check.
    ASSERT_EQ(mask->count(), 2);
    EXPECT_EQ(mask->item(1)->checkState(), Qt::Checked);
    ProbeShot(x.W, QStringLiteral("recording_data"));

    // While a device action runs the labels go grey; the next drawing restores them.
    x.M.Draw().HideStatus();
    EXPECT_EQ(x.Color("LabelStatus"), 0x808080u);
    EXPECT_EQ(x.Color("LabelUser"), 0x808080u);
    // Both routines are needed to undo the grey: the status label and the user label are checked
    // separately, and the first returns to green, the second to black.
    x.M.Draw().DrawStatus();
    x.M.Draw().DrawDataInfo();
    EXPECT_EQ(x.Color("LabelStatus"), 0x008000u);
    EXPECT_EQ(x.Color("LabelUser"), 0x000000u);

    auto* pages = x.W.findChild<QTabWidget*>(QStringLiteral("PagesRec"));
    pages->setCurrentIndex(2);
    ProbeShot(x.W, QStringLiteral("recording_control"));
}

TEST(ProbeWindowPages, TheMeasuringPointWithTheWellPicture)
{
    TWindow x;
    TVLTarget& t = x.M.QDL;
    t.READ.INFO.iROKUnit = UNIT_ID_LVL_MM;
    t.READ.INFO.iROK = 123456;
    t.READ.INFO.iGOKUnit = UNIT_ID_LVL_MM;
    t.READ.INFO.iGOK = 122900;
    // The same heights again, ten times finer than the millimetres above: 123456 mm becomes
    // 1234560. The label rounds 123.456 m to "123,46 m".
    t.AssignROKandGOK(1234560, 1229000);
    t.SEN[0].READ.CALC.iUnitID[0] = UNIT_ID_LVL_MM;
    t.SEN[0].READ.PARAM.InitONEandTWO(15000, 30000);
    // The output parameters are worked out from the reading parameters set just above, so this has
    // to come after them and before the drawing.
    t.ConvertSensorPARAMToOUTPUT();
    x.M.Draw().DrawLocation();
    x.M.Draw().DrawWater();
    // The page must be the current one before the check box is asked whether it is visible.
    x.Show(TProbeTab::Location);
    EXPECT_EQ(x.Text("LabelMPName"), QStringLiteral("Pegel 3"));
    EXPECT_EQ(x.Text("LabelMPDensity"), QStringLiteral("999,80 kg/m3"));
    EXPECT_EQ(x.Text("LabelROK"), QStringLiteral("123,46 m"));
    EXPECT_TRUE(x.W.findChild<QCheckBox*>(QStringLiteral("CheckBoxTOCSection"))->isVisible());
    TVLGroundWater* well = x.W.Water();
    EXPECT_TRUE(well->ExistPrs);
    EXPECT_TRUE(well->IsTOCDefined);
    EXPECT_EQ(well->UnitID, UNIT_ID_LVL_M);
    // Only the sign is checked, which shows that a level reached the picture without fixing its
    // exact value.
    EXPECT_GT(well->Value, 0);
    ProbeShot(x.W, QStringLiteral("location"));
}

TEST(ProbeWindowPages, TheAlarmPageOfARaisedAlarm)
{
    TWindow x;
    TSensorAlarmSet& a = x.M.QDL.SEN[0].READ.ALARM;
    a.bIsHighDefined = a.bIsHighEnabled = true;
    // The low threshold is defined but not switched on. Its value is still expected on the page
    // and in the picture.
    a.bIsLowDefined = true;
    // Thresholds are in the channel's own unit, 10000 to the metre: 30000 is shown as "3,00 m" and
    // 5000 as "0,50 m".
    a.iHigh = 30000;
    a.iLow = 5000;
    // This status is expected to read as the upper threshold exceeded, and the time below it as
    // the moment that happened.
    a.Status = 0x20;
    a.StatusTime = limn(2024, 6, 1, 11, 42);
    x.M.Draw().DrawAlarm();
    x.M.Draw().DrawValue();
    x.Show(TProbeTab::Alarm);
    auto* bar = x.W.findChild<QLabel*>(QStringLiteral("PanelAlarmStatus"));
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->text(), QStringLiteral("Alarmfunktion: Grenzwert wurde überschritten oder unterschritten"));
    EXPECT_EQ(x.Text("SN0LabelThrStatus"), QStringLiteral("Oberer Grenzwert wurde überschritten"));
    EXPECT_EQ(x.Text("SN0LabelThrStatus2"), QStringLiteral("am 01.06.2024, 11:42:00"));
    EXPECT_EQ(x.Text("SN0LabelThrHigh"), QStringLiteral("3,00 m"));
    EXPECT_EQ(x.Text("SN0LabelThrLow"), QStringLiteral("0,50 m"));
    EXPECT_EQ(x.Text("SN0PanelThrActivate"), QStringLiteral("Alarmfunktion aktiv"));
    // The button offers the opposite of the current state, so an active alarm is shown with the
    // text for switching it off.
    EXPECT_EQ(x.W.findChild<QPushButton*>(QStringLiteral("SN0BtnThrActivate"))->text(), QStringLiteral("Dea&ktivieren"));
    EXPECT_TRUE(x.W.Action(QStringLiteral("ActivateAlarmSN0"))->isEnabled());
    // The second channel was given no thresholds, so its action is expected to stay disabled.
    EXPECT_FALSE(x.W.Action(QStringLiteral("ActivateAlarmSN1"))->isEnabled());
    auto* pages = x.W.findChild<QTabWidget*>(QStringLiteral("PageControlAlarm"));
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Relativdruck &1"));
    EXPECT_TRUE(pages->isTabVisible(1));
    // The model has two channels, so the pages at 0 and 1 are shown and the one at 2 is hidden.
    EXPECT_FALSE(pages->isTabVisible(2));
    EXPECT_TRUE(pages->isTabVisible(8));
    TVLThresholdView* thr = x.W.ThresholdView();
    EXPECT_TRUE(thr->IsHighDefined);
    // The picture takes its thresholds as numbers in the output unit, here metres, not as the
    // stored 30000 and 5000.
    EXPECT_DOUBLE_EQ(thr->ThrHigh, 3.0);
    EXPECT_DOUBLE_EQ(thr->ThrLow, 0.5);
    ProbeShot(x.W, QStringLiteral("alarm_raised"));
}

TEST(ProbeWindowPages, TheEventLogComesBackAfterAnEraseAndANewStart)
{
    TWindow x;
    const QString path = x.Home.Documents() + QStringLiteral("/LL126702.LOG");
    // One log entry of 32 bytes: the first four hold the time, the rest stay zero.
    QByteArray item(32, '\0');
    const quint32 t = limn(2024, 6, 1, 8, 0);
    memcpy(item.data(), &t, 4);
    TVLTestHome::WriteFile(path, item);
    TVLFileLOG& log = x.M.Files.MainLOG;
    log.SetPath(path);
    // The entry size is passed here and must match the 32 bytes written above. The log then holds
    // its entry through the whole test, so the recording status alone decides what the page shows.
    ASSERT_TRUE(log.Init(32));
    auto* grid = x.W.GridLOG();
    auto* none = x.W.findChild<QLabel*>(QStringLiteral("PanelFileLOG"));
    x.M.QDL.STATUS.iRecStatus = 1;  // erased
    x.M.Draw().DrawReport();
    EXPECT_TRUE(x.M.View().TabVisible(TProbeTab::Report));
    // Needed before the checks, since neither the grid nor the notice counts as visible while
    // another tab is current. The tab stays current for the second half.
    x.Show(TProbeTab::Report);
    EXPECT_FALSE(grid->isVisible());
    EXPECT_TRUE(none->isVisible());
    x.M.QDL.STATUS.iRecStatus = 4;  // started anew
    x.M.Draw().DrawReport();
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(none->isVisible());
}

TEST(ProbeWindowPages, TheProgramOptionsAsTheOperatorSeesThem)
{
    TWindow x;
    TOptionsEnvDlgForm* d = x.W.OptionsEnvDlg();
    ASSERT_TRUE(d);
    d->SetData(x.M.OptEnv, x.M.Env.sPathSetup);
    // The handler is set up before exec(), which does not return until the dialog is closed. It
    // must therefore end with a click on a button, or the test would hang there.
    VLTest_OnModal<TOptionsEnvDlgForm>([](TOptionsEnvDlgForm& f) {
        ProbeShot(f, QStringLiteral("options_env_general"));
        f.PageControl->setCurrentIndex(1);
        ProbeShot(f, QStringLiteral("options_env_conversion"));
        f.CancelButton->click();
    });
    // Cancel comes back as 2 here, not as the 0 that Qt uses for a rejected dialog.
    EXPECT_EQ(d->exec(), 2);
}

TEST(ProbeWindowPages, ASimulatedProbeWithARaisedAlarmShowsTheBarAndYellowValueBoxes)
{
    VLSimProbe::TVLSimProbeState s = ProbeTestState();
    // The alarm is put into the state before the rig is built from it, so the probe reports it as
    // already raised from the first contact on.
    VLSimProbe::TVLSimAlarm& a = s.SEN[0].ALARM;
    a.iOptions = 0x0A;  // high threshold defined and on
    a.iHigh = 100;
    a.iActive = 0x20;
    // Raised 600 s before the probe's own clock, so the event lies in the probe's past.
    a.iStatusTime = s.iClock - 600;
    TProbeRig rig(s);
    ASSERT_TRUE(rig.StartSim(200));
    // Polling without the read-out on contact keeps the window free to show values. StartSim has
    // to come first because it maps COM1.
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();
    auto* bar = w.findChild<QLabel*>(QStringLiteral("PanelAlarmStatus"));
    // The bar appears only after the alarm state has travelled through a poll, so it is waited
    // for; on a time-out the program's log goes into the failure message.
    ASSERT_TRUE(ProbeWaitFor([&] { return bar->isVisible(); })) << qPrintable(rig.LogText());
    auto* box = qobject_cast<QLabel*>(w.DevicePanel().Find(QStringLiteral("PROBE_VAL_0_LVL_0")));
    ASSERT_TRUE(box);
    // The next poll's values come in yellow.
    EXPECT_TRUE(ProbeWaitFor([&] { return (box->palette().color(QPalette::Window).rgb() & 0xFFFFFF) == 0xFFFF00u; }))
        << std::hex << box->palette().color(QPalette::Window).rgb();
    EXPECT_TRUE(w.Core().View().TabVisible(TProbeTab::Alarm));
    w.Core().View().SetActiveTab(TProbeTab::Alarm);
    // The label has to be drawn and its tab be current before its text is worth comparing.
    ASSERT_TRUE(ProbeWaitFor([&] { return w.findChild<QLabel*>(QStringLiteral("SN0LabelThrStatus"))->isVisible(); }));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("SN0LabelThrStatus"))->text(),
              QStringLiteral("Oberer Grenzwert wurde überschritten"));
    ProbeShot(w, QStringLiteral("alarm_simulated"));
    rig.Close();
}

// The three option entries of the menu open their dialogs; only OK takes the choice
// over: the program options into the program's key, the table options into theirs.
TEST(ProbeWindowPages, TheOptionEntriesOpenTheirDialogsAndOnlyOkTakesTheChoice)
{
    TWindow x;
    const QString key = x.M.Variant().ProgramKey;
    // The test switches this option off, so it proves something only when it starts switched on.
    ASSERT_TRUE(x.M.OptEnv.bAutoRead);
    VLTest_OnModal<TOptionsEnvDlgForm>([](TOptionsEnvDlgForm& f) {
        f.CheckBoxAutoRead->setChecked(false);
        f.CancelButton->click();
    });
    x.W.Action(QStringLiteral("OptionsEnv"))->trigger();
    EXPECT_TRUE(x.M.OptEnv.bAutoRead);
    VLTest_OnModal<TOptionsEnvDlgForm>([](TOptionsEnvDlgForm& f) {
        // The cancelled change must be gone from the dialog as well: reopened, it shows the option
        // still checked.
        EXPECT_TRUE(f.CheckBoxAutoRead->isChecked());
        f.CheckBoxAutoRead->setChecked(false);
        f.OKButton->click();
    });
    x.W.Action(QStringLiteral("OptionsEnv"))->trigger();
    EXPECT_FALSE(x.M.OptEnv.bAutoRead);
    // Read afresh from the settings, which shows that OK stored the choice and did not only change
    // the one in memory.
    TOptionsEnv stored;
    stored.LoadFromRegistry(key, VLReg::KeySetup);
    EXPECT_FALSE(stored.bAutoRead);

    bool valShown = false;
    VLTest_OnModal<TOptionsValDlgForm>([&](TOptionsValDlgForm& f) {
        // Compares addresses, so the dialog that opened must be the window's own. The flag also
        // catches a menu entry that opens nothing, as the handler would then not run.
        valShown = &f == x.W.OptionsValDlg();
        ProbeShot(f, QStringLiteral("options_val"));
        f.CancelButton->click();
    });
    x.W.Action(QStringLiteral("OptionsVal"))->trigger();
    EXPECT_TRUE(valShown);

    // The test flips whatever value it finds, so it does not depend on the default.
    const bool before = x.M.TableOptions.InsIndex;
    VLTest_OnModal<TOptionsTabDlgForm>([&](TOptionsTabDlgForm& f) {
        ProbeShot(f, QStringLiteral("options_tab"));
        f.InsIndex->setChecked(!before);
        f.OKButton->click();
    });
    x.W.Action(QStringLiteral("OptionsTab"))->trigger();
    EXPECT_EQ(x.M.TableOptions.InsIndex, !before);
    // The old value is passed as the default, so a key that was never written would return it and
    // fail the check.
    EXPECT_EQ(TVLSettings(key).ReadBool(QStringLiteral("TableDTAInsIndex"), before), !before);
}

// The threshold values of the alarm page's picture are readable: dark text on the
// threshold colour, as the level's value is shown.
TEST(ProbeWindowPages, TheThresholdValuesAreDarkOnTheThresholdColour)
{
    TWindow x;
    TVLThresholdView* v = x.W.ThresholdView();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->ColorThrBK, v->ColorThr);
    EXPECT_EQ(v->ColorThrFont, clBlack);
    // Together with the two checks above, this fails if the threshold colour itself ever becomes
    // black.
    EXPECT_NE(v->ColorThrBK, v->ColorThrFont);
}
