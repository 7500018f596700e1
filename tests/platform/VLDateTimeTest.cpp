/*
 * Checks the arithmetic on TDateTime, which counts days from 1899-12-30 and holds the time of day
 * as a fraction. The tests go from encoding and decoding through refused fields, weekdays and
 * calendar steps to the Qt conversions and the clock behind Now. Results are often decoded into
 * seven calendar fields, so that a failure shows a date and not a bare double. Days before day 0
 * get rows of their own, because there the fraction does not add up like an ordinary negative
 * number.
 */
#include <gtest/gtest.h>

#include "VLTestDateFields.h"

#include <QDate>
#include <cmath>

#include "VLDateTime.h"
#include "VLErrors.h"

using Fields = VLTestFields;
const auto decode = VLTest_Decode;

TEST(VLDateTime, EncodesOnTheRunTimesDayAxisAndDecodesBack)
{
    struct Row {
        Fields f;
        double dt;
    };
    // The sign belongs to the whole days only: -1.25 is day -1 plus a quarter of a day, 06:00 on
    // 1899-12-29, and not 18:00 on the 28th. The last two rows are the ends of the range.
    const Row rows[] = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
        {{1899, 12, 31, 12, 0, 0, 0}, 1.5},
        {{1900, 1, 1, 0, 0, 0, 0}, 2.0},
        {{1995, 1, 1, 0, 0, 0, 0}, 34700.0},
        {{2000, 2, 29, 18, 0, 0, 0}, 36585.75},
        {{1899, 12, 29, 6, 0, 0, 0}, -1.25},  // negative days, time counted forwards
        {{1, 1, 1, 0, 0, 0, 0}, -693593.0},
        {{9999, 12, 31, 0, 0, 0, 0}, 2958465.0},
    };
    for (const Row& r : rows) {
        EXPECT_DOUBLE_EQ(EncodeDateTime(r.f.y, r.f.m, r.f.d, r.f.h, r.f.n, r.f.s, r.f.z), r.dt) << r.f;
        // Decodes the literal from the table and not the encoder's result, so that matching errors
        // in the two directions cannot cancel out.
        EXPECT_EQ(decode(r.dt), r.f) << r.dt;
    }
    // The last millisecond of a day must not be rounded into the next one.
    EXPECT_EQ(decode(EncodeDateTime(2024, 7, 15, 23, 59, 59, 999)), (Fields{2024, 7, 15, 23, 59, 59, 999}));
}

TEST(VLDateTime, DecodingRoundsToTheMillisecond)
{
    // 0.4 ms before midnight is already the next day, as the run time decodes it.
    EXPECT_EQ(decode(34700.0 + 1.0 - 0.4 / 86400000.0), (Fields{1995, 1, 2, 0, 0, 0, 0}));
    // 1.6 ms becomes 2; cutting off the fraction would give 1.
    EXPECT_EQ(decode(34700.0 + 1.6 / 86400000.0), (Fields{1995, 1, 1, 0, 0, 0, 2}));
    // Nothing that is no date gives zero fields.
    for (double bad : {double(NAN), double(INFINITY), -double(INFINITY), 1e300, 2958466.0, -693594.0})
        EXPECT_EQ(decode(bad), (Fields{0, 0, 0, 0, 0, 0, 0})) << bad;
}

// QDate serves as the independent reference for close to three million days, which covers each
// leap year rule in the range.
TEST(VLDateTime, EveryDayDecodesAsTheGregorianCalendarHasIt)
{
    // Day 0 is 1899-12-30; from before it to the last day, 9999-12-31, each just before
    // its midnight.
    const QDate day0(1899, 12, 30);
    for (qint64 d = -800; d <= 2958465; ++d) {
        const QDate date = day0.addDays(d);
        int y, m, dd, h, n, s, z;
        // The fraction 0.9999 is about 23:59:51. Before day 0 it has to be subtracted, because the
        // time runs away from zero there: late on day -1 is -1.9999.
        DecodeDateTime(d >= 0 ? double(d) + 0.9999 : double(d) - 0.9999, y, m, dd, h, n, s, z);
        if (y != date.year() || m != date.month() || dd != date.day()) {
            ADD_FAILURE() << "day " << d << ": " << y << "-" << m << "-" << dd << " instead of "
                          << date.toString(Qt::ISODate).toStdString();
            // Stops at the first wrong day, since one wrong rule could otherwise report a failure
            // for each day after it.
            return;
        }
    }
}

