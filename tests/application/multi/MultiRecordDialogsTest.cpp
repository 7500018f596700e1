// The recording, confirmation, control-job, resume and protocol-entry dialogs of the
// multi-channel logger program driven as an operator drives them: what they list and
// refuse, what OK writes and Cancel leaves alone; and the recording programmed, resumed
// and read out through them against the simulated logger.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

#include "MultiTestSupport.h"
#include "MesTableManagerDlg.h"
#include "ReadOptionsDlg.h"
#include "TandorV2ControlHPCDlg.h"
#include "TandorV2CtrlPanels.h"
#include "TandorV2Decl.h"
#include "TandorV2FormDialogs.h"
#include "TandorV2Main.h"
#include "TandorV2MainForm.h"
#include "TandorV2RecordHPCConfirmDlg.h"
#include "TandorV2RecordHPCDlg.h"
#include "TandorV2RecordPlan.h"
#include "TandorV2StartDlg.h"
#include "VLCtrl.h"
#include "VLCtrlTableDlg.h"
#include "VLCtrlTablesGrid.h"
#include "VLPicker.h"
#include "VLExecWDB.h"
#include "VLMessageBox.h"
#include "VLMessageService.h"
#include "VLSettings.h"
#include "VLString.h"
#include "VLTestImages.h"
#include "VLTestPlace.h"
#include "VLTestTextFit.h"
#include "VLTestModalGuard.h"
#include "VLTestPrint.h"
#include "VLTime.h"
#include "VLTimeUTC.h"
#include "VLWarnSystimeDlg.h"

namespace LS = LoggerSim;
using namespace TandorV2;

namespace {

// Settings key shared by the dialogs under test and the TVLSettings reads that check them. Both
// sides must use the same key, otherwise the checks on stored values would look in a different
// place from the one the dialogs write to.
const QString Key = KeyTandorV2;



// Fills AFolder with ACount one-item tables and one unreadable file. With ACount 2 the folder
// holds tab1 and tab2, named TAB1 and TAB2, plus "kaputt", so a list built from it must show two
// entries. The ASSERT leaves only this helper: after a failed write the calling test is marked as
// failed but still runs on.
void WriteTables(const QString& AFolder, int ACount)
{
    QDir().mkpath(AFolder);
    for (int i = 0; i < ACount; ++i) {
        TVLCtrlTable t;
        t.sName = QStringLiteral("TAB%1").arg(i + 1);
        t.sNameLong = QStringLiteral("Pumpversuch %1").arg(i + 1);
        t.AddItem({10, quint32(i + 1)});
        ASSERT_TRUE(t.WriteToJSONFile(AFolder + QStringLiteral("/tab%1").arg(i + 1) + QLatin1String(CTRL_TAB_EXTX)));
    }
    // A file that does not read as a table is skipped.
    TVLTestHome::WriteFile(AFolder + QStringLiteral("/kaputt") + QLatin1String(CTRL_TAB_EXTX), "{ nein");
}

// Fixture for the dialogs without a connection: a prepared logger structure, scripted message
// boxes and a fixed clock. The member order matters. The folder path is built from home, and the
// scope takes the address of boxes, so both must be declared after what they use; destruction then
// runs in reverse and ends the scope before the boxes go.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        MultiSmallLogger(w);
        w.TIME.Actual = MultiUTC(2026, 7, 1, 10, 0, 5);  // 12:00:05 local
        // Three readable tables, TAB1 to TAB3, which the tests select by the zero-based indexes 0
        // to 2.
        WriteTables(setup, 3);
    }
    // The same instant as the logger's clock set in SetUp. The time proposals and the check for a
    // start in the past therefore begin from one common time, 12:00:05 local.
    qint32 now = MultiUTC(2026, 7, 1, 10, 0, 5);
    // Reads the member when called, not when created, so a test that changes now moves the clock
    // for a dialog already holding this function.
    std::function<qint32()> clock = [this] { return now; };
    TVLTestHome home;
    TVLScriptedMessages boxes;
    TVLMessageServiceScope scope{&boxes};
    TVLTarget_WDLV2 w;
    QString setup = home.Documents() + QStringLiteral("/setup");
};

}  // namespace

