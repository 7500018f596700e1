/*
 * Keeps the process-wide printer device, the shared error texts and the arithmetic that turns
 * paper measures into dots. The device is held as a plain pointer and never deleted here, so
 * whoever sets it must keep it alive; VLSetPrinter returns the former one for putting back.
 */
#include "VLPrinterDevice.h"

#include <cmath>
#include <utility>

namespace {

TVLPrinterDevice*& applicationPrinter()
{
    static TVLPrinterDevice* device = nullptr;
    return device;
}

int dots(double mm, int dpi)
{
    return int(std::lround(mm * dpi / 25.4));
}

}  // namespace

TVLPrinterDevice* VLPrinter()
{
    return applicationPrinter();
}

TVLPrinterDevice* VLSetPrinter(TVLPrinterDevice* device)
{
    return std::exchange(applicationPrinter(), device);
}

QString VLNoPrinterText()
{
    return QString::fromUtf8("Es ist kein Drucker verfügbar.");
}

QString VLPrintBusyText()
{
    return QString::fromUtf8("Es läuft bereits ein Druckauftrag.");
}

QString VLPrintIdleText()
{
    return QString::fromUtf8("Es läuft kein Druckauftrag.");
}

TVLPrinterMetrics VLPageMetrics(double widthMm, double heightMm, int dpi, TVLPageMargins m,
                                TPrinterOrientation orientation)
{
    // Only the paper is turned; the borders already refer to the printed page. Each is rounded
    // singly: 210 mm at 300 dpi with 5 mm borders gives 2480 - 59 - 59 = 2362 printable dots.
    if (orientation == poLandscape)
        std::swap(widthMm, heightMm);
    TVLPrinterMetrics r;
    r.LogPixelsX = r.LogPixelsY = dpi;
    r.PhysicalWidth = dots(widthMm, dpi);
    r.PhysicalHeight = dots(heightMm, dpi);
    r.PhysicalOffsetX = dots(m.Left, dpi);
    r.PhysicalOffsetY = dots(m.Top, dpi);
    r.HorzRes = r.PhysicalWidth - r.PhysicalOffsetX - dots(m.Right, dpi);
    r.VertRes = r.PhysicalHeight - r.PhysicalOffsetY - dots(m.Bottom, dpi);
    return r;
}
