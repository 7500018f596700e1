// Everything the simulated multi-channel logger holds: identity and firmware profile,
// analog and digital inputs, probe ports with their probes, the recording program and
// its control programs, site texts, overview and graph settings, its files, the
// recorded data and event log, and its clock. Plain data: the request handlers read
// and change it, the tests set it up and compare against it byte for byte.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "LoggerSimDecl.h"
#include "LoggerSimProfile.h"

namespace LoggerSim {

struct TAnalogInput {
    uint8_t TypeID = 30;      // module carrying the input
    uint8_t SensorID = 224;   // 0-20 mA
    uint8_t UnitID = 153;     // mA
    uint8_t UserRights = 0;
    int32_t Digits = 20000;
    int32_t RangeMin = 0;
    int32_t RangeMax = 20;
    QByteArray Alias;         // 8-bit texts
    QByteArray AliasUnit;
    double AliasMin = 0.0;
    double AliasMax = 1.0;
    uint8_t Median = 0;
    uint8_t Len = 6;
    uint8_t Prec = 2;
    uint32_t Value = 0;       // raw digits; may exceed 16 bits (the older replies carry 32)
    int32_t Step = 0;         // added to Value after every stored record
};

struct TDigitalInput {
    uint8_t TypeID = 30;
    uint8_t SensorID = 240;
    uint8_t UserRights = 0;
    QByteArray Alias;
    QByteArray AliasOff;
    QByteArray AliasOn;
    bool State = false;
};

struct TProbeSensor {
    uint8_t TypeID = 20;
    uint8_t SensorID = 16;
    uint8_t UnitID = 32;
    uint8_t UserRights = 0;
    int32_t Digits = 65000;
    int32_t RangeMin = 0;
    int32_t RangeMax = 100000;
    // Level parameter: unit 0 means none defined.
    uint8_t ParamUnitID = 0;
    double Param1 = 0.0;
    double Param2 = 0.0;
    // Display settings.
    uint8_t ViewUnitID = 36;
    uint8_t ViewLen = 7;
    uint8_t ViewPrec = 2;
    uint8_t ViewMode = 0;
    uint8_t Median = 0;
    uint32_t Value = 0;
    int32_t Step = 0;
};

struct TProbe {
    uint8_t TypeID = 0;        // 0: no probe on the port
    uint16_t SerialID = 0;
    uint8_t BatteryVolt = 36;
    uint8_t Battery = 90;
    std::vector<TProbeSensor> Sensors;  // up to SIM_MAX_PROBE_SENSORS

    bool Present() const { return TypeID != 0; }
};

// A probe port: its references belong to the measuring point, the probe can change.
struct TProbePort {
    TProbe Probe;
    uint8_t GOKUnit = 0;       // 0: not defined
    uint8_t ROKUnit = 0;
    int32_t GOK = 0;
    int32_t ROK = 0;
    int32_t MediaDensity = 999800;
    QByteArray Name;
    uint8_t ChangeMask = 0;    // bits 0-6 changes, bit 7 probe removed
};

struct TTableItem {
    uint16_t Count = 0;
    uint16_t PackedInterval = 0;  // seconds up to 43200, above that 43200 plus minutes
};

struct TControlProgram {
    uint8_t Kind = WDDB_OPT_DELTA;
    uint16_t User = 0x2020;
    int32_t Start = 0;           // 0: when the recording starts (or the previous program ends)
    int32_t Stop = 0;            // 0 or OPEN_END: open end
    QByteArray Name;
    int32_t Delta = 60;          // seconds, kind 1
    uint8_t TableOptions = 0;    // kind 2: bit 0 repeats the table
    std::vector<TTableItem> Table;
};

struct TRecordProgram {
    uint16_t User = 0;
    uint8_t Options = 0;
    uint32_t MaskDI = 0;
    uint32_t MaskAI = 0;
    uint32_t MaskPB = 0;
    QByteArray Name;
    QByteArray SiteName;         // measuring site (28 bytes)
    QByteArray PointName;        // measuring point (28 bytes)
    uint16_t RecCounter = 0;
    uint8_t MaxCtrl = 16;        // as reported; 0 is read as 16 by the PC
    std::vector<TControlProgram> Ctrl;
};

// Where each recorded channel sits in a stored record; fixed when a recording is
// programmed, so that a probe exchanged later does not change the record size.
struct TRecordLayout {
    int DIBytes = 0;                              // 0, 2 or 4
    std::vector<int> AI;                          // recorded analog inputs, in order
    std::vector<std::pair<int, int>> PB;          // recorded ports with their sensor count
    int SizeWithT = 4;
    // Byte offset (time included) of each channel; NO_BYTE_OFFSET when not recorded.
    std::vector<uint16_t> OffsetAI, OffsetDI;
    std::vector<std::vector<uint16_t>> OffsetPB;
};

struct TModem {
    QByteArray PIN;              // secret: never printed
    bool UseModem = false;
    bool UsePIN = false;
};

struct TFile {
    QByteArray Path;             // as created, e.g. "\CompactFlash\wdl.log"
    QByteArray Data;
};

struct TModel {
    // The demo logger: firmware V2.05.03, 4 analog inputs (4000 to 7000 digits of
    // 20000 over 0-20 mA), 4 digital inputs, 4 probe ports with probes on ports 0
    // (type 20, serial 1001: pressure, temperature) and 2 (type 21, serial 1002:
    // pressure, temperature, conductivity), no recording, a graph list of 2 elements,
    // overview page 0 with 2 elements, and the files \CompactFlash\wdl.log,
    // \CompactFlash\record.xml, \CompactFlash\wdl\log\system.log and
    // \CompactFlash\wdl\rec\record.xml.
    TModel();

