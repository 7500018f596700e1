// The main window's "&Grundeinstellungen": the basic settings dialog opens afresh with
// the registered style selected, and its format card opens the window's format editor.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include "CnvEditDlg.h"
#include "MainSetupForm.h"
#include "MainUnit.h"
#include "ManagerTestSupport.h"
#include "SetupFormatsCard.h"
#include "VLCommandLine.h"
#include "VLMessageService.h"
#include "VLTestHome.h"
#include "VLTestModalGuard.h"

TEST(ManagerMainSetup, GrundeinstellungenOpensTheSettingsDialogWithTheWindowsEditor)
{
    TVLTestHome home;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
    MakeActiveProject(home.Documents(), "Brunnen");
    std::unique_ptr<TMainForm> form = MakeTestForm(TVLCommandLine(QStringList()));
    form->show();
    QAction* action = form->Action("OptionsMainSetup");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "&Grundeinstellungen");
    VLTest_OnModal<TMainSetupForm>([&](TMainSetupForm& d) {
        EXPECT_FALSE(d.bIsStart);  // the opening steps ran
        EXPECT_EQ(d.CardPanel->currentWidget(), d.CardPath);
        EXPECT_EQ(d.ListBoxStyles->item(0)->text(), "Windows Standard");
        VLTest_OnModal<TCnvEditDlgForm>([](TCnvEditDlgForm& e) { e.BtnCancel->click(); });
        d.FormatsCard->BtnCnvNew->click();
        d.reject();
    });
    action->trigger();
    EXPECT_FALSE(form->MainSetupForm->isVisible());
}
