// The value table of a probe-family data file: every cell kind on value and marker rows,
// error values, the channel kinds that convert differently, inclined installations,
// depth-to-water sections, headers and widths, failed reads, and the record window.
#include <gtest/gtest.h>

#include <QDir>
#include <cerrno>
#include <QFile>
#include <cmath>
#include <memory>
#include <string>

#include "VLDecl.h"
#include "VLFiles.h"
#include "VLFloatFormat.h"
#include "VLGridBuffer.h"
#include "VLGridDTAModel.h"
#include "VLGridLogText.h"
#include "VLFileIO.h"
#include "VLGridTestData.h"
#include "VLRecordStream.h"
#include "VLSectionTOC.h"
#include "VLTarget.h"
#include "VLTrace.h"

using namespace vlgridtest;

namespace {

enum Chn { LVL, TMP, RDX, AI };
enum Col { cIdx, cDig, cDate, cTime, cOffs, cDiff, cLvlDig, cLvl, cTmp, cRdx, cAI, cUser, cLog, cTmpDig, cCount };

const quint32 T0 = Limn(2021, 6, 1, 12, 0, 0);

// A probe with a level channel in millimetres (ONE 5 m, TWO 2 m; top of casing 100 m,
// ground 99.5 m), a temperature in thousandths of a degree, a redox channel in mV and a
// 4-20 mA input (alias 0-10), every channel recorded.
void MakeProbe(TVLTarget& t)
{
    t.Clear();
    t.MAIN.iTypeID = TYPE_ID_VLP10;
    t.READ.INFO.iMediaDensity = 1000000;
    t.READ.INFO.iROKUnit = UNIT_ID_LVL_M;
    t.READ.INFO.iGOKUnit = UNIT_ID_LVL_M;
    t.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 2, 1, 0, 0, 0, 0, 60000, 0, 60000, false);
    t.InsertSenPrb(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 2, 2, 0, 0, 0, 0, 50000, -5000, 45000, false);
    t.InsertSenPrb(22, SENSOR_ID_RDX, UNIT_ID_VLT_MV, 2, 3, 0, 0, 0, 0, 2000, -1000, 1000, false);
    t.InsertSenPrb(31, SENSOR_ID_ADC_420MA, UNIT_ID_AMP_UA, 2, 4, 0, 0, 0, 0, 10000, 4000, 20000, false);
    for (int i = 0; i < t.iNumOfSen; ++i) {
        t.SEN[size_t(i)].bIsRec = true;
        t.SEN[size_t(i)].READ.PARAM.InitROKandGOK(1000000, 995000);
    }
    t.READ.iRecSizeWithT = quint16(4 + 2 * t.iNumOfSen);
    t.SEN[LVL].READ.CALC.iUnitID[0] = UNIT_ID_LVL_CM;
    t.SEN[LVL].READ.PARAM.InitONEandTWO(50000, 20000);
    t.SEN[AI].READ.ALIAS.dAliasMin = 0;
    t.SEN[AI].READ.ALIAS.dAliasMax = 10;
    t.SEN[AI].READ.ALIAS.sAlias = "Brunnen";
    t.SEN[AI].READ.ALIAS.sAliasUnit = "m3/h";
}

class VLGridDTAModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeProbe(t);
        dta.SetPath(dir.filePath(QStringLiteral("D1234567.QDL")));
        log.SetPath(dir.filePath(QStringLiteral("L1234567.LOG")));
        QByteArray data;
        data += Record(T0, {3000, 30000, 1200, 6000});
        data += Record(T0 + 600, {65519, 65520, 1200, 500});
        data += Record((T0 + 900) | VLX_TIME_MARKER_BIT, {0, 0, 0, 0});
        data += Record(T0 + 1200, {4000, 30000, 1000, 2000});
        data += Record((T0 + 1500) | VLX_TIME_MARKER_BIT, {0, 0, 0, 0});
        WriteFile(dta.GetPath(), data);
        WriteFile(log.GetPath(), LogBytes({LogAction(T0 + 900, ACTION_ID_START, USER_AB)}));
        log.Init(VLX_LOG_SIZE);
        m.FileDTA = &dta;
        m.FileLOG = &log;
        m.Target = &t;
        m.SetTrace(&trace.Trace);
        AddColumns();
        ASSERT_TRUE(m.Init());
    }

    void Add(quint8 what, quint8 unit, quint8 prec, const QString& format = QString(), int chn = -1)
    {
        TSensor* s = chn >= 0 ? &t.SEN[size_t(chn)] : nullptr;
        m.AddColumn(std::make_unique<TVLPadListItem>(what, unit, 0, 6, prec, 0, format, qint16(chn), qint16(chn), s,
                                                     s ? &s->READ.PARAM : nullptr));
    }

    void AddColumns()
    {
        Add(PAD_DTA_INDEX, 0, 0);
        Add(PAD_DTA_TDIG, 0, 0);
        Add(PAD_DTA_DATE, 0, 0, QStringLiteral("dd.mm.yyyy"));
        Add(PAD_DTA_TIME, 0, 0, QStringLiteral("hh:nn:ss"));
        Add(PAD_DTA_TOFFSET, UNIT_ID_TIM_S, 0);
        Add(PAD_DTA_TDIFF, UNIT_ID_TIM_MIN, 1);
        Add(PAD_DTA_SENDIG, 0, 0, QString(), LVL);
        Add(PAD_DTA_SEN, UNIT_ID_LVL_M, 3, QString(), LVL);
        Add(PAD_DTA_SEN, UNIT_ID_TMP_C, 2, QString(), TMP);
        Add(PAD_DTA_SEN, UNIT_ID_LVL_M, 0, QString(), RDX);  // the column's unit does not apply
        Add(PAD_DTA_SEN, 0, 2, QString(), AI);
        Add(PAD_DTA_USER, 0, 0);
        Add(PAD_DTA_LOG, 0, 0);
        Add(PAD_DTA_SENDIG, 0, 0, QString(), TMP);
    }

    QString Cell(int record, int col) const { return m.CellText(col, record); }

    QTemporaryDir dir;
    TVLTarget t;
    TVLFileDTA dta;
    TVLFileLOG log;
    TTraceFile trace{dir.path()};
    TVLGridDTAModel m;
};

struct TCellRow {
    int record;
    int col;
    std::string text;
};

}  // namespace

TEST_F(VLGridDTAModelTest, CellsOfValueAndMarkerRows)
{
    const std::string digital = std::to_string(T0);
    const TCellRow rows[] = {
        // The first record: its time difference compares with the file's first time.
        {0, cIdx, "1"},
        {0, cDig, digital},
        {0, cDate, "01.06.2021"},
        {0, cTime, "12:00:00"},
        {0, cOffs, "0"},
        {0, cDiff, "0,0"},
        {0, cLvlDig, "0BB8"},
        {0, cLvl, "3,000"},
        {0, cTmp, "25,00"},
        {0, cRdx, "200"},  // in the channel's own mV, not in the column's metres
        {0, cAI, "5,00"},  // 12 mA: the middle of the alias range
        {0, cUser, ""},
        {0, cLog, ""},
        // The second: the interval to the first; 65519 is a value, 65520 is none.
        {1, cOffs, "600"},
        {1, cDiff, "10,0"},
        {1, cLvlDig, "FFEF"},
        {1, cLvl, "65,519"},
        {1, cTmp, "-"},
        {1, cTmpDig, "FFF0"},
        // A 4-20 mA loop below 2 mA is broken: no value, not the alias minimum less 25 %.
        {1, cAI, "-"},
        // A marker: times like any row, no values, its entry and user.
        {2, cIdx, "3"},
        {2, cDate, "01.06.2021"},
        {2, cTime, "12:15:00"},
        {2, cOffs, "900"},
        {2, cDiff, "5,0"},
        {2, cLvlDig, ""},
        {2, cLvl, ""},
        {2, cAI, ""},
        {2, cUser, "AB"},
        {2, cLog, "Aufzeichnung gestartet"},
        // After a marker the difference counts from the marker's time.
        {3, cDiff, "5,0"},
        {3, cLvl, "4,000"},
        {3, cAI, "0,00"},  // 4 mA: the alias minimum
        // A marker without an entry in the event log.
        {4, cLog, ""},
        {4, cUser, "*"},
        // Past the last record and past the last column nothing is drawn.
        {5, cIdx, ""},
        {0, cCount, ""},
    };
    for (const TCellRow& r : rows)
        EXPECT_EQ(Cell(r.record, r.col).toStdString(), r.text) << "record " << r.record << " column " << r.col;
    EXPECT_EQ(m.rowCount(), 5);
    EXPECT_EQ(m.columnCount(), int(cCount));
}

