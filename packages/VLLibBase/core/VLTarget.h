// The in-memory model of one probe logger of the QDL family: identity and hardware
// options, the recording set-up as read (READ) and as edited for the next write
// (WRITE), recording times, status bytes, up to 8 channels and the graph desktop. It
// answers the capability questions of the programs and stores itself in the QDL device
// file, and it packs and unpacks the stored data records.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>
#include <utility>

#include "VLChannels.h"
#include "VLCodePage.h"
#include "VLCtrl.h"
#include "VLGraphDesktopVLL.h"
#include "VLSensor.h"

class TVLFileDEV;

// Channels of one probe logger and control programs of one recording set-up.
constexpr int TARGET_MAX_SEN = 8;
constexpr int TARGET_MAX_CTRL = 40;

// Recording options (TTargetData.iOptions).
constexpr quint32 CTRL_OPT_LF20 = 0x02;  // conductivity referred to 20 degrees
constexpr quint32 CTRL_OPT_UTC = 0x04;   // time stamps in UTC
// Data options (TVLTarget.iDataOptions).
constexpr quint8 CTRL_DATAOPT_TOCSECTION = 0x01;

class TStatus {
public:
    quint8 iRecStatus = 0;
    quint8 iErrStatus = 0;
    quint8 iSenStatus = 0;
    quint8 iFlags = 0;
    quint8 iBattery = 0;
    quint8 iBatteryVolt = 0;

    void Clear() { *this = TStatus{}; }
    // "REC=%s ERR=%s SEN=%s", each byte as 8 binary digits.
    QString GetStatusBitString() const;
};

struct TMain {
    quint8 iTypeID = 0;
    quint8 iTypeIDAdd = 0;
    quint16 iSerialID = 0;
    quint16 iBusID = 0;
    quint16 iMaxOfSen = 0;
    quint16 iVersion = 0;
    quint16 iDate = 0;
    quint8 iHW_OPT_1 = 0;
    quint8 iHW_OPT_2 = 0;
    quint32 iMemSize = 0;
    quint32 iSectorSize = 0;
};

// Event-controlled recording.
struct TCtrlEvn {
    qint32 RefChn = 0;
    qint32 iUnitID = 0;
    qint32 DeltaMin = 0;
    qint32 DeltaMax = 0;
    qint32 DeltaVal = 0;
};

// One control program of a recording.
struct TCtrl {
    quint8 iOptions = 0;
    quint8 Priority = 0;
    quint16 iUser = 0;
    AnsiString sName;
    // As programmed, and as effective (Limn times; 0x7FFFFFFF = open end).
    quint32 Start = 0;
    quint32 Stop = 0;
    quint32 StartIs = 0;
    quint32 StopIs = 0;
    quint32 DELTA = 0;  // interval in seconds
    TCtrlTab TABLE{};
    TCtrlEvn EVENT;
};

// Site information: ground level (GOK) and top of casing (ROK) with their units
// (unit 0 = not defined), medium density, inclination, names. iGOK and iROK are whole
// numbers of the unit their byte names, whether a probe or a device file gave them;
// the base values beside them keep what the source held exactly.
struct TInfo {
    qint32 iGOK = 0;
    quint8 iGOKUnit = 0;
    double dGOKInBaseUnit = 0;
    qint32 iROK = 0;
    quint8 iROKUnit = 0;
    double dROKInBaseUnit = 0;

    // The height in any level unit (UNIT_ID_LVL_M for the dialogs' metres).
    double GetGOK(quint8 unitID) const;
    double GetROK(quint8 unitID) const;
    // A height entered in unitID: held as a whole number of 0.1 mm (unit 32, which also
    // becomes the unit byte), rounded to the nearest, never truncated: 0.29 m is 2900.
    void SetGOK(double value, quint8 unitID);
    void SetROK(double value, quint8 unitID);

    qint32 iMediaDensity = 999800;  // g/m³
    qint32 iAngle = 0;  // hundredths of a degree
    double dAngle = 0;
    AnsiString sTSName;
    AnsiString sMPName;
    AnsiString sName;
};