    // Identity
    TProfile Profile;
    uint8_t TypeID = TYPE_ID_WDL00;
    uint16_t SerialID = 4711;
    int64_t WinConID = 0x0123456789ABCDEFLL;
    QByteArray NameID = "WDL-SIM";
    QByteArray OSVersion = "WinCE 6.00 Sim";
    QByteArray FolderFlash = "\\CompactFlash\\";
    QByteArray FolderRoot = "wdl\\";
    QByteArray FolderBin = "bin\\";
    QByteArray FolderRec = "rec\\";
    QByteArray FolderLog = "log\\";
    QByteArray FolderUsr = "usr\\";
    uint8_t NumAO = 0;
    uint8_t NumDO = 0;

    // Channels
    std::vector<TAnalogInput> AI;
    std::vector<TDigitalInput> DI;
    std::vector<TProbePort> PB;

    // Status
    uint8_t RecStatus = WDDB_REC_ERASED;
    uint8_t ErrStatus = 0;
    uint8_t Flags = 0;           // bit 1: control programs changed
    TModem Modem;

    // Clock: virtual milliseconds since the simulator started, and the logger's
    // time (seconds since 1995-01-01 local) at millisecond 0.
    int64_t ClockMs = 0;
    uint32_t ClockBase = 920368800;  // 01.03.2024 10:00:00

    // Recording
    TRecordProgram Rec;
    TRecordLayout Layout;
    uint32_t StartAt = 0;        // when the last start command lets the recording run
    uint32_t Anchor = 0;         // when the recording first ran: start of a program with start 0
    bool Started = false;
    uint32_t Processed = 0;      // samples up to this time are stored
    int ActiveCtrl = -1;         // the control program running now, -1 none
    uint16_t StartUser = 0x2020;
    QByteArray Records;          // stored records, Layout.SizeWithT bytes each
    QByteArray EventLog;         // event-log items, LOG_ITEM_SIZE bytes each
    uint16_t ReadingUser = 0;    // last access registration

    // Settings the PC keeps in the logger
    QByteArray Graphic;                                   // 12 bytes per element
    std::array<QByteArray, DESKTOP_TABS> Desktop;         // DESKTOP_TAB_SIZE bytes each
    std::array<QByteArray, DESKTOP_TABS> DesktopColor;    // DESKTOP_TAB_SIZE bytes each
    QByteArray DesktopMain;                               // DESKTOPMAIN_SIZE bytes

    // Files by upper-cased path
    std::map<QByteArray, TFile> Files;

    // Read-out state: where the next "read next" continues, and the open files.
    int DtaCursor = -1;          // record index; -1 before the first read
    int DtaChunk = 0;            // records per reply
    int LogCursor = -1;
    int LogChunk = 0;
    struct THandle {
        QByteArray Data;         // the file as it was when opened
        int Chunk = 512;
    };
    std::map<uint16_t, THandle> Handles;
    uint16_t NextHandle = 1;

    uint32_t LoggerTime() const { return uint32_t(int64_t(ClockBase) + ClockMs / 1000); }
    // Sets the logger's clock to ATime at the current virtual millisecond.
    void SetLoggerTime(uint32_t ATime) { ClockBase = uint32_t(int64_t(ATime) - ClockMs / 1000); }

    int RecordCount() const { return Layout.SizeWithT > 0 ? int(Records.size() / Layout.SizeWithT) : 0; }
    int EventLogCount() const { return int(EventLog.size() / LOG_ITEM_SIZE); }
    bool RecordingExists() const { return RecStatus >= WDDB_REC_PROGRAMMED; }
    bool CtrlChanged() const { return (Flags >> WDBB_FLAG_CTRL_CHANGED) & 1; }
    void SetCtrlChanged(bool AOn);
    uint32_t DIStates() const;
};

// The record layout for the model's current masks and probes.
TRecordLayout ComputeLayout(const TModel& AModel);

// A probe of the given type with a pressure and a temperature sensor.
TProbe MakeProbe(uint8_t ATypeID, uint16_t ASerialID, int ANumSensors = 2);

// A file path compared without regard to case, as the logger's file system does.
QByteArray FileKey(const QByteArray& APath);

// Seconds of a packed interval.
int32_t UnpackInterval(uint16_t APacked);

}  // namespace LoggerSim
