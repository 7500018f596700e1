// The project list as the project manager and the settings dialog's project card show
// it: one rich-text row per stored project, and the new, edit and delete steps through
// the project item dialog, each stored at once. A project's folder is never touched.
#pragma once

#include "ManagerVkProjects.h"

class QListWidget;
class TProjectItemForm;

class TProjectListEditor {
public:
    TProjectListEditor(TVLEnv& env, TProjectItemForm* itemForm, QListWidget* list);

    // Gives the list its row drawing (call once, after the list is made).
    static void SetUpList(QListWidget* list);

    // Reads the stored list anew and shows it.
    void Fill();
    // "&Neu": the item dialog with the proposal of a new project; OK appends it.
    void New();
    // "&Bearbeiten" and "&Löschen" act on the selected row; without one they do nothing.
    void Edit();
    void Delete();

private:
    void addRow(const TVLEnvProjectListItem& project);
    void setRow(int row, const TVLEnvProjectListItem& project);

    TManagerProjects fProjects;
    TProjectItemForm* fItemForm;
    QListWidget* fList;
};
