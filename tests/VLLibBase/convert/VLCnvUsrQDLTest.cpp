// The user-defined export of probe recordings: every element code on a recording with
// one sensor of most kinds, the sensor tables, the golden files of whole exports (header
// lines, a ";"-separated line, the decimal-point switch, depth to water by sections),
// the names and destinations of the export file, and the ends of a run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "CnvGolden.h"
#include "CnvFixture.h"
#include "CnvParamName.h"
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
#include "VLSettings.h"
#include "VLTarget.h"

namespace {

// Gives a logger time on the one day the recordings here use, 1 March 2021, so a test names only
// the time of day. RECORDS ORs bit 31 onto such a value to mark a record, so the plain time must
// leave that bit clear.
quint32 At(int h, int mi, int s)
{
    return CnvLimn(2021, 3, 1, h, mi, s);
}

// Builds one format element from positional arguments: code, width, decimals, unit, sensor index,
// alignment, fill, replacement text, fixed text, date or time pattern. Width 0 means no fitting.
// Alignment 0 puts the fill behind the text and 1 puts it in front: width 6 turns "1,23" into
// "1,23  " with 0, and "20,00" into " 20,00" with 1. The replacement defaults to "k.A.", so a test
// expecting that text need not name it.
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
    // The four texts are read as UTF-8, the encoding the expected lines are decoded with as well,
    // so umlauts compare equal.
    e.sFill = QString::fromUtf8(fill);
    e.sAltText = QString::fromUtf8(alt);
    e.sText = QString::fromUtf8(text);
    e.sFormat = QString::fromUtf8(format);
    return e;
}

// A converter of the fixture's recording with the default options and a format of its
// own, writing into the fixture's export folder.
struct TUsrRun {
    // Held by reference: the fixture has to be declared before the run and outlive it.
    TCnvFixture& f;
    TVLTarget model;
    TVLCnvUsrQDL cnv;
    TVLFileLOG log;
    TVLTOCSectionList sections;
    TCnvElemList items;
    TCnvRowList rows;

    // The converter is given the addresses of members of this object, and the tests append to
    // items and rows after construction and still see them exported. A copied or moved TUsrRun
    // would leave its converter pointing into the old object, so it has to stay where it was
    // built.
    explicit TUsrRun(TCnvFixture& fixture) : f(fixture)
    {
        cnv.fTarget = &model;
        cnv.fRootDTA = f.Root;
        cnv.fNameDEV = f.NameDEV;
        cnv.fRootTXT = f.ExportDir;
        cnv.fTOCSectionList = &sections;
        // Hands over the default options together with the lists, which are still empty here. The
        // tests fill them before Run, or call SetJob again when they change the options.
        cnv.SetJob(cnv.fOptions, &items, &rows, false);
    }
    // Adds one empty header line and returns it for filling. The rows are held by unique_ptr, so a
    // returned reference stays valid when later calls make the vector grow. A row left without
    // elements is exported as an empty line.
    TCnvElemList& Row()
    {
        rows.push_back(std::make_unique<TCnvElemList>());
        return *rows.back();
    }
    int Run()
    {
        // The sections are loaded anew for each run, with the option as it stands at that moment,
        // so a test can switch TOCSection between two runs of the same object.
        CNV_LoadTOCSections(sections, log, f.Root, f.NameDEV, cnv.fOptions.TOCSection);
        return CNV_RunHeadless(cnv);
    }
    // The export's lines, decoded.
    QStringList Lines()
    {
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one. After a failed run the lines are therefore still read, and
        // the caller has to check their number.
        EXPECT_EQ(Run(), mrOk) << cnv.fStatus;
        const QString text = CP_ToUnicode(TCnvFixture::Read(cnv.fPathTXT));
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")) || text.isEmpty());
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // Each line ends in CR LF, so the split leaves one empty string behind the last line:
        // "a\r\nb\r\n" gives "a", "b" and "". An empty file gives a single empty string, and
        // removing it leaves no lines.
        lines.removeLast();
        return lines;
    }
};

