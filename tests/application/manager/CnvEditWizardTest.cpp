// The two element wizards of the format editor, one table row per variable: the page
// and the option controls it shows, the defaults of a variable chosen afresh, the
// display name "OK" gives it; then the unit of an element edited again, stepping back,
// the element that carries over to the next new one, and a cancel.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <memory>

#include "CnvEditDlg.h"
#include "CnvEditHeaderDlg.h"
#include "CnvEditListDlg.h"
#include "VLCnvElem.h"
#include "VLEditComp.h"
#include "VLMessageService.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"

namespace {

// One variable. Unset expectations (-1, nullptr) mean the control keeps what it held
// before the variable was chosen.
struct TWizRow {
    // The row in the wizard's variable list, counted from 0. In both tables it equals the position
    // of the entry.
    int Index;
    // The iType the element must have as soon as "Weiter" was pressed, and still after "OK".
    int Code;
    const char* Page;     // object name of the options page shown
    const char* Caption;  // the page's caption; nullptr: not checked
    const char* Shown;    // option controls: L P A I U N X
    // Align is 0 for left and 1 for right.
    int Len, Prec, Align;
    const char* Fill;
    const char* Alt;
    const char* Unit;     // the unit preselected
    // The entry preselected in the sensor box, counted from 0.
    int Sensor;
    const char* Name;     // display name after "OK"
};

// None of these values occurs as an expectation in the tables, so a control still holding one was
// certainly not given a default.
constexpr int kPresetLen = 77, kPresetPrec = 9, kPresetSensor = 5;
const char* const kPreset = "?";

// Googletest prints the parameter of a failed test with this; without it the raw bytes of the
// struct would appear. It has to stand in the namespace of TWizRow to be found.
std::ostream& operator<<(std::ostream& os, const TWizRow& r)
{
    return os << r.Index << " " << r.Name;
}

// The tables hold UTF-8 literals with umlauts, which have to be decoded before they are compared
// with texts of the controls.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// Whatever a variable leaves alone stays recognisable.
void preset(TCnvEditWizardForm& w)
{
    // Right alignment belongs to the preset as well: the expected defaults are left-aligned, so a
    // button still on "right" was left alone.
    w.EditELLen->SetInteger(kPresetLen);
    w.EditELPrec->SetInteger(kPresetPrec);
    w.RadioELRight->setChecked(true);
    w.EditELFill->setText(kPreset);
    w.EditELAlt->setText(kPreset);
    w.BoxELSensor->setCurrentIndex(kPresetSensor);
}

// Turns the visible option controls into a string such as "LPAIU", which can be compared with the
// Shown column in one step.
QString shownOf(TCnvEditWizardForm& w)
{
    // The order of the pairs fixes the order of the letters. The Shown column of both tables has
    // to keep to it: L P A I U N X.
    const std::pair<char, QWidget*> controls[] = {{'L', w.EditELLen},  {'P', w.EditELPrec}, {'A', w.GroupELAlign},
                                                  {'I', w.EditELFill}, {'U', w.BoxELUnit},  {'N', w.BoxELSensor},
                                                  {'X', w.EditELAlt}};
    QString shown;
    // On the text, date, time and separator pages no option control counts as shown, hence the
    // empty strings in their rows.
    if (w.Notebook->currentWidget()->objectName() != "PageOptions")
        return shown;
    for (const auto& [letter, control] : controls)
        if (control->isVisibleTo(&w))
            shown += QLatin1Char(letter);
    return shown;
}

// Chooses the variable afresh on a new wizard and checks its page; then "OK".
void checkRow(TCnvEditWizardForm& w, const TWizRow& r, const std::function<void()>& enter)
{
    // The wizard is shown first and preset afterwards, but still before "Weiter", because that
    // step writes the defaults of the variable into the controls.
    w.show();
    // A fatal failure leaves this function alone; the calling test goes on with its own checks.
    ASSERT_EQ(w.Notebook->currentWidget()->objectName(), "PageVariable");
    EXPECT_FALSE(w.BtnOK->isVisibleTo(&w));
    EXPECT_FALSE(w.BtnPrev->isEnabled());
    preset(w);
    w.ListBoxVariable->setCurrentRow(r.Index);
    w.BtnNext->click();
    // The type is taken over by "Weiter" already, not just by "OK". Cancelling therefore has
    // something to undo.
    EXPECT_EQ(w.CnvData.iType, r.Code);
    EXPECT_EQ(w.Notebook->currentWidget()->objectName(), r.Page);
    EXPECT_TRUE(w.BtnOK->isVisibleTo(&w));
    EXPECT_FALSE(w.BtnNext->isVisibleTo(&w));
    EXPECT_TRUE(w.BtnPrev->isEnabled());
    // The caption label belongs to the options page, so it is not looked at for the others.
    if (r.Caption && QString(r.Page) == "PageOptions") {
        EXPECT_EQ(w.LabelOptions->text(), u8(r.Caption));
    }
    EXPECT_EQ(shownOf(w), QString::fromLatin1(r.Shown));
    // A -1 in the table expects the preset back. CNV_NUMOFREC, for instance, shows the length
    // control but gives it no default, so 77 has to remain.
    EXPECT_EQ(w.EditELLen->ValueInteger(), r.Len >= 0 ? r.Len : kPresetLen);
    EXPECT_EQ(w.EditELPrec->ValueInteger(), r.Prec >= 0 ? r.Prec : kPresetPrec);
    // Right is expected both for an explicit 1 and for an untouched control, since the preset
    // chose it.
    EXPECT_EQ(w.RadioELRight->isChecked(), r.Align < 0 || r.Align == 1);
    EXPECT_EQ(w.EditELFill->text(), u8(r.Fill ? r.Fill : kPreset));
    EXPECT_EQ(w.EditELAlt->text(), u8(r.Alt ? r.Alt : kPreset));
    EXPECT_EQ(w.BoxELSensor->currentIndex(), r.Sensor >= 0 ? r.Sensor : kPresetSensor);
    // For a variable without units the box must be empty, not merely hidden, so no unit of an
    // earlier variable can be picked up.
    if (r.Unit)
        EXPECT_EQ(w.BoxELUnit->currentText(), u8(r.Unit));
    else
        EXPECT_EQ(w.BoxELUnit->count(), 0);
    // Runs while the page is open, so what the callback types goes into the element when "OK" is
    // pressed below.
    if (enter)
        enter();
    w.BtnOK->click();
    EXPECT_FALSE(w.isVisible());
    // The index ends at -1, as it does after a cancel.
    EXPECT_EQ(w.EditIndex, -1);
    EXPECT_EQ(w.CnvData.iType, r.Code);
    // The name is put together on "OK". Many variables append the chosen unit, as in "Temperatur
    // [C]"; others, such as the time differences, do not, so the table spells out the full name.
    EXPECT_EQ(w.CnvData.sOutput, u8(r.Name));
}

// The replacement text of the header variables that choose a sensor; the next one belongs to
// heights and distances that may not be set.
const char* const kNV = "nicht vorhanden";
const char* const kND = "nicht definiert";

// In the order of the header wizard's list. The number of rows is compared with the list, so a new
// variable needs a row here, and one inserted in the middle shifts the Index of those after it.
const TWizRow kHeaderRows[] = {
    {0, CNV_TEXT, "PageText", nullptr, "", -1, -1, -1, nullptr, nullptr, nullptr, -1, "Text \"Pegel\""},
    {1, CNV_MESSFELD, "PageOptions", "Name des Messfeldes", "LAI", 0, -1, 0, " ", nullptr, nullptr, -1,
     "Name des Messfeldes"},
    {2, CNV_MESSSTELLE, "PageOptions", "Name des Messstelle", "LAI", 0, -1, 0, " ", nullptr, nullptr, -1,
     "Name der Messstelle"},
    {3, CNV_NAMEAUFZ, "PageOptions", "Name der Aufzeichnung", "LAI", 0, -1, 0, " ", nullptr, nullptr, -1,
     "Name der Aufzeichnung"},
    {4, CNV_ROK, "PageOptions", "Höhe ROK über Normal Null", "LPAIUX", 6, 2, 0, " ", kND, "m", -1,
     "Höhe ROK über Normal Null [m]"},
    {5, CNV_GOK, "PageOptions", "Höhe GOK über Normal Null", "LPAIUX", 6, 2, 0, " ", kND, "m", -1,
     "Höhe GOK über Normal Null [m]"},
    {6, CNV_ABSTDEF, "PageAbst", nullptr, "", -1, -1, -1, nullptr, nullptr, nullptr, -1, "Abstich (definiert ?)"},
    {7, CNV_ABSTRWSP, "PageOptions", "Abstich (Ruhewasserspiegel)", "LPAIUX", 6, 2, 0, " ", kND, "m", -1,
     "Abstich (Ruhewasserspiegel) [m]"},
    {8, CNV_ABSTPUS, "PageOptions", "Abstich (Pegel bei Einstellung)", "LPAIUX", 6, 2, 0, " ", kND, "m", -1,
     "Abstich (Pegel bei Einstellung) [m]"},
    {9, CNV_DICHTE, "PageOptions", "Dichte des Mediums [kg/m3]", "LPAI", 8, 2, 0, " ", nullptr, nullptr, -1,
     "Dichte des Mediums"},
    {10, CNV_WINKEL, "PageOptions", "Neigungswinkel [Grad]", "LPAI", 6, 2, 0, " ", nullptr, nullptr, -1,
     "Neigungswinkel [Grad]"},
    {11, CNV_NUMOFREC, "PageOptions", "Anzahl Datensätze", "LAI", -1, -1, -1, nullptr, nullptr, nullptr, -1,
     "Anzahl der Datensätze"},
    {12, CNV_DATEFIRST, "PageDate", nullptr, "", -1, -1, -1, nullptr, nullptr, nullptr, -1, "Datum erster Datensatz"},
    {13, CNV_TIMEFIRST, "PageTime", nullptr, "", -1, -1, -1, nullptr, nullptr, nullptr, -1, "Zeit erster Datensatz"},
    {14, CNV_DATELAST, "PageDate", nullptr, "", -1, -1, -1, nullptr, nullptr, nullptr, -1, "Datum letzter Datensatz"},
    {15, CNV_TIMELAST, "PageTime", nullptr, "", -1, -1, -1, nullptr, nullptr, nullptr, -1, "Zeit letzter Datensatz"},
    {16, CNV_LOGGERTYPE, "PageOptions", "Typ der Sonde/Datenlogger", "LAI", 0, -1, 0, " ", nullptr, nullptr, -1,
     "Typ der Sonde/Datenlogger"},
    {17, CNV_NUMOFSEN, "PageOptions", "Anzahl der Sensoren", "LAI", -1, -1, -1, nullptr, nullptr, nullptr, -1,
     "Anzahl der Sensoren"},
    {18, CNV_SENSOR, "PageOptions", "Typ des Sensors", "LAINX", 0, -1, 0, " ", kNV, nullptr, 0, "Typ des Sensors"},
    {19, CNV_SENSORRANGE, "PageOptions", "Messbereich des Sensors", "LAINX", 0, -1, 0, " ", kNV, nullptr, 0,
     "Messbereich des Sensors"},
    {20, CNV_PRSRANGE, "PageOptions", "Messbereich Drucksensor", "LAINX", 0, -1, 0, " ", kNV, nullptr, 0,
     "Messbereich Drucksensors"},
    {21, CNV_TMPRANGE, "PageOptions", "Messbereich Temperatursensor", "LAINX", 0, -1, 0, " ", kNV, nullptr, 0,
     "Messbereich Temperatursensors"},
    {22, CNV_CNDRANGE, "PageOptions", "Messbereich Leitfähigkeitssensor", "LAINX", 0, -1, 0, " ", kNV, nullptr, 0,
     "Messbereich Leitfähigkeitssensors"},
    {23, CNV_PHVRANGE, "PageOptions", "Messbereich pH-Sensor", "LAINX", 0, -1, 0, " ", kNV, nullptr, 0,
     "Messbereich PH-Sensors"},
    {24, CNV_AMP020RANGE, "PageOptions", "Messbereich Analogsensor 0..20 mA", "LAINX", 0, -1, 0, " ", kNV, nullptr,
     0, "Messbereich Analogsensor 0..20 mA"},
    {25, CNV_AMP420RANGE, "PageOptions", "Messbereich Analogsensor 4..20 mA", "LAINX", 0, -1, 0, " ", kNV, nullptr,
     0, "Messbereich Analogsensor 4..20 mA"},
    {26, CNV_VLTRANGE, "PageOptions", "Messbereich Analogsensor 0..5 V", "LAINX", 0, -1, 0, " ", kNV, nullptr, 0,
     "Messbereich Analogsensor 0..5 V"},
    {27, CNV_SERIAL, "PageOptions", "Seriennummer der Sonde/Datenlogger", "LAI", 0, -1, 0, " ", nullptr, nullptr,
     -1, "Seriennummer der Sonde/Datenlogger"},
    {28, CNV_RDXRANGE, "PageOptions", "Messbereich Redoxsensor", "LAINX", 0, -1, 0, " ", kNV, nullptr, 0,
     "Messbereich Redoxsensor"},
};

// Fills in what follows from the letters: a shown "X" expects the replacement text "-", a shown
// "N" expects sensor 0. CNV_NN with "LPAIUX" thus gets "-" but leaves the sensor box alone. The
// unit comes before length and precision here, unlike in the struct, so arguments cannot be copied
// over in field order.
#define VAL(i, code, caption, shown, unit, len, prec, name) \
    {i, code, "PageOptions", caption, shown, len, prec, 0, " ", (QByteArray(shown).contains('X') ? "-" : nullptr), unit, \
     (QByteArray(shown).contains('N') ? 0 : -1), name}

// The list wizard's counterpart, in the order of its own list. The same code can expect different
// defaults in the two tables, because each wizard sets its own. The name of the first row contains
// the comma that the test chooses before pressing "OK".
const TWizRow kListRows[] = {
    {0, CNV_SEPARATOR, "PageSeparator", nullptr, "", -1, -1, -1, nullptr, nullptr, nullptr, -1, "Trennzeichen ,"},
    {1, CNV_TEXT, "PageText", nullptr, "", -1, -1, -1, nullptr, nullptr, nullptr, -1, "Text \"Pegel\""},
    {2, CNV_INDEX, "PageOptions", "Nummer des Datensatzes", "LAI", 6, -1, 0, " ", nullptr, nullptr, -1,
     "Nummer des Datensatzes"},
    {3, CNV_DATE, "PageDate", nullptr, "", -1, -1, -1, nullptr, nullptr, nullptr, -1, "Datum der Messung"},
    {4, CNV_TIME, "PageTime", nullptr, "", -1, -1, -1, nullptr, nullptr, nullptr, -1, "Zeit der Messung"},
    VAL(5, CNV_TIMEDIFF_FIRST, "Zeitabstand zur ersten Messung", "LPAIU", "Stunden", 6, 2,
        "Zeitabstand zur ersten Messung"),
    VAL(6, CNV_TIMEDIFF_PREV, "Zeitabstand zur vorherigen Messung", "LPAIU", "Sekunden", 4, 0,
        "Zeitabstand zur vorherigen Messung"),
    VAL(7, CNV_PUS, "Pegelstand (Pegel über Sensor)", "LPAIUNX", "m", 6, 2, "Pegelstand (Pegel über Sensor) [m]"),
    VAL(8, CNV_NN, "Pegelstand (Pegel über Normal Null)", "LPAIUX", "m", 6, 2,
        "Pegelstand (Pegel über Normal Null) [m]"),
    VAL(9, CNV_ABSTICH_ROK, "Pegelstand (Abstich bzgl. ROK)", "LPAIUX", "m", 6, 2,
        "Pegelstand (Abstich bzgl. ROK) [m]"),
    VAL(10, CNV_ABSTICH_GOK, "Pegelstand (Abstich bzgl. GOK)", "LPAIUX", "m", 6, 2,
        "Pegelstand (Abstich bzgl. GOK) [m]"),
    VAL(11, CNV_TEMP, "Temperatur", "LPAIUNX", "C", 5, 2, "Temperatur [C]"),
    VAL(12, CNV_TEMP_REL, "Temperatur (Relativwert)", "LPAIUNX", "C", 5, 2, "Temperatur (Relativwert) [C]"),
    VAL(13, CNV_CND, "Leitfähigkeit", "LPAIUNX", "uS/cm", 5, 0, "Leitfähigkeit [uS/cm]"),
    VAL(14, CNV_CND_REL, "Leitfähigkeit (Relativwert)", "LPAIUNX", "uS/cm", 5, 0,
        "Leitfähigkeit (Relativwert) [uS/cm]"),
    VAL(15, CNV_PHV, "pH-Wert", "LPAIUNX", "pH", 4, 2, "pH-Wert [pH]"),
    VAL(16, CNV_PHV_REL, "pH-Wert (Relativwert)", "LPAIUNX", "pH", 4, 2, "pH-Wert (Relativwert) [pH]"),
    VAL(17, CNV_ADC_020MA, "Analogwert 0..20mA", "LPAIUNX", "KA", 4, 2, "Analogwert 0..20mA"),
    VAL(18, CNV_ADC_020MA_REL, "Analogwert 0..20mA (Relativwert)", "LPAIUNX", "KA", 4, 2,
        "Analogwert 0..20mA (Relativwert)"),
    VAL(19, CNV_ADC_020MA_ROK, "Analogwert 0..20mA (Abstich)", "LPAIUNX", "KA", 4, 2, "Analogwert 0..20mA (Abstich)"),
    VAL(20, CNV_ADC_420MA, "Analogwert 4..20mA", "LPAIUNX", "KA", 4, 2, "Analogwert 4..20mA"),
    VAL(21, CNV_ADC_420MA_REL, "Analogwert 4..20mA (Relativwert)", "LPAIUNX", "KA", 4, 2,
        "Analogwert 4..20mA (Relativwert)"),
    VAL(22, CNV_ADC_420MA_ROK, "Analogwert 4..20mA (Abstich)", "LPAIUNX", "KA", 4, 2, "Analogwert 4..20mA (Abstich)"),
    VAL(23, CNV_ADC_05V, "Analogwert 0..5 V", "LPAIUNX", "V", 4, 2, "Analogwert 0..5 V"),
    VAL(24, CNV_ADC_05V_REL, "Analogwert 0..5 V (Relativwert)", "LPAIUNX", "V", 4, 2,
        "Analogwert 0..5 V (Relativwert)"),
    VAL(25, CNV_ADC_05V_ROK, "Analogwert 0..5 V (Abstich)", "LPAIUNX", "V", 4, 2, "Analogwert 0..5 V (Abstich)"),
    VAL(26, CNV_MESSFELD, "Name des Messfeldes", "LAI", nullptr, 0, -1, "Name des Messfeldes"),
    VAL(27, CNV_MESSSTELLE, "Name des Messstelle", "LAI", nullptr, 0, -1, "Name der Messstelle"),
    VAL(28, CNV_NAMEAUFZ, "Name der Aufzeichnung", "LAI", nullptr, 0, -1, "Name der Aufzeichnung"),
    VAL(29, CNV_RDX, "Redox-Wert", "LPAIUNX", "V", 4, 2, "Redox-Wert [V]"),
    VAL(30, CNV_RDX_REL, "Redox-Wert (Relativwert)", "LPAIUNX", "V", 4, 2, "Redox-Wert (Relativwert) [V]"),
    VAL(31, CNV_SERIAL, "Seriennummer der Sonde/Datenlogger", "LAI", nullptr, 0, -1,
        "Seriennummer der Sonde/Datenlogger"),
};
#undef VAL

// Two classes, because a parameterised suite is instantiated by its name and the header rows must
// not run against the list wizard.
class CnvHeaderWizard : public testing::TestWithParam<TWizRow> {};
class CnvListWizard : public testing::TestWithParam<TWizRow> {};

}  // namespace