// Takes the recording dialog through its refusals to an accepted OK, then checks the write
// structure and the settings, and finally shows the dialog again to see what it remembers.
// Handlers are handed over before Execute because that call returns only after the dialog has
// closed.
TEST_F(Dialogs, RecordingListsRefusesFiltersAndWritesOnOK)
{
    // An index beyond the three tables in the folder. The dialog must fall back to the first
    // entry, and the later OK replaces the stored 5 by 0.
    TVLSettings(Key).WriteInteger(QStringLiteral("CtrlTableIndex"), 5);
    TRecordHPCDlgForm d;
    d.SettingsKey = Key;
    d.SetupFolder = setup;
    VLTest_OnModal<TRecordHPCDlgForm>([&](TRecordHPCDlgForm& f) {
        EXPECT_FALSE(VLTest_SaveArtefact(VLTest_Render(f), QStringLiteral("record")).isEmpty());
        EXPECT_TRUE(VLTest_TextsFit(f, VLTest_Place().Label + u'/' + QStringLiteral("record")));
        TCtrlPanels& p = *f.Panels;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Aufzeichnung neu programmieren"));
        ASSERT_EQ(p.ComboBoxTable->count(), 3);
        EXPECT_EQ(p.ComboBoxTable->currentIndex(), 0);
        EXPECT_EQ(p.ComboBoxTable->itemText(0), QStringLiteral("TAB1,  Pumpversuch 1"));
        EXPECT_TRUE(p.RadioDelta->isChecked());
        EXPECT_FALSE(p.GroupTable->isEnabled());
        EXPECT_EQ(p.EditDelta->value(), 5);
        // The proposals in local time: the next full hour and day after the logger's clock.
        EXPECT_EQ(p.EditStartDate->date(), QDate(2026, 7, 1));
        EXPECT_EQ(p.EditStartTime->time(), QTime(13, 0));
        EXPECT_EQ(p.EditStopDate->date(), QDate(2026, 7, 2));
        // 02:00 local on 2 July is 00:00 UTC at the two-hour summer offset. The proposed end thus
        // lies on the UTC day change and not on local midnight.
        EXPECT_EQ(p.EditStopTime->time(), QTime(2, 0));
        EXPECT_FALSE(p.EditStartDate->isEnabled());
        ASSERT_EQ(f.CheckListBoxAI->count(), 2);
        EXPECT_EQ(f.CheckListBoxAI->item(0)->checkState(), Qt::Unchecked);
        ASSERT_EQ(f.CheckListBoxPBi8144->count(), 2);
        EXPECT_TRUE(f.CheckListBoxPBi8144->item(0)->text().endsWith(QStringLiteral(", 3 Sensoren")));
        EXPECT_EQ(f.CheckListBoxPBi8144->item(0)->checkState(), Qt::Checked);
        // The port without channels is listed, disabled and unchecked.
        EXPECT_FALSE(f.CheckListBoxPBi8144->item(1)->flags() & Qt::ItemIsEnabled);
        EXPECT_EQ(f.CheckListBoxPBi8144->item(1)->checkState(), Qt::Unchecked);

        // No channel: the box, and the dialog stays.
        f.CheckListBoxPBi8144->item(0)->setCheckState(Qt::Unchecked);
        f.BtnOK->click();
        EXPECT_EQ(boxes.ShownTexts(), QStringList{QString::fromUtf8(TextNoChannel)});
        EXPECT_TRUE(f.isVisible());
        // A start the clock has passed as well: both boxes.
        boxes.Shown.clear();
        p.RadioStartAt->setChecked(true);
        EXPECT_TRUE(p.EditStartDate->isEnabled());
        // One second before the clock's 12:00:05, with the date left at the proposed 1 July. This
        // is the closest whole second that must still be refused.
        p.EditStartTime->setTime(QTime(12, 0, 4));
        f.BtnOK->click();
        // Both complaints come from one click, the start first and the channels second, so the
        // check does not stop at the first thing it finds wrong.
        EXPECT_EQ(boxes.ShownTexts(),
                  (QStringList{QString::fromUtf8(TextStartPast), QString::fromUtf8(TextNoChannel)}));
        EXPECT_TRUE(f.isVisible());

        // Names take upper-case letters, digits and signs only.
        f.EditRecName->lineEdit()->clear();
        // Typed key by key, because the filter and the change to upper case act on typing. The
        // name must come out as ABC after the two refused characters as well.
        QTest::keyClicks(f.EditRecName->lineEdit(), QStringLiteral("abc"));
        // A key that types "ä" (QTest knows only ASCII keys by text) and the backslash.
        QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00e4"));
        // sendEvent delivers at once and does not take ownership, which is why the event may live
        // on the stack.
        QApplication::sendEvent(f.EditRecName->lineEdit(), &umlaut);
        QTest::keyClicks(f.EditRecName->lineEdit(), QStringLiteral("\\"));
        EXPECT_EQ(f.EditRecName->currentText(), QStringLiteral("ABC"));
        f.EditProject->lineEdit()->setText(QStringLiteral("FELD NORD"));

        p.RadioTable->setChecked(true);
        EXPECT_TRUE(p.GroupTable->isEnabled());
        EXPECT_FALSE(p.GroupDelta->isEnabled());
        p.RadioDelta->setChecked(true);
        // Two with the hour unit gives 2 * 3600 = 7200 seconds in the control entry, while the
        // settings keep the number 2 and the unit separately.
        p.EditDelta->setValue(2);
        p.RadioHrs->setChecked(true);
        // 12:30 local is 10:30 UTC and lies after the clock, so this start is accepted. The
        // start-at choice is still set from the refused attempt above.
        p.EditStartTime->setTime(QTime(12, 30));
        // The second analog entry sets bit 1, giving mask 2; the first probe port below sets bit
        // 0, giving mask 1.
        f.CheckListBoxAI->item(1)->setCheckState(Qt::Checked);
        f.CheckListBoxPBi8144->item(0)->setCheckState(Qt::Checked);
        boxes.Shown.clear();
        f.BtnOK->click();
        EXPECT_TRUE(boxes.Shown.isEmpty());
    });
    // The return values used throughout are 1 for an accepted dialog and 2 for one that was
    // cancelled or closed.
    ASSERT_EQ(d.Execute(w, clock), 1);
    VLTest_OnModal<TRecordHPCConfirmDlgForm>([](TRecordHPCConfirmDlgForm& f) {
        EXPECT_FALSE(VLTest_SaveArtefact(VLTest_Render(f), QStringLiteral("record_confirm")).isEmpty());
        EXPECT_TRUE(VLTest_TextsFit(f, VLTest_Place().Label + u'/' + QStringLiteral("record_confirm")));
        f.BtnCancel->click();
    });
    bool tocx = false, pbx = false;
    TRecordHPCConfirmDlgForm confirm;
    // Cancelling the summary does not clear what the recording dialog wrote, so the checks below
    // still find the complete program in w.WRITE.
    EXPECT_EQ(confirm.Execute(w, tocx, pbx), 2);
    const TControlWDL& c = w.WRITE.CTRL[0];
    // In this field 1 stands for the fixed interval; the tests that choose a table expect 2.
    EXPECT_EQ(c.iOptions, 1);
    EXPECT_EQ(c.DELTA, 7200);
    EXPECT_EQ(c.Start, MultiUTC(2026, 7, 1, 10, 30));
    EXPECT_EQ(c.Priority, 1);
    EXPECT_EQ(w.WRITE.iMaskAI, 2u);
    EXPECT_EQ(w.WRITE.iMaskPB, 1u);
    EXPECT_EQ(w.WRITE.Name, QByteArray("ABC"));
    EXPECT_EQ(w.WRITE.TS_Name, QByteArray("FELD NORD"));
    const TVLSettings s(Key);
    EXPECT_EQ(s.ReadInteger(QStringLiteral("CtrlDelta"), 0), 2);
    EXPECT_EQ(s.ReadInteger(QStringLiteral("CtrlDeltaUnit"), 0), 2);
    // Written although the interval was chosen and not the table: the index of the list's current
    // entry is stored along with the rest.
    EXPECT_EQ(s.ReadInteger(QStringLiteral("CtrlTableIndex"), -1), 0);
    EXPECT_EQ(s.ReadString(QStringLiteral("RecWriteRecName"), QString()), QStringLiteral("ABC"));
    EXPECT_EQ(s.ReadInteger(QStringLiteral("iMaskAI"), 0), 2);

    // Shown again: the remembered names and channels.
    VLTest_OnModal<TRecordHPCDlgForm>([&](TRecordHPCDlgForm& f) {
        EXPECT_EQ(f.EditRecName->currentText(), QStringLiteral("ABC"));
        EXPECT_EQ(f.EditName->currentText(), QString());
        EXPECT_EQ(f.CheckListBoxAI->item(1)->checkState(), Qt::Checked);
        EXPECT_EQ(f.CheckListBoxAI->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(f.Panels->EditDelta->value(), 2);
        EXPECT_TRUE(f.Panels->RadioHrs->isChecked());
        // The interval, unit, names and inputs are remembered, but not the picked start. A start
        // time from an earlier programming would usually have passed, and here the dialog goes
        // back to starting at once.
        EXPECT_TRUE(f.Panels->RadioStartNow->isChecked());
        f.BtnCancel->click();
    });
    EXPECT_EQ(d.Execute(w, clock), 2);
}

// Leaves the dialog in three ways after a refused OK and further edits. Neither the write
// structure nor the settings may keep a trace of the attempt.
TEST_F(Dialogs, CancelEscapeAndTheCloseBoxWriteNothing)
{
    TRecordHPCDlgForm d;
    d.SettingsKey = Key;
    d.SetupFolder = setup;
    // Marker values that no choice in the dialog would produce, so a start or stop left behind by
    // the refused OK is noticed.
    w.WRITE.CTRL[0].Start = 77;
    w.WRITE.CTRL[0].Stop = 88;
    const std::function<void(TRecordHPCDlgForm&)> ends[] = {
        [](TRecordHPCDlgForm& f) { f.BtnCancel->click(); },
        [](TRecordHPCDlgForm& f) { QTest::keyClick(&f, Qt::Key_Escape); },
        [](TRecordHPCDlgForm& f) { f.close(); },
    };
    // One complete showing for each way out, on the same dialog object and the same structure, so
    // a leak from one round would also show in the next.
    for (const auto& end : ends) {
        VLTest_OnModal<TRecordHPCDlgForm>([&](TRecordHPCDlgForm& f) {
            f.Panels->RadioStartAt->setChecked(true);
            f.Panels->EditStartTime->setTime(QTime(11, 0));  // refused: the written start stays unsent
            f.BtnOK->click();
            // Changed after the refusal, so that the check below can tell an interval stored on
            // leaving from one never stored.
            f.Panels->EditDelta->setValue(9);
            end(f);
        });
        EXPECT_EQ(d.Execute(w, clock), 2);
        EXPECT_EQ(w.WRITE.CTRL[0].Start, 77);
        EXPECT_EQ(w.WRITE.CTRL[0].Stop, 88);
        // The first probe port is proposed as checked, so a mask written by the attempt would be 1
        // here.
        EXPECT_EQ(w.WRITE.iMaskPB, 0u);
        EXPECT_FALSE(TVLSettings(Key).ReadInteger(QStringLiteral("CtrlDelta"), -1) == 9);
        // The default "-" separates a name that was never stored from one stored as an empty text.
        EXPECT_EQ(TVLSettings(Key).ReadString(QStringLiteral("RecWriteRecName"), QStringLiteral("-")), QStringLiteral("-"));
    }
}

// Shows one form object twice with different programs, because a memo that is only added to would
// still carry the lines of the first showing.
TEST_F(Dialogs, ConfirmationShowsOnlyTheNewSummary)
{
    TRecordHPCConfirmDlgForm d;
    w.WRITE.CTRL[0].iOptions = 1;
    w.WRITE.CTRL[0].DELTA = 60;
    w.WRITE.CTRL[0].Stop = WDL_CTRL_OPEN_END;
    w.WRITE.iMaskAI = 1;
    w.WRITE.Name = "ERSTE";
    bool tocx = false, pbx = false;
    VLTest_OnModal<TRecordHPCConfirmDlgForm>([&](TRecordHPCConfirmDlgForm& f) {
        EXPECT_EQ(f.Memo->toPlainText(), ConfirmLines(w).join(QLatin1Char('\n')));
        EXPECT_TRUE(f.Memo->isReadOnly());
        EXPECT_FALSE(f.CheckBoxClearTOCx->isChecked());
        f.CheckBoxClearTOCx->setChecked(true);
        f.CheckBoxClearPBx->setChecked(true);
        f.BtnOK->click();
    });
    // The two ticks come back through the reference arguments, which both started as false.
    ASSERT_EQ(d.Execute(w, tocx, pbx), 1);
    EXPECT_TRUE(tocx);
    EXPECT_TRUE(pbx);

    w.WRITE.Name = "ZWEITE";
    // Moves the program from the analog input to the probe port. The second summary must then have
    // no analog line at all, and no line with the first name.
    w.WRITE.iMaskAI = 0;
    w.WRITE.iMaskPB = 1;
    VLTest_OnModal<TRecordHPCConfirmDlgForm>([&](TRecordHPCConfirmDlgForm& f) {
        const QStringList lines = f.Memo->toPlainText().split(QLatin1Char('\n'));
        EXPECT_EQ(lines, ConfirmLines(w));
        EXPECT_EQ(lines.filter(QStringLiteral("ERSTE")), QStringList());
        EXPECT_EQ(lines.filter(QStringLiteral("Analog-IN")), QStringList());
        EXPECT_EQ(lines.back(), QStringLiteral("Sonde [1]: PEGEL 1 mit 3 Sensoren"));
        // Both boxes start cleared on every showing.
        EXPECT_FALSE(f.CheckBoxClearTOCx->isChecked());
        EXPECT_FALSE(f.CheckBoxClearPBx->isChecked());
        f.BtnCancel->click();
    });
    EXPECT_EQ(d.Execute(w, tocx, pbx), 2);
}

// Compares the complete summary with what was picked, first for a table with start and end times
// and then for an interval at once. The second round reuses both dialog objects, so leftovers of
// the first would appear in its list.
TEST_F(Dialogs, TableProgramConfirmedLineForLineThenOnlyTheNextSummary)
{
    TRecordHPCDlgForm d;
    d.SettingsKey = Key;
    d.SetupFolder = setup;
    TRecordHPCConfirmDlgForm confirm;
    bool tocx = false, pbx = false;
    VLTest_OnModal<TRecordHPCDlgForm>([](TRecordHPCDlgForm& f) {
        TCtrlPanels& p = *f.Panels;
        f.EditProject->lineEdit()->setText(QStringLiteral("FELD SUED"));
        f.EditName->lineEdit()->setText(QStringLiteral("B 12"));
        f.EditRecName->lineEdit()->setText(QStringLiteral("PUMPVERSUCH"));
        p.RadioTable->setChecked(true);
        // Index 1 is the second table, which the summary names as TAB2.
        p.ComboBoxTable->setCurrentIndex(1);
        // Without repetition the table's options must be CTRL_OPTIONS_NONE.
        p.TableRepeat->setChecked(false);
        p.RadioStartAt->setChecked(true);
        p.EditStartDate->setDate(QDate(2026, 7, 1));
        p.EditStartTime->setTime(QTime(14, 30));
        p.RadioStopAt->setChecked(true);
        p.EditStopDate->setDate(QDate(2026, 7, 3));
        p.EditStopTime->setTime(QTime(8, 0));
        // The probe port is not touched: it is proposed as checked and therefore appears in the
        // expected summary without a click.
        f.CheckListBoxAI->item(0)->setCheckState(Qt::Checked);
        f.CheckListBoxDI->item(0)->setCheckState(Qt::Checked);
        f.BtnOK->click();
    });
    ASSERT_EQ(d.Execute(w, clock), 1);
    EXPECT_EQ(w.WRITE.CTRL[0].iOptions, 2);
    EXPECT_EQ(w.WRITE.CTRL[0].TABLE.iOptions, CTRL_OPTIONS_NONE);
    // 08:00 local on 3 July is 06:00 UTC. The structure holds UTC, while the summary shows the
    // local time again.
    EXPECT_EQ(w.WRITE.CTRL[0].Stop, MultiUTC(2026, 7, 3, 6, 0));
    QStringList shown;
    VLTest_OnModal<TRecordHPCConfirmDlgForm>([&](TRecordHPCConfirmDlgForm& f) {
        shown = f.Memo->toPlainText().split(QLatin1Char('\n'));
        f.BtnOK->click();
    });
    ASSERT_EQ(confirm.Execute(w, tocx, pbx), 1);
    // Times in local summer time, as the operator picked them.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("[DATEN]"), QStringLiteral("Messfeld/Projekt: FELD SUED"),
                                  QStringLiteral("Pegel/Messstelle: B 12"), QStringLiteral("Name            : PUMPVERSUCH"),
                                  QStringLiteral("[STEUERUNG]"), QStringLiteral("Messtabelle: TAB2"),
                                  QStringLiteral("[START/ENDE]"), QStringLiteral("Startzeit: 01.07.2026, 14:30:00"),
                                  QStringLiteral("Stopzeit: 03.07.2026, 08:00:00"), QStringLiteral("[SENSOREN]"),
                                  QStringLiteral("Sonde [1]: PEGEL 1 mit 3 Sensoren"),
                                  QStringLiteral("Analog-IN [1]: Temp Luft"), QStringLiteral("Digital-IN [1]: Tuer")}));

    // A second programming in the same run: a fixed interval at once, one input.
    VLTest_OnModal<TRecordHPCDlgForm>([](TRecordHPCDlgForm& f) {
        TCtrlPanels& p = *f.Panels;
        p.RadioDelta->setChecked(true);
        // 15 minutes are 900 seconds, the value given to GetDeltaStr in the expected lines.
        p.EditDelta->setValue(15);
        p.RadioMin->setChecked(true);
        p.RadioStartNow->setChecked(true);
        p.RadioStopNever->setChecked(true);
        // The inputs of the first round are remembered, so those not wanted must be unchecked
        // explicitly. Project and measuring point are left alone and are expected again as FELD
        // SUED and B 12.
        f.CheckListBoxAI->item(0)->setCheckState(Qt::Unchecked);
        f.CheckListBoxAI->item(1)->setCheckState(Qt::Checked);
        f.CheckListBoxDI->item(0)->setCheckState(Qt::Unchecked);
        f.CheckListBoxPBi8144->item(0)->setCheckState(Qt::Unchecked);
        f.EditRecName->lineEdit()->setText(QStringLiteral("ZWEITER"));
        f.BtnOK->click();
    });
    ASSERT_EQ(d.Execute(w, clock), 1);
    VLTest_OnModal<TRecordHPCConfirmDlgForm>([&](TRecordHPCConfirmDlgForm& f) {
        shown = f.Memo->toPlainText().split(QLatin1Char('\n'));
        f.BtnCancel->click();
    });
    EXPECT_EQ(confirm.Execute(w, tocx, pbx), 2);
    // Input numbers in the summary count from one: list entry 1 appears as Analog-IN [2].
    EXPECT_EQ(shown, (QStringList{QStringLiteral("[DATEN]"), QStringLiteral("Messfeld/Projekt: FELD SUED"),
                                  QStringLiteral("Pegel/Messstelle: B 12"), QStringLiteral("Name            : ZWEITER"),
                                  QStringLiteral("[STEUERUNG]"), QStringLiteral("Fester Takt ") + GetDeltaStr(900),
                                  QStringLiteral("[START/ENDE]"), QStringLiteral("Start: SOFORT"),
                                  QStringLiteral("Ende : keine Zeitbegrenzung"), QStringLiteral("[SENSOREN]"),
                                  QStringLiteral("Analog-IN [2]: Druck")}));
}

