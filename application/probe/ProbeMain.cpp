/*
 * Holds the state of a probe program and steers it from start to closing. The constructor wires
 * link, queue, models and helpers; FormShow then loads the settings, picks the port and opens it.
 * ConnectON only queues a query, and each tick of TimNext lets the queue hand out work, which the
 * job objects turn into actions on the link. Actions and models share the one QDL, so ConnectOFF
 * stops the actions before it clears the data. Closing either happens at once or waits, through
 * the same timer, until no device work is pending.
 */
#include "ProbeMain.h"

#include <QCoreApplication>
#include <QDir>

#include "ProbeActions.h"
#include "ProbeDecl.h"
#include "ProbeDraw.h"
#include "ProbeGraphPage.h"
#include "ProbeJobs.h"
#include "ProbePortDialog.h"
#include "ProbeReadJob.h"
#include "ProbeResults.h"
#include "ProbeValues.h"
#include "VLComPortTable.h"
#include "VLDateFormat.h"
#include "VLDbsNavi.h"
#include "VLDbsTools.h"
#include "VLFileTools.h"
#include "VLMessageBox.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLStartupReport.h"
#include "VLString.h"
#include "VLSystem.h"

using namespace VLExecPBB;

// Usable without a window: until SetView and SetDialogs are called, null objects receive the
// calls, so the pointers are valid from the start. A missing variant is replaced by a default one.
// The tickers are created here but run only from FormShow on.
TProbeMain::TProbeMain(const TVLCommandLine& commandLine, std::shared_ptr<const TProbeVariant> variant,
                       TVLTickerFactory tickers, QObject* owner)
    : QObject(owner), Tickers(std::move(tickers)), CommandLine(commandLine),
      fVariant(variant ? std::move(variant) : std::make_shared<const TProbeVariant>()),
      fNullView(std::make_unique<TProbeNullView>()), fView(fNullView.get()),
      fNullDialogs(std::make_unique<TProbeNullDialogs>()), fDialogs(fNullDialogs.get())
{
    // The table must be complete, with the variant's own actions added, before the enabling object
    // is made from it.
    Actions = TProbeActionTable(fVariant->FamilySize);
    fVariant->AddActions(Actions);
    Enabling = fVariant->MakeEnabling(Actions);
    Enabling->Trace = [this](int level, const QString& text) { TraceIt(level, svINFO, text); };
    OptEnv.bHasReadInterval = fVariant->HasReadInterval;

    // COM names of the settings reach the devices through the port table.
    VLUseComPortTable();

    Log.FileName = QStringLiteral("limnex.log");
    Log.Application = fVariant->ApplicationName;
    Log.Format = {logDate, logTime, logApplication, logSeverity, logText};
    Trace.FileName = fVariant->TraceFileName;
    Trace.Application = fVariant->ApplicationName;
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
    // Stays at 0 until GetCommandLineParams takes over the level of the command line.
    Trace.TraceLevel = 0;
    VLRouteSettingsTraceTo(&Trace);
    Dbs.Trace = &Trace;
    Files.SetTrace(&Trace);
    // The models keep addresses of members of this object, so QDL and the files may be emptied or
    // refilled in place but must not be moved elsewhere.
    TableModel.Target = &QDL;
    TableModel.FileDTA = &Files.MainDTA;
    TableModel.FileLOG = &Files.MainLOG;
    TableModel.TOCSectionList = &Files.TOCSectionList;
    TableModel.SetTrace(&Trace);
    ReportModel.Target = &QDL;
    ReportModel.FileLOG = &Files.MainLOG;
    ReportModel.SetTrace(&Trace);

    // The helpers are created before WireActions, which calls Wire on three of them. The add-on
    // comes last, when everything it can reach through this object exists.
    fJobs = std::make_unique<TProbeJobs>(*this);
    fResults = std::make_unique<TProbeResults>(*this);
    fReadJob = std::make_unique<TProbeReadJob>(*this);
    fDraw = fVariant->MakeDraw(*this);
    fOperator = std::make_unique<TProbeActions>(*this);
    fGraphPage = std::make_unique<TProbeGraphPage>(*this);
    WireActions();
    fAddOn = fVariant->MakeAddOn(*this);

    TimNext = Tickers();
    TimNext->OnTick = [this] { TimNextTimer(); };
    StatusTimer = Tickers();
    StatusTimer->OnTick = [this] { StatusTimerTimer(); };
    TimHotkeys = Tickers();
    TimHotkeys->OnTick = [this] { TimHotkeysTimer(); };
}

