#include <gtest/gtest.h>

#include "CnvGolden.h"
#include "CnvFixture.h"
#include "VLCnvQDL.h"
#include "VLCnvRun.h"
#include "VLCnvTxtQDL.h"
#include "VLFiles.h"
#include "VLMessageService.h"
#include "VLOptCnvTxtQDL.h"
#include "VLRegional.h"
#include "VLSectionTOC.h"
#include "VLSettings.h"
#include "VLTarget.h"

namespace {

// A converter of the fixture's recording with its options' defaults, writing into the
// fixture's export folder.
struct TRun {
    TCnvFixture& f;
    TVLTarget model;
    TVLCnvTxtQDL cnv;
    TVLFileLOG log;
    TVLTOCSectionList sections;

    explicit TRun(TCnvFixture& fixture) : f(fixture)
    {
        cnv.fTarget = &model;
        cnv.fRootDTA = f.Root;
        cnv.fNameDEV = f.NameDEV;
        cnv.fRootTXT = f.ExportDir;
        cnv.fTOCSectionList = &sections;
    }
    std::string Export()
    {
        CNV_LoadTOCSections(sections, log, f.Root, f.NameDEV, cnv.fOptions.TOCSection);
        EXPECT_EQ(CNV_RunHeadless(cnv), mrOk) << cnv.fStatus;
        EXPECT_EQ(f.ExportFiles(), QStringList{QStringLiteral("DP123405.TXT")});
        return TCnvFixture::Read(cnv.fPathTXT).toStdString();
    }
};

bool Has(const std::string& s, const std::string& part)
{
    return s.find(part) != std::string::npos;
}

bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

quint32 At(int h, int mi, int s)
{
    return CnvLimn(2021, 3, 1, h, mi, s);
}

// The header block of the fixture's three channels up to its channels.
std::string ProbeHeader()
{
    return Golden({
        "[Aufzeichnung]",
        "Messfeld    : MESSFELD \xC4USSERE",
        "Messstelle  : GWM 12",
        "ROK         : 101,25[m]",
        "GOK         : 100,50[m]",
        "Abstich     : RWSp=5,00m bei P\xFCS=2,00m",
        "Sonde       : VLP00 #4660",
        "Sensor 1    : Pegel (0 .. 60 m)",
        "Sensor 2    : Temperatur (-5 .. 45 C)",
        "Sensor 3    : Leitf\xE4higkeit (0 .. 10000 uS/cm)",
    });
}

}  // namespace

// Default options under the German separators: date, time and one value a channel,
// each value left-aligned in 6 characters; a missing value is the error text; 2.345 °C
// rounds away from zero.
TEST(VLCnvTxtQDL, Defaults)
{
    TCnvFixture f;
    f.ThreeChannels();
    f.SaveDevice();
    f.WriteData(TCnvFixture::ThreeChannelRecords());
    TRun run(f);
    EXPECT_EQ(run.Export(), Golden({"#Velmora Messdatenexport"}) + ProbeHeader() + Golden({
                                "Name d.Aufz.: FRUEHJAHR",
                                "Datens\xE4tze  : 4",
                                "Daten von   : 01.03.2021, 14:00:00",
                                "Daten bis   : 01.03.2021, 14:30:00",
                                "[Spalten]",
                                "1: Datum",
                                "2: Uhrzeit",
                                "3: Pegel (Pegel ueber Sensor) [m]",
                                "4: Temperatur [C]",
                                "5: Leitf\xE4higkeit [uS/cm]",
                                "[Messdaten]",
                                "#Daten",
                                "01.03.21 14:00:00 1,23   20,00  5123  ",
                                "01.03.21 14:15:00 NV     2,35   5000  ",
                                "01.03.21 14:30:00 61,23  -5,00  NV    ",
                            }));
}

