// Projects and user data: the project manager's list as it is stored, the protected
// default project, the item dialog's checks and its folder, the open-project dialog at
// start (5, 6, cancel) and from the menu with the status field, and the two-character
// user ID at start and from the menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>

#include "MainStatusPanel.h"
#include "MainUnit.h"
#include "ManagerTestSupport.h"
#include "ManagerVk.h"
#include "ManagerVkDecl.h"
#include "ManagerVkProjects.h"
#include "ProjectItemForm.h"
#include "ProjectManagerForm.h"
#include "VLEditComp.h"
#include "VLEnv.h"
#include "VLMessageService.h"
#include "VLPicker.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLTestHome.h"
#include "VLTestModalGuard.h"
#include "WelcomeIDDlg.h"
#include "WelcomeProjectDlg.h"

namespace {

// Opens the settings anew on each call and builds the entry's key from the index, so index 1 reads
// the key ending in _1. The checks therefore see what was written to the store, not what a form's
// list shows. A missing value comes back as "?", which tells it apart from a stored empty text.
QString stored(int index, const QString& value)
{
    return TVLSettings(VLReg::KeyProjectBase + QStringLiteral("_%1").arg(index)).ReadString(value, "?");
}

// Members are built in the order written and destroyed in reverse. Each scope takes the address of
// the object declared just above it, so messages and picker have to stay ahead of their scopes.
// The home comes first, so that it is in place before env looks for a data folder.
class Projects : public testing::Test {
protected:
    // Fills env.DefaultProject, whose folder the tests compare with what the dialogs propose and
    // store.
    void SetUp() override { env.FindAndSetDataPath(); }
    TVLTestHome home;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
    TVLScriptedPicker picker;
    TVLPickerScope pickerScope{&picker};
    TVLEnv env;
};

}  // namespace

TEST_F(Projects, TheDisplayTextEscapesEveryText)
{
    // The bold, line break and italic tags come from the function itself; name, folder and info
    // are escaped separately. Without that, the letter in angle brackets inside the info would be
    // read as markup instead of being shown.
    EXPECT_EQ(ProjectDisplayText({"Nord & Süd", "/daten/<neu>/", "a<i>b"}),
              QString::fromUtf8("<b>Nord &amp; Süd</b><br>/daten/&lt;neu&gt;/<br><i>a&lt;i&gt;b</i>"));
    EXPECT_EQ(NoProjectDisplayText(), "<b>noch kein Projekt geladen</b>");
}

TEST_F(Projects, WithNoneStoredNeuWritesTheDefaultProjectFirstAndTheNewOneSecond)
{
    // The manager form gets the item dialog by pointer, so the dialog is declared first and is
    // destroyed last.
    TProjectItemForm item;
    TProjectManagerForm manager(env, &item);
    manager.show();
    ASSERT_EQ(manager.PrjListBox->count(), 1);
    // The display markup is kept under Qt::UserRole + 1. The default project is listed here
    // although nothing has been stored yet.
    EXPECT_EQ(manager.PrjListBox->item(0)->data(Qt::UserRole + 1).toString(),
              ProjectDisplayText(env.DefaultProject));
    // The picked folder is given without a trailing slash; the stored path further down has one.
    picker.FolderAnswers = {home.Documents() + "/Brunnen Nord"};
    // The handler is set up before the click on BtnNew, because the modal dialog runs inside that
    // click and has to be answered there.
    VLTest_OnModal<TProjectItemForm>([&](TProjectItemForm& d) {
        EXPECT_EQ(d.windowTitle(), "Neues Projekt anlegen");
        // The suite's data folder is proposed, no drive of another system.
        EXPECT_EQ(d.LabelProjectPath->text(), env.DefaultProject.sPath);
        d.BtnSelectPath->click();
        // The name is typed after the folder was picked, so the folder proposed from the name must
        // not replace the chosen one. The stored path proves it: it lies below the documents
        // folder, not below the data folder.
        d.EditProjectName->setText("Brunnen Nord");
        d.EditProjectInfo->setText("Messkampagne 2024");
        d.BtnOK->click();
    });
    manager.BtnNew->click();
    ASSERT_EQ(picker.FolderRequests.size(), 1);
    EXPECT_TRUE(picker.FolderRequests[0].MayCreate);
    EXPECT_EQ(manager.PrjListBox->count(), 2);
    // The count includes the default project, which until now was shown but not stored. Saving the
    // new entry writes both: default under index 0 and Brunnen Nord under index 1.
    EXPECT_EQ(TVLSettings(VLReg::KeyProjects).ReadInteger(VLReg::NumOfProjects, 0), 2);
    EXPECT_EQ(stored(0, "Name"), "default");
    EXPECT_EQ(stored(0, "Path"), env.DefaultProject.sPath);
    EXPECT_EQ(stored(1, "Name"), "Brunnen Nord");
    EXPECT_EQ(stored(1, "Path"), home.Documents() + "/Brunnen Nord/");
    EXPECT_EQ(stored(1, "Info"), "Messkampagne 2024");
    // The active project is not touched by the list.
    EXPECT_EQ(env.ActiveProject.sName, "");
}

