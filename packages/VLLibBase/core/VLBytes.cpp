/*
 * Stores and reads numbers, texts and whole blocks in one byte array, with the same byte order on
 * any host. The typed methods only pick a type for the templates put and get, which check the
 * range with fits and then go through an unsigned integer of the same width. SetBufferSize sets
 * i32Size and the length of pData together, but pData can also be resized through GetBufferData,
 * so the range checks go by pData itself.
 */
#include "VLBytes.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <cstring>
#include <type_traits>

#include "VLErrors.h"

namespace {
// Floating-point values travel as the bit pattern of the same width.
template <class T>
using TBits = std::conditional_t<sizeof(T) == 1, quint8,
                                 std::conditional_t<sizeof(T) == 2, quint16,
                                                    std::conditional_t<sizeof(T) == 4, quint32, quint64>>>;
}  // namespace

// Clear is virtual, but during construction this class's own version runs, not an override.
TVLBytes::TVLBytes(int32_t size)
{
    SetBufferSize(size);
    Clear();
}

void TVLBytes::Clear()
{
    // The size stays, since fill without a length only overwrites the bytes already there.
    bIsChangedByClient = false;
    pData.fill('\0');
}

void TVLBytes::SetBufferSize(int32_t size)
{
    if (size < 0)
        size = 0;
    const qsizetype old = pData.size();
    pData.resize(size);
    // resize leaves added bytes uninitialised, so they are zeroed here: growing from 4 to 10
    // clears bytes 4 to 9.
    if (size > old)
        std::memset(pData.data() + old, 0, size_t(size - old));
    i32Size = size;
}

// InsertUInt16(2, 0x1234) puts 0x34 at offset 2 and 0x12 at offset 3, and needs a buffer of at
// least 4 bytes.
template <class T>
bool TVLBytes::put(uint16_t offset, T value)
{
    if (!fits(offset, sizeof(T)))
        return false;
    TBits<T> bits;
    // Copying the bits avoids a numeric conversion: 1.0f becomes 0x3F800000 and is stored as 00 00
    // 80 3F.
    std::memcpy(&bits, &value, sizeof(T));
    qToLittleEndian<TBits<T>>(bits, pData.data() + offset);
    return true;
}

// The reverse of put. A result of 0 can mean a stored zero or an offset that does not fit, so a
// caller who must know has to compare the size first.
template <class T>
T TVLBytes::get(uint16_t offset) const
{
    if (!fits(offset, sizeof(T)))
        return T(0);
    const TBits<T> bits = qFromLittleEndian<TBits<T>>(pData.constData() + offset);
    T value;
    std::memcpy(&value, &bits, sizeof(T));
    return value;
}

// The type of value decides how many bytes are written, so changing a parameter type here changes
// the layout.
bool TVLBytes::InsertUInt8(uint16_t offset, uint8_t value) { return put(offset, value); }
bool TVLBytes::InsertInt8(uint16_t offset, int8_t value) { return put(offset, value); }
bool TVLBytes::InsertByte(uint16_t offset, uint8_t value) { return put(offset, value); }
bool TVLBytes::InsertUInt16(uint16_t offset, uint16_t value) { return put(offset, value); }
bool TVLBytes::InsertInt16(uint16_t offset, int16_t value) { return put(offset, value); }
bool TVLBytes::InsertWord(uint16_t offset, uint16_t value) { return put(offset, value); }
bool TVLBytes::InsertInteger(uint16_t offset, int16_t value) { return put(offset, value); }
bool TVLBytes::InsertUInt32(uint16_t offset, uint32_t value) { return put(offset, value); }
bool TVLBytes::InsertInt32(uint16_t offset, int32_t value) { return put(offset, value); }
bool TVLBytes::InsertLongint(uint16_t offset, int32_t value) { return put(offset, value); }
bool TVLBytes::InsertSingle(uint16_t offset, float value) { return put(offset, value); }
bool TVLBytes::InsertFloat(uint16_t offset, float value) { return put(offset, value); }
bool TVLBytes::InsertUInt64(uint16_t offset, uint64_t value) { return put(offset, value); }
bool TVLBytes::InsertInt64(uint16_t offset, int64_t value) { return put(offset, value); }
bool TVLBytes::InsertDouble(uint16_t offset, double value) { return put(offset, value); }

