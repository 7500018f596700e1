// Numbers, dates and times read back from user texts as the original run time read
// them: the regional decimal separator, the short date pattern's field order and
// separator, the time separator. Nothing here raises; a text that is no value gives false
// and leaves the result alone.
#pragma once

#include <QString>

#include "VLDateTime.h"
#include "VLRegional.h"

// The order in which a date pattern writes day, month and year: "dmy", "mdy", "ymd" ...
// from the first 'd', 'm' and 'y'; "dmy" when the pattern does not name all three.
QString VL_DateFieldOrder(const QString& pattern);

// [blanks] [+|-] digits [sep digits] [(E|e) [+|-] digits] [blanks]; digits before or
// after the separator (at least one in all). Overflow to infinity is no number.
bool TryStrToFloat(const QString& text, double& value);
bool TryStrToFloat(const QString& text, double& value, const TVLFormatSettings& settings);

// [blanks] [+|-] digits [blanks] within the range of a 64-bit integer.
bool TryStrToInt64(const QString& text, qint64& value);

// Two or three numbers parted by the date separator, in the order of the short date
// pattern (d, m, y); a missing year is this year's. A year of one or two digits falls
// into the 100 years that start 50 years before this year.
bool TryStrToDate(const QString& text, TDateTime& value);
bool TryStrToDate(const QString& text, TDateTime& value, const TVLFormatSettings& settings);

// hours:minutes[:seconds[.milliseconds]] with the time separator, optionally followed by
// "AM"/"PM" (then the hour is 1 to 12); every field in its range.
bool TryStrToTime(const QString& text, TDateTime& value);
bool TryStrToTime(const QString& text, TDateTime& value, const TVLFormatSettings& settings);
