// The alarm threshold wizard of the two-channel probe: the probe program's wizard
// handed a quantity (32 level, 48 temperature) and a channel index rather than
// deciding by the channel's sensor. Thresholds are entered in the channel's display
// unit, and that unit goes into the alarm set with them.
#pragma once

#include "SetSensorThrDlg.h"

class TKestroSetSensorThrDlgForm : public TSetSensorThrDlgForm {
    Q_OBJECT
public:
    explicit TKestroSetSensorThrDlgForm(QWidget* parent = nullptr);

    // Shown modally on channel senIndex as quantity senID; 1 on "&Programmieren".
    int Execute(TVLTarget& target, int senID, int senIndex, int comma, const QString& settingsKey);

    int iSenID = 32;
    int& iAlarmUnitID = iThrUnitID;
    int& iAlarmModeID = iThrModeID;

protected:
    void SaveToQDL() override;
    bool StartsOnThresholds() const override;
    QString Caption() const override;
    bool IsLevel() const override;
    quint8 SensorKind() const override;
    quint8 AlarmUnit() const override;
};