// A control job that starts at once replaces the running one, so OK asks first and only Yes closes
// the dialog. With a picked start time the question is left out, but the start must not lie before
// the last programmed job.
TEST_F(Dialogs, ControlJobAtOnceMustBeAnsweredYes)
{
    TControlHPCDlgForm d;
    d.SettingsKey = Key;
    d.SetupFolder = setup;
    TCtrlChoice stored;
    // Stores a table choice on purpose, to show that this dialog does not open with it.
    stored.IsDelta = false;
    stored.IsTable = true;
    stored.SaveToRegistry(Key);
    // One answer for each of the three OK clicks below, used in this order.
    boxes.Answers = {mrNo, mrCancel, mrYes};
    VLTest_OnModal<TControlHPCDlgForm>([&](TControlHPCDlgForm& f) {
        EXPECT_FALSE(VLTest_SaveArtefact(VLTest_Render(f), QStringLiteral("control")).isEmpty());
        EXPECT_TRUE(VLTest_TextsFit(f, VLTest_Place().Label + u'/' + QStringLiteral("control")));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Neuer Steuerungsauftrag"));
        // Always the fixed interval first, whatever was stored.
        EXPECT_TRUE(f.Panels->RadioDelta->isChecked());
        EXPECT_FALSE(f.Panels->TableRepeat->isEnabled());
        EXPECT_EQ(f.Panels->EditStartTime->time(), QTime(13, 0));
        f.Panels->RadioTable->setChecked(true);
        f.Panels->ComboBoxTable->setCurrentIndex(2);
        f.BtnOK->click();  // No
        EXPECT_TRUE(f.isVisible());
        f.BtnOK->click();  // Cancel
        EXPECT_TRUE(f.isVisible());
        f.BtnOK->click();  // Yes
    });
    ASSERT_EQ(d.Execute(w, clock), 1);
    ASSERT_EQ(boxes.Shown.size(), 3);
    EXPECT_TRUE(boxes.ShownTexts()[0].startsWith(QStringLiteral("Die aktive Steuerung wird ersetzt")));
    const TControlWDL& c = w.WRITE.CTRL[0];
    EXPECT_EQ(c.iOptions, 2);
    EXPECT_EQ(c.Name, QByteArray("TAB3"));
    // Start 0 means at once and goes with priority 0. The job with a picked time further down has
    // its time here and priority 1.
    EXPECT_EQ(c.Start, 0);
    EXPECT_EQ(c.Priority, 0);
    EXPECT_EQ(TVLSettings(Key).ReadInteger(QStringLiteral("CtrlTableIndex"), -1), 2);

    // A start time asks nothing; one before the last programmed job is refused.
    boxes.Shown.clear();
    // Makes entry 0 the last programmed job, starting at 12:00 UTC, which is 14:00 local. The
    // proposed 13:00 local lies after the clock but before that job, so the first OK is refused
    // for this reason alone.
    w.READ.iNumOfCtrl = 1;
    w.READ.CTRL[0].Start = MultiUTC(2026, 7, 1, 12, 0);
    VLTest_OnModal<TControlHPCDlgForm>([&](TControlHPCDlgForm& f) {
        f.Panels->RadioStartAt->setChecked(true);
        f.BtnOK->click();
        EXPECT_EQ(boxes.ShownTexts(), QStringList{QString::fromUtf8(TextStartBeforeCtrl)});
        // One second after the programmed job's start, the first whole second past it: 14:00:01
        // local is stored as 12:00:01 UTC.
        f.Panels->EditStartTime->setTime(QTime(14, 0, 1));
        f.BtnOK->click();
    });
    ASSERT_EQ(d.Execute(w, clock), 1);
    // Only the refusal was shown; the accepted OK added no question about replacing the active
    // control.
    EXPECT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(w.WRITE.CTRL[0].Start, MultiUTC(2026, 7, 1, 12, 0, 1));
    EXPECT_EQ(w.WRITE.CTRL[0].Priority, 1);
}

