/*
 * Edits the program settings on two pages, one for general options and one for conversion. Execute
 * loads the fields with SetData, always opens on the first page and calls GetData only after OK,
 * so a cancelled dialog leaves the caller's settings as they were. The packet size is checked in
 * the OK handler and not in SetData or GetData, so code calling those two directly gets no check.
 */
#include "TandorV2OptionsEnvDlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "TandorV2OptionChecks.h"
#include "TandorV2OptionsEnv.h"
#include "VLFormParts.h"
#include "VLMessageBox.h"

namespace TandorV2 {

TOptionsEnvDlgForm::TOptionsEnvDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("OptionsEnvDlgForm"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    auto* all = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    auto* options = new QWidget(Pages);
    auto* ol = new QVBoxLayout(options);
    CheckBoxAutoRead = new QCheckBox(QStringLiteral("&Gespeicherte Daten automatisch auslesen"), options);
    CheckBoxStartMax = new QCheckBox(QStringLiteral("&Mit maximale Fenstergröße starten"), options);
    CheckBoxXL = new QCheckBox(QStringLiteral("&XL Pakete verwenden (ab Firmware 2.10)"), options);
    EditPktSize = new QSpinBox(options);
    EditPktSize->setObjectName(QStringLiteral("EditPktSize"));
    // Wider than the valid sizes, so that a wrong one reaches the check on OK.
    EditPktSize->setRange(0, 999999);
    for (QCheckBox* c : {CheckBoxAutoRead, CheckBoxStartMax, CheckBoxXL})
        ol->addWidget(c);
    auto* size = new QFormLayout;
    size->addRow(QStringLiteral("Maximale &Paketgröße"), EditPktSize);
    ol->addLayout(size);
    ol->addStretch();
    Pages->addTab(options, QStringLiteral("&Optionen"));
    auto* convert = new QWidget(Pages);
    auto* cl = new QVBoxLayout(convert);
    CheckBoxAutoConvert = new QCheckBox(QStringLiteral("&Daten beim Auslesen automatisch konvertieren"), convert);
    // Both radio buttons have this box as parent, which makes them exclusive: checking one clears
    // the other.
    auto* format = new QGroupBox(QStringLiteral("Zielformat"), convert);
    auto* fl = new QVBoxLayout(format);
    RadioTxt = new QRadioButton(QStringLiteral("&Standard Textformat"), format);
    RadioHPC = new QRadioButton(QStringLiteral("&Hydra Textformat"), format);
    fl->addWidget(RadioTxt);
    fl->addWidget(RadioHPC);
    cl->addWidget(CheckBoxAutoConvert);
    cl->addWidget(format);
    cl->addStretch();
    Pages->addTab(convert, QStringLiteral("&Konvertierung"));
    all->addWidget(Pages);
    all->addLayout(VLForm_CancelOKRow(this, BtnCancel, BtnOK));
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        // The check runs whether or not large packets are ticked, so a bad size blocks OK even
        // when they are off. Cancelling does not pass through here.
        if (!PktSizeIsValid(EditPktSize->value())) {
            VLMessageDlg(QString::fromUtf8(TextBadPktSize), mtError, {mbOK}, 0);
            // The size field is on the first page, and OK may have been pressed on the second. The
            // page has to be brought forward before the field can take the focus.
            Pages->setCurrentIndex(0);
            EditPktSize->setFocus();
            return;
        }
        done(1);
    });
}

// The two conversion flags can hold combinations that the radio buttons cannot show. Hydra is
// chosen only when bCnvHpc is set and bCnvTxt is not; both set or both clear selects the standard
// text format.
void TOptionsEnvDlgForm::SetData(const TOptionsEnv& AOptions)
{
    CheckBoxAutoRead->setChecked(AOptions.bAutoRead);
    CheckBoxStartMax->setChecked(AOptions.bStartMax);
    CheckBoxXL->setChecked(AOptions.bUseXL);
    EditPktSize->setValue(AOptions.iXLPktsize);
    CheckBoxAutoConvert->setChecked(AOptions.bAutoConvert);
    (AOptions.bCnvHpc && !AOptions.bCnvTxt ? RadioHPC : RadioTxt)->setChecked(true);
}

// Writes the two format flags as opposites, since one radio button is always checked after
// SetData. Settings that came in with both flags set leave with bCnvTxt true and bCnvHpc false.
void TOptionsEnvDlgForm::GetData(TOptionsEnv& AOptions) const
{
    AOptions.bAutoRead = CheckBoxAutoRead->isChecked();
    AOptions.bStartMax = CheckBoxStartMax->isChecked();
    AOptions.bUseXL = CheckBoxXL->isChecked();
    AOptions.iXLPktsize = EditPktSize->value();
    AOptions.bAutoConvert = CheckBoxAutoConvert->isChecked();
    AOptions.bCnvTxt = RadioTxt->isChecked();
    AOptions.bCnvHpc = RadioHPC->isChecked();
}

// Returns 1 after OK and 2 otherwise; AOptions is changed only in the first case.
int TOptionsEnvDlgForm::Execute(TOptionsEnv& AOptions)
{
    SetData(AOptions);
    Pages->setCurrentIndex(0);
    if (exec() != 1)
        return 2;
    GetData(AOptions);
    return 1;
}

}  // namespace TandorV2
