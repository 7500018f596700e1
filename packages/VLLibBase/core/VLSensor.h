// One measuring channel of a probe logger (modular and compact probes, Korvan modules):
// what the device reports about it, its last raw value, its display and calculation
// settings as read (READ) and as edited for the next write (WRITE), and the steps of
// its value chain: raw digits -> sensor value -> base value -> display unit -> level
// mode -> conductivity at 20 degrees.
#pragma once

#include <QString>
#include <QtGlobal>

#include "VLCodePage.h"
#include "VLDecl.h"

class TVLTarget;

// The reference parameters of a channel, once in the base unit of the quantity and
// once in the unit they are shown in.
class TParamSet {
public:
    // In the display unit iActualUnitID.
    double dParamONE = 0;
    double dParamTWO = 0;
    double dParamROK = 0;
    double dParamGOK = 0;
    quint8 iActualUnitID = 0;
    // In the base unit; ROK is the top of casing, GOK the ground level.
    double dParamONEbase = 0;
    double dParamTWObase = 0;
    double dParamROKbase = 0;
    double dParamGOKbase = 0;
    // Inclination of the installation in degrees.
    double dAngle = 0;

    TParamSet() { Clear(); }
    void Clear();

    void InitONEandTWO(double one, double two);
    void InitROKandGOK(double rok, double gok);
    void InitAngle(double angle);

    double GetONE() const { return dParamONE; }
    double GetTWO() const { return dParamTWO; }
    double GetROK() const { return dParamROK; }
    double GetGOK() const { return dParamGOK; }
    double GetAngle() const { return dAngle; }
    quint8 GetUnitID() const { return iActualUnitID; }

    // The display values in the unit; a pressure unit needs the water density (g/m³)
    // of the device the parameters belong to.
    void ConvertToUnitID(quint8 unitID, double density = DENSITY);
    // Analog inputs show their parameters as they are stored.
    void ConvertToAI();
};

// How a channel is shown.
class TOutputSet {
public:
    quint8 iUnitID = 0;
    quint8 iModeID = 0;
    quint8 iLen = 6;
    quint8 iPrec = 2;
    quint8 iAlign = 0;
    // An analog input shown as depth to water.
    bool bIsAbstich = false;

    TOutputSet() { Clear(true); }
    void Clear(bool withMode);
    void Init(quint8 unitID, quint8 modeID, quint8 len, quint8 prec, quint8 align);
    // Unit, length and precision of the kind; the mode is left alone, and a kind
    // without defaults leaves the set as it is.
    void SetDefaults(quint8 sensorID);
};

// User naming and scaling of an analog or digital input.
class TSensorAliasSet {
public:
    AnsiString sAlias;
    AnsiString sAliasUnit;
    AnsiString sAliasOFF;
    AnsiString sAliasON;
    // The physical range that the electrical range of an analog input maps to.
    double dAliasMin = 0;
    double dAliasMax = 10.0;
    qint32 iAliasMin = 0;
    qint32 iAliasMax = 0;
    bool bIsDefault = true;
    bool bIsChanged = false;

    TSensorAliasSet() { Clear(); }
    void Clear();
    void SetDefaults(quint8 sensorID);
};

struct TSensorLookUpData {
    quint32 Time = 0;  // Limn time
    quint16 Value = 0;  // raw digits
};

struct TSensorCalcSet {
    // Unit of ONE and unit of TWO; a first unit other than 0 means a calculation is defined.
    quint8 iUnitID[2] = {0, 0};
    // ONE and TWO in their stored integer form.
    qint32 iParam[2] = {0, 0};
    bool bIsChanged = false;
};

struct TSensorAlarmSet {
    quint8 iUnitID = 0;
    quint8 iModeID = 0;
    quint8 iOptions = 0;
    qint32 iLow = 0;
    qint32 iHigh = 0;
    double dLow = 0;
    double dHigh = 0;
    bool bIsLowDefined = false;
    bool bIsHighDefined = false;
    bool bIsLowEnabled = false;
    bool bIsHighEnabled = false;
    quint8 iRepMode = 0;
    quint8 iRepOptions = 0;
    qint32 iRepTime = 0;
    qint32 iRepValue = 0;
    // Alarm state bits of the device: bit 4 low threshold crossed, bit 5 high.
    quint8 Status = 0;
    quint32 StatusTime = 0;
};

// One side (READ or WRITE) of a channel's settings.
struct TSensorData {
    TSensorAliasSet ALIAS;
    TSensorCalcSet CALC;
    TSensorAlarmSet ALARM;
    TOutputSet OUTPUT;
    TParamSet PARAM;
};

