// The codes the loggers, their files and every program share: unit codes, sensor kinds,
// device types, level modes, recording states, event-log actions, the raw error value
// and the physical constants of the conversions. One place, so that a code means the
// same in every unit.
#pragma once

#include <QtGlobal>

// ---- Unit codes: high nibble = quantity, low nibble = unit and resolution ----

constexpr quint8 UNIT_ID_NONE = 0;
// Plain factors; declared and convertible, but without a text.
constexpr quint8 UNIT_ID_NONE_x1 = 1;
// The code is the power of ten in the name plus one: x10 is 2, x1000 is 4. Neither number can
// stand in for the other.
constexpr quint8 UNIT_ID_NONE_x10 = 2;
constexpr quint8 UNIT_ID_NONE_x100 = 3;
constexpr quint8 UNIT_ID_NONE_x1000 = 4;
constexpr quint8 UNIT_ID_NONE_x10000 = 5;

// Pressure has the high nibble 1, so the group runs from 0x10 to 0x15.
constexpr quint8 UNIT_ID_PRS_PA = 16;
constexpr quint8 UNIT_ID_PRS_HPA = 17;
constexpr quint8 UNIT_ID_PRS_KPA = 18;
constexpr quint8 UNIT_ID_PRS_MPA = 19;
// The codes are not ordered by size across the group: the millibar follows the megapascal.
// Comparing two codes says nothing about which unit is larger.
constexpr quint8 UNIT_ID_PRS_MBAR = 20;
constexpr quint8 UNIT_ID_PRS_BAR = 21;

// Metric units take 32 to 39, inch to mile 40 to 43. A test of the high nibble alone would also
// let 44 to 47 through, which name no unit.
constexpr quint8 UNIT_ID_LVL_MM10 = 32;
constexpr quint8 UNIT_ID_LVL_MM = 33;
constexpr quint8 UNIT_ID_LVL_CM = 34;
constexpr quint8 UNIT_ID_LVL_DM = 35;
constexpr quint8 UNIT_ID_LVL_M = 36;
constexpr quint8 UNIT_ID_LVL_10M = 37;
constexpr quint8 UNIT_ID_LVL_100M = 38;
constexpr quint8 UNIT_ID_LVL_KM = 39;
constexpr quint8 UNIT_ID_LVL_INCH = 40;
constexpr quint8 UNIT_ID_LVL_FOOT = 41;
constexpr quint8 UNIT_ID_LVL_YARD = 42;
constexpr quint8 UNIT_ID_LVL_MILE = 43;

// Three scales of four codes, each with its resolutions in the same order. Subtracting 48 and
// dividing by 4 gives the scale, the remainder the resolution: 53 - 48 = 5 is scale 1, remainder
// 1, hence UNIT_ID_TMP_K100.
constexpr quint8 UNIT_ID_TMP_C1000 = 48;
constexpr quint8 UNIT_ID_TMP_C100 = 49;
constexpr quint8 UNIT_ID_TMP_C10 = 50;
constexpr quint8 UNIT_ID_TMP_C = 51;
constexpr quint8 UNIT_ID_TMP_K1000 = 52;
constexpr quint8 UNIT_ID_TMP_K100 = 53;
constexpr quint8 UNIT_ID_TMP_K10 = 54;
constexpr quint8 UNIT_ID_TMP_K = 55;
constexpr quint8 UNIT_ID_TMP_F1000 = 56;
constexpr quint8 UNIT_ID_TMP_F100 = 57;
constexpr quint8 UNIT_ID_TMP_F10 = 58;
constexpr quint8 UNIT_ID_TMP_F = 59;

constexpr quint8 UNIT_ID_CND_NS = 64;
constexpr quint8 UNIT_ID_CND_US100 = 65;
constexpr quint8 UNIT_ID_CND_US10 = 66;
constexpr quint8 UNIT_ID_CND_US = 67;
constexpr quint8 UNIT_ID_CND_MS = 68;

// The resolutions follow the order of the temperature scales, so offset 1 is the 100 step both
// here (81) and in Celsius (49).
constexpr quint8 UNIT_ID_PHV_PH1000 = 80;
constexpr quint8 UNIT_ID_PHV_PH100 = 81;
constexpr quint8 UNIT_ID_PHV_PH10 = 82;
constexpr quint8 UNIT_ID_PHV_PH = 83;

// The group starts at 145 (0x91), not at the round 144, so masking off the low nibble does not
// give its first code.
constexpr quint8 UNIT_ID_VLT_MV = 145;
constexpr quint8 UNIT_ID_VLT_V100 = 146;
constexpr quint8 UNIT_ID_VLT_V10 = 147;
constexpr quint8 UNIT_ID_VLT_V = 148;
constexpr quint8 UNIT_ID_VLT_KV = 149;

// Current shares the high nibble 9 with voltage: 149 >> 4 and 152 >> 4 are both 9. The nibble
// alone therefore does not tell these two quantities apart; the FIRST and LAST bounds below do.
constexpr quint8 UNIT_ID_AMP_UA = 152;
constexpr quint8 UNIT_ID_AMP_MA = 153;
constexpr quint8 UNIT_ID_AMP_A = 154;
constexpr quint8 UNIT_ID_AMP_KA = 155;

// Density of the medium; declared, without text or conversion.
constexpr quint8 UNIT_ID_DEN_GM3 = 160;
// Density has no FIRST and LAST pair below, so a group search by those bounds finds nothing for
// 160 and 161.
constexpr quint8 UNIT_ID_DEN_KGM3 = 161;

