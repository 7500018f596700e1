#include "VLDbsEditAP.h"

#include <QApplication>

#include "VLDbsEditAPDlgUnit.h"
#include "VLMessageService.h"

// The dialog lives for one call, and ap is overwritten only on mrOk, so a cancelled dialog leaves
// the caller's values alone.
int TVLDbsEditAP::Execute(bool aNew, TDbsAP& ap)
{
    TVLDbsEditAPDlgForm dlg(QApplication::activeWindow());
    if (aNew)
        dlg.SetDataForNew();
    else
        dlg.SetDataForEdit(ap);
    const int result = dlg.exec();
    if (result == mrOk)
        ap = dlg.GetData();
    return result;
}
