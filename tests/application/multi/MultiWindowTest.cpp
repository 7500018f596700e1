// The multi-channel logger program's window as a hydrologist sees it, kept as pictures
// (unconnected, overview, desktop, logger page while recording, analog inputs, value
// table, admin window) and checked at the controls that carry the values; and the built
// executable started as the manager starts it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>

#include "MultiTestSupport.h"
#include "TandorV2AdminForm.h"
#include "TandorV2Header.h"
#include "TandorV2Main.h"
#include "TandorV2MainForm.h"
#include "TandorV2RunControls.h"
#include "VLEnv.h"
#include "VLExecWDB.h"
#include "VLGridView.h"
#include "VLString.h"
#include "VLTestImages.h"
#include "VLTestPlace.h"
#include "VLTestTextFit.h"
#include "VLTestProgram.h"

namespace LS = LoggerSim;
using namespace TandorV2;

namespace {

// Renders the window to an artefact named AName, failing if it can't be saved, and checks that its
// texts fit. The place label in front of the name tells which environment a failing text belongs
// to.
void Shot(QWidget& AWindow, const QString& AName)
{
    // Handling one event can post another, such as a layout request, so a single pass could render
    // a half-arranged window.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(VLTest_SaveArtefact(VLTest_Render(AWindow), AName).isEmpty());
    EXPECT_TRUE(VLTest_TextsFit(AWindow, VLTest_Place().Label + u'/' + AName));
}

// A missing label gives a text such as "<LabelSerial missing>", so a comparison fails with the
// label's name instead of crashing on a null pointer.
QString Text(QWidget& AWindow, const char* AName)
{
    auto* l = AWindow.findChild<QLabel*>(QLatin1String(AName));
    return l ? l->text() : QStringLiteral("<%1 missing>").arg(QLatin1String(AName));
}

// Reads the active tab back, so a switch the window did not follow fails here and not in a later
// check of that page.
void ShowTab(TMainForm& AForm, TTab ATab)
{
    AForm.SetActiveTab(ATab);
    EXPECT_EQ(AForm.ActiveTab(), ATab);
}

TEST(Window, UnconnectedOfferOnlyTheConnection)
{
    TMultiRig rig;
    // The simulator has to run before Open, since the window is started with the simulator's
    // address and port.
    ASSERT_TRUE(rig.StartSim());
    TMainForm& f = rig.Open();
    EXPECT_TRUE(f.Action(QStringLiteral("Connect"))->isEnabled());
    EXPECT_FALSE(f.Action(QStringLiteral("RecRead"))->isEnabled());
    // Connect has not been called yet, so the label shows number 0 beside the simulator's port.
    EXPECT_EQ(Text(f, "LabelTargetIP"), QStringLiteral("127.0.0.1 [%1] WDL #0").arg(rig.Sim.Port()));
    // The keys of the pages are the window's, not the application's.
    const QList<QShortcut*> keys = f.Keys(TKeySet::Small) + f.Keys(TKeySet::Graph);
    // Without this check the loop below would pass on an empty list and prove nothing about the
    // small key set.
    EXPECT_FALSE(f.Keys(TKeySet::Small).isEmpty());
    for (const QShortcut* k : keys)
        EXPECT_EQ(k->context(), Qt::WindowShortcut) << k->key().toString().toStdString();
    Shot(f, QStringLiteral("unconnected"));
}

TEST(Window, PagesOfARecordingLogger)
{
    TMultiRig rig;
    // 120 records 60 s apart give about two hours of data. They are filled in before the start, so
    // the first connection already finds a running recording.
    MultiFillRecording(rig.Sim, 120);
    ASSERT_TRUE(rig.StartSim());
    TMainForm& f = rig.Open({QStringLiteral("PRJROOT=") + rig.ProjectRoot(), QStringLiteral("PRJNAME=Projekt Eins")});
    ASSERT_TRUE(rig.Connect()) << rig.TraceText().toStdString();
    // A copy taken after connecting; the sizes and states below are compared with it.
    const LS::TModel m = rig.Sim.Model();
    ASSERT_EQ(m.RecStatus, LS::WDDB_REC_RUNNING);

    ShowTab(f, TTab::HPC);
    // The name was passed to the program as PRJNAME=.
    EXPECT_TRUE(Text(f, "LabelStatusProjectName").contains(QStringLiteral("Projekt Eins")));
    Shot(f, QStringLiteral("overview"));

    ShowTab(f, TTab::Main);
    EXPECT_TRUE(f.Controls().Find(QStringLiteral("PANEL_TABMAIN_0_0")));
    Shot(f, QStringLiteral("sensoren"));

    ShowTab(f, TTab::Record);
    EXPECT_EQ(f.Header(2)->Status->text(), STR_RecStatus(LS::WDDB_REC_RUNNING));
    EXPECT_EQ(Text(f, "LabelSerial"), QStringLiteral("4711"));
    EXPECT_FALSE(Text(f, "LabelFirst").isEmpty());
    Shot(f, QStringLiteral("wdl_status5"));

    ShowTab(f, TTab::AI);
    QTableWidget* ai = f.GridAI();
    ASSERT_EQ(ai->rowCount(), int(m.AI.size()));
    EXPECT_FALSE(ai->item(0, 1)->text().isEmpty());
    Shot(f, QStringLiteral("analog_in"));

    // RunThrough stops once the read job has ended or its limit of 20 jobs is reached, so the last
    // code tells which of the two happened.
    const std::vector<int> jobs = rig.RunThrough(VLExecWDB::DO_READ);
    ASSERT_EQ(jobs.back(), VLExecWDB::DO_READ);
    ShowTab(f, TTab::Table);
    // The record count comes from a fresh copy of the model, because m was taken before the
    // read-out.
    EXPECT_EQ(f.GridDTA()->model()->rowCount(), rig.Sim.Model().RecordCount());
    EXPECT_GT(f.GridDTA()->model()->columnCount(), 3);
    Shot(f, QStringLiteral("tabelle"));
    // One check for the whole walk: a box shown by any step above would be in this list.
    EXPECT_TRUE(rig.Messages().isEmpty()) << rig.Messages().join(u'|').toStdString();
}

TEST(Window, TheAdminWindowFollowsTheTrace)
{
    TMultiRig rig;
    ASSERT_TRUE(rig.StartSim());
    TMainForm& f = rig.Open({QStringLiteral("ADMIN=TRUE"), QStringLiteral("TRACE=6")});
    ASSERT_TRUE(rig.Connect());
    TAdminForm* admin = f.AdminForm();
    ASSERT_TRUE(admin);
    EXPECT_TRUE(admin->isVisible());
    EXPECT_TRUE(f.Pages()->isTabVisible(int(TTab::Admin)));
    // The tickers are manual, so the admin ticker has to be fired by hand before its trace memo is
    // read.
    rig.Tickers.Fire(TickAdmin);
    EXPECT_TRUE(admin->MemoTrace->toPlainText().contains(QStringLiteral("Connected to WDL [WDL00 #4711")))
        << admin->MemoTrace->toPlainText().toStdString();
    EXPECT_TRUE(admin->LabelFilename->text().endsWith(QStringLiteral("LimnexVk.TandorV2.trc")));
    Shot(*admin, QStringLiteral("admin"));
    ShowTab(f, TTab::Admin);
    Shot(f, QStringLiteral("admin_page"));
}

// The manager starts the program under the environment's default name beside itself,
// with the logger's keys, its access point's line, the trace level and the project.
TEST(Process, TheBuiltProgramStartsUnderTheManagersName)
{
    TVLTestHome home;
    const QString name = TVLEnv().sPathExeWDLV2;
    // Checks the file itself first, so a program missing from the build's bin folder is told apart
    // from one that fails to start.
    EXPECT_TRUE(QFileInfo(QStringLiteral(VL_TEST_BINARY_DIR "/bin/") + name).isExecutable()) << name.toStdString();
    const QString root = home.Documents() + QStringLiteral("/Projekt Eins/");
    const TVLProgramStart run = VLTest_RunToStart(
        name,
        {"ID=4711", "TYPE=WDL00", "DEVINDEX=3", "APINDEX=2", "IP=127.0.0.1", "PORT=1", "TRACE=4",
         "PRJROOT=" + root, "PRJNAME=Projekt Eins", "PRJINFO=Zwei Worte"},
        home.Root() + QStringLiteral("/report.json"));
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    // The report shows that the arguments were taken over: ID=4711 has to come back as "logger
    // 4711".
    EXPECT_EQ(run.Report.value(QStringLiteral("load")).toString(), QStringLiteral("logger 4711"));
    // A second environment object works out the temporary folder, so the log is looked for by the
    // same class that names the program above.
    TVLEnv env;
    env.FindAndSetTempPath();
    const QString log = QString::fromLatin1(TVLTestHome::ReadFile(env.sPathTemp + QStringLiteral("limnex.log")));
    EXPECT_TRUE(log.contains(QStringLiteral("Limnex Vk Multi-Datenlogger V2 started at "))) << log.toStdString();
}

}  // namespace
