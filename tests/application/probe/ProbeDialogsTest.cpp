// The dialogs of the probe program's operator actions on a device model of their own:
// the recording set-up rules (intervals, start and stop around the clock changes, the
// name keys, densities and heights), the recording wizard's paging and checks, the
// control dialog, the alarm threshold wizard and output options, the single-value
// dialogs and the channel references.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "AlarmPortOptionsDlg.h"
#include "ControlDlg.h"
#include "EditValueDlg.h"
#include "MesTableManagerDlg.h"
#include "ModeSenSelectDlg.h"
#include "ProbeDialogForms.h"
#include "ProbeRecordSetup.h"
#include "ProbeTestSupport.h"
#include "RecordDlg.h"
#include "RecordWrnDlg.h"
#include "SetSensorThrDlg.h"
#include "VLCtrlTableDlg.h"
#include "VLCtrlTablesGrid.h"
#include "VLDateTime.h"
#include "VLDecl.h"
#include "VLEditComp.h"
#include "VLEditTOCBox.h"
#include "VLMessageService.h"
#include "VLPicker.h"
#include "VLTarget.h"
#include "VLTestHome.h"
#include "VLTestModalGuard.h"
#include "VLTime.h"
#include "VLWarnTOCBox.h"

namespace {

// Both the rig's place and the direct calls to AlarmThresholds use this one settings key, so each
// dialog a test opens reads and writes in the same branch.
const QString kKey = QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\PROBE");

// Expected messages contain umlauts and come partly as plain char constants, so they are converted
// explicitly as UTF-8 before being compared with a dialog's QString. A null pointer stands for "no
// error" in the case tables, and the tests check for it before they call this.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

void typeInto(QLineEdit* edit, const QString& value)
{
    // The window is made active first because a widget can hold the keyboard focus only in the
    // active window. The value is then typed key by key, so validators and key handlers see it as
    // they would an operator's entry, which setText would bypass.
    QApplication::setActiveWindow(edit->window());
    edit->setFocus();
    edit->selectAll();
    edit->clear();
    QTest::keyClicks(edit, value);
}

// A probe of type typeID with the channels given by kind (level in mm, temperature in
// 1/1000 degree, conductivity), its clock at the tests' present.
void makeProbe(TVLTarget& t, quint8 typeID, std::initializer_list<quint8> kinds)
{
    // Clearing comes first because the channels are added one by one below. Without it, a target
    // used before would keep its old ones.
    t.Clear();
    t.MAIN.iTypeID = typeID;
    t.MAIN.iHW_OPT_1 = 0x01 | 0x20;
    // Stored in thousandths of a kg/m3, so this is 999.80 kg/m3, the same value the density rules
    // fall back to.
    t.READ.INFO.iMediaDensity = 999800;
    quint16 serial = 1;
    for (quint8 k : kinds) {
        // The unit follows from the kind: millimetres for a level, thousandths of a degree for a
        // temperature, and 0 for all other kinds, conductivity among them.
        const quint8 unit = k == SENSOR_ID_LVL ? UNIT_ID_LVL_MM : k == SENSOR_ID_TMP ? UNIT_ID_TMP_C1000 : 0;
        // Serial numbers count up from 1, so two channels of the same kind can still be told
        // apart. The last argument is true for types 56 and 57 alone.
        t.InsertSenPrb(20, k, unit, 2, serial++, 0, 0, 0, 0, 60000, 0, 60000, typeID == 56 || typeID == 57);
    }
    // The clock is set last, through the same conversion the control dialog test uses for a
    // programmed start, so the probe's time and program starts can be compared directly.
    t.Time.iActual = TIME_GetLimnTime(Now());
}

// Dialogs on a window of their own, with boxes answered by the script, settings and
// folders private to the test.
struct TDialogRig {
    // Members are built in the order of their declaration, not of this list: Owner stands before
    // Forms and Boxes before Scope, because each second one is given a pointer to the first.
    // Destruction runs the other way round, so the pointers stay valid to the end. Keep that order
    // when adding members.
    TDialogRig() : Forms(&Owner, ScaledTicker), Scope(&Boxes)
    {
        // The paths end in a slash because file names are appended to them as they are, for
        // example SetupFolder + "a.vlxtab.json".
        Place.ProjectPath = Project.path() + u'/';
        Place.SetupFolder = Setup.path() + u'/';
        Place.SettingsKey = kKey;
    }
    // Questions are listed here as well as error messages, in the order shown. Tests read entries
    // with value(0), which gives an empty string when no box appeared, so a missing message fails
    // the comparison instead of running past the end of the list.
    QStringList Errors() const { return Boxes.ShownTexts(); }

    // Declared first, so it is in place before any other member is built and goes away after all
    // of them.
    TVLTestHome Home;
    // QTemporaryDir deletes its folder when it is destroyed, so tables written by one rig cannot
    // turn up in the next one.
    QTemporaryDir Project, Setup;
    QWidget Owner;
    TProbeDialogForms Forms;
    TVLScriptedMessages Boxes;
    TVLMessageServiceScope Scope;
    TProbeDialogPlace Place;
    TVLTarget Target;
};

// Tables are written by the program's own class rather than as literal JSON, so the files keep to
// whatever format the dialogs read. The result is false when writing fails, and callers assert on
// it before they open a dialog.
bool writeTable(const QString& path, std::initializer_list<TVLCtrlTableItem> items)
{
    TVLCtrlTable t;
    for (const TVLCtrlTableItem& i : items)
        t.AddItem(i);
    return t.WriteToJSONFile(path);
}

}  // namespace

