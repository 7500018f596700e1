// Thin wrappers of a wake-up event and a critical section for the serial port and
// its event thread. The event is an eventfd, so a thread can wait on it together
// with a device in one poll().
#pragma once

#include <cstdint>
#include <mutex>

enum TWaitResult { wrSignaled, wrTimeout, wrAbandoned, wrError };

// Wait without limit.
inline constexpr int INFINITE_WAIT = -1;

// Owns one file descriptor (the system handle) and the last system error.
class THandleObject
{
public:
    THandleObject() = default;
    THandleObject(const THandleObject&) = delete;
    THandleObject& operator=(const THandleObject&) = delete;
    virtual ~THandleObject();

    int Handle() const { return fHandle; }
    int Error() const { return fError; }

protected:
    int fHandle = -1;
    int fError = 0;
};

class TEvent : public THandleObject
{
public:
    // Named and inheritable events have no use here; only the reset mode and the
    // initial state are kept.
    TEvent(bool ManualReset, bool InitialState);

    // Timeout in ms, INFINITE_WAIT for no limit. An auto-reset event is consumed by
    // the wait that sees it.
    TWaitResult WaitFor(int Timeout);
    void SetEvent();
    void ResetEvent();
    bool ManualReset() const { return fManualReset; }

private:
    bool fManualReset;
};

// Manual reset, initially not signalled.
class TSimpleEvent : public TEvent
{
public:
    TSimpleEvent() : TEvent(true, false) {}
};

// Recursive like the critical sections the port was designed around: a handler that
// reads inside a read must not lock itself out.
class TCriticalSection
{
public:
    void Acquire() { fMutex.lock(); }
    void Release() { fMutex.unlock(); }
    void Enter() { Acquire(); }
    void Leave() { Release(); }
    // BasicLockable, for std::lock_guard.
    void lock() { Acquire(); }
    void unlock() { Release(); }

private:
    std::recursive_mutex fMutex;
};
