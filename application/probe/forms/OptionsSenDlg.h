// The channel options dialog "Einstellungen <sensor>": name, display unit and decimals
// of one ordinary channel, and whether the settings go into the probe. The caller sets
// fSensorID, fUnitID, bSaveAvailable, the name and the decimals, and on OK reads them.
#pragma once

#include <QtGlobal>

#include "ProbeDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

class TOptionsSenDlgForm : public TProbeDialog {
    Q_OBJECT
public:
    explicit TOptionsSenDlgForm(QWidget* parent = nullptr, bool okDefault = true);

    quint8 fSensorID = 0;
    quint8 fUnitID = 0;  // in and out
    bool bSaveAvailable = false;

    QLineEdit* EditAlias = nullptr;  // "&Name", at most 16 characters
    QComboBox* ComboBoxUnit = nullptr;
    QSpinBox* EditComma = nullptr;
    QCheckBox* CheckSave = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;
};
