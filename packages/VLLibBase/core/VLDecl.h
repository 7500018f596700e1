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
constexpr quint8 UNIT_ID_NONE_x10 = 2;
constexpr quint8 UNIT_ID_NONE_x100 = 3;
constexpr quint8 UNIT_ID_NONE_x1000 = 4;
constexpr quint8 UNIT_ID_NONE_x10000 = 5;

constexpr quint8 UNIT_ID_PRS_PA = 16;
constexpr quint8 UNIT_ID_PRS_HPA = 17;
constexpr quint8 UNIT_ID_PRS_KPA = 18;
constexpr quint8 UNIT_ID_PRS_MPA = 19;
constexpr quint8 UNIT_ID_PRS_MBAR = 20;
constexpr quint8 UNIT_ID_PRS_BAR = 21;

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

constexpr quint8 UNIT_ID_PHV_PH1000 = 80;
constexpr quint8 UNIT_ID_PHV_PH100 = 81;
constexpr quint8 UNIT_ID_PHV_PH10 = 82;
constexpr quint8 UNIT_ID_PHV_PH = 83;

constexpr quint8 UNIT_ID_VLT_MV = 145;
constexpr quint8 UNIT_ID_VLT_V100 = 146;
constexpr quint8 UNIT_ID_VLT_V10 = 147;
constexpr quint8 UNIT_ID_VLT_V = 148;
constexpr quint8 UNIT_ID_VLT_KV = 149;

constexpr quint8 UNIT_ID_AMP_UA = 152;
constexpr quint8 UNIT_ID_AMP_MA = 153;
constexpr quint8 UNIT_ID_AMP_A = 154;
constexpr quint8 UNIT_ID_AMP_KA = 155;

// Density of the medium; declared, without text or conversion.
constexpr quint8 UNIT_ID_DEN_GM3 = 160;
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
constexpr quint8 UNIT_ID_TIM_MONTH = 250;
constexpr quint8 UNIT_ID_TIM_YEAR = 251;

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
constexpr quint8 UNIT_ID_VLT_FIRST = 145;
constexpr quint8 UNIT_ID_VLT_LAST = 149;
constexpr quint8 UNIT_ID_AMP_FIRST = 152;
constexpr quint8 UNIT_ID_AMP_LAST = 155;
constexpr quint8 UNIT_ID_TIM_FIRST = 240;
constexpr quint8 UNIT_ID_TIM_LAST = 251;

// ---- Sensor kinds ----

constexpr quint8 SENSOR_ID_NONE = 0;
constexpr quint8 SENSOR_ID_PRS = 16;      // relative pressure
constexpr quint8 SENSOR_ID_PRS_ABS = 17;  // absolute pressure
constexpr quint8 SENSOR_ID_LVL = 32;
constexpr quint8 SENSOR_ID_TMP = 48;
constexpr quint8 SENSOR_ID_CND = 64;  // conductivity
constexpr quint8 SENSOR_ID_PHV = 80;
constexpr quint8 SENSOR_ID_RDX = 96;  // redox
constexpr quint8 SENSOR_ID_VLT = 208;
constexpr quint8 SENSOR_ID_ADC_020MA = 224;
constexpr quint8 SENSOR_ID_ADC_420MA = 225;
// The name says 0-5 V, the range text the devices show says 0-10 V; both are in use.
constexpr quint8 SENSOR_ID_ADC_05V = 232;
constexpr quint8 SENSOR_ID_DIG = 240;

// ---- Device types ----

constexpr quint8 TYPE_ID_NONE = 0;
constexpr quint8 TYPE_ID_VLL10 = 1;
constexpr quint8 TYPE_ID_VLL30 = 3;
constexpr quint8 TYPE_ID_VLI00 = 6;
constexpr quint8 TYPE_ID_VLP00 = 8;
constexpr quint8 TYPE_ID_VLP10 = 9;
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
constexpr quint8 TYPE_ID_ADD_SARVIK = 16;

// ---- Level modes ----

constexpr quint8 MODE_ID_NONE = 0;
constexpr quint8 MODE_ID_RELATIVE = 1;
constexpr quint8 MODE_ID_ABSTICH_ROK = 2;  // depth to water below top of casing
constexpr quint8 MODE_ID_ABSTICH_GOK = 3;  // depth to water below ground
constexpr quint8 MODE_ID_NN = 4;           // level above sea datum
constexpr quint8 MODE_ID_BASE = 5;

// ---- Recording states of the probe ----

constexpr quint8 PBDB_REC_NONE = 0;
constexpr quint8 PBDB_REC_ERASED = 1;
constexpr quint8 PBDB_REC_PROGRAMMED = 2;
constexpr quint8 PBDB_REC_CONTROLLED = 3;
constexpr quint8 PBDB_REC_WAITING = 4;
constexpr quint8 PBDB_REC_RUNNING = 5;
constexpr quint8 PBDB_REC_SUSPENDED = 6;
constexpr quint8 PBDB_REC_DONE = 7;

// ---- Event-log actions of the probe family ----

constexpr quint8 ACTION_ID_NONE = 0;
constexpr quint8 ACTION_ID_START = 16;
constexpr quint8 ACTION_ID_SUSPEND = 17;
constexpr quint8 ACTION_ID_STOP = 18;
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
constexpr int LF20_FAKTOR = 8960;

// Water density in g/m³ that applies when no device has said otherwise (999.8 kg/m³).
constexpr double DENSITY_DEFAULT = 999800.0;

// The process-wide water density in g/m³ of every pressure-to-level conversion. The
// probe model sets it from the device it reads and back to DENSITY_DEFAULT when it
// clears, so conversions follow the device read last; code that holds its own density
// passes it explicitly to the conversions instead.
inline double DENSITY = DENSITY_DEFAULT;