// ---------------------------------------------------------------------- set-up rules

TEST(ProbeSetupRules, IntervalsFromOneSecondToTwelveHours)
{
    // Both limits are inclusive: 1 s and 43200 s (12 x 3600) pass, while their neighbours 0 and
    // 43201 are refused, each with its own message.
    EXPECT_TRUE(ProbeDeltaError(1).isEmpty());
    EXPECT_TRUE(ProbeDeltaError(43200).isEmpty());
    EXPECT_EQ(ProbeDeltaError(43201), text(VLPrbSetup::kDeltaTooLarge));
    EXPECT_EQ(ProbeDeltaError(0), text(VLPrbSetup::kDeltaTooSmall));
}

// One row of the time checks. Now replaces the system clock, and Start and Stop are wall-clock
// times. Name becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct TTimeCase {
    const char* Name;
    TDateTime Now, Start, Stop;  // Start 0: at once; Stop 0: never
    const char* Error;           // null: accepted
};

// Empty on purpose: it does no more than carry the parameter type, and each case sets up its own
// clock in the test body.
class ProbeSetupTimes : public ::testing::TestWithParam<TTimeCase> {};

TEST_P(ProbeSetupTimes, AreCheckedAsUTCMoments)
{
    const TTimeCase& c = GetParam();
    // The override lasts as long as this object, so it must exist before ProbeCheckTimes asks for
    // the present. Without it the fixed dates of 2026 would pass or fail depending on the day of
    // the run.
    const TVLClockOverride clock([&c] { return c.Now; });
    TProbeTimeChoice choice;
    // A zero in the table is turned into the matching flag. The zero is still copied into StartAt
    // or StopAt, where the flag says that it does not count.
    choice.StartNow = c.Start == 0;
    choice.StartAt = c.Start;
    choice.StopNever = c.Stop == 0;
    choice.StopAt = c.Stop;
    const TProbeTimeResult r = ProbeCheckTimes(choice, true);
    // An accepted case expects an empty error string, so a null in the table is mapped to an empty
    // QString.
    EXPECT_EQ(r.Error, c.Error ? text(c.Error) : QString());
}

