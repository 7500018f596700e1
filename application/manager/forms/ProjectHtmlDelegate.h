// The rows of the project lists: each project's display text drawn as rich text (bold
// name, folder, italic information) in a row 48 pixels high, selected rows in the
// highlight colours. A folder wider than the row is shortened in its middle, so that
// both its start and the project's own folder at its end stay in sight.
#pragma once

#include <QStyledItemDelegate>

// The role under which a list item keeps its rich text.
constexpr int PROJECT_HTML_ROLE = Qt::UserRole + 1;
// The role under which it keeps the folder its rich text shows.
constexpr int PROJECT_PATH_ROLE = Qt::UserRole + 2;
constexpr int PROJECT_ROW_HEIGHT = 48;

class TProjectHtmlDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
