// What the benchmarks that run a program's library share: a private settings file and
// documents folder for one run, and a wait on the event loop.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

struct TVLBenchHome {
    TVLBenchHome()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir.filePath(QStringLiteral("xdg"))));
        qputenv("VL_DOCUMENTS_DIR", QFile::encodeName(dir.filePath(QStringLiteral("documents"))));
    }
    QTemporaryDir dir;
};

// Runs the event loop until ADone; false after AMs milliseconds.
inline bool VLBench_WaitFor(const std::function<bool()>& ADone, int AMs)
{
    QElapsedTimer t;
    t.start();
    QTimer wake;
    while (!ADone()) {
        if (t.elapsed() > AMs)
            return false;
        wake.start(20);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
