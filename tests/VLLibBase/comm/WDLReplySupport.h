// Test peers of the logger reply decoders: received packets built from a payload, and
// a fingerprint of everything a decoder may store in the logger model, so that a test
// can prove a refused reply left the model as it was.
#pragma once

#include <QByteArray>
#include <memory>
#include <string>

#include "VLPkt.h"

class TVLTarget_WDLV2;

// A received data packet of this command carrying the payload, as the receive detector
// leaves it (borders derived from the header, long framing from 1023 bytes on).
std::unique_ptr<TVLPktIN> WDLReply(quint8 cmd, const QByteArray& payload, quint8 typeID = 0, quint16 serialID = 0);

// Every field the decoders write, in one text; equal texts mean an unchanged model.
std::string WDLFingerprint(const TVLTarget_WDLV2& t);

// A model with something in every field, so that an unchanged model is not merely empty.
void WDLFillModel(TVLTarget_WDLV2& t);

// Little-endian payload writer for hand-built replies.
class TPayload {
public:
    explicit TPayload(int size = 0) : fBytes(size, '\0') {}
    TPayload& U8(int at, quint8 v);
    TPayload& U16(int at, quint16 v);
    TPayload& I32(int at, qint32 v);
    TPayload& U32(int at, quint32 v) { return I32(at, qint32(v)); }
    TPayload& I64(int at, qint64 v);
    TPayload& Single(int at, float v);
    TPayload& Text(int at, const QByteArray& text);
    const QByteArray& Bytes() const { return fBytes; }
    int Size() const { return int(fBytes.size()); }

private:
    void grow(int end);
    QByteArray fBytes;
};
