/*
 * Builds, checks and decodes packets in one fixed buffer, in the framing that ComType() selects.
 * To send, the properties are set first, then CreatePkt clears the buffer and writes the header,
 * the command and payload go in, and InsertCheckSum comes last because it sums what is there. On
 * receipt InsertByte appends the bytes and IsValid calls GetBorders, which derives the payload
 * offset and sizes that the typed readers depend on. Readers and writers share InPayload, which
 * turns an access outside the payload into a sticky short mark.
 */
#include "VLPkt.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace {

// ctTypeEX and ctTypeSN checksum: the complement of the byte sum with the top bit set,
// so it can never be mistaken for STX, ETX, ACK or NAK.
uint8_t SumCheck(const uint8_t* p, uint32_t n)
{
    uint8_t s = 0;
    for (uint32_t i = 0; i < n; ++i)
        s = uint8_t(s + p[i]);
    // Bytes summing to 0x90 give 0x6F after the complement and 0xEF with the top bit set. The
    // result is therefore never 0, which leaves 0 free to mean that the peer computed no checksum.
    return uint8_t(uint8_t(~s) | 0x80);
}

// ctTypeA: CRC-8, most significant bit first, start value 0.
uint8_t Crc8(const uint8_t* p, uint32_t n)
{
    uint8_t crc = 0;
    for (uint32_t i = 0; i < n; ++i) {
        crc ^= p[i];
        // One pass per bit: a set top bit is shifted out and the polynomial is mixed in. The
        // single byte 0x01 reaches 0x80 after seven shifts, and the eighth gives 0x9B.
        for (int b = 0; b < 8; ++b)
            crc = (crc & 0x80) ? uint8_t((crc << 1) ^ VL_POLYNOM) : uint8_t(crc << 1);
    }
    return crc;
}

// Bounds a checksum length. The callers subtract in 64 bits, so an iSizeMax of 0 arrives here as
// -2 and becomes 0 instead of wrapping to a huge count.
uint32_t ClampToBuffer(int64_t n)
{
    if (n < 0)
        return 0;
    if (n > int64_t(VL_PKT_SIZE))
        return VL_PKT_SIZE;
    return uint32_t(n);
}

}  // namespace

