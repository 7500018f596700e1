/*
 * Carries an export from the menu action to the finished file. Two maps keyed by format, filled
 * for the family in the constructor, decide what can run: a format absent from them has no
 * converter and no options dialog. "Convert" takes the paths from the settings, lets the user pick
 * format and period, and hands both to the matching progress dialog. The options actions and the
 * choice dialog's callback meet in OptionsCnv, which builds its key from format and family as a
 * conversion does, so a run reads the options under the key they were edited with.
 */
#include "ViewerConvert.h"

#include <QWidget>

#include "VLCnvToHpcQdlDlg.h"
#include "VLCnvToHpcWdlDlg.h"
#include "VLCnvToLmxQdlDlg.h"
#include "VLCnvToTxtQDLDlg.h"
#include "VLCnvToTxtWDLDlg.h"
#include "VLCnvToUsrQdlDlg.h"
#include "VLCnvToXlsQdlDlg.h"
#include "VLCnvToXlsWdlDlg.h"
#include "VLEnv.h"
#include "VLLauncher.h"
#include "VLMessageBox.h"
#include "VLOptionsCnvExchangeDlg.h"
#include "VLOptionsCnvTxtQdlDlg.h"
#include "VLOptionsCnvTxtWdlDlg.h"
#include "VLOptionsCnvUsrQdlDlg.h"
#include "VLOptionsCnvXlsDlg.h"
#include "ViewerCnvSelectDlg.h"

TViewerConvert::TViewerConvert(TViewerFamily family, QWidget* owner)
    : QObject(owner), Family(family), fSelect(new TCnvSelectDlgForm(family, owner))
{
    using F = TViewerCnvFormat;
    fSelect->OnOptions = [this](const QString& action) { OptionsCnv(action); };
    if (family == TViewerFamily::QDL) {
        fConverters = {{F::Txt, new TVLCnvToTxtQDLDlgForm(owner)}, {F::Lmx, new TVLCnvToLmxQdlDlgForm(owner)},
                       {F::Xls, new TVLCnvToXlsQdlDlgForm(owner)}, {F::Usr, new TVLCnvToUsrQdlDlgForm(owner)},
                       {F::Hpc, new TVLCnvToHpcQdlDlgForm(owner)}};
        fOptions = {{F::Txt, new TOptionsCnvTxtQdlDlgForm(owner)}, {F::Lmx, new TOptionsCnvLmxQdlDlgForm(owner)},
                    {F::Xls, new TOptionsCnvXlsQdlDlgForm(owner)}, {F::Usr, new TOptionsCnvUsrQdlDlgForm(owner)},
                    {F::Hpc, new TOptionsCnvHpcQdlDlgForm(owner)}};
    } else {
        // WDL has no Lmx and no Usr entry. Looking one up gives null, which DoConvertTo turns into
        // mrCancel and Handler into an empty handler.
        fConverters = {{F::Txt, new TVLCnvToTxtWDLForm(owner)}, {F::Xls, new TVLCnvToXlsWdlDlgForm(owner)},
                       {F::Hpc, new TVLCnvToHpcWdlDlgForm(owner)}};
        fOptions = {{F::Txt, new TOptionsCnvTxtWdlDlgForm(owner, true)},
                    {F::Xls, new TOptionsCnvXlsWdlDlgForm(owner, true)},
                    {F::Hpc, new TOptionsCnvHpcWdlDlgForm(owner, true)}};
    }
}

TViewerConvert::~TViewerConvert() = default;

bool TViewerConvert::ExecuteAction(const QString& name, bool shown, const TVLEnv& env,
                                   const std::function<TViewerCnvJob()>& job)
{
    return ProbeRunHandler(Handler(name, [shown] { return shown; }, env, job));
}

TProbeRun TViewerConvert::Handler(const QString& name, std::function<bool()> shown, const TVLEnv& env,
                                  std::function<TViewerCnvJob()> job)
{
    // The handler exists even while no recording is shown; the test and the job wait until it
    // runs, and job() is called only after shown() has agreed. env is held by reference and must
    // outlive the handler, whereas both callables are moved into it.
    if (name == QLatin1String("Convert"))
        return [this, shown = std::move(shown), &env, job = std::move(job)] {
            if (shown())
                ConvertExecute(env, job());
        };
    // The map lookup is the test for a known action: without an options dialog for its format the
    // name is left to other handlers.
    if (!OptionsDlg(ViewerCnvFormatOfAction(name)))
        return {};
    return [this, name] { OptionsCnv(name); };
}

