/*
 * Builds the German text of one event-log item by choosing a phrase from the action code and
 * filling in a channel name, a converted value or the caller's time text. Channel lookups go
 * through sensorOf, which yields nullptr for an index outside the device's channels, so each
 * caller picks its own fallback. Raw numbers are first brought to a base unit and from there to
 * the unit shown. The functions keep no state between calls and only read the device model.
 */
#include "VLIDString.h"

#include "VLDateFormat.h"
#include "VLDecl.h"
#include "VLFloatFormat.h"
#include "VLString.h"
#include "VLTarget.h"
#include "VLTime.h"
#include "VLTools.h"
#include "VLValue.h"

namespace {

// Bit 4 of an alarm state: the low threshold is the one that fired.
constexpr quint32 ALARM_STATE_LOW = 0x10;
// Bit 31 of an interval parameter: seconds as they are, not a packed interval.
constexpr quint32 PARAM_UNPACKED = 0x80000000u;
// A level above the sensor beyond this (m) is no reading worth showing.
constexpr double PUES_MAX_M = 100.0;

// The pointer refers into target, so it must not outlive it. Callers have to test it before use.
const TSensor* sensorOf(const TVLTarget& target, int index)
{
    // The index has to lie below the device's channel count and below TARGET_MAX_SEN before it may
    // subscript SEN; a negative one would turn into a huge size_t.
    if (index < 0 || index >= target.iNumOfSen || index >= TARGET_MAX_SEN)
        return nullptr;
    return &target.SEN[size_t(index)];
}

// The unit an alarm threshold of the kind is shown in; 0 leaves it in the base unit.
quint8 thresholdUnit(quint8 sensorID)
{
    // Pressure and level thresholds share one display unit, so a pressure limit reads as a level.
    // A kind added here must have a unit that BaseValToUnitVal of its channel can convert to.
    switch (sensorID) {
    case SENSOR_ID_PRS:
    case SENSOR_ID_LVL: return UNIT_ID_LVL_M;
    case SENSOR_ID_TMP: return UNIT_ID_TMP_C;
    case SENSOR_ID_CND: return UNIT_ID_CND_US;
    case SENSOR_ID_PHV: return UNIT_ID_PHV_PH;
    case SENSOR_ID_RDX: return UNIT_ID_VLT_MV;
    case SENSOR_ID_ADC_020MA:
    case SENSOR_ID_ADC_420MA: return UNIT_ID_AMP_MA;
    case SENSOR_ID_ADC_05V: return UNIT_ID_VLT_MV;
    default: return 0;
    }
}

}  // namespace

QString STR_SensorNameOfTarget(const TVLTarget& target, int index)
{
    const TSensor* s = sensorOf(target, index);
    if (!s)
        return QStringLiteral("unbekannter Sensor");
    // Only a channel for which IsAI holds can show an alias or a number; others are named by their
    // kind alone.
    if (!s->IsAI())
        return STR_Sensor(s->iSensorID);
    if (s->IsAlias())
        return CP_ToUnicode(s->READ.ALIAS.sAlias);
    // The index counts from 0 and the number shown from 1, so index 2 ends in "3".
    return STR_Sensor(s->iSensorID) + u' ' + QString::number(index + 1);
}

