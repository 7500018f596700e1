#include "VLGridView.h"

#include <QFontMetrics>
#include <QHeaderView>

namespace {

// The point size the tables' pixel widths were made for.
constexpr int GRID_FONT_POINTS = 8;

}  // namespace

TVLGridView::TVLGridView(QWidget* parent) : QTableView(parent)
{
    QFont f = font();
    f.setPointSize(GRID_FONT_POINTS);
    setFont(f);
    horizontalHeader()->setFont(f);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    verticalHeader()->hide();
    // A fixed row height: a view that sizes rows to their contents would read them all.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TVLGridView::ApplyColWidths(const std::function<int(int)>& width)
{
    if (!model())
        return;
    for (int c = 0; c < model()->columnCount(); ++c) {
        const int w = width(c);
        if (w >= 0)
            setColumnWidth(c, w);
    }
}

void TVLGridView::SetHeaderLines(int lines, int minHeight)
{
    const QFontMetrics fm(horizontalHeader()->font());
    horizontalHeader()->setFixedHeight(qMax(minHeight, lines * fm.lineSpacing() + 6));
}

int TVLGridView::RowsPerPage() const
{
    const int row = verticalHeader()->defaultSectionSize();
    return row > 0 ? viewport()->height() / row : 0;
}
