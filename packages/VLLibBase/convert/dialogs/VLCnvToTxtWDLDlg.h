// The progress dialog of the text export of multi-channel logger recordings: it loads
// the export's options from its settings key and runs the text converter in the frame of
// TVLCnvProgressDlg. The viewer passes its range; the manager's conversions the whole
// recording. Times are shown as stored, also for a logger that records in UTC.
#pragma once

#include "VLCnvProgressDlg.h"
#include "VLCnvTxtWDL.h"
#include "VLFiles_WDLV2.h"
#include "VLOptCnvTxtWDL.h"
#include "VLTarget_WDLV2.h"

class TVLCnvToTxtWDLForm : public TVLCnvProgressDlg {
    Q_OBJECT
public:
    explicit TVLCnvToTxtWDLForm(QWidget* owner = nullptr);
    ~TVLCnvToTxtWDLForm() override;

    TVLCnvTxtWDL CnvTxtWDL;
    TVLTarget_WDLV2 WDL;
    TVLFileDEV_WDLV2 FileDEV;
    TVLOptCnvTxtWDL fOptions;

protected:
    TVLCnvBase& Converter() override { return CnvTxtWDL; }
    void FormShow() override;
    QString DstExtension() const override { return QStringLiteral("txt"); }
};
