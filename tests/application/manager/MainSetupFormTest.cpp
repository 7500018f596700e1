// The basic settings dialog driven through its object names: the registered style on
// opening, a preview applied at once with the style card back after 1.5 s, registering
// and an invalid style; the take-over with its restart note, the close question and a
// colour dropped; the folder check in its order; the lists of measurement tables,
// formats and projects; and the styles card as a picture.
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "CnvEditDlg.h"
#include "MainSetupForm.h"
#include "ProjectItemForm.h"
#include "SetupFormatsCard.h"
#include "SetupProjectsCard.h"
#include "SetupTablesCard.h"
#include "VLCnvIniFile.h"
#include "VLCtrl.h"
#include "VLCtrlTableDlg.h"
#include "VLCtrlTablesGrid.h"
#include "VLEditComp.h"
#include "VLEnv.h"
#include "VLMessageService.h"
#include "VLPicker.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLStyles.h"
#include "VLTestHome.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"
#include "VLTestQtMessages.h"
#include "VLTestTextFit.h"

namespace {

// Stands in for the real style engine and records the names it is given in call order, so
// applied.last() tells which look was set most recently. Apply accepts whatever reaches it, so a
// refused style in these tests was turned down before the engine was called.
class FakeEngine : public IVLStyleEngine {
public:
    bool Apply(const TVLStyleFile& s) override
    {
        applied.append(s.Name);
        return true;
    }
    // The angle brackets keep the standard look apart from a style read from a file, so both can
    // share one list.
    void ApplyDefault() override { applied.append(QStringLiteral("<default>")); }
    // With nothing registered in the engine, the style list holds just the standard entry and the
    // files in the styles folder.
    QStringList RegisteredStyles() const override { return {}; }
    QStringList applied;
};

// Gives the smallest style file these tests need. The Name line, not the file name, is what the
// dialog shows: carbon.vsf appears as "Carbon".
QByteArray styleNamed(const char* name)
{
    return QByteArray("VLSTYLE 1\nName=") + name + "\nBase=Fusion\n";
}

const QString kRestart = QString::fromUtf8("Bitte starten sie Limnex Vk neu, damit die Änderungen wirksam werden.");
const QString kChanged = QString::fromUtf8("Die Daten wurden verändert ! Änderungen speichern ?");
// Follows the sentence that names the registered style. The texts are compared character for
// character, including the "\n\r" order of the line breaks.
const QString kRestartAll =
    QStringLiteral("\n\rBitte Beenden und starten sie dann\n\ralle Programme neu, damit der neue\n\rStil sichtbar wird.");

// Each test gets its own folders, stored settings, scripted answers and dialog. The order of the
// fields matters: whatever the form is built from is declared before it and so is still there
// while the form is destroyed.
class MainSetup : public testing::Test {
protected:
    void SetUp() override
    {
        // Runs before the assignments below, which replace the other folders. sPathData is not set
        // here and keeps the value it has after this call.
        env.FindAndSetDataPath();
        const QString root = home.Documents() + "/LimnexVk/";
        env.sPathSetup = root + "setup/";
        env.sPathTemp = root + "temp/";
        env.sPathAscii = root + "text/";
        env.sPathStyles = root + "styles/";
        // All five folders must exist, because BtnCancel checks folders before closing and would
        // otherwise ask whether to create one, using up an answer meant for another question.
        for (const QString& f : {env.sPathSetup, env.sPathData, env.sPathTemp, env.sPathAscii, env.sPathStyles})
            QDir().mkpath(f);
        // Together with the standard entry at row 0 these two files give a list of three: Carbon
        // at row 1 and Harbour at row 2. The tests select by these rows.
        TVLTestHome::WriteFile(env.sPathStyles + "carbon.vsf", styleNamed("Carbon"));
        TVLTestHome::WriteFile(env.sPathStyles + "harbour.vsf", styleNamed("Harbour"));
        // A known starting colour: the dialog opens with RadioBl checked, and the colour test
        // expects 1 to be stored again after its change is dropped.
        env.iColorGroup = 1;
        // Puts the starting values into the settings store, which the tests later read back. A
        // fatal failure in SetUp makes GoogleTest skip the test body.
        ASSERT_TRUE(env.SaveToRegistry());
    }