// A level channel in mm with a reference (5 m depth, 2 m over the probe), temperature,
// conductivity, pH, redox, a 0-20 mA input scaled to 0-100, a second temperature sensor
// that is not recorded and a 0-5 V input; the well's heights 101,25 m and 100,50 m.
void Probe(TCnvFixture& f)
{
    // The site name holds the byte C4, a capital A umlaut in the Windows code page, because device
    // texts are not UTF-8. The hex escape ends by itself before the U, which is no hex digit; a
    // following letter from A to F would be swallowed by it.
    f.SetSite("MESSFELD \xC4USSERE", "GWM 12", "FRUEHJAHR", 101.25, 100.5);
    f.AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000);
    // Raw values count upwards from the lower limit: 25000 with the limit -5000 is 20000
    // thousandths, written as 20,00 degrees. The redox channel works the same way, 1250 - 1000 =
    // 250 mV.
    f.AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000);
    f.AddChannel(SENSOR_ID_CND, UNIT_ID_CND_US, 10000, 0, 10000);
    f.AddChannel(SENSOR_ID_PHV, UNIT_ID_PHV_PH1000, 14000, 0, 14000);
    f.AddChannel(SENSOR_ID_RDX, UNIT_ID_VLT_MV, 2000, -1000, 1000);
    TSensor& amp = f.AddChannel(SENSOR_ID_ADC_020MA, UNIT_ID_AMP_UA, 10000, 0, 20000);
    // The alias limits scale the raw span to the end value: 5000 of 10000 steps on 0 to 100 gives
    // 50,0. The voltage input below maps 2500 of 5000 steps on 0 to 10 and gives 5,00.
    amp.READ.ALIAS.dAliasMin = 0;
    amp.READ.ALIAS.dAliasMax = 100;
    // The unrecorded sensor takes a place in the sensor list but none in a record. The voltage
    // input after it is therefore sensor 7 but value 6 of a record, which catches code that mixes
    // up the two indexes.
    f.AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, false);
    TSensor& vlt = f.AddChannel(SENSOR_ID_ADC_05V, UNIT_ID_VLT_MV, 5000, 0, 5000);
    vlt.READ.ALIAS.dAliasMin = 0;
    vlt.READ.ALIAS.dAliasMax = 10;
    // Depth and level in cm. Both fix the water level: with 1,23 m over the probe the depth below
    // top of casing is 5 + 2 - 1,23 = 5,77 m, the height above sea datum 101,25 - 5,77 = 95,48 m,
    // and the depth below ground 5,77 - 0,75 = 5,02 m.
    f.SetReference(0, 500, 200);
}

// Seven values a record, one for each recorded channel in channel order. The third record carries
// the marker bit in its time and gives no data line, so four records make three lines. 65520 and
// 65535 both stand for a missing measurement, while 0 is a real value, as the pH of the last
// record shows with "0,00". A change here shifts the expected texts of the element table and of
// the golden files that use these records.
const std::vector<TCnvRec> RECORDS = {
    {At(14, 0, 0), {1230, 25000, 5123, 7250, 1250, 5000, 2500}},
    {At(14, 1, 30), {2000, 65520, 5200, 14000, 0, 65520, 5000}},
    {At(14, 2, 0) | 0x80000000u, {0, 0, 0, 0, 0, 0, 0}},
    {At(14, 3, 0), {3000, 30000, 65535, 0, 2000, 10000, 0}},
};

// One row of the table: What names the case in the test output, Elem is the only element of the
// data line, and Lines has no entry for the marker record.
struct TElemCase {
    const char* What;
    TCnvElem Elem;
    std::array<const char*, 3> Lines;  // the three data lines
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TElemCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TElemCase& c, std::ostream* os)
{
    *os << c.What;
}

// Each table row runs as a test of its own with a fresh fixture, so a file exported by one case
// cannot meet the next.
class CnvUsrElem : public ::testing::TestWithParam<TElemCase> {};

}  // namespace

// One element a data line: the text each record gives it.
TEST_P(CnvUsrElem, WritesItsText)
{
    const TElemCase& c = GetParam();
    TCnvFixture f;
    Probe(f);
    // The run reads the device from its file, so everything set on the fixture's device has to be
    // in place before this call.
    f.SaveDevice();
    f.WriteData(RECORDS);
    TUsrRun run(f);
    CNV_Append(run.items, c.Elem);
    const QStringList lines = run.Lines();
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines[i], QString::fromUtf8(c.Lines[size_t(i)])) << i;
}

// The sizes passed with fixed texts, separators, dates, sensor kinds and the unknown code are
// there to show that they have no effect: "Pegel" stays whole at width 2. The recording name is
// cut to its width, 4 leaves "FRUE". The index counts written lines, so the record at 14:03 is 3,
// whereas the number of records counts the marker too and is 4. The time since the previous record
// also skips the marker, from 14:01:30 to 14:03:00 = 90 s. One and a half minutes in days are 90 /
// 86400 = 0,00104.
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
    TCnvParamName());