// Every column, separator 59, right alignment and a fill below 32: nothing is padded,
// but a value wider than its column is still cut (20,00 in 4 characters is 20,0). The
// raw error of a current loop and of every other kind, a channel that is not recorded
// (a "Sensor" line, no column) and a kind without values (its number used up, an empty
// column behind its separator).
TEST(VLCnvTxtQDL, EveryColumn)
{
    TCnvFixture f;
    f.ThreeChannels();
    f.MoreKinds();
    f.SaveDevice();
    f.WriteData({{At(14, 0, 0), {1230, 25000, 5123, 7250, 1250, 6000, 1}},
                 {At(14, 1, 30), {2000, 65520, 5200, 14000, 0, 999, 0}},
                 {At(14, 2, 0) | 0x80000000u, {0, 0, 0, 0, 0, 0, 0}},
                 {At(14, 3, 0), {7000, 30000, 65520, 0, 2000, 10000, 1}}});
    TRun run(f);
    TVLOptCnvTxtQDL& o = run.cnv.fOptions;
    o.WithIndex = true;
    o.WithTOffs = true;
    o.TOffsUnit = UNIT_ID_TIM_MIN;
    o.TOffsPrec = 1;
    o.WithTDiff = true;
    o.SepChar = 59;
    o.AlignIndex = 1;
    o.FillChar = 9;
    o.PrsMode = MODE_ID_ABSTICH_ROK;
    o.TmpLen = 4;
    o.DateFormat = QStringLiteral("dd.mm.yyyy");
    o.TimeFormat = QStringLiteral("hh:nn");
    o.HeaderTop.clear();
    o.HeaderBtn = QStringLiteral("#Werte");
    o.Footer = QStringLiteral("#Ende");
    EXPECT_EQ(run.Export(), ProbeHeader() + Golden({
                                "Sensor 4    : pH-Wert (0 .. 14 pH)",
                                "Sensor 5    : Redoxpotential (-1000 .. 1000 mV)",
                                "Sensor 6    : Analogeingang (4 .. 20 mA)",
                                "Sensor 7    : Temperatur (-5 .. 45 C)",
                                "Sensor 8    : Digitaleingang (0 .. 0 )",
                                "Name d.Aufz.: FRUEHJAHR",
                                "Datens\xE4tze  : 4",
                                "Daten von   : 01.03.2021, 14:00:00",
                                "Daten bis   : 01.03.2021, 14:03:00",
                                "[Spalten]",
                                "1: Datensatz-Nummer",
                                "2: Datum",
                                "3: Uhrzeit",
                                "4: Zeit seit erster Messung [Min.]",
                                "5: Zeitdifferenz [s]",
                                "6: Pegel (Abstich bzgl. ROK) [m]",
                                "7: Temperatur [C]",
                                "8: Leitf\xE4higkeit [uS/cm]",
                                "9: pH-Wert [pH]",
                                "10: Redoxpotential [mV]",
                                "11: DURCHFLUSS [0..50 m3/h]",
                                "unbekannt",
                                "[Messdaten]",
                                "#Werte",
                                "1;01.03.2021;14:00;0,0;0;5,77;20,0;5123;7,25;250;25,00;",
                                "2;01.03.2021;14:01;1,5;90;5,00;NV;5200;14,00;-1000;-;",
                                "3;01.03.2021;14:03;3,0;90;0,00;25,0;NV;0,00;1000;50,00;",
                                "#Ende",
                            }));
}

// Right alignment with a visible fill, the index column and conductivity referred to
// 20 degrees.
TEST(VLCnvTxtQDL, RightAlignedWithFill)
{
    TCnvFixture f;
    f.ThreeChannels();
    f.Dev.WRITE.iOptions |= CTRL_OPT_LF20;
    f.SaveDevice();
    f.WriteData({{At(14, 0, 0), {1230, 25000, 1000}}});
    TRun run(f);
    TVLOptCnvTxtQDL& o = run.cnv.fOptions;
    o.Header = false;
    o.HeaderTop.clear();
    o.HeaderBtn.clear();
    o.WithIndex = true;
    o.WithDate = false;
    o.AlignIndex = 1;
    o.FillChar = '*';
    o.SepChar = 9;
    EXPECT_EQ(run.Export(), Golden({"***114:00:00**1,23*20,00***896"}));
}

