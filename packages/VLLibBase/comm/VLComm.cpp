// Serial transport of the actions.
#include "VLComm.h"

#include <chrono>

namespace {

struct SpeedRow
{
    int Index;
    TBaudrate Baud;
    int Rate;
};
// The speeds a probe can be switched to, by their index in the command set.
constexpr SpeedRow kSpeeds[] = {
    {0, br9600, 9600}, {1, br19200, 19200}, {2, br38400, 38400}, {3, br57600, 57600}, {4, br115200, 115200},
};

} // namespace

TVLComm::TVLComm(QObject* AOwner) : TComm(AOwner) {}

void TVLComm::Notify(const TCommNotifyEvent& Event)
{
    if (Event) {
        const TCommNotifyEvent h = Event;
        h(this);
    }
}

int TVLComm::Send(const uint8_t* ABuf, int ALen)
{
    const int r = Write(ABuf, ALen + fTxEmptyDelay);
    if (r > 0)
        Notify(OnSend);
    IsWakeUp = false;
    return r;
}

int TVLComm::WakeUp(const uint8_t* ABuf, int ALen)
{
    const auto start = std::chrono::steady_clock::now();
    const int r = Write(ABuf, ALen);
    // A write returns once the driver has the bytes, before the UART has sent them
    // (a pseudo-terminal or a USB adapter reports its queue empty at once); the
    // probe's start-up time counts from the last byte on the wire.
    if (r > 0)
        WaitOnWire(start, r);
    if (r > 0)
        Notify(OnWakeUp);
    IsWakeUp = true;
    return r;
}

int TVLComm::WriteByte(uint8_t AByte) { return Write(&AByte, 1); }

int TVLComm::ReadByte(uint8_t& AByte) { return Read(&AByte, 1); }

int TVLComm::SendChar(char AChr)
{
    const int r = Write(&AChr, 1);
    if (r > 0)
        Notify(OnSend);
    IsWakeUp = false;
    return r;
}

void TVLComm::SetRs485Send()
{
    if (UseDTR())
        SetDTRState(false);
    else if (UseRTS())
        SetRTSState(false);
}

void TVLComm::SetRs485Receive()
{
    SetDTRState(true);
    if (UseRTS())
        SetRTSState(true);
}

QString TVLComm::GetConfigStr() const
{
    QString s = DeviceName() + ',' + QString::number(BaudrateToInteger(BaudRate())) + ','
                + QString::number(4 + int(Databits()));
    switch (Parity()) {
    case paNone: s += QStringLiteral(",N"); break;
    case paOdd: s += QStringLiteral(",O"); break;
    case paEven: s += QStringLiteral(",E"); break;
    case paMark:
    case paSpace: break;
    }
    switch (Stopbits()) {
    case sb10: s += QStringLiteral(",1"); break;
    case sb15: s += QStringLiteral(",15"); break;
    case sb20: s += QStringLiteral(",2"); break;
    }
    return s;
}

TBaudrate TVLComm::IndexToBaudrateType(int Index)
{
    for (const SpeedRow& r : kSpeeds)
        if (r.Index == Index)
            return r.Baud;
    return br9600;
}

int TVLComm::BaudrateTypeToIndex(TBaudrate Baud)
{
    for (const SpeedRow& r : kSpeeds)
        if (r.Baud == Baud)
            return r.Index;
    return 0;
}

int TVLComm::BaudrateTypeToInteger(TBaudrate Baud)
{
    for (const SpeedRow& r : kSpeeds)
        if (r.Baud == Baud)
            return r.Rate;
    return 0;
}

TBaudrate TVLComm::IntegerToBaudrateType(int Value)
{
    for (const SpeedRow& r : kSpeeds)
        if (r.Rate == Value)
            return r.Baud;
    return br9600;
}

void TVLComm::TTransport::SetBaudRate(int ABitsPerSecond)
{
    // Any rate the port knows, not only the five of the command set.
    for (int b = br110; b <= br256000; ++b)
        if (BaudrateToInteger(TBaudrate(b)) == ABitsPerSecond) {
            fComm.SetBaudRate(TBaudrate(b));
            return;
        }
    fComm.SetBaudRate(br9600);
}
