// The manager's zip export of 20 recordings of 100,000 records each and their import
// from that archive into an empty project (extraction with every check into a staging
// folder, then the importer filing, validating and merging each recording), against
// libzip alone writing the same files into an archive and unpacking it into a folder,
// measured in the same run; best of three rounds each.
// Arguments: recordings (default 20), records per recording (default 100000).
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <zip.h>

#include "ManagerVkExport.h"
#include "ManagerVkImport.h"
#include "VLActionTimer.h"
#include "VLBenchReport.h"
#include "VLDecl.h"
#include "VLEnv.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLMessageService.h"
#include "VLTarget.h"

namespace {

// SaveToFile is given this less the 4 time bytes, so both have to change together when a channel
// is added.
constexpr int REC_SIZE = 8;  // time and two 16-bit channels
constexpr int EVENTS = 50;

// Seconds since the start of 1995: 8766 days * 86400 = 757,382,400 for index 0, the start of 2019,
// then 300 more per index. 100,000 records cover about 347 days.
quint32 recordTime(int index)
{
    return quint32(QDate(1995, 1, 1).daysTo(QDate(2019, 1, 1)) * 86400) + quint32(index) * 300;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Data and event files go to folders that makeProject does not create itself, and QFile does
    // not create missing folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Stores v low byte first, whatever the byte order of the machine: 300 becomes 2C 01 00 00.
void put32(char* at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        at[i] = char(v >> (8 * i));
}

// Probe recordings in the project's layout; their device file names.
QList<TVLFileListItemVk> makeProject(const QString& root, int count, int records)
{
    // Writes a device file, a data file and an event file for each recording, all derived from one
    // name, and returns items that carry only that name. ExportFilesOf gets the items together
    // with the same root to find the files again.
    QList<TVLFileListItemVk> jobs;
    for (int n = 0; n < count; ++n) {
        TVLTarget t;
        t.MAIN.iTypeID = TYPE_ID_VLL10;
        t.MAIN.iSerialID = quint16(0x100 + n);
        t.WRITE.MASK.Words[0] = 0b11;
        t.WRITE.sName = "AUFZ " + QByteArray::number(n);
        t.WRITE.INFO.sTSName = "FELD";
        t.WRITE.INFO.sMPName = "GWM " + QByteArray::number(n);
        t.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM10, 2, 0x1000, 0, 0, 0, 0, 60000, 0, 60000, false);
        t.InsertSenPrb(20, SENSOR_ID_TMP, UNIT_ID_TMP_C, 2, 0x1001, 0, 0, 0, 0, 60000, 0, 60000, false);
        // The four hex digits repeat the serial number set above, so n = 10 gives serial 0x10A and
        // the name AL010A01.DEV. Distinct serials keep the recordings from overwriting each other.
        const QString name = QStringLiteral("AL%1%2.DEV").arg(0x100 + n, 4, 16, QChar(u'0')).arg(1, 2, 16, QChar(u'0')).toUpper();
        const QString dev = GetFullPathOfDEV(root, name);
        QDir().mkpath(QFileInfo(dev).absolutePath());
        if (!t.SaveToFile(dev, REC_SIZE - 4))
            qFatal("cannot write %s", qPrintable(dev));
        QByteArray data(records * REC_SIZE, '\0');
        for (int i = 0; i < records; ++i) {
            char* r = data.data() + i * REC_SIZE;
            put32(r, recordTime(i));
            // Read low byte first, this channel climbs through 256 values and starts again, on a
            // base that rises by 256 every 4096 records: record 5000 gives 0x2188 = 8584. It stays
            // within 0x2000 to 0x2FFF, below the sensor's upper limit of 60000.
            r[4] = char(i & 0xFF);
            r[5] = char(0x20 + (i >> 12) % 16);
            // The second channel moves in steps of 7 within 0x1100 to 0x11FF, as its high byte is
            // fixed.
            r[6] = char((i * 7) & 0xFF);
            r[7] = 0x11;
        }
        writeFile(GetFullPathOfDTA(root, ConvertFileNameDEVToQDL(name)), data);
        // Only the time of each 32-byte event is filled in. With 100,000 records the events sit on
        // every 2000th record, the last on index 98,000; with fewer than 50 records the integer
        // division gives 0 and all events share the first time.
        QByteArray log(EVENTS * 32, '\0');
        for (int e = 0; e < EVENTS; ++e)
            put32(log.data() + e * 32, recordTime(e * (records / EVENTS)));
        writeFile(GetFullPathOfDTA(root, ConvertFileNameDEVToLOG(name)), log);
        TVLFileListItemVk item;
        item.sFileName = name;
        jobs.append(item);
    }
    return jobs;
}

// The manager: export into an archive, import it into an empty project.
void manager(const QList<TVLFileListItemVk>& jobs, const QString& source, const QString& work)
{
    const QString archive = work + "/export.zip";
    const TExportResult r = ZipAllFiles(ExportFilesOf(jobs, source), archive);
    if (r.End != TExportEnd::Done)
        qFatal("export failed: %s", qPrintable(r.Reason));
    TVLEnv env;
    // Staging folder, archive and target project all lie under work, so each round imports into an
    // empty project and removing work clears everything.
    env.sPathTemp = work + "/temp/";
    QDir().mkpath(env.sPathTemp);
    env.ActiveProject = {QStringLiteral("Ziel"), work + "/ziel/", QString()};
    TVLManualTimer timer;
    TManagerImport import(env);
    import.SetActionTimer(&timer);
    // Set by the importer's closing line and never cleared again, so the lines that follow cannot
    // undo it. The handler has to be in place before ImportZip starts.
    bool ok = false;
    import.OnLine = [&](const QString& line) { ok = ok || line == QStringLiteral("Import erfolgreich beendet !"); };
    if (!import.ImportZip(archive))
        qFatal("import did not start");
    // No event loop runs here: each Fire carries out a pending step of the import, and the loop
    // ends when none is left.
    while (timer.Fire()) {
    }
    // The closing line alone does not show that every recording arrived, so the number of device
    // files is compared as well.
    if (!ok || import.Importer.fNumOfDEV != jobs.size())
        qFatal("import failed: %s", qPrintable(import.Importer.fMsg));
}

// The baseline: libzip writes the same files with Deflate and unpacks them again.
void libzipAlone(const QList<TVLFileListItemVk>& jobs, const QString& source, const QString& work)
{
    const QString archive = work + "/plain.zip";
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za)
        qFatal("libzip cannot create the archive");
    for (const TManagerExportFile& f : ExportFilesOf(jobs, source)) {
        // This only registers the file, from offset 0 to its end; libzip reads and compresses it
        // in zip_close, so the sources must stay in place until then.
        zip_source_t* src = zip_source_file(za, QFile::encodeName(f.Source).constData(), 0, -1);
        const zip_int64_t i = zip_file_add(za, f.Name.toUtf8().constData(), src, 0);
        zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_DEFLATE, 0);
    }
    if (zip_close(za) != 0)
        qFatal("libzip cannot write the archive");
    za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    const QString out = work + "/plain/";
    QDir().mkpath(out);
    std::vector<char> buf(64 * 1024);
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_file_t* zf = zip_fopen_index(za, zip_uint64_t(i), 0);
        // Entries are written straight into out and no subfolders are made, so an entry name with
        // a folder in it would fail to open and end the run.
        QFile f(out + QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0)));
        if (!zf || !f.open(QIODevice::WriteOnly))
            qFatal("libzip cannot unpack");
        zip_int64_t n;
        while ((n = zip_fread(zf, buf.data(), buf.size())) > 0)
            f.write(buf.data(), n);
        zip_fclose(zf);
    }
    // The archive was only read, so it is closed without writing anything back.
    zip_discard(za);
}

