#include <gtest/gtest.h>

#include "CnvParamName.h"
#include "CnvRun.h"
#include "VLCnvLmxQDL.h"
#include "VLMessageService.h"
#include "VLOptCnvLmxQDL.h"
#include "VLRegional.h"

namespace {

using TRun = TCnvRun<TVLCnvLmxQDL>;

const QString AUTO_NAME = QStringLiteral("LM_DP123405.TXT");

quint32 At(int h, int mi, int s)
{
    return CnvLimn(2021, 3, 7, h, mi, s);
}

// A level channel in millimetres with a depth-to-water reference (5 m depth, 2 m over
// the probe), temperature in thousandths of a degree, conductivity in tenths.
void Probe(TCnvFixture& f, double rok, double gok)
{
    f.SetSite("MESSFELD NORD", "GWM 12", "FRUEHJAHR", rok, gok);
    f.AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000);
    f.AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000);
    f.AddChannel(SENSOR_ID_CND, UNIT_ID_CND_US, 20000, 0, 2000);
    f.SetReference(0, 500, 200);
}

// The data lines of an export (the lines after "#Daten").
std::string Lines(const std::string& file)
{
    const std::string mark = "#Daten\r\n";
    const size_t at = file.find(mark);
    return at == std::string::npos ? std::string("(no #Daten)") : file.substr(at + mark.size());
}

bool Has(const std::string& s, const std::string& part)
{
    return s.find(part) != std::string::npos;
}

}  // namespace

// The whole file: the top of casing 12.5 m as 12,50[m] and no ground-level line, every
// channel's "Sensor" line, the column list of the recorded ones ("unbekannt" for a kind
// without values, its number used up), and the record of 7 March 2021, 06:30 with depth
// 1.234 m, 9.876 °C and 512.4 µS/cm as 1,23;9,88;512; a no-value word, a broken current
// loop and the kind without values are "-", and the line ends with ";".
TEST(VLCnvLmxQDL, HeaderAndLines)
{
    TCnvFixture f;
    Probe(f, 12.5, -1);
    f.AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, false);
    TSensor& ai = f.AddChannel(SENSOR_ID_ADC_420MA, UNIT_ID_AMP_UA, 10000, 4000, 20000);
    ai.READ.ALIAS.sAlias = "DURCHFLUSS";
    ai.READ.ALIAS.sAliasUnit = "m3/h";
    ai.READ.ALIAS.dAliasMin = 0;
    ai.READ.ALIAS.dAliasMax = 50;
    f.AddChannel(SENSOR_ID_DIG, 0, 1, 0, 1);
    f.SaveDevice();
    f.WriteData({{At(6, 30, 0), {5766, 14876, 5124, 6000, 1}},
                 {At(6, 40, 0) | 0x80000000u, {0, 0, 0, 0, 0}},
                 {At(6, 45, 0), {5766, 65520, 5124, 999, 0}}});
    TRun run(f);
    ASSERT_EQ(run.Run(), mrOk) << run.cnv.fStatus;
    EXPECT_EQ(f.ExportFiles(), QStringList{AUTO_NAME});
    EXPECT_EQ(run.Bytes(), CnvGolden({
                               "#Velmora Messdatenauswertung",
                               "Messfeld    : MESSFELD NORD",
                               "Messstelle  : GWM 12",
                               "ROK         : 12,50[m]",
                               "Abstich     : RWSp=5,00m bei P\xFCS=2,00m",
                               "Sonde       : VLP00 #4660",
                               "Sensor 1    : Pegel (0 .. 60 m)",
                               "Sensor 2    : Temperatur (-5 .. 45 C)",
                               "Sensor 3    : Leitf\xE4higkeit (0 .. 2000 uS/cm)",
                               "Sensor 4    : Temperatur (-5 .. 45 C)",
                               "Sensor 5    : Analogeingang (4 .. 20 mA)",
                               "Sensor 6    : Digitaleingang (0 .. 0 )",
                               "Aufzeichnung: FRUEHJAHR",
                               "Datens\xE4tze  : 3",
                               "Daten von   : 07.03.2021, 06:30:00",
                               "Daten bis   : 07.03.2021, 06:45:00",
                               "#Spalten",
                               "1: Datum",
                               "2: Uhrzeit",
                               "3: Pegel (Abstich bzgl. ROK) [m]",
                               "4: Temperatur [C]",
                               "5: Leitf\xE4higkeit [uS/cm]",
                               "6: DURCHFLUSS [0..50 m3/h]",
                               "unbekannt",
                               "#Daten",
                               "07.03.2021;06:30:00;1,23;9,88;512;25,00;-;",
                               "07.03.2021;06:45:00;1,23;-;512;-;-;",
                           }));
}

