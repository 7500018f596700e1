/*
 * Ties the client socket's events to the device link. Bytes that arrive are drained in Received
 * and fed to the detector, while a connect, a disconnect or an error becomes a callback to the
 * owner. Two flags decide what is reported: fClosing silences an end the program asked for, and
 * fConnected separates a failed attempt from a dropped connection.
 */
#include "VLLoggerLink.h"

#include <QTcpSocket>

TVLLoggerLink::TVLLoggerLink() : TVLDeviceLink(fTcpIp, TKind::TcpIp)
{
    fTcpIp.SetClientSocket(&fSocket);
    fSocket.OnRead = [this](TVLClientSocket*) { Received(); };
    fSocket.OnConnect = [this](TVLClientSocket*) {
        fConnected = true;
        LineOpened();
        TraceIt(VL_TRACE_DETAIL, QStringLiteral("Connected to %1").arg(fTcpIp.GetConfigStr()));
        if (OnConnected)
            OnConnected(this);
    };
    fSocket.OnDisconnect = [this](TVLClientSocket*) {
        // What came before the end still belongs to the running exchange.
        Received();
        if (!fClosing)
            ReportLineLost(QStringLiteral("connection to %1 closed").arg(fTcpIp.GetConfigStr()));
    };
    fSocket.OnError = [this](TVLClientSocket*, int) {
        // Once connected, the end of the connection is reported by the disconnect.
        if (fConnected || fClosing)
            return;
        const QString why = fSocket.Socket()->errorString();
        TraceIt(VL_TRACE_ERROR, QStringLiteral("No connection to %1: %2").arg(fTcpIp.GetConfigStr(), why));
        if (OnConnectFailed)
            OnConnectFailed(this, why);
    };
}

TVLLoggerLink::~TVLLoggerLink()
{
    // The handlers capture this, and the socket sits in a base class that is destroyed after this
    // class's own members. Without the reset, an event raised during teardown would reach members
    // that are already gone.
    fSocket.OnRead = nullptr;
    fSocket.OnConnect = nullptr;
    fSocket.OnDisconnect = nullptr;
    fSocket.OnError = nullptr;
}

void TVLLoggerLink::Open(const QString& AHost, quint16 APort)
{
    if (fSocket.Active())
        Close();
    // Must follow the Close above, which sets fClosing, and precede the socket's Open, whose
    // events read both flags.
    fClosing = false;
    fConnected = false;
    fSocket.SetHost(AHost);
    fSocket.SetPort(APort);
    fSocket.Open();
}

void TVLLoggerLink::Close()
{
    // Set before the socket closes, so that a disconnect event raised by the close is not reported
    // as a lost line.
    fClosing = true;
    fSocket.Close();
}

void TVLLoggerLink::Received()
{
    uint8_t buf[4096];
    int n;
    while ((n = fSocket.ReceiveBuf(buf, sizeof buf)) > 0)
        Feed(buf, n);
}