// Runs the dialog three times on the same list: a new project that is accepted, a second one
// refused twice and then cancelled, and an edit of the first. The later steps rely on Brunnen Nord
// standing at index 1.
TEST_F(Projects, NeuProposesAFolderOfTheProjectsOwnAndRefusesOneInUse)
{
    TProjectItemForm item;
    TProjectManagerForm manager(env, &item);
    manager.show();
    const QString data = env.DefaultProject.sPath;
    VLTest_OnModal<TProjectItemForm>([&](TProjectItemForm& d) {
        d.EditProjectName->setText("Brunnen Nord");
        // Typing the name is enough to change the proposal. The data folder already ends in a
        // slash, so the name and one more slash are appended to it.
        EXPECT_EQ(d.LabelProjectPath->text(), data + "Brunnen Nord/");
        d.BtnOK->click();
    });
    manager.BtnNew->click();
    ASSERT_EQ(manager.PrjListBox->count(), 2);
    EXPECT_EQ(stored(1, "Path"), data + "Brunnen Nord/");
    EXPECT_TRUE(messages.Shown.isEmpty());

    // The same name again proposes the first project's folder; the data folder itself
    // is the default project's. Neither is taken, and the dialog stays open.
    VLTest_OnModal<TProjectItemForm>([&](TProjectItemForm& d) {
        // The refusal is about the folder and not the name: the repeated name leads to the same
        // proposal, data + "Brunnen Nord/", which entry 1 already uses.
        d.EditProjectName->setText("Brunnen Nord");
        d.BtnOK->click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_FALSE(messages.Shown.isEmpty());
        EXPECT_EQ(messages.Shown.last().Text,
                  QString::fromUtf8("Das Verzeichnis wird schon vom Projekt \"Brunnen Nord\" verwendet.\r\n"
                                    "Bitte ein anderes Verzeichnis wählen."));
        // Picks the data folder itself, so the second refusal names the default project as the
        // owner.
        picker.FolderAnswers = {data};
        d.BtnSelectPath->click();
        d.BtnOK->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(messages.Shown.last().Text, ProjectFolderTakenError("default"));
        // A folder the operator chose stays when the name changes.
        d.EditProjectName->setText("Brunnen Nord 2");
        EXPECT_EQ(d.LabelProjectPath->text(), data);
        // Both refusals left the dialog open, so the handler has to end it before the click on
        // BtnNew can return. The list must still hold two entries afterwards.
        d.BtnCancel->click();
    });
    manager.BtnNew->click();
    EXPECT_EQ(manager.PrjListBox->count(), 2);

    // A project keeps its own folder when it is edited.
    const int shown = int(messages.Shown.size());
    manager.PrjListBox->setCurrentRow(1);
    // The check for a folder in use has to leave out the entry being edited. Otherwise entry 1
    // would be refused because of its own folder, and the message count taken before the edit
    // would grow.
    VLTest_OnModal<TProjectItemForm>([&](TProjectItemForm& d) {
        EXPECT_EQ(d.LabelProjectPath->text(), data + "Brunnen Nord/");
        d.EditProjectInfo->setText("neu");
        d.BtnOK->click();
    });
    manager.BtnEdit->click();
    EXPECT_EQ(int(messages.Shown.size()), shown);
    EXPECT_EQ(stored(1, "Info"), "neu");
}

