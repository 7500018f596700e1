/*
 * Checks the conversion between single-byte text and UTF-16 in both directions: all 256 byte
 * values survive the round trip, characters without a byte become question marks, and upper-casing
 * leaves the length alone.
 */
#include <gtest/gtest.h>

#include "VLCodePage.h"

TEST(VLCodePage, EveryByteRoundTrips)
{
    AnsiString all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString text = CP_ToUnicode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(CP_FromUnicode(text), all);
}

TEST(VLCodePage, KnownCharacters)
{
    struct Row { unsigned char byte; char16_t unicode; };
    const Row rows[] = {{0x80, 0x20AC}, {0x9F, 0x0178}, {0xE4, 0x00E4}, {0xDF, 0x00DF}, {0x81, 0x0081}, {0x41, 0x0041}};
    for (const Row& r : rows) {
        EXPECT_EQ(CP_CharToUnicode(r.byte), r.unicode) << int(r.byte);
        unsigned char back = 0;
        EXPECT_TRUE(CP_UnicodeToChar(r.unicode, back));
        EXPECT_EQ(back, r.byte);
    }
}

TEST(VLCodePage, UnmappableBecomesQuestionMark)
{
    // The last character is a surrogate pair, two UTF-16 units, yet it must give one question mark
    // and not two.
    EXPECT_EQ(CP_FromUnicode(QString::fromUtf8("a\u0416b\U0001F600c")), AnsiString("a?b?c"));
}

TEST(VLCodePage, UpperCaseKeepsLength)
{
    // The sharp s stays as it is, since writing it as SS would make the text longer.
    EXPECT_EQ(CP_UpperCase(CP_FromUnicode(QString::fromUtf8("straße ä ÿ"))), CP_FromUnicode(QString::fromUtf8("STRAßE Ä Ÿ")));
}