    // Builds the form on first use and returns the same one afterwards. A test can therefore still
    // alter env before its first call to Form(), Open() or Child(), as the missing folder test
    // does.
    TMainSetupForm& Form()
    {
        if (!form)
            form = std::make_unique<TMainSetupForm>(env, styles, &editor, &item, [this] {
                auto t = std::make_unique<TVLManualTicker>();
                // The form receives ownership of the ticker; the fixture keeps a plain pointer so
                // that a test can fire it by hand instead of waiting. The pointer stays null until
                // the form asks for a ticker.
                ticker = t.get();
                return t;
            });
        return *form;
    }
    // As the main window opens it.
    TMainSetupForm& Open()
    {
        TMainSetupForm& f = Form();
        // Both fields are set on every call, since a test may close the form and open the same
        // object again.
        f.bIsStart = true;
        f.iStyleItemIndex = 0;
        f.show();
        return f;
    }
    // Finds a widget by object name and type; a mismatch in either gives null and a failure that
    // names the child. ASSERT_NE cannot be used here because it needs a function returning void.
    template <class T = QWidget>
    T* Child(const char* name)
    {
        T* w = Form().findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Reads the settings store rather than env, so a value changed only in memory does not pass as
    // saved. The "?" separates a missing value from a stored empty one, which is what registering
    // the standard look leaves for the style name.
    QString Stored(QLatin1StringView value) { return TVLSettings(VLReg::KeySetup).ReadString(value, "?"); }

    TVLTestHome home;
    TVLScriptedMessages messages;
    // Declared after the messages object it points to, so the scope ends first. The picker and its
    // scope follow the same order.
    TVLMessageServiceScope scope{&messages};
    TVLScriptedPicker picker;
    TVLPickerScope pickerScope{&picker};
    TVLEnv env;
    FakeEngine engine;
    TVLStyles styles{&engine};
    TCnvEditDlgForm editor;
    TProjectItemForm item;
    // Not owned: set by the factory in Form() and valid only as long as the form keeps that
    // ticker.
    TVLManualTicker* ticker = nullptr;
    // Last on purpose: members are destroyed in reverse order, so the form goes before env,
    // styles, editor and item, which it was given.
    std::unique_ptr<TMainSetupForm> form;
};

}  // namespace

TEST_F(MainSetup, OpeningSelectsTheRegisteredStyleOrNone)
{
    env.SetActiveStyle("Harbour", env.sPathStyles + "harbour.vsf");
    TMainSetupForm& f = Open();
    EXPECT_EQ(f.windowTitle(), "Limnex Vk Einstellungen");
    EXPECT_EQ(f.CardPanel->currentWidget(), f.CardPath);
    ASSERT_EQ(f.ListBoxStyles->count(), 3);
    EXPECT_EQ(f.ListBoxStyles->item(0)->text(), "Windows Standard");
    EXPECT_EQ(f.ListBoxStyles->currentItem()->text(), "Harbour");
    EXPECT_EQ(f.LabelRegStyle->text(), "Harbour");
    EXPECT_EQ(Child<QLineEdit>("EditDataPath")->text(), env.sPathData);
    f.reject();

    // A registered style no longer there: nothing selected, and registering then makes
    // the standard look the registered one.
    env.SetActiveStyle("Verschwunden", env.sPathStyles + "weg.vsf");
    Open();
    EXPECT_EQ(f.ListBoxStyles->currentRow(), -1);
    // One answer per box, in order: Yes to the question whether to register, then OK for the
    // result, which is why the result is Shown[1].
    messages.Answers = {mrYes, mrOk};
    Child<QPushButton>("BtnSetStyle")->click();
    ASSERT_EQ(messages.Shown.size(), 2);
    EXPECT_EQ(messages.Shown[1].Text, "Der \"Windows Standard\" Stil wurde registriert." + kRestartAll);
    EXPECT_EQ(env.sStyleName, "");
    EXPECT_EQ(Stored(VLReg::StyleName), "");
    f.reject();
}

TEST_F(MainSetup, APreviewAppliesAtOnceAndTheStyleCardComesBack)
{
    TMainSetupForm& f = Open();
    f.Action("GotoStyles")->trigger();
    f.ListBoxStyles->setCurrentRow(1);  // Carbon
    Child<QPushButton>("BtnStylePreview")->click();
    EXPECT_EQ(engine.applied.last(), "Carbon");
    EXPECT_EQ(f.LabelActualStyle->text(), "Carbon");
    // The preview moves to the folder card until the ticker fires, then returns to the styles card
    // with the same row selected.
    EXPECT_EQ(f.CardPanel->currentWidget(), f.CardPath);
    ASSERT_NE(ticker, nullptr);
    EXPECT_TRUE(ticker->IsActive());
    EXPECT_EQ(ticker->Interval(), 1500);
    EXPECT_TRUE(ticker->Fire());
    // The ticker stops after one firing, so the card is switched back once per preview.
    EXPECT_FALSE(ticker->IsActive());
    EXPECT_EQ(f.CardPanel->currentWidget(), f.CardStyles);
    EXPECT_EQ(f.ListBoxStyles->currentItem()->text(), "Carbon");
    // Nothing is registered by a preview.
    EXPECT_EQ(Stored(VLReg::StyleName), env.sStyleName);

    // No ends the registration after the question, so the last box is the question itself and the
    // label of the registered style stays empty.
    messages.Answers = {mrNo};
    Child<QPushButton>("BtnSetStyle")->click();
    EXPECT_EQ(messages.Shown.last().Text, QString::fromUtf8("Der Stil \"Carbon\" wird für alle Anwendungen registriert !"));
    EXPECT_EQ(f.LabelRegStyle->text(), "");
    messages.Answers = {mrYes, mrOk};
    Child<QPushButton>("BtnSetStyle")->click();
    EXPECT_EQ(messages.Shown.last().Text, "Der neue Stil wurde registriert." + kRestartAll);
    EXPECT_EQ(f.LabelRegStyle->text(), "Carbon");
    EXPECT_EQ(Stored(VLReg::StyleName), "Carbon");
    EXPECT_EQ(Stored(VLReg::PathToStyleFile), env.sPathStyles + "carbon.vsf");

    // A style file spoilt since the list was read: its preview gives the style layer's
    // message and keeps the look, and registering it is refused.
    TVLTestHome::WriteFile(env.sPathStyles + "harbour.vsf", "kein Stil");
    f.ListBoxStyles->setCurrentRow(2);
    messages.Answers = {mrOk};
    Child<QPushButton>("BtnStylePreview")->click();
    EXPECT_EQ(messages.Shown.last().Text, "Fehler bei Setzen von Style\n\r" + env.sPathStyles +
                                              QString::fromUtf8("harbour.vsf\r\nDie Datei ist ungültig !"));
    // The fake engine records every style it is given, so Harbour would be the last entry had the
    // spoilt file reached it.
    EXPECT_EQ(engine.applied.last(), "Carbon");
    EXPECT_EQ(f.LabelActualStyle->text(), "Carbon");
    // The ticker also runs after a failed preview, so it has to fire here before the test goes on
    // with the styles card.
    EXPECT_TRUE(ticker->Fire());
    f.ListBoxStyles->setCurrentRow(2);
    // The selected row and the form's own index are both set to Harbour before registering.
    f.iViewItemIndex = 2;
    messages.Answers = {mrYes, mrOk};
    Child<QPushButton>("BtnSetStyle")->click();
    EXPECT_EQ(messages.Shown.last().Text, QString::fromUtf8("Dieser Stil ist ungültig !"));
    EXPECT_EQ(Stored(VLReg::StyleName), "Carbon");
    f.reject();
}

TEST_F(MainSetup, TakingOverWritesTheFoldersWithTheirSlashAndTellsOnce)
{
    TMainSetupForm& f = Open();
    // Typing alone is no change: closing asks nothing and stores nothing.
    QDir().mkpath(home.Documents() + "/anders");
    Child<QLineEdit>("EditTextPath")->setText(home.Documents() + "/anders");
    Child<QPushButton>("BtnCancel")->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(messages.Shown.isEmpty());
    EXPECT_EQ(Stored(VLReg::PathToAsciiDir), env.sPathAscii);

    Open();
    const QString data = home.Documents() + "/Messdaten Nord";
    QDir().mkpath(data);
    picker.FolderAnswers = {data};
    Child<QPushButton>("BtnDataPath")->click();
    ASSERT_EQ(picker.FolderRequests.size(), 1);
    EXPECT_EQ(picker.FolderRequests[0].Title, "Verzeichnis für Messdaten");
    EXPECT_TRUE(f.bIsChanged);
    // Yes to the question about saving, then OK for the restart note. BtnCancel thus takes over
    // the values and closes.
    messages.Answers = {mrYes, mrOk};
    Child<QPushButton>("BtnCancel")->click();
    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(messages.ShownTexts(), QStringList({kChanged, kRestart}));
    // The picker's answer ends in "Messdaten Nord" and is stored as "Messdaten Nord/", in the
    // settings and in env alike.
    EXPECT_EQ(Stored(VLReg::PathToDataDir), data + "/");
    EXPECT_EQ(env.sPathData, data + "/");

    // "&Übernehmen" of the folder card writes every folder with its slash.
    messages.Shown.clear();
    Open();
    // This is the temp folder already in use, only without its final slash, so the stored value
    // shows that the slash is added on taking over.
    Child<QLineEdit>("EditTempPath")->setText(home.Documents() + "/LimnexVk/temp");
    Child<QPushButton>("BtnAcceptPath")->click();
    EXPECT_EQ(messages.ShownTexts(), QStringList({kRestart}));
    EXPECT_EQ(Stored(VLReg::PathToTempDir), home.Documents() + "/LimnexVk/temp/");
    EXPECT_FALSE(f.bIsChanged);
    f.reject();
}

TEST_F(MainSetup, ASettingsStoreThatRefusesTheValuesKeepsTheDialogOpenAndChanged)
{
    TMainSetupForm& f = Open();
    const QString data = home.Documents() + "/Messdaten Sued";
    QDir().mkpath(data);
    picker.FolderAnswers = {data};
    Child<QPushButton>("BtnDataPath")->click();
    ASSERT_TRUE(f.bIsChanged);
    // A folder where the settings file belongs: every write is refused.
    ASSERT_TRUE(QFile::remove(home.SettingsFile()));
    ASSERT_TRUE(QDir().mkpath(home.SettingsFile()));
    const QString refused = QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.");
    // Declared before the first refused write and alive until the test ends, so it spans both
    // attempts to save.
    TVLTestExpectQtMessage writeRefused(QStringLiteral("Settings could not be written"));

    messages.Answers = {mrOk};
    Child<QPushButton>("BtnAcceptPath")->click();
    EXPECT_EQ(messages.ShownTexts(), QStringList({refused}));
    // After a failed save the change still counts as open, which is why BtnCancel below asks about
    // it again. The restart note is not shown either.
    EXPECT_TRUE(f.bIsChanged);

    messages.Shown.clear();
    messages.Answers = {mrYes, mrOk};
    Child<QPushButton>("BtnCancel")->click();
    EXPECT_EQ(messages.ShownTexts(), QStringList({kChanged, refused}));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Child<QLineEdit>("EditDataPath")->text(), data);
    f.reject();
}

