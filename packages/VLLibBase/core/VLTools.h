// Bit operations, channel masks, the packed measuring interval, seconds as a time
// unit and the two-character user code: the small conversions between the loggers'
// packed words and the programs' values. Bit numbers are taken modulo 32.
#pragma once

#include <cstdint>

#include "VLCodePage.h"

bool TOOL_BitTest(uint32_t value, int bit);
void TOOL_SetBit(uint32_t& value, int bit);
void TOOL_ClrBit(uint32_t& value, int bit);

bool BitTest32ByPos(uint32_t value, uint8_t bit);
void SetBit32ByPos(uint32_t& value, uint8_t bit);
void SetBit32ByMask(uint32_t& value, uint32_t mask);
void SetBit8ByMask(uint8_t& value, uint8_t mask);
void ClrBit8ByMask(uint8_t& value, uint8_t mask);

// The lowest n bits set; 32 or more channels give all bits.
uint32_t SetBit32AllChn(uint8_t n);

// The packed interval: up to 43200 seconds as they are, above that 43200 plus whole
// minutes, at most TOOL_MaxPackedDelta (14 days).
constexpr int32_t TOOL_DeltaSecondsLimit = 43200;
constexpr uint16_t TOOL_MaxPackedDelta = 62640;
// A negative interval has no packed form and packs to 0.
uint16_t TOOL_PackDelta(int32_t seconds);
int32_t TOOL_UnpackDelta(int32_t packed);

// Time unit codes of intervals.
constexpr int32_t TOOL_UnitSeconds = 245;
constexpr int32_t TOOL_UnitMinutes = 246;
constexpr int32_t TOOL_UnitHours = 247;
constexpr int32_t TOOL_UnitDays = 248;
constexpr int32_t TOOL_UnitWeeks = 249;
// The largest unit that divides the seconds exactly; 0 or less gives 0 seconds.
void TOOL_SecondsToUnit(int32_t seconds, int32_t& count, int32_t& unit);
void SplitSeconds(int32_t seconds, int32_t& count, int32_t& unit);

// User code: first character in the low byte; 0 is no user and shows as "*".
uint16_t TOOL_UserInt(const AnsiString& text);
AnsiString TOOL_UserStr(uint16_t code);
