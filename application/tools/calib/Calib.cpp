/*
 * Runs a calibration session with one probe as a chain of queued jobs. The ticker lets the queue
 * start its next job, the job starts an action on the port, and the action's end reports back to
 * the queue, directly or through a posted handler. Connecting queues wake-ups and a query; the
 * query's result either refuses the probe or starts the cycle in which each finished value job
 * queues the next wake-up and value job. QDL holds the probe's data for the checks, and signals
 * tell the window what to redraw. Start() has to run first, Close() at the end.
 */
#include "Calib.h"

#include <QTimer>

#include "CalibSensors.h"
#include "VLMessageBox.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLString.h"

using namespace VLExecPBB;

namespace {

const QString kLostLine =
    QString::fromUtf8("Die Verbindung wurde unterbrochen.\r\n\r\nWählen Sie OK zum Beenden oder Wiederholen,\r\num "
                      "die Verbindung wieder herzustellen.");

}  // namespace

// Prepares what needs neither folders nor a port: log formats, wiring and the tick handler. No job
// runs before Start() starts the ticker.
TCalib::TCalib(const TVLCommandLine& commandLine, const TVLTickerFactory& tickers)
    : TToolCore(commandLine), TimNext(tickers()), QueryPB(QStringLiteral("QueryPB")),
      ValuePB(QStringLiteral("ValuePB")), WakeUpPB(QStringLiteral("WakeUpPB")), CmdPB(QStringLiteral("CmdPB"))
{
    Log.FileName = QStringLiteral("limnex.log");
    Log.Application = QStringLiteral("VLCalib");
    Log.Format = {logDate, logTime, logApplication, logSeverity, logText};
    Log.Options.svInfoStr = QStringLiteral("INF");
    Log.Options.svWarningStr = QStringLiteral("WRN");
    Log.Options.svErrorStr = QStringLiteral("ERR");
    Log.CopyToTrace = true;
    Log.Trace = &Trace;
    Trace.FileName = QStringLiteral("VLCalib.trc");
    Trace.Application = QStringLiteral("VLCalib");
    Trace.Format = {logDate, logTime, logApplication, logLevel, logSeverity, logText};
    Trace.Options.Assign(Log.Options);
    Trace.TraceLevel = 0;
    // The port has no trace of its own; its lines go into the program's trace with the level the
    // port gave them.
    ComPB.Trace = [this](int level, const QString& text) { Trace.TraceIt(level, svINFO, text); };
    WireActions();
    TimNext->OnTick = [this] { Exec().Execute(); };
    AskLineBroken = [] { return VLMessageDlg(kLostLine, mtError, {mbOK, mbRetry}, 0); };
}

TCalib::~TCalib()
{
    // The tick ends first, so that no new job can start while the actions are stopped and the port
    // is closed.
    TimNext->Stop();
    for (TVLAction* a : {static_cast<TVLAction*>(&QueryPB), static_cast<TVLAction*>(&ValuePB),
                         static_cast<TVLAction*>(&WakeUpPB), static_cast<TVLAction*>(&CmdPB)})
        a->Stop();
    ComPB.Close();
}

