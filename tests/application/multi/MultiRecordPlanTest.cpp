// What the recording and control-job dialogs decide without their windows: the checks
// of start and stop against the clock, the logger's control jobs and the local clock's
// changes; the interval, the table index and the name filter; the write block and the
// summary confirmed before programming; the read-out range of each choice.
#include <gtest/gtest.h>

#include <QDir>
#include <QTimeZone>

#include "MultiTestSupport.h"
#include "TandorV2ReadRange.h"
#include "TandorV2RecordPlan.h"
#include "VLCtrl.h"
#include "VLSettings.h"
#include "VLTarget_WDLV2.h"
#include "VLTestHome.h"
#include "VLTestPrint.h"
#include "VLTime.h"
#include "VLTimeUTC.h"

using namespace TandorV2;

namespace {


// Builds a wall-clock moment without any zone. The meaning as UTC arises only when LocalToLimnUTC
// converts it, so the same helper can also build times that do not exist, such as 02:30 in the
// spring gap.
TLocalMoment At(int y, int mo, int d, int h, int mi, int s = 0)
{
    return {QDate(y, mo, d), QTime(h, mi, s)};
}


}  // namespace

// The expected values hold only while local time follows the Berlin rules. LocalToLimnUTC gives an
// empty result for a moment it cannot convert, so the test asks for that as well as for values.
TEST(MultiRecordPlan, LocalMomentsAcrossTheClockChanges)
{
    // Summer (UTC+2) and winter (UTC+1) in Berlin.
    EXPECT_EQ(LocalToLimnUTC(At(2026, 7, 1, 12, 0)), MultiUTC(2026, 7, 1, 10, 0));
    EXPECT_EQ(LocalToLimnUTC(At(2026, 12, 1, 12, 0)), MultiUTC(2026, 12, 1, 11, 0));
    // The spring-forward gap has no such time; the moment before it and after it do.
    EXPECT_FALSE(LocalToLimnUTC(At(2026, 3, 29, 2, 30)));
    // The last second before the gap and the first one after it are neighbours in UTC: 01:59:59
    // local is 00:59:59 UTC and 03:00:00 local is 01:00:00 UTC.
    EXPECT_EQ(LocalToLimnUTC(At(2026, 3, 29, 1, 59, 59)), MultiUTC(2026, 3, 29, 0, 59, 59));
    EXPECT_EQ(LocalToLimnUTC(At(2026, 3, 29, 3, 0)), MultiUTC(2026, 3, 29, 1, 0));
    // In the autumn fold the earlier moment (still summer time) counts.
    EXPECT_EQ(LocalToLimnUTC(At(2026, 10, 25, 2, 30)), MultiUTC(2026, 10, 25, 0, 30));
    // An invalid date yields no result even though the time beside it is valid.
    EXPECT_FALSE(LocalToLimnUTC({QDate(), QTime(1, 0)}));
    // Back to the pickers.
    const TLocalMoment back = LimnUTCToLocal(MultiUTC(2026, 7, 1, 10, 0));
    EXPECT_EQ(back.Date, QDate(2026, 7, 1));
    EXPECT_EQ(back.Time, QTime(12, 0));
    // The next full hour is strictly later than its argument: 10:00:01 and exactly 10:00:00 both
    // lead to 11:00, so a full hour never returns itself.
    EXPECT_EQ(NextFullHour(MultiUTC(2026, 7, 1, 10, 0, 1)), MultiUTC(2026, 7, 1, 11, 0));
    EXPECT_EQ(NextFullHour(MultiUTC(2026, 7, 1, 10, 0)), MultiUTC(2026, 7, 1, 11, 0));
    // The day boundary is midnight UTC, not local midnight, which in Berlin summer time would be
    // 22:00 UTC on 1 July.
    EXPECT_EQ(NextFullDay(MultiUTC(2026, 7, 1, 10, 0)), MultiUTC(2026, 7, 2, 0, 0));
}

