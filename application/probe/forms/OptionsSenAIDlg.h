// The analog-input options dialog "Einstellungen <sensor>": the channel's name, its
// measuring range and range unit, decimals and whether it is shown as depth to water
// below top of casing. The caller sets pSensor and bSaveAvailable; on OK the dialog
// writes the channel itself, "Abbruch" leaves it as it was.
#pragma once

#include "ProbeDialog.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;
class TSensor;
class TVLEdit;

class TOptionsSenAIDlgForm : public TProbeDialog {
    Q_OBJECT
public:
    explicit TOptionsSenAIDlgForm(QWidget* parent = nullptr);

    TSensor* pSensor = nullptr;
    bool bSaveAvailable = false;

    QLineEdit* EditAlias = nullptr;      // "&Name Messkanal", at most 15 characters
    QSpinBox* EditComma = nullptr;       // 0 to 7
    TVLEdit* EditRangeMin = nullptr;
    TVLEdit* EditRangeMax = nullptr;
    QLineEdit* EditAliasUnit = nullptr;  // at most 5 characters
    QCheckBox* CheckBoxAbstich = nullptr;
    QCheckBox* CheckBoxSave = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AbstichClicked();
};
