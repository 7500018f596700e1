// The multi-channel logger graph on a recording of 1,000,000 records of 200 bytes (32
// digital inputs in two words, 32 analog inputs, 8 probe ports of 8 channels; a record
// every 10 seconds, 116 days; another count as the first argument), eight graph
// elements shown, offscreen: the same measurements as the probe family's graph
// benchmark (VLBenchGraph.h), each against a plain sequential read of the same file in
// the same run.
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>

#include "VLBenchGraph.h"
#include "VLBenchWDLRecording.h"
#include "VLDecl.h"
#include "VLFiles.h"
#include "VLGraphDecl.h"
#include "VLGraphWDL.h"
#include "VLTarget_WDLV2.h"

namespace {

qint64 RECORDS = 1000000;
using namespace vlbenchwdl;

// Sets the graph up as the logger program does when it shows a recording.
void openRecording(TVLGraphWDL& g, TVLTarget_WDLV2& w, TVLFileDTA& file, const QString& path)
{
    file.SetPath(path);
    if (!file.Init(RS))
        qFatal("cannot open the recording");
    w.FindMinAndMaxValues(path);
    g.Clear();
    g.SetTarget(&w);
    struct Element {
        const TSenWDL* s;
        const char* caption;
        int unit;
    };
    const Element elements[] = {
        {&w.PB[0].SEN[0], "Wasserstand [m]", UNIT_ID_LVL_M},  {&w.PB[0].SEN[1], "Temperatur [°C]", UNIT_ID_TMP_C},
        {&w.AI[0], "Zufluss [m3/h]", 0},                      {&w.AI[7], "Abfluss [m3/h]", 0},
        {&w.DI[20], "Pumpe", 0},                              {&w.PB[4].SEN[0], "Wasserstand 5 [m]", UNIT_ID_LVL_M},
        {&w.PB[7].SEN[3], "Temperatur 8 [°C]", UNIT_ID_TMP_C}, {&w.PB[2].SEN[6], "Temperatur 3 [°C]", UNIT_ID_TMP_C},
    };
    int i = 0;
    for (const Element& e : elements) {
        g.AddSensor(e.s, QString::fromUtf8(e.caption), QString(), GRAPH_DOT_CIRCLE, 0,
                    GRAPH_OPT_LINES | GRAPH_OPT_CHECKED, int(GetGraphColor(i++)), e.unit, MODE_ID_NONE);
    }
    g.SetBG(false);
    g.Init();
    g.SetFileDTA(&file);
    if (!g.InitAxis())
        qFatal("the recording was refused");
    g.ZoomAll();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1)
        RECORDS = std::max<qint64>(1000, std::atoll(argv[1]));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("D0001234.WDL"));
    WriteRecording(path, RECORDS);
    TVLTarget_WDLV2 logger;
    MakeLogger(logger);
    TVLFileDTA file;
    TVLGraphWDL graph;
    vlbenchgraph::Run("wdl_graph", graph, path, RS, dir, [&] { openRecording(graph, logger, file, path); });
    return 0;
}
