/*
 * Computes the cells and headers of the multi-channel logger's value table from a fixed-size
 * layout, Pad, instead of separate column objects. The owner sets Target and FileDTA, calls Init,
 * and hands the layout over with AssignPad. CellText loads a row through the base class, which
 * decodes the record into fRec; rawText and valueText then pick their input from it by the layout
 * item. How a value is shown depends on the item's group, and marker rows show log text in place
 * of values.
 */
#include "VLGridDTAModel_WDLV2.h"

#include <QByteArrayView>

#include "VLCodePage.h"
#include "VLDecl.h"
#include "VLFloatFormat.h"
#include "VLGridLogText.h"
#include "VLString.h"
#include "VLTools.h"
#include "VLValueEvalWDL.h"

namespace {

// Narrows layout numbers to the byte the unit, mode and sensor lookups are given. Out of range
// gives 0, where a bare cast would turn 300 into 44.
quint8 code(int value)
{
    return value >= 0 && value <= 255 ? quint8(value) : 0;
}

// Significant digits of a table cell: what the run time's fixed format accepts.
int digits(quint8 len)
{
    return qBound(1, int(len), 18);
}

}  // namespace

TVLGridDTAModel_WDLV2::TVLGridDTAModel_WDLV2(QObject* parent) : TVLGridDTABase(parent) {}

bool TVLGridDTAModel_WDLV2::Init()
{
    // No target means no record size, so any earlier binding is ended and the table goes blank.
    if (!Target) {
        Unbind();
        return false;
    }
    return BindFile(Target->READ.iRecSizeWithT);
}

void TVLGridDTAModel_WDLV2::AssignPad(const TVLPad_WDLV2& pad)
{
    // A new layout can change the number and the kind of the columns at once, hence a full reset
    // and not single column signals.
    beginResetModel();
    Pad = pad;
    // The count is bounded in the copy, so code that walks the items stays inside the layout's
    // array even if the caller's count is wrong.
    Pad.NumOfItem = qBound(0, Pad.NumOfItem, MAX_PAD_ITEMS_WDL);
    endResetModel();
}

int TVLGridDTAModel_WDLV2::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : qBound(0, Pad.NumOfItem, MAX_PAD_ITEMS_WDL);
}

const TVLPadItemWDL* TVLGridDTAModel_WDLV2::item(int c) const
{
    return Pad.Item(c);
}

void TVLGridDTAModel_WDLV2::UnpackRecord(const uchar* data, qsizetype size) const
{
    // A record shorter than the layout keeps the values it holds; the columns beyond
    // them find no value.
    Target->ByteArrToValueRec(QByteArrayView(data, size), fRec);
}

int TVLGridDTAModel_WDLV2::ColWidth(int c) const
{
    const TVLPadItemWDL* it = item(c);
    if (!it)
        return -1;
    switch (it->What) {
    case PAD_WDL_INDEX: return 40;
    case PAD_WDL_DATE:
    case PAD_WDL_TIME: return 80;
    case PAD_WDL_TOFFSET:
    case PAD_WDL_TDIFF: return 48;
    case PAD_WDL_TDIG: return 64;
    case PAD_WDL_SEN: return 72;
    case PAD_WDL_SENDIG: return 36;
    case PAD_WDL_LOG: return 320;
    case PAD_WDL_MARKER: return 24;
    default: return -1;
    }
}

QString TVLGridDTAModel_WDLV2::inputLabel(const TVLPadItemWDL& it) const
{
    // GroupIdx counts from 0 and the label from 1: index 2 of the analog group reads AI (3).
    // Groups other than analog and digital get no label.
    const QString number = QString::number(it.GroupIdx + 1) + u')';
    switch (it.Group) {
    case WDL_GROUP_AI: return QStringLiteral("AI (") + number;
    case WDL_GROUP_DI: return QStringLiteral("DI (") + number;
    default: return QString();
    }
}

