/*
 * Reads one stored recording and keeps its graph, value table and protocol in step with it.
 * UpdateFromFile opens the data file and fills the pages in turn; DrawGraphic loads the element
 * list and InitGraphic binds the graph to the data. Edits go through the graph-list routines,
 * which work on the main list in WDL.GRAPHIC, the rows of GraphListModel and the axes of the graph
 * together, and are then saved to the viewer's copy. View and graph pointers are never null: a
 * null view and a counting graph stand in when there is no window.
 */
#include "ViewerWDL.h"

#include <QFileInfo>

#include "VLCnvDecl.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLGraphDecl.h"
#include "VLMessageBox.h"
#include "VLSettings.h"
#include "VLString.h"
#include "ViewerMenus.h"
#include "ViewerWDLActions.h"
#include "ViewerWDLGraphList.h"
#include "ViewerWDLPage.h"
#include "ViewerWDLPrint.h"
#include "ViewerWDLTable.h"

TViewerWDLGraphList::TViewerWDLGraphList(TViewerWDL& core, TandorV2::IGraphPageCtrl& graph)
    : TGraphListWDL(core.WDL, graph, core.GraphListModel), fCore(core)
{
}

// For a graph not yet set up, InitGraphic takes its first-time branch: active sensor, unlocking,
// data binding and context menu.
void TViewerWDLGraphList::FirstLineAdded()
{
    fCore.InitGraphic();
}

TViewerWDL::TViewerWDL(const TVLCommandLine& commandLine, QObject* owner)
    : TViewerCore(TViewerFamily::WDL, commandLine, ViewerWDLActionDefs(), owner),
      fNullWDLView(std::make_unique<TViewerWDLNullView>()),
      fWDLView(fNullWDLView.get())
{
    // The base class gets the same null view, so drawing calls made before a window is attached
    // have a target.
    SetView(fWDLView);
    WDL.SetFileDEV(&MainDEV);
    TableModel.Target = &WDL;
    ReportModel.Target = &WDL;
    BindTables();
    // Creates fGraphList and points fGraph at the counting graph. Graph() and GraphList()
    // dereference these without a test, so this has to come before their first use.
    SetGraph(nullptr);
    SetDefaults();
}

TViewerWDL::~TViewerWDL() = default;

// The view is held twice, here with the WDL interface and in the base class with the general one;
// both must be changed together.
void TViewerWDL::SetWDLView(IViewerWDLView* view)
{
    fWDLView = view ? view : fNullWDLView.get();
    SetView(fWDLView);
}

TViewerWindowSpec TViewerWDL::WindowSpec() const
{
    return ViewerWDLWindowSpec();
}

// The list routines are bound to one graph when they are constructed, so a change of graph means a
// new routines object. The main list and the list model belong to the core and survive the change.
void TViewerWDL::SetGraph(TandorV2::IGraphPageCtrl* graph)
{
    fGraph = graph ? graph : &fNoGraph;
    fGraphList = std::make_unique<TViewerWDLGraphList>(*this, *fGraph);
}

void TViewerWDL::SetDefaults()
{
    TViewerCore::SetDefaults();
    IsGraphBlackBG = false;
    bShowInfo = true;
}

bool TViewerWDL::ReadDevice()
{
    // The record size is looked at only after the device file was read successfully; a recording
    // with records shorter than 4 bytes is refused like an unreadable file.
    return ReadDeviceFile(MainDEV, WDL) && WDL.READ.iRecSizeWithT >= 4;
}

// For the names A, B and C, type text T, serial number 17 and 250 records this gives "A/B/C/ [T
// #17/250]".
QString TViewerWDL::CaptionText() const
{
    const TRecordWDL& r = WDL.READ;
    return CP_ToUnicode(r.TS_Name) + u'/' + CP_ToUnicode(r.MP_Name) + u'/' + CP_ToUnicode(r.Name) +
           QStringLiteral("/ [") + STR_Type(WDL.MAIN.iTypeID) + QStringLiteral(" #") +
           QString::number(WDL.MAIN.iSerialID) + u'/' + QString::number(r.iNumOfRec) + u']';
}

void TViewerWDL::DrawRecordingPage()
{
    WDLView().DrawWDLPage();
}

