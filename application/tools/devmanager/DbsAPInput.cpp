/*
 * Converts an access point to the dialog's text fields and back, and checks the fields in between.
 * A dialog opens with DbsAPFieldsForNew or DbsAPFieldsForEdit; on OK, DbsCheckAPFields has to pass
 * before DbsAPFromFields, which converts without reporting errors.
 */
#include "DbsAPInput.h"

#include "VLString.h"

namespace {

// A field of digits that holds a number from lo to hi.
bool InRange(const QString& text, int lo, int hi)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // Signs are refused along with letters, so "-1" and "+5" fail here, while " 80 " passes
    // because the blanks were trimmed.
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    bool ok = false;
    // The flag turns false for more digits than a qlonglong can hold, so an overlong entry counts
    // as out of range.
    const qlonglong v = t.toLongLong(&ok);
    return ok && v >= lo && v <= hi;
}

}  // namespace

const QStringList& DbsAPComList()
{
    static const QStringList list = [] {
        QStringList l{QStringLiteral("Standard COM")};
        for (int i = 1; i <= 16; ++i)
            l << QStringLiteral("COM%1").arg(i);
        return l;
    }();
    return list;
}

int DbsAPComIndex(quint8 comPort)
{
    // Entry 0 is the standard port, so port number and list position coincide: 16 gives entry 16,
    // and 17 falls back to 0.
    return comPort <= 16 ? comPort : 0;
}

TDbsAPFields DbsAPFieldsForNew()
{
    TDbsAPFields f;
    f.IPParts = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    f.Port = QStringLiteral("4040");
    return f;
}

TDbsAPFields DbsAPFieldsForEdit(const TDbsAP& ap)
{
    // Starts from the fields of a new access point, so whatever the stored one does not supply has
    // a usable text. If the address is empty or cannot be split, the stored port is passed over as
    // well.
    TDbsAPFields f = DbsAPFieldsForNew();
    f.ComIndex = DbsAPComIndex(ap.COMPort);
    if (ap.AccessType == ACCESSTYPE_IP) {
        f.TcpIp = true;
        int p[4] = {0, 0, 0, 0};
        if (!ap.IP.isEmpty() && STR_SplitIP(ap.IP, p[0], p[1], p[2], p[3])) {
            for (int i = 0; i < 4; ++i)
                f.IPParts[size_t(i)] = QString::number(p[i]);
            f.Port = QString::number(ap.Port);
        }
    }
    f.Info = ap.Info.left(DBS_AP_TEXT_MAX);
    f.Loc = ap.Loc.left(DBS_AP_TEXT_MAX);
    return f;
}

// Fills the values of the chosen mode and leaves the other mode's at their defaults: a serial
// access point has an empty IP and Port 0. URL stays empty, so a caller that wants to keep it must
// carry it over.
TDbsAP DbsAPFromFields(const TDbsAPFields& f)
{
    TDbsAP ap;
    if (f.TcpIp) {
        ap.AccessType = ACCESSTYPE_IP;
        int p[4];
        for (int i = 0; i < 4; ++i)
            p[i] = f.IPParts[size_t(i)].trimmed().toInt();
        ap.IP = STR_IP(p[0], p[1], p[2], p[3]);
        ap.Port = f.Port.trimmed().toInt();
    } else {
        ap.AccessType = ACCESSTYPE_USB;
        // A combo box without a selection reports -1, which becomes 0, the standard port.
        ap.COMPort = quint8(qBound(0, f.ComIndex, 16));
    }
    ap.Info = f.Info.left(DBS_AP_TEXT_MAX);
    ap.Loc = f.Loc.left(DBS_AP_TEXT_MAX);
    return ap;
}

TDbsAPCheck DbsCheckAPFields(const TDbsAPFields& f)
{
    TDbsAPCheck c;
    if (!f.TcpIp)
        return c;
    // The address is checked before the port, and the first error ends the check, so one message
    // appears even if both are wrong.
    for (int i = 0; i < 4; ++i)
        if (!InRange(f.IPParts[size_t(i)], 0, 255)) {
            c.Field = TDbsAPCheck::IPPart;
            // The first address field takes the focus, whichever was wrong.
            c.IPIndex = 0;
            c.Message = QString::fromUtf8("Die IP-Adresse ist ungültig !");
            return c;
        }
    if (!InRange(f.Port, 1, 65535)) {
        c.Field = TDbsAPCheck::Port;
        c.Message = QString::fromUtf8("Die Port-Nummer ist ungültig ! \r\n(gültiger Bereich 1..65535)");
    }
    return c;
}
