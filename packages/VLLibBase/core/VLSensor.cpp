/*
 * Holds one sensor channel's range, calibration factors and display settings, and converts between
 * digits, sensor values, base values, units and display modes. Init stores the channel data and
 * derives the digit limits, from which CalcFactor gets the linear factors. DigitValToSensorVal
 * records a failed reading in bIsError, and the display-mode conversions that test this flag then
 * pass the value through unchanged, so the digits have to be converted first. TParamSet keeps
 * parameters as base values plus a converted copy, which ConvertPARAMtoOUTPUT refreshes for the
 * current output unit. Unit conversions take their density from the target.
 */
#include "VLSensor.h"

#include <cmath>

#include "VLFloatFormat.h"
#include "VLFormat.h"
#include "VLNumConv.h"
#include "VLString.h"
#include "VLTarget.h"
#include "VLValue.h"

namespace {

// Per-kind display defaults: unit, field length, decimals.
struct TKindDefaults {
    // SetDefaults tests this so that an unlisted kind leaves the settings alone;
    // GetDefaultViewUnit does not and hands on unit 0.
    bool known;
    quint8 unitID;
    quint8 len;
    quint8 prec;
};

TKindDefaults kindDefaults(quint8 sensorID)
{
    switch (sensorID) {
    case SENSOR_ID_PRS:
    case SENSOR_ID_PRS_ABS:
    case SENSOR_ID_LVL: return {true, UNIT_ID_LVL_M, 7, 2};
    case SENSOR_ID_TMP: return {true, UNIT_ID_TMP_C, 5, 2};
    case SENSOR_ID_CND: return {true, UNIT_ID_CND_US, 6, 0};
    case SENSOR_ID_PHV: return {true, UNIT_ID_PHV_PH, 4, 2};
    case SENSOR_ID_RDX: return {true, UNIT_ID_VLT_MV, 6, 0};
    case SENSOR_ID_VLT: return {true, UNIT_ID_VLT_V, 3, 1};
    case SENSOR_ID_ADC_020MA:
    case SENSOR_ID_ADC_420MA: return {true, UNIT_ID_AMP_MA, 5, 2};
    case SENSOR_ID_ADC_05V: return {true, UNIT_ID_VLT_V, 5, 2};
    default: return {false, 0, 0, 0};
    }
}

// A result the run time would have refused (division by zero, overflow) gives 0.
double finiteOrZero(double v)
{
    // The test fails for NaN as well as for both infinities, so 0 divided by 0 is covered too.
    return std::isfinite(v) ? v : 0.0;
}

// The raw value of parameter TWO that marks a missing value on Korvan 4-20 mA inputs,
// in both of its stored forms.
constexpr qint32 KORVAN_PARAM_ERR_SHORT = 6552;
// GetBaseParamTWO compares the raw value with both forms before any scaling, as a scaled marker
// would look like a measurement.
constexpr qint32 KORVAN_PARAM_ERR = ERR_VALUE;

}  // namespace

// ---- TParamSet ----

void TParamSet::Clear()
{
    // Resets only the unit mark; base values and converted copies stay until they are overwritten.
    iActualUnitID = 0;
}

// Sets base values only. The converted copies are stale until ConvertToUnitID or ConvertToAI runs
// again; the same holds for InitROKandGOK.
void TParamSet::InitONEandTWO(double one, double two)
{
    dParamONEbase = one;
    dParamTWObase = two;
}

void TParamSet::InitROKandGOK(double rok, double gok)
{
    dParamROKbase = rok;
    dParamGOKbase = gok;
}

void TParamSet::InitAngle(double angle)
{
    dAngle = angle;
}

// Converts from the base values each time, never from the last converted ones, so repeated unit
// changes do not add up rounding errors.
void TParamSet::ConvertToUnitID(quint8 unitID, double density)
{
    iActualUnitID = unitID;
    dParamONE = VALUE_BaseValToUnitVal(unitID, dParamONEbase, density);
    dParamTWO = VALUE_BaseValToUnitVal(unitID, dParamTWObase, density);
    dParamROK = VALUE_BaseValToUnitVal(unitID, dParamROKbase, density);
    dParamGOK = VALUE_BaseValToUnitVal(unitID, dParamGOKbase, density);
}

