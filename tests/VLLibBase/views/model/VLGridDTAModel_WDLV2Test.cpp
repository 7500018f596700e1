// The value table of a multi-channel logger data file and the logger value chain: cells
// of every column kind and channel group, event records, the service view, headers and
// widths, layouts that name values the record does not hold, and failed reads.
#include <gtest/gtest.h>

#include <QFile>
#include <cerrno>
#include <string>

#include "VLDecl.h"
#include "VLFileIO.h"
#include "VLFiles.h"
#include "VLGridDTAModel_WDLV2.h"
#include "VLGridTestLogger.h"
#include "VLTrace.h"
#include "VLValueEvalWDL.h"

using namespace vlgridtest;

namespace {

// Reference time for the fixture, in seconds. The records below are placed at offsets from it, so
// an offset of 600 shows as 10,0 minutes.
const quint32 T0 = Limn(2021, 6, 1, 12, 0, 0);

// Column positions in the order SetUp adds the items. The two lists must change together, since
// every expected cell and header is looked up by these numbers. cCount is one past the last column
// and doubles as the out-of-range index.
enum Col { cIdx, cDate, cTime, cOffs, cDiff, cDig, cLvlRaw, cLvl, cTmp, cAIRaw, cAI, cDI1, cDI2, cUser, cLog, cLvlCm,
           cCount };

// Each test starts from a fresh temporary folder with a data file of four records and an event log
// of one entry, bound to a sixteen-column layout. Tests then change the device w or the model's
// own m.Pad and call Repaint before they read the cells again.
class VLGridDTAModel_WDLV2Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeLogger(w);
        dta.SetPath(dir.filePath(QStringLiteral("W1234567.WDL")));
        log.SetPath(dir.filePath(QStringLiteral("W1234567.LOG")));
        QByteArray data;
        // The arguments after the time are the digital input bits (bit 0 is DI1), the current in
        // microamperes, the level in millimetres and the temperature word. Here 0b01 sets DI1
        // only, and 30000 comes out as 25,00 C.
        data += LoggerRecord(T0, 0b01, 12000, 3000, 30000);
        // 65520 is the word for no value. It stands in the current and the level while the
        // temperature stays valid, so one bad channel must not blank its neighbours.
        data += LoggerRecord(T0 + 600, 0b10, 65520, 65520, 30000);
        // The marker bit in the time word turns the record into an event. It has to be masked off
        // again before the time is shown or looked up in the log: this row reads 12:15:00.
        data += LoggerRecord((T0 + 900) | VLX_TIME_MARKER_BIT, 0, 0, 0, 0);
        data += LoggerRecord(T0 + 1200, 0, 1000, 4000, 30000);  // 1 mA: a broken loop
        WriteFile(dta.GetPath(), data);
        // The entry carries the same time as the event record, T0 + 900. That match is what brings
        // its text and user into the row.
        TVLFileLOGItem table = LogItem(T0 + 900, 5, USER_AB);
        table.ActionWDL = ACTION_ID_TABLE;
        // Copies the eleven characters without a terminating zero.
        std::memcpy(table.TextWDL, "Pumpversuch", 11);
        WriteFile(log.GetPath(), LogBytes({table}));
        log.Init(VLX_LOG_SIZE);

        AddItem(pad, PAD_WDL_INDEX);
        AddItem(pad, PAD_WDL_DATE).FormatStr = QStringLiteral("yyyy");  // not used: the table's formats are fixed
        AddItem(pad, PAD_WDL_TIME);
        TVLPadItemWDL& offs = AddItem(pad, PAD_WDL_TOFFSET);
        offs.UnitID = UNIT_ID_TIM_S;
        offs.Prec = 0;
        TVLPadItemWDL& diff = AddItem(pad, PAD_WDL_TDIFF);
        diff.UnitID = UNIT_ID_TIM_MIN;
        diff.Prec = 1;
        AddItem(pad, PAD_WDL_TDIG);
        // The columns refer to the channels inside w instead of holding their settings, so a later
        // change to an alias in w reaches cells and headers without assigning the layout again.
        const TSenWDL& lvl = w.PB[0].SEN[0];
        AddChannel(pad, PAD_WDL_SENDIG, lvl, vLvl);
        TVLPadItemWDL& l = AddChannel(pad, PAD_WDL_SEN, lvl, vLvl);
        l.UnitID = UNIT_ID_LVL_M;
        l.Prec = 3;
        TVLPadItemWDL& t = AddChannel(pad, PAD_WDL_SEN, w.PB[0].SEN[1], vTmp);
        t.UnitID = UNIT_ID_TMP_C;
        t.Prec = 2;
        AddChannel(pad, PAD_WDL_SENDIG, w.AI[0], vAI1);
        AddChannel(pad, PAD_WDL_SEN, w.AI[0], vAI1).Prec = 2;
        AddChannel(pad, PAD_WDL_SEN, w.DI[0], vDI1);
        AddChannel(pad, PAD_WDL_SEN, w.DI[1], vDI2).FormatStr = QString::fromLatin1(PAD_WDL_FORMAT_DIGITS);
        AddItem(pad, PAD_WDL_MARKER);
        AddItem(pad, PAD_WDL_LOG);
        // The channel shows metres; this column asks for centimetres.
        TVLPadItemWDL& cm = AddChannel(pad, PAD_WDL_SEN, lvl, vLvl);
        // 3000 mm must read 300,0 here and 3,000 in the cLvl column of the same channel: the unit
        // comes from the column.
        cm.UnitID = UNIT_ID_LVL_CM;
        cm.Prec = 1;

