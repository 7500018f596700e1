/*
 * Computes the cells and headers of the probe loggers' value table from column objects that each
 * carry their own kind, channel, unit and mode. The owner sets Target and FileDTA, calls Init and
 * adds columns; after that CellText asks the base class for the row, which decodes the record into
 * fRec through UnpackRecord. Channel columns convert their raw value from fRec, marker rows show
 * log text instead, and the remaining kinds go to the base class's TimeCell. fRec holds one record
 * at a time, so it may be read only after Row has succeeded for the record wanted.
 */
#include "VLGridDTAModel.h"

#include "VLCodePage.h"
#include "VLDecl.h"
#include "VLFloatFormat.h"
#include "VLGridLogText.h"
#include "VLString.h"
#include "VLTools.h"
#include "VLTrace.h"
#include "VLValueEvalQDL.h"

TVLGridDTAModel::TVLGridDTAModel(QObject* parent) : TVLGridDTABase(parent)
{
    Pad.NumOfItem = 0;
}

bool TVLGridDTAModel::Init()
{
    // The record size comes from the target. Without one an earlier binding must end too, because
    // UnpackRecord uses Target without a test.
    if (!Target) {
        Unbind();
        return false;
    }
    return BindFile(Target->READ.iRecSizeWithT);
}

void TVLGridDTAModel::Clear()
{
    beginResetModel();
    PadList.clear();
    // The set holds bare column addresses. It is emptied with the columns, since a later column
    // could get the same address and its warning would then be swallowed.
    fAngleReported.clear();
    endResetModel();
}

TVLPadListItem& TVLGridDTAModel::AddColumn(std::unique_ptr<TVLPadListItem> column)
{
    // The new column's index is the size before the insertion, and Qt needs the begin call before
    // the list grows. The reference returned stays valid when more columns follow, because the
    // vector moves the pointers and not the column objects.
    const int at = int(PadList.size());
    beginInsertColumns(QModelIndex(), at, at);
    PadList.push_back(std::move(column));
    endInsertColumns();
    return *PadList.back();
}

void TVLGridDTAModel::UpdatePadListOUTPUTandPARAM()
{
    for (auto& col : PadList) {
        // Columns without a channel keep their OUTPUT, from which the time difference columns take
        // their unit and decimals.
        if (!col->pSensor)
            continue;
        col->OUTPUT.iUnitID = col->pSensor->READ.OUTPUT.iUnitID;
        col->OUTPUT.iPrec = col->pSensor->READ.OUTPUT.iPrec;
        col->TakeParam(col->pSensor->READ.PARAM, false);
    }
}

void TVLGridDTAModel::UpdatePadListOUTPUTandPARAMSelf()
{
    for (auto& col : PadList)
        if (col->pSensor)
            col->TakeParam(col->pSensor->READ.PARAM, false);
}

int TVLGridDTAModel::FindIndexOfPrsSensor() const
{
    // Searched from the end, so the first hit is the last such column: with pressure channels in
    // columns 3 and 5 the result is 5.
    for (int c = int(PadList.size()) - 1; c >= 0; --c)
        if (PadList[size_t(c)]->pSensor && PadList[size_t(c)]->pSensor->IsPrsSensor())
            return c;
    return -1;
}

void TVLGridDTAModel::SetPrsModeID(quint8 mode)
{
    // One column at most changes its mode; without a pressure channel the call does nothing.
    const int c = FindIndexOfPrsSensor();
    if (c >= 0)
        PadList[size_t(c)]->OUTPUT.iModeID = mode;
}

void TVLGridDTAModel::SetAIModeID(quint8 mode)
{
    for (auto& col : PadList)
        if (col->pSensor && col->pSensor->IsAI_asAbstich())
            col->OUTPUT.iModeID = mode;
}

QString TVLGridDTAModel::GetLOGStr(const TVLFileLOGItem& item) const
{
    return Target ? ::GetLOGStr(item, *Target) : QString();
}

int TVLGridDTAModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(PadList.size());
}

const TVLPadListItem* TVLGridDTAModel::column(int c) const
{
    // An index out of range gives nullptr, which the callers turn into a blank cell, a blank
    // header or the width -1.
    return c >= 0 && c < int(PadList.size()) ? PadList[size_t(c)].get() : nullptr;
}

void TVLGridDTAModel::UnpackRecord(const uchar* data, qsizetype size) const
{
    Target->BinToRecBuffer(data, size, fRec);
}

int TVLGridDTAModel::ColWidth(int c) const
{
    const TVLPadListItem* col = column(c);
    if (!col)
        return -1;
    switch (col->iWhat) {
    case PAD_DTA_INDEX: return 50;
    case PAD_DTA_DATE:
    case PAD_DTA_TIME:
    case PAD_DTA_TDIG: return 64;
    case PAD_DTA_TOFFSET:
    case PAD_DTA_TDIFF: return 48;
    case PAD_DTA_SEN: return col->pSensor && col->pSensor->IsAI() ? 86 : 72;
    case PAD_DTA_SENDIG: return 36;
    case PAD_DTA_LOG: return 512;
    case PAD_DTA_USER: return 24;
    default: return -1;
    }
}

