// Everything the simulated probe logger knows about itself: identity and firmware,
// status bytes, its clock, its channels with their display, calculation and alarm
// settings, the recording set-up with its programs, the site information and the alarm
// presets. Write requests change these fields, read requests report them, so a test
// can set up any probe by filling this structure and check what the product wrote by
// reading it back. Field names follow the product's model where one exists.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <utility>
#include <vector>

#include "VLSimProbeDecl.h"

namespace VLSimProbe {

// Alarm settings and state of one channel (alarm read, write, on/off, status, reset).
struct TVLSimAlarm
{
    uint8_t iUnitID = 0;
    uint8_t iModeID = 0;
    uint8_t iOptions = 0;  // bits 0/1 low/high defined, 2/3 low/high enabled
    int32_t iLow = 0;      // thresholds in the base unit of the channel's quantity
    int32_t iHigh = 0;
    uint8_t iRepMode = 0;
    uint8_t iRepOptions = 0;
    int32_t iRepTime = 0;
    int32_t iRepValue = 0;
    uint8_t iActive = 0;          // bits 4/5: low/high alarm raised and not yet reset
    uint32_t iStatusTime = 0;     // when the last alarm was raised
    // The status byte of an alarm-status reply: the four option bits and the active bits.
    uint8_t StatusByte() const { return uint8_t((iOptions & 0x0F) | (iActive & 0x30)); }
};

// One measuring channel.
struct TVLSimChannel
{
    // What the channel list reports (one 24-byte record per channel).
    uint8_t iTypeID = 16;       // code of the module carrying the channel
    uint8_t iSensorID = SENSOR_ID_PRS;
    uint8_t iSensorUnitID = 20;
    uint16_t iSerialID = 0;
    uint8_t iSenOptions = 2;    // low 3 bits: bytes per stored value (1, 2 or 4; 0 means 2)
    uint8_t iValOptions = 0;
    uint16_t iBaseCalDate = 0x1A0F;
    uint16_t iUserCalDate = 0;
    uint32_t iDigits = 50000;   // full-scale digits
    int32_t iRangeMin = 0;      // measuring range in iSensorUnitID
    int32_t iRangeMax = 1000;

    // Display settings (view write and read).
    uint8_t iViewUnitID = 0;
    uint8_t iViewFormat = 0x72; // bits 0-2 decimals, bit 3 depth-to-water display, bits 4-7 field length
    QByteArray sAlias;          // channel name: 16 bytes, 15 on analog inputs
    int32_t iAliasMin = 0;      // analog inputs: physical range in thousandths
    int32_t iAliasMax = 10000;
    QByteArray sAliasUnit;      // analog inputs: unit text, 5 bytes

    // Calculation (reference parameters ONE and TWO with their unit codes).
    uint8_t iCalcUnit[2] = {0, 0};
    int32_t iCalcParam[2] = {0, 0};

    TVLSimAlarm ALARM;

    // How the simulated values run: digits = minimum digits + span x (level + swing x
    // sin(2 pi (t / period + phase))) plus a small deterministic jitter, unless
    // iFixedDigits is set (>= 0; 65520 and more are error values, above 65535 only the
    // live values can carry them).
    double dLevel = 0.5;
    double dSwing = 0.2;
    double dPeriod = 86400.0;
    double dPhase = 0.0;
    int64_t iFixedDigits = -1;
    // Base units per sensor unit, used to compare values with alarm thresholds.
    double dBaseFactor = 1.0;

