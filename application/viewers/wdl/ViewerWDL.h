// The WDL viewer without its window: one stored recording of the multi-channel logger
// read from its device file, its data and event-log files opened, the logger's own log
// file, the graph element list kept in the viewer's copy of the recording's list file,
// the value table's and the protocol's models, and the help-panel setting.
#pragma once

#include <memory>

#include "ProbeGraphListModel.h"
#include "TandorV2GraphList.h"
#include "TandorV2GraphPage.h"
#include "VLFiles.h"
#include "VLFiles_WDLV2.h"
#include "VLGridDTAModel_WDLV2.h"
#include "VLGridLOGModel_WDLV2.h"
#include "VLOptTab_WDLV2.h"
#include "VLTarget_WDLV2.h"
#include "VLXMLParser.h"
#include "ViewerCnvChoice.h"
#include "ViewerCore.h"
#include "ViewerWDLView.h"

// The viewer's own settings key ("ShowInfo").
inline const QString kViewerWDLKey = QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\VIEWER\\WDL");

class TViewerWDL;

// The graph of a core without a window: it keeps only the count of its axes and whether
// it was set up, so that the list routines and the set-up rules run in tests.
class TViewerWDLNoGraph : public TandorV2::IGraphPageCtrl {
public:
    int AxisCount() const override { return Axes; }
    int ActiveAxis() const override { return Active; }
    bool IsInitDone() const override { return InitDone; }
    void Clear() override { Axes = 0, InitDone = false; }
    void Lock() override { Locked = true; }
    void CheckAndUnlock() override { Locked = Axes == 0; }
    void SetNotInitialised() override { InitDone = false; }
    void AddSensor(const TSenWDL*, const TVLGraphElemWDL&, const QString&, const QString&) override { ++Axes; }
    void UpdateSensor(int, const TVLGraphElemWDL&, const QString&, const QString&, bool) override {}
    void RemoveSensor(int) override { --Axes; }
    void SetSenAsActive(int index, bool) override { Active = index; }
    void SetSenAsActiveDirect(int index) override { Active = index; }
    void ListUp() override { Active = qMax(0, Active - 1); }
    void ListDown() override { Active = qMin(Axes - 1, Active + 1); }
    void ShowNewAxis(int index) override { Active = index; }
    void UpdateAxes() override {}
    void Repaint() override {}
    bool BindData(TVLTarget_WDLV2&, TVLFileDTA&, bool first) override
    {
        InitDone = InitDone || first;
        return true;
    }
    void PaintSingleValue(const TValueRecWDLPacked&) override {}
    bool IsLogX() const override { return false; }
    bool IsBlackBG() const override { return false; }
    bool Command(const QString&) override { return false; }

    int Axes = 0;
    int Active = 0;
    bool InitDone = false;
    bool Locked = true;
};

// The logger family's graph-list routines on the viewer's list and graph: the first
// element added to an empty list sets the graph up.
class TViewerWDLGraphList : public TandorV2::TGraphListWDL {
public:
    TViewerWDLGraphList(TViewerWDL& core, TandorV2::IGraphPageCtrl& graph);

protected:
    void FirstLineAdded() override;

private:
    TViewerWDL& fCore;
};

class TViewerWDL : public TViewerCore {
    Q_OBJECT
public:
    explicit TViewerWDL(const TVLCommandLine& commandLine, QObject* owner = nullptr);
    ~TViewerWDL() override;

    // The window drawn on (not owned); nullptr: the null view.
    void SetWDLView(IViewerWDLView* view);
    IViewerWDLView& WDLView() { return *fWDLView; }

