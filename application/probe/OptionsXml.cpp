/*
 * Writes one option of a recording to a small XML file and reads it back. Both methods borrow the
 * caller's parser, and clear it before use, so nothing else may be kept in it across a call.
 */
#include "OptionsXml.h"

#include <stdexcept>

#include "ProbeXmlSave.h"
#include "VLXMLParser.h"

bool TOptionsXml::SaveToXml(TVLXMLParser& parser, const QString& path) const
{
    // With no file to write to, this counts as success and leaves the parser alone.
    if (path.isEmpty())
        return true;
    parser.Clear();
    TXMLItem* root = parser.GetRoot();
    root->SetName("OPTIONS");
    TXMLItem* app = root->New();
    app->SetName("APPLICATION");
    TXMLItem* toc = app->New();
    toc->SetName("TOCSection");
    toc->SetText(QByteArray::number(iTOCSection));
    return ProbeXmlSaveAndClear(parser, path);
}

void TOptionsXml::ReadFromXML(TVLXMLParser& parser, const QString& path)
{
    // Returns before the reset below, so an empty path keeps the value held and does not set it to
    // 0.
    if (path.isEmpty())
        return;
    iTOCSection = 0;
    parser.Clear();
    try {
        parser.LoadFromFile(path);
        TXMLItem* root = parser.GetRoot();
        const int a = root->IndexOfName("APPLICATION");
        TXMLItem* app = a >= 0 ? root->SubItems(a) : nullptr;
        // A missing APPLICATION gives -1 here as a missing TOCSection does, so both end at the
        // default.
        const int t = app ? app->IndexOfName("TOCSection") : -1;
        if (t >= 0) {
            bool ok = false;
            // Blanks around the number are allowed: " 1 " reads as 1, while "1x" fails the
            // conversion and leaves 0.
            const int v = app->SubItems(t)->Text().trimmed().toInt(&ok);
            if (ok)
                iTOCSection = v;
        }
    } catch (const std::exception&) {
        iTOCSection = 0;
    }
    // Reached after a failed load too, so no half-read tree stays in the shared parser.
    parser.Clear();
}