// Outer spaces are dropped, and each of the nine characters that cannot stand in a folder name on
// Windows becomes one underscore. "../oben" turns into the single folder ".._oben" and so cannot
// lead out of the data folder. A name that leaves nothing usable, such as ".." or blanks, gives an
// empty text, meaning no proposal.
TEST_F(Projects, TheProposedFolderIsTheNameAsOneFolderBelowTheDataFolder)
{
    struct {
        const char* name;
        const char* folder;
    } cases[] = {
        {"Brunnen Nord", "/daten/Brunnen Nord/"},
        {" Süd 2024 ", "/daten/Süd 2024/"},
        {"a/b\\c:d*e?f\"g<h>i|j", "/daten/a_b_c_d_e_f_g_h_i_j/"},
        {"../oben", "/daten/.._oben/"},
        {"..", ""},
        {"Ende.", "/daten/Ende/"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectFolderProposal("/daten/", QString::fromUtf8(c.name)), QString::fromUtf8(c.folder)) << c.name;
}

// The protection compares the name exactly: "default" at row 0 stays, while "Default" at row 1 is
// an ordinary project.
TEST_F(Projects, DefaultCannotBeDeletedButDefaultInOtherLettersCan)
{
    TManagerProjects p(env);
    p.Read();
    // The form below gets env and not p, so its two rows show that Add has already written the
    // entry to the settings.
    ASSERT_TRUE(p.Add({"Default", "/daten/gross", ""}));
    TProjectItemForm item;
    TProjectManagerForm manager(env, &item);
    manager.show();
    ASSERT_EQ(manager.PrjListBox->count(), 2);
    // Without a selection nothing happens.
    manager.PrjListBox->setCurrentRow(-1);
    manager.BtnDelete->click();
    manager.BtnEdit->click();
    EXPECT_TRUE(messages.Shown.isEmpty());

    manager.PrjListBox->setCurrentRow(0);
    // Two answers are needed because the refusal comes after the question: Yes confirms the
    // deletion, and Ok closes the notice that the default project cannot be deleted.
    messages.Answers = {mrYes, mrOk};
    manager.BtnDelete->click();
    ASSERT_EQ(messages.Shown.size(), 2);
    EXPECT_EQ(messages.Shown[0].Text,
              QString::fromUtf8("Projekt aus der Liste löschen !\r\nSind Sie sicher ?\r\n\r\nHinweis: Vorhandene "
                                "Daten im Verzeichnis werden dadurch nicht gelöscht."));
    EXPECT_EQ(messages.Shown[0].Buttons, TMsgDlgButtons({mbYes, mbNo, mbCancel}));
    EXPECT_EQ(messages.Shown[1].Text, QString::fromUtf8("Das Standard Projekt kann nicht gelöscht werden !"));
    EXPECT_EQ(manager.PrjListBox->count(), 2);

    manager.PrjListBox->setCurrentRow(1);
    // Answering No keeps the row and its selection, so the next click on BtnDelete asks about the
    // same project again.
    messages.Answers = {mrNo};
    manager.BtnDelete->click();
    EXPECT_EQ(manager.PrjListBox->count(), 2);
    messages.Answers = {mrYes};
    manager.BtnDelete->click();
    EXPECT_EQ(manager.PrjListBox->count(), 1);
    EXPECT_EQ(TVLSettings(VLReg::KeyProjects).ReadInteger(VLReg::NumOfProjects, 0), 1);
    EXPECT_EQ(stored(0, "Name"), "default");
}

// The dialog is shown without running modally and BtnOKClick is called directly, so its state can
// be checked between the attempts and no modal handler is needed.
TEST_F(Projects, TheItemDialogStaysOpenWithoutANameOrAFolder)
{
    TProjectItemForm d;
    d.prjPath.clear();
    d.show();
    // Name and folder are both missing here. The message about the name comes first, which fixes
    // the order of the checks.
    d.BtnOKClick();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(messages.Shown.last().Text, "Der Projektname darf nicht leer sein");
    d.EditProjectName->setText("Ost");
    d.BtnOKClick();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(messages.Shown.last().Text, QString::fromUtf8("Kein Verzeichnis für Messdaten gewählt"));
    d.prjPath = "/daten/ost";
    d.BtnOKClick();
    EXPECT_FALSE(d.isVisible());
    // Being closed is not enough, since a cancelled dialog is hidden too; the result tells the two
    // apart.
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.prjName, "Ost");

    // Editing an entry: its fields come and go back, the folder with a trailing "/".
    TManagerProjects p(env);
    p.Read();
    // The list is read again after Replace, so At(0) comes from the store. Index 5 lies past the
    // end of the list and is refused with false instead of adding an entry.
    ASSERT_TRUE(p.Replace(0, {"Ost", "/daten/ost", "neu"}));
    p.Read();
    EXPECT_EQ(p.At(0).sPath, "/daten/ost/");
    EXPECT_FALSE(p.Replace(5, {}));
}

