// The WDL viewer without its window: one stored recording of the multi-channel logger
// read from its device file, its data and event-log files opened, the logger's own log
// file, the graph element list kept in the viewer's copy of the recording's list file,
// the value table's and the protocol's models, and the help-panel setting.
#pragma once

#include <memory>

#include "ProbeGraphListModel.h"
#include "TandorV2GraphList.h"
#include "VLFiles.h"
#include "VLFiles_WDLV2.h"
#include "VLGridDTAModel_WDLV2.h"
#include "VLGridLOGModel_WDLV2.h"
#include "VLOptTab_WDLV2.h"
#include "VLTarget_WDLV2.h"
#include "VLXMLParser.h"
#include "ViewerCore.h"
#include "ViewerWDLView.h"

// The viewer's own settings key ("ShowInfo").
inline const QString kViewerWDLKey = QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\VIEWER\\WDL");

// The graph-list routines keep the element list of the core over no graph: the window
// builds its graph from the main list whenever the list changes.
class TViewerWDLNoGraph : public TandorV2::IGraphWDL {
public:
    int AxisCount() const override { return 0; }
    int ActiveAxis() const override { return 0; }
    bool IsInitDone() const override { return false; }
    void Clear() override {}
    void Lock() override {}
    void CheckAndUnlock() override {}
    void SetNotInitialised() override {}
    void AddSensor(const TSenWDL*, const TVLGraphElemWDL&, const QString&, const QString&) override {}
    void UpdateSensor(int, const TVLGraphElemWDL&, const QString&, const QString&, bool) override {}
    void RemoveSensor(int) override {}
    void SetSenAsActive(int, bool) override {}
    void SetSenAsActiveDirect(int) override {}
    void ListUp() override {}
    void ListDown() override {}
    void ShowNewAxis(int) override {}
    void UpdateAxes() override {}
    void Repaint() override {}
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
    TVLFileDTA MainDTA;
    TVLFileLOG MainLOG;
    TVLXMLParser XML;
    TVLGridDTAModel_WDLV2 TableModel;
    TVLGridLOGModel_WDLV2 ReportModel;
    TVLOptTab_WDLV2 TableOptions{};
    // The logger family's graph-list routines on the logger model: automatic list,
    // check of a list read from a file, texts and the list file.
    TProbeGraphListModel GraphListModel;
    TViewerWDLNoGraph NoGraph;
    TandorV2::TGraphListWDL GraphList{WDL, NoGraph, GraphListModel};
    // The logger's own log file in the project root.
    QString LogFilePath;
    // The help panel of the graph page is visible when the window opens, and so the
    // setting starts on: each F1 then toggles what the operator sees.
    bool bShowInfo = true;

    TViewerWindowSpec WindowSpec() const override;
    QString ProductName() const override { return QStringLiteral("WDL Viewer"); }
    void SetDefaults() override;
    void UpdateFromFile() override;
    bool Execute(const QString& action) override;

    // The data file holds a record: graph, table and protocol can be shown.
    bool HasRecords() const { return MainDTA.IsInitDone() && MainDTA.NumOfRec() > 0; }
    void DrawTable(bool rebuild);
    void DrawReport();
    // The graph page: hidden without a record; else the element list read from the
    // viewer's copy (seeded once from the recording's file) and the graph built from it.
    void DrawGraphic();
    void TableHeaderClicked(int column);
    // F1: the help panel on or off, the setting stored.
    void ShowInfo();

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
    // One place up or down; false at the end of the list.
    bool MoveElement(int position, bool up);
    void SetElementShown(int position, bool shown);
    // The main list into the copy; false when it could not be written.
    bool SaveGrpToXml();

protected:
    bool ReadDevice() override;
    int DataRecSize() const override { return WDL.READ.iRecSizeWithT; }
    QString CaptionText() const override;
    void DrawRecordingPage() override;
    void AfterLoad() override;
    void AfterStart() override {}
    TViewerPrintJob ReportPrintJob() override;

private:
    void setMainList(const std::vector<TVLGraphElemWDL>& list);
    bool dataOpen() const;

    std::unique_ptr<TViewerWDLNullView> fNullWDLView;
    IViewerWDLView* fWDLView;
};
