/*
 * Saves a parser's document, turns a std::exception into false and clears the parser either way.
 */
#include "ProbeXmlSave.h"

#include <stdexcept>

#include "VLXMLParser.h"

bool ProbeXmlSaveAndClear(TVLXMLParser& parser, const QString& path)
{
    bool ok = true;
    try {
        parser.SaveToFile(path);
    } catch (const std::exception&) {
        ok = false;
    }
    parser.Clear();
    return ok;
}
