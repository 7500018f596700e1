// The application's real printer behind TVLPrint: a QPrinter on the system's print
// service. When the print dialog chose a file, the job goes to the PDF device instead,
// so that file too is written whole or not at all.
#pragma once

#include <QPrinter>
#include <memory>

#include "VLPrinterDevice.h"
#include "VLPrinterPdf.h"

class TVLQtPrinter : public TVLPrinterDevice {
public:
    TVLQtPrinter();
    ~TVLQtPrinter() override;

    // The printer the print and page dialogs work on.
    QPrinter& Printer() { return fPrinter; }

    TVLPrinterMetrics Metrics() const override;
    bool BeginDoc(QString& error) override;
    bool NewPage(QString& error) override;
    bool EndDoc(QString& error) override;
    void Abort() override;
    QPainter* Painter() override;
    bool Printing() const override;
    bool Aborted() const override;
    std::optional<int> PageNumber() const override;

    std::optional<int> Copies() const override;
    bool SetCopies(int copies) override;
    std::optional<QString> Title() const override;
    bool SetTitle(const QString& title) override;
    std::optional<int> PrinterIndex() const override;
    bool SetPrinterIndex(int index) override;
    std::optional<TPrinterOrientation> Orientation() const override;
    bool SetOrientation(TPrinterOrientation orientation) override;
    std::optional<QStringList> Fonts() const override;
    QStringList Printers() const override;
    int DefaultPrinterIndex() const override;
    int Capabilities() const override;

private:
    bool toFile() const;

    QPrinter fPrinter{QPrinter::HighResolution};
    std::unique_ptr<QPainter> fPainter;
    TVLPdfPrinter fFile;
    bool fFileJob = false;
    bool fAborted = false;
    int fPageNumber = 0;
};

// The one real printer of the program; a program makes it the application's printer
// object at start with VLSetPrinter(&VLQtPrinter()).
TVLQtPrinter& VLQtPrinter();
