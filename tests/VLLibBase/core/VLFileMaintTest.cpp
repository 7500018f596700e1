/*
 * Tests the functions that maintain files of fixed-size records, each led by a 32-bit
 * little-endian time: reading first and last times, copying, validating, merging one file into
 * another and inserting events as markers. Tests write byte images into a temporary folder, run a
 * function, then compare the main file, its REJECTED_ side file and often the folder's entries
 * with what is expected. The fill byte of a record tells which input it came from. Further tests
 * fail the file operations one at a time through TVLFileFaultScope, and the last one feeds in
 * random bytes and record sizes.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <functional>
#include <set>

#include "VLDateTime.h"
#include "VLFileFixture.h"
#include "VLFileTools.h"
#include "VLPieces.h"
#include "VLRecordStream.h"
#include "VLTime.h"
#include "VLTrace.h"

using namespace vlfiletest;

namespace {

constexpr int RS = 8;  // record size of most tests
// Passed to validation as the current time, so that these results do not depend on the machine's
// clock.
constexpr quint32 NOW = 900000000u;
// Bit 31 of a stored time, set on the markers that event insertion writes. Times are compared with
// the bit dropped but stored with it, so M | 20 and 20 count as the same time.
constexpr quint32 M = 0x80000000u;

using Times = std::vector<quint32>;

// Records whose fill byte tells where they came from.
QByteArray dataOf(const Times& t, char fill)
{
    return records(t, RS, fill);
}

// Returns the stored time and first fill byte of each whole record and leaves out the bytes of a
// partial one at the end. A record of 4 bytes has no fill and yields 0, the same as a marker's
// zero fill.
std::vector<std::pair<quint32, char>> content(const QByteArray& bytes, int size = RS)
{
    std::vector<std::pair<quint32, char>> c;
    for (int at = 0; at + size <= bytes.size(); at += size)
        c.push_back({rd32(bytes, at), size > 4 ? bytes.at(at + 4) : '\0'});
    return c;
}

// GoogleTest builds a new fixture object for each test, so each starts with an empty folder, and
// tests can compare the complete list of entries.
class FileMaint : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.path() + "/" + name; }
    QTemporaryDir dir;
};

}  // namespace

// ---- First and last times, sizes, copies ----

TEST_F(FileMaint, FirstAndLastTimes)
{
    writeFile(path("one"), records({M | 77}, RS));
    EXPECT_EQ(GetFirstTimeFromDTA(path("one")), M | 77);  // as stored
    EXPECT_EQ(GetLastTimeFromDTA(path("one"), RS), M | 77);
    // 2.5 records: the last whole record is read, not the bytes inside the partial one.
    writeFile(path("partial"), records({10, 20, 30}, RS).left(RS * 2 + RS / 2));
    // The cut leaves 20 bytes, so the third record still has its complete time 30 at offset 16.
    // Getting 20 shows that the position comes from the 20 / 8 = 2 whole records, the last of them
    // at offset 8.
    EXPECT_EQ(GetLastTimeFromDTA(path("partial"), RS), 20u);
    writeFile(path("short"), "\x05\x00\x00");
    EXPECT_EQ(GetFirstTimeFromDTA(path("short")), 0u);
    EXPECT_EQ(GetLastTimeFromDTA(path("short"), RS), 0u);
    EXPECT_EQ(GetLastTimeFromDTA(path("one"), 0), 0u);
    EXPECT_EQ(GetFirstTimeFromDTA(path("missing")), 0u);
    EXPECT_EQ(GetFileSize(path("partial")), RS * 2 + RS / 2);
    EXPECT_EQ(GetFileSize(path("missing")), 0);
    EXPECT_EQ(GetFileSize(path("PARTIAL")), RS * 2 + RS / 2);  // found regardless of case
}

TEST_F(FileMaint, CopyFileAsBinReplacesWholeOrNotAtAll)
{
    // The size makes the copy need more than one write, which the fault below relies on: it fails
    // the second write, when part of the data is already out. The 17 extra bytes keep the length
    // from being a round number of blocks.
    QByteArray big(3 * 1024 * 1024 + 17, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    writeFile(path("src"), big);
    writeFile(path("dst"), "old");
    EXPECT_TRUE(CopyFileAsBin(path("src"), path("dst")));
    EXPECT_EQ(readFile(path("dst")), big);
    EXPECT_FALSE(CopyFileAsBin(path("missing"), path("dst")));
    {
        int writes = 0;
        TVLFileFaultScope fault(
            [&](TVLFileOp op, const QString&) { return op == TVLFileOp::Write && ++writes == 2 ? ENOSPC : 0; });
        writeFile(path("dst2"), "old");
        EXPECT_FALSE(CopyFileAsBin(path("src"), path("dst2")));
    }
    // The old contents survive a copy that failed halfway, so the data must go to a work file that
    // takes the destination's place once it is complete.
    EXPECT_EQ(readFile(path("dst2")), "old");
    EXPECT_EQ(entries(dir.path()), "dst,dst2,src");  // no work file left behind
}

// ---- Validation ----

TEST_F(FileMaint, ValidationKeepsTwoOfFourAndSetsTheOthersAside)
{
    // Each time is compared with the last one kept. 200000000 is kept, 150000000 is lower and goes
    // aside, the second 200000000 is not higher and goes aside, and 300000000 is kept. The side
    // file holds the two in the order they had.
    writeFile(path("D.QDL"), dataOf({200000000, 150000000, 200000000, 300000000}, 'a'));
    const TVLValidateResult r = ValidateRecordFile(path("D.QDL"), RS, NOW);
    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(r.Rejected, 2);
    EXPECT_EQ(times(readFile(path("D.QDL")), RS), Times({200000000, 300000000}));
    EXPECT_EQ(r.RejectPath, path("REJECTED_D.QDL"));
    EXPECT_EQ(times(readFile(path("REJECTED_D.QDL")), RS), Times({150000000, 200000000}));
    EXPECT_EQ(entries(dir.path()), "D.QDL,REJECTED_D.QDL");
}

TEST_F(FileMaint, RejectionsAreTraced)
{
    TVLTrace trace;
    trace.Directory = dir.path();
    trace.FileName = "t.trc";
    trace.TraceLevel = 1;
    writeFile(path("D.QDL"), dataOf({200000000, 100, 300000000}, 'a'));
    ValidateRecordFile(path("D.QDL"), RS, NOW, &trace);
    writeFile(path("A.QDL"), dataOf({100, 200}, 'a'));
    ValidateRecordFile(path("A.QDL"), RS, NOW, &trace);
    writeFile(path("S"), dataOf({200000000}, 'b'));
    // Both files have the time 200000000, with fill 'a' and 'b'. The record from S wins, and the
    // one it replaces is the single record reported as kept in the side file.
    InsertByTime(path("D.QDL"), path("S"), RS, &trace);
    const std::string log = readFile(path("t.trc")).toStdString();
    EXPECT_NE(log.find("ValidateFileV6: 1 of 3 records rejected into " + path("REJECTED_D.QDL").toStdString()),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("ValidateFileV6: none of 2 records passed, file left as it was: " + path("A.QDL").toStdString()),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("InsertByTime: 1 records not merged, kept in " + path("REJECTED_D.QDL").toStdString()),
              std::string::npos)
        << log;
}

TEST_F(FileMaint, ValidationRules)
{
    struct Row {
        const char* what;
        Times in, kept, rejected;
    };
    // The first two rows show that both limits are shut out. In the third, 200000001 passes
    // because it is above the kept 200000000. In the fourth, M | 200000000 counts as 200000000, so
    // the plain 200000000 after it is no increase and goes aside.
    const Row rows[] = {
        {"lowest time is exclusive",
         {VLX_VALID_TIME_MIN, VLX_VALID_TIME_MIN + 1},
         {VLX_VALID_TIME_MIN + 1},
         {VLX_VALID_TIME_MIN}},
        {"now is exclusive", {200000000, NOW, NOW + 1}, {200000000}, {NOW, NOW + 1}},
        {"strictly increasing",
         {200000000, 200000000, 199999999, 200000001},
         {200000000, 200000001},
         {200000000, 199999999}},
        {"markers compare without bit 31, stay as stored",
         {M | 200000000, 200000000, M | 300000000},
         {M | 200000000, M | 300000000},
         {200000000}},
        {"all good", {200000000, 300000000}, {200000000, 300000000}, {}},
    };
    for (const Row& r : rows) {
        // A folder per row keeps REJECTED_D.QDL from carrying over, since validation adds to a
        // side file that is already there.
        QTemporaryDir d;
        const QString f = d.path() + "/D.QDL";
        writeFile(f, dataOf(r.in, 'v'));
        const TVLValidateResult res = ValidateRecordFile(f, RS, NOW);
        EXPECT_TRUE(res.Ok) << r.what;
        EXPECT_EQ(res.Rejected, qint64(r.rejected.size())) << r.what;
        EXPECT_EQ(times(readFile(f), RS), r.kept) << r.what;
        EXPECT_EQ(times(readFile(d.path() + "/REJECTED_D.QDL"), RS), r.rejected) << r.what;
    }
}

TEST_F(FileMaint, ValidationAgainstTheClock)
{
    // ValidateFileV6 takes no current time and asks the clock, which the override fixes while it
    // is in scope. The record an hour ahead is rejected and the one a second before is kept, so
    // the returned number of rejected records is 1.
    TVLClockOverride clock([] { return EncodeDateTime(2024, 6, 1, 12, 0, 0); });
    const quint32 now = TIME_GetLimnTime(Now());
    writeFile(path("D.QDL"), dataOf({200000000, now - 1, now + 3600}, 'v'));
    EXPECT_EQ(ValidateFileV6(path("D.QDL"), RS), 1);
    EXPECT_EQ(times(readFile(path("D.QDL")), RS), Times({200000000, now - 1}));
}

TEST_F(FileMaint, ValidationNeverDeletesAFileNoneOfWhoseRecordsPass)
{
    const QByteArray all = dataOf({100, 200, NOW + 5}, 'v');
    writeFile(path("D.QDL"), all);
    const TVLValidateResult r = ValidateRecordFile(path("D.QDL"), RS, NOW);
    EXPECT_TRUE(r.Ok);
    EXPECT_TRUE(r.LeftAlone);
    // Rejected counts the records that failed, not records moved: it is 3 although the file is
    // unchanged and has no side file. LeftAlone tells the two cases apart.
    EXPECT_EQ(r.Rejected, 3);
    EXPECT_EQ(readFile(path("D.QDL")), all);
    EXPECT_EQ(entries(dir.path()), "D.QDL");  // no side file, no "DATA.TMP"
}

TEST_F(FileMaint, ValidationLeavesMissingShortAndCleanFilesUntouched)
{
    EXPECT_EQ(ValidateFileV6(path("missing"), RS), 0);
    writeFile(path("short"), "\x01\x02\x03");
    EXPECT_EQ(ValidateFileV6(path("short"), RS), 0);
    EXPECT_EQ(readFile(path("short")), "\x01\x02\x03");
    // A clean file is not rewritten; its partial tail stays for the merge to deal with.
    const QByteArray clean = dataOf({200000000, 300000000}, 'v') + "xyz";
    writeFile(path("clean"), clean);
    // The variable holds the modification time, not an inode number. The same time after the call
    // shows that the file was not rewritten.
    const auto inode = QFileInfo(path("clean")).fileTime(QFileDevice::FileModificationTime);
    EXPECT_EQ(ValidateFileV6(path("clean"), RS), 0);
    EXPECT_EQ(readFile(path("clean")), clean);
    EXPECT_EQ(QFileInfo(path("clean")).fileTime(QFileDevice::FileModificationTime), inode);
    EXPECT_EQ(ValidateFileV6(path("clean"), 3), 0);  // no room for a time
    EXPECT_EQ(entries(dir.path()), "clean,short");
}

TEST_F(FileMaint, RejectedRecordsAccumulateInTheSideFile)
{
    writeFile(path("D.QDL"), dataOf({200000000, 100, 300000000}, 'a'));
    ValidateRecordFile(path("D.QDL"), RS, NOW);
    // The first run moved 100 out; the two good records left are extended with 200 and 400000000.
    // The second run must append 200 to the side file, as replacing that file would lose 100.
    writeFile(path("D.QDL"), readFile(path("D.QDL")) + dataOf({200, 400000000}, 'b'));
    ValidateRecordFile(path("D.QDL"), RS, NOW);
    EXPECT_EQ(times(readFile(path("REJECTED_D.QDL")), RS), Times({100, 200}));
    EXPECT_EQ(times(readFile(path("D.QDL")), RS), Times({200000000, 300000000, 400000000}));
}

// ---- Merge by time ----

TEST_F(FileMaint, MergeTable)
{
    struct Row {
        const char* what;
        Times dest, source;
        std::vector<std::pair<quint32, char>> expected;
        Times rejected;
    };
    // Where both files have a time, the source's record is kept and the destination's goes aside,
    // since their fill differs. In the out-of-order row 20 follows 30 and 5 follows 15, each lower
    // than the record before it in its own file, so both go aside while 10, 15 and 30 are merged.
    // M | 20 counts as 20 and replaces the plain 20, but is stored with its bit. 0x7FFFFFFF is the
    // largest time without bit 31 and has to merge like the others, not be mistaken for an end
    // mark.
    const Row rows[] = {
        {"interleaved", {10, 20, 30}, {20, 25, 40}, {{10, 'd'}, {20, 's'}, {25, 's'}, {30, 'd'}, {40, 's'}}, {20}},
        {"same times: each once, the source's contents", {10, 20}, {10, 20}, {{10, 's'}, {20, 's'}}, {10, 20}},
        {"source before", {30, 40}, {10, 20}, {{10, 's'}, {20, 's'}, {30, 'd'}, {40, 'd'}}, {}},
        {"source marker compared without bit 31",
         {10, 20, 30},
         {M | 20, 25},
         {{10, 'd'}, {M | 20, 's'}, {25, 's'}, {30, 'd'}},
         {20}},
        {"out of order records are set aside", {10, 30, 20}, {15, 5}, {{10, 'd'}, {15, 's'}, {30, 'd'}}, {5, 20}},
        {"appended after the end", {10, 20}, {30, 40}, {{10, 'd'}, {20, 'd'}, {30, 's'}, {40, 's'}}, {}},
        {"appended after a marker end", {10, M | 20}, {21}, {{10, 'd'}, {M | 20, 'd'}, {21, 's'}}, {}},
        {"largest key", {10, 0x7FFFFFFF}, {20}, {{10, 'd'}, {20, 's'}, {0x7FFFFFFF, 'd'}}, {}},
    };
    for (const Row& r : rows) {
        QTemporaryDir d;
        const QString dest = d.path() + "/D.QDL", src = d.path() + "/NEW.QDL";
        writeFile(dest, dataOf(r.dest, 'd'));
        writeFile(src, dataOf(r.source, 's'));
        EXPECT_TRUE(InsertByTime(dest, src, RS)) << r.what;
        EXPECT_EQ(content(readFile(dest)), r.expected) << r.what;
        EXPECT_EQ(times(readFile(d.path() + "/REJECTED_D.QDL"), RS), r.rejected) << r.what;
        EXPECT_EQ(readFile(src), dataOf(r.source, 's')) << r.what;
    }
}

TEST_F(FileMaint, ReReadRecordsOfTheSameContentsAreNotSetAside)
{
    writeFile(path("D.QDL"), dataOf({10, 20}, 'x'));
    writeFile(path("S"), dataOf({10, 20, 30}, 'x'));
    EXPECT_TRUE(InsertByTime(path("D.QDL"), path("S"), RS));
    EXPECT_EQ(times(readFile(path("D.QDL")), RS), Times({10, 20, 30}));
    EXPECT_FALSE(QFileInfo::exists(path("REJECTED_D.QDL")));
}

TEST_F(FileMaint, AppendNeedsNoWorkFileOfTheMainFile)
{
    writeFile(path("D.QDL"), dataOf({10, 20}, 'd'));
    writeFile(path("S"), dataOf({30, 40}, 's'));
    std::set<QString> opened;
    {
        // The hook returns 0 throughout, so it watches without failing anything. The source starts
        // at 30, after the destination's last time 20, so its records can go straight to the end
        // of D.QDL. A rewrite would show up as a further name among the opened files.
        TVLFileFaultScope watch([&](TVLFileOp op, const QString& p) {
            if (op == TVLFileOp::Open)
                opened.insert(QFileInfo(p).fileName());
            return 0;
        });
        EXPECT_TRUE(InsertByTime(path("D.QDL"), path("S"), RS));
    }
    EXPECT_EQ(readFile(path("D.QDL")), dataOf({10, 20}, 'd') + dataOf({30, 40}, 's'));
    EXPECT_EQ(opened, std::set<QString>({"D.QDL", "S"}));
}

// A file that is rewritten keeps the bytes of a partial record at its end in the side
// file, filled up to a whole record, with a trace line; none of them vanish.
TEST_F(FileMaint, ARewriteKeepsAPartialRecordInTheSideFile)
{
    const QByteArray part = QByteArray("\x11\x22\x33", 3), pad = QByteArray(RS - 3, '\0');
    struct Row {
        const char* what;
        QByteArray main, other;
        std::function<bool(const QString& main, const QString& other, TVLTrace* trace)> run;
        QByteArray mainAfter, side;
    };
    auto merge = [](const QString& m, const QString& o, TVLTrace* t) { return InsertByTime(m, o, RS, t); };
    auto events = [](const QString& m, const QString& o, TVLTrace* t) { return InsertLOGByTimeV6(m, o, RS, t); };
    // In the second row the partial record belongs to the source, yet it goes to the side file of
    // the main file. In the last row the event at 20 becomes a marker, M | 20 followed by four
    // zero bytes, between 10 and 30.
    const Row rows[] = {
        {"merge", dataOf({10, 30}, 'd') + part, dataOf({20}, 's'), merge, dataOf({10}, 'd') + dataOf({20}, 's') +
         dataOf({30}, 'd'), part + pad},
        {"merge of a source with a partial record", dataOf({10, 30}, 'd'), dataOf({20}, 's') + part, merge,
         dataOf({10}, 'd') + dataOf({20}, 's') + dataOf({30}, 'd'), part + pad},
        {"append", dataOf({10}, 'd') + part, dataOf({20}, 's'), merge, dataOf({10}, 'd') + dataOf({20}, 's'),
         part + pad},
        {"event insertion", dataOf({10, 30}, 'd') + part, records({20}, VLX_LOG_SIZE, 'e'), events,
         dataOf({10}, 'd') + le32(M | 20) + QByteArray(RS - 4, '\0') + dataOf({30}, 'd'), part + pad},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        QTemporaryDir d;
        const QString main = d.path() + "/D.QDL", other = d.path() + "/N.QDL";
        writeFile(main, r.main);
        if (!r.other.isEmpty())
            writeFile(other, r.other);
        TVLTrace trace;
        trace.Directory = d.path();
        trace.FileName = "trace.txt";
        trace.TraceLevel = 1;
        ASSERT_TRUE(r.run(main, other, &trace));
        EXPECT_EQ(readFile(main).toHex(' '), r.mainAfter.toHex(' '));
        EXPECT_EQ(readFile(d.path() + "/REJECTED_D.QDL").toHex(' '), r.side.toHex(' '));
        const QByteArray log = readFile(d.path() + "/trace.txt");
        EXPECT_TRUE(log.contains("partial record of 3 bytes")) << log.toStdString();
    }
}

// Records cut at a size that does not divide the file would be scattered over the file
// and its side file beyond repair: validation leaves such a file as it is, even where
// its records would be rejected, and says why in the trace.
TEST_F(FileMaint, ValidationLeavesAFileTheRecordSizeDoesNotDivideAsItIs)
{
    const QByteArray part = QByteArray("\x11\x22\x33", 3);
    struct Row {
        const char* what;
        QByteArray bytes;
        int size;
    };
    QByteArray probe;  // 336 sound 8-byte records
    for (quint32 i = 0; i < 336; ++i)
        probe += dataOf({200000000 + 900 * i}, char('a' + i % 20));
    // The remainders decide: 27 bytes leave 3 at size 8, 336 * 8 = 2688 bytes leave 8 at size 10,
    // and 18 bytes leave 2 at size 4. The time 100 in the first row would be rejected if the
    // records were checked, so it shows that the size test comes first.
    const Row rows[] = {
        {"a partial record at the end", dataOf({200000000, 100, 300000000}, 'v') + part, RS},
        {"10-byte records read from 8-byte ones", probe, 10},
        {"4-byte records read from three 6-byte ones", records({200000000, 100, 300000000}, 6, 'w'), 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        QTemporaryDir d;
        const QString file = d.path() + "/D.QDL";
        writeFile(file, r.bytes);
        TVLTrace trace;
        trace.Directory = d.path();
        trace.FileName = "trace.txt";
        trace.TraceLevel = 1;
        const TVLValidateResult v = ValidateRecordFile(file, r.size, NOW, &trace);
        EXPECT_TRUE(v.Ok);
        // SizeMisfit comes with Ok set: leaving the file alone counts as success, not as a
        // failure.
        EXPECT_TRUE(v.SizeMisfit);
        EXPECT_TRUE(v.Untouched());
        EXPECT_EQ(v.Rejected, 0);
        EXPECT_EQ(readFile(file), r.bytes);
        EXPECT_EQ(entries(d.path()), "D.QDL,trace.txt");
        EXPECT_TRUE(readFile(d.path() + "/trace.txt").contains("no whole number of")) << readFile(d.path() + "/trace.txt").toStdString();
        EXPECT_EQ(ValidateFileV6(file, r.size), 0);
        EXPECT_EQ(readFile(file), r.bytes);
    }
}

// Event-log items of one second (a recording's start and its interval entry) are in
// order; a data file's records of one second are not.
TEST_F(FileMaint, EventLogItemsMayShareATime)
{
    const QByteArray log = records({200000000, 200000000, 200000900, 200000900, 200000900, 300000000}, VLX_LOG_SIZE, 'e');
    writeFile(path("L.LOG"), log);
    const TVLValidateResult r = ValidateEventLog(path("L.LOG"), NOW);
    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(r.Rejected, 0);
    EXPECT_EQ(r.NumOfRec, 6);
    EXPECT_EQ(readFile(path("L.LOG")), log);
    EXPECT_EQ(entries(dir.path()), "L.LOG");

    // Falling times, and those past the clock, still go aside.
    const QByteArray bad = records({200000000, 200000000, 150000000, 200000000, NOW + 5}, VLX_LOG_SIZE, 'f');
    // The first two 200000000 pass, as equal times are allowed here. 150000000 is lower than the
    // last one kept and goes aside, the next 200000000 equals the last one kept and passes, and
    // NOW + 5 is past the limit.
    writeFile(path("M.LOG"), bad);
    const TVLValidateResult b = ValidateEventLog(path("M.LOG"), NOW);
    EXPECT_EQ(b.Rejected, 2);
    EXPECT_EQ(times(readFile(path("M.LOG")), VLX_LOG_SIZE), Times({200000000, 200000000, 200000000}));
    EXPECT_EQ(times(readFile(path("REJECTED_M.LOG")), VLX_LOG_SIZE), Times({150000000, NOW + 5}));

    // The same times in a data file: the second of each second goes aside.
    writeFile(path("D.QDL"), records({200000000, 200000000, 300000000}, VLX_LOG_SIZE, 'd'));
    EXPECT_EQ(ValidateRecordFile(path("D.QDL"), VLX_LOG_SIZE, NOW).Rejected, 1);
}

// Two event logs of one recording merged: items of one second are all kept, an item
// read again is kept once, and nothing goes to the side file.
TEST_F(FileMaint, EventLogsMergeWithItemsOfOneSecond)
{
    const int L = VLX_LOG_SIZE;
    struct Row {
        const char* what;
        QByteArray main, read, merged;
    };
    const QByteArray start = records({200000000}, L, 's'), delta = records({200000000}, L, 'd'),
                     later = records({200000900}, L, 'l'), other = records({200000900}, L, 'o');
    // Items count as the same when time and contents agree. In the third row the main file has the
    // interval entry alone; the start is put before it and the entry is kept once. In the fourth,
    // 'l' and 'o' share the time 200000900 but differ, so both stay, the one just read coming
    // first.
    const Row rows[] = {
        {"the same items read again", start + delta, start + delta, start + delta},
        {"the same items and one more", start + delta, start + delta + later, start + delta + later},
        {"a start read after its interval entry", delta, start + delta, start + delta},
        {"two events of one second on either side", start + later, start + other, start + other + later},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        QTemporaryDir d;
        writeFile(d.path() + "/L.LOG", r.main);
        writeFile(d.path() + "/N.LOG", r.read);
        ASSERT_TRUE(InsertLogByTime(d.path() + "/L.LOG", d.path() + "/N.LOG"));
        EXPECT_EQ(content(readFile(d.path() + "/L.LOG"), L), content(r.merged, L));
        EXPECT_FALSE(QFileInfo::exists(d.path() + "/REJECTED_L.LOG"));
    }
    // The same merge of data records keeps one record per second.
    writeFile(path("L.LOG"), start + delta);
    writeFile(path("N.LOG"), start + delta);
    // Here the delta record has the same time as the start before it and drops out of the merged
    // file, while the two start records are equal and become one.
    ASSERT_TRUE(InsertByTime(path("L.LOG"), path("N.LOG"), L));
    EXPECT_EQ(readFile(path("L.LOG")), start);
}

// The usual case, a recording none of whose records is rejected, costs one read: no
// work copy, no write, no rename.
TEST_F(FileMaint, ValidationOfACleanFileOnlyReadsIt)
{
    const QByteArray clean = dataOf({200000000, 300000000, 400000000}, 'c');
    writeFile(path("D.QDL"), clean);
    std::vector<std::string> ops;
    {
        TVLFileFaultScope watch([&](TVLFileOp op, const QString& p) {
            if (op != TVLFileOp::Read && op != TVLFileOp::List)
                ops.push_back(std::to_string(int(op)) + " " + QFileInfo(p).fileName().toStdString());
            return 0;
        });
        const TVLValidateResult r = ValidateRecordFile(path("D.QDL"), RS, NOW);
        EXPECT_TRUE(r.Ok);
        EXPECT_EQ(r.Rejected, 0);
    }
    // One open of D.QDL is the complete list, reads and folder listings being left out by the
    // hook. A work file, a write or a rename would add an entry.
    EXPECT_EQ(ops, std::vector<std::string>({std::to_string(int(TVLFileOp::Open)) + " D.QDL"}));
    EXPECT_EQ(readFile(path("D.QDL")), clean);
}

// A file long enough to be checked in pieces side by side: a clean one is only counted,
// the sink seeing every record once; one with a record set back just before a piece
// begins (for two, three and four pieces) and one just after that only the record set
// back lets pass keeps and sets aside exactly what one walk through the file does.
TEST_F(FileMaint, ValidationOfALargeFileInPiecesIsOneWalksResult)
{
    constexpr int N = 300000;
    Times t(N);
    // Times rise by 10 from 200000000 to 202999990, below NOW, so the first check has nothing to
    // reject.
    for (int i = 0; i < N; ++i)
        t[size_t(i)] = 200000000u + quint32(i) * 10;
    writeFile(path("D.QDL"), dataOf(t, 'c'));
    // Pieces are checked side by side and share these counters, so they are atomic. Comparing the
    // sum of the times as well as the count catches one record seen twice while another is missed.
    // The sum is about 60 million million and needs 64 bits.
    std::atomic<qint64> seen{0}, sum{0};
    std::atomic<bool> outside{false};
    bool whole = false;
    const auto sink = [&](int piece, const uchar* run, int count) {
        outside = outside || piece < 0 || piece >= VL_MAX_PIECES;
        seen += count;
        for (int r = 0; r < count; ++r)
            sum += VLRecordKey(run + qsizetype(r) * RS);
    };
    EXPECT_EQ(ValidateFileV6(path("D.QDL"), RS, sink, whole), 0);
    EXPECT_TRUE(whole);
    EXPECT_FALSE(outside);
    EXPECT_EQ(seen, N);
    qint64 expected = 0;
    for (quint32 v : t)
        expected += v;
    EXPECT_EQ(sum, expected);

    // The positions are those where 300000 records split into two, three and four pieces. For b =
    // 75000, record 74998 has 200749980, 74999 becomes 200749970 and 75000 becomes 200749975. One
    // walk rejects both, as neither is above 200749980. A piece starting at 75000 that looked just
    // at the record before it would take 200749975 as an increase over 200749970, so the last kept
    // time has to count across the joint.
    for (int b : {75000, 100000, 150000, 200000, 225000}) {
        t[size_t(b - 1)] = t[size_t(b - 3)];
        t[size_t(b)] = t[size_t(b - 2)] - 5;
    }
    Times kept, rejected;
    // A plain walk gives the expected split. These times have no bit 31, so they are compared
    // directly; two records at each of five places fail, 10 altogether.
    quint32 last = 0;
    for (quint32 v : t) {
        if (v > VLX_VALID_TIME_MIN && v < NOW && v > last) {
            kept.push_back(v);
            last = v;
        } else {
            rejected.push_back(v);
        }
    }
    writeFile(path("D.QDL"), dataOf(t, 'c'));
    const TVLValidateResult r = ValidateRecordFile(path("D.QDL"), RS, NOW);
    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(r.NumOfRec, N);
    EXPECT_EQ(r.Rejected, qint64(rejected.size()));
    EXPECT_EQ(times(readFile(path("D.QDL")), RS), kept);
    EXPECT_EQ(times(readFile(path("REJECTED_D.QDL")), RS), rejected);
}

TEST_F(FileMaint, MergeEdgeCases)
{
    EXPECT_FALSE(InsertByTime(path("D.QDL"), path("missing"), RS));
    writeFile(path("S"), dataOf({10, 20}, 's'));
    EXPECT_TRUE(InsertByTime(path("D.QDL"), path("S"), RS));  // a missing destination becomes a copy
    EXPECT_EQ(readFile(path("D.QDL")), readFile(path("S")));
    writeFile(path("E"), "");
    EXPECT_FALSE(InsertByTime(path("D.QDL"), path("E"), RS));  // nothing to merge
    EXPECT_FALSE(InsertByTime(path("D.QDL"), path("S"), 3));
    writeFile(path("Z"), "");
    EXPECT_FALSE(InsertByTime(path("Z"), path("S"), 0));
    // The main file copied from Windows in lower case is merged into, not doubled.
    writeFile(path("dl1a2b03.qdl"), dataOf({10}, 'd'));
    EXPECT_TRUE(InsertByTime(path("DL1A2B03.QDL"), path("S"), RS));
    EXPECT_EQ(times(readFile(path("dl1a2b03.qdl")), RS), Times({10, 20}));
    EXPECT_FALSE(QFileInfo::exists(path("DL1A2B03.QDL")));
}

TEST_F(FileMaint, FixedNamesOfOtherProgramsAreLeftAlone)
{
    writeFile(path("DATA.TMP"), "another program's");
    writeFile(path("NEU.QDL"), "another program's");
    // 20 falls between 10 and 30, and the event 15 between 10 and 20, so neither call can just
    // append and both have to rewrite D.QDL. A work file for that must not take one of the two
    // fixed names.
    writeFile(path("D.QDL"), dataOf({10, 30}, 'd'));
    writeFile(path("S"), dataOf({20}, 's'));
    writeFile(path("L"), records({15}, 32));
    EXPECT_TRUE(InsertByTime(path("D.QDL"), path("S"), RS));
    EXPECT_TRUE(InsertLOGByTimeV6(path("D.QDL"), path("L"), RS));
    EXPECT_EQ(readFile(path("DATA.TMP")), "another program's");
    EXPECT_EQ(readFile(path("NEU.QDL")), "another program's");
    EXPECT_EQ(times(readFile(path("D.QDL")), RS), Times({10, M | 15, 20, 30}));
}

// ---- Events into the data file ----

TEST_F(FileMaint, EventsBecomeMarkersAndMeasurementsWin)
{
    writeFile(path("D.QDL"), dataOf({10, 20, 30}, 'd'));
    const QByteArray log = records({15, 30}, 32, 'e');
    writeFile(path("L.LOG"), log);
    // The event at 15 meets no record and becomes a marker, its time with bit 31 set and the rest
    // zero. The event at 30 meets a measurement, which stays as it is, and no marker is added.
    EXPECT_TRUE(InsertLOGByTimeV6(path("D.QDL"), path("L.LOG"), RS));
    EXPECT_EQ(content(readFile(path("D.QDL"))),
              (std::vector<std::pair<quint32, char>>{{10, 'd'}, {M | 15, '\0'}, {20, 'd'}, {30, 'd'}}));
    EXPECT_EQ(readFile(path("L.LOG")), log);
}

TEST_F(FileMaint, EventInsertionTable)
{
    struct Row {
        const char* what;
        int recSize;
        Times data, log, expected;
    };
    // A time gets at most one marker: three events at 15 add one, and an existing M | 15 gets no
    // second. In the fourth row M | 20 counts as 20 and gives way to the measurement, while M | 12
    // counts as 12 and is inserted although the log lists it after the later time.
    const Row rows[] = {
        {"several events of one time give one marker", RS, {10, 20}, {15, 15, 15}, {10, M | 15, 20}},
        {"events before and after", RS, {10, 20}, {5, 25}, {M | 5, 10, 20, M | 25}},
        {"an existing marker of the same time stays alone", RS, {10, M | 15, 20}, {15}, {10, M | 15, 20}},
        {"event times with bit 31 compare without it", RS, {10, 20}, {M | 20, M | 12}, {10, M | 12, 20}},
        {"records larger than 128 bytes", 200, {10, 20}, {15}, {10, M | 15, 20}},
        {"records of only a time", 4, {10, 20}, {15}, {10, M | 15, 20}},
    };
    for (const Row& r : rows) {
        QTemporaryDir d;
        const QString data = d.path() + "/D.QDL", log = d.path() + "/L.LOG";
        writeFile(data, records(r.data, r.recSize, 'd'));
        writeFile(log, records(r.log, 32, 'e'));
        EXPECT_TRUE(InsertLOGByTimeV6(data, log, r.recSize)) << r.what;
        const QByteArray out = readFile(data);
        EXPECT_EQ(times(out, r.recSize), r.expected) << r.what;
        EXPECT_EQ(out.size() % r.recSize, 0) << r.what;
        // A new marker is zero but for its time.
        const std::set<quint32> before(r.data.begin(), r.data.end());
        for (int at = 0; at + r.recSize <= out.size(); at += r.recSize) {
            // The set holds stored times with bit 31, so a marker that was there before, with its
            // 'd' fill, is skipped. At size 4 nothing follows the time, so there is nothing to
            // compare.
            if (!before.count(rd32(out, at)) && r.recSize > 4) {
                EXPECT_EQ(out.mid(at + 4, r.recSize - 4), QByteArray(r.recSize - 4, '\0')) << r.what;
            }
        }
    }
}

TEST_F(FileMaint, EventInsertionNeedsBothFiles)
{
    writeFile(path("D.QDL"), dataOf({10}, 'd'));
    EXPECT_FALSE(InsertLOGByTimeV6(path("D.QDL"), path("missing"), RS));
    writeFile(path("L"), QByteArray(31, 'e'));  // not one whole item
    EXPECT_FALSE(InsertLOGByTimeV6(path("D.QDL"), path("L"), RS));
    writeFile(path("L"), records({15}, 32));
    EXPECT_FALSE(InsertLOGByTimeV6(path("missing"), path("L"), RS));
    EXPECT_FALSE(InsertLOGByTimeV6(path("D.QDL"), path("L"), 2));
    EXPECT_EQ(readFile(path("D.QDL")), dataOf({10}, 'd'));
}

// ---- Faults at every step ----

namespace {

// Runs op once to count the file operations it makes, then once per operation with that
// operation failing, each time on fresh files; check sees the outcome.
void everyFault(const std::function<void(const QString& dir)>& setUp,
                const std::function<bool(const QString& dir)>& op,
                const std::function<void(const QString& dir, bool result, int fault)>& check)
{
    int total = 0;
    {
        QTemporaryDir d;
        setUp(d.path());
        // The comma expression counts the operation and returns 0, so this run succeeds and gives
        // the number of operations. The scope ends before the loop, which sets hooks of its own.
        TVLFileFaultScope count([&](TVLFileOp, const QString&) { return ++total, 0; });
        ASSERT_TRUE(op(d.path()));
    }
    // If the hook were not called, total would be 0, the loop would not run and the test would
    // pass without checking anything.
    ASSERT_GT(total, 3);
    for (int fault = 1; fault <= total; ++fault) {
        QTemporaryDir d;
        setUp(d.path());
        int n = 0;
        bool result;
        {
            // Exactly one operation fails, the one whose number equals fault; those after it go
            // through, clean-up included. The numbers fit the counting run because setUp makes the
            // same files again.
            TVLFileFaultScope inject([&](TVLFileOp, const QString&) { return ++n == fault ? EIO : 0; });
            result = op(d.path());
        }
        check(d.path(), result, fault);
        // Whatever happened, no work file is left behind.
        EXPECT_FALSE(QString::fromStdString(entries(d.path())).contains(VL_WORKFILE_SUFFIX)) << "fault " << fault;
    }
}

}  // namespace

TEST(FileMaintFaults, MergeLeavesTheMainFileWholeAndTheNewFileInPlace)
{
    const QByteArray dest = dataOf({10, 20, 30}, 'd'), source = dataOf({20, 25, 40}, 's');
    QByteArray merged;
    {
        QTemporaryDir d;
        writeFile(d.path() + "/D.QDL", dest);
        writeFile(d.path() + "/S", source);
        ASSERT_TRUE(InsertByTime(d.path() + "/D.QDL", d.path() + "/S", RS));
        merged = readFile(d.path() + "/D.QDL");
    }
    everyFault(
        [&](const QString& d) {
            writeFile(d + "/D.QDL", dest);
            writeFile(d + "/S", source);
        },
        [](const QString& d) { return InsertByTime(d + "/D.QDL", d + "/S", RS); },
        [&](const QString& d, bool result, int fault) {
            const QByteArray now = readFile(d + "/D.QDL");
            EXPECT_TRUE(now == dest || now == merged) << "fault " << fault;
            if (result) {
                EXPECT_EQ(now, merged) << "fault " << fault;
            }
            EXPECT_EQ(readFile(d + "/S"), source) << "fault " << fault;
            // The replaced destination record of time 20 is somewhere.
            if (now == merged) {
                // This also covers runs that report failure. The old record of time 20 must
                // therefore be in the side file before the merged file replaces the main one; in
                // the other order a fault in between would lose it.
                EXPECT_EQ(times(readFile(d + "/REJECTED_D.QDL"), RS), Times({20})) << "fault " << fault;
            }
        });
}

TEST(FileMaintFaults, AppendRollsBack)
{
    // The main file ends in 4 bytes of a partial record, which are gone from it after a successful
    // append. After a failure the file must be back to its full 20 bytes, tail included.
    const QByteArray dest = dataOf({10, 20}, 'd') + "tail", source = dataOf({30, 40}, 's');
    const QByteArray appended = dataOf({10, 20}, 'd') + source;
    everyFault(
        [&](const QString& d) {
            writeFile(d + "/D.QDL", dest);
            writeFile(d + "/S", source);
        },
        [](const QString& d) { return InsertByTime(d + "/D.QDL", d + "/S", RS); },
        [&](const QString& d, bool result, int fault) {
            // This is stricter than for the merge: a false result has to mean the old bytes, so a
            // step that fails after the main file was changed must be undone.
            EXPECT_EQ(readFile(d + "/D.QDL"), result ? appended : dest) << "fault " << fault;
            EXPECT_EQ(readFile(d + "/S"), source) << "fault " << fault;
        });
}

TEST(FileMaintFaults, CopyToAMissingDestination)
{
    const QByteArray source = dataOf({30, 40}, 's');
    everyFault([&](const QString& d) { writeFile(d + "/S", source); },
               [](const QString& d) { return InsertByTime(d + "/D.QDL", d + "/S", RS); },
               [&](const QString& d, bool result, int fault) {
                   // After a failure the destination may be missing but not partly written. After
                   // success it has to exist, since a missing file reads as empty and would not
                   // equal the source.
                   if (result || QFileInfo::exists(d + "/D.QDL")) {
                       EXPECT_EQ(readFile(d + "/D.QDL"), source) << "fault " << fault;
                   }
                   EXPECT_EQ(readFile(d + "/S"), source) << "fault " << fault;
               });
}

TEST(FileMaintFaults, ValidationLosesNoRecord)
{
    const QByteArray original = dataOf({200000000, 100, 300000000, 250000000}, 'v');
    const QByteArray validated = dataOf({200000000, 300000000}, 'v');
    everyFault(
        [&](const QString& d) { writeFile(d + "/D.QDL", original); },
        [](const QString& d) { return ValidateRecordFile(d + "/D.QDL", RS, NOW).Ok; },
        [&](const QString& d, bool result, int fault) {
            const QByteArray now = readFile(d + "/D.QDL");
            EXPECT_TRUE(now == original || now == validated) << "fault " << fault;
            if (result) {
                EXPECT_EQ(now, validated) << "fault " << fault;
            }
            // Once the main file has lost 100 and 250000000 they must be in the side file, even if
            // the run reports failure.
            if (now == validated) {
                EXPECT_EQ(times(readFile(d + "/REJECTED_D.QDL"), RS), Times({100, 250000000})) << "fault " << fault;
            }
        });
}

TEST(FileMaintFaults, EventInsertion)
{
    const QByteArray data = dataOf({10, 20, 30}, 'd'), log = records({15}, 32, 'e');
    const QByteArray marked = dataOf({10}, 'd') + records({M | 15}, RS, '\0') + dataOf({20, 30}, 'd');
    everyFault(
        [&](const QString& d) {
            writeFile(d + "/D.QDL", data);
            writeFile(d + "/L", log);
        },
        [](const QString& d) { return InsertLOGByTimeV6(d + "/D.QDL", d + "/L", RS); },
        [&](const QString& d, bool result, int fault) {
            const QByteArray now = readFile(d + "/D.QDL");
            EXPECT_TRUE(now == data || now == marked) << "fault " << fault;
            if (result) {
                EXPECT_EQ(now, marked) << "fault " << fault;
            }
            EXPECT_EQ(readFile(d + "/L"), log) << "fault " << fault;
        });
}

// ---- Random input ----

TEST(FileMaintRandom, RandomFilesNeverCrashAndLoseNoRecord)
{
    // A fixed seed makes a failing round come up again on the next run.
    QRandomGenerator rng(11);
    for (int round = 0; round < 80; ++round) {
        QTemporaryDir d;
        // The upper end is left out, so sizes run from 1 to 39. Sizes 1 to 3 cannot hold a time
        // and try how the functions deal with that.
        const int rs = int(rng.bounded(1, 40));
        auto randomBytes = [&] {
            QByteArray b(int(rng.bounded(0, 400)), '\0');
            for (char& c : b)
                c = char(rng.bounded(256));
            return b;
        };
        const QByteArray a = randomBytes(), b = randomBytes(), l = randomBytes();
        writeFile(d.path() + "/A", a);
        writeFile(d.path() + "/B", b);
        writeFile(d.path() + "/L", l);
        ValidateRecordFile(d.path() + "/A", rs, quint32(rng.generate()));
        // Counted after validation, which may have moved records from A to REJECTED_A; sideBefore
        // takes those out of the sum below.
        const qint64 wholeA = readFile(d.path() + "/A").size() / rs, wholeB = b.size() / rs;
        // A partial record at the end of either file goes to the side file as one more.
        const qint64 tails = (readFile(d.path() + "/A").size() % rs != 0) + (b.size() % rs != 0);
        const qint64 sideBefore = readFile(d.path() + "/REJECTED_A").size() / std::max(rs, 1);
        const bool merged = InsertByTime(d.path() + "/A", d.path() + "/B", rs);
        if (merged && rs >= 4) {
            // Every record is in the result or set aside (equal re-reads excepted).
            const qint64 out = readFile(d.path() + "/A").size() / rs;
            const qint64 side = readFile(d.path() + "/REJECTED_A").size() / rs - sideBefore;
            // A record of either input may end up in one place at most, and a partial record is
            // filled up to count as one more.
            EXPECT_LE(out + side, wholeA + wholeB + tails);
            // Equal records of both files are kept once, so the sum can fall below wholeA +
            // wholeB. With 3 records in A and the same 3 in B it is 3, the larger of the two
            // counts.
            EXPECT_GE(out + side, std::max(wholeA, wholeB));
        }
        InsertLOGByTimeV6(d.path() + "/A", d.path() + "/L", rs);
        GetLastTimeFromDTA(d.path() + "/A", rs);
    }
}
