// The read-out, recording and clock actions over the real serial transport against
// the simulated probe on a pseudo-terminal, end to end: query, program and start a
// recording, let the probe's virtual clock run, read out and compare the files with
// the probe's memory, correct the clock; at 9600 and at 115200 bit/s, and with the
// faults the probe can be told to make.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "PBBSimBench.h"
#include "VLActionPBB.h"
#include "VLDateTime.h"
#include "VLFiles.h"
#include "VLTime.h"

using VLSimProbe::EFault;
using VLSimProbe::TVLSimFault;
using VLSimProbe::TVLSimProbeConfig;
using VLSimProbe::TVLSimProbeDevice;
using VLSimProbe::TVLSimProbeState;
using VLSimProbe::VLSimProbe_Preset;

namespace {

using Strings = std::vector<std::string>;

// The two-channel probe with a depth reference on its pressure channel and alarms on
// both channels.
TVLSimProbeState TwoChannelProbe()
{
    TVLSimProbeState s = VLSimProbe_Preset(TYPE_ID_VLP10);
    s.iSerialID = 2211;
    s.SEN[0].sAlias = "Pegel";
    s.SEN[0].iViewFormat = 0x6A;
    s.SEN[0].iCalcUnit[0] = UNIT_ID_LVL_CM;
    s.SEN[0].iCalcUnit[1] = UNIT_ID_LVL_CM;
    s.SEN[0].iCalcParam[0] = 1500;
    s.SEN[0].iCalcParam[1] = -250;
    s.SEN[0].ALARM.iUnitID = UNIT_ID_LVL_CM;
    s.SEN[0].ALARM.iOptions = 0x0F;
    s.SEN[0].ALARM.iLow = 1000;
    s.SEN[0].ALARM.iHigh = 90000;
    s.SEN[1].sAlias = "Temperatur";
    s.SEN[1].ALARM.iUnitID = UNIT_ID_TMP_C;
    s.SEN[1].ALARM.iOptions = 0x05;
    s.SEN[1].ALARM.iLow = -500;
    return s;
}

TVLSimProbeConfig Config(bool pacing)
{
    TVLSimProbeConfig c;
    c.bPacing = pacing;
    return c;
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int CountOf(const std::string& commands, const std::string& cmd)
{
    int n = 0;
    std::string rest = " " + commands + " ";
    for (size_t at = rest.find(" " + cmd + " "); at != std::string::npos; at = rest.find(" " + cmd + " ", at + 1))
        ++n;
    return n;
}

// A probe on its pseudo-terminal with the form around it, the model its query made,
// and read-out files.
class ProbeSim {
public:
    explicit ProbeSim(const TVLSimProbeState& AState, bool APacing) : ProbeSim(AState, Config(APacing)) {}
    ProbeSim(const TVLSimProbeState& AState, const TVLSimProbeConfig& AConfig) : bench(AState, AConfig)
    {
        dta.SetPath(dir.filePath(QStringLiteral("rec.qdl")));
        log.SetPath(dir.filePath(QStringLiteral("rec.log")));
    }
    bool Open() { return dir.isValid() && bench.Open(); }
    // Runs an action to its end; the results are those of this run.
    bool Run(TVLAction& AAction, int AMaxSteps = 2000)
    {
        bench.Results.clear();
        bench.Wire(AAction);
        AAction.Start();
        const bool ok = bench.Run(AAction, AMaxSteps);
        bench.Link.Remove(AAction);
        return ok;
    }
    bool Query()
    {
        TVLQueryPBB query(QStringLiteral("QueryPBB"));
        query.SetTarget(target.get());
        query.Credit = 2;
        query.ReqTypeID.set(TYPE_ID_VLP10);
        query.ReqTypeIDAdd.set(0);
        return Run(query) && bench.Results.size() == 1 && bench.Results[0].rfind("ok", 0) == 0;
    }
    void SetUpRead(TVLReadPBB& ARead, int AMaxBaud, uint32_t AFrom)
    {
        ARead.Credit = 6;
        ARead.SetLimnTarget(target.get());
        ARead.SetFileDTA(&dta);
        ARead.SetFileLOG(&log);
        ARead.SetUser(0x4241);
        ARead.SetPktSize(64);
        ARead.SetMaxBaud(AMaxBaud);
        ARead.SetStartTime(AFrom);
        ARead.SetStopTime(0x7FFFFFFF);
    }
    QByteArray DataFile() const { return FileBytes(dta.GetPath()); }
    QByteArray LogFile() const { return FileBytes(log.GetPath()); }
    void Erase()
    {
        QFile::remove(dta.GetPath());
        QFile::remove(log.GetPath());
    }

    QTemporaryDir dir;
    TPBBSimBench bench;
    std::unique_ptr<TVLTarget> target = std::make_unique<TVLTarget>();
    TVLFileDTA dta;
    TVLFileLOG log;
};

QByteArray LE(uint32_t AValue, int ABytes)
{
    QByteArray b;
    for (int i = 0; i < ABytes; ++i)
        b += char((AValue >> (8 * i)) & 0xFF);
    return b;
}

// A user text and a control point in the probe's log, between records.
void LetTimePass(TVLSimProbeDevice& d, int AMinutes)
{
    const uint32_t step = uint32_t(AMinutes) * 60 / 3;
    d.AdvanceClock(step);
    d.Handle(PBCB_REP_USRTXT_WRITE, LE(0x4241, 2) + QByteArray("Abstich von Hand").leftJustified(26, '\0'));
    d.AdvanceClock(step);
    d.Handle(PBCB_REP_CPOINT_WRITE, LE(0x4241, 2) + LE(0, 1) + LE(3, 1) + LE(UNIT_ID_LVL_CM, 1) + LE(0, 1) +
                                        LE(uint32_t(-1234), 4));
    d.AdvanceClock(step + 30);
}

}  // namespace

class ReadPBBSim : public ::testing::TestWithParam<int> {};

TEST_P(ReadPBBSim, ProgramRecordReadAndCorrectTheClock)
{
    const int maxBaud = GetParam();
    ProbeSim p(TwoChannelProbe(), true);
    ASSERT_TRUE(p.Open());
    uint32_t now = 915148800 + 10 * 86400;
    TVLClockOverride clock([&] { return TIME_GetWin32Time(now); });
    ASSERT_TRUE(p.Query());

    // A recording of one value a minute, from now.
    TVLTarget& t = *p.target;
    TTargetData& w = t.WRITE;
    w = t.READ;
    w.sName = "E2E";
    CHN_Clear(w.MASK);
    w.MASK.Words[0] = 3;
    w.iOptions = 0;
    w.iUser = 0x4241;
    w.CTRL[0] = TCtrl{};
    w.CTRL[0].iOptions = PBDB_OPT_DELTA;
    w.CTRL[0].DELTA = 60;
    w.CTRL[0].sName = "MINUTE";
    w.CTRL[0].Stop = 0x7FFFFFFF;
    TVLRecordPBB record(QStringLiteral("RecordPBB"));
    record.SetTarget(&t);
    record.SetUser(0x4241);
    record.Credit = 3;
    ASSERT_TRUE(p.Run(record));
    EXPECT_EQ(p.bench.Results, Strings{"ok 21"});
    EXPECT_EQ(p.bench.Sim.State().iClock, now);
    EXPECT_EQ(p.bench.Sim.State().iRecStatus, PBDB_REC_RUNNING);

    // Two and a half hours on the probe's clock, with log entries between the records.
    p.bench.Sim.With([](TVLSimProbeDevice& d) { LetTimePass(d, 150); });
    ASSERT_TRUE(p.Query());
    p.bench.Sim.ClearRequests();
    TVLReadPBB read(QStringLiteral("ReadPBB"));
    p.SetUpRead(read, maxBaud, 0);
    read.SetRegisterAccess(true);
    ASSERT_TRUE(p.Run(read));
    EXPECT_EQ(p.bench.Results, Strings{maxBaud ? "ok 21" : "ok 20"});
    const QByteArray data = p.bench.Sim.DataFileBytes();
    const QByteArray log = p.bench.Sim.LogFileBytes();
    EXPECT_EQ(p.DataFile(), data);
    EXPECT_EQ(p.LogFile(), log);
    EXPECT_EQ(read.Count(), int(data.size() / 8));
    EXPECT_GE(read.Count(), 150);
    EXPECT_GE(log.size() / 32, 5);
    EXPECT_EQ(p.bench.Sim.Counters().iBytesWrongSpeed, 0);
    EXPECT_EQ(p.bench.Comm.BaudRate(), br9600);

    // Ten minutes more, and the probe's clock 12 s behind the computer's.
    p.bench.Sim.AdvanceClock(600);
    now = p.bench.Sim.Clock() + 12;
    const TVLSimProbeState before = p.bench.Sim.State();
    const QByteArray allData = p.bench.Sim.DataFileBytes();
    const QByteArray allLog = p.bench.Sim.LogFileBytes();
    p.bench.Sim.ClearRequests();
    TVLRtcPBB rtc(QStringLiteral("RtcPBB"));
    p.SetUpRead(rtc, maxBaud, read.ActTime());
    rtc.Credit = 3;
    QString texts;
    rtc.OnActionMessage = [&](TVLAction*, const QString& text) { texts += text; };
    ASSERT_TRUE(p.Run(rtc));
    EXPECT_EQ(p.bench.Results, Strings{"ok 110"});
    EXPECT_TRUE(texts.contains(QStringLiteral("Die RTC der Sonde ist um 12s zu langsam\r\n")));
    EXPECT_TRUE(texts.endsWith(QStringLiteral("RTC Anpassung erfolgreich abgeschlossen")));
    // The two read-outs together hold the whole memory as it was before the erase.
    EXPECT_EQ(p.DataFile(), allData);
    EXPECT_EQ(p.LogFile(), allLog);

    const TVLSimProbeState after = p.bench.Sim.State();
    EXPECT_EQ(after.iClock, now);
    EXPECT_TRUE(after.iRecStatus == PBDB_REC_RUNNING || after.iRecStatus == PBDB_REC_WAITING);
    EXPECT_EQ(after.iRecCount, before.iRecCount);
    EXPECT_EQ(after.iMask, before.iMask);
    EXPECT_EQ(after.sRecName, before.sRecName);
    ASSERT_EQ(after.CTRL.size(), 1u);
    EXPECT_EQ(after.CTRL[0].DELTA, 60u);
    EXPECT_GE(after.CTRL[0].Start, now);
    EXPECT_LT(after.CTRL[0].Start, now + 60);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after.SEN[size_t(i)].sAlias, before.SEN[size_t(i)].sAlias);
        EXPECT_EQ(after.SEN[size_t(i)].iViewFormat, before.SEN[size_t(i)].iViewFormat);
        EXPECT_EQ(after.SEN[size_t(i)].ALARM.iOptions, before.SEN[size_t(i)].ALARM.iOptions);
        EXPECT_EQ(after.SEN[size_t(i)].ALARM.iLow, before.SEN[size_t(i)].ALARM.iLow);
    }
    EXPECT_EQ(p.bench.Sim.With([](TVLSimProbeDevice& d) { return d.Memory().NumRecords(); }), 0);
    const std::string commands = p.bench.Commands();
    EXPECT_EQ(CountOf(commands, "0"), 1);
    EXPECT_EQ(CountOf(commands, "106"), 1);
    EXPECT_EQ(CountOf(commands, "58"), 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ReadPBBSim, ::testing::Values(BAUDRATE_INDEX_9600, BAUDRATE_INDEX_115200));

