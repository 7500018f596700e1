/*
 * Supplies the German display texts for the codes of devices, sensors, units, modes and actions,
 * along with small text helpers for numbers, padding, probe names and IP addresses. Most code
 * texts sit in constant tables that findRow searches, and each public function picks a column and
 * its own fallback for a code without a row. The mode texts use switches instead, because some
 * depend on the sensor kind as well. Nothing here keeps state between calls, so the functions can
 * be called in any order.
 */
#include "VLString.h"

#include <QStringView>

#include "VLDecl.h"
#include "VLNumConv.h"

namespace {

// ---- The texts of this unit, all in one place ----

struct TUnitText {
    quint8 code;
    QStringView shortText;
    QStringView longText;
};

// Rows are found by code, so their order is free; the order of units in a choice box comes from
// elsewhere. A code without a row gives an empty text, not a placeholder.
constexpr TUnitText UNIT_TEXTS[] = {
    {UNIT_ID_PRS_PA, u"Pa", u"Pascal"},
    {UNIT_ID_PRS_HPA, u"hPa", u"Hektopascal"},
    {UNIT_ID_PRS_KPA, u"kPa", u"Kilopascal"},
    {UNIT_ID_PRS_MPA, u"MPa", u"Megapascal"},
    {UNIT_ID_PRS_MBAR, u"mbar", u"Millibar"},
    {UNIT_ID_PRS_BAR, u"bar", u"Bar"},
    {UNIT_ID_LVL_MM10, u"1/10 mm", u"1/10 Millimeter"},
    {UNIT_ID_LVL_MM, u"mm", u"Millimeter"},
    {UNIT_ID_LVL_CM, u"cm", u"Zentimeter"},
    {UNIT_ID_LVL_DM, u"dm", u"Dezimeter"},
    {UNIT_ID_LVL_M, u"m", u"Meter"},
    {UNIT_ID_LVL_10M, u"x10m", u"10 Meter"},
    {UNIT_ID_LVL_100M, u"x100m", u"100 Meter"},
    {UNIT_ID_LVL_KM, u"km", u"Kilometer"},
    {UNIT_ID_LVL_INCH, u"in", u"inch"},
    {UNIT_ID_LVL_FOOT, u"ft", u"foot"},
    {UNIT_ID_LVL_YARD, u"yd", u"yard"},
    {UNIT_ID_LVL_MILE, u"mi", u"mile"},
    {UNIT_ID_TMP_C1000, u"x0.001 C", u"1/1000 Grad Celsius"},
    {UNIT_ID_TMP_C100, u"x0.01 C", u"1/100 Grad Celsius"},
    {UNIT_ID_TMP_C10, u"x0.1 C", u"1/10 Grad Celsius"},
    {UNIT_ID_TMP_C, u"C", u"Grad Celsius"},
    {UNIT_ID_TMP_K1000, u"x0.001 K", u"1/1000 Kelvin"},
    {UNIT_ID_TMP_K100, u"x0.01 K", u"1/100 Kelvin"},
    {UNIT_ID_TMP_K10, u"x0.1 K", u"1/10 Kelvin"},
    {UNIT_ID_TMP_K, u"K", u"Kelvin"},
    {UNIT_ID_TMP_F1000, u"x0.001 F", u"0.001 Grad Fahrenheit"},
    {UNIT_ID_TMP_F100, u"x0.01 F", u"0.01 Grad Fahrenheit"},
    {UNIT_ID_TMP_F10, u"x0.1 F", u"0.1 Grad Fahrenheit"},
    {UNIT_ID_TMP_F, u"F", u"Grad Fahrenheit"},
    {UNIT_ID_CND_NS, u"nS/cm", u"NanoSiemens"},
    {UNIT_ID_CND_US100, u"x0.01 uS/cm", u"1/100 Mykrosiemens"},
    {UNIT_ID_CND_US10, u"x0.1 uS/cm", u"1/10 Mykrosiemens"},
    {UNIT_ID_CND_US, u"uS/cm", u"Mykrosiemens"},
    {UNIT_ID_CND_MS, u"mS/cm", u"MilliSiemens"},
    {UNIT_ID_PHV_PH1000, u"x0.001 pH", u"1/1000 pH"},
    {UNIT_ID_PHV_PH100, u"x0.01 pH", u"1/100 pH"},
    {UNIT_ID_PHV_PH10, u"x0.1 pH", u"1/10 pH"},
    {UNIT_ID_PHV_PH, u"pH", u"pH"},
    {UNIT_ID_VLT_MV, u"mV", u"Millivolt"},
    {UNIT_ID_VLT_V100, u"x0.01 V", u"1/100 Volt"},
    {UNIT_ID_VLT_V10, u"x0.1 V", u"1/10 Volt"},
    {UNIT_ID_VLT_V, u"V", u"Volt"},
    {UNIT_ID_VLT_KV, u"KV", u"Kilovolt"},
    {UNIT_ID_AMP_UA, u"uA", u"Mykroampere"},
    {UNIT_ID_AMP_MA, u"mA", u"Milliampere"},
    {UNIT_ID_AMP_A, u"A", u"Ampere"},
    {UNIT_ID_AMP_KA, u"KA", u"Kiloampere"},
    {UNIT_ID_TIM_NS, u"ns", u"Nanosekunden"},
    {UNIT_ID_TIM_US, u"us", u"Mykrosekunden"},
    {UNIT_ID_TIM_MS, u"ms", u"Millisekunden"},
    {UNIT_ID_TIM_S100, u"x0.01 s", u"1/100 Sekunden"},
    {UNIT_ID_TIM_S10, u"x0.1 s", u"1/10 Sekunden"},
    {UNIT_ID_TIM_S, u"s", u"Sekunden"},
    {UNIT_ID_TIM_MIN, u"Min.", u"Minuten"},
    {UNIT_ID_TIM_HRS, u"Std.", u"Stunden"},
    {UNIT_ID_TIM_DAY, u"Tg.", u"Tage"},
    {UNIT_ID_TIM_WEEK, u"Wo.", u"Wochen"},
    {UNIT_ID_TIM_MONTH, u"Mon", u"Monate"},
    {UNIT_ID_TIM_YEAR, u"Jahr", u"Jahre"},
};

// One row serves four functions, one per text column. The range column carries a real text only
// for the analog inputs.
struct TSensorText {
    quint8 code;
    QStringView name;
    QStringView shortName;
    QStringView hpc;
    QStringView range;
};

constexpr QStringView SENSOR_UNKNOWN = u"unbekannt";
constexpr QStringView SENSOR_HPC_UNKNOWN = u"?";

// The row for SENSOR_ID_NONE has its own short name, "unbek.", whereas a code without any row
// gives "unbekannt" even as the short name.
constexpr TSensorText SENSOR_TEXTS[] = {
    {SENSOR_ID_NONE, u"unbekannt", u"unbek.", u"?", u"unbekannt"},
    {SENSOR_ID_PRS, u"Relativdruck", u"Rel.druck", u"DR", u"unbekannt"},
    {SENSOR_ID_PRS_ABS, u"Absolutdruck", u"Abs.druck", u"DR", u"unbekannt"},
    {SENSOR_ID_LVL, u"Pegel", u"Pegel", u"DR", u"unbekannt"},
    {SENSOR_ID_TMP, u"Temperatur", u"Temp.", u"T", u"unbekannt"},
    {SENSOR_ID_CND, u"Leitfähigkeit", u"Leitf.", u"LF", u"unbekannt"},
    {SENSOR_ID_PHV, u"pH-Wert", u"pH-Wert", u"PH", u"unbekannt"},
    {SENSOR_ID_RDX, u"Redoxpotential", u"Redox", u"RDX", u"unbekannt"},
    {SENSOR_ID_VLT, u"Spannung", u"Spg.", u"U", u"unbekannt"},
    {SENSOR_ID_ADC_020MA, u"Analogeingang", u"AI", u"AI", u"0-20mA"},
    {SENSOR_ID_ADC_420MA, u"Analogeingang", u"AI", u"AI", u"4-20mA"},
    {SENSOR_ID_ADC_05V, u"Analogeingang", u"AI", u"AI", u"0-10V"},
    {SENSOR_ID_DIG, u"Digitaleingang", u"DI", u"DI", u"unbekannt"},
};

// The code is an int so that the same row type can hold 8-bit, 16-bit and signed 32-bit codes.
struct TCodeText {
    int code;
    QStringView text;
};

constexpr QStringView TYPE_UNKNOWN = u"Unbekannter Typ";

constexpr TCodeText TYPE_TEXTS[] = {
    {TYPE_ID_VLL10, u"VLL10"}, {TYPE_ID_VLL30, u"VLL30"}, {TYPE_ID_VLI00, u"VLI00"}, {TYPE_ID_VLP00, u"VLP00"},
    {TYPE_ID_VLP10, u"VLP10"}, {TYPE_ID_VLM10, u"VLM10"}, {TYPE_ID_VLM11, u"VLM11"}, {TYPE_ID_VLM15, u"VLM15"},
    {TYPE_ID_VLM16, u"VLM16"}, {TYPE_ID_VLM18, u"VLM18"}, {TYPE_ID_VLM19, u"VLM19"}, {TYPE_ID_VLM20, u"VLM20"},
    {TYPE_ID_VLM21, u"VLM21"}, {TYPE_ID_VLM22, u"VLM22"}, {TYPE_ID_VLM30, u"VLM30"}, {TYPE_ID_VLM31, u"VLM31"},
    {TYPE_ID_VLM32, u"VLM32"}, {TYPE_ID_VLM40, u"VLM40"}, {TYPE_ID_VLM50, u"VLM50"}, {TYPE_ID_PSION, u"PSION"},
    {TYPE_ID_KRV10, u"KRV10"}, {TYPE_ID_KRV30, u"KRV30"}, {TYPE_ID_WDL00, u"WDL00"}, {TYPE_ID_WDL01, u"WDL01"},
};

constexpr QStringView REC_STATUS_UNKNOWN = u"Status unbekannt";

constexpr TCodeText REC_STATUS_TEXTS[] = {
    {PBDB_REC_NONE, u"undefiniert"},
    {PBDB_REC_ERASED, u"nicht programmiert"},
    {PBDB_REC_PROGRAMMED, u"programmiert"},
    {PBDB_REC_CONTROLLED, u"Strg. programmiert"},
    {PBDB_REC_WAITING, u"Warten auf Start"},
    {PBDB_REC_RUNNING, u"Aufzeichnung läuft"},
    {PBDB_REC_SUSPENDED, u"Aufz. unterbrochen"},
    {PBDB_REC_DONE, u"Aufzeichn. beendet"},
};

constexpr QStringView IO_ERROR_GENERAL = u"allgemeiner Ein/Ausgabe Fehler";

// Any number outside 100 to 105 gives the general error text, and that includes 0. Callers must
// therefore know that an error occurred before they ask for its text.
constexpr TCodeText IO_ERROR_TEXTS[] = {
    {100, u"Lesefehler"},
    {101, u"Schreibfehler"},
    {102, u"Datei nicht zugewiesen"},
    {103, u"Datei nicht geoeffnet"},
    {104, u"Datei nicht fuer Eingabe geoeffnet"},
    {105, u"Datei nicht fuer Ausgabe geoeffnet"},
};

constexpr QStringView ACTION_UNKNOWN = u"unbekannte Aktion";

// Some texts hold printf placeholders, such as %.2f for a level, %s for a name and %d for a
// duration. STR_Action returns them unfilled, so the type and number of placeholders are a
// contract with whoever formats the text.
constexpr TCodeText ACTION_TEXTS[] = {
    {ACTION_ID_NONE, u""},
    {ACTION_ID_START, u"Aufzeichnung gestartet"},
    {ACTION_ID_SUSPEND, u"Aufzeichnung unterbrochen"},
    {ACTION_ID_STOP, u"Aufzeichnung beendet"},
    {ACTION_ID_DELTA, u"Intervallsteuerung"},
    {ACTION_ID_TABLE, u"Tabellensteuerung"},
    {ACTION_ID_EVENT, u"Ereignissteuerung"},
    {ACTION_ID_TRIGGER, u"Manuelle Steuerung"},
    {ACTION_ID_DATA_READ, u"Daten ausgelesen"},
    {ACTION_ID_VALUE_CALC, u"Sensor Parameter gespeichert"},
    {ACTION_ID_VALUE_VIEW, u"Sensor Einstellungen gespeichert"},
    {ACTION_ID_VALUE_ABSTICH, u"Abstich eingestellt"},
    {ACTION_ID_VALUE_ABSTICH_EX, u"Abstich RWSp=%.2fm eingestellt"},
    {ACTION_ID_INFO, u"Messtellendaten gespeichert"},
    {ACTION_ID_INFO_DBS, u"Erweiterte Messtelleninformation gespeichert"},
    {ACTION_ID_INFO_USR, u"Kommentar gespeichert"},
    {ACTION_ID_MODEM, u"Modem Einstellungen gespeichert"},
    {ACTION_ID_ALARM_SET, u"Alarm Einstellungen gespeichert"},
    {ACTION_ID_ALARM_ERASE, u"Alarmfunktion für %s gelöscht"},
    {ACTION_ID_ALARM_ON, u"Alarmfunktion für %s eingeschaltet"},
    {ACTION_ID_ALARM_OFF, u"Alarmfunktion für %s ausgeschaltet"},
    {ACTION_ID_ALARM_RESET_MANUAL, u"Alarmfunktion Freigabe durch Anwender"},
    {ACTION_ID_ALARM_RESET_TIME, u"Alarmfunktion Freigabe nach Wartezeit"},
    {ACTION_ID_ALARM_RESET_VALUE, u"Alarmfunktion Freigabe nach Grenzwertunterschreitung"},
    {ACTION_ID_ALARM, u"Alarm ausgelöst"},
    {ACTION_ID_ALARM_PULSE, u"Einstellung Alarmausgang: Pulsierend (Dauer: %dms)"},
    {ACTION_ID_ALARM_PERMANENT, u"Einstellung Alarmausgang: Permanent setzen"},
    {ACTION_ID_ERR_CHANGED, u"Sonde: Modul-Zusammensetzung geändert"},
    {ACTION_ID_ERR_UNCHANGED, u"Sonde: Modul-Zusammensetzung rekonstruiert"},
    // The debug record shows as the reconstruction it accompanies.
    {ACTION_ID_DEBUG, u"Sonde: Modul-Zusammensetzung rekonstruiert"},
};

// These codes are looked up apart from ACTION_TEXTS, so a WDL action must go through
// STR_ActionWDL. Code 0 gives an empty text, while 1 to 15 give the unknown action.
constexpr TCodeText ACTION_WDL_TEXTS[] = {
    {0, u""},
    {16, u"Aufzeichnung gestartet"},
    {17, u"Neustart nach Systemausfall"},
    {18, u"Aufzeichnung unterbrochen"},
    {19, u"Aufzeichnung beendet"},
};

constexpr QStringView MODE_UNKNOWN = u"unbekannt";
constexpr QStringView MODE_LEVEL_ABOVE_SENSOR = u"Pegel ü.Sen.";
constexpr QStringView MODE_LEVEL_ABOVE_SENSOR_LONG = u"Pegel ueber Sensor";
constexpr QStringView MODE_ABSOLUTE_PRESSURE = u"Absolutdruck";
constexpr QStringView MODE_RELATIVE = u"normiert";
constexpr QStringView MODE_RELATIVE_SUFFIX = u" norm.";
constexpr QStringView MODE_RELATIVE_LONG = u"Normierter Wert";
constexpr QStringView MODE_ROK = u"Abstich ROK";
constexpr QStringView MODE_ROK_LONG = u"Abstich bzgl. ROK";
constexpr QStringView MODE_GOK = u"Abstich GOK";
constexpr QStringView MODE_GOK_LONG = u"Abstich bzgl. GOK";
constexpr QStringView MODE_NN = u"Pegel NN.";
constexpr QStringView MODE_NN_SEN = u"Pegel u.NN.";
constexpr QStringView MODE_NN_LONG = u"Pegel ueber NN.";
constexpr QStringView MODE_AI_UNKNOWN = u"unbekannte Umrechnungsart";

constexpr QStringView PORT_PREFIX = u"COM";
constexpr QStringView DELTA_ZERO = u"0 s";

struct TPrbPrefix {
    QChar id;
    QStringView prefix;
};

// The key is the second character of a probe identifier. The prefix already ends in "#", so the
// serial number is appended without a blank.
constexpr TPrbPrefix PRB_PREFIXES[] = {
    {u'B', u"KESTRO #"}, {u'I', u"VLI #"}, {u'L', u"VLL #"},
    {u'M', u"WDL #"},    {u'P', u"VLP #"}, {u'U', u"KORVAN #"},
};

// ---- Lookups ----

template <class Row, size_t N>
const Row* findRow(const Row (&rows)[N], int code)
{
    // A linear search in which the first matching row wins, so a second row with the same code
    // would never be reached. The returned pointer refers to a constant table and stays valid.
    for (const Row& r : rows)
        if (int(r.code) == code)
            return &r;
    return nullptr;
}

QString textOf(const TCodeText* row, QStringView fallback)
{
    // A missing row is an expected case here, so the result of findRow can be passed in unchecked.
    return (row ? row->text : fallback).toString();
}

const TSensorText* sensorRow(quint8 sensorID)
{
    return findRow(SENSOR_TEXTS, sensorID);
}

bool isLevelKind(quint8 sensorID)
{
    // Absolute pressure is left out on purpose: without a mode it is named as a pressure and not
    // as a level above the sensor.
    return sensorID == SENSOR_ID_PRS || sensorID == SENSOR_ID_LVL;
}

// Optional sign and decimal digits, surrounding blanks ignored (an address typed with a
// blank after a dot stays an address); a value outside the 32-bit range fails too.
bool toDecimalInt(QStringView text, int& out)
{
    // Base 10 reads "010" as ten. On failure out keeps its former value.
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (ok)
        out = v;
    return ok;
}

}  // namespace