struct TAlarmPresets {
    qint32 Mode = 0;
    qint32 PulseWidth = 6000;  // ms
};

// One side (READ or WRITE) of the recording set-up.
struct TTargetData {
    quint16 iRecSize = 0;  // bytes of one stored record without the time
    quint16 iRecSizeWithT = 0;
    quint16 iRecCount = 0;
    quint16 iAccCount = 0;
    qint32 iFreeOfRec = 0;
    qint32 iNumOfRec = 0;
    quint16 iNumOfAction = 0;
    quint16 iNumOfCPoint = 0;
    quint16 iNumOfUsrTxt = 0;
    quint32 iOptions = 0;
    quint16 iUser = 0;
    quint32 iBase = 0;
    quint32 iBaseON = 0;
    AnsiString sName;
    quint16 iNumOfCtrl = 0;
    quint16 iActiveCtrl = 0;
    bool bWithInfoUsr = false;
    TChnMask MASK{};
    std::array<TCtrl, TARGET_MAX_CTRL> CTRL{};
    TInfo INFO;
    TAlarmPresets ALARM;
};

struct TTimes {
    quint32 iFirst = 0;
    quint32 iLast = 0;
    quint32 iAccess = 0;
    quint32 iActual = 0;
    quint32 iNext = 0;
};

// One stored record unpacked: the time (bit 31 kept) and one value per recorded
// channel, in channel order.
struct TRecBuffer {
    quint32 Time = 0;
    quint16 Value[TARGET_MAX_SEN] = {};
};

// Sizes of the blocks of the QDL device file.
constexpr int DEVFILE_HEADER_SIZE = 16;
constexpr int DEVFILE_MAIN_SIZE = 32;
constexpr int DEVFILE_INFO_SIZE = 96;
constexpr int DEVFILE_EXTRA_SIZE = 256;
constexpr int DEVFILE_SENSOR_SIZE = 64;

class TVLTarget {
public:
    quint16 iNumOfSen = 0;  // channels present; SEN[0..iNumOfSen-1] are in use
    bool bIsRec = false;
    quint8 iDataOptions = 0;
    TMain MAIN;
    TTargetData READ;
    TTargetData WRITE;
    TTimes Time;
    TStatus STATUS;
    std::array<TSensor, TARGET_MAX_SEN> SEN;
    std::array<qint32, TARGET_MAX_SEN> ModeIDSen{};
    TVLGraphDesktopVLL GRAPHIC;

    TVLTarget();
    ~TVLTarget();
    TVLTarget(const TVLTarget&) = delete;
    TVLTarget& operator=(const TVLTarget&) = delete;

    // The device-file component of the form; without one the model uses its own.
    TVLFileDEV* FileDEV() const { return fFileDEV; }
    void SetFileDEV(TVLFileDEV* file) { fFileDEV = file; }

    void Clear();
    void ClearTargetData(TTargetData& data);
    void ClearTime();
    // A fresh channel in slot i (0..7), belonging to this model.
    TSensor& NewSensor(int i);
    void InsertSenPrb(quint8 typeID, quint8 sensorID, quint8 sensorUnitID, quint8 size, quint16 serialID,
                      quint8 senOptions, quint8 valOptions, quint16 baseCalDate, quint16 userCalDate, quint32 digits,
                      qint32 rangeMin, qint32 rangeMax, bool korvan);

    // The water density (g/m³) of this device: that of its own site information,
    // whatever device was read last elsewhere in the process.
    double GetDensity() const;