// Stops the actions while the port is still open, then detaches the send event, whose lambda
// points to this object, and closes the line.
TProbeMain::~TProbeMain()
{
    for (TVLAction* a : Link.Group().Actions())
        a->Stop();
    Link.Port().OnSend = nullptr;
    Link.Close();
    // The settings trace is routed program-wide to the member Trace, so the route must be removed
    // before that member is destroyed.
    VLRouteSettingsTraceTo(nullptr);
}

void TProbeMain::SetView(IProbeView* view)
{
    // The graph page draws on the graph of the view, so it has to be handed the new one with every
    // change. Passing null goes back to the null view.
    fView = view ? view : fNullView.get();
    fGraphPage->SetGraph(fView->Graph());
}

void TProbeMain::SetDialogs(IProbeDialogs* dialogs)
{
    fDialogs = dialogs ? dialogs : fNullDialogs.get();
}

// Gives the actions their common settings, joins them to the link and ties link, jobs and results
// to this object. It runs once, from the constructor.
void TProbeMain::WireActions()
{
    Link.Trace = [this](int level, const QString& text) { TraceIt(level, svERROR, text); };
    struct TCredit {
        TVLAction* Action;
        int Credit;
    };
    // Only the credit differs between the actions. It ranges from 0, as for the value poll and the
    // plain commands, to 5 for the read-out.
    const TCredit credits[] = {{&QueryPB, 2},       {&ValuePB, 0},       {&DelayPB, 0},         {&CmdPB, 0},
                               {&RecordPB, 3},      {&ReadPB, 5},        {&ControlPB, 2},       {&WakeUpPB, 0},
                               {&WriteSenOptPB, 0}, {&ReadSenOptPB, 0},  {&WriteAlarmPB, 2},    {&ReadAlarmPB, 2}};
    for (const TCredit& c : credits) {
        c.Action->Credit = c.Credit;
        c.Action->WakeUpSize = 100;
        c.Action->WakeUp400 = false;
        c.Action->BeepOnReset = false;
        Link.Add(*c.Action);
    }
    // The delay, command and wake-up actions are left out here, as they are given no device data
    // to work on.
    for (TVLProbeAction* a : std::initializer_list<TVLProbeAction*>{&QueryPB, &ValuePB, &RecordPB, &ReadPB, &ControlPB,
                                                                    &WriteSenOptPB, &ReadSenOptPB, &WriteAlarmPB,
                                                                    &ReadAlarmPB})
        a->SetTarget(&QDL);
    ReadPB.SetLimnTarget(&QDL);
    WriteAlarmPB.SetLimnTarget(&QDL);
    ReadAlarmPB.SetLimnTarget(&QDL);
    // Traces each sent packet at level 7; a packet for which ProbeSentHex returns nothing leaves
    // no line.
    Link.Port().OnSend = [this](QObject*) {
        const QString hex = ProbeSentHex(Link.SPkt());
        if (!hex.isEmpty())
            TraceIt(7, svINFO, QStringLiteral("SND: ") + hex);
    };
    fJobs->Wire();
    fResults->Wire();
    fReadJob->Wire();
    // The line dropped the jobs that waited: a connected probe is asked for again, and
    // the poll that finds the line gone asks the operator.
    Link.OnLineLost = [this](TVLDeviceLink*, const QString&) {
        // No poll is added during an open read-out or without a connection. QueuePoll itself sees
        // to it that a second value job is not queued.
        if (IsConnected && !ReadOutOpen)
            QueuePoll({});
    };
}

// ---------------------------------------------------------------------- start-up

QString TProbeMain::Caption() const
{
    return fVariant->Title + QStringLiteral("  V ") + GetVersion(QCoreApplication::applicationFilePath(), false);
}

