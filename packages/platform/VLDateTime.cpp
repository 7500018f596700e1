/*
 * Converts between a TDateTime, a double counting days from 1899-12-30 with the time as its
 * fraction, and calendar fields or Qt's date types, and steps such values by units of time.
 * Decoding goes through split, which rounds to milliseconds and checks the range, while compose
 * puts day and time back together. The Try functions report bad fields by returning false, the
 * Encode functions throw, and the decoders fall back to zeros or invalid Qt values. Now and Today
 * read a replaceable clock kept under a mutex.
 */
#include "VLDateTime.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "VLErrors.h"
#include "VLNumConv.h"

namespace {
constexpr qint64 MSecsPerDay = 86400000;
// QDate's Julian day of 1899-12-30, day 0 of the run time.
constexpr qint64 JulianDayOfDay0 = 2415019;

// 9999-12-31.
constexpr qint64 LastDayOf9999 = 2958465;

// The Gregorian date of a day on or after day 0: eras of 400 years from 0000-03-01 on,
// the year starting in March so that the leap day comes last.
void civilFromDays(qint64 day, int& year, int& month, int& dayOfMonth)
{
    const qint64 z = day + 693899;  // days since 0000-03-01
    // Plain division rounds down only because z is not negative here; the caller must not pass
    // days before day 0.
    const qint64 era = z / 146097;
    const qint64 doe = z - era * 146097;
    // Takes out the leap days passed so far so that dividing by 365 gives the year within the era.
    // Day 36526 has doe 146037, and (146037 - 100 + 3 - 0) / 365 is 399.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Five months from March on span 153 days, which gives the month without a table. Day 36526
    // has doy 306, so mp is 10, which is January, and the day is 1.
    const qint64 mp = (5 * doy + 2) / 153;
    dayOfMonth = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February still belong to the March year before: 399 + 4 * 400 + 1 is 2000.
    year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// A date-time as the run time splits it: the whole day (towards zero) and the time of
// day as the absolute fraction. Negative values count days backwards but times forwards
// (-1.25 is 1899-12-29 06:00).
bool split(TDateTime dt, qint64& day, qint64& msOfDay)
{
    const qint64 invalid = std::numeric_limits<qint64>::min();
    // Rounding comes before the split, so a fraction just short of a full day carries into the
    // next day instead of leaving a time of 24:00. The smallest qint64 marks a failed conversion.
    const qint64 total = VL_RoundToInt<qint64>(dt * double(MSecsPerDay), invalid);
    if (total == invalid)
        return false;
    day = total / MSecsPerDay;
    msOfDay = std::llabs(total % MSecsPerDay);
    return day >= VL_MinDateTimeDay && day <= VL_MaxDateTimeDay;
}

TDateTime compose(qint64 day, qint64 msOfDay)
{
    // The time always moves away from zero, the counterpart of split: day -1 with 06:00 gives
    // -1.25.
    const double time = double(msOfDay) / double(MSecsPerDay);
    return day >= 0 ? double(day) + time : double(day) - time;
}

// The same instant on a plain millisecond line, for stepping: whatever the sign, the
// instant is the start of the split day plus the time of day.
bool toLinear(TDateTime dt, qint64& linear)
{
    qint64 day, ms;
    if (!split(dt, day, ms))
        return false;
    // For -1.25 this is -86400000 + 21600000 = -64800000, and an hour can now simply be added.
    // Added to the double itself, it would move the time back to 05:00.
    linear = day * MSecsPerDay + ms;
    return true;
}

TDateTime fromLinear(qint64 linear)
{
    qint64 day = linear / MSecsPerDay;
    qint64 ms = linear % MSecsPerDay;
    // Division rounds towards zero, so a negative rest borrows a day: -64800000 gives day 0 and a
    // negative rest, corrected to day -1 and 21600000 ms, 06:00.
    if (ms < 0) {
        ms += MSecsPerDay;
        --day;
    }
    return compose(day, ms);
}

TDateTime step(TDateTime dt, qint64 msecs)
{
    qint64 linear;
    // A value outside the supported range comes back unchanged rather than raising an error.
    if (!toLinear(dt, linear))
        return dt;
    return fromLinear(linear + msecs);
}

std::mutex& clockMutex()
{
    // A local static is created on first use, so the clock also works while other global objects
    // are still being constructed.
    static std::mutex m;
    return m;
}

TVLClock& clockSlot()
{
    static TVLClock clock;
    return clock;
}
}  // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime& result)
{
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return false;
    // 1970-01-01 has Julian day 2440588 and becomes 25569.
    result = double(QDate(year, month, day).toJulianDay() - JulianDayOfDay0);
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result)
{
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        return false;
    result = double(((hour * 60 + min) * 60 + sec) * 1000 + msec) / double(MSecsPerDay);
    return true;
}

bool TryEncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec, TDateTime& result)
{
    // Both parts go into locals first, so result is written only when date and time are both
    // valid.
    TDateTime date, time;
    if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, min, sec, msec, time))
        return false;
    result = date >= 0 ? date + time : date - time;
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime r;
    if (!TryEncodeDate(year, month, day, r))
        throw EConvertError("Invalid argument to date encode");
    return r;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    TDateTime r;
    if (!TryEncodeTime(hour, min, sec, msec, r))
        throw EConvertError("Invalid argument to time encode");
    return r;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec)
{
    TDateTime r;
    if (!TryEncodeDateTime(year, month, day, hour, min, sec, msec, r))
        throw EConvertError("Invalid argument to date-time encode");
    return r;
}

