// What the recording page, the value table and its level modes show for a device
// model, computed without a window.
#include <gtest/gtest.h>

#include "VLDecl.h"
#include "VLGridDTAModel.h"
#include "VLOptTabQDL.h"
#include "VLTarget.h"
#include "ViewerQDLProbePage.h"
#include "ViewerQDLTable.h"

namespace {

// A device of the type with one channel per sensor kind, all recorded but those masked out.
void MakeDevice(TVLTarget& t, quint8 type, std::initializer_list<quint8> kinds, quint32 notRecorded = 0)
{
    // Several tests build a second device in the same target, so nothing of the first may remain.
    t.Clear();
    t.MAIN.iTypeID = type;
    t.MAIN.iSerialID = 77;
    quint16 serial = 100;
    for (quint8 k : kinds)
        t.InsertSenPrb(TYPE_ID_VLM10, k, 0, 2, serial++, 0, 0, 0, 0, 60000, 0, 100, false);
    // One bit per channel, set where it is recorded. Three channels give 0b111, and masking out
    // 0b010 leaves 0b101. The inserts have to come first because the count is taken from them, and
    // only the first mask word is filled, so the helper serves fewer than 32 channels.
    t.READ.MASK.Words[0] = ((1u << t.iNumOfSen) - 1) & ~notRecorded;
    t.AssignRecStatusToSen();
    t.AssignValueOfsToSen();
}

int Top(const TVLChainLayout& l, const QString& name)
{
    // A missing item gives -1, which no drawn item in these tests has, so absence can be checked
    // like a position.
    const TVLChainItem* i = l.Find(name);
    return i ? i->Bounds.top() : -1;
}

QString Caption(const TVLChainLayout& l, const QString& name)
{
    const TVLChainItem* i = l.Find(name);
    // A marker text keeps a missing item apart from one whose caption is empty.
    return i ? i->Caption : QStringLiteral("<none>");
}

}  // namespace

TEST(ViewerQDLProbePage, ACompactProbeStandsOnTheSlotGrid)
{
    TVLTarget t;
    MakeDevice(t, TYPE_ID_VLP10, {SENSOR_ID_PRS, SENSOR_ID_TMP, SENSOR_ID_CND});
    const TViewerProbePicture p = ViewerProbePicture(t, false);
    ASSERT_FALSE(p.Korvan);
    // Slots are 48 high and follow without a gap from 10, so slot n starts at 10 + 48 * n. The
    // first sensor is slot 5: 10 + 5 * 48 = 250.
    const std::pair<const char*, int> grid[] = {{"IMAGE_TOP1", 10},  {"IMAGE_TOP2", 58},  {"IMAGE_BATT", 106},
                                                 {"IMAGE_DL_1", 154}, {"IMAGE_DL_2", 202}, {"IMAGE_SEN_0", 250},
                                                 {"IMAGE_SEN_1", 298}, {"IMAGE_SEN_2", 346}, {"IMAGE_TAIL", 394}};
    for (const auto& [name, top] : grid) {
        EXPECT_EQ(Top(p.Chain, name), top) << name;
        const TVLChainItem* i = p.Chain.Find(name);
        ASSERT_TRUE(i);
        EXPECT_EQ(i->Bounds, QRect(50, top, 48, 48)) << name;
    }
    QList<int> lines;
    for (const TViewerProbeLine& l : p.Lines) {
        lines << l.Bounds.top();
        // The pictures end at 50 + 48 = 98, so each line starts 6 to the right of them.
        EXPECT_EQ(l.Bounds.left(), 104);
        EXPECT_TRUE(l.Drawn);
    }
    // The two top slots and the second logger slot, at 10, 58 and 202, have no line.
    EXPECT_EQ(lines, (QList<int>{106, 154, 250, 298, 346, 394}));
    EXPECT_EQ(Caption(p.Chain, "NAME_DL"), "Datenlogger");
    EXPECT_EQ(Caption(p.Chain, "NAME_BATT"), "Batterie");
    EXPECT_EQ(Caption(p.Chain, "TYPE_DL"), "VLP10 #77");
    // On this probe the type label stands level with the battery slot; the logger chain in the
    // next test has it at the data logger's slot.
    EXPECT_EQ(Top(p.Chain, "TYPE_DL"), 106);
    EXPECT_EQ(Top(p.Chain, "NAME_SEN_2"), 348);
    EXPECT_EQ(p.PanelWidth, 200);
    // The height reaches the lower edge of the third sensor slot, 394, which is where the tail
    // picture starts.
    EXPECT_EQ(p.NeededHeight, 250 + 3 * 48);
}

