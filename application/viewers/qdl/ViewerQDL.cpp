/*
 * Loads a recording and keeps its graph, table and report in step with the options. UpdateFromFile
 * is the main path: it opens the data file, reads the options, then the sections that depend on
 * them, and draws the pages. ShowFilterQDL takes the same path again after pointing MainDTA at the
 * other file. Operator actions arrive as names in Handler, which returns a closure to run later or
 * passes the name on to the base class. The models and the graph work on the one QDL object, so a
 * change to it shows only after they are redrawn.
 */
#include "ViewerQDL.h"

#include <QFileInfo>

#include "VLCnvDecl.h"
#include "VLFileTools.h"
#include "VLFilter.h"
#include "VLGridLogText.h"
#include "VLMessageBox.h"
#include "VLString.h"
#include "ViewerMenus.h"
#include "ViewerQDLActions.h"
#include "ViewerQDLPrint.h"
#include "ViewerQDLTable.h"

// The null view is declared before fQDLView and so exists when its pointer is taken. The base
// class is built earlier still, which is why it gets its view in the body. The models keep
// addresses of members of this object.
TViewerQDL::TViewerQDL(const TVLCommandLine& commandLine, QObject* owner)
    : TViewerCore(TViewerFamily::QDL, commandLine, ViewerQDLActionDefs(), owner),
      fNullQDLView(std::make_unique<TViewerQDLNullView>()),
      fQDLView(fNullQDLView.get())
{
    SetView(fQDLView);
    QDL.SetFileDEV(&MainDEV);
    TOCSectionList.SetFileLOG(&MainLOG);
    TableModel.Target = &QDL;
    TableModel.TOCSectionList = &TOCSectionList;
    ReportModel.Target = &QDL;
    BindTables();
    // View() is asked when the graph starts, not now, so the menu goes to the window set by then.
    Graph.OnStarted = [this] { View().AttachGraphMenu(); };
    SetDefaults();
}

TViewerQDL::~TViewerQDL() = default;

// The base class and this class each hold a view pointer, and both must name the same object. The
// null view stands in for nullptr, so callers need no test.
void TViewerQDL::SetQDLView(IViewerQDLView* view)
{
    fQDLView = view ? view : fNullQDLView.get();
    SetView(fQDLView);
}

TViewerWindowSpec TViewerQDL::WindowSpec() const
{
    return ViewerQDLWindowSpec();
}

void TViewerQDL::SetDefaults()
{
    TViewerCore::SetDefaults();
    OptXml.SetDefaults();
}

// The record size is tested only after a good read. A size of 4 or less fails even then: 4 is
// refused, 5 passes.
bool TViewerQDL::ReadDevice()
{
    return ReadDeviceFile(MainDEV, QDL) && QDL.READ.iRecSizeWithT > 4;
}

QString TViewerQDL::RecordingText() const
{
    const TTargetData& r = QDL.READ;
    return CP_ToUnicode(r.INFO.sTSName) + u'/' + CP_ToUnicode(r.INFO.sMPName) + u'/' + CP_ToUnicode(r.sName);
}

QString TViewerQDL::ProbeText() const
{
    return STR_Type(QDL.MAIN.iTypeID) + QStringLiteral(" #") + QString::number(QDL.MAIN.iSerialID);
}

// With the recording text "A/B/C", the probe text "T #12" and 500 records this gives "A/B/C/ [T
// #12/500]".
QString TViewerQDL::CaptionText() const
{
    return RecordingText() + QStringLiteral("/ [") + ProbeText() + u'/' + QString::number(QDL.READ.iRecCount) + u']';
}

void TViewerQDL::DrawRecordingPage()
{
    // Set before the page is drawn, so the view finds the state of the new recording.
    PrsExist = QDL.ExistPrsSensor();
    QDLView().DrawProbePage();
}

