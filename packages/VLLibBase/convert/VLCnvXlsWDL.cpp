/*
 * Turns the records of a multi-channel logger into rows of cells, led by the pad: item i of fPad
 * stands in column i + 1 in the column list, the head rows and the data rows alike. BeginOutput
 * sets up the evaluator and the date and time patterns from fTarget and fPad, which must both be
 * ready by then, before the base class goes on to the sheets. Each record is unpacked by WriteRow
 * and written item by item in PadToExcel, with channelCell choosing between number, state text and
 * error text.
 */
#include "VLCnvXlsWDL.h"

#include <QStringList>

#include "VLCodePage.h"
#include "VLDecl.h"
#include "VLString.h"

namespace {

const QString ERR_TEXT = QStringLiteral("ERR");

}  // namespace

TVLCnvXlsWDL::TVLCnvXlsWDL() : TVLCnvXls(QStringLiteral("CnvXlsWDL"))
{
    SetDefaults(fOptions);
}

TVLCnvXlsWDL::~TVLCnvXlsWDL() = default;

bool TVLCnvXlsWDL::BeginOutput()
{
    prepare();
    return TVLCnvXls::BeginOutput();
}

void TVLCnvXlsWDL::prepare()
{
    // The assignment replaces the evaluator together with its settings, so the parameter rule
    // below has to be set again after it.
    fEval = TVLValueEvalWDL(fTarget);
    // A depth computed without the channel's parameters would look like a measurement.
    fEval.SetParamRequired(true);
    // The formats come from the pad items themselves. A pad without a date or time item leaves
    // that pattern as it was, and no cell asks for it.
    for (int i = 0; i < fPad.NumOfItem; ++i) {
        const TVLPadItemWDL& it = fPad.Items[size_t(i)];
        if (it.What == PAD_WDL_DATE)
            fDateText.SetPattern(it.FormatStr);
        if (it.What == PAD_WDL_TIME)
            fTimeText.SetPattern(it.FormatStr);
    }
}

// ---- Sheet "Info" ----

bool TVLCnvXlsWDL::WriteInfo()
{
    QStringList columns;
    // Every item gets an entry, even one that WriteHead passes over, so the position in the list
    // stays equal to the column.
    for (int i = 0; i < fPad.NumOfItem; ++i) {
        const TVLPadItemWDL& it = fPad.Items[size_t(i)];
        columns << (it.What == PAD_WDL_DATE   ? QStringLiteral("Datum")
                    : it.What == PAD_WDL_TIME ? QStringLiteral("Uhrzeit")
                                              : CNV_ColumnTextWDL(*fTarget, it));
    }
    const TVLTarget_WDLV2& t = *fTarget;
    return WriteInfoSheet(CP_ToUnicode(t.READ.Name),
                          STR_Type(quint8(t.MAIN.iTypeID)) + QStringLiteral(" #") + QString::number(t.MAIN.iSerialID),
                          RangeTimeWDL(fAll ? fFirst : fFrom), RangeTimeWDL(fAll ? fLast : fTo), columns);
}

// ---- Head rows of "Daten" ----

