/*
 * Feeds a Qt table view from a recording list it does not own and keeps one check flag per row
 * beside it. SetList sizes the flags, and their number, not the live length of the list, decides
 * how many rows the view sees. Every access to a recording goes through ItemAt, which checks the
 * row against both. Changes to the flags are announced to the view and, through CheckedChanged, to
 * the surrounding window.
 */
#include "ManagerVkGrid.h"

#include <algorithm>

#include "ManagerVkList.h"

QColor GridCheckedColor()
{
    // The stored value has blue in the high byte and red in the low one, the reverse of the
    // argument order of QColor. 13744549 is 0xD1B9A5, which gives red 165, green 185 and blue 209.
    return QColor(int(GRID_CHECKED_COLOR & 0xFF), int((GRID_CHECKED_COLOR >> 8) & 0xFF),
                  int((GRID_CHECKED_COLOR >> 16) & 0xFF));
}

TManagerGridModel::TManagerGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TManagerGridModel::SetList(const TVLFileListVk* list)
{
    // List and flags change between begin and end of the reset, so the view drops its old indexes
    // and never pairs new flags with the old list.
    beginResetModel();
    fList = list;
    fChecked.assign(list ? size_t(list->size()) : 0, false);
    endResetModel();
    emit CheckedChanged();
}

int TManagerGridModel::rowCount(const QModelIndex& parent) const
{
    // The rows of the last refill: a list rebuilt since then shows no stale rows.
    return parent.isValid() ? 0 : int(fChecked.size());
}

int TManagerGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : GRID_COL_COUNT;
}

const TVLFileListItemVk* TManagerGridModel::ItemAt(int row) const
{
    // The list may have become shorter since SetList, so a row needs both a flag and an entry. An
    // invalid index has row -1 and ends here as well.
    if (!fList || row < 0 || size_t(row) >= fChecked.size() || row >= fList->size())
        return nullptr;
    return fList->at(row);
}

QVariant TManagerGridModel::data(const QModelIndex& index, int role) const
{
    const TVLFileListItemVk* item = ItemAt(index.row());
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == GRID_COL_CHECK ? QVariant() : QVariant(GridCellText(*item, index.column()));
    case Qt::CheckStateRole:
        if (index.column() == GRID_COL_CHECK)
            return IsChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        if (IsChecked(index.row()))
            return GridCheckedColor();
        return {};
    default:
        return {};
    }
}

bool TManagerGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != GRID_COL_CHECK || !ItemAt(index.row()))
        return false;
    // Only the full Qt::Checked value sets the flag; a partially checked state clears it.
    SetChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant TManagerGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return GridColumnCaption(section);
    if (role == Qt::CheckStateRole && section == GRID_COL_CHECK)
        return AllChecked() ? Qt::Checked : Qt::Unchecked;
    return {};
}

Qt::ItemFlags TManagerGridModel::flags(const QModelIndex& index) const
{
    if (!ItemAt(index.row()))
        return Qt::NoItemFlags;
    // Only the check box can be changed.
    if (index.column() == GRID_COL_CHECK)
        return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    // Selectable is left out on purpose of the check column: rows are picked by their check boxes
    // alone.
    return Qt::ItemIsEnabled;
}

bool TManagerGridModel::IsChecked(int row) const
{
    return row >= 0 && size_t(row) < fChecked.size() && fChecked[size_t(row)];
}

void TManagerGridModel::SetChecked(int row, bool checked)
{
    // An unchanged flag sends no signals, which keeps a handler that sets the same state again
    // from looping.
    if (row < 0 || size_t(row) >= fChecked.size() || fChecked[size_t(row)] == checked)
        return;
    fChecked[size_t(row)] = checked;
    // The whole row is reported, not just the check cell, because the background colour of each
    // cell depends on the flag.
    emit dataChanged(index(row, 0), index(row, GRID_COL_COUNT - 1));
    // One row can flip the caption's box: with two of three rows checked, checking the third turns
    // AllChecked to true.
    emit headerDataChanged(Qt::Horizontal, GRID_COL_CHECK, GRID_COL_CHECK);
    emit CheckedChanged();
}

bool TManagerGridModel::AllChecked() const
{
    // std::all_of yields true for an empty range, so without the first test an empty grid would
    // show a checked caption.
    return !fChecked.empty() && std::all_of(fChecked.begin(), fChecked.end(), [](bool c) { return c; });
}

void TManagerGridModel::SetAllChecked(bool checked)
{
    if (fChecked.empty())
        return;
    std::fill(fChecked.begin(), fChecked.end(), checked);
    emit dataChanged(index(0, 0), index(rowCount() - 1, GRID_COL_COUNT - 1));
    emit headerDataChanged(Qt::Horizontal, GRID_COL_CHECK, GRID_COL_CHECK);
    emit CheckedChanged();
}

int TManagerGridModel::CheckedCount() const
{
    return int(std::count(fChecked.begin(), fChecked.end(), true));
}

QList<const TVLFileListItemVk*> TManagerGridModel::CheckedItems() const
{
    QList<const TVLFileListItemVk*> items;
    // ItemAt gives null for a checked row beyond the end of a list that has shrunk since SetList,
    // so an entry can be null.
    for (size_t r = 0; r < fChecked.size(); ++r)
        if (fChecked[r])
            items.append(ItemAt(int(r)));
    return items;
}