namespace {

// A format as the editor would make it: a header of three lines (one empty) and a data
// line of index, date, time, level below the top of casing and temperature, ";"-separated.
void CsvFormat(TUsrRun& run)
{
    TCnvElemList& head = run.Row();
    CNV_Append(head, E(CNV_TEXT, 0, 0, 0, 0, 0, " ", "", "Messstelle;"));
    CNV_Append(head, E(CNV_MESSSTELLE));
    // The returned row is left empty on purpose: it is the blank second header line.
    run.Row();
    TCnvElemList& cols = run.Row();
    CNV_Append(cols, E(CNV_TEXT, 0, 0, 0, 0, 0, " ", "", "Nr;Datum;Zeit;Abstich [m];Temp. [C]"));
    // One element appended several times; each of the four separators in the data line has the
    // same settings.
    const TCnvElem sep = E(CNV_SEPARATOR, 1, 0, 0, 0, 0, " ", "", ";");
    CNV_Append(run.items, E(CNV_INDEX));
    CNV_Append(run.items, sep);
    CNV_Append(run.items, E(CNV_DATE, 0, 0, 0, 0, 0, " ", "unbekannt", "", "dd.mm.yyyy"));
    CNV_Append(run.items, sep);
    CNV_Append(run.items, E(CNV_TIME, 0, 0, 0, 0, 0, " ", "unbekannt", "", "hh:mm:ss"));
    CNV_Append(run.items, sep);
    // Width 6 with alignment 1 puts blanks in front: "5,77" becomes "  5,77". The replacement text
    // is fitted in the same way, so a missing temperature at width 5 becomes four blanks and "-".
    CNV_Append(run.items, E(CNV_ABSTICH_ROK, 6, 2, UNIT_ID_LVL_M, 0, 1, " ", "-"));
    CNV_Append(run.items, sep);
    CNV_Append(run.items, E(CNV_TEMP, 5, 2, UNIT_ID_TMP_C, 0, 1, " ", "-"));
}

}  // namespace

// Header lines with an empty one, a ";"-separated data line, the replacement of a
// missing temperature, the marker record left out, the device-based name.
TEST(VLCnvUsrQDL, GoldenWithHeaderAndSeparators)
{
    TCnvFixture f;
    Probe(f);
    f.SaveDevice();
    f.WriteData(RECORDS);
    TUsrRun run(f);
    CsvFormat(run);
    ASSERT_EQ(run.Run(), mrOk) << run.cnv.fStatus;
    EXPECT_EQ(f.ExportFiles(), QStringList{QStringLiteral("DP123405.TXT")});
    // Compares the raw bytes, so line ends and blanks count as well as the text.
    EXPECT_EQ(TCnvFixture::Read(run.cnv.fPathTXT).toStdString(),
              Golden({"Messstelle;GWM 12", "", "Nr;Datum;Zeit;Abstich [m];Temp. [C]",
                      "1;01.03.2021;14:00:00;  5,77;20,00", "2;01.03.2021;14:01:30;  5,00;    -",
                      "3;01.03.2021;14:03:00;  4,00;25,00"}));
}

// The decimal-point switch turns the decimal commas of numbers into points; texts,
// dates and integers stay as they are.
TEST(VLCnvUsrQDL, GoldenWithTheDecimalPointSwitch)
{
    TCnvFixture f;
    Probe(f);
    f.SaveDevice();
    f.WriteData(RECORDS);
    TUsrRun run(f);
    // The comma in this fixed text must survive the switch, while the ground height right behind
    // it, in the same line, changes from 100,50 to 100.50.
    CNV_Append(run.Row(), E(CNV_TEXT, 0, 0, 0, 0, 0, " ", "", "a,b;"));
    CNV_Append(*run.rows.back(), E(CNV_GOK, 0, 2, UNIT_ID_LVL_M));
    CNV_Append(run.items, E(CNV_DATE, 0, 0, 0, 0, 0, " ", "", "", "dd,mm,yyyy"));
    CNV_Append(run.items, E(CNV_SEPARATOR, 1, 0, 0, 0, 0, " ", "", ","));
    CNV_Append(run.items, E(CNV_INDEX));
    CNV_Append(run.items, E(CNV_SEPARATOR, 1, 0, 0, 0, 0, " ", "", ","));
    CNV_Append(run.items, E(CNV_PUS, 0, 2, UNIT_ID_LVL_M));
    CNV_Append(run.items, E(CNV_SEPARATOR, 1, 0, 0, 0, 0, " ", "", ","));
    // The replacement text holds a comma too. The second data line has no temperature and keeps
    // "k,A" under both settings, so the switch must work on the formatted number and not on the
    // finished line.
    CNV_Append(run.items, E(CNV_TEMP, 0, 1, UNIT_ID_TMP_C, 0, 0, " ", "k,A"));
    run.cnv.fComma = 1;
    ASSERT_EQ(run.Run(), mrOk);
    EXPECT_EQ(TCnvFixture::Read(run.cnv.fPathTXT).toStdString(),
              Golden({"a,b;100.50", "01,03,2021,1,1.23,20.0", "01,03,2021,2,2.00,k,A", "01,03,2021,3,3.00,25.0"}));
    run.cnv.fComma = 0;
    // The first run's file is still there under the same name, and the second run has to replace
    // it without a question.
    run.cnv.fOptions.Overwrite = true;
    ASSERT_EQ(run.Run(), mrOk);
    EXPECT_EQ(TCnvFixture::Read(run.cnv.fPathTXT).toStdString(),
              Golden({"a,b;100,50", "01,03,2021,1,1,23,20,0", "01,03,2021,2,2,00,k,A", "01,03,2021,3,3,00,25,0"}));
}

