/*
 * Converts one logger channel's raw digits into the value, unit and text shown to the operator.
 * DigVal2EndVal is the main path: digits become a sensor value in UnitID, then a base value, then
 * pass the display mode and end in the display unit or the alias range. Error digits travel along
 * it as NaN until GetValueStr prints a dash. Init has to run first, because the conversions read
 * the range, Digits and the factors of CalcFactor; whoever changes Digits or a range later must
 * call CalcFactor again. Display settings are taken from READ, while WRITE is only cleared here.
 */
#include "VLSen_WDLV2.h"

#include <cmath>

#include "VLDecl.h"
#include "VLFloatFormat.h"
#include "VLNumConv.h"
#include "VLString.h"
#include "VLValue.h"

namespace {

// Codes arrive as Integer fields filled from files and packets; anything outside a
// byte is no code at all.
bool asCode(int value, quint8& code)
{
    if (value < 0 || value > 255)
        return false;
    code = quint8(value);
    return true;
}

// A code outside a byte becomes 0 instead of wrapping: 300 gives 0, where a plain cast would give
// 44.
quint8 codeOrNone(int value)
{
    quint8 c = 0;
    return asCode(value, c) ? c : 0;
}

// The bare factor codes convert in the shared routines but mean nothing on a channel.
bool isConvertibleUnit(int unitID, quint8& code)
{
    return asCode(unitID, code) && !(code >= UNIT_ID_NONE_x1 && code <= UNIT_ID_NONE_x10000);
}

struct TKindDefaults {
    // Search key, compared with SensorID.
    int kind;
    int unit;
    int len;
    int prec;
    // The alias limits below count only when this is true; otherwise SetParamDefaults leaves the
    // alias range alone.
    bool setsAlias;
    double aliasMin;
    double aliasMax;
    // Kept apart from unit because a pressure channel shows its values in metres but its range in
    // kilopascal.
    int rangeTextUnit;
};

constexpr TKindDefaults KIND_DEFAULTS[] = {
    {SENSOR_ID_PRS, UNIT_ID_LVL_M, 7, 2, false, 0, 0, UNIT_ID_PRS_KPA},
    {SENSOR_ID_PRS_ABS, UNIT_ID_LVL_M, 7, 2, false, 0, 0, UNIT_ID_PRS_KPA},
    {SENSOR_ID_LVL, UNIT_ID_LVL_M, 7, 2, false, 0, 0, UNIT_ID_LVL_M},
    {SENSOR_ID_TMP, UNIT_ID_TMP_C, 5, 2, false, 0, 0, UNIT_ID_TMP_C},
    {SENSOR_ID_CND, UNIT_ID_CND_US, 6, 0, false, 0, 0, UNIT_ID_CND_US},
    {SENSOR_ID_PHV, UNIT_ID_PHV_PH, 4, 2, false, 0, 0, UNIT_ID_PHV_PH},
    {SENSOR_ID_RDX, UNIT_ID_VLT_MV, 5, 0, false, 0, 0, UNIT_ID_VLT_MV},
    {SENSOR_ID_VLT, UNIT_ID_VLT_V, 3, 1, false, 0, 0, UNIT_ID_VLT_V},
    {SENSOR_ID_ADC_020MA, UNIT_ID_AMP_MA, 5, 2, true, 0, 20.0, UNIT_ID_AMP_MA},
    {SENSOR_ID_ADC_420MA, UNIT_ID_AMP_MA, 5, 2, true, 4.0, 20.0, UNIT_ID_AMP_MA},
    {SENSOR_ID_ADC_05V, UNIT_ID_VLT_V, 5, 2, true, 0, 10.0, UNIT_ID_VLT_V},
};

// The pointer leads into the constant table and stays valid. A kind without a row, such as
// SENSOR_ID_DIG, gives nullptr, so each caller must test for it.
const TKindDefaults* kindDefaults(int kind)
{
    for (const TKindDefaults& d : KIND_DEFAULTS)
        if (d.kind == kind)
            return &d;
    return nullptr;
}

}  // namespace

bool WDL_IsErrSenVal(double value)
{
    // NaN is unequal even to itself, so comparing with WDL_ERR_SENVAL by == would never find an
    // error.
    return std::isnan(value);
}

// ---- TCustomSenWDL ----

void TCustomSenWDL::Init(int typeID, int sensorID, int unitID, int digits, int rangeMin, int rangeMax, int group,
                         int groupIdx, int groupSubIdx, int byteOffset)
{
    // IsRec, ValueOffset and ui8UserRights are not set here; an object reused for another channel
    // keeps the old ones unless Clear runs first.
    iTypeID = typeID;
    SensorID = sensorID;
    UnitID = unitID;
    Digits = digits;
    RangeMin = rangeMin;
    RangeMax = rangeMax;
    Group = group;
    GroupIdx = groupIdx;
    GroupSubIdx = groupSubIdx;
    ByteOffset = byteOffset;
    FactorBase2Dig = 0;
    FactorDig2Base = 0;
    // Has to come last, as it reads the Digits and range stored above.
    CalcFactor();
}

