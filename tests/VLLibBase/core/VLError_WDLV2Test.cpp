/*
 * Checks error codes, the 16-entry error list, and the masks that tell which ports and channels
 * have changed or are to be cleared. Tables put inputs beside expected results, while the list and
 * clear-mask tests take one object through a sequence of calls and look at its public fields after
 * each stage.
 */
#include <gtest/gtest.h>

#include "VLChangeStatus.h"
#include "VLError_WDLV2.h"

TEST(VLError_WDLV2, Codes)
{
    struct Row {
        uint8_t dtc, spn;
        int code;
    };
    // The dtc fills the high byte and the spn the low one: 16384 is 64 * 256 + 0 and 16897 is 66 *
    // 256 + 1.
    const Row rows[] = {
        {DTC_EE_CAPACITY_ERR, SPN_BACKUP_DRIVE, 16897},
        {DTC_NONE, SPN_INSTALL_DRIVE, 0},
        {DTC_EE_ERROR, SPN_INSTALL_DRIVE, 16384},
        {255, 255, 65535},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(GenCode(r.dtc, r.spn), r.code);
        EXPECT_EQ(TVLErrorWDL(r.dtc, r.spn, TVLErrorPrio::epWARNING, TVLErrorStatus::esACTIVE).GetCode(), r.code);
    }
    EXPECT_FALSE(STR_DTC(DTC_RESTART_WD).isEmpty());
    EXPECT_TRUE(STR_DTC(200).isEmpty());
}

TEST(VLError_WDLV2, ListKeepsTheFirstSixteen)
{
    TVLErrorHandlerWDL list;
    // Adds 16 to 19 must return false and leave the first sixteen entries in place, so Item(15)
    // still has dtc 15.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(list.Add(uint8_t(i), 0, TVLErrorPrio::epNORMALERR, TVLErrorStatus::esACTIVE), i < FSP_MAX_ERROR);
    ASSERT_EQ(list.Count(), 16);
    EXPECT_EQ(list.Item(15)->iDTC, 15);
    EXPECT_EQ(list.Item(16), nullptr);
    EXPECT_EQ(list.Item(-1), nullptr);

    TVLErrorWDL* e = list.Item(3);
    e->Clear();
    EXPECT_EQ(e->iDTC, 0);
    EXPECT_EQ(e->iSPN, 0);
    EXPECT_EQ(e->Priority, TVLErrorPrio::epINFO);
    EXPECT_EQ(e->Status, TVLErrorStatus::esINACTIVE);

    list.Item(4)->SetInactive();
    EXPECT_EQ(list.Item(4)->Status, TVLErrorStatus::esINACTIVE);
    EXPECT_EQ(list.Item(4)->Priority, TVLErrorPrio::epNORMALERR);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(VLChangeStatus, PortBits)
{
    struct Row {
        uint8_t cha;
        bool changed, removed;
    };
    // Bit 7 alone means removed and a set bit among the lower seven means changed, so 0xC0 is
    // both.
    const Row rows[] = {{0x00, false, false}, {0x80, false, true}, {0x01, true, false},
                        {0x7F, true, false}, {0xC0, true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.cha));
        TVLChangeStatus c;
        c.ui8MaskCHA_PB[6] = r.cha;
        EXPECT_EQ(c.IsChangedPB(6), r.changed);
        EXPECT_EQ(c.IsRemovedPB(6), r.removed);
        c.CalcMaskCHA_PB();
        EXPECT_EQ(c.ui32MaskCHA_PB, r.changed ? 1u << 6 : 0u);
        EXPECT_EQ(c.IsChangedAnyPB(), r.changed);
        EXPECT_FALSE(c.IsChangedPB(8));
        EXPECT_FALSE(c.IsRemovedPB(255));
    }
}

TEST(VLChangeStatus, ClearMasksAccumulateAndClearSeparately)
{
    TVLChangeStatus c;
    c.SetCLR_PB(0, 0x01);
    c.SetCLR_PB(0, 0x04);
    c.SetCLR_PB(8, 0xFF);  // no such port
    EXPECT_EQ(c.ui8MaskCLR_PB[0], 0x05);
    c.SetCLR_Chn_DI(0x80000000u);
    c.SetCLR_Chn_DI(1);
    EXPECT_EQ(c.ui32MaskCLR_Chn_DI, 0x80000001u);
    c.SetCLR_Sen_AO(0x10);
    EXPECT_EQ(c.ui8MaskCLR_Sen_AO, 0x10);

    c.ui32MaskCHA_Chn_AI = 4;
    EXPECT_TRUE(c.IsChangedAI());
    EXPECT_FALSE(c.IsChangedDO());
    // ClearCLR has to leave the CHA masks standing, so clearing one group does not lose the
    // changes noted in the other.
    c.ClearCLR();
    EXPECT_TRUE(c.IsChangedAI());
    EXPECT_EQ(c.ui8MaskCLR_PB[0], 0);
    EXPECT_EQ(c.ui32MaskCLR_Chn_DI, 0u);
    c.ClearCHA();
    EXPECT_FALSE(c.IsChangedAI());
}