// Analog parameters are copied unscaled, and unit 0 marks the copies as unconverted.
void TParamSet::ConvertToAI()
{
    iActualUnitID = 0;
    dParamONE = dParamONEbase;
    dParamTWO = dParamTWObase;
    dParamROK = dParamROKbase;
    dParamGOK = dParamGOKbase;
}

// ---- TOutputSet ----

void TOutputSet::Clear(bool withMode)
{
    iUnitID = 0;
    // Passing false resets the format but keeps the chosen display mode.
    if (withMode)
        iModeID = 0;
    iLen = 6;
    iPrec = 2;
    iAlign = 0;
    bIsAbstich = false;
}

// bIsAbstich is no argument and keeps its value; Clear is what resets it.
void TOutputSet::Init(quint8 unitID, quint8 modeID, quint8 len, quint8 prec, quint8 align)
{
    iUnitID = unitID;
    iModeID = modeID;
    iLen = len;
    iPrec = prec;
    iAlign = align;
}

// Mode and alignment stay as they are, and an unlisted kind changes nothing.
void TOutputSet::SetDefaults(quint8 sensorID)
{
    const TKindDefaults d = kindDefaults(sensorID);
    if (!d.known)
        return;
    iUnitID = d.unitID;
    iLen = d.len;
    iPrec = d.prec;
}

// ---- TSensorAliasSet ----

void TSensorAliasSet::Clear()
{
    sAlias.clear();
    sAliasUnit.clear();
    sAliasOFF.clear();
    sAliasON.clear();
    dAliasMin = 0;
    dAliasMax = 10.0;
    bIsChanged = false;
    bIsDefault = true;
}

// Sets the range only. It has to follow Clear, which would put the range back to 0 to 10.
void TSensorAliasSet::SetDefaults(quint8 sensorID)
{
    switch (sensorID) {
    case SENSOR_ID_ADC_020MA: dAliasMin = 0; dAliasMax = 20.0; break;
    case SENSOR_ID_ADC_420MA: dAliasMin = 4.0; dAliasMax = 20.0; break;
    case SENSOR_ID_ADC_05V: dAliasMin = 0; dAliasMax = 5.0; break;
    default: dAliasMin = 0; dAliasMax = 10.0; break;
    }
}

// ---- TSensor ----

TSensor::TSensor(const TVLTarget* target) : fTarget{target}
{
    Clear();
}

// READ, WRITE, MIN and MAX are not touched: Init resets the alias, calculation and alarm parts,
// ClearMinAndMax the extremes.
void TSensor::Clear()
{
    iSensorID = 0;
    iSensorUnitID = 0;
    iTypeID = 0;
    iSerialID = 0;
    iSize = 0;
    iSenOptions = 0;
    iValOptions = 0;
    iBaseCalDate = 0;
    iUserCalDate = 0;
    iDigits = 0;
    iRangeMin = 0;
    iRangeMax = 0;
    iOffset = 0;
    iGain = 0;
    dFactorBase2Dig = 0;
    dFactorDig2Base = 0;
    iValueOffset = -1;
    bIsRec = false;
    bIsLF20 = false;
    bAI420Adjust = false;
    iMedian = 0;
}