constexpr quint8 UNIT_ID_TIM_NS = 240;
constexpr quint8 UNIT_ID_TIM_US = 241;
constexpr quint8 UNIT_ID_TIM_MS = 242;
constexpr quint8 UNIT_ID_TIM_S100 = 243;
constexpr quint8 UNIT_ID_TIM_S10 = 244;
constexpr quint8 UNIT_ID_TIM_S = 245;
constexpr quint8 UNIT_ID_TIM_MIN = 246;
constexpr quint8 UNIT_ID_TIM_HRS = 247;
constexpr quint8 UNIT_ID_TIM_DAY = 248;
constexpr quint8 UNIT_ID_TIM_WEEK = 249;
// Month and year have no fixed number of seconds, unlike the units up to the week, so converting
// them needs an agreed length.
constexpr quint8 UNIT_ID_TIM_MONTH = 250;
constexpr quint8 UNIT_ID_TIM_YEAR = 251;

// The bounds are inclusive: level accepts 43 and rejects 44. They are separate literals, not
// derived from the unit codes, so a unit appended to a group also needs its LAST raised, or range
// tests will not see it.
constexpr quint8 UNIT_ID_PRS_FIRST = 16;
constexpr quint8 UNIT_ID_PRS_LAST = 21;
constexpr quint8 UNIT_ID_LVL_FIRST = 32;
constexpr quint8 UNIT_ID_LVL_LAST = 43;
constexpr quint8 UNIT_ID_TMP_FIRST = 48;
constexpr quint8 UNIT_ID_TMP_LAST = 59;
constexpr quint8 UNIT_ID_CND_FIRST = 64;
constexpr quint8 UNIT_ID_CND_LAST = 68;
constexpr quint8 UNIT_ID_PHV_FIRST = 80;
constexpr quint8 UNIT_ID_PHV_LAST = 83;
// Between voltage and current, 150 and 151 belong to neither group; one joined range would accept
// them.
constexpr quint8 UNIT_ID_VLT_FIRST = 145;
constexpr quint8 UNIT_ID_VLT_LAST = 149;
constexpr quint8 UNIT_ID_AMP_FIRST = 152;
constexpr quint8 UNIT_ID_AMP_LAST = 155;
constexpr quint8 UNIT_ID_TIM_FIRST = 240;
constexpr quint8 UNIT_ID_TIM_LAST = 251;

// ---- Sensor kinds ----

constexpr quint8 SENSOR_ID_NONE = 0;
// Up to SENSOR_ID_PHV, the base number of a kind equals the first unit code of its quantity: 48 is
// both SENSOR_ID_TMP and UNIT_ID_TMP_FIRST.
constexpr quint8 SENSOR_ID_PRS = 16;      // relative pressure
// As a sensor kind 17 is absolute pressure, as a unit it is UNIT_ID_PRS_HPA. Both are plain
// quint8, so the compiler does not notice a mix-up.
constexpr quint8 SENSOR_ID_PRS_ABS = 17;  // absolute pressure
constexpr quint8 SENSOR_ID_LVL = 32;
constexpr quint8 SENSOR_ID_TMP = 48;
constexpr quint8 SENSOR_ID_CND = 64;  // conductivity
constexpr quint8 SENSOR_ID_PHV = 80;
constexpr quint8 SENSOR_ID_RDX = 96;  // redox
// The match with the unit groups ends before this kind: voltage is 208 here, while its units are
// 145 to 149. A unit range must not be computed from a sensor kind.
constexpr quint8 SENSOR_ID_VLT = 208;
constexpr quint8 SENSOR_ID_ADC_020MA = 224;
constexpr quint8 SENSOR_ID_ADC_420MA = 225;
// The name says 0-5 V, the range text the devices show says 0-10 V; both are in use.
constexpr quint8 SENSOR_ID_ADC_05V = 232;
// The same number as UNIT_ID_TIM_NS, without any relation to it.
constexpr quint8 SENSOR_ID_DIG = 240;

// ---- Device types ----

constexpr quint8 TYPE_ID_NONE = 0;
// The device table stores these numbers in its TypeID field, so renumbering one would turn
// existing rows into another type.
constexpr quint8 TYPE_ID_VLL10 = 1;
constexpr quint8 TYPE_ID_VLL30 = 3;
constexpr quint8 TYPE_ID_VLI00 = 6;
constexpr quint8 TYPE_ID_VLP00 = 8;
constexpr quint8 TYPE_ID_VLP10 = 9;
// The digits in the names are not the codes: VLM30 is 26, while 30 is VLM40. The numbers 25 and 29
// are not assigned. None of the VLM types is in the type list of the database dialogs, so looking
// up its position there gives 0.
constexpr quint8 TYPE_ID_VLM10 = 16;
constexpr quint8 TYPE_ID_VLM11 = 17;
constexpr quint8 TYPE_ID_VLM15 = 18;
constexpr quint8 TYPE_ID_VLM16 = 19;
constexpr quint8 TYPE_ID_VLM18 = 20;
constexpr quint8 TYPE_ID_VLM19 = 21;
constexpr quint8 TYPE_ID_VLM20 = 22;
constexpr quint8 TYPE_ID_VLM21 = 23;
constexpr quint8 TYPE_ID_VLM22 = 24;
constexpr quint8 TYPE_ID_VLM30 = 26;
constexpr quint8 TYPE_ID_VLM31 = 27;
constexpr quint8 TYPE_ID_VLM32 = 28;
constexpr quint8 TYPE_ID_VLM40 = 30;
constexpr quint8 TYPE_ID_VLM50 = 31;
constexpr quint8 TYPE_ID_PSION = 40;
constexpr quint8 TYPE_ID_KRV10 = 56;
constexpr quint8 TYPE_ID_KRV30 = 57;
constexpr quint8 TYPE_ID_WDL00 = 58;
constexpr quint8 TYPE_ID_WDL01 = 59;

