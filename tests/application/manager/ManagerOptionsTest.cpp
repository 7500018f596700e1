// The manager's settings record and its port dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "MainUnit.h"
#include "ManagerTestSupport.h"
#include "ManagerVkDecl.h"
#include "OptionsEnv.h"
#include "OptionsEnvDlg.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLMessageService.h"
#include "VLTestHome.h"
#include "VLTestModalGuard.h"
#include "VLTestQtMessages.h"

TEST(OptionsEnv, DefaultsLoadAndSave)
{
    TVLTestHome home;
    TOptionsEnv o;
    o.LoadFromRegistry(VLMng::KeyManager, VLReg::KeySetup);
    EXPECT_EQ(o.sUserID, "##");
    EXPECT_EQ(o.sUserName, "Unbekannt");
    EXPECT_EQ(o.iComPortPB, 0);
    EXPECT_TRUE(o.bValidate);
    EXPECT_FALSE(o.bShowWelcomePrjDlg);
    EXPECT_FALSE(o.bShowWelcomeIdDlg);
    // Loading never creates the shared key.
    EXPECT_FALSE(TVLSettings(VLReg::KeySetup).Exists());

    // Present values replace, absent and wrong-typed ones keep what the record holds.
    TVLSettings setup(VLReg::KeySetup);
    setup.WriteString(VLReg::UserID, "AB");
    // A text where a number is expected. The load treats it as absent, so iComPortPB keeps the
    // record's own 0.
    setup.WriteString(VLReg::ComPortPB, "drei");
    TVLSettings(VLMng::KeyManager).WriteBool(VLMng::ShowWelcomeIdDlg, true);
    TOptionsEnv loaded;
    loaded.sUserName = "bleibt";
    {
        // The inner block limits the expected message to this one load.
        TVLTestExpectQtMessage wrongType("wrong type read as absent .*ComPortPB");
        loaded.LoadFromRegistry(VLMng::KeyManager, VLReg::KeySetup);
    }
    EXPECT_EQ(loaded.sUserID, "AB");
    EXPECT_EQ(loaded.sUserName, "bleibt");
    EXPECT_EQ(loaded.iComPortPB, 0);
    EXPECT_TRUE(loaded.bShowWelcomeIdDlg);

    loaded.iComPortPB = 15;
    loaded.bValidate = false;
    ASSERT_TRUE(loaded.SaveToRegistry(VLMng::KeyManager, VLReg::KeySetup));
    // Saving replaces the text "drei" with a proper number. The default of -1 differs from the
    // saved value, so 15 can only come from the store; the same holds for the default true in the
    // Validate check below.
    EXPECT_EQ(setup.ReadInteger(VLReg::ComPortPB, -1), 15);
    EXPECT_EQ(setup.ReadString(VLReg::UserName, ""), "bleibt");
    EXPECT_FALSE(TVLSettings(VLMng::KeyManager).ReadBool(VLMng::Validate, true));
}

TEST(OptionsEnvDlg, OkStoresTheChosenPortAndNoChoiceKeepsTheStoredOne)
{
    TVLTestHome home;
    TOptionsEnvDlgForm dlg;
    EXPECT_EQ(dlg.windowTitle(), "Einstellungen");
    ASSERT_EQ(dlg.ComboBoxComPB->count(), 16);
    EXPECT_EQ(dlg.ComboBoxComPB->itemText(15), "COM16");

    TOptionsEnv o;
    // The setting is a list index counted from 0, not the port number: 3 shows COM4 and 15 shows
    // COM16.
    o.iComPortPB = 3;
    dlg.SetData(o);
    EXPECT_EQ(dlg.ComboBoxComPB->currentText(), "COM4");
    dlg.ComboBoxComPB->setCurrentIndex(15);
    dlg.CheckValidate->setChecked(false);
    dlg.GetData(o);
    EXPECT_EQ(o.iComPortPB, 15);
    EXPECT_FALSE(o.bValidate);

    // A stored port outside the list selects nothing; OK then keeps it.
    o.iComPortPB = 23;
    // The list has indexes 0 to 15, so 23 clears the selection. GetData then leaves the field
    // alone instead of storing -1.
    dlg.SetData(o);
    EXPECT_EQ(dlg.ComboBoxComPB->currentIndex(), -1);
    dlg.GetData(o);
    EXPECT_EQ(o.iComPortPB, 23);
}

TEST(OptionsEnvDlg, TheActionStoresOnOkAndNothingOnCancel)
{
    TVLTestHome home;
    auto f = MakeTestForm(TVLCommandLine({"TRACE=3"}));
    f->show();
    TVLSettings setup(VLReg::KeySetup);
    // Cancel has to come first: both passes share one window and one store, and after OK the
    // values would be 15 already. The -1 read back after Cancel shows that the port was not
    // written at all.
    for (bool ok : {false, true}) {
        VLTest_OnModal<TOptionsEnvDlgForm>([ok](TOptionsEnvDlgForm& d) {
            d.ComboBoxComPB->setCurrentIndex(15);
            ok ? d.BtnOK->click() : d.BtnCancel->click();
        });
        f->OptionsEnvExecute();
        EXPECT_EQ(f->Core().OptEnv.iComPortPB, ok ? 15 : 0) << ok;
        EXPECT_EQ(setup.ReadInteger(VLReg::ComPortPB, -1), ok ? 15 : -1) << ok;
    }
    // OK traces the folders again.
    const QString trace = QString::fromLatin1(TVLTestHome::ReadFile(f->Core().Trace.GetFullPath()));
    // One entry comes from the start of the window and one from OK; Cancel adds none.
    EXPECT_EQ(trace.count("AsciiPath="), 2);
}
