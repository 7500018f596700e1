// The project item dialog: name, folder and information of a new project ("Neues
// Projekt anlegen") or of one to edit ("Projekt bearbeiten"). OK keeps the dialog open,
// after the error box, while the name or the folder is empty or the folder is another
// project's. A new project's folder follows its name below the data folder until the
// operator chooses one.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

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
    // In: the data folder below which a new project's folder is proposed after its name
    // (empty: no proposal), and who else uses a folder (the other project's name, or
    // empty when the folder is free; unset: not checked).
    QString prjDataFolder;
    std::function<QString(const QString& folder)> FolderOwner;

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

private:
    void nameEdited(const QString& name);
    bool fFolderChosen = false;
};
