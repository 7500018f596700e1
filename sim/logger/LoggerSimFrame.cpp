// Frame layout, checksum and the stream reader of the simulated logger.
#include "LoggerSimFrame.h"

namespace LoggerSim {

// Turns commands and payloads into byte frames and cuts a received byte stream back into them.
// EncodeFrame writes header, payload and then FrameChecksum over all bytes so far, and Next checks
// the same range on the way back. The reader's only state is its buffer: Feed appends at the end,
// Next consumes from the front and hands out at most one frame per call, so one Feed can need
// several calls.
uint8_t FrameChecksum(const char* AData, int ALen)
{
    uint32_t sum = 0;
    for (int i = 0; i < ALen; ++i)
        sum += uint8_t(AData[i]);
    // A sum of 0x90 inverts to 0x6F and becomes 0xEF. The forced top bit keeps the result apart
    // from the 0 that the reader takes as "not computed".
    return uint8_t((~sum & 0xFF) | 0x80);
}

QByteArray EncodeFrame(uint8_t ACmd, const QByteArray& APayload, uint8_t ATypeID, uint16_t ASerialID, bool AForceXL)
{
    const QByteArray payload = APayload.left(FRAME_MAX_PAYLOAD);
    const int len = int(payload.size());
    const bool xl = AForceXL || len >= int(FRAME_XL_MARK);
    QByteArray f;
    f.reserve(len + 10);
    const uint16_t lenBits = xl ? FRAME_XL_MARK : uint16_t(len);
    // Type 5 with length 3 gives 0x1403, sent as 03 14; the reader gets the type back as 0x14 >>
    // 2.
    const uint16_t word = uint16_t(lenBits | ((ATypeID & 0x3F) << 10));
    f.append(char(FRAME_STX));
    f.append(char(ACmd));
    f.append(char(word & 0xFF));
    f.append(char(word >> 8));
    f.append(char(ASerialID & 0xFF));
    f.append(char(ASerialID >> 8));
    if (xl) {
        f.append(char(len & 0xFF));
        f.append(char((len >> 8) & 0xFF));
    }
    f.append(payload);
    f.append(char(FrameChecksum(f.constData(), int(f.size()))));
    f.append(char(FRAME_ETX));
    return f;
}

std::optional<TFrame> TFrameReader::Next()
{
    for (;;) {
        const qsizetype stx = fBuffer.indexOf(char(FRAME_STX));
        if (stx < 0) {
            fBuffer.clear();
            return std::nullopt;
        }
        if (stx > 0)
            fBuffer.remove(0, stx);
        if (fBuffer.size() < 6)
            return std::nullopt;
        const auto byte = [this](int i) { return uint8_t(fBuffer[i]); };
        const uint16_t word = uint16_t(byte(2) | (byte(3) << 8));
        const bool xl = (word & 0x3FF) == FRAME_XL_MARK;
        int head = 6;
        int len = word & 0x3FF;
        if (xl) {
            if (fBuffer.size() < 8)
                return std::nullopt;
            len = byte(6) | (byte(7) << 8);
            head = 8;
        }
        const int total = head + len + 2;
        // Nothing is removed while bytes are missing, so the next call parses the same header
        // again.
        if (fBuffer.size() < total)
            return std::nullopt;

        TFrame frame;
        frame.Command = byte(1);
        frame.TypeID = uint8_t(byte(3) >> 2);
        frame.SerialID = uint16_t(byte(4) | (byte(5) << 8));
        frame.IsXL = xl;
        frame.Raw = fBuffer.left(total);
        if (byte(total - 1) != FRAME_ETX) {
            // Not a frame after all (or a byte got lost): report it and resynchronise
            // right behind this STX.
            frame.Valid = false;
            frame.Raw = fBuffer.left(qMin<qsizetype>(total, fBuffer.size()));
            fBuffer.remove(0, 1);
            return frame;
        }
        const uint8_t sum = byte(total - 2);
        // A checksum byte of 0 means "not computed"; the product's packets accept it too.
        frame.Valid = sum == 0 || sum == FrameChecksum(fBuffer.constData(), total - 2);
        frame.Payload = fBuffer.mid(head, len);
        fBuffer.remove(0, total);
        return frame;
    }
}

}  // namespace LoggerSim