// Depth below the top of casing on a device without a depth-to-water reference: the
// error text in every level value; the other columns are written.
TEST(VLCnvTxtQDL, DepthWithoutReference)
{
    TCnvFixture f;
    f.SetSite("MF", "MP", "REC", -1, -1);
    f.AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000);
    f.AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000);
    f.SaveDevice();
    f.WriteData({{At(14, 0, 0), {1230, 25000}}, {At(14, 15, 0), {1300, 25000}}});
    TRun run(f);
    run.cnv.fOptions.PrsMode = MODE_ID_ABSTICH_ROK;
    run.cnv.fOptions.HeaderTop.clear();
    EXPECT_EQ(run.Export(), Golden({
                                "[Aufzeichnung]",
                                "Messfeld    : MF",
                                "Messstelle  : MP",
                                "ROK         : nicht definiert",
                                "GOK         : nicht definiert",
                                "Abstich     : nicht definiert",
                                "Sonde       : VLP00 #4660",
                                "Sensor 1    : Pegel (0 .. 60 m)",
                                "Sensor 2    : Temperatur (-5 .. 45 C)",
                                "Name d.Aufz.: REC",
                                "Datens\xE4tze  : 2",
                                "Daten von   : 01.03.2021, 14:00:00",
                                "Daten bis   : 01.03.2021, 14:15:00",
                                "[Spalten]",
                                "1: Datum",
                                "2: Uhrzeit",
                                "3: Pegel (Abstich bzgl. ROK) [m]",
                                "4: Temperatur [C]",
                                "[Messdaten]",
                                "#Daten",
                                "01.03.21 14:00:00 NV     20,00 ",
                                "01.03.21 14:15:00 NV     20,00 ",
                            }));
}

// Depth to water section by section: a record before the first section has no depth
// ("-"); from 14:10 on the section's 3 m depth and 1 m over the probe hold (9807 Pa);
// from 14:25 on the second one's 4 m and 1 m. A time range starting at 14:00:01 is
// shown as asked.
TEST(VLCnvTxtQDL, DepthBySections)
{
    TCnvFixture f;
    f.ThreeChannels();
    f.SaveDevice();
    f.WriteData({{At(14, 0, 0), {1230, 25000, 5000}},
                 {At(14, 5, 0), {1230, 25000, 5000}},
                 {At(14, 15, 0), {1230, 25000, 5000}},
                 {At(14, 30, 0), {1500, 25000, 5000}}});
    f.AddSectionEvent(At(14, 10, 0), 300, 9807);
    f.AddSectionEvent(At(14, 25, 0), 400, 9807);
    TRun run(f);
    TVLOptCnvTxtQDL& o = run.cnv.fOptions;
    o.TOCSection = true;
    o.PrsMode = MODE_ID_ABSTICH_ROK;
    o.HeaderTop.clear();
    o.HeaderBtn.clear();
    run.cnv.fAll = false;
    run.cnv.fFrom = qint32(At(14, 0, 1));
    const std::string out = run.Export();
    EXPECT_TRUE(Has(out, "Abstich     : abschnittsweise Berechnung\r\n"));
    EXPECT_TRUE(Has(out, "Daten von   : 01.03.2021, 14:00:01\r\nDaten bis   : 19.01.2063, 03:14:07\r\n"));
    EXPECT_TRUE(EndsWith(out, Golden({
        "[Messdaten]",
        "01.03.21 14:05:00 -      20,00  5000  ",
        "01.03.21 14:15:00 2,77   20,00  5000  ",
        "01.03.21 14:30:00 3,50   20,00  5000  ",
    }))) << out;
}