TEST_F(MainSetup, AColourClickedAndThenNoLeavesTheStoredColour)
{
    TMainSetupForm& f = Open();
    EXPECT_TRUE(Child<QRadioButton>("RadioBl")->isChecked());
    Child<QRadioButton>("RadioGn")->click();
    // The click changes env at once, before anything is stored, so dropping the change has to set
    // env back as well.
    EXPECT_EQ(env.iColorGroup, 2);
    // Cancel returns to the dialog and No closes it without saving. The question therefore appears
    // twice in the list below.
    messages.Answers = {mrCancel};
    Child<QPushButton>("BtnCancel")->click();
    EXPECT_TRUE(f.isVisible());
    messages.Answers = {mrNo};
    Child<QPushButton>("BtnCancel")->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(messages.ShownTexts(), QStringList({kChanged, kChanged}));
    // The default of -1 cannot be mistaken for the expected 1 if the value were missing.
    EXPECT_EQ(TVLSettings(VLReg::KeySetup).ReadInteger(VLReg::ColorGroup, -1), 1);
    EXPECT_EQ(env.iColorGroup, 1);
}

TEST_F(MainSetup, EveryMissingFolderIsAskedForInItsOrder)
{
    const QString base = home.Documents() + "/neu/";
    // Set before the form is first built. The text and styles folders keep their existing paths,
    // so only three questions are due.
    env.sPathSetup = base + "setup/";
    env.sPathData = base + "daten/";
    env.sPathTemp = base + "temp/";
    TMainSetupForm& f = Open();
    // The questions come as configuration, temporary files, then measurement data. No to the last
    // keeps the dialog open, while the two folders already agreed to stay created.
    messages.Answers = {mrYes, mrYes, mrNo};
    Child<QPushButton>("BtnCancel")->click();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(messages.Shown.size(), 3);
    EXPECT_EQ(messages.Shown[0].Text,
              QString::fromUtf8("Das Verzeichnis für Konfigurationsdateien existiert nicht.\r\nVerzeichnis neu anlegen ?"));
    EXPECT_EQ(messages.Shown[1].Text,
              QString::fromUtf8("Das Verzeichnis für temporäre Dateien existiert nicht.\r\nVerzeichnis neu anlegen ?"));
    EXPECT_EQ(messages.Shown[2].Text,
              QString::fromUtf8("Das Verzeichnis für Messdaten existiert nicht.\r\nVerzeichnis neu anlegen ?"));
    EXPECT_TRUE(QFileInfo(base + "setup").isDir());
    EXPECT_TRUE(QFileInfo(base + "temp").isDir());
    EXPECT_FALSE(QFileInfo(base + "daten").exists());

    // A folder that cannot be made keeps the dialog open with its error box.
    TVLTestHome::WriteFile(base + "datei", "x");
    Child<QLineEdit>("EditDataPath")->setText(base + "datei/daten");
    messages.Shown.clear();
    messages.Answers = {mrYes, mrOk};
    Child<QPushButton>("BtnCancel")->click();
    EXPECT_TRUE(f.isVisible());
    // Only the data folder is asked about now, since the first round created the other two. The
    // second box reports the failure.
    ASSERT_EQ(messages.Shown.size(), 2);
    EXPECT_EQ(messages.Shown[1].Text, QString::fromUtf8("Das Verzeichnis für Messdaten\r\n") + base +
                                          "datei/daten\r\nkonnte nicht angelegt werden");
    // The close box closes without asking.
    messages.Shown.clear();
    f.reject();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(messages.Shown.isEmpty());
}

