/*
 * Lets the user choose between an alarm pulse and a permanently set output. The caller's Mode and
 * PulseWidth are copied into the widgets when the dialog is shown, and done copies them back only
 * after a valid length and a Yes. Cancelling leaves both fields as they were.
 */
#include "AlarmPortOptionsDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ProbeFormParts.h"
#include "VLEditComp.h"

TAlarmPortOptionsDlgForm::TAlarmPortOptionsDlgForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AlarmPortOptionsDlgForm"));
    setWindowTitle(QStringLiteral("Alarmausgang"));
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    RadioBtnAlarmPulse = new QRadioButton(QStringLiteral("&Impuls mit Pulsdauer:"), this);
    RadioBtnAlarmPulse->setObjectName(QStringLiteral("RadioBtnAlarmPulse"));
    EditAlarmPulseLen = new TVLEdit(this);
    EditAlarmPulseLen->setObjectName(QStringLiteral("EditAlarmPulseLen"));
    EditAlarmPulseLen->SetEditType(etInteger);
    row->addWidget(RadioBtnAlarmPulse);
    row->addWidget(EditAlarmPulseLen);
    row->addWidget(new QLabel(QStringLiteral("ms"), this));
    row->addStretch();
    top->addLayout(row);
    top->addWidget(ProbeTextLabel(this, QStringLiteral("Bei Alarm wird der Alarmausgang für den angegebenen Zeitraum "
                                                       "gesetzt und dann wieder zurückgesetzt")));
    // The second choice of the same group: the output stays set.
    RadioBtnAlarmPermanent = new QRadioButton(QStringLiteral("&Dauerhaft setzen"), this);
    RadioBtnAlarmPermanent->setObjectName(QStringLiteral("RadioBtnAlarmPermanent"));
    top->addWidget(RadioBtnAlarmPermanent);
    auto* warn = ProbeTextLabel(this, QStringLiteral("ACHTUNG: Ändern sie diese Einstellungen nur wenn die elektrische "
                                                     "Beschaltung des Alarmausgangs dies erfordert."));
    QFont bold = warn->font();
    bold.setBold(true);
    warn->setFont(bold);
    top->addWidget(warn);
    top->addWidget(ProbeTextLabel(this, QStringLiteral("Bei Fragen zur externen Beschaltung des Alarmausgangs wenden "
                                                       "Sie sich bitte an unseren Support.")));
    top->addLayout(ProbeOkCancelRow(this, BtnOK, BtnCancel));
    // Follows the user's clicks; showEvent sets the enabled state itself, because toggled is not
    // emitted when a button's state stays the same.
    connect(RadioBtnAlarmPulse, &QRadioButton::toggled, EditAlarmPulseLen, &QWidget::setEnabled);
    setMinimumWidth(380);
}

void TAlarmPortOptionsDlgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    EditAlarmPulseLen->SetInteger(PulseWidth);
    // Both calls are needed: a checked radio button in an exclusive group ignores
    // setChecked(false). Going from Mode 0 to Mode 1, it is the call on the permanent button that
    // clears the pulse button.
    RadioBtnAlarmPulse->setChecked(Mode == 0);
    RadioBtnAlarmPermanent->setChecked(Mode != 0);
    EditAlarmPulseLen->setEnabled(Mode == 0);
}

// Results other than 1 close the dialog without a check. For 1, returning before QDialog::done
// keeps it open with the input intact.
void TAlarmPortOptionsDlgForm::done(int result)
{
    if (result == 1) {
        // Completes pending input before the value is read and judged.
        EditAlarmPulseLen->FinishInput();
        const int pulse = EditAlarmPulseLen->ValueInteger();
        // The range holds for both choices: 2999 is refused and 3000 accepted, even with the
        // permanent output selected.
        if (!EditAlarmPulseLen->IsValid() || pulse < 3000 || pulse > 30000) {
            ProbeErrorBox(QStringLiteral("Gültiger Bereich: 3000ms bis 30000ms"));
            return;
        }
        if (!ProbeAskYes(QStringLiteral("Wollen sie die Einstellungen für den Alarmausgang wirklich ändern ?"), true))
            return;
        Mode = RadioBtnAlarmPulse->isChecked() ? 0 : 1;
        PulseWidth = pulse;
    }
    QDialog::done(result);
}
