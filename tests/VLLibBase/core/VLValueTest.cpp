/*
 * Checks the conversion of measured values between unit codes and the base unit of their group,
 * together with the density that links pressure to water level. Fixed rows give known results,
 * then sweeps over the 256 possible codes test round trips and faulty numbers. The conversions
 * read a process-wide DENSITY unless a density is passed, so tests that depend on it use a fixture
 * that sets the default and restores the old value. Unconvertible units, divisions by zero and
 * overflows are expected to give 0 instead of infinity or NaN.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>

#include "VLValue.h"

namespace {

// Every test that changes the process-wide density puts it back.
class VLValueDensity : public testing::Test {
protected:
    // The default is set as well as the old value saved, so the expected numbers do not depend on
    // what ran before.
    void SetUp() override { saved = DENSITY; DENSITY = DENSITY_DEFAULT; }
    void TearDown() override { DENSITY = saved; }
    double saved = 0;
};

// Closeness relative to the expected value, and to 1 for values below 1 (the offsets of
// the temperature units leave an absolute rounding error near 0).
testing::AssertionResult Near(double actual, double expected, double rel = 1e-12)
{
    // For an expected 20000 and rel 1e-9 the tolerance is 0.00002; for an expected 0 it is rel
    // itself, where a purely relative one would allow no error.
    const double tol = rel * std::max(std::fabs(expected), 1.0);
    // A NaN fails this comparison and is reported as a mismatch.
    if (std::fabs(actual - expected) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not " << expected;
}

// The unit codes that have a conversion, straight from the list of the device
// documentation (not from the code under test).
const std::set<int>& Convertible()
{
    // Built once on first use and then shared, since the sweep asks for it very often.
    static const std::set<int> codes = [] {
        std::set<int> s;
        auto add = [&s](int first, int last) { for (int u = first; u <= last; ++u) s.insert(u); };
        add(1, 5);
        add(16, 21);
        add(32, 43);
        add(48, 59);
        add(64, 68);
        add(80, 83);
        add(145, 148);
        add(152, 155);
        add(245, 248);
        return s;
    }();
    return codes;
}

// Water column for 9807 Pa in steps of 0.1 mm. At density 1000000 it would be exactly 10000, one
// metre; the default of 999800 makes it about 10002.
constexpr double INITIAL_LEVEL_OF_9807_PA = 10000.0 * 1000000.0 / 999800.0;

}  // namespace

TEST_F(VLValueDensity, ToBaseValue)
{
    struct Row { int unit; double value; double base; };
    // The first six rows state one pressure in six units and must meet in one level. Temperatures
    // need an offset besides a factor: 0 in unit 55 becomes -273150. Unit 36 has factor 10000, so
    // a base step is 0.1 mm.
    const Row rows[] = {
        {16, 9807, INITIAL_LEVEL_OF_9807_PA},
        {17, 98.07, INITIAL_LEVEL_OF_9807_PA},
        {18, 9.807, INITIAL_LEVEL_OF_9807_PA},
        {19, 0.009807, INITIAL_LEVEL_OF_9807_PA},
        {20, 98.07, INITIAL_LEVEL_OF_9807_PA},
        {21, 0.09807, INITIAL_LEVEL_OF_9807_PA},
        {1, 7, 7}, {2, 7, 70}, {5, 7, 70000},
        {33, 1, 10}, {36, 1, 10000}, {39, 1, 1e7}, {40, 1, 254}, {41, 1, 3048}, {43, 1, 16093440},
        {51, 20, 20000}, {59, 68, 20000}, {56, 68000, 20000}, {58, 680, 20000}, {50, 200, 20000},
        {55, 0, -273150}, {52, 0, -273150}, {53, 29315, 20000}, {54, 2931.5, 20000},
        {67, 1, 1000}, {68, 1, 1e6}, {83, 7, 7000}, {148, 1.5, 1500}, {153, 4, 4000}, {155, 1, 1e9},
        {245, 12.5, 12.5}, {246, 2, 120}, {247, 1, 3600}, {248, 1, 86400}, {248, -2, -172800},
        // Units without conversion give 0, not the value.
        {0, 7, 0}, {149, 7, 0}, {160, 7, 0}, {244, 7, 0}, {249, 7, 0}, {255, 7, 0},
    };
    for (const Row& r : rows)
        EXPECT_TRUE(Near(VALUE_SensorValToBaseVal(quint8(r.unit), r.value), r.base, 1e-9)) << "unit " << r.unit;
}

TEST_F(VLValueDensity, FromBaseValue)
{
    // The other direction, with the same number pairs where possible. The last three rows show
    // that a code without conversion gives 0 here too.
    struct Row { int unit; double base; double value; };
    const Row rows[] = {
        {16, INITIAL_LEVEL_OF_9807_PA, 9807},
        {21, INITIAL_LEVEL_OF_9807_PA, 0.09807},
        {57, 20000, 6800},
        {59, 20000, 68},
        {52, -273150, 0},
        {55, -273150, 0},
        {53, 20000, 29315},
        {36, 12345, 1.2345},
        {248, 86400, 1},
        {0, 5, 0}, {149, 5, 0}, {161, 5, 0},
    };
    for (const Row& r : rows)
        EXPECT_TRUE(Near(VALUE_BaseValToUnitVal(quint8(r.unit), r.base), r.value, 1e-9)) << "unit " << r.unit;
}

TEST_F(VLValueDensity, PressureUnitsGiveTheSameWaterColumn)
{
    struct Row { int unit; double value; };
    const Row oneBar[] = {{21, 1}, {17, 1000}, {20, 1000}, {18, 100}, {19, 0.1}, {16, 100000}};
    // Serves as the reference for the other units. With the default density 1 bar comes to about
    // 101988 steps, or 10.2 m.
    const double level = VALUE_SensorValToBaseVal(21, 1);
    EXPECT_TRUE(Near(level, 100000.0 / DENSITY_DEFAULT * 1e7 / 9.807));
    for (const Row& r : oneBar)
        EXPECT_TRUE(Near(VALUE_SensorValToBaseVal(quint8(r.unit), r.value), level)) << "unit " << r.unit;
    // A pressure converted to a level unit is its water column.
    EXPECT_TRUE(Near(VALUE_UnitValToUnitVal(16, 36, 9807, 1000000), 1.0));
    EXPECT_TRUE(Near(VALUE_UnitValToUnitVal(21, 17, 1), 1000.0));
    EXPECT_TRUE(Near(VALUE_UnitValToUnitVal(55, 51, 273.15), 0.0));
    EXPECT_TRUE(Near(VALUE_UnitValToUnitVal(59, 51, 68), 20.0));
    EXPECT_EQ(VALUE_UnitValToUnitVal(149, 148, 5), 0.0);
}

TEST_F(VLValueDensity, ConversionsFollowTheProcessDensityUnlessGivenOne)
{
    EXPECT_TRUE(Near(VALUE_Prs2Level(9807), INITIAL_LEVEL_OF_9807_PA));
    // The two directions are checked against the same pair of numbers, so an error in one cannot
    // be hidden by an equal error in the other.
    EXPECT_TRUE(Near(VALUE_Level2Prs(INITIAL_LEVEL_OF_9807_PA), 9807));
    EXPECT_TRUE(Near(VALUE_Prs2Level(9807, 1000000), 10000));

    // From here on calls without a density argument use this value; the fixture's TearDown undoes
    // it.
    DENSITY = 1000000;  // as after reading a device of fresh water
    EXPECT_TRUE(Near(VALUE_SensorValToBaseVal(16, 9807), 10000));
    EXPECT_TRUE(Near(VALUE_BaseValToUnitVal(17, 10000), 98.07));
    // A model that carries its own density is not moved by the last device read.
    EXPECT_TRUE(Near(VALUE_SensorValToBaseVal(16, 9807, DENSITY_DEFAULT), INITIAL_LEVEL_OF_9807_PA));
    // The explicit argument wins over DENSITY, which is still 1000000 at this point.
    EXPECT_TRUE(Near(VALUE_BaseValToUnitVal(16, INITIAL_LEVEL_OF_9807_PA, DENSITY_DEFAULT), 9807));
    // Denser water needs a shorter column for the same pressure: 1 / 1.025, about 0.976 of unit
    // 36.
    EXPECT_TRUE(Near(VALUE_UnitValToUnitVal(16, 36, 9807, 1025000), 10000.0 / 1.025 / 10000));
    // The reverse relation: at the same level the pressure grows with the density, here to about
    // 10052.
    EXPECT_TRUE(Near(VALUE_Level2Prs(10000, 1025000), 9807 * 1.025));
    // Density does not touch the other groups.
    EXPECT_EQ(VALUE_SensorValToBaseVal(36, 2, 0), 20000);

    // A density of 0 is a division fault: 0, not infinity.
    EXPECT_EQ(VALUE_SensorValToBaseVal(16, 9807, 0), 0.0);
    // Zero is also the answer where the density would only be a factor, as in the level to
    // pressure call below.
    EXPECT_EQ(VALUE_Prs2Level(9807, 0), 0.0);
    EXPECT_EQ(VALUE_Level2Prs(10000, 0), 0.0);
}

TEST(VLValue, ValidDensity)
{
    struct Row { qint32 in; double out; };
    // Both limits are exclusive: 100001 and 9999999 are kept, while 100000 and 10000000 fall back
    // to the default 999800, as do zero and negative numbers.
    const Row rows[] = {
        {100000, 999800.0}, {100001, 100001.0}, {999800, 999800.0}, {1025000, 1025000.0},
        {9999999, 9999999.0}, {10000000, 999800.0}, {0, 999800.0}, {-1, 999800.0},
        {INT_MIN, 999800.0}, {INT_MAX, 999800.0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(VALUE_GetValidDensity(r.in), r.out) << r.in;
}

TEST(VLValue, BaseUnits)
{
    struct Row { int unit; int base; };
    // Within a group the base is its first code, except that the pressure codes 16 to 21 lead to
    // the length group at 32. Codes 1 to 5 report 0 although they do convert, so 0 does not mean
    // that a unit has no conversion.
    const Row rows[] = {
        {0, 0},     {1, 0},     {5, 0},     {16, 32},   {21, 32},   {22, 0},  {32, 32},   {43, 32},
        {44, 0},    {48, 48},   {55, 48},   {59, 48},   {64, 64},   {68, 64}, {80, 80},   {83, 80},
        {145, 145}, {148, 145}, {149, 0},   {152, 152}, {155, 152}, {160, 0}, {240, 0},   {244, 0},
        {245, 245}, {248, 245}, {249, 0},   {251, 0},   {255, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(VALUE_GetBaseUnit(quint8(r.unit)), r.base) << "unit " << r.unit;
}

TEST(VLValue, EveryUnitRoundTripsThroughItsBaseOrGivesZero)
{
    const double values[] = {-98765.4321, -1, 0, 0.001, 1, 20, 68, 273.15, 1234567.89};
    // An int counter, because a quint8 would wrap from 255 to 0 and the loop would never end.
    for (int u = 0; u < 256; ++u) {
        const quint8 unit = quint8(u);
        for (double v : values) {
            SCOPED_TRACE(testing::Message() << "unit " << u << " value " << v);
            const double base = VALUE_SensorValToBaseVal(unit, v);
            if (Convertible().count(u)) {
                // The tolerance is wider than the default because the value has passed through two
                // conversions with factors and offsets.
                EXPECT_TRUE(Near(VALUE_BaseValToUnitVal(unit, base), v, 1e-9));
                // The base unit of a group converts as itself.
                const quint8 baseUnit = VALUE_GetBaseUnit(unit);
                // Codes 1 to 5 have no base code to convert to, so this comparison is left out for
                // them.
                if (baseUnit != 0) {
                    EXPECT_TRUE(Near(VALUE_UnitValToUnitVal(unit, baseUnit, v), base, 1e-12));
                }
            } else {
                EXPECT_EQ(base, 0.0);
                EXPECT_EQ(VALUE_BaseValToUnitVal(unit, v), 0.0);
            }
        }
    }
}

TEST(VLValue, FaultsGiveZeroInEveryUnit)
{
    // The largest double is finite but overflows in units with a factor above 1, so it tests the
    // result and not the input.
    const double faults[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::max()};
    for (int u = 0; u < 256; ++u)
        for (double v : faults) {
            SCOPED_TRACE(testing::Message() << "unit " << u << " value " << v);
            const double base = VALUE_SensorValToBaseVal(quint8(u), v);
            const double back = VALUE_BaseValToUnitVal(quint8(u), v);
            EXPECT_TRUE(std::isfinite(base));
            EXPECT_TRUE(std::isfinite(back));
            // For the largest double some units have a valid finite result, so exactly 0 is
            // demanded only for NaN and the infinities.
            if (!std::isfinite(v)) {
                EXPECT_EQ(base, 0.0);
                EXPECT_EQ(back, 0.0);
            }
        }
    // An overflow inside the steps: km to 0.1 mm.
    EXPECT_EQ(VALUE_SensorValToBaseVal(39, 1e305), 0.0);
}

TEST(VLValue, ArithmeticSteps)
{
    struct Row { double a, b, mul, div; };
    const double inf = std::numeric_limits<double>::infinity();
    // Overflow is judged for each operation by itself: 2^1000 and 2^-100 have the product 2^900,
    // but their quotient 2^1100 does not fit and becomes 0. The expected -0.0 compares equal to 0.
    const Row rows[] = {
        {6, 3, 18, 2},
        {1, 0, 0, 0},         // division by zero
        {0, 0, 0, 0},
        {-1, 0, -0.0, 0},
        {0x1p1000, 0x1p-100, 0x1p900, 0},  // quotient overflows
        {0x1p1000, 0x1p100, 0, 0x1p900},   // product overflows
        {inf, 0, 0, 0},
        {inf, inf, 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(VALUE_Mul(r.a, r.b), r.mul) << r.a << " * " << r.b;
        EXPECT_EQ(VALUE_Div(r.a, r.b), r.div) << r.a << " / " << r.b;
    }
    // The two functions apply the factor 0.896 and its inverse.
    EXPECT_TRUE(Near(VALUE_LF_to_LF20(1000), 896));
    EXPECT_TRUE(Near(VALUE_LF20_to_LF(896), 1000));
}

TEST(VLValue, LevelModesAndTheirInverses)
{
    struct Row { int mode; double v, one, two, rok, gok, shown; };
    // Modes 0, 5 and 255 leave the value as it is. Both mode 3 rows follow one + two - v - (rok -
    // gok): 30 + 1.25 - 12.5 - 0.5 = 18.25. Mode 4 is gok minus that result: 101.9 - 18.25 =
    // 83.65.
    const Row rows[] = {
        {0, 500, 1000, 200, 300, 100, 500},
        {1, 500, 1000, 200, 300, 100, -500},
        {2, 500, 1000, 200, 300, 100, 700},
        {3, 500, 1000, 200, 300, 100, 500},
        {4, 500, 1000, 200, 300, 100, -400},
        {5, 500, 1000, 200, 300, 100, 500},
        {255, 500, 1000, 200, 300, 100, 500},
        {3, 12.5, 30, 1.25, 102.4, 101.9, 18.25},
        {4, 12.5, 30, 1.25, 102.4, 101.9, 83.65},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << r.mode << " v " << r.v);
        // The computed value, not the one from the table, is fed into the inverse below, so the
        // pair is tested as a round trip with identical parameters.
        const double shown = VALUE_UnitValToOptionVal(quint8(r.mode), r.v, r.one, r.two, r.rok, r.gok);
        EXPECT_TRUE(Near(shown, r.shown, 1e-12));
        EXPECT_TRUE(Near(VALUE_OptionValToUnitVal(quint8(r.mode), shown, r.one, r.two, r.rok, r.gok), r.v, 1e-12));
    }
}