void TCustomSenWDL::Clear()
{
    iTypeID = 0;
    SensorID = 0;
    UnitID = 0;
    Digits = 0;
    RangeMin = 0;
    RangeMax = 0;
    FactorBase2Dig = 0;
    FactorDig2Base = 0;
    IsRec = false;
    GroupSubIdx = 0;
    GroupIdx = 0;
    Group = WDL_GROUP_NONE;
    ByteOffset = -1;
    ValueOffset = TPackedValueIdx();
    ui8UserRights = 0;
}

void TCustomSenWDL::CalcFactor()
{
    // Subtracted in 64 bits, since limits of opposite sign can differ by more than an int holds.
    const double span = double(int64_t(RangeMax) - int64_t(RangeMin));
    // Zero factors avoid a division by zero; a linear channel then reads as RangeMin for every
    // valid digit value.
    if (span == 0 || Digits == 0) {
        FactorBase2Dig = 0;
        FactorDig2Base = 0;
        return;
    }
    // Example: 50000 digits over a range of 0 to 20 give 2500 digits per unit and 0.0004 units per
    // digit.
    FactorBase2Dig = double(Digits) / span;
    FactorDig2Base = span / double(Digits);
}

// Example for a 4-20 mA input with Digits 20000: 1999 is an error, 2000 is a measurement. The
// limit is compared as a double, so no fraction of the tenth is lost.
bool TCustomSenWDL::IsErrorDig(int digits) const
{
    if (digits >= int(ERR_VALUE))
        return true;
    if (SensorID != SENSOR_ID_ADC_420MA)
        return false;
    // Below a tenth of the full-scale digits, i.e. below 2 of 20 mA; without digits
    // the channel cannot be scaled at all.
    return Digits <= 0 || double(digits) < double(Digits) / 10.0;
}

double TCustomSenWDL::DigVal2SenVal(int digits) const
{
    // Must stay ahead of the division below: for a 4-20 mA input it also rejects Digits of 0 or
    // less.
    if (IsErrorDig(digits))
        return WDL_ERR_SENVAL;
    if (SensorID != SENSOR_ID_ADC_420MA)
        return double(RangeMin) + double(digits) * FactorDig2Base;
    // 64 bits: digits up to 65519 times a range maximum above 32767 does not fit 32.
    const double v = double(int64_t(digits) * int64_t(RangeMax)) / double(Digits);
    // Digits of a 4-20 mA input count from 0 mA, not from RangeMin. With Digits 20000 and a range
    // of 4 to 20, 10000 gives 10, while 3000 gives 3 and is raised to 4.
    return v < double(RangeMin) ? double(RangeMin) : v;
}

int TCustomSenWDL::SenVal2DigVal(double value) const
{
    return VL_RoundToInt<int>((value - double(RangeMin)) * FactorBase2Dig);
}

// ---- TSenWDL ----

TSenWDL::TSenWDL()
{
    Clear();
}

// Hides the base method, which is not virtual: called through a TCustomSenWDL pointer or
// reference, Clear leaves READ and WRITE as they are.
void TSenWDL::Clear()
{
    TCustomSenWDL::Clear();
    ClearParam(READ);
    ClearParam(WRITE);
}

// The well heights dROK and dGOK and the iMedian setting keep their values.
void TSenWDL::ClearParam(TSenWDLParam& p)
{
    p.sAlias.clear();
    p.sAliasUnit.clear();
    p.sAliasOFF.clear();
    p.sAliasON.clear();
    p.dRangeMin = 0;
    // The default alias range is 1 wide, which keeps the divisor in EndVal2SenValAI away from 0.
    p.dRangeMax = 1.0;
    p.iModeID = 0;
    p.iUnitID = 0;
    p.iPrec = 2;
    p.iLen = 6;
    p.dParam1 = 0;
    p.dParam2 = 0;
    p.iParamUnitID = 0;
    p.bParamExist = false;
    p.iMin = 0;
    p.iMax = 1;
    p.dMin = 0;
    p.dMax = 1.0;
}

