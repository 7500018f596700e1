// The measuring point of a probe port as its dialog edits it: the port's write block
// starts as a copy of what the logger reported, with both heights in the base unit of
// length, takes new heights, density and name, or is erased; and the label texts.
#pragma once

#include <QString>

class TPbWDL;

namespace TandorV2 {

// The base unit of length (0.1 mm) and metres.
constexpr int UnitBaseLength = 32;
constexpr int UnitMetres = 36;
constexpr int DensityOfWater = 999800;  // g/m³

class TLocationEdit {
public:
    explicit TLocationEdit(TPbWDL& APort) : P(APort) {}

    // The write block from the read block, the heights in the base unit.
    void Begin();
    // "%.2f m" of a height with its unit, or "nicht def." without one.
    static QString HeightText(int AValue, int AUnit);
    QString ROKText() const;
    QString GOKText() const;
    QString DensityText() const;
    // What the height dialogs start from: the top of casing (0 when undefined); the
    // ground level, or the top of casing while the ground is undefined.
    double ROKMetres() const;
    double GOKMetres() const;
    double DensityKgM3() const;
    bool CanEditGOK() const;
    void SetROK(double AMetres);
    void SetGOK(double AMetres);
    // kg/m³, rounded to whole g/m³ and made valid.
    void SetDensity(double AKgM3);
    // OK: the new name, or everything erased.
    void Accept(bool AErase, const QString& AName);

    bool IsChanged = false;

private:
    TPbWDL& P;
};

}  // namespace TandorV2
