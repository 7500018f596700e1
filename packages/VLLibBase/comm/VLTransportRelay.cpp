/*
 * Forwards each transport call to the wrapped line and lets its results and exceptions through
 * unchanged, so that a derived line overrides just what it watches.
 */
#include "VLTransportRelay.h"

int TVLTransportRelay::Send(const uint8_t* ABuf, int ALen)
{
    return fPort.Send(ABuf, ALen);
}

int TVLTransportRelay::WakeUp(const uint8_t* ABuf, int ALen)
{
    return fPort.WakeUp(ABuf, ALen);
}

// Goes to the port's own WriteByte, not through Send: an override of Send alone does not see
// single bytes.
int TVLTransportRelay::WriteByte(uint8_t AByte)
{
    return fPort.WriteByte(AByte);
}

void TVLTransportRelay::PurgeIn()
{
    fPort.PurgeIn();
}

void TVLTransportRelay::PurgeOut()
{
    fPort.PurgeOut();
}

int TVLTransportRelay::BaudRate() const
{
    return fPort.BaudRate();
}

void TVLTransportRelay::SetBaudRate(int ABitsPerSecond)
{
    fPort.SetBaudRate(ABitsPerSecond);
}

int TVLTransportRelay::BaudRateOfIndex(int AIndex) const
{
    return fPort.BaudRateOfIndex(AIndex);
}

void TVLTransportRelay::Open()
{
    fPort.Open();
}

void TVLTransportRelay::Close()
{
    fPort.Close();
}

QString TVLTransportRelay::GetConfigStr() const
{
    return fPort.GetConfigStr();
}