// TimeIsValid does two jobs: it returns an error text or nothing, and it stores start and stop in
// the first control job of the write block. The rows check both, with cases one second to either
// side of each limit.
TEST(MultiRecordPlan, TimeIsValid)
{
    // With now at 12:00 local, the now + 7200 used in the rows is a last programmed start of 14:00
    // local.
    const qint32 now = MultiUTC(2026, 7, 1, 10, 0);  // 12:00 local
    struct Row {
        const char* name;
        TTimeChoice time;
        int ctrls;      // control jobs in the logger, the last one starting at lastStart
        qint32 lastStart;
        // With 255 the new start is not compared with lastStart: a start at 13:00 before a last
        // one at 14:00 is refused at 0 but accepted at 255.
        int active;
        // The expected refusal, or nullptr where the choice must be accepted.
        const char* error;
    };
    // All limits are strict: a start equal to now, a stop equal to the start and a start equal to
    // the last programmed one are refused. Starting at once skips the comparisons for the start,
    // so the 2020 picker value is ignored. The gap rows use March 2027 because the gap of 2026
    // already lies before now.
    const Row rows[] = {
        {"at once, open end", {true, {}, true, {}}, 0, 0, 0, nullptr},
        {"at once while the clock is far ahead", {true, At(2020, 1, 1, 0, 0), true, {}}, 0, 0, 0, nullptr},
        {"at once beside active jobs", {true, {}, true, {}}, 3, now + 7200, 1, nullptr},
        {"start one second in the past", {false, At(2026, 7, 1, 11, 59, 59), true, {}}, 0, 0, 0, TextStartPast},
        {"start now", {false, At(2026, 7, 1, 12, 0), true, {}}, 0, 0, 0, TextStartPast},
        {"start one second ahead", {false, At(2026, 7, 1, 12, 0, 1), true, {}}, 0, 0, 0, nullptr},
        {"stop equal to start", {false, At(2026, 7, 1, 13, 0), false, At(2026, 7, 1, 13, 0)}, 0, 0, 0,
         TextStopBeforeStart},
        {"stop before start", {false, At(2026, 7, 1, 13, 0), false, At(2026, 7, 1, 12, 30)}, 0, 0, 0,
         TextStopBeforeStart},
        {"start at the last programmed one", {false, At(2026, 7, 1, 14, 0), true, {}}, 2, now + 7200, 0,
         TextStartBeforeCtrl},
        {"start before the last programmed one", {false, At(2026, 7, 1, 13, 0), true, {}}, 2, now + 7200, 0,
         TextStartBeforeCtrl},
        {"start after the last programmed one", {false, At(2026, 7, 1, 14, 0, 1), true, {}}, 2, now + 7200, 0, nullptr},
        {"no control active", {false, At(2026, 7, 1, 13, 0), true, {}}, 2, now + 7200, 255, nullptr},
        {"start in the spring-forward gap", {false, At(2027, 3, 28, 2, 30), true, {}}, 0, 0, 0, TextNoSuchTime},
        {"stop in the spring-forward gap", {true, {}, false, At(2027, 3, 28, 2, 0)}, 0, 0, 0, TextNoSuchTime},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new target for each row keeps the Start and Stop stored by an earlier row from
        // satisfying the checks below.
        TVLTarget_WDLV2 w;
        w.READ.iNumOfCtrl = r.ctrls;
        w.READ.iActiveCtrl = r.active;
        // Without control jobs there is no last entry; the index would be -1, turned into a huge
        // size_t.
        if (r.ctrls > 0)
            w.READ.CTRL[size_t(r.ctrls - 1)].Start = r.lastStart;
        const auto error = TimeIsValid(w, r.time, now);
        // An empty string stands for acceptance on both sides of the comparison.
        EXPECT_EQ(error.value_or(QString()), r.error ? QString::fromUtf8(r.error) : QString());
        // A local time inside the gap has no UTC value, so dereferencing the conversion below
        // would be undefined for those rows. The comparison is by address, which works because the
        // rows hold this very constant.
        if (r.error != TextNoSuchTime) {
            // Start and Stop are stored even when the choice is refused: the row starting at
            // 11:59:59 still leaves that moment in the job. A start at once is stored as 0.
            EXPECT_EQ(w.WRITE.CTRL[0].Start, r.time.AtOnce ? 0 : *LocalToLimnUTC(r.time.StartAt));
            EXPECT_EQ(w.WRITE.CTRL[0].Stop, r.time.NoLimit ? WDL_CTRL_OPEN_END : *LocalToLimnUTC(r.time.StopAt));
        }
    }
}

