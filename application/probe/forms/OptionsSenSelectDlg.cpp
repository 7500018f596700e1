/*
 * Lists the channels of a target and opens the matching options dialog for the selected one.
 * showEvent starts the edit state in List and fills the rows; EditSelected, reached by button or
 * double click, picks the dialog by channel type. Accepted edits go into the target's channels at
 * once, while this dialog is still open.
 */
#include "OptionsSenSelectDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "OptionsSenAIDlg.h"
#include "OptionsSenDlg.h"
#include "ProbeDecl.h"
#include "VLTarget.h"

// The target and both sub-dialogs are held by reference, so they must outlive this dialog.
TOptionsSenSelectDlgForm::TOptionsSenSelectDlgForm(TVLTarget& target, TOptionsSenDlgForm& senDlg,
                                                   TOptionsSenAIDlgForm& aiDlg, QWidget* parent)
    : TProbeDialog(parent, "OptionsSenSelectDlgForm", QStringLiteral("Sensor Einstellungen")), fTarget(target),
      fSenDlg(senDlg), fAIDlg(aiDlg)
{
    auto* top = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    ListOfSen = new QListWidget(this);
    ListOfSen->setObjectName(QStringLiteral("ListOfSen"));
    h->addWidget(ListOfSen, 1);
    BtnOptions = new QPushButton(QStringLiteral("&Einstellungen"), this);
    BtnOptions->setObjectName(QStringLiteral("BtnOptions"));
    BtnOptions->setAutoDefault(false);
    connect(BtnOptions, &QPushButton::clicked, this, [this] { EditSelected(); });
    connect(ListOfSen, &QListWidget::itemDoubleClicked, this, [this] { EditSelected(); });
    auto* side = new QVBoxLayout;
    side->addWidget(BtnOptions);
    side->addStretch(1);
    h->addLayout(side);
    top->addLayout(h);
    CheckSave = new QCheckBox(QStringLiteral("Einstellungen in &Sonde speichern"), this);
    CheckSave->setObjectName(QStringLiteral("CheckSave"));
    top->addWidget(CheckSave);
    AddButtons(top);
}

void TOptionsSenSelectDlgForm::showEvent(QShowEvent* e)
{
    TProbeDialog::showEvent(e);
    List.Begin(fTarget);
    ListOfSen->clear();
    for (int i = 0; i < qMin<int>(fTarget.iNumOfSen, TARGET_MAX_SEN); ++i)
        ListOfSen->addItem(ProbeSenListText(fTarget.SEN[size_t(i)], i));
    // The save box is offered from iRecStatus 4 upwards and then starts checked; at 3 it is hidden
    // and unchecked.
    const bool save = fTarget.STATUS.iRecStatus >= 4;
    CheckSave->setVisible(save);
    CheckSave->setChecked(save);
    adjustSize();
    ListOfSen->setCurrentRow(0);
    ListOfSen->setFocus();
}

int TOptionsSenSelectDlgForm::EditSelected()
{
    const int i = ListOfSen->currentRow();
    // An empty list has current row -1 and ends here as a cancel.
    if (i < 0 || i >= qMin<int>(fTarget.iNumOfSen, TARGET_MAX_SEN))
        return VLPrb::ResultCancel;
    TSensor& s = fTarget.SEN[size_t(i)];
    int result = VLPrb::ResultCancel;
    if (s.IsAI()) {
        // The sub-dialogs hide their own save box, as CheckSave here covers all channels. The
        // analog dialog writes the channel itself in its done, so this branch applies nothing.
        fAIDlg.bSaveAvailable = false;
        fAIDlg.pSensor = &s;
        result = fAIDlg.exec();
    } else {
        fSenDlg.bSaveAvailable = false;
        const TProbeSenData d = ProbeSenPreset(s, List.IsFirst[size_t(i)]);
        // Cleared after the preset has used it, and even if the edit is then cancelled, so only
        // the first opening of a channel gets the first-time preset.
        List.IsFirst[size_t(i)] = false;
        fSenDlg.fSensorID = d.SensorID;
        fSenDlg.fUnitID = d.UnitID;
        fSenDlg.EditAlias->setText(d.Name);
        fSenDlg.EditComma->setValue(d.Comma);
        result = fSenDlg.exec();
        // The unit comes from fSenDlg.fUnitID, which that dialog updates on OK, not from the
        // preset in d.
        if (result == VLPrb::ResultOK)
            ProbeSenApply(s, {d.SensorID, fSenDlg.fUnitID, fSenDlg.EditAlias->text(), fSenDlg.EditComma->value()});
    }
    if (result == VLPrb::ResultOK)
        ListOfSen->item(i)->setText(ProbeSenEditedText(s, i));
    return result;
}
