#include <gtest/gtest.h>

#include "VLDateTime.h"
#include "VLTime.h"
#include "VLTimeUTC.h"

namespace {

uint32_t Limn(int y, int mo, int d, int h, int mi, int s)
{
    return TIME_GetLimnTime(EncodeDateTime(y, mo, d, h, mi, s));
}

}  // namespace

// The runner's zone is Europe/Berlin: CET (+1 h), CEST (+2 h) from 2021-03-28 01:00 UTC
// to 2021-10-31 01:00 UTC.
TEST(VLTimeUTC, BerlinAcrossBothChanges)
{
    struct Row { uint32_t utc, local; };
    const Row rows[] = {
        {0, 3600},
        {Limn(2021, 1, 15, 12, 0, 0), Limn(2021, 1, 15, 13, 0, 0)},
        {Limn(2021, 3, 28, 0, 59, 59), Limn(2021, 3, 28, 1, 59, 59)},
        {Limn(2021, 3, 28, 1, 0, 0), Limn(2021, 3, 28, 3, 0, 0)},
        {Limn(2021, 7, 1, 10, 0, 0), Limn(2021, 7, 1, 12, 0, 0)},
        {Limn(2021, 10, 31, 0, 59, 59), Limn(2021, 10, 31, 2, 59, 59)},
        {Limn(2021, 10, 31, 1, 0, 0), Limn(2021, 10, 31, 2, 0, 0)},
        {Limn(2021, 10, 31, 1, 0, 0) | 0x80000000u, Limn(2021, 10, 31, 2, 0, 0)},
        {TIME_MaxLimnTime, TIME_MaxLimnTime},
    };
    TVLUTCToLocal run;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.utc);
        EXPECT_EQ(TIME_UTCToLocal(r.utc), r.local);
        EXPECT_EQ(run.Convert(r.utc), r.local);
    }
}

// A run that walks back and forth across the changes gives what single calls give.
TEST(VLTimeUTC, RunKeepsNoStaleOffset)
{
    TVLUTCToLocal run;
    const uint32_t start = Limn(2021, 3, 27, 0, 0, 0);
    for (uint32_t t = start; t < start + 3 * 86400; t += 1799)
        ASSERT_EQ(run.Convert(t), TIME_UTCToLocal(t)) << t;
    for (uint32_t t = Limn(2021, 11, 1, 0, 0, 0); t > Limn(2021, 10, 30, 0, 0, 0); t -= 3607)
        ASSERT_EQ(run.Convert(t), TIME_UTCToLocal(t)) << t;
}

// Entered local times back to UTC: both seasons, the hour the spring change skips has
// no UTC time, and the hour the autumn change repeats is read as standard time.
TEST(VLTimeUTC, LocalToUTCAcrossBothChanges)
{
    struct Row { uint32_t local; bool ok; uint32_t utc; };
    const Row rows[] = {
        {Limn(2021, 1, 15, 1, 0, 0), true, Limn(2021, 1, 15, 0, 0, 0)},
        {Limn(2021, 7, 1, 12, 0, 0), true, Limn(2021, 7, 1, 10, 0, 0)},
        {Limn(2021, 3, 28, 1, 59, 59), true, Limn(2021, 3, 28, 0, 59, 59)},
        {Limn(2021, 3, 28, 2, 0, 0), false, 0},
        {Limn(2021, 3, 28, 2, 59, 59), false, 0},
        {Limn(2021, 3, 28, 3, 0, 0), true, Limn(2021, 3, 28, 1, 0, 0)},
        {Limn(2021, 10, 31, 1, 59, 59), true, Limn(2021, 10, 30, 23, 59, 59)},
        {Limn(2021, 10, 31, 2, 30, 0), true, Limn(2021, 10, 31, 1, 30, 0)},
        {Limn(2021, 10, 31, 3, 0, 0), true, Limn(2021, 10, 31, 2, 0, 0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.local);
        uint32_t utc = 12345;
        EXPECT_EQ(TIME_LocalToUTC(r.local, utc), r.ok);
        if (r.ok) {
            EXPECT_EQ(utc, r.utc);
            EXPECT_EQ(TIME_UTCToLocal(utc), r.local) << "the way there and back meet";
        }
    }
}

// The probe program's start times take a repeated hour the first time.
TEST(VLTimeUTC, LocalToUTCCanTakeTheRepeatedHourTheFirstTime)
{
    uint32_t utc = 1;
    EXPECT_TRUE(TIME_LocalToUTC(Limn(2021, 10, 31, 2, 30, 0), utc, TVLRepeatedHour::FirstTime));
    EXPECT_EQ(utc, Limn(2021, 10, 31, 0, 30, 0));
    EXPECT_FALSE(TIME_LocalToUTC(Limn(2021, 3, 28, 2, 30, 0), utc, TVLRepeatedHour::FirstTime));
    EXPECT_EQ(utc, 0u);
}
