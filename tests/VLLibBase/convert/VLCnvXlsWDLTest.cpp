#include <gtest/gtest.h>

#include <QFile>

#include "VLCnvDecl.h"
#include "VLCnvRun.h"
#include "VLCnvXlsWDL.h"
#include "VLMessageService.h"
#include "VLOptCnvXlsWDL.h"
#include "VLPad_WDLV2.h"
#include "VLSettings.h"
#include "VLTestXlsx.h"
#include "VLWorkbook.h"
#include "WdlFixture.h"
#include "XlsFixture.h"

namespace {

const QString AUTO_NAME = QStringLiteral("DM1A2003.xlsx");

quint32 At(int h, int mi, int s)
{
    return WdlLimn(2021, 3, 1, h, mi, s);
}

// A converter of the fixture's recording with its options' defaults and the workbook
// its holder prepares, writing into the fixture's export folder.
struct TRun {
    TWdlFixture& f;
    TXlsTempScope temp;
    TVLTarget_WDLV2 model;
    TVLFileDEV_WDLV2 file;
    TVLCnvXlsWDL cnv;
    TVLWorkbook wb;

    explicit TRun(TWdlFixture& fixture) : f(fixture)
    {
        model.SetFileDEV(&file);
        cnv.fTarget = &model;
        cnv.fRootDTA = f.Root;
        cnv.fNameDEV = f.NameDEV;
        cnv.fOptions.Path = f.ExportDir;
        cnv.fExcel = &wb;
    }
    int Run()
    {
        EXPECT_TRUE(CNV_CreateWorkbook(wb, cnv.fOptions.Header));
        return CNV_RunHeadless(cnv);
    }
    QStringList Export(const QString& name = AUTO_NAME)
    {
        EXPECT_EQ(Run(), mrOk) << cnv.fStatus << " " << qPrintable(cnv.GetErrorText());
        EXPECT_EQ(f.ExportFiles(), QStringList{name});
        EXPECT_TRUE(temp.Entries().isEmpty());
        return VLTest_XlsxDump(cnv.fPathXLS);
    }
};

// A logger with two digital inputs (the second not recorded), an analog input scaled
// into 0..10 m3/h, a probe on port 1 with a level channel (depth reference 5 m, 2 m over
// the probe) and a temperature channel, and a probe on port 2 that is not recorded.
void Logger(TWdlFixture& f)
{
    f.SetRecording("MESSFELD S\xDC" "D", "GWM 7", "HERBST");
    f.AddDI("PUMPE", "aus", "ein");
    f.AddDI("T\xDCR", "zu", "offen", false);
    f.AddAI("DURCHFLUSS", "m3/h", 0, 10);
    f.AddProbe(0, "Brunnen", 101.5, 100.25);
    f.SetParams(f.AddProbeChannel(0, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000, UNIT_ID_LVL_M), 50000, 20000);
    f.AddProbeChannel(0, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, UNIT_ID_TMP_C);
    f.AddProbe(1, "Pegel", -1, -1, false);
    f.AddProbeChannel(1, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000, UNIT_ID_LVL_M);
}

}  // namespace

