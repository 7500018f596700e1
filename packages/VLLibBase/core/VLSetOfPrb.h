// The units a sensor kind offers in choice boxes, and the mapping between a position in
// such a list and the unit code. Lists are the caller's; entries are appended.
#pragma once

#include <QStringList>

class TVLTarget;

// Appends the kind's name of each channel of the device, in channel order.
void SET_SenOfTarget(const TVLTarget& target, QStringList& list);

// Appends the short texts of the units offered for the kind (nothing for a kind
// without units).
void SET_UnitOfSensor(quint8 sensorID, QStringList& list);
// The unit code at a list position of the kind's list; 0 for a position beyond the
// list or a kind without units, so a stale choice-box index never becomes a unit code
// that the kind does not have.
quint8 SET_UnitIDOfSensor(quint8 sensorID, quint8 index);
// The position of the unit in the kind's list; 0 when it is not there.
qint8 SET_IndexOfUnitID(quint8 sensorID, quint8 unitID);

// Appends the long texts of the time units seconds to days.
void SET_UnitOfTimeLong(QStringList& list);
// 245 + position, modulo 256.
quint8 SET_UnitIDOfTime(quint8 index);
// unit - 245 for codes from 245 on; every code below gives 245, a position outside the
// list, so that a choice box shows no selection for it.
quint8 SET_IndexOfTimeUnitID(quint8 unitID);
