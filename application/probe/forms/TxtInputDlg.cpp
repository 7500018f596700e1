/*
 * Builds a modal prompt for one line of text and hands the entry back through Execute. The dialog
 * can be shown again and again: nothing here clears the edit field, and each showing puts the
 * keyboard focus back into it.
 */
#include "TxtInputDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ProbeFormParts.h"

TTxtInputDlgForm::TTxtInputDlgForm(QWidget* parent, const QString& text) : QDialog(parent)
{
    setObjectName(QStringLiteral("TxtInputDlgForm"));
    setWindowTitle(QStringLiteral("Protokolleintrag"));
    auto* top = new QVBoxLayout(this);
    LabelText = ProbeTextLabel(this, text);
    LabelText->setMinimumWidth(320);
    top->addWidget(LabelText);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Eintrag"), this);
    EditTxt = new QLineEdit(this);
    EditTxt->setObjectName(QStringLiteral("EditTxt"));
    EditTxt->setMaxLength(24);
    label->setBuddy(EditTxt);
    row->addWidget(label);
    row->addWidget(EditTxt, 1);
    top->addLayout(row);
    top->addLayout(ProbeOkCancelRow(this, BtnOK, BtnCancel));
}

void TTxtInputDlgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    EditTxt->setFocus(Qt::OtherFocusReason);
}

int TTxtInputDlgForm::Execute(QString& text)
{
    // reject() is overridden to end with 2, so Escape and the close box leave by this branch too,
    // before text is written.
    if (exec() != 1)
        return 2;
    text = EditTxt->text();
    return 1;
}
