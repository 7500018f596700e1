#include <gtest/gtest.h>

#include <QFileInfo>

#include "CnvFixture.h"
#include "CnvParamName.h"
#include "CnvRun.h"
#include "VLCnvXlsQDL.h"
#include "VLFileIO.h"
#include "VLMessageService.h"
#include "VLOptCnvXlsQDL.h"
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
    TCnvRun<TVLCnvXlsQDL> r;
    TVLCnvXlsQDL& cnv = r.cnv;
    TVLWorkbook wb;

    explicit TRun(TCnvFixture& fixture) : f(fixture), r(fixture)
    {
        cnv.fExcel = &wb;
        cnv.fOptions.Path = f.ExportDir;
    }
    int Run()
    {
        EXPECT_TRUE(CNV_CreateWorkbook(wb, cnv.fOptions.Header));
        return r.Run(cnv.fFrom, cnv.fTo);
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
    f.ThreeChannels();
    f.SaveDevice();
    f.WriteData(TCnvFixture::ThreeChannelRecords());
    TRun run(f);
    const QStringList info = ProbeInfo(QStringLiteral("FRUEHJAHR"), "4", "01.03.2021, 14:00:00", "01.03.2021, 14:30:00");
    EXPECT_XLS(run.Export(), info + QStringList({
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
    f.ThreeChannels();
    f.MoreKinds();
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

// The column list of the information sheet names every kind by its mode and unit, an
// analog input by its alias with both ranges, a kind without values as "unbekannt"; the
// channel that is not recorded has no entry.
TEST(VLCnvXlsQDL, InfoListsEveryKind)
{
    TCnvFixture f;
    f.ThreeChannels();
    f.MoreKinds();
    f.SaveDevice();
    f.WriteData({{At(14, 0, 0), {1230, 25000, 5123, 7250, 1250, 6000, 1}}});
    TRun run(f);
    run.cnv.fOptions.WithDate = false;
    run.cnv.fOptions.PrsMode = MODE_ID_NN;
    const QStringList d = run.Export();
    const qsizetype from = d.indexOf(QStringLiteral("A11 s A"));
    ASSERT_GE(from, 0);
    EXPECT_XLS(d.mid(from, d.indexOf(QStringLiteral("[Daten]")) - from),
               QStringList({"A11 s A", "B11 s Pegel (Pegel ueber NN.) [m]", "A12 s B", "B12 s Temperatur [C]",
                            "A13 s C", "B13 s Leitf\u00E4higkeit [uS/cm]", "A14 s D", "B14 s pH-Wert [pH]",
                            "A15 s E", "B15 s Redoxpotential [mV]", "A16 s F", "B16 s DURCHFLUSS [0..50 m3/h]",
                            "A17 s G", "B17 s unbekannt"}));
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

// A device that records in UTC, exported in Europe/Berlin across the change to summer
// time: the range and the dates are local. A range with only an end shows its start as
// the first second of Limn time, here in local time too (one hour later in winter).
TEST(VLCnvXlsQDL, UTCDeviceAndARangeWithOnlyAnEnd)
{
    TCnvFixture f;
    const quint32 utc = f.UTCAcrossDaylightSaving();
    TRun run(f);
    run.cnv.fAll = false;
    run.cnv.fTo = qint32(utc + 3600);
    const QStringList d = run.Export();
    EXPECT_XLS(d.mid(0, 15), ProbeInfo(QStringLiteral("REC"), "4", "01.01.1995, 01:00:00", "28.03.2021, 03:00:00"));
    EXPECT_XLS(d.mid(d.indexOf(QStringLiteral("A4 s 28.03.21 01:00:00"))),
               QStringList({"A4 s 28.03.21 01:00:00", "B4 n 1", "A5 s 28.03.21 01:30:00", "B5 n 1.01",
                            "A6 s 28.03.21 03:00:00", "B6 n 1.02"}));
}

// The whole recording is every record but the markers, also where a clock was set back
// (a record before the first one) or a later record stands before the last one.
TEST(VLCnvXlsQDL, WholeRecordingKeepsRecordsOutsideFirstAndLast)
{
    TCnvFixture f;
    f.SetSite("MF", "MP", "REC", -1, -1);
    f.AddChannel(SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000);
    f.SaveDevice();
    f.WriteData({{At(14, 0, 0), {1000}},
                 {At(13, 0, 0), {2000}},
                 {At(15, 0, 0), {3000}},
                 {At(14, 5, 0) | 0x80000000u, {0}},
                 {At(14, 10, 0), {4000}}});
    TRun run(f);
    run.cnv.fOptions.Header = false;
    EXPECT_XLS(run.Export(), QStringList({"[Daten]", "A1 s Datum", "B1 s Pegel ueber Sensor", "B2 s [m]",
                                          "A4 s 01.03.21 14:00:00", "B4 n 1", "A5 s 01.03.21 13:00:00", "B5 n 2",
                                          "A6 s 01.03.21 15:00:00", "B6 n 3", "A7 s 01.03.21 14:10:00", "B7 n 4",
                                          "[Tabelle2]"}));
}

namespace {

struct TFailureRow {
    const char* What;
    int Code;
};

class VLCnvXlsQDLFailure : public ::testing::TestWithParam<TFailureRow> {};

}  // namespace

// Each failure ends the run once with its code; the former export stays as it was and
// no work file is left, neither beside it nor in the temporary folder. A sheet that
// cannot take all rows ends with 32 and says so; so do a workbook without the sheets the
// options ask for, a write refused while the information sheet is written, and a save
// that fails.
TEST_P(VLCnvXlsQDLFailure, FormerExportStays)
{
    const std::string what = GetParam().What;
    TCnvFixture f;
    f.ThreeChannels();
    f.SaveDevice();
    std::vector<TCnvRec> recs;
    for (int i = 0; i < 40; ++i)
        recs.push_back({At(14, i, 0), {quint16(1000 + i), 25000, 5000}});
    f.WriteData(recs);
    if (what == "empty data file")
        f.WriteData({});
    if (what == "no data file")
        QFile::remove(f.PathDTA());
    if (what == "unreadable device file")
        TCnvFixture::Write(f.PathDEV(), "kein Gerät");
    TCnvFixture::Write(f.ExportDir + AUTO_NAME, "former");
    TRun run(f);
    run.cnv.fOptions.Overwrite = true;
    std::unique_ptr<TVLFileFaultScope> fault;
    if (what == "rename fails")
        fault = std::make_unique<TVLFileFaultScope>([](TVLFileOp op, const QString&) { return op == TVLFileOp::Rename ? EIO : 0; });
    int ends = 0;
    run.cnv.OnActionError = [&](TVLAction*, int, int) { ++ends; };
    EXPECT_TRUE(CNV_CreateWorkbook(run.wb, what != "workbook without Info"));
    if (what == "sheet full")
        run.wb.SetMaxRows(30);
    if (what == "Info full")
        run.wb.SetMaxRows(6);
    EXPECT_EQ(CNV_RunHeadless(run.cnv), mrNo);
    fault.reset();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(run.cnv.fStatus, GetParam().Code);
    EXPECT_FALSE(run.cnv.Enabled());
    EXPECT_FALSE(run.wb.IsOpen());
    EXPECT_EQ(f.ExportFiles(), QStringList{AUTO_NAME});
    EXPECT_EQ(TCnvFixture::Read(f.ExportDir + AUTO_NAME), QByteArray("former"));
    EXPECT_TRUE(run.temp.Entries().isEmpty());
    if (what == "sheet full") {
        EXPECT_EQ(run.cnv.GetErrorText(), QStringLiteral("Fehler beim Schreiben der Datei\n"
                                                         "Das Tabellenblatt \"Daten\" fasst höchstens 30 Zeilen."));
    }
    if (what == "rename fails") {
        EXPECT_TRUE(run.cnv.GetErrorText().contains(QStringLiteral("kann nicht geschrieben werden")))
            << qPrintable(run.cnv.GetErrorText());
    }
    if (what == "workbook without Info") {
        EXPECT_EQ(run.cnv.GetErrorText(), QStringLiteral("Fehler beim Schreiben der Datei\n"
                                                         "Der Arbeitsmappe fehlt das Tabellenblatt \"Info\"."));
    }
    if (what == "Info full") {
        EXPECT_EQ(run.cnv.GetErrorText(), QStringLiteral("Fehler beim Schreiben der Datei\n"
                                                         "Das Tabellenblatt \"Info\" fasst höchstens 6 Zeilen."));
    }
    if (what == "empty data file") {
        EXPECT_EQ(run.cnv.GetErrorText(), QStringLiteral("Die Messdatendatei ist leer "));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, VLCnvXlsQDLFailure,
                         ::testing::Values(TFailureRow{"no data file", CNV_ERR_NO_DTA},
                                           TFailureRow{"unreadable device file", CNV_ERR_DEV},
                                           TFailureRow{"empty data file", CNV_ERR_EMPTY},
                                           TFailureRow{"sheet full", CNV_ERR_WRITE},
                                           TFailureRow{"workbook without Info", CNV_ERR_WRITE},
                                           TFailureRow{"Info full", CNV_ERR_WRITE},
                                           TFailureRow{"rename fails", CNV_ERR_WRITE}),
                         TCnvParamName());

// A run stopped half way (the dialog closed) drops its workbook and keeps the former
// export; the converter is idle afterwards.
TEST(VLCnvXlsQDL, StopDropsTheWorkbook)
{
    TCnvFixture f;
    f.ThreeChannels();
    f.SaveDevice();
    std::vector<TCnvRec> recs;
    for (int i = 0; i < 2000; ++i)
        recs.push_back({At(0, 0, 0) + quint32(60 * i), {quint16(i), 25000, 5000}});
    f.WriteData(recs);
    TCnvFixture::Write(f.ExportDir + AUTO_NAME, "former");
    TRun run(f);
    run.cnv.fOptions.Overwrite = true;
    ASSERT_TRUE(CNV_CreateWorkbook(run.wb, true));
    TVLManualTimer timer;
    run.cnv.Timer = &timer;
    timer.OnTimer = [&] { run.cnv.ExeHandler(ACTRES_TIMEOUT); };
    run.cnv.Start();
    while (run.cnv.fIndexDTA < 1000 && timer.Fire()) {
    }
    ASSERT_TRUE(run.cnv.Enabled());
    EXPECT_FALSE(run.temp.Entries().isEmpty());
    run.cnv.Stop();
    EXPECT_FALSE(run.cnv.Enabled());
    EXPECT_FALSE(run.wb.IsOpen());
    EXPECT_EQ(TCnvFixture::Read(f.ExportDir + AUTO_NAME), QByteArray("former"));
    EXPECT_EQ(f.ExportFiles(), QStringList{AUTO_NAME});
    EXPECT_TRUE(run.temp.Entries().isEmpty());
}

// The names of the workbook: by the measuring point's name in the options' folder (a
// trailing "/" added), and a name of device texts that would leave the export folder
// ends with 32 without a file.
TEST(VLCnvXlsQDL, AutomaticNames)
{
    TCnvFixture f;
    f.ThreeChannels();
    f.SaveDevice();
    f.WriteData({{At(14, 0, 0), {1230, 25000, 5123}}});
    {
        TRun run(f);
        run.cnv.fOptions.FileAutoIdx = 2;
        run.cnv.fOptions.Path = f.ExportDir.chopped(1);
        EXPECT_EQ(run.Run(), mrOk);
        EXPECT_EQ(run.cnv.fPathXLS, f.ExportDir + QStringLiteral("GWM 12.xlsx"));
        EXPECT_EQ(f.ExportFiles(), QStringList{QStringLiteral("GWM 12.xlsx")});
    }
    f.Dev.WRITE.INFO.sTSName = "../NORD";
    f.SaveDevice();
    TRun run(f);
    run.cnv.fOptions.FileAutoIdx = 3;
    EXPECT_EQ(run.Run(), mrNo);
    EXPECT_EQ(run.cnv.fStatus, CNV_ERR_WRITE);
    EXPECT_EQ(f.ExportFiles(), QStringList{QStringLiteral("GWM 12.xlsx")});
}

// LibreOffice opens the workbook without complaint and reads the same values: texts as
// they are, numbers equal as numbers.
TEST(VLCnvXlsQDL, LibreOfficeReadsTheSameValues)
{
    if (!VLTest_HasLibreOffice())
        GTEST_SKIP() << "LibreOffice is not installed";
    TCnvFixture f;
    f.ThreeChannels();
    f.SaveDevice();
    f.WriteData(TCnvFixture::ThreeChannelRecords());
    TRun run(f);
    run.cnv.fOptions.WithTime = true;
    run.Export();
    QString error;
    const QMap<QString, QString> csv = VLTest_XlsxToCsv(run.cnv.fPathXLS, &error);
    ASSERT_EQ(csv.keys(), QStringList({"Daten", "Info"})) << qPrintable(error);
    EXPECT_XLS(XlsCsvCells(csv.value(QStringLiteral("Info"))), XlsDumpCells(VLTest_ReadXlsx(run.cnv.fPathXLS).Sheets[0]));
    EXPECT_XLS(XlsCsvCells(csv.value(QStringLiteral("Daten"))), XlsDumpCells(VLTest_ReadXlsx(run.cnv.fPathXLS).Sheets[1]));
}

// Options: the defaults, a load that keeps what is not stored, and a round trip of
// every field under its own name.
TEST(VLOptCnvXlsQDL, SettingsRoundTrip)
{
    TVLTestHome home;
    const QString key = CNV_OptionsKey(QStringLiteral("XLS"), QStringLiteral("QDL"));
    EXPECT_EQ(key, QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\CNV\\XLS\\QDL"));
    TVLOptCnvXlsQDL d;
    SetDefaults(d);
    EXPECT_EQ(d.Path, home.Documents() + QStringLiteral("/Velmora/Export/"));
    EXPECT_TRUE(d.Header && d.FileAuto && d.WithDate && !d.WithTime && !d.Overwrite && !d.TOCSection);
    EXPECT_EQ(d.DateFormat, QStringLiteral("dd.mm.yy hh:nn:ss"));
    EXPECT_EQ(d.TimeFormat, QStringLiteral("hh:nn:ss"));
    EXPECT_EQ(d.ErrText, QStringLiteral("NV"));
    EXPECT_EQ(d.RdxUnit, UNIT_ID_VLT_MV);
    EXPECT_EQ(d.ADIUnit, UNIT_ID_AMP_MA);
    EXPECT_EQ(d.ADVUnit, UNIT_ID_VLT_V);

    TVLSettings s(key);
    s.WriteInteger(QStringLiteral("PrsMode"), 3);
    TVLOptCnvXlsQDL r;
    SetDefaults(r);
    LoadFromRegistry(key, r);
    EXPECT_EQ(r.PrsMode, 3);
    EXPECT_EQ(r.FileAutoIdx, 0);
    r.Header = false;
    r.AIMode = 5;
    r.ErrText = QStringLiteral("fehlt");
    ASSERT_TRUE(SaveToRegistry(key, r));
    EXPECT_EQ(s.ReadBool(QStringLiteral("Header"), true), false);
    EXPECT_EQ(s.ReadString(QStringLiteral("ErrText"), QString()), QStringLiteral("fehlt"));
    TVLOptCnvXlsQDL back;
    SetDefaults(back);
    LoadFromRegistry(key, back);
    EXPECT_FALSE(back.Header);
    EXPECT_EQ(back.AIMode, 5);
    EXPECT_EQ(back.PrsMode, 3);
    EXPECT_EQ(back.ErrText, QStringLiteral("fehlt"));
}