QString STR_ActionEX(quint8 actionID, qint32 param1, quint32 param2, const TVLTarget& target, const QString& timeText)
{
    switch (actionID) {
    case ACTION_ID_ALARM_ERASE:
        return QStringLiteral("Alarmfunktion gelöscht: ") + STR_SensorNameOfTarget(target, param1);
    case ACTION_ID_ALARM_ON:
        return QStringLiteral("Alarmfunktion aktiviert: ") + STR_SensorNameOfTarget(target, param1);
    case ACTION_ID_ALARM_OFF:
        return QStringLiteral("Alarmfunktion deaktiviert: ") + STR_SensorNameOfTarget(target, param1);
    case ACTION_ID_ALARM_RESET_MANUAL:
    case ACTION_ID_ALARM_RESET_TIME:
    case ACTION_ID_ALARM_RESET_VALUE:
        return STR_Action(actionID) + QStringLiteral(" [") + STR_SensorNameOfTarget(target, param1) + u']';
    case ACTION_ID_ALARM:
        // Only bit 4 decides the wording: 0x12 gives the lower threshold text and 0x02 the upper
        // one, whatever the other bits hold.
        return (param2 & ALARM_STATE_LOW ? QStringLiteral("Unterer GW unterschritten: ")
                                         : QStringLiteral("Oberer GW überschritten: ")) +
               STR_SensorNameOfTarget(target, param1);
    // The action's text itself serves as the format string here, so it must keep a placeholder
    // that fits the integer param1.
    case ACTION_ID_ALARM_PULSE: return VL_Format(STR_Action(ACTION_ID_ALARM_PULSE), param1);
    case ACTION_ID_DELTA: {
        // A device with 32-bit intervals logs the seconds themselves, and the read-out
        // clears bit 31 of them: unpacking them would turn 13 hours into 3 days. A packed
        // interval is a 16-bit word, so anything larger is the seconds themselves.
        const bool unpacked = (param2 & PARAM_UNPACKED) || target.UseDelta32() || param2 > 0xFFFFu;
        // The mask strips the marker bit before the number is shown: 0x80000E10 becomes 0xE10,
        // which is 3600 seconds. The packed branch is reached only with values up to 0xFFFF.
        const qint32 seconds = unpacked ? qint32(param2 & ~PARAM_UNPACKED) : TOOL_UnpackDelta(qint32(param2));
        return QStringLiteral("Intervallsteuerung ") + QString::number(seconds) + QStringLiteral("s ab ") + timeText;
    }
    case ACTION_ID_VALUE_ABSTICH_EX: {
        // The reference is stored in hundredths of a metre with bit 31 masked off, so 1234 is
        // shown as 12.34.
        const double rwsp = (param2 & ~PARAM_UNPACKED) / 100.0;
        // A negative param1 is not converted; the text then names the reference alone.
        if (param1 >= 0) {
            // The pressure above the sensor as a water column of this device's medium.
            const double density = target.GetDensity();
            // Both conversions take the same density: the first turns the pressure into the base
            // value, the second turns that into metres.
            const double pues = VALUE_BaseValToUnitVal(
                UNIT_ID_LVL_M, VALUE_SensorValToBaseVal(UNIT_ID_PRS_PA, param1, density), density);
            // Both ends of the range count as showable. A level outside it leaves this branch and
            // ends in the shorter text below.
            if (pues >= 0 && pues <= PUES_MAX_M)
                return VL_Format(QStringLiteral("Abstich RWSp=%.2fm eingestellt bei PüS=%.2fm"), rwsp, pues);
        }
        return VL_Format(STR_Action(ACTION_ID_VALUE_ABSTICH_EX), rwsp);
    }
    default:
        // For the remaining codes param1 is a device time. The cast to unsigned keeps a time with
        // its top bit set from being taken as negative.
        return STR_Action(actionID) + QStringLiteral(" ab ") +
               FormatDateTime(QStringLiteral("dd.mm.yyyy, hh:mm:ss"), TIME_GetWin32Time(quint32(param1)));
    }
}

