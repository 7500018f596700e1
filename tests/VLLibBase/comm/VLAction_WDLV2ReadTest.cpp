// The read-out action against a scripted logger: the order of its requests, whole
// records and items only, resuming a failed data request from the time after the last
// stored record, reading a failed event log again without doubling it, refreshed
// attempts, a record size that does not fit the channels, file faults, late replies.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "VLAction_WDLV2Read.h"
#include "VLDecl_WDLV2.h"
#include "VLFileIO.h"
#include "VLFiles.h"
#include "VLTarget_WDLV2.h"
#include "WDBReadRig.h"

using namespace wdbread;

namespace {

constexpr int REC = 24;  // 10 recorded analog inputs and the time

// n records of REC bytes from time t on, one second apart; the values tell them apart.
QByteArray Records(uint32_t t, int n, int step = 1)
{
    QByteArray b;
    for (int i = 0; i < n; ++i) {
        b += LE32(t + uint32_t(i * step));
        for (int k = 0; k < REC - 4; ++k)
            b += char((i * 7 + k) & 0xFF);
    }
    return b;
}

// An event-log item as the logger sends it: a logger item (kind 5).
QByteArray LogItem(uint32_t t, uint8_t action, const QByteArray& text = "REC")
{
    QByteArray b = LE32(t) + LE16(0x4142) + char(5) + char(action) + LE32(t) + LE16(7) + LE16(9);
    QByteArray txt = text.left(16);
    txt.resize(16, '\0');
    return b + txt;
}

QByteArray LogItems(uint32_t t, int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b += LogItem(t + uint32_t(i / 2), uint8_t(16 + i));  // two items share every second
    return b;
}

QByteArray LogInfo(int n, uint32_t first, uint32_t last)
{
    return LE32(uint32_t(n)) + LE32(first) + LE32(last);
}

class ReadWDB : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        dta.SetPath(dir.filePath("A0M12340.WDL"));
        log.SetPath(dir.filePath("A0M12340.LOG"));
        target.MAIN.iNumOfAI = 10;
        target.READ.iMaskAI = 0x3FF;
        target.READ.iRecSizeWithT = REC;
        read.SetTargetWDL(&target);
        read.SetFileDTA(&dta);
        read.SetFileLOG(&log);
        read.SetStartTime(1000);
        read.SetStopTime(100000);
        rig.Attach(read);
        read.OnActionOK = [this](TVLAction*, int, int) { results.push_back("ok"); };
        read.OnActionError = [this](TVLAction*, int step, int info) {
            results.push_back("error " + std::to_string(step) + " " + std::to_string(info));
        };
        read.OnActionReset = [this](TVLAction*, int step, int info) { resets.push_back(info); };
        read.OnActionMessage = [this](TVLAction*, const QString& m) { messages.push_back(m); };
    }

    // Lets every pause pass.
    void Pauses()
    {
        while (rig.Pause()) {
        }
    }
    void StartAndAsk()
    {
        read.Start();
        Pauses();
    }
    QByteArray File(const TVLCustomFile& f) const
    {
        QFile q(f.GetPath());
        return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    TRig rig;
    TVLTarget_WDLV2 target;
    TVLFileDTA dta;
    TVLFileLOG log;
    TVLReadWDB read;
    std::vector<std::string> results;
    std::vector<int> resets;
    std::vector<QString> messages;
};

}  // namespace

TEST_F(ReadWDB, AReplyOf960BytesAdvancesBy40RecordsAndGoesOnWithNext)
{
    StartAndAsk();
    ASSERT_EQ(rig.Last().Command, WDCB_DATA_DTA_READ);
    EXPECT_EQ(rig.Last().Payload, LE32(1000) + LE16(1000));
    EXPECT_EQ(rig.Timer.Interval(), 12000);
    const QByteArray first = Records(1000, 40);
    rig.Reply(WDCB_DATA_DTA_READ, first);
    EXPECT_EQ(read.Count(), 40);
    EXPECT_EQ(read.ActTime(), 1040u);
    EXPECT_EQ(dta.Last(), 1039u);
    Pauses();
    EXPECT_EQ(rig.Last().Command, WDCB_DATA_DTA_READ_NEXT);
    EXPECT_EQ(rig.Timer.Interval(), 16000);
    rig.Nak();
    Pauses();
    EXPECT_EQ(rig.Last().Command, WDCB_DATA_LOG_INFO);
    rig.Reply(WDCB_DATA_LOG_INFO, LogInfo(0, 0, 0));
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
    EXPECT_EQ(File(dta), first);
    EXPECT_EQ(read.RecordsStored(), 40);
}

