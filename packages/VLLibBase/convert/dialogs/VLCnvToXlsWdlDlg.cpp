/*
 * Runs one spreadsheet export of a logger recording. FormShow loads the options and prepares the
 * workbook before the converter starts, and done passes the outcome to the workbook holder.
 */
#include "VLCnvToXlsWdlDlg.h"

#include "VLCnvXlsDlg.h"
#include "VLMessageService.h"
#include "VLOptCnv.h"

TVLCnvToXlsWdlDlgForm::TVLCnvToXlsWdlDlgForm(QWidget* owner) : TVLCnvProgressDlg(owner)
{
    setObjectName(QStringLiteral("VLCnvToXlsWdlDlgForm"));
    setWindowTitle(QStringLiteral("Datenkonvertierung"));
    WDL.SetFileDEV(&FileDEV);
    CnvXlsWDL.fTarget = &WDL;
    SetDefaults(fOptions);
}

TVLCnvToXlsWdlDlgForm::~TVLCnvToXlsWdlDlgForm() = default;

void TVLCnvToXlsWdlDlgForm::SetData(const QString& ANameDEV, const QString& ARootDTA, const QString& AKey,
                                    bool AOnline, qint32 AFrom, qint32 ATo, bool AView)
{
    // The fixed false is the flag for the filtered data file.
    TVLCnvProgressDlg::SetData(ANameDEV, ARootDTA, AKey, AOnline, false, AFrom, ATo);
    fView = AView;
}

void TVLCnvToXlsWdlDlgForm::FormShow()
{
    // After a read-out the export is named and replaced without a question; the stored
    // options stay as they are.
    fOptions = OPT_ForRun<TVLOptCnvXlsWDL>(fKey, fOnline);
    CnvXlsWDL.fTarget = &WDL;
    CnvXlsWDL.fOptions = fOptions;
    // A workbook that fails to prepare skips the start; the queued done(mrCancel) then closes the
    // dialog through the override below.
    if (CNV_PrepareXlsJob(*this, Excel, CnvXlsWDL, fOptions.Header))
        StartConverter(fOptions.Path);
}

void TVLCnvToXlsWdlDlgForm::done(int r)
{
    TVLCnvProgressDlg::done(r);
    // The path is read from the converter, so the converter must still hold this job's value here.
    Excel.Finish(r == mrOk, fView, CnvXlsWDL.fPathXLS);
}