// Depth to water section by section: a record before the first section writes "-"
// (fitted), later records take the section's depth (3 m, then 4 m) and level over the
// probe (1 m); the plain level over the sensor is not touched by the sections.
TEST(VLCnvUsrQDL, GoldenWithDepthToWaterSections)
{
    TCnvFixture f;
    Probe(f);
    f.SaveDevice();
    // The record times lie on both sides of the two section starts at 14:10 and 14:25: one record
    // before, one in the first section, one in the second.
    f.WriteData({{At(14, 0, 0), {1230, 25000, 5000, 0, 0, 0, 0}},
                 {At(14, 15, 0), {1230, 25000, 5000, 0, 0, 0, 0}},
                 {At(14, 30, 0), {1500, 25000, 5000, 0, 0, 0, 0}}});
    // The depth is given in cm. At 14:15 it yields 3 + 1 - 1,23 = 2,77 m below top of casing and
    // 101,25 - 2,77 = 98,48 m above datum; at 14:30 the next section yields 4 + 1 - 1,50 = 3,50 m
    // and 97,75 m.
    f.AddSectionEvent(At(14, 10, 0), 300, 9807);
    f.AddSectionEvent(At(14, 25, 0), 400, 9807);
    TUsrRun run(f);
    run.cnv.fOptions.TOCSection = true;
    CNV_Append(run.items, E(CNV_TIME, 0, 0, 0, 0, 0, " ", "", "", "hh:mm"));
    CNV_Append(run.items, E(CNV_SEPARATOR, 1, 0, 0, 0, 0, " ", "", " "));
    // The replacement text given here is "k.A.", yet the record before the first section shows
    // "-": that sign comes from the section handling and not from the element. Only the width and
    // the fill are the element's, hence "____-".
    CNV_Append(run.items, E(CNV_ABSTICH_ROK, 5, 2, UNIT_ID_LVL_M, 0, 1, "_", "k.A."));
    CNV_Append(run.items, E(CNV_SEPARATOR, 1, 0, 0, 0, 0, " ", "", " "));
    CNV_Append(run.items, E(CNV_NN, 0, 2, UNIT_ID_LVL_M));
    CNV_Append(run.items, E(CNV_SEPARATOR, 1, 0, 0, 0, 0, " ", "", " "));
    CNV_Append(run.items, E(CNV_PUS, 0, 2, UNIT_ID_LVL_M));
    ASSERT_EQ(run.Run(), mrOk);
    EXPECT_EQ(TCnvFixture::Read(run.cnv.fPathTXT).toStdString(),
              Golden({"14:00 ____- - 1,23", "14:15 _2,77 98,48 1,23", "14:30 _3,50 97,75 1,50"}));
    // Without the option the device's own reference holds for every record.
    run.cnv.fOptions.TOCSection = false;
    run.cnv.fOptions.Overwrite = true;
    ASSERT_EQ(run.Run(), mrOk);
    EXPECT_EQ(TCnvFixture::Read(run.cnv.fPathTXT).toStdString(),
              Golden({"14:00 _5,77 95,48 1,23", "14:15 _5,77 95,48 1,23", "14:30 _5,50 95,75 1,50"}));
}

// An inclined probe: 60 degrees double the level over the sensor and the depths below
// top of casing and ground, not the height above sea datum.
TEST(VLCnvUsrQDL, InclinationDoublesTheLevel)
{
    TCnvFixture f;
    Probe(f);
    // In hundredths of a degree, 6000 = 60,00. The factor is 1 / cos 60 = 2, so 1,23 becomes 2,46,
    // 5,77 becomes 11,54 and 5,02 becomes 10,04.
    f.Dev.WRITE.INFO.iAngle = 6000;
    f.SaveDevice();
    f.WriteData({{At(14, 0, 0), {1230, 25000, 5000, 0, 0, 0, 0}}});
    TUsrRun run(f);
    // The separator follows each element, the last included, so the expected line ends in a blank.
    for (const int code : {CNV_PUS, CNV_ABSTICH_ROK, CNV_ABSTICH_GOK, CNV_NN, CNV_WINKEL}) {
        CNV_Append(run.items, E(code, 0, 2, UNIT_ID_LVL_M));
        CNV_Append(run.items, E(CNV_SEPARATOR, 1, 0, 0, 0, 0, " ", "", " "));
    }
    ASSERT_EQ(run.Run(), mrOk);
    EXPECT_EQ(TCnvFixture::Read(run.cnv.fPathTXT).toStdString(), Golden({"2,46 11,54 10,04 95,48 60,00 "}));
}