void TCalib::WireActions()
{
    QueryPB.SetTarget(&QDL);
    ValuePB.SetTarget(&QDL);
    QueryPB.Credit = 2;
    // A recording probe is refused on its status alone: nothing else is worth waiting for.
    QueryPB.EndWhenRecording = true;
    ValuePB.Credit = 0;
    for (TVLAction* a : {static_cast<TVLAction*>(&QueryPB), static_cast<TVLAction*>(&ValuePB),
                         static_cast<TVLAction*>(&WakeUpPB), static_cast<TVLAction*>(&CmdPB)})
        ComPB.AddAction(*a);
    // The results are taken up outside the port's receive event: they may ask the
    // operator, and a message box must not wait inside it.
    QueryPB.OnActionOK = [this](TVLAction*, int, int) { Post([this] { QueryPBActionOK(); }); };
    QueryPB.OnActionError = [this](TVLAction*, int, int) { Post([this] { QueryPBActionError(); }); };
    QueryPB.OnActionReset = [this](TVLAction*, int, int) { Trace.TraceIt(1, svERROR, QStringLiteral("QueryPB: RESET")); };
    // Emitted without Post, so slots run inside the port's event and must not open a message box
    // there.
    ValuePB.OnValue = [this](TVLAction*, int, int) { emit ValuesChanged(); };
    ValuePB.OnActionOK = [this](TVLAction*, int, int) { Post([this] { ValuePBActionOK(); }); };
    ValuePB.OnActionError = [this](TVLAction*, int, int) { Post([this] { JobError(false); }); };
    // A wake-up brings no data to take up; its success just lets the queue go on to the job behind
    // it.
    WakeUpPB.OnActionOK = [this](TVLAction*, int, int) { Exec().SignalOK(); };
    // The state is read when the posted step runs, not when the error occurs. While connecting, a
    // failed wake-up ends the attempt; later it counts as a broken line.
    WakeUpPB.OnActionError = [this](TVLAction*, int, int) {
        Post([this] { JobError(fState == TState::Connecting); });
    };
    CmdPB.OnActionOK = [this](TVLAction*, int, int) { Exec().SignalOK(); };
    // A failed command reports its job as ended just like a successful one, since the queue would
    // otherwise wait for it.
    CmdPB.OnActionError = [this](TVLAction*, int, int) { Exec().SignalOK(); };

    TVLExecPBB& exec = Exec();
    exec.OnQuery = [this](TVLExec*, int, int) { QueryPB.Start(); };
    exec.OnValue = [this](TVLExec*, int startAt, int) {
        ValuePB.StartTo(startAt);
    };
    exec.OnWakeUp = [this](TVLExec*, int, int) {
        WakeUpPB.DelayTime = 1000;
        WakeUpPB.Start();
    };
    exec.OnTool0 = [this](TVLExec*, int startAt, int) { ExecTool0(startAt); };

    ComPB.OnLineLost = [this](TVLDeviceLink*, const QString& why) {
        Log.LogIt(svERROR, QStringLiteral("Connection lost: ") + why);
        // A line lost between two jobs ends no action: the cycle would just stop.
        Post([this] {
            // While an action is running, the loss is left to that action's own error handler, so
            // the operator isn't asked twice.
            if (IsConnected && !AnyActionRunning())
                LineBroken();
        });
    };
    ComPB.Port().OnSend = [this](QObject*) { TraceSent(); };
}

// Runs the step from the event loop once the current event has been handled. The timer is bound to
// this object, so a step still pending at destruction is dropped. Other events may come in
// between, so a step has to check the state anew.
void TCalib::Post(std::function<void()> step)
{
    QTimer::singleShot(0, this, std::move(step));
}

bool TCalib::AnyActionRunning() const
{
    return ComPB.Busy();
}

// The values stand in the field order of TCalibEnabling. NoPort hides the connect action but
// leaves the port settings usable, so another port can be chosen. Connecting disables all three
// actions, and Connected hides the port settings.
TCalibEnabling TCalib::EnablingOf(TState state)
{
    TCalibEnabling e;
    switch (state) {
    case TState::NoPort:
        e = {false, false, true, true, true, true, true, {}};
        break;
    case TState::Unconnected:
        e = {true, true, true, true, true, true, true, {}};
        break;
    case TState::Connecting:
        e = {true, false, false, true, false, true, false, QStringLiteral(" Verbindung wird hergestellt, bitte warten ..")};
        break;
    case TState::Connected:
        e = {true, true, true, false, false, true, true, {}};
        break;
    }
    return e;
}

// Signals even when the state stays the same. IsConnected is not touched here; callers keep it in
// step with the state.
void TCalib::SetState(TState state)
{
    fState = state;
    emit StateChanged();
}

// ------------------------------------------------------------------ start

void TCalib::SetDefaults()
{
    IsAdmin = false;
    IsAutoContact = true;
    ::SetDefaults(OptEnv);
}

void TCalib::GetCommandLineParams()
{
    IsAdmin = CommandLine.IsAdmin();
    Trace.TraceLevel = CommandLine.TraceLevel();
}