// The order counts: readSections tests an option that readOptions loads, and DrawGraphic must run
// before the graph is asked whether it has started. If the file does not open, nothing below
// happens. IsOK comes last, and until then SetTOCSection only moves the tick.
void TViewerQDL::UpdateFromFile()
{
    if (!OpenDataFile())
        return;
    readOptions();
    Actions.SetChecked(QStringLiteral("OptionsTOCSection"), OptXml.iTOCSection == 1);
    readSections();
    // DrawGraphic hides the graph page again when there are no records.
    for (TViewerPage p : {TViewerPage::Graph, TViewerPage::Table, TViewerPage::Report})
        View().SetPageVisible(p, true);
    QDLView().DrawRecordPanel();
    DrawGraphic();
    // A started graph has just scanned the channels' value ranges; the file is read
    // for them once.
    if (!Graph.Graph().IsInitDone() && HasRecords())
        QDL.FindMinAndMaxValues(MainDTA.GetPath());
    DrawTable(true);
    DrawReport();
    IsOK = true;
}

void TViewerQDL::readOptions()
{
    // The viewer's own copy wins over the recording's options, so earlier changes survive. The
    // copying is part of the second condition, so a failed copy falls through to the last branch.
    if (QFileInfo::exists(Files.OPTMng.Path)) {
        OptXml.ReadFromXML(XML, Files.OPTMng.Path);
    } else if (QFileInfo::exists(Files.OPT.Path) && CopyFileAsBin(Files.OPT.Path, Files.OPTMng.Path)) {
        OptXml.ReadFromXML(XML, Files.OPTMng.Path);
    } else {
        // A recording folder that cannot be written is shown from the recording's own
        // options, without a copy.
        if (QFileInfo::exists(Files.OPT.Path))
            OptXml.ReadFromXML(XML, Files.OPT.Path);
        else
            OptXml.SetDefaults();
        OptXml.SaveToXml(XML, Files.OPTMng.Path);
    }
}

void TViewerQDL::readSections()
{
    // Emptied before the test, so sections of an earlier reading do not stay when the option is
    // off or the log file is missing.
    TOCSectionList.Init();
    if (OptXml.iTOCSection == 1 && QFileInfo::exists(MainLOG.GetPath()))
        TOCSectionList.ReadFromFile(32);
}

void TViewerQDL::SetTOCSection(bool on)
{
    Actions.SetChecked(QStringLiteral("OptionsTOCSection"), on);
    if (!IsOK)
        return;
    OptXml.iTOCSection = on ? 1 : 0;
    OptXml.SaveToXml(XML, Files.OPTMng.Path);
    readSections();
    QDL.ConvertSensorPARAMToOUTPUT();
    DrawGraphic();
    DrawTable(true);
}

// With rebuild the columns are made anew from the stored table options, which are read again here;
// without it the existing columns stay and only the last two calls refresh the model.
void TViewerQDL::FillTable(bool rebuild)
{
    TVLGridDTAModel& m = TableModel;
    m.IsAdmin = IsAdmin();
    m.TOCSection = OptXml.iTOCSection == 1;
    m.TimeAsUTC = false;
    if (rebuild) {
        m.Clear();
        ::SetDefaults(TableOptions);
        ::LoadFromRegistry(TAB_OptionsKey(QStringLiteral("QDL")), TableOptions);
        RecToPadList2(IsAdmin(), QDL, m, TableOptions);
    }
    m.Init();
    m.UpdatePadListOUTPUTandPARAMSelf();
}

void TViewerQDL::TableOptionsChanged()
{
    // The channels' display units follow the new options.
    QDL.ConvertSensorPARAMToOUTPUT();
    DrawTable(true);
}

// The element list is loaded once per viewer object; later calls only update the graph. The data
// file and the section setting are handed over first, so both paths draw with the current ones.
void TViewerQDL::DrawGraphic()
{
    const bool shown = HasRecords();
    View().SetPageVisible(TViewerPage::Graph, shown);
    if (!shown)
        return;
    Graph.MainDTA = &MainDTA;
    Graph.Graph().UpdateTOCSectionData(OptXml.iTOCSection == 1, IsAdmin());
    if (fGraphLoaded) {
        Graph.UpdateGraphic();
        return;
    }
    Graph.LoadElements(XML, Files.GRP.Path, Files.GRPMng.Path);
    fGraphLoaded = true;
}