QString STR_Unit(quint8 unitID)
{
    const TUnitText* r = findRow(UNIT_TEXTS, unitID);
    return r ? r->shortText.toString() : QString();
}

QString STR_UnitLong(quint8 unitID)
{
    const TUnitText* r = findRow(UNIT_TEXTS, unitID);
    return r ? r->longText.toString() : QString();
}

QString STR_Sensor(quint8 sensorID)
{
    const TSensorText* r = sensorRow(sensorID);
    return (r ? r->name : SENSOR_UNKNOWN).toString();
}

QString STR_SensorShort(quint8 sensorID)
{
    const TSensorText* r = sensorRow(sensorID);
    return (r ? r->shortName : SENSOR_UNKNOWN).toString();
}

QString STR_SensorHPC(quint8 sensorID)
{
    const TSensorText* r = sensorRow(sensorID);
    return (r ? r->hpc : SENSOR_HPC_UNKNOWN).toString();
}

QString STR_SensorAI(quint8 sensorID)
{
    const TSensorText* r = sensorRow(sensorID);
    return (r ? r->range : SENSOR_UNKNOWN).toString();
}

QString STR_SensorAI_Alias(quint8 sensorID, const AnsiString& alias)
{
    // The alias replaces the kind's name completely and is converted from its 8-bit code page
    // first. The kind is not checked, so an alias given for any sensor is shown.
    return alias.isEmpty() ? STR_Sensor(sensorID) : CP_ToUnicode(alias);
}

