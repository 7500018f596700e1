// The multi-channel logger program's graph page coming up on a main data file of
// 1,000,000 records of 200 bytes (another count as the first argument): InitGraphic
// through the program's library as a query calls it (the logger's graph list taken
// over, the file scanned for every channel's minimum and maximum, the axes and the
// zoom to all data) up to the first full picture of the offscreen graph, best of 3,
// against a plain sequential read of the same file in the same run. The list is the
// automatic one of the logger (the first 16 recorded channels).
#include <QApplication>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "ProbeGraphListModel.h"
#include "TandorV2GraphCtrl.h"
#include "TandorV2GraphPage.h"
#include "TandorV2Main.h"
#include "VLBenchGraph.h"
#include "VLBenchHome.h"
#include "VLBenchWDLRecording.h"
#include "VLGraphWDL.h"
#include "VLMessageService.h"
#include "VLPlotCore.h"

using namespace TandorV2;
using namespace vlbenchwdl;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TVLBenchHome home;
    QApplication app(argc, argv);
    const qint64 records = argc > 1 ? std::max<qint64>(1000, std::atoll(argv[1])) : 1000000;
    const QString path = home.dir.filePath(QStringLiteral("D0001234.WDL"));
    WriteRecording(path, records);

    TVLScriptedMessages boxes;
    TVLMessageServiceScope scope(&boxes);
    TMain m(TVLCommandLine(QStringList{}), [] { return std::make_unique<TVLManualTicker>(); });
    MakeLogger(m.WDL);
    m.Files.MainDTA.SetPath(path);
    if (!m.Files.MainDTA.Init(RS) || !m.Files.MainDataReady())
        qFatal("cannot open the main data file");

    TVLGraphWDL graph;
    graph.ShowReadout = false;
    graph.resize(1200, 600);
    graph.show();
    TGraphCtrlWDL ctrl(graph);
    TProbeGraphListModel list;
    TGraphPage page(m, ctrl, list);
    m.SetGraph(&page);

    // The logger's list as a query brings it: the automatic list, made once.
    page.GraphList().CreateGraphicList();
    const std::vector<TVLGraphElemWDL> logger = m.WDL.GRAPHIC.MainList();
    if (logger.empty())
        qFatal("the logger has no graph list");

    const double plain = vlbenchgraph::PlainRead(path, RS);
    double best = 1e300, bestInit = 0, bestPaint = 0;
    for (int i = 0; i < 3; ++i) {
        page.ClearGraphic();
        m.WDL.GRAPHIC.ClearMainList();
        m.WDL.GRAPHIC.ClearInitList();
        for (const TVLGraphElemWDL& e : logger)
            m.WDL.GRAPHIC.AddToInitList(e);
        const double t0 = vlbenchgraph::Now();
        if (!page.InitGraphic())
            qFatal("the graph was not initialised");
        const double t1 = vlbenchgraph::Now();
        vlbenchgraph::Paint(graph);
        const double t2 = vlbenchgraph::Now();
        if (t2 - t0 < best) {
            best = t2 - t0;
            bestInit = t1 - t0;
            bestPaint = t2 - t1;
        }
    }
    // Of the set-up, the scan for the channels' extremes alone.
    const double scan = VLBench_Seconds([&] { m.WDL.FindMinAndMaxValues(path); });
    if (!boxes.Shown.isEmpty())
        qFatal("a box: %s", qPrintable(boxes.Shown.first().Text));

    VLBench_Report("multi_initgraphic_records", double(records), "records");
    VLBench_Report("multi_initgraphic_elements", double(logger.size()), "elements");
    VLBench_Report("multi_initgraphic_plain_read_ms", plain * 1000, "ms");
    VLBench_Report("multi_initgraphic_ms", best * 1000, "ms");
    VLBench_Report("multi_initgraphic_setup_ms", bestInit * 1000, "ms");
    VLBench_Report("multi_initgraphic_scan_ms", scan * 1000, "ms");
    VLBench_Report("multi_initgraphic_first_paint_ms", bestPaint * 1000, "ms");
    VLBench_Report("multi_initgraphic_first_paint_reads", double(graph.PlotCore().LastPass.RecordsRead) / double(records),
                   "files");
    VLBench_Report("multi_initgraphic_ratio", best / plain, "x");
    m.SetGraph(nullptr);
    return 0;
}
