/*
 * Builds the pages for one element of the record line and adds a separator page to those of the
 * base class. The id of a radio button in GroupSep is the separator index that ReadExtra and
 * WriteExtra exchange with the base, and the last id, CNV_SEP_OWN, stands for the text in EditSep.
 * The base calls BeforeSetCnvData on showing, before it reads the fields for the first time.
 */
#include "CnvEditListDlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TCnvEditListDlgForm::TCnvEditListDlgForm(QWidget* parent)
    : TCnvEditWizardForm(parent, "CnvEditListDlgForm", CnvListVars(), true)
{
    AddPage(TCnvWizardPage::Variable, MakeVariablePage());

    auto* page = new QWidget(Notebook);
    page->setObjectName(QStringLiteral("PageSeparator"));
    auto* box = new QGroupBox(QStringLiteral("Trennzeichen"), page);
    box->setObjectName(QStringLiteral("GroupSep"));
    GroupSep = new QButtonGroup(this);
    auto* grid = new QGridLayout(box);
    QStringList captions = {QStringLiteral("&Leerzeichen (Ascii #32)")};
    for (int i = 1; i < CNV_SEP_OWN; ++i)
        captions.append(CnvSeparatorChars().at(i));
    captions.append(QStringLiteral("&Andere Zeichen"));
    // Rounds up, so the left column takes the odd button: 7 captions would give 4 per column, ids
    // 0 to 3 on the left and 4 to 6 on the right. EditSep goes into the row below both.
    const int perColumn = (int(captions.size()) + 1) / 2;
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions.at(i), box);
        b->setObjectName(QStringLiteral("RadioSep%1").arg(i));
        GroupSep->addButton(b, i);
        SepButtons.append(b);
        grid->addWidget(b, i % perColumn, i / perColumn);
    }
    EditSep = new QLineEdit(box);
    EditSep->setObjectName(QStringLiteral("EditSep"));
    grid->addWidget(EditSep, perColumn, 1);
    connect(GroupSep, &QButtonGroup::idClicked, this, [this] { GroupSepClick(); });
    auto* column = new QVBoxLayout(page);
    column->addWidget(box);
    column->addStretch(1);
    AddPage(TCnvWizardPage::Separator, page);

    AddPage(TCnvWizardPage::Text, MakeTextPage());
    AddPage(TCnvWizardPage::Date, MakeMomentPage(true, "LabelDate", QStringLiteral("Datum der Messung")));
    AddPage(TCnvWizardPage::Time, MakeMomentPage(false, "LabelTime", QStringLiteral("Zeit der Messung")));
    AddPage(TCnvWizardPage::Options, MakeOptionsPage("LabelELHeader"));
    FinishForm();
}

void TCnvEditListDlgForm::GroupSepClick()
{
    EditSep->setEnabled(GroupSep->checkedId() == CNV_SEP_OWN);
}

// The dialog can be shown again, so the choice of the last run is put back to index 0 before Input
// reads it.
void TCnvEditListDlgForm::BeforeSetCnvData()
{
    SepButtons.first()->setChecked(true);
    EditSep->setEnabled(false);
}

void TCnvEditListDlgForm::ReadExtra(TCnvWizardInput& input) const
{
    input.SepIndex = GroupSep->checkedId();
    input.OwnSep = EditSep->text();
}

void TCnvEditListDlgForm::WriteExtra(const TCnvWizardInput& input)
{
    // An index without a button leaves the present choice standing. Checking by code does not emit
    // idClicked, hence the direct call of GroupSepClick below.
    if (QAbstractButton* b = GroupSep->button(input.SepIndex))
        b->setChecked(true);
    EditSep->setText(input.OwnSep);
    GroupSepClick();
}
