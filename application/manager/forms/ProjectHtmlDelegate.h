// The rows of the project lists: each project's display text drawn as rich text (bold
// name, folder, italic information) in a row 48 pixels high, selected rows in the
// highlight colours.
#pragma once

#include <QStyledItemDelegate>

// The role under which a list item keeps its rich text.
constexpr int PROJECT_HTML_ROLE = Qt::UserRole + 1;
constexpr int PROJECT_ROW_HEIGHT = 48;

class TProjectHtmlDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