TEST_F(VLGridDTAModelTest, DateColumnsFollowTheDayOfEveryRow)
{
    // Around midnight, the rows asked for in no order, with a date pattern alone, one
    // with the time too, and a pattern changed in place.
    const quint32 late = Limn(2021, 6, 1, 23, 59, 0);
    QByteArray data;
    for (quint32 k = 0; k < 4; ++k)
        data += Record(late + 30 * k, {3000, 30000, 1200, 6000});
    WriteFile(dta.GetPath(), data);
    ASSERT_TRUE(m.Init());
    Add(PAD_DTA_DATE, 0, 0, QStringLiteral("dd.mm. hh:nn:ss"));
    const int withTime = m.columnCount() - 1;
    const TCellRow rows[] = {
        {0, cDate, "01.06.2021"},  {3, cDate, "02.06.2021"},       {1, cDate, "01.06.2021"},
        {2, cDate, "02.06.2021"},  {1, withTime, "01.06. 23:59:30"}, {2, withTime, "02.06. 00:00:00"},
        {0, cDate, "01.06.2021"},  {0, withTime, "01.06. 23:59:00"}, {3, cTime, "00:00:30"},
    };
    for (const TCellRow& r : rows)
        EXPECT_EQ(Cell(r.record, r.col).toStdString(), r.text) << "record " << r.record << " column " << r.col;
    m.PadList[cDate]->sFormat = QStringLiteral("yyyy-mm-dd");
    m.Repaint();
    EXPECT_EQ(Cell(0, cDate), QStringLiteral("2021-06-01"));
    EXPECT_EQ(Cell(3, cDate), QStringLiteral("2021-06-02"));
}

TEST_F(VLGridDTAModelTest, NothingBeforeInitAndNoMarkerEntryWithoutAnInitialisedLog)
{
    TVLGridDTAModel fresh;
    fresh.FileDTA = &dta;
    fresh.Target = &t;
    fresh.AddColumn(std::make_unique<TVLPadListItem>(PAD_DTA_INDEX, 0, 0, 0, 0, 0, QString(), -1, -1, nullptr,
                                                     nullptr));
    EXPECT_EQ(fresh.CellText(0, 0), QString());
    EXPECT_EQ(fresh.rowCount(), 0);
    EXPECT_EQ(fresh.HeaderLines(0), QStringList(3));
    TVLFileLOG closed;
    closed.SetPath(log.GetPath());
    m.FileLOG = &closed;
    m.Repaint();
    EXPECT_EQ(Cell(2, cLog), QString());
    EXPECT_EQ(Cell(2, cUser), QStringLiteral("*"));
}

