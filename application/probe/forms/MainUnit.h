// The probe program's main window: menus, the main, graph and graph-list tool bars,
// the intro, attention and activity panels, the pages (probe with its device panel,
// recording, measuring point with the well picture, graph, value table, event log,
// alarms, admin), the status bar and the admin bar, and the option dialogs. It runs the program library's
// start-up when first shown, draws what the library hands it (IProbeView), turns its
// actions into the library's and refuses to close while a device action is pending.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <memory>

#include "ProbeMain.h"
#include "ProbeView.h"

class QAction;
class QLabel;
class QMenu;
class QShortcut;
class QTabWidget;
class QToolBar;
class QWidget;
class TGraphEditDlgForm;
class TOptionsEnvDlgForm;
class TOptionsSenAIDlgForm;
class TVLElidedLabel;
class TOptionsSenDlgForm;
class TOptionsSenSelectDlgForm;
class TOptionsTabDlgForm;
class TOptionsValDlgForm;
class TProbeDevicePanel;
class TProbeDialogForms;
class TProbeGraphControl;
class TProbeGraphPageForm;
class TProbePagesForm;
class TReadDlgForm;
class TVLGroundWater;
class TVLThresholdView;
class TReadOptionsDlgForm;
class TVLGridView;

class TMainForm : public QMainWindow, public IProbeView {
    Q_OBJECT
public:
    explicit TMainForm(const TVLCommandLine& commandLine = TVLCommandLine::OfApplication(),
                       std::shared_ptr<const TProbeVariant> variant = nullptr,
                       TVLTickerFactory tickers = VLMakeQtTicker, QWidget* parent = nullptr);
    ~TMainForm() override;

    TProbeMain& Core() { return *fCore; }
    // The action of a name of the action table.
    QAction* Action(const QString& name) const { return fActions.value(name); }
    // What triggering that action runs: the window's option dialogs or the program
    // library's handler; empty for an action without one.
    TProbeRun Handler(const QString& name);
    QTabWidget* Pages() const { return fPages; }
    QWidget* TabPage(TProbeTab tab) const;
    TProbeDevicePanel& DevicePanel() { return *fPanel; }
    TVLGridView* GridDTA() const { return fGridDTA; }
    TVLGridView* GridLOG() const { return fGridLOG; }
    QLabel* StatusLabel(TProbeStatusLabel label) const;
    TReadOptionsDlgForm* ReadOptionsDlg() const { return fReadOptions; }
    TReadDlgForm* ReadDlg() const { return fReadDlg; }
    // The dialogs of the operator actions.
    TProbeDialogForms* Dialogs() const { return fDialogs; }
    // Dialogs of a program's own in place of the probe program's (the window owns them).
    void UseDialogs(TProbeDialogForms* dialogs);
    // A page of a program's own in the tab of one of the probe program's, which goes
    // with its controls; a null page drops the tab (the library's calls on it then do
    // nothing). The well and threshold pictures are found by name, so a new page may
    // bring its own.
    void ReplacePage(TProbeTab tab, QWidget* page, const QString& caption);
    TVLGroundWater* Water() const;
    QLabel* PanelWater() const;
    TVLThresholdView* ThresholdView() const;
    TProbePagesForm& PagesForm() { return *fPagesForm; }
    TProbeGraphPageForm& GraphPageForm() { return *fGraphPageForm; }
    TProbeGraphControl& GraphControl() { return *fGraphControl; }
    // The option dialogs, created with the window and kept for its life.
    TOptionsEnvDlgForm* OptionsEnvDlg() const { return fOptionsEnvDlg; }
    TOptionsValDlgForm* OptionsValDlg() const { return fOptionsValDlg; }
    TOptionsTabDlgForm* OptionsTabDlg() const { return fOptionsTabDlg; }
    // A value options dialog of a program's own in place of the probe program's (the
    // window owns it).
    void UseOptionsValDlg(TOptionsValDlgForm* dialog);
    TOptionsSenSelectDlgForm* OptionsSenSelectDlg() const { return fOptionsSenSelectDlg; }
    TOptionsSenDlgForm* OptionsSenDlg() const { return fOptionsSenDlg; }
    TOptionsSenAIDlgForm* OptionsSenAIDlg() const { return fOptionsSenAIDlg; }
    TGraphEditDlgForm* GraphEditDlg() const { return fGraphEditDlg; }
    QToolBar* MainToolBar() const { return fMainBar; }
    const QList<QShortcut*>& GraphKeys() const { return fGraphKeys; }

