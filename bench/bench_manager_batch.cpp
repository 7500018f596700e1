// The manager's batch conversion of 20 probe recordings of 50,000 records each to the
// text format, the runner dialog on screen with its gauges and labels refreshed at every
// step, against the same converter run back to back headless on the same recordings
// plus the runner's 20 pauses of 100 ms between recordings. The converter's step timer
// runs without its 10 ms wait in both, so the ratio shows what the runner adds per step.
//
//   bench_manager_batch [recordings] [records]
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>

#include "CnvToNDlg.h"
#include "VLActionTimer.h"
#include "VLBenchBaseline.h"
#include "VLBenchProbeRecording.h"
#include "VLCnvTxtQDL.h"
#include "VLFileTools.h"
#include "VLOptCnv.h"
#include "VLOptCnvTxtQDL.h"
#include "VLTarget.h"
#include "VLTime.h"

namespace {

// The converters' step timer without its wait: the next step as soon as the event loop
// comes round.
class TNoWaitTimer : public TVLQtActionTimer {
public:
    void Start(int) override { TVLQtActionTimer::Start(0); }
};

QString nameOf(int i)
{
    return QStringLiteral("AP1234%1.DEV").arg(i + 1, 2, 16, QChar(u'0')).toUpper();
}

// One generated recording, copied under every name of the batch.
void makeRecordings(const QString& base, const QString& root, int count, qint64 records)
{
    const TVLBenchProbePaths one = VLBench_ProbeRecording(base, records);
    const QString dev = GetFullPathOfDEV(one.root, VLBENCH_PROBE_DEV);
    for (int n = 0; n < count; ++n) {
        const QString devN = GetFullPathOfDEV(root, nameOf(n));
        const QString dtaN = GetFullPathOfDTA(root, ConvertFileNameDEVToQDL(nameOf(n)));
        QDir().mkpath(VL_FolderOf(devN));
        QDir().mkpath(VL_FolderOf(dtaN));
        if (!QFile::copy(dev, devN) || !QFile::copy(one.dta, dtaN))
            qFatal("cannot write the recordings");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    qputenv("VL_DOCUMENTS_DIR", QFile::encodeName(dir.filePath(QStringLiteral("documents"))));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 20;
    const qint64 records = argc > 2 ? std::atoll(argv[2]) : 50000;

    const QString root = dir.filePath(QStringLiteral("data")) + u'/';
    const QString exportDir = dir.filePath(QStringLiteral("export")) + u'/';
    QDir().mkpath(exportDir);
    makeRecordings(dir.filePath(QStringLiteral("generated")), root, count, records);
    const QString key = CNV_OptionsKey(QStringLiteral("TXT"), QStringLiteral("QDL"));
    TVLOptCnvTxtQDL options;
    SetDefaults(options);
    options.Path = exportDir;
    options.Overwrite = true;
    SaveToRegistry(key, options);

    TVLFileListVk list;
    for (int n = 0; n < count; ++n) {
        auto* item = new TVLFileListItemVk;
        item->sFileName = nameOf(n);
        item->sPrjName = "BENCH";
        list.append(item);
    }

    const double headless = VLBench_Seconds(
        [&] {
            for (int n = 0; n < count; ++n) {
                TVLTarget model;
                TVLCnvTxtQDL cnv;
                cnv.fTarget = &model;
                cnv.fRootDTA = root;
                cnv.fNameDEV = nameOf(n);
                cnv.fRootTXT = exportDir;
                cnv.fOptions = OPT_ForRun<TVLOptCnvTxtQDL>(key, false);
                cnv.fNameExt = cnv.fOptions.Extension;
                if (CNV_RunHeadless(cnv) != mrOk)
                    qFatal("export failed with code %d", cnv.fStatus);
            }
        },
        2);
    const double baseline = headless + 0.1 * count;

    TNoWaitTimer steps;  // made before the runner, which uses it to its end
    TCnvToNDlgForm runner(TCnvTarget::Txt);
    runner.Batch.SetTimers(&steps, nullptr);
    runner.Batch.fRootDTA = root;
    int result = 0;
    const double batch = VLBench_Seconds(
        [&] {
            runner.SetData(&list, QString(), true, true, false, 0, 0x7FFFFFFF, false);
            result = runner.ShowModal();
        },
        2);
    if (result != mrOk)
        qFatal("the batch ended with %d", result);
    qDeleteAll(list);

    VLBench_Report("batch_runner_seconds", batch, "s");
    VLBench_Report("batch_runner_baseline_seconds", baseline, "s");
    VLBench_Report("batch_runner_ratio", batch / baseline, "x");
    return 0;
}
