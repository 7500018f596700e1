// The kinds of file a recording is stored in, the sizes and versions of the device and
// event-log files, and the event-log item as it lies on disk.
#pragma once

#include <QtGlobal>
#include <cstddef>

// The files are little-endian and the items below are read and written as they lie in
// memory.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "record files are read as they lie in memory");

// One byte on disk and in names; values above VLX_FILE_TMP occur and name no kind.
enum TVLFileType : quint8 {
    VLX_FILE_DEV = 0,
    VLX_FILE_DEVX = 1,
    VLX_FILE_DTA = 2,
    VLX_FILE_DTAX = 3,
    VLX_FILE_DTAX_MIN = 4,
    VLX_FILE_DTAX_MAX = 5,
    VLX_FILE_DTAX_ONLINE = 6,
    VLX_FILE_LOG = 7,
    VLX_FILE_LOGX = 8,
    VLX_FILE_SYSTEMLOGX = 9,
    VLX_FILE_CFG_GRP = 10,
    VLX_FILE_CFG_DTA = 11,
    VLX_FILE_CFG_LOG = 12,
    VLX_FILE_GRP = 13,
    VLX_FILE_OPT = 14,
    VLX_FILE_ENV = 15,
    VLX_FILE_REC = 16,
    VLX_FILE_STA = 17,
    VLX_FILE_INF = 18,
    VLX_FILE_PAR = 19,
    VLX_FILE_TMP = 20,
};

// The folder of the data root where a read-out waits until it is merged into its
// recording, and which the project scans pass over.
inline constexpr char VLX_FOLDER_NEW[] = "NEW";

// Event-log item sizes.
constexpr int VLX_LOG_SIZE = 32;
constexpr int VLX_LOG_SIZE_EX = 48;

// Device-file versions and block sizes.
constexpr int LIMNFILE_VERSION = 500;
constexpr int WDLFILE_VERSION_V6 = 100;
constexpr int WDLFILE_VERSION_V7 = 200;
constexpr int WDLFILE_BUFSIZE_PB_V6 = 48;
constexpr int WDLFILE_BUFSIZE_SN_V6 = 64;

// Header sizes of the two device files and the least size a valid one has.
constexpr int VLX_DEV_HEADER_SIZE = 16;
constexpr int VLX_DEV_HEADER_SIZE_WDL = 32;
constexpr int VLX_DEV_MIN_SIZE = 144;

// The most channels a device file of each family may announce: a probe logger has at
// most 8 (its record holds 8 values), the multi-channel logger at most 128 (32 analog
// and 32 digital inputs, 8 ports of 8 channels). A header that claims more is corrupt.
constexpr int VLX_MAX_SEN_QDL = 8;
constexpr int VLX_MAX_SEN_WDL = 128;
// The multi-channel logger's groups, as its main block counts them.
constexpr int VLX_MAX_WDL_DI = 32;
constexpr int VLX_MAX_WDL_AI = 32;
constexpr int VLX_MAX_WDL_PB = 8;

// Text selectors of the device-file scan.
constexpr int STR_PROJECT = 0;
constexpr int STR_PROJECTLONG = 1;
constexpr int STR_NAME = 2;
constexpr int STR_NAMELONG = 3;
constexpr int STR_RECNAME = 4;

// The time field of a record or item: bit 31 marks a record that is no measurement.
constexpr quint32 VLX_TIME_MARKER_BIT = 0x80000000u;
constexpr quint32 VLX_TIME_MASK = 0x7FFFFFFFu;

// The What value of an item that a search did not find.
constexpr quint8 VLX_LOG_WHAT_NONE = 255;

typedef quint8 TVLFileLOGItemArr[16];

// Event-log item, 32 bytes as on disk; What selects the form of bytes 7 to 31, bytes a
// form does not cover are undefined. The fields are unaligned: read and assign them by
// value, never bind a reference or pointer to one (std::max, a const& parameter).
#pragma pack(push, 1)
struct TVLFileLOGItem {
    quint32 Time;
    quint16 User;
    quint8 What;
    union {
        quint16 Action;  // What 0: the low byte is the action code
        struct {         // What 1
            quint16 ActionLong;
            qint32 ActionTime;
            quint32 ActionParam;
        };
        char Text[25];  // What 2: ends at the first zero byte
        struct {        // What 3
            quint8 Chn;
            quint8 Dummy;
            quint8 ModeID;
            quint8 UnitID;
            qint32 Value;
        };
        struct {  // What 4
            quint16 ActionArr;
            TVLFileLOGItemArr Arr;
        };
        struct {  // What 5: an item of the multi-channel logger
            quint8 ActionWDL;
            qint32 TimeWDL;
            quint16 ParamWDL1;
            quint16 ParamWDL2;
            char TextWDL[16];  // ends at the first zero byte
        };
    };
};

// Extended item, 48 bytes; only the Ex operations read and write it.
struct TVLFileLOGItemEx {
    quint32 ui32Time;
    quint8 sUser[8];  // short text: length byte, then up to 7 characters
    quint16 ui16ActionID;
    quint8 ui8Options;
    quint8 ui8What;
    union {
        quint32 ui32Param[8];
        float fParam[8];
        quint8 Data[32];  // short texts
    };
};
#pragma pack(pop)

static_assert(sizeof(TVLFileLOGItem) == VLX_LOG_SIZE);
static_assert(sizeof(TVLFileLOGItemEx) == VLX_LOG_SIZE_EX);
static_assert(offsetof(TVLFileLOGItem, ActionTime) == 9 && offsetof(TVLFileLOGItem, ActionParam) == 13);
static_assert(offsetof(TVLFileLOGItem, Value) == 11 && offsetof(TVLFileLOGItem, Arr) == 9);
static_assert(offsetof(TVLFileLOGItem, TimeWDL) == 8 && offsetof(TVLFileLOGItem, TextWDL) == 16);
static_assert(offsetof(TVLFileLOGItemEx, ui8What) == 15 && offsetof(TVLFileLOGItemEx, Data) == 16);