QString STR_SensorAI_Range(const AnsiString& aliasUnit, double min, double max, const QString& plainText)
{
    // Without a unit of its own the input shows its electrical range, for example " [4-20mA]";
    // with the unit "bar" and the limits 0 and 10 it shows " [0..10 bar]". The leading blank lets
    // the text follow a name directly. The unit is inserted last, so a percent sign in it is not
    // taken for a placeholder.
    if (aliasUnit.isEmpty())
        return QStringLiteral(" [%1]").arg(plainText);
    // The range comes from a device block; a NaN or a huge value shows as 0 there
    // rather than as whatever an unchecked conversion would make of it.
    return QStringLiteral(" [%1..%2 %3]")
        .arg(VL_RoundToInt<int>(min))
        .arg(VL_RoundToInt<int>(max))
        .arg(CP_ToUnicode(aliasUnit));
}

QString STR_SensorAI_AliasWithRange(quint8 sensorID, const AnsiString& alias, const AnsiString& aliasUnit,
                                    double min, double max, const QString& plainText)
{
    // The alias and its unit are independent: an input with neither and the plain text "4-20mA"
    // gives "Analogeingang [4-20mA]", and one with only an alias keeps that bracket behind its own
    // name.
    return STR_SensorAI_Alias(sensorID, alias) + STR_SensorAI_Range(aliasUnit, min, max, plainText);
}