// Must run before the settings and the command line are read: the loaders use the present values
// as fallbacks, and Params would lose its target if it were reset later. The index -1 means that
// no database row was named.
void TProbeMain::SetDefaults()
{
    IsValidate = true;
    IsAutoReadError = false;
    IsConnected = false;
    OptEnv.SetDefaults();
    OptXml.SetDefaults();
    ValueOptions.SetDefaults();
    ModeIDSen.fill(0);
    Params.TargetID = 0;
    Params.TargetType = 0;
    bIsTableDone = false;
    Params.iIndexDEV = -1;
    Params.iIndexAP = -1;
}

void TProbeMain::LoadFromRegistry()
{
    const TVLSettings setup(VLReg::KeySetup);
    if (setup.Exists()) {
        // Clamped before the cast to a byte, so a stored 300 becomes port 255 and not 44, and a
        // negative number becomes 0.
        iRegPortPrb = quint8(qBound(0, int(setup.ReadInteger(VLReg::ComPortPB, iRegPortPrb)), 255));
        IsValidate = setup.ReadBool(VLPrb::Validate, IsValidate);
    }
    const TVLSettings prog(fVariant->ProgramKey);
    // Without the program's key the values of SetDefaults remain in force for everything below.
    if (!prog.Exists())
        return;
    IsGraphBlackBG = prog.ReadBool(VLPrb::GraphBlackBG, IsGraphBlackBG);
    IsShowInfo = prog.ReadBool(VLPrb::ShowInfo, IsShowInfo);
    ValueOptions.LoadFromRegistry(fVariant->ProgramKey);
    // Limited by the family size as well as the array size, so a larger family cannot write past
    // ModeIDSen.
    for (int i = 0; i < qMin(fVariant->FamilySize, TARGET_MAX_SEN); ++i)
        ModeIDSen[size_t(i)] =
            quint8(prog.ReadInteger(QString(VLPrb::ModeIDSen) + QString::number(i), ModeIDSen[size_t(i)]));
}

// Each write stands before "&& ok", so it is carried out even if an earlier one failed. The result
// is true only if all of them succeeded.
bool TProbeMain::SaveToRegistry() const
{
    TVLSettings setup(VLReg::KeySetup);
    bool ok = setup.WriteInteger(VLReg::ComPortPB, iRegPortPrb);
    TVLSettings prog(fVariant->ProgramKey);
    ok = prog.WriteBool(VLPrb::ShowInfo, IsShowInfo) && ok;
    ok = prog.WriteBool(VLPrb::GraphBlackBG, IsGraphBlackBG) && ok;
    ok = ValueOptions.SaveToRegistry(fVariant->ProgramKey) && ok;
    for (int i = 0; i < qMin(fVariant->FamilySize, TARGET_MAX_SEN); ++i)
        ok = prog.WriteInteger(QString(VLPrb::ModeIDSen) + QString::number(i), ModeIDSen[size_t(i)]) && ok;
    return ok;
}

// Call it after SetDefaults, which would otherwise reset the target and the indexes read here.
void TProbeMain::GetCommandLineParams()
{
    ProbeReadCommandLine(CommandLine, *fVariant, Params);
    Trace.TraceLevel = Params.TraceLevel;
}

// Needs fPortName and IsLocal to be settled. It runs before the port is opened, so "device" names
// the chosen port and says nothing about whether it could be opened.
void TProbeMain::ReportStart()
{
    TVLStartupReport r = VLStartupReportOf(CommandLine);
    r.ProjectRoot = Params.sPrjPath;
    r.ProjectName = Params.sPrjName;
    r.ProjectInfo = Params.sPrjInfo;
    r.LoadResult = IsLocal ? QStringLiteral("local") : QStringLiteral("device %1").arg(fPortName);
    VLWriteStartupReport(r);
}

