// The manager's projects without their dialogs: the display text of a project in the
// list controls, the project list's changes (each stored whole at once), the checks of
// the project item dialog and the user ID, and what a choice in the open-project
// dialog does at start and from the menu.
#pragma once

#include <QString>

#include "VLEnv.h"

class TOptionsEnv;

// "<b>" name "</b><br>" folder "<br><i>" information "</i>", every text escaped, so
// that a project named "<i>" shows as typed and no text can change the markup.
QString ProjectDisplayText(const TVLEnvProjectListItem& project);
// What the open-project dialog shows without a last project.
QString NoProjectDisplayText();

// The error text of the project item dialog's OK ("Der Projektname darf nicht leer
// sein", "Kein Verzeichnis für Messdaten gewählt"); empty when it may close.
QString ProjectItemError(const QString& name, const QString& path);
// The folder a new project named so gets below the data folder (ending in "/"): the
// name as a folder name, characters a folder name cannot hold replaced by "_"; empty
// when nothing of the name is left for a folder (".." or blanks).
QString ProjectFolderProposal(const QString& dataFolder, const QString& name);
// The error text when the folder is another project's already.
QString ProjectFolderTakenError(const QString& owner);

// The user ID dialog takes exactly two characters.
bool IsValidUserID(const QString& id);
inline constexpr char UserIDError[] = "Die Benutzer-ID muss aus zwei Zeichen bestehen !";

// Results of the open-project dialog.
constexpr int PRJ_OPEN_SELECTED = 5;
constexpr int PRJ_OPEN_LAST = 6;

class TManagerProjects {
public:
    explicit TManagerProjects(TVLEnv& env) : fEnv(env) {}

    // Reads the stored list (the default project alone when none is stored).
    void Read();
    int Count() const { return fEnv.ProjectList.Count(); }
    const TVLEnvProjectListItem& At(int index) const { return fEnv.ProjectList.Get(index); }

    // What "&Neu" proposes: no name, the suite's data folder, no information; the
    // dialog then proposes a folder of the project's own below it.
    TVLEnvProjectListItem NewProjectProposal() const;
    // The name of another project (a list entry but the one at except, or the default
    // project with the data folder) whose recordings lie in that folder; empty when
    // none does. Two projects in one folder would mix their recordings.
    QString FolderOwner(const QString& folder, int except = -1) const;
    // Appends the project (its folder given a trailing "/") and stores the list.
    bool Add(TVLEnvProjectListItem project);
    // Replaces the entry's fields and stores the list; an index outside does nothing.
    bool Replace(int index, TVLEnvProjectListItem project);
    enum class TRemove { Removed, Refused, Failed, NoEntry };
    // Removes the entry and stores the list; the project named exactly "default" is
    // refused. The project's folder is never touched.
    TRemove Remove(int index);

    // The open-project dialog's result at start: 5 its chosen project, 6 the stored
    // active one, anything else the default project; the start switch is stored with
    // 5 and 6 only.
    void ChooseAtStart(int result, const TVLEnvProjectListItem& selected, bool showOnStart, TOptionsEnv& options);
    // The same from the menu: 5 and 6 store the switch (and 5 the chosen project) and
    // ask for the rebuild (true); anything else changes nothing.
    bool ChooseFromMenu(int result, const TVLEnvProjectListItem& selected, bool showOnStart, TOptionsEnv& options);

private:
    bool store();
    TVLEnv& fEnv;
};
