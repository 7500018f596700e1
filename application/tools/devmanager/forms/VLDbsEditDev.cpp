/*
 * Shows a dialog that lives for one call; dev changes only on mrOk, so cancelling leaves it as it
 * was.
 */
#include "VLDbsEditDev.h"

#include <QApplication>

#include "VLDbsEditDevDlgUnit.h"
#include "VLMessageService.h"

int TVLDbsEditDev::Execute(bool aNew, TDbsDev& dev)
{
    TVLDbsEditDevDlgForm dlg(QApplication::activeWindow());
    dlg.SetData(aNew, aNew ? TDbsDev{} : dev);
    const int result = dlg.exec();
    if (result == mrOk)
        dev = dlg.GetData();
    return result;
}