TEST_F(VLGridDTAModelTest, LevelModesAngleAndSections)
{
    TVLPadListItem& lvl = *m.PadList[cLvl];
    struct Row {
        quint8 mode;
        double angle;
        std::string text;
    };
    // 3 m over the sensor: depth below the casing 5 + 2 - 3 = 4 m, below ground 3.5 m,
    // above sea datum 96 m; an inclined column reads longer by 1 / cos.
    const std::string inclined = FloatToStrF(3.0 / std::cos(30 * M_PI / 180), ffFixed, 12, 3).toStdString();
    const std::string inclinedDepth = FloatToStrF(4.0 / std::cos(30 * M_PI / 180), ffFixed, 12, 3).toStdString();
    const Row rows[] = {
        {MODE_ID_NONE, 0, "3,000"},
        {MODE_ID_RELATIVE, 0, "-2,000"},
        {MODE_ID_ABSTICH_ROK, 0, "4,000"},
        {MODE_ID_ABSTICH_GOK, 0, "3,500"},
        {MODE_ID_NN, 0, "96,000"},
        {MODE_ID_NONE, 30, inclined},
        {MODE_ID_ABSTICH_ROK, 30, inclinedDepth},
        {MODE_ID_NN, 30, "96,000"},  // the level above datum is not corrected
    };
    for (const Row& r : rows) {
        lvl.OUTPUT.iModeID = r.mode;
        lvl.PARAM.InitAngle(r.angle);
        m.Repaint();
        EXPECT_EQ(Cell(0, cLvl).toStdString(), r.text) << int(r.mode) << " " << r.angle;
    }
}

TEST_F(VLGridDTAModelTest, AnInclinationOfNinetyDegreesOrMoreIsNoCorrection)
{
    TVLPadListItem& lvl = *m.PadList[cLvl];
    for (double angle : {90.0, 120.0}) {
        lvl.PARAM.InitAngle(angle);
        m.Repaint();
        EXPECT_EQ(Cell(0, cLvl), QStringLiteral("-")) << angle;
        EXPECT_EQ(Cell(3, cLvl), QStringLiteral("-")) << angle;
    }
    // One line for the column, not one per cell.
    EXPECT_EQ(trace.Lines(), 1);
    lvl.PARAM.InitAngle(89.0);
    m.Repaint();
    EXPECT_EQ(Cell(0, cLvl), FloatToStrF(3.0 / std::cos(89 * M_PI / 180), ffFixed, 12, 3));
}

TEST_F(VLGridDTAModelTest, DepthToWaterSectionsInForceAtTheRecordTime)
{
    TVLTOCSectionList sections;
    sections.Init();
    // From the second record on: depth 6 m at 2 m over the sensor.
    sections.AddSection(new TTOCSectionItem{T0 + 600, 60000, 20000});
    m.TOCSection = true;
    m.TOCSectionList = &sections;
    m.PadList[cLvl]->OUTPUT.iModeID = MODE_ID_ABSTICH_ROK;
    m.Repaint();
    EXPECT_EQ(Cell(0, cLvl), QStringLiteral("-"));
    // 6 + 2 - 4 m over the sensor.
    EXPECT_EQ(Cell(3, cLvl), QStringLiteral("4,000"));
    // Without the switch the channel's own parameters count: 5 + 2 - 4.
    m.TOCSection = false;
    m.Repaint();
    EXPECT_EQ(Cell(0, cLvl), QStringLiteral("4,000"));
    EXPECT_EQ(Cell(3, cLvl), QStringLiteral("3,000"));
}

TEST_F(VLGridDTAModelTest, AnalogInputWithParameterErrorShowsNoModeValue)
{
    TSensor& ai = t.SEN[AI];
    ai.READ.OUTPUT.bIsAbstich = true;
    ai.READ.CALC.iUnitID[0] = UNIT_ID_NONE_x1000;
    m.PadList[cAI]->PARAM.InitONEandTWO(1.5, 7.0);
    m.PadList[cAI]->PARAM.ConvertToAI();
    m.SetAIModeID(MODE_ID_ABSTICH_ROK);
    m.Repaint();
    // 1.5 + 7 - 5.
    EXPECT_EQ(Cell(0, cAI), QStringLiteral("3,50"));
    ai.bIsParamError = true;
    m.Repaint();
    EXPECT_EQ(Cell(0, cAI), QStringLiteral("-"));
    m.SetAIModeID(MODE_ID_NONE);
    m.Repaint();
    EXPECT_EQ(Cell(0, cAI), QStringLiteral("5,00"));
}

