/*
 * Lays out the graph page and ties the list view to the graph page's list model. The selection
 * runs both ways: the model's ItemIndexChanged moves the view's current row, and a change in the
 * view is written back with SetItemIndex. Clicks and double clicks first set the model's row and
 * then call the graph page of the core, which does the work.
 */
#include "ProbeGraphPageForm.h"

#include <QHBoxLayout>
#include <QListView>
#include <QToolBar>
#include <QVBoxLayout>

#include "ProbeGraphPage.h"
#include "ProbeKeyPanel.h"
#include "ProbeMain.h"

namespace {

// The bar beside its part of the page: a bar standing upright on its left, a lying one
// above it.
QBoxLayout* WithBar(QToolBar* bar, QWidget* part)
{
    // Without a bar the result is a vertical layout that holds the part alone.
    const bool upright = bar && bar->orientation() == Qt::Vertical;
    // The cast gives both branches the common type QBoxLayout, which the conditional operator
    // would not find by itself.
    auto* l = upright ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
    l->setSpacing(2);
    if (bar)
        l->addWidget(bar, 0, upright ? Qt::AlignTop : Qt::Alignment());
    l->addWidget(part, 1);
    return l;
}

}  // namespace

TProbeGraphPageForm::TProbeGraphPageForm(QWidget* page, TProbeMain& core, QToolBar* graphBar, QToolBar* listBar)
    : QObject(page), fCore(core)
{
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    auto* h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    fList = new QListView(page);
    fList->setObjectName(QStringLiteral("ListBoxGrp"));
    fList->setModel(&core.GraphPage().Model());
    // The list is the delegate's parent because setItemDelegate takes no ownership.
    fDelegate = new TProbeGraphItemDelegate(core.QDL.GRAPHIC, fList);
    fList->setItemDelegate(fDelegate);
    // The view may measure one row and use its size for all; this holds because the delegate gives
    // a fixed height.
    fList->setUniformItemSizes(true);
    fList->setSelectionMode(QAbstractItemView::SingleSelection);
    fList->setFixedWidth(220);
    fHost = new QWidget(page);
    fHost->setObjectName(QStringLiteral("GrpHost"));
    auto* hl = new QVBoxLayout(fHost);
    hl->setContentsMargins(0, 0, 0, 0);
    h->addLayout(WithBar(listBar, fList), 0);
    h->addLayout(WithBar(graphBar, fHost), 1);
    v->addLayout(h, 1);
    fInfo = ProbeKeyPanel(page, ProbeGraphKeyEntries());
    fInfo->hide();
    v->addWidget(fInfo);

    TProbeGraphListModel& model = core.GraphPage().Model();
    // The model's selection and the view's stay one.
    connect(&model, &TProbeGraphListModel::ItemIndexChanged, fList, [this, &model](int row) {
        const QModelIndex i = model.index(row);
        // The comparison ends the round trip: a change that came from the view finds the row
        // already current and stops here.
        if (fList->currentIndex() != i)
            fList->setCurrentIndex(i);
    });
    connect(fList, &QListView::clicked, this, [this, &model](const QModelIndex& i) {
        // The row is set first because ListBoxGrpClick is given none.
        model.SetItemIndex(i.row());
        fCore.GraphPage().ListBoxGrpClick();
    });
    connect(fList, &QListView::doubleClicked, this, [this, &model](const QModelIndex& i) {
        model.SetItemIndex(i.row());
        fCore.GraphPage().GraphEditExecute();
    });
    // The selection model exists only after setModel above, and another setModel would replace it
    // and lose this connection.
    connect(fList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [&model](const QModelIndex& i) { model.SetItemIndex(i.row()); });
}
