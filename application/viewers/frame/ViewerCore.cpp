/*
 * Takes a viewer from its start to a shown recording. FormShow sets up folders and parameters,
 * LoadFiles resolves the recording's files, checks their records and has the pages drawn, and a
 * start report notes the outcome. Display goes through the view interface, with a null view
 * standing in when no window is attached. The flags fFailed and fLoaded carry the state: the first
 * ends the start early, the second lets Refresh work.
 */
#include "ViewerCore.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "VLDateTime.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLGridDTABase.h"
#include "VLGridLOGBase.h"
#include "VLFilter.h"
#include "VLMessageBox.h"
#include "VLStartupReport.h"
#include "VLSystem.h"
#include "VLTime.h"

TViewerCore::TViewerCore(TViewerFamily family, const TVLCommandLine& commandLine,
                         std::vector<TProbeActionDef> actions, QObject* owner)
    : QObject(owner),
      Family(family),
      CommandLine(commandLine),
      Actions(std::move(actions)),
      fNullView(std::make_unique<TViewerNullView>()),
      fView(fNullView.get())
{
    ViewerSetUpPrinter(ATPrint);
}

TViewerCore::~TViewerCore() = default;

int TViewerCore::PrintData(const TViewerPrintOptions& options, const TViewerPrintJob& graph)
{
    return ViewerPrintData(ATPrint, options, {graph, TablePrintJob(), ReportPrintJob()});
}

void TViewerCore::SetView(IViewerView* view)
{
    // Null brings the null view back, so fView is not left without an object to call.
    fView = view ? view : fNullView.get();
}

QString TViewerCore::ProgramInfo()
{
    return QStringLiteral("Limnex Vk Viewer  V ") + GetVersion(QCoreApplication::applicationFilePath(), false);
}

QString TViewerCore::AboutVersion()
{
    return QStringLiteral("Version ") + GetVersion(QCoreApplication::applicationFilePath(), true);
}

void TViewerCore::SetDefaults()
{
    Params.SetDefaults();
}

void TViewerCore::GetCommandLineParams()
{
    Params.GetCommandLineParams(CommandLine);
}

void TViewerCore::FormShow()
{
    View().SetProgramInfo(ProgramInfo());
    View().SetWindowSize(900, 700);
    ENV.FindAndSetProgramPath();
    ENV.FindAndSetSetupPath();
    ENV.FindAndSetAsciiPath();
    ENV.FindAndSetImportPath();
    ENV.FindAndSetExportPath();
    ENV.FindAndSetStylesPath();
    ENV.GetExePathsFromRegistry();
    ENV.GetParametersFromRegistry();
    // The defaults must come before the command line, whose values replace them.
    SetDefaults();
    GetCommandLineParams();
    View().SetToolBars(ENV);
    View().SetActivePage(TViewerPage::Probe);
    // A start without a device file is no error: the viewer stays open and empty, and the report
    // says so.
    if (Params.sNameDEV.isEmpty()) {
        LoadResult = kViewerLoadEmpty;
        ReportStart();
        return;
    }
    LoadFiles();
    // Fail has by then written the report and asked the window to close, so neither AfterStart nor
    // a second report may follow.
    if (fFailed)
        return;
    AfterStart();
    ReportStart();
}

