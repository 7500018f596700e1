/*
 * Fixes how numbers become text by three routes: FloatToStrF with a format and digit counts,
 * FormatFloat with a pattern, and VL_Format with a template and arguments. The German settings are
 * the base, and pointSettings repeats a selection with the separators exchanged, so it shows that
 * the characters come from the settings and not from the pattern. Expected texts are compared
 * whole, since rounding, padding and signs are what callers see. At the end, random input checks
 * that neither patterns nor templates raise an error.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <cmath>

#include "VLFloatFormat.h"

namespace {
// Both separators have to change together: the German thousands separator is already a point, so
// changing only the decimal one would make the two look alike.
TVLFormatSettings pointSettings()
{
    TVLFormatSettings s = TVLFormatSettings::German();
    s.DecimalSeparator = u'.';
    s.ThousandSeparator = u',';
    return s;
}

// precision limits the significant digits. The meaning of digits depends on the format: decimals
// for ffFixed and ffNumber, the least number of exponent digits for ffGeneral and ffExponent.
struct FloatRow {
    double value;
    TFloatFormat format;
    int precision, digits;
    const char* expected;
};

// Takes a pointer range so that tables of different lengths can share it. The message repeats all
// inputs because the same value occurs with several formats.
void checkRows(const FloatRow* begin, const FloatRow* end, const TVLFormatSettings& settings)
{
    for (const FloatRow* r = begin; r != end; ++r)
        EXPECT_EQ(FloatToStrF(r->value, r->format, r->precision, r->digits, settings), QString::fromUtf8(r->expected))
            << "value " << r->value << " format " << r->format << " P " << r->precision << " D " << r->digits;
}
}  // namespace

TEST(VLFloatFormat, FloatToStrFGerman)
{
    // The double 2.675 is slightly less than 2.675, so rounding its binary value would give 2,67;
    // taken at 15 significant digits it is a true half and gives 2,68. The precision applies
    // before the decimals: 123.456789 at 4 digits is 123.5, then filled up to "123,500".
    // 99999999.6 at 8 digits rounds to a nine-digit number and so changes to exponent form.
    const FloatRow rows[] = {
        // Halves away from zero on the decimal value, not on the binary double.
        {2.675, ffFixed, 15, 2, "2,68"},
        {1.005, ffFixed, 15, 2, "1,01"},
        {-2.675, ffFixed, 15, 2, "-2,68"},
        {0.125, ffFixed, 15, 2, "0,13"},
        {2.5, ffFixed, 15, 0, "3"},
        {-2.5, ffFixed, 15, 0, "-3"},
        {0.5, ffFixed, 15, 0, "1"},
        {0.4, ffFixed, 15, 0, "0"},
        {9.995, ffFixed, 15, 2, "10,00"},
        {-0.001, ffFixed, 15, 2, "0,00"},  // rounded to zero: no sign
        {-0.0, ffFixed, 15, 1, "0,0"},
        {0.0, ffFixed, 15, 2, "0,00"},
        {1234567.891, ffFixed, 15, 2, "1234567,89"},  // no thousands separator
        {1234567.891, ffNumber, 15, 2, "1.234.567,89"},
        {-1234.5, ffNumber, 15, 1, "-1.234,5"},
        {999.5, ffNumber, 15, 0, "1.000"},
        {123.0, ffNumber, 15, 0, "123"},
        // At most P significant digits, the rest of the decimals are zeros ...
        {123.456789, ffFixed, 4, 3, "123,500"},
        {0.000123456, ffFixed, 2, 6, "0,000120"},
        // ... and exponent form past them.
        {123456.0, ffFixed, 4, 2, "1,235E5"},
        {99999999.6, ffFixed, 8, 0, "1E8"},
        // The value axis labels: 8 significant digits, decimals by size.
        {1500.0, ffFixed, 8, 0, "1500"},
        {150.0, ffFixed, 8, 1, "150,0"},
        {15.0, ffFixed, 8, 2, "15,00"},
        {1.5, ffFixed, 8, 3, "1,500"},
        {0.5, ffFixed, 8, 4, "0,5000"},
        {-5.0, ffFixed, 8, 4, "-5,0000"},
        // General: shortest text, fixed while the integer digits fit P and from 0.0001 on.
        {0.1 + 0.2, ffGeneral, 15, 0, "0,3"},
        {100.0, ffGeneral, 15, 0, "100"},
        {999999999999999.0, ffGeneral, 15, 0, "999999999999999"},
        {1e15, ffGeneral, 15, 0, "1E15"},
        {0.0001, ffGeneral, 15, 0, "0,0001"},
        {0.00001, ffGeneral, 15, 0, "1E-5"},
        {-1.5e-7, ffGeneral, 15, 0, "-1,5E-7"},
        {123.456, ffGeneral, 4, 0, "123,5"},
        {1234.5, ffGeneral, 4, 0, "1235"},
        {12345.0, ffGeneral, 4, 0, "1,235E4"},
        {12345.0, ffGeneral, 4, 2, "1,235E04"},
        {0.0, ffGeneral, 15, 0, "0"},
        // Exponent: P digits in all, a signed exponent of at least D digits.
        {1234.5, ffExponent, 4, 2, "1,235E+03"},
        {0.000123, ffExponent, 3, 0, "1,23E-4"},
        {9.99, ffExponent, 2, 2, "1,0E+01"},
        {-1.0, ffExponent, 1, 1, "-1E+0"},
        {0.0, ffExponent, 3, 2, "0,00E+00"},
        // No number.
        {NAN, ffFixed, 15, 2, "NAN"},
        {INFINITY, ffGeneral, 15, 0, "INF"},
        {-INFINITY, ffNumber, 15, 2, "-INF"},
    };
    checkRows(std::begin(rows), std::end(rows), TVLFormatSettings::German());
}

TEST(VLFloatFormat, FloatToStrFWithAPoint)
{
    const FloatRow rows[] = {
        {2.675, ffFixed, 15, 2, "2.68"},
        {1234567.891, ffNumber, 15, 2, "1,234,567.89"},
        {150.0, ffFixed, 8, 1, "150.0"},
        {0.5, ffFixed, 8, 4, "0.5000"},
        {1234.5, ffExponent, 4, 2, "1.235E+03"},
        {1.0 / 3.0, ffGeneral, 15, 0, "0.333333333333333"},
    };
    checkRows(std::begin(rows), std::end(rows), pointSettings());
}

// FloatToStr takes no format, and its results match ffGeneral at 15 digits: 2/3 ends in a rounded
// 7, and a number with 21 integer digits goes to exponent form.
TEST(VLFloatFormat, FloatToStrUsesFifteenDigits)
{
    struct Row {
        double value;
        const char* expected;
    };
    const Row rows[] = {
        {1.0 / 3.0, "0,333333333333333"},   {2.0 / 3.0, "0,666666666666667"}, {1e-300, "1E-300"},
        {123456789012345680000.0, "1,23456789012346E20"}, {-42.0, "-42"}, {0.1, "0,1"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(FloatToStr(r.value), QString::fromUtf8(r.expected)) << r.value;
}

TEST(VLFloatFormat, FormatFloatPatterns)
{
    struct Row {
        const char* pattern;
        double value;
        const char* expected;
    };
    // Semicolons separate the sections for positive, negative and zero values. The negative
    // section gets the value without its sign, so -2.5 gives "(2,50)". The zero section also takes
    // values that round to zero: 0.001 at two decimals gives "null". A # leaves out a digit that
    // is not needed, so "#.##" turns 0.5 into ",5". E+ writes the exponent's sign in both
    // directions, E- only a minus.
    const Row rows[] = {
        {"0.00", 2.675, "2,68"},
        {"0.00", -1.005, "-1,01"},
        {"0.00", -0.001, "0,00"},
        {"#0.0", 0.05, "0,1"},
        {"#0.0", 12.34, "12,3"},
        {"0", 2.5, "3"},
        {"000", 7.0, "007"},
        {"0.###", 1.5, "1,5"},
        {"0.##", 1.0, "1"},
        {"#.##", 0.5, ",5"},
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"0.00 'mm'", 3.14159, "3,14 mm"},
        {"\"Wert: \"0.0", -5.0, "Wert: -5,0"},
        {"0.00E+00", 12345.0, "1,23E+04"},
        {"0.0E-0", 0.00012, "1,2E-4"},
        {"0.0E-0", 120.0, "1,2E2"},
        {"0.00;(0.00);'null'", -2.5, "(2,50)"},
        {"0.00;(0.00);'null'", 0.0, "null"},
        {"0.00;(0.00);'null'", 0.001, "null"},
        {"0.00;(0.00);'null'", 3.0, "3,00"},
        {"", 0.1, "0,1"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(r.pattern), r.value, TVLFormatSettings::German()),
                  QString::fromUtf8(r.expected))
            << r.pattern << " " << r.value;
    // In the pattern the point is always the decimal place and the comma always the grouping; only
    // the output characters follow the settings.
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234567.891, pointSettings()), QStringLiteral("1,234,567.89"));
}

TEST(VLFloatFormat, TextsLongerThanAnyNumberComeOutWhole)
{
    const TVLFormatSettings german = TVLFormatSettings::German();
    // One digit for each of the 100 placeholders: 99 leading zeros and the 7.
    EXPECT_EQ(FormatFloat(QString(100, u'0'), 7.0, german), QString(99, u'0') + u'7');
    EXPECT_EQ(FormatFloat(QStringLiteral("0.") + QString(90, u'0'), 0.5, german), QStringLiteral("0,5") + QString(89, u'0'));
    EXPECT_EQ(FormatFloat(QStringLiteral("'") + QString(70, u'x') + QStringLiteral("'0"), 1.0, german),
              QString(70, u'x') + u'1');
    // Doubles of this size lie 16 apart, so the literal's ending 678 is already 680 before any
    // formatting. With 18 decimals, separators and sign, this is also a very long result for a
    // single number.
    EXPECT_EQ(FloatToStrF(-123456789012345678.0, ffNumber, 18, 18, german),
              QStringLiteral("-123.456.789.012.345.680,000000000000000000"));
}

TEST(VLFloatFormat, FormatTemplatesGerman)
{
    struct Row {
        // Holds the finished text and not the template, because the number and types of the
        // arguments differ from row to row.
        QString got;
        const char* expected;
    };
    // Precision and width pad differently: "%.3d" asks for three digits without the sign, so -5
    // gives "-005", while "%05d" counts the sign, so -42 gives "-0042". "%u" depends on the
    // argument's size: -1 wraps at 32 bits for an int and at 64 for an int64_t. An index moves the
    // position for what follows: after "%0:s" a plain "%s" takes argument 1. A star takes the
    // width or precision from the arguments, ahead of the value.
    const Row rows[] = {
        {VL_Format("%d", 42), "42"},
        {VL_Format("%d", -5), "-5"},
        {VL_Format("%.3d", -5), "-005"},
        {VL_Format("%.2d.%.2d.%.4d", 5, 3, 2024), "05.03.2024"},
        {VL_Format("%5d|", 42), "   42|"},
        {VL_Format("%-5d|", 42), "42   |"},
        {VL_Format("%05d", 42), "00042"},
        {VL_Format("%05d", -42), "-0042"},
        {VL_Format("%2d: %s", 3, "Datum"), " 3: Datum"},
        {VL_Format("%:3d ", 7), "  7 "},
        {VL_Format("%d", uint32_t(4000000000u)), "4000000000"},
        {VL_Format("%u", -1), "4294967295"},
        {VL_Format("%u", int64_t(-1)), "18446744073709551615"},
        {VL_Format("%x", 255), "FF"},
        {VL_Format("%.2x", uint8_t(10)), "0A"},
        {VL_Format("%x", -1), "FFFFFFFF"},
        {VL_Format("Status=%x iFlags=%x", 0x1F, 0x200u), "Status=1F iFlags=200"},
        {VL_Format("%.2f", 2.675), "2,68"},
        {VL_Format("%.2f", 1.005), "1,01"},
        {VL_Format("%.0f .. %.0f %s", 0.0, 2.5, "m"), "0 .. 3 m"},
        {VL_Format("%5.1f|", 3.14159), "  3,1|"},
        {VL_Format("%2f", 3.14159), "3,14"},  // default precision 2
        {VL_Format("V%4.3f ", 4.1), "V4,100 "},
        {VL_Format("%f", 1), "1,00"},
        {VL_Format("%n", 1234567.5), "1.234.567,50"},
        {VL_Format("%e", 1234.5), "1,23450000000000E+003"},
        {VL_Format("%.3e", -0.000123), "-1,23E-004"},
        {VL_Format("%g", 0.5), "0,5"},
        {VL_Format("%s", QByteArray("\xE4")), "ä"},
        {VL_Format("%s|%s", QStringLiteral("Qt"), 'A'), "Qt|A"},
        {VL_Format("%.2s", "abcd"), "ab"},
        {VL_Format("[%6s]", "ab"), "[    ab]"},
        {VL_Format("[%-6s]", "ab"), "[ab    ]"},
        {VL_Format("%1:s %0:s %s", "a", "b"), "b a b"},
        {VL_Format("%*d|%-*d|", 4, 7, 3, 1), "   7|1  |"},
        {VL_Format("%.*f", 1, 2.25), "2,3"},
        {VL_Format("100%%"), "100%"},
        // A template fault copies the directive and goes on.
        {VL_Format("%d and %d", 1), "1 and %d"},
        {VL_Format("%d", 1.5), "%d"},
        {VL_Format("%s", 5), "%s"},
        {VL_Format("%z", 5), "%z"},
        {VL_Format("50%"), "50%"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.got, QString::fromUtf8(r.expected));
}

TEST(VLFloatFormat, FormatTemplatesWithAPoint)
{
    const TVLFormatSettings point = pointSettings();
    EXPECT_EQ(VL_Format(point, "%.2f", 2.675), QStringLiteral("2.68"));
    EXPECT_EQ(VL_Format(point, "%n", 1234567.5), QStringLiteral("1,234,567.50"));
    // The width is a minimum: "4.100" has five characters and is not cut to four.
    EXPECT_EQ(VL_Format(point, "V%4.3f", 4.1), QStringLiteral("V4.100"));
    // Only "%n" groups thousands; "%d" ignores the settings.
    EXPECT_EQ(VL_Format(point, "%d", 1234567), QStringLiteral("1234567"));
}

// Number patterns and templates come from settings and user formats: random ones
// must neither fault nor raise (the sanitizer build checks every access).
TEST(VLFloatFormat, RandomPatternsAndTemplatesNeverFault)
{
    // Rich in quotes, semicolons and exponent signs, so unclosed literals, empty sections and
    // half-finished exponents turn up often.
    const QString patternChars = QStringLiteral("0#.,;E+-e'\"x %");
    const QString templateChars = QStringLiteral("%dusxfnegz.*:-0123456789 ");
    QRandomGenerator rng(1103);
    // The values sit at the edges: negative zero, the smallest positive double, no number at all,
    // and 1e300, which needs 301 integer digits when written out in fixed form.
    const double values[] = {0.0, -0.0, 2.675, -1234567.891, 1e300, -1e-300, 5e-324, NAN, INFINITY};
    for (int i = 0; i < 3000; ++i) {
        QString pattern, templ;
        const int len = rng.bounded(14);
        for (int k = 0; k < len; ++k) {
            pattern += patternChars.at(rng.bounded(int(patternChars.size())));
            templ += templateChars.at(rng.bounded(int(templateChars.size())));
        }
        const double v = values[rng.bounded(int(std::size(values)))];
        EXPECT_NO_THROW(FormatFloat(pattern, v)) << pattern.toStdString();
        // The arguments stay the same while the template varies, so directives often meet the
        // wrong type or find no argument left. Such a directive is copied into the text and must
        // not raise.
        EXPECT_NO_THROW(VL_Format(templ, 7, v, "txt", -3)) << templ.toStdString();
        // Precision and digits run from -2 to 24, so negative counts and counts above the 18 used
        // earlier are both included.
        EXPECT_NO_THROW(FloatToStrF(v, TFloatFormat(rng.bounded(4)), rng.bounded(-2, 25), rng.bounded(-2, 25)));
    }
}
