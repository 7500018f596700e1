// The viewer as a program and as a window: its start as a real process with its
// start-up report, and the window's pages drawn from a recording, kept as pictures.
#include <QCheckBox>
#include <QCoreApplication>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>

#include "MainUnit.h"
#include "VLGridView.h"
#include "VLImagePB.h"
#include "VLTestImages.h"
#include "VLTestProgram.h"
#include "ViewerQDLFixture.h"

TEST_F(ViewerQDLTest, TheProgramReportsItsKeysFilesAndLoad)
{
    WriteRecording();
    const QString report = home.Root() + QStringLiteral("/report.json");
    // As the manager starts it: the project's keys and the device file's name.
    const QStringList args = {"PRJROOT=" + Root, "PRJNAME=Nord", "PRJINFO=Brunnen", "DEV=ap123401.dev"};
    const TVLProgramStart run = VLTest_RunToStart("LimnexVk.Viewer.QDL", args, report);
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QJsonObject keys = run.Report.value("keys").toObject();
    EXPECT_EQ(keys.value("DEV").toString(), "ap123401.dev");
    EXPECT_EQ(keys.value("PRJNAME").toString(), "Nord");
    EXPECT_EQ(run.Report.value("project").toObject().value("root").toString(), Root);
    EXPECT_EQ(run.Report.value("device").toString(), DevPath);
    EXPECT_EQ(run.Report.value("load").toString(), kViewerLoadOK);
    const QJsonObject files = run.Report.value("files").toObject();
    EXPECT_EQ(files.value("dta").toString(), DataPath);
    EXPECT_EQ(files.value("log").toString(), LogPath);
    EXPECT_EQ(files.value("optMng").toString(), OptMngPath);

    // Without a project root the suite's data folder is taken; nothing lies there.
    const TVLProgramStart bare = VLTest_RunToStart("LimnexVk.Viewer.QDL", {"DEV=AP123401.DEV"}, report);
    EXPECT_EQ(bare.ExitCode, 0) << bare.Errors.toStdString();
    const QString root = bare.Report.value("project").toObject().value("root").toString();
    EXPECT_TRUE(root.startsWith(home.Documents())) << root.toStdString();
    EXPECT_EQ(bare.Report.value("load").toString(), kViewerInvalidFile);
}

TEST_F(ViewerQDLTest, TheWindowShowsTheRecordingOnItsPages)
{
    {
        TMainForm empty(std::make_unique<TViewerQDL>(TVLCommandLine(QStringList{"PRJROOT=" + Root})));
        empty.show();
        EXPECT_EQ(empty.windowTitle(), "MainForm");
        VLTest_SaveArtefact(VLTest_Render(empty), "viewer_qdl_empty");
    }
    WriteRecording(3, 48);
    TMainForm w(std::make_unique<TViewerQDL>(TVLCommandLine(QStringList{"PRJROOT=" + Root, "DEV=" + Name})));
    w.show();
    EXPECT_EQ(w.windowTitle(), "MESSFELD NORD/GWM 12/BRUNNEN 7/ [VLP00 #4660/1]");
    EXPECT_TRUE(w.ProgramInfoLabel()->text().startsWith("Limnex Vk Viewer  V "));
    EXPECT_EQ(w.ProjectPathLabel()->text(), Root);
    EXPECT_EQ(w.Label("LabelRecName")->text(), " BRUNNEN 7");
    EXPECT_EQ(w.Label("LabelNumOfRec")->text(), "48");
    EXPECT_EQ(w.Label("LabelSenMask")->text(), "Pegel\nTemperatur\nPegel");
    EXPECT_EQ(w.Label("LabelFirst")->text(), "01.01.2024, 00:00:00");
    QWidget* slot = w.PanelProbe()->findChild<QWidget*>("IMAGE_SEN_2");
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->geometry(), QRect(50, 346, 48, 48));
    EXPECT_EQ(w.Pages()->currentIndex(), int(TViewerPage::Probe));
    EXPECT_TRUE(w.Pages()->isTabVisible(int(TViewerPage::Graph)));
    EXPECT_EQ(w.ListBoxGrp()->model()->rowCount(), 3) << "one curve per recorded channel";
    EXPECT_TRUE(w.Pages()->isTabVisible(int(TViewerPage::Table)));
    EXPECT_TRUE(w.Pages()->isTabVisible(int(TViewerPage::Report)));
    EXPECT_GE(w.GridDTA()->model()->columnCount(), 5);
    const char* const names[] = {"viewer_qdl_probe", "viewer_qdl_graph", "viewer_qdl_table", "viewer_qdl_report"};
    for (int p = 0; p < VIEWER_PAGE_COUNT; ++p) {
        if (!w.Pages()->isTabVisible(p))
            continue;
        w.Pages()->setCurrentIndex(p);
        // The blocks take their new texts' sizes as the event loop would before painting:
        // each block's layout asks its parent's in turn, one round of events each.
        for (int round = 0; round < 4; ++round)
            QCoreApplication::processEvents();
        VLTest_SaveArtefact(VLTest_Render(w), names[p]);
        if (p == int(TViewerPage::Probe)) {
            QLabel* channels = w.Label("LabelSenMask");
            EXPECT_GE(channels->height(), channels->sizeHint().height()) << "every recorded channel in sight";
        }
    }
    // The section switch on the page and the action stay one.
    QCheckBox* toc = w.findChild<QCheckBox*>("CheckBoxTOCSection");
    ASSERT_TRUE(toc);
    toc->click();
    EXPECT_TRUE(w.Action("OptionsTOCSection")->isChecked());
    EXPECT_EQ(w.Core().OptXml.iTOCSection, 1);
    w.Action("EndProgram")->trigger();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ViewerQDLTest, AKorvanLoggerIsDrawnByTheLinesPicture)
{
    WriteRecording(2, 3);
    TMainForm w(std::make_unique<TViewerQDL>(TVLCommandLine(QStringList{"PRJROOT=" + Root, "DEV=" + Name})));
    // The device model is read at the first showing; a Korvan logger is made of it there.
    w.Core().QDL.MAIN.iTypeID = TYPE_ID_KRV10;
    w.DrawProbePage();
    int chain = 0;
    for (QWidget* c : w.PanelProbe()->findChildren<QWidget*>())
        if (VLIsChainComponentName(c->objectName()))
            ++chain;
    EXPECT_GT(chain, 0);
    EXPECT_FALSE(w.PanelProbe()->findChild<QWidget*>("IMAGE_TOP1"));
    EXPECT_FALSE(w.Label("LabelMPDensity")->isVisibleTo(&w));
}

