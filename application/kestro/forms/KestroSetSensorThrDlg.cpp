/*
 * Steers the threshold wizard by a quantity number: Execute stores it, and the overrides answer
 * from it whenever the base asks about caption, kind or first page.
 */
#include "KestroSetSensorThrDlg.h"

#include "VLString.h"
#include "VLTarget.h"

TKestroSetSensorThrDlgForm::TKestroSetSensorThrDlgForm(QWidget* parent) : TSetSensorThrDlgForm(parent) {}

int TKestroSetSensorThrDlgForm::Execute(TVLTarget& target, int senID, int senIndex, int comma,
                                        const QString& settingsKey)
{
    // Must be set before the base runs, since the overrides read it.
    iSenID = senID;
    return TSetSensorThrDlgForm::Execute(target, senIndex, comma, settingsKey);
}

void TKestroSetSensorThrDlgForm::SaveToQDL()
{
    TSetSensorThrDlgForm::SaveToQDL();
    // Comes after the base's own saving, so this unit is the one that remains.
    pSensor->WRITE.ALARM.iUnitID = quint8(iAlarmUnitID);
}

bool TKestroSetSensorThrDlgForm::StartsOnThresholds() const
{
    return iSenID == 48;
}

QString TKestroSetSensorThrDlgForm::Caption() const
{
    return QStringLiteral("Alarmfunktion ") + STR_Sensor(quint8(iSenID));
}

bool TKestroSetSensorThrDlgForm::IsLevel() const
{
    return iSenID == 32;
}

quint8 TKestroSetSensorThrDlgForm::SensorKind() const
{
    return quint8(iSenID);
}

quint8 TKestroSetSensorThrDlgForm::AlarmUnit() const
{
    return pSensor->READ.OUTPUT.iUnitID;
}