TEST(VLDateTime, RefusesFieldsOutsideTheCalendar)
{
    // 2100 is no leap year: it divides by 100 but not by 400.
    const Fields badDates[] = {{2023, 2, 29}, {2100, 2, 29}, {0, 1, 1}, {10000, 1, 1}, {2024, 13, 1},
                               {2024, 0, 1},  {2024, 4, 31}, {2024, 1, 0}, {-5, 1, 1}};
    for (const Fields& f : badDates) {
        // An arbitrary marker value: a refused date must leave the output as it was.
        TDateTime dt = 42.0;
        EXPECT_FALSE(TryEncodeDate(f.y, f.m, f.d, dt)) << f;
        EXPECT_EQ(dt, 42.0);
        EXPECT_THROW(EncodeDate(f.y, f.m, f.d), EConvertError) << f;
    }
    // 24:00 is refused and not read as midnight of the next day. The date fields stay zero because
    // the time functions do not take them.
    const Fields badTimes[] = {{0, 0, 0, 24, 0, 0, 0}, {0, 0, 0, 0, 60, 0, 0}, {0, 0, 0, 0, 0, 60, 0},
                               {0, 0, 0, 0, 0, 0, 1000}, {0, 0, 0, -1, 0, 0, 0}};
    for (const Fields& f : badTimes) {
        TDateTime dt;
        EXPECT_FALSE(TryEncodeTime(f.h, f.n, f.s, f.z, dt)) << f;
        EXPECT_THROW(EncodeTime(f.h, f.n, f.s, f.z), EConvertError) << f;
        // The date is valid here, so the refusal can only come from the time.
        EXPECT_FALSE(TryEncodeDateTime(2024, 1, 1, f.h, f.n, f.s, f.z, dt)) << f;
    }
    TDateTime dt;
    EXPECT_TRUE(TryEncodeDate(2024, 2, 29, dt));
}

TEST(VLDateTime, WeekdaysAndMonthLengths)
{
    struct Row {
        int y, m, d, dayOfWeek, dayOfTheWeek;
    };
    // The two functions number the week differently: DayOfWeek runs from Sunday 1 to Saturday 7,
    // DayOfTheWeek from Monday 1 to Sunday 7. A Sunday is therefore 1 and 7, a Monday 2 and 1.
    const Row rows[] = {{1995, 1, 1, 1, 7},  // a Sunday
                        {1899, 12, 30, 7, 6}, {2024, 6, 3, 2, 1}, {2024, 6, 8, 7, 6}};
    for (const Row& r : rows) {
        // The added 0.75 is 18:00; the time of day must not shift the weekday.
        EXPECT_EQ(DayOfWeek(EncodeDate(r.y, r.m, r.d) + 0.75), r.dayOfWeek) << r.y << '-' << r.m << '-' << r.d;
        EXPECT_EQ(DayOfTheWeek(EncodeDate(r.y, r.m, r.d)), r.dayOfTheWeek);
    }
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
    EXPECT_EQ(DaysInAMonth(1900, 2), 28);
    EXPECT_EQ(DaysInAMonth(2000, 2), 29);
    EXPECT_EQ(DaysInAMonth(2023, 4), 30);
    // A month that does not exist has 0 days; nothing is thrown.
    EXPECT_EQ(DaysInAMonth(2023, 13), 0);
    EXPECT_DOUBLE_EQ(DateOf(EncodeDateTime(2024, 5, 6, 7, 8, 9)), EncodeDate(2024, 5, 6));
    EXPECT_DOUBLE_EQ(TimeOf(EncodeDateTime(2024, 5, 6, 7, 8, 9)), EncodeTime(7, 8, 9));
}

