/*
 * Decides which sensors can be calibrated and turns their raw values and the probe's error status
 * into display text. The functions work on the target passed in and keep no state.
 */
#include "CalibSensors.h"

#include "VLDecl.h"
#include "VLFloatFormat.h"
#include "VLTarget.h"

namespace {

bool NotTemperature(const TSensor& s)
{
    return s.iSensorID != SENSOR_ID_TMP;
}

}  // namespace

int CalibSensorCount(const TVLTarget& ATarget)
{
    // The reported number is capped so that loops over SEN stay inside the array.
    return qMin<int>(ATarget.iNumOfSen, TARGET_MAX_SEN);
}

// Differs from CalibHasButton(): types 21, 25, 29 and 30 admit a probe without getting a button,
// while 31 has a button but admits no probe.
bool CalibAdmits(const TSensor& ASensor)
{
    return ASensor.iTypeID >= 20 && ASensor.iTypeID <= 30 && NotTemperature(ASensor);
}

bool CalibHasButton(const TSensor& ASensor)
{
    switch (ASensor.iTypeID) {
    case 20:
    case 22:
    case 23:
    case 24:
    case 26:
    case 27:
    case 28:
    case 31:
        return NotTemperature(ASensor);
    default:
        return false;
    }
}

bool CalibAnyAdmitted(const TVLTarget& ATarget)
{
    for (int i = 0; i < CalibSensorCount(ATarget); ++i)
        if (CalibAdmits(ATarget.SEN[size_t(i)]))
            return true;
    return false;
}

TCalibDisplay CalibDisplayOf(const TSensor& ASensor)
{
    switch (ASensor.iSensorID) {
    case SENSOR_ID_PRS:
    case SENSOR_ID_PRS_ABS:
    case SENSOR_ID_LVL:
        return {UNIT_ID_PRS_KPA, 2};
    case SENSOR_ID_TMP:
        return {UNIT_ID_TMP_C, 2};
    case SENSOR_ID_CND:
        return {UNIT_ID_CND_US, 1};
    case SENSOR_ID_PHV:
        return {UNIT_ID_PHV_PH, 3};
    default:
        // A kind without a unit of its own here would read 0 for every value.
        return {ASensor.GetDefaultViewUnit(), 2};
    }
}

QString CalibValueText(TSensor& ASensor)
{
    if (ASensor.iValueDig >= ERR_VALUE)
        return QString();
    const TCalibDisplay d = CalibDisplayOf(ASensor);
    // The conversion takes three steps: raw value to the sensor's own unit, then to the base unit,
    // then to the display unit.
    const double value = ASensor.DigitValToSensorVal(ASensor.iValueDig);
    const double base = ASensor.SensorValToBaseVal(ASensor.iSensorUnitID, value);
    return FloatToStrF(ASensor.BaseValToUnitVal(d.UnitID, base), ffFixed, 15, d.Decimals);
}

TCalibStatus CalibStatusOf(const TVLTarget& ATarget)
{
    if (ATarget.iNumOfSen == 0)
        return {QStringLiteral("keine Sensoren"), true};
    // Bit 0x10 wins over other bits: 0x11 gives "Sonde geändert", 0x01 gives "Störung".
    if (ATarget.STATUS.iErrStatus != 0)
        return {ATarget.STATUS.iErrStatus & 0x10 ? QString::fromUtf8("Sonde geändert") : QString::fromUtf8("Störung"),
                true};
    return {};
}
