// A clock the test drives: Now() reads it, and it moves only when the test moves it.
// Widget test programs run under one from the start, so nothing they show depends on
// the day the tests run.
#pragma once

#include <QtGlobal>
#include <memory>

#include "VLDateTime.h"

// The standing time of the widget test programs: Wednesday, 12 June 2024, 10:30:00.
TDateTime VLTest_StandingTime();

class TVLTestClock {
public:
    explicit TVLTestClock(TDateTime start = VLTest_StandingTime());
    TVLTestClock(const TVLTestClock&) = delete;
    TVLTestClock& operator=(const TVLTestClock&) = delete;

    void Set(TDateTime at);
    void Advance(qint64 msecs);
    void AdvanceSeconds(qint64 secs) { Advance(secs * 1000); }
    TDateTime Value() const { return *fNow; }

private:
    std::shared_ptr<TDateTime> fNow;
    TVLClockOverride fOverride;
};
