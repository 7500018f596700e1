/*
 * Lays out the graph page and ties its list view and graph to the core. The core owns the list
 * model and the selected row; the view follows the model's signal and reports the operator's moves
 * back through ListClick, with comparisons on both sides that stop the echo. Command maps the
 * page's keys either to the graph controller by name or to the core's list routines. The core is
 * held by reference and must outlive the page.
 */
#include "ViewerWDLGraphPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

#include "ProbeGraphItemDelegate.h"
#include "ProbeKeyPanel.h"
#include "TandorV2GraphCtrl.h"
#include "TandorV2GraphItem.h"
#include "VLGraphWDL.h"
#include "VLPlotCore.h"
#include "ViewerWDL.h"

namespace {

constexpr int kEntryHeight = 46;

// An entry: its check box, then the logger family's list line (texts, curve sample,
// rule) from the element at its row.
class TEntryDelegate : public TProbeGraphItemDelegate {
public:
    // Keeps a reference to the desktop, so the elements are read afresh at each painting and no
    // copy can grow stale.
    TEntryDelegate(const TVLGraphDesktopWDL& desktop, QObject* parent)
        : TProbeGraphItemDelegate(parent), fDesktop(desktop)
    {
        SetDotPainter(&TVLPlotCore::PaintValueAtPos);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {qMax(option.rect.width(), 200), kEntryHeight};
    }

protected:
    void DrawRow(TVLCanvas& c, const TRect& row, const QString& text, int k,
                 const TProbeGraphItemColors& colors) const override
    {
        const auto& main = fDesktop.MainList();
        // The row number is the index in MainList, so the model's rows have to follow that list. A
        // row outside it, possible while the two differ in length, is drawn with a null element
        // instead of reading past the end.
        TandorV2::GrpDrawItem(c, row, text, k >= 0 && k < int(main.size()) ? &main[size_t(k)] : nullptr, DotPainter(),
                              colors);
    }

private:
    const TVLGraphDesktopWDL& fDesktop;
};

// The probe programs' graph keys with the list keys of this page.
QWidget* helpPanel(QWidget* parent)
{
    TProbeKeyEntries entries = ProbeGraphKeyEntries();
    // The two list keys go in before the last of the common entries and the delete key after it: a
    // list ending in X ends in STRG-I, STRG-N, X, STRG-E. The common list must not be empty, as
    // end() - 1 needs an element.
    entries.insert(entries.end() - 1, {{QStringLiteral("STRG-I"), QStringLiteral("Liste einlesen")},
                                       {QStringLiteral("STRG-N"), QStringLiteral("Neu")}});
    entries.emplace_back(QStringLiteral("STRG-E"), QStringLiteral("Entfernen"));
    return ProbeKeyPanel(parent, entries);
}

}  // namespace

TViewerWDLGraphPage::TViewerWDLGraphPage(TViewerWDL& core, QWidget* parent) : QWidget(parent), fCore(core)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* h = new QHBoxLayout;
    h->setSpacing(2);
    auto* left = new QWidget(this);
    left->setFixedWidth(240);
    fListColumn = new QVBoxLayout(left);
    fListColumn->setContentsMargins(0, 0, 0, 0);
    fList = new QListView(left);
    fList->setObjectName(QStringLiteral("ListBoxGrp"));
    TProbeGraphListModel& model = fCore.GraphListModel;
    fList->setModel(&model);
    fList->setItemDelegate(new TEntryDelegate(fCore.WDL.GRAPHIC, fList));
    // Lets the view measure one entry for all; this holds because sizeHint gives every row the
    // same height.
    fList->setUniformItemSizes(true);
    fList->setSelectionMode(QAbstractItemView::SingleSelection);
    fList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette lp = fList->palette();
    lp.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    fList->setPalette(lp);
    fListColumn->addWidget(fList, 1);
    h->addWidget(left);
    auto* right = new QWidget(this);
    fGraphColumn = new QVBoxLayout(right);
    fGraphColumn->setContentsMargins(0, 0, 0, 0);
    fGraph = new TVLGraphWDL(right);
    fGraph->setObjectName(QStringLiteral("GRP"));
    fGraph->SetTarget(&fCore.WDL);
    fGraphColumn->addWidget(fGraph, 1);
    h->addWidget(right, 1);
    v->addLayout(h, 1);
    fInfo = helpPanel(this);
    v->addWidget(fInfo);
    // The controller works on the graph, so it is made after it. It is a member and is destroyed
    // before the base class deletes the child widgets, so it goes before its graph.
    fCtrl = std::make_unique<TandorV2::TGraphCtrlWDL>(*fGraph);
    fCore.SetGraph(fCtrl.get());

    // The list's selected row and the view's current row stay one.
    connect(&model, &TProbeGraphListModel::ItemIndexChanged, fList, [this, &model](int row) {
        // Row -1 gives an invalid index, which clears the view's current entry. The comparison
        // avoids setting an index that is already current.
        const QModelIndex i = model.index(row);
        if (fList->currentIndex() != i)
            fList->setCurrentIndex(i);
    });
    connect(fList->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        // Skips the change that the model's own signal has just caused; otherwise a selection made
        // by the core would come back to it as a click.
        if (i.row() != fCore.Selected())
            fCore.ListClick(i.row());
    });
    // A click on the entry that is already current changes no index, so it reaches the core only
    // through this signal.
    connect(fList, &QListView::clicked, this, [this](const QModelIndex& i) { fCore.ListClick(i.row()); });
    connect(fList, &QListView::doubleClicked, this, [this] { emit EditRequested(); });
}

// Defined here because the header only declares TGraphCtrlWDL, and the unique_ptr needs the full
// type to delete it.
TViewerWDLGraphPage::~TViewerWDLGraphPage() = default;

int TViewerWDLGraphPage::Selected() const
{
    return fCore.Selected();
}

// Scroll keys return the graph controller's own answer. The list keys return true even when
// nothing moves, for example SelectPrev on row 0; false is left for commands not handled here.
bool TViewerWDLGraphPage::Command(TViewerWDLKeyCmd command)
{
    using C = TViewerWDLKeyCmd;
    static const std::pair<C, const char*> scrolls[] = {
        {C::ScrollLeft, "ScrollLeft"},         {C::ScrollRight, "ScrollRight"}, {C::ScrollLeftFast, "ScrollLeftFast"},
        {C::ScrollRightFast, "ScrollRightFast"}, {C::ScrollUp, "ScrollUp"},     {C::ScrollDown, "ScrollDown"},
        {C::ScrollUpFast, "ScrollUpFast"},     {C::ScrollDownFast, "ScrollDownFast"}, {C::ScrollHomeX, "ScrollHomeX"},
        {C::ScrollEndX, "ScrollEndX"},         {C::ScrollHomeY, "ScrollHomeY"}, {C::ScrollEndY, "ScrollEndY"}};
    for (const auto& [c, name] : scrolls)
        if (command == c)
            return fCtrl->Command(QLatin1String(name));
    const int row = Selected();
    switch (command) {
    case C::ListUp:
    case C::ListDown: fCore.MoveElement(row, command == C::ListUp); break;
    case C::SelectPrev:
        if (row > 0)
            fCore.ListClick(row - 1);
        break;
    case C::SelectNext:
        // With nothing selected row is -1, so the step leads to row 0 if the list has an entry. On
        // the last row nothing happens.
        if (row + 1 < fCore.GraphListModel.Count())
            fCore.ListClick(row + 1);
        break;
    case C::ToggleShown: fCore.ToggleShown(); break;
    default: return false;
    }
    return true;
}
