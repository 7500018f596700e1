/*
 * Describes the variables of both wizards as table rows and moves values between an element and
 * the controls by following a row. A variable chosen afresh gets its row's defaults from
 * CnvWizard_SetDefaults; an existing element is read back by CnvWizard_Load, with its unit entry
 * left to CnvWizard_UnitIndex. CnvWizard_Store writes the controls into the element, guided by the
 * row's page and Stores bits, and ends by building the display name. Unit choices travel as list
 * positions and become unit codes only on storing.
 */
#include "CnvEditVars.h"

#include "VLSetOfPrb.h"
#include "VLString.h"

namespace {

using P = TCnvWizardPage;
using D = TCnvWizardDefaults;

// Each set builds on one above it. LAI is 1 + 4 + 8 = 13, and LPAIUNX is 127, all seven controls
// of the options page. LAINX leaves out decimals and unit, as it serves variables whose value is a
// text.
constexpr unsigned LAI = coLen | coAlign | coFill;
constexpr unsigned LPAI = LAI | coPrec;
constexpr unsigned LPAIU = LPAI | coUnit;
constexpr unsigned LPAIUX = LPAIU | coAlt;
constexpr unsigned LAINX = LAI | coSensor | coAlt;
constexpr unsigned LPAIUNX = LPAIUX | coSensor;

// Kinds whose units the wizards list.
constexpr int kLevel = 0x20, kPressure = 0x10, kTemp = 0x30, kCond = 0x40, kPh = 0x50, kRedox = 0x60;
constexpr int kAmp020 = 0xE0, kAmp420 = 0xE1, kVolt = 0xE8;

// A header variable on the options page.
TCnvWizardVar hdr(const char* entry, int code, const char* caption, unsigned shown, D defaults, const char* name,
                  int unitKind = 0)
{
    // The fields are filled by position, so a new field in TCnvWizardVar must be matched here, in
    // hdrMoment, plain, valued and the rows written out. The shown controls go in twice: such a
    // variable stores exactly what it shows.
    return {entry, code, P::Options, caption, shown, shown, unitKind, -1, nullptr, false, defaults, name};
}

// A header variable on a date or time page: the replacement text is always "unbekannt".
TCnvWizardVar hdrMoment(const char* entry, int code, P page)
{
    // Only the pattern is taken from the controls; width, fill and sensor of the element stay
    // untouched. The empty defaults leave the pattern that the control already holds.
    return {entry, code, page, entry, 0, coFormat, 0, -1, "unbekannt", false, {}, entry};
}

// Fields not named here stay unset, which is -1 or nullptr. A 0 is a real value that
// CnvWizard_SetDefaults writes.
const D kName{.Len = 0, .Align = 0, .Fill = " "};
const D kHeight{.Len = 6, .Prec = 2, .Align = 0, .UnitIndex = 4, .Fill = " ", .Alt = "nicht definiert"};
const D kSensorOf{.Len = 0, .Align = 0, .Sensor = 0, .Fill = " ", .Alt = "nicht vorhanden"};

// Some rows are written out because they differ from what hdr builds: density and angle have a
// fixed unit, and logger type and serial number store a replacement text though the page shows no
// control for it, so they take whatever input.Alt holds.
std::vector<TCnvWizardVar> headerVars()
{
    return {
        {"Text (nicht variabel)", CNV_TEXT, P::Text, nullptr, 0, coText, 0, -1, nullptr, false, {}, nullptr},
        hdr("Name des Messfeldes", CNV_MESSFELD, "Name des Messfeldes", LAI, kName, "Name des Messfeldes"),
        hdr("Name der Messstelle", CNV_MESSSTELLE, "Name des Messstelle", LAI, kName, "Name der Messstelle"),
        hdr("Name der Aufzeichnung", CNV_NAMEAUFZ, "Name der Aufzeichnung", LAI, kName, "Name der Aufzeichnung"),
        hdr("Höhe ROK über Normal Null", CNV_ROK, "Höhe ROK über Normal Null", LPAIUX, kHeight,
            "Höhe ROK über Normal Null [%s]", kLevel),
        hdr("Höhe GOK über Normal Null", CNV_GOK, "Höhe GOK über Normal Null", LPAIUX, kHeight,
            "Höhe GOK über Normal Null [%s]", kLevel),
        {"Abstich definiert (ja/nein)", CNV_ABSTDEF, P::Abst, nullptr, 0, coText, 0, -1, nullptr, false,
         D{.AbstYes = "definiert", .AbstNo = "nicht definiert"}, "Abstich (definiert ?)"},
        hdr("Abstich (Ruhewasserspiegel bei Einstellung)", CNV_ABSTRWSP, "Abstich (Ruhewasserspiegel)", LPAIUX,
            kHeight, "Abstich (Ruhewasserspiegel) [%s]", kLevel),
        hdr("Abstich (Pegel bei Einstellung)", CNV_ABSTPUS, "Abstich (Pegel bei Einstellung)", LPAIUX, kHeight,
            "Abstich (Pegel bei Einstellung) [%s]", kLevel),
        {"Dichte des Mediums", CNV_DICHTE, P::Options, "Dichte des Mediums [kg/m3]", LPAI, LPAI, 0, 0xA1, nullptr,
         false, D{.Len = 8, .Prec = 2, .Align = 0, .Fill = " "}, "Dichte des Mediums"},
        {"Neigungswinkel", CNV_WINKEL, P::Options, "Neigungswinkel [Grad]", LPAI, LPAI, 0, 0, nullptr, false,
         D{.Len = 6, .Prec = 2, .Align = 0, .Fill = " "}, "Neigungswinkel [Grad]"},
        hdr("Anzahl der Datensätze", CNV_NUMOFREC, "Anzahl Datensätze", LAI, {}, "Anzahl der Datensätze"),
        hdrMoment("Datum erster Datensatz", CNV_DATEFIRST, P::Date),
        hdrMoment("Zeit erster Datensatz", CNV_TIMEFIRST, P::Time),
        hdrMoment("Datum letzter Datensatz", CNV_DATELAST, P::Date),
        hdrMoment("Zeit letzter Datensatz", CNV_TIMELAST, P::Time),
        {"Type der Sonde/Datenlogger", CNV_LOGGERTYPE, P::Options, "Typ der Sonde/Datenlogger", LAI, LAI | coAlt, 0,
         -1, nullptr, false, kName, "Typ der Sonde/Datenlogger"},
        hdr("Anzahl der Sensoren", CNV_NUMOFSEN, "Anzahl der Sensoren", LAI, {}, "Anzahl der Sensoren"),
        hdr("Typ von Sensor x", CNV_SENSOR, "Typ des Sensors", LAINX, kSensorOf, "Typ des Sensors"),
        hdr("Messbereich von Sensor x", CNV_SENSORRANGE, "Messbereich des Sensors", LAINX, kSensorOf,
            "Messbereich des Sensors"),
        hdr("Messbereich Drucksensor", CNV_PRSRANGE, "Messbereich Drucksensor", LAINX, kSensorOf,
            "Messbereich Drucksensors"),
        hdr("Messbereich Temperatursensor", CNV_TMPRANGE, "Messbereich Temperatursensor", LAINX, kSensorOf,
            "Messbereich Temperatursensors"),
        hdr("Messbereich Leitfähigkeitssensor", CNV_CNDRANGE, "Messbereich Leitfähigkeitssensor", LAINX, kSensorOf,
            "Messbereich Leitfähigkeitssensors"),
        hdr("Messbereich pH-Sensor", CNV_PHVRANGE, "Messbereich pH-Sensor", LAINX, kSensorOf, "Messbereich PH-Sensors"),
        hdr("Messbereich Analogsensor 0..20mA", CNV_AMP020RANGE, "Messbereich Analogsensor 0..20 mA", LAINX, kSensorOf,
            "Messbereich Analogsensor 0..20 mA"),
        hdr("Messbereich Analogsensor 4..20mA", CNV_AMP420RANGE, "Messbereich Analogsensor 4..20 mA", LAINX, kSensorOf,
            "Messbereich Analogsensor 4..20 mA"),
        hdr("Messbereich Analogsensor 0..5V", CNV_VLTRANGE, "Messbereich Analogsensor 0..5 V", LAINX, kSensorOf,
            "Messbereich Analogsensor 0..5 V"),
        {"Seriennummer der Sonde/Datenlogger", CNV_SERIAL, P::Options, "Seriennummer der Sonde/Datenlogger", LAI,
         LAI | coAlt, 0, -1, nullptr, false, kName, "Seriennummer der Sonde/Datenlogger"},
        hdr("Messbereich Redoxsensor", CNV_RDXRANGE, "Messbereich Redoxsensor", LAINX, kSensorOf,
            "Messbereich Redoxsensor"),
    };
}

// A record-line variable without a unit.
TCnvWizardVar plain(const char* entry, int code, int len)
{
    // The entry text also serves as caption and name. Neither decimals nor a sensor are stored, so
    // the element keeps its old ones.
    return {entry, code, P::Options, entry, LAI, LAI, 0, -1, nullptr, false, D{.Len = len, .Align = 0, .Fill = " "},
            entry};
}

// A record-line variable with a unit; with a sensor when shown says so. The replacement
// text is taken by the wizard for every variable.
TCnvWizardVar valued(const char* entry, int code, const char* caption, unsigned shown, int unitKind, int unitIndex,
                     int len, int prec, const char* name)
{
    const bool sensor = shown & coSensor;
    D d{.Len = len, .Prec = prec, .Align = 0, .UnitIndex = unitIndex, .Fill = " "};
    if (sensor)
        d.Sensor = 0;
    if (shown & coAlt)
        d.Alt = "-";
    // The replacement text is left out because altAlways stores it in the record-line wizard
    // anyway. The sensor is stored for all but time differences, and where the page shows no
    // sensor control, SensorZero makes it 0. CNV_TEMP shows 127 and stores 63 with the chosen
    // sensor; CNV_NN shows 95, also stores 63, but with sensor 0; CNV_TIMEDIFF_FIRST shows and
    // stores 31 and leaves the sensor alone.
    const unsigned stores = (shown & ~coAlt) | (unitKind == CNV_UNITKIND_TIME ? 0u : coSensor);
    return {entry, code, P::Options, caption, shown, stores, unitKind, -1, nullptr, !sensor, d, name};
}

// The numbers after the unit kind are unit position, width and decimals: kPressure, 10, 6, 2
// preselects position 10 of the pressure units, width 6 and two decimals. The water levels use the
// pressure kind's unit list, while the header's heights use that of kLevel.
std::vector<TCnvWizardVar> listVars()
{
    constexpr int T = CNV_UNITKIND_TIME;
    return {
        {"Trennzeichen", CNV_SEPARATOR, P::Separator, nullptr, 0, coText, 0, -1, nullptr, false, {}, nullptr},
        {"Text (nicht variabel)", CNV_TEXT, P::Text, nullptr, 0, coText, 0, -1, nullptr, false, {}, nullptr},
        plain("Nummer des Datensatzes", CNV_INDEX, 6),
        {"Datum der Messung", CNV_DATE, P::Date, nullptr, 0, coFormat, 0, -1, nullptr, false, {}, "Datum der Messung"},
        {"Uhrzeit der Messung", CNV_TIME, P::Time, nullptr, 0, coFormat, 0, -1, nullptr, false, {}, "Zeit der Messung"},
        valued("Zeitabstand zur ersten Messung", CNV_TIMEDIFF_FIRST, "Zeitabstand zur ersten Messung", LPAIU, T, 2, 6, 2,
               "Zeitabstand zur ersten Messung"),
        valued("Zeitabstand zur vorherigen Messung", CNV_TIMEDIFF_PREV, "Zeitabstand zur vorherigen Messung", LPAIU, T,
               0, 4, 0, "Zeitabstand zur vorherigen Messung"),
        valued("Pegelstand (Pegel über Sensor)", CNV_PUS, "Pegelstand (Pegel über Sensor)", LPAIUNX, kPressure, 10, 6, 2,
               "Pegelstand (Pegel über Sensor) [%s]"),
        valued("Pegelstand (Höhe über Normal Null)", CNV_NN, "Pegelstand (Pegel über Normal Null)", LPAIUX, kPressure,
               10, 6, 2, "Pegelstand (Pegel über Normal Null) [%s]"),
        valued("Pegelstand (Abstich bzgl. ROK)", CNV_ABSTICH_ROK, "Pegelstand (Abstich bzgl. ROK)", LPAIUX, kPressure,
               10, 6, 2, "Pegelstand (Abstich bzgl. ROK) [%s]"),
        valued("Pegelstand (Abstich bzgl. GOK)", CNV_ABSTICH_GOK, "Pegelstand (Abstich bzgl. GOK)", LPAIUX, kPressure,
               10, 6, 2, "Pegelstand (Abstich bzgl. GOK) [%s]"),
        valued("Temperatur", CNV_TEMP, "Temperatur", LPAIUNX, kTemp, 3, 5, 2, "Temperatur [%s]"),
        valued("Temperatur (Relativwert)", CNV_TEMP_REL, "Temperatur (Relativwert)", LPAIUNX, kTemp, 3, 5, 2,
               "Temperatur (Relativwert) [%s]"),
        valued("Leitfähigkeit", CNV_CND, "Leitfähigkeit", LPAIUNX, kCond, 3, 5, 0, "Leitfähigkeit [%s]"),
        valued("Leitfähigkeit (Relativwert)", CNV_CND_REL, "Leitfähigkeit (Relativwert)", LPAIUNX, kCond, 3, 5, 0,
               "Leitfähigkeit (Relativwert) [%s]"),
        valued("pH-Wert", CNV_PHV, "pH-Wert", LPAIUNX, kPh, 3, 4, 2, "pH-Wert [%s]"),
        valued("pH-Wert (Relativwert)", CNV_PHV_REL, "pH-Wert (Relativwert)", LPAIUNX, kPh, 3, 4, 2,
               "pH-Wert (Relativwert) [%s]"),
        valued("Analogwert 0..20mA", CNV_ADC_020MA, "Analogwert 0..20mA", LPAIUNX, kAmp020, 3, 4, 2, "Analogwert 0..20mA"),
        valued("Analogwert 0..20mA (Relativwert)", CNV_ADC_020MA_REL, "Analogwert 0..20mA (Relativwert)", LPAIUNX,
               kAmp020, 3, 4, 2, "Analogwert 0..20mA (Relativwert)"),
        valued("Analogwert 0..20mA (Abstich)", CNV_ADC_020MA_ROK, "Analogwert 0..20mA (Abstich)", LPAIUNX, kAmp020, 3,
               4, 2, "Analogwert 0..20mA (Abstich)"),
        valued("Analogwert 4..20mA", CNV_ADC_420MA, "Analogwert 4..20mA", LPAIUNX, kAmp420, 3, 4, 2, "Analogwert 4..20mA"),
        valued("Analogwert 4..20mA (Relativwert)", CNV_ADC_420MA_REL, "Analogwert 4..20mA (Relativwert)", LPAIUNX,
               kAmp420, 3, 4, 2, "Analogwert 4..20mA (Relativwert)"),
        valued("Analogwert 4..20mA (Abstich)", CNV_ADC_420MA_ROK, "Analogwert 4..20mA (Abstich)", LPAIUNX, kAmp420, 3,
               4, 2, "Analogwert 4..20mA (Abstich)"),
        valued("Analogwert 0..5V", CNV_ADC_05V, "Analogwert 0..5 V", LPAIUNX, kVolt, 3, 4, 2, "Analogwert 0..5 V"),
        valued("Analogwert 0..5V (Relativwert)", CNV_ADC_05V_REL, "Analogwert 0..5 V (Relativwert)", LPAIUNX, kVolt, 3,
               4, 2, "Analogwert 0..5 V (Relativwert)"),
        valued("Analogwert 0..5V (Abstich)", CNV_ADC_05V_ROK, "Analogwert 0..5 V (Abstich)", LPAIUNX, kVolt, 3, 4, 2,
               "Analogwert 0..5 V (Abstich)"),
        plain("Name des Messfeldes", CNV_MESSFELD, 0),
        {"Name der Messstelle", CNV_MESSSTELLE, P::Options, "Name des Messstelle", LAI, LAI, 0, -1, nullptr, false,
         D{.Len = 0, .Align = 0, .Fill = " "}, "Name der Messstelle"},
        plain("Name der Aufzeichnung", CNV_NAMEAUFZ, 0),
        valued("Redox-Wert", CNV_RDX, "Redox-Wert", LPAIUNX, kRedox, 3, 4, 2, "Redox-Wert [%s]"),
        valued("Redox-Wert (Relativwert)", CNV_RDX_REL, "Redox-Wert (Relativwert)", LPAIUNX, kRedox, 3, 4, 2,
               "Redox-Wert (Relativwert) [%s]"),
        plain("Seriennummer der Sonde/Datenlogger", CNV_SERIAL, 0),
    };
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

}  // namespace

// Built on the first call and kept until the program ends, so references to rows stay valid.
// Positions belong to one table only: CNV_TEXT is 0 here and 1 in CnvListVars.
const std::vector<TCnvWizardVar>& CnvHeaderVars()
{
    static const std::vector<TCnvWizardVar> vars = headerVars();
    return vars;
}

const std::vector<TCnvWizardVar>& CnvListVars()
{
    static const std::vector<TCnvWizardVar> vars = listVars();
    return vars;
}

int CnvWizard_IndexOfCode(const std::vector<TCnvWizardVar>& vars, int code)
{
    for (size_t i = 0; i < vars.size(); ++i)
        if (vars[i].Code == code)
            return int(i);
    return -1;
}

const QStringList& CnvSeparatorChars()
{
    // CNV_SEP_OWN must equal the number of entries: CnvWizard_Store reads the list at any index
    // from 0 up to just below it, and CnvSeparatorIndex returns it for everything not listed.
    static const QStringList chars = {QStringLiteral(" "), QStringLiteral(","), QStringLiteral(";"),
                                      QStringLiteral("."), QStringLiteral(":"), QStringLiteral("-"),
                                      QStringLiteral("_"), QStringLiteral("\""), QStringLiteral("#"),
                                      QStringLiteral("|")};
    return chars;
}

// The whole text must match: ";" gives 2, while "; " or an empty text gives 10.
int CnvSeparatorIndex(const QString& sep)
{
    const int i = int(CnvSeparatorChars().indexOf(sep));
    return i >= 0 ? i : CNV_SEP_OWN;
}

QStringList CnvWizard_Units(const TCnvWizardVar& var)
{
    QStringList units;
    // The time marker must be tested first: 0x100 is also above 0, and its cast to quint8 would
    // give 0.
    if (var.UnitKind == CNV_UNITKIND_TIME)
        SET_UnitOfTimeLong(units);
    else if (var.UnitKind > 0)
        SET_UnitOfSensor(quint8(var.UnitKind), units);
    return units;
}

int CnvWizard_UnitIndex(const TCnvWizardVar& var, int unitCode)
{
    if (var.UnitKind == CNV_UNITKIND_TIME)
        return SET_IndexOfTimeUnitID(quint8(unitCode));
    if (var.UnitKind > 0)
        return SET_IndexOfUnitID(quint8(var.UnitKind), quint8(unitCode));
    return -1;
}

// Expects a variable with units and an index of 0 or more, since -1 would become 255 in the cast.
// CnvWizard_Store checks the index before calling.
int CnvWizard_UnitCode(const TCnvWizardVar& var, int index)
{
    if (var.UnitKind == CNV_UNITKIND_TIME)
        return SET_UnitIDOfTime(quint8(index));
    return SET_UnitIDOfSensor(quint8(var.UnitKind), quint8(index));
}

// Only defaults that are set get written, so the rest carries over from the variable chosen
// before. After CNV_ROK, with width 6, two decimals and unit position 4, choosing CNV_NUMOFREC
// changes nothing.
void CnvWizard_SetDefaults(const TCnvWizardVar& var, TCnvWizardInput& input)
{
    const TCnvWizardDefaults& d = var.Defaults;
    if (d.Len >= 0)
        input.Len = d.Len;
    if (d.Prec >= 0)
        input.Prec = d.Prec;
    if (d.Align >= 0)
        input.Align = d.Align;
    if (d.Sensor >= 0)
        input.Sensor = d.Sensor;
    if (d.UnitIndex >= 0)
        input.UnitIndex = d.UnitIndex;
    if (d.Fill)
        input.Fill = text(d.Fill);
    if (d.Alt)
        input.Alt = text(d.Alt);
    if (d.AbstYes)
        input.AbstYes = text(d.AbstYes);
    if (d.AbstNo)
        input.AbstNo = text(d.AbstNo);
}

void CnvWizard_Load(const TCnvElem& elem, const std::vector<TCnvWizardVar>& vars, TCnvWizardInput& input)
{
    const int i = CnvWizard_IndexOfCode(vars, elem.iType);
    // A code the table lacks counts as the Variable page, so no text or pattern is taken, but the
    // common fields below are still loaded.
    const TCnvWizardPage page = i >= 0 ? vars[size_t(i)].Page : TCnvWizardPage::Variable;
    switch (page) {
    case TCnvWizardPage::Separator:
        input.SepIndex = CnvSeparatorIndex(elem.sText);
        if (input.SepIndex == CNV_SEP_OWN)
            input.OwnSep = elem.sText;
        break;
    case TCnvWizardPage::Text: input.Text = elem.sText; break;
    case TCnvWizardPage::Abst:
        input.AbstYes = elem.sText;
        input.AbstNo = elem.sAltText;
        break;
    case TCnvWizardPage::Date: input.DateFormat = elem.sFormat; break;
    case TCnvWizardPage::Time: input.TimeFormat = elem.sFormat; break;
    default: break;
    }
    // Copied for every page, so the second text of the depth-to-water question lands in input.Alt
    // as well as in AbstNo. UnitIndex is not set here; if it stays negative, CnvWizard_Store keeps
    // the element's unit.
    input.Sensor = elem.iSensor;
    input.Len = elem.iLen;
    input.Prec = elem.iPrec;
    input.Fill = elem.sFill;
    input.Alt = elem.sAltText;
    input.Align = elem.iAlignment;
}

// Later steps overrule earlier ones: the general replacement text, then the page's own texts, then
// the controls named in Stores, then the row's fixed values. Changing this order changes which
// value wins.
void CnvWizard_Store(const TCnvWizardVar& var, const TCnvWizardInput& input, bool altAlways, TCnvElem& elem)
{
    elem.iType = var.Code;
    // Text and pattern are emptied so that an element turned into another variable does not keep
    // those of its old one; numeric fields are left to the steps below.
    elem.sText.clear();
    elem.sFormat.clear();
    if (altAlways)
        elem.sAltText = input.Alt;
    else
        elem.sAltText.clear();
    elem.sOutput = QStringLiteral("unbekannt");
    switch (var.Page) {
    case TCnvWizardPage::Separator:
        // The width follows the separator's length: the own text "; " gives 2. An index that is
        // neither listed nor 10, such as -1, ends as a single blank. The row stores only coText,
        // so nothing below changes this width.
        if (input.SepIndex >= 0 && input.SepIndex < CNV_SEP_OWN) {
            elem.sText = CnvSeparatorChars().at(input.SepIndex);
            elem.iLen = 1;
        } else if (input.SepIndex == CNV_SEP_OWN) {
            elem.sText = input.OwnSep;
            elem.iLen = int(input.OwnSep.size());
        } else {
            elem.sText = QStringLiteral(" ");
            elem.iLen = 1;
        }
        break;
    case TCnvWizardPage::Text: elem.sText = input.Text; break;
    // The second text replaces whatever altAlways put into sAltText; the row has no coAlt bit, so
    // it also survives the steps below.
    case TCnvWizardPage::Abst:
        elem.sText = input.AbstYes;
        elem.sAltText = input.AbstNo;
        break;
    case TCnvWizardPage::Date: elem.sFormat = input.DateFormat; break;
    case TCnvWizardPage::Time: elem.sFormat = input.TimeFormat; break;
    default: break;
    }
    const unsigned s = var.Stores;
    if (s & coAlign)
        elem.iAlignment = input.Align;
    if (s & coLen)
        elem.iLen = input.Len;
    if (s & coPrec)
        elem.iPrec = input.Prec;
    if (s & coFill)
        elem.sFill = input.Fill;
    if (s & coAlt)
        elem.sAltText = input.Alt;
    if ((s & coUnit) && input.UnitIndex >= 0)
        elem.iUnit = CnvWizard_UnitCode(var, input.UnitIndex);
    if (s & coSensor)
        elem.iSensor = var.SensorZero ? 0 : input.Sensor;
    // Sets a unit the page does not offer: 0xA1 for the density and 0 for the angle. As 0 is a
    // valid code here, only negative values mean none.
    if (var.FixedUnit >= 0)
        elem.iUnit = var.FixedUnit;
    // Comes after the other sources of sAltText, so the header's dates and times get "unbekannt"
    // whatever input.Alt holds.
    if (var.FixedAlt)
        elem.sAltText = text(var.FixedAlt);
    // Reads the final sText and iUnit, so it has to stay at the end.
    elem.sOutput = CnvWizard_Name(var, elem);
}

// The row decides the form and the element supplies the text or unit, so var must be the row of
// elem.iType.
QString CnvWizard_Name(const TCnvWizardVar& var, const TCnvElem& elem)
{
    switch (var.Page) {
    case TCnvWizardPage::Separator:
        return elem.sText == u" " ? QStringLiteral("Leerzeichen (Ascii #32)") : QStringLiteral("Trennzeichen ") + elem.sText;
    case TCnvWizardPage::Text: return QStringLiteral("Text \"") + elem.sText + u'"';
    default: break;
    }
    QString name = text(var.Name);
    // Only names with the placeholder show the unit; those of time differences and analog values
    // have none, so another unit does not alter them.
    if (name.contains(QLatin1String("%s")))
        name.replace(QLatin1String("%s"), STR_Unit(quint8(elem.iUnit)));
    return name;
}
