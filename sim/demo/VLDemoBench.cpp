#include "VLDemoBench.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>


void TVLDemoTimer::Start(int AIntervalMs)
{
    TVLManualTimer::Start(AIntervalMs);
    fSince.start();
}

int TVLDemoLine::Send(const uint8_t* ABuf, int ALen)
{
    Awaiting = true;
    return TVLTransportRelay::Send(ABuf, ALen);
}

TVLDemoBench::TVLDemoBench(TVLDeviceLink& ALink) : Line(ALink.Line()), fLink(ALink)
{
    fLink.SetTimer(&Timer);
    fLink.SetLine(&Line);
    // The reply is in before the action hears of it: a handler that sends the next
    // request marks it as awaited again.
    fLink.OnEvent = [this](TVLDeviceLink*, int) { Line.Awaiting = false; };
}

TVLDemoBench::~TVLDemoBench()
{
    fLink.OnEvent = nullptr;
    fLink.SetLine(nullptr);
    fLink.SetTimer(nullptr);
}

void TVLDemoBench::Wire(TVLAction& AAction)
{
    fLink.Add(AAction);
    AAction.OnActionOK = [this](TVLAction*, int, int) { fEnd = 1; };
    AAction.OnActionError = [this](TVLAction*, int step, int) {
        fEnd = 2;
        fErrorStep = step;
    };
}

bool TVLDemoBench::Run(TVLAction& AAction, QString* AError, int AMaxMs)
{
    fEnd = 0;
    Line.Awaiting = false;
    QElapsedTimer total;
    total.start();
    QTimer wake;
    wake.setSingleShot(true);
    AAction.Start();
    while (AAction.Enabled()) {
        if (total.elapsed() > AMaxMs) {
            AAction.Stop();
            if (AError)
                *AError = QStringLiteral("%1 did not end (step %2)").arg(AAction.Name).arg(AAction.Action);
            return false;
        }
        if (Timer.IsActive() && Line.Awaiting) {
            // A request waits for its reply: as long as the action's time-out allows.
            const qint64 left = Timer.Interval() - Timer.Elapsed();
            if (left <= 0) {
                Line.Awaiting = false;
                Timer.Fire();
                continue;
            }
            wake.start(int(left));
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            continue;
        }
        // A pause: what already arrived first, then the pause is over.
        QCoreApplication::processEvents();
        if (AAction.Enabled() && Timer.IsActive() && !Line.Awaiting)
            Timer.Fire();
        else if (AAction.Enabled() && !Timer.IsActive() && !Line.Awaiting) {
            wake.start(10);
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    fLink.Remove(AAction);
    if (fEnd != 1 && AError)
        *AError = QStringLiteral("%1 ended in error at step %2").arg(AAction.Name).arg(fErrorStep);
    return fEnd == 1;
}
