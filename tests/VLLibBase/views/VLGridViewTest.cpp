// The table views on screen: paging through a file of a million records reads it a
// window at a time, the event-log tables hide while their log is empty, the logger's
// event log goes into an editor as plain text, and pictures of the tables.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <memory>

#include "VLDecl.h"
#include "VLFiles.h"
#include "VLGridDTA.h"
#include "VLGridDTA_WDLV2.h"
#include "VLGridLOG.h"
#include "VLTarget.h"
#include "VLTestFileReads.h"
#include "VLTestImages.h"
#include "model/VLGridTestData.h"
#include "model/VLGridTestLogger.h"

using namespace vlgridtest;

namespace {

// Base time of the test records and log entries. Times count in seconds, so a record i minutes
// later is T0 + i * 60.
const quint32 T0 = Limn(2021, 6, 1, 12, 0, 0);
constexpr int MILLION = 1000000;

void SaveArtefact(QWidget& w, const QString& name)
{
    VLTest_SaveArtefact(VLTest_Render(w), name);
}

// The widths of the kinds, or wider where the font or a header text needs it.
void ExpectWidthsAtLeast(const TVLGridView& grid, const QList<int>& widths)
{
    // A failed ASSERT here leaves only this helper, and the calling test runs on. The column count
    // is checked first because the loop below uses the position in widths as the column number.
    ASSERT_EQ(grid.model()->columnCount(), widths.size());
    const QFontMetrics head(grid.horizontalHeader()->font());
    for (int c = 0; c < widths.size(); ++c) {
        EXPECT_GE(grid.columnWidth(c), widths[c]) << c;
        // A header text may hold several lines, and each has to fit by itself, so the text is
        // split instead of being measured as one long string.
        for (const QString& line : grid.model()->headerData(c, Qt::Horizontal).toString().split(u'\n'))
            EXPECT_GE(grid.columnWidth(c), head.horizontalAdvance(line)) << c << " " << line.toStdString();
    }
}

// A probe with a level and a temperature channel; records of 20 bytes as the probes
// write them (the values of two channels, then what the record size leaves).
void MakeProbe(TVLTarget& t)
{
    // Clearing first makes the two inserted sensors SEN[0] and SEN[1], the numbers AddColumns and
    // the tests rely on. The record size of 20 has to match the records the tests write: 4 bytes
    // of time, two values of 2 bytes, 12 bytes left over.
    t.Clear();
    t.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 2, 1, 0, 0, 0, 0, 60000, 0, 60000, false);
    t.InsertSenPrb(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 2, 2, 0, 0, 0, 0, 50000, -5000, 45000, false);
    t.SEN[0].bIsRec = true;
    t.SEN[1].bIsRec = true;
    t.READ.iRecSizeWithT = 20;
}

// The order of the calls fixes the column numbers: the level is column 5, which ValueTablePicture
// addresses directly, and the width list there follows the same order. The items hold plain
// pointers into t.SEN, so t has to outlive their use.
void AddColumns(TVLGridDTAModel& m, TVLTarget& t)
{
    // A channel of -1 marks a column without a sensor; both the sensor and its parameter pointer
    // are then null.
    auto add = [&](quint8 what, quint8 unit, quint8 prec, const QString& format, int chn) {
        TSensor* s = chn >= 0 ? &t.SEN[size_t(chn)] : nullptr;
        m.AddColumn(std::make_unique<TVLPadListItem>(what, unit, 0, 6, prec, 0, format, qint16(chn), qint16(chn), s,
                                                     s ? &s->READ.PARAM : nullptr));
    };
    add(PAD_DTA_INDEX, 0, 0, QString(), -1);
    add(PAD_DTA_DATE, 0, 0, QStringLiteral("dd.mm.yyyy"), -1);
    add(PAD_DTA_TIME, 0, 0, QStringLiteral("hh:nn:ss"), -1);
    add(PAD_DTA_TOFFSET, UNIT_ID_TIM_MIN, 1, QString(), -1);
    add(PAD_DTA_TDIFF, UNIT_ID_TIM_S, 0, QString(), -1);
    add(PAD_DTA_SEN, UNIT_ID_LVL_M, 3, QString(), 0);
    add(PAD_DTA_SEN, UNIT_ID_TMP_C, 2, QString(), 1);
    add(PAD_DTA_USER, 0, 0, QString(), -1);
    add(PAD_DTA_LOG, 0, 0, QString(), -1);
}

