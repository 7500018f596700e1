// The command set of the multi-channel logger: command bytes, the content, value and
// status bits its payloads carry, its recording states and program kinds. The logger's
// firmware fixes every value here; nothing may be renumbered.
#pragma once

#include <QtGlobal>

#include "VLDesktop_WDLV2.h"
#include "VLSen_WDLV2.h"

// ---- Command bytes ----

constexpr quint8 WDCB_GET_ID = 0;
constexpr quint8 WDCB_RESET = 2;
constexpr quint8 WDCB_GET_ID_NAME = 4;
constexpr quint8 WDCB_SET_ID_NAME = 5;
constexpr quint8 WDCB_ADMIN_ON = 10;
constexpr quint8 WDCB_ADMIN_OFF = 11;
constexpr quint8 WDCB_VERSION = 12;
constexpr quint8 WDCB_OS_VERSION = 13;
constexpr quint8 WDCB_STATUS_WDL = 16;
constexpr quint8 WDCB_STATUS_PB = 18;
constexpr quint8 WDCB_STATUS_PB_ALL = 19;
constexpr quint8 WDCB_STATUS_PB_SER = 20;
constexpr quint8 WDCB_STATUS_PB_SER_ALL = 21;
constexpr quint8 WDCB_STATUS_REC = 24;
constexpr quint8 WDCB_SENDATA_AI = 32;
constexpr quint8 WDCB_SENDATA_DI = 33;
constexpr quint8 WDCB_SENDATA_PB = 34;
constexpr quint8 WDCB_SENDATA_PB_SER = 35;
// The poll by channel class sends this command and WDCB_SENVALUE_DI without a parameter, and
// WDCB_SENVALUE_PB once for each port with the port number, counted from 0. WDCB_SENVALUE_ALL
// replaces them all by a single request.
constexpr quint8 WDCB_SENVALUE_AI = 40;
constexpr quint8 WDCB_SENVALUE_DI = 41;
constexpr quint8 WDCB_SENVALUE_PB = 42;
constexpr quint8 WDCB_SENVALUE_PB_SER = 43;
constexpr quint8 WDCB_SENVALUE_ALL = 44;
constexpr quint8 WDCB_SENOPTION_READ_AI = 48;
constexpr quint8 WDCB_SENOPTION_WRITE_AI = 49;
constexpr quint8 WDCB_SENOPTION_READ_DI = 50;
constexpr quint8 WDCB_SENOPTION_WRITE_DI = 51;
constexpr quint8 WDCB_SENOPTION_READ_PB = 52;
constexpr quint8 WDCB_SENOPTION_WRITE_PB = 53;
constexpr quint8 WDCB_SENOPTION_READ_PB_SER = 54;
constexpr quint8 WDCB_SENOPTION_WRITE_PB_SER = 55;
constexpr quint8 WDCB_XL_AI = 56;
constexpr quint8 WDCB_XL_DI = 57;
constexpr quint8 WDCB_XL_PB = 58;
constexpr quint8 WDCB_PRBOPTION_READ_PB = 64;
constexpr quint8 WDCB_PRBOPTION_WRITE_PB = 65;
constexpr quint8 WDCB_PRBOPTION_READ_PB_SER = 66;
constexpr quint8 WDCB_PRBOPTION_WRITE_PB_SER = 67;
constexpr quint8 WDCB_FILE_READ_INIT = 80;
constexpr quint8 WDCB_FILE_READ_DONE = 81;
constexpr quint8 WDCB_FILE_READ_BYTES = 82;
constexpr quint8 WDCB_FILE_ERASE = 83;
constexpr quint8 WDCB_FILE_DIR_INIT = 84;
constexpr quint8 WDCB_FILE_WRITE_INIT = 88;
constexpr quint8 WDCB_FILE_WRITE_DONE = 89;
constexpr quint8 WDCB_FILE_WRITE_BYTES = 90;
constexpr quint8 WDCB_RECDATA_READ = 96;
constexpr quint8 WDCB_RECDATA_WRITE = 97;
constexpr quint8 WDCB_RECDATA_CTRL_READ = 98;
constexpr quint8 WDCB_RECDATA_CTRL_WRITE = 99;
constexpr quint8 WDCB_RECDATA_CTRL_CLEAR = 100;
constexpr quint8 WDCB_XL_REC = 101;
constexpr quint8 WDCB_RECCTRL_START = 104;
constexpr quint8 WDCB_RECCTRL_SUSPEND = 105;
constexpr quint8 WDCB_RECCTRL_ERASE = 106;
constexpr quint8 WDCB_RECINFO_READ = 112;
constexpr quint8 WDCB_RECINFO_WRITE = 113;
constexpr quint8 WDCB_DATA_DTA_INFO = 128;
constexpr quint8 WDCB_DATA_LOG_INFO = 129;
constexpr quint8 WDCB_DATA_SET_ID = 130;
constexpr quint8 WDCB_DATA_DTA_READ = 132;
constexpr quint8 WDCB_DATA_DTA_READ_NEXT = 133;
constexpr quint8 WDCB_DATA_LOG_READ = 136;
constexpr quint8 WDCB_DATA_LOG_READ_NEXT = 137;
constexpr quint8 WDCB_REP_USRTXT_WRITE = 144;
constexpr quint8 WDCB_KRV_READ_AI = 160;
constexpr quint8 WDCB_KRV_WRITE_AI = 161;
constexpr quint8 WDCB_KRV_READ_DI = 162;
constexpr quint8 WDCB_KRV_WRITE_DI = 163;
constexpr quint8 WDCB_KRV_READ_PB = 164;
constexpr quint8 WDCB_KRV_WRITE_PB = 165;
constexpr quint8 WDCB_KRV_READ_AO = 166;
constexpr quint8 WDCB_KRV_WRITE_AO = 167;
constexpr quint8 WDCB_KRV_READ_DO = 168;
constexpr quint8 WDCB_KRV_WRITE_DO = 169;
constexpr quint8 WDCB_KRV_STATUS = 176;
// Sent by TVLValueWDB when bV3xx is set, with a mask of WDBB_VALUES_ groups and one WDBB_VALUE_
// kind for each of the AI, DI and PB groups.
constexpr quint8 WDCB_KRV_VALUE = 178;
constexpr quint8 WDCB_KRV_PUT_AO = 184;
constexpr quint8 WDCB_KRV_PUT_DO = 185;
constexpr quint8 WDCB_MODEM_READ = 192;
constexpr quint8 WDCB_MODEM_WRITE = 193;
constexpr quint8 WDCB_DESKTOP_READ = 208;
constexpr quint8 WDCB_DESKTOP_WRITE = 209;
constexpr quint8 WDCB_DESKTOP_COLOR_READ = 210;
constexpr quint8 WDCB_DESKTOP_COLOR_WRITE = 211;
constexpr quint8 WDCB_GRAPHIC_READ = 212;
constexpr quint8 WDCB_GRAPHIC_WRITE = 213;
constexpr quint8 WDCB_DESKTOPMAIN_READ = 214;
constexpr quint8 WDCB_DESKTOPMAIN_WRITE = 215;
constexpr quint8 WDCB_RECCOUNTER_READ = 224;
constexpr quint8 WDCB_RECCOUNTER_WRITE = 225;
constexpr quint8 WDCB_SERVICE = 226;
constexpr quint8 WDCB_DIAG_EXECUTE = 228;
constexpr quint8 WDCB_DIAG_REPORT = 229;
constexpr quint8 WDCB_CLEAN_RECDATA = 230;
constexpr quint8 WDCB_CLEAN_OPTDATA = 231;
constexpr quint8 WDCB_CLEAN_TRCDATA = 232;
constexpr quint8 WDCB_CLEAN_FACTORY = 234;
constexpr quint8 WDCB_TEST_REPEAT = 240;
constexpr quint8 WDCB_ADMIN_TRACES = 241;
constexpr quint8 WDCB_EEPROM_READ = 244;

