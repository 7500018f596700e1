/*
 * Turns the XML graph list into element records. The reader hands the parsed root to a second
 * function, which walks its children and looks up nine sub-items by name in each. An element is
 * taken whole or not at all.
 */
#include "ViewerWDLGraphList.h"

#include <stdexcept>

#include "VLCodePage.h"
#include "VLXMLParser.h"

namespace {

// Writes value only if the whole trimmed text is a number that fits 32 bits: "-3" passes, while
// "12a", an empty text and "2147483648" fail.
bool decimal(const AnsiString& text, qint32& value)
{
    const QByteArray t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const qint32 v = t.toInt(&ok, 10);
    if (ok)
        value = v;
    return ok;
}

// The fields in the order the file holds them.
constexpr const char* kFields[9] = {"Group", "GroupIdx", "GroupSubIdx", "Options", "UnitID",
                                    "ModeID", "DotID",   "LineID",      "Color"};

// The pointers must keep the order of kFields, since one index picks both name and target: 3 pairs
// "Options" with iOptions.
int* field(TVLGraphElemWDL& e, int i)
{
    int* const f[9] = {&e.iGroup,  &e.iGroupIdx, &e.iGroupSubIdx, &e.iOptions, &e.iUnitID,
                       &e.iModeID, &e.iDotID,    &e.iLineID,      &e.iColor};
    return f[i];
}

}  // namespace

QList<TVLGraphElemWDL> ViewerWDLGraphElemsOfXml(const TXMLItem& root)
{
    QList<TVLGraphElemWDL> list;
    for (int n = 0; n < root.SubItemCount(); ++n) {
        const TXMLItem& item = *root.SubItems(n);
        TVLGraphElemWDL e;
        bool ok = true;
        for (int i = 0; i < 9 && ok; ++i) {
            const int at = item.IndexOfName(kFields[i]);
            ok = at >= 0 && decimal(item.SubItems(at)->Text(), *field(e, i));
        }
        if (ok)
            list.append(e);
    }
    return list;
}

QList<TVLGraphElemWDL> ViewerWDLGraphReadXml(TVLXMLParser& parser, const QString& path)
{
    // A file that is no list document leaves the graph without elements.
    return VLXML_ReadOrEmpty(parser, path, [](TXMLItem& root) { return ViewerWDLGraphElemsOfXml(root); });
}
