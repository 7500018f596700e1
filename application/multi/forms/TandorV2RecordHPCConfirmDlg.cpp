/*
 * Shows a summary of the recording to be programmed and asks for two optional deletions. The
 * constructor builds the memo, the two check boxes and the buttons; Execute resets them, runs the
 * dialog and hands the ticks back through its reference parameters. It returns 1 on OK and 2
 * otherwise.
 */
#include "TandorV2RecordHPCConfirmDlg.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "TandorV2RecordPlan.h"
#include "VLFormParts.h"

namespace TandorV2 {

TRecordHPCConfirmDlgForm::TRecordHPCConfirmDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("RecordHPCConfirmDlgForm"));
    setWindowTitle(QStringLiteral("Bitte bestätigen"));
    auto* all = new QVBoxLayout(this);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    // Fixed pitch, and no wrapping below, keep text that is aligned with spaces in its columns.
    Memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setMinimumSize(460, 300);
    CheckBoxClearTOCx = new QCheckBox(QStringLiteral("Alle gespeicherten &Abstich Einstellungen löschen"), this);
    CheckBoxClearTOCx->setObjectName(QStringLiteral("CheckBoxClearTOCx"));
    CheckBoxClearPBx = new QCheckBox(QStringLiteral("Alle gespeicherten &Messstellendaten löschen"), this);
    CheckBoxClearPBx->setObjectName(QStringLiteral("CheckBoxClearPBx"));
    all->addWidget(Memo);
    all->addWidget(CheckBoxClearTOCx);
    all->addWidget(CheckBoxClearPBx);
    all->addLayout(VLForm_CancelOKRow(this, BtnCancel, BtnOK));
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(1); });
}

int TRecordHPCConfirmDlgForm::Execute(const TVLTarget_WDLV2& ATarget, bool& AClearTOCx, bool& AClearPBx)
{
    // The dialog can be run again; a tick to delete data must not carry over from the last time.
    CheckBoxClearTOCx->setChecked(false);
    CheckBoxClearPBx->setChecked(false);
    Memo->clear();
    Memo->setPlainText(ConfirmLines(ATarget).join(QLatin1Char('\n')));
    // On this way out both parameters keep the values the caller gave them.
    if (exec() != 1)
        return 2;
    AClearTOCx = CheckBoxClearTOCx->isChecked();
    AClearPBx = CheckBoxClearPBx->isChecked();
    return 1;
}

}  // namespace TandorV2
