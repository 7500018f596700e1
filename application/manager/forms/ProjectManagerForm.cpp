/*
 * Puts a window around a TProjectListEditor: the buttons pass their clicks to it, and each show
 * makes it load the list again. The form holds no project data itself. Selection, questions,
 * storing and row updates all happen in the editor, which works directly on PrjListBox.
 */
#include "ProjectManagerForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ProjectHtmlDelegate.h"

// PrjListBox has to be declared before fList in the class: members are initialised in order of
// declaration, and fList takes the pointer in its constructor.
TProjectManagerForm::TProjectManagerForm(TVLEnv& env, TProjectItemForm* itemForm, QWidget* parent)
    : QDialog(parent), PrjListBox(new QListWidget(this)), fList(env, itemForm, PrjListBox)
{
    setObjectName(QStringLiteral("ProjectManagerForm"));
    setWindowTitle(QStringLiteral("Projekt Manager"));
    PrjListBox->setObjectName(QStringLiteral("PrjListBox"));
    TProjectListEditor::SetUpList(PrjListBox);
    // Leaves room for five rows: 5 times 48 gives 240 pixels.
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
    // Closing accepts, since there is nothing left to confirm or take back by then.
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
}

// Spontaneous events are left out, so restoring the window neither reloads the list nor loses the
// selected row.
void TProjectManagerForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

// Reading at each show, not once in the constructor, picks up projects that were changed elsewhere
// in the meantime.
void TProjectManagerForm::FormShow()
{
    fList.Fill();
}

void TProjectManagerForm::BtnNewClick()
{
    fList.New();
}

void TProjectManagerForm::BtnEditClick()
{
    fList.Edit();
}

void TProjectManagerForm::BtnDeleteClick()
{
    fList.Delete();
}
