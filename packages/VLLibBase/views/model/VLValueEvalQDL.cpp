/*
 * Takes a raw word through one chain: to the sensor value, to the base value, then into the analog
 * or the level branch, which returns a number or the status that says why there is none. Ask()
 * turns an export's options into the mode and unit that Value() expects. The sensor's error mark
 * is applied last, over whatever the branch returned.
 */
#include "VLValueEvalQDL.h"

#include <cmath>

#include "VLSectionTOC.h"
#include "VLSensor.h"
#include "VLTarget.h"

namespace {

constexpr double DEG_TO_RAD = 0.017453292519943295;

// Relative mode is left out, so it keeps the channel's own ONE and TWO even when sections are set.
bool isLevelMode(quint8 mode)
{
    return mode == MODE_ID_ABSTICH_ROK || mode == MODE_ID_ABSTICH_GOK || mode == MODE_ID_NN;
}

TVLValueQDL status(TVLValueStatusQDL s, double value = 0)
{
    return {s, value};
}

}  // namespace

// ---- TVLValueUnitsQDL ----

TVLValueAskQDL TVLValueUnitsQDL::Ask(const TSensor& sensor) const
{
    switch (sensor.iSensorID) {
    case SENSOR_ID_PRS:
    case SENSOR_ID_PRS_ABS:
    case SENSOR_ID_LVL:
        if (PrsMode == MODE_ID_NONE || isLevelMode(PrsMode))
            return {PrsMode, PrsUnit};
        return {VALUE_MODE_NO_OUTPUT, 0};
    case SENSOR_ID_TMP: return {MODE_ID_NONE, TmpUnit};
    case SENSOR_ID_CND: return {MODE_ID_NONE, CndUnit};
    case SENSOR_ID_PHV: return {MODE_ID_NONE, PhvUnit};
    case SENSOR_ID_RDX: return {MODE_ID_NONE, RdxUnit};
    case SENSOR_ID_ADC_020MA:
    case SENSOR_ID_ADC_420MA:
    case SENSOR_ID_ADC_05V:
        switch (AIMode) {
        case MODE_ID_NONE:
        case MODE_ID_RELATIVE:
        case MODE_ID_ABSTICH_ROK: return {AIMode, 0};
        case AI_MODE_ELECTRICAL:
            return {AI_MODE_ELECTRICAL, sensor.iSensorID == SENSOR_ID_ADC_05V ? ADVUnit : ADIUnit};
        default: return {VALUE_MODE_NO_OUTPUT, 0};
        }
    default: return {VALUE_MODE_NO_OUTPUT, 0};
    }
}

// ---- TVLValueEvalQDL ----

TVLValueEvalQDL::TVLValueEvalQDL(const TVLTarget& target) : fTarget(target) {}

TVLValueQDL TVLValueEvalQDL::Value(TSensor& sensor, quint16 raw, quint32 time, const TVLValueAskQDL& ask,
                                   const TParamSet* params) const
{
    if (ask.iMode == VALUE_MODE_NO_OUTPUT)
        return status(TVLValueStatusQDL::NoOutput);
    // This conversion sets bIsError, so it must run before the flag is read below.
    const double s = sensor.DigitValToSensorVal(raw);
    // A 4-20 mA loop below 2 mA is broken: the sensor marks it like the no-value word,
    // and a number computed from it would read as a measurement.
    const bool noValue = sensor.bIsError;
    const double base = sensor.SensorValToBaseVal(sensor.iSensorUnitID, s);
    // Only the reference values and the angle come from params; the alias range and the density
    // are still the sensor's own.
    const TParamSet& p = params ? *params : sensor.READ.PARAM;
    TVLValueQDL v = sensor.IsAI() ? analogValue(sensor, base, ask, p) : levelValue(sensor, base, time, ask, p);
    // The branch has run even for a broken measurement, so dValue may hold its result. RawError
    // replaces reasons such as NoReference, but NoOutput stands, because such an ask has no value
    // whatever the word.
    if (noValue && v.Status != TVLValueStatusQDL::NoOutput)
        v.Status = TVLValueStatusQDL::RawError;
    return v;
}

