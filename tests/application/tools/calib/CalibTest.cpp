// The calibration program end to end on the offscreen platform: its window on a
// simulated probe reached as COM1 through the settings' port table, its timers ten
// times faster.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "CalibOptionsEnvDlg.h"
#include "MainUnit.h"
#include "VLComPortTable.h"
#include "VLDecl.h"
#include "VLMessageService.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLSimProbe.h"
#include "VLSimProbePresets.h"
#include "VLTestHome.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"
#include "VLTestProbeSim.h"
#include "VLTestProgram.h"
#include "VLTestTextFit.h"
#include "VLTestTimers.h"

using VLSimProbe::EFault;
using VLSimProbe::TVLSimChannel;
using VLSimProbe::TVLSimFault;
using VLSimProbe::TVLSimProbe;
using VLSimProbe::TVLSimProbeDevice;
using VLSimProbe::TVLSimProbeState;

namespace {

// The same factor goes to the form's tickers and to the action timer of the port, so both kinds of
// waiting shrink alike.
constexpr int kScale = 10;

const QString kLostLine =
    QString::fromUtf8("Die Verbindung wurde unterbrochen.\r\n\r\nWählen Sie OK zum Beenden oder Wiederholen,\r\num "
                      "die Verbindung wieder herzustellen.");

// A channel of the simulator by kind, on a module, at fixed raw digits.
TVLSimChannel Channel(const char* kind, int module, int digits)
{
    // The lookup result is dereferenced unchecked, so the kind must be one the simulator knows.
    // The copy is then changed, which leaves the simulator's own entry as it was.
    TVLSimChannel c = *VLSimProbe::VLSimProbe_Channel(QLatin1String(kind), 0);
    c.iTypeID = uint8_t(module);
    c.iFixedDigits = digits;
    return c;
}

// Each test sets up a probe, opens the window on it and reads the result from the widgets, the log
// file, the scripted message boxes and the simulator's request counts. Probe comes before Open,
// because the window connects by itself unless AutoContact is switched off.
class Calib : public ::testing::Test {
protected:
    // The window goes before the simulator, so it does not outlive the probe it talks to. The
    // check for null covers tests that open no window.
    void TearDown() override
    {
        if (form)
            form->close();
        form.reset();
        sim.reset();
    }

    // A VLL10 with the channels on COM1 (or the port of comIndex), answering at once.
    void Probe(std::vector<TVLSimChannel> channels, int recStatus = PBDB_REC_ERASED, int comIndex = 1)
    {
        TVLSimProbeState state = VLSimProbe::VLSimProbe_Preset(1);
        state.SEN = std::move(channels);
        state.iRecStatus = uint8_t(recStatus);
        sim = VLTest_ProbeOnCom(state, comIndex);
        // ASSERT_NE needs a function returning void and leaves only this helper, not the test that
        // called it.
        ASSERT_NE(sim, nullptr);
    }
    // Channel 0 is pressure and channel 1 is temperature; the tests address panels, buttons and
    // digits by these indexes.
    void StandardProbe() { Probe({Channel("prs", 20, 25000), Channel("tmp", 20, 25000)}); }

