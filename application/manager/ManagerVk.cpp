/*
 * Carries out the manager's start, resizing and closing as small steps on shared members, with no
 * window involved. Settings and folders flow into ENV, OptEnv, Params and Paths first; the log
 * folders, format copies, recording list and tree then draw on them, so the order of the calls
 * matters. ListOfAll owns the recordings, ListOfView borrows them and Tree is built from them. The
 * text and size routines only compute what a window would show.
 */
#include "ManagerVk.h"

#include <QFileInfo>

#include "ManagerVkDecl.h"
#include "VLDateFormat.h"
#include "VLFileTools.h"
#include "VLListVk.h"
#include "VLSettingsNames.h"
#include "VLStartupReport.h"
#include "VLSystem.h"

const QStringList& ManagerDefaultFormatFiles()
{
    static const QStringList files = {
        QStringLiteral("Limnex A.lfw"), QStringLiteral("Limnex B.lfw"), QStringLiteral("Limnex C.lfw"),
        QStringLiteral("Limnex D.lfw"), QStringLiteral("Limnex E.lfw"), QStringLiteral("Limnex F.lfw"),
        QStringLiteral("Limnex G.lfw"), QStringLiteral("Limnex T.lfw"), QStringLiteral("Korvan A.lfw"),
        QStringLiteral("Korvan B.lfw"), QStringLiteral("Korvan C.lfw"), QStringLiteral("WISKI.lfw")};
    return files;
}

TManagerVk::TManagerVk(const TVLCommandLine& commandLine, QObject* owner) : QObject(owner), CommandLine(commandLine)
{
    // Log and trace get their names here but no folder yet; that follows in SetLogFolders, once
    // ENV knows the temporary folder.
    LOG.FileName = QStringLiteral("LimnexVk.Manager.log");
    LOG.Application.clear();
    LOG.Format = {logDate, logTime, logSeverity, logText};
    // The manager's log keeps its own lines: nothing of it goes into the trace.
    LOG.CopyToTrace = false;
    LOG.Trace = nullptr;
    Trace.FileName = QStringLiteral("Limnex.trc");
    Trace.Application = QStringLiteral("Limnex");
    Trace.TraceLevel = 0;
    DBS.Trace = &Trace;
    VLRouteSettingsTraceTo(&Trace);
}

TManagerVk::~TManagerVk()
{
    // The borrowed pointers go first, so that ListOfView does not hold freed items while ListOfAll
    // is emptied.
    ListOfView.clear();
    FreeList(&ListOfAll);
}

QString TManagerVk::Caption() const
{
    return VLProgramCaption(QString(VLMng::Title));
}

void TManagerVk::TakeOverPreviousSettings()
{
    // Both conditions matter: settings already stored by this generation are not replaced by older
    // ones, and without older ones there is nothing to convert.
    if (!ENV.IsV8Available() && ENV.IsV7Available())
        ENV.ConvertFromV7();
}

void TManagerVk::FindFolders()
{
    // The data folder is not among these; FindProject looks for it together with the active
    // project.
    ENV.FindAndSetProgramPath();
    ENV.FindAndSetSetupPath();
    ENV.FindAndSetAsciiPath();
    ENV.FindAndSetImportPath();
    ENV.FindAndSetExportPath();
    ENV.FindAndSetTempPath();
    ENV.FindAndSetStylesPath();
}

void TManagerVk::ReadEnvSettings()
{
    ENV.GetExePathsFromRegistry();
    ENV.GetParametersFromRegistry();
}

void TManagerVk::LoadDatabase()
{
    // An unreadable database is reported by the module; the manager runs on without it.
    DBS.LoadFromFile(ENV.sPathSetup);
}

void TManagerVk::SetDefaults()
{
    // Comes before GetCommandLineParams and LoadOptions, whose values would otherwise be reset to
    // these start values.
    Params.bIsAdmin = false;
    Paths.FromEnv(ENV);
    OptEnv.SetDefaults();
}

