/*
 * Checks the dialog that shows the system time and asks whether to go on. The texts are tested
 * first through VLSystimeTexts, which takes a local time and a zone and needs no window; then the
 * form is driven by a test clock, and last the answers are given through Execute. Zones are passed
 * in explicitly, so the results do not depend on where the test runs.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "VLMessageService.h"
#include "VLTestClock.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"
#include "VLTestPrint.h"
#include "VLWarnSystime.h"
#include "VLWarnSystimeDlg.h"

TEST(VLWarnSystime, ZoneTextsAndUtc)
{
    struct Row {
        const char* zone;
        const char* text;
        const char* utc;  // of 16.12.2026 14:05:09 local
    };
    // Only the zone text is rounded to whole hours; the UTC time uses the exact offset. For
    // Asia/Kolkata 5.5 hours become + 6 in the text, while 14:05:09 less 5:30 gives 08:35:09.
    const Row rows[] = {
        {"Etc/GMT-1", "UTC + 1", "16.12.2026  13:05:09"},  // one hour east
        {"Etc/GMT+5", "UTC - 5", "16.12.2026  19:05:09"},  // five hours west: the count without its sign
        {"UTC", "UTC", "16.12.2026  14:05:09"},
        {"Asia/Kolkata", "UTC + 6", "16.12.2026  08:35:09"},      // 5.5 hours, halves to even
        {"Asia/Kabul", "UTC + 4", "16.12.2026  09:35:09"},        // 4.5 hours
        {"America/St_Johns", "UTC - 4", "16.12.2026  17:35:09"},  // -3.5 hours
        {"Pacific/Kiritimati", "UTC + 14", "16.12.2026  00:05:09"},
    };
    const TDateTime local = EncodeDateTime(2026, 12, 16, 14, 5, 9);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.zone);
        const QTimeZone zone(r.zone);
        ASSERT_TRUE(zone.isValid());
        const TVLSystimeTexts t = VLSystimeTexts(local, zone);
        EXPECT_EQ(t.Local, QStringLiteral("16.12.2026  14:05:09"));
        EXPECT_EQ(t.TimeZone, QString::fromLatin1(r.text));
        EXPECT_EQ(t.UTC, QString::fromLatin1(r.utc));
    }
    // Daylight saving counts at the moment shown: Berlin in summer and winter, and the
    // UTC time across midnight, to the millisecond.
    const QTimeZone berlin("Europe/Berlin");
    // Summer time is two hours ahead, so 01:30 on 1 July is 23:30 on 30 June in UTC. The 999
    // milliseconds are cut off and do not round the second up.
    EXPECT_EQ(VLSystimeTexts(EncodeDateTime(2026, 7, 1, 1, 30, 0, 999), berlin).TimeZone, QStringLiteral("UTC + 2"));
    EXPECT_EQ(VLSystimeTexts(EncodeDateTime(2026, 7, 1, 1, 30, 0, 999), berlin).UTC,
              QStringLiteral("30.06.2026  23:30:00"));
    EXPECT_EQ(VLSystimeTexts(EncodeDateTime(2026, 1, 1, 0, 30, 0), berlin).UTC, QStringLiteral("31.12.2025  23:30:00"));
}

TEST(VLWarnSystime, TimesFollowTheClockEverySecond)
{
    // The last second before Berlin goes over to summer time, when 01:59:59 is followed by
    // 03:00:00.
    TVLTestClock clock(EncodeDateTime(2026, 3, 29, 1, 59, 59));
    TVLWarnSystimeDlgForm f(nullptr, QTimeZone("Europe/Berlin"));
    f.show();
    EXPECT_EQ(f.LabelSystimeLocal->text(), QStringLiteral("29.03.2026  01:59:59"));
    EXPECT_EQ(f.LabelTimezone->text(), QStringLiteral("UTC + 1"));
    EXPECT_EQ(f.LabelSystimeUTC->text(), QStringLiteral("29.03.2026  00:59:59"));
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 1000);
    // One second on, the clock has jumped to summer time; the zone text stays as shown.
    clock.Set(EncodeDateTime(2026, 3, 29, 3, 0, 0));
    // The timer's handler is called directly, so the test need not wait a second. 03:00:00 less
    // two hours is 01:00:00, one second after the UTC time shown before.
    f.Timer1Timer();
    EXPECT_EQ(f.LabelSystimeLocal->text(), QStringLiteral("29.03.2026  03:00:00"));
    EXPECT_EQ(f.LabelSystimeUTC->text(), QStringLiteral("29.03.2026  01:00:00"));
    EXPECT_EQ(f.LabelTimezone->text(), QStringLiteral("UTC + 1"));
    VLTest_SaveArtefact(VLTest_Render(f), QStringLiteral("VLWarnSystime"));
    f.done(mrCancel);
}

TEST(VLWarnSystime, OnlyYesGoesOn)
{
    struct Row {
        const char* what;
        std::function<void(TVLWarnSystimeDlgForm&)> act;
        int result;
    };
    // Nein returns 2 just as Abbruch and Escape do, so a caller sees only going on or not.
    const Row rows[] = {
        {"Enter", [](TVLWarnSystimeDlgForm& f) { QTest::keyClick(f.focusWidget(), Qt::Key_Return); }, 6},
        {"Ja", [](TVLWarnSystimeDlgForm& f) { QTest::mouseClick(f.BtnYes, Qt::LeftButton); }, 6},
        {"Nein", [](TVLWarnSystimeDlgForm& f) { QTest::mouseClick(f.BtnNo, Qt::LeftButton); }, 2},
        {"Abbruch", [](TVLWarnSystimeDlgForm& f) { QTest::mouseClick(f.BtnCancel, Qt::LeftButton); }, 2},
        {"Escape", [](TVLWarnSystimeDlgForm& f) { QTest::keyClick(f.focusWidget(), Qt::Key_Escape); }, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TVLWarnSystime warn;
        // A fixed zone makes the label checked below the same on every machine.
        warn.TimeZone = QTimeZone("UTC");
        VLTest_OnModal<TVLWarnSystimeDlgForm>([&](TVLWarnSystimeDlgForm& f) {
            QApplication::setActiveWindow(&f);
            EXPECT_EQ(f.focusWidget(), f.BtnYes);
            EXPECT_EQ(f.LabelTimezone->text(), QStringLiteral("UTC"));
            // The window offers no close box, which is why the rows above have none to try.
            EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_EQ(f.size(), QSize(365, 254));
            r.act(f);
        });
        EXPECT_EQ(warn.Execute(), r.result);
    }
}
