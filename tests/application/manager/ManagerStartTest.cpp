// The manager's start: the first start in an empty settings tree, the window's heights
// collapsed and expanded, the trace lines of the start, admin mode, a broken device
// database and a wrong-typed setting, and what closing leaves behind.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>

#include "AdminForm.h"
#include "MainStatusPanel.h"
#include "MainUnit.h"
#include "ManagerTestSupport.h"
#include "ManagerVk.h"
#include "ManagerVkGrid.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLMessageService.h"
#include "VLAbout.h"
#include "VLTestClock.h"
#include "VLTestHome.h"
#include "VLTestModalGuard.h"

namespace {
// Forms started in one test share the settings and folders of home, so a setting written before
// Started is seen by the next form. The message scope is declared after the messages it points to.
class Start : public ::testing::Test {
protected:
    // Making and showing the form are both part of the start. The ticks stay in the test's hands,
    // because MakeTestForm supplies manual tickers.
    std::unique_ptr<TMainForm> Started(const QStringList& args = {})
    {
        auto f = MakeTestForm(TVLCommandLine(args));
        f->show();
        return f;
    }
    // Trace and Log ask the form's core for the file path, so they follow the running manager and
    // not a fixed file name.
    QString Trace(TMainForm& f) { return QString::fromLatin1(TVLTestHome::ReadFile(f.Core().Trace.GetFullPath())); }
    QString Log(TMainForm& f) { return QString::fromLatin1(TVLTestHome::ReadFile(f.Core().LOG.GetFullPath())); }

    TVLTestHome home;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
};
}  // namespace

TEST_F(Start, TheFirstStartInAnEmptySettingsTree)
{
    auto f = Started();
    TManagerVk& m = f->Core();
    const QString data = home.Documents() + "/Velmora/Data/";
    for (const char* folder : {"Data", "Setup", "Text", "Import", "Export", "Temp", "Styles"})
        EXPECT_TRUE(QFileInfo(home.Documents() + "/Velmora/" + folder).isDir()) << folder;
    EXPECT_EQ(m.ENV.ActiveProject.sName, "default");
    EXPECT_EQ(m.ENV.ActiveProject.sPath, data);
    // With both switches off in an empty tree no start dialog opens, so this test needs no modal
    // handler.
    EXPECT_FALSE(m.WantsWelcomeProjectDlg());
    EXPECT_FALSE(m.WantsWelcomeIdDlg());
    EXPECT_EQ(f->StatusPanel->LabelStatusProjectHeader->text(), "Messdaten Verzeichnis");
    EXPECT_EQ(f->StatusPanel->LabelStatusProjectName->text(), data);
    EXPECT_EQ(f->StatusPanel->LabelStatusUserID->text(), "## (Unbekannt)");
    EXPECT_EQ(f->windowTitle(), "Limnex Vk Manager  V " VL_VERSION_STRING);
    // The setup folder was empty before, so the start itself has put both database files there.
    EXPECT_TRUE(QFileInfo::exists(m.ENV.sPathSetup + "dbs_AP.xml"));
    EXPECT_TRUE(QFileInfo::exists(m.ENV.sPathSetup + "dbs_DEV.xml"));
    EXPECT_TRUE(messages.Shown.isEmpty());
    const QString log = Log(*f);
    EXPECT_TRUE(log.contains("INFO: Data path is set to " + data)) << log.toStdString();
    EXPECT_TRUE(log.contains("INFO: Limnex Vk Manager started at "));
    // A missing spreadsheet program withholds nothing and is no warning.
    EXPECT_FALSE(log.contains("Excel"));
    EXPECT_FALSE(f->PrintData->isEnabled());
    // The window itself is shown, so a false here means that the tree and the grid are hidden by
    // the collapsed state.
    EXPECT_FALSE(f->TREE->isVisible());
    EXPECT_FALSE(f->GRID->isVisible());
}