TEST(ViewerQDLProbePage, ALoggerChainSkipsChannelsWithoutAModule)
{
    TVLTarget t;
    // The analog input stands between two channels with modules, so leaving it out shows both in
    // the gap and in the slot after it.
    MakeDevice(t, TYPE_ID_VLL10, {SENSOR_ID_PRS, SENSOR_ID_ADC_020MA, SENSOR_ID_TMP});
    const TVLChainLayout l = ViewerDrawProbeStructure(t, 10, 10);
    EXPECT_EQ(l.FirstSenTop, 250);
    EXPECT_EQ(Top(l, "IMAGE_SEN_0"), 250);
    EXPECT_EQ(Top(l, "IMAGE_SEN_1"), -1) << "an analog input has no slot";
    EXPECT_EQ(Top(l, "IMAGE_SEN_2"), 298) << "the later slots move up";
    EXPECT_EQ(Top(l, "IMAGE_TAIL"), 346);
    // Pictures and names count differently after a skipped channel: channel 2 has its picture at
    // 298 but its name at 348, because names go by channel number.
    EXPECT_EQ(Top(l, "NAME_SEN_1"), 298 + 2) << "names keep their rows";
    EXPECT_EQ(Top(l, "NAME_SEN_2"), 346 + 2);
    EXPECT_EQ(Top(l, "TYPE_DL"), 156);
    EXPECT_EQ(Top(l, "TYPE_SEN_2"), -1) << "a temperature channel off a VLM40 has no type label";

    MakeDevice(t, TYPE_ID_VLI00, {SENSOR_ID_PRS});
    EXPECT_EQ(Caption(ViewerDrawProbeStructure(t, 10, 10), "NAME_DL"), "Interface");

    // Another type draws only the two top slots; its labels sit at row 0.
    MakeDevice(t, TYPE_ID_VLM10, {SENSOR_ID_PRS});
    const TVLChainLayout other = ViewerDrawProbeStructure(t, 10, 10);
    EXPECT_EQ(Top(other, "IMAGE_BATT"), -1);
    EXPECT_EQ(Top(other, "NAME_BATT"), 2);
    EXPECT_EQ(Top(other, "NAME_DL"), 2);
}

TEST(ViewerQDLProbePage, AKorvanLoggerTakesTheLinesPicture)
{
    TVLTarget t;
    MakeDevice(t, TYPE_ID_KRV10, {SENSOR_ID_PRS, SENSOR_ID_TMP});
    const TViewerProbePicture p = ViewerProbePicture(t, true);
    EXPECT_TRUE(p.Korvan);
    EXPECT_EQ(p.PanelWidth, 285);
    ASSERT_EQ(p.Lines.size(), 2);
    EXPECT_FALSE(p.Lines[0].Drawn);
    // The line is one pixel high and lies on the last pixel row of the first sensor's slot, hence
    // 48 - 1. The line before it is listed but not drawn.
    EXPECT_EQ(p.Lines[1].Bounds, QRect(82, p.Chain.FirstSenTop + 48 - 1, 181, 1));
}

