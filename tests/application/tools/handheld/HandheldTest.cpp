// The handheld transfer program end to end on the offscreen platform, with a fake
// reader (FakeReader.sh, started as a real process under the reader's name) that
// copies fixture recordings into its target folder and ends with a chosen code.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "HandheldInsertDlg.h"
#include "HandheldUtility.h"
#include "MainUnit.h"
#include "RecordingFixture.h"
#include "ToolActivity.h"
#include "VLEnv.h"
#include "VLMessageService.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLTestTextFit.h"
#include "VLTestHome.h"
#include "VLTestImages.h"
#include "VLTestPlace.h"
#include "VLTestProgram.h"
#include "VLTestTimers.h"

using namespace vlrectest;

namespace {

// Drives the transfer window through whole read-outs and checks what reaches the project folder,
// the staging folder, the message boxes and the settings. The fixture installs a reader in a
// private home and steers it through environment variables, which therefore have to be set before
// the read button is clicked. Run builds a window, clicks it and waits until it hides; the window
// object stays alive afterwards, so a test can still question its core. The argument file tells
// how the reader was called, and its absence tells that no reader ran. Record times are T0 plus
// seconds.
const quint32 T0 = Limn(2024, 5, 2, 8);

class Handheld : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Folder paths end in a slash because the tests append file names to them directly.
        readerDir = home.Root() + "/bin/";
        fixtures = home.Root() + "/fixtures";
        project = home.Documents() + "/Projekt Eins/";
        argsFile = home.Root() + "/reader-args.txt";
        QDir().mkpath(fixtures);
        QDir().mkpath(project);
        InstallReader("LimnWMReader");
        // The reader is a child process and inherits the environment, so these two paths reach it
        // without extra command-line arguments, which would show up in the checks of ReaderArgs.
        qputenv("FAKE_READER_ARGS", QFile::encodeName(argsFile));
        qputenv("FAKE_READER_FIXTURES", QFile::encodeName(fixtures));
    }
    void TearDown() override
    {
        // The window goes first, while the variables and the private home it works with still
        // exist. The variables belong to the whole test process and would otherwise leak into the
        // next test.
        form.reset();
        for (const char* v : {"FAKE_READER_ARGS", "FAKE_READER_FIXTURES", "FAKE_READER_CODE", "FAKE_READER_CRASH",
                              "FAKE_READER_DELAY"})
            qunsetenv(v);
    }

    void InstallReader(const QString& name)
    {
        QDir().mkpath(readerDir);
        const QString path = readerDir + name;
        // QFile::copy does not overwrite, so a reader installed earlier has to go first or the
        // copy fails.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(VLTest_Place().SourceDir + "/FakeReader.sh", path));
        // Adds the owner's execute right to the copied permissions; without it the script could
        // not be started as a process. The other rights stay as copied.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    }

    // Two recordings of one probe as the handheld leaves them (read-outs named by their
    // access number), and files of other names, which are no recordings' files.
    void WriteFixtures()
    {
        ASSERT_TRUE(WriteProbeDevice(fixtures + "/AL12A401.DEV", 2));
        // Three records one minute apart, and below them a log entry at T0 + 30, which falls
        // between the first two. Together they give the four records expected after the import.
        TVLTestHome::WriteFile(fixtures + "/DL12A401.001",
                               Record(T0, {10, 20}) + Record(T0 + 60, {11, 21}) + Record(T0 + 120, {12, 22}));
        TVLTestHome::WriteFile(fixtures + "/LL12A401.LOG", LogItem(T0 + 30, 1));
        ASSERT_TRUE(WriteProbeDevice(fixtures + "/AL12A402.DEV", 2));
        TVLTestHome::WriteFile(fixtures + "/DL12A402.001", Record(T0 + 600, {13, 23}));
        TVLTestHome::WriteFile(fixtures + "/DL12A402.DAT", Record(T0 + 900, {14, 24}));
        TVLTestHome::WriteFile(fixtures + "/NOTIZ.TXT", "eine Notiz");
    }

    // Starts the program, clicks "Auslesen starten" and waits for the end.
    void Run(const QStringList& args, const std::function<void(TMainForm&)>& whileReading = {})
    {
        // The new window is built before the assignment destroys the one from an earlier Run. The
        // box recorder is shared by all runs of a test, so tests clear it between runs.
        form = std::make_unique<TMainForm>(TVLCommandLine(args), VLTest_ScaledTickers(1));
        form->show();
        // Set before the click, since the click starts the reader from this folder.
        form->Core().sProgramPath = readerDir;
        form->BtnRead->click();
        // Called once, right after the click and before the wait, so the reader is still at work
        // only if the test gave it a delay.
        if (whileReading)
            whileReading(*form);
        // The window hides itself when the transfer has ended, well or badly. A failed ASSERT
        // leaves Run but not the calling test.
        ASSERT_TRUE(VLTest_WaitFor([this] { return !form->isVisible(); }));
    }
    QStringList ReaderArgs() const
    {
        // One argument or report per line: the target folder, then delete=, then entries=. Empty
        // lines, such as the one split() yields after a final line break, are dropped so that the
        // indexes hold.
        QStringList lines = QString::fromUtf8(TVLTestHome::ReadFile(argsFile)).split('\n');
        lines.removeAll(QString());
        return lines;
    }

    TVLTestHome home;
    // Declared before the scope that points to it, so the scope ends first and the message service
    // never refers to a destroyed recorder.
    TVLScriptedMessages boxes;
    TVLMessageServiceScope scope{&boxes};
    std::unique_ptr<TMainForm> form;
    QString readerDir, fixtures, project, argsFile;
};

}  // namespace

