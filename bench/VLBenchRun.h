// Runs one action of a device link to its end on the event loop, for the benchmarks
// that time a whole dialogue with a simulated device.
#pragma once

#include <QEventLoop>
#include <QTimer>
#include <cstdio>

#include "VLAction.h"
#include "VLDeviceLink.h"

// Adds the action to the link, starts it and runs the event loop until it ends; true
// when it ended OK. An error is printed with the step it happened at.
inline bool VLBench_RunAction(TVLDeviceLink& ALink, TVLAction& AAction)
{
    QEventLoop loop;
    bool ok = false;
    ALink.Add(AAction);
    AAction.OnActionOK = [&](TVLAction*, int, int) {
        ok = true;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
    };
    AAction.OnActionError = [&](TVLAction* s, int step, int info) {
        std::fprintf(stderr, "%s ended in error at step %d [%d]\n", qPrintable(s->Name), step, info);
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
    };
    AAction.Start();
    if (AAction.Enabled())
        loop.exec();
    ALink.Remove(AAction);
    AAction.OnActionOK = nullptr;
    AAction.OnActionError = nullptr;
    return ok;
}
