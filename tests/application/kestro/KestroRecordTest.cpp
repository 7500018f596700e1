// The two-channel probe's recording wizard and its confirmation, and the resume dialog
// in the probe's time base: the pages and their checks, the unit entries of the
// 14-day and the other probes, what is written into the model (and what stays), the
// settings under the program's key, and Cancel writing nothing.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimeEdit>

#include "KestroRecordDlg.h"
#include "KestroRecordWrnDlg.h"
#include "KestroTestSupport.h"
#include "ProbeDecl.h"
#include "ProbeFormParts.h"
#include "ProbeRecordSetup.h"
#include "ProbeSiteEdits.h"
#include "StartDlg.h"
#include "VLEditComp.h"
#include "VLSettings.h"
#include "VLString.h"
#include "VLTestModalGuard.h"
#include "VLTestTimers.h"
#include "VLTime.h"
#include "VLTimeUTC.h"

namespace {

using TWizard = TKestroRecordDlgForm;

// Builds on the base rig, whose Owner, Values, Target and Place feed the wizard. Confirmation is
// declared before Form because Form's constructor takes its address, and members are constructed
// in declaration order. The model is filled in the constructor body, after both dialogs exist but
// before either is executed.
struct TWizardRig : TKestroRig {
    explicit TWizardRig(quint16 version = 4005, bool utc = false)
        : Confirmation(&Owner), Form(&Owner, Values, &Confirmation, VLTest_ScaledTickers(5))
    {
        KestroModel(Target, version, utc);
    }
    // Runs the wizard modally against the rig's target, so a test registers its VLTest_OnModal
    // handler before calling this. In these tests 1 stands for an accepted setup and 2 for a
    // cancelled one.
    int Run() { return Form.Execute(Target, Place); }
    TKestroRecordWrnDlgForm Confirmation;
    TWizard Form;
};

// The wizard's page as the operator sees it, kept under its number, when `shots`.
void pageShot(TWizard& d, bool shots)
{
    if (shots)
        KestroShot(d, QStringLiteral("kestro_wizard_page%1").arg(d.Page()));
}

// From the wait to page 4 with names (field, point, recording) typed where none is
// remembered; each page looked at on the way when `shots`.
void toDelta(TWizard& d, bool shots = false, const QStringList& names = {"F1", "P1", "R1"})
{
    // A failed ASSERT in this helper returns from the helper alone. The calling handler goes on,
    // which is why callers check the page again where it matters.
    ASSERT_TRUE(VLTest_WaitFor([&] { return d.Page() == TWizard::KPageProject; }));
    EXPECT_FALSE(d.BtnPrev->isEnabled());
    // Only the field name depends on what is already there. The point and recording names below
    // are typed regardless, so a run that finds them prefilled has to walk the pages itself, as
    // the last run of the settings test does.
    if (d.EditProject->currentText().isEmpty())
        QTest::keyClicks(d.EditProject->lineEdit(), names[0]);
    pageShot(d, shots);
    d.BtnNext->click();
    QTest::keyClicks(d.EditName->lineEdit(), names[1]);
    pageShot(d, shots);
    d.BtnNext->click();
    ASSERT_EQ(d.Page(), TWizard::KPageSite);
    pageShot(d, shots);
    d.BtnNext->click();
    ASSERT_EQ(d.Page(), TWizard::KPageName);
    QTest::keyClicks(d.EditRecName->lineEdit(), names[2]);
    pageShot(d, shots);
    d.BtnNext->click();
    ASSERT_EQ(d.Page(), TWizard::KPageDelta);
    pageShot(d, shots);
}

// Sets number and unit, then asks for the next page. Whether the page really changes depends on
// the wizard's check of the interval, so the caller tests d.Page() afterwards.
void interval(TWizard& d, int value, const QString& unit)
{
    KestroSetInterval(d.EditDelta, d.DeltaUnits, value, unit);
    d.BtnNext->click();
}

}  // namespace

