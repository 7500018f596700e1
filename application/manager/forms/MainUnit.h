// The manager's main window: menus, the one main tool bar, the divider, the data tree
// and the recording grid, the status panel and the three timers. It runs the start
// sequence when it is shown, expands to show the recordings and collapses to the bar,
// starts the other programs through the launcher and stores its settings on close.
#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QMainWindow>
#include <memory>

#include "ManagerVk.h"
#include "ManagerVkCnvFormats.h"
#include "ManagerVkUtility.h"
#include "VLCommandLine.h"
#include "VLPictureStore.h"
#include "VLTicker.h"

class QAction;
class QLabel;
class QMenu;
class QModelIndex;
class QTableView;
class QToolBar;
class QTreeView;
class TAdminForm;
class TCnvSelectDlgForm;
class TCnvToNDlgForm;
class TCnvEditDlgForm;
class TExportForm;
class TImportForm;
class TMainSetupForm;
class TMainStatusPanel;
class TManagerGridModel;
class TManagerTreeModel;
class TOptionsEnvDlgForm;
class TOptionsValDlgForm;
class TProjectItemForm;
class TProjectManagerForm;
class TWelcomeIDDlg;
class TWelcomeProjectDlg;
class TVLAbout;
class TVLOptionsCnvDlg;
class TVLDbsSelectDevSingle;
class TVLQtStyleEngine;
class TVLStyles;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(const TVLCommandLine& commandLine = TVLCommandLine::OfApplication(),
                       TVLTickerFactory tickers = VLMakeQtTicker, QWidget* parent = nullptr);
    ~TMainForm() override;

    TManagerVk& Core() { return *fCore; }

    // ---- Window events and actions ----
    void FormShow();
    void RefreshExecute();
    void ShowDataTreeExecute();
    void ShowAboutDlgExecute();
    void EndProgramExecute();
    void OptionsEnvExecute();
    // The basic settings dialog, opened afresh: the registered style selected.
    void OptionsMainSetupExecute();
    void OpenViewerNExecute();
    void OpenViewerExecute();
    // A double click on a grid row (1-based, as the caption row is row 0).
    void OpenFromAdvGrid(int row);

    // ---- Batch conversion ----
    // The checked recordings, in grid order; the recording of the row last right-clicked.
    void ConvertNExecute();
    void ConvertExecute();
    // The selection dialog for the job list, then the runner of the chosen format.
    void DoConvertN(const TVLFileListVk& list);
    // The runner of one format on the job list, and its result in a message box.
    void DoConvertToN(TCnvTarget target, const TVLFileListVk& list, const QString& formatFile, bool all,
                      bool overwrite, bool skip, qint32 from, qint32 to, bool view);
    // The options dialog of an action ("OptionsCnvTxtQDL", ...) on its key.
    void OptionsCnvExecute(const QString& action);
    TVLOptionsCnvDlg* OptionsCnvDlg(const QString& action) const;
    TCnvToNDlgForm* CnvRunner(TCnvTarget target) const;

    // ---- Projects, user data, import, export, deletion ----
    // The open-project dialog from the menu: 5 and 6 rebuild the list of the project.
    void OpenProjectDlgExecute();
    void OpenProjectManagerExecute();
    void OpenIDDlgExecute();
    // The import dialog; closed with "&Schließen" the project is read anew.
    void ImportDataExecute();
    void ExportDataExecute();
    void EraseNExecute();
    void EraseExecute();
    // The rebuild sequence: list, tree and grid anew, "Datenlogger" selected, no row
    // checked; what is shown and the window's size stay.
    void RebuildRecordings();
    // Private copies of the checked recordings, top row first.
    QList<TVLFileListItemVk> CheckedJobs() const;

    // ---- Timers ----
    void StatusTimerTimer();
    void ActionCheckTimerTimer();
    void AdminTimerTimer();

    // ---- Tree and grid ----
    // A node was selected: the grid shows its recordings, none checked.
    void TREEAfterSelectNode(const QModelIndex& index);
    // A click on a caption (row 0): column 0 checks or unchecks all, columns 1 to 8 sort.
    void GRIDClickCell(int row, int column);
    void GRIDRightClickCell(int row, int column);
    // Refills the grid from ListOfView.
    void ListToAdvGrid();
    // Selects the "Datenlogger" root and fills the grid with its recordings.
    void SelectDefaultNode();
    int iActualNumOfCheckedRows() const;
    int iActualRow = -1;
    int iActualCol = -1;

    // ---- Tool bar ----
    void SetMainToolBarsColor();
    void SetMainToolBarsPosition(bool allAtTop);
    // The project actions, once a project has been chosen.
    void SetPermissions_WithProject();
    int GetMainToolBarHeight() const { return fToolBarHeight; }

    // The three grabs of a documentation run: collapsed, expanded, two rows checked;
    // PNG files in dir. False when a file could not be written.
    bool SaveScreenshots(const QString& dir);

    // Components.
    QToolBar* ToolBarMain = nullptr;
    QLabel* VelmoraDivider = nullptr;
    QTreeView* TREE = nullptr;
    QTableView* GRID = nullptr;
    TManagerTreeModel* TreeModel = nullptr;
    TManagerGridModel* GridModel = nullptr;
    QMenu* GridMenu = nullptr;
    QMenu* MenuDaten = nullptr;
    QAction* PrintData = nullptr;
    TMainStatusPanel* StatusPanel = nullptr;
    TOptionsEnvDlgForm* OptionsEnvDlg = nullptr;
    TCnvSelectDlgForm* CnvSelectDlg = nullptr;
    TOptionsValDlgForm* OptionsValDlg = nullptr;
    TCnvEditDlgForm* CnvEditDlg = nullptr;
    TMainSetupForm* MainSetupForm = nullptr;
    TProjectItemForm* ProjectItemForm = nullptr;
    TProjectManagerForm* ProjectManagerForm = nullptr;
    TWelcomeProjectDlg* WelcomeProjectDlg = nullptr;
    TWelcomeIDDlg* WelcomeIDDlg = nullptr;
    TImportForm* ImportForm = nullptr;
    TExportForm* ExportForm = nullptr;
    TAdminForm* AdminForm = nullptr;
    TVLAbout* AboutDlg = nullptr;
    TVLDbsSelectDevSingle* SelectDevSingle = nullptr;
    TVLStyles* STYLE = nullptr;
    TVLPictureStore TreePictureContainer;

    std::unique_ptr<IVLTicker> StatusTimer;
    std::unique_ptr<IVLTicker> ActionCheckTimer;
    std::unique_ptr<IVLTicker> AdminTimer;

    // The action of a name of the action table ("Refresh", "ExeBUS", ...).
    QAction* Action(const QString& name) const { return fActions.value(name); }
    // The names of the action table, and whether triggering one runs a handler.
    QStringList ActionNames() const { return fActions.keys(); }
    bool HasHandler(const QString& name) const { return fHandled.contains(name); }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateBody();
    void CreateConversionForms();
    void ApplyExeAvailability();
    void UpdateToolBarImages();
    void SetShowDataTreeCaption(bool visible);
    // The project field of the status bar, and the admin window's project labels.
    void ShowProject();
    // The welcome dialogs of the start sequence (steps 10 and 12).
    void ChooseProjectAtStart();
    void EnterUserDataAtStart();
    void TakeUserData(bool atStart);
    void FitGridColumns();

    std::unique_ptr<TManagerVk> fCore;
    QHash<int, TCnvToNDlgForm*> fRunners;
    QHash<QString, TVLOptionsCnvDlg*> fOptionsCnv;
    std::unique_ptr<TVLQtStyleEngine> fStyleEngine;
    QHash<QString, QAction*> fActions;
    QSet<QString> fHandled;
    TMainToolBarChoice fToolBar;
    int fToolBarHeight = 0;
    bool fClosed = false;
};
