// The channel list "Sensor Einstellungen" in front of the two channel dialogs: one
// entry per channel; "&Einstellungen" opens the analog-input or the ordinary channel
// dialog for the selected one, which edits the channel's write side (the analog-input
// dialog both sides). The caller, on OK, refreshes the panel's channel labels and
// either has the settings written to the probe ("Einstellungen in &Sonde speichern")
// or takes the write side as read.
#pragma once

#include "ProbeDialog.h"
#include "ProbeSenOptions.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class TOptionsSenAIDlgForm;
class TOptionsSenDlgForm;
class TVLTarget;

class TOptionsSenSelectDlgForm : public TProbeDialog {
    Q_OBJECT
public:
    TOptionsSenSelectDlgForm(TVLTarget& target, TOptionsSenDlgForm& senDlg, TOptionsSenAIDlgForm& aiDlg,
                             QWidget* parent = nullptr);

    QListWidget* ListOfSen = nullptr;
    QPushButton* BtnOptions = nullptr;
    QCheckBox* CheckSave = nullptr;
    TProbeSenList List;

    // The dialog of the selected channel; its result.
    int EditSelected();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TVLTarget& fTarget;
    TOptionsSenDlgForm& fSenDlg;
    TOptionsSenAIDlgForm& fAIDlg;
};
