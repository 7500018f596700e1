// Column layouts of both families: bounded appends, the reset of a WDL item, and the
// parameters a probe-family column takes from its channel.
#include <gtest/gtest.h>

#include "VLDecl.h"
#include "VLPad.h"
#include "VLPad_WDLV2.h"
#include "VLTarget_WDLV2.h"

TEST(VLPad, AppendStopsAtTheLastItemAndStartsEachItemFresh)
{
    TVLPad pad;
    for (int i = 0; i < MAX_PAD_ITEMS; ++i) {
        TVLPadItem* item = pad.Append();
        ASSERT_NE(item, nullptr) << i;
        item->What = PAD_DTA_SEN;
        item->Sensor = reinterpret_cast<TSensor*>(8);
    }
    EXPECT_TRUE(pad.IsFull());
    EXPECT_EQ(pad.Append(), nullptr);
    EXPECT_EQ(pad.NumOfItem, MAX_PAD_ITEMS);
    EXPECT_EQ(pad.Item(MAX_PAD_ITEMS), nullptr);
    EXPECT_EQ(pad.Item(-1), nullptr);
    pad.Clear();
    const TVLPadItem* again = pad.Append();
    EXPECT_EQ(again->What, PAD_DTA_NONE);
    EXPECT_EQ(again->Sensor, nullptr);
    EXPECT_EQ(again->SenChn, -1);
}

TEST(VLPad_WDLV2, ClearKeepsModeUnitAndSeparatorAndResetsTheRest)
{
    TVLPadItemWDL item;
    item.What = PAD_WDL_SEN;
    item.Group = WDL_GROUP_PB;
    item.GroupIdx = 3;
    item.GroupSubIdx = 2;
    item.RecIdx = 7;
    item.ModeID = 2;
    item.UnitID = 36;
    item.Len = 6;
    item.Prec = 1;
    item.Alignment = saRight;
    item.Dot = u',';
    item.FormatStr = QStringLiteral("%d");
    TSenWDL sen;
    item.Sensor = &sen;
    item.SenTypeIdx = 4;
    ClearPadItemWDL(item);
    EXPECT_EQ(item.What, 0);
    EXPECT_EQ(item.Group, 0);
    EXPECT_EQ(item.GroupIdx, -1);
    EXPECT_EQ(item.GroupSubIdx, -1);
    EXPECT_EQ(item.RecIdx, -1);
    EXPECT_EQ(item.Len, 10);
    EXPECT_EQ(item.Prec, 3);
    EXPECT_EQ(item.Alignment, saNone);
    EXPECT_TRUE(item.FormatStr.isEmpty());
    EXPECT_EQ(item.Sensor, nullptr);
    EXPECT_EQ(item.SenTypeIdx, 0);
    EXPECT_EQ(item.ModeID, 2);
    EXPECT_EQ(item.UnitID, 36);
    EXPECT_EQ(item.Dot, u',');
}

TEST(VLPad_WDLV2, HoldsAFullyEquippedLoggerWithRawColumnsAndRefusesAnItemBeyondItsRoom)
{
    TVLPad_WDLV2 pad;
    // 5 time columns, a value and a raw column for each of 64 probe channels and 32
    // analog inputs, 32 digital inputs, marker, log: what the table builds at most.
    for (int i = 0; i < 5 + 2 * (64 + 32) + 32 + 2; ++i)
        ASSERT_NE(pad.Append(), nullptr) << i;
    while (!pad.IsFull())
        ASSERT_NE(pad.Append(), nullptr);
    EXPECT_EQ(pad.Append(), nullptr);
    EXPECT_EQ(pad.NumOfItem, MAX_PAD_ITEMS_WDL);
    EXPECT_GE(MAX_PAD_ITEMS_WDL, 231);
    // Copied by value between builders and tables.
    pad.Items[0].FormatStr = QStringLiteral("dd.mm.yyyy");
    TVLPad_WDLV2 copy = pad;
    pad.Items[0].FormatStr.clear();
    EXPECT_EQ(copy.Items[0].FormatStr, QStringLiteral("dd.mm.yyyy"));
}

// Each quantity its own format, a mode only for pressure and level; a channel of another
// kind plain in its own unit, 6 characters with 2 decimals, whatever the item held.
TEST(VLPad_WDLV2, ProbeFormatByQuantity)
{
    const TVLProbeFormatsWDL formats{{2, 36, 8, 3}, {9, 51, 5, 1}, {9, 67, 7, 0}, {9, 83, 4, 2}, {9, 145, 6, 0}};
    const struct {
        int kind, unit;
        int mode, unitId, len, prec;
    } rows[] = {{SENSOR_ID_PRS, UNIT_ID_PRS_MBAR, 2, 36, 8, 3}, {SENSOR_ID_PRS_ABS, UNIT_ID_PRS_MBAR, 2, 36, 8, 3},
                {SENSOR_ID_LVL, UNIT_ID_LVL_MM, 2, 36, 8, 3},     {SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 0, 51, 5, 1},
                {SENSOR_ID_CND, UNIT_ID_CND_US, 0, 67, 7, 0},     {SENSOR_ID_PHV, UNIT_ID_PHV_PH1000, 0, 83, 4, 2},
                {SENSOR_ID_RDX, UNIT_ID_VLT_MV, 0, 145, 6, 0},    {SENSOR_ID_VLT, UNIT_ID_VLT_V, 0, UNIT_ID_VLT_V, 6, 2},
                {97, 0, 0, 0, 6, 2}};
    for (const auto& r : rows) {
        TSenWDL s;
        s.Init(20, r.kind, r.unit, 1000, 0, 1000, WDL_GROUP_PB, 0, 0, -1);
        TVLPadItemWDL item;
        item.ModeID = 4;
        item.UnitID = 99;
        item.Len = 1;
        item.Prec = 9;
        WDL_SetProbeFormat(item, s, formats);
        EXPECT_EQ(item.ModeID, r.mode) << r.kind;
        EXPECT_EQ(item.UnitID, r.unitId) << r.kind;
        EXPECT_EQ(item.Len, r.len) << r.kind;
        EXPECT_EQ(item.Prec, r.prec) << r.kind;
    }
    // Widths and decimals beyond a byte stay at its bounds.
    TSenWDL t;
    t.Init(20, SENSOR_ID_TMP, UNIT_ID_TMP_C, 1000, 0, 1000, WDL_GROUP_PB, 0, 0, -1);
    TVLPadItemWDL item;
    WDL_SetProbeFormat(item, t, {{}, {0, 51, 300, -1}, {}, {}, {}});
    EXPECT_EQ(item.Len, 255);
    EXPECT_EQ(item.Prec, 0);
}
