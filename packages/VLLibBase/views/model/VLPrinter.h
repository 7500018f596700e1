// TVLPrint, the printer wrapper through which graphs, tables and reports print: it
// opens and closes jobs on a printer device, maps a chosen logical unit (printer dots,
// 1/1000 inch, 1/10 or 1/100 mm) with the page margins measured from the paper's edge,
// computes the printable width and height in that unit, keeps the canvas font during a
// job and gives it back afterwards, sets font sizes in points at their true height in
// the unit, draws turned text, and passes copies, title, printer choice and orientation
// through to the device with fallbacks where the device fails.
//
// The mapping is a floating-point transform per axis, so one logical unit is exactly
// one unit of the scaling at every resolution; font heights are computed the same way
// (a 9-point text is 9 points high at 300, 600 and 1200 dpi alike).
#pragma once

#include <QPainter>
#include <QString>
#include <QStringList>
#include <memory>

#include "VLCanvas.h"
#include "VLPrinterDevice.h"

class TVLPainterDevice;

enum TScaling { pscDot, pscMil, pscMetric10, pscMetric100 };

class TVLPrint {
public:
    // A wrapper around the given device, or around the application's printer object
    // (VLPrinter()) when none is given.
    explicit TVLPrint(TVLPrinterDevice* device = nullptr);
    ~TVLPrint();
    TVLPrint(const TVLPrint&) = delete;
    TVLPrint& operator=(const TVLPrint&) = delete;

    void SetDevice(TVLPrinterDevice* device) { fDevice = device; }
    TVLPrinterDevice* Device() const { return fDevice ? fDevice : VLPrinter(); }

    // The printer canvas: its state lives across jobs, it draws only while a job is open.
    TVLCanvas Canvas;

    // Page margins in the logical unit, measured from the paper's edge.
    int MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;

    TScaling Scaling() const { return fScaling; }
    // Ignored while a job is open; the margins keep their physical size.
    void SetScaling(TScaling value);

    // Reads the device's capabilities (also done by BeginDoc and by choosing a printer).
    void DriverParams();
    int DotValX(int v) const;
    int DotValY(int v) const;
    int ScaleValX(int v) const;
    int ScaleValY(int v) const;

    // The job. BeginDoc, NewPage and EndDoc give false when the device fails, with the
    // reason in ErrorText(); an EndDoc that fails leaves no output and still closes the job.
    bool BeginDoc();
    bool NewPage();  // does nothing outside a job
    bool EndDoc();
    void Abort();
    void ClosePrinting();
    QString ErrorText() const { return fError; }

    // Width and height inside the margins in the logical unit, valid from BeginDoc on.
    int PrintWidth() const { return fPrintWidth; }
    int PrintHeight() const { return fPrintHeight; }
    int MinMarginLeft() const;
    int MinMarginTop() const;
    int MinMarginRight() const;
    int MinMarginBottom() const;

    // Font of the canvas: sizes in points.
    void SetFontSize(int size);
    // Takes name, pitch, style and size of the font (not its colour).
    void SelectFont(const TVLFont& font);
    const TVLFont& Font() const { return Canvas.Font; }
    void SetFont(const TVLFont& font) { Canvas.Font = font; }
    // The text at (X, Y) turned by Angle degrees, in the canvas font's face and size at
    // normal weight; Size is not used (the height comes from the canvas font).
    void DCTextOut(int X, int Y, int Angle, int Size, const QString& Text);
    // The same with the arguments in the order the WDL graph passes them.
    void DCTextOut(int X, int Y, const QString& Text, int Size, int Angle) { DCTextOut(X, Y, Angle, Size, Text); }

    // Pass-through properties with their fallbacks when the device fails or is missing.
    int Copies() const;                   // 1
    void SetCopies(int copies);           // errors dropped
    QString Title() const;                // empty
    void SetTitle(const QString& title);
    int CurrentPrinter() const;           // -1
    void SetCurrentPrinter(int index);    // then DriverParams; errors dropped
    TPrinterOrientation Orientation() const;  // portrait
    TPrinterOrientation GetOrientation() const { return Orientation(); }
    void SetOrientation(TPrinterOrientation orientation);  // errors dropped
    QStringList Fonts() const;            // empty
    int PageNumber() const;               // 0
    bool Aborted() const;
    bool Printing() const;
    int Capabilities() const;
    QStringList Printers() const;
    int DefaultPrinter() const;           // -1
    QPainter* Handle() const;             // the open job's painter, or nullptr
    int XResolution() const { return p.LogPixelsX; }
    int YResolution() const { return p.LogPixelsY; }
    bool PrintOpened() const { return fPrintOpened; }

private:
    void mapPage();

    TVLPrinterDevice* fDevice;
    TScaling fScaling = pscDot;
    int fPrintWidth = 0, fPrintHeight = 0;
    TVLPrinterMetrics p;  // the device's capabilities from the last DriverParams (300 dpi before)
    int k = 1;
    TVLFont FontBackup;
    bool fPrintOpened = false;
    QString fError;
    std::unique_ptr<TVLPainterDevice> fPage;
};
