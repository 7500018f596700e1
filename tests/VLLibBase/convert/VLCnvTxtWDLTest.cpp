// The text export of multi-channel logger recordings against golden files: the header
// and its column list, the digital inputs as texts, as numbers or left out, fill and
// separator characters, the time columns with their comma, error values and level modes
// without parameters, a logger that records in UTC; and the export's options.
#include <gtest/gtest.h>

#include <QSettings>

#include "CnvGolden.h"
#include "VLCnvDecl.h"
#include "VLCnvRun.h"
#include "VLCnvTxtWDL.h"
#include "VLDecl.h"
#include "VLMessageService.h"
#include "VLOptCnvTxtWDL.h"
#include "VLRegional.h"
#include "VLSettings.h"
#include "WdlFixture.h"

namespace {

bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

quint32 At(int h, int mi, int s = 0)
{
    return WdlLimn(2022, 5, 3, h, mi, s);
}

struct TRun {
    TWdlFixture& f;
    TVLTarget_WDLV2 model;
    TVLCnvTxtWDL cnv;

    explicit TRun(TWdlFixture& fixture) : f(fixture)
    {
        cnv.fTarget = &model;
        cnv.fRootDTA = f.Root;
        cnv.fNameDEV = f.NameDEV;
        cnv.fRootTXT = f.ExportDir;
        // A test that exports twice replaces its first export.
        cnv.fOptions.Overwrite = true;
    }
    // Only the data lines.
    void NoHeader()
    {
        cnv.fOptions.Header = false;
        cnv.fOptions.HeaderTop.clear();
        cnv.fOptions.HeaderBtn.clear();
    }
    std::string Export()
    {
        EXPECT_EQ(CNV_RunHeadless(cnv), mrOk) << cnv.fStatus;
        EXPECT_EQ(f.ExportFiles(), QStringList{QStringLiteral("DM1A2003.TXT")});
        return TWdlFixture::Read(cnv.fPathTXT).toStdString();
    }
};

// Two digital inputs, an analog input 4-20 mA scaled to 0-10 m3/h, a probe on port 1
// with a level channel in millimetres (its depth-to-water parameters 5 m and 2 m) and a
// temperature channel, and an unrecorded probe on port 2. A record: input bits, the
// analog input in microamperes, level, temperature in thousandths of a degree above -5.
void Logger(TWdlFixture& f)
{
    f.SetRecording("Messfeld Nord", "GWM 12", "Fr\xFChjahr");
    f.AddDI("Pumpe", "aus", "an");
    f.AddDI("Tor", "zu", "auf");
    f.AddAI("Zufluss", "m3/h", 0, 10);
    f.AddProbe(0, "Brunnen 1", 100, 99.5);
    TSenWDL& lvl = f.AddProbeChannel(0, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000, UNIT_ID_LVL_M);
    f.SetParams(lvl, 50000, 20000);
    f.AddProbeChannel(0, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, UNIT_ID_TMP_C);
    f.AddProbe(1, "Brunnen 2", -1, -1, false);
    f.AddProbeChannel(1, SENSOR_ID_CND, UNIT_ID_CND_US, 10000, 0, 10000, UNIT_ID_CND_US);
}

const std::vector<TWdlRec> RECORDS = {
    {At(8, 0), 0b01, {12000, 3000, 30000}},
    {At(8, 15), 0b10, {65520, 65520, 27345}},
    {At(8, 20) | 0x80000000u, 0, {0, 0, 0}},  // an event record: no line
    {At(8, 30), 0b11, {1000, 12345, 65535}},  // 1 mA: a broken current loop
};

std::string Header(int records, const char* from, const char* to)
{
    const std::string n = std::to_string(records);
    return Golden({"[Aufzeichnung]", "Messfeld/Projekt: MESSFELD NORD", "Messstelle      : GWM 12",
                   "Aufzeichnung    : FR\xDCHJAHR", "WDL             : WDL00 #418 [WDL-0418]"}) +
           "Datens\xE4tze      : " + n + "\r\n" + "Daten von       : " + from + "\r\n" + "Daten bis       : " + to +
           "\r\n";
}

}  // namespace

