// The printer object behind the printer wrapper TVLPrint: what it reports of its
// paper and resolution, how a job starts, turns pages and ends, and the settings the
// wrapper passes through. Back ends: a real printer (VLPrinterQt in the views
// library), a PDF file (VLPrinterPdf) and image pages with chosen metrics
// (VLPrinterImage). The application's printer object is one process-wide device.
#pragma once

#include <QPainter>
#include <QString>
#include <QStringList>
#include <optional>

enum TPrinterOrientation { poPortrait, poLandscape };
enum TPrinterCapability { pcCopies = 1, pcOrientation = 2, pcCollation = 4 };

// The device capabilities of a printer, in its dots.
struct TVLPrinterMetrics {
    int LogPixelsX = 300, LogPixelsY = 300;     // dots per inch
    int PhysicalWidth = 0, PhysicalHeight = 0;  // the paper
    int HorzRes = 0, VertRes = 0;               // the printable area
    int PhysicalOffsetX = 0, PhysicalOffsetY = 0;  // from the paper's edge to the printable area
    bool operator==(const TVLPrinterMetrics&) const = default;
};

// The metrics of a paper size (portrait measures) at a resolution, turned for
// landscape, with unprintable borders in millimetres on the page as it is printed.
struct TVLPageMargins {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};
TVLPrinterMetrics VLPageMetrics(double widthMm, double heightMm, int dpi, TVLPageMargins unprintable = {},
                                TPrinterOrientation orientation = poPortrait);

class TVLPrinterDevice {
public:
    virtual ~TVLPrinterDevice() = default;

    virtual TVLPrinterMetrics Metrics() const = 0;

    // A job: false with a reason the user can read when it cannot start, cannot turn
    // a page or cannot be completed; a job that fails to complete leaves no output.
    virtual bool BeginDoc(QString& error) = 0;
    virtual bool NewPage(QString& error) = 0;
    virtual bool EndDoc(QString& error) = 0;
    virtual void Abort() = 0;
    // The painter of the open job's page, its coordinates in dots from the printable
    // area's top left corner; it changes when a page is turned.
    virtual QPainter* Painter() = 0;
    virtual bool Printing() const = 0;
    virtual bool Aborted() const = 0;
    virtual std::optional<int> PageNumber() const = 0;

    // Pass-through settings; an empty result or false stands for the printer's error.
    virtual std::optional<int> Copies() const = 0;
    virtual bool SetCopies(int copies) = 0;
    virtual std::optional<QString> Title() const = 0;
    virtual bool SetTitle(const QString& title) = 0;
    virtual std::optional<int> PrinterIndex() const = 0;
    virtual bool SetPrinterIndex(int index) = 0;
    virtual std::optional<TPrinterOrientation> Orientation() const = 0;
    virtual bool SetOrientation(TPrinterOrientation orientation) = 0;
    virtual std::optional<QStringList> Fonts() const = 0;
    virtual QStringList Printers() const = 0;
    // The system's default printer in Printers(); -1 when there is none.
    virtual int DefaultPrinterIndex() const { return Printers().isEmpty() ? -1 : 0; }
    virtual int Capabilities() const = 0;
};

// The reasons the devices and the wrapper give for jobs they cannot run.
QString VLNoPrinterText();    // no printer at all
QString VLPrintBusyText();    // a job is already open
QString VLPrintIdleText();    // no job is open

// The application's printer object (none until a program or test sets one): the
// device of every TVLPrint not given its own.
TVLPrinterDevice* VLPrinter();
TVLPrinterDevice* VLSetPrinter(TVLPrinterDevice* device);  // gives the former one
