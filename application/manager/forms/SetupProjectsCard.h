// The project card of the basic settings dialog ("Projekte"): the stored projects with
// their folders and information, and buttons to add, edit and remove them; every change
// is stored at once, and no project's folder is touched.
#pragma once

#include <QWidget>

#include "ProjectListEditor.h"

class QListWidget;
class QPushButton;

class TSetupProjectsCard : public QWidget {
    Q_OBJECT
public:
    TSetupProjectsCard(TVLEnv& env, TProjectItemForm* itemForm, QWidget* parent = nullptr);

    // The stored projects, read anew.
    void Fill();

    void BtnNewProjectClick();
    void BtnEditProjectClick();
    void BtnDeleteProjectClick();

    QListWidget* PrjListBox;
    QPushButton* BtnNewProject;
    QPushButton* BtnEditProject;
    QPushButton* BtnDeleteProject;

private:
    TProjectListEditor fList;
};