// Default options under German separators: date, time, the probe channels, the analog
// input and the digital inputs as their state texts (neither cut nor padded); a value of
// 65520 or more and a broken current loop are the error text; the unrecorded port gives
// neither a column nor a line.
TEST(VLCnvTxtWDL, Defaults)
{
    TWdlFixture f;
    Logger(f);
    f.SaveDevice();
    f.WriteData(RECORDS);
    TRun run(f);
    EXPECT_EQ(run.Export(), Golden({"#Velmora Messdatenexport"}) +
                                Header(4, "03.05.2022, 08:00:00", "03.05.2022, 08:30:00") +
                                Golden({
                                    "[Spalten]",
                                    " 1: Datum",
                                    " 2: Uhrzeit",
                                    " 3: SONDE [1] Brunnen 1 = Pegel (Pegel ueber Sensor) [m]",
                                    " 4: SONDE [1] Brunnen 1 = Temperatur [C]",
                                    " 5: ANALOG-IN [1] = Zufluss [m3/h]",
                                    " 6: DIGITAL-IN [1] = Pumpe [aus/an]",
                                    " 7: DIGITAL-IN [2] = Tor [zu/auf]",
                                    "[Messdaten]",
                                    "#Daten",
                                    "03.05.22 08:00:00 3,00   25,00  5,00   an zu",
                                    "03.05.22 08:15:00 NV     22,35  NV     aus auf",
                                    "03.05.22 08:30:00 12,35  NV     NV     an auf",
                                }));
}

// The digital inputs as numbers padded to their width, and left out: without them the
// other columns still find their values behind the input bits.
TEST(VLCnvTxtWDL, DigitalInputsAsNumbersAndLeftOut)
{
    TWdlFixture f;
    Logger(f);
    f.SaveDevice();
    f.WriteData(RECORDS);
    {
        TRun run(f);
        run.NoHeader();
        run.cnv.fOptions.DIVal = true;
        run.cnv.fOptions.DILen = 3;
        run.cnv.fOptions.WithDate = false;
        EXPECT_EQ(run.Export(), Golden({
                                    "08:00:00 3,00   25,00  5,00   1   0  ",
                                    "08:15:00 NV     22,35  NV     0   1  ",
                                    "08:30:00 12,35  NV     NV     1   1  ",
                                }));
    }
    TRun run(f);
    run.cnv.fOptions.DI = false;
    run.cnv.fOptions.WithDate = false;
    run.cnv.fOptions.HeaderTop.clear();
    run.cnv.fOptions.HeaderBtn.clear();
    EXPECT_EQ(run.Export(), Header(4, "03.05.2022, 08:00:00", "03.05.2022, 08:30:00") + Golden({
                                "[Spalten]",
                                " 1: Uhrzeit",
                                " 2: SONDE [1] Brunnen 1 = Pegel (Pegel ueber Sensor) [m]",
                                " 3: SONDE [1] Brunnen 1 = Temperatur [C]",
                                " 4: ANALOG-IN [1] = Zufluss [m3/h]",
                                "[Messdaten]",
                                "08:00:00 3,00   25,00  5,00  ",
                                "08:15:00 NV     22,35  NV    ",
                                "08:30:00 12,35  NV     NV    ",
                            }));
}