TEST(ViewerQDLProbePage, LocationTexts)
{
    TVLTarget t;
    // The bit 0b1000 takes out channel 3, the temperature, which leaves three of the four channels
    // to list.
    MakeDevice(t, TYPE_ID_VLL10, {SENSOR_ID_PRS, SENSOR_ID_CND, SENSOR_ID_ADC_420MA, SENSOR_ID_TMP}, 0b1000);
    t.SEN[1].bIsLF20 = true;
    t.READ.sName = "BRUNNEN 7";
    t.READ.INFO.sTSName = "NORD";
    // A unit of 0 means that the level was never defined, so the text says so instead of showing a
    // number.
    t.READ.INFO.iGOKUnit = 0;
    t.READ.INFO.iROKUnit = UNIT_ID_LVL_MM;
    // 12345 mm are 12.345 m, shown with two decimals and a comma as 12,35.
    t.READ.INFO.iROK = 12345;
    t.READ.INFO.iAngle = 0;
    TViewerLocation l = ViewerDrawLocation(t, true);
    EXPECT_EQ(l.RecName, " BRUNNEN 7");
    EXPECT_EQ(l.TSName, " NORD");
    EXPECT_EQ(l.GOK, "nicht definiert");
    EXPECT_EQ(l.ROK, "12,35 m");
    EXPECT_EQ(l.TOCDefined, "nicht definiert") << "the pressure channel has no reference";
    EXPECT_FALSE(l.ShowAngle);
    const QStringList lines = l.SenMask.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << "the channel not recorded is not listed";
    EXPECT_TRUE(lines[1].endsWith(" (Ref. 20C)")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith("3")) << "an analog input carries its channel number";
    // The angle row appears once the angle is set; with the 0 above it stays hidden.
    t.READ.INFO.iAngle = 150;
    t.READ.INFO.dAngle = 1.5;
    l = ViewerDrawLocation(t, true);
    EXPECT_TRUE(l.ShowAngle);
    EXPECT_EQ(l.Angle, "1,50 Grad");
    EXPECT_EQ(l.Density, "999,80 kg/m3");
    MakeDevice(t, TYPE_ID_KRV10, {SENSOR_ID_PRS});
    t.READ.INFO.sMPName = "GWM";
    l = ViewerDrawLocation(t, false);
    EXPECT_EQ(l.MPName, "GWM") << "no leading blank on a Korvan logger";
    EXPECT_FALSE(l.ShowTOC);
    EXPECT_FALSE(l.ShowDensity);
}

TEST(ViewerQDLTable, ColumnsOfTheOptionsAndTheRecordedChannels)
{
    TVLTarget t;
    // The middle channel is not recorded, so the channel number and the position in the record
    // part ways: channel 2 is value 1.
    MakeDevice(t, TYPE_ID_VLL10, {SENSOR_ID_PRS, SENSOR_ID_TMP, SENSOR_ID_CND}, 0b010);
    TVLOptTabQDL o{};
    SetDefaults(o);
    o.WithIndex = true;
    o.WithDate = true;
    o.WithTime = true;
    o.WithTimeDiff = false;
    o.WithTimeOffs = true;
    o.KRVLen = 9;
    o.KRVPrec = 3;
    struct TCase {
        bool Admin;
        std::vector<int> Kinds;
        std::vector<int> SenChn;
        std::vector<int> RecChn;
    };
    // The three lists run side by side, one entry per column, with -1 where a column belongs to no
    // channel. An admin gets two columns per recorded channel instead of one. The column of kind
    // 65 has no channel but still carries the last record position, 1.
    const TCase cases[] = {
        {false, {16, 32, 33, 34, 48, 48, 65, 64}, {-1, -1, -1, -1, 0, 2, -1, -1}, {-1, -1, -1, -1, 0, 1, 1, -1}},
        {true,
         {16, 32, 33, 34, 49, 48, 49, 48, 65, 64},
         {-1, -1, -1, -1, 0, 0, 2, 2, -1, -1},
         {-1, -1, -1, -1, 0, 0, 1, 1, 1, -1}},
    };
    for (const TCase& c : cases) {
        TVLGridDTAModel m;
        RecToPadList2(c.Admin, t, m, o);
        std::vector<int> kinds, sen, rec;
        for (const auto& col : m.PadList) {
            kinds.push_back(col->iWhat);
            sen.push_back(col->iSenChn);
            rec.push_back(col->iRecChn);
            // Length and decimals are checked on the columns of measured values only. The expected
            // unit comes from the same options, so the test does not fix one per sensor kind.
            if (col->iWhat == PAD_DTA_SEN) {
                EXPECT_EQ(col->OUTPUT.iLen, 9);
                EXPECT_EQ(col->OUTPUT.iPrec, 3);
                EXPECT_EQ(col->OUTPUT.iUnitID, GetUnitID(col->pSensor->iSensorID, o));
                EXPECT_EQ(col->OUTPUT.iModeID, 0);
            }
        }
        EXPECT_EQ(kinds, c.Kinds) << "admin " << c.Admin;
        EXPECT_EQ(sen, c.SenChn) << "admin " << c.Admin;
        EXPECT_EQ(rec, c.RecChn) << "admin " << c.Admin;
    }
}