QString STR_ActionCVal(int actionID, int sensorIndex, int valueUnit, quint32 value, const TVLTarget& target)
{
    Q_UNUSED(actionID);
    const TSensor* s = sensorOf(target, sensorIndex);
    if (!s)
        return QString();
    const TOutputSet& out = s->READ.OUTPUT;
    // The logged number is in valueUnit, which may differ from the channel's display unit, hence
    // the two steps through the base value.
    const double shown = s->BaseValToUnitVal(out.iUnitID, s->SensorValToBaseVal(quint8(valueUnit), double(value)));
    const QString number = FloatToStrF(shown, ffFixed, 12, out.iPrec);
    // An alias comes with its own unit text, so name and unit are taken from it together; other
    // channels use the standard name and unit of the output setting.
    if (s->IsAI() && s->IsAlias())
        return VL_Format(QStringLiteral("Kontrollwert %s: %s %s"), s->READ.ALIAS.sAlias, number,
                         s->READ.ALIAS.sAliasUnit);
    return VL_Format(QStringLiteral("Kontrollwert %s: %s %s"), STR_Sensor(s->iSensorID), number,
                     STR_Unit(out.iUnitID));
}

// For an alarm threshold, byte 0 is the channel, byte 1 the side (1 for the upper one), byte 2 the
// mode and bytes 4 to 7 the threshold; byte 3 is not read. A debug record uses all 16 bytes.
QString STR_ActionARR(int actionID, const TVLFileLOGItemArr& data, const TVLTarget& target, const QString& timeText)
{
    Q_UNUSED(timeText);
    switch (actionID) {
    case ACTION_ID_ALARM_SET: {
        // A threshold of a channel the device does not have cannot be put in its unit.
        const TSensor* s = sensorOf(target, data[0]);
        if (!s)
            return QStringLiteral("Alarmfunktion eingestellt: unbekannter Sensor");
        // The threshold is stored low byte first and is signed: F0 D8 FF FF gives 0xFFFFD8F0,
        // which is -10000. The bytes are widened to unsigned before shifting so that the top byte
        // cannot overflow a signed int.
        const qint32 raw = qint32(quint32(data[4]) | quint32(data[5]) << 8 | quint32(data[6]) << 16 |
                                  quint32(data[7]) << 24);
        const quint8 unit = thresholdUnit(s->iSensorID);
        // Unit 0 means that no display unit is known for the kind, and the raw number is shown as
        // it is.
        const double threshold = unit ? s->BaseValToUnitVal(unit, raw) : double(raw);
        return QStringLiteral("Alarmfunktion eingestellt: ") +
               (data[1] == 1 ? QStringLiteral("oberer GW") : QStringLiteral("unterer GW")) + QStringLiteral("  ") +
               STR_Mode(data[2]) + u'=' + VL_Format(QStringLiteral("%.2f"), threshold) + u' ';
    }
    case ACTION_ID_DEBUG: {
        QString text = QStringLiteral("DBG: ");
        for (int k = 0; k < 16; ++k) {
            text += VL_Format(QStringLiteral("%.2x"), data[k]);
            // A blank follows each group of four bytes, the last one included, so 00 01 02 03
            // appears as "00010203 ".
            if (k % 4 == 3)
                text += u' ';
        }
        return text;
    }
    // Other action codes give the empty text.
    default: return QString();
    }
}

// The interval is taken as plain seconds and never unpacked, unlike the same action code in
// STR_ActionEX.
QString STR_ActionWDL_L(int actionID, quint32 time, quint32 param, const TVLTarget_WDLV2* target,
                        const QString& timeText)
{
    Q_UNUSED(time);
    Q_UNUSED(target);
    if (actionID == ACTION_ID_DELTA)
        return QStringLiteral("Messtakt ") + QString::number(param) + QStringLiteral("s ab ") + timeText;
    return QStringLiteral("unbekannt");
}

// Only the table name and the time text reach the result; both numeric parameters are ignored.
QString STR_ActionWDL_XL(int actionID, quint32 time, quint16 param1, quint16 param2, const QString& tableName,
                         const TVLTarget_WDLV2* target, const QString& timeText)
{
    Q_UNUSED(time);
    Q_UNUSED(param1);
    Q_UNUSED(param2);
    Q_UNUSED(target);
    if (actionID == ACTION_ID_TABLE)
        return QStringLiteral("Messtabelle [") + tableName + QStringLiteral("] ab ") + timeText;
    return QStringLiteral("unbekannt");
}