void TViewerCore::LoadFiles()
{
    // Both flags are cleared first, so that after a load that breaks off Refresh finds fLoaded
    // false and does nothing.
    IsOK = false;
    fLoaded = false;
    // Without a project on the command line the data folder takes its place, with the closing
    // slash added.
    if (Params.sPrjPath.isEmpty()) {
        ENV.FindAndSetDataPath();
        Params.sPrjPath = ENV.sPathData;
        AddSlashToPath(Params.sPrjPath);
    }
    View().SetProjectPath(Params.sPrjPath);
    // A name that is not one of a device file could name a path outside the project;
    // it is refused like a damaged device file.
    if (!ViewerFileSetOf(Family, Params.sPrjPath, Params.sNameDEV, Files) || !ReadDevice()) {
        Fail(kViewerInvalidFile);
        return;
    }
    MainDTA.SetPath(Files.DTA.Path);
    MainDTA.SetNameAndExt(Files.DTA.Name);
    MainLOG.SetPath(Files.LOG.Path);
    MainLOG.SetNameAndExt(Files.LOG.Name);
    // Records out of time order go to the side file, never away; a file none of whose
    // records pass stays as it is. A record size that fits neither the channels nor the
    // data file would cut the records apart: then nothing is checked or changed.
    const qint64 dataSize = GetFileSize(Files.DTA.Path);
    // The test for more than 4 also keeps a size of 0 away from the division. With 12 bytes a
    // record, a file of 120 bytes fits, while one of 125 leaves 5 over and does not.
    const bool fits = RecSizeFits() && DataRecSize() > 4 && dataSize % DataRecSize() == 0;
    // What the check changed is told, file by file.
    QStringList told;
    // The number set aside is how much the side file grew: from 64 to 160 bytes at 32 a record
    // makes 3. When it did not grow although records were rejected, the file had no valid record
    // and was left alone.
    auto tell = [&](qint64 rejected, const QString& path, qint64 asideBefore, int size) {
        const qint64 aside = (GetFileSize(RejectFilePath(path)) - asideBefore) / size;
        if (aside > 0)
            told << kViewerRecordsSetAside.arg(aside).arg(VL_NameOf(path), VL_NameOf(RejectFilePath(path)));
        else if (rejected > 0)
            told << kViewerNoValidRecord.arg(VL_NameOf(path));
    };
    // The side file may hold records from earlier runs, so its size has to be taken before the
    // check adds to it; the same goes for the event log below.
    const qint64 dataAside = GetFileSize(RejectFilePath(Files.DTA.Path));
    const qint32 rejected = ValidateDataFile();
    if (fits) {
        tell(rejected, Files.DTA.Path, dataAside, DataRecSize());
        const qint64 logAside = GetFileSize(RejectFilePath(Files.LOG.Path));
        tell(ValidateEventLog(Files.LOG.Path, TIME_GetLimnTime(Now())).Rejected, Files.LOG.Path, logAside, 32);
    } else if (QFileInfo::exists(Files.DTA.Path)) {
        told << kViewerRecSizeMisfit.arg(Files.DEV.Name, Files.DTA.Name);
    }
    fLoaded = true;
    View().SetCaption(CaptionText());
    DrawRecordingPage();
    UpdateFromFile();
    CheckForFDL();
    AfterLoad();
    // The messages are gathered and shown in one box after the pages are drawn, so the box does
    // not hold up the display.
    if (!told.isEmpty())
        VLMessageDlg(told.join(QStringLiteral("\r\n")), mtWarning, {mbOK}, 0);
    // A result set earlier stands; otherwise IsOK decides, which is false unless a step since the
    // start of the load has set it.
    if (LoadResult.isEmpty())
        LoadResult = IsOK ? kViewerLoadOK : kViewerNoData;
}

void TViewerCore::BindTables()
{
    // The tables hold pointers to the core's two file objects, so a path that LoadFiles sets
    // reaches them without binding again.
    DataTable().FileDTA = &MainDTA;
    DataTable().FileLOG = &MainLOG;
    ReportTable().FileLOG = &MainLOG;
}

bool TViewerCore::DataOpen() const
{
    // An empty data file counts as open although it is not initialised, which agrees with
    // OpenDataFile: the table page then shows without records.
    return MainDTA.IsInitDone() || (QFileInfo::exists(MainDTA.GetPath()) && QFileInfo(MainDTA.GetPath()).size() == 0);
}

bool TViewerCore::OpenDataFile()
{
    const QString path = MainDTA.GetPath();
    // An empty data file opens with no record; only a missing one has no data at all.
    if (!QFileInfo(path).isFile() || (!MainDTA.Init(DataRecSize()) && QFileInfo(path).size() != 0)) {
        VLMessageDlg(kViewerNoData, mtError, {mbOK}, 0);
        return false;
    }
    return true;
}