TEST(KestroRecordWizard, EightPagesAndEmptySettingsGiveOneMinuteAndCompatibility)
{
    TWizardRig rig;
    // Lives outside the handler so that the texts collected while the dialog is open can still be
    // checked after Run() has returned.
    QStringList shown;
    VLTest_OnModal<TWizard>([&](TWizard& d) {
        ASSERT_EQ(d.Pages->count(), 8);
        QStringList captions;
        for (int i = 0; i < d.Pages->count(); ++i)
            captions << d.Pages->widget(i)->windowTitle();
        EXPECT_EQ(captions, QStringList({"Messfeld", "Messtelle", "Daten der Messtelle", "Aufzeichnung", "Steuerung",
                                         "Zeiten", "Einstellungen", "Hinweis"}));
        toDelta(d);
        EXPECT_EQ(d.Headline->text(), QStringLiteral("Messtakt"));
        EXPECT_EQ(d.EditDelta->text(), QStringLiteral("1"));
        EXPECT_EQ(KestroChosen(d.DeltaUnits), QStringLiteral("&Minuten"));
        EXPECT_TRUE(d.CheckBoxV7x->isChecked());
        shown = KestroShot(d, QStringLiteral("kestro_wizard_page4"));
        d.BtnPrev->click();
        EXPECT_EQ(d.Page(), TWizard::KPageName);
        EXPECT_TRUE(d.BtnNext->isEnabled());
        // Ends the dialog directly with result 2. The Cancel button would first ask for
        // confirmation and need a prepared answer.
        d.done(2);
    });
    EXPECT_EQ(rig.Run(), 2);
    for (const char* t : {"Messtakt", "&Minuten", "&Stunden", "Achtung !",
                          "Messtakte kleiner als 15 min. belasten die Batterie der Sonde  und sollten daher nur für "
                          "kurze Zeit eingestellt werden.",
                          "Der Messtakt kann jederzeit geändert werden.", "Abbruch", "Zurück", "Weiter"})
        EXPECT_TRUE(shown.contains(Utf8(t))) << t;
}

// The longest names the wizard takes, in the widest letter, still fit the confirmation.
TEST(KestroRecordWizard, TheLongestNamesFitTheConfirmation)
{
    TWizardRig rig;
    // The wizard is ended with result 2 in any case, so that result alone would not reveal a
    // confirmation that failed to open. This flag does.
    bool confirmed = false;
    VLTest_OnModal<TWizard>([&](TWizard& d) {
        toDelta(d, false, {QString(28, u'W'), QString(28, u'W'), QString(16, u'W')});
        interval(d, 10, QStringLiteral("&Minuten"));
        ASSERT_EQ(d.Page(), TWizard::KPageTimes);
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TWizard::KPageV7x);
        // The nested handler must be registered before Next is clicked, since the click opens the
        // confirmation modally and returns only once it has been closed.
        VLTest_OnModal<TKestroRecordWrnDlgForm>([&](TKestroRecordWrnDlgForm& c) {
            confirmed = true;
            KestroShot(c, QStringLiteral("kestro_wizard_confirmation_longest"));
            c.BtnPrev->click();
        });
        d.BtnNext->click();
        d.done(2);
    });
    EXPECT_EQ(rig.Run(), 2);
    EXPECT_TRUE(confirmed);
}