// Every column: the numbering right-aligned in two characters; the time difference
// before the offset; a fill below 32 leaves the values unpadded (but cut to their
// width: 25,00 in 4 characters is 25,0) while number and times are padded with blanks;
// a semicolon between the columns; the error text of the options; the offset in minutes
// with its comma.
TEST(VLCnvTxtWDL, EveryColumnWithAFillBelow32)
{
    TWdlFixture f;
    Logger(f);
    f.SaveDevice();
    f.WriteData(RECORDS);
    TRun run(f);
    TVLOptCnvTxtWDL& o = run.cnv.fOptions;
    o.HeaderTop.clear();
    o.HeaderBtn = QStringLiteral("#Werte");
    o.Footer = QStringLiteral("#Ende");
    o.WithIndex = true;
    o.IndexLen = 3;
    o.WithTDiff = true;
    o.TDiffLen = 5;
    o.WithTOffs = true;
    o.TOffsUnit = UNIT_ID_TIM_MIN;
    o.TOffsPrec = 1;
    o.TOffsLen = 5;
    o.FillChar = 9;
    o.SepChar = 59;
    o.TmpLen = 4;
    o.ErrText = QStringLiteral("ERR");
    o.DIVal = true;
    o.DateFormat = QStringLiteral("dd.mm.yyyy");
    const std::string out = run.Export();
    EXPECT_TRUE(EndsWith(out, Golden({
                                  "[Spalten]",
                                  " 1: Datensatz-Nummer",
                                  " 2: Datum",
                                  " 3: Uhrzeit",
                                  " 4: Zeitdifferenz [s]",
                                  " 5: Zeit seit erster Messung [Min.]",
                                  " 6: SONDE [1] Brunnen 1 = Pegel (Pegel ueber Sensor) [m]",
                                  " 7: SONDE [1] Brunnen 1 = Temperatur [C]",
                                  " 8: ANALOG-IN [1] = Zufluss [m3/h]",
                                  " 9: DIGITAL-IN [1] = Pumpe [aus/an]",
                                  "10: DIGITAL-IN [2] = Tor [zu/auf]",
                                  "[Messdaten]",
                                  "#Werte",
                                  "1  ;03.05.2022;08:00:00;0    ;0,0  ;3,00;25,0;5,00;1;0",
                                  "2  ;03.05.2022;08:15:00;900  ;15,0 ;ERR;22,3;ERR;0;1",
                                  "3  ;03.05.2022;08:30:00;900  ;30,0 ;12,35;ERR;ERR;1;1",
                                  "#Ende",
                              })))
        << out;
}

// Right alignment with a visible fill: every padded column takes it in front; the
// number is never cut, a value is.
TEST(VLCnvTxtWDL, RightAlignedWithAVisibleFill)
{
    TWdlFixture f;
    Logger(f);
    f.SaveDevice();
    f.WriteData({{At(8, 0), 0b01, {12000, 3000, 30000}}});
    TRun run(f);
    run.NoHeader();
    TVLOptCnvTxtWDL& o = run.cnv.fOptions;
    o.AlignIndex = 1;
    o.FillChar = '*';
    o.WithIndex = true;
    o.IndexLen = 0;
    o.WithDate = false;
    o.PrsLen = 3;
    o.TmpPrec = 3;
    o.TmpLen = 7;
    EXPECT_EQ(run.Export(), Golden({"1 08:00:00 3,0 *25,000 **5,00 an zu"}));
}

// The two time columns always write a comma, under German and under other regional
// settings alike: 150 seconds are 2,5 minutes.
TEST(VLCnvTxtWDL, TimeColumnsWriteACommaUnderEitherSeparator)
{
    TWdlFixture f;
    Logger(f);
    f.SaveDevice();
    f.WriteData({{At(8, 0), 0, {12000, 3000, 30000}}, {At(8, 2, 30), 0, {12000, 3000, 30000}}});
    for (const QChar dot : {QChar(u','), QChar(u'.')}) {
        TVLFormatSettings s = TVLFormatSettings::German();
        s.DecimalSeparator = dot;
        VLSetFormatSettings(s);
        TRun run(f);
        run.NoHeader();
        TVLOptCnvTxtWDL& o = run.cnv.fOptions;
        o.WithDate = o.WithTime = o.DI = false;
        o.WithTDiff = o.WithTOffs = true;
        o.TDiffUnit = o.TOffsUnit = UNIT_ID_TIM_MIN;
        o.TDiffPrec = o.TOffsPrec = 1;
        const std::string v = dot == u',' ? "3,00   25,00  5,00  " : "3.00   25.00  5.00  ";
        EXPECT_EQ(run.Export(), Golden({("0,0  0,0  " + v).c_str(), ("2,5  2,5  " + v).c_str()})) << char(dot.unicode());
    }
    VLSetFormatSettings(TVLFormatSettings::German());
}

