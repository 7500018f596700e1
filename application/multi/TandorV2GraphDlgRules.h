// What the two graph element dialogs of the logger program show and take: the choices
// of an element (colour, width line, symbol line, lines, big symbols, unit and mode
// lines) read from an element and written back on OK, and the mode and unit lists of a
// probe channel. The dialogs' widgets only show these values.
#pragma once

#include <QStringList>

#include "VLDesktop_WDLV2.h"

class TPbWDL;
class TSenWDL;

namespace TandorV2 {

struct TGraphDlgValues {
    int Color = 0;
    int WidthLine = 0;   // 0..6
    int SymbolLine = 0;  // 0..5 in the selection dialog, 0..9 in the edit dialog
    bool Lines = false;
    bool BigSymbols = false;
    int UnitLine = -1;  // probe channels only
    int ModeLine = 0;
};

// The mode lines of a probe channel: "Pegel über Sensor", then the depth and level modes
// its references allow; empty for a channel without pressure.
QStringList GraphModeLines(const TPbWDL& port, int channel);
// Modes 0, 2, 3, 4 of lines 0..3 and back; an unknown mode is line 0.
int GraphModeOfLine(int line);
int GraphLineOfMode(int modeID);
// The display units of the channel's sensor kind and the line of a unit (-1: none).
QStringList GraphUnitLines(const TSenWDL& sensor);
int GraphLineOfUnit(const TSenWDL& sensor, int unitID);

// "Grafiksensor auswählen" on OK: the choices into a new element (shown).
void SelectGraphApply(const TGraphDlgValues& v, const TSenWDL* probeChannel, TVLGraphElemWDL& e);
// "Grafik Einstellungen": the element's choices when the dialog opens and on OK.
TGraphDlgValues EditGraphShow(const TVLGraphElemWDL& e, const TSenWDL* probeChannel);
void EditGraphApply(const TGraphDlgValues& v, const TSenWDL* probeChannel, TVLGraphElemWDL& e);

}  // namespace TandorV2
