/*
 * Runs the clock warning modally and passes its result on.
 */
#include "VLWarnSystime.h"

#include <QApplication>

#include "VLWarnSystimeDlg.h"

int TVLWarnSystime::Execute()
{
    TVLWarnSystimeDlgForm form(QApplication::activeWindow(), TimeZone);
    return form.exec();
}
