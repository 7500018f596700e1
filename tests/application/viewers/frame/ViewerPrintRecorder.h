// A printer for the viewers' print tests: pages of chosen metrics that paint nothing but
// keep every text with the top left corner it was drawn at, in the printer wrapper's
// units from the printable area's corner. At 254 dots per inch one dot is 0.1 mm, so
// with the viewers' margins of 127 a dot position less 127 is the unit position. It
// keeps the title and orientation of each completed job, can offer several printers
// by name, and can stand for a system without any printer (TNoPrinterScope).
#pragma once

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <climits>
#include <memory>

#include "VLPageDevice.h"
#include "VLPicker.h"

struct TPrintedText {
    QString Text;
    QPoint At;  // top left corner in 0.1 mm from the printable area's corner
    bool Bold = false;
};

class TPrintedPage : public QPaintDevice {
public:
    TPrintedPage(int width, int height, int dpi) : fWidth(width), fHeight(height), fDpi(dpi) { fEngine.Page = this; }
    ~TPrintedPage() override = default;

    QList<TPrintedText> Texts;

    QPaintEngine* paintEngine() const override { return &fEngine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return fWidth;
        case PdmHeight: return fHeight;
        case PdmWidthMM: return fWidth * 254 / fDpi / 10;
        case PdmHeightMM: return fHeight * 254 / fDpi / 10;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return fDpi;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class TEngine : public QPaintEngine {
    public:
        TEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        TPrintedPage* Page = nullptr;
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& s) override
        {
            if (s.state() & DirtyTransform)
                fTransform = s.transform();
        }
        void drawTextItem(const QPointF& p, const QTextItem& ti) override
        {
            const QFontMetricsF fm(ti.font(), Page);
            const QPointF top = fTransform.map(QPointF(p.x(), p.y() - fm.ascent()));
            Page->Texts.append({ti.text(), QPoint(qRound(top.x()) - 127, qRound(top.y()) - 127), ti.font().bold()});
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawPoints(const QPointF*, int) override {}
        Type type() const override { return QPaintEngine::User; }

    private:
        QTransform fTransform;
    };

    int fWidth, fHeight, fDpi;
    mutable TEngine fEngine;
};

class TViewerPrintRecorder : public TVLPageDevice {
public:
    // The paper in dots, portrait; landscape turns it.
    TViewerPrintRecorder(int width, int height, int dpi = 254)
        : TVLPageDevice(QStringLiteral("Testdrucker")), fWidth(width), fHeight(height), fDpi(dpi)
    {
    }

    // The pages of the last completed job (and of the open one so far).
    QList<QList<TPrintedText>> Pages;
    // Title and orientation of every completed job, in order.
    QStringList Titles;
    QList<TPrinterOrientation> Orientations;
    // The printers offered; none stands for a system without a printer, where a job
    // cannot start.
    QStringList Names{QStringLiteral("Testdrucker")};
    int Selected = 0;
    int Default = 0;

    // The texts of a page, in drawing order.
    QStringList TextsOf(int page) const
    {
        QStringList t;
        for (const TPrintedText& x : Pages.value(page))
            t << x.Text;
        return t;
    }
    const TPrintedText* Find(int page, const QString& text) const
    {
        for (const TPrintedText& x : Pages.at(page))
            if (x.Text == text)
                return &x;
        return nullptr;
    }

    TVLPrinterMetrics Metrics() const override
    {
        TVLPrinterMetrics m;
        m.LogPixelsX = m.LogPixelsY = fDpi;
        const bool turned = Orientation() == poLandscape;
        m.PhysicalWidth = m.HorzRes = turned ? fHeight : fWidth;
        m.PhysicalHeight = m.VertRes = turned ? fWidth : fHeight;
        return m;
    }
    bool BeginDoc(QString& error) override
    {
        if (Names.isEmpty()) {
            error = VLNoPrinterText();
            return false;
        }
        if (Printing()) {
            error = VLPrintBusyText();
            return false;
        }
        Pages.clear();
        startPage();
        Started();
        return true;
    }
    bool NewPage(QString&) override
    {
        if (!Printing())
            return true;
        finishPage();
        startPage();
        PageTurned();
        return true;
    }
    bool EndDoc(QString& error) override
    {
        if (!Printing()) {
            error = VLPrintIdleText();
            return false;
        }
        finishPage();
        Titles << Title().value_or(QString());
        Orientations << Orientation().value_or(poPortrait);
        Ended();
        return true;
    }
    void Abort() override
    {
        if (!Printing())
            return;
        finishPage();
        Pages.clear();
        Abandoned();
    }
    QPainter* Painter() override { return fPainter.get(); }
    QStringList Printers() const override { return Names; }
    int DefaultPrinterIndex() const override { return Names.isEmpty() ? -1 : Default; }
    std::optional<int> PrinterIndex() const override { return Names.isEmpty() ? -1 : Selected; }
    bool SetPrinterIndex(int index) override
    {
        if (index < 0 || index >= Names.size())
            return false;
        Selected = index;
        return true;
    }

private:
    void startPage()
    {
        const TVLPrinterMetrics m = Metrics();
        fPage = std::make_unique<TPrintedPage>(m.PhysicalWidth, m.PhysicalHeight, fDpi);
        fPainter = std::make_unique<QPainter>(fPage.get());
    }
    void finishPage()
    {
        if (!fPainter)
            return;
        fPainter->end();
        fPainter.reset();
        Pages << fPage->Texts;
        fPage.reset();
    }

    int fWidth, fHeight, fDpi;
    std::unique_ptr<TPrintedPage> fPage;
    std::unique_ptr<QPainter> fPainter;
};

// A system without any printer for a window's print: the application's printer offers
// none, and the file picker answers the PDF files named, in turn.
class TNoPrinterScope {
public:
    explicit TNoPrinterScope(const QStringList& pdfs) : fNone(2100, 2970)
    {
        fNone.Names.clear();
        fFormer = VLSetPrinter(&fNone);
        for (const QString& pdf : pdfs)
            Picker.FileAnswers << QStringList{pdf};
    }
    ~TNoPrinterScope() { VLSetPrinter(fFormer); }

    TVLScriptedPicker Picker;

private:
    TViewerPrintRecorder fNone;
    TVLPrinterDevice* fFormer = nullptr;
    TVLPickerScope fPickers{&Picker};
};