// The stored unit is a zero-based index into the entries: 0 minutes, 1 hours, 2 days, 3 weeks.
// Firmware 4005 offers just the first two, so a stored 3 means weeks on 4100 but falls back to
// minutes on 4005, as does 9.
TEST(KestroRecordWizard, UnitEntriesFollowTheFourteenDayAbilityAndAStoredIndexBeyondThemIsMinutes)
{
    struct TRow {
        quint16 Version;
        int StoredUnit;
        const char* Want;
    };
    for (const TRow& r : {TRow{4005, 2, "&Minuten"}, TRow{4005, 3, "&Minuten"}, TRow{4005, 1, "&Stunden"},
                          TRow{4005, 9, "&Minuten"}, TRow{4100, 3, "W&ochen"}, TRow{4100, 2, "&Tage"}}) {
        SCOPED_TRACE(QStringLiteral("fw %1 unit %2").arg(r.Version).arg(r.StoredUnit).toStdString());
        TWizardRig rig(r.Version);
        // The form has already been constructed at this point, so the test also holds the wizard
        // to reading its settings when it runs and not in its constructor.
        TVLSettings(kKestroKey).WriteInteger(QStringLiteral("RecWriteDeltaUnit"), r.StoredUnit);
        TVLSettings(kKestroKey).WriteInteger(QStringLiteral("RecWriteDeltaInt"), 2);
        VLTest_OnModal<TWizard>([&](TWizard& d) {
            toDelta(d);
            QStringList want = {"&Minuten", "&Stunden"};
            if (r.Version == 4100)
                want << "&Tage" << "W&ochen";
            EXPECT_EQ(KestroEntries(d.DeltaUnits), want);
            EXPECT_EQ(KestroChosen(d.DeltaUnits), Utf8(r.Want));
            // The number is kept even when the unit falls back: 2 with the stored unit days
            // appears on firmware 4005 as 2 minutes.
            EXPECT_EQ(d.EditDelta->text(), QStringLiteral("2"));
            d.done(2);
        });
        EXPECT_EQ(rig.Run(), 2);
    }
}

// Probes both sides of the limit. On 4100 two weeks are 14 days and pass, while 15 days are
// refused; on 4005 twelve hours are 720 minutes and pass, while 721 minutes are refused. Zero is
// accepted as input, and the write test below shows that it becomes one minute.
TEST(KestroRecordWizard, TheLargestIntervalIsTwoWeeksOrTwelveHours)
{
    struct TRow {
        quint16 Version;
        int Value;
        const char* Unit;
        // Null marks a row whose interval is accepted, so that the wizard moves on to the times
        // page. Otherwise this is the message expected while it stays on the interval page.
        const char* Error;
    };
    for (const TRow& r : {TRow{4100, 2, "W&ochen", nullptr}, TRow{4100, 15, "&Tage", VLKestro::kWizardMaxWeeks},
                          TRow{4005, 12, "&Stunden", nullptr}, TRow{4005, 721, "&Minuten", VLKestro::kWizardMaxHours},
                          TRow{4005, 0, "&Minuten", nullptr}}) {
        SCOPED_TRACE(QStringLiteral("fw %1: %2 %3").arg(r.Version).arg(r.Value).arg(Utf8(r.Unit)).toStdString());
        TWizardRig rig(r.Version);
        VLTest_OnModal<TWizard>([&](TWizard& d) {
            toDelta(d);
            interval(d, r.Value, Utf8(r.Unit));
            rig.ExpectStep(d.Page(), TWizard::KPageDelta, TWizard::KPageTimes, r.Error);
            d.done(2);
        });
        EXPECT_EQ(rig.Run(), 2);
    }
}

