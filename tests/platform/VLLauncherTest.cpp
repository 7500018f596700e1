// The launcher service: real starts of the argv recorder, the codes of starts that
// cannot happen, and the scripted stand-in.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "VLLauncher.h"
#include "VLTestArgv.h"

namespace {
// Gives each test its own temporary folder and the path of a log inside it. The path travels in
// LIMNEX_ARGV_LOG, which a started recorder inherits as a child process. The log itself is not
// created here, so a test can take its absence as proof that no recorder wrote to it.
class Launcher : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a folder
        // that was not created.
        ASSERT_TRUE(dir.isValid());
        log = dir.filePath("argv.log");
        qputenv("LIMNEX_ARGV_LOG", QFile::encodeName(log));
    }
    // The variable belongs to the whole process and would otherwise reach later tests with the
    // path of a deleted folder.
    void TearDown() override { qunsetenv("LIMNEX_ARGV_LOG"); }
    QTemporaryDir dir;
    QString log;
};
}  // namespace

TEST_F(Launcher, EveryArgumentArrivesAsItWasGivenWithoutAShell)
{
    const QString program = VLTest_ArgvStandIn(dir.filePath("bin"), "LimnexVk.Probe");
    // A shell, or joining and splitting the command line, would change these: the space and quotes
    // would split or vanish, $(echo x) and * would expand, the empty argument would be lost and
    // the semicolon would end the command.
    const QStringList args = {"PRJROOT=/data/Mein Projekt/", "PRJNAME=Demo \"A\"", "$(echo x)", "*", "", "a;b"};
    EXPECT_EQ(TVLProcessLauncher().Start({program, args}), VL_LAUNCH_OK);
    // Start may return before the child has written its line, so the log is read only after one
    // start has shown up in it.
    ASSERT_TRUE(VLTest_WaitForArgvStarts(log, 1));
    const QList<TVLArgvStart> starts = VLTest_ReadArgvLog(log);
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].Program, program);
    EXPECT_EQ(starts[0].Args, args);
}

TEST_F(Launcher, AStartThatCannotHappenGivesItsCode)
{
    // QFile creates the file without execute permission, which is what makes it the not executable
    // case below.
    QFile plain(dir.filePath("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QDir().mkpath(dir.filePath("folder"));
    struct Row {
        QString program;
        int code;
    };
    const Row rows[] = {
        {dir.filePath("missing"), VL_LAUNCH_NOT_FOUND},
        {QString(), VL_LAUNCH_NOT_FOUND},
        {"no-such-program-of-the-suite", VL_LAUNCH_NOT_FOUND},
        {dir.filePath("plain.txt"), VL_LAUNCH_NOT_EXECUTABLE},
        {dir.filePath("folder"), VL_LAUNCH_NOT_EXECUTABLE},
        {VLTest_ArgvRecorder(), VL_LAUNCH_OK},
    };
    for (const Row& r : rows)
        EXPECT_EQ(VLLaunchCheck(r.program), r.code) << r.program.toStdString();
    EXPECT_EQ(TVLProcessLauncher().Start({dir.filePath("plain.txt"), {}}), VL_LAUNCH_NOT_EXECUTABLE);
    // The recorder passed VLLaunchCheck above, yet no log exists: the check only judges a program
    // and does not start it.
    EXPECT_FALSE(QFile::exists(log));
}

TEST_F(Launcher, TheScriptedLauncherRecordsAndTheScopePutsTheFormerOneBack)
{
    IVLLauncher* before = &VLLauncher();
    TVLScriptedLauncher scripted;
    // One answer for two starts: the first takes VL_LAUNCH_NOT_EXECUTABLE, the second finds the
    // queue empty and gets VL_LAUNCH_OK.
    scripted.Answers = {VL_LAUNCH_NOT_EXECUTABLE};
    {
        TVLLauncherScope scope(&scripted);
        EXPECT_EQ(&VLLauncher(), &scripted);
        EXPECT_EQ(VLLauncher().Start({"a", {"1"}}), VL_LAUNCH_NOT_EXECUTABLE);
        EXPECT_EQ(VLLauncher().Start({"b", {}}), VL_LAUNCH_OK);
    }
    EXPECT_EQ(&VLLauncher(), before);
    ASSERT_EQ(scripted.Started.size(), 2);
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(scripted.Started[0], (TVLLaunchRequest{"a", {"1"}}));
    EXPECT_FALSE(QFile::exists(log));
}

// Lines reach the log in any order; the recorder's reading puts them in the order of
// their process ids, also across the point where the system's ids wrap round.
TEST_F(Launcher, RecordedStartsAreReadInStartOrderAcrossWrappedProcessIds)
{
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Used only when the system's own limit cannot be read.
    qint64 pidMax = 32768;
    QFile limit("/proc/sys/kernel/pid_max");
    if (limit.open(QIODevice::ReadOnly))
        pidMax = limit.readAll().trimmed().toLongLong();
    // With a limit of 32768 the ids are c 3, a 32748, d 40 and b 32766. Plain numeric order would
    // give c, d, a, b; the expected order treats the small ids as coming after the wrap.
    const std::pair<const char*, qint64> lines[] = {{"c", 3}, {"a", pidMax - 20}, {"d", 40}, {"b", pidMax - 2}};
    for (const auto& [arg, pid] : lines)
        f.write(QStringLiteral("{\"program\":\"p\",\"args\":[\"%1\"],\"pid\":%2}\n").arg(arg).arg(pid).toUtf8());
    f.close();
    QStringList order;
    for (const TVLArgvStart& s : VLTest_ReadArgvLog(log))
        order << s.Args.value(0);
    EXPECT_EQ(order, QStringList({"a", "b", "c", "d"}));
}
