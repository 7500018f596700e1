// The two-channel probe's form "Neuer Messtakt": the entry a programmed interval opens
// with, the interval limits of the 14-day and the other probes and of admin mode, the
// stop of newer firmware, start and stop in the probe's time base, the confirmation,
// what it writes into the model and under the program's key, and that Cancel writes
// nothing.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include "KestroTestSupport.h"
#include "ProbeDecl.h"
#include "ProbeFormParts.h"
#include "ProbeRecordSetup.h"
#include "VLEditComp.h"
#include "VLKestroVk_Control.h"
#include "VLSettings.h"
#include "VLString.h"
#include "VLTestModalGuard.h"
#include "VLTime.h"
#include "VLTimeUTC.h"

namespace {

using TForm = TVLKestroVk_ControlForm;

// Owner comes from the base class, so it exists before Form is built on it. The model is filled in
// the constructor body, and the same form instance serves each Run of a rig, which lets a test
// check what a later showing finds after an earlier one.
struct TCtrlRig : TKestroRig {
    explicit TCtrlRig(quint16 version = 4005, bool utc = false) : Form(&Owner) { KestroModel(Target, version, utc); }
    // Puts a programmed interval into slot 2 of the data read from the probe. The form writes its
    // own result to WRITE.CTRL[0], so using another slot here shows that it follows iActiveCtrl
    // and does not simply look at the first one. Call it before Run; without it the form opens
    // with the stored entry or one minute.
    void Active(quint32 delta, quint8 kind = 1)
    {
        Target.READ.iActiveCtrl = 2;
        Target.READ.CTRL[2].iOptions = kind;
        Target.READ.CTRL[2].DELTA = delta;
    }
    int Run() { return Form.Execute(Target, Place); }
    TForm Form;
};

// Sets the interval and goes on from page 0.
void interval(TForm& d, int value, const QString& unit)
{
    // The unit is chosen by its full caption, the "&" included. The click runs the page's checks
    // at once, so callers can read the page and the errors directly afterwards.
    KestroSetInterval(d.EditDelta, d.DeltaUnits, value, unit);
    d.BtnNext->click();
}

}  // namespace

// The largest offered unit that divides the interval wins: 7200 s open as 2 hours, not 120
// minutes, and 1209600 s as 2 weeks, not 14 days. What does not come out whole falls back to one
// minute: 90 s do so for the operator, while admin mode has seconds and shows 90. Two days fall
// back on 4005, which offers no days, and so does an entry of kind 2 even though 7200 s would fit.
TEST(KestroControlForm, AProgrammedIntervalOpensInItsUnitOrAsOneMinute)
{
    struct TRow {
        quint32 Delta;
        quint8 Kind;
        bool Admin;
        quint16 Version;
        const char* Value;
        const char* Unit;
    };
    for (const TRow& r : {TRow{7200, 1, false, 4005, "2", "&Stunden"}, TRow{90, 1, false, 4005, "1", "&Minuten"},
                          TRow{90, 1, true, 4005, "90", "S&ekunden (Admin)"}, TRow{1800, 1, false, 4005, "30", "&Minuten"},
                          TRow{172800, 1, false, 4005, "1", "&Minuten"}, TRow{172800, 1, false, 4100, "2", "&Tage"},
                          TRow{1209600, 1, false, 4100, "2", "W&ochen"}, TRow{7200, 2, false, 4005, "1", "&Minuten"}}) {
        SCOPED_TRACE(QStringLiteral("%1 s kind %2 admin %3 fw %4").arg(r.Delta).arg(r.Kind).arg(r.Admin).arg(r.Version)
                         .toStdString());
        TCtrlRig rig(r.Version);
        rig.Active(r.Delta, r.Kind);
        rig.Form.IsAdmin = r.Admin;
        // The handler has to be set before Run, because Execute does not return until the form is
        // closed and it is the handler that closes it. The value given to done comes back from
        // Execute: 1 stands for OK, 2 for Cancel.
        VLTest_OnModal<TForm>([&](TForm& d) {
            EXPECT_EQ(d.Page(), TForm::PageDelta);
            EXPECT_EQ(d.EditDelta->text(), QString::fromLatin1(r.Value));
            EXPECT_EQ(KestroChosen(d.DeltaUnits), Utf8(r.Unit));
            EXPECT_FALSE(d.BtnPrev->isEnabled());
            EXPECT_TRUE(d.BtnNext->isVisible());
            EXPECT_FALSE(d.BtnOK->isVisible());
            d.done(2);
        });
        EXPECT_EQ(rig.Run(), 2);
    }
}