TEST(KestroRecordWizard, TheSetUpGoesIntoTheWriteRecordAndWhatItDoesNotWriteStays)
{
    for (bool v7x : {true, false}) {
        SCOPED_TRACE(v7x);
        TWizardRig rig(4100);
        // A reference into the target, so the checks after the run see what the wizard wrote,
        // while `before` further down is a copy that keeps the seeded state for the comparison.
        TTargetData& w = rig.Target.WRITE;
        // Earlier contents the wizard leaves alone: a height, a further channel bit,
        // another program, the record's own name field of the site record.
        w.INFO.iROK = 12345;
        w.INFO.iROKUnit = UNIT_ID_LVL_MM10;
        w.MASK.Words[0] = 0x20;
        w.CTRL[1].DELTA = 77;
        w.INFO.sName = AnsiString("ALT");
        // These seeds, unlike those above, are to be replaced. Each differs from the value
        // expected after the run, because a field that already held its final value would be
        // missing from the list of differences.
        w.INFO.iAngle = 250;
        w.INFO.iMediaDensity = 1010000;
        w.CTRL[0].Priority = 1;
        w.CTRL[0].iOptions = 2;
        w.iOptions = 0x10;
        const TTargetData before = w;
        QStringList shown;
        VLTest_OnModal<TWizard>([&](TWizard& d) {
            toDelta(d, v7x);
            interval(d, 0, QStringLiteral("&Minuten"));
            ASSERT_EQ(d.Page(), TWizard::KPageTimes);
            // Only the radio buttons are clicked and the pickers keep their prefilled times. The
            // expected start and stop below are therefore the next full hour and the next full
            // day.
            d.RadioStartAt->click();
            d.RadioStopAt->click();
            pageShot(d, v7x);
            d.BtnNext->click();
            ASSERT_EQ(d.Page(), TWizard::KPageV7x);
            d.CheckBoxV7x->setChecked(v7x);
            pageShot(d, v7x);
            VLTest_OnModal<TKestroRecordWrnDlgForm>([&](TKestroRecordWrnDlgForm& c) {
                EXPECT_EQ(c.windowTitle(), QStringLiteral("Neue Aufzeichnung"));
                EXPECT_EQ(c.LabelProject->text(), QStringLiteral("F1"));
                EXPECT_EQ(c.LabelName->text(), QStringLiteral("P1"));
                EXPECT_EQ(c.LabelRecName->text(), QStringLiteral("R1"));
                // The seeded 12345 counts tenths of a millimetre, which makes 1.2345 m, shown with
                // two decimals. The ground height was not seeded and so reads as undefined.
                EXPECT_EQ(c.LabelROK->text(), QStringLiteral("1,23 m"));
                EXPECT_EQ(c.LabelGOK->text(), QStringLiteral("nicht definiert"));
                EXPECT_EQ(c.LabelCtrl->text(), GetDeltaStr(60));
                EXPECT_EQ(c.LabelV7x->text(), v7x ? QStringLiteral("JA") : QStringLiteral("NEIN"));
                EXPECT_NE(c.LabelStart->text(), QStringLiteral("sofort"));
                EXPECT_NE(c.LabelStop->text(), QStringLiteral("unbegrenzt"));
                if (v7x)
                    shown = KestroShot(c, QStringLiteral("kestro_wizard_confirmation"));
                c.BtnOK->click();
            });
            d.BtnNext->click();
        });
        ASSERT_EQ(rig.Run(), 1);
        const quint32 now = TIME_GetLimnTime(Now());
        const quint32 start = ProbeNextFull(now, 3600);
        const quint32 stop = ProbeNextFull(now, 86400);
        // The seeded 0x10 is gone, so the options are set afresh and not merged. Without
        // compatibility, bit 0x04 is set in addition to 0x01.
        EXPECT_EQ(w.iOptions, v7x ? 0x01u : 0x05u);
        // The channel mask, by contrast, is merged: the seeded 0x20 stays and the two low bits are
        // added, 0x20 | 0x03 = 0x23.
        EXPECT_EQ(w.MASK.Words[0], 0x23u);
        // The interval entered was 0 minutes. It is stored as 60 seconds, the same minute the
        // confirmation showed.
        EXPECT_EQ(w.CTRL[0].DELTA, 60u);
        EXPECT_EQ(w.CTRL[0].iOptions, 1);
        EXPECT_EQ(w.CTRL[0].Priority, 0);
        // The choice of compatibility shifts the stored times. With a picked start of 11:00 the
        // record holds 11:00 when the box is checked and 9:00, 7200 seconds earlier, when it is
        // not. The stop moves by the same amount.
        EXPECT_EQ(w.CTRL[0].Start, v7x ? start : start - 7200);
        EXPECT_EQ(w.CTRL[0].Stop, v7x ? stop : stop - 7200);
        EXPECT_EQ(w.INFO.iMediaDensity, 999800);
        EXPECT_EQ(w.INFO.iAngle, 0);
        // The exact list guards both directions: a field missing from it was not written, and an
        // extra one was touched by mistake. The seeded height, its unit, INFO.sName and
        // CTRL[1].DELTA must not turn up here.
        EXPECT_EQ(KestroRecordDiff(before, w),
                  QStringList({"iOptions", "sName", "MASK", "INFO.iMediaDensity", "INFO.iAngle", "INFO.sTSName",
                               "INFO.sMPName", "CTRL[0].iOptions", "CTRL[0].Priority", "CTRL[0].Start", "CTRL[0].Stop",
                               "CTRL[0].DELTA"}));
        if (v7x) {
            for (const char* t : {"Messfeld", "Messstelle", "ROK ü. NN.", "GOK ü. NN.", "Aufzeichnung", "Messtakt",
                                  "Startzeit", "Stopzeit", "Kompatibel zu V7x", "&Programmieren", "&Daten ändern"})
                EXPECT_TRUE(shown.contains(Utf8(t))) << t;
            // Density and angle are written with fixed values, 999800 and 0, yet the confirmation
            // does not list them, nor the other captions named here.
            for (const char* t : {"Speicherung", "Dichte", "Neigungswinkel", "Sensoren", "Steuerung"})
                EXPECT_FALSE(shown.contains(Utf8(t))) << t;
        }
    }
}

