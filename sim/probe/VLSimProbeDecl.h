// The numbers of the probe command set as the simulated probe knows them: command
// bytes, recording states, program types, option and alarm bits, event-log codes.
// They live in their own namespace so that the simulator never borrows the product's
// declarations (a shared mistake would hide itself in every test).
#pragma once

#include <cstdint>

namespace VLSimProbe {

// Command bytes. A read request is answered with a frame carrying the same command
// byte, a write request with ACK, a refused request with NAK.
enum : uint8_t {
    PBCB_GET_ID = 0,
    PBCB_TEST = 1,  // also PBCB_SET_ID
    PBCB_RESET = 2,
    PBCB_GET_ID_NAME = 4,
    PBCB_SET_ID_NAME = 5,
    PBCB_FIXSTRUCT = 7,
    PBCB_BAUDRATE = 8,
    PBCB_ADMIN_ON = 10,
    PBCB_ADMIN_OFF = 11,
    PBCB_VERSION = 12,
    PBCB_STATUS = 16,
    PBCB_CAPACITY = 26,
    PBCB_SENSOR_ALL = 32,
    PBCB_SENSOR = 33,
    PBCB_VALUE_DIG = 48,
    PBCB_VALUE_BASE = 50,
    PBCB_VALUE_REAL = 52,
    PBCB_VALUE_CALC_READ_ALL = 56,
    PBCB_VALUE_CALC_READ = 57,
    PBCB_VALUE_CALC_WRITE = 58,
    PBCB_VALUE_VIEW_READ_ADC = 59,
    PBCB_VALUE_VIEW_READ_ALL = 60,
    PBCB_VALUE_VIEW_READ = 61,
    PBCB_VALUE_VIEW_WRITE = 62,
    PBCB_VALUE_VIEW_WRITE_ADC = 63,
    PBCB_REC_READ = 96,
    PBCB_REC_WRITE = 97,
    PBCB_REC_CONTROL_READ = 98,
    PBCB_REC_CONTROL_WRITE = 99,
    PBCB_REC_CONTROL_CLEAR = 100,
    PBCB_REC_SET_COUNTER = 102,
    PBCB_REC_START = 104,
    PBCB_REC_SUSPEND = 105,
    PBCB_REC_ERASE = 106,
    PBCB_REC_TRIGGER = 110,
    PBCB_REC_INFO_READ = 112,
    PBCB_REC_INFO_WRITE = 113,
    PBCB_REC_INFO_EXT1_READ = 114,
    PBCB_REC_INFO_EXT1_WRITE = 115,
    PBCB_REC_INFO_EXT2_READ = 116,
    PBCB_REC_INFO_EXT2_WRITE = 117,
    PBCB_DATA_INFO = 128,
    PBCB_DATA_SET_ID = 130,
    PBCB_DATA_READ = 132,
    PBCB_DATA_ERASE = 134,
    PBCB_DATA_READ_UNPACKED = 136,
    PBCB_DATA_READ_PACKED = 137,
    PBCB_DATA_READ_ACTION = 138,
    PBCB_DATA_READ_ACTION_EX = 139,
    PBCB_DATA_READ_TEXT = 140,
    PBCB_DATA_READ_CPOINT = 141,
    PBCB_DATA_READ_ACTION_ARR = 142,
    PBCB_REP_INFO = 160,
    PBCB_REP_USRTXT_WRITE = 162,
    PBCB_REP_CPOINT_WRITE = 164,
    PBCB_ALARM_READ = 176,
    PBCB_ALARM_WRITE = 177,
    PBCB_ALARM_STATUS = 178,
    PBCB_ALARM_ONOFF = 180,
    PBCB_ALARM_RESET = 181,
    PBCB_ALARM_PRESET_READ = 182,
    PBCB_ALARM_PRESET_WRITE = 183,
    PBCB_RTC_READ = 249,
    PBCB_RTC_WRITE = 250,
};

// Recording states (status byte 0).
enum : uint8_t {
    PBDB_REC_NONE = 0,
    PBDB_REC_ERASED = 1,
    PBDB_REC_PROGRAMMED = 2,
    PBDB_REC_CONTROLLED = 3,
    PBDB_REC_WAITING = 4,
    PBDB_REC_RUNNING = 5,
    PBDB_REC_SUSPENDED = 6,
    PBDB_REC_DONE = 7,
};

// Program types (byte 0 of a program).
enum : uint8_t { PBDB_OPT_DELTA = 1, PBDB_OPT_TABLE = 2, PBDB_OPT_EVENT = 3, PBDB_OPT_TRIGGER = 4 };

// Bit numbers.
enum : uint8_t {
    PBBB_OPT_OVERWRITE = 0,  // recording options: circular memory
    PBBB_OPT_DOAGAIN = 0,    // table options: repeat the table
    PBBB_OPT_LF20 = 1,
    PBBB_OPT_UTC = 2,
    PBBB_ALARM_LOW_DEFINED = 0,
    PBBB_ALARM_HIGH_DEFINED = 1,
    PBBB_ALARM_LOW_ENABLED = 2,
    PBBB_ALARM_HIGH_ENABLED = 3,
    PBBB_ALARM_LOW_ACTIVE = 4,
    PBBB_ALARM_HIGH_ACTIVE = 5,
    PBBB_SEN_INITDONE = 0,
    PBBB_SEN_FOUND = 1,
    PBBB_SEN_READY = 2,
    PBBB_FLAG_DATA = 0,
    PBBB_FLAG_CTRL_CHANGED = 1,
};

// Event-log action codes the simulated probe writes.
enum : uint16_t {
    ACTION_ID_START = 16,
    ACTION_ID_SUSPEND = 17,
    ACTION_ID_STOP = 18,
    ACTION_ID_DELTA = 32,
    ACTION_ID_TABLE = 33,
    ACTION_ID_EVENT = 34,
    ACTION_ID_TRIGGER = 35,
    ACTION_ID_DATA_READ = 48,
    ACTION_ID_VALUE_CALC = 64,
    ACTION_ID_VALUE_VIEW = 65,
    ACTION_ID_VALUE_ABSTICH_EX = 67,
    ACTION_ID_INFO = 80,
    ACTION_ID_ALARM_SET = 112,
    ACTION_ID_ALARM_ON = 114,
    ACTION_ID_ALARM_OFF = 115,
    ACTION_ID_ALARM_RESET_MANUAL = 116,
    ACTION_ID_ALARM = 120,
    ACTION_ID_ALARM_PULSE = 122,
    ACTION_ID_ALARM_PERMANENT = 123,
};

// Sensor kinds.
enum : uint8_t {
    SENSOR_ID_PRS = 16,
    SENSOR_ID_PRS_ABS = 17,
    SENSOR_ID_LVL = 32,
    SENSOR_ID_TMP = 48,
    SENSOR_ID_CND = 64,
    SENSOR_ID_PHV = 80,
    SENSOR_ID_RDX = 96,
    SENSOR_ID_VLT = 208,
    SENSOR_ID_ADC_020MA = 224,
    SENSOR_ID_ADC_420MA = 225,
    SENSOR_ID_ADC_05V = 232,
    SENSOR_ID_DIG = 240,
};

constexpr int MAX_SEN_OF_PB = 8;
constexpr int MAX_CTRL = 40;         // programs a recording holds
constexpr int MAX_TABLE_ITEMS = 16;  // items of a table program
constexpr uint32_t OPEN_END = 0x7FFFFFFF;
constexpr uint32_t ERR_VALUE = 65520;

// Bit rates of the speed indices 0..4.
constexpr int BAUD_OF_INDEX[5] = {9600, 19200, 38400, 57600, 115200};

// Packed interval: seconds up to 43200 as they are, above that 43200 plus whole minutes.
uint16_t PackDelta(uint32_t seconds);
uint32_t UnpackDelta(uint16_t packed);

}  // namespace VLSimProbe
