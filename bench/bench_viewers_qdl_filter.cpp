// Filtering a probe recording of 1,000,000 records of 8 channels to hourly means in the
// QDL viewer: the job set up from the filter options and run in the progress dialog on
// the event loop, against the filter action run headless on the same file (its ticks
// back to back) in the same run.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include "VLActionTimer.h"
#include "VLBenchReport.h"
#include "VLDecl.h"
#include "VLFileTools.h"
#include "VLFilter.h"
#include "VLTarget.h"
#include "ViewerFilterDlg.h"
#include "ViewerFilterOptions.h"
#include "ViewerQDL.h"

namespace {

constexpr int RECORDS = 1000000;
constexpr int CHANNELS = 8;
constexpr int RS = 4 + 2 * CHANNELS;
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
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        qFatal("cannot write the data file");
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("VL_DOCUMENTS_DIR", home.filePath(QStringLiteral("documents")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString root = home.filePath(QStringLiteral("Projekt")) + u'/';
    writeRecording(root);
    TViewerQDL viewer(TVLCommandLine(QStringList{QStringLiteral("PRJROOT=") + root, QStringLiteral("DEV=") + NAME}));
    viewer.SetDefaults();
    viewer.GetCommandLineParams();
    viewer.LoadFiles();
    if (!viewer.IsOK)
        qFatal("the recording did not open");
    TViewerFilterOptions options;
    SetDefaults(options, 0, 0);
    options.FilterInterval = 5;  // one hour
    options.FilterType = 1;

    const double dialog = VLBench_Seconds([&] {
        TFilterDlgForm dlg;
        viewer.SetFilterJob(options, dlg.FilterQDL);
        dlg.SetRecording(viewer.RecordingText(), viewer.ProbeText());
        if (dlg.ShowModal() != 1)
            qFatal("the filter did not end OK in its dialog");
    });
    qint64 written = 0;
    const double headless = VLBench_Seconds([&] {
        TVLFilter f;
        TVLManualTimer timer;
        viewer.SetFilterJob(options, f);
        bool ok = false;
        f.Timer = &timer;
        timer.OnTimer = [&f] { f.ExeHandler(ACTRES_TIMEOUT); };
        f.OnActionOK = [&ok](TVLAction*, int, int) { ok = true; };
        f.Start();
        while (timer.Fire()) {
        }
        if (!ok)
            qFatal("the filter did not end OK");
        written = f.fDstIndex;
    });
    if (written != (RECORDS + 59) / 60)
        qFatal("the filter wrote %lld records", static_cast<long long>(written));
    VLBench_Report("viewer_filter_dialog_ms", dialog * 1e3, "ms");
    VLBench_Report("viewer_filter_headless_ms", headless * 1e3, "ms");
    VLBench_Report("viewer_filter_ratio", dialog / headless, "x");
    return 0;
}
