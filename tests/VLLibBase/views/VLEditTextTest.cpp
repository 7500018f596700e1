/*
 * Pins down the text helpers behind the edit field as plain functions, so no widget is created.
 * Number tests run typed text through parsing, character filtering and sign moving; the others
 * cover float formatting, padding on exit and the completion of shortened dates and times.
 * Completion receives the current date or time as an argument, which lets fixed constants stand in
 * for the clock. German settings supply the decimal comma and day-first dates, US English ones the
 * point and month-first dates.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "VLEditText.h"

namespace {
TVLFormatSettings german()
{
    return TVLFormatSettings::German();
}
TVLFormatSettings english()
{
    return TVLFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}
// Day 16 cannot be mistaken for a month, so a swapped day and month shows up in the completed
// dates.
const TDateTime kToday = EncodeDate(2026, 12, 16);
const TDateTime kNow = EncodeDateTime(2026, 12, 16, 14, 5, 9);
}  // namespace

TEST(VLEditText, NumbersAreReadWithTheSignAnywhere)
{
    struct Row {
        const char* text;
        TEditTypes type;
        TEditNumber::TStatus status;
        int integer;
        double value;
    };
    // A sign counts wherever it stands, but only once: "1-2" is -12 while "1-2-" is Invalid. The
    // integer range is symmetric, so -2147483648 is OutOfRange although an int could hold it. Text
    // without a digit is Empty, not zero typed by the user. For etFloat the integer part is cut
    // toward zero: "3,75-" gives -3 beside -3.75.
    const Row rows[] = {
        {"12-", etInteger, TEditNumber::Ok, -12, -12},
        {"1-2", etInteger, TEditNumber::Ok, -12, -12},
        {"+5", etInteger, TEditNumber::Ok, 5, 5},
        {"-", etInteger, TEditNumber::Empty, 0, 0},
        {"+", etInteger, TEditNumber::Empty, 0, 0},
        {"2147483647", etInteger, TEditNumber::Ok, 2147483647, 2147483647.0},
        {"-2147483647", etInteger, TEditNumber::Ok, -2147483647, -2147483647.0},
        {"2147483648", etInteger, TEditNumber::OutOfRange, 0, 0},
        {"-2147483648", etInteger, TEditNumber::OutOfRange, 0, 0},
        {"123456789012345678901234", etInteger, TEditNumber::OutOfRange, 0, 0},
        {"1-2-", etInteger, TEditNumber::Invalid, 0, 0},
        {"3,75-", etFloat, TEditNumber::Ok, -3, -3.75},
        {"1,5", etFloat, TEditNumber::Ok, 1, 1.5},
        {",", etFloat, TEditNumber::Empty, 0, 0},
        {"-,", etFloat, TEditNumber::Empty, 0, 0},
        {",5", etFloat, TEditNumber::Ok, 0, 0.5},
        {"1.5", etFloat, TEditNumber::Invalid, 0, 0},  // the other decimal mark, pasted
        {"1,5,", etFloat, TEditNumber::Invalid, 0, 0},
        {"1e9999", etFloat, TEditNumber::Ok, 19999, 19999},  // letters are no part of it
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // All rows use the decimal comma; both number fields are compared even for failing rows,
        // which must leave them at 0.
        const TEditNumber n = EDIT_ParseNumber(QString::fromLatin1(r.text), r.type, german());
        EXPECT_EQ(n.Status, r.status);
        EXPECT_EQ(n.Integer, r.integer);
        EXPECT_DOUBLE_EQ(n.Float, r.value);
    }
    EXPECT_DOUBLE_EQ(EDIT_ParseNumber(QStringLiteral("1.5"), etFloat, english()).Float, 1.5);
}

TEST(VLEditText, KeptCharactersAndSign)
{
    EXPECT_EQ(EDIT_KeepAllowed(QStringLiteral("a1#2$,.+-"), etInteger), QStringLiteral("12+-"));
    // Both marks survive the filter for floats whatever the locale. That is why a pasted "1.5"
    // reaches the German parser as Invalid instead of turning into 15.
    EXPECT_EQ(EDIT_KeepAllowed(QStringLiteral("a1#2$,.+-"), etFloat), QStringLiteral("12,.+-"));
    EXPECT_EQ(EDIT_KeepAllowed(QStringLiteral("a1#"), etDate), QStringLiteral("a1#"));
    EXPECT_EQ(EDIT_MoveSign(QStringLiteral("00-42")), QStringLiteral("-0042"));
    EXPECT_EQ(EDIT_MoveSign(QStringLiteral("-42")), QStringLiteral("-42"));
    EXPECT_EQ(EDIT_MoveSign(QStringLiteral("42")), QStringLiteral("42"));
}

TEST(VLEditText, FloatTextsNeverUseTheExponentForm)
{
    EXPECT_EQ(EDIT_FloatText(2.5, german()), QStringLiteral("2,5"));
    // The sum is 0.30000000000000004 as a double; rounding to 15 significant digits removes the
    // tail.
    EXPECT_EQ(EDIT_FloatText(0.1 + 0.2, german()), QStringLiteral("0,3"));
    EXPECT_EQ(EDIT_FloatText(0.00001, german()), QStringLiteral("0,00001"));
    // Leading zeros do not count as significant digits: 15 digits follow them, the last rounded up
    // from 5 to 6.
    EXPECT_EQ(EDIT_FloatText(-0.000012345678901234567, german()), QStringLiteral("-0,0000123456789012346"));
    EXPECT_EQ(EDIT_FloatText(1e15, german()), QStringLiteral("1000000000000000"));
    EXPECT_EQ(EDIT_FloatText(1.5e16, english()), QStringLiteral("15000000000000000"));
    EXPECT_EQ(EDIT_FloatText(0, german()), QStringLiteral("0"));
}

TEST(VLEditText, PaddingAndDecimalsOnExit)
{
    // Half of the missing width goes in front: (6 - 2) / 2 = 2 spaces. The rest goes behind,
    // giving seven characters in total here and in the next case.
    EXPECT_EQ(EDIT_AlignText(QStringLiteral("ab"), etAlignCenter, 6), QStringLiteral("  ab   "));
    EXPECT_EQ(EDIT_AlignText(QStringLiteral("abc"), etAlignCenter, 6), QStringLiteral("  abc  "));  // 1.5 -> 2
    EXPECT_EQ(EDIT_AlignText(QStringLiteral("ab"), etAlignRight, 5), QStringLiteral("   ab"));
    // Existing spaces are stripped before padding, so leaving the field repeatedly does not shift
    // the text. Blank text becomes empty rather than padded, and text wider than the field is not
    // cut.
    EXPECT_EQ(EDIT_AlignText(QStringLiteral("  ab"), etAlignLeft, 5), QStringLiteral("ab   "));
    EXPECT_EQ(EDIT_AlignText(QStringLiteral("   "), etAlignLeft, 5), QString());
    EXPECT_EQ(EDIT_AlignText(QStringLiteral("abcdef"), etAlignRight, 5), QStringLiteral("abcdef"));
    EXPECT_EQ(EDIT_AlignText(QStringLiteral("ab"), etAlignValue, 5), QStringLiteral("ab"));
    EXPECT_EQ(EDIT_ZeroPad(QStringLiteral("42"), 5), QStringLiteral("00042"));
    // Zeros go in front of the sign, which counts toward the width. EDIT_MoveSign turns such a
    // text into "-0042".
    EXPECT_EQ(EDIT_ZeroPad(QStringLiteral("-42"), 5), QStringLiteral("00-42"));
    EXPECT_EQ(EDIT_FixPrecision(QStringLiteral("3"), 2, u','), QStringLiteral("3,00"));
    EXPECT_EQ(EDIT_FixPrecision(QStringLiteral("3,14159"), 2, u','), QStringLiteral("3,14"));
    // Surplus decimals are cut, not rounded; rounding would give 3,20.
    EXPECT_EQ(EDIT_FixPrecision(QStringLiteral("3,19999"), 2, u','), QStringLiteral("3,19"));
    EXPECT_EQ(EDIT_FixPrecision(QStringLiteral("3,1"), 2, u','), QStringLiteral("3,10"));
    EXPECT_EQ(EDIT_FixPrecision(QString(), 2, u','), QStringLiteral("0,00"));
}

TEST(VLEditText, AbbreviatedDates)
{
    struct Row {
        const char* typed;
        bool german;
        const char* text;
    };
    // Digits are taken in pairs and missing parts come from kToday. Year digits replace the tail
    // of 2026: "2" gives 2022, "26" gives 2026, "199" gives 2199. Ten characters are still read,
    // with the surplus dropped, but eleven come back as typed. The calendar is not consulted,
    // hence 31.02.2026.
    const Row rows[] = {
        {"", true, "16.12.2026"},
        {"1", true, "01.12.2026"},
        {"24", true, "24.12.2026"},
        {"243", true, "24.03.2026"},
        {"0102", true, "01.02.2026"},
        {"01022", true, "01.02.2022"},
        {"010226", true, "01.02.2026"},
        {"0102199", true, "01.02.2199"},
        {"01021999", true, "01.02.1999"},
        {"0102199912", true, "01.02.1999"},
        {"01021999123", true, "01021999123"},
        {"3102", true, "31.02.2026"},
        {"1.2.2026", true, "01.02.2026"},  // a date the field wrote, read field by field
        {"", false, "12/16/2026"},
        {"1", false, "01/16/2026"},
        {"1/5/26", false, "01/05/2026"},
        {"12/16/26", false, "12/16/2026"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        EXPECT_EQ(EDIT_CompleteDate(QString::fromLatin1(r.typed), kToday, r.german ? german() : english()),
                  QString::fromLatin1(r.text));
    }
}

TEST(VLEditText, AbbreviatedTimes)
{
    struct Row {
        const char* typed;
        bool seconds;
        const char* text;
    };
    // Empty input yields the full current time, seconds included, even where seconds are off.
    // Otherwise missing parts become 00, not the current minute. Pairs are taken from the left
    // without a range check, so "930" is 93:00. The longest text read is as long as the finished
    // form, five or eight characters; longer text stays as typed.
    const Row rows[] = {
        {"", false, "14:05:09"},       {"", true, "14:05:09"},         {"9", false, "09:00"},
        {"9", true, "09:00:00"},       {"930", false, "93:00"},        {"0930", false, "09:30"},
        {"09301", false, "09:30"},     {"09301", true, "09:30:01"},    {"093015", false, "093015"},
        {"093015", true, "09:30:15"},  {"09301599", true, "09:30:15"}, {"093015999", true, "093015999"},
        {"9:05:07", true, "09:05:07"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        EXPECT_EQ(EDIT_CompleteTime(QString::fromLatin1(r.typed), kNow, r.seconds, german()),
                  QString::fromLatin1(r.text));
    }
}
