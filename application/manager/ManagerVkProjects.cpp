#include "ManagerVkProjects.h"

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

bool TManagerProjects::Add(TVLEnvProjectListItem project)
{
    AddSlashToPath(project.sPath);
    fEnv.ProjectList.Add(project);
    return store();
}

bool TManagerProjects::Replace(int index, TVLEnvProjectListItem project)
{
    if (index < 0 || index >= Count())
        return false;
    AddSlashToPath(project.sPath);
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
        fEnv.FindAndSetActiveProject();
    } else {
        fEnv.ActiveProject = fEnv.DefaultProject;
        fEnv.WriteActiveProjectToRegistry();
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
    if (result == PRJ_OPEN_SELECTED) {
        fEnv.ActiveProject = selected;
        fEnv.WriteActiveProjectToRegistry();
    }
    return true;
}
