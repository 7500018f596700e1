#include "VLCnvXlsDlg.h"

#include <QDialog>

#include "VLCnvXls.h"
#include "VLMessageService.h"

bool CNV_PrepareXlsJob(QDialog& ADialog, TVLCnvXlsHolder& AHolder, TVLCnvXls& ACnv, bool AHeader)
{
    if (AHolder.Prepare(ACnv, AHeader))
        return true;
    // The dialog is being shown: it can only end once its loop runs.
    QMetaObject::invokeMethod(&ADialog, [&ADialog] { ADialog.done(mrCancel); }, Qt::QueuedConnection);
    return false;
}
