#include <gtest/gtest.h>

#include <QFileInfo>

#include "CnvFixture.h"
#include "VLCnvQDL.h"
#include "VLCnvRun.h"
#include "VLCnvXlsQDL.h"
#include "VLFileIO.h"
#include "VLFiles.h"
#include "VLMessageService.h"
#include "VLOptCnvXlsQDL.h"
#include "VLSectionTOC.h"
#include "VLSettings.h"
#include "VLTarget.h"
#include "VLTestPrint.h"
#include "VLTestXlsx.h"
#include "VLWorkbook.h"
#include "XlsFixture.h"

namespace {

const QString AUTO_NAME = QStringLiteral("DP123405.xlsx");

// A converter of the fixture's recording with its options' defaults, the workbook its
// holder prepares, writing into the fixture's export folder.
struct TRun {
    TCnvFixture& f;
    TXlsTempScope temp;
    TVLTarget model;
    TVLCnvXlsQDL cnv;
    TVLWorkbook wb;
    TVLFileLOG log;
    TVLTOCSectionList sections;

    explicit TRun(TCnvFixture& fixture) : f(fixture)
    {
        cnv.fTarget = &model;
        cnv.fRootDTA = f.Root;
        cnv.fNameDEV = f.NameDEV;
        cnv.fRootXLS = f.ExportDir;
        cnv.fTOCSectionList = &sections;
        cnv.fExcel = &wb;
    }
    int Run()
    {
        CNV_LoadTOCSections(sections, log, f.Root, f.NameDEV, cnv.fOptions.TOCSection);
        EXPECT_TRUE(CNV_CreateWorkbook(wb, cnv.fOptions.Header));
        return CNV_RunHeadless(cnv);
    }
    QStringList Export()
    {
        EXPECT_EQ(Run(), mrOk) << cnv.fStatus << " " << qPrintable(cnv.GetErrorText());
        EXPECT_EQ(f.ExportFiles(), QStringList{AUTO_NAME});
        EXPECT_TRUE(temp.Entries().isEmpty());
        return VLTest_XlsxDump(cnv.fPathXLS);
    }
};

quint32 At(int h, int mi, int s)
{
    return CnvLimn(2021, 3, 1, h, mi, s);
}

// A level channel in millimetres with a reference (5 m depth, 2 m over the probe),
// temperature in thousandths of a degree, conductivity.
void Probe(TCnvFixture& f)
{
    f.SetSite("MESSFELD \xC4USSERE", "GWM 12", "FR\xDCHJAHR", 101.25, 100.5);
    f.AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000);
    f.AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000);
    f.AddChannel(SENSOR_ID_CND, UNIT_ID_CND_US, 10000, 0, 10000);
    f.SetReference(0, 500, 200);
}

// The sheet "Info" of a VLP00 #4660 up to its column list.
QStringList ProbeInfo(const QString& name, const char* records, const char* from, const char* to)
{
    return QStringList({"[Info]", "A1 s* Aufzeichnung", "B1 -*", "A3 s Name d.Aufz."}) +
           QStringList{QStringLiteral("B3 s ") + name} +
           QStringList({"A4 s Sonde", "B4 s VLP00 #4660", "A5 s Datens\u00E4tze"}) +
           QStringList{QStringLiteral("B5 s ") + QLatin1String(records), QStringLiteral("A6 s Daten von"),
                       QStringLiteral("B6 s ") + QLatin1String(from), QStringLiteral("A7 s Daten bis"),
                       QStringLiteral("B7 s ") + QLatin1String(to), QStringLiteral("A9 s* Spalten"),
                       QStringLiteral("B9 -*")};
}

}  // namespace

// Default options: the information sheet, the date column and one number a channel in
// the level over the sensor, degrees and microsiemens; a missing measurement is " -" in
// every kind's column, a marker record gives no row.
TEST(VLCnvXlsQDL, Defaults)
{
    TCnvFixture f;
    Probe(f);
    f.SaveDevice();
    f.WriteData({{At(14, 0, 0), {1230, 25000, 5123}},
                 {At(14, 15, 0), {65520, 7345, 5000}},
                 {At(14, 20, 0) | 0x80000000u, {0, 0, 0}},
                 {At(14, 30, 0), {61234, 0, 65535}}});
    TRun run(f);
    EXPECT_XLS(run.Export(), ProbeInfo(QStringLiteral("FR\u00DCHJAHR"), "4", "01.03.2021, 14:00:00", "01.03.2021, 14:30:00") + QStringList({
                                "A11 s A",
                                "B11 s Datum",
                                "A12 s B",
                                "B12 s Pegel (Pegel ueber Sensor) [m]",
                                "A13 s C",
                                "B13 s Temperatur [C]",
                                "A14 s D",
                                "B14 s Leitf\u00E4higkeit [uS/cm]",
                                "[Daten]",
                                "A1 s Datum",
                                "B1 s Pegel ueber Sensor",
                                "C1 s Temperatur",
                                "D1 s Leitf\u00E4higkeit",
                                "B2 s [m]",
                                "C2 s [C]",
                                "D2 s [uS/cm]",
                                "A4 s 01.03.21 14:00:00",
                                "B4 n 1.23",
                                "C4 n 20",
                                "D4 n 5123",
                                "A5 s 01.03.21 14:15:00",
                                "B5 s  -",
                                "C5 n 2.345",
                                "D5 n 5000",
                                "A6 s 01.03.21 14:30:00",
                                "B6 n 61.234",
                                "C6 n -5",
                                "D6 s  -",
                            }));
}

