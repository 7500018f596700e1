/*
 * Places the check list and the graph side by side and ties them to a TGraphPage, which reaches
 * the graph through a TGraphCtrlWDL. Clicks go from the list to the page, the current line is kept
 * equal in list and model, and the page calls back to repaint the list or open a dialog. The
 * session gets the page last, when the callbacks and connections are in place.
 */
#include "TandorV2GraphPageForm.h"

#include <QHBoxLayout>
#include <QListView>

#include "TandorV2GraphCtrl.h"
#include "TandorV2GraphEditDlg.h"
#include "TandorV2SelectGraphDlg.h"
#include "TandorV2GraphItem.h"
#include "TandorV2GraphPage.h"
#include "TandorV2Main.h"
#include "VLGraphWDL.h"
#include "VLPlotCore.h"

namespace TandorV2 {

namespace {

constexpr int ITEM_HEIGHT = 44;

}  // namespace

TGraphItemDelegate::TGraphItemDelegate(const TVLGraphDesktopWDL& desktop, QObject* parent)
    : TProbeGraphItemDelegate(parent), fDesktop(desktop)
{
    SetDotPainter(&TVLPlotCore::PaintValueAtPos);
}

QSize TGraphItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The height is the same for each row, which setUniformItemSizes on the list relies on.
    return {qMax(option.rect.width(), 200), ITEM_HEIGHT};
}

void TGraphItemDelegate::DrawRow(TVLCanvas& c, const TRect& row, const QString& text, int k,
                                 const TProbeGraphItemColors& colors) const
{
    // The element list is fetched at every paint, so a row the model still shows after its element
    // has gone is drawn with nullptr instead of reading past the end.
    const auto& main = fDesktop.MainList();
    GrpDrawItem(c, row, text, k >= 0 && k < int(main.size()) ? &main[size_t(k)] : nullptr, DotPainter(), colors);
}

TGraphPageForm::TGraphPageForm(QWidget* page, TMain& core) : QObject(page), fCore(core)
{
    auto* h = new QHBoxLayout(page);
    h->setContentsMargins(2, 2, 2, 2);
    fList = new QListView(page);
    fList->setObjectName(QStringLiteral("ListBoxGrp"));
    fList->setModel(&fModel);
    fList->setItemDelegate(new TGraphItemDelegate(core.WDL.GRAPHIC, fList));
    fList->setUniformItemSizes(true);
    fList->setSelectionMode(QAbstractItemView::SingleSelection);
    fList->setFixedWidth(230);
    fGraph = new TVLGraphWDL(page);
    fGraph->setObjectName(QStringLiteral("GRP"));
    h->addWidget(fList, 0);
    h->addWidget(fGraph, 1);
    fCtrl = std::make_unique<TGraphCtrlWDL>(*fGraph);
    // The page is built on the control, so the control comes first; as members they are destroyed
    // in reverse, page before control.
    fPage = std::make_unique<TGraphPage>(core, *fCtrl, fModel);
    // An item view draws on its viewport, so that is the widget to update.
    fPage->OnChanged = [this] { fList->viewport()->update(); };
    fPage->OnSelectGraph = [page](TVLTarget_WDLV2& ATarget, TVLGraphElemWDL& AElem) {
        TSelectGraphDlgForm dlg(page->window());
        return dlg.Execute(ATarget, AElem);
    };
    fPage->OnEditGraph = [page](TVLTarget_WDLV2& ATarget, TVLGraphElemWDL& AElem) {
        TGraphEditDlgForm dlg(page->window());
        return dlg.Execute(ATarget, AElem);
    };

    // This and the currentChanged connection below feed each other; the comparison stops the echo
    // when the list already stands on that row.
    connect(&fModel, &TProbeGraphListModel::ItemIndexChanged, fList, [this](int row) {
        const QModelIndex i = fModel.index(row);
        if (fList->currentIndex() != i)
            fList->setCurrentIndex(i);
    });
    connect(fList, &QListView::clicked, this, [this](const QModelIndex& i) { fPage->ListClick(i.row()); });
    connect(fList, &QListView::doubleClicked, this, [this](const QModelIndex& i) { fPage->ListDblClick(i.row()); });
    // When the list loses its current line the index is invalid and its row is -1, which the model
    // then receives.
    connect(fList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { fModel.SetItemIndex(i.row()); });
    core.SetGraph(fPage.get());
}

// The window detaches the page from the session before its widgets go.
TGraphPageForm::~TGraphPageForm() = default;

}  // namespace TandorV2
