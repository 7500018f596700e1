/*
 * A combo box whose row number is its whole content: the delegate draws the rows of the open list
 * and paintEvent the closed box, both through ComboBoxWidthDrawItem with that number.
 */
#include "ProbeGraphWidthBox.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "ProbeGraphWidthItem.h"
#include "VLPainterCanvas.h"

namespace {

class TWidthDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        p->save();
        TVLPainterCanvas c(p, 0, option.palette);
        ComboBoxWidthDrawItem(c, TRect::FromQRect(option.rect), index.row(), option.state & QStyle::State_Selected);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {80, 18}; }
};

}  // namespace

TProbeGraphWidthBox::TProbeGraphWidthBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new TWidthDelegate(this));
    // Seven entries, 0 to 6; the drawing goes by the row and not by a text.
    for (int i = 0; i <= 6; ++i)
        addItem(QString());
    setMinimumWidth(100);
}

// The closed box shows its entry as the list does.
void TProbeGraphWidthBox::paintEvent(QPaintEvent* e)
{
    QComboBox::paintEvent(e);
    QPainter p(this);
    TVLPainterCanvas c(&p, 0, palette());
    const QRect r = rect().adjusted(3, 3, -24, -3);
    // The line's area is 16 pixels high around the middle: in a box 24 high the centre is 11, so
    // it runs from 3 to 18. With nothing chosen the index is -1 and entry 0 is drawn.
    ComboBoxWidthDrawItem(c, TRect::FromQRect(QRect(r.left(), r.center().y() - 8, r.width(), 16)),
                          qMax(0, currentIndex()), false);
}