TEST_F(ReadWDB, StartAfterStopSkipsTheDataPart)
{
    read.SetStartTime(5000);
    read.SetStopTime(4000);
    StartAndAsk();
    EXPECT_EQ(rig.Commands(), std::vector<int>{WDCB_DATA_LOG_INFO});
}

TEST_F(ReadWDB, ANakToTheFirstDataRequestGoesToTheEventLogWithCountZero)
{
    StartAndAsk();
    rig.Nak();
    Pauses();
    EXPECT_EQ(rig.Last().Command, WDCB_DATA_LOG_INFO);
    EXPECT_EQ(read.Count(), 0);
    rig.Reply(WDCB_DATA_LOG_INFO, LogInfo(0, 0, 0));
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
    EXPECT_EQ(File(dta), "<missing>");
}

TEST_F(ReadWDB, RegisteringTheReaderComesFirst)
{
    read.SetRegisterAccess(true);
    read.SetUser(0x4142);
    read.Start();
    ASSERT_EQ(rig.Last().Command, WDCB_DATA_SET_ID);
    EXPECT_EQ(rig.Last().Payload, LE16(0x4142));
    rig.Ack();
    Pauses();
    EXPECT_EQ(rig.Last().Command, WDCB_DATA_DTA_READ);
}

// The record size must come from a recording whose channels the model knows: anything
// else would misalign every record of the file.
TEST_F(ReadWDB, ARecordSizeThatDoesNotFitTheChannelsStopsBeforeAnyRequest)
{
    struct Row {
        int recSize;
        uint32_t maskAI;
    };
    for (const Row r : {Row{0, 0x3FF}, Row{4, 0}, Row{26, 0x3FF}, Row{24, 0x1FF}}) {
        SCOPED_TRACE(r.recSize);
        results.clear();
        messages.clear();
        rig.Line.Sent.clear();
        target.READ.iRecSizeWithT = r.recSize;
        target.READ.iMaskAI = r.maskAI;
        target.STATUS.iRecStatus = WDDB_REC_RUNNING;  // a recording whose size is unknown
        read.Start();
        EXPECT_EQ(results, std::vector<std::string>{"error 0 " + std::to_string(WDB_INFO_SETUP)});
        EXPECT_TRUE(rig.Line.Sent.empty());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8("Datensatzgröße")));
    }
}

TEST_F(ReadWDB, APacketSizeBelowOneRecordIsRefused)
{
    read.SetPktSize(20);
    read.Start();
    EXPECT_EQ(results, std::vector<std::string>{"error 0 " + std::to_string(WDB_INFO_SETUP)});
    EXPECT_TRUE(rig.Line.Sent.empty());
}

TEST_F(ReadWDB, ADataFileEndingInPartOfARecordIsNotAppendedTo)
{
    QFile f(dta.GetPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Records(1, 2).left(REC + 5));
    f.close();
    StartAndAsk();
    EXPECT_EQ(results, std::vector<std::string>{"error 10 " + std::to_string(WDB_INFO_SETUP)});
    EXPECT_EQ(File(dta).size(), REC + 5);
}

TEST_F(ReadWDB, ANewReadOutIsAppendedBehindTheRecordsAlreadyStored)
{
    const QByteArray old = Records(1, 3);
    QFile f(dta.GetPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old);
    f.close();
    StartAndAsk();
    rig.Reply(WDCB_DATA_DTA_READ, Records(1000, 2));
    EXPECT_EQ(File(dta), old + Records(1000, 2));
}