void TViewerConvert::ConvertExecute(const TVLEnv& env, const TViewerCnvJob& job)
{
    SetupPath = env.sPathSetup;
    EditorPath = env.sPathExeTextEditor;
    DoConvert(job);
}

void TViewerConvert::DoConvert(const TViewerCnvJob& job)
{
    // The dialog is reused from run to run, so these fields are set anew before each showing.
    fSelect->CnvFrom = job.From;
    fSelect->CnvTo = job.To;
    fSelect->IsAbstichOK = job.AbstichOK;
    fSelect->IsUTC = job.IsUTC;
    fSelect->SetupPath = SetupPath;
    if (fSelect->ShowModal() != mrOk)
        return;
    const TViewerCnvFormat format = fSelect->Chosen();
    if (format == TViewerCnvFormat::None)
        return;
    QString txtFile;
    const bool view = fSelect->Choice.ViewFlag;
    // The period comes back from the dialog, not from the job, because the job's values were only
    // its proposal.
    const int result = DoConvertTo(format, job, fSelect->CnvFrom, fSelect->CnvTo, view, fSelect->LfwSelected, txtFile);
    if (ViewerCnvOpensEditor(format, result, view))
        OpenInEditor(txtFile);
}

int TViewerConvert::DoConvertTo(TViewerCnvFormat format, const TViewerCnvJob& job, qint32 from, qint32 to,
                                bool view, const QString& lfw, QString& txtFile)
{
    // A format the family lacks ends as a cancel, without a message.
    TVLCnvProgressDlg* dlg = Converter(format);
    if (!dlg)
        return mrCancel;
    const QString key = ViewerCnvOptionsKey(format, Family);
    // The casts rely on the constructor having stored exactly these classes under Xls and Usr for
    // the family. A converter exchanged there needs its branch changed here too, as the SetData
    // parameters differ.
    if (format == TViewerCnvFormat::Xls && Family == TViewerFamily::QDL)
        static_cast<TVLCnvToXlsQdlDlgForm*>(dlg)->SetData(job.NameDEV, job.PrjPath, key, false, job.UseFDL, from, to,
                                                         view);
    else if (format == TViewerCnvFormat::Xls)
        static_cast<TVLCnvToXlsWdlDlgForm*>(dlg)->SetData(job.NameDEV, job.PrjPath, key, false, from, to, view);
    else if (format == TViewerCnvFormat::Usr)
        static_cast<TVLCnvToUsrQdlDlgForm*>(dlg)->SetData(job.NameDEV, job.PrjPath, key, lfw, false, job.UseFDL, from,
                                                         to);
    else
        dlg->SetData(job.NameDEV, job.PrjPath, key, false, job.UseFDL, from, to);
    const int result = dlg->ShowModal();
    if (format != TViewerCnvFormat::Xls)
        txtFile = dlg->GetActiveDstPath();
    // A cancelled run is told as information; results other than mrOk and mrCancel appear as
    // errors.
    VLMessageDlg(ViewerCnvResultText(result), result == mrOk || result == mrCancel ? mtInformation : mtError, {mbOK},
                 0);
    return result;
}

bool TViewerConvert::OptionsCnv(const QString& action)
{
    const TViewerCnvFormat format = ViewerCnvFormatOfAction(action);
    TVLOptionsCnvDlg* dlg = OptionsDlg(format);
    if (!dlg)
        return false;
    dlg->Execute(ViewerCnvOptionsKey(format, Family));
    return true;
}

void TViewerConvert::OpenInEditor(const QString& file)
{
    // The file is the editor's one argument as it stands: no shell reads it.
    if (VLLauncher().Start({EditorPath, {file}}) != VL_LAUNCH_OK)
        VLMessageDlg(VLLaunchFailedText(EditorPath), mtCustom, {mbOK}, 0);
}
