// The probe program's channel options through its window against the simulated probe:
// the panel's option buttons and the channel list of the recording menu open their
// dialogs, and OK writes the settings into the probe or takes them over as read; the
// help lines (F1) show and hide the graph page's key reference; the admin bar names a
// failed command; and every action of the window has a handler.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QCoreApplication>
#include <QTest>

#include "MainUnit.h"
#include "OptionsSenAIDlg.h"
#include "OptionsSenDlg.h"
#include "OptionsSenSelectDlg.h"
#include "ProbeDecl.h"
#include "ProbeDevicePanel.h"
#include "ProbeGraphPageForm.h"
#include "ProbeMain.h"
#include "ProbeTestSupport.h"
#include "VLTestTextFit.h"
#include "VLAction.h"
#include "VLCodePage.h"
#include "VLExecPBB.h"
#include "VLSetOfPrb.h"
#include "VLSettings.h"
#include "VLSimProbeDecl.h"
#include "VLSimProbePresets.h"
#include "VLString.h"
#include "VLTestModalGuard.h"
#include "VLTestProbeSim.h"

using namespace VLSimProbe;
using namespace VLExecPBB;

namespace {

// Pressure, temperature and an analog input (0-5 V), recording every minute.
TVLSimProbeState channelState()
{
    TVLSimProbeState s = ProbeTestState();
    // The preset's own channels go first, so that a channel's index in SEN is its place in the
    // list below: 0 prs, 1 tmp, 2 ai05. The tests use these indexes in SEN and as the number at
    // the end of the control names.
    s.SEN.clear();
    int i = 0;
    // The result is dereferenced without a check, so the list may hold only kinds for which
    // VLSimProbe_Channel delivers a channel.
    for (const char* c : {"prs", "tmp", "ai05"})
        s.SEN.push_back(*VLSimProbe_Channel(QLatin1String(c), i++));
    return s;
}

// Goes through key events instead of setText, so that the field's own input handling runs as it
// does for a user. An empty text just leaves the field cleared.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Gives null if the control found is no push button; qobject_cast passes a null from Find on as
// well.
QPushButton* panelButton(TMainForm& w, const QString& name)
{
    return qobject_cast<QPushButton*>(w.DevicePanel().Find(name));
}

// A missing label, or a control of another class, comes back as a marker text, so a comparison
// fails with something readable instead of using a null pointer.
QString panelText(TMainForm& w, const QString& name)
{
    auto* l = qobject_cast<QLabel*>(w.DevicePanel().Find(name));
    return l ? l->text() : QStringLiteral("<none>");
}

// Right after an OK that writes, the queued jobs are the write and the read-back, without the
// value job. DO_VALUE back in the queue with no action pending therefore marks the end of a write,
// and also the quiet state from which a test starts its next click.
bool idle(TMainForm& w)
{
    return !w.Core().IsActionPending() && w.Core().QueueHolds(DO_VALUE);
}

// Looks into the simulated probe's state, not the program's, so it shows what really arrived
// there. Blanks at the ends and NUL characters are taken off to let it compare with plain text;
// the channel must be a valid index.
QString simAlias(TProbeRig& rig, int channel)
{
    return QString::fromLatin1(rig.Sim.State().SEN[size_t(channel)].sAlias).trimmed().remove(QChar(0));
}

}  // namespace

