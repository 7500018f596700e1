// The page "&Grafik" of the window against the simulated logger: after a read-out the
// automatic list draws the recording, the list file lies beside it, the list is stored
// in the logger byte for byte, a stored list asks nothing on disconnecting, a changed
// one is stored by the question's Yes, and the page's keys act on their page only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QShortcut>
#include <QTabWidget>
#include <QTest>

#include "MultiTestSupport.h"
#include "ProbeGraphListModel.h"
#include "TandorV2GraphPage.h"
#include "TandorV2GraphPageForm.h"
#include "TandorV2Main.h"
#include "TandorV2MainForm.h"
#include "VLExecWDB.h"
#include "VLGraphWDL.h"
#include "VLMessageService.h"
#include "VLTestHome.h"

namespace LS = LoggerSim;
using namespace TandorV2;

namespace {

class GraphWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        MultiFillRecording(rig.Sim, 60);
        ASSERT_TRUE(rig.StartSim());
        rig.Open({QStringLiteral("PRJROOT=") + rig.ProjectRoot(), QStringLiteral("PRJNAME=Projekt Eins")});
        ASSERT_TRUE(rig.Connect());
        const std::vector<int> jobs = rig.RunThrough(VLExecWDB::DO_READ);
        ASSERT_FALSE(jobs.empty());
        ASSERT_EQ(jobs.back(), VLExecWDB::DO_READ);
    }
    TGraphPageForm& Page() { return *rig.Form().GraphPage(); }
    // The main list as the logger keeps it: 12 bytes an element.
    QByteArray Stored() const
    {
        QByteArray out;
        for (const TVLGraphElemWDL& e : const_cast<TMultiRig&>(rig).Core().WDL.GRAPHIC.MainList()) {
            for (int v : {e.iGroup, e.iGroupIdx, e.iGroupSubIdx, e.iOptions, e.iUnitID, e.iModeID, e.iDotID,
                          e.iLineID})
                out += char(v & 0xFF);
            for (int s = 0; s < 32; s += 8)
                out += char((quint32(e.iColor) >> s) & 0xFF);
        }
        return out;
    }
    void Scan()
    {
        rig.Boxes.Answers = {mrYes};
        rig.Core().Execute(QStringLiteral("GraphScan"));
        rig.Boxes.Answers.clear();
    }

    TMultiRig rig;
};

TEST_F(GraphWindow, ScanDrawsTheRecordingAndSaveStoresTheListInTheLogger)
{
    TMain& c = rig.Core();
    EXPECT_TRUE(QFile::exists(c.Files.sRootPathGRP)) << c.Files.sRootPathGRP.toStdString();
    Scan();
    const int n = c.WDL.GRAPHIC.GetNumOfItems();
    ASSERT_GT(n, 0);
    EXPECT_EQ(Page().Graph().AxisCount(), n);
    EXPECT_EQ(Page().Model().Count(), n);
    EXPECT_TRUE(Page().Graph().bIsInitDone);
    EXPECT_TRUE(c.IsGraphView);
    EXPECT_TRUE(c.IsGrpListChanged);

    c.Execute(QStringLiteral("GraphSave"));
    const std::vector<int> jobs = rig.RunThrough(VLExecWDB::DO_GRAPHIC_WRITE);
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(jobs.back(), VLExecWDB::DO_GRAPHIC_WRITE);
    EXPECT_EQ(rig.Sim.Model().Graphic, Stored());
    EXPECT_EQ(rig.Sim.Model().Graphic.size(), 12 * n);
    EXPECT_FALSE(c.IsGrpListChanged);
    const QByteArray file = TVLTestHome::ReadFile(c.Files.sRootPathGRP);
    EXPECT_TRUE(file.contains(QByteArray("<GRAPHIC Num=\"") + QByteArray::number(n) + "\">"));

    // Each value poll hands the newest values to the graph.
    EXPECT_EQ(rig.RunThrough(VLExecWDB::DO_VALUE).back(), VLExecWDB::DO_VALUE);

    // Stored: disconnecting asks nothing.
    const int shown = rig.Boxes.Shown.size();
    rig.Boxes.Answers = {mrYes};
    c.Execute(QStringLiteral("Connect"));
    rig.Boxes.Answers.clear();
    EXPECT_EQ(rig.Boxes.Shown.size(), shown);
    EXPECT_FALSE(c.IsConnected);
    EXPECT_EQ(Page().Graph().AxisCount(), 0);
}

TEST_F(GraphWindow, AChangedListIsStoredByTheQuestionsYes)
{
    TMain& c = rig.Core();
    Scan();
    rig.Boxes.Answers = {mrYes};
    c.Execute(QStringLiteral("Connect"));
    rig.Boxes.Answers.clear();
    ASSERT_TRUE(rig.Boxes.ShownTexts().last().startsWith(QStringLiteral("Die Grafikeinstellungen")));
    rig.RunThrough(VLExecWDB::DO_GRAPHIC_WRITE);
    EXPECT_EQ(rig.Sim.Model().Graphic, Stored());
    EXPECT_FALSE(c.IsGrpListChanged);
}

TEST_F(GraphWindow, KeysActOnTheirPageOnly)
{
    TMain& c = rig.Core();
    Scan();
    TMainForm& f = rig.Form();
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    f.Pages()->setCurrentIndex(int(TTab::Graph));
    c.TimHotkeysTimer();
    if (!f.IsApplicationActive())
        GTEST_SKIP() << "the offscreen window does not become active";
    const std::vector<TVLGraphElemWDL> before = c.WDL.GRAPHIC.MainList();
    ASSERT_GE(before.size(), 2u);
    Page().Model().SetItemIndex(1);
    int on = 0;
    for (QShortcut* k : f.Keys(TKeySet::Graph))
        on += k->isEnabled();
    EXPECT_GT(on, 0);
    EXPECT_TRUE(c.Actions.Enabled("GraphListUp"));
    EXPECT_EQ(f.Pages()->currentIndex(), int(TTab::Graph));
    QTest::keyClick(&f, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(c.WDL.GRAPHIC.MainList()[0], before[1]);
    EXPECT_EQ(Page().Model().ItemIndex(), 0);
    QTest::keyClick(&f, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(Page().Model().Checked(0));
    EXPECT_EQ(c.WDL.GRAPHIC.MainList()[0].iOptions & GRAPH_OPT_CHECKED, 0);
    QTest::keyClick(&f, Qt::Key_End);
    QTest::keyClick(&f, Qt::Key_Left, Qt::ShiftModifier);

    // On the table page the graph keys are off.
    f.Pages()->setCurrentIndex(int(TTab::Table));
    c.TimHotkeysTimer();
    const std::vector<TVLGraphElemWDL> now = c.WDL.GRAPHIC.MainList();
    QTest::keyClick(&f, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(c.WDL.GRAPHIC.MainList(), now);
}

}  // namespace