TEST(HandheldUtility, TheExitCodeTexts)
{
    EXPECT_EQ(TDSExitText(103), QString::fromUtf8("Kein Handgerät gefunden (103)"));
    // A code without a text of its own still gives the blank and the number, so the operator sees
    // at least the code.
    EXPECT_EQ(TDSExitText(150), " (150)");
    EXPECT_EQ(TDSExitText(100), "falsche oder fehlende Parameter (100)");
    EXPECT_EQ(TDSExitText(109), "Abbruch durch Anwender (109)");
    EXPECT_EQ(GetTDSErrorStr(107), "Keine Daten zum Auslesen vorhanden.");
    // 99 and 110 lie just outside the codes with a text, 100 and 109 being the outermost ones
    // checked here.
    EXPECT_EQ(GetTDSErrorStr(99), "");
    EXPECT_EQ(GetTDSErrorStr(110), "");
}

TEST_F(Handheld, ExitZeroImportsTheRecordingsOnce)
{
    WriteFixtures();
    // What an earlier transfer left in the temporary folder is not this transfer's.
    TVLEnv env;
    env.FindAndSetTempPath();
    // A complete recording, so it would turn up in the project tree below if the import took files
    // from the temporary folder itself and not just from the staging folder in it.
    ASSERT_TRUE(WriteProbeDevice(env.sPathTemp + "AP0BBB01.DEV", 2));
    TVLTestHome::WriteFile(env.sPathTemp + "DP0BBB01.001", Record(T0, {1, 2}));
    // Stored before the window is built, which takes the state of its delete box from here and
    // hands it to the reader as delete=true.
    TVLSettings(VLReg::KeyHandheld).WriteBool(VLReg::DeleteFlag, true);
    Run({"PRJROOT=" + project, "PRJNAME=Projekt Eins", "ADMIN=TRUE"});
    const QStringList args = ReaderArgs();
    ASSERT_EQ(args.size(), 3);
    const QString staging = args[0];
    EXPECT_EQ(args[1], "delete=true");
    EXPECT_EQ(args[2], "entries=0") << "a fresh, empty folder";
    EXPECT_TRUE(staging.startsWith(form->Core().ENV.sPathTemp)) << staging.toStdString();
    EXPECT_EQ(boxes.ShownTexts(), QStringList{"Messdaten wurden erfolgreich importiert."});
    EXPECT_FALSE(QFileInfo::exists(staging)) << "the staging folder goes once all is imported";

    const QMap<QString, QByteArray> tree = Tree(project);
    // The target folders follow from the name: DL12A401.001 goes to L, then L12A4, then 01, and
    // becomes DL12A401.QDL. Device files stay one level higher. QMap keys are sorted, so the list
    // has to be in that order, digits before letters. NOTIZ.TXT, the .DAT file and the leftover
    // 0BBB01 are absent.
    EXPECT_EQ(tree.keys(), (QStringList{"L/L12A4/01/DL12A401.QDL", "L/L12A4/01/LL12A401.LOG",
                                        "L/L12A4/02/DL12A402.QDL", "L/L12A4/AL12A401.DEV", "L/L12A4/AL12A402.DEV"}));
    // The data with the event-log entry between its records.
    EXPECT_EQ(Records(tree.value("L/L12A4/01/DL12A401.QDL"), 2).size(), 4u);

    // The same recordings from the handheld again add nothing.
    boxes.Shown.clear();
    Run({"PRJROOT=" + project});
    EXPECT_NE(ReaderArgs()[0], staging) << "every transfer has its own folder";
    EXPECT_EQ(boxes.ShownTexts(), QStringList{"Messdaten wurden erfolgreich importiert."});
    EXPECT_EQ(Tree(project), tree);
}

