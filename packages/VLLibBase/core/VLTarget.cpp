#include "VLTarget.h"

#include <QList>
#include <QtEndian>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLFiles.h"
#include "VLFormat.h"
#include "VLNumConv.h"
#include "VLPieces.h"
#include "VLRecordStream.h"
#include "VLString.h"
#include "VLValue.h"

namespace {

// Bits of MAIN.iHW_OPT_1 / iHW_OPT_2.
constexpr quint8 HW_OPT1_ALARM = 0x20;
constexpr quint8 HW_OPT2_DELTA32 = 0x10;
constexpr quint8 HW_OPT2_14DAY_DELTA = 0x20;
// Alarm state bits of a channel: low and high threshold crossed.
constexpr quint8 ALARM_STATUS_ACTIVE = 0x30;

// The VLP10 firmware that takes 32-bit and 14-day intervals without saying so in its
// option bits, and the first one that can switch its baud rate.
constexpr quint16 VLP10_VERSION_DELTA32 = 4100;
constexpr quint16 VLP10_VERSION_BAUDSWITCH = 9000;

constexpr quint32 CTRL_OPEN_END = 0x7FFFFFFF;

// Angles of 89.01 degrees and more are no inclination a probe can hang at.
constexpr int ANGLE_MAX_VALID = 8900;
// Bits of byte 35 of a channel block.
constexpr quint8 OUTPUT_PREC_MASK = 0x07;
constexpr quint8 OUTPUT_ABSTICH_BIT = 0x08;
constexpr int OUTPUT_LEN_SHIFT = 4;
// Header option bit: the user information block is present.
constexpr quint8 HEADER_OPT_USR = 0x02;

// Little-endian fields of a block as read from a file; a field beyond the block reads
// as 0, so that a short block can never be read past its end.
class TBlockReader {
public:
    explicit TBlockReader(const QByteArray& b) : fData(b) {}
    quint8 U8(int ofs) const { return ofs >= 0 && ofs < fData.size() ? quint8(fData[ofs]) : 0; }
    quint16 U16(int ofs) const { return quint16(U8(ofs) | U8(ofs + 1) << 8); }
    quint32 U32(int ofs) const { return quint32(U16(ofs)) | quint32(U16(ofs + 2)) << 16; }
    qint32 I32(int ofs) const { return qint32(U32(ofs)); }
    // The characters up to the first zero byte or the end of the field.
    AnsiString Text(int ofs, int len) const
    {
        AnsiString t;
        for (int k = 0; k < len; ++k) {
            const quint8 c = U8(ofs + k);
            if (c == 0)
                break;
            t.append(char(c));
        }
        return t;
    }

private:
    const QByteArray& fData;
};

// A block being built: zero-filled, fields at fixed offsets within its size.
class TBlockWriter {
public:
    explicit TBlockWriter(int size) : fData(size, '\0') {}
    void U8(int ofs, quint8 v) { fData[ofs] = char(v); }
    void U16(int ofs, quint16 v) { qToLittleEndian(v, fData.data() + ofs); }
    void U32(int ofs, quint32 v) { qToLittleEndian(v, fData.data() + ofs); }
    void I32(int ofs, qint32 v) { qToLittleEndian(v, fData.data() + ofs); }
    // Zero-padded and cut to the field.
    void Text(int ofs, int len, const AnsiString& t)
    {
        std::memcpy(fData.data() + ofs, t.constData(), size_t(qMin<qsizetype>(len, t.size())));
    }
    const QByteArray& Data() const { return fData; }

private:
    QByteArray fData;
};

// Upper case of ASCII letters only; the other bytes stay as they are.
AnsiString asciiUpper(const AnsiString& t)
{
    AnsiString u = t;
    for (char& c : u)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return u;
}

// A stored integer form of a value: truncated, but a value that lies within rounding
// noise of an integer (4.001 × 1000 = 4000.9999999999995) is that integer, so that
// what a file held comes back the same when it is written again. Beyond the range of
// the field it saturates; not a number gives the largest value.
qint32 storedInt(double v)
{
    if (std::isnan(v) || v >= 2147483647.0)
        return std::numeric_limits<qint32>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<qint32>::min();
    const double r = std::nearbyint(v);
    if (std::fabs(v - r) <= 1e-9 * std::max(1.0, std::fabs(v)))
        return qint32(r);
    return qint32(std::trunc(v));
}

// A parameter of an analog input in thousandths. The conversion gives 0 for what is
// not a finite number; the file wants the largest value for a missing one.
qint32 storedThousandths(double base)
{
    return storedInt(std::isfinite(base) ? VALUE_SensorValToBaseVal(UNIT_ID_NONE_x1000, base) : base);
}

bool isAnalogKind(quint8 sensorID)
{
    return sensorID == SENSOR_ID_ADC_020MA || sensorID == SENSOR_ID_ADC_420MA || sensorID == SENSOR_ID_ADC_05V;
}

bool isLevelUnit(quint8 unitID)
{
    return unitID >= UNIT_ID_LVL_FIRST && unitID <= UNIT_ID_LVL_LAST;
}

// A height as the nearest whole number of a level unit; a byte that names no level
// unit (0 = not defined) leaves the value as it stands.
qint32 heightInUnit(quint8 unitID, double base, qint32 asItStands)
{
    if (!isLevelUnit(unitID))
        return asItStands;
    return VL_RoundToInt<qint32>(VALUE_BaseValToUnitVal(unitID, base), asItStands);
}

void setHeight(qint32& value, quint8& unit, double& base, double entered, quint8 enteredUnit)
{
    unit = UNIT_ID_LVL_MM10;
    value = VL_RoundSaturate<qint32>(VALUE_UnitValToUnitVal(enteredUnit, UNIT_ID_LVL_MM10, entered),
                                     std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    base = VALUE_SensorValToBaseVal(UNIT_ID_LVL_MM10, value);
}

}  // namespace

// ---- TInfo ----

double TInfo::GetGOK(quint8 unitID) const
{
    return VALUE_BaseValToUnitVal(unitID, dGOKInBaseUnit);
}

double TInfo::GetROK(quint8 unitID) const
{
    return VALUE_BaseValToUnitVal(unitID, dROKInBaseUnit);
}

void TInfo::SetGOK(double value, quint8 unitID)
{
    setHeight(iGOK, iGOKUnit, dGOKInBaseUnit, value, unitID);
}

void TInfo::SetROK(double value, quint8 unitID)
{
    setHeight(iROK, iROKUnit, dROKInBaseUnit, value, unitID);
}

// ---- TStatus ----

QString TStatus::GetStatusBitString() const
{
    return QStringLiteral("REC=%1 ERR=%2 SEN=%3")
        .arg(STR_UInt32ToBin(iRecStatus, 8), STR_UInt32ToBin(iErrStatus, 8), STR_UInt32ToBin(iSenStatus, 8));
}

// ---- TVLTarget: life cycle ----

TVLTarget::TVLTarget()
{
    for (TSensor& s : SEN)
        s = TSensor(this);
    Clear();
}

TVLTarget::~TVLTarget() = default;

void TVLTarget::Clear()
{
    for (int i = 0; i < TARGET_MAX_SEN; ++i)
        NewSensor(i);
    iNumOfSen = 0;
    iDataOptions = 0;
    ModeIDSen.fill(0);
    ClearTargetData(READ);
    ClearTargetData(WRITE);
    STATUS.Clear();
    ClearTime();
}

void TVLTarget::ClearTargetData(TTargetData& data)
{
    data.iRecSize = 0;
    data.iRecSizeWithT = 0;
    data.iRecCount = 0;
    data.iAccCount = 0;
    data.iFreeOfRec = 0;
    data.iNumOfRec = 0;
    data.iNumOfAction = 0;
    data.iNumOfCPoint = 0;
    data.iNumOfUsrTxt = 0;
    CHN_Clear(data.MASK);
    data.sName.clear();
    data.bWithInfoUsr = false;

    MAIN.iTypeID = 0;
    MAIN.iTypeIDAdd = 0;
    MAIN.iSerialID = 0;
    MAIN.iBusID = 0;
    MAIN.iMaxOfSen = 0;
    MAIN.iVersion = 0;
    MAIN.iMemSize = 0;
    MAIN.iSectorSize = 0;

    data.INFO.iGOKUnit = 0;
    data.INFO.iROKUnit = 0;
    data.INFO.iMediaDensity = qint32(DENSITY_DEFAULT);
    data.INFO.iAngle = 0;
    data.INFO.dAngle = 0;
    // Code that does not carry a device's density follows the device cleared last.
    DENSITY = DENSITY_DEFAULT;

    for (TCtrl& c : data.CTRL) {
        c.iOptions = 0;
        c.sName.clear();
        c.Start = 0;
        c.Stop = 0;
        c.DELTA = 0;
        c.TABLE = TCtrlTab{};
        c.EVENT.RefChn = 0;
        c.EVENT.DeltaMin = 0;
        c.EVENT.DeltaMax = 0;
        c.EVENT.DeltaVal = 0;
    }
    data.ALARM.Mode = 0;
    data.ALARM.PulseWidth = 6000;
}

void TVLTarget::ClearTime()
{
    Time = TTimes{};
}

TSensor& TVLTarget::NewSensor(int i)
{
    Q_ASSERT(i >= 0 && i < TARGET_MAX_SEN);
    TSensor& s = SEN[size_t(qBound(0, i, TARGET_MAX_SEN - 1))];
    s = TSensor(this);
    return s;
}

void TVLTarget::InsertSenPrb(quint8 typeID, quint8 sensorID, quint8 sensorUnitID, quint8 size, quint16 serialID,
                             quint8 senOptions, quint8 valOptions, quint16 baseCalDate, quint16 userCalDate,
                             quint32 digits, qint32 rangeMin, qint32 rangeMax, bool korvan)
{
    if (iNumOfSen >= TARGET_MAX_SEN)
        return;
    NewSensor(iNumOfSen).Init(typeID, sensorID, sensorUnitID, size, serialID, senOptions, valOptions, baseCalDate,
                              userCalDate, digits, rangeMin, rangeMax, korvan);
    ++iNumOfSen;
}

double TVLTarget::GetDensity() const
{
    return VALUE_GetValidDensity(READ.INFO.iMediaDensity);
}

// ---- Channel queries ----

int TVLTarget::GetRecSize(const TChnMask& mask) const
{
    int size = 0;
    for (int i = 0; i < UsedSlots(); ++i)
        if (CHN_Selected(i, mask))
            size += SEN[i].iSize;
    return size;
}

int TVLTarget::GetNumOfRecSensors() const
{
    return CHN_NumOfSelected(READ.MASK);
}

int TVLTarget::GetNextRecSensor(int index) const
{
    const int n = UsedSlots();
    int i = index;
    for (int step = 0; step < n; ++step) {
        ++i;
        if (i < 0 || i >= n)
            i = 0;
        if (SEN[i].bIsRec)
            return i;
    }
    return -1;
}

int TVLTarget::GetIndexOfSensor(int sensorID) const
{
    for (int i = 0; i < UsedSlots(); ++i)
        if (SEN[i].iSensorID == sensorID)
            return i;
    return -1;
}

int TVLTarget::GetPrsSensor() const
{
    for (int i = 0; i < UsedSlots(); ++i)
        if (SEN[i].IsPrsSensor())
            return i;
    return -1;
}

int TVLTarget::FindCndSensor() const
{
    return GetIndexOfSensor(SENSOR_ID_CND);
}

bool TVLTarget::ExistPrsSensor() const
{
    return GetPrsSensor() >= 0;
}

int TVLTarget::CountOfPrsSensor() const
{
    int n = 0;
    for (int i = 0; i < UsedSlots(); ++i)
        if (SEN[i].IsPrsSensor())
            ++n;
    return n;
}

bool TVLTarget::ExistSenWhichIsNotPrs() const
{
    for (int i = 0; i < UsedSlots(); ++i)
        if (!SEN[i].IsPrsSensor())
            return true;
    return false;
}

bool TVLTarget::IsAnyAI_asAbstich() const
{
    for (int i = 0; i < UsedSlots(); ++i)
        if (SEN[i].IsAI_asAbstich())
            return true;
    return false;
}

bool TVLTarget::IsTOCDefined() const
{
    const int p = GetPrsSensor();
    return p >= 0 && SEN[p].IsCalcDefined();
}

bool TVLTarget::IsROKDefined() const
{
    return READ.INFO.iROKUnit != 0;
}

bool TVLTarget::IsGOKDefined() const
{
    return READ.INFO.iGOKUnit != 0;
}

bool TVLTarget::IsSarvik() const
{
    return MAIN.iTypeIDAdd == TYPE_ID_ADD_SARVIK;
}

bool TVLTarget::IsKorvan() const
{
    return MAIN.iTypeID == TYPE_ID_KRV10 || MAIN.iTypeID == TYPE_ID_KRV30;
}

bool TVLTarget::CanDoROK(int i) const
{
    return InRange(i) && (SEN[i].IsPrsSensor() || SEN[i].IsAI_asAbstich()) && SEN[i].IsCalcDefined();
}

bool TVLTarget::CanDoGOK(int i) const
{
    return InRange(i) && SEN[i].IsPrsSensor() && IsGOKDefined() && IsROKDefined() && SEN[i].IsCalcDefined();
}

bool TVLTarget::CanDoNN(int i) const
{
    return InRange(i) && SEN[i].IsPrsSensor() && IsROKDefined() && SEN[i].IsCalcDefined();
}

bool TVLTarget::CanDoREL(int i) const
{
    return InRange(i) && !SEN[i].IsPrsSensor() && SEN[i].IsCalcDefined();
}

bool TVLTarget::CanDoREL_AI(int i) const
{
    return InRange(i) && SEN[i].IsCalcDefined() && !SEN[i].IsAI_asAbstich();
}

quint8 TVLTarget::GetNextModeID(quint8 i, quint8 mode) const
{
    if (!InRange(i))
        return MODE_ID_NONE;
    const TSensor& s = SEN[i];
    if (s.IsPrsSensor()) {
        switch (mode) {
        case MODE_ID_NONE: return CanDoROK(i) ? MODE_ID_ABSTICH_ROK : MODE_ID_NONE;
        case MODE_ID_ABSTICH_ROK:
            if (CanDoGOK(i))
                return MODE_ID_ABSTICH_GOK;
            return CanDoNN(i) ? MODE_ID_NN : MODE_ID_NONE;
        case MODE_ID_ABSTICH_GOK: return CanDoNN(i) ? MODE_ID_NN : MODE_ID_NONE;
        default: return MODE_ID_NONE;
        }
    }
    if (s.IsAI_asAbstich())
        return mode == MODE_ID_NONE && CanDoROK(i) ? MODE_ID_ABSTICH_ROK : MODE_ID_NONE;
    return mode == MODE_ID_NONE && CanDoREL(i) ? MODE_ID_RELATIVE : MODE_ID_NONE;
}

// ---- Capabilities of the device ----

bool TVLTarget::UseDelta32() const
{
    return (MAIN.iTypeID == TYPE_ID_VLP10 && MAIN.iVersion == VLP10_VERSION_DELTA32) ||
           (MAIN.iHW_OPT_2 & HW_OPT2_DELTA32);
}

bool TVLTarget::UseVLP10_14DayDelta() const
{
    return (MAIN.iTypeID == TYPE_ID_VLP10 && MAIN.iVersion == VLP10_VERSION_DELTA32) ||
           (MAIN.iHW_OPT_2 & HW_OPT2_14DAY_DELTA);
}

bool TVLTarget::UseAlarmOption() const
{
    return MAIN.iHW_OPT_1 & HW_OPT1_ALARM;
}

bool TVLTarget::CanDoVLP10BaudSwitch() const
{
    return MAIN.iTypeID == TYPE_ID_VLP10 && MAIN.iVersion >= VLP10_VERSION_BAUDSWITCH;
}

bool TVLTarget::IsUTC() const
{
    return READ.iOptions & CTRL_OPT_UTC;
}

bool TVLTarget::IsAnyAlarmActive() const
{
    if (!UseAlarmOption())
        return false;
    for (int i = 0; i < UsedSlots(); ++i)
        if (SEN[i].READ.ALARM.Status & ALARM_STATUS_ACTIVE)
            return true;
    return false;
}

// ---- Per-channel assignment ----

void TVLTarget::AssignRecStatusToSen()
{
    for (int i = 0; i < UsedSlots(); ++i)
        SEN[i].bIsRec = CHN_Selected(i, READ.MASK);
}

void TVLTarget::AssignValueOfsToSen()
{
    qint16 next = 0;
    for (int i = 0; i < UsedSlots(); ++i)
        SEN[i].iValueOffset = (READ.MASK.Words[0] >> i) & 1u ? next++ : qint16(-1);
}

void TVLTarget::ConvertSensorPARAMToOUTPUT()
{
    for (int i = 0; i < UsedSlots(); ++i)
        SEN[i].ConvertPARAMtoOUTPUT();
}

void TVLTarget::AssignROKandGOK(double rok, double gok)
{
    for (int i = 0; i < UsedSlots(); ++i)
        SEN[i].READ.PARAM.InitROKandGOK(rok, gok);
}

void TVLTarget::AssignAngle(double angle)
{
    for (int i = 0; i < UsedSlots(); ++i)
        SEN[i].READ.PARAM.InitAngle(angle);
}

void TVLTarget::CalculateCtrlTimes()
{
    const int n = qMin<int>(READ.iNumOfCtrl, TARGET_MAX_CTRL);
    for (int i = 0; i < n; ++i) {
        TCtrl& c = READ.CTRL[i];
        c.StopIs = c.Stop;
        // An open-ended program ends where the next one begins.
        if (i >= 1 && READ.CTRL[i - 1].Stop == CTRL_OPEN_END && c.Start != 0)
            READ.CTRL[i - 1].StopIs = c.Start - 1;
        c.StartIs = c.Start;
    }
    if (READ.CTRL[0].StartIs == 0)
        READ.CTRL[0].StartIs = Time.iFirst;
}

// ---- QDL device file blocks ----

QByteArray TVLTarget::MakeMainBlock() const
{
    TBlockWriter w(DEVFILE_MAIN_SIZE);
    for (int k = 0; k < 4; ++k)
        w.U32(4 * k, WRITE.MASK.Words[k]);
    w.U32(16, WRITE.iBase);
    w.U32(20, WRITE.iBaseON);
    w.U8(24, quint8(WRITE.iOptions));
    w.U8(25, iDataOptions);
    w.U8(30, MAIN.iTypeID);
    w.U8(31, MAIN.iTypeIDAdd);
    return w.Data();
}

QByteArray TVLTarget::MakeInfoBlock() const
{
    const TInfo& info = WRITE.INFO;
    TBlockWriter w(DEVFILE_INFO_SIZE);
    // Rounded: a height typed as 0.29 m is 2899.9999... in the base unit, truncated 289 mm.
    w.I32(0, VL_RoundToInt<qint32>(VALUE_BaseValToUnitVal(UNIT_ID_LVL_MM, info.dGOKInBaseUnit)));
    w.I32(4, VL_RoundToInt<qint32>(VALUE_BaseValToUnitVal(UNIT_ID_LVL_MM, info.dROKInBaseUnit)));
    w.U8(8, info.iGOKUnit);
    w.U8(9, info.iROKUnit);
    w.U16(10, quint16(info.iAngle));
    w.I32(12, info.iMediaDensity);
    w.Text(16, 28, info.sTSName);
    w.Text(48, 28, info.sMPName);
    w.Text(80, 16, WRITE.sName);
    return w.Data();
}

QByteArray TVLTarget::MakeSensorBlock(int i) const
{
    TBlockWriter w(DEVFILE_SENSOR_SIZE);
    if (i < 0 || i >= TARGET_MAX_SEN)
        return w.Data();
    const TSensor& s = SEN[i];
    const TSensorData& r = s.READ;
    w.U8(0, s.iTypeID);
    w.U8(1, s.iSensorID);
    w.U8(2, s.iSensorUnitID);
    w.U8(3, s.iSize);
    w.U16(4, s.iSerialID);
    w.U8(6, s.iSenOptions);
    w.U8(7, s.iValOptions);
    w.U16(8, s.iBaseCalDate);
    w.U16(10, s.iUserCalDate);
    w.U32(12, s.iDigits);
    w.I32(16, s.iRangeMin);
    w.I32(20, s.iRangeMax);
    w.U8(34, r.OUTPUT.iUnitID);
    w.U8(35, quint8((r.OUTPUT.iPrec & OUTPUT_PREC_MASK) | (r.OUTPUT.bIsAbstich ? OUTPUT_ABSTICH_BIT : 0) |
                    (r.OUTPUT.iLen << OUTPUT_LEN_SHIFT)));
    if (isAnalogKind(s.iSensorID)) {
        // Analog inputs keep ONE and TWO in thousandths of their base value.
        w.I32(24, storedThousandths(r.PARAM.dParamONEbase));
        w.I32(28, storedThousandths(r.PARAM.dParamTWObase));
        w.U8(32, UNIT_ID_NONE_x1000);
        w.U8(33, UNIT_ID_NONE_x1000);
        w.Text(36, 5, r.ALIAS.sAliasUnit);
        w.I32(41, storedInt(r.ALIAS.dAliasMin * 1000));
        w.I32(45, storedInt(r.ALIAS.dAliasMax * 1000));
        w.Text(49, 15, r.ALIAS.sAlias);
    } else {
        w.I32(24, r.CALC.iParam[0]);
        w.I32(28, r.CALC.iParam[1]);
        w.U8(32, r.CALC.iUnitID[0]);
        w.U8(33, r.CALC.iUnitID[1]);
        w.Text(48, 16, r.ALIAS.sAlias);
    }
    return w.Data();
}

void TVLTarget::ReadMainBlock(const QByteArray& block)
{
    const TBlockReader r(block);
    for (int k = 0; k < 4; ++k)
        READ.MASK.Words[k] = r.U32(4 * k);
    READ.iBase = r.U32(16);
    READ.iBaseON = r.U32(20);
    READ.iOptions = r.U8(24);
    iDataOptions = r.U8(25);
    MAIN.iTypeID = r.U8(30);
    MAIN.iTypeIDAdd = r.U8(31);
}

void TVLTarget::ReadInfoBlock(const QByteArray& block)
{
    const TBlockReader r(block);
    TInfo& info = READ.INFO;
    info.iGOK = r.I32(0);
    info.iROK = r.I32(4);
    info.iGOKUnit = r.U8(8);
    info.iROKUnit = r.U8(9);
    info.iAngle = r.U16(10);
    if (info.iAngle > ANGLE_MAX_VALID)
        info.iAngle = 0;
    info.dAngle = info.iAngle / 100.0;
    info.iMediaDensity = r.I32(12);
    info.sTSName = CP_UpperCase(r.Text(16, 28));
    info.sMPName = asciiUpper(r.Text(48, 28));
    READ.sName = asciiUpper(r.Text(80, 16));
    info.dGOKInBaseUnit = VALUE_SensorValToBaseVal(UNIT_ID_LVL_MM, info.iGOK);
    info.dROKInBaseUnit = VALUE_SensorValToBaseVal(UNIT_ID_LVL_MM, info.iROK);
    // The file holds millimetres beside the unit the heights were given in; the model
    // holds them in that unit, as a query of the probe does, so value and unit agree.
    info.iGOK = heightInUnit(info.iGOKUnit, info.dGOKInBaseUnit, info.iGOK);
    info.iROK = heightInUnit(info.iROKUnit, info.dROKInBaseUnit, info.iROK);
    DENSITY = GetDensity();
}

void TVLTarget::ReadSensorBlock(int i, const QByteArray& block)
{
    if (i < 0 || i >= TARGET_MAX_SEN)
        return;
    const TBlockReader r(block);
    TSensor& s = NewSensor(i);
    const quint8 kind = r.U8(1);
    s.Init(r.U8(0), kind, r.U8(2), r.U8(3), r.U16(4), r.U8(6), r.U8(7), r.U16(8), r.U16(10), r.U32(12), r.I32(16),
           r.I32(20), false);
    const bool analog = isAnalogKind(kind);
    if (analog && kind == SENSOR_ID_ADC_420MA && (s.iSenOptions & 0x80))
        s.bAI420Adjust = true;

    TSensorData& d = s.READ;
    d.CALC.iParam[0] = r.I32(24);
    d.CALC.iParam[1] = r.I32(28);
    d.CALC.iUnitID[0] = r.U8(32);
    d.CALC.iUnitID[1] = r.U8(33);
    d.OUTPUT.iUnitID = r.U8(34);
    const quint8 fmt = r.U8(35);
    d.OUTPUT.iPrec = fmt & OUTPUT_PREC_MASK;
    d.OUTPUT.bIsAbstich = fmt & OUTPUT_ABSTICH_BIT;
    d.OUTPUT.iLen = fmt >> OUTPUT_LEN_SHIFT;
    if (analog) {
        d.ALIAS.sAliasUnit = r.Text(36, 5);
        d.ALIAS.dAliasMin = r.I32(41) / 1000.0;
        d.ALIAS.dAliasMax = r.I32(45) / 1000.0;
        d.ALIAS.sAlias = r.Text(49, 15);
    } else {
        d.ALIAS.sAlias = r.Text(48, 16);
    }
    double two = s.GetBaseParamTWO(d.CALC.iUnitID[1], d.CALC.iParam[1]);
    // The file keeps TWO of every analog input in thousandths (written above); the
    // device's own form that GetBaseParamTWO reads for a plain analog input would take
    // them as whole units and grow the value a thousandfold with every save.
    if (analog && !s.IsAI_asAbstich())
        two = s.GetBaseParamONE(d.CALC.iUnitID[1], d.CALC.iParam[1]);
    d.PARAM.InitONEandTWO(s.GetBaseParamONE(d.CALC.iUnitID[0], d.CALC.iParam[0]), two);
}

// ---- Stored data records ----

void TVLTarget::BinToRecBuffer(const void* data, qsizetype size, TRecBuffer& buf) const
{
    const auto* p = static_cast<const quint8*>(data);
    buf = TRecBuffer{};
    buf.Time = size >= 4 ? qFromLittleEndian<quint32>(p) : 0;
    qsizetype pos = 4;
    int k = 0;
    for (int i = 0; i < UsedSlots() && k < TARGET_MAX_SEN; ++i) {
        const TSensor& s = SEN[i];
        if (!s.bIsRec)
            continue;
        quint16 v = ERR_VALUE;
        const int w = s.iSize;
        if ((w == 1 || w == 2 || w == 4) && pos + w <= size) {
            if (w == 1)
                v = p[pos];
            else if (w == 2)
                v = qFromLittleEndian<quint16>(p + pos);
            else
                v = FRMT_UInt32ToUInt16(qFromLittleEndian<quint32>(p + pos));
            v = s.GetDigitVal(v);
        }
        if (w == 1 || w == 2 || w == 4)
            pos += w;
        buf.Value[k++] = v;
    }
}

qsizetype TVLTarget::RecBufferToBin(void* data, qsizetype size, const TRecBuffer& buf) const
{
    auto* p = static_cast<quint8*>(data);
    if (size < 4)
        return 0;
    qToLittleEndian(buf.Time, p);
    qsizetype pos = 4;
    int k = 0;
    for (int i = 0; i < UsedSlots() && k < TARGET_MAX_SEN; ++i) {
        const TSensor& s = SEN[i];
        if (!s.bIsRec)
            continue;
        const quint16 v = buf.Value[k++];
        const int w = s.iSize;
        if (w != 1 && w != 2 && w != 4)
            continue;
        if (pos + w > size)
            break;
        if (w == 1)
            p[pos] = quint8(v);
        else if (w == 2)
            qToLittleEndian(v, p + pos);
        else
            qToLittleEndian(quint32(v), p + pos);
        pos += w;
    }
    return pos;
}

namespace {

template <int W>
quint16 rawValueAt(const uchar* at)
{
    if constexpr (W == 1)
        return *at;
    else if constexpr (W == 2)
        return qFromLittleEndian<quint16>(at);
    else
        return FRMT_UInt32ToUInt16(qFromLittleEndian<quint32>(at));
}

// The smallest and largest value of one channel (its value at pos, W bytes wide) over a
// run of records, markers and error values left out; of equal values the earlier
// record stays. The run's extremes come first, in a loop without jumps that depend on
// the data (an invalid record counts as the largest value for the minimum and the
// smallest for the maximum); only when one of them beats what was found so far is the
// run searched for its first record. Adjust: the value passes the channel's 4-20 mA
// adjustment first, decided once per run so that the plain loop stays free of calls.
template <int W, bool Adjust>
void scanRun(const uchar* run, int count, int recSize, int pos, const TSensor& s, TSensorLookUpData& lo,
             TSensorLookUpData& hi)
{
    auto value = [&](const uchar* rec, quint16& v) {
        v = rawValueAt<W>(rec + pos);
        if constexpr (Adjust)
            v = s.GetDigitVal(v);
        return !(qFromLittleEndian<quint32>(rec) & 0x80000000u) && v < ERR_VALUE;
    };
    quint16 runLo = 0xFFFF, runHi = 0;
    const uchar* rec = run;
    for (int r = 0; r < count; ++r, rec += recSize) {
        quint16 v;
        const bool ok = value(rec, v);
        const quint16 keep = quint16(ok) - 1u;  // 0xFFFF for an invalid record, else 0
        runLo = qMin<quint16>(runLo, v | keep);
        runHi = qMax<quint16>(runHi, v & quint16(~keep));
    }
    auto first = [&](quint16 wanted) {
        const uchar* at = run;
        for (int r = 0; r < count; ++r, at += recSize) {
            quint16 v;
            if (value(at, v) && v == wanted)
                return qFromLittleEndian<quint32>(at);
        }
        return quint32(0);
    };
    if (runLo < lo.Value)
        lo = {first(runLo), runLo};
    if (runHi > hi.Value)
        hi = {first(runHi), runHi};
}

template <int W>
void scanRun(const uchar* run, int count, int recSize, int pos, const TSensor& s, TSensorLookUpData& lo,
             TSensorLookUpData& hi)
{
    if (s.bAI420Adjust)
        scanRun<W, true>(run, count, recSize, pos, s, lo, hi);
    else
        scanRun<W, false>(run, count, recSize, pos, s, lo, hi);
}

// The common layout, every channel 2 bytes wide and unadjusted, one after the other
// behind the time: the records of a run pass once, all channels side by side in the
// lanes of one vector (lane k: the word at 4 + 2k; lanes past the channels are left
// out). Records whose 16 bytes from offset 4 reach past the run's end go lane by lane.
using TWordLanes = quint16 __attribute__((vector_size(16)));
constexpr int WORD_LANES = 8;

// Unsigned word minimum and maximum take one instruction from SSE4.1 on and several on
// the x86-64 baseline the build targets: there the scan is built for both and chosen
// when the program loads (not under the thread sanitizer, which cannot run the
// loader's choice).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
#define VL_WORD_SCAN_CLONES __attribute__((target_clones("sse4.1", "default")))
#else
#define VL_WORD_SCAN_CLONES
#endif

// The smallest and largest value found so far of each planned channel.
using TMinMax = std::pair<TSensorLookUpData, TSensorLookUpData>;

VL_WORD_SCAN_CLONES int scanWordRun(const uchar* run, int count, int recSize, int numSlots, TMinMax* found)
{
    TWordLanes lo, hi;
    for (int k = 0; k < WORD_LANES; ++k) {
        lo[k] = 0xFFFF;
        hi[k] = 0;
    }
    const TWordLanes err = {ERR_VALUE, ERR_VALUE, ERR_VALUE, ERR_VALUE, ERR_VALUE, ERR_VALUE, ERR_VALUE, ERR_VALUE};
    // The records that hold 16 bytes behind their time within the run.
    const qint64 bytes = qint64(count) * recSize;
    const int vectored = recSize >= 4 + 16 ? count : bytes < 20 ? 0 : int(qMin<qint64>(count, (bytes - 20) / recSize + 1));
    const uchar* rec = run;
    for (int r = 0; r < vectored; ++r, rec += recSize) {
        TWordLanes v;
        std::memcpy(&v, rec + 4, sizeof v);
        const quint16 marker = quint16(0u - (qFromLittleEndian<quint32>(rec) >> 31));
        // All ones in the lanes without a value: error values, or every lane of a marker.
        const TWordLanes bad = (TWordLanes)(v >= err) | marker;
        const TWordLanes forLo = v | bad, forHi = v & ~bad;
        lo = forLo < lo ? forLo : lo;
        hi = forHi > hi ? forHi : hi;
    }
    for (int k = 0; k < numSlots; ++k) {
        TMinMax& s = found[k];
        const int pos = 4 + 2 * k;
        auto first = [&](quint16 wanted) {
            const uchar* at = run;
            for (int r = 0; r < vectored; ++r, at += recSize)
                if (!(qFromLittleEndian<quint32>(at) & 0x80000000u) && qFromLittleEndian<quint16>(at + pos) == wanted)
                    return qFromLittleEndian<quint32>(at);
            return quint32(0);
        };
        if (lo[k] < s.first.Value)
            s.first = {first(lo[k]), lo[k]};
        if (hi[k] > s.second.Value)
            s.second = {first(hi[k]), hi[k]};
    }
    return vectored;
}

template <class T>
void putKey(QByteArray& key, T v)
{
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace

// One pass of the range scan: the value's place in the record (as BinToRecBuffer lays
// it) worked out once per channel, the records fed a block at a time into the ranges of
// the piece of the file they belong to.
struct TVLTarget::TMinMaxPass {
    struct TSlot {
        TSensor* Sensor;
        int Index;
        int Pos;
        int Width;
    };
    using TRanges = std::array<TMinMax, TARGET_MAX_SEN>;
    int RecSize = 0;
    std::array<TSlot, TARGET_MAX_SEN> Plan;
    int NumSlots = 0;
    bool Lanes = false;
    // What nothing was found for yet, as ClearMinAndMax leaves it.
    TRanges Cleared{};
    TRanges Found{};

    explicit TMinMaxPass(TVLTarget& t)
        : RecSize(t.READ.iRecSizeWithT)
    {
        for (TSensor& s : t.SEN)
            s.ClearMinAndMax();
        int pos = 4;
        for (int i = 0; i < t.UsedSlots(); ++i) {
            TSensor& s = t.SEN[size_t(i)];
            if (!s.bIsRec)
                continue;
            const int w = s.iSize;
            if (w != 1 && w != 2 && w != 4)
                continue;
            // A value cut off by the record size reads as an error value: never a minimum
            // or maximum.
            if (pos + w <= RecSize)
                Plan[size_t(NumSlots++)] = {&s, i, pos, w};
            pos += w;
        }
        Lanes = NumSlots > 0 && NumSlots <= WORD_LANES;
        for (int k = 0; k < NumSlots; ++k) {
            const TSlot& slot = Plan[size_t(k)];
            Lanes = Lanes && slot.Width == 2 && slot.Pos == 4 + 2 * k && !slot.Sensor->bAI420Adjust;
            Cleared[size_t(k)] = {slot.Sensor->MIN, slot.Sensor->MAX};
        }
        Found = Cleared;
    }
    bool Active() const { return RecSize >= 5; }
    // The file (path and stamp) and the record layout the result holds for; empty for a
    // file without a stamp. The stamp is taken before the file is read, so that a file
    // written during the scan is read again next time.
    QByteArray Key(const QString& path) const
    {
        const TVLFileStamp stamp = VL_FileStamp(path);
        QByteArray key;
        if (stamp.Size < 0)
            return key;
        key = path.toUtf8();
        putKey(key, stamp.Size);
        putKey(key, stamp.ModifiedNs);
        putKey(key, stamp.Inode);
        putKey(key, stamp.Device);
        putKey(key, RecSize);
        for (int k = 0; k < NumSlots; ++k) {
            const TSlot& slot = Plan[size_t(k)];
            putKey(key, slot.Index);
            putKey(key, slot.Pos);
            putKey(key, slot.Width);
            putKey(key, slot.Sensor->bAI420Adjust);
        }
        return key;
    }
    void Fold(const uchar* block, int count, TRanges& found) const
    {
        // Pieces small enough to stay in the first-level cache while every channel passes.
        const int piece = qMax(1, 32768 / RecSize);
        for (int first = 0; first < count; first += piece) {
            const uchar* run = block + qsizetype(first) * RecSize;
            int n = qMin(piece, count - first);
            if (Lanes) {
                const int done = scanWordRun(run, n, RecSize, NumSlots, found.data());
                run += qsizetype(done) * RecSize;
                n -= done;
            }
            for (int k = 0; k < NumSlots && n > 0; ++k) {
                const TSlot& slot = Plan[size_t(k)];
                TMinMax& f = found[size_t(k)];
                switch (slot.Width) {
                case 1: scanRun<1>(run, n, RecSize, slot.Pos, *slot.Sensor, f.first, f.second); break;
                case 2: scanRun<2>(run, n, RecSize, slot.Pos, *slot.Sensor, f.first, f.second); break;
                default: scanRun<4>(run, n, RecSize, slot.Pos, *slot.Sensor, f.first, f.second); break;
                }
            }
        }
    }
    // What a later piece of the file found joined to what was found before it: of equal
    // values the earlier record stays.
    void Join(const TRanges& later)
    {
        for (int k = 0; k < NumSlots; ++k) {
            TMinMax& f = Found[size_t(k)];
            const TMinMax& l = later[size_t(k)];
            if (l.first.Value < f.first.Value)
                f.first = l.first;
            if (l.second.Value > f.second.Value)
                f.second = l.second;
        }
    }
    // What reader has left into found; false after a read error (what was read before
    // it is in found).
    bool Scan(TVLRecordReader& reader, TRanges& found) const
    {
        int count = 0;
        while (const uchar* block = reader.NextRun(count))
            Fold(block, count, found);
        return !reader.Failed();
    }
    void Apply() const
    {
        for (int k = 0; k < NumSlots; ++k) {
            Plan[size_t(k)].Sensor->MIN = Found[size_t(k)].first;
            Plan[size_t(k)].Sensor->MAX = Found[size_t(k)].second;
        }
    }
    void Keep(TVLTarget& t, const QByteArray& key) const
    {
        t.fMinMaxKey = key;
        for (int k = 0; k < NumSlots; ++k)
            t.fMinMaxFound[size_t(k)] = Found[size_t(k)];
    }
    void Restore(const TVLTarget& t)
    {
        for (int k = 0; k < NumSlots; ++k)
            Found[size_t(k)] = t.fMinMaxFound[size_t(k)];
        Apply();
    }
};

namespace {

// Below this many records a piece costs more to hand to another core than to scan.
constexpr qint64 MIN_SCAN_PIECE = 1 << 16;

}  // namespace

void TVLTarget::FindMinAndMaxValues(const QString& fileName)
{
    TMinMaxPass pass(*this);
    if (!pass.Active())
        return;
    const QString path = VL_ResolvePath(fileName);
    // Every build of the graph, every move of a curve and the viewer's load ask for the
    // ranges of the same file: it is read again only when it or the record layout
    // changed.
    const QByteArray key = pass.Key(path);
    if (!key.isEmpty() && key == fMinMaxKey) {
        pass.Restore(*this);
        return;
    }
    fMinMaxKey.clear();
    TVLRecordReader reader;
    if (!reader.Open(path, pass.RecSize))
        return;
    // The records the file holds now, in pieces side by side. A read error ends the
    // scan like the end of the file: what was found before it stays.
    const qint64 records = reader.NumOfRec();
    const int n = VL_PieceCount(records, MIN_SCAN_PIECE);
    std::vector<TMinMaxPass::TRanges> found(size_t(n), pass.Cleared);
    std::vector<char> read(size_t(n), 0);
    VL_RunPieces(n, [&](int i) {
        qint64 first, end;
        VL_PieceRange(records, n, i, first, end);
        TVLRecordReader own;
        if (TVLRecordReader* in = VLPieceReader(reader, own, path, i, first, end))
            read[size_t(i)] = pass.Scan(*in, found[size_t(i)]);
    });
    bool whole = true;
    for (int i = 0; i < n && whole; ++i) {
        pass.Join(found[size_t(i)]);
        whole = read[size_t(i)];
    }
    pass.Apply();
    // Only a whole scan is kept.
    if (whole && !key.isEmpty())
        pass.Keep(*this, key);
}

bool TVLTarget::RecSizeFits() const
{
    const int channels = GetNumOfRecSensors();
    if (channels == 0)
        return true;
    // Values of their own width, or the two bytes per value the record buffer holds.
    const int size = READ.iRecSizeWithT;
    return size == 4 + GetRecSize(READ.MASK) || size == 4 + 2 * channels;
}

qint32 TVLTarget::ValidateAndFindMinAndMaxValues(const QString& fileName)
{
    const QString path = VL_ResolvePath(fileName);
    const int recSize = READ.iRecSizeWithT;
    if (!RecSizeFits()) {
        FindMinAndMaxValues(path);
        return 0;
    }
    TMinMaxPass pass(*this);
    if (!pass.Active())
        return ValidateFileV6(path, recSize);
    fMinMaxKey.clear();
    const QByteArray key = pass.Key(path);
    bool whole = false;
    std::vector<TMinMaxPass::TRanges> found(size_t(VL_MAX_PIECES), pass.Cleared);
    const qint32 rejected = ValidateFileV6(
        path, recSize, [&](int piece, const uchar* run, int count) { pass.Fold(run, count, found[size_t(piece)]); },
        whole);
    // A file that was cleaned is scanned as it is now.
    if (!whole) {
        FindMinAndMaxValues(path);
        return rejected;
    }
    for (const TMinMaxPass::TRanges& piece : found)
        pass.Join(piece);
    pass.Apply();
    if (!key.isEmpty())
        pass.Keep(*this, key);
    return rejected;
}

// ---- QDL device file ----

bool TVLTarget::SaveToFile(const QString& fileName, int recSize, bool withDBS, bool withUSR)
{
    TVLFileDEV own;
    TVLFileDEV& file = fFileDEV ? *fFileDEV : own;
    file.SetPath(fileName);
    // The user block sits behind the database block; alone the header would put the
    // channel blocks where it is, so it is only written together with that block.
    const bool usr = withUSR && withDBS;
    const int numOfSen = UsedSlots();
    if (!file.MakeNewFile(numOfSen, recSize, withDBS, usr))
        return false;
    const QByteArray extra(DEVFILE_EXTRA_SIZE, '\0');
    QByteArray body = MakeMainBlock() + MakeInfoBlock();
    if (withDBS)
        body += extra;
    if (usr)
        body += extra;
    for (int i = 0; i < numOfSen; ++i)
        body += MakeSensorBlock(i);
    if (!file.AddBufferByPointer(int(body.size()), body.constData())) {
        file.CancelNewFile();
        return false;
    }
    // The old file is replaced only by a complete new one.
    return file.CommitNewFile();
}

bool TVLTarget::ReadFromFile(const QString& fileName)
{
    TVLFileDEV own;
    TVLFileDEV& file = fFileDEV ? *fFileDEV : own;
    file.SetPath(fileName);
    if (!file.IsValid() || !file.Init())
        return false;

    // Everything is read before the model is touched: a file that fails this early
    // leaves the model as it was.
    QByteArray head(DEVFILE_HEADER_SIZE + DEVFILE_MAIN_SIZE, '\0');
    int got = 0;
    if (file.GetBuffer(0, int(head.size()), head.data(), got) != 0)
        return false;
    QByteArray info(DEVFILE_INFO_SIZE, '\0');
    const bool infoRead = file.GetBuffer(head.size(), int(info.size()), info.data(), got) == 0;
    // A block that cannot be read ends the reading: the blocks behind it are not taken.
    QList<QByteArray> blocks;
    const int announced = qMin(file.NumOfSen(), TARGET_MAX_SEN);
    for (int i = 0; infoRead && i < announced; ++i) {
        QByteArray block(DEVFILE_SENSOR_SIZE, '\0');
        if (file.GetSensorBuffer(i, block.data()) != 0)
            break;
        blocks.append(block);
    }

    Clear();
    quint16 serial = 0, recNo = 0, accessNo = 0;
    SplitFileNameOfDTA(fileName, serial, recNo, accessNo);
    MAIN.iSerialID = serial;
    READ.iRecCount = recNo;
    READ.iAccCount = accessNo;

    const TBlockReader h(head);
    READ.bWithInfoUsr = h.U8(8) & HEADER_OPT_USR;
    READ.iRecSizeWithT = h.U16(10);
    READ.iRecSize = READ.iRecSizeWithT >= 4 ? quint16(READ.iRecSizeWithT - 4) : 0;
    ReadMainBlock(head.mid(DEVFILE_HEADER_SIZE));
    if (!infoRead)
        return false;
    ReadInfoBlock(info);
    // The user block carries nothing of the model; it is not read, so that it cannot
    // keep the channel blocks from being taken.

    // Only the channel blocks actually read count as channels.
    for (int i = 0; i < blocks.size(); ++i) {
        ReadSensorBlock(i, blocks[i]);
        TSensor& s = SEN[size_t(i)];
        s.bIsRec = CHN_Selected(i, READ.MASK);
        s.READ.PARAM.InitROKandGOK(READ.INFO.dROKInBaseUnit, READ.INFO.dGOKInBaseUnit);
        s.READ.PARAM.InitAngle(READ.INFO.dAngle);
    }
    iNumOfSen = quint16(blocks.size());
    if (READ.iOptions & CTRL_OPT_LF20)
        for (int i = 0; i < UsedSlots(); ++i)
            if (SEN[size_t(i)].iSensorID == SENSOR_ID_CND)
                SEN[size_t(i)].bIsLF20 = true;
    AssignRecStatusToSen();
    AssignValueOfsToSen();
    return !blocks.isEmpty();
}
