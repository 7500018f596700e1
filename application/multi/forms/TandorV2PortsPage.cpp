/*
 * Builds the page of probe ports and shows the texts and values handed to it; it computes none of
 * them itself. The constructor makes the widgets once, and the Draw methods then replace their
 * contents. The middle part has no layout: Place sets the geometry of header, picture and value
 * area, and runs on a resize of their parent and after SetContentHeight. The header buttons are
 * stand-alone tool buttons that trigger actions found by name through a callback.
 */
#include "TandorV2PortsPage.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "TandorV2DrawPB.h"
#include "VLGroundWater.h"

namespace TandorV2 {

namespace {

// Lines of 30 pixels on the info colour, the text at (5, 2), a black line under each.
class TPortLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The width still comes from the base class, so it follows text and font; the height alone is
    // fixed.
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        return {QStyledItemDelegate::sizeHint(AOption, AIndex).width(), 30};
    }
    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        const QRect r = AOption.rect;
        const bool selected = AOption.state & QStyle::State_Selected;
        const QPalette& pal = AOption.palette;
        // The painter is shared by the rows of the list, so its pen and font are put back at the
        // end.
        APainter->save();
        APainter->fillRect(r, selected ? pal.color(QPalette::Highlight) : VLColorToQColor(clInfoBk, pal));
        APainter->setPen(selected ? pal.color(QPalette::HighlightedText) : VLColorToQColor(clInfoText, pal));
        APainter->setFont(AOption.font);
        APainter->drawText(r.adjusted(5, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, AIndex.data().toString());
        APainter->setPen(Qt::black);
        // Starts 20 pixels left of the row so that no gap shows at the edge. bottom() is the last
        // pixel row inside the rectangle: a row with top 30 and height 30 gets its line at y 59.
        APainter->drawLine(r.left() - 20, r.bottom(), r.right(), r.bottom());
        APainter->restore();
    }
};

void paint(QWidget* AWidget, TColor ABack)
{
    QPalette pal = AWidget->palette();
    pal.setColor(QPalette::Window, VLColorToQColor(ABack, pal));
    AWidget->setPalette(pal);
    // A plain child widget does not fill its background from the palette unless this is set.
    AWidget->setAutoFillBackground(true);
}

// Keeps the header, the picture and the values in place when the content is resized.
class TPlacer : public QObject {
public:
    TPlacer(std::function<void()> APlace, QObject* AParent) : QObject(AParent), fPlace(std::move(APlace)) {}
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        // Place changes the children of the watched widget and not its own size, so this cannot
        // call itself in a loop. The event is passed on, as the widget still has to handle it.
        if (AEvent->type() == QEvent::Resize)
            fPlace();
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    std::function<void()> fPlace;
};

constexpr int ValuesLeft = 230;

// The order is shared by index with the captions in the constructor and the texts in DrawHeader; a
// change in one place has to be made in the other two.
const char* const kHeaderNames[5] = {"LabelPBi8144Name", "LabelPBi8144ROK", "LabelPBi8144GOK", "LabelPBi8144Density",
                                     "LabelPBi8144Abstich"};

}  // namespace