    TMainForm& Open(const QStringList& args = {})
    {
        form = std::make_unique<TMainForm>(TVLCommandLine(args), VLTest_ScaledTickers(kScale));
        // The scaled timer is set before show(), so that it is in place when the tests start to
        // wait. The form keeps only its address, which is why the timer is a member declared ahead
        // of the form.
        form->Core().ComPB.SetTimer(&timer);
        form->show();
        return *form;
    }
    bool WaitState(TCalib::TState s, int timeoutMs = 20000)
    {
        return VLTest_WaitFor([&] { return form->Core().State() == s; }, timeoutMs);
    }
    // The state turns Connected before values need to be there, so this also waits for the first
    // text in panel 0. It uses EXPECT because a function returning a reference cannot use ASSERT.
    TMainForm& Connected(const QStringList& args = {})
    {
        Open(args);
        EXPECT_TRUE(WaitState(TCalib::TState::Connected)) << boxes.ShownTexts().join('|').toStdString();
        EXPECT_TRUE(WaitText(0, [](const QString& t) { return !t.isEmpty(); }));
        return *form;
    }
    // The label is looked up by name on each call, since the panels are removed when a connection
    // ends and made again for the next one. The result is null while no probe is drawn.
    QLabel* Panel(int i) const { return form->PanelMain->findChild<QLabel*>(QStringLiteral("PROBE_VAL_%1").arg(i)); }
    QPushButton* Button(int i) const
    {
        return form->PanelMain->findChild<QPushButton*>(QStringLiteral("PROBE_BTN_%1").arg(i));
    }
    bool WaitText(int i, const std::function<bool(const QString&)>& ok, int timeoutMs = 10000)
    {
        return VLTest_WaitFor([&] { return Panel(i) && ok(Panel(i)->text()); }, timeoutMs);
    }
    void SetDigits(int channel, int digits)
    {
        sim->With([&](TVLSimProbeDevice& d) { d.State().SEN[size_t(channel)].iFixedDigits = digits; });
    }
    QString LogText() const
    {
        // The file is read afresh on each call, and its path comes from the form, so a window must
        // exist.
        return QString::fromUtf8(TVLTestHome::ReadFile(form->Core().ENV.sPathData + "limnex.log"));
    }
    int Requests(uint8_t cmd) const { return VLTest_Requests(*sim, cmd); }

    // Members are destroyed in reverse order: the form goes first and the test home last, and the
    // scope ends before the message boxes it refers to.
    TVLTestHome home;
    TVLScriptedMessages boxes;
    TVLMessageServiceScope scope{&boxes};
    TVLTestScaledActionTimer timer{kScale};
    std::unique_ptr<TVLSimProbe> sim;
    std::unique_ptr<TMainForm> form;
};

}  // namespace

TEST_F(Calib, ConnectsDrawsTheProbeAndFollowsItsValues)
{
    StandardProbe();
    TMainForm& f = Connected();
    EXPECT_EQ(f.windowTitle(), "Limnex Vk Sensor Kalibrierung  V 8.0.0");
    // The pattern leaves only the digits of date and time open; type, serial number, status words
    // and battery must match exactly.
    EXPECT_TRUE(LogText().contains(QRegularExpression(
        R"(\d\d\.\d\d\.\d\d \d\d:\d\d:\d\d VLCalib INF Connected to probe \[VLL10 #4711, REC=00000001 )"
        R"(ERR=00000000 SEN=00000111, Bat=95%\])")))
        << LogText().toStdString();
    EXPECT_EQ(f.StatusPanels[2]->text(), "COM1");
    EXPECT_EQ(f.Connect->text(), "&Verbindung beenden");
    EXPECT_FALSE(f.OptionsCom->isVisible());
    // The pressure sensor gets its button, the temperature sensor never.
    ASSERT_NE(Button(0), nullptr);
    EXPECT_EQ(Button(1), nullptr);
    // Both channels have a menu action with its text set, but only the one whose sensor has a
    // button is visible.
    EXPECT_TRUE(f.CalSensor[0]->isVisible());
    EXPECT_EQ(f.CalSensor[0]->text(), "Relativdruck");
    EXPECT_FALSE(f.CalSensor[1]->isVisible());
    EXPECT_EQ(f.CalSensor[1]->text(), "Temperatur");
    EXPECT_TRUE(WaitText(1, [](const QString& t) { return t == "30,00"; }));
    EXPECT_FALSE(Panel(0)->text().isEmpty());
    VLTest_SaveArtefact(VLTest_Render(f), "calib_connected");

    // The panels follow the probe.
    SetDigits(1, 30000);
    // 5000 more digits are a tenth of the 50000 digit span, so 10 of its 100 degrees: 30,00
    // becomes 40,00.
    EXPECT_TRUE(WaitText(1, [](const QString& t) { return t == "40,00"; })) << Panel(1)->text().toStdString();
    SetDigits(0, 65520);
    EXPECT_TRUE(WaitText(0, [](const QString& t) { return t.isEmpty(); })) << "no value empties the panel";
    EXPECT_EQ(Panel(1)->text(), "40,00");
    EXPECT_TRUE(boxes.Shown.isEmpty()) << boxes.ShownTexts().join('|').toStdString();

    // "&Verbindung beenden" clears the probe.
    f.Connect->trigger();
    // No wait is needed here: the state, the panels and the action text have changed by the time
    // trigger() returns.
    EXPECT_EQ(f.Core().State(), TCalib::TState::Unconnected);
    EXPECT_EQ(Panel(0), nullptr);
    EXPECT_EQ(f.Connect->text(), "&Verbindung herstellen");
    // isVisibleTo asks whether the label would show together with the window, whatever the state
    // of the window itself.
    EXPECT_TRUE(f.PanelMain->findChild<QLabel*>("LabelNote")->isVisibleTo(&f));
}

