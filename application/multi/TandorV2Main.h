// The multi-channel logger program without its window: the objects of the main window
// (environment, device database, log and trace, options, logger model, recording files,
// the TCP link with its fourteen logger actions, the delay and the job queue, the action
// table and its rules, the value and event-log tables' models) and the state of the
// session, with the start-up, connecting and disconnecting, the socket's and the
// detector's events, the timers and the action dispatch. The jobs, their results, the
// drawing of the pages, the overview desktop and the operator actions are units of their
// own on this object. It draws through IView and asks through IDialogs, so it runs and is
// tested without a window.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <memory>

#include "ProbeActionTable.h"
#include "ProbeViewOptions.h"
#include "TandorV2Dialogs.h"
#include "TandorV2Enabling.h"
#include "TandorV2Files.h"
#include "TandorV2Graph.h"
#include "TandorV2OptionsEnv.h"
#include "TandorV2Params.h"
#include "TandorV2View.h"
#include "TandorV2ViewOptions.h"
#include "VLAction_WDLV2.h"
#include "VLCommandLine.h"
#include "VLDbsModule.h"
#include "VLEnv.h"
#include "VLGridDTAModel_WDLV2.h"
#include "VLGridLOGModel_WDLV2.h"
#include "VLLoggerLink.h"
#include "VLTarget_WDLV2.h"
#include "VLTicker.h"
#include "VLTrace.h"

namespace TandorV2 {

class TDesktop;
class TDraw;
class TJobs;
class TOperator;
class TResults;

class TMain : public QObject {
    Q_OBJECT
public:
    explicit TMain(const TVLCommandLine& ACommandLine = TVLCommandLine::OfApplication(),
                   TVLTickerFactory ATickers = VLMakeQtTicker, QObject* AOwner = nullptr);
    ~TMain() override;

    // The window drawn on and the dialogs asked (not owned); nullptr: none.
    void SetView(IView* AView);
    IView& View() { return *fView; }
    void SetDialogs(IDialogs* ADialogs);
    IDialogs& Dialogs() { return *fDialogs; }
    // The graph page (not owned); nullptr: none.
    void SetGraph(IGraph* AGraph);
    IGraph& Graph() { return *fGraph; }
    // The action timer of the link (not owned; nullptr: its own).
    void SetActionTimer(TVLActionTimer* ATimer) { Link.SetTimer(ATimer); }
    TVLTickerFactory Tickers;

    TJobs& Jobs() { return *fJobs; }
    TResults& Results() { return *fResults; }
    TDraw& Draw() { return *fDraw; }
    TDesktop& Desktop() { return *fDesktop; }
    TOperator& Operator() { return *fOperator; }

    // ---- Objects of the main window
    TVLEnv Env;
    TVLDbsModul Dbs;
    TVLLog Log;
    TVLTrace Trace;
    TOptionsEnv OptEnv;
    TValueOptions ValueOptions;
    TProbeTableOptions TableOptions = InitialTableOptions();
    TVLTarget_WDLV2 WDL;
    TFiles Files;
    TVLLoggerLink Link;
    TVLExecWDB& ExecWD = Link.Exec;
    TProbeActionTable Actions;
    TEnabling Enabling{Actions};
    TVLGridDTAModel_WDLV2 TableModel;
    TVLGridLOGModel_WDLV2 ReportModel;
    TVLCommandLine CommandLine;
    TParams Params;

    // ---- The logger actions
    TVLQueryWDB QueryWD{QStringLiteral("QueryWD")};
    TVLValueWDB ValueWD{QStringLiteral("ValueWD")};
    TVLDelayWDB DelayWD{QStringLiteral("DelayWD")};
    TVLStatusWDB StatusWD{QStringLiteral("StatusWD")};
    TVLCmdWDB CmdWD{QStringLiteral("CmdWD")};
    TVLRecordWDB RecordWD{QStringLiteral("RecordWD")};
    TVLControlWDB ControlWD{QStringLiteral("ControlWD")};
    TVLReadWDB ReadWD{QStringLiteral("ReadWD")};
    TVLFileReadWDB FileReadWD{QStringLiteral("FileReadWD")};
    TVLFileReadWDB FileReadWdlLogWD{QStringLiteral("FileReadWdlLogWD")};
    TVLFileReadWDB FileReadRecordXmlWD{QStringLiteral("FileReadRecordXmlWD")};
    TVLSenOptionWriteAIWDB SenOptionAIWriteWD{QStringLiteral("SenOptionAIWriteWD")};
    TVLSenOptionReadAIWDB SenOptionAIReadWD{QStringLiteral("SenOptionAIReadWD")};
    TVLSenOptionWriteDIWDB SenOptionDIWriteWD{QStringLiteral("SenOptionDIWriteWD")};
    TVLSenOptionReadDIWDB SenOptionDIReadWD{QStringLiteral("SenOptionDIReadWD")};

