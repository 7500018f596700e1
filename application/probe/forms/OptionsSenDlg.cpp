/*
 * Edits the name, display unit and decimals of one ordinary channel. showEvent rebuilds the unit
 * list for fSensorID, so that field and fUnitID must be set before the dialog is shown. On OK only
 * the unit is translated back into a field; name, decimals and the save choice stay in their
 * controls for the caller.
 */
#include "OptionsSenDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ProbeDecl.h"
#include "VLSetOfPrb.h"
#include "VLString.h"

TOptionsSenDlgForm::TOptionsSenDlgForm(QWidget* parent, bool okDefault)
    : TProbeDialog(parent, "OptionsSenDlgForm", QStringLiteral("Einstellungen"))
{
    auto* top = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    EditAlias = new QLineEdit(this);
    EditAlias->setObjectName(QStringLiteral("EditAlias"));
    EditAlias->setMaxLength(16);
    ComboBoxUnit = new QComboBox(this);
    ComboBoxUnit->setObjectName(QStringLiteral("ComboBoxUnit"));
    EditComma = new QSpinBox(this);
    EditComma->setObjectName(QStringLiteral("EditComma"));
    EditComma->setRange(0, 9);
    AddRows(g, {{"&Name", EditAlias}, {"&Einheit", ComboBoxUnit}, {"&Auflösung", EditComma}});
    g->addWidget(new QLabel(QStringLiteral("Stellen"), this), 2, 2);
    top->addLayout(g);
    CheckSave = new QCheckBox(QStringLiteral("Einstellungen in &Sonde speichern"), this);
    CheckSave->setObjectName(QStringLiteral("CheckSave"));
    top->addWidget(CheckSave);
    AddButtons(top, okDefault);
}

void TOptionsSenDlgForm::showEvent(QShowEvent* e)
{
    TProbeDialog::showEvent(e);
    QStringList units;
    SET_UnitOfSensor(fSensorID, units);
    ComboBoxUnit->clear();
    ComboBoxUnit->addItems(units);
    // The combo box position stands for the unit, so the list must keep the order SET_UnitOfSensor
    // gave it.
    ComboBoxUnit->setCurrentIndex(SET_IndexOfUnitID(fSensorID, fUnitID));
    setWindowTitle(QStringLiteral("Einstellungen ") + STR_Sensor(fSensorID));
    CheckSave->setVisible(bSaveAvailable);
    CheckSave->setChecked(false);
    adjustSize();
    ComboBoxUnit->setFocus();
}

void TOptionsSenDlgForm::done(int result)
{
    // With nothing selected the index is -1 and is raised to 0, the first unit. After a cancel
    // fUnitID keeps the caller's value.
    if (result == VLPrb::ResultOK)
        fUnitID = SET_UnitIDOfSensor(fSensorID, quint8(qMax(0, ComboBoxUnit->currentIndex())));
    TProbeDialog::done(result);
}
