// The wire frames of the test peers, written on their own so that a peer never
// shares a decoder with the product it tests: the ctTypeEX frame (STX, command,
// length word with the type id in its top 6 bits, serial id, payload, checksum,
// ETX), its extended-length form, and the single ACK and NAK bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace VLSim {

constexpr uint8_t STX = 0x02;
constexpr uint8_t ETX = 0x03;
constexpr uint8_t ACK = 0x06;
constexpr uint8_t NAK = 0x15;

// Length bits of the header that announce the extended form (real length in bytes 6-7).
constexpr uint16_t LEN_EXTENDED = 0x3FF;
// Largest payload either form can carry (the length word is 16 bits).
constexpr int MAX_PAYLOAD = 65535;

// (NOT (sum of bytes mod 256)) OR 0x80: never below 0x80, so never mistaken for ETX, ACK or NAK.
uint8_t Checksum(const char* data, int len);

// One decoded frame.
struct TVLSimFrame
{
    uint8_t iCommand = 0;
    uint8_t iTypeID = 0;    // 6 bits
    uint16_t iSerialID = 0;
    bool bExtended = false;
    QByteArray Payload;
};

// A complete frame: the extended form when the payload has 1023 bytes or more, or when
// forced. typeID keeps its low 6 bits. Payloads longer than MAX_PAYLOAD are cut.
QByteArray EncodeFrame(uint8_t command, const QByteArray& payload, uint8_t typeID = 0, uint16_t serialID = 0,
                       bool forceExtended = false);

// Byte-wise collector of frames. Idle until an STX; bytes before it are reported as
// Ignored (the owner decides what they mean: wake-up zeros, noise). A collected frame
// is checked for its end byte and checksum; a checksum byte of 0 is taken untested, as
// the product's own receivers do, unless StrictChecksum is set.
class TVLSimFrameReader
{
public:
    enum class EResult { Ignored, Collecting, Frame, BadFrame };

    EResult Push(uint8_t b);
    void Reset();
    bool IsCollecting() const { return !fRaw.isEmpty(); }

    // Valid after Frame: the frame; after Frame or BadFrame: its raw bytes and, for
    // BadFrame, why it was refused.
    const TVLSimFrame& Frame() const { return fFrame; }
    const QByteArray& Raw() const { return fLast; }
    const QString& Error() const { return fError; }

    bool StrictChecksum = false;

private:
    EResult Finish();

    QByteArray fRaw;     // frame being collected
    QByteArray fLast;    // last finished frame
    int fTotal = 0;      // expected frame length once the header is known, 0 before
    TVLSimFrame fFrame;
    QString fError;
};

// Little-endian access to payload bytes; the writers grow the array as needed, the
// readers give 0 past its end, so a short reply never reads outside its bytes.
void PutU8(QByteArray& a, int pos, uint32_t v);
void PutU16(QByteArray& a, int pos, uint32_t v);
void PutU32(QByteArray& a, int pos, uint32_t v);
// Copies at most len bytes of text at pos and zero-fills the rest of the field.
void PutText(QByteArray& a, int pos, int len, const QByteArray& text);
uint8_t GetU8(const QByteArray& a, int pos);
uint16_t GetU16(const QByteArray& a, int pos);
uint32_t GetU32(const QByteArray& a, int pos);
int32_t GetI32(const QByteArray& a, int pos);
// The len bytes at pos (fewer at the end of the array), trailing zero bytes dropped.
QByteArray GetText(const QByteArray& a, int pos, int len);

}  // namespace VLSim