void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec)
{
    qint64 d, ms;
    if (!split(dt, d, ms)) {
        // Month and day 0 occur in no real date, so callers can recognise the failure by them.
        year = month = day = hour = min = sec = msec = 0;
        return;
    }
    // Every date text of a table and an export comes here: the days from 1899 to 9999
    // are counted out directly (the Gregorian calendar as QDate has it), the rest by QDate.
    if (d >= 0 && d <= LastDayOf9999) {
        civilFromDays(d, year, month, day);
    } else {
        QDate::fromJulianDay(d + JulianDayOfDay0).getDate(&year, &month, &day);
    }
    hour = int(ms / 3600000);
    min = int(ms / 60000 % 60);
    sec = int(ms / 1000 % 60);
    msec = int(ms % 1000);
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day)
{
    int h, n, s, z;
    DecodeDateTime(dt, year, month, day, h, n, s, z);
}

void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec)
{
    int y, m, d;
    DecodeDateTime(dt, y, m, d, hour, min, sec, msec);
}

int DayOfTheWeek(TDateTime dt)
{
    const QDate date = DateTimeToQDate(dt);
    return date.isValid() ? date.dayOfWeek() : 6;  // day 0, 1899-12-30, was a Saturday
}

int DayOfWeek(TDateTime dt)
{
    // QDate counts Monday as 1 to Sunday as 7; the remainder turns Sunday into 1, Monday into 2
    // and Saturday into 7.
    return DayOfTheWeek(dt) % 7 + 1;
}

bool IsLeapYear(int year)
{
    return QDate::isLeapYear(year);
}

int DaysInAMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

TDateTime DateOf(TDateTime dt)
{
    qint64 d, ms;
    return split(dt, d, ms) ? double(d) : 0.0;
}

TDateTime TimeOf(TDateTime dt)
{
    qint64 d, ms;
    // The result is never negative, also for dates before day 0: -1.25 gives 0.25.
    return split(dt, d, ms) ? double(ms) / double(MSecsPerDay) : 0.0;
}

TDateTime IncMonth(TDateTime dt, int months)
{
    qint64 d, ms;
    if (!split(dt, d, ms))
        return dt;
    const QDate date = QDate::fromJulianDay(d + JulianDayOfDay0);
    // Counts months from year 0. January 2024 plus one month is 2024 * 12 + 0 + 1 = 24289, which
    // splits into year 2024 and month 2.
    const qint64 index = qint64(date.year()) * 12 + (date.month() - 1) + months;
    // Rounds down for negative counts too, so that the month stays within 1 to 12: -1 gives year
    // -1 and month 12.
    const qint64 year = index >= 0 ? index / 12 : (index - 11) / 12;
    const int month = int(index - year * 12) + 1;
    if (year < 1 || year > 9999)
        throw EConvertError("Invalid argument to date encode");
    // A day the target month lacks becomes its last day, so 2024-01-31 plus one month is
    // 2024-02-29. Stepping back does not restore the 31st.
    const int day = std::min(date.day(), DaysInAMonth(int(year), month));
    return compose(QDate(int(year), month, day).toJulianDay() - JulianDayOfDay0, ms);
}

TDateTime IncYear(TDateTime dt, int years)
{
    return IncMonth(dt, years * 12);
}

TDateTime IncDay(TDateTime dt, int days)
{
    return step(dt, qint64(days) * MSecsPerDay);
}

TDateTime IncHour(TDateTime dt, qint64 hours)
{
    return step(dt, hours * 3600000);
}

TDateTime IncMinute(TDateTime dt, qint64 minutes)
{
    return step(dt, minutes * 60000);
}

TDateTime IncSecond(TDateTime dt, qint64 seconds)
{
    return step(dt, seconds * 1000);
}

TDateTime IncMilliSecond(TDateTime dt, qint64 msecs)
{
    return step(dt, msecs);
}

TDateTime QDateToDateTime(QDate date)
{
    if (!date.isValid())
        return 0.0;
    const qint64 day = date.toJulianDay() - JulianDayOfDay0;
    // The fallback 0.0 is also the valid date 1899-12-30, so the result alone does not reveal a
    // failure.
    return day >= VL_MinDateTimeDay && day <= VL_MaxDateTimeDay ? double(day) : 0.0;
}

TDateTime QDateTimeToDateTime(const QDateTime& dt)
{
    const QDate date = dt.date();
    const QTime time = dt.time();
    if (!date.isValid() || !time.isValid())
        return 0.0;
    TDateTime r;
    if (!TryEncodeDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(),
                           time.msec(), r))
        return 0.0;
    return r;
}

QDate DateTimeToQDate(TDateTime dt)
{
    qint64 d, ms;
    if (!split(dt, d, ms))
        return QDate();
    return QDate::fromJulianDay(d + JulianDayOfDay0);
}

QTime DateTimeToQTime(TDateTime dt)
{
    qint64 d, ms;
    if (!split(dt, d, ms))
        return QTime();
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QDateTime DateTimeToQDateTime(TDateTime dt)
{
    const QDate date = DateTimeToQDate(dt);
    if (!date.isValid())
        return QDateTime();
    // The fields are labelled UTC without being converted. As local time, an hour skipped by the
    // change to summer time would be shifted.
    return QDateTime(date, DateTimeToQTime(dt), Qt::UTC);
}

TVLClock VLSetClock(TVLClock clock)
{
    std::lock_guard lock(clockMutex());
    // The old clock goes back to the caller, who can reinstall it later; an empty one means system
    // time.
    TVLClock previous = std::move(clockSlot());
    clockSlot() = std::move(clock);
    return previous;
}

TDateTime Now()
{
    TVLClock clock;
    {
        std::lock_guard lock(clockMutex());
        // The clock is copied under the lock and called after its release, so a clock function may
        // itself call VLSetClock without a deadlock.
        clock = clockSlot();
    }
    if (clock)
        return clock();
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}

TDateTime Today()
{
    return DateOf(Now());
}