// Relative values are computed against the sensor's own reference in the element's unit.
TEST(VLCnvUsrQDL, RelativeValuesWithAReference)
{
    TCnvFixture f;
    Probe(f);
    // Sensor 1 is the first temperature channel of Probe.
    TSensorCalcSet& c = f.Dev.SEN[1].READ.CALC;
    c.iUnitID[0] = UNIT_ID_TMP_C;
    c.iUnitID[1] = UNIT_ID_TMP_C;
    // The reference value, 5 degrees here. The raw 25000 is 20 degrees, and 20 - 5 gives the 15,00
    // expected below.
    c.iParam[0] = 5;
    f.SaveDevice();
    f.WriteData({{At(14, 0, 0), {1230, 25000, 5000, 0, 0, 0, 0}}});
    TUsrRun run(f);
    CNV_Append(run.items, E(CNV_TEMP_REL, 0, 2, UNIT_ID_TMP_C));
    ASSERT_EQ(run.Run(), mrOk);
    EXPECT_EQ(TCnvFixture::Read(run.cnv.fPathTXT).toStdString(), Golden({"15,00"}));
}

// ---- Names, destinations and the ends of a run ----

struct TNameCase {
    // The number that selects the source of the name: 0 the recording name, 1 the measuring point,
    // 2 the test site, 3 and 7 the two device-based names, which differ in their first letter.
    int NameOptions;
    const char* MeasPoint;
    const char* Extension;
    const char* File;
};

void PrintTo(const TNameCase& c, std::ostream* os)
{
    *os << c.NameOptions << ' ' << c.File;
}

// Kept apart from CnvUsrElem because it varies the options and the site and not the format; the
// data line has no elements.
class CnvUsrName : public ::testing::TestWithParam<TNameCase> {};

TEST_P(CnvUsrName, NamesTheExportFile)
{
    const TNameCase& c = GetParam();
    TCnvFixture f;
    Probe(f);
    // Replaces the site set by Probe, so the three texts differ clearly and the file name shows
    // which one was taken.
    f.SetSite("FELD", c.MeasPoint, "HERBST", 101.25, 100.5);
    f.SaveDevice();
    f.WriteData(RECORDS);
    TUsrRun run(f);
    TVLOptCnvUsrQDL o = run.cnv.fOptions;
    o.NameOptions = c.NameOptions;
    o.Extension = QString::fromUtf8(c.Extension);
    // The options are changed on a copy and take effect through SetJob, which sets the lists as
    // well; they have to be passed again or the run would lose its format.
    run.cnv.SetJob(o, &run.items, &run.rows, false);
    ASSERT_EQ(run.Run(), mrOk) << run.cnv.fStatus;
    EXPECT_EQ(run.cnv.fPathTXT, f.ExportDir + QString::fromUtf8(c.File));
    EXPECT_EQ(f.ExportFiles(), QStringList{QString::fromUtf8(c.File)});
}

// An empty measuring point is not replaced by another name: only the extension remains, ".TXT".
// The extension is given without its dot.
INSTANTIATE_TEST_SUITE_P(Table, CnvUsrName,
                         ::testing::Values(TNameCase{3, "GWM 12", "TXT", "DP123405.TXT"},
                                           TNameCase{0, "GWM 12", "CSV", "HERBST.CSV"},
                                           TNameCase{1, "GWM 12", "TXT", "GWM 12.TXT"},
                                           TNameCase{1, "", "TXT", ".TXT"},
                                           TNameCase{2, "GWM 12", "DAT", "FELD.DAT"},
                                           TNameCase{7, "GWM 12", "TXT", "AP123405.TXT"}));

// The operator chooses the file (NameInput 0): with Overwrite the automatic name is
// replaced without a dialog; without it the save dialog proposes the automatic name and
// an existing chosen file brings the overwrite question.
TEST(VLCnvUsrQDL, DestinationChosenByTheOperator)
{
    TCnvFixture f;
    Probe(f);
    f.SaveDevice();
    f.WriteData(RECORDS);
    const QString automatic = f.ExportDir + QStringLiteral("DP123405.TXT");
    // A former export under the automatic name, so that the first run has something to replace and
    // the check of the content proves that it did.
    TCnvFixture::Write(automatic, "alt\r\n");
    TUsrRun run(f);
    CNV_Append(run.items, E(CNV_INDEX));
    QStringList asked;
    // Both callbacks log their call with the path they receive. The list then shows in one
    // comparison which questions came, in which order, and for which file.
    run.cnv.fSelectDst = [&](QString& path) {
        asked << QStringLiteral("Zieldatei ") + path;
        // The path is passed in and out: it arrives as the proposal and leaves as the choice.
        path = f.ExportDir + QStringLiteral("GEWAEHLT.TXT");
        return true;
    };
    run.cnv.fWrnOverwrite = [&](const QString& path) {
        asked << QStringLiteral("Überschreiben ") + path;
        return int(mrYes);
    };
    TVLOptCnvUsrQDL o = run.cnv.fOptions;
    o.NameInput = 0;
    o.Overwrite = true;
    run.cnv.SetJob(o, &run.items, &run.rows, false);
    ASSERT_EQ(run.Run(), mrOk);
    // Without this check the run could ask and still write the right file, since both callbacks
    // agree to everything.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(TCnvFixture::Read(automatic), QByteArray("1\r\n2\r\n3\r\n"));

    o.Overwrite = false;
    run.cnv.SetJob(o, &run.items, &run.rows, false);
    // The chosen file does not exist yet, so this run asks for the destination only. The next one
    // finds the file written in between and asks both questions, which makes three entries in all.
    ASSERT_EQ(run.Run(), mrOk);
    TCnvFixture::Write(f.ExportDir + QStringLiteral("GEWAEHLT.TXT"), "alt\r\n");
    ASSERT_EQ(run.Run(), mrOk);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Zieldatei ") + automatic, QStringLiteral("Zieldatei ") + automatic,
                                  QStringLiteral("Überschreiben ") + f.ExportDir + QStringLiteral("GEWAEHLT.TXT")}));
    EXPECT_EQ(TCnvFixture::Read(f.ExportDir + QStringLiteral("GEWAEHLT.TXT")), QByteArray("1\r\n2\r\n3\r\n"));

    // Declining the save dialog cancels and writes nothing.
    run.cnv.fSelectDst = [](QString&) { return false; };
    TCnvFixture::Write(f.ExportDir + QStringLiteral("GEWAEHLT.TXT"), "alt\r\n");
    EXPECT_EQ(run.Run(), mrCancel);
    EXPECT_EQ(TCnvFixture::Read(f.ExportDir + QStringLiteral("GEWAEHLT.TXT")), QByteArray("alt\r\n"));
}

