// The device link of the multi-channel logger program: the client socket and TCP
// transport to a logger, the logger job queue, and the form's packets, detector, timer
// and actions on them (VLDeviceLink.h). Every byte the socket receives goes to the
// detector; a connection that ends without Close (the logger or the network dropped
// it) is reported once as a lost line, after the bytes that came before it were fed
// and the running action ended in its error event (AInfo WDB_INFO_DISCONNECTED).
//
//     TVLLoggerLink link;
//     link.Add(query); link.Add(status); ...
//     link.OnConnected = [&](TVLLoggerLink*) { link.Exec.Insert(VLExecWDB::DO_QUERY); };
//     link.OnConnectFailed = [](TVLLoggerLink*, const QString& why) { ... };
//     link.OnLineLost = [](TVLDeviceLink*, const QString& why) { ... };
//     link.Open("192.168.1.20", 10001);       // connects in the background
#pragma once

#include <QString>
#include <functional>

#include "VLClientSocket.h"
#include "VLDeviceLink.h"
#include "VLExecWDB.h"
#include "VLTCPIP.h"

// The socket and transport come to life before the link that keeps a reference to them.
struct TVLLoggerLinkSocket {
    TVLClientSocket fSocket;
    TVLTcpIp fTcpIp;
};

class TVLLoggerLink : private TVLLoggerLinkSocket, public TVLDeviceLink {
public:
    using TNotify = std::function<void(TVLLoggerLink* Sender)>;
    using TFailed = std::function<void(TVLLoggerLink* Sender, const QString& AReason)>;

    TVLLoggerLink();
    ~TVLLoggerLink() override;

    TVLClientSocket& Socket() { return fSocket; }
    TVLTcpIp& TcpIp() { return fTcpIp; }
    // The jobs of the logger program.
    TVLExecWDB Exec;
    TVLExec* Jobs() override { return &Exec; }

    // Starts connecting to the logger; OnConnected when the connection stands,
    // OnConnectFailed when it cannot be made. An open connection is closed first.
    void Open(const QString& AHost, quint16 APort);
    // Ends the connection; that is no lost line.
    void Close() override;
    bool IsOpen() const override { return fSocket.Connected(); }

    TNotify OnConnected;
    TFailed OnConnectFailed;

private:
    void Received();

    bool fClosing = false;
    bool fConnected = false;  // since the last Open
};
