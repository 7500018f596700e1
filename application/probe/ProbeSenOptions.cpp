/*
 * Builds the display texts of a sensor and carries its options between the sensor and an edit
 * record. ProbeSenBegin copies the read side to the write side, the presets fill a record from the
 * sensor, and the apply functions store the edited record and mark the alias as changed. Beginning
 * again discards edits held only on the write side.
 */
#include "ProbeSenOptions.h"

#include <cmath>

#include "VLCodePage.h"
#include "VLString.h"

QString ProbeSenListText(const TSensor& s, int index)
{
    return s.IsAI() ? ProbeSenEditedText(s, index) : STR_Sensor(s.iSensorID);
}

QString ProbeSenEditedText(const TSensor& s, int index)
{
    if (s.IsAlias())
        return CP_ToUnicode(s.READ.ALIAS.sAlias);
    return STR_Sensor(s.iSensorID) + u' ' + QString::number(index + 1);
}

QString ProbeSenLabelText(const TSensor& s, const TSensorData& side, int index, bool numbered)
{
    // The alias comes from the side passed in, so a pending name can be shown; index 0 is numbered
    // 1.
    if (!side.ALIAS.sAlias.isEmpty())
        return CP_ToUnicode(side.ALIAS.sAlias);
    QString kind = STR_Sensor(s.iSensorID);
    if (numbered)
        kind += u' ' + QString::number(index + 1);
    return kind + QStringLiteral("\r\n") + s.GetBaseRangeStr();
}

void ProbeSenBegin(TSensor& s)
{
    s.WRITE = s.READ;
    // The copy brings the read side's flags along, so they are cleared after it.
    s.WRITE.ALIAS.bIsChanged = false;
    s.WRITE.CALC.bIsChanged = false;
}

void TProbeSenList::Begin(TVLTarget& t)
{
    for (int i = 0; i < qMin<int>(t.iNumOfSen, TARGET_MAX_SEN); ++i)
        ProbeSenBegin(t.SEN[size_t(i)]);
    IsFirst.fill(true);
}

TProbeSenData ProbeSenPreset(const TSensor& s, bool first)
{
    // Later calls take the write side, which keeps edits already applied.
    const TSensorData& side = first ? s.READ : s.WRITE;
    return {s.iSensorID, side.OUTPUT.iUnitID, CP_ToUnicode(side.ALIAS.sAlias), side.OUTPUT.iPrec};
}

void ProbeSenApply(TSensor& s, const TProbeSenData& d)
{
    s.WRITE.OUTPUT.iUnitID = d.UnitID;
    s.WRITE.ALIAS.sAlias = CP_FromUnicode(d.Name.left(16));
    // Without the bound, 300 would wrap to 44 instead of stopping at 255.
    s.WRITE.OUTPUT.iPrec = quint8(qBound(0, d.Comma, 255));
    s.WRITE.ALIAS.bIsChanged = true;
}

TProbeSenAIData ProbeSenAIPreset(const TSensor& s)
{
    TProbeSenAIData d;
    d.Name = CP_ToUnicode(s.READ.ALIAS.sAlias).left(15);
    d.AliasUnit = CP_ToUnicode(s.READ.ALIAS.sAliasUnit).left(5);
    d.RangeMin = s.READ.ALIAS.dAliasMin;
    d.RangeMax = s.READ.ALIAS.dAliasMax;
    d.Comma = s.READ.OUTPUT.iPrec;
    d.Abstich = s.IsAI_asAbstich();
    if (d.Abstich)
        d.AliasUnit = QStringLiteral("m");
    return d;
}

void ProbeSenAIApply(TSensor& s, const TProbeSenAIData& d)
{
    const AnsiString name = CP_FromUnicode(d.Name.left(15));
    const quint8 comma = quint8(qBound(0, d.Comma, 7));
    s.WRITE.ALIAS.sAlias = name;
    // ProbeSenAIPreset takes the name and decimals from the read side, so both sides get them.
    s.READ.ALIAS.sAlias = name;
    s.WRITE.ALIAS.sAliasUnit = CP_FromUnicode(d.AliasUnit.left(5));
    s.WRITE.OUTPUT.iPrec = comma;
    s.READ.OUTPUT.iPrec = comma;
    s.WRITE.OUTPUT.bIsAbstich = d.Abstich;
    s.READ.OUTPUT.bIsAbstich = d.Abstich;
    s.WRITE.OUTPUT.iUnitID = s.READ.OUTPUT.iUnitID;
    s.WRITE.ALIAS.bIsChanged = true;
    s.WRITE.ALIAS.dAliasMin = d.RangeMin;
    s.WRITE.ALIAS.dAliasMax = d.RangeMax;
    // The probe keeps the range in thousandths (unit code 4), as 32-bit numbers.
    auto milli = [](double v) { return qint32(std::lround(qBound(-2147483.0, v, 2147483.0) * 1000.0)); };
    // Bounding before scaling keeps the result within 32 bits; 12.3456 becomes 12346.
    s.WRITE.ALIAS.iAliasMin = milli(d.RangeMin);
    s.WRITE.ALIAS.iAliasMax = milli(d.RangeMax);
}
