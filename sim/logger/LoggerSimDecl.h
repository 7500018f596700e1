// The numbers of the multi-channel logger's protocol as the simulated logger knows
// them: command bytes, content bits, recording states and limits. Kept apart from the
// product's declarations on purpose: the simulator must not inherit the product's
// mistakes, so it spells the protocol out once more by itself.
#pragma once

#include <cstdint>

namespace LoggerSim {

// Command bytes. Requests the logger serves; every other byte is refused with NAK.
enum : uint8_t {
    WDCB_GET_ID = 0,
    WDCB_VERSION = 12,
    WDCB_OS_VERSION = 13,
    WDCB_STATUS_WDL = 16,
    WDCB_STATUS_PB = 18,
    WDCB_STATUS_PB_ALL = 19,
    WDCB_STATUS_REC = 24,
    WDCB_SENDATA_AI = 32,
    WDCB_SENDATA_DI = 33,
    WDCB_SENDATA_PB = 34,
    WDCB_SENVALUE_AI = 40,
    WDCB_SENVALUE_DI = 41,
    WDCB_SENVALUE_PB = 42,
    WDCB_SENVALUE_ALL = 44,
    WDCB_SENOPTION_READ_AI = 48,
    WDCB_SENOPTION_WRITE_AI = 49,
    WDCB_SENOPTION_READ_DI = 50,
    WDCB_SENOPTION_WRITE_DI = 51,
    WDCB_SENOPTION_READ_PB = 52,
    WDCB_SENOPTION_WRITE_PB = 53,
    WDCB_XL_AI = 56,
    WDCB_XL_DI = 57,
    WDCB_XL_PB = 58,
    WDCB_PRBOPTION_READ_PB = 64,
    WDCB_PRBOPTION_WRITE_PB = 65,
    WDCB_FILE_READ_INIT = 80,
    WDCB_FILE_READ_DONE = 81,
    WDCB_FILE_READ_BYTES = 82,
    WDCB_FILE_ERASE = 83,
    WDCB_RECDATA_READ = 96,
    WDCB_RECDATA_WRITE = 97,
    WDCB_RECDATA_CTRL_READ = 98,
    WDCB_RECDATA_CTRL_WRITE = 99,
    WDCB_RECDATA_CTRL_CLEAR = 100,
    WDCB_XL_REC = 101,
    WDCB_RECCTRL_START = 104,
    WDCB_RECCTRL_SUSPEND = 105,
    WDCB_RECCTRL_ERASE = 106,
    WDCB_RECINFO_READ = 112,
    WDCB_RECINFO_WRITE = 113,
    WDCB_DATA_LOG_INFO = 129,
    WDCB_DATA_SET_ID = 130,
    WDCB_DATA_DTA_READ = 132,
    WDCB_DATA_DTA_READ_NEXT = 133,
    WDCB_DATA_LOG_READ = 136,
    WDCB_DATA_LOG_READ_NEXT = 137,
    WDCB_REP_USRTXT_WRITE = 144,
    WDCB_KRV_READ_AI = 160,
    WDCB_KRV_WRITE_AI = 161,
    WDCB_KRV_READ_DI = 162,
    WDCB_KRV_WRITE_DI = 163,
    WDCB_KRV_READ_PB = 164,
    WDCB_KRV_WRITE_PB = 165,
    WDCB_KRV_STATUS = 176,
    WDCB_KRV_VALUE = 178,
    WDCB_MODEM_READ = 192,
    WDCB_MODEM_WRITE = 193,
    WDCB_DESKTOP_READ = 208,
    WDCB_DESKTOP_WRITE = 209,
    WDCB_DESKTOP_COLOR_READ = 210,
    WDCB_DESKTOP_COLOR_WRITE = 211,
    WDCB_GRAPHIC_READ = 212,
    WDCB_GRAPHIC_WRITE = 213,
    WDCB_DESKTOPMAIN_READ = 214,
    WDCB_DESKTOPMAIN_WRITE = 215,
};

// Content bits of the third-generation channel records, one block each, in this order.
enum : uint8_t {
    WDBB_SENSOR_BASIC = 1,
    WDBB_SENSOR_ALIAS = 2,
    WDBB_SENSOR_MEDIAN = 4,
    WDBB_SENSOR_VIEW = 8,
    WDBB_SENSOR_LIMIT = 16,
    WDBB_SENSOR_PARAM = 32,
    WDBB_SENSOR_VALUE = 64,
    WDBB_SENSOR_REMOVED = 128,
    WDBB_SENSOR_ALL = 127,
};

// Block sizes of the third-generation channel records.
constexpr int KRV_AI_BASIC_SIZE = 20;
constexpr int KRV_AI_ALIAS_SIZE = 44;
constexpr int KRV_DI_BASIC_SIZE = 8;
constexpr int KRV_DI_ALIAS_SIZE = 36;
constexpr int KRV_PB_ALIAS_SIZE = 36;
constexpr int KRV_PB_BASIC_SIZE = 20;
constexpr int KRV_MEDIAN_SIZE = 4;
constexpr int KRV_VIEW_SIZE = 8;
constexpr int KRV_LIMIT_SIZE = 12;
constexpr int KRV_PARAM_SIZE = 12;
constexpr int KRV_VALUE_SIZE = 4;
constexpr int KRV_PORT_HEAD_SIZE = 8;
// A probe of more sensors than this has no sensor blocks in a port read.
constexpr int KRV_MAX_PORT_SENSORS = 8;

// Which fields of an alias block a write carries.
enum : uint8_t {
    WDBB_ALIAS_NAME = 1,
    WDBB_ALIAS_UNIT = 2,
    WDBB_ALIAS_RANGE = 4,
    WDBB_ALIAS_OFF = 8,
    WDBB_ALIAS_ON = 16,
    WDBB_ALIAS_ROK = 32,
    WDBB_ALIAS_GOK = 64,
    WDBB_ALIAS_DENSITY = 128,
};

// Value kinds of the third-generation value request, in reply order.
enum : uint8_t {
    WDBB_VALUE_DIGITAL = 1,
    WDBB_VALUE_ALL = 127,
};

// Channel groups of the value request.
enum : uint8_t { WDBB_VALUES_AI = 1, WDBB_VALUES_DI = 2, WDBB_VALUES_PB = 4 };

// Content of the third-generation status reply.
enum : uint8_t { WDBB_STATUS_MAIN = 1, WDBB_STATUS_REC = 2, WDBB_STATUS_CHANGES = 4, WDBB_STATUS_FSP = 8 };
constexpr int KRV_STATUS_MAIN_SIZE = 12;
constexpr int KRV_STATUS_REC_SIZE = 32;

// Bit numbers of the status flags and of the record program's options.
constexpr int WDBB_FLAG_CTRL_CHANGED = 1;
constexpr int WDBB_OPT_UTC = 2;

// Option kinds of the older probe sensor option write.
enum : uint8_t { WDBB_PARAM_NORM_DEFINED = 1, WDBB_PARAM_ABSTICH_DEFINED = 2 };

// Recording states.
enum : uint8_t {
    WDDB_REC_NONE = 0,
    WDDB_REC_ERASED = 1,
    WDDB_REC_PROGRAMMED = 2,
    WDDB_REC_CONTROLLED = 3,
    WDDB_REC_WAITING = 4,
    WDDB_REC_RUNNING = 5,
    WDDB_REC_SUSPENDED = 6,
    WDDB_REC_DONE = 7,
};

// Control program kinds.
enum : uint8_t { WDDB_OPT_DELTA = 1, WDDB_OPT_TABLE = 2 };

// Action codes the logger writes into its event log.
enum : uint8_t {
    WD_ACTION_ID_START = 16,
    WD_ACTION_ID_SUSPEND = 18,
    WD_ACTION_ID_STOP = 19,
    WD_ACTION_ID_DELTA = 32,
    WD_ACTION_ID_TABLE = 33,
};

// Kinds of event-log items (byte 6 of an item).
enum : uint8_t { LOG_WHAT_ACTION = 0, LOG_WHAT_TEXT = 2, LOG_WHAT_WDL = 5 };

// Sizes of records and fixed replies.
constexpr int LOG_ITEM_SIZE = 32;
constexpr int CTRL_RECORD_SIZE = 94;  // one control program as the logger reports it
constexpr int CTRL_TABLE_MAX_ITEMS = 16;
constexpr int DESKTOP_TABS = 8;
constexpr int DESKTOP_ELEMS = 24;
constexpr int DESKTOP_ELEM_SIZE = 24;
constexpr int DESKTOP_TAB_SIZE = DESKTOP_ELEMS * DESKTOP_ELEM_SIZE;  // 576
constexpr int DESKTOPMAIN_SIZE = 200;
constexpr int GRAPHIC_ELEM_SIZE = 12;

// The logger's channel counts as the protocol allows them.
constexpr int MAX_WDL_AI = 32;
constexpr int MAX_WDL_DI = 32;
constexpr int MAX_WDL_PB = 8;
constexpr int MAX_WDL_PB_SEN = 8;
// The simulator holds up to this many sensors on one probe, so that tests can make
// it report an impossible count.
constexpr int SIM_MAX_PROBE_SENSORS = 16;

// A raw value at or above this is an error value in every record.
constexpr uint16_t ERR_VALUE = 65520;
// A stored byte offset of this value means: not in the record.
constexpr uint16_t NO_BYTE_OFFSET = 0xFFFF;
// The open end of a control program.
constexpr int32_t OPEN_END = 0x7FFFFFFF;
constexpr uint32_t MARKER_BIT = 0x80000000u;

// The device type of the logger and the unit code that third-generation references use.
constexpr uint8_t TYPE_ID_WDL00 = 58;
constexpr uint8_t UNIT_ID_LVL_MM = 33;

}  // namespace LoggerSim