TEST_F(MainSetup, ATableCopyLeavesNoWorkingCopyBehind)
{
    TVLCtrlTable table;
    table.sName = "Pumpversuch";
    table.sNameLong = "Pumpversuch Brunnen 7";
    // With at least one step in the table, cancelling the copy's dialog leads to a question,
    // answered further down.
    table.AddItem({10, 60});
    ASSERT_TRUE(table.WriteToJSONFile(env.sPathSetup + "pump.vlxtab.json"));
    TMainSetupForm& f = Open();
    TSetupTablesCard* card = f.TablesCard;
    ASSERT_EQ(card->pTabList.Count(), 1);
    card->TablesGrid->selectRow(0);
    const QString copy = env.sPathSetup + "pump.vlxtab.json.copy";

    // Set up before the click, because the click opens a modal dialog and does not return until
    // that dialog is closed.
    VLTest_OnModal<TVLCtrlTableDlgForm>([&](TVLCtrlTableDlgForm& d) {
        // While the dialog is open the working copy lies beside the original, under its full name
        // with ".copy" added.
        EXPECT_TRUE(QFileInfo::exists(copy));
        messages.Answers = {mrYes};  // the table has steps: cancelling asks first
        d.BtnCancel->click();
    });
    card->BtnTabCopy->click();
    EXPECT_FALSE(QFileInfo::exists(copy));

    // Chosen without an extension; the saved table gets the full ".vlxtab.json" ending.
    picker.FileAnswers = {{env.sPathSetup + "pump2"}};
    VLTest_OnModal<TVLCtrlTableDlgForm>([&](TVLCtrlTableDlgForm& d) { d.BtnOK->click(); });
    card->BtnTabCopy->click();
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(QFileInfo::exists(env.sPathSetup + "pump2.vlxtab.json"));
    EXPECT_EQ(card->pTabList.Count(), 2);
    EXPECT_TRUE(card->BtnTabErase->isEnabled());
    f.reject();
}

