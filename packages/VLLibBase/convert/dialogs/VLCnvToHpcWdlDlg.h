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

    // The job: the device file, the data root, the settings key of the options, online
    // (automatic name and overwrite, this run only) and the range (0 and 0x7FFFFFFF:
    // the whole recording). The family has no filtered data file.
    void SetData(const QString& ANameDEV, const QString& ARootDTA, const QString& AKey, bool AOnline, qint32 AFrom,
                 qint32 ATo)
    {
        TVLCnvProgressDlg::SetData(ANameDEV, ARootDTA, AKey, AOnline, false, AFrom, ATo);
    }

    TVLCnvHpcWDL CnvHpcWDL;
    TVLTarget_WDLV2 WDL;
    TVLFileDEV_WDLV2 FileDEV;
    TVLOptCnvHpcWDL fOptions;

protected:
    TVLCnvBase& Converter() override { return CnvHpcWDL; }
    void FormShow() override;
    QString DstExtension() const override { return QStringLiteral("txt"); }
};