    int GetRecSize(const TChnMask& mask) const;
    int GetNumOfRecSensors() const;
    // The next recorded channel after index, wrapping to 0; -1 when none is recorded.
    int GetNextRecSensor(int index) const;
    int GetIndexOfSensor(int sensorID) const;
    int GetPrsSensor() const;
    int FindCndSensor() const;
    bool ExistPrsSensor() const;
    int CountOfPrsSensor() const;
    bool ExistSenWhichIsNotPrs() const;
    bool IsAnyAI_asAbstich() const;
    bool IsTOCDefined() const;
    bool IsROKDefined() const;
    bool IsGOKDefined() const;
    bool IsSarvik() const;
    bool IsKorvan() const;
    // Display modes a channel allows; false for a channel index that is not in use.
    bool CanDoROK(int i) const;
    bool CanDoGOK(int i) const;
    bool CanDoNN(int i) const;
    bool CanDoREL(int i) const;
    bool CanDoREL_AI(int i) const;
    quint8 GetNextModeID(quint8 i, quint8 mode) const;

    bool UseDelta32() const;
    bool UseVLP10_14DayDelta() const;
    bool UseAlarmOption() const;
    bool CanDoVLP10BaudSwitch() const;
    bool IsUTC() const;
    bool IsAnyAlarmActive() const;

    void AssignRecStatusToSen();
    void AssignValueOfsToSen();
    void ConvertSensorPARAMToOUTPUT();
    void AssignROKandGOK(double rok, double gok);
    void AssignAngle(double angle);
    void CalculateCtrlTimes();

    // ---- QDL device file ----

    // Writes the device file whole (header, MAIN and INFO of the WRITE side, the optional
    // blocks, one block per channel); true when it was written. An existing file is
    // replaced only when the new one is complete.
    bool SaveToFile(const QString& fileName, int recSize, bool withDBS = false, bool withUSR = false);
    // Replaces the READ side and the channels by the device file; false and the model
    // unchanged for a file that is no valid device file. True when at least one
    // channel block was read.
    bool ReadFromFile(const QString& fileName);

    // The blocks behind the header, each built in a zero-filled buffer.
    QByteArray MakeMainBlock() const;
    QByteArray MakeInfoBlock() const;
    QByteArray MakeSensorBlock(int i) const;
    // Decoding into the READ side; a block shorter than its size reads as zero-filled.
    void ReadMainBlock(const QByteArray& block);
    void ReadInfoBlock(const QByteArray& block);
    void ReadSensorBlock(int i, const QByteArray& block);

    // ---- Stored data records ----

    // Unpacks one stored record of size bytes: the time, then per recorded channel its
    // iSize bytes (1, 2 or 4). A value the record does not hold reads as ERR_VALUE.
    void BinToRecBuffer(const void* data, qsizetype size, TRecBuffer& buf) const;
    // Packs the record into at most size bytes; returns the bytes written.
    qsizetype RecBufferToBin(void* data, qsizetype size, const TRecBuffer& buf) const;
    // MIN and MAX of every channel from the data file; errors end the scan silently. A
    // file that is the same as at the last whole scan (path, size, time, inode) with the
    // same record layout is not read again.
    void FindMinAndMaxValues(const QString& fileName);
    // ValidateFileV6 of the data file, then FindMinAndMaxValues of what it leaves: a file
    // that validation does not rewrite (the common case) gives its ranges from the same
    // read. Returns what ValidateFileV6 returns. With a record size that does not fit
    // the channels (RecSizeFits) the file is only scanned, never rewritten.
    qint32 ValidateAndFindMinAndMaxValues(const QString& fileName);
    // The record size read from the device file is one its recorded channels give: the
    // 4-byte time and one value per channel. True when no channel is marked recorded
    // (nothing to tell by).
    bool RecSizeFits() const;

private:
    struct TMinMaxPass;
    bool InRange(int i) const { return i >= 0 && i < iNumOfSen && i < TARGET_MAX_SEN; }
    // The slots in use, never more than the array holds.
    int UsedSlots() const { return qMin<int>(iNumOfSen, TARGET_MAX_SEN); }

    TVLFileDEV* fFileDEV = nullptr;
    // What the last whole scan of FindMinAndMaxValues found per planned channel, and for
    // which file (path and stamp) and record layout; empty: nothing kept.
    QByteArray fMinMaxKey;
    std::array<std::pair<TSensorLookUpData, TSensorLookUpData>, TARGET_MAX_SEN> fMinMaxFound{};
};
