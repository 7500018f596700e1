// The progress dialog of the spreadsheet export of multi-channel logger recordings
// ("Datenkonvertierung"): for each job it loads the export's options, prepares the
// workbook with the sheets they ask for, runs the spreadsheet converter in the frame of
// TVLCnvProgressDlg and, once the workbook is saved, opens it when asked to. A workbook
// that cannot be prepared ends the job at once with result 2 after a message; whatever
// ends without a saved workbook leaves the former export and no work files. Times are
// shown as stored, also for a logger that records in UTC.
#pragma once

#include "VLCnvProgressDlg.h"
#include "VLCnvXls.h"
#include "VLCnvXlsWDL.h"
#include "VLFiles_WDLV2.h"
#include "VLOptCnvXlsWDL.h"
#include "VLTarget_WDLV2.h"

class TVLCnvToXlsWdlDlgForm : public TVLCnvProgressDlg {
    Q_OBJECT
public:
    explicit TVLCnvToXlsWdlDlgForm(QWidget* owner = nullptr);
    ~TVLCnvToXlsWdlDlgForm() override;

    // The job: the device file, the data root, the settings key of the options, online
    // (automatic name and overwrite, this run only), the range (0 and 0x7FFFFFFF: the
    // whole recording), and whether the saved workbook is opened with the desktop's
    // default application. The family has no filtered data file.
    void SetData(const QString& ANameDEV, const QString& ARootDTA, const QString& AKey, bool AOnline, qint32 AFrom,
                 qint32 ATo, bool AView);

    TVLCnvXlsWDL CnvXlsWDL;
    TVLTarget_WDLV2 WDL;
    TVLFileDEV_WDLV2 FileDEV;
    TVLCnvXlsHolder Excel;
    TVLOptCnvXlsWDL fOptions;
    bool fView = false;

public slots:
    void done(int r) override;

protected:
    TVLCnvBase& Converter() override { return CnvXlsWDL; }
    void FormShow() override;
    QString DstExtension() const override { return QStringLiteral("xlsx"); }
};
