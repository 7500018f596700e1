#include "VLDetect.h"

TVLDetect::TVLDetect() = default;

void TVLDetect::Detect(uint8_t AByte)
{
    if (!fEnabled || !fInPkt)
        return;
    ++NumRecByt;
    switch (fComType) {
    case TVLComType::ctTypeEX:
        DetectPktEX(AByte);
        break;
    case TVLComType::ctTypeSN:
        DetectPktSN(AByte);
        break;
    case TVLComType::ctTypeA:
        DetectPkt(AByte);
        break;
    }
}

void TVLDetect::Detect(const uint8_t* ABuf, int ALen)
{
    for (int i = 0; i < ALen; ++i)
        Detect(ABuf[i]);
}

void TVLDetect::ResetErrCounter()
{
    NumTmoErr = 0;
    NumPktErr = 0;
}

void TVLDetect::ResetRecCounter()
{
    NumRecPkt = 0;
    NumRecByt = 0;
    NumSndByt = 0;
}

void TVLDetect::DoRsComACK()
{
    ++NumRecPkt;
    if (OnRsComACK)
        OnRsComACK(this);
}

void TVLDetect::DoRsComNAK()
{
    ++NumRecPkt;
    if (OnRsComNAK)
        OnRsComNAK(this);
}

void TVLDetect::DoRsComPkt()
{
    ++NumRecPkt;
    if (OnRsComPkt)
        OnRsComPkt(this);
}

void TVLDetect::DoRsComErr()
{
    ++NumPktErr;
    if (OnRsComErr)
        OnRsComErr(this);
}

void TVLDetect::DetectStart(uint8_t AByte, uint32_t ASizeMax, uint32_t ASizeUse)
{
    TVLPktIN& p = *fInPkt;
    switch (AByte) {
    case STX:
        p.InsertByte(STX);
        p.What = TVLPktType::pkData;
        p.iSizeMax = ASizeMax;
        p.iSizeUse = ASizeUse;
        ReportWhenComplete();
        break;
    case ACK:
        p.What = TVLPktType::pkAck;
        DoRsComACK();
        break;
    case NAK:
        p.What = TVLPktType::pkNak;
        DoRsComNAK();
        break;
    default:
        ++NumIgnByt;  // noise and the echo of a wake-up burst before a frame
        break;
    }
}

void TVLDetect::ReportWhenComplete()
{
    TVLPktIN& p = *fInPkt;
    // The detector never returns to idle by itself: once complete, every further byte
    // reports the packet again until the next request clears it.
    if (p.iIndex >= p.iSizeMax) {
        if (p.IsValid())
            DoRsComPkt();
        else
            DoRsComErr();
    }
}

void TVLDetect::DetectPktEX(uint8_t AByte)
{
    TVLPktIN& p = *fInPkt;
    if (p.iIndex == 0) {
        DetectStart(AByte, 8, 4);
        return;
    }
    p.InsertByte(AByte);
    if (p.iIndex == 8) {
        p.GetBorders();  // also finds the extended form and its real length
        // A packet that checks the identity keeps the one it expects, so that a reply of
        // another logger is refused; otherwise it takes the sender's.
        if (!p.CheckID()) {
            p.SetSerialID(p.GetSerialID());
            p.SetTypeID(p.GetTypeID());
        }
    }
    ReportWhenComplete();
}

void TVLDetect::DetectPktSN(uint8_t AByte)
{
    TVLPktIN& p = *fInPkt;
    if (p.iIndex == 0) {
        DetectStart(AByte, 4, 0);
        return;
    }
    p.InsertByte(AByte);
    if (p.iIndex == 4)
        p.GetBorders();
    ReportWhenComplete();
}

void TVLDetect::DetectPkt(uint8_t AByte)
{
    TVLPktIN& p = *fInPkt;
    if (p.What == TVLPktType::pkAck || p.What == TVLPktType::pkNak)
        return;
    if (p.iIndex == 0) {
        DetectStart(AByte, 12, 8);
        return;
    }
    p.InsertByte(AByte);
    ReportWhenComplete();
}
