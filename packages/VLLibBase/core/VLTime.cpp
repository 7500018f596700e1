#include "VLTime.h"

#include "VLFloatFormat.h"
#include "VLNumConv.h"

uint32_t TIME_GetLimnTime(TDateTime dt)
{
    if (!(dt >= 0))
        return 0;
    // Rounding the seconds straight from the double would let the binary error of a
    // date-time decide every half second. Milliseconds first (the resolution of the
    // date-time fields), then halves to even on that exact count.
    const int64_t invalid = -1;
    const int64_t ms = VL_RoundToInt<int64_t>((dt - TIME_LimnEpoch) * 86400000.0, invalid);
    if (ms < 0)
        return 0;
    int64_t seconds = ms / 1000;
    const int64_t rest = ms % 1000;
    if (rest > 500 || (rest == 500 && seconds % 2 != 0))
        ++seconds;
    return seconds > int64_t(TIME_MaxLimnTime) ? 0 : uint32_t(seconds);
}

TDateTime TIME_GetWin32Time(uint32_t limnTime)
{
    if (limnTime > TIME_MaxLimnTime)
        limnTime = 0;
    return double(limnTime) / 86400.0 + TIME_LimnEpoch;
}

QString TIME_WordToDateStr(uint16_t word)
{
    const int offset = word >> 12;
    const int year = offset <= 7 ? 2000 + offset : 1990 + offset;
    return VL_Format("%.2d.%.2d.%.4d", word & 0xFF, (word >> 8) & 0x0F, year);
}