// The rows sit on both sides of each limit. Version 4100 takes 2 weeks, exactly 14 days, and
// refuses 15 days. Version 4005 takes 12 hours, which is 720 minutes, and refuses 721. Admin mode
// lowers the bottom limit to one second and has its own message for zero, but leaves the upper
// limit alone: 13 hours are still refused.
TEST(KestroControlForm, EntriesAndLimitsFollowTheProbeAndTheAdminMode)
{
    struct TRow {
        quint16 Version;
        bool Admin;
        int Value;
        const char* Unit;
        const char* Error;  // null: page 1
    };
    const char* minute = VLKestro::kCtrlMinMinute;
    for (const TRow& r : {TRow{4100, false, 2, "W&ochen", nullptr}, TRow{4100, false, 15, "&Tage", VLKestro::kCtrlMaxDays},
                          TRow{4005, false, 12, "&Stunden", nullptr},
                          TRow{4005, false, 721, "&Minuten", VLPrbSetup::kDeltaTooLarge},
                          TRow{4005, false, 0, "&Minuten", minute}, TRow{4005, true, 30, "S&ekunden (Admin)", nullptr},
                          TRow{4005, true, 0, "S&ekunden (Admin)", VLPrbSetup::kDeltaTooSmall},
                          TRow{4005, true, 0, "&Minuten", VLPrbSetup::kDeltaTooSmall},
                          TRow{4005, true, 1, "S&ekunden (Admin)", nullptr},
                          TRow{4005, true, 13, "&Stunden", VLPrbSetup::kDeltaTooLarge}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 admin %3 fw %4").arg(r.Value).arg(Utf8(r.Unit)).arg(r.Admin).arg(r.Version)
                         .toStdString());
        TCtrlRig rig(r.Version);
        rig.Form.IsAdmin = r.Admin;
        VLTest_OnModal<TForm>([&](TForm& d) {
            // The lists are compared in order, so the seconds of admin mode must come last, after
            // days and weeks where the probe has them. The position matters beyond looks, since
            // the chosen unit is kept in the settings as a number.
            QStringList want = {"&Minuten", "&Stunden"};
            if (r.Version == 4100)
                want << "&Tage" << "W&ochen";
            if (r.Admin)
                want << "S&ekunden (Admin)";
            EXPECT_EQ(KestroEntries(d.DeltaUnits), want);
            interval(d, r.Value, Utf8(r.Unit));
            rig.ExpectStep(d.Page(), TForm::PageDelta, TForm::PageTimes, r.Error);
            d.done(2);
        });
        EXPECT_EQ(rig.Run(), 2);
    }
}

// The arrows stop at the ends of the entry's range whatever the unit is. The probe's own limit is
// checked later, on Next: 3600 minutes can be reached here but are 60 hours, far above what a 4005
// probe accepts.
TEST(KestroControlForm, TheUpDownKeepsToOneTo3600)
{
    TCtrlRig rig;
    VLTest_OnModal<TForm>([&](TForm& d) {
        d.EditDelta->SetInteger(3600);
        d.UpDownDelta->Step(1);
        EXPECT_EQ(d.EditDelta->ValueInteger(), 3600);
        d.EditDelta->SetInteger(1);
        d.UpDownDelta->Step(-1);
        EXPECT_EQ(d.EditDelta->ValueInteger(), 1);
        d.done(2);
    });
    EXPECT_EQ(rig.Run(), 2);
}