// A data file without a whole record: the export holds the header lines, a success;
// dates of the first and last record are unknown and write the replacement text.
TEST(VLCnvUsrQDL, EmptyDataFileGivesTheHeaderLines)
{
    TCnvFixture f;
    Probe(f);
    f.SaveDevice();
    // Three bytes are less than one record, so the file exists and can be read but counts as
    // holding none.
    TCnvFixture::Write(f.PathDTA(), QByteArray(3, '\0'));
    TUsrRun run(f);
    TCnvElemList& head = run.Row();
    CNV_Append(head, E(CNV_NUMOFREC));
    CNV_Append(head, E(CNV_SEPARATOR, 1, 0, 0, 0, 0, " ", "", ";"));
    CNV_Append(head, E(CNV_DATEFIRST, 0, 0, 0, 0, 0, " ", "unbekannt", "", "dd.mm.yyyy"));
    CNV_Append(head, E(CNV_SEPARATOR, 1, 0, 0, 0, 0, " ", "", ";"));
    // Record values in a header line: there is no record.
    CNV_Append(head, E(CNV_TEMP, 0, 2, UNIT_ID_TMP_C, 0, 0, " ", "-"));
    // Without a record the index is written as 0 and not as the replacement text. Together with
    // the "?" of the time this makes the tail "0?" of the expected line.
    CNV_Append(head, E(CNV_INDEX));
    CNV_Append(head, E(CNV_TIME, 0, 0, 0, 0, 0, " ", "?", "", "hh:mm"));
    // A second, empty header line: it is written even though no data line follows.
    run.Row();
    CNV_Append(run.items, E(CNV_INDEX));
    ASSERT_EQ(run.Run(), mrOk);
    EXPECT_EQ(TCnvFixture::Read(run.cnv.fPathTXT).toStdString(), Golden({"0;unbekannt;-0?", ""}));
}

// A format file that is missing reads as an empty format: one empty line a record.
TEST(VLCnvUsrQDL, MissingFormatGivesEmptyLines)
{
    TCnvFixture f;
    Probe(f);
    f.SaveDevice();
    f.WriteData(RECORDS);
    TUsrRun run(f);
    QString name;
    // Starts as true although a missing file stores no setting; the value has no effect on the
    // result, because the lines hold no numbers.
    bool comma = true;
    TVLCnvIniFile ini;
    ini.ReadFromFile(f.Home.Root() + QStringLiteral("/fehlt.lfw"), name, run.items, run.rows, comma);
    run.cnv.SetJob(run.cnv.fOptions, &run.items, &run.rows, comma);
    ASSERT_EQ(run.Run(), mrOk);
    // Three line ends for four records: the marker record gives no empty line either.
    EXPECT_EQ(TCnvFixture::Read(run.cnv.fPathTXT), QByteArray("\r\n\r\n\r\n"));
    // Without lists at all the same.
    run.cnv.SetJob(run.cnv.fOptions, nullptr, nullptr, false);
    run.cnv.fOverwrite = true;
    ASSERT_EQ(run.Run(), mrOk);
    EXPECT_EQ(TCnvFixture::Read(run.cnv.fPathTXT), QByteArray("\r\n\r\n\r\n"));
}