void TSensor::Init(quint8 typeID, quint8 sensorID, quint8 sensorUnitID, quint8 size, quint16 serialID,
                   quint8 senOptions, quint8 valOptions, quint16 baseCalDate, quint16 userCalDate, quint32 digits,
                   qint32 rangeMin, qint32 rangeMax, bool korvan)
{
    iTypeID = typeID;
    iSensorID = sensorID;
    iSensorUnitID = sensorUnitID;
    // A size of 0 is stored as 2, the width of a quint16 digit value.
    iSize = size == 0 ? 2 : size;
    iSerialID = serialID;
    iSenOptions = senOptions;
    iValOptions = valOptions;
    iBaseCalDate = baseCalDate;
    iUserCalDate = userCalDate;
    iDigits = digits;
    iRangeMin = rangeMin;
    iRangeMax = rangeMax;

    dFactorBase2Dig = 0;
    dFactorDig2Base = 0;
    bIsLF20 = false;
    iMedian = 0;
    bIsError = false;
    bIsParamError = false;
    bAI420Adjust = false;
    bKorvanV1100 = korvan;

    // Korvan 4-20 mA inputs of that firmware always deliver 20000 digits for 20 mA.
    if (korvan && sensorID == SENSOR_ID_ADC_420MA) {
        bAI420Adjust = true;
        // Replaces the digits passed in before the limits are derived from them, so iDigitsMax
        // becomes 20000 and iDigitsMin 4000.
        iDigits = 20000;
        iSenOptions |= 0x80;
    }

    iDigitsMax = iDigits;
    // On a 4-20 mA input the lower fifth of the digit span is 0-4 mA.
    iDigitsMin = sensorID == SENSOR_ID_ADC_420MA ? iDigits / 5 : 0;

    // Needs both digit limits and the range, so it cannot move further up.
    CalcFactor();
    READ.ALIAS.Clear();
    READ.ALIAS.SetDefaults(sensorID);
    WRITE.ALIAS.Clear();
    ClearCALC(READ.CALC);
    ClearCALC(WRITE.CALC);
    // ClearALARM copies the unit of READ.OUTPUT, which Init does not set; the alarms start with
    // whatever unit is there.
    ClearALARM(READ.ALARM);
    ClearALARM(WRITE.ALARM);
}

void TSensor::CalcFactor()
{
    // Each limit is widened to double before subtracting, so the span cannot overflow 32 bits.
    const double range = double(iRangeMax) - double(iRangeMin);
    const double digits = double(quint32(iDigitsMax - iDigitsMin));
    // With zero factors DigitValToSensorVal gives iRangeMin for valid digits instead of dividing
    // by zero.
    if (range == 0 || digits == 0) {
        dFactorBase2Dig = 0;
        dFactorDig2Base = 0;
        return;
    }
    // Example for 4 to 20 mA with limits 4000 and 20000: 16000 digits over 16 mA are 1000 digits
    // per mA and 0.001 mA per digit.
    dFactorBase2Dig = digits / range;
    dFactorDig2Base = range / digits;
}

void TSensor::ClearCALC(TSensorCalcSet& calc)
{
    calc.iUnitID[0] = 0;
    calc.iUnitID[1] = 0;
    calc.iParam[0] = 0;
    calc.iParam[1] = 0;
    calc.bIsChanged = false;
}

// The unit comes from READ.OUTPUT even for the WRITE side. When the output unit changes later, the
// alarm unit does not follow by itself.
void TSensor::ClearALARM(TSensorAlarmSet& alarm)
{
    alarm.iUnitID = READ.OUTPUT.iUnitID;
    alarm.iModeID = 0;
    alarm.iOptions = 0;
    alarm.iLow = 0;
    alarm.iHigh = 0;
    alarm.dLow = 0;
    alarm.dHigh = 0;
    alarm.bIsLowDefined = false;
    alarm.bIsHighDefined = false;
    alarm.bIsLowEnabled = false;
    alarm.bIsHighEnabled = false;
    alarm.iRepMode = 0;
    alarm.iRepOptions = 0;
    alarm.iRepTime = 0;
    alarm.iRepValue = 0;
}

// The start values are reversed on purpose of comparison: anything below 65535 is a smaller
// minimum and anything above 0 a larger maximum.
void TSensor::ClearMinAndMax()
{
    MIN.Time = 0xFFFFFFFFu;
    MIN.Value = 0xFFFF;
    MAX.Time = 0;
    MAX.Value = 0;
}