// Runs the same dialog three times in a fixed order: Cancel, OK with saving, OK without saving.
// The third run depends on the second, since it expects the name "Wasser" that was written there.
TEST(ProbeChannelOptions, ThePanelButtonOfAChannelWritesItsNameAndUnitIntoTheProbeOrTakesThemAsRead)
{
    TProbeRig rig(channelState());
    ASSERT_TRUE(rig.StartSim(50));
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();
    TSensor& tmp = w.Core().QDL.SEN[1];
    ASSERT_EQ(tmp.iSensorID, 48);
    QPushButton* button = panelButton(w, QStringLiteral("BUTTON_OPTIONS_1"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());

    // Cancel: nothing changes, the polling goes on.
    ASSERT_TRUE(ProbeWaitFor([&] { return idle(w); }));
    const quint8 unit = tmp.READ.OUTPUT.iUnitID;
    // The handler has to be in place before the click: the dialog is modal, so click() comes back
    // after the handler has closed it, and the checks that follow see the finished result.
    VLTest_OnModal<TOptionsSenDlgForm>([](TOptionsSenDlgForm& d) {
        typeInto(d.EditAlias, QStringLiteral("verworfen"));
        d.CancelButton->click();
    });
    button->click();
    EXPECT_TRUE(tmp.READ.ALIAS.sAlias.isEmpty());
    EXPECT_EQ(tmp.READ.OUTPUT.iUnitID, unit);
    EXPECT_FALSE(w.Core().QueueHolds(DO_WRITE_SENOPT));

    // OK with "Einstellungen in Sonde speichern": the probe gets the name, the status
    // line says so, the label shows it.
    ASSERT_TRUE(ProbeWaitFor([&] { return idle(w); }));
    // Drops the requests recorded so far, so that the count of view writes below belongs to this
    // OK.
    rig.Sim.ClearRequests();
    // Filled inside the handler and compared after the read-back. A unit ID is unsigned, so the -1
    // cannot match one by chance if the handler did not run.
    int otherUnit = -1;
    VLTest_OnModal<TOptionsSenDlgForm>([&](TOptionsSenDlgForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Einstellungen ") + STR_Sensor(48));
        // A running recording offers the probe, unchecked.
        EXPECT_FALSE(d.CheckSave->isHidden());
        EXPECT_FALSE(d.CheckSave->isChecked());
        typeInto(d.EditAlias, QStringLiteral("Wasser"));
        // Picks an entry that differs from the current one: 0 becomes 1, and anything else becomes
        // 0. If the unit stayed the same, the check after the read-back would hold even without a
        // write.
        d.ComboBoxUnit->setCurrentIndex(d.ComboBoxUnit->currentIndex() == 0 ? 1 : 0);
        otherUnit = SET_UnitIDOfSensor(48, quint8(d.ComboBoxUnit->currentIndex()));
        d.EditComma->setValue(3);
        d.CheckSave->setChecked(true);
        d.OKButton->click();
    });
    button->click();
    // Looked at before events are processed again, while both jobs still wait. The read-back must
    // come second, or it would fetch the old settings and put them over the new ones.
    EXPECT_EQ(ProbeQueuedJobs(w), (std::vector<int>{DO_WRITE_SENOPT, DO_READ_SENOPT}));
    EXPECT_EQ(w.StatusLabel(TProbeStatusLabel::Text)->text(), QStringLiteral("Einstellungen werden gespeichert .."));
    // The label already carries the new name here, although nothing has been waited for since the
    // click: the panel does not wait for the probe's answer.
    EXPECT_EQ(panelText(w, QStringLiteral("NAME_SEN_1")), QStringLiteral("Wasser"));
    ASSERT_TRUE(ProbeWaitFor([&] { return VLTest_Requests(rig.Sim, VLSimProbe::PBCB_VALUE_VIEW_WRITE) > 0; }));
    ASSERT_TRUE(ProbeWaitFor([&] { return idle(w) && simAlias(rig, 1) == QStringLiteral("Wasser"); }))
        << qPrintable(simAlias(rig, 1));
    // The low three bits carry the decimals, here 3. The mask leaves out the higher bits, such as
    // 0x08, which goes with the depth to water of an analog input.
    EXPECT_EQ(rig.Sim.State().SEN[1].iViewFormat & 0x07, 3);
    // Read back from the probe.
    EXPECT_EQ(CP_ToUnicode(tmp.READ.ALIAS.sAlias), QStringLiteral("Wasser"));
    EXPECT_EQ(tmp.READ.OUTPUT.iUnitID, otherUnit);

    // OK without the probe: taken over as read, nothing sent.
    rig.Sim.ClearRequests();
    VLTest_OnModal<TOptionsSenDlgForm>([](TOptionsSenDlgForm& d) {
        EXPECT_EQ(d.EditAlias->text(), QStringLiteral("Wasser"));
        typeInto(d.EditAlias, QStringLiteral("Nur hier"));
        d.EditComma->setValue(1);
        d.OKButton->click();
    });
    button->click();
    EXPECT_FALSE(w.Core().QueueHolds(DO_WRITE_SENOPT));
    EXPECT_EQ(CP_ToUnicode(tmp.READ.ALIAS.sAlias), QStringLiteral("Nur hier"));
    EXPECT_EQ(tmp.READ.OUTPUT.iPrec, 1);
    EXPECT_EQ(panelText(w, QStringLiteral("NAME_SEN_1")), QStringLiteral("Nur hier"));
    // That nothing is sent can only be shown by letting time pass: at least five further requests
    // must go by, for example from 20 to 25, before the count of view writes is trusted to be
    // zero.
    const int requests = rig.Sim.Counters().iRequests;
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.Sim.Counters().iRequests > requests + 4; }));
    EXPECT_EQ(VLTest_Requests(rig.Sim, VLSimProbe::PBCB_VALUE_VIEW_WRITE), 0);
    EXPECT_EQ(simAlias(rig, 1), QStringLiteral("Wasser"));
    // The polled values keep the decimals taken over.
    EXPECT_EQ(tmp.READ.OUTPUT.iPrec, 1);
    // The comma is the decimal separator, which a value formatted with one decimal has to contain.
    EXPECT_TRUE(panelText(w, QStringLiteral("PROBE_VAL_1_SEN_0")).contains(u',')) << qPrintable(panelText(w, QStringLiteral("PROBE_VAL_1_SEN_0")));
    VLTest_LookAt(w, QStringLiteral("probe"), QStringLiteral("probe_channel_options"));
}