TEST(MultiRecordPlan, ChoiceSettingsIntervalAndTableIndex)
{
    TVLTestHome home;
    const QString key = QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\TANDOR_V2");
    TCtrlChoice c;
    // The default interval is 5 seconds. GetDelta multiplies Delta by its unit, 0 for seconds, 1
    // for minutes and 2 for hours, so 2 gives 120 or 7200.
    EXPECT_EQ(c.GetDelta(), 5);
    c.Delta = 2;
    c.DeltaUnit = 2;
    EXPECT_EQ(c.GetDelta(), 7200);
    c.DeltaUnit = 1;
    EXPECT_EQ(c.GetDelta(), 120);
    c.TableIndex = 5;
    // TableIndexIn takes the number of tables present. A remembered index that no longer fits, 5
    // of 3 or -1, falls back to the first table, while 5 of 6 stays.
    EXPECT_EQ(c.TableIndexIn(3), 0);
    EXPECT_EQ(c.TableIndexIn(6), 5);
    c.TableIndex = -1;
    EXPECT_EQ(c.TableIndexIn(3), 0);

    c = {};
    c.IsDelta = false;
    c.IsTable = true;
    c.Delta = 30;
    c.DeltaUnit = 1;
    c.TableRepeat = false;
    c.TableIndex = 2;
    ASSERT_TRUE(c.SaveToRegistry(key));
    TCtrlChoice back;
    back.LoadFromRegistry(key);
    // The interval-or-table radio is written for other programs, never read back.
    EXPECT_TRUE(back.IsDelta);
    EXPECT_EQ(back.Delta, 30);
    EXPECT_EQ(back.DeltaUnit, 1);
    EXPECT_FALSE(back.TableRepeat);
    EXPECT_EQ(back.TableIndex, 2);
    // The value was stored although loading ignores it.
    EXPECT_TRUE(TVLSettings(key).ReadBool(QStringLiteral("CtrlIsTable"), false));
    // A unit outside its list selects the first, an interval outside 1..3600 is bounded.
    TVLSettings(key).WriteInteger(QStringLiteral("CtrlDeltaUnit"), 7);
    TVLSettings(key).WriteInteger(QStringLiteral("CtrlDelta"), 99999);
    // The object still holds unit 1 and interval 30 from the first load, so 0 and 3600 can only
    // come from the correction of the stored values.
    back.LoadFromRegistry(key);
    EXPECT_EQ(back.DeltaUnit, 0);
    EXPECT_EQ(back.Delta, 3600);

    TRecChoice r;
    r.S1 = QStringLiteral("FELD");
    r.S3 = QStringLiteral("VERSUCH 2");
    r.iMyMaskAI = 3;
    // The top bit is set to show that a full 32-bit mask survives storing; as a signed number it
    // would be negative.
    r.iMyMaskPB = 0x80000001u;
    // The recording choice is saved under the same key as the control choice, so the value names
    // of the two must not collide.
    ASSERT_TRUE(r.SaveToRegistry(key));
    TRecChoice rb;
    rb.LoadFromRegistry(key);
    EXPECT_EQ(rb.S1, r.S1);
    EXPECT_EQ(rb.S2, QString());
    EXPECT_EQ(rb.S3, r.S3);
    EXPECT_EQ(rb.iMyMaskAI, 3u);
    EXPECT_EQ(rb.iMyMaskPB, 0x80000001u);
}

TEST(MultiRecordPlan, NameKeysAndTexts)
{
    // Lower-case letters become capitals, while the space, the bracket and the underscore pass
    // unchanged.
    EXPECT_EQ(RecNameKey(QLatin1Char('a')), QChar(QLatin1Char('A')));
    EXPECT_EQ(RecNameKey(QLatin1Char('z')), QChar(QLatin1Char('Z')));
    EXPECT_EQ(RecNameKey(QLatin1Char(' ')), QChar(QLatin1Char(' ')));
    EXPECT_EQ(RecNameKey(QLatin1Char('[')), QChar(QLatin1Char('[')));
    EXPECT_EQ(RecNameKey(QLatin1Char('_')), QChar(QLatin1Char('_')));
    // These keys are refused. Several sit right beside accepted ones: 0x1F before the space, the
    // brace after z, and the backslash between the bracket and the underscore, so the accepted set
    // is not one unbroken run.
    for (const QChar c : {QChar(0xE4), QChar(QLatin1Char('\\')), QChar(QLatin1Char('{')), QChar(QLatin1Char('~')),
                          QChar(0x1F), QChar(0x20AC)})
        EXPECT_FALSE(RecNameKey(c)) << int(c.unicode());
    // The 32 characters are cut to 28 bytes, dropping CDEF.
    EXPECT_EQ(RecText(QStringLiteral("MESSSTELLE-NORD-0123456789ABCDEF"), RecFieldLen), QByteArray("MESSSTELLE-NORD-0123456789AB"));
    // Each character becomes one byte as in Windows-1252, where the euro sign is 0x80; a character
    // without a place there becomes a question mark.
    EXPECT_EQ(RecText(QStringLiteral("Ä€\u0141x"), RecNameLen), QByteArray("\xC4\x80?x"));
}

