/*
 * Provides the actions' one-shot tick twice, on a QTimer and as a hand-driven version that records
 * its use; in both, Stop remembers whether a tick was pending and Resume can bring it back once.
 */
#include "VLActionTimer.h"

#include <QThread>
#include <algorithm>
#include <utility>

TVLQtActionTimer::TVLQtActionTimer()
{
    fTimer.setSingleShot(true);
    fTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&fTimer, &QTimer::timeout, [this] {
        if (OnTimer)
            OnTimer();
    });
}

void TVLQtActionTimer::Start(int AIntervalMs)
{
    // Forgets the rest of a stopped tick; otherwise a later Resume would replace this new wait
    // with the old remainder.
    fLeftMs = 0;
    fTimer.start(AIntervalMs);
}

void TVLQtActionTimer::Stop()
{
    // A tick due within the millisecond still counts as armed.
    fLeftMs = fTimer.isActive() ? std::max(fTimer.remainingTime(), 1) : 0;
    fTimer.stop();
}

void TVLQtActionTimer::Resume()
{
    if (fLeftMs > 0)
        fTimer.start(std::exchange(fLeftMs, 0));
}

bool TVLQtActionTimer::IsActive() const
{
    return fTimer.isActive();
}

int TVLQtActionTimer::Interval() const
{
    return fTimer.interval();
}

void TVLQtActionTimer::Pause(int AMs)
{
    if (AMs > 0)
        QThread::msleep(static_cast<unsigned long>(AMs));
}

void TVLManualTimer::Start(int AIntervalMs)
{
    fStoppedActive = false;
    fInterval = AIntervalMs;
    fActive = true;
    Starts.push_back(AIntervalMs);
}

void TVLManualTimer::Stop()
{
    fStoppedActive = fActive;
    fActive = false;
    ++StopCount;
}

void TVLManualTimer::Resume()
{
    if (!std::exchange(fStoppedActive, false))
        return;
    fActive = true;
    ++ResumeCount;
}

bool TVLManualTimer::Fire()
{
    if (!fActive)
        return false;
    // Disarmed before the callback, so that a tick the handler arms for its next step is still
    // pending when Fire returns.
    fActive = false;
    if (OnTimer)
        OnTimer();
    return true;
}
