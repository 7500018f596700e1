// The German texts of the codes that come from loggers and data files (units, sensor
// kinds, device types, level modes, recording states, event-log actions), and small text
// helpers of the exports and address fields. No routine keeps state; a code outside its
// table gives a fixed fallback text, never an error.
#pragma once

#include <QString>

#include "VLCodePage.h"

enum TStrAlignment { saNone = 0, saLeft = 1, saRight = 2 };

constexpr int ALIGN_NONE = 0;
constexpr int ALIGN_LEFT = 1;
constexpr int ALIGN_RIGHT = 2;

// Unit code -> short / long unit text; the empty text for a code without one.
QString STR_Unit(quint8 unitID);
QString STR_UnitLong(quint8 unitID);

// Sensor kind -> name, column heading, code letters of the Hydra export, electrical
// range of an analog input.
QString STR_Sensor(quint8 sensorID);
QString STR_SensorShort(quint8 sensorID);
QString STR_SensorHPC(quint8 sensorID);
QString STR_SensorAI(quint8 sensorID);

// The alias name of an analog input, or the kind's name when it has none.
QString STR_SensorAI_Alias(quint8 sensorID, const AnsiString& alias);
// " [min..max unit]" with the alias range, or " [plainText]" without an alias unit.
QString STR_SensorAI_Range(const AnsiString& aliasUnit, double min, double max, const QString& plainText);
QString STR_SensorAI_AliasWithRange(quint8 sensorID, const AnsiString& alias, const AnsiString& aliasUnit,
                                    double min, double max, const QString& plainText);

QString STR_Type(quint8 typeID);
QString STR_RecStatus(qint32 status);
// Port index 0..15 -> "COM1".."COM16"; any other index the empty text.
QString STR_Port(int index);
// File error number of the run time -> text.
QString STR_IOError(int error);

// Level-mode texts; those with a sensor kind name mode 0 by the kind.
QString STR_Mode(quint8 mode);
QString STR_ModeSen(quint8 mode, quint8 sensorID);
QString STR_ModeLongSen(quint8 mode, quint8 sensorID);
QString STR_ModeSenFull(quint8 mode, quint8 sensorID);
QString STR_ModeLongIfNotNone(quint8 mode);
// Conversion kind of an analog input.
QString STR_ModeAI(quint8 kind);

// Event text of a probe-family event-log action; texts with placeholders come back
// unformatted (templates).
QString STR_Action(quint16 actionID);
// Event text of a multi-channel logger event-log action.
QString STR_ActionWDL(quint8 actionID);

// Binary digits, most significant first, without leading zeros, then padded with "0"
// in front to at least width characters.
QString STR_UInt32ToBin(quint32 value, quint8 width);
// A duration in seconds as "1 Tg. 1 Std. 1 Min. 1 s"; zero parts are left out.
QString GetDeltaStr(int seconds);

QString STR_PointToComma(const QString& text);
QString STR_CommaToPoint(const QString& text);

// Fixed-width fields of the text exports. STR_Align cuts a longer text; a fill of
// several characters can overshoot the length. STR_Expand never cuts.
QString STR_Align(const QString& text, int align, int length, const QString& fill);
QString STR_Expand(const QString& text, int length, TStrAlignment align, QChar fill);

// Display name of a probe from the identifier part of a data-file name ("VLP #4779").
QString STR_Prb(const QString& identifier);

// The four numbers joined by "." (no range check).
QString STR_IP(int ip0, int ip1, int ip2, int ip3);
// Splits a dotted text into four decimal integers (no range check). Malformed text (a
// missing "." or a part that is no decimal integer) gives false and leaves the outputs
// as they were, so an address typed by the user never reaches a caller half-parsed.
bool STR_SplitIP(const QString& text, int& ip0, int& ip1, int& ip2, int& ip3);