TEST(CnvWizards, OfferEveryVariableInListOrder)
{
    TCnvEditHeaderDlgForm header;
    TCnvEditListDlgForm list;
    // These counts tie the tables to the wizards: a variable added to a wizard without a table row
    // fails here instead of going untested. They are fatal because items are read by index below.
    ASSERT_EQ(header.ListBoxVariable->count(), int(std::size(kHeaderRows)));
    ASSERT_EQ(list.ListBoxVariable->count(), int(std::size(kListRows)));
    EXPECT_EQ(header.ListBoxVariable->item(4)->text(), u8("Höhe ROK über Normal Null"));
    // The wording of the list entry differs from the caption and the display name in kListRows, so
    // it is compared as a literal of its own.
    EXPECT_EQ(list.ListBoxVariable->item(8)->text(), u8("Pegelstand (Höhe über Normal Null)"));
    EXPECT_EQ(header.windowTitle(), "Neue Konvertierungs-Variable");
    // Only the index is stored, so the second entry reads like its neighbours.
    EXPECT_EQ(header.BoxELSensor->itemText(1), "2. Sensor");
    // The numbering shown starts at 1 and the index at 0, so index 7 reads "8. Sensor".
    EXPECT_EQ(list.BoxELSensor->itemText(7), "8. Sensor");
}

