// Devices that record in UTC: every table of both families shows each record in the
// local time of its own instant, on both sides of the changes to and from summer time,
// or the stored UTC times when asked; the logger's editor copy keeps the stored times.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "VLDecl.h"
#include "VLFiles.h"
#include "VLGridDTAModel.h"
#include "VLGridDTAModel_WDLV2.h"
#include "VLGridLOGModel.h"
#include "VLGridLOGModel_WDLV2.h"
#include "VLGridTestLogger.h"
#include "VLTarget.h"

using namespace vlgridtest;

namespace {

// One instant with the two texts a table may show for it. At the spring change one second takes
// the local text from 01:59:59 to 03:00:00; in autumn 00:30 and 01:30 UTC both read 02:30:00, so
// the local text alone does not identify a record.
struct TUTCRow {
    quint32 utc;
    const char* local;  // "dd.mm.yyyy hh:mm:ss" in Europe/Berlin
    const char* stored;
};

// Summer time begins on 28 March 2021 at 01:00 UTC and ends on 31 October at 01:00 UTC.
const TUTCRow ROWS[] = {
    {Limn(2021, 3, 28, 0, 30), "28.03.2021 01:30:00", "28.03.2021 00:30:00"},
    {Limn(2021, 3, 28, 0, 59, 59), "28.03.2021 01:59:59", "28.03.2021 00:59:59"},
    {Limn(2021, 3, 28, 1, 0), "28.03.2021 03:00:00", "28.03.2021 01:00:00"},
    {Limn(2021, 3, 28, 1, 30), "28.03.2021 03:30:00", "28.03.2021 01:30:00"},
    {Limn(2021, 10, 31, 0, 30), "31.10.2021 02:30:00", "31.10.2021 00:30:00"},
    {Limn(2021, 10, 31, 1, 30), "31.10.2021 02:30:00", "31.10.2021 01:30:00"},
    {Limn(2021, 12, 1, 12, 0), "01.12.2021 13:00:00", "01.12.2021 12:00:00"},
};

// The event log is the same for both families and is written here; each test writes its own data
// file, because the record layouts differ.
class VLGridUTCTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dta.SetPath(dir.filePath(QStringLiteral("D.DTA")));
        log.SetPath(dir.filePath(QStringLiteral("L.LOG")));
        std::vector<TVLFileLOGItem> items;
        // Entries follow the order of ROWS, so table row i can be compared with ROWS[i].
        for (const TUTCRow& r : ROWS)
            items.push_back(LogAction(r.utc, ACTION_ID_START));
        WriteFile(log.GetPath(), LogBytes(items));
    }

    // Compares the date and time cells of each row with ROWS. The columns are parameters because
    // an event log has its number in column 0, which puts date and time at 1 and 2. TimeAsUTC
    // stays as set here after the call, and the header checks that follow depend on it.
    template <class Model>
    void ExpectTimes(Model& m, int dateCol, int timeCol, bool asUTC, const char* what)
    {
        m.TimeAsUTC = asUTC;
        for (int i = 0; i < int(std::size(ROWS)); ++i) {
            const QString shown = m.CellText(dateCol, i) + u' ' + m.CellText(timeCol, i);
            EXPECT_EQ(shown.toStdString(), asUTC ? ROWS[i].stored : ROWS[i].local) << what << " " << i;
        }
    }

    QTemporaryDir dir;
    TVLFileDTA dta;
    TVLFileLOG log;
};

}  // namespace

