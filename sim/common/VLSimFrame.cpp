/*
 * Builds and reads the simulator's byte frames: STX, command, a word of length and type, serial
 * number, payload, checksum and ETX, with numbers low byte first. EncodeFrame writes a whole
 * frame; the reader takes one byte at a time through Push, works out the total length from the
 * header and lets Finish check and unpack the frame. The Put and Get helpers handle fields inside
 * payloads.
 */
#include "VLSimFrame.h"

#include <algorithm>

namespace VLSim {

uint8_t Checksum(const char* data, int len)
{
    unsigned sum = 0;
    for (int i = 0; i < len; ++i)
        sum += uint8_t(data[i]);
    // The set top bit keeps the result from being 0, which the reader can thus take for a checksum
    // not filled in. A sum of 0x90 gives 0x6F, then 0xEF.
    return uint8_t((~sum & 0xFF) | 0x80);
}

QByteArray EncodeFrame(uint8_t command, const QByteArray& payload, uint8_t typeID, uint16_t serialID,
                       bool forceExtended)
{
    // A payload beyond the maximum is cut, not refused.
    const int len = std::min<int>(int(payload.size()), MAX_PAYLOAD);
    const bool ext = forceExtended || len >= int(LEN_EXTENDED);
    const int head = ext ? 8 : 6;
    QByteArray f(head + len + 2, '\0');
    f[0] = char(STX);
    f[1] = char(command);
    const uint16_t lenBits = ext ? LEN_EXTENDED : uint16_t(len);
    // The length takes the low 10 bits and the type the upper 6: type 3 with 5 bytes gives 0x0C05,
    // sent as 05 0C. A long payload puts the LEN_EXTENDED mark here and its real length in two
    // more bytes.
    const uint16_t word = uint16_t(lenBits | (uint16_t(typeID & 0x3F) << 10));
    f[2] = char(word & 0xFF);
    f[3] = char(word >> 8);
    f[4] = char(serialID & 0xFF);
    f[5] = char(serialID >> 8);
    if (ext) {
        f[6] = char(len & 0xFF);
        f[7] = char(len >> 8);
    }
    std::copy_n(payload.constData(), len, f.data() + head);
    f[head + len] = char(Checksum(f.constData(), head + len));
    f[head + len + 1] = char(ETX);
    return f;
}

void TVLSimFrameReader::Reset()
{
    fRaw.clear();
    fTotal = 0;
}

TVLSimFrameReader::EResult TVLSimFrameReader::Push(uint8_t b)
{
    if (fRaw.isEmpty()) {
        if (b != STX)
            return EResult::Ignored;
        fRaw.append(char(b));
        return EResult::Collecting;
    }
    fRaw.append(char(b));
    const int n = int(fRaw.size());
    // fTotal stays 0 until the length is known. It adds header and two end bytes to the payload: 6
    // + 2 in the short form, 8 + 2 in the extended one. As the end is found by counting, STX or
    // ETX within the payload is plain data.
    if (fTotal == 0 && n >= 6) {
        const uint16_t lenBits = uint16_t((uint8_t(fRaw[2]) | (uint8_t(fRaw[3]) << 8)) & 0x3FF);
        if (lenBits != LEN_EXTENDED)
            fTotal = lenBits + 8;
        else if (n >= 8)
            fTotal = (uint8_t(fRaw[6]) | (uint8_t(fRaw[7]) << 8)) + 10;
    }
    if (fTotal != 0 && n >= fTotal)
        return Finish();
    return EResult::Collecting;
}

TVLSimFrameReader::EResult TVLSimFrameReader::Finish()
{
    // The copy keeps the raw bytes of a bad frame too, while the reset makes the reader ready for
    // the next STX. Bytes of a rejected frame are not searched again.
    fLast = fRaw;
    Reset();
    const int n = int(fLast.size());
    const bool ext = ((uint8_t(fLast[2]) | (uint8_t(fLast[3]) << 8)) & 0x3FF) == LEN_EXTENDED;
    const int head = ext ? 8 : 6;
    if (uint8_t(fLast[n - 1]) != ETX) {
        fError = QStringLiteral("end byte %1 instead of 03").arg(uint8_t(fLast[n - 1]), 2, 16, QLatin1Char('0'));
        return EResult::BadFrame;
    }
    const uint8_t got = uint8_t(fLast[n - 2]);
    const uint8_t want = Checksum(fLast.constData(), n - 2);
    // A checksum of 0 passes unless StrictChecksum is set.
    if (got != want && (got != 0 || StrictChecksum)) {
        fError = QStringLiteral("checksum %1 instead of %2")
                     .arg(got, 2, 16, QLatin1Char('0'))
                     .arg(want, 2, 16, QLatin1Char('0'));
        return EResult::BadFrame;
    }
    fError.clear();
    fFrame.iCommand = uint8_t(fLast[1]);
    fFrame.iTypeID = uint8_t(uint8_t(fLast[3]) >> 2);
    fFrame.iSerialID = uint16_t(uint8_t(fLast[4]) | (uint8_t(fLast[5]) << 8));
    fFrame.bExtended = ext;
    fFrame.Payload = fLast.mid(head, n - head - 2);
    return EResult::Frame;
}

static void Grow(QByteArray& a, int end)
{
    // Fills any gap before the field with zeros; an array already long enough keeps its size.
    if (a.size() < end)
        a.append(QByteArray(end - int(a.size()), '\0'));
}

void PutU8(QByteArray& a, int pos, uint32_t v)
{
    Grow(a, pos + 1);
    a[pos] = char(v & 0xFF);
}

void PutU16(QByteArray& a, int pos, uint32_t v)
{
    Grow(a, pos + 2);
    a[pos] = char(v & 0xFF);
    a[pos + 1] = char((v >> 8) & 0xFF);
}

void PutU32(QByteArray& a, int pos, uint32_t v)
{
    Grow(a, pos + 4);
    for (int i = 0; i < 4; ++i)
        a[pos + i] = char((v >> (8 * i)) & 0xFF);
}

void PutText(QByteArray& a, int pos, int len, const QByteArray& text)
{
    Grow(a, pos + len);
    // Longer text is cut to the field and shorter text is padded with zeros.
    for (int i = 0; i < len; ++i)
        a[pos + i] = i < text.size() ? text[i] : '\0';
}

uint8_t GetU8(const QByteArray& a, int pos)
{
    // Positions outside the array read as 0, and the wider reads build on this: GetU32 at 0 of the
    // bytes 01 02 03 gives 0x00030201.
    return pos >= 0 && pos < a.size() ? uint8_t(a[pos]) : 0;
}

uint16_t GetU16(const QByteArray& a, int pos)
{
    return uint16_t(GetU8(a, pos) | (GetU8(a, pos + 1) << 8));
}

uint32_t GetU32(const QByteArray& a, int pos)
{
    return uint32_t(GetU16(a, pos)) | (uint32_t(GetU16(a, pos + 2)) << 16);
}

int32_t GetI32(const QByteArray& a, int pos)
{
    return int32_t(GetU32(a, pos));
}

QByteArray GetText(const QByteArray& a, int pos, int len)
{
    QByteArray t = a.mid(pos, len);
    // Only the padding at the end goes; a zero between characters stays.
    while (!t.isEmpty() && t.back() == '\0')
        t.chop(1);
    return t;
}

}  // namespace VLSim
