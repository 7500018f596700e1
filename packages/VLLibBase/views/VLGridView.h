// The read-only table view under the value and event-log tables of both families: rows
// of one fixed height (so that the view asks only for the rows it shows), no row header,
// the table font the column widths were made for, and a header tall enough for its lines.
#pragma once

#include <QTableView>
#include <functional>

class TVLGridView : public QTableView {
    Q_OBJECT
public:
    explicit TVLGridView(QWidget* parent = nullptr);

    // Column widths in pixels by a function of the column (-1 keeps a column's width),
    // widened for a font wider than the one they were made for and to the header texts.
    void ApplyColWidths(const std::function<int(int)>& width);
    // The header at least minHeight pixels high, and tall enough for lines of text.
    void SetHeaderLines(int lines, int minHeight);
    // Rows of the view's model that the view shows at its current height.
    int RowsPerPage() const;
};