// Each test gets a fresh directory and fresh file objects. Members are destroyed in reverse order,
// so the file objects go before the directory that holds their files. SetUp only sets the paths; a
// test writes the files it needs, and a log left unwritten serves as the empty log.
class VLGridViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeProbe(t);
        dta.SetPath(dir.filePath(QStringLiteral("D1234567.QDL")));
        log.SetPath(dir.filePath(QStringLiteral("L1234567.LOG")));
    }

    QTemporaryDir dir;
    TVLTarget t;
    TVLFileDTA dta;
    TVLFileLOG log;
};

}  // namespace

TEST_F(VLGridViewTest, PagingAMillionRecordsRefillsTheWindowAtMostTwicePerScreen)
{
    QByteArray data(qsizetype(MILLION) * 20, '\0');
    for (int i = 0; i < MILLION; ++i) {
        char* r = data.data() + qsizetype(i) * 20;
        // The casts to quint16 below matter as much as the offsets: qToLittleEndian writes as many
        // bytes as its argument type has, so a plain int at offset 4 would run into the value at
        // offset 6.
        qToLittleEndian(T0 + quint32(i) * 60, r);
        qToLittleEndian(quint16(3000 + i % 1000), r + 4);
        qToLittleEndian(quint16(30000), r + 6);
    }
    WriteFile(dta.GetPath(), data);
    // Frees the 20 MB image; from here on the grid has only the file to read from.
    data.clear();
    TVLGridDTA grid;
    grid.resize(700, 420);
    grid.Model().FileDTA = &dta;
    grid.Model().Target = &t;
    AddColumns(grid.Model(), t);
    grid.AdjustColWidths();
    ASSERT_TRUE(grid.Init());
    grid.show();
    EXPECT_EQ(grid.model()->rowCount(), MILLION);
    const int rows = grid.RowsPerPage();
    ASSERT_GT(rows, 10);
    ASSERT_LT(rows, 51);
    QScrollBar* bar = grid.verticalScrollBar();
    // The scroll bar counts in records: its maximum is the first row of the last full screen. That
    // is why page() can pass a record number straight to setValue.
    ASSERT_EQ(bar->maximum() + rows, MILLION);
    TVLTestFileReads reads;
    // Counts are taken after scrolling, so they cover the rendering alone. RefillCount is a
    // running total, hence the difference; it must equal the reads of the data file, which shows
    // that one refill costs one read.
    auto page = [&](int first) {
        bar->setValue(first);
        reads.Reset();
        const quint64 before = grid.Model().Buffer.RefillCount();
        VLTest_Render(grid);
        EXPECT_EQ(quint64(reads.Reads(dta.GetPath())), grid.Model().Buffer.RefillCount() - before);
        return reads.Reads(dta.GetPath());
    };
    // Page by page from the start, then screens spread over the whole file: 100 in all.
    for (int p = 0; p < 30; ++p)
        EXPECT_LE(page(p * rows), 2) << "page " << p;
    for (int p = 0; p < 70; ++p) {
        // Spreads 70 screens evenly from the first record to the last full screen. With 20 rows, p
        // = 1 gives 999980 / 69 = 14492 and p = 69 gives exactly 999980, the scroll bar's maximum.
        const int first = int(qint64(p) * (MILLION - rows) / 69);
        EXPECT_LE(page(first), 2) << "screen at " << first;
        // First() + NumOfRec() is one past the last buffered record, so this checks that the
        // window reaches at least the top row of the screen.
        EXPECT_GE(grid.Model().Buffer.First() + grid.Model().Buffer.NumOfRec(), quint32(first + 1));
    }
    // The last screen shows the last record.
    bar->setValue(bar->maximum());
    VLTest_Render(grid);
    // Rows count from 0 but the index column from 1, so row 999999 shows 1000000.
    EXPECT_EQ(grid.Model().CellText(0, MILLION - 1), QString::number(MILLION));
    SaveArtefact(grid, QStringLiteral("grid_dta_last_page"));
}

