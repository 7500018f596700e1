// Moves between integers and little-endian byte runs of device files and packets,
// and the saturating narrowings the programs apply before writing a word. The
// caller hands a memory block of at least the width moved.
#pragma once

#include <cstdint>

#include "VLCodePage.h"

int32_t FRMT_BytesToInt32(const void* bytes);
uint32_t FRMT_BytesToUInt32(const void* bytes);
uint16_t FRMT_BytesToUInt16(const void* bytes);

void FRMT_LongToBytes(int32_t value, void* bytes);
void FRMT_UInt32ToBytes(uint32_t value, void* bytes);
void FRMT_UInt16ToBytes(uint16_t value, void* bytes);

// The characters up to the first zero byte or maxLen, whichever comes first; no
// block or maxLen 0 gives the empty text.
AnsiString FRMT_BytesToAnsiString(const void* bytes, uint16_t maxLen);

// Above 65535 gives 65535.
uint16_t FRMT_UInt32ToUInt16(uint32_t value);
// Rounded, halves to even, into 0..65535; NaN gives 0.
uint16_t FRMT_DoubleToUInt16(double value);
