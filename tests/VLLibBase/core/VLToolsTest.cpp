/*
 * Checks small integer helpers: the packing of time intervals into 16 bits, the splitting of
 * seconds into a count and a unit, bit and channel masks, and two-character user codes. Fixed rows
 * pin the limits of each helper, and for the intervals a sweep over the whole packed range shows
 * that packing undoes unpacking. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>

#include "VLBitTools.h"
#include "VLTools.h"

TEST(VLTools, PackDelta)
{
    struct Row {
        int32_t seconds;
        uint16_t packed;
    };
    // Up to 43200 the packed value is the seconds themselves; above that each step stands for a
    // full minute. So 86400 gives 43200 + 43200 / 60 = 43920, and 43259 still gives 43200.
    // Negative input packs to 0 and anything above 1209600 to 62640.
    const Row rows[] = {{0, 0},          {1, 1},          {43200, 43200},   {43201, 43200},   {43259, 43200},
                        {43260, 43201},  {86400, 43920},  {1209599, 62639}, {1209600, 62640}, {2000000, 62640},
                        {INT32_MAX, 62640}, {-1, 0},      {INT32_MIN, 0}};
    for (const Row& r : rows)
        EXPECT_EQ(TOOL_PackDelta(r.seconds), r.packed) << r.seconds;
}

TEST(VLTools, UnpackDelta)
{
    struct Row {
        int32_t packed, seconds;
    };
    // Unpacking accepts more than packing produces: 65535 gives 43200 + 22335 * 60 = 1383300.
    // INT32_MAX stays at INT32_MAX, since its minutes would not fit in 32 bits.
    const Row rows[] = {{0, 0}, {43200, 43200}, {43201, 43260}, {62640, 1209600}, {65535, 1383300}, {INT32_MAX, INT32_MAX}};
    for (const Row& r : rows)
        EXPECT_EQ(TOOL_UnpackDelta(r.packed), r.seconds) << r.packed;
}

TEST(VLTools, PackingIsTheInverseOfUnpackingOverTheWholeRange)
{
    for (int32_t w = 0; w <= TOOL_MaxPackedDelta; ++w)
        ASSERT_EQ(TOOL_PackDelta(TOOL_UnpackDelta(w)), w) << w;
    // And packing never lengthens an interval, nor shortens it by a minute or more.
    for (int32_t s = 0; s <= 1209600 + 120; ++s) {
        const int32_t back = TOOL_UnpackDelta(TOOL_PackDelta(s));
        ASSERT_LE(back, s) << s;
        // Beyond 1209600 the packed value stays at its maximum, so the loss may there reach a
        // minute and only the upper bound still holds.
        if (s <= 1209600) {
            ASSERT_LT(s - back, 60) << s;
        }
    }
}

TEST(VLTools, SecondsToUnit)
{
    struct Row {
        int32_t seconds, count, unit;
    };
    // The largest unit that divides the seconds without remainder wins: 1900800 is 22 days but no
    // whole number of weeks, and 90 stays in seconds. Zero and negative input give 0 seconds.
    const Row rows[] = {{7200, 2, TOOL_UnitHours},   {90, 90, TOOL_UnitSeconds},   {1209600, 2, TOOL_UnitWeeks},
                        {86400, 1, TOOL_UnitDays},   {1900800, 22, TOOL_UnitDays}, {120, 2, TOOL_UnitMinutes},
                        {1, 1, TOOL_UnitSeconds},    {0, 0, TOOL_UnitSeconds},     {-60, 0, TOOL_UnitSeconds}};
    for (const Row& r : rows) {
        // Starting from -1 shows that both outputs are written, even when the result is 0.
        int32_t count = -1, unit = -1;
        TOOL_SecondsToUnit(r.seconds, count, unit);
        EXPECT_EQ(count, r.count) << r.seconds;
        EXPECT_EQ(unit, r.unit) << r.seconds;
        count = unit = -1;
        SplitSeconds(r.seconds, count, unit);
        EXPECT_EQ(count, r.count) << r.seconds;
        EXPECT_EQ(unit, r.unit) << r.seconds;
    }
}

TEST(VLTools, ChannelMasks)
{
    struct Row {
        uint8_t channels;
        uint32_t mask;
    };
    // The argument is a number of channels, not a bit position: 3 sets bits 0 to 2. From 32 on the
    // mask stays full.
    const Row rows[] = {{0, 0}, {1, 1}, {3, 7}, {31, 0x7FFFFFFF}, {32, 0xFFFFFFFF}, {40, 0xFFFFFFFF}, {255, 0xFFFFFFFF}};
    for (const Row& r : rows)
        EXPECT_EQ(SetBit32AllChn(r.channels), r.mask) << int(r.channels);
}

TEST(VLTools, BitNumbersAreTakenModulo32)
{
    struct Row {
        int bit;
        uint32_t mask;
    };
    // Only the low five bits of the position count, so 32 wraps to bit 0 and -1 to bit 31.
    const Row rows[] = {{0, 1}, {31, 0x80000000}, {32, 1}, {63, 0x80000000}, {-1, 0x80000000}};
    for (const Row& r : rows) {
        uint32_t v = 0;
        TOOL_SetBit(v, r.bit);
        EXPECT_EQ(v, r.mask) << r.bit;
        EXPECT_TRUE(TOOL_BitTest(v, r.bit));
        TOOL_ClrBit(v, r.bit);
        EXPECT_EQ(v, 0u);
        EXPECT_FALSE(TOOL_BitTest(v, r.bit));
    }
    uint32_t v = 0;
    SetBit32ByPos(v, 33);
    EXPECT_EQ(v, 2u);
    EXPECT_TRUE(BitTest32ByPos(v, 1));
    SetBit32ByMask(v, 0xF0);
    EXPECT_EQ(v, 0xF2u);
    uint8_t b = 0x0F;
    SetBit8ByMask(b, 0x30);
    EXPECT_EQ(b, 0x3F);
    ClrBit8ByMask(b, 0x03);
    EXPECT_EQ(b, 0x3C);
}

TEST(VLTools, ByteBitTestKnowsOnlyEightBits)
{
    for (uint8_t bit = 0; bit < 8; ++bit) {
        EXPECT_TRUE(BitTest8ByPos(uint8_t(1u << bit), bit)) << int(bit);
        EXPECT_FALSE(BitTest8ByPos(uint8_t(~(1u << bit)), bit)) << int(bit);
    }
    // Unlike the 32-bit helpers, positions above 7 do not wrap but read as not set. The counter is
    // an int because a uint8_t could never reach 256.
    for (int bit = 8; bit < 256; ++bit)
        EXPECT_FALSE(BitTest8ByPos(0xFF, uint8_t(bit))) << bit;
}

TEST(VLTools, UserCode)
{
    struct IntRow {
        AnsiString text;
        uint16_t code;
    };
    // The first character goes into the low byte, so "AB" is 0x4241. Short text is padded with
    // spaces (0x20) and characters after the second are dropped.
    const IntRow ints[] = {{"", 0x2020}, {"A", 0x2041}, {"AB", 0x4241}, {"ABC", 0x4241}, {"\xE4x", 0x78E4}};
    for (const IntRow& r : ints)
        EXPECT_EQ(TOOL_UserInt(r.text), r.code) << r.text.toStdString();

    struct StrRow {
        uint16_t code;
        AnsiString text;
    };
    // Code 0 has its own text, "*". Otherwise a byte outside 32 to 127 shows as a space, which is
    // why 0x0041 reads "A ".
    const StrRow strs[] = {{0, "*"},         {0x2020, "  "}, {0x4241, "AB"},
                           {0x0041, "A "},   {0x1F80, "  "},  // 128 and 31 are not shown
                           {0x7F20, " \x7F"}};
    for (const StrRow& r : strs)
        EXPECT_EQ(TOOL_UserStr(r.code), r.text) << std::hex << r.code;
}
