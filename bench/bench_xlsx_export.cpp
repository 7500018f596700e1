// The spreadsheet export of a generated probe recording of 1,000,000 records (a level
// and a temperature channel, one record a minute), run headless to the end with its
// default options (the information sheet, a date column, a number a channel), against
// what writing the same volume of XML as the workbook holds and compressing it into a
// file cost in the same run. Also the peak memory of a tenth of the records against
// that of all of them: rows go to disk as they are written.
//
//   bench_xlsx_export [records]
#include <QByteArray>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include <zip.h>
#include <zlib.h>

#include "VLBenchBaseline.h"
#include "VLBenchProbeRecording.h"
#include "VLCnvXls.h"
#include "VLCnvXlsQDL.h"

namespace {

QString exportOnce(const TVLBenchProbePaths& p)
{
    TVLTarget model;
    TVLCnvXlsQDL cnv;
    TVLCnvXlsHolder holder;
    cnv.fTarget = &model;
    cnv.fRootDTA = p.root;
    cnv.fNameDEV = VLBENCH_PROBE_DEV;
    cnv.fOptions.Path = p.exportDir;
    cnv.fOptions.Overwrite = true;
    if (!holder.Prepare(cnv, cnv.fOptions.Header))
        qFatal("no workbook");
    if (CNV_RunHeadless(cnv) != mrOk)
        qFatal("export failed with code %d: %s", cnv.fStatus, qPrintable(cnv.GetErrorText()));
    holder.Finish(true, false, cnv.fPathXLS);
    return cnv.fPathXLS;
}

// The uncompressed parts of the workbook: the volume of XML the export produced.
std::vector<QByteArray> xmlParts(const QString& path)
{
    std::vector<QByteArray> parts;
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!z)
        qFatal("cannot read the workbook");
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        QByteArray bytes(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!f || zip_fread(f, bytes.data(), st.size) != zip_int64_t(st.size))
            qFatal("cannot read a part of the workbook");
        zip_fclose(f);
        parts.push_back(bytes);
    }
    zip_discard(z);
    return parts;
}

// The baseline: the XML written once to a file in large blocks (what a streaming
// writer keeps on disk until it packs), then every part deflated and checksummed as a
// zip file holds it, and the result written to a new file in the same folder and
// flushed to disk.
void compressAndWrite(const std::vector<QByteArray>& parts, const QString& folder)
{
    TVLRawFile xml;
    if (!xml.Open(folder + QStringLiteral("plain.xml"), TVLRawFile::CreateNew))
        qFatal("cannot write");
    qint64 at = 0;
    for (const QByteArray& part : parts)
        for (qsizetype from = 0; from < part.size(); from += 1 << 20) {
            const qsizetype n = std::min<qsizetype>(1 << 20, part.size() - from);
            xml.WriteAt(at, part.constData() + from, n);
            at += n;
        }
    xml.Close();
    TVLRawFile out;
    if (!out.Open(folder + QStringLiteral("plain.bin"), TVLRawFile::CreateNew))
        qFatal("cannot write");
    std::vector<unsigned char> buf(1 << 20);
    at = 0;
    for (const QByteArray& part : parts) {
        const Bytef* data = reinterpret_cast<const Bytef*>(part.constData());
        volatile uLong crc = crc32_z(0L, data, z_size_t(part.size()));
        (void)crc;
        z_stream z{};
        deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = uInt(part.size());
        int rc = Z_OK;
        do {
            z.next_out = buf.data();
            z.avail_out = uInt(buf.size());
            rc = deflate(&z, Z_FINISH);
            const qint64 n = qint64(buf.size() - z.avail_out);
            out.WriteAt(at, buf.data(), n);
            at += n;
        } while (rc == Z_OK);
        deflateEnd(&z);
    }
    out.Sync();
    out.Close();
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    // Settings, the default export folder and the workbooks' work files stay in the
    // temporary folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    qputenv("VL_DOCUMENTS_DIR", QFile::encodeName(dir.filePath(QStringLiteral("documents"))));
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    QCoreApplication app(argc, argv);
    const qint64 records = argc > 1 ? std::atoll(argv[1]) : 1000000;

    exportOnce(VLBench_ProbeRecording(dir.filePath(QStringLiteral("small")), std::max<qint64>(1, records / 10)));
    const long smallPeak = VLBench_PeakKB();

    const TVLBenchProbePaths big = VLBench_ProbeRecording(dir.filePath(QStringLiteral("big")), records);
    const QString path = exportOnce(big);
    const long bigPeak = VLBench_PeakKB();
    const std::vector<QByteArray> parts = xmlParts(path);
    qint64 xmlBytes = 0;
    for (const QByteArray& p : parts)
        xmlBytes += p.size();
    // The two alternate, so that a busy machine slows both alike; the best of each counts.
    double exportSeconds = 1e300;
    double plainSeconds = 1e300;
    for (int i = 0; i < 5; ++i) {
        exportSeconds = std::min(exportSeconds, VLBench_Seconds([&] { exportOnce(big); }, 1));
        plainSeconds = std::min(plainSeconds, VLBench_Seconds([&] { compressAndWrite(parts, big.exportDir); }, 1));
    }

    VLBench_Report("xlsx_export_seconds", exportSeconds, "s");
    VLBench_Report("xlsx_export_plain_seconds", plainSeconds, "s");
    VLBench_Report("xlsx_export_xml_bytes", double(xmlBytes), "B");
    VLBench_Report("xlsx_export_bytes", double(VL_FileSize(path)), "B");
    VLBench_Report("xlsx_export_ratio", exportSeconds / plainSeconds, "x");
    VLBench_Report("xlsx_export_memory_ratio", double(bigPeak) / double(smallPeak), "x");
    return 0;
}
