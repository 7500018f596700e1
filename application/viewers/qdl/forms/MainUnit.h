// The QDL viewer's main window: the shared frame with the recording page (device
// picture, recording, location and channel blocks, record panel), the value table, the
// protocol, and the graph page (the curve list under its tool bar, the graph under its
// own) with the graph element dialog.
#pragma once

#include <QMap>
#include <memory>

#include "ViewerFrameWindow.h"
#include "ViewerQDL.h"

class QCheckBox;
class QListView;
class TGraphEditDlgForm;
class TProbeGraphControl;
class TProbeGraphItemDelegate;
class TFilterDlgForm;
class TOptionsFilterDlgForm;
class TViewerOptionsTabDlgForm;
class TVLAbout;
class QLabel;
class TVLGridView;

class TMainForm : public TViewerFrameWindow, public IViewerQDLView {
    Q_OBJECT
public:
    // The program's window, from the running program's command line.
    explicit TMainForm(QWidget* parent = nullptr);
    TMainForm(std::unique_ptr<TViewerQDL> core, QWidget* parent = nullptr);
    ~TMainForm() override;

    TViewerQDL& Core() { return *fCore; }
    TVLGridView* GridDTA() const { return fGridDTA; }
    TVLGridView* GridLOG() const { return fGridLOG; }
    QListView* ListBoxGrp() const { return fListBoxGrp; }
    QWidget* PanelProbe() const { return fPanelProbe; }
    QLabel* Label(const QString& name) const { return fLabels.value(name, nullptr); }
    TViewerOptionsTabDlgForm* OptionsTab() const { return fOptionsTab; }
    TGraphEditDlgForm* GraphEditDlg() const { return fGraphEditDlg; }
    TProbeGraphItemDelegate* GraphItemDelegate() const { return fGraphItems; }
    TOptionsFilterDlgForm* OptionsFilter() const { return fOptionsFilter; }
    TFilterDlgForm* FilterDlg() const { return fFilterDlg; }

    // Each shown page as a picture "viewer_qdl_<page>.png" in the folder; false when one
    // could not be written.
    bool SaveScreenshots(const QString& folder);

    void DrawProbePage() override;
    void DrawRecordPanel() override;
    void TableChanged(bool rebuilt) override;
    void ReportChanged() override;
    int ExecGraphEdit(TVLGraphElemVLL& data, bool& asDefault) override;

protected:
    void ExecuteWindowAction(const QString& name) override;
    TVLGraphBase* PrintedGraph() const override;

private:
    // The record filter: its options, the run in the progress dialog, the outcome.
    void filterQDL();
    void createProbePage();
    void createTablePages();
    void createGraphPage();
    QLabel* label(QWidget* parent, const char* name, const QString& text = QString());

    std::unique_ptr<TViewerQDL> fCore;
    TVLAbout* fAbout = nullptr;
    TViewerOptionsTabDlgForm* fOptionsTab = nullptr;
    TGraphEditDlgForm* fGraphEditDlg = nullptr;
    TProbeGraphItemDelegate* fGraphItems = nullptr;
    TOptionsFilterDlgForm* fOptionsFilter = nullptr;
    TFilterDlgForm* fFilterDlg = nullptr;
    QWidget* fPanelProbe = nullptr;
    QWidget* fPicture = nullptr;
    QCheckBox* fTOCSection = nullptr;
    TVLGridView* fGridDTA = nullptr;
    TVLGridView* fGridLOG = nullptr;
    QListView* fListBoxGrp = nullptr;
    std::unique_ptr<TProbeGraphControl> fGraphControl;
    QMap<QString, QLabel*> fLabels;
};