TEST_F(Dialogs, ResumeAtOnceOrAtAPickedLocalTime)
{
    TStartDlgForm d;
    // A marker that must survive Cancel; an accepted resume at once sets 0 instead.
    d.Start = 5;
    VLTest_OnModal<TStartDlgForm>([](TStartDlgForm& f) {
        EXPECT_TRUE(f.RadioStartNow->isChecked());
        EXPECT_EQ(f.EditStartTime->time(), QTime(13, 0));
        f.BtnCancel->click();
    });
    EXPECT_EQ(d.Execute(w), 2);
    EXPECT_EQ(d.Start, 5);
    VLTest_OnModal<TStartDlgForm>([](TStartDlgForm& f) { f.BtnOK->click(); });
    ASSERT_EQ(d.Execute(w), 1);
    EXPECT_EQ(d.Start, 0);
    VLTest_OnModal<TStartDlgForm>([&](TStartDlgForm& f) {
        f.RadioStartAt->setChecked(true);
        // The night in which Central European clocks jump from 02:00 to 03:00. 02:30 does not
        // exist then and must be refused, while 03:30 is summer time and becomes 01:30 UTC.
        f.EditStartDate->setDate(QDate(2027, 3, 28));
        f.EditStartTime->setTime(QTime(2, 30));
        f.BtnOK->click();
        EXPECT_EQ(boxes.ShownTexts(), QStringList{QString::fromUtf8(TextNoSuchTime)});
        EXPECT_TRUE(f.isVisible());
        f.EditStartTime->setTime(QTime(3, 30));
        f.BtnOK->click();
    });
    ASSERT_EQ(d.Execute(w), 1);
    EXPECT_EQ(d.Start, MultiUTC(2027, 3, 28, 1, 30));
}