// Not const, because each call sets bIsError anew. The 0 returned for an error looks like a
// reading, so callers must check the flag.
double TSensor::DigitValToSensorVal(quint16 digits)
{
    bIsError = false;
    if (digits >= ERR_VALUE) {
        bIsError = true;
        return 0;
    }
    double d = digits;
    if (iSensorID == SENSOR_ID_ADC_420MA) {
        // Below 2 mA the loop is broken; 2-4 mA reads as the range minimum.
        if (digits < iDigitsMin / 2) {
            bIsError = true;
            return 0;
        }
        // With iDigitsMin 4000, digits up to 1999 were rejected above and 2000 to 3999 are raised
        // to 4000, which yields exactly iRangeMin.
        if (digits < iDigitsMin)
            d = iDigitsMin;
    }
    // Example with 0.001 mA per digit and a range from 4: 12000 digits give 8000 * 0.001 + 4 = 12
    // mA.
    return finiteOrZero((d - double(iDigitsMin)) * dFactorDig2Base + iRangeMin);
}

// Inverse of the linear part of DigitValToSensorVal: 12 mA gives 8 * 1000 + 4000 = 12000 digits.
quint16 TSensor::SensorValToDigitVal(double value)
{
    return FRMT_DoubleToUInt16((value - iRangeMin) * dFactorBase2Dig + double(iDigitsMin));
}

quint16 TSensor::KorvanAI420Adjustment(quint16 digits) const
{
    return digits;
}

void TSensor::SetDigitVal(quint16 digits)
{
    // All error codes are folded into ERR_VALUE, so iValueDig holds a single error value, and no
    // adjustment is applied to it.
    if (digits >= ERR_VALUE)
        iValueDig = ERR_VALUE;
    else
        iValueDig = bAI420Adjust ? KorvanAI420Adjustment(digits) : digits;
}

// Stores nothing and, unlike SetDigitVal, does not fold error codes.
quint16 TSensor::GetDigitVal(quint16 digits) const
{
    return bAI420Adjust ? KorvanAI420Adjustment(digits) : digits;
}

QString TSensor::GetBaseRangeStr() const
{
    // The limits go through the base value because iSensorUnitID and the unit of the text may
    // differ, as with pressure.
    const quint8 unit = GetRangeTextUnit();
    const double lo = BaseValToUnitVal(unit, SensorValToBaseVal(iSensorUnitID, iRangeMin));
    const double hi = BaseValToUnitVal(unit, SensorValToBaseVal(iSensorUnitID, iRangeMax));
    return VL_Format(QStringLiteral("%.0f .. %.0f %s"), lo, hi, STR_Unit(unit));
}

QString TSensor::GetBaseRangeStrShort() const
{
    const quint8 unit = GetRangeTextUnit();
    const double lo = BaseValToUnitVal(unit, SensorValToBaseVal(iSensorUnitID, iRangeMin));
    const double hi = BaseValToUnitVal(unit, SensorValToBaseVal(iSensorUnitID, iRangeMax));
    // Rounded to integers and written without a blank before the unit.
    return VL_Format(QStringLiteral("%d..%d%s"), VL_RoundToInt<qint32>(lo), VL_RoundToInt<qint32>(hi), STR_Unit(unit));
}

bool TSensor::IsPrsSensor() const
{
    return iSensorID == SENSOR_ID_PRS || iSensorID == SENSOR_ID_PRS_ABS || iSensorID == SENSOR_ID_LVL;
}

// Narrower than IsPrsSensor: absolute pressure does not count as a level.
bool TSensor::IsLevelSensor() const
{
    return iSensorID == SENSOR_ID_PRS || iSensorID == SENSOR_ID_LVL;
}

bool TSensor::IsAI() const
{
    return iSensorID == SENSOR_ID_ADC_020MA || iSensorID == SENSOR_ID_ADC_420MA || iSensorID == SENSOR_ID_ADC_05V;
}

bool TSensor::IsAImA() const
{
    return iSensorID == SENSOR_ID_ADC_020MA || iSensorID == SENSOR_ID_ADC_420MA;
}

