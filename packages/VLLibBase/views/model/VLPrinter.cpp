/*
 * Runs print jobs on a TVLPrinterDevice and converts between a logical unit and printer dots.
 * BeginDoc reads the metrics, starts the device's job, works out the printable size and hooks a
 * page device to the canvas; NewPage maps the page again after a turn, and EndDoc or Abort unhooks
 * the canvas and gives its font back. Conversions, minimum margins and the page transform share
 * the metrics p and the units per inch k. The settings go straight to the device, with a fallback
 * when it is absent or gives no value.
 */
#include "VLPrinter.h"

#include <QTransform>

#include "VLPainterCanvas.h"

namespace {

// An inch is 254 tenths of a millimetre. Dots have no fixed count per inch, so pscDot gives 1,
// which keeps k nonzero; the conversions test for dots before they use it.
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
    // Margins go to dots under the old unit before k changes, then back under the new one. At 300
    // dpi, 200 tenths of a millimetre become 236 dots and then 786 mils; each step truncates, so
    // repeated switching can shave a margin.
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
    p = device->Metrics();
}

// The conversions between the unit and dots stay in truncating integer arithmetic:
// margins and printable sizes are whole units, as the page layouts count them.
int TVLPrint::DotValX(int v) const
{
    // The product is formed in 64 bits because a large v times the resolution can exceed an int
    // before the division brings it down.
    return fScaling == pscDot ? v : int(qint64(v) * p.LogPixelsX / k);
}

int TVLPrint::DotValY(int v) const
{
    return fScaling == pscDot ? v : int(qint64(v) * p.LogPixelsY / k);
}

int TVLPrint::ScaleValX(int v) const
{
    // A resolution of zero would be a division by zero, so the value comes back unconverted.
    return fScaling == pscDot || p.LogPixelsX == 0 ? v : int(qint64(v) * k / p.LogPixelsX);
}

int TVLPrint::ScaleValY(int v) const
{
    return fScaling == pscDot || p.LogPixelsY == 0 ? v : int(qint64(v) * k / p.LogPixelsY);
}

bool TVLPrint::BeginDoc()
{
    fError.clear();
    if (fPrintOpened) {
        fError = VLPrintBusyText();
        return false;
    }
    TVLPrinterDevice* device = Device();
    if (!device) {
        fError = VLNoPrinterText();
        return false;
    }
    DriverParams();
    // Both resolutions are divisors further down, so a device without them is turned away before
    // its job starts.
    if (p.LogPixelsX <= 0 || p.LogPixelsY <= 0) {
        fError = QString::fromUtf8("Der Drucker meldet keine Auflösung.");
        return false;
    }
    if (!device->BeginDoc(fError))
        return false;
    // Set only once the device has accepted the job; the failures above therefore leave nothing to
    // undo.
    fPrintOpened = true;
    if (fScaling == pscDot) {
        fPrintWidth = p.PhysicalWidth - MarginLeft - MarginRight - 1;
        fPrintHeight = p.PhysicalHeight - MarginTop - MarginBottom - 1;
    } else {
        // Margins are taken off in dots and the rest is converted once. For 4961 dots at 600 dpi
        // with margins of 200 tenths of a millimetre: 4961 - 472 - 472 - 1 = 4016 dots, which
        // gives 1700 units.
        fPrintWidth = int(qint64(k) * (p.PhysicalWidth - DotValX(MarginLeft) - DotValX(MarginRight) - 1) / p.LogPixelsX);
        fPrintHeight = int(qint64(k) * (p.PhysicalHeight - DotValY(MarginTop) - DotValY(MarginBottom) - 1) / p.LogPixelsY);
    }
    // Points become units at the unit's own count per inch (dots per inch in dots).
    fPage = std::make_unique<TVLPainterDevice>(nullptr, fScaling == pscDot ? p.LogPixelsY : k);
    mapPage();
    Canvas.SetDevice(fPage.get());
    // Saved before the size is made positive, so ClosePrinting returns exactly the font the caller
    // had before the job.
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
    const double sx = double(p.LogPixelsX) / k, sy = double(p.LogPixelsY) / k;
    // The painter counts from the printable area, so the unprintable offset is taken off. At 300
    // dpi a margin of 200 tenths of a millimetre is 236.2 dots; with an offset of 50 the origin
    // lies at 186.2.
    const double ox = MarginLeft * sx - p.PhysicalOffsetX, oy = MarginTop * sy - p.PhysicalOffsetY;
    painter->setWorldTransform(QTransform(sx, 0, 0, sy, ox, oy), true);
}

bool TVLPrint::NewPage()
{
    if (!fPrintOpened)
        return true;
    fError.clear();
    // A failed turn leaves the job open, so the caller still has to end or abort it.
    if (!Device()->NewPage(fError))
        return false;
    // The image printer replaces its painter for each page, so the page device needs the current
    // one before anything more is drawn.
    mapPage();
    return true;
}

bool TVLPrint::EndDoc()
{
    fError.clear();
    if (!fPrintOpened) {
        fError = VLPrintIdleText();
        return false;
    }
    // The canvas lets go first, because the device's EndDoc destroys the painter that the page
    // device points to.
    Canvas.SetDevice(nullptr);
    fPage.reset();
    const bool ok = Device()->EndDoc(fError);
    ClosePrinting();
    return ok;
}

void TVLPrint::Abort()
{
    // The device is told even when this wrapper has no job open.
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
    // Only the font and the flag are reset here; EndDoc and Abort detach the canvas and finish the
    // device's job beforehand.
    Canvas.Font = FontBackup;
    fPrintOpened = false;
}

int TVLPrint::MinMarginLeft() const
{
    return ScaleValX(p.PhysicalOffsetX);
}

int TVLPrint::MinMarginTop() const
{
    return ScaleValY(p.PhysicalOffsetY);
}

int TVLPrint::MinMarginRight() const
{
    // What is left of the paper after the left offset and the printable width: 2480 - 2380 - 50 =
    // 50 dots.
    return ScaleValX(p.PhysicalWidth - p.HorzRes - p.PhysicalOffsetX);
}

int TVLPrint::MinMarginBottom() const
{
    return ScaleValY(p.PhysicalHeight - p.VertRes - p.PhysicalOffsetY);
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
    // Starts from a default font, so style and pitch are not carried over. Orientation counts
    // tenths of a degree: 90 degrees become 900.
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
    // Metrics are read again only if the device took the index, so conversions follow the printer
    // really selected.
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
    // The metrics in p stay as they were; the turned paper size arrives with the next
    // DriverParams, which BeginDoc calls.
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

int TVLPrint::DefaultPrinter() const
{
    const TVLPrinterDevice* d = Device();
    return d ? d->DefaultPrinterIndex() : -1;
}

QPainter* TVLPrint::Handle() const
{
    // A painter belonging to a job opened elsewhere on the same device is not handed out.
    return fPrintOpened && Device() ? Device()->Painter() : nullptr;
}
