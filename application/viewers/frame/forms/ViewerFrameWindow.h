// The main window frame both viewers share: the actions of the program library's table
// as window actions, the menu bar, the table's and the graph page's context menus and
// the main tool bar from the window spec, the graph and graph-list tool bars for the
// graph page, the divider, the four pages with the value table and the protocol, and
// the status line with the program title, the filtered-view switch and the project
// folder. The family's window derives from it, fills the recording and graph pages (the
// graph bars among them) and runs the start when it is first shown.
#pragma once

#include "ProbeRun.h"

#include <QMainWindow>
#include <QMap>
#include <array>

#include "VLElidedLabel.h"
#include "ViewerCore.h"
#include "ViewerView.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;
class TPrintDlgForm;
class TVLGraphBase;
class TVLAbout;
class TVLGridView;
class TViewerOptionsTabDlgForm;
struct TProbeToolBarChoice;

class TViewerFrameWindow : public QMainWindow, public virtual IViewerView {
    Q_OBJECT
public:
    TViewerFrameWindow(TViewerCore& core, QWidget* parent = nullptr);
    ~TViewerFrameWindow() override;

    // The window action of a table action; nullptr for a name the table lacks.
    QAction* Action(const QString& name) const { return fActions.value(name, nullptr); }
    // What triggering an action of the table runs: the program library's handler, the
    // print, or the window's own; empty for an action without one.
    TProbeRun Handler(const QString& name);
    QTabWidget* Pages() const { return fPages; }
    QWidget* Page(TViewerPage page) const { return fPageWidgets[size_t(page)]; }
    QMenu* TableMenu() const { return fTableMenu; }
    // The graph page's context menu; the page shows it once the graph is set up.
    QMenu* GraphMenu() const { return fGraphMenu; }
    TVLGridView* GridDTA() const { return fGridDTA; }
    TVLGridView* GridLOG() const { return fGridLOG; }
    TViewerOptionsTabDlgForm* OptionsTab() const { return fOptionsTab; }
    // A label of the recording page by its name; nullptr for another name.
    QLabel* Label(const QString& name) const { return fLabels.value(name, nullptr); }
    QToolBar* MainToolBar() const { return fMainBar; }
    // The graph page's bars, not docked: the family's window places them on the page.
    QToolBar* GraphToolBar() const { return fGraphBar; }
    QToolBar* GraphListToolBar() const { return fGraphListBar; }
    QLabel* ProgramInfoLabel() const { return fProgramInfo; }
    QLabel* ProjectPathLabel() const { return fProjectPath; }
    QCheckBox* FilterSwitch() const { return fFilter; }
    // The print options dialog of "PrintData", made at its first use.
    TPrintDlgForm* PrintDlg();

    // Each shown page as a picture prefix + "probe", "graph", "table" or "report" +
    // ".png" in the folder; false when one could not be written.
    bool SavePageShots(const QString& folder, const QString& prefix);

    void SetCaption(const QString& caption) override;
    void SetProgramInfo(const QString& text) override;
    void SetProjectPath(const QString& path) override;
    void SetWindowSize(int width, int height) override;
    void EnsureProbePageHeight(int height) override;
    void SetToolBars(const TVLEnv& env) override;
    void SetPageVisible(TViewerPage page, bool visible) override;
    bool PageVisible(TViewerPage page) const override;
    void SetActivePage(TViewerPage page) override;
    TViewerPage ActivePage() const override;
    void TableChanged(bool rebuilt) override;
    void ReportChanged() override;
    void AttachGraphMenu() override;
    void CloseWindow() override;

protected:
    // The family's window owns the core, which goes before this frame: its destructor
    // calls this first, and unbinds its views from the core's models.
    void DetachCore();
    // A named label on a page, found again by Label().
    QLabel* AddLabel(QWidget* parent, const char* name, const QString& text = QString());
    // The handler of an action the program library leaves to the window (dialogs, the
    // about box); the family's window has its own and leaves the table options and the
    // about box here. Empty for an action without one.
    virtual TProbeRun WindowHandler(const QString& name);
    // The graph "PrintData" prints; nullptr: none.
    virtual TVLGraphBase* PrintedGraph() const { return nullptr; }

private:
    void createActions();
    // The print action: the options dialog, then the chosen jobs.
    void printData();
    void showPageOnce(TViewerPage page);
    void createMenus();
    void createBody();
    void createTablePages();
    void syncAction(const QString& name);
    QMenu* buildMenu(QMenu* menu, const QList<TViewerMenuItem>& items);
    QToolBar* buildBar(const char* name, const QStringList& buttons);
    void applyBarChoice(QToolBar* bar, const TProbeToolBarChoice& choice);

    TViewerCore& fCore;
    TViewerWindowSpec fSpec;
    QMap<QString, QAction*> fActions;
    QMap<QString, QLabel*> fLabels;
    QTabWidget* fPages = nullptr;
    std::array<QWidget*, VIEWER_PAGE_COUNT> fPageWidgets{};
    TVLAbout* fAbout = nullptr;
    TViewerOptionsTabDlgForm* fOptionsTab = nullptr;
    QMenu* fTableMenu = nullptr;
    QMenu* fGraphMenu = nullptr;
    TVLGridView* fGridDTA = nullptr;
    TVLGridView* fGridLOG = nullptr;
    QToolBar* fMainBar = nullptr;
    QToolBar* fGraphBar = nullptr;
    QToolBar* fGraphListBar = nullptr;
    QLabel* fProgramInfo = nullptr;
    TVLElidedLabel* fProjectPath = nullptr;
    QCheckBox* fFilter = nullptr;
    TPrintDlgForm* fPrintDlg = nullptr;
};