bool TVLCnvXlsWDL::WriteHead()
{
    bool ok = true;
    for (int i = 0; ok && i < fPad.NumOfItem; ++i) {
        const TVLPadItemWDL& it = fPad.Items[size_t(i)];
        // The column comes from the index, not from a counter: if item 2 has no sensor, column 3
        // stays without a head and item 3 still lands in column 4.
        const int col = i + 1;
        if (it.What == PAD_WDL_DATE || it.What == PAD_WDL_TIME) {
            ok = DataText(1, col, it.What == PAD_WDL_DATE ? QStringLiteral("Datum") : QStringLiteral("Uhrzeit"));
            continue;
        }
        // The sensor is dereferenced just below, so an item without one has to be left here.
        if (!it.Sensor)
            continue;
        const TSenWDL& s = *it.Sensor;
        const TSenWDLParam& r = s.READ;
        // GroupIdx counts from 0 and the operator reads from 1: index 0 appears as [1].
        const QString number = QString::number(it.GroupIdx + 1);
        QString head[3];
        switch (it.Group) {
        case WDL_GROUP_AI:
            head[0] = QStringLiteral("ANALOG-IN [") + number + u']';
            head[1] = CP_ToUnicode(r.sAlias);
            head[2] = u'[' + CP_ToUnicode(r.sAliasUnit) + u']';
            break;
        case WDL_GROUP_DI:
            head[0] = QStringLiteral("DIGITAL-IN [") + number + u']';
            head[1] = CP_ToUnicode(r.sAlias);
            // The state for off comes first, then the one for on; channelCell writes one of these
            // two texts into the data rows.
            head[2] = CP_ToUnicode(r.sAliasOFF) + u'/' + CP_ToUnicode(r.sAliasON);
            break;
        // Every group other than the analog and digital inputs is headed as a probe channel. Only
        // a pressure sensor is named by its level mode, any other by its sensor name.
        default:
            head[0] = QStringLiteral("SONDE ") + fTarget->GetNameOfPBi8144(it.GroupIdx);
            head[1] = s.IsPrsSensor() ? STR_ModeLongSen(quint8(it.ModeID), quint8(s.SensorID))
                                      : STR_Sensor(quint8(s.SensorID));
            head[2] = u'[' + STR_Unit(quint8(it.UnitID)) + u']';
            break;
        }
        for (int row = 0; ok && row < 3; ++row)
            ok = DataText(row + 1, col, head[row]);
    }
    return ok;
}

// ---- Data rows ----

bool TVLCnvXlsWDL::WriteRow(const uchar* ARecord)
{
    return PadToExcel(UnpackWDL(ARecord));
}

bool TVLCnvXlsWDL::PadToExcel(const TValueRecWDL& ARec)
{
    const int row = fEY + 1;
    // Bit 31 is cleared for the texts only; ARec goes to the evaluator with the bit still in
    // place, and a record that carries it still has its channels evaluated.
    const quint32 time = ARec.Time & 0x7FFFFFFFu;
    for (int i = 0; i < fPad.NumOfItem; ++i) {
        const TVLPadItemWDL& it = fPad.Items[size_t(i)];
        // An item of any other kind leaves this true, so its cell stays empty and the row goes on.
        bool ok = true;
        if (it.What == PAD_WDL_DATE)
            ok = DataText1252(row, i + 1, fDateText.Text(time));
        else if (it.What == PAD_WDL_TIME)
            ok = DataText1252(row, i + 1, fTimeText.Text(time));
        else if (it.What == PAD_WDL_SEN)
            ok = channelCell(row, i + 1, it, ARec);
        if (!ok)
            return false;
    }
    return true;
}

bool TVLCnvXlsWDL::channelCell(int ARow, int ACol, const TVLPadItemWDL& AItem, const TValueRecWDL& ARec)
{
    const TVLValueWDL v = fEval.Value(AItem, ARec);
    // Only Ok leaves the switch and goes on to the value; NoOutput leaves the cell empty and is no
    // failure.
    switch (v.Status) {
    case TVLValueStatusWDL::NoOutput: return true;
    case TVLValueStatusWDL::RawError:
    case TVLValueStatusWDL::NoReference: return DataText(ARow, ACol, ERR_TEXT);
    case TVLValueStatusWDL::Ok: break;
    }
    if (AItem.Group == WDL_GROUP_DI) {
        const TSenWDLParam& r = AItem.Sensor->READ;
        // Exactly 1 selects the text for on, any other value the one for off. The text is passed
        // as its stored bytes, hence the code page variant of the cell write.
        const AnsiString& state = v.dValue == 1 ? r.sAliasON : r.sAliasOFF;
        return DataText1252(ARow, ACol, std::string_view(state.constData(), size_t(state.size())));
    }
    return DataNumber(ARow, ACol, v.dValue);
}