// A level mode asks for the channel's parameters: a channel without them writes "-" in
// every record, one with them its depth below the top of casing (5 m depth at 2 m over
// the probe; 3 m over it is 4 m deep); the temperature stays plain.
TEST(VLCnvTxtWDL, LevelModeWithoutParametersWritesADash)
{
    for (const bool params : {true, false}) {
        TWdlFixture f;
        Logger(f);
        if (!params) {
            f.Dev.PB[0].SEN[0].READ.bParamExist = false;
            f.Dev.PB[0].SEN[0].READ.iParamUnitID = 0;
        }
        f.SaveDevice();
        f.WriteData({{At(8, 0), 0, {12000, 3000, 30000}}, {At(8, 15), 0, {12000, 65520, 30000}}});
        TRun run(f);
        run.cnv.fOptions.PrsMode = MODE_ID_ABSTICH_ROK;
        run.cnv.fOptions.DI = false;
        run.cnv.fOptions.HeaderBtn.clear();
        const std::string out = run.Export();
        EXPECT_TRUE(EndsWith(out, Golden({
                                      " 3: SONDE [1] Brunnen 1 = Pegel (Abstich bzgl. ROK) [m]",
                                      " 4: SONDE [1] Brunnen 1 = Temperatur [C]",
                                      " 5: ANALOG-IN [1] = Zufluss [m3/h]",
                                      "[Messdaten]",
                                      params ? "03.05.22 08:00:00 4,00   25,00  5,00  "
                                             : "03.05.22 08:00:00 -      25,00  5,00  ",
                                      "03.05.22 08:15:00 NV     25,00  5,00  ",
                                  })))
            << out;
    }
}

// A probe channel of a kind the options have no format for is written plain in its own
// unit with 2 decimals in 6 characters; its header line names that unit.
TEST(VLCnvTxtWDL, ProbeChannelOfAnotherKind)
{
    TWdlFixture f;
    f.AddProbe(0, "", -1, -1);
    f.AddProbeChannel(0, SENSOR_ID_VLT, UNIT_ID_VLT_MV, 20000, 0, 20000, UNIT_ID_VLT_V);
    f.SaveDevice();
    f.WriteData({{At(8, 0), 0, {1234}}});
    TRun run(f);
    run.cnv.fOptions.WithDate = false;
    run.cnv.fOptions.HeaderTop.clear();
    run.cnv.fOptions.HeaderBtn.clear();
    const std::string out = run.Export();
    EXPECT_TRUE(EndsWith(out, Golden({
                                  " 1: Uhrzeit",
                                  " 2: SONDE [1] VLP10 #4700 = Spannung [mV]",
                                  "[Messdaten]",
                                  "08:00:00 1234,0",
                              })))
        << out;
}

// A logger that records in UTC: the header and the lines show the stored times.
TEST(VLCnvTxtWDL, UTCLoggerKeepsTheStoredTimes)
{
    TWdlFixture f;
    Logger(f);
    f.SaveDevice(true);
    f.WriteData({{WdlLimn(2021, 3, 28, 1, 30, 0), 0, {12000, 3000, 30000}},
                 {WdlLimn(2021, 3, 28, 2, 30, 0), 0, {12000, 3000, 30000}}});
    TRun run(f);
    run.cnv.fOptions.DI = false;
    run.cnv.fOptions.HeaderTop.clear();
    const std::string out = run.Export();
    EXPECT_TRUE(run.model.IsUTC());
    EXPECT_NE(out.find(Header(2, "28.03.2021, 01:30:00", "28.03.2021, 02:30:00")), std::string::npos) << out;
    EXPECT_TRUE(EndsWith(out, Golden({"#Daten", "28.03.21 01:30:00 3,00   25,00  5,00  ",
                                      "28.03.21 02:30:00 3,00   25,00  5,00  "})))
        << out;
}

