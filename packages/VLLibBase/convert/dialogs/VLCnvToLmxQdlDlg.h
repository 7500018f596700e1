// The progress dialog of the transfer-format export of probe recordings ("Konvertierung
// Lamarix"): it loads the export's options from its settings key, reads the
// recording's depth-to-water sections when they are asked for, and runs the
// transfer-format converter in the frame of TVLCnvQdlDlg.
#pragma once

#include "VLCnvLmxQDL.h"
#include "VLCnvQdlDlg.h"
#include "VLOptCnvLmxQDL.h"

class TVLCnvToLmxQdlDlgForm : public TVLCnvQdlDlg {
    Q_OBJECT
public:
    explicit TVLCnvToLmxQdlDlgForm(QWidget* owner = nullptr);
    ~TVLCnvToLmxQdlDlgForm() override;

    TVLCnvLmxQDL CnvLmxQDL;
    TVLOptCnvLmxQDL fOptions;

protected:
    TVLCnvBase& Converter() override { return CnvLmxQDL; }
    void FormShow() override;
    QString DstExtension() const override { return QStringLiteral("txt"); }
};
