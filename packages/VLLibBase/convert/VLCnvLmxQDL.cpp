/*
 * Writes a recording as a descriptive header followed by semicolon-terminated lines with decimal
 * commas. PrepareRun has to come first: it fixes the units, the value columns and the two time
 * patterns that the header's column list and every data line draw on. Each value is turned into
 * text by valueText, which is handed to fValues there and called on through AppendLine. Dates are
 * shown in converted time, while values are looked up with the unconverted record time.
 */
#include "VLCnvLmxQDL.h"

#include "VLCodePage.h"
#include "VLFileTools.h"
#include "VLFloatFormat.h"
#include "VLString.h"
#include "VLValue.h"

namespace {

using TColumn = TVLCnvValuesQDL::TColumn;

// The format forces its decimal comma whatever the regional settings say.
QString commaNumber(double AValue, int APrec)
{
    // Fixed notation first, then the point is exchanged: 3.5 with two decimals gives "3,50".
    return STR_PointToComma(FloatToStrF(AValue, ffFixed, 10, APrec));
}

int decimalsOf(quint8 AKind)
{
    // For these two kinds 712.4 is written as "712", for the others as "712,40".
    return AKind == SENSOR_ID_CND || AKind == SENSOR_ID_RDX ? 0 : 2;
}

QByteArray valueText(const TColumn&, const TSensor& ASensor, const TVLValueQDL& AValue)
{
    // Every value that cannot be given, a kind without values included, is "-", so that
    // the values of a line stay under the column list.
    if (!AValue.IsOk())
        return QByteArrayLiteral("-;");
    // The semicolon belongs to the value's text, so AppendLine adds none of its own after a value.
    return CP_FromUnicode(commaNumber(AValue.dValue, decimalsOf(ASensor.iSensorID))) + ';';
}

QString metresLine(const char* ALabel, double ABase)
{
    return QString::fromLatin1(ALabel) + commaNumber(VALUE_BaseValToUnitVal(UNIT_ID_LVL_M, ABase), 2) +
           QStringLiteral("[m]");
}

}  // namespace

TVLCnvLmxQDL::TVLCnvLmxQDL() : TVLCnvTextQDL(QStringLiteral("CnvLmxQDL"))
{
    SetDefaults(fOptions);
}

TVLCnvLmxQDL::~TVLCnvLmxQDL() = default;

int TVLCnvLmxQDL::CheckDevice()
{
    // Levels can only be written as depth to water.
    return fTarget->IsTOCDefined() ? CNV_OK : CNV_ERR_NOT_ABSTICH;
}

QString TVLCnvLmxQDL::AutoName() const
{
    const TVLTarget& t = *fTarget;
    return GenerateFileNameCnvLmx(t.MAIN.iTypeID, t.MAIN.iSerialID, t.READ.iRecCount, false);
}

void TVLCnvLmxQDL::PrepareRun()
{
    // Starting from fresh defaults keeps settings of an earlier run out of this one; the mode
    // fields are set afterwards because this assignment would overwrite them.
    fUnits = TVLValueUnitsQDL();  // the fixed units of the format are the defaults
    fUnits.PrsMode = MODE_ID_ABSTICH_ROK;
    fUnits.AIMode = CNV_ModeByte(fOptions.AIMode);
    // The units must be complete before this call. Without the section option a null list is
    // passed, even if fTOCSectionList is set.
    fValues.Prepare(*fTarget, fUnits, fOptions.TOCSection ? fTOCSectionList : nullptr, valueText);
    fDateText.SetPattern(QStringLiteral("dd.mm.yyyy"));
    fTimeText.SetPattern(QStringLiteral("hh:nn:ss"));
}

// ---- Header ----

bool TVLCnvLmxQDL::WriteHeader()
{
    const TVLTarget& t = *fTarget;
    const TInfo& info = t.READ.INFO;
    QStringList lines;
    lines << QStringLiteral("#Velmora Messdatenauswertung");
    lines << QStringLiteral("Messfeld    : ") + CP_ToUnicode(info.sTSName);
    lines << QStringLiteral("Messstelle  : ") + CP_ToUnicode(info.sMPName);
    // The two reference heights are left out when undefined, so the number of header lines differs
    // between devices.
    if (t.IsROKDefined())
        lines << metresLine("ROK         : ", info.dROKInBaseUnit);
    if (t.IsGOKDefined())
        lines << metresLine("GOK         : ", info.dGOKInBaseUnit);
    lines << AbstichLineQDL(fOptions.TOCSection);
    lines << ProbeLineQDL();
    lines << SensorLinesQDL();
    lines << QStringLiteral("Aufzeichnung: ") + CP_ToUnicode(t.READ.sName);
    lines << QStringLiteral("Datensätze  : ") + QString::number(fNumOfRec);
    // A full export shows the times in fFirst and fLast; a limited one shows the chosen bounds
    // fFrom and fTo.
    lines << QStringLiteral("Daten von   : ") + RangeTimeQDL(fAll ? fFirst : fFrom);
    lines << QStringLiteral("Daten bis   : ") + RangeTimeQDL(fAll ? fLast : fTo);
    lines << QStringLiteral("#Spalten");
    lines << columnList();
    lines << QStringLiteral("#Daten");
    for (const QString& l : lines)
        if (!WriteLine(l))
            return false;
    return true;
}

QStringList TVLCnvLmxQDL::columnList() const
{
    QStringList lines;
    // One counter runs through all columns: date is 1, time is 2, and the first recorded channel
    // gets 3, because the counter is passed on by reference.
    int n = 0;
    auto add = [&](const QString& text) { lines << VL_Format(QStringLiteral("%d: %s"), ++n, text); };
    add(QStringLiteral("Datum"));
    add(QStringLiteral("Uhrzeit"));
    CNV_AppendChannelColumnsQDL(lines, n, *fTarget, fUnits);
    return lines;
}

// ---- Data lines ----

void TVLCnvLmxQDL::AppendLine(std::string& ALine, const TRecBuffer& ARec)
{
    // Bit 31 is not part of the time and is cleared for both uses: 0x80000E10 becomes 3600.
    const quint32 time = ARec.Time & 0x7FFFFFFFu;
    const quint32 shown = ShownTime(time);
    ALine.append(fDateText.Text(shown));
    ALine.push_back(';');
    ALine.append(fTimeText.Text(shown));
    ALine.push_back(';');
    // The raw values of the recorded channels stand in channel order from index 0.
    for (size_t k = 0; k < fValues.Columns().size(); ++k)
        ALine.append(fValues.Text(k, ARec.Value[k], time));
}
