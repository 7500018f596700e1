/*
 * Turns the reader's exit codes into German texts and joins text and number into the message for
 * the operator.
 */
#include "HandheldUtility.h"

QString GetTDSErrorStr(int code)
{
    switch (code) {
    case 100: return QStringLiteral("falsche oder fehlende Parameter");
    case 101: return QString::fromUtf8("Pfad ungültig");
    case 102: return QStringLiteral("ActiveSync/WMC nicht installiert oder nicht gefunden.");
    case 103: return QString::fromUtf8("Kein Handgerät gefunden");
    case 104: return QStringLiteral("Fehler beim Beenden der Verbindung");
    case 105: return QStringLiteral("Fehler beim Lesen der Datei mainopt.xml");
    case 106: return QStringLiteral("Fehler beim Lesen der Dateiliste");
    case 107: return QStringLiteral("Keine Daten zum Auslesen vorhanden.");
    case 108: return QStringLiteral("Fehler beim Auslesen von Messdaten");
    case 109: return QStringLiteral("Abbruch durch Anwender");
    default: return QString();
    }
}

QString TDSExitText(int code)
{
    // A code without a text still reaches the operator as a number: 5 gives " (5)", where the
    // empty text leaves the blank in front.
    return GetTDSErrorStr(code) + QStringLiteral(" (%1)").arg(code);
}
