/*
 * Builds the element options dialog in code and moves one element's look between Data and the
 * controls. showEvent runs FormShow, so Data has to be set before the dialog is shown. Closing
 * runs through done, and only an accepted result lets GetData write the controls back; after a
 * cancel Data is still what the caller put in. The ids of the symbol buttons tie both directions
 * together: an id is the stored symbol number minus one.
 */
#include "OptionsGrpDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ProbeGraphWidthBox.h"
#include "VLColorPickerButton.h"
#include "VLGraphDecl.h"

TOptionsGrpDlgForm::TOptionsGrpDlgForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionsGrpDlgForm"));
    setWindowTitle(QStringLiteral("Grafik Einstellungen"));
    auto* v = new QVBoxLayout(this);
    auto* head = new QWidget(this);
    auto* hv = new QVBoxLayout(head);
    // Nothing in this class gives the two head labels a text; they are public so that the opener
    // can name the element in them.
    LabelSensor = new QLabel(head);
    LabelSensor->setObjectName(QStringLiteral("LabelSensor"));
    QFont bold = LabelSensor->font();
    bold.setBold(true);
    LabelSensor->setFont(bold);
    LabelMode = new QLabel(head);
    LabelMode->setObjectName(QStringLiteral("LabelMode"));
    hv->addWidget(LabelSensor);
    hv->addWidget(LabelMode);
    v->addWidget(head);

    auto* g = new QGridLayout;
    ColorPicker = new TVLColorPickerButton(this);
    ColorPicker->setObjectName(QStringLiteral("ColorPicker"));
    ColorPicker->SetShowSystemColors(false);
    // The default colours and a colour of the operator's own beside the table's.
    ColorPicker->SetDefaultText(QStringLiteral("Standardfarben"));
    ColorPicker->SetCustomText(QStringLiteral("weitere Farben"));
    ComboBoxWidth = new TProbeGraphWidthBox(this);
    ComboBoxWidth->setObjectName(QStringLiteral("ComboBoxWidth"));
    auto* lc = new QLabel(QStringLiteral("&Farbe"), this);
    lc->setBuddy(ColorPicker);
    auto* lw = new QLabel(QString::fromUtf8("&Stärke"), this);
    lw->setBuddy(ComboBoxWidth);
    g->addWidget(lc, 0, 0);
    g->addWidget(ColorPicker, 0, 1);
    g->addWidget(lw, 1, 0);
    g->addWidget(ComboBoxWidth, 1, 1);
    v->addLayout(g);

    auto* dots = new QGroupBox(QStringLiteral("&Werte anzeigen als"), this);
    auto* dg = new QGridLayout(dots);
    RadioGroupDots = new QButtonGroup(this);
    static const char* const kDots[] = {"&1) Pixel",         "&2) Punkt",        "&3) Kreis", "&4) Quadrat",
                                        "&5) Kreuz +",       "&6) Kreuz X",      "&7) Dreieck oben",
                                        "&8) Dreieck unten", "&9) Raute",        "&0) Fadenkreuz"};
    // The button id is the index in kDots, and FormShow and GetData both compute with it, so
    // reordering the texts changes the meaning of stored elements. The grid fills column by
    // column, five to a column: index 7 lands in row 2 of column 1.
    for (int i = 0; i < 10; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(kDots[i]), dots);
        RadioGroupDots->addButton(r, i);
        dg->addWidget(r, i % 5, i / 5);
    }
    v->addWidget(dots);
    CheckBoxLines = new QCheckBox(QStringLiteral("mit Linien &verbinden"), this);
    CheckBoxLines->setObjectName(QStringLiteral("CheckBoxLines"));
    CheckBoxBigSym = new QCheckBox(QString::fromUtf8("&Große Symbole verwenden"), this);
    CheckBoxBigSym->setObjectName(QStringLiteral("CheckBoxBigSym"));
    v->addWidget(CheckBoxLines);
    v->addWidget(CheckBoxBigSym);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Abbruch"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(buttons);
}

void TOptionsGrpDlgForm::showEvent(QShowEvent* e)
{
    FormShow();
    QDialog::showEvent(e);
}

void TOptionsGrpDlgForm::FormShow()
{
    ColorPicker->SetSelectionColor(TColor(Data.iColor));
    ComboBoxWidth->setCurrentIndex(Data.iLineID >= 0 && Data.iLineID <= 6 ? Data.iLineID : 0);
    // Symbol numbers 2 to 10 select the buttons 1 to 9. Number 1 and anything out of range select
    // button 0, so button() is never asked for an id it does not have, which would return a null
    // pointer.
    RadioGroupDots->button(Data.iDotID >= 2 && Data.iDotID <= 10 ? Data.iDotID - 1 : 0)->setChecked(true);
    CheckBoxLines->setChecked(Data.iOptions & GRAPH_OPT_LINES);
    CheckBoxBigSym->setChecked(Data.iOptions & GRAPH_OPT_BIGSYM);
}

// Rebuilds the option bits instead of changing single ones: the check mark is carried over from
// the old value, lines and big symbols come from the controls, and any other bit is dropped. With
// button 0 chosen and the lines box empty, iDotID becomes 1 and the lines bit is set all the same.
void TOptionsGrpDlgForm::GetData()
{
    Data.iColor = ColorPicker->SelectionColor();
    Data.iLineID = qMax(0, ComboBoxWidth->currentIndex());
    const int dot = qMax(0, RadioGroupDots->checkedId());
    Data.iDotID = dot + 1;
    // Single pixels are only seen joined.
    const bool lines = CheckBoxLines->isChecked() || dot == 0;
    Data.iOptions = (Data.iOptions & GRAPH_OPT_CHECKED) | (lines ? GRAPH_OPT_LINES : 0) |
                    (CheckBoxBigSym->isChecked() ? GRAPH_OPT_BIGSYM : 0);
}

// accept and reject of QDialog both end here, so this one place covers the buttons and the
// keyboard. Data is filled before the base call, because that call closes the dialog and reports
// the result to the caller.
void TOptionsGrpDlgForm::done(int result)
{
    if (result == QDialog::Accepted)
        GetData();
    QDialog::done(result);
}