void TCalib::LoadFromRegistry()
{
    const TVLSettings own(VLReg::KeyCalib);
    // Without a stored value the default from SetDefaults() stays.
    if (own.ValueExists(VLReg::AutoContact))
        IsAutoContact = own.ReadBool(VLReg::AutoContact, IsAutoContact);
    ::LoadFromRegistry(OptEnv);
}

void TCalib::FindFolders()
{
    ENV.FindAndSetProgramPath();
    ENV.FindAndSetDataPath();
    ENV.FindAndSetSetupPath();
    ENV.FindAndSetAsciiPath();
    ENV.FindAndSetImportPath();
    ENV.FindAndSetExportPath();
    // Both files go to the data folder, so this has to follow FindAndSetDataPath().
    Log.Directory = ENV.sPathData;
    Trace.Directory = ENV.sPathData;
    ENV.SetLog(&Log);
    // Every retry of the admin's actions can be heard.
    for (TVLAction* a : {static_cast<TVLAction*>(&QueryPB), static_cast<TVLAction*>(&ValuePB),
                         static_cast<TVLAction*>(&CmdPB)})
        a->BeepOnReset = IsAdmin;
}

// Used at the start and after a change of port. A failed opening is no error to the caller: it
// shows as the state NoPort, in which ConnectExecute() does nothing.
void TCalib::OpenPort()
{
    if (ComPB.OpenIndex(OptEnv.iRegPortPrb))
        SetState(TState::Unconnected);
    else
        SetState(TState::NoPort);
}

// The order matters: defaults come first because later steps replace them, FindFolders() needs
// IsAdmin from the command line, and OpenPort() needs the port index from the settings.
void TCalib::Start()
{
    SetDefaults();
    GetCommandLineParams();
    LoadFromRegistry();
    FindFolders();
    OpenPort();
    ReportStart({}, QStringLiteral("port %1 %2")
                        .arg(ComPB.PortName(), fState == TState::NoPort ? QStringLiteral("not opened")
                                                                          : QStringLiteral("opened")));
    TimNext->Start(250);
    // Without an opened port the automatic connect is skipped.
    if (fState == TState::Unconnected && IsAutoContact)
        ConnectON();
}

// ------------------------------------------------------------------ connecting

void TCalib::ConnectExecute()
{
    // One command serves both directions. In NoPort and Connecting neither branch applies, so a
    // connect under way can't be started twice.
    if (IsConnected)
        ConnectOFF();
    else if (fState == TState::Unconnected)
        ConnectON();
}

// Queues three wake-ups and then the query, and returns at once. The result arrives later in
// QueryPBActionOK() or QueryPBActionError(). SignalOK() comes first so that a job still marked as
// running doesn't hold up the new ones.
void TCalib::ConnectON()
{
    ForgetRefusal();
    TVLExecPBB& exec = Exec();
    exec.SignalOK();
    for (int i = 0; i < 3; ++i)
        exec.Insert(DO_WAKEUP);
    exec.Insert(DO_QUERY);
    SetState(TState::Connecting);
}

// Takes up the query's result, both on connecting and on the re-read after DoCalib(). A probe that
// is already connected therefore passes the same checks again and can still be refused.
void TCalib::QueryPBActionOK()
{
    Log.LogIt(svINFO, QStringLiteral("Connected to probe [%1 #%2, %3, Bat=%4%]")
                          .arg(STR_Type(QDL.MAIN.iTypeID))
                          .arg(QDL.MAIN.iSerialID)
                          .arg(QDL.STATUS.GetStatusBitString())
                          .arg(QDL.STATUS.iBattery));
    // Status 3 goes on, 4 and above is refused. This check must precede the one for sensors: the
    // query of a recording probe ends early, so its sensor data may not have been read.
    if (QDL.STATUS.iRecStatus >= 4) {
        Refuse("Probe not ready for calibration: Please stop recording",
               QString::fromUtf8("Datenlogger: Aufzeichnung läuft !\r\n\r\nEine Sensorkalibrierung kann nur durch-\r\n"
                                 "geführt werden wenn der Datenlogger\r\ngelöscht ist."),
               QString::fromUtf8("Aufzeichnung: %1. Eine Sensorkalibrierung ist erst möglich, wenn der "
                                 "Datenlogger gelöscht ist.")
                   .arg(STR_RecStatus(QDL.STATUS.iRecStatus)),
               STR_RecStatus(QDL.STATUS.iRecStatus));
        return;
    }
    if (!CalibAnyAdmitted(QDL)) {
        Refuse("Probe contains no sensors for calibration",
               QString::fromUtf8("Die angeschlossene Sonde enthält\r\nkeine kalibrierbaren Sensoren."),
               QString::fromUtf8("Die Sonde enthält keinen Sensor, der kalibriert werden kann."),
               QString::fromUtf8("Keine kalibrierbaren Sensoren"));
        return;
    }
    // Both flags are set before the signal, so that a slot asking ProbeShown() gets the new
    // answer.
    IsConnected = true;
    fProbeShown = true;
    emit ProbeDrawn();
    Exec().SignalOK();
    SetState(TState::Connected);
    // The first value job needs no wake-up, as the probe has just answered. Later rounds begin
    // with one in ValuePBActionOK().
    Exec().Insert(DO_VALUE);
}

