/*
 * Asks for a measured distance in metres or for the erasure of the stored reference, and hands the
 * answer back through two reference parameters. Execute checks the port, resets the mode and runs
 * the dialog; SetMode keeps the input field in step with the radio buttons. Storing or erasing is
 * left to the caller.
 */
#include "TandorV2EditTOCDlg.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "VLCodePage.h"
#include "VLFormParts.h"
#include "VLImageTOC.h"
#include "VLTOCPicture.h"
#include "VLTarget_WDLV2.h"

namespace TandorV2 {

TEditTOCDlgForm::TEditTOCDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("EditTOCDlgForm"));
    setWindowTitle(QStringLiteral("Abstich"));
    auto* outer = new QHBoxLayout(this);
    ImageTOC = new TVLImageTOC(this);
    ImageTOC->setObjectName(QStringLiteral("ImageTOC"));
    ImageTOC->setFixedWidth(TOC_PICTURE_WIDTH);
    ImageTOC->setMinimumHeight(ImageTOC->sizeHint().height());
    outer->addWidget(ImageTOC);
    auto* all = new QVBoxLayout;
    outer->addLayout(all, 1);
    auto* head = new QHBoxLayout;
    LabelPB = new QLabel(this);
    LabelPB->setObjectName(QStringLiteral("LabelPB"));
    LabelKN = new QLabel(this);
    LabelKN->setObjectName(QStringLiteral("LabelKN"));
    head->addWidget(LabelPB);
    head->addStretch();
    head->addWidget(LabelKN);
    all->addLayout(head);
    RadioTOC = new QRadioButton(QStringLiteral("&Abstich neu einstellen"), this);
    RadioTOC->setObjectName(QStringLiteral("RadioTOC"));
    RadioErase = new QRadioButton(QStringLiteral("&Löschen der Abstichdaten"), this);
    RadioErase->setObjectName(QStringLiteral("RadioErase"));
    all->addWidget(RadioTOC);
    auto* info = new QLabel(QStringLiteral("Bitte messen Sie mit dem Lichtlot den Abstand zwischen Rohroberkante ROK und "
                                           "der Wasseroberfläche."),
                            this);
    info->setWordWrap(true);
    info->setMinimumWidth(340);
    all->addWidget(info);
    LabelText1 = new QLabel(QStringLiteral("Der Abstand zwischen der Rohroberkante und der Wasseroberfläche beträgt:"), this);
    LabelText1->setWordWrap(true);
    LabelText2 = new QLabel(QStringLiteral("Geben Sie diesen Wert ein (Einheit m)."), this);
    EditTOC = new QDoubleSpinBox(this);
    EditTOC->setObjectName(QStringLiteral("EditTOC"));
    EditTOC->setDecimals(3);
    // Three decimals give steps down to a millimetre; negative distances cannot be entered.
    EditTOC->setRange(0.0, 10000.0);
    all->addWidget(LabelText1);
    all->addWidget(LabelText2);
    all->addWidget(EditTOC);
    all->addWidget(RadioErase);
    all->addLayout(VLForm_CancelOKRow(this, BtnCancel, BtnOK));
    // One connection is enough: both radio buttons have the dialog as parent, so checking
    // RadioErase unchecks RadioTOC and fires this signal too.
    connect(RadioTOC, &QRadioButton::toggled, this, [this] { SetMode(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(1); });
}

void TEditTOCDlgForm::SetMode()
{
    const bool on = RadioTOC->isChecked();
    for (QLabel* l : {LabelText1, LabelText2})
        VLForm_SetTextColor(l, on ? clBlack : clSilver);
    EditTOC->setEnabled(on);
}

int TEditTOCDlgForm::Execute(const TVLTarget_WDLV2& ATarget, int APort, bool& AErase, double& AMetres)
{
    // Guards the PB access below; the dialog does not open and both results stay untouched.
    if (APort < 0 || APort >= ATarget.NumOfPB())
        return 2;
    LabelPB->setText(CP_ToUnicode(ATarget.PB[size_t(APort)].READ.Name));
    // Ports count from 0, the caption from 1: port 0 reads "Kanal 1".
    LabelKN->setText(QStringLiteral("Kanal %1").arg(APort + 1));
    RadioTOC->setChecked(true);
    // Called directly because toggled stays silent if RadioTOC was already checked from the last
    // showing.
    SetMode();
    if (exec() != 1)
        return 2;
    // AMetres is filled in either mode, so the caller has to look at AErase first; on cancel
    // neither is written.
    AErase = RadioErase->isChecked();
    AMetres = EditTOC->value();
    return 1;
}

}  // namespace TandorV2