// Only whole records reach the file. A record cut off at the end of a reply is asked
// for again from its own time, never skipped by going on with "next".
TEST_F(ReadWDB, APartialRecordAtTheEndIsAskedForAgain)
{
    StartAndAsk();
    const QByteArray all = Records(1000, 5);
    rig.Reply(WDCB_DATA_DTA_READ, all.left(2 * REC + 10));
    EXPECT_EQ(read.Count(), 2);
    Pauses();
    ASSERT_EQ(rig.Last().Command, WDCB_DATA_DTA_READ);
    EXPECT_EQ(rig.Last().Payload, LE32(1002) + LE16(1000));
    rig.Reply(WDCB_DATA_DTA_READ, all.mid(2 * REC));
    EXPECT_EQ(File(dta), all);
}

// Only a NAK ends the data: a reply too short to hold one record, with the logger still
// holding newer ones, is a damaged reply, asked for again from the same time.
TEST_F(ReadWDB, AReplyShorterThanOneRecordIsAskedForAgain)
{
    const QByteArray all = Records(1000, 3);
    StartAndAsk();
    rig.Reply(WDCB_DATA_DTA_READ, all.left(REC));
    Pauses();
    rig.Reply(WDCB_DATA_DTA_READ_NEXT, all.mid(REC, REC - 1));
    EXPECT_EQ(resets, std::vector<int>{4});
    ASSERT_EQ(rig.Last().Command, WDCB_DATA_DTA_READ);
    EXPECT_EQ(rig.Last().Payload, LE32(1001) + LE16(1000));
    rig.Reply(WDCB_DATA_DTA_READ, all.mid(REC));
    Pauses();
    rig.Nak();
    Pauses();
    EXPECT_EQ(rig.Last().Command, WDCB_DATA_LOG_INFO);
    EXPECT_EQ(File(dta), all);
}

// The logger answered a data request after its time-out and then the repeated request
// too: the late answer is taken, the duplicate behind it (whose payload holds a 0x15)
// ends neither the pause nor the data part, the next request waits for the pause.
TEST_F(ReadWDB, ADuplicateAnswerBehindALateOneIsNotTaken)
{
    QByteArray all = Records(1000, 30);
    for (int i = 0; i < 30; ++i)
        all[i * REC + 6] = char(NAK);  // a NAK byte inside every record
    StartAndAsk();
    rig.Timeout();  // the first answer is late
    ASSERT_EQ(rig.Last().Command, WDCB_DATA_DTA_READ);
    const size_t requests = rig.Line.Sent.size();
    const size_t pauses = rig.Timer.Starts.size();
    rig.Reply(WDCB_DATA_DTA_READ, all.left(10 * REC));  // the late answer
    rig.Reply(WDCB_DATA_DTA_READ, all.left(10 * REC));  // and the answer to the repeat
    EXPECT_EQ(rig.Line.Sent.size(), requests) << "the next request went out before its pause";
    EXPECT_EQ(rig.Timer.Starts.size(), pauses + 1);  // one pause, not restarted
    EXPECT_EQ(rig.Timer.Interval(), WDB_PAUSE_MS);
    Pauses();
    ASSERT_EQ(rig.Last().Command, WDCB_DATA_DTA_READ_NEXT);
    rig.Reply(WDCB_DATA_DTA_READ_NEXT, all.mid(10 * REC));
    Pauses();
    rig.Nak();
    Pauses();
    EXPECT_EQ(rig.Last().Command, WDCB_DATA_LOG_INFO);
    EXPECT_EQ(File(dta), all);
    EXPECT_EQ(read.RecordsStored(), 30);
}

// The tail of a frame whose start the detector never saw (it was cleared away by the
// next request) holds a 0x15: that is no NAK, and the data part goes on.
TEST_F(ReadWDB, ANakByteInsideAFrameIsNoEndOfTheData)
{
    const QByteArray all = Records(1000, 10);
    StartAndAsk();
    rig.Reply(WDCB_DATA_DTA_READ, all.left(5 * REC));
    Pauses();
    ASSERT_EQ(rig.Last().Command, WDCB_DATA_DTA_READ_NEXT);
    rig.Link.Feed(reinterpret_cast<const uint8_t*>("\x41\x42\x15\x43"), 4);  // the tail of an old frame
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(rig.Last().Command, WDCB_DATA_DTA_READ_NEXT);
    rig.Reply(WDCB_DATA_DTA_READ_NEXT, all.mid(5 * REC));
    Pauses();
    rig.Nak();  // this one stands alone
    Pauses();
    EXPECT_EQ(rig.Last().Command, WDCB_DATA_LOG_INFO);
    EXPECT_EQ(File(dta), all);
}

