/*
 * Keeps one clamped percentage and paints from it alone: a change only requests a repaint, and the
 * paint handler derives bar and text from the stored value.
 */
#include "VLGauge.h"

#include <QPainter>

TVLGauge::TVLGauge(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TVLGauge::SetProgress(int progress)
{
    progress = qBound(0, progress, 100);
    if (progress == fProgress)
        return;
    fProgress = progress;
    update();
}

QSize TVLGauge::sizeHint() const
{
    return {200, fontMetrics().height() + 8};
}

QSize TVLGauge::minimumSizeHint() const
{
    return {40, fontMetrics().height() + 8};
}

void TVLGauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect all = rect();
    const QRect inner = all.adjusted(1, 1, -1, -1);
    p.fillRect(all, palette().color(QPalette::Mid));
    p.fillRect(inner, Qt::white);
    // Integer division rounds down, so the bar is full only at 100: an inner width of 198 gives 99
    // pixels at 50 and 196 at 99.
    const int filled = inner.width() * fProgress / 100;
    const QRect bar(inner.left(), inner.top(), filled, inner.height());
    p.fillRect(bar, ForeColor);
    // The percentage reads white on the filled part and black beside it.
    const QString text = QString::number(fProgress) + u'%';
    p.setPen(Qt::black);
    p.drawText(inner, Qt::AlignCenter, text);
    p.setClipRect(bar);
    p.setPen(Qt::white);
    p.drawText(inner, Qt::AlignCenter, text);
}
