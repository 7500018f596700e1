// The options of one recording that the probe programs keep beside its data: whether
// depth-to-water values are computed per section, in the recording's options file
// (OPTIONS/APPLICATION/TOCSection).
#pragma once

#include <QString>
#include <QtGlobal>

class TVLXMLParser;

class TOptionsXml {
public:
    qint32 iTOCSection = 0;

    void SetDefaults() { iTOCSection = 0; }
    // Nothing for an empty path; false when the file could not be written.
    bool SaveToXml(TVLXMLParser& parser, const QString& path) const;
    // A missing or malformed file, or a value that is no whole number, leaves the
    // default 0. Nothing for an empty path.
    void ReadFromXML(TVLXMLParser& parser, const QString& path);
};