// A stray byte behind every reply reports the reply again: it must not end the pause.
TEST_F(ReadWDB, BytesBehindAReplyDoNotEndThePause)
{
    StartAndAsk();
    rig.Reply(WDCB_DATA_DTA_READ, Records(1000, 5));
    const size_t requests = rig.Line.Sent.size();
    rig.Link.Feed(reinterpret_cast<const uint8_t*>("\x00"), 1);
    rig.Link.Feed(reinterpret_cast<const uint8_t*>("\x15"), 1);
    EXPECT_EQ(rig.Line.Sent.size(), requests);
    EXPECT_TRUE(rig.Timer.IsActive());
    EXPECT_EQ(rig.Timer.Interval(), WDB_PAUSE_MS);
    EXPECT_TRUE(results.empty());
    Pauses();
    EXPECT_EQ(rig.Last().Command, WDCB_DATA_DTA_READ_NEXT);
}

// A read-out from a time the data file already holds adds only what comes after it.
TEST_F(ReadWDB, AReadOutFromAnEarlierTimeAddsOnlyNewRecords)
{
    const QByteArray all = Records(1000, 10);
    QFile f(dta.GetPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(all.left(4 * REC));
    f.close();
    StartAndAsk();
    rig.Reply(WDCB_DATA_DTA_READ, all);
    EXPECT_EQ(File(dta), all);
    EXPECT_EQ(read.RecordsStored(), 6);
}

// The attempts are given again after every stored reply, from the first run on
// (the program leaves Credit at 0).
TEST_F(ReadWDB, AFailedDataRequestIsRepeatedFromTheTimeAfterTheLastRecord)
{
    const QByteArray all = Records(1000, 30);
    StartAndAsk();
    rig.Reply(WDCB_DATA_DTA_READ, all.left(10 * REC));
    Pauses();
    ASSERT_EQ(rig.Last().Command, WDCB_DATA_DTA_READ_NEXT);
    rig.Timeout();  // the reply was dropped
    EXPECT_EQ(resets, std::vector<int>{4});
    ASSERT_EQ(rig.Last().Command, WDCB_DATA_DTA_READ);
    EXPECT_EQ(rig.Last().Payload, LE32(1010) + LE16(1000));
    EXPECT_EQ(rig.Timer.Interval(), 16000);
    rig.Reply(WDCB_DATA_DTA_READ, all.mid(10 * REC, 10 * REC));
    Pauses();
    rig.Ack();  // a wrong answer is a failed exchange too
    EXPECT_EQ(resets, (std::vector<int>{4, 4}));
    rig.Reply(WDCB_DATA_DTA_READ, all.mid(20 * REC));
    Pauses();
    rig.Nak();
    EXPECT_EQ(File(dta), all);
    EXPECT_EQ(read.Count(), 30);
}

TEST_F(ReadWDB, AttemptsSpentEndTheReadOutKeepingWhatWasStoredAndSayingSo)
{
    StartAndAsk();
    rig.Reply(WDCB_DATA_DTA_READ, Records(1000, 3));
    Pauses();
    for (int i = 0; i < 4; ++i)
        rig.Timeout();
    EXPECT_EQ(resets, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(results, std::vector<std::string>{"error 13 0"});
    EXPECT_EQ(File(dta), Records(1000, 3));
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().contains(QString::fromUtf8("3 Datensätze")));
}

TEST_F(ReadWDB, AClosedConnectionEndsTheReadOutAtOnceKeepingTheRecords)
{
    StartAndAsk();
    rig.Reply(WDCB_DATA_DTA_READ, Records(1000, 3));
    Pauses();
    read.ConnectionClosed();
    EXPECT_EQ(results, std::vector<std::string>{"error 13 " + std::to_string(WDB_INFO_DISCONNECTED)});
    EXPECT_EQ(File(dta), Records(1000, 3));
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().contains(QString::fromUtf8("3 Datensätze")));
}