TEST_P(CnvHeaderWizard, ChosenAfresh)
{
    const TWizRow& r = GetParam();
    TCnvEditHeaderDlgForm w;
    // The callback runs inside checkRow, between the page checks and "OK"; the element is examined
    // afterwards, when the wizard has closed.
    checkRow(w, r, [&] {
        if (r.Code == CNV_TEXT) {
            w.EditText->setText("Pegel");
            // The label follows the typing at once: "Pegel" has 5 characters.
            EXPECT_EQ(w.LabelTextLen->text(), "5 Zeichen");
        }
        // This page comes prefilled with one text for a defined value and one for an undefined
        // one. They are left as they are and have to arrive in sText and sAltText.
        if (r.Code == CNV_ABSTDEF) {
            EXPECT_EQ(w.EditAbst->text(), "definiert");
            EXPECT_EQ(w.EditAbstNo->text(), kND);
        }
    });
    switch (r.Code) {
    case CNV_TEXT: EXPECT_EQ(w.CnvData.sText, "Pegel"); break;
    case CNV_ABSTDEF:
        EXPECT_EQ(w.CnvData.sText, "definiert");
        EXPECT_EQ(w.CnvData.sAltText, kND);
        break;
    // The code stored for the preselected "m".
    case CNV_ROK: EXPECT_EQ(w.CnvData.iUnit, 0x24); break;
    // A unit code is stored here although this variable shows no unit box.
    case CNV_DICHTE: EXPECT_EQ(w.CnvData.iUnit, 0xA1); break;
    case CNV_DATEFIRST:
    // One date and one time variable stand for their pages: the replacement text gets its default
    // without being typed.
    case CNV_TIMELAST: EXPECT_EQ(w.CnvData.sAltText, "unbekannt"); break;
    default: break;
    }
}
// Makes one test per row. The number at the end of the test name is the position in the table and
// so also the Index of the variable.
INSTANTIATE_TEST_SUITE_P(Variables, CnvHeaderWizard, testing::ValuesIn(kHeaderRows));