TEST_F(VLGridDTAModelTest, HeadersAndWidths)
{
    struct Row {
        int col;
        QStringList lines;
        int width;
    };
    t.SEN[RDX].iSensorUnitID = UNIT_ID_VLT_MV;
    const Row rows[] = {
        {cIdx, {"Nr.", "", ""}, 50},
        {cDig, {"Zeit", "", "digital"}, 64},
        {cDate, {"Datum", "", ""}, 64},
        {cTime, {"Uhrzeit", "", ""}, 64},
        {cOffs, {"Zeit seit", "erster Ms.", "s"}, 48},
        {cDiff, {"Zeit-", "differenz", "Min."}, 48},
        {cLvlDig, {"[0]", "", "digital"}, 36},
        {cLvl, {"Pegel", "Pegel ü.Sen.", "m"}, 72},
        {cTmp, {"Temperatur", "", "C"}, 72},
        {cRdx, {"Redoxpotential", "", "mV"}, 72},
        {cAI, {"Brunnen", "", "m3/h"}, 86},
        {cUser, {"ID", "", ""}, 24},
        {cLog, {"Aktion", "", ""}, 512},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(m.HeaderLines(r.col), r.lines) << r.col;
        EXPECT_EQ(m.ColWidth(r.col), r.width) << r.col;
    }
    EXPECT_EQ(m.headerData(cLvl, Qt::Horizontal).toString(), QStringLiteral("Pegel\nPegel ü.Sen.\nm"));
    // An analog input without alias is named by its kind and number.
    t.SEN[AI].READ.ALIAS.sAlias.clear();
    t.SEN[AI].READ.ALIAS.sAliasUnit.clear();
    EXPECT_EQ(m.HeaderLines(cAI), QStringList({STR_Sensor(SENSOR_ID_ADC_420MA) + QStringLiteral(" 4"), "", ""}));
    t.SEN[TMP].iSensorID = SENSOR_ID_CND;
    t.SEN[TMP].bIsLF20 = true;
    EXPECT_EQ(m.HeaderLines(cTmp), QStringList({"Leitfähigkeit", "(Ref. 20C) ", "C"}));
    m.PadList[cLvl]->OUTPUT.iModeID = MODE_ID_ABSTICH_ROK;
    EXPECT_EQ(m.HeaderLines(cLvl)[1], QStringLiteral("Abstich ROK"));
}

TEST_F(VLGridDTAModelTest, ModesAndParametersTakenFromTheChannels)
{
    EXPECT_EQ(m.FindIndexOfPrsSensor(), int(cLvl));
    m.SetPrsModeID(MODE_ID_NN);
    EXPECT_EQ(m.PadList[cLvl]->OUTPUT.iModeID, MODE_ID_NN);
    // The channel shows centimetres with one decimal now, and a new reference.
    TSensor& s = t.SEN[LVL];
    s.READ.OUTPUT.iUnitID = UNIT_ID_LVL_CM;
    s.READ.OUTPUT.iPrec = 1;
    s.READ.PARAM.InitONEandTWO(60000, 20000);
    m.PadList[cLvl]->PARAM.InitAngle(10);
    m.UpdatePadListOUTPUTandPARAMSelf();
    EXPECT_EQ(m.PadList[cLvl]->OUTPUT.iUnitID, UNIT_ID_LVL_M);
    EXPECT_DOUBLE_EQ(m.PadList[cLvl]->PARAM.GetONE(), 6.0);
    m.UpdatePadListOUTPUTandPARAM();
    EXPECT_EQ(m.PadList[cLvl]->OUTPUT.iUnitID, UNIT_ID_LVL_CM);
    EXPECT_EQ(m.PadList[cLvl]->OUTPUT.iPrec, 1);
    EXPECT_DOUBLE_EQ(m.PadList[cLvl]->PARAM.GetONE(), 600.0);
    EXPECT_EQ(m.PadList[cLvl]->OUTPUT.iModeID, MODE_ID_NN);
    EXPECT_DOUBLE_EQ(m.PadList[cLvl]->PARAM.GetAngle(), 10);
    m.Clear();
    EXPECT_EQ(m.FindIndexOfPrsSensor(), -1);
    EXPECT_EQ(m.columnCount(), 0);
}

