/*
 * Runs the chosen print jobs one after another and supplies the steps they are built from.
 * ViewerPrintData picks printer or PDF and hands the wrapper to a job callback; a job such as
 * ViewerPrintReport opens with ViewerBeginJob, calls ViewerNextPage after each page and finishes
 * with ViewerEndJob or ViewerAbortJob. The outcome comes back as a TViewerPrintResult with the
 * operator's text in error, which ViewerPrintData shows. Layout numbers are tenths of a
 * millimetre: the PDF path calls ViewerSetUpPrinter itself, while a printer passed in is used with
 * the unit and margins it already has.
 */
#include "ViewerPrint.h"

#include "VLGridLOGBase.h"
#include "VLMessageBox.h"
#include "VLPicker.h"
#include "VLPrinter.h"
#include "VLPrinterPdf.h"
#include "VLStdPaths.h"
#include "VLString.h"
#include "ViewerPrintOptions.h"

namespace {

// Counts in the unit ViewerSetUpPrinter selects, so it has to change together with the scaling.
constexpr int kMargin = 127;

// Without any printer the job goes into a PDF file; none chosen cancels the print.
TViewerPrintResult printToFile(const QString& title, TPrinterOrientation orientation, const TViewerPrintJob& job,
                               QString& error, bool& cancelled)
{
    TVLFileRequest r;
    r.Title = kViewerPrintToPdf;
    r.Folder = VLDocumentsDir();
    r.FileName = title + QStringLiteral(".pdf");
    r.Filters = {QStringLiteral("PDF-Dateien (*.pdf)")};
    r.DefaultSuffix = QStringLiteral("pdf");
    r.Save = true;
    const QString path = VLPickFile(r);
    // Declined alone would let ViewerPrintData go on to the next job; cancelled is what ends the
    // run.
    if (path.isEmpty()) {
        cancelled = true;
        return TViewerPrintResult::Declined;
    }
    // Declared before the wrapper that points to it, so it is destroyed after it.
    TVLPdfPrinter pdf(path);
    pdf.SetTitle(title);
    pdf.SetOrientation(orientation);
    TVLPrint file(&pdf);
    ViewerSetUpPrinter(file);
    return job(file, error);
}

}  // namespace

void ViewerSetUpPrinter(TVLPrint& p)
{
    p.SetScaling(pscMetric10);
    p.MarginLeft = p.MarginTop = p.MarginRight = p.MarginBottom = kMargin;
}

void ViewerSetPrintFont(TVLPrint& p)
{
    static const std::pair<const char*, int> faces[] = {{"Arial", 9}, {"Times New Roman", 9}, {"MS Sans Serif", 8}};
    const QStringList installed = p.Fonts();
    TVLCanvas& c = p.Canvas;
    // The first match brings its own size. With none of the three installed, name and size stay as
    // they were, but the attributes below are still reset.
    for (const auto& [name, size] : faces) {
        if (installed.contains(QLatin1String(name), Qt::CaseInsensitive)) {
            c.Font.Name = QLatin1String(name);
            p.SetFontSize(size);
            break;
        }
    }
    c.Font.Pitch = fpDefault;
    c.Font.Color = clBlack;
    c.Font.Style = 0;
    c.Font.Orientation = 0;
    c.Pen = TVLPen{clBlack, 1, psSolid, pmCopy};
    c.Brush.Style = bsClear;
    c.TextAlign = taLeft | taTop;
}

// 130 items at 60 a page give 2 full pages and a remainder of 10, so 3; 120 items give 2. No items
// or no room for a line gives 0, which also keeps the division from a zero divisor.
int ViewerPageCount(qint64 items, int perPage)
{
    if (perPage <= 0 || items <= 0)
        return 0;
    return int(items / perPage + (items % perPage ? 1 : 0));
}

QString ViewerPrintInfo(const QString& field, const QString& point, const QString& recording, quint8 typeID,
                        qint64 serial)
{
    return field + QStringLiteral(" / ") + point + QStringLiteral(" / ") + recording + QStringLiteral("   ") +
           STR_Type(typeID) + QStringLiteral(" #") + QString::number(serial);
}