// The path is kept even if the log file cannot be read; the view is called only when there are
// lines to show.
void TViewerWDL::AfterLoad()
{
    LogFilePath = VL_ResolvePath(Params.sPrjPath + ViewerWDLLogFileName(WDL.MAIN.iSerialID));
    QStringList lines;
    if (ViewerWDLReadLogFile(LogFilePath, lines))
        WDLView().ShowLogFile(lines);
}

void TViewerWDL::UpdateFromFile()
{
    // Leaving here keeps IsOK as it was, since it is set only at the very end, after all pages are
    // drawn. EnableGraphActions relies on it.
    if (!OpenDataFile())
        return;
    // All three pages are switched on first; DrawGraphic then hides the graph page again if the
    // recording has no records.
    for (TViewerPage p : {TViewerPage::Graph, TViewerPage::Table, TViewerPage::Report})
        View().SetPageVisible(p, true);
    if (HasRecords())
        WDL.FindMinAndMaxValues(MainDTA.GetPath());
    WDLView().DrawRecordPanel();
    DrawGraphic();
    DrawTable(true);
    DrawReport();
    IsOK = true;
}

void TViewerWDL::DrawGraphic()
{
    const bool shown = HasRecords();
    View().SetPageVisible(TViewerPage::Graph, shown);
    if (!shown)
        return;
    QList<TVLGraphElemWDL> read;
    // The copy wins once it exists, so changes made in the viewer are not overwritten by the
    // recording's own list on the next start.
    if (QFileInfo::exists(Files.GRPMng.Path)) {
        read = ViewerWDLGraphReadXml(XML, Files.GRPMng.Path);
    } else if (QFileInfo::exists(Files.GRP.Path)) {
        // The recording's own list is never written: the viewer works on its copy. A
        // folder that cannot be written shows the recording's list without one.
        const bool copied = CopyFileAsBin(Files.GRP.Path, Files.GRPMng.Path);
        read = ViewerWDLGraphReadXml(XML, copied ? Files.GRPMng.Path : Files.GRP.Path);
    }
    // A refresh reads the file again but keeps the list shown.
    if (GraphListModel.Count() == 0 && !read.isEmpty()) {
        // The elements read go into the init list first; CheckAndCopyList then checks them and
        // takes them over into the main list.
        WDL.GRAPHIC.ClearInitList();
        for (const TVLGraphElemWDL& e : read)
            WDL.GRAPHIC.AddToInitList(e);
        GraphList().CheckAndCopyList();
    }
    InitGraphic();
    Actions.SetChecked(QStringLiteral("GraphInvertColor"), IsGraphBlackBG);
    WDLView().GraphDrawn();
}

// Can be called at any time and brings the graph to the state that fits list and data. With three
// axes on the counting graph, the first call unlocks it and sets InitDone; the second finds
// InitDone set and only binds the data again.
void TViewerWDL::InitGraphic()
{
    if (GraphListModel.Count() == 0 && ElementCount() > 0)
        GraphList().InitGraphicListBox();
    TandorV2::IGraphPageCtrl& g = Graph();
    // The axes are counted after the list was filled above, because filling it is what creates
    // them. A locked graph is left without binding or repainting.
    if (!HasRecords() || g.AxisCount() == 0 || ElementCount() == 0) {
        g.Lock();
        return;
    }
    if (g.IsInitDone()) {
        g.BindData(WDL, MainDTA, false);
    } else {
        g.SetSenAsActiveDirect(0);
        g.CheckAndUnlock();
        g.BindData(WDL, MainDTA, true);
        View().AttachGraphMenu();
    }
    g.Repaint();
}

namespace {

const char* const kGraphActions[] = {
    "GraphAllInOne",   "GraphZoomAll",     "GraphZoomUndo",   "GraphZoomAllX",   "GraphZoomOutX",    "GraphZoomInX",
    "GraphScrollHomeX", "GraphScrollEndX", "GraphZoomAllY",   "GraphZoomOutY",   "GraphZoomInY",     "GraphScrollHomeY",
    "GraphScrollEndY", "GraphNew",         "GraphEdit",       "GraphDelete",     "GraphScan",        "GraphListUp",
    "GraphListDown",   "GraphInvertColor", "GraphLogX"};

// Enabled with an opened data file whatever the list and the time axis.
const char* const kDataActions[] = {"GraphAllInOne",   "GraphZoomOutX",   "GraphZoomInX",     "GraphZoomAllY",
                                    "GraphZoomOutY",   "GraphZoomInY",    "GraphScrollHomeY", "GraphScrollEndY",
                                    "GraphEdit",       "GraphScan",       "GraphListUp",      "GraphListDown",
                                    "GraphInvertColor", "GraphLogX"};

}  // namespace