TEST_F(VLGridDTAModelTest, AFailedReadShowsBlankCellsAndTracesOnce)
{
    ExpectBlankWhileFailing(m, TVLFileOp::Read, EIO, {0, 1, 3}, {cIdx, cDate, cLvl, cLvlDig, cOffs});
    EXPECT_EQ(trace.Lines(), 1);
    m.Repaint();
    EXPECT_EQ(Cell(0, cLvl), QStringLiteral("3,000"));
}

TEST_F(VLGridDTAModelTest, ARecordSizeTheWindowCannotHoldRefusesTheBinding)
{
    for (int size : {0, 1025}) {
        t.READ.iRecSizeWithT = quint16(size);
        EXPECT_FALSE(m.Init()) << size;
        EXPECT_FALSE(m.IsInit());
        EXPECT_EQ(m.rowCount(), 0);
        EXPECT_EQ(Cell(0, cIdx), QString());
    }
    // A channel position outside the record's values shows nothing.
    MakeProbe(t);
    ASSERT_TRUE(m.Init());
    m.PadList[cLvl]->iRecChn = 8;
    m.PadList[cLvlDig]->iRecChn = -1;
    EXPECT_EQ(Cell(0, cLvl), QString());
    EXPECT_EQ(Cell(0, cLvlDig), QString());
}