TEST_F(VLGridUTCTest, ProbeFamilyTables)
{
    TVLTarget t;
    t.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 2, 1, 0, 0, 0, 0, 60000, 0, 60000, false);
    t.SEN[0].bIsRec = true;
    // Four bytes of time and one 16-bit word for the single recorded channel, the size Record
    // gives for {100}.
    t.READ.iRecSizeWithT = 6;
    t.READ.iOptions = CTRL_OPT_UTC;
    // The local texts are expected only of a device that records in UTC, so the test stops here if
    // the option was not taken.
    ASSERT_TRUE(t.IsUTC());
    QByteArray data;
    for (const TUTCRow& r : ROWS)
        data += Record(r.utc, {100});
    WriteFile(dta.GetPath(), data);

    TVLGridDTAModel m;
    m.FileDTA = &dta;
    m.Target = &t;
    m.AddColumn(std::make_unique<TVLPadListItem>(PAD_DTA_DATE, 0, 0, 0, 0, 0, QStringLiteral("dd.mm.yyyy"), -1, -1,
                                                 nullptr, nullptr));
    m.AddColumn(std::make_unique<TVLPadListItem>(PAD_DTA_TIME, 0, 0, 0, 0, 0, QStringLiteral("hh:nn:ss"), -1, -1,
                                                 nullptr, nullptr));
    // Column 2 holds the seconds since the record before. Row 2 is 01:00:00 after 00:59:59 UTC,
    // which makes 1, although the local texts of the two rows lie 3601 seconds apart.
    m.AddColumn(std::make_unique<TVLPadListItem>(PAD_DTA_TDIFF, UNIT_ID_TIM_S, 0, 0, 0, 0, QString(), -1, -1,
                                                 nullptr, nullptr));
    ASSERT_TRUE(m.Init());
    ExpectTimes(m, 0, 1, false, "value table");
    EXPECT_EQ(m.HeaderLines(0)[1], QString());
    // Differences stay those of the stored times: the change to summer time is no hour.
    EXPECT_EQ(m.CellText(2, 2), QStringLiteral("1"));
    m.Repaint();
    ExpectTimes(m, 0, 1, true, "value table as UTC");
    EXPECT_EQ(m.HeaderLines(0)[1], QStringLiteral("UTC"));
    EXPECT_EQ(m.HeaderLines(1)[1], QStringLiteral("UTC"));

    TVLGridLOGModel l;
    l.FileLOG = &log;
    l.Target = &t;
    ASSERT_TRUE(l.Init());
    l.DrawValuesFromFile();
    // Both calls use the rows of one draw: the change to UTC must show in the cells without
    // reading the log again.
    ExpectTimes(l, 1, 2, false, "event log");
    ExpectTimes(l, 1, 2, true, "event log as UTC");

    // A device with local time stamps is shown as stored.
    t.READ.iOptions = 0;
    // Switched off again, so that the unconverted 01:00:00 below comes from the device's option
    // and not from the request for UTC. The same row read 03:00:00 while the device counted as
    // recording in UTC.
    m.TimeAsUTC = false;
    m.Repaint();
    EXPECT_EQ(m.CellText(0, 2) + u' ' + m.CellText(1, 2), QStringLiteral("28.03.2021 01:00:00"));
    EXPECT_EQ(m.HeaderLines(0)[1], QString());
}

TEST_F(VLGridUTCTest, LoggerTablesAndTheEditorCopy)
{
    TVLTarget_WDLV2 w;
    MakeLogger(w);
    // The logger's option is given as a bit number and has to be shifted into a mask, unlike
    // CTRL_OPT_UTC, which is assigned as it is.
    w.READ.iOptions = 1u << WDL_REC_OPT_UTC_BIT;
    ASSERT_TRUE(w.IsUTC());
    QByteArray data;
    for (const TUTCRow& r : ROWS)
        data += LoggerRecord(r.utc, 0, 12000, 3000, 30000);
    WriteFile(dta.GetPath(), data);
    TVLGridDTAModel_WDLV2 m;
    m.FileDTA = &dta;
    m.Target = &w;
    ASSERT_TRUE(m.Init());
    TVLPad_WDLV2 pad;
    AddItem(pad, PAD_WDL_DATE);
    AddItem(pad, PAD_WDL_TIME);
    // The layout is handed over after Init, whereas the probe table above gets its columns before
    // it.
    m.AssignPad(pad);
    ExpectTimes(m, 0, 1, false, "value table");
    ExpectTimes(m, 0, 1, true, "value table as UTC");

    TVLGridLOGModel_WDLV2 l;
    l.FileLOG = &log;
    l.Target = &w;
    ASSERT_TRUE(l.Init());
    l.DrawValuesFromFile();
    ExpectTimes(l, 1, 2, false, "event log");
    ExpectTimes(l, 1, 2, true, "event log as UTC");
    const QStringList lines = l.EditorLines();
    // One heading line comes before the entries, so entry i is line i + 1. The assertion keeps the
    // loop from indexing past the list.
    ASSERT_EQ(lines.size(), int(std::size(ROWS)) + 1);
    // A line starts with the number in three characters and a blank; from position 4 the date
    // (10), a blank and the time (8) make the 19 characters compared.
    for (int i = 0; i < int(std::size(ROWS)); ++i)
        EXPECT_EQ(lines[i + 1].mid(4, 19).toStdString(), ROWS[i].stored) << i;
}