void TViewerWDL::DisableGraphActions()
{
    for (const char* a : kGraphActions)
        Actions.SetEnabled(QLatin1String(a), false);
}

// Starts from everything disabled and adds in steps, so an action none of the steps names stays
// off. GraphZoomAll or GraphScrollHomeX, for example, are not in kDataActions and come back only
// if ViewerLogXLockedActions names them and the time axis is linear.
void TViewerWDL::EnableGraphActions()
{
    DisableGraphActions();
    if (!IsOK)
        return;
    for (const char* a : kDataActions)
        Actions.SetEnabled(QLatin1String(a), true);
    listActions();
    const bool log = Graph().IsLogX();
    Actions.SetChecked(QStringLiteral("GraphLogX"), log);
    for (const QString& locked : ViewerLogXLockedActions())
        Actions.SetEnabled(locked, !log);
}

// Both answers depend on the list, so adding, deleting and rebuilding end with this call.
// EditElement does without it, as replacing an element leaves their number unchanged.
void TViewerWDL::listActions()
{
    Actions.SetEnabled(QStringLiteral("GraphDelete"), GraphList().CanDelete());
    Actions.SetEnabled(QStringLiteral("GraphNew"), GraphList().CanNew());
}

void TViewerWDL::GraphLogX()
{
    // The state is read back from the graph instead of being flipped here, so the check mark stays
    // right even if the graph did not carry out the command.
    Graph().Command(QStringLiteral("GraphLogX"));
    const bool log = Graph().IsLogX();
    Actions.SetChecked(QStringLiteral("GraphLogX"), log);
    for (const QString& locked : ViewerLogXLockedActions())
        Actions.SetEnabled(locked, !log);
}

void TViewerWDL::FillTable(bool rebuild)
{
    TVLGridDTAModel_WDLV2& m = TableModel;
    // The viewer's table has no raw columns and no log lines, in local time.
    m.IsAdmin = false;
    m.ShowLog = false;
    m.TimeAsUTC = false;
    m.Init();
    // Without rebuild the columns stay as they are. With it, the defaults come first and the
    // stored options are loaded over them, so an option not stored keeps its default; the columns
    // are then derived from the result.
    if (rebuild) {
        ::SetDefaults(TableOptions);
        ::LoadFromRegistry(TAB_OptionsKey(QStringLiteral("WDL")), TableOptions);
        TVLPad_WDLV2 pad;
        RecToPad(false, WDL, pad, TableOptions);
        m.AssignPad(pad);
    }
}

void TViewerWDL::TableHeaderClicked(int column)
{
    if (ViewerWDLHeaderClick(WDL, TableModel, column))
        TableModel.Repaint();
}

// The setting turns over and is stored on whichever page is open, but the panel appears only with
// the graph page. Switched on without that page, it is stored as on and the panel stays hidden.
void TViewerWDL::ShowInfo()
{
    bShowInfo = !bShowInfo;
    TVLSettings(kViewerWDLKey).WriteBool(QStringLiteral("ShowInfo"), bShowInfo);
    WDLView().ShowInfoPanel(bShowInfo && View().PageVisible(TViewerPage::Graph));
}

bool TViewerWDL::SaveGrpToXml()
{
    return TandorV2::SaveGrpToXml(XML, Files.GRPMng.Path, WDL.GRAPHIC.MainList());
}

bool TViewerWDL::AddElement(const TVLGraphElemWDL& elem)
{
    // A copy: the element may be one of the main list, which grows.
    const TVLGraphElemWDL e = elem;
    const TSenWDL* s = GraphList().GetSensor(e.iGroup, e.iGroupIdx, e.iGroupSubIdx);
    // The test for a missing channel stands before the look at IsRec, which needs an existing one.
    // Nothing has been changed yet when this returns false.
    if (!GraphList().CanNew() || !s || !s->IsRec)
        return false;
    GraphList().AddToGraphicList(e, true);
    SaveGrpToXml();
    listActions();
    return true;
}

bool TViewerWDL::EditElement(int position, const TVLGraphElemWDL& elem)
{
    if (!GraphList().ReplaceElement(position, elem))
        return false;
    SaveGrpToXml();
    return true;
}

