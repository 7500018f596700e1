/*
 * Tests a single bit of a byte by shifting it down to position 0: 0x05 gives true for bits 0 and
 * 2.
 */
#include "VLBitTools.h"

bool BitTest8ByPos(uint8_t value, uint8_t bit)
{
    return bit < 8 && ((value >> bit) & 1u);
}