QString STR_Type(quint8 typeID)
{
    return textOf(findRow(TYPE_TEXTS, typeID), TYPE_UNKNOWN);
}

QString STR_RecStatus(qint32 status)
{
    return textOf(findRow(REC_STATUS_TEXTS, status), REC_STATUS_UNKNOWN);
}

QString STR_Port(int index)
{
    // The index counts from 0, so 0 gives COM1 and 15 gives COM16. Outside that range the text is
    // empty.
    if (index < 0 || index > 15)
        return QString();
    return PORT_PREFIX.toString() + QString::number(index + 1);
}

QString STR_IOError(int error)
{
    return textOf(findRow(IO_ERROR_TEXTS, error), IO_ERROR_GENERAL);
}

QString STR_Mode(quint8 mode)
{
    // Knows nothing of the sensor, so no mode gives an empty text. An unknown mode is spelled out
    // here, whereas STR_ModeSen leaves it empty.
    switch (mode) {
    case MODE_ID_NONE: return QString();
    case MODE_ID_RELATIVE: return MODE_RELATIVE.toString();
    case MODE_ID_ABSTICH_ROK: return MODE_ROK.toString();
    case MODE_ID_ABSTICH_GOK: return MODE_GOK.toString();
    case MODE_ID_NN: return MODE_NN.toString();
    default: return MODE_UNKNOWN.toString();
    }
}

