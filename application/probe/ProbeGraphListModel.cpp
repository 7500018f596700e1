#include "ProbeGraphListModel.h"

void TProbeGraphListModel::Clear()
{
    beginResetModel();
    fRows.clear();
    endResetModel();
    SetItemIndex(-1);
}

int TProbeGraphListModel::Add(const QString& text, bool checked)
{
    const int row = Count();
    beginInsertRows(QModelIndex(), row, row);
    fRows.append({text, checked});
    endInsertRows();
    return row;
}

void TProbeGraphListModel::Delete(int row)
{
    if (row < 0 || row >= Count())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    fRows.removeAt(row);
    endRemoveRows();
    if (fItemIndex >= Count())
        SetItemIndex(Count() - 1);
}

void TProbeGraphListModel::Move(int from, int to)
{
    if (from < 0 || to < 0 || from >= Count() || to >= Count() || from == to)
        return;
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    fRows.move(from, to);
    endMoveRows();
}

QString TProbeGraphListModel::Text(int row) const
{
    return row >= 0 && row < Count() ? fRows.at(row).Text : QString();
}

void TProbeGraphListModel::SetText(int row, const QString& text)
{
    if (row < 0 || row >= Count() || fRows.at(row).Text == text)
        return;
    fRows[row].Text = text;
    emit dataChanged(index(row), index(row));
}

bool TProbeGraphListModel::Checked(int row) const
{
    return row >= 0 && row < Count() && fRows.at(row).Checked;
}

void TProbeGraphListModel::SetChecked(int row, bool checked)
{
    if (row < 0 || row >= Count() || fRows.at(row).Checked == checked)
        return;
    fRows[row].Checked = checked;
    emit dataChanged(index(row), index(row), {Qt::CheckStateRole});
}

void TProbeGraphListModel::SetItemIndex(int row)
{
    const int r = row >= 0 && row < Count() ? row : -1;
    if (r == fItemIndex)
        return;
    fItemIndex = r;
    emit ItemIndexChanged(r);
}

void TProbeGraphListModel::Repaint()
{
    if (Count() > 0)
        emit dataChanged(index(0), index(Count() - 1));
}

int TProbeGraphListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count();
}

QVariant TProbeGraphListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return {};
    const TRow& r = fRows.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return r.Text;
    case Qt::CheckStateRole: return r.Checked ? Qt::Checked : Qt::Unchecked;
    default: return {};
    }
}

bool TProbeGraphListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole)
        return false;
    SetChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TProbeGraphListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}
