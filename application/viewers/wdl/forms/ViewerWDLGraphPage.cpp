#include "ViewerWDLGraphPage.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "VLGraphDecl.h"
#include "VLGraphWDL.h"
#include "ViewerWDL.h"
#include "TandorV2GraphItem.h"
#include "TandorV2GraphList.h"
#include "VLColor.h"
#include "VLPainterCanvas.h"
#include "VLPlotCore.h"

namespace {

constexpr int kEntryHeight = 46;
constexpr int kCheckWidth = 20;

// An entry: its check mark, then the logger family's list line (texts, curve sample,
// rule) from the element at its row.
class TEntryDelegate : public QStyledItemDelegate {
public:
    TEntryDelegate(const TVLGraphDesktopWDL& desktop, QObject* parent) : QStyledItemDelegate(parent), fDesktop(desktop)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {qMax(option.rect.width(), 200), kEntryHeight};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        p->save();
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        o.text.clear();
        const QStyle* style = o.widget ? o.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        TVLPainterCanvas c(p, 0, option.palette);
        TProbeGraphItemColors colors;
        if (option.state & QStyle::State_Selected) {
            colors.Back = VLColorFromQColor(option.palette.color(QPalette::Highlight));
            colors.Text = VLColorFromQColor(option.palette.color(QPalette::HighlightedText));
        }
        const auto& main = fDesktop.MainList();
        const int k = index.row();
        TandorV2::GrpDrawItem(c, TRect::FromQRect(option.rect.adjusted(kCheckWidth, 0, 0, 0)),
                              index.data(Qt::DisplayRole).toString(),
                              k >= 0 && k < int(main.size()) ? &main[size_t(k)] : nullptr,
                              &TVLPlotCore::PaintValueAtPos, colors);
        p->restore();
    }

private:
    const TVLGraphDesktopWDL& fDesktop;
};

QWidget* helpPanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("PanelGrpInfo"));
    panel->setFixedHeight(58);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    pal.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(pal);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(4, 2, 4, 2);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(0);
    static const char* const entries[][2] = {
        {"F8", "X Zoom ein"},          {"UMSCH-F8", "X Zoom aus"},         {"STRG-F8", "X Zoom alles"},
        {"STRG-L", "X Logarithm."},    {"F9", "Y Zoom ein"},               {"UMSCH-F9", "Y Zoom aus"},
        {"STRG-F9", "Y Zoom alles"},   {"F10", "Zoom alles"},              {"UMSCH-F10", "Letzte Ansicht"},
        {"STRG-F10", "Alle Sen./ Einzeln"}, {"STRG-H", "Schwarzer HG"},    {"UMSCH-\u2190\u2192", "X links/rechts"},
        {"\u2190\u2192", "X schnell links/rechts"}, {"POS1", "X zum Anfang"}, {"ENDE", "X zum Ende"},
        {"UMSCH-\u2191\u2193", "Y auf/ab"}, {"\u2191\u2193", "Y schnell auf/ab"}, {"UMSCH-POS1", "Y zum Anfang"},
        {"UMSCH-ENDE", "Y zum Ende"},  {"STRG-\u2191\u2193", "Liste auf/ab"}, {"ALT-\u2191\u2193", "Element auf/ab"},
        {"STRG-Leer", "Element an/aus"}, {"STRG-I", "Liste einlesen"},     {"STRG-N", "Neu"},
        {"STRG-B", "Bearbeiten"},      {"STRG-E", "Entfernen"}};
    constexpr int rows = 3;
    int n = 0;
    QFont small = panel->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    QFont bold = small;
    bold.setBold(true);
    for (const auto& e : entries) {
        auto* key = new QLabel(QString::fromUtf8(e[0]), panel);
        key->setFont(bold);
        auto* what = new QLabel(QString::fromUtf8(e[1]), panel);
        what->setFont(small);
        g->addWidget(key, n % rows, 2 * (n / rows));
        g->addWidget(what, n % rows, 2 * (n / rows) + 1);
        ++n;
    }
    g->setColumnStretch(2 * ((n + rows - 1) / rows), 1);
    return panel;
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
    fList = new QListWidget(left);
    fList->setObjectName(QStringLiteral("ListBoxGrp"));
    fList->setItemDelegate(new TEntryDelegate(fCore.WDL.GRAPHIC, fList));
    fList->setUniformItemSizes(true);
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

    connect(fList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!fFilling)
            itemClicked(item);
    });
    connect(fList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!fFilling && row >= 0)
            itemClicked(fList->item(row));
    });
    connect(fList, &QListWidget::itemDoubleClicked, this, [this] { emit EditRequested(); });
}

TViewerWDLGraphPage::~TViewerWDLGraphPage() = default;

int TViewerWDLGraphPage::Selected() const
{
    return fList->currentRow();
}

void TViewerWDLGraphPage::itemClicked(QListWidgetItem* item)
{
    const int row = fList->row(item);
    if (row < 0)
        return;
    const bool shown = item->checkState() == Qt::Checked;
    fCore.SetElementShown(row, shown);
    fGraph->SetSenAsActive(row, shown);
}

