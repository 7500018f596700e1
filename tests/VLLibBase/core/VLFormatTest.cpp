/*
 * Pins down the conversions between numbers, bytes and text: integers go to memory low byte first,
 * text ends at a zero byte or at the given length, and narrowing to 16 bits clamps instead of
 * wrapping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VLFormat.h"
#include "VLTestSupport.h"

TEST(VLFormat, IntegersMoveAsLittleEndianBytes)
{
    unsigned char b[4] = {};
    FRMT_UInt32ToBytes(0x01020304u, b);
    EXPECT_EQ(VLTest_Hex(b, 4), "04 03 02 01");
    EXPECT_EQ(FRMT_BytesToUInt32(b), 0x01020304u);
    FRMT_LongToBytes(-2, b);
    EXPECT_EQ(VLTest_Hex(b, 4), "FE FF FF FF");
    EXPECT_EQ(FRMT_BytesToInt32(b), -2);
    EXPECT_EQ(FRMT_BytesToUInt32(b), 0xFFFFFFFEu);
    FRMT_UInt16ToBytes(0xBEEF, b);
    EXPECT_EQ(VLTest_Hex(b, 2), "EF BE");
    EXPECT_EQ(FRMT_BytesToUInt16(b), 0xBEEF);
}

TEST(VLFormat, TextOfAByteBlock)
{
    struct Row {
        QByteArray block;
        uint16_t maxLen;
        AnsiString text;
    };
    // Blocks with a zero byte inside need their length spelled out, since QByteArray would end a
    // plain literal there.
    const Row rows[] = {{QByteArray("AB\0C", 4), 4, "AB"}, {"ABCD", 2, "AB"}, {"ABCD", 4, "ABCD"},
                        {QByteArray("\0AB", 3), 3, ""},   {"ABCD", 0, ""}};
    for (const Row& r : rows)
        EXPECT_EQ(FRMT_BytesToAnsiString(r.block.constData(), r.maxLen), r.text);
    EXPECT_EQ(FRMT_BytesToAnsiString(nullptr, 10), AnsiString());
}

TEST(VLFormat, NarrowingSaturates)
{
    struct URow {
        uint32_t in;
        uint16_t out;
    };
    for (const URow& r : {URow{0, 0}, URow{65535, 65535}, URow{65536, 65535}, URow{0xFFFFFFFF, 65535}})
        EXPECT_EQ(FRMT_UInt32ToUInt16(r.in), r.out) << r.in;

    struct DRow {
        double in;
        uint16_t out;
    };
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. Casting an out of range double to
    // an integer is undefined in C++, so NaN and the huge values need handling before the cast.
    const DRow rows[] = {{65535.6, 65535}, {65535.4, 65535}, {-0.4, 0}, {-7.0, 0},    {2.5, 2},
                         {3.5, 4},         {65534.5, 65534}, {NAN, 0},  {1e300, 65535}, {-1e300, 0},
                         {INFINITY, 65535}};
    for (const DRow& r : rows)
        EXPECT_EQ(FRMT_DoubleToUInt16(r.in), r.out) << r.in;
}
