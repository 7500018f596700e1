#include "VLValueEvalWDL.h"

#include <cmath>

#include "VLDecl.h"
#include "VLPad_WDLV2.h"
#include "VLTarget_WDLV2.h"

namespace {

TVLValueWDL status(TVLValueStatusWDL s, double value = 0)
{
    return {s, value};
}

// A conversion that fails arithmetically shows as nothing rather than as a number.
TVLValueWDL okOrNoOutput(double value)
{
    return std::isfinite(value) ? status(TVLValueStatusWDL::Ok, value) : status(TVLValueStatusWDL::NoOutput);
}

}  // namespace

TVLValueWDL TVLValueEvalWDL::ValueAI(const TSenWDL& sensor, int32_t raw) const
{
    // With an alias name the input is scaled into its alias range whatever unit is
    // asked; without one it converts by its unit, and unit 0 would make every value 0.
    const double v = sensor.DigVal2EndVal(MODE_ID_NONE, sensor.UsesAlias() ? 0 : sensor.READ.iUnitID, raw);
    // A 4-20 mA loop below 2 mA reads like the no-value word: a value mapped from it
    // would read as the alias minimum less a quarter of the range.
    if (WDL_IsErrSenVal(v))
        return status(TVLValueStatusWDL::RawError);
    return okOrNoOutput(v);
}

TVLValueWDL TVLValueEvalWDL::ValueDI(int32_t raw) const
{
    if (raw >= int32_t(ERR_VALUE))
        return status(TVLValueStatusWDL::RawError);
    return status(TVLValueStatusWDL::Ok, raw == 1 ? 1 : 0);
}

void TVLValueEvalWDL::wellHeights(const TSenWDL& sensor, int port, double& rok, double& gok) const
{
    rok = sensor.READ.dROK;
    gok = sensor.READ.dGOK;
    if (fTarget && port >= 0 && port < WDL_MAX_PB) {
        rok = fTarget->PB[size_t(port)].READ.ROKInBaseUnit;
        gok = fTarget->PB[size_t(port)].READ.GOKInBaseUnit;
    }
}

TVLValueWDL TVLValueEvalWDL::ValueProbe(const TSenWDL& sensor, int port, int32_t raw,
                                        const TVLValueAskWDL& ask) const
{
    const double sen = sensor.DigVal2SenVal(raw);
    if (WDL_IsErrSenVal(sen))
        return status(TVLValueStatusWDL::RawError);
    if (fParamRequired && sensor.IsPrsSensor() && ask.iMode != MODE_ID_NONE && !sensor.IsParamDefined())
        return status(TVLValueStatusWDL::NoReference);
    double rok = 0;
    double gok = 0;
    wellHeights(sensor, port, rok, gok);
    const double base = sensor.SenVal2BasVal(sensor.UnitID, sen);
    const double shown = TSenWDL::BasVal2OptVal(ask.iMode, base, sensor.READ.dParam1, sensor.READ.dParam2, rok, gok);
    return okOrNoOutput(sensor.BasVal2EndVal(ask.iUnitID, shown));
}

bool TVLValueEvalWDL::RawOf(const TVLPadItemWDL& item, const TValueRecWDL& rec, int32_t& raw)
{
    return RawAt(item.RecIdx, rec, raw);
}

TVLValueWDL TVLValueEvalWDL::Value(const TVLPadItemWDL& item, const TValueRecWDL& rec) const
{
    int32_t raw = 0;
    if (!item.Sensor || !RawOf(item, rec, raw))
        return status(TVLValueStatusWDL::NoOutput);
    if (raw >= int32_t(ERR_VALUE))
        return status(TVLValueStatusWDL::RawError);
    switch (item.Group) {
    case WDL_GROUP_AI: return ValueAI(*item.Sensor, raw);
    case WDL_GROUP_DI: return ValueDI(raw);
    case WDL_GROUP_PB: return ValueProbe(*item.Sensor, item.GroupIdx, raw, {item.ModeID, item.UnitID});
    default: return status(TVLValueStatusWDL::NoOutput);
    }
}
