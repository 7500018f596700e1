/*
 * Lays out the notice on the rest water level as a dialog of fixed size, with the warning picture
 * on the left, the texts beside it and two buttons below. The buttons supply the modal result,
 * from which the caller learns whether to go on to the entry. Showing the dialog puts the focus on
 * BtnOK.
 */
#include "VLWarnTOCBox.h"

#include <QLabel>
#include <QPushButton>

#include "VLFormParts.h"
#include "VLMessageService.h"

TVLWarnTOCBoxForm::TVLWarnTOCBoxForm(QWidget* owner)
    : TVLFixedForm(owner, "VLWarnTOCBoxForm", QStringLiteral("Achtung"))
{
    VLForm_SetFont(this, 9);

    BtnOK = VLForm_Button(this, "BtnOK", QStringLiteral("&Eingeben"), QRect(283, 199, 75, 25), mrOk);
    BtnCancel = VLForm_Button(this, "BtnCancel", QStringLiteral("Abbruch"), QRect(192, 199, 75, 25), mrCancel);
    BtnOK->setDefault(true);
    // BtnOK stands to the right of BtnCancel but comes first in the tab order.
    setTabOrder(BtnOK, BtnCancel);

    // The picture's column is as high as the dialog, 238, so a change to the fixed size below
    // concerns this rectangle too.
    VirtualImage1 = VLForm_WarningPicture(this, "VirtualImage1", QRect(0, 0, 82, 238), 48);
    // The line breaks and hyphens are part of the texts, so new wording or another font means
    // breaking the lines again by hand.
    Label1 = VLForm_Label(this, "Label1",
                          QString::fromUtf8("Für die Anzeige der Druckmesswerte als Abstich-\n"
                                            "Werte muß der sogenannte Ruhewasserspiegel\n"
                                            "eingegeben werden."),
                          QRect(88, 16, 270, 49));
    Label2 = VLForm_Label(this, "Label2",
                          QString::fromUtf8("Hierzu ist es unbedingt erforderlich, daß die Sonde\n"
                                            "in der Messtelle an ihrer endgültigen Position ein-\n"
                                            "gebaut ist und diese Position nachträglich nicht\n"
                                            "mehr verändert wird."),
                          QRect(88, 64, 270, 57));
    VLForm_SetTextColor(Label2, clBlack);
    Label4 = VLForm_BoldLabel(this, "Label4", QStringLiteral("Hinweis"), QRect(88, 128, 0, 0));
    Label3 = VLForm_Label(this, "Label3",
                          QString::fromUtf8("Sie können den Ruhewasserspiegel auch zu einem\n"
                                            "späteren Zeitpunkt eingeben, solange die Sonde\n"
                                            "eingebaut ist."),
                          QRect(88, 144, 270, 49));
    VLForm_SetTextColor(Label3, clBlack);

    setFixedSize(366, 238);
}

void TVLWarnTOCBoxForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    BtnOK->setFocus();
}
