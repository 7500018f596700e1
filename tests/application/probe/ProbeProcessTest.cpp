// The built program as the manager starts it: a process with the manager's argument
// list, which reads out the simulated probe on contact and ends on SIGTERM like its
// close box does.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "ProbeTestSupport.h"
#include "VLTestHome.h"

TEST(ProbeProcess, TheExecutableReadsOutAndEndsOnSigterm)
{
    TProbeRig rig;
    ASSERT_TRUE(rig.StartSim(500));
    ASSERT_TRUE(ProbeWriteDatabase(3, 4711));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.setProgram(QStringLiteral(VL_TEST_BINARY_DIR "/bin/LimnexVk.Probe"));
    program.setArguments(ProbeManagerArgs(rig.ProjectRoot()));
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start();
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Read data [Num=500")); }, 90000))
        << qPrintable(rig.LogText());
    EXPECT_EQ(TVLTestHome::ReadFile(rig.ProjectRoot() + QStringLiteral("L/L1267/02/DL126702.QDL")),
              ProbeExpectedData(rig.Sim, 8));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(rig.LogHas(QStringLiteral("INF Program closed")));
    EXPECT_TRUE(rig.LogHas(QStringLiteral("Connected to probe [VLL30 #4711, ")));
}
