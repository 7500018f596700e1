// One protocol packet: a fixed frame buffer with the framings the loggers speak, their
// checksum, and typed little-endian access to the payload. TVLPktOUT is filled and sent
// by the actions; TVLPktIN collects what the receive detector hands it.
#pragma once

#include <cstdint>

#include "VLCodePage.h"

enum class TVLComType : uint8_t { ctTypeA = 0, ctTypeEX = 1, ctTypeSN = 2 };
enum class TVLPktType : uint8_t { pkNone = 0, pkAck = 1, pkNak = 2, pkData = 3 };

constexpr uint32_t VL_PKT_SIZE = 65546;
constexpr uint32_t VL_PKT_SND_SIZE = 265;
// The largest payload whose frame and the two trailing 0xFF bytes still fit the buffer.
constexpr uint32_t VL_PKT_MAX_PAYLOAD = 65534;

constexpr uint8_t STX = 2;
constexpr uint8_t ETX = 3;
constexpr uint8_t ACK = 6;
constexpr uint8_t NAK = 21;
constexpr uint8_t VL_POLYNOM = 155;

// ctTypeA byte positions
constexpr uint32_t VL_PKT_CMD = 1;
constexpr uint32_t VL_PKT_BYTE_0 = 2;
// ctTypeEX byte positions
constexpr uint32_t VL_PKT_EX_CMD = 1;
constexpr uint32_t VL_PKT_EX_SIZE_LSB = 2;
constexpr uint32_t VL_PKT_EX_SIZE_MSB = 3;
constexpr uint32_t VL_PKT_EX_ID_LSB = 4;
constexpr uint32_t VL_PKT_EX_ID_MSB = 5;
constexpr uint32_t VL_PKT_EX_BYTE_0 = 6;
constexpr uint32_t VL_PKT_EX_1024_SIZE_LSB = 6;
constexpr uint32_t VL_PKT_EX_1024_SIZE_MSB = 7;
constexpr uint32_t VL_PKT_EX_1024_BYTE_0 = 8;
// ctTypeSN byte positions
constexpr uint32_t VL_PKT_SN_CMD = 1;
constexpr uint32_t VL_PKT_SN_SIZE = 2;
constexpr uint32_t VL_PKT_SN_BYTE_0 = 3;

// The value 1023 in the ten length bits of a ctTypeEX header announces the extended form.
constexpr uint16_t VL_PKT_EX_XL_MARK = 0x3FF;

// The little-endian word at p.
uint16_t Bytes2Word(const uint8_t* p);

class TVLPkt {
public:
    TVLPkt();
    virtual ~TVLPkt() = default;
    TVLPkt(const TVLPkt&) = delete;
    TVLPkt& operator=(const TVLPkt&) = delete;

    uint16_t SerialID() const { return fSerialID; }
    void SetSerialID(uint16_t v) { fSerialID = v; }
    uint8_t TypeID() const { return fTypeID; }
    void SetTypeID(uint8_t v) { fTypeID = v; }
    bool UseChecksum() const { return fUseChecksum; }
    void SetUseChecksum(bool v) { fUseChecksum = v; }
    bool CheckID() const { return fCheckID; }
    void SetCheckID(bool v) { fCheckID = v; }
    TVLComType ComType() const { return fComType; }
    void SetComType(TVLComType v) { fComType = v; }
    uint16_t ChainAdr() const { return fChainAdr; }
    void SetChainAdr(uint16_t v) { fChainAdr = v; }

    void Clear();
    // Receive append; a byte beyond the buffer is dropped.
    void InsertByte(uint8_t aByte);
    // Derives iSizeUse, iSizeMax and iOffset from a received header.
    void GetBorders();
    uint8_t CalcCheckSum() const;
    uint8_t GetCommand() const;
    uint16_t GetSerialID() const;
    uint8_t GetTypeID() const;

