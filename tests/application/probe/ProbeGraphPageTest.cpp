// The graph page of the probe program in the window: the curves of a read-out against
// the simulated probe, hidden, moved and edited curves kept in the recording's settings
// file and brought back after reconnecting, the element defaults, and the graph keys,
// which act only in the active window on the built graph page with no dialog open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "GraphEditDlg.h"
#include "MainUnit.h"
#include "ProbeGraphControl.h"
#include "ProbeGraphDefaults.h"
#include "ProbeGraphFile.h"
#include "ProbeGraphPage.h"
#include "ProbeGraphPageForm.h"
#include "ProbeTestSupport.h"
#include "VLAxisYBase.h"
#include "VLColorPickerButton.h"
#include "VLDecl.h"
#include "VLGraphVLL.h"
#include "VLSettings.h"
#include "VLTestModalGuard.h"
#include "VLXMLParser.h"

using namespace VLSimProbe;

namespace {

using TCurve = std::pair<int, int>;  // channel, mode

QList<TCurve> curves(const QList<TVLGraphElemVLL>& list)
{
    QList<TCurve> out;
    for (const TVLGraphElemVLL& e : list)
        out.append({e.iSensorIdx, e.iModeID});
    return out;
}

// The probe of the tests with a top of casing over the pressure channel.
TVLSimProbeState depthState()
{
    return ProbeWithTopOfCasing(ProbeTestState());
}

QList<TVLGraphElemVLL> fileOf(TMainForm& w)
{
    TVLXMLParser xml;
    return ProbeGraphReadXml(xml, w.Core().Files.RootPathGRP);
}

bool readOut(TProbeRig& rig, TMainForm& w, int reads)
{
    return ProbeWaitFor([&] { return rig.LogText().count(QStringLiteral("Read data")) >= reads && w.Core().QueueHolds(2); },
                        30000) &&
           ProbeWaitFor([&] { return w.Core().IsGraphView; });
}

}  // namespace

