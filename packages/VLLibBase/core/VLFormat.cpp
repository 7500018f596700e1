/*
 * Converts numbers to and from little-endian bytes whatever the byte order of the machine, cuts
 * texts out of fixed fields and narrows numbers to 16 bits by clamping. The functions share no
 * state, and the integer moves neither need alignment nor check the pointer.
 */
#include "VLFormat.h"

#include <QtEndian>
#include <cstring>

#include "VLNumConv.h"

int32_t FRMT_BytesToInt32(const void* bytes)
{
    return qFromLittleEndian<qint32>(bytes);
}

uint32_t FRMT_BytesToUInt32(const void* bytes)
{
    return qFromLittleEndian<quint32>(bytes);
}

uint16_t FRMT_BytesToUInt16(const void* bytes)
{
    return qFromLittleEndian<quint16>(bytes);
}

void FRMT_LongToBytes(int32_t value, void* bytes)
{
    qToLittleEndian<qint32>(value, bytes);
}

void FRMT_UInt32ToBytes(uint32_t value, void* bytes)
{
    qToLittleEndian<quint32>(value, bytes);
}

void FRMT_UInt16ToBytes(uint16_t value, void* bytes)
{
    qToLittleEndian<quint16>(value, bytes);
}

AnsiString FRMT_BytesToAnsiString(const void* bytes, uint16_t maxLen)
{
    if (!bytes || maxLen == 0)
        return AnsiString();
    const char* p = static_cast<const char*>(bytes);
    // The search stays within maxLen, so a field filled to its last byte needs no closing zero.
    const void* zero = std::memchr(p, 0, maxLen);
    return AnsiString(p, zero ? static_cast<const char*>(zero) - p : qsizetype(maxLen));
}

uint16_t FRMT_UInt32ToUInt16(uint32_t value)
{
    return value > 65535u ? uint16_t(65535) : uint16_t(value);
}

uint16_t FRMT_DoubleToUInt16(double value)
{
    return VL_RoundSaturate<uint16_t>(value, 0, 65535, 0);
}
