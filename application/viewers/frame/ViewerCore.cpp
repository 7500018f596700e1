#include "ViewerCore.h"

#include <QCoreApplication>

#include "VLFileTools.h"
#include "VLMessageBox.h"
#include "VLStartupReport.h"
#include "VLSystem.h"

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
    SetDefaults();
    GetCommandLineParams();
    View().SetToolBars(ENV);
    View().SetActivePage(TViewerPage::Probe);
    if (Params.sNameDEV.isEmpty()) {
        LoadResult = kViewerLoadEmpty;
        ReportStart();
        return;
    }
    LoadFiles();
    if (fFailed)
        return;
    AfterStart();
    ReportStart();
}

void TViewerCore::LoadFiles()
{
    IsOK = false;
    fLoaded = false;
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
    // Records out of time order go to the side file, never away; a file none of whose
    // records pass stays as it is.
    ValidateFileV6(Files.DTA.Path, DataRecSize());
    ValidateFileV6(Files.LOG.Path, 32);
    fLoaded = true;
    View().SetCaption(CaptionText());
    DrawRecordingPage();
    UpdateFromFile();
    AfterLoad();
    if (LoadResult.isEmpty())
        LoadResult = IsOK ? kViewerLoadOK : kViewerNoData;
}

bool TViewerCore::Execute(const QString& action)
{
    if (action == QLatin1String("EndProgram")) {
        View().CloseWindow();
        return true;
    }
    if (action == QLatin1String("Refresh")) {
        if (fLoaded)
            UpdateFromFile();
        return true;
    }
    static const std::pair<const char*, TViewerPage> pages[] = {{"ViewProbe", TViewerPage::Probe},
                                                                {"ViewGraph", TViewerPage::Graph},
                                                                {"ViewTable", TViewerPage::Table},
                                                                {"ViewLog", TViewerPage::Report}};
    for (const auto& [name, page] : pages)
        if (action == QLatin1String(name)) {
            if (View().PageVisible(page))
                View().SetActivePage(page);
            return true;
        }
    return false;
}

void TViewerCore::Fail(const QString& text)
{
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
