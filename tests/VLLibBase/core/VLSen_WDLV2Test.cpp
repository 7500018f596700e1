/*
 * Table-driven checks of TSenWDL and TPbWDL. Raw digits pass through sensor value and base value
 * to the displayed value and its text, and several tests walk back the same way to pin the
 * inverse. Digits without a valid reading become an error value that display modes and texts have
 * to carry through. The probe tests at the end cover which display mode follows another, which
 * channels the queries find, and how a removal stays recorded until the change mask is read and
 * cleared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VLDecl.h"
#include "VLPb_WDLV2.h"
#include "VLSen_WDLV2.h"
#include "VLString.h"
#include "VLValue.h"

namespace {

// Builds a channel of the analog input group whose digits are scaled onto lo..hi, given in the
// channel's own unit. Alias, display mode and display unit live in READ, so tests that depend on
// them fill READ after this call.
TSenWDL MakeSen(int kind, int unit, int digits, int lo, int hi)
{
    TSenWDL s;
    s.Init(0, kind, unit, digits, lo, hi, WDL_GROUP_AI, 0, 0, -1);
    return s;
}

}  // namespace

TEST(VLSen_WDLV2, DigitsToSensorValue)
{
    struct Row {
        int kind, digits, lo, hi;
        int d;
        double expected;  // NaN: error value
    };
    // The tables rely on this constant being NaN: isnan on the expected value selects the error
    // branch below. With an ordinary number the error rows would be compared as normal results.
    const double ERR = WDL_ERR_SENVAL;
    // With 20000 digits for 20 mA one digit is 0.001 mA, and the live zero sits at 4000. Reading
    // 12000 is 8000 above it, half of the remaining 16000, so the result is 4 + 0.5 * 16 = 12.
    // Readings from 2000 up to the live zero are held at 4. On the temperature channel 10000
    // digits cover 50000, so 5000 digits give -5000 + 25000 = 20000.
    const Row rows[] = {
        // 4-20 mA, 20000 digits: below 2 mA is a broken loop, not a plausible 65.52
        {SENSOR_ID_ADC_420MA, 20000, 4, 20, 1999, ERR},
        {SENSOR_ID_ADC_420MA, 20000, 4, 20, 0, ERR},
        {SENSOR_ID_ADC_420MA, 20000, 4, 20, -5, ERR},
        {SENSOR_ID_ADC_420MA, 20000, 4, 20, 2000, 4},
        {SENSOR_ID_ADC_420MA, 20000, 4, 20, 3999, 4},
        {SENSOR_ID_ADC_420MA, 20000, 4, 20, 12000, 12},
        {SENSOR_ID_ADC_420MA, 20000, 4, 20, 20000, 20},
        {SENSOR_ID_ADC_420MA, 20000, 4, 20, 65519, 65.519},
        {SENSOR_ID_ADC_420MA, 20000, 4, 20, 65520, ERR},
        // a range maximum above 32767: the product does not fit 32 bits
        {SENSOR_ID_ADC_420MA, 60000, 0, 40000, 60000, 40000},
        {SENSOR_ID_ADC_420MA, 65000, 0, 2000000, 65000, 2000000},
        {SENSOR_ID_ADC_420MA, 0, 4, 20, 100, ERR},
        // the other kinds: linear between the range limits
        {SENSOR_ID_ADC_020MA, 20000, 0, 20, 10000, 10},
        {SENSOR_ID_ADC_020MA, 20000, 0, 20, 0, 0},
        {SENSOR_ID_TMP, 10000, -5000, 45000, 5000, 20000},
        {SENSOR_ID_TMP, 10000, -5000, 45000, 65520, ERR},
        {SENSOR_ID_TMP, 0, -5000, 45000, 100, -5000},  // no factor: the range minimum
        {SENSOR_ID_DIG, 1, 0, 1, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << r.kind << " d " << r.d);
        const TSenWDL s = MakeSen(r.kind, UNIT_ID_AMP_MA, r.digits, r.lo, r.hi);
        const double v = s.DigVal2SenVal(r.d);
        if (std::isnan(r.expected)) {
            // NaN compares unequal even to itself, so the result needs the predicate instead of
            // EXPECT_EQ. IsErrorDig must reach the same verdict from the digits alone, also for
            // the 4-20 mA channel with zero digits, which has no scale to convert with.
            EXPECT_TRUE(WDL_IsErrSenVal(v)) << v;
            EXPECT_TRUE(s.IsErrorDig(r.d));
        } else {
            EXPECT_DOUBLE_EQ(v, r.expected);
            EXPECT_FALSE(s.IsErrorDig(r.d));
        }
    }
}

TEST(VLSen_WDLV2, SensorValueToDigitsRoundsHalvesToEven)
{
    struct Row {
        int digits, lo, hi;
        double v;
        int expected;
    };
    // The factor is digits / (hi - lo). Four digits over 0..8 make half a digit per unit, which
    // puts the values 1, 3 and 5 exactly on halves. The last two rows must give 0 instead of
    // dividing by an empty range or converting a double that no int can hold, which C++ leaves
    // undefined.
    const Row rows[] = {
        {20000, 0, 20, 10.0, 10000},
        {4, 0, 8, 1.0, 0},   // 0.5 -> 0
        {4, 0, 8, 3.0, 2},   // 1.5 -> 2
        {4, 0, 8, 5.0, 2},   // 2.5 -> 2
        {10, 10, 10, 5.0, 0},  // empty range: no factor
        {1000, 0, 1, 1e300, 0},  // out of the integer range
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.v);
        EXPECT_EQ(MakeSen(SENSOR_ID_ADC_020MA, UNIT_ID_AMP_MA, r.digits, r.lo, r.hi).SenVal2DigVal(r.v), r.expected);
    }
}

TEST(VLSen_WDLV2, UnitConversionsOfTheChannel)
{
    // The channel measures in degrees, while base values count thousandths of a degree, hence 2.5
    // becomes 2500.
    const TSenWDL s = MakeSen(SENSOR_ID_TMP, UNIT_ID_TMP_C, 10000, 0, 50);
    struct Row {
        int unit;
        double v;
        double toBase;
    };
    // Units that do not belong to a temperature give 0 in both directions. The codes 300 and -1 do
    // not fit in 8 bits and must be refused as well, not cut down to some other unit code.
    const Row rows[] = {
        {UNIT_ID_TMP_C, 2.5, 2500},
        {UNIT_ID_TMP_C1000, 2500, 2500},
        {UNIT_ID_NONE_x1000, 3, 0},  // shared conversion: 3000
        {UNIT_ID_NONE_x1, 3, 0},
        {UNIT_ID_NONE, 3, 0},
        {UNIT_ID_DEN_GM3, 3, 0},
        {300, 3, 0},
        {-1, 3, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.unit);
        EXPECT_DOUBLE_EQ(s.SenVal2BasVal(r.unit, r.v), r.toBase);
        // A refused unit has 0 as its base value and must also come back as 0, so the original
        // value is expected only where toBase is not 0.
        EXPECT_DOUBLE_EQ(s.BasVal2EndVal(r.unit, r.toBase), r.toBase == 0 ? 0 : r.v);
        EXPECT_DOUBLE_EQ(s.EndVal2BasVal(r.unit, r.v), r.toBase);
    }
    // The shared conversion does know this unit and yields 3000. The 0 in the table is therefore
    // the channel's own refusal, and replacing its conversion by the shared one would break those
    // rows.
    EXPECT_DOUBLE_EQ(VALUE_SensorValToBaseVal(UNIT_ID_NONE_x1000, 3), 3000);
    EXPECT_DOUBLE_EQ(s.BasVal2SenVal(2500), 2.5);
}

TEST(VLSen_WDLV2, AliasScalingOfAnalogInputs)
{
    struct Row {
        int kind, digits, lo, hi;
        const char* alias;
        double aliasMin, aliasMax;
        int unit, d;
        double expected;
    };
    // The share of the sensor range is carried over to the alias range. For 12 mA on 4..20 that is
    // (12 - 4) / 16 = 0.5, so alias 0..100 shows 50. On 0..10 V, 5 V is also one half and alias
    // 0..5 shows 2.5. It is the alias name that switches the scaling on: with an empty name the
    // same alias limits are ignored.
    const Row rows[] = {
        // alias 0..100 over 0-20 mA: 10 mA shows 50 whatever unit is asked
        {SENSOR_ID_ADC_020MA, 20000, 0, 20, "Pegel", 0, 100, UNIT_ID_AMP_MA, 10000, 50},
        {SENSOR_ID_ADC_020MA, 20000, 0, 20, "Pegel", 0, 100, UNIT_ID_AMP_UA, 10000, 50},
        {SENSOR_ID_ADC_020MA, 20000, 0, 20, "Pegel", 0, 100, UNIT_ID_LVL_M, 10000, 50},
        // without an alias name the unit counts
        {SENSOR_ID_ADC_020MA, 20000, 0, 20, "", 0, 100, UNIT_ID_AMP_MA, 10000, 10},
        {SENSOR_ID_ADC_020MA, 20000, 0, 20, "", 0, 100, UNIT_ID_AMP_UA, 10000, 10000},
        // 4-20 mA: the live zero is the alias minimum
        {SENSOR_ID_ADC_420MA, 20000, 4, 20, "Q", 0, 100, UNIT_ID_AMP_MA, 12000, 50},
        {SENSOR_ID_ADC_420MA, 20000, 4, 20, "Q", 0, 100, UNIT_ID_AMP_MA, 4000, 0},
        {SENSOR_ID_ADC_420MA, 20000, 4, 20, "Q", -10, 10, UNIT_ID_AMP_MA, 20000, 10},
        // 0-10 V
        {SENSOR_ID_ADC_05V, 10000, 0, 10, "Druck", 0, 5, UNIT_ID_VLT_V, 5000, 2.5},
        // a temperature channel has no alias scaling even with a name
        {SENSOR_ID_TMP, 10000, 0, 50, "T", 0, 100, UNIT_ID_TMP_C, 5000, 25},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.kind << " " << r.alias << " unit " << r.unit);
        // The channel's own unit has to fit its kind, whereas r.unit is the unit asked for in the
        // display and may differ from it, as in the microampere and level rows.
        TSenWDL s = MakeSen(r.kind, r.kind == SENSOR_ID_ADC_05V ? UNIT_ID_VLT_V
                                    : r.kind == SENSOR_ID_TMP   ? UNIT_ID_TMP_C
                                                                : UNIT_ID_AMP_MA,
                            r.digits, r.lo, r.hi);
        s.READ.sAlias = r.alias;
        s.READ.dRangeMin = r.aliasMin;
        s.READ.dRangeMax = r.aliasMax;
        const double shown = s.DigVal2EndVal(MODE_ID_NONE, r.unit, r.d);
        EXPECT_NEAR(shown, r.expected, 1e-9);
        // and back to the sensor's base value
        EXPECT_NEAR(s.EndVal2BasVal(r.unit, shown), s.SenVal2BasVal(s.UnitID, s.DigVal2SenVal(r.d)), 1e-6);
    }
}

TEST(VLSen_WDLV2, DisplayModes)
{
    struct Row {
        int mode;
        double v, one, two, rok, gok;
        double shown;
    };
    // With v = 100, ONE = 10 and TWO = 200, mode 2 gives 10 + 200 - 100 = 110. Mode 3 takes the
    // casing height 300 - 250 = 50 off that and gives 60, and mode 4 subtracts the 110 from ROK:
    // 300 - 110 = 190. Mode 1 is simply v - ONE = 90. Unknown modes leave the value alone.
    const Row rows[] = {
        {0, 100, 10, 20, 300, 200, 100},
        {1, 100, 10, 20, 300, 200, 90},
        {2, 100, 10, 200, 300, 200, 110},
        {3, 100, 10, 200, 300, 250, 60},
        {4, 100, 10, 200, 300, 200, 190},
        {5, 100, 10, 200, 300, 200, 100},
        {-1, 100, 10, 200, 300, 200, 100},
        {257, 100, 10, 200, 300, 200, 100},  // must not wrap into mode 1
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        const double s = TSenWDL::BasVal2OptVal(r.mode, r.v, r.one, r.two, r.rok, r.gok);
        EXPECT_DOUBLE_EQ(s, r.shown);
        if (r.mode != 3) {
            EXPECT_DOUBLE_EQ(TSenWDL::OptVal2BasVal(r.mode, s, r.one, r.two, r.rok, r.gok), r.v);
        }
    }
}

TEST(VLSen_WDLV2, DigitsToDisplayValueInEveryLevelMode)
{
    // A level channel in 0.1 mm of water, shown in m: the water column over the sensor
    // 0.5 m, ONE + TWO = 4 m, top of casing 100.05 m and ground 100.00 m above datum.
    TSenWDL s = MakeSen(SENSOR_ID_LVL, UNIT_ID_LVL_MM10, 10000, 0, 10000);
    // These four values are in the channel's unit of 0.1 mm, not in the display unit: 10000 is 1 m
    // and 1000500 is 100.05 m.
    s.READ.dParam1 = 10000;
    s.READ.dParam2 = 30000;
    s.READ.dROK = 1000500;
    s.READ.dGOK = 1000000;
    struct Row {
        int mode;
        double shown;
        const char* text;
    };
    // The reading of 5000 digits is 0.5 m. Relative to ONE = 1 m that is -0.5. The depth below the
    // casing top is 4 - 0.5 = 3.5, and the level above datum follows as 100.05 - 3.5 = 96.55.
    const Row rows[] = {
        {MODE_ID_NONE, 0.5, "0,50"},
        {MODE_ID_RELATIVE, -0.5, "-0,50"},
        {MODE_ID_ABSTICH_ROK, 3.5, "3,50"},   // depth below top of casing
        {MODE_ID_ABSTICH_GOK, 3.45, "3,45"},  // the casing stands 0.05 m above ground
        {MODE_ID_NN, 96.55, "96,55"},         // water level above datum
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        EXPECT_NEAR(s.DigVal2EndVal(r.mode, UNIT_ID_LVL_M, 5000), r.shown, 1e-9);
        // DigVal2EndVal gets mode and unit as arguments, but GetValueStr takes them from READ
        // together with length and precision. The text uses a decimal comma and is not padded to
        // iLen.
        s.READ.iModeID = r.mode;
        s.READ.iUnitID = UNIT_ID_LVL_M;
        s.READ.iLen = 7;
        s.READ.iPrec = 2;
        EXPECT_EQ(s.GetValueStr(5000), QString::fromLatin1(r.text));
    }
    // An error must survive the mode arithmetic. Subtracting ONE from a substitute number would
    // otherwise produce a believable level.
    EXPECT_TRUE(WDL_IsErrSenVal(s.DigVal2EndVal(MODE_ID_RELATIVE, UNIT_ID_LVL_M, 65520)));
}

TEST(VLSen_WDLV2, Texts)
{
    struct Row {
        int kind, unit, lo, hi;
        const char* range;
        const char* shortRange;
    };
    // The short form drops a lower limit of 0 and keeps any other, so 0..100 kPa shrinks to its
    // maximum while -5..50 C keeps both ends. Conductivity puts its longer unit on a second line.
    const Row rows[] = {
        {SENSOR_ID_PRS, UNIT_ID_PRS_KPA, 0, 100, "0 .. 100 kPa", "100 kPa"},
        {SENSOR_ID_LVL, UNIT_ID_LVL_M, 0, 10, "0 .. 10 m", "10 m"},
        {SENSOR_ID_TMP, UNIT_ID_TMP_C, -5, 50, "-5 .. 50 C", "-5..50 C"},
        {SENSOR_ID_CND, UNIT_ID_CND_US, 0, 2000, "0 .. 2000 uS/cm", "2000\r\nuS/cm"},
        {SENSOR_ID_ADC_420MA, UNIT_ID_AMP_MA, 4, 20, "4 .. 20 mA", "4..20 mA"},
        {SENSOR_ID_DIG, 0, 0, 1, "0 .. 0 ", "unbekannt"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        const TSenWDL s = MakeSen(r.kind, r.unit, 1000, r.lo, r.hi);
        EXPECT_EQ(s.RangeStr(), QString::fromUtf8(r.range));
        EXPECT_EQ(s.GetShortRangeStr(), QString::fromUtf8(r.shortRange));
    }
}

TEST(VLSen_WDLV2, NamesUnitsAndValueTexts)
{
    TSenWDL ai = MakeSen(SENSOR_ID_ADC_020MA, UNIT_ID_AMP_MA, 20000, 0, 20);
    ai.READ.iUnitID = UNIT_ID_AMP_MA;
    ai.READ.iLen = 6;
    ai.READ.iPrec = 2;
    EXPECT_EQ(ai.GetUnitStr(), QStringLiteral("mA"));
    EXPECT_EQ(ai.GetValueStr(10000), QStringLiteral("10,00"));
    ai.READ.sAlias = "Pegel";
    // A hex escape takes in as many hex digits as follow it. The slash is not one, so the escape
    // ends after B3 as intended; a letter from a to f in its place would be swallowed.
    ai.READ.sAliasUnit = "m\xB3/h";  // cubic metres in Windows-1252
    EXPECT_EQ(ai.GetSensorStr(), QStringLiteral("Pegel"));
    EXPECT_EQ(ai.GetUnitStr(), QString::fromUtf8("m³/h"));

    TSenWDL broken = MakeSen(SENSOR_ID_ADC_420MA, UNIT_ID_AMP_MA, 20000, 4, 20);
    broken.READ.iUnitID = UNIT_ID_AMP_MA;
    // A broken loop, here 1999 digits and thus below 2 mA, is shown as a dash and not as a number.
    EXPECT_EQ(broken.GetValueStr(1999), QStringLiteral("-"));

    TSenWDL di = MakeSen(SENSOR_ID_DIG, 0, 1, 0, 1);
    di.READ.sAliasON = "offen";
    di.READ.sAliasOFF = "zu";
    EXPECT_EQ(di.GetValueStr(1), QStringLiteral("offen"));
    EXPECT_EQ(di.GetValueStr(0), QStringLiteral("zu"));
    // Only the value 1 selected the ON text here; 7 falls back to OFF like 0. The channel has no
    // unit, so its unit text stays empty.
    EXPECT_EQ(di.GetValueStr(7), QStringLiteral("zu"));
    EXPECT_EQ(di.GetUnitStr(), QString());

    TSenWDL tmp = MakeSen(SENSOR_ID_TMP, UNIT_ID_TMP_C, 1000, 0, 50);
    // Alias names apply to analog inputs. A temperature channel keeps its built-in name and unit
    // even when an alias is filled in.
    tmp.READ.sAlias = "ignored";
    tmp.READ.iUnitID = UNIT_ID_TMP_C;
    EXPECT_EQ(tmp.GetSensorStr(), STR_Sensor(SENSOR_ID_TMP));
    EXPECT_EQ(tmp.GetUnitStr(), QStringLiteral("C"));
}

TEST(VLSen_WDLV2, ParameterDefaultsByKind)
{
    struct Row {
        int kind, unit, len, prec;
        double aliasMin, aliasMax;
        int viewUnit, viewPrec;
    };
    // an unchanged alias range stays at the sentinel 7 .. 9
    const Row rows[] = {
        {16, 36, 7, 2, 7, 9, 36, 2},    {17, 36, 7, 2, 7, 9, 36, 2},   {32, 36, 7, 2, 7, 9, 36, 2},
        {48, 51, 5, 2, 7, 9, 51, 2},    {64, 67, 6, 0, 7, 9, 67, 0},   {80, 83, 4, 2, 7, 9, 83, 2},
        {96, 145, 5, 0, 7, 9, 145, 0},  {208, 148, 3, 1, 7, 9, 148, 2}, {224, 153, 5, 2, 0, 20, 153, 2},
        {225, 153, 5, 2, 4, 20, 153, 2}, {232, 148, 5, 2, 0, 10, 148, 2}, {240, -1, -1, -1, 7, 9, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        TSenWDL s = MakeSen(r.kind, 0, 1, 0, 1);
        TSenWDLParam p;
        // The preset values -1 and 7..9 show which fields SetParamDefaults writes. Kind 240 must
        // leave the whole set as it was, and kinds other than 224, 225 and 232 must leave the
        // alias range.
        p.iUnitID = -1;
        p.iLen = -1;
        p.iPrec = -1;
        p.dRangeMin = 7;
        p.dRangeMax = 9;
        s.SetParamDefaults(p);
        EXPECT_EQ(p.iUnitID, r.unit);
        EXPECT_EQ(p.iLen, r.len);
        EXPECT_EQ(p.iPrec, r.prec);
        EXPECT_DOUBLE_EQ(p.dRangeMin, r.aliasMin);
        EXPECT_DOUBLE_EQ(p.dRangeMax, r.aliasMax);
        // The view defaults are looked up separately from the parameter set and can differ from
        // it: kind 208 gets precision 1 in the parameters but 2 for viewing.
        EXPECT_EQ(s.GetDefaultViewUnit(), r.viewUnit);
        EXPECT_EQ(s.GetDefaultViewPrec(), r.viewPrec);
    }
}

TEST(VLSen_WDLV2, ClearKeepsWellHeightsAndMedian)
{
    TSenWDL s = MakeSen(SENSOR_ID_LVL, UNIT_ID_LVL_M, 100, 0, 10);
    s.READ.sAlias = "x";
    s.READ.dROK = 5;
    s.READ.dGOK = 4;
    s.READ.iMedian = 3;
    s.READ.bParamExist = true;
    // Gives the channel an index beforehand, so that the check after Clear shows it being dropped.
    s.ValueOffset = TPackedValueIdx(2);
    s.Clear();
    EXPECT_TRUE(s.READ.sAlias.isEmpty());
    EXPECT_FALSE(s.READ.bParamExist);
    // Clear restores defaults instead of zeroing everything: the alias range ends at 1 and the
    // text length is 6. ROK, GOK and the median outlive it, so code reusing a channel must reset
    // those itself.
    EXPECT_DOUBLE_EQ(s.READ.dRangeMax, 1.0);
    EXPECT_EQ(s.READ.iLen, 6);
    EXPECT_DOUBLE_EQ(s.READ.dROK, 5);
    EXPECT_DOUBLE_EQ(s.READ.dGOK, 4);
    EXPECT_EQ(s.READ.iMedian, 3);
    EXPECT_EQ(s.ByteOffset, -1);
    EXPECT_FALSE(s.ValueOffset.IsValid());
    EXPECT_EQ(s.Digits, 0);
}

// ---- Probe port ----

namespace {

// Puts a channel into slot i without touching NumOfSen, which lets a test leave a filled slot
// outside the counted range. The params flag decides whether the mode cycle may move at all.
void SetChannel(TPbWDL& pb, int i, int kind, bool params)
{
    pb.SEN[size_t(i)].Init(0, kind, UNIT_ID_LVL_MM10, 1000, 0, 1000, WDL_GROUP_PB, 0, i, -1);
    pb.SEN[size_t(i)].READ.bParamExist = params;
}

}  // namespace

TEST(VLPb_WDLV2, DisplayModeCycle)
{
    struct Row {
        int kind;
        bool params, rok, gok;
        int channel;
        int from, next;
    };
    const Row rows[] = {
        // pressure channel, ROK defined, GOK not: 0 -> 2 -> 4 -> 0
        {SENSOR_ID_PRS, true, true, false, 0, 0, 2},
        {SENSOR_ID_PRS, true, true, false, 0, 2, 4},
        {SENSOR_ID_PRS, true, true, false, 0, 4, 0},
        // both defined: 2 -> 3 -> 4
        {SENSOR_ID_PRS, true, true, true, 0, 2, 3},
        {SENSOR_ID_PRS, true, true, true, 0, 3, 4},
        // neither: 0 -> 2 -> 0
        {SENSOR_ID_PRS, true, false, false, 0, 0, 2},
        {SENSOR_ID_PRS, true, false, false, 0, 2, 0},
        {SENSOR_ID_PRS, true, false, false, 0, 3, 0},
        // GOK without ROK is no depth below ground
        {SENSOR_ID_LVL, true, false, true, 0, 2, 0},
        // without parameters it stays
        {SENSOR_ID_PRS, false, true, true, 0, 0, 0},
        {SENSOR_ID_PRS, true, true, true, 0, 1, 1},
        // other channels: 0 -> 1 -> 0, other modes unchanged
        {SENSOR_ID_TMP, true, true, true, 0, 0, 1},
        {SENSOR_ID_TMP, true, true, true, 0, 1, 0},
        {SENSOR_ID_TMP, true, true, true, 0, 3, 3},
        {SENSOR_ID_TMP, false, true, true, 0, 0, 0},
        // a channel outside the probe
        {SENSOR_ID_TMP, true, true, true, 5, 0, 0},
        {SENSOR_ID_TMP, true, true, true, -1, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.kind << " from " << r.from << " ch " << r.channel);
        TPbWDL pb;
        // With one channel, 5 and -1 lie outside the probe. They get back mode 0, where the same
        // temperature channel at index 0 would move on to 1.
        pb.NumOfSen = 1;
        SetChannel(pb, 0, r.kind, r.params);
        // A height counts as defined through its unit code, not through its value: any nonzero
        // unit would do, and 0 means undefined.
        pb.READ.ROKUnit = r.rok ? UNIT_ID_LVL_M : 0;
        pb.READ.GOKUnit = r.gok ? UNIT_ID_LVL_M : 0;
        EXPECT_EQ(pb.GetNextModeID(r.channel, r.from), r.next);
    }
}

TEST(VLPb_WDLV2, RemovalAndChanges)
{
    TPbWDL pb;
    pb.iTypeID = 9;
    pb.NumOfSen = 2;
    pb.READ.Name = "P1";
    pb.READ.GOK = 12;
    pb.SetAsRemoved();
    EXPECT_TRUE(pb.IsRemoved());
    EXPECT_TRUE(pb.IsChangedPB());
    EXPECT_EQ(pb.iTypeID, 0);
    EXPECT_EQ(pb.NumOfSen, 0);
    EXPECT_TRUE(pb.READ.Name.isEmpty());
    EXPECT_EQ(pb.READ.GOK, 12);  // the value itself is kept, only its unit goes
    // The removal is held in the change mask as 128. Reading the mask clears it and IsRemoved
    // turns false with it, so a caller has to ask IsRemoved first.
    EXPECT_EQ(pb.GetAndClearChanges(), 128);
    EXPECT_FALSE(pb.IsRemoved());
    EXPECT_FALSE(pb.IsChangedPB());
}

TEST(VLPb_WDLV2, ChannelQueries)
{
    TPbWDL pb;
    pb.NumOfSen = 3;
    SetChannel(pb, 0, SENSOR_ID_TMP, false);
    SetChannel(pb, 1, SENSOR_ID_PRS, true);
    SetChannel(pb, 2, SENSOR_ID_LVL, false);
    SetChannel(pb, 3, SENSOR_ID_CND, false);  // beyond NumOfSen
    EXPECT_TRUE(pb.ExistPrsSensor());
    EXPECT_EQ(pb.PrsSenIdx, 1);
    // The level channel counts as a pressure channel too, so slots 1 and 2 make two. Slot 3 is
    // filled but lies past NumOfSen and must not be found.
    EXPECT_EQ(pb.CountOfPrsSensor(), 2);
    EXPECT_TRUE(pb.ExistNormalSensor());
    EXPECT_EQ(pb.GetIndexOfSensor(SENSOR_ID_CND), -1);
    EXPECT_EQ(pb.GetIndexOfSensor(SENSOR_ID_LVL), 2);
    EXPECT_TRUE(pb.IsTOCDefined());
    EXPECT_FALSE(pb.IsROKDefined());

    // a channel count from outside beyond the 8 slots never reaches past them
    pb.NumOfSen = 200;
    EXPECT_EQ(pb.UsedSen(), 8);
    // No channel has this kind, so the search runs through to its end, the case in which an
    // unclamped count of 200 would read beyond the array.
    EXPECT_EQ(pb.GetIndexOfSensor(9999), -1);
    pb.NumOfSen = -3;
    EXPECT_EQ(pb.UsedSen(), 0);
    EXPECT_EQ(pb.GetPrsSensor(), -1);
}
