// The options dialog of the user-defined export of probe recordings ("Einstellungen
// Konvertierung in eigenes Textformat", key CNV_OptionsKey("USR", "QDL")): how the
// output file is named and whether the operator enters it, its extension and folder, and
// the section-wise depth-to-water values. The format itself is chosen where the export
// is started.
#pragma once

#include "VLOptCnvUsrQDL.h"
#include "VLOptionsCnvDlg.h"
#include "VLOptionsParts.h"

class TOptionsCnvUsrQdlDlgForm : public TVLOptionsCnvDlgOf<TVLOptCnvUsrQDL> {
    Q_OBJECT
public:
    explicit TOptionsCnvUsrQdlDlgForm(QWidget* owner = nullptr);

    void GetData() override;
    void SetData() override;

    TVLCodedRadioGroup* RadioName;
    TVLCodedRadioGroup* RadioInput;
    QLineEdit* EditAsciiExt;
    QCheckBox* CheckBoxTOCSection;

protected:
    void FormShow() override;
};
