/*
 * Turns the texts of two /proc files and the allocator's counters into two arrays of figures.
 * CalcMemory reads the files and hands their texts to ManagerMemoryStatusOf, which parses them by
 * field name and fills both arrays by position. Position alone links a figure to its caption, so
 * the initializers and the caption lists must keep the same order.
 */
#include "ManagerVkMemory.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <malloc.h>
#include <sys/resource.h>

namespace {
// "Name:   1234 kB" lines; values in bytes when they carry "kB".
QHash<QByteArray, quint64> fieldsOf(const QByteArray& text)
{
    QHash<QByteArray, quint64> fields;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        // simplified() turns tabs and runs of blanks into single blanks, so "VmSize:", a tab and "
        // 2048 kB" split into "2048" and "kB" and are stored as 2097152.
        const QList<QByteArray> parts = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const quint64 value = parts.value(0).toULongLong(&ok);
        if (!ok)
            continue;
        fields.insert(line.left(colon).trimmed(), parts.value(1) == "kB" ? value * 1024 : value);
    }
    return fields;
}

QByteArray readProc(const char* path)
{
    QFile f(QString::fromLatin1(path));
    // A file that cannot be opened reads as empty text, which yields no fields and so figures of
    // 0, not an error.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

quint64 minus(quint64 a, quint64 b)
{
    // Unsigned subtraction would wrap to a huge figure; Committed_AS, for one, can exceed
    // CommitLimit when the kernel overcommits.
    return a > b ? a - b : 0;
}
}  // namespace

const QStringList& ManagerMemoryCaptions()
{
    static const QStringList captions = {QStringLiteral("Length"),         QStringLiteral("MemoryLoad"),
                                         QStringLiteral("Total Physical"), QStringLiteral("Available Physical"),
                                         QStringLiteral("Total Pagefile"), QStringLiteral("Available Pagefile"),
                                         QStringLiteral("TotalVirtual"),   QStringLiteral("Available Virtual")};
    return captions;
}

const QStringList& ManagerHeapCaptions()
{
    static const QStringList captions = {QStringLiteral("TotalAddSpace"), QStringLiteral("TotalUncommited"),
                                         QStringLiteral("TotalCommited"), QStringLiteral("TotalAllocated"),
                                         QStringLiteral("TotalFree"),     QStringLiteral("FreeSmall"),
                                         QStringLiteral("FreeBig"),       QStringLiteral("Unused"),
                                         QStringLiteral("Overhead"),      QStringLiteral("HeapErrorCode")};
    return captions;
}

TManagerMemoryStatus ManagerMemoryStatusOf(const QByteArray& meminfo, const QByteArray& selfStatus)
{
    TManagerMemoryStatus s;
    const auto mem = fieldsOf(meminfo);
    const auto self = fieldsOf(selfStatus);
    const quint64 total = mem.value("MemTotal");
    // Older kernels have no MemAvailable. MemFree then stands in, which leaves out reclaimable
    // cache and so makes the load look higher.
    const quint64 available = mem.value("MemAvailable", mem.value("MemFree"));
    const quint64 commitLimit = mem.value("CommitLimit");
    // The process's address space: what its limit allows, when one is set.
    quint64 addressSpace = 0;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        addressSpace = quint64(limit.rlim_cur);
    // Adding half the total rounds the percentage to nearest: total 1000 and available 335 give
    // (66500 + 500) / 1000 = 67. A total of 0 skips the division.
    s.Memory = {0,
                total ? (minus(total, available) * 100 + total / 2) / total : 0,
                total,
                available,
                commitLimit,
                minus(commitLimit, mem.value("Committed_AS")),
                addressSpace,
                addressSpace ? minus(addressSpace, self.value("VmSize")) : 0};

    const struct mallinfo2 heap = mallinfo2();
    // Blocks mapped on their own are counted in hblkhd, outside arena and uordblks, so it is added
    // to both the space and the allocated figure.
    const quint64 space = quint64(heap.arena) + quint64(heap.hblkhd);
    s.Heap = {space,
              0,
              space,
              quint64(heap.uordblks) + quint64(heap.hblkhd),
              quint64(heap.fordblks),
              quint64(heap.fsmblks),
              minus(quint64(heap.fordblks), quint64(heap.fsmblks)),
              quint64(heap.keepcost),
              0,
              0};
    return s;
}

TManagerMemoryStatus CalcMemory()
{
    return ManagerMemoryStatusOf(readProc("/proc/meminfo"), readProc("/proc/self/status"));
}