bool TSensor::IsDI() const
{
    return iSensorID == SENSOR_ID_DIG;
}

bool TSensor::IsCalcDefined() const
{
    // The first unit alone decides; a second unit without it does not count.
    return READ.CALC.iUnitID[0] != 0;
}

bool TSensor::IsAlarmDefined() const
{
    // Asks whether a limit is defined, not whether it is enabled, so a switched-off alarm still
    // counts.
    return READ.ALARM.bIsLowDefined || READ.ALARM.bIsHighDefined;
}

bool TSensor::IsAI_asAbstich() const
{
    // The flag has no effect on other kinds, even when it is set in OUTPUT.
    return IsAI() && READ.OUTPUT.bIsAbstich;
}

bool TSensor::IsSenOfVLM50() const
{
    return iTypeID == TYPE_ID_VLM50;
}

bool TSensor::IsAliasUnit() const
{
    return !READ.ALIAS.sAliasUnit.isEmpty();
}

bool TSensor::IsAlias() const
{
    return !READ.ALIAS.sAlias.isEmpty();
}

bool TSensor::IsLF20() const
{
    // The kind is tested as well, so a leftover bIsLF20 cannot alter values of another kind.
    return iSensorID == SENSOR_ID_CND && bIsLF20;
}

quint8 TSensor::GetDefaultViewUnit() const
{
    return kindDefaults(iSensorID).unitID;
}

quint8 TSensor::GetRangeTextUnit() const
{
    // A pressure range reads best in kilopascal although it is shown as a level.
    if (iSensorID == SENSOR_ID_PRS || iSensorID == SENSOR_ID_PRS_ABS)
        return UNIT_ID_PRS_KPA;
    return kindDefaults(iSensorID).unitID;
}

double TSensor::GetDensity() const
{
    // Without a target the constant DENSITY is used, so conversions work on a sensor that belongs
    // to none.
    return fTarget.target ? fTarget.target->GetDensity() : DENSITY;
}

double TSensor::SensorValToBaseVal(quint8 unitID, double value) const
{
    return VALUE_SensorValToBaseVal(unitID, value, GetDensity());
}

double TSensor::BaseValToUnitVal(quint8 unitID, double value) const
{
    return VALUE_BaseValToUnitVal(unitID, value, GetDensity());
}

double TSensor::BaseValToAnalogVal(double value, double aliasMin, double aliasMax) const
{
    const double range = double(iRangeMax) - double(iRangeMin);
    if (range == 0)
        return 0;
    // Only a 4-20 mA input is shifted by its range minimum. With a range of 4 to 20 and an alias
    // of 0 to 50, 12 gives 8 * 50 / 16 = 25.
    const double v = iSensorID == SENSOR_ID_ADC_420MA ? value - iRangeMin : value;
    return finiteOrZero(aliasMin + v * (aliasMax - aliasMin) / range);
}

double TSensor::AnalogValToBaseVal(double value, double aliasMin, double aliasMax) const
{
    const double span = aliasMax - aliasMin;
    // Equal alias limits have no inverse and give 0.
    if (span == 0)
        return 0;
    // Reverses the example above: 25 * 16 / 50 = 8, and adding the range minimum of 4 gives 12.
    double v = (value - aliasMin) * (double(iRangeMax) - double(iRangeMin)) / span;
    if (iSensorID == SENSOR_ID_ADC_420MA)
        v += iRangeMin;
    return finiteOrZero(v);
}

double TSensor::UnitValToOptionVal(quint8 mode, double value, double one, double two, double rok, double gok) const
{
    // The flag is that of the last DigitValToSensorVal call; it keeps the 0 of a failed reading
    // from being turned into a depth.
    if (bIsError)
        return value;
    return VALUE_UnitValToOptionVal(mode, value, one, two, rok, gok);
}

double TSensor::OptionValToUnitVal(quint8 mode, double value, double one, double two, double rok, double gok) const
{
    if (bIsError)
        return value;
    return VALUE_OptionValToUnitVal(mode, value, one, two, rok, gok);
}