QStringList TVLGridDTAModel_WDLV2::HeaderLines(int c) const
{
    QStringList lines(3);
    const TVLPadItemWDL* it = item(c);
    if (!it || !IsInit())
        return lines;
    switch (it->What) {
    case PAD_WDL_INDEX: lines[0] = QStringLiteral("Nr."); break;
    case PAD_WDL_DATE: lines[0] = QStringLiteral("Datum"); break;
    case PAD_WDL_TIME: lines[0] = QStringLiteral("Uhrzeit"); break;
    case PAD_WDL_TOFFSET:
        lines = {QStringLiteral("Zeit seit"), QStringLiteral("erster Ms."), STR_Unit(code(it->UnitID))};
        break;
    case PAD_WDL_TDIFF:
        lines = {QStringLiteral("Zeit-"), QStringLiteral("differenz"), STR_Unit(code(it->UnitID))};
        break;
    case PAD_WDL_TDIG: lines = {QStringLiteral("Zeit"), QString(), QStringLiteral("digital")}; break;
    case PAD_WDL_SEN: {
        // A value column without a sensor keeps its three blank header lines, matching its empty
        // cells in valueText.
        const TSenWDL* s = it->Sensor;
        if (!s)
            break;
        if (it->Group == WDL_GROUP_AI) {
            lines[0] = inputLabel(*it);
            // Name and unit are decided separately: the name by whether an alias text is present,
            // the unit by UsesAlias.
            lines[1] = s->READ.sAlias.isEmpty() ? STR_SensorAI(code(s->SensorID)) : CP_ToUnicode(s->READ.sAlias);
            // The unit the values are in: the alias unit, or the display unit of an
            // input without alias.
            lines[2] = s->UsesAlias() ? CP_ToUnicode(s->READ.sAliasUnit) : STR_Unit(code(s->READ.iUnitID));
        } else if (it->Group == WDL_GROUP_DI) {
            lines[0] = inputLabel(*it);
            lines[1] = CP_ToUnicode(s->READ.sAlias);
        } else if (it->Group == WDL_GROUP_PB) {
            lines[0] = Target->GetNameOfPBi8144(it->GroupIdx);
            // The level mode is named for pressure channels alone; other channels show their
            // sensor name on this line.
            lines[1] = s->IsPrsSensor() ? STR_ModeSen(code(it->ModeID), code(s->SensorID))
                                        : STR_Sensor(code(s->SensorID));
            lines[2] = STR_Unit(code(it->UnitID));
        }
        break;
    }
    case PAD_WDL_SENDIG: lines = {inputLabel(*it), QString(), QStringLiteral("digital")}; break;
    case PAD_WDL_LOG: lines[0] = QStringLiteral("Aktion"); break;
    case PAD_WDL_MARKER: lines[0] = QStringLiteral("ID"); break;
    default: break;
    }
    return lines;
}

QString TVLGridDTAModel_WDLV2::CellText(int c, int record) const
{
    const TVLPadItemWDL* it = item(c);
    if (!it || !IsInit())
        return QString();
    // Must come before rawText and valueText, which read the fRec that this call fills.
    const TRow* row = Row(record);
    if (!row)
        return QString();
    // An entry that was not found has no text of its own to show.
    const bool entry = row->IsMarker && row->Log.What != VLX_LOG_WHAT_NONE;
    switch (it->What) {
    // The kind is passed on unchanged, so the PAD_WDL_ numbers of the time columns have to equal
    // the PAD_DTA_ numbers TimeCell switches on. The pattern is fixed here because the layout
    // item's own is not used for dates.
    case PAD_WDL_DATE: return TimeCell(it->What, QStringLiteral("dd.mm.yyyy"), 0, 0, record, *row);
    case PAD_WDL_TIME: return TimeCell(it->What, QStringLiteral("hh:mm:ss"), 0, 0, record, *row);
    case PAD_WDL_SEN: return row->IsMarker ? QString() : valueText(*it);
    case PAD_WDL_SENDIG: return row->IsMarker ? QString() : rawText(*it);
    // The entry's time goes through DisplayTime, so it follows the same UTC or local setting as
    // the date and time columns.
    case PAD_WDL_LOG: return entry ? GetLOGStrWDL(row->Log, Target, DisplayTime(row->Log.Time)) : QString();
    case PAD_WDL_MARKER: return row->IsMarker ? CP_ToUnicode(TOOL_UserStr(row->Log.User)) : QString();
    default: return TimeCell(it->What, QString(), it->UnitID, it->Prec, record, *row);
    }
}

QString TVLGridDTAModel_WDLV2::rawText(const TVLPadItemWDL& it) const
{
    int32_t raw = 0;
    // False means the record holds no value for this item, and the cell stays empty.
    if (!TVLValueEvalWDL::RawOf(it, fRec, raw))
        return QString();
    if (it.Group == WDL_GROUP_DI)
        return QString::number(raw);
    // The raw value is signed and 32 bits wide, so it is cut to its low 16 bits: -1 shows as FFFF
    // and not as eight digits.
    return QStringLiteral("%1").arg(quint32(raw) & 0xFFFFu, 4, 16, QChar(u'0')).toUpper();
}

QString TVLGridDTAModel_WDLV2::valueText(const TVLPadItemWDL& it) const
{
    int32_t raw = 0;
    if (!it.Sensor || !TVLValueEvalWDL::RawOf(it, fRec, raw))
        return QString();
    // Tested before the raw number output below, so values from ERR_VALUE upwards show a dash in
    // the admin view too.
    if (raw >= int32_t(ERR_VALUE))
        return QStringLiteral("-");
    // A digital input with a format string shows its number; without one it shows the ON or OFF
    // text further down.
    const bool asDigits = it.Group == WDL_GROUP_DI && !it.FormatStr.isEmpty();
    if (IsAdmin || asDigits)
        return QString::number(raw);
    const TVLValueWDL v = TVLValueEvalWDL(Target).Value(it, fRec);
    // Exactly 1 selects the ON text, and any other valid value the OFF text.
    if (it.Group == WDL_GROUP_DI && v.IsOk())
        return CP_ToUnicode(v.dValue == 1 ? it.Sensor->READ.sAliasON : it.Sensor->READ.sAliasOFF);
    // NoOutput leaves the cell blank, while the other failures show a dash.
    if (!v.IsOk())
        return v.Status == TVLValueStatusWDL::NoOutput ? QString() : QStringLiteral("-");
    // Len gives the significant digits and is held to 1..18: a Len of 0 counts as 1, and 25 as 18.
    return FloatToStrF(v.dValue, ffFixed, digits(it.Len), it.Prec);
}
