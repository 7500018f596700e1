/*
 * Runs one spreadsheet export of a probe recording. FormShow prepares the workbook before the
 * converter starts, and done hands the result to the workbook holder, which closes the job.
 */
#include "VLCnvToXlsQdlDlg.h"

#include "VLCnvXlsDlg.h"
#include "VLMessageService.h"
#include "VLOptCnv.h"

TVLCnvToXlsQdlDlgForm::TVLCnvToXlsQdlDlgForm(QWidget* owner) : TVLCnvQdlDlg(owner)
{
    setObjectName(QStringLiteral("VLCnvToXlsQdlDlgForm"));
    setWindowTitle(QStringLiteral("Excel Konvertierung"));
    SetDefaults(fOptions);
}

TVLCnvToXlsQdlDlgForm::~TVLCnvToXlsQdlDlgForm() = default;

void TVLCnvToXlsQdlDlgForm::SetData(const QString& ANameDEV, const QString& ARootDTA, const QString& AKey,
                                    bool AOnline, bool AUseFDL, qint32 AFrom, qint32 ATo, bool AView)
{
    TVLCnvProgressDlg::SetData(ANameDEV, ARootDTA, AKey, AOnline, AUseFDL, AFrom, ATo);
    fView = AView;
}

void TVLCnvToXlsQdlDlgForm::FormShow()
{
    // After a read-out the export is named and replaced without a question; the stored
    // options stay as they are.
    fOptions = OPT_ForRun<TVLOptCnvXlsQDL>(fKey, fOnline);
    CnvXlsQDL.fOptions = fOptions;
    // On false the converter stays unstarted; the helper has already queued done(mrCancel), so the
    // dialog still ends by itself.
    if (CNV_PrepareXlsJob(*this, Excel, CnvXlsQDL, fOptions.Header))
        StartQDL(CnvXlsQDL, fOptions.TOCSection, fOptions.Path);
}

void TVLCnvToXlsQdlDlgForm::done(int r)
{
    TVLCnvQdlDlg::done(r);
    // Runs after the base has ended the dialog; results 2 and 7 pass false here, as only mrOk
    // counts as success.
    Excel.Finish(r == mrOk, fView, CnvXlsQDL.fPathXLS);
}
