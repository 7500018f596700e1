// Filtering a probe recording of 1,000,000 records (two channels, one a minute) to
// hourly means in the QDL viewer: the job set up from the filter options and run in the
// progress dialog on the event loop, against the filter action run headless on the same
// file (its ticks back to back) in the same run.
#include <QApplication>
#include <QTemporaryDir>

#include "VLActionTimer.h"
#include "VLBenchProbeRecording.h"
#include "VLBenchReport.h"
#include "VLFilter.h"
#include "ViewerFilterDlg.h"
#include "ViewerFilterOptions.h"
#include "ViewerQDL.h"

namespace {

constexpr int RECORDS = 1000000;

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("VL_DOCUMENTS_DIR", home.filePath(QStringLiteral("documents")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TVLBenchProbePaths paths = VLBench_ProbeRecording(home.filePath(QStringLiteral("Projekt")), RECORDS);
    TViewerQDL viewer(
        TVLCommandLine(QStringList{QStringLiteral("PRJROOT=") + paths.root, QStringLiteral("DEV=") + VLBENCH_PROBE_DEV}));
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
