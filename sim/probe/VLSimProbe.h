// The probe logger simulator on a pseudo-terminal: the peer that the product's serial
// transport and probe actions are tested against, and that a developer can run at the
// desk (program vlsim-probe).
//
// Use in a test:
//
//     TVLSimProbe sim(VLSimProbe_Preset(9));           // a VLP10 with its channels
//     sim.With([](TVLSimProbeDevice& d) { d.PreGenerate(500, 60); });
//     ASSERT_TRUE(sim.Start());
//     ... open sim.SlavePath() with the product's serial port, run an action ...
//     ASSERT_TRUE(sim.WaitForRequests(3, 5000));       // waits on the device, never sleeps
//     EXPECT_EQ(readOutFile, sim.DataFileBytes(from, to));
//
// What it is: a TVLSimProbeDevice (VLSimProbeDevice.h: state, memory, recording,
// faults, request log, line behaviour) driven by one thread that owns the master side
// of the pseudo-terminal. The host opens the slave side (SlavePath) like a serial
// port and must set its line speed: with Config().bCheckLineSpeed (the default) bytes
// at another speed than the probe's are lost, as on a real line. The master side stays
// open for the simulator's whole life, so the host may close and reopen the port (to
// change the speed, or between programs): the simulator notices both, drops what was
// not yet on the wire when the host closed, and answers again after it reopens.
//
// The clock is virtual by default: it moves only when the test says so (SetClock,
// AdvanceClock), and the recording runs with it. SetRealTimeClock makes it follow the
// computer's clock instead (the program does that). Line timing (boot delay, awake
// window, pacing, fault delays) always runs on the real monotonic clock.
//
// Every member is safe to call from any thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "VLSimProbeDevice.h"
#include "VLSimProbePresets.h"

namespace VLSimProbe {

class TVLSimProbe
{
public:
    explicit TVLSimProbe(const TVLSimProbeState& state = VLSimProbe_Preset(1), const TVLSimProbeConfig& config = {});
    ~TVLSimProbe();
    TVLSimProbe(const TVLSimProbe&) = delete;
    TVLSimProbe& operator=(const TVLSimProbe&) = delete;

    // Opens the pseudo-terminal (raw, 9600 bit/s) and starts the device thread. With a
    // link path a symbolic link to the slave is made there (and removed by Stop).
    bool Start(QString* error = nullptr, const QString& linkPath = QString());
    // Stops the thread and closes the pseudo-terminal: for the host this is the cable
    // pulled (its port reports a hang-up, reads fail). The probe keeps its state, memory
    // and logs; Start again plugs in a new pseudo-terminal (a new SlavePath).
    void Stop();
    bool IsRunning() const { return fThread.joinable(); }
    // The device path the host opens, e.g. /dev/pts/7.
    QString SlavePath() const { return fSlavePath; }

    // The clock follows the computer's local time plus offsetSeconds (true), or only
    // moves when told (false, the default).
    void SetRealTimeClock(bool on, int64_t offsetSeconds = 0);

    // Runs f(TVLSimProbeDevice&) with the device locked and returns its result: the way
    // to set up state, configuration, command handlers and faults, or to read anything.
    template <class F>
    auto With(F&& f)
    {
        struct TWakeOnExit
        {
            TVLSimProbe* p;
            ~TWakeOnExit() { p->Wake(); }
        } wake{this};
        std::lock_guard<std::mutex> lock(fMutex);
        return f(fDevice);
    }

    // Shortcuts for what tests use most.
    uint32_t Clock() const;
    void SetClock(uint32_t t);
    void AdvanceClock(uint32_t seconds);
    void AddFault(const TVLSimFault& fault);
    void ClearFaults();
    std::vector<TVLSimRequestRecord> Requests() const;
    void ClearRequests();
    std::vector<TVLSimLineEvent> Events() const;
    TVLSimCounters Counters() const;
    TVLSimProbeState State() const;
    QByteArray DataFileBytes(uint32_t from = 0, uint32_t to = 0xFFFFFFFF) const;
    QByteArray LogFileBytes(uint32_t from = 0, uint32_t to = 0xFFFFFFFF) const;
    // False while the host has the port closed.
    bool IsHostOpen() const { return fHostOpen; }

    // Waits (on the device's progress, not by sleeping) until the request log holds at
    // least `count` requests, or until a request with command `cmd` is logged after
    // the first `after` requests; false on time-out.
    bool WaitForRequests(int count, int timeoutMs) const;
    bool WaitForCommand(uint8_t cmd, int after, int timeoutMs) const;
    // Waits until no reply bytes are pending on the device's side.
    bool WaitForIdle(int timeoutMs) const;
    // Waits until the simulator has seen the host open (true) or close (false) the port.
    bool WaitForHost(bool open, int timeoutMs) const;

    // Called on the device thread, outside the lock, for each new request record.
    void SetRequestObserver(std::function<void(const TVLSimRequestRecord&)> observer);

private:
    void Run();
    void Wake();
    int64_t NowUs() const;
    void TickClock();
    int ReadHostBaud() const;
    template <class P>
    bool WaitFor(int timeoutMs, P pred) const;

    mutable std::mutex fMutex;
    mutable std::condition_variable fChanged;
    TVLSimProbeDevice fDevice;
    std::function<void(const TVLSimRequestRecord&)> fObserver;
    int fSeen = 0;                 // requests already handed to the observer

    std::thread fThread;
    std::atomic<bool> fStop{false};
    std::atomic<bool> fHostOpen{false};
    int fMaster = -1;
    int fWake = -1;
    QString fSlavePath;
    QString fLinkPath;

    bool fRealTime = false;
    uint32_t fLastTickLimn = 0;    // the computer's clock at the last tick
};

// The computer's local time as Limn time (seconds since 1995-01-01 00:00, local calendar).
uint32_t VLSimProbe_LimnNow();

}  // namespace VLSimProbe