    // ---- Timers of the main window
    std::unique_ptr<IVLTicker> TimExec;
    std::unique_ptr<IVLTicker> TimCountdown;
    std::unique_ptr<IVLTicker> StatusTimer;
    std::unique_ptr<IVLTicker> TimHotkeys;
    // Gives up a connection that does not stand after ConnectTimeoutMs.
    std::unique_ptr<IVLTicker> TimConnect;

    // ---- State of the main window
    bool IsLocal = true;
    bool IsConnected = false;
    bool IsGraphBlackBG = false;
    QString sTargetIP;
    int iTargetPort = 0;
    int iTargetID = 0;
    int iTargetType = 0;
    bool KeepDisabled = false;
    bool IsFirstCall = false;
    bool IsNewCmdPending = false;
    bool IsGrpListChanged = false;
    bool IsGraphView = false;
    bool IsAutoReadError = false;
    int PBIndexMemory = 0;
    int SNIndexMemory = 0;
    int RecStatusOld = 255;
    qint64 SystimeValue = 0;
    qint64 CountdownValue = 0;
    std::array<int, 8> TabMainNewX{};
    std::array<int, 8> TabMainNewY{};
    int ListBoxPBi8144ItemIndexAct = 0;

    bool IsAdmin() const { return Params.bIsAdmin; }
    const QString& PrjPath() const { return Params.sPrjPath; }

    // ---- Start-up
    QString Caption() const;
    void SetDefaults();
    void LoadFromRegistry();
    bool SaveToRegistry() const;
    void GetCommandLineParams();
    // The start sequence of the first showing of the window.
    void FormShow();
    bool Started() const { return fStarted; }
    void ShowInfosExecute();

    // ---- The session
    void ConnectExecute();
    void ConnectON();
    // AError: the session failed; no question about unsaved settings.
    void ConnectOFF(bool AError);
    void ShowIndicator(bool AOn);
    void ShowStatusBarText(const QString& AText);
    void TimExecTimer();
    void TimCountdownTimer();
    void StatusTimerTimer();
    void TimHotkeysTimer();

    // ---- Enabling
    TEnableInputs EnableInputs() const;
    void DisableAll();
    void EnableUnConnected();
    void EnableConnected();
    void EnableGraphActions();
    void ShowInfoPanels(bool AVisible);

    // The handler of an action by name; empty for a name without one. The per-panel
    // actions of the overview desktop are found by their names too.
    TProbeRun Handler(const QString& AAction);
    // Calls it; false for a name without one.
    bool Execute(const QString& AAction);
    // A key of the registered set was pressed ("Ctrl+N", ...).
    void HotKeyPressed(const QString& AKey);

    // ---- Shared small routines
    void LogIt(TVLSeverity ASeverity, const QString& AText);
    void TraceIt(int ALevel, TVLSeverity ASeverity, const QString& AText);
    uint16_t UserWord() const { return OptEnv.UserWord(); }
    // UseXL and the packet size of a reading action from the options and the logger.
    int XLPktSize() const { return OptEnv.XLPktSize(WDL.MAIN.iMaxWDLtoPCPktSize); }
    // The queue holds a job of the code.
    bool QueueHolds(int AWhat) const;
    // The Limn time of the computer's clock in UTC.
    static qint32 NowUTC();

signals:
    // The session's state changed (connected, disconnected).
    void ConnectionChanged();

private:
    void WireActions();
    void ActionTcpIpWrite(const uint8_t* ABuf, int ALen);
    void Received(int AWhat);
    void Connected();
    void ConnectFailed(const QString& AReason);
    void LineLost();
    void ReportStart();

    std::unique_ptr<TNullView> fNullView;
    IView* fView;
    std::unique_ptr<TNoDialogs> fNoDialogs;
    IDialogs* fDialogs;
    TNoGraph fNoGraph;
    IGraph* fGraph = &fNoGraph;
    std::unique_ptr<TJobs> fJobs;
    std::unique_ptr<TResults> fResults;
    std::unique_ptr<TDraw> fDraw;
    std::unique_ptr<TDesktop> fDesktop;
    std::unique_ptr<TOperator> fOperator;
    bool fStarted = false;
    // A lost line is being reported: the events that follow it change nothing.
    bool fLineLost = false;
};

}  // namespace TandorV2