void TProbeMain::FormShow()
{
    // Showing the window again must not repeat the start, which would reset the settings and open
    // the port anew.
    if (fStarted)
        return;
    fStarted = true;
    View().SetWindowSize(fVariant->WindowWidth, fVariant->WindowHeight);
    View().SetCaption(Caption());
    View().ShowPanel(TProbePanelId::Attention, false);
    View().ShowPanel(TProbePanelId::LowBatt, false);
    View().ShowPanel(TProbePanelId::AlarmStatus, false);
    IsFirstContact = true;
    fActionPending = false;

    // The order sets the precedence: defaults first, then stored settings, then the command line,
    // which wins.
    SetDefaults();
    LoadFromRegistry();
    GetCommandLineParams();
    ValueOptions.LoadFromRegistry(fVariant->ProgramKey);
    TableOptions.LoadFromRegistry(fVariant->ProgramKey);
    OptEnv.LoadFromRegistry(fVariant->ProgramKey, VLReg::KeySetup);

    Env.FindAndSetProgramPath();
    Env.FindAndSetDataPath();
    Env.FindAndSetSetupPath();
    Env.FindAndSetAsciiPath();
    Env.FindAndSetImportPath();
    Env.FindAndSetExportPath();
    if (fVariant->LogInTempFolder)
        Env.FindAndSetTempPath();
    Env.GetParametersFromRegistry();
    if (Params.sPrjPath.isEmpty()) {
        // Without a project on the command line the recording goes to the suite's active
        // project, or to the data folder.
        Env.FindAndSetDataPath();
        Env.FindAndSetActiveProject();
        Params.sPrjPath = Env.ActiveProject.sPath;
        AddSlashToPath(Params.sPrjPath);
        Params.sPrjName = Env.ActiveProject.sName;
        Params.sPrjInfo = Env.ActiveProject.sInfo;
    }

    // An empty name or "default" counts as no project, and the labels then show the plain data
    // folder.
    const QString active = Env.ActiveProject.sName;
    if (!active.isEmpty() && active != QLatin1String("default")) {
        View().SetStatusLabel(TProbeStatusLabel::ProjectHeader, QStringLiteral("Projekt"));
        View().SetStatusLabel(TProbeStatusLabel::ProjectName,
                              Params.sPrjName + QStringLiteral(" (") + Params.sPrjPath + u')');
    } else {
        View().SetStatusLabel(TProbeStatusLabel::ProjectHeader, QStringLiteral("Messdaten Verzeichnis"));
        View().SetStatusLabel(TProbeStatusLabel::ProjectName, Params.sPrjPath);
    }
    View().SetStatusLabel(TProbeStatusLabel::UserID, OptEnv.sUserID + QStringLiteral(" (") + OptEnv.sUserName + u')');

    Dbs.ShowErrMessage = true;
    // Needs the setup path found above, as the database is loaded from that folder.
    Dbs.LoadFromFile(Env.sPathSetup);
    // The folders are known only now, so the logs get their directory here and not in the
    // constructor.
    const QString logFolder = fVariant->LogInTempFolder ? Env.sPathTemp : Env.sPathSetup;
    Log.Directory = logFolder;
    Trace.Directory = logFolder;
    Env.SetLog(&Log);

    IsPreselectedPort = false;
    ShowInfoPanels(IsShowInfo);
    View().ShowPanel(TProbePanelId::Pages, false);
    // Both rows are needed to find a device. The row focused in the AP table is also the one from
    // which the COM port is read further down.
    if (Params.iIndexDEV >= 0 && Params.iIndexAP >= 0) {
        iRecNoAP = DBSNAVI_SetFocus(Dbs.APDataSet, Params.iIndexAP);
        iRecNoDEV = DBSNAVI_SetFocus(Dbs.DEVDataSet, Params.iIndexDEV);
    }
    IsLocal = Params.IsLocal();

    // A device named by the caller is contacted without being asked for: the Connect button goes
    // and automatic contact is switched on, whatever the settings say.
    if (!IsLocal) {
        Actions.SetVisible(QStringLiteral("Connect"), false);
        OptEnv.bAutoContact = true;
        View().ShowPanel(TProbePanelId::Intro, true);
        View().SetIntro(STR_Type(quint8(Params.TargetType)), QString::number(Params.TargetID), QString(),
                        OptEnv.bAutoContact);
    } else {
        View().ShowPanel(TProbePanelId::Intro, false);
    }

    // A probe connected locally can be any one, so its packets are not checked for an identity and
    // carry zeros. A device from the database has both packets set to its serial number and type.
    for (TVLPkt* p : std::initializer_list<TVLPkt*>{&Link.SPkt(), &Link.RPkt()}) {
        p->SetCheckID(!IsLocal);
        p->SetSerialID(IsLocal ? 0 : quint16(Params.TargetID));
        p->SetTypeID(IsLocal ? 0 : quint8(Params.TargetType));
    }
    if (IsLocal) {
        fPortName = STR_Port(iRegPortPrb);
    } else {
        // Reads the current AP row. With no table or an empty one the number is 0; other values
        // are limited to 0 to 255 before the cast.
        const int com = Dbs.APDataSet && Dbs.APDataSet->RecordCount() > 0
                            ? Dbs.APDataSet->FieldByName(QStringLiteral("AccessCOMPort")).AsInteger()
                            : 0;
        fPortName = DBSTOOL_GetCOMName(quint8(qBound(0, com, 255)));
        View().SetIntro(STR_Type(quint8(Params.TargetType)), QString::number(Params.TargetID),
                        QStringLiteral("Datenbus an ") + fPortName, OptEnv.bAutoContact);
        IsPreselectedPort = true;
        Actions.SetVisible(QStringLiteral("OptionsCom"), false);
        // The type is limited to 0 to 63 before the lookup, so that the index stays in range; 200,
        // for example, is tested as 63. Type 0 is refused whatever the set contains.
        if (!fVariant->AcceptedTypes.test(size_t(qBound(0, Params.TargetType, 63))) || Params.TargetType == 0) {
            VLMessageDlg(QStringLiteral("Das angeschlossene Gerät wird von dieser\r\nSoftware nicht unterstützt."),
                         mtError, {mbOK}, 0);
            // The program ends here: the port of a device it cannot serve stays closed.
            ReportStart();
            View().CloseWindow();
            return;
        }
    }
    View().ShowPanel(TProbePanelId::AdminBar, IsAdmin());
    ReportStart();
    // Leaves after the report is written and before timers or port are touched, so such a run
    // never contacts a device.
    if (VLExitAfterStart()) {
        View().CloseWindow();
        return;
    }

    TimNext->Start(VLPrb::TimNextMs);
    StatusTimer->Start(VLPrb::StatusTimerMs);
    TimHotkeys->Start(VLPrb::TimHotkeysMs);
    // Shows the clock at once instead of after the first interval.
    StatusTimerTimer();

    // The unconnected state is set first because ConnectON builds on it and disables the actions
    // again for the query. Without automatic contact the program waits here for the operator.
    PortOpen = OpenComPort();
    if (PortOpen) {
        EnableUnConnected();
        if (OptEnv.bAutoContact)
            ConnectON();
    } else {
        EnableNoPort();
    }
    if (fVariant->LogsStartAndEnd)
        LogIt(svINFO, QStringLiteral("%1 started at %2")
                          .arg(fVariant->Title, FormatDateTime(QStringLiteral("dd.mm.yy hh:mm:ss"), Now())));
}

