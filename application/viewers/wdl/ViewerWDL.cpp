#include "ViewerWDL.h"

#include <QFileInfo>

#include "VLCnvDecl.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLGraphDecl.h"
#include "VLMessageBox.h"
#include "VLSettings.h"
#include "VLString.h"
#include "ViewerWDLActions.h"
#include "ViewerWDLGraphList.h"
#include "ViewerWDLPage.h"
#include "ViewerWDLPrint.h"
#include "ViewerWDLTable.h"

TViewerWDL::TViewerWDL(const TVLCommandLine& commandLine, QObject* owner)
    : TViewerCore(TViewerFamily::WDL, commandLine, ViewerWDLActionDefs(), owner),
      fNullWDLView(std::make_unique<TViewerWDLNullView>()),
      fWDLView(fNullWDLView.get())
{
    SetView(fWDLView);
    WDL.SetFileDEV(&MainDEV);
    TableModel.Target = &WDL;
    TableModel.FileDTA = &MainDTA;
    TableModel.FileLOG = &MainLOG;
    ReportModel.Target = &WDL;
    ReportModel.FileLOG = &MainLOG;
    SetDefaults();
}

TViewerWDL::~TViewerWDL() = default;

void TViewerWDL::SetWDLView(IViewerWDLView* view)
{
    fWDLView = view ? view : fNullWDLView.get();
    SetView(fWDLView);
}

TViewerWindowSpec TViewerWDL::WindowSpec() const
{
    return ViewerWDLWindowSpec();
}

void TViewerWDL::SetDefaults()
{
    TViewerCore::SetDefaults();
    IsGraphBlackBG = false;
    bShowInfo = true;
}

bool TViewerWDL::ReadDevice()
{
    MainDEV.SetPath(Files.DEV.Path);
    MainDEV.SetNameAndExt(Files.DEV.Name);
    if (!QFileInfo(Files.DEV.Path).isFile() || !MainDEV.IsValid() || !MainDEV.Init())
        return false;
    if (!WDL.ReadFromFile(Files.DEV.Path))
        return false;
    MainDTA.SetPath(Files.DTA.Path);
    MainDTA.SetNameAndExt(Files.DTA.Name);
    MainLOG.SetPath(Files.LOG.Path);
    MainLOG.SetNameAndExt(Files.LOG.Name);
    return WDL.READ.iRecSizeWithT >= 4;
}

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

void TViewerWDL::AfterLoad()
{
    LogFilePath = VL_ResolvePath(Params.sPrjPath + ViewerWDLLogFileName(WDL.MAIN.iSerialID));
    QStringList lines;
    if (ViewerWDLReadLogFile(LogFilePath, lines))
        WDLView().ShowLogFile(lines);
}

bool TViewerWDL::dataOpen() const
{
    return MainDTA.IsInitDone() || (QFileInfo::exists(MainDTA.GetPath()) && QFileInfo(MainDTA.GetPath()).size() == 0);
}

void TViewerWDL::UpdateFromFile()
{
    const QString path = MainDTA.GetPath();
    // An empty data file opens with no record; only a missing one has no data at all.
    if (!QFileInfo(path).isFile() || (!MainDTA.Init(WDL.READ.iRecSizeWithT) && QFileInfo(path).size() != 0)) {
        VLMessageDlg(kViewerNoData, mtError, {mbOK}, 0);
        return;
    }
    for (TViewerPage p : {TViewerPage::Graph, TViewerPage::Table, TViewerPage::Report})
        View().SetPageVisible(p, true);
    if (HasRecords())
        WDL.FindMinAndMaxValues(path);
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
    if (QFileInfo::exists(Files.GRPMng.Path)) {
        read = ViewerWDLGraphReadXml(XML, Files.GRPMng.Path);
    } else if (QFileInfo::exists(Files.GRP.Path)) {
        // The recording's own list is never written: the viewer works on its copy. A
        // folder that cannot be written shows the recording's list without one.
        const bool copied = CopyFileAsBin(Files.GRP.Path, Files.GRPMng.Path);
        read = ViewerWDLGraphReadXml(XML, copied ? Files.GRPMng.Path : Files.GRP.Path);
    }
    if (ElementCount() == 0 && !read.isEmpty()) {
        WDL.GRAPHIC.ClearInitList();
        for (const TVLGraphElemWDL& e : read)
            WDL.GRAPHIC.AddToInitList(e);
        GraphList.CheckAndCopyList();
    }
    WDLView().InitGraphic();
    Actions.SetChecked(QStringLiteral("GraphInvertColor"), IsGraphBlackBG);
}

