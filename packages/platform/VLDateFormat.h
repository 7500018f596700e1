// Date-time texts in the run time's pattern language, which every stored format
// string of the system (column formats, log lines, file headers) is written in.
//
//   d dd ddd dddd ddddd dddddd  day, 2 digits, short/long day name, short/long date
//   m mm mmm mmmm                month, 2 digits, short/long month name
//                                (m and mm right after h or hh are minutes)
//   yy yyyy                      2- and 4-digit year
//   h hh  n nn  s ss  z zzz      hour, minute, second, millisecond
//   t tt                         short and long time; c: short date and long time
//                                (the time only when it is not exactly midnight)
//   am/pm a/p                    12-hour clock with the marker in the pattern's case
//   aaa aaaa                     short and long day name
//   /  :                         the regional date and time separators
//   '...' "..."                  literal text
// Letters that are no specifier are copied; an empty pattern formats as "c".
// Day and month names are German, as every user text of the system.
#pragma once

#include <QString>

#include "VLDateTime.h"
#include "VLRegional.h"

QString FormatDateTime(const QString& format, TDateTime dt);
QString FormatDateTime(const QString& format, TDateTime dt, const TVLFormatSettings& settings);

// Which fields of a date-time a pattern reads: the date (year, month, day, weekday)
// and the time of day (hours to milliseconds). A text that reads neither is the same
// for every date-time, one that reads only the date the same all day, so callers that
// format long runs of times keep each text once.
struct TVLDateTimeFieldsUsed {
    bool Date = false;
    bool Time = false;
};
TVLDateTimeFieldsUsed VL_DateTimeFieldsUsed(const QString& format);
TVLDateTimeFieldsUsed VL_DateTimeFieldsUsed(const QString& format, const TVLFormatSettings& settings);

// "c", the short date and the long time of the regional settings.
QString DateTimeToStr(TDateTime dt);
QString DateToStr(TDateTime dt);
QString TimeToStr(TDateTime dt);

// 1 = January; 1 = Sunday (DayOfWeek). Out of range gives the empty text.
QString VL_ShortMonthName(int month);
QString VL_LongMonthName(int month);
QString VL_ShortDayName(int dayOfWeek);
QString VL_LongDayName(int dayOfWeek);
