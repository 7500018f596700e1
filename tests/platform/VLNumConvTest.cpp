/*
 * Checks conversions from double to integer types at the edges of their ranges, where a plain cast
 * would be undefined.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "VLNumConv.h"

TEST(VLNumConv, RoundHalvesToEvenAndRefusesWhatDoesNotFit)
{
    struct Row { double in; int32_t out; };
    // The -7 is the caller's fallback; 2147483648 is one past the int32_t maximum.
    const Row rows[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.4, 0}, {2147483647.0, 2147483647},
                        {2147483648.0, -7}, {-2147483649.0, -7}, {NAN, -7}, {INFINITY, -7}, {-INFINITY, -7}};
    for (const Row& r : rows)
        EXPECT_EQ(VL_RoundToInt<int32_t>(r.in, -7), r.out) << r.in;
    // The fraction goes before the range check, so 65535.9 still fits.
    EXPECT_EQ(VL_TruncToInt<uint16_t>(65535.9), 65535);
    EXPECT_EQ(VL_TruncToInt<uint16_t>(65536.0), 0);
    EXPECT_EQ(VL_TruncToInt<uint16_t>(-1.0), 0);
    EXPECT_EQ(VL_RoundSaturate<uint16_t>(65535.6, 0, 65535), 65535);
    EXPECT_EQ(VL_RoundSaturate<uint16_t>(-0.4, 0, 65535), 0);
    EXPECT_EQ(VL_RoundSaturate<uint16_t>(1e300, 0, 65535), 65535);
}
