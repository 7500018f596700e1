// A byte buffer with typed little-endian access at 16-bit offsets: the payload of
// packets and the fixed blocks of device files are built and read through it.
//
// Every access stays inside the buffer: a value or field that does not fit wholly
// at its offset reads as 0 (the empty text) and is not written at all; the writers
// return whether they wrote. The file operations raise EInOutError.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "VLCodePage.h"

class TVLBytes {
public:
    explicit TVLBytes(int32_t size = 0);
    virtual ~TVLBytes() = default;

    // Resets bIsChangedByClient and zeroes every byte.
    virtual void Clear();

    // Keeps the leading bytes and zero-fills new ones; a negative size is 0.
    void SetBufferSize(int32_t size);
    int32_t GetBufferSize() const { return i32Size; }
    // The buffer itself, not a copy.
    QByteArray& GetBufferData() { return pData; }
    const QByteArray& GetBufferData() const { return pData; }

    bool InsertUInt8(uint16_t offset, uint8_t value);
    bool InsertInt8(uint16_t offset, int8_t value);
    bool InsertByte(uint16_t offset, uint8_t value);
    bool InsertUInt16(uint16_t offset, uint16_t value);
    bool InsertInt16(uint16_t offset, int16_t value);
    bool InsertWord(uint16_t offset, uint16_t value);
    // A 16-bit value, as the run time's Integer of the original layout.
    bool InsertInteger(uint16_t offset, int16_t value);
    bool InsertUInt32(uint16_t offset, uint32_t value);
    bool InsertInt32(uint16_t offset, int32_t value);
    bool InsertLongint(uint16_t offset, int32_t value);
    bool InsertSingle(uint16_t offset, float value);
    // Single precision, like InsertSingle.
    bool InsertFloat(uint16_t offset, float value);
    bool InsertUInt64(uint16_t offset, uint64_t value);
    bool InsertInt64(uint16_t offset, int64_t value);
    bool InsertDouble(uint16_t offset, double value);

    uint8_t GetUInt8(uint16_t offset) const;
    int8_t GetInt8(uint16_t offset) const;
    uint8_t GetByte(uint16_t offset) const;
    uint16_t GetUInt16(uint16_t offset) const;
    int16_t GetInt16(uint16_t offset) const;
    uint16_t GetWord(uint16_t offset) const;
    int16_t GetInteger(uint16_t offset) const;
    uint32_t GetUInt32(uint16_t offset) const;
    int32_t GetInt32(uint16_t offset) const;
    float GetSingle(uint16_t offset) const;
    float GetFloat(uint16_t offset) const;
    int64_t GetInt64(uint16_t offset) const;
    uint64_t GetUInt64(uint16_t offset) const;
    double GetDouble(uint16_t offset) const;

    // Zeroes the field, then copies the first min(fieldLen, text length) characters.
    bool InsertAnsiString(uint16_t offset, uint16_t fieldLen, const AnsiString& text);
    // The non-zero bytes of the field in order (zero bytes are skipped, not an end).
    AnsiString GetAnsiString(uint16_t offset, uint16_t fieldLen) const;

    // Writes this whole buffer into target at offset; returns offset + size (mod 65536).
    uint16_t ToBytes(TVLBytes& target, uint16_t offset) const;
    // Copies length bytes of source from offset to the start of this buffer; returns
    // offset + length (mod 65536).
    uint16_t FromBytes(const TVLBytes& source, uint16_t offset, uint16_t length);
    // Copies the source's bytes (the low 16 bits of its size) to the start of this
    // buffer, whose size stays.
    bool CopyFrom(const TVLBytes& source);

    // Replaces the file whole (a failed write leaves the old file); raises EInOutError.
    void SaveToBinFile(const QString& fileName) const;
    // Clear, then reads the buffer's size in bytes; a missing, unreadable or short file
    // raises EInOutError (the buffer then holds what was read).
    void ReadFromBinFile(const QString& fileName);

    // A flag for the owner; only Clear touches it.
    bool bIsChangedByClient = false;

protected:
    bool fits(uint16_t offset, qsizetype width) const { return qsizetype(offset) + width <= pData.size(); }

    QByteArray pData;
    int32_t i32Size = 0;

private:
    template <class T>
    bool put(uint16_t offset, T value);
    template <class T>
    T get(uint16_t offset) const;
};