TEST(ReadPBBSimFaults, EveryFaultOfTheLineLeavesTheFilesEqualToTheProbesMemory)
{
    struct Row {
        const char* name;
        TVLSimFault fault;
        // The read ends OK with every entry, OK before the end (a NAK is the end of
        // the data), or in error; the last two are completed by a second read.
        enum { Whole, Short, Failed } end;
    };
    auto f = [](EFault kind, int skip, int count = 1, int param = -1) {
        TVLSimFault x = TVLSimFault::Make(kind, PBCB_DATA_READ, count);
        x.iSkip = skip;
        x.iParam = param;
        return x;
    };
    const Row rows[] = {
        {"reply lost", f(EFault::DropReply, 2), Row::Whole},
        {"request not heard", f(EFault::IgnoreRequest, 1), Row::Whole},
        {"bad checksum", f(EFault::BadChecksum, 3), Row::Whole},
        {"checksum 0 is taken on trust", f(EFault::ZeroChecksum, 1), Row::Whole},
        {"wrong end byte", f(EFault::WrongEtx, 2), Row::Whole},
        {"truncated", f(EFault::Truncate, 1), Row::Whole},
        {"in pieces", f(EFault::Split, 1, 3), Row::Whole},
        {"bytes after the reply", f(EFault::Trailing, 2), Row::Whole},
        {"another probe", f(EFault::OtherSerialID, 2), Row::Whole},
        {"another command", f(EFault::OtherCommand, 1), Row::Whole},
        {"ACK instead of data", f(EFault::AckInsteadOfData, 2), Row::Whole},
        {"NAK in the middle", f(EFault::Nak, 3), Row::Short},
        {"probe falls silent", f(EFault::DropReply, 3, 4), Row::Failed},
        {"reply too late", f(EFault::Delay, 1, 1, 8000), Row::Whole},
    };
    // One probe for all rows: a late reply of one row may still arrive in the next.
    ProbeSim p(TwoChannelProbe(), false);
    ASSERT_TRUE(p.Open());
    p.bench.Sim.With([](TVLSimProbeDevice& d) {
        d.PreGenerate(400, 60, 3);
        LetTimePass(d, 60);
    });
    ASSERT_TRUE(p.Query());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        p.Erase();
        p.bench.Sim.ClearFaults();
        p.bench.Sim.AddFault(row.fault);
        TVLReadPBB read(QStringLiteral("ReadPBB"));
        p.SetUpRead(read, 0, 0);
        ASSERT_TRUE(p.Run(read));
        const QByteArray data = p.bench.Sim.DataFileBytes();
        const QByteArray log = p.bench.Sim.LogFileBytes();
        ASSERT_GT(data.size() / 8, 400);
        if (row.end == Row::Whole) {
            EXPECT_EQ(p.bench.Results.back(), "ok 20");
            EXPECT_EQ(p.DataFile(), data);
            EXPECT_EQ(p.LogFile(), log);
            continue;
        }
        EXPECT_EQ(p.bench.Results.back(), row.end == Row::Short ? "ok 20" : "error 12");
        // What was read stays, and it is exactly the memory before ActTime.
        const uint32_t upTo = read.ActTime() - 1;
        EXPECT_GT(p.DataFile().size(), 0);
        EXPECT_LT(p.DataFile().size(), data.size());
        EXPECT_EQ(p.DataFile(), p.bench.Sim.DataFileBytes(0, upTo));
        EXPECT_EQ(p.LogFile(), p.bench.Sim.LogFileBytes(0, upTo));
        // A second read from there completes both files.
        p.bench.Sim.ClearFaults();
        TVLReadPBB again(QStringLiteral("ReadPBB"));
        p.SetUpRead(again, 0, read.ActTime());
        ASSERT_TRUE(p.Run(again));
        EXPECT_EQ(p.bench.Results.back(), "ok 20");
        EXPECT_EQ(p.DataFile(), data);
        EXPECT_EQ(p.LogFile(), log);
    }
}

