// What the graph benchmarks of both families measure once a recording is open, against
// a plain sequential read of the same file in the same run: repaints of the
// zoomed-to-all view (median and 95th percentile, the picture checked against every
// record drawn on its own), repaints of the kept picture, the first picture with and
// without thinning, the view scrolled to the last record, scrolling at a coarse and a
// fine zoom, dragging the zoom box, and printing to PDF. Every line is named after the
// family's prefix ("qdl_graph", "wdl_graph").
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

#include "VLAxisXBase.h"
#include "VLBenchReport.h"
#include "VLFileIO.h"
#include "VLGraphBase.h"
#include "VLGraphDecl.h"
#include "VLPainterCanvas.h"
#include "VLPlotCore.h"
#include "VLPrinter.h"
#include "VLPrinterPdf.h"
#include "VLRecordStream.h"

namespace vlbenchgraph {

inline double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The plain read: every block of the file, every record's time looked at.
inline double PlainRead(const QString& path, int recSize)
{
    std::atomic<quint64> sink = 0;
    const double s = VLBench_Seconds([&] {
        TVLRecordReader r;
        if (!r.Open(path, recSize))
            qFatal("cannot read");
        quint64 sum = 0;
        while (const uchar* rec = r.Next())
            sum += VLRecordTime(rec);
        sink += sum;
    });
    if (sink == 0)
        qFatal("nothing was read");
    return s;
}

inline double Percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[size_t(std::min<double>(double(v.size() - 1), std::floor(p * double(v.size()))))];
}

// One paint event of the plot control, onto an image as the window system would get it.
inline void Paint(TVLGraphBase& g)
{
    static QImage target;
    if (target.size() != g.PlotView().size())
        target = QImage(g.PlotView().size(), QImage::Format_RGB32);
    g.PlotView().render(&target);
}

// The time of a paint that draws the picture anew (the view changed).
inline double RenderMs(TVLGraphBase& g)
{
    const double t0 = Now();
    g.PlotView().Refresh();
    Paint(g);
    return (Now() - t0) * 1000;
}

inline std::vector<double> Repaints(TVLGraphBase& g, int n)
{
    std::vector<double> ms;
    for (int i = 0; i < n; ++i)
        ms.push_back(RenderMs(g));
    return ms;
}

// Columns of the picture whose topmost or bottommost ink of the colour differs.
inline int ExtentMismatches(const QImage& a, const QImage& b, QRgb ink)
{
    int n = 0;
    for (int x = 0; x < a.width(); ++x) {
        int ta = -1, ba = -1, tb = -1, bb = -1;
        for (int y = 0; y < a.height(); ++y) {
            if (a.pixel(x, y) == ink) {
                ta = ta < 0 ? y : ta;
                ba = y;
            }
            if (b.pixel(x, y) == ink) {
                tb = tb < 0 ? y : tb;
                bb = y;
            }
        }
        n += ta != tb || ba != bb ? 1 : 0;
    }
    return n;
}

inline QImage PaintCore(TVLPlotCore& m)
{
    TVLImageCanvas canvas(QSize(m.Width(), m.Height()));
    m.Paint(canvas);
    return canvas.Image();
}