// Additional type id (second type byte).
constexpr quint8 TYPE_ID_ADD_NONE = 0;
// Kept in a field of its own, TypeIDAdd, so the equal number of TYPE_ID_VLM10 does not clash with
// it.
constexpr quint8 TYPE_ID_ADD_SARVIK = 16;

// ---- Level modes ----

constexpr quint8 MODE_ID_NONE = 0;
constexpr quint8 MODE_ID_RELATIVE = 1;
constexpr quint8 MODE_ID_ABSTICH_ROK = 2;  // depth to water below top of casing
constexpr quint8 MODE_ID_ABSTICH_GOK = 3;  // depth to water below ground
// Counts the opposite way to the two depth modes: when the water rises, the level above datum
// grows while the depth below casing or ground shrinks.
constexpr quint8 MODE_ID_NN = 4;           // level above sea datum
constexpr quint8 MODE_ID_BASE = 5;

// ---- Recording states of the probe ----

constexpr quint8 PBDB_REC_NONE = 0;
// The states are consecutive values, not flags: 3 is PBDB_REC_CONTROLLED, not erased and
// programmed together. They have to be compared for equality, not tested with a mask.
constexpr quint8 PBDB_REC_ERASED = 1;
constexpr quint8 PBDB_REC_PROGRAMMED = 2;
constexpr quint8 PBDB_REC_CONTROLLED = 3;
constexpr quint8 PBDB_REC_WAITING = 4;
constexpr quint8 PBDB_REC_RUNNING = 5;
constexpr quint8 PBDB_REC_SUSPENDED = 6;
constexpr quint8 PBDB_REC_DONE = 7;

// ---- Event-log actions of the probe family ----

constexpr quint8 ACTION_ID_NONE = 0;
// The high nibble groups the actions: 0x1 for the run of a recording, 0x2 for its program type,
// 0x4 for values, 0x5 for information, 0x7 for alarms.
constexpr quint8 ACTION_ID_START = 16;
constexpr quint8 ACTION_ID_SUSPEND = 17;
constexpr quint8 ACTION_ID_STOP = 18;
// These four follow the order of the PBDB_OPT_ program types with an offset of 31: PBDB_OPT_EVENT
// is 3 and ACTION_ID_EVENT is 34. Inserting a type in one list breaks this correspondence.
constexpr quint8 ACTION_ID_DELTA = 32;
constexpr quint8 ACTION_ID_TABLE = 33;
constexpr quint8 ACTION_ID_EVENT = 34;
constexpr quint8 ACTION_ID_TRIGGER = 35;
constexpr quint8 ACTION_ID_DATA_READ = 48;
constexpr quint8 ACTION_ID_VALUE_CALC = 64;
constexpr quint8 ACTION_ID_VALUE_VIEW = 65;
constexpr quint8 ACTION_ID_VALUE_ABSTICH = 66;
constexpr quint8 ACTION_ID_VALUE_ABSTICH_EX = 67;
constexpr quint8 ACTION_ID_INFO = 80;
constexpr quint8 ACTION_ID_INFO_DBS = 81;
constexpr quint8 ACTION_ID_INFO_USR = 82;
constexpr quint8 ACTION_ID_MODEM = 96;
// The alarm actions run from 112 to 123, with 119 and 121 unassigned, so a range test over the
// group also accepts numbers without a name.
constexpr quint8 ACTION_ID_ALARM_SET = 112;
constexpr quint8 ACTION_ID_ALARM_ERASE = 113;
constexpr quint8 ACTION_ID_ALARM_ON = 114;
constexpr quint8 ACTION_ID_ALARM_OFF = 115;
constexpr quint8 ACTION_ID_ALARM_RESET_MANUAL = 116;
constexpr quint8 ACTION_ID_ALARM_RESET_TIME = 117;
constexpr quint8 ACTION_ID_ALARM_RESET_VALUE = 118;
constexpr quint8 ACTION_ID_ALARM = 120;
constexpr quint8 ACTION_ID_ALARM_PULSE = 122;
constexpr quint8 ACTION_ID_ALARM_PERMANENT = 123;
constexpr quint8 ACTION_ID_ERR_CHANGED = 224;
constexpr quint8 ACTION_ID_ERR_UNCHANGED = 225;
constexpr quint8 ACTION_ID_DEBUG = 226;

// ---- Values and physics ----

// A raw channel value of this or above is an error value, not a measurement.
constexpr quint16 ERR_VALUE = 65520;

// Gravity 9.807 m/s² times 10000 and the conductivity reference factor 0.896 times
// 10000, in the integer form the device blocks use.
constexpr int G = 98070;
// Integer code has to multiply before it divides: 1000 * 8960 / 10000 is 896, while 8960 / 10000
// alone is 0. A signed 32-bit product overflows for values above 239674.
constexpr int LF20_FAKTOR = 8960;

// Water density in g/m³ that applies when no device has said otherwise (999.8 kg/m³).
constexpr double DENSITY_DEFAULT = 999800.0;

