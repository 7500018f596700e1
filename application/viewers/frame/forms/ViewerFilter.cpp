/*
 * Runs one filter job from the options dialog through the progress dialog and hands the modal
 * result back to the core.
 */
#include "ViewerFilter.h"

#include <QWidget>

#include "ViewerCore.h"
#include "ViewerFilterDlg.h"
#include "ViewerOptionsFilterDlg.h"

TViewerFilter::TViewerFilter(TViewerFamily family, QWidget* owner)
    : QObject(owner), fOptions(new TOptionsFilterDlgForm(family, owner)), fProgress(new TFilterDlgForm(owner))
{
}

void TViewerFilter::Execute(TViewerCore& core, qint32 first, qint32 last, const QString& recording,
                            const QString& probe)
{
    // The filter always reads the data file, never a filtered one shown.
    if (core.IsFilterShown())
        return;
    fOptions->fFrom = first;
    fOptions->fTo = last;
    if (fOptions->Execute() != QDialog::Accepted)
        return;
    // The job must stand in FilterQDL before ShowModal, because showing the progress dialog starts
    // the action at once.
    core.SetFilterJob(fOptions->Options(), fProgress->FilterQDL);
    fProgress->SetRecording(recording, probe);
    core.FilterFinished(fProgress->ShowModal());
}
