// The user-defined export of probe recordings: every element code on a recording with
// one sensor of most kinds, the sensor tables, the golden files of whole exports (header
// lines, a ";"-separated line, the decimal-point switch, depth to water by sections),
// the names and destinations of the export file, and the ends of a run.
#include <gtest/gtest.h>

#include <QDir>
#include <cerrno>

#include "CnvFixture.h"
#include "VLCnvDecl.h"
#include "VLCnvIniFile.h"
#include "VLCnvQDL.h"
#include "VLCnvRun.h"
#include "VLCnvUsrQDL.h"
#include "VLCodePage.h"
#include "VLFileIO.h"
#include "VLFiles.h"
#include "VLMessageService.h"
#include "VLOptCnvUsrQDL.h"
#include "VLSectionTOC.h"
#include "VLTarget.h"

namespace {

quint32 At(int h, int mi, int s)
{
    return CnvLimn(2021, 3, 1, h, mi, s);
}

TCnvElem E(int type, int len = 0, int prec = 0, int unit = 0, int sensor = 0, int align = 0, const char* fill = " ",
           const char* alt = "k.A.", const char* text = "", const char* format = "")
{
    TCnvElem e;
    e.iType = type;
    e.iLen = len;
    e.iPrec = prec;
    e.iUnit = unit;
    e.iSensor = sensor;
    e.iAlignment = align;
    e.sFill = QString::fromUtf8(fill);
    e.sAltText = QString::fromUtf8(alt);
    e.sText = QString::fromUtf8(text);
    e.sFormat = QString::fromUtf8(format);
    return e;
}

// A converter of the fixture's recording with the default options and a format of its
// own, writing into the fixture's export folder.
struct TUsrRun {
    TCnvFixture& f;
    TVLTarget model;
    TVLCnvUsrQDL cnv;
    TVLFileLOG log;
    TVLTOCSectionList sections;
    TCnvElemList items;
    TCnvRowList rows;

    explicit TUsrRun(TCnvFixture& fixture) : f(fixture)
    {
        cnv.fTarget = &model;
        cnv.fRootDTA = f.Root;
        cnv.fNameDEV = f.NameDEV;
        cnv.fRootTXT = f.ExportDir;
        cnv.fTOCSectionList = &sections;
        cnv.SetJob(cnv.fOptions, &items, &rows, false);
    }
    TCnvElemList& Row()
    {
        rows.push_back(std::make_unique<TCnvElemList>());
        return *rows.back();
    }
    int Run()
    {
        CNV_LoadTOCSections(sections, log, f.Root, f.NameDEV, cnv.fOptions.TOCSection);
        return CNV_RunHeadless(cnv);
    }
    // The export's lines, decoded.
    QStringList Lines()
    {
        EXPECT_EQ(Run(), mrOk) << cnv.fStatus;
        const QString text = CP_ToUnicode(TCnvFixture::Read(cnv.fPathTXT));
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")) || text.isEmpty());
        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }
};

// A level channel in mm with a reference (5 m depth, 2 m over the probe), temperature,
// conductivity, pH, redox, a 0-20 mA input scaled to 0-100, a second temperature sensor
// that is not recorded and a 0-5 V input; the well's heights 101,25 m and 100,50 m.
void Probe(TCnvFixture& f)
{
    f.SetSite("MESSFELD \xC4USSERE", "GWM 12", "FRUEHJAHR", 101.25, 100.5);
    f.AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000);
    f.AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000);
    f.AddChannel(SENSOR_ID_CND, UNIT_ID_CND_US, 10000, 0, 10000);
    f.AddChannel(SENSOR_ID_PHV, UNIT_ID_PHV_PH1000, 14000, 0, 14000);
    f.AddChannel(SENSOR_ID_RDX, UNIT_ID_VLT_MV, 2000, -1000, 1000);
    TSensor& amp = f.AddChannel(SENSOR_ID_ADC_020MA, UNIT_ID_AMP_UA, 10000, 0, 20000);
    amp.READ.ALIAS.dAliasMin = 0;
    amp.READ.ALIAS.dAliasMax = 100;
    f.AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, false);
    TSensor& vlt = f.AddChannel(SENSOR_ID_ADC_05V, UNIT_ID_VLT_MV, 5000, 0, 5000);
    vlt.READ.ALIAS.dAliasMin = 0;
    vlt.READ.ALIAS.dAliasMax = 10;
    f.SetReference(0, 500, 200);
}

