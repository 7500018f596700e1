/*
 * Edits one analog input channel through a TProbeSenAIData record. showEvent fills the controls
 * from ProbeSenAIPreset, and done collects them again and hands them to ProbeSenAIApply. The
 * caller must set pSensor and bSaveAvailable before each showing, since the same dialog can serve
 * one channel after another. CheckBoxSave is not part of the record, so the caller reads it from
 * the control.
 */
#include "OptionsSenAIDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ProbeDecl.h"
#include "ProbeSenOptions.h"
#include "VLCodePage.h"
#include "VLEditComp.h"
#include "VLString.h"

TOptionsSenAIDlgForm::TOptionsSenAIDlgForm(QWidget* parent)
    : TProbeDialog(parent, "OptionsSenAIDlgForm", QStringLiteral("Einstellungen"))
{
    auto* top = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    EditAlias = new QLineEdit(this);
    EditAlias->setObjectName(QStringLiteral("EditAlias"));
    EditAlias->setMaxLength(15);
    EditComma = new QSpinBox(this);
    EditComma->setObjectName(QStringLiteral("EditComma"));
    EditComma->setRange(0, 7);
    EditRangeMin = new TVLEdit(this);
    EditRangeMin->setObjectName(QStringLiteral("EditRangeMin"));
    EditRangeMin->SetEditType(etFloat);
    EditRangeMax = new TVLEdit(this);
    EditRangeMax->setObjectName(QStringLiteral("EditRangeMax"));
    EditRangeMax->SetEditType(etFloat);
    EditAliasUnit = new QLineEdit(this);
    EditAliasUnit->setObjectName(QStringLiteral("EditAliasUnit"));
    EditAliasUnit->setMaxLength(5);
    AddRows(g, {{"&Name Messkanal", EditAlias},
                {"&Auflösung", EditComma},
                {"Messbereich von:", EditRangeMin},
                {"bis:", EditRangeMax},
                {"&Einheit Messbereich", EditAliasUnit}});
    // Row 1 is the place of "&Auflösung" in the list above; a row inserted before it would have to
    // move this label too.
    g->addWidget(new QLabel(QStringLiteral("Stellen"), this), 1, 2);
    top->addLayout(g);
    CheckBoxAbstich = new QCheckBox(QStringLiteral("Messwerk als Abstich bzgl. ROK anzeigen"), this);
    CheckBoxAbstich->setObjectName(QStringLiteral("CheckBoxAbstich"));
    CheckBoxAbstich->setToolTip(
        QStringLiteral("Bei \"Abstich bzgl. ROK\" erfolgen alle Berechnungen in der Einheit Meter (m). "));
    connect(CheckBoxAbstich, &QCheckBox::clicked, this, &TOptionsSenAIDlgForm::AbstichClicked);
    top->addWidget(CheckBoxAbstich);
    CheckBoxSave = new QCheckBox(QStringLiteral("Einstellungen in &Sonde speichern"), this);
    CheckBoxSave->setObjectName(QStringLiteral("CheckBoxSave"));
    top->addWidget(CheckBoxSave);
    AddButtons(top);
}

void TOptionsSenAIDlgForm::showEvent(QShowEvent* e)
{
    TProbeDialog::showEvent(e);
    // Without a channel the controls keep their previous contents, and done writes nothing.
    if (!pSensor)
        return;
    const TProbeSenAIData d = ProbeSenAIPreset(*pSensor);
    setWindowTitle(QStringLiteral("Einstellungen ") + STR_Sensor(pSensor->iSensorID));
    EditAlias->setText(d.Name);
    EditAliasUnit->setText(d.AliasUnit);
    // The unit is locked while the channel is shown as depth to water, matching what
    // AbstichClicked does on a click.
    EditAliasUnit->setEnabled(!d.Abstich);
    EditRangeMin->SetFloat(d.RangeMin);
    EditRangeMax->SetFloat(d.RangeMax);
    EditComma->setValue(d.Comma);
    CheckBoxAbstich->setChecked(d.Abstich);
    CheckBoxSave->setVisible(bSaveAvailable);
    // A hidden box is also unchecked, so a caller that reads it finds no wish to save.
    CheckBoxSave->setChecked(bSaveAvailable);
    adjustSize();
    EditComma->setFocus();
}

// Depth to water is calculated in metres, so checking the box forces the unit to "m". Unchecking
// brings back the unit of the read record, cut to the five characters the field takes; a unit
// typed before the switch is lost.
void TOptionsSenAIDlgForm::AbstichClicked()
{
    if (CheckBoxAbstich->isChecked()) {
        EditAliasUnit->setText(QStringLiteral("m"));
        EditAliasUnit->setEnabled(false);
    } else {
        EditAliasUnit->setEnabled(true);
        EditAliasUnit->setText(pSensor ? CP_ToUnicode(pSensor->READ.ALIAS.sAliasUnit).left(5) : QString());
    }
}

void TOptionsSenAIDlgForm::done(int result)
{
    // The channel is written before the base class closes the dialog, so it is already up to date
    // when exec returns.
    if (result == VLPrb::ResultOK && pSensor) {
        TProbeSenAIData d;
        d.Name = EditAlias->text();
        d.AliasUnit = EditAliasUnit->text();
        d.RangeMin = EditRangeMin->ValueFloat();
        d.RangeMax = EditRangeMax->ValueFloat();
        d.Comma = EditComma->value();
        d.Abstich = CheckBoxAbstich->isChecked();
        ProbeSenAIApply(*pSensor, d);
    }
    TProbeDialog::done(result);
}