// A device file the import passes over is no success: the box names it, and the
// staging folder keeps it, since the handheld may no longer hold it.
TEST_F(Handheld, WhatTheImportLeavesOutIsNamedAndKept)
{
    // The good recordings lie beside the bad device file, so the test also shows that one skipped
    // file does not stop the others.
    WriteFixtures();
    TVLTestHome::WriteFile(fixtures + "/X.DEV", "kein Geraet");
    Run({"PRJROOT=" + project});
    // Taken from the reader's own arguments, so the check below looks at the folder that was
    // really filled.
    const QString staging = ReaderArgs()[0];
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Type, mtWarning);
    EXPECT_EQ(boxes.Shown[0].Text,
              QString::fromUtf8("Messdaten wurden importiert, aber nicht alles wurde übernommen:\r\n"
                                "X.DEV: übersprungen\r\n\r\nDie Dateien bleiben in %1")
                  .arg(form->Core().StagingFolder()));
    EXPECT_TRUE(QFile::exists(staging + "X.DEV"));
    EXPECT_TRUE(QFile::exists(project + "L/L12A4/AL12A401.DEV"));
}

TEST_F(Handheld, TheExitCodesOfTheReader)
{
    WriteFixtures();
    struct Row {
        const char* code;
        QString text;
    };
    const Row rows[] = {{"103", QString::fromUtf8("Kein Handgerät gefunden (103)")},
                        {"150", " (150)"},
                        {"108", "Fehler beim Auslesen von Messdaten (108)"}};
    // Each row runs a new window on the same project. Since no run may import, the tree has to be
    // empty after each one, although the fixtures hold good recordings.
    for (const Row& r : rows) {
        boxes.Shown.clear();
        qputenv("FAKE_READER_CODE", r.code);
        Run({"PRJROOT=" + project});
        ASSERT_EQ(boxes.Shown.size(), 1);
        EXPECT_EQ(boxes.Shown[0].Text, r.text);
        EXPECT_EQ(boxes.Shown[0].Type, mtError);
        EXPECT_TRUE(Tree(project).isEmpty()) << "nothing is imported after code " << r.code;
    }
}

