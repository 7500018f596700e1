/*
 * Converts between packed words and plain values; each function works from its arguments alone and
 * keeps no state between calls. The ByPos bit functions and SplitSeconds forward to their TOOL_
 * counterparts, so both sets of names behave alike. TOOL_PackDelta and TOOL_UnpackDelta share one
 * breakpoint and must change together.
 */
#include "VLTools.h"

#include <algorithm>
#include <cstdint>

bool TOOL_BitTest(uint32_t value, int bit)
{
    // The mask keeps the shift defined, since a shift by 32 or more is not: bit 32 tests bit 0,
    // and bit -1 tests bit 31.
    return (value >> (unsigned(bit) & 31u)) & 1u;
}

void TOOL_SetBit(uint32_t& value, int bit)
{
    value |= 1u << (unsigned(bit) & 31u);
}

void TOOL_ClrBit(uint32_t& value, int bit)
{
    value &= ~(1u << (unsigned(bit) & 31u));
}

bool BitTest32ByPos(uint32_t value, uint8_t bit)
{
    return TOOL_BitTest(value, bit);
}

void SetBit32ByPos(uint32_t& value, uint8_t bit)
{
    TOOL_SetBit(value, bit);
}

void SetBit32ByMask(uint32_t& value, uint32_t mask)
{
    value |= mask;
}

void SetBit8ByMask(uint8_t& value, uint8_t mask)
{
    value = uint8_t(value | mask);
}

void ClrBit8ByMask(uint8_t& value, uint8_t mask)
{
    value = uint8_t(value & ~mask);
}

uint32_t SetBit32AllChn(uint8_t n)
{
    // A shift by 32 would be undefined, hence the separate case; n = 3 gives 8 - 1 = 7.
    return n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1u;
}

uint16_t TOOL_PackDelta(int32_t seconds)
{
    // The low 16 bits of a negative count would unpack to an interval of days.
    if (seconds <= 0)
        return 0;
    if (seconds <= TOOL_DeltaSecondsLimit)
        return uint16_t(seconds);
    // The division drops odd seconds: 43300 packs to 43200 + 1, which unpacks to 43260.
    const int32_t minutes = (seconds - TOOL_DeltaSecondsLimit) / 60;
    return uint16_t(TOOL_DeltaSecondsLimit + std::min(minutes, int32_t(TOOL_MaxPackedDelta - TOOL_DeltaSecondsLimit)));
}

int32_t TOOL_UnpackDelta(int32_t packed)
{
    if (packed <= TOOL_DeltaSecondsLimit)
        return packed;
    const int64_t seconds = int64_t(packed - TOOL_DeltaSecondsLimit) * 60 + TOOL_DeltaSecondsLimit;
    return int32_t(std::min<int64_t>(seconds, INT32_MAX));
}

void TOOL_SecondsToUnit(int32_t seconds, int32_t& count, int32_t& unit)
{
    if (seconds <= 0) {
        count = 0;
        unit = TOOL_UnitSeconds;
        return;
    }
    // Largest unit first, because the first exact divisor wins: 5400 fails at 3600 and gives 90
    // minutes.
    static const struct {
        int32_t size, unit;
    } units[] = {{604800, TOOL_UnitWeeks}, {86400, TOOL_UnitDays}, {3600, TOOL_UnitHours}, {60, TOOL_UnitMinutes}};
    for (const auto& u : units)
        if (seconds % u.size == 0) {
            count = seconds / u.size;
            unit = u.unit;
            return;
        }
    count = seconds;
    unit = TOOL_UnitSeconds;
}

void SplitSeconds(int32_t seconds, int32_t& count, int32_t& unit)
{
    TOOL_SecondsToUnit(seconds, count, unit);
}

uint16_t TOOL_UserInt(const AnsiString& text)
{
    AnsiString t = text.left(2);
    // A short text is padded with spaces, so "A" gives 65 + 256 × 32 = 8257.
    while (t.size() < 2)
        t += ' ';
    return uint16_t(uint8_t(t.at(0)) + 256 * uint8_t(t.at(1)));
}

AnsiString TOOL_UserStr(uint16_t code)
{
    if (code == 0)
        return AnsiString("*");
    auto shown = [](uint8_t b) { return b >= 32 && b <= 127 ? char(b) : ' '; };
    AnsiString s;
    s += shown(uint8_t(code & 0xFF));
    s += shown(uint8_t(code >> 8));
    return s;
}
