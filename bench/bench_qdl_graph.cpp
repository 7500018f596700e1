// The probe-family graph on a recording of 1,000,000 records of 8 channels (a record
// every 10 seconds, 116 days; another count as the first argument), offscreen: opening
// the recording to its first full picture, repaints of the zoomed-to-all view (median
// and 95th percentile, the picture checked against every record drawn on its own), the
// first picture with and without thinning, the view scrolled to the last record,
// scrolling at a coarse and a fine zoom, dragging the zoom box, and printing to PDF.
// Each is set against a plain sequential read of the same file in the same run.
#include <QApplication>
#include <QByteArray>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <vector>

#include "VLBenchBaseline.h"
#include "VLBenchReport.h"
#include "VLFileIO.h"
#include "VLFiles.h"
#include "VLGraphDecl.h"
#include "VLGraphVLL.h"
#include "VLPainterCanvas.h"
#include "VLPrinter.h"
#include "VLPrinterPdf.h"
#include "VLRecordStream.h"
#include "VLTarget.h"

namespace {

// The records of the recording (a smaller count as the first argument, for a check).
qint64 RECORDS = 1000000;
constexpr int CHANNELS = 8;
constexpr int RS = 4 + 2 * CHANNELS;
constexpr quint32 T0 = 930000000u;
constexpr quint32 STEP = 10;

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void makeProbe(TVLTarget& t)
{
    t.Clear();
    t.MAIN.iTypeID = 20;
    t.MAIN.iSerialID = 1234;
    t.READ.INFO.sTSName = "Messstelle 1";
    t.READ.INFO.sMPName = "Feld A";
    t.READ.sName = "Langzeit";
    t.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 2, 1, 0, 0, 0, 0, 60000, 0, 60000, false);
    t.InsertSenPrb(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 2, 2, 0, 0, 0, 0, 65000, -12300, 52700, false);
    t.InsertSenPrb(20, SENSOR_ID_CND, UNIT_ID_CND_US, 2, 3, 0, 0, 0, 0, 50000, 0, 5000, false);
    t.InsertSenPrb(20, SENSOR_ID_PHV, UNIT_ID_PHV_PH1000, 2, 4, 0, 0, 0, 0, 14000, 0, 14000, false);
    t.InsertSenPrb(20, SENSOR_ID_RDX, UNIT_ID_VLT_MV, 2, 5, 0, 0, 0, 0, 20000, -1000, 1000, false);
    t.InsertSenPrb(20, SENSOR_ID_PRS, UNIT_ID_LVL_MM, 2, 6, 0, 0, 0, 0, 60000, 0, 60000, false);
    t.InsertSenPrb(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 2, 7, 0, 0, 0, 0, 65000, -12300, 52700, false);
    t.InsertSenPrb(31, SENSOR_ID_ADC_420MA, UNIT_ID_AMP_UA, 2, 8, 0, 0, 0, 0, 10000, 4000, 20000, false);
    for (int i = 0; i < CHANNELS; ++i) {
        t.SEN[size_t(i)].bIsRec = true;
        t.SEN[size_t(i)].iValueOffset = qint16(i);
    }
    t.READ.iRecSizeWithT = RS;
}

void writeRecording(const QString& path)
{
    quint32 seed = 1;
    VLBench_WriteRecords(path, RECORDS, RS, [&](qint64 i, char* r) {
        qToLittleEndian(T0 + quint32(i) * STEP, r);
        seed = seed * 1103515245u + 12345u;
        const int noise = int((seed >> 16) % 200) - 100;
        const double a = double(i) / 8640.0;  // a day
        const quint16 w[CHANNELS] = {
            quint16(12000 + 1500 * std::sin(a / 7) + 300 * std::sin(a * 6.28) + noise),
            quint16(22300 + 2000 * std::cos(a / 30) + noise / 4),
            quint16(31000 + 4000 * std::sin(a / 11) + noise * 3),
            quint16(7200 + 300 * std::sin(a / 3) + noise / 10),
            quint16(12000 + 2500 * std::cos(a / 5) + noise),
            quint16(15000 + 1500 * std::sin(a / 7) + noise),
            quint16(24000 + 1500 * std::cos(a / 45) + noise / 4),
            quint16(6000 + 1500 * std::sin(a / 2) + noise / 2),
        };
        for (int c = 0; c < CHANNELS; ++c)
            qToLittleEndian(w[c], r + 4 + 2 * c);
    });
}