QString STR_ModeSen(quint8 mode, quint8 sensorID)
{
    // Only the case without a mode depends on the sensor kind. There the value is named by what it
    // physically is, and kinds other than pressure and level get no text.
    switch (mode) {
    case MODE_ID_NONE:
        if (isLevelKind(sensorID))
            return MODE_LEVEL_ABOVE_SENSOR.toString();
        if (sensorID == SENSOR_ID_PRS_ABS)
            return MODE_ABSOLUTE_PRESSURE.toString();
        return QString();
    case MODE_ID_RELATIVE: return MODE_RELATIVE.toString();
    case MODE_ID_ABSTICH_ROK: return MODE_ROK.toString();
    case MODE_ID_ABSTICH_GOK: return MODE_GOK.toString();
    case MODE_ID_NN: return MODE_NN_SEN.toString();
    default: return QString();
    }
}

QString STR_ModeLongSen(quint8 mode, quint8 sensorID)
{
    // The case without a mode must be settled first, because STR_ModeLongIfNotNone returns an
    // empty text for it.
    if (mode == MODE_ID_NONE) {
        if (isLevelKind(sensorID))
            return MODE_LEVEL_ABOVE_SENSOR_LONG.toString();
        if (sensorID == SENSOR_ID_PRS_ABS)
            return MODE_ABSOLUTE_PRESSURE.toString();
        return QString();
    }
    return STR_ModeLongIfNotNone(mode);
}

