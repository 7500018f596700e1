/*
 * Asks for one line of text and hands it to the caller on OK. The constructor builds the field
 * with its length limit and ties the OK button to result 1; Execute clears the field, runs the
 * dialog and copies the text out.
 */
#include "TandorV2TxtInputDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "VLFormParts.h"

namespace TandorV2 {

// The logger keeps 24 bytes of Windows-1252; one character of the field is one byte.
constexpr int TxtInputLen = 24;

TTxtInputDlgForm::TTxtInputDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TxtInputDlgForm"));
    setWindowTitle(QStringLiteral("Protokolleintrag"));
    auto* all = new QVBoxLayout(this);
    auto* info = new QLabel(QStringLiteral("Bitte geben Sie den Text ein, der im Protokoll der Aufzeichnung gespeichert "
                                           "werden soll (max 24 Zeichen)."),
                            this);
    info->setWordWrap(true);
    info->setMinimumWidth(320);
    EditTxt = new QLineEdit(this);
    EditTxt->setObjectName(QStringLiteral("EditTxt"));
    EditTxt->setMaxLength(TxtInputLen);
    auto* label = new QLabel(QStringLiteral("&Eintrag"), this);
    label->setBuddy(EditTxt);
    all->addWidget(info);
    all->addWidget(label);
    all->addWidget(EditTxt);
    // BtnOK is null until this call has filled it, so the connect below must come after.
    all->addLayout(VLForm_CancelOKRow(this, BtnCancel, BtnOK));
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(1); });
}

int TTxtInputDlgForm::Execute(QString& AText)
{
    // Each run starts empty, without the text of the run before.
    EditTxt->clear();
    // On cancel or close AText keeps what the caller had in it.
    if (exec() != 1)
        return 2;
    AText = EditTxt->text().left(TxtInputLen);
    return 1;
}

}  // namespace TandorV2
