// The event and critical-section wrappers under the serial port.
#include <gtest/gtest.h>

#include <thread>

#include "CommObjs.h"
#include "CommTestSupport.h"

TEST(TEvent, ManualResetStaysSignalledUntilReset)
{
    // A zero time-out makes WaitFor a pure poll. The second wrSignaled shows that a successful
    // wait leaves this event signalled, and that ResetEvent is what clears it.
    TSimpleEvent e;
    EXPECT_EQ(e.WaitFor(0), wrTimeout);
    e.SetEvent();
    EXPECT_EQ(e.WaitFor(0), wrSignaled);
    EXPECT_EQ(e.WaitFor(0), wrSignaled);
    e.ResetEvent();
    EXPECT_EQ(e.WaitFor(0), wrTimeout);
}

TEST(TEvent, AutoResetIsTakenByOneWait)
{
    // No SetEvent call is needed here: the event starts signalled, and the first wait uses that
    // signal up.
    TEvent e(false, true);
    EXPECT_EQ(e.WaitFor(0), wrSignaled);
    EXPECT_EQ(e.WaitFor(0), wrTimeout);
}

TEST(TEvent, WaitEndsAtTimeoutOrWhenAnotherThreadSignals)
{
    TSimpleEvent e;
    const qint64 start = NowMs();
    EXPECT_EQ(e.WaitFor(30), wrTimeout);
    EXPECT_GE(NowMs() - start, 30);
    // The thread may signal before or after the wait begins; the event holds its signal, so both
    // orders pass.
    std::thread setter([&] { e.SetEvent(); });
    EXPECT_EQ(e.WaitFor(INFINITE_WAIT), wrSignaled);
    setter.join();
}

TEST(TCriticalSection, ReentersOnTheSameThread)
{
    TCriticalSection cs;
    cs.Enter();
    cs.Acquire();
    cs.Release();
    cs.Leave();
    std::thread other([&] {
        cs.Enter();
        cs.Leave();
    });
    other.join();
}