// Sub-codes of the two output commands.
constexpr quint8 WDCB_KRV_PUT_AO_OFF = 0;
// The sub-codes of the two commands overlap, so one can be read only together with its command
// byte: 2 is WDCB_KRV_PUT_AO_BASIC under WDCB_KRV_PUT_AO, but WDCB_KRV_PUT_DO_IMPULS_OFF under
// WDCB_KRV_PUT_DO.
constexpr quint8 WDCB_KRV_PUT_AO_DIGITAL = 1;
constexpr quint8 WDCB_KRV_PUT_AO_BASIC = 2;
constexpr quint8 WDCB_KRV_PUT_AO_NORMAL = 3;
constexpr quint8 WDCB_KRV_PUT_DO_OFF = 0;
constexpr quint8 WDCB_KRV_PUT_DO_ON = 1;
constexpr quint8 WDCB_KRV_PUT_DO_IMPULS_OFF = 2;
constexpr quint8 WDCB_KRV_PUT_DO_IMPULS_ON = 3;

// ---- Content bits of the third-generation channel records ----
// Each set bit stands for one block of the record; blocks always follow in bit order.

constexpr quint8 WDBB_SENSOR_NONE = 0;
constexpr quint8 WDBB_SENSOR_BASIC = 1;
// The same bit as WDBB_SENSOR_BASIC: a mask cannot carry one without the other, and a test for
// either gives the same result.
constexpr quint8 WDBB_SENSOR_VISIBLE = 1;
constexpr quint8 WDBB_SENSOR_ALIAS = 2;
constexpr quint8 WDBB_SENSOR_MEDIAN = 4;
constexpr quint8 WDBB_SENSOR_VIEW = 8;
constexpr quint8 WDBB_SENSOR_LIMIT = 16;
constexpr quint8 WDBB_SENSOR_PARAM = 32;
constexpr quint8 WDBB_SENSOR_VALUE = 64;
constexpr quint8 WDBB_SENSOR_REMOVED = 128;
// 1 + 2 + 4 + 8 + 16 + 32 + 64, the seven bits that have a block size below. WDBB_SENSOR_REMOVED
// has none and stays outside this mask; with it all eight bits of the byte are taken.
constexpr quint8 WDBB_SENSOR_ALL = 127;
constexpr quint8 WDBB_SENSOR_LIMNEX_ALL = 123;  // all but the median
// 127 less WDBB_SENSOR_MEDIAN (4) and WDBB_SENSOR_VIEW (8).
constexpr quint8 WDBB_SENSOR_CLIENT_ALL = 115;
// 1 + 2 + 64: basic, alias and value. For an AI channel these blocks take 20 + 44 + 4 = 68 bytes.
constexpr quint8 WDBB_SENSOR_CLIENT_MIN = 67;

