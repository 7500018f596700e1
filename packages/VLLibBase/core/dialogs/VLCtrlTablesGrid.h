// A grid listing the measurement tables of a folder: name, description, number of
// samples, duration and file.
#pragma once

#include <QTableWidget>

class TVLCtrlTableList;

class TVLCtrlTablesGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TVLCtrlTablesGrid(QWidget* owner = nullptr);
    // Nothing without a list.
    void DrawList(const TVLCtrlTableList* list);
};
