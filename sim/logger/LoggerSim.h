// A simulated multi-channel logger for tests and for people without hardware.
//
// The simulator listens on a loopback TCP address (port 0 picks a free port) on its
// own thread and answers the logger's command set: identity and versions, status,
// analog and digital inputs, probe ports with exchangeable probes, sensor and port
// options, recording programs and control programs, recorded data and event log,
// files, overview and graph settings. It lays its replies out by itself and parses
// requests by itself; it shares no code with the product's builders and decoders.
//
// Use in a test:
//
//     LoggerSim::TLoggerSim sim;                      // the demo logger (see TModel)
//     sim.Edit([](LoggerSim::TModel& m) {             // set it up under its lock
//         m.Profile = LoggerSim::ProfileForVersion("V3.01.07");
//     });
//     ASSERT_TRUE(sim.Start());                       // 127.0.0.1, free port
//     socket.connectToHost(QHostAddress::LocalHost, sim.Port());
//     ...                                             // the product talks to it
//     sim.AdvanceClock(60'000);                       // one virtual minute passes
//     EXPECT_EQ(sim.RequestCount(LoggerSim::WDCB_STATUS_WDL), 1);
//     EXPECT_EQ(productDataFile, sim.Records());      // byte for byte
//
// Time is virtual: it moves only when a test calls AdvanceClock (or, with
// TStartOptions::RealTimeClock, with the wall clock, as the program does). Recordings
// store records and event-log items as the virtual clock passes their times, and a
// delayed or paced answer goes out when the virtual clock reaches it.
//
// Every member may be called from any thread. Network work happens on the
// simulator's thread; the request callback runs there too.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "LoggerSimDecl.h"
#include "LoggerSimDevice.h"
#include "LoggerSimFaults.h"
#include "LoggerSimModel.h"
#include "LoggerSimRequestLog.h"

class QThread;

namespace LoggerSim {

class TServer;
struct TShared;

struct TStartOptions {
    QHostAddress Address = QHostAddress(QHostAddress::LocalHost);  // must be a loopback address
    quint16 Port = 0;                                              // 0: any free port
    bool RealTimeClock = false;  // the virtual clock follows the wall clock
};

class TLoggerSim {
public:
    // The demo logger of TModel, or the given one.
    TLoggerSim();
    explicit TLoggerSim(const TModel& AModel);
    ~TLoggerSim();
    TLoggerSim(const TLoggerSim&) = delete;
    TLoggerSim& operator=(const TLoggerSim&) = delete;

    // ---- network ----
    // Listens on 127.0.0.1 (or AOptions.Address, which must be a loopback address).
    // False with AError set when the address is not loopback or the port is taken.
    bool Start(quint16 APort = 0, QString* AError = nullptr);
    bool Start(const TStartOptions& AOptions, QString* AError = nullptr);
    // Closes every connection and the listening socket. Idempotent.
    void Stop();
    bool IsRunning() const { return fThread != nullptr; }
    quint16 Port() const { return fPort; }
    QHostAddress Address() const { return fAddress; }
    // Connections open now, and accepted since the start.
    int ConnectionCount() const;
    int AcceptedCount() const;
    // Closes the open connections as a logger that drops its clients.
    void DropConnections();

    // ---- state ----
    // Runs AEdit on the logger's state under the simulator's lock and returns its result.
    // A recording fixes its record layout when it is programmed; after changing masks
    // or probes here directly, set Layout = ComputeLayout(model) if the records shall
    // follow.
    template <class F>
    auto Edit(F&& AEdit);
    // A copy of the whole state.
    TModel Model() const;
    // The stored data records (each Model().Layout.SizeWithT bytes), event-log items
    // (LOG_ITEM_SIZE bytes each) and a file of the logger's file system, byte for byte.
    QByteArray Records() const;
    QByteArray EventLog() const;
    QByteArray FileData(const QByteArray& APath) const;
    bool HasFile(const QByteArray& APath) const;
    void PutFile(const QByteArray& APath, const QByteArray& AData);
    // Puts a probe on port APort (0-based) as an operator would in the field: the port
    // keeps its references and name, the probe brings its sensors and settings. A probe
    // of type 0 removes the probe.
    void ExchangeProbe(int APort, const TProbe& AProbe);
    void RemoveProbe(int APort) { ExchangeProbe(APort, TProbe{}); }
    // The status flag that tells the PC to read the control programs again.
    void SetCtrlChanged(bool AOn);

    // ---- clock ----
    void AdvanceClock(int64_t AMs);
    int64_t ClockMs() const;
    uint32_t LoggerTime() const;
    void SetLoggerTime(uint32_t ATime);

    // ---- faults ----
    void AddFault(const TFault& AFault);
    void ClearFaults();
    // Faults that have strikes left.
    int PendingFaults() const;

    // ---- request log ----
    std::vector<TRequest> Requests() const;
    int RequestCount(int ACommand = -1) const;
    void ClearRequests();
    // Waits until ACount requests (of ACommand, or of any command) have been counted
    // since the last ClearRequests; false after ATimeoutMs. It waits on the
    // simulator's signal, not by polling, and needs the sender's bytes to have left
    // its socket (flush, or let its event loop run).
    bool WaitForRequests(int ACount, int ATimeoutMs, int ACommand = -1) const;
    // Called on the simulator's thread for every request, after it was answered.
    void SetOnRequest(std::function<void(const TRequest&)> ACallback);

    // ---- without network ----
    // The answer the logger gives to one request now, without faults or logging, for
    // tests that feed a reply straight to a decoder. Requests act as they would on the
    // line: writes change the state, reads move the read-out position.
    TAnswer Answer(uint8_t ACommand, const QByteArray& APayload = {});
    // The same answer as the bytes on the line.
    QByteArray AnswerBytes(uint8_t ACommand, const QByteArray& APayload = {});

private:
    std::mutex& Mutex() const;
    TDevice& Device() const;
    void PostPump();

    std::unique_ptr<TShared> fShared;
    QThread* fThread = nullptr;
    TServer* fServer = nullptr;
    quint16 fPort = 0;
    QHostAddress fAddress;
};

template <class F>
auto TLoggerSim::Edit(F&& AEdit)
{
    std::lock_guard<std::mutex> lock(Mutex());
    return AEdit(Device().Model);
}

}  // namespace LoggerSim
