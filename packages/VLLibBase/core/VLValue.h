// Conversion of numbers between a unit code and the base unit of its group (0.1 mm of
// water for pressure and level, 0.001 °C, nS/cm, 0.001 pH, mV, µA, s), pressure to water
// column, conductivity to its 20 °C reference, and the five level modes. Nothing here
// fails loudly: a unit without a conversion or a floating-point fault gives 0.
#pragma once

#include <QtGlobal>

#include "VLDecl.h"

// Unit value -> base value and back. Pressure units become the height of the water
// column of the given density (g/m³); a device model that carries the density of its
// own file passes it, everything else follows the process-wide DENSITY.
double VALUE_SensorValToBaseVal(quint8 unitID, double value, double density = DENSITY);
double VALUE_BaseValToUnitVal(quint8 unitID, double value, double density = DENSITY);
// Through the base value; units of different groups pass the base value unchanged,
// so a pressure converted to a level unit yields the water column.
double VALUE_UnitValToUnitVal(quint8 fromUnitID, quint8 toUnitID, double value, double density = DENSITY);

// The base unit code of the unit's group; 0 for a unit without group.
quint8 VALUE_GetBaseUnit(quint8 unitID);

// Pressure in Pa <-> level in 0.1 mm of a water column of the given density (g/m³).
double VALUE_Prs2Level(double pressure, double density = DENSITY);
double VALUE_Level2Prs(double level, double density = DENSITY);

// A density as device files store it (g/m³); an implausible one (outside 100001 to
// 9999999) gives DENSITY_DEFAULT.
double VALUE_GetValidDensity(qint32 density);

// Conductivity <-> conductivity referred to 20 °C.
double VALUE_LF_to_LF20(double value);
double VALUE_LF20_to_LF(double value);

// Level modes: the value as shown in the mode, and back. ONE and TWO are the channel's
// reference parameters, ROK and GOK the heights of casing top and ground, all in the
// value's unit. Modes of 5 and above show the value as it is.
double VALUE_UnitValToOptionVal(quint8 mode, double value, double one, double two, double rok, double gok);
double VALUE_OptionValToUnitVal(quint8 mode, double shown, double one, double two, double rok, double gok);

// a × b and a ÷ b with the conduct of the conversions: a result that is not a finite
// number (overflow, division by zero, invalid operation) gives 0.
double VALUE_Mul(double a, double b);
double VALUE_Div(double a, double b);