    // Typed readers at payload offset aPos. The payload length comes from the peer, so
    // a read that reaches past the payload (iSizeUse) or past the buffer gives 0 and
    // marks the packet short; a caller that finds IsShort() treats the reply as
    // unexpected instead of acting on zeros.
    uint8_t GetByte(uint32_t aPos) const { return GetUInt8(aPos); }
    uint8_t GetUInt8(uint32_t aPos) const;
    int8_t GetInt8(uint32_t aPos) const;
    uint16_t GetWord(uint32_t aPos) const { return GetUInt16(aPos); }
    uint16_t GetUInt16(uint32_t aPos) const;
    int16_t GetInteger(uint32_t aPos) const { return GetInt16(aPos); }
    int16_t GetInt16(uint32_t aPos) const;
    int32_t GetLongint(uint32_t aPos) const { return GetInt32(aPos); }
    int32_t GetInt32(uint32_t aPos) const;
    uint32_t GetUInt32(uint32_t aPos) const;
    int64_t GetInt64(uint32_t aPos) const;
    float GetSingle(uint32_t aPos) const;
    // The address of aLen payload bytes from aPos, or nullptr (and short) when they
    // are not all inside the payload.
    const uint8_t* GetArray(uint32_t aPos, uint32_t aLen = 1) const;
    // The aLen bytes from aPos as text; zero bytes are skipped, they do not end it.
    // A range past the payload gives the empty text and marks the packet short.
    AnsiString GetAnsiString(uint32_t aPos, uint32_t aLen) const;

    // A reader or writer reached outside the payload since the last Clear.
    bool IsShort() const { return fShort; }

    bool bIsXL = false;
    TVLPktType What = TVLPktType::pkNone;
    uint8_t Data[VL_PKT_SIZE];
    uint32_t iIndex = 0;
    uint32_t iSizeMax = 0;
    uint32_t iSizeUse = 0;
    uint32_t iOffset = 0;

protected:
    // True when payload bytes [aPos, aPos+aLen) lie inside the payload and the buffer;
    // otherwise marks the packet short.
    bool InPayload(uint32_t aPos, uint32_t aLen) const;

private:
    template <class T>
    T ReadLE(uint32_t aPos) const;

    uint16_t fSerialID = 0;
    uint8_t fTypeID = 0;
    bool fUseChecksum = false;
    bool fCheckID = false;
    TVLComType fComType = TVLComType::ctTypeEX;
    uint16_t fChainAdr = 0;
    mutable bool fShort = false;
};

class TVLPktIN : public TVLPkt {
public:
    bool IsValid();
    bool IsValidData() const;
};

class TVLPktOUT : public TVLPkt {
public:
    uint8_t STXByte() const { return fSTXByte; }
    void SetSTXByte(uint8_t v) { fSTXByte = v; }

    // Clears the packet and lays out a frame for an ASize-byte payload. A payload the
    // framing cannot carry (above 65534 bytes for ctTypeEX) is refused: false, and the
    // packet stays cleared.
    bool CreatePkt(uint32_t ASize, bool aXL = false);
    void InsertCommand(uint8_t ACmd);

    using TVLPkt::InsertByte;
    // Typed writers at payload offset aPos. A value that does not fit inside the
    // payload is not written (the frame around it stays intact) and marks the packet short.
    void InsertByte(uint32_t aPos, uint8_t aValue) { InsertUInt8(aPos, aValue); }
    void InsertUInt8(uint32_t aPos, uint8_t aValue);
    void InsertInt8(uint32_t aPos, int8_t aValue);
    void InsertWord(uint32_t aPos, uint16_t aValue) { InsertUInt16(aPos, aValue); }
    void InsertUInt16(uint32_t aPos, uint16_t aValue);
    void InsertInt16(uint32_t aPos, int16_t aValue);
    void InsertInteger(uint32_t aPos, int16_t aValue) { InsertInt16(aPos, aValue); }
    void InsertLongint(uint32_t aPos, int32_t aValue) { InsertInt32(aPos, aValue); }
    void InsertInt32(uint32_t aPos, int32_t aValue);
    void InsertUInt32(uint32_t aPos, uint32_t aValue);
    void InsertSingle(uint32_t aPos, float aValue);
    void InsertArray(uint32_t aPos, uint16_t aLen, const void* aArray);
    // Copies the first min(aLen, text length) bytes; nothing is padded.
    void InsertAnsiString(uint32_t aPos, uint16_t aLen, const AnsiString& aStr);
    void InsertCheckSum();
    // A text followed by CR LF as a frame without checksum.
    bool CreatePktAT(const AnsiString& ACmd);

private:
    template <class T>
    void WriteLE(uint32_t aPos, T aValue);

    uint8_t fSTXByte = 0;
};
