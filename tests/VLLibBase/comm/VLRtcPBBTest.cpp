// The clock correction against a scripted probe: its texts, the requests that rebuild
// the recording, the next measurement it starts at, and what it refuses to do: erase a
// probe whose data is not safe or whose program it cannot write again, start over
// after the erase, wait for ever.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PBBReadSupport.h"
#include "VLDateTime.h"
#include "VLFileIO.h"
#include "VLFiles.h"
#include "VLNumConv.h"
#include "VLTime.h"

namespace {

using R = TPBBReply;
using Strings = std::vector<std::string>;

// The probe's clock in the scripted status reply.
constexpr uint32_t PROBE_TIME = 900000000;

// One TVLRtcPBB serves the whole test and is started again for each row, unlike an action made new
// per run. Fresh puts script, target, texts, time range and files back, Run sets the computer's
// clock relative to the probe's and drives the action to its end, and the helpers search what was
// sent.
class RtcPBB : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        dta.SetPath(dir.filePath(QStringLiteral("rec.qdl")));
        log.SetPath(dir.filePath(QStringLiteral("rec.log")));
        Fresh();
        bench.Wire(rtc);
        // Set after Wire, so that the action talks through the timed line, which wraps the bench's
        // line and timer and records the timeout of each request.
        rtc.Comm = &line;
        rtc.Credit = 3;
        rtc.SetLimnTarget(target.get());
        rtc.SetFileDTA(&dta);
        rtc.SetFileLOG(&log);
        rtc.SetUser(0x4241);
        rtc.SetPktSize(64);
        // The messages are joined without separators, so the tests can compare the whole wording
        // and its order, or just the way it ends.
        rtc.OnActionMessage = [this](TVLAction*, const QString& text) { texts += text; };
    }
    // A probe as the query left it, answering every write with ACK and the data
    // request with NAK; nothing sent, said or written yet.
    void Fresh()
    {
        // Answers left over from a row must go before the query below, which runs over the same
        // scripted line.
        bench.Line.Once.clear();
        PBB_TwoChannelProbe(bench.Line);
        // Filling the target again also undoes whatever a row's setup changed in it, such as the
        // number of programs or a sensor type.
        ASSERT_TRUE(PBB_QueryTarget(bench, *target));
        // The last raw pressure: 30000 digits.
        target->SEN[0].SetDigitVal(30000);
        for (int cmd : {106, 102, 97, 99, 113, 104, 62, 58, 177, 180})
            bench.Line.Replies[cmd] = R::Ack();
        // The NAK means there is no more data. Unless a test puts packets into Once[132], the
        // read-out is therefore empty and ends with its first request.
        bench.Line.Replies[132] = R::Nak();
        texts.clear();
        rtc.SetStartTime(PBB_T0 - 3600);
        rtc.SetStopTime(0x7FFFFFFF);
        // A read-out file from the row before would add its records to the new run and spoil the
        // comparisons of file contents.
        QFile::remove(dta.GetPath());
        QFile::remove(log.GetPath());
    }
    // Runs the clock action with the computer's clock AOffset seconds from the probe's.
    bool Run(int AOffset)
    {
        TVLClockOverride clock([=] { return TIME_GetWin32Time(uint32_t(int64_t(PROBE_TIME) + AOffset)); });
        rtc.Start();
        return bench.Run(rtc, 5000);
    }
    // The probe's memory state ends with the record at ALast (the records the script
    // sends are its newest).
    void MemoryUpTo(uint32_t ALast, uint32_t ARecords = 300)
    {
        // A reference, so the scripted answer itself is edited. Both replacements put four bytes
        // in place of four: the record count at byte 4 and the time of the last record at byte 12.
        QByteArray& info = bench.Line.Replies[128].payload;
        info.replace(4, 4, TPBBPayload().U32(0, ARecords).Bytes());
        info.replace(12, 4, TPBBPayload().U32(0, ALast).Bytes());
    }
    int Sent(int cmd) const
    {
        return int(std::count_if(bench.Line.Requests.begin(), bench.Line.Requests.end(),
                                 [&](const TPBBScriptedLine::Request& r) { return r.cmd == cmd; }));
    }
    // Gives only the first request with this command. Commands sent once per channel, such as 62,
    // have to be collected by the test itself.
    QByteArray Payload(int cmd) const
    {
        for (const auto& r : bench.Line.Requests)
            if (r.cmd == cmd)
                return r.payload;
        return {};
    }

    // The order of the members matters, since they are destroyed in reverse: the action goes
    // first, then the files, target and line it points to, and the directory last, when no file
    // object uses it any more.
    QTemporaryDir dir;
    TPBBBench bench;
    TPBBTimedLine line{bench.Line, bench.Timer};
    std::unique_ptr<TVLTarget> target = std::make_unique<TVLTarget>();
    TVLFileDTA dta;
    TVLFileLOG log;
    TVLRtcPBB rtc{QStringLiteral("RtcPBB")};
    QString texts;
};

