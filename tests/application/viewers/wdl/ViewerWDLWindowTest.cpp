// The WDL viewer as a program and as a window: its start as a real process with its
// start-up report, the pages drawn from a recording and kept as pictures, the element
// list's entries, the page keys as shortcuts of the window, and the graph set up and
// locked as elements come and go.
#include <QApplication>
#include <QCoreApplication>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "MainUnit.h"
#include "ViewerMenus.h"
#include "VLGraphWDL.h"
#include "VLGridView.h"
#include "VLTestImages.h"
#include "VLTestFileReads.h"
#include "VLTestProgram.h"
#include "ViewerWDLFixture.h"
#include "ViewerWDLGraphPage.h"

namespace {

std::unique_ptr<TViewerWDL> coreFor(const QString& root, const QString& name)
{
    return std::make_unique<TViewerWDL>(TVLCommandLine(QStringList{"PRJROOT=" + root, "DEV=" + name}));
}

}  // namespace

TEST_F(ViewerWDLTest, TheProgramReportsItsKeysFilesAndLoad)
{
    WriteRecording();
    const QString report = home.Root() + QStringLiteral("/report.json");
    for (const QString& dev : {Name, Name.toLower()}) {
        const QStringList args = {"PRJROOT=" + Root, "PRJNAME=Nord", "PRJINFO=Brunnen", "DEV=" + dev};
        const TVLProgramStart run = VLTest_RunToStart("LimnexVk.Viewer.WDL", args, report);
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        EXPECT_EQ(run.Report.value("keys").toObject().value("DEV").toString(), dev);
        EXPECT_EQ(run.Report.value("project").toObject().value("root").toString(), Root);
        EXPECT_EQ(run.Report.value("device").toString(), DevPath);
        EXPECT_EQ(run.Report.value("load").toString(), kViewerLoadOK);
        const QJsonObject files = run.Report.value("files").toObject();
        EXPECT_EQ(files.value("dta").toString(), DataPath);
        EXPECT_EQ(files.value("grpMng").toString(), GrpMngPath);
    }
}

TEST_F(ViewerWDLTest, TheWindowShowsTheRecordingOnItsPages)
{
    {
        TMainForm empty(std::make_unique<TViewerWDL>(TVLCommandLine(QStringList{"PRJROOT=" + Root})));
        empty.show();
        EXPECT_EQ(empty.windowTitle(), "MainForm (Viewer WDL)");
    }
    WriteRecording({{3, 2}, 3, 2}, 48);
    TVLTestHome::WriteFile(LoggerLogPath, "12.10.2024 Start\r\n13.10.2024 Ende\r\n");
    TMainForm w(coreFor(Root, Name));
    w.resize(1000, 720);
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.Label("LabelWDLSerID")->text(), "6844");
    EXPECT_EQ(w.Label("LabelWDLNameID2")->text(), "WDL-NORD");
    EXPECT_EQ(w.Label("LabelNumOfRec")->text(), "48");
    EXPECT_EQ(w.GridAI()->rowCount(), 3);
    EXPECT_EQ(w.GridAI()->item(0, 0)->text(), "0");
    EXPECT_EQ(w.GridDI()->item(0, 0)->text(), "1");
    EXPECT_EQ(w.MemoLogFile()->toPlainText(), "12.10.2024 Start\n13.10.2024 Ende");
    EXPECT_TRUE(w.PagesRec()->isTabVisible(0));
    EXPECT_EQ(w.GridDTA()->model()->rowCount(), 48);

    // The first list: all recorded channels, built by the operator.
    EXPECT_EQ(w.Core().ElementCount(), 0);
    EXPECT_FALSE(w.GraphPage()->Graph()->bIsInitDone);
    boxes.Answer = mrYes;
    w.Pages()->setCurrentIndex(int(TViewerPage::Graph));
    QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(w.Core().ElementCount(), 10);
    EXPECT_EQ(w.GraphPage()->List()->model()->rowCount(), 10);
    EXPECT_TRUE(w.GraphPage()->Graph()->bIsInitDone);
    EXPECT_EQ(w.GraphPage()->Graph()->AxisCount(), 10);
    EXPECT_EQ(w.GraphPage()->List()->visualRect(w.GraphPage()->List()->model()->index(0, 0)).height(), 46);
    // The rebuild leaves the last element active, as each new one becomes.
    EXPECT_EQ(w.Core().Selected(), 9);
    EXPECT_EQ(w.GraphPage()->Graph()->iActiveChn, 9);
    w.Core().ListClick(0);
    {
        // The active curve in its element's colour (blue, the palette's first).
        TVLGraphWDL& g = *w.GraphPage()->Graph();
        QCoreApplication::processEvents();
        VLTest_Render(g);
        const QImage picture = g.Plot->Picture();
        int blue = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                blue += picture.pixel(x, y) == qRgb(0, 0, 0xFF) ? 1 : 0;
        EXPECT_GT(blue, 50) << picture.width() << "x" << picture.height() << " en " << g.bEnabled;
    }
    const char* const names[] = {"viewer_wdl_probe", "viewer_wdl_graph", "viewer_wdl_table", "viewer_wdl_report"};
    for (int p = 0; p < VIEWER_PAGE_COUNT; ++p) {
        if (!w.Pages()->isTabVisible(p))
            continue;
        w.Pages()->setCurrentIndex(p);
        QCoreApplication::processEvents();
        VLTest_SaveArtefact(VLTest_Render(w), names[p]);
    }
}