TEST_F(VLGridViewTest, ValueTablePicture)
{
    // Record 5 carries the marker bit on top of its regular time, T0 + 300, and the log entry
    // written below has that same time.
    QByteArray data;
    for (int i = 0; i < 30; ++i)
        data += Record(i == 5 ? (T0 + 300) | VLX_TIME_MARKER_BIT : T0 + quint32(i) * 60, {quint16(3000 + i), 30000}, 20);
    WriteFile(dta.GetPath(), data);
    WriteFile(log.GetPath(), LogBytes({LogAction(T0 + 300, ACTION_ID_DATA_READ, USER_AB)}));
    log.Init(VLX_LOG_SIZE);
    TVLGridDTA grid;
    grid.resize(900, 300);
    grid.Model().FileDTA = &dta;
    grid.Model().FileLOG = &log;
    grid.Model().Target = &t;
    AddColumns(grid.Model(), t);
    grid.AdjustColWidths();
    ASSERT_TRUE(grid.Init());
    grid.show();
    EXPECT_GE(grid.horizontalHeader()->height(), GRID_HEADER_HEIGHT);
    ExpectWidthsAtLeast(grid, {50, 64, 64, 48, 48, 72, 72, 24, 512});
    SaveArtefact(grid, QStringLiteral("grid_dta"));
    // A new mode shows in place: the view keeps its rows.
    grid.verticalScrollBar()->setValue(10);
    // The sensor's own unit becomes centimetres while the column keeps the metres given in
    // AddColumns. Record 10 holds 3010 mm, so the cell must still read 3,010 and the header must
    // still end in m.
    t.SEN[0].READ.CALC.iUnitID[0] = UNIT_ID_LVL_CM;
    grid.Model().PadList[5]->OUTPUT.iModeID = MODE_ID_RELATIVE;
    // Repaint is used instead of another Init, and the scroll position of 10 must survive it.
    grid.Repaint();
    EXPECT_EQ(grid.verticalScrollBar()->value(), 10);
    EXPECT_EQ(grid.model()->data(grid.model()->index(10, 5)).toString(), QStringLiteral("3,010"));
    EXPECT_EQ(grid.model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Pegel\nnormiert\nm"));
}

TEST_F(VLGridViewTest, EventLogTablesHideWhileTheLogIsEmpty)
{
    TVLGridLOG grid;
    grid.Model().FileLOG = &log;
    grid.Model().Target = &t;
    grid.show();
    // No log file has been written yet, so Init fails and hides the grid although show() was
    // called before.
    EXPECT_FALSE(grid.Init());
    EXPECT_FALSE(grid.isVisible());
    WriteFile(log.GetPath(), LogBytes({LogAction(T0, ACTION_ID_START, USER_AB), LogAction(T0 + 60, ACTION_ID_STOP)}));
    grid.Model().IsAdmin = true;
    ASSERT_TRUE(grid.Init());
    grid.DrawValuesFromFileV6();
    grid.resize(800, 200);
    // There is no second show(): the grid has to reappear by itself once the log has entries.
    EXPECT_TRUE(grid.isVisible());
    EXPECT_EQ(grid.model()->columnCount(), 6);
    ExpectWidthsAtLeast(grid, {50, 64, 64, 64, 24, 512});
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 5)).toString(), QStringLiteral("Aufzeichnung beendet"));
    SaveArtefact(grid, QStringLiteral("grid_log"));
}

