// The shared time-out timer of a form's actions, behind an interface so that tests and
// headless runs step through a dialogue without waiting in real time. A tick is
// one-shot: every step that waits arms it again.
#pragma once

#include <QTimer>
#include <functional>
#include <vector>

class TVLActionTimer {
public:
    virtual ~TVLActionTimer() = default;

    // Arms the tick AIntervalMs from now, restarting a pending one.
    virtual void Start(int AIntervalMs) = 0;
    virtual void Stop() = 0;
    // Arms again, for the time it had left, a tick that the last Stop took back before
    // it was due (an action that drops a stray event goes on waiting, its wait not
    // restarted); nothing when the last Stop found no tick armed.
    virtual void Resume() = 0;
    virtual bool IsActive() const = 0;
    virtual int Interval() const = 0;
    // Holds the calling thread for a short settle time (a port reopened at a new speed
    // needs it before the next write).
    virtual void Pause(int AMs) = 0;

    // Called on every tick; the form hands it to its actions.
    std::function<void()> OnTimer;
};

// The program's timer: a single-shot QTimer on the GUI thread.
class TVLQtActionTimer : public TVLActionTimer {
public:
    TVLQtActionTimer();
    void Start(int AIntervalMs) override;
    void Stop() override;
    void Resume() override;
    bool IsActive() const override;
    int Interval() const override;
    void Pause(int AMs) override;

private:
    QTimer fTimer;
    int fLeftMs = 0;  // what the tick had left when it was last stopped
};

// A timer that ticks only when told to, and remembers how it was used.
class TVLManualTimer : public TVLActionTimer {
public:
    void Start(int AIntervalMs) override;
    void Stop() override;
    // No time passes between ticks here: the tick comes back with its interval.
    void Resume() override;
    bool IsActive() const override { return fActive; }
    int Interval() const override { return fInterval; }
    void Pause(int AMs) override { Pauses.push_back(AMs); }

    // Delivers the pending tick; false (and nothing happens) when none is armed.
    bool Fire();

    std::vector<int> Starts;  // the interval of every Start, in order
    std::vector<int> Pauses;  // every settle pause asked for
    int StopCount = 0;
    int ResumeCount = 0;

private:
    bool fActive = false;
    bool fStoppedActive = false;
    int fInterval = 0;
};