// Version 4004 accepts a start two hours ago, and a stop before the start does not bother it
// because no stop is written at all. From 4005 on the same two entries are refused with their own
// messages, and only a start in one hour with a stop in two gets through.
TEST(KestroControlForm, OlderFirmwareTakesAnyStartAndNoStopNewerChecksBoth)
{
    // Read once for all rows, so the expected moments do not move while the forms run. The offsets
    // are half an hour or more, which keeps a slow run from turning a future moment into a past
    // one.
    const quint32 now = TIME_GetLimnTime(Now());
    struct TRow {
        quint16 Version;
        qint64 StartFromNow, StopFromNow;  // seconds; stop 0: none
        const char* Error;
    };
    for (const TRow& r : {TRow{4004, -7200, 0, nullptr}, TRow{4004, 3600, 1800, nullptr},
                          TRow{4005, -7200, 0, VLPrbSetup::kStartPast},
                          TRow{4005, 3600, 1800, VLPrbSetup::kStopBeforeStart}, TRow{4005, 3600, 7200, nullptr}}) {
        SCOPED_TRACE(QStringLiteral("fw %1 start %2 stop %3").arg(r.Version).arg(r.StartFromNow).arg(r.StopFromNow)
                         .toStdString());
        TCtrlRig rig(r.Version);
        // Each page of a full walk looked at as the operator sees it.
        const bool shots = r.Version >= 4005 && !r.Error;
        const auto shot = [&](TForm& d) {
            if (shots)
                KestroShot(d, QStringLiteral("kestro_control_page%1").arg(d.Page()));
        };
        VLTest_OnModal<TForm>([&](TForm& d) {
            shot(d);
            interval(d, 10, QStringLiteral("&Minuten"));
            ASSERT_EQ(d.Page(), TForm::PageTimes);
            EXPECT_EQ(d.GroupStop->isVisible(), r.Version >= 4005);
            d.RadioStartAt->click();
            ProbeSetPickers(d.EditStartDate, d.EditStartTime, TIME_GetWin32Time(quint32(now + r.StartFromNow)));
            if (r.StopFromNow != 0) {
                // The second 4004 row comes here as well, although its stop group is hidden: click
                // works on an invisible button as long as it is enabled. The row thus proves that
                // a stop chosen on older firmware still does not reach the model.
                d.RadioStopAt->click();
                ProbeSetPickers(d.EditStopDate, d.EditStopTime, TIME_GetWin32Time(quint32(now + r.StopFromNow)));
            }
            shot(d);
            d.BtnNext->click();
            // A refused row ends here and must close the form itself, since there is no
            // confirmation page with an OK button to press.
            if (r.Error) {
                EXPECT_EQ(d.Page(), TForm::PageTimes);
                EXPECT_EQ(rig.Errors(), QStringList{Utf8(r.Error)});
                d.done(2);
                return;
            }
            ASSERT_EQ(d.Page(), TForm::PageConfirm);
            shot(d);
            EXPECT_TRUE(d.BtnOK->isVisible());
            EXPECT_FALSE(d.BtnNext->isVisible());
            d.BtnOK->click();
        });
        const int result = rig.Run();
        if (r.Error) {
            EXPECT_EQ(result, 2);
            continue;
        }
        ASSERT_EQ(result, 1);
        const TCtrl& p = rig.Target.WRITE.CTRL[0];
        EXPECT_EQ(p.Start, quint32(now + r.StartFromNow));
        // The condition groups as (old firmware or no stop) ? OpenEnd : moment. For the 4004 row
        // with a stop at 1800 s this gives OpenEnd, for the last row now + 7200.
        EXPECT_EQ(p.Stop, r.Version < 4005 || r.StopFromNow == 0 ? VLPrb::OpenEnd : quint32(now + r.StopFromNow));
    }
}