TEST_P(CnvListWizard, ChosenAfresh)
{
    const TWizRow& r = GetParam();
    TCnvEditListDlgForm w;
    checkRow(w, r, [&] {
        if (r.Code == CNV_TEXT)
            w.EditText->setText("Pegel");
        if (r.Code == CNV_SEPARATOR) {
            // The field for a separator of one's own is locked until its button is chosen.
            EXPECT_FALSE(w.EditSep->isEnabled());
            // Button 1 is the comma, which the table row expects in the display name.
            w.SepButtons[1]->click();
        }
    });
    if (r.Code == CNV_SEPARATOR) {
        EXPECT_EQ(w.CnvData.sText, ",");
        // For a separator the length is the number of its characters, not a field width.
        EXPECT_EQ(w.CnvData.iLen, 1);
    }
    if (r.Code == CNV_NN) {
        // This variable offers no sensor choice, and the hidden box still holds the preset 5. The
        // element has to get 0 regardless of it.
        EXPECT_EQ(w.CnvData.iSensor, 0);
    }
}
INSTANTIATE_TEST_SUITE_P(Variables, CnvListWizard, testing::ValuesIn(kListRows));

// One wizard goes through all the rounds, so this also covers choosing a separator after another
// one was set.
TEST(CnvWizards, SeparatorsOfTheListWizard)
{
    TCnvEditListDlgForm w;
    // Button 10 is the free entry. Own is null where nothing is typed, while an empty string means
    // the field is cleared.
    const struct {
        int Button;
        const char* Own;
        const char* Text;
        int Len;
        const char* Name;
    } rows[] = {{0, nullptr, " ", 1, "Leerzeichen (Ascii #32)"},
                {7, nullptr, "\"", 1, "Trennzeichen \""},
                {10, " | ", " | ", 3, "Trennzeichen  | "},
                {10, "", "", 0, "Trennzeichen "}};
    for (const auto& r : rows) {
        // Showing the wizard again has to lead back to the variable page, or the list and "Weiter"
        // would not be at hand in the second round.
        w.show();
        w.ListBoxVariable->setCurrentRow(0);
        w.BtnNext->click();
        w.SepButtons[r.Button]->click();
        EXPECT_EQ(w.EditSep->isEnabled(), r.Button == 10);
        // Tests the pointer and not the text, so the last row does clear the field, which
        // otherwise could still hold " | " from the round before. The result is a separator of
        // length 0 with nothing after its name.
        if (r.Own)
            w.EditSep->setText(r.Own);
        w.BtnOK->click();
        EXPECT_EQ(w.CnvData.sText, r.Text);
        EXPECT_EQ(w.CnvData.iLen, r.Len);
        // The blank has a name of its own because it could not be seen in the list. " | " is
        // appended as it is, which gives two blanks in a row.
        EXPECT_EQ(w.CnvData.sOutput, r.Name);
    }
    // Loaded again, a separator selects its entry.
    w.CnvData.sText = ",";
    w.SetCnvData();
    w.show();
    EXPECT_TRUE(w.SepButtons[1]->isChecked());
    EXPECT_FALSE(w.EditSep->isEnabled());
    w.BtnCancel->click();
    // Matches none of the fixed separators, so the free entry must be selected and its field
    // unlocked. No SetCnvData() this time: showing the wizard loads the element by itself.
    w.CnvData.sText = "~~";
    w.show();
    EXPECT_TRUE(w.SepButtons[10]->isChecked());
    EXPECT_EQ(w.EditSep->text(), "~~");
    EXPECT_TRUE(w.EditSep->isEnabled());
    w.BtnCancel->click();
}

