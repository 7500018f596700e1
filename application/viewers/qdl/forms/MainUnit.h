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
class TViewerConvert;
class TViewerFilter;
class QLabel;

class TMainForm : public TViewerFrameWindow, public IViewerQDLView {
    Q_OBJECT
public:
    // The program's window, from the running program's command line.
    explicit TMainForm(QWidget* parent = nullptr);
    TMainForm(std::unique_ptr<TViewerQDL> core, QWidget* parent = nullptr);
    ~TMainForm() override;

    TViewerQDL& Core() { return *fCore; }
    QListView* ListBoxGrp() const { return fListBoxGrp; }
    QWidget* PanelProbe() const { return fPanelProbe; }
    TViewerConvert* Convert() const { return fConvert; }
    TGraphEditDlgForm* GraphEditDlg() const { return fGraphEditDlg; }
    TProbeGraphItemDelegate* GraphItemDelegate() const { return fGraphItems; }
    TOptionsFilterDlgForm* OptionsFilter() const;
    TFilterDlgForm* FilterDlg() const;

    void DrawProbePage() override;
    void DrawRecordPanel() override;
    int ExecGraphEdit(TVLGraphElemVLL& data, bool& asDefault) override;

protected:
    TProbeRun WindowHandler(const QString& name) override;
    TVLGraphBase* PrintedGraph() const override;

private:
    void createProbePage();
    void createGraphPage();

    std::unique_ptr<TViewerQDL> fCore;
    TViewerConvert* fConvert = nullptr;
    TGraphEditDlgForm* fGraphEditDlg = nullptr;
    TProbeGraphItemDelegate* fGraphItems = nullptr;
    TViewerFilter* fFilter = nullptr;
    QWidget* fPanelProbe = nullptr;
    QWidget* fPicture = nullptr;
    QCheckBox* fTOCSection = nullptr;
    QListView* fListBoxGrp = nullptr;
    std::unique_ptr<TProbeGraphControl> fGraphControl;
};