// The cases need a local zone whose clocks change on 29 March and 25 October 2026, as in Central
// Europe. In spring 02:00:00 is already a missing time while 03:00:00 exists, so 01:59:59 to
// 03:00:00 is one second. In autumn the hour from 02:00 comes twice, and a stop not later than the
// start on the wall is refused there too.
INSTANTIATE_TEST_SUITE_P(
    , ProbeSetupTimes,
    ::testing::Values(
        TTimeCase{"StartAtThePresentSecond", EncodeDateTime(2026, 3, 20, 12, 0, 0), EncodeDateTime(2026, 3, 20, 12, 0, 0),
                  0, VLPrbSetup::kStartPast},
        TTimeCase{"StartASecondAhead", EncodeDateTime(2026, 3, 20, 12, 0, 0), EncodeDateTime(2026, 3, 20, 12, 0, 1), 0,
                  nullptr},
        TTimeCase{"StopEqualToStart", EncodeDateTime(2026, 3, 20, 12, 0, 0), EncodeDateTime(2026, 3, 21, 8, 0, 0),
                  EncodeDateTime(2026, 3, 21, 8, 0, 0), VLPrbSetup::kStopBeforeStart},
        TTimeCase{"StartInTheSpringGap", EncodeDateTime(2026, 3, 20, 12, 0, 0), EncodeDateTime(2026, 3, 29, 2, 30, 0),
                  0, VLPrbSetup::kNoSuchTime},
        TTimeCase{"StopInTheSpringGap", EncodeDateTime(2026, 3, 20, 12, 0, 0), 0, EncodeDateTime(2026, 3, 29, 2, 0, 0),
                  VLPrbSetup::kNoSuchTime},
        // A second apart on the probe's clock, though an hour apart on the wall.
        TTimeCase{"AcrossTheSpringChange", EncodeDateTime(2026, 3, 20, 12, 0, 0),
                  EncodeDateTime(2026, 3, 29, 1, 59, 59), EncodeDateTime(2026, 3, 29, 3, 0, 0), nullptr},
        TTimeCase{"StopEqualToStartInTheRepeatedHour", EncodeDateTime(2026, 10, 20, 12, 0, 0),
                  EncodeDateTime(2026, 10, 25, 2, 30, 0), EncodeDateTime(2026, 10, 25, 2, 30, 0),
                  VLPrbSetup::kStopBeforeStart},
        // Before the start on the wall, after it on the probe's clock: refused.
        TTimeCase{"StopBeforeStartAcrossTheAutumnChange", EncodeDateTime(2026, 10, 20, 12, 0, 0),
                  EncodeDateTime(2026, 10, 25, 2, 59, 0), EncodeDateTime(2026, 10, 25, 2, 0, 0),
                  VLPrbSetup::kStopBeforeStart}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ProbeSetupRules, NameKeysDropWhatTheProbesRefuseAndTypeCapitals)
{
    // A null character is the sign that the key is to be swallowed. The code point is printed on
    // failure because some of these characters read badly in a log.
    for (QChar c : {QChar(u'.'), QChar(u'/'), QChar(u':'), QChar(u'\\'), QChar(u'ä'), QChar(u'{')})
        EXPECT_TRUE(ProbeNameKey(c).isNull()) << int(c.unicode());
    EXPECT_EQ(ProbeNameKey(u'a'), QChar(u'A'));
    EXPECT_EQ(ProbeNameKey(u'Z'), QChar(u'Z'));
    EXPECT_EQ(ProbeNameKey(u'-'), QChar(u'-'));
    // With false as the second argument the filter is off, and the point that was dropped above
    // comes through unchanged.
    EXPECT_EQ(ProbeNameKey(u'.', false), QChar(u'.'));
}

TEST(ProbeSetupRules, DensitiesAreRoundedAndMadeValid)
{
    // The input is in kg/m3 and the stored value in thousandths: 999.8 gives 999800, and 1000.0004
    // gives 1000000.4, which is rounded to 1000000.
    EXPECT_EQ(ProbeDensityToStored(999.8), 999800);
    EXPECT_EQ(ProbeDensityToStored(1000.0004), 1000000);
    // An implausible density becomes the default one.
    EXPECT_EQ(ProbeDensityToStored(100.0), 999800);
    // The lower limit itself is excluded: 100.0 is replaced by the default, while one thousandth
    // more is kept as 100001.
    EXPECT_EQ(ProbeDensityToStored(100.001), 100001);
    EXPECT_EQ(ProbeDensityToStored(-5), 999800);
    EXPECT_EQ(ProbeDensityText(999800), QStringLiteral("999,80 kg/m3"));
}

TEST(ProbeSetupRules, HeightsGoIntoTheLengthBaseUnitWithItsCode)
{
    TInfo info;
    // The number and its unit code have to change together. 12345 cm must still read as 123.45 m
    // once the code has gone from 34 to 32; if one changed without the other, the height would be
    // wrong by a power of ten.
    info.iROK = 12345;  // cm
    info.iROKUnit = 34;
    info.iGOK = 7;
    info.iGOKUnit = 0;  // not defined
    ProbeHeightsToBase(info);
    EXPECT_EQ(info.iROKUnit, 32);
    EXPECT_NEAR(ProbeHeightMetres(info.iROK, info.iROKUnit), 123.45, 1e-9);
    // Code 0 must survive the conversion. If it were replaced by the base unit, the meaningless 7
    // would turn into a real height.
    EXPECT_EQ(info.iGOKUnit, 0);
}

TEST(ProbeSetupRules, ANewStartMustFollowTheLastProgramWhileOneIsActive)
{
    TVLTarget t;
    makeProbe(t, 3, {SENSOR_ID_LVL});
    // Two programs are present, so the last one is at index 1, and its start of 1000 is the one a
    // new start is measured against.
    t.READ.iNumOfCtrl = 2;
    t.READ.CTRL[1].Start = 1000;
    t.READ.iActiveCtrl = 0;
    // The new start must be strictly later: 1000 is refused and 1001 passes. A start of 0 means at
    // once and is exempt, although it is the smaller number.
    EXPECT_EQ(ProbeCheckAfterProgrammed(t, 1000), text(VLPrbSetup::kStartBeforeProgrammed));
    EXPECT_TRUE(ProbeCheckAfterProgrammed(t, 1001).isEmpty());
    EXPECT_TRUE(ProbeCheckAfterProgrammed(t, 0).isEmpty());
    // 255 says that no program is active, so the same start of 1000 is now accepted.
    t.READ.iActiveCtrl = 255;
    EXPECT_TRUE(ProbeCheckAfterProgrammed(t, 1000).isEmpty());
    // An active index is set again so that the program count of 0 is the one reason left for
    // accepting the start.
    t.READ.iActiveCtrl = 0;
    t.READ.iNumOfCtrl = 0;
    EXPECT_TRUE(ProbeCheckAfterProgrammed(t, 1000).isEmpty());
}

// ---------------------------------------------------------------------- recording wizard

namespace {

void waitForPrepare(TRecordDlgForm& d)
{
    // The wizard reaches the project page by itself after preparing, so scripts wait here before
    // they touch a field. A timeout records a fatal failure, but ASSERT leaves only this helper
    // and the calling script runs on.
    ASSERT_TRUE(ProbeWaitFor([&] { return d.Page() == TRecordDlgForm::PageProject; }));
}

void names(TRecordDlgForm& d)
{
    // Fills the project name, moves on and fills the measuring point's name. The dialog is left on
    // that second page, and the next click belongs to the caller.
    QTest::keyClicks(d.EditProject->lineEdit(), QStringLiteral("F1"));
    d.BtnNext->click();
    QTest::keyClicks(d.EditName->lineEdit(), QStringLiteral("P1"));
}

}  // namespace

TEST(ProbeRecordWizard, AKorvanSkipsTheSitePageAndOneChannelTheChannelPageBothWays)
{
    struct TCase {
        quint8 Type;
        std::initializer_list<quint8> Kinds;
        bool Site, Channels;
    };
    // The two cases differ in both respects at once: type 56 with one channel skips both pages,
    // type 3 with two channels shows both.
    for (const TCase& c : {TCase{56, {SENSOR_ID_LVL}, false, false},
                           TCase{3, {SENSOR_ID_LVL, SENSOR_ID_TMP}, true, true}}) {
        SCOPED_TRACE(int(c.Type));
        TDialogRig rig;
        makeProbe(rig.Target, c.Type, c.Kinds);
        std::vector<int> forth, back;
        // The script has to be registered before RecordWizard is called, because that call runs
        // the dialog modally and returns only once the script has closed it.
        VLTest_OnModal<TRecordDlgForm>([&](TRecordDlgForm& d) {
            waitForPrepare(d);
            names(d);
            d.BtnNext->click();
            forth.push_back(d.Page());
            if (d.Page() == TRecordDlgForm::PageSite)
                d.BtnNext->click();
            QTest::keyClicks(d.EditRecName->lineEdit(), QStringLiteral("R1"));
            d.BtnNext->click();
            forth.push_back(d.Page());
            // For type 3 the way back from the channels is name, site, point; for type 56 it goes
            // from the control page to the name and straight to the point. A page skipped forwards
            // must not turn up backwards.
            d.BtnPrev->click();
            back.push_back(d.Page());
            while (d.Page() != TRecordDlgForm::PagePoint) {
                d.BtnPrev->click();
                back.push_back(d.Page());
            }
            // The qualified call goes straight to QDialog's own done, past any override in the
            // form, and its 2 is what RecordWizard returns below.
            d.QDialog::done(2);
        });
        EXPECT_EQ(rig.Forms.RecordWizard(rig.Target, rig.Place), 2);
        using P = TRecordDlgForm;
        const std::vector<int> wantForth = {c.Site ? P::PageSite : P::PageName,
                                            c.Channels ? P::PageChannels : P::PageControl};
        std::vector<int> wantBack;
        // One flag is enough to choose the way back, since Site and Channels are equal in both
        // cases. A case with just one of the two pages would need its own list.
        if (c.Channels)
            wantBack = {P::PageName, P::PageSite, P::PagePoint};
        else
            wantBack = {P::PageName, P::PagePoint};
        EXPECT_EQ(forth, wantForth);
        EXPECT_EQ(back, wantBack);
    }
}

TEST(ProbeRecordWizard, NamesTakeCapitalsOnlyARecordingWithoutChannelAndABadIntervalAreRefused)
{
    TDialogRig rig;
    makeProbe(rig.Target, 3, {SENSOR_ID_LVL, SENSOR_ID_TMP});
    VLTest_OnModal<TRecordDlgForm>([&](TRecordDlgForm& d) {
        waitForPrepare(d);
        QLineEdit* project = d.EditProject->lineEdit();
        // Together with the umlaut and ":d" below, the keys typed are a . b / c ä : d. The point,
        // slash, umlaut and colon are dropped and the rest becomes capitals, which leaves ABCD.
        QTest::keyClicks(project, QStringLiteral("a.b/c"));
        // A key the test's key table does not know, sent as the keyboard sends it.
        QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier, QStringLiteral("ä"));
        QApplication::sendEvent(project, &umlaut);
        QTest::keyClicks(project, QStringLiteral(":d"));
        EXPECT_EQ(d.EditProject->currentText(), QStringLiteral("ABCD"));
        d.BtnNext->click();
        QTest::keyClicks(d.EditName->lineEdit(), QStringLiteral("p1"));
        d.BtnNext->click();
        // This second click leaves the site page, which type 3 shows, and leads to the recording's
        // name.
        d.BtnNext->click();
        QTest::keyClicks(d.EditRecName->lineEdit(), QStringLiteral("r1"));
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TRecordDlgForm::PageChannels);
        for (int i = 0; i < d.ListChn->count(); ++i)
            d.ListChn->item(i)->setCheckState(Qt::Unchecked);
        d.BtnNext->click();
        EXPECT_EQ(d.Page(), TRecordDlgForm::PageChannels);
        EXPECT_EQ(rig.Errors().value(0), text(VLPrbSetup::kNoChannel));
        // A single ticked channel is enough to go on. The second row is used, so the first channel
        // is not required.
        d.ListChn->item(1)->setCheckState(Qt::Checked);
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TRecordDlgForm::PageControl);
        d.RadioDelta->setChecked(true);
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TRecordDlgForm::PageDelta);
        // Button 0 selects seconds, so the numbers entered below reach the interval check
        // unconverted.
        d.DeltaUnits->button(0)->click();
        struct TDelta {
            int Seconds;
            const char* Error;
        };
        // The accepted value has to come last, because it takes the wizard off the interval page
        // that the refused ones need to stay on.
        for (const TDelta& t : {TDelta{43201, VLPrbSetup::kDeltaTooLarge}, TDelta{0, VLPrbSetup::kDeltaTooSmall},
                                TDelta{43200, nullptr}}) {
            SCOPED_TRACE(t.Seconds);
            // Emptied in each round, so that value(0) is this round's message and not one left
            // from the round before.
            rig.Boxes.Shown.clear();
            d.EditDelta->SetInteger(t.Seconds);
            d.BtnNext->click();
            if (t.Error) {
                EXPECT_EQ(d.Page(), TRecordDlgForm::PageDelta);
                EXPECT_EQ(rig.Errors().value(0), text(t.Error));
            } else {
                EXPECT_EQ(d.Page(), TRecordDlgForm::PageMemory);
                EXPECT_TRUE(rig.Errors().isEmpty());
            }
        }
        d.QDialog::done(2);
    });
    EXPECT_EQ(rig.Forms.RecordWizard(rig.Target, rig.Place), 2);
}

