#include "ProjectManagerForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ProjectHtmlDelegate.h"
#include "ProjectItemForm.h"
#include "VLMessageBox.h"

TProjectManagerForm::TProjectManagerForm(TVLEnv& env, TProjectItemForm* itemForm, QWidget* parent)
    : QDialog(parent), fProjects(env), fItemForm(itemForm)
{
    setObjectName(QStringLiteral("ProjectManagerForm"));
    setWindowTitle(QStringLiteral("Projekt Manager"));
    PrjListBox = new QListWidget(this);
    PrjListBox->setObjectName(QStringLiteral("PrjListBox"));
    PrjListBox->setItemDelegate(new TProjectHtmlDelegate(PrjListBox));
    PrjListBox->setUniformItemSizes(false);
    PrjListBox->setMinimumSize(420, 5 * PROJECT_ROW_HEIGHT);
    auto* label = new QLabel(QStringLiteral("&Projekte"), this);
    label->setBuddy(PrjListBox);
    BtnNew = new QPushButton(QStringLiteral("&Neu"), this);
    BtnNew->setObjectName(QStringLiteral("BtnNew"));
    BtnEdit = new QPushButton(QStringLiteral("&Bearbeiten"), this);
    BtnEdit->setObjectName(QStringLiteral("BtnEdit"));
    BtnDelete = new QPushButton(QString::fromUtf8("&Löschen"), this);
    BtnDelete->setObjectName(QStringLiteral("BtnDelete"));
    BtnClose = new QPushButton(QString::fromUtf8("Schließen"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BtnNew);
    buttons->addWidget(BtnEdit);
    buttons->addWidget(BtnDelete);
    buttons->addStretch(1);
    buttons->addWidget(BtnClose);
    auto* list = new QVBoxLayout;
    list->addWidget(label);
    list->addWidget(PrjListBox, 1);
    auto* all = new QHBoxLayout(this);
    all->addLayout(list, 1);
    all->addLayout(buttons);

    connect(BtnNew, &QPushButton::clicked, this, [this] { BtnNewClick(); });
    connect(BtnEdit, &QPushButton::clicked, this, [this] { BtnEditClick(); });
    connect(BtnDelete, &QPushButton::clicked, this, [this] { BtnDeleteClick(); });
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TProjectManagerForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TProjectManagerForm::setRow(int row, const TVLEnvProjectListItem& project)
{
    QListWidgetItem* item = PrjListBox->item(row);
    item->setText(project.sName);
    item->setData(PROJECT_HTML_ROLE, ProjectDisplayText(project));
    item->setSizeHint(QSize(0, PROJECT_ROW_HEIGHT));
}

void TProjectManagerForm::addRow(const TVLEnvProjectListItem& project)
{
    PrjListBox->addItem(QString());
    setRow(PrjListBox->count() - 1, project);
}

void TProjectManagerForm::FormShow()
{
    PrjListBox->clear();
    fProjects.Read();
    for (int i = 0; i < fProjects.Count(); ++i)
        addRow(fProjects.At(i));
}

void TProjectManagerForm::BtnNewClick()
{
    const TVLEnvProjectListItem proposal = fProjects.NewProjectProposal();
    fItemForm->prjName = proposal.sName;
    fItemForm->prjPath = proposal.sPath;
    fItemForm->prjInfo = proposal.sInfo;
    if (fItemForm->exec() != QDialog::Accepted)
        return;
    fProjects.Add({fItemForm->prjName, fItemForm->prjPath, fItemForm->prjInfo});
    addRow(fProjects.At(fProjects.Count() - 1));
}

void TProjectManagerForm::BtnEditClick()
{
    const int row = PrjListBox->currentRow();
    if (row < 0 || row >= fProjects.Count())
        return;
    const TVLEnvProjectListItem& p = fProjects.At(row);
    fItemForm->prjName = p.sName;
    fItemForm->prjPath = p.sPath;
    fItemForm->prjInfo = p.sInfo;
    if (fItemForm->exec() != QDialog::Accepted)
        return;
    fProjects.Replace(row, {fItemForm->prjName, fItemForm->prjPath, fItemForm->prjInfo});
    setRow(row, fProjects.At(row));
}

void TProjectManagerForm::BtnDeleteClick()
{
    const int row = PrjListBox->currentRow();
    if (row < 0 || row >= fProjects.Count())
        return;
    const QString ask = QString::fromUtf8("Projekt aus der Liste löschen !\r\nSind Sie sicher ?\r\n\r\nHinweis: "
                                          "Vorhandene Daten im Verzeichnis werden dadurch nicht gelöscht.");
    if (VLMessageDlg(ask, mtConfirmation, {mbYes, mbNo, mbCancel}, 0) != mrYes)
        return;
    switch (fProjects.Remove(row)) {
    case TManagerProjects::TRemove::Refused:
        VLMessageDlg(QString::fromUtf8("Das Standard Projekt kann nicht gelöscht werden !"), mtError, {mbOK}, 0);
        break;
    case TManagerProjects::TRemove::Removed:
    case TManagerProjects::TRemove::Failed:
        delete PrjListBox->takeItem(row);
        break;
    case TManagerProjects::TRemove::NoEntry: break;
    }
}
