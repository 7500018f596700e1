/*
 * Paints a schematic well from the fields last given to SetFields, which stores a copy and
 * requests a repaint. Painting goes from back to front: ground and casing, then water, probe and
 * cable, then the texts. Without a pressure channel it stops after the casing, and on a measuring
 * error it adds just a red message.
 */
#include "ProbeWellPicture.h"

#include <QPainter>

#include "VLFloatFormat.h"
#include "VLString.h"

TProbeWellPicture::TProbeWellPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Water"));
}

void TProbeWellPicture::SetFields(const TProbeWellFields& fields)
{
    fFields = fields;
    update();
}

void TProbeWellPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().window());
    // Top and bottom keep a margin of 30 pixels, so the well grows with the height of the widget
    // while its width stays 90.
    const QRectF well(40, 30, 90, height() - 60);
    // Ground, casing and the water column.
    p.fillRect(QRectF(0, well.top(), width(), 6), QColor(0x8B, 0x6B, 0x3E));
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 2));
    p.setBrush(QColor(0xF4, 0xF4, 0xF4));
    p.drawRect(well.adjusted(0, -14, 0, 0));
    const TProbeWellFields& f = fFields;
    const QString unit = STR_Unit(f.fUnitID);
    auto value = [&](double v) { return FloatToStrF(v, ffFixed, 10, f.fComma) + u' ' + unit; };
    if (!f.fExistPrs)
        return;
    if (f.fIsError) {
        p.setPen(Qt::red);
        p.drawText(QRectF(well.right() + 16, well.top(), width() - well.right() - 20, 40), Qt::AlignLeft,
                   QStringLiteral("kein gültiger Messwert"));
        return;
    }
    // A maximum of zero or less is replaced by 1 to keep the division below defined.
    const double max = f.fMaxValue > 0 ? f.fMaxValue : 1;
    // Levels outside the range are drawn as an empty or a full well. In a widget 420 high, 5 of 20
    // gives a share of 0.25: the inner height is 356, so the column is 89 high and its top lies at
    // 301.
    const double share = qBound(0.0, f.fValue / max, 1.0);
    const QRectF water(well.left() + 2, well.bottom() - (well.height() - 4) * share, well.width() - 4,
                       (well.height() - 4) * share);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A, 0x80, 0xD0));
    p.drawRect(water);
    // The probe at the bottom of the well.
    p.setBrush(QColor(0x60, 0x64, 0x6A));
    p.drawRoundedRect(QRectF(well.center().x() - 6, well.bottom() - 40, 12, 36), 4, 4);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1, Qt::DashLine));
    // The cable ends at the probe's upper edge, which is also 40 above the bottom; both numbers
    // change together.
    p.drawLine(QPointF(well.center().x(), well.top() - 14), QPointF(well.center().x(), well.bottom() - 40));

    p.setPen(palette().color(QPalette::WindowText));
    QStringList lines{QStringLiteral("Pegel über Sensor: ") + value(f.fValue)};
    // Each further line needs its reference heights, so an undefined one drops its line instead of
    // showing a meaningless number.
    if (f.fIsTOCDefined && f.fIsROKDefined)
        lines << QStringLiteral("Abstich bzgl. ROK: ") + value(f.fAbstichROK);
    if (f.fIsTOCDefined && f.fIsGOKDefined)
        lines << QStringLiteral("Abstich bzgl. GOK: ") + value(f.fAbstichGOK);
    if (f.fIsTOCDefined && f.fIsROKDefined)
        lines << QStringLiteral("Pegel über NN.: ") + value(f.fValueNN);
    // The text block hangs on the water surface and moves up and down with the level.
    p.drawText(QRectF(well.right() + 16, water.top() - 10, width() - well.right() - 20, 80), Qt::AlignLeft,
               lines.join(u'\n'));
}
