// The WDL viewer's graph element list without a window: the list file (root GRAPHIC,
// one ELEMENT per curve with its nine fields, despite its ".JSON" name), the check of a
// list read from a file against the logger, the automatic list of all recorded channels
// in the curve palette, and the three texts of an element (list entry, value axis, hint).
#pragma once

#include <QList>
#include <QString>
#include <vector>

#include "VLDesktop_WDLV2.h"

class TSenWDL;
class TVLTarget_WDLV2;
class TVLXMLParser;
class TXMLItem;

// The elements of a loaded document in file order: every child of the root counts,
// whatever its name, and neither the root's name nor "Num" or "Index" is looked at. An
// element lacking one of its nine fields, or with one that is no whole decimal number,
// is left out.
QList<TVLGraphElemWDL> ViewerWDLGraphElemsOfXml(const TXMLItem& root);
// The elements of the file at path; none for a file that cannot be read or parsed.
QList<TVLGraphElemWDL> ViewerWDLGraphReadXml(TVLXMLParser& parser, const QString& path);
// Writes GRAPHIC with Num and one ELEMENT with Index and the fields Group, GroupIdx,
// GroupSubIdx, Options, UnitID, ModeID, DotID, LineID, Color each; false when the file
// could not be written (the old file then stays).
bool ViewerWDLGraphSaveToXml(TVLXMLParser& parser, const QString& path, const std::vector<TVLGraphElemWDL>& elems);

// The channel an element names when it exists and is recorded; nullptr otherwise.
const TSenWDL* ViewerWDLGraphChannel(TVLTarget_WDLV2& target, const TVLGraphElemWDL& elem);
// The main list anew from the init list: each element whose channel exists and is
// recorded, in order; the init list emptied.
void CheckGraphicList(TVLTarget_WDLV2& target);
// The automatic list: the recorded probe channels port by port, then the recorded
// analog and the recorded digital inputs, at most WDL_GRAPHIC_MAX_ELEMS, each in the
// palette colour of its place, line width 1, symbol 1, lines joined and shown. A level
// channel that can show the depth below top of casing gets that mode.
std::vector<TVLGraphElemWDL> CreateGraphicList(TVLTarget_WDLV2& target);

// "Analog-IN[n+1] ", "Digital-IN[n+1] ", "Sonde" + port name + ", "; "unbekannter
// Sensor" without a channel.
QString GetGraphicListStr(TVLTarget_WDLV2& target, const TVLGraphElemWDL& elem);
// The value axis's caption: the list text with the alias (and its unit) or the kind and
// unit.
QString GetGraphicAxisStr(TVLTarget_WDLV2& target, const TVLGraphElemWDL& elem);
// The hint: inputs numbered from 0, with their alias texts; for a probe channel its
// long mode or kind text.
QString GetGraphicHintStr(TVLTarget_WDLV2& target, const TVLGraphElemWDL& elem);
// The second line of a list entry: the long mode or kind text of a probe channel, the
// alias or kind text of an input.
QString GetGraphicListLine2(TVLTarget_WDLV2& target, const TVLGraphElemWDL& elem);
