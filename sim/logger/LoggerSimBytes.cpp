// Little-endian payload writer and bounds-checked request reader.
#include "LoggerSimBytes.h"

#include <cstring>

namespace LoggerSim {

// Moves numbers and texts between host values and payload bytes, lowest byte first, whatever the
// host's own byte order. Each Put asks At for its field; At grows the payload with zeros and gives
// null for a negative position or length, which makes the Put do nothing. A pointer from At holds
// only until the payload grows again. Reads pass through Check, whose failure mark stays set, so a
// handler can read several fields and ask Failed() once.
char* TWriter::At(int APos, int ALen)
{
    if (APos < 0 || ALen < 0)
        return nullptr;
    if (fData.size() < APos + ALen)
        fData.append(QByteArray(APos + ALen - int(fData.size()), '\0'));
    return fData.data() + APos;
}

void TWriter::PutU8(int APos, uint32_t AValue)
{
    if (char* p = At(APos, 1))
        p[0] = char(AValue & 0xFF);
}

void TWriter::PutU16(int APos, uint32_t AValue)
{
    if (char* p = At(APos, 2)) {
        p[0] = char(AValue & 0xFF);
        p[1] = char((AValue >> 8) & 0xFF);
    }
}

// 0x01020304 goes out as 04 03 02 01.
void TWriter::PutU32(int APos, uint32_t AValue)
{
    if (char* p = At(APos, 4))
        for (int i = 0; i < 4; ++i)
            p[i] = char((AValue >> (8 * i)) & 0xFF);
}

void TWriter::PutI64(int APos, int64_t AValue)
{
    // Shifting the unsigned copy keeps the bit pattern of negative values: -1 gives eight bytes of
    // 0xFF.
    const uint64_t v = uint64_t(AValue);
    if (char* p = At(APos, 8))
        for (int i = 0; i < 8; ++i)
            p[i] = char((v >> (8 * i)) & 0xFF);
}

void TWriter::PutSingle(int APos, float AValue)
{
    uint32_t bits = 0;
    static_assert(sizeof bits == sizeof AValue);
    std::memcpy(&bits, &AValue, sizeof bits);
    PutU32(APos, bits);
}

void TWriter::PutText(int APos, int ALen, const QByteArray& AText)
{
    char* p = At(APos, ALen);
    if (!p)
        return;
    // Clears what the field held before and pads short texts. A text that fills the field has no
    // zero byte after it.
    std::memset(p, 0, size_t(ALen));
    std::memcpy(p, AText.constData(), size_t(qMin<qsizetype>(ALen, AText.size())));
}

void TWriter::PutBytes(int APos, const QByteArray& ABytes)
{
    if (char* p = At(APos, int(ABytes.size())))
        std::memcpy(p, ABytes.constData(), size_t(ABytes.size()));
}

void TWriter::Resize(int ASize)
{
    if (ASize >= 0)
        fData.resize(ASize, '\0');
}

bool TReader::Has(int APos, int ALen) const
{
    // The sum is formed in qsizetype, so a large position and length do not overflow int where
    // qsizetype is wider.
    return APos >= 0 && ALen >= 0 && qsizetype(APos) + ALen <= fData.size();
}

bool TReader::Check(int APos, int ALen) const
{
    if (Has(APos, ALen))
        return true;
    fFailed = true;
    return false;
}

uint8_t TReader::U8(int APos) const
{
    return Check(APos, 1) ? uint8_t(fData[APos]) : 0;
}

uint16_t TReader::U16(int APos) const
{
    if (!Check(APos, 2))
        return 0;
    // Without the casts to uint8_t, bytes from 0x80 up could be sign-extended and spoil the upper
    // byte.
    return uint16_t(uint8_t(fData[APos]) | (uint8_t(fData[APos + 1]) << 8));
}

uint32_t TReader::U32(int APos) const
{
    if (!Check(APos, 4))
        return 0;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uint8_t(fData[APos + i]);
    return v;
}

float TReader::Single(int APos) const
{
    const uint32_t bits = U32(APos);
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

QByteArray TReader::Text(int APos, int ALen) const
{
    if (!Check(APos, ALen))
        return {};
    QByteArray t = fData.mid(APos, ALen);
    // A text that fills its field has no zero byte and is returned whole.
    const qsizetype zero = t.indexOf('\0');
    if (zero >= 0)
        t.truncate(zero);
    return t;
}

QByteArray TReader::Bytes(int APos, int ALen) const
{
    return Check(APos, ALen) ? fData.mid(APos, ALen) : QByteArray();
}

}  // namespace LoggerSim