// A range: the header shows the range asked for, the lines the records inside it; the
// first exported record starts the time columns at 0.
TEST(VLCnvTxtWDL, RangeOfTheRecording)
{
    TWdlFixture f;
    Logger(f);
    f.SaveDevice();
    f.WriteData(RECORDS);
    TRun run(f);
    run.cnv.fOptions.DI = false;
    run.cnv.fOptions.WithTOffs = true;
    run.cnv.fOptions.HeaderTop.clear();
    run.cnv.fOptions.HeaderBtn.clear();
    run.cnv.fAll = false;
    run.cnv.fFrom = qint32(At(8, 10));
    const std::string out = run.Export();
    EXPECT_NE(out.find(Header(4, "03.05.2022, 08:10:00", "19.01.2063, 03:14:07")), std::string::npos) << out;
    EXPECT_TRUE(EndsWith(out, Golden({"[Messdaten]", "03.05.22 08:15:00 0    NV     22,35  NV    ",
                                      "03.05.22 08:30:00 900  12,35  NV     NV    "})))
        << out;
    EXPECT_EQ(run.cnv.fFromIs, qint32(At(8, 10)));
    EXPECT_EQ(run.cnv.fToIs, qint32(At(8, 30)));
}

// All 47 fields under their own names, the redox fields and the digital-input switch
// included; a key holding one value loads the defaults plus that value.
TEST(VLOptCnvTxtWDL, SettingsRoundTrip)
{
    TVLTestHome home;
    const QString key = CNV_OptionsKey(QStringLiteral("TXT"), QStringLiteral("WDL"));
    TVLOptCnvTxtWDL d;
    SetDefaults(d);
    EXPECT_EQ(d.Path, home.Documents() + QStringLiteral("/Velmora/Export/"));
    EXPECT_FALSE(d.Overwrite);
    EXPECT_TRUE(d.DI);
    EXPECT_FALSE(d.DIVal);
    EXPECT_EQ(d.DILen, 6);
    EXPECT_EQ(d.RdxUnit, 145);
    EXPECT_EQ(d.RdxLen, 6);
    EXPECT_EQ(d.RdxPrec, 0);
    EXPECT_EQ(d.TOffsUnit, 245);
    EXPECT_EQ(d.HeaderBtn, QStringLiteral("#Daten"));

    TVLSettings s(key);
    s.WriteInteger(QStringLiteral("RdxLen"), 8);
    TVLOptCnvTxtWDL r;
    SetDefaults(r);
    LoadFromRegistry(key, r);
    EXPECT_EQ(r.RdxLen, 8);
    EXPECT_EQ(r.RdxPrec, 0);
    EXPECT_TRUE(r.DI);
    EXPECT_EQ(r.ErrText, QStringLiteral("NV"));

    r.DI = false;
    r.Overwrite = true;
    r.RdxUnit = 146;
    r.Footer = QStringLiteral("#Ende \xE4");
    ASSERT_TRUE(SaveToRegistry(key, r));
    QSettings q(home.SettingsFile(), QSettings::IniFormat);
    q.beginGroup(TVLSettings::GroupOfKey(key));
    EXPECT_EQ(q.childKeys().size(), 47);
    EXPECT_EQ(s.ReadBool(QStringLiteral("DI"), true), false);
    TVLOptCnvTxtWDL back;
    SetDefaults(back);
    LoadFromRegistry(key, back);
    EXPECT_FALSE(back.DI);
    EXPECT_TRUE(back.Overwrite);
    EXPECT_EQ(back.RdxUnit, 146);
    EXPECT_EQ(back.RdxLen, 8);
    EXPECT_EQ(back.Footer, r.Footer);
}
