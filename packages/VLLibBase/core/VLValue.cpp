#include "VLValue.h"

#include <array>
#include <cmath>

namespace {

// Gravity 9.807 m/s² and the conductivity factor 0.896, from their declared integer forms.
constexpr double GRAVITY = G / 10000.0;
constexpr double LF20_FACTOR = LF20_FAKTOR / 10000.0;
// Level in 0.1 mm = p / (density × g) × 1e7 with the density in g/m³ (1e-3 for kg/m³,
// 1e4 for metres to 0.1 mm).
constexpr double LEVEL_SCALE = 1e7;
constexpr double LEVEL_PER_PRESSURE = LEVEL_SCALE / GRAVITY;

constexpr qint32 DENSITY_MIN_VALID = 100001;
constexpr qint32 DENSITY_MAX_VALID = 9999999;

// How a unit's value becomes its base value (b) and back:
//   Scale:      b = v × factor                       v = b / factor
//   Pressure:   b = Level(v × factor)                v = Pressure(b) / factor
//   Kelvin:     b = (v − offset) × factor            v = b / factor + offset
//   Fahrenheit: b = (v × factor − 32000) / 1.8       v = (b × 1.8 + 32000) / factor
enum class TShape : quint8 { None, Scale, Pressure, Kelvin, Fahrenheit };

struct TConversion {
    TShape shape = TShape::None;
    double factor = 0;
    double offset = 0;
};

constexpr double F_ZERO_BASE = 32000;  // 32 °F in 0.001 °F
constexpr double F_PER_C = 1.8;

constexpr std::array<TConversion, 256> makeConversions()
{
    std::array<TConversion, 256> t{};
    auto scale = [&t](quint8 unit, double factor) { t[unit] = {TShape::Scale, factor, 0}; };
    for (quint8 base : {UNIT_ID_NONE_x1, UNIT_ID_LVL_MM10, UNIT_ID_TMP_C1000, UNIT_ID_CND_NS, UNIT_ID_PHV_PH1000,
                        UNIT_ID_VLT_MV, UNIT_ID_AMP_UA, UNIT_ID_TIM_S})
        scale(base, 1);
    scale(UNIT_ID_NONE_x10, 10);
    scale(UNIT_ID_NONE_x100, 100);
    scale(UNIT_ID_NONE_x1000, 1000);
    scale(UNIT_ID_NONE_x10000, 10000);

    auto pressure = [&t](quint8 unit, double pa) { t[unit] = {TShape::Pressure, pa, 0}; };
    pressure(UNIT_ID_PRS_PA, 1);
    pressure(UNIT_ID_PRS_HPA, 100);
    pressure(UNIT_ID_PRS_KPA, 1000);
    pressure(UNIT_ID_PRS_MPA, 1000000);
    pressure(UNIT_ID_PRS_MBAR, 100);
    pressure(UNIT_ID_PRS_BAR, 100000);

    scale(UNIT_ID_LVL_MM, 10);
    scale(UNIT_ID_LVL_CM, 100);
    scale(UNIT_ID_LVL_DM, 1000);
    scale(UNIT_ID_LVL_M, 10000);
    scale(UNIT_ID_LVL_10M, 100000);
    scale(UNIT_ID_LVL_100M, 1000000);
    scale(UNIT_ID_LVL_KM, 10000000);
    scale(UNIT_ID_LVL_INCH, 254);
    scale(UNIT_ID_LVL_FOOT, 3048);
    scale(UNIT_ID_LVL_YARD, 9144);
    scale(UNIT_ID_LVL_MILE, 16093440);

    scale(UNIT_ID_TMP_C100, 10);
    scale(UNIT_ID_TMP_C10, 100);
    scale(UNIT_ID_TMP_C, 1000);
    t[UNIT_ID_TMP_K1000] = {TShape::Kelvin, 1, 273150};
    t[UNIT_ID_TMP_K100] = {TShape::Kelvin, 10, 27315};
    t[UNIT_ID_TMP_K10] = {TShape::Kelvin, 100, 2731.5};
    t[UNIT_ID_TMP_K] = {TShape::Kelvin, 1000, 273.15};
    t[UNIT_ID_TMP_F1000] = {TShape::Fahrenheit, 1, 0};
    t[UNIT_ID_TMP_F100] = {TShape::Fahrenheit, 10, 0};
    t[UNIT_ID_TMP_F10] = {TShape::Fahrenheit, 100, 0};
    t[UNIT_ID_TMP_F] = {TShape::Fahrenheit, 1000, 0};

    scale(UNIT_ID_CND_US100, 10);
    scale(UNIT_ID_CND_US10, 100);
    scale(UNIT_ID_CND_US, 1000);
    scale(UNIT_ID_CND_MS, 1000000);

    scale(UNIT_ID_PHV_PH100, 10);
    scale(UNIT_ID_PHV_PH10, 100);
    scale(UNIT_ID_PHV_PH, 1000);

    // kV (149) is listed with the voltages but has never had a conversion.
    scale(UNIT_ID_VLT_V100, 10);
    scale(UNIT_ID_VLT_V10, 100);
    scale(UNIT_ID_VLT_V, 1000);

    scale(UNIT_ID_AMP_MA, 1000);
    scale(UNIT_ID_AMP_A, 1000000);
    scale(UNIT_ID_AMP_KA, 1000000000);

    scale(UNIT_ID_TIM_MIN, 60);
    scale(UNIT_ID_TIM_HRS, 3600);
    scale(UNIT_ID_TIM_DAY, 86400);
    return t;
}

constexpr std::array<TConversion, 256> CONVERSIONS = makeConversions();

double finiteOrZero(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

// The steps below run in plain IEEE arithmetic, where an overflow, a division by zero or
// an invalid operation leaves an infinity or a NaN that survives every later step; the
// public routines turn that into 0 once, at the end. Mapping each step to 0 on its own
// would let a later offset turn a fault into a plausible temperature.
double levelOf(double pressure, double density)
{
    return pressure / density * LEVEL_PER_PRESSURE;
}

double pressureOf(double level, double density)
{
    return level / LEVEL_SCALE * (GRAVITY * density);
}

double toBase(const TConversion& c, double v, double density)
{
    switch (c.shape) {
    case TShape::Scale: return v * c.factor;
    case TShape::Pressure: return levelOf(v * c.factor, density);
    case TShape::Kelvin: return (v - c.offset) * c.factor;
    case TShape::Fahrenheit: return (v * c.factor - F_ZERO_BASE) / F_PER_C;
    case TShape::None: break;
    }
    return 0;
}

double fromBase(const TConversion& c, double b, double density)
{
    switch (c.shape) {
    case TShape::Scale: return b / c.factor;
    case TShape::Pressure: return pressureOf(b, density) / c.factor;
    case TShape::Kelvin: return b / c.factor + c.offset;
    case TShape::Fahrenheit: return (b * F_PER_C + F_ZERO_BASE) / c.factor;
    case TShape::None: break;
    }
    return 0;
}

}  // namespace

double VALUE_Mul(double a, double b)
{
    return finiteOrZero(a * b);
}

double VALUE_Div(double a, double b)
{
    if (b == 0.0)
        return 0.0;
    return finiteOrZero(a / b);
}

double VALUE_Prs2Level(double pressure, double density)
{
    return finiteOrZero(levelOf(pressure, density));
}

double VALUE_Level2Prs(double level, double density)
{
    return finiteOrZero(pressureOf(level, density));
}

double VALUE_SensorValToBaseVal(quint8 unitID, double value, double density)
{
    return finiteOrZero(toBase(CONVERSIONS[unitID], value, density));
}

double VALUE_BaseValToUnitVal(quint8 unitID, double value, double density)
{
    return finiteOrZero(fromBase(CONVERSIONS[unitID], value, density));
}

double VALUE_UnitValToUnitVal(quint8 fromUnitID, quint8 toUnitID, double value, double density)
{
    return VALUE_BaseValToUnitVal(toUnitID, VALUE_SensorValToBaseVal(fromUnitID, value, density), density);
}

quint8 VALUE_GetBaseUnit(quint8 unitID)
{
    if ((unitID >= UNIT_ID_PRS_FIRST && unitID <= UNIT_ID_PRS_LAST) ||
        (unitID >= UNIT_ID_LVL_FIRST && unitID <= UNIT_ID_LVL_LAST))
        return UNIT_ID_LVL_MM10;
    if (unitID >= UNIT_ID_TMP_FIRST && unitID <= UNIT_ID_TMP_LAST)
        return UNIT_ID_TMP_C1000;
    if (unitID >= UNIT_ID_CND_FIRST && unitID <= UNIT_ID_CND_LAST)
        return UNIT_ID_CND_NS;
    if (unitID >= UNIT_ID_PHV_FIRST && unitID <= UNIT_ID_PHV_LAST)
        return UNIT_ID_PHV_PH1000;
    if (unitID >= UNIT_ID_VLT_MV && unitID <= UNIT_ID_VLT_V)
        return UNIT_ID_VLT_MV;
    if (unitID >= UNIT_ID_AMP_FIRST && unitID <= UNIT_ID_AMP_LAST)
        return UNIT_ID_AMP_UA;
    if (unitID >= UNIT_ID_TIM_S && unitID <= UNIT_ID_TIM_DAY)
        return UNIT_ID_TIM_S;
    return UNIT_ID_NONE;
}

double VALUE_GetValidDensity(qint32 density)
{
    if (density >= DENSITY_MIN_VALID && density <= DENSITY_MAX_VALID)
        return double(density);
    return DENSITY_DEFAULT;
}

double VALUE_LF_to_LF20(double value)
{
    return VALUE_Mul(value, LF20_FACTOR);
}

double VALUE_LF20_to_LF(double value)
{
    return VALUE_Div(value, LF20_FACTOR);
}

double VALUE_UnitValToOptionVal(quint8 mode, double value, double one, double two, double rok, double gok)
{
    switch (mode) {
    case MODE_ID_RELATIVE: return value - one;
    case MODE_ID_ABSTICH_ROK: return one + two - value;
    case MODE_ID_ABSTICH_GOK: return (one + two - value) - (rok - gok);
    case MODE_ID_NN: return rok - (one + two - value);
    default: return value;
    }
}

double VALUE_OptionValToUnitVal(quint8 mode, double shown, double one, double two, double rok, double gok)
{
    switch (mode) {
    case MODE_ID_RELATIVE: return shown + one;
    case MODE_ID_ABSTICH_ROK: return one + two - shown;
    case MODE_ID_ABSTICH_GOK: return (one + two - shown) - (rok - gok);
    case MODE_ID_NN: return shown - rok + one + two;
    default: return shown;
    }
}