// Without the information sheet "Daten" comes first and the second sheet keeps its
// default name, empty. Every kind of channel: depth below the top of casing, pH, redox,
// an analog input by its alias, a channel that is not recorded (no column), a kind
// without values (its heading "unbekannt", no cells); a broken current loop is no
// measurement either.
TEST(VLCnvXlsQDL, EveryKindWithoutInfo)
{
    TCnvFixture f;
    Probe(f);
    f.AddChannel(SENSOR_ID_PHV, UNIT_ID_PHV_PH1000, 14000, 0, 14000);
    f.AddChannel(SENSOR_ID_RDX, UNIT_ID_VLT_MV, 2000, -1000, 1000);
    TSensor& ai = f.AddChannel(SENSOR_ID_ADC_420MA, UNIT_ID_AMP_UA, 10000, 4000, 20000);
    ai.READ.ALIAS.sAlias = "DURCHFLUSS";
    ai.READ.ALIAS.sAliasUnit = "m3/h";
    ai.READ.ALIAS.dAliasMin = 0;
    ai.READ.ALIAS.dAliasMax = 50;
    f.AddChannel(SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, false);
    f.AddChannel(SENSOR_ID_DIG, 0, 1, 0, 1);
    f.SaveDevice();
    f.WriteData({{At(14, 0, 0), {1230, 25000, 5123, 7250, 1250, 6000, 1}},
                 {At(14, 1, 30), {2000, 65520, 5200, 14000, 0, 999, 0}}});
    TRun run(f);
    TVLOptCnvXlsQDL& o = run.cnv.fOptions;
    o.Header = false;
    o.WithTime = true;
    o.DateFormat = QStringLiteral("dd.mm.yyyy");
    o.TimeFormat = QStringLiteral("hh:nn");
    o.PrsMode = MODE_ID_ABSTICH_ROK;
    o.PrsUnit = UNIT_ID_LVL_CM;
    EXPECT_XLS(run.Export(), QStringList({
                                "[Daten]",
                                "A1 s Datum",
                                "B1 s Uhrzeit",
                                "C1 s Abstich bzgl. ROK",
                                "D1 s Temperatur",
                                "E1 s Leitf\u00E4higkeit",
                                "F1 s pH-Wert",
                                "G1 s Redoxpotential",
                                "H1 s DURCHFLUSS",
                                "I1 s unbekannt",
                                "C2 s [cm]",
                                "D2 s [C]",
                                "E2 s [uS/cm]",
                                "F2 s [pH]",
                                "G2 s [mV]",
                                "H2 s  [0..50 m3/h]",
                                "A4 s 01.03.2021",
                                "B4 s 14:00",
                                "C4 n 577",
                                "D4 n 20",
                                "E4 n 5123",
                                "F4 n 7.25",
                                "G4 n 250",
                                "H4 n 25",
                                "A5 s 01.03.2021",
                                "B5 s 14:01",
                                "C5 n 500",
                                "D5 s  -",
                                "E5 n 5200",
                                "F5 n 14",
                                "G5 n -1000",
                                "H5 s  -",
                                "[Tabelle2]",
                            }));
}

// Where a reference is missing the error text stands in the cell: depth below ground
// without a ground level, an analog input asked as depth to water that is not one, and
// with depth to water section by section, a record before the first section. A range
// with a start and an open end shows both as asked.
TEST(VLCnvXlsQDL, ErrorTextWhereAReferenceIsMissing)
{
    TCnvFixture f;
    f.SetSite("MF", "MP", "REC", 101.25, -1);
    f.AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000);
    f.AddChannel(SENSOR_ID_ADC_020MA, UNIT_ID_AMP_UA, 10000, 0, 20000);
    f.SetReference(0, 500, 200);
    f.SaveDevice();
    f.WriteData({{At(14, 0, 0), {1230, 5000}}, {At(14, 15, 0), {1300, 5000}}, {At(14, 30, 0), {1500, 5000}}});
    f.AddSectionEvent(At(14, 10, 0), 300, 9807);
    {
        TRun run(f);
        run.cnv.fOptions.Header = false;
        run.cnv.fOptions.PrsMode = MODE_ID_ABSTICH_GOK;
        run.cnv.fOptions.AIMode = MODE_ID_ABSTICH_ROK;
        run.cnv.fOptions.ErrText = QStringLiteral("fehlt");
        const QStringList d = run.Export();
        EXPECT_XLS(d.mid(d.indexOf(QStringLiteral("A4 s 01.03.21 14:00:00"))),
                  QStringList({"A4 s 01.03.21 14:00:00", "B4 s fehlt", "C4 s fehlt", "A5 s 01.03.21 14:15:00",
                               "B5 s fehlt", "C5 s fehlt", "A6 s 01.03.21 14:30:00", "B6 s fehlt", "C6 s fehlt",
                               "[Tabelle2]"}));
    }
    QFile::remove(f.ExportDir + AUTO_NAME);
    TRun run(f);
    TVLOptCnvXlsQDL& o = run.cnv.fOptions;
    o.PrsMode = MODE_ID_ABSTICH_ROK;
    o.TOCSection = true;
    o.WithDate = false;
    run.cnv.fAll = false;
    run.cnv.fFrom = qint32(At(14, 0, 1));
    const QStringList d = run.Export();
    EXPECT_XLS(d.mid(0, 15), ProbeInfo(QStringLiteral("REC"), "3", "01.03.2021, 14:00:01", "19.01.2063, 03:14:07"));
    EXPECT_XLS(d.mid(d.indexOf(QStringLiteral("[Daten]"))),
              QStringList({"[Daten]", "A1 s Abstich bzgl. ROK", "B1 s Analogeingang", "A2 s [m]",
                           "B2 s  [0 .. 20 mA]", "A4 n 2.700200040008002", "B4 n 10", "A5 n 2.500200040008002", "B5 n 10"}));
}