// The plain read: every block of the file, every record's time looked at.
double plainRead(const QString& path)
{
    std::atomic<quint64> sink = 0;
    const double s = VLBench_Seconds([&] {
        TVLRecordReader r;
        if (!r.Open(path, RS))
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

// Sets the graph up as the programs do when they show a recording.
void openRecording(TVLGraphVLL& g, TVLTarget& t, TVLFileDTA& file, const QString& path)
{
    file.SetPath(path);
    if (!file.Init(RS))
        qFatal("cannot open the recording");
    t.FindMinAndMaxValues(path);
    g.Clear();
    g.SetTarget(&t);
    g.SetFileDTA(&file);
    static const char* captions[CHANNELS] = {"Wasserstand [m]", "Temperatur [°C]", "Leitfähigkeit [µS/cm]",
                                             "pH-Wert",        "Redox [mV]",      "Druck [m]",
                                             "Temperatur 2 [°C]", "Strom [mA]"};
    static const int units[CHANNELS] = {UNIT_ID_LVL_M,  UNIT_ID_TMP_C, UNIT_ID_CND_US, UNIT_ID_PHV_PH,
                                        UNIT_ID_VLT_MV, UNIT_ID_LVL_M, UNIT_ID_TMP_C,  UNIT_ID_AMP_MA};
    for (int i = 0; i < CHANNELS; ++i) {
        TSensor& s = t.SEN[size_t(i)];
        g.AddSensor(&s, QString::fromUtf8(captions[i]), QString(), GRAPH_DOT_CIRCLE, 0,
                    GRAPH_OPT_LINES | GRAPH_OPT_CHECKED, int(GetGraphColor(i)), units[i], MODE_ID_NONE,
                    s.READ.PARAM);
    }
    g.UpdateTOCSectionData(false, false);
    g.SetBG(false);
    g.Init();
    g.InitAxis();
    g.ZoomAll();
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[size_t(std::min<double>(double(v.size() - 1), std::floor(p * double(v.size()))))];
}

// One paint event of the plot control, onto an image as the window system would get it.
void paint(TVLGraphVLL& g)
{
    static QImage target;
    if (target.size() != g.Plot->size())
        target = QImage(g.Plot->size(), QImage::Format_RGB32);
    g.Plot->render(&target);
}

// The time of a paint that draws the picture anew (the view changed).
double renderMs(TVLGraphVLL& g)
{
    const double t0 = now();
    g.Plot->Refresh();
    paint(g);
    return (now() - t0) * 1000;
}

std::vector<double> repaints(TVLGraphVLL& g, int n)
{
    std::vector<double> ms;
    for (int i = 0; i < n; ++i)
        ms.push_back(renderMs(g));
    return ms;
}

// Columns of the picture whose topmost or bottommost ink of the colour differs.
int extentMismatches(const QImage& a, const QImage& b, QRgb ink)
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

QImage paintModel(TVLPlotModelVLL& m)
{
    TVLImageCanvas canvas(QSize(m.Width(), m.Height()));
    m.Paint(canvas);
    return canvas.Image();
}

void mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1)
        RECORDS = std::max<qint64>(1000, std::atoll(argv[1]));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("D0001234.QDL"));
    writeRecording(path);
    const double plain = plainRead(path);
    VLBench_Report("qdl_graph_plain_read_ms", plain * 1000, "ms");

    // Reads of the data file, counted through the file layer.
    std::atomic<int> reads = 0;
    TVLFileFaultScope counter([&](TVLFileOp op, const QString& p) {
        if (op == TVLFileOp::Read && p.endsWith(QStringLiteral("D0001234.QDL")))
            ++reads;
        return 0;
    });

    TVLTarget target;
    makeProbe(target);
    TVLFileDTA file;
    TVLGraphVLL graph;
    graph.ShowReadout = false;
    graph.resize(1200, 600);
    graph.show();

    // ---- opening to the first full picture ----
    const double open = VLBench_Seconds([&] {
        openRecording(graph, target, file, path);
        paint(graph);
    });
    VLBench_Report("qdl_graph_open_ms", open * 1000, "ms");
    VLBench_Report("qdl_graph_open_ratio", open / plain, "x");

    // ---- repaints of the zoomed-to-all view ----
    repaints(graph, 5);
    const std::vector<double> ms = repaints(graph, 200);
    VLBench_Report("qdl_graph_repaint_p50", percentile(ms, 0.50), "ms");
    VLBench_Report("qdl_graph_repaint_p95", percentile(ms, 0.95), "ms");
    VLBench_Report("qdl_graph_repaint_ratio", percentile(ms, 0.50) / 1000 / plain, "x");
    {
        // The same picture as every record drawn on its own: in every column the same
        // topmost and bottommost ink of the active channel.
        TVLPlotModelVLL& m = graph.Plot->Model();
        const QImage fast = paintModel(m);
        const bool fromEnvelope = m.LastPass.FromEnvelope;
        m.FoldColumns = false;
        m.EnvelopeThreshold = 0;
        const QImage every = paintModel(m);
        m.FoldColumns = true;
        m.EnvelopeThreshold = 8;
        VLBench_Report("qdl_graph_repaint_from_envelope", fromEnvelope ? 1 : 0, "bool");
        VLBench_Report("qdl_graph_extent_mismatch", extentMismatches(fast, every, VLColorToQColor(GetGraphColor(0), QGuiApplication::palette()).rgb()), "columns");
    }
    {
        const int before = reads;
        const double t0 = now();
        const int n = 50;
        for (int i = 0; i < n; ++i)
            paint(graph);
        VLBench_Report("qdl_graph_repaint_kept_ms", (now() - t0) * 1000 / n, "ms");
        VLBench_Report("qdl_graph_repaint_kept_reads", reads - before, "reads");
    }

    // ---- the first picture of the zoomed-to-all view, with and without thinning ----
    for (bool zip : {false, true}) {
        graph.SetZIPMode(zip);
        graph.Plot->Model().DropKept();
        const double first = renderMs(graph);
        graph.Plot->Model().EnvelopeThreshold = 0;
        const double scan = renderMs(graph);
        graph.Plot->Model().EnvelopeThreshold = 8;
        const char* name = zip ? "qdl_graph_zoomall_zip" : "qdl_graph_zoomall";
        VLBench_Report((QByteArray(name) + "_first_ms").constData(), first, "ms");
        VLBench_Report((QByteArray(name) + "_first_ratio").constData(), first / 1000 / plain, "x");
        VLBench_Report((QByteArray(name) + "_scan_ms").constData(), scan, "ms");
        VLBench_Report((QByteArray(name) + "_scan_ratio").constData(), scan / 1000 / plain, "x");
        const std::vector<double> kept = repaints(graph, 50);
        VLBench_Report((QByteArray(name) + "_repaint_p50").constData(), percentile(kept, 0.5), "ms");
    }
    graph.SetZIPMode(false);

    // ---- scrolled to the last record, and scrolling ----
    auto zoomTo = [&](int index) {
        graph.ZoomAll();
        while (graph.AxisX->Model().ZoomIndex() > index)
            graph.ZoomInX();
    };
    zoomTo(5);
    graph.ScrollEndX();
    const double end = renderMs(graph);
    VLBench_Report("qdl_graph_scroll_end_ms", end, "ms");
    VLBench_Report("qdl_graph_scroll_end_ratio", end / 1000 / plain, "x");
    for (int index : {9, 5}) {
        zoomTo(index);
        graph.ScrollHomeX();
        renderMs(graph);
        const int n = 20;
        double total = 0;
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < 40; ++k)
                graph.ScrollRightFast();
            total += renderMs(graph);
        }
        const char* name = index == 9 ? "qdl_graph_scroll_coarse" : "qdl_graph_scroll_fine";
        VLBench_Report((QByteArray(name) + "_ms").constData(), total / n, "ms");
        VLBench_Report((QByteArray(name) + "_ratio").constData(), total / n / 1000 / plain, "x");
    }

    // ---- dragging the zoom box over the zoomed-to-all view ----
    graph.ZoomAll();
    paint(graph);
    {
        const int before = reads;
        const double t0 = now();
        mouse(*graph.Plot, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
        const int n = 200;
        for (int i = 0; i < n; ++i) {
            mouse(*graph.Plot, QEvent::MouseMove, QPoint(100 + 3 * i, 100 + i), Qt::NoButton, Qt::LeftButton);
            paint(graph);
        }
        const double drag = (now() - t0) * 1000 / n;
        VLBench_Report("qdl_graph_drag_move_ms", drag, "ms");
        VLBench_Report("qdl_graph_drag_move_ratio", drag / 1000 / plain, "x");
        VLBench_Report("qdl_graph_drag_reads", reads - before, "reads");
        mouse(*graph.Plot, QEvent::MouseButtonRelease, QPoint(100, 101), Qt::LeftButton, Qt::NoButton);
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
        VLBench_Report("qdl_graph_print_pdf_ms", print * 1000, "ms");
        VLBench_Report("qdl_graph_print_pdf_ratio", print / plain, "x");
    }
    return 0;
}
