/*
 * Edits a probe port's measuring point in its write block, leaving the read block as it is. Begin
 * must run first: it copies the block and brings defined heights to the base unit. The setters
 * then round their input to whole units, compare it with the block and raise IsChanged, and Accept
 * stores the name or erases the point. Unit 0 marks a height as undefined.
 */
#include "TandorV2Location.h"

#include <cmath>

#include "TandorV2RecordPlan.h"
#include "VLFloatFormat.h"
#include "VLPb_WDLV2.h"
#include "VLValue.h"

namespace TandorV2 {

namespace {

// A height in its unit as an integer of the base unit.
int ToBase(int AValue, int AUnit)
{
    return int(std::lround(VALUE_UnitValToUnitVal(quint8(AUnit), UnitBaseLength, AValue)));
}

// The base unit is 0.1 mm, so 12.34 m becomes 123400. Rounding keeps a product just below a whole
// number from losing a unit.
int MetresToBase(double AMetres)
{
    return int(std::lround(VALUE_UnitValToUnitVal(UnitMetres, UnitBaseLength, AMetres)));
}

double Metres(int AValue, int AUnit)
{
    // An undefined height answers 0 without reaching the conversion.
    return AUnit == 0 ? 0 : VALUE_UnitValToUnitVal(quint8(AUnit), UnitMetres, AValue);
}

}  // namespace

void TLocationEdit::Begin()
{
    P.WRITE = P.READ;
    TPbWDLParam& w = P.WRITE;
    if (w.ROKUnit != 0) {
        w.ROK = ToBase(w.ROK, w.ROKUnit);
        w.ROKUnit = UnitBaseLength;
    }
    if (w.GOKUnit != 0) {
        w.GOK = ToBase(w.GOK, w.GOKUnit);
        w.GOKUnit = UnitBaseLength;
    }
    // The third generation is sent the heights from their base values.
    w.ROKInBaseUnit = w.ROKUnit != 0 ? w.ROK : 0;
    w.GOKInBaseUnit = w.GOKUnit != 0 ? w.GOK : 0;
    // Bringing the heights to the base unit does not count as a change.
    IsChanged = false;
}

QString TLocationEdit::HeightText(int AValue, int AUnit)
{
    if (AUnit == 0)
        return QStringLiteral("nicht def.");
    return VL_Format(QStringLiteral("%.2f %s"), Metres(AValue, AUnit), QStringLiteral("m"));
}

QString TLocationEdit::ROKText() const
{
    return HeightText(P.WRITE.ROK, P.WRITE.ROKUnit);
}

QString TLocationEdit::GOKText() const
{
    return HeightText(P.WRITE.GOK, P.WRITE.GOKUnit);
}

QString TLocationEdit::DensityText() const
{
    return VL_Format(QStringLiteral("%.2f kg/m3"), DensityKgM3());
}

double TLocationEdit::ROKMetres() const
{
    return Metres(P.WRITE.ROK, P.WRITE.ROKUnit);
}

double TLocationEdit::GOKMetres() const
{
    return P.WRITE.GOKUnit != 0 ? Metres(P.WRITE.GOK, P.WRITE.GOKUnit) : ROKMetres();
}

double TLocationEdit::DensityKgM3() const
{
    return P.WRITE.MediaDensity / 1000.0;
}

bool TLocationEdit::CanEditGOK() const
{
    return P.WRITE.ROKUnit != 0;
}

void TLocationEdit::SetROK(double AMetres)
{
    const int v = MetresToBase(AMetres);
    // The unit is compared too: 0.00 m entered for an undefined height is a change, even if the
    // stored number is already 0.
    IsChanged = IsChanged || v != P.WRITE.ROK || P.WRITE.ROKUnit != UnitBaseLength;
    P.WRITE.ROK = v;
    P.WRITE.ROKUnit = UnitBaseLength;
    P.WRITE.ROKInBaseUnit = v;
}

void TLocationEdit::SetGOK(double AMetres)
{
    const int v = MetresToBase(AMetres);
    IsChanged = IsChanged || v != P.WRITE.GOK || P.WRITE.GOKUnit != UnitBaseLength;
    P.WRITE.GOK = v;
    P.WRITE.GOKUnit = UnitBaseLength;
    P.WRITE.GOKInBaseUnit = v;
}

void TLocationEdit::SetDensity(double AKgM3)
{
    // Rounded: 999.8 kg/m³ is 999800 g/m³, not the 999799 a cut would give.
    const int v = int(VALUE_GetValidDensity(qint32(std::lround(AKgM3 * 1000.0))));
    IsChanged = IsChanged || v != P.WRITE.MediaDensity;
    P.WRITE.MediaDensity = v;
}

// Neither branch touches IsChanged. Erasing sets the density to that of water, not to 0.
void TLocationEdit::Accept(bool AErase, const QString& AName)
{
    TPbWDLParam& w = P.WRITE;
    if (!AErase) {
        w.Name = RecText(AName, RecNameLen);
        return;
    }
    w.Name.clear();
    w.ROK = w.GOK = w.ROKUnit = w.GOKUnit = 0;
    w.ROKInBaseUnit = w.GOKInBaseUnit = 0;
    w.MediaDensity = int(VALUE_GetValidDensity(DensityOfWater));
}

}  // namespace TandorV2
