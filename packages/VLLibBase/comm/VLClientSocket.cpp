// Client socket over QTcpSocket.
#include "VLClientSocket.h"

#include <QTcpSocket>

TVLClientSocket::TVLClientSocket(QObject* AOwner) : QObject(AOwner), fSocket(new QTcpSocket(this))
{
    connect(fSocket, &QAbstractSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::ConnectingState && OnConnecting)
            OnConnecting(this);
    });
    connect(fSocket, &QAbstractSocket::connected, this, [this] {
        fWasConnected = true;
        if (OnConnect)
            OnConnect(this);
    });
    connect(fSocket, &QAbstractSocket::disconnected, this, [this] {
        if (!fWasConnected)
            return;
        fWasConnected = false;
        if (OnDisconnect)
            OnDisconnect(this);
    });
    connect(fSocket, &QIODevice::readyRead, this, [this] {
        if (OnRead)
            OnRead(this);
    });
    connect(fSocket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // The peer closing is the end of the connection, reported by the disconnect.
        if (error == QAbstractSocket::RemoteHostClosedError)
            return;
        if (OnError)
            OnError(this, int(error));
    });
}

TVLClientSocket::~TVLClientSocket()
{
    // No events into handlers that belong to an owner being torn down.
    fSocket->disconnect(this);
    fSocket->abort();
}

void TVLClientSocket::Open()
{
    const auto state = fSocket->state();
    if (state == QAbstractSocket::ConnectedState || state == QAbstractSocket::ConnectingState
        || state == QAbstractSocket::HostLookupState)
        return;
    if (state != QAbstractSocket::UnconnectedState)
        fSocket->abort();  // a close still under way
    fWasConnected = false;
    if (OnLookup)
        OnLookup(this);
    fSocket->connectToHost(fHost, fPort);
}

void TVLClientSocket::Close()
{
    if (fSocket->state() == QAbstractSocket::UnconnectedState)
        return;
    // Bytes already accepted still go out; the disconnect follows.
    fSocket->disconnectFromHost();
}

bool TVLClientSocket::Active() const { return fSocket->state() != QAbstractSocket::UnconnectedState; }
bool TVLClientSocket::Connected() const { return fSocket->state() == QAbstractSocket::ConnectedState; }

int TVLClientSocket::SendBuf(const void* Buf, int Count)
{
    if (!Connected())
        return -1;
    if (Count <= 0)
        return 0;
    const qint64 n = fSocket->write(static_cast<const char*>(Buf), Count);
    fSocket->flush();  // out now, as far as the system takes it without blocking
    return int(n);
}

int TVLClientSocket::ReceiveBuf(void* Buf, int Count)
{
    if (fSocket->bytesAvailable() > 0 && Count > 0)
        return int(fSocket->read(static_cast<char*>(Buf), Count));
    return Connected() ? 0 : -1;
}

int TVLClientSocket::ReceiveLength() const { return int(fSocket->bytesAvailable()); }