// Block sizes in bytes.
constexpr quint32 WDBB_SIZE_BASIC_AI = 20;
// Where a block starts depends on the mask, being the sum of the sizes of the blocks set before
// it. Counted from the first block of an AI channel, the limit block starts at 20 + 44 = 64 under
// WDBB_SENSOR_CLIENT_ALL, but at 64 + 4 + 8 = 76 under WDBB_SENSOR_ALL.
constexpr quint32 WDBB_SIZE_BASIC_DI = 8;
constexpr quint32 WDBB_SIZE_BASIC_PB = 20;
constexpr quint32 WDBB_SIZE_ALIAS_AI = 44;
constexpr quint32 WDBB_SIZE_ALIAS_DI = 36;
constexpr quint32 WDBB_SIZE_ALIAS_PB = 36;
// From here on one size serves AI, DI and PB alike; only the basic and alias blocks differ between
// them.
constexpr quint32 WDBB_SIZE_MEDIAN = 4;
constexpr quint32 WDBB_SIZE_VIEW = 8;
constexpr quint32 WDBB_SIZE_LIMIT = 12;
constexpr quint32 WDBB_SIZE_PARAM = 12;
constexpr quint32 WDBB_SIZE_VALUE = 4;

// ---- Value kinds, channel groups, status content, capabilities ----

constexpr quint8 WDBB_VALUE_DIGITAL = 1;
constexpr quint8 WDBB_VALUE_BASIC = 2;
constexpr quint8 WDBB_VALUE_NORMAL = 4;
constexpr quint8 WDBB_VALUE_NORMIERT = 8;
constexpr quint8 WDBB_VALUE_ABSTICH_ROK = 16;
constexpr quint8 WDBB_VALUE_ABSTICH_GOK = 32;
constexpr quint8 WDBB_VALUE_NN = 64;
constexpr quint8 WDBB_VALUE_ALL = 127;

