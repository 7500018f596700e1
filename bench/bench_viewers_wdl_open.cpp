// Opening a multi-channel logger recording of 1,000,000 records of 200 bytes in the WDL
// viewer: from the start of LoadFiles (device file, validation of the data and
// event-log files, caption, recording page, the channels' value ranges, the graph list,
// the table bound) to the first complete screen of the value table. Timed against a
// plain sequential read of the data file measured in the same run. The graph component
// paints on its own benchmark (bench_wdl_graph). VL_BENCH_RECORDS asks for fewer
// records in a check run.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtEndian>
#include <unistd.h>

#include "VLBenchPlainRead.h"
#include "VLBenchReport.h"
#include "VLDecl.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLFiles_WDLV2.h"
#include "VLTarget_WDLV2.h"
#include "ViewerWDL.h"

namespace {

constexpr int ROWS = 40;  // a screen of the table
constexpr quint32 T0 = 833630400u;
const QString NAME = QStringLiteral("AMABC001.DEV");

// 32 digital inputs (two words), 32 analog inputs and 8 probes of 8 channels: 4 + 2 x 98
// = 200 bytes a record.
int writeRecording(const QString& root, int records)
{
    const QString devPath = root + ExpandFilePathDEV(NAME) + u'/' + NAME;
    const QString dataFolder = root + ExpandFilePathDTA(NAME);
    QDir().mkpath(QFileInfo(devPath).absolutePath());
    QDir().mkpath(dataFolder);
    TVLFileDEV_WDLV2 file;
    TVLTarget_WDLV2 w;
    w.SetFileDEV(&file);
    w.MAIN.iTypeID = TYPE_ID_WDL00;
    w.MAIN.iSerialID = 0xABC;
    w.READ.Name = "BENCH";
    w.MAIN.iNumOfAI = WDL_MAX_AI;
    w.MAIN.iNumOfDI = WDL_MAX_DI;
    w.MAIN.iNumOfPB = WDL_MAX_PB;
    w.READ.iMaskAI = 0xFFFFFFFFu;
    w.READ.iMaskDI = 0xFFFFFFFFu;
    w.READ.iMaskPB = 0xFFu;
    for (int i = 0; i < WDL_MAX_AI; ++i)
        w.AI[size_t(i)].Init(TYPE_ID_WDL00, SENSOR_ID_ADC_420MA, UNIT_ID_AMP_UA, 20000, 4000, 20000, WDL_GROUP_AI, i,
                             0, -1);
    for (int i = 0; i < WDL_MAX_DI; ++i)
        w.DI[size_t(i)].Init(TYPE_ID_WDL00, SENSOR_ID_DIG, 0, 1, 0, 1, WDL_GROUP_DI, i, 0, -1);
    for (int p = 0; p < WDL_MAX_PB; ++p) {
        TPbWDL& pb = w.PB[size_t(p)];
        pb.iTypeID = TYPE_ID_VLP10;
        pb.iSerialID = quint16(4700 + p);
        pb.NumOfSen = WDL_MAX_SEN_PB;
        for (int c = 0; c < WDL_MAX_SEN_PB; ++c)
            pb.SEN[size_t(c)].Init(20, c ? SENSOR_ID_TMP : SENSOR_ID_PRS, c ? UNIT_ID_TMP_C1000 : UNIT_ID_LVL_MM, 60000,
                                   0, 60000, WDL_GROUP_PB, p, c, -1);
    }
    w.AssignRecStatusToSen();
    w.AssignValueOfsToSen();
    auto place = [](TSenWDL& s) {
        if (s.IsRec && s.ValueOffset.IsValid())
            s.ByteOffset = 4 + 2 * s.ValueOffset.Get();
    };
    for (TSenWDL& s : w.AI)
        place(s);
    for (TPbWDL& pb : w.PB)
        for (TSenWDL& s : pb.SEN)
            place(s);
    file.SetPath(devPath);
    if (!w.SaveToFile())
        qFatal("cannot write the device file");
    const int rs = 4 + w.CalcRecSize();
    QByteArray data(qsizetype(records) * rs, '\0');
    for (int i = 0; i < records; ++i) {
        char* r = data.data() + qsizetype(i) * rs;
        qToLittleEndian(T0 + quint32(i) * 60, r);
        for (int o = 4; o + 1 < rs; o += 2)
            qToLittleEndian(quint16(8000 + (i + o) % 1000), r + o);
    }
    QFile f(dataFolder + QStringLiteral("/DMABC001.WDL"));
    // On disk before the open is timed, as a recording read out earlier is: the copies
    // the viewer writes beside it would otherwise wait for its write-back.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.flush() || ::fsync(f.handle()) != 0)
        qFatal("cannot write the data file");
    return rs;
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    // The viewer's settings and copies stay in the run's own folder.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("VL_DOCUMENTS_DIR", home.filePath(QStringLiteral("documents")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int records = qEnvironmentVariableIntValue("VL_BENCH_RECORDS") > 0
                            ? qEnvironmentVariableIntValue("VL_BENCH_RECORDS")
                            : 1000000;
    const QString root = home.filePath(QStringLiteral("Projekt")) + u'/';
    const int rs = writeRecording(root, records);
    if (rs != 200)
        qFatal("the records are not of 200 bytes");
    const QString dataPath = root + ExpandFilePathDTA(NAME) + QStringLiteral("/DMABC001.WDL");
    const TVLCommandLine args(QStringList{QStringLiteral("PRJROOT=") + root, QStringLiteral("DEV=") + NAME});

    qsizetype chars = 0;
    const double open = VLBench_Seconds([&] {
        TViewerWDL viewer(args);
        viewer.SetDefaults();
        viewer.GetCommandLineParams();
        viewer.LoadFiles();
        viewer.RebuildElements();
        if (!viewer.IsOK || viewer.MainDTA.NumOfRec() != records)
            qFatal("the recording did not open");
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < viewer.TableModel.columnCount(); ++c)
                chars += viewer.TableModel.CellText(c, r).size();
    });
    qint64 bytes = 0;
    const double plain = VLBench_Seconds([&] { bytes = VLBench_PlainRead(dataPath); });
    if (chars == 0 || bytes == 0)
        qFatal("nothing was shown");
    VLBench_Report("viewer_wdl_open_ms", open * 1e3, "ms");
    VLBench_Report("viewer_wdl_read_ms", plain * 1e3, "ms");
    VLBench_Report("viewer_wdl_open_ratio", open / plain, "x");
    return 0;
}
