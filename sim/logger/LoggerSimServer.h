// The simulated logger's network side: a TCP server on a loopback address that lives
// on the simulator's own thread, collects request frames from each connection, lets
// the device answer them and sends the answers as the faults say (delayed on the
// virtual clock, in paced pieces, cut short, or followed by closing the connection).
#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>

#include "LoggerSimDevice.h"

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace LoggerSim {

// What the simulator's thread and its callers share; every access holds Mutex.
struct TShared {
    std::mutex Mutex;
    std::condition_variable Changed;  // a request was handled
    TDevice Device;
    std::function<void(const TRequest&)> OnRequest;  // called on the simulator's thread
    int Open = 0;                                     // connections now
    int Accepted = 0;                                 // connections so far
};

class TServer : public QObject {
    Q_OBJECT
public:
    explicit TServer(TShared& AShared) : fShared(AShared) {}

    // Called on the server's thread.
    Q_INVOKABLE bool Listen(const QHostAddress& AAddress, quint16 APort, bool ARealTime);
    Q_INVOKABLE void Pump();
    Q_INVOKABLE void Shutdown();
    // Closes every open connection (the logger drops its clients).
    Q_INVOKABLE void DropConnections();

    quint16 Port() const { return fPort; }
    QString Error() const { return fError; }

private:
    struct TOut {
        QByteArray Bytes;
        int64_t DueMs = 0;
        int Segment = 0;
        int PaceMs = 0;
        int Limit = 0;       // bytes that go out at all
        bool Close = false;  // close the connection after Limit bytes
        int Sent = 0;
    };
    struct TConn {
        QTcpSocket* Socket = nullptr;
        int Id = 0;
        TFrameReader Reader;
        std::deque<TOut> Queue;
        bool Closing = false;
    };

    void OnConnection();
    void OnReadyRead(QTcpSocket* ASocket);
    void OnGone(QTcpSocket* ASocket);
    void OnTick();
    // Sends what is due; returns true when a piece waits for the next loop turn.
    bool PumpConnection(TConn& AConn, int64_t ANow);

    TShared& fShared;
    QTcpServer* fServer = nullptr;
    QTimer* fTicker = nullptr;
    QElapsedTimer fElapsed;
    int64_t fRealMs = 0;
    std::map<QTcpSocket*, TConn> fConns;
    int fNextId = 1;
    quint16 fPort = 0;
    QString fError;
    bool fPumpQueued = false;
};

}  // namespace LoggerSim