// Creates a new work folder for each round and passes it to f. Both creating and removing it stay
// outside the measured time, and the smallest of the three times is returned.
template <class F>
double bestOf3(const QString& base, F&& f)
{
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        const QString work = base + QStringLiteral("/round%1").arg(round);
        QDir().mkpath(work);
        const auto t0 = std::chrono::steady_clock::now();
        f(work);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        VL_RemoveTree(work);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 20;
    const int records = argc > 2 ? std::atoi(argv[2]) : 100000;
    TVLScriptedMessages quiet;  // the import's closing box
    VLSetMessageService(&quiet);
    QTemporaryDir dir;
    const QString source = dir.path() + QStringLiteral("/quelle/");
    const QList<TVLFileListItemVk> jobs = makeProject(source, count, records);
    // Both once first, so that the files are in the cache for either.
    QDir().mkpath(dir.path() + "/warm");
    // This folder is not removed by bestOf3; it goes with the temporary directory at the end.
    manager(jobs, source, dir.path() + "/warm");
    libzipAlone(jobs, source, dir.path() + "/warm");
    const double plain = bestOf3(dir.path(), [&](const QString& w) { libzipAlone(jobs, source, w); });
    const double ours = bestOf3(dir.path(), [&](const QString& w) { manager(jobs, source, w); });
    VLBench_Report("manager_zip_recordings", count, "n");
    VLBench_Report("manager_zip_records", records, "n");
    VLBench_Report("manager_zip_libzip", plain, "s");
    VLBench_Report("manager_zip", ours, "s");
    VLBench_Report("manager_zip_ratio", ours / plain, "x");
    // The service is a local object of main, so the pointer to it is taken back before the object
    // is destroyed.
    VLSetMessageService(nullptr);
    return 0;
}