// A device that records in UTC, exported in Europe/Berlin across the change to summer
// time: dates, times and the range are local (01:00, 01:30, then 03:00, 03:30), the
// time differences stay the recorded 30 minutes.
TEST(VLCnvTxtQDL, UTCDeviceAcrossDaylightSaving)
{
    TCnvFixture f;
    f.UTCAcrossDaylightSaving();
    TRun run(f);
    TVLOptCnvTxtQDL& o = run.cnv.fOptions;
    o.WithTDiff = true;
    o.HeaderTop.clear();
    o.HeaderBtn.clear();
    const std::string out = run.Export();
    EXPECT_TRUE(Has(out, "Daten von   : 28.03.2021, 01:00:00\r\nDaten bis   : 28.03.2021, 03:30:00\r\n"));
    EXPECT_TRUE(EndsWith(out, Golden({
        "[Messdaten]",
        "28.03.21 01:00:00 0    1,00  ",
        "28.03.21 01:30:00 1800 1,01  ",
        "28.03.21 03:00:00 1800 1,02  ",
        "28.03.21 03:30:00 1800 1,03  ",
    }))) << out;
}

// The decimal separator follows the regional settings.
TEST(VLCnvTxtQDL, DecimalPointUnderOtherSettings)
{
    TVLFormatSettings s = TVLFormatSettings::German();
    s.DecimalSeparator = u'.';
    VLSetFormatSettings(s);
    TCnvFixture f;
    f.ThreeChannels();
    f.SaveDevice();
    f.WriteData({{At(14, 0, 0), {1230, 25000, 5123}}});
    TRun run(f);
    const std::string out = run.Export();
    VLSetFormatSettings(TVLFormatSettings::German());
    EXPECT_TRUE(Has(out, "ROK         : 101.25[m]\r\n"));
    EXPECT_TRUE(EndsWith(out, "01.03.21 14:00:00 1.23   20.00  5123  \r\n")) << out;
}

// Options: the defaults, a load that keeps what is not stored, and a round trip of
// every field under its own name.
TEST(VLOptCnvTxtQDL, SettingsRoundTrip)
{
    TVLTestHome home;
    const QString key = CNV_OptionsKey(QStringLiteral("TXT"), QStringLiteral("QDL"));
    EXPECT_EQ(key, QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\CNV\\TXT\\QDL"));
    TVLOptCnvTxtQDL d;
    SetDefaults(d);
    EXPECT_EQ(d.Path, home.Documents() + QStringLiteral("/Velmora/Export/"));
    EXPECT_TRUE(QFileInfo(d.Path).isDir());
    EXPECT_EQ(d.ErrText, QStringLiteral("NV"));
    EXPECT_EQ(d.HeaderTop, QStringLiteral("#Velmora Messdatenexport"));

    TVLSettings s(key);
    s.WriteInteger(QStringLiteral("SepChar"), 59);
    s.WriteString(QStringLiteral("PrsMode"), QStringLiteral("zwei"));  // wrong type: absent
    TVLOptCnvTxtQDL r;
    SetDefaults(r);
    LoadFromRegistry(key, r);
    EXPECT_EQ(r.SepChar, 59);
    EXPECT_EQ(r.PrsMode, 0);
    EXPECT_EQ(r.DateFormat, QStringLiteral("dd.mm.yy"));

    r.WithIndex = true;
    r.AIMode = 5;
    r.Footer = QStringLiteral("#Ende \xE4");
    r.Path = QStringLiteral("/srv/Export Gemischt/");
    ASSERT_TRUE(SaveToRegistry(key, r));
    EXPECT_EQ(s.ReadBool(QStringLiteral("WithIndex"), false), true);
    EXPECT_EQ(s.ReadInteger(QStringLiteral("AIMode"), 0), 5);
    TVLOptCnvTxtQDL back;
    SetDefaults(back);
    LoadFromRegistry(key, back);
    EXPECT_TRUE(back.WithIndex);
    EXPECT_EQ(back.AIMode, 5);
    EXPECT_EQ(back.Footer, r.Footer);
    EXPECT_EQ(back.Path, QStringLiteral("/srv/Export Gemischt/"));
    EXPECT_EQ(back.SepChar, 59);
}