TEST(CnvWizards, AnElementEditedAgainShowsItsUnitAndStaysAsItWas)
{
    // Unit, length, precision, alignment, fill and replacement text all differ from the defaults
    // in kHeaderRows (m, 6, 2, left, blank, "nicht definiert"). If "Weiter" set the defaults
    // again, the comparison at the end would fail.
    TCnvElem rok;
    rok.iType = CNV_ROK;
    rok.iUnit = 0x22;  // cm
    rok.iLen = 9;
    rok.iPrec = 1;
    rok.iAlignment = 1;
    rok.sFill = "0";
    rok.sAltText = "fehlt";
    rok.sOutput = u8("Höhe ROK über Normal Null [cm]");
    TCnvEditHeaderDlgForm header;
    header.CnvData = rok;
    header.SetCnvData();
    header.show();
    // The list row is found from the type: CNV_ROK is entry 4.
    EXPECT_EQ(header.ListBoxVariable->currentRow(), 4);
    // The variable is the one loaded, so this step has to keep the element's values, unlike a
    // variable chosen afresh.
    header.BtnNext->click();
    EXPECT_EQ(header.BoxELUnit->currentText(), "cm");
    EXPECT_EQ(header.EditELLen->ValueInteger(), 9);
    header.BtnOK->click();
    // Covers the display name too, which "OK" builds again and which has to end in "[cm]" as
    // before.
    EXPECT_EQ(header.CnvData, rok);

    // The same for the other wizard, with a unit that is not the preselected one: minutes where a
    // fresh element gets "Stunden".
    TCnvElem diff;
    diff.iType = CNV_TIMEDIFF_FIRST;
    diff.iUnit = CNV_UNIT_MINUTES;
    diff.iLen = 3;
    diff.sFill = " ";
    diff.sAltText = "-";
    diff.sOutput = "Zeitabstand zur ersten Messung";
    TCnvEditListDlgForm list;
    list.CnvData = diff;
    list.SetCnvData();
    list.show();
    list.BtnNext->click();
    EXPECT_EQ(list.BoxELUnit->currentText(), "Minuten");
    list.BtnOK->click();
    // The name must come back without a unit, since this variable does not append it.
    EXPECT_EQ(list.CnvData, diff);
}

