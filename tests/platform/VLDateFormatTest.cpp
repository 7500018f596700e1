/*
 * Runs date patterns through FormatDateTime and compares the whole text. The tables share a few
 * fixed moments, so a failing row points to its pattern and not to its input. German settings give
 * the base expectations; copies with other separators and nested formats show which parts of the
 * output come from the settings. Further tests cover long and random patterns, and
 * VL_DateTimeFieldsUsed, which tells from a pattern whether it reads the date, the time or both.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "VLDateFormat.h"

namespace {
// Tuesday, 5 March 2024, 14:07:09.045.
const TDateTime Afternoon = EncodeDateTime(2024, 3, 5, 14, 7, 9, 45);
const TDateTime Midnight = EncodeDate(2024, 3, 5);
// A Sunday, five minutes past midnight: it gives the rows an hour that reads 12 on the am/pm
// clock, a second of zero and a one-digit day.
const TDateTime EarlyMorning = EncodeDateTime(2024, 12, 1, 0, 5, 0, 0);

struct Row {
    const char* pattern;
    TDateTime dt;
    const char* expected;
};
}  // namespace

TEST(VLDateFormat, PatternsWithGermanSettings)
{
    const TVLFormatSettings german = TVLFormatSettings::German();
    // In "x-ray" the y still counts as a year and gives 24, while a single a is plain text. The
    // last row lies 0.3 ms before midnight: rounding to the millisecond has to carry into the
    // date, so it reads 06.03. with a zero time.
    const Row rows[] = {
        {"dd.mm.yyyy", Afternoon, "05.03.2024"},
        {"d.m.yy", Afternoon, "5.3.24"},
        {"hh:mm:ss", Afternoon, "14:07:09"},  // mm right after hh: minutes
        {"hh:nn:ss", Afternoon, "14:07:09"},
        {"h:m", Afternoon, "14:7"},
        {"hh 'Uhr' mm", Afternoon, "14 Uhr 07"},  // a quoted literal keeps mm a minute
        {"hh:nn mm", Afternoon, "14:07 03"},      // after nn, mm is the month again
        {"dd.mm.yyyy, hh:mm:ss", Afternoon, "05.03.2024, 14:07:09"},
        {"dd/mm/yyyy hh:nn", Afternoon, "05.03.2024 14:07"},  // "/" is the date separator
        {"yyyy-mm-dd", Afternoon, "2024-03-05"},
        {"DD.MM.YYYY HH:NN", Afternoon, "05.03.2024 14:07"},
        {"ddd, dddd", Afternoon, "Di, Dienstag"},
        {"mmm mmmm", Afternoon, "Mrz März"},
        {"d. mmmm yyyy", EarlyMorning, "1. Dezember 2024"},
        {"aaa aaaa", EarlyMorning, "So Sonntag"},
        {"\"Datum:\" dd.mm.", Afternoon, "Datum: 05.03."},
        {"'unclosed", Afternoon, "unclosed"},
        {"z zzz", Afternoon, "45 045"},
        {"s ss", EarlyMorning, "0 00"},
        {"hh:nn am/pm", Afternoon, "02:07 pm"},
        {"h AM/PM", Afternoon, "2 PM"},
        {"h a/p", Afternoon, "2 p"},
        {"h am/pm", EarlyMorning, "12 am"},
        {"h:nn", EarlyMorning, "0:05"},
        {"ddddd", Afternoon, "05.03.2024"},
        {"dddddd", Afternoon, "Dienstag, 5. März 2024"},
        {"t", Afternoon, "14:07"},
        {"tt", Afternoon, "14:07:09"},
        {"c", Afternoon, "05.03.2024 14:07:09"},
        {"c", Midnight, "05.03.2024"},  // no time at exactly midnight
        {"", Afternoon, "05.03.2024 14:07:09"},
        {"x-ray", Afternoon, "x-ra24"},  // letters that are no specifier stand for themselves
        {"dd.mm.yyyy hh:nn:ss.zzz", EncodeDate(2024, 3, 6) - 0.3 / 86400000.0, "06.03.2024 00:00:00.000"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(r.pattern), r.dt, german), QString::fromUtf8(r.expected))
            << r.pattern;
}

TEST(VLDateFormat, TextsLongerThanAnyDateComeOutWhole)
{
    const TVLFormatSettings german = TVLFormatSettings::German();
    EXPECT_EQ(FormatDateTime(QStringLiteral("'") + QString(80, u'x') + QStringLiteral("' yyyy"), Afternoon, german),
              QString(80, u'x') + QStringLiteral(" 2024"));
    // Here the length comes from specifiers instead of a literal: 30 copies of 11 characters make
    // 330.
    QString pattern, expected;
    for (int i = 0; i < 30; ++i) {
        pattern += QStringLiteral("dd.mm.yyyy ");
        expected += QStringLiteral("05.03.2024 ");
    }
    EXPECT_EQ(FormatDateTime(pattern, Afternoon, german), expected);
}

TEST(VLDateFormat, TheRegionalSettingsDecideSeparatorsAndNestedPatterns)
{
    // In a pattern "/" and ":" are placeholders for the separators set here, so "hh:nn" comes out
    // as "14.07". The pattern "c" joins ShortDateFormat and LongTimeFormat, and their separators
    // are replaced too: "3/5/2024 14.07.09".
    TVLFormatSettings us = TVLFormatSettings::German();
    us.DateSeparator = u'/';
    us.TimeSeparator = u'.';
    us.ShortDateFormat = QStringLiteral("m/d/yyyy");
    us.LongTimeFormat = QStringLiteral("h:nn:ss");
    const Row rows[] = {
        {"dd/mm/yyyy", Afternoon, "05/03/2024"},
        {"hh:nn", Afternoon, "14.07"},
        {"c", Afternoon, "3/5/2024 14.07.09"},
        {"ddddd", Afternoon, "3/5/2024"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(r.pattern), r.dt, us), QString::fromUtf8(r.expected)) << r.pattern;

    // A pattern that names itself is expanded two levels deep, not forever.
    TVLFormatSettings loop = TVLFormatSettings::German();
    loop.ShortDateFormat = QStringLiteral("c");
    // ddddd expands to the short date format, which is "c", which asks for the short date format
    // again. At the depth limit nothing more is added, and Midnight keeps the time out of "c", so
    // only the bar is left. It shows that the outer pattern goes on after the nested one stops.
    EXPECT_EQ(FormatDateTime(QStringLiteral("ddddd|"), Midnight, loop), QStringLiteral("|"));
}

TEST(VLDateFormat, ProcessWideSettingsAndShortcuts)
{
    // These calls pass no settings, so the expected texts hold only while the process-wide
    // settings are the German ones.
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yy hh:nn"), Afternoon), QStringLiteral("05.03.24 14:07"));
    EXPECT_EQ(DateTimeToStr(Afternoon), QStringLiteral("05.03.2024 14:07:09"));
    EXPECT_EQ(DateToStr(Afternoon), QStringLiteral("05.03.2024"));
    EXPECT_EQ(TimeToStr(Afternoon), QStringLiteral("14:07:09"));
    // Month 0 and day 8 lie just outside 1 to 12 and 1 to 7; the answer is an empty text.
    EXPECT_EQ(VL_LongMonthName(0), QString());
    EXPECT_EQ(VL_ShortDayName(8), QString());
}

// Column formats and user conversion formats carry patterns from outside: no pattern
// may make the formatter read past it (the sanitizer build checks every access).
TEST(VLDateFormat, RandomPatternsNeverFault)
{
    const QString alphabet = QStringLiteral("dmyhnsztcaAPp/:'\" .-xDMYHNSZTC");
    // The fixed seed produces the same patterns in each run, so a failure can be repeated.
    QRandomGenerator rng(1103);
    for (int i = 0; i < 3000; ++i) {
        QString pattern;
        // Gives 0 to 11 characters, so empty patterns take part as well.
        const int len = rng.bounded(12);
        for (int k = 0; k < len; ++k)
            pattern += alphabet.at(rng.bounded(int(alphabet.size())));
        const QString text = FormatDateTime(pattern, Afternoon + rng.generateDouble());
        // Eleven times "c" at 19 characters each would be 209, so a text near 1000 means an
        // expansion that got out of hand.
        ASSERT_LT(text.size(), 1000) << pattern.toStdString();
    }
}

TEST(VLDateFormat, FieldsAPatternReads)
{
    struct FRow {
        const char* pattern;
        bool date, time;
    };
    // The same letters count differently by place: mm is a minute after hh and so reads no date,
    // and quoted specifiers read nothing. An empty pattern acts like "c" and reads both.
    const FRow rows[] = {
        {"dd.mm.yy", true, false},     {"hh:nn:ss", false, true},    {"hh:mm", false, true},
        {"dd.mm.yyyy, hh:mm:ss", true, true}, {"'hh' \"dd\" - /", false, false}, {"mmm", true, false},
        {"aaa", true, false},          {"h am/pm", false, true},     {"zzz", false, true},
        {"ddddd", true, false},        {"t", false, true},           {"c", true, true},
        {"", true, true},              {"x-ray", true, false},
    };
    const TVLFormatSettings german = TVLFormatSettings::German();
    for (const FRow& r : rows) {
        const TVLDateTimeFieldsUsed u = VL_DateTimeFieldsUsed(QString::fromUtf8(r.pattern), german);
        EXPECT_EQ(u.Date, r.date) << r.pattern;
        EXPECT_EQ(u.Time, r.time) << r.pattern;
    }
}