// Default options: the information sheet, date and time, the columns in the order of
// a record's values (digital, analog, probe channels), three head rows; a digital input
// by its state texts, "ERR" for no measurement whatever the error text says; a marker
// record gives no row; the stored times of a logger that records in UTC.
TEST(VLCnvXlsWDL, Defaults)
{
    TWdlFixture f;
    Logger(f);
    f.SaveDevice(true);
    f.WriteData({{At(14, 0, 0), 0b01, {10000, 1230, 25000}},
                 {At(14, 15, 0), 0b10, {65520, 1300, 7345}},
                 {At(14, 20, 0) | 0x80000000u, 0, {0, 0, 0}},
                 {At(14, 30, 0), 0b11, {20000, 65535, 0}}});
    TRun run(f);
    run.cnv.fOptions.ErrText = QStringLiteral("fehlt");
    EXPECT_XLS(run.Export(), QStringList({
                                 "[Info]",
                                 "A1 s* Aufzeichnung",
                                 "B1 -*",
                                 "A3 s Name d.Aufz.",
                                 "B3 s HERBST",
                                 "A4 s Sonde",
                                 "B4 s WDL00 #418",
                                 "A5 s Datens\u00E4tze",
                                 "B5 s 4",
                                 "A6 s Daten von",
                                 "B6 s 01.03.2021, 14:00:00",
                                 "A7 s Daten bis",
                                 "B7 s 01.03.2021, 14:30:00",
                                 "A9 s* Spalten",
                                 "B9 -*",
                                 "A11 s A",
                                 "B11 s Datum",
                                 "A12 s B",
                                 "B12 s Uhrzeit",
                                 "A13 s C",
                                 "B13 s DIGITAL-IN [1] = PUMPE [aus/ein]",
                                 "A14 s D",
                                 "B14 s ANALOG-IN [1] = DURCHFLUSS [m3/h]",
                                 "A15 s E",
                                 "B15 s SONDE [1] Brunnen = Pegel (Pegel ueber Sensor) [m]",
                                 "A16 s F",
                                 "B16 s SONDE [1] Brunnen = Temperatur [C]",
                                 "[Daten]",
                                 "A1 s Datum",
                                 "B1 s Uhrzeit",
                                 "C1 s DIGITAL-IN [1]",
                                 "D1 s ANALOG-IN [1]",
                                 "E1 s SONDE [1] Brunnen",
                                 "F1 s SONDE [1] Brunnen",
                                 "C2 s PUMPE",
                                 "D2 s DURCHFLUSS",
                                 "E2 s Pegel ueber Sensor",
                                 "F2 s Temperatur",
                                 "C3 s aus/ein",
                                 "D3 s [m3/h]",
                                 "E3 s [m]",
                                 "F3 s [C]",
                                 "A4 s 01.03.21",
                                 "B4 s 14:00:00",
                                 "C4 s ein",
                                 "D4 n 3.75",
                                 "E4 n 1.23",
                                 "F4 n 20",
                                 "A5 s 01.03.21",
                                 "B5 s 14:15:00",
                                 "C5 s aus",
                                 "D5 s ERR",
                                 "E5 n 1.3",
                                 "F5 n 2.345",
                                 "A6 s 01.03.21",
                                 "B6 s 14:30:00",
                                 "C6 s ein",
                                 "D6 n 10",
                                 "E6 s ERR",
                                 "F6 n -5",
                             }));
}

// A pressure or level channel asked as depth without its parameters gives "ERR" in
// every row rather than a depth computed from nothing; a channel with parameters on the
// same logger gets its depth. Without the information sheet "Daten" comes first.
TEST(VLCnvXlsWDL, DepthWithoutParametersIsERR)
{
    TWdlFixture f;
    f.SetRecording("MF", "MP", "REC");
    f.AddProbe(0, "A", 101.5, 100.25);
    f.SetParams(f.AddProbeChannel(0, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 60000, 0, 60000, UNIT_ID_LVL_M), 50000, 20000);
    f.AddProbe(1, "B", 101.5, 100.25);
    f.AddProbeChannel(1, SENSOR_ID_PRS, UNIT_ID_LVL_MM, 60000, 0, 60000, UNIT_ID_LVL_M);
    f.SaveDevice();
    f.WriteData({{At(14, 0, 0), 0, {1230, 1230}}, {At(14, 1, 0), 0, {1300, 1300}}});
    TRun run(f);
    TVLOptCnvXlsWDL& o = run.cnv.fOptions;
    o.Header = false;
    o.WithTime = false;
    o.PrsMode = MODE_ID_ABSTICH_ROK;
    o.PrsUnit = UNIT_ID_LVL_CM;
    EXPECT_XLS(run.Export(), QStringList({"[Daten]", "A1 s Datum", "B1 s SONDE [1] A", "C1 s SONDE [2] B",
                                          "B2 s Abstich bzgl. ROK", "C2 s Abstich bzgl. ROK", "B3 s [cm]",
                                          "C3 s [cm]", "A4 s 01.03.21", "B4 n 577", "C4 s ERR", "A5 s 01.03.21",
                                          "B5 n 570", "C5 s ERR", "[Tabelle2]"}));
}

// No date, no time and no recorded channel (the logger stores its input word for a
// mask bit beyond its inputs): an empty layout. The information sheet lists no column,
// the data sheet stays empty, and the workbook is saved all the same.
TEST(VLCnvXlsWDL, EmptyLayoutIsSaved)
{
    TWdlFixture f;
    f.SetRecording("MF", "MP", "REC");
    f.AddDI("PUMPE", "aus", "ein", false);
    f.Dev.READ.iMaskDI = 1u << 20;
    f.SaveDevice();
    ASSERT_EQ(f.RecSizeWithT(), 6);
    f.WriteData({{At(14, 0, 0), 1, {}}, {At(14, 1, 0), 0, {}}});
    TRun run(f);
    run.cnv.fOptions.WithDate = false;
    run.cnv.fOptions.WithTime = false;
    const QStringList d = run.Export();
    EXPECT_XLS(d.mid(d.indexOf(QStringLiteral("A9 s* Spalten"))), QStringList({"A9 s* Spalten", "B9 -*", "[Daten]"}));
    EXPECT_EQ(run.cnv.fStatus, CNV_OK);
}