// ---------------------------------------------------------------------- port and connection

bool TProbeMain::OpenComPort()
{
    // Releases the port held so far, so the method can also be used to change to another one.
    Link.Close();
    QString error;
    const bool ok = Link.Open(fPortName, 9600, &error);
    if (!ok)
        VLMessageDlg(QStringLiteral("Schnittstelle %1 kann nicht initialisiert werden").arg(fPortName), mtError, {mbOK},
                     0);
    // The label names the port even when opening failed, so the operator sees which one was tried.
    View().SetStatusLabel(TProbeStatusLabel::Device, fPortName);
    return ok;
}

// Starts the contact but does not set IsConnected: at this point only the query is queued, and the
// next timer tick can send it.
void TProbeMain::ConnectON()
{
    if (IsLocal) {
        View().ShowPanel(TProbePanelId::Intro, false);
        View().SetStatusLabel(TProbeStatusLabel::Device, QStringLiteral("Sonde an ") + fPortName);
    } else {
        View().ShowPanel(TProbePanelId::Intro, true);
        View().SetIntro(STR_Type(quint8(Params.TargetType)), QString::number(Params.TargetID),
                        QStringLiteral("Datenbus an ") + fPortName, OptEnv.bAutoContact);
        View().SetStatusLabel(TProbeStatusLabel::Device, QStringLiteral("Datenbus an ") + fPortName);
    }
    // A new contact begins at the rate the port was opened with, even if the line has run at
    // another one since.
    Link.Line().SetBaudRate(9600);
    IsFirstContact = true;
    // Cleared before DisableAll, which sets it again for variants that keep their actions
    // disabled.
    KeepDisabled = false;
    IsAutoReadError = false;
    DisableAll();
    Exec.SignalOK();
    Exec.Insert(DO_QUERY);
    ShowIndicator(true);
    emit ConnectionChanged();
}