TEST_F(Start, HeightsCollapsedExpandedAndTheReExpansionRule)
{
    auto f = Started();
    EXPECT_EQ(f->size(), QSize(1048, 208));
    EXPECT_EQ(f->ToolBarMain->height(), 38);
    EXPECT_EQ(f->ToolBarMain->iconSize(), QSize(32, 32));
    // Refreshing expands a collapsed window, while ShowDataTreeExecute switches between the two
    // states. The action's text names what the next click will do, so it reads "verbergen" while
    // the list is open.
    f->RefreshExecute();
    EXPECT_EQ(f->size(), QSize(1048, 880));
    EXPECT_TRUE(f->GRID->isVisible());
    EXPECT_EQ(f->Action("ShowDataTree")->text(), "Messdatenliste verbergen");
    f->ShowDataTreeExecute();
    EXPECT_EQ(f->size(), QSize(1048, 208));
    EXPECT_EQ(f->Action("ShowDataTree")->text(), "Messdatenliste anzeigen");
    f->ShowDataTreeExecute();
    EXPECT_EQ(f->height(), 880);
    // A height chosen while expanded comes back when the width has changed.
    f->resize(1048, 700);
    f->ShowDataTreeExecute();
    EXPECT_EQ(f->height(), 208);
    // Changes the width while the window is collapsed. Expanding then keeps the new width of 1100
    // and brings back the height of 700.
    f->resize(1100, 208);
    f->ShowDataTreeExecute();
    EXPECT_EQ(f->size(), QSize(1100, 700));
}

TEST_F(Start, ToolBarSizeColourAndPlaceFromTheSettings)
{
    struct Row {
        int size, color, pos;
        int height;  // collapsed window
        int bar;     // bar thickness, 0 hidden
        int icon;
    };
    // The collapsed height is 170 plus the bar, and a visible bar is its icon plus 6. Size 3 gives
    // 48 + 6 = 54 and 170 + 54 = 224; size 0 hides the bar and leaves 170.
    const Row rows[] = {{1, 0, 1, 200, 30, 24}, {2, 7, 1, 208, 38, 32}, {3, 2, 3, 224, 54, 48}, {0, 1, 1, 170, 0, 0}};
    for (const Row& r : rows) {
        // The settings are written before Started, because the form takes them up at its start.
        // Each round makes a new form.
        TVLSettings setup(VLReg::KeySetup);
        setup.WriteInteger(VLReg::MainToolBarSize, r.size);
        setup.WriteInteger(VLReg::ColorGroup, r.color);
        setup.WriteInteger(VLReg::MainToolBarPos, r.pos);
        auto f = Started();
        EXPECT_EQ(f->height(), r.height) << r.size;
        EXPECT_EQ(f->GetMainToolBarHeight(), r.bar) << r.size;
        EXPECT_EQ(f->ToolBarMain->isVisibleTo(f.get()), r.bar > 0);
        EXPECT_EQ(f->toolBarArea(f->ToolBarMain), Qt::TopToolBarArea);  // collapsed: at the top
        // A hidden bar has no icon size worth checking; the 0 in the last row is a filler.
        if (r.bar) {
            EXPECT_EQ(f->ToolBarMain->iconSize().width(), r.icon);
        }
        f->RefreshExecute();
        // Position 3 puts the bar at the bottom, but just while the window is expanded. Collapsing
        // moves it back to the top, which the last check of the round covers.
        EXPECT_EQ(f->toolBarArea(f->ToolBarMain), r.pos == 3 ? Qt::BottomToolBarArea : Qt::TopToolBarArea);
        f->ShowDataTreeExecute();
        EXPECT_EQ(f->toolBarArea(f->ToolBarMain), Qt::TopToolBarArea);
    }
}

TEST_F(Start, AWrongTypedSettingReadsAsItsDefault)
{
    // Stores text where a number is expected. The height of 208 is the one that size 2 gives in
    // the table above, so the text was not read as 0, which would hide the bar and give 170.
    TVLSettings(VLReg::KeySetup).WriteString(VLReg::MainToolBarSize, "gross");
    auto f = Started();
    EXPECT_EQ(f->height(), 208);
}

