// Bit test of a byte, for the 8-bit status and flag bytes of the loggers.
#pragma once

#include <cstdint>

// Bit numbers 8 and above always test false.
bool BitTest8ByPos(uint8_t value, uint8_t bit);
