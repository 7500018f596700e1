// The event-log tables of both families and the text the logger's event log copies into
// an editor: rows and columns, the service view's raw times, entry texts of each kind.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "VLDecl.h"
#include "VLFiles.h"
#include "VLGridLOGModel.h"
#include "VLGridLOGModel_WDLV2.h"
#include "VLGridTestLogger.h"
#include "VLTarget.h"

using namespace vlgridtest;

namespace {

// Entry times are written as seconds after this base, so T0 + 60 reads 08:01:00 and T0 + 3600
// reads 09:00:00 in the expected texts.
const quint32 T0 = Limn(2021, 6, 1, 8, 0, 0);

// A test starts with a path in its own temporary folder but with no file there. The log exists
// only after the first Write, which the test of a missing log relies on.
class VLGridLOGModelTest : public ::testing::Test {
protected:
    void SetUp() override { log.SetPath(dir.filePath(QStringLiteral("L1234567.LOG"))); }

    // Replaces the whole file, since WriteFile truncates it, so a second Write in a test leaves
    // none of the earlier entries.
    void Write(const std::vector<TVLFileLOGItem>& items) { WriteFile(log.GetPath(), LogBytes(items)); }

    // CellText takes the column first and the entry second. The cells run up to the current
    // columnCount, so a row is one cell longer in the service view.
    QStringList Row(const TVLGridLOGBase& m, int item) const
    {
        QStringList cells;
        for (int c = 0; c < m.columnCount(); ++c)
            cells << m.CellText(c, item);
        return cells;
    }
    QStringList Header(const TVLGridLOGBase& m) const
    {
        QStringList texts;
        for (int c = 0; c < m.columnCount(); ++c)
            texts << m.HeaderText(c);
        return texts;
    }
    QList<int> Widths(const TVLGridLOGBase& m) const
    {
        QList<int> widths;
        for (int c = 0; c < m.columnCount(); ++c)
            widths << m.ColWidth(c);
        return widths;
    }

    // Declared before log, so the folder is removed only after log is gone: members are destroyed
    // in reverse order.
    QTemporaryDir dir;
    TVLFileLOG log;
};

}  // namespace

TEST_F(VLGridLOGModelTest, ProbeFamilyRowsColumnsAndEntries)
{
    TVLTarget t;
    // One entry for each case of the text: a plain action (What 0), an interval with its own
    // start, an interval with start 0, a kind this table shows as ERROR (What 5) and free text
    // (What 2).
    Write({LogAction(T0, ACTION_ID_START, USER_AB), LogActionEx(T0 + 60, ACTION_ID_DELTA, qint32(T0 + 3600), 600),
           LogActionEx(T0 + 120, ACTION_ID_DELTA, 0, 600), LogItem(T0 + 180, 5), LogText(T0 + 240, "Pumpe an")});
    TVLGridLOGModel m;
    m.FileLOG = &log;
    m.Target = &t;
    ASSERT_TRUE(m.Init());
    EXPECT_EQ(m.rowCount(), 5);
    EXPECT_EQ(Header(m), QStringList({"Nr.", "Datum", "Uhrzeit", "ID", "Eintrag"}));
    EXPECT_EQ(Widths(m), QList<int>({50, 64, 64, 24, 512}));
    // Nothing is shown before the rows are drawn from the file.
    EXPECT_EQ(m.CellText(0, 0), QString());
    m.DrawValuesFromFile();
    EXPECT_EQ(Row(m, 0), QStringList({"1", "01.06.2021", "08:00:00", "AB", "Aufzeichnung gestartet"}));
    EXPECT_EQ(Row(m, 1),
              QStringList({"2", "01.06.2021", "08:01:00", "*", "Intervallsteuerung 600s ab 01.06.2021, 09:00:00"}));
    // An interval entry without a start time of its own starts at the entry.
    EXPECT_EQ(Row(m, 2)[4], QStringLiteral("Intervallsteuerung 600s ab 01.06.2021, 08:02:00"));
    EXPECT_EQ(Row(m, 3), QStringList({"4", "01.06.2021", "08:03:00", "*", "ERROR"}));
    EXPECT_EQ(Row(m, 4)[4], QStringLiteral("Pumpe an"));
    // Five entries and five columns have the indices 0 to 4, so 5 is the first index out of range
    // in either direction and must give an empty text.
    EXPECT_EQ(m.CellText(0, 5), QString());
    EXPECT_EQ(m.CellText(5, 0), QString());
    // The service view: the stored time, all 32 bits, as the second column.
    Write({LogAction(T0 | VLX_TIME_MARKER_BIT, ACTION_ID_STOP)});
    // Set before Init and the new draw, so that the header, widths and cells checked below belong
    // to the view with the extra column; Datum moves from column 1 to 2.
    m.IsAdmin = true;
    ASSERT_TRUE(m.Init());
    m.DrawValuesFromFile();
    EXPECT_EQ(Header(m), QStringList({"Nr.", "T", "Datum", "Uhrzeit", "ID", "Eintrag"}));
    EXPECT_EQ(Widths(m), QList<int>({50, 64, 64, 64, 24, 512}));
    EXPECT_EQ(Row(m, 0)[1], QString::number(T0 | VLX_TIME_MARKER_BIT));
    // The marker bit is part of the raw number but must not change the calendar date.
    EXPECT_EQ(Row(m, 0)[2], QStringLiteral("01.06.2021"));
}