// Undoes a connection from the outside in: first the running actions, then the display and the
// waiting jobs, then the data. An action still running could otherwise write into the cleared QDL.
// The enabling and the signal come last, when all flags already describe the unconnected state.
void TProbeMain::ConnectOFF()
{
    Actions.SetImageIndex(QStringLiteral("Connect"), 75);
    Actions.SetCaption(QStringLiteral("Connect"), QStringLiteral("&Verbindung herstellen"));
    Actions.SetHint(QStringLiteral("Connect"), QStringLiteral("Verbindung zur Sonde herstellen"));
    // No action of the connection runs on after it.
    for (TVLAction* a : Link.Group().Actions())
        a->Stop();
    View().ShowPanel(TProbePanelId::Attention, false);
    View().ShowPanel(TProbePanelId::AlarmStatus, false);
    Draw().ClearConnectedDevice();
    Exec.Clear();
    TableModel.Clear();
    TableModel.Repaint();
    // Emptied in place, as models and actions keep pointing to this object.
    QDL.Clear();
    View().ShowPanel(TProbePanelId::Pages, false);
    IsConnected = false;
    IsGraphView = false;
    bIsTableDone = false;
    fActionPending = false;
    fAddOn->Disconnected();
    EnableUnConnected();
    emit ConnectionChanged();
}

void TProbeMain::ShowStatusBarText(const QString& text)
{
    View().SetStatusLabel(TProbeStatusLabel::Text, text);
}

void TProbeMain::ShowInfoPanels(bool show)
{
    // Hidden first and shown again only if every condition holds. The call in FormShow therefore
    // always hides the panel, since no probe is connected yet.
    View().ShowPanel(TProbePanelId::GrpInfo, false);
    if (show && IsConnected && View().PanelVisible(TProbePanelId::Pages) && View().TabVisible(TProbeTab::Graph))
        View().ShowPanel(TProbePanelId::GrpInfo, true);
}

void TProbeMain::ShowIndicator(bool on)
{
    View().ShowPanel(TProbePanelId::Activity, on);
    View().ShowIndicator(on);
}

// The pulse of the program: each tick gives the queue one chance to hand out a job, so nothing
// queued runs unless this timer does.
void TProbeMain::TimNextTimer()
{
    Exec.Execute();
    // A negative FailedCmd means that no command has failed, and its field stays empty.
    if (IsAdmin())
        View().SetAdminBar(QStringLiteral("ACTIVE=") + NameOfAction,
                           FailedCmd < 0 ? QString() : ProbeFailedCmdText(FailedCmd),
                           QStringLiteral("RESET=%1").arg(ResetCount));
    // Completes a close that RequestClose had to put off, as soon as the device work is done;
    // fClosed keeps it from being repeated.
    if (fCloseRequested && !fClosed && !IsActionPending())
        View().CloseWindow();
}

void TProbeMain::StatusTimerTimer()
{
    View().SetStatusLabel(TProbeStatusLabel::LocalTime, FormatDateTime(QStringLiteral("dd.mm.yyyy  hh:nn:ss"), Now()));
}

