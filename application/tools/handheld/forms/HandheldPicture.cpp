/*
 * Paints the terminal with plain painter calls, without an image file. The body is laid out from
 * the widget's rectangle, the screen from the body and the keypad from the screen's lower edge, so
 * a change to an outer part moves the inner ones.
 */
#include "HandheldPicture.h"

#include <QPainter>
#include <QPainterPath>

THandheldPicture::THandheldPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ImageHandheld"));
    setFixedSize(sizeHint());
}

void THandheldPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(6, 4, -6, -4);
    QLinearGradient shell(body.topLeft(), body.topRight());
    shell.setColorAt(0, QColor(0x3A, 0x3F, 0x47));
    shell.setColorAt(0.5, QColor(0x5A, 0x61, 0x6B));
    shell.setColorAt(1, QColor(0x30, 0x34, 0x3A));
    p.setPen(QPen(QColor(0x20, 0x22, 0x26), 1.5));
    p.setBrush(shell);
    p.drawRoundedRect(body, 14, 14);

    // The screen with a list of recordings.
    const QRectF screen(body.left() + 10, body.top() + 14, body.width() - 20, body.height() * 0.42);
    p.setPen(QPen(QColor(0x15, 0x17, 0x1A), 2));
    p.setBrush(QColor(0xD8, 0xE8, 0xF4));
    p.drawRect(screen);
    p.fillRect(QRectF(screen.left() + 1, screen.top() + 1, screen.width() - 2, 10), QColor(0x14, 0x3C, 0x70));
    p.setPen(QPen(QColor(0x3A, 0x55, 0x7A), 1.5));
    for (int i = 0; i < 5; ++i) {
        // The first line lies 18 below the top edge, clear of the title bar; at 110 x 210 the
        // screen is 84.84 high, which puts the lines about 12.2 apart.
        const double y = screen.top() + 18 + i * (screen.height() - 24) / 5.0;
        p.drawLine(QPointF(screen.left() + 6, y), QPointF(screen.right() - 6 - (i % 2) * 14, y));
    }

    // The keypad: navigation cross and three rows of keys.
    const double top = screen.bottom() + 12;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9F, 0xC6, 0xEE));
    const QPointF centre(body.center().x(), top + 12);
    p.drawEllipse(centre, 11, 11);
    p.setBrush(QColor(0xE8, 0xEA, 0xED));
    // The 32 is a margin of 10 on both sides plus two gaps of 6; a body 98 wide gives keys of 22.
    const double keyW = (body.width() - 32) / 3.0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawRoundedRect(QRectF(body.left() + 10 + c * (keyW + 6), top + 30 + r * 15, keyW, 10), 3, 3);
}
