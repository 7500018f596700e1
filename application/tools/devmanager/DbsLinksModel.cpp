/*
 * Narrows the device model to rows whose "AccessPoint" equals a stored number and turns a view row
 * back into a record id.
 */
#include "DbsLinksModel.h"

#include "VLClientDataSet.h"
#include "VLDataSetModel.h"

TDbsLinksModel::TDbsLinksModel(TVLDataSetModel* devices, QObject* parent)
    : QSortFilterProxyModel(parent), fDevices(devices)
{
    setSourceModel(devices);
    setDynamicSortFilter(true);
}

void TDbsLinksModel::SetAccessPoint(int index)
{
    // The same number again returns here, so the rows are not filtered anew for nothing.
    if (index == fAccessPoint)
        return;
    fAccessPoint = index;
    invalidateRowsFilter();
}

quint64 TDbsLinksModel::RecordId(int row) const
{
    const QModelIndex source = mapToSource(index(row, 0));
    return source.isValid() ? fDevices->DataSet()->RecordId(source.row()) : 0;
}

bool TDbsLinksModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const TVLClientDataSet* ds = fDevices->DataSet();
    return ds->ViewValue(sourceRow, ds->FieldIndex(QStringLiteral("AccessPoint"))).toInt() == fAccessPoint;
}
