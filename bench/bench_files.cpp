// Validation, merge, append and event insertion of a data file of 1,000,000 records,
// each timed against a plain copy of the same file (read in large blocks, written to a
// new file and flushed to disk, as every rewrite here is) measured in the same run.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <functional>

#include "VLBenchReport.h"
#include "VLFileIO.h"
#include "VLFileTools.h"

namespace {

// The 10,000 events built in main are spaced by hand to span this many records at 20 seconds each;
// after a change here they no longer cover the whole data file.
constexpr int RECORDS = 1000000;
constexpr int RS = 12;  // time and four 2-byte values
constexpr quint32 T0 = 200000000u;
constexpr quint32 NOW = 900000000u;

// Each record is its time, low byte first, then eight bytes uchar(i + k) that wrap at 256: byte 4
// of record 300 holds 304 - 256 = 48.
QByteArray makeRecords(int count, quint32 first, quint32 step, int disorderEvery)
{
    QByteArray b(qsizetype(count) * RS, '\0');
    uchar* p = reinterpret_cast<uchar*>(b.data());
    for (int i = 0; i < count; ++i, p += RS) {
        quint32 t = first + quint32(i) * step;
        // With disorderEvery 100, records 99, 199 and so on fall back to the time of record 0,
        // which makes 10,000 of 1,000,000. A value of 0 turns this off and must be tested first,
        // or the modulo would divide by zero.
        if (disorderEvery && i % disorderEvery == disorderEvery - 1)
            t = first;  // out of order: validation sets it aside
        for (int k = 0; k < 4; ++k)
            p[k] = uchar(t >> (8 * k));
        for (int k = 4; k < RS; ++k)
            p[k] = uchar(i + k);
    }
    return b;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A short write is fatal too, since a truncated input would be timed as if it were a full one.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The baseline: what any whole rewrite of the file costs at least.
void plainCopy(const QString& from, const QString& to)
{
    TVLRawFile in, out;
    if (!in.Open(from, TVLRawFile::ReadOnly) || !out.Open(to, TVLRawFile::CreateNew))
        qFatal("cannot copy");
    QByteArray buf(1 << 20, Qt::Uninitialized);
    qint64 at = 0, got;
    // In blocks of 1 MiB, 12,000,000 bytes take 12 reads, the last of 465,664 bytes; the next read
    // gets nothing and ends the loop.
    while ((got = in.ReadAt(at, buf.data(), buf.size())) > 0) {
        out.WriteAt(at, buf.constData(), got);
        at += got;
    }
    out.Sync();
}

// Best of three runs of op, each on freshly written input (not timed).
double best(const std::function<void()>& setUp, const std::function<void()>& op)
{
    double s = 1e300;
    for (int i = 0; i < 3; ++i) {
        // Runs outside the clock and before every round, because a merge changes the file it
        // inserts into and the next round would otherwise start from its result.
        setUp();
        const auto t0 = std::chrono::steady_clock::now();
        op();
        s = std::min(s, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString main = dir.filePath("DL1A2B03.QDL");
    const QString fresh = dir.filePath("DL1A2B03.001");
    const QString copy = dir.filePath("copy.QDL");
    const QString log = dir.filePath("LL1A2B03.LOG");

    const QByteArray even = makeRecords(RECORDS, T0, 20, 0);
    // Each time lies 10 seconds after one in even, so merging the two has to alternate between the
    // files record by record.
    const QByteArray odd = makeRecords(RECORDS, T0 + 10, 20, 0);
    // Starts at 220,000,000, one step after the last record of even at 219,999,980, so all of it
    // belongs behind the existing data.
    const QByteArray later = makeRecords(RECORDS, T0 + 20 * RECORDS, 20, 0);
    const QByteArray disordered = makeRecords(RECORDS, T0, 20, 100);
    QByteArray events;
    // An event is 32 bytes: one 12-byte record and 20 zero bytes. The times run from T0 + 5 to T0
    // + 19,998,005 and fall between two records, never on one.
    for (int i = 0; i < 10000; ++i)
        events += makeRecords(1, T0 + 5 + 2000 * quint32(i), 0, 0) + QByteArray(32 - RS, '\0');

    // Divisor of every ratio below, so it has to be measured first.
    const double copyS = best([&] { writeFile(main, even); }, [&] { plainCopy(main, copy); });
    VLBench_Report("files_copy_1M", copyS, "s");

    const double validateS = best([&] { writeFile(fresh, disordered); },
                                  [&] {
                                      // The count must match the records that makeRecords put out
                                      // of order, so a validation that misses some ends the run
                                      // instead of giving a time.
                                      if (ValidateRecordFile(fresh, RS, NOW).Rejected != RECORDS / 100)
                                          qFatal("validation");
                                  });
    VLBench_Report("files_validate_1M", validateS, "s");
    VLBench_Report("files_validate_1M_ratio", validateS / copyS, "x");

    const double mergeS = best(
        [&] {
            writeFile(main, even);
            writeFile(fresh, odd);
        },
        [&] {
            if (!InsertByTime(main, fresh, RS))
                qFatal("merge");
        });
    VLBench_Report("files_merge_1M", mergeS, "s");
    VLBench_Report("files_merge_1M_ratio", mergeS / copyS, "x");

    const double appendS = best(
        [&] {
            writeFile(main, even);
            writeFile(fresh, later);
        },
        [&] {
            if (!InsertByTime(main, fresh, RS))
                qFatal("append");
        });
    VLBench_Report("files_append_1M", appendS, "s");
    VLBench_Report("files_append_1M_ratio", appendS / copyS, "x");

    const double eventsS = best(
        [&] {
            writeFile(main, even);
            writeFile(log, events);
        },
        [&] {
            if (!InsertLOGByTimeV6(main, log, RS))
                qFatal("events");
        });
    VLBench_Report("files_insertlog_1M", eventsS, "s");
    VLBench_Report("files_insertlog_1M_ratio", eventsS / copyS, "x");
    return 0;
}
