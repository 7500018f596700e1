/*
 * Test rig that plays the logger for actions running on a link. Frames an action sends are decoded
 * and recorded in Line.Sent, while the test feeds back replies, ACKs, NAKs and timer expiries by
 * hand, so no real time passes. TDice supplies repeatable random input, and the little-endian
 * helpers build and read payload fields.
 */
#include "WDBReadRig.h"

namespace wdbread {

int TScriptedLine::Send(const uint8_t* ABuf, int ALen)
{
    // The frame back through a detector of its own, so that the test sees the request
    // as the logger would.
    TVLPktIN pkt;
    TVLDetect d;
    d.SetReceivePkt(&pkt);
    bool done = false;
    d.OnRsComPkt = [&](TVLDetect*) { done = true; };
    // Stops at the first complete frame. If none is found, the entry gets command 0xFF and an
    // empty payload, and the full length is still returned as sent.
    for (int i = 0; i < ALen && !done; ++i)
        d.Detect(ABuf[i]);
    TSent s;
    s.Command = done ? pkt.GetCommand() : 0xFF;
    if (done && pkt.iSizeUse)
        s.Payload = QByteArray(reinterpret_cast<const char*>(pkt.GetArray(0, pkt.iSizeUse)), qsizetype(pkt.iSizeUse));
    Sent.push_back(s);
    return ALen;
}

TRig::TRig()
{
    Link.SetTimer(&Timer);
}

void TRig::Attach(TVLAction& AAction)
{
    Link.Add(AAction);
}

void TRig::Reply(uint8_t ACmd, const QByteArray& APayload)
{
    TVLPktOUT out;
    out.SetSTXByte(STX);
    out.CreatePkt(uint32_t(APayload.size()));
    out.InsertCommand(ACmd);
    if (!APayload.isEmpty())
        out.InsertArray(0, uint16_t(APayload.size()), APayload.constData());
    // The checksum goes in last, once the command and payload are in place.
    out.InsertCheckSum();
    Link.Feed(out.Data, int(out.iSizeMax));
}

void TRig::Ack()
{
    Link.Feed(&ACK, 1);
}

void TRig::Nak()
{
    Link.Feed(&NAK, 1);
}

bool TRig::Pause()
{
    // Fires only a timer armed with 100, so a reply time-out is never used up as a pause.
    if (!Timer.IsActive() || Timer.Interval() != 100)
        return false;
    return Timer.Fire();
}

bool TRig::Timeout()
{
    return Timer.Fire();
}

bool TRig::RandomSignal(TDice& ADice, uint32_t ASides)
{
    // Of ASides equally likely rolls three send a signal; false leaves the move to the caller.
    switch (ADice(ASides)) {
    case 0:
        Ack();
        return true;
    case 1:
        Nak();
        return true;
    case 2:
        Timeout();
        return true;
    default:
        return false;
    }
}

uint32_t TDice::operator()(uint32_t An)
{
    fSeed = fSeed * 1103515245u + 12345u;
    // The low bits of such a generator repeat quickly, so they are dropped. Seed 1 becomes
    // 1103527590, shifted 4310654, and with An = 6 gives 2. An must not be 0.
    return (fSeed >> 8) % An;
}

QByteArray TDice::Bytes(int ALen)
{
    QByteArray bytes(ALen, '\0');
    for (char& c : bytes)
        c = char((*this)(256));
    return bytes;
}

int TRig::Requests(uint8_t ACmd) const
{
    int n = 0;
    for (const TSent& s : Line.Sent)
        n += s.Command == ACmd;
    return n;
}

std::vector<int> TRig::Commands() const
{
    std::vector<int> c;
    for (const TSent& s : Line.Sent)
        c.push_back(s.Command);
    return c;
}

QByteArray LE16(uint16_t v)
{
    QByteArray b(2, '\0');
    b[0] = char(v & 0xFF);
    b[1] = char(v >> 8);
    return b;
}

QByteArray LE32(uint32_t v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

uint32_t GetLE32(const QByteArray& ABytes, int AAt)
{
    uint32_t v = 0;
    // Starts at the highest byte. The cast keeps bytes from 0x80 up from being sign-extended.
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(ABytes[AAt + i]);
    return v;
}

uint16_t GetLE16(const QByteArray& ABytes, int AAt)
{
    return uint16_t(uint8_t(ABytes[AAt]) | uint8_t(ABytes[AAt + 1]) << 8);
}

}  // namespace wdbread
