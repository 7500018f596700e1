// The graph-settings file of a probe-family recording (kind 13, ".XML"): the curves of
// its graph in list order, root GRAPHIC with one ELEMENT per curve. The probe programs
// and the data viewer read and write it alike; writing goes through a temporary file,
// so a failed write leaves the old file.
#pragma once

#include <QList>
#include <QString>

#include "VLGraphDesktopVLL.h"

class TVLXMLParser;
class TXMLItem;

// The elements of a loaded document in file order: every child of the root counts,
// whatever its name; its seven fields are found by name (a missing child is empty
// text). An element any of whose fields is no whole decimal number is left out; byte
// fields keep the low 8 bits.
QList<TVLGraphElemVLL> ProbeGraphElemsOfXml(const TXMLItem& root);
// The elements of the file at path; none for a file that cannot be read or parsed.
QList<TVLGraphElemVLL> ProbeGraphReadXml(TVLXMLParser& parser, const QString& path);

// The document of the elements: GRAPHIC with Num, one ELEMENT with Index each and the
// children SensorIdx, Options, UnitID, ModeID, DotID, LineID, Color in this order.
void ProbeGraphElemsToXml(const QList<TVLGraphElemVLL>& elems, TXMLItem& root);
// Writes the file; false when it could not be written (the old file then stays).
bool ProbeGraphSaveToXml(TVLXMLParser& parser, const QString& path, const QList<TVLGraphElemVLL>& elems);
