/*
 * Builds the overwrite question as a dialog of fixed size in which every button carries the modal
 * result that exec() hands back. The constructor only lays out the controls: LabelDst holds a
 * placeholder until the caller sets the path, which has to happen before exec(). On every show,
 * showEvent goes through FormShow, which puts the focus on the Yes button.
 */
#include "VLWarnOverwriteDlg.h"

#include <QLabel>
#include <QPushButton>

#include "VLFormParts.h"
#include "VLMessageService.h"

TVLWarnOverwriteDlgForm::TVLWarnOverwriteDlgForm(QWidget* owner)
    : TVLFixedForm(owner, "VLWarnOverwriteDlgForm", QStringLiteral("Achtung"))
{
    // The size is in pixels, like the control rectangles below, so the text keeps its proportion
    // to them; controls without a font of their own inherit it.
    QFont f = font();
    f.setPixelSize(12);
    setFont(f);

    Image1 = VLForm_WarningPicture(this, "Image1", QRect(176, 8, 32, 32), 32);
    Label1 = VLForm_Label(this, "Label1", QStringLiteral("Die Datei"), QRect(8, 46, 363, 13), Qt::AlignHCenter);
    LabelDst = VLForm_BoldLabel(this, "LabelDst", QStringLiteral("LabelDst"), QRect(8, 64, 363, 13), Qt::AlignHCenter);
    VLForm_SetTextColor(LabelDst, clBlue);
    Label2 =
        VLForm_Label(this, "Label2", QStringLiteral("existiert bereits !"), QRect(8, 80, 363, 13), Qt::AlignHCenter);
    Label3 = VLForm_Label(this, "Label3", QString::fromUtf8("Wollen Sie die Datei überschreiben ?"),
                          QRect(8, 104, 363, 13), Qt::AlignHCenter);

    BtnYes = VLForm_Button(this, "BtnYes", QStringLiteral("&Ja"), QRect(8, 130, 75, 25), mrYes);
    BtnAll = VLForm_Button(this, "BtnAll", QStringLiteral("&Alle"), QRect(103, 130, 75, 25), mrAll);
    BtnNo = VLForm_Button(this, "BtnNo", QStringLiteral("&Nein"), QRect(200, 130, 75, 25), mrNo);
    BtnCancel = VLForm_Button(this, "BtnCancel", QStringLiteral("Abbruch"), QRect(296, 130, 75, 25), mrCancel);
    BtnYes->setDefault(true);
    setTabOrder(BtnYes, BtnAll);
    setTabOrder(BtnAll, BtnNo);
    setTabOrder(BtnNo, BtnCancel);

    setFixedSize(384, 173);
}

void TVLWarnOverwriteDlgForm::FormShow()
{
    BtnYes->setFocus();
}

void TVLWarnOverwriteDlgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}
