// The 128-bit set of a probe logger's recorded channels. Channel i is bit (i mod 32)
// of word (i div 32); in files and packets the words travel little-endian, word 0 first.
#pragma once

#include <cstdint>

struct TChnMask {
    uint32_t Words[4];
};

void CHN_Clear(TChnMask& AMask);
// Indexes outside 0..127 are never selected.
bool CHN_Selected(int index, const TChnMask& AMask);
int CHN_NumOfSelected(const TChnMask& AMask);
