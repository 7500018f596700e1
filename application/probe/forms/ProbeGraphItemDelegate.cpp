/*
 * Paints a list row as a check box strip and a curve drawing, and flips the check state on a click
 * in the strip. paint draws the strip and hands the rest of the row to DrawRow, which looks up the
 * element by row number and may be overridden. The desktop is kept as a pointer and read at each
 * painting, so it must outlive the delegate.
 */
#include "ProbeGraphItemDelegate.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "VLPainterCanvas.h"

namespace {

constexpr int ITEM_HEIGHT = 60;
// Used for the drawing in paint and for the hit test in editorEvent, so the visible strip and the
// clickable one stay the same.
constexpr int CHECK_WIDTH = 20;

}  // namespace

TProbeGraphItemDelegate::TProbeGraphItemDelegate(const TVLGraphDesktopVLL& desktop, QObject* parent)
    : QStyledItemDelegate(parent), fDesktop(&desktop)
{
}

// fDesktop stays null here, so DrawRow of this class would draw with no element; a subclass
// overrides it.
TProbeGraphItemDelegate::TProbeGraphItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void TProbeGraphItemDelegate::DrawRow(TVLCanvas& c, const TRect& row, const QString& text, int k,
                                      const TProbeGraphItemColors& colors) const
{
    // A row past the end of the main list gets a null element instead of an invalid access: with
    // three elements, row 3 is drawn from its text alone.
    const TVLGraphElemVLL* elem = fDesktop && k >= 0 && k < fDesktop->MainList().size() ? &fDesktop->MainList().at(k)
                                                                                        : nullptr;
    ProbeGraphDrawItem(c, row, text, elem, fDot, colors);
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
    // A row starting at x 0 and y 60 gets a box of 16 by 16 pixels at 2, 64, clear of the strip's
    // edges.
    box.rect = QRect(option.rect.left() + 2, option.rect.top() + 4, CHECK_WIDTH - 4, CHECK_WIDTH - 4);
    box.state = QStyle::State_Enabled |
                (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    const QWidget* w = option.widget;
    if (QStyle* style = w ? w->style() : nullptr)
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, w);
    const QRect row = option.rect.adjusted(CHECK_WIDTH, 0, 0, 0);
    const bool selected = option.state & QStyle::State_Selected;
    TVLPainterCanvas c(p, 0, option.palette);
    TProbeGraphItemColors colors;
    // Rows that are not selected keep the default colours of TProbeGraphItemColors.
    if (selected) {
        colors.Back = VLColorFromQColor(option.palette.color(QPalette::Highlight));
        colors.Text = VLColorFromQColor(option.palette.color(QPalette::HighlightedText));
    }
    DrawRow(c, TRect::FromQRect(row), index.data(Qt::DisplayRole).toString(), index.row(), colors);
    p->restore();
}

bool TProbeGraphItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                          const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(event);
        // The strip takes the left button's release. The base class's own check box handling is
        // not called, so one release flips the state once.
        if (m->button() == Qt::LeftButton && m->position().x() < option.rect.left() + CHECK_WIDTH) {
            const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
    }
    // False reports the event as not consumed, so the view goes on with its own click handling.
    return false;
}