TEST_F(VLGridViewTest, TheLoggerEventLogGoesIntoTheEditorAsPlainText)
{
    TVLTarget_WDLV2 w;
    MakeLogger(w);
    WriteFile(log.GetPath(), LogBytes({LogAction(T0, ACTION_ID_START, USER_AB), LogText(T0 + 60, "<b>Tor</b>")}));
    TVLGridLOG_WDLV2 grid;
    grid.Model().FileLOG = &log;
    grid.Model().Target = &w;
    ASSERT_TRUE(grid.Init());
    grid.DrawValuesFromFile();
    QTextEdit editor;
    editor.setPlainText(QStringLiteral("Protokoll"));
    // The text is copied before the grid is shown, so it does not depend on painting. It goes
    // after what the editor already holds, the tags of the second entry stay literal, and an entry
    // without a user gets a star.
    grid.CopyToEditor(&editor);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Protokoll\n"
                                                   "Nr. Datum      Uhrzeit  ID Eintrag\n"
                                                   "  1 01.06.2021 12:00:00 AB Aufzeichnung gestartet\n"
                                                   "  2 01.06.2021 12:01:00  * <b>Tor</b>"));
    grid.resize(700, 150);
    grid.show();
    SaveArtefact(grid, QStringLiteral("grid_log_wdl"));
}

TEST_F(VLGridViewTest, LoggerValueTablePicture)
{
    TVLTarget_WDLV2 w;
    MakeLogger(w);
    QByteArray data;
    // Twenty records ten minutes apart run from 12:00 to 15:10. i % 4 steps through 0 to 3, every
    // combination of the two lowest bits.
    for (int i = 0; i < 20; ++i)
        data += LoggerRecord(T0 + quint32(i) * 600, quint16(i % 4), quint16(8000 + 100 * i), quint16(3000 + i), 30000);
    WriteFile(dta.GetPath(), data);
    TVLGridDTA_WDLV2 grid;
    grid.resize(800, 300);
    grid.Model().FileDTA = &dta;
    grid.Model().Target = &w;
    ASSERT_TRUE(grid.Init());
    TVLPad_WDLV2 pad;
    AddItem(pad, PAD_WDL_INDEX);
    AddItem(pad, PAD_WDL_DATE);
    AddItem(pad, PAD_WDL_TIME);
    // AddChannel returns the new item by reference, so unit, mode and decimals are set on the item
    // in the pad itself, before AssignPad hands the pad to the grid.
    TVLPadItemWDL& lvl = AddChannel(pad, PAD_WDL_SEN, w.PB[0].SEN[0], vLvl);
    lvl.UnitID = UNIT_ID_LVL_M;
    lvl.ModeID = MODE_ID_ABSTICH_ROK;
    TVLPadItemWDL& tmp = AddChannel(pad, PAD_WDL_SEN, w.PB[0].SEN[1], vTmp);
    tmp.UnitID = UNIT_ID_TMP_C;
    tmp.Prec = 2;
    AddChannel(pad, PAD_WDL_SEN, w.AI[0], vAI1).Prec = 2;
    AddChannel(pad, PAD_WDL_SEN, w.DI[0], vDI1);
    AddChannel(pad, PAD_WDL_SEN, w.DI[1], vDI2);
    AddItem(pad, PAD_WDL_MARKER);
    AddItem(pad, PAD_WDL_LOG);
    grid.AssignPad(pad);
    grid.show();
    // The ten widths follow the order in which the items were added to the pad, from the index to
    // the log text.
    ExpectWidthsAtLeast(grid, {40, 80, 80, 72, 72, 72, 72, 72, 24, 320});
    SaveArtefact(grid, QStringLiteral("grid_dta_wdl"));
}