uint16_t Bytes2Word(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

// ---------------------------------------------------------------------------- TVLPkt

TVLPkt::TVLPkt()
{
    Clear();
}

void TVLPkt::Clear()
{
    iIndex = 0;
    iSizeMax = 0;
    iSizeUse = 0;
    iOffset = 0;
    bIsXL = false;
    What = TVLPktType::pkNone;
    fShort = false;
    // The zeros matter: GetBorders and the header getters may look at bytes that have not arrived
    // yet, and CreatePkt relies on unwritten payload bytes being 0. The settings (framing, IDs,
    // checksum use) survive a Clear.
    std::memset(Data, 0, sizeof Data);
}

void TVLPkt::InsertByte(uint8_t aByte)
{
    if (iIndex < VL_PKT_SIZE)
        Data[iIndex++] = aByte;
}

void TVLPkt::GetBorders()
{
    switch (fComType) {
    case TVLComType::ctTypeEX: {
        // The mask keeps the ten length bits; the upper six bits of the same word hold the type
        // ID.
        const uint16_t n = Bytes2Word(&Data[VL_PKT_EX_SIZE_LSB]) & VL_PKT_EX_XL_MARK;
        if (n != VL_PKT_EX_XL_MARK) {
            iSizeUse = n;
            // Six header bytes before the payload, checksum and ETX behind it. The extended form
            // has two more header bytes for its 16-bit length, hence 10 there.
            iSizeMax = n + 8;
            iOffset = VL_PKT_EX_BYTE_0;
            bIsXL = false;
        } else {
            iSizeUse = Bytes2Word(&Data[VL_PKT_EX_1024_SIZE_LSB]);
            iSizeMax = iSizeUse + 10;
            iOffset = VL_PKT_EX_1024_BYTE_0;
            bIsXL = true;
        }
        break;
    }
    case TVLComType::ctTypeSN:
        // A length byte cannot hold 256, so 255 stands for it; 254 and below are taken literally.
        iSizeUse = Data[VL_PKT_SN_SIZE] == 255 ? 256 : Data[VL_PKT_SN_SIZE];
        iSizeMax = iSizeUse + 4;
        iOffset = VL_PKT_SN_BYTE_0;
        break;
    case TVLComType::ctTypeA:
        iSizeUse = 8;
        iSizeMax = 12;
        iOffset = VL_PKT_BYTE_0;
        break;
    }
}

uint8_t TVLPkt::CalcCheckSum() const
{
    if (!fUseChecksum)
        return 0;
    switch (fComType) {
    case TVLComType::ctTypeEX:
        // The sum stops before the checksum byte itself: ctTypeEX and ctTypeA end in checksum and
        // ETX, ctTypeSN in the checksum alone, so there just one byte is left out.
        return SumCheck(Data, ClampToBuffer(int64_t(iSizeMax) - 2));
    case TVLComType::ctTypeSN:
        return SumCheck(Data, ClampToBuffer(int64_t(iSizeMax) - 1));
    case TVLComType::ctTypeA:
        return Crc8(Data, ClampToBuffer(int64_t(iSizeMax) - 2));
    }
    return 0;
}

uint8_t TVLPkt::GetCommand() const
{
    return Data[1];
}

uint16_t TVLPkt::GetSerialID() const
{
    return fComType == TVLComType::ctTypeEX ? Bytes2Word(&Data[VL_PKT_EX_ID_LSB]) : 0;
}

uint8_t TVLPkt::GetTypeID() const
{
    return fComType == TVLComType::ctTypeEX ? uint8_t(Data[VL_PKT_EX_SIZE_MSB] >> 2) : 0;
}

bool TVLPkt::InPayload(uint32_t aPos, uint32_t aLen) const
{
    // Added in 64 bits so that a huge aPos cannot wrap: 0xFFFFFFFF plus 4 stays above any payload
    // size instead of becoming 3. The second test is needed because iSizeUse may come from a
    // received header and exceed the buffer.
    const uint64_t end = uint64_t(aPos) + aLen;
    if (end <= iSizeUse && uint64_t(iOffset) + end <= VL_PKT_SIZE)
        return true;
    // Stays set until Clear, so a caller can do a whole series of reads or writes and ask
    // IsShort() once at the end. It is mutable because the const readers set it too.
    fShort = true;
    return false;
}

template <class T>
T TVLPkt::ReadLE(uint32_t aPos) const
{
    static_assert(std::is_trivially_copyable_v<T>);
    if (!InPayload(aPos, sizeof(T)))
        return T{};
    // The value is assembled in an unsigned type of the same width, uint32_t for float, and its
    // bits are then reinterpreted. The bytes 0xFE 0xFF become 0xFFFE, which GetInt16 returns as
    // -2, whatever the byte order or alignment rules of the machine.
    std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>, uint32_t, T>> u = 0;
    static_assert(sizeof u == sizeof(T));
    const uint8_t* p = &Data[iOffset + aPos];
    for (size_t i = 0; i < sizeof(T); ++i)
        u |= decltype(u)(decltype(u)(p[i]) << (8 * i));
    return std::bit_cast<T>(u);
}

uint8_t TVLPkt::GetUInt8(uint32_t aPos) const { return ReadLE<uint8_t>(aPos); }
int8_t TVLPkt::GetInt8(uint32_t aPos) const { return ReadLE<int8_t>(aPos); }
uint16_t TVLPkt::GetUInt16(uint32_t aPos) const { return ReadLE<uint16_t>(aPos); }
int16_t TVLPkt::GetInt16(uint32_t aPos) const { return ReadLE<int16_t>(aPos); }
int32_t TVLPkt::GetInt32(uint32_t aPos) const { return ReadLE<int32_t>(aPos); }
uint32_t TVLPkt::GetUInt32(uint32_t aPos) const { return ReadLE<uint32_t>(aPos); }
int64_t TVLPkt::GetInt64(uint32_t aPos) const { return ReadLE<int64_t>(aPos); }
float TVLPkt::GetSingle(uint32_t aPos) const { return ReadLE<float>(aPos); }

const uint8_t* TVLPkt::GetArray(uint32_t aPos, uint32_t aLen) const
{
    return InPayload(aPos, aLen) ? &Data[iOffset + aPos] : nullptr;
}

AnsiString TVLPkt::GetAnsiString(uint32_t aPos, uint32_t aLen) const
{
    AnsiString s;
    if (aLen == 0 || !InPayload(aPos, aLen))
        return s;
    const uint8_t* p = &Data[iOffset + aPos];
    for (uint32_t i = 0; i < aLen; ++i)
        if (p[i] != 0)
            s.append(char(p[i]));
    return s;
}

// -------------------------------------------------------------------------- TVLPktIN

bool TVLPktIN::IsValid()
{
    // Has to run before the data check, which uses iSizeMax, and before any payload reader, which
    // uses iOffset and iSizeUse. What must already be set by the receiving side.
    GetBorders();
    switch (What) {
    case TVLPktType::pkNone:
        return false;
    case TVLPktType::pkAck:
    case TVLPktType::pkNak:
        return true;
    case TVLPktType::pkData:
        return IsValidData();
    }
    return false;
}

bool TVLPktIN::IsValidData() const
{
    // A frame not yet received in full is never valid, whatever the zeros behind it say.
    if (iSizeMax < 2 || iSizeMax > VL_PKT_SIZE || iIndex < iSizeMax)
        return false;
    const uint8_t last = Data[iSizeMax - 1];
    const uint8_t beforeLast = Data[iSizeMax - 2];
    switch (ComType()) {
    case TVLComType::ctTypeEX:
        if (last != ETX)
            return false;
        // An ID of 0 in the frame passes as a match for any expected serial number.
        if (CheckID()) {
            const uint16_t id = Bytes2Word(&Data[VL_PKT_EX_ID_LSB]);
            if (id != 0 && id != SerialID())
                return false;
        }
        // A peer that does not compute checksums sends 0; it is taken on trust.
        if (UseChecksum() && beforeLast != 0 && beforeLast != CalcCheckSum())
            return false;
        return true;
    case TVLComType::ctTypeA:
        if (last != ETX)
            return false;
        return !UseChecksum() || beforeLast == CalcCheckSum();
    case TVLComType::ctTypeSN:
        return !UseChecksum() || last == CalcCheckSum();
    }
    return false;
}

// ------------------------------------------------------------------------- TVLPktOUT

bool TVLPktOUT::CreatePkt(uint32_t ASize, bool aXL)
{
    Clear();
    switch (ComType()) {
    case TVLComType::ctTypeEX: {
        if (ASize > VL_PKT_MAX_PAYLOAD)
            return false;
        // The payload length is fixed here; later writers cannot extend it, since InPayload
        // compares against iSizeUse.
        iSizeUse = ASize;
        uint16_t lengthBits;
        // 1022 is the longest payload of the short form, because 1023 in the length bits is the
        // mark of the extended form. aXL forces the extended form for shorter payloads as well.
        if (ASize < VL_PKT_EX_XL_MARK && !aXL) {
            iSizeMax = ASize + 8;
            iOffset = VL_PKT_EX_BYTE_0;
            bIsXL = false;
            lengthBits = uint16_t(ASize);
        } else {
            iSizeMax = ASize + 10;
            iOffset = VL_PKT_EX_1024_BYTE_0;
            bIsXL = true;
            Data[VL_PKT_EX_1024_SIZE_LSB] = uint8_t(ASize);
            Data[VL_PKT_EX_1024_SIZE_MSB] = uint8_t(ASize >> 8);
            lengthBits = VL_PKT_EX_XL_MARK;
        }
        Data[0] = fSTXByte;
        Data[VL_PKT_EX_SIZE_LSB] = uint8_t(lengthBits);
        // Type 5 with 300 payload bytes (0x12C) gives 0x01 | 0x14 = 0x15 here and 0x2C in the low
        // byte; GetTypeID shifts 0x15 back to 5. Six bits are available, so type IDs range from 0
        // to 63.
        Data[VL_PKT_EX_SIZE_MSB] = uint8_t((lengthBits >> 8) | (TypeID() << 2));
        Data[VL_PKT_EX_ID_LSB] = uint8_t(SerialID());
        Data[VL_PKT_EX_ID_MSB] = uint8_t(SerialID() >> 8);
        Data[iSizeMax - 1] = ETX;
        break;
    }
    case TVLComType::ctTypeA:
        if (ASize > 8)
            return false;
        // The payload of this framing is always 8 bytes: a smaller ASize still gives the full
        // 12-byte frame, with the unused bytes left at 0.
        iSizeUse = 8;
        iSizeMax = 12;
        iOffset = VL_PKT_BYTE_0;
        Data[0] = STX;
        Data[iSizeMax - 1] = ETX;
        break;
    case TVLComType::ctTypeSN:
        // The length byte reads 255 as 256, so a payload of 255 bytes has no encoding.
        if (ASize > 256 || ASize == 255)
            return false;
        iSizeUse = ASize;
        iSizeMax = ASize + 4;
        iOffset = VL_PKT_SN_BYTE_0;
        Data[0] = uint8_t(uint8_t(ChainAdr()) | 0x60);
        Data[VL_PKT_SN_SIZE] = uint8_t(ASize == 256 ? 255 : ASize);
        break;
    }
    // Two bytes behind the frame, outside iSizeMax and so outside the checksum. The largest
    // ctTypeEX frame has 65534 + 10 = 65544 bytes, which puts them exactly on the last two of the
    // buffer.
    Data[iSizeMax] = 0xFF;
    Data[iSizeMax + 1] = 0xFF;
    return true;
}

// Must follow CreatePkt, whose Clear would wipe it. The command sits at byte 1 in all three
// framings.
void TVLPktOUT::InsertCommand(uint8_t ACmd)
{
    Data[1] = ACmd;
}

template <class T>
void TVLPktOUT::WriteLE(uint32_t aPos, T aValue)
{
    if (!InPayload(aPos, sizeof(T)))
        return;
    using U = std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>, uint32_t, T>>;
    const U u = std::bit_cast<U>(aValue);
    uint8_t* p = &Data[iOffset + aPos];
    for (size_t i = 0; i < sizeof(T); ++i)
        p[i] = uint8_t(u >> (8 * i));
}

void TVLPktOUT::InsertUInt8(uint32_t aPos, uint8_t aValue) { WriteLE(aPos, aValue); }
void TVLPktOUT::InsertInt8(uint32_t aPos, int8_t aValue) { WriteLE(aPos, aValue); }
void TVLPktOUT::InsertUInt16(uint32_t aPos, uint16_t aValue) { WriteLE(aPos, aValue); }
void TVLPktOUT::InsertInt16(uint32_t aPos, int16_t aValue) { WriteLE(aPos, aValue); }
void TVLPktOUT::InsertInt32(uint32_t aPos, int32_t aValue) { WriteLE(aPos, aValue); }
void TVLPktOUT::InsertUInt32(uint32_t aPos, uint32_t aValue) { WriteLE(aPos, aValue); }
void TVLPktOUT::InsertSingle(uint32_t aPos, float aValue) { WriteLE(aPos, aValue); }

void TVLPktOUT::InsertArray(uint32_t aPos, uint16_t aLen, const void* aArray)
{
    if (aLen == 0 || !aArray || !InPayload(aPos, aLen))
        return;
    std::memcpy(&Data[iOffset + aPos], aArray, aLen);
}

void TVLPktOUT::InsertAnsiString(uint32_t aPos, uint16_t aLen, const AnsiString& aStr)
{
    // The range check covers the bytes really copied, not aLen, so a short text in a field that
    // reaches past the payload is still written. An empty text writes nothing and does not mark
    // the packet short.
    const uint32_t n = std::min<uint32_t>(aLen, uint32_t(aStr.size()));
    if (n == 0 || !InPayload(aPos, n))
        return;
    std::memcpy(&Data[iOffset + aPos], aStr.constData(), n);
}

void TVLPktOUT::InsertCheckSum()
{
    // With 4 payload bytes a ctTypeEX frame has 12 bytes and its checksum at index 10, before ETX;
    // a ctTypeSN frame has 8 bytes and the checksum at index 7, its last. With checksums switched
    // off the byte becomes 0.
    const uint32_t back = ComType() == TVLComType::ctTypeSN ? 1 : 2;
    if (iSizeMax < back || iSizeMax > VL_PKT_SIZE)
        return;
    Data[iSizeMax - back] = CalcCheckSum();
}

bool TVLPktOUT::CreatePktAT(const AnsiString& ACmd)
{
    Clear();
    const uint32_t n = uint32_t(ACmd.size());
    // Room for CR, LF and the two trailing 0xFF bytes.
    if (n + 4 > VL_PKT_SIZE)
        return false;
    std::memcpy(Data, ACmd.constData(), n);
    Data[n] = '\r';
    Data[n + 1] = '\n';
    iOffset = 0;
    iSizeUse = n;
    iSizeMax = n + 2;
    Data[iSizeMax] = 0xFF;
    Data[iSizeMax + 1] = 0xFF;
    return true;
}