// ------------------------------------------------------------ against the simulated logger

namespace {

// Fixture with a connected session. The simulator has to run before the program can connect to it,
// and a failed ASSERT in SetUp keeps the test body from running.
class Programming : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.StartSim());
        rig.Open({QStringLiteral("PRJROOT=") + rig.ProjectRoot(), QStringLiteral("PRJNAME=Projekt Eins")});
        ASSERT_TRUE(rig.Connect()) << rig.TraceText().toStdString();
    }
    TMultiRig rig;
};

}  // namespace

// Runs the recording action with its dialogs and then the jobs that carry the program to the
// logger. The results are read from the simulator's model, so they show what arrived there and not
// merely what the program meant to send.
TEST_F(Programming, F3ProgramsTheLoggerThroughTheDialogs)
{
    VLTest_OnModal<TVLWarnSystimeDlgForm>([](TVLWarnSystimeDlgForm& f) { f.BtnYes->click(); });
    VLTest_OnModal<TRecordHPCDlgForm>([](TRecordHPCDlgForm& f) {
        f.EditProject->lineEdit()->setText(QStringLiteral("FELD"));
        f.EditName->lineEdit()->setText(QStringLiteral("BRUNNEN 4"));
        f.EditRecName->lineEdit()->setText(QStringLiteral("TEST 1"));
        f.Panels->EditDelta->setValue(2);
        f.Panels->RadioMin->setChecked(true);
        // Checks the first entry and clears the others, so the expected mask is 1 however many
        // inputs there are. An empty list gives mask 0, which the digital check below allows for.
        for (QListWidget* l : {f.CheckListBoxAI, f.CheckListBoxDI})
            for (int i = 0; i < l->count(); ++i)
                l->item(i)->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
        f.BtnOK->click();
    });
    VLTest_OnModal<TRecordHPCConfirmDlgForm>([](TRecordHPCConfirmDlgForm& f) {
        EXPECT_TRUE(f.Memo->toPlainText().contains(QStringLiteral("Name            : TEST 1")));
        EXPECT_TRUE(f.Memo->toPlainText().contains(QStringLiteral("Start: SOFORT")));
        f.CheckBoxClearTOCx->setChecked(true);
        f.CheckBoxClearPBx->setChecked(true);
        f.BtnOK->click();
    });
    rig.Form().Action(QStringLiteral("RecWrite"))->trigger();
    // Runs on to the query job, so that the program has read the logger's new state before the
    // model and the status are compared.
    const std::vector<int> jobs = rig.RunThrough(VLExecWDB::DO_QUERY);
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(jobs.back(), VLExecWDB::DO_QUERY) << rig.TraceText().toStdString();
    const LS::TModel m = rig.Sim.Model();
    EXPECT_EQ(m.Rec.Name, QByteArray("TEST 1"));
    EXPECT_EQ(m.Rec.SiteName, QByteArray("FELD"));
    EXPECT_EQ(m.Rec.PointName, QByteArray("BRUNNEN 4"));
    EXPECT_EQ(m.Rec.MaskAI, 1u);
    EXPECT_EQ(m.Rec.MaskDI, rig.Core().WDL.NumOfDI() > 0 ? 1u : 0u);
    // The probe ports stay as the dialog proposed them, so the logger's mask is compared with the
    // one the program wrote and not with a fixed number.
    EXPECT_EQ(m.Rec.MaskPB, rig.Core().WDL.WRITE.iMaskPB);
    ASSERT_FALSE(m.Rec.Ctrl.empty());
    EXPECT_EQ(m.Rec.Ctrl[0].Kind, LS::WDDB_OPT_DELTA);
    // Two minutes, in seconds.
    EXPECT_EQ(m.Rec.Ctrl[0].Delta, 120);
    EXPECT_EQ(m.Rec.Ctrl[0].Start, 0);
    const int status = rig.Core().WDL.STATUS.iRecStatus;
    EXPECT_TRUE(status == 4 || status == 5) << status;
    // The session goes on and offers the running recording's actions.
    QAction* control = rig.Form().Action(QStringLiteral("RecControlNew"));
    EXPECT_TRUE(rig.Pump([&] { return control->isEnabled(); }, 5000));
}

