// Where a new curve of the probe-family graphs takes its look from: the colour of its
// channel kind, the built-in element (line 1, dot 2, lines on), and the per-user
// defaults per channel kind and display mode that the element dialog stores and every
// program of the family (probe, two-channel probe, data viewer) reads.
#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QtGlobal>

#include "VLGraphDesktopVLL.h"

// The per-user element defaults of the whole suite.
inline constexpr QLatin1StringView KeySetupGrp{"SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\GRP"};

// Bits of an element's options.
constexpr qint32 GRP_OPT_LINES = 0x01;
constexpr qint32 GRP_OPT_SHOWN = 0x02;
constexpr qint32 GRP_OPT_BIGSYM = 0x04;

// Blue for pressure and level, red temperature, magenta conductivity, olive pH, green
// voltage and analog inputs, maroon for any other kind (0x00BBGGRR).
qint32 GetGrpAutoColor(quint8 sensorID);
// The built-in element: unit and mode as given, line 1, dot 2, the kind's colour, lines
// on. The channel index is the caller's; the index argument is not used.
void LoadDefaultElem(int index, quint8 sensorID, quint8 unitID, quint8 modeID, TVLGraphElemVLL& elem);

// The prefix of the value names of a kind and mode: kind 16, mode 2 give "102_".
QString GraphElemRegPrefix(quint8 sensorID, quint8 modeID);
// The stored default of the kind and mode into elem (its five fields and the mode);
// false and elem unchanged unless all five values are stored as whole numbers.
bool LoadGraphElemFromRegistry(quint8 sensorID, quint8 modeID, TVLGraphElemVLL& elem,
                               const QString& key = QString(KeySetupGrp));
// Stores the element as the default of the kind and mode, its options without the
// shown bit and without the bits from 8 on; false when the settings could not be
// written.
bool SaveGraphElemToRegistry(quint8 sensorID, quint8 modeID, const TVLGraphElemVLL& elem,
                             const QString& key = QString(KeySetupGrp));
