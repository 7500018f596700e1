// Pictures of the project, user-data, import and export dialogs as the operator sees
// them, kept as artefacts: German texts whole, the project rows in their three lines,
// the activity log of an import of an archive.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include "ExportForm.h"
#include "ImportForm.h"
#include "ManagerTestSupport.h"
#include "ManagerVkExport.h"
#include "ProjectItemForm.h"
#include "ProjectManagerForm.h"
#include "VLActionTimer.h"
#include "VLEditComp.h"
#include "VLEnv.h"
#include "VLMessageService.h"
#include "VLTestHome.h"
#include "VLTestImages.h"
#include "VLTestZip.h"
#include "WelcomeIDDlg.h"
#include "WelcomeProjectDlg.h"

namespace {
// Both picture tests start from the state SetUp leaves: a temporary home, two projects and the
// second of them active. Members are built in the order they are declared, so home exists before
// env looks for its paths, and messages exists before scope takes its address and outlives it.
class DataDialogPictures : public testing::Test {
protected:
    void SetUp() override
    {
        env.FindAndSetDataPath();
        env.FindAndSetTempPath();
        env.FindAndSetImportPath();
        env.FindAndSetExportPath();
        TManagerProjects p(env);
        p.Read();
        p.Add({QString::fromUtf8("Grundwasser Süd"), home.Documents() + "/Projekte/Sued", "Messkampagne 2024, 12 Pegel"});
        p.Add({"Talsperre", home.Documents() + "/Projekte/Talsperre", QString::fromUtf8("Sickerwassermessstellen")});
        // The project dialog test pairs the name "Talsperre" with env.ActiveProject.sPath, so the
        // entry taken here has to remain the project added last.
        env.ActiveProject = p.At(1);
        env.WriteActiveProjectToRegistry();
    }
    TVLTestHome home;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
    TVLEnv env;
};
}  // namespace

TEST_F(DataDialogPictures, ProjectDialogs)
{
    // The manager is given the address of item, so item is declared first and is destroyed after
    // it.
    TProjectItemForm item;
    TProjectManagerForm manager(env, &item);
    manager.show();
    manager.PrjListBox->setCurrentRow(1);
    // The check only asks that saving gave back a non-empty result. The look of the picture is not
    // compared with anything, so a changed layout passes and has to be judged by eye.
    EXPECT_FALSE(VLTest_SaveArtefact(VLTest_Render(manager), "project_manager").isEmpty());

    TWelcomeProjectDlg open(env, &manager);
    open.show();
    EXPECT_FALSE(VLTest_SaveArtefact(VLTest_Render(open), "project_open").isEmpty());
    // Qt shows the list of a combo box in a window of its own, which a picture of the dialog would
    // not contain. That is why the view is rendered separately while it is open.
    open.ComboBoxProjects->showPopup();
    EXPECT_FALSE(VLTest_SaveArtefact(VLTest_Render(*open.ComboBoxProjects->view()), "project_open_list").isEmpty());
    open.ComboBoxProjects->hidePopup();

    item.prjName = "Talsperre";
    item.prjPath = env.ActiveProject.sPath;
    item.prjInfo = "Sickerwassermessstellen";
    item.show();
    EXPECT_FALSE(VLTest_SaveArtefact(VLTest_Render(item), "project_item").isEmpty());

    TWelcomeIDDlg id;
    id.EditID->setText("KM");
    id.EditUserName->setText("Katrin Meier");
    id.show();
    EXPECT_FALSE(VLTest_SaveArtefact(VLTest_Render(id), "user_data").isEmpty());
}

TEST_F(DataDialogPictures, ImportOfAnArchiveAndTheExportDialog)
{
    QTemporaryDir outside;
    const QString flat = outside.filePath("neu");
    // Type letter, serial number in hex and recording number make up the file name: 'L', 0x1A2B
    // and 3 give AL1A2B03.DEV, the name used again below.
    WriteFlatRecording(flat, {'L', 0x1A2B, 3, "MESSFELD NORD", "GWM 12", "BRUNNEN 7", 30, 5});
    WriteFlatRecording(flat, {'M', 0x123, 7, "STATION OST", "PEGEL A", "LOGGER 1", 20, 4});
    QList<TManagerExportFile> files;
    for (const QString& name : QDir(flat).entryList(QDir::Files))
        files.append({flat + "/" + name, name, 0});
    // The same device file goes in a second time, under a name that climbs out of the target
    // folder, so the import also meets an entry of this kind. The test asserts nothing about how
    // the log reports it.
    files.append({flat + "/AL1A2B03.DEV", "../AL1A2B03.DEV", 0});
    ASSERT_EQ(ZipAllFiles(files, outside.filePath("Messdaten Juni.zip")).End, TExportEnd::Done);

    TImportForm form(env, nullptr);
    TVLManualTimer timer;
    // The manual timer has to be in place before the import starts, because the loop below drives
    // the import through it and no event loop runs here.
    form.Import().SetActionTimer(&timer);
    form.show();
    form.ImportPath = outside.filePath("Messdaten Juni.zip");
    form.MemoFileSRC->setPlainText(form.ImportPath);
    form.RadioZIP->setChecked(true);
    form.BtnImportClick();
    // The loop fires until the timer reports false, so the picture is taken after the last step
    // and not halfway through the log.
    while (timer.Fire()) {
    }
    EXPECT_FALSE(VLTest_SaveArtefact(VLTest_Render(form), "import_archive").isEmpty());

    TExportForm exp(env);
    // Three default-constructed entries are enough, as the picture needs a number of recordings
    // and no real files.
    exp.SetData({TVLFileListItemVk{}, TVLFileListItemVk{}, TVLFileListItemVk{}});
    exp.show();
    EXPECT_FALSE(VLTest_SaveArtefact(VLTest_Render(exp), "export").isEmpty());
}