TEST_F(Handheld, NothingToImportACrashAndNoReader)
{
    // No device file in the folder.
    TVLTestHome::WriteFile(fixtures + "/NOTIZ.TXT", "eine Notiz");
    Run({"PRJROOT=" + project});
    EXPECT_EQ(boxes.ShownTexts(), QStringList{"Keine Dateien zum Importieren vorhanden !"});

    boxes.Shown.clear();
    // Stays set through the next step too, where it has no effect because there is no reader to
    // start.
    qputenv("FAKE_READER_CRASH", "1");
    Run({"PRJROOT=" + project});
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Text, QString::fromUtf8("Das Programm %1 wurde unerwartet beendet.\r\nEs wurden keine "
                                                     "Messdaten importiert.")
                                       .arg(readerDir + "LimnWMReader"));

    boxes.Shown.clear();
    QFile::remove(readerDir + "LimnWMReader");
    Run({"PRJROOT=" + project});
    EXPECT_EQ(boxes.ShownTexts(), QStringList{"Programm " + readerDir + "LimnWMReader kann nicht gestartet werden"});

    // The reader under its old name serves too.
    boxes.Shown.clear();
    // Has to be cleared before the last step, or the reader under the other name would crash as
    // well.
    qunsetenv("FAKE_READER_CRASH");
    InstallReader("LimnWMReader.exe");
    Run({"PRJROOT=" + project});
    EXPECT_EQ(boxes.ShownTexts(), QStringList{"Keine Dateien zum Importieren vorhanden !"});
}

TEST_F(Handheld, TheWindowKeepsRunningWhileTheReaderWorks)
{
    WriteFixtures();
    // Holds the reader back long enough for the checks below to meet it at work.
    qputenv("FAKE_READER_DELAY", "0.4");
    int ticks = 0;
    QTimer other;
    // Runs in the test's own event loop, so it counts only while that loop is being served; a
    // transfer that blocked the thread would leave the count near zero.
    QObject::connect(&other, &QTimer::timeout, [&ticks] { ++ticks; });
    other.start(10);
    Run({"PRJROOT=" + project}, [&](TMainForm& f) {
        EXPECT_FALSE(f.BtnRead->isEnabled());
        EXPECT_FALSE(f.BtnEnd->isEnabled());
        EXPECT_FALSE(f.CheckBoxDelete->isEnabled());
        EXPECT_TRUE(f.Activity->IsActive());
        // Counted from the present value, because the activity display may have moved before this
        // line is reached.
        const int steps = f.Activity->Steps();
        ASSERT_TRUE(VLTest_WaitFor([&] { return f.Activity->Steps() >= steps + 3; }, 5000));
        EXPECT_EQ(f.Core().State(), THandheld::TState::Reading);
        VLTest_SaveArtefact(VLTest_Render(f), "handheld_reading");
        // The close box asks while the reader works; No keeps the window.
        boxes.Answers = {mrNo};
        f.close();
        EXPECT_TRUE(f.isVisible());
    });
    EXPECT_GT(ticks, 10) << "the event loop ran while the program waited";
    // The question from the close box was shown earlier, so the result is the last text and not
    // the sole one.
    EXPECT_EQ(boxes.ShownTexts().last(), "Messdaten wurden erfolgreich importiert.");
}

TEST_F(Handheld, TheProjectToImportInto)
{
    WriteFixtures();
    // Without PRJROOT and without an active project nothing is started.
    Run({});
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_TRUE(boxes.Shown[0].Text.startsWith(QString::fromUtf8("Es ist kein Projekt gewählt")));
    // The reader writes this file when it runs, so a missing file proves that it was not started.
    EXPECT_FALSE(QFile::exists(argsFile));

    // The active project of the settings.
    TVLSettings active(QString(VLReg::KeyProjectBase) + "_ACTIVE");
    active.WriteString(VLReg::Name, "Projekt Eins");
    active.WriteString(VLReg::Path, project);
    boxes.Shown.clear();
    Run({});
    EXPECT_EQ(boxes.ShownTexts(), QStringList{"Messdaten wurden erfolgreich importiert."});
    EXPECT_TRUE(QFile::exists(project + "L/L12A4/AL12A401.DEV"));
}

