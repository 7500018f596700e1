// The manager without its window: the shared objects of the main window (environment,
// device database, log, trace, settings record, recording lists, tree) and the steps
// of its start sequence, of expanding and collapsing and of closing, each a routine the
// window calls in the order of its start sequence, so that all of it is testable
// without a window.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "ManagerVkLauncher.h"
#include "ManagerVkList.h"
#include "ManagerVkParams.h"
#include "ManagerVkTree.h"
#include "OptionsEnv.h"
#include "VLCommandLine.h"
#include "VLDbsModule.h"
#include "VLEnv.h"
#include "VLListDeclVk.h"
#include "VLTrace.h"

// The default user-format files, in the order they are copied.
const QStringList& ManagerDefaultFormatFiles();

class TManagerVk : public QObject {
    Q_OBJECT
public:
    explicit TManagerVk(const TVLCommandLine& commandLine = TVLCommandLine::OfApplication(), QObject* owner = nullptr);
    ~TManagerVk() override;

    TVLEnv ENV;
    TVLDbsModul DBS;
    TVLLog LOG;
    TVLTrace Trace;
    TOptionsEnv OptEnv;
    TVLCommandLine CommandLine;
    TManagerParams Params;
    TManagerProgramPaths Paths;
    TManagerLauncher Launcher{Params, Paths, ENV, DBS, LOG, Trace};

    TVLFileListVk ListOfAll;   // owns its items
    TVLFileListVk ListOfView;  // points into ListOfAll
    TManagerTree Tree;
    TManagerSortFlags Sort;

    bool IsExcel = false;
    bool bStartAfterStyleChange = false;
    bool bDataTreeVisible = false;
    int WidthOnStart = 0;
    int HeightOnStart = 0;
    int HeightOnDataTreeVisible = 0;

    // ---- Start sequence ----
    // 1: "Limnex Vk Manager  V " + major.minor.release.
    QString Caption() const;
    // 2: the previous generation's folders, when this one has none.
    void TakeOverPreviousSettings();
    // 3 to 5: folders (created when missing), program paths and tool-bar parameters,
    // the device database of the setup folder.
    void FindFolders();
    void ReadEnvSettings();
    void LoadDatabase();
    // 6 to 8: start values, the command line, the settings record.
    void SetDefaults();
    void GetCommandLineParams();
    void LoadOptions();
    // 9: data folder and active project.
    void FindProject();
    // 10 and 12: whether the welcome dialogs are due.
    bool WantsWelcomeProjectDlg() const;
    bool WantsWelcomeIdDlg() const;
    // 11 and 13: the project and user fields of the status bar.
    QString StatusProjectHeader() const;
    QString StatusProjectName() const;
    QString StatusUserID() const;
    // 15 to 22.
    void SetLogFolders();
    void InitialFileCopies();
    void TakeProgramPaths();
    void LogPaths();
    void CheckSpreadsheet();
    void TraceEnvData();
    void TraceParameters();
    void ResetSortFlags();
    // 23: with an active project, the recording list and the tree.
    bool HasProject() const { return !ENV.ActiveProject.sName.isEmpty(); }
    void CreateListOfAllFiles();
    void CreateTree();
    // 26 to 28.
    int CollapsedHeight(int toolBarHeight) const;
    void RememberStartSize(int width, int height);
    void LogStart();
    // Writes the start-up report when the environment asks for one.
    void ReportStart();

    // ---- Expanding and collapsing ----
    // The height of the expanded window for the window's present size.
    int ExpandedHeight(int width, int height) const;
    // Remembers the expanded height; the collapsed height follows.
    int CollapseFrom(int height, int toolBarHeight);

    // ---- Status bar ----
    static QString StatusTimeText();
    static QString StatusNumSelectedText(int checked);

    // ---- Close ----
    void FormClose();
    bool SaveToRegistry();

signals:
    // The recording list was built anew (its items were freed and replaced).
    void ListRebuilt();
};
