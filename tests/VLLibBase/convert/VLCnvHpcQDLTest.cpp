#include <gtest/gtest.h>

#include "CnvParamName.h"
#include "CnvRun.h"
#include "VLCnvHpcQDL.h"
#include "VLMessageService.h"
#include "VLOptCnvHpcQDL.h"

namespace {

using TRun = TCnvRun<TVLCnvHpcQDL>;

const QString AUTO_NAME = QStringLiteral("DP123405.HYD");

quint32 At(int h, int mi, int s)
{
    return CnvLimn(2021, 3, 1, h, mi, s);
}

// ONE and TWO of a channel's depth-to-water reference in tenths of a millimetre.
void Reference(TCnvFixture& f, int channel, qint32 one, qint32 two)
{
    TSensorCalcSet& c = f.Dev.SEN[size_t(channel)].READ.CALC;
    c.iUnitID[0] = UNIT_ID_LVL_MM10;
    c.iUnitID[1] = UNIT_ID_LVL_MM10;
    c.iParam[0] = one;
    c.iParam[1] = two;
}

TSensor& Analog(TCnvFixture& f, quint8 kind, const char* alias, const char* unit, double lo, double hi)
{
    TSensor& s = kind == SENSOR_ID_ADC_05V ? f.AddChannel(kind, UNIT_ID_VLT_MV, 5000, 0, 5000)
                                           : f.AddChannel(kind, UNIT_ID_AMP_UA, 10000, 4000, 20000);
    s.READ.ALIAS.sAlias = alias;
    s.READ.ALIAS.sAliasUnit = unit;
    s.READ.ALIAS.dAliasMin = lo;
    s.READ.ALIAS.dAliasMax = hi;
    return s;
}

// The header lines after the names, for a test start at 14:00:00 on 1 March 2021.
std::string StartLines()
{
    return CnvGolden({"#DATUMTESTBEGINN:", "01.03.2021", "#ZEITTESTBEGINN:", "14:00:00", "#MESSPARAMETER:"});
}

// A level channel in millimetres (depth-to-water reference: 5 m depth, 2 m over the
// probe), a temperature and a conductivity channel, one row a record.
void Probe(TCnvFixture& f, double rok = 101.25, double gok = 100.5)
{
    f.SetSite("MF", "MP", "REC", rok, gok);
    f.AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000);
    f.AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000);
    Reference(f, 0, 50000, 20000);
}

// The data rows of an export (the lines after "#DATEN:").
std::string Rows(const std::string& file)
{
    const std::string mark = "#DATEN:\r\n";
    const size_t at = file.find(mark);
    return at == std::string::npos ? std::string("(no #DATEN:)") : file.substr(at + mark.size());
}

}  // namespace

// The whole file: names, the test start of the first record although the export starts
// an hour later (first row 60 minutes), columns of 10 characters: quoted codes, an alias
// cut to 8 characters in its quotes, a short one with blanks in front, a kind without a
// column ("unbekannt" cut to 10); the rest value 12.3456 m as 12.346; a row of no-value
// words all blank; 1,000,000 minutes cut to 1000000.00; a marker record is not exported.
TEST(VLCnvHpcQDL, HeaderAndRows)
{
    TCnvFixture f;
    f.SetSite("MESSFELD NORD", "GWM 12", "FRUEHJAHR", 101.25, 100.5);
    f.AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000);
    f.AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000);
    f.AddChannel(SENSOR_ID_CND, UNIT_ID_CND_US, 10000, 0, 10000);
    Analog(f, SENSOR_ID_ADC_420MA, "DURCHFLUSS", "m3/h", 0, 50);
    Analog(f, SENSOR_ID_ADC_05V, "PEGEL2", "cm", 0, 500);
    f.AddChannel(SENSOR_ID_DIG, 0, 1, 0, 1);
    Reference(f, 0, 50000, 123456);
    f.SaveDevice();
    const quint32 far = At(14, 0, 0) + 60000000u;
    f.WriteData({{At(14, 0, 0), {1230, 25000, 5123, 6000, 2500, 1}},
                 {At(15, 0, 0), {1230, 25000, 5123, 6000, 2500, 1}},
                 {At(15, 30, 0), {65520, 65520, 65535, 65520, 65520, 65520}},
                 {At(15, 45, 0) | 0x80000000u, {0, 0, 0, 0, 0, 0}},
                 {far, {2000, 7345, 0, 10000, 5000, 0}}});
    TRun run(f);
    ASSERT_EQ(run.Run(qint32(At(15, 0, 0))), mrOk) << run.cnv.fStatus;
    EXPECT_EQ(f.ExportFiles(), QStringList{AUTO_NAME});
    EXPECT_EQ(run.Bytes(), CnvGolden({"#HYDRA-MESSDATEN", "#PROJEKTNAME:", "MESSFELD NORD", "#PROJEKTNUMMER:", "",
                                      "#MESSTELLENBEZEICHNUNG:", "GWM 12"}) +
                               StartLines() + CnvGolden({
                                   R"(    "Zeit"      "DR"       "T"      "LF""DURCHFLU"  "PEGEL2""unbekannt)",
                                   "#EINHEITEN:",
                                   R"(     "min"       "m"       "C"   "uS/cm"    "m3/h"      "cm""unbekannt)",
                                   "#RUHEWERTE:",
                                   "     0.000    12.346     0.000     0.000     0.000     0.000     0.000",
                                   "#DATEN:",
                                   "    60.000     1.230    20.000  5123.000    25.000   250.000          ",
                                   "    90.000                                                            ",
                                   "1000000.00     2.000     2.345     0.000    50.000   500.000          ",
                               }));
}

