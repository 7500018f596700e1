// The baseline the export benchmarks measure against in the same run: the input read
// once in large blocks, and as many bytes as the export holds written sequentially to a
// new file and flushed to disk; the peak memory of the process; and the run they make.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/resource.h>

#include "VLBenchPlainRead.h"
#include "VLBenchReport.h"
#include "VLCnvRun.h"
#include "VLFileIO.h"
#include "VLMessageService.h"

inline void VLBench_PlainReadAndWrite(const QString& input, const QString& output, qint64 bytes)
{
    VLBench_PlainRead(input);
    const QByteArray buf(1 << 20, 'x');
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

// Kilobytes.
inline long VLBench_PeakKB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Writes the data file of a generated recording: ARecords records of ARecSize bytes
// (at most 256), record i filled by AFill(i, bytes), in blocks of a megabyte.
template <class TFill>
void VLBench_WriteRecords(const QString& APath, qint64 ARecords, int ARecSize, TFill AFill)
{
    TVLRawFile out;
    if (!out.Open(APath, TVLRawFile::CreateNew))
        qFatal("cannot write the data file");
    QByteArray block;
    qint64 at = 0;
    for (qint64 i = 0; i < ARecords; ++i) {
        char rec[256] = {};
        AFill(i, rec);
        block.append(rec, ARecSize);
        if (block.size() >= (1 << 20) || i + 1 == ARecords) {
            out.WriteAt(at, block.constData(), block.size());
            at += block.size();
            block.clear();
        }
    }
    out.Close();
}

// One export of a recording (TPaths: root, exportDir) by a text converter with its
// default options on a bare model of its family, run headless; the export's bytes.
template <class TCnv, class TModel, class TPaths>
qint64 VLBench_ExportHeadless(const TPaths& APaths, const QString& ANameDEV)
{
    TModel model;
    TCnv cnv;
    cnv.fTarget = &model;
    cnv.fRootDTA = APaths.root;
    cnv.fNameDEV = ANameDEV;
    cnv.fRootTXT = APaths.exportDir;
    cnv.fOptions.Overwrite = true;
    if (CNV_RunHeadless(cnv) != mrOk)
        qFatal("export failed with code %d", cnv.fStatus);
    return VL_FileSize(cnv.fPathTXT);
}

// The run of an export benchmark: settings and the default export folder in a temporary
// folder; a tenth of the records exported once for the memory baseline; the whole
// recording exported (best of 3) against the plain read and write of as many bytes. It
// prints NAME_seconds, NAME_plain_seconds, NAME_bytes, NAME_ratio and NAME_memory_ratio.
// AMake(folder, records) writes a recording and returns its paths (with dta, the data
// file, and exportDir); AExport(paths) exports it and returns the export's bytes.
template <class TMake, class TExport>
int VLBench_ExportRun(int argc, char** argv, const std::string& name, qint64 defaultRecords, TMake AMake,
                      TExport AExport)
{
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    qputenv("VL_DOCUMENTS_DIR", QFile::encodeName(dir.filePath(QStringLiteral("documents"))));
    QCoreApplication app(argc, argv);
    const qint64 records = argc > 1 ? std::atoll(argv[1]) : defaultRecords;

    AExport(AMake(dir.filePath(QStringLiteral("small")), std::max<qint64>(1, records / 10)));
    const long smallPeak = VLBench_PeakKB();

    const auto big = AMake(dir.filePath(QStringLiteral("big")), records);
    qint64 bytes = 0;
    const double exportSeconds = VLBench_Seconds([&] { bytes = AExport(big); }, 3);
    const long bigPeak = VLBench_PeakKB();
    const QString plain = big.exportDir + QStringLiteral("plain.bin");
    const double plainSeconds = VLBench_Seconds([&] { VLBench_PlainReadAndWrite(big.dta, plain, bytes); }, 3);

    VLBench_Report((name + "_seconds").c_str(), exportSeconds, "s");
    VLBench_Report((name + "_plain_seconds").c_str(), plainSeconds, "s");
    VLBench_Report((name + "_bytes").c_str(), double(bytes), "B");
    VLBench_Report((name + "_ratio").c_str(), exportSeconds / plainSeconds, "x");
    VLBench_Report((name + "_memory_ratio").c_str(), double(bigPeak) / double(smallPeak), "x");
    return 0;
}
