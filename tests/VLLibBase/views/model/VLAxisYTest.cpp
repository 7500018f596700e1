// The value axis of the probe-family graph: the 1-2-5 zoom series, the mapping of
// values to rows, the channel's value chain and its limits by kind and mode, the zoom to
// all values, scrolling and the scroll bar, and the scale and caption as drawn on the
// recording canvas on the screen and on paper.
#include <gtest/gtest.h>

#include <string>

#include <cmath>
#include <limits>

#include "VLAllocCount.h"
#include "VLAxisYModel.h"
#include "VLFloatFormat.h"
#include "VLGraphDecl.h"
#include "VLRecordCanvas.h"
#include "VLSectionTOC.h"
#include "VLTarget.h"
#include "VLTestPrint.h"
#include "VLValueEvalQDL.h"

namespace {

// The texts in one line, for readable comparisons.
std::string Join(const QStringList& texts)
{
    return texts.join(QStringLiteral(" | ")).toStdString();
}

enum Chn { LVL, TMP, DIG, AI, PRS };

const QStringList FONTS = {QStringLiteral("Arial")};

// A probe with a level channel in millimetres (ONE 5 m, TWO 2 m), temperature from
// -12.3 °C in thousandths of a degree (one digit each), a digital input, a 4-20 mA input
// shown as depth to water (alias 0-10 m, ONE 1.5, TWO 7) and a pressure channel; top of
// casing 100 m and ground 99.5 m above sea datum.
void MakeProbe(TVLTarget& t)
{
    t.Clear();
    t.READ.INFO.iMediaDensity = 1000000;
    t.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 2, 1, 0, 0, 0, 0, 60000, 0, 60000, false);
    t.InsertSenPrb(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 2, 2, 0, 0, 0, 0, 65000, -12300, 52700, false);
    t.InsertSenPrb(31, SENSOR_ID_DIG, 0, 2, 3, 0, 0, 0, 0, 1, 0, 1, false);
    t.InsertSenPrb(31, SENSOR_ID_ADC_420MA, UNIT_ID_AMP_UA, 2, 4, 0, 0, 0, 0, 10000, 4000, 20000, false);
    t.InsertSenPrb(20, SENSOR_ID_PRS, UNIT_ID_LVL_MM, 2, 5, 0, 0, 0, 0, 60000, 0, 60000, false);
    t.READ.INFO.iROKUnit = UNIT_ID_LVL_M;
    t.READ.INFO.iGOKUnit = UNIT_ID_LVL_M;
    for (int i = 0; i < t.iNumOfSen; ++i) {
        TSensor& s = t.SEN[size_t(i)];
        s.bIsRec = true;
        s.READ.PARAM.InitROKandGOK(1000000, 995000);
    }
    t.SEN[LVL].READ.CALC.iUnitID[0] = UNIT_ID_LVL_CM;
    t.SEN[LVL].READ.PARAM.InitONEandTWO(50000, 20000);
    t.SEN[LVL].MIN.Value = 1000;  // 1 m
    t.SEN[LVL].MAX.Value = 4000;  // 4 m
    t.SEN[TMP].MIN.Value = 0;      // -12.3 °C
    t.SEN[TMP].MAX.Value = 24600;  // 12.3 °C
    TSensor& ai = t.SEN[AI];
    ai.READ.ALIAS.dAliasMin = 0;
    ai.READ.ALIAS.dAliasMax = 10;
    ai.READ.OUTPUT.bIsAbstich = true;
    ai.READ.CALC.iUnitID[0] = UNIT_ID_NONE_x1000;
    ai.READ.PARAM.InitONEandTWO(1.5, 7.0);
    ai.MIN.Value = 4000;  // 2.5 m
    ai.MAX.Value = 6000;  // 5 m
}

// The axis as the graph's AddSensor sets it up for a channel, unit and mode.
void Bind(TVLAxisYModel& a, TSensor& s, quint8 unit, quint8 mode)
{
    a.Sensor = &s;
    a.fOUTPUT.Init(unit, mode, 0, 0, 0);
    a.fPARAM = s.READ.PARAM;
    if (s.IsAI())
        a.fPARAM.ConvertToAI();
    else
        a.fPARAM.ConvertToUnitID(unit, s.GetDensity());
    a.SetInverseFlag();
}

// Sections of the depth to water: 3 m with 1 m above the probe from time 1000, 6 m with
// 2 m from time 5000.
void MakeSections(TVLTOCSectionList& list)
{
    list.Init();
    list.AddSection(new TTOCSectionItem{1000, 30000, 10000});
    list.AddSection(new TTOCSectionItem{5000, 60000, 20000});
}

