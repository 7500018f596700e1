// The manager's settings record: the operator's ID and name, the two welcome switches,
// the port to which probes are attached directly and the validation switch, stored
// partly in the manager's own key and partly in the shared key that the device
// programs read.
#pragma once

#include <QString>

class TOptionsEnv {
public:
    QString sUserID;
    QString sUserName;
    bool bValidate = true;
    bool bShowWelcomePrjDlg = false;
    bool bShowWelcomeIdDlg = false;
    int iComPortPB = 0;  // 0 = COM1 ... 15 = COM16

    TOptionsEnv() { SetDefaults(); }
    void SetDefaults();
    // The three switches from the manager's key, then, only when the shared key exists,
    // user ID, user name and port; a value that is missing (or of the wrong type) keeps
    // the field's current value.
    void LoadFromRegistry(const QString& managerKey, const QString& setupKey);
    // False when a value could not be written.
    bool SaveToRegistry(const QString& managerKey, const QString& setupKey) const;
};