// Depends on SensorID, so it belongs after Init. Texts, mode and parameters of the side are not
// touched.
void TSenWDL::SetParamDefaults(TSenWDLParam& p) const
{
    const TKindDefaults* d = kindDefaults(SensorID);
    if (!d)
        return;
    p.iUnitID = d->unit;
    p.iLen = d->len;
    p.iPrec = d->prec;
    // With these limits an input whose range equals them shows its plain current: 12 mA on 4 to 20
    // stays 12.
    if (d->setsAlias) {
        p.dRangeMin = d->aliasMin;
        p.dRangeMax = d->aliasMax;
    }
}

int TSenWDL::GetDefaultViewUnit() const
{
    const TKindDefaults* d = kindDefaults(SensorID);
    return d ? d->unit : 0;
}

// Independent of KIND_DEFAULTS, so a change in one does not reach the other: SENSOR_ID_VLT has 2
// decimals here and 1 in the table.
int TSenWDL::GetDefaultViewPrec() const
{
    switch (SensorID) {
    case SENSOR_ID_PRS:
    case SENSOR_ID_PRS_ABS:
    case SENSOR_ID_LVL:
    case SENSOR_ID_TMP:
    case SENSOR_ID_PHV:
    case SENSOR_ID_VLT:
    case SENSOR_ID_ADC_020MA:
    case SENSOR_ID_ADC_420MA:
    case SENSOR_ID_ADC_05V: return 2;
    default: return 0;
    }
}

int TSenWDL::rangeTextUnit() const
{
    const TKindDefaults* d = kindDefaults(SensorID);
    return d ? d->rangeTextUnit : 0;
}

double TSenWDL::SenVal2BasVal(int unitID, double value) const
{
    quint8 code = 0;
    // The 0 cannot be told from a converted 0, so callers that care must check the unit
    // themselves.
    if (!isConvertibleUnit(unitID, code))
        return 0;
    return VALUE_SensorValToBaseVal(code, value);
}

double TSenWDL::BasVal2SenVal(double value) const
{
    quint8 code = 0;
    if (!isConvertibleUnit(UnitID, code))
        return 0;
    return VALUE_BaseValToUnitVal(code, value);
}

// Example with a range of 4 to 20 and an alias of 0 to 10: 12 mA gives 8 * 10 / 16 = 5. Other
// kinds skip the subtraction, so their range is taken to start at 0.
double TSenWDL::SenVal2EndValAI(double value, double aliasMin, double aliasMax) const
{
    const double v = SensorID == SENSOR_ID_ADC_420MA ? value - RangeMin : value;
    const double span = double(int64_t(RangeMax) - int64_t(RangeMin));
    return aliasMin + VALUE_Div(VALUE_Mul(v, aliasMax - aliasMin), span);
}

// Reverses SenVal2EndValAI step by step: 5 on the same scales gives 5 * 16 / 10 = 8, plus 4 is 12
// mA.
double TSenWDL::EndVal2SenValAI(double value, double aliasMin, double aliasMax) const
{
    const double span = double(int64_t(RangeMax) - int64_t(RangeMin));
    const double v = VALUE_Div(VALUE_Mul(value - aliasMin, span), aliasMax - aliasMin);
    return SensorID == SENSOR_ID_ADC_420MA ? v + RangeMin : v;
}

double TSenWDL::BasVal2EndVal(int unitID, double value) const
{
    // The alias scale is laid over RangeMin to RangeMax, so the base value first goes back into
    // the channel's own unit; unitID plays no part.
    if (UsesAlias())
        return SenVal2EndValAI(BasVal2SenVal(value), READ.dRangeMin, READ.dRangeMax);
    quint8 code = 0;
    if (!isConvertibleUnit(unitID, code))
        return 0;
    return VALUE_BaseValToUnitVal(code, value);
}

double TSenWDL::EndVal2BasVal(int unitID, double value) const
{
    // Same branch as in BasVal2EndVal with the steps in reverse order; change both together.
    if (UsesAlias())
        return SenVal2BasVal(UnitID, EndVal2SenValAI(value, READ.dRangeMin, READ.dRangeMax));
    return SenVal2BasVal(unitID, value);
}

double TSenWDL::BasVal2OptVal(int modeID, double value, double one, double two, double rok, double gok)
{
    // A mode outside 0..4 shows the value as it is (and must not wrap into a mode).
    if (modeID < MODE_ID_NONE || modeID > MODE_ID_NN)
        return value;
    return VALUE_UnitValToOptionVal(quint8(modeID), value, one, two, rok, gok);
}

double TSenWDL::OptVal2BasVal(int modeID, double value, double one, double two, double rok, double gok)
{
    // Without this test the cast would turn 258 into mode 2.
    if (modeID < MODE_ID_NONE || modeID > MODE_ID_NN)
        return value;
    return VALUE_OptionValToUnitVal(quint8(modeID), value, one, two, rok, gok);
}

