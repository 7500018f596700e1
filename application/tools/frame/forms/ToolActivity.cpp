/*
 * Each tick raises a step count and asks for a repaint; paintEvent works out the shade of every
 * spoke from that count alone.
 */
#include "ToolActivity.h"

#include <QPainter>
#include <QtMath>

namespace {
constexpr int kSpokes = 12;
constexpr int kStepMs = 80;
}  // namespace

TToolActivity::TToolActivity(std::unique_ptr<IVLTicker> ticker, QWidget* parent)
    : QWidget(parent), fTicker(std::move(ticker))
{
    setObjectName(QStringLiteral("Activity"));
    setFixedSize(sizeHint());
    fTicker->OnTick = [this] {
        ++fSteps;
        update();
    };
}

void TToolActivity::Start()
{
    fTicker->Start(kStepMs);
}

void TToolActivity::Stop()
{
    fTicker->Stop();
    // No tick follows, so this repaint is what brings the spokes to their even resting shade.
    update();
}

void TToolActivity::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    const double outer = qMin(width(), height()) / 2.0 - 2;
    const QColor ink = palette().color(QPalette::WindowText);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke of the current step is darkest, the ones behind it fade out.
        const int age = (fSteps - i + kSpokes * 1000) % kSpokes;
        QColor c = ink;
        // At step 3 spoke 3 has age 0 and alpha 1.0, while spoke 4 has age (3 - 4 + 12000) % 12 =
        // 11 and alpha 0.2.
        c.setAlphaF(IsActive() ? 1.0 - 0.8 * age / (kSpokes - 1) : 0.25);
        p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
        const double a = 2 * M_PI * i / kSpokes;
        p.drawLine(QPointF(outer * 0.45 * qSin(a), -outer * 0.45 * qCos(a)),
                   QPointF(outer * qSin(a), -outer * qCos(a)));
    }
}
