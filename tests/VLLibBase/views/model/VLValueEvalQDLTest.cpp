/*
 * Checks how a stored 16-bit word of a probe channel becomes a display value, or a status saying
 * why there is none. The tests fill a target through MakeProbe, put a TVLValueEvalQDL on it and
 * ask for values by mode and unit; the expected numbers can nearly all be worked out by hand. The
 * evaluator works on the live target and section list, so a test may change either between two
 * calls and see the effect. The last two tests cover the neighbours: building the question from
 * export settings, and the text shown for a status.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VLSectionTOC.h"
#include "VLTarget.h"
#include "VLValue.h"
#include "VLValueEvalQDL.h"

namespace {

using S = TVLValueStatusQDL;

// Indexes into Target.SEN, so the order must match the order of the InsertSenPrb calls in
// MakeProbe; a channel inserted in between shifts all that follow.
enum Chn { LVL, TMP, CND, AI, ABS, DIG, AIV, LVL2 };

// A probe with a level channel in millimetres (ONE 5 m, TWO 2 m), temperature in
// thousandths of a degree, conductivity referred to 20 °C, a 4-20 mA input shown as
// depth to water (alias 0-10 m), an absolute-pressure channel, a digital input, a
// voltage input and a second level channel without a reference; top of casing 100 m
// and ground 99.5 m above sea datum.
void MakeProbe(TVLTarget& t, double angle = 0)
{
    // Clearing comes first because the inserts below must start at index 0 for the Chn names to
    // fit.
    t.Clear();
    t.READ.INFO.iMediaDensity = 1000000;
    t.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 2, 1, 0, 0, 0, 0, 60000, 0, 60000, false);
    // The range starts below zero, so the word is an offset from -5000: word 25000 stands for
    // 25000 - 5000 = 20000 thousandths, 20 °C.
    t.InsertSenPrb(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 2, 2, 0, 0, 0, 0, 50000, -5000, 45000, false);
    t.InsertSenPrb(22, SENSOR_ID_CND, UNIT_ID_CND_US, 2, 3, 0, 0, 0, 0, 10000, 0, 10000, false);
    // The word counts from 0 mA, not from the 4 mA range start: 10000 digits are 20 mA, so word
    // 6000 is 12 mA and word 1000 is 2 mA.
    t.InsertSenPrb(31, SENSOR_ID_ADC_420MA, UNIT_ID_AMP_UA, 2, 4, 0, 0, 0, 0, 10000, 4000, 20000, false);
    t.InsertSenPrb(20, SENSOR_ID_PRS_ABS, UNIT_ID_LVL_MM, 2, 5, 0, 0, 0, 0, 60000, 0, 60000, false);
    t.InsertSenPrb(31, SENSOR_ID_DIG, 0, 2, 6, 0, 0, 0, 0, 1, 0, 1, false);
    t.InsertSenPrb(31, SENSOR_ID_ADC_05V, UNIT_ID_VLT_MV, 2, 7, 0, 0, 0, 0, 10000, 0, 5000, false);
    t.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 2, 8, 0, 0, 0, 0, 60000, 0, 60000, false);
    // A unit other than 0 marks the casing and ground heights as given; setting one back to 0 is
    // how MissingReferencesAndParameters takes a reference away.
    t.READ.INFO.iROKUnit = UNIT_ID_LVL_M;
    t.READ.INFO.iGOKUnit = UNIT_ID_LVL_M;
    for (int i = 0; i < t.iNumOfSen; ++i) {
        TSensor& s = t.SEN[size_t(i)];
        s.bIsRec = true;
        // Lengths in the parameters count tenths of a millimetre: 1000000 is 100 m and 995000 is
        // 99.5 m. Only the heights and the angle are common to all channels; ONE and TWO follow
        // per channel.
        s.READ.PARAM.InitROKandGOK(1000000, 995000);
        s.READ.PARAM.InitAngle(angle);
    }
    // A unit other than 0 here gives the channel its depth-to-water reference. It does not scale
    // the result, which comes in the unit asked for. LVL2 is left without one on purpose, for the
    // NoReference row.
    t.SEN[LVL].READ.CALC.iUnitID[0] = UNIT_ID_LVL_CM;
    t.SEN[LVL].READ.PARAM.InitONEandTWO(50000, 20000);
    t.SEN[ABS].READ.CALC.iUnitID[0] = UNIT_ID_LVL_CM;
    t.SEN[ABS].READ.PARAM.InitONEandTWO(50000, 20000);
    t.SEN[CND].bIsLF20 = true;
    // Only this input is marked as depth to water; AIV is not, and so answers the same mode with
    // NotDepthInput. ONE and TWO are in alias units here (1.5 and 7.0), not in tenths of a
    // millimetre as for the level channels.
    TSensor& ai = t.SEN[AI];
    ai.READ.ALIAS.dAliasMin = 0;
    ai.READ.ALIAS.dAliasMax = 10;
    ai.READ.OUTPUT.bIsAbstich = true;
    ai.READ.CALC.iUnitID[0] = UNIT_ID_NONE_x1000;
    ai.READ.PARAM.InitONEandTWO(1.5, 7.0);
    t.SEN[AIV].READ.ALIAS.dAliasMin = 0;
    t.SEN[AIV].READ.ALIAS.dAliasMax = 100;
}

// One question to the evaluator with its expected answer; the text names the row in a failure
// message.
struct Row {
    const char* what;
    int chn;
    quint16 raw;
    TVLValueAskQDL ask;
    S status;
    double value;  // checked for Ok only
};

// The time matters only when a section list is set, which no caller of this helper does, hence the
// default. The checks are EXPECTs, so one failing row does not hide the rows after it.
void Check(TVLTarget& t, const TVLValueEvalQDL& eval, const Row& r, quint32 time = 5000)
{
    SCOPED_TRACE(r.what);
    const TVLValueQDL v = eval.Value(t.SEN[size_t(r.chn)], r.raw, time, r.ask);
    EXPECT_EQ(int(v.Status), int(r.status));
    if (r.status == S::Ok) {
        EXPECT_NEAR(v.dValue, r.value, 1e-9);
    }
}

}  // namespace

// 3000 mm of water over the sensor: 3 m; depth below the casing 5 + 2 - 3 = 4 m, below
// ground 4 - 0.5 = 3.5 m, above sea datum 100 - 4 = 96 m.
TEST(VLValueEvalQDL, ModesUnitsAndKinds)
{
    TVLTarget t;
    MakeProbe(t);
    const TVLValueEvalQDL eval(t);
    // Expected value built with the library's own conversions: the correction to 20 degrees works
    // on base units, so the word goes to base units first and back to µS afterwards.
    const double lf20 = VALUE_BaseValToUnitVal(UNIT_ID_CND_US, VALUE_LF_to_LF20(VALUE_SensorValToBaseVal(UNIT_ID_CND_US, 5000)));
    // Worked analog rows: word 6000 is 12 mA, halfway from 4 to 20 mA, so 5.0 on the alias range
    // 0-10. Relative is 5.0 - 1.5 = 3.5, depth is 1.5 + 7.0 - 5.0 = 3.5. On the voltage input word
    // 5000 is 2.5 V of 5 V, so 50 on the alias range 0-100. End values ask for unit 0, as the
    // alias range sets their scale.
    const Row rows[] = {
        {"level over sensor", LVL, 3000, {MODE_ID_NONE, UNIT_ID_LVL_M}, S::Ok, 3.0},
        {"level in cm", LVL, 3000, {MODE_ID_NONE, UNIT_ID_LVL_CM}, S::Ok, 300.0},
        {"relative", LVL, 3000, {MODE_ID_RELATIVE, UNIT_ID_LVL_M}, S::Ok, -2.0},
        {"below casing", LVL, 3000, {MODE_ID_ABSTICH_ROK, UNIT_ID_LVL_M}, S::Ok, 4.0},
        {"below casing in cm", LVL, 3000, {MODE_ID_ABSTICH_ROK, UNIT_ID_LVL_CM}, S::Ok, 400.0},
        {"below ground", LVL, 3000, {MODE_ID_ABSTICH_GOK, UNIT_ID_LVL_M}, S::Ok, 3.5},
        {"above sea datum", LVL, 3000, {MODE_ID_NN, UNIT_ID_LVL_M}, S::Ok, 96.0},
        {"mode past the level modes", LVL, 3000, {MODE_ID_BASE, UNIT_ID_LVL_M}, S::NoOutput, 0},
        {"second level channel has no reference of its own", LVL2, 3000, {MODE_ID_ABSTICH_ROK, UNIT_ID_LVL_M},
         S::NoReference, 0},
        {"second level channel plain", LVL2, 3000, {MODE_ID_NONE, UNIT_ID_LVL_M}, S::Ok, 3.0},
        {"temperature", TMP, 25000, {MODE_ID_NONE, UNIT_ID_TMP_C}, S::Ok, 20.0},
        {"temperature in Fahrenheit", TMP, 25000, {MODE_ID_NONE, UNIT_ID_TMP_F}, S::Ok, 68.0},
        {"conductivity referred to 20 degrees", CND, 5000, {MODE_ID_NONE, UNIT_ID_CND_US}, S::Ok, lf20},
        {"end value", AI, 6000, {MODE_ID_NONE, 0}, S::Ok, 5.0},
        {"end value relative", AI, 6000, {MODE_ID_RELATIVE, 0}, S::Ok, 3.5},
        {"end value as depth", AI, 6000, {MODE_ID_ABSTICH_ROK, 0}, S::Ok, 3.5},
        {"electrical value", AI, 6000, {AI_MODE_ELECTRICAL, UNIT_ID_AMP_MA}, S::Ok, 12.0},
        {"analog mode 3", AI, 6000, {MODE_ID_ABSTICH_GOK, 0}, S::NoOutput, 0},
        {"voltage input not shown as depth", AIV, 5000, {MODE_ID_ABSTICH_ROK, 0}, S::NotDepthInput, 0},
        {"voltage end value", AIV, 5000, {MODE_ID_NONE, 0}, S::Ok, 50.0},
        {"voltage electrical", AIV, 5000, {AI_MODE_ELECTRICAL, UNIT_ID_VLT_V}, S::Ok, 2.5},
        {"no output asked", DIG, 1, {VALUE_MODE_NO_OUTPUT, 0}, S::NoOutput, 0},
        // 65520 and above are no values, whatever the kind.
        {"top of the range", TMP, 50000, {MODE_ID_NONE, UNIT_ID_TMP_C}, S::Ok, 45.0},
        {"no-value word level", LVL, 65520, {MODE_ID_ABSTICH_ROK, UNIT_ID_LVL_M}, S::RawError, 0},
        {"no-value word temperature", TMP, 65535, {MODE_ID_NONE, UNIT_ID_TMP_C}, S::RawError, 0},
        {"no-value word analog", AI, 65520, {AI_MODE_ELECTRICAL, UNIT_ID_AMP_MA}, S::RawError, 0},
        // Below 2 mA the loop is broken: no measurement either, though the word is low.
        {"broken current loop", AI, 999, {MODE_ID_NONE, 0}, S::RawError, 0},
        {"2 mA reads as the range start", AI, 1000, {MODE_ID_NONE, 0}, S::Ok, 0.0},
    };
    for (const Row& r : rows)
        Check(t, eval, r);
}

// Takes the references away one after another on a single target, so each block starts from what
// the one before left behind. The evaluator is built once, before the changes, and must still
// notice them.
TEST(VLValueEvalQDL, MissingReferencesAndParameters)
{
    TVLTarget t;
    MakeProbe(t);
    const TVLValueEvalQDL eval(t);
    {
        SCOPED_TRACE("no ground level");
        // Only the mode below ground needs the ground height; the level above datum needs just the
        // casing and the depth, 100 - 4 = 96 m.
        t.READ.INFO.iGOKUnit = 0;
        Check(t, eval, {"below ground", LVL, 3000, {MODE_ID_ABSTICH_GOK, UNIT_ID_LVL_M}, S::NoReference, 0});
        Check(t, eval, {"above sea datum", LVL, 3000, {MODE_ID_NN, UNIT_ID_LVL_M}, S::Ok, 96.0});
    }
    {
        SCOPED_TRACE("no top of casing");
        // The ground height is back, yet below ground still fails: it is reckoned from the
        // difference between casing and ground, so it needs both. Depth below the casing uses ONE
        // and TWO alone and stays at 5 + 2 - 3 = 4 m.
        t.READ.INFO.iGOKUnit = UNIT_ID_LVL_M;
        t.READ.INFO.iROKUnit = 0;
        Check(t, eval, {"below ground", LVL, 3000, {MODE_ID_ABSTICH_GOK, UNIT_ID_LVL_M}, S::NoReference, 0});
        Check(t, eval, {"above sea datum", LVL, 3000, {MODE_ID_NN, UNIT_ID_LVL_M}, S::NoReference, 0});
        Check(t, eval, {"below casing", LVL, 3000, {MODE_ID_ABSTICH_ROK, UNIT_ID_LVL_M}, S::Ok, 4.0});
    }
    {
        SCOPED_TRACE("no depth-to-water reference");
        // The casing unit is still 0 from the block above, but relative and below casing do not
        // depend on it, so their NoReference comes from this line. Without the reference only the
        // plain value is left.
        t.SEN[LVL].READ.CALC.iUnitID[0] = 0;
        for (quint8 mode : {MODE_ID_RELATIVE, MODE_ID_ABSTICH_ROK, MODE_ID_ABSTICH_GOK, MODE_ID_NN})
            Check(t, eval, {"level mode", LVL, 3000, {mode, UNIT_ID_LVL_M}, S::NoReference, 0});
        Check(t, eval, {"plain", LVL, 3000, {MODE_ID_NONE, UNIT_ID_LVL_M}, S::Ok, 3.0});
    }
    {
        SCOPED_TRACE("analog parameters in error");
        // The error concerns ONE and TWO, so just the modes that use them fail; end value and
        // electrical value do without.
        t.SEN[AI].bIsParamError = true;
        Check(t, eval, {"end value", AI, 6000, {MODE_ID_NONE, 0}, S::Ok, 5.0});
        Check(t, eval, {"relative", AI, 6000, {MODE_ID_RELATIVE, 0}, S::ParamError, 0});
        Check(t, eval, {"depth", AI, 6000, {MODE_ID_ABSTICH_ROK, 0}, S::ParamError, 0});
        Check(t, eval, {"electrical", AI, 6000, {AI_MODE_ELECTRICAL, UNIT_ID_AMP_MA}, S::Ok, 12.0});
        // A missing measurement outranks what is wrong with the references.
        Check(t, eval, {"no-value word", AI, 65520, {MODE_ID_RELATIVE, 0}, S::RawError, 0});
    }
}

// Sections start at 1000 (depth 3 m, 1 m over the probe) and 2000 (depth 6 m, 2 m).
TEST(VLValueEvalQDL, DepthToWaterSections)
{
    TVLTarget t;
    MakeProbe(t);
    // Declared before the evaluator and so destroyed after it: the evaluator keeps the pointer, as
    // the answer after Clear() below shows.
    TVLTOCSectionList list;
    list.AddSection(new TTOCSectionItem{1000, 30000, 10000});
    list.AddSection(new TTOCSectionItem{2000, 60000, 20000});
    TVLValueEvalQDL eval(t);
    eval.SetSections(&list);
    const TVLValueAskQDL rok{MODE_ID_ABSTICH_ROK, UNIT_ID_LVL_M};
    struct TRow { quint32 time; S status; double value; };
    // A section holds from its start time, inclusive, until the next one starts, and the last has
    // no end. With 3 m of water the first gives 3 + 1 - 3 = 1 m, the second 6 + 2 - 3 = 5 m.
    const TRow rows[] = {
        {999, S::NoSection, 0},
        {1000, S::Ok, 1.0},
        {1999, S::Ok, 1.0},
        {2000 | 0x80000000u, S::Ok, 5.0},  // the marker bit is not part of the time
        {90000, S::Ok, 5.0},
    };
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.time);
        const TVLValueQDL v = eval.Value(t.SEN[LVL], 3000, r.time, rok);
        EXPECT_EQ(int(v.Status), int(r.status));
        if (r.status == S::Ok) {
            EXPECT_NEAR(v.dValue, r.value, 1e-9);
        }
    }
    // Plain and relative values keep to the channel's parameters.
    EXPECT_NEAR(eval.Value(t.SEN[LVL], 3000, 10, {MODE_ID_NONE, UNIT_ID_LVL_M}).dValue, 3.0, 1e-9);
    EXPECT_NEAR(eval.Value(t.SEN[LVL], 3000, 10, {MODE_ID_RELATIVE, UNIT_ID_LVL_M}).dValue, -2.0, 1e-9);
    // An empty list has no section in force anywhere.
    list.Clear();
    // An empty list is not the same as no list: with a list set, the evaluator does not fall back
    // to the channel's ONE and TWO.
    EXPECT_EQ(int(eval.Value(t.SEN[LVL], 3000, 5000, rok).Status), int(S::NoSection));
    // Without a list the channel's parameters count again: 5 + 2 - 3 = 4 m.
    eval.SetSections(nullptr);
    EXPECT_NEAR(eval.Value(t.SEN[LVL], 3000, 5000, rok).dValue, 4.0, 1e-9);
}

// An inclination of 60 degrees doubles the column over the sensor. The level above sea
// datum hangs on the casing's height and is never divided; absolute pressure is
// corrected by the exports only.
TEST(VLValueEvalQDL, InclinedInstallation)
{
    TVLTarget t;
    MakeProbe(t, 60.0);
    TVLValueEvalQDL eval(t);
    // The cosine of 60 degrees is 0.5, and the finished depth is divided by it: (5 + 2 - 3) / 0.5
    // = 8 m. Below ground the 0.5 m come off before the division, (4 - 0.5) / 0.5 = 7 m, not 8 -
    // 0.5 = 7.5 m. Temperature and the analog depth ignore the angle.
    const Row rows[] = {
        {"level over sensor", LVL, 3000, {MODE_ID_NONE, UNIT_ID_LVL_M}, S::Ok, 6.0},
        {"below casing", LVL, 3000, {MODE_ID_ABSTICH_ROK, UNIT_ID_LVL_M}, S::Ok, 8.0},
        {"below ground", LVL, 3000, {MODE_ID_ABSTICH_GOK, UNIT_ID_LVL_M}, S::Ok, 7.0},
        {"above sea datum", LVL, 3000, {MODE_ID_NN, UNIT_ID_LVL_M}, S::Ok, 96.0},
        {"absolute pressure", ABS, 3000, {MODE_ID_NONE, UNIT_ID_LVL_M}, S::Ok, 6.0},
        {"temperature", TMP, 25000, {MODE_ID_NONE, UNIT_ID_TMP_C}, S::Ok, 20.0},
        {"analog depth", AI, 6000, {MODE_ID_ABSTICH_ROK, 0}, S::Ok, 3.5},
    };
    for (const Row& r : rows)
        Check(t, eval, r);
    // Under this rule the absolute pressure loses its correction and drops from 6 m to 3 m, while
    // the level channel keeps it.
    eval.SetAngleRule(TVLAngleRuleQDL::LevelSensors);
    Check(t, eval, {"absolute pressure, table rule", ABS, 3000, {MODE_ID_NONE, UNIT_ID_LVL_M}, S::Ok, 3.0});
    Check(t, eval, {"level, table rule", LVL, 3000, {MODE_ID_NONE, UNIT_ID_LVL_M}, S::Ok, 6.0});
}

// A table column keeps parameters of its own; the channel's stay as they are.
TEST(VLValueEvalQDL, OwnParametersLeaveTheChannelAlone)
{
    TVLTarget t;
    MakeProbe(t, 60.0);
    const TVLValueEvalQDL eval(t);
    // A copy, so the changes below cannot reach the channel through it.
    TParamSet own = t.SEN[LVL].READ.PARAM;
    own.InitONEandTWO(40000, 10000);
    own.InitAngle(0);
    // The set passed last replaces the channel's, angle included: 4 + 1 - 3 = 2 m, undivided. The
    // channel's own parameters would give 4 / 0.5 = 8 m.
    const TVLValueQDL v = eval.Value(t.SEN[LVL], 3000, 0, {MODE_ID_ABSTICH_ROK, UNIT_ID_LVL_M}, &own);
    EXPECT_NEAR(v.dValue, 2.0, 1e-9);
    // Neither the read set nor the write set may have been touched by the call.
    EXPECT_EQ(t.SEN[LVL].READ.PARAM.dParamONEbase, 50000);
    EXPECT_EQ(t.SEN[LVL].READ.PARAM.iActualUnitID, 0);
    EXPECT_EQ(t.SEN[LVL].WRITE.PARAM.dParamONEbase, 0);
}

// Ask() turns the settings of an export into the mode and unit for one channel. Pressure and level
// channels follow PrsMode, analog inputs follow AIMode, and temperature and conductivity are plain
// whatever the modes say. Relative is refused here although the evaluator itself can compute it.
TEST(VLValueEvalQDL, AskOfAnExport)
{
    TVLTarget t;
    MakeProbe(t);
    TVLValueUnitsQDL u;
    u.PrsUnit = UNIT_ID_LVL_CM;
    u.TmpUnit = UNIT_ID_TMP_F;
    u.ADIUnit = UNIT_ID_AMP_UA;
    u.ADVUnit = UNIT_ID_VLT_MV;
    struct TRow { const char* what; quint8 prsMode, aiMode; int chn; quint8 mode, unit; };
    const TRow rows[] = {
        {"level plain", 0, 0, LVL, MODE_ID_NONE, UNIT_ID_LVL_CM},
        {"level below casing", 2, 0, LVL, MODE_ID_ABSTICH_ROK, UNIT_ID_LVL_CM},
        {"absolute pressure above sea datum", 4, 0, ABS, MODE_ID_NN, UNIT_ID_LVL_CM},
        {"relative is not offered", 1, 0, LVL, VALUE_MODE_NO_OUTPUT, 0},
        {"mode past the level modes", 5, 0, LVL, VALUE_MODE_NO_OUTPUT, 0},
        {"temperature", 2, 0, TMP, MODE_ID_NONE, UNIT_ID_TMP_F},
        {"conductivity", 2, 0, CND, MODE_ID_NONE, UNIT_ID_CND_US},
        {"analog end value", 0, 0, AI, MODE_ID_NONE, 0},
        {"analog depth", 0, 2, AI, MODE_ID_ABSTICH_ROK, 0},
        {"current electrical", 0, 5, AI, AI_MODE_ELECTRICAL, UNIT_ID_AMP_UA},
        {"voltage electrical", 0, 5, AIV, AI_MODE_ELECTRICAL, UNIT_ID_VLT_MV},
        {"analog mode 3 is not offered", 0, 3, AI, VALUE_MODE_NO_OUTPUT, 0},
        {"digital input", 0, 0, DIG, VALUE_MODE_NO_OUTPUT, 0},
    };
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.what);
        u.PrsMode = r.prsMode;
        u.AIMode = r.aiMode;
        const TVLValueAskQDL a = u.Ask(t.SEN[size_t(r.chn)]);
        EXPECT_EQ(a.iMode, r.mode);
        // A question without output has no meaningful unit, so the unit is compared only when
        // there is one.
        if (r.mode != VALUE_MODE_NO_OUTPUT) {
            EXPECT_EQ(a.iUnitID, r.unit);
        }
    }
}

// A status without an entry gives an empty text, so a table lists only the statuses it wants to
// show.
TEST(VLValueEvalQDL, TextsPerStatus)
{
    const TVLValueTextsQDL texts{{S::RawError, QStringLiteral("-")}, {S::NoReference, QStringLiteral("NV")}};
    EXPECT_EQ(texts.Text(S::RawError), QStringLiteral("-"));
    EXPECT_EQ(texts.Text(S::NoReference), QStringLiteral("NV"));
    EXPECT_TRUE(texts.Text(S::NoSection).isEmpty());
    EXPECT_TRUE(texts.Text(S::Ok).isEmpty());
}