// ---- the open-project dialog: start and menu

namespace {

// Prepares the settings a manager finds at its start. The env and project list in SetUp are local,
// so what reaches the form goes through the stored settings and the folders below home.
class OpenProject : public testing::Test {
protected:
    void SetUp() override
    {
        TVLEnv env;
        env.FindAndSetDataPath();
        TManagerProjects p(env);
        p.Read();
        // Lands at index 1 behind the default project, which is why the tests choose index 1 in
        // the combo box for Brunnen Süd.
        p.Add({"Brunnen Süd", home.Documents() + "/Sued", "Kampagne"});
        // Brunnen Nord is stored as the active project but is not added to the list. The dialog
        // can offer it as the last one while its combo box holds two other projects.
        last = MakeActiveProject(home.Documents(), "Brunnen Nord", "zuletzt");
        TVLSettings(VLMng::KeyManager).WriteBool(VLMng::ShowWelcomePrjDlg, true);
    }
    // The dialog opens while the form starts, so its answer is registered before the form is made.
    // On return the dialog is closed and the project it led to is active.
    std::unique_ptr<TMainForm> Start(std::function<void(TWelcomeProjectDlg&)> answer)
    {
        VLTest_OnModal<TWelcomeProjectDlg>(std::move(answer));
        auto f = MakeTestForm(TVLCommandLine(QStringList()));
        f->show();
        return f;
    }
    QString Header(TMainForm& f) { return f.StatusPanel->LabelStatusProjectHeader->text(); }
    QString Name(TMainForm& f) { return f.StatusPanel->LabelStatusProjectName->text(); }

    TVLTestHome home;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
    QString last;
};

}  // namespace

