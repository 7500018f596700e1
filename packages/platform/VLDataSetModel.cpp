/*
 * Presents the records of a data set to Qt views as display text, with rows in the data set's own
 * order and columns taken from the chosen fields. The constructor takes a snapshot of the record
 * ids. From then on DataChanged leads to Follow, which compares the current ids with that snapshot
 * and announces a reset, a re-ordering or changed cells before the views read the values again.
 */
#include "VLDataSetModel.h"

#include <QSet>

#include "VLClientDataSet.h"

TVLDataSetModel::TVLDataSetModel(TVLClientDataSet* ds, const QList<TVLDataSetColumn>& columns, QObject* parent)
    : QAbstractTableModel(parent), FDataSet(ds), FColumns(columns)
{
    for (int i = 0; i < ds->RecordCount(); ++i)
        FIds.append(ds->RecordId(i));
    connect(ds, &TVLClientDataSet::DataChanged, this, &TVLDataSetModel::Follow);
}

int TVLDataSetModel::FieldIndexOfColumn(int column) const
{
    return column >= 0 && column < FColumns.size() ? FDataSet->FieldIndex(FColumns.at(column).FieldName) : -1;
}

int TVLDataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FIds.size());
}

int TVLDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FColumns.size());
}

QVariant TVLDataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    const int field = FieldIndexOfColumn(index.column());
    // The value is read live by row number, so FIds has to describe the same order as the data
    // set.
    const QVariant v = FDataSet->ViewValue(index.row(), field);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.isValid() ? QVariant(v.toString()) : QVariant();
}

QVariant TVLDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FColumns.size())
        return FColumns.at(section).Title;
    return QVariant();
}

void TVLDataSetModel::Follow()
{
    QList<quint64> ids;
    for (int i = 0; i < FDataSet->RecordCount(); ++i)
        ids.append(FDataSet->RecordId(i));
    // The sets ignore order, so ids 3,1,2 match 1,2,3; comparing the sizes first catches
    // duplicates, which a set would swallow.
    const bool sameSet = ids.size() == FIds.size() && QSet<quint64>(ids.cbegin(), ids.cend()) ==
                                                          QSet<quint64>(FIds.cbegin(), FIds.cend());
    if (!sameSet) {
        beginResetModel();
        FIds = ids;
        endResetModel();
        return;
    }
    if (ids != FIds) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        // FIds still holds the old order here and must until the loop ends. With old ids 5,7,9 and
        // new ids 9,5,7, an index on row 0 moves to row 1.
        for (const QModelIndex& idx : before)
            after.append(index(int(ids.indexOf(FIds.value(idx.row()))), idx.column()));
        FIds = ids;
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    // The signal does not say which values changed, so the whole table is reported, also after a
    // re-ordering. An empty table has no corner cells to name.
    if (!FIds.isEmpty())
        emit dataChanged(index(0, 0), index(int(FIds.size()) - 1, int(FColumns.size()) - 1));
}
