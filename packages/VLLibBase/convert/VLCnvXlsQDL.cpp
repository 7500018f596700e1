/*
 * Turns the records of a probe recording into rows of cells, one column for each recorded channel
 * after the optional date and time. BeginOutput fixes the evaluator, the units and the column list
 * before the base class goes on to the sheets, because the column list, the head rows and the data
 * rows all walk the same fColumns and must agree on the order. Each record then passes through
 * WriteRow, RecToExcel and channelCell, and a refused cell write comes back up this path as false.
 */
#include "VLCnvXlsQDL.h"

#include <QStringList>
#include <cmath>

#include "VLCnvValuesQDL.h"
#include "VLCodePage.h"
#include "VLString.h"

namespace {

using S = TVLValueStatusQDL;

const QString NO_VALUE = QStringLiteral(" -");

}  // namespace

TVLCnvXlsQDL::TVLCnvXlsQDL() : TVLCnvXls(QStringLiteral("CnvXlsQDL"))
{
    SetDefaults(fOptions);
}

TVLCnvXlsQDL::~TVLCnvXlsQDL() = default;

bool TVLCnvXlsQDL::BeginOutput()
{
    prepareColumns();
    return TVLCnvXls::BeginOutput();
}

void TVLCnvXlsQDL::prepareColumns()
{
    fDateText.SetPattern(fOptions.DateFormat);
    fTimeText.SetPattern(fOptions.TimeFormat);
    fEval = std::make_unique<TVLValueEvalQDL>(*fTarget);
    fEval->SetSections(fOptions.TOCSection ? fTOCSectionList : nullptr);
    // Only a missing measurement shows as " -"; the five conversion failures share the error text
    // of the options. NoOutput has no entry because channelCell returns before it looks up a text.
    fTexts = TVLValueTextsQDL{{S::RawError, NO_VALUE},
                              {S::NoReference, fOptions.ErrText},
                              {S::NoSection, fOptions.ErrText},
                              {S::ParamError, fOptions.ErrText},
                              {S::NotDepthInput, fOptions.ErrText},
                              {S::BadAngle, fOptions.ErrText}};
    fUnits = CNV_ValueUnitsQDL(fOptions);
    // The function can run again on the same object, and without this the columns of the earlier
    // run would stay in front.
    fColumns.clear();
    const TVLTarget& t = *fTarget;
    // The cap keeps the index inside SEN. With channels 0 and 2 recorded out of three, fColumns
    // holds 0 and 2, so Value[1] of a record belongs to channel 2.
    for (int i = 0; i < qMin<int>(t.iNumOfSen, TARGET_MAX_SEN); ++i)
        if (t.SEN[size_t(i)].bIsRec)
            fColumns.push_back({i, fUnits.Ask(t.SEN[size_t(i)])});
}

// ---- Sheet "Info" ----

bool TVLCnvXlsQDL::WriteInfo()
{
    const TVLTarget& t = *fTarget;
    // The entries follow the order in which WriteHead counts its columns, so that the letters
    // match the sheet: with the date off and the time on, "Uhrzeit" comes first.
    QStringList columns;
    if (fOptions.WithDate)
        columns << QStringLiteral("Datum");
    if (fOptions.WithTime)
        columns << QStringLiteral("Uhrzeit");
    for (const TColumn& c : fColumns) {
        const TSensor& s = t.SEN[size_t(c.iChannel)];
        const QString text = CNV_ColumnTextQDL(s, fUnits);
        // A channel without a text still gets an entry, or the letters of the channels after it
        // would shift.
        columns << (text.isEmpty() ? QStringLiteral("unbekannt") : text);
    }
    return WriteInfoSheet(CP_ToUnicode(t.READ.sName),
                          STR_Type(t.MAIN.iTypeID) + QStringLiteral(" #") + QString::number(t.MAIN.iSerialID),
                          RangeTimeQDL(fAll ? fFirst : fFrom), RangeTimeQDL(fAll ? fLast : fTo), columns);
}

// ---- Head rows of "Daten" ----