// The options page is shared by many variables, so what one of them showed or filled in must be
// gone when the next one opens it.
TEST(CnvWizards, BackAndAnotherVariableShowsOnlyItsOptions)
{
    TCnvEditListDlgForm w;
    w.show();
    VLTest_SaveArtefact(VLTest_Render(w), "cnv_wizard_variables");
    w.ListBoxVariable->setCurrentRow(11);  // Temperatur
    w.BtnNext->click();
    EXPECT_EQ(shownOf(w), "LPAIUNX");
    VLTest_SaveArtefact(VLTest_Render(w), "cnv_wizard_temperature");
    // Stepping back restores the button states of the start: no "OK", and nothing further to go
    // back to.
    w.BtnPrev->click();
    EXPECT_EQ(w.Notebook->currentWidget()->objectName(), "PageVariable");
    EXPECT_FALSE(w.BtnOK->isVisibleTo(&w));
    EXPECT_FALSE(w.BtnPrev->isEnabled());
    w.ListBoxVariable->setCurrentRow(2);  // Nummer des Datensatzes
    w.BtnNext->click();
    EXPECT_EQ(shownOf(w), "LAI");
    // The temperature units chosen from before must not linger in the box.
    EXPECT_EQ(w.BoxELUnit->count(), 0);
    w.BtnPrev->click();
    w.ListBoxVariable->setCurrentRow(30);  // Redox-Wert (Relativwert): the redox units
    w.BtnNext->click();
    // The relative redox value gets the same units as the absolute one.
    EXPECT_EQ(w.BoxELUnit->count(), 5);
    // Entry 0 is mV, while V is preselected, so the name below shows that the choice made by hand
    // counts.
    w.BoxELUnit->setCurrentIndex(0);
    w.BtnOK->click();
    EXPECT_EQ(w.CnvData.sOutput, "Redox-Wert (Relativwert) [mV]");

    TCnvEditHeaderDlgForm h;
    h.show();
    h.ListBoxVariable->setCurrentRow(18);  // Typ von Sensor x
    h.BtnNext->click();
    // The third sensor; the index is stored as it is, without adding 1.
    h.BoxELSensor->setCurrentIndex(2);
    h.BtnOK->click();
    EXPECT_EQ(h.CnvData.iSensor, 2);
    // Choosing a sensor leaves the default replacement text in place.
    EXPECT_EQ(h.CnvData.sAltText, kNV);
}

