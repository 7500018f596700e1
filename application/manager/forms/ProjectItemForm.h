// The project item dialog: name, folder and information of a new project ("Neues
// Projekt anlegen") or of one to edit ("Projekt bearbeiten"). OK keeps the dialog open,
// after the error box, while the name or the folder is empty.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class TVLEdit;

class TProjectItemForm : public QDialog {
    Q_OBJECT
public:
    explicit TProjectItemForm(QWidget* parent = nullptr);

    // In before the dialog is shown, out after OK.
    QString prjName;
    QString prjPath;
    QString prjInfo;

    void FormShow();
    void BtnSelectPathClick();
    void BtnOKClick();

    TVLEdit* EditProjectName;
    QLabel* LabelProjectPath;
    QPushButton* BtnSelectPath;
    TVLEdit* EditProjectInfo;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

protected:
    void showEvent(QShowEvent* e) override;
};