// The process-wide water density in g/m³ of every pressure-to-level conversion. The
// probe model sets it from the device it reads and back to DENSITY_DEFAULT when it
// clears, so conversions follow the device read last; code that holds its own density
// passes it explicitly to the conversions instead.
inline double DENSITY = DENSITY_DEFAULT;

// ==== The probe command set (modular and compact probes, the two-channel probe, the
// Korvan modules): command bytes, reply bit numbers and codes. The recording states
// PBDB_REC_ are above. ====

// Command bytes of the probe command set. A read is answered with a packet of the same
// command byte, a write with ACK, a refused request with NAK.
constexpr quint8 PBCB_GET_ID = 0;
constexpr quint8 PBCB_TEST = 1;
// Shares the number 1 with PBCB_TEST. One switch cannot have a case for both, and a trace of the
// byte alone cannot tell which was meant.
constexpr quint8 PBCB_SET_ID = 1;
constexpr quint8 PBCB_RESET = 2;
constexpr quint8 PBCB_GET_ID_NAME = 4;
// Several pairs put the read on the even number and the write on the next odd one, such as 4 and 5
// or 14 and 15. This is no general rule of the set, as the value and EE commands show.
constexpr quint8 PBCB_SET_ID_NAME = 5;
constexpr quint8 PBCB_FIXSTRUCT = 7;
constexpr quint8 PBCB_BAUDRATE = 8;
constexpr quint8 PBCB_ADMIN_ON = 10;
constexpr quint8 PBCB_ADMIN_OFF = 11;
constexpr quint8 PBCB_VERSION = 12;
constexpr quint8 PBCB_VLP10_GETMAIN = 14;
constexpr quint8 PBCB_VLP10_SETMAIN = 15;
constexpr quint8 PBCB_STATUS = 16;
constexpr quint8 PBCB_CAPACITY = 26;
constexpr quint8 PBCB_SENSOR_ALL = 32;
constexpr quint8 PBCB_SENSOR = 33;
constexpr quint8 PBCB_VLP10_GETSENSOR = 46;
constexpr quint8 PBCB_VLP10_SETSENSOR = 47;
constexpr quint8 PBCB_VALUE_DIG = 48;
constexpr quint8 PBCB_VALUE_BASE = 50;
constexpr quint8 PBCB_VALUE_REAL = 52;
constexpr quint8 PBCB_VALUE_CALC_READ_ALL = 56;
constexpr quint8 PBCB_VALUE_CALC_READ = 57;
// The write is even here and the read before it odd, so the direction of a command cannot be taken
// from its lowest bit.
constexpr quint8 PBCB_VALUE_CALC_WRITE = 58;
constexpr quint8 PBCB_VALUE_VIEW_READ_ADC = 59;
constexpr quint8 PBCB_VALUE_VIEW_READ_ALL = 60;
constexpr quint8 PBCB_VALUE_VIEW_READ = 61;
constexpr quint8 PBCB_VALUE_VIEW_WRITE = 62;
constexpr quint8 PBCB_VALUE_VIEW_WRITE_ADC = 63;
constexpr quint8 PBCB_DIRECT_ON = 64;
constexpr quint8 PBCB_DIRECT_SEND = 66;
constexpr quint8 PBCB_DIRECT_RECEIVE = 67;
constexpr quint8 PBCB_REC_READ = 96;
constexpr quint8 PBCB_REC_WRITE = 97;
constexpr quint8 PBCB_REC_CONTROL_READ = 98;
constexpr quint8 PBCB_REC_CONTROL_WRITE = 99;
constexpr quint8 PBCB_REC_CONTROL_CLEAR = 100;
constexpr quint8 PBCB_REC_SET_COUNTER = 102;
constexpr quint8 PBCB_REC_START = 104;
constexpr quint8 PBCB_REC_SUSPEND = 105;
constexpr quint8 PBCB_REC_ERASE = 106;
constexpr quint8 PBCB_REC_TRIGGER = 110;
constexpr quint8 PBCB_REC_INFO_READ = 112;
constexpr quint8 PBCB_REC_INFO_WRITE = 113;
// Each extension lies two above the block before it: reads are 112, 114 and 116, writes 113, 115
// and 117.
constexpr quint8 PBCB_REC_INFO_EXT1_READ = 114;
constexpr quint8 PBCB_REC_INFO_EXT1_WRITE = 115;
constexpr quint8 PBCB_REC_INFO_EXT2_READ = 116;
constexpr quint8 PBCB_REC_INFO_EXT2_WRITE = 117;
constexpr quint8 PBCB_DATA_INFO = 128;
constexpr quint8 PBCB_DATA_INDEX = 129;
constexpr quint8 PBCB_DATA_SET_ID = 130;
constexpr quint8 PBCB_DATA_SET_COUNTER = 131;
constexpr quint8 PBCB_DATA_READ = 132;
constexpr quint8 PBCB_DATA_ERASE = 134;
constexpr quint8 PBCB_DATA_READ_UNPACKED = 136;
constexpr quint8 PBCB_DATA_READ_PACKED = 137;
constexpr quint8 PBCB_DATA_READ_ACTION = 138;
constexpr quint8 PBCB_DATA_READ_ACTION_EX = 139;
constexpr quint8 PBCB_DATA_READ_TEXT = 140;
constexpr quint8 PBCB_DATA_READ_CPOINT = 141;
constexpr quint8 PBCB_DATA_READ_ACTION_ARR = 142;
constexpr quint8 PBCB_REP_INFO = 160;
constexpr quint8 PBCB_REP_USRTXT_WRITE = 162;
constexpr quint8 PBCB_REP_CPOINT_WRITE = 164;
// As a command 176 reads an alarm, as an event-log code it is PBIA_BAUD9600. A number has to be
// decoded with the table of the place it came from.
constexpr quint8 PBCB_ALARM_READ = 176;
constexpr quint8 PBCB_ALARM_WRITE = 177;
constexpr quint8 PBCB_ALARM_STATUS = 178;
constexpr quint8 PBCB_ALARM_ONOFF = 180;
constexpr quint8 PBCB_ALARM_RESET = 181;
constexpr quint8 PBCB_ALARM_PRESET_READ = 182;
constexpr quint8 PBCB_ALARM_PRESET_WRITE = 183;
constexpr quint8 PBCB_VLP10_GETBATTCNT = 224;
constexpr quint8 PBCB_VLP10_SETBATTCNT = 225;
// The four EE commands have the same numbers on the sensor-module bus (SNCB_EE_ERASE to
// SNCB_EE_TEST), so the byte does not show whose memory is addressed; the receiver decides that.
constexpr quint8 PBCB_EE_ERASE = 240;
constexpr quint8 PBCB_EE_READ = 241;
constexpr quint8 PBCB_EE_WRITE = 242;
constexpr quint8 PBCB_EE_TEST = 243;
constexpr quint8 PBCB_RTC_ERASE = 248;
constexpr quint8 PBCB_RTC_READ = 249;
constexpr quint8 PBCB_RTC_WRITE = 250;

