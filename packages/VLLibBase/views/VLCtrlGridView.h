// The grid under both control-order lists: four columns (symbol, order, start, stop),
// a fixed header row and one row per order, every cell drawn from the device model by
// the grid itself. The owner sets the model and the images, the row count (orders + 1)
// and repaints after it has read the orders.
#pragma once

#include <QImage>
#include <QList>
#include <QTableView>

#include "VLGridCtrlCells.h"

class TVLCtrlGridView : public QTableView {
    Q_OBJECT
public:
    // The symbols (VLCtrlGridImages() gives ours), not owned; without them the grid
    // stays blank, header included.
    const QList<QImage>* Images = nullptr;
    bool DrawAll = false;  // kept for the forms; the drawing does not read it

    // Rows including the header row (at least 1).
    void SetRowCount(int rows);
    int RowCount() const;
    void Redraw();

    // What a cell shows now (nothing without model or images).
    TVLCtrlCell Cell(int column, int row) const;
    bool CanDraw() const { return HasTarget() && Images; }
    // Paints the cell of column and row (row 0: the header) into rect.
    void DrawCtrlCell(QPainter& painter, int column, int row, const QRect& rect) const;

protected:
    explicit TVLCtrlGridView(QWidget* parent);
    virtual bool HasTarget() const = 0;
    virtual TVLCtrlOrders Orders() const = 0;

private:
    class TModel;
    TModel* fModel;
};

// The grid of one family's device model (not owned).
template <class TDevice>
class TVLCtrlGridOf : public TVLCtrlGridView {
public:
    explicit TVLCtrlGridOf(QWidget* parent = nullptr) : TVLCtrlGridView(parent) {}
    TDevice* Target = nullptr;

protected:
    bool HasTarget() const override { return Target; }
    TVLCtrlOrders Orders() const override { return VLCtrlOrdersOf(*Target); }
};
