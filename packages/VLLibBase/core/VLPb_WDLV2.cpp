/*
 * Holds the channels and the read and write parameters of a device and decides which display modes
 * a channel can show. The search functions visit only the first UsedSen() entries. The CanDo tests
 * combine the channel's kind with the defined parameters, and GetNextModeID uses them to step
 * through the modes.
 */
#include "VLPb_WDLV2.h"

#include "VLDecl.h"

TPbWDL::TPbWDL()
{
    Clear();
}

void TPbWDL::Clear()
{
    NumOfSen = 0;
    NumOfSenReported = 0;
    // Only the sensor ID of each entry is reset; its other fields keep their values.
    for (TSenWDL& s : SEN)
        s.SensorID = 0;
    iTypeID = 0;
    iSerialID = 0;
    Battery = 0;
    BatteryVolt = 0;
    PrsSenIdx = -1;
    PrsExist = false;
    ValueOffset = TPackedValueIdx();
    IsRec = false;
    ClearParam(READ);
    ClearParam(WRITE);
    ui8ChangeMask = 0;
}

void TPbWDL::ClearParam(TPbWDLParam& p)
{
    p.ROKUnit = 0;
    p.GOKUnit = 0;
    p.MediaDensity = WDL_MEDIA_DENSITY_DEFAULT;
    p.TS_Name.clear();
    p.TS_NameLong.clear();
    p.MP_Name.clear();
    p.MP_NameLong.clear();
    p.Name.clear();
}

void TPbWDL::SetAsRemoved()
{
    Clear();
    // Has to follow Clear, which sets the change mask to 0.
    ui8ChangeMask = WDL_PB_REMOVED;
}

// Reading consumes the changes: a second call gives 0 unless a new one was marked in between.
uint8_t TPbWDL::GetAndClearChanges()
{
    const uint8_t m = ui8ChangeMask;
    ui8ChangeMask = 0;
    return m;
}

// Not const, because the search also refreshes PrsSenIdx and PrsExist.
bool TPbWDL::ExistPrsSensor()
{
    return GetPrsSensor() >= 0;
}

int TPbWDL::CountOfPrsSensor() const
{
    int n = 0;
    for (int i = 0; i < UsedSen(); ++i)
        if (SEN[size_t(i)].IsPrsSensor())
            ++n;
    return n;
}

bool TPbWDL::ExistNormalSensor() const
{
    for (int i = 0; i < UsedSen(); ++i)
        if (!SEN[size_t(i)].IsPrsSensor())
            return true;
    return false;
}

int TPbWDL::GetIndexOfSensor(int sensorID) const
{
    for (int i = 0; i < UsedSen(); ++i)
        if (SEN[size_t(i)].SensorID == sensorID)
            return i;
    return -1;
}

int TPbWDL::GetPrsSensor()
{
    // Resetting first keeps an old index from surviving when no pressure channel is left. The
    // first match wins.
    PrsSenIdx = -1;
    for (int i = 0; i < UsedSen(); ++i)
        if (SEN[size_t(i)].IsPrsSensor()) {
            PrsSenIdx = i;
            break;
        }
    PrsExist = PrsSenIdx >= 0;
    return PrsSenIdx;
}

bool TPbWDL::IsTOCDefined() const
{
    // The first pressure channel alone decides, even if a later one has its parameters defined.
    for (int i = 0; i < UsedSen(); ++i)
        if (SEN[size_t(i)].IsPrsSensor())
            return SEN[size_t(i)].IsParamDefined();
    return false;
}

bool TPbWDL::CanDoROK(int channel) const
{
    return isPrs(channel) && paramDefined(channel);
}

bool TPbWDL::CanDoGOK(int channel) const
{
    // Needs both the GOK and the ROK defined, while CanDoNN does without the GOK.
    return isPrs(channel) && IsGOKDefined() && IsROKDefined() && paramDefined(channel);
}

bool TPbWDL::CanDoNN(int channel) const
{
    return isPrs(channel) && IsROKDefined() && paramDefined(channel);
}

bool TPbWDL::CanDoREL(int channel) const
{
    return validChannel(channel) && !isPrs(channel) && paramDefined(channel);
}

// A pressure channel with everything defined runs from NONE through ABSTICH_ROK, ABSTICH_GOK and
// NN back to NONE. Without a GOK, ABSTICH_ROK goes straight on to NN. Other channels alternate
// between NONE and RELATIVE. A mode outside the channel's cycle is returned unchanged.
int TPbWDL::GetNextModeID(int channel, int modeID) const
{
    if (isPrs(channel)) {
        switch (modeID) {
        case MODE_ID_NONE: return CanDoROK(channel) ? MODE_ID_ABSTICH_ROK : MODE_ID_NONE;
        case MODE_ID_ABSTICH_ROK:
            if (CanDoGOK(channel))
                return MODE_ID_ABSTICH_GOK;
            return CanDoNN(channel) ? MODE_ID_NN : MODE_ID_NONE;
        case MODE_ID_ABSTICH_GOK: return CanDoNN(channel) ? MODE_ID_NN : MODE_ID_NONE;
        case MODE_ID_NN: return MODE_ID_NONE;
        default: return modeID;
        }
    }
    switch (modeID) {
    case MODE_ID_NONE: return CanDoREL(channel) ? MODE_ID_RELATIVE : MODE_ID_NONE;
    case MODE_ID_RELATIVE: return MODE_ID_NONE;
    default: return modeID;
    }
}