void TProbeMain::TimHotkeysTimer()
{
    // Checked on every tick, so the keys follow a change of page or application without an event
    // of their own. They are given up as soon as another application is in front or the graph is
    // left.
    const bool on = View().IsApplicationActive() && View().TabVisible(TProbeTab::Graph) &&
                    View().ActiveTab() == TProbeTab::Graph && IsGraphView;
    if (on && IsConnected) {
        Enabling->EnableGraphActions(EnableInputs());
        View().SetGraphHotKeys(true);
    } else {
        View().SetGraphHotKeys(false);
        Enabling->DisableGraphActions();
    }
}

// ---------------------------------------------------------------------- enabling

int TProbeMain::ActiveCtrlOptions() const
{
    // 255 means that no program is active; any index outside the programs counts so.
    const int i = QDL.READ.iActiveCtrl;
    // Guards the array access below; the result -1 stands for no options at all.
    if (i < 0 || i >= TARGET_MAX_CTRL)
        return -1;
    return QDL.READ.CTRL[size_t(i)].iOptions;
}

int TProbeMain::Battery() const
{
    return ProbeBatteryStatus(QDL.STATUS.iBattery);
}

// Takes a fresh snapshot for each enabling decision, so nothing has to be kept up to date between
// calls. CalcDefined is the exception: it looks at the sensors when it is called and must not
// outlive this object.
TProbeEnableInputs TProbeMain::EnableInputs() const
{
    TProbeEnableInputs in;
    in.RecStatus = QDL.STATUS.iRecStatus;
    in.Flags = QDL.STATUS.iFlags;
    in.NumOfSen = QDL.iNumOfSen;
    in.TypeID = QDL.MAIN.iTypeID;
    in.ActiveCtrlOptions = ActiveCtrlOptions();
    in.PrsExist = PrsExist;
    in.PrsSensor = PrsSensor;
    in.IsLocal = IsLocal;
    in.IsPreselectedPort = IsPreselectedPort;
    in.KeepDisabled = KeepDisabled;
    in.IsAdmin = IsAdmin();
    in.Battery = Battery();
    in.AlarmOption = QDL.UseAlarmOption();
    in.MainDataReady = Files.MainDataReady();
    in.LogX = fGraphPage->Graph().IsLogX();
    in.CalcDefined = [this](int i) {
        // Checks against the sensors present as well as the array: with three sensors, index 3
        // already gives false.
        return i >= 0 && i < qMin<int>(QDL.iNumOfSen, TARGET_MAX_SEN) && QDL.SEN[size_t(i)].IsCalcDefined();
    };
    return in;
}

void TProbeMain::DisableAll()
{
    Enabling->DisableAll();
    // For such variants the flag outlasts this call; ConnectON clears it.
    if (fVariant->DisableAllKeepsDisabled)
        KeepDisabled = true;
    RecStatusOld = 255;
}

// Also ends the display of a job in progress, clearing both its text and the activity indicator.
void TProbeMain::EnableUnConnected()
{
    Enabling->EnableUnConnected(EnableInputs());
    ShowStatusBarText(QString());
    ShowIndicator(false);
}

void TProbeMain::EnableNoPort()
{
    Enabling->EnableNoPort(EnableInputs());
    ShowStatusBarText(QString());
}

void TProbeMain::EnableConnected()
{
    // Leaves the status text alone, unlike the other two states, so a message of the last job
    // remains readable.
    Enabling->EnableConnected(EnableInputs());
    ShowIndicator(false);
}

// ---------------------------------------------------------------------- operator actions

void TProbeMain::ConnectExecute()
{
    // One action serves both directions, so the current state decides which way it goes.
    if (IsConnected)
        ConnectOFF();
    else
        ConnectON();
}

void TProbeMain::EndProgramExecute()
{
    View().CloseWindow();
}

void TProbeMain::RecReadExecute()
{
    ReadJob().RecReadExecute();
}

