/*
 * Draws each page of a job into its own image, with one painter alive per page. startPage makes a
 * white sheet and its painter, and finishPage ends the painter and moves the image to Pages;
 * BeginDoc, NewPage and EndDoc combine the two and report progress to the base class. Abort throws
 * away the finished pages too.
 */
#include "VLPrinterImage.h"

#include <cmath>
#include <utility>

TVLImagePrinter::TVLImagePrinter(const TVLPrinterMetrics& portrait, QImage::Format format)
    : TVLPageDevice(QStringLiteral("Bild")), fPortrait(portrait), fFormat(format)
{
}

TVLImagePrinter::~TVLImagePrinter()
{
    if (fPainter)
        fPainter->end();
}

TVLPrinterMetrics TVLImagePrinter::Metrics() const
{
    // An orientation without a value also compares unequal to landscape and so counts as portrait.
    if (Orientation() != poLandscape)
        return fPortrait;
    TVLPrinterMetrics m = fPortrait;
    std::swap(m.LogPixelsX, m.LogPixelsY);
    std::swap(m.PhysicalWidth, m.PhysicalHeight);
    std::swap(m.HorzRes, m.VertRes);
    std::swap(m.PhysicalOffsetX, m.PhysicalOffsetY);
    return m;
}

bool TVLImagePrinter::startPage(QString& error)
{
    const TVLPrinterMetrics m = Metrics();
    fPage = QImage(m.PhysicalWidth, m.PhysicalHeight, fFormat);
    // QImage is null when the size is not positive or the memory cannot be had.
    if (fPage.isNull()) {
        error = QString::fromUtf8("Die Druckseite kann nicht angelegt werden.");
        return false;
    }
    fPage.fill(Qt::white);
    // The image's resolution is the printer's, so text sizes come out in its dots.
    fPage.setDotsPerMeterX(int(std::lround(m.LogPixelsX / 0.0254)));
    fPage.setDotsPerMeterY(int(std::lround(m.LogPixelsY / 0.0254)));
    fPainter = std::make_unique<QPainter>(&fPage);
    // Puts (0, 0) at the corner of the printable area, though the image covers the whole paper.
    fPainter->translate(m.PhysicalOffsetX, m.PhysicalOffsetY);
    return true;
}

void TVLImagePrinter::finishPage()
{
    // There is no painter after a page that could not be started, so no empty image is appended.
    if (!fPainter)
        return;
    // The painter must end before its image is moved away.
    fPainter->end();
    fPainter.reset();
    Pages.append(std::exchange(fPage, QImage()));
}

bool TVLImagePrinter::BeginDoc(QString& error)
{
    if (Printing()) {
        error = VLPrintBusyText();
        return false;
    }
    // Earlier pages go even if the new job then fails to start.
    Pages.clear();
    if (!startPage(error))
        return false;
    Started();
    return true;
}

bool TVLImagePrinter::NewPage(QString& error)
{
    if (!Printing())
        return true;
    finishPage();
    if (!startPage(error))
        return false;
    PageTurned();
    return true;
}

bool TVLImagePrinter::EndDoc(QString& error)
{
    if (!Printing()) {
        error = VLPrintIdleText();
        return false;
    }
    finishPage();
    Ended();
    return true;
}

void TVLImagePrinter::Abort()
{
    if (!Printing())
        return;
    if (fPainter)
        fPainter->end();
    fPainter.reset();
    fPage = QImage();
    Pages.clear();
    Abandoned();
}