TEST(ProbeRecordWizard, ChangingTheDataStaysOnTheLastPageAndTablesAreListedOnce)
{
    TDialogRig rig;
    makeProbe(rig.Target, 3, {SENSOR_ID_LVL});
    ASSERT_TRUE(writeTable(rig.Place.SetupFolder + QStringLiteral("a.vlxtab.json"), {{10, 60}, {5, 600}}));
    ASSERT_TRUE(writeTable(rig.Place.SetupFolder + QStringLiteral("b.vlxtab.json"), {{1, 3600}}));
    {
        // The inner block closes the file before the wizard opens, so its broken content is on
        // disk when the folder is read. It must not add a row to the list.
        QFile bad(rig.Place.SetupFolder + QStringLiteral("c.vlxtab.json"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("{ not a table");
    }
    VLTest_OnModal<TRecordDlgForm>([&](TRecordDlgForm& d) {
        waitForPrepare(d);
        names(d);
        d.BtnNext->click();
        d.BtnNext->click();
        QTest::keyClicks(d.EditRecName->lineEdit(), QStringLiteral("R1"));
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TRecordDlgForm::PageControl);
        d.RadioTable->setChecked(true);
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TRecordDlgForm::PageTable);
        // Two readable tables, each once, also after going back and forth.
        EXPECT_EQ(d.TablesGrid->rowCount(), 2);
        ProbeShot(d, QStringLiteral("wizard_page_table"));
        // Entering the page again must not append to the rows already there; otherwise the two
        // tables would show as four.
        d.BtnPrev->click();
        d.BtnNext->click();
        EXPECT_EQ(d.TablesGrid->rowCount(), 2);
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TRecordDlgForm::PageMemory);
        d.BtnNext->click();
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TRecordDlgForm::PageV7x);
        // Registered here, inside the wizard's script, because the confirmation opens from the
        // last page's Next button. The click below returns after the confirmation has been closed.
        VLTest_OnModal<TRecordWrnDlgForm>([](TRecordWrnDlgForm& c) {
            ProbeShot(c, QStringLiteral("wizard_confirmation_table"));
            EXPECT_EQ(c.BtnPrev->text(), text("&Daten ändern"));
            c.BtnPrev->click();
        });
        d.BtnNext->click();
        // Choosing to change the data closes the confirmation alone: the wizard is still visible,
        // on the page it was on.
        EXPECT_EQ(d.Page(), TRecordDlgForm::PageV7x);
        EXPECT_TRUE(d.isVisible());
        d.QDialog::done(2);
    });
    EXPECT_EQ(rig.Forms.RecordWizard(rig.Target, rig.Place), 2);
}