// A reply that comes after its time-out answers the earlier request; taken for the
// answer of the repeated one it would store records twice.
TEST_F(ReadWDB, ALateReplyToAnEarlierRequestIsDropped)
{
    const QByteArray all = Records(1000, 20);
    StartAndAsk();
    rig.Reply(WDCB_DATA_DTA_READ, all.left(10 * REC));
    Pauses();
    rig.Timeout();  // "next" goes unanswered for now
    ASSERT_EQ(rig.Last().Command, WDCB_DATA_DTA_READ);
    rig.Reply(WDCB_DATA_DTA_READ_NEXT, all.mid(10 * REC));  // the late answer
    EXPECT_TRUE(rig.Timer.IsActive());
    EXPECT_EQ(rig.Timer.Interval(), 16000);
    rig.Reply(WDCB_DATA_DTA_READ, all.mid(10 * REC));
    EXPECT_EQ(File(dta), all);
}

TEST_F(ReadWDB, AWriteErrorEndsTheReadOutInError)
{
    StartAndAsk();
    rig.Reply(WDCB_DATA_DTA_READ, Records(1000, 2));
    Pauses();
    {
        TVLFileFaultScope fault([](TVLFileOp op, const QString&) { return op == TVLFileOp::Write ? ENOSPC : 0; });
        rig.Reply(WDCB_DATA_DTA_READ_NEXT, Records(1002, 2));
    }
    EXPECT_EQ(results, std::vector<std::string>{"error 13 " + std::to_string(WDB_INFO_IO)});
    EXPECT_EQ(File(dta), Records(1000, 2));
}

TEST_F(ReadWDB, BothFilesAreFlushedBeforeTheReadOutEnds)
{
    std::vector<QString> synced;
    TVLFileFaultScope watch([&](TVLFileOp op, const QString& path) {
        if (op == TVLFileOp::Sync)
            synced.push_back(path);
        return 0;
    });
    StartAndAsk();
    rig.Reply(WDCB_DATA_DTA_READ, Records(1000, 2));
    Pauses();
    rig.Nak();
    Pauses();
    rig.Reply(WDCB_DATA_LOG_INFO, LogInfo(1, 1000, 1000));
    Pauses();
    rig.Reply(WDCB_DATA_LOG_READ, LogItem(1000, 16));
    EXPECT_TRUE(synced.empty());
    Pauses();
    rig.Nak();
    ASSERT_EQ(results, std::vector<std::string>{"ok"});
    EXPECT_NE(std::find(synced.begin(), synced.end(), dta.GetPath()), synced.end());
    EXPECT_NE(std::find(synced.begin(), synced.end(), log.GetPath()), synced.end());
}

// ---------------------------------------------------------------- event-log part

TEST_F(ReadWDB, ALoggerWithoutEventLogItemsEndsAfterTheInformation)
{
    read.SetStartTime(2);
    read.SetStopTime(1);
    StartAndAsk();
    rig.Reply(WDCB_DATA_LOG_INFO, LogInfo(0, 0, 0));
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
    EXPECT_EQ(rig.Commands(), std::vector<int>{WDCB_DATA_LOG_INFO});
    EXPECT_EQ(File(log), "<missing>");
}

TEST_F(ReadWDB, TheEventLogIsReadFromItsFirstItemWhateverTheStartTime)
{
    read.SetStartTime(5000);
    read.SetStopTime(4000);
    StartAndAsk();
    rig.Reply(WDCB_DATA_LOG_INFO, LogInfo(4, 0x80000000u | 300, 301));
    EXPECT_EQ(read.fFirstLOG, 300u);
    Pauses();
    ASSERT_EQ(rig.Last().Command, WDCB_DATA_LOG_READ);
    EXPECT_EQ(rig.Last().Payload, LE32(300) + LE16(1000));
}

