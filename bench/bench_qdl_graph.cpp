// The probe-family graph on a recording of 1,000,000 records of 8 channels (a record
// every 10 seconds, 116 days; another count as the first argument), offscreen: opening
// the recording to its first full picture, repaints of the zoomed-to-all view (median
// and 95th percentile, the picture checked against every record drawn on its own), the
// first picture with and without thinning, the view scrolled to the last record,
// scrolling at a coarse and a fine zoom, dragging the zoom box, and printing to PDF.
// Each is set against a plain sequential read of the same file in the same run.
#include <QApplication>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cmath>

#include "VLBenchBaseline.h"
#include "VLBenchGraph.h"
#include "VLFiles.h"
#include "VLGraphDecl.h"
#include "VLGraphVLL.h"
#include "VLTarget.h"

namespace {

// The records of the recording (a smaller count as the first argument, for a check).
qint64 RECORDS = 1000000;
constexpr int CHANNELS = 8;
constexpr int RS = 4 + 2 * CHANNELS;
constexpr quint32 T0 = 930000000u;
constexpr quint32 STEP = 10;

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
    TVLTarget target;
    makeProbe(target);
    TVLFileDTA file;
    TVLGraphVLL graph;
    vlbenchgraph::Run("qdl_graph", graph, path, RS, dir, [&] { openRecording(graph, target, file, path); });
    return 0;
}
