// The check list beside the graph: one row per curve of the element list, in the same
// order, with its text (first and second line split at "#") and its check box (the
// curve shown), and the selected row. The graph routines fill it; the window's list
// view shows it and reports clicks back.
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

class TProbeGraphListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TProbeGraphListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int Count() const { return int(fRows.size()); }
    void Clear();
    // Appends a row; returns its index.
    int Add(const QString& text, bool checked);
    void Delete(int row);
    // Moves row from to place to (both inside the list).
    void Move(int from, int to);
    QString Text(int row) const;
    void SetText(int row, const QString& text);
    bool Checked(int row) const;
    void SetChecked(int row, bool checked);
    // -1 when no row is selected.
    int ItemIndex() const { return fItemIndex; }
    void SetItemIndex(int row);
    // Every row drawn again (its curve sample changed).
    void Repaint();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void ItemIndexChanged(int row);

private:
    struct TRow {
        QString Text;
        bool Checked = false;
    };
    QList<TRow> fRows;
    int fItemIndex = -1;
};