// Groups are joined by OR: a logger with AI and PB channels but no DI is asked for 1 + 4 = 5.
// TVLValueWDB sets a bit only for a group that has channels, and does not ask for AO or DO.
constexpr quint8 WDBB_VALUES_AI = 1;
constexpr quint8 WDBB_VALUES_DI = 2;
constexpr quint8 WDBB_VALUES_PB = 4;
constexpr quint8 WDBB_VALUES_AO = 8;
constexpr quint8 WDBB_VALUES_DO = 16;

// These bits lie in the same places as the WDBB_VALUES_ groups, so a mask of changed groups has
// the same layout as a mask of requested ones.
constexpr quint8 WDBB_CHANGES_AI = 1;
constexpr quint8 WDBB_CHANGES_DI = 2;
constexpr quint8 WDBB_CHANGES_PB = 4;
constexpr quint8 WDBB_CHANGES_AO = 8;
constexpr quint8 WDBB_CHANGES_DO = 16;

constexpr quint8 WDBB_STATUS_MAIN = 1;
constexpr quint8 WDBB_STATUS_REC = 2;
constexpr quint8 WDBB_STATUS_CHANGES = 4;
constexpr quint8 WDBB_STATUS_FSP = 8;

constexpr quint8 WDBB_WDL_NONE = 0;
constexpr quint8 WDBB_WDL_REALVALUES = 1;
constexpr quint8 WDBB_WDL_LIMITCONTROL = 2;
constexpr quint8 WDBB_WDL_TAPI = 4;
constexpr quint8 WDBB_WDL_FSP = 8;

// Bit numbers (not masks) of the record-program options.
constexpr int WDBB_OPT_MEDIAN_AI = 0;
// A mask is 1 shifted left by the number. WDBB_OPT_UTC is 2 and its mask 4; the bare 2 used as a
// mask would hit this option instead.
constexpr int WDBB_OPT_MEDIAN_PB = 1;
constexpr int WDBB_OPT_UTC = 2;

// Kinds of a probe sensor option write.
constexpr quint8 WDBB_PARAM_NORM_DEFINED = 1;     // level parameter
constexpr quint8 WDBB_PARAM_ABSTICH_DEFINED = 2;  // display settings

constexpr quint8 WDBB_PROBE_STRUCT = 1;
constexpr quint8 WDBB_PROBE_ALIAS = 2;

// Each bit names a single text or field, unlike WDBB_SENSOR_ALIAS, which stands for a whole block.
// The eight names fill the byte.
constexpr quint8 WDBB_ALIAS_NAME = 1;
constexpr quint8 WDBB_ALIAS_UNIT = 2;
constexpr quint8 WDBB_ALIAS_RANGE = 4;
constexpr quint8 WDBB_ALIAS_OFF = 8;
constexpr quint8 WDBB_ALIAS_ON = 16;
constexpr quint8 WDBB_ALIAS_ROK = 32;
constexpr quint8 WDBB_ALIAS_GOK = 64;
constexpr quint8 WDBB_ALIAS_DENSITY = 128;

// The actor bits that exist have the same values as their WDBB_SENSOR_ namesakes; 4, 8 and 16 have
// no actor meaning here.
constexpr quint8 WDBB_ACTOR_NONE = 0;
constexpr quint8 WDBB_ACTOR_BASIC = 1;
constexpr quint8 WDBB_ACTOR_VISIBLE = 1;
constexpr quint8 WDBB_ACTOR_ALIAS = 2;
constexpr quint8 WDBB_ACTOR_PARAM = 32;
constexpr quint8 WDBB_ACTOR_VALUE = 64;

