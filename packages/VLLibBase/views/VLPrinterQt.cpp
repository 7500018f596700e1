/*
 * Runs a print job on one of two routes. BeginDoc chooses by the settings in fPrinter: a PDF file
 * name sends the job to fFile, otherwise a QPainter is opened on fPrinter itself. fFileJob holds
 * the choice until EndDoc or Abort, and page changes, painter and job state follow it. The
 * settings live in fPrinter for both routes; the setters refuse changes while a job runs, and
 * BeginDoc copies what the file route needs.
 */
#include "VLPrinterQt.h"

#include <QPageLayout>
#include <QPrinterInfo>

#include "VLFontSubst.h"

TVLQtPrinter::TVLQtPrinter() = default;

TVLQtPrinter::~TVLQtPrinter()
{
    // A job still open here is thrown away, not finished.
    if (Printing())
        Abort();
}

bool TVLQtPrinter::toFile() const
{
    return fPrinter.outputFormat() == QPrinter::PdfFormat && !fPrinter.outputFileName().isEmpty();
}

TVLPrinterMetrics TVLQtPrinter::Metrics() const
{
    const int res = fPrinter.resolution();
    // Both rectangles are in device pixels: a page 8 inches wide at 600 dots per inch with
    // half-inch side margins gives PhysicalWidth 4800, PhysicalOffsetX 300 and HorzRes 4200.
    const QPageLayout layout = fPrinter.pageLayout();
    const QRect full = layout.fullRectPixels(res);
    const QRect paint = layout.paintRectPixels(res);
    TVLPrinterMetrics m;
    m.LogPixelsX = m.LogPixelsY = res;
    m.PhysicalWidth = full.width();
    m.PhysicalHeight = full.height();
    m.HorzRes = paint.width();
    m.VertRes = paint.height();
    m.PhysicalOffsetX = paint.left();
    m.PhysicalOffsetY = paint.top();
    return m;
}

bool TVLQtPrinter::BeginDoc(QString& error)
{
    if (Printing()) {
        error = VLPrintBusyText();
        return false;
    }
    fAborted = false;
    // The route is fixed here for the whole job, so a later change to fPrinter's output settings
    // cannot switch it midway.
    fFileJob = toFile();
    if (fFileJob) {
        const QPageLayout layout = fPrinter.pageLayout();
        const QMarginsF mm = layout.margins(QPageLayout::Millimeter);
        fFile.SetPath(fPrinter.outputFileName());
        fFile.SetResolution(fPrinter.resolution());
        fFile.SetPageSize(layout.pageSize());
        // The layout's margins become the file device's unprintable border, in millimetres in the
        // order left, top, right, bottom.
        fFile.SetUnprintable({mm.left(), mm.top(), mm.right(), mm.bottom()});
        fFile.SetOrientation(layout.orientation() == QPageLayout::Landscape ? poLandscape : poPortrait);
        fFile.SetTitle(fPrinter.docName());
        fFile.SetCopies(fPrinter.copyCount());
        return fFile.BeginDoc(error);
    }
    if (QPrinterInfo::availablePrinterNames().isEmpty() || !fPrinter.isValid()) {
        error = VLNoPrinterText();
        return false;
    }
    fPainter = std::make_unique<QPainter>();
    if (!fPainter->begin(&fPrinter)) {
        // Printing() goes by this pointer, so a painter that failed to begin must not stay, or the
        // next job would be refused as busy.
        fPainter.reset();
        error = QString::fromUtf8("Der Druck auf \"%1\" kann nicht beginnen.").arg(fPrinter.printerName());
        return false;
    }
    fPageNumber = 1;
    return true;
}

bool TVLQtPrinter::NewPage(QString& error)
{
    if (fFileJob)
        return fFile.NewPage(error);
    // Without a running job this does nothing and still reports success.
    if (!fPainter)
        return true;
    if (!fPrinter.newPage()) {
        error = QString::fromUtf8("Der Drucker kann keine neue Seite beginnen.");
        return false;
    }
    ++fPageNumber;
    return true;
}

