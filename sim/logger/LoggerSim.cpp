// The simulated logger's public face: its thread, its lock and its test controls.
#include "LoggerSim.h"

#include <QMetaObject>
#include <QThread>
#include <chrono>

#include "LoggerSimRecorder.h"
#include "LoggerSimServer.h"

namespace LoggerSim {

// Runs a TServer on a thread of its own and lets other threads work on the one TShared that both
// sides use. The state methods hold the mutex of TShared for the length of a call and return
// copies, so a result does not change afterwards. Start, Stop and DropConnections instead run code
// on the server's thread and block until it is done. A set fThread means running: Start refuses
// while it is set, and Stop clears it. The device state lives in TShared, so it survives Stop and
// the next Start goes on with it.
TLoggerSim::TLoggerSim() : fShared(std::make_unique<TShared>()) {}

TLoggerSim::TLoggerSim(const TModel& AModel) : TLoggerSim()
{
    fShared->Device.Model = AModel;
}

TLoggerSim::~TLoggerSim()
{
    Stop();
}

// The mutex is not recursive: a method that holds it must not call another one that locks, and
// neither may the function given to Edit.
std::mutex& TLoggerSim::Mutex() const
{
    return fShared->Mutex;
}

// Takes no lock; the caller holds Mutex() for as long as it uses the reference.
TDevice& TLoggerSim::Device() const
{
    return fShared->Device;
}

bool TLoggerSim::Start(quint16 APort, QString* AError)
{
    TStartOptions o;
    o.Port = APort;
    return Start(o, AError);
}

bool TLoggerSim::Start(const TStartOptions& AOptions, QString* AError)
{
    if (fThread) {
        if (AError)
            *AError = QStringLiteral("already running");
        return false;
    }
    // Checked before anything is created, so a refused address leaves the simulator stopped and
    // able to start again.
    if (!AOptions.Address.isLoopback()) {
        if (AError)
            *AError = QStringLiteral("%1 is not a loopback address").arg(AOptions.Address.toString());
        return false;
    }
    fThread = new QThread;
    fThread->setObjectName(QStringLiteral("vlsim-logger"));
    fServer = new TServer(*fShared);
    fServer->moveToThread(fThread);
    // Deferred deletions are still handled after finished, so the server is destroyed on the
    // thread it lives on.
    QObject::connect(fThread, &QThread::finished, fServer, &QObject::deleteLater);
    fThread->start();
    bool ok = false;
    // The blocking call keeps the captured locals alive while Listen uses them, and ok holds its
    // result on the next line.
    QMetaObject::invokeMethod(fServer, [&] { ok = fServer->Listen(AOptions.Address, AOptions.Port, AOptions.RealTimeClock); },
                              Qt::BlockingQueuedConnection);
    if (!ok) {
        // The text is fetched before Stop, because Stop destroys the server that holds it.
        if (AError)
            *AError = fServer->Error();
        Stop();
        return false;
    }
    // Asked of the server, since a requested port of 0 leaves the choice open.
    fPort = fServer->Port();
    fAddress = AOptions.Address;
    return true;
}

void TLoggerSim::Stop()
{
    if (!fThread)
        return;
    // Shutdown comes before quit, because the queued call needs an event loop that still runs. The
    // caller must be on another thread, or the blocking call would wait for itself.
    QMetaObject::invokeMethod(fServer, [this] { fServer->Shutdown(); }, Qt::BlockingQueuedConnection);
    fThread->quit();
    fThread->wait();
    delete fThread;  // the server went with the thread's end
    fThread = nullptr;
    fServer = nullptr;
    fPort = 0;
}

int TLoggerSim::ConnectionCount() const
{
    std::lock_guard lock(Mutex());
    return fShared->Open;
}

int TLoggerSim::AcceptedCount() const
{
    std::lock_guard lock(Mutex());
    return fShared->Accepted;
}

void TLoggerSim::DropConnections()
{
    if (fServer)
        QMetaObject::invokeMethod(fServer, [this] { fServer->DropConnections(); }, Qt::BlockingQueuedConnection);
}

TModel TLoggerSim::Model() const
{
    std::lock_guard lock(Mutex());
    return Device().Model;
}

QByteArray TLoggerSim::Records() const
{
    std::lock_guard lock(Mutex());
    return Device().Model.Records;
}

QByteArray TLoggerSim::EventLog() const
{
    std::lock_guard lock(Mutex());
    return Device().Model.EventLog;
}

// A missing file and an empty one both give an empty array; HasFile tells them apart.
QByteArray TLoggerSim::FileData(const QByteArray& APath) const
{
    std::lock_guard lock(Mutex());
    const auto& files = Device().Model.Files;
    const auto it = files.find(FileKey(APath));
    return it == files.end() ? QByteArray() : it->second.Data;
}

bool TLoggerSim::HasFile(const QByteArray& APath) const
{
    std::lock_guard lock(Mutex());
    return Device().Model.Files.count(FileKey(APath)) > 0;
}

void TLoggerSim::PutFile(const QByteArray& APath, const QByteArray& AData)
{
    std::lock_guard lock(Mutex());
    Device().Model.Files[FileKey(APath)] = TFile{APath, AData};
}

void TLoggerSim::ExchangeProbe(int APort, const TProbe& AProbe)
{
    std::lock_guard lock(Mutex());
    TModel& m = Device().Model;
    if (APort < 0 || APort >= int(m.PB.size()))
        return;
    TProbePort& port = m.PB[APort];
    port.Probe = AProbe;
    if (port.Probe.Sensors.size() > size_t(SIM_MAX_PROBE_SENSORS))
        port.Probe.Sensors.resize(SIM_MAX_PROBE_SENSORS);
    // A probe clears bit 7, sets bit 0 and keeps the rest, so 0x84 becomes 0x05. Without a probe
    // the mask is 0x80 alone.
    port.ChangeMask = AProbe.Present() ? uint8_t((port.ChangeMask & 0x7F) | 0x01) : 0x80;
}

void TLoggerSim::SetCtrlChanged(bool AOn)
{
    std::lock_guard lock(Mutex());
    Device().Model.SetCtrlChanged(AOn);
}

void TLoggerSim::AdvanceClock(int64_t AMs)
{
    {
        std::lock_guard lock(Mutex());
        Device().Advance(AMs);
    }
    // Posted after the lock is released and without waiting, so AdvanceClock can return before the
    // server has pumped.
    PostPump();
}

int64_t TLoggerSim::ClockMs() const
{
    std::lock_guard lock(Mutex());
    return Device().Model.ClockMs;
}

uint32_t TLoggerSim::LoggerTime() const
{
    std::lock_guard lock(Mutex());
    return Device().Model.LoggerTime();
}

void TLoggerSim::SetLoggerTime(uint32_t ATime)
{
    std::lock_guard lock(Mutex());
    Device().Model.SetLoggerTime(ATime);
    // Runs under the same lock as the change, so no other thread sees the new time before the
    // recorder has dealt with it.
    TRecorder(Device().Model).Catchup();
}

void TLoggerSim::AddFault(const TFault& AFault)
{
    std::lock_guard lock(Mutex());
    Device().Faults.Add(AFault);
}

void TLoggerSim::ClearFaults()
{
    std::lock_guard lock(Mutex());
    Device().Faults.Clear();
}

int TLoggerSim::PendingFaults() const
{
    std::lock_guard lock(Mutex());
    return Device().Faults.Pending();
}

std::vector<TRequest> TLoggerSim::Requests() const
{
    std::lock_guard lock(Mutex());
    return Device().Log.Entries();
}

int TLoggerSim::RequestCount(int ACommand) const
{
    std::lock_guard lock(Mutex());
    return Device().Log.Count(ACommand);
}

void TLoggerSim::ClearRequests()
{
    std::lock_guard lock(Mutex());
    Device().Log.Clear();
}

// Returns at once when the count is already reached. While it waits the mutex is free, so requests
// can be logged; the predicate is tested again on each wake-up, and its last result is returned.
// More than ACount requests also satisfy it.
bool TLoggerSim::WaitForRequests(int ACount, int ATimeoutMs, int ACommand) const
{
    std::unique_lock lock(Mutex());
    return fShared->Changed.wait_for(lock, std::chrono::milliseconds(ATimeoutMs),
                                     [&] { return Device().Log.Count(ACommand) >= ACount; });
}

void TLoggerSim::SetOnRequest(std::function<void(const TRequest&)> ACallback)
{
    std::lock_guard lock(Mutex());
    fShared->OnRequest = std::move(ACallback);
}

TAnswer TLoggerSim::Answer(uint8_t ACommand, const QByteArray& APayload)
{
    std::lock_guard lock(Mutex());
    return Device().Answer(ACommand, APayload);
}

QByteArray TLoggerSim::AnswerBytes(uint8_t ACommand, const QByteArray& APayload)
{
    std::lock_guard lock(Mutex());
    return Device().Encode(Device().Answer(ACommand, APayload));
}

void TLoggerSim::PostPump()
{
    if (fServer)
        QMetaObject::invokeMethod(fServer, &TServer::Pump, Qt::QueuedConnection);
}

}  // namespace LoggerSim