// The longest names the wizard takes, in the widest letter, still fit the confirmation.
TEST(ProbeRecordWizard, TheLongestNamesFitTheConfirmation)
{
    TDialogRig rig;
    makeProbe(rig.Target, 3, {SENSOR_ID_LVL});
    // Set by the confirmation's script. Without this flag the test would also pass if the
    // confirmation had not opened at all.
    bool confirmed = false;
    VLTest_OnModal<TRecordDlgForm>([&](TRecordDlgForm& d) {
        waitForPrepare(d);
        // The lengths are 28 letters for the project and the measuring point and 16 for the
        // recording.
        QTest::keyClicks(d.EditProject->lineEdit(), QString(28, u'W'));
        d.BtnNext->click();
        QTest::keyClicks(d.EditName->lineEdit(), QString(28, u'W'));
        d.BtnNext->click();
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TRecordDlgForm::PageName);
        QTest::keyClicks(d.EditRecName->lineEdit(), QString(16, u'W'));
        // The number of clicks is capped so that a wizard held on some page by an error fails the
        // assertion below instead of looping without end.
        for (int i = 0; i < 10 && d.Page() != TRecordDlgForm::PageV7x; ++i)
            d.BtnNext->click();
        ASSERT_EQ(d.Page(), TRecordDlgForm::PageV7x);
        VLTest_OnModal<TRecordWrnDlgForm>([&](TRecordWrnDlgForm& c) {
            confirmed = true;
            ProbeShot(c, QStringLiteral("wizard_confirmation_longest"));
            c.BtnPrev->click();
        });
        d.BtnNext->click();
        d.QDialog::done(2);
    });
    EXPECT_EQ(rig.Forms.RecordWizard(rig.Target, rig.Place), 2);
    EXPECT_TRUE(confirmed);
}

// ---------------------------------------------------------------------- control dialog

TEST(ProbeControlDialog, FiveMinutesByDefaultAndAnImmediateStartAsksFirst)
{
    for (int answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        TDialogRig rig;
        makeProbe(rig.Target, 3, {SENSOR_ID_LVL});
        // One program starting at 1000 is present and active, so this also shows that an immediate
        // start is not refused for coming before it.
        rig.Target.READ.iNumOfCtrl = 1;
        rig.Target.READ.CTRL[0].Start = 1000;
        rig.Target.READ.iActiveCtrl = 0;
        // Preset to a value the dialog must overwrite. The check for 0 at the end would prove
        // nothing if the field had been 0 from the start.
        rig.Target.WRITE.CTRL[0].Priority = 7;
        rig.Boxes.Answers = {answer};
        // Starts as true, so the later check holds only if the script really got as far as the
        // answer No and found the dialog open.
        bool closedOnNo = true;
        // Every page looked at once, as the operator walks through it.
        const auto shot = [answer](TControlDlgForm& d) {
            if (answer == mrYes)
                ProbeShot(d, QStringLiteral("control_page%1").arg(d.Page()));
        };
        VLTest_OnModal<TControlDlgForm>([&](TControlDlgForm& d) {
            shot(d);
            d.BtnNext->click();
            ASSERT_EQ(d.Page(), TControlDlgForm::PageDelta);
            // 5 with unit button 1, minutes, is the default and must arrive in the program as 5 x
            // 60 = 300 seconds.
            EXPECT_EQ(d.EditDelta->text(), QStringLiteral("5"));
            EXPECT_TRUE(d.DeltaUnits->button(1)->isChecked());
            shot(d);
            d.BtnNext->click();
            ASSERT_EQ(d.Page(), TControlDlgForm::PageTimes);
            EXPECT_TRUE(d.RadioStartNow->isChecked());
            shot(d);
            d.BtnNext->click();
            ASSERT_EQ(d.Page(), TControlDlgForm::PageConfirm);
            EXPECT_EQ(d.LabelStart->text(), QStringLiteral("sofort"));
            shot(d);
            d.BtnOK->click();
            // After No the dialog stays open with its entries, so the script has to close it
            // itself; otherwise RecordControl would not return.
            if (answer == mrNo) {
                closedOnNo = !d.isVisible();
                d.QDialog::done(2);
            }
        });
        const int result = rig.Forms.RecordControl(rig.Target, rig.Place);
        // Asserted rather than expected, because the next line takes the first box by index.
        ASSERT_EQ(rig.Boxes.Shown.size(), 1);
        EXPECT_TRUE(rig.Boxes.Shown[0].Text.endsWith(QStringLiteral("Neuen Auftrag speichern ?")));
        if (answer == mrNo) {
            EXPECT_FALSE(closedOnNo);
            EXPECT_EQ(result, 2);
        } else {
            EXPECT_EQ(result, 1);
            const TCtrl& p = rig.Target.WRITE.CTRL[0];
            // An immediate start is stored as 0, not as the present time.
            EXPECT_EQ(p.Start, 0u);
            EXPECT_EQ(p.Priority, 0);
            EXPECT_EQ(p.DELTA, 300u);
        }
    }
}

