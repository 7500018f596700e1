/*
 * Runs the dialog modally and stores the field's number before reporting how the dialog ended.
 */
#include "VLEditTOC.h"

#include <QApplication>

#include "VLEditComp.h"
#include "VLEditTOCBox.h"
#include "VLMessageService.h"

bool TVLEditTOC::Execute()
{
    TVLEditTOCBoxForm form(QApplication::activeWindow());
    const int result = form.exec();
    Value = form.EditTOC->ValueFloat();
    return result == mrOk;
}
