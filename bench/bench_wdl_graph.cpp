// The multi-channel logger graph on a recording of 1,000,000 records of 200 bytes (32
// digital inputs in two words, 32 analog inputs, 8 probe ports of 8 channels; a record
// every 10 seconds, 116 days; another count as the first argument), eight graph
// elements shown, offscreen: the same measurements as the probe family's graph
// benchmark (VLBenchGraph.h), each against a plain sequential read of the same file in
// the same run.
#include <QApplication>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cmath>

#include "VLBenchBaseline.h"
#include "VLBenchGraph.h"
#include "VLDecl.h"
#include "VLFiles.h"
#include "VLGraphDecl.h"
#include "VLGraphWDL.h"
#include "VLTarget_WDLV2.h"

namespace {

qint64 RECORDS = 1000000;
constexpr int RS = 200;
constexpr quint32 T0 = 930000000u;
constexpr quint32 STEP = 10;

void makeLogger(TVLTarget_WDLV2& w)
{
    w.MAIN.iTypeID = TYPE_ID_WDL00;
    w.MAIN.iSerialID = 1234;
    w.MAIN.iNumOfDI = WDL_MAX_DI;
    w.MAIN.iNumOfAI = WDL_MAX_AI;
    w.MAIN.iNumOfPB = WDL_MAX_PB;
    w.READ.iMaskDI = 0xFFFFFFFFu;
    w.READ.iMaskAI = 0xFFFFFFFFu;
    w.READ.iMaskPB = 0xFFu;
    w.READ.MP_Name = "MESSSTELLE 1";
    w.READ.TS_Name = "FELD A";
    w.READ.Name = "LANGZEIT";
    for (int i = 0; i < WDL_MAX_DI; ++i) {
        TSenWDL& di = w.DI[size_t(i)];
        di.Init(0, SENSOR_ID_DIG, 0, 1, 0, 1, WDL_GROUP_DI, i, 0, -1);
        di.READ.sAliasON = "an";
        di.READ.sAliasOFF = "aus";
    }
    for (int i = 0; i < WDL_MAX_AI; ++i) {
        TSenWDL& ai = w.AI[size_t(i)];
        ai.Init(0, SENSOR_ID_ADC_420MA, UNIT_ID_AMP_UA, 20000, 4000, 20000, WDL_GROUP_AI, i, 0, -1);
        ai.READ.iUnitID = UNIT_ID_AMP_MA;
        ai.READ.dRangeMax = 10;
        ai.READ.sAlias = "Zufluss";
    }
    for (int p = 0; p < WDL_MAX_PB; ++p) {
        TPbWDL& pb = w.PB[size_t(p)];
        pb.iTypeID = TYPE_ID_VLP10;
        pb.NumOfSen = WDL_MAX_SEN_PB;
        for (int c = 0; c < WDL_MAX_SEN_PB; ++c) {
            TSenWDL& s = pb.SEN[size_t(c)];
            if (c == 0)
                s.Init(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000, WDL_GROUP_PB, p, c, -1);
            else
                s.Init(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 65000, -12300, 52700, WDL_GROUP_PB, p, c, -1);
        }
    }
    w.AssignRecStatusToSen();
    w.AssignValueOfsToSen();
    w.READ.iRecSizeWithT = 4 + w.CalcRecSize();
    if (w.READ.iRecSizeWithT != RS)
        qFatal("a record of %d bytes", w.READ.iRecSizeWithT);
    for (TSenWDL& s : w.AI)
        s.ByteOffset = 4 + 2 * s.ValueOffset.Get();
    for (TPbWDL& pb : w.PB)
        for (TSenWDL& s : pb.SEN)
            s.ByteOffset = 4 + 2 * s.ValueOffset.Get();
}

void writeRecording(const QString& path)
{
    quint32 seed = 1;
    VLBench_WriteRecords(path, RECORDS, RS, [&](qint64 i, char* r) {
        qToLittleEndian(T0 + quint32(i) * STEP, r);
        seed = seed * 1103515245u + 12345u;
        const int noise = int((seed >> 16) % 200) - 100;
        const double a = double(i) / 8640.0;  // a day
        const double s1 = std::sin(a / 7), s2 = std::cos(a / 30), s3 = std::sin(a * 6.28);
        // The pump on input 20 runs a quarter of every hour.
        const quint32 bits = (i % 360 < 90 ? 1u << 20 : 0) | (i % 2 ? 1u : 0);
        qToLittleEndian(quint16(bits & 0xFFFF), r + 4);
        qToLittleEndian(quint16(bits >> 16), r + 6);
        for (int k = 0; k < 96; ++k) {
            const double v = k < 32 ? 10000 + 3000 * s1 + 50 * (k % 5) + noise
                             : (k - 32) % 8 == 0 ? 12000 + 1500 * s1 + 300 * s3 + noise
                                                 : 22300 + 2000 * s2 + 20 * (k % 7) + noise / 4;
            qToLittleEndian(quint16(v), r + 8 + 2 * k);
        }
    });
}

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
    writeRecording(path);
    TVLTarget_WDLV2 logger;
    makeLogger(logger);
    TVLFileDTA file;
    TVLGraphWDL graph;
    vlbenchgraph::Run("wdl_graph", graph, path, RS, dir, [&] { openRecording(graph, logger, file, path); });
    return 0;
}
