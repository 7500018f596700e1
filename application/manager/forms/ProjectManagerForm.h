// The project manager ("Projekt Manager"): the stored projects, each shown with name,
// folder and information; new projects, edits and removals from the list, each stored
// at once. Nothing here changes the active project or touches a project's files.
#pragma once

#include <QDialog>

#include "ProjectListEditor.h"

class QListWidget;
class QPushButton;
class TProjectItemForm;
class TVLEnv;

class TProjectManagerForm : public QDialog {
    Q_OBJECT
public:
    TProjectManagerForm(TVLEnv& env, TProjectItemForm* itemForm, QWidget* parent = nullptr);

    void FormShow();
    void BtnNewClick();
    void BtnEditClick();
    void BtnDeleteClick();

    QListWidget* PrjListBox;
    QPushButton* BtnNew;
    QPushButton* BtnEdit;
    QPushButton* BtnDelete;
    QPushButton* BtnClose;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TProjectListEditor fList;
};
