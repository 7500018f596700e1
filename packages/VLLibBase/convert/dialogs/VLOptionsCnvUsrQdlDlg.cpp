/*
 * Edits how the user-defined export names its output file, where it puts it and how depth-to-water
 * values are computed. All controls stand directly in the body of the frame, without tab pages.
 * SetData and GetData carry the options between Data and the controls. FormShow then hides the two
 * naming groups when fOnline is set, which changes what is visible but not what is stored.
 */
#include "VLOptionsCnvUsrQdlDlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TOptionsCnvUsrQdlDlgForm::TOptionsCnvUsrQdlDlgForm(QWidget* owner)
    : TVLOptionsCnvDlgOf(owner, "OptionsCnvUsrQdlDlgForm", QStringLiteral("Einstellungen Konvertierung in eigenes Textformat"))
{
    auto* target = new QGroupBox(QStringLiteral("Zieldatei"), this);
    target->setObjectName(QStringLiteral("PartDst"));
    auto* targetColumn = new QVBoxLayout(target);
    auto* radios = new QHBoxLayout;
    // OPT_RadioGroup numbers the entries by position, so NameOptions is 0 to 3 from top to bottom
    // and NameInput is 0 or 1. Moving an entry would change the meaning of options already stored.
    RadioName = OPT_RadioGroup(target, "RadioName", QStringLiteral("Name"),
                               {QStringLiteral("= Name der A&ufzeichnung"), QStringLiteral("= Name der &Messtelle"),
                                QStringLiteral("= Name des Mess&feldes"), QStringLiteral("Automatisch")});
    RadioInput = OPT_RadioGroup(target, "RadioInput", QStringLiteral("Eingabe"),
                                {QStringLiteral("vor &Ausführung eingeben"), QStringLiteral("V&orgabe verwenden")});
    radios->addWidget(RadioName);
    // The group with two entries stays at the top at its own height; without the alignment it
    // would be stretched to the height of its neighbour with four.
    radios->addWidget(RadioInput, 0, Qt::AlignTop);
    targetColumn->addLayout(radios);
    auto* presets = new QGroupBox(QStringLiteral("Vorgaben"), target);
    presets->setObjectName(QStringLiteral("GroupPresets"));
    auto* presetColumn = new QVBoxLayout(presets);
    EditAsciiExt = new QLineEdit(presets);
    EditAsciiExt->setObjectName(QStringLiteral("EditAsciiExt"));
    // The limit also holds for setText: a stored extension of four characters such as "text"
    // appears as "tex", and GetData stores it that way.
    EditAsciiExt->setMaxLength(3);
    EditAsciiExt->setFixedWidth(48);
    auto* ext = new QHBoxLayout;
    auto* extLabel = new QLabel(QStringLiteral("&Endung"), presets);
    extLabel->setBuddy(EditAsciiExt);
    ext->addWidget(extLabel);
    ext->addWidget(EditAsciiExt);
    ext->addStretch(1);
    presetColumn->addLayout(ext);
    presetColumn->addWidget(PathRow(presets, QStringLiteral("&Verzeichnis")));
    targetColumn->addWidget(presets);
    Body()->addWidget(target);

    auto* prsPart = new QGroupBox(QStringLiteral("Ausgabeformat: Pegel-/Drucksensoren"), this);
    prsPart->setObjectName(QStringLiteral("PartPrs"));
    auto* prsColumn = new QVBoxLayout(prsPart);
    CheckBoxTOCSection = OPT_TOCSectionBox(prsPart, prsColumn);
    Body()->addWidget(prsPart);
}

void TOptionsCnvUsrQdlDlgForm::SetData()
{
    RadioName->SetValue(Data.NameOptions);
    RadioInput->SetValue(Data.NameInput);
    EditAsciiExt->setText(Data.Extension);
    EditPath->setText(Data.Path);
    CheckBoxTOCSection->setChecked(Data.TOCSection);
}

void TOptionsCnvUsrQdlDlgForm::GetData()
{
    // The groups answer while hidden too, so with fOnline set the naming options go back as
    // SetData put them in.
    Data.NameOptions = RadioName->Value();
    Data.NameInput = RadioInput->Value();
    Data.Extension = EditAsciiExt->text();
    Data.Path = EditPath->text();
    Data.TOCSection = CheckBoxTOCSection->isChecked();
}

void TOptionsCnvUsrQdlDlgForm::FormShow()
{
    TVLOptionsCnvDlg::FormShow();
    // Visibility is set on each showing and in both directions, so the groups come back when
    // fOnline is no longer set.
    RadioName->setVisible(!fOnline);
    RadioInput->setVisible(!fOnline);
}