// Every message of a complete run in order. It holds only for a probe 12 s behind with a depth
// reference and alarms on both channels, because these decide which lines appear.
const QString FULL_RUN_TEXTS = QString::fromUtf8(
    "Daten auslesen\r\nOK\r\nStatus und Systemzeit lesen OK\r\nDie RTC der Sonde ist um 12s zu langsam\r\n"
    "Daten sichern OK\r\nAufzeichnung und Daten löschen OK\r\nAufzeichnungszaehler setzen OK\r\n"
    "OK\r\nSonde neu programmieren OK\r\nAufzeichnung starten OK\r\nSensoreinstellungen speichern OK\r\n"
    "Abstich einstellen OK\r\nAlarm Sensor 1 einstellen OK\r\nAlarm Sensor 2 einstellen OK\r\n"
    "*****\r\nRTC Anpassung erfolgreich abgeschlossen");

}  // namespace

TEST_F(RtcPBB, AProbeTwelveSecondsBehindIsReadErasedAndProgrammedAgain)
{
    // One packet with records at PBB_T0, +60 and +120, after which the standing NAK ends the data.
    // That is why 132 is sent twice.
    bench.Line.Once[132] = {PBB_Data(136, PBB_Recs(PBB_T0, 60, 3))};
    // The probe's last record has to agree with the last one read, or the erase would be refused.
    // The count stays at 300 although three records are read, which does not stop this run.
    MemoryUpTo(PBB_T0 + 120);
    ASSERT_TRUE(Run(12));
    EXPECT_EQ(bench.Results, Strings{"ok 110"});
    EXPECT_EQ(texts, FULL_RUN_TEXTS);
    // Everything up to 128 only reads. 106 erases, 102 to 104 restore the recording, and the
    // channel settings and alarms follow once it is running.
    EXPECT_EQ(bench.Line.Commands(), "0 132 132 16 128 106 102 97 99 113 104 62 62 58 177 180 177 180");
    EXPECT_EQ(PBB_FileBytes(dta.GetPath()), PBB_Recs(PBB_T0, 60, 3));
    // The first data request gets 20000 to be answered and the one after it only 3000.
    EXPECT_EQ(line.TimeoutsOf(PBCB_DATA_READ), (std::vector<int>{20000, 3000}));
    EXPECT_EQ(rtc.TimeDiff(), 12);

    // The counter one below the probe's, so that the new set-up counts it back.
    EXPECT_EQ(Payload(102), TPBBPayload().U16(0, 1233).Bytes());
    EXPECT_EQ(rtc.RecCount(), 1233);
    // The same set-up, starting now: that sets the probe's clock.
    EXPECT_EQ(Payload(97), TPBBPayload()
                               .U16(0, 0x4241)
                               .U32(2, PROBE_TIME + 12)
                               .U16(6, 0)
                               .U16(8, 3)
                               .Text(10, 16, "MESSUNG A")
                               .Bytes());
    // The interval program from the next measurement on.
    EXPECT_EQ(Payload(99), TPBBPayload()
                               .U8(0, 1)
                               .U16(2, 0x4241)
                               .U32(4, 900003600)
                               .U32(8, 0x7FFFFFFF)
                               .Text(12, 16, "INTERVALL")
                               .U16(28, 3600)
                               .Bytes());
    EXPECT_EQ(Payload(104), TPBBPayload().U16(0, 0x4241).Bytes());
    // Display settings of both channels: the first write carries 0 in byte 3.
    std::vector<QByteArray> views;
    // Both channels send 62, so all of them are collected instead of using Payload, which would
    // return just the first.
    for (const auto& r : bench.Line.Requests)
        if (r.cmd == 62)
            views.push_back(r.payload);
    ASSERT_EQ(views.size(), 2u);
    // Byte 5 again packs length, the bIsAbstich bit and precision: 0x6A is length 6, the bit 8 and
    // precision 2, while 0x51 on the second channel is length 5 without the bit and precision 1.
    EXPECT_EQ(views[0].left(6), TPBBPayload().U16(0, 0x4241).U8(2, 0).U8(3, 0).U8(4, 34).U8(5, 0x6A).Bytes());
    EXPECT_EQ(views[1].left(6), TPBBPayload().U16(0, 0x4241).U8(2, 1).U8(3, 1).U8(4, 51).U8(5, 0x51).Bytes());
    // The depth reference of the pressure channel, in mm at the pressure in Pa now.
    TSensor& s = target->SEN[0];
    // Works out the pressure from the same 30000 digits that Fresh stored, so the expected values
    // follow the library's own conversion.
    const double base = s.SensorValToBaseVal(s.iSensorUnitID, s.DigitValToSensorVal(30000));
    const QByteArray calc = Payload(58);
    // Six single bytes and two 32-bit values make 14. Checked first, because the comparisons below
    // cut fixed pieces out of the payload.
    ASSERT_EQ(calc.size(), 14);
    EXPECT_EQ(calc.left(6), TPBBPayload().U16(0, 0x4241).U8(2, 0).U8(3, 0).U8(4, 33).U8(5, 16).Bytes());
    // The depth is the sum of the two base parameters minus the present pressure, converted to
    // unit 33 and rounded only at the end.
    EXPECT_EQ(TPBBPayload(0).U32(0, uint32_t(VL_RoundToInt<qint32>(s.BaseValToUnitVal(
                  33, s.READ.PARAM.dParamONEbase + s.READ.PARAM.dParamTWObase - base)))).Bytes(),
              calc.mid(6, 4));
    EXPECT_EQ(TPBBPayload(0).U32(0, uint32_t(VL_RoundToInt<qint32>(s.BaseValToUnitVal(16, base)))).Bytes(),
              calc.mid(10, 4));
}