TEST_F(ViewerWDLTest, ThePageKeysAreShortcutsOfTheWindowOnTheGraphAndTablePagesOnly)
{
    WriteRecording({{2}, 1, 1}, 30);
    TMainForm w(coreFor(Root, Name));
    w.show();
    QApplication::setActiveWindow(&w);
    w.Core().RebuildElements();
    ASSERT_EQ(w.Core().ElementCount(), 4);
    for (const TViewerWDLKey& k : ViewerWDLKeys()) {
        QShortcut* s = w.KeyShortcut(k.Key);
        ASSERT_TRUE(s) << k.Key.toStdString();
        EXPECT_EQ(s->context(), Qt::WindowShortcut);
        EXPECT_FALSE(s->isEnabled()) << "the recording page keeps its keys: " << k.Key.toStdString();
    }
    w.Pages()->setCurrentIndex(int(TViewerPage::Graph));
    for (const TViewerWDLKey& k : ViewerWDLKeys())
        EXPECT_TRUE(w.KeyShortcut(k.Key)->isEnabled()) << k.Key.toStdString();

    QListView* list = w.GraphPage()->List();
    w.Core().ListClick(0);
    ASSERT_EQ(list->currentIndex().row(), 0);
    QTest::keyClick(&w, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(w.GraphPage()->Graph()->iActiveChn, 1);
    QTest::keyClick(&w, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(list->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(w.Core().Element(1).iOptions & 2, 0);
    const TVLGraphElemWDL second = w.Core().Element(1);
    QTest::keyClick(&w, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(w.Core().Element(0), second);
    EXPECT_EQ(list->currentIndex().row(), 0);
    // The time axis: Home and End bring the ends into view.
    TVLGraphWDL& g = *w.GraphPage()->Graph();
    QTest::keyClick(&w, Qt::Key_End);
    const int end = g.ScrollX->value();
    QTest::keyClick(&w, Qt::Key_Home);
    EXPECT_LE(g.ScrollX->value(), end);

    // A key that opens a question rests while one is open.
    boxes.Answer = mrNo;
    QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(boxes.Texts.last(), "Sensor aus Grafikliste entfernen ?");
    EXPECT_EQ(w.Core().ElementCount(), 4);

    // On the table page only Up and Down live, moving the row.
    w.Pages()->setCurrentIndex(int(TViewerPage::Table));
    for (const TViewerWDLKey& k : ViewerWDLKeys())
        EXPECT_EQ(w.KeyShortcut(k.Key)->isEnabled(), k.Table != TViewerWDLKeyCmd::None) << k.Key.toStdString();
    w.GridDTA()->setCurrentIndex(w.GridDTA()->model()->index(0, 0));
    QTest::keyClick(&w, Qt::Key_Down);
    QTest::keyClick(&w, Qt::Key_Down);
    EXPECT_EQ(w.GridDTA()->currentIndex().row(), 2);
    QTest::keyClick(&w, Qt::Key_Up);
    EXPECT_EQ(w.GridDTA()->currentIndex().row(), 1);
    w.Pages()->setCurrentIndex(int(TViewerPage::Report));
    for (const TViewerWDLKey& k : ViewerWDLKeys())
        EXPECT_FALSE(w.KeyShortcut(k.Key)->isEnabled());
}

// The load reads the data file whole once, for its check and the channels' ranges
// together; building the graph and showing it first on its page scan nothing again: the
// only pass over the records left is the one that draws them.
TEST_F(ViewerWDLTest, TheLoadReadsTheRecordsOnceAndTheGraphDrawsThemInOnePass)
{
    WriteRecording({{3, 2}, 3, 2}, 48);
    TVLTestFileReads reads;
    TMainForm w(coreFor(Root, Name));
    w.resize(1000, 720);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_EQ(w.Core().LoadResult, kViewerLoadOK);
    reads.Reset();
    w.Core().WDL.FindMinAndMaxValues(DataPath);
    EXPECT_EQ(reads.Opens(DataPath), 0);
    w.Core().RebuildElements();
    ASSERT_EQ(w.Core().ElementCount(), 10);
    TVLGraphWDL& g = *w.GraphPage()->Graph();
    EXPECT_EQ(reads.Opens(DataPath), 0);
    // Zoomed while hidden, zoomed again on the first showing: drawn once.
    w.Pages()->setCurrentIndex(int(TViewerPage::Graph));
    QCoreApplication::processEvents();
    VLTest_Render(g);
    const int drawn = reads.Reads(DataPath);
    EXPECT_EQ(drawn, 1);
    VLTest_Render(g);
    EXPECT_EQ(reads.Reads(DataPath), drawn);
}

TEST_F(ViewerWDLTest, RemovingTheLastElementLocksTheGraphAndANewOneSetsItUp)
{
    WriteRecording({{1}, 1, 0}, 20);
    TMainForm w(coreFor(Root, Name));
    w.show();
    w.Core().RebuildElements();
    TVLGraphWDL& g = *w.GraphPage()->Graph();
    ASSERT_EQ(w.Core().ElementCount(), 2);
    EXPECT_TRUE(g.bIsInitDone);
    ASSERT_TRUE(w.Core().DeleteElement(1));
    ASSERT_TRUE(w.Core().DeleteElement(0));
    EXPECT_FALSE(g.bIsInitDone);
    EXPECT_EQ(g.AxisCount(), 0);
    EXPECT_FALSE(g.bEnabled);
    TVLGraphElemWDL e;
    e.iGroup = WDL_GROUP_AI;
    e.iGroupIdx = 0;
    e.iOptions = 3;
    e.iLineID = 1;
    e.iDotID = 1;
    ASSERT_TRUE(w.Core().AddElement(e));
    EXPECT_TRUE(g.bIsInitDone);
    EXPECT_TRUE(g.bEnabled);
    EXPECT_EQ(g.AxisCount(), 1);
}

// The graph page's context menu comes with the graph's first set-up and holds the axis
// and view entries; the graph actions follow the logarithmic time axis as a group.
TEST_F(ViewerWDLTest, TheGraphPageGetsItsContextMenuWhenTheGraphIsSetUp)
{
    WriteRecording({{2}, 1, 0}, 20);
    TMainForm w(coreFor(Root, Name));
    w.show();
    QWidget* page = w.Page(TViewerPage::Graph);
    EXPECT_NE(page->contextMenuPolicy(), Qt::CustomContextMenu) << "no menu before there is a graph";
    w.Core().RebuildElements();
    EXPECT_EQ(page->contextMenuPolicy(), Qt::CustomContextMenu);
    QStringList entries;
    for (QAction* a : w.GraphMenu()->actions())
        entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(entries, (QStringList{"&X-Achse ...", "&Y-Achse", "&Ansicht", "-", "&Hintergrund schwarz"}));
    QStringList x;
    for (QAction* a : w.GraphMenu()->actions().at(0)->menu()->actions())
        x << a->objectName();
    EXPECT_EQ(x, (QStringList{"GraphZoomAllX", "GraphZoomInX", "GraphZoomOutX", "GraphScrollHomeX", "GraphScrollEndX",
                              "GraphLogX"}));

    w.Action("GraphLogX")->trigger();
    EXPECT_TRUE(w.GraphPage()->Graph()->bIsLogX);
    EXPECT_TRUE(w.Action("GraphLogX")->isChecked());
    for (const QString& a : ViewerLogXLockedActions())
        EXPECT_FALSE(w.Action(a)->isEnabled()) << a.toStdString();
    // A dialog of the page rests every graph action; its end brings the states back,
    // the toggles' check marks kept.
    w.Action("GraphAllInOne")->trigger();
    ASSERT_TRUE(w.Action("GraphAllInOne")->isChecked());
    w.Core().DisableGraphActions();
    EXPECT_FALSE(w.Action("GraphZoomInX")->isEnabled());
    w.Core().EnableGraphActions();
    EXPECT_TRUE(w.Action("GraphZoomInX")->isEnabled());
    EXPECT_TRUE(w.Action("GraphAllInOne")->isChecked());
    EXPECT_FALSE(w.Action("GraphZoomAll")->isEnabled()) << "still logarithmic";
    w.Action("GraphLogX")->trigger();
    for (const QString& a : ViewerLogXLockedActions())
        EXPECT_TRUE(w.Action(a)->isEnabled()) << a.toStdString();
}

// A move or an edit changes the axes in place: the zoom of the time axis and of each
// value axis stays as the operator left it.
TEST_F(ViewerWDLTest, AMoveOrAnEditKeepsTheGraphsAxesAndZoom)
{
    WriteRecording({{2}, 1, 0}, 200);
    TMainForm w(coreFor(Root, Name));
    w.show();
    w.Core().RebuildElements();
    ASSERT_EQ(w.Core().ElementCount(), 3);
    TVLGraphWDL& g = *w.GraphPage()->Graph();
    w.Core().ListClick(1);
    w.Action("GraphZoomInX")->trigger();
    w.Action("GraphZoomInX")->trigger();
    w.Action("GraphZoomInY")->trigger();
    const int zoomX = g.TimeAxis().ZoomIndex();
    const TVLAxisYModel_WDLV2* second = &g.AxisY(1);
    const TVLAxisYModel_WDLV2* first = &g.AxisY(0);
    const int zoomY = second->ZoomIndex();
    const double offset = second->Offset();

    w.Action("GraphListUp")->trigger();
    ASSERT_EQ(w.Core().Selected(), 0);
    EXPECT_EQ(&g.AxisY(0), second) << "the axis itself moved";
    EXPECT_EQ(&g.AxisY(1), first);
    EXPECT_EQ(g.iActiveChn, 0);
    EXPECT_EQ(g.TimeAxis().ZoomIndex(), zoomX);
    EXPECT_EQ(g.AxisY(0).ZoomIndex(), zoomY);
    EXPECT_DOUBLE_EQ(g.AxisY(0).Offset(), offset);
    EXPECT_EQ(w.GraphPage()->List()->model()->index(0, 0).data().toString(),
              w.Core().GraphList().ListRowText(w.Core().Element(0)));

    TVLGraphElemWDL edited = w.Core().Element(0);
    edited.iColor = 0x00FF00;
    edited.iLineID = 3;
    ASSERT_TRUE(w.Core().EditElement(0, edited));
    EXPECT_EQ(&g.AxisY(0), second);
    EXPECT_EQ(g.AxisY(0).iColor, 0x00FF00);
    EXPECT_EQ(g.TimeAxis().ZoomIndex(), zoomX);
    EXPECT_EQ(g.AxisY(0).ZoomIndex(), zoomY);
    EXPECT_EQ(g.AxisCount(), 3);

    // A refresh reads the files again and only renews the axes' ranges.
    w.Action("Refresh")->trigger();
    EXPECT_EQ(g.AxisCount(), 3);
    EXPECT_EQ(&g.AxisY(0), second);
    EXPECT_EQ(g.TimeAxis().ZoomIndex(), zoomX);
    EXPECT_EQ(g.AxisY(0).ZoomIndex(), zoomY);
    EXPECT_EQ(w.Core().Element(0).iColor, 0x00FF00);
}

// Every action of the window finds a handler through the look-up that triggering uses.
TEST_F(ViewerWDLTest, EveryActionOfTheWindowHasAHandler)
{
    WriteRecording({{3, 2}, 3, 2}, 48);
    TMainForm w(coreFor(Root, Name));
    const QStringList without = ViewerActionsWithoutHandler(w);
    EXPECT_TRUE(without.isEmpty()) << qPrintable(without.join(u' '));
    EXPECT_FALSE(w.Handler("NoSuchAction"));
}