TEST_F(MainSetup, FormatsNewOnAnEmptyListAndCopiesOntoTakenNames)
{
    TMainSetupForm& f = Open();
    TSetupFormatsCard* card = f.FormatsCard;
    EXPECT_EQ(card->IniFileListBox->count(), 0);
    EXPECT_FALSE(card->BtnCnvEdit->isEnabled());
    EXPECT_FALSE(card->BtnCnvCopy->isEnabled());
    EXPECT_FALSE(card->BtnCnvErase->isEnabled());
    // No formats ship with the suite: the empty list says how one is made.
    EXPECT_FALSE(card->LabelCnvEmpty->isHidden());
    EXPECT_TRUE(card->LabelCnvEmpty->text().contains("Format-Editor"));
    picker.FileAnswers = {{env.sPathSetup + "pegel.lfw"}};
    VLTest_OnModal<TCnvEditDlgForm>([&](TCnvEditDlgForm& d) {
        EXPECT_EQ(d.windowTitle(), "Neues Konvertierungsformat");
        EXPECT_EQ(d.Path, env.sPathSetup);
        d.EditName->setText("Pegel");
        d.BtnOK->click();
    });
    card->BtnCnvNew->click();
    ASSERT_EQ(card->IniFileListBox->count(), 1);
    EXPECT_EQ(card->IniFileListBox->item(0)->text(), "PEGEL.LFW - Pegel");
    EXPECT_TRUE(card->BtnCnvEdit->isEnabled());
    EXPECT_TRUE(card->BtnCnvCopy->isEnabled());
    EXPECT_TRUE(card->BtnCnvErase->isEnabled());
    EXPECT_TRUE(card->LabelCnvEmpty->isHidden());

    // A copy onto a file that exists is refused and copies nothing.
    ASSERT_TRUE(TVLCnvIniFile(env.sPathSetup + "ALT.LFW").MakeDefault());
    card->IniFileListBox->setCurrentRow(0);
    picker.FileAnswers = {{env.sPathSetup + "ALT.LFW"}};
    card->BtnCnvCopy->click();
    // Fatal on purpose, as last() on an empty list is not allowed.
    ASSERT_FALSE(messages.Shown.isEmpty());
    EXPECT_EQ(messages.Shown.last().Text, "Die Datei " + (env.sPathSetup + "ALT.LFW").toUpper() +
                                              " existiert bereits.\r\nBitte geben Sie einen anderen Dateinamen an.");
    EXPECT_EQ(TVLCnvIniFile(env.sPathSetup + "ALT.LFW").GetName(), "Standard Konvertierungsformat");
    EXPECT_EQ(card->IniFileListBox->count(), 1);
    // Deleting the last format brings the explanation back.
    messages.Answers = {mrYes};
    card->IniFileListBox->setCurrentRow(0);
    card->BtnCnvErase->click();
    EXPECT_EQ(card->IniFileListBox->count(), 0);
    EXPECT_FALSE(card->LabelCnvEmpty->isHidden());
    f.reject();
}

