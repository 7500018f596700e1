/*
 * Lays out the dialog at fixed positions, resets the field on each showing and guards the OK
 * result. The caller reads the number from EditTOC after exec, so the form must still exist then.
 */
#include "VLEditTOCBox.h"

#include <QLabel>
#include <QPushButton>

#include "VLEditComp.h"
#include "VLFormParts.h"
#include "VLMessageService.h"

TVLEditTOCBoxForm::TVLEditTOCBoxForm(QWidget* owner)
    : TVLFixedForm(owner, "VLEditTOCBoxForm", QStringLiteral("Abstich einstellen"))
{
    VLForm_SetFont(this, 9);

    EditTOC = new TVLEdit(this);
    EditTOC->setObjectName(QStringLiteral("EditTOC"));
    EditTOC->SetEditType(etFloat);
    EditTOC->TextHint = true;
    VLForm_ReferenceFieldColours(EditTOC);
    EditTOC->setGeometry(199, 133, 75, 23);
    btnCancel = VLForm_Button(this, "btnCancel", QStringLiteral("Abbruch"), QRect(88, 180, 75, 25), mrCancel);
    btnOK = VLForm_Button(this, "btnOK", QStringLiteral("OK"), QRect(199, 180, 75, 25), mrOk);
    btnOK->setDefault(true);
    setTabOrder(EditTOC, btnCancel);
    setTabOrder(btnCancel, btnOK);

    // The picture column takes the form's full height of 213 pixels and is 73 wide; the texts to
    // its right start at x = 88.
    VirtualImage1 = VLForm_WarningPicture(this, "VirtualImage1", QRect(0, 0, 73, 213), 48);
    // The label grows with the font: four lines of 18 pixels need 72 instead of 65 and end at y =
    // 88, just where Label3 begins. A longer text or larger font needs new positions below.
    Label1 = VLForm_Label(this, "Label1",
                          QString::fromUtf8("Bitte messen Sie mit dem Lichtlot den\n"
                                            "Abstand zwischen Rohroberkante ROK\n"
                                            "und der Wasseroberfläche und geben\n"
                                            "Sie diesen Wert ein (Einheit m)."),
                          QRect(88, 16, 209, 65));
    Label3 = VLForm_Label(this, "Label3",
                          QString::fromUtf8("Der Abstand zwischen der Rohrober-\n"
                                            "kante und der Wasseroberfläche\n"
                                            "beträgt:"),
                          QRect(88, 88, 209, 47));
    Label2 = VLForm_Label(this, "Label2", QStringLiteral("m"), QRect(286, 141, 0, 0));

    setFixedSize(312, 213);
}

void TVLEditTOCBoxForm::FormShow()
{
    EditTOC->SetFloat(0);
    EditTOC->setFocus(Qt::OtherFocusReason);
}

void TVLEditTOCBoxForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TVLEditTOCBoxForm::done(int result)
{
    // Only OK is checked, so a cancel closes the dialog even with an invalid text in the field.
    if (result == mrOk && !VLEditsValid(this))
        return;
    QDialog::done(result);
}
