/*
 * Paints the grid's header and lays a check box, centred, over the caption of the check column.
 * The box holds no state of its own: it mirrors the model's header data.
 */
#include "GridHeaderView.h"

#include <QPainter>
#include <QStyleOptionButton>

#include "ManagerVkList.h"

TGridHeaderView::TGridHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
}

void TGridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The base class may leave pen or clip changed, so the painter is restored before the box is
    // drawn.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != GRID_COL_CHECK || !model())
        return;
    QStyleOptionButton box;
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, this);
    box.rect = QRect(QPoint(0, 0), indicator.size());
    box.rect.moveCenter(rect.center());
    // A partially checked state is drawn as unchecked.
    const bool checked = model()->headerData(logicalIndex, Qt::Horizontal, Qt::CheckStateRole).toInt() == Qt::Checked;
    box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, this);
}
