/*
 * Creates the two widgets with their object names and fixed dimensions; the parent passed in owns
 * and deletes them.
 */
#include "PathFields.h"

#include <QPlainTextEdit>
#include <QPushButton>

QPlainTextEdit* MakePathMemo(QWidget* parent, const char* name)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Two text lines plus 10 pixels: a line spacing of 16 gives a height of 42.
    m->setFixedHeight(m->fontMetrics().lineSpacing() * 2 + 10);
    return m;
}

QPushButton* MakeDotsButton(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedWidth(32);
    return b;
}
