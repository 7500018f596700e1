// The options dialog of the text export of multi-channel logger recordings
// ("Einstellungen Textformat Konvertierung (WDL-Daten)"): the shared text pages and the
// page "&Eingänge" with the analog and digital inputs, on the key
// CNV_OptionsKey("TXT", "WDL"). The logger-family viewer's variant (AViewer) limits the
// error text to 6 characters, words the folder and the probe parts as the probe
// dialog does and takes the probe dialog's mask characters.
#pragma once

#include "VLOptCnvTxtWDL.h"
#include "VLOptionsCnvDlg.h"
#include "VLOptionsCnvTextParts.h"

class TOptionsCnvTxtWdlDlgForm : public TVLOptionsCnvDlgOf<TVLOptCnvTxtWDL>, public TVLCnvTextControls {
    Q_OBJECT
public:
    explicit TOptionsCnvTxtWdlDlgForm(QWidget* owner = nullptr, bool AViewer = false);

    void GetData() override;
    void SetData() override;

    QWidget* TabSen;
    TVLEdit* EditAILen;
    TVLEdit* EditAIPrec;
    QCheckBox* CheckBoxDI;
    QCheckBox* CheckBoxDIVal;
    TVLEdit* EditDILen;

protected:
    void FormShow() override;
};
