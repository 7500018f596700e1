/*
 * Checks the conversions of typed text to floats, whole numbers, dates and times. Each test runs a
 * table of texts, most of them under the German format and some under the American one. The result
 * variable usually starts with a value that no good row yields, so that a refused text can be seen
 * to leave it alone.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <array>

#include "VLStrToValue.h"
#include "VLTestDateFields.h"

namespace {
// The counterpart to the German format: decimal point, and month before day.
TVLFormatSettings english()
{
    return TVLFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}
}  // namespace

TEST(VLStrToValue, FloatsInTheRegionalFormat)
{
    struct Row {
        const char* text;
        bool german;
        bool ok;
        double value;
    };
    // A digit on one side of the comma is enough, so ",5" and "5," pass while "," alone fails.
    // "1.5" is refused under the German format instead of being read as 15 or 1.5, and 1E999
    // because it is beyond the range of a double.
    const Row rows[] = {
        {"1,5", true, true, 1.5},   {" -0,25 ", true, true, -0.25}, {",5", true, true, 0.5},
        {"5,", true, true, 5},      {"+3", true, true, 3},          {"1,5E3", true, true, 1500},
        {"2e-2", true, true, 0.02}, {"1.5", true, false, 0},        {",", true, false, 0},
        {"-", true, false, 0},      {"", true, false, 0},           {"1,5,0", true, false, 0},
        {"--1", true, false, 0},    {"1E", true, false, 0},         {"1E999", true, false, 0},
        {"12a", true, false, 0},    {"1.5", false, true, 1.5},      {"1,5", false, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        double v = -7;
        EXPECT_EQ(TryStrToFloat(QString::fromLatin1(r.text), v, r.german ? TVLFormatSettings::German() : english()),
                  r.ok);
        EXPECT_DOUBLE_EQ(v, r.ok ? r.value : -7);  // a failure leaves the result alone
    }
}

TEST(VLStrToValue, WholeNumbers)
{
    qint64 v = 0;
    // Spaces around the number are accepted, a space within it ("1 2") is not.
    EXPECT_TRUE(TryStrToInt64(QStringLiteral(" -2147483648 "), v));
    EXPECT_EQ(v, -2147483648LL);
    EXPECT_TRUE(TryStrToInt64(QStringLiteral("+12"), v));
    EXPECT_EQ(v, 12);
    // The twenty nines are beyond the 64-bit maximum of 9223372036854775807.
    for (const char* bad : {"", "-", "1,0", "12-", "99999999999999999999", "1 2"})
        EXPECT_FALSE(TryStrToInt64(QString::fromLatin1(bad), v)) << bad;
}

TEST(VLStrToValue, DatesInThePatternsOrder)
{
    // Holds today at 16 December 2026, so that "24.12" gives 2026 in whatever year the suite runs.
    TVLClockOverride clock([] { return EncodeDateTime(2026, 12, 16, 14, 5, 9); });
    struct Row {
        const char* text;
        bool german;
        bool ok;
        VLTestFields date;
    };
    const Row rows[] = {
        {"01.02.2026", true, true, {2026, 2, 1}},
        {"1.2.2026", true, true, {2026, 2, 1}},
        {"29.02.2024", true, true, {2024, 2, 29}},
        {"1.2.26", true, true, {2026, 2, 1}},
        {"1.2.77", true, true, {1977, 2, 1}},  // two-digit years fall into 1976..2075
        {"1.2.75", true, true, {2075, 2, 1}},
        {"1.2.76", true, true, {1976, 2, 1}},
        {"24.12", true, true, {2026, 12, 24}},  // the year left out is this year
        {"31.02.2026", true, false, {}},
        {"29.02.2025", true, false, {}},
        {"3102", true, false, {}},
        {"01.13.2026", true, false, {}},
        {"1.2.3.4", true, false, {}},
        {"a.2.2026", true, false, {}},
        {"12/16/2026", false, true, {2026, 12, 16}},
        {"12/16/26", false, true, {2026, 12, 16}},
        {"16/12/2026", false, false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // Stands for untouched; the refused rows below must still find it.
        TDateTime v = -1;
        EXPECT_EQ(TryStrToDate(QString::fromLatin1(r.text), v, r.german ? TVLFormatSettings::German() : english()),
                  r.ok);
        if (r.ok)
            EXPECT_EQ(VLTest_Decode(v), r.date);
        else
            EXPECT_EQ(v, -1);
    }
}

TEST(VLStrToValue, Times)
{
    struct Row {
        const char* text;
        bool ok;
        int h, n, s, z;
    };
    // At least hours and minutes are needed, so "9" fails. "12:00 AM" is hour 0 and "1:05 pm" hour
    // 13, but "13:00 PM" is refused. The .5 after the seconds is a fraction and gives 500
    // milliseconds.
    const Row rows[] = {
        {"09:30", true, 9, 30, 0, 0},   {"9:30:15", true, 9, 30, 15, 0}, {"23:59:59.5", true, 23, 59, 59, 500},
        {"12:00 AM", true, 0, 0, 0, 0}, {"1:05 pm", true, 13, 5, 0, 0},  {"93:00", false, 0, 0, 0, 0},
        {"24:00", false, 0, 0, 0, 0},   {"09:60", false, 0, 0, 0, 0},    {"0930", false, 0, 0, 0, 0},
        {"9", false, 0, 0, 0, 0},       {"13:00 PM", false, 0, 0, 0, 0}, {"1:2:3:4", false, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        TDateTime v = -1;
        EXPECT_EQ(TryStrToTime(QString::fromLatin1(r.text), v, TVLFormatSettings::German()), r.ok);
        if (r.ok) {
            int h, n, s, z;
            DecodeTime(v, h, n, s, z);
            // Comparing arrays shows all four parts in one failure. The parentheses shield the
            // commas in the braces from the macro.
            EXPECT_EQ((std::array{h, n, s, z}), (std::array{r.h, r.n, r.s, r.z}));
        }
    }
}
