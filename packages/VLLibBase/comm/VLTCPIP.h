// The TCP transport of the multi-channel logger program: frames and single bytes go
// out through the form's client socket, which the program connects itself.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

#include "VLClientSocket.h"
#include "VLTransport.h"

class TVLTcpIp : public QObject, public TVLTransport
{
public:
    using TNotify = std::function<void(QObject* Sender)>;

    explicit TVLTcpIp(QObject* AOwner = nullptr) : QObject(AOwner) {}

    TVLClientSocket* ClientSocket() const { return fClientSocket; }
    void SetClientSocket(TVLClientSocket* Value) { fClientSocket = Value; }

    // Bytes the socket accepted (0 or less when it refused: no socket, not
    // connected); OnSend when something was accepted; clears IsWakeUp.
    int Send(const uint8_t* ABuf, int ALen) override;
    // As Send, with OnWakeUp, and sets IsWakeUp.
    int WakeUp(const uint8_t* ABuf, int ALen) override;
    // Over TCP a single byte goes out as a frame of one: OnSend and IsWakeUp as Send.
    int WriteByte(uint8_t AByte) override { return Send(&AByte, 1); }
    // At most one received byte: 1, 0 when none waits, -1 when the connection is gone.
    int ReadByte(uint8_t& AByte);
    // "host:port" of the socket.
    QString GetConfigStr() const override;

    TNotify OnWakeUp;
    TNotify OnSend;
    bool IsWakeUp = false;

private:
    int Transfer(const uint8_t* ABuf, int ALen, const TNotify& Event);

    QPointer<TVLClientSocket> fClientSocket;
};
