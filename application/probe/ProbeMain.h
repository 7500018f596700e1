// The probe program without its window: the objects of the main window (environment,
// device database, log and trace, options, device model, files, the serial link with
// its twelve device actions and job queue, the action table and its rules, the value
// table's model) and its state, with the start-up, the connection, the job pump, the
// timers and closing. The device jobs, their results, the read-outs and the drawing
// routines are units of their own on this object. It draws through IProbeView, so it
// runs and is tested without a window; the two-channel probe's program is this object
// with its own TProbeVariant.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <memory>

#include "OptionsEnv.h"
#include "OptionsXml.h"
#include "ProbeDialogs.h"
#include "ProbeActionTable.h"
#include "ProbeEnabling.h"
#include "ProbeFiles.h"
#include "ProbeParams.h"
#include "ProbeVariant.h"
#include "ProbeView.h"
#include "ProbeViewOptions.h"
#include "VLActionPBB.h"
#include "VLCommandLine.h"
#include "VLDbsModule.h"
#include "VLEnv.h"
#include "VLGridDTAModel.h"
#include "VLGridLOGModel.h"
#include "VLProbeLink.h"
#include "VLTarget.h"
#include "VLTicker.h"
#include "VLTrace.h"
#include "VLXMLParser.h"

class TProbeActions;
class TProbeDraw;
class TProbeGraphPage;
class TProbeJobs;
class TProbeReadJob;
class TProbeResults;

class TProbeMain : public QObject {
    Q_OBJECT
public:
    explicit TProbeMain(const TVLCommandLine& commandLine = TVLCommandLine::OfApplication(),
                        std::shared_ptr<const TProbeVariant> variant = nullptr,
                        TVLTickerFactory tickers = VLMakeQtTicker, QObject* owner = nullptr);
    ~TProbeMain() override;

    // The window drawn on (not owned); without one nothing is drawn.
    void SetView(IProbeView* view);
    IProbeView& View() { return *fView; }
    // The operator actions' dialogs (not owned); without them every dialog cancels.
    void SetDialogs(IProbeDialogs* dialogs);
    IProbeDialogs& Dialogs() { return *fDialogs; }
    // The action timers of the main link and of the read-out dialog's link (not owned;
    // nullptr: their own timers), for tests that step them.
    void SetActionTimer(TVLActionTimer* timer) { Link.SetTimer(timer); }
    TVLActionTimer* ReadOutActionTimer = nullptr;
    TVLTickerFactory Tickers;

    const TProbeVariant& Variant() const { return *fVariant; }
    TProbeJobs& Jobs() { return *fJobs; }
    TProbeResults& Results() { return *fResults; }
    TProbeReadJob& ReadJob() { return *fReadJob; }
    TProbeDraw& Draw() { return *fDraw; }
    TProbeActions& Operator() { return *fOperator; }
    TProbeAddOn& AddOn() { return *fAddOn; }
    TProbeGraphPage& GraphPage() { return *fGraphPage; }

    // ---- Objects of the main window
    TVLEnv Env;
    TVLDbsModul Dbs;
    TVLLog Log;
    TVLTrace Trace;
    TVLXMLParser XML;
    TOptionsEnv OptEnv;
    TOptionsXml OptXml;
    TProbeValueOptions ValueOptions;
    TProbeTableOptions TableOptions;
    TVLTarget QDL;
    TProbeFiles Files;
    TVLProbeLink Link;
    TVLExecPBB& Exec = Link.Exec;
    TProbeActionTable Actions;
    std::unique_ptr<TProbeEnabling> Enabling;
    TVLGridDTAModel TableModel;
    TVLGridLOGModel ReportModel;
    TVLCommandLine CommandLine;

    // The device actions.
    TVLQueryPBB QueryPB{QStringLiteral("QueryPB")};
    TVLValuePBB ValuePB{QStringLiteral("ValuePB")};
    TVLDelayPBB DelayPB{QStringLiteral("DelayPB")};
    TVLCmdPBB CmdPB{QStringLiteral("CmdPB")};
    TVLRecordPBB RecordPB{QStringLiteral("RecordPB")};
    TVLReadPBB ReadPB{QStringLiteral("ReadPB")};
    TVLControlPBB ControlPB{QStringLiteral("ControlPB")};
    TVLWakeUpPBB WakeUpPB{QStringLiteral("WakeUpPB")};
    TVLWriteSenOptPBB WriteSenOptPB{QStringLiteral("WriteSenOptPB")};
    TVLReadSenOptPBB ReadSenOptPB{QStringLiteral("ReadSenOptPB")};
    TVLWriteAlarmPBB WriteAlarmPB{QStringLiteral("WriteAlarmPB")};
    TVLReadAlarmPBB ReadAlarmPB{QStringLiteral("ReadAlarmPB")};

    // The timers of the main window.
    std::unique_ptr<IVLTicker> TimNext;
    std::unique_ptr<IVLTicker> StatusTimer;
    std::unique_ptr<IVLTicker> TimHotkeys;

