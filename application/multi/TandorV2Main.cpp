/*
 * Runs the program's session with one logger, from start-up through connecting and the job queue
 * to disconnecting. The constructor wires logs, models, helpers, actions and tickers; FormShow
 * then reads the settings and chooses the target. ConnectON opens the link and queues the query,
 * Connected starts the ticker that executes the queue, and ConnectOFF takes the session down.
 * Actions and keys find their routine through Handler, which also asks the desktop, graph and
 * operator helpers. IsConnected and KeepDisabled are shared by the timers and the enabling, so
 * they must change together with the session.
 */
#include "TandorV2Main.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>
#include <QTimer>

#include "TandorV2Actions.h"
#include "TandorV2Decl.h"
#include "TandorV2Desktop.h"
#include "TandorV2Draw.h"
#include "TandorV2Jobs.h"
#include "TandorV2Operator.h"
#include "TandorV2Results.h"
#include "VLDateFormat.h"
#include "VLDateTime.h"
#include "VLDbsNavi.h"
#include "VLFileTools.h"
#include "VLGet_WDLV2.h"
#include "VLMessageBox.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLStartupReport.h"
#include "VLSystem.h"
#include "VLTime.h"

namespace TandorV2 {

QString Title()
{
    return QStringLiteral("Limnex Vk Multi-Datenlogger V2");
}

// LineLost connects again on mrRetry; after any other answer the session stays closed.
int AskLineLost()
{
    return VLMessageDlg(QStringLiteral("Die Verbindung wurde unterbrochen.\r\n\r\nWählen Sie OK zum Beenden oder "
                                       "Wiederholen,\r\num die Verbindung wieder herzustellen."),
                        mtError, {mbOK, mbRetry}, 0);
}

// View and dialogs point to null objects from the start, so calls through them need no null test
// before a window has set its own.
TMain::TMain(const TVLCommandLine& ACommandLine, TVLTickerFactory ATickers, QObject* AOwner)
    : QObject(AOwner), Tickers(std::move(ATickers)), Actions(MakeActionTable()), CommandLine(ACommandLine),
      fNullView(std::make_unique<TNullView>()), fView(fNullView.get()), fNoDialogs(std::make_unique<TNoDialogs>()),
      fDialogs(fNoDialogs.get())
{
    Enabling.Trace = [this](const QString& text) { TraceIt(6, svINFO, text); };

    Log.FileName = QString(LogFileName);
    Log.Application = QString(ApplicationName);
    Log.Format = {logDate, logTime, logApplication, logSeverity, logText};
    Trace.FileName = QString(TraceFileName);
    Trace.Application = QString(ApplicationName);
    Trace.Format = {logDate, logTime, logApplication, logLevel, logText};
    for (TVLCustomLog* l : std::initializer_list<TVLCustomLog*>{&Log, &Trace}) {
        l->Options.svInfoStr = QStringLiteral("INF");
        l->Options.svWarningStr = QStringLiteral("WRN");
        l->Options.svErrorStr = QStringLiteral("ERR");
        l->Options.DateFormat = QStringLiteral("dd.mm.yy");
        l->Options.TimeFormat = QStringLiteral("hh:mm:ss");
        l->Options.LevelFormat = QStringLiteral("[%d]");
    }
    Log.Trace = &Trace;
    Log.CopyToTrace = true;
    // The level stays 0 until GetCommandLineParams takes it from the command line.
    Trace.TraceLevel = 0;
    // The settings code now holds the address of a member, which is why the destructor sets the
    // route back to null.
    VLRouteSettingsTraceTo(&Trace);
    Dbs.Trace = &Trace;
    Files.SetTrace(&Trace);
    WDL.SetFileDEV(&Files.MainDEV);
    TableModel.Target = &WDL;
    TableModel.FileDTA = &Files.MainDTA;
    TableModel.FileLOG = &Files.MainLOG;
    TableModel.SetTrace(&Trace);
    ReportModel.Target = &WDL;
    ReportModel.FileLOG = &Files.MainLOG;
    ReportModel.SetTrace(&Trace);

    fJobs = std::make_unique<TJobs>(*this);
    fResults = std::make_unique<TResults>(*this);
    fDraw = std::make_unique<TDraw>(*this);
    fDesktop = std::make_unique<TDesktop>(*this);
    fOperator = std::make_unique<TOperator>(*this);
    // Must follow the creation of the helpers, because it ends by calling Wire on the jobs and the
    // results.
    WireActions();

    // The tickers are only created here. FormShow, ConnectON and Connected start them, so nothing
    // ticks before the window is shown.
    TimExec = Tickers();
    TimExec->OnTick = [this] { TimExecTimer(); };
    TimCountdown = Tickers();
    TimCountdown->OnTick = [this] { TimCountdownTimer(); };
    StatusTimer = Tickers();
    StatusTimer->OnTick = [this] { StatusTimerTimer(); };
    TimHotkeys = Tickers();
    TimHotkeys->OnTick = [this] { TimHotkeysTimer(); };
    TimConnect = Tickers();
    TimConnect->OnTick = [this] {
        // Stopped first so that the time-out fires once per attempt. If the link has opened in the
        // meantime, the tick does nothing more.
        TimConnect->Stop();
        if (!Link.IsOpen())
            ConnectFailed(QStringLiteral("time-out"));
    };
}

// The order matters: the actions are stopped while the objects they report to still exist, and the
// link's callbacks are removed before Close, so that closing cannot reach LineLost or
// ConnectFailed in an object that is being destroyed.
TMain::~TMain()
{
    for (TVLAction* a : Link.Group().Actions())
        a->Stop();
    Link.OnConnected = nullptr;
    Link.OnConnectFailed = nullptr;
    Link.OnLineLost = nullptr;
    Link.OnEvent = nullptr;
    Link.Close();
    VLRouteSettingsTraceTo(nullptr);
}

// Null puts the null view back. The view is not owned, so a window has to call this with null
// before it goes away; the timers keep using View().
void TMain::SetView(IView* AView)
{
    fView = AView ? AView : fNullView.get();
}

void TMain::SetDialogs(IDialogs* ADialogs)
{
    fDialogs = ADialogs ? ADialogs : fNoDialogs.get();
}

// Null is allowed here too and selects fNoGraph, so Graph() can be used without a graph page.
void TMain::SetGraph(IGraph* AGraph)
{
    fGraph = AGraph ? AGraph : &fNoGraph;
}

void TMain::WireActions()
{
    Link.Trace = [this](int level, const QString& text) { TraceIt(level, svERROR, text); };
    // The order every detector event reaches them; the delay hears only the tick.
    TVLAction* const actions[] = {&QueryWD,          &ValueWD,           &CmdWD,
                                  &DelayWD,          &StatusWD,          &SenOptionAIWriteWD,
                                  &SenOptionAIReadWD, &SenOptionDIWriteWD, &SenOptionDIReadWD,
                                  &RecordWD,         &FileReadWD,        &FileReadWdlLogWD,
                                  &FileReadRecordXmlWD, &ReadWD,          &ControlWD};
    for (TVLAction* a : actions) {
        a->Credit = 0;
        a->UseWakeUp = false;
        a->BeepOnReset = false;
        Link.Add(*a);
        a->OnActionTcpIpWrite = [this](TVLAction*, const uint8_t* buf, int len) { ActionTcpIpWrite(buf, len); };
    }
    // The targets are bound once and hold for the whole run; ConnectOFF resets the contents of WDL
    // but keeps the object.
    QueryWD.SetTarget(&WDL);
    ValueWD.SetTarget(&WDL);
    StatusWD.SetTarget(&WDL);
    StatusWD.SetDoCtrlUpdate(false);
    RecordWD.SetTarget(&WDL);
    ControlWD.SetTarget(&WDL);
    ReadWD.SetTargetWDL(&WDL);
    // A read-out is stored in the Actual files, apart from the Main files that the table and
    // report models were given in the constructor.
    ReadWD.SetFileDTA(&Files.ActualDTA);
    ReadWD.SetFileLOG(&Files.ActualLOG);
    ReadWD.SetPktSize(1000);
    ReadWD.SetUseXL(true);
    // Paired by index with the list below: the general file read gets 0, the two fixed files 512
    // each. A further action needs an entry in both lists and a higher loop limit.
    const int pktSizes[] = {0, 512, 512};
    TVLFileReadWDB* const files[] = {&FileReadWD, &FileReadWdlLogWD, &FileReadRecordXmlWD};
    for (int i = 0; i < 3; ++i) {
        files[i]->SetTarget(&WDL);
        files[i]->SetUseXL(true);
        files[i]->SetPktSize(pktSizes[i]);
    }
    for (TVLSenOptionWDB* a : std::initializer_list<TVLSenOptionWDB*>{&SenOptionAIWriteWD, &SenOptionAIReadWD,
                                                                      &SenOptionDIWriteWD, &SenOptionDIReadWD})
        a->SetTarget(&WDL);

    Link.OnEvent = [this](TVLDeviceLink*, int what) { Received(what); };
    Link.OnConnected = [this](TVLLoggerLink*) { Connected(); };
    Link.OnConnectFailed = [this](TVLLoggerLink*, const QString& why) { ConnectFailed(why); };
    // The reason of the loss is dropped here; LineLost writes its own text.
    Link.OnLineLost = [this](TVLDeviceLink*, const QString&) { LineLost(); };

    fJobs->Wire();
    fResults->Wire();
}

// ---------------------------------------------------------------------- start-up

QString TMain::Caption() const
{
    return Title() + QStringLiteral("  V ") + GetVersion(QCoreApplication::applicationFilePath(), false);
}

// Has to run before the registry and the command line are read, since it clears Params and OptEnv
// as a whole.
void TMain::SetDefaults()
{
    Params = TParams{};
    IsGraphBlackBG = false;
    IsConnected = false;
    sTargetIP.clear();
    iTargetPort = iTargetID = iTargetType = 0;
    OptEnv.SetDefaults();
}

void TMain::LoadFromRegistry()
{
    const TVLSettings prog(KeyTandorV2);
    if (prog.Exists())
        IsGraphBlackBG = prog.ReadBool(GraphBlackBG, IsGraphBlackBG);
}

bool TMain::SaveToRegistry() const
{
    TVLSettings prog(KeyTandorV2);
    return prog.WriteBool(GraphBlackBG, IsGraphBlackBG);
}

void TMain::GetCommandLineParams()
{
    // The qualified name is needed: inside the class the plain name would find this method, which
    // takes no arguments.
    TandorV2::GetCommandLineParams(CommandLine, Params);
    Trace.TraceLevel = Params.TraceLevel;
}

// Needs IsLocal, the target and Params settled, so FormShow calls it near its end.
void TMain::ReportStart()
{
    TVLStartupReport r = VLStartupReportOf(CommandLine);
    r.ProjectRoot = Params.sPrjPath;
    r.ProjectName = Params.sPrjName;
    r.ProjectInfo = Params.sPrjInfo;
    r.LoadResult = IsLocal ? QStringLiteral("local") : QStringLiteral("logger %1").arg(iTargetID);
    VLWriteStartupReport(r);
}

void TMain::FormShow()
{
    // Showing the window again must not reset the options or start the tickers anew.
    if (fStarted)
        return;
    fStarted = true;
    View().SetWindowSize(WindowWidth, WindowHeight);
    View().SetCaption(Caption());

    // From weakest to strongest: defaults, then the registry, then the command line.
    SetDefaults();
    LoadFromRegistry();
    GetCommandLineParams();
    ValueOptions.LoadFromRegistry(KeyTandorV2);
    TableOptions.LoadFromRegistry(KeyTandorV2);
    OptEnv.LoadFromRegistry(KeyTandorV2, VLReg::KeySetup);

    Env.FindAndSetProgramPath();
    Env.FindAndSetDataPath();
    Env.FindAndSetSetupPath();
    Env.FindAndSetAsciiPath();
    Env.FindAndSetImportPath();
    Env.FindAndSetExportPath();
    Env.FindAndSetTempPath();
    Env.GetParametersFromRegistry();
    // The log and trace lie in the temporary folder from the first line on.
    Log.Directory = Env.sPathTemp;
    Trace.Directory = Env.sPathTemp;
    Env.SetLog(&Log);
    TraceIt(3, svINFO, QStringLiteral("Commandline params:"));
    for (const QString& arg : CommandLine.Arguments())
        TraceIt(3, svINFO, QStringLiteral("  ") + arg);

    // Without a project path on the command line the active project supplies path, name and info
    // together.
    if (Params.sPrjPath.isEmpty()) {
        Env.FindAndSetDataPath();
        Env.FindAndSetActiveProject();
        Params.sPrjPath = Env.ActiveProject.sPath;
        AddSlashToPath(Params.sPrjPath);
        Params.sPrjName = Env.ActiveProject.sName;
        Params.sPrjInfo = Env.ActiveProject.sInfo;
    }

    // No name, or the name "default", counts as no project: only the folder is shown.
    const QString active = Env.ActiveProject.sName;
    if (!active.isEmpty() && active != QLatin1String("default")) {
        View().SetStatusLabel(TStatusLabel::ProjectHeader, QStringLiteral("Projekt"));
        View().SetStatusLabel(TStatusLabel::ProjectName, Params.sPrjName + QStringLiteral(" (") + Params.sPrjPath + u')');
    } else {
        View().SetStatusLabel(TStatusLabel::ProjectHeader, QStringLiteral("Messdaten Verzeichnis"));
        View().SetStatusLabel(TStatusLabel::ProjectName, Params.sPrjPath);
    }

    // The command line wins over the saved options field by field, and an empty text or 0 counts
    // as not given. With only an address on the command line, port, ID and type still come from
    // the options.
    sTargetIP = Params.sTargetIP.isEmpty() ? OptEnv.sTargetIP : Params.sTargetIP;
    iTargetPort = Params.iTargetPort ? Params.iTargetPort : OptEnv.iTargetPort;
    iTargetID = Params.iTargetID ? Params.iTargetID : OptEnv.iTargetID;
    iTargetType = Params.iTargetType ? Params.iTargetType : OptEnv.iTargetType;
    View().SetStatusLabel(TStatusLabel::TargetIP,
                          sTargetIP + QStringLiteral(" [%1] WDL #%2").arg(iTargetPort).arg(iTargetID));
    View().SetStatusLabel(TStatusLabel::TargetIPHeader, QStringLiteral("Remote Verbindung"));
    View().SetStatusLabel(TStatusLabel::UserID, OptEnv.sUserID + QStringLiteral(" (") + OptEnv.sUserName + u')');

    View().ShowPanel(TPanel::Pages, false);
    View().ShowPanel(TPanel::MemoStatus, true);
    EnableUnConnected();

    Dbs.ShowErrMessage = true;
    Dbs.LoadFromFile(Env.sPathSetup);
    // Both indices must be given; one alone moves neither data set.
    if (Params.iIndexDEV >= 0 && Params.iIndexAP >= 0) {
        DBSNAVI_SetFocus(Dbs.APDataSet, Params.iIndexAP);
        DBSNAVI_SetFocus(Dbs.DEVDataSet, Params.iIndexDEV);
    }

    // Without ID and type the packets carry zeros and their ID is not checked. The casts keep 16
    // bits of the ID and 8 of the type.
    IsLocal = iTargetID == 0 && iTargetType == 0;
    for (TVLPkt* p : std::initializer_list<TVLPkt*>{&Link.SPkt(), &Link.RPkt()}) {
        p->SetCheckID(!IsLocal);
        p->SetSerialID(IsLocal ? 0 : quint16(iTargetID));
        p->SetTypeID(IsLocal ? 0 : quint8(iTargetType));
    }

    LogIt(svINFO, QStringLiteral("%1 started at %2").arg(Title(), FormatDateTime(QStringLiteral("dd.mm.yy hh:mm:ss"), Now())));
    if (IsAdmin()) {
        const QRect w = View().WindowGeometry();
        // QRect::right() is the last pixel inside, so 1 leads just outside the window and 2 more
        // leave a gap. A window at 100 that is 800 wide has right() 899, and the admin window
        // starts at 902.
        View().ShowAdminWindow(QRect(w.right() + 1 + 2, w.top(), AdminWidth, w.height()));
    }
    Actions.SetChecked(QStringLiteral("ShowInfos"), OptEnv.bShowInfo);
    View().ShowPanel(TPanel::Attention, false);
    TraceIt(3, svINFO, QStringLiteral("Program started"));
    ReportStart();
    // Leaves before the tickers start; the start report has been written by then.
    if (VLExitAfterStart()) {
        View().CloseWindow();
        return;
    }
    TimCountdown->Start(TimCountdownMs);
    StatusTimer->Start(StatusTimerMs);
    TimHotkeys->Start(TimHotkeysMs);
    // Called once by hand so that the clock does not wait for the first tick.
    StatusTimerTimer();
}

void TMain::ShowInfosExecute()
{
    OptEnv.bShowInfo = !OptEnv.bShowInfo;
    OptEnv.SaveToRegistry(KeyTandorV2);
    Actions.SetChecked(QStringLiteral("ShowInfos"), OptEnv.bShowInfo);
    // While the pages are hidden only the setting and its check mark change.
    if (View().PanelVisible(TPanel::Pages))
        ShowInfoPanels(OptEnv.bShowInfo);
}

// ---------------------------------------------------------------------- the session

void TMain::ConnectExecute()
{
    if (IsConnected)
        ConnectOFF(false);
    else
        ConnectON();
}

// Only begins the connection. The query waits in the queue until Connected starts TimExec; a
// failure reported by the link, or the tick of TimConnect, ends the attempt through ConnectFailed.
void TMain::ConnectON()
{
    TraceIt(3, svINFO, QStringLiteral("Try to connect to %1 Port=%2").arg(sTargetIP).arg(iTargetPort));
    // Cleared for each attempt, so that a loss in the new session is handled again.
    fLineLost = false;
    View().AddStatusLine(QStringLiteral("%1 wird gesucht ..").arg(sTargetIP));
    View().AddStatusLine(QStringLiteral("Verbindung wird aufgebaut .."));
    Link.Open(sTargetIP, quint16(iTargetPort));
    KeepDisabled = false;
    IsGrpListChanged = false;
    IsFirstCall = true;
    // Also sets KeepDisabled again, so StatusTimerTimer enables no option action while the logger
    // is being searched.
    DisableAll();
    for (TVLPkt* p : std::initializer_list<TVLPkt*>{&Link.SPkt(), &Link.RPkt()}) {
        p->SetSerialID(quint16(iTargetID));
        p->SetTypeID(quint8(iTargetType));
    }
    ExecWD.SignalOK();
    ExecWD.Insert(VLExecWDB::DO_QUERY);
    ShowIndicator(true);
    ShowStatusBarText(QStringLiteral("Verbindung wird hergestellt .."));
    TimConnect->Start(ConnectTimeoutMs);
}

// The time-out is stopped first, and IsConnected is set before the signal, so receivers already
// find the new state. From here on the queue runs.
void TMain::Connected()
{
    TimConnect->Stop();
    View().AddStatusLine(QStringLiteral("Verbindung zu %1 [Port %2] hergestellt").arg(sTargetIP).arg(iTargetPort));
    IsConnected = true;
    TimExec->Start(TimExecMs);
    emit ConnectionChanged();
}

// Reached from the link and from the time-out. The session is taken down before the message box,
// so nothing of it is still running while the operator reads.
void TMain::ConnectFailed(const QString& AReason)
{
    TimConnect->Stop();
    View().AddStatusLine(QStringLiteral("FEHLER [%1]").arg(AReason));
    LogIt(svERROR, QStringLiteral("Connection to %1 Port=%2 failed (%3)").arg(sTargetIP).arg(iTargetPort).arg(AReason));
    Link.Close();
    ConnectOFF(true);
    VLMessageDlg(QStringLiteral("Die Verbindung zu %1 [Port %2] konnte nicht hergestellt werden.\r\n"
                                "Bitte überprüfen Sie die Adresse und ob das Gerät erreichbar ist.")
                     .arg(sTargetIP)
                     .arg(iTargetPort),
                 mtError, {mbOK}, 0);
}

void TMain::LineLost()
{
    // One loss is handled per session, and none before the window was first shown.
    if (fLineLost || !fStarted)
        return;
    // Set at once and not in the deferred part, so that a second loss event arriving before it
    // does nothing.
    fLineLost = true;
    LogIt(svERROR, QStringLiteral("Connection to %1 Port=%2 lost").arg(sTargetIP).arg(iTargetPort));
    // Out of the socket's event: the running action has ended already, what a read-out
    // stored is merged; the session ends as a failed one, and the operator may connect
    // again at once.
    QTimer::singleShot(0, this, [this] {
        ConnectOFF(true);
        // The status memo shows again with what it last said (the search for the
        // logger): the lost line is its last word.
        View().AddStatusLine(QStringLiteral("Verbindung zu %1 [Port %2] unterbrochen").arg(sTargetIP).arg(iTargetPort));
        View().AddStatusLine(QStringLiteral("Verbindung getrennt"));
        // Asked last, after the old session has been closed, because ConnectON starts from a clean
        // state.
        if (AskLineLost() == mrRetry)
            ConnectON();
    });
}

// Ends the session; with AError set, nothing is asked and unsaved changes are dropped. Otherwise
// changes to the graph list or the desktop lead to a question, and only No goes on to close. Yes
// starts the saving and returns with the link open, since the saving needs it; Cancel returns
// without doing anything.
void TMain::ConnectOFF(bool AError)
{
    // No is the starting value, so a session without changes closes without a question.
    int answer = mrNo;
    if (!AError) {
        if (IsGrpListChanged) {
            answer = VLMessageDlg(QStringLiteral("Die Grafikeinstellungen wurden geändert !\r\nWollen sie die "
                                                 "Einstellungen speichern ?"),
                                  mtWarning, {mbYes, mbNo, mbCancel}, 0);
            if (answer == mrYes) {
                ExecWD.Flush();
                IsNewCmdPending = true;
                ExecWD.Insert(VLExecWDB::DO_GRAPHIC_WRITE);
                ExecWD.Insert(VLExecWDB::DO_VALUE);
            }
        } else if (WDL.DESK.IsDesktopChanged()) {
            // Asked only when the graph list is unchanged, so one call shows at most one question.
            answer = VLMessageDlg(QString::fromUtf8("Die Seite 'Übersicht' wurde geändert !\r\nWollen sie die "
                                                    "Änderungen speichern ?"),
                                  mtWarning, {mbYes, mbNo, mbCancel}, 0);
            if (answer == mrYes)
                Desktop().TabMainSaveExecute();
        }
    }
    if (answer != mrNo)
        return;
    TraceIt(3, svINFO, QStringLiteral("Connect: OFF"));
    Actions.SetImageIndex(QStringLiteral("Connect"), ImageConnect);
    Actions.SetCaption(QStringLiteral("Connect"), QStringLiteral("&Verbindung herstellen"));
    Actions.SetHint(QStringLiteral("Connect"), QStringLiteral("Verbindung zur Sonde herstellen"));
    TimConnect->Stop();
    Graph().ClearGraphic();
    // The actions are stopped before the queue, the ports and the logger data they work with are
    // cleared.
    for (TVLAction* a : Link.Group().Actions())
        a->Stop();
    IsFirstCall = false;
    KeepDisabled = false;
    Desktop().ClearMainTabDesktop();
    Draw().ClearPorts();
    ExecWD.Clear();
    TimExec->Stop();
    View().ShowPanel(TPanel::Pages, false);
    View().ShowPanel(TPanel::MemoStatus, true);
    View().SetBusyCursor(false);
    IsConnected = false;
    IsGraphView = false;
    // The recording status and channels of the old logger must not be taken for those of the next
    // one.
    WDL.InitWDL();
    Link.Close();
    EnableUnConnected();
    TraceIt(3, svINFO, QStringLiteral("Connection to %1 Port=%2 closed").arg(sTargetIP).arg(iTargetPort));
    // Sent last, so that receivers find the session fully closed.
    emit ConnectionChanged();
}

void TMain::ShowIndicator(bool AOn)
{
    View().ShowIndicator(AOn);
}

void TMain::ShowStatusBarText(const QString& AText)
{
    View().SetStatusLabel(TStatusLabel::Text, AText);
}

// Byte 1 of a packet is its command code: 0x1a is shown as "CMD = 0x1A", with only the digits in
// capitals. A packet of a single byte has none and leaves that field as it was.
void TMain::ActionTcpIpWrite(const uint8_t* ABuf, int ALen)
{
    const TVLPktOUT& p = Link.SPkt();
    // Tested first, so that the packet text is not built for every send when nobody traces.
    if (Trace.TraceLevel >= 8)
        TraceIt(8, svINFO, QStringLiteral("SND: ") + WDB_PktTraceText(p, ALen > 1 ? ABuf[1] : 0));
    if (ALen > 1)
        View().AdminBarWrite(1, QStringLiteral("CMD = 0x") + QStringLiteral("%1").arg(ABuf[1], 2, 16, QLatin1Char('0')).toUpper());
    View().AdminBarWrite(2, QStringLiteral("TMO = %1").arg(ResetCount));
    View().AdminBarWrite(3, QStringLiteral("ERR = %1").arg(Link.Detect().NumPktErr));
}

void TMain::Received(int AWhat)
{
    // Noted before the level test, because the results need the last event at any trace level.
    Results().LastLineEvent = AWhat;
    if (Trace.TraceLevel < 8)
        return;
    // The answer is described with the help of the command it belongs to. Data[1] is read only if
    // the send packet is long enough; otherwise 0 stands for no command.
    const int sent = Link.SPkt().iIndex > 1 ? Link.SPkt().Data[1] : 0;
    switch (AWhat) {
    case ACTRES_PKT: TraceIt(8, svINFO, QStringLiteral("REC: ") + WDB_PktTraceText(Link.RPkt(), quint8(sent))); break;
    // 06 and 15 are the hexadecimal codes of the ASCII characters ACK and NAK.
    case ACTRES_ACK: TraceIt(8, svINFO, QStringLiteral("REC: 06")); break;
    case ACTRES_NAK: TraceIt(8, svINFO, QStringLiteral("REC: 15")); break;
    default: break;
    }
}

void TMain::TimExecTimer()
{
    // Ticks only from Connected to ConnectOFF, so jobs queued earlier wait for the connection.
    ExecWD.Execute();
}

// A running recording counts only while connected, a waiting one in either case. The clocks are
// drawn before the counters move on, and the countdown stops at 0.
void TMain::TimCountdownTimer()
{
    const int status = WDL.STATUS.iRecStatus;
    Draw().DrawClocks((IsConnected && status == WDDB_REC_RUNNING) || status == WDDB_REC_WAITING, IsConnected);
    if (((IsConnected && status == WDDB_REC_RUNNING) || status == WDDB_REC_WAITING) && CountdownValue > 0)
        --CountdownValue;
    if (IsConnected)
        ++SystimeValue;
}

void TMain::StatusTimerTimer()
{
    View().SetStatusLabel(TStatusLabel::LocalTime, FormatDateTime(QStringLiteral("dd.mm.yyyy  hh:nn:ss"), Now()));
    // While a command holds everything disabled, this timer must not enable the option actions
    // again.
    if (!View().PanelVisible(TPanel::Pages) || KeepDisabled)
        return;
    const TTab active = View().ActiveTab();
    Actions.SetEnabled(QStringLiteral("OptionsAI"), View().TabVisible(TTab::AI) && active == TTab::AI);
    Actions.SetEnabled(QStringLiteral("OptionsDI"), View().TabVisible(TTab::DI) && active == TTab::DI);
}

// Polls which page is in front and sets the graph actions and the key set to match, so a change of
// page or program takes effect at the next tick.
void TMain::TimHotkeysTimer()
{
    const bool graph = View().IsApplicationActive() && View().PanelVisible(TPanel::Pages) &&
                       View().TabVisible(TTab::Graph) && View().ActiveTab() == TTab::Graph;
    if (graph) {
        // Without a connection the graph page leaves actions and keys as they are.
        if (IsConnected) {
            EnableGraphActions();
            View().SetKeys(TKeySet::Graph);
        }
        return;
    }
    Enabling.DisableGraphActions();
    // The keys of the other pages are the window's own: none while another program is active.
    View().SetKeys(View().IsApplicationActive() ? TKeySet::Small : TKeySet::None);
}

// ---------------------------------------------------------------------- enabling

TEnableInputs TMain::EnableInputs() const
{
    // A snapshot of values: the enabling rules see the state at this call, so a later change
    // counts only when the caller enables again.
    TEnableInputs in;
    in.RecStatus = WDL.STATUS.iRecStatus;
    in.Flags = WDL.STATUS.iFlags;
    in.NumOfCtrl = WDL.READ.iNumOfCtrl;
    in.ActiveCtrl = WDL.READ.iActiveCtrl;
    in.NumOfAI = WDL.NumOfAI();
    in.NumOfDI = WDL.NumOfDI();
    in.IsAdmin = IsAdmin();
    in.KeepDisabled = KeepDisabled;
    const IView& v = *fView;
    in.GraphPageActive = v.TabVisible(TTab::Graph) && v.ActiveTab() == TTab::Graph;
    in.MainDataReady = Files.MainDataReady();
    in.GraphListCount = int(WDL.GRAPHIC.GetNumOfItems());
    in.LogX = fGraph->IsLogX();
    in.PortHasSensors = fDraw->PB.HasSensors(ListBoxPBi8144ItemIndexAct);
    return in;
}

// Turning the actions off would not last by itself; KeepDisabled keeps StatusTimerTimer from
// switching the option actions on again.
void TMain::DisableAll()
{
    Enabling.DisableAll();
    KeepDisabled = true;
}

void TMain::EnableUnConnected()
{
    Enabling.EnableUnConnected();
    ShowIndicator(false);
}

void TMain::EnableConnected()
{
    // A false answer leaves the pages as they are and does not hide them. The indicator goes off
    // in both cases.
    if (Enabling.EnableConnected(EnableInputs()))
        View().ShowPanel(TPanel::Pages, true);
    ShowIndicator(false);
}

void TMain::EnableGraphActions()
{
    Enabling.EnableGraphActions(EnableInputs());
}

// Hides everything first, so a panel does not remain when its page has gone. Without a connection
// or visible pages it stays at that.
void TMain::ShowInfoPanels(bool AVisible)
{
    const TPanel all[] = {TPanel::GrpInfo, TPanel::HpcInfo, TPanel::WDLInfo, TPanel::PBInfo, TPanel::AIInfo,
                          TPanel::DIInfo,  TPanel::TABInfo, TPanel::LOGInfo, TPanel::SENInfo};
    for (TPanel p : all)
        View().ShowPanel(p, false);
    if (!AVisible || !IsConnected || !View().PanelVisible(TPanel::Pages))
        return;
    View().ShowPanel(TPanel::HpcInfo, true);
    View().ShowPanel(TPanel::WDLInfo, true);
    const std::pair<TPanel, TTab> byTab[] = {{TPanel::AIInfo, TTab::AI},     {TPanel::DIInfo, TTab::DI},
                                             {TPanel::PBInfo, TTab::PBi8144}, {TPanel::GrpInfo, TTab::Graph},
                                             {TPanel::TABInfo, TTab::Table},  {TPanel::LOGInfo, TTab::Report},
                                             {TPanel::SENInfo, TTab::Main}};
    // A panel follows whether its page exists for this logger, not whether that page is in front.
    for (const auto& [panel, tab] : byTab)
        View().ShowPanel(panel, View().TabVisible(tab));
}

// ---------------------------------------------------------------------- dispatch

TProbeRun TMain::Handler(const QString& AAction)
{
    if (AAction == QLatin1String("Connect"))
        return [this] { ConnectExecute(); };
    if (AAction == QLatin1String("EndProgram"))
        return [this] { View().CloseWindow(); };
    if (AAction == QLatin1String("ShowInfos"))
        return [this] { ShowInfosExecute(); };
    // All three helpers are asked while the list is built, even if the first knows the name. A
    // Handler must therefore only return the routine and not act itself. If two know a name, the
    // earlier one wins.
    for (TProbeRun run : {Desktop().Handler(AAction), Graph().Handler(AAction), Operator().Handler(AAction)})
        if (run)
            return run;
    return {};
}

// Does not look at the enabling; callers such as HotKeyPressed have to do so first.
bool TMain::Execute(const QString& AAction)
{
    return ProbeRunHandler(Handler(AAction));
}

// The same key can mean different things on different pages, so the active page is looked at
// first. A key the page does not know does nothing.
void TMain::HotKeyPressed(const QString& AKey)
{
    const TTab page = View().ActiveTab();
    auto run = [&](const char* AAction) {
        const QString name = QLatin1String(AAction);
        // A key must not start what the operator could not click, hence the test for enabled and
        // visible.
        if (Actions.Enabled(name) && Actions.Visible(name))
            Execute(name);
    };
    if (page == TTab::Main) {
        if (AKey == QLatin1String("Ctrl+N"))
            run("TabMainNew");
        else if (AKey == QLatin1String("Ctrl+S"))
            run("TabMainSave");
        else if (AKey == QLatin1String("Ctrl+M"))
            run("TabMainManage");
        else if (AKey == QLatin1String("Ctrl+A"))
            run("TabMainSnapToGrid");
    } else if (page == TTab::PBi8144) {
        if (AKey == QLatin1String("Ctrl+Down"))
            Draw().SelectPort(ListBoxPBi8144ItemIndexAct + 1);
        else if (AKey == QLatin1String("Ctrl+Up"))
            Draw().SelectPort(ListBoxPBi8144ItemIndexAct - 1);
    } else if (page == TTab::Graph) {
        Graph().HotKeyPressed(AKey);
    }
}

// ---------------------------------------------------------------------- small routines

void TMain::LogIt(TVLSeverity ASeverity, const QString& AText)
{
    Log.LogIt(ASeverity, AText);
}

void TMain::TraceIt(int ALevel, TVLSeverity ASeverity, const QString& AText)
{
    Trace.TraceIt(ALevel, ASeverity, AText);
}

// Looks at the waiting entries only, not at the job in ExecWD.Actual. The queue is a ring: with 8
// places, OutPtr 6 and 3 entries, it reads places 6, 7 and 0.
bool TMain::QueueHolds(int AWhat) const
{
    for (int i = 0, at = ExecWD.OutPtr; i < ExecWD.NumOfItem; ++i, at = (at + 1) % MAX_EXE_ITEM)
        if (ExecWD.Items[at].What == AWhat)
            return true;
    return false;
}

// Takes the local clock and subtracts the zone's offset in seconds. At UTC+2 the offset is 7200,
// so 14:00 local time gives 12:00.
qint32 TMain::NowUTC()
{
    const TDateTime now = Now();
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(now, y, mo, d, h, mi, s, ms);
    const QDateTime local(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::systemTimeZone());
    // The offset is asked for this very moment, so summer time is included. If Qt rejects the
    // local time, as it may in the hour skipped in spring, the standard offset is used.
    const int offset = local.isValid() ? local.offsetFromUtc() : QTimeZone::systemTimeZone().standardTimeOffset(local);
    return qint32(TIME_GetLimnTime(now)) - offset;
}

}  // namespace TandorV2
