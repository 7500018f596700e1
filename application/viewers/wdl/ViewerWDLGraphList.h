// The WDL viewer's graph list file as it reads it (root GRAPHIC, one ELEMENT per curve
// with its nine fields, despite its ".JSON" name); writing, the check against the
// logger, the automatic list and the texts are the logger family's shared graph-list
// routines (TandorV2GraphList).
#pragma once

#include <QList>
#include <QString>

#include "VLDesktop_WDLV2.h"

class TVLXMLParser;
class TXMLItem;

// The elements of a loaded document in file order: every child of the root counts,
// whatever its name, and neither the root's name nor "Num" or "Index" is looked at. An
// element lacking one of its nine fields, or with one that is no whole decimal number,
// is left out.
QList<TVLGraphElemWDL> ViewerWDLGraphElemsOfXml(const TXMLItem& root);
// The elements of the file at path; none for a file that cannot be read or parsed.
QList<TVLGraphElemWDL> ViewerWDLGraphReadXml(TVLXMLParser& parser, const QString& path);
