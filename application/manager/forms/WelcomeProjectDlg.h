// The open-project dialog ("Projekt öffnen"): the last active project and the stored
// ones to choose from; 5 opens the chosen project, 6 the last one, "Abbruch" and Escape
// give 2. The project manager can be opened from it.
#pragma once

#include <QDialog>

#include "ManagerVkProjects.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TProjectManagerForm;
class TVLEnv;

class TWelcomeProjectDlg : public QDialog {
    Q_OBJECT
public:
    TWelcomeProjectDlg(TVLEnv& env, TProjectManagerForm* manager, QWidget* parent = nullptr);

    void FormShow();
    // Fills the drop-down list from the stored projects.
    void FillProjectList();

    QLabel* LabelActiveProject;
    QComboBox* ComboBoxProjects;
    QPushButton* BtnOpen;
    QPushButton* BtnOpenLast;
    QPushButton* BtnProjectManager;
    QPushButton* BtnCancel;
    QCheckBox* CheckBoxShowOnStart;

    // The project chosen, once the dialog closed with 5 or 6.
    TVLEnvProjectListItem SelectedPrj;

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TVLEnv& fEnv;
    TManagerProjects fProjects;
    TProjectManagerForm* fManager;
};