// The logger's item is stored as the event log holds it: time and kind always, the
// rest laid out by the kind; bit 31 of the times is cleared.
TEST_F(ReadWDB, EventLogItemsAreStoredByTheirKind)
{
    struct Row {
        const char* name;
        QByteArray reply;
        QByteArray stored;
    };
    const QByteArray head = LE32(0x80000000u | 500) + LE16(0x4241);
    const QByteArray storedHead = LE32(500) + LE16(0x4241);
    const QByteArray text24 = "abcdefghijklmnopqrstuvwx";
    const std::vector<Row> rows = {
        {"action", head + char(0) + char(17) + QByteArray(24, 'z'), storedHead + char(0) + char(17) + QByteArray(24, 0)},
        {"long", head + char(1) + LE16(67) + LE32(0x80000000u | 1234) + LE32(0xFFFFFFFEu) + QByteArray(15, 'z'),
         storedHead + char(1) + LE16(67) + LE32(1234) + LE32(0xFFFFFFFEu) + QByteArray(15, 0)},
        {"text", head + char(2) + char('z') + text24, storedHead + char(2) + text24 + char(0)},
        {"logger", head + char(5) + char(33) + LE32(0x80000000u | 77) + LE16(5) + LE16(6) + QByteArray("PROGRAMM 1").leftJustified(16, '\0'),
         storedHead + char(5) + char(33) + LE32(77) + LE16(5) + LE16(6) + QByteArray("PROGRAMM 1").leftJustified(16, '\0')},
        {"other", head + char(9) + QByteArray(25, 'z'), storedHead + char(9) + QByteArray(25, 0)},
    };
    QByteArray reply, stored;
    for (const Row& r : rows) {
        ASSERT_EQ(r.reply.size(), 32) << r.name;
        ASSERT_EQ(r.stored.size(), 32) << r.name;
        reply += r.reply;
        stored += r.stored;
    }
    read.SetStartTime(100001);  // no data part
    StartAndAsk();
    rig.Reply(WDCB_DATA_LOG_INFO, LogInfo(int(rows.size()), 500, 500));
    Pauses();
    rig.Reply(WDCB_DATA_LOG_READ, reply);
    Pauses();
    rig.Nak();
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
    const QByteArray got = File(log);
    ASSERT_EQ(got.size(), stored.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(got.mid(int(i) * 32, 32).toHex(' '), stored.mid(int(i) * 32, 32).toHex(' ')) << rows[i].name;
}

// Items share their seconds: asked again from a time, the event log would lose or
// repeat items. A failed request cuts the file back and reads the log again.
TEST_F(ReadWDB, AFailedEventLogRequestReadsTheLogAgainWithoutDoublingIt)
{
    const QByteArray old = LogItems(10, 2);
    QFile f(log.GetPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old);
    f.close();
    read.SetStopTime(1000);
    read.SetStartTime(1001);  // no data part
    const QByteArray items = LogItems(100, 12);
    StartAndAsk();
    rig.Reply(WDCB_DATA_LOG_INFO, LogInfo(12, 100, 105));
    Pauses();
    rig.Reply(WDCB_DATA_LOG_READ, items.left(5 * 32));
    EXPECT_EQ(read.Count(), 5);
    Pauses();
    ASSERT_EQ(rig.Last().Command, WDCB_DATA_LOG_READ_NEXT);
    rig.Timeout();
    EXPECT_EQ(resets, std::vector<int>{4});
    ASSERT_EQ(rig.Last().Command, WDCB_DATA_LOG_INFO);
    EXPECT_EQ(File(log), old);
    EXPECT_EQ(read.Count(), 0);
    rig.Reply(WDCB_DATA_LOG_INFO, LogInfo(12, 100, 105));
    Pauses();
    ASSERT_EQ(rig.Last().Command, WDCB_DATA_LOG_READ);
    EXPECT_EQ(rig.Last().Payload, LE32(100) + LE16(1000));
    rig.Reply(WDCB_DATA_LOG_READ, items.left(7 * 32));
    Pauses();
    rig.Reply(WDCB_DATA_LOG_READ_NEXT, items.mid(7 * 32));
    Pauses();
    rig.Nak();
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
    EXPECT_EQ(File(log), old + items);
    EXPECT_EQ(read.ItemsStored(), 12);
}

TEST_F(ReadWDB, AnEventLogReplyEndingInPartOfAnItemIsReadAgain)
{
    read.SetStopTime(1000);
    read.SetStartTime(1001);  // no data part
    const QByteArray items = LogItems(100, 4);
    StartAndAsk();
    rig.Reply(WDCB_DATA_LOG_INFO, LogInfo(4, 100, 101));
    Pauses();
    rig.Reply(WDCB_DATA_LOG_READ, items.left(3 * 32 + 5));
    EXPECT_EQ(rig.Last().Command, WDCB_DATA_LOG_INFO);
    rig.Reply(WDCB_DATA_LOG_INFO, LogInfo(4, 100, 101));
    Pauses();
    rig.Reply(WDCB_DATA_LOG_READ, items);
    Pauses();
    rig.Nak();
    EXPECT_EQ(File(log), items);
}

TEST_F(ReadWDB, AnEventLogReplyShorterThanOneItemIsReadAgain)
{
    read.SetStopTime(1000);
    read.SetStartTime(1001);  // no data part
    StartAndAsk();
    rig.Reply(WDCB_DATA_LOG_INFO, LogInfo(4, 100, 101));
    Pauses();
    rig.Reply(WDCB_DATA_LOG_READ, LogItems(100, 1).left(31));
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(resets, std::vector<int>{4});
    EXPECT_EQ(rig.Last().Command, WDCB_DATA_LOG_INFO);
    rig.Reply(WDCB_DATA_LOG_INFO, LogInfo(4, 100, 101));
    Pauses();
    rig.Reply(WDCB_DATA_LOG_READ, LogItems(100, 4));
    Pauses();
    rig.Nak();
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
    EXPECT_EQ(read.ItemsStored(), 4);
}

// A read-out into an event-log file that holds the first items of the logger's log
// already (an earlier read-out of the same recording) adds only the items after them.
TEST_F(ReadWDB, AResumedReadOutStoresNoEventLogItemTwice)
{
    read.SetStopTime(1000);
    read.SetStartTime(1001);  // no data part
    // An earlier read-out stores the first six items.
    StartAndAsk();
    rig.Reply(WDCB_DATA_LOG_INFO, LogInfo(6, 100, 102));
    Pauses();
    rig.Reply(WDCB_DATA_LOG_READ, LogItems(100, 6));
    Pauses();
    rig.Nak();
    ASSERT_EQ(results, std::vector<std::string>{"ok"});
    const QByteArray sixItems = File(log);
    ASSERT_EQ(sixItems.size(), 6 * 32);

    // The logger has four more items now; the read-out reads its log from the start.
    results.clear();
    rig.Line.Sent.clear();
    StartAndAsk();
    rig.Reply(WDCB_DATA_LOG_INFO, LogInfo(10, 100, 104));
    Pauses();
    rig.Reply(WDCB_DATA_LOG_READ, LogItems(100, 4));
    Pauses();
    rig.Reply(WDCB_DATA_LOG_READ_NEXT, LogItems(100, 10).mid(4 * 32));
    Pauses();
    rig.Nak();
    ASSERT_EQ(results, std::vector<std::string>{"ok"});
    EXPECT_EQ(read.ItemsStored(), 4);
    EXPECT_EQ(File(log).size(), 10 * 32);
    EXPECT_EQ(File(log).left(6 * 32), sixItems);
}

// A logger without a recording has no record size; its event log is read all the same.
TEST_F(ReadWDB, ALoggerWithoutARecordingHasItsEventLogRead)
{
    target.READ.iRecSizeWithT = 0;
    target.READ.iMaskAI = 0;
    target.STATUS.iRecStatus = WDDB_REC_NONE;
    StartAndAsk();
    ASSERT_EQ(rig.Last().Command, WDCB_DATA_LOG_INFO);
    rig.Reply(WDCB_DATA_LOG_INFO, LogInfo(2, 100, 100));
    Pauses();
    rig.Reply(WDCB_DATA_LOG_READ, LogItems(100, 2));
    Pauses();
    rig.Nak();
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
    EXPECT_EQ(read.ItemsStored(), 2);
    EXPECT_EQ(rig.Requests(WDCB_DATA_DTA_READ), 0);
}

TEST_F(ReadWDB, ItemsPastTheStopTimeEndTheEventLog)
{
    read.SetStartTime(2000);
    read.SetStopTime(104);
    StartAndAsk();
    rig.Reply(WDCB_DATA_LOG_INFO, LogInfo(12, 100, 105));
    Pauses();
    rig.Reply(WDCB_DATA_LOG_READ, LogItems(100, 10));  // up to second 104
    EXPECT_EQ(read.ActTime(), 105u);
    Pauses();
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
}

// --------------------------------------------------------------------- progress

TEST_F(ReadWDB, PercentFollowsTheRecordTimesAndTheEventLogCount)
{
    std::vector<std::pair<int, int>> seen;  // (percent, count)
    read.OnPercent = [&](TVLReadWDB* r, int, int count) { seen.emplace_back(r->fPercentDone, count); };
    read.fFrom = 1000;
    read.fTo = 1200;
    StartAndAsk();
    rig.Reply(WDCB_DATA_DTA_READ, Records(1000, 50));  // last record 1049: 24.5 % -> 24
    Pauses();
    rig.Reply(WDCB_DATA_DTA_READ_NEXT, Records(1050, 2, 100));  // last record 1150: 75 %
    Pauses();
    rig.Reply(WDCB_DATA_DTA_READ_NEXT, Records(1300, 1));  // beyond the range: 100 %
    Pauses();
    rig.Nak();
    Pauses();
    rig.Reply(WDCB_DATA_LOG_INFO, LogInfo(8, 100, 103));
    Pauses();
    rig.Reply(WDCB_DATA_LOG_READ, LogItems(100, 3));  // 37.5 % -> 38
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{24, 50}, {75, 52}, {100, 53}, {38, 3}}));
}

