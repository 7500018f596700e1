#include "VLGridView.h"

#include <QFontMetrics>
#include <QHeaderView>

namespace {

// The point size the tables' pixel widths were made for.
constexpr int GRID_FONT_POINTS = 8;
// Room beside a header text: the header's own margins and the section line.
constexpr int GRID_HEADER_MARGIN = 10;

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
    // The widths were made for a font whose digits are 5 pixels wide; with a wider font
    // they widen alike, and a column is never narrower than its header lines.
    const QFontMetrics cells(font());
    const QFontMetrics head(horizontalHeader()->font());
    const double scale = qMax(1.0, cells.horizontalAdvance(QStringLiteral("0123456789")) / 50.0);
    for (int c = 0; c < model()->columnCount(); ++c) {
        const int w = width(c);
        if (w < 0)
            continue;
        int shown = qRound(w * scale);
        const QStringList lines = model()->headerData(c, Qt::Horizontal).toString().split(u'\n');
        for (const QString& line : lines)
            if (!line.isEmpty())
                shown = qMax(shown, head.horizontalAdvance(line) + GRID_HEADER_MARGIN);
        setColumnWidth(c, shown);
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
