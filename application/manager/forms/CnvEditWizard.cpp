/*
 * Runs a two-step dialog that edits one conversion element held in CnvData. A derived constructor
 * makes the pages, registers them with AddPage and ends with FinishForm. On showing, SetCnvData
 * loads CnvData into the fields; NextStep then opens the page of the chosen variable, and done
 * either stores the fields back into CnvData or restores the loaded copy. Fields and data meet in
 * a TCnvWizardInput, filled by Input and shown by SetInput, while the CnvWizard functions do the
 * conversion.
 */
#include "CnvEditWizard.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "VLEditComp.h"
#include "VLMessageBox.h"
#include "VLMessageService.h"
#include "VLUpDown.h"

namespace {

// Longest fill text the field accepts, in characters.
constexpr int kMaxFill = 16;
// Upper limit given to the up-down controls of both the width and the decimal places; the lower
// one is 0.
constexpr int kMaxNumber = 100;

// The buddy makes the & letter of the caption move the focus to the field.
QLabel* label(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

}  // namespace

// Makes only what both wizards share. The pages come from the derived constructor, because their
// choice and order differ, and altAlways is merely kept for CnvWizard_Store.
TCnvEditWizardForm::TCnvEditWizardForm(QWidget* parent, const char* name, const std::vector<TCnvWizardVar>& vars,
                                       bool altAlways)
    : QDialog(parent), fVars(vars), fAltAlways(altAlways)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(QStringLiteral("Neue Konvertierungs-Variable"));
    setModal(true);
    Notebook = new QStackedWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    BtnCancel = new QPushButton(QStringLiteral("Abbr."), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnPrev = new QPushButton(QStringLiteral("&Zurück"), this);
    BtnPrev->setObjectName(QStringLiteral("BtnPrev"));
    BtnNext = new QPushButton(QStringLiteral("&Weiter"), this);
    BtnNext->setObjectName(QStringLiteral("BtnNext"));
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(BtnPrev, &QPushButton::clicked, this, &TCnvEditWizardForm::BtnPrevClick);
    connect(BtnNext, &QPushButton::clicked, this, &TCnvEditWizardForm::NextStep);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
}

// Called last by the derived constructors. BtnNext and BtnOK sit side by side but are shown in
// turn, so whichever is visible takes the right end of the row.
void TCnvEditWizardForm::FinishForm()
{
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnCancel);
    buttons->addStretch(1);
    buttons->addWidget(BtnPrev);
    buttons->addWidget(BtnNext);
    buttons->addWidget(BtnOK);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Notebook, 1);
    all->addLayout(buttons);
    resize(520, 440);
}

QWidget* TCnvEditWizardForm::MakeVariablePage()
{
    auto* page = new QWidget(Notebook);
    page->setObjectName(QStringLiteral("PageVariable"));
    ListBoxVariable = new QListWidget(page);
    ListBoxVariable->setObjectName(QStringLiteral("ListBoxVariable"));
    // Row numbers double as indexes into fVars, in SelectedVar as well as in SetCnvData, so the
    // list must keep this order and hold no extra rows.
    for (const TCnvWizardVar& v : fVars)
        ListBoxVariable->addItem(QString::fromUtf8(v.Entry));
    connect(ListBoxVariable, &QListWidget::itemDoubleClicked, this, [this] { NextStep(); });
    auto* column = new QVBoxLayout(page);
    column->addWidget(new QLabel(QStringLiteral("Bitte Variable wählen und Weiter drücken .."), page));
    column->addWidget(ListBoxVariable, 1);
    return page;
}

QWidget* TCnvEditWizardForm::MakeTextPage()
{
    auto* page = new QWidget(Notebook);
    page->setObjectName(QStringLiteral("PageText"));
    EditText = new QLineEdit(page);
    EditText->setObjectName(QStringLiteral("EditText"));
    LabelTextLen = new QLabel(QStringLiteral("0 Zeichen"), page);
    LabelTextLen->setObjectName(QStringLiteral("LabelTextLen"));
    // textChanged also fires when SetInput fills the field, so the count is right for a loaded
    // text too. It counts UTF-16 units: a character outside the basic plane adds 2.
    connect(EditText, &QLineEdit::textChanged, this,
            [this](const QString& t) { LabelTextLen->setText(QString::number(t.size()) + QStringLiteral(" Zeichen")); });
    auto* column = new QVBoxLayout(page);
    column->addWidget(label(page, QStringLiteral("&Text (nicht variabel)"), EditText));
    column->addWidget(EditText);
    column->addWidget(LabelTextLen);
    column->addStretch(1);
    return page;
}