TEST_F(Calib, ProbesThatMayNotBeCalibratedAreRefused)
{
    const QString recording = QString::fromUtf8(
        "Datenlogger: Aufzeichnung läuft !\r\n\r\nEine Sensorkalibrierung kann nur durch-\r\ngeführt werden wenn "
        "der Datenlogger\r\ngelöscht ist.");
    const QString noSensor =
        QString::fromUtf8("Die angeschlossene Sonde enthält\r\nkeine kalibrierbaren Sensoren.");
    struct Row {
        std::vector<TVLSimChannel> channels;
        int recStatus;
        QString message;
        const char* logLine;
    };
    // A logger that waits or has finished is refused like one that is recording; only the erased
    // status gets as far as the check of the sensors.
    const Row rows[] = {
        {{Channel("prs", 20, 25000)}, PBDB_REC_WAITING, recording, "Probe not ready for calibration: Please stop recording"},
        {{Channel("prs", 20, 25000)}, PBDB_REC_DONE, recording, "Probe not ready for calibration: Please stop recording"},
        // Module 31 would get a button, but it does not admit the probe.
        {{Channel("prs", 31, 25000), Channel("tmp", 20, 25000)}, PBDB_REC_ERASED, noSensor,
         "Probe contains no sensors for calibration"},
        {{Channel("tmp", 22, 25000)}, PBDB_REC_ERASED, noSensor, "Probe contains no sensors for calibration"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.logLine);
        // The scripted boxes belong to the fixture and last for the whole loop, so the texts of
        // the previous row have to go first.
        boxes.Shown.clear();
        Probe(r.channels, r.recStatus);
        Open();
        ASSERT_TRUE(VLTest_WaitFor([this] { return !boxes.Shown.isEmpty(); }));
        EXPECT_EQ(boxes.ShownTexts(), QStringList{r.message});
        // The box appears while the refusal is still being handled, so the final state has to be
        // waited for.
        EXPECT_TRUE(WaitState(TCalib::TState::Unconnected));
        EXPECT_FALSE(form->Core().IsConnected);
        EXPECT_EQ(Panel(0), nullptr);
        EXPECT_TRUE(LogText().contains(QLatin1String(r.logLine)));
        form->close();
        // The window is released before the next row replaces the simulator and opens a new one.
        form.reset();
    }
}