TEST_F(Handheld, AnImportErrorIsToldAndTheFilesStay)
{
    WriteFixtures();
    // A file where the probe family's folder should be: the import cannot file there.
    TVLTestHome::WriteFile(project + "L", "im Weg");
    Run({"PRJROOT=" + project});
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_TRUE(boxes.Shown[0].Text.startsWith("Import wegen Fehler abgebrochen.")) << boxes.ShownTexts()[0].toStdString();
    const QString staging = ReaderArgs()[0];
    EXPECT_TRUE(QFile::exists(staging + "AL12A401.DEV")) << "what the reader brought is kept";
}

TEST_F(Handheld, TheDeleteOptionIsStoredWhenATransferStarts)
{
    // Run is not used here, because the box has to be changed between showing the window and
    // clicking.
    form = std::make_unique<TMainForm>(TVLCommandLine({"PRJROOT=" + project}), VLTest_ScaledTickers(1));
    form->show();
    EXPECT_EQ(form->windowTitle(), "Limnex Vk Handheld  V 8.0.0");
    EXPECT_FALSE(form->CheckBoxDelete->isChecked());
    VLTest_SaveArtefact(VLTest_Render(*form), "handheld");
    form->CheckBoxDelete->setChecked(true);
    form->close();
    EXPECT_FALSE(TVLSettings(VLReg::KeyHandheld).ValueExists(VLReg::DeleteFlag)) << "not on close";

    WriteFixtures();
    // Stored as true and then unticked in the window, so the value read at the end differs from
    // both the old setting and the fallback passed to ReadBool.
    TVLSettings(VLReg::KeyHandheld).WriteBool(VLReg::DeleteFlag, true);
    form = std::make_unique<TMainForm>(TVLCommandLine({"prjroot=" + project}), VLTest_ScaledTickers(1));
    form->show();
    EXPECT_TRUE(form->CheckBoxDelete->isChecked());
    EXPECT_EQ(form->Core().sPrjPath, project) << "a key in any case";
    form->Core().sProgramPath = readerDir;
    form->CheckBoxDelete->setChecked(false);
    form->BtnRead->click();
    ASSERT_TRUE(VLTest_WaitFor([this] { return !form->isVisible(); }));
    EXPECT_EQ(ReaderArgs()[1], "delete=false");
    // The fallback is true, so false can come only from a value stored when the transfer started.
    EXPECT_FALSE(TVLSettings(VLReg::KeyHandheld).ReadBool(VLReg::DeleteFlag, true));
}

TEST_F(Handheld, EveryTextFitsBeforeAndWhileReading)
{
    WriteFixtures();
    qputenv("FAKE_READER_DELAY", "0.4");
    form = std::make_unique<TMainForm>(TVLCommandLine({"PRJROOT=" + project}), VLTest_ScaledTickers(1));
    form->show();
    VLTest_LookAt(*form, "handheld", "idle");
    // Ends the idle window; Run builds its own for the second look.
    form.reset();
    Run({"PRJROOT=" + project}, [&](TMainForm& f) {
        // The click returns before the core has necessarily reached this state, so the picture
        // waits for it.
        ASSERT_TRUE(VLTest_WaitFor([&] { return f.Core().State() == THandheld::TState::Reading; }, 5000));
        VLTest_LookAt(f, "handheld", "reading");
    });
}

TEST_F(Handheld, TheProgramStartsAndReportsItsProject)
{
    // Starts the real program as a process of its own, unlike the other tests, and checks the JSON
    // report it writes after starting.
    const TVLProgramStart run = VLTest_RunToStart("LimnexVk.Handheld", {"PRJROOT=" + project, "PRJNAME=Projekt Eins"},
                                                  home.Root() + "/report.json");
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_EQ(run.Report.value("project").toObject().value("root").toString(), project);
    EXPECT_EQ(run.Report.value("load").toString(), "ready");
    EXPECT_FALSE(QFile::exists(argsFile)) << "nothing is read before the operator asks";
}
