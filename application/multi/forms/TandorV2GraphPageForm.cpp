#include "TandorV2GraphPageForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>

#include "TandorV2GraphCtrl.h"
#include "TandorV2GraphItem.h"
#include "TandorV2GraphPage.h"
#include "TandorV2Main.h"
#include "VLGraphWDL.h"
#include "VLPainterCanvas.h"
#include "VLPlotCore.h"

namespace TandorV2 {

namespace {

constexpr int ITEM_HEIGHT = 44;
constexpr int CHECK_WIDTH = 20;

}  // namespace

TGraphItemDelegate::TGraphItemDelegate(const TVLGraphDesktopWDL& desktop, QObject* parent)
    : QStyledItemDelegate(parent), fDesktop(desktop)
{
}

QSize TGraphItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {qMax(option.rect.width(), 200), ITEM_HEIGHT};
}

void TGraphItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    p->save();
    p->fillRect(QRect(option.rect.left(), option.rect.top(), CHECK_WIDTH, option.rect.height()),
                option.palette.base());
    QStyleOptionButton box;
    box.rect = QRect(option.rect.left() + 2, option.rect.top() + 4, CHECK_WIDTH - 4, CHECK_WIDTH - 4);
    box.state = QStyle::State_Enabled |
                (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    const QWidget* w = option.widget;
    if (QStyle* style = w ? w->style() : nullptr)
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, w);
    const QRect row = option.rect.adjusted(CHECK_WIDTH, 0, 0, 0);
    TVLPainterCanvas c(p, 0, option.palette);
    TProbeGraphItemColors colors;
    if (option.state & QStyle::State_Selected) {
        colors.Back = VLColorFromQColor(option.palette.color(QPalette::Highlight));
        colors.Text = VLColorFromQColor(option.palette.color(QPalette::HighlightedText));
    }
    const auto& main = fDesktop.MainList();
    const int k = index.row();
    GrpDrawItem(c, TRect::FromQRect(row), index.data(Qt::DisplayRole).toString(),
                k >= 0 && k < int(main.size()) ? &main[size_t(k)] : nullptr, &TVLPlotCore::PaintValueAtPos, colors);
    p->restore();
}

bool TGraphItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::LeftButton && m->position().x() < option.rect.left() + CHECK_WIDTH) {
            const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
    }
    return false;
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
    fPage = std::make_unique<TGraphPage>(core, *fCtrl, fModel);
    fPage->OnChanged = [this] { fList->viewport()->update(); };

    connect(&fModel, &TProbeGraphListModel::ItemIndexChanged, fList, [this](int row) {
        const QModelIndex i = fModel.index(row);
        if (fList->currentIndex() != i)
            fList->setCurrentIndex(i);
    });
    connect(fList, &QListView::clicked, this, [this](const QModelIndex& i) { fPage->ListClick(i.row()); });
    connect(fList, &QListView::doubleClicked, this, [this](const QModelIndex& i) { fPage->ListDblClick(i.row()); });
    connect(fList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { fModel.SetItemIndex(i.row()); });
    core.SetGraph(fPage.get());
}

// The window detaches the page from the session before its widgets go.
TGraphPageForm::~TGraphPageForm() = default;

}  // namespace TandorV2
