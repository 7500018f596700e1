/*
 * Lays out the project list and its three buttons, and leaves reading, editing and storing to
 * fList, a TProjectListEditor that works on the same PrjListBox. The button slots pass their
 * clicks straight on to that editor. The constructor does not call Fill(), so the owner of the
 * card has to do so.
 */
#include "SetupProjectsCard.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "SetupCard.h"

// fList can be given PrjListBox here because members are initialized in the order of their
// declaration, and the header declares PrjListBox before fList.
TSetupProjectsCard::TSetupProjectsCard(TVLEnv& env, TProjectItemForm* itemForm, QWidget* parent)
    : QWidget(parent), PrjListBox(new QListWidget(this)), fList(env, itemForm, PrjListBox)
{
    QVBoxLayout* column = SetupCardLayout(this, "CardProject", QStringLiteral("Projekte"));
    PrjListBox->setObjectName(QStringLiteral("PrjListBox"));
    TProjectListEditor::SetUpList(PrjListBox);
    BtnNewProject = SetupButton(this, "BtnNewProject", QStringLiteral("&Neu"));
    BtnEditProject = SetupButton(this, "BtnEditProject", QStringLiteral("&Bearbeiten"));
    BtnDeleteProject = SetupButton(this, "BtnDeleteProject", QString::fromUtf8("&Löschen"));
    connect(BtnNewProject, &QPushButton::clicked, this, &TSetupProjectsCard::BtnNewProjectClick);
    connect(BtnEditProject, &QPushButton::clicked, this, &TSetupProjectsCard::BtnEditProjectClick);
    // The clicked item is dropped, as Edit() takes no argument.
    connect(PrjListBox, &QListWidget::itemDoubleClicked, this, &TSetupProjectsCard::BtnEditProjectClick);
    connect(BtnDeleteProject, &QPushButton::clicked, this, &TSetupProjectsCard::BtnDeleteProjectClick);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BtnNewProject, BtnEditProject, BtnDeleteProject})
        buttons->addWidget(b);
    buttons->addStretch(1);
    column->addWidget(PrjListBox, 1);
    column->addLayout(buttons);
}

void TSetupProjectsCard::Fill()
{
    fList.Fill();
}

void TSetupProjectsCard::BtnNewProjectClick()
{
    fList.New();
}

void TSetupProjectsCard::BtnEditProjectClick()
{
    fList.Edit();
}

void TSetupProjectsCard::BtnDeleteProjectClick()
{
    fList.Delete();
}
