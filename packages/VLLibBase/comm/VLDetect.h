// The receive detector: turns the byte stream from a logger into events (a complete
// packet, a single ACK, a single NAK, a broken packet). Its only state is the received
// packet it fills; the next request clears that packet and so returns it to idle.
#pragma once

#include <cstdint>
#include <functional>

#include "VLPkt.h"

class TVLDetect {
public:
    using TNotifyEvent = std::function<void(TVLDetect* Sender)>;

    TVLDetect();
    virtual ~TVLDetect() = default;

    TVLPktIN* ReceivePkt() const { return fInPkt; }
    void SetReceivePkt(TVLPktIN* APkt) { fInPkt = APkt; }
    TVLComType ComType() const { return fComType; }
    void SetComType(TVLComType AType) { fComType = AType; }
    bool Enabled() const { return fEnabled; }
    void SetEnabled(bool AEnabled) { fEnabled = AEnabled; }

    void Detect(uint8_t AByte);
    // The bytes of one port or socket read, one by one, in order.
    void Detect(const uint8_t* ABuf, int ALen);
    void ResetErrCounter();
    void ResetRecCounter();

    TNotifyEvent OnRsComACK;
    TNotifyEvent OnRsComNAK;
    TNotifyEvent OnRsComPkt;
    TNotifyEvent OnRsComErr;

    int32_t NumTmoErr = 0;
    int32_t NumPktErr = 0;
    int32_t NumRecPkt = 0;
    int32_t NumRecByt = 0;
    int32_t NumSndByt = 0;
    // Bytes dropped while idle (noise, a wake-up echo, the tail of a frame whose start
    // was cleared away), so that a receiver can tell an ACK or NAK that stands alone
    // from one inside such a tail.
    int32_t NumIgnByt = 0;

protected:
    virtual void DoRsComACK();
    virtual void DoRsComNAK();
    virtual void DoRsComPkt();
    virtual void DoRsComErr();

private:
    void DetectPktEX(uint8_t AByte);
    void DetectPktSN(uint8_t AByte);
    void DetectPkt(uint8_t AByte);
    // The idle start of every framing: STX begins a packet with a first size estimate,
    // ACK and NAK are reported and leave the packet idle, anything else is dropped.
    void DetectStart(uint8_t AByte, uint32_t ASizeMax, uint32_t ASizeUse);
    // After every collected byte: a packet that has reached its length is judged.
    void ReportWhenComplete();

    TVLPktIN* fInPkt = nullptr;
    TVLComType fComType = TVLComType::ctTypeEX;
    bool fEnabled = true;
};