class TDecimalSeparator {
public:
    explicit TDecimalSeparator(QChar c) : fFormer(VLFormatSettings())
    {
        TVLFormatSettings s = fFormer;
        s.DecimalSeparator = c;
        VLSetFormatSettings(s);
    }
    ~TDecimalSeparator() { VLSetFormatSettings(fFormer); }

private:
    TVLFormatSettings fFormer;
};

// The probe and its sections, for the tests of values and limits.
class VLAxisYProbe : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeProbe(t);
        MakeSections(sections);
    }
    TVLTarget t;
    TVLTOCSectionList sections;
};

bool Inside(const TVLAxisYBase& a, double v)
{
    bool lower, higher;
    a.ValueToWin(v, lower, higher);
    return !lower && !higher;
}

}  // namespace

// ---- scale and mapping ----

TEST(VLAxisY, ZoomStepsFollowTheOneTwoFiveSeriesAndStopAtTheirLimits)
{
    TVLAxisYModel a;
    int repaints = 0;
    a.OnRepaint = [&] { ++repaints; };
    const double series[] = {0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5};
    for (double f : series) {
        a.ZoomOut();
        EXPECT_DOUBLE_EQ(a.Factor(), f);
    }
    for (int i = 8; i < 23; ++i)
        a.ZoomOut();
    EXPECT_EQ(a.ZoomIndex(), 23);
    EXPECT_DOUBLE_EQ(a.Factor(), 50000);
    EXPECT_EQ(repaints, 23);
    a.ZoomOut();
    EXPECT_EQ(a.ZoomIndex(), 23);
    EXPECT_DOUBLE_EQ(a.Factor(), 50000);
    EXPECT_EQ(repaints, 23);
    for (int i = 0; i < 25; ++i)
        a.ZoomIn();
    EXPECT_EQ(a.ZoomIndex(), 0);
    EXPECT_DOUBLE_EQ(a.Factor(), 0.001);
    EXPECT_EQ(repaints, 46);
}

