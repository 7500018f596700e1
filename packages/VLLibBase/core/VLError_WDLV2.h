// The diagnostics list of the multi-channel logger: conditions named by a trouble code
// (DTC) and a sub-code (SPN) in the manner of vehicle diagnostics, each with a priority
// and a state. The list holds at most FSP_MAX_ERROR entries.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

constexpr uint8_t DTC_NONE = 0;
constexpr uint8_t DTC_PAC_NOTOPEN = 1;
constexpr uint8_t DTC_RESTART = 16;
constexpr uint8_t DTC_RESTART_WD = 17;
constexpr uint8_t DTC_FIO_FILENOTFOUND = 32;
constexpr uint8_t DTC_COM_NOTOPEN = 48;
constexpr uint8_t DTC_EE_ERROR = 64;
constexpr uint8_t DTC_EE_CAPACITY_WRN = 65;
constexpr uint8_t DTC_EE_CAPACITY_ERR = 66;

// The drive concerned; other sub-codes pass through as they come.
constexpr uint8_t SPN_INSTALL_DRIVE = 0;
constexpr uint8_t SPN_BACKUP_DRIVE = 1;

constexpr int FSP_MAX_ERROR = 16;

enum class TVLErrorPrio : uint8_t { epNONE = 0, epINFO = 1, epWARNING = 2, epNORMALERR = 3, epFATALERR = 4 };
enum class TVLErrorStatus : uint8_t { esNONE = 0, esACTIVE = 1, esINACTIVE = 2 };

int GenCode(uint8_t dtc, uint8_t spn);
// A German text of the trouble codes that have one; the empty text otherwise.
QString STR_DTC(uint8_t dtc);

class TVLErrorWDL {
public:
    TVLErrorWDL(uint8_t dtc, uint8_t spn, TVLErrorPrio priority, TVLErrorStatus status)
        : iDTC(dtc), iSPN(spn), Priority(priority), Status(status)
    {
    }

    void Clear();
    void SetInactive() { Status = TVLErrorStatus::esINACTIVE; }
    int GetCode() const { return GenCode(iDTC, iSPN); }

    uint8_t iDTC;
    uint8_t iSPN;
    TVLErrorPrio Priority;
    TVLErrorStatus Status;
};

class TVLErrorHandlerWDL {
public:
    void Clear() { fList.clear(); }
    // A seventeenth entry is ignored; false then.
    bool Add(uint8_t dtc, uint8_t spn, TVLErrorPrio priority, TVLErrorStatus status);
    int Count() const { return int(fList.size()); }
    // Entries 0..Count()-1; nullptr for any other index.
    const TVLErrorWDL* Item(int index) const;
    TVLErrorWDL* Item(int index);

private:
    std::vector<TVLErrorWDL> fList;
};
