// The record-line wizard of the format editor ("Neue Konvertierungs-Variable"): one
// element of the line written per record, chosen from 32 variables (separator, text,
// record number, date and time, time differences, the measured values of every kind,
// names of the measuring site, serial number).
#pragma once

#include <QList>

#include "CnvEditWizard.h"

class QButtonGroup;

class TCnvEditListDlgForm : public TCnvEditWizardForm {
    Q_OBJECT
public:
    explicit TCnvEditListDlgForm(QWidget* parent = nullptr);

    // The own-separator field is enabled exactly while "&Andere Zeichen" is chosen.
    void GroupSepClick();

    QButtonGroup* GroupSep;
    QList<QRadioButton*> SepButtons;
    QLineEdit* EditSep;

protected:
    void ReadExtra(TCnvWizardInput& input) const override;
    void WriteExtra(const TCnvWizardInput& input) override;
    void BeforeSetCnvData() override;
};