    // ---- State of the main window
    TProbeParams Params;  // the command line: identity, project, admin, trace
    bool IsPreselectedPort = false;
    bool IsLocal = true;
    bool IsReadDirect = false;
    bool IsGraphView = false;
    bool IsFirstContact = true;
    bool KeepDisabled = false;
    bool bIsTableDone = false;
    bool IsConnected = false;
    bool IsValidate = true;
    bool IsAutoReadError = false;
    bool IsShowInfo = false;
    bool IsGraphBlackBG = false;
    bool PrsExist = false;
    int PrsSensor = -1;
    int PrsValueOld = 65520;
    int RecStatusOld = 255;
    qint32 LastAutoRead = 0;
    int iRecNoAP = -1;
    int iRecNoDEV = -1;
    quint8 iRegPortPrb = 0;
    std::array<quint8, TARGET_MAX_SEN> ModeIDSen{};
    // A programming job sequence runs (the recording wizard's); cleared by the query
    // result and by ConnectOFF.
    bool fActionPending = false;
    // The port was opened at start-up (else the program stays in the no-port state).
    bool PortOpen = false;

    bool IsAdmin() const { return Params.IsAdmin; }
    const QString& PrjPath() const { return Params.sPrjPath; }
    QString PortName() const { return fPortName; }
    void SetPortName(const QString& name) { fPortName = name; }

    // ---- Start-up
    QString Caption() const;
    void SetDefaults();
    void LoadFromRegistry();
    bool SaveToRegistry() const;
    void GetCommandLineParams();
    // The start-up sequence of the first showing of the window.
    void FormShow();
    bool Started() const { return fStarted; }

    // ---- Port and connection
    bool OpenComPort();
    void ConnectON();
    void ConnectOFF();
    void ShowStatusBarText(const QString& text);
    void ShowIndicator(bool on);
    // The graph page's help panel hidden, and shown again when asked to while a probe
    // is connected and its pages and the graph page show.
    void ShowInfoPanels(bool show);
    void TimNextTimer();
    void StatusTimerTimer();
    void TimHotkeysTimer();

    // ---- Enabling
    TProbeEnableInputs EnableInputs() const;
    void DisableAll();
    void EnableUnConnected();
    void EnableNoPort();
    void EnableConnected();

    // ---- Operator actions of this program's part
    void ConnectExecute();
    void EndProgramExecute();
    void RecReadExecute();
    // The handler of an action by name: the variant's, the graph page's, the operator
    // actions' or this object's own; empty for an action without one here.
    TProbeRun Handler(const QString& action);
    // Calls it; false for an action without one.
    bool Execute(const QString& action);

    // ---- Closing
    // Every job sequence that changes or reads the probe counts, from its first job to
    // its last result, and an open read-out.
    bool IsActionPending() const;
    bool FormCloseQuery() const;
    void FormClose();
    // SIGTERM: closes like the close box, after a pending action.
    void RequestClose();
    bool CloseRequested() const { return fCloseRequested; }

    // ---- Shared small routines
    void LogIt(TVLSeverity severity, const QString& text);
    void TraceIt(int level, TVLSeverity severity, const QString& text);
    // The battery percentage of the model.
    int Battery() const;
    quint16 UserWord() const { return OptEnv.UserWord(); }
    // Queues the jobs before (by default a delay of 500 ms) and a value job, unless a
    // value job waits already: every path that resumes polling keeps one poll chain.
    void QueuePoll(std::initializer_list<TVLExecItem> before = {{VLExecPBB::DO_DELAY, 0, 500, 0, 0}});
    bool QueueHolds(int what) const;
    // The job after a connect and after a read-out: the values, or the suspension of
    // the recording where the variant asks for it.
    void QueueAfterContact();
    // The options byte of the active control program; -1 when none is active or the
    // index lies outside the programs.
    int ActiveCtrlOptions() const;
    // A read-out dialog is open.
    bool ReadOutOpen = false;

signals:
    // The state of the connection changed (connected, disconnected).
    void ConnectionChanged();

private:
    void WireActions();
    void ReportStart();

    std::shared_ptr<const TProbeVariant> fVariant;
    std::unique_ptr<TProbeNullView> fNullView;
    IProbeView* fView;
    std::unique_ptr<TProbeJobs> fJobs;
    std::unique_ptr<TProbeResults> fResults;
    std::unique_ptr<TProbeReadJob> fReadJob;
    std::unique_ptr<TProbeDraw> fDraw;
    std::unique_ptr<TProbeNullDialogs> fNullDialogs;
    IProbeDialogs* fDialogs;
    std::unique_ptr<TProbeActions> fOperator;
    std::unique_ptr<TProbeAddOn> fAddOn;
    std::unique_ptr<TProbeGraphPage> fGraphPage;
    QString fPortName;
    bool fStarted = false;
    bool fCloseRequested = false;
    bool fClosed = false;
};