TEST(VLDateTime, CalendarSteps)
{
    struct Row {
        Fields from;
        int months;
        Fields to;
    };
    // If the target month is shorter, the day is cut to its last one and the time is kept: 31
    // January plus one month is 29 February in 2024 and 28 February in 2023. Going back 13 months
    // crosses two year ends.
    const Row rows[] = {
        {{2024, 1, 31, 10, 30, 0, 0}, 1, {2024, 2, 29, 10, 30, 0, 0}},
        {{2023, 1, 31, 0, 0, 0, 0}, 1, {2023, 2, 28, 0, 0, 0, 0}},
        {{2024, 3, 31, 0, 0, 0, 0}, -1, {2024, 2, 29, 0, 0, 0, 0}},
        {{2024, 12, 15, 23, 59, 59, 0}, 1, {2025, 1, 15, 23, 59, 59, 0}},
        {{2024, 1, 15, 0, 0, 0, 0}, -13, {2022, 12, 15, 0, 0, 0, 0}},
        {{2024, 2, 29, 0, 0, 0, 0}, 12, {2025, 2, 28, 0, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        const TDateTime from = EncodeDateTime(r.from.y, r.from.m, r.from.d, r.from.h, r.from.n, r.from.s, r.from.z);
        EXPECT_EQ(decode(IncMonth(from, r.months)), r.to) << r.from << " + " << r.months;
    }
    EXPECT_EQ(decode(IncYear(EncodeDate(2024, 2, 29), 1)), (Fields{2025, 2, 28, 0, 0, 0, 0}));
    // The step would reach January 10000, past the last day that can be encoded.
    EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1), 1), EConvertError);

    // Steps land exactly on the millisecond, also across the day boundary and day 0.
    EXPECT_EQ(IncSecond(EncodeDateTime(1995, 1, 1, 23, 59, 59), 1), EncodeDate(1995, 1, 2));
    // -1.25 is 06:00 on the day before day 0, so 18 hours later is exactly 0.0. Simply adding 0.75
    // would give -0.5, which is noon on day 0.
    EXPECT_EQ(IncHour(-1.25, 18), 0.0);
    // One minute before day 0 is about -1.9993 and not -0.0007, for the same reason.
    EXPECT_EQ(decode(IncMinute(0.0, -1)), (Fields{1899, 12, 29, 23, 59, 0, 0}));
    EXPECT_EQ(decode(IncMilliSecond(EncodeDate(2024, 1, 1), -1)), (Fields{2023, 12, 31, 23, 59, 59, 999}));
    EXPECT_EQ(IncDay(EncodeDate(2024, 2, 28), 2), EncodeDate(2024, 3, 1));
}

TEST(VLDateTime, QDateTimeConversionsCarryOnlyTheCalendarFields)
{
    // 02:30 on the last Sunday of March does not exist in Central Europe; it must stay 02:30.
    const TDateTime gap = EncodeDateTime(2024, 3, 31, 2, 30, 0, 250);
    const QDateTime q = DateTimeToQDateTime(gap);
    EXPECT_EQ(q.date(), QDate(2024, 3, 31));
    EXPECT_EQ(q.time(), QTime(2, 30, 0, 250));
    EXPECT_EQ(QDateTimeToDateTime(q), gap);
    EXPECT_EQ(DateTimeToQDate(gap), QDate(2024, 3, 31));
    EXPECT_EQ(DateTimeToQTime(gap), QTime(2, 30, 0, 250));

    // Whatever spec a QDateTime has, its own fields are taken, never converted.
    const QDate d(2024, 7, 1);
    const QTime t(12, 0);
    const TDateTime expected = EncodeDateTime(2024, 7, 1, 12, 0, 0);
    EXPECT_EQ(QDateTimeToDateTime(QDateTime(d, t, Qt::LocalTime)), expected);
    EXPECT_EQ(QDateTimeToDateTime(QDateTime(d, t, Qt::UTC)), expected);
    // Converting to UTC would turn this 12:00 into 07:00, so a result of 12:00 shows that the
    // offset was ignored.
    EXPECT_EQ(QDateTimeToDateTime(QDateTime(d, t, Qt::OffsetFromUTC, 5 * 3600)), expected);
    EXPECT_EQ(QDateToDateTime(d), EncodeDate(2024, 7, 1));

    // An invalid QDateTime gives 0.0, which is also the valid date 1899-12-30, so a caller who
    // must tell them apart has to test before converting.
    EXPECT_EQ(QDateTimeToDateTime(QDateTime()), 0.0);
    EXPECT_FALSE(DateTimeToQDateTime(NAN).isValid());
    EXPECT_FALSE(DateTimeToQDate(1e300).isValid());
}

TEST(VLDateTime, NowComesFromTheReplaceableClock)
{
    const TDateTime fixed = EncodeDateTime(2024, 3, 31, 2, 30, 0);
    {
        // An override lasts as long as its object. They nest: when the inner one ends, the outer
        // clock is back, not the system clock.
        TVLClockOverride clock([fixed] { return fixed; });
        EXPECT_EQ(Now(), fixed);
        EXPECT_EQ(Today(), EncodeDate(2024, 3, 31));
        {
            TVLClockOverride inner([] { return 1.0; });
            EXPECT_EQ(Now(), 1.0);
        }
        EXPECT_EQ(Now(), fixed);
    }
    // Back on the system clock: the local civil time.
    const TDateTime before = QDateTimeToDateTime(QDateTime::currentDateTime());
    // Taken between two readings of the system clock, so the check needs no tolerance.
    const TDateTime now = Now();
    const TDateTime after = QDateTimeToDateTime(QDateTime::currentDateTime());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}
