// The page "&Grafik" of the window against the simulated logger: after a read-out the
// automatic list draws the recording with axes from the file's extremes, the list file
// lies beside it, the list is stored in the logger byte for byte, a stored list asks
// nothing on disconnecting, a changed one is stored by the question's Yes, each value
// poll paints the newest value at the curve's end, and the keys of the pages "&Grafik",
// "Sond&en" and "&Sensoren" act on their page only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtEndian>
#include <QCheckBox>
#include <QComboBox>
#include <QListView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QShortcut>
#include <QTabWidget>
#include <QTest>

#include "MultiTestSupport.h"
#include "ProbeGraphListModel.h"
#include "TandorV2GraphEditDlg.h"
#include "TandorV2GraphPage.h"
#include "TandorV2GraphPageForm.h"
#include "TandorV2Main.h"
#include "TandorV2MainForm.h"
#include "TandorV2SelectGraphDlg.h"
#include "VLExecWDB.h"
#include "VLGraphWDL.h"
#include "VLPlotModelWDL.h"
#include "VLRecordCanvas.h"
#include "VLSen_WDLV2.h"
#include "VLColor.h"
#include "TandorV2Desktop.h"
#include "TandorV2Draw.h"
#include "VLMessageService.h"
#include "VLDecl.h"
#include "VLTestHome.h"
#include "VLTestImages.h"
#include "VLTestPlace.h"
#include "VLTestTextFit.h"
#include "VLColorPickerButton.h"
#include "VLTestModalGuard.h"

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

TEST_F(GraphWindow, TheLoggersOwnListOpensWithItsCurvesShown)
{
    TMain& c = rig.Core();
    const std::vector<TVLGraphElemWDL> list = c.WDL.GRAPHIC.MainList();
    ASSERT_FALSE(list.empty());
    ASSERT_EQ(Page().Model().Count(), int(list.size()));
    for (int i = 0; i < int(list.size()); ++i) {
        EXPECT_NE(list[size_t(i)].iOptions & GRAPH_OPT_CHECKED, 0) << i;
        EXPECT_TRUE(Page().Model().Checked(i)) << i;
    }
    EXPECT_TRUE(Page().Graph().bIsInitDone);
}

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
    // The axes' ranges come from the channels' extremes in the main data file.
    const QByteArray data = TVLTestHome::ReadFile(c.Files.MainDTA.GetPath());
    const int size = c.WDL.READ.iRecSizeWithT;
    ASSERT_GT(data.size(), 0);
    ASSERT_EQ(data.size() % size, 0);
    int checked = 0;
    for (const TVLGraphElemWDL& e : c.WDL.GRAPHIC.MainList()) {
        const TSenWDL* s = Page().Page().GraphList().GetSensor(e.iGroup, e.iGroupIdx, e.iGroupSubIdx);
        ASSERT_NE(s, nullptr);
        if (s->IsDI())
            continue;
        int lo = ERR_VALUE, hi = 0;
        for (qsizetype at = 0; at < data.size(); at += size) {
            const int v = qFromLittleEndian<quint16>(data.constData() + at + s->ByteOffset);
            lo = v < ERR_VALUE ? std::min(lo, v) : lo;
            hi = v < ERR_VALUE ? std::max(hi, v) : hi;
        }
        EXPECT_EQ(s->READ.iMin, lo) << e.iGroup << "/" << e.iGroupIdx << "/" << e.iGroupSubIdx;
        EXPECT_EQ(s->READ.iMax, hi) << e.iGroup << "/" << e.iGroupIdx << "/" << e.iGroupSubIdx;
        ++checked;
    }
    EXPECT_GT(checked, 0);
    // The page was not on screen when the graph zoomed to all data: shown, it fits the
    // data to its own size, in time and in value.
    {
        TVLGraphWDL& g = Page().Graph();
        rig.Form().Pages()->setCurrentIndex(int(TTab::Graph));
        QCoreApplication::processEvents();
        ASSERT_GT(g.Plot->width(), 200);
        bool visible = false;
        const qint32 end = g.TimeAxis().TimeToWin(g.TimeAxis().Last() - g.TimeAxis().First(), visible);
        EXPECT_GT(end, g.Plot->width() / 3);
        EXPECT_LE(end, g.Plot->width());
        const TVLAxisYModel_WDLV2& a = g.AxisY(g.iActiveChn);
        EXPECT_LT(a.ZoomIndex(), MAX_VALUE_SCALE - 1);
        bool lower = false, higher = false;
        const int top = a.ValueToWin(a.MaxValue, lower, higher);
        EXPECT_FALSE(lower || higher);
        EXPECT_LT(top, a.Height() * 3 / 4);
    }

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