// An analog input has a dialog and a write request of its own. Its save box starts ticked, while
// the one of the temperature channel starts unticked under the same running recording.
TEST(ProbeChannelOptions, AnAnalogInputShownAsDepthToWaterGoesIntoTheProbeAndItsModeButtonFollows)
{
    TProbeRig rig(channelState());
    ASSERT_TRUE(rig.StartSim(50));
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();
    ASSERT_TRUE(w.Core().QDL.SEN[2].IsAI());
    QPushButton* mode = panelButton(w, QStringLiteral("BUTTON_MODE_2"));
    ASSERT_NE(mode, nullptr);
    // The starting text is pinned down so that "Abstich" further below is proven to be a change
    // made by OK.
    ASSERT_EQ(mode->text(), QStringLiteral("Normierung"));
    ASSERT_TRUE(ProbeWaitFor([&] { return idle(w); }));
    rig.Sim.ClearRequests();
    VLTest_OnModal<TOptionsSenAIDlgForm>([](TOptionsSenAIDlgForm& d) {
        EXPECT_FALSE(d.CheckBoxSave->isHidden());
        EXPECT_TRUE(d.CheckBoxSave->isChecked());
        typeInto(d.EditAlias, QStringLiteral("Brunnen 7"));
        // click() acts as a user does and emits clicked as well as toggled, which a plain
        // setChecked would not. The dialog answers by putting the unit to m while it is still
        // open.
        d.CheckBoxAbstich->click();
        EXPECT_EQ(d.EditAliasUnit->text(), QStringLiteral("m"));
        d.OKButton->click();
    });
    panelButton(w, QStringLiteral("BUTTON_OPTIONS_2"))->click();
    EXPECT_EQ(ProbeQueuedJobs(w), (std::vector<int>{DO_WRITE_SENOPT, DO_READ_SENOPT}));
    // The button fetched before the dialog opened is still the one in use: its text and tool tip
    // change in place.
    EXPECT_EQ(mode->text(), QStringLiteral("Abstich"));
    EXPECT_EQ(mode->toolTip(), QStringLiteral("Abstich einstellen"));
    EXPECT_EQ(panelText(w, QStringLiteral("NAME_SEN_2")), QStringLiteral("Brunnen 7"));
    EXPECT_EQ(w.StatusLabel(TProbeStatusLabel::Text)->text(), QStringLiteral("Einstellungen werden gespeichert .."));
    ASSERT_TRUE(ProbeWaitFor([&] { return VLTest_Requests(rig.Sim, VLSimProbe::PBCB_VALUE_VIEW_WRITE_ADC) > 0; }));
    ASSERT_TRUE(ProbeWaitFor([&] { return idle(w) && simAlias(rig, 2) == QStringLiteral("Brunnen 7"); }));
    // Bit 0x08 of the view format is the depth to water ticked in the dialog, now held by the
    // probe itself.
    EXPECT_TRUE(rig.Sim.State().SEN[2].iViewFormat & 0x08);
}

