#include "VLPrinter.h"

#include <QTransform>

#include "VLPainterCanvas.h"

namespace {

int unitsPerInch(TScaling s)
{
    switch (s) {
    case pscMil: return 1000;
    case pscMetric10: return 254;
    case pscMetric100: return 2540;
    case pscDot: break;
    }
    return 1;
}

QString noPrinter()
{
    return QString::fromUtf8("Es ist kein Drucker verfügbar.");
}

}  // namespace

TVLPrint::TVLPrint(TVLPrinterDevice* device) : fDevice(device) {}

TVLPrint::~TVLPrint()
{
    if (fPrintOpened)
        Abort();
}

void TVLPrint::SetScaling(TScaling value)
{
    if (fPrintOpened)
        return;
    const int l = DotValX(MarginLeft), r = DotValX(MarginRight), t = DotValY(MarginTop), b = DotValY(MarginBottom);
    fScaling = value;
    k = unitsPerInch(value);
    MarginLeft = ScaleValX(l);
    MarginRight = ScaleValX(r);
    MarginTop = ScaleValY(t);
    MarginBottom = ScaleValY(b);
}

void TVLPrint::DriverParams()
{
    TVLPrinterDevice* device = Device();
    if (!device)
        return;
    const TVLPrinterMetrics m = device->Metrics();
    pLogPixelsX = m.LogPixelsX;
    pLogPixelsY = m.LogPixelsY;
    pPhysicalWidth = m.PhysicalWidth;
    pPhysicalHeight = m.PhysicalHeight;
    pHorzRes = m.HorzRes;
    pVertRes = m.VertRes;
    pPhysicalOffsetX = m.PhysicalOffsetX;
    pPhysicalOffsetY = m.PhysicalOffsetY;
}

// The conversions between the unit and dots stay in truncating integer arithmetic:
// margins and printable sizes are whole units, as the page layouts count them.
int TVLPrint::DotValX(int v) const
{
    return fScaling == pscDot ? v : int(qint64(v) * pLogPixelsX / k);
}

int TVLPrint::DotValY(int v) const
{
    return fScaling == pscDot ? v : int(qint64(v) * pLogPixelsY / k);
}

int TVLPrint::ScaleValX(int v) const
{
    return fScaling == pscDot || pLogPixelsX == 0 ? v : int(qint64(v) * k / pLogPixelsX);
}

int TVLPrint::ScaleValY(int v) const
{
    return fScaling == pscDot || pLogPixelsY == 0 ? v : int(qint64(v) * k / pLogPixelsY);
}

bool TVLPrint::BeginDoc()
{
    fError.clear();
    if (fPrintOpened) {
        fError = QString::fromUtf8("Es läuft bereits ein Druckauftrag.");
        return false;
    }
    TVLPrinterDevice* device = Device();
    if (!device) {
        fError = noPrinter();
        return false;
    }
    DriverParams();
    if (pLogPixelsX <= 0 || pLogPixelsY <= 0) {
        fError = QString::fromUtf8("Der Drucker meldet keine Auflösung.");
        return false;
    }
    if (!device->BeginDoc(fError))
        return false;
    fPrintOpened = true;
    if (fScaling == pscDot) {
        fPrintWidth = pPhysicalWidth - MarginLeft - MarginRight - 1;
        fPrintHeight = pPhysicalHeight - MarginTop - MarginBottom - 1;
    } else {
        fPrintWidth = int(qint64(k) * (pPhysicalWidth - DotValX(MarginLeft) - DotValX(MarginRight) - 1) / pLogPixelsX);
        fPrintHeight = int(qint64(k) * (pPhysicalHeight - DotValY(MarginTop) - DotValY(MarginBottom) - 1) / pLogPixelsY);
    }
    // Points become units at the unit's own count per inch (dots per inch in dots).
    fPage = std::make_unique<TVLPainterDevice>(nullptr, fScaling == pscDot ? pLogPixelsY : k);
    mapPage();
    Canvas.SetDevice(fPage.get());
    FontBackup = Canvas.Font;
    Canvas.Font.SetSize(qAbs(Canvas.Font.Size));
    return true;
}

// Sets the logical unit on the page's painter: logical (0, 0) at the inner corner of
// the margins, measured from the paper's edge; in dots the device's own mapping stays.
void TVLPrint::mapPage()
{
    QPainter* painter = Device() ? Device()->Painter() : nullptr;
    fPage->SetPainter(painter);
    if (!painter || fScaling == pscDot)
        return;
    const double sx = double(pLogPixelsX) / k, sy = double(pLogPixelsY) / k;
    const double ox = MarginLeft * sx - pPhysicalOffsetX, oy = MarginTop * sy - pPhysicalOffsetY;
    painter->setWorldTransform(QTransform(sx, 0, 0, sy, ox, oy), true);
}

