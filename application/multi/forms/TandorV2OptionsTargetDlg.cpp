/*
 * Edits the network address of the logger and the serial number and type it is expected to have.
 * Execute loads the fields with SetData, runs the dialog and calls GetData only when it closed
 * with 1. OK does not close directly: OKClick first passes the entries to TargetErrors and closes
 * only when the returned list is empty. The address is held as four separate numbers here and as
 * one string in the settings.
 */
#include "TandorV2OptionsTargetDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "TandorV2OptionChecks.h"
#include "TandorV2OptionsEnv.h"
#include "VLFormParts.h"
#include "VLMessageBox.h"
#include "VLString.h"

namespace TandorV2 {

namespace {

// The type the connection checks for "WDL00".
constexpr int TypeWDL00 = 58;

// The range is wider than an address part or a port needs, so an entry such as 300 is kept as
// typed and reaches TargetErrors instead of being limited by the field.
QSpinBox* Number(QWidget* AParent, const QString& AName)
{
    auto* s = new QSpinBox(AParent);
    s->setObjectName(AName);
    s->setRange(-1, 999999);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return s;
}

}  // namespace

TOptionsTargetDlgForm::TOptionsTargetDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("OptionsTargetDlgForm"));
    setWindowTitle(QStringLiteral("Adresse und Zielgerät"));
    auto* all = new QVBoxLayout(this);
    auto* address = new QGroupBox(QStringLiteral("Zieladresse"), this);
    auto* al = new QFormLayout(address);
    auto* ip = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        EditIP[i] = Number(address, QStringLiteral("EditIP%1").arg(i));
        ip->addWidget(EditIP[i]);
    }
    auto* ipLabel = new QLabel(QStringLiteral("&IP Adresse des Zielgerätes :"), address);
    // The row's field is a layout, for which QFormLayout sets no buddy. Without this line the
    // label's shortcut would have no field to jump to.
    ipLabel->setBuddy(EditIP[0]);
    al->addRow(ipLabel, ip);
    EditPort = Number(address, QStringLiteral("EditPort"));
    al->addRow(QStringLiteral("&Port"), EditPort);
    all->addWidget(address);
    auto* device = new QGroupBox(QStringLiteral("Zielgerät"), this);
    auto* dl = new QFormLayout(device);
    EditSerialID = Number(device, QStringLiteral("EditSerialID"));
    auto* serial = new QHBoxLayout;
    serial->addWidget(EditSerialID);
    serial->addWidget(new QLabel(QStringLiteral("(0 = alle)"), device));
    dl->addRow(QStringLiteral("S&eriennummer"), serial);
    TypeIDList = new QComboBox(device);
    TypeIDList->setObjectName(QStringLiteral("TypeIDList"));
    // The order matters: SetData and GetData use row 0 for any type and row 1 for WDL00.
    TypeIDList->addItems({QStringLiteral("alle"), QStringLiteral("WDL00")});
    dl->addRow(QStringLiteral("&Typ des WDL"), TypeIDList);
    all->addWidget(device);
    all->addLayout(VLForm_CancelOKRow(this, BtnCancel, BtnOK));
    connect(BtnOK, &QPushButton::clicked, this, [this] { OKClick(); });
}

void TOptionsTargetDlgForm::SetData(const TOptionsEnv& AOptions)
{
    // Starting from zeros gives the fields defined values even if the split leaves a part unset.
    int ip[4] = {};
    STR_SplitIP(AOptions.sTargetIP, ip[0], ip[1], ip[2], ip[3]);
    for (int i = 0; i < 4; ++i)
        EditIP[i]->setValue(ip[i]);
    EditPort->setValue(AOptions.iTargetPort);
    EditSerialID->setValue(AOptions.iTargetID);
    // Any type other than 0 is shown as WDL00, and GetData writes that row back as TypeWDL00. A
    // stored type of 12 would thus become 58 after OK.
    TypeIDList->setCurrentIndex(AOptions.iTargetType != 0 ? 1 : 0);
}

void TOptionsTargetDlgForm::GetData(TOptionsEnv& AOptions) const
{
    AOptions.sTargetIP = STR_IP(EditIP[0]->value(), EditIP[1]->value(), EditIP[2]->value(), EditIP[3]->value());
    AOptions.iTargetPort = EditPort->value();
    AOptions.iTargetID = EditSerialID->value();
    AOptions.iTargetType = TypeIDList->currentIndex() == 1 ? TypeWDL00 : 0;
}

// Shows the messages one after another, each in its own box, and leaves the dialog open with the
// entries intact. Cancelling does not come through here, so wrong entries never prevent it.
void TOptionsTargetDlgForm::OKClick()
{
    const int ip[4] = {EditIP[0]->value(), EditIP[1]->value(), EditIP[2]->value(), EditIP[3]->value()};
    const QStringList errors = TargetErrors(ip, EditPort->value(), EditSerialID->value());
    for (const QString& e : errors)
        VLMessageDlg(e, mtError, {mbOK}, 0);
    if (errors.isEmpty())
        done(1);
}

// Returns 1 after an accepted entry and 2 otherwise, in which case AOptions keeps its old values.
int TOptionsTargetDlgForm::Execute(TOptionsEnv& AOptions)
{
    SetData(AOptions);
    if (exec() != 1)
        return 2;
    GetData(AOptions);
    return 1;
}

}  // namespace TandorV2