// "new" opens the wizard; its probe path ends in an element with the chosen looks that
// joins the list, and the list counts as changed.
TEST_F(GraphWindow, NewTakesTheWizardsElement)
{
    TMain& c = rig.Core();
    Scan();
    while (c.WDL.GRAPHIC.GetNumOfItems() >= 16) {
        rig.Boxes.Answers = {mrYes};
        c.Execute(QStringLiteral("GraphDelete"));
        rig.Boxes.Answers.clear();
    }
    c.IsGrpListChanged = false;
    const int n = c.WDL.GRAPHIC.GetNumOfItems();
    ASSERT_TRUE(c.Actions.Enabled("GraphNew"));
    ASSERT_GT(c.WDL.NumOfPB(), 0);
    bool seen = false;
    VLTest_OnModal<TSelectGraphDlgForm>([&](TSelectGraphDlgForm& d) {
        seen = true;
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Grafiksensor auswählen"));
        // The colour popup offers the default colours and further ones beside the table.
        EXPECT_EQ(d.Color->DefaultText(), QStringLiteral("Standardfarben"));
        EXPECT_EQ(d.Color->CustomText(), QStringLiteral("weitere Farben"));
        EXPECT_EQ(d.Notebook->currentIndex(), 0);
        EXPECT_FALSE(d.BtnBack->isEnabled());
        EXPECT_FALSE(d.BtnOK->isVisible());
        d.RadioPB->setChecked(true);
        d.BtnNext->click();
        ASSERT_GE(d.ListChannels->currentRow(), 0);
        d.BtnNext->click();
        EXPECT_EQ(d.Notebook->currentWidget(), d.PageOptions);
        EXPECT_FALSE(d.Mode->isHidden());
        EXPECT_GT(d.Unit->count(), 0);
        EXPECT_EQ(d.Width->currentIndex(), 0);
        d.Width->setCurrentIndex(2);
        d.Symbol->setCurrentIndex(3);
        d.Lines->setChecked(false);
        VLTest_LookAt(d, VLTest_Place().Label, QStringLiteral("multi_graph_select_dialog"));
        d.BtnOK->click();
    });
    c.Execute(QStringLiteral("GraphNew"));
    ASSERT_TRUE(seen);
    ASSERT_EQ(c.WDL.GRAPHIC.GetNumOfItems(), n + 1);
    const TVLGraphElemWDL& e = c.WDL.GRAPHIC.MainList().back();
    EXPECT_EQ(e.iGroup, WDL_GROUP_PB);
    EXPECT_EQ(e.iGroupIdx, 0);
    EXPECT_EQ(e.iGroupSubIdx, 0);
    EXPECT_EQ(e.iLineID, 3);
    EXPECT_EQ(e.iDotID, 4);
    EXPECT_EQ(e.iOptions, GRAPH_OPT_CHECKED);
    EXPECT_EQ(Page().Model().Count(), n + 1);
    EXPECT_EQ(Page().Graph().AxisCount(), n + 1);
    EXPECT_TRUE(c.IsGrpListChanged);

    // Cancel adds nothing.
    VLTest_OnModal<TSelectGraphDlgForm>([](TSelectGraphDlgForm& d) { VLTest_CloseWindow(d); });
    c.Execute(QStringLiteral("GraphNew"));
    EXPECT_EQ(c.WDL.GRAPHIC.GetNumOfItems(), n + 1);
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
    // Zoomed in, End shows the last records and Shift+Left steps back from there.
    TVLGraphWDL& g = Page().Graph();
    for (int i = 0; i < 4; ++i)
        c.Execute(QStringLiteral("GraphZoomInX"));
    QTest::keyClick(&f, Qt::Key_End);
    const quint32 atEnd = g.TimeAxis().Offset();
    EXPECT_GT(atEnd, 0u);
    QTest::keyClick(&f, Qt::Key_Left, Qt::ShiftModifier);
    const quint32 stepped = g.TimeAxis().Offset();
    EXPECT_LT(stepped, atEnd);
    EXPECT_EQ(g.ScrollX->value(), g.TimeAxis().ScrollBarPos());

    // On the table page the graph keys are off.
    f.Pages()->setCurrentIndex(int(TTab::Table));
    c.TimHotkeysTimer();
    const std::vector<TVLGraphElemWDL> now = c.WDL.GRAPHIC.MainList();
    QTest::keyClick(&f, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(&f, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(c.WDL.GRAPHIC.MainList(), now);
    EXPECT_EQ(g.TimeAxis().Offset(), stepped);
}

// Ctrl+Down and Ctrl+Up walk the port list of "Sond&en"; Ctrl+A on "&Sensoren" puts the
// overview's panels on the grid. Neither acts on the graph page.
TEST_F(GraphWindow, KeysOfTheProbeAndOverviewPages)
{
    TMain& c = rig.Core();
    TMainForm& f = rig.Form();
    ASSERT_GE(c.WDL.NumOfPB(), 2);
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    auto show = [&](TTab ATab) {
        f.Pages()->setCurrentIndex(int(ATab));
        c.TimHotkeysTimer();
    };
    show(TTab::PBi8144);
    if (!f.IsApplicationActive())
        GTEST_SKIP() << "the offscreen window does not become active";
    c.Draw().SelectPort(0);
    ASSERT_EQ(c.ListBoxPBi8144ItemIndexAct, 0);
    QTest::keyClick(&f, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(c.ListBoxPBi8144ItemIndexAct, 1);
    QTest::keyClick(&f, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(c.ListBoxPBi8144ItemIndexAct, 0);
    // Before the first port nothing moves.
    QTest::keyClick(&f, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(c.ListBoxPBi8144ItemIndexAct, 0);

    // A panel off the grid on the first overview page.
    show(TTab::Main);
    ASSERT_EQ(c.View().ActiveTab(), TTab::Main);
    const int page = c.View().ActiveMainTab();
    c.Desktop().NewMainTabValue(page, true, -1, 13, 21);
    TVLDesktopTabs* tab = c.WDL.DESK.Tab(page);
    ASSERT_NE(tab, nullptr);
    int slot = -1;
    for (int i = 0; i < WDL_DESK_MAX_ITEMS; ++i)
        if (tab->Items[size_t(i)].Panel)
            slot = i;
    ASSERT_GE(slot, 0);
    const QString panel = TDesktop::PanelName(page, slot);
    ASSERT_EQ(c.View().ControlPos(panel), QPoint(13, 21));
    tab->IsChanged = false;

    // On the graph page Ctrl+A and Ctrl+Down do nothing of the kind.
    show(TTab::Graph);
    QTest::keyClick(&f, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&f, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(c.View().ControlPos(panel), QPoint(13, 21));
    EXPECT_EQ(c.ListBoxPBi8144ItemIndexAct, 0);

    show(TTab::Main);
    ASSERT_TRUE(c.Actions.Enabled("TabMainSnapToGrid"));
    QTest::keyClick(&f, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(c.View().ControlPos(panel), QPoint(8, 16));
    EXPECT_EQ(tab->Items[size_t(slot)].Left, 8);
    EXPECT_EQ(tab->Items[size_t(slot)].Top, 16);
    EXPECT_TRUE(tab->IsChanged);
}

// The page between the session and the graph, keeping what each value poll hands over.
class TPollSpy : public IGraph {
public:
    explicit TPollSpy(IGraph& AInner) : fInner(AInner) {}
    bool InitGraphic() override { return fInner.InitGraphic(); }
    void ClearGraphic() override { fInner.ClearGraphic(); }
    void Lock() override { fInner.Lock(); }
    void CheckAndUnlock() override { fInner.CheckAndUnlock(); }
    bool SaveGrpToXml() override { return fInner.SaveGrpToXml(); }
    void PaintSingleValue(const TValueRecWDLPacked& ARecord) override
    {
        Polled.push_back(ARecord);
        fInner.PaintSingleValue(ARecord);
    }
    bool IsLogX() const override { return fInner.IsLogX(); }
    TProbeRun Handler(const QString& AAction) override { return fInner.Handler(AAction); }
    void HotKeyPressed(const QString& AKey) override { fInner.HotKeyPressed(AKey); }
    std::vector<TValueRecWDLPacked> Polled;

private:
    IGraph& fInner;
};

// With the recording running at the logger, every value poll draws the newest value of
// the active element at the end of its curve, onto the picture on screen.
TEST_F(GraphWindow, EachValuePollPaintsTheNewestValuesAtTheEnd)
{
    TMain& c = rig.Core();
    Scan();
    ASSERT_TRUE(Page().Graph().bIsInitDone);
    ASSERT_EQ(rig.Sim.Model().RecStatus, LS::WDDB_REC_RUNNING);
    // The newer records stay in the logger: the main data file and the axes keep still.
    c.OptEnv.bAutoRead = false;
    TPollSpy spy(Page().Page());
    c.SetGraph(&spy);
    rig.Form().Pages()->setCurrentIndex(int(TTab::Graph));
    QCoreApplication::processEvents();
    TVLGraphWDL& g = Page().Graph();
    ASSERT_GT(g.Plot->width(), 200);
    g.Plot->Picture();
    const int renders = g.Plot->Renders();
    TVLPlotModelWDL& plot = g.Plot->Model();
    for (int poll = 0; poll < 2; ++poll) {
        SCOPED_TRACE(poll);
        // The second poll ten records later: its point stands right of the
        // curve's end, where the picture was empty.
        if (poll == 1)
            rig.Sim.AdvanceClock(10 * 60 * 1000);
        const QImage former = g.Plot->Picture();
        const size_t before = spy.Polled.size();
        ASSERT_EQ(rig.RunThrough(VLExecWDB::DO_VALUE).back(), VLExecWDB::DO_VALUE);
        ASSERT_EQ(spy.Polled.size(), before + 1);
        const TValueRecWDLPacked& rec = spy.Polled.back();
        TValueRecWDLPacked now;
        c.WDL.ActualToValueRecPacked(now);
        EXPECT_EQ(rec.Time, now.Time);

        // What the poll drew: the active element's newest value, where the plot maps the
        // record, at the end of its curve (no stored record is newer).
        EXPECT_GE(rec.Time, g.TimeAxis().Last());
        TPlotRecWDL at;
        plot.DigToWin(rec, at);
        const int active = g.iActiveChn;
        ASSERT_GE(active, 0);
        const QPoint centre(at.Time, at.Value[active]);
        ASSERT_GE(centre.x(), 0);
        ASSERT_LT(centre.x(), g.Plot->width());
        ASSERT_GE(centre.y(), 0);
        TVLRecordCanvas canvas;
        plot.PaintSingleValue(canvas, rec);
        ASSERT_EQ(canvas.Rec.Ops.size(), 1) << canvas.Rec.Describe().toStdString();
        const TVLCanvasOp& dot = canvas.Rec.Ops.front();
        EXPECT_EQ(dot.Kind, TVLCanvasOp::opImage);
        EXPECT_EQ(QRect(dot.From, dot.Size).center(), centre) << dot.Describe().toStdString();
        // The same point stands on the picture the window shows, in the element's colour.
        const TColor ink = TColor(c.WDL.GRAPHIC.MainList()[size_t(active)].iColor);
        const QRgb rgb = VLColorToQColor(ink, QGuiApplication::palette()).rgb() & 0xFFFFFF;
        EXPECT_EQ(g.Plot->Picture().pixelColor(centre).rgb() & 0xFFFFFF, rgb);
        if (poll == 1) {
            EXPECT_GT(rec.Time, g.TimeAxis().Last());
            EXPECT_NE(former.pixelColor(centre).rgb() & 0xFFFFFF, rgb);
        }
    }
    // Each poll keeps what the former one painted: nothing was drawn anew.
    EXPECT_EQ(g.Plot->Renders(), renders);
    EXPECT_FALSE(VLTest_SaveArtefact(VLTest_Render(rig.Form()), QStringLiteral("multi_graph_page_polled")).isEmpty());
    EXPECT_TRUE(VLTest_TextsFit(rig.Form(), VLTest_Place().Label + u'/' + QStringLiteral("multi_graph_page_polled")));
    c.SetGraph(&Page().Page());
}

}  // namespace

namespace {

TEST(GraphEditDialog, ShowsAndTakesTheElement)
{
    TVLTarget_WDLV2 t;
    t.MAIN.iNumOfPB = 1;
    TPbWDL& p = t.PB[0];
    p.iTypeID = 20;
    p.NumOfSen = 1;
    p.SEN[0].Init(20, SENSOR_ID_PRS, 32, 65000, 0, 100000, WDL_GROUP_PB, 0, 0, -1);
    p.SEN[0].READ.bParamExist = true;
    TVLGraphElemWDL e;
    e.iGroup = WDL_GROUP_PB, e.iGroupIdx = 0, e.iGroupSubIdx = 0;
    e.iColor = 0x00C000, e.iLineID = 1, e.iDotID = 3, e.iOptions = GRAPH_OPT_CHECKED | GRAPH_OPT_BIGSYM;
    e.iModeID = MODE_ID_ABSTICH_ROK;
    TGraphEditDlgForm dlg;
    dlg.Show(e, &p, &p.SEN[0]);
    EXPECT_EQ(dlg.windowTitle(), "Grafik Einstellungen");
    EXPECT_EQ(dlg.Width->currentIndex(), 1);
    EXPECT_EQ(dlg.Symbol->currentIndex(), 2);
    EXPECT_TRUE(dlg.BigSymbols->isChecked());
    EXPECT_FALSE(dlg.Lines->isChecked());
    EXPECT_EQ(dlg.Mode->count(), 2);
    EXPECT_EQ(dlg.Mode->currentIndex(), 1);
    EXPECT_TRUE(dlg.Unit->isEnabled());
    dlg.show();
    VLTest_LookAt(dlg, VLTest_Place().Label, QStringLiteral("multi_graph_edit_dialog"));
    TVLGraphElemWDL out = e;
    EditGraphApply(dlg.Values(), &p.SEN[0], out);
    EXPECT_EQ(out.iLineID, 1);
    EXPECT_EQ(out.iDotID, 3);
    EXPECT_EQ(out.iModeID, MODE_ID_ABSTICH_ROK);
    EXPECT_EQ(out.iOptions, e.iOptions);

    // An analog input has neither mode nor unit.
    TVLGraphElemWDL ai;
    ai.iGroup = WDL_GROUP_AI, ai.iGroupIdx = 0, ai.iDotID = 1, ai.iLineID = 1;
    dlg.Show(ai, nullptr, nullptr);
    EXPECT_FALSE(dlg.Mode->isEnabled());
    EXPECT_EQ(dlg.Unit->count(), 0);
}

}  // namespace

namespace {

// The wizard offers only recorded inputs and names them by their number; an input
// element has no sub-index, and "Zurück" from the options returns to the list it came
// from.
TEST(SelectGraphDialog, OffersRecordedInputsAndBuildsTheElement)
{
    TVLTarget_WDLV2 t;
    t.MAIN.iNumOfAI = 3;
    for (int i = 0; i < 3; ++i)
        t.AI[size_t(i)].Init(1, 1, 0, 65000, 0, 20000, WDL_GROUP_AI, i, -1, -1);
    t.READ.iMaskAI = 0b110;
    TSelectGraphDlgForm dlg;
    TVLGraphElemWDL e;
    VLTest_OnModal<TSelectGraphDlgForm>([](TSelectGraphDlgForm& d) {
        EXPECT_TRUE(d.RadioAI->isChecked());
        EXPECT_FALSE(d.RadioDI->isEnabled());
        EXPECT_FALSE(d.RadioPB->isEnabled());
        ASSERT_EQ(d.ListAI->count(), 2);
        EXPECT_TRUE(d.ListAI->item(0)->text().startsWith(QStringLiteral("(2) ")));
        d.BtnNext->click();
        d.ListAI->setCurrentRow(1);
        d.BtnNext->click();
        EXPECT_EQ(d.Notebook->currentWidget(), d.PageOptions);
        EXPECT_TRUE(d.Mode->isHidden());
        EXPECT_TRUE(d.Unit->isHidden());
        d.BtnBack->click();
        EXPECT_EQ(d.Notebook->currentWidget(), d.ListAI);
        EXPECT_FALSE(d.BtnOK->isVisible());
        d.BtnNext->click();
        d.Color->SetSelectionColor(TColor(0x0000FF));
        d.Symbol->setCurrentIndex(0);
        d.BtnOK->click();
    });
    ASSERT_EQ(dlg.Execute(t, e), 1);
    EXPECT_EQ(e.iGroup, WDL_GROUP_AI);
    EXPECT_EQ(e.iGroupIdx, 2);
    EXPECT_EQ(e.iGroupSubIdx, -1);
    EXPECT_EQ(e.iColor, 0x0000FF);
    EXPECT_EQ(e.iLineID, 1);
    EXPECT_EQ(e.iDotID, 1);
    EXPECT_EQ(e.iOptions, GRAPH_OPT_CHECKED | GRAPH_OPT_LINES);
    EXPECT_EQ(e.iModeID, 0);
    EXPECT_EQ(e.iUnitID, 0);
}

}  // namespace

namespace {

// The overview's channel selection on the shared pages: every input, "[n] name", chosen
// by its line, its own options page, and "Zurück" back to the list.
TEST(SelectSensorDialog, KeepsItsOwnListsAndOptions)
{
    TVLTarget_WDLV2 t;
    t.MAIN.iNumOfAI = 2;
    for (int i = 0; i < 2; ++i)
        t.AI[size_t(i)].Init(1, 1, 0, 65000, 0, 20000, WDL_GROUP_AI, i, -1, -1);
    t.READ.iMaskAI = 0b10;
    TSelectSensorDlgForm dlg;
    TElementChoice c;
    c.SelectedTitle = QStringLiteral("Zulauf");
    VLTest_OnModal<TSelectSensorDlgForm>([](TSelectSensorDlgForm& d) {
        VLTest_LookAt(d, VLTest_Place().Label, QStringLiteral("multi_select_sensor"));
        ASSERT_EQ(d.ListAI->count(), 2);
        EXPECT_TRUE(d.ListAI->item(0)->text().startsWith(QStringLiteral("[1] ")));
        d.BtnNext->click();
        d.ListAI->setCurrentRow(0);
        d.BtnNext->click();
        EXPECT_EQ(d.EditTitle[0]->text(), QStringLiteral("Zulauf"));
        d.BtnBack->click();
        EXPECT_EQ(d.Notebook->currentWidget(), d.ListAI);
        EXPECT_FALSE(d.BtnOK->isVisible());
        d.BtnNext->click();
        EXPECT_TRUE(d.BtnOK->isVisible());
        d.BtnOK->click();
    });
    ASSERT_EQ(dlg.Execute(t, c), 1);
    EXPECT_EQ(c.SelectedGroup, WDL_GROUP_AI);
    EXPECT_EQ(c.SelectedIdx, 0);
    EXPECT_EQ(c.SelectedSubIdx, 0);
    EXPECT_EQ(c.SelectedMode, 0);
}

}  // namespace
