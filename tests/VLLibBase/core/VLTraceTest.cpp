/*
 * Checks the text log and the trace down to the bytes in their files. Most tests share a fixture
 * that supplies a test home folder and a fixed clock, so whole lines including their time stamps
 * can be compared. They cover the layout of a line, the choice of the file's folder, the filter by
 * trace level, the copying of log lines to a trace and the reports that the settings store sends
 * to a routed trace. The last test starts this same executable twice as child processes, which
 * append to one log at the same time, and then examines each line.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "VLDateTime.h"
#include "VLEnv.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLTestHome.h"
#include "VLTrace.h"

namespace {
// This moment shows as "05.03.24 14:07:09" in the expected lines. Its one-digit day, month and
// hour also prove the leading zeros.
const TDateTime kAt = EncodeDateTime(2024, 3, 5, 14, 7, 9);

// The fixture ties each test to its own home object and holds the clock still. Members are
// destroyed in reverse order, so the clock override ends before the home goes away.
class TraceTest : public ::testing::Test {
protected:
    // A template, so that logs and traces can be passed alike; it only sets the two fields that
    // make up the path and creates no file.
    template <class T>
    void place(T& log, const QString& file)
    {
        log.Directory = home.Root();
        log.FileName = file;
    }
    QByteArray bytes(const QString& file) const { return TVLTestHome::ReadFile(home.Root() + u'/' + file); }

    TVLTestHome home;
    TVLClockOverride clock{[] { return kAt; }};
};

// The components as the programs' main windows set them up.
void asDeviceProgramLog(TVLLog& log, const QString& app)
{
    // This replaces a file name set earlier by place, so a test that wants another name has to set
    // it again after this call.
    log.FileName = QStringLiteral("limnex.log");
    log.Application = app;
    log.Options.svInfoStr = QStringLiteral("INF");
    log.Options.svWarningStr = QStringLiteral("WRN");
    log.Options.svErrorStr = QStringLiteral("ERR");
}
}  // namespace

TEST_F(TraceTest, LinesOfBothStylesByteForByte)
{
    TVLLog probe;
    place(probe, QStringLiteral("limnex.log"));
    asDeviceProgramLog(probe, QStringLiteral("LimnexVk.Probe"));
    probe.Directory = home.Root();
    probe.LogIt(svINFO, QStringLiteral("Read data [Num=3, From=01.03.24 00:00:00, To=05.03.24 14:00:00]"));
    probe.LogIt(svWARNING, QStringLiteral("Low battery"));
    probe.LogIt(svERROR, QString::fromUtf8("Port /dev/ttyUSB0 (Error: 16) Brunnen Süd"));
    probe.LogIt(svNONE, QStringLiteral("plain"));
    // Text is stored as Latin-1 with CRLF ends, so the u umlaut is the single byte FC. The literal
    // is split after \xFC because the following d would otherwise be read as another hex digit. An
    // empty severity text still takes its separator, hence the two spaces before "plain".
    EXPECT_EQ(bytes(QStringLiteral("limnex.log")),
              QByteArray("05.03.24 14:07:09 LimnexVk.Probe INF Read data [Num=3, From=01.03.24 00:00:00, To=05.03.24 14:00:00]\r\n"
                         "05.03.24 14:07:09 LimnexVk.Probe WRN Low battery\r\n"
                         "05.03.24 14:07:09 LimnexVk.Probe ERR Port /dev/ttyUSB0 (Error: 16) Brunnen S\xFC" "d\r\n"
                         "05.03.24 14:07:09 LimnexVk.Probe  plain\r\n"));

    // The manager's own log keeps the component's default texts and has no application.
    TVLLog manager;
    // With no application set, its empty field keeps its separator too, which gives the two spaces
    // before "INFO:".
    place(manager, QStringLiteral("LimnexVk.Manager.log"));
    manager.LogIt(svINFO, QStringLiteral("LimnexVk.Manager started at 05.03.24 14:07:09"));
    manager.LogIt(svWARNING, QStringLiteral("w"));
    manager.LogIt(svERROR, QStringLiteral("Error starting LimnexVk.Probe [ErrorCode=2]"));
    EXPECT_EQ(bytes(QStringLiteral("LimnexVk.Manager.log")),
              QByteArray("05.03.24 14:07:09  INFO: LimnexVk.Manager started at 05.03.24 14:07:09\r\n"
                         "05.03.24 14:07:09  WARNING: w\r\n"
                         "05.03.24 14:07:09  ERROR: Error starting LimnexVk.Probe [ErrorCode=2]\r\n"));

    TVLTrace trace;
    place(trace, QStringLiteral("LimnexVk.Probe.trc"));
    trace.Application = QStringLiteral("LimnexVk.Probe");
    // The line below has level 2, so it passes the limit of 3. A trace's default format shows the
    // level in brackets but leaves out the severity.
    trace.TraceLevel = 3;
    trace.TraceIt(2, svINFO, QStringLiteral("TX 02 10 00"));
    EXPECT_EQ(bytes(QStringLiteral("LimnexVk.Probe.trc")), QByteArray("05.03.24 14:07:09 LimnexVk.Probe [2] TX 02 10 00\r\n"));

    TVLTrace calib;
    place(calib, QStringLiteral("VLCalib.trc"));
    calib.Application = QStringLiteral("VLCalib");
    // Adding logSeverity to the format places ERR before the level, where the default layout of a
    // trace has nothing.
    calib.Format = {logDate, logTime, logApplication, logSeverity, logLevel, logText};
    calib.Options.svErrorStr = QStringLiteral("ERR");
    calib.TraceLevel = 1;
    calib.TraceIt(1, svERROR, QStringLiteral("x"));
    EXPECT_EQ(bytes(QStringLiteral("VLCalib.trc")), QByteArray("05.03.24 14:07:09 VLCalib ERR [1] x\r\n"));
}

TEST_F(TraceTest, FormatSelectsTheFieldsInTheirFixedOrder)
{
    struct Row { TVLLogFormatOptions format; const char* expected; };
    // The format is a set: listing logText before logIndex changes nothing in the output. Each
    // field except the text is followed by the separator, so a line with the time alone ends in a
    // space.
    const Row rows[] = {
        {{}, ""},
        {{logIndex, logText}, "7 Read data"},
        {{logText, logIndex}, "7 Read data"},
        {{logTime}, "14:07:09 "},
        {{logLevel, logSeverity, logApplication}, "App WRN [5] "},
        {{logIndex, logDate, logTime, logApplication, logSeverity, logLevel, logText}, "7 05.03.24 14:07:09 App WRN [5] Read data"},
    };
    for (const Row& r : rows) {
        TVLCustomLog log;
        log.Format = r.format;
        log.Application = QStringLiteral("App");
        log.Options.svWarningStr = QStringLiteral("WRN");
        EXPECT_EQ(log.FormatLine(7, kAt, svWARNING, 5, QStringLiteral("Read data")), QString::fromLatin1(r.expected));
    }
}

TEST_F(TraceTest, OptionsShapeTheFields)
{
    TVLCustomLog log;
    log.Format = {logIndex, logDate, logTime, logLevel, logText};
    // The index and level formats follow printf rules, so "%%" yields one percent sign and 12
    // becomes "#12%".
    log.Options.IndexFormat = QStringLiteral("#%d%%");
    log.Options.LevelFormat = QStringLiteral("L%d");
    // The slash stands for the date separator and not for itself, so the result has dots:
    // 2024.03.05. In the time format a single h drops the leading zero, and quoted text is taken
    // literally.
    log.Options.DateFormat = QStringLiteral("yyyy/mm/dd");
    log.Options.TimeFormat = QStringLiteral("h:nn 'Uhr'");
    log.Options.Separator = u';';
    EXPECT_EQ(log.FormatLine(12, EncodeDateTime(2024, 3, 5, 4, 7, 9), svINFO, 0, QStringLiteral("t")),
              QStringLiteral("#12%;2024.03.05;4:07 Uhr;L0;t"));

    // Assign copies the settings but not the owner: the copy still belongs to no log.
    TVLLogOptions copy;
    copy.Assign(log.Options);
    EXPECT_EQ(copy.Owner(), nullptr);
    EXPECT_EQ(copy.IndexFormat, QStringLiteral("#%d%%"));
    EXPECT_EQ(copy.Separator, u';');
}

TEST_F(TraceTest, EmptyFormatWritesEmptyLinesAndCountsThem)
{
    TVLCustomLog log;
    place(log, QStringLiteral("empty.log"));
    log.WriteToFile(svINFO, 0, QStringLiteral("a"));
    log.WriteToFile(svINFO, 0, QStringLiteral("b"));
    // With no fields selected only the line ends reach the file, yet both writes count as lines.
    EXPECT_EQ(bytes(QStringLiteral("empty.log")), QByteArray("\r\n\r\n"));
    EXPECT_EQ(log.LineCount(), 2u);
}

TEST_F(TraceTest, IndexCountsTheLinesOfThisRun)
{
    TVLCustomLog log;
    place(log, QStringLiteral("index.log"));
    log.Format = {logIndex, logText};
    for (int i = 0; i < 7; ++i)
        log.WriteToFile(svINFO, 0, QStringLiteral("Read data"));
    // The index starts at 1 and is taken for the line being written, so the seventh write carries
    // 7.
    EXPECT_TRUE(bytes(QStringLiteral("index.log")).endsWith("6 Read data\r\n7 Read data\r\n"));
}

TEST_F(TraceTest, MissingDirectoryLosesTheLineQuietly)
{
    TVLLog log;
    place(log, QStringLiteral("x.log"));
    // The folder does not exist, and logging does not create it.
    log.Directory = home.Root() + QStringLiteral("/not/there");
    log.Format = {logIndex, logText};
    log.LogIt(svERROR, QStringLiteral("lost"));
    EXPECT_FALSE(QFileInfo::exists(log.GetFullPath()));
    // A line that could not be written is not counted, so after the folder appears the next one
    // gets index 1 and the numbering shows no gap.
    EXPECT_EQ(log.LineCount(), 0u);
    QDir().mkpath(log.Directory);
    log.LogIt(svINFO, QStringLiteral("kept"));
    EXPECT_EQ(TVLTestHome::ReadFile(log.GetFullPath()), QByteArray("1 kept\r\n"));
}

TEST_F(TraceTest, FullPath)
{
    TVLLog log;
    log.FileName = QStringLiteral("limnex.log");
    log.Directory = QStringLiteral("/var/log/velmora");
    EXPECT_EQ(log.GetFullPath(), QStringLiteral("/var/log/velmora/limnex.log"));
    // A trailing slash is accepted and not doubled; the path is the same as without it.
    log.Directory = QStringLiteral("/var/log/velmora/");
    EXPECT_EQ(log.GetFullPath(), QStringLiteral("/var/log/velmora/limnex.log"));
    EXPECT_EQ(TVLTrace().FileName, QStringLiteral("application.trc"));
    EXPECT_EQ(TVLLog().FileName, QStringLiteral("application.log"));
}

TEST_F(TraceTest, EmptyDirectoryMeansTheSetupFolder)
{
    // Not the folder the program was started from: that differs from start to start.
    TVLLog log;
    // Directory is left unset here; that alone selects the setup folder when the path is built.
    log.FileName = QStringLiteral("limnex.log");
    EXPECT_EQ(log.GetFullPath(), home.Documents() + QStringLiteral("/Velmora/Setup/limnex.log"));
    // The log and TVLEnv have to agree on the folder. The log line is written only after
    // FindAndSetSetupPath, and the file is then looked up through the path that TVLEnv found.
    TVLEnv env;
    ASSERT_TRUE(env.FindAndSetSetupPath());
    log.LogIt(svINFO, QStringLiteral("x"));
    EXPECT_TRUE(QFileInfo::exists(env.sPathSetup + QStringLiteral("limnex.log")));

    const QString configured = home.Root() + QStringLiteral("/setup/");
    QDir().mkpath(configured);
    // The folder is looked up anew on each call: the same log object, whose own fields have not
    // changed, now returns the configured path.
    TVLSettings(VLReg::KeySetup).WriteString(VLReg::PathToSetupDir, configured);
    EXPECT_EQ(log.GetFullPath(), configured + QStringLiteral("limnex.log"));
}

TEST_F(TraceTest, TraceKeepsLinesUpToItsLevel)
{
    struct Row { int traceLevel; int lineLevel; bool written; };
    // A line is kept when its level is not above TraceLevel. Level 0 therefore still passes at
    // TraceLevel 0, and only a negative limit such as -1 stops it.
    const Row rows[] = {{2, 3, false}, {2, 2, true}, {2, 0, true}, {0, 0, true}, {0, 1, false}, {-1, 0, false}};
    for (const Row& r : rows) {
        TVLTrace trace;
        place(trace, QStringLiteral("t%1_%2.trc").arg(r.traceLevel).arg(r.lineLevel));
        trace.TraceLevel = r.traceLevel;
        trace.TraceIt(r.lineLevel, svINFO, QStringLiteral("x"));
        EXPECT_EQ(QFileInfo::exists(trace.GetFullPath()), r.written) << r.traceLevel << " " << r.lineLevel;
    }
}

TEST_F(TraceTest, LogCopiesToTheTraceOnlyAboveLevelZero)
{
    struct Row { bool copy; int traceLevel; const char* traceBytes; };
    // Copied lines arrive in the trace with level 0. The trace itself would accept those at
    // TraceLevel 0, so it is the log that holds them back until the level is at least 1.
    const Row rows[] = {
        {true, 0, ""},
        {true, 1, "05.03.24 14:07:09 LimnexVk.Kestro [0] Connected\r\n"},
        {false, 5, ""},
    };
    int n = 0;
    for (const Row& r : rows) {
        // Each row gets its own pair of files, so the bytes of one row cannot mix with those of
        // the next.
        const QString suffix = QString::number(n++);
        TVLTrace trace;
        place(trace, QStringLiteral("k") + suffix + QStringLiteral(".trc"));
        trace.Application = QStringLiteral("LimnexVk.Kestro");
        trace.TraceLevel = r.traceLevel;
        TVLLog log;
        place(log, QStringLiteral("k") + suffix + QStringLiteral(".log"));
        asDeviceProgramLog(log, QStringLiteral("LimnexVk.Kestro"));
        // Repeated because asDeviceProgramLog has just put limnex.log in place of the name for
        // this row.
        log.FileName = QStringLiteral("k") + suffix + QStringLiteral(".log");
        log.CopyToTrace = r.copy;
        // The log holds only a pointer. The trace is declared first and so outlives the log that
        // refers to it.
        log.Trace = &trace;
        log.LogIt(svINFO, QStringLiteral("Connected"));
        // The log's own file gets the same line in each row: neither CopyToTrace nor the trace
        // level affects it.
        EXPECT_EQ(bytes(log.FileName), QByteArray("05.03.24 14:07:09 LimnexVk.Kestro INF Connected\r\n"));
        EXPECT_EQ(bytes(trace.FileName), QByteArray(r.traceBytes)) << suffix.toStdString();
    }
}

TEST_F(TraceTest, SettingsProblemsReachARoutedTrace)
{
    // The value "rot" is no integer, so reading it as one makes the store report a problem.
    TVLTestHome::WriteFile(home.SettingsFile(), "[LIMNEX_VK]\nSETUP\\ColorGroup=rot\n");
    {
        // The trace ends with this block while it is still the routed target, which sets up the
        // read that follows.
        TVLTrace trace;
        place(trace, QStringLiteral("s.trc"));
        trace.Application = QStringLiteral("Limnex");
        trace.TraceLevel = 1;
        VLRouteSettingsTraceTo(&trace);
        TVLSettings(VLReg::KeySetup).ReadInteger(VLReg::ColorGroup, 1);
    }
    // The trace is gone; the store must not write through a dangling one.
    TVLSettings(VLReg::KeySetup).ReadInteger(VLReg::ColorGroup, 1);
    // One line is expected although the value is read twice: the second read happens after the
    // trace has gone. The level shown is 1, so a trace at level 0 would drop such reports.
    EXPECT_EQ(bytes(QStringLiteral("s.trc")),
              QByteArray("05.03.24 14:07:09 Limnex [1] Settings value of wrong type read as absent "
                         "[Key=SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP, Name=ColorGroup, Value=rot]\r\n"));
}

TEST_F(TraceTest, RoutedTraceInTheSetupFolderSurvivesAnUnreadableSetupFolderValue)
{
    // Finding the trace's own file reads the setup folder; a broken value there is itself
    // reported to the store's trace and must not send the trace round in circles.
    TVLTestHome::WriteFile(home.SettingsFile(), "[LIMNEX_VK]\nSETUP\\ColorGroup=rot\nSETUP\\PathToSetupDir=/a,/b\n");
    // The trace falls back to this folder when the configured one is unreadable, and since logging
    // does not create folders, it has to exist beforehand.
    ASSERT_TRUE(QDir().mkpath(home.Documents() + QStringLiteral("/Velmora/Setup")));
    TVLTrace trace;
    trace.FileName = QStringLiteral("r.trc");
    trace.Application = QStringLiteral("Limnex");
    trace.TraceLevel = 1;
    VLRouteSettingsTraceTo(&trace);
    TVLSettings(VLReg::KeySetup).ReadInteger(VLReg::ColorGroup, 1);
    // The route is removed before the file is read, so a later settings access cannot add to it or
    // reach the local trace.
    VLRouteSettingsTraceTo(nullptr);
    // Only the ColorGroup report is expected. The trouble with PathToSetupDir, met while the trace
    // looks for its own file, leaves no line here.
    EXPECT_EQ(TVLTestHome::ReadFile(home.Documents() + QStringLiteral("/Velmora/Setup/r.trc")),
              QByteArray("05.03.24 14:07:09 Limnex [1] Settings value of wrong type read as absent "
                         "[Key=SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP, Name=ColorGroup, Value=rot]\r\n"));
}

// ---- several programs, one log ---------------------------------------------------------

TEST(VLTracePeer, DISABLED_Writer)
{
    // This is the child's half of the test below. The DISABLED_ prefix keeps it out of normal
    // runs, and its folder, name and line count come from environment variables set by the parent.
    TVLLog log;
    log.Directory = qEnvironmentVariable("VL_PEER_LOG_DIR");
    log.FileName = QStringLiteral("limnex.log");
    log.Application = qEnvironmentVariable("VL_PEER_APP");
    log.Format = {logIndex, logDate, logTime, logApplication, logSeverity, logText};
    log.Options.svInfoStr = QStringLiteral("INF");
    TVLClockOverride clock([] { return kAt; });
    // Channel and Raw are computed from the loop counter so that the parent can check the content
    // of a line against its index: i = 20 gives index 21, Channel=4 and Raw=140.
    const int lines = qEnvironmentVariableIntValue("VL_PEER_LINES");
    for (int i = 0; i < lines; ++i)
        log.LogIt(svINFO, QStringLiteral("Value refreshed [Channel=%1, Raw=%2]").arg(i % 16).arg(i * 7));
}

TEST_F(TraceTest, TwoProgramsSharingOneLogLeaveOnlyWholeLines)
{
    constexpr int kLines = 10000;
    QProcess writers[2];
    const QString apps[2] = {QStringLiteral("LimnexVk.Probe"), QStringLiteral("LimnexVk.TandorV2")};
    // Both children are started before either is waited for; otherwise they would write one after
    // the other and never compete for the file.
    for (int w = 0; w < 2; ++w) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VL_PEER_LOG_DIR"), home.Root());
        env.insert(QStringLiteral("VL_PEER_APP"), apps[w]);
        env.insert(QStringLiteral("VL_PEER_LINES"), QString::number(kLines));
        writers[w].setProcessEnvironment(env);
        // The filter picks the writer alone, and the second flag is needed because gtest would
        // otherwise skip a disabled test.
        writers[w].start(QCoreApplication::applicationFilePath(),
                         {QStringLiteral("--gtest_filter=VLTracePeer.DISABLED_Writer"), QStringLiteral("--gtest_also_run_disabled_tests")});
    }
    for (QProcess& p : writers) {
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    }
    const QByteArray all = bytes(QStringLiteral("limnex.log"));
    ASSERT_TRUE(all.endsWith("\r\n"));
    // The final newline is cut off so that split yields no empty last element. The carriage return
    // stays on each line, and the pattern requires it.
    const QList<QByteArray> lines = all.left(all.size() - 1).split('\n');
    ASSERT_EQ(lines.size(), 2 * kLines);
    // The pattern is anchored at both ends, so a line with a piece of another program's text
    // inside it does not match.
    static const QRegularExpression whole(QStringLiteral(
        "^(\\d+) 05\\.03\\.24 14:07:09 (LimnexVk\\.Probe|LimnexVk\\.TandorV2) INF Value refreshed \\[Channel=(\\d+), Raw=(\\d+)\\]\\r$"));
    // Next index expected from each program. Each process counts its own lines, so both sequences
    // start at 1 however the lines are interleaved.
    int next[2] = {1, 1};
    for (const QByteArray& line : lines) {
        const QRegularExpressionMatch m = whole.match(QString::fromLatin1(line));
        ASSERT_TRUE(m.hasMatch()) << line.constData();
        const int w = m.captured(2) == apps[0] ? 0 : 1;
        const int index = m.captured(1).toInt();
        // Each program's lines arrive whole and in its own order.
        ASSERT_EQ(index, next[w]);
        // The index is one ahead of the writer's loop counter, hence the subtraction.
        ASSERT_EQ(m.captured(3).toInt(), (index - 1) % 16);
        ASSERT_EQ(m.captured(4).toInt(), (index - 1) * 7);
        ++next[w];
    }
    // Together with the total of 20000 lines this shows that neither program lost a line to the
    // other.
    EXPECT_EQ(next[0], kLines + 1);
    EXPECT_EQ(next[1], kLines + 1);
}
