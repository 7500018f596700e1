/*
 * Moves a TOptionsEnv record into two controls and back out of them. SetData has to run before the
 * dialog is shown, because the constructor leaves the controls at their Qt defaults and GetData
 * reads whatever they hold. OK and Abbruch only end the dialog with accept or reject; neither
 * touches a record, so taking the values over is left to the caller.
 */
#include "OptionsEnvDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "OptionsEnv.h"
#include "VLString.h"

TOptionsEnvDlgForm::TOptionsEnvDlgForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionsEnvDlgForm"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    CheckValidate = new QCheckBox(QString::fromUtf8("Dateien &vor Verwendung prüfen"), this);
    ComboBoxComPB = new QComboBox(this);
    ComboBoxComPB->setObjectName(QStringLiteral("ComboBoxComPB"));
    // The index of an entry is the number stored in iComPortPB, so order and count matter: 0 to 15
    // are the values that can be selected.
    for (int i = 0; i < 16; ++i)
        ComboBoxComPB->addItem(STR_Port(i));
    auto* label = new QLabel(QStringLiteral("&Sonden direkt angeschlossen an"), this);
    label->setBuddy(ComboBoxComPB);
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* port = new QHBoxLayout;
    port->addWidget(label);
    port->addWidget(ComboBoxComPB);
    port->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(CheckValidate);
    all->addLayout(port);
    all->addStretch(1);
    all->addLayout(buttons);
}

void TOptionsEnvDlgForm::SetData(const TOptionsEnv& options)
{
    CheckValidate->setChecked(options.bValidate);
    const int port = options.iComPortPB;
    // A stored 15 selects the last entry; 16 or a negative number gives -1, which clears the
    // selection and so makes GetData leave the port alone.
    ComboBoxComPB->setCurrentIndex(port >= 0 && port < ComboBoxComPB->count() ? port : -1);
}

void TOptionsEnvDlgForm::GetData(TOptionsEnv& options) const
{
    options.bValidate = CheckValidate->isChecked();
    // Without a chosen entry the stored port is kept rather than replaced by -1.
    if (ComboBoxComPB->currentIndex() >= 0)
        options.iComPortPB = ComboBoxComPB->currentIndex();
}
