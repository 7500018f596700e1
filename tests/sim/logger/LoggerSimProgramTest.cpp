// The program vlsim-logger as a person starts it: --help, a bad argument, and a run
// that prints its address and answers on it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "LoggerSimTestUtil.h"

using namespace LoggerSim;
using namespace LoggerSimTest;

namespace {

// The program in the build tree: beside the tests' folder, or below VL_TEST_BINARY_DIR.
QString Program()
{
    const QByteArray root = qgetenv("VL_TEST_BINARY_DIR");
    // applicationDirPath needs a living QCoreApplication, so the test runner has to create one
    // before the tests run.
    const QString base = root.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/..")
                                        : QString::fromLocal8Bit(root);
    return QFileInfo(base + QStringLiteral("/sim/logger/vlsim-logger")).absoluteFilePath();
}

// Owns the child process. A failed ASSERT leaves a test early, so stopping the program is left to
// TearDown, which runs in that case too.
class LoggerSimProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing program gives
        // this one message and no series of timeouts.
        ASSERT_TRUE(QFileInfo(Program()).isExecutable()) << "build vlsim-logger first: " << Program().toStdString();
    }
    void TearDown() override
    {
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();  // the child this test started
            // Waits for the end of the child, because a QProcess should not be destroyed while its
            // program still runs.
            proc.waitForFinished(5000);
        }
    }
    QProcess proc;
};

}  // namespace

TEST_F(LoggerSimProgram, HelpAndBadArguments)
{
    proc.start(Program(), {QStringLiteral("--help")});
    ASSERT_TRUE(proc.waitForFinished(10000));
    EXPECT_EQ(proc.exitCode(), 0);
    const QString help = QString::fromLocal8Bit(proc.readAllStandardOutput());
    EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: vlsim-logger")));
    EXPECT_TRUE(help.contains(QStringLiteral("--fault")));

    proc.start(Program(), {QStringLiteral("--listen"), QStringLiteral("10.1.2.3")});
    ASSERT_TRUE(proc.waitForFinished(10000));
    // Bad arguments end with exit code 2 and a message on the error stream; help ends with 0 and
    // uses standard output.
    EXPECT_EQ(proc.exitCode(), 2);
    EXPECT_TRUE(QString::fromLocal8Bit(proc.readAllStandardError()).contains(QStringLiteral("loopback")));
}

TEST_F(LoggerSimProgram, PrintsItsPortAndAnswers)
{
    // No port is given, so the system picks a free one and parallel runs do not collide. The
    // number has to be read from the program's output.
    proc.start(Program(), {QStringLiteral("--firmware"), QStringLiteral("V3.01.07"), QStringLiteral("--serial"),
                           QStringLiteral("815")});
    ASSERT_TRUE(proc.waitForStarted(10000));
    QByteArray line;
    // Output may arrive in pieces, so it is collected up to the first line end. Ten seconds
    // without new output end the loop, and the check below then fails.
    while (!line.contains('\n') && proc.waitForReadyRead(10000))
        line += proc.readAllStandardOutput();
    const QByteArray first = line.left(line.indexOf('\n'));
    ASSERT_TRUE(first.startsWith("vlsim-logger: V3.01.07 listening on 127.0.0.1:")) << first.toStdString();
    // The port is whatever follows the last colon. Text that is not a number becomes 0, which the
    // next check catches.
    const quint16 port = quint16(first.mid(first.lastIndexOf(':') + 1).toUInt());
    ASSERT_NE(port, 0);

    TClient client;
    ASSERT_TRUE(client.Connect(port));
    client.Ask(WDCB_GET_ID);
    const QByteArray id = client.ReadAnswer();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(U16(id, 4), 815u);
    // One console line per request.
    QByteArray out = line.mid(line.indexOf('\n') + 1);
    // The search begins with what had already arrived behind the address line, because a read can
    // return more than one line.
    while (!out.contains("GET_ID") && proc.waitForReadyRead(10000))
        out += proc.readAllStandardOutput();
    EXPECT_TRUE(out.contains("GET_ID (0) len 0 -> packet 24")) << out.toStdString();
}
