// The WDL viewer's main window: the shared frame with the recording page (the logger,
// the recording's names and time span, the input tables and the logger's log), the graph
// page with its element list, the value table and the protocol, and the navigation keys
// of the graph and table pages as shortcuts of this window only.
#pragma once

#include <QList>
#include <QMap>
#include <memory>

#include "ViewerFrameWindow.h"
#include "ViewerWDL.h"
#include "ViewerWDLKeys.h"

class QLabel;
class QPlainTextEdit;
class QShortcut;
class QTableWidget;
class QTabWidget;
class QToolBar;
class TOptionsGrpDlgForm;
class TSelectGraphDlgForm;
class TViewerConvert;
class TViewerFilter;
class TViewerWDLGraphPage;

class TMainForm : public TViewerFrameWindow, public IViewerWDLView {
    Q_OBJECT
public:
    // The program's window, from the running program's command line.
    explicit TMainForm(QWidget* parent = nullptr);
    TMainForm(std::unique_ptr<TViewerWDL> core, QWidget* parent = nullptr);
    ~TMainForm() override;

    TViewerWDL& Core() { return *fCore; }
    QTableWidget* GridAI() const { return fGridAI; }
    QTableWidget* GridDI() const { return fGridDI; }
    QTabWidget* PagesRec() const { return fPagesRec; }
    QPlainTextEdit* MemoLogFile() const { return fMemoLog; }
    TViewerWDLGraphPage* GraphPage() const { return fGraphPage; }
    TViewerConvert* Convert() const { return fConvert; }
    // Made as in the QDL viewer, never offered: the logger viewer has no filter action.
    TViewerFilter* Filter() const { return fFilter; }
    TOptionsGrpDlgForm* OptionsGrp() const { return fOptionsGrp; }
    TSelectGraphDlgForm* SelectGraph() const { return fSelectGraph; }
    // The shortcut of a key of the page keys; nullptr for another key.
    QShortcut* KeyShortcut(const QString& key) const;
    // A dialog or question of the graph page is open: the keys that open one rest.
    bool PageDialogOpen() const { return fDialogOpen; }

    void DrawWDLPage() override;
    void DrawRecordPanel() override;
    void ShowLogFile(const QStringList& lines) override;
    void GraphDrawn() override;
    void ShowInfoPanel(bool shown) override;

protected:
    TProbeRun WindowHandler(const QString& name) override;
    TVLGraphBase* PrintedGraph() const override;

private:
    void createProbePage();
    void createGraphPage();
    void createKeys();
    void enableKeys();
    void runKey(const TViewerWDLKey& key);
    void graphNew();
    void graphEdit();
    void graphDelete();
    void graphScan();

    std::unique_ptr<TViewerWDL> fCore;
    TViewerConvert* fConvert = nullptr;
    TViewerFilter* fFilter = nullptr;
    TOptionsGrpDlgForm* fOptionsGrp = nullptr;
    TSelectGraphDlgForm* fSelectGraph = nullptr;
    QTableWidget* fGridAI = nullptr;
    QTableWidget* fGridDI = nullptr;
    QTabWidget* fPagesRec = nullptr;
    QPlainTextEdit* fMemoLog = nullptr;
    TViewerWDLGraphPage* fGraphPage = nullptr;
    QList<std::pair<TViewerWDLKey, QShortcut*>> fKeys;
    bool fDialogOpen = false;
};
