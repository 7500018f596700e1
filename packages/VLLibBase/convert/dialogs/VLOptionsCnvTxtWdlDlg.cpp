/*
 * Edits the text export options of logger recordings, in two variants that differ in the look
 * handed to the shared text pages. The constructor turns AViewer into such a look, builds the
 * shared pages from it and adds a page for analog and digital inputs. SetData and GetData then
 * carry the same fields of Data to the controls and back. The variant matters during construction
 * only; the data methods do not ask for it.
 */
#include "VLOptionsCnvTxtWdlDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

TVLCnvTextLook look(bool AViewer)
{
    TVLCnvTextLook l;
    // Both variants go without the extension field and the section check box, which is why SetData
    // and GetData of this dialog leave those two controls alone.
    l.WithExtension = false;
    l.WithTOCSection = false;
    // The viewer's variant keeps the defaults of TVLCnvTextLook for everything else; the
    // assignments below apply to the other variant only.
    if (AViewer)
        return l;
    l.ErrTextMax = 0;
    l.PathLabel = QStringLiteral("&Verzeichnis für Ausgabe");
    l.PrsPart = QStringLiteral("Pegel-/Drucksensoren");
    l.SenPart = QStringLiteral("Andere Sensoren in Sonden");
    l.DateMask = VLMask::DateComma;
    l.LowByte = false;
    return l;
}

// A number field with its caption and the unit note behind it.
void numRow(QGridLayout* grid, int row, QWidget* parent, const QString& caption, TVLEdit* edit, const QString& note)
{
    auto* label = new QLabel(caption, parent);
    // The buddy makes the Alt key of the caption lead to the edit itself, although the grid
    // receives the edit's parent.
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    // OPT_NumField returns the edit inside a small row widget that also holds the arrows. The grid
    // must take that row: adding the edit alone would pull it out and leave its arrows behind.
    grid->addWidget(edit->parentWidget(), row, 1);
    if (!note.isEmpty())
        grid->addWidget(new QLabel(note, parent), row, 2);
}

}  // namespace

TOptionsCnvTxtWdlDlgForm::TOptionsCnvTxtWdlDlgForm(QWidget* owner, bool AViewer)
    : TVLOptionsCnvDlgOf(owner, "OptionsCnvTxtWdlDlgForm",
                         QStringLiteral("Einstellungen Textformat Konvertierung (WDL-Daten)"))
{
    BuildTextPages(*this, look(AViewer));

    TabSen = AddPage("TabSen", QStringLiteral("&Eingänge"));
    auto* column = new QVBoxLayout(TabSen);
    auto* analog = new QGroupBox(QStringLiteral("Analog-IN"), TabSen);
    analog->setObjectName(QStringLiteral("PartAI"));
    auto* analogGrid = new QGridLayout(analog);
    EditAILen = OPT_NumField(analog, "EditAILen");
    EditAIPrec = OPT_NumField(analog, "EditAIPrec");
    numRow(analogGrid, 0, analog, QStringLiteral("&Länge"), EditAILen, QStringLiteral("Stellen (inkl. Komma)"));
    numRow(analogGrid, 1, analog, QStringLiteral("&Auflösung"), EditAIPrec, QStringLiteral("Stellen"));
    // The empty column 3 takes the surplus width, so that caption, field and note stay close
    // together on the left.
    analogGrid->setColumnStretch(3, 1);
    column->addWidget(analog);
    auto* digital = new QGroupBox(QStringLiteral("Digital-IN"), TabSen);
    digital->setObjectName(QStringLiteral("PartDI"));
    auto* digitalGrid = new QGridLayout(digital);
    CheckBoxDI = new QCheckBox(QStringLiteral("&Konvertierung durchführen"), digital);
    CheckBoxDI->setObjectName(QStringLiteral("CheckBoxDI"));
    CheckBoxDIVal = new QCheckBox(QStringLiteral("Als &Digitalwert ausgeben (0/1)"), digital);
    CheckBoxDIVal->setObjectName(QStringLiteral("CheckBoxDIVal"));
    EditDILen = OPT_NumField(digital, "EditDILen");
    // Both check boxes span the three columns used by the number row below, so their long texts do
    // not widen the caption column.
    digitalGrid->addWidget(CheckBoxDI, 0, 0, 1, 3);
    digitalGrid->addWidget(CheckBoxDIVal, 1, 0, 1, 3);
    numRow(digitalGrid, 2, digital, QStringLiteral("&Länge"), EditDILen, QString());
    digitalGrid->setColumnStretch(3, 1);
    column->addWidget(digital);
    column->addStretch(1);
}

void TOptionsCnvTxtWdlDlgForm::SetData()
{
    // The shared text options go through SetText; the lines after it cover the folder and the
    // inputs page.
    SetText(Data);
    EditPath->setText(Data.Path);
    EditAILen->SetInteger(Data.AILen);
    EditAIPrec->SetInteger(Data.AIPrec);
    CheckBoxDI->setChecked(Data.DI);
    CheckBoxDIVal->setChecked(Data.DIVal);
    EditDILen->SetInteger(Data.DILen);
}

void TOptionsCnvTxtWdlDlgForm::GetData()
{
    GetText(Data);
    Data.Path = EditPath->text();
    Data.AILen = EditAILen->ValueInteger();
    Data.AIPrec = EditAIPrec->ValueInteger();
    Data.DI = CheckBoxDI->isChecked();
    // The digital value option and the length are stored even when CheckBoxDI is unchecked, so
    // they are still there when the conversion is switched on again.
    Data.DIVal = CheckBoxDIVal->isChecked();
    Data.DILen = EditDILen->ValueInteger();
}

void TOptionsCnvTxtWdlDlgForm::FormShow()
{
    TVLOptionsCnvDlg::FormShow();
    Pages->setCurrentIndex(0);
}