void TViewerWDL::DrawTable(bool rebuild)
{
    TVLGridDTAModel_WDLV2& m = TableModel;
    if (!dataOpen()) {
        View().SetPageVisible(TViewerPage::Table, false);
        return;
    }
    View().SetPageVisible(TViewerPage::Table, true);
    // The viewer's table has no raw columns and no log lines, in local time.
    m.IsAdmin = false;
    m.ShowLog = false;
    m.TimeAsUTC = false;
    m.Init();
    if (rebuild) {
        ::SetDefaults(TableOptions);
        ::LoadFromRegistry(TAB_OptionsKey(QStringLiteral("WDL")), TableOptions);
        TVLPad_WDLV2 pad;
        RecToPad(false, WDL, pad, TableOptions);
        m.AssignPad(pad);
    }
    m.Repaint();
    WDLView().TableChanged(rebuild);
}

void TViewerWDL::DrawReport()
{
    const bool shown = dataOpen() && QFileInfo::exists(MainLOG.GetPath());
    View().SetPageVisible(TViewerPage::Report, shown);
    if (!shown)
        return;
    ReportModel.IsAdmin = IsAdmin();
    ReportModel.TimeAsUTC = false;
    ReportModel.Init();
    ReportModel.DrawValuesFromFile();
    WDLView().ReportChanged();
}

void TViewerWDL::TableHeaderClicked(int column)
{
    if (ViewerWDLHeaderClick(WDL, TableModel, column))
        TableModel.Repaint();
}

void TViewerWDL::ShowInfo()
{
    bShowInfo = !bShowInfo;
    TVLSettings(kViewerWDLKey).WriteBool(QStringLiteral("ShowInfo"), bShowInfo);
    WDLView().ShowInfoPanel(bShowInfo && View().PageVisible(TViewerPage::Graph));
}

void TViewerWDL::setMainList(const std::vector<TVLGraphElemWDL>& list)
{
    WDL.GRAPHIC.ClearMainList();
    for (const TVLGraphElemWDL& e : list)
        WDL.GRAPHIC.Add(e);
}

bool TViewerWDL::SaveGrpToXml()
{
    return TandorV2::SaveGrpToXml(XML, Files.GRPMng.Path, WDL.GRAPHIC.MainList());
}

bool TViewerWDL::AddElement(const TVLGraphElemWDL& elem)
{
    const TSenWDL* s = GraphList.GetSensor(elem.iGroup, elem.iGroupIdx, elem.iGroupSubIdx);
    if (!GraphList.CanNew() || !s || !s->IsRec)
        return false;
    WDL.GRAPHIC.Add(elem);
    SaveGrpToXml();
    WDLView().GraphListChanged(ElementCount() - 1);
    return true;
}

bool TViewerWDL::EditElement(int position, const TVLGraphElemWDL& elem)
{
    if (position < 0 || position >= ElementCount())
        return false;
    GraphList.ReplaceElement(position, elem);
    SaveGrpToXml();
    WDLView().GraphListChanged(position);
    return true;
}

bool TViewerWDL::DeleteElement(int position)
{
    if (position < 0 || position >= ElementCount())
        return false;
    WDL.GRAPHIC.Delete(position);
    SaveGrpToXml();
    WDLView().GraphListChanged(ElementCount() > 0 ? 0 : -1);
    return true;
}

void TViewerWDL::RebuildElements()
{
    GraphList.CreateGraphicList();
    SaveGrpToXml();
    WDLView().GraphListChanged(ElementCount() > 0 ? 0 : -1);
}

bool TViewerWDL::MoveElement(int position, bool up)
{
    const int to = up ? position - 1 : position + 1;
    if (position < 0 || position >= ElementCount() || to < 0 || to >= ElementCount())
        return false;
    std::vector<TVLGraphElemWDL> list = WDL.GRAPHIC.MainList();
    std::swap(list[size_t(position)], list[size_t(to)]);
    setMainList(list);
    WDLView().GraphListChanged(to);
    return true;
}

void TViewerWDL::SetElementShown(int position, bool shown)
{
    GraphList.SetElemShown(position, shown);
}

bool TViewerWDL::Execute(const QString& action)
{
    if (action == QLatin1String("ShowInfo")) {
        ShowInfo();
        return true;
    }
    return TViewerCore::Execute(action);
}

TViewerPrintJob TViewerWDL::ReportPrintJob()
{
    if (!View().PageVisible(TViewerPage::Report) || ReportModel.rowCount() == 0)
        return {};
    return [this](TVLPrint& p, QString& error) {
        return ViewerPrintReport(
            p, ReportModel, ViewerWDLPrintInfo(WDL),
            [this](const TVLFileLOGItem& item) { return ViewerWDLLogText(item, WDL); }, error);
    };
}