// The list dialog gathers the edits of the channel dialogs and hands them over at its own OK,
// first into the probe and then, in a second round, to the program alone.
TEST(ProbeChannelOptions, TheChannelListOfTheRecordingMenuEditsChannelsAndWritesThemTogether)
{
    TProbeRig rig(channelState());
    ASSERT_TRUE(rig.StartSim(50));
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();
    QAction* global = w.Action(QStringLiteral("OptionsSenGlobal"));
    ASSERT_NE(global, nullptr);
    ASSERT_TRUE(global->isEnabled() && global->isVisible());
    ASSERT_TRUE(ProbeWaitFor([&] { return idle(w); }));
    rig.Sim.ClearRequests();
    VLTest_OnModal<TOptionsSenSelectDlgForm>([](TOptionsSenSelectDlgForm& d) {
        ASSERT_EQ(d.ListOfSen->count(), 3);
        EXPECT_TRUE(d.CheckSave->isChecked());
        ProbeShot(d, QStringLiteral("sensor_select"));
        // Registered inside the outer handler because the channel dialog opens from within the
        // list. It must be ready before BtnOptions is clicked, as that click returns only when the
        // inner dialog has closed.
        VLTest_OnModal<TOptionsSenDlgForm>([](TOptionsSenDlgForm& s) {
            ProbeShot(s, QStringLiteral("sensor_options_filled"));
            typeInto(s.EditAlias, QStringLiteral("Pegel Nord"));
            s.OKButton->click();
        });
        // The row comes before the button, which opens the options of the current row; row 0 is
        // the pressure channel.
        d.ListOfSen->setCurrentRow(0);
        d.BtnOptions->click();
        d.OKButton->click();
    });
    global->trigger();
    EXPECT_EQ(ProbeQueuedJobs(w), (std::vector<int>{DO_WRITE_SENOPT, DO_READ_SENOPT}));
    EXPECT_EQ(panelText(w, QStringLiteral("NAME_SEN_0")), QStringLiteral("Pegel Nord"));
    EXPECT_EQ(w.StatusLabel(TProbeStatusLabel::Text)->text(), QStringLiteral("Einstellungen werden gespeichert .."));
    ASSERT_TRUE(ProbeWaitFor([&] { return idle(w) && simAlias(rig, 0) == QStringLiteral("Pegel Nord"); }));
    // One view write: the channels not edited are not sent.
    EXPECT_EQ(VLTest_Requests(rig.Sim, VLSimProbe::PBCB_VALUE_VIEW_WRITE), 1);

    // Without "Einstellungen in Sonde speichern" the list's edits are taken over as read.
    VLTest_OnModal<TOptionsSenSelectDlgForm>([](TOptionsSenSelectDlgForm& d) {
        VLTest_OnModal<TOptionsSenDlgForm>([](TOptionsSenDlgForm& s) {
            typeInto(s.EditAlias, QStringLiteral("Luft"));
            s.OKButton->click();
        });
        d.ListOfSen->setCurrentRow(1);
        d.BtnOptions->click();
        // Unticked after the channel dialog was already confirmed, and still nothing is written:
        // where the edits go is decided when the list closes, not when a single channel does.
        d.CheckSave->setChecked(false);
        d.OKButton->click();
    });
    global->trigger();
    EXPECT_FALSE(w.Core().QueueHolds(DO_WRITE_SENOPT));
    EXPECT_EQ(CP_ToUnicode(w.Core().QDL.SEN[1].READ.ALIAS.sAlias), QStringLiteral("Luft"));
    EXPECT_EQ(panelText(w, QStringLiteral("NAME_SEN_1")), QStringLiteral("Luft"));
}