TEST(ProbeControlDialog, AStartAtTheLastProgramsStartIsRefusedWhileOneIsActive)
{
    TDialogRig rig;
    makeProbe(rig.Target, 3, {SENSOR_ID_LVL});
    // Midnight two days ahead is safely in the future and has no fractions of a second. The date
    // and time fields can therefore reproduce it exactly, and the new start equals the programmed
    // one to the second.
    const TDateTime start = IncDay(DateOf(Now()), 2);
    rig.Target.READ.iNumOfCtrl = 1;
    rig.Target.READ.CTRL[0].Start = TIME_GetLimnTime(start);
    // The same entry is tried with program 0 active and with 255, none active. Only the first is
    // refused, so the rule depends on the active program and not on the list alone.
    for (int active : {0, 255}) {
        SCOPED_TRACE(active);
        rig.Target.READ.iActiveCtrl = quint16(active);
        rig.Boxes.Shown.clear();
        int page = -1;
        VLTest_OnModal<TControlDlgForm>([&](TControlDlgForm& d) {
            d.BtnNext->click();
            d.BtnNext->click();
            d.RadioStartAt->setChecked(true);
            d.EditStartDate->setDate(DateTimeToQDate(start));
            d.EditStartTime->setTime(DateTimeToQTime(start));
            d.BtnNext->click();
            page = d.Page();
            d.QDialog::done(2);
        });
        rig.Forms.RecordControl(rig.Target, rig.Place);
        if (active == 0) {
            EXPECT_EQ(page, TControlDlgForm::PageTimes);
            EXPECT_EQ(rig.Errors().value(0), text(VLPrbSetup::kStartBeforeProgrammed));
        } else {
            EXPECT_EQ(page, TControlDlgForm::PageConfirm);
            EXPECT_TRUE(rig.Errors().isEmpty());
        }
    }
}

// ---------------------------------------------------------------------- alarms

TEST(ProbeAlarmWizard, ThresholdChecksAndReleaseTimes)
{
    TDialogRig rig;
    makeProbe(rig.Target, 3, {SENSOR_ID_LVL, SENSOR_ID_TMP});
    rig.Target.SEN[0].READ.ALARM.iUnitID = UNIT_ID_LVL_M;
    // 172800 s are exactly two days, so the wizard should show 2 with the unit "Tage" rather than
    // a large number of seconds.
    rig.Target.SEN[0].READ.ALARM.iRepTime = 172800;
    rig.Target.SEN[1].READ.ALARM.iUnitID = 49;
    // 90 s are one and a half minutes; the field shows whole units, so 1 with "Minuten" is
    // expected further down.
    rig.Target.SEN[1].READ.ALARM.iRepTime = 90;

    bool activate = false;
    VLTest_OnModal<TSetSensorThrDlgForm>([&](TSetSensorThrDlgForm& d) {
        EXPECT_EQ(d.Page(), TSetSensorThrDlgForm::PageMode);
        EXPECT_EQ(d.EditTimeDelta->text(), QStringLiteral("2"));
        EXPECT_EQ(d.ComboTimeUnit->currentText(), QStringLiteral("Tage"));
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TSetSensorThrDlgForm::PageThresholds);
        d.CheckBoxHigh->click();
        d.CheckBoxLow->click();
        // Equal limits are the edge case: the upper one must be strictly greater, so 1,5 against
        // 1,5 is refused.
        typeInto(d.EditHigh, QStringLiteral("1,5"));
        typeInto(d.EditLow, QStringLiteral("1,5"));
        d.BtnNext->click();
        EXPECT_EQ(d.Page(), TSetSensorThrDlgForm::PageThresholds);
        EXPECT_EQ(rig.Errors().value(0), QStringLiteral(" Oberer Grenzwert muß größer als der untere Grenzwert sein"));
        // -0,01 is below the upper limit and so passes the first check, which lets the rule
        // against negative levels answer. Zero, typed next, is allowed.
        typeInto(d.EditLow, QStringLiteral("-0,01"));
        d.BtnNext->click();
        EXPECT_EQ(d.Page(), TSetSensorThrDlgForm::PageThresholds);
        EXPECT_EQ(rig.Errors().value(1), QStringLiteral(" Bei Pegelmessung sind keine negativen Grenzwerte möglich"));
        typeInto(d.EditLow, QStringLiteral("0"));
        d.BtnNext->click();
        EXPECT_EQ(d.Page(), TSetSensorThrDlgForm::PageRelease);
        // Still the two messages from before: the accepted entry raised no third one.
        EXPECT_EQ(rig.Errors().size(), 2);
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TSetSensorThrDlgForm::PageSummary);
        EXPECT_EQ(d.LabelThrHigh->text(), QStringLiteral("1,50 m"));
        EXPECT_EQ(d.LabelThrLow->text(), QStringLiteral("0,00 m"));
        ProbeShot(d, QStringLiteral("threshold_summary"));
        d.BtnProgram->click();
    });
    ASSERT_EQ(rig.Forms.AlarmThresholds(rig.Target, 0, 2, kKey, activate), 1);
    const TSensorAlarmSet& w = rig.Target.SEN[0].WRITE.ALARM;
    EXPECT_TRUE(w.bIsHighDefined && w.bIsLowDefined);
    // Thresholds in metres are stored as ten-thousandths, so 1,5 m becomes 15000.
    EXPECT_EQ(w.iHigh, 15000);
    EXPECT_EQ(w.iLow, 0);
    EXPECT_TRUE(activate);

    // Temperature has no level reference: the wizard starts on the thresholds.
    VLTest_OnModal<TSetSensorThrDlgForm>([&](TSetSensorThrDlgForm& d) {
        EXPECT_EQ(d.Page(), TSetSensorThrDlgForm::PageThresholds);
        EXPECT_EQ(d.EditTimeDelta->text(), QStringLiteral("1"));
        EXPECT_EQ(d.ComboTimeUnit->currentText(), QStringLiteral("Minuten"));
        d.QDialog::done(2);
    });
    EXPECT_EQ(rig.Forms.AlarmThresholds(rig.Target, 1, 2, kKey, activate), 2);
}

