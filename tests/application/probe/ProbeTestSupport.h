// What the probe program's tests share: timers that run five times faster than the
// program's (the simulated probe answers at once, so every wait shrinks alike), a
// simulated probe on a pseudo-terminal reached as COM1, the device database of a
// manager start, the main window on those, waiting on the event loop, and the log.
#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "VLActionTimer.h"
#include "VLMessageService.h"
#include "VLSimProbe.h"
#include "VLTestHome.h"
#include "VLTicker.h"

class TMainForm;
class TProbeVariant;
class TVLCommandLine;

constexpr int PROBE_TEST_SCALE = 5;

class TScaledTicker : public IVLTicker {
public:
    TScaledTicker();
    void Start(int intervalMs) override;
    void Stop() override { fTimer.stop(); }
    bool IsActive() const override { return fTimer.isActive(); }
    int Interval() const override { return fInterval; }

private:
    QTimer fTimer;
    int fInterval = 0;
};
std::unique_ptr<IVLTicker> ScaledTicker();

class TScaledActionTimer : public TVLActionTimer {
public:
    TScaledActionTimer();
    void Start(int intervalMs) override { fTimer.Start(qMax(1, intervalMs / PROBE_TEST_SCALE)); }
    void Stop() override { fTimer.Stop(); }
    void Resume() override { fTimer.Resume(); }
    bool IsActive() const override { return fTimer.IsActive(); }
    int Interval() const override { return fTimer.Interval(); }
    void Pause(int ms) override { fTimer.Pause(ms); }

private:
    TVLQtActionTimer fTimer;
};

// The actions of the window's table that triggering would find no handler for.
QStringList ProbeActionsWithoutHandler(TMainForm& window);

// The job codes waiting in the window's queue, oldest first.
std::vector<int> ProbeQueuedJobs(TMainForm& window);

// Runs the event loop until done() or timeoutMs; false on time-out.
bool ProbeWaitFor(const std::function<bool()>& done, int timeoutMs = 20000);

// The simulated probe of the tests: a VLL30 with pressure and temperature, serial
// 4711, a running recording of `records` records at 60 s, its clock standing at
// 2024-06-01 12:00 (before the tests' own clock), replies at once.
VLSimProbe::TVLSimProbeState ProbeTestState(int typeID = 3);
// A top of casing over the pressure channel (channel 0) of s, which gives it depths
// below top of casing and levels above sea datum.
VLSimProbe::TVLSimProbeState ProbeWithTopOfCasing(VLSimProbe::TVLSimProbeState s);
VLSimProbe::TVLSimProbeConfig ProbeTestConfig();

// The device database of the setup folder with one access point on COM1 and the
// device; false when it could not be written.
bool ProbeWriteDatabase(int typeID, int serial);
// The manager's command line for the device (ID, TYPE, DEVINDEX, APINDEX, PRJROOT,
// PRJNAME, PRJINFO, optionally ADMIN and TRACE).
QStringList ProbeManagerArgs(const QString& prjRoot, int serial = 4711, const QString& type = QStringLiteral("VLL30"));

class TProbeRig {
public:
    explicit TProbeRig(const VLSimProbe::TVLSimProbeState& state = ProbeTestState(),
                       const VLSimProbe::TVLSimProbeConfig& config = ProbeTestConfig());
    ~TProbeRig();

    // Starts the simulator with `records` pre-generated records and maps COM1 to it
    // through PortLink.
    bool StartSim(int records = 2000);
    // The path COM1 leads to: a link to the simulator's pseudo-terminal in the test's
    // own home that goes away with the simulator, as a pulled adapter's device does. A
    // pseudo-terminal's own path is handed to the next one opened on the machine, so a
    // program that opens it again after Sim.Stop would reach another test's probe.
    QString PortLink() const { return Home.Root() + QStringLiteral("/COM1"); }
    // The adapter plugged in again: a new pseudo-terminal behind PortLink.
    bool Replug();
    // The main window on the command line, shown; its timers scaled.
    TMainForm& Open(const QStringList& args);
    // The same without the read-out on contact, once it polls a connected probe; false
    // when it does not connect.
    bool OpenPolling(const QStringList& args = {});
    TMainForm& Form() { return *fForm; }
    void Close();

    QString LogText() const;
    // Where the program writes its log and trace.
    QString LogFolder() const;
    bool LogHas(const QString& text) const { return LogText().contains(text); }
    QString SetupFolder() const;
    QString ProjectRoot() const { return Home.Documents() + QStringLiteral("/Projekt Eins/"); }
    // The messages shown so far, one text each.
    QStringList Messages() const;

    TVLTestHome Home;
    // The program the window is built for; null: the probe program.
    std::shared_ptr<const TProbeVariant> Variant;
    // Called on the window before it is shown (a program's own dialogs).
    std::function<void(TMainForm&)> Prepare;
    VLSimProbe::TVLSimProbe Sim;
    TVLScriptedMessages Boxes;
    TScaledActionTimer MainTimer;
    TScaledActionTimer ReadTimer;

private:
    std::unique_ptr<TVLMessageServiceScope> fBoxScope;
    std::unique_ptr<TMainForm> fForm;
};

// The window as a picture once its layouts are done, kept as an artefact.
void ProbeShot(QWidget& window, const QString& name);

// The data file the program should have made of the probe's memory: its records with
// the event-log entries between them as marker records (time with bit 31 set, zeros),
// none where a record of that time exists.
QByteArray ProbeExpectedData(const VLSimProbe::TVLSimProbe& sim, int recSize);
