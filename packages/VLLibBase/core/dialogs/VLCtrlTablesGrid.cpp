/*
 * Shows a list of measurement tables read-only, one row per table in list order. The constructor
 * fixes the columns, and DrawList can be called again at any time to replace the rows. The cells
 * hold copies of the texts, so a change in the list shows only after another DrawList.
 */
#include "VLCtrlTablesGrid.h"

#include <QHeaderView>
#include <algorithm>
#include <climits>

#include "VLCtrl.h"
#include "VLString.h"

TVLCtrlTablesGrid::TVLCtrlTablesGrid(QWidget* owner) : QTableWidget(owner)
{
    setColumnCount(5);
    setRowCount(3);
    const int widths[5] = {80, 150, 30, 100, 250};
    for (int c = 0; c < 5; ++c)
        setColumnWidth(c, widths[c]);
    verticalHeader()->setDefaultSectionSize(16);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
}

void TVLCtrlTablesGrid::DrawList(const TVLCtrlTableList* list)
{
    if (!list)
        return;
    // Set before filling, because setItem ignores cells outside the grid; it also drops the
    // surplus rows of a longer earlier list.
    setRowCount(list->Count());
    setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Beschreibung"), QStringLiteral("Anz."),
                               QStringLiteral("Dauer"), QStringLiteral("Datei")});
    for (int r = 0; r < list->Count(); ++r) {
        const TVLCtrlTable* t = list->At(r);
        const int n = t->GetNumOfItems();
        const QString texts[5] = {t->sName, t->sNameLong, QString::number(t->GetCountSum(n)),
                                  GetDeltaStr(int(std::min<quint64>(t->GetTimeSum(n), INT_MAX))), t->sFileName};
        for (int c = 0; c < 5; ++c)
            setItem(r, c, new QTableWidgetItem(texts[c]));
    }
}