// The graph page's context menu comes with the graph's first start; opening its value
// axis entries first shows the active curve's whole range.
TEST_F(ViewerQDLTest, TheGraphPageGetsItsContextMenuWhenTheGraphStarts)
{
    WriteRecording(2, 0);
    {
        TMainForm empty(std::make_unique<TViewerQDL>(TVLCommandLine(QStringList{"PRJROOT=" + Root, "DEV=" + Name})));
        empty.show();
        EXPECT_NE(empty.Page(TViewerPage::Graph)->contextMenuPolicy(), Qt::CustomContextMenu)
            << "no graph without records";
    }
    WriteRecording(2, 24);
    TMainForm w(std::make_unique<TViewerQDL>(TVLCommandLine(QStringList{"PRJROOT=" + Root, "DEV=" + Name})));
    w.show();
    ASSERT_TRUE(w.Core().Graph.Graph().IsInitDone());
    EXPECT_EQ(w.Page(TViewerPage::Graph)->contextMenuPolicy(), Qt::CustomContextMenu);
    QStringList entries;
    for (QAction* a : w.GraphMenu()->actions())
        entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(entries, (QStringList{"&X-Achse ...", "&Y-Achse", "&Ansicht", "-", "&Hintergrund schwarz"}));
    QMenu* y = w.GraphMenu()->actions().at(1)->menu();
    ASSERT_TRUE(y);
    QStringList yEntries;
    for (QAction* a : y->actions())
        yEntries << a->objectName();
    EXPECT_EQ(yEntries, (QStringList{"GraphZoomAllY", "GraphZoomInY", "GraphZoomOutY", "GraphScrollHomeY",
                                     "GraphScollEndY"}));
    QSignalSpy zoomAllY(w.Action("GraphZoomAllY"), &QAction::triggered);
    emit y->aboutToShow();
    EXPECT_EQ(zoomAllY.count(), 1);
    emit w.GraphMenu()->actions().at(0)->menu()->aboutToShow();
    EXPECT_EQ(zoomAllY.count(), 1) << "only the value axis entries zoom";
}

// Every action of the window finds a handler through the look-up that triggering uses.
TEST_F(ViewerQDLTest, EveryActionOfTheWindowHasAHandler)
{
    WriteRecording(3, 48);
    TMainForm w(std::make_unique<TViewerQDL>(TVLCommandLine(QStringList{"PRJROOT=" + Root, "DEV=" + Name})));
    const QStringList without = ViewerActionsWithoutHandler(w);
    EXPECT_TRUE(without.isEmpty()) << qPrintable(without.join(u' '));
    EXPECT_FALSE(w.Handler("NoSuchAction"));
}