// One page serves all variables with options: NextStep sets the caption and ShowOptions hides the
// rows a variable does not use. captionName is just the object name of the caption label.
QWidget* TCnvEditWizardForm::MakeOptionsPage(const char* captionName)
{
    auto* page = new QWidget(Notebook);
    page->setObjectName(QStringLiteral("PageOptions"));
    LabelOptions = new QLabel(page);
    LabelOptions->setObjectName(QLatin1String(captionName));
    QFont bold = LabelOptions->font();
    bold.setBold(true);
    LabelOptions->setFont(bold);

    GroupELAlign = new QGroupBox(QStringLiteral("Ausrichtung"), page);
    GroupELAlign->setObjectName(QStringLiteral("GroupELAlign"));
    RadioELLeft = new QRadioButton(QStringLiteral("&Linksbündig"), GroupELAlign);
    RadioELLeft->setObjectName(QStringLiteral("RadioELLeft"));
    RadioELRight = new QRadioButton(QStringLiteral("&Rechtsbündig"), GroupELAlign);
    RadioELRight->setObjectName(QStringLiteral("RadioELRight"));
    auto* align = new QVBoxLayout(GroupELAlign);
    align->addWidget(RadioELLeft);
    align->addWidget(RadioELRight);
    align->addStretch(1);

    GroupFormat = new QGroupBox(QStringLiteral("Format"), page);
    GroupFormat->setObjectName(QStringLiteral("GroupFormat"));
    auto* format = new QVBoxLayout(GroupFormat);
    // One row per option, so that a hidden option takes its caption with it.
    auto row = [this](QWidget* box, unsigned option, const QString& caption, QWidget* field, QWidget* extra) {
        auto* r = new QWidget(box);
        auto* h = new QHBoxLayout(r);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(label(r, caption, field), 1);
        field->setParent(r);
        h->addWidget(field);
        if (extra) {
            extra->setParent(r);
            h->addWidget(extra);
        }
        // The option bit is the key ShowOptions tests against the mask of the variable. Each row
        // needs a bit of its own, since a second row under the same bit would replace the first
        // here and the first would no longer be switched.
        fOptionRows.insert(option, r);
        return r;
    };
    // The field is made without a parent; row puts it into its row widget, which then owns it.
    auto number = [](const char* name) {
        auto* e = new TVLEdit;
        e->setObjectName(QLatin1String(name));
        e->SetEditType(etInteger);
        e->setFixedWidth(60);
        return e;
    };
    EditELLen = number("EditELLen");
    EditELPrec = number("EditELPrec");
    format->addWidget(row(GroupFormat, coLen, QStringLiteral("&Anzahl Zeichen (0 = optimale Breite)"), EditELLen,
                          new TVLUpDown(nullptr, EditELLen, 0, kMaxNumber)));
    format->addWidget(row(GroupFormat, coPrec, QStringLiteral("A&uflösung (Nachkommastellen)"), EditELPrec,
                          new TVLUpDown(nullptr, EditELPrec, 0, kMaxNumber)));
    EditELFill = new QLineEdit;
    EditELFill->setObjectName(QStringLiteral("EditELFill"));
    EditELFill->setMaxLength(kMaxFill);
    EditELFill->setFixedWidth(80);
    format->addWidget(row(GroupFormat, coFill, QStringLiteral("&Füllzeichen"), EditELFill, nullptr));
    EditELAlt = new QLineEdit;
    EditELAlt->setObjectName(QStringLiteral("EditELAlt"));
    EditELAlt->setText(QStringLiteral("nicht vorhanden"));
    EditELAlt->setFixedWidth(160);
    format->addWidget(row(GroupFormat, coAlt, QStringLiteral("Ersa&tztext"), EditELAlt, nullptr));

    GroupValues = new QGroupBox(QStringLiteral("&Werte"), page);
    GroupValues->setObjectName(QStringLiteral("GroupValues"));
    auto* values = new QVBoxLayout(GroupValues);
    BoxELUnit = new QComboBox;
    BoxELUnit->setObjectName(QStringLiteral("BoxELUnit"));
    BoxELUnit->setMinimumWidth(160);
    values->addWidget(row(GroupValues, coUnit, QStringLiteral("&Einheit"), BoxELUnit, nullptr));
    BoxELSensor = new QComboBox;
    BoxELSensor->setObjectName(QStringLiteral("BoxELSensor"));
    BoxELSensor->setMinimumWidth(160);
    // The index is one below the number shown: "3. Sensor" is index 2, and TCnvWizardInput carries
    // the index.
    for (int i = 1; i <= 8; ++i)
        BoxELSensor->addItem(QString::number(i) + QStringLiteral(". Sensor"));
    values->addWidget(row(GroupValues, coSensor, QStringLiteral("&Sensor"), BoxELSensor, nullptr));

    auto* right = new QVBoxLayout;
    right->addWidget(GroupFormat);
    right->addWidget(GroupValues);
    right->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(GroupELAlign);
    left->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto* column = new QVBoxLayout(page);
    column->addWidget(LabelOptions);
    column->addLayout(body, 1);
    return page;
}