TEST_F(MainSetup, ADeletedProjectKeepsItsFolderAndANewOneProposesTheDataFolder)
{
    const QString folder = home.Documents() + "/Brunnen Nord";
    QDir().mkpath(folder);
    TVLTestHome::WriteFile(folder + "/messung.dev", "x");
    TMainSetupForm& f = Open();
    TSetupProjectsCard* card = f.ProjectsCard;
    ASSERT_EQ(card->PrjListBox->count(), 1);  // the default project
    picker.FolderAnswers = {folder};
    VLTest_OnModal<TProjectItemForm>([&](TProjectItemForm& d) {
        EXPECT_EQ(d.LabelProjectPath->text(), env.DefaultProject.sPath);
        d.BtnSelectPath->click();
        d.EditProjectName->setText("Brunnen Nord");
        d.BtnOK->click();
    });
    card->BtnNewProject->click();
    ASSERT_EQ(card->PrjListBox->count(), 2);
    // Index 0 is the default project, so the new one is at 1. As with the settings folders, its
    // path gets a final slash.
    EXPECT_EQ(env.ProjectList.Get(1).sPath, folder + "/");

    card->PrjListBox->setCurrentRow(1);
    messages.Answers = {mrYes};
    card->BtnDeleteProject->click();
    EXPECT_EQ(card->PrjListBox->count(), 1);
    // Deleting removes the project's entry from the list; the measurement file inside the folder
    // proves that nothing on disk was touched.
    EXPECT_TRUE(QFileInfo::exists(folder + "/messung.dev"));
    f.reject();
}

