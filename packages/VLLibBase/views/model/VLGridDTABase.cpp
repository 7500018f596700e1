/*
 * Serves a bound data file to Qt views as a table, reading records when a cell needs them.
 * BindFile sets up the record window first and the data file after it; until that succeeds the
 * table has no rows. A cell request goes from data to the derived class's CellText, which calls
 * Row to load the record and can pass time columns on to TimeCell. Row keeps the last record read,
 * and dateText the last day formatted, so both must be dropped when the file or the settings
 * change, which Repaint does.
 */
#include "VLGridDTABase.h"

#include <cstring>
#include <limits>

#include "VLDateFormat.h"
#include "VLFiles.h"
#include "VLFloatFormat.h"
#include "VLPad.h"
#include "VLRecordStream.h"
#include "VLTextBuffer.h"
#include "VLTime.h"
#include "VLValue.h"

TVLGridDTABase::TVLGridDTABase(QObject* parent) : QAbstractTableModel(parent)
{
    // Hooked to the model's own signals, so resets and column insertions made by derived classes
    // also update the counts that Repaint compares.
    auto remember = [this] {
        fShownRows = rowCount();
        fShownCols = columnCount();
    };
    connect(this, &QAbstractItemModel::modelReset, this, remember);
    connect(this, &QAbstractItemModel::columnsInserted, this, remember);
}

bool TVLGridDTABase::BindFile(int recSize)
{
    beginResetModel();
    fRowIndex = -1;
    // The order of the tests matters: the path is asked for only with a file and a positive size,
    // and the data file is initialised only once the window has accepted that size.
    fIsInit = FileDTA && recSize > 0 && Buffer.Init(FileDTA->GetPath(), quint32(recSize));
    if (fIsInit)
        FileDTA->Init(recSize);
    endResetModel();
    return fIsInit;
}

void TVLGridDTABase::Unbind()
{
    beginResetModel();
    fIsInit = false;
    fRowIndex = -1;
    endResetModel();
}

void TVLGridDTABase::Repaint()
{
    fRowIndex = -1;
    fDay.Known = false;
    const int rows = rowCount();
    const int cols = columnCount();
    // A view keeps its place when only the cells changed; new columns or rows reset it.
    if (rows != fShownRows || cols != fShownCols) {
        beginResetModel();
        endResetModel();
    } else if (cols > 0) {
        // dataChanged covers cells alone, so the header needs its own signal.
        emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
        if (rows > 0)
            emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
    }
}

int TVLGridDTABase::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !fIsInit || !FileDTA)
        return 0;
    return int(qMin<qint64>(FileDTA->NumOfRec(), std::numeric_limits<int>::max()));
}

QVariant TVLGridDTABase::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    return CellText(index.column(), index.row());
}

QVariant TVLGridDTABase::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignLeft | Qt::AlignTop);
    if (role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QVariant();
    return HeaderLines(section).join(u'\n');
}

const TVLGridDTABase::TRow* TVLGridDTABase::Row(int record) const
{
    if (!fIsInit || record < 0)
        return nullptr;
    // The cells of a row share one read. A failed read is remembered as well and is not tried
    // again until another record is asked for or the index is reset.
    if (record == fRowIndex)
        return fRowOk ? &fRow : nullptr;
    // Set before the fetches, so that each early return below leaves this record marked as failed.
    fRowIndex = record;
    fRowOk = false;
    fRow = TRow();
    // The previous record first: from it on the window then also holds this one.
    if (record >= 1) {
        const uchar* prev = Buffer.Fetch(quint32(record - 1));
        if (!prev)
            return nullptr;
        // The time is copied out at once, because the next Fetch may refill the window that prev
        // points into.
        fRow.PrevTime = VLRecordTime(prev);
    } else {
        fRow.PrevTime = FileDTA->First();
    }
    const uchar* cur = Buffer.Fetch(quint32(record));
    if (!cur)
        return nullptr;
    fRow.Time = VLRecordTime(cur);
    UnpackRecord(cur, qsizetype(Buffer.RecSize()));
    fRow.IsMarker = (fRow.Time & VLX_TIME_MARKER_BIT) != 0;
    // Without an initialised log file a marker row keeps this blank entry, whose What tells the
    // cells that nothing was found.
    std::memset(&fRow.Log, 0, sizeof fRow.Log);
    fRow.Log.What = VLX_LOG_WHAT_NONE;
    if (fRow.IsMarker && FileLOG && FileLOG->IsInitDone())
        FileLOG->SeekItem(fRow.Time & VLX_TIME_MASK, fRow.Log);
    fRowOk = true;
    return &fRow;
}

quint32 TVLGridDTABase::DisplayTime(quint32 stored) const
{
    // TimeAsUTC is a public field that can change without a signal, so both settings are handed
    // over at each call.
    fDisplayTime.Set(DeviceIsUTC(), TimeAsUTC);
    return fDisplayTime(stored);
}

QString TVLGridDTABase::dateText(const QString& format, quint32 shown) const
{
    if (format != fDay.Format || !fDay.Known) {
        fDay.Format = format;
        fDay.DateOnly = !VL_DateTimeFieldsUsed(format).Time;
        fDay.Known = true;
        fDay.Index = -1;
    }
    // Times 1641600000 and 1641686399 both give day 19000 and share one text. A pattern with time
    // fields skips this cache, since its text differs within the day.
    const qint64 day = shown / 86400;
    if (fDay.DateOnly && day == fDay.Index)
        return fDay.Text;
    QString text = FormatDateTime(format, TIME_GetWin32Time(shown));
    if (fDay.DateOnly) {
        fDay.Index = day;
        fDay.Text = text;
    }
    return text;
}

QString TVLGridDTABase::TimeCell(int kind, const QString& format, int unitID, int prec, int record,
                                 const TRow& row) const
{
    // The marker flag is a bit of the stored time word. It has to go before the time is subtracted
    // or shown as a number.
    const quint32 time = row.Time & VLX_TIME_MASK;
    auto seconds = [&](quint32 since) {
        const quint32 diff = time - since;
        // A unit outside 0..255 becomes 0; the bare cast would turn 261 into unit 5.
        const quint8 unit = unitID >= 0 && unitID <= 255 ? quint8(unitID) : 0;
        return FloatToStrF(VALUE_BaseValToUnitVal(unit, double(diff)), ffFixed, 12, prec);
    };
    switch (kind) {
    case PAD_DTA_INDEX: {
        TVLTextBuffer text;
        text.AddNumber(unsigned(record) + 1);
        return text.Take();
    }
    case PAD_DTA_DATE: return dateText(format, DisplayTime(row.Time));
    case PAD_DTA_TIME: return FormatDateTime(format, TIME_GetWin32Time(DisplayTime(row.Time)));
    case PAD_DTA_TOFFSET: return seconds(FileDTA ? FileDTA->First() : 0);
    case PAD_DTA_TDIFF: return seconds(row.PrevTime & VLX_TIME_MASK);
    case PAD_DTA_TDIG: return QString::number(time);
    default: return QString();
    }
}
