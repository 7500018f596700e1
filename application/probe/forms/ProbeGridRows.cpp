/*
 * Finds the grid row of a widget by searching its parent's layouts from the top down, then returns
 * the row's caption or hides its cells. Both functions do nothing for a null widget or one without
 * a parent or grid.
 */
#include "ProbeGridRows.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace {

// The grid below the parent's layout that holds w, and w's row in it.
QGridLayout* gridOf(QLayout* layout, QWidget* w, int& row)
{
    // The recursion ends here too, since an item that is no layout returns null from layout().
    if (!layout)
        return nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        const int i = grid->indexOf(w);
        // indexOf sees only items placed directly in this grid; otherwise the loop below goes into
        // nested layouts.
        if (i >= 0) {
            int column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            return grid;
        }
    }
    for (int i = 0; i < layout->count(); ++i)
        if (QGridLayout* g = gridOf(layout->itemAt(i)->layout(), w, row))
            return g;
    return nullptr;
}

}  // namespace

QLabel* ProbeRowCaption(QWidget* w)
{
    int row = 0;
    QGridLayout* grid = w && w->parentWidget() ? gridOf(w->parentWidget()->layout(), w, row) : nullptr;
    if (!grid)
        return nullptr;
    QLayoutItem* item = grid->itemAtPosition(row, 0);
    return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
}

void ProbeHideRow(QWidget* w)
{
    int row = 0;
    QGridLayout* grid = w && w->parentWidget() ? gridOf(w->parentWidget()->layout(), w, row) : nullptr;
    if (!grid)
        return;
    // A widget that spans several columns is met once per column, and hiding it again changes
    // nothing. Empty cells are passed over.
    for (int c = 0; c < grid->columnCount(); ++c)
        if (QLayoutItem* item = grid->itemAtPosition(row, c))
            if (QWidget* cell = item->widget())
                cell->hide();
}
