#include "VLActionTimer.h"

#include <QThread>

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
    fTimer.start(AIntervalMs);
}

void TVLQtActionTimer::Stop()
{
    fTimer.stop();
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
    fInterval = AIntervalMs;
    fActive = true;
    Starts.push_back(AIntervalMs);
}

void TVLManualTimer::Stop()
{
    fActive = false;
    ++StopCount;
}

bool TVLManualTimer::Fire()
{
    if (!fActive)
        return false;
    fActive = false;
    if (OnTimer)
        OnTimer();
    return true;
}