// A format saved by the file service and read back exports as the lists it was made of.
TEST(VLCnvUsrQDL, FormatFromItsFile)
{
    TCnvFixture f;
    Probe(f);
    f.SaveDevice();
    f.WriteData(RECORDS);
    TUsrRun made(f);
    CsvFormat(made);
    const QString lfw = f.Home.Root() + QStringLiteral("/Mein Format.lfw");
    TVLCnvIniFile ini;
    // Saved with the decimal point on, while the run reading it back starts with false. The points
    // in the expected lines can therefore only come from the file.
    ASSERT_TRUE(ini.SaveToFile(lfw, QStringLiteral("CSV"), made.items, made.rows, true));
    // A second run object with empty lists, so that nothing of the made format can reach the
    // export except through the file.
    TUsrRun run(f);
    QString name;
    bool comma = false;
    ini.ReadFromFile(lfw, name, run.items, run.rows, comma);
    run.cnv.SetJob(run.cnv.fOptions, &run.items, &run.rows, comma);
    ASSERT_EQ(run.Run(), mrOk);
    EXPECT_EQ(TCnvFixture::Read(run.cnv.fPathTXT).toStdString(),
              Golden({"Messstelle;GWM 12", "", "Nr;Datum;Zeit;Abstich [m];Temp. [C]",
                      "1;01.03.2021;14:00:00;  5.77;20.00", "2;01.03.2021;14:01:30;  5.00;    -",
                      "3;01.03.2021;14:03:00;  4.00;25.00"}));
}

// The ends of a run with an error: the code, and the former export file untouched. A data
// file that cannot be measured (code 20) writes nothing, not even the header lines.
TEST(VLCnvUsrQDL, ErrorsKeepTheFormerExport)
{
    TCnvFixture f;
    Probe(f);
    f.SaveDevice();
    f.WriteData(RECORDS);
    const QString target = f.ExportDir + QStringLiteral("DP123405.TXT");
    TUsrRun run(f);
    CNV_Append(run.Row(), E(CNV_TEXT, 0, 0, 0, 0, 0, " ", "", "Kopf"));
    CNV_Append(run.items, E(CNV_INDEX));
    run.cnv.fOverwrite = true;
    const QString dta = f.PathDTA();
    {
        TCnvFixture::Write(target, "alt\r\n");
        // The fault holds until the block ends. The function returns the error number for the
        // operation that is to fail and 0 for those that go through, so only opening the data file
        // fails.
        TVLFileFaultScope fault([&](TVLFileOp op, const QString& path) {
            return op == TVLFileOp::Open && path == dta ? EIO : 0;
        });
        EXPECT_EQ(run.Run(), mrNo);
        EXPECT_EQ(run.cnv.fStatus, CNV_ERR_DTA);
        EXPECT_EQ(TCnvFixture::Read(target), QByteArray("alt\r\n"));
        // The folder holds the former export alone, so no partly written file is left beside it.
        EXPECT_EQ(f.ExportFiles(), QStringList{QStringLiteral("DP123405.TXT")});
    }
    {
        // Only writes below the export folder fail, as on a full disk, while reading the recording
        // still works. The old content has to survive even at this stage, so a new export must not
        // truncate the target before it is complete.
        TVLFileFaultScope fault([&](TVLFileOp op, const QString& path) {
            return op == TVLFileOp::Write && path.startsWith(f.ExportDir) ? ENOSPC : 0;
        });
        EXPECT_EQ(run.Run(), mrNo);
        EXPECT_EQ(run.cnv.fStatus, CNV_ERR_WRITE);
        EXPECT_EQ(TCnvFixture::Read(target), QByteArray("alt\r\n"));
    }
    QFile::remove(dta);
    EXPECT_EQ(run.Run(), mrNo);
    EXPECT_EQ(run.cnv.fStatus, CNV_ERR_NO_DTA);
    // The data file is already gone at this point and the run still reports the device error, so
    // the device file is looked at first. The two removals have to stay in this order to reach
    // both codes.
    QFile::remove(f.PathDEV());
    EXPECT_EQ(run.Run(), mrNo);
    EXPECT_EQ(run.cnv.fStatus, CNV_ERR_DEV);
    EXPECT_EQ(TCnvFixture::Read(target), QByteArray("alt\r\n"));
}

