// The progress dialog of the Hydra export of multi-channel logger recordings
// ("Konvertierung Hydra Textformat"): it loads the export's options from its settings
// key and runs the Hydra converter in the frame of TVLCnvProgressDlg. The viewer passes
// its range. Times are shown as stored, also for a logger that records in UTC.
#pragma once

#include "VLCnvHpcWDL.h"
#include "VLCnvProgressDlg.h"
#include "VLFiles_WDLV2.h"
#include "VLOptCnvHpcWDL.h"
#include "VLTarget_WDLV2.h"

class TVLCnvToHpcWdlDlgForm : public TVLCnvProgressDlg {
    Q_OBJECT
public:
    explicit TVLCnvToHpcWdlDlgForm(QWidget* owner = nullptr);
    ~TVLCnvToHpcWdlDlgForm() override;

    TVLCnvHpcWDL CnvHpcWDL;
    TVLTarget_WDLV2 WDL;
    TVLFileDEV_WDLV2 FileDEV;
    TVLOptCnvHpcWDL fOptions;

protected:
    TVLCnvBase& Converter() override { return CnvHpcWDL; }
    void FormShow() override;
    QString DstExtension() const override { return QStringLiteral("txt"); }
};