void TViewerWDLGraphPage::addAll()
{
    fFilling = true;
    fList->clear();
    const TandorV2::TGraphListWDL& routines = fCore.GraphList;
    for (int i = 0; i < fCore.ElementCount(); ++i) {
        const TVLGraphElemWDL e = TandorV2::GrpDrawable(fCore.Element(i));
        const TSenWDL* s = routines.GetSensor(e.iGroup, e.iGroupIdx, e.iGroupSubIdx);
        if (!s)
            continue;
        const QString hint = routines.GetGraphicHintStr(e.iGroup, e.iGroupIdx, e.iGroupSubIdx, e.iUnitID, e.iModeID);
        fGraph->AddSensor(s, routines.GetGraphicAxisStr(e.iGroup, e.iGroupIdx, e.iGroupSubIdx, e.iUnitID, e.iModeID),
                          hint, e.iDotID, e.iLineID, e.iOptions, e.iColor, e.iUnitID, e.iModeID);
        auto* item = new QListWidgetItem(routines.ListRowText(e), fList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.iOptions & GRAPH_OPT_CHECKED ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(hint);
    }
    fFilling = false;
}

void TViewerWDLGraphPage::setup()
{
    if (fGraph->AxisCount() == 0 || !fCore.HasRecords()) {
        fGraph->Lock();
        fGraph->bIsInitDone = false;
        fGraph->update();
        return;
    }
    if (fGraph->bIsInitDone) {
        fGraph->InitAxis();
    } else {
        fGraph->SetFileDTA(&fCore.MainDTA);
        fGraph->Init();
        fGraph->CheckAndUnlock();
        if (fGraph->InitAxis())
            fGraph->ZoomAll();
        fGraph->bIsInitDone = true;
        fCore.View().AttachGraphMenu();
    }
    fGraph->SetBG(fCore.IsGraphBlackBG);
    fGraph->update();
}

void TViewerWDLGraphPage::select(int row)
{
    if (row < 0 || row >= fList->count())
        return;
    fFilling = true;
    fList->setCurrentRow(row);
    fFilling = false;
    fGraph->SetSenAsActive(row, fList->item(row)->checkState() == Qt::Checked);
}

void TViewerWDLGraphPage::InitGraphic()
{
    if (fGraph->AxisCount() == 0 && fCore.ElementCount() > 0) {
        addAll();
        select(0);
    }
    setup();
}

void TViewerWDLGraphPage::Rebuild(int selected)
{
    fGraph->Clear();
    addAll();
    setup();
    select(selected);
}

bool TViewerWDLGraphPage::Execute(const QString& action)
{
    TVLGraphWDL& g = *fGraph;
    using Step = void (TVLGraphBase::*)();
    static const std::pair<const char*, Step> steps[] = {
        {"GraphAllInOne", &TVLGraphBase::SetAllInOneMode}, {"GraphZoomUndo", &TVLGraphBase::Restore},
        {"GraphZoomAllX", &TVLGraphBase::ZoomAllX},        {"GraphZoomInX", &TVLGraphBase::ZoomInX},
        {"GraphZoomOutX", &TVLGraphBase::ZoomOutX},        {"GraphScrollHomeX", &TVLGraphBase::ScrollHomeX},
        {"GraphScrollEndX", &TVLGraphBase::ScrollEndX},    {"GraphScrollHomeY", &TVLGraphBase::ScrollHomeY},
        {"GraphScrollEndY", &TVLGraphBase::ScrollEndY}};
    for (const auto& [name, step] : steps)
        if (action == QLatin1String(name)) {
            (g.*step)();
            return true;
        }
    if (action == QLatin1String("GraphZoomAll"))
        g.ZoomAll();
    else if (action == QLatin1String("GraphZoomAllY"))
        g.ZoomAllY(g.iActiveChn);
    else if (action == QLatin1String("GraphZoomInY"))
        g.ZoomInY();
    else if (action == QLatin1String("GraphZoomOutY"))
        g.ZoomOutY();
    else if (action == QLatin1String("GraphInvertColor")) {
        g.InvertBG();
        fCore.IsGraphBlackBG = g.bIsBlackBG;
        fCore.Actions.SetChecked(action, g.bIsBlackBG);
    } else if (action == QLatin1String("GraphLogX")) {
        g.LogXOnOff();
        fCore.Actions.SetChecked(action, g.bIsLogX);
    } else if (action == QLatin1String("GraphListUp") || action == QLatin1String("GraphListDown")) {
        const int row = Selected();
        if (row >= 0)
            fCore.MoveElement(row, action == QLatin1String("GraphListUp"));
    } else {
        return false;
    }
    return true;
}

bool TViewerWDLGraphPage::Command(TViewerWDLKeyCmd command)
{
    using C = TViewerWDLKeyCmd;
    TVLGraphWDL& g = *fGraph;
    const int row = Selected();
    switch (command) {
    case C::ScrollLeft: g.ScrollLeft(); break;
    case C::ScrollRight: g.ScrollRight(); break;
    case C::ScrollLeftFast: g.ScrollLeftFast(); break;
    case C::ScrollRightFast: g.ScrollRightFast(); break;
    case C::ScrollUp: g.ScrollUp(); break;
    case C::ScrollDown: g.ScrollDown(); break;
    case C::ScrollUpFast: g.ScrollUpFast(); break;
    case C::ScrollDownFast: g.ScrollDownFast(); break;
    case C::ScrollHomeX: g.ScrollHomeX(); break;
    case C::ScrollEndX: g.ScrollEndX(); break;
    case C::ScrollHomeY: g.ScrollHomeY(); break;
    case C::ScrollEndY: g.ScrollEndY(); break;
    case C::ListUp: return Execute(QStringLiteral("GraphListUp"));
    case C::ListDown: return Execute(QStringLiteral("GraphListDown"));
    case C::SelectPrev:
        if (row > 0)
            select(row - 1);
        break;
    case C::SelectNext:
        if (row + 1 < fList->count())
            select(row + 1);
        break;
    case C::ToggleShown:
        if (QListWidgetItem* item = fList->item(row))
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        break;
    default: return false;
    }
    return true;
}