TPortsPage::TPortsPage(std::function<QAction*(const QString&)> AAction, QWidget* AParent) : QWidget(AParent)
{
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    fList = new QListWidget(this);
    fList->setObjectName(QStringLiteral("ListBoxPBi8144"));
    fList->setFixedWidth(223);
    fList->setItemDelegate(new TPortLineDelegate(fList));
    QFont bold = fList->font();
    bold.setBold(true);
    fList->setFont(bold);
    paint(fList->viewport(), clInfoBk);
    h->addWidget(fList);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollPBi8144"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    fParent = new QWidget;
    fParent->setObjectName(QStringLiteral("PanelPBi8144Parent"));
    fValues = new QWidget(fParent);
    fValues->setObjectName(QStringLiteral("PanelPBi8144Values"));
    fPicture = new QWidget(fParent);
    fPicture->setObjectName(QStringLiteral("PanelPBi8144"));
    // Stacking matters because these siblings overlap. The value area was made before the picture
    // and has to be raised above it; the header is made later and so lies on top of both.
    fValues->raise();
    fHeader = new QWidget(fParent);
    fHeader->setObjectName(QStringLiteral("PanelPBi8144Header"));
    paint(fHeader, clBtnFace);
    auto* g = new QGridLayout(fHeader);
    g->setContentsMargins(8, 4, 8, 4);
    g->setVerticalSpacing(1);
    const char* captions[5] = {"Messstelle / Sonde", "ROK über NN.", "GOK über NN.", "Mittlere Dichte", "Abstich"};
    for (int i = 0; i < 5; ++i) {
        auto* c = new QLabel(QString::fromUtf8(captions[i]) + u':', fHeader);
        fHeaderText[i] = new QLabel(fHeader);
        fHeaderText[i]->setObjectName(QLatin1String(kHeaderNames[i]));
        // Names are free text, so something like <b> is to appear as typed and not be read as
        // markup.
        fHeaderText[i]->setTextFormat(Qt::PlainText);
        QFont f = fHeaderText[i]->font();
        f.setBold(true);
        fHeaderText[i]->setFont(f);
        g->addWidget(c, i, 0);
        g->addWidget(fHeaderText[i], i, 1);
    }
    g->setColumnStretch(1, 1);
    auto* buttons = new QVBoxLayout;
    const char* names[3] = {"SetLocation", "SetModeTOC", "OptionsSenSelectPB"};
    const char* texts[3] = {"&Messstelle", "Abst&ich", "An&zeige"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton(fHeader);
        b->setObjectName(QStringLiteral("SpeedButtonPBi8144_") + QLatin1String(names[i]));
        b->setText(QString::fromUtf8(texts[i]));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(90);
        // Both an empty callback and an unknown name are accepted; such a button stays enabled but
        // does nothing.
        if (QAction* a = AAction ? AAction(QLatin1String(names[i])) : nullptr) {
            connect(b, &QToolButton::clicked, a, &QAction::trigger);
            // The button is not bound to the action as its default action, which would replace its
            // text, so the enabled state is copied once now and again on each change of the
            // action.
            auto sync = [b, a] { b->setEnabled(a->isEnabled()); };
            sync();
            connect(a, &QAction::changed, b, sync);
        }
        buttons->addWidget(b);
    }
    buttons->addStretch();
    // Column 2, spanning the five text rows, so the buttons do not stretch a single row.
    g->addLayout(buttons, 0, 2, 5, 1);
    // The value lines keep their width; a narrow window scrolls the page instead of
    // cutting them.
    fParent->setMinimumWidth(ValuesLeft + TDrawPB::ValueLeft + TDrawPB::ValueWidth + 8);
    // The filter sits on the scrolled content and not on the page, since the content can change
    // size on its own.
    fParent->installEventFilter(new TPlacer([this] { Place(); }, this));
    scroll->setWidget(fParent);
    h->addWidget(scroll, 1);

    auto* right = new QVBoxLayout;
    fWater = new TVLGroundWater(this);
    fWater->setObjectName(QStringLiteral("WaterPBi8144"));
    fWater->hide();
    right->addWidget(fWater, 1);
    fWaterText = new QLabel(this);
    fWaterText->setObjectName(QStringLiteral("PanelPBi8144Water"));
    fWaterText->setAlignment(Qt::AlignCenter);
    fWaterText->setMinimumHeight(24);
    QFont wf = fWaterText->font();
    wf.setBold(true);
    fWaterText->setFont(wf);
    right->addWidget(fWaterText);
    auto* column = new QWidget(this);
    column->setFixedWidth(290);
    // Setting the layout also makes the column the parent of the picture and the label, which were
    // created on the page.
    column->setLayout(right);
    h->addWidget(column);
}

void TPortsPage::Place()
{
    const int w = fParent->width();
    const int top = TDrawPB::HeaderHeight;
    fHeader->setGeometry(0, 0, w, top);
    // Keeps the width the picture already has; 230 serves only when it has none. The height is
    // what remains below the header, and not less than 0.
    fPicture->setGeometry(0, top, fPicture->width() > 0 ? fPicture->width() : 230, qMax(0, fParent->height() - top));
    // The value lines right of the picture and the battery label.
    fValues->setGeometry(ValuesLeft, 0, qMax(0, w - ValuesLeft), fParent->height());
}

void TPortsPage::SetContentHeight(int AHeight)
{
    fContentHeight = AHeight;
    fParent->setMinimumHeight(AHeight + 10);
    // A new minimum that does not change the actual size brings no resize event, so the placing is
    // done here directly.
    Place();
}

void TPortsPage::DrawList(const QStringList& ALines, int ASelected)
{
    // Refilling and choosing the row would otherwise emit the list's selection signals, as if the
    // user had picked another port.
    const QSignalBlocker block(fList);
    fList->clear();
    fList->addItems(ALines);
    fList->setCurrentRow(ASelected);
}

void TPortsPage::DrawHeader(const TPortHeaderView& AHeader)
{
    const QString texts[5] = {AHeader.Name, AHeader.ROK, AHeader.GOK, AHeader.Density, AHeader.Abstich};
    for (int i = 0; i < 5; ++i)
        fHeaderText[i]->setText(texts[i]);
}

void TPortsPage::DrawWater(const TPortWaterView& AWater)
{
    // Assigns just the properties part of the widget. That causes no repaint, hence the update
    // below.
    static_cast<TVLWellProps&>(*fWater) = AWater.Props;
    fWater->setVisible(AWater.Visible);
    fWater->update();
    fWaterText->setText(AWater.Message);
}

// Finds the labels by object name, for example LabelAutoPB2_GOK for index 2, so the order of the
// pairs does not matter. A null panel or a label that is not there is skipped.
void TPortsPage::DrawAutoHeader(QWidget* APanel, int AIndex, const TPortHeaderView& AHeader)
{
    if (!APanel)
        return;
    const std::pair<const char*, QString> texts[5] = {
        {"Name", AHeader.Name}, {"Dichte", AHeader.Density}, {"Abstich", AHeader.Abstich}, {"GOK", AHeader.GOK},
        {"ROK", AHeader.ROK}};
    for (const auto& [name, text] : texts)
        if (auto* l = APanel->findChild<QLabel*>(QStringLiteral("LabelAutoPB%1_").arg(AIndex) + QLatin1String(name)))
            l->setText(text);
}

}  // namespace TandorV2
