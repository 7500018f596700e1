/*
 * Turns the outcome of each logger job into the program's next state. Wire binds the events of the
 * action objects to the handlers here; a handler typically stores or draws what arrived, gives the
 * controls back, ends the running job with ExecWD.SignalOK and then queues what comes next.
 * Polling sustains itself this way: a value poll queues a status poll, and a status poll queues
 * the next value poll, with a read-out in between when new records wait. The handlers share
 * fCanStore, KeepDisabled, IsNewCmdPending, RecStatusOld and IsAutoReadError, so a change to one
 * of these flags reaches well beyond the method that sets it.
 */
#include "TandorV2Results.h"

#include <QFile>
#include <QFileInfo>

#include "TandorV2Actions.h"
#include "TandorV2Decl.h"
#include "TandorV2Desktop.h"
#include "TandorV2Draw.h"
#include "TandorV2Main.h"
#include "VLCodePage.h"
#include "VLDateFormat.h"
#include "VLDateTime.h"
#include "VLFileTools.h"
#include "VLFloatFormat.h"
#include "VLGet_WDLV2.h"
#include "VLMessageBox.h"
#include "VLReply_WDLV2.h"
#include "VLString.h"
#include "VLTime.h"
#include "VLValue.h"

namespace TandorV2 {

using namespace VLExecWDB;

namespace {

// True for the info code of a lost line. Handlers test it first and leave quietly, since the end
// of the session is dealt with elsewhere and a second message or a new poll would only disturb it.
bool disconnected(int AInfo)
{
    return AInfo == WDB_INFO_DISCONNECTED;
}

void box(const QString& AText)
{
    VLMessageDlg(AText, mtError, {mbOK}, 0);
}

// The alias block of one probe port from a third-generation logger: name, top of casing,
// ground level and density as singles in metres and kg/m3, kept in millimetres and g/m3.
TWDBReply GetPrbAliasV3(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int APort)
{
    using namespace WDBReply;
    // The port is checked before it indexes PB, so a port the logger does not have ends as a
    // failed reply and leaves the target untouched.
    if (!ValidIndex(APort, ATarget.NumOfPB()))
        return Fail(NO_CHANNEL);
    TReader R(APkt);
    // 48 bytes cover the last field read below: the density single starts at offset 44 and takes
    // four bytes. The check comes before the first write, so a short packet changes nothing.
    if (!R.Need(48))
        return Fail(SHORT_REPLY);
    TPbWDLParam& P = ATarget.PB[size_t(APort)].READ;
    P.Name = R.Text(20, 16);
    // A top of casing of 1.234 m is kept as 1234, in whole millimetres.
    P.ROK = RoundSingleMilli(R.Single(36));
    P.GOK = RoundSingleMilli(R.Single(40));
    P.ROKUnit = 33;
    P.GOKUnit = 33;
    P.MediaDensity = RoundSingleMilli(R.Single(44));
    // Runs last because it works on the parameter block that the lines above have just filled.
    CalcPortBase(P);
    return Done();
}

// "GND = 1,23m " or "GND n.def. " of a reference in its unit.
QString referenceText(const char* AName, int AValue, int AUnit)
{
    // Unit 0 marks a reference that was never defined; its value has no meaning then and is not
    // converted.
    if (AUnit == 0)
        return QLatin1String(AName) + QStringLiteral(" n.def. ");
    // Converts from the stored unit to metres, which the text names, and prints two decimals, so
    // 1.234 m appears as 1.23 with the decimal sign FloatToStrF uses.
    const double m = VALUE_UnitValToUnitVal(quint8(AUnit), 36, AValue);
    return QLatin1String(AName) + QStringLiteral(" = ") + FloatToStrF(m, ffFixed, 15, 2) + QStringLiteral("m ");
}

}  // namespace

// Must run before the first job starts, or its outcome finds no handler. The bound functions keep
// a bare pointer to this object, so it has to stay at its address and outlive any action that can
// still fire.
void TResults::Wire()
{
    using A = TVLAction::TActionEvent;
    // Wraps a member function as an event, passing sender, action and info through unchanged, so
    // that handlers with the full signature can be bound by name alone.
    auto on = [this](void (TResults::*AHandler)(TVLAction*, int, int)) -> A {
        return [this, AHandler](TVLAction* s, int a, int i) { (this->*AHandler)(s, a, i); };
    };
    M.QueryWD.OnActionOK = on(&TResults::QueryWDActionOK);
    M.QueryWD.OnActionError = on(&TResults::QueryWDActionError);
    M.ValueWD.OnActionOK = on(&TResults::ValueWDActionOK);
    M.ValueWD.OnActionError = on(&TResults::ValueWDActionError);
    M.ValueWD.OnProbeChanged = on(&TResults::ValueWDProbeChanged);
    M.StatusWD.OnActionOK = on(&TResults::StatusWDActionOK);
    M.StatusWD.OnActionError = on(&TResults::StatusWDActionError);
    M.StatusWD.OnCtrlChanged = on(&TResults::StatusWDCtrlChanged);
    M.StatusWD.OnPBi8144Changed = on(&TResults::StatusWDPBi8144Changed);
    M.ReadWD.OnActionOK = on(&TResults::ReadWDActionOK);
    M.ReadWD.OnActionError = on(&TResults::ReadWDActionError);
    // These four events only leave a trace; the read-out goes on and its job is ended by the OK or
    // error handler.
    M.ReadWD.OnActionAgain = [this](TVLAction*, int, int) { M.TraceIt(6, svINFO, ReadTraceText("AGAIN")); };
    M.ReadWD.OnActionReset = [this](TVLAction*, int, int) { M.TraceIt(6, svINFO, ReadTraceText("RESET")); };
    M.ReadWD.OnActionTimeout = [this](TVLAction*, int, int) { M.TraceIt(6, svINFO, ReadTraceText("TMO")); };
    M.ReadWD.OnPercent = [this](TVLReadWDB*, int, int) { M.TraceIt(6, svINFO, ReadTraceText("PERCENT")); };
    M.CmdWD.OnActionOK = on(&TResults::CmdWDActionOK);
    M.CmdWD.OnActionError = on(&TResults::CmdWDActionError);
    // A delay ends its job whether it succeeds or fails; otherwise a failed pause would hold up
    // the poll queued behind it.
    M.DelayWD.OnActionOK = [this](TVLAction*, int, int) { M.ExecWD.SignalOK(); };
    M.DelayWD.OnActionError = [this](TVLAction*, int, int) { M.ExecWD.SignalOK(); };
    M.RecordWD.OnActionOK = on(&TResults::RecordWDActionOK);
    M.RecordWD.OnActionError = on(&TResults::RecordWDActionError);
    M.ControlWD.OnActionOK = on(&TResults::ControlWDActionOK);
    M.ControlWD.OnActionError = on(&TResults::ControlWDActionError);
    M.ControlWD.OnActionCancel = on(&TResults::ControlWDActionCancel);
    M.SenOptionAIReadWD.OnActionOK = [this](TVLAction*, int, int) { SenOptionReadOK(true); };
    M.SenOptionDIReadWD.OnActionOK = [this](TVLAction*, int, int) { SenOptionReadOK(false); };
    // The lost line is filtered out here because SenOptionReadError receives no info code and
    // could not tell it from a refused read. The write errors below do the same.
    M.SenOptionAIReadWD.OnActionError = [this](TVLAction*, int, int i) {
        if (!disconnected(i))
            SenOptionReadError(true);
    };
    M.SenOptionDIReadWD.OnActionError = [this](TVLAction*, int, int i) {
        if (!disconnected(i))
            SenOptionReadError(false);
    };
    // A successful write only ends its job; nothing is redrawn and the controls keep their state.
    M.SenOptionAIWriteWD.OnActionOK = [this](TVLAction*, int, int) { M.ExecWD.SignalOK(); };
    M.SenOptionDIWriteWD.OnActionOK = [this](TVLAction*, int, int) { M.ExecWD.SignalOK(); };
    M.SenOptionAIWriteWD.OnActionError = [this](TVLAction*, int, int i) {
        if (!disconnected(i))
            SenOptionWriteError(true);
    };
    M.SenOptionDIWriteWD.OnActionError = [this](TVLAction*, int, int i) {
        if (!disconnected(i))
            SenOptionWriteError(false);
    };
    struct TFileJob {
        TVLFileReadWDB* Action;
        int Job;
    };
    // The three file jobs differ only in their job number, so they share one handler. OK arrives
    // there as (true, false), cancel as (false, true) and an error as (false, false).
    for (const TFileJob& f : {TFileJob{&M.FileReadWD, DO_FILEREAD}, TFileJob{&M.FileReadWdlLogWD, DO_FILEREAD_WDL_LOG},
                              TFileJob{&M.FileReadRecordXmlWD, DO_FILEREAD_RECORD_XML}}) {
        // Copied so that the lambdas capture the number by value; the list element behind f is
        // gone once the loop ends.
        const int job = f.Job;
        f.Action->OnActionOK = [this, job](TVLAction*, int, int) { FileReadDone(job, true, false); };
        f.Action->OnActionCancel = [this, job](TVLAction*, int, int) { FileReadDone(job, false, true); };
        f.Action->OnActionError = [this, job](TVLAction*, int, int i) {
            if (!disconnected(i))
                FileReadDone(job, false, false);
        };
    }
}

// Gives the read-out's current time twice, as the raw number and as a date, so a trace line can be
// compared with the start and stop passed to PrepareRead.
QString TResults::ReadTraceText(const char* AWhat) const
{
    const quint32 t = M.ReadWD.ActTime();
    return QStringLiteral("[VLRead] %1 fActTime = %2, %3")
        .arg(QLatin1String(AWhat))
        .arg(t)
        .arg(FormatDateTime(QStringLiteral("dd.mm.yyyy, hh:mm:ss"), TIME_GetWin32Time(t)));
}

// Common way out of a failed command: the controls come back, the failed job is ended, and after a
// pause a value poll restarts the polling loop. KeepDisabled is cleared before EnableConnected,
// the order used throughout these handlers.
void TResults::ReleaseAndPoll()
{
    M.KeepDisabled = false;
    M.EnableConnected();
    M.ExecWD.SignalOK();
    M.ExecWD.Insert(DO_DELAY, 0, RetryDelayMs);
    M.ExecWD.Insert(DO_VALUE);
}

// Shared by both polls. On retry it resumes with a value poll even if the status poll failed,
// because a status poll is queued by the value poll's success anyway. Any other answer ends the
// connection.
void TResults::PollFailed(int AInfo, const char* ATrace)
{
    if (disconnected(AInfo))
        return;
    M.TraceIt(1, svERROR, QLatin1String(ATrace));
    if (AskLineLost() == mrRetry) {
        M.ExecWD.SignalOK();
        M.ExecWD.Insert(DO_DELAY, 0, RetryDelayMs);
        M.ExecWD.Insert(DO_VALUE);
    } else {
        M.ConnectOFF(true);
    }
}

// Does nothing while the folders are missing, since the short-circuit keeps SaveToFile from being
// called. A failed write is reported but leaves fCanStore set, so the next call tries again.
void TResults::SaveDeviceFile()
{
    if (!fCanStore || M.WDL.SaveToFile())
        return;
    M.LogIt(svERROR, QStringLiteral("Unable to write device file %1").arg(M.Files.MainDEV.GetPath()));
    box(QStringLiteral("Die Gerätedatei konnte nicht geschrieben werden:\r\n%1").arg(M.Files.MainDEV.GetPath()));
}

// Reports only the change from storing to not storing. If the folders fail on two read-outs in a
// row, the first shows the box and the second finds wasStoring false and stays silent; a later
// success sets fCanStore again.
void TResults::InitMainFiles()
{
    const bool wasStoring = fCanStore;
    fCanStore = M.Files.InitMainFiles(M.WDL, M.PrjPath());
    if (fCanStore || !wasStoring)
        return;
    M.LogIt(svERROR, QStringLiteral("Unable to create the folders of %1").arg(M.Files.MainDTA.GetPath()));
    box(QStringLiteral("Die Ordner der Aufzeichnung konnten nicht angelegt werden:\r\n%1\r\n\r\nMessdaten können "
                       "nicht gespeichert werden.")
            .arg(M.Files.sRootPathDTA));
}

// Merges the data just read into the main files. After a failure the data stay in the file named
// in the message, and table and report are redrawn in both cases.
void TResults::InsertFilesAfterRead()
{
    const TMergeResult r = M.Files.InsertFilesAfterRead(M.WDL);
    if (!r.Ok) {
        M.LogIt(svERROR, QStringLiteral("Unable to merge %1").arg(r.Failed));
        box(QStringLiteral("Die ausgelesenen Daten konnten nicht übernommen werden.\r\nSie bleiben in der Datei\r\n%1\r\n"
                           "erhalten und werden beim nächsten Auslesen übernommen.")
                .arg(r.Failed));
    }
    M.Draw().DrawTable();
    M.Draw().DrawReport();
}

// Sets up the one shared read action, so it has to be called before DO_READ is queued. AStart is
// the first time wanted: callers with stored data pass the last stored time plus one, so the
// newest stored record is not fetched again.
void TResults::PrepareRead(quint32 AStart, quint32 AStop)
{
    TVLReadWDB& r = M.ReadWD;
    r.SetStartTime(AStart);
    r.SetStopTime(AStop);
    r.SetRegisterAccess(false);
    r.SetUser(M.UserWord());
    r.SetUseXL(M.OptEnv.bUseXL);
    r.SetPktSizeXL(M.XLPktSize());
}

// ---------------------------------------------------------------------- handshake

void TResults::QueryWDActionOK(TVLAction*, int, int)
{
    IView& v = M.View();
    TVLTarget_WDLV2& w = M.WDL;
    // Two refusals come before IsConnected is set: a logger in service mode, and one without
    // serial number or type. Both drop the connection before the message appears, so no session
    // stays open behind the box.
    if (!M.QueryWD.bWDLogActive) {
        v.SetBusyCursor(false);
        M.LogIt(svINFO, QStringLiteral("Connected to WDL but running in service-mode"));
        M.ConnectOFF(true);
        box(QStringLiteral("Der WDL befindet sich im Service-Modus !\r\nBitte verwenden sie das Programm \"VLWDLDiag\" "
                           "um Diagnose-\r\nfunktionen auszuführen und den Service-Modus zu beenden."));
        return;
    }
    if (w.MAIN.iSerialID == 0 || w.MAIN.iTypeID == 0) {
        v.SetBusyCursor(false);
        M.LogIt(svINFO, QStringLiteral("Connected to WDL but invalid data, no serial ID received."));
        M.ConnectOFF(true);
        box(QStringLiteral("Ungültige Daten von WDL empfangen.\r\nVerbindung beendet."));
        return;
    }
    // No real status is remembered yet, so the first status poll sees a change and sets the
    // controls for the status it finds.
    M.RecStatusOld = RecStatusNone;
    M.IsNewCmdPending = false;
    v.ShowPanel(TPanel::MemoStatus, false);
    v.ShowPanel(TPanel::Attention, false);
    v.SetBusyCursor(false);
    M.IsConnected = true;
    M.KeepDisabled = false;
    M.IsGraphView = false;
    v.ShowPanel(TPanel::Pages, true);
    v.SetActiveTab(TTab::HPC);
    v.SetTabVisible(TTab::Graph, false);
    v.SetTabVisible(TTab::Report, false);
    M.Files.ResetMain();

    TDraw& d = M.Draw();
    d.DrawWDL();
    M.SystimeValue = w.TIME.Actual;
    // Widened to 64 bits before subtracting, so the difference cannot overflow a narrower type.
    // With Next at 1000 and Actual at 940 the countdown starts at 60; a Next behind Actual gives a
    // negative value.
    M.CountdownValue = qint64(w.TIME.Next) - w.TIME.Actual;
    d.DrawStatus();
    d.DrawRecData();
    d.DrawControl();

    M.TabMainNewX.fill(0);
    M.TabMainNewY.fill(0);
    M.Desktop().ClearMainTabDesktop();
    M.Desktop().RestoreMainTabDesktop();
    M.Desktop().DrawMainTabValues(true);

    // Each kind of input gets its tab only if the logger has such channels, and its drawing calls
    // are skipped along with it.
    v.SetTabVisible(TTab::AI, w.NumOfAI() > 0);
    if (w.NumOfAI() > 0) {
        d.DrawAI();
        d.DrawAIValues();
        d.DrawAIInitAuto();
        d.DrawAIAutoValues(TDraw::AIAutoPrefix());
    }
    v.SetTabVisible(TTab::DI, w.NumOfDI() > 0);
    if (w.NumOfDI() > 0) {
        d.DrawDI();
        d.DrawDIValues();
    }
    v.SetTabVisible(TTab::PBi8144, w.NumOfPB() > 0);
    if (w.NumOfPB() > 0)
        d.DrawPortList();
    v.SetActiveTab(TTab::HPC);
    // Ends the handshake job before anything is queued; the jobs inserted further down belong to
    // the running session.
    M.ExecWD.SignalOK();

    M.Files.SetLoggerFilePaths(w, M.PrjPath());
    // Set before InitMainFiles so that a failure counts as new and is reported again for this
    // connection, even if the previous session already ended without usable folders.
    fCanStore = true;
    InitMainFiles();

    // Below the programmed state there is no recording to show, so the three data tabs are hidden
    // and no read-out is considered.
    if (w.STATUS.iRecStatus < WDDB_REC_PROGRAMMED) {
        v.SetTabVisible(TTab::Table, false);
        v.SetTabVisible(TTab::Graph, false);
        v.SetTabVisible(TTab::Report, false);
        M.EnableConnected();
    } else {
        d.DrawTable();
        d.DrawReport();
        if (M.Files.MainDTA.NumOfRec() > 0) {
            M.TableModel.IsAdmin = false;
            M.ReportModel.IsAdmin = false;
            if (M.Graph().InitGraphic())
                M.IsGraphView = true;
            M.Graph().SaveGrpToXml();
        }
        SaveDeviceFile();
        v.SetActiveRecTab(TRecTab::All);
        // An automatic read-out needs records, a valid first time, the option switched on and
        // folders to store into.
        if (w.READ.iNumOfRec > 0 && w.TIME.First > 0 && M.OptEnv.bAutoRead && fCanStore) {
            const bool have = M.Files.MainDataReady();
            // With stored data up to 5000 and a logger holding records up to 5600, this asks for
            // 5001 to 5600. Without stored data it starts at the logger's first record.
            PrepareRead(have ? M.Files.MainDTA.Last() + 1 : quint32(w.TIME.First), quint32(w.TIME.Last));
            M.ExecWD.Insert(DO_VALUE);
            M.ExecWD.Insert(DO_READ);
            M.EnableConnected();
            // Comes after EnableConnected, which would otherwise undo the lock. The controls
            // return when the read-out ends in ReadWDActionOK.
            M.DisableAll();
        } else {
            M.EnableConnected();
        }
    }

    M.ShowInfoPanels(M.OptEnv.bShowInfo);
    // A copy of the log on disk stems from an earlier read-out, so the text is marked outdated
    // even when it can be shown. FileReadDone removes the mark after a fresh read.
    v.SetLogFileOutdated(true);
    if (QFileInfo::exists(M.Files.sRootPathWDLLOG)) {
        QFile f(M.Files.sRootPathWDLLOG);
        if (f.open(QIODevice::ReadOnly))
            v.SetLogFileText(CP_ToUnicode(f.readAll()));
    }

    // Starts the polling loop; from here each successful poll queues its successor.
    M.ExecWD.Insert(DO_VALUE);
    d.DrawAdmin();
    M.Actions.SetImageIndex(QStringLiteral("Connect"), ImageDisconnect);
    M.Actions.SetCaption(QStringLiteral("Connect"), QStringLiteral("&Verbindung beenden"));
    M.Actions.SetHint(QStringLiteral("Connect"), QStringLiteral("Verbindung zur Sonde beenden"));
    M.IsFirstCall = false;
    // Connecting anew is what allows automatic read-outs again after one has failed, as the
    // message in ReadWDActionError tells the operator.
    M.IsAutoReadError = false;
    M.LogIt(svINFO, QStringLiteral("Connected to WDL [%1 #%2, Status=\"%3\"]")
                        .arg(STR_Type(w.MAIN.iTypeID))
                        .arg(w.MAIN.iSerialID)
                        .arg(STR_RecStatus(w.STATUS.iRecStatus)));
}

// The logger did not answer the handshake. The waiting display is cleared and the connection
// closed before the box explains what to check.
void TResults::QueryWDActionError(TVLAction*, int, int AInfo)
{
    if (disconnected(AInfo))
        return;
    M.View().ShowPanel(TPanel::Attention, false);
    M.View().SetBusyCursor(false);
    M.ShowStatusBarText(QString());
    M.LogIt(svERROR, QStringLiteral("No WDL found at %1 Port=%2").arg(M.sTargetIP).arg(M.iTargetPort));
    M.ConnectOFF(true);
    box(QStringLiteral("Es konnte keine Verbindung hergestellt werden\r\noder die Sonde wurde nicht gefunden.\r\nBitte "
                       "überprüfen Sie die angeschlossene Sonde,\r\nund die Steckverbindungen. Achten Sie darauf,\r\ndass "
                       "die richtige Schnittstelle eingestellt ist.\r\nWenn die Sonde über einen Datenbus "
                       "angeschlossen\r\nist, so überprüfen Sie bitte den ausgewählten\r\nTyp und die Seriennummer."));
}

// ---------------------------------------------------------------------- polling

void TResults::ValueWDActionOK(TVLAction*, int, int)
{
    // Redraws what the value poll brought, leaving out kinds of input the logger lacks, then ends
    // the job and hands over to the status poll.
    TDraw& d = M.Draw();
    if (M.WDL.NumOfAI() > 0) {
        d.DrawAIValues();
        d.DrawAIAutoValues(TDraw::AIAutoPrefix());
    }
    if (M.WDL.NumOfDI() > 0)
        d.DrawDIValues();
    d.DrawPortValues();
    M.Desktop().DrawMainTabValues(false);
    // IsGraphView is set only after InitGraphic has succeeded, so the live values, packed into a
    // single record, are painted only into a graph that exists.
    if (M.IsGraphView) {
        TValueRecWDLPacked rec;
        M.WDL.ActualToValueRecPacked(rec);
        M.Graph().PaintSingleValue(rec);
    }
    M.ExecWD.SignalOK();
    M.ExecWD.Insert(DO_STATUS);
}

void TResults::ValueWDActionError(TVLAction*, int, int AInfo)
{
    PollFailed(AInfo, "ValuePB action failed");
}

// An operator exchanged a probe before the status poll noticed: the port is read again
// by the status poll that follows every value poll, and the page is built anew.
void TResults::ValueWDProbeChanged(TVLAction*, int, int AInfo)
{
    // A negative AInfo names no single port but the ports as a whole; it is passed on as it is,
    // and RecheckPort receives the same value.
    M.TraceIt(1, svINFO, AInfo < 0 ? QStringLiteral("Probe values do not fit the ports, ports read again")
                                   : QStringLiteral("Probe values of port %1 do not fit its sensors, port read again")
                                         .arg(AInfo));
    M.StatusWD.RecheckPort(AInfo);
}

// Second half of the polling loop. It clears leftover jobs, queues a read-out if the logger holds
// newer records, queues the next value poll and refreshes the status display.
void TResults::StatusWDActionOK(TVLAction*, int, int)
{
    TVLTarget_WDLV2& w = M.WDL;
    M.ExecWD.SignalOK();
    // Leftover jobs are dropped so that polls cannot pile up, but not while a command of the
    // operator is pending, because Flush would remove that command too.
    if (!M.IsNewCmdPending)
        M.ExecWD.Flush();
    if (w.STATUS.iRecStatus > WDDB_REC_ERASED && w.READ.iNumOfRec > 0 && M.OptEnv.bAutoRead && !M.IsAutoReadError &&
        fCanStore) {
        if (QFileInfo::exists(M.Files.MainDTA.GetPath())) {
            // The sign test must come before the cast: a Last of -1 would turn into 4294967295,
            // look newer than any stored record and start a read-out on each poll.
            if (w.TIME.Last >= 0 && M.Files.MainDTA.IsInitDone() && M.Files.MainDTA.Last() < quint32(w.TIME.Last)) {
                // With 5000 stored and 5010 in the logger, the read-out starts at 5001 and has no
                // upper limit, so records added meanwhile are included. With equal times no
                // read-out is queued.
                PrepareRead(M.Files.MainDTA.Last() + 1, quint32(OpenEnd));
                M.ExecWD.Insert(DO_READ);
            }
        } else {
            // Without a main data file nothing is stored yet, so everything is read from time 0.
            PrepareRead(0, quint32(OpenEnd));
            M.ExecWD.Insert(DO_READ);
        }
    }
    // Queued after a possible read-out because ReadWDActionOK queues no poll itself; without this
    // job the loop would stop there.
    M.ExecWD.Insert(DO_VALUE);
    M.CountdownValue = qint64(w.TIME.Next) - w.TIME.Actual;
    M.SystimeValue = w.TIME.Actual;
    M.Draw().DrawStatus();
    // The controls are set anew only when the recording status changes, not on each poll. The old
    // status must therefore be replaced after this comparison.
    if (w.STATUS.iRecStatus != M.RecStatusOld)
        M.EnableConnected();
    M.RecStatusOld = w.STATUS.iRecStatus;
    M.Draw().DrawAdmin();
}

void TResults::StatusWDActionError(TVLAction*, int, int AInfo)
{
    PollFailed(AInfo, "StatusPB action failed");
}

void TResults::StatusWDCtrlChanged(TVLAction*, int, int)
{
    M.Draw().DrawControl();
}

void TResults::StatusWDPBi8144Changed(TVLAction*, int, int AInfo)
{
    M.Draw().PortChanged(AInfo);
}

// ---------------------------------------------------------------------- read-out

void TResults::ReadWDActionOK(TVLAction*, int, int)
{
    // Also called by ReadWDActionError to take over an incomplete read-out, so it must not assume
    // that all requested records have arrived.
    M.TraceIt(6, svINFO, ReadTraceText("OK"));
    M.ShowStatusBarText(QString());
    M.IsNewCmdPending = false;
    M.KeepDisabled = false;
    M.ExecWD.SignalOK();
    M.EnableConnected();
    M.Draw().DrawAdmin();
    // The folders are checked before the merge that writes into them. The graph is built after
    // both, since it depends on the merged records.
    InitMainFiles();
    InsertFilesAfterRead();
    if (M.Files.MainDTA.NumOfRec() > 0) {
        if (M.Graph().InitGraphic())
            M.IsGraphView = true;
        M.Graph().SaveGrpToXml();
    }
    // Drawn a second time because the merge may have changed what is stored since the first call.
    M.Draw().DrawAdmin();
}

// An aborted read-out still keeps what arrived. With the line gone the data are merged and nothing
// else is touched; otherwise the success path does the merging and polling starts again.
void TResults::ReadWDActionError(TVLAction* ASender, int AAction, int AInfo)
{
    M.TraceIt(6, svINFO, ReadTraceText("ERROR"));
    if (disconnected(AInfo)) {
        // The line is gone: what arrived before it is kept; the session ends elsewhere.
        InitMainFiles();
        InsertFilesAfterRead();
        return;
    }
    M.ShowStatusBarText(QString());
    M.KeepDisabled = false;
    // Stops StatusWDActionOK from queuing the same read-out after each poll. The flag lasts until
    // the next successful handshake.
    M.IsAutoReadError = true;
    M.ExecWD.SignalOK();
    ReadWDActionOK(ASender, AAction, AInfo);
    // Clears what is still queued, so that the loop restarts with exactly one value poll.
    M.ExecWD.Flush();
    M.ExecWD.Insert(DO_VALUE);
    box(QStringLiteral("Das automatische Auslesen der neuen Messdaten\r\nwurde abgebrochen und die automatische "
                       "Aktualisierung\r\ndeaktiviert. Um die automatische Aktualisierung wieder zu\r\naktivieren, "
                       "beenden Sie bitte die Verbindung und nehmen\r\ndann erneut Kontakt auf."));
}

// ---------------------------------------------------------------------- commands

bool TResults::CmdReplyStored(int AJob)
{
    // Called for the two probe read jobs only. It returns true when the last line event was a
    // packet, the packet carries the command expected for the job, and the decoder accepted its
    // content.
    TVLTarget_WDLV2& w = M.WDL;
    const TVLPktIN& pkt = M.Link.RPkt();
    const int port = M.PBIndexMemory;
    if (LastLineEvent != ACTRES_PKT)
        return false;
    TWDBReply r;
    if (AJob == DO_SENOPTION_READ_PB) {
        if (pkt.GetCommand() != WDCB_SENOPTION_READ_PB)
            return false;
        // A port at or above the number of probes is turned into a failed reply without decoding
        // the packet.
        r = port < w.NumOfPB() ? GetWDBSenOptionPB(pkt, w, port, TWDBRefCopy::DefinedOnly)
                               : WDBReply::Fail(WDBReply::NO_CHANNEL);
    } else {
        // Loggers with bV3xx set answer under another command and with another layout. Command and
        // decoder must be chosen by the same flag, or a reply would be read at the wrong offsets.
        const quint8 cmd = w.MAIN.bV3xx ? WDCB_KRV_READ_PB : WDCB_PRBOPTION_READ_PB;
        if (pkt.GetCommand() != cmd)
            return false;
        r = w.MAIN.bV3xx ? GetPrbAliasV3(pkt, w, port) : GetWDBPrbOptionPB(pkt, w, port);
    }
    // Only a refused decoding is traced here; a missing or foreign packet returns false earlier
    // and is traced by CmdWDActionError.
    if (!r)
        M.TraceIt(1, svERROR, QStringLiteral("Reply of job %1 refused: %2").arg(AJob).arg(QLatin1String(r.Why)));
    return bool(r);
}

// Finishes the command that is running according to ExecWD.Actual. Failures are sorted out first
// and handed to CmdWDActionError, so the switch below deals with accepted commands only.
void TResults::CmdWDActionOK(TVLAction* ASender, int AAction, int AInfo)
{
    const int job = M.ExecWD.Actual.What;
    IView& v = M.View();
    TVLTarget_WDLV2& w = M.WDL;
    const bool read = job == DO_SENOPTION_READ_PB || job == DO_PRBOPTION_READ_PB;
    // The command action ends on any answer: a NAK, or a read answered without its
    // reply, is a failed job.
    if (read ? !CmdReplyStored(job) : LastLineEvent == ACTRES_NAK) {
        CmdWDActionError(ASender, AAction, AInfo);
        return;
    }
    // Saving a page takes two packets. The pending flag survives the first one, so a status poll
    // in between does not flush the colour packet still to come.
    if (job != DO_DESKTOP_WRITE)
        M.IsNewCmdPending = false;
    const int port = M.PBIndexMemory;
    // The range test stands before the access, so an index without a probe yields false instead of
    // reading past the ports.
    const bool sensors = port >= 0 && port < w.NumOfPB() && w.PB[size_t(port)].UsedSen() > 0;
    switch (job) {
    case DO_CONTROL_CLEAR:
        M.LogIt(svINFO, QStringLiteral("All control jobs cleared."));
        M.KeepDisabled = false;
        // Forgetting the old status makes the next status poll count as a change and set the
        // controls again.
        M.RecStatusOld = RecStatusNone;
        M.EnableConnected();
        break;
    case DO_SENOPTION_READ_PB:
    case DO_PRBOPTION_READ_PB:
        M.Draw().PortChanged(port);
        M.Actions.SetEnabled(QStringLiteral("SetModeTOC"), sensors);
        M.Actions.SetEnabled(QStringLiteral("OptionsSenSelectPB"), sensors);
        M.KeepDisabled = false;
        M.EnableConnected();
        SaveDeviceFile();
        break;
    case DO_PRBOPTION_WRITE_PB: {
        // The index is clamped to 0 up to WDL_MAX_PB - 1, so -1 reads entry 0. The log shows the
        // write block, that is, what was sent and not what a later read returns.
        const TPbWDLParam& p = w.PB[size_t(qBound(0, port, WDL_MAX_PB - 1))].WRITE;
        M.LogIt(svINFO, QStringLiteral("Sondeneinstellungen Kanal %1 gespeichert [%2, %3, %4]")
                            .arg(port)
                            .arg(CP_ToUnicode(p.Name), referenceText("GND", p.GOK, p.GOKUnit),
                                 referenceText("TOC", p.ROK, p.ROKUnit)));
        break;
    }
    case DO_USERTEXT:
    case DO_DESKTOPMAIN_WRITE:
        M.KeepDisabled = false;
        M.EnableConnected();
        break;
    case DO_FILE_ERASE:
        v.SetLogFileText(QString());
        v.SetLogFileOutdated(false);
        // The local copy goes too; otherwise the next handshake would find it on disk and show the
        // erased log again.
        EraseFile(M.Files.sRootPathWDLLOG);
        M.KeepDisabled = false;
        M.EnableConnected();
        break;
    case DO_DESKTOP_WRITE:
        // The colour packet of the same page follows.
        M.KeepDisabled = true;
        break;
    case DO_DESKTOP_COLOR_WRITE:
        M.KeepDisabled = false;
        // The page counts as saved only now, after its second packet. A tag without a page gives
        // null and changes nothing.
        if (TVLDesktopTabs* tab = w.DESK.Tab(M.CmdWD.InfoTag()))
            tab->IsChanged = false;
        M.EnableConnected();
        break;
    case DO_GRAPHIC_WRITE:
        // The error handler makes the same call for this job, so the lock is released whether or
        // not the graphic was saved.
        M.Graph().CheckAndUnlock();
        M.IsGrpListChanged = false;
        M.KeepDisabled = false;
        M.EnableConnected();
        break;
    case DO_REC_ERASE:
        v.SetAttention(QStringLiteral("Sonde erfolgreich gelöscht ..."), clLime, clBlack);
        v.ShowPanel(TPanel::Attention, true);
        v.SetBusyCursor(false);
        // EnableConnected is not called here; the next status poll does so once it sees a
        // different recording status.
        M.KeepDisabled = false;
        break;
    case DO_REC_SUSPEND:
    case DO_REC_START:
        M.KeepDisabled = false;
        M.EnableConnected();
        break;
    default: break;
    }
    M.ExecWD.SignalOK();
}

// Serves real errors as well as refused commands from CmdWDActionOK. It looks up the running job's
// texts, reports them and lets polling resume.
void TResults::CmdWDActionError(TVLAction*, int, int AInfo)
{
    if (disconnected(AInfo))
        return;
    M.View().ShowPanel(TPanel::Attention, false);
    struct TFailure {
        int Job;
        const char* Trace;
        const char* Box;  // UTF-8; empty: no box
    };
    // A job without an entry, such as DO_CONTROL_CLEAR, keeps the general trace text and shows no
    // box. An empty box text limits a listed job to its trace.
    static const TFailure failures[] = {
        {DO_SENOPTION_WRITE_PB, "Unable to save sensor options", "Die Sensoreinstellungen konnten nicht gespeichert werden."},
        {DO_SENOPTIONPAR_WRITE_PB, "Unable to save sensor options",
         "Die Sensoreinstellungen konnten nicht gespeichert werden."},
        {DO_PRBOPTION_WRITE_PB, "Write PB iOptions I8144 failed", "Daten der Messstelle konnten nicht geändert werden"},
        {DO_PRBOPTION_READ_PB, "Read PB iOptions I8144 failed", ""},
        {DO_USERTEXT, "Saving user text failed", "Protokolltext konnte nicht gespeichert werden"},
        {DO_FILE_ERASE, "Unable to erase WDL.LOG", "Logfile konnte nicht gelöscht werden."},
        {DO_DESKTOP_WRITE, "Saving desktop failed", "Desktop konnte nicht gespeichert werden."},
        {DO_DESKTOP_COLOR_WRITE, "Saving desktop colors failed", "Desktopfarben konnte nicht gespeichert werden."},
        {DO_GRAPHIC_WRITE, "Saving graphic failed", "Grafik-Einstellungen konnten nicht gespeichert werden."},
        {DO_DESKTOPMAIN_WRITE, "Saving main desktop failed", "Desktop konnte nicht gespeichert werden."},
        {DO_REC_ERASE, "Erase record data failed", "WDL konnte nicht gelöscht werden"},
        {DO_REC_SUSPEND, "Suspend recording failed", "Aufzeichnung konnte nicht unterbrochen werden"},
        {DO_REC_START, "Start recording failed", "Aufzeichnung konnte nicht gestartet werden"},
    };
    const int job = M.ExecWD.Actual.What;
    const char* trace = "CmdPB action failed";
    const char* text = "";
    for (const TFailure& f : failures)
        if (f.Job == job) {
            trace = f.Trace;
            text = f.Box;
        }
    M.TraceIt(1, svERROR, QLatin1String(trace));
    if (*text)
        box(QString::fromUtf8(text));
    if (job == DO_GRAPHIC_WRITE)
        M.Graph().CheckAndUnlock();
    ReleaseAndPoll();
}

// ---------------------------------------------------------------------- recording and control

void TResults::RecordWDActionOK(TVLAction*, int, int)
{
    M.IsNewCmdPending = false;
    M.ExecWD.SignalOK();
}

// Failed programming closes the connection, unlike a failed control job, after which the session
// goes on.
void TResults::RecordWDActionError(TVLAction*, int, int AInfo)
{
    if (disconnected(AInfo))
        return;
    M.ShowStatusBarText(QString());
    box(QStringLiteral("Die Programmierung konnte nicht durchgeführt werden !"));
    M.ExecWD.SignalOK();
    M.View().SetBusyCursor(false);
    M.ConnectOFF(true);
}

// The list of control jobs is redrawn before the controls come back, so the operator sees the new
// entry first.
void TResults::ControlWDActionOK(TVLAction*, int, int)
{
    M.IsNewCmdPending = false;
    M.View().SetBusyCursor(false);
    M.Draw().DrawControl();
    M.ShowStatusBarText(QString());
    M.KeepDisabled = false;
    M.EnableConnected();
    M.ExecWD.SignalOK();
}

void TResults::ControlWDActionError(TVLAction*, int, int AInfo)
{
    if (disconnected(AInfo))
        return;
    M.IsNewCmdPending = false;
    M.KeepDisabled = false;
    M.EnableConnected();
    M.View().SetBusyCursor(false);
    M.LogIt(svERROR, QStringLiteral("Unable to save control item."));
    M.ShowStatusBarText(QString());
    box(QStringLiteral("Der Steuerungsauftrag konnte nicht gespeichert werden !"));
    M.ExecWD.SignalOK();
}

// Cancel is the event for a full job buffer. It has its own text because the remedy differs: the
// operator has to clear the control jobs before trying again.
void TResults::ControlWDActionCancel(TVLAction*, int, int)
{
    M.IsNewCmdPending = false;
    M.KeepDisabled = false;
    M.EnableConnected();
    M.View().SetBusyCursor(false);
    M.LogIt(svERROR, QStringLiteral("Unable to save control item (buffer full)"));
    M.ShowStatusBarText(QString());
    box(QStringLiteral("Der Steuerungsauftrag konnte nicht gespeichert werden,\r\nweil der Pufferspeicher für "
                       "Steuerungsaufträge voll ist !\r\nBitte wählen sie zuerst \"Steuerungsauträge löschen\"\r\nund "
                       "versuchen sie es dann erneut."));
    M.ExecWD.SignalOK();
}

// ---------------------------------------------------------------------- input options, files

void TResults::SenOptionReadOK(bool AAnalog)
{
    // AAnalog picks the analog or the digital page; settings and values are both redrawn, as new
    // settings can change how values appear.
    M.KeepDisabled = false;
    M.EnableConnected();
    M.IsNewCmdPending = false;
    if (AAnalog) {
        M.Draw().DrawAI();
        M.Draw().DrawAIValues();
    } else {
        M.Draw().DrawDI();
        M.Draw().DrawDIValues();
    }
    M.ExecWD.SignalOK();
}

// A failed read is only traced, whereas a failed write below also shows a box, because there the
// operator's input was not saved.
void TResults::SenOptionReadError(bool AAnalog)
{
    M.TraceIt(1, svERROR, AAnalog ? QStringLiteral("Unable to read AI-Data") : QStringLiteral("Unable to read DI-Data"));
    M.IsNewCmdPending = false;
    M.KeepDisabled = false;
    M.EnableConnected();
    M.ExecWD.SignalOK();
}

void TResults::SenOptionWriteError(bool AAnalog)
{
    M.LogIt(svERROR, AAnalog ? QStringLiteral("Unable to save AI-Data") : QStringLiteral("Unable to save DI-Data"));
    box(QStringLiteral("Die Sensoreinstellungen konnten nicht gespeichert werden."));
    M.KeepDisabled = false;
    M.EnableConnected();
    M.ExecWD.SignalOK();
}

// Common end of the three file jobs. Cancelling only resets cursor and status text and ends the
// job, without a message.
void TResults::FileReadDone(int AJob, bool AOk, bool ACancel)
{
    IView& v = M.View();
    v.SetBusyCursor(false);
    M.ShowStatusBarText(QString());
    // Only the logger's log file is displayed after a successful read, and only if it really
    // exists on disk; the other two jobs succeed without any display.
    if (AOk && AJob == DO_FILEREAD_WDL_LOG && QFileInfo::exists(M.Files.sRootPathWDLLOG)) {
        v.SetActiveTab(TTab::Record);
        v.SetActiveRecTab(TRecTab::WDLLog);
        QFile f(M.Files.sRootPathWDLLOG);
        if (f.open(QIODevice::ReadOnly))
            v.SetLogFileText(CP_ToUnicode(f.readAll()));
        v.SetLogFileOutdated(false);
    } else if (!AOk && !ACancel) {
        if (AJob == DO_FILEREAD_WDL_LOG) {
            M.LogIt(svERROR, QStringLiteral("Unable to read Logfile from WDL"));
            box(QStringLiteral("Datei (wdl.log) konnte nicht ausgelesen werden"));
        } else if (AJob == DO_FILEREAD_RECORD_XML) {
            M.LogIt(svERROR, QStringLiteral("Unable to read record.xml from WDL"));
            box(QStringLiteral("Datei (record.xml) konnte nicht ausgelesen werden"));
        } else {
            M.LogIt(svERROR, QStringLiteral("Unable to read file from WDL"));
            box(QStringLiteral("Datei konnte nicht ausgelesen werden"));
        }
    }
    // Reached on success, cancel and error alike, so the queue goes on whatever became of the
    // file.
    M.ExecWD.SignalOK();
}

}  // namespace TandorV2