inline void Mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// Everything after the recording was opened: open(graph) sets the graph up as the
// programs do and is timed to the first full picture; reads counts the reads of the
// data file.
inline void Run(const char* prefix, TVLGraphBase& graph, const QString& path, int recSize, QTemporaryDir& dir,
                const std::function<void()>& open)
{
    const QByteArray p(prefix);
    auto report = [&](const char* name, double value, const char* unit) {
        VLBench_Report((p + '_' + name).constData(), value, unit);
    };
    const double plain = PlainRead(path, recSize);
    report("plain_read_ms", plain * 1000, "ms");

    std::atomic<int> reads = 0;
    const QString fileName = path.section(u'/', -1);
    TVLFileFaultScope counter([&](TVLFileOp op, const QString& f) {
        if (op == TVLFileOp::Read && f.endsWith(fileName))
            ++reads;
        return 0;
    });
    graph.ShowReadout = false;
    graph.resize(1200, 600);
    graph.show();
    TVLPlotCore& core = graph.PlotCore();

    // ---- opening to the first full picture ----
    const double opened = VLBench_Seconds([&] {
        open();
        Paint(graph);
    });
    report("open_ms", opened * 1000, "ms");
    report("open_ratio", opened / plain, "x");

    // ---- repaints of the zoomed-to-all view ----
    Repaints(graph, 5);
    const std::vector<double> ms = Repaints(graph, 200);
    report("repaint_p50", Percentile(ms, 0.50), "ms");
    report("repaint_p95", Percentile(ms, 0.95), "ms");
    report("repaint_ratio", Percentile(ms, 0.50) / 1000 / plain, "x");
    {
        // The same picture as every record drawn on its own: in every column the same
        // topmost and bottommost ink of the active channel.
        const QImage fast = PaintCore(core);
        const bool fromEnvelope = core.LastPass.FromEnvelope;
        core.FoldColumns = false;
        core.EnvelopeThreshold = 0;
        const QImage every = PaintCore(core);
        core.FoldColumns = true;
        core.EnvelopeThreshold = 8;
        report("repaint_from_envelope", fromEnvelope ? 1 : 0, "bool");
        report("extent_mismatch",
               ExtentMismatches(fast, every, VLColorToQColor(GetGraphColor(0), QGuiApplication::palette()).rgb()),
               "columns");
    }
    {
        const int before = reads;
        const double t0 = Now();
        const int n = 50;
        for (int i = 0; i < n; ++i)
            Paint(graph);
        report("repaint_kept_ms", (Now() - t0) * 1000 / n, "ms");
        report("repaint_kept_reads", reads - before, "reads");
    }

    // ---- the first picture of the zoomed-to-all view, with and without thinning ----
    for (bool zip : {false, true}) {
        graph.SetZIPMode(zip);
        core.DropKept();
        const double first = RenderMs(graph);
        core.EnvelopeThreshold = 0;
        const double scan = RenderMs(graph);
        core.EnvelopeThreshold = 8;
        const char* name = zip ? "zoomall_zip" : "zoomall";
        const QByteArray n(name);
        report((n + "_first_ms").constData(), first, "ms");
        report((n + "_first_ratio").constData(), first / 1000 / plain, "x");
        report((n + "_scan_ms").constData(), scan, "ms");
        report((n + "_scan_ratio").constData(), scan / 1000 / plain, "x");
        const std::vector<double> kept = Repaints(graph, 50);
        report((n + "_repaint_p50").constData(), Percentile(kept, 0.5), "ms");
    }
    graph.SetZIPMode(false);

    // ---- scrolled to the last record, and scrolling ----
    TVLAxisXBase& x = graph.TimeAxis();
    auto zoomTo = [&](int index) {
        graph.ZoomAll();
        while (x.ZoomIndex() > index)
            graph.ZoomInX();
    };
    zoomTo(5);
    graph.ScrollEndX();
    const double end = RenderMs(graph);
    report("scroll_end_ms", end, "ms");
    report("scroll_end_ratio", end / 1000 / plain, "x");
    for (int index : {9, 5}) {
        zoomTo(index);
        graph.ScrollHomeX();
        RenderMs(graph);
        const int n = 20;
        double total = 0;
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < 40; ++k)
                graph.ScrollRightFast();
            total += RenderMs(graph);
        }
        const QByteArray name(index == 9 ? "scroll_coarse" : "scroll_fine");
        report((name + "_ms").constData(), total / n, "ms");
        report((name + "_ratio").constData(), total / n / 1000 / plain, "x");
    }

    // ---- dragging the zoom box over the zoomed-to-all view ----
    graph.ZoomAll();
    Paint(graph);
    {
        QWidget& plot = graph.PlotView();
        const int before = reads;
        const double t0 = Now();
        Mouse(plot, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
        const int n = 200;
        for (int i = 0; i < n; ++i) {
            Mouse(plot, QEvent::MouseMove, QPoint(100 + 3 * i, 100 + i), Qt::NoButton, Qt::LeftButton);
            Paint(graph);
        }
        const double drag = (Now() - t0) * 1000 / n;
        report("drag_move_ms", drag, "ms");
        report("drag_move_ratio", drag / 1000 / plain, "x");
        report("drag_reads", reads - before, "reads");
        Mouse(plot, QEvent::MouseButtonRelease, QPoint(100, 101), Qt::LeftButton, Qt::NoButton);
    }

    // ---- printing to PDF ----
    {
        graph.ZoomAll();
        TVLPdfPrinter device(dir.filePath(QStringLiteral("grafik.pdf")), 600);
        TVLPrint printer(&device);
        printer.SetScaling(pscMetric10);
        graph.SetPrinter(&printer);
        const double print = VLBench_Seconds([&] {
            if (!graph.Print(false, true, true))
                qFatal("cannot print: %s", qPrintable(printer.ErrorText()));
        }, 1);
        report("print_pdf_ms", print * 1000, "ms");
        report("print_pdf_ratio", print / plain, "x");
    }
}

}  // namespace vlbenchgraph
