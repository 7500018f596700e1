/*
 * Prints a job into a PDF built in memory and writes it to disk only at the end. BeginDoc reserves
 * a work file, then sets up buffer, writer and painter, each drawing into the one before; EndDoc
 * closes them in reverse, writes the bytes and commits the work file. Every way out of a job
 * passes through drop, which also serves starts that fail halfway.
 */
#include "VLPrinterPdf.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <cstring>

#include "VLFileIO.h"

namespace {
QString systemError(int code)
{
    return QStringLiteral("%1 (Fehler %2)").arg(QString::fromLocal8Bit(std::strerror(code))).arg(code);
}
}  // namespace

TVLPdfPrinter::TVLPdfPrinter(const QString& path, int dpi, const QPageSize& size, TVLPageMargins unprintable)
    : TVLPageDevice(QStringLiteral("PDF")), fPath(path), fDpi(dpi), fSize(size), fUnprintable(unprintable)
{
}

TVLPdfPrinter::~TVLPdfPrinter()
{
    drop();
}

TVLPrinterMetrics TVLPdfPrinter::Metrics() const
{
    const QSizeF mm = fSize.size(QPageSize::Millimeter);
    return VLPageMetrics(mm.width(), mm.height(), fDpi, fUnprintable, Orientation().value_or(poPortrait));
}

bool TVLPdfPrinter::BeginDoc(QString& error)
{
    if (Printing()) {
        error = VLPrintBusyText();
        return false;
    }
    if (fPath.isEmpty()) {
        error = QString::fromUtf8("Für den PDF-Druck ist keine Datei angegeben.");
        return false;
    }
    fWork = std::make_unique<TVLWorkFile>();
    // Created before any drawing, so a folder that cannot be written is reported at the start and
    // not after the last page.
    if (!fWork->Create(fPath)) {
        error = QString::fromUtf8("Die Datei \"%1\" kann nicht angelegt werden: %2").arg(fPath, systemError(fWork->Error()));
        drop();
        return false;
    }
    fBuffer.setData(QByteArray());
    fBuffer.open(QIODevice::WriteOnly);
    fWriter = std::make_unique<QPdfWriter>(&fBuffer);
    // Resolution and layout must be in place before the painter begins, since that opens the first
    // page with them.
    fWriter->setResolution(fDpi);
    const QPageLayout::Orientation o =
        Orientation().value_or(poPortrait) == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    fWriter->setPageLayout(QPageLayout(fSize, o,
                                       QMarginsF(fUnprintable.Left, fUnprintable.Top, fUnprintable.Right,
                                                 fUnprintable.Bottom),
                                       QPageLayout::Millimeter));
    fWriter->setTitle(Title().value_or(QString()));
    fWriter->setCreator(QStringLiteral("LimnexVk"));
    fPainter = std::make_unique<QPainter>();
    if (!fPainter->begin(fWriter.get())) {
        error = QString::fromUtf8("Der PDF-Druck nach \"%1\" kann nicht beginnen.").arg(fPath);
        drop();
        return false;
    }
    Started();
    return true;
}

bool TVLPdfPrinter::NewPage(QString& error)
{
    if (!Printing())
        return true;
    // The painter stays the same across pages, unlike in the image printer. A failed turn leaves
    // the job open.
    if (!fWriter->newPage()) {
        error = QString::fromUtf8("Im PDF-Druck kann keine neue Seite beginnen.");
        return false;
    }
    PageTurned();
    return true;
}

bool TVLPdfPrinter::EndDoc(QString& error)
{
    if (!Printing()) {
        error = VLPrintIdleText();
        return false;
    }
    Ended();
    // Ending the painter completes the document in the buffer, so the bytes are taken only after
    // this, and its result counts towards success.
    const bool drawn = fPainter->end();
    fPainter.reset();
    fWriter.reset();
    fBuffer.close();
    const QByteArray& pdf = fBuffer.data();
    bool ok = drawn && !pdf.isEmpty() && fWork->File().WriteAt(0, pdf.constData(), pdf.size());
    // Holds the write error for now; once the bytes are written, the work file's own error
    // replaces it.
    int code = fWork->File().Error();
    if (ok) {
        // A file renamed into place whose folder could not be flushed is complete.
        ok = fWork->Commit() || fWork->Renamed();
        code = fWork->Error();
    }
    // A failure without a system code, such as an empty document, is reported as a general
    // input/output error.
    if (!ok)
        error = QString::fromUtf8("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(fPath, systemError(code ? code : EIO));
    drop();
    return ok;
}

void TVLPdfPrinter::Abort()
{
    if (!Printing())
        return;
    drop();
    Abandoned();
}

void TVLPdfPrinter::drop()
{
    // A painter whose begin failed is not active and has nothing to end. The order matters: the
    // painter uses the writer, and the writer uses the buffer.
    if (fPainter && fPainter->isActive())
        fPainter->end();
    fPainter.reset();
    fWriter.reset();
    fBuffer.close();
    fBuffer.setData(QByteArray());
    if (fWork)
        fWork->Discard();
    fWork.reset();
}