TEST(VLGridLogText, KindsOfTheMarkerEntries)
{
    TVLTarget t;
    MakeProbe(t);
    const quint32 at = Limn(2021, 6, 1, 8, 0, 0);
    struct Row {
        TVLFileLOGItem item;
        const char* text;
    };
    const Row rows[] = {
        {LogAction(at, ACTION_ID_STOP), "Aufzeichnung beendet"},
        {LogActionEx(at, ACTION_ID_DELTA, qint32(at + 60), 600), "Intervallsteuerung 600s ab 01.06.2021, 08:01:00"},
        {LogActionEx(at, ACTION_ID_DELTA, 0, 600), "Intervallsteuerung 600s ab 01.06.2021, 08:00:00"},
        {LogActionEx(at, ACTION_ID_DELTA, -5, 600), "Intervallsteuerung 600s ab 01.01.1995, 00:00:00"},
        {LogText(at, "Pumpe an"), "Pumpe an"},
        {LogItem(at, 5), ""},
        {LogItem(at, 6), ""},
        {LogItem(at, VLX_LOG_WHAT_NONE), ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(GetLOGStr(r.item, t).toStdString(), r.text) << int(r.item.What);
}

// Devices with 16-bit intervals log them packed, devices with 32-bit intervals log the
// seconds (and the read-out clears bit 31 of them).
TEST(VLGridLogText, IntervalEntriesOfBothDeviceKinds)
{
    TVLTarget packed;
    MakeProbe(packed);
    TVLTarget wide;
    MakeProbe(wide);
    wide.MAIN.iHW_OPT_2 = 0x10;
    ASSERT_FALSE(packed.UseDelta32());
    ASSERT_TRUE(wide.UseDelta32());
    const quint32 at = Limn(2021, 6, 1, 8, 0, 0);
    struct Row {
        const TVLTarget* target;
        quint32 param;
        const char* text;
    };
    const Row rows[] = {
        {&packed, 43200 + 60, "Intervallsteuerung 46800s ab 01.06.2021, 08:00:00"},         // 13 hours
        {&packed, 43200 + 9360, "Intervallsteuerung 604800s ab 01.06.2021, 08:00:00"},      // 7 days
        {&packed, 600, "Intervallsteuerung 600s ab 01.06.2021, 08:00:00"},
        {&wide, 46800, "Intervallsteuerung 46800s ab 01.06.2021, 08:00:00"},
        {&wide, 604800, "Intervallsteuerung 604800s ab 01.06.2021, 08:00:00"},
        {&wide, 600, "Intervallsteuerung 600s ab 01.06.2021, 08:00:00"},
    };
    for (const Row& r : rows) {
        const TVLFileLOGItem item = LogActionEx(at, ACTION_ID_DELTA, 0, r.param);
        EXPECT_EQ(GetLOGStr(item, *r.target).toStdString(), r.text) << r.param;
        EXPECT_EQ(GetLOGStrOfTable(item, *r.target, at).toStdString(), r.text) << r.param;
    }
}

// ---- The record window ----

TEST(VLGridBuffer, WindowSizesAndBounds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("D.QDL"));
    QByteArray data;
    for (quint32 i = 0; i < 200; ++i)
        data += Record(1000 + i, {quint16(i), 0, 0, 0, 0, 0, 0, 0}, 20);
    WriteFile(path, data);
    struct Row {
        quint32 recSize;
        bool bound;
        quint32 capacity;
    };
    const Row rows[] = {{20, true, 51}, {300, true, 3}, {512, true, 2}, {513, true, 1}, {1024, true, 1},
                        {1025, false, 0}, {0, false, 0}};
    for (const Row& r : rows) {
        TVLGridBuffer b;
        EXPECT_EQ(b.Init(path, r.recSize), r.bound) << r.recSize;
        EXPECT_EQ(b.Capacity(), r.capacity) << r.recSize;
        EXPECT_EQ(b.NumOfRec(), r.bound ? qMin<quint32>(r.capacity, quint32(data.size()) / r.recSize) : 0u)
            << r.recSize;
    }
    TVLGridBuffer b;
    ASSERT_TRUE(b.Init(path, 20));
    ASSERT_TRUE(b.FillBuffer(100));
    EXPECT_FALSE(b.IndexInBuffer(99));
    EXPECT_TRUE(b.IndexInBuffer(100));
    EXPECT_TRUE(b.IndexInBuffer(150));
    EXPECT_FALSE(b.IndexInBuffer(151));
    EXPECT_EQ(VLRecordTime(b.GetData(150)), 1150u);
    EXPECT_EQ(VLRecordTime(b.GetData(7)), 1100u);  // before the window: its first record
    // From the end of the file on nothing is read, and no index lies inside.
    for (quint32 start : {200u, 5000u}) {
        ASSERT_TRUE(b.FillBuffer(start));
        EXPECT_EQ(b.NumOfRec(), 0u);
        EXPECT_EQ(b.First(), start);
        EXPECT_EQ(b.Last(), start);
        EXPECT_FALSE(b.IndexInBuffer(start));
    }
    ASSERT_TRUE(b.FillBuffer(180));
    EXPECT_EQ(b.NumOfRec(), 20u);
    EXPECT_EQ(b.Fetch(199), b.GetData(199));
    EXPECT_EQ(b.Fetch(200), nullptr);
    // A missing file leaves the window empty.
    TVLGridBuffer missing;
    EXPECT_TRUE(missing.Init(dir.filePath(QStringLiteral("none.QDL")), 20));
    EXPECT_NE(missing.Error(), 0);
    EXPECT_EQ(missing.First(), GRID_BUF_EMPTY);
    EXPECT_EQ(missing.Last(), 0u);
    EXPECT_EQ(missing.Fetch(0), nullptr);
}
