// The QDL viewer without its window: one stored probe-family recording read from its
// device file, its data and event-log files opened, the viewer's options copy, the value
// table's and the protocol's models, the level modes and the section-wise depth to water.
#pragma once

#include "VLFiles.h"
#include "VLGridDTAModel.h"
#include "VLGridLOGModel.h"
#include "VLOptTabQDL.h"
#include "VLSectionTOC.h"
#include "VLTarget.h"
#include "VLXMLParser.h"
#include "OptionsXml.h"
#include "ViewerCnvChoice.h"
#include "ViewerCore.h"
#include "ViewerFilterOptions.h"
#include "ViewerQDLGraph.h"
#include "ViewerQDLView.h"

class TViewerQDL : public TViewerCore {
    Q_OBJECT
public:
    explicit TViewerQDL(const TVLCommandLine& commandLine, QObject* owner = nullptr);
    ~TViewerQDL() override;

    // The window drawn on (not owned); nullptr: the null view.
    void SetQDLView(IViewerQDLView* view);
    IViewerQDLView& QDLView() { return *fQDLView; }

    TVLTarget QDL;
    TVLFileDEV MainDEV;
    TVLXMLParser XML;
    TOptionsXml OptXml;
    TVLTOCSectionList TOCSectionList;
    TVLGridDTAModel TableModel;
    TVLGridLOGModel ReportModel;
    TVLOptTabQDL TableOptions{};
    // The curves of the graph page, on the device model's element lists.
    TViewerQDLGraph Graph{QDL};
    bool PrsExist = false;

    TViewerWindowSpec WindowSpec() const override;
    QString ProductName() const override { return QStringLiteral("QDL Viewer"); }
    void SetDefaults() override;
    void UpdateFromFile() override;
    TProbeRun Handler(const QString& action) override;

    // The section-wise depth to water switched by the operator; stored only once data
    // are shown.
    void SetTOCSection(bool on);
    // The graph page: its element list seeded and written to the viewer's copy at the
    // first showing of data, completed by the curves the device can show since; hidden
    // without a record.
    void DrawGraphic();
    void TableHeaderClicked(int column) override;
    void TableOptionsChanged() override;
    TVLGridDTABase& DataTable() override { return TableModel; }
    TVLGridLOGBase& ReportTable() override { return ReportModel; }
    // A click on a row of the curve list makes its curve the active one and takes the
    // row's tick as the curve's shown bit (stored with the next write of the list); a
    // double click edits the curve.
    void GraphListClick(int row);
    void GraphListDblClick(int row);
    // The marked curve in the element dialog; on OK its look, axis and list row anew,
    // the list written to the viewer's copy and, when asked, the look stored as the
    // default of the channel's kind and mode. Nothing without a marked curve.
    void GraphEditExecute();

    // Shows the filtered file or the data file again; a new filter job waits until the
    // data file is shown.
    void ShowFilterQDL(bool on);
    // "field/point/recording" and "type #serial" of the recording, as the caption has them.
    QString RecordingText() const;
    QString ProbeText() const;
    // The filter options dialog's proposal: the data file's first and last time.
    qint32 FirstTime() const { return qint32(MainDTA.First()); }
    qint32 LastTime() const { return qint32(MainDTA.Last()); }
    // The conversion of the file shown (the filtered one while it is shown); the
    // transfer format needs the pressure channel's depth-to-water reference and the
    // reference level.
    TViewerCnvJob ConvertJob() const;

protected:
    bool ReadDevice() override;
    int DataRecSize() const override { return QDL.READ.iRecSizeWithT; }
    qint32 ValidateDataFile() override { return QDL.ValidateAndFindMinAndMaxValues(Files.DTA.Path); }
    bool RecSizeFits() const override { return QDL.RecSizeFits(); }
    QString CaptionText() const override;
    void DrawRecordingPage() override;
    void FillTable(bool rebuild) override;
    TViewerPrintJob TablePrintJob() override;
    TViewerPrintJob ReportPrintJob() override;

private:
    // The graph page's actions; false for another action.
    TProbeRun graphHandler(const QString& action);
    // The marked curve one place up or down, then its tick taken and the list written.
    void graphListMove(bool up);
    void readOptions();
    void readSections();
    bool fGraphLoaded = false;

    std::unique_ptr<TViewerQDLNullView> fNullQDLView;
    IViewerQDLView* fQDLView;
};
