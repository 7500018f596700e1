// Printed PDF files read back with poppler's tools (installed by scripts/setup): the
// text, the words with their boxes, the page count and size, and a page as an image.
// A tool that is missing or fails fails the test and gives an empty result.
#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

// The text of all pages (pdftotext; with layout, lines keep their columns).
QString VLTest_PdfText(const QString& pdf, bool layout = true);

struct TVLPdfInfo {
    int Pages = 0;
    QSizeF PageSize;  // of the first page, in points (1/72 inch)
};
TVLPdfInfo VLTest_PdfInfo(const QString& pdf);

// One word as pdftotext places it: its page (from 1) and its box in points from the
// page's top left corner.
struct TVLPdfWord {
    int Page = 0;
    QString Text;
    QRectF Box;
};
QList<TVLPdfWord> VLTest_PdfWords(const QString& pdf);

// One page (from 1) rendered at the given resolution (pdftoppm); a null image on failure.
QImage VLTest_PdfPage(const QString& pdf, int page = 1, int dpi = 150);
