/*
 * Edits one set of text export options for probe recordings, held in Data. The constructor builds
 * the shared text pages and then adds the page of the analog inputs. SetData copies Data into the
 * controls and GetData copies the controls back into Data, so an option added to one needs its
 * counterpart in the other. FormShow settles which page is in front.
 */
#include "VLOptionsCnvTxtQdlDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TOptionsCnvTxtQdlDlgForm::TOptionsCnvTxtQdlDlgForm(QWidget* owner)
    : TVLOptionsCnvDlgOf(owner, "OptionsCnvTxtQdlDlgForm",
                         QStringLiteral("Einstellungen Textformat Konvertierung (Sonden/Korvan-Daten)"))
{
    // This call must come before SetData or GetData run: they use EditAsciiExt, EditPath and
    // CheckBoxTOCSection without a null check. The look passed here therefore has to keep the
    // extension field and the section check box.
    BuildTextPages(*this, TVLCnvTextLook{});

    TabKRV = AddPage("TabKRV", QStringLiteral("&Korvan"));
    auto* column = new QVBoxLayout(TabKRV);
    auto* part = new QGroupBox(QStringLiteral("Ausgabeformat: Analog-Eingänge"), TabKRV);
    part->setObjectName(QStringLiteral("PartAI"));
    auto* grid = new QGridLayout(part);
    grid->addWidget(new QLabel(QStringLiteral("Einheiten"), part), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Länge"), part), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Auflösung"), part), 0, 3);
    EditAILen = OPT_NumField(part, "EditAILen");
    EditAIPrec = OPT_NumField(part, "EditAIPrec");
    // The full-scale row has a fixed label where the other two rows have a unit box, so Data holds
    // a length and a precision for it here but no unit.
    auto* asSensor = new QLabel(QStringLiteral("wie Sensoreinstell."), part);
    OPT_UnitRow(grid, 1, part, QStringLiteral("&Endwerte"), asSensor, EditAILen, EditAIPrec);
    // 224, and 232 further down, are the sensor ids from which the boxes fill their unit lists;
    // the same id later translates between list position and unit id.
    BoxADIUnit = new TVLUnitBox(part, "BoxADIUnit", 224);
    EditADILen = OPT_NumField(part, "EditADILen");
    EditADIPrec = OPT_NumField(part, "EditADIPrec");
    OPT_UnitRow(grid, 2, part, QStringLiteral("AI (Str&om)"), BoxADIUnit, EditADILen, EditADIPrec);
    BoxAdvUnit = new TVLUnitBox(part, "BoxAdvUnit", 232);
    EditADVLen = OPT_NumField(part, "EditADVLen");
    EditADVPrec = OPT_NumField(part, "EditADVPrec");
    OPT_UnitRow(grid, 3, part, QStringLiteral("AI (S&pannung)"), BoxAdvUnit, EditADVLen, EditADVPrec);
    column->addWidget(part);
    AIMode = OPT_AIModeGroup(TabKRV);
    column->addWidget(AIMode);
    column->addStretch(1);
}

void TOptionsCnvTxtQdlDlgForm::SetData()
{
    SetText(Data);
    EditAsciiExt->setText(Data.Extension);
    EditPath->setText(Data.Path);
    CheckBoxTOCSection->setChecked(Data.TOCSection);
    EditAILen->SetInteger(Data.AILen);
    EditAIPrec->SetInteger(Data.AIPrec);
    BoxADIUnit->SetUnitID(Data.ADIUnit);
    EditADILen->SetInteger(Data.ADILen);
    EditADIPrec->SetInteger(Data.ADIPrec);
    BoxAdvUnit->SetUnitID(Data.ADVUnit);
    EditADVLen->SetInteger(Data.ADVLen);
    EditADVPrec->SetInteger(Data.ADVPrec);
    // A code that the group does not know selects its first entry: 3 is not among 0, 1, 2 and 5,
    // so it shows as code 0, and GetData then stores 0.
    AIMode->SetValue(Data.AIMode);
}

void TOptionsCnvTxtQdlDlgForm::GetData()
{
    GetText(Data);
    Data.Extension = EditAsciiExt->text();
    Data.Path = EditPath->text();
    Data.TOCSection = CheckBoxTOCSection->isChecked();
    Data.AILen = EditAILen->ValueInteger();
    Data.AIPrec = EditAIPrec->ValueInteger();
    // What is stored is the unit id and not the position in the list, the counterpart of SetUnitID
    // above.
    Data.ADIUnit = BoxADIUnit->UnitID();
    Data.ADILen = EditADILen->ValueInteger();
    Data.ADIPrec = EditADIPrec->ValueInteger();
    Data.ADVUnit = BoxAdvUnit->UnitID();
    Data.ADVLen = EditADVLen->ValueInteger();
    Data.ADVPrec = EditADVPrec->ValueInteger();
    Data.AIMode = AIMode->Value();
}

void TOptionsCnvTxtQdlDlgForm::FormShow()
{
    TVLOptionsCnvDlg::FormShow();
    Pages->setCurrentIndex(0);
}