    // ---- IProbeView
    void SetCaption(const QString& caption) override;
    void SetWindowSize(int width, int height) override;
    void ShowPanel(TProbePanelId panel, bool visible) override;
    bool PanelVisible(TProbePanelId panel) const override;
    void SetAttention(const QString& text, QRgb back, QRgb font) override;
    void SetIntro(const QString& type, const QString& id, const QString& address, bool autoContactHint) override;
    void SetStatusLabel(TProbeStatusLabel label, const QString& text) override;
    void SetAdminBar(const QString& active, const QString& failed, const QString& resets) override;
    void SetAdminPage(const QString& version, const QString& memSize, const QString& alarm) override;
    void ShowIndicator(bool on) override;
    void SetBusyCursor(bool busy) override;
    void SetTabVisible(TProbeTab tab, bool visible) override;
    bool TabVisible(TProbeTab tab) const override;
    void SetActiveTab(TProbeTab tab) override;
    TProbeTab ActiveTab() const override;
    void SetTabCaption(TProbeTab tab, const QString& caption) override;
    void DrawPanel(const TProbePanelLayout& layout) override;
    void ClearPanel() override;
    void DrawPanelValues(const TProbeValueView& values) override;
    void DrawPanelLabels(const std::vector<TPanelLabel>& labels) override;
    void HidePanelStatus() override;
    void SetPanelText(const QString& name, const QString& text) override;
    void SetPanelButton(const QString& name, const QString& caption, const QString& hint,
                        const QString& image) override;
    void SetFontColor(const QString& name, QRgb color) override;
    void DrawWell(const TProbeWaterView& water) override;
    void SetPicturesGhosted(bool on) override;
    void DrawPageControls(const TProbePageCtrls& controls) override;
    bool HasPageControl(const QString& name) const override;
    void DrawThreshold(const TProbeThresholdFields& fields) override;
    IProbeGraph* Graph() override;
    void SetAdminGraphList(const QStringList& lines) override;
    int ExecGraphEdit(TVLGraphElemVLL& data, bool& asDefault) override;
    void TableChanged(bool gridVisible) override;
    void ReportChanged(bool gridVisible) override;
    int ExecReadRange(TProbeReadRange& range) override;
    int ExecReadOut(TProbeReadOut& readOut) override;
    void CloseWindow() override;
    bool IsApplicationActive() const override;
    void SetGraphHotKeys(bool on) override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateBody();
    void CreateStatusBar();
    void CreateDialogs();
    // The channel dialogs to the dialogs of the operator actions.
    void HandChannelDialogs();
    // The option actions: only dialogs, never device work; empty for another action.
    TProbeRun OptionsHandler(const QString& name);
    void SyncAction(const QString& name);
    QWidget* Panel(TProbePanelId panel) const;
    int TabIndex(TProbeTab tab) const;

    std::unique_ptr<TProbeMain> fCore;
    QHash<QString, QAction*> fActions;
    QMenu* fMenuRecord = nullptr;
    QMenu* fMenuGraph = nullptr;
    QToolBar* fMainBar = nullptr;
    QToolBar* fGraphBar = nullptr;
    QToolBar* fGraphListBar = nullptr;
    QTabWidget* fPages = nullptr;
    QWidget* fTabs[8] = {};
    QWidget* fPanelProbe = nullptr;
    TProbeDevicePanel* fPanel = nullptr;
    std::unique_ptr<TProbePagesForm> fPagesForm;
    TProbeGraphPageForm* fGraphPageForm = nullptr;
    std::unique_ptr<TProbeGraphControl> fGraphControl;
    TOptionsEnvDlgForm* fOptionsEnvDlg = nullptr;
    TOptionsValDlgForm* fOptionsValDlg = nullptr;
    TOptionsTabDlgForm* fOptionsTabDlg = nullptr;
    TOptionsSenSelectDlgForm* fOptionsSenSelectDlg = nullptr;
    TOptionsSenDlgForm* fOptionsSenDlg = nullptr;
    TOptionsSenAIDlgForm* fOptionsSenAIDlg = nullptr;
    TGraphEditDlgForm* fGraphEditDlg = nullptr;
    TVLGridView* fGridDTA = nullptr;
    TVLGridView* fGridLOG = nullptr;
    QLabel* fPanelFileLOG = nullptr;
    QWidget* fPanelIntro = nullptr;
    QLabel* fIntroType = nullptr;
    QLabel* fIntroID = nullptr;
    QLabel* fIntroAdr = nullptr;
    QLabel* fIntroHint = nullptr;
    QLabel* fAttention = nullptr;
    QLabel* fLowBatt = nullptr;
    QLabel* fAlarmStatus = nullptr;
    QWidget* fActivity = nullptr;
    QWidget* fAdminBar = nullptr;
    QLabel* fAdminLabels[3] = {};
    QLabel* fAdminPage[3] = {};
    QLabel* fStatus[6] = {};
    TVLElidedLabel* fProjectName = nullptr;
    QList<QShortcut*> fGraphKeys;
    TReadOptionsDlgForm* fReadOptions = nullptr;
    TReadDlgForm* fReadDlg = nullptr;
    TProbeDialogForms* fDialogs = nullptr;
    bool fShown = false;
};
