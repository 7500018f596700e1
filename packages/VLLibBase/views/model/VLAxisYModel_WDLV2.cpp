#include "VLAxisYModel_WDLV2.h"

#include <cmath>
#include <limits>

#include "VLCanvas.h"
#include "VLCodePage.h"
#include "VLDecl.h"
#include "VLGraphDecl.h"
#include "VLNumConv.h"
#include "VLSen_WDLV2.h"
#include "VLValueEvalWDL.h"

namespace {

int roundedInt(double v)
{
    return VL_RoundSaturate<int>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

double finiteOr0(double v)
{
    return std::isfinite(v) ? v : 0;
}

bool isProbeChannel(const TSenWDL& s)
{
    return !s.IsAI() && !s.IsDI();
}

}  // namespace

TVLAxisYModel_WDLV2::TVLAxisYModel_WDLV2() = default;

bool TVLAxisYModel_WDLV2::isDigital() const
{
    return Sensor && Sensor->IsDI();
}

// ---- values ----

int TVLAxisYModel_WDLV2::unitAI() const
{
    // As the value table shows an input: with an alias name in its alias range, else in
    // its own display unit (unit 0 would make every value 0).
    return Sensor->UsesAlias() ? 0 : Sensor->READ.iUnitID;
}

double TVLAxisYModel_WDLV2::probeValue(int digits) const
{
    const double sen = Sensor->DigVal2SenVal(digits);
    if (WDL_IsErrSenVal(sen))
        return WDL_ERR_SENVAL;
    return Sensor->BasVal2EndVal(fUnitID, Sensor->SenVal2BasVal(Sensor->UnitID, sen));
}

double TVLAxisYModel_WDLV2::CalcValue(quint16 Word, bool& aInvalid) const
{
    aInvalid = true;
    if (!Sensor)
        return 0;
    if (Sensor->IsDI()) {
        // The word holds the bits of sixteen inputs; inputs 16 to 31 lie in the second.
        const int bit = Sensor->GroupIdx;
        if (bit < 0 || bit >= WDL_MAX_DI)
            return 0;
        aInvalid = false;
        return (Word >> (bit % 16)) & 1u ? DI_ON : 0;
    }
    // Every word from 65520 on is no measurement, not only 65520 itself.
    if (Word >= ERR_VALUE)
        return 0;
    const TVLValueEvalWDL eval;
    TVLValueWDL v;
    if (Sensor->IsAI()) {
        v = eval.ValueAI(*Sensor, Word);
    } else {
        // A channel belongs to one of the eight probe ports; one on none has no value.
        const int port = Sensor->GroupIdx;
        if (port < 0 || port >= WDL_MAX_PB)
            return 0;
        v = eval.ValueProbe(*Sensor, port, Word, {MODE_ID_NONE, fUnitID});
    }
    aInvalid = !v.IsOk();
    return v.IsOk() ? v.dValue : 0;
}

void TVLAxisYModel_WDLV2::CalcMAX()
{
    if (!Sensor)
        return;
    if (Sensor->IsDI())
        MaxValue = DI_ON;
    else if (Sensor->IsAI())
        MaxValue = finiteOr0(Sensor->DigVal2EndVal(MODE_ID_NONE, unitAI(), Sensor->READ.iMax));
    else
        MaxValue = finiteOr0(probeValue(Sensor->READ.iMax) * (Sensor->IsPrsSensor() ? 2 : 1));
}

void TVLAxisYModel_WDLV2::CalcMIN()
{
    if (!Sensor)
        return;
    if (Sensor->IsDI() || Sensor->IsPrsSensor()) {
        MinValue = 0;
    } else if (Sensor->IsAI()) {
        // A 4-20 mA input starts at its live zero, a fifth of its full scale.
        const int d = Sensor->SensorID == SENSOR_ID_ADC_420MA ? Sensor->Digits / 5 : 0;
        MinValue = finiteOr0(Sensor->DigVal2EndVal(MODE_ID_NONE, unitAI(), d));
    } else {
        MinValue = finiteOr0(probeValue(0));
    }
}

// ---- raw and view form ----

double TVLAxisYModel_WDLV2::GetViewOffset(double AOffset) const
{
    // Only a probe channel has display modes; the inputs show their values as they are.
    if (!Sensor || !isProbeChannel(*Sensor))
        return AOffset;
    const TSenWDLParam& p = Sensor->READ;
    const double base = Sensor->EndVal2BasVal(fUnitID, AOffset);
    return finiteOr0(
        Sensor->BasVal2EndVal(fUnitID, TSenWDL::BasVal2OptVal(fModeID, base, p.dParam1, p.dParam2, p.dROK, p.dGOK)));
}

double TVLAxisYModel_WDLV2::GetOffset(double AViewOffset) const
{
    if (!Sensor || !isProbeChannel(*Sensor))
        return AViewOffset;
    const TSenWDLParam& p = Sensor->READ;
    const double shown = Sensor->EndVal2BasVal(fUnitID, AViewOffset);
    return finiteOr0(
        Sensor->BasVal2EndVal(fUnitID, TSenWDL::OptVal2BasVal(fModeID, shown, p.dParam1, p.dParam2, p.dROK, p.dGOK)));
}

void TVLAxisYModel_WDLV2::SetModeID()
{
    fViewOffset = 0;
    fOffset = GetOffset(0);
    fInverse = Sensor && isProbeChannel(*Sensor) &&
               (fModeID == MODE_ID_ABSTICH_ROK || fModeID == MODE_ID_ABSTICH_GOK);
}

void TVLAxisYModel_WDLV2::roundViewOffset()
{
    const double r = std::nearbyint(fViewOffset / fFactor) * fFactor;
    if (!std::isfinite(r))
        return;
    fViewOffset = r;
    fOffset = GetOffset(fViewOffset);
}

// ---- zoom ----

void TVLAxisYModel_WDLV2::ZoomOut()
{
    if (!stepOut())
        return;
    if (fRoundOffset)
        roundViewOffset();
    Repaint();
}

void TVLAxisYModel_WDLV2::ZoomIn()
{
    if (!stepIn())
        return;
    if (fRoundOffset)
        roundViewOffset();
    Repaint();
}

void TVLAxisYModel_WDLV2::ZoomAll()
{
    double lo = MinValue, hi = MaxValue;
    if (lo > hi)
        std::swap(lo, hi);
    const double span = fInverse ? hi : hi - lo;
    fOffset = lo;
    UpdateViewOffset();
    fFactor = FACT_MIN_Y;
    fIndex = 0;
    for (;;) {
        bool lower, higher;
        ValueToWin(lo + span, lower, higher);
        if (!(lower || higher) || fIndex >= MAX_VALUE_SCALE - 1)
            break;
        ZoomOut();
    }
    // One step of margin beyond the first step that fits.
    ZoomOut();
    if (fRoundOffset)
        roundViewOffset();
    if (fInverse)
        keepBelowReference(hi);
}

// A depth counts down from the casing top (or the ground): a window that starts at the
// channel's lowest value would, with the range's headroom and the margin above it, show
// mostly heights above the reference, where the data never reaches. When every recorded
// value lies below the reference, the window's top row shows the reference instead (or
// lies a little below it, so that the labels fall on round depths; never above it); the
// window then reaches further down, so the range's low end stays in it.
void TVLAxisYModel_WDLV2::keepBelowReference(double hi)
{
    double top = hi;
    if (Sensor && Sensor->READ.iMax >= Sensor->READ.iMin) {
        const double recorded = probeValue(Sensor->READ.iMax);
        if (std::isfinite(recorded) && !WDL_IsErrSenVal(recorded))
            top = recorded;
    }
    const double reference = GetOffset(0);
    const double window = double(Height() - 1) / MARK_DIST_Y * fFactor;
    if (!std::isfinite(reference) || !(window > 0) || top > reference || fOffset + window <= reference)
        return;
    const double offset = fOffset, viewOffset = fViewOffset;
    fOffset = reference - window;
    UpdateViewOffset();
    if (!fRoundOffset)
        return;
    // The labels stand on every tenth mark from the bottom row: on round depths when the
    // bottom row is on a tenth mark, else at least on a mark. Values recorded so near the
    // reference that either would push them out at the top keep the window as it was.
    const double exact = fViewOffset;
    for (double marks : {10.0, 1.0}) {
        const double v = std::ceil(exact / (marks * fFactor) - 1e-9) * marks * fFactor;
        if (std::isfinite(v) && GetOffset(v) + window >= top) {
            fViewOffset = v;
            fOffset = GetOffset(v);
            return;
        }
    }
    fOffset = offset;
    fViewOffset = viewOffset;
}

// ---- scroll ----

void TVLAxisYModel_WDLV2::step(double marks)
{
    fOffset += marks * fFactor;
    UpdateViewOffset();
    Repaint();
}

void TVLAxisYModel_WDLV2::ScrollUp()
{
    step(-1);
}

void TVLAxisYModel_WDLV2::ScrollDown()
{
    step(1);
}

void TVLAxisYModel_WDLV2::ScrollUpFast()
{
    step(-10);
}

void TVLAxisYModel_WDLV2::ScrollDownFast()
{
    step(10);
}

void TVLAxisYModel_WDLV2::ScrollToPos(int Pos)
{
    fOffset = Pos * fFactor + MinValue;
    UpdateViewOffset();
    if (fInverse && fRoundOffset)
        roundViewOffset();
    Repaint();
}

void TVLAxisYModel_WDLV2::ScrollTo(double Value)
{
    moveOffsetTo(Value);
    UpdateViewOffset();
    Repaint();
}

void TVLAxisYModel_WDLV2::ScrollHome()
{
    fOffset = MinValue;
    UpdateViewOffset();
    if (fRoundOffset)
        roundViewOffset();
    Repaint();
}

bool TVLAxisYModel_WDLV2::ScrollEndTo(double Value)
{
    if (!moveEndInto(Value))
        return false;
    UpdateViewOffset();
    Repaint();
    return true;
}

void TVLAxisYModel_WDLV2::Truncate()
{
    fViewOffset = finiteOr0(std::trunc(fViewOffset));
    fOffset = GetOffset(fViewOffset);
    Repaint();
}

bool TVLAxisYModel_WDLV2::CalcScrollMax()
{
    const double span = (MaxValue - MinValue) / fFactor;
    if (!std::isfinite(span)) {
        iScrollMax = 100;
        iScrollPos = 0;
        return false;
    }
    iScrollMax = qMax(1, roundedInt(span));
    return true;
}

void TVLAxisYModel_WDLV2::CalcScrollBars()
{
    if (!CalcScrollMax())
        return;
    const double fromMin = (fOffset - MinValue) / fFactor;
    if (!std::isfinite(fromMin)) {
        iScrollPos = 0;
        return;
    }
    iScrollPos = int(qBound<qint64>(0, qint64(iScrollMax) - roundedInt(fromMin), qint64(iScrollMax)));
}

// ---- labels ----

QString TVLAxisYModel_WDLV2::AliasText(bool on) const
{
    if (!Sensor)
        return QString();
    return CP_ToUnicode(on ? Sensor->READ.sAliasON : Sensor->READ.sAliasOFF);
}

void TVLAxisYModel_WDLV2::PaintTxtDI(TVLCanvas& canvas, int X, int Y, bool on)
{
    const QString text = AliasText(on);
    canvas.TextOut(X, Y - canvas.TextHeight(text), text);
}

void TVLAxisYModel_WDLV2::PrintTxtDI(TVLCanvas& canvas, int X, int Y, bool on)
{
    canvas.TextOut(X, Y, AliasText(on));
}