// A recording probe is refused as soon as its status is known: its channels are not
// asked for (this one, while it records, would never give them). After the box the
// window shows the probe and why calibration is not offered; connecting again forgets it.
TEST_F(Calib, ARecordingProbeIsRefusedOnItsStatusAndTheWindowSaysWhy)
{
    Probe({Channel("prs", 20, 25000), Channel("tmp", 20, 25000)}, PBDB_REC_RUNNING);
    // A count of -1 keeps the fault active until ClearFaults, whereas a positive count is used up
    // by that many requests.
    sim->AddFault(TVLSimFault::Make(EFault::IgnoreRequest, 32, -1));  // the channels
    TMainForm& f = Open();
    ASSERT_TRUE(VLTest_WaitFor([this] { return !boxes.Shown.isEmpty(); }));
    EXPECT_EQ(boxes.ShownTexts(),
              QStringList{QString::fromUtf8("Datenlogger: Aufzeichnung läuft !\r\n\r\nEine Sensorkalibrierung kann "
                                            "nur durch-\r\ngeführt werden wenn der Datenlogger\r\ngelöscht ist.")});
    EXPECT_TRUE(WaitState(TCalib::TState::Unconnected));
    // The simulator counts ignored requests too, so zero means that the channels were not asked
    // for at all.
    EXPECT_EQ(Requests(32), 0);
    EXPECT_TRUE(LogText().contains(QLatin1String("Probe not ready for calibration: Please stop recording")));
    auto* probe = f.PanelMain->findChild<QLabel*>(QStringLiteral("LabelRefusedProbe"));
    auto* why = f.PanelMain->findChild<QLabel*>(QStringLiteral("LabelRefusedWhy"));
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(why, nullptr);
    EXPECT_TRUE(probe->isVisibleTo(&f));
    EXPECT_EQ(probe->text(), QStringLiteral("Sonde VLL10 #4711"));
    EXPECT_TRUE(why->text().startsWith(QString::fromUtf8("Aufzeichnung: Aufzeichnung läuft."))) << qPrintable(why->text());
    EXPECT_EQ(f.StatusPanels[3]->text(), QString::fromUtf8("Aufzeichnung läuft"));
    VLTest_SaveArtefact(VLTest_Render(f), "calib_refused_recording");

    // The fault has to go as well as the recording status, because this time the channels are
    // read.
    sim->ClearFaults();
    sim->With([](TVLSimProbeDevice& d) { d.State().iRecStatus = PBDB_REC_ERASED; });
    f.Connect->trigger();
    EXPECT_TRUE(WaitState(TCalib::TState::Connected)) << boxes.ShownTexts().join('|').toStdString();
    // These two labels are hidden rather than deleted, so the pointer fetched before the reconnect
    // can still be used.
    EXPECT_FALSE(probe->isVisibleTo(&f));
    EXPECT_TRUE(f.StatusPanels[3]->text().isEmpty());
}

TEST_F(Calib, Modules21And30AreAdmittedWithoutAButton)
{
    Probe({Channel("prs", 21, 25000), Channel("cnd", 30, 20000), Channel("tmp", 20, 25000)});
    TMainForm& f = Connected();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Button(i), nullptr) << i;
    // This runs over the whole action array, including entries that have no channel on this probe.
    for (QAction* a : f.CalSensor)
        EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(WaitText(1, [](const QString& t) { return t == "1000,0"; })) << Panel(1)->text().toStdString();
}

TEST_F(Calib, ASilentProbeMidCycleAsksOKOrRetry)
{
    StandardProbe();
    TMainForm& f = Connected();
    // A single ignored value request is enough to bring up the box. The answer can be scripted
    // afterwards, because the window does not go on until the test waits.
    sim->AddFault(TVLSimFault::Make(EFault::IgnoreRequest, PBCB_VALUE_DIG, 1));
    boxes.Answers = {mrRetry};
    ASSERT_TRUE(VLTest_WaitFor([this] { return !boxes.Shown.isEmpty(); }));
    EXPECT_EQ(boxes.Shown[0].Text, kLostLine);
    EXPECT_EQ(boxes.Shown[0].Buttons, (TMsgDlgButtons{mbOK, mbRetry}));
    // Retry: the cycle goes on.
    const int before = Requests(PBCB_VALUE_DIG);
    ASSERT_TRUE(VLTest_WaitFor([&] { return Requests(PBCB_VALUE_DIG) >= before + 2; }));
    EXPECT_EQ(f.Core().State(), TCalib::TState::Connected);

    // OK: the connection ends.
    sim->AddFault(TVLSimFault::Make(EFault::IgnoreRequest, PBCB_VALUE_DIG, -1));
    boxes.Answers = {mrOk};
    ASSERT_TRUE(WaitState(TCalib::TState::Unconnected));
    // One box came from the first loss and one from the second; after OK no third one follows.
    EXPECT_EQ(boxes.Shown.size(), 2);
    EXPECT_EQ(Panel(0), nullptr);
}

