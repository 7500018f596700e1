// The manager's window and dialogs as a user sees them: every text fits its control
// with a project of recordings on a long path, and in each dialog it opens.
#include <gtest/gtest.h>

#include <QDir>
#include <QListWidget>
#include <QScrollBar>

#include "CnvEditDlg.h"
#include "CnvSelectDlg.h"
#include "ExportForm.h"
#include "ImportForm.h"
#include "MainUnit.h"
#include "ManagerTestSupport.h"
#include "ManagerVkExport.h"
#include "ManagerVkProjects.h"
#include "OptionsEnvDlg.h"
#include "OptionsValDlg.h"
#include "ProjectItemForm.h"
#include "ProjectManagerForm.h"
#include "VLCommandLine.h"
#include "VLDbsSelectDevDlg.h"
#include "VLEditComp.h"
#include "VLEnv.h"
#include "VLMessageService.h"
#include "VLTestHome.h"
#include "VLTestModalGuard.h"
#include "VLTestTextFit.h"
#include "WelcomeIDDlg.h"
#include "WelcomeProjectDlg.h"

namespace {

const QString kProgram = QStringLiteral("manager");

// Gives each test its own home and catches messages in a script, so that no message box waits for
// a user. The tests fill a window or dialog, show it and pass it to VLTest_LookAt under a name of
// its own.
class ManagerLook : public testing::Test {
protected:
    TVLTestHome home;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
};

}  // namespace

TEST_F(ManagerLook, TheMainWindowWithAProjectOnALongPath)
{
    // The project must be active before the window is built. Both the folder and the name are long
    // on purpose, to strain the controls that show them.
    const QString project = MakeActiveProject(
        home.Documents() + QStringLiteral("/Messnetz Landkreis Nord/Grundwassermessstellen 2024"),
        QString::fromUtf8("Grundwassermessstellen Landkreis Nord Brunnenfeld Süd"));
    WriteTestRecording(project, {'L', 0x21, 1, "MESSFELD NORD", "GWM 12", "BRUNNEN 7", 4, 900000000});
    WriteTestRecording(project, {'M', 0x22, 1, "STATION OST", "PEGEL A", "LOGGER 1", 4, 900000000});
    std::unique_ptr<TMainForm> form = MakeTestForm(TVLCommandLine(QStringList()));
    form->show();
    VLTest_LookAt(*form, kProgram, QStringLiteral("main"));
    form->ShowDataTreeExecute();
    VLTest_LookAt(*form, kProgram, QStringLiteral("main_tree"));

    // The device choice before a device program starts.
    VLTest_OnModal<TVLDbsSelectDevDlgForm>([](TVLDbsSelectDevDlgForm& d) {
        VLTest_LookAt(d, kProgram, QStringLiteral("select_device"));
        // The dialog is modal, so ExeBUSExecute below returns only after this reject. It also ends
        // the launch before a device program is started.
        d.reject();
    });
    // No Chooser is set on the launcher here, unlike in the launch tests, so the real device
    // dialog opens. The handler above has to be registered before this call.
    form->Core().Launcher.ExeBUSExecute();
}

TEST_F(ManagerLook, TheProjectAndDataDialogs)
{
    TVLEnv env;
    env.FindAndSetDataPath();
    env.FindAndSetTempPath();
    env.FindAndSetImportPath();
    env.FindAndSetExportPath();
    TManagerProjects p(env);
    p.Read();
    p.Add({QString::fromUtf8("Grundwasser Süd"),
           home.Documents() + QStringLiteral("/Projekte/Messnetz Landkreis Nord/Grundwassermessstellen Sued 2024"),
           QStringLiteral("Messkampagne 2024, 12 Pegel")});
    p.Add({QStringLiteral("Talsperre"), home.Documents() + QStringLiteral("/Projekte/Talsperre"),
           QString::fromUtf8("Sickerwassermessstellen")});
    // The active project is set and stored before the dialogs are built, since they are given this
    // same env.
    env.ActiveProject = p.At(1);
    env.WriteActiveProjectToRegistry();

    TProjectItemForm item;
    // The manager keeps company with item, and the open dialog below with the manager, by pointer.
    // The declaration order therefore matters: each is destroyed before the one it was given.
    TProjectManagerForm manager(env, &item);
    manager.show();
    manager.PrjListBox->setCurrentRow(1);
    VLTest_LookAt(manager, kProgram, QStringLiteral("project_manager"));
    // A long folder is shortened in its middle: the list needs no sideways scrolling.
    EXPECT_EQ(manager.PrjListBox->horizontalScrollBar()->maximum(), 0);

    TWelcomeProjectDlg open(env, &manager);
    open.show();
    VLTest_LookAt(open, kProgram, QStringLiteral("project_open"));

    // The fields are filled before show so that the dialog is looked at with real texts and not
    // empty.
    item.prjName = QStringLiteral("Talsperre");
    item.prjPath = env.ActiveProject.sPath;
    item.prjInfo = QStringLiteral("Sickerwassermessstellen");
    item.show();
    VLTest_LookAt(item, kProgram, QStringLiteral("project_item"));

    TWelcomeIDDlg id;
    id.show();
    VLTest_LookAt(id, kProgram, QStringLiteral("user_data"));

    TImportForm import(env, nullptr);
    import.show();
    VLTest_LookAt(import, kProgram, QStringLiteral("import"));

    TExportForm exp(env);
    // Two default items are enough to give the dialog a selection; no recordings have to exist on
    // disk.
    exp.SetData({TVLFileListItemVk{}, TVLFileListItemVk{}});
    exp.show();
    VLTest_LookAt(exp, kProgram, QStringLiteral("export"));
}

TEST_F(ManagerLook, TheOptionAndConversionDialogs)
{
    TOptionsEnvDlgForm env;
    env.show();
    VLTest_LookAt(env, kProgram, QStringLiteral("options_env"));
    TOptionsValDlgForm val;
    val.show();
    VLTest_LookAt(val, kProgram, QStringLiteral("options_val"));
    TVLEnv setup;
    setup.FindAndSetSetupPath();
    TCnvSelectDlgForm select;
    select.SetupPath = setup.sPathSetup;
    select.NumOfRecords = 2;
    // This dialog is run through ShowModal, which blocks until it is closed, so the look and the
    // reject are registered first. The other dialogs in this test use show, which returns at once,
    // and are looked at directly.
    VLTest_OnModal<TCnvSelectDlgForm>([](TCnvSelectDlgForm& d) {
        VLTest_LookAt(d, kProgram, QStringLiteral("convert_select"));
        d.reject();
    });
    select.ShowModal();
    TCnvEditDlgForm edit;
    // The same setup folder as for the selection dialog, set before show.
    edit.Path = setup.sPathSetup;
    edit.show();
    VLTest_LookAt(edit, kProgram, QStringLiteral("convert_edit"));
}
