/*
 * Edits the name of one digital input and the texts for its off and on states. Execute fills the
 * three fields from the caller's data, runs the dialog and writes them back only when OK ended it
 * with 1; any other ending returns 2 and changes nothing.
 */
#include "TandorV2OptionsDIDlg.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "VLFormParts.h"

namespace TandorV2 {

TOptionsDIDlgForm::TOptionsDIDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("OptionsDIDlgForm"));
    auto* all = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The length passed here also cuts text set by the program, so a stored state text of 10
    // characters appears with its first 8, and OK stores those 8.
    auto edit = [this](const char* AName, int ALength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(AName));
        e->setMaxLength(ALength);
        return e;
    };
    EditAlias = edit("EditAlias", 16);
    EditOFF = edit("EditOFF", 8);
    EditON = edit("EditON", 8);
    form->addRow(QStringLiteral("&Name Messkanal (max. 16 Zeichen)"), EditAlias);
    form->addRow(QStringLiteral("Zustand &AUS (max 8 Zeichen)"), EditOFF);
    form->addRow(QStringLiteral("Zustand &EIN (max 8 Zeichen)"), EditON);
    all->addLayout(form);
    all->addLayout(VLForm_CancelOKRow(this, BtnCancel, BtnOK));
    // Has to follow VLForm_CancelOKRow, which supplies BtnOK; before that the pointer is null.
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(1); });
}

int TOptionsDIDlgForm::Execute(TOptionsDIData& AData)
{
    setWindowTitle(AData.InfoStr);
    EditAlias->setText(AData.Alias);
    EditOFF->setText(AData.AliasOFF);
    EditON->setText(AData.AliasON);
    if (exec() != 1)
        return 2;
    AData.Alias = EditAlias->text();
    AData.AliasOFF = EditOFF->text();
    AData.AliasON = EditON->text();
    return 1;
}

}  // namespace TandorV2
