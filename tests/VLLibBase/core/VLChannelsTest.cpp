/*
 * Checks that channel n of a 128-channel mask is bit n % 32 of word n / 32, that the count agrees
 * with the selected bits, and that indexes outside 0 to 127 read as not selected.
 */
#include <gtest/gtest.h>

#include <set>

#include "VLChannels.h"

TEST(VLChannels, MaskCases)
{
    struct Row {
        TChnMask mask;
        std::set<int> selected;
    };
    // Bit 31 of word 3 is channel 3 * 32 + 31 = 127.
    const Row rows[] = {
        {{{0, 0, 0, 0}}, {}},
        {{{0x00000005, 0, 0, 0x80000000}}, {0, 2, 127}},
        {{{0, 1, 0, 0}}, {32}},
        {{{0x80000000, 0, 0x00000001, 0}}, {31, 64}},
        {{{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}}, {}},  // all, checked below
    };
    for (const Row& r : rows) {
        const bool all = r.mask.Words[0] == 0xFFFFFFFF;
        EXPECT_EQ(CHN_NumOfSelected(r.mask), all ? 128 : int(r.selected.size()));
        for (int i = 0; i < 128; ++i)
            EXPECT_EQ(CHN_Selected(i, r.mask), all || r.selected.count(i) == 1) << "channel " << i;
        EXPECT_FALSE(CHN_Selected(-1, r.mask));
        EXPECT_FALSE(CHN_Selected(128, r.mask));
    }
}

TEST(VLChannels, ClearEmptiesTheMask)
{
    TChnMask m{{0x12345678, 0x9ABCDEF0, 1, 0x80000000}};
    CHN_Clear(m);
    EXPECT_EQ(CHN_NumOfSelected(m), 0);
    for (int i = 0; i < 128; ++i)
        EXPECT_FALSE(CHN_Selected(i, m));
}