bool TViewerWDL::DeleteElement(int position)
{
    // With three elements the positions 0 to 2 are accepted; the list and its file stay untouched
    // for others.
    if (position < 0 || position >= ElementCount())
        return false;
    GraphList().RemoveFromGraphicList(position);
    SaveGrpToXml();
    listActions();
    return true;
}

void TViewerWDL::RebuildElements()
{
    GraphList().CreateGraphicList();
    SaveGrpToXml();
    listActions();
}

bool TViewerWDL::MoveElement(int position, bool up)
{
    if (position < 0 || position >= GraphListModel.Count())
        return false;
    // The routines for moving take no position but work on the selected entry, so the entry is
    // selected first.
    GraphListModel.SetItemIndex(position);
    return up ? GraphList().GraphListUpExecute() : GraphList().GraphListDownExecute();
}

void TViewerWDL::SetElementShown(int position, bool shown)
{
    if (position >= 0 && position < GraphListModel.Count())
        GraphListModel.SetChecked(position, shown);
    GraphList().SetElemShown(position, shown);
}

// Takes the check mark as it stands in the list model and passes it on to the element; it does not
// turn it over itself, as ToggleShown does.
void TViewerWDL::ListClick(int position)
{
    if (position < 0 || position >= GraphListModel.Count())
        return;
    GraphListModel.SetItemIndex(position);
    GraphList().SetElemShown(position, GraphListModel.Checked(position));
}

void TViewerWDL::ToggleShown()
{
    const int k = Selected();
    if (k >= 0 && k < GraphListModel.Count())
        SetElementShown(k, !GraphListModel.Checked(k));
}

TProbeRun TViewerWDL::Handler(const QString& action)
{
    if (action == QLatin1String("ShowInfo"))
        return [this] { ShowInfo(); };
    if (action == QLatin1String("GraphLogX"))
        return [this] { GraphLogX(); };
    // The direction is fixed when the action is bound, the entry to move is looked up at each run.
    // With nothing selected, Selected() is -1 and MoveElement refuses it.
    if (action == QLatin1String("GraphListUp") || action == QLatin1String("GraphListDown"))
        return [this, up = action == QLatin1String("GraphListUp")] { MoveElement(Selected(), up); };
    if (action == QLatin1String("GraphInvertColor"))
        return [this, action] {
            Graph().Command(action);
            IsGraphBlackBG = Graph().IsBlackBG();
            Actions.SetChecked(action, IsGraphBlackBG);
        };
    // The toggle button shows whether all curves share one axis; the table keeps it,
    // so that enabling the group leaves it as it is.
    if (action == QLatin1String("GraphAllInOne"))
        return [this, action] {
            // The mark turns over only if the graph accepted the command; a refused one, as from
            // the counting graph, leaves it alone.
            if (Graph().Command(action))
                Actions.SetChecked(action, !Actions.State(action).Checked);
        };
    // The zoom and scroll actions; the graph knows the last view by another name.
    const QString command = action == QLatin1String("GraphZoomUndo") ? QStringLiteral("GraphZoomLast") : action;
    // The graph is asked for the name when the action is bound, but Graph() is called again at
    // each run, so a graph set later receives the command. Names it does not know go on to the
    // base class.
    if (action.startsWith(QLatin1String("Graph")) && Graph().Knows(command))
        return [this, command] { Graph().Command(command); };
    return TViewerCore::Handler(action);
}

TViewerPrintJob TViewerWDL::ReportPrintJob()
{
    // An empty job means there is nothing to print: the protocol page is hidden or has no rows.
    if (!View().PageVisible(TViewerPage::Report) || ReportModel.rowCount() == 0)
        return {};
    return [this](TVLPrint& p, QString& error) {
        return ViewerPrintReport(
            p, ReportModel, ViewerWDLPrintInfo(WDL),
            [this](const TVLFileLOGItem& item) { return ViewerWDLLogText(item, WDL); }, error);
    };
}

// The range is that of the whole data file and does not follow the zoom of the graph.
TViewerCnvJob TViewerWDL::ConvertJob() const
{
    TViewerCnvJob j;
    j.NameDEV = Params.sNameDEV;
    j.PrjPath = Params.sPrjPath;
    j.From = qint32(MainDTA.First());
    j.To = qint32(MainDTA.Last());
    return j;
}
