/*
 * Drives one callback from two kinds of ticker, a QTimer's timeout and a hand-called Fire.
 */
#include "VLTicker.h"

TVLQtTicker::TVLQtTicker()
{
    QObject::connect(&fTimer, &QTimer::timeout, [this] {
        // OnTick is looked up at each timeout, so it may be set after construction; calling an
        // empty one would throw.
        if (OnTick)
            OnTick();
    });
}

void TVLQtTicker::Start(int intervalMs)
{
    fTimer.start(intervalMs);
}

void TVLQtTicker::Stop()
{
    fTimer.stop();
}

bool TVLQtTicker::IsActive() const
{
    return fTimer.isActive();
}

int TVLQtTicker::Interval() const
{
    return fTimer.interval();
}

void TVLManualTicker::Start(int intervalMs)
{
    fInterval = intervalMs;
    fActive = true;
}

bool TVLManualTicker::Fire()
{
    if (!fActive)
        return false;
    if (OnTick)
        OnTick();
    return true;
}

std::unique_ptr<IVLTicker> VLMakeQtTicker()
{
    return std::make_unique<TVLQtTicker>();
}