TEST(ProbeAlarmOutput, PulseWidthsFromThreeToThirtySeconds)
{
    struct TCase {
        const char* Typed;
        bool Accepted;
    };
    // Both limits are inclusive: 3000 and 30000 ms pass, and one millisecond beyond either end is
    // refused.
    for (const TCase& c : {TCase{"2999", false}, TCase{"30001", false}, TCase{"3000", true}, TCase{"30000", true}}) {
        SCOPED_TRACE(c.Typed);
        TDialogRig rig;
        // The mode starts at 1 so that the 0 expected after choosing the pulse must come from the
        // dialog.
        int mode = 1, pulse = 5000;
        rig.Boxes.Answers = {mrYes};
        VLTest_OnModal<TAlarmPortOptionsDlgForm>([&](TAlarmPortOptionsDlgForm& d) {
            d.RadioBtnAlarmPulse->click();
            typeInto(d.EditAlarmPulseLen, QString::fromLatin1(c.Typed));
            d.BtnOK->click();
            // A refused width leaves the dialog open, so the script has to cancel it for
            // AlarmPortOptions to return.
            if (!c.Accepted) {
                EXPECT_TRUE(d.isVisible());
                d.BtnCancel->click();
            }
        });
        const int result = rig.Forms.AlarmPortOptions(mode, pulse);
        if (c.Accepted) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(mode, 0);
            EXPECT_EQ(pulse, QString::fromLatin1(c.Typed).toInt());
            // The whole list is compared, so an accepted width brings up this one question and no
            // other box.
            EXPECT_EQ(rig.Errors(), QStringList{text("Wollen sie die Einstellungen für den Alarmausgang wirklich ändern ?")});
        } else {
            EXPECT_NE(result, 1);
            EXPECT_EQ(rig.Errors().value(0), QStringLiteral("Gültiger Bereich: 3000ms bis 30000ms"));
        }
    }
}

// ---------------------------------------------------------------------- measuring point

TEST(ProbeMeasuringPoint, TheAngleStaysBelowEightyNineDegrees)
{
    struct TCase {
        const char* Typed;
        bool Accepted;
    };
    // Zero is included and 89 is not: 88,99 is accepted, while 89 itself brings up the message.
    for (const TCase& c : {TCase{"88,99", true}, TCase{"89", false}, TCase{"0", true}}) {
        SCOPED_TRACE(c.Typed);
        TDialogRig rig;
        double value = 5;
        VLTest_OnModal<TEditAngleDlgForm>([&](TEditAngleDlgForm& d) {
            typeInto(d.Edit, QString::fromLatin1(c.Typed));
            d.BtnOK->click();
            if (!c.Accepted) {
                EXPECT_TRUE(d.isVisible());
                d.BtnCancel->click();
            }
        });
        const bool ok = rig.Forms.Values.Angle->Execute(value);
        EXPECT_EQ(ok, c.Accepted);
        if (c.Accepted)
            EXPECT_DOUBLE_EQ(value, QString::fromLatin1(c.Typed).replace(u',', u'.').toDouble());
        else
            EXPECT_EQ(rig.Errors().value(0), text("Der Neigungswinkel muss zwischen 0.0 und 89.0 Grad betragen !"));
    }
}

