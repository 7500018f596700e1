/*
 * Draws a list row in two passes: the style paints background, selection and focus without any
 * text, then a QTextDocument draws the item's HTML on top. Painting and measuring share the same
 * document setup and the same shortening of the folder, differing only in the room they grant it.
 */
#include "ProjectHtmlDelegate.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextDocument>

namespace {
constexpr int MARGIN = 2;
constexpr int INDENT = 4;

void setUp(QTextDocument& doc, const QStyleOptionViewItem& option, const QString& html)
{
    doc.setDefaultFont(option.font);
    doc.setDocumentMargin(MARGIN);
    doc.setHtml(html);
}

// The row's rich text with its folder shortened in the middle to the room.
QString shownHtml(const QStyleOptionViewItem& option, const QModelIndex& index, int room)
{
    QString html = index.data(PROJECT_HTML_ROLE).toString();
    const QString path = index.data(PROJECT_PATH_ROLE).toString();
    if (path.isEmpty())
        return html;
    // The lower bound of 1 keeps a very narrow row from passing a zero or negative width.
    const QString elided = QFontMetrics(option.font).elidedText(path, Qt::ElideMiddle, qMax(1, room));
    // The folder is searched in its escaped form, since that is how it has to appear inside HTML.
    // If it isn't found, the text stays unshortened.
    const QString whole = path.toHtmlEscaped();
    const qsizetype at = html.indexOf(whole);
    if (at >= 0 && elided != path)
        html.replace(at, whole.size(), elided.toHtmlEscaped());
    return html;
}
}  // namespace

void TProjectHtmlDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Indent, both document margins and 2 spare pixels are taken off: a row 300 wide leaves 290
    // for the folder.
    const QString html = shownHtml(opt, index, opt.rect.width() - INDENT - 2 * MARGIN - 2);
    // Otherwise the style would draw the plain project name beneath the rich text.
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    QTextDocument doc;
    setUp(doc, opt, html);
    QAbstractTextDocumentLayout::PaintContext context;
    const bool selected = opt.state & QStyle::State_Selected;
    // The document knows nothing of the row's selection, so its text colour has to be handed over
    // here.
    context.palette.setColor(QPalette::Text, opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->save();
    painter->translate(opt.rect.topLeft() + QPoint(INDENT, 0));
    painter->setClipRect(QRect(QPoint(0, 0), opt.rect.size()));
    doc.documentLayout()->draw(painter, context);
    painter->restore();
}

QSize TProjectHtmlDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTextDocument doc;
    // The folder takes the room it gets: only name and information ask for width.
    setUp(doc, option, shownHtml(option, index, 1));
    return QSize(int(doc.idealWidth()) + 2 * INDENT, qMax(PROJECT_ROW_HEIGHT, int(doc.size().height())));
}