void TManagerVk::GetCommandLineParams()
{
    // The leading :: picks the free function, which this member's own name hides. Params is
    // replaced as a whole, and its trace level takes the place of the constructor's 0.
    Params = ::GetCommandLineParams(CommandLine);
    Trace.TraceLevel = Params.TraceLevel;
}

void TManagerVk::LoadOptions()
{
    OptEnv.LoadFromRegistry(VLMng::KeyManager, VLReg::KeySetup);
}

void TManagerVk::FindProject()
{
    ENV.FindAndSetDataPath();
    ENV.FindAndSetActiveProject();
}

bool TManagerVk::WantsWelcomeProjectDlg() const
{
    const QString& name = ENV.ActiveProject.sName;
    // An empty name asks for the dialog even when the option is off. The default project and a
    // start after a style change suppress it even when the option is on.
    return (OptEnv.bShowWelcomePrjDlg || name.isEmpty()) && name != VLMng::DefaultProjectName &&
           !bStartAfterStyleChange;
}

bool TManagerVk::WantsWelcomeIdDlg() const
{
    // The dialog is skipped after a style change, or when it is switched off and the stored ID has
    // exactly two characters. With the option off, "AB" passes, while "A" or "ABC" brings the
    // dialog up.
    return !((!OptEnv.bShowWelcomeIdDlg && OptEnv.sUserID.size() == 2) || bStartAfterStyleChange);
}

QString TManagerVk::StatusProjectHeader() const
{
    const QString& name = ENV.ActiveProject.sName;
    return !name.isEmpty() && name != VLMng::DefaultProjectName ? QStringLiteral("Projekt")
                                                                 : QStringLiteral("Messdaten Verzeichnis");
}

QString TManagerVk::StatusProjectName() const
{
    const TVLEnvProjectListItem& p = ENV.ActiveProject;
    if (!p.sName.isEmpty() && p.sName != VLMng::DefaultProjectName)
        return p.sName + QStringLiteral(" (") + p.sPath + u')';
    return p.sPath;
}

QString TManagerVk::StatusUserID() const
{
    return OptEnv.sUserID + QStringLiteral(" (") + OptEnv.sUserName + u')';
}

void TManagerVk::SetLogFolders()
{
    // Needs the temporary folder from FindFolders, and belongs before LogPaths, the first step of
    // the sequence that writes to LOG itself.
    LOG.Directory = ENV.sPathTemp;
    Trace.Directory = ENV.sPathTemp;
    ENV.SetLog(&LOG);
}

void TManagerVk::InitialFileCopies()
{
    for (const QString& name : ManagerDefaultFormatFiles()) {
        // Folder and name are joined without a separator, so both folder paths have to end in a
        // slash. A default file missing from the program folder is skipped.
        const QString source = ENV.sPathProgram + name;
        const QString dest = ENV.sPathSetup + name;
        // The operator's own changes to a format survive every update.
        if (QFileInfo(source).isFile() && !QFileInfo::exists(dest))
            CopyFileAsBin(source, dest);
    }
}

void TManagerVk::TakeProgramPaths()
{
    Paths.FromEnv(ENV);
}

void TManagerVk::LogPaths()
{
    LOG.LogIt(svINFO, QStringLiteral("Data path is set to ") + ENV.ActiveProject.sPath);
    LOG.LogIt(svINFO, QStringLiteral("Setup path is set to ") + ENV.sPathSetup);
}

void TManagerVk::CheckSpreadsheet()
{
    // Workbooks are written without a spreadsheet program, so a missing one withholds
    // nothing and is not worth a warning.
    IsExcel = QueryExecutable(QStringLiteral("xlsx")) || QueryExecutable(QStringLiteral("xls"));
}