TEST(ProbeHelpLines, F1ShowsAndHidesTheKeyReferenceOfTheGraphPageAndKeepsTheChoice)
{
    TProbeRig rig;
    ASSERT_TRUE(rig.StartSim(50));
    TMainForm& w = rig.Open({});
    // The wait also covers the graph page's tab, since the panel under test belongs to that page.
    ASSERT_TRUE(ProbeWaitFor([&] { return w.Core().IsConnected && w.Core().QueueHolds(DO_VALUE) &&
                                          w.Pages()->isTabVisible(w.Pages()->indexOf(w.TabPage(TProbeTab::Graph))); },
                             30000));
    QWidget* info = w.GraphPageForm().InfoPanel();
    ASSERT_EQ(info->objectName(), QStringLiteral("PanelGrpInfo"));
    // isHidden asks for the panel's own state, so it holds while another page is in front;
    // isVisible would be false there whatever F1 did.
    EXPECT_TRUE(info->isHidden());
    const TVLSettings key{QString(VLPrb::KeyProbe)};
    w.activateWindow();
    // A shortcut is matched in the active window, so the key would go astray if it were sent
    // earlier.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto f1 = [&] {
        QTest::keyClick(w.windowHandle(), Qt::Key_F1);
        QCoreApplication::processEvents();
    };
    f1();
    EXPECT_FALSE(info->isHidden());
    // The default handed to ReadBool is the opposite of what is expected, here and after the
    // second F1, so a value that was not stored fails the check.
    EXPECT_TRUE(key.ReadBool(VLPrb::ShowInfo, false));
    EXPECT_TRUE(info->findChildren<QLabel*>().size() > 10);
    w.Pages()->setCurrentWidget(w.TabPage(TProbeTab::Graph));
    ProbeShot(w, QStringLiteral("probe_graph_help_lines"));
    f1();
    EXPECT_TRUE(info->isHidden());
    EXPECT_FALSE(key.ReadBool(VLPrb::ShowInfo, true));
    // Switched on, it shows again after the next connect.
    f1();
    w.Core().ConnectOFF();
    w.Core().ConnectON();
    ASSERT_TRUE(ProbeWaitFor([&] { return w.Core().IsConnected; }, 30000));
    // The graph tab may not be back at the moment of the connect, so the check is a relation: the
    // panel is shown exactly when the tab is. With the tab visible, both sides are false.
    EXPECT_EQ(info->isHidden(), !w.Pages()->isTabVisible(w.Pages()->indexOf(w.TabPage(TProbeTab::Graph))));
}

TEST(ProbeAdminBar, TheFailedCommandIsTwoUpperCaseHexDigitsFollowedByALowerCaseH)
{
    TProbeRig rig;
    ASSERT_TRUE(rig.StartSim(0));
    TMainForm& w = rig.Open({QStringLiteral("ADMIN=TRUE")});
    QWidget* bar = w.findChild<QWidget*>(QStringLiteral("AdminBar"));
    ASSERT_NE(bar, nullptr);
    const QList<QLabel*> panels = bar->findChildren<QLabel*>();
    // The panels are addressed by position below: 0 starts with "ACTIVE=", 1 holds the failed
    // command.
    ASSERT_EQ(panels.size(), 3);
    ASSERT_TRUE(ProbeWaitFor([&] { return panels[0]->text().startsWith(QStringLiteral("ACTIVE=")); }));
    // FailedCmd is global, so its value is put back at the end for the tests that follow. The
    // check in between is an EXPECT on purpose of that: a failing ASSERT would leave the function
    // before the restore.
    const int former = FailedCmd;
    // 0x3A has a letter among its digits, so "3Ah" tells upper case from "3ah" and hexadecimal
    // from the decimal 58.
    FailedCmd = 0x3A;
    EXPECT_TRUE(ProbeWaitFor([&] { return panels[1]->text() == QStringLiteral("Failed CMD=3Ah"); }))
        << qPrintable(panels[1]->text());
    FailedCmd = former;
}

TEST(ProbeActionHandlers, EveryActionOfTheWindowHasAHandler)
{
    TProbeRig rig;
    TMainForm& w = rig.Open({});
    QStringList without = ProbeActionsWithoutHandler(w);
    // No control is bound to these: the shared members of the numbered families, reached
    // only through their numbered actions, which hand over the channel; and the table's
    // level modes, which this program enables by the references but offers in no menu
    // (a click on a column head changes a column's mode).
    const QStringList unbound = {QStringLiteral("ChangeMode"),     QStringLiteral("SetModeREL"),
                                 QStringLiteral("OptionsSen"),     QStringLiteral("TableSelectPuS"),
                                 QStringLiteral("TableSelectROK"), QStringLiteral("TableSelectGOK"),
                                 QStringLiteral("TableSelectNN")};
    // removeAll does nothing for a name that is not in the list, so an exception that gains a
    // handler does not fail the test. Names left over are printed by the check.
    for (const QString& s : unbound)
        without.removeAll(s);
    EXPECT_TRUE(without.isEmpty()) << qPrintable(without.join(u' '));
}