// The order of the lines matters here, not their place in the file: DataPath is searched for, and
// the next three lines are compared from there.
TEST_F(Start, TraceThreeWritesThePathLinesThenTheParameters)
{
    auto f = Started({"TRACE=3"});
    TManagerVk& m = f->Core();
    // Each line ends in CR LF, so splitting leaves an empty piece at the end, which is skipped.
    QStringList lines = Trace(*f).split("\r\n", Qt::SkipEmptyParts);
    // Each line: date, time, "Limnex", "[3]", text.
    QStringList texts;
    // Drops the first four fields separated by spaces and keeps the rest whole, including spaces
    // inside a path or in the parameters.
    for (const QString& l : lines)
        texts << l.section(' ', 4);
    const int at = int(texts.indexOf("DataPath=" + m.ENV.sPathData));
    ASSERT_GE(at, 0) << Trace(*f).toStdString();
    // Makes sure that at + 3 is a valid index before the lines below use it.
    ASSERT_GE(texts.size(), at + 4);
    EXPECT_EQ(texts[at + 1], "SetupPath=" + m.ENV.sPathSetup);
    EXPECT_EQ(texts[at + 2], "AsciiPath=" + m.ENV.sPathAscii);
    EXPECT_EQ(texts[at + 3], "Parameters=\"TRACE=3 \"");
    EXPECT_EQ(lines[at].section(' ', 2, 3), "Limnex [3]");
    EXPECT_FALSE(Trace(*f).contains("INFO:"));  // the log is not copied into the trace
}

// Refreshing and closing are included so that later steps are covered as well. The form object
// outlives close, which is why its core can still be asked for the path.
TEST_F(Start, WithoutTraceTheTraceFileGetsNothing)
{
    auto f = Started({"ADMIN=FALSE"});
    f->RefreshExecute();
    f->close();
    EXPECT_FALSE(QFileInfo::exists(f->Core().Trace.GetFullPath()));
}

TEST_F(Start, AdminModeShowsTheAdminWindowWithTheProject)
{
    auto f = Started({"admin=true"});
    EXPECT_TRUE(f->AdminForm->isVisible());
    EXPECT_EQ(f->AdminForm->windowTitle(), "ManagerVk - Admin");
    EXPECT_EQ(f->AdminForm->LabelActiveProjectName->text(), "default");
    EXPECT_EQ(f->AdminForm->LabelENVPathData->text(), f->Core().ENV.sPathData);
    EXPECT_NE(f->AdminForm->MemoryLabels[2]->text(), "0");  // total physical memory
    // A second manager runs beside the first. YES does not count as true, so its admin window
    // stays hidden.
    auto plain = Started({"ADMIN=YES"});
    EXPECT_FALSE(plain->AdminForm->isVisible());
}

TEST_F(Start, ABrokenDeviceDatabaseIsReportedAndTheManagerRunsOn)
{
    // The file is placed before the start, in the spot where a first start would create its own.
    // The start has to report it and leave its contents as they are, not replace them with a new
    // database.
    TVLTestHome::WriteFile(home.Documents() + "/Velmora/Setup/dbs_DEV.xml", "<kaputt");
    auto f = Started();
    ASSERT_EQ(messages.Shown.size(), 1);
    EXPECT_TRUE(messages.Shown[0].Text.contains("dbs_DEV.xml"));
    EXPECT_EQ(TVLTestHome::ReadFile(home.Documents() + "/Velmora/Setup/dbs_DEV.xml"), "<kaputt");
    f->RefreshExecute();
    EXPECT_EQ(f->height(), 880);
}

TEST_F(Start, ClosingLogsAndStoresTheSettingsEvenUnchanged)
{
    auto f = Started();
    // The path is taken before closing, and the log is read afterwards, when the closing line has
    // been written.
    const QString log = f->Core().LOG.GetFullPath();
    f->close();
    EXPECT_TRUE(QString::fromLatin1(TVLTestHome::ReadFile(log)).contains("INFO: Program closed"));
    // The key is spelled out instead of taken from a constant, so the test pins the place in the
    // settings tree.
    const TVLSettings manager("SOFTWARE\\VELMORA\\LIMNEX_VK\\MANAGER");
    EXPECT_TRUE(manager.ValueExists("Validate"));
    EXPECT_TRUE(manager.ValueExists("ShowWelcomeIdDlg"));
    const TVLSettings setup(VLReg::KeySetup);
    EXPECT_EQ(setup.ReadString(VLReg::UserID, ""), "##");
    // The fallback of -5 differs from the expected 0, so a port that was not stored would show up.
    EXPECT_EQ(setup.ReadInteger(VLReg::ComPortPB, -5), 0);
    EXPECT_EQ(setup.ReadString(VLReg::PathToProbesExeFile, ""), "LimnexVk.Probe");
}