// A return type cannot be deduced, so each getter names the type, which must have the width its
// Insert counterpart wrote.
uint8_t TVLBytes::GetUInt8(uint16_t offset) const { return get<uint8_t>(offset); }
int8_t TVLBytes::GetInt8(uint16_t offset) const { return get<int8_t>(offset); }
uint8_t TVLBytes::GetByte(uint16_t offset) const { return get<uint8_t>(offset); }
uint16_t TVLBytes::GetUInt16(uint16_t offset) const { return get<uint16_t>(offset); }
int16_t TVLBytes::GetInt16(uint16_t offset) const { return get<int16_t>(offset); }
uint16_t TVLBytes::GetWord(uint16_t offset) const { return get<uint16_t>(offset); }
int16_t TVLBytes::GetInteger(uint16_t offset) const { return get<int16_t>(offset); }
uint32_t TVLBytes::GetUInt32(uint16_t offset) const { return get<uint32_t>(offset); }
int32_t TVLBytes::GetInt32(uint16_t offset) const { return get<int32_t>(offset); }
float TVLBytes::GetSingle(uint16_t offset) const { return get<float>(offset); }
float TVLBytes::GetFloat(uint16_t offset) const { return get<float>(offset); }
int64_t TVLBytes::GetInt64(uint16_t offset) const { return get<int64_t>(offset); }
uint64_t TVLBytes::GetUInt64(uint16_t offset) const { return get<uint64_t>(offset); }
double TVLBytes::GetDouble(uint16_t offset) const { return get<double>(offset); }

bool TVLBytes::InsertAnsiString(uint16_t offset, uint16_t fieldLen, const AnsiString& text)
{
    if (!fits(offset, fieldLen))
        return false;
    char* field = pData.data() + offset;
    std::memset(field, 0, fieldLen);
    // A text that fills the field gets no closing zero: with fieldLen 4, "ABCDEF" is stored as
    // ABCD and "AB" as AB followed by two zeros.
    std::memcpy(field, text.constData(), size_t(std::min<qsizetype>(fieldLen, text.size())));
    return true;
}

AnsiString TVLBytes::GetAnsiString(uint16_t offset, uint16_t fieldLen) const
{
    AnsiString s;
    if (!fits(offset, fieldLen))
        return s;
    // The wide counter keeps offset + fieldLen from wrapping at 65536. The bytes 41 00 42 read as
    // "AB".
    for (qsizetype i = offset; i < qsizetype(offset) + fieldLen; ++i)
        if (pData.at(i) != '\0')
            s += pData.at(i);
    return s;
}

// The returned offset lets blocks be written one after another. It moves on even when the block
// does not fit and target stays untouched, so it is no sign of success.
uint16_t TVLBytes::ToBytes(TVLBytes& target, uint16_t offset) const
{
    if (target.fits(offset, pData.size()))
        std::memmove(target.pData.data() + offset, pData.constData(), size_t(pData.size()));
    return uint16_t(offset + i32Size);
}

uint16_t TVLBytes::FromBytes(const TVLBytes& source, uint16_t offset, uint16_t length)
{
    // Both ends are checked: source must hold the range and this buffer must have room for length
    // bytes, otherwise nothing is copied. memmove allows source to be this same buffer.
    if (source.fits(offset, length) && fits(0, length))
        std::memmove(pData.data(), source.pData.constData() + offset, length);
    return uint16_t(offset + length);
}

bool TVLBytes::CopyFrom(const TVLBytes& source)
{
    // The second limit keeps the read inside the source when its array is shorter than its
    // recorded size.
    const qsizetype n = std::min<qsizetype>(source.i32Size & 0xFFFF, source.pData.size());
    // A source larger than this buffer is not copied in part.
    if (!fits(0, n))
        return false;
    std::memmove(pData.data(), source.pData.constData(), size_t(n));
    return true;
}

void TVLBytes::SaveToBinFile(const QString& fileName) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EInOutError("Cannot create file \"" + fileName.toStdString() + "\": " + file.errorString().toStdString(),
                          int(file.error()));
    const qsizetype n = std::min<qsizetype>(i32Size, pData.size());
    // commit puts the new file in place of the old one and runs only after a complete write. If an
    // exception leaves before that, QSaveFile drops its temporary file.
    if (file.write(pData.constData(), n) != n || !file.commit())
        throw EInOutError("Cannot write file \"" + fileName.toStdString() + "\": " + file.errorString().toStdString(),
                          int(file.error()));
}

void TVLBytes::ReadFromBinFile(const QString& fileName)
{
    // Cleared before opening, so after any failure the bytes that were not read are zero and not
    // left from earlier content.
    Clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError("Cannot open file \"" + fileName.toStdString() + "\": " + file.errorString().toStdString(),
                          int(file.error()));
    // The buffer must be sized beforehand, as its size decides how much is read; further bytes in
    // a longer file are ignored.
    const qsizetype want = pData.size();
    const qint64 got = file.read(pData.data(), want);
    if (got < 0)
        throw EInOutError("Cannot read file \"" + fileName.toStdString() + "\": " + file.errorString().toStdString(),
                          int(file.error()));
    if (got < want)
        throw EInOutError("Read beyond end of file \"" + fileName.toStdString() + "\"");
}
