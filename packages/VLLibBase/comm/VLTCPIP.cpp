// TCP transport of the actions.
#include "VLTCPIP.h"

int TVLTcpIp::Transfer(const uint8_t* ABuf, int ALen, const TNotify& Event)
{
    const int r = fClientSocket ? fClientSocket->SendBuf(ABuf, ALen) : 0;
    if (r > 0 && Event) {
        // Called through a copy, so that a handler which reassigns OnSend or OnWakeUp does not
        // destroy the function it is running in.
        const TNotify h = Event;
        h(this);
    }
    return r;
}

int TVLTcpIp::Send(const uint8_t* ABuf, int ALen)
{
    const int r = Transfer(ABuf, ALen, OnSend);
    // Changed after the event and even when the socket took nothing; an OnSend handler still sees
    // the former value.
    IsWakeUp = false;
    return r;
}

int TVLTcpIp::WakeUp(const uint8_t* ABuf, int ALen)
{
    const int r = Transfer(ABuf, ALen, OnWakeUp);
    IsWakeUp = true;
    return r;
}

int TVLTcpIp::ReadByte(uint8_t& AByte)
{
    return fClientSocket ? fClientSocket->ReceiveBuf(&AByte, 1) : -1;
}

QString TVLTcpIp::GetConfigStr() const
{
    if (!fClientSocket)
        return QString();
    return fClientSocket->Host() + ':' + QString::number(fClientSocket->Port());
}
