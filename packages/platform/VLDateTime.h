// The run time's date-time type: days since 1899-12-30 as a double, the fraction
// being the time of day. It is a naive local civil time: nothing here ever converts
// between time zones, so a value means the same calendar fields everywhere.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <functional>

using TDateTime = double;

// Day numbers of 0001-01-01 and 9999-12-31, the range the run time encodes.
constexpr int VL_MinDateTimeDay = -693593;
constexpr int VL_MaxDateTimeDay = 2958465;

// Encoding; the Try variants return false for fields outside the calendar (the
// result is then left alone), the others raise EConvertError.
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result);
bool TryEncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec, TDateTime& result);
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec = 0);

// Decoding rounds to the nearest millisecond first (23:59:59.9996 is the next day).
// A value outside 0001-01-01 to 9999-12-31, or not a number, gives zero fields.
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime dt, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec);

// 1 = Sunday ... 7 = Saturday, as the run time counts; DayOfTheWeek: 1 = Monday ... 7 = Sunday.
int DayOfWeek(TDateTime dt);
int DayOfTheWeek(TDateTime dt);
bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
TDateTime DateOf(TDateTime dt);
TDateTime TimeOf(TDateTime dt);

// Calendar steps. IncMonth keeps the time and cuts the day to the target month's
// last day (31 January + 1 month = 28/29 February); it raises EConvertError when the
// year leaves 1..9999. The others step on the millisecond timeline.
TDateTime IncMonth(TDateTime dt, int months = 1);
TDateTime IncYear(TDateTime dt, int years = 1);
TDateTime IncDay(TDateTime dt, int days = 1);
TDateTime IncHour(TDateTime dt, qint64 hours = 1);
TDateTime IncMinute(TDateTime dt, qint64 minutes = 1);
TDateTime IncSecond(TDateTime dt, qint64 seconds = 1);
TDateTime IncMilliSecond(TDateTime dt, qint64 msecs = 1);

// Conversions that take and give only the calendar fields. The QDateTime handed out
// carries the fields with Qt::UTC as a zone-free carrier (a local spec would move a
// time that falls into a daylight-saving gap): read date() and time(), never convert.
// QDateTimeToDateTime reads date() and time() of whatever spec it is given.
TDateTime QDateToDateTime(QDate date);
TDateTime QDateTimeToDateTime(const QDateTime& dt);
QDate DateTimeToQDate(TDateTime dt);
QTime DateTimeToQTime(TDateTime dt);
QDateTime DateTimeToQDateTime(TDateTime dt);

// The current local date-time through a replaceable clock, so that tests set the
// time instead of waiting for it. An empty clock restores the system clock.
using TVLClock = std::function<TDateTime()>;
TVLClock VLSetClock(TVLClock clock);
TDateTime Now();
TDateTime Today();

// Sets a clock for one scope and puts the previous one back.
class TVLClockOverride {
public:
    explicit TVLClockOverride(TVLClock clock) : fPrevious(VLSetClock(std::move(clock))) {}
    ~TVLClockOverride() { VLSetClock(std::move(fPrevious)); }
    TVLClockOverride(const TVLClockOverride&) = delete;
    TVLClockOverride& operator=(const TVLClockOverride&) = delete;

private:
    TVLClock fPrevious;
};
