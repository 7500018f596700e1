// The header wizard of the format editor ("Neue Konvertierungs-Variable"): one element
// of a header line, chosen from the 29 variables a header may show (texts, names and
// heights of the measuring site, the first and last record, the device and its
// sensors, the depth-to-water question).
#pragma once

#include "CnvEditWizard.h"

class TCnvEditHeaderDlgForm : public TCnvEditWizardForm {
    Q_OBJECT
public:
    explicit TCnvEditHeaderDlgForm(QWidget* parent = nullptr);

    QLineEdit* EditAbst;
    QLineEdit* EditAbstNo;

protected:
    void ReadExtra(TCnvWizardInput& input) const override;
    void WriteExtra(const TCnvWizardInput& input) override;
    QWidget* FocusOf(TCnvWizardPage kind) const override;
};