TEST_F(MainSetup, TheStylesCardAsAPicture)
{
    env.SetActiveStyle("Carbon", env.sPathStyles + "carbon.vsf");
    TMainSetupForm& f = Open();
    f.Action("GotoStyles")->trigger();
    VLTest_LookAt(f, QStringLiteral("manager"), QStringLiteral("main_setup_styles"));
    // Each word completes an action name and, in lower case, a picture name: "Cnv" triggers
    // GotoCnv and gives main_setup_cnv.
    for (const char* card : {"Path", "Symbols", "Executables", "Cnv", "Project", "MesTables"}) {
        f.Action(QByteArray("Goto") + card)->trigger();
        VLTest_LookAt(f, QStringLiteral("manager"), QStringLiteral("main_setup_") + QLatin1String(card).toString().toLower());
    }
    f.reject();
}

TEST_F(MainSetup, AProgramIsAnyExecutableFile)
{
    const QString tool = home.Documents() + "/bin/auswerten";
    TVLTestHome::WriteFile(tool, "#!/bin/sh\n");
    // The owner's execute permission is what makes this file a program here; its name has no
    // extension to go by.
    QFile(tool).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString text = home.Documents() + "/bin/liesmich.txt";
    TVLTestHome::WriteFile(text, "kein Programm");
    TMainSetupForm& f = Open();
    QLineEdit* edit = Child<QLineEdit>("EditExeTextEditor");
    const QString before = edit->text();
    // One answer for each BtnExeClick below: first the text file, which is refused, then the
    // script, which is accepted.
    picker.FileAnswers = {{text}, {tool}};
    f.BtnExeClick(9);
    ASSERT_EQ(picker.FileRequests.size(), 1);
    EXPECT_EQ(picker.FileRequests[0].Filters, QStringList({"Programme (*)"}));
    // The text editor's picker opens without a start folder.
    EXPECT_EQ(picker.FileRequests[0].Folder, "");
    ASSERT_EQ(messages.Shown.size(), 1);
    EXPECT_EQ(messages.Shown[0].Text, "Die Datei\r\n" + text + QString::fromUtf8("\r\nist kein ausführbares Programm."));
    EXPECT_EQ(edit->text(), before);
    // A refused file must leave both the field and the changed flag alone, or closing would ask
    // about a change that never happened.
    EXPECT_FALSE(f.bIsChanged);
    f.BtnExeClick(9);
    EXPECT_EQ(edit->text(), tool);
    EXPECT_TRUE(f.bIsChanged);
    messages.Answers = {mrNo};
    f.reject();
}