// Pressure and level channels by mode on an installation inclined by 30 degrees
// (1.23 m over the sensor, 5 m depth and 2 m over the probe at the reference, top of
// casing 101.25 m, ground 100.5 m): modes 0, 2 and 3 are divided by cos 30°, the level
// above sea datum is not; a mode without its reference, and a mode the dialogs never
// store, leave the column blank.
struct TModeRow {
    const char* What;
    qint32 PrsMode;
    double Rok;   // negative: not defined
    double Gok;
    bool WithReference;
    const char* Column;
};

void PrintTo(const TModeRow& r, std::ostream* os)
{
    *os << r.What;
}

class VLCnvHpcQDLModes : public testing::TestWithParam<TModeRow> {};

TEST_P(VLCnvHpcQDLModes, Column)
{
    const TModeRow& r = GetParam();
    TCnvFixture f;
    Probe(f, r.Rok, r.Gok);
    if (!r.WithReference)
        Reference(f, 0, 0, 0), f.Dev.SEN[0].READ.CALC.iUnitID[0] = 0;
    f.Dev.WRITE.INFO.iAngle = 3000;  // hundredths of a degree
    f.SaveDevice();
    f.WriteData({{At(14, 0, 0), {1230, 25000}}});
    TRun run(f);
    run.cnv.fOptions.PrsMode = r.PrsMode;
    ASSERT_EQ(run.Run(), mrOk);
    EXPECT_EQ(Rows(run.Bytes()), std::string("     0.000") + r.Column + "    20.000\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VLCnvHpcQDLModes,
    testing::Values(TModeRow{"over the sensor", 0, 101.25, 100.5, true, "     1.420"},
                    TModeRow{"below top of casing", 2, 101.25, 100.5, true, "     6.663"},
                    TModeRow{"below ground", 3, 101.25, 100.5, true, "     5.797"},
                    TModeRow{"above sea datum, not divided", 4, 101.25, 100.5, true, "    95.480"},
                    TModeRow{"below top of casing without reference", 2, 101.25, 100.5, false, "          "},
                    TModeRow{"below ground without ground level", 3, 101.25, -1, true, "          "},
                    TModeRow{"above sea datum without top of casing", 4, -1, 100.5, true, "          "},
                    TModeRow{"relative mode the dialogs never store", 1, 101.25, 100.5, true, "          "},
                    TModeRow{"mode outside a byte", 258, 101.25, 100.5, true, "          "}),
    TCnvParamName());

// Depth to water section by section: rows before the first section, and every row of a
// recording without event log, are blank in the depth column, never a 0.000 that reads
// as measured; from 14:10 on the section's 3 m depth and 1 m over the probe hold.
TEST(VLCnvHpcQDL, DepthBySections)
{
    for (bool withLog : {true, false}) {
        SCOPED_TRACE(withLog ? "event log" : "no event log");
        TCnvFixture f;
        Probe(f);
        f.SaveDevice();
        f.WriteData({{At(14, 5, 0), {1230, 25000}}, {At(14, 15, 0), {1230, 25000}}});
        if (withLog)
            f.AddSectionEvent(At(14, 10, 0), 300, 9807);
        TRun run(f);
        run.cnv.fOptions.TOCSection = true;
        run.cnv.fOptions.PrsMode = MODE_ID_ABSTICH_ROK;
        ASSERT_EQ(run.Run(), mrOk);
        EXPECT_EQ(Rows(run.Bytes()), CnvGolden({"     0.000              20.000",
                                                withLog ? "    10.000     2.770    20.000"
                                                        : "    10.000              20.000"}));
    }
}

// Analog inputs by mode: the end value in the alias range, normalised by ONE, as depth
// to water only of an input shown as depth to water, the electrical value in volts and
// milliamperes with 3 decimals (and those units in the unit line); a broken current
// loop and a mode the dialogs never store are blank.
TEST(VLCnvHpcQDL, AnalogModes)
{
    struct TRow {
        qint32 AIMode;
        const char* Units;
        const char* Rows;
    };
    const TRow rows[] = {
        {0, R"(     "min"      "m3"    "m3/s")", "     0.000    25.000    25.000\r\n     1.000    20.000          "},
        {1, R"(     "min"      "m3"    "m3/s")", "     0.000    24.000    22.500\r\n     1.000    19.000          "},
        {2, R"(     "min"      "m3"    "m3/s")", "     0.000             -15.250\r\n     1.000                    "},
        {5, R"(     "min"       "V"      "mA")", "     0.000     2.500    12.000\r\n     1.000     2.000          "},
        {3, R"(     "min"      "m3"    "m3/s")", "     0.000                    \r\n     1.000                    "},
    };
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.AIMode);
        TCnvFixture f;
        f.SetSite("MF", "MP", "REC", -1, -1);
        Analog(f, SENSOR_ID_ADC_05V, "VOLUMEN", "m3", 0, 50).READ.PARAM.InitONEandTWO(1, 0);
        TSensor& i = Analog(f, SENSOR_ID_ADC_420MA, "STROM", "m3/s", 0, 50);
        i.READ.OUTPUT.bIsAbstich = true;
        i.READ.PARAM.InitONEandTWO(2.5, 7.25);
        f.SaveDevice();
        f.WriteData({{At(14, 0, 0), {2500, 6000}}, {At(14, 1, 0), {2000, 999}}});
        TRun run(f);
        run.cnv.fOptions.AIMode = r.AIMode;
        ASSERT_EQ(run.Run(), mrOk);
        const std::string out = run.Bytes();
        EXPECT_NE(out.find(std::string("#EINHEITEN:\r\n") + r.Units + "\r\n"), std::string::npos) << out;
        EXPECT_EQ(Rows(out), std::string(r.Rows) + "\r\n");
    }
}

