/*
 * Turns a sensor kind into the ordered unit list of a choice box and converts between list
 * positions and unit codes. One table of code runs per kind feeds the list builder and both
 * converters, so they agree on the order as long as all three walk the same runs. The time units
 * bypass these tables and work by plain offset from the code for seconds.
 */
#include "VLSetOfPrb.h"

#include <span>

#include "VLDecl.h"
#include "VLString.h"
#include "VLTarget.h"

namespace {

// One run of consecutive unit codes.
struct TUnitRun {
    quint8 first;
    quint8 last;
};

// The pressure units come first and the level units follow, so the first level unit sits at the
// position equal to the number of pressure units. Swapping the runs would change what a stored
// position means.
constexpr TUnitRun PRS_UNITS[] = {{UNIT_ID_PRS_FIRST, UNIT_ID_PRS_LAST}, {UNIT_ID_LVL_FIRST, UNIT_ID_LVL_LAST}};
constexpr TUnitRun LVL_UNITS[] = {{UNIT_ID_LVL_FIRST, UNIT_ID_LVL_LAST}};
constexpr TUnitRun TMP_UNITS[] = {{UNIT_ID_TMP_FIRST, UNIT_ID_TMP_LAST}};
constexpr TUnitRun CND_UNITS[] = {{UNIT_ID_CND_FIRST, UNIT_ID_CND_LAST}};
constexpr TUnitRun PHV_UNITS[] = {{UNIT_ID_PHV_FIRST, UNIT_ID_PHV_LAST}};
constexpr TUnitRun VLT_UNITS[] = {{UNIT_ID_VLT_FIRST, UNIT_ID_VLT_LAST}};
constexpr TUnitRun AMP_UNITS[] = {{UNIT_ID_AMP_FIRST, UNIT_ID_AMP_LAST}};

// The units offered for a kind, in list order; pressure kinds also offer the levels
// because a pressure is shown as the water column it holds.
std::span<const TUnitRun> unitsOf(quint8 sensorID)
{
    switch (sensorID) {
    case SENSOR_ID_PRS:
    case SENSOR_ID_PRS_ABS: return PRS_UNITS;
    case SENSOR_ID_LVL: return LVL_UNITS;
    case SENSOR_ID_TMP: return TMP_UNITS;
    case SENSOR_ID_CND: return CND_UNITS;
    case SENSOR_ID_PHV: return PHV_UNITS;
    case SENSOR_ID_RDX:
    case SENSOR_ID_VLT:
    case SENSOR_ID_ADC_05V: return VLT_UNITS;
    case SENSOR_ID_ADC_020MA:
    case SENSOR_ID_ADC_420MA: return AMP_UNITS;
    default: return {};
    }
}

}  // namespace

void SET_SenOfTarget(const TVLTarget& target, QStringList& list)
{
    for (int i = 0; i < target.iNumOfSen && i < TARGET_MAX_SEN; ++i)
        list.append(STR_Sensor(target.SEN[size_t(i)].iSensorID));
}

void SET_UnitOfSensor(quint8 sensorID, QStringList& list)
{
    // An int counter still ends for a run whose last code is 255, where a quint8 would wrap to 0
    // and loop on.
    for (const TUnitRun& run : unitsOf(sensorID))
        for (int u = run.first; u <= run.last; ++u)
            list.append(STR_Unit(quint8(u)));
}

quint8 SET_UnitIDOfSensor(quint8 sensorID, quint8 index)
{
    int pos = index;
    for (const TUnitRun& run : unitsOf(sensorID)) {
        const int count = run.last - run.first + 1;
        if (pos < count)
            return quint8(run.first + pos);
        // The position becomes relative to the next run: position 7 after a run of 6 units is
        // entry 1 there.
        pos -= count;
    }
    return 0;
}

qint8 SET_IndexOfUnitID(quint8 sensorID, quint8 unitID)
{
    int pos = 0;
    for (const TUnitRun& run : unitsOf(sensorID)) {
        if (unitID >= run.first && unitID <= run.last)
            return qint8(pos + unitID - run.first);
        pos += run.last - run.first + 1;
    }
    // The same 0 also stands for the first unit, so the result alone does not show whether the
    // unit was found.
    return 0;
}

void SET_UnitOfTimeLong(QStringList& list)
{
    for (int u = UNIT_ID_TIM_S; u <= UNIT_ID_TIM_DAY; ++u)
        list.append(STR_UnitLong(quint8(u)));
}

quint8 SET_UnitIDOfTime(quint8 index)
{
    return quint8(UNIT_ID_TIM_S + index);
}

quint8 SET_IndexOfTimeUnitID(quint8 unitID)
{
    return unitID >= UNIT_ID_TIM_S ? quint8(unitID - UNIT_ID_TIM_S) : UNIT_ID_TIM_S;
}