TEST_F(OpenProject, AtStartFiveOpensTheChosenProject)
{
    auto f = Start([](TWelcomeProjectDlg& d) {
        EXPECT_TRUE(d.CheckBoxShowOnStart->isChecked());
        EXPECT_TRUE(d.BtnOpenLast->isEnabled());
        EXPECT_TRUE(d.LabelActiveProject->text().startsWith("<b>Brunnen Nord</b>"));
        ASSERT_EQ(d.ComboBoxProjects->count(), 2);
        // The combo box starts on the default project and not on the last active one, so opening
        // Brunnen Süd needs a change of index.
        EXPECT_EQ(d.ComboBoxProjects->currentIndex(), 0);
        d.ComboBoxProjects->setCurrentIndex(1);
        d.CheckBoxShowOnStart->setChecked(false);
        d.BtnOpen->click();
    });
    TManagerVk& m = f->Core();
    EXPECT_EQ(m.ENV.ActiveProject.sName, QString::fromUtf8("Brunnen Süd"));
    EXPECT_EQ(Header(*f), "Projekt");
    EXPECT_EQ(Name(*f), QString::fromUtf8("Brunnen Süd (") + home.Documents() + "/Sued/)");
    // The fallback is the opposite of the expected value, here and in the later checks of this
    // switch, so a value that was not stored makes the test fail.
    EXPECT_FALSE(TVLSettings(VLMng::KeyManager).ReadBool(VLMng::ShowWelcomePrjDlg, true));
    EXPECT_EQ(TVLSettings(VLReg::KeyProjectBase + QStringLiteral("_ACTIVE")).ReadString(VLReg::Name, ""),
              QString::fromUtf8("Brunnen Süd"));
    EXPECT_TRUE(f->Action("ImportData")->isEnabled());
}

TEST_F(OpenProject, AtStartSixOpensTheLastProjectAndCancelTheDefaultOne)
{
    {
        // The box for showing the dialog at start is left checked. The second start below depends
        // on this, as its dialog would not appear with the switch stored as off.
        auto f = Start([](TWelcomeProjectDlg& d) { d.BtnOpenLast->click(); });
        EXPECT_EQ(f->Core().ENV.ActiveProject.sName, "Brunnen Nord");
        EXPECT_EQ(f->Core().ENV.ActiveProject.sPath, last);
        EXPECT_EQ(Name(*f), "Brunnen Nord (" + last + ")");
        EXPECT_TRUE(TVLSettings(VLMng::KeyManager).ReadBool(VLMng::ShowWelcomePrjDlg, false));
        f->close();
    }
    auto f = Start([](TWelcomeProjectDlg& d) {
        d.CheckBoxShowOnStart->setChecked(false);
        d.BtnCancel->click();
    });
    EXPECT_EQ(f->Core().ENV.ActiveProject.sName, "default");
    // The default project is shown by its folder alone under another header; other projects appear
    // as name and folder in brackets.
    EXPECT_EQ(Header(*f), "Messdaten Verzeichnis");
    EXPECT_EQ(Name(*f), f->Core().ENV.DefaultProject.sPath);
    // Cancelled, the switch is not stored.
    EXPECT_TRUE(TVLSettings(VLMng::KeyManager).ReadBool(VLMng::ShowWelcomePrjDlg, false));
}