QString STR_ModeSenFull(quint8 mode, quint8 sensorID)
{
    // Fills the gaps that STR_ModeSen leaves for use as a complete label. A temperature without a
    // mode gives "Temperatur" and a relative one "Temp. norm.", while the remaining modes read the
    // same as in STR_ModeSen.
    switch (mode) {
    case MODE_ID_NONE:
        if (isLevelKind(sensorID) || sensorID == SENSOR_ID_PRS_ABS)
            return STR_ModeSen(mode, sensorID);
        return STR_Sensor(sensorID);
    case MODE_ID_RELATIVE: return STR_SensorShort(sensorID) + MODE_RELATIVE_SUFFIX.toString();
    default: return STR_ModeSen(mode, sensorID);
    }
}

QString STR_ModeLongIfNotNone(quint8 mode)
{
    switch (mode) {
    case MODE_ID_RELATIVE: return MODE_RELATIVE_LONG.toString();
    case MODE_ID_ABSTICH_ROK: return MODE_ROK_LONG.toString();
    case MODE_ID_ABSTICH_GOK: return MODE_GOK_LONG.toString();
    case MODE_ID_NN: return MODE_NN_LONG.toString();
    // No mode and an unknown mode both end here, so an empty result does not tell them apart.
    default: return QString();
    }
}