// Builds either the date or the time page and stores its widgets in the matching members. Input
// reads both format fields, so a wizard has to call this once for each. The caption is kept as
// well, because NextStep falls back on it for a variable that has none of its own.
QWidget* TCnvEditWizardForm::MakeMomentPage(bool date, const char* captionName, const QString& caption)
{
    auto* page = new QWidget(Notebook);
    page->setObjectName(date ? QStringLiteral("PageDate") : QStringLiteral("PageTime"));
    auto* head = new QLabel(caption, page);
    head->setObjectName(QLatin1String(captionName));
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    auto* edit = new QLineEdit(date ? QStringLiteral("dd.mm.yyyy") : QStringLiteral("hh:mm:ss"), page);
    auto* hint = new QLabel(date ? QStringLiteral("Hinweis: Bitte drücken Sie HILFE für Informationen zur "
                                                  "Formatierung des Datums.")
                                 : QStringLiteral("Hinweis: Bitte drücken Sie HILFE für Informationen zur "
                                                  "Formatierung der Zeit."),
                            page);
    hint->setWordWrap(true);
    // What the pattern language offers, where the hint sends the operator: the field's
    // tool tip and the page's "HILFE".
    const QString help = date ? QStringLiteral("d, dd Tag; m, mm Monat; yy, yyyy Jahr; \"Text\" wird übernommen; "
                                               "/ wird zum Datumstrennzeichen")
                              : QStringLiteral("h, hh Stunde; n, nn (oder m, mm nach der Stunde) Minute; s, ss "
                                               "Sekunde; \"Text\" wird übernommen; : wird zum Zeittrennzeichen");
    edit->setToolTip(help);
    auto* helpButton = new QPushButton(QStringLiteral("&HILFE"), page);
    helpButton->setObjectName(date ? QStringLiteral("BtnHelpDate") : QStringLiteral("BtnHelpTime"));
    // Otherwise the help button would become the default button while it has the focus, and Enter
    // would open the help instead of pressing OK.
    helpButton->setAutoDefault(false);
    // The text is captured by value because the click comes long after this method has returned.
    connect(helpButton, &QPushButton::clicked, this,
            [help] { VLMessageDlg(help, mtInformation, {mbOK}, 0); });
    auto* column = new QVBoxLayout(page);
    column->addWidget(head);
    auto* row = new QHBoxLayout;
    row->addWidget(label(page, QStringLiteral("&Format"), edit));
    row->addWidget(edit, 1);
    row->addWidget(helpButton);
    column->addLayout(row);
    column->addWidget(hint);
    column->addStretch(1);
    if (date) {
        LabelDate = head;
        EditELDateFormat = edit;
        EditELDateFormat->setObjectName(QStringLiteral("EditELDateFormat"));
        fDateCaption = caption;
    } else {
        LabelTime = head;
        EditELTimeFormat = edit;
        EditELTimeFormat->setObjectName(QStringLiteral("EditELTimeFormat"));
        fTimeCaption = caption;
    }
    return page;
}

