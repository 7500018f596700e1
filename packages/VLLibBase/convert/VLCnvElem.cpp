/*
 * A single table pairs the element codes with their German captions, and both functions search it
 * from the top: one hands out the text, the other only reports whether a row exists. The table
 * alone therefore decides what counts as an element. A code constant added to the header without a
 * row here gets an empty caption and is rejected as an element code.
 */
#include "VLCnvElem.h"

namespace {

// Text points to a string literal, which lives as long as the program, so nothing has to be freed.
struct TCaption {
    int Type;
    const char* Text;
};

// Rows are found by Type, not by position, so their order does not matter to the lookup. Each code
// may stand here once only, because the search stops at the first match and a second row would
// never be reached.
const TCaption CAPTIONS[] = {
    {CNV_SEPARATOR, "Trennzeichen"},
    {CNV_TEXT, "Text (nicht variabel)"},
    {CNV_INDEX, "Nummer des Datensatzes"},
    {CNV_DATE, "Datum der Messung"},
    {CNV_TIME, "Uhrzeit der Messung"},
    {CNV_TIMEDIFF_FIRST, "Zeitabstand zur ersten Messung"},
    {CNV_TIMEDIFF_PREV, "Zeitabstand zur vorherigen Messung"},
    {CNV_PUS, "Pegelstand (Pegel über Sensor)"},
    {CNV_NN, "Pegelstand (Höhe über Normal Null)"},
    {CNV_ABSTICH_ROK, "Pegelstand (Abstich bzgl. ROK)"},
    {CNV_ABSTICH_GOK, "Pegelstand (Abstich bzgl. GOK)"},
    {CNV_RDX, "Redox-Wert"},
    {CNV_RDX_REL, "Redox-Wert (Relativwert)"},
    {CNV_TEMP, "Temperatur"},
    {CNV_TEMP_REL, "Temperatur (Relativwert)"},
    {CNV_CND, "Leitfähigkeit"},
    {CNV_CND_REL, "Leitfähigkeit (Relativwert)"},
    {CNV_PHV, "pH-Wert"},
    {CNV_PHV_REL, "pH-Wert (Relativwert)"},
    {CNV_ADC_020MA, "Analogwert 0..20mA"},
    {CNV_ADC_020MA_REL, "Analogwert 0..20mA (Relativwert)"},
    {CNV_ADC_420MA, "Analogwert 4..20mA"},
    {CNV_ADC_420MA_REL, "Analogwert 4..20mA (Relativwert)"},
    {CNV_ADC_05V, "Analogwert 0..5V"},
    {CNV_ADC_05V_REL, "Analogwert 0..5V (Relativwert)"},
    {CNV_ADC_020MA_ROK, "Analogwert 0..20mA (Abstich)"},
    {CNV_ADC_420MA_ROK, "Analogwert 4..20mA (Abstich)"},
    {CNV_ADC_05V_ROK, "Analogwert 0..5V (Abstich)"},
    {CNV_MESSFELD, "Name des Messfeldes"},
    {CNV_MESSSTELLE, "Name der Messstelle"},
    {CNV_NAMEAUFZ, "Name der Aufzeichnung"},
    {CNV_ROK, "Höhe ROK über Normal Null"},
    {CNV_GOK, "Höhe GOK über Normal Null"},
    {CNV_ABSTDEF, "Abstich definiert (ja/nein)"},
    {CNV_ABSTRWSP, "Abstich (Ruhewasserspiegel bei Einstellung)"},
    {CNV_ABSTPUS, "Abstich (Pegel bei Einstellung)"},
    {CNV_DICHTE, "Dichte des Mediums"},
    {CNV_WINKEL, "Neigungswinkel"},
    {CNV_DATEFIRST, "Datum erster Datensatz"},
    {CNV_DATELAST, "Datum letzter Datensatz"},
    {CNV_TIMEFIRST, "Zeit erster Datensatz"},
    {CNV_TIMELAST, "Zeit letzter Datensatz"},
    {CNV_NUMOFREC, "Anzahl der Datensätze"},
    {CNV_LOGGERTYPE, "Type der Sonde/Datenlogger"},
    {CNV_SERIAL, "Seriennummer der Sonde/Datenlogger"},
    {CNV_NUMOFSEN, "Anzahl der Sensoren"},
    {CNV_SENSOR, "Typ von Sensor x"},
    {CNV_SENSORRANGE, "Messbereich von Sensor x"},
    {CNV_PRSRANGE, "Messbereich Drucksensor"},
    {CNV_TMPRANGE, "Messbereich Temperatursensor"},
    {CNV_CNDRANGE, "Messbereich Leitfähigkeitssensor"},
    {CNV_PHVRANGE, "Messbereich pH-Sensor"},
    {CNV_AMP020RANGE, "Messbereich Analogsensor 0..20mA"},
    {CNV_AMP420RANGE, "Messbereich Analogsensor 4..20mA"},
    {CNV_VLTRANGE, "Messbereich Analogsensor 0..5V"},
    {CNV_RDXRANGE, "Messbereich Redoxsensor"},
};

}  // namespace

QString CNV_ElemCaption(int AType)
{
    // The captions are decoded as UTF-8 because umlauts take two bytes there; this file must stay
    // UTF-8 encoded or "Höhe" and "Leitfähigkeit" come out garbled. Code 0x50, for example, yields
    // "Temperatur".
    for (const TCaption& c : CAPTIONS)
        if (c.Type == AType)
            return QString::fromUtf8(c.Text);
    return QString();
}

bool CNV_IsElemCode(int AType)
{
    // A plain range check would not do, since the codes have gaps: 0x34 and 0x40 are elements,
    // 0x35 to 0x3F are not. CNV_NONE (0) has no row and gives false.
    for (const TCaption& c : CAPTIONS)
        if (c.Type == AType)
            return true;
    return false;
}