void TManagerVk::TraceEnvData()
{
    Trace.TraceIt(3, svINFO, QStringLiteral("DataPath=") + ENV.sPathData);
    Trace.TraceIt(3, svINFO, QStringLiteral("SetupPath=") + ENV.sPathSetup);
    Trace.TraceIt(3, svINFO, QStringLiteral("AsciiPath=") + ENV.sPathAscii);
}

void TManagerVk::TraceParameters()
{
    Trace.TraceIt(3, svINFO, QStringLiteral("Parameters=\"") + Params.Parameters + u'"');
    if (IsExcel)
        Trace.TraceIt(3, svINFO, QStringLiteral("Microsoft Excel is installed on this computer"));
}

void TManagerVk::ResetSortFlags()
{
    Sort.SetAll(true);
}

void TManagerVk::CreateListOfAllFiles()
{
    // Rebuilding frees the old items, so the view has to let go of them beforehand. The signal
    // comes last, when ListOfAll is complete; the tree is not rebuilt here and needs CreateTree
    // afterwards.
    ListOfView.clear();
    ::CreateListOfAllFiles(ENV.ActiveProject.sPath, ListOfAll, &Trace);
    emit ListRebuilt();
}

void TManagerVk::CreateTree()
{
    Tree.CreateTree(ListOfAll);
}

int TManagerVk::CollapsedHeight(int toolBarHeight) const
{
    return toolBarHeight + VLMng::CollapsedBodyHeight;
}

void TManagerVk::RememberStartSize(int width, int height)
{
    // ExpandedHeight compares with these values later. Setting HeightOnDataTreeVisible equal to
    // the start height marks that no other expanded height has been remembered.
    WidthOnStart = width;
    HeightOnStart = height;
    HeightOnDataTreeVisible = height;
}

void TManagerVk::LogStart()
{
    LOG.LogIt(svINFO, QStringLiteral("%1 started at %2")
                          .arg(VLMng::Title, FormatDateTime(QStringLiteral("dd.mm.yy hh:mm:ss"), Now())));
}

void TManagerVk::ReportStart()
{
    TVLStartupReport r = VLStartupReportOf(CommandLine);
    r.ProjectRoot = ENV.ActiveProject.sPath;
    r.ProjectName = ENV.ActiveProject.sName;
    r.ProjectInfo = ENV.ActiveProject.sInfo;
    r.LoadResult = QStringLiteral("%1 recordings").arg(ListOfAll.size());
    VLWriteStartupReport(r);
}

int TManagerVk::ExpandedHeight(int width, int height) const
{
    // Say the start size was 800 x 120. At that size the preset height is returned, even if
    // another was remembered. At 900 x 120 a remembered 600 is returned; with nothing but the
    // start height remembered, the present 120 is kept.
    if (width == WidthOnStart && height == HeightOnStart)
        return VLMng::ExpandedHeight;
    if (HeightOnDataTreeVisible != HeightOnStart)
        return HeightOnDataTreeVisible;
    return height;
}

int TManagerVk::CollapseFrom(int height, int toolBarHeight)
{
    // Has to be given the height before the window shrinks, as ExpandedHeight hands it back later.
    HeightOnDataTreeVisible = height;
    return CollapsedHeight(toolBarHeight);
}

QString TManagerVk::StatusTimeText()
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy  hh:nn:ss"), Now());
}

QString TManagerVk::StatusNumSelectedText(int checked)
{
    return checked > 0 ? QString::number(checked) + QStringLiteral(" gewählt") : QString();
}

void TManagerVk::FormClose()
{
    LOG.LogIt(svINFO, QStringLiteral("Program closed"));
    SaveToRegistry();
}

bool TManagerVk::SaveToRegistry()
{
    // The first result is stored before the second save, so that the environment is written even
    // when the options fail; joining both calls directly with && would skip it.
    const bool options = OptEnv.SaveToRegistry(VLMng::KeyManager, VLReg::KeySetup);
    return ENV.SaveToRegistry() && options;
}