// Program types of a recording's control program.
constexpr quint8 PBDB_OPT_DELTA = 1;
// These are selector values despite the OPT in the name: 3 means event, not delta and table
// combined. The PBBB_OPT_ names below are bit numbers instead.
constexpr quint8 PBDB_OPT_TABLE = 2;
constexpr quint8 PBDB_OPT_EVENT = 3;
constexpr quint8 PBDB_OPT_TRIGGER = 4;

// Bit numbers of the recording, alarm, sensor, error, flag, modem and hardware bytes.
constexpr quint8 PBBB_OPT_OVERWRITE = 0;
// Bit 0 has two names, overwrite and do-again. Which one applies depends on the byte being read,
// not on the number.
constexpr quint8 PBBB_OPT_DOAGAIN = 0;
constexpr quint8 PBBB_OPT_LF20 = 1;
// A bit number has to be shifted before masking: 1 << 2 is 4. Using the constant itself as a mask
// would test the value 2, which is the LF20 bit.
constexpr quint8 PBBB_OPT_UTC = 2;
constexpr quint8 PBBB_DATAOPT_TOCSECTION = 0;
// Low and high limits alternate, so the high bit is always the low bit plus one. With both limits
// defined and enabled but neither active, the byte is 1 + 2 + 4 + 8 = 15; an active low limit adds
// 16.
constexpr quint8 PBBB_ALARM_LOW_DEFINED = 0;
constexpr quint8 PBBB_ALARM_HIGH_DEFINED = 1;
constexpr quint8 PBBB_ALARM_LOW_ENABLED = 2;
constexpr quint8 PBBB_ALARM_HIGH_ENABLED = 3;
constexpr quint8 PBBB_ALARM_LOW_ACTIVE = 4;
constexpr quint8 PBBB_ALARM_HIGH_ACTIVE = 5;
constexpr quint8 PBBB_SEN_INITDONE = 0;
constexpr quint8 PBBB_SEN_FOUND = 1;
constexpr quint8 PBBB_SEN_READY = 2;
constexpr quint8 PBBB_ERR_CHANGED = 4;
// Shifted, this is 0x80, the top bit of the byte. In a signed 8-bit variable it would make the
// value negative, so the byte should stay quint8.
constexpr quint8 PBBB_ERR_EE = 7;
constexpr quint8 PBBB_FLAG_DATA = 0;
constexpr quint8 PBBB_FLAG_CTRL_CHANGED = 1;
constexpr quint8 PBBB_MODEM_PIN = 0;
constexpr quint8 PBBB_MODEM_SMS = 1;
constexpr quint8 PBBB_HW_CIRCULAR = 0;
constexpr quint8 PBBB_HW_EVENT = 1;
constexpr quint8 PBBB_HW_TRIGGER = 2;
constexpr quint8 PBBB_HW_BORDER = 3;
constexpr quint8 PBBB_HW_REMOTE = 4;
constexpr quint8 PBBB_HW_ALERT = 5;
constexpr quint8 PBBB_HW_MESSAGE = 6;

// Bit numbers of the status bytes of the older firmware.
constexpr quint8 PBBA_INITDONE = 0;
constexpr quint8 PBBA_READY = 1;
constexpr quint8 PBBA_RECORDING = 2;
constexpr quint8 PBBA_RECDONE = 3;
constexpr quint8 PBBA_DATA = 4;
constexpr quint8 PBBA_FULL = 5;
constexpr quint8 PBBA_INIT_IN_EPROM = 6;
constexpr quint8 PBBA_USER_INTR = 7;
// The numbering starts again at 0, so from here the bits belong to another byte than PBBA_INITDONE
// to PBBA_USER_INTR. The shared prefix does not show that; PBBA_READY and PBBA_MODULE_ERR are both
// bit 1.
constexpr quint8 PBBA_NO_MODULE = 0;
constexpr quint8 PBBA_MODULE_ERR = 1;
constexpr quint8 PBBA_PROGRAM_ERR = 2;
constexpr quint8 PBBA_EPROM_ERR = 3;
constexpr quint8 PBBA_INIT_CHANGED = 4;
constexpr quint8 PBBA_REC_INTERRUPT = 6;
constexpr quint8 PBBA_BATTERY = 7;
// A third run from 0. Testing one of these bits in either of the other bytes compiles and reads a
// different condition.
constexpr quint8 PBBA_CTRL_CYCPRG = 0;
constexpr quint8 PBBA_CTRL_PRG = 1;
constexpr quint8 PBBA_CTRL_EVN_STA = 2;
constexpr quint8 PBBA_CTRL_EVN_DYN = 3;
constexpr quint8 PBBA_CTRL_CYC = 4;
constexpr quint8 PBBA_CTRL_DIRECT = 5;
constexpr quint8 PBBA_NOTIME = 7;