// SaveCtrlToWDL fills the control job and SaveRecToWDL the masks and names. ConfirmLines then
// builds its summary from the target, so both must run before it.
TEST(MultiRecordPlan, WriteBlockOfARecording)
{
    TVLTarget_WDLV2 w;
    MultiSmallLogger(w);
    // Preset to a value other than 0 to show that saving clears it.
    w.WRITE.iOptions = 4;
    TRecChoice r;
    TCtrlChoice c;
    c.Delta = 2;
    c.DeltaUnit = 2;
    TTimeChoice t{false, At(2026, 7, 1, 14, 0), true, {}};
    // An interval needs no table, hence the null pointer. The start of 14:00 local is stored as
    // 12:00 UTC.
    SaveCtrlToWDL(w, c, nullptr, t);
    // The empty port's box cannot be checked; were it set it would still not count.
    SaveRecToWDL(w, r, {{false, true}, {true}, {true, true}}, QStringLiteral("VERSUCH A"), QStringLiteral("FELD"),
                 QStringLiteral("MESSSTELLE 7"));
    const TControlWDL& c0 = w.WRITE.CTRL[0];
    EXPECT_EQ(c0.iOptions, 1);
    EXPECT_EQ(c0.DELTA, 7200);
    EXPECT_EQ(c0.Start, MultiUTC(2026, 7, 1, 12, 0));
    EXPECT_EQ(c0.Stop, WDL_CTRL_OPEN_END);
    EXPECT_EQ(c0.Priority, 1);
    // The tick at index n sets bit n: the second analog input alone gives 2. Both ports are
    // ticked, but only the first has a probe, so the port mask is 1.
    EXPECT_EQ(w.WRITE.iMaskAI, 2u);
    EXPECT_EQ(w.WRITE.iMaskDI, 1u);
    EXPECT_EQ(w.WRITE.iMaskPB, 1u);
    EXPECT_EQ(w.WRITE.iOptions, 0u);
    EXPECT_EQ(w.WRITE.Name, QByteArray("VERSUCH A"));
    EXPECT_EQ(w.WRITE.TS_Name, QByteArray("FELD"));
    EXPECT_EQ(w.WRITE.MP_Name, QByteArray("MESSSTELLE 7"));
    // Saving also writes the masks and names back into the choice, so it carries what was
    // programmed.
    EXPECT_EQ(r.iMyMaskAI, 2u);
    EXPECT_EQ(r.iMyMaskPB, 1u);
    EXPECT_EQ(r.S2, QStringLiteral("MESSSTELLE 7"));
    // The summary turns the stored values back: 7200 seconds into 2 hours and 12:00 UTC into 14:00
    // local. Only selected sensors appear, numbered from 1, so index 1 is shown as [2].
    EXPECT_EQ(ConfirmLines(w), (QStringList{
                                   QStringLiteral("[DATEN]"),
                                   QStringLiteral("Messfeld/Projekt: FELD"),
                                   QStringLiteral("Pegel/Messstelle: MESSSTELLE 7"),
                                   QStringLiteral("Name            : VERSUCH A"),
                                   QStringLiteral("[STEUERUNG]"),
                                   QStringLiteral("Fester Takt 2 Std. "),  // the interval text ends in its separator
                                   QStringLiteral("[START/ENDE]"),
                                   QStringLiteral("Startzeit: 01.07.2026, 14:00:00"),
                                   QStringLiteral("Ende : keine Zeitbegrenzung"),
                                   QStringLiteral("[SENSOREN]"),
                                   QStringLiteral("Sonde [1]: PEGEL 1 mit 3 Sensoren"),
                                   QStringLiteral("Analog-IN [2]: Druck"),
                                   QStringLiteral("Digital-IN [1]: Tuer"),
                               }));

    // A logger without ports keeps its port mask; a table replaces the interval.
    TVLTarget_WDLV2 v;
    v.MAIN.iNumOfAI = 1;
    v.AI[0].READ.sAlias = "T";
    // The tick list for ports is empty below and r still carries 1 from the first save, so a 6 at
    // the end can only be this untouched value.
    v.WRITE.iMaskPB = 6;
    TVLCtrlTable table;
    table.sName = QStringLiteral("TAB1");
    table.sNameLong = QStringLiteral("Pumpversuch");
    table.AddItem({10, 5});
    table.AddItem({20, 60});
    c.IsDelta = false;
    c.IsTable = true;
    c.TableRepeat = true;
    SaveCtrlToWDL(v, c, &table, {true, {}, false, At(2026, 7, 2, 0, 0)});
    SaveRecToWDL(v, r, {{true}, {}, {}}, QString(), QString(), QString());
    EXPECT_EQ(v.WRITE.iMaskPB, 6u);
    EXPECT_EQ(v.WRITE.CTRL[0].iOptions, 2);
    EXPECT_EQ(v.WRITE.CTRL[0].Priority, 0);
    // The job takes the short table name, not the long one.
    EXPECT_EQ(v.WRITE.CTRL[0].Name, QByteArray("TAB1"));
    EXPECT_EQ(v.WRITE.CTRL[0].TABLE.iOptions, 1u);
    EXPECT_EQ(v.WRITE.CTRL[0].TABLE.NumOfItem, 2);
    // The first four lines, the heading and the three names, are present even though the names are
    // empty here; the control section therefore starts at index 4.
    EXPECT_EQ(ConfirmLines(v).mid(4, 5), (QStringList{
                                             QStringLiteral("[STEUERUNG]"),
                                             QStringLiteral("Messtabelle: TAB1"),
                                             QStringLiteral("[START/ENDE]"),
                                             QStringLiteral("Start: SOFORT"),
                                             QStringLiteral("Stopzeit: 02.07.2026, 00:00:00"),
                                         }));
    // Saving again into the same job must clear the repeat flag left from the first save, not just
    // add to it.
    c.TableRepeat = false;
    SaveCtrlToWDL(v, c, &table, {true, {}, true, {}});
    EXPECT_EQ(v.WRITE.CTRL[0].TABLE.iOptions, 0u);
}