// Firmware 4004 and 4005 lie on either side of a boundary. The older one gets no stop time and
// accepts a start in the past; the newer one shows the stop group and refuses such a start.
TEST(KestroRecordWizard, OlderFirmwareHidesTheStopAndTakesAnyStart)
{
    TWizardRig rig(4004);
    VLTest_OnModal<TWizard>([&](TWizard& d) {
        toDelta(d);
        EXPECT_TRUE(d.IsOldVersion);
        interval(d, 10, QStringLiteral("&Minuten"));
        ASSERT_EQ(d.Page(), TWizard::KPageTimes);
        // A Qt widget on a hidden page also reports itself as not visible. The page check just
        // before makes sure that the group itself is what is hidden.
        EXPECT_FALSE(d.GroupStop->isVisible());
        d.RadioStartAt->click();
        ProbeSetPickers(d.EditStartDate, d.EditStartTime, Now() - 1.0);
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TWizard::KPageV7x);
        EXPECT_TRUE(rig.Errors().isEmpty());
        VLTest_OnModal<TKestroRecordWrnDlgForm>([](TKestroRecordWrnDlgForm& c) { c.BtnOK->click(); });
        d.BtnNext->click();
    });
    ASSERT_EQ(rig.Run(), 1);
    EXPECT_EQ(rig.Target.WRITE.CTRL[0].Stop, VLPrb::OpenEnd);
    // The start is stored as picked, without the two-hour shift, because compatibility is checked
    // by default when no settings exist.
    EXPECT_EQ(rig.Target.WRITE.CTRL[0].Start, TIME_GetLimnTime(Now() - 1.0));

    // Newer firmware refuses the same start.
    TWizardRig newer(4005);
    VLTest_OnModal<TWizard>([&](TWizard& d) {
        toDelta(d);
        interval(d, 10, QStringLiteral("&Minuten"));
        EXPECT_TRUE(d.GroupStop->isVisible());
        d.RadioStartAt->click();
        ProbeSetPickers(d.EditStartDate, d.EditStartTime, Now() - 1.0);
        d.BtnNext->click();
        EXPECT_EQ(d.Page(), TWizard::KPageTimes);
        // Comparing the whole list also proves that the refusal produces exactly one message.
        EXPECT_EQ(newer.Errors(), QStringList{Utf8(VLPrbSetup::kStartPast)});
        d.done(2);
    });
    EXPECT_EQ(newer.Run(), 2);
}