// Event-log codes the probe writes itself.
constexpr quint8 PBIA_ERR_EE = 16;
constexpr quint8 PBIA_ERR_SEN = 18;
constexpr quint8 PBIA_ERR_SENINIT = 19;
constexpr quint8 PBIA_ERR_PROGRAM = 20;
constexpr quint8 PBIA_ERR_CSUM = 21;
constexpr quint8 PBIA_ERR_TMO = 22;
constexpr quint8 PBIA_ERR_SENCSUM = 23;
constexpr quint8 PBIA_ERR_DS = 32;
constexpr quint8 PBIA_ERR_DSPAD = 33;
constexpr quint8 PBIA_ERR_DSREAD = 34;
// Stop and start have the same numbers in the PBUA_ list, but the lists part after that: 130 is
// PBIA_REC_INTR here and PBUA_REC_USERINTR there. The origin of an entry has to be known before
// its code is given a text.
constexpr quint8 PBIA_REC_STOP = 128;
constexpr quint8 PBIA_REC_START = 129;
constexpr quint8 PBIA_REC_INTR = 130;
constexpr quint8 PBIA_REC_ENABLE = 131;
constexpr quint8 PBIA_REC_USERINTR = 132;
constexpr quint8 PBIA_REC_CYCLE = 133;
constexpr quint8 PBIA_SENINIT = 160;
constexpr quint8 PBIA_SAVEPARAM = 161;
constexpr quint8 PBIA_SAVECAL = 162;
// The five speeds are 176 plus the BAUDRATE_INDEX_ value: 115200 has index 4 and code 180. The two
// lists have to keep the same order.
constexpr quint8 PBIA_BAUD9600 = 176;
constexpr quint8 PBIA_BAUD19200 = 177;
constexpr quint8 PBIA_BAUD38400 = 178;
constexpr quint8 PBIA_BAUD57600 = 179;
constexpr quint8 PBIA_BAUD115200 = 180;
constexpr quint8 PBIA_BAUDTMO = 183;

// Event-log codes the programs write as the user.
constexpr quint8 PBUA_REC_STOP = 128;
constexpr quint8 PBUA_REC_START = 129;
constexpr quint8 PBUA_REC_USERINTR = 130;
constexpr quint8 PBUA_REC_USERCONT = 131;
// The cycle code is 136 here but 133 in the probe's own list, so one constant cannot serve both.
constexpr quint8 PBUA_REC_CYCLE = 136;
constexpr quint8 PBUA_READ_DATA = 192;
constexpr quint8 PBUA_SAVE_OPT = 200;

// Serial speed indices of PBCB_BAUDRATE.
constexpr int BAUDRATE_INDEX_9600 = 0;
// An index, not a rate: the value 1 stands for 19200 baud and must be translated before a serial
// port is opened with it.
constexpr int BAUDRATE_INDEX_19200 = 1;
constexpr int BAUDRATE_INDEX_38400 = 2;
constexpr int BAUDRATE_INDEX_57600 = 3;
constexpr int BAUDRATE_INDEX_115200 = 4;

constexpr int MAX_LIMN_TABLE = 32;
// Channels of one probe.
constexpr int MAX_SEN_OF_PB = 8;