TEST(VLAxisY, ValuesMapToRowsOnTheScreenAndOnPaper)
{
    struct Row {
        const char* what;
        bool inverse;
        double value;
        qint32 y;
        bool lower, higher;
    };
    // Offset 10, 0.5 a mark, 150 rows.
    const Row rows[] = {
        {"the offset on the bottom row", false, 10, 149, false, false},
        {"one mark up", false, 10.5, 145, false, false},
        {"inverted: one mark up", true, 9.5, 145, false, false},
        {"at the height: not yet below", false, 9.875, 150, false, false},
        {"below the bottom edge", false, 9.75, 151, false, true},
        {"above the top edge", false, 28.75, -1, true, false},
        {"inverted: above the top edge", true, -8.75, -1, true, false},
        // Far values keep their side instead of landing on the top row.
        {"far above", false, 1e12, -1, true, false},
        {"far below", false, -1e12, 0, false, true},
        {"no number", false, std::nan(""), 0, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TVLAxisYModel a;
        a.SetOffset(10);
        a.SetFactor(0.5);
        a.SetInverse(r.inverse);
        bool lower = !r.lower, higher = !r.higher;
        const qint32 y = a.ValueToWin(r.value, lower, higher);
        if (std::fabs(r.value) < 1e6 || std::isnan(r.value)) {
            EXPECT_EQ(y, r.y);
        }
        EXPECT_EQ(lower, r.lower);
        EXPECT_EQ(higher, r.higher);
    }

    TVLAxisYModel a;
    a.SetOffset(10);
    a.SetFactor(0.5);
    bool lower, higher;
    EXPECT_EQ(a.ValueToPrnWin(10.5, 600, lower, higher), 599 - 12);  // 12 units a mark
    EXPECT_EQ(a.ValueToPrnWin(1e9, 600, lower, higher), std::numeric_limits<qint32>::min());
    EXPECT_TRUE(lower);
    EXPECT_DOUBLE_EQ(a.WinToValue(145), 10.5);
    a.SetInverse(true);
    EXPECT_DOUBLE_EQ(a.WinToValue(145), 9.5);
    EXPECT_EQ(a.InvertDig(10), 139);
    EXPECT_EQ(a.GetMarkDist(), 4);
    EXPECT_EQ(a.GetMainDivider(), 5);

    // At the finest zoom a value millions of marks away is above the window, not on it.
    a.SetInverse(false);
    a.SetOffset(0);
    a.SetFactor(0.001);
    EXPECT_FALSE(Inside(a, 1e7));
}

// The plot maps every record through the axis.
TEST(VLAxisY, MappingAllocatesNothing)
{
    TVLAxisYModel a;
    a.SetFactor(0.02);
    long sum = 0;
    TVLAllocCount count;
    for (int i = 0; i < 5000; ++i) {
        bool lower, higher;
        sum += a.ValueToWin(i * 0.37, lower, higher) + a.ValueToPrnWin(i * 0.37, 900, lower, higher);
    }
    EXPECT_EQ(count.Count(), 0);
    EXPECT_NE(sum, 0);
}

// ---- values and limits ----

TEST_F(VLAxisYProbe, CurvePointsComeThroughTheChannelsValueChain)
{
    struct Row {
        const char* what;
        int chn;
        quint8 unit, mode;
        bool useSections;
        quint32 time;
        quint16 raw;
        bool invalid;
        double value;
    };
    const Row rows[] = {
        {"level over the sensor", LVL, UNIT_ID_LVL_M, MODE_ID_NONE, false, 0, 3000, false, 3.0},
        {"below the casing", LVL, UNIT_ID_LVL_M, MODE_ID_ABSTICH_ROK, false, 0, 3000, false, 4.0},
        {"below the casing in cm", LVL, UNIT_ID_LVL_CM, MODE_ID_ABSTICH_ROK, false, 0, 3000, false, 400.0},
        {"above sea datum", LVL, UNIT_ID_LVL_M, MODE_ID_NN, false, 0, 3000, false, 96.0},
        {"temperature", TMP, UNIT_ID_TMP_C, MODE_ID_NONE, false, 0, 25000, false, 12.7},
        {"analog end value as depth", AI, 0, MODE_ID_ABSTICH_ROK, false, 0, 6000, false, 3.5},
        // Every word from 65520 on is no value, not only 65520.
        {"the no-value word", LVL, UNIT_ID_LVL_M, MODE_ID_NONE, false, 0, 65520, true, 0},
        {"a word above it", LVL, UNIT_ID_LVL_M, MODE_ID_NONE, false, 0, 65521, true, 0},
        {"the largest word", TMP, UNIT_ID_TMP_C, MODE_ID_NONE, false, 0, 65535, true, 0},
        {"the word below it is a value", LVL, UNIT_ID_LVL_M, MODE_ID_NONE, false, 0, 65519, false, 65.519},
        {"a broken current loop", AI, 0, MODE_ID_NONE, false, 0, 999, true, 0},
        // Depth below ground with sections: before the first section there is no value.
        {"before the first section", LVL, UNIT_ID_LVL_M, MODE_ID_ABSTICH_GOK, true, 999, 3000, true, 0},
        {"in the first section", LVL, UNIT_ID_LVL_M, MODE_ID_ABSTICH_GOK, true, 1000, 3000, false, 0.5},
        {"in the second section", LVL, UNIT_ID_LVL_M, MODE_ID_ABSTICH_GOK, true, 0x80000000u | 6000, 3000, false, 4.5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TVLAxisYModel a;
        Bind(a, t.SEN[size_t(r.chn)], r.unit, r.mode);
        a.bUseTOCSection = r.useSections;
        a.pTOCSectionList = &sections;
        bool invalid = !r.invalid;
        const double v = a.CalcValue(r.time, r.raw, invalid);
        EXPECT_EQ(invalid, r.invalid);
        EXPECT_NEAR(v, r.value, 1e-9);
    }

    // The words as they lie in the record: no value before the adjustment as after it.
    TVLAxisYModel a;
    Bind(a, t.SEN[LVL], UNIT_ID_LVL_M, MODE_ID_NONE);
    bool invalid = false;
    EXPECT_EQ(a.CalcRecValue(0, 65530, true, invalid), 0);
    EXPECT_TRUE(invalid);
    EXPECT_NEAR(a.CalcRecValue(0, 3000, true, invalid), 3.0, 1e-9);
    EXPECT_FALSE(invalid);
    TVLAxisYModel none;
    EXPECT_EQ(none.CalcValue(0, 3000, invalid), 0);
    EXPECT_TRUE(invalid);
}

// The four limits by kind and mode: the raw minimum, maximum, full scale or zero through
// the value chain, the depth modes turned over and with the sections of the largest
// and smallest depth, made whole numbers.
TEST_F(VLAxisYProbe, LimitsFollowTheTableOfKindsAndModes)
{
    struct Row {
        const char* what;
        int chn;
        quint8 unit, mode;
        bool useSections;
        quint16 min, max;  // raw data limits
        double maxValue, minValue, maxRange, minRange;
    };
    const Row rows[] = {
        {"level", LVL, UNIT_ID_LVL_M, MODE_ID_NONE, false, 1000, 4000, 5, 0, 61, 0},
        {"level relative", LVL, UNIT_ID_LVL_M, MODE_ID_RELATIVE, false, 1000, 4000, 0, -5, 56, -5},
        {"level below the casing", LVL, UNIT_ID_LVL_M, MODE_ID_ABSTICH_ROK, false, 1000, 4000, 7, 2, 8, -53},
        {"level below ground", LVL, UNIT_ID_LVL_M, MODE_ID_ABSTICH_GOK, false, 1000, 4000, 6, 1, 7, -53},
        {"level above sea datum", LVL, UNIT_ID_LVL_M, MODE_ID_NN, false, 1000, 4000, 98, 93, 154, 93},
        {"below the casing with sections", LVL, UNIT_ID_LVL_M, MODE_ID_ABSTICH_ROK, true, 1000, 4000, 8, -1, 9, -56},
        {"above sea datum with sections", LVL, UNIT_ID_LVL_M, MODE_ID_NN, true, 1000, 4000, 101, 92, 157, 92},
        {"temperature -12.3 to 12.3", TMP, UNIT_ID_TMP_C, MODE_ID_NONE, false, 0, 24600, 13, -13, 53, -12},
        {"temperature 12.3 only", TMP, UNIT_ID_TMP_C, MODE_ID_NONE, false, 24600, 24600, 13, 11, 53, -12},
        {"digital input", DIG, 0, MODE_ID_NONE, false, 0, 1, 1, -1, 1, 0},
        {"analog end value", AI, 0, MODE_ID_NONE, false, 4000, 6000, 6, 1, 11, -2},
        {"analog as depth (no sections)", AI, 0, MODE_ID_ABSTICH_ROK, true, 4000, 6000, 7, 2, -1, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TSensor& s = t.SEN[size_t(r.chn)];
        s.MIN.Value = r.min;
        s.MAX.Value = r.max;
        TVLAxisYModel a;
        Bind(a, s, r.unit, r.mode);
        a.bUseTOCSection = r.useSections;
        a.pTOCSectionList = &sections;
        a.SetFactor(0.5);
        a.Init();
        EXPECT_EQ(a.MaxValue, r.maxValue);
        EXPECT_EQ(a.MinValue, r.minValue);
        EXPECT_EQ(a.MaxRange, r.maxRange);
        EXPECT_EQ(a.MinRange, r.minRange);
        EXPECT_EQ(a.GetRangeDiff(), std::fabs(r.maxRange - r.minRange));
        EXPECT_EQ(a.GetScrollMax(), qMax(1, int(std::lround(a.GetRangeDiff() / 0.5))));
    }

    // Without a channel nothing is computed.
    TVLAxisYModel a;
    a.MaxValue = 3;
    a.Init();
    EXPECT_EQ(a.MaxValue, 3);
}

TEST(VLAxisY, TheZoomSpanStartsFromTheDataOrTheMeasuringRangeByKindAndMode)
{
    TVLTarget t;
    MakeProbe(t);
    struct Row {
        int chn;
        quint8 mode;
        bool fromData;
    };
    const Row rows[] = {
        {TMP, MODE_ID_NONE, true},         {LVL, MODE_ID_NONE, false},       {LVL, MODE_ID_RELATIVE, false},
        {LVL, MODE_ID_ABSTICH_ROK, true},  {LVL, MODE_ID_ABSTICH_GOK, true}, {PRS, MODE_ID_NN, true},
        {PRS, MODE_ID_NONE, false},        {AI, MODE_ID_ABSTICH_ROK, true},  {AI, MODE_ID_NONE, false},
        {DIG, MODE_ID_NONE, false},
    };
    for (const Row& r : rows) {
        TVLAxisYModel a;
        Bind(a, t.SEN[size_t(r.chn)], UNIT_ID_LVL_M, r.mode);
        a.MinValue = -7;
        a.MinRange = -70;
        a.MaxValue = 30;
        EXPECT_EQ(a.GetZoomAndScrollMin(), r.fromData ? -7 : -70) << r.chn << " mode " << int(r.mode);
        EXPECT_EQ(a.GetZoomAndScrollMax(), 30);
        EXPECT_EQ(a.GetZoomAndScrollDiff(), 30 - a.GetZoomAndScrollMin());
        a.ScrollHome();
        EXPECT_EQ(a.Offset(), a.GetZoomAndScrollMin());
    }
}

// ---- zoom to all values ----

TEST(VLAxisY, ZoomAllEndsOneStepCoarserThanTheFirstStepThatFits)
{
    TVLTarget t;
    MakeProbe(t);
    struct Row {
        const char* what;
        int chn;
        quint8 mode;
        double minValue, maxValue;
        int step;
        double offset;
    };
    const Row rows[] = {
        // Inverted: from the data's maximum at the bottom; 5 m fit 150 rows at 0.2, so 0.5.
        {"level below the casing", LVL, MODE_ID_ABSTICH_ROK, 2, 7, 8, 7},
        // 26 degrees fit at 1; at 2 the offset -13 rounds to a whole mark (ties to even).
        {"temperature", TMP, MODE_ID_NONE, -13, 13, 10, -12},
        {"a span that fits at step 0", TMP, MODE_ID_NONE, 0, 0.03, 1, 0},
        // Beyond the coarsest step's reach the zoom stops there (the span is never lost).
        {"a span too large for any step", TMP, MODE_ID_NONE, 0, 1e9, 23, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TVLAxisYModel a;
        Bind(a, t.SEN[size_t(r.chn)], UNIT_ID_LVL_M, r.mode);
        a.MinValue = r.minValue;
        a.MaxValue = r.maxValue;
        a.SetOffset(123);
        a.SetZoomIndex(17);
        a.SetFactor(500);
        a.ZoomAll();
        EXPECT_EQ(a.ZoomIndex(), r.step);
        EXPECT_DOUBLE_EQ(a.Offset(), r.offset);
        if (r.step > 1 && r.step < 23) {
            // One step finer the span still fits, two steps finer it does not.
            const double lo = a.GetZoomAndScrollMin(), hi = a.GetZoomAndScrollMax();
            a.SetOffset(a.Inverse() ? hi : lo);
            const double test = a.Inverse() ? lo : hi;
            a.ZoomIn();
            a.SetOffset(a.Inverse() ? hi : lo);
            EXPECT_TRUE(Inside(a, test));
            a.ZoomIn();
            a.SetOffset(a.Inverse() ? hi : lo);
            EXPECT_FALSE(Inside(a, test));
        }
    }

    TVLAxisYModel a;
    Bind(a, t.SEN[TMP], UNIT_ID_TMP_C, MODE_ID_NONE);
    a.MinValue = -13;
    a.MaxValue = 13;
    a.bInitZoom = true;
    a.InitialZoom();
    EXPECT_EQ(a.ZoomIndex(), 10);
    EXPECT_FALSE(a.bInitZoom);
    a.ZoomIn();
    a.InitialZoom();  // no longer due
    EXPECT_EQ(a.ZoomIndex(), 9);
}

// ---- scroll ----

TEST(VLAxisY, ScrollingMovesByMarksAndScrollToComputesItsTargetAtOnce)
{
    TVLAxisYModel a;
    int repaints = 0;
    a.OnRepaint = [&] { ++repaints; };
    a.SetOffset(1);
    a.SetFactor(0.5);
    a.ScrollUp();
    EXPECT_DOUBLE_EQ(a.Offset(), 0.5);
    a.ScrollDownFast();
    EXPECT_DOUBLE_EQ(a.Offset(), 5.5);
    a.ScrollUpFast();
    a.ScrollDown();
    EXPECT_DOUBLE_EQ(a.Offset(), 1);
    EXPECT_EQ(repaints, 4);

    struct Row {
        bool inverse;
        double from, factor, to, expected;
    };
    const Row rows[] = {
        {false, 0.3, 0.5, 2.1, 2.3},   // whole marks until it reaches or passes the value
        {false, 0.3, 0.5, 2.3, 2.3},
        {false, 0.3, 0.5, -4, 0.3},    // only towards the value
        {true, 5, 0.5, 3.2, 3.0},
        {true, 5, 0.5, 9, 5},
        {false, 0, 0.001, 1e9, 1e9},   // a billion marks at once
        {false, 1e17, 1, 1e17 + 1e6, 1e17 + 1e6},  // where one mark no longer moves a loop
    };
    for (const Row& r : rows) {
        TVLAxisYModel b;
        b.SetInverse(r.inverse);
        b.SetOffset(r.from);
        b.SetFactor(r.factor);
        b.ScrollTo(r.to);
        EXPECT_NEAR(b.Offset(), r.expected, std::fabs(r.expected) * 1e-12) << r.from << " -> " << r.to;
        if (r.inverse ? r.to < r.from : r.to > r.from) {
            EXPECT_TRUE(r.inverse ? b.Offset() <= r.to : b.Offset() >= r.to);
        }
    }

    TVLAxisYModel c;
    c.SetFactor(0.5);
    c.MinRange = -53;
    c.ScrollToPos(3);
    EXPECT_DOUBLE_EQ(c.Offset(), -51.5);
}

TEST(VLAxisY, TheScrollBarCountsMarksFromTheRangesTopOrItsBottom)
{
    TVLTarget t;
    MakeProbe(t);
    struct Row {
        quint8 mode;
        double offset;
        int max, pos;
    };
    // Range 0 .. 61 in plain and relative mode, -53 .. 8 in the depth modes, 93 .. 154 above sea datum.
    const Row rows[] = {
        {MODE_ID_NONE, 10, 122, 102},
        {MODE_ID_ABSTICH_ROK, 7, 122, 120},
        {MODE_ID_NN, 150, 122, 114},
    };
    for (const Row& r : rows) {
        TVLAxisYModel a;
        Bind(a, t.SEN[LVL], UNIT_ID_LVL_M, r.mode);
        a.SetFactor(0.5);
        a.SetOffset(r.offset);
        a.Init();
        EXPECT_EQ(a.GetScrollMax(), r.max) << int(r.mode);
        EXPECT_EQ(a.GetScrollPos(), r.pos) << int(r.mode);
    }
    TVLAxisYModel a;
    a.MaxRange = 1;
    a.SetFactor(5000);
    a.CalcScrollBars();
    EXPECT_EQ(a.GetScrollMax(), 1);
}

// ScrollEndTo: the fewest marks down the values that bring a value in, computed at once.
TEST(VLAxisY, ScrollEndToBringsTheValueInWithTheFewestMarks)
{
    // Values above the offset: above a normal axis's top, below an inverted axis's bottom.
    for (bool inverse : {false, true}) {
        for (double v : {40.0, 100.0, 12345.6}) {
            SCOPED_TRACE(testing::Message() << inverse << " " << v);
            TVLAxisYModel a;
            a.SetInverse(inverse);
            a.SetFactor(0.5);
            ASSERT_FALSE(Inside(a, v));
            ASSERT_TRUE(a.ScrollEndTo(v));
            EXPECT_TRUE(Inside(a, v));
            a.ScrollUp();  // one mark fewer
            EXPECT_FALSE(Inside(a, v));
        }
    }
    TVLAxisYModel a;
    a.SetFactor(0.5);
    a.SetOffset(10);
    EXPECT_FALSE(a.ScrollEndTo(11));  // inside already
    EXPECT_FALSE(a.ScrollEndTo(-50));  // below: moving down the values takes it further away
    EXPECT_DOUBLE_EQ(a.Offset(), 10);
}

TEST(VLAxisY, TruncateRoundOffsetAndRestore)
{
    TVLAxisYModel a;
    a.SetOffset(-7.75);
    a.Truncate();
    EXPECT_DOUBLE_EQ(a.Offset(), -7);
    a.SetFactor(0.5);
    a.SetOffset(1.3);
    a.RoundOffset();
    EXPECT_DOUBLE_EQ(a.Offset(), 1.5);

    a.Save();
    a.ZoomOut();
    a.ScrollDown();
    const double zoomed = a.Offset();
    a.Restore();
    EXPECT_EQ(a.ZoomIndex(), 0);
    EXPECT_DOUBLE_EQ(a.Factor(), 0.5);
    EXPECT_DOUBLE_EQ(a.Offset(), 1.5);
    a.Restore();
    EXPECT_EQ(a.ZoomIndex(), 1);
    EXPECT_DOUBLE_EQ(a.Offset(), zoomed);

    a.fOUTPUT.iModeID = MODE_ID_ABSTICH_GOK;
    a.SetInverseFlag();
    EXPECT_TRUE(a.Inverse());
    a.fOUTPUT.iModeID = MODE_ID_NN;
    a.SetInverseFlag();
    EXPECT_FALSE(a.Inverse());
    EXPECT_TRUE(a.IsNN());
}

// ---- labels and drawing ----

TEST(VLAxisY, LabelsTakeTheirDecimalsFromTheSignedValue)
{
    struct Row {
        double value;
        const char* screen;
        const char* paper;
    };
    const Row rows[] = {
        {1500, "1500", "1500.0"},   {150, "150.0", "150.00"},  {15, "15.00", "15.000"},
        {1.5, "1.500", "1.5000"},   {0.5, "0.5000", "0.5000"}, {-5, "-5.0000", "-5.0000"},
        {-1500, "-1500.0000", "-1500.0000"}, {15000, "15000", "15000"},
    };
    for (QChar separator : {QChar(u'.'), QChar(u',')}) {
        TDecimalSeparator pinned(separator);
        for (const Row& r : rows) {
            QString screen = QString::fromLatin1(r.screen), paper = QString::fromLatin1(r.paper);
            screen.replace(u'.', separator);
            paper.replace(u'.', separator);
            EXPECT_EQ(TVLAxisYBase::ScreenLabel(r.value), screen);
            EXPECT_EQ(TVLAxisYBase::PaperLabel(r.value), paper);
        }
    }
}

TEST(VLAxisY, TheScaleIsLabelledAtEveryTenthMarkClearOfTheTop)
{
    struct Row {
        bool inverse;
        QStringList labels;
    };
    const Row rows[] = {
        {false, {"10,00", "15,00", "20,00", "25,00", "Pegel [m]"}},
        {true, {"10,00", "5,000", "0,0000", "-5,0000", "Pegel [m]"}},
    };
    for (const Row& r : rows) {
        TVLAxisYModel a;
        a.SetSize(75, 170);  // marks with labels at rows 169, 129, 89, 49; row 9 lies too near the top
        a.SetIsActive(true);
        a.SetOffset(10);
        a.SetFactor(0.5);
        a.SetInverse(r.inverse);
        a.sAxis = QStringLiteral("Pegel [m]");
        TVLRecordCanvas c;
        a.Paint(c, FONTS);
        EXPECT_EQ(Join(c.Rec.Texts()), Join(r.labels));
        const TVLCanvasOp* first = c.Rec.FindText(QStringLiteral("10,00"));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->From, QPoint(18, 169 - first->Size.height()));  // its bottom on the mark
    }

    TVLAxisYModel a;
    a.SetSize(75, 170);
    a.SetIsActive(true);
    a.sAxis = QStringLiteral("Temperatur [C]");
    a.bIsAdmin = true;
    a.iScrollMax = 7;
    a.iScrollPos = 3;
    TVLRecordCanvas c;
    a.Paint(c, FONTS);
    const auto lines = c.Rec.OfKind(TVLCanvasOp::opLine);
    // The first mark: a tick, longer at every fifth, and to the caption strip at every tenth.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0].From, QPoint(75, 169));
    EXPECT_EQ(lines[0].To, QPoint(70, 169));
    EXPECT_EQ(lines[1].To, QPoint(65, 169));
    EXPECT_EQ(lines[2].To, QPoint(16, 169));
    const TVLCanvasOp* caption = c.Rec.FindText(QStringLiteral("Temperatur [C] SCmax=7 SCpos=3 Fac=0,00 Ofs=0,00"));
    ASSERT_NE(caption, nullptr) << Join(c.Rec.Texts());
    EXPECT_EQ(caption->Font.Orientation, 900);
    EXPECT_EQ(caption->Font.Height, 13);  // font size x 3 div 2 on the screen
    EXPECT_EQ(caption->From, QPoint(1, 85));
    EXPECT_EQ(caption->Align, taCenter | taTop);
    const auto fills = c.Rec.OfKind(TVLCanvasOp::opFillRect);
    ASSERT_EQ(fills.size(), 2);
    EXPECT_EQ(fills[0].Brush.Color, clGraphWindowL);
    EXPECT_EQ(fills[1].Box, (TRect{0, 0, 16, 170}));
    EXPECT_EQ(fills[1].Brush.Color, clSilver);

    // The bitmap face cannot be turned: no caption.
    TVLRecordCanvas old;
    a.Paint(old, {QStringLiteral("MS Sans Serif")});
    EXPECT_EQ(old.Rec.FindText(caption->Text), nullptr);

    // An axis that is not active draws nothing.
    a.SetIsActive(false);
    TVLRecordCanvas none;
    a.Paint(none, FONTS);
    EXPECT_TRUE(none.Rec.Ops.isEmpty());
}

TEST(VLAxisY, ColoursFollowTheChannelOrTheBackground)
{
    struct Row {
        bool useChnCol, black;
        TColor ink, background, strip;
    };
    const Row rows[] = {
        {false, false, clBlack, clGraphWindowL, clSilver},
        {false, true, clSilver, clBlack, clBlack},
        {true, true, clRed, clBlack, clBlack},
    };
    for (const Row& r : rows) {
        TVLAxisYModel a;
        a.SetIsActive(true);
        a.SetUseChnCol(r.useChnCol);
        a.bIsBlackBG = r.black;
        a.iColor = clRed;
        TVLRecordCanvas c;
        a.Paint(c, FONTS);
        EXPECT_EQ(a.iColorAxis, r.ink);
        EXPECT_EQ(c.Rec.OfKind(TVLCanvasOp::opLine)[0].Pen.Color, r.ink);
        EXPECT_EQ(c.Rec.OfKind(TVLCanvasOp::opText)[0].Font.Color, r.ink);
        EXPECT_EQ(c.Rec.OfKind(TVLCanvasOp::opFillRect)[0].Brush.Color, r.background);
        EXPECT_EQ(c.Rec.OfKind(TVLCanvasOp::opFillRect)[1].Brush.Color, r.strip);
    }
}

// A digital input shows its two states as two lines, at 0 and 1000, without labels.
TEST(VLAxisY, ADigitalInputShowsTwoLinesAndNoLabels)
{
    TVLTarget t;
    MakeProbe(t);
    TVLAxisYModel a;
    Bind(a, t.SEN[DIG], 0, MODE_ID_NONE);
    a.SetIsActive(true);
    a.SetFactor(50);  // 1000 lies 20 marks, 80 rows, up
    TVLRecordCanvas c;
    a.Paint(c, FONTS);
    QList<int> rows;
    for (const TVLCanvasOp& op : c.Rec.OfKind(TVLCanvasOp::opLine))
        if (op.From.x() == 75 && op.To.x() == 16)
            rows.append(op.From.y());
    EXPECT_EQ(rows, (QList<int>{149, 69}));
    for (const QString& text : c.Rec.Texts())
        EXPECT_TRUE(text.isEmpty()) << text.toStdString();  // no labels; the caption is empty

    TVLRecordCanvas paper(254);
    a.Print(paper, 40, 100, 150, 600, false);
    rows.clear();
    for (const TVLCanvasOp& op : paper.Rec.OfKind(TVLCanvasOp::opLine))
        if (op.From.x() == 190 && op.To.x() == 40)
            rows.append(op.From.y());
    EXPECT_EQ(rows, (QList<int>{699, 699 - 20 * 12}));
}

// Paper: 12 units a mark, labels every tenth mark more than 100 units below the band's
// top, the caption at the height of the paper's font, and the bottom line under the
// whole band.
TEST(VLAxisY, ThePrintedScale)
{
    TVLAxisYModel a;
    a.SetIsActive(true);
    a.SetOffset(10);
    a.SetFactor(0.5);
    a.sAxis = QStringLiteral("Pegel [m]");
    a.SetUseChnCol(true);
    a.iColor = clRed;
    TVLRecordCanvas paper(254);
    paper.Font.Name = QStringLiteral("Arial");
    paper.Font.SetSize(9);
    a.Print(paper, 40, 100, 150, 600, true);
    EXPECT_EQ(Join(paper.Rec.Texts()), Join({"10,000", "15,000", "20,000", "25,000", "30,000", "Pegel [m]"}));
    const TVLCanvasOp* first = paper.Rec.FindText(QStringLiteral("10,000"));
    EXPECT_EQ(first->From, QPoint(42, 699));
    EXPECT_EQ(first->Align, taLeft | taBottom);
    EXPECT_EQ(first->Font.Color, clBlack);  // no colours
    EXPECT_EQ(paper.Rec.FindText(QStringLiteral("30,000"))->From, QPoint(42, 100 + 599 - 40 * 12));
    const TVLCanvasOp* caption = paper.Rec.FindText(QStringLiteral("Pegel [m]"));
    EXPECT_EQ(caption->From, QPoint(1, 400));
    EXPECT_EQ(caption->Font.Orientation, 900);
    EXPECT_DOUBLE_EQ(caption->Font.Height, -paper.FontEmHeight());
    bool bottom = false, back = false, left = false;
    for (const TVLCanvasOp& op : paper.Rec.OfKind(TVLCanvasOp::opLine)) {
        bottom |= op.From == QPoint(40, 699) && op.To == QPoint(190, 699);
        back |= op.From == QPoint(40, 699) && op.To == QPoint(0, 699);
        left |= op.From == QPoint(40, 100) && op.To == QPoint(40, 700);
    }
    EXPECT_TRUE(bottom);
    EXPECT_TRUE(back);
    EXPECT_TRUE(left);

    // Without a printer wrapper, and when not active, nothing is printed.
    a.Print(40, 100, 150, 600, false);
    a.SetIsActive(false);
    TVLRecordCanvas none;
    a.Print(none, 40, 100, 150, 600, false);
    EXPECT_TRUE(none.Rec.Ops.isEmpty());
}
