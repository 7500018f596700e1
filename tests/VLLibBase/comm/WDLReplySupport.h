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
// The model is a few hundred kilobytes; these keep it off the stack.
std::unique_ptr<TVLTarget_WDLV2> WDLModel();
std::unique_ptr<TVLTarget_WDLV2> WDLFilledModel();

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

// A control program record at 0 of kind 1 (interval 900 s), 2 (a table of items with
// counts 1, 2, ... and packed intervals 43200, 43201, ...) or any other kind.
TPayload WDLCtrlRecord(quint8 kind, int items = 0);
// A record program reply with these counts: user "AB", options 4, record size 12,
// counter 77, masks DI 3, AI 5, PB 1, name "MESSUNG".
QByteArray WDLRecordProgram(quint8 numOfCtrl, quint8 active, quint8 maxCtrl);
