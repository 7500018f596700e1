/*
 * Packs and names trouble codes and keeps the bounded list of conditions, which refuses new
 * entries when full and does not drop old ones.
 */
#include "VLError_WDLV2.h"

int GenCode(uint8_t dtc, uint8_t spn)
{
    // The trouble code fills the high byte, so pairs never collide: 17 and 1 give 4353.
    return int(dtc) * 256 + int(spn);
}

QString STR_DTC(uint8_t dtc)
{
    switch (dtc) {
    case DTC_RESTART: return QStringLiteral("Neustart");
    case DTC_RESTART_WD: return QStringLiteral("Neustart durch Watchdog");
    case DTC_FIO_FILENOTFOUND: return QStringLiteral("Datei nicht gefunden");
    case DTC_EE_ERROR: return QStringLiteral("EEPROM-Fehler");
    case DTC_EE_CAPACITY_WRN: return QStringLiteral("EEPROM-Kapazität fast erschöpft");
    case DTC_EE_CAPACITY_ERR: return QStringLiteral("EEPROM-Kapazität erschöpft");
    default: return QString();
    }
}

// Resets to an inactive information entry, not to the NONE values.
void TVLErrorWDL::Clear()
{
    iDTC = 0;
    iSPN = 0;
    Priority = TVLErrorPrio::epINFO;
    Status = TVLErrorStatus::esINACTIVE;
}

bool TVLErrorHandlerWDL::Add(uint8_t dtc, uint8_t spn, TVLErrorPrio priority, TVLErrorStatus status)
{
    if (fList.size() >= size_t(FSP_MAX_ERROR))
        return false;
    fList.emplace_back(dtc, spn, priority, status);
    return true;
}

// The pointer leads into the vector: a later Add or Clear can invalidate it.
const TVLErrorWDL* TVLErrorHandlerWDL::Item(int index) const
{
    return index >= 0 && index < Count() ? &fList[size_t(index)] : nullptr;
}

TVLErrorWDL* TVLErrorHandlerWDL::Item(int index)
{
    return index >= 0 && index < Count() ? &fList[size_t(index)] : nullptr;
}