// Keeps the notebook index under the page kind, so pages may be added in any order: Abst is added
// sixth in the header wizard and gets index 5, Separator second in the record wizard and gets
// index 1. A kind that was not added looks up as 0, the page added first.
void TCnvEditWizardForm::AddPage(TCnvWizardPage kind, QWidget* page)
{
    fPageIndex.insert(int(kind), Notebook->addWidget(page));
}

// ------------------------------------------------------------------ the mechanism

const TCnvWizardVar* TCnvEditWizardForm::SelectedVar() const
{
    // currentRow is -1 while nothing is selected; callers must expect null.
    const int i = ListBoxVariable->currentRow();
    return i >= 0 && i < int(fVars.size()) ? &fVars[size_t(i)] : nullptr;
}

void TCnvEditWizardForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show event comes from the window system, for instance when the window is
    // restored. Loading again then would throw away what the operator has typed.
    if (!e->spontaneous())
        FormShow();
}

void TCnvEditWizardForm::FormShow()
{
    Notebook->setCurrentIndex(fPageIndex.value(int(TCnvWizardPage::Variable)));
    ListBoxVariable->setCurrentRow(0);
    BtnOK->hide();
    BtnNext->show();
    BtnPrev->setEnabled(false);
    BtnNext->setDefault(true);
    // Must come before SetCnvData, which starts from the current field contents and would
    // otherwise pick up the separator left from the last run.
    BeforeSetCnvData();
    SetCnvData();
    ListBoxVariable->setFocus();
}

// Selects the row of the element's variable, or the first row when its code is not in the list,
// and fills the fields from CnvData.
void TCnvEditWizardForm::SetCnvData()
{
    const int i = CnvWizard_IndexOfCode(fVars, CnvData.iType);
    ListBoxVariable->setCurrentRow(i >= 0 ? i : 0);
    // Load starts from the present field contents, so whatever it does not set keeps its value
    // when SetInput writes everything back.
    TCnvWizardInput input = Input();
    CnvWizard_Load(CnvData, fVars, input);
    SetInput(input);
    // Remembers which row the loaded values belong to; NextStep compares against it. fLoaded is
    // the copy that done puts back when the dialog is not ended with OK.
    EditIndex = ListBoxVariable->currentRow();
    fLoaded = CnvData;
}

// Opens the page of the selected variable and prepares its fields. The unit box has to be refilled
// before SetInput, which drops a unit index the box has no entry for.
void TCnvEditWizardForm::NextStep()
{
    const TCnvWizardVar* var = SelectedVar();
    if (!var)
        return;
    BtnNext->hide();
    BtnPrev->setEnabled(true);
    BtnOK->show();
    BtnOK->setDefault(true);
    BoxELUnit->clear();
    Notebook->setCurrentIndex(fPageIndex.value(int(var->Page)));
    if (var->Page == TCnvWizardPage::Options)
        LabelOptions->setText(QString::fromUtf8(var->Caption));
    else if (var->Page == TCnvWizardPage::Date)
        LabelDate->setText(var->Caption ? QString::fromUtf8(var->Caption) : fDateCaption);
    else if (var->Page == TCnvWizardPage::Time)
        LabelTime->setText(var->Caption ? QString::fromUtf8(var->Caption) : fTimeCaption);
    ShowOptions(var->Shown);
    BoxELUnit->addItems(CnvWizard_Units(*var));
    const int index = ListBoxVariable->currentRow();
    TCnvWizardInput input = Input();
    // Another variable than the loaded one starts from its defaults, each time it is opened, as
    // EditIndex stays on the loaded row. With row 4 loaded, choosing row 7 sets defaults, while
    // choosing row 4 keeps the fields. There only the unit is looked up again from CnvData,
    // because refilling the box lost the selection.
    if (index != EditIndex)
        CnvWizard_SetDefaults(*var, input);
    else
        input.UnitIndex = CnvWizard_UnitIndex(*var, CnvData.iUnit);
    SetInput(input);
    // CnvData changes already here, before OK; this is why done needs fLoaded to undo it.
    CnvData.iType = var->Code;
    // A negative FixedUnit means that the variable does not prescribe a unit.
    if (var->FixedUnit >= 0)
        CnvData.iUnit = var->FixedUnit;
    // Pages without a field of their own to start in, such as the options page, return null and
    // leave the focus alone.
    if (QWidget* focus = FocusOf(var->Page))
        focus->setFocus();
}