// The older command codes, kept for the record; no request uses them.
constexpr quint8 PBCA_RESET = 1;
// The older set gives other meanings to numbers the present one uses: 2 is PBCA_MEMRESET here and
// PBCB_RESET above. The two prefixes must not be mixed.
constexpr quint8 PBCA_MEMRESET = 2;
constexpr quint8 PBCA_TEST = 4;
constexpr quint8 PBCA_INIT = 8;
constexpr quint8 PBCA_SETBAUD = 16;
constexpr quint8 PBCA_GETSTATUS = 32;
constexpr quint8 PBCA_GETSYSTIME = 34;
constexpr quint8 PBCA_GETCYCLE = 35;
constexpr quint8 PBCA_GETSTARTSET = 36;
constexpr quint8 PBCA_GETSTARTIS = 37;
constexpr quint8 PBCA_GETRUNTIME = 38;
constexpr quint8 PBCA_SETPRGINDEX = 48;
constexpr quint8 PBCA_WRITEPRG = 49;
constexpr quint8 PBCA_READPRG = 50;
constexpr quint8 PBCA_GETPRGINFO = 51;
constexpr quint8 PBCA_SETPRGCYCLE = 52;
constexpr quint8 PBCA_GETPRGCYCLE = 53;
constexpr quint8 PBCA_SETEVNDATA1 = 56;
constexpr quint8 PBCA_GETEVNDATA1 = 57;
constexpr quint8 PBCA_SETEVNDATA2 = 58;
constexpr quint8 PBCA_GETEVNDATA2 = 59;
constexpr quint8 PBCA_SETEVNDATA3 = 60;
constexpr quint8 PBCA_GETEVNDATA3 = 61;
constexpr quint8 PBCA_SETOPTIONS = 64;
constexpr quint8 PBCA_SETSYSTIME = 66;
constexpr quint8 PBCA_SETRUNTIME = 67;
constexpr quint8 PBCA_SETCYCLE = 72;
constexpr quint8 PBCA_SETSTART = 73;
constexpr quint8 PBCA_INITVALUE = 89;
constexpr quint8 PBCA_GETVALUE = 96;
constexpr quint8 PBCA_ENABLE = 112;
constexpr quint8 PBCA_DISABLE = 113;
constexpr quint8 PBCA_SENMOD_ON = 120;
constexpr quint8 PBCA_SENMOD_OFF = 121;
constexpr quint8 PBCA_GETMAIN = 128;
constexpr quint8 PBCA_GETSENSOR = 129;
constexpr quint8 PBCA_GETMEMINFO = 136;
constexpr quint8 PBCA_SETCTRLVAL = 138;
constexpr quint8 PBCA_GETNUMCTRLVAL = 139;
constexpr quint8 PBCA_GETMEMTIME = 160;
constexpr quint8 PBCA_GETMEMTIME16 = 161;
constexpr quint8 PBCA_GETMEMVALUE = 168;
constexpr quint8 PBCA_GETMEMVALUE8 = 169;
constexpr quint8 PBCA_SETTXTINDEX = 176;
constexpr quint8 PBCA_WRITETXT = 177;
constexpr quint8 PBCA_READTXT = 178;
constexpr quint8 PBCA_GETTXTINFO = 179;
constexpr quint8 PBCA_ERASETXT = 180;
constexpr quint8 PBCA_SETVALOPTINDEX = 192;
constexpr quint8 PBCA_WRITEVALOPT = 193;
constexpr quint8 PBCA_READVALOPT = 194;
constexpr quint8 PBCA_GETVALOPTINFO = 195;
constexpr quint8 PBCA_ERASEVALOPT = 196;
constexpr quint8 PBCA_GETDBGNUM = 208;
constexpr quint8 PBCA_GETDBGVALUE = 209;
constexpr quint8 PBCA_GETRECNUM = 216;
constexpr quint8 PBCA_GETRECVALUE = 217;
constexpr quint8 PBCA_INSRECVALUE = 218;
constexpr quint8 PBCA_GETUSERNUM = 219;
constexpr quint8 PBCA_GETUSERVALUE = 220;
constexpr quint8 PBCA_INSUSERVALUE = 221;
constexpr quint8 PBCA_RESETUSERBUF = 222;
constexpr quint8 PBCA_SETCALIBINDEX = 224;
constexpr quint8 PBCA_WRITECALIB = 225;
constexpr quint8 PBCA_READCALIB = 226;
constexpr quint8 PBCA_GETFREECALIB = 227;
constexpr quint8 PBCA_ERASECALIB = 228;
constexpr quint8 PBCA_WRITESENVALUE = 234;
constexpr quint8 PBCA_EXESENCMD = 235;
constexpr quint8 PBCA_WRITESENCMD = 236;
constexpr quint8 PBCA_MEMTEST = 242;
// The version request is 254 in this set and 12 in the present one.
constexpr quint8 PBCA_VERSION = 254;

// Sub-commands of sensor calibration.
constexpr quint8 PBSA_TCOMP_TAB = 128;
// These numbers overlap the command codes, for example 160 is also PBCB_REP_INFO, so they have
// meaning only as a sub-command, not as a command byte.
constexpr quint8 PBSA_TCOMP_ALPHA = 129;
constexpr quint8 PBSA_TCOMP_OFF = 130;
constexpr quint8 PBSA_GET_ALPHA = 131;
constexpr quint8 PBSA_GET_TCOMP = 132;
constexpr quint8 PBSA_CAL_TAB_GETNUM = 160;
constexpr quint8 PBSA_CAL_TAB_GETX = 161;
constexpr quint8 PBSA_CAL_TAB_GETY = 162;
constexpr quint8 PBSA_CAL_TAB_INS = 163;
constexpr quint8 PBSA_CAL_TAB_OVER = 164;
constexpr quint8 PBSA_CAL_TAB_DELX = 165;
constexpr quint8 PBSA_CAL_TAB_DEL = 168;
// The three EEP queries are the TAB queries plus 16: 160 to 162 become 176 to 178. The inserting
// and deleting sub-commands have no such counterpart.
constexpr quint8 PBSA_CAL_EEP_GETNUM = 176;
constexpr quint8 PBSA_CAL_EEP_GETX = 177;
constexpr quint8 PBSA_CAL_EEP_GETY = 178;
constexpr quint8 PBSA_CAL_EXE = 192;
constexpr quint8 PBSA_CAL_ON = 193;
constexpr quint8 PBSA_CAL_OFF = 194;

