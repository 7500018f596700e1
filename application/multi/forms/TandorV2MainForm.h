// The main window of the multi-channel logger program: menus and the main tool bar from
// the action table, the attention strip, the connection memo, the pages of the logger
// (overview, desktop, logger with status, control programs and device log, analog and
// digital inputs, probe ports, value table, graph, event log, service page), the status
// bar, the activity indicator and the admin window. It runs the library's start-up when
// first shown, shows what the library hands it (IView) and turns its actions into the
// library's.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <memory>

#include "TandorV2Main.h"
#include "TandorV2View.h"

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QShortcut;
class QTabWidget;
class QTableWidget;
class QToolBar;
class TVLGridView;
// The members below hold the grid only as a pointer, so this declaration is enough here. Code that
// calls into the grid or creates it needs the full template.
template <class T>
class TVLCtrlGridOf;
class TVLTarget_WDLV2;

namespace TandorV2 {

class TAdminForm;
class TFormDialogs;
class TGraphPageForm;
class THeaderPanel;
class TPortsPage;
class TRunControls;

// Qt's moc needs the QObject base to come first, so QMainWindow must stay ahead of IView in the
// base list. IView is the side through which the core draws on this window and questions it; the
// plain getters above the IView part hand out the live widgets themselves.
class TMainForm : public QMainWindow, public IView {
    Q_OBJECT
public:
    // Default arguments are evaluated at each call, so the command line is fetched when a window
    // is constructed without one. The ticker factory comes in as a parameter, which lets a caller
    // run the window on timers other than Qt's.
    explicit TMainForm(const TVLCommandLine& ACommandLine = TVLCommandLine::OfApplication(),
                       TVLTickerFactory ATickers = VLMakeQtTicker, QWidget* AParent = nullptr);
    // Declared here and defined elsewhere on purpose: fDialogs is a unique_ptr to a type that is
    // only forward-declared in this header, and deleting it needs the complete type. Defaulting
    // the destructor in the header would break files that include it without TFormDialogs.
    ~TMainForm() override;

    // Dereferences fCore without a check, so it may be called only while the core exists.
    TMain& Core() { return *fCore; }
    // An unknown name gives null, because QHash::value returns a default-constructed pointer for a
    // missing key. Callers must test the result or be sure of the name.
    QAction* Action(const QString& AName) const { return fActions.value(AName); }
    QTabWidget* Pages() const { return fPages; }
    QPlainTextEdit* MemoStatus() const { return fMemoStatus; }
    // The enum value is used directly as an index with no range check, so it must lie below
    // TabCount. StatusLabel has the same rule with StatusLabelCount.
    QWidget* TabPage(TTab ATab) const { return fTabs[int(ATab)]; }
    QTabWidget* MainTabs() const { return fMainTabs; }
    // The mask keeps the index within the eight slots of fMainTab for every int: 7 stays 7, 8
    // wraps to 0 and -1 becomes 7. A wrong page number therefore yields another page or null, not
    // a read outside the array.
    QWidget* MainTab(int APage) const { return fMainTab[APage & 7]; }
    TRunControls& Controls() { return *fControls; }
    // Null as long as no admin window has been set, since fAdmin starts as null.
    TAdminForm* AdminForm() const { return fAdmin; }
    TFormDialogs& FormDialogs() { return *fDialogs; }
    QTableWidget* GridAI() const { return fGrid[0]; }
    QTableWidget* GridDI() const { return fGrid[1]; }
    TVLGridView* GridDTA() const { return fGridDTA; }
    TVLGridView* GridLOG() const { return fGridLOG; }
    QLabel* StatusLabel(TStatusLabel ALabel) const { return fStatus[int(ALabel)]; }
    // Wraps upwards only: 4 gives header 1, but in C++ -1 % 3 is -1. The index must not be
    // negative.
    THeaderPanel* Header(int AIndex) const { return fHeaders[AIndex % 3]; }
    QToolBar* MainToolBar() const { return fMainBar; }
    // Returns the list by value, so changing it leaves the window's own list alone, while the
    // pointers in it are still the live shortcuts.
    QList<QShortcut*> Keys(TKeySet ASet) const;

