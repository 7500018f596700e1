#include "VLCnvToXlsQdlDlg.h"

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
    if (!Excel.Prepare(CnvXlsQDL, fOptions.Header)) {
        // Nothing to wait for: the job ends as cancelled once the dialog runs.
        QMetaObject::invokeMethod(this, [this] { done(mrCancel); }, Qt::QueuedConnection);
        return;
    }
    StartQDL(CnvXlsQDL, fOptions.TOCSection, fOptions.Path);
}

void TVLCnvToXlsQdlDlgForm::done(int r)
{
    TVLCnvQdlDlg::done(r);
    Excel.Finish(r == mrOk, fView, CnvXlsQDL.fPathXLS);
}