// Returns to the list without touching the fields or CnvData; the next NextStep decides whether
// the fields are kept or set to defaults.
void TCnvEditWizardForm::BtnPrevClick()
{
    Notebook->setCurrentIndex(fPageIndex.value(int(TCnvWizardPage::Variable)));
    BtnOK->hide();
    BtnNext->show();
    BtnNext->setDefault(true);
    BtnPrev->setEnabled(false);
    ListBoxVariable->setFocus();
}

// Without a selected variable CnvData stays as it is.
void TCnvEditWizardForm::GetCnvData()
{
    if (const TCnvWizardVar* var = SelectedVar())
        CnvWizard_Store(*var, Input(), fAltAlways, CnvData);
}

// Every end of the dialog passes here, as QDialog's reject, used by Escape and the close box,
// calls done too. CnvData is settled before QDialog::done, so the caller finds the final element
// when the dialog returns.
void TCnvEditWizardForm::done(int result)
{
    if (result == mrOk) {
        // The two number fields must finish their input before GetCnvData reads their values.
        EditELLen->FinishInput();
        EditELPrec->FinishInput();
        GetCnvData();
    } else {
        CnvData = fLoaded;
    }
    // No row matches -1, so the row of this element cannot be taken for that of the next before
    // SetCnvData sets it anew.
    EditIndex = -1;
    QDialog::done(result);
}

QWidget* TCnvEditWizardForm::FocusOf(TCnvWizardPage kind) const
{
    switch (kind) {
    case TCnvWizardPage::Text: return EditText;
    case TCnvWizardPage::Date: return EditELDateFormat;
    case TCnvWizardPage::Time: return EditELTimeFormat;
    default: return nullptr;
    }
}

// Shows the rows whose bit is in the mask, and a group only if at least one of its options is.
// With coAlign | coLen, the alignment group and the width row appear, while the values group
// vanishes whole. Hidden fields keep their contents and are still read by Input.
void TCnvEditWizardForm::ShowOptions(unsigned shown)
{
    for (auto it = fOptionRows.cbegin(); it != fOptionRows.cend(); ++it)
        it.value()->setVisible(shown & it.key());
    GroupELAlign->setVisible(shown & coAlign);
    GroupFormat->setVisible(shown & (coLen | coPrec | coFill | coAlt));
    GroupValues->setVisible(shown & (coUnit | coSensor));
}

// Collects all fields, visible or not. Align is 1 for right and 0 otherwise, even when neither
// button is checked; a combo box without a selection gives -1. ReadExtra comes last and adds the
// fields of the derived wizard.
TCnvWizardInput TCnvEditWizardForm::Input() const
{
    TCnvWizardInput in;
    in.Text = EditText->text();
    in.DateFormat = EditELDateFormat->text();
    in.TimeFormat = EditELTimeFormat->text();
    in.Len = EditELLen->ValueInteger();
    in.Prec = EditELPrec->ValueInteger();
    in.Align = RadioELRight->isChecked() ? 1 : 0;
    in.UnitIndex = BoxELUnit->currentIndex();
    in.Sensor = BoxELSensor->currentIndex();
    in.Fill = EditELFill->text();
    in.Alt = EditELAlt->text();
    ReadExtra(in);
    return in;
}

void TCnvEditWizardForm::SetInput(const TCnvWizardInput& in)
{
    EditText->setText(in.Text);
    EditELDateFormat->setText(in.DateFormat);
    EditELTimeFormat->setText(in.TimeFormat);
    EditELLen->SetInteger(in.Len);
    EditELPrec->SetInteger(in.Prec);
    (in.Align == 0 ? RadioELLeft : RadioELRight)->setChecked(true);
    // An index past the end clears the selection: with 2 units, index 1 is selected and index 2
    // becomes -1. A negative index passes through and selects nothing either.
    BoxELUnit->setCurrentIndex(in.UnitIndex < BoxELUnit->count() ? in.UnitIndex : -1);
    // Here both ends are checked, so anything outside 0 to 7 leaves no sensor selected.
    BoxELSensor->setCurrentIndex(in.Sensor >= 0 && in.Sensor < BoxELSensor->count() ? in.Sensor : -1);
    EditELFill->setText(in.Fill);
    EditELAlt->setText(in.Alt);
    WriteExtra(in);
}
