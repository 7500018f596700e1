/*
 * Fills a dialog that lives only for the call, runs it modally and copies the field back before
 * returning; a caller that wants its old number after a cancel must keep a copy.
 */
#include "VLEditREL.h"

#include <QApplication>
#include <QLabel>

#include "VLEditComp.h"
#include "VLEditRELBox.h"
#include "VLMessageService.h"
#include "VLString.h"

bool TVLEditREL::Execute(quint8 sensorID, quint8 unitID, bool isAI, const AnsiString& aliasUnit, double& value)
{
    TVLEditRELBoxForm form(QApplication::activeWindow());
    form.EditREL->SetFloat(value);
    form.LabelUnit->setText(isAI && !aliasUnit.isEmpty() ? CP_ToUnicode(aliasUnit) : STR_Unit(unitID));
    form.setWindowTitle(STR_Sensor(sensorID));
    const int result = form.exec();
    value = form.EditREL->ValueFloat();
    return result == mrOk;
}
