#include "VLPieces.h"

#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <latch>
#include <vector>

int VL_PieceCount(qint64 records, qint64 minPerPiece)
{
    const qint64 cores = std::max(1, QThread::idealThreadCount());
    const qint64 most = minPerPiece > 0 ? records / minPerPiece : cores;
    return int(std::clamp<qint64>(std::min(cores, most), 1, VL_MAX_PIECES));
}

void VL_PieceRange(qint64 records, int n, int i, qint64& first, qint64& end)
{
    first = records * i / n;
    end = records * (i + 1) / n;
}

void VL_RunPieces(int n, const std::function<void(int)>& work)
{
    if (n <= 1) {
        if (n == 1)
            work(0);
        return;
    }
    std::latch done(n - 1);
    // What the pieces read was written before this store; each piece loads it first, so
    // that the order holds for tools that do not see into the pool's own locks.
    std::atomic<bool> start{false};
    start.store(true, std::memory_order_release);
    QThreadPool* pool = QThreadPool::globalInstance();
    std::vector<int> here;
    for (int i = 1; i < n; ++i) {
        QRunnable* task = QRunnable::create([&work, &done, &start, i] {
            (void)start.load(std::memory_order_acquire);
            work(i);
            done.count_down();
        });
        if (!pool->tryStart(task)) {
            delete task;
            here.push_back(i);
        }
    }
    work(0);
    for (int i : here) {
        work(i);
        done.count_down();
    }
    done.wait();
}