TEST(ViewerQDLTable, AHeaderClickStepsThroughTheModesTheChannelCanShow)
{
    TVLTarget t;
    MakeDevice(t, TYPE_ID_VLL10, {SENSOR_ID_PRS, SENSOR_ID_TMP});
    t.SEN[0].READ.CALC.iUnitID[0] = UNIT_ID_LVL_M;
    // Both reference levels get a unit, because a mode without its level is left out of the cycle.
    t.READ.INFO.iROKUnit = UNIT_ID_LVL_MM;
    t.READ.INFO.iGOKUnit = UNIT_ID_LVL_MM;
    TVLOptTabQDL o{};
    SetDefaults(o);
    o.WithIndex = true;
    // The list holds the mode after each click, not the one before the first. Five clicks are one
    // more than the four modes, so the return to the start shows as well.
    const auto cycle = [&](TVLGridDTAModel& m, int column) {
        std::vector<int> modes;
        for (int i = 0; i < 5; ++i) {
            ViewerQDLHeaderClick(t, m, column);
            modes.push_back(m.PadList[size_t(column)]->OUTPUT.iModeID);
        }
        return modes;
    };
    TVLGridDTAModel m;
    RecToPadList2(false, t, m, o);
    const int prs = m.FindIndexOfPrsSensor();
    // The index column stands in front, so the pressure channel cannot be at 0, the column that is
    // refused further down.
    ASSERT_GT(prs, 0);
    ASSERT_EQ(m.PadList[size_t(prs)]->iWhat, PAD_DTA_SEN);
    EXPECT_EQ(cycle(m, prs), (std::vector<int>{2, 3, 4, 0, 2}));
    t.READ.INFO.iGOKUnit = 0;
    // The five clicks before ended in mode 2. Without the reset the next list would start with 4.
    m.PadList[size_t(prs)]->OUTPUT.iModeID = 0;
    EXPECT_EQ(cycle(m, prs), (std::vector<int>{2, 4, 0, 2, 4})) << "no ground level, no mode 3";
    EXPECT_FALSE(ViewerQDLHeaderClick(t, m, 0)) << "the index column has no modes";
    // A column past the end has to be refused before it is used as an index.
    EXPECT_FALSE(ViewerQDLHeaderClick(t, m, 99));
}

TEST(ViewerQDLTable, LevelActionsWithAndWithoutAPressureChannel)
{
    TVLTarget t;
    MakeDevice(t, TYPE_ID_VLL10, {SENSOR_ID_PRS, SENSOR_ID_TMP});
    TVLOptTabQDL o{};
    SetDefaults(o);
    TVLGridDTAModel m;
    RecToPadList2(false, t, m, o);
    const int prs = m.FindIndexOfPrsSensor();
    ASSERT_GE(prs, 0);
    // No reference level is given a unit here, yet each mode is accepted: choosing a mode directly
    // does not ask for the levels as the header click does.
    for (quint8 mode : {MODE_ID_ABSTICH_GOK, MODE_ID_NN, MODE_ID_ABSTICH_ROK, MODE_ID_NONE}) {
        EXPECT_TRUE(ViewerQDLSelectLevelMode(t, m, mode));
        EXPECT_EQ(m.PadList[size_t(prs)]->OUTPUT.iModeID, mode);
    }
    // Without one: an analog input shown as depth to water takes modes 0 and 2 only.
    MakeDevice(t, TYPE_ID_VLL10, {SENSOR_ID_ADC_420MA, SENSOR_ID_TMP});
    TVLGridDTAModel a;
    RecToPadList2(false, t, a, o);
    EXPECT_FALSE(ViewerQDLSelectLevelMode(t, a, MODE_ID_ABSTICH_ROK)) << "no input shows depth to water";
    // The flag belongs to the channel, so the columns are cleared and built again before the mode
    // is chosen.
    t.SEN[0].READ.OUTPUT.bIsAbstich = true;
    a.Clear();
    RecToPadList2(false, t, a, o);
    EXPECT_TRUE(ViewerQDLSelectLevelMode(t, a, MODE_ID_ABSTICH_ROK));
    EXPECT_FALSE(ViewerQDLSelectLevelMode(t, a, MODE_ID_ABSTICH_GOK));
    EXPECT_FALSE(ViewerQDLSelectLevelMode(t, a, MODE_ID_NN));
}
