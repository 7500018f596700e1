// The simulated logger's TCP server.
#include "LoggerSimServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

namespace LoggerSim {

namespace {

// How often the real-time clock of the program moves the virtual clock.
constexpr int TICK_MS = 10;

}  // namespace

// Accepts loopback connections, feeds their bytes to a frame reader per connection and queues the
// device's answers, each with a due time on the virtual clock. Pump sends what is due; it runs
// after each read and each tick, and again through a zero timer while unpaced pieces remain.
// Without ARealTime no ticker moves the clock, so delayed answers wait until it is advanced
// elsewhere and Pump runs again. The mutex guards the shared device and counters, while the
// connection map belongs to the server's thread and is used without it.
bool TServer::Listen(const QHostAddress& AAddress, quint16 APort, bool ARealTime)
{
    if (!AAddress.isLoopback()) {
        fError = QStringLiteral("%1 is not a loopback address").arg(AAddress.toString());
        return false;
    }
    fServer = new QTcpServer(this);
    connect(fServer, &QTcpServer::newConnection, this, &TServer::OnConnection);
    if (!fServer->listen(AAddress, APort)) {
        fError = fServer->errorString();
        return false;
    }
    fPort = fServer->serverPort();
    if (ARealTime) {
        fTicker = new QTimer(this);
        connect(fTicker, &QTimer::timeout, this, &TServer::OnTick);
        fElapsed.start();
        fTicker->start(TICK_MS);
    }
    return true;
}

void TServer::Shutdown()
{
    if (fTicker)
        fTicker->stop();
    if (fServer)
        fServer->close();
    for (auto& [socket, conn] : fConns) {
        // Disconnecting the signals first keeps abort from calling OnGone, which would erase from
        // fConns during this loop. OnGone's work, deleting the socket and counting down Open, is
        // therefore done here.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    fConns.clear();
    std::lock_guard lock(fShared.Mutex);
    fShared.Open = 0;
}

void TServer::DropConnections()
{
    // Closing may report the disconnection at once, which erases the entry.
    std::vector<QTcpSocket*> sockets;
    for (auto& [socket, conn] : fConns) {
        // Closing stops further requests and sends on this connection; the entry itself goes in
        // OnGone.
        conn.Closing = true;
        conn.Queue.clear();
        sockets.push_back(socket);
    }
    for (QTcpSocket* s : sockets)
        s->disconnectFromHost();
}

void TServer::OnConnection()
{
    while (QTcpSocket* s = fServer->nextPendingConnection()) {
        // Requests are small and answers must leave at once, as from the logger.
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        TConn& c = fConns[s];
        c.Socket = s;
        c.Id = fNextId++;
        connect(s, &QTcpSocket::readyRead, this, [this, s] { OnReadyRead(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] { OnGone(s); });
        std::lock_guard lock(fShared.Mutex);
        ++fShared.Open;
        ++fShared.Accepted;
    }
}

void TServer::OnGone(QTcpSocket* ASocket)
{
    // The erase result makes sure that a connection is counted down once.
    if (fConns.erase(ASocket)) {
        std::lock_guard lock(fShared.Mutex);
        --fShared.Open;
    }
    ASocket->deleteLater();
}

void TServer::OnReadyRead(QTcpSocket* ASocket)
{
    const auto it = fConns.find(ASocket);
    if (it == fConns.end())
        return;
    TConn& c = it->second;
    // Read even while closing, so the socket is drained though its requests are no longer handled.
    c.Reader.Feed(ASocket->readAll());
    if (c.Closing)
        return;
    std::vector<TRequest> handled;
    std::function<void(const TRequest&)> report;
    while (std::optional<TFrame> frame = c.Reader.Next()) {
        TDelivery d;
        int64_t now = 0;
        {
            std::lock_guard lock(fShared.Mutex);
            // Added before the Send check, so requests left without an answer are reported too.
            handled.emplace_back();
            d = fShared.Device.Handle(*frame, c.Id, &handled.back());
            now = fShared.Device.Model.ClockMs;
            // Copied under the lock and called after it is released, so the callback may take the
            // mutex itself.
            report = fShared.OnRequest;
        }
        if (!d.Send)
            continue;
        TOut out;
        out.Bytes = d.Bytes;
        out.DueMs = now + d.DelayMs;
        out.Segment = d.Segment;
        out.PaceMs = d.PaceMs;
        out.Limit = int(d.Bytes.size());
        // CloseAfter wins over CutAfter. With a 20-byte answer, CloseAfter 8 sends 8 bytes and
        // closes, 50 sends all 20 and closes, and 0 closes without sending any.
        if (d.CloseAfter >= 0) {
            out.Limit = std::min(out.Limit, d.CloseAfter);
            out.Close = true;
        } else if (d.CutAfter >= 0) {
            out.Limit = std::min(out.Limit, d.CutAfter);
        }
        c.Queue.push_back(out);
    }
    // Answers that are due are on the line before anyone learns of the request, so a
    // test that waited for the request finds the answer in its socket.
    Pump();
    if (handled.empty())
        return;
    fShared.Changed.notify_all();
    if (report)
        for (const TRequest& r : handled)
            report(r);
}

bool TServer::PumpConnection(TConn& AConn, int64_t ANow)
{
    while (!AConn.Queue.empty() && !AConn.Closing) {
        TOut& out = AConn.Queue.front();
        // A waiting front entry holds back those behind it, even if they are due earlier, so
        // answers keep the order of their requests.
        if (ANow < out.DueMs)
            return false;
        const int left = out.Limit - out.Sent;
        // With Limit 10 and Segment 4 the pieces are 4, 4 and 2 bytes; Segment 0 sends all at
        // once.
        const int n = out.Segment > 0 ? std::min(out.Segment, left) : left;
        if (n > 0) {
            AConn.Socket->write(out.Bytes.constData() + out.Sent, n);
            AConn.Socket->flush();
            out.Sent += n;
        }
        if (out.Sent < out.Limit) {
            if (out.PaceMs > 0) {
                // Counted from now, not from the old due time, so a large clock jump still
                // releases one paced piece per pump.
                out.DueMs = ANow + out.PaceMs;
                return false;
            }
            return true;  // the next piece goes out in the next loop turn
        }
        if (out.Close) {
            // Set before disconnectFromHost, which may erase AConn through OnGone; it must not be
            // touched afterwards.
            AConn.Closing = true;
            AConn.Queue.clear();
            AConn.Socket->disconnectFromHost();
            return false;
        }
        AConn.Queue.pop_front();
    }
    return false;
}

void TServer::Pump()
{
    fPumpQueued = false;
    int64_t now = 0;
    {
        std::lock_guard lock(fShared.Mutex);
        now = fShared.Device.Model.ClockMs;
    }
    bool again = false;
    // A connection may close while it is pumped; walk a copy of the keys.
    std::vector<QTcpSocket*> sockets;
    for (auto& [socket, conn] : fConns)
        sockets.push_back(socket);
    for (QTcpSocket* s : sockets) {
        const auto it = fConns.find(s);
        if (it != fConns.end() && PumpConnection(it->second, now))
            again = true;
    }
    if (again && !fPumpQueued) {
        fPumpQueued = true;
        QTimer::singleShot(0, this, &TServer::Pump);
    }
}

void TServer::OnTick()
{
    const int64_t real = fElapsed.elapsed();
    // The measured time counts, not the nominal tick: ticks at 10 and 37 ms advance the clock by
    // 27.
    const int64_t delta = real - fRealMs;
    fRealMs = real;
    if (delta > 0) {
        std::lock_guard lock(fShared.Mutex);
        fShared.Device.Advance(delta);
    }
    // Called after the lock's scope has ended, because Pump takes the same non-recursive mutex.
    Pump();
}

}  // namespace LoggerSim