QString STR_ModeAI(quint8 kind)
{
    // The cases are the literal codes 0 to 2 and not the MODE_ID constants, so this is a numbering
    // of its own for analog inputs.
    switch (kind) {
    case 0: return QString();
    case 1: return MODE_RELATIVE_LONG.toString();
    case 2: return MODE_ROK_LONG.toString();
    default: return MODE_AI_UNKNOWN.toString();
    }
}

QString STR_Action(quint16 actionID)
{
    return textOf(findRow(ACTION_TEXTS, actionID), ACTION_UNKNOWN);
}

QString STR_ActionWDL(quint8 actionID)
{
    return textOf(findRow(ACTION_WDL_TEXTS, actionID), ACTION_UNKNOWN);
}

QString STR_UInt32ToBin(quint32 value, quint8 width)
{
    // Zero starts out empty so that the padding alone produces its digits: width 8 gives eight
    // zeros and width 0 an empty text. The width is a minimum: 5 at width 8 becomes "00000101",
    // while 300 keeps its nine digits.
    QString digits = value == 0 ? QString() : QString::number(value, 2);
    if (digits.size() < width)
        digits.prepend(QString(width - digits.size(), u'0'));
    return digits;
}

QString GetDeltaStr(int seconds)
{
    // Zero and negative durations share one text, so below this point at least one part is greater
    // than 0 and the result is never empty.
    if (seconds < 1)
        return DELTA_ZERO.toString();
    const int days = seconds / 86400;
    const int rest = seconds % 86400;
    const int hours = rest / 3600;
    const int minutes = (rest % 3600) / 60;
    // Taking the remainder of the full duration is enough, since days and hours are whole
    // multiples of 60 seconds. For 90061 the parts are 1 day, 1 hour, 1 minute and 1 second, shown
    // as "1 Tg. 1 Std. 1 Min. 1 s".
    const int secs = seconds % 60;
    QString s;
    // Parts that are 0 are skipped. Days, hours and minutes each bring their own trailing blank as
    // separator, so 3600 gives "1 Std. " with the blank at its end.
    if (days > 0)
        s += QStringLiteral("%1 %2 ").arg(days).arg(STR_Unit(UNIT_ID_TIM_DAY));
    if (hours > 0)
        s += QStringLiteral("%1 %2 ").arg(hours).arg(STR_Unit(UNIT_ID_TIM_HRS));
    if (minutes > 0)
        s += QStringLiteral("%1 %2 ").arg(minutes).arg(STR_Unit(UNIT_ID_TIM_MIN));
    if (secs > 0)
        s += QStringLiteral("%1 %2").arg(secs).arg(STR_Unit(UNIT_ID_TIM_S));
    return s;
}

QString STR_PointToComma(const QString& text)
{
    // QString::replace changes the string in place, hence the copy of the constant argument. Every
    // point is replaced, not only a decimal one.
    QString s = text;
    return s.replace(u'.', u',');
}

