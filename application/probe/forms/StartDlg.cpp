/*
 * Asks whether a suspended recording resumes at once or at a chosen time and leaves the answer in
 * Start. Execute proposes a time and runs the dialog; done checks and converts the entry before it
 * lets the dialog close. fLocalToUTC, set by Execute, keeps the conversion of the proposal and of
 * the entry in step.
 */
#include "StartDlg.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "ProbeFormParts.h"
#include "ProbeRecordSetup.h"
#include "VLTime.h"
#include "VLTimeUTC.h"

TStartDlgForm::TStartDlgForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("StartDlgForm"));
    setWindowTitle(QStringLiteral("Aufzeichnung fortsetzen"));
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    RadioStartNow = new QRadioButton(QStringLiteral("&Sofort"), this);
    RadioStartNow->setObjectName(QStringLiteral("RadioStartNow"));
    RadioStartAt = new QRadioButton(QStringLiteral("S&tartzeit"), this);
    RadioStartAt->setObjectName(QStringLiteral("RadioStartAt"));
    EditStartDate = ProbeDatePicker(this, "EditStartDate");
    EditStartTime = ProbeTimePicker(this, "EditStartTime");
    grid->addWidget(RadioStartNow, 0, 0);
    grid->addWidget(RadioStartAt, 1, 0);
    grid->addWidget(EditStartDate, 1, 1);
    grid->addWidget(EditStartTime, 1, 2);
    top->addLayout(grid);
    top->addLayout(ProbeOkCancelRow(this, BtnOK, BtnCancel));
    auto pickers = [this] {
        EditStartDate->setEnabled(RadioStartAt->isChecked());
        EditStartTime->setEnabled(RadioStartAt->isChecked());
    };
    // The two buttons exclude each other, so watching one of them covers both directions.
    connect(RadioStartAt, &QRadioButton::toggled, this, pickers);
}

bool TStartDlgForm::Execute(quint32 deviceActual, bool localToUTC)
{
    fLocalToUTC = localToUTC;
    RadioStartNow->setChecked(true);
    // Set directly because the signal is not emitted when RadioStartAt was already off, as on the
    // first run.
    EditStartDate->setEnabled(false);
    EditStartTime->setEnabled(false);
    // The full hour is found in device time and converted to local time afterwards, for display.
    const quint32 hour = ProbeNextFull(deviceActual, 3600);
    ProbeSetPickers(EditStartDate, EditStartTime, TIME_GetWin32Time(localToUTC ? TIME_UTCToLocal(hour) : hour));
    return exec() == 1;
}

// Passing false turns off the conversion both for the proposal and for the entry.
bool TStartDlgForm::ExecuteInDeviceTime(quint32 deviceActual, bool deviceUTC)
{
    RadioStartAt->setText(deviceUTC ? QStringLiteral("S&tartzeit (UTC)") : QStringLiteral("S&tartzeit (Lokal)"));
    return Execute(deviceActual, false);
}

// OK and cancel both end here. Returning without calling the base keeps the dialog open.
void TStartDlgForm::done(int result)
{
    if (result == 1) {
        quint32 start = 0;
        if (RadioStartAt->isChecked()) {
            start = TIME_GetLimnTime(ProbePickers(EditStartDate, EditStartTime));
            // Fails for a local time that does not exist, such as one skipped when the clocks go
            // forward.
            if (fLocalToUTC && !ProbeLocalToUTC(start, start)) {
                ProbeErrorBox(QString::fromUtf8(VLPrbSetup::kNoSuchTime));
                return;
            }
        }
        // Assigned after the check, so a refused entry leaves the old value; 0 means at once.
        Start = start;
    }
    QDialog::done(result);
}