// The sensor tables: the n-th sensor of each kind with its record position, recorded or not.
TEST(VLCnvUsrQDL, SensorTables)
{
    TCnvFixture f;
    // The unrecorded sensors stand before and between the recorded ones, so sensor index and
    // record position differ from the first recorded channel on.
    f.AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, false);
    f.AddChannel(SENSOR_ID_PRS, UNIT_ID_PRS_PA, 60000, 0, 60000);
    f.AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000);
    f.AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000, false);
    f.AddChannel(SENSOR_ID_ADC_420MA, UNIT_ID_AMP_UA, 10000, 4000, 20000);
    f.SaveDevice();
    f.WriteData({});
    TUsrRun run(f);
    // The tables are built from the loaded device model. No run takes place in this test, so the
    // model has to be read here before the call.
    ASSERT_TRUE(run.model.ReadFromFile(f.PathDEV()));
    run.cnv.AssignTargetSensors();
    // Turns the entries into plain pairs of sensor index and record position, which GoogleTest can
    // compare and print.
    auto pairs = [](const TCnvSenArr& a) {
        std::vector<std::pair<int, int>> v;
        for (const TCnvSenEntry& e : a)
            v.emplace_back(e.iSensor, e.iRecPos);
        return v;
    };
    using P = std::vector<std::pair<int, int>>;
    // An unused slot has -1 in both parts. An existing sensor that is not recorded has only the
    // record position at -1, and the two must be told apart.
    const std::pair<int, int> none{-1, -1};
    // Record positions count the recorded channels only: sensors 1, 2 and 4 get 0, 1 and 2. The
    // pressure table takes level and absolute pressure sensors together, and the 4-20 mA input
    // appears in its own table but not in that of the 0-20 mA inputs.
    EXPECT_EQ(pairs(run.cnv.fSenArr), (P{{0, -1}, {1, 0}, {2, 1}, {3, -1}, {4, 2}, none, none, none}));
    EXPECT_EQ(pairs(run.cnv.fTmpArr), (P{{0, -1}, {2, 1}, none, none, none, none, none, none}));
    EXPECT_EQ(pairs(run.cnv.fPrsArr), (P{{1, 0}, {3, -1}, none, none, none, none, none, none}));
    EXPECT_EQ(pairs(run.cnv.fAmpArr_420mA), (P{{4, 2}, none, none, none, none, none, none, none}));
    EXPECT_EQ(pairs(run.cnv.fCndArr), P(8, none));
    EXPECT_EQ(pairs(run.cnv.fAmpArr), P(8, none));
}

TEST(VLOptCnvUsrQDL, DefaultsSettingsAndTheRunsOptions)
{
    TVLTestHome home;
    TVLOptCnvUsrQDL o;
    SetDefaults(o);
    EXPECT_EQ(o.NameOptions, 3);
    EXPECT_EQ(o.NameInput, 1);
    EXPECT_EQ(o.Extension, QStringLiteral("TXT"));
    EXPECT_FALSE(o.Overwrite);
    EXPECT_FALSE(o.TOCSection);
    EXPECT_TRUE(QDir(o.Path).exists());
    const QString key = CNV_OptionsKey(QStringLiteral("USR"), QStringLiteral("QDL"));
    EXPECT_EQ(key, QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\CNV\\USR\\QDL"));

    // Absent values keep the defaults; every field is stored under its name.
    TVLSettings(key).WriteInteger(QStringLiteral("NameOptions"), 1);
    TVLOptCnvUsrQDL l;
    // The defaults have to be set before loading, because an absent value leaves its field as it
    // was.
    SetDefaults(l);
    LoadFromRegistry(key, l);
    EXPECT_EQ(l.NameOptions, 1);
    EXPECT_EQ(l.Extension, QStringLiteral("TXT"));
    l.NameInput = 0;
    l.Path = home.Root() + QStringLiteral("/aus");
    l.Extension = QStringLiteral("CSV");
    l.Overwrite = true;
    l.TOCSection = true;
    ASSERT_TRUE(SaveToRegistry(key, l));
    TVLOptCnvUsrQDL r;
    SetDefaults(r);
    LoadFromRegistry(key, r);
    EXPECT_EQ(r.NameOptions, 1);
    EXPECT_EQ(r.NameInput, 0);
    EXPECT_EQ(r.Path, home.Root() + QStringLiteral("/aus"));
    EXPECT_EQ(r.Extension, QStringLiteral("CSV"));
    EXPECT_TRUE(r.Overwrite);
    EXPECT_TRUE(r.TOCSection);

    // A run's options: the folder ends in "/"; after a read-out the device-based name
    // and overwriting hold for this run only.
    l.Overwrite = false;
    ASSERT_TRUE(SaveToRegistry(key, l));
    // The second argument tells whether the run follows a read-out. With false the stored name
    // choice 1 and the stored overwrite setting are kept, and only the folder is completed, from
    // "/aus" to "/aus/".
    const TVLOptCnvUsrQDL run = OPT_UsrQDLForRun(key, false);
    EXPECT_EQ(run.Path, home.Root() + QStringLiteral("/aus/"));
    EXPECT_EQ(run.NameOptions, 1);
    EXPECT_FALSE(run.Overwrite);
    const TVLOptCnvUsrQDL online = OPT_UsrQDLForRun(key, true);
    EXPECT_EQ(online.NameOptions, 3);
    EXPECT_TRUE(online.Overwrite);
    // Read once more from the settings: the values 3 and true of the run after a read-out must not
    // have been written back over the operator's choice.
    TVLOptCnvUsrQDL stored;
    SetDefaults(stored);
    LoadFromRegistry(key, stored);
    EXPECT_EQ(stored.NameOptions, 1);
    EXPECT_FALSE(stored.Overwrite);
}