TEST_F(Start, TheStartUpReportNamesTheProjectAndTheExitEndsTheRun)
{
    const QString root = MakeActiveProject(home.Documents(), "Mein Projekt", "Info");
    WriteTestRecording(root, {'L', 1, 1, "F", "P", "R", 2, 915148800, 60});
    const QString report = home.Root() + "/report.json";
    // The variable is set just around the start and removed right after it, so that later forms in
    // the same process write no report.
    qputenv("LIMNEX_STARTUP_REPORT", QFile::encodeName(report));
    auto f = Started({"TRACE=1"});
    qunsetenv("LIMNEX_STARTUP_REPORT");
    const QByteArray json = TVLTestHome::ReadFile(report);
    EXPECT_TRUE(json.contains("\"TRACE\": \"1\"")) << json.constData();
    EXPECT_TRUE(json.contains("\"name\": \"Mein Projekt\""));
    // The one recording written above is counted; its two data records do not matter here.
    EXPECT_TRUE(json.contains("\"load\": \"1 recordings\""));
    EXPECT_EQ(f->StatusPanel->LabelStatusProjectHeader->text(), "Projekt");
    EXPECT_EQ(f->StatusPanel->LabelStatusProjectName->text(), "Mein Projekt (" + root + ")");
}

TEST_F(Start, TheAboutBoxNamesProductAndVersionWithBuild)
{
    auto f = Started();
    // The dialog runs inside ShowAboutDlgExecute, so the checks and the closing click are
    // registered beforehand.
    VLTest_OnModal<TAboutBox>([](TAboutBox& box) {
        EXPECT_EQ(box.LabelProductMain->text(), "Limnex Vk");
        EXPECT_EQ(box.LabelProduct->text(), "Manager");
        EXPECT_EQ(box.LabelVersion->text(), "Version " VL_VERSION_STRING " (Build 0)");
        box.OKButton->click();
    });
    f->ShowAboutDlgExecute();
}

TEST_F(Start, TheGridHasFixedRowsMovableColumnsAndNoWidgetPerCell)
{
    const QString root = MakeActiveProject(home.Documents(), "P");
    WriteTestRecording(root, {'L', 1, 1, "F", "P", "R", 2, 915148800, 60});
    auto f = Started();
    f->RefreshExecute();
    EXPECT_EQ(f->GRID->verticalHeader()->defaultSectionSize(), 19);
    EXPECT_EQ(f->GRID->rowHeight(0), 19);
    EXPECT_TRUE(f->GRID->horizontalHeader()->sectionsMovable());
    EXPECT_EQ(f->GRID->horizontalHeader()->sectionSize(0), 20);
    EXPECT_GE(f->GRID->horizontalHeader()->sectionSize(1), 90);
    EXPECT_EQ(f->GridModel->headerData(5, Qt::Horizontal).toString(), "Aufzeichnung");
    // Looks for a widget set on the first cell; the next check looks through the whole grid for
    // check boxes.
    EXPECT_FALSE(f->GRID->indexWidget(f->GridModel->index(0, 0)));
    EXPECT_TRUE(f->GRID->findChildren<QCheckBox*>().isEmpty());
    EXPECT_EQ(f->GridMenu->actions().size(), 3);
    // The status time follows the clock on the next tick.
    TVLTestClock clock(EncodeDateTime(2024, 3, 5, 7, 8, 9));
    // Fires the tick by hand after the test clock is in place. Without the tick the label would
    // keep the time it showed before.
    Ticker(f->StatusTimer.get()).Fire();
    EXPECT_EQ(f->StatusPanel->LabelStatusLocalTime->text(), "05.03.2024  07:08:09");
}
