/*
 * Keeps the whole text apart from the shortened one that QLabel holds, and shortens it anew at
 * each change of text or size.
 */
#include "VLElidedLabel.h"

TVLElidedLabel::TVLElidedLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setMinimumWidth(1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TVLElidedLabel::setText(const QString& text)
{
    fFull = text;
    elide();
    updateGeometry();
}

QSize TVLElidedLabel::sizeHint() const
{
    // The width comes from the whole text: the text shown is already cut to the present width and
    // would keep the label from asking for more.
    QSize s = QLabel::sizeHint();
    s.setWidth(fontMetrics().horizontalAdvance(fFull) + 2 * margin() + (width() - contentsRect().width()));
    return s;
}

QSize TVLElidedLabel::minimumSizeHint() const
{
    QSize s = QLabel::minimumSizeHint();
    s.setWidth(qMin(sizeHint().width(), fontMetrics().horizontalAdvance(QStringLiteral("/xxxx…xxxx/"))));
    return s;
}

void TVLElidedLabel::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    elide();
}

void TVLElidedLabel::elide()
{
    const int room = qMax(1, contentsRect().width() - 2 * margin());
    const QString shown = fontMetrics().elidedText(fFull, Qt::ElideMiddle, room);
    QLabel::setText(shown);
    setToolTip(shown == fFull ? QString() : fFull);
}
