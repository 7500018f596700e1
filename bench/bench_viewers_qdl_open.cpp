// Opening a probe recording of 1,000,000 records of 8 channels in the QDL viewer: from
// the start of LoadFiles (device file, validation of the data and event-log files,
// caption, recording page, the channels' value ranges, the options copy, the graph's
// element list, the table bound) to the first complete paint of the graph page's plot
// and the first complete screen of the value table. The graph control is the window's,
// made before the load as the window makes it; it is painted offscreen at the size of
// the window's plot. Timed against a plain sequential read of the data file measured
// in the same run.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <memory>
#include <unistd.h>

#include "ProbeGraphControl.h"
#include "VLBenchPlainRead.h"
#include "VLBenchReport.h"
#include "VLDecl.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLGraphVLL.h"
#include "VLPlotView.h"
#include "VLTarget.h"
#include "ViewerQDL.h"

namespace {

constexpr int RECORDS = 1000000;
constexpr int CHANNELS = 8;
constexpr int RS = 4 + 2 * CHANNELS;
constexpr int ROWS = 40;  // a screen of the table
constexpr quint32 T0 = 833630400u;
const QString NAME = QStringLiteral("AP123401.DEV");

void writeRecording(const QString& root)
{
    const QString devFolder = root + ExpandFilePathDEV(NAME);
    const QString dataFolder = root + ExpandFilePathDTA(NAME);
    QDir().mkpath(devFolder);
    QDir().mkpath(dataFolder);
    TVLTarget t;
    t.MAIN.iTypeID = TYPE_ID_VLP10;
    t.MAIN.iSerialID = 0x1234;
    t.WRITE.MASK.Words[0] = (1u << CHANNELS) - 1;
    t.WRITE.sName = "BENCH";
    for (int i = 0; i < CHANNELS; ++i)
        t.InsertSenPrb(20, i % 2 ? SENSOR_ID_TMP : SENSOR_ID_LVL, i % 2 ? UNIT_ID_TMP_C : UNIT_ID_LVL_MM10, 2,
                       quint16(0x1000 + i), 0, 0, 0, 0, 60000, 0, 60000, false);
    if (!t.SaveToFile(devFolder + u'/' + NAME, RS - 4))
        qFatal("cannot write the device file");
    QByteArray data(qsizetype(RECORDS) * RS, '\0');
    for (int i = 0; i < RECORDS; ++i) {
        char* r = data.data() + qsizetype(i) * RS;
        qToLittleEndian(T0 + quint32(i) * 60, r);
        for (int c = 0; c < CHANNELS; ++c)
            qToLittleEndian(quint16(3000 + (i + 100 * c) % 1000), r + 4 + 2 * c);
    }
    QFile f(dataFolder + QStringLiteral("/DP123401.QDL"));
    // On disk before the open is timed, as a recording read out earlier is: the copies
    // the viewer writes beside it would otherwise wait for its write-back.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.flush() || ::fsync(f.handle()) != 0)
        qFatal("cannot write the data file");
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
    QApplication app(argc, argv);
    const QString root = home.filePath(QStringLiteral("Projekt")) + u'/';
    writeRecording(root);
    const QString dataPath = root + ExpandFilePathDTA(NAME) + QStringLiteral("/DP123401.QDL");
    const TVLCommandLine args(QStringList{QStringLiteral("PRJROOT=") + root, QStringLiteral("DEV=") + NAME});

    qsizetype chars = 0;
    qint64 drawn = 0;
    double open = 1e300;
    for (int round = 0; round < 3; ++round) {
        TViewerQDL viewer(args);
        viewer.SetDefaults();
        viewer.GetCommandLineParams();
        QWidget host;
        new QVBoxLayout(&host);
        host.resize(660, 470);
        auto control = std::make_unique<TProbeGraphControl>(&host, viewer.QDL, viewer.MainDTA);
        viewer.Graph.SetGraphControl(*control);
        host.show();
        QCoreApplication::processEvents();
        // The screen the plot is painted on is there before the load, as a shown
        // window's is.
        TVLPlotView& plot = control->Grp().PlotView();
        QImage picture(plot.size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        const auto t0 = std::chrono::steady_clock::now();
        viewer.LoadFiles();
        if (!viewer.IsOK || viewer.MainDTA.NumOfRec() != RECORDS)
            qFatal("the recording did not open");
        plot.render(&picture);
        for (int r = 0; r < ROWS; ++r)
            for (int c = 0; c < viewer.TableModel.columnCount(); ++c)
                chars += viewer.TableModel.CellText(c, r).size();
        open = std::min(open, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        drawn = control->Grp().PlotCore().LastPass.RecordsRead;
        viewer.Graph.SetGraphControl(viewer.Graph.NullGraph());
    }
    qint64 bytes = 0;
    const double plain = VLBench_Seconds([&] { bytes = VLBench_PlainRead(dataPath); });
    if (chars == 0 || bytes == 0)
        qFatal("nothing was shown");
    // The first picture went through the whole recording.
    if (drawn < RECORDS)
        qFatal("the graph drew %lld records", static_cast<long long>(drawn));
    VLBench_Report("viewer_qdl_open_ms", open * 1e3, "ms");
    VLBench_Report("viewer_qdl_read_ms", plain * 1e3, "ms");
    VLBench_Report("viewer_qdl_open_ratio", open / plain, "x");
    return 0;
}
