/*
 * Prepares the texts and checks of the project dialogs, and applies their results to the project
 * list and active project held in the TVLEnv passed in. The class keeps no list of its own, so a
 * change is visible at once to other users of that TVLEnv. Add, Replace and Remove change the list
 * in memory first and then store it whole. Add and Replace run neither ProjectItemError nor
 * FolderOwner, so a caller that wants those checks must make them beforehand.
 */
#include "ManagerVkProjects.h"

#include <QDir>

#include "ManagerVkDecl.h"
#include "OptionsEnv.h"
#include "VLFileTools.h"
#include "VLSettingsNames.h"

QString ProjectDisplayText(const TVLEnvProjectListItem& project)
{
    return QStringLiteral("<b>") + project.sName.toHtmlEscaped() + QStringLiteral("</b><br>") +
           project.sPath.toHtmlEscaped() + QStringLiteral("<br><i>") + project.sInfo.toHtmlEscaped() +
           QStringLiteral("</i>");
}

QString NoProjectDisplayText()
{
    return QStringLiteral("<b>noch kein Projekt geladen</b>");
}

QString ProjectItemError(const QString& name, const QString& path)
{
    if (name.isEmpty())
        return QStringLiteral("Der Projektname darf nicht leer sein");
    if (path.isEmpty())
        return QString::fromUtf8("Kein Verzeichnis für Messdaten gewählt");
    return QString();
}

QString ProjectFolderProposal(const QString& dataFolder, const QString& name)
{
    QString folder;
    // Each control or reserved character becomes one "_", so the name "A/B: 1" gives the folder
    // name "A_B_ 1".
    for (const QChar c : name)
        folder += c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c) ? QChar(u'_') : c;
    folder = folder.trimmed();
    // A folder named by dots alone would be this folder or the one above.
    while (folder.endsWith(u'.'))
        folder.chop(1);
    if (folder.trimmed().isEmpty())
        return QString();
    QString path = dataFolder + folder.trimmed();
    AddSlashToPath(path);
    return path;
}

QString ProjectFolderTakenError(const QString& owner)
{
    return QString::fromUtf8("Das Verzeichnis wird schon vom Projekt \"%1\" verwendet.\r\nBitte ein anderes "
                             "Verzeichnis wählen.")
        .arg(owner);
}

bool IsValidUserID(const QString& id)
{
    return id.size() == 2;
}

void TManagerProjects::Read()
{
    fEnv.ReadProjectListFromRegistry();
}

bool TManagerProjects::store()
{
    return fEnv.WriteProjectListToRegistry();
}

TVLEnvProjectListItem TManagerProjects::NewProjectProposal() const
{
    // The suite's own data folder, not a drive of another system.
    return {QString(), fEnv.DefaultProject.sPath, QString()};
}

QString TManagerProjects::FolderOwner(const QString& folder, int except) const
{
    // Folders are compared as cleaned text: "/data/a/" and "/data/b/../a" match, but symbolic
    // links are not followed. Empty paths are ruled out first, or two projects without a folder
    // would count as sharing one.
    const auto same = [](const QString& a, const QString& b) {
        return !a.isEmpty() && !b.isEmpty() && QDir::cleanPath(a) == QDir::cleanPath(b);
    };
    for (int i = 0; i < Count(); ++i)
        if (i != except && same(At(i).sPath, folder))
            return At(i).sName;
    // A listed default project was already judged by the loop above, with except applied. Checking
    // it again here could name it as the owner of its own folder while it is being edited.
    const bool defaultListed = [&] {
        for (int i = 0; i < Count(); ++i)
            if (At(i).sName == VLMng::DefaultProjectName)
                return true;
        return false;
    }();
    if (!defaultListed && same(fEnv.DefaultProject.sPath, folder))
        return fEnv.DefaultProject.sName;
    return QString();
}

bool TManagerProjects::Add(TVLEnvProjectListItem project)
{
    AddSlashToPath(project.sPath);
    fEnv.ProjectList.Add(project);
    // False means that storing failed; the project is in the list in memory all the same.
    return store();
}

bool TManagerProjects::Replace(int index, TVLEnvProjectListItem project)
{
    if (index < 0 || index >= Count())
        return false;
    AddSlashToPath(project.sPath);
    // Overwrites the entry in place, so the other entries keep their indexes.
    fEnv.ProjectList.Get(index) = project;
    return store();
}

TManagerProjects::TRemove TManagerProjects::Remove(int index)
{
    if (index < 0 || index >= Count())
        return TRemove::NoEntry;
    if (At(index).sName == VLMng::DefaultProjectName)
        return TRemove::Refused;
    TVLEnvProjectList rest;
    for (int i = 0; i < Count(); ++i)
        if (i != index)
            rest.Add(At(i));
    // Entries behind the removed one move down by one, so an index held from before no longer
    // fits. The shorter list stays in memory even when the result is Failed.
    fEnv.ProjectList = rest;
    return store() ? TRemove::Removed : TRemove::Failed;
}

void TManagerProjects::ChooseAtStart(int result, const TVLEnvProjectListItem& selected, bool showOnStart,
                                     TOptionsEnv& options)
{
    if (result == PRJ_OPEN_SELECTED) {
        fEnv.ActiveProject = selected;
        fEnv.WriteActiveProjectToRegistry();
    } else if (result == PRJ_OPEN_LAST) {
        // Looks up the stored project and writes nothing back, unlike the other two branches.
        fEnv.FindAndSetActiveProject();
    } else {
        fEnv.ActiveProject = fEnv.DefaultProject;
        fEnv.WriteActiveProjectToRegistry();
        // Returning here drops showOnStart, so a cancelled dialog leaves the stored switch as it
        // was.
        return;
    }
    options.bShowWelcomePrjDlg = showOnStart;
    options.SaveToRegistry(VLMng::KeyManager, VLReg::KeySetup);
}

bool TManagerProjects::ChooseFromMenu(int result, const TVLEnvProjectListItem& selected, bool showOnStart,
                                      TOptionsEnv& options)
{
    if (result != PRJ_OPEN_SELECTED && result != PRJ_OPEN_LAST)
        return false;
    options.bShowWelcomePrjDlg = showOnStart;
    options.SaveToRegistry(VLMng::KeyManager, VLReg::KeySetup);
    // For PRJ_OPEN_LAST the active project stays as it is, without the lookup made at start; the
    // caller is still told to rebuild.
    if (result == PRJ_OPEN_SELECTED) {
        fEnv.ActiveProject = selected;
        fEnv.WriteActiveProjectToRegistry();
    }
    return true;
}
