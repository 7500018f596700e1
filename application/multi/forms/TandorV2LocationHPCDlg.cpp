/*
 * Edits the measuring-point data of one probe port through a TLocationEdit that exists only while
 * Execute runs. Execute fills the controls and opens the dialog; the three change buttons each
 * open a single-value dialog and hand the result to the edit object, and OK passes it the name and
 * the choice between new data and erasing. Any other ending restores the port's write block from a
 * copy.
 */
#include "TandorV2LocationHPCDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "EditValueDlg.h"
#include "TandorV2Location.h"
#include "TandorV2RecordPlan.h"
#include "VLCodePage.h"
#include "VLFormParts.h"
#include "VLTarget_WDLV2.h"

namespace TandorV2 {

TLocationHPCDlgForm::TLocationHPCDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("LocationHPCDlgForm"));
    auto* all = new QVBoxLayout(this);
    RadioData = new QRadioButton(QStringLiteral("&Messstelledaten neu eingeben"), this);
    RadioData->setObjectName(QStringLiteral("RadioData"));
    RadioErase = new QRadioButton(QStringLiteral("&Löschen der Messstellendaten"), this);
    RadioErase->setObjectName(QStringLiteral("RadioErase"));
    all->addWidget(RadioData);
    GroupData = new QGroupBox(this);
    GroupData->setObjectName(QStringLiteral("GroupData"));
    auto* g = new QGridLayout(GroupData);
    EditName = new QLineEdit(GroupData);
    EditName->setObjectName(QStringLiteral("EditName"));
    // The limit holds for typed text and also for the name that Execute sets; a longer one is cut.
    EditName->setMaxLength(RecNameLen);
    auto* nameLabel = new QLabel(QStringLiteral("&Name (16 Zeichen)"), GroupData);
    nameLabel->setBuddy(EditName);
    g->addWidget(nameLabel, 0, 0);
    g->addWidget(EditName, 0, 1, 1, 2);
    // Builds one row of caption, value and button. The label and button pointers come in by
    // reference, so the call fills the members directly.
    auto line = [&](int ARow, const char* ALabel, QLabel*& AValue, const char* AValueName, QPushButton*& AButton,
                    const char* AButtonText, const char* AButtonName) {
        g->addWidget(new QLabel(QString::fromUtf8(ALabel), GroupData), ARow, 0);
        AValue = new QLabel(GroupData);
        AValue->setObjectName(QLatin1String(AValueName));
        AValue->setMinimumWidth(110);
        g->addWidget(AValue, ARow, 1);
        AButton = new QPushButton(QString::fromUtf8(AButtonText), GroupData);
        AButton->setObjectName(QLatin1String(AButtonName));
        g->addWidget(AButton, ARow, 2);
    };
    line(1, "ROK", LabelActROK, "LabelActROK", BtnROK, "&ROK ändern", "BtnROK");
    line(2, "GOK", LabelActGOK, "LabelActGOK", BtnGOK, "&GOK ändern", "BtnGOK");
    line(3, "Dichte", LabelDensity, "LabelDensity", BtnDensity, "&Dichte ändern", "BtnDensity");
    all->addWidget(GroupData);
    all->addWidget(RadioErase);
    all->addLayout(VLForm_CancelOKRow(this, BtnCancel, BtnOK));

    // Children of this dialog, made once and used again for each change.
    EditROKDlg = new TEditROKDlgForm(this);
    EditGOKDlg = new TEditGOKDlgForm(this);
    EditDensDlg = new TEditDensDlgForm(this);

    // The two radio buttons share a parent and so exclude each other: choosing RadioErase switches
    // RadioData off, and this connection then disables the group.
    connect(RadioData, &QRadioButton::toggled, GroupData, &QWidget::setEnabled);
    connect(BtnROK, &QPushButton::clicked, this, [this] {
        // The value dialog starts from the current value and works on a local copy, so a cancelled
        // one changes nothing. The handlers use fEdit unchecked; they can run only while Execute
        // keeps it alive.
        double v = fEdit->ROKMetres();
        if (EditROKDlg->Execute(v))
            fEdit->SetROK(v);
        ShowLabels();
    });
    connect(BtnGOK, &QPushButton::clicked, this, [this] {
        double v = fEdit->GOKMetres();
        if (EditGOKDlg->Execute(v))
            fEdit->SetGOK(v);
        ShowLabels();
    });
    connect(BtnDensity, &QPushButton::clicked, this, [this] {
        double v = fEdit->DensityKgM3();
        if (EditDensDlg->Execute(v))
            fEdit->SetDensity(v);
        ShowLabels();
    });
    connect(BtnOK, &QPushButton::clicked, this, [this] {
        // The edit object must take the data before the dialog closes, as Execute drops it after
        // exec. The 1 is the result Execute tests for.
        fEdit->Accept(RadioErase->isChecked(), EditName->text());
        done(1);
    });
}

TLocationHPCDlgForm::~TLocationHPCDlgForm() = default;

void TLocationHPCDlgForm::ShowLabels()
{
    LabelActROK->setText(fEdit->ROKText());
    LabelActGOK->setText(fEdit->GOKText());
    LabelDensity->setText(fEdit->DensityText());
    // Asked again after each change, since an edit may alter whether the ground level can be set.
    BtnGOK->setEnabled(fEdit->CanEditGOK());
}

int TLocationHPCDlgForm::Execute(TVLTarget_WDLV2& ATarget, int APort)
{
    // A port the logger does not have gives the same result as a cancelled dialog.
    if (APort < 0 || APort >= ATarget.NumOfPB())
        return 2;
    TPbWDL& port = ATarget.PB[size_t(APort)];
    setWindowTitle(QStringLiteral("Messstelle ") + ATarget.GetNameOfPBi8144(APort));
    // What the dialog shows is the logger's; what it changes goes into a copy, so that
    // a cancelled dialog leaves the write block as it was.
    const TPbWDLParam kept = port.WRITE;
    // The copy above is taken before the edit object exists, so restoring it undoes whatever Begin
    // and the buttons did to the write block.
    fEdit = std::make_unique<TLocationEdit>(port);
    fEdit->Begin();
    RadioData->setChecked(true);
    // Set directly, because setChecked sends no signal when RadioData was already on.
    GroupData->setEnabled(true);
    EditName->setText(CP_ToUnicode(port.READ.Name));
    ShowLabels();
    const int result = exec();
    // Must be read before the edit object is released; it is copied after a cancelled dialog too.
    IsChanged = fEdit->IsChanged;
    fEdit.reset();
    if (result != 1) {
        port.WRITE = kept;
        return 2;
    }
    return 1;
}

}  // namespace TandorV2
