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

TEST(VLPad_WDLV2, HoldsAFullyEquippedLoggerWithoutRawColumnsAndRefusesThe137th)
{
    TVLPad_WDLV2 pad;
    // 5 time columns, 64 probe channels, 32 analog and 32 digital inputs, marker, log.
    for (int i = 0; i < 135; ++i)
        ASSERT_NE(pad.Append(), nullptr);
    ASSERT_NE(pad.Append(), nullptr);
    EXPECT_EQ(pad.Append(), nullptr);
    EXPECT_EQ(pad.NumOfItem, MAX_PAD_ITEMS_WDL);
    // Copied by value between builders and tables.
    pad.Items[0].FormatStr = QStringLiteral("dd.mm.yyyy");
    TVLPad_WDLV2 copy = pad;
    pad.Items[0].FormatStr.clear();
    EXPECT_EQ(copy.Items[0].FormatStr, QStringLiteral("dd.mm.yyyy"));
}

TEST(VLPad_WDLV2, CountsTheRecordedInputsAsTheRecordOrdersThem)
{
    TVLTarget_WDLV2 w;
    w.MAIN.iNumOfDI = 4;
    w.MAIN.iNumOfAI = 3;
    w.READ.iMaskDI = 0b1010;
    w.READ.iMaskAI = 0b101;
    EXPECT_EQ(WDL_NumOfRecDI(w), 2);
    EXPECT_EQ(WDL_NumOfRecAI(w), 2);
    // Mask bits beyond the inputs the logger has count for nothing.
    w.READ.iMaskAI = 0xFFFFFFFFu;
    EXPECT_EQ(WDL_NumOfRecAI(w), 3);
}

namespace {

struct TParamCase {
    quint8 sensorID;
    quint8 unitID;
    double one;  // expected display values
    double rok;
};

class VLPadListItemParam : public ::testing::TestWithParam<TParamCase> {};

}  // namespace

TEST_P(VLPadListItemParam, TakesBaseValuesAndAngleAndConvertsThemForTheColumn)
{
    const TParamCase c = GetParam();
    TSensor s;
    s.iSensorID = c.sensorID;
    TParamSet source;
    source.InitONEandTWO(12000, 3000);
    source.InitROKandGOK(50000, 40000);
    source.InitAngle(30);
    source.ConvertToUnitID(UNIT_ID_LVL_CM);
    TVLPadListItem col(PAD_DTA_SEN, c.unitID, MODE_ID_ABSTICH_ROK, 6, 3, 0, QString(), 1, 0, &s, &source);
    EXPECT_DOUBLE_EQ(col.PARAM.GetONE(), c.one);
    EXPECT_DOUBLE_EQ(col.PARAM.GetROK(), c.rok);
    EXPECT_DOUBLE_EQ(col.PARAM.GetAngle(), 30);
    EXPECT_EQ(col.OUTPUT.iUnitID, c.unitID);
    EXPECT_EQ(col.OUTPUT.iModeID, MODE_ID_ABSTICH_ROK);
    EXPECT_EQ(col.OUTPUT.iPrec, 3);
    EXPECT_EQ(col.pSensor, &s);
    // Taking the channel's parameters over again keeps the column's own angle.
    source.InitAngle(0);
    source.InitONEandTWO(24000, 0);
    col.TakeParam(source, false);
    EXPECT_DOUBLE_EQ(col.PARAM.GetONE(), c.one * 2);
    EXPECT_DOUBLE_EQ(col.PARAM.GetAngle(), 30);
}

INSTANTIATE_TEST_SUITE_P(Kinds, VLPadListItemParam,
                         ::testing::Values(TParamCase{SENSOR_ID_LVL, UNIT_ID_LVL_M, 1.2, 5.0},
                                           TParamCase{SENSOR_ID_LVL, UNIT_ID_LVL_CM, 120, 500},
                                           // Analog inputs keep their parameters as stored.
                                           TParamCase{SENSOR_ID_ADC_420MA, UNIT_ID_AMP_MA, 12000, 50000}));

TEST(VLPadListItem, WithoutParameterSourceKeepsTheDefaults)
{
    TVLPadListItem col(PAD_DTA_DATE, 0, 0, 0, 0, 0, QStringLiteral("dd.mm.yyyy"), -1, -1, nullptr, nullptr);
    EXPECT_EQ(col.iWhat, PAD_DTA_DATE);
    EXPECT_EQ(col.iSenChn, -1);
    EXPECT_EQ(col.sFormat, QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(col.iRecIdx, 0);
    EXPECT_EQ(col.PARAM.GetONE(), 0);
    // A source without a channel is no source: there is no unit to convert into.
    TParamSet source;
    source.InitONEandTWO(5, 5);
    TVLPadListItem bare(PAD_DTA_SEN, UNIT_ID_TMP_C, 0, 6, 2, 0, QString(), 0, 0, nullptr, &source);
    EXPECT_EQ(bare.PARAM.dParamONEbase, 0);
}
