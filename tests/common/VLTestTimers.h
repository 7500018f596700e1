// Timers for tests that run a program against a simulated device in real time: the
// program's tickers and action timer run a chosen number of times faster (the simulator
// answers at once, so every wait of the program shrinks alike and a dialogue keeps its
// order), and a wait on the event loop for a condition, never a sleep.
#pragma once

#include <QTimer>
#include <functional>
#include <memory>

#include "VLActionTimer.h"
#include "VLTicker.h"

// A repeating ticker whose intervals are divided by the scale (at least 1 ms).
class TVLTestScaledTicker : public IVLTicker {
public:
    explicit TVLTestScaledTicker(int scale);
    void Start(int intervalMs) override;
    void Stop() override { fTimer.stop(); }
    bool IsActive() const override { return fTimer.isActive(); }
    // The interval the program asked for.
    int Interval() const override { return fInterval; }

private:
    QTimer fTimer;
    int fScale;
    int fInterval = 0;
};
// Makes scaled tickers, for a window's ticker factory.
std::function<std::unique_ptr<IVLTicker>()> VLTest_ScaledTickers(int scale);

// The action timer of a form whose ticks come scale times sooner.
class TVLTestScaledActionTimer : public TVLActionTimer {
public:
    explicit TVLTestScaledActionTimer(int scale);
    void Start(int intervalMs) override;
    void Stop() override { fTimer.Stop(); }
    void Resume() override { fTimer.Resume(); }
    bool IsActive() const override { return fTimer.IsActive(); }
    int Interval() const override { return fInterval; }
    void Pause(int ms) override { fTimer.Pause(ms); }

private:
    TVLQtActionTimer fTimer;
    int fScale;
    int fInterval = 0;
};

// Runs the event loop until done() holds; false after timeoutMs.
bool VLTest_WaitFor(const std::function<bool()>& done, int timeoutMs = 20000);