bool TVLCnvXlsQDL::WriteHead()
{
    // The counter moves only for columns that are written, so an option switched off leaves no
    // gap: without the date, "Uhrzeit" stands in column 1 and the first channel in column 2.
    int col = 0;
    bool ok = true;
    if (fOptions.WithDate)
        ok = DataText(1, ++col, QStringLiteral("Datum"));
    if (ok && fOptions.WithTime)
        ok = DataText(1, ++col, QStringLiteral("Uhrzeit"));
    for (const TColumn& c : fColumns) {
        if (!ok)
            break;
        const TSensor& s = fTarget->SEN[size_t(c.iChannel)];
        auto unit = [](quint8 u) { return QStringLiteral("[") + STR_Unit(u) + u']'; };
        QString name = STR_Sensor(s.iSensorID);
        QString second;
        switch (s.iSensorID) {
        case SENSOR_ID_PRS:
        case SENSOR_ID_PRS_ABS:
        case SENSOR_ID_LVL:
            name = STR_ModeLongSen(quint8(fOptions.PrsMode), s.iSensorID);
            second = unit(fUnits.PrsUnit);
            break;
        case SENSOR_ID_TMP: second = unit(fUnits.TmpUnit); break;
        case SENSOR_ID_CND: second = unit(fUnits.CndUnit); break;
        case SENSOR_ID_PHV: second = unit(fUnits.PhvUnit); break;
        case SENSOR_ID_RDX: second = unit(fUnits.RdxUnit); break;
        case SENSOR_ID_ADC_020MA:
        case SENSOR_ID_ADC_420MA:
        case SENSOR_ID_ADC_05V: {
            // Analog inputs take their name, unit and range from the channel's own settings, not
            // from fUnits.
            const TSensorAliasSet& a = s.READ.ALIAS;
            name = STR_SensorAI_Alias(s.iSensorID, a.sAlias);
            second = STR_SensorAI_Range(a.sAliasUnit, a.dAliasMin, a.dAliasMax, s.GetBaseRangeStr());
            break;
        }
        default:
            // An unknown sensor keeps its column, without a unit, because RecToExcel counts a
            // column for it as well.
            name = QStringLiteral("unbekannt");
            break;
        }
        ++col;
        ok = DataText(1, col, name) && (second.isEmpty() || DataText(2, col, second));
    }
    return ok;
}

// ---- Data rows ----

bool TVLCnvXlsQDL::WriteRow(const uchar* ARecord)
{
    UnpackQDL(ARecord);
    return RecToExcel(fRecBuffer);
}

bool TVLCnvXlsQDL::RecToExcel(const TRecBuffer& ARec)
{
    // This method is public, so a caller may come before BeginOutput has run; an empty fEval tells
    // that the columns are not prepared yet.
    if (!fEval)
        prepareColumns();
    const int row = fEY + 1;
    int col = 0;
    // Bit 31 flags a marker record and is no part of the time: 0x80000E10 gives 0xE10, or 3600
    // seconds.
    const quint32 time = ARec.Time & 0x7FFFFFFFu;
    if (fOptions.WithDate || fOptions.WithTime) {
        // Only the date and time texts use the shown time; channelCell gets the stored one.
        const quint32 shown = ShownTime(time);
        if (fOptions.WithDate && !DataText1252(row, ++col, fDateText.Text(shown)))
            return false;
        if (fOptions.WithTime && !DataText1252(row, ++col, fTimeText.Text(shown)))
            return false;
    }
    // A marker record carries no values.
    if (ARec.Time & 0x80000000u)
        return true;
    // The raw values of the recorded channels stand in channel order from index 0.
    for (size_t k = 0; k < fColumns.size(); ++k)
        if (!channelCell(row, ++col, fColumns[k], ARec.Value[k], time))
            return false;
    return true;
}

bool TVLCnvXlsQDL::channelCell(int ARow, int ACol, const TColumn& AColumn, quint16 ARaw, quint32 ATime)
{
    // No measurement, whatever the kind.
    if (ARaw >= ERR_VALUE)
        return DataText(ARow, ACol, NO_VALUE);
    TSensor& s = fTarget->SEN[size_t(AColumn.iChannel)];
    const TVLValueQDL v = fEval->Value(s, ARaw, ATime, AColumn.Ask);
    // The cell stays empty and this counts as success; the caller has already counted the column,
    // so later channels keep their places.
    if (v.Status == S::NoOutput)
        return true;
    if (v.IsOk() && std::isfinite(v.dValue))
        return DataNumber(ARow, ACol, v.dValue);
    // A value the arithmetic could not give (a zero range, an overflow) is no number.
    return DataText(ARow, ACol, v.IsOk() ? fOptions.ErrText : fTexts.Text(v.Status));
}
