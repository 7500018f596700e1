/*
 * Moves the manager's options between the record and two settings keys. Loading passes each
 * field's current value as the fallback, so the order is SetDefaults first and LoadFromRegistry
 * second; the constructor already sees to the first step.
 */
#include "OptionsEnv.h"

#include "ManagerVkDecl.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"

void TOptionsEnv::SetDefaults()
{
    sUserID = QStringLiteral("##");
    sUserName = QStringLiteral("Unbekannt");
    bValidate = true;
    bShowWelcomePrjDlg = false;
    bShowWelcomeIdDlg = false;
    iComPortPB = 0;
}

void TOptionsEnv::LoadFromRegistry(const QString& managerKey, const QString& setupKey)
{
    const TVLSettings manager(managerKey);
    bValidate = manager.ReadBool(VLMng::Validate, bValidate);
    bShowWelcomePrjDlg = manager.ReadBool(VLMng::ShowWelcomePrjDlg, bShowWelcomePrjDlg);
    bShowWelcomeIdDlg = manager.ReadBool(VLMng::ShowWelcomeIdDlg, bShowWelcomeIdDlg);
    const TVLSettings setup(setupKey);
    // Without the shared key the identity and port keep what they had, while the three switches
    // have already been read.
    if (!setup.Exists())
        return;
    sUserID = setup.ReadString(VLReg::UserID, sUserID);
    sUserName = setup.ReadString(VLReg::UserName, sUserName);
    iComPortPB = setup.ReadInteger(VLReg::ComPortPB, iComPortPB);
}

bool TOptionsEnv::SaveToRegistry(const QString& managerKey, const QString& setupKey) const
{
    TVLSettings manager(managerKey);
    bool ok = manager.WriteBool(VLMng::Validate, bValidate);
    // The write stands before "&& ok" on purpose: the other way round, one failed write would skip
    // the ones after it.
    ok = manager.WriteBool(VLMng::ShowWelcomePrjDlg, bShowWelcomePrjDlg) && ok;
    ok = manager.WriteBool(VLMng::ShowWelcomeIdDlg, bShowWelcomeIdDlg) && ok;
    TVLSettings setup(setupKey);
    ok = setup.WriteInteger(VLReg::ComPortPB, iComPortPB) && ok;
    ok = setup.WriteString(VLReg::UserID, sUserID) && ok;
    ok = setup.WriteString(VLReg::UserName, sUserName) && ok;
    return ok;
}