// Two bits for each side, so a limit can be defined and yet switched off: low defined only, with
// high defined and enabled, gives 1 + 4 + 8 = 13.
constexpr quint8 WDBB_LIMIT_LOW_DEFINED = 1;
constexpr quint8 WDBB_LIMIT_LOW_ENABLED = 2;
constexpr quint8 WDBB_LIMIT_HIGH_DEFINED = 4;
constexpr quint8 WDBB_LIMIT_HIGH_ENABLED = 8;

// A code to compare as a whole, not a mask like the WDBB_LIMIT_ bits. WDLB_LIMIT_BETWEEN is 3, so
// a bit test for WDLB_LIMIT_LOWER would match it too.
constexpr quint8 WDLB_LIMIT_UNDEFINED = 0;
constexpr quint8 WDLB_LIMIT_LOWER = 1;
constexpr quint8 WDLB_LIMIT_HIGHER = 2;
constexpr quint8 WDLB_LIMIT_BETWEEN = 3;

// Bit numbers of the logger's status flags.
constexpr int WDBB_FLAG_DATA = 0;
// As a mask this is 2. The bare 1 would test WDBB_FLAG_DATA, and the bare 0 of WDBB_FLAG_DATA
// would test nothing.
constexpr int WDBB_FLAG_CTRL_CHANGED = 1;

constexpr quint8 WDBB_OPTION_NONE = 0;
constexpr quint8 WDBB_OPTION_LOG = 1;

// ---- Recording states; below WDDB_REC_PROGRAMMED no recording exists ----

constexpr int WDDB_REC_NONE = 0;
// The order carries meaning: one comparison with WDDB_REC_PROGRAMMED tells whether a recording
// exists. An erased one (1) does not count, a finished one (7) still does.
constexpr int WDDB_REC_ERASED = 1;
constexpr int WDDB_REC_PROGRAMMED = 2;
constexpr int WDDB_REC_CONTROLLED = 3;
constexpr int WDDB_REC_WAITING = 4;
constexpr int WDDB_REC_RUNNING = 5;
constexpr int WDDB_REC_SUSPENDED = 6;
constexpr int WDDB_REC_DONE = 7;

// ---- Control program kinds ----

constexpr quint8 WDDB_OPT_DELTA = 1;  // fixed interval
// Consecutive codes, one at a time: 3 is WDDB_OPT_EVENT, not delta and table together. The prefix
// differs by one letter from the WDBB_OPT_ bit numbers above.
constexpr quint8 WDDB_OPT_TABLE = 2;  // measurement table
constexpr quint8 WDDB_OPT_EVENT = 3;
constexpr quint8 WDDB_OPT_TRIGGER = 4;

// ---- Event-log action codes of the logger ----

constexpr quint8 WD_ACTION_ID_NONE = 0;
constexpr quint8 WD_ACTION_ID_START = 16;
constexpr quint8 WD_ACTION_ID_RESET_START = 17;
constexpr quint8 WD_ACTION_ID_SUSPEND = 18;
constexpr quint8 WD_ACTION_ID_STOP = 19;
// From here the codes follow the order of the control program kinds, each 31 higher:
// WDDB_OPT_EVENT is 3, WD_ACTION_ID_EVENT 34.
constexpr quint8 WD_ACTION_ID_DELTA = 32;
constexpr quint8 WD_ACTION_ID_TABLE = 33;
constexpr quint8 WD_ACTION_ID_EVENT = 34;
constexpr quint8 WD_ACTION_ID_TRIGGER = 35;

// ---- Limits of the family (the model holds exactly these) ----

constexpr int MAX_WDL_AI = WDL_MAX_AI;
// Taken from the model's own constants, so a changed limit there arrives here when compiling and
// the two cannot drift apart. MAX_WDL_RECSIZE is the exception, with a number of its own.
constexpr int MAX_WDL_DI = WDL_MAX_DI;
constexpr int MAX_WDL_PB = WDL_MAX_PB;
constexpr int MAX_WDL_PB_SEN = WDL_MAX_SEN_PB;
constexpr int MAX_WDL_SEN = WDL_MAX_VALUES;
constexpr int MAX_DESKTOP_TABS = WDL_DESK_MAX_TABS;
constexpr int MAX_DESKTOP_ELEM = WDL_DESK_MAX_ITEMS;
constexpr int MAX_WDL_RECSIZE = 200;