TEST(KestroControlForm, TheStartAtOnceHasNoNoteATimedStartTheInterruptionNote)
{
    for (bool timed : {false, true}) {
        SCOPED_TRACE(timed);
        TCtrlRig rig(4100);
        // These values differ from what the form writes, so that each field it sets shows up in
        // the comparison below: Priority goes from 1 to 0, iOptions from 2 to 1 and Stop from 5 to
        // OpenEnd. The copy must be taken after them and before Run.
        rig.Target.WRITE.CTRL[0].Priority = 1;
        rig.Target.WRITE.CTRL[0].iOptions = 2;
        rig.Target.WRITE.CTRL[0].Stop = 5;
        const TTargetData before = rig.Target.WRITE;
        QStringList shown;
        VLTest_OnModal<TForm>([&](TForm& d) {
            interval(d, 2, QStringLiteral("&Stunden"));
            if (timed)
                d.RadioStartAt->click();
            d.BtnNext->click();
            ASSERT_EQ(d.Page(), TForm::PageConfirm);
            EXPECT_EQ(d.LabelCtrl->text(), GetDeltaStr(7200));
            // The timed text is built from the Start in the model while the form is still open, so
            // the moment has to be there by the time this page shows, before OK. That Cancel
            // leaves no trace of it is checked in a later test.
            EXPECT_EQ(d.LabelStart->text(), timed ? ProbeStartText(rig.Target.WRITE.CTRL[0].Start, false)
                                                  : QStringLiteral("sofort"));
            EXPECT_EQ(d.LabelStop->text(), QStringLiteral("unbegrenzt"));
            EXPECT_EQ(d.LabelWrn->text(), timed ? QStringLiteral("Hinweis: Bis zum Erreichen der neuen Startzeit wird\n"
                                                                 "die laufende Aufzeichnung unterbrochen.")
                                                : QString());
            if (timed) {
                shown = KestroShot(d, QStringLiteral("kestro_control_page2"));
                // Going back must put Next in the place of OK again, and the second Next passes
                // the same checks with the entries unchanged. The model below must look as if the
                // page had been left once.
                d.BtnPrev->click();
                EXPECT_EQ(d.Page(), TForm::PageTimes);
                EXPECT_TRUE(d.BtnNext->isVisible());
                EXPECT_FALSE(d.BtnOK->isVisible());
                d.BtnNext->click();
            }
            d.BtnOK->click();
        });
        ASSERT_EQ(rig.Run(), 1);
        const TCtrl& p = rig.Target.WRITE.CTRL[0];
        EXPECT_EQ(p.Priority, 0);
        EXPECT_EQ(p.iOptions, 1);
        EXPECT_EQ(p.DELTA, 7200u);
        EXPECT_EQ(p.Stop, VLPrb::OpenEnd);
        if (timed) {
            // No picker was touched, so this is the moment the form proposed: the next full hour
            // by the probe's clock, for example 11:00 when it reads 10:12.
            EXPECT_EQ(p.Start, ProbeNextFull(rig.Target.Time.iActual, 3600));
            for (const char* t : {"Bestätigung", "Messtakt", "Startzeit", "Stopzeit ", "unbegrenzt", "Bitte bestätigen Sie diese Daten ..",
                                  "Bei der angeschlossenen Datenlogger-Sonde wird folgender Messtakt eingestellt:"})
                EXPECT_TRUE(shown.contains(Utf8(t))) << t;
            // The whole record is compared, so a field written in addition fails the test just
            // like a missing one.
            EXPECT_EQ(KestroRecordDiff(before, rig.Target.WRITE),
                      QStringList({"CTRL[0].iOptions", "CTRL[0].Priority", "CTRL[0].Start", "CTRL[0].Stop",
                                   "CTRL[0].DELTA"}));
        } else {
            // A start of 0 means at once. The field was 0 before, so it is not among the
            // differences here.
            EXPECT_EQ(p.Start, 0u);
            EXPECT_EQ(KestroRecordDiff(before, rig.Target.WRITE),
                      QStringList({"CTRL[0].iOptions", "CTRL[0].Priority", "CTRL[0].Stop", "CTRL[0].DELTA"}));
        }
    }
}

TEST(KestroControlForm, MomentsAreInTheProbesTimeBaseAndTheStopADayAfterTheStart)
{
    for (bool utc : {false, true}) {
        SCOPED_TRACE(utc);
        TCtrlRig rig(4005, utc);
        // The probe's clock a few minutes behind the computer's.
        rig.Target.Time.iActual -= 300;
        // The hour is in the probe's own time base. With the clock set back, it may already be
        // past for the computer: at 11:02 the probe reads 10:57 and the proposal is 11:00. Version
        // 4005 refuses past starts, so that check has to go by the probe's clock too.
        const quint32 hour = ProbeNextFull(rig.Target.Time.iActual, 3600);
        VLTest_OnModal<TForm>([&](TForm& d) {
            // Read before any click, because these are the proposals the form opens with. The
            // pickers hold local time even when the probe runs on UTC, hence the conversion in the
            // expected start.
            const quint32 shownStart = TIME_GetLimnTime(ProbePickers(d.EditStartDate, d.EditStartTime));
            const quint32 shownStop = TIME_GetLimnTime(ProbePickers(d.EditStopDate, d.EditStopTime));
            EXPECT_EQ(shownStart, utc ? TIME_UTCToLocal(hour) : hour);
            EXPECT_EQ(shownStop, shownStart + 86400);
            EXPECT_TRUE(d.RadioStartNow->isChecked());
            EXPECT_TRUE(d.RadioStopNever->isChecked());
            EXPECT_FALSE(d.EditStartDate->isEnabled());
            interval(d, 15, QStringLiteral("&Minuten"));
            d.RadioStartAt->click();
            d.RadioStopAt->click();
            EXPECT_TRUE(d.EditStartDate->isEnabled() && d.EditStopTime->isEnabled());
            d.BtnNext->click();
            ASSERT_EQ(d.Page(), TForm::PageConfirm);
            // Shown in local time, as the operator entered it.
            EXPECT_EQ(d.LabelStart->text(), ProbeStartText(shownStart, false));
            d.BtnOK->click();
        });
        ASSERT_EQ(rig.Run(), 1);
        // Both passes expect the same number, the hour in the probe's base: for a UTC probe the
        // local time shown must have been converted back exactly once.
        EXPECT_EQ(rig.Target.WRITE.CTRL[0].Start, hour);
        EXPECT_EQ(rig.Target.WRITE.CTRL[0].Stop, hour + 86400);
    }
}

