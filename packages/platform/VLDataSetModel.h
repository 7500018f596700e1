// A table model over the records shown by a TVLClientDataSet, one column per chosen
// field, for the grids of the database dialogs. The model follows the data set: new,
// changed and re-sorted records appear at once, and a pure re-ordering keeps the
// view's selection on the same records.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

class TVLClientDataSet;

struct TVLDataSetColumn {
    QString FieldName;
    QString Title;
    int Width = 0;
};

class TVLDataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TVLDataSetModel(TVLClientDataSet* ds, const QList<TVLDataSetColumn>& columns, QObject* parent = nullptr);

    TVLClientDataSet* DataSet() const { return FDataSet; }
    const TVLDataSetColumn& Column(int column) const { return FColumns.at(column); }
    int FieldIndexOfColumn(int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void Follow();
    TVLClientDataSet* FDataSet;
    QList<TVLDataSetColumn> FColumns;
    QList<quint64> FIds;  // record of each row as last published
};
