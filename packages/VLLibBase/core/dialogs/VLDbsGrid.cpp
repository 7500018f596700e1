/*
 * Keeps a table view's current row and a data set's current record equal, with row r standing for
 * record r + 1. A row change in the grid calls SetRecNo; a scroll of the data set or a model reset
 * calls FollowDataSet, and fFollowing keeps the second path from triggering the first. The
 * navigator touches only the data set's cursor, and a grid on the same data set follows through
 * AfterScroll.
 */
#include "VLDbsGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QToolButton>

#include "VLClientDataSet.h"
#include "VLDataSetModel.h"
#include "VLDbsModule.h"

TVLDbsGrid::TVLDbsGrid(QWidget* parent, const char* name, TVLDataSetModel* model, TVLDbsModul* sortBy)
    : QTableView(parent), fModel(model), fSortBy(sortBy)
{
    setObjectName(QLatin1String(name));
    setModel(model);
    // Each title is shown whole, however wide the column was planned.
    const QFontMetrics titles = horizontalHeader()->fontMetrics();
    // The 16 pixels leave room around the title: a planned width of 40 with a title 70 wide gives
    // 86.
    for (int c = 0; c < model->columnCount(); ++c)
        setColumnWidth(c, qMax(model->Column(c).Width, titles.horizontalAdvance(model->Column(c).Title) + 16));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // setModel installs a new selection model, so this connection must come after it and would be
    // lost to the grid if the model were set again.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!fFollowing && current.isValid())
            DataSet()->SetRecNo(current.row() + 1);
    });
    connect(DataSet(), &TVLClientDataSet::AfterScroll, this, &TVLDbsGrid::FollowDataSet);
    // A reset of the model (records added or removed) loses the current row.
    connect(model, &QAbstractItemModel::modelReset, this, &TVLDbsGrid::FollowDataSet);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TVLDbsGrid::TitleClick);
    FollowDataSet();
}

void TVLDbsGrid::TitleClick(int column)
{
    const int field = fModel->FieldIndexOfColumn(column);
    // A column that yields a negative field index is not sorted by.
    if (fSortBy && field >= 0)
        fSortBy->SortClientDataSet(DataSet(), DataSet()->FieldDefs(field).FieldName);
    // After sorting, the current record may stand in another row.
    FollowDataSet();
}

TVLClientDataSet* TVLDbsGrid::DataSet() const
{
    return fModel->DataSet();
}

void TVLDbsGrid::FollowDataSet()
{
    // Record numbers start at 1, so 0 gives row -1; that, or a number beyond the model's rows,
    // leaves the grid as it is.
    const int row = DataSet()->RecNo() - 1;
    if (row < 0 || row >= fModel->rowCount())
        return;
    // setCurrentIndex emits currentRowChanged before it returns; without the flag the handler
    // would call SetRecNo again in the middle of the data set's own scroll.
    fFollowing = true;
    const QModelIndex index = fModel->index(row, 0);
    // NoUpdate moves the current index alone, so rows marked earlier stay marked while the cursor
    // moves; ClearAndSelect would reduce them to one.
    const bool multi = selectionMode() == QAbstractItemView::ExtendedSelection;
    selectionModel()->setCurrentIndex(index, multi ? QItemSelectionModel::NoUpdate
                                                   : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
    fFollowing = false;
}

TVLDbsNavigator::TVLDbsNavigator(QWidget* parent, const char* name, TVLClientDataSet* ds) : QWidget(parent)
{
    setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // Each button keeps the plain pointer ds and calls the given member on it, so the data set
    // must live as long as the buttons can be clicked.
    auto button = [&](const char* objectName, Qt::ArrowType arrow, const char* tip, void (TVLClientDataSet::*step)()) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(objectName));
        b->setArrowType(arrow);
        b->setToolTip(QString::fromUtf8(tip));
        connect(b, &QToolButton::clicked, this, [ds, step] { (ds->*step)(); });
        row->addWidget(b);
        return b;
    };
    NavFirst = button("NavFirst", Qt::UpArrow, "Erster Datensatz", &TVLClientDataSet::First);
    NavPrior = button("NavPrior", Qt::LeftArrow, "Vorheriger Datensatz", &TVLClientDataSet::Prior);
    NavNext = button("NavNext", Qt::RightArrow, "Nächster Datensatz", &TVLClientDataSet::Next);
    NavLast = button("NavLast", Qt::DownArrow, "Letzter Datensatz", &TVLClientDataSet::Last);
}