TEST(KestroRecordWizard, SettingsAreWrittenOnlyOnOKAndARememberedFieldIsListedAndPreselected)
{
    // One rig serves all three runs, so settings and record carry over from each run to the next:
    // first a cancelled one, then an accepted one, then one that looks at what was remembered.
    TWizardRig rig;
    const TTargetData before = rig.Target.WRITE;
    VLTest_OnModal<TWizard>([&](TWizard& d) {
        toDelta(d);
        interval(d, 2, QStringLiteral("&Stunden"));
        d.BtnNext->click();
        // "Daten ändern" keeps the wizard on its last page; Cancel then ends it.
        VLTest_OnModal<TKestroRecordWrnDlgForm>([](TKestroRecordWrnDlgForm& c) { c.BtnPrev->click(); });
        d.BtnNext->click();
        EXPECT_EQ(d.Page(), TWizard::KPageV7x);
        // The answer has to be queued before the click, because the question is asked and answered
        // while the click is being handled.
        rig.Boxes.Answers = {mrYes};
        d.BtnCancel->click();
    });
    EXPECT_EQ(rig.Run(), 2);
    // The question is recorded in the same list as the error messages. value(0) yields an empty
    // string for an empty list, so a missing question fails the comparison instead of aborting the
    // test.
    EXPECT_EQ(rig.Errors().value(0), QStringLiteral("Programmierung abbrechen ?"));
    EXPECT_TRUE(KestroRecordDiff(before, rig.Target.WRITE).isEmpty());
    EXPECT_FALSE(TKestroRig::KeyHasValues(kKestroKey));

    VLTest_OnModal<TWizard>([&](TWizard& d) {
        // The cancelled run remembered nothing, so the field is empty again and all three names
        // are typed anew.
        toDelta(d);
        interval(d, 2, QStringLiteral("&Stunden"));
        d.BtnNext->click();
        d.CheckBoxV7x->setChecked(false);
        VLTest_OnModal<TKestroRecordWrnDlgForm>([](TKestroRecordWrnDlgForm& c) { c.BtnOK->click(); });
        d.BtnNext->click();
    });
    ASSERT_EQ(rig.Run(), 1);
    const TVLSettings key(kKestroKey);
    // The defaults passed to these reads differ from the expected values, so an entry that was not
    // written cannot pass for a correct one. That is why UseWithV7x is read with true as its
    // default.
    EXPECT_EQ(key.ReadInteger(QStringLiteral("RecWriteDeltaInt"), 0), 2);
    EXPECT_EQ(key.ReadInteger(QStringLiteral("RecWriteDeltaUnit"), 0), 1);
    EXPECT_EQ(key.ReadString(QStringLiteral("RecWriteProject"), QString()), QStringLiteral("F1"));
    EXPECT_FALSE(key.ReadBool(QStringLiteral("UseWithV7x"), true));
    EXPECT_FALSE(key.ValueExists(QStringLiteral("CtrlDelta")));
    EXPECT_FALSE(TKestroRig::KeyHasValues(kProbeKey));

    // The accepted run used F1, so this other name can reach the page only through the setting. It
    // must be in the list as well as in the edit field.
    TVLSettings(kKestroKey).WriteString(QStringLiteral("RecWriteProject"), QStringLiteral("ALTES FELD"));
    VLTest_OnModal<TWizard>([&](TWizard& d) {
        ASSERT_TRUE(VLTest_WaitFor([&] { return d.Page() == TWizard::KPageProject; }));
        EXPECT_EQ(d.EditProject->currentText(), QStringLiteral("ALTES FELD"));
        EXPECT_GE(d.EditProject->findText(QStringLiteral("ALTES FELD")), 0);
        EXPECT_TRUE(d.BtnNext->isEnabled());
        EXPECT_EQ(d.EditName->currentText(), QStringLiteral("P1"));
        // Four clicks lead from the field page to the interval page with nothing typed. This works
        // only because the point and recording names are still filled in from the accepted run.
        d.BtnNext->click();
        d.BtnNext->click();
        d.BtnNext->click();
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TWizard::KPageDelta);
        EXPECT_EQ(d.EditDelta->text(), QStringLiteral("2"));
        EXPECT_EQ(KestroChosen(d.DeltaUnits), QStringLiteral("&Stunden"));
        d.BtnNext->click();
        d.BtnNext->click();
        EXPECT_FALSE(d.CheckBoxV7x->isChecked());
        d.done(2);
    });
    EXPECT_EQ(rig.Run(), 2);
}

