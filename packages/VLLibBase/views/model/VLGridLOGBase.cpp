/*
 * Turns the items of an event-log file into table cells in two stages. Init binds the file and
 * fixes rows, columns and headers while the cells stay blank; DrawValuesFromFile binds it again
 * and releases the cell texts. From then on data goes through CellText, which maps the visible
 * column to a TColumn, and ItemText, which fetches the item and formats one part of it. Subclasses
 * supply the widths, the device's kind of clock, the raw time and the entry text.
 */
#include "VLGridLOGBase.h"

#include <cstring>
#include <limits>

#include "VLCodePage.h"
#include "VLDateFormat.h"
#include "VLFiles.h"
#include "VLTime.h"
#include "VLTools.h"

TVLGridLOGBase::TVLGridLOGBase(QObject* parent) : QAbstractTableModel(parent) {}

// The count is cleared first, so a bind that fails leaves no stale rows behind. True needs at
// least one item: an empty log counts as a failure.
bool TVLGridLOGBase::bind()
{
    fItems = 0;
    if (!FileLOG)
        return false;
    FileLOG->Init(VLX_LOG_SIZE);
    if (!FileLOG->IsInitDone() || !Buffer.Init(FileLOG->GetPath(), VLX_LOG_SIZE))
        return false;
    fItems = FileLOG->NumOfRec();
    return fItems > 0;
}

bool TVLGridLOGBase::Init()
{
    beginResetModel();
    fColumns = 1;
    fFilled = false;
    fShown = bind();
    if (fShown)
        fColumns = IsAdmin ? 6 : 5;
    endResetModel();
    return fShown;
}

void TVLGridLOGBase::DrawValuesFromFile()
{
    beginResetModel();
    fFilled = bind();
    endResetModel();
}

int TVLGridLOGBase::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !fShown)
        return 0;
    // Qt counts rows in int, the file in 64 bits.
    return int(qMin<qint64>(fItems, std::numeric_limits<int>::max()));
}

int TVLGridLOGBase::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : fColumns;
}

// Expects a column already checked against fColumns. With five columns, 0 stays colNumber, 1
// becomes colDate and 4 becomes colEntry; with six the numbers match the enum, whose order
// therefore must not change.
TVLGridLOGBase::TColumn TVLGridLOGBase::Column(int column) const
{
    // Without the raw-time column the date is the second column.
    if (column >= colRawTime && fColumns < 6)
        ++column;
    return TColumn(column);
}

QString TVLGridLOGBase::HeaderText(int column) const
{
    if (!fShown || column < 0 || column >= fColumns)
        return QString();
    switch (Column(column)) {
    case colNumber: return QStringLiteral("Nr.");
    case colRawTime: return QStringLiteral("T");
    case colDate: return QStringLiteral("Datum");
    case colTime: return QStringLiteral("Uhrzeit");
    case colUser: return QStringLiteral("ID");
    case colEntry: return QStringLiteral("Eintrag");
    }
    return QString();
}

int TVLGridLOGBase::ColWidth(int column) const
{
    if (!fShown || column < 0 || column >= fColumns)
        return -1;
    const TWidths w = Widths();
    switch (Column(column)) {
    case colNumber: return w.Number;
    case colRawTime: return w.RawTime;
    case colDate: return w.Date;
    case colTime: return w.Time;
    case colUser: return w.User;
    case colEntry: return w.Entry;
    }
    return -1;
}

quint32 TVLGridLOGBase::DisplayTime(quint32 stored) const
{
    // Both settings are handed over at each call, so a change of TimeAsUTC takes effect with the
    // next cell read.
    fDisplayTime.Set(DeviceIsUTC(), TimeAsUTC);
    return fDisplayTime(stored);
}

QString TVLGridLOGBase::CellText(int column, int index) const
{
    if (column < 0 || column >= fColumns)
        return QString();
    return ItemText(Column(column), index);
}

bool TVLGridLOGBase::Item(int index, TVLFileLOGItem& item) const
{
    if (!fFilled || index < 0 || index >= fItems)
        return false;
    const uchar* data = Buffer.Fetch(quint32(index));
    if (!data)
        return false;
    // Copied out bytewise, since a pointer into the record window need not be aligned for the
    // item.
    std::memcpy(&item, data, sizeof item);
    return true;
}

QString TVLGridLOGBase::ItemText(TColumn what, int index) const
{
    TVLFileLOGItem item;
    if (!Item(index, item))
        return QString();
    const quint32 shown = DisplayTime(item.Time);
    switch (what) {
    case colNumber: return QString::number(index + 1);
    case colRawTime: return QString::number(RawTime(item.Time));
    case colDate: return FormatDateTime(QStringLiteral("dd.mm.yyyy"), TIME_GetWin32Time(shown));
    case colTime: return FormatDateTime(QStringLiteral("hh:mm:ss"), TIME_GetWin32Time(shown));
    case colUser: return CP_ToUnicode(TOOL_UserStr(item.User));
    case colEntry: return EntryText(item, shown);
    }
    return QString();
}

QVariant TVLGridLOGBase::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return QVariant();
    return CellText(index.column(), index.row());
}

QVariant TVLGridLOGBase::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers stay empty, where the Qt base class would number the rows itself.
    if (orientation != Qt::Horizontal)
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    return HeaderText(section);
}
