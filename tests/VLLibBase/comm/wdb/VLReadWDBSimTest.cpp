// Recording, read-out and file download end to end: the real TCP transport and client
// socket against the simulated logger on loopback TCP, in each firmware profile. The
// session is the program's: query, poll, program and start a recording, let it run,
// query again, read it out, download files; the files are compared byte for byte with
// what the simulator holds, with and without scripted faults on the line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "LoggerSimProfile.h"
#include "LoggerSimRecorder.h"
#include "VLAction_WDLV2.h"
#include "VLDecl_WDLV2.h"
#include "VLFiles.h"
#include "WDBBench.h"
#include "WDBModelCheck.h"
#include "WDBSimBench.h"

namespace {

constexpr int DELTA = 10;                   // seconds between records
constexpr int64_t RECORDING_MS = 7200'000;  // two hours: 720 records
constexpr int PKT_SIZE = 480;               // 20 records a reply: many replies per part
constexpr int RECS_PER_REPLY = 20;

QByteArray FileBytes(const QString& APath)
{
    QFile f(APath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

uint32_t U32(const QByteArray& b, int at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(b[at + i]);
    return v;
}

void PutU32(QByteArray& b, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// The event-log file a read-out must write for the simulator's event log, from the
// item layouts: time (bit 31 cleared), user and kind always, the rest by the kind.
QByteArray ExpectedEventLog(const QByteArray& ASimItems)
{
    QByteArray out;
    for (int at = 0; at + 32 <= ASimItems.size(); at += 32) {
        const QByteArray in = ASimItems.mid(at, 32);
        QByteArray item(32, '\0');
        PutU32(item, 0, U32(in, 0) & 0x7FFFFFFFu);
        item[4] = in[4];
        item[5] = in[5];
        item[6] = in[6];
        switch (uint8_t(in[6])) {
        case 0:
            item[7] = in[7];
            break;
        case 1:
            item.replace(7, 10, in.mid(7, 10));
            PutU32(item, 9, U32(in, 9) & 0x7FFFFFFFu);
            break;
        case 2:
            item.replace(7, 24, in.mid(8, 24));
            break;
        case 5:
            item.replace(7, 25, in.mid(7, 25));
            PutU32(item, 8, U32(in, 8) & 0x7FFFFFFFu);
            break;
        default:
            break;
        }
        out += item;
    }
    return out;
}

class ReadWDBSim : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        b = std::make_unique<TWDBSimBench>(WDB_RichLogger(GetParam()));
        ASSERT_TRUE(b->Connect());
        for (TVLActionWDB* a : std::initializer_list<TVLActionWDB*>{&query, &status, &record, &read, &file}) {
            b->Wire(*a);
            a->OnActionCancel = [this](TVLAction*, int step, int info) {
                b->Results.push_back("cancel " + std::to_string(step) + " " + std::to_string(info));
            };
            a->OnActionMessage = [this](TVLAction*, const QString& m) { messages.push_back(m); };
        }
        query.SetTarget(&T());
        query.SetUseXL(true);
        status.SetTarget(&T());
        record.SetTarget(&T());
        read.SetTargetWDL(&T());
        QDir().mkpath(dir.filePath("NEW"));
        dta.SetPath(dir.filePath("NEW/A0M12670.WDL"));
        log.SetPath(dir.filePath("NEW/A0M12670.LOG"));
        read.SetFileDTA(&dta);
        read.SetFileLOG(&log);
        read.SetPktSizeXL(4096);
        file.SetRecordingFolder(dir.filePath("M/1267/0001"));
        file.SetPktSizeXL(4096);
    }

    TVLTarget_WDLV2& T() { return *b->Target; }

    // How the action ended: "ok", "cancel", "error INFO" (the step left out, it depends
    // on the path), and how many retries it took.
    std::string Ended() const
    {
        for (auto it = b->Results.rbegin(); it != b->Results.rend(); ++it) {
            if (it->rfind("ok ", 0) == 0)
                return "ok";
            if (it->rfind("cancel ", 0) == 0)
                return "cancel";
            if (it->rfind("error ", 0) == 0)
                return "error " + it->substr(it->rfind(' ') + 1);
        }
        return "running";
    }
    int Resets() const
    {
        return int(std::count_if(b->Results.begin(), b->Results.end(),
                                 [](const std::string& r) { return r.rfind("reset ", 0) == 0; }));
    }
    bool Runs(TVLActionWDB& AAction, const std::string& AEnd = "ok")
    {
        b->Results.clear();
        messages.clear();
        if (!b->StartAndRun(AAction))
            return false;
        EXPECT_EQ(Ended(), AEnd) << WDB_Join(b->Results);
        return Ended() == AEnd;
    }

    // Query, program a recording with a fixed interval on most channels, let it run two
    // hours, poll and query again so that the model knows the recording's records.
    void Record()
    {
        ASSERT_TRUE(Runs(query));
        TRecordWDL& w = T().WRITE;
        w.iOptions = 0;
        w.iMaskAI = 0xF;
        w.iMaskDI = 0x3;
        w.iMaskPB = 0x5;
        w.Name = "E2E";
        w.TS_Name = "WERK";
        w.MP_Name = "B1";
        w.CTRL[0].iOptions = WDDB_OPT_DELTA;
        w.CTRL[0].DELTA = DELTA;
        w.CTRL[0].Name = "TAKT";
        w.CTRL[0].Start = 0;
        w.CTRL[0].Stop = 0;
        record.SetUser("AB");
        record.SetSysTime(int(b->Sim.LoggerTime()));
        ASSERT_TRUE(Runs(record));
        b->Sim.AdvanceClock(RECORDING_MS);
        ASSERT_TRUE(Runs(status));
        ASSERT_TRUE(Runs(query));
        ASSERT_GT(b->Sim.Records().size(), 700 * 24);
    }

    void ReadEverything(bool AXL)
    {
        QFile::remove(dta.GetPath());
        QFile::remove(log.GetPath());
        read.SetUseXL(AXL);
        read.SetPktSize(PKT_SIZE);
        read.SetStartTime(0);
        read.SetStopTime(b->Sim.LoggerTime());
        read.fFrom = read.StartTime();
        read.fTo = read.StopTime();
    }

    void ExpectFilesAsTheLoggerHoldsThem()
    {
        EXPECT_EQ(FileBytes(dta.GetPath()), b->Sim.Records());
        EXPECT_EQ(FileBytes(log.GetPath()).toHex(' '), ExpectedEventLog(b->Sim.EventLog()).toHex(' '));
    }

    QTemporaryDir dir;
    std::unique_ptr<TWDBSimBench> b;
    TVLQueryWDB query;
    TVLStatusWDB status;
    TVLRecordWDB record;
    TVLReadWDB read;
    TVLFileReadWDB file;
    TVLFileDTA dta;
    TVLFileLOG log;
    std::vector<QString> messages;
};

std::string ProfileName(const ::testing::TestParamInfo<const char*>& AInfo)
{
    return AInfo.param;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Profiles, ReadWDBSim, ::testing::Values("channel", "block", "third"), ProfileName);

TEST_P(ReadWDBSim, ASessionProgramsReadsOutAndDownloads)
{
    ASSERT_TRUE(Runs(query));
    WDB_ExpectQueryMatches(T(), b->Sim.Model(), WDB_PathOf(b->Sim.Model()));
    ASSERT_TRUE(Runs(status));

    Record();
    const LS::TModel m = b->Sim.Model();
    EXPECT_TRUE((m.Rec.Options >> WDBB_OPT_UTC) & 1);
    EXPECT_EQ(m.Rec.MaskAI, 0xFu);
    EXPECT_EQ(m.Rec.MaskDI, 0x3u);
    EXPECT_EQ(m.Rec.MaskPB, 0x5u);
    EXPECT_EQ(m.Rec.Name, "E2E");
    EXPECT_EQ(m.Rec.SiteName, "WERK");
    ASSERT_EQ(m.Rec.Ctrl.size(), 1u);
    EXPECT_EQ(m.Rec.Ctrl[0].Delta, DELTA);
    EXPECT_EQ(m.RecStatus, LS::WDDB_REC_RUNNING);
    EXPECT_EQ(T().READ.iRecSizeWithT, m.Layout.SizeWithT);

    // The long packets where the firmware has them, else the program's 1000 bytes.
    int percent = -1;
    read.OnPercent = [&](TVLReadWDB* r, int, int) { percent = r->fPercentDone; };
    ReadEverything(T().MAIN.bCanDoXL);
    read.SetPktSize(1000);
    ASSERT_TRUE(Runs(read));
    ExpectFilesAsTheLoggerHoldsThem();
    EXPECT_EQ(read.RecordsStored(), m.RecordCount());
    EXPECT_EQ(read.ItemsStored(), m.EventLogCount());
    EXPECT_EQ(percent, 100);

    for (const char* source : {"\\CompactFlash\\wdl.log", "\\CompactFlash\\record.xml"}) {
        SCOPED_TRACE(source);
        file.SetSourcePath(source);
        file.SetDestPath(QString::fromLatin1(source).section('\\', -1));
        file.SetUseXL(T().MAIN.bCanDoXL);
        ASSERT_TRUE(Runs(file));
        EXPECT_EQ(FileBytes(file.RecordingFolder() + "/" + file.DestPath()), b->Sim.FileData(source));
    }
}

TEST_P(ReadWDBSim, ALargeFileComesWholeInManyChunks)
{
    QByteArray big(70000, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char((i * 131) >> 3);
    b->Sim.PutFile("\\CompactFlash\\wdl\\log\\big.log", big);
    ASSERT_TRUE(Runs(query));
    file.SetSourcePath("\\CompactFlash\\wdl\\log\\big.log");
    file.SetDestPath("log/big.log");
    file.SetUseXL(T().MAIN.bCanDoXL);
    ASSERT_TRUE(Runs(file));
    EXPECT_EQ(FileBytes(file.RecordingFolder() + "/log/big.log"), big);
}

// ------------------------------------------------------------------------- faults

namespace {

struct TLineFault {
    const char* name;
    LS::TFaultKind kind;
    int command;
    int skip;
    int arg;
    int times;
    bool retries;  // the fault costs an attempt
};

}  // namespace

// Every fault the line can throw at the read-out leaves both files exactly as the
// logger holds them: nothing lost, nothing twice.
TEST_P(ReadWDBSim, FaultsDuringTheReadOutLoseAndDoubleNothing)
{
    Record();
    const std::vector<TLineFault> faults = {
        {"dropped data reply", LS::TFaultKind::Drop, WDCB_DATA_DTA_READ_NEXT, 2, 0, 1, true},
        {"dropped first data reply", LS::TFaultKind::Drop, WDCB_DATA_DTA_READ, 0, 0, 1, true},
        {"bad checksum", LS::TFaultKind::BadChecksum, WDCB_DATA_DTA_READ_NEXT, 1, 0, 1, true},
        {"cut frame", LS::TFaultKind::CutFrame, WDCB_DATA_DTA_READ_NEXT, 3, 100, 1, true},
        {"byte by byte", LS::TFaultKind::Segments, -1, 0, 1, -1, false},
        {"partial record", LS::TFaultKind::PartialRecord, WDCB_DATA_DTA_READ_NEXT, 1, 0, 1, false},
        {"truncated payload", LS::TFaultKind::Truncate, WDCB_DATA_DTA_READ_NEXT, 1, 50, 1, false},
        {"dropped event-log reply", LS::TFaultKind::Drop, WDCB_DATA_LOG_READ, 0, 0, 1, true},
        {"partial event-log item", LS::TFaultKind::PartialRecord, WDCB_DATA_LOG_READ, 0, 0, 1, true},
        {"dropped event-log information", LS::TFaultKind::Drop, WDCB_DATA_LOG_INFO, 0, 0, 1, true},
    };
    for (const TLineFault& f : faults) {
        SCOPED_TRACE(f.name);
        b->Sim.ClearFaults();
        b->AddFault(f.kind, f.command, f.skip, f.times, f.arg);
        ReadEverything(false);
        ASSERT_TRUE(Runs(read));
        EXPECT_EQ(Resets(), f.retries ? 1 : 0) << WDB_Join(b->Results);
        if (f.times > 0) {
            EXPECT_EQ(b->Sim.PendingFaults(), 0);
        }
        ExpectFilesAsTheLoggerHoldsThem();
    }
}

// Only the logger's NAK ends the data: a reply too short for one record in the middle of
// the data is a damaged reply, asked for again; the files are as the logger holds them.
TEST_P(ReadWDBSim, AReplyShorterThanOneRecordInTheMiddleIsAskedForAgain)
{
    Record();
    b->AddFault(LS::TFaultKind::ShortRecord, WDCB_DATA_DTA_READ_NEXT, 2);
    ReadEverything(false);
    ASSERT_TRUE(Runs(read));
    EXPECT_EQ(Resets(), 1);
    ExpectFilesAsTheLoggerHoldsThem();
}

// The logger answers the first data request after its time-out, and then the repeated
// request as well. The late answer is taken; the duplicate behind it (its records hold
// 0x15 bytes) ends neither the pause nor the data part, and is not stored.
TEST_P(ReadWDBSim, ALateAnswerAndItsDuplicateLoseAndDoubleNothing)
{
    Record();
    // Nothing recorded while the read-out waits, so that the memory stays as it is.
    b->Sim.Edit([](LS::TModel& m) {
        m.RecStatus = LS::WDDB_REC_SUSPENDED;
        for (qsizetype at = 0; at + m.Layout.SizeWithT <= m.Records.size(); at += m.Layout.SizeWithT)
            m.Records[at + 5] = char(NAK);
    });
    b->AddFault(LS::TFaultKind::Delay, WDCB_DATA_DTA_READ, 0, 1, 12000 + 500);
    ReadEverything(false);
    ASSERT_TRUE(Runs(read));
    EXPECT_EQ(Resets(), 1) << WDB_Join(b->Results);
    ExpectFilesAsTheLoggerHoldsThem();
    EXPECT_EQ(read.RecordsStored(), b->Sim.Model().RecordCount());
}

// A second read-out into the same files, of the logger that has recorded on and logged
// more since: the data part starts after the last record stored, the event log is read
// from its first item, and no item is stored twice.
TEST_P(ReadWDBSim, AResumedReadOutStoresNoItemTwice)
{
    Record();
    ReadEverything(false);
    ASSERT_TRUE(Runs(read));
    ExpectFilesAsTheLoggerHoldsThem();
    const quint32 last = read.ActTime();
    b->Sim.AdvanceClock(600'000);
    b->Sim.Edit([](LS::TModel& m) {
        const uint32_t t = m.LoggerTime();
        m.EventLog += LS::LogItemWDL(t - 5, 0x4142, 16, 0, 1, 0, "NEU");
        m.EventLog += LS::LogItemWDL(t - 5, 0x4142, 17, 0, 2, 0, "NEU");
        m.RecStatus = LS::WDDB_REC_SUSPENDED;
    });
    read.SetStartTime(last);
    read.SetStopTime(b->Sim.LoggerTime());
    ASSERT_TRUE(Runs(read));
    ExpectFilesAsTheLoggerHoldsThem();
    EXPECT_EQ(read.ItemsStored(), 2);
}

// One stray byte behind every reply: the read-out takes the same pauses (counted on the
// logger's clock in its request log) as without it, and the same files.
TEST_P(ReadWDBSim, StrayBytesBehindEveryReplyCostNoPause)
{
    Record();
    b->Sim.Edit([](LS::TModel& m) { m.RecStatus = LS::WDDB_REC_SUSPENDED; });
    b->FollowTimer = true;
    // The same range both times, although the logger's clock runs on with the pauses.
    const quint32 stop = b->Sim.LoggerTime();
    int pauses[2] = {0, 0};
    for (int stray = 0; stray < 2; ++stray) {
        SCOPED_TRACE(stray ? "with stray bytes" : "clean");
        b->Sim.ClearFaults();
        if (stray)
            b->AddFault(LS::TFaultKind::Trailing, -1, 0, -1, 1);
        b->Sim.ClearRequests();
        ReadEverything(false);
        read.SetStopTime(stop);
        ASSERT_TRUE(Runs(read));
        EXPECT_EQ(Resets(), 0) << WDB_Join(b->Results);
        ExpectFilesAsTheLoggerHoldsThem();
        pauses[stray] = b->Pauses();
    }
    EXPECT_GT(pauses[0], 30);
    EXPECT_EQ(pauses[1], pauses[0]);
}

// A probe of nine sensors (more than a port holds) on a port the recording leaves out:
// the query reads the port without its sensors and goes on; the recording is read out.
TEST_P(ReadWDBSim, AProbeOfNineSensorsDoesNotStopTheQueryOrTheReadOut)
{
    b->Sim.ExchangeProbe(1, LS::MakeProbe(20, 4321, 9));
    Record();
    EXPECT_EQ(T().PB[1].iSerialID, 4321);
    EXPECT_EQ(T().PB[1].NumOfSen, 0);
    for (int p : {0, 2})
        WDB_ExpectPort(T(), b->Sim.Model(), p, WDB_PathOf(b->Sim.Model()));
    ReadEverything(false);
    ASSERT_TRUE(Runs(read));
    ExpectFilesAsTheLoggerHoldsThem();
}

// A logger whose recording was erased: the query and the status poll ask for no
// recording program (the logger would refuse it), and the read-out reads the event log
// (the data file stays empty).
TEST_P(ReadWDBSim, ALoggerWithoutARecordingIsPolledAndHasItsEventLogRead)
{
    b->Sim.Edit([](LS::TModel& m) {
        m.RecStatus = LS::WDDB_REC_ERASED;
        m.Records.clear();
        m.EventLog.clear();
        for (int i = 0; i < 30; ++i)
            m.EventLog += LS::LogItemWDL(m.LoggerTime() - 100 + uint32_t(i), 0x4142, 16, 0, uint16_t(i), 0, "LOG");
    });
    ASSERT_TRUE(Runs(query));
    b->Sim.ClearRequests();
    ASSERT_TRUE(Runs(status));
    EXPECT_EQ(b->Count(WDCB_RECDATA_READ), 0);
    EXPECT_EQ(T().READ.iRecSizeWithT, 0);
    ReadEverything(false);
    ASSERT_TRUE(Runs(read));
    EXPECT_EQ(b->Count(WDCB_DATA_DTA_READ), 0);
    EXPECT_EQ(FileBytes(dta.GetPath()), "<missing>");
    EXPECT_EQ(FileBytes(log.GetPath()).toHex(' '), ExpectedEventLog(b->Sim.EventLog()).toHex(' '));
    EXPECT_EQ(read.ItemsStored(), 30);
}

TEST_P(ReadWDBSim, AConnectionClosedMidReadKeepsEveryWholeRecordAndSaysSo)
{
    Record();
    b->AddFault(LS::TFaultKind::CloseMidReply, WDCB_DATA_DTA_READ_NEXT, 3);
    ReadEverything(false);
    ASSERT_TRUE(Runs(read, "error " + std::to_string(WDB_INFO_DISCONNECTED)));
    const int r = T().READ.iRecSizeWithT;
    EXPECT_EQ(FileBytes(dta.GetPath()), b->Sim.Records().left(4 * RECS_PER_REPLY * r));
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().contains(QString::fromUtf8("80 Datensätze"))) << messages.back().toStdString();
}

TEST_P(ReadWDBSim, DownloadFaultsKeepTheOldCopyUnlessTheWholeFileArrived)
{
    const QByteArray source = "\\CompactFlash\\wdl.log";
    QByteArray content(3000, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char('a' + i % 26);
    b->Sim.PutFile(source, content);
    ASSERT_TRUE(Runs(query));
    const QString dest = file.RecordingFolder() + "/wdl.log";
    QDir().mkpath(file.RecordingFolder());
    file.SetSourcePath(source);
    file.SetDestPath("wdl.log");
    file.SetUseXL(false);
    struct Row {
        const char* name;
        LS::TFaultKind kind;
        int command;
        int skip;
        int times;
        int arg;
        int credit;
        std::string end;
        bool whole;
    };
    const std::vector<Row> rows = {
        {"dropped bytes, attempts left", LS::TFaultKind::Drop, WDCB_FILE_READ_BYTES, 2, 1, 0, 2, "ok", true},
        {"dropped bytes, no attempts", LS::TFaultKind::Drop, WDCB_FILE_READ_BYTES, 2, 1, 0, 0, "error 0", false},
        {"refused bytes", LS::TFaultKind::Nak, WDCB_FILE_READ_BYTES, 2, 1, 0, 0,
         "error " + std::to_string(WDB_INFO_INCOMPLETE), false},
        {"refused open", LS::TFaultKind::Nak, WDCB_FILE_READ_INIT, 0, 1, 0, 0, "cancel", false},
        {"pieces of 7 bytes", LS::TFaultKind::Segments, -1, 0, -1, 7, 0, "ok", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QFile old(dest);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("old copy");
        old.close();
        b->Sim.ClearFaults();
        b->AddFault(r.kind, r.command, r.skip, r.times, r.arg);
        file.Credit = r.credit;
        ASSERT_TRUE(Runs(file, r.end));
        EXPECT_EQ(FileBytes(dest), r.whole ? content : QByteArray("old copy"));
        EXPECT_EQ(QDir(file.RecordingFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"wdl.log"});
    }
}

TEST_P(ReadWDBSim, AConnectionClosedMidDownloadKeepsTheOldCopy)
{
    ASSERT_TRUE(Runs(query));
    const QString dest = file.RecordingFolder() + "/record.xml";
    QDir().mkpath(file.RecordingFolder());
    QFile old(dest);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old copy");
    old.close();
    b->AddFault(LS::TFaultKind::CloseMidReply, WDCB_FILE_READ_BYTES);
    file.SetSourcePath("\\CompactFlash\\record.xml");
    file.SetDestPath("record.xml");
    ASSERT_TRUE(Runs(file, "error " + std::to_string(WDB_INFO_DISCONNECTED)));
    EXPECT_EQ(FileBytes(dest), "old copy");
    EXPECT_EQ(QDir(file.RecordingFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"record.xml"});
}
