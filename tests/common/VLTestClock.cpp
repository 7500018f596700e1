/*
 * Keeps the time in one shared value that the override's function reads, so Set and Advance show
 * at once.
 */
#include "VLTestClock.h"

TDateTime VLTest_StandingTime()
{
    return EncodeDateTime(2024, 6, 12, 10, 30, 0);
}

TVLTestClock::TVLTestClock(TDateTime start)
    : fNow(std::make_shared<TDateTime>(start)), fOverride([now = fNow] { return *now; })
{
}

void TVLTestClock::Set(TDateTime at)
{
    *fNow = at;
}

void TVLTestClock::Advance(qint64 msecs)
{
    *fNow = IncMilliSecond(*fNow, msecs);
}