// Under regional settings with a decimal point the format keeps its decimal comma in
// the heights and the values; the reference line follows the regional settings. A
// ground level without top of casing gives the GOK line alone. A range shows as asked,
// not as the first and last exported record.
TEST(VLCnvLmxQDL, CommaWhateverTheRegionalSettingsAndARange)
{
    TVLFormatSettings point = TVLFormatSettings::German();
    point.DecimalSeparator = u'.';
    VLSetFormatSettings(point);
    TCnvFixture f;
    Probe(f, -1, 100.5);
    f.SaveDevice();
    f.WriteData({{At(6, 0, 0), {5766, 14876, 5124}}, {At(6, 30, 0), {5000, 25000, 5000}},
                 {At(7, 0, 0), {5000, 25000, 5000}}});
    TRun run(f);
    const int result = run.Run(qint32(At(6, 15, 0)), qint32(At(6, 45, 0)));
    VLSetFormatSettings(TVLFormatSettings::German());
    ASSERT_EQ(result, mrOk);
    const std::string out = run.Bytes();
    EXPECT_TRUE(Has(out, "Messstelle  : GWM 12\r\nGOK         : 100,50[m]\r\nAbstich     : RWSp=5.00m bei P\xFCS=2.00m\r\n"))
        << out;
    EXPECT_TRUE(Has(out, "Daten von   : 07.03.2021, 06:15:00\r\nDaten bis   : 07.03.2021, 06:45:00\r\n")) << out;
    EXPECT_EQ(Lines(out), CnvGolden({"07.03.2021;06:30:00;2,00;20,00;500;"}));
}

// Code 21 before the data file is looked for, with nothing written: a device without
// pressure or level channel, and one whose pressure channel has no depth-to-water
// reference (even with other channels that could be exported).
struct TNoDepthRow {
    const char* What;
    bool WithLevel;
    bool WithData;
};

void PrintTo(const TNoDepthRow& r, std::ostream* os)
{
    *os << r.What;
}

class VLCnvLmxQDLNoDepth : public testing::TestWithParam<TNoDepthRow> {};

TEST_P(VLCnvLmxQDLNoDepth, Code21)
{
    const TNoDepthRow& r = GetParam();
    TCnvFixture f;
    f.SetSite("MF", "MP", "REC", 12.5, -1);
    if (r.WithLevel)
        f.AddChannel(SENSOR_ID_PRS, UNIT_ID_LVL_MM, 60000, 0, 60000);
    f.AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000);
    f.AddChannel(SENSOR_ID_CND, UNIT_ID_CND_US, 20000, 0, 2000);
    f.SaveDevice();
    if (r.WithData)
        f.WriteData({{At(6, 30, 0), {1000, 14876, 5124}}});
    TRun run(f);
    EXPECT_EQ(run.Run(), mrNo);
    EXPECT_EQ(run.cnv.fStatus, CNV_ERR_NOT_ABSTICH);
    EXPECT_TRUE(f.ExportFiles().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, VLCnvLmxQDLNoDepth,
                         testing::Values(TNoDepthRow{"no pressure channel", false, true},
                                         TNoDepthRow{"pressure channel without reference", true, true},
                                         TNoDepthRow{"no data file either", true, false}),
                         TCnvParamName());

// Depth to water section by section: a record before the first section, and every
// record of a recording without event log, is "-" in the depth column, the other
// channels are written; an analog input asked as depth to water that is not shown so is
// "-" on every line.
TEST(VLCnvLmxQDL, DepthBySectionsAndAnalogDepth)
{
    for (bool withLog : {true, false}) {
        SCOPED_TRACE(withLog ? "event log" : "no event log");
        TCnvFixture f;
        Probe(f, 12.5, -1);
        TSensor& ai = f.AddChannel(SENSOR_ID_ADC_420MA, UNIT_ID_AMP_UA, 10000, 4000, 20000);
        ai.READ.ALIAS.dAliasMax = 50;
        f.SaveDevice();
        f.WriteData({{At(6, 5, 0), {1230, 25000, 5000, 6000}}, {At(6, 15, 0), {1230, 25000, 5000, 6000}}});
        if (withLog)
            f.AddSectionEvent(At(6, 10, 0), 300, 9807);
        TRun run(f);
        run.cnv.fOptions.TOCSection = true;
        run.cnv.fOptions.AIMode = MODE_ID_ABSTICH_ROK;
        ASSERT_EQ(run.Run(), mrOk);
        const std::string out = run.Bytes();
        EXPECT_TRUE(Has(out, "Abstich     : abschnittsweise Berechnung\r\n")) << out;
        EXPECT_EQ(Lines(out), CnvGolden({"07.03.2021;06:05:00;-;20,00;500;-;",
                                         withLog ? "07.03.2021;06:15:00;2,77;20,00;500;-;"
                                                 : "07.03.2021;06:15:00;-;20,00;500;-;"}));
    }
}