// Each range starts from MultiReadRange; Accept and then MultiReadAccept apply the choice before
// ReadFrom and ReadTo are checked.
TEST(MultiRecordPlan, ReadRangeOfEachChoice)
{
    TVLTarget_WDLV2 w;
    w.TIME.First = MultiUTC(2026, 7, 1, 0, 0);
    w.TIME.Last = MultiUTC(2026, 7, 1, 10, 0);
    w.READ.iOptions = 1u << WDL_REC_OPT_UTC_BIT;
    struct Row {
        TReadRangeChoice choice;
        bool main;
        quint32 from, to;
    };
    const quint32 mainLast = quint32(MultiUTC(2026, 7, 1, 6, 0));
    // New data begins one second after mainLast, so that second is not read again. Without the
    // main flag there is no such mark, and new data begins at the first record like all data.
    const Row rows[] = {
        {TReadRangeChoice::NewData, true, mainLast + 1, quint32(w.TIME.Last)},
        {TReadRangeChoice::NewData, false, quint32(w.TIME.First), quint32(w.TIME.Last)},
        {TReadRangeChoice::AllData, true, quint32(w.TIME.First), quint32(w.TIME.Last)},
    };
    for (const Row& r : rows) {
        TProbeReadRange range = MultiReadRange(w, r.main, r.main ? mainLast : 0);
        range.Accept(r.choice);
        MultiReadAccept(range, r.choice, w);
        EXPECT_EQ(range.ReadFrom, r.from) << int(r.choice) << r.main;
        EXPECT_EQ(range.ReadTo, r.to) << int(r.choice) << r.main;
    }
    // A logger keeping UTC is shown in local time and a picked local period read in UTC.
    TProbeReadRange range = MultiReadRange(w, true, mainLast);
    // The texts are read before a choice is accepted: 00:00 UTC appears as 02:00 and mainLast,
    // 06:00 UTC, as 08:00.
    EXPECT_EQ(range.FirstText(), QStringLiteral("01.07.2026, 02:00:00"));
    EXPECT_EQ(range.AccessText(), QStringLiteral("01.07.2026, 08:00:00"));
    // The picked period of 04:00 to 09:00 local becomes 02:00 to 07:00 UTC, which lies inside the
    // stored 00:00 to 10:00.
    range.Accept(TReadRangeChoice::Period, EncodeDate(2026, 7, 1), EncodeTime(4, 0, 0, 0), EncodeDate(2026, 7, 1),
                 EncodeTime(9, 0, 0, 0));
    MultiReadAccept(range, TReadRangeChoice::Period, w);
    EXPECT_EQ(range.ReadFrom, quint32(MultiUTC(2026, 7, 1, 2, 0)));
    EXPECT_EQ(range.ReadTo, quint32(MultiUTC(2026, 7, 1, 7, 0)));
}