TEST(ReadPBBSimFaults, AfterTheEraseTheClockActionRepeatsOnlyTheLostRequest)
{
    struct Row {
        const char* name;
        int cmd;
    };
    for (const Row& row : {Row{"set-up", PBCB_REC_WRITE}, Row{"program", PBCB_REC_CONTROL_WRITE},
                           Row{"start", PBCB_REC_START}, Row{"counter", PBCB_REC_SET_COUNTER},
                           Row{"alarm", PBCB_ALARM_WRITE}}) {
        SCOPED_TRACE(row.name);
        ProbeSim p(TwoChannelProbe(), false);
        ASSERT_TRUE(p.Open());
        p.bench.Sim.With([](TVLSimProbeDevice& d) { d.PreGenerate(100, 60, 3); });
        ASSERT_TRUE(p.Query());
        uint32_t now = p.bench.Sim.Clock() - 30;
        TVLClockOverride clock([&] { return TIME_GetWin32Time(now); });
        const QByteArray data = p.bench.Sim.DataFileBytes();
        p.bench.Sim.ClearRequests();
        p.bench.Sim.AddFault(TVLSimFault::Make(EFault::DropReply, row.cmd, 1));
        TVLRtcPBB rtc(QStringLiteral("RtcPBB"));
        p.SetUpRead(rtc, 0, 0);
        rtc.Credit = 3;
        ASSERT_TRUE(p.Run(rtc));
        EXPECT_EQ(p.bench.Results.back(), "ok 110");
        EXPECT_EQ(p.DataFile(), data);
        const std::string commands = p.bench.Commands();
        EXPECT_EQ(CountOf(commands, "0"), 1);
        EXPECT_EQ(CountOf(commands, "106"), 1);
        EXPECT_EQ(CountOf(commands, std::to_string(row.cmd)), row.cmd == PBCB_ALARM_WRITE ? 3 : 2);
        const TVLSimProbeState s = p.bench.Sim.State();
        EXPECT_TRUE(s.iRecStatus == PBDB_REC_RUNNING || s.iRecStatus == PBDB_REC_WAITING);
        EXPECT_EQ(s.iClock, now);
    }
}

