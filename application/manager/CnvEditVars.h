// The variables that the two element wizards of the format editor offer (header lines
// and record line), with the page each one is set on, the option controls it shows and
// what "OK" stores of them, its defaults and its display name; and the wizards' common
// rules as functions of what the controls hold, so that the forms only move values.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "VLCnvElem.h"

// Option controls of the options page, and what a variable stores.
enum : unsigned {
    coLen = 1u << 0,     // width
    coPrec = 1u << 1,    // decimals
    coAlign = 1u << 2,   // alignment
    coFill = 1u << 3,    // fill text
    coUnit = 1u << 4,    // unit
    coSensor = 1u << 5,  // which sensor of the kind
    coAlt = 1u << 6,     // replacement text
    coText = 1u << 7,    // the text field (or, for the depth-to-water question, its two texts)
    coFormat = 1u << 8,  // the date or time pattern
};

// The kinds of page; each wizard numbers its pages in its own order.
enum class TCnvWizardPage { Variable, Separator, Text, Options, Date, Time, Abst };

// The unit list of the time differences (seconds to days) instead of a sensor kind's.
constexpr int CNV_UNITKIND_TIME = 0x100;

// Values a variable chosen afresh puts into its controls; "unset" ones stay as they are.
struct TCnvWizardDefaults {
    int Len = -1;
    int Prec = -1;
    int Align = -1;
    int Sensor = -1;
    int UnitIndex = -1;
    const char* Fill = nullptr;
    const char* Alt = nullptr;
    const char* AbstYes = nullptr;
    const char* AbstNo = nullptr;
};

struct TCnvWizardVar {
    const char* Entry;     // the list entry (UTF-8)
    int Code;              // the element code
    TCnvWizardPage Page;
    const char* Caption;   // the page's caption; nullptr: the page keeps its own
    unsigned Shown;        // option controls of the options page
    unsigned Stores;       // what "OK" takes from the controls
    int UnitKind;          // sensor kind of the unit list, CNV_UNITKIND_TIME, or 0
    int FixedUnit;         // the unit stored whatever the controls say; -1: none
    const char* FixedAlt;  // the replacement text stored; nullptr: none
    bool SensorZero;       // the sensor stored is always the first
    TCnvWizardDefaults Defaults;
    const char* Name;      // display name; "%s" stands for the unit's short text
};

// The 29 variables of the header wizard and the 32 of the record-line wizard.
const std::vector<TCnvWizardVar>& CnvHeaderVars();
const std::vector<TCnvWizardVar>& CnvListVars();
// The list position of the code; -1 when the wizard does not offer it.
int CnvWizard_IndexOfCode(const std::vector<TCnvWizardVar>& vars, int code);

// The separator choices 0 to 9 as characters; 10 is the operator's own text.
const QStringList& CnvSeparatorChars();
constexpr int CNV_SEP_OWN = 10;
// The choice for a stored separator: its entry, else CNV_SEP_OWN.
int CnvSeparatorIndex(const QString& text);

// What the wizard's controls hold.
struct TCnvWizardInput {
    QString Text;
    int SepIndex = 0;
    QString OwnSep;
    QString DateFormat = QStringLiteral("dd.mm.yyyy");
    QString TimeFormat = QStringLiteral("hh:mm:ss");
    int Len = 0;
    int Prec = 0;
    int Align = 0;
    int UnitIndex = -1;
    int Sensor = 0;
    QString Fill;
    QString Alt = QStringLiteral("nicht vorhanden");
    QString AbstYes;
    QString AbstNo;
};

// The unit list of a variable (empty without units), and between entries and codes.
QStringList CnvWizard_Units(const TCnvWizardVar& var);
int CnvWizard_UnitIndex(const TCnvWizardVar& var, int unitCode);
int CnvWizard_UnitCode(const TCnvWizardVar& var, int index);

// The defaults of a variable chosen afresh.
void CnvWizard_SetDefaults(const TCnvWizardVar& var, TCnvWizardInput& input);
// The controls from an element: separator entry (record line), text, depth-to-water
// texts, pattern, width, decimals, fill, replacement text, alignment and sensor. The
// text and the pattern are taken only for the variables that have them.
void CnvWizard_Load(const TCnvElem& elem, const std::vector<TCnvWizardVar>& vars, TCnvWizardInput& input);
// "OK": the variable's fields from the controls into the element, its code and its
// display name; every other field keeps what the element held. altAlways: the
// replacement text is taken for every variable (record line), else only where stored.
void CnvWizard_Store(const TCnvWizardVar& var, const TCnvWizardInput& input, bool altAlways, TCnvElem& elem);
// The display name of a stored element.
QString CnvWizard_Name(const TCnvWizardVar& var, const TCnvElem& elem);