TEST(ProbeMeasuringPoint, ACancelledReferenceLeavesTheChannelsReferenceAsTheProbeHasIt)
{
    TDialogRig rig;
    makeProbe(rig.Target, 3, {SENSOR_ID_LVL, SENSOR_ID_TMP});
    // Two distinctive values stand for what the probe reported. Any write to the read side would
    // change them.
    rig.Target.SEN[0].READ.PARAM.dParamONEbase = 777;
    rig.Target.SEN[0].READ.PARAM.dParamTWObase = 3;
    // All three scripts are registered before the selection dialog opens, since its reference
    // button brings up the warning and then the entry box while its own script is still running.
    VLTest_OnModal<TVLWarnTOCBoxForm>([](TVLWarnTOCBoxForm& d) { d.BtnOK->click(); });
    VLTest_OnModal<TVLEditTOCBoxForm>([](TVLEditTOCBoxForm& d) {
        typeInto(d.EditTOC, QStringLiteral("1,2345"));
        d.btnOK->click();
    });
    VLTest_OnModal<TModeSenSelectDlgForm>([](TModeSenSelectDlgForm& d) {
        EXPECT_TRUE(d.BtnTOC->isEnabled());
        d.BtnTOC->click();
        d.BtnCancel->click();
    });
    // Any result but 1 means that nothing is to be sent. The reference had already been confirmed
    // in the inner box, so cancelling the outer dialog must still protect the read side.
    EXPECT_NE(rig.Forms.ModeSenSelect(rig.Target), 1);
    EXPECT_EQ(rig.Target.SEN[0].READ.PARAM.dParamONEbase, 777);
    EXPECT_EQ(rig.Target.SEN[0].READ.PARAM.dParamTWObase, 3);
    // The write side holds the entry, in millimetres: it is not sent.
    EXPECT_EQ(rig.Target.SEN[0].WRITE.CALC.iParam[0], 1234);
    EXPECT_EQ(rig.Target.SEN[0].WRITE.CALC.iUnitID[0], UNIT_ID_LVL_MM);
}

// ---------------------------------------------------------------------- table manager

namespace {

// The editor answered: a name and the steps added, then OK.
void editTable(const QString& name, std::vector<TVLCtrlTableItem> add)
{
    // Name and steps are captured by value because this helper returns before the editor opens. It
    // must be called just before the click that opens the editor. The steps are added to those
    // already in the table, not put in their place.
    VLTest_OnModal<TVLCtrlTableDlgForm>([name, add](TVLCtrlTableDlgForm& d) {
        d.EditName->setText(name);
        for (const TVLCtrlTableItem& i : add)
            d.pTable->AddItem(i);
        d.DrawTable();
        d.BtnOK->click();
    });
}

QStringList tableFiles(const QString& folder)
{
    // Sorted by name, so the lists can be compared directly. Files with any other suffix are left
    // out, which is why the copy test also counts all files.
    return QDir(folder).entryList({QStringLiteral("*.vlxtab.json")}, QDir::Files, QDir::Name);
}

}  // namespace

TEST(ProbeTableManager, NewCopyEditAndEraseInTheSetupFolder)
{
    TDialogRig rig;
    // The picker must outlive the scope that installs it, so it is declared first. It answers the
    // file dialogs from a list and records each request.
    TVLScriptedPicker picker;
    const TVLPickerScope pickerScope(&picker);
    const QString folder = rig.Place.SetupFolder;
    // The manager is a form kept by Forms and run through Execute. The script below does all its
    // work during that call at the end.
    TMesTableManagerDlgForm& m = *rig.Forms.MesTableManagerDlgForm;

    VLTest_OnModal<TMesTableManagerDlgForm>([&](TMesTableManagerDlgForm& d) {
        // The folder is still empty, so there is nothing to edit; the button becomes available
        // once the first table is listed.
        EXPECT_FALSE(d.BtnTabEdit->isEnabled());
        // New: edited, then saved where the operator says; the suffix is added.
        picker.FileAnswers = {{folder + QStringLiteral("pumpe")}};
        editTable(QStringLiteral("PUMPE"), {{10, 60}, {6, 600}});
        d.BtnTabNew->click();
        ASSERT_EQ(tableFiles(folder), QStringList{QStringLiteral("pumpe.vlxtab.json")});
        ASSERT_EQ(picker.FileRequests.size(), 1);
        EXPECT_EQ(picker.FileRequests[0].Folder, folder);
        EXPECT_TRUE(picker.FileRequests[0].Save);
        EXPECT_EQ(d.TablesGrid->rowCount(), 1);
        EXPECT_TRUE(d.BtnTabEdit->isEnabled());

        // Copy: the selected table edited under a new name; the work copy goes.
        d.TablesGrid->selectRow(0);
        picker.FileAnswers = {{folder + QStringLiteral("flut.vlxtab.json")}};
        editTable(QStringLiteral("FLUT"), {{1, 10}});
        d.BtnTabCopy->click();
        EXPECT_EQ(tableFiles(folder), (QStringList{QStringLiteral("flut.vlxtab.json"), QStringLiteral("pumpe.vlxtab.json")}));
        // Counting every file shows that no work copy is left behind under another name.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);

        // Edit: saved into its own file.
        d.TablesGrid->selectRow(1);
        editTable(QStringLiteral("PUMPE"), {{2, 3600}});
        d.BtnTabEdit->click();
        TVLCtrlTable pumpe;
        ASSERT_TRUE(pumpe.ReadFromJSONFile(folder + QStringLiteral("pumpe.vlxtab.json")));
        // The two steps from creating the table plus the one added in this edit.
        EXPECT_EQ(pumpe.GetNumOfItems(), 3);

        // Erase, after the question.
        d.TablesGrid->selectRow(0);
        rig.Boxes.Answers = {mrYes};
        d.BtnTabErase->click();
        EXPECT_EQ(tableFiles(folder), QStringList{QStringLiteral("pumpe.vlxtab.json")});
        EXPECT_EQ(d.TablesGrid->rowCount(), 1);
        d.BtnCancel->click();
    });
    m.Execute(folder);
}
