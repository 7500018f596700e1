/*
 * Translates device types and port numbers into the texts and list positions of the dialogs. The
 * order of kTypes ties the functions together: the list is filled in that order, and the two index
 * functions convert between a row and its type code.
 */
#include "VLDbsTools.h"

#include "VLDecl.h"
#include "VLString.h"

namespace {

// Reordering the entries moves the list positions, and the first one is also the fallback for
// unknown types.
const struct {
    quint8 type;
    const char16_t* text;
} kTypes[] = {
    {TYPE_ID_VLP10, u"KESTRO Sonde"},
    {TYPE_ID_VLP00, u"Kompaktsonde"},
    {TYPE_ID_VLL10, u"Modulare Datenlogger Sonde"},
    {TYPE_ID_VLL30, u"Modulare Datenlogger Sonde"},
    {TYPE_ID_KRV10, u"Universal-Datenlogger"},
    {TYPE_ID_KRV30, u"Universal-Datenlogger"},
    {TYPE_ID_VLI00, u"Uebertragungsmodul"},
    {TYPE_ID_WDL00, u"Multi-Datenlogger WinCON"},
    {TYPE_ID_WDL01, u"Multi-Datenlogger WinPAC"},
};
constexpr int kTypeCount = int(sizeof kTypes / sizeof kTypes[0]);

}  // namespace

QString DBSTOOL_GetCOMName(quint8 port)
{
    if (port >= 1 && port <= 16)
        return QStringLiteral("COM%1").arg(port);
    return QStringLiteral("Standard COM");
}

quint8 DBSTOOL_GetTypeIDOfIndex(int index)
{
    return index >= 0 && index < kTypeCount ? kTypes[index].type : 0;
}

int DBSTOOL_GetIndexOfTypeID(quint8 typeID)
{
    // KRV30 gives 5. VLM10 is not listed and gives 0, the same as VLP10, so 0 does not prove a
    // match.
    for (int i = 0; i < kTypeCount; ++i)
        if (kTypes[i].type == typeID)
            return i;
    return 0;
}

void DBSTOOL_GetListOfTypeID(QStringList& list)
{
    list.clear();
    for (const auto& t : kTypes)
        list.append(STR_Type(t.type) + QStringLiteral("  ") + QString::fromUtf16(t.text));
}

QList<TVLDataSetColumn> DBSTOOL_DeviceColumns()
{
    return {{QStringLiteral("TypeIDStr"), QStringLiteral("Typ"), 56},
            {QStringLiteral("SerialID"), QStringLiteral("Serien-Nr."), 70},
            {QStringLiteral("Description"), QStringLiteral("Beschreibung"), 136},
            {QStringLiteral("Information"), QStringLiteral("Gruppe / Verwendung"), 136},
            {QStringLiteral("AccessPointStr"), QStringLiteral("zugewiesene Verbindung"), 244}};
}