const std::vector<TCnvRec> RECORDS = {
    {At(14, 0, 0), {1230, 25000, 5123, 7250, 1250, 5000, 2500}},
    {At(14, 1, 30), {2000, 65520, 5200, 14000, 0, 65520, 5000}},
    {At(14, 2, 0) | 0x80000000u, {0, 0, 0, 0, 0, 0, 0}},
    {At(14, 3, 0), {3000, 30000, 65535, 0, 2000, 10000, 0}},
};

struct TElemCase {
    const char* What;
    TCnvElem Elem;
    std::array<const char*, 3> Lines;  // the three data lines
};

void PrintTo(const TElemCase& c, std::ostream* os)
{
    *os << c.What;
}

class CnvUsrElem : public ::testing::TestWithParam<TElemCase> {};

}  // namespace

// One element a data line: the text each record gives it.
TEST_P(CnvUsrElem, WritesItsText)
{
    const TElemCase& c = GetParam();
    TCnvFixture f;
    Probe(f);
    f.SaveDevice();
    f.WriteData(RECORDS);
    TUsrRun run(f);
    CNV_Append(run.items, c.Elem);
    const QStringList lines = run.Lines();
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines[i], QString::fromUtf8(c.Lines[size_t(i)])) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CnvUsrElem,
    ::testing::Values(
        TElemCase{"separator", E(CNV_SEPARATOR, 5, 0, 0, 0, 0, "x", "", ";"), {";", ";", ";"}},
        TElemCase{"text", E(CNV_TEXT, 2, 0, 0, 0, 1, "x", "", "Pegel"), {"Pegel", "Pegel", "Pegel"}},
        TElemCase{"index", E(CNV_INDEX, 4, 0, 0, 0, 1, "0"), {"0001", "0002", "0003"}},
        TElemCase{"date ignores its width", E(CNV_DATE, 3, 0, 0, 0, 0, "x", "", "", "dd.mm.yyyy"),
                  {"01.03.2021", "01.03.2021", "01.03.2021"}},
        TElemCase{"time", E(CNV_TIME, 0, 0, 0, 0, 0, " ", "", "", "hh:mm:ss"), {"14:00:00", "14:01:30", "14:03:00"}},
        TElemCase{"minutes since the first", E(CNV_TIMEDIFF_FIRST, 0, 1, CNV_UNIT_MINUTES), {"0,0", "1,5", "3,0"}},
        TElemCase{"hours since the first", E(CNV_TIMEDIFF_FIRST, 0, 3, CNV_UNIT_HOURS), {"0,000", "0,025", "0,050"}},
        TElemCase{"days since the first", E(CNV_TIMEDIFF_FIRST, 0, 5, CNV_UNIT_DAYS), {"0,00000", "0,00104", "0,00208"}},
        TElemCase{"seconds since the previous", E(CNV_TIMEDIFF_PREV, 4, 0, CNV_UNIT_SECONDS, 0, 1), {"   0", "  90", "  90"}},
        TElemCase{"level over the sensor", E(CNV_PUS, 6, 2, UNIT_ID_LVL_M), {"1,23  ", "2,00  ", "3,00  "}},
        TElemCase{"level over the sensor in cm", E(CNV_PUS, 0, 0, UNIT_ID_LVL_CM), {"123", "200", "300"}},
        TElemCase{"a second pressure sensor", E(CNV_PUS, 6, 2, UNIT_ID_LVL_M, 1), {"k.A.  ", "k.A.  ", "k.A.  "}},
        TElemCase{"above sea datum", E(CNV_NN, 0, 2, UNIT_ID_LVL_M), {"95,48", "96,25", "97,25"}},
        TElemCase{"level codes use the first pressure sensor", E(CNV_NN, 0, 2, UNIT_ID_LVL_M, 5),
                  {"95,48", "96,25", "97,25"}},
        TElemCase{"below top of casing", E(CNV_ABSTICH_ROK, 0, 2, UNIT_ID_LVL_M, 3), {"5,77", "5,00", "4,00"}},
        TElemCase{"below top of casing in cm", E(CNV_ABSTICH_ROK, 0, 0, UNIT_ID_LVL_CM), {"577", "500", "400"}},
        TElemCase{"below ground", E(CNV_ABSTICH_GOK, 0, 2, UNIT_ID_LVL_M), {"5,02", "4,25", "3,25"}},
        TElemCase{"redox", E(CNV_RDX, 0, 0, UNIT_ID_VLT_MV), {"250", "-1000", "1000"}},
        TElemCase{"relative redox without a reference", E(CNV_RDX_REL, 0, 0, UNIT_ID_VLT_MV), {"k.A.", "k.A.", "k.A."}},
        // A missing measurement writes the replacement text, not the conversion of 0.
        TElemCase{"temperature", E(CNV_TEMP, 6, 2, UNIT_ID_TMP_C, 0, 1), {" 20,00", "  k.A.", " 25,00"}},
        TElemCase{"a temperature sensor that is not recorded", E(CNV_TEMP, 6, 2, UNIT_ID_TMP_C, 1, 0, "_"),
                  {"k.A.__", "k.A.__", "k.A.__"}},
        TElemCase{"a temperature sensor that does not exist", E(CNV_TEMP, 0, 2, UNIT_ID_TMP_C, 2), {"k.A.", "k.A.", "k.A."}},
        TElemCase{"a sensor index beyond the tables", E(CNV_TEMP, 0, 2, UNIT_ID_TMP_C, 9), {"k.A.", "k.A.", "k.A."}},
        TElemCase{"relative temperature without a reference", E(CNV_TEMP_REL, 0, 2, UNIT_ID_TMP_C), {"k.A.", "k.A.", "k.A."}},
        TElemCase{"conductivity", E(CNV_CND, 0, 0, UNIT_ID_CND_US), {"5123", "5200", "k.A."}},
        TElemCase{"conductivity in mS/cm", E(CNV_CND, 0, 3, UNIT_ID_CND_MS), {"5,123", "5,200", "k.A."}},
        TElemCase{"relative conductivity without a reference", E(CNV_CND_REL, 0, 0, UNIT_ID_CND_US), {"k.A.", "k.A.", "k.A."}},
        TElemCase{"pH", E(CNV_PHV, 0, 2, UNIT_ID_PHV_PH), {"7,25", "14,00", "0,00"}},
        TElemCase{"relative pH without a reference", E(CNV_PHV_REL, 0, 2, UNIT_ID_PHV_PH), {"k.A.", "k.A.", "k.A."}},
        TElemCase{"0-20 mA end value", E(CNV_ADC_020MA, 0, 1), {"50,0", "k.A.", "100,0"}},
        TElemCase{"0-20 mA relative", E(CNV_ADC_020MA_REL, 0, 1), {"50,0", "k.A.", "100,0"}},
        TElemCase{"0-20 mA not a depth input", E(CNV_ADC_020MA_ROK, 0, 1), {"k.A.", "k.A.", "k.A."}},
        TElemCase{"4-20 mA without such a sensor", E(CNV_ADC_420MA, 0, 1), {"k.A.", "k.A.", "k.A."}},
        TElemCase{"4-20 mA relative without such a sensor", E(CNV_ADC_420MA_REL, 0, 1), {"k.A.", "k.A.", "k.A."}},
        TElemCase{"4-20 mA depth without such a sensor", E(CNV_ADC_420MA_ROK, 0, 1), {"k.A.", "k.A.", "k.A."}},
        TElemCase{"0-5 V end value", E(CNV_ADC_05V, 0, 2), {"5,00", "10,00", "0,00"}},
        TElemCase{"0-5 V relative", E(CNV_ADC_05V_REL, 0, 2), {"5,00", "10,00", "0,00"}},
        TElemCase{"0-5 V not a depth input", E(CNV_ADC_05V_ROK, 0, 2), {"k.A.", "k.A.", "k.A."}},
        TElemCase{"test site", E(CNV_MESSFELD), {"MESSFELD ÄUSSERE", "MESSFELD ÄUSSERE", "MESSFELD ÄUSSERE"}},
        TElemCase{"measuring point", E(CNV_MESSSTELLE, 8, 0, 0, 0, 1, "."), {"..GWM 12", "..GWM 12", "..GWM 12"}},
        TElemCase{"recording name cut", E(CNV_NAMEAUFZ, 4), {"FRUE", "FRUE", "FRUE"}},
        TElemCase{"top of casing in cm", E(CNV_ROK, 0, 0, UNIT_ID_LVL_CM), {"10125", "10125", "10125"}},
        TElemCase{"ground in m", E(CNV_GOK, 7, 2, UNIT_ID_LVL_M, 0, 1), {" 100,50", " 100,50", " 100,50"}},
        TElemCase{"reference defined", E(CNV_ABSTDEF, 9, 0, 0, 0, 0, "x", "nein", "ja"), {"ja", "ja", "ja"}},
        TElemCase{"resting water level", E(CNV_ABSTRWSP, 0, 2, UNIT_ID_LVL_M), {"5,00", "5,00", "5,00"}},
        // The unit the element names, not always metres.
        TElemCase{"resting water level in cm", E(CNV_ABSTRWSP, 0, 0, UNIT_ID_LVL_CM), {"500", "500", "500"}},
        TElemCase{"level at set-up", E(CNV_ABSTPUS, 0, 2, UNIT_ID_LVL_M), {"2,00", "2,00", "2,00"}},
        TElemCase{"density", E(CNV_DICHTE, 0, 1, 0xA1), {"1000,0", "1000,0", "1000,0"}},
        TElemCase{"inclination", E(CNV_WINKEL, 0, 2), {"0,00", "0,00", "0,00"}},
        TElemCase{"date of the first record", E(CNV_DATEFIRST, 2, 0, 0, 0, 0, " ", "", "", "dd.mm.yy"),
                  {"01.03.21", "01.03.21", "01.03.21"}},
        TElemCase{"date of the last record", E(CNV_DATELAST, 0, 0, 0, 0, 0, " ", "", "", "yyyy-mm-dd"),
                  {"2021-03-01", "2021-03-01", "2021-03-01"}},
        TElemCase{"time of the first record", E(CNV_TIMEFIRST, 0, 0, 0, 0, 0, " ", "", "", "hh:mm"),
                  {"14:00", "14:00", "14:00"}},
        TElemCase{"time of the last record", E(CNV_TIMELAST, 0, 0, 0, 0, 0, " ", "", "", "hh:nn:ss"),
                  {"14:03:00", "14:03:00", "14:03:00"}},
        TElemCase{"number of records", E(CNV_NUMOFREC, 3, 0, 0, 0, 1), {"  4", "  4", "  4"}},
        TElemCase{"device type", E(CNV_LOGGERTYPE), {"VLP00", "VLP00", "VLP00"}},
        TElemCase{"serial number", E(CNV_SERIAL, 6, 0, 0, 0, 1, "0"), {"004660", "004660", "004660"}},
        TElemCase{"number of sensors", E(CNV_NUMOFSEN), {"8", "8", "8"}},
        TElemCase{"kind of a sensor", E(CNV_SENSOR, 0, 0, 0, 1), {"Temperatur", "Temperatur", "Temperatur"}},
        TElemCase{"kind of a sensor that does not exist", E(CNV_SENSOR, 12, 0, 0, 8), {"k.A.", "k.A.", "k.A."}},
        TElemCase{"range of a sensor", E(CNV_SENSORRANGE, 0, 0, 0, 0), {"0 .. 60 m", "0 .. 60 m", "0 .. 60 m"}},
        TElemCase{"pressure range", E(CNV_PRSRANGE), {"0 .. 60 m", "0 .. 60 m", "0 .. 60 m"}},
        TElemCase{"range of a sensor that is not recorded", E(CNV_TMPRANGE, 0, 0, 0, 1),
                  {"-5 .. 45 C", "-5 .. 45 C", "-5 .. 45 C"}},
        TElemCase{"conductivity range", E(CNV_CNDRANGE), {"0 .. 10000 uS/cm", "0 .. 10000 uS/cm", "0 .. 10000 uS/cm"}},
        TElemCase{"pH range", E(CNV_PHVRANGE), {"0 .. 14 pH", "0 .. 14 pH", "0 .. 14 pH"}},
        TElemCase{"0-20 mA range", E(CNV_AMP020RANGE), {"0 .. 20 mA", "0 .. 20 mA", "0 .. 20 mA"}},
        TElemCase{"no 4-20 mA range", E(CNV_AMP420RANGE, 6), {"k.A.  ", "k.A.  ", "k.A.  "}},
        TElemCase{"voltage range", E(CNV_VLTRANGE), {"0 .. 5 V", "0 .. 5 V", "0 .. 5 V"}},
        TElemCase{"redox range", E(CNV_RDXRANGE), {"-1000 .. 1000 mV", "-1000 .. 1000 mV", "-1000 .. 1000 mV"}},
        TElemCase{"unknown code", E(0x99, 5, 0, 0, 0, 0, "x", "alt", "text"), {"", "", ""}}),
    [](const auto& info) {
        std::string s = info.param.What;
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return s;
    });