TEST_F(VLGridLOGModelTest, AnEmptyOrMissingLogHidesTheTable)
{
    TVLGridLOGModel m;
    m.FileLOG = &log;
    EXPECT_FALSE(m.Init());
    EXPECT_FALSE(m.IsShown());
    EXPECT_EQ(m.rowCount(), 0);
    // An empty list leaves a file of zero bytes, a different case from the missing file above.
    // Drawing after the refused Init must still give no rows.
    Write({});
    EXPECT_FALSE(m.Init());
    m.DrawValuesFromFile();
    EXPECT_EQ(m.rowCount(), 0);
    TVLGridLOGModel_WDLV2 w;
    w.FileLOG = &log;
    EXPECT_FALSE(w.Init());
    // Without entries not even the heading line is returned.
    EXPECT_TRUE(w.EditorLines().isEmpty());
}

TEST_F(VLGridLOGModelTest, LoggerRowsEntriesAndTheEditorText)
{
    TVLTarget_WDLV2 w;
    MakeLogger(w);
    TVLFileLOGItem interval = LogItem(T0 + 60, 1, USER_AB);
    interval.ActionLong = ACTION_ID_DELTA;
    interval.ActionTime = qint32(T0 + 3600);
    interval.ActionParam = 46800;  // 13 hours, as plain seconds
    TVLFileLOGItem week = interval;
    // The copy keeps the user and action of interval. With ActionTime 0 the start falls back to
    // the entry's own time, T0 + 90 or 08:01:30; 604800 is seven days in seconds.
    week.Time = T0 + 90;
    week.ActionTime = 0;
    week.ActionParam = 604800;
    TVLFileLOGItem table = LogItem(T0 + 120, 5);
    table.ActionWDL = ACTION_ID_TABLE;
    // The logger may leave zero bytes inside its texts.
    std::memcpy(table.TextWDL, "Pump\0versuch", 12);
    // The explicit length of 8 copies the zero byte and the four characters after it. The zero
    // must be dropped, not end the text, which gives "Tor auf".
    TVLFileLOGItem text = LogItem(T0 + 180, 2);
    std::memcpy(text.Text, "Tor\0 auf", 8);
    Write({LogAction(T0, ACTION_ID_START), interval, week, table, text, LogItem(T0 + 240, 3)});
    TVLGridLOGModel_WDLV2 m;
    m.FileLOG = &log;
    m.Target = &w;
    ASSERT_TRUE(m.Init());
    m.DrawValuesFromFile();
    EXPECT_EQ(Widths(m), QList<int>({40, 80, 80, 24, 320}));
    const QStringList entries = {"Aufzeichnung gestartet",
                                 "Messtakt 46800s ab 01.06.2021, 09:00:00",
                                 "Messtakt 604800s ab 01.06.2021, 08:01:30",
                                 "Messtabelle [Pumpversuch] ab 01.06.2021, 08:02:00",
                                 "Tor auf",
                                 "ERROR"};
    for (int i = 0; i < entries.size(); ++i)
        EXPECT_EQ(m.CellText(4, i), entries[i]) << i;
    EXPECT_EQ(Row(m, 1), QStringList({"2", "01.06.2021", "08:01:00", "AB", entries[1]}));
    m.IsAdmin = true;
    ASSERT_TRUE(m.Init());
    m.DrawValuesFromFile();
    EXPECT_EQ(Header(m), QStringList({"Nr.", "T", "Datum", "Uhrzeit", "ID", "Eintrag"}));
    EXPECT_EQ(Widths(m), QList<int>({40, 64, 80, 80, 24, 320}));
    EXPECT_EQ(m.CellText(1, 0), QString::number(T0));

    // The file is rewritten and EditorLines called with no Init or draw between, so the three
    // lines must come from the new file and not from the six rows drawn before. IsAdmin is still
    // set, yet the text has no T column.
    Write({LogAction(T0, ACTION_ID_START, USER_AB), interval, LogItem(T0 + 240, 7)});
    const QStringList lines = m.EditorLines();
    EXPECT_EQ(lines, QStringList({"Nr. Datum      Uhrzeit  ID Eintrag",
                                  "  1 01.06.2021 08:00:00 AB Aufzeichnung gestartet",
                                  "  2 01.06.2021 08:01:00 AB Messtakt 46800s ab 01.06.2021, 09:00:00",
                                  "  3 01.06.2021 08:04:00  * ERROR"}));
}
