/*
 * Builds ready-made channels and probe states from a fixed table. VLSimProbe_Channel finds a row
 * by name and copies it into a channel, varying the serial id and phase with the index;
 * VLSimProbe_Preset chooses the names for a probe type and has that function build each channel.
 */
#include "VLSimProbePresets.h"

namespace VLSimProbe {

namespace {

// The rows of KINDS are filled by position, so a new field has to go in the same place in each
// row.
struct TKind
{
    // The lookup takes the first match and ignores case, so names must differ in more than case.
    const char* sName;
    uint8_t iSensorID;
    uint8_t iModule;
    uint8_t iUnit;
    uint8_t iSize;
    uint32_t iDigits;
    // Limits in sensor units: tmp counts 0.1 degC, so -200 to 800 is -20.0 to 80.0 degC.
    int32_t iMin;
    int32_t iMax;
    double dBaseFactor;  // base units per sensor unit
    uint8_t iViewUnit;
    // 0x72 is length 7 with 2 decimals.
    uint8_t iViewFormat; // (length << 4) | decimals
    double dLevel, dSwing, dPeriod;
};

// Pressure in mbar (one mbar is 101.99 tenths of a millimetre of water), level in mm,
// temperature in 0.1 degC, conductivity in uS/cm, pH in 0.01, voltages in mV, currents in uA.
const TKind KINDS[] = {
    {"prs", SENSOR_ID_PRS, 16, 20, 2, 50000, 0, 1000, 101.99, 36, 0x72, 0.40, 0.05, 44712.0},
    {"prsabs", SENSOR_ID_PRS_ABS, 16, 20, 2, 50000, 0, 2000, 101.99, 36, 0x72, 0.55, 0.03, 44712.0},
    {"lvl", SENSOR_ID_LVL, 16, 33, 2, 50000, 0, 10000, 10.0, 36, 0x72, 0.40, 0.05, 44712.0},
    {"tmp", SENSOR_ID_TMP, 16, 50, 2, 50000, -200, 800, 100.0, 51, 0x52, 0.30, 0.02, 86400.0},
    {"cnd", SENSOR_ID_CND, 22, 67, 2, 40000, 0, 2000, 1000.0, 67, 0x60, 0.35, 0.05, 604800.0},
    {"ph", SENSOR_ID_PHV, 26, 81, 2, 40000, 0, 1400, 10.0, 83, 0x42, 0.50, 0.02, 172800.0},
    {"rdx", SENSOR_ID_RDX, 27, 145, 2, 40000, -1000, 1000, 1.0, 145, 0x60, 0.55, 0.05, 172800.0},
    {"vlt", SENSOR_ID_VLT, 16, 145, 2, 40000, 0, 20000, 1.0, 148, 0x31, 0.60, 0.01, 604800.0},
    {"ai020", SENSOR_ID_ADC_020MA, 31, 152, 2, 20000, 0, 20000, 1.0, 153, 0x52, 0.45, 0.10, 86400.0},
    {"ai420", SENSOR_ID_ADC_420MA, 31, 152, 2, 20000, 4000, 20000, 1.0, 153, 0x52, 0.45, 0.10, 86400.0},
    {"ai05", SENSOR_ID_ADC_05V, 31, 145, 2, 20000, 0, 5000, 1.0, 148, 0x52, 0.45, 0.10, 86400.0},
    {"dig", SENSOR_ID_DIG, 31, 0, 1, 1, 0, 1, 1.0, 0, 0x10, 0.50, 0.45, 7200.0},
};

}  // namespace

QStringList VLSimProbe_ChannelNames()
{
    QStringList l;
    for (const TKind& k : KINDS)
        l << QString::fromLatin1(k.sName);
    return l;
}

std::optional<TVLSimChannel> VLSimProbe_Channel(const QString& name, int index)
{
    for (const TKind& k : KINDS) {
        if (name.compare(QLatin1String(k.sName), Qt::CaseInsensitive) != 0)
            continue;
        TVLSimChannel c;
        c.iTypeID = k.iModule;
        c.iSensorID = k.iSensorID;
        c.iSensorUnitID = k.iUnit;
        // The index keeps channels of one kind apart: index 0 gets 1000 and phase 0, index 1 gets
        // 1017 and phase 0.13.
        c.iSerialID = uint16_t(1000 + 17 * index);
        c.iSenOptions = k.iSize;
        c.iDigits = k.iDigits;
        c.iRangeMin = k.iMin;
        c.iRangeMax = k.iMax;
        c.dBaseFactor = k.dBaseFactor;
        c.iViewUnitID = k.iViewUnit;
        c.iViewFormat = k.iViewFormat;
        c.dLevel = k.dLevel;
        c.dSwing = k.dSwing;
        c.dPeriod = k.dPeriod;
        c.dPhase = 0.13 * index;
        if (c.IsAI()) {
            c.iAliasMin = 0;
            c.iAliasMax = 10000;
        }
        return c;
    }
    // An unknown name gives an empty result, which the caller has to test before use.
    return std::nullopt;
}

TVLSimProbeState VLSimProbe_Preset(int typeID)
{
    TVLSimProbeState s;
    // Keeps the low six bits; the ids with a case below are under 64 and pass unchanged.
    s.iTypeID = uint8_t(typeID & 0x3F);
    // Stays in force for types that set no list of their own, such as 8 and 9.
    QStringList channels{"prs", "tmp"};
    switch (typeID) {
    case 3:
        s.iVersion = 4200;
        channels = {"prs", "tmp", "cnd"};
        break;
    case 6:
        s.iVersion = 4000;
        channels = {"prs", "tmp", "cnd", "ph"};
        break;
    case 8:
        s.iVersion = 3100;
        s.iHW_OPT_1 = 0;
        break;
    case 9:
        s.iVersion = 9000;
        s.iHW_OPT_2 = 0x30;
        // 2u << 20 is 2097152; types 56 and 57 get twice that.
        s.iMemSize = 2u << 20;
        break;
    case 56:
        s.iVersion = 2100;
        s.iMemSize = 4u << 20;
        channels = {"ai420", "ai420"};
        break;
    case 57:
        s.iVersion = 2100;
        s.iMemSize = 4u << 20;
        channels = {"ai420", "ai020", "ai05", "tmp"};
        break;
    // Another type keeps the version, options and memory size that TVLSimProbeState starts with.
    default: break;
    }
    // The result is dereferenced untested, so each name used above must be in KINDS. The position
    // serves as index, which gives the two ai420 channels of type 56 the serial ids 1000 and 1017.
    for (int i = 0; i < channels.size(); ++i)
        s.SEN.push_back(*VLSimProbe_Channel(channels[i], i));
    return s;
}

}  // namespace VLSimProbe
