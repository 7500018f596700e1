#include "VLAxisYModel.h"

#include <cmath>
#include <limits>

#include "VLFloatFormat.h"
#include "VLGraphDecl.h"
#include "VLNumConv.h"
#include "VLSectionTOC.h"
#include "VLTarget.h"
#include "VLValueEvalQDL.h"

namespace {

// A channel outside a device model is evaluated against a model without references.
const TVLTarget& targetOf(const TSensor& sensor)
{
    static const TVLTarget none;
    return sensor.GetTarget() ? *sensor.GetTarget() : none;
}

double whole(double v)
{
    return std::isfinite(v) ? std::trunc(v) : 0;
}

int roundedInt(double v)
{
    return VL_RoundSaturate<int>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// The ask of the evaluator for the axis's mode: an analog input shows its end value,
// relative or as depth; any other channel its level modes, other modes plain.
TVLValueAskQDL askOf(const TSensor& sensor, const TOutputSet& output)
{
    const quint8 mode = output.iModeID;
    if (sensor.IsAI())
        return {mode == MODE_ID_RELATIVE || mode == MODE_ID_ABSTICH_ROK ? mode : MODE_ID_NONE, output.iUnitID};
    return {mode <= MODE_ID_NN ? mode : MODE_ID_NONE, output.iUnitID};
}

TVLValueQDL evaluate(TSensor& sensor, quint16 digits, quint32 time, const TOutputSet& output,
                     const TParamSet& params, const TVLTOCSectionList* sections)
{
    TVLValueEvalQDL eval(targetOf(sensor));
    // The graph shows what the value table shows.
    eval.SetAngleRule(TVLAngleRuleQDL::LevelSensors);
    eval.SetSections(sections);
    return eval.Value(sensor, digits, time, askOf(sensor, output), &params);
}

}  // namespace

TVLAxisYModel::TVLAxisYModel() = default;

void TVLAxisYModel::Init()
{
    CalcValueMAX();
    CalcValueMIN();
    CalcRangeMAX();
    CalcRangeMIN();
    CalcScrollBars();
}

// ---- values ----

double TVLAxisYModel::CalcValue(quint32 Time, quint16 Digits, bool& aInvalid)
{
    // Every word from 65520 on is no value, not only 65520 itself.
    if (!Sensor || Digits >= ERR_VALUE) {
        aInvalid = true;
        return 0;
    }
    const TVLValueQDL v = evaluate(*Sensor, Digits, Time, fOUTPUT, fPARAM,
                                   bUseTOCSection ? pTOCSectionList : nullptr);
    aInvalid = !v.IsOk();
    return v.IsOk() ? v.dValue : 0;
}

double TVLAxisYModel::CalcRecValue(quint32 Time, quint16 Raw, bool Adjust, bool& aInvalid)
{
    if (!Sensor || Raw >= ERR_VALUE) {
        aInvalid = true;
        return 0;
    }
    return CalcValue(Time, Adjust ? Sensor->GetDigitVal(Raw) : Raw, aInvalid);
}

double TVLAxisYModel::limit(TLimit which)
{
    if (Sensor->IsDI())
        return 0;
    // Which raw count each limit converts, by the mode's column, and which section's
    // depth replaces ONE and TWO in the depth modes: the depth modes turn the scale
    // over, so the data's maximum becomes the lowest value shown.
    enum TCount { cMax, cMin, cFull, cZero };
    enum TSec { sNone, sMax, sMin };
    struct TPick {
        TCount count;
        TSec section;
    };
    static constexpr TPick table[4][4] = {
        // plain and others,  relative,          depth (2, 3),      above sea datum (4)
        {{cMax, sNone}, {cMax, sNone}, {cMin, sMax}, {cMax, sMin}},     // MaxValue
        {{cMin, sNone}, {cMin, sNone}, {cMax, sMin}, {cMin, sMax}},     // MinValue
        {{cFull, sNone}, {cFull, sNone}, {cZero, sMax}, {cFull, sMin}},  // MaxRange
        {{cZero, sNone}, {cZero, sNone}, {cFull, sMin}, {cZero, sMax}},  // MinRange
    };
    const quint8 mode = fOUTPUT.iModeID;
    const bool ai = Sensor->IsAI();
    int column = 0;
    if (mode == MODE_ID_RELATIVE)
        column = 1;
    else if (mode == MODE_ID_ABSTICH_ROK || (!ai && mode == MODE_ID_ABSTICH_GOK))
        column = 2;
    else if (!ai && mode == MODE_ID_NN)
        column = 3;
    const TPick pick = table[which][column];
    quint16 d = 0;
    switch (pick.count) {
    case cMax: d = Sensor->MAX.Value; break;
    case cMin: d = Sensor->MIN.Value; break;
    case cFull: d = quint16(Sensor->iDigits & 0xFFFF); break;
    case cZero: d = 0; break;
    }
    TParamSet params = fPARAM;
    if (!ai && pick.section != sNone && bUseTOCSection && pTOCSectionList) {
        const TTOCSectionItem* s = pick.section == sMax ? pTOCSectionList->FindMax() : pTOCSectionList->FindMin();
        if (s) {
            params.dParamONEbase = s->ParamTOC;
            params.dParamTWObase = s->ParamPUS;
        }
    }
    // An analog input's range in its modes 1 and 2 is converted as the channel's
    // adjusted raw value (without overwriting the channel's last value).
    if (ai && column != 0 && (which == limMaxRange || which == limMinRange))
        d = d >= ERR_VALUE ? ERR_VALUE : Sensor->GetDigitVal(d);
    // A count that is no measurement (a channel without data) still gives the chain's
    // value of it, as the evaluator reports it.
    return evaluate(*Sensor, d, 0, fOUTPUT, params, nullptr).dValue;
}

void TVLAxisYModel::CalcValueMAX()
{
    if (Sensor)
        MaxValue = whole(limit(limMaxValue) + 1);
}

void TVLAxisYModel::CalcValueMIN()
{
    if (Sensor)
        MinValue = whole(limit(limMinValue) - 1);
}

void TVLAxisYModel::CalcRangeMAX()
{
    if (Sensor)
        MaxRange = whole(limit(limMaxRange) + 1);
}

void TVLAxisYModel::CalcRangeMIN()
{
    if (Sensor)
        MinRange = whole(limit(limMinRange));
}

double TVLAxisYModel::GetZoomAndScrollMin() const
{
    if (!Sensor)
        return MinRange;
    const quint8 mode = fOUTPUT.iModeID;
    switch (Sensor->iSensorID) {
    case SENSOR_ID_TMP:
    case SENSOR_ID_PHV:
    case SENSOR_ID_RDX: return MinValue;
    case SENSOR_ID_PRS:
    case SENSOR_ID_PRS_ABS:
    case SENSOR_ID_LVL:
        return mode == MODE_ID_ABSTICH_ROK || mode == MODE_ID_ABSTICH_GOK || mode == MODE_ID_NN ? MinValue : MinRange;
    case SENSOR_ID_ADC_020MA:
    case SENSOR_ID_ADC_420MA:
    case SENSOR_ID_ADC_05V: return mode == MODE_ID_ABSTICH_ROK ? MinValue : MinRange;
    default: return MinRange;
    }
}

double TVLAxisYModel::GetRangeDiff() const
{
    return std::fabs(MaxRange - MinRange);
}

void TVLAxisYModel::CalcScrollBars()
{
    iScrollMax = qMax(1, roundedInt(GetRangeDiff() / fFactor));
    const qint64 fromTop = roundedInt((MaxRange - fOffset) / fFactor);
    const qint64 pos = !fInverse && !IsNN() ? fromTop : iScrollMax - fromTop;
    iScrollPos = int(qBound<qint64>(qint64(std::numeric_limits<int>::min()), pos, qint64(std::numeric_limits<int>::max())));
}

// ---- zoom ----

void TVLAxisYModel::RoundOffset()
{
    const double r = std::nearbyint(fOffset / fFactor) * fFactor;
    if (std::isfinite(r))
        fOffset = r;
}

void TVLAxisYModel::ZoomOut()
{
    if (!stepOut())
        return;
    RoundOffset();
    Repaint();
}

void TVLAxisYModel::ZoomIn()
{
    if (!stepIn())
        return;
    RoundOffset();
    Repaint();
}

void TVLAxisYModel::ZoomAll()
{
    const double lo = GetZoomAndScrollMin(), hi = GetZoomAndScrollMax(), span = GetZoomAndScrollDiff();
    fOffset = fInverse ? hi : lo;
    fFactor = FACT_MIN_Y;
    fIndex = 0;
    const double test = fInverse ? hi - span : span + lo;
    for (;;) {
        bool lower, higher;
        ValueToWin(test, lower, higher);
        if (!(lower || higher) || fIndex >= MAX_VALUE_SCALE - 1)
            break;
        ZoomOut();
    }
    // One step of margin beyond the first step that fits.
    ZoomOut();
    RoundOffset();
}

void TVLAxisYModel::InitialZoom()
{
    if (bInitZoom)
        ZoomAll();
    bInitZoom = false;
}

// ---- scroll ----

void TVLAxisYModel::ScrollUp()
{
    fOffset -= fFactor;
    Repaint();
}

void TVLAxisYModel::ScrollDown()
{
    fOffset += fFactor;
    Repaint();
}

void TVLAxisYModel::ScrollUpFast()
{
    fOffset -= 10 * fFactor;
    Repaint();
}

void TVLAxisYModel::ScrollDownFast()
{
    fOffset += 10 * fFactor;
    Repaint();
}

void TVLAxisYModel::ScrollToPos(int Pos)
{
    fOffset = Pos * fFactor + MinRange;
    RoundOffset();
    Repaint();
}

void TVLAxisYModel::ScrollTo(double Value)
{
    moveOffsetTo(Value);
    Repaint();
}

void TVLAxisYModel::ScrollHome()
{
    fOffset = GetZoomAndScrollMin();
    RoundOffset();
    Repaint();
}

bool TVLAxisYModel::ScrollEndTo(double Value)
{
    if (!moveEndInto(Value))
        return false;
    Repaint();
    return true;
}

void TVLAxisYModel::Truncate()
{
    fOffset = whole(fOffset);
    Repaint();
}

void TVLAxisYModel::SetInverseFlag()
{
    fInverse = fOUTPUT.iModeID == MODE_ID_ABSTICH_ROK || fOUTPUT.iModeID == MODE_ID_ABSTICH_GOK;
}

QString TVLAxisYModel::captionText() const
{
    if (!bIsAdmin)
        return sAxis;
    return sAxis + VL_Format(QStringLiteral(" SCmax=%d SCpos=%d Fac=%2f Ofs=%2f"), iScrollMax, iScrollPos, fFactor,
                             fOffset);
}