void TViewerQDL::TableHeaderClicked(int column)
{
    ViewerQDLHeaderClick(QDL, TableModel, column);
    TableModel.Repaint();
}

// Gives an empty function for an unknown name, which Handler takes as a sign to go on searching.
TProbeRun TViewerQDL::graphHandler(const QString& action)
{
    static const std::pair<const char*, TProbeGraphCmd> commands[] = {
        {"GraphAllInOne", TProbeGraphCmd::AllInOne},     {"GraphZoomAll", TProbeGraphCmd::ZoomAll},
        {"GraphZoomUndo", TProbeGraphCmd::ZoomLast},     {"GraphZoomAllX", TProbeGraphCmd::ZoomAllX},
        {"GraphZoomInX", TProbeGraphCmd::ZoomInX},       {"GraphZoomOutX", TProbeGraphCmd::ZoomOutX},
        {"GraphScrollHomeX", TProbeGraphCmd::ScrollHomeX}, {"GraphScrollEndX", TProbeGraphCmd::ScrollEndX},
        {"GraphZoomAllY", TProbeGraphCmd::ZoomAllY},     {"GraphZoomInY", TProbeGraphCmd::ZoomInY},
        {"GraphZoomOutY", TProbeGraphCmd::ZoomOutY},     {"GraphScrollHomeY", TProbeGraphCmd::ScrollHomeY},
        {"GraphScollEndY", TProbeGraphCmd::ScrollEndY}};
    // The closure outlives this loop, so it holds copies. The command needs its own initialiser
    // because a structured binding cannot be captured by plain name before C++20.
    for (const auto& [name, command] : commands)
        if (action == QLatin1String(name))
            return [this, action, command = command] {
                Graph.Graph().Command(command);
                // The toggle button shows whether all curves share one axis.
                if (command == TProbeGraphCmd::AllInOne)
                    Actions.SetChecked(action, !Actions.State(action).Checked);
            };
    if (action == QLatin1String("GraphInvertColor"))
        return [this, action] {
            Graph.Graph().InvertBG();
            // Read back from the graph rather than flipped here, so the tick cannot drift from
            // what is drawn.
            IsGraphBlackBG = Graph.Graph().IsBlackBG();
            Actions.SetChecked(action, IsGraphBlackBG);
        };
    if (action == QLatin1String("GraphLogX"))
        return [this, action] {
            Graph.Graph().LogXOnOff();
            const bool log = Graph.Graph().IsLogX();
            Actions.SetChecked(action, log);
            // These actions are off while the X axis is logarithmic and on again afterwards.
            for (const QString& locked : ViewerLogXLockedActions())
                Actions.SetEnabled(locked, !log);
        };
    if (action == QLatin1String("GraphListUp") || action == QLatin1String("GraphListDown"))
        return [this, up = action == QLatin1String("GraphListUp")] { graphListMove(up); };
    if (action == QLatin1String("GraphEdit"))
        return [this] { GraphEditExecute(); };
    return {};
}

void TViewerQDL::graphListMove(bool up)
{
    if (Graph.Model().ItemIndex() < 0)
        return;
    if (up)
        Graph.GraphicListUp();
    else
        Graph.GraphicListDown();
    Graph.ListBoxGrpClick();
    // Only the viewer's copy is written; the recording's own list in Files.GRP is just read.
    Graph.Save(XML, Files.GRPMng.Path);
}

void TViewerQDL::GraphListClick(int row)
{
    // With three curves rows 0 to 2 pass, while -1 and 3 are ignored.
    if (row < 0 || row >= Graph.Model().Count())
        return;
    Graph.Model().SetItemIndex(row);
    Graph.ListBoxGrpClick();
}

void TViewerQDL::GraphListDblClick(int row)
{
    if (row < 0 || row >= Graph.Model().Count())
        return;
    Graph.Model().SetItemIndex(row);
    GraphEditExecute();
}

