/*
 * Builds the user data dialog and lets OK close it only with an ID that passes IsValidUserID. The
 * edit fields and the check box are neither filled nor stored here; that is left to the code that
 * opens the dialog, through the public members.
 */
#include "WelcomeIDDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ManagerVkProjects.h"
#include "VLEditComp.h"
#include "VLMessageBox.h"

TWelcomeIDDlg::TWelcomeIDDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("WelcomeIDDlg"));
    setWindowTitle(QStringLiteral("Benutzerdaten eingeben"));
    EditID = new TVLEdit(this);
    EditID->setObjectName(QStringLiteral("EditID"));
    // This limits only the upper end: an empty or one-character ID can still be entered and has to
    // be caught in BtnOKClick.
    EditID->setMaxLength(2);
    EditID->setToolTip(QStringLiteral("Unter dieser ID werden alle Aktionen protokolliert"));
    // Measured from four wide letters in the field's own font plus 12 pixels, so two characters
    // fit with room to spare at other font sizes too.
    EditID->setFixedWidth(EditID->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")) + 12);
    EditUserName = new TVLEdit(this);
    EditUserName->setObjectName(QStringLiteral("EditUserName"));
    EditUserName->setMinimumWidth(240);
    CheckBoxShowOnStart = new QCheckBox(QStringLiteral("Bei Programmstart anzeigen"), this);
    CheckBoxShowOnStart->setObjectName(QStringLiteral("CheckBoxShowOnStart"));
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);

    auto* id = new QLabel(QStringLiteral("Benutzer &ID"), this);
    id->setBuddy(EditID);
    auto* name = new QLabel(QStringLiteral("&Benutzer Name"), this);
    name->setBuddy(EditUserName);
    auto* grid = new QGridLayout;
    grid->addWidget(id, 0, 0);
    grid->addWidget(EditID, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("(max 2 Zeichen)"), this), 0, 2);
    grid->addWidget(name, 1, 0);
    grid->addWidget(EditUserName, 1, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBoxShowOnStart);
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addStretch(1);
    all->addLayout(buttons);

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
}

// A refused ID returns before accept(), so the dialog stays open with both fields as typed and the
// operator can correct them.
void TWelcomeIDDlg::BtnOKClick()
{
    if (!IsValidUserID(EditID->text())) {
        VLMessageDlg(QString::fromUtf8(UserIDError), mtError, {mbOK}, 0);
        return;
    }
    accept();
}
