/*
 * Grid and header send each cell to DrawCtrlCell, which fetches the orders through Orders(), has
 * VLCtrlCell turn them into a symbol and text, and paints both. The item model supplies just the
 * dimensions, so the orders stay in the device model and are read afresh at each paint. Grid row 0
 * is the header and grid row n is model row n - 1. Changed orders reach the screen through Redraw,
 * and a changed number of them through SetRowCount.
 */
#include "VLCtrlGridView.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "VLColor.h"

namespace {

constexpr int kRowHeight = 24;
constexpr int kColumnWidths[] = {20, 300, 180, 180};

// The header row of the grid: its sections are cells of row 0.
class THeader : public QHeaderView {
public:
    THeader(TVLCtrlGridView* grid) : QHeaderView(Qt::Horizontal, grid), fGrid(grid) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        // headerData gives no text, so the base class draws an empty section and the cell goes on
        // top of it.
        QHeaderView::paintSection(painter, rect, logicalIndex);
        // DrawCtrlCell changes clip, font and pen; without save and restore they would carry over
        // to the next section.
        painter->save();
        fGrid->DrawCtrlCell(*painter, logicalIndex, 0, rect);
        painter->restore();
    }

private:
    TVLCtrlGridView* fGrid;
};

class TDelegate : public QStyledItemDelegate {
public:
    TDelegate(TVLCtrlGridView* grid) : QStyledItemDelegate(grid), fGrid(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->fillRect(option.rect, option.palette.color(QPalette::Base));
        // Model rows start below the header, so model row 0 is drawn as grid row 1.
        fGrid->DrawCtrlCell(*painter, index.column(), index.row() + 1, option.rect);
        painter->restore();
    }

private:
    TVLCtrlGridView* fGrid;
};

}  // namespace

// Rows below the header; the cells carry no data of their own.
class TVLCtrlGridView::TModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    int Rows = 1;
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : Rows; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    QVariant headerData(int, Qt::Orientation, int) const override { return {}; }
    void SetRows(int rows)
    {
        beginResetModel();
        Rows = rows;
        endResetModel();
    }
};

TVLCtrlGridView::TVLCtrlGridView(QWidget* parent) : QTableView(parent), fModel(new TModel(this))
{
    setHorizontalHeader(new THeader(this));
    setModel(fModel);
    setItemDelegate(new TDelegate(this));
    verticalHeader()->hide();
    // The style's own minimum section size may exceed these sizes and would then widen the 20
    // pixel column or raise the 24 pixel rows.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setFixedHeight(kRowHeight);
    horizontalHeader()->setSectionsClickable(false);
    for (int c = 0; c < 4; ++c)
        setColumnWidth(c, kColumnWidths[c]);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    SetRowCount(2);
}

void TVLCtrlGridView::SetRowCount(int rows)
{
    // The header row is taken off: 5 rows give a model of 4, while 0 or a negative count gives an
    // empty model and RowCount() returns 1.
    fModel->SetRows(std::max(rows, 1) - 1);
    // Setting the widths again after the reset also undoes any the user has dragged.
    for (int c = 0; c < 4; ++c)
        setColumnWidth(c, kColumnWidths[c]);
}

int TVLCtrlGridView::RowCount() const
{
    return fModel->Rows + 1;
}

void TVLCtrlGridView::Redraw()
{
    // The header paints in its own viewport, which an update of the grid's viewport does not
    // reach.
    horizontalHeader()->viewport()->update();
    viewport()->update();
}

TVLCtrlCell TVLCtrlGridView::Cell(int column, int row) const
{
    // This test must come first, because Orders() dereferences the target and the next lines
    // dereference Images.
    if (!CanDraw())
        return TVLCtrlCell();
    const int imageWidth = Images->isEmpty() ? 0 : Images->first().width();
    return VLCtrlCell(Orders(), column, row, imageWidth);
}

void TVLCtrlGridView::DrawCtrlCell(QPainter& painter, int column, int row, const QRect& rect) const
{
    if (!CanDraw())
        return;
    const TVLCtrlCell cell = Cell(column, row);
    // Keeps a long text or a large symbol from running into the neighbouring cells.
    painter.setClipRect(rect);
    // An index outside the list means no symbol; the text is still drawn.
    if (cell.Image >= 0 && cell.Image < Images->size())
        painter.drawImage(rect.topLeft() + cell.ImageAt, (*Images)[cell.Image]);
    if (cell.Text.isEmpty())
        return;
    QFont f = font();
    f.setStrikeOut(cell.StrikeOut);
    painter.setFont(f);
    painter.setPen(VLColorToQColor(cell.FontColor, palette()));
    const QFontMetrics fm(f);
    // drawText takes the baseline, so the ascent is added to make CTRL_TEXT_Y the top of the text.
    painter.drawText(QPoint(rect.left() + cell.TextX, rect.top() + CTRL_TEXT_Y + fm.ascent()), cell.Text);
}