// "Weiter" has already put the new type into CnvData by the time of the cancel, so keeping the
// element takes an active return to the loaded state.
TEST(CnvWizards, CancelLeavesTheElementAsLoaded)
{
    TCnvElem temp;
    temp.iType = CNV_TEMP;
    temp.iUnit = 0x33;
    temp.iLen = 5;
    temp.iPrec = 2;
    temp.sOutput = "Temperatur [C]";
    TCnvEditListDlgForm w;
    w.CnvData = temp;
    w.SetCnvData();
    w.show();
    // Conductivity: another type with other units and defaults than the loaded temperature, so a
    // partial return would be noticed.
    w.ListBoxVariable->setCurrentRow(13);
    w.BtnNext->click();
    w.EditELLen->SetInteger(12);
    w.BtnCancel->click();
    EXPECT_EQ(w.CnvData, temp);
    // With -1 after a cancel as well, the index does not tell whether the wizard was confirmed.
    EXPECT_EQ(w.EditIndex, -1);
}

TEST(CnvWizards, TheEditorsNextNewElementStartsFromTheLastOne)
{
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
    TCnvEditDlgForm editor;
    editor.show();
    // Has to be set up before the click: the wizard is opened modally inside click(), which does
    // not return until the wizard is closed.
    VLTest_OnModal<TCnvEditListDlgForm>([](TCnvEditListDlgForm& w) {
        w.ListBoxVariable->setCurrentRow(11);  // Temperatur
        w.BtnNext->click();
        // Not the default of 5, so the second wizard below can show where its value came from.
        w.EditELLen->SetInteger(7);
        w.BtnOK->click();
    });
    editor.BtnListNew->click();
    ASSERT_EQ(editor.ListBoxList->count(), 1);
    EXPECT_EQ(editor.ListBoxList->item(0)->text(), "Temperatur [C]");
    // "10,47" has 5 characters and the field is now 7 wide and left-aligned, so two blanks follow
    // it.
    EXPECT_TRUE(editor.MemoResult->toPlainText().startsWith("10,47  \n10,27  \n"));
    EXPECT_TRUE(editor.BtnListEdit->isEnabled());
    // The single element is the first one and cannot move further up.
    EXPECT_FALSE(editor.BtnListUp->isEnabled());

    // The second wizard has to open on the temperature again, and "Weiter" must then keep the 7
    // and the unit instead of setting defaults.
    VLTest_OnModal<TCnvEditListDlgForm>([](TCnvEditListDlgForm& w) {
        EXPECT_EQ(w.ListBoxVariable->currentRow(), 11);
        w.BtnNext->click();
        EXPECT_EQ(w.EditELLen->ValueInteger(), 7);
        EXPECT_EQ(w.BoxELUnit->currentText(), "C");
        w.BtnOK->click();
    });
    editor.BtnListNew->click();
    ASSERT_EQ(editor.ListBoxList->count(), 2);
    // Two equal elements, held as separate entries of the list.
    EXPECT_EQ(*editor.ListOfListItems[0], *editor.ListOfListItems[1]);
    // The new element stands second and is the current one, so it can move up.
    EXPECT_TRUE(editor.BtnListUp->isEnabled());
    // The added elements are unsaved changes, so closing asks; the answer discards them.
    messages.Answers = {mrYes};
    editor.BtnCancel->click();
}