QString STR_CommaToPoint(const QString& text)
{
    // The counterpart of STR_PointToComma. A text that mixes both characters does not survive the
    // round trip, because afterwards all of them are alike.
    QString s = text;
    return s.replace(u',', u'.');
}

QString STR_Align(const QString& text, int align, int length, const QString& fill)
{
    // Length 0 means no fixed width, not an empty field, so it must be tested before the cut
    // below.
    if (length == 0)
        return text;
    // A text that is too long loses its end whatever the alignment. A negative length also lands
    // here and gives an empty text.
    if (text.size() > length)
        return text.left(qMax(0, length));
    // An empty fill has to leave here, since the loop below would never reach the length with it.
    if (text.size() == length || fill.isEmpty())
        return text;
    QString s = text;
    // The fill is added whole, so one of several characters can overshoot: "x" filled with "ab" to
    // length 4 grows from 1 to 3 to 5 characters. Any alignment other than 0 puts the text on the
    // right.
    while (s.size() < length) {
        if (align != 0)
            s.prepend(fill);
        else
            s.append(fill);
    }
    return s;
}

QString STR_Expand(const QString& text, int length, TStrAlignment align, QChar fill)
{
    // Unlike STR_Align this never shortens, and the check also keeps the fill count below from
    // turning negative.
    if (text.size() >= length)
        return text;
    switch (align) {
    case saLeft: return text + QString(length - text.size(), fill);
    case saRight: return QString(length - text.size(), fill) + text;
    // Alignments other than left and right get no padding, so the result may be shorter than the
    // requested length.
    default: return text;
    }
}

QString STR_Prb(const QString& identifier)
{
    QString prefix;
    // The first character is ignored and the second selects the probe family. An identifier too
    // short to have one gets a null character, which matches no prefix, and the result is then the
    // bare number.
    const QChar id = identifier.size() > 1 ? identifier.at(1) : QChar();
    for (const TPrbPrefix& p : PRB_PREFIXES)
        if (p.id == id)
            prefix = p.prefix.toString();
    // The multi-channel logger keeps a three-digit serial, every probe four.
    const QStringView hex = QStringView(identifier).mid(2).left(id == u'M' ? 3 : 4);
    // The digits are checked one by one because toUInt alone would accept surrounding blanks. A
    // missing or malformed serial counts as 0.
    bool ok = !hex.isEmpty();
    for (const QChar c : hex)
        ok = ok && ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'));
    // At most four hex digits arrive here, so the value cannot exceed 65535. The letter P followed
    // by "0A1F" gives "VLP #2591", and M followed by "0FF9" uses only "0FF" and gives "WDL #255".
    const uint serial = ok ? hex.toUInt(nullptr, 16) : 0;
    return prefix + QString::number(serial);
}

QString STR_IP(int ip0, int ip1, int ip2, int ip3)
{
    // The numbers are written as passed, without leading zeros or a range check.
    return QStringLiteral("%1.%2.%3.%4").arg(ip0).arg(ip1).arg(ip2).arg(ip3);
}

bool STR_SplitIP(const QString& text, int& ip0, int& ip1, int& ip2, int& ip3)
{
    // The parts are gathered locally so that the caller's four values stay untouched unless the
    // whole text can be split.
    int parts[4] = {};
    QStringView rest(text);
    for (int i = 0; i < 3; ++i) {
        // Each of the first three parts needs a dot behind it, so "1.2.3" fails on the third pass.
        // An empty part such as in "1..2.3" fails in the number conversion.
        const qsizetype dot = rest.indexOf(u'.');
        if (dot < 0 || !toDecimalInt(rest.left(dot), parts[i]))
            return false;
        rest = rest.mid(dot + 1);
    }
    // Everything behind the third dot must be one number. A fifth part is rejected this way, since
    // "4.5" is not an integer.
    if (!toDecimalInt(rest, parts[3]))
        return false;
    ip0 = parts[0];
    ip1 = parts[1];
    ip2 = parts[2];
    ip3 = parts[3];
    return true;
}