    int ValueSize() const;        // 1, 2 or 4
    bool IsAI() const { return iSensorID == SENSOR_ID_ADC_020MA || iSensorID == SENSOR_ID_ADC_420MA || iSensorID == SENSOR_ID_ADC_05V; }
    uint32_t DigitsMin() const { return iSensorID == SENSOR_ID_ADC_420MA ? iDigits / 5 : 0; }
    // The raw value at a device time, before it is cut to ValueSize bytes.
    uint32_t DigitsAt(uint32_t t, int channelIndex) const;
    // The value in the base unit of its quantity (for alarms and the base-value request).
    double BaseValue(uint32_t digits) const;
};

// One recording program.
struct TVLSimProgram
{
    uint8_t iType = PBDB_OPT_DELTA;
    uint8_t iPriority = 0;      // byte 1 of the program, stored as written
    uint16_t iUser = 0;
    uint32_t Start = 0;         // 0: when the recording starts
    uint32_t Stop = OPEN_END;   // OPEN_END (and 0): no end
    QByteArray sName;           // 16 bytes
    uint32_t DELTA = 60;        // interval program: seconds
    uint8_t iTableOptions = 0;  // table program: bit 0 repeat the table
    std::vector<std::pair<uint16_t, uint32_t>> TABLE;  // (count, interval in seconds)
    uint8_t iRefChn = 0;        // event program: reference channel,
    uint8_t iEventUnitID = 0;   // its unit,
    uint32_t DeltaMin = 60;     // shortest and longest spacing of records,
    uint32_t DeltaMax = 3600;
    int32_t DeltaVal = 100;     // and the change in raw digits that makes a record
};

// Site information (site-information write and read, 80 bytes).
struct TVLSimSite
{
    uint16_t iUser = 0;
    uint8_t iGOKUnit = 0;
    uint8_t iROKUnit = 0;
    int32_t iGOK = 0;
    int32_t iROK = 0;
    uint32_t iMediaDensity = 999800;
    QByteArray sTSName;         // 28 bytes
    uint16_t iAngle = 0;        // hundredths of a degree
    QByteArray sMPName;         // 28 bytes
};

struct TVLSimProbeState
{
    // Identity and firmware (identity and version replies). The type id travels in 6 bits.
    uint8_t iTypeID = 1;
    uint8_t iTypeIDAdd = 0;
    bool bReportTypeIDAdd = true;  // false: the identity reply has the older 2-byte payload
    uint16_t iSerialID = 4711;
    uint16_t iBusID = 0;
    uint8_t iMaxOfSen = MAX_SEN_OF_PB;
    uint16_t iVersion = 4120;
    uint16_t iDate = 0x1A0F;
    uint8_t iHW_OPT_1 = 0x20;      // bit 5: alarm option
    uint8_t iHW_OPT_2 = 0;         // bit 4: 32-bit intervals, bit 5: 14-day interval
    uint32_t iMemSize = 1u << 20;  // bytes of data memory
    uint32_t iSectorSize = 4096;

    // Status reply.
    uint8_t iRecStatus = PBDB_REC_ERASED;
    uint8_t iErrStatus = 0;
    uint8_t iSenStatus = 0x07;     // init done, found, ready
    uint8_t iBatteryVolt = 36;
    uint8_t iBattery = 95;
    uint16_t iRecCount = 1;        // recording counter: +1 with every recording set-up
    uint16_t iAccCount = 0;        // access counter: +1 with every registered read-out
    bool bCtrlChanged = false;     // status flag bit 1, cleared by the recording read

    // The device clock (Limn time: seconds since 1995-01-01 00:00 local). Only the
    // device advances it (TVLSimProbeDevice::SetClock / AdvanceClock) so that the
    // recording keeps up with it.
    uint32_t iClock = 915148800;   // 2024-01-01 00:00

    std::vector<TVLSimChannel> SEN;

    // Recording set-up (recording write and read).
    uint16_t iRecUser = 0;
    uint8_t iRecOptions = 0;       // bit 0 circular memory, bit 1 LF20, bit 2 UTC
    uint16_t iMask = 0;            // recorded channels (word 0 of the channel mask)
    QByteArray sRecName;           // 16 bytes
    uint32_t iSetupTime = 0;       // start time the set-up was written with
    std::vector<TVLSimProgram> CTRL;
    uint32_t iStartAt = 0;         // waiting recording: when it starts
    uint32_t iRecStart = 0;        // running recording: when it started

    TVLSimSite INFO;

    // Alarm presets.
    uint8_t iAlarmMode = 0;
    uint32_t iPulseWidth = 6000;

    // Memory bookkeeping of the data-info reply.
    uint32_t iAccessTime = 0;
    uint16_t iAccessUser = 0;

    // Extended site blocks, kept as written (without the user word).
    QByteArray EXT1;
    QByteArray EXT2;

    // Capabilities, by the same rules the product applies to the identity it reads.
    bool UseDelta32() const { return (iTypeID == 9 && iVersion == 4100) || (iHW_OPT_2 & 0x10); }
    bool CanDoBaudSwitch() const { return iTypeID == 9 && iVersion >= 9000; }
    bool HasAlarmOption() const { return iHW_OPT_1 & 0x20; }
    bool IsKorvan() const { return iTypeID == 56 || iTypeID == 57; }

    bool IsRecorded(int channel) const;
    int RecSize() const;           // bytes of values per record (without the time)
    int NumRecorded() const;
    // The value bytes of one record at time t, in channel order.
    QByteArray RecordValues(uint32_t t) const;
    // Status flags byte: bit 0 data present, bit 1 programs changed.
    uint8_t Flags(bool hasData) const { return uint8_t((hasData ? 1 : 0) | (bCtrlChanged ? 2 : 0)); }
};

}  // namespace VLSimProbe
