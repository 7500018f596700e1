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

void makeRecordings(const QString& root, int count, qint64 records)
{
    TVLTarget t;
    t.MAIN.iTypeID = TYPE_ID_VLP00;
    t.WRITE.INFO.iMediaDensity = 1000000;
    t.WRITE.sName = "BENCH";
    t.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 2, 1, 0, 0, 0, 0, 60000, 0, 60000, false);
    t.InsertSenPrb(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 2, 2, 0, 0, 0, 0, 50000, -5000, 45000, false);
    for (int i = 0; i < 2; ++i)
        t.SEN[size_t(i)].bIsRec = true;
    t.WRITE.MASK.Words[0] = 0b11;
    const quint32 t0 = TIME_GetLimnTime(EncodeDateTime(2020, 1, 1, 0, 0, 0));
    for (int n = 0; n < count; ++n) {
        const QString dev = GetFullPathOfDEV(root, nameOf(n));
        const QString dta = GetFullPathOfDTA(root, ConvertFileNameDEVToQDL(nameOf(n)));
        QDir().mkpath(VL_FolderOf(dev));
        QDir().mkpath(VL_FolderOf(dta));
        if (!t.SaveToFile(dev, 4))
            qFatal("cannot write the device file");
        VLBench_WriteRecords(dta, records, 8, [&](qint64 i, char* rec) {
            TRecBuffer r;
            r.Time = t0 + quint32(i * 60);
            r.Value[0] = quint16(8000 + 2500 * std::sin(double(i) / 5000.0) + double((i * 7919) % 11));
            r.Value[1] = quint16(15000 + 400 * std::sin(double(i % 1440) / 230.0));
            t.RecBufferToBin(rec, 8, r);
        });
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
    makeRecordings(root, count, records);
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