// Ends the attempt but leaves the port open, so the operator can connect again without reopening
// it. Clearing the queue keeps further jobs from running against the refused probe.
void TCalib::Refuse(const char* logLine, const QString& message, const QString& why, const QString& status)
{
    Log.LogIt(svERROR, QLatin1String(logLine));
    Exec().Clear();
    // The window keeps the probe and the reason when the box is gone.
    fRefusedProbe = QStringLiteral("%1 #%2").arg(STR_Type(QDL.MAIN.iTypeID)).arg(QDL.MAIN.iSerialID);
    fRefusedWhy = why;
    fRefusedStatus = status;
    IsConnected = false;
    // The refusal texts are set before this, because StatusText() reads them as soon as a slot
    // asks.
    SetState(TState::Unconnected);
    emit ProbeRefused();
    // The box comes last because it runs an event loop of its own: queue, state and texts must be
    // settled by then.
    VLMessageDlg(message, mtError, {mbOK}, 0);
}

// ProbeRefused is emitted for a cleared refusal as well as for a new one, so its slots have to
// look at RefusedProbe() to tell them apart. Without a refusal there is no signal.
void TCalib::ForgetRefusal()
{
    if (fRefusedProbe.isEmpty())
        return;
    fRefusedProbe.clear();
    fRefusedWhy.clear();
    fRefusedStatus.clear();
    emit ProbeRefused();
}

QString TCalib::StatusText() const
{
    if (fState == TState::Unconnected && !fRefusedStatus.isEmpty())
        return fRefusedStatus;
    return EnablingOf(fState).StatusText;
}

// Reached by a failed query and, through JobError(), by a failed wake-up while connecting. A
// failed re-read after DoCalib() also ends here and disconnects without the retry question of
// LineBroken().
void TCalib::QueryPBActionError()
{
    Log.LogIt(svERROR, QStringLiteral("Unable to connect probe at port ") + ComPB.PortName());
    ConnectOFF();
    VLMessageDlg(QString::fromUtf8("Es konnte keine Verbindung hergestellt werden.\r\nBitte überprüfen Sie die "
                                   "angeschlossene Sonde,\r\nund die Steckverbindungen. Achten Sie darauf,\r\ndass die "
                                   "richtige Schnittstelle eingestellt ist."),
                 mtError, {mbOK}, 0);
}

// Keeps the cycle going: the finished job queues its own successors, so at most one round is
// waiting. After DoCalib() the queue's protection is meant to hold these two inserts off.
void TCalib::ValuePBActionOK()
{
    TVLExecPBB& exec = Exec();
    exec.SignalOK();
    exec.Insert(DO_WAKEUP);
    exec.Insert(DO_VALUE);
}

// Sorts failed jobs: during the connect the attempt is given up, when connected the operator is
// asked, and otherwise the job is just reported as ended.
void TCalib::JobError(bool duringConnect)
{
    if (duringConnect) {
        QueryPBActionError();
        return;
    }
    if (IsConnected)
        LineBroken();
    else
        Exec().SignalOK();
}

