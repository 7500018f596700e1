// The devices of one access point, as the access-point page lists them below it: the
// device table's records through a proxy that keeps those whose "AccessPoint" is the
// access point's "Index". The device table itself stays whole, so that the device page
// beside it lists every device at the same time.
#pragma once

#include <QSortFilterProxyModel>

class TVLClientDataSet;
class TVLDataSetModel;

class TDbsLinksModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    // Over a model of the device table (not owned).
    TDbsLinksModel(TVLDataSetModel* devices, QObject* parent = nullptr);

    int AccessPoint() const { return fAccessPoint; }
    void SetAccessPoint(int index);
    // The device record of a row (its bookmark in the device table); 0 for none.
    quint64 RecordId(int row) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    TVLDataSetModel* fDevices;
    int fAccessPoint = 0;
};