double TSenWDL::DigVal2EndVal(int modeID, int unitID, int digits) const
{
    const double sen = DigVal2SenVal(digits);
    // Leaves before any conversion, because one with an unusable unit returns 0 and would turn the
    // error into a believable reading.
    if (WDL_IsErrSenVal(sen))
        return WDL_ERR_SENVAL;
    // The mode works on base values, so dParam1, dParam2 and both heights must be base values too;
    // the display unit or alias scale comes last.
    const double base = SenVal2BasVal(UnitID, sen);
    // With the channel's well heights: taken as 0, depth below ground would read as depth
    // below the casing top and the level above datum as the negative depth. A channel
    // whose port defines no heights holds 0 for them.
    return BasVal2EndVal(unitID, BasVal2OptVal(modeID, base, READ.dParam1, READ.dParam2, READ.dROK, READ.dGOK));
}

bool TSenWDL::IsPrsSensor() const
{
    return SensorID == SENSOR_ID_PRS || SensorID == SENSOR_ID_PRS_ABS || SensorID == SENSOR_ID_LVL;
}

bool TSenWDL::IsLevelSensor() const
{
    return SensorID == SENSOR_ID_PRS || SensorID == SENSOR_ID_LVL;
}

bool TSenWDL::IsAI() const
{
    return SensorID == SENSOR_ID_ADC_020MA || SensorID == SENSOR_ID_ADC_420MA || SensorID == SENSOR_ID_ADC_05V;
}

bool TSenWDL::IsDI() const
{
    return SensorID == SENSOR_ID_DIG;
}

QString TSenWDL::RangeStr() const
{
    const int u = rangeTextUnit();
    const double lo = BasVal2EndVal(u, SenVal2BasVal(UnitID, RangeMin));
    const double hi = BasVal2EndVal(u, SenVal2BasVal(UnitID, RangeMax));
    return VL_Format(QStringLiteral("%.0f .. %.0f %s"), lo, hi, STR_Unit(codeOrNone(u)));
}

QString TSenWDL::GetShortRangeStr() const
{
    const int u = rangeTextUnit();
    const double lo = BasVal2EndVal(u, SenVal2BasVal(UnitID, RangeMin));
    const double hi = BasVal2EndVal(u, SenVal2BasVal(UnitID, RangeMax));
    const QString unit = STR_Unit(codeOrNone(u));
    // Pressure, level and conductivity name only the upper limit, and conductivity puts its unit
    // on a second line. Digital inputs end in the default text.
    switch (SensorID) {
    case SENSOR_ID_PRS:
    case SENSOR_ID_PRS_ABS:
    case SENSOR_ID_LVL: return VL_Format(QStringLiteral("%.0f %s"), hi, unit);
    case SENSOR_ID_CND: return VL_Format(QStringLiteral("%.0f\r\n%s"), hi, unit);
    case SENSOR_ID_TMP:
    case SENSOR_ID_PHV:
    case SENSOR_ID_RDX:
    case SENSOR_ID_VLT:
    case SENSOR_ID_ADC_020MA:
    case SENSOR_ID_ADC_420MA:
    case SENSOR_ID_ADC_05V: return VL_Format(QStringLiteral("%.0f..%.0f %s"), lo, hi, unit);
    default: return QStringLiteral("unbekannt");
    }
}

// Only analog and digital inputs can carry an operator's name; probe channels are named by kind.
QString TSenWDL::GetSensorStr() const
{
    if (IsAI() || IsDI())
        return READ.sAlias.isEmpty() ? STR_SensorAI(codeOrNone(SensorID)) : CP_ToUnicode(READ.sAlias);
    return STR_Sensor(codeOrNone(SensorID));
}

QString TSenWDL::GetUnitStr() const
{
    // The unit text depends on sAliasUnit alone, whereas the scaling in BasVal2EndVal depends on
    // sAlias.
    if (IsAI())
        return READ.sAliasUnit.isEmpty() ? STR_Unit(codeOrNone(READ.iUnitID)) : CP_ToUnicode(READ.sAliasUnit);
    if (IsDI())
        return QString();
    return STR_Unit(codeOrNone(READ.iUnitID));
}

QString TSenWDL::GetValueStr(int digits) const
{
    // Digital inputs bypass the conversion chain: 1 picks the ON text, any other value the OFF
    // text.
    if (IsDI())
        return CP_ToUnicode(digits == 1 ? READ.sAliasON : READ.sAliasOFF);
    const double v = DigVal2EndVal(READ.iModeID, READ.iUnitID, digits);
    // Tested before formatting so that NaN never reaches FloatToStrF.
    if (WDL_IsErrSenVal(v))
        return QStringLiteral("-");
    return FloatToStrF(v, ffFixed, READ.iLen, READ.iPrec);
}
