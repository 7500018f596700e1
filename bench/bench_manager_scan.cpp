// The manager's rebuild of a project of 10,000 recordings (the folder scan reading each
// device file's header and its data file's first and last record, the three tree views,
// the default node's recordings and every text of their grid rows), warm, against a
// plain walk of the same folders reading the same bytes, measured in the same run.
// Argument: the number of recordings (default 10000).
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "ManagerVkGrid.h"
#include "ManagerVkList.h"
#include "ManagerVkTree.h"
#include "VLBenchReport.h"
#include "VLListVk.h"

namespace {

constexpr int RECORDS = 20;     // data records per recording
constexpr int REC_SIZE = 12;    // bytes per record with its time
constexpr int PER_DEVICE = 5;   // recordings per device

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Recordings of the five probe families, PER_DEVICE per device, in 20 measuring fields.
void makeProject(const QString& root, int count)
{
    const char families[] = {'L', 'P', 'I', 'B', 'U'};
    for (int n = 0; n < count; ++n) {
        const char id = families[n % 5];
        const int serial = n / PER_DEVICE + 1;
        const int recNo = n % PER_DEVICE + 1;
        const QString device = QStringLiteral("%1%2").arg(QChar::fromLatin1(id)).arg(serial, 4, 16, QChar(u'0')).toUpper();
        const QString rec = QStringLiteral("%1").arg(recNo, 2, 16, QChar(u'0')).toUpper();
        const QString folder = root + QChar::fromLatin1(id) + u'/' + device + u'/';
        QDir().mkpath(folder + rec);
        QByteArray head(256, '\0');
        head.replace(0, 6, "QDL500");
        head[10] = char(REC_SIZE);
        const QByteArray field = "FELD " + QByteArray::number(n % 20);
        const QByteArray point = "PUNKT " + QByteArray::number(serial % 300);
        const QByteArray name = "AUFZ " + QByteArray::number(recNo);
        head.replace(64, field.size(), field);
        head.replace(96, point.size(), point);
        head.replace(128, name.size(), name);
        writeFile(folder + u'A' + device + rec + QStringLiteral(".DEV"), head);
        QByteArray data(RECORDS * REC_SIZE, '\0');
        for (int r = 0; r < RECORDS; ++r) {
            const quint32 t = 900000000u + quint32(n * 1000 + r * 60);
            for (int k = 0; k < 4; ++k)
                data[r * REC_SIZE + k] = char(t >> (8 * k));
        }
        writeFile(folder + rec + u'/' + u'D' + device + rec + QStringLiteral(".QDL"), data);
    }
}

// The baseline: every device file's 160 header bytes and its data file's first and last
// record, found by a plain recursive walk.
qint64 plainWalk(const QString& root)
{
    qint64 sum = 0;
    QDirIterator it(root, {QStringLiteral("*.DEV")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile dev(path);
        if (dev.open(QIODevice::ReadOnly))
            sum += dev.read(160).size();
        const QString name = it.fileName();
        QFile data(it.fileInfo().path() + u'/' + name.mid(6, 2) + u'/' + u'D' + name.mid(1, 7) + QStringLiteral(".QDL"));
        if (data.open(QIODevice::ReadOnly)) {
            sum += data.read(4).size();
            data.seek(data.size() - REC_SIZE);
            sum += data.read(4).size();
        }
    }
    return sum;
}

// The manager's rebuild: list, tree, the default node's recordings, their grid rows.
qint64 rebuild(const QString& root)
{
    TVLFileListVk all, view;
    CreateListOfAllFiles(root, all);
    TManagerTree tree;
    tree.CreateTree(all);
    TreeNodesToList(tree.DefaultNode, all, view);
    TManagerGridModel grid;
    grid.SetList(&view);
    qint64 sum = grid.rowCount();
    for (const TVLFileListItemVk* item : view)
        for (int c = 1; c < GRID_COL_COUNT; ++c)
            sum += GridCellText(*item, c).size();
    grid.SetList(nullptr);
    FreeList(&all);
    return sum;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/");
    makeProject(root, count);
    volatile qint64 sink = plainWalk(root) + rebuild(root);  // warms the file cache
    const double plain = VLBench_Seconds([&] { sink = sink + plainWalk(root); });
    const double manager = VLBench_Seconds([&] { sink = sink + rebuild(root); });
    VLBench_Report("manager_scan_recordings", count, "n");
    VLBench_Report("manager_plain_walk", plain, "s");
    VLBench_Report("manager_scan", manager, "s");
    VLBench_Report("manager_scan_ratio", manager / plain, "x");
    return 0;
}