        m.FileDTA = &dta;
        m.FileLOG = &log;
        m.Target = &w;
        m.SetTrace(&trace.Trace);
        ASSERT_TRUE(m.Init());
        m.AssignPad(pad);
    }

    // Takes the record first, as the expectation tables do; CellText wants the column first.
    QString Cell(int record, int col) const { return m.CellText(col, record); }

    // The order of the members matters. trace takes its path from dir, and m keeps pointers to the
    // files, the device and the trace, so it is declared last and destroyed first.
    QTemporaryDir dir;
    TVLTarget_WDLV2 w;
    TVLFileDTA dta;
    TVLFileLOG log;
    TTraceFile trace{dir.path()};
    TVLPad_WDLV2 pad;
    TVLGridDTAModel_WDLV2 m;
};

struct TCellRow {
    int record;
    int col;
    std::string text;
};

}  // namespace

TEST_F(VLGridDTAModel_WDLV2Test, CellsOfValueAndEventRows)
{
    // Raw columns show the stored word as four hex digits even where the value column shows "-":
    // 12000 is 2EE0, 65520 is FFF0 and 1000 is 03E8. Event rows leave both blank. The difference
    // counts from the row before, events included: record 3 gives 1200 - 900 = 300 s, which is 5,0
    // minutes.
    const TCellRow rows[] = {
        {0, cIdx, "1"},
        {0, cDate, "01.06.2021"},
        {0, cTime, "12:00:00"},
        {0, cOffs, "0"},
        {0, cDiff, "0,0"},  // the first record's time is the file's first time
        {0, cDig, std::to_string(T0)},
        {0, cLvlRaw, "0BB8"},
        {0, cLvl, "3,000"},
        {0, cTmp, "25,00"},
        {0, cAIRaw, "2EE0"},
        {0, cAI, "5,00"},  // 12 mA in the alias range 0-10
        {0, cDI1, "an"},
        {0, cDI2, "0"},
        {0, cUser, ""},
        {0, cLog, ""},
        {0, cLvlCm, "300,0"},
        {1, cDiff, "10,0"},
        {1, cLvl, "-"},
        {1, cLvlRaw, "FFF0"},
        {1, cAI, "-"},
        {1, cDI1, "aus"},
        {1, cDI2, "1"},
        // An event record: its date and time, no values, its entry.
        {2, cDate, "01.06.2021"},
        {2, cTime, "12:15:00"},
        {2, cOffs, "900"},
        {2, cLvl, ""},
        {2, cLvlRaw, ""},
        {2, cAI, ""},
        {2, cDI1, ""},
        {2, cUser, "AB"},
        {2, cLog, "Messtabelle [Pumpversuch] ab 01.06.2021, 12:15:00"},
        // A 4-20 mA loop below 2 mA is broken: no value.
        {3, cAI, "-"},
        {3, cAIRaw, "03E8"},
        {3, cLvl, "4,000"},
        {3, cDiff, "5,0"},
        {4, cIdx, ""},
        {0, cCount, ""},
    };
    for (const TCellRow& r : rows)
        EXPECT_EQ(Cell(r.record, r.col).toStdString(), r.text) << "record " << r.record << " column " << r.col;
    // The event record counts as a row like the others.
    EXPECT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.columnCount(), int(cCount));
}

