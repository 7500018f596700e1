/*
 * Turns the recording state, flag and error values of the device model into three label records of
 * text and colour. ProbeDrawStatusLabels first picks the general wording and then overwrites it
 * for type 6, so the order of its steps decides which text is shown. Nothing is kept between
 * calls.
 */
#include "ProbeStatusText.h"

#include "VLString.h"
#include "VLTarget.h"

QRgb ProbeRecStatusColor(int recStatus)
{
    switch (recStatus) {
    case 0: return 0x008080;
    case 1: return 0xFF8000;
    case 2:
    case 3: return 0x000000;
    case 4: return 0x0000FF;
    case 5: return 0x008000;
    case 6: return 0xFF0000;
    case 7: return 0x808080;
    default: return 0xFF0000;
    }
}

QString ProbeRecStatusText(const TVLTarget& t)
{
    // State 4 gets the special text only with bit 0 set, the same bit the flag label reports as
    // data held.
    if ((t.STATUS.iFlags & 0x01) && t.STATUS.iRecStatus == 4)
        return QStringLiteral("Start mit neuem Messtakt");
    return STR_RecStatus(t.STATUS.iRecStatus);
}

std::vector<TPanelLabel> ProbeDrawStatusLabels(const TVLTarget& t, bool mainDataExists)
{
    const bool iface = t.MAIN.iTypeID == 6;
    const bool data = t.STATUS.iFlags & 0x01;
    TPanelLabel rec{QStringLiteral("LABEL_REC_STATUS"), ProbeRecStatusText(t), ProbeRecStatusColor(t.STATUS.iRecStatus)};
    TPanelLabel flag{QStringLiteral("LABEL_FLAG_STATUS"),
                     data ? QStringLiteral("enthält Daten") : QStringLiteral("enthält keine Daten"), 0x000000};
    TPanelLabel err{QStringLiteral("LABEL_ERR_STATUS"), QString(), 0xFF0000};
    if (iface) {
        rec = {rec.Name, QStringLiteral("Interface Modul"), 0x0000FF, 9};
        flag = {flag.Name, QStringLiteral("(keine Aufzeichnung möglich!)"), 0xFF0000, 9, false};
    }
    // The first match wins: a device without sensors hides its error status, and an error status
    // hides the hint about data not read out.
    if (t.iNumOfSen == 0)
        err.Text = QStringLiteral("keine Sensoren");
    else if (t.STATUS.iErrStatus != 0)
        err.Text = t.STATUS.iErrStatus & 0x10 ? QStringLiteral("Sonde geändert") : QStringLiteral("Störung");
    else if (data && !mainDataExists)
        err.Text = QStringLiteral("Keine Daten ausgelesen");
    // Runs last so that it replaces whatever was chosen above; without sensors, "keine Sensoren"
    // stays.
    if (iface && t.iNumOfSen > 0)
        err = {err.Name, QStringLiteral("Aktueller Messwert"), 0x008000};
    return {rec, flag, err};
}