    // ---- IView
    void SetCaption(const QString& ACaption) override;
    void SetWindowSize(int AWidth, int AHeight) override;
    QRect WindowGeometry() const override;
    void ShowPanel(TPanel APanel, bool AVisible) override;
    bool PanelVisible(TPanel APanel) const override;
    void SetAttention(const QString& AText, TColor ABack, TColor AFont) override;
    void SetStatusLabel(TStatusLabel ALabel, const QString& AText) override;
    void AddStatusLine(const QString& AText) override;
    void SetBusyCursor(bool ABusy) override;
    void ShowIndicator(bool AOn) override;
    void SetTabVisible(TTab ATab, bool AVisible) override;
    bool TabVisible(TTab ATab) const override;
    void SetActiveTab(TTab ATab) override;
    TTab ActiveTab() const override;
    void SetRecTabVisible(TRecTab ATab, bool AVisible) override;
    void SetActiveRecTab(TRecTab ATab) override;
    void DrawHeaders(const THeaderView& AHeader) override;
    void DrawIdentity(const TIdentityView& AIdentity) override;
    void DrawRecordPage(const TRecordPageView& APage) override;
    void DrawControlGrid(int ARows) override;
    void DrawGrid(TGrid AGrid, const TTextGrid& ATable) override;
    int SelectedGridRow(TGrid AGrid) const override;
    void DrawAdminPage(const QStringList& ALabels) override;
    void DrawPortList(const QStringList& ALines, int ASelected) override;
    void SetLogFileText(const QString& AText) override;
    void SetLogFileOutdated(bool AOutdated) override;
    // Takes the full description and the owner of the new control. The later calls, from
    // ControlExists to ControlPos, take just a name, so the name is the key by which a run-time
    // control is found again.
    QObject* CreateControl(TOwner AOwner, const TRunControl& AControl) override;
    bool ControlExists(const QString& AName) const override;
    void FreeControl(const QString& AName) override;
    void SetControlText(const QString& AName, const QString& AText) override;
    void SetControlColors(const QString& AName, TColor ABack, TColor AFont) override;
    void MoveControl(const QString& AName, const QPoint& APos) override;
    QPoint ControlPos(const QString& AName) const override;
    QSize OwnerSize(TOwner AOwner) const override;
    void SetOwnerLook(TOwner AOwner, int AWidth, int AMinHeight, TColor AColor) override;
    void DrawPortHeader(int APanel, const TPortHeaderView& AHeader) override;
    void DrawPortWater(const TPortWaterView& AWater) override;
    TPortsPage* PortsPage() const { return fPortsPage; }
    TGraphPageForm* GraphPage() const { return fGraphPage; }
    void SetMainTabCaption(int APage, const QString& ACaption) override;
    QString MainTabCaption(int APage) const override;
    void SetMainTabVisible(int APage, bool AVisible) override;
    bool MainTabVisible(int APage) const override;
    int ActiveMainTab() const override;
    void TableChanged() override;
    void ReportChanged() override;
    void ShowAdminWindow(const QRect& AGeometry) override;
    void AdminBarWrite(int APanel, const QString& AText) override;
    void SetKeys(TKeySet ASet) override;
    bool IsApplicationActive() const override;
    void CloseWindow() override;

    // The window's pictures for the documentation run and the tests.
    QImage Picture();

protected:
    // Qt delivers this event on each show of the window, not just the first, so work meant to run
    // once has to be guarded.
    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateBody();
    void CreateStatusBar();
    QWidget* CreateOverview();
    QWidget* CreateDesktop();
    QWidget* CreateRecord();
    QWidget* CreateInputs(int AGrid, const QString& AAction, const QString& AHelp);
    QWidget* CreatePorts();
    QWidget* CreateTable();
    QWidget* CreateReport();
    QWidget* CreateAdminPage();
    QLabel* HelpPanel(TPanel APanel, const QString& AText, QWidget* AParent);
    void SyncAction(const QString& AName);
    QWidget* Panel(TPanel APanel) const;
    void PlaceActivity();

    // Members are destroyed in reverse order, so fDialogs goes before fCore and can still rely on
    // the core while it is torn down. Both are gone before the QWidget base deletes the remaining
    // child widgets, so the destructor of such a child must not reach back through Core(). Keep
    // this order when adding members.
    std::unique_ptr<TMain> fCore;
    std::unique_ptr<TFormDialogs> fDialogs;
    QHash<QString, QAction*> fActions;
    QHash<QString, QMenu*> fMenus;
    QToolBar* fMainBar = nullptr;
    QTabWidget* fPages = nullptr;
    // Starts out all null, so TabPage returns null for a page that has not been built yet.
    // fTabCaptions has the same size, and one TTab value indexes both.
    QWidget* fTabs[TabCount] = {};
    QString fTabCaptions[TabCount];
    QTabWidget* fRecTabs = nullptr;
    QWidget* fRecTab[3] = {};
    QTabWidget* fMainTabs = nullptr;
    // The size is tied to the mask in MainTab: with another number of slots, & 7 would no longer
    // match the array. fMainCaptions and fMainVisible run parallel to it.
    QWidget* fMainTab[8] = {};
    QString fMainCaptions[8];
    bool fMainVisible[8] = {};
    // Three entries, matching the % 3 in Header; change both together.
    THeaderPanel* fHeaders[3] = {};
    // Slot 0 is the analog grid and slot 1 the digital one, as GridAI and GridDI read them.
    QTableWidget* fGrid[2] = {};
    TVLCtrlGridOf<TVLTarget_WDLV2>* fGridCtrl = nullptr;
    TVLGridView* fGridDTA = nullptr;
    TVLGridView* fGridLOG = nullptr;
    QCheckBox* fCheckBoxAdminValues = nullptr;
    QListWidget* fPortList = nullptr;
    TPortsPage* fPortsPage = nullptr;
    TGraphPageForm* fGraphPage = nullptr;
    QLabel* fAttention = nullptr;
    QPlainTextEdit* fMemoStatus = nullptr;
    QPlainTextEdit* fMemoLogFile = nullptr;
    QWidget* fPanelWDLLog = nullptr;
    QProgressBar* fActivity = nullptr;
    QLabel* fStatus[StatusLabelCount] = {};
    QLabel* fIdentity[6] = {};
    QLabel* fRecordPage[9] = {};
    QLabel* fAdminPage[9] = {};
    QHash<int, QWidget*> fPanels;
    TRunControls* fControls = nullptr;
    TAdminForm* fAdmin = nullptr;
    QList<QShortcut*> fSmallKeys;
    QList<QShortcut*> fGraphKeys;
    // Must outlive a single show event so that a later show can be told from the first.
    bool fShown = false;
};

}  // namespace TandorV2