TEST(KestroRecordWizard, TheSitePageOffersTheHeightsOnly)
{
    TWizardRig rig;
    VLTest_OnModal<TWizard>([&](TWizard& d) {
        ASSERT_TRUE(VLTest_WaitFor([&] { return d.Page() == TWizard::KPageProject; }));
        QTest::keyClicks(d.EditProject->lineEdit(), QStringLiteral("F1"));
        d.BtnNext->click();
        QTest::keyClicks(d.EditName->lineEdit(), QStringLiteral("P1"));
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TWizard::KPageSite);
        // The pipe height is undefined here, and in that state the button for the ground height
        // stays disabled while the one for the pipe height is offered.
        EXPECT_EQ(d.Site->LabelActROK->text(), QStringLiteral("nicht def."));
        EXPECT_TRUE(d.Site->BtnROKInput->isVisible());
        EXPECT_FALSE(d.Site->BtnGOKInput->isEnabled());
        // Density and angle are not asked for in this wizard; the write test shows the fixed
        // values they receive instead.
        EXPECT_FALSE(d.Site->LabelDensity->isVisible());
        EXPECT_FALSE(d.Site->BtnAngle->isVisible());
        const QStringList shown = KestroShot(d, QStringLiteral("kestro_wizard_page2"));
        EXPECT_TRUE(shown.contains(Utf8("Bitte geben Sie die Höhe der Rohr-Oberkante (ROK) und der Geländeoberkante "
                                        "(GOK) über Normal-Null (NN) ein")));
        d.done(2);
    });
    EXPECT_EQ(rig.Run(), 2);
}

// ---------------------------------------------------------------------- resume dialog

TEST(KestroResume, ThePickersAndTheEntryAreInTheProbesOwnTimeBase)
{
    // Both passes expect the same numbers and differ only in the label. The dialog must therefore
    // name the time base without converting the time.
    for (bool utc : {true, false}) {
        SCOPED_TRACE(utc);
        TKestroRig rig;
        KestroModel(rig.Target, 4100, utc);
        TStartDlgForm form(&rig.Owner);
        // The reference is the probe's own clock from the target, not the clock of the computer,
        // rounded up to the next full hour.
        const quint32 hour = ProbeNextFull(rig.Target.Time.iActual, 3600);
        VLTest_OnModal<TStartDlgForm>([&](TStartDlgForm& d) {
            EXPECT_EQ(d.RadioStartAt->text(), utc ? QStringLiteral("S&tartzeit (UTC)") : QStringLiteral("S&tartzeit (Lokal)"));
            EXPECT_TRUE(d.RadioStartNow->isChecked());
            EXPECT_EQ(TIME_GetLimnTime(ProbePickers(d.EditStartDate, d.EditStartTime)), hour);
            d.RadioStartAt->click();
            d.EditStartTime->setTime(d.EditStartTime->time().addSecs(3600));
            d.BtnOK->click();
        });
        ASSERT_TRUE(form.ExecuteInDeviceTime(rig.Target.Time.iActual, rig.Target.IsUTC()));
        // The prefilled hour plus the one added in the picker: had the pickers held 14:00, the
        // result would be 15:00 in the probe's time base.
        EXPECT_EQ(form.Start, hour + 3600);

        VLTest_OnModal<TStartDlgForm>([](TStartDlgForm& d) { d.BtnCancel->click(); });
        EXPECT_FALSE(form.ExecuteInDeviceTime(rig.Target.Time.iActual, rig.Target.IsUTC()));
        // Cancel returns false and leaves the start from the previous run untouched.
        EXPECT_EQ(form.Start, hour + 3600);
        // The same form last ran with a chosen time. Plain OK now has to yield 0, the value for
        // starting at once, so the dialog must return to the immediate start on each execution and
        // not keep the earlier choice.
        VLTest_OnModal<TStartDlgForm>([](TStartDlgForm& d) { d.BtnOK->click(); });
        ASSERT_TRUE(form.ExecuteInDeviceTime(rig.Target.Time.iActual, rig.Target.IsUTC()));
        EXPECT_EQ(form.Start, 0u);
    }
}
