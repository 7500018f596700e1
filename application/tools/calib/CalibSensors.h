// Which sensors of a probe the calibration program works with, and what their panels
// show. A sensor is calibratable when its module is of an accepted type and it is no
// temperature sensor; the check that admits a probe accepts the modules 20 to 30, the
// buttons are given to the modules 20, 22, 23, 24, 26, 27, 28 and 31.
#pragma once

#include <QString>

class TSensor;
class TVLTarget;

// The sensors the probe reported, as far as the model holds them.
int CalibSensorCount(const TVLTarget& ATarget);
bool CalibAdmits(const TSensor& ASensor);
bool CalibHasButton(const TSensor& ASensor);
// Any sensor of the probe admits it.
bool CalibAnyAdmitted(const TVLTarget& ATarget);

// The unit and decimals a sensor's panel shows its value in: kPa for pressure and
// level, degrees Celsius, uS/cm, pH; any other kind its own default display unit.
struct TCalibDisplay {
    quint8 UnitID = 0;
    int Decimals = 0;
};
TCalibDisplay CalibDisplayOf(const TSensor& ASensor);
// The panel's text of the sensor's raw value: the value in its display unit in fixed
// notation, empty for a raw value of 65520 or more (no value).
QString CalibValueText(TSensor& ASensor);

// The status label beside the logger module: "keine Sensoren" without sensors, else
// "Sonde geändert" or "Störung" for an error status; red then, empty otherwise.
struct TCalibStatus {
    QString Text;
    bool Red = false;
};
TCalibStatus CalibStatusOf(const TVLTarget& ATarget);