TEST_F(OpenProject, FromTheMenuTheChosenProjectIsShownAndCancelChangesNothing)
{
    auto f = Start([](TWelcomeProjectDlg& d) { d.BtnOpenLast->click(); });
    // The recording is written after the start and before the menu command, so the one entry in
    // ListOfView comes from opening the project.
    WriteTestRecording(home.Documents() + "/Sued/", {'P', 7, 1, "F", "P", "R", 3, 900000000});
    VLTest_OnModal<TWelcomeProjectDlg>([](TWelcomeProjectDlg& d) {
        d.ComboBoxProjects->setCurrentIndex(1);
        d.BtnOpen->click();
    });
    f->OpenProjectDlgExecute();
    EXPECT_EQ(f->Core().ENV.ActiveProject.sName, QString::fromUtf8("Brunnen Süd"));
    EXPECT_EQ(f->Core().ListOfView.size(), 1);
    EXPECT_FALSE(f->TREE->isHidden());
    EXPECT_EQ(Header(*f), "Projekt");

    // Cancelling here keeps the open project and its loaded list, unlike cancelling at the start,
    // which falls back to the default project.
    VLTest_OnModal<TWelcomeProjectDlg>([](TWelcomeProjectDlg& d) { d.BtnCancel->click(); });
    f->OpenProjectDlgExecute();
    EXPECT_EQ(f->Core().ENV.ActiveProject.sName, QString::fromUtf8("Brunnen Süd"));
    EXPECT_EQ(f->Core().ListOfView.size(), 1);

    // The default project from the menu: the data folder, not "Projekt".
    VLTest_OnModal<TWelcomeProjectDlg>([](TWelcomeProjectDlg& d) {
        d.ComboBoxProjects->setCurrentIndex(0);
        d.BtnOpen->click();
    });
    f->OpenProjectDlgExecute();
    EXPECT_EQ(Header(*f), "Messdaten Verzeichnis");
    EXPECT_EQ(Name(*f), f->Core().ENV.ActiveProject.sPath);
}

// ---- the user ID

namespace {
// No project is prepared, so the manager starts on the default one and the ID dialog is the one
// window to answer.
class UserID : public testing::Test {
protected:
    TVLTestHome home;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
};
}  // namespace

TEST_F(UserID, AOneCharacterIDIsRefusedAtStartAndFromTheMenu)
{
    TVLSettings(VLMng::KeyManager).WriteBool(VLMng::ShowWelcomeIdDlg, true);
    VLTest_OnModal<TWelcomeIDDlg>([this](TWelcomeIDDlg& d) {
        EXPECT_TRUE(d.CheckBoxShowOnStart->isChecked());
        // "##" is the ID a fresh settings tree yields. It has two characters, so the dialog would
        // accept it by its length.
        EXPECT_EQ(d.EditID->text(), "##");
        d.EditID->setText("K");
        d.BtnOK->click();
        // OK has returned with the dialog still open, so the same handler can correct the ID and
        // confirm again.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(messages.Shown.last().Text, "Die Benutzer-ID muss aus zwei Zeichen bestehen !");
        d.EditID->setText("KM");
        d.EditUserName->setText("K. Meier");
        d.BtnOK->click();
    });
    auto f = MakeTestForm(TVLCommandLine(QStringList()));
    f->show();
    EXPECT_EQ(f->StatusPanel->LabelStatusUserID->text(), "KM (K. Meier)");
    EXPECT_EQ(TVLSettings(VLReg::KeySetup).ReadString("UserID", ""), "KM");

    // From the menu the switch starts cleared; confirmed so, it is switched off.
    VLTest_OnModal<TWelcomeIDDlg>([this](TWelcomeIDDlg& d) {
        EXPECT_FALSE(d.CheckBoxShowOnStart->isChecked());
        d.EditID->setText("X");
        d.BtnOK->click();
        EXPECT_TRUE(d.isVisible());
        d.EditID->setText("XY");
        d.BtnOK->click();
    });
    f->OpenIDDlgExecute();
    // The menu run changes the ID but not the name, so K. Meier from the first dialog stays.
    EXPECT_EQ(f->StatusPanel->LabelStatusUserID->text(), "XY (K. Meier)");
    EXPECT_FALSE(TVLSettings(VLMng::KeyManager).ReadBool(VLMng::ShowWelcomeIdDlg, true));
    // One refusal at the start and one from the menu; the accepted IDs KM and XY add no message.
    EXPECT_EQ(messages.Shown.size(), 2);

    // Closing the window cancels: nothing changes.
    VLTest_OnModal<TWelcomeIDDlg>([](TWelcomeIDDlg& d) {
        d.EditID->setText("Q");
        d.reject();
    });
    f->OpenIDDlgExecute();
    EXPECT_EQ(f->StatusPanel->LabelStatusUserID->text(), "XY (K. Meier)");
}
