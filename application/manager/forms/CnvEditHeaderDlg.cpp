/*
 * Builds the six pages for one element of a header line and registers each with the base class by
 * its kind. The base moves from the variable list to the page the chosen variable names, and fills
 * and reads the common fields. Only the two texts of the Abstich page are handled here: they
 * travel through ReadExtra and WriteExtra, which the base calls at the end of Input and SetInput.
 */
#include "CnvEditHeaderDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

TCnvEditHeaderDlgForm::TCnvEditHeaderDlgForm(QWidget* parent)
    : TCnvEditWizardForm(parent, "CnvEditHeaderDlgForm", CnvHeaderVars(), false)
{
    // The base reads and sets the text, date, time and option fields whichever variable is chosen,
    // so all these pages must exist before the dialog is first shown.
    AddPage(TCnvWizardPage::Variable, MakeVariablePage());
    AddPage(TCnvWizardPage::Text, MakeTextPage());
    AddPage(TCnvWizardPage::Options, MakeOptionsPage("LabelValue"));
    AddPage(TCnvWizardPage::Date, MakeMomentPage(true, "LabelDate", QStringLiteral("Datum")));
    AddPage(TCnvWizardPage::Time, MakeMomentPage(false, "LabelTime", QStringLiteral("Zeit")));

    auto* page = new QWidget(Notebook);
    page->setObjectName(QStringLiteral("PageAbst"));
    auto* head = new QLabel(QStringLiteral("Abstich definiert ?"), page);
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    EditAbst = new QLineEdit(page);
    EditAbst->setObjectName(QStringLiteral("EditAbst"));
    EditAbstNo = new QLineEdit(page);
    EditAbstNo->setObjectName(QStringLiteral("EditAbstNo"));
    auto* yes = new QLabel(QStringLiteral("&Text, wenn Abstich definiert"), page);
    yes->setBuddy(EditAbst);
    auto* no = new QLabel(QStringLiteral("T&ext, wenn Abstich nicht definiert"), page);
    no->setBuddy(EditAbstNo);
    auto* column = new QVBoxLayout(page);
    column->addWidget(head);
    column->addWidget(yes);
    column->addWidget(EditAbst);
    column->addWidget(no);
    column->addWidget(EditAbstNo);
    column->addStretch(1);
    AddPage(TCnvWizardPage::Abst, page);
    FinishForm();
}

void TCnvEditHeaderDlgForm::ReadExtra(TCnvWizardInput& input) const
{
    input.AbstYes = EditAbst->text();
    input.AbstNo = EditAbstNo->text();
}

void TCnvEditHeaderDlgForm::WriteExtra(const TCnvWizardInput& input)
{
    EditAbst->setText(input.AbstYes);
    EditAbstNo->setText(input.AbstNo);
}

QWidget* TCnvEditHeaderDlgForm::FocusOf(TCnvWizardPage kind) const
{
    return kind == TCnvWizardPage::Abst ? EditAbst : TCnvEditWizardForm::FocusOf(kind);
}