void TViewerQDL::GraphEditExecute()
{
    const int k = Graph.Model().ItemIndex();
    const QList<TVLGraphElemVLL>& main = QDL.GRAPHIC.MainList();
    // The range is tested before main.at(k), which must not be called with an index outside the
    // list. A curve whose channel is not found cannot be edited.
    if (k < 0 || k >= main.size() || !Graph.SensorOf(main.at(k).iSensorIdx))
        return;
    // The dialog edits a copy, so leaving it without OK changes nothing in the list.
    TVLGraphElemVLL data = main.at(k);
    bool asDefault = false;
    if (QDLView().ExecGraphEdit(data, asDefault) != VLPrb::ResultOK)
        return;
    Graph.ApplyEdit(k, data, asDefault);
    Graph.Save(XML, Files.GRPMng.Path);
}

TProbeRun TViewerQDL::Handler(const QString& action)
{
    static const std::pair<const char*, quint8> modes[] = {{"TableSelectPuS", MODE_ID_NONE},
                                                           {"TableSelectROK", MODE_ID_ABSTICH_ROK},
                                                           {"TableSelectGOK", MODE_ID_ABSTICH_GOK},
                                                           {"TableSelectNN", MODE_ID_NN}};
    for (const auto& [name, mode] : modes)
        if (action == QLatin1String(name))
            return [this, mode = mode] {
                // The view is told only when the level mode call returns true.
                if (ViewerQDLSelectLevelMode(QDL, TableModel, mode))
                    View().TableChanged(false);
            };
    if (TProbeRun run = graphHandler(action))
        return run;
    if (action == QLatin1String("ShowFilterQDL"))
        return [this] { ShowFilterQDL(!IsFilterShown()); };
    // The state still holds the old tick when the closure runs, so its opposite is the wish;
    // SetTOCSection sets the new tick itself.
    if (action == QLatin1String("OptionsTOCSection"))
        return [this, action] { SetTOCSection(!Actions.State(action).Checked); };
    return TViewerCore::Handler(action);
}

// Asking for the filtered file when there is none shows the data file and clears the tick. Path
// and name must be set before UpdateFromFile, which reads everything again from the file chosen
// here.
void TViewerQDL::ShowFilterQDL(bool on)
{
    if (on && !IsFDLExists)
        on = false;
    Actions.SetChecked(QStringLiteral("ShowFilterQDL"), on);
    Actions.SetEnabled(QStringLiteral("FilterQDL"), !on);
    const TViewerFile& file = on ? Files.FDL : Files.DTA;
    MainDTA.SetPath(file.Path);
    MainDTA.SetNameAndExt(file.Name);
    UpdateFromFile();
}

TViewerCnvJob TViewerQDL::ConvertJob() const
{
    TViewerCnvJob j;
    j.NameDEV = Params.sNameDEV;
    j.PrjPath = Params.sPrjPath;
    j.UseFDL = IsFDLExists && IsFilterShown();
    // Both times come from MainDTA, so they are those of the filtered file while it is shown.
    j.From = FirstTime();
    j.To = LastTime();
    j.AbstichOK = QDL.IsTOCDefined() && QDL.IsROKDefined();
    j.IsUTC = QDL.IsUTC();
    return j;
}

// A hidden page or an empty table gives an empty job. Otherwise the job reads the model when it
// runs, not now, so this object must still exist then.
TViewerPrintJob TViewerQDL::TablePrintJob()
{
    if (!View().PageVisible(TViewerPage::Table) || TableModel.rowCount() == 0)
        return {};
    return [this](TVLPrint& p, QString& error) {
        return ViewerQDLPrintTable(p, TableModel, ViewerQDLPrintInfo(QDL), error);
    };
}

TViewerPrintJob TViewerQDL::ReportPrintJob()
{
    if (!View().PageVisible(TViewerPage::Report) || ReportModel.rowCount() == 0)
        return {};
    // The inner function turns each log entry into text with the help of QDL, so that too must be
    // unchanged until the job has run.
    return [this](TVLPrint& p, QString& error) {
        return ViewerPrintReport(
            p, ReportModel, ViewerQDLPrintInfo(QDL), [this](const TVLFileLOGItem& item) { return GetLOGStr(item, QDL); },
            error);
    };
}
