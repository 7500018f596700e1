/*
 * Builds the dialog with fixed positions and decides in one place whether it may close. Buttons
 * and Esc alike arrive in done, which asks FormCloseQuery; a refusal leaves the dialog open and
 * its exec running.
 */
#include "VLEditRELBox.h"

#include <QLabel>
#include <QPushButton>

#include "VLEditComp.h"
#include "VLFormParts.h"
#include "VLMessageService.h"
#include "VLSystem.h"

TVLEditRELBoxForm::TVLEditRELBoxForm(QWidget* owner) : TVLFixedForm(owner, "VLEditRELBoxForm", QString())
{
    VLForm_SetFont(this, 9);

    BtnOK = VLForm_Button(this, "BtnOK", QStringLiteral("OK"), QRect(144, 78, 75, 25), mrOk);
    BtnCancel = VLForm_Button(this, "BtnCancel", QStringLiteral("Abbruch"), QRect(55, 78, 75, 25), mrCancel);
    BtnOK->setDefault(true);
    EditREL = new TVLEdit(this);
    EditREL->setObjectName(QStringLiteral("EditREL"));
    EditREL->SetEditType(etFloat);
    VLForm_ReferenceFieldColours(EditREL);
    EditREL->setGeometry(72, 41, 58, 23);
    setTabOrder(BtnOK, BtnCancel);
    setTabOrder(BtnCancel, EditREL);

    Label1 =
        VLForm_Label(this, "Label1", QString::fromUtf8("Bitte Nullwert für Normierung eingeben"), QRect(8, 8, 0, 0));
    Label2 = VLForm_Label(this, "Label2", QStringLiteral("&Nullwert :"), QRect(8, 44, 0, 0));
    Label2->setTextFormat(Qt::AutoText);
    Label2->setBuddy(EditREL);
    // The label was first measured with the ampersand as an ordinary character, so it is fitted
    // again now that the buddy makes it a mnemonic.
    Label2->adjustSize();
    LabelUnit = VLForm_Label(this, "LabelUnit", QString(), QRect(144, 44, 90, 13));

    setFixedSize(238, 111);
}

void TVLEditRELBoxForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // From here two Tabs reach the field, by way of BtnCancel.
    BtnOK->setFocus(Qt::OtherFocusReason);
}

bool TVLEditRELBoxForm::FormCloseQuery(int result)
{
    if (result != mrOk)
        return true;
    // Looks at the text and not the number, so a typed 0 passes this test.
    if (EditREL->text().isEmpty()) {
        VLMessageDlg(QString::fromUtf8("Eingabe ungültig"), QString(), mtError, {mbOK}, 0);
        return false;
    }
    return VLEditsValid(this);
}

void TVLEditRELBoxForm::done(int result)
{
    if (FormCloseQuery(result))
        QDialog::done(result);
}
