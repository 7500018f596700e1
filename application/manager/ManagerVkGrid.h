// The recording grid's model: one row per recording of the grid's list (none for an
// empty list), a check-box column whose caption checks or unchecks every row, the
// texts of the eight recording columns, and the checked rows in the selection colour.
// Every refill clears the checks.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <vector>

#include "VLListDeclVk.h"

// The colour of checked rows, 0x00BBGGRR 13744549 as stored.
inline constexpr quint32 GRID_CHECKED_COLOR = 13744549;
QColor GridCheckedColor();
// The height of a grid row in pixels.
constexpr int GRID_ROW_HEIGHT = 19;

class TManagerGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TManagerGridModel(QObject* parent = nullptr);

    // Shows the list (not owned; it must outlive the next SetList) with every row
    // unchecked. ListToAdvGrid of the main window.
    void SetList(const TVLFileListVk* list);
    const TVLFileListVk* List() const { return fList; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool IsChecked(int row) const;
    void SetChecked(int row, bool checked);
    // The caption's check box: checked while every row is.
    bool AllChecked() const;
    void SetAllChecked(bool checked);
    // Counted from the rows themselves, so it cannot drift from what is shown.
    int CheckedCount() const;
    // The recordings of the checked rows, top row first.
    QList<const TVLFileListItemVk*> CheckedItems() const;
    // The recording of a row (0-based); null outside the list.
    const TVLFileListItemVk* ItemAt(int row) const;

signals:
    void CheckedChanged();

private:
    const TVLFileListVk* fList = nullptr;
    std::vector<bool> fChecked;
};