// A device that records in UTC: the test start is local time (13:00 UTC is 14:00 in
// Berlin in March); empty names give empty lines; conductivity referred to 20 degrees is
// compensated before it is written in microsiemens per centimetre.
TEST(VLCnvHpcQDL, UTCDeviceEmptyNamesCompensatedConductivity)
{
    TCnvFixture f;
    f.SetSite("", "", "REC", -1, -1);
    f.AddChannel(SENSOR_ID_CND, UNIT_ID_CND_US, 10000, 0, 10000);
    f.Dev.WRITE.iOptions |= CTRL_OPT_UTC | CTRL_OPT_LF20;
    f.SaveDevice();
    f.WriteData({{At(13, 0, 0), {1000}}, {At(13, 0, 30), {1000}}});
    TRun run(f);
    ASSERT_EQ(run.Run(), mrOk);
    EXPECT_EQ(run.Bytes(), CnvGolden({"#HYDRA-MESSDATEN", "#PROJEKTNAME:", "", "#PROJEKTNUMMER:", "",
                                      "#MESSTELLENBEZEICHNUNG:", ""}) +
                               StartLines() + CnvGolden({
                                   R"(    "Zeit"      "LF")",
                                   "#EINHEITEN:",
                                   R"(     "min"   "uS/cm")",
                                   "#RUHEWERTE:",
                                   "     0.000     0.000",
                                   "#DATEN:",
                                   "     0.000   896.000",
                                   "     0.500   896.000",
                               }));
}

// A range that starts after the last record: the header is complete, no row follows,
// and the export succeeds.
TEST(VLCnvHpcQDL, RangeAfterTheLastRecord)
{
    TCnvFixture f;
    Probe(f);
    f.SaveDevice();
    f.WriteData({{At(14, 0, 0), {1230, 25000}}, {At(14, 1, 0), {1230, 25000}}});
    TRun run(f);
    ASSERT_EQ(run.Run(qint32(At(15, 0, 0))), mrOk);
    EXPECT_EQ(Rows(run.Bytes()), "");
    EXPECT_EQ(run.cnv.fIndexTXT, 0);
}
