/*
 * Checks TSensor, the channel type whose 16-bit raw values are scaled through a sensor range into
 * base, display and alias values. In contrast to a NaN result, a bad reading here yields 0 and
 * sets bIsError on the channel, so the tests look at both. Further tests cover defaults by kind,
 * the decoding of raw parameters and the texts for ranges. Level conversions depend on a liquid
 * density that comes from the owning TVLTarget or, for a channel without one, from the
 * process-wide DENSITY, which a fixture saves and restores.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "VLSensor.h"
#include "VLTarget.h"
#include "VLValue.h"

namespace {

// A channel of kind, digits and range, otherwise plain.
TSensor MakeSensor(quint8 kind, quint32 digits, qint32 lo, qint32 hi, quint8 unit = UNIT_ID_LVL_MM10,
                   bool korvan = false)
{
    // The range limits are whole numbers in base units, such as microamperes, tenths of a
    // millimetre or thousandths of a degree. That is why 4-20 mA appears as 4000..20000 in these
    // tests.
    TSensor s;
    s.Init(16, kind, unit, 2, 0x1234, 0, 0, 0, 0, digits, lo, hi, korvan);
    return s;
}

// DENSITY is shared by the whole process. SetUp forces the default so that expected levels do not
// depend on test order, and TearDown puts the former value back, also after a failed assertion.
class VLSensorDensity : public testing::Test {
protected:
    void SetUp() override { saved = DENSITY; DENSITY = DENSITY_DEFAULT; }
    void TearDown() override { DENSITY = saved; }
    double saved = 0;
};

}  // namespace

TEST(VLSensor, DigitsToSensorValue)
{
    struct Row { const char* what; quint8 kind; quint32 digits; qint32 lo, hi; quint16 raw; double value; bool error; };
    // With 10000 digits the live zero is at 2000. Raw 6000 lies 4000 above it, half of the
    // remaining 8000, so the value is 4000 + 0.5 * 16000 = 12000. Raw 999 is below half of the
    // live zero and counts as an error, while 1000 to 2000 are held at 4000.
    const Row rows[] = {
        // 4-20 mA input, 10000 digits, lower fifth (2000 digits) is 0-4 mA.
        {"below 2 mA", 225, 10000, 4000, 20000, 999, 0, true},
        {"2 mA", 225, 10000, 4000, 20000, 1000, 4000, false},
        {"3 mA", 225, 10000, 4000, 20000, 1500, 4000, false},
        {"4 mA", 225, 10000, 4000, 20000, 2000, 4000, false},
        {"12 mA", 225, 10000, 4000, 20000, 6000, 12000, false},
        {"20 mA", 225, 10000, 4000, 20000, 10000, 20000, false},
        {"last raw value", 32, 65519, 0, 65519, 65519, 65519, false},
        {"error value", 32, 65519, 0, 65519, 65520, 0, true},
        {"error value max", 32, 65519, 0, 65519, 65535, 0, true},
        {"plain offset range", 48, 10000, -5000, 45000, 5000, 20000, false},
        {"equal range ends", 48, 10000, 700, 700, 5000, 700, false},
        {"no digits", 48, 0, 0, 1000, 5000, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TSensor s = MakeSensor(r.kind, r.digits, r.lo, r.hi);
        // The flag starts at the opposite of what is expected, so the conversion must actively set
        // it on an error and clear it on a good reading. An old error would otherwise stick to the
        // channel.
        s.bIsError = !r.error;
        EXPECT_DOUBLE_EQ(s.DigitValToSensorVal(r.raw), r.value);
        EXPECT_EQ(s.bIsError, r.error);
    }
}

TEST(VLSensor, SensorValueToDigits)
{
    struct Row { quint8 kind; quint32 digits; qint32 lo, hi; double value; quint16 raw; };
    // Results are forced into 16 bits: -3 becomes 0 and 1e9 stops at 65535 instead of wrapping. An
    // empty range has no factor and gives 0. The 4-20 mA rows start at digit 2000, the inverse of
    // the live zero above.
    const Row rows[] = {
        {225, 10000, 4000, 20000, 4000, 2000}, {225, 10000, 4000, 20000, 20000, 10000},
        {32, 10000, 0, 10000, 2.5, 2},  // halves to even
        {32, 10000, 0, 10000, 3.5, 4},     {32, 10000, 0, 10000, -3, 0},
        {32, 10000, 0, 10000, 1e9, 65535}, {32, 10000, 0, 0, 50, 0},
    };
    for (const Row& r : rows) {
        TSensor s = MakeSensor(r.kind, r.digits, r.lo, r.hi);
        EXPECT_EQ(s.SensorValToDigitVal(r.value), r.raw) << int(r.kind) << " " << r.value;
    }
}

TEST(VLSensor, InitAndFactors)
{
    TSensor s;
    s.Init(20, 32, 32, 0, 1, 0, 0, 0, 0, 10000, 0, 5000, false);
    EXPECT_EQ(s.iSize, 2);
    // 10000 digits over a range of 5000 make two digits per base unit, and the other factor is its
    // reciprocal.
    EXPECT_DOUBLE_EQ(s.dFactorBase2Dig, 2.0);
    EXPECT_DOUBLE_EQ(s.dFactorDig2Base, 0.5);
    EXPECT_EQ(s.iDigitsMin, 0u);
    EXPECT_EQ(s.iDigitsMax, 10000u);

    // A Korvan 4-20 mA input of the old firmware always counts 20000 digits.
    TSensor k;
    // The 12345 passed in is replaced by 20000, and the live zero follows as one fifth of that,
    // 4000. Init also adds bit 0x80 to the options, turning 0x01 into 0x81.
    k.Init(56, 225, 152, 2, 1, 0x01, 0, 0, 0, 12345, 4000, 20000, true);
    EXPECT_EQ(k.iDigits, 20000u);
    EXPECT_EQ(k.iDigitsMin, 4000u);
    EXPECT_EQ(k.iSenOptions, 0x81);
    EXPECT_TRUE(k.bAI420Adjust);
    EXPECT_TRUE(k.bKorvanV1100);

    // The flag alone does nothing to other kinds.
    TSensor k2;
    k2.Init(56, 224, 152, 2, 1, 0, 0, 0, 0, 12345, 0, 20000, true);
    EXPECT_EQ(k2.iDigits, 12345u);
    EXPECT_FALSE(k2.bAI420Adjust);

    TSensor eq = MakeSensor(48, 10000, 5, 5);
    // Equal range ends would mean dividing by zero, so both factors are 0.
    EXPECT_EQ(eq.dFactorBase2Dig, 0);
    EXPECT_EQ(eq.dFactorDig2Base, 0);
}

TEST(VLSensor, DigitValueStorage)
{
    TSensor s = MakeSensor(32, 10000, 0, 10000);
    struct Row { quint16 in, stored; };
    // Codes above 65520 are folded into 65520 when stored, so one value stands for an error
    // afterwards. GetDigitVal, in contrast, hands 65535 back unchanged.
    for (const Row& r : {Row{0, 0}, Row{65519, 65519}, Row{65520, 65520}, Row{65535, 65520}}) {
        s.SetDigitVal(r.in);
        EXPECT_EQ(s.iValueDig, r.stored) << r.in;
    }
    EXPECT_EQ(s.GetDigitVal(65535), 65535);
}

TEST(VLSensor, ClearMinAndMax)
{
    TSensor s;
    s.ClearMinAndMax();
    // The minimum starts at the largest value and the maximum at the smallest, so that ordinary
    // readings replace both at the first comparison.
    EXPECT_EQ(s.MIN.Value, 65535);
    EXPECT_EQ(s.MIN.Time, 0xFFFFFFFFu);
    EXPECT_EQ(s.MAX.Value, 0);
    EXPECT_EQ(s.MAX.Time, 0u);
}

TEST(VLSensor, KindDefaults)
{
    struct Row { quint8 kind; quint8 unit, len, prec; quint8 view; quint8 rangeUnit; double aliasMin, aliasMax; };
    // These defaults are not the ones of TSenWDL: kind 232 gets an alias range up to 5 here and up
    // to 10 there, and the text length for kind 96 is 6 against 5. Pressure kinds name their range
    // in unit 18 although values are viewed in 36.
    const Row rows[] = {
        {16, 36, 7, 2, 36, 18, 0, 10}, {17, 36, 7, 2, 36, 18, 0, 10},   {32, 36, 7, 2, 36, 36, 0, 10},
        {48, 51, 5, 2, 51, 51, 0, 10}, {64, 67, 6, 0, 67, 67, 0, 10},   {80, 83, 4, 2, 83, 83, 0, 10},
        {96, 145, 6, 0, 145, 145, 0, 10}, {208, 148, 3, 1, 148, 148, 0, 10}, {224, 153, 5, 2, 153, 153, 0, 20},
        {225, 153, 5, 2, 153, 153, 4, 20}, {232, 148, 5, 2, 148, 148, 0, 5}, {240, 99, 9, 9, 0, 0, 0, 10},
        {0, 99, 9, 9, 0, 0, 0, 10},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.kind));
        TOutputSet o;
        // The 99 and the nines are markers. Kinds 240 and 0 have no defaults and must leave them
        // standing.
        o.Init(99, 3, 9, 9, 1);
        o.SetDefaults(r.kind);
        EXPECT_EQ(o.iUnitID, r.unit);
        EXPECT_EQ(o.iLen, r.len);
        EXPECT_EQ(o.iPrec, r.prec);
        EXPECT_EQ(o.iModeID, 3);  // untouched
        TSensor s = MakeSensor(r.kind, 1000, 0, 1000);
        EXPECT_EQ(s.GetDefaultViewUnit(), r.view);
        EXPECT_EQ(s.GetRangeTextUnit(), r.rangeUnit);
        EXPECT_DOUBLE_EQ(s.READ.ALIAS.dAliasMin, r.aliasMin);
        EXPECT_DOUBLE_EQ(s.READ.ALIAS.dAliasMax, r.aliasMax);
        EXPECT_DOUBLE_EQ(s.WRITE.ALIAS.dAliasMax, 10.0);  // the write side is only cleared
    }
}

TEST_F(VLSensorDensity, RangeTexts)
{
    struct Row { quint8 kind, unit; qint32 lo, hi; const char* text; const char* shortText; };
    // The limits are converted from base units before printing: 100000 tenths of a millimetre
    // become 10 m. For 2500 nS/cm the value is 2.5, which the long form rounds up to 3 while the
    // short form gives 2.
    const Row rows[] = {
        // A pressure channel in Pa shows its range in kPa.
        {16, 16, 0, 200000, "0 .. 200 kPa", "0..200kPa"},
        {32, 32, 0, 100000, "0 .. 10 m", "0..10m"},
        {48, 48, -5000, 45000, "-5 .. 45 C", "-5..45C"},
        {64, 64, 0, 2500, "0 .. 3 uS/cm", "0..2uS/cm"},  // 2.5: the short form rounds halves to even
    };
    for (const Row& r : rows) {
        TSensor s = MakeSensor(r.kind, 10000, r.lo, r.hi, r.unit);
        EXPECT_EQ(s.GetBaseRangeStr().toStdString(), r.text);
        EXPECT_EQ(s.GetBaseRangeStrShort().toStdString(), r.shortText);
    }
}

TEST(VLSensor, KindTests)
{
    struct Row { quint8 kind; bool prs, level, ai, aima, di; };
    // Kind 17 is a pressure sensor but not a level sensor, whereas 16 and 32 are both. Kind 232 is
    // an analog input but not a current input.
    const Row rows[] = {
        {16, 1, 1, 0, 0, 0}, {17, 1, 0, 0, 0, 0}, {32, 1, 1, 0, 0, 0}, {48, 0, 0, 0, 0, 0}, {224, 0, 0, 1, 1, 0},
        {225, 0, 0, 1, 1, 0}, {232, 0, 0, 1, 0, 0}, {240, 0, 0, 0, 0, 1},
    };
    for (const Row& r : rows) {
        TSensor s = MakeSensor(r.kind, 1, 0, 1);
        EXPECT_EQ(s.IsPrsSensor(), r.prs) << int(r.kind);
        EXPECT_EQ(s.IsLevelSensor(), r.level) << int(r.kind);
        EXPECT_EQ(s.IsAI(), r.ai) << int(r.kind);
        EXPECT_EQ(s.IsAImA(), r.aima) << int(r.kind);
        EXPECT_EQ(s.IsDI(), r.di) << int(r.kind);
    }
    TSensor c = MakeSensor(64, 1, 0, 1);
    EXPECT_FALSE(c.IsLF20());
    c.bIsLF20 = true;
    EXPECT_TRUE(c.IsLF20());
    // The factor is 0.896, so 1000 becomes 896 and back. It takes both the flag and the
    // conductivity kind; the flag alone changes nothing.
    EXPECT_DOUBLE_EQ(c.UnitValToLF20Val(1000), 896);
    EXPECT_DOUBLE_EQ(c.LF20ValToUnitVal(896), 1000);
    TSensor t = MakeSensor(48, 1, 0, 1);
    t.bIsLF20 = true;  // only conductivity is referred to 20 degrees
    EXPECT_DOUBLE_EQ(t.UnitValToLF20Val(1000), 1000);
}

TEST(VLSensor, AnalogScaling)
{
    struct Row { quint8 kind; qint32 lo, hi; double aMin, aMax; double base, analog; };
    // For 12000 the share of the range is (12000 - 4000) / 16000 = 0.5, which is 5 on an alias of
    // 0..10. On the alias -1..1 one half falls on 0.
    const Row rows[] = {
        {224, 0, 20000, 0, 100, 10000, 50},
        {225, 4000, 20000, 0, 10, 12000, 5},  // the 4-20 mA range starts at 4 mA
        {232, 0, 5000, -1, 1, 2500, 0},
    };
    for (const Row& r : rows) {
        TSensor s = MakeSensor(r.kind, 10000, r.lo, r.hi, 152);
        EXPECT_DOUBLE_EQ(s.BaseValToAnalogVal(r.base, r.aMin, r.aMax), r.analog) << int(r.kind);
        EXPECT_DOUBLE_EQ(s.AnalogValToBaseVal(r.analog, r.aMin, r.aMax), r.base) << int(r.kind);
    }
    TSensor z = MakeSensor(224, 10000, 100, 100, 152);
    // Each direction divides by a different span, the sensor range on the way out and the alias
    // range on the way back. An empty one must give 0, not infinity or NaN.
    EXPECT_EQ(z.BaseValToAnalogVal(5, 0, 10), 0);
    TSensor a = MakeSensor(224, 10000, 0, 100, 152);
    EXPECT_EQ(a.AnalogValToBaseVal(5, 3, 3), 0);
}

TEST(VLSensor, LevelModes)
{
    struct Row { quint8 mode; double v, one, two; double shown; };
    // Analog inputs know two shifts only: mode 1 gives 5 - 1 = 4 and mode 2 gives 1 + 2 - 5 = -2.
    // Modes 3 and 4 need well heights, which these calls do not take, and pass the value through.
    const Row ai[] = {{0, 5, 1, 2, 5}, {1, 5, 1, 2, 4}, {2, 5, 1, 2, -2}, {3, 5, 1, 2, 5}, {4, 5, 1, 2, 5}};
    TSensor s = MakeSensor(224, 10000, 0, 20000, 152);
    for (const Row& r : ai) {
        EXPECT_DOUBLE_EQ(s.UnitValToOptionValAI(r.mode, r.v, r.one, r.two), r.shown) << int(r.mode);
        EXPECT_DOUBLE_EQ(s.OptionValToUnitValAI(r.mode, r.shown, r.one, r.two), r.v) << int(r.mode);
    }
    // Modes of plain channels, as the conversions of the values define them.
    TSensor p = MakeSensor(16, 10000, 0, 10000);
    EXPECT_DOUBLE_EQ(p.UnitValToOptionVal(3, 500, 1000, 200, 300, 100), 500);
    // The depth is 1000 + 200 - 500 = 700, and ROK 300 minus 700 gives -400.
    EXPECT_DOUBLE_EQ(p.UnitValToOptionVal(4, 500, 1000, 200, 300, 100), -400);
    EXPECT_DOUBLE_EQ(p.OptionValToUnitVal(4, -400, 1000, 200, 300, 100), 500);
    // A channel in error shows its value as it is.
    p.bIsError = true;
    s.bIsError = true;
    // Without the error flag mode 2 would give 1200 - 500 = 700. Both directions must skip the
    // shift, or a round trip would alter the value.
    EXPECT_DOUBLE_EQ(p.UnitValToOptionVal(2, 500, 1000, 200, 300, 100), 500);
    EXPECT_DOUBLE_EQ(p.OptionValToUnitVal(2, 500, 1000, 200, 300, 100), 500);
    EXPECT_DOUBLE_EQ(s.UnitValToOptionValAI(2, 5, 1, 2), 5);
}

TEST_F(VLSensorDensity, BaseParameters)
{
    struct Row {
        const char* what;
        quint8 kind;
        bool abstich, korvan;
        quint8 unitONE;
        qint32 rawONE;
        quint8 unitTWO;
        qint32 rawTWO;
        double one, two;
        bool paramError;
    };
    // The same raw number means different things by kind and unit. A level of 1500 mm becomes
    // 15000 tenths of a millimetre, while ONE of an analog input in unit 4 is divided by 1000, so
    // 2500 is 2.5. On Korvan 4-20 mA inputs both 6552 and 65520 are error codes that yield 0 and
    // raise the parameter error; a plain analog input turns 65520 into 0 without raising it.
    const Row rows[] = {
        {"level in mm", 32, false, false, 33, 1500, 33, 20, 15000, 200, false},
        {"AI factor", 224, false, false, 4, 2500, 4, 7000, 2.5, 7000, false},
        {"AI TWO error code", 224, false, false, 4, 0, 4, 65520, 0, 0, false},
        {"AI abstich in metres", 224, true, false, 33, 1500, 4, 2000, 1.5, 2, false},
        {"AI abstich TWO level", 224, true, false, 4, 0, 33, 1500, 0, 15000, false},
        {"Korvan 0-20 mA", 224, true, true, 4, 0, 4, 1000, 0, 0.05, false},
        {"Korvan 4-20 mA", 225, true, true, 4, 0, 4, 1234, 0, 12.34, false},
        {"Korvan 4-20 mA short error", 225, true, true, 4, 0, 4, 6552, 0, 0, true},
        {"Korvan 4-20 mA error", 225, true, true, 4, 0, 4, 65520, 0, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TSensor s = MakeSensor(r.kind, 20000, 0, 20000, 152, r.korvan);
        s.READ.OUTPUT.bIsAbstich = r.abstich;
        // Set after construction, because Init fills the alias range with the defaults of the
        // kind.
        s.READ.ALIAS.dAliasMin = 0;
        s.READ.ALIAS.dAliasMax = 100;
        s.bIsParamError = !r.paramError;
        EXPECT_NEAR(s.GetBaseParamONE(r.unitONE, r.rawONE), r.one, 1e-9);
        EXPECT_NEAR(s.GetBaseParamTWO(r.unitTWO, r.rawTWO), r.two, 1e-9);
        EXPECT_EQ(s.bIsParamError, r.paramError);
    }
}

TEST(VLSensor, KorvanValidation)
{
    struct Row { quint8 kind; double two; bool valid; };
    // The limit itself is already invalid: 65520 for kind 225 and 65520000, a thousand times as
    // much, for kind 224. NaN passes as valid.
    const Row rows[] = {
        {225, 65519.9, true}, {225, 65520, false}, {224, 65520, true}, {224, 65520000, false},
        {225, std::numeric_limits<double>::quiet_NaN(), true},
    };
    for (const Row& r : rows) {
        TSensor s = MakeSensor(r.kind, 1, 0, 1);
        s.READ.PARAM.dParamTWO = r.two;
        EXPECT_EQ(s.KorvanAIValidation_ABSTICH_ROK(), r.valid) << int(r.kind) << " " << r.two;
    }
}

TEST(VLSensor, ParametersToDisplayUnit)
{
    TSensor s = MakeSensor(32, 10000, 0, 10000);
    s.READ.PARAM.InitONEandTWO(15000, 2000);
    s.READ.PARAM.InitROKandGOK(30000, 10000);
    s.READ.OUTPUT.iUnitID = UNIT_ID_LVL_M;
    // The conversion works in place: afterwards the getters return metres, and GetUnitID tells
    // which unit they are in. The base values are tenths of a millimetre, so 15000 becomes 1.5.
    s.ConvertPARAMtoOUTPUT();
    EXPECT_EQ(s.READ.PARAM.GetUnitID(), UNIT_ID_LVL_M);
    EXPECT_DOUBLE_EQ(s.READ.PARAM.GetONE(), 1.5);
    EXPECT_DOUBLE_EQ(s.READ.PARAM.GetTWO(), 0.2);
    EXPECT_DOUBLE_EQ(s.READ.PARAM.GetROK(), 3.0);
    EXPECT_DOUBLE_EQ(s.READ.PARAM.GetGOK(), 1.0);

    TSensor a = MakeSensor(224, 10000, 0, 20000, 152);
    a.READ.PARAM.InitONEandTWO(2.5, 7);
    a.READ.OUTPUT.iUnitID = UNIT_ID_AMP_MA;
    a.ConvertPARAMtoOUTPUT();
    // Parameters of an analog input are plain numbers without a length unit. They stay as they are
    // and the unit is recorded as 0.
    EXPECT_EQ(a.READ.PARAM.GetUnitID(), 0);
    EXPECT_DOUBLE_EQ(a.READ.PARAM.GetONE(), 2.5);
    EXPECT_DOUBLE_EQ(a.READ.PARAM.GetTWO(), 7);
}

// Each device carries the density of its own site: a second device read elsewhere in
// the process does not move the levels of the first.
TEST_F(VLSensorDensity, ChannelsFollowTheDensityOfTheirOwnDevice)
{
    TVLTarget fresh, salty;
    fresh.InsertSenPrb(16, 16, 16, 2, 1, 0, 0, 0, 0, 10000, 0, 100000, false);
    salty.InsertSenPrb(16, 16, 16, 2, 1, 0, 0, 0, 0, 10000, 0, 100000, false);
    // Set only after the channel was inserted, so the density has to be looked up at conversion
    // time and not be fixed when the channel is created.
    salty.READ.INFO.iMediaDensity = 1025000;
    DENSITY = 1200000;  // whatever was read last

    // 9807 Pa is 1 m of water, 10000 tenths of a millimetre, at density 1000000. Denser water
    // needs a shorter column for the same pressure: at 1025000 it is about 9756.
    EXPECT_NEAR(fresh.SEN[0].SensorValToBaseVal(UNIT_ID_PRS_PA, 9807), 10000 * 1e6 / 999800, 1e-6);
    EXPECT_NEAR(salty.SEN[0].SensorValToBaseVal(UNIT_ID_PRS_PA, 9807), 10000 * 1e6 / 1025000, 1e-6);
    EXPECT_NEAR(salty.SEN[0].BaseValToUnitVal(UNIT_ID_PRS_PA, 10000 * 1e6 / 1025000), 9807, 1e-6);

    // A copy placed into another device's slot follows that device.
    salty.SEN[1] = fresh.SEN[0];
    EXPECT_EQ(salty.SEN[1].GetTarget(), &salty);
    // A channel of no device follows the process-wide density.
    TSensor loose;
    EXPECT_DOUBLE_EQ(loose.GetDensity(), 1200000);
}
