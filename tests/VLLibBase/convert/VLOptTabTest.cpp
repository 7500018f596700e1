// The data-table options of both families: their defaults, the values they store and
// load under the viewers' keys, the display unit of a probe sensor kind, and the value
// table's layout of a multi-channel logger built from them.
#include <gtest/gtest.h>

#include <QSettings>
#include <QStringList>
#include <cstring>
#include <QStringList>
#include <vector>

#include "VLCnvDecl.h"
#include "VLDecl.h"
#include "VLOptTabQDL.h"
#include "VLOptTab_WDLV2.h"
#include "VLPad_WDLV2.h"
#include "VLSettings.h"
#include "WdlFixture.h"

namespace {

// The value names stored under the key.
QStringList StoredNames(const TVLTestHome& home, const QString& key)
{
    QSettings s(home.SettingsFile(), QSettings::IniFormat);
    s.beginGroup(TVLSettings::GroupOfKey(key));
    QStringList names = s.childKeys();
    names.sort();
    return names;
}

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

}  // namespace

TEST(VLOptTabQDL, DefaultsAndTheUnitOfEachSensorKind)
{
    TVLOptTabQDL o;
    SetDefaults(o);
    EXPECT_FALSE(o.WithIndex);
    EXPECT_TRUE(o.WithDate);
    EXPECT_TRUE(o.WithTime);
    EXPECT_EQ(o.DateFormat, QStringLiteral("dd.mm.yy"));
    EXPECT_EQ(o.TimeFormat, QStringLiteral("hh:nn:ss"));
    EXPECT_EQ(o.TimeOffsUnit, 246);
    EXPECT_EQ(o.TimeOffsPrec, 2);
    EXPECT_EQ(o.KRVLen, 6);
    EXPECT_EQ(o.KRVPrec, 2);
    o.PrsUnit = 33;
    o.TmpUnit = 59;
    const struct {
        quint8 kind, unit;
    } rows[] = {{16, 33}, {17, 33}, {32, 33}, {48, 59}, {64, 67}, {80, 83}, {96, 145},
                {128, 153}, {129, 153}, {136, 148}, {97, 0}, {0, 0}, {224, 0}, {255, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(GetUnitID(r.kind, o), r.unit) << int(r.kind);
}

// All 35 fields under their own names; a key holding one value loads the defaults and
// that value; a stored number beyond a byte is cut to it; a text where a number belongs
// reads as absent.
TEST(VLOptTabQDL, SettingsRoundTrip)
{
    TVLTestHome home;
    const QString key = TAB_OptionsKey(QStringLiteral("QDL"));
    EXPECT_EQ(key, QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\TAB\\QDL"));
    TVLSettings s(key);
    s.WriteInteger(QStringLiteral("PrsLen"), 8);
    TVLOptTabQDL d;
    SetDefaults(d);
    TVLOptTabQDL r;
    SetDefaults(r);
    LoadFromRegistry(key, r);
    EXPECT_EQ(r.PrsLen, 8);
    r.PrsLen = d.PrsLen;
    EXPECT_EQ(std::memcmp(&r.TimeDiffUnit, &d.TimeDiffUnit, sizeof(quint8) * 28), 0);
    EXPECT_EQ(r.DateFormat, d.DateFormat);

    r.WithIndex = true;
    r.WithTimeOffs = true;
    r.TimeFormat = QStringLiteral("hh:nn");
    r.KRVPrec = 4;
    r.ADVUnit = 146;
    ASSERT_TRUE(SaveToRegistry(key, r));
    EXPECT_EQ(StoredNames(home, key).size(), 35);
    s.WriteInteger(QStringLiteral("RdxLen"), 0x107);
    s.WriteString(QStringLiteral("TmpLen"), QStringLiteral("acht"));
    TVLOptTabQDL back;
    SetDefaults(back);
    LoadFromRegistry(key, back);
    EXPECT_TRUE(back.WithIndex);
    EXPECT_TRUE(back.WithTimeOffs);
    EXPECT_EQ(back.TimeFormat, QStringLiteral("hh:nn"));
    EXPECT_EQ(back.KRVPrec, 4);
    EXPECT_EQ(back.ADVUnit, 146);
    EXPECT_EQ(back.RdxLen, 7);
    EXPECT_EQ(back.TmpLen, 6);
}

TEST(VLOptTab_WDLV2, DefaultsTheRedoxFieldsIncluded)
{
    TVLOptTab_WDLV2 o;
    SetDefaults(o);
    EXPECT_FALSE(o.WithIndex);
    EXPECT_TRUE(o.WithDate);
    EXPECT_TRUE(o.WithTime);
    EXPECT_EQ(o.TimeDiffUnit, 245);
    EXPECT_EQ(o.TimeOffsUnit, 246);
    EXPECT_EQ(o.TimeOffsPrec, 2);
    EXPECT_EQ(o.PrsUnit, 36);
    EXPECT_EQ(o.CndPrec, 0);
    EXPECT_EQ(o.RdxUnit, 145);
    EXPECT_EQ(o.RdxLen, 6);
    EXPECT_EQ(o.RdxPrec, 0);
    EXPECT_EQ(o.AILen, 6);
    EXPECT_EQ(o.AIPrec, 2);
    EXPECT_EQ(o.DILen, 6);
    EXPECT_FALSE(o.DIVal);
}

// The 28 stored values by name (the redox fields are not among them); a key holding one
// value loads the defaults plus that value.
TEST(VLOptTab_WDLV2, SettingsRoundTrip)
{
    TVLTestHome home;
    const QString key = TAB_OptionsKey(QStringLiteral("WDL"));
    TVLSettings s(key);
    s.WriteInteger(QStringLiteral("PrsLen"), 8);
    TVLOptTab_WDLV2 r;
    SetDefaults(r);
    LoadFromRegistry(key, r);
    TVLOptTab_WDLV2 d;
    SetDefaults(d);
    d.PrsLen = 8;
    EXPECT_EQ(std::memcmp(&r.TimeDiffUnit, &d.TimeDiffUnit, sizeof(qint32) * 23), 0);
    EXPECT_EQ(r.DateFormat, d.DateFormat);
    EXPECT_EQ(r.DIVal, d.DIVal);

    r.WithIndex = true;
    r.DIVal = true;
    r.DateFormat = QStringLiteral("yyyy-mm-dd");
    r.AIPrec = 3;
    r.RdxLen = 9;
    ASSERT_TRUE(SaveToRegistry(key, r));
    EXPECT_EQ(StoredNames(home, key),
              Sorted({"WithDate", "WithTime", "DateFormat", "TimeFormat", "WithTimeDiff", "WithTimeOffs",
                      "TimeDiffUnit", "TimeOffsUnit", "TimeDiffPrec", "TimeOffsPrec", "PrsUnit", "PrsMode", "PrsLen",
                      "PrsPrec", "TmpUnit", "TmpLen", "TmpPrec", "CndUnit", "CndLen", "CndPrec", "PhvUnit", "PhvLen",
                      "PhvPrec", "AILen", "AIPrec", "DIVal", "DILen", "WithIndex"}));
    TVLOptTab_WDLV2 back;
    SetDefaults(back);
    LoadFromRegistry(key, back);
    EXPECT_TRUE(back.WithIndex);
    EXPECT_TRUE(back.DIVal);
    EXPECT_EQ(back.DateFormat, QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(back.AIPrec, 3);
    EXPECT_EQ(back.PrsLen, 8);
    EXPECT_EQ(back.RdxLen, 6);
}

namespace {

// Two recorded digital inputs, a recorded analog input beside an unrecorded one, an
// unrecorded probe on port 1 and a recorded one with three channels on port 2.
void TableLogger(TWdlFixture& f)
{
    f.AddDI("Pumpe", "aus", "an");
    f.AddDI("Tor", "zu", "auf");
    f.AddAI("Zufluss", "m3/h", 0, 10, false);
    f.AddAI("Abfluss", "l/s", 0, 50).READ.iUnitID = UNIT_ID_AMP_MA;
    f.AddProbe(0, "Alt", -1, -1, false);
    f.AddProbeChannel(0, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000, UNIT_ID_LVL_M);
    f.AddProbeChannel(0, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, UNIT_ID_TMP_C);
    f.AddProbe(1, "Brunnen 2", 100, 99.5);
    f.AddProbeChannel(1, SENSOR_ID_PRS, UNIT_ID_PRS_MBAR, 60000, 0, 6000, UNIT_ID_LVL_M);
    f.AddProbeChannel(1, SENSOR_ID_CND, UNIT_ID_CND_US, 10000, 0, 10000, UNIT_ID_CND_US);
    f.AddProbeChannel(1, SENSOR_ID_VLT, UNIT_ID_VLT_V100, 20000, 0, 2000, UNIT_ID_VLT_V);
}

struct TItemRow {
    int What, Group, GroupIdx, GroupSubIdx, RecIdx;
};

std::vector<TItemRow> Rows(const TVLPad_WDLV2& pad)
{
    std::vector<TItemRow> rows;
    for (int i = 0; i < pad.NumOfItem; ++i) {
        const TVLPadItemWDL& it = pad.Items[size_t(i)];
        rows.push_back({it.What, it.Group, it.GroupIdx, it.GroupSubIdx, it.RecIdx});
    }
    return rows;
}

bool operator==(const TItemRow& a, const TItemRow& b)
{
    return a.What == b.What && a.Group == b.Group && a.GroupIdx == b.GroupIdx && a.GroupSubIdx == b.GroupSubIdx &&
           a.RecIdx == b.RecIdx;
}

void PrintTo(const TItemRow& r, std::ostream* os)
{
    *os << "{" << r.What << ", " << r.Group << ", " << r.GroupIdx << ", " << r.GroupSubIdx << ", " << r.RecIdx << "}";
}

}  // namespace

// Every time column, then the probe channels (value positions after the inputs; the
// unrecorded port takes none), the analog input, the digital inputs, marker and log.
TEST(VLOptTab_WDLV2, RecToPadOfTheTable)
{
    TWdlFixture f;
    TableLogger(f);
    TVLOptTab_WDLV2 o;
    SetDefaults(o);
    o.WithIndex = true;
    o.WithTimeDiff = true;
    o.WithTimeOffs = true;
    o.PrsMode = MODE_ID_ABSTICH_ROK;
    o.CndLen = 7;
    o.DIVal = true;
    o.DILen = 3;
    TVLPad_WDLV2 pad;
    pad.NumOfItem = 40;  // a layout is built afresh
    RecToPad(false, f.Dev, pad, o);
    EXPECT_EQ(Rows(pad), (std::vector<TItemRow>{{16, 0, -1, -1, -1},
                                                {32, 0, -1, -1, -1},
                                                {33, 0, -1, -1, -1},
                                                {34, 0, -1, -1, -1},
                                                {35, 0, -1, -1, -1},
                                                {48, 4, 1, 0, 3},
                                                {48, 4, 1, 1, 4},
                                                {48, 4, 1, 2, 5},
                                                {48, 1, 1, 0, 2},
                                                {48, 2, 0, 0, 0},
                                                {48, 2, 1, 0, 1},
                                                {65, 0, -1, -1, -1},
                                                {64, 0, -1, -1, -1}}));
    const auto& it = pad.Items;
    EXPECT_EQ(it[1].FormatStr, QStringLiteral("dd.mm.yy"));
    EXPECT_EQ(it[2].FormatStr, QStringLiteral("hh:nn:ss"));
    EXPECT_EQ(it[3].UnitID, 246);
    EXPECT_EQ(it[3].Prec, 2);
    EXPECT_EQ(it[4].UnitID, 245);
    EXPECT_EQ(it[4].Prec, 0);
    // The pressure channel in the level mode, conductivity plain, the voltage channel
    // (a kind without options) plain in its own unit with 6 characters and 2 decimals.
    const struct {
        int mode, unit, len, prec;
    } probe[] = {{2, 36, 6, 2}, {0, 67, 7, 0}, {0, UNIT_ID_VLT_V100, 6, 2}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(it[5 + k].ModeID, probe[k].mode) << k;
        EXPECT_EQ(it[5 + k].UnitID, probe[k].unit) << k;
        EXPECT_EQ(it[5 + k].Len, probe[k].len) << k;
        EXPECT_EQ(it[5 + k].Prec, probe[k].prec) << k;
        EXPECT_EQ(it[5 + k].Sensor, &f.Dev.PB[1].SEN[size_t(k)]) << k;
        EXPECT_EQ(it[5 + k].Alignment, saLeft) << k;
    }
    EXPECT_EQ(it[8].Sensor, &f.Dev.AI[1]);
    EXPECT_EQ(it[8].UnitID, UNIT_ID_AMP_MA);
    EXPECT_EQ(it[8].Len, 6);
    EXPECT_EQ(it[8].Prec, 2);
    EXPECT_EQ(it[9].Len, 3);
    EXPECT_EQ(it[9].FormatStr, QStringLiteral("%d"));
    EXPECT_EQ(it[10].Sensor, &f.Dev.DI[1]);

    // Raw columns: one right before each probe channel and the analog input.
    RecToPad(true, f.Dev, pad, o);
    EXPECT_EQ(Rows(pad), (std::vector<TItemRow>{{16, 0, -1, -1, -1},
                                                {32, 0, -1, -1, -1},
                                                {33, 0, -1, -1, -1},
                                                {34, 0, -1, -1, -1},
                                                {35, 0, -1, -1, -1},
                                                {49, 4, 1, 0, 3},
                                                {48, 4, 1, 0, 3},
                                                {49, 4, 1, 1, 4},
                                                {48, 4, 1, 1, 4},
                                                {49, 4, 1, 2, 5},
                                                {48, 4, 1, 2, 5},
                                                {49, 1, 1, 0, 2},
                                                {48, 1, 1, 0, 2},
                                                {48, 2, 0, 0, 0},
                                                {48, 2, 1, 0, 1},
                                                {65, 0, -1, -1, -1},
                                                {64, 0, -1, -1, -1}}));

    // Without time columns and with the state texts.
    SetDefaults(o);
    o.WithDate = false;
    o.WithTime = false;
    RecToPad(false, f.Dev, pad, o);
    EXPECT_EQ(pad.NumOfItem, 8);
    EXPECT_EQ(pad.Items[0].What, 48);
    EXPECT_TRUE(pad.Items[4].FormatStr.isEmpty());
}

// A fully equipped logger with raw columns gets every column.
TEST(VLOptTab_WDLV2, RecToPadOfAFullyEquippedLoggerWithRawColumns)
{
    TWdlFixture f;
    for (int i = 0; i < 32; ++i) {
        f.AddDI("DI", "0", "1");
        f.AddAI("AI", "mA", 0, 20);
    }
    for (int p = 0; p < 8; ++p) {
        f.AddProbe(p, "P", -1, -1);
        for (int c = 0; c < 8; ++c)
            f.AddProbeChannel(p, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, UNIT_ID_TMP_C);
    }
    TVLOptTab_WDLV2 o;
    SetDefaults(o);
    o.WithIndex = o.WithTimeDiff = o.WithTimeOffs = true;
    TVLPad_WDLV2 pad;
    RecToPad(true, f.Dev, pad, o);
    ASSERT_EQ(pad.NumOfItem, 231);
    EXPECT_EQ(pad.Items[5 + 2 * 64 - 1].RecIdx, 32 + 32 + 63);
    EXPECT_EQ(pad.Items[5 + 2 * 64 + 2 * 32 - 1].RecIdx, 32 + 31);
    EXPECT_EQ(pad.Items[229].What, PAD_WDL_MARKER);
    EXPECT_EQ(pad.Items[230].What, PAD_WDL_LOG);
}