void TCalib::LineBroken()
{
    // The question runs its own event loop, in which further errors can arrive; they must not open
    // a second box.
    if (fAsking)
        return;
    fAsking = true;
    const int answer = AskLineBroken();
    fAsking = false;
    if (!IsConnected)
        return;  // disconnected meanwhile
    if (answer != mrRetry) {
        ConnectOFF();
        return;
    }
    // A port that went away is opened again; if it cannot be, the wake-up tells.
    if (ComPB.LineLost() || !ComPB.IsOpen())
        ComPB.OpenIndex(OptEnv.iRegPortPrb);
    TVLExecPBB& exec = Exec();
    // The failed job is ended and the rest of the queue dropped before a fresh round goes in.
    // There is no new query, so QDL and the drawn probe stay as they are.
    exec.SignalOK();
    exec.Flush();
    exec.Insert(DO_WAKEUP);
    exec.Insert(DO_WAKEUP);
    exec.Insert(DO_VALUE);
}

// Also serves failed connects and the program's end, so it must work when nothing is connected.
// The actions stop before QDL is cleared, so that none of them writes into it afterwards. The port
// stays open, and the new state depends on whether it still is.
void TCalib::ConnectOFF()
{
    ForgetRefusal();
    for (TVLAction* a : {static_cast<TVLAction*>(&QueryPB), static_cast<TVLAction*>(&ValuePB),
                         static_cast<TVLAction*>(&WakeUpPB), static_cast<TVLAction*>(&CmdPB)})
        a->Stop();
    Exec().Clear();
    QDL.Clear();
    fProbeShown = false;
    emit ProbeCleared();
    IsConnected = false;
    SetState(ComPB.IsOpen() ? TState::Unconnected : TState::NoPort);
}

// ------------------------------------------------------------------ settings, calibration, end

void TCalib::OptionsChanged(int formerPort)
{
    ::LoadFromRegistry(OptEnv);
    // The same index leaves a running connection alone. With a former port of 2 (COM3) and a
    // stored 3 (COM4), the code disconnects, closes COM3 and opens COM4.
    if (OptEnv.iRegPortPrb == formerPort)
        return;
    if (IsConnected)
        ConnectOFF();
    ComPB.Close();
    OpenPort();
}

// Empties the queue and puts the tool job in, so that it follows directly on the job now running.
// ExecTool0() does the work when the queue reaches it.
void TCalib::DoCalib(int channel)
{
    if (!IsConnected)
        return;
    TVLExecPBB& exec = Exec();
    exec.Flush();
    exec.Insert(DO_TOOL_0, channel);
    // The value job now running must not queue its successors before the re-read.
    exec.Protect();
}

// The channel is not used, because the whole probe is read again. Each raw value is set to "no
// value" first, so the panels go blank instead of showing old readings. The query's result then
// restarts the value cycle.
void TCalib::ExecTool0(int)
{
    TVLExecPBB& exec = Exec();
    exec.SignalOK();
    exec.Flush();
    for (int i = 0; i < CalibSensorCount(QDL); ++i)
        QDL.SEN[size_t(i)].iValueDig = ERR_VALUE;
    emit ValuesChanged();
    // The protection set by DoCalib() has to end before the inserts below, which it would
    // otherwise hold off as well.
    exec.UnProtect();
    exec.Flush();
    exec.Insert(DO_WAKEUP);
    exec.Insert(DO_WAKEUP);
    exec.Insert(DO_QUERY);
}

void TCalib::Close()
{
    Log.LogIt(svINFO, QStringLiteral("Program closed"));
    // With the tick stopped first, no queued job can start during the disconnect.
    TimNext->Stop();
    ConnectOFF();
    ComPB.Close();
}

void TCalib::TraceSent()
{
    // This runs for each packet sent, so the hex line is built only when the trace level asks for
    // it.
    if (Trace.TraceLevel < 7)
        return;
    const TVLPktOUT& p = ComPB.SPkt();
    QString line = QStringLiteral("SND: ");
    // The length is capped at the packet size, so the loop can't read past the data. A byte of 10
    // is written as "0A ".
    const quint32 n = qMin(p.iSizeMax, VL_PKT_SIZE);
    for (quint32 i = 0; i < n; ++i)
        line += QStringLiteral("%1 ").arg(p.Data[i], 2, 16, QLatin1Char('0')).toUpper();
    Trace.TraceIt(7, svINFO, line);
}