TEST_F(Programming, ResumeAtOnceSendsStartZero)
{
    VLTest_OnModal<TStartDlgForm>([](TStartDlgForm& f) { f.BtnOK->click(); });
    ASSERT_TRUE(rig.Core().Execute(QStringLiteral("RecStart")));
    rig.RunThrough(VLExecWDB::DO_REC_START);
    const QList<QByteArray> sent = rig.Sent(LS::WDCB_RECCTRL_START);
    ASSERT_EQ(sent.size(), 1);
    // The user word, then the start.
    ASSERT_GE(sent[0].size(), 6);
    // Bytes 0 and 1 hold the user word and bytes 2 to 5 the start. Four zero bytes mean at once,
    // and the size check above makes sure they are all there.
    EXPECT_EQ(sent[0].mid(2, 4), QByteArray(4, '\0'));
}

// The logger has no room for another control job. The write must be tried once, reported with one
// box after the question, and leave connection, model and offered actions as they were.
TEST(MultiControlJob, AWriteTheLoggerRefusesGivesTheBufferFullBoxAndTheSessionGoesOn)
{
    TMultiRig rig;
    MultiFillRecording(rig.Sim, 5);
    // The logger holds as many control jobs as it can take.
    rig.Sim.Edit([](LS::TModel& m) { m.Rec.MaxCtrl = uint8_t(m.Rec.Ctrl.size()); });
    ASSERT_TRUE(rig.StartSim());
    rig.Open();
    ASSERT_TRUE(rig.Connect()) << rig.TraceText().toStdString();
    QAction* control = rig.Form().Action(QStringLiteral("RecControlNew"));
    // The action is not necessarily offered as soon as the connection stands, so jobs are pumped
    // until it is enabled; triggering a disabled action would do nothing.
    ASSERT_TRUE(rig.Pump([&] { return control->isEnabled(); }, 5000));
    const size_t before = rig.Sim.Model().Rec.Ctrl.size();

    rig.Boxes.Answers = {mrYes};
    VLTest_OnModal<TControlHPCDlgForm>([](TControlHPCDlgForm& f) {
        f.Panels->EditDelta->setValue(30);
        f.Panels->RadioSec->setChecked(true);
        f.BtnOK->click();
    });
    control->trigger();
    rig.RunThrough(VLExecWDB::DO_CONTROL);
    // Exactly one write request: a refusal is an answer and must not be repeated like a lost
    // reply.
    EXPECT_EQ(rig.Sim.RequestCount(LS::WDCB_RECDATA_CTRL_WRITE), 1);
    const QStringList shown = rig.Messages();
    ASSERT_EQ(shown.size(), 2) << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Die aktive Steuerung wird ersetzt")));
    EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Der Steuerungsauftrag konnte nicht gespeichert werden,\r\nweil der "
                                                   "Pufferspeicher für Steuerungsaufträge voll ist !")))
        << shown[1].toStdString();
    EXPECT_TRUE(rig.LogText().contains(QStringLiteral("Unable to save control item (buffer full)")));
    EXPECT_EQ(rig.Sim.Model().Rec.Ctrl.size(), before);
    // Nothing hangs on the refusal: the next job runs on the same connection and the
    // actions are offered again.
    EXPECT_FALSE(rig.Core().IsNewCmdPending);
    EXPECT_EQ(rig.RunJob(), VLExecWDB::DO_VALUE) << rig.TraceText().toStdString();
    EXPECT_TRUE(rig.Core().IsConnected);
    // Still the first connection, so the session was not quietly dropped and built up again after
    // the refusal.
    EXPECT_EQ(rig.Sim.AcceptedCount(), 1);
    EXPECT_TRUE(rig.Pump([&] { return control->isEnabled(); }, 5000));
}

