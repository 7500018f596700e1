// One measuring channel of the multi-channel logger (analog input, digital input or a
// channel of the probe on a probe port) and the chain that turns its raw digits into
// what the operator sees: digits -> sensor value -> base value -> display mode -> unit,
// with the alias scaling of analog inputs. Also the two value records that the stored
// data records are unpacked into, each with its own index type so that the two layouts
// cannot be mixed.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <limits>

#include "VLCodePage.h"

// Channel groups by which the logger addresses its channels.
constexpr int WDL_GROUP_NONE = 0;
constexpr int WDL_GROUP_AI = 1;
constexpr int WDL_GROUP_DI = 2;
constexpr int WDL_GROUP_PB = 4;

// Channel counts of the family.
constexpr int WDL_MAX_AI = 32;
constexpr int WDL_MAX_DI = 32;
constexpr int WDL_MAX_PB = 8;
constexpr int WDL_MAX_SEN_PB = 8;
constexpr int WDL_MAX_VALUES = 128;

// The sensor value of raw digits that are no measurement (error value, broken 4-20 mA
// loop). It is not a number, so that no later conversion can make a plausible value of it.
constexpr double WDL_ERR_SENVAL = std::numeric_limits<double>::quiet_NaN();
bool WDL_IsErrSenVal(double value);

// Position of a value in TValueRecWDLPacked: the digital-input words first, then one
// word per recorded analog input, then one per channel of every recorded probe port.
// Only that record can be indexed with it.
class TPackedValueIdx {
public:
    constexpr TPackedValueIdx() = default;
    constexpr explicit TPackedValueIdx(int index) : fIndex(index >= 0 && index < WDL_MAX_VALUES ? index : -1) {}
    constexpr bool IsValid() const { return fIndex >= 0; }
    // -1 when not recorded.
    constexpr int Get() const { return fIndex; }
    constexpr bool operator==(const TPackedValueIdx&) const = default;

private:
    int fIndex = -1;
};

// Values in the packed layout: the current values of the logger, one word each.
struct TValueRecWDLPacked {
    uint32_t Time = 0;
    std::array<uint16_t, WDL_MAX_VALUES> Value{};

    // 0 for an index that is not valid.
    uint16_t At(TPackedValueIdx index) const { return index.IsValid() ? Value[size_t(index.Get())] : 0; }
    void Set(TPackedValueIdx index, uint16_t value)
    {
        if (index.IsValid())
            Value[size_t(index.Get())] = value;
    }
};

// A stored record unpacked: one value per recorded digital input (0 or 1), then one
// per recorded analog input and one per recorded probe channel. Its positions are
// counted by NumOfValues and are not those of TPackedValueIdx.
struct TValueRecWDL {
    uint32_t Time = 0;
    std::array<int32_t, WDL_MAX_VALUES> Value{};
    int NumOfValues = 0;
};

class TCustomSenWDL {
public:
    TCustomSenWDL() = default;
    virtual ~TCustomSenWDL() = default;

    void Init(int typeID, int sensorID, int unitID, int digits, int rangeMin, int rangeMax, int group, int groupIdx,
              int groupSubIdx, int byteOffset);
    void Clear();
    void CalcFactor();

    // Raw digits that are no measurement: the error value 65520 and above, or a 4-20 mA
    // input below 2 mA (a broken loop reads as a current below the live zero).
    bool IsErrorDig(int digits) const;
    // WDL_ERR_SENVAL for error digits.
    virtual double DigVal2SenVal(int digits) const;
    virtual int SenVal2DigVal(double value) const;

    int iTypeID = 0;
    int SensorID = 0;
    int UnitID = 0;
    int Digits = 0;
    int RangeMin = 0;
    int RangeMax = 0;
    double FactorBase2Dig = 0;
    double FactorDig2Base = 0;
    int ValueDig = 0;
    bool IsRec = false;
    int GroupSubIdx = 0;
    int GroupIdx = 0;
    int Group = WDL_GROUP_NONE;
    // Offset of the value in a stored record, the 4-byte time included; -1 = none.
    int ByteOffset = -1;
    TPackedValueIdx ValueOffset;
    uint8_t ui8UserRights = 0;
};

// One side of a channel's settings.
struct TSenWDLParam {
    AnsiString sAlias;
    AnsiString sAliasUnit;
    AnsiString sAliasOFF;
    AnsiString sAliasON;
    double dRangeMin = 0;
    double dRangeMax = 1.0;
    int iModeID = 0;
    int iUnitID = 0;
    int iPrec = 2;
    int iLen = 6;
    double dParam1 = 0;
    double dParam2 = 0;
    double dROK = 0;
    double dGOK = 0;
    int iParamUnitID = 0;
    bool bParamExist = false;
    int iMin = 0;
    int iMax = 1;
    double dMin = 0;
    double dMax = 1.0;
    int iMedian = 0;
};

class TSenWDL : public TCustomSenWDL {
public:
    TSenWDL();

    void Clear();
    static void ClearParam(TSenWDLParam& param);
    // By kind; a kind without defaults leaves the side as it is.
    void SetParamDefaults(TSenWDLParam& param) const;
    int GetDefaultViewUnit() const;
    int GetDefaultViewPrec() const;

    // Unit conversions; the bare factor codes 1-5, unknown codes and failed arithmetic
    // give 0.
    double SenVal2BasVal(int unitID, double value) const;
    // Into UnitID.
    double BasVal2SenVal(double value) const;
    double EndVal2BasVal(int unitID, double value) const;
    double BasVal2EndVal(int unitID, double value) const;
    double SenVal2EndValAI(double value, double aliasMin, double aliasMax) const;
    double EndVal2SenValAI(double value, double aliasMin, double aliasMax) const;
    static double BasVal2OptVal(int modeID, double value, double one, double two, double rok, double gok);
    static double OptVal2BasVal(int modeID, double value, double one, double two, double rok, double gok);
    // WDL_ERR_SENVAL for error digits. The level modes take the read side's ONE, TWO
    // and well heights (ROK, GOK).
    double DigVal2EndVal(int modeID, int unitID, int digits) const;

    bool IsPrsSensor() const;
    bool IsLevelSensor() const;
    bool IsAI() const;
    bool IsDI() const;
    bool IsParamDefined() const { return READ.bParamExist; }
    // An analog input with an alias name shows its alias range, whatever unit is asked.
    bool UsesAlias() const { return IsAI() && !READ.sAlias.isEmpty(); }

    QString RangeStr() const;
    QString GetShortRangeStr() const;
    QString GetSensorStr() const;
    QString GetUnitStr() const;
    // "-" for error digits.
    QString GetValueStr(int digits) const;

    TSenWDLParam READ;
    TSenWDLParam WRITE;

private:
    int rangeTextUnit() const;
};