TEST(CnvWizards, HilfeOnTheDateAndTimePagesExplainsThePatterns)
{
    TVLScriptedMessages boxes;
    TVLMessageServiceScope scope(&boxes);
    for (const bool header : {true, false}) {
        SCOPED_TRACE(header ? "header" : "record line");
        // Held by the base class, because the date and time pages, their controls and their help
        // buttons are reached in the same way in both wizards.
        std::unique_ptr<TCnvEditWizardForm> w;
        if (header)
            w = std::make_unique<TCnvEditHeaderDlgForm>();
        else
            w = std::make_unique<TCnvEditListDlgForm>();
        w->show();
        // The first date variable of each list.
        w->ListBoxVariable->setCurrentRow(header ? 12 : 3);
        // Entry 12 is CNV_DATEFIRST in the header wizard and entry 3 is CNV_DATE in the list
        // wizard; both lead to the date page.
        w->BtnNext->click();
        ASSERT_EQ(w->Notebook->currentWidget()->objectName(), "PageDate");
        QWidget* page = w->Notebook->currentWidget();
        bool hint = false;
        // The labels of the page are searched by their text, so the hint may stand in whichever of
        // them.
        for (const QLabel* l : page->findChildren<QLabel*>())
            hint = hint || l->text().contains("drücken Sie HILFE");
        EXPECT_TRUE(hint);
        auto* help = page->findChild<QPushButton*>("BtnHelpDate");
        ASSERT_NE(help, nullptr);
        // The ampersand marks the shortcut key in Qt captions and is not part of the visible word.
        EXPECT_EQ(help->text().remove(u'&'), "HILFE");
        // The boxes of both rounds collect in one list, so the count is taken relative to this
        // point.
        const qsizetype shown = boxes.Shown.size();
        help->click();
        ASSERT_EQ(boxes.Shown.size(), shown + 1);
        EXPECT_TRUE(boxes.Shown.last().Text.contains("yyyy Jahr"));
        // Help box and tooltip have to carry the same text, so a change to one of them alone fails
        // here.
        EXPECT_EQ(boxes.Shown.last().Text, w->EditELDateFormat->toolTip());
        ASSERT_NE(w->findChild<QPushButton*>("BtnHelpTime"), nullptr);
        // Looked up from the wizard and not from the page, because the date page is the one in
        // front. click() needs an enabled button, not a visible one, so the page need not be
        // changed.
        w->findChild<QPushButton*>("BtnHelpTime")->click();
        EXPECT_TRUE(boxes.Shown.last().Text.contains("ss Sekunde"));
        w->BtnCancel->click();
    }
}
