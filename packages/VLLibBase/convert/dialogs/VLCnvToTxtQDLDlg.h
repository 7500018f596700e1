// The progress dialog of the text export of probe recordings: it loads the export's
// options from its settings key, reads the recording's depth-to-water sections when
// they are asked for, and runs the text converter in the frame of TVLCnvQdlDlg.
// The probe programs pass the online flag after a read-out; the viewer its range and
// whether the filtered data file is exported.
#pragma once

#include "VLCnvQdlDlg.h"
#include "VLCnvTxtQDL.h"
#include "VLOptCnvTxtQDL.h"

class TVLCnvToTxtQDLDlgForm : public TVLCnvQdlDlg {
    Q_OBJECT
public:
    explicit TVLCnvToTxtQDLDlgForm(QWidget* owner = nullptr);
    ~TVLCnvToTxtQDLDlgForm() override;

    TVLCnvTxtQDL CnvTxtQDL;
    TVLOptCnvTxtQDL fOptions;

protected:
    TVLCnvBase& Converter() override { return CnvTxtQDL; }
    void FormShow() override;
    QString DstExtension() const override { return fOptions.Extension; }
};
