// Disconnecting with settings the logger does not have yet: a changed graph list and a
// dragged overview panel each ask Yes/No/Cancel; Cancel keeps the session and queues
// nothing, No disconnects, Yes stores the settings in the logger and keeps the session,
// after which disconnecting asks nothing more.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "MultiTestSupport.h"
#include "TandorV2Main.h"
#include "TandorV2MainForm.h"
#include "TandorV2RunControls.h"
#include "VLExecWDB.h"
#include "VLMessageService.h"

namespace LS = LoggerSim;
using namespace TandorV2;

namespace {

// In gtest a failed ASSERT in SetUp skips the test body, so no expectation is judged on a session
// that did not come up. One value poll has already run by then, so a test starts on a session that
// is past its first job.
class Disconnect : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.StartSim());
        rig.Open();
        ASSERT_TRUE(rig.Connect());
        ASSERT_EQ(rig.RunJob(), VLExecWDB::DO_VALUE);
    }
    // Disconnects with the answer given to the question; the question asked, if any.
    QString Disconnecting(int AAnswer)
    {
        // Shown keeps growing through a test, so the count from before tells "asked nothing" from
        // "asked". Without it last() would hand back the text of an earlier question.
        const int shown = rig.Boxes.Shown.size();
        rig.Boxes.Answers = {AAnswer};
        rig.Core().Execute(QStringLiteral("Connect"));
        // When no question comes, the answer is still waiting. It is dropped here so that it
        // cannot answer a later box.
        rig.Boxes.Answers.clear();
        return rig.Boxes.Shown.size() > shown ? rig.Boxes.Shown.last().Text : QString();
    }

    TMultiRig rig;
};

TEST_F(Disconnect, AChangedGraphListIsOfferedForSaving)
{
    TMain& c = rig.Core();
    c.IsGrpListChanged = true;
    // Taken before the first attempt, as Cancel must leave the queue exactly this long.
    const int queued = c.ExecWD.NumOfItem;
    EXPECT_TRUE(Disconnecting(mrCancel).startsWith(QStringLiteral("Die Grafikeinstellungen wurden geändert !")));
    EXPECT_TRUE(c.IsConnected);
    EXPECT_EQ(c.ExecWD.NumOfItem, queued);

    EXPECT_TRUE(Disconnecting(mrYes).startsWith(QStringLiteral("Die Grafikeinstellungen")));
    EXPECT_TRUE(c.IsConnected);
    EXPECT_TRUE(c.IsNewCmdPending);
    ASSERT_EQ(c.ExecWD.NumOfItem, 2);
    // The write has to stand at OutPtr, the place the queue is read from next, and not merely
    // somewhere among the two items.
    EXPECT_EQ(c.ExecWD.Items[c.ExecWD.OutPtr].What, VLExecWDB::DO_GRAPHIC_WRITE);
    const std::vector<int> jobs = rig.RunThrough(VLExecWDB::DO_GRAPHIC_WRITE);
    EXPECT_EQ(jobs.back(), VLExecWDB::DO_GRAPHIC_WRITE);
    EXPECT_EQ(rig.Sim.RequestCount(LS::WDCB_GRAPHIC_WRITE), 1);
    EXPECT_FALSE(c.IsGrpListChanged);

    EXPECT_TRUE(Disconnecting(mrYes).isEmpty());
    EXPECT_FALSE(c.IsConnected);
}

TEST_F(Disconnect, ADraggedPanelIsOfferedForSavingAndStoredInTheLogger)
{
    TMainForm& f = rig.Form();
    TMain& c = rig.Core();
    // A widget on a page that is not current reports isVisible() as false, so the page is switched
    // before the panel is checked.
    f.Pages()->setCurrentIndex(int(TTab::Main));
    QWidget* panel = f.Controls().Find(QStringLiteral("PANEL_TABMAIN_0_0"));
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->isVisible());
    const QPoint before = panel->pos();
    // A press on the tab strip neither moves it nor changes a page.
    QTabBar* strip = f.MainTabs()->tabBar();
    const QPoint stripAt = strip->pos();
    QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(0).center());
    QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(0).center());
    EXPECT_EQ(strip->pos(), stripAt);
    EXPECT_FALSE(c.WDL.DESK.IsDesktopChanged());
    // The points are in the panel's own coordinates, so from (20, 20) to (60, 50) is 40 right and
    // 30 down.
    QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseMove(panel, QPoint(60, 50));
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, QPoint(60, 50));
    const QPoint after = panel->pos();
    EXPECT_EQ(after, before + QPoint(40, 30));
    EXPECT_TRUE(c.WDL.DESK.Tabs[0].IsChanged);

    EXPECT_TRUE(Disconnecting(mrNo).startsWith(QString::fromUtf8("Die Seite 'Übersicht' wurde geändert !")));
    EXPECT_FALSE(c.IsConnected);

    ASSERT_TRUE(rig.Connect());
    // The panel is looked up again because the old pointer need not belong to a living widget
    // after a reconnect. It stands at its first place, as the answer No stored nothing.
    panel = f.Controls().Find(QStringLiteral("PANEL_TABMAIN_0_0"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->pos(), before);
    f.Pages()->setCurrentIndex(int(TTab::Main));
    // The same drag from the same start, so the position in after is also the one expected in the
    // logger.
    QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseMove(panel, QPoint(60, 50));
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, QPoint(60, 50));
    EXPECT_TRUE(Disconnecting(mrYes).startsWith(QString::fromUtf8("Die Seite 'Übersicht'")));
    EXPECT_TRUE(c.IsConnected);
    rig.RunThrough(VLExecWDB::DO_DESKTOP_COLOR_WRITE);
    EXPECT_EQ(rig.Sim.RequestCount(LS::WDCB_DESKTOP_WRITE), 1);
    EXPECT_EQ(rig.Sim.RequestCount(LS::WDCB_DESKTOP_COLOR_WRITE), 1);
    const QByteArray tab = rig.Sim.Model().Desktop[0];
    // Both numbers lie low byte first, top before left. Bytes 44 and 1 give 44 + 256 = 300.
    // Without uchar a byte from 128 up could turn negative and spoil the sum.
    const int top = uchar(tab[4]) | uchar(tab[5]) << 8;
    const int left = uchar(tab[6]) | uchar(tab[7]) << 8;
    EXPECT_EQ(QPoint(left, top), after);
    EXPECT_FALSE(c.WDL.DESK.IsDesktopChanged());
    EXPECT_TRUE(c.Actions.Enabled(QStringLiteral("Connect")));

    EXPECT_TRUE(Disconnecting(mrYes).isEmpty());
    EXPECT_FALSE(c.IsConnected);
}

}  // namespace
