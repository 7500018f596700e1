#include "VLTestArgv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <algorithm>
#include <numeric>

QString VLTest_ArgvRecorder()
{
    return QStringLiteral(VL_TEST_BINARY_DIR "/sim/argv/vlsim-argv");
}

QString VLTest_ArgvStandIn(const QString& folder, const QString& name)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    QFile::remove(path);
    QFile::link(VLTest_ArgvRecorder(), path);
    return path;
}

QList<TVLArgvStart> VLTest_ReadArgvLog(const QString& log)
{
    QList<TVLArgvStart> starts;
    QList<qint64> pids;
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly))
        return starts;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        TVLArgvStart s;
        s.Program = o.value(QStringLiteral("program")).toString();
        for (const QJsonValue& a : o.value(QStringLiteral("args")).toArray())
            s.Args.append(a.toString());
        starts.append(s);
        pids.append(o.value(QStringLiteral("pid")).toInteger());
    }
    // Lines of programs started one after the other can reach the file in any order; the
    // process ids rise with the starts, until the system's ids wrap round (on a busy
    // machine with the default limit that happens within minutes). One test's starts lie
    // close together, so ids spread over more than half the range have wrapped.
    qint64 pidMax = 32768;
    QFile limit(QStringLiteral("/proc/sys/kernel/pid_max"));
    if (limit.open(QIODevice::ReadOnly))
        pidMax = std::max<qint64>(limit.readAll().trimmed().toLongLong(), 2);
    if (!pids.isEmpty()) {
        const auto [low, high] = std::minmax_element(pids.begin(), pids.end());
        if (*high - *low > pidMax / 2)
            for (qint64& p : pids)
                if (p < pidMax / 2)
                    p += pidMax;
    }
    QList<int> order(starts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return pids[a] < pids[b]; });
    QList<TVLArgvStart> sorted;
    for (int i : order)
        sorted.append(starts[i]);
    return sorted;
}

bool VLTest_WaitForArgvStarts(const QString& log, int count, int timeoutMs)
{
    QFileSystemWatcher watcher;
    watcher.addPath(QFileInfo(log).absolutePath());
    QEventLoop loop;
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, &QEventLoop::quit);
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &loop, &QEventLoop::quit);
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer tick;  // the watcher may miss an append to a file it was not yet watching
    QObject::connect(&tick, &QTimer::timeout, &loop, &QEventLoop::quit);
    tick.start(50);
    while (VLTest_ReadArgvLog(log).size() < count) {
        if (elapsed.elapsed() > timeoutMs)
            return false;
        if (QFileInfo::exists(log) && !watcher.files().contains(log))
            watcher.addPath(log);
        loop.exec();
    }
    return true;
}