bool TVLPrint::NewPage()
{
    if (!fPrintOpened)
        return true;
    fError.clear();
    if (!Device()->NewPage(fError))
        return false;
    mapPage();
    return true;
}

bool TVLPrint::EndDoc()
{
    fError.clear();
    if (!fPrintOpened) {
        fError = QString::fromUtf8("Es läuft kein Druckauftrag.");
        return false;
    }
    Canvas.SetDevice(nullptr);
    fPage.reset();
    const bool ok = Device()->EndDoc(fError);
    ClosePrinting();
    return ok;
}

void TVLPrint::Abort()
{
    if (TVLPrinterDevice* device = Device())
        device->Abort();
    if (fPrintOpened) {
        Canvas.SetDevice(nullptr);
        fPage.reset();
        ClosePrinting();
    }
}

void TVLPrint::ClosePrinting()
{
    Canvas.Font = FontBackup;
    fPrintOpened = false;
}

int TVLPrint::MinMarginLeft() const
{
    return ScaleValX(pPhysicalOffsetX);
}

int TVLPrint::MinMarginTop() const
{
    return ScaleValY(pPhysicalOffsetY);
}

int TVLPrint::MinMarginRight() const
{
    return ScaleValX(pPhysicalWidth - pHorzRes - pPhysicalOffsetX);
}

int TVLPrint::MinMarginBottom() const
{
    return ScaleValY(pPhysicalHeight - pVertRes - pPhysicalOffsetY);
}

void TVLPrint::SetFontSize(int size)
{
    Canvas.Font.SetSize(size < 0 ? -size : size);
}

void TVLPrint::SelectFont(const TVLFont& font)
{
    Canvas.Font.Name = font.Name;
    Canvas.Font.Pitch = font.Pitch;
    Canvas.Font.Style = font.Style;
    SetFontSize(int(font.Size));
}

void TVLPrint::DCTextOut(int X, int Y, int Angle, int /*Size*/, const QString& Text)
{
    const TVLFont former = Canvas.Font;
    TVLFont turned;
    turned.Name = former.Name;
    turned.Size = former.Size;
    turned.Height = former.Height;
    turned.Color = former.Color;
    turned.Orientation = Angle * 10;
    Canvas.Font = turned;
    Canvas.TextOut(X, Y, Text);
    Canvas.Font = former;
}

int TVLPrint::Copies() const
{
    const TVLPrinterDevice* d = Device();
    return d ? d->Copies().value_or(1) : 1;
}

void TVLPrint::SetCopies(int copies)
{
    if (TVLPrinterDevice* d = Device())
        d->SetCopies(copies);
}

QString TVLPrint::Title() const
{
    const TVLPrinterDevice* d = Device();
    return d ? d->Title().value_or(QString()) : QString();
}

void TVLPrint::SetTitle(const QString& title)
{
    if (TVLPrinterDevice* d = Device())
        d->SetTitle(title);
}

int TVLPrint::CurrentPrinter() const
{
    const TVLPrinterDevice* d = Device();
    return d ? d->PrinterIndex().value_or(-1) : -1;
}

void TVLPrint::SetCurrentPrinter(int index)
{
    TVLPrinterDevice* d = Device();
    if (d && d->SetPrinterIndex(index))
        DriverParams();
}

TPrinterOrientation TVLPrint::Orientation() const
{
    const TVLPrinterDevice* d = Device();
    return d ? d->Orientation().value_or(poPortrait) : poPortrait;
}

void TVLPrint::SetOrientation(TPrinterOrientation orientation)
{
    if (TVLPrinterDevice* d = Device())
        d->SetOrientation(orientation);
}

QStringList TVLPrint::Fonts() const
{
    const TVLPrinterDevice* d = Device();
    return d ? d->Fonts().value_or(QStringList()) : QStringList();
}

int TVLPrint::PageNumber() const
{
    const TVLPrinterDevice* d = Device();
    return d ? d->PageNumber().value_or(0) : 0;
}

bool TVLPrint::Aborted() const
{
    const TVLPrinterDevice* d = Device();
    return d && d->Aborted();
}

bool TVLPrint::Printing() const
{
    const TVLPrinterDevice* d = Device();
    return d && d->Printing();
}

int TVLPrint::Capabilities() const
{
    const TVLPrinterDevice* d = Device();
    return d ? d->Capabilities() : 0;
}

QStringList TVLPrint::Printers() const
{
    const TVLPrinterDevice* d = Device();
    return d ? d->Printers() : QStringList();
}

QPainter* TVLPrint::Handle() const
{
    return fPrintOpened && Device() ? Device()->Painter() : nullptr;
}
