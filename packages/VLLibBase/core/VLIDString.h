// Texts of event-log items that need the device model or the item's parameters: the
// sensor names of alarm events, intervals, depth-to-water settings, control values,
// alarm thresholds, debug records and the multi-channel logger's interval and table
// events. Like every code text they never fail: a code without text gives a fixed one.
#pragma once

#include <QString>
#include <QtGlobal>

#include "VLFileDecl.h"

class TVLTarget;
class TVLTarget_WDLV2;

// param1 is a channel index, a pulse length, a pressure or a Limn time, param2 an
// interval, an alarm state or a depth-to-water reference, by action code. timeText is
// the caller's date-time text of the item. An interval is packed (16 bits) unless bit 31
// marks plain seconds or the device takes 32-bit intervals (UseDelta32).
QString STR_ActionEX(quint8 actionID, qint32 param1, quint32 param2, const TVLTarget& target, const QString& timeText);
// A control value written into a channel, in the channel's display unit; the empty
// text for a channel the device does not have.
QString STR_ActionCVal(int actionID, int sensorIndex, int valueUnit, quint32 value, const TVLTarget& target);
// The 16 parameter bytes of an item: alarm thresholds (112) or a debug record (226).
QString STR_ActionARR(int actionID, const TVLFileLOGItemArr& data, const TVLTarget& target, const QString& timeText);
QString STR_ActionWDL_L(int actionID, quint32 time, quint32 param, const TVLTarget_WDLV2* target,
                        const QString& timeText);
QString STR_ActionWDL_XL(int actionID, quint32 time, quint16 param1, quint16 param2, const QString& tableName,
                         const TVLTarget_WDLV2* target, const QString& timeText);

// The name of channel index of the device in event texts ("Pegel", an alias, or
// "Analogeingang 3"); "unbekannter Sensor" for an index the device does not have.
QString STR_SensorNameOfTarget(const TVLTarget& target, int index);
