/*
 * Takes a project's fields in, lets the operator change them and hands them back through the same
 * public members. FormShow copies them into the controls; BtnOKClick checks the entries and writes
 * name and information back. The folder works differently: prjPath is changed at once, by typing a
 * name or by picking a folder, and the label merely mirrors it. After a cancel prjPath may thus
 * differ from what the caller put in, while prjName and prjInfo are unchanged.
 */
#include "ProjectItemForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ManagerVkProjects.h"
#include "VLEditComp.h"
#include "VLMessageBox.h"
#include "VLPicker.h"

TProjectItemForm::TProjectItemForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProjectItemForm"));
    EditProjectName = new TVLEdit(this);
    EditProjectName->setObjectName(QStringLiteral("EditProjectName"));
    EditProjectInfo = new TVLEdit(this);
    EditProjectInfo->setObjectName(QStringLiteral("EditProjectInfo"));
    LabelProjectPath = new QLabel(this);
    LabelProjectPath->setObjectName(QStringLiteral("LabelProjectPath"));
    LabelProjectPath->setFrameShape(QFrame::StyledPanel);
    // A folder name may contain characters that Qt would otherwise take for rich text.
    LabelProjectPath->setTextFormat(Qt::PlainText);
    LabelProjectPath->setWordWrap(true);
    LabelProjectPath->setMinimumWidth(360);
    BtnSelectPath = new QPushButton(QString::fromUtf8("Verzeichnis wählen/anlegen"), this);
    BtnSelectPath->setObjectName(QStringLiteral("BtnSelectPath"));
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    auto* name = new QLabel(QStringLiteral("&Name des Projekts"), this);
    name->setBuddy(EditProjectName);
    auto* path = new QLabel(QStringLiteral("&Speicherort der Messdaten"), this);
    path->setBuddy(BtnSelectPath);
    auto* info = new QLabel(QStringLiteral("&Anmerkung/Information"), this);
    info->setBuddy(EditProjectInfo);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(LabelProjectPath, 1);
    pathRow->addWidget(BtnSelectPath);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(name);
    all->addWidget(EditProjectName);
    all->addWidget(path);
    all->addLayout(pathRow);
    all->addWidget(info);
    all->addWidget(EditProjectInfo);
    all->addStretch(1);
    all->addLayout(buttons);

    connect(BtnSelectPath, &QPushButton::clicked, this, [this] { BtnSelectPathClick(); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(EditProjectName, &QLineEdit::textChanged, this, [this](const QString& name) { nameEdited(name); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Only a show by the program loads the fields; a restore by the window system must not overwrite
// entries in progress.
void TProjectItemForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TProjectItemForm::FormShow()
{
    setWindowTitle(prjName.isEmpty() ? QStringLiteral("Neues Projekt anlegen") : QStringLiteral("Projekt bearbeiten"));
    // A changed text emits textChanged and so runs nameEdited, which can already move prjPath. The
    // label is therefore filled after this line.
    EditProjectName->setText(prjName);
    EditProjectInfo->setText(prjInfo);
    LabelProjectPath->setText(prjPath);
    fFolderChosen = false;
    EditProjectName->setFocus();
}

// Runs at each change of the name. An empty prjDataFolder, as when an existing project is edited,
// or a folder picked by hand stops the folder from following the name. When no proposal results,
// the data folder itself is used.
void TProjectItemForm::nameEdited(const QString& name)
{
    if (prjDataFolder.isEmpty() || fFolderChosen)
        return;
    const QString proposal = ProjectFolderProposal(prjDataFolder, name);
    prjPath = proposal.isEmpty() ? prjDataFolder : proposal;
    LabelProjectPath->setText(prjPath);
}

void TProjectItemForm::BtnSelectPathClick()
{
    TVLFolderRequest r;
    r.Title = QStringLiteral("Speicherort der Messdaten");
    r.Folder = prjPath;
    r.AcceptLabel = QString::fromUtf8("&Übernehmen");
    r.MayCreate = true;
    const QString folder = VLPicker().PickFolder(r);
    // An empty result keeps the current folder, and the folder goes on following the name.
    if (folder.isEmpty())
        return;
    prjPath = folder;
    fFolderChosen = true;
    LabelProjectPath->setText(folder);
}

// The checks run from the edits through name and folder to the folder's owner, and the first
// failure ends them, so at most one error box appears here. The members are written only after all
// have passed.
void TProjectItemForm::BtnOKClick()
{
    if (!VLEditsValid(this))
        return;
    QString error = ProjectItemError(EditProjectName->text(), prjPath);
    // FolderOwner may be unset, and calling an empty std::function would throw.
    if (error.isEmpty() && FolderOwner) {
        const QString owner = FolderOwner(prjPath);
        if (!owner.isEmpty())
            error = ProjectFolderTakenError(owner);
    }
    if (!error.isEmpty()) {
        VLMessageDlg(error, mtError, {mbOK}, 0);
        return;
    }
    prjName = EditProjectName->text();
    prjInfo = EditProjectInfo->text();
    accept();
}
