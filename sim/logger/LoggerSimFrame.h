// The frame of every packet between the PC and the logger, written and read by the
// simulator itself: STX, command, length word (10 bits of length, 6 bits of type id),
// serial id, payload, checksum, ETX. A length of 1023 and more travels in the long
// form (length bits 0x3FF, the real length in the two bytes after the header).
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace LoggerSim {

constexpr uint8_t FRAME_STX = 0x02;
constexpr uint8_t FRAME_ETX = 0x03;
constexpr uint8_t FRAME_ACK = 0x06;
constexpr uint8_t FRAME_NAK = 0x15;
constexpr uint16_t FRAME_XL_MARK = 0x3FF;
constexpr int FRAME_MAX_PAYLOAD = 65534;

// (NOT sum) OR 0x80 over the bytes before the checksum; never 0.
uint8_t FrameChecksum(const char* AData, int ALen);

// A whole frame. A payload of 1023 bytes or more (or AForceXL) takes the long form.
// The type id keeps its low 6 bits. A payload beyond FRAME_MAX_PAYLOAD is cut.
QByteArray EncodeFrame(uint8_t ACmd, const QByteArray& APayload, uint8_t ATypeID = 0, uint16_t ASerialID = 0,
                       bool AForceXL = false);

struct TFrame {
    uint8_t Command = 0;
    uint8_t TypeID = 0;
    uint16_t SerialID = 0;
    bool IsXL = false;
    QByteArray Payload;
    // False when the end byte or the checksum was wrong; Raw holds what arrived.
    bool Valid = true;
    QByteArray Raw;
};

// Collects frames from a byte stream in any segmentation. Bytes outside a frame
// (noise, stray ACK or NAK bytes) are dropped. A frame whose end byte is wrong is
// reported invalid and the search starts again one byte after its STX, so a lost
// byte costs one frame, not the connection.
class TFrameReader {
public:
    void Feed(const QByteArray& ABytes) { fBuffer.append(ABytes); }
    // The next complete frame, or nothing until more bytes arrive.
    std::optional<TFrame> Next();
    // Bytes held for an incomplete frame.
    int Pending() const { return int(fBuffer.size()); }
    void Clear() { fBuffer.clear(); }

private:
    QByteArray fBuffer;
};

}  // namespace LoggerSim
