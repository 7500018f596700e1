#include <gtest/gtest.h>

#include "CnvRun.h"
#include "VLCnvHpcWDL.h"
#include "VLMessageService.h"
#include "VLPad_WDLV2.h"
#include "WdlFixture.h"

namespace {

quint32 At(int h, int mi, int s)
{
    return WdlLimn(2021, 3, 1, h, mi, s);
}

// A converter of the fixture's recording on a bare model, as batch callers hand it.
struct TRun {
    TWdlFixture& f;
    TVLTarget_WDLV2 model;
    TVLCnvHpcWDL cnv;

    explicit TRun(TWdlFixture& fixture, qint32 prsMode = MODE_ID_NONE) : f(fixture)
    {
        cnv.fTarget = &model;
        cnv.fRootDTA = f.Root;
        cnv.fNameDEV = f.NameDEV;
        cnv.fRootTXT = f.ExportDir;
        cnv.fOptions.PrsMode = prsMode;
    }
    std::string Export()
    {
        EXPECT_EQ(CNV_RunHeadless(cnv), mrOk) << cnv.fStatus;
        return TWdlFixture::Read(cnv.fPathTXT).toStdString();
    }
};

std::string Rows(const std::string& file)
{
    const std::string mark = "#DATEN:\r\n";
    const size_t at = file.find(mark);
    return at == std::string::npos ? std::string("(no #DATEN:)") : file.substr(at + mark.size());
}

// Two recorded digital inputs (no column, but the first values of a record), two
// recorded analog inputs, a probe on port 0 with a level channel (5 m depth and 2 m over
// the probe at the reference) and a temperature channel, a probe on port 1 with a
// pressure channel without parameters and a temperature channel.
void Logger(TWdlFixture& f)
{
    f.SetRecording("MESSFELD NORD", "GWM 12", "FRUEHJAHR");
    f.AddDI("Pumpe", "aus", "an");
    f.AddDI("Tor", "zu", "auf");
    f.AddAI("ZUFLUSS-LINKS", "m3/h", 0, 10);
    f.AddAI("ABFLUSS", "l/s", 0, 50);
    f.AddProbe(0, "Brunnen 1", 100, 99.5);
    f.SetParams(f.AddProbeChannel(0, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000, UNIT_ID_LVL_CM), 50000, 20000);
    f.AddProbeChannel(0, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, UNIT_ID_TMP_C);
    f.AddProbe(1, "Brunnen 2", -1, -1);
    f.AddProbeChannel(1, SENSOR_ID_PRS, UNIT_ID_LVL_MM, 60000, 0, 60000, UNIT_ID_LVL_M);
    f.AddProbeChannel(1, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, UNIT_ID_TMP_C);
}

// Records: inputs, the two analog inputs (digits in microamperes: 10000 is 10 mA, a
// quarter of 0..10 over 4-20 mA is 3.75), then the four probe channels.
void Records(TWdlFixture& f)
{
    f.WriteData({{At(14, 0, 0), 0b01, {10000, 5000, 1230, 25000, 2000, 30000}},
                 {At(14, 30, 0) | 0x80000000u, 0, {0, 0, 0, 0, 0, 0}},
                 {At(15, 0, 0), 0b10, {65520, 20000, 65520, 7345, 2000, 65535}}});
}

}  // namespace

// The whole file: the logger's names, the test start, probe channels numbered within
// their quantity whatever port they are on (DR1, T1, DR2, T2) in their fixed units, then
// the aliases (cut to 8 characters) with their units; a rest value only under the
// pressure and level channels; the digital inputs write nothing but come first in a
// record; a no-value word of any kind is a blank column.
TEST(VLCnvHpcWDL, HeaderAndRows)
{
    TWdlFixture f;
    Logger(f);
    f.SaveDevice();
    Records(f);
    TRun run(f);
    EXPECT_EQ(run.Export(), CnvGolden({
                                "#HYDRA-MESSDATEN",
                                "#PROJEKTNAME:",
                                "MESSFELD NORD",
                                "#PROJEKTNUMMER:",
                                "",
                                "#MESSTELLENBEZEICHNUNG:",
                                "GWM 12",
                                "#DATUMTESTBEGINN:",
                                "01.03.2021",
                                "#ZEITTESTBEGINN:",
                                "14:00:00",
                                "#MESSPARAMETER:",
                                R"(    "Zeit"     "DR1"      "T1"     "DR2"      "T2""ZUFLUSS-" "ABFLUSS")",
                                "#EINHEITEN:",
                                R"(     "min"       "m"       "C"       "m"       "C"    "m3/h"     "l/s")",
                                "#RUHEWERTE:",
                                "     0.000     2.000     0.000     0.000     0.000     0.000     0.000",
                                "#DATEN:",
                                "     0.000     1.230    20.000     2.000    25.000     3.750     3.125",
                                "    60.000               2.345     2.000                        50.000",
                            }));
    EXPECT_EQ(f.ExportFiles(), QStringList{QStringLiteral("DM1A2003.HYD")});
}