TVLValueQDL TVLValueEvalQDL::analogValue(TSensor& sensor, double base, const TVLValueAskQDL& ask,
                                         const TParamSet& params) const
{
    if (ask.iMode == AI_MODE_ELECTRICAL)
        return status(TVLValueStatusQDL::Ok, sensor.BaseValToUnitVal(ask.iUnitID, base));
    if (ask.iMode != MODE_ID_NONE && ask.iMode != MODE_ID_RELATIVE && ask.iMode != MODE_ID_ABSTICH_ROK)
        return status(TVLValueStatusQDL::NoOutput);
    const TSensorAliasSet& alias = sensor.READ.ALIAS;
    const double end = sensor.BaseValToAnalogVal(base, alias.dAliasMin, alias.dAliasMax);
    // The plain value needs no parameters, so it is returned before the parameter check and stays
    // available when they are in error.
    if (ask.iMode == MODE_ID_NONE)
        return status(TVLValueStatusQDL::Ok, end);
    if (ask.iMode == MODE_ID_ABSTICH_ROK && !sensor.IsAI_asAbstich())
        return status(TVLValueStatusQDL::NotDepthInput);
    if (sensor.bIsParamError)
        return status(TVLValueStatusQDL::ParamError);
    // Analog parameters are kept as stored, in no unit of their own.
    return status(TVLValueStatusQDL::Ok,
                  sensor.UnitValToOptionValAI(ask.iMode, end, params.dParamONEbase, params.dParamTWObase));
}

TVLValueQDL TVLValueEvalQDL::levelValue(TSensor& sensor, double base, quint32 time, const TVLValueAskQDL& ask,
                                        const TParamSet& params) const
{
    const quint8 mode = ask.iMode;
    // Relies on the level modes being numbered 0 to 4; the electrical mode, 5, is turned away
    // here.
    if (mode > MODE_ID_NN)
        return status(TVLValueStatusQDL::NoOutput);
    double v = sensor.BaseValToUnitVal(ask.iUnitID, sensor.UnitValToLF20Val(base));
    if (mode != MODE_ID_NONE) {
        // The channel's own reference: with one pressure channel the same as the
        // device's, and a second pressure channel is never computed with the first's.
        if (!sensor.IsCalcDefined())
            return status(TVLValueStatusQDL::NoReference);
        // Depth below ground needs both well heights and the level above sea datum only the
        // casing's; the other modes pass without either.
        if ((mode == MODE_ID_ABSTICH_GOK && !(fTarget.IsGOKDefined() && fTarget.IsROKDefined())) ||
            (mode == MODE_ID_NN && !fTarget.IsROKDefined()))
            return status(TVLValueStatusQDL::NoReference);
        // ConvertToUnitID works in place, so without the copy the next record would start from
        // parameters already converted.
        TParamSet p = params;
        p.ConvertToUnitID(ask.iUnitID, sensor.GetDensity());
        double one = p.GetONE();
        double two = p.GetTWO();
        if (isLevelMode(mode) && fSections) {
            const TTOCSectionItem* section = fSections->FindSection(time & 0x7FFFFFFFu);
            if (!section)
                return status(TVLValueStatusQDL::NoSection);
            // Section values are held in base units and missed the conversion of p, so they are
            // converted here. ROK and GOK still come from p.
            one = sensor.BaseValToUnitVal(ask.iUnitID, section->ParamTOC);
            two = sensor.BaseValToUnitVal(ask.iUnitID, section->ParamPUS);
        }
        v = sensor.UnitValToOptionVal(mode, v, one, two, p.GetROK(), p.GetGOK());
    }
    // The correction applies to the finished result, after the mode: at 60 degrees the cosine is
    // 0.5, so 3 becomes 6. An angle of zero or below changes nothing.
    const double angle = params.GetAngle();
    if (angle > 0 && angleApplies(sensor, mode)) {
        // At 90 degrees the cosine is 0, beyond it negative: no correction is a number.
        if (angle >= 90)
            return status(TVLValueStatusQDL::BadAngle);
        v = v / std::cos(angle * DEG_TO_RAD);
    }
    return status(TVLValueStatusQDL::Ok, v);
}

bool TVLValueEvalQDL::angleApplies(const TSensor& sensor, quint8 mode) const
{
    // A level above sea datum hangs on the casing's height, not on the inclined column.
    if (mode == MODE_ID_NN)
        return false;
    return fAngleRule == TVLAngleRuleQDL::PrsSensors ? sensor.IsPrsSensor() : sensor.IsLevelSensor();
}

// ---- TVLValueTextsQDL ----

TVLValueTextsQDL::TVLValueTextsQDL(std::initializer_list<std::pair<TVLValueStatusQDL, QString>> texts)
{
    // A status listed twice keeps its last text.
    for (const auto& t : texts)
        Set(t.first, t.second);
}