namespace {

// Time of a stored record: its first four bytes.
quint32 RecordTime(const QByteArray& ARecords, int ASize, int AIndex)
{
    // The index is widened before the multiplication so that the offset is not computed in int.
    // AIndex must name a record inside the buffer, because the four bytes are then read without a
    // size check.
    const QByteArray r = ARecords.mid(qsizetype(AIndex) * ASize, 4);
    // Least significant byte first: 10 27 00 00 (hex) gives 0x2710 = 10000. Without the uchar cast
    // a byte from 0x80 upwards could be sign-extended and would spoil the higher bytes.
    return quint32(uchar(r[0])) | quint32(uchar(r[1])) << 8 | quint32(uchar(r[2])) << 16 | quint32(uchar(r[3])) << 24;
}

// Fixture with a connected logger that already holds a recording. It is filled before the
// connection, so the first and last record times are known when the read options are asked for.
class ReadRange : public ::testing::Test {
protected:
    void SetUp() override
    {
        MultiFillRecording(rig.Sim, 120);
        ASSERT_TRUE(rig.StartSim());
        rig.Open({QStringLiteral("PRJROOT=") + rig.ProjectRoot(), QStringLiteral("PRJNAME=Projekt Eins")});
        ASSERT_TRUE(rig.Connect()) << rig.TraceText().toStdString();
    }
    // The dialog's range for a choice made by AChoose.
    std::pair<quint32, quint32> Range(const std::function<void(TReadOptionsDlgForm&)>& AChoose)
    {
        // Start values that are not expected as a result, so a range the dialog failed to set
        // would not pass for a correct one.
        quint32 from = 1, to = 1;
        VLTest_OnModal<TReadOptionsDlgForm>([&](TReadOptionsDlgForm& f) {
            AChoose(f);
            f.OKButton->click();
        });
        EXPECT_EQ(rig.Form().FormDialogs().ReadOptions(rig.Core().WDL, from, to), 1);
        return {from, to};
    }
    TMultiRig rig;
};

}  // namespace