// A layout of 80 columns (date, time, 32 digital and 32 analog inputs, 14 probe
// channels) lists its 79th and 80th column as CA and CB; each value stands under its
// own head.
TEST(VLCnvXlsWDL, EightyColumnsListCAandCB)
{
    TWdlFixture f;
    f.SetRecording("MF", "MP", "REC");
    for (int i = 0; i < 32; ++i)
        f.AddDI(qPrintable(QStringLiteral("D%1").arg(i + 1)), "0", "1");
    for (int i = 0; i < 32; ++i)
        f.AddAI(qPrintable(QStringLiteral("A%1").arg(i + 1)), "m", 0, 100);
    for (int port = 0; port < 2; ++port) {
        f.AddProbe(port, port ? "Y" : "X", -1, -1);
        for (int c = 0; c < (port ? 6 : 8); ++c)
            f.AddProbeChannel(port, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 50000, -5000, 45000, UNIT_ID_TMP_C);
    }
    f.SaveDevice();
    std::vector<quint16> values;
    for (int i = 0; i < 32; ++i)
        values.push_back(20000);
    for (int i = 0; i < 14; ++i)
        values.push_back(quint16(25000 + 1000 * i));
    f.WriteData({{At(14, 0, 0), 0x80000001u, values}});
    TRun run(f);
    const QStringList d = run.Export();
    const qsizetype info = d.indexOf(QStringLiteral("A89 s CA"));
    ASSERT_GE(info, 0);
    EXPECT_XLS(d.mid(info, 4), QStringList({"A89 s CA", "B89 s SONDE [2] Y = Temperatur [C]", "A90 s CB",
                                            "B90 s SONDE [2] Y = Temperatur [C]"}));
    EXPECT_TRUE(d.contains(QStringLiteral("B13 s DIGITAL-IN [1] = D1 [0/1]")));
    EXPECT_TRUE(d.contains(QStringLiteral("B76 s ANALOG-IN [32] = A32 [m]")));
    EXPECT_TRUE(d.contains(QStringLiteral("CB1 s SONDE [2] Y")));
    EXPECT_TRUE(d.contains(QStringLiteral("C4 s 1")));
    EXPECT_TRUE(d.contains(QStringLiteral("AG4 s 0")));
    EXPECT_TRUE(d.contains(QStringLiteral("AH4 s 1")));
    EXPECT_TRUE(d.contains(QStringLiteral("BN4 n 100")));
    EXPECT_TRUE(d.contains(QStringLiteral("BO4 n 20")));
    EXPECT_EQ(d.last(), QStringLiteral("CB4 n 33"));
}

// A range outside the recording gives the head rows and no data row, with success; the
// range on the information sheet is the one asked for. One record inside a range is
// row 4. The workbook named after the measuring point.
TEST(VLCnvXlsWDL, RangesAndNames)
{
    TWdlFixture f;
    f.SetRecording("MF", "GWM 7", "REC");
    f.AddAI("Q", "l/s", 0, 10);
    f.SaveDevice();
    f.WriteData({{At(14, 0, 0), 0, {20000}}, {At(14, 1, 0), 0, {10000}}, {At(14, 2, 0), 0, {0}}});
    {
        TRun run(f);
        run.cnv.fOptions.FileAutoIdx = 2;
        run.cnv.fAll = false;
        run.cnv.fFrom = qint32(At(15, 0, 0));
        const QStringList d = run.Export(QStringLiteral("GWM 7.xlsx"));
        EXPECT_TRUE(d.contains(QStringLiteral("B6 s 01.03.2021, 15:00:00")));
        EXPECT_TRUE(d.contains(QStringLiteral("B7 s 19.01.2063, 03:14:07")));
        EXPECT_EQ(d.last(), QStringLiteral("C3 s [l/s]"));
    }
    QFile::remove(f.ExportDir + QStringLiteral("GWM 7.xlsx"));
    TRun run(f);
    run.cnv.fOptions.Header = false;
    run.cnv.fAll = false;
    run.cnv.fFrom = qint32(At(14, 1, 0));
    run.cnv.fTo = qint32(At(14, 1, 30));
    EXPECT_XLS(run.Export(), QStringList({"[Daten]", "A1 s Datum", "B1 s Uhrzeit", "C1 s ANALOG-IN [1]", "C2 s Q",
                                          "C3 s [l/s]", "A4 s 01.03.21", "B4 s 14:01:00", "C4 n 3.75",
                                          "[Tabelle2]"}));
}

