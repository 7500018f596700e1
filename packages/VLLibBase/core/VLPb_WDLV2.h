// A probe port of the multi-channel logger: the serial bus with at most one probe of up
// to 8 channels, the port's well data (ground level, top of casing, medium density,
// names), its change bits, and the display-mode cycle its channels allow.
#pragma once

#include <array>
#include <cstdint>

#include "VLCodePage.h"
#include "VLSen_WDLV2.h"

// Bit 7 of the change bits: the probe was taken off the port.
constexpr uint8_t WDL_PB_REMOVED = 0x80;
constexpr int WDL_MEDIA_DENSITY_DEFAULT = 999800;

struct TPbWDLParam {
    int GOK = 0;
    int GOKUnit = 0;  // 0 = not defined
    double GOKInBaseUnit = 0;
    int ROK = 0;
    int ROKUnit = 0;
    double ROKInBaseUnit = 0;
    int MediaDensity = WDL_MEDIA_DENSITY_DEFAULT;  // 1e-6 kg/l
    AnsiString TS_Name;
    AnsiString TS_NameLong;
    AnsiString MP_Name;
    AnsiString MP_NameLong;
    AnsiString Name;
};

class TPbWDL {
public:
    TPbWDL();
    TPbWDL(const TPbWDL&) = delete;
    TPbWDL& operator=(const TPbWDL&) = delete;

    void Clear();
    static void ClearParam(TPbWDLParam& param);

    bool IsChangedPB() const { return ui8ChangeMask != 0; }
    bool IsRemoved() const { return (ui8ChangeMask & WDL_PB_REMOVED) != 0; }
    void SetAsRemoved();
    uint8_t GetAndClearChanges();

    // Over the channels 0..NumOfSen-1 (NumOfSen taken as at most 8).
    bool ExistPrsSensor();
    int CountOfPrsSensor() const;
    bool ExistNormalSensor() const;
    int GetIndexOfSensor(int sensorID) const;
    // Also sets PrsSenIdx and PrsExist from the channels.
    int GetPrsSensor();

    bool IsTOCDefined() const;
    bool IsROKDefined() const { return READ.ROKUnit != 0; }
    bool IsGOKDefined() const { return READ.GOKUnit != 0; }
    // A channel index outside the probe can do nothing.
    bool CanDoROK(int channel) const;
    bool CanDoGOK(int channel) const;
    bool CanDoNN(int channel) const;
    bool CanDoREL(int channel) const;
    int GetNextModeID(int channel, int modeID) const;

    // The channels in use: 0..NumOfSen-1, bounded by the 8 the port holds.
    int UsedSen() const { return NumOfSen < 0 ? 0 : (NumOfSen > WDL_MAX_SEN_PB ? WDL_MAX_SEN_PB : NumOfSen); }
    // The values a reply of all channels' values carries for the port: one per sensor
    // the probe reported, also for a probe of more sensors than the port holds (whose
    // values are passed over, but take their place before the next port's).
    int PolledSen() const { return NumOfSenReported > WDL_MAX_SEN_PB ? NumOfSenReported : UsedSen(); }

    uint8_t iTypeID = 0;  // 0 = no probe
    uint16_t iSerialID = 0;
    int Battery = 0;
    int BatteryVolt = 0;
    int NumOfSen = 0;
    // The sensors the probe reported, even beyond the 8 the port holds (NumOfSen then 0).
    int NumOfSenReported = 0;
    int PrsSenIdx = -1;
    bool PrsExist = false;
    TPackedValueIdx ValueOffset;
    bool IsRec = false;
    std::array<TSenWDL, WDL_MAX_SEN_PB> SEN;
    TPbWDLParam READ;
    TPbWDLParam WRITE;
    uint8_t ui8ChangeMask = 0;

private:
    bool validChannel(int channel) const { return channel >= 0 && channel < UsedSen(); }
    bool isPrs(int channel) const { return validChannel(channel) && SEN[size_t(channel)].IsPrsSensor(); }
    bool paramDefined(int channel) const { return validChannel(channel) && SEN[size_t(channel)].IsParamDefined(); }
};