// The same against the simulated probe: one NAK in the middle of its memory ends the
// read-out early; the clock action finds records it did not read and erases nothing.
TEST(ReadPBBSimFaults, TheClockActionErasesNothingAfterANakInTheMiddleOfTheMemory)
{
    ProbeSim p(TwoChannelProbe(), false);
    ASSERT_TRUE(p.Open());
    p.bench.Sim.With([](TVLSimProbeDevice& d) { d.PreGenerate(300, 60, 3); });
    ASSERT_TRUE(p.Query());
    uint32_t now = p.bench.Sim.Clock() + 30;
    TVLClockOverride clock([&] { return TIME_GetWin32Time(now); });
    const QByteArray data = p.bench.Sim.DataFileBytes();
    const int records = p.bench.Sim.With([](TVLSimProbeDevice& d) { return d.Memory().NumRecords(); });
    p.bench.Sim.ClearRequests();
    TVLSimFault nak = TVLSimFault::Make(EFault::Nak, PBCB_DATA_READ, 1);
    nak.iSkip = 4;  // behind the log entries of the start and two packets of records
    p.bench.Sim.AddFault(nak);
    TVLRtcPBB rtc(QStringLiteral("RtcPBB"));
    p.SetUpRead(rtc, 0, 0);
    rtc.Credit = 3;
    QString texts;
    rtc.OnActionMessage = [&](TVLAction*, const QString& text) { texts += text; };
    ASSERT_TRUE(p.Run(rtc));
    EXPECT_EQ(p.bench.Results.back(), "error 34");
    EXPECT_TRUE(texts.endsWith(QString::fromUtf8(PBB_RTC_TEXT_NOT_ALL_READ))) << texts.toStdString();
    EXPECT_EQ(CountOf(p.bench.Commands(), std::to_string(PBCB_REC_ERASE)), 0);
    EXPECT_EQ(p.bench.Sim.With([](TVLSimProbeDevice& d) { return d.Memory().NumRecords(); }), records);
    // What was read is the probe's memory up to where the read stopped.
    EXPECT_GT(p.DataFile().size(), 0);
    EXPECT_EQ(p.DataFile(), p.bench.Sim.DataFileBytes(0, rtc.ActTime() - 1));
    EXPECT_EQ(p.LogFile(), p.bench.Sim.LogFileBytes(0, rtc.ActTime() - 1));
    EXPECT_LT(p.DataFile().size(), data.size());
}

