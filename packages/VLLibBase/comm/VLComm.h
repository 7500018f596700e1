// The serial transport of the probe programs: the port with send notifications, the
// wake-up burst that brings a sleeping probe up, and the speed tables of the probe
// command set.
#pragma once

#include <QString>
#include <cstdint>

#include "CommInt.h"
#include "VLTransport.h"

class TVLComm : public TComm
{
public:
    explicit TVLComm(QObject* AOwner = nullptr);

    // Writes ALen + TxEmptyDelay bytes of ABuf (the caller's buffer holds them);
    // OnSend after a write that moved bytes; clears IsWakeUp. Bytes written, or -1
    // when the write timed out.
    int Send(const uint8_t* ABuf, int ALen);
    // Writes the burst and returns once it can have left the wire, so that the
    // delay the caller gives the probe next starts after the last byte; OnWakeUp
    // after a write that moved bytes; sets IsWakeUp.
    int WakeUp(const uint8_t* ABuf, int ALen);
    // One byte, without notification; IsWakeUp stays.
    int WriteByte(uint8_t AByte);
    // One byte as received: 1, 0 (nothing queued) or -1.
    int ReadByte(uint8_t& AByte);
    // One character like WriteByte, then OnSend and IsWakeUp cleared like Send.
    int SendChar(char AChr);
    void SetRs485Send();
    void SetRs485Receive();

    // "Com2,9600,8,N,1": name, rate, data bits, parity (none for mark and space),
    // stop bits "1", "15" or "2".
    QString GetConfigStr() const;

    static TBaudrate IndexToBaudrateType(int Index);
    static int BaudrateTypeToIndex(TBaudrate Baud);
    static int BaudrateTypeToInteger(TBaudrate Baud);
    static TBaudrate IntegerToBaudrateType(int Value);

    int TxEmptyDelay() const { return fTxEmptyDelay; }
    void SetTxEmptyDelay(int Value) { fTxEmptyDelay = Value; }

    // The port as the action engine sees it. It is a separate object because the
    // engine's speed is in bit/s while the port's BaudRate is a TBaudrate under the
    // same name.
    TVLTransport& Transport() { return fTransport; }

    TCommNotifyEvent OnWakeUp;
    TCommNotifyEvent OnSend;
    bool IsWakeUp = false;

private:
    class TTransport : public TVLTransport
    {
    public:
        explicit TTransport(TVLComm& Comm) : fComm(Comm) {}
        int Send(const uint8_t* ABuf, int ALen) override { return fComm.Send(ABuf, ALen); }
        int WakeUp(const uint8_t* ABuf, int ALen) override { return fComm.WakeUp(ABuf, ALen); }
        int WriteByte(uint8_t AByte) override { return fComm.WriteByte(AByte); }
        void PurgeIn() override { fComm.PurgeIn(); }
        void PurgeOut() override { fComm.PurgeOut(); }
        int BaudRate() const override { return BaudrateToInteger(fComm.BaudRate()); }
        void SetBaudRate(int ABitsPerSecond) override;
        int BaudRateOfIndex(int AIndex) const override { return BaudrateToInteger(IndexToBaudrateType(AIndex)); }
        void Open() override { fComm.Open(); }
        void Close() override { fComm.Close(); }
        QString GetConfigStr() const override { return fComm.GetConfigStr(); }

    private:
        TVLComm& fComm;
    };

    void Notify(const TCommNotifyEvent& Event);

    int fTxEmptyDelay = 0;
    TTransport fTransport{*this};
};