// Commands of the sensor-module bus, its address bits and its option bits.
constexpr quint8 SNCB_ID = 0;
// Admin on, admin off, version and status have the numbers 10, 11, 12 and 16 for the probe, the
// sensor bus and the handheld alike. Other commands differ between the sets.
constexpr quint8 SNCB_ADMIN_ON = 10;
constexpr quint8 SNCB_ADMIN_OFF = 11;
constexpr quint8 SNCB_VERSION = 12;
constexpr quint8 SNCB_STATUS = 16;
constexpr quint8 SNCB_STATUS_MEM = 18;
constexpr quint8 SNCB_SENSOR = 32;
// On the probe 33 is PBCB_SENSOR, while here the sensor command is 32 and 33 is its packed form.
constexpr quint8 SNCB_SENSOR_PACKED = 33;
constexpr quint8 SNCB_SENSOR_GETSWCFG = 34;
constexpr quint8 SNCB_SENSOR_SETSWCFG = 35;
constexpr quint8 SNCB_SENSOR_GETHWCFG = 36;
constexpr quint8 SNCB_SENSOR_SETHWCFG = 37;
constexpr quint8 SNCB_SENSOR_CAL_ERASE = 40;
constexpr quint8 SNCB_SENSOR_CAL_READ = 41;
constexpr quint8 SNCB_SENSOR_CAL_WRITE = 42;
constexpr quint8 SNCB_SENSOR_CAL_ON = 44;
constexpr quint8 SNCB_SENSOR_CAL_OFF = 45;
constexpr quint8 SNCB_VALUE_DIG = 48;
constexpr quint8 SNCB_VALUE_BASE = 50;
constexpr quint8 SNCB_VALUE_UNIT = 52;
constexpr quint8 SNCB_VALUE_UNITASCII = 53;
constexpr quint8 SNCB_VLM1X_WRITE = 208;
constexpr quint8 SNCB_VLM1X_OFS_READ = 210;
// 212 and 213 are used again for VLM30, where 212 is the PH read. The module type has to be known
// before the reply is interpreted.
constexpr quint8 SNCB_VLM20_READ_LF = 212;
constexpr quint8 SNCB_VLM20_READ_T = 213;
constexpr quint8 SNCB_VLM30_READ_PH = 212;
constexpr quint8 SNCB_VLM30_READ_T = 213;
constexpr quint8 SNCB_VLM18_OFS_READ = 216;
constexpr quint8 SNCB_VLM18_OFS_WRITE = 217;
constexpr quint8 SNCB_VLM18_DIG_READ = 218;
constexpr quint8 SNCB_VLM18_DIG_WRITE = 219;
constexpr quint8 SNCB_VLM18_CAL_READ = 220;
constexpr quint8 SNCB_VLM18_CAL_WRITE = 221;
constexpr quint8 SNCB_EE_ERASE = 240;
constexpr quint8 SNCB_EE_READ = 241;
constexpr quint8 SNCB_EE_WRITE = 242;
constexpr quint8 SNCB_EE_TEST = 243;

// The eight values are multiples of 32 and so fill the top three bits, leaving the lower five
// free. For a byte of 195, masking with 0xE0 gives 192, SNCA_DIGITS, and masking with 0x1F gives
// 3.
constexpr quint8 SNCA_VALUE = 0;
constexpr quint8 SNCA_RANGE = 32;
constexpr quint8 SNCA_SERIAL = 64;
constexpr quint8 SNCA_PKT = 96;
constexpr quint8 SNCA_TYPE = 128;
constexpr quint8 SNCA_VALUE_DIG = 160;
constexpr quint8 SNCA_DIGITS = 192;
constexpr quint8 SNCA_SENSOR = 224;

// Bit numbers again, to be shifted before use. Existing and active are separate bits, so a
// calibration can be present without being in effect.
constexpr quint8 SNBB_OPT_BASECALEXIST = 0;
constexpr quint8 SNBB_OPT_BASECALACTIVE = 1;
constexpr quint8 SNBB_OPT_USERCALEXIST = 2;
constexpr quint8 SNBB_OPT_USERCALACTIVE = 3;
// The same bit as SNBB_OPT_USERCALACTIVE, so code that sets one also sets the other if both are
// applied to the same byte.
constexpr quint8 SNBB_OPT_VIEW = 3;
constexpr quint8 SNBB_OPT_CANDOBASECAL = 4;
constexpr quint8 SNBB_OPT_CANDOUSERCAL = 5;
constexpr quint8 SNBB_OPT_EXTCOMMANDS = 6;
constexpr quint8 SNBB_OPT_EXTBUS = 7;
// Bit 7 also has the name SNBB_OPT_EXTBUS; the byte alone does not settle which is meant.
constexpr quint8 SNBB_OPT_TCOMP = 7;
constexpr quint8 SNBB_SHUNT = 0;

// Commands of the handheld terminal.
constexpr quint8 PSCB_GET_ID = 0;
constexpr quint8 PSCB_RESET = 2;
// The probe has its test on 1 and the name request on 4, so a test sent with the wrong set becomes
// a different request.
constexpr quint8 PSCB_TEST = 4;
constexpr quint8 PSCB_BAUDRATE = 8;
constexpr quint8 PSCB_ADMIN_ON = 10;
constexpr quint8 PSCB_ADMIN_OFF = 11;
constexpr quint8 PSCB_VERSION = 12;
constexpr quint8 PSCB_SYSTIME_READ = 14;
// For the probe 15 is PBCB_VLP10_SETMAIN, also a write. The set has to match the connected device
// before this byte is sent.
constexpr quint8 PSCB_SYSTIME_WRITE = 15;
constexpr quint8 PSCB_STATUS = 16;
constexpr quint8 PSCB_DISK_INFO = 32;
constexpr quint8 PSCB_DISK_FORMAT = 33;
constexpr quint8 PSCB_FILE_GEN = 48;
constexpr quint8 PSCB_FILE_GET = 49;
constexpr quint8 PSCB_FILE_INFO = 50;
constexpr quint8 PSCB_FILE_ERASE = 51;
constexpr quint8 PSCB_FILE_CHECK = 52;
