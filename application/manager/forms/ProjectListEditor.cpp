/*
 * Keeps a list widget in step with the stored projects: row i of the widget shows project i of
 * fProjects. Edits and removals rely on that equality, so the rows must not be sorted or moved on
 * their own. A change goes into fProjects first, and then just the affected row is updated. The
 * item dialog is shared, so each use fills its members anew and takes its callback away
 * afterwards.
 */
#include "ProjectListEditor.h"

#include <QListWidget>

#include "ProjectHtmlDelegate.h"
#include "ProjectItemForm.h"
#include "VLMessageBox.h"

TProjectListEditor::TProjectListEditor(TVLEnv& env, TProjectItemForm* itemForm, QListWidget* list)
    : fProjects(env), fItemForm(itemForm), fList(list)
{
}

void TProjectListEditor::SetUpList(QListWidget* list)
{
    // A view doesn't own its delegate; the list as parent deletes it.
    list->setItemDelegate(new TProjectHtmlDelegate(list));
    list->setUniformItemSizes(false);
}

void TProjectListEditor::setRow(int row, const TVLEnvProjectListItem& project)
{
    QListWidgetItem* item = fList->item(row);
    item->setText(project.sName);
    item->setData(PROJECT_HTML_ROLE, ProjectDisplayText(project));
    // The delegate needs the bare folder as well, to find it within the HTML and shorten it.
    item->setData(PROJECT_PATH_ROLE, project.sPath);
    item->setToolTip(project.sPath);
    item->setSizeHint(QSize(0, PROJECT_ROW_HEIGHT));
}

// The empty item has to exist first, because setRow only fills a row that is already there.
void TProjectListEditor::addRow(const TVLEnvProjectListItem& project)
{
    fList->addItem(QString());
    setRow(fList->count() - 1, project);
}

void TProjectListEditor::Fill()
{
    fList->clear();
    fProjects.Read();
    for (int i = 0; i < fProjects.Count(); ++i)
        addRow(fProjects.At(i));
}

// The proposed path serves both as the starting folder and as the data folder below which the name
// is appended.
void TProjectListEditor::New()
{
    const TVLEnvProjectListItem proposal = fProjects.NewProjectProposal();
    fItemForm->prjName = proposal.sName;
    fItemForm->prjPath = proposal.sPath;
    fItemForm->prjInfo = proposal.sInfo;
    fItemForm->prjDataFolder = proposal.sPath;
    fItemForm->FolderOwner = [this](const QString& folder) { return fProjects.FolderOwner(folder); };
    const int shown = fItemForm->exec();
    // Cleared whether or not the dialog was accepted: a data folder left behind would make a later
    // Edit move the project's folder as its name is typed.
    fItemForm->prjDataFolder.clear();
    fItemForm->FolderOwner = nullptr;
    if (shown != QDialog::Accepted)
        return;
    fProjects.Add({fItemForm->prjName, fItemForm->prjPath, fItemForm->prjInfo});
    addRow(fProjects.At(fProjects.Count() - 1));
}

void TProjectListEditor::Edit()
{
    const int row = fList->currentRow();
    if (row < 0 || row >= fProjects.Count())
        return;
    const TVLEnvProjectListItem& p = fProjects.At(row);
    fItemForm->prjName = p.sName;
    fItemForm->prjPath = p.sPath;
    fItemForm->prjInfo = p.sInfo;
    // The row goes along so that the project's own folder doesn't count as taken by another.
    fItemForm->FolderOwner = [this, row](const QString& folder) { return fProjects.FolderOwner(folder, row); };
    const int shown = fItemForm->exec();
    fItemForm->FolderOwner = nullptr;
    if (shown != QDialog::Accepted)
        return;
    fProjects.Replace(row, {fItemForm->prjName, fItemForm->prjPath, fItemForm->prjInfo});
    setRow(row, fProjects.At(row));
}

void TProjectListEditor::Delete()
{
    const int row = fList->currentRow();
    if (row < 0 || row >= fProjects.Count())
        return;
    const QString ask = QString::fromUtf8("Projekt aus der Liste löschen !\r\nSind Sie sicher ?\r\n\r\nHinweis: "
                                          "Vorhandene Daten im Verzeichnis werden dadurch nicht gelöscht.");
    if (VLMessageDlg(ask, mtConfirmation, {mbYes, mbNo, mbCancel}, 0) != mrYes)
        return;
    // Failed drops the row just as Removed does; Refused and NoEntry leave the widget as it is.
    // takeItem gives up ownership of the item, hence the delete.
    switch (fProjects.Remove(row)) {
    case TManagerProjects::TRemove::Refused:
        VLMessageDlg(QString::fromUtf8("Das Standard Projekt kann nicht gelöscht werden !"), mtError, {mbOK}, 0);
        break;
    case TManagerProjects::TRemove::Removed:
    case TManagerProjects::TRemove::Failed:
        delete fList->takeItem(row);
        break;
    case TManagerProjects::TRemove::NoEntry: break;
    }
}