TEST_F(VLGridDTAModel_WDLV2Test, ServiceViewShowsRawValuesButNoValueAsNoValue)
{
    // The service view drops scaling, alias and input wording: 3000 instead of 3,000 and 1 instead
    // of "an". The word 65520 still shows "-", not its number.
    m.IsAdmin = true;
    m.Repaint();
    EXPECT_EQ(Cell(0, cLvl), QStringLiteral("3000"));
    EXPECT_EQ(Cell(0, cAI), QStringLiteral("12000"));
    EXPECT_EQ(Cell(0, cDI1), QStringLiteral("1"));
    EXPECT_EQ(Cell(1, cAI), QStringLiteral("-"));
    EXPECT_EQ(Cell(1, cLvl), QStringLiteral("-"));
}

TEST_F(VLGridDTAModel_WDLV2Test, DisplayModesOfAProbeChannelUseThePortsWellHeights)
{
    // The channel's own copies of the heights are not the port's.
    w.PB[0].SEN[0].READ.dROK = 0;
    // With both copies at zero, using them by mistake would show: the level above datum would be 0
    // - 4 = -4 m, and the depth below ground 4 m, the same as below the casing.
    w.PB[0].SEN[0].READ.dGOK = 0;
    struct Row {
        int mode;
        const char* text;
    };
    // At 3 m over the sensor the water is 5 + 2 - 3 = 4 m below the casing. The ground lies half a
    // metre lower, which gives 3.5 m, and a casing at 100 m gives 100 - 4 = 96 m.
    const Row rows[] = {{MODE_ID_NONE, "3,000"}, {MODE_ID_RELATIVE, "-2,000"}, {MODE_ID_ABSTICH_ROK, "4,000"},
                        {MODE_ID_ABSTICH_GOK, "3,500"}, {MODE_ID_NN, "96,000"}};
    for (const Row& r : rows) {
        m.Pad.Items[cLvl].ModeID = r.mode;
        m.Repaint();
        EXPECT_EQ(Cell(0, cLvl).toStdString(), r.text) << r.mode;
    }
}

TEST_F(VLGridDTAModel_WDLV2Test, HeadersAndWidths)
{
    struct Row {
        int col;
        QStringList lines;
        int width;
    };
    // The lines name the source, the quantity and the unit. An input's alias and alias unit fill
    // the second and third line, and the unit of a probe channel is the column's, hence m and cm
    // for the same level. The literals hold an umlaut, so the file must stay UTF-8.
    const Row rows[] = {
        {cIdx, {"Nr.", "", ""}, 40},
        {cDate, {"Datum", "", ""}, 80},
        {cTime, {"Uhrzeit", "", ""}, 80},
        {cOffs, {"Zeit seit", "erster Ms.", "s"}, 48},
        {cDiff, {"Zeit-", "differenz", "Min."}, 48},
        {cDig, {"Zeit", "", "digital"}, 64},
        {cLvlRaw, {"", "", "digital"}, 36},
        {cLvl, {"[1] Brunnen 1", "Pegel ü.Sen.", "m"}, 72},
        {cTmp, {"[1] Brunnen 1", "Temperatur", "C"}, 72},
        {cAIRaw, {"AI (1)", "", "digital"}, 36},
        {cAI, {"AI (1)", "Zufluss", "m3/h"}, 72},
        {cDI1, {"DI (1)", "Pumpe", ""}, 72},
        {cDI2, {"DI (2)", "Tor", ""}, 72},
        {cUser, {"ID", "", ""}, 24},
        {cLog, {"Aktion", "", ""}, 320},
        {cLvlCm, {"[1] Brunnen 1", "Pegel ü.Sen.", "cm"}, 72},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(m.HeaderLines(r.col), r.lines) << r.col;
        EXPECT_EQ(m.ColWidth(r.col), r.width) << r.col;
    }
    // The mode replaces the quantity in the second line. Headers are expected to follow at once,
    // without Repaint.
    m.Pad.Items[cLvl].ModeID = MODE_ID_ABSTICH_GOK;
    EXPECT_EQ(m.HeaderLines(cLvl)[1], QStringLiteral("Abstich GOK"));
    // An input without alias: its kind and its display unit.
    w.AI[0].READ.sAlias.clear();
    w.AI[0].READ.sAliasUnit.clear();
    EXPECT_EQ(m.HeaderLines(cAI), QStringList({"AI (1)", STR_SensorAI(SENSOR_ID_ADC_420MA), "mA"}));
}

TEST_F(VLGridDTAModel_WDLV2Test, AnInputWithoutAliasShowsItsDisplayUnit)
{
    // Only the alias name is cleared, its unit and range stay. An empty name is enough to drop the
    // scaling, so 12000 uA shows as 12,00 mA and not as 5,00.
    w.AI[0].READ.sAlias.clear();
    m.Repaint();
    EXPECT_EQ(Cell(0, cAI), QStringLiteral("12,00"));
}

