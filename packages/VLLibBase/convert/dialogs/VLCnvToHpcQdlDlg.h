// The progress dialog of the Hydra export of probe recordings ("Konvertierung Hydra
// Textformat"): it loads the export's options from its settings key, reads the
// recording's depth-to-water sections when they are asked for, and runs the Hydra
// converter in the frame of TVLCnvQdlDlg.
#pragma once

#include "VLCnvHpcQDL.h"
#include "VLCnvQdlDlg.h"
#include "VLOptCnvHpcQDL.h"

class TVLCnvToHpcQdlDlgForm : public TVLCnvQdlDlg {
    Q_OBJECT
public:
    explicit TVLCnvToHpcQdlDlgForm(QWidget* owner = nullptr);
    ~TVLCnvToHpcQdlDlgForm() override;

    TVLCnvHpcQDL CnvHpcQDL;
    TVLOptCnvHpcQDL fOptions;

protected:
    TVLCnvBase& Converter() override { return CnvHpcQDL; }
    void FormShow() override;
    QString DstExtension() const override { return QStringLiteral("txt"); }
};