TEST_F(RtcPBB, TheClockDifferenceDecidesWhetherAnythingIsChanged)
{
    struct Row {
        int offset;
        const char* text;
        Strings results;
        bool erased;
    };
    // Only equal clocks end the run without an erase, at step 31. The rows cover both signs, and
    // the text names the amount without its sign.
    const Row rows[] = {
        {0, "Beide Uhren laufen synchron.\r\nKeine RTC Anpassung erforderlich.\r\n", {"ok 31"}, false},
        {12, "Die RTC der Sonde ist um 12s zu langsam\r\n", {"ok 110"}, true},
        {-7, "Die RTC der Sonde ist um 7s zu schnell\r\n", {"ok 110"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.offset);
        Fresh();
        ASSERT_TRUE(Run(row.offset));
        EXPECT_EQ(bench.Results, row.results);
        EXPECT_TRUE(texts.contains(QString::fromLatin1(row.text))) << texts.toStdString();
        EXPECT_EQ(Sent(106), row.erased ? 1 : 0);
        // The difference is the computer's time minus the probe's, so a probe that runs ahead
        // gives a negative number.
        EXPECT_EQ(rtc.TimeDiff(), row.offset);
    }
}

TEST_F(RtcPBB, TheNewStartIsTheNextMeasurementNotBeforeNow)
{
    // Interval 600 s, probe at 10:00:00, computer at 10:25:00, next record at 10:10:00:
    // the program starts at 10:30:00.
    const uint32_t ten = TIME_GetLimnTime(EncodeDateTime(2023, 6, 1, 10, 0, 0));
    // Byte 4 of the status answer holds the probe's clock, which the fixture otherwise leaves at
    // PROBE_TIME.
    QByteArray& status = bench.Line.Replies[16].payload;
    status.replace(4, 4, TPBBPayload().U32(0, ten).Bytes());
    target->READ.CTRL[0].DELTA = 600;
    target->Time.iNext = ten + 600;
    // Run is not used here, because it sets the computer's clock relative to PROBE_TIME and this
    // test needs its own time of day.
    TVLClockOverride clock([] { return EncodeDateTime(2023, 6, 1, 10, 25, 0); });
    rtc.Start();
    ASSERT_TRUE(bench.Run(rtc, 5000));
    EXPECT_EQ(bench.Results, Strings{"ok 110"});
    // From 10:10 in steps of 600 s the candidates are 10:20 and 10:30. The first is already past
    // at 10:25, which leaves ten + 1800.
    EXPECT_EQ(Payload(99).mid(4, 4), TPBBPayload().U32(0, ten + 1800).Bytes());
    EXPECT_EQ(Payload(99).mid(28, 2), TPBBPayload().U16(0, 600).Bytes());
    // The set-up in 97 carries the present time, 25 minutes or 1500 s after ten, and not the later
    // start of the program.
    EXPECT_EQ(Payload(97).mid(2, 4), TPBBPayload().U32(0, ten + 1500).Bytes());
    EXPECT_EQ(target->WRITE.CTRL[0].Start, ten + 1800);
}

TEST_F(RtcPBB, TheReadOutFilesAreOnTheDiskBeforeTheErase)
{
    // Two kinds of answer: 136 with two records, and 138 with a single entry at PBB_T0 + 100. The
    // checks below expect both the data file and the log file to be synced.
    bench.Line.Once[132] = {PBB_Data(136, PBB_Recs(PBB_T0, 60, 2)),
                            PBB_Data(138, TPBBPayload().U32(0, PBB_T0 + 100).U16(4, 1).U16(6, 16))};
    // The last record is the one at +60. The 138 entry at +100 lies after it and does not count as
    // a record beyond the probe's memory.
    MemoryUpTo(PBB_T0 + 60);
    // Syncs are written into the same log as the sends, which gives one common order to check.
    // Returning 0 lets each file operation go ahead.
    TVLFileFaultScope hook([&](TVLFileOp op, const QString& path) {
        if (op == TVLFileOp::Sync)
            bench.Line.Log.push_back("sync " + path.section(u'/', -1).toStdString());
        return 0;
    });
    ASSERT_TRUE(Run(12));
    EXPECT_EQ(bench.Results, Strings{"ok 110"});
    const auto& l = bench.Line.Log;
    const auto erase = std::find(l.begin(), l.end(), "send 106");
    ASSERT_NE(erase, l.end());
    // The search stops at the erase, so a sync that came only afterwards counts as not found.
    EXPECT_NE(std::find(l.begin(), erase, "sync rec.qdl"), erase);
    EXPECT_NE(std::find(l.begin(), erase, "sync rec.log"), erase);
}

TEST_F(RtcPBB, ProbesThatCannotBeRestoredAreNotErased)
{
    struct Row {
        const char* name;
        std::function<void(TVLTarget&, TVLRtcPBB&)> setup;
        const char* text;
    };
    using T = TVLTarget;
    using A = TVLRtcPBB;
    // The first five rows have a program that could not be written again, as only a single
    // interval program with a non-zero interval can. The last two have a good program, but the
    // records are incomplete or not yet on the disk.
    const Row rows[] = {
        {"table program", [](T& t, A&) { t.READ.CTRL[0].iOptions = PBDB_OPT_TABLE; }, PBB_RTC_TEXT_PROGRAM},
        {"event program", [](T& t, A&) { t.READ.CTRL[0].iOptions = PBDB_OPT_EVENT; }, PBB_RTC_TEXT_PROGRAM},
        {"two programs", [](T& t, A&) { t.READ.iNumOfCtrl = 2; }, PBB_RTC_TEXT_PROGRAM},
        {"no program", [](T& t, A&) { t.READ.iNumOfCtrl = 0; }, PBB_RTC_TEXT_PROGRAM},
        {"interval 0", [](T& t, A&) { t.READ.CTRL[0].DELTA = 0; }, PBB_RTC_TEXT_PROGRAM},
        {"read stopped before the end", [](T&, A& a) { a.SetStopTime(PBB_T0 + 30); }, PBB_RTC_TEXT_NOT_ALL_READ},
        {"files not on the disk", [](T&, A&) {}, PBB_RTC_TEXT_NOT_SAVED},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        bench.Line.Once[132] = {PBB_Data(136, PBB_Recs(PBB_T0, 60, 2))};
        row.setup(*target, rtc);
        // Compares pointers, not characters, so the row has to name this very constant to switch
        // the failing sync on.
        const bool failSync = row.text == PBB_RTC_TEXT_NOT_SAVED;
        // Only the sync fails, with 5 as its error. Writing still works, so the refusal must come
        // from the data not being on the disk.
        TVLFileFaultScope hook([&](TVLFileOp op, const QString&) { return failSync && op == TVLFileOp::Sync ? 5 : 0; });
        ASSERT_TRUE(Run(12));
        EXPECT_EQ(bench.Results, Strings{"error 32"});
        EXPECT_EQ(Sent(106), 0);
        EXPECT_TRUE(texts.endsWith(QString::fromUtf8(row.text))) << texts.toStdString();
        // Callers can ask Erased after a failure to learn whether the probe still holds its data.
        EXPECT_FALSE(rtc.Erased());
    }
}

// Before the erase a failure may start the reading over, but afterwards there is nothing left to
// read. Each request then gets four sends. The fourth failure still reports a reset, with 1, and
// is followed by the error instead of a fifth send, and a NAK counts the same as silence.
TEST_F(RtcPBB, AfterTheEraseOnlyTheFailingRequestIsRepeated)
{
    struct Row {
        const char* name;
        int cmd;
        std::vector<R> answers;  // before the table's ACK
        Strings results;
        int sends;
        const char* endText;
    };
    // The two texts tell the user how far the run came: before the recording was running again, or
    // after it, with only channel settings missing.
    const QString erased = QString::fromUtf8(PBB_RTC_TEXT_ERASED);
    const QString settings = QString::fromUtf8(PBB_RTC_TEXT_SETTINGS);
    // Nine scripted answers are more than the four sends can use, so the standing ACK is never
    // reached in those rows. The alarm row expects three sends of 180: one for each channel and
    // one repeat.
    const Row rows[] = {
        {"erase never answered", 106, std::vector<R>(9, R::Silent()),
         {"reset 42 4", "reset 42 3", "reset 42 2", "reset 42 1", "error 42"}, 4, PBB_RTC_TEXT_ERASED},
        {"counter answered late", 102, {R::Silent(), R::Nak()}, {"reset 51 4", "reset 51 3", "ok 110"}, 3, nullptr},
        {"set-up refused", 97, std::vector<R>(9, R::Nak()),
         {"reset 61 4", "reset 61 3", "reset 61 2", "reset 61 1", "error 61"}, 4, PBB_RTC_TEXT_ERASED},
        {"program lost once", 99, {R::Silent()}, {"reset 63 4", "ok 110"}, 2, nullptr},
        {"start lost", 104, std::vector<R>(9, R::Silent()),
         {"reset 71 4", "reset 71 3", "reset 71 2", "reset 71 1", "error 71"}, 4, PBB_RTC_TEXT_ERASED},
        {"channel setting lost", 62, std::vector<R>(9, R::Silent()),
         {"reset 83 4", "reset 83 3", "reset 83 2", "reset 83 1", "error 83"}, 4, PBB_RTC_TEXT_SETTINGS},
        {"alarm switch lost once", 180, {R::Silent()}, {"reset 103 4", "ok 110"}, 3, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        bench.Line.Once[row.cmd] = row.answers;
        ASSERT_TRUE(Run(12));
        EXPECT_EQ(bench.Results, row.results);
        EXPECT_EQ(Sent(row.cmd), row.sends);
        // Never the read-out again: the probe is erased.
        EXPECT_EQ(Sent(0), 1);
        EXPECT_EQ(Sent(132), 1);
        if (row.endText)
            EXPECT_TRUE(texts.endsWith(QString::fromUtf8(row.endText))) << texts.toStdString();
        else
            EXPECT_TRUE(texts.endsWith(QStringLiteral("RTC Anpassung erfolgreich abgeschlossen")));
        // A run must not show both texts. Rows that end with the erased text must lack the
        // settings text, and all others, the successful ones included, must lack the erased text.
        EXPECT_FALSE(texts.contains(row.endText == PBB_RTC_TEXT_ERASED ? settings : erased));
    }
}

TEST_F(RtcPBB, StepsWithoutAChannelForThemAreSkipped)
{
    struct Row {
        const char* name;
        std::function<void(TVLTarget&)> setup;
        const char* commands;
        bool depthText;
    };
    // The first three rows drop request 58, each for another missing part of the depth reference:
    // the pressure channel, its unit or a valid reading. In all rows the run still ends with
    // success.
    const Row rows[] = {
        {"no pressure channel", [](TVLTarget& t) { t.SEN[0].iSensorID = t.SEN[1].iSensorID; },
         "0 132 16 128 106 102 97 99 113 104 62 62 177 180 177 180", false},
        {"no depth reference", [](TVLTarget& t) { t.SEN[0].READ.CALC.iUnitID[0] = 0; },
         "0 132 16 128 106 102 97 99 113 104 62 62 177 180 177 180", false},
        {"pressure reading in error", [](TVLTarget& t) { t.SEN[0].SetDigitVal(65535); },
         "0 132 16 128 106 102 97 99 113 104 62 62 177 180 177 180", false},
        {"one channel",
         [](TVLTarget& t) {
             // Channel count, mask and record sizes have to agree: one channel is 2 bytes of data,
             // or 6 with the 4-byte time.
             t.iNumOfSen = 1;
             t.READ.MASK.Words[0] = 1;
             t.READ.iRecSize = 2;
             t.READ.iRecSizeWithT = 6;
         }, "0 132 16 128 106 102 97 99 113 104 62 58 177 180", true},
        {"second channel without thresholds",
         [](TVLTarget& t) {
             // Without a low or high threshold neither 177 nor 180 is sent for the channel, which
             // leaves one pair instead of two.
             t.SEN[1].READ.ALARM.bIsLowDefined = false;
             t.SEN[1].READ.ALARM.bIsHighDefined = false;
         },
         "0 132 16 128 106 102 97 99 113 104 62 62 58 177 180", true},
        {"first alarm not to be switched on",
         [](TVLTarget& t) {
             // The thresholds are still defined, so the alarm is written with 177, but its 180 is
             // left out.
             t.SEN[0].READ.ALARM.bIsLowEnabled = false;
             t.SEN[0].READ.ALARM.bIsHighEnabled = false;
         },
         "0 132 16 128 106 102 97 99 113 104 62 62 58 177 177 180", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        row.setup(*target);
        ASSERT_TRUE(Run(12));
        EXPECT_EQ(bench.Results, Strings{"ok 110"});
        EXPECT_EQ(bench.Line.Commands(), row.commands);
        EXPECT_EQ(texts.contains(QStringLiteral("Abstich einstellen ")), row.depthText);
    }
}

TEST_F(RtcPBB, AStatusLostBeforeTheEraseResumesTheReadWhereItStopped)
{
    // The records reach the file before the status request fails, so the second attempt must
    // neither fetch nor store them again.
    bench.Line.Once[132] = {PBB_Data(136, PBB_Recs(PBB_T0, 60, 3))};
    MemoryUpTo(PBB_T0 + 120);
    bench.Line.Once[16] = {R::Silent()};
    ASSERT_TRUE(Run(12));
    EXPECT_EQ(bench.Results, (Strings{"reset 31 4", "ok 110"}));
    // The first request starts at the set time, an hour before PBB_T0. With the last record at
    // +120 the next one asks from +121, and after the reset the same +121 is asked again, not the
    // set start.
    EXPECT_EQ(PBB_ReadFroms(bench.Line), (std::vector<uint32_t>{PBB_T0 - 3600, PBB_T0 + 121, PBB_T0 + 121}));
    EXPECT_EQ(PBB_FileBytes(dta.GetPath()), PBB_Recs(PBB_T0, 60, 3));
    EXPECT_EQ(rtc.Count(), 3);
}

// A NAK to one request in the middle of the probe's memory ends the read-out as the end
// of the data; the probe, asked again, still holds later records, so it is not erased.
TEST_F(RtcPBB, ANakInTheMiddleOfTheMemoryIsNoReasonToErase)
{
    bench.Line.Once[132] = {PBB_Data(136, PBB_Recs(PBB_T0, 60, 3))};  // then NAK
    QByteArray& info = bench.Line.Replies[128].payload;
    info.replace(4, 4, TPBBPayload().U32(0, 500).Bytes());            // 500 records stored
    info.replace(12, 4, TPBBPayload().U32(0, PBB_T0 + 499 * 60).Bytes());  // the last one
    ASSERT_TRUE(Run(12));
    EXPECT_EQ(bench.Results, Strings{"error 34"});
    EXPECT_TRUE(texts.endsWith(QString::fromUtf8(PBB_RTC_TEXT_NOT_ALL_READ))) << texts.toStdString();
    EXPECT_EQ(Sent(106), 0);
    // The status and memory requests are still sent, since only the answer to 128 shows that
    // records are missing, and the run ends there.
    EXPECT_EQ(bench.Line.Commands(), "0 132 132 16 128");
    EXPECT_EQ(PBB_FileBytes(dta.GetPath()), PBB_Recs(PBB_T0, 60, 3));  // what was read stays
}

// What was read must be the probe's memory by its own count, every record inside it,
// before anything is erased: records past the probe's last record, or fewer records than
// the probe holds (counting those the project read before, event markers aside), keep
// the probe as it is.
TEST_F(RtcPBB, OnlyTheProbesWholeMemoryByItsOwnCountLetsItBeErased)
{
    const uint32_t first = 899000000;  // the probe's first record
    struct Row {
        const char* name;
        uint32_t memoryLast;
        uint32_t from;
        QByteArray held;  // the records read before, with an event marker among them
        const char* result;
    };
    // 297 measurements and one event marker. With the three records of the run they make exactly
    // the 300 the probe reports, where counting the marker would give 301.
    const QByteArray earlier = PBB_Recs(first, 60, 297) + PBB_Recs(first + 200000, 60, 1, true);
    // In the third row 16 bytes are cut off, two records of 8 (4 for the time and 2 for each
    // channel): the marker and one measurement. That leaves 296 + 3 = 299, one short of 300. In
    // the first row the count is not the point, as the record at +120 lies past the reported end
    // at +60.
    const Row rows[] = {
        {"records past the probe's last one", PBB_T0 + 60, PBB_T0 - 3600, QByteArray(), "error 34"},
        {"fewer records than the probe holds", PBB_T0 + 120, first, QByteArray(), "error 34"},
        {"fewer with the earlier ones", PBB_T0 + 120, PBB_T0 - 3600, earlier.left(earlier.size() - 16), "error 34"},
        {"all of them with the earlier ones", PBB_T0 + 120, PBB_T0 - 3600, earlier, "ok 110"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        bench.Results.clear();
        bench.Line.Requests.clear();
        bench.Line.Once[132] = {PBB_Data(136, PBB_Recs(PBB_T0, 60, 3))};
        MemoryUpTo(row.memoryLast, 300);
        // Has to come after Fresh, which sets the start back to an hour before PBB_T0.
        rtc.SetStartTime(row.from);
        const QString held = dir.filePath(QStringLiteral("main.qdl"));
        // The name is the same for all rows, so the file of an earlier row must not stay behind.
        QFile::remove(held);
        if (!row.held.isEmpty()) {
            // Lives only in this block, so the file is closed and its contents written out before
            // the run reads it.
            QFile f(held);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(row.held);
        }
        // Set in every row, with an empty path when there are no earlier records, because the
        // action keeps its settings from one row to the next.
        rtc.SetHeldDTA(row.held.isEmpty() ? QString() : held);
        ASSERT_TRUE(Run(12));
        EXPECT_EQ(bench.Results, Strings{row.result});
        if (std::string(row.result) == "ok 110") {
            EXPECT_EQ(Sent(106), 1);
            EXPECT_TRUE(rtc.Refusal().isEmpty());
            continue;
        }
        EXPECT_EQ(Sent(106), 0);
        EXPECT_TRUE(texts.endsWith(QString::fromUtf8(PBB_RTC_TEXT_NOT_THE_MEMORY))) << texts.toStdString();
        // Refusal gives the same reason as the last message, but without the line breaks around
        // it.
        EXPECT_EQ(rtc.Refusal(), QString::fromUtf8(PBB_RTC_TEXT_NOT_THE_MEMORY).trimmed());
        EXPECT_EQ(PBB_FileBytes(dta.GetPath()), PBB_Recs(PBB_T0, 60, 3));  // what was read stays
    }
}