TEST_F(VLGridDTAModel_WDLV2Test, LayoutsNamingWhatTheRecordDoesNotHold)
{
    TVLPadItemWDL& l = m.Pad.Items[cLvl];
    // The record holds five values, so 5 is the first index past the end. The cell must be blank,
    // not "-", which is kept for a stored word without a value.
    for (int recIdx : {5, -1, 200}) {
        l.RecIdx = recIdx;
        m.Repaint();
        EXPECT_EQ(Cell(0, cLvl), QString()) << recIdx;
    }
    l.RecIdx = vLvl;
    // A probe port outside the logger: the channel's own well heights, no crash.
    l.GroupIdx = 9;
    l.ModeID = MODE_ID_ABSTICH_ROK;
    // No port 9 means no port name for the first header line.
    EXPECT_EQ(m.HeaderLines(cLvl)[0], QString());
    m.Repaint();
    EXPECT_EQ(Cell(0, cLvl), QStringLiteral("4,000"));
    // A column whose channel is gone stays blank as well.
    l.Sensor = nullptr;
    m.Repaint();
    EXPECT_EQ(Cell(0, cLvl), QString());
    // A count beyond the layout is cut to it.
    TVLPad_WDLV2 big = pad;
    big.NumOfItem = 500;
    m.AssignPad(big);
    EXPECT_EQ(m.columnCount(), MAX_PAD_ITEMS_WDL);
    // The last place of the layout was never filled, so it draws nothing.
    EXPECT_EQ(m.CellText(MAX_PAD_ITEMS_WDL - 1, 0), QString());
}

TEST_F(VLGridDTAModel_WDLV2Test, ARecordSizeTheWindowCannotHoldRefusesTheBinding)
{
    // SetUp has already bound the model, so a refused Init must also drop the earlier binding: no
    // rows and blank cells instead of the old ones.
    for (int size : {0, 2000}) {
        w.READ.iRecSizeWithT = size;
        EXPECT_FALSE(m.Init()) << size;
        EXPECT_EQ(m.rowCount(), 0);
        EXPECT_EQ(Cell(0, cIdx), QString());
    }
}

TEST_F(VLGridDTAModel_WDLV2Test, AFileErrorWhilePaintingShowsBlankCellsAndTracesOnce)
{
    // Here opening the file fails. The helper asks for fifteen cells, and the single trace line
    // shows that the error is not reported per cell.
    ExpectBlankWhileFailing(m, TVLFileOp::Open, EACCES, {0, 1, 3}, {cIdx, cDate, cLvl, cAI, cDI1});
    EXPECT_EQ(trace.Lines(), 1);
    // Repaint makes the model try the file again, so a passing error does not leave the table
    // blank.
    m.Repaint();
    EXPECT_EQ(Cell(0, cLvl), QStringLiteral("3,000"));
}

// ---- The logger value chain ----

