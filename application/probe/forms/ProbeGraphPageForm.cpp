#include "ProbeGraphPageForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>

#include "ProbeGraphPage.h"
#include "ProbeMain.h"
#include "ProbeGraphItem.h"
#include "VLPainterCanvas.h"

namespace {

constexpr int ITEM_HEIGHT = 60;
constexpr int CHECK_WIDTH = 20;

}  // namespace

TProbeGraphItemDelegate::TProbeGraphItemDelegate(const TVLGraphDesktopVLL& desktop, QObject* parent)
    : QStyledItemDelegate(parent), fDesktop(desktop)
{
}

QSize TProbeGraphItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {qMax(option.rect.width(), 180), ITEM_HEIGHT};
}

void TProbeGraphItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    p->save();
    // The check box stands left of the row's drawing, as in a check list box; the
    // row's rule runs on under it.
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
    const bool selected = option.state & QStyle::State_Selected;
    const QList<TVLGraphElemVLL>& main = fDesktop.MainList();
    const int k = index.row();
    TVLPainterCanvas c(p, 0, option.palette);
    TProbeGraphItemColors colors;
    if (selected) {
        colors.Back = VLColorFromQColor(option.palette.color(QPalette::Highlight));
        colors.Text = VLColorFromQColor(option.palette.color(QPalette::HighlightedText));
    }
    ProbeGraphDrawItem(c, TRect::FromQRect(row), index.data(Qt::DisplayRole).toString(),
                       k >= 0 && k < main.size() ? &main.at(k) : nullptr, fDot, colors);
    p->restore();
}

bool TProbeGraphItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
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

namespace {

// The bar beside its part of the page: a bar standing upright on its left, a lying one
// above it.
QBoxLayout* WithBar(QToolBar* bar, QWidget* part)
{
    const bool upright = bar && bar->orientation() == Qt::Vertical;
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
    auto* h = new QHBoxLayout(page);
    h->setContentsMargins(2, 2, 2, 2);
    fList = new QListView(page);
    fList->setObjectName(QStringLiteral("ListBoxGrp"));
    fList->setModel(&core.GraphPage().Model());
    fDelegate = new TProbeGraphItemDelegate(core.QDL.GRAPHIC, fList);
    fList->setItemDelegate(fDelegate);
    fList->setUniformItemSizes(true);
    fList->setSelectionMode(QAbstractItemView::SingleSelection);
    fList->setFixedWidth(220);
    fHost = new QWidget(page);
    fHost->setObjectName(QStringLiteral("GrpHost"));
    auto* hl = new QVBoxLayout(fHost);
    hl->setContentsMargins(0, 0, 0, 0);
    h->addLayout(WithBar(listBar, fList), 0);
    h->addLayout(WithBar(graphBar, fHost), 1);

    TProbeGraphListModel& model = core.GraphPage().Model();
    // The model's selection and the view's stay one.
    connect(&model, &TProbeGraphListModel::ItemIndexChanged, fList, [this, &model](int row) {
        const QModelIndex i = model.index(row);
        if (fList->currentIndex() != i)
            fList->setCurrentIndex(i);
    });
    connect(fList, &QListView::clicked, this, [this, &model](const QModelIndex& i) {
        model.SetItemIndex(i.row());
        fCore.GraphPage().ListBoxGrpClick();
    });
    connect(fList, &QListView::doubleClicked, this, [this, &model](const QModelIndex& i) {
        model.SetItemIndex(i.row());
        fCore.GraphPage().GraphEditExecute();
    });
    connect(fList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [&model](const QModelIndex& i) { model.SetItemIndex(i.row()); });
}