// The cable pulled in the middle of a read-out through the probe program's link: the
// read ends in its error event, every record read before stays in the files (exactly
// the probe's memory up to where it stopped), and the link reports the lost line once.
TEST(ReadPBBSimFaults, APulledCableEndsTheReadOutKeepingWhatWasRead)
{
    ProbeSim p(TwoChannelProbe(), false);
    ASSERT_TRUE(p.Open());
    p.bench.Sim.With([](TVLSimProbeDevice& d) { d.PreGenerate(400, 60, 3); });
    ASSERT_TRUE(p.Query());
    int lost = 0;
    p.bench.Link.OnLineLost = [&](TVLDeviceLink*, const QString&) { ++lost; };
    int dataRequests = 0;
    p.bench.Line.BeforeSend = [&] {
        if (p.bench.Link.SPkt().GetCommand() == PBCB_DATA_READ && ++dataRequests == 5)
            p.bench.Sim.Stop();
    };
    TVLReadPBB read(QStringLiteral("ReadPBB"));
    p.SetUpRead(read, 0, 0);
    ASSERT_TRUE(p.Run(read));
    ASSERT_FALSE(p.bench.Results.empty());
    EXPECT_EQ(p.bench.Results.back().rfind("error", 0), 0u) << p.bench.Results.back();
    EXPECT_GT(p.DataFile().size(), 0);
    EXPECT_EQ(p.DataFile(), p.bench.Sim.DataFileBytes(0, read.ActTime() - 1));
    EXPECT_EQ(p.LogFile(), p.bench.Sim.LogFileBytes(0, read.ActTime() - 1));
    // The port's hang-up reaches the GUI thread as an event.
    QElapsedTimer waited;
    waited.start();
    while (!p.bench.Link.LineLost() && waited.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(p.bench.Link.LineLost());
    EXPECT_EQ(lost, 1);
}

// A data reply relabelled from unpacked to packed, its checksum still right: taken as
// packed, a value would be read as the interval and records made up far past the
// probe's last one. The read asks again instead; a probe that answers so every time
// ends the clock action in an error, and nothing is erased.
TEST(ReadPBBSimFaults, ARelabelledDataReplyIsAskedAgainAndNeverErasesAnUnreadProbe)
{
    struct Row {
        const char* name;
        int count;
    };
    for (const Row& row : {Row{"once", 1}, Row{"every time", -1}}) {
        SCOPED_TRACE(row.name);
        TVLSimProbeConfig config = Config(false);
        config.ReadMode = VLSimProbe::EReadMode::Unpacked;
        // A 16-bit interval and one two-byte channel: every unpacked reply also reads
        // as a packed one, with the first value as its interval.
        TVLSimProbeState probe = TwoChannelProbe();
        probe.iHW_OPT_2 = uint8_t(probe.iHW_OPT_2 & ~0x10);
        ProbeSim p(probe, config);
        ASSERT_TRUE(p.Open());
        p.bench.Sim.With([](TVLSimProbeDevice& d) { d.PreGenerate(300, 60, 1); });
        ASSERT_TRUE(p.Query());
        uint32_t now = p.bench.Sim.Clock() + 30;
        TVLClockOverride clock([&] { return TIME_GetWin32Time(now); });
        const QByteArray data = p.bench.Sim.DataFileBytes();
        const QByteArray log = p.bench.Sim.LogFileBytes();
        const int records = p.bench.Sim.With([](TVLSimProbeDevice& d) { return d.Memory().NumRecords(); });
        p.bench.Sim.ClearRequests();
        p.bench.Sim.AddFault(TVLSimFault::Make(EFault::Relabel, PBCB_DATA_READ, row.count));
        TVLRtcPBB rtc(QStringLiteral("RtcPBB"));
        p.SetUpRead(rtc, 0, 0);
        rtc.Credit = 3;
        ASSERT_TRUE(p.Run(rtc));
        const std::string commands = p.bench.Commands();
        ASSERT_FALSE(p.bench.Results.empty());
        EXPECT_EQ(p.bench.Results.front().rfind("reset", 0), 0u) << p.bench.Results.front();
        if (row.count > 0) {
            // Asked again, the probe's real reply was taken: the whole memory is read,
            // and only then the probe erased.
            EXPECT_EQ(p.bench.Results.back(), "ok 110");
            EXPECT_EQ(p.DataFile(), data);
            EXPECT_EQ(p.LogFile(), log);
            EXPECT_EQ(CountOf(commands, "106"), 1);
            continue;
        }
        EXPECT_EQ(p.bench.Results.back(), "error 12");
        EXPECT_EQ(CountOf(commands, "106"), 0);
        EXPECT_EQ(p.bench.Sim.With([](TVLSimProbeDevice& d) { return d.Memory().NumRecords(); }), records);
        // Nothing made up: what was read is the probe's memory up to where it stopped.
        EXPECT_EQ(p.DataFile(), p.bench.Sim.DataFileBytes(0, rtc.ActTime() - 1));
        EXPECT_LT(p.DataFile().size(), data.size());
    }
}
