/*
 * Edits the name, unit, decimals, range and median length of one analog input. Execute copies the
 * caller's data into the fields, runs the dialog and copies the fields back only if it ended with
 * 1, so a cancelled dialog leaves the data untouched. The overridden done stands between the
 * buttons and the actual closing and can refuse it. It depends on fCanDoMedian, which Execute must
 * set before the dialog runs.
 */
#include "TandorV2OptionsAIDlg.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "TandorV2OptionChecks.h"
#include "VLFormParts.h"
#include "VLMessageBox.h"

namespace TandorV2 {

TOptionsAIDlgForm::TOptionsAIDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("OptionsAIDlgForm"));
    auto* all = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    EditAlias = new QLineEdit(this);
    EditAlias->setObjectName(QStringLiteral("EditAlias"));
    // The limit also applies to setText: a longer stored name is cut to 16 characters when shown,
    // and OK then stores the cut text. The unit field does the same at 8.
    EditAlias->setMaxLength(16);
    EditAliasUnit = new QLineEdit(this);
    EditAliasUnit->setObjectName(QStringLiteral("EditAliasUnit"));
    EditAliasUnit->setMaxLength(8);
    EditComma = new QSpinBox(this);
    EditComma->setObjectName(QStringLiteral("EditComma"));
    EditComma->setRange(0, 7);
    EditComma->setSuffix(QStringLiteral(" Stellen"));
    EditMin = new QDoubleSpinBox(this);
    EditMin->setObjectName(QStringLiteral("EditMin"));
    EditMax = new QDoubleSpinBox(this);
    EditMax->setObjectName(QStringLiteral("EditMax"));
    for (QDoubleSpinBox* b : {EditMin, EditMax}) {
        b->setRange(-1e9, 1e9);
        // The spin box rounds to three decimals, so a stored limit of 0.12345 is shown as 0.123
        // and comes back as 0.123 on OK.
        b->setDecimals(3);
    }
    form->addRow(QStringLiteral("&Name Messkanal (max. 16 Zeichen)"), EditAlias);
    form->addRow(QStringLiteral("&Einheit Messbereich (max 8 Zeichen)"), EditAliasUnit);
    form->addRow(QStringLiteral("&Auflösung"), EditComma);
    form->addRow(QStringLiteral("Messbereich &von:"), EditMin);
    form->addRow(QStringLiteral("Messbereich &bis:"), EditMax);
    all->addLayout(form);
    auto* median = new QGroupBox(QStringLiteral("Medianfilter"), this);
    auto* ml = new QFormLayout(median);
    EditMedian = new QSpinBox(median);
    EditMedian->setObjectName(QStringLiteral("EditMedian"));
    // The range also admits lengths the hint below does not list, such as 4. MedianIsValid in done
    // decides about those.
    EditMedian->setRange(0, 15);
    ml->addRow(QStringLiteral("&Filterlänge"), EditMedian);
    ml->addRow(new QLabel(QStringLiteral("0 = AUS [3,5,7,9,11,13,15]"), median));
    all->addWidget(median);
    all->addLayout(VLForm_CancelOKRow(this, BtnCancel, BtnOK));
    // BtnOK is null until VLForm_CancelOKRow has filled it in, so the connection has to come after
    // that row.
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(1); });
}

// QDialog routes accept, reject and the Escape key through this virtual method. Returning without
// calling the base version keeps the dialog open with its contents.
void TOptionsAIDlgForm::done(int AResult)
{
    // The length is checked on every close, "Abbruch" included.
    if (fCanDoMedian && !MedianIsValid(EditMedian->value())) {
        VLMessageDlg(QString::fromUtf8(TextMedian), mtError, {mbOK}, 0);
        return;
    }
    QDialog::done(AResult);
}

int TOptionsAIDlgForm::Execute(TOptionsAIData& AData)
{
    setWindowTitle(AData.InfoStr);
    fCanDoMedian = AData.CanDoMedian;
    EditAlias->setText(AData.Alias);
    EditAliasUnit->setText(AData.AliasUnit);
    EditComma->setValue(AData.Comma);
    EditMin->setValue(AData.Min);
    EditMax->setValue(AData.Max);
    // Without a median filter the field is set to 0 and disabled, and OK then writes 0 back to
    // AData.Median.
    EditMedian->setValue(fCanDoMedian ? AData.Median : 0);
    EditMedian->setEnabled(fCanDoMedian);
    if (exec() != 1)
        return 2;
    AData.Alias = EditAlias->text();
    AData.AliasUnit = EditAliasUnit->text();
    AData.Comma = EditComma->value();
    AData.Min = EditMin->value();
    AData.Max = EditMax->value();
    AData.Median = EditMedian->value();
    return 1;
}

}  // namespace TandorV2