// Finds the routine for an action name without running it; an empty result means that nobody knows
// the name. The add-on is preferred, then the graph page, then the operator actions, so a variant
// can replace a common action.
TProbeRun TProbeMain::Handler(const QString& action)
{
    // The list is built before the loop starts, so all three are asked even if the first one
    // answers. Their Handler methods must do no more than look up.
    for (TProbeRun run : {fAddOn->Handler(action), fGraphPage->Handler(action), fOperator->Handler(action)})
        if (run)
            return run;
    static const std::pair<const char*, void (TProbeMain::*)()> kOwn[] = {
        {"Connect", &TProbeMain::ConnectExecute},
        {"EndProgram", &TProbeMain::EndProgramExecute},
        {"RecRead", &TProbeMain::RecReadExecute}};
    for (const auto& [name, run] : kOwn)
        if (action == QLatin1String(name))
            return [this, run = run] { (this->*run)(); };
    return {};
}

bool TProbeMain::Execute(const QString& action)
{
    return ProbeRunHandler(Handler(action));
}

// ---------------------------------------------------------------------- closing

bool TProbeMain::IsActionPending() const
{
    // These flags cover work that the queue does not show, such as a read-out that is still open.
    if (fActionPending || ReadOutOpen)
        return true;
    // Polls, waits, wake-ups and empty entries do not count, otherwise a connected probe that is
    // being polled would hold up the closing.
    auto devicework = [](int what) { return what != DO_VALUE && what != DO_DELAY && what != DO_WAKEUP && what != 0; };
    // The job in hand is kept in Actual, apart from the waiting ones, and counts only while
    // IsPending is set.
    if (Exec.IsPending && devicework(Exec.Actual.What))
        return true;
    // The entries lie in a ring starting at OutPtr. If it had 8 places and OutPtr were 6, the
    // third entry (i = 2) would be at place 0.
    for (int i = 0; i < Exec.NumOfItem; ++i)
        if (devicework(Exec.Items[(Exec.OutPtr + i) % MAX_EXE_ITEM].What))
            return true;
    return false;
}

// Only variants that ask for it refuse to close during device work; the others may close at any
// time.
bool TProbeMain::FormCloseQuery() const
{
    return !fVariant->RefusesCloseWhilePending || !IsActionPending();
}

// Works once, however often it is called. The timers stop first, so no tick can start another job
// while the actions are stopped and the line is closed.
void TProbeMain::FormClose()
{
    if (fClosed)
        return;
    fClosed = true;
    TimNext->Stop();
    StatusTimer->Stop();
    TimHotkeys->Stop();
    for (TVLAction* a : Link.Group().Actions())
        a->Stop();
    Link.Close();
    // A window that was never shown logs no end.
    if (fVariant->LogsStartAndEnd && fStarted)
        LogIt(svINFO, QStringLiteral("Program closed"));
}

// Closes at once when idle; otherwise the flag stays set and TimNextTimer closes the window later.
void TProbeMain::RequestClose()
{
    fCloseRequested = true;
    if (!IsActionPending())
        View().CloseWindow();
}

// ---------------------------------------------------------------------- small routines

void TProbeMain::LogIt(TVLSeverity severity, const QString& text)
{
    Log.LogIt(severity, text);
}

void TProbeMain::TraceIt(int level, TVLSeverity severity, const QString& text)
{
    Trace.TraceIt(level, severity, text);
}

// Looks only at waiting entries; a job that is already running is not found.
bool TProbeMain::QueueHolds(int what) const
{
    for (int i = 0; i < Exec.NumOfItem; ++i)
        if (Exec.Items[(Exec.OutPtr + i) % MAX_EXE_ITEM].What == what)
            return true;
    return false;
}

// An add-on that suspends the recording gets that job in place of the first poll.
void TProbeMain::QueueAfterContact()
{
    if (fAddOn->SuspendsRecording())
        Exec.Insert(DO_REC_SUSPEND);
    else
        QueuePoll({});
}

void TProbeMain::QueuePoll(std::initializer_list<TVLExecItem> before)
{
    // With a value job already waiting the whole call has no effect, and the jobs in before are
    // dropped too.
    if (QueueHolds(DO_VALUE))
        return;
    // Inserted ahead of the value job, so the poll comes after their work and can show its
    // outcome.
    for (const TVLExecItem& i : before)
        Exec.Insert(i.What, i.StartAt, i.Delay, i.Param1, i.Param2);
    Exec.Insert(DO_VALUE);
}
