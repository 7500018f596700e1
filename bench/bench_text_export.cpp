// The text export of a generated probe recording of 5,000,000 records (a level and a
// temperature channel, one record a minute, nine and a half years), run headless to the end with its default
// options, against what writing the same number of bytes sequentially and reading the
// input once cost in the same run. Also the peak memory of a tenth of the records
// against that of all of them: the export holds no record beyond its window.
//
//   bench_text_export [records]
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

#include "VLBenchReport.h"
#include "VLCnvRun.h"
#include "VLCnvTxtQDL.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLMessageService.h"
#include "VLTarget.h"
#include "VLTime.h"

namespace {

const QString NAME_DEV = QStringLiteral("AP123405.DEV");

struct TPaths {
    QString root, exportDir, dta;
};

TPaths makeRecording(const QString& base, qint64 records)
{
    TPaths p{base + QStringLiteral("/data/"), base + QStringLiteral("/export/"), QString()};
    TVLTarget t;
    t.MAIN.iTypeID = TYPE_ID_VLP00;
    t.WRITE.INFO.iMediaDensity = 1000000;
    t.WRITE.sName = "BENCH";
    t.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 2, 1, 0, 0, 0, 0, 60000, 0, 60000, false);
    t.InsertSenPrb(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 2, 2, 0, 0, 0, 0, 50000, -5000, 45000, false);
    for (int i = 0; i < 2; ++i)
        t.SEN[size_t(i)].bIsRec = true;
    t.WRITE.MASK.Words[0] = 0b11;
    const QString dev = GetFullPathOfDEV(p.root, NAME_DEV);
    p.dta = GetFullPathOfDTA(p.root, ConvertFileNameDEVToQDL(NAME_DEV));
    QDir().mkpath(VL_FolderOf(dev));
    QDir().mkpath(VL_FolderOf(p.dta));
    QDir().mkpath(p.exportDir);
    if (!t.SaveToFile(dev, 4))
        qFatal("cannot write the device file");

    TVLRawFile out;
    if (!out.Open(p.dta, TVLRawFile::CreateNew))
        qFatal("cannot write the data file");
    const quint32 t0 = TIME_GetLimnTime(EncodeDateTime(2015, 1, 1, 0, 0, 0));
    QByteArray block;
    qint64 at = 0;
    for (qint64 i = 0; i < records; ++i) {
        TRecBuffer r;
        r.Time = t0 + quint32(i * 60);
        // A water level in millimetres with a seasonal and a daily swing and some noise;
        // a temperature that follows the day.
        const double year = 2 * M_PI * double(i) / (365.0 * 1440.0);
        const double day = 2 * M_PI * double(i % 1440) / 1440.0;
        r.Value[0] = quint16(8000 + 2500 * std::sin(year) + 120 * std::sin(day) + double((i * 7919) % 11));
        r.Value[1] = quint16(15000 + 3000 * std::sin(year) + 400 * std::sin(day));
        char rec[8];
        t.RecBufferToBin(rec, sizeof rec, r);
        block.append(rec, sizeof rec);
        if (block.size() >= (1 << 20) || i + 1 == records) {
            out.WriteAt(at, block.constData(), block.size());
            at += block.size();
            block.clear();
        }
    }
    out.Close();
    return p;
}

qint64 exportOnce(const TPaths& p, QString& pathTXT)
{
    TVLTarget model;
    TVLCnvTxtQDL cnv;
    cnv.fTarget = &model;
    cnv.fRootDTA = p.root;
    cnv.fNameDEV = NAME_DEV;
    cnv.fRootTXT = p.exportDir;
    cnv.fOptions.Overwrite = true;
    if (CNV_RunHeadless(cnv) != mrOk)
        qFatal("export failed with code %d", cnv.fStatus);
    pathTXT = cnv.fPathTXT;
    return VL_FileSize(pathTXT);
}

// The baseline: the input read once in large blocks, and as many bytes as the export
// holds written sequentially to a new file in the same folder and flushed to disk.
void plainReadAndWrite(const QString& input, const QString& output, qint64 bytes)
{
    QByteArray buf(1 << 20, 'x');
    TVLRawFile in;
    if (!in.Open(input, TVLRawFile::ReadOnly))
        qFatal("cannot read");
    qint64 at = 0, got;
    while ((got = in.ReadAt(at, buf.data(), buf.size())) > 0)
        at += got;
    TVLRawFile out;
    if (!out.Open(output, TVLRawFile::CreateNew))
        qFatal("cannot write");
    for (qint64 done = 0; done < bytes;) {
        const qint64 n = std::min<qint64>(buf.size(), bytes - done);
        out.WriteAt(done, buf.constData(), n);
        done += n;
    }
    out.Sync();
    out.Close();
}

long peakKB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    // Settings and the default export folder of this run stay in the temporary folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    qputenv("VL_DOCUMENTS_DIR", QFile::encodeName(dir.filePath(QStringLiteral("documents"))));
    QCoreApplication app(argc, argv);
    const qint64 records = argc > 1 ? std::atoll(argv[1]) : 5000000;

    const TPaths small = makeRecording(dir.filePath(QStringLiteral("small")), std::max<qint64>(1, records / 10));
    QString pathTXT;
    exportOnce(small, pathTXT);
    const long smallPeak = peakKB();

    const TPaths big = makeRecording(dir.filePath(QStringLiteral("big")), records);
    qint64 bytes = 0;
    const double exportSeconds = VLBench_Seconds([&] { bytes = exportOnce(big, pathTXT); }, 3);
    const long bigPeak = peakKB();
    const QString plain = big.exportDir + QStringLiteral("plain.bin");
    const double plainSeconds = VLBench_Seconds([&] { plainReadAndWrite(big.dta, plain, bytes); }, 3);

    VLBench_Report("text_export_qdl_seconds", exportSeconds, "s");
    VLBench_Report("text_export_qdl_plain_seconds", plainSeconds, "s");
    VLBench_Report("text_export_qdl_bytes", double(bytes), "B");
    VLBench_Report("text_export_qdl_ratio", exportSeconds / plainSeconds, "x");
    VLBench_Report("text_export_qdl_memory_ratio", double(bigPeak) / double(smallPeak), "x");
    return 0;
}
