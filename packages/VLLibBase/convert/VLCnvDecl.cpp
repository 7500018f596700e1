/*
 * Turns converter status codes into German messages, composes the registry-style keys of the
 * export settings and vets file names built from outside input. The functions share no state and
 * can be called in any order.
 */
#include "VLCnvDecl.h"

QString GetCnvError(int ACode)
{
    switch (ACode) {
    case CNV_OK: return QStringLiteral("OK");
    case CNV_ERR_NO_DTA: return QStringLiteral("Keine Datei mit Messdaten gefunden");
    case CNV_ERR_REC_SIZE: return QStringLiteral("Ungültige Datensatzgröße");
    case CNV_ERR_DEV: return QStringLiteral("DEV Datei enthält keine Sensoren");
    case CNV_ERR_EMPTY: return QStringLiteral("Die Messdatendatei ist leer ");
    case CNV_ERR_DTA: return QStringLiteral("DEV Datei fehlerhaft");
    case CNV_ERR_NOT_ABSTICH:
        return QStringLiteral("Konvertierung nicht möglich, da Pegelwerte\r\nnicht als Abstich vorliegen.");
    case CNV_ERR_FORMAT: return QStringLiteral("Formatdatei fehlt oder ist fehlerhaft");
    case CNV_ERR_WRITE: return QStringLiteral("Fehler beim Schreiben der Datei");
    default: return QStringLiteral("Unbekannter Fehler");
    }
}

QString CNV_OptionsKey(const QString& AKind, const QString& AFamily)
{
    // Both parts are joined as they come, so kind "TXT" with family "QDL" ends the key in
    // "CNV\TXT\QDL".
    return QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\CNV\\") + AKind + u'\\' + AFamily;
}

QString TAB_OptionsKey(const QString& AFamily)
{
    return QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\TAB\\") + AFamily;
}

bool CNV_IsSafeFileName(const QString& AName)
{
    // Two dots are refused anywhere, so "a..b" fails too, while "a.txt" passes.
    if (AName.isEmpty() || AName.contains(QStringLiteral("..")))
        return false;
    // One hit rejects the whole name and nothing is replaced; "ä" (0xE4) lies above both control
    // ranges and passes.
    for (const QChar c : AName)
        if (c == u'/' || c == u'\\' || c.unicode() < 32 || c.unicode() == 127 ||
            (c.unicode() >= 0x80 && c.unicode() < 0xA0))
            return false;
    return true;
}