// The cancelled run has to come first, since the check that the key is still empty would fail
// after an OK. No interval is active in this model, so each showing takes its entry from the
// settings, or one minute while there are none.
TEST(KestroControlForm, CancelWritesNothingTheIntervalIsKeptUnderTheProgramsKeyOnOK)
{
    TCtrlRig rig(4100);
    const TTargetData before = rig.Target.WRITE;
    VLTest_OnModal<TForm>([&](TForm& d) {
        EXPECT_EQ(d.EditDelta->text(), QStringLiteral("1"));
        EXPECT_EQ(KestroChosen(d.DeltaUnits), QStringLiteral("&Minuten"));
        EXPECT_TRUE(KestroShot(d, QStringLiteral("kestro_control_page0"))
                        .contains(Utf8("Messtakte kleiner als 15 min. belasten die Batterie der Sonde  und sollten "
                                       "daher nur für kurze Zeit eingestellt werden.")));
        interval(d, 3, QStringLiteral("&Tage"));
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TForm::PageConfirm);
        d.BtnCancel->click();
    });
    EXPECT_EQ(rig.Run(), 2);
    EXPECT_TRUE(KestroRecordDiff(before, rig.Target.WRITE).isEmpty());
    EXPECT_FALSE(TKestroRig::KeyHasValues(kKestroKey));

    VLTest_OnModal<TForm>([&](TForm& d) {
        interval(d, 3, QStringLiteral("&Tage"));
        d.BtnNext->click();
        d.BtnOK->click();
    });
    ASSERT_EQ(rig.Run(), 1);
    EXPECT_EQ(TVLSettings(kKestroKey).ReadInteger(QStringLiteral("CtrlDelta"), 0), 3);
    // The unit is kept as its position in the list, counted from zero: minutes 0, hours 1, days 2.
    // The default of 0 in both reads makes a missing value fail.
    EXPECT_EQ(TVLSettings(kKestroKey).ReadInteger(QStringLiteral("CtrlDeltaUnit"), 0), 2);
    EXPECT_FALSE(TKestroRig::KeyHasValues(kProbeKey));

    // Read back at the next showing; a unit the probe does not offer opens as minutes.
    VLTest_OnModal<TForm>([&](TForm& d) {
        EXPECT_EQ(d.EditDelta->text(), QStringLiteral("3"));
        EXPECT_EQ(KestroChosen(d.DeltaUnits), QStringLiteral("&Tage"));
        d.done(2);
    });
    EXPECT_EQ(rig.Run(), 2);
    // Same rig and same form, only the firmware is older. Position 2 now has no entry, so the form
    // must rebuild its units at each showing and not trust the stored number.
    rig.Target.MAIN.iVersion = 4005;
    VLTest_OnModal<TForm>([&](TForm& d) {
        EXPECT_EQ(KestroChosen(d.DeltaUnits), QStringLiteral("&Minuten"));
        d.done(2);
    });
    EXPECT_EQ(rig.Run(), 2);
}

TEST(KestroControlForm, AMomentTheSpringChangeSkipsIsRefusedAlsoOnOlderFirmware)
{
    // Older firmware checks no moments, but 02:30 on the morning the clocks go forward
    // has no UTC moment and would reach a UTC probe as "at once".
    for (quint16 version : {4004, 4005}) {
        SCOPED_TRACE(version);
        TCtrlRig rig(version, true);
        const TCtrl before = rig.Target.WRITE.CTRL[0];
        VLTest_OnModal<TForm>([&](TForm& d) {
            interval(d, 10, QStringLiteral("&Minuten"));
            d.RadioStartAt->click();
            // In Central European time the clocks jump from 02:00 to 03:00 on this date, so the
            // test needs such a time zone. Date and time sit in separate fields and each is valid
            // alone; the gap appears only when they are combined. Once the date is past, 4005
            // could also complain about a past start, yet one error is expected, so the missing
            // moment must be checked first.
            d.EditStartDate->setDate(QDate(2025, 3, 30));
            d.EditStartTime->setTime(QTime(2, 30));
            d.BtnNext->click();
            EXPECT_EQ(d.Page(), TForm::PageTimes);
            EXPECT_EQ(rig.Errors(), QStringList{Utf8(VLPrbSetup::kNoSuchTime)});
            d.done(2);
        });
        EXPECT_EQ(rig.Run(), 2);
        EXPECT_EQ(rig.Target.WRITE.CTRL[0].Start, before.Start);
    }
}
