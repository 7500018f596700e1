/*
 * Empties, tests and counts a channel set held in four 32-bit words.
 */
#include "VLChannels.h"

#include <bit>

void CHN_Clear(TChnMask& AMask)
{
    for (uint32_t& w : AMask.Words)
        w = 0;
}

bool CHN_Selected(int index, const TChnMask& AMask)
{
    if (index < 0 || index > 127)
        return false;
    // Channel 37 is bit 5 of word 1.
    return (AMask.Words[index / 32] >> (index % 32)) & 1u;
}

int CHN_NumOfSelected(const TChnMask& AMask)
{
    int n = 0;
    for (uint32_t w : AMask.Words)
        n += std::popcount(w);
    return n;
}