TEST_F(Calib, APortThatVanishesMidCycleAsksAndNeverHangs)
{
    StandardProbe();
    TMainForm& f = Connected();
    // Both answers are in place before the port disappears: Retry fails because the port is gone,
    // which brings the second box, and OK then ends it.
    boxes.Answers = {mrRetry, mrOk};
    sim->Stop();
    ASSERT_TRUE(VLTest_WaitFor([this] { return boxes.Shown.size() >= 2; }));
    EXPECT_EQ(boxes.ShownTexts(), (QStringList{kLostLine, kLostLine}));
    EXPECT_TRUE(VLTest_WaitFor([&] { return !f.Core().IsConnected; }));
    // The test only rules out the two states in which the program would still claim or seek a
    // connection. The enabled end action below confirms it, since Connecting disables that action.
    EXPECT_NE(f.Core().State(), TCalib::TState::Connected);
    EXPECT_NE(f.Core().State(), TCalib::TState::Connecting);
    EXPECT_TRUE(f.EndProgram->isEnabled());
}

TEST_F(Calib, WithoutAutoContactItWaitsForF2)
{
    StandardProbe();
    // The setting must be written before Open, because the window decides at its start whether to
    // make contact.
    TVLSettings(VLReg::KeyCalib).WriteBool(VLReg::AutoContact, false);
    TMainForm& f = Open();
    EXPECT_EQ(f.Core().State(), TCalib::TState::Unconnected);
    EXPECT_EQ(f.Core().Exec().NumOfItem, 0) << "nothing is queued";
    EXPECT_FALSE(f.Core().QueryPB.Enabled());
    EXPECT_TRUE(f.Connect->isVisible() && f.Connect->isEnabled());
    EXPECT_EQ(f.Connect->shortcut(), QKeySequence(Qt::Key_F2));
    VLTest_SaveArtefact(VLTest_Render(f), "calib_unconnected");
    f.Connect->trigger();
    // Connecting is entered within trigger() itself, so the texts and locks of that state can be
    // checked before any reply is handled.
    EXPECT_EQ(f.Core().State(), TCalib::TState::Connecting);
    EXPECT_FALSE(f.EndProgram->isEnabled());
    EXPECT_EQ(f.StatusPanels[3]->text(), " Verbindung wird hergestellt, bitte warten ..");
    EXPECT_TRUE(WaitState(TCalib::TState::Connected));
    EXPECT_EQ(f.StatusPanels[3]->text(), "");
}

TEST_F(Calib, KalibrierenReadsTheProbeAgain)
{
    StandardProbe();
    TMainForm& f = Connected();
    ASSERT_TRUE(WaitText(1, [](const QString& t) { return t == "30,00"; }));
    // The count is taken before the click, so that a higher one can only come from the new reading
    // and not from the first connection.
    const int ids = Requests(PBCB_GET_ID);
    Button(0)->click();
    // The values are gone until the probe is read again.
    ASSERT_TRUE(VLTest_WaitFor([&] { return Requests(PBCB_GET_ID) > ids; }));
    EXPECT_TRUE(WaitText(1, [](const QString& t) { return t == "30,00"; }));
    EXPECT_EQ(f.Core().State(), TCalib::TState::Connected);
    EXPECT_TRUE(boxes.Shown.isEmpty());
    // Each complete reading writes its own line: one from the start and one after the button.
    EXPECT_EQ(LogText().count("Connected to probe"), 2);
}

