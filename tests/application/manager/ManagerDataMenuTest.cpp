// The "&Messdaten" entries of the main window: "&Importieren" reads the project anew
// when its dialog is closed with "&Schließen" only, "&Exportieren" needs checked rows
// and hands their recordings to its dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>

#include "ExportForm.h"
#include "ImportForm.h"
#include "MainUnit.h"
#include "ManagerTestSupport.h"
#include "ManagerVk.h"
#include "ManagerVkGrid.h"
#include "VLMessageService.h"
#include "VLTestHome.h"
#include "VLTestModalGuard.h"

namespace {
// The spy watches the core owned by form. It is declared after form and so is destroyed before it.
class DataMenu : public testing::Test {
protected:
    void SetUp() override
    {
        project = MakeActiveProject(home.Documents(), "Brunnen");
        // The names follow from these values: 'L', 0x22 and 1 give AL002201.DEV, which the export
        // test expects.
        WriteTestRecording(project, {'L', 0x21, 1, "FELD", "GWM 1", "AUFZ 1", 4, 900000000});
        WriteTestRecording(project, {'L', 0x22, 1, "FELD", "GWM 2", "AUFZ 2", 4, 900000000});
        form = MakeTestForm(TVLCommandLine(QStringList()));
        form->show();
        // The spy is attached after the form is shown, so its count covers only what the test
        // itself sets off.
        rebuilt = std::make_unique<QSignalSpy>(&form->Core(), &TManagerVk::ListRebuilt);
    }
    TVLTestHome home;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
    QString project;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<QSignalSpy> rebuilt;
};
}  // namespace

TEST_F(DataMenu, ImportierenReadsTheProjectAnewOnlyAfterSchliessen)
{
    ASSERT_TRUE(form->Action("ImportData")->isEnabled());
    // The handler is registered before the action is triggered, since trigger() does not return
    // until the modal dialog is closed.
    VLTest_OnModal<TImportForm>([](TImportForm& d) { d.reject(); });
    form->Action("ImportData")->trigger();
    EXPECT_EQ(rebuilt->count(), 0);
    // A tree that is still hidden shows that the project has not been read so far, neither at the
    // start nor after the rejected dialog.
    EXPECT_TRUE(form->TREE->isHidden());

    // Written straight into the project, this recording stands for imported data. Only a fresh
    // read can find it, which gives 2 + 1 = 3 entries below.
    WriteTestRecording(project, {'P', 0x23, 1, "FELD", "GWM 3", "AUFZ 3", 4, 900000000});
    VLTest_OnModal<TImportForm>([](TImportForm& d) { d.BtnClose->click(); });
    form->Action("ImportData")->trigger();
    EXPECT_EQ(rebuilt->count(), 1);
    EXPECT_FALSE(form->TREE->isHidden());
    EXPECT_EQ(form->Core().ListOfView.size(), 3);
}

TEST_F(DataMenu, ExportierenNeedsCheckedRowsAndHandsTheirRecordingsOn)
{
    // The list is filled but no row is checked. The handler is called directly, so its own refusal
    // is tested independently of whether the menu entry is enabled.
    form->RefreshExecute();
    form->ExportDataExecute();
    ASSERT_EQ(messages.Shown.size(), 1);
    EXPECT_EQ(messages.Shown[0].Text, QString::fromUtf8("Keine Daten zum Exportieren ausgewählt !"));
    EXPECT_EQ(messages.Shown[0].Type, mtError);
    // The enabled state follows the checked rows only when this timer handler runs, so the test
    // calls it by hand after each change.
    form->ActionCheckTimerTimer();
    EXPECT_FALSE(form->Action("ExportData")->isEnabled());

    // Rows of the model count from 0, so row 1 is the second recording, serial 0x22.
    form->GridModel->SetChecked(1, true);
    form->ActionCheckTimerTimer();
    EXPECT_TRUE(form->Action("ExportData")->isEnabled());
    VLTest_OnModal<TExportForm>([](TExportForm& d) {
        EXPECT_EQ(d.windowTitle(), "Export von 1 Aufzeichnungen");
        ASSERT_EQ(d.ExportList().size(), 1);
        EXPECT_EQ(d.ExportList()[0].sFileName, "AL002201.DEV");
        d.BtnCancel->click();
    });
    form->Action("ExportData")->trigger();
    // The count is still 1 from the refusal above, so the export with a checked row brought no
    // further message.
    EXPECT_EQ(messages.Shown.size(), 1);
}