QStringList TVLGridDTAModel::HeaderLines(int c) const
{
    // Three empty lines to start with, so kinds that fill just the first one still give a header
    // of three lines.
    QStringList lines(3);
    const TVLPadListItem* col = column(c);
    if (!col || !IsInit())
        return lines;
    const QString utc = TimeAsUTC && DeviceIsUTC() ? QStringLiteral("UTC") : QString();
    switch (col->iWhat) {
    case PAD_DTA_INDEX: lines[0] = QStringLiteral("Nr."); break;
    case PAD_DTA_DATE: lines = {QStringLiteral("Datum"), utc, QString()}; break;
    case PAD_DTA_TIME: lines = {QStringLiteral("Uhrzeit"), utc, QString()}; break;
    case PAD_DTA_TOFFSET:
        lines = {QStringLiteral("Zeit seit"), QStringLiteral("erster Ms."), STR_Unit(col->OUTPUT.iUnitID)};
        break;
    case PAD_DTA_TDIFF:
        lines = {QStringLiteral("Zeit-"), QStringLiteral("differenz"), STR_Unit(col->OUTPUT.iUnitID)};
        break;
    case PAD_DTA_TDIG: lines = {QStringLiteral("Zeit"), QString(), QStringLiteral("digital")}; break;
    case PAD_DTA_SEN: {
        const TSensor* s = col->pSensor;
        if (!s)
            break;
        // An alias wins over the sensor name. Analog inputs without one get their number added,
        // counted from 1: iSenChn 0 shows as 1.
        if (s->IsAlias())
            lines[0] = CP_ToUnicode(s->READ.ALIAS.sAlias);
        else if (s->IsAI())
            lines[0] = STR_Sensor(s->iSensorID) + u' ' + QString::number(col->iSenChn + 1);
        else
            lines[0] = STR_Sensor(s->iSensorID);
        lines[1] = (s->IsLF20() ? QStringLiteral("(Ref. 20C) ") : QString()) +
                   STR_ModeSen(col->OUTPUT.iModeID, s->iSensorID);
        // An analog input's alias unit comes first. The redox case takes the sensor's own unit, as
        // valueText does, so that header and values agree.
        if (s->IsAI() && s->IsAliasUnit())
            lines[2] = CP_ToUnicode(s->READ.ALIAS.sAliasUnit);
        else if (s->iSensorID == SENSOR_ID_RDX)
            lines[2] = STR_Unit(s->iSensorUnitID);
        else
            lines[2] = STR_Unit(col->OUTPUT.iUnitID);
        break;
    }
    case PAD_DTA_SENDIG:
        lines = {QStringLiteral("[%1]").arg(col->iSenChn), QString(), QStringLiteral("digital")};
        break;
    case PAD_DTA_LOG: lines[0] = QStringLiteral("Aktion"); break;
    case PAD_DTA_USER: lines[0] = QStringLiteral("ID"); break;
    default: break;
    }
    return lines;
}

QString TVLGridDTAModel::CellText(int c, int record) const
{
    const TVLPadListItem* col = column(c);
    if (!col || !IsInit())
        return QString();
    // This call also fills fRec for the record, so it must come before any branch that reads a raw
    // value.
    const TRow* row = Row(record);
    if (!row)
        return QString();
    switch (col->iWhat) {
    case PAD_DTA_SEN: return valueText(*col, *row);
    case PAD_DTA_SENDIG:
        // Marker records show no channel value, and iRecChn is checked because it indexes the
        // fixed value array.
        if (row->IsMarker || col->iRecChn < 0 || col->iRecChn >= TARGET_MAX_SEN)
            return QString();
        // Padded to four hexadecimal digits: a raw value of 687 shows as 02AF.
        return QStringLiteral("%1").arg(fRec.Value[size_t(col->iRecChn)], 4, 16, QChar(u'0')).toUpper();
    case PAD_DTA_LOG: return row->IsMarker ? GetLOGStr(row->Log) : QString();
    case PAD_DTA_USER: return row->IsMarker ? CP_ToUnicode(TOOL_UserStr(row->Log.User)) : QString();
    default: return TimeCell(col->iWhat, col->sFormat, col->OUTPUT.iUnitID, col->OUTPUT.iPrec, record, *row);
    }
}

QString TVLGridDTAModel::valueText(const TVLPadListItem& col, const TRow& row) const
{
    TSensor* s = col.pSensor;
    if (row.IsMarker || !s || col.iRecChn < 0 || col.iRecChn >= TARGET_MAX_SEN)
        return QString();
    const quint16 raw = fRec.Value[size_t(col.iRecChn)];
    // Built anew for each cell, so a changed section list or switch takes effect without any state
    // to reset.
    TVLValueEvalQDL eval(*Target);
    eval.SetAngleRule(TVLAngleRuleQDL::LevelSensors);
    if (TOCSection && TOCSectionList)
        eval.SetSections(TOCSectionList);
    // A redox channel is shown in its own unit, whatever the column says.
    const quint8 unit = s->iSensorID == SENSOR_ID_RDX ? s->iSensorUnitID : col.OUTPUT.iUnitID;
    // Marker rows have already returned, so row.Time carries no marker bit here.
    const TVLValueQDL v = eval.Value(*s, raw, row.Time, {col.OUTPUT.iModeID, unit}, &col.PARAM);
    if (v.IsOk())
        return FloatToStrF(v.dValue, ffFixed, 12, col.OUTPUT.iPrec);
    // The trace is tested before the insertion; otherwise a column would count as reported while
    // nobody was listening. insert yields true just the first time, which limits the warning to
    // one per column until Clear.
    if (v.Status == TVLValueStatusQDL::BadAngle && Trace() && fAngleReported.insert(&col).second)
        Trace()->TraceIt(1, svWARNING,
                         QStringLiteral("Value table: an inclination of %1 degrees cannot be corrected (channel %2)")
                             .arg(col.PARAM.GetAngle())
                             .arg(col.iSenChn + 1));
    // A dash means that a value exists but could not be converted, while a missing channel leaves
    // the cell empty.
    return QStringLiteral("-");
}