// Depth below the top of casing: the level with its parameters is computed, the
// pressure channel without parameters is blank on every row.
TEST(VLCnvHpcWDL, DepthWithoutParametersIsBlank)
{
    TWdlFixture f;
    Logger(f);
    f.SaveDevice();
    Records(f);
    TRun run(f, MODE_ID_ABSTICH_ROK);
    EXPECT_EQ(Rows(run.Export()), CnvGolden({
                                      "     0.000     5.770    20.000              25.000     3.750     3.125",
                                      "    60.000               2.345                                  50.000",
                                  }));
}

// Probe channels are numbered within their quantity: two redox channels RDX1 and RDX2, a
// following pH channel PH1; a kind the format has no unit for is written plain in its
// own unit and numbered within its kind. A logger that records in UTC: the test start
// as stored.
TEST(VLCnvHpcWDL, NumbersWithinTheQuantityAndStoredTestStart)
{
    TWdlFixture f;
    f.SetRecording("MF", "MP", "REC");
    f.AddProbe(0, "Sonde", -1, -1);
    f.AddProbeChannel(0, SENSOR_ID_RDX, UNIT_ID_VLT_MV, 2000, -1000, 1000, UNIT_ID_VLT_MV);
    f.AddProbeChannel(0, SENSOR_ID_RDX, UNIT_ID_VLT_MV, 2000, -1000, 1000, UNIT_ID_VLT_MV);
    f.AddProbeChannel(0, SENSOR_ID_PHV, UNIT_ID_PHV_PH1000, 14000, 0, 14000, UNIT_ID_PHV_PH);
    f.AddProbeChannel(0, SENSOR_ID_VLT, UNIT_ID_VLT_MV, 5000, 0, 5000, UNIT_ID_VLT_MV);
    f.SaveDevice(true);
    f.WriteData({{At(14, 0, 0), 0, {1250, 0, 7250, 1234}}});
    TRun run(f);
    const std::string out = run.Export();
    EXPECT_EQ(out.substr(out.find("#ZEITTESTBEGINN:")),
              CnvGolden({
                  "#ZEITTESTBEGINN:",
                  "14:00:00",
                  "#MESSPARAMETER:",
                  R"(    "Zeit"    "RDX1"    "RDX2"     "PH1"      "U1")",
                  "#EINHEITEN:",
                  R"(     "min"      "mV"      "mV"      "pH"      "mV")",
                  "#RUHEWERTE:",
                  "     0.000     0.000     0.000     0.000     0.000",
                  "#DATEN:",
                  "     0.000   250.000 -1000.000     7.250  1234.000",
              }));
}

// The layout: value positions count the recorded digital inputs, then the recorded
// analog inputs, then the probe channels; an unrecorded port and input take none.
TEST(VLCnvHpcWDL, LayoutPositions)
{
    TWdlFixture f;
    f.AddDI("A", "0", "1");
    f.AddDI("B", "0", "1", false);
    f.AddDI("C", "0", "1");
    f.AddAI("X", "m", 0, 1, false);
    f.AddAI("Y", "m", 0, 1);
    f.AddProbe(0, "P0", -1, -1, false);
    f.AddProbeChannel(0, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, UNIT_ID_TMP_C);
    f.AddProbe(1, "P1", -1, -1);
    f.AddProbeChannel(1, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000, UNIT_ID_LVL_M);
    f.AddProbeChannel(1, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, UNIT_ID_TMP_C);
    f.SaveDevice();
    TVLTarget_WDLV2 model;
    TVLFileDEV_WDLV2 file;
    model.SetFileDEV(&file);
    ASSERT_TRUE(model.ReadFromFile(f.PathDEV()));
    TVLPad_WDLV2 pad;
    TVLOptCnvHpcWDL o;
    o.PrsMode = MODE_ID_NN;
    RecToPad(model, pad, o);
    struct TCol {
        int What, Group, GroupIdx, GroupSubIdx, RecIdx, ModeID, UnitID, SenTypeIdx;
    };
    const TCol want[] = {{PAD_WDL_TOFFSET, 0, -1, -1, -1, 0, UNIT_ID_TIM_MIN, 0},
                         {PAD_WDL_SEN, WDL_GROUP_PB, 1, 0, 3, MODE_ID_NN, UNIT_ID_LVL_M, 1},
                         {PAD_WDL_SEN, WDL_GROUP_PB, 1, 1, 4, 0, UNIT_ID_TMP_C, 1},
                         {PAD_WDL_SEN, WDL_GROUP_AI, 1, 0, 2, 0, 0, 0}};
    ASSERT_EQ(pad.NumOfItem, 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TVLPadItemWDL& it = pad.Items[size_t(i)];
        const TCol& w = want[i];
        EXPECT_EQ(it.What, w.What);
        EXPECT_EQ(it.Group, w.Group);
        EXPECT_EQ(it.GroupIdx, w.GroupIdx);
        EXPECT_EQ(it.GroupSubIdx, w.GroupSubIdx);
        EXPECT_EQ(it.RecIdx, w.RecIdx);
        EXPECT_EQ(it.ModeID, w.ModeID);
        EXPECT_EQ(it.UnitID, w.UnitID);
        EXPECT_EQ(it.SenTypeIdx, w.SenTypeIdx);
    }
}
