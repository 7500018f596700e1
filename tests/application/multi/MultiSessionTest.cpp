// The session against the simulated logger in each firmware profile: the handshake
// shows the logger as the simulator holds it, the polling alternates value and status
// jobs one per pump tick, and the log names the logger.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTableWidget>

#include "MultiTestSupport.h"
#include "TandorV2Header.h"
#include "TandorV2Main.h"
#include "TandorV2MainForm.h"
#include "TandorV2RunControls.h"
#include "VLDecl_WDLV2.h"
#include "VLExecWDB.h"

namespace LS = LoggerSim;
using namespace TandorV2;

namespace {

// The parameter is the name of the firmware profile, which MultiTestModel turns into a model for
// the simulator.
class Session : public ::testing::TestWithParam<const char*> {};

TEST_P(Session, HandshakeShowsTheLoggerAndPollingAlternates)
{
    TMultiRig rig(MultiTestModel(GetParam()));
    // Has to come before Open, which passes the simulator's port on the command line.
    ASSERT_TRUE(rig.StartSim());
    TMainForm& f = rig.Open();
    // Connect also runs the first query job, so the labels and grids are already filled when it
    // returns.
    ASSERT_TRUE(rig.Connect()) << rig.TraceText().toStdString();
    EXPECT_TRUE(rig.LogText().contains(QStringLiteral("Connected to WDL [WDL00 #4711, Status=\"nicht programmiert\"]")))
        << rig.LogText().toStdString();
    EXPECT_TRUE(rig.Messages().isEmpty()) << rig.Messages().join(u'|').toStdString();

    // The expected values are taken from the simulator's model rather than written out, so the
    // checks hold for each profile.
    const LS::TModel m = rig.Sim.Model();
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LabelSerial"))->text(), QStringLiteral("4711"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LabelNameID"))->text(), QString::fromLatin1(m.NameID));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LabelWinConID"))->text(), QStringLiteral("0123456789ABCDEF"));
    QLabel* status = f.Header(0)->Status;
    EXPECT_EQ(status->text(), QStringLiteral("nicht programmiert"));
    EXPECT_EQ(status->palette().color(QPalette::Window), QColor(Qt::red));

    QTableWidget* ai = f.GridAI();
    ASSERT_EQ(ai->rowCount(), int(m.AI.size()));
    for (int i = 0; i < ai->rowCount(); ++i) {
        // The analog grid numbers its rows from 0, while the digital grid below starts at 1.
        EXPECT_EQ(ai->item(i, 0)->text(), QString::number(i));
        EXPECT_EQ(ai->item(i, 10)->text(), QString::number(m.AI[size_t(i)].Value)) << i;
    }
    QTableWidget* di = f.GridDI();
    ASSERT_EQ(di->rowCount(), int(m.DI.size()));
    EXPECT_EQ(di->item(0, 0)->text(), QStringLiteral("1"));

    // The desktop's first page holds the simulator's elements.
    int panels = 0;
    // A page has 24 places. The panel's name carries the page and the place, so looking it up by
    // name tells whether the place was filled.
    for (int i = 0; i < 24; ++i)
        panels += f.Controls().Find(QStringLiteral("PANEL_TABMAIN_0_%1").arg(i)) ? 1 : 0;
    int stored = 0;
    // The stored page uses 24 bytes for each place, and a first byte of 0 marks it as unused.
    // Place 2, for example, begins at byte 48.
    for (int i = 0; i < 24; ++i)
        stored += m.Desktop[0][24 * i] != 0 ? 1 : 0;
    EXPECT_EQ(panels, stored);
    // Without this, an empty page and an empty desktop would agree at 0 and prove nothing.
    EXPECT_GT(panels, 0);

    // One job per tick: value and status alternate.
    std::vector<int> jobs;
    // The query job was used up by Connect, so the sequence starts with a value job.
    for (int i = 0; i < 4; ++i)
        jobs.push_back(rig.RunJob());
    // Polling alone must not fetch recorded data from the logger.
    EXPECT_EQ(rig.Sim.RequestCount(LS::WDCB_DATA_DTA_READ), 0);
    EXPECT_EQ(jobs, (std::vector<int>{VLExecWDB::DO_VALUE, VLExecWDB::DO_STATUS, VLExecWDB::DO_VALUE,
                                      VLExecWDB::DO_STATUS}));
}

INSTANTIATE_TEST_SUITE_P(Profiles, Session, ::testing::Values("channel", "block", "third"),
                         [](const auto& info) { return std::string(info.param); });

TEST(Desktop, ElementsOfChannelsTheLoggerLacksStayUnused)
{
    TMultiRig rig;
    int lacking = -1;
    // Changes the model before the simulator starts, so the logger already holds the bad elements
    // at the handshake.
    rig.Sim.Edit([&](LS::TModel& m) {
        QByteArray& page = m.Desktop[0];
        // Looks for the first unused place, so that the elements already on the page stay as they
        // are.
        for (int i = 0; i < 24 && lacking < 0; ++i)
            if (page[24 * i] == 0)
                lacking = i;
        page[24 * lacking] = char(WDL_GROUP_AI);
        // One more than the number of analog inputs: with 4 inputs it would be 5, a channel the
        // logger does not have.
        page[24 * lacking + 1] = char(m.AI.size() + 1);
        // A page of an unknown group is refused as a whole.
        m.Desktop[1][0] = char(9);
    });
    ASSERT_GE(lacking, 0);
    ASSERT_TRUE(rig.StartSim());
    TMainForm& f = rig.Open({QStringLiteral("TRACE=6")});
    ASSERT_TRUE(rig.Connect()) << rig.TraceText().toStdString() << rig.Messages().join(u'|').toStdString();
    EXPECT_TRUE(f.Controls().Find(QStringLiteral("PANEL_TABMAIN_0_0")));
    // Only the element with the missing channel is left out. Place 0 on the same page must still
    // be built, as the line before checks.
    EXPECT_FALSE(f.Controls().Find(QStringLiteral("PANEL_TABMAIN_0_%1").arg(lacking)));
    for (int i = 0; i < 24; ++i)
        EXPECT_FALSE(f.Controls().Find(QStringLiteral("PANEL_TABMAIN_1_%1").arg(i))) << i;
    // Unusable desktop data must neither end the connection nor bring up a message box.
    EXPECT_TRUE(rig.Core().IsConnected);
    EXPECT_TRUE(rig.Messages().isEmpty()) << rig.Messages().join(u'|').toStdString();
    // Polling goes on.
    EXPECT_EQ(rig.RunJob(), VLExecWDB::DO_VALUE);
}

}  // namespace