TEST(ProbeGraphWindow, CurvesOfAReadOutHiddenMovedAndEditedComeBackAfterReconnecting)
{
    TProbeRig rig(depthState());
    ASSERT_TRUE(rig.StartSim(2000));
    ASSERT_TRUE(ProbeWriteDatabase(3, 4711));
    const QStringList args = ProbeManagerArgs(rig.ProjectRoot());
    TMainForm* w = &rig.Open(args);
    ASSERT_TRUE(readOut(rig, *w, 1)) << qPrintable(rig.LogText());

    // The default curves: the level plain, below top of casing and above sea datum,
    // then the temperature; all shown, and so written.
    const QList<TCurve> defaults{{0, 0}, {0, 2}, {0, 4}, {1, 0}};
    EXPECT_EQ(curves(w->Core().QDL.GRAPHIC.MainList()), defaults);
    EXPECT_EQ(fileOf(*w), w->Core().QDL.GRAPHIC.MainList());
    TProbeGraphListModel& list = w->Core().GraphPage().Model();
    ASSERT_EQ(list.Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(list.Checked(i)) << i;
    EXPECT_TRUE(w->Core().View().TabVisible(TProbeTab::Graph));
    // The window's graph has an axis per curve, started on the data file.
    TVLGraphVLL* grp = &w->GraphControl().Grp();
    ASSERT_EQ(grp->AxisCount(), 4);
    EXPECT_TRUE(grp->bIsInitDone);
    EXPECT_EQ(grp->ValueAxis(3).iColor, clRed);
    w->Pages()->setCurrentWidget(w->TabPage(TProbeTab::Graph));
    ProbeShot(*w, QStringLiteral("graph_page_depths"));

    // A click on the check box of the second curve hides it; the click alone does not
    // write the file.
    QListView* view = w->GraphPageForm().ListBoxGrp();
    const QRect second = view->visualRect(list.index(1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.topLeft() + QPoint(8, 10));
    EXPECT_FALSE(list.Checked(1));
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_FALSE(w->Core().QDL.GRAPHIC.MainList().at(1).iOptions & 2);
    EXPECT_FALSE(grp->ValueAxis(1).bChecked);
    EXPECT_TRUE(fileOf(*w).at(1).iOptions & 2);

    // The temperature one place up: the move writes the list with the hidden curve.
    list.SetItemIndex(3);
    w->Core().Execute(QStringLiteral("GraphListUp"));
    const QList<TCurve> moved{{0, 0}, {0, 2}, {1, 0}, {0, 4}};
    EXPECT_EQ(curves(w->Core().QDL.GRAPHIC.MainList()), moved);
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(grp->ValueAxis(2).iColor, clRed);
    QList<TVLGraphElemVLL> file = fileOf(*w);
    EXPECT_EQ(curves(file), moved);
    EXPECT_FALSE(file.at(1).iOptions & 2);

    // A new colour for the temperature, kept as the default of temperature curves.
    VLTest_OnModal<TGraphEditDlgForm>([](TGraphEditDlgForm& d) {
        ProbeShot(d, QStringLiteral("graph_edit_dialog"));
        d.ColorPicker->SetSelectionColor(clFuchsia);
        d.CheckBoxAsDefault->setChecked(true);
        d.OKButton->click();
    });
    w->Core().Execute(QStringLiteral("GraphEdit"));
    file = fileOf(*w);
    ASSERT_EQ(file.size(), 4);
    EXPECT_EQ(file.at(2).iColor, clFuchsia);
    EXPECT_EQ(grp->ValueAxis(2).iColor, clFuchsia);
    const TVLSettings stored{QString(KeySetupGrp)};
    EXPECT_EQ(stored.ReadInteger(GraphElemRegPrefix(::SENSOR_ID_TMP, 0) + QStringLiteral("ColorID"), -1), clFuchsia);
    EXPECT_EQ(stored.ReadInteger(GraphElemRegPrefix(::SENSOR_ID_TMP, 0) + QStringLiteral("Options"), -1), 1);

    // Connected anew (nothing new to read), the query rebuilds the list from the file.
    rig.Close();
    w = &rig.Open(args);
    ASSERT_TRUE(ProbeWaitFor([&] { return w->Core().IsConnected && w->Core().QueueHolds(2) && w->Core().IsGraphView; }))
        << qPrintable(rig.LogText());
    TProbeGraphListModel& again = w->Core().GraphPage().Model();
    EXPECT_EQ(curves(w->Core().QDL.GRAPHIC.MainList()), moved);
    ASSERT_EQ(again.Count(), 4);
    EXPECT_TRUE(again.Checked(0));
    EXPECT_FALSE(again.Checked(1));
    EXPECT_TRUE(again.Checked(2));
    EXPECT_EQ(w->Core().QDL.GRAPHIC.MainList().at(2).iColor, clFuchsia);
    grp = &w->GraphControl().Grp();
    ASSERT_EQ(grp->AxisCount(), 4);
    EXPECT_FALSE(grp->ValueAxis(1).bChecked);
    EXPECT_EQ(grp->ValueAxis(2).iColor, clFuchsia);
    EXPECT_EQ(again.Text(1), w->Core().GraphPage().Rules().GetGraphicListStr(0, 2, &w->Core().QDL.SEN[0]));
    rig.Close();
}

TEST(ProbeGraphWindow, TheGraphKeysActOnlyInTheActiveWindowOnTheBuiltGraphPageWithoutADialog)
{
    TProbeRig rig;
    ASSERT_TRUE(rig.StartSim(200));
    ASSERT_TRUE(ProbeWriteDatabase(3, 4711));
    TMainForm& w = rig.Open(ProbeManagerArgs(rig.ProjectRoot()));
    ASSERT_TRUE(readOut(rig, w, 1)) << qPrintable(rig.LogText());
    // A recording stand-in takes the graph's commands in place of the window's graph.
    TProbeNullGraph& graph = w.Core().GraphPage().NullGraph();
    w.Core().GraphPage().SetGraph(nullptr);
    auto press = [&](QWindow* target, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        graph.Commands.clear();
        QTest::keyClick(target, key, mods);
        QCoreApplication::processEvents();
    };
    auto keysOn = [&] {
        return std::all_of(w.GraphKeys().begin(), w.GraphKeys().end(), [](QShortcut* s) { return s->isEnabled(); });
    };

    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Another page current: the keys stay off and do nothing.
    w.Pages()->setCurrentWidget(w.TabPage(TProbeTab::Probe));
    w.Core().TimHotkeysTimer();
    EXPECT_FALSE(keysOn());
    press(w.windowHandle(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_TRUE(graph.Commands.isEmpty());

    w.Pages()->setCurrentWidget(w.TabPage(TProbeTab::Graph));
    ASSERT_TRUE(ProbeWaitFor(keysOn));
    // The level and the temperature, the graph actions enabled.
    EXPECT_EQ(w.Core().GraphPage().Model().Count(), 2);
    EXPECT_TRUE(w.Action(QStringLiteral("GraphZoomInX"))->isEnabled());
    ProbeShot(w, QStringLiteral("graph_page"));
    // Every poll paints its record: the probe's time and the raw values of both channels.
    const qsizetype live = graph.LiveRecords.size();
    ASSERT_TRUE(ProbeWaitFor([&] { return graph.LiveRecords.size() > live; }));
    EXPECT_EQ(graph.LiveRecords.last().Time, w.Core().QDL.Time.iActual);
    EXPECT_EQ(graph.LiveRecords.last().Value[0], w.Core().QDL.SEN[0].iValueDig);
    EXPECT_EQ(graph.LiveRecords.last().Value[1], w.Core().QDL.SEN[1].iValueDig);
    struct TKey {
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        TProbeGraphCmd Cmd;
    };
    const TKey keys[] = {
        {Qt::Key_Up, Qt::ShiftModifier, TProbeGraphCmd::ScrollUp},
        {Qt::Key_Right, {}, TProbeGraphCmd::ScrollRightFast},
        {Qt::Key_Home, {}, TProbeGraphCmd::ScrollHomeX},
        {Qt::Key_End, Qt::ShiftModifier, TProbeGraphCmd::ScrollEndY},
    };
    for (const TKey& k : keys) {
        press(w.windowHandle(), k.Key, k.Mods);
        EXPECT_EQ(graph.Commands, QList<TProbeGraphCmd>{k.Cmd}) << int(k.Key);
    }
    // Another window active: the keys go off and reach nothing.
    {
        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        w.Core().TimHotkeysTimer();
        EXPECT_FALSE(keysOn());
        press(w.windowHandle(), Qt::Key_Up, Qt::ShiftModifier);
        EXPECT_TRUE(graph.Commands.isEmpty());
    }
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(ProbeWaitFor(keysOn));
    // Ctrl+Down selects the next curve, Ctrl+Space hides it.
    TProbeGraphListModel& list = w.Core().GraphPage().Model();
    list.SetItemIndex(0);
    press(w.windowHandle(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(list.ItemIndex(), 1);
    press(w.windowHandle(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(list.Checked(1));

    // While the element dialog is open (Ctrl+B), the keys reach neither the graph nor
    // the list; afterwards they act again.
    bool asked = false;
    VLTest_OnModal<TGraphEditDlgForm>([&](TGraphEditDlgForm& d) {
        asked = true;
        EXPECT_FALSE(keysOn());
        press(d.windowHandle(), Qt::Key_Up, Qt::ShiftModifier);
        press(w.windowHandle(), Qt::Key_Left, {});
        EXPECT_TRUE(graph.Commands.isEmpty());
        d.CancelButton->click();
    });
    press(w.windowHandle(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(asked);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(ProbeWaitFor(keysOn));
    press(w.windowHandle(), Qt::Key_Left, {});
    EXPECT_EQ(graph.Commands, QList<TProbeGraphCmd>{TProbeGraphCmd::ScrollLeftFast});
    rig.Close();
}