// Checks the ranges first without and then with a main file, since new data depends on what was
// already read. The order is essential: the first part needs the file still missing, the second
// needs a finished read-out.
TEST_F(ReadRange, EachChoiceGivesItsRangeAndThePeriodReadsThoseRecords)
{
    TVLTarget_WDLV2& w = rig.Core().WDL;
    const quint32 first = quint32(w.TIME.First), last = quint32(w.TIME.Last);
    ASSERT_GT(last, first);
    // Without a main file new data and all data read everything.
    ASSERT_FALSE(rig.Core().Files.MainDataReady());
    VLTest_OnModal<TReadOptionsDlgForm>([](TReadOptionsDlgForm& f) {
        EXPECT_EQ(f.LabelAccess->text(), QStringLiteral("noch keine Daten ausgelesen"));
        f.CancelButton->click();
    });
    quint32 from = 7, to = 7;
    EXPECT_EQ(rig.Form().FormDialogs().ReadOptions(w, from, to), 2);
    EXPECT_EQ(from, 7u);
    // Nothing is clicked but OK, so this is the preselected choice, new data.
    EXPECT_EQ(Range([](TReadOptionsDlgForm&) {}), std::make_pair(first, last));
    EXPECT_EQ(Range([](TReadOptionsDlgForm& f) { f.RAllData->setChecked(true); }), std::make_pair(first, last));

    // The automatic read-out of the connection first; then all data through the action:
    // the main file holds every record.
    rig.RunThrough(VLExecWDB::DO_READ);
    VLTest_OnModal<TReadOptionsDlgForm>([](TReadOptionsDlgForm& f) {
        f.RAllData->setChecked(true);
        f.OKButton->click();
    });
    ASSERT_TRUE(rig.Core().Execute(QStringLiteral("RecRead")));
    // Each call stops at the first read job it meets. The automatic read-out therefore had its own
    // call above, and this one covers the read requested through the action.
    rig.RunThrough(VLExecWDB::DO_READ);
    ASSERT_TRUE(rig.Core().Files.MainDataReady()) << rig.TraceText().toStdString();
    EXPECT_EQ(TVLTestHome::ReadFile(rig.Core().Files.MainDTA.GetPath()), rig.Sim.Records());

    // With the main file new data starts after its last record.
    const quint32 mainLast = rig.Core().Files.MainDTA.Last();
    // The last record in the file is not asked for again, hence the + 1. If the file already ends
    // with the logger's last record, the start lies one past the end.
    EXPECT_EQ(Range([](TReadOptionsDlgForm&) {}), std::make_pair(mainLast + 1, last));

    // A period picked in the times the table shows gives exactly those records.
    const QByteArray records = rig.Sim.Records();
    const int size = rig.Sim.Model().Layout.SizeWithT;
    const quint32 t10 = RecordTime(records, size, 10), t20 = RecordTime(records, size, 20);
    // Turns a record time into what the table shows: local time for a logger running in UTC, the
    // stored time as it is otherwise. The dialog has to undo exactly this for the range to come
    // back as t10 and t20.
    const auto shown = [&](quint32 ATime) { return DateTimeToQDateTime(TIME_GetWin32Time(w.IsUTC() ? TIME_UTCToLocal(ATime) : ATime)); };
    const auto period = Range([&](TReadOptionsDlgForm& f) {
        f.RPeriod->setChecked(true);
        f.EditFromDate->setDate(shown(t10).date());
        f.EditFromTime->setTime(shown(t10).time());
        f.EditToDate->setDate(shown(t20).date());
        f.EditToTime->setTime(shown(t20).time());
    });
    EXPECT_EQ(period, std::make_pair(t10, t20));
    int inside = 0;
    for (int i = 0; i < int(records.size() / size); ++i) {
        const quint32 t = RecordTime(records, size, i);
        inside += t >= period.first && t <= period.second;
    }
    // Records 10 to 20 with both ends included: 20 - 10 + 1 = 11.
    EXPECT_EQ(inside, 11);
}

// Three dialogs nested in one another: recording, table manager and table editor. Each inner
// handler is registered inside the outer one just before the call that opens its dialog, because
// that call does not return until the dialog has closed.
TEST(MultiTableManager, TheManagerButtonEditsTheSetupFolderAndTheListIsReadAgain)
{
    TMultiRig rig;
    ASSERT_TRUE(rig.StartSim());
    rig.Open();
    ASSERT_TRUE(rig.Connect()) << rig.TraceText().toStdString();
    const QString setup = rig.Core().Env.sPathSetup;
    ASSERT_FALSE(setup.isEmpty());
    WriteTables(setup, 2);
    TVLScriptedPicker picker;
    TVLPickerScope pickerScope(&picker);
    // The file name the new table is to be saved under, answered by the scripted picker in place
    // of a file dialog.
    picker.FileAnswers = {{setup + QStringLiteral("/neu") + QLatin1String(CTRL_TAB_EXTX)}};
    rig.Boxes.Answers = {mrYes};
    QStringList before, after;
    VLTest_OnModal<TRecordHPCDlgForm>([&](TRecordHPCDlgForm& f) {
        TCtrlPanels& p = *f.Panels;
        for (int i = 0; i < p.ComboBoxTable->count(); ++i)
            before << p.ComboBoxTable->itemText(i);
        p.RadioTable->setChecked(true);
        VLTest_OnModal<TMesTableManagerDlgForm>([](TMesTableManagerDlgForm& m) {
            EXPECT_EQ(m.windowTitle(), QStringLiteral("Messtabellen Manager"));
            // The unreadable file is not listed.
            ASSERT_EQ(m.TablesGrid->rowCount(), 2);
            VLTest_OnModal<TVLCtrlTableDlgForm>([](TVLCtrlTableDlgForm& e) {
                e.EditName->setText(QStringLiteral("NEU"));
                e.pTable->AddItem({5, 60});
                e.BtnOK->click();
            });
            m.BtnTabNewClick();
            EXPECT_EQ(m.TablesGrid->rowCount(), 3);
            // Listed by file name: "neu" comes first, then the first table.
            m.TablesGrid->setCurrentCell(1, 0);
            // Row 1 is TAB1 at this point, so NEU and TAB2 remain.
            m.BtnTabEraseClick();
            EXPECT_EQ(m.TablesGrid->rowCount(), 2);
            // Cancel only closes the manager. The new and the erased table have already taken
            // effect in the folder, as the list read afterwards shows.
            m.BtnCancel->click();
        });
        // Returns after the manager has closed, so the loop below sees the list as it was read
        // again.
        p.BtnTables->click();
        for (int i = 0; i < p.ComboBoxTable->count(); ++i)
            after << p.ComboBoxTable->itemText(i);
        f.BtnCancel->click();
    });
    EXPECT_EQ(rig.Form().FormDialogs().RecordHPC(rig.Core().WDL), 2);
    EXPECT_EQ(before, (QStringList{QStringLiteral("TAB1,  Pumpversuch 1"), QStringLiteral("TAB2,  Pumpversuch 2")}));
    ASSERT_EQ(after.size(), 2);
    // The new table was given no long name; the separator of comma and two spaces stays.
    EXPECT_EQ(after[0], QStringLiteral("NEU,  "));
    EXPECT_EQ(after[1], QStringLiteral("TAB2,  Pumpversuch 2"));
}