double TSensor::UnitValToOptionValAI(quint8 mode, double value, double one, double two) const
{
    if (bIsError)
        return value;
    switch (mode) {
    case MODE_ID_RELATIVE: return value - one;
    // The result is ONE when the value equals TWO and falls as the value rises: with ONE 5 and TWO
    // 3, a value of 4 gives 4.
    case MODE_ID_ABSTICH_ROK: return one + two - value;
    default: return value;
    }
}

double TSensor::OptionValToUnitValAI(quint8 mode, double value, double one, double two) const
{
    switch (mode) {
    case MODE_ID_RELATIVE: return value + one;
    // The same formula as in UnitValToOptionValAI, since subtracting from ONE plus TWO twice
    // returns the original. bIsError is not consulted here.
    case MODE_ID_ABSTICH_ROK: return one + two - value;
    default: return value;
    }
}

double TSensor::UnitValToLF20Val(double value) const
{
    return IsLF20() ? VALUE_LF_to_LF20(value) : value;
}

double TSensor::LF20ValToUnitVal(double value) const
{
    return IsLF20() ? VALUE_LF20_to_LF(value) : value;
}

bool TSensor::KorvanAIValidation_ABSTICH_ROK() const
{
    const double two = READ.PARAM.GetTWO();
    const double limit = iSensorID == SENSOR_ID_ADC_420MA ? 65520.0 : 65520000.0;
    // NaN is accepted explicitly, because the comparison alone would be false for it and reject
    // it.
    return std::isnan(two) || two < limit;
}

double TSensor::GetBaseParamONE(quint8 unitID, qint32 raw) const
{
    if (!IsAI())
        return SensorValToBaseVal(unitID, raw);
    // Real units go to the base value first, and on to metres when the input is shown as a depth.
    if (unitID >= UNIT_ID_PRS_FIRST) {
        const double base = SensorValToBaseVal(unitID, raw);
        return IsAI_asAbstich() ? BaseValToUnitVal(UNIT_ID_LVL_M, base) : base;
    }
    return BaseValToUnitVal(unitID, raw);
}

double TSensor::GetBaseParamTWO(quint8 unitID, qint32 raw)
{
    // Cleared on every call, so the flag describes only the latest raw value.
    bIsParamError = false;
    if (!IsAI())
        return SensorValToBaseVal(unitID, raw);
    // Without depth display the raw number is used as it stands, and the error marker becomes 0.
    if (!IsAI_asAbstich())
        return raw == KORVAN_PARAM_ERR ? 0 : raw;
    if (!bKorvanV1100)
        return unitID >= UNIT_ID_PRS_FIRST ? SensorValToBaseVal(unitID, raw) : BaseValToUnitVal(unitID, raw);
    // The raw value counts hundredths: 1250 is 12.5, which on a range of 0 to 20 with an alias of
    // 0 to 100 gives 62.5. READ.ALIAS must therefore be filled in before this call.
    if (iSensorID != SENSOR_ID_ADC_420MA)
        return BaseValToAnalogVal(raw / 100.0, READ.ALIAS.dAliasMin, READ.ALIAS.dAliasMax);
    if (raw == KORVAN_PARAM_ERR_SHORT || raw == KORVAN_PARAM_ERR) {
        // Tells this 0 from a real one. Without the test a raw 6552 would pass as 65.52.
        bIsParamError = true;
        return 0;
    }
    return raw / 100.0;
}

void TSensor::ConvertPARAMtoUnitID(quint8 unitID)
{
    READ.PARAM.ConvertToUnitID(unitID, GetDensity());
}

// Call it after a change of OUTPUT.iUnitID or of the base parameters, otherwise the converted
// copies keep the old scale.
void TSensor::ConvertPARAMtoOUTPUT()
{
    if (IsAI())
        READ.PARAM.ConvertToAI();
    else
        READ.PARAM.ConvertToUnitID(READ.OUTPUT.iUnitID, GetDensity());
}