    TVLTarget_WDLV2 WDL;
    TVLFileDEV_WDLV2 MainDEV;
    TVLXMLParser XML;
    TVLGridDTAModel_WDLV2 TableModel;
    TVLGridLOGModel_WDLV2 ReportModel;
    TVLOptTab_WDLV2 TableOptions{};
    // The rows of the element list beside the graph, in the order of the main list.
    TProbeGraphListModel GraphListModel;
    // The graph the list routines drive: the window's (nullptr: one that only counts).
    void SetGraph(TandorV2::IGraphPageCtrl* graph);
    TandorV2::IGraphPageCtrl& Graph() { return *fGraph; }
    // The logger family's graph-list routines on the logger model, the list and the
    // graph: automatic list, check of a list read from a file, texts, adding, removing,
    // moving and changing elements in place.
    TandorV2::TGraphListWDL& GraphList() { return *fGraphList; }
    // The logger's own log file in the project root.
    QString LogFilePath;
    // The help panel of the graph page is visible when the window opens, and so the
    // setting starts on: each F1 then toggles what the operator sees.
    bool bShowInfo = true;

    TViewerWindowSpec WindowSpec() const override;
    QString ProductName() const override { return QStringLiteral("WDL Viewer"); }
    void SetDefaults() override;
    void UpdateFromFile() override;
    TProbeRun Handler(const QString& action) override;

    // The graph page: hidden without a record; else the element list read from the
    // viewer's copy (seeded once from the recording's file) and the graph built from it.
    void DrawGraphic();
    // The list and the graph's axes from the main list when the list is empty; then the
    // graph set up from the data file the first time (whole range, context menu), its
    // axes' ranges renewed later, or locked without elements or records.
    void InitGraphic();
    // The graph actions as a group: all disabled while a dialog of the page is open;
    // enabled for an opened data file, new only below 16 elements, delete only with
    // one, the whole-range and undo actions only on a linear time axis.
    void DisableGraphActions();
    void EnableGraphActions();
    // The logarithmic time axis on or off, with the actions it locks.
    void GraphLogX();
    void TableHeaderClicked(int column) override;
    TVLGridDTABase& DataTable() override { return TableModel; }
    TVLGridLOGBase& ReportTable() override { return ReportModel; }
    // F1: the help panel on or off, the setting stored.
    void ShowInfo();
    // The conversion always reads the recording's data file; its times go to the
    // converter as stored.
    TViewerCnvJob ConvertJob() const;

    // ---- the element list; each change but a move or a check mark is written to the copy ----
    int ElementCount() const { return WDL.GRAPHIC.GetNumOfItems(); }
    const TVLGraphElemWDL& Element(int position) const { return WDL.GRAPHIC.MainList().at(size_t(position)); }
    // False when the list is full or the element's channel does not exist or is not
    // recorded.
    bool AddElement(const TVLGraphElemWDL& elem);
    bool EditElement(int position, const TVLGraphElemWDL& elem);
    bool DeleteElement(int position);
    // The list anew from all recorded channels.
    void RebuildElements();
    // One place up or down in the graph, the list and the main list, the axes keeping
    // their zoom; false at the end of the list.
    bool MoveElement(int position, bool up);
    void SetElementShown(int position, bool shown);
    // The selected entry (-1 for none).
    int Selected() const { return GraphListModel.ItemIndex(); }
    // A click on an entry: selected, its check mark into the element, its axis active.
    void ListClick(int position);
    // Ctrl+Space: the check mark of the selected entry turned over, then as a click.
    void ToggleShown();
    // The main list into the copy; false when it could not be written.
    bool SaveGrpToXml();

protected:
    bool ReadDevice() override;
    int DataRecSize() const override { return WDL.READ.iRecSizeWithT; }
    qint32 ValidateDataFile() override { return WDL.ValidateAndFindMinAndMaxValues(Files.DTA.Path); }
    bool RecSizeFits() const override { return WDL.RecSizeFits(); }
    QString CaptionText() const override;
    void DrawRecordingPage() override;
    void FillTable(bool rebuild) override;
    void AfterLoad() override;
    void AfterStart() override {}
    TViewerPrintJob ReportPrintJob() override;

private:
    void listActions();

    TViewerWDLNoGraph fNoGraph;
    TandorV2::IGraphPageCtrl* fGraph = &fNoGraph;
    std::unique_ptr<TViewerWDLGraphList> fGraphList;
    std::unique_ptr<TViewerWDLNullView> fNullWDLView;
    IViewerWDLView* fWDLView;
};
