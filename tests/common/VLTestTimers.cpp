/*
 * Speeds up a program's timers for tests by dividing each interval by a fixed scale, while
 * Interval() keeps reporting the interval that was asked for. The waiting function runs the event
 * loop until a condition holds or its time is up.
 */
#include "VLTestTimers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

TVLTestScaledTicker::TVLTestScaledTicker(int scale) : fScale(qMax(1, scale))
{
    QObject::connect(&fTimer, &QTimer::timeout, [this] {
        if (OnTick)
            OnTick();
    });
}

void TVLTestScaledTicker::Start(int intervalMs)
{
    fInterval = intervalMs;
    // With a scale of 50, 200 ms become 4 ms, while 20 ms would become 0, a timer firing on every
    // pass of the loop, so 1 ms is the floor.
    fTimer.start(qMax(1, intervalMs / fScale));
}

std::function<std::unique_ptr<IVLTicker>()> VLTest_ScaledTickers(int scale)
{
    return [scale] { return std::make_unique<TVLTestScaledTicker>(scale); };
}

TVLTestScaledActionTimer::TVLTestScaledActionTimer(int scale) : fScale(qMax(1, scale))
{
    fTimer.OnTimer = [this] {
        if (OnTimer)
            OnTimer();
    };
}

void TVLTestScaledActionTimer::Start(int intervalMs)
{
    fInterval = intervalMs;
    fTimer.Start(qMax(1, intervalMs / fScale));
}

bool VLTest_WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // timeout of 0.
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        // Woken by the program's own events or, at the latest, by this timer.
        wake.start(5);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
