// The options dialog of the text export of probe and Korvan recordings ("Einstellungen
// Textformat Konvertierung (Sonden/Korvan-Daten)"): the shared text pages, the extension
// of the export, the section-wise depth-to-water values and the page "&Korvan" with the
// analog inputs. The manager and the probe-family viewer show it on the key
// CNV_OptionsKey("TXT", "QDL").
#pragma once

#include "VLOptCnvTxtQDL.h"
#include "VLOptionsCnvDlg.h"
#include "VLOptionsCnvTextParts.h"

class TOptionsCnvTxtQdlDlgForm : public TVLOptionsCnvDlgOf<TVLOptCnvTxtQDL>, public TVLCnvTextControls {
    Q_OBJECT
public:
    explicit TOptionsCnvTxtQdlDlgForm(QWidget* owner = nullptr);

    void GetData() override;
    void SetData() override;

    QWidget* TabKRV;
    TVLEdit* EditAILen;
    TVLEdit* EditAIPrec;
    TVLUnitBox* BoxADIUnit;
    TVLEdit* EditADILen;
    TVLEdit* EditADIPrec;
    TVLUnitBox* BoxAdvUnit;
    TVLEdit* EditADVLen;
    TVLEdit* EditADVPrec;
    TVLCodedRadioGroup* AIMode;

protected:
    void FormShow() override;
};