bool TVLQtPrinter::EndDoc(QString& error)
{
    if (fFileJob) {
        // Cleared before the file is finished, so the file route is left even when that fails.
        fFileJob = false;
        return fFile.EndDoc(error);
    }
    if (!fPainter) {
        error = VLPrintIdleText();
        return false;
    }
    // The state is read after end(), which closes the job, so an error raised by closing counts
    // too.
    const bool ok = fPainter->end() && fPrinter.printerState() != QPrinter::Error;
    fPainter.reset();
    if (!ok)
        error = QString::fromUtf8("Der Druck auf \"%1\" konnte nicht abgeschlossen werden.").arg(fPrinter.printerName());
    return ok;
}

void TVLQtPrinter::Abort()
{
    if (fFileJob) {
        fFileJob = false;
        fFile.Abort();
        fAborted = true;
        return;
    }
    if (!fPainter)
        return;
    // Aborting comes before end(), which would otherwise complete the job.
    fPrinter.abort();
    fPainter->end();
    fPainter.reset();
    fAborted = true;
}

QPainter* TVLQtPrinter::Painter()
{
    return fFileJob ? fFile.Painter() : fPainter.get();
}

bool TVLQtPrinter::Printing() const
{
    return fFileJob ? fFile.Printing() : fPainter != nullptr;
}

bool TVLQtPrinter::Aborted() const
{
    return fAborted;
}

std::optional<int> TVLQtPrinter::PageNumber() const
{
    // On the printer route the count outlives the job: 0 before the first one, and the last page's
    // number after EndDoc.
    return fFileJob ? fFile.PageNumber() : std::optional<int>(fPageNumber);
}

std::optional<int> TVLQtPrinter::Copies() const
{
    return fPrinter.copyCount();
}

bool TVLQtPrinter::SetCopies(int copies)
{
    if (copies < 1 || Printing())
        return false;
    fPrinter.setCopyCount(copies);
    return true;
}

std::optional<QString> TVLQtPrinter::Title() const
{
    return fPrinter.docName();
}

bool TVLQtPrinter::SetTitle(const QString& title)
{
    if (Printing())
        return false;
    fPrinter.setDocName(title);
    return true;
}

std::optional<int> TVLQtPrinter::PrinterIndex() const
{
    const qsizetype i = QPrinterInfo::availablePrinterNames().indexOf(fPrinter.printerName());
    // A current printer name that is not in the system's list gives no index.
    return i < 0 ? std::nullopt : std::optional<int>(int(i));
}

bool TVLQtPrinter::SetPrinterIndex(int index)
{
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (index < 0 || index >= names.size() || Printing())
        return false;
    // Choosing an installed printer also puts QPrinter back to its native format, which ends an
    // earlier choice of PDF output.
    fPrinter.setPrinterName(names[index]);
    return fPrinter.isValid();
}

std::optional<TPrinterOrientation> TVLQtPrinter::Orientation() const
{
    return fPrinter.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

bool TVLQtPrinter::SetOrientation(TPrinterOrientation orientation)
{
    if (Printing())
        return false;
    return fPrinter.setPageOrientation(orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

std::optional<QStringList> TVLQtPrinter::Fonts() const
{
    return VLInstalledFonts();
}

QStringList TVLQtPrinter::Printers() const
{
    return QPrinterInfo::availablePrinterNames();
}

int TVLQtPrinter::DefaultPrinterIndex() const
{
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (names.isEmpty())
        return -1;
    // A default printer missing from the list gives -1 from indexOf, which becomes 0, the first
    // printer; -1 is returned only when there are no printers.
    return int(qMax<qsizetype>(0, names.indexOf(QPrinterInfo::defaultPrinterName())));
}

int TVLQtPrinter::Capabilities() const
{
    return pcCopies | pcOrientation | pcCollation;
}

TVLQtPrinter& VLQtPrinter()
{
    // Never destroyed: the print service must not be torn down after the application.
    static TVLQtPrinter* printer = new TVLQtPrinter;
    return *printer;
}
