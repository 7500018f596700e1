// Writing the document of the probe programs' XML parser to a file without letting a
// failed write escape: the settings files beside a recording are written on the way
// (after every redraw, move or edit), where a full disk must not end the program.
#pragma once

#include <QString>

class TVLXMLParser;

// Saves the parser's document to path and empties the parser; false when the file could
// not be written.
bool ProbeXmlSaveAndClear(TVLXMLParser& parser, const QString& path);
