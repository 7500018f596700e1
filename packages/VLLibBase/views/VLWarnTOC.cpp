/*
 * Shows the notice modally and reports whether it ended with mrOk.
 */
#include "VLWarnTOC.h"

#include <QApplication>

#include "VLMessageService.h"
#include "VLWarnTOCBox.h"

bool TVLWarnTOC::Execute()
{
    TVLWarnTOCBoxForm form(QApplication::activeWindow());
    return form.exec() == mrOk;
}
