/*
 * Converts between the curve list of a graph and its XML document. Reading takes each child of the
 * root, parses its seven fields as strict decimals and appends an element only when all of them
 * pass. Writing clears the caller's parser, builds the tree in its root and hands it to
 * ProbeXmlSaveAndClear, so whatever the parser held before is lost.
 */
#include "ProbeGraphFile.h"

#include <stdexcept>

#include "ProbeXmlSave.h"
#include "VLXMLParser.h"

namespace {

// A decimal whole number of 32 bits, blanks around it allowed; nothing else.
bool decimal(const AnsiString& text, qint32& value)
{
    const QByteArray t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const qint32 v = t.toInt(&ok, 10);
    // The caller's value is written only on success.
    if (ok)
        value = v;
    return ok;
}

const AnsiString childText(const TXMLItem& elem, const char* name)
{
    const int i = elem.IndexOfName(name);
    return i >= 0 ? elem.SubItems(i)->Text() : AnsiString();
}

}  // namespace

QList<TVLGraphElemVLL> ProbeGraphElemsOfXml(const TXMLItem& root)
{
    QList<TVLGraphElemVLL> list;
    for (int n = 0; n < root.SubItemCount(); ++n) {
        const TXMLItem& item = *root.SubItems(n);
        // The positions in f follow names, not the order in which the children are written; the
        // assignments below depend on it.
        qint32 f[7] = {};
        const char* const names[7] = {"SensorIdx", "ModeID", "UnitID", "Color", "LineID", "DotID", "Options"};
        bool ok = true;
        // Stops at the first bad field; a missing child yields empty text, which fails as well.
        for (int i = 0; i < 7 && ok; ++i)
            ok = decimal(childText(item, names[i]), f[i]);
        if (!ok)
            continue;
        TVLGraphElemVLL e;
        e.iSensorIdx = f[0];
        e.iModeID = quint8(f[1]);
        e.iUnitID = quint8(f[2]);
        e.iColor = f[3];
        e.iLineID = quint8(f[4]);
        e.iDotID = quint8(f[5]);
        e.iOptions = f[6];
        list.append(e);
    }
    return list;
}

QList<TVLGraphElemVLL> ProbeGraphReadXml(TVLXMLParser& parser, const QString& path)
{
    // A file that is no settings document gives no elements; the defaults follow.
    return VLXML_ReadOrEmpty(parser, path, [](TXMLItem& root) { return ProbeGraphElemsOfXml(root); });
}

void ProbeGraphElemsToXml(const QList<TVLGraphElemVLL>& elems, TXMLItem& root)
{
    root.SetName("GRAPHIC");
    // Num and Index are not read back: ProbeGraphElemsOfXml goes by the position of the children,
    // so the list order alone decides.
    root.Params().Add("Num", QByteArray::number(elems.size()));
    for (int i = 0; i < elems.size(); ++i) {
        const TVLGraphElemVLL& e = elems.at(i);
        TXMLItem* item = root.New();
        item->SetName("ELEMENT");
        item->Params().Add("Index", QByteArray::number(i));
        const std::pair<const char*, qint32> fields[] = {{"SensorIdx", e.iSensorIdx}, {"Options", e.iOptions},
                                                         {"UnitID", e.iUnitID},       {"ModeID", e.iModeID},
                                                         {"DotID", e.iDotID},         {"LineID", e.iLineID},
                                                         {"Color", e.iColor}};
        for (const auto& [name, value] : fields) {
            TXMLItem* c = item->New();
            c->SetName(name);
            c->SetText(QByteArray::number(value));
        }
    }
}

bool ProbeGraphSaveToXml(TVLXMLParser& parser, const QString& path, const QList<TVLGraphElemVLL>& elems)
{
    // Checked before Clear, so an empty path leaves the parser's content as it was.
    if (path.isEmpty())
        return false;
    parser.Clear();
    ProbeGraphElemsToXml(elems, *parser.GetRoot());
    return ProbeXmlSaveAndClear(parser, path);
}