class TSensor {
public:
    quint8 iSensorID = 0;
    quint8 iSensorUnitID = 0;
    // Model code of the module that carries the channel (31 = VLM50).
    quint8 iTypeID = 0;
    quint16 iSerialID = 0;
    // Bytes per stored value: 1, 2 or 4.
    quint8 iSize = 0;
    // Bit 7 on a 4-20 mA channel: the 4-20 mA adjustment is on.
    quint8 iSenOptions = 0;
    quint8 iValOptions = 0;
    quint16 iBaseCalDate = 0;
    quint16 iUserCalDate = 0;
    quint32 iDigits = 0;
    quint32 iDigitsMax = 0;
    quint32 iDigitsMin = 0;
    // Measuring range in iSensorUnitID.
    qint32 iRangeMin = 0;
    qint32 iRangeMax = 0;
    qint32 iOffset = 0;
    quint16 iGain = 0;
    double dFactorBase2Dig = 0;
    double dFactorDig2Base = 0;
    quint16 iValueDig = 0;
    bool bIsRec = false;
    // Position among the recorded channels of a stored record, -1 if not recorded.
    qint16 iValueOffset = -1;
    bool bIsLF20 = false;
    qint32 iMedian = 0;
    bool bIsError = false;
    bool bIsParamError = false;
    bool bAI420Adjust = false;
    // A Korvan module whose firmware predates version 2012.
    bool bKorvanV1100 = false;
    TSensorLookUpData MIN;
    TSensorLookUpData MAX;
    TSensorData READ;
    TSensorData WRITE;

    // A channel of a device model follows the water density of that model; one
    // without a model follows the process-wide DENSITY.
    explicit TSensor(const TVLTarget* target = nullptr);
    virtual ~TSensor() = default;
    TSensor(const TSensor&) = default;
    TSensor& operator=(const TSensor&) = default;

    void Clear();
    void Init(quint8 typeID, quint8 sensorID, quint8 sensorUnitID, quint8 size, quint16 serialID, quint8 senOptions,
              quint8 valOptions, quint16 baseCalDate, quint16 userCalDate, quint32 digits, qint32 rangeMin,
              qint32 rangeMax, bool korvan);
    void CalcFactor();
    void ClearCALC(TSensorCalcSet& calc);
    void ClearALARM(TSensorAlarmSet& alarm);
    void ClearMinAndMax();

    virtual double DigitValToSensorVal(quint16 digits);
    virtual quint16 SensorValToDigitVal(double value);

    quint16 KorvanAI420Adjustment(quint16 digits) const;
    void SetDigitVal(quint16 digits);
    quint16 GetDigitVal(quint16 digits) const;

    // "lo .. hi unit" and "lo..hiunit" of the measuring range in the kind's range unit.
    QString GetBaseRangeStr() const;
    QString GetBaseRangeStrShort() const;

    bool IsPrsSensor() const;
    bool IsLevelSensor() const;
    bool IsAI() const;
    bool IsAImA() const;
    bool IsDI() const;
    bool IsCalcDefined() const;
    bool IsAlarmDefined() const;
    bool IsAI_asAbstich() const;
    bool IsSenOfVLM50() const;
    bool IsAliasUnit() const;
    bool IsAlias() const;
    bool IsLF20() const;

    quint8 GetDefaultViewUnit() const;
    // The kind's unit of the range texts.
    quint8 GetRangeTextUnit() const;

    // The water density (g/m³) of this channel's pressure conversions.
    double GetDensity() const;
    const TVLTarget* GetTarget() const { return fTarget.target; }

    double SensorValToBaseVal(quint8 unitID, double value) const;
    double BaseValToUnitVal(quint8 unitID, double value) const;
    double BaseValToAnalogVal(double value, double aliasMin, double aliasMax) const;
    double AnalogValToBaseVal(double value, double aliasMin, double aliasMax) const;

    double UnitValToOptionVal(quint8 mode, double value, double one, double two, double rok, double gok) const;
    double OptionValToUnitVal(quint8 mode, double value, double one, double two, double rok, double gok) const;
    double UnitValToOptionValAI(quint8 mode, double value, double one, double two) const;
    double OptionValToUnitValAI(quint8 mode, double value, double one, double two) const;
    double UnitValToLF20Val(double value) const;
    double LF20ValToUnitVal(double value) const;

    bool KorvanAIValidation_ABSTICH_ROK() const;
    double GetBaseParamONE(quint8 unitID, qint32 raw) const;
    double GetBaseParamTWO(quint8 unitID, qint32 raw);

    void ConvertPARAMtoUnitID(quint8 unitID);
    void ConvertPARAMtoOUTPUT();

private:
    // A channel copied into a slot of a device model stays that model's channel.
    struct TOwner {
        const TVLTarget* target = nullptr;
        TOwner() = default;
        TOwner(const TVLTarget* t) : target(t) {}
        TOwner(const TOwner&) = default;
        TOwner& operator=(const TOwner& other)
        {
            if (!target)
                target = other.target;
            return *this;
        }
    };
    TOwner fTarget;
};