// A sheet that cannot take every row ends with 32 and says why; nothing is written.
TEST(VLCnvXlsWDL, SheetFullEndsWithWriteError)
{
    TWdlFixture f;
    f.SetRecording("MF", "MP", "REC");
    f.AddAI("Q", "l/s", 0, 10);
    f.SaveDevice();
    std::vector<TWdlRec> recs;
    for (int i = 0; i < 10; ++i)
        recs.push_back({At(14, i, 0), 0, {quint16(1000 * i)}});
    f.WriteData(recs);
    TRun run(f);
    run.cnv.fOptions.Header = false;
    ASSERT_TRUE(CNV_CreateWorkbook(run.wb, false));
    run.wb.SetMaxRows(10);
    EXPECT_EQ(CNV_RunHeadless(run.cnv), mrNo);
    EXPECT_EQ(run.cnv.fStatus, CNV_ERR_WRITE);
    EXPECT_EQ(run.cnv.GetErrorText().toStdString(),
              "Fehler beim Schreiben der Datei\nDas Tabellenblatt \"Daten\" fasst h\u00F6chstens 10 Zeilen.");
    EXPECT_TRUE(f.ExportFiles().isEmpty());
    EXPECT_TRUE(run.temp.Entries().isEmpty());
}

// The options and the layout they build: defaults, a round trip under the field names,
// and the column kinds with their value positions.
TEST(VLOptCnvXlsWDL, SettingsAndLayout)
{
    TWdlFixture f;
    const QString key = CNV_OptionsKey(QStringLiteral("XLS"), QStringLiteral("WDL"));
    TVLOptCnvXlsWDL d;
    SetDefaults(d);
    EXPECT_TRUE(d.Header && d.FileAuto && d.WithDate && d.WithTime && !d.Overwrite);
    EXPECT_EQ(d.DateFormat, QStringLiteral("dd.mm.yy"));
    EXPECT_EQ(d.TimeFormat, QStringLiteral("hh:nn:ss"));
    EXPECT_EQ(d.ErrText, QStringLiteral("NV"));
    EXPECT_EQ(d.Path, f.Home.Documents() + QStringLiteral("/Velmora/Export/"));
    d.PrsMode = MODE_ID_NN;
    d.RdxUnit = 146;
    d.WithTime = false;
    ASSERT_TRUE(SaveToRegistry(key, d));
    EXPECT_EQ(TVLSettings(key).ReadInteger(QStringLiteral("PrsMode"), 0), MODE_ID_NN);
    TVLOptCnvXlsWDL back;
    SetDefaults(back);
    LoadFromRegistry(key, back);
    EXPECT_EQ(back.PrsMode, MODE_ID_NN);
    EXPECT_EQ(back.RdxUnit, 146);
    EXPECT_FALSE(back.WithTime);

    Logger(f);
    f.SaveDevice();
    TVLPad_WDLV2 pad;
    OptToPad(back, f.Dev, pad);
    ASSERT_EQ(pad.NumOfItem, 5);
    EXPECT_EQ(pad.Items[0].What, PAD_WDL_DATE);
    EXPECT_EQ(pad.Items[0].FormatStr, QStringLiteral("dd.mm.yy"));
    EXPECT_EQ(pad.Items[1].Group, WDL_GROUP_DI);
    EXPECT_EQ(pad.Items[1].RecIdx, 0);
    EXPECT_EQ(pad.Items[2].Group, WDL_GROUP_AI);
    EXPECT_EQ(pad.Items[2].RecIdx, 1);
    EXPECT_EQ(pad.Items[3].Group, WDL_GROUP_PB);
    EXPECT_EQ(pad.Items[3].ModeID, MODE_ID_NN);
    EXPECT_EQ(pad.Items[3].UnitID, UNIT_ID_LVL_M);
    EXPECT_EQ(pad.Items[4].ModeID, 0);
    EXPECT_EQ(pad.Items[4].UnitID, UNIT_ID_TMP_C);
    EXPECT_EQ(pad.Items[4].RecIdx, 3);
}

// LibreOffice opens the logger's workbook without complaint and reads the same values.
TEST(VLCnvXlsWDL, LibreOfficeReadsTheSameValues)
{
    if (!VLTest_HasLibreOffice())
        GTEST_SKIP() << "LibreOffice is not installed";
    TWdlFixture f;
    Logger(f);
    f.SaveDevice();
    f.WriteData({{At(14, 0, 0), 0b01, {10000, 1230, 25000}}, {At(14, 15, 0), 0b10, {65520, 1300, 7345}}});
    TRun run(f);
    run.Export();
    QString error;
    const QMap<QString, QString> csv = VLTest_XlsxToCsv(run.cnv.fPathXLS, &error);
    ASSERT_EQ(csv.keys(), QStringList({"Daten", "Info"})) << qPrintable(error);
    const TVLXlsxBook book = VLTest_ReadXlsx(run.cnv.fPathXLS);
    EXPECT_XLS(XlsCsvCells(csv.value(QStringLiteral("Info"))), XlsDumpCells(book.Sheets[0]));
    EXPECT_XLS(XlsCsvCells(csv.value(QStringLiteral("Daten"))), XlsDumpCells(book.Sheets[1]));
}