void TViewerCore::DrawTable(bool rebuild)
{
    if (!DataOpen()) {
        View().SetPageVisible(TViewerPage::Table, false);
        return;
    }
    View().SetPageVisible(TViewerPage::Table, true);
    FillTable(rebuild);
    DataTable().Repaint();
    View().TableChanged(rebuild);
}

void TViewerCore::DrawReport()
{
    // An event log alone is not enough; the report page also needs the data to be open.
    const bool shown = DataOpen() && QFileInfo::exists(MainLOG.GetPath());
    View().SetPageVisible(TViewerPage::Report, shown);
    if (!shown)
        return;
    TVLGridLOGBase& m = ReportTable();
    // Both settings precede Init and the fill, so that they already apply when the rows are drawn.
    m.IsAdmin = IsAdmin();
    // Times in local time, also for a device that records in UTC.
    m.TimeAsUTC = false;
    m.Init();
    m.DrawValuesFromFile();
    View().ReportChanged();
}

bool TViewerCore::Execute(const QString& action)
{
    return ProbeRunHandler(Handler(action));
}

// Returns the action as a function without running it, and an empty one for an unknown name. The
// checks for a loaded file or a visible page sit inside, so they see the state at the time of the
// run.
TProbeRun TViewerCore::Handler(const QString& action)
{
    if (action == QLatin1String("EndProgram"))
        return [this] { View().CloseWindow(); };
    if (action == QLatin1String("Refresh"))
        return [this] {
            if (fLoaded)
                UpdateFromFile();
        };
    static const std::pair<const char*, TViewerPage> pages[] = {{"ViewProbe", TViewerPage::Probe},
                                                                {"ViewGraph", TViewerPage::Graph},
                                                                {"ViewTable", TViewerPage::Table},
                                                                {"ViewLog", TViewerPage::Report}};
    // The page is copied into the function, which outlives this loop; an action for a hidden page
    // does nothing.
    for (const auto& [name, page] : pages)
        if (action == QLatin1String(name))
            return [this, page = page] {
                if (View().PageVisible(page))
                    View().SetActivePage(page);
            };
    return {};
}

void TViewerCore::Fail(const QString& text)
{
    // The flag and the report come before the message box, which waits for the operator; the
    // report is thus written while the box is still open.
    fFailed = true;
    LoadResult = text;
    ReportStart();
    VLMessageDlg(text, mtError, {mbOK}, 0);
    View().CloseWindow();
}

void TViewerCore::ReportStart() const
{
    TVLStartupReport r = VLStartupReportOf(CommandLine);
    r.ProjectRoot = Params.sPrjPath;
    r.ProjectName = Params.sPrjName;
    r.ProjectInfo = Params.sPrjInfo;
    r.DeviceFile = Files.DEV.Path;
    r.LoadResult = LoadResult;
    r.Files = Files.Entries();
    VLWriteStartupReport(r);
}

void TViewerCore::CheckForFDL()
{
    const QFileInfo fdl(Files.FDL.Path);
    // An empty filter file counts as none, and a viewer whose window has no filter switch does not
    // offer one.
    IsFDLExists = WindowSpec().FilterSwitch && !Files.FDL.Path.isEmpty() && fdl.isFile() && fdl.size() > 0;
    Actions.Show(QStringLiteral("ShowFilterQDL"), IsFDLExists);
    // The switch goes back to unchecked at every check, so also after a filter run.
    Actions.SetChecked(QStringLiteral("ShowFilterQDL"), false);
}

void TViewerCore::SetFilterJob(const TViewerFilterOptions& options, TVLFilter& filter) const
{
    ViewerFilterSetJob(options, filter);
    // The paths are set after the options, so the job works on this recording's files whatever the
    // options put there.
    filter.fPathDEV = Files.DEV.Path;
    filter.fPathDTA = Files.DTA.Path;
    filter.fPathFDL = Files.FDL.Path;
}

void TViewerCore::FilterFinished(int result)
{
    if (result == mrOk)
        VLMessageDlg(kViewerFilterDone, mtInformation, {mbOK}, 0);
    else
        VLMessageDlg(kViewerFilterFailed, mtError, {mbOK}, 0);
    // Done after either outcome, since the run may have changed whether there is a filter file to
    // show.
    CheckForFDL();
}
