// The non-blocking client socket the TCP transport and the logger program work
// with: one connection to a host and port, its events on the GUI thread, and a
// buffer send that returns the bytes accepted. A peer that closes the connection
// is a disconnect, never an error and never mere silence.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QTcpSocket;

class TVLClientSocket : public QObject
{
public:
    using TNotify = std::function<void(TVLClientSocket* Sender)>;
    using TError = std::function<void(TVLClientSocket* Sender, int ErrorCode)>;

    explicit TVLClientSocket(QObject* AOwner = nullptr);
    ~TVLClientSocket() override;

    QString Host() const { return fHost; }
    void SetHost(const QString& Value) { fHost = Value; }
    quint16 Port() const { return fPort; }
    void SetPort(quint16 Value) { fPort = Value; }

    // Starts connecting; the events tell how it goes.
    void Open();
    // Drops the connection; a connected socket reports its disconnect.
    void Close();
    // Connecting or connected.
    bool Active() const;
    bool Connected() const;

    // Bytes accepted for sending: Count, or -1 while not connected.
    int SendBuf(const void* Buf, int Count);
    // Received bytes taken, up to Count; 0 when none are waiting, -1 when none are
    // waiting and the connection is gone. Bytes that came before a peer closed stay
    // readable after the disconnect.
    int ReceiveBuf(void* Buf, int Count);
    int ReceiveLength() const;

    // Lookup and connecting come at Open, connect when the connection stands,
    // read for every arrival, disconnect when a standing connection ends (either
    // side), error for a failure with the socket's error code.
    TNotify OnLookup, OnConnecting, OnConnect, OnDisconnect, OnRead;
    TError OnError;

    QTcpSocket* Socket() const { return fSocket; }

private:
    QTcpSocket* fSocket;
    QString fHost;
    quint16 fPort = 0;
    bool fWasConnected = false;
};