int ViewerPrintData(TVLPrint& printer, const TViewerPrintOptions& o, const TViewerPrintJobs& jobs)
{
    // No and Cancel both leave the running job alone; the result is 0 after each answer.
    if (printer.Printing()) {
        if (VLMessageDlg(kViewerPrintBusy, mtInformation, {mbYes, mbNo, mbCancel}, 0) == mrYes)
            printer.Abort();
        return 0;
    }
    printer.SetCopies(1);
    const struct {
        bool Chosen;
        const TViewerPrintJob& Job;
        QString Title;
        // Only a stored 1 means landscape; other values fall back to portrait.
        TPrinterOrientation Orientation;
    } order[] = {
        {o.PrintGrp, jobs.Graph, kViewerPrintTitleGraph, o.PrintOrientation == 1 ? poLandscape : poPortrait},
        {o.PrintTab, jobs.Table, kViewerPrintTitleTable, poPortrait},
        {o.PrintLog, jobs.Report, kViewerPrintTitleLog, poPortrait},
    };
    int printed = 0;
    for (const auto& j : order) {
        // An empty std::function throws when called, so it is skipped even if its option is
        // chosen.
        if (!j.Chosen || !j.Job)
            continue;
        QString error;
        bool cancelled = false;
        TViewerPrintResult result;
        // Asked anew for each job: without a printer, graph and event log each get their own file
        // dialog.
        if (printer.Printers().isEmpty()) {
            result = printToFile(j.Title, j.Orientation, j.Job, error, cancelled);
        } else {
            printer.SetTitle(j.Title);
            printer.SetOrientation(j.Orientation);
            result = j.Job(printer, error);
        }
        if (cancelled)
            break;
        if (result == TViewerPrintResult::Failed) {
            // One arg call fills both places, so a "%2" within the title would not be replaced by
            // the error.
            VLMessageDlg(QStringLiteral("\"%1\" konnte nicht gedruckt werden.\r\n%2").arg(j.Title, error), mtError,
                         {mbOK}, 0);
            break;
        }
        // A declined job neither counts nor stops the run: a printed graph followed by an empty
        // log returns 1.
        printed += result == TViewerPrintResult::Printed ? 1 : 0;
    }
    return printed;
}

bool ViewerBeginJob(TVLPrint& p, QString& error)
{
    ViewerSetPrintFont(p);
    if (p.BeginDoc())
        return true;
    error = p.ErrorText();
    return false;
}

bool ViewerNextPage(TVLPrint& p, int page, int pages, QString& error)
{
    // page counts from 0: of 3 pages, page 2 is the last and returns here, so no blank sheet
    // follows.
    if (page + 1 >= pages || p.NewPage())
        return true;
    // Fetched before Abort, so that nothing Abort does can replace the reason.
    error = p.ErrorText();
    p.Abort();
    return false;
}

TViewerPrintResult ViewerAbortJob(TVLPrint& p, const QString& reason, QString& error)
{
    p.Abort();
    error = reason;
    return TViewerPrintResult::Failed;
}

TViewerPrintResult ViewerEndJob(TVLPrint& p, QString& error)
{
    if (p.EndDoc())
        return TViewerPrintResult::Printed;
    error = p.ErrorText();
    return TViewerPrintResult::Failed;
}

TViewerPrintResult ViewerPrintReport(TVLPrint& p, const TVLGridLOGBase& log, const QString& info,
                                     const TViewerLogText& action, QString& error)
{
    // Checked before the job is opened, so an empty log produces no document.
    const int items = log.rowCount();
    if (items <= 0)
        return TViewerPrintResult::Declined;
    if (!ViewerBeginJob(p, error))
        return TViewerPrintResult::Failed;
    TVLCanvas& c = p.Canvas;
    // Rows start at 200 and are 40 apart; 50 stay free below. A height of 2650 gives 60 rows, the
    // last at 2560. Below 290 there is no row and the page count becomes 0.
    const int lines = (p.PrintHeight() - 250) / 40;
    const int pages = ViewerPageCount(items, lines);
    if (pages <= 0)
        return ViewerAbortJob(p, kViewerPrintPageTooSmall, error);
    int index = 0;
    for (int page = 0; page < pages; ++page) {
        ViewerSetPrintFont(p);
        c.Font.Style = fsBold;
        p.SetFontSize(16);
        c.TextOut(0, 0, QStringLiteral("Protokoll der Aufzeichnung"));
        c.Font.Style = 0;
        // This size also holds for the rows below, in place of the print font's own.
        p.SetFontSize(10);
        c.TextOut(0, 60, info);
        c.Font.Style = fsBold;
        c.TextOut(0, 100, QStringLiteral("Seite ") + QString::number(page + 1));
        c.TextOut(0, 150, QStringLiteral("Nr."));
        c.TextOut(100, 150, QStringLiteral("Datum"));
        c.TextOut(300, 150, QStringLiteral("Uhrzeit"));
        c.TextOut(500, 150, QStringLiteral("ID"));
        c.TextOut(600, 150, QStringLiteral("Aktion"));
        c.Font.Style = 0;
        // index runs on over the pages while k restarts; the second condition ends a partly filled
        // last page.
        for (int k = 0; k < lines && index < items; ++k, ++index) {
            TVLFileLOGItem item;
            if (!log.Item(index, item))
                return ViewerAbortJob(
                    p, QStringLiteral("Eintrag %1 des Protokolls kann nicht gelesen werden.").arg(index + 1), error);
            const int y = k * 40 + 200;
            c.TextOut(0, y, log.ItemText(TVLGridLOGBase::colNumber, index));
            c.TextOut(100, y, log.ItemText(TVLGridLOGBase::colDate, index));
            c.TextOut(300, y, log.ItemText(TVLGridLOGBase::colTime, index));
            c.TextOut(500, y, log.ItemText(TVLGridLOGBase::colUser, index));
            c.TextOut(600, y, action(item));
        }
        // ViewerNextPage has already aborted the job and set error.
        if (!ViewerNextPage(p, page, pages, error))
            return TViewerPrintResult::Failed;
    }
    return ViewerEndJob(p, error);
}