TEST(VLValueEvalWDL, ValuesAndReasonsByChannelGroup)
{
    TVLTarget_WDLV2 w;
    MakeLogger(w);
    const TSenWDL& lvl = w.PB[0].SEN[0];
    const TSenWDL& tmp = w.PB[0].SEN[1];
    const TSenWDL& ai = w.AI[0];
    using S = TVLValueStatusWDL;
    // A status other than Ok carries no usable number, so expected is compared for Ok rows only.
    struct Row {
        const char* what;
        TVLValueWDL value;
        S status;
        double expected;
    };
    TVLValueEvalWDL eval(&w);
    TVLValueEvalWDL strict(&w);
    strict.SetParamRequired(true);
    // A copy with just the flag cleared. The reference heights are still in it, which is why the
    // lenient evaluator can reach 4.0.
    TSenWDL noParam = lvl;
    noParam.READ.bParamExist = false;
    // The evaluators run while this table is built, so strict and noParam must be set up before
    // it. The alias rows scale 4000 to 20000 uA onto 0 to 10: 12000 gives 8000 / 16000 * 10 = 5.
    // 1999 lies just below the 2 mA limit.
    const Row rows[] = {
        {"level m", eval.ValueProbe(lvl, 0, 3000, {0, UNIT_ID_LVL_M}), S::Ok, 3.0},
        {"level cm", eval.ValueProbe(lvl, 0, 3000, {0, UNIT_ID_LVL_CM}), S::Ok, 300.0},
        {"below casing", eval.ValueProbe(lvl, 0, 3000, {MODE_ID_ABSTICH_ROK, UNIT_ID_LVL_M}), S::Ok, 4.0},
        {"above datum", eval.ValueProbe(lvl, 0, 3000, {MODE_ID_NN, UNIT_ID_LVL_M}), S::Ok, 96.0},
        {"no value word", eval.ValueProbe(lvl, 0, 65520, {0, UNIT_ID_LVL_M}), S::RawError, 0},
        {"temperature", eval.ValueProbe(tmp, 0, 30000, {0, UNIT_ID_TMP_C}), S::Ok, 25.0},
        // Without parameters: the table applies the mode anyway, the text export does not.
        {"no parameters", eval.ValueProbe(noParam, 0, 3000, {MODE_ID_ABSTICH_ROK, UNIT_ID_LVL_M}), S::Ok, 4.0},
        {"required", strict.ValueProbe(noParam, 0, 3000, {MODE_ID_ABSTICH_ROK, UNIT_ID_LVL_M}), S::NoReference, 0},
        {"required, mode 0", strict.ValueProbe(noParam, 0, 3000, {0, UNIT_ID_LVL_M}), S::Ok, 3.0},
        {"required, no level", strict.ValueProbe(tmp, 0, 30000, {0, UNIT_ID_TMP_C}), S::Ok, 25.0},
        {"alias", eval.ValueAI(ai, 12000), S::Ok, 5.0},
        {"alias minimum", eval.ValueAI(ai, 4000), S::Ok, 0.0},
        {"broken loop", eval.ValueAI(ai, 1999), S::RawError, 0},
        {"input set", eval.ValueDI(1), S::Ok, 1},
        {"input clear", eval.ValueDI(0), S::Ok, 0},
        {"input no value", eval.ValueDI(65520), S::RawError, 0},
    };
    for (const Row& r : rows) {
        // Compared as int so that a failure prints a readable number.
        EXPECT_EQ(int(r.value.Status), int(r.status)) << r.what;
        if (r.status == S::Ok) {
            EXPECT_NEAR(r.value.dValue, r.expected, 1e-9) << r.what;
        }
    }
    // Without a device model the channel's own copies of the well heights count.
    TSenWDL own = lvl;
    // Heights are in tenths of a millimetre, so 500000 is 50 m and the level above datum 50 - 4 =
    // 46 m.
    own.READ.dROK = 500000;
    EXPECT_NEAR(TVLValueEvalWDL().ValueProbe(own, 0, 3000, {MODE_ID_NN, UNIT_ID_LVL_M}).dValue, 46.0, 1e-9);
}

TEST(VLValueEvalWDL, ColumnsOfALayout)
{
    TVLTarget_WDLV2 w;
    MakeLogger(w);
    TValueRecWDL rec;
    ASSERT_TRUE(w.ByteArrToValueRec(LoggerRecord(1000, 0b10, 12000, 3000, 30000), rec));
    // The out-of-range index 5 below relies on this count.
    ASSERT_EQ(rec.NumOfValues, 5);
    TVLPad_WDLV2 pad;
    // lvl is still used after three more items are added, so the references handed out must stay
    // valid while the layout grows.
    TVLPadItemWDL& lvl = AddChannel(pad, PAD_WDL_SEN, w.PB[0].SEN[0], vLvl);
    lvl.ModeID = MODE_ID_ABSTICH_ROK;
    lvl.UnitID = UNIT_ID_LVL_CM;
    TVLPadItemWDL& di = AddChannel(pad, PAD_WDL_SEN, w.DI[1], vDI2);
    TVLPadItemWDL& ai = AddChannel(pad, PAD_WDL_SEN, w.AI[0], vAI1);
    TVLPadItemWDL& date = AddItem(pad, PAD_WDL_DATE);
    const TVLValueEvalWDL eval(&w);
    // 5 + 2 - 3 = 4 m below the casing, in the column's centimetres.
    EXPECT_NEAR(eval.Value(lvl, rec).dValue, 400.0, 1e-9);
    EXPECT_EQ(eval.Value(di, rec).dValue, 1);
    EXPECT_NEAR(eval.Value(ai, rec).dValue, 5.0, 1e-9);
    // A date column has no channel value, which is reported as NoOutput and not as a raw error.
    EXPECT_EQ(eval.Value(date, rec).Status, TVLValueStatusWDL::NoOutput);
    lvl.RecIdx = 5;
    EXPECT_EQ(eval.Value(lvl, rec).Status, TVLValueStatusWDL::NoOutput);
    int32_t raw = 0;
    // RawOf reports the same bad index through its return value, so raw must not be used after
    // false.
    EXPECT_FALSE(TVLValueEvalWDL::RawOf(lvl, rec, raw));
    // RecIdx still points at a stored value; the group number alone leads to NoOutput.
    ai.Group = 3;
    EXPECT_EQ(eval.Value(ai, rec).Status, TVLValueStatusWDL::NoOutput);
}