TEST_F(ReadWDB, AnEmptyRangeRaisesNoDataPercent)
{
    int raised = 0;
    read.OnPercent = [&](TVLReadWDB*, int, int) { ++raised; };
    read.fFrom = 1000;
    read.fTo = 1000;
    StartAndAsk();
    rig.Reply(WDCB_DATA_DTA_READ, Records(1000, 5));
    EXPECT_EQ(raised, 0);
}

TEST_F(ReadWDB, EveryReadRequestIsAnnouncedWithTheStepAndCount)
{
    std::vector<std::pair<int, int>> again;
    read.OnActionAgain = [&](TVLAction*, int step, int count) { again.emplace_back(step, count); };
    StartAndAsk();
    rig.Reply(WDCB_DATA_DTA_READ, Records(1000, 4));
    Pauses();
    rig.Nak();
    EXPECT_EQ(again, (std::vector<std::pair<int, int>>{{11, 0}, {12, 4}}));
}

// --------------------------------------------------------------- random replies

// Whatever the line delivers (any command, any length, ACK, NAK, silence), the files
// only ever hold whole records and whole items, and the read-out ends.
TEST_F(ReadWDB, RandomRepliesLeaveOnlyWholeRecordsAndItems)
{
    TDice rnd(12345);
    const uint8_t commands[] = {WDCB_DATA_DTA_READ, WDCB_DATA_DTA_READ_NEXT, WDCB_DATA_LOG_INFO, WDCB_DATA_LOG_READ,
                                WDCB_DATA_LOG_READ_NEXT, WDCB_FILE_READ_BYTES};
    for (int run = 0; run < 60; ++run) {
        SCOPED_TRACE(run);
        QFile::remove(dta.GetPath());
        QFile::remove(log.GetPath());
        results.clear();
        read.Start();
        for (int guard = 0; guard < 400 && read.Enabled(); ++guard) {
            if (rig.Pause() || rig.RandomSignal(rnd, 6))
                continue;
            // Mostly the command the action waits for, so that it gets far.
            const uint8_t cmd = rnd(3) ? rig.Last().Command : commands[rnd(6)];
            QByteArray payload = rnd.Bytes(int(rnd(3) ? rnd(1100) : rnd(40)));
            if (cmd == WDCB_DATA_LOG_INFO && payload.size() >= 12)
                payload.replace(0, 4, LE32(rnd(100)));
            rig.Reply(cmd, payload);
        }
        if (read.Enabled())
            read.ConnectionClosed();
        ASSERT_EQ(results.size(), 1u);
        const QByteArray d = File(dta), l = File(log);
        if (d != "<missing>") {
            EXPECT_EQ(d.size() % REC, 0);
        }
        if (l != "<missing>") {
            EXPECT_EQ(l.size() % 32, 0);
        }
    }
}