TEST_F(Calib, AProbeThatDoesNotAnswerAndAPortThatCannotBeOpened)
{
    StandardProbe();
    sim->AddFault(TVLSimFault::Make(EFault::IgnoreRequest, PBCB_GET_ID, -1));
    // TRACE=1 makes the program write the trace file that is read further down.
    TMainForm& f = Open({"TRACE=1"});
    // The longer limit leaves time for the attempts to run out before the message comes.
    ASSERT_TRUE(VLTest_WaitFor([this] { return !boxes.Shown.isEmpty(); }, 30000));
    EXPECT_TRUE(boxes.Shown[0].Text.startsWith("Es konnte keine Verbindung hergestellt werden."));
    EXPECT_EQ(f.Core().State(), TCalib::TState::Unconnected);
    EXPECT_TRUE(LogText().contains("ERR Unable to connect probe at port COM1"));
    const QString trace = QString::fromUtf8(TVLTestHome::ReadFile(f.Core().ENV.sPathData + "VLCalib.trc"));
    EXPECT_TRUE(trace.contains("VLCalib ERR [1] QueryPB: RESET")) << trace.toStdString();
    f.close();
    // Open builds the new form before it releases the old one, so without this reset two windows
    // would exist for a moment.
    form.reset();

    // A port that cannot be opened: no message, "&Verbindung herstellen" hidden.
    boxes.Shown.clear();
    // The simulator is still running, but COM1 now leads to a path that does not exist, so opening
    // fails at once and the window ends in NoPort.
    ASSERT_TRUE(VLSetComPortPath(1, home.Root() + "/no-such-tty"));
    TMainForm& g = Open();
    EXPECT_EQ(g.Core().State(), TCalib::TState::NoPort);
    EXPECT_FALSE(g.Connect->isVisible());
    EXPECT_TRUE(g.OptionsEnv->isEnabled());
    EXPECT_EQ(g.StatusPanels[2]->text(), "COM1");
    EXPECT_TRUE(boxes.Shown.isEmpty());
}

TEST_F(Calib, TheSettingsDialogMovesToAnotherPort)
{
    Probe({Channel("prs", 20, 25000)}, PBDB_REC_ERASED, 3);
    // The probe answers on COM3 while COM1 leads nowhere, so the window can only reach it after
    // the change of port.
    ASSERT_TRUE(VLSetComPortPath(1, home.Root() + "/no-such-tty"));
    TMainForm& f = Open();
    EXPECT_EQ(f.Core().State(), TCalib::TState::NoPort);
    // The handler is registered first, because OptionsEnvExecute does not return until the dialog
    // is closed.
    VLTest_OnModal<TOptionsEnvDlgForm>([](TOptionsEnvDlgForm& d) {
        EXPECT_EQ(d.ComboPort->currentText(), "COM1");
        EXPECT_EQ(d.ComboPort->count(), 16);
        // The list and the stored setting count from zero: index 2 is COM3. The default of -1 in
        // the later read shows that the value was really stored.
        d.ComboPort->setCurrentIndex(2);
        d.BtnOK->click();
    });
    f.OptionsEnvExecute();
    EXPECT_EQ(TVLSettings(VLReg::KeySetupV7).ReadInteger(VLReg::PortForDevice, -1), 2);
    EXPECT_EQ(f.StatusPanels[2]->text(), "COM3");
    // Changing the port opens it but makes no contact; the connect action has to be triggered.
    EXPECT_EQ(f.Core().State(), TCalib::TState::Unconnected);
    f.Connect->trigger();
    EXPECT_TRUE(WaitState(TCalib::TState::Connected));
}

TEST_F(Calib, EveryTextFitsUnconnectedConnectedAndInTheSettingsDialog)
{
    StandardProbe();
    // Without automatic contact the window stays unconnected long enough to be looked at.
    TVLSettings(VLReg::KeyCalib).WriteBool(VLReg::AutoContact, false);
    TMainForm& f = Open();
    VLTest_LookAt(f, "calib", "unconnected");
    f.Connect->trigger();
    VLTest_LookAt(f, "calib", "connecting");
    ASSERT_TRUE(WaitState(TCalib::TState::Connected));
    // The texts are judged with real values in the panels, as an empty label would fit in any
    // case.
    ASSERT_TRUE(WaitText(1, [](const QString& t) { return !t.isEmpty(); }));
    VLTest_LookAt(f, "calib", "connected");
    VLTest_OnModal<TOptionsEnvDlgForm>([](TOptionsEnvDlgForm& d) {
        VLTest_LookAt(d, "calib", "options_env");
        d.reject();
    });
    f.OptionsEnvExecute();
}

TEST_F(Calib, TheProgramStartsAndReportsItsPort)
{
    StandardProbe();
    // This test starts the program itself and uses no form of the fixture; what happened is read
    // from its report.
    const TVLProgramStart run = VLTest_RunToStart("LimnexVk.Calib", {"ADMIN=TRUE"}, home.Root() + "/report.json");
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_EQ(run.Report.value("load").toString(), "port COM1 opened");
}
