// Little-endian payload bytes of the simulated logger: a writer that lays out a reply
// field by field at fixed offsets, and a reader of requests that never reaches past
// what the peer sent.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace LoggerSim {

// Builds a payload. Every Put grows the payload to cover the field, so bytes not
// written stay 0, as they do in the logger's zero-cleared buffers.
class TWriter {
public:
    explicit TWriter(int ASize = 0) : fData(ASize, '\0') {}

    void PutU8(int APos, uint32_t AValue);
    void PutU16(int APos, uint32_t AValue);
    void PutU32(int APos, uint32_t AValue);
    void PutI32(int APos, int32_t AValue) { PutU32(APos, uint32_t(AValue)); }
    void PutI64(int APos, int64_t AValue);
    void PutSingle(int APos, float AValue);
    // The text's bytes from APos, cut at ALen and padded with zeros to ALen.
    void PutText(int APos, int ALen, const QByteArray& AText);
    void PutBytes(int APos, const QByteArray& ABytes);
    // Makes the payload exactly ASize bytes (cutting or zero-padding).
    void Resize(int ASize);

    int Size() const { return int(fData.size()); }
    const QByteArray& Data() const { return fData; }

private:
    char* At(int APos, int ALen);
    QByteArray fData;
};

// Reads a request payload. A field that does not lie wholly inside the payload reads
// as 0 (or empty) and marks the reader failed, so a handler can refuse the request.
class TReader {
public:
    explicit TReader(const QByteArray& AData) : fData(AData) {}

    bool Has(int APos, int ALen) const;
    uint8_t U8(int APos) const;
    uint16_t U16(int APos) const;
    uint32_t U32(int APos) const;
    int32_t I32(int APos) const { return int32_t(U32(APos)); }
    float Single(int APos) const;
    // The field's bytes up to the first zero byte.
    QByteArray Text(int APos, int ALen) const;
    QByteArray Bytes(int APos, int ALen) const;

    int Size() const { return int(fData.size()); }
    bool Failed() const { return fFailed; }

private:
    bool Check(int APos, int ALen) const;
    const QByteArray& fData;
    mutable bool fFailed = false;
};

}  // namespace LoggerSim
