// Limn time, the loggers' clock: seconds since 1995-01-01 00:00:00 local civil time,
// turned into the run time's date-time and back by calendar arithmetic only (no time
// zone, no daylight saving). Also the packed date word of the firmware dates.
#pragma once

#include <QString>
#include <cstdint>

#include "VLDateTime.h"

// 1995-01-01 on the date-time axis.
constexpr TDateTime TIME_LimnEpoch = 34700.0;
// The last valid Limn time; bit 31 marks record times that are no measurement.
constexpr uint32_t TIME_MaxLimnTime = 2147483647u;

// Rounded to the nearest second, halves to even; before 1995, past the last valid
// time, or not a number gives 0.
uint32_t TIME_GetLimnTime(TDateTime dt);
// A time with bit 31 set reads as 0.
TDateTime TIME_GetWin32Time(uint32_t limnTime);
// "dd.mm.yyyy" of the word: bits 15-12 year (0-7: 2000-2007, 8-15: 1998-2005), bits
// 11-8 month, bits 7-0 day; no validation.
QString TIME_WordToDateStr(uint16_t word);
