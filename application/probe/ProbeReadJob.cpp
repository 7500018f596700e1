/*
 * Reads a device's records into the actual files, merges them into the main recording and brings
 * the display and the connection back. ExecRead and ExecRtc close the main port, lock the executor
 * and let a modal dialog work on a port of its own; ExecReadAuto leaves the main port alone,
 * starts M.ReadPB and gets its end in the ReadPB handlers. Both ways merge first and then reopen
 * the main files before anything is drawn or converted. Wire must run before the executor's events
 * can arrive, and RecReadExecute stores the range that ExecRead uses.
 */
#include "ProbeReadJob.h"

#include <QFileInfo>

#include "ProbeDecl.h"
#include "ProbeDraw.h"
#include "ProbeMain.h"
#include "ProbeConvert.h"
#include "ProbeReadOut.h"
#include "ProbeRtc.h"
#include "ProbeReadRange.h"
#include "VLDateFormat.h"
#include "VLMessageBox.h"
#include "VLTime.h"
#include "VLTimeUTC.h"

using namespace VLExecPBB;

namespace {

// A device time as the log shows it: local time for a UTC device.
QString readTime(quint32 time, bool utc)
{
    return FormatDateTime(QStringLiteral("dd.mm.yy-hh:mm:ss"), TIME_GetWin32Time(utc ? TIME_UTCToLocal(time) : time));
}

}  // namespace

TProbeReadJob::TProbeReadJob(TProbeMain& main) : M(main) {}
TProbeReadJob::~TProbeReadJob() = default;

void TProbeReadJob::Wire()
{
    M.Exec.OnRead = [this](TVLExec*, int s, int d) { ExecRead(s, d); };
    M.Exec.OnReadAuto = [this](TVLExec*, int s, int d) { ExecReadAuto(s, d); };
    M.Exec.OnRtc = [this](TVLExec*, int s, int d) { ExecRtc(s, d); };
    M.ReadPB.OnActionOK = [this](TVLAction*, int, int) { ReadPBActionOK(); };
    M.ReadPB.OnActionError = [this](TVLAction*, int, int) { ReadPBActionError(); };
}

// Settles the range first and only then queues the read: the executor stays locked while the range
// dialog is open, and ReadFrom and ReadTo carry the choice over to ExecRead.
void TProbeReadJob::RecReadExecute()
{
    M.Exec.Flush();
    M.Exec.Lock();
    TProbeReadRange range;
    range.DeviceFirst = M.QDL.Time.iFirst;
    range.DeviceLast = M.QDL.Time.iLast;
    range.DeviceUTC = M.QDL.IsUTC();
    range.MainReady = M.Files.MainDataReady();
    range.MainLast = M.Files.MainDTA.Last();
    if (M.IsReadDirect) {
        range.AcceptNewData();
    } else if (M.View().ExecReadRange(range) != VLPrb::ResultOK) {
        M.Exec.UnLock();
        // The flush above took the poll chain; it goes on.
        M.QueuePoll({});
        return;
    }
    ReadFrom = range.ReadFrom;
    ReadTo = range.ReadTo;
    M.Files.InitActualFiles(M.QDL, M.PrjPath());
    // Emptied once more, so that nothing queued in the meantime stands beside DO_READ.
    M.Exec.Flush();
    M.Exec.UnLock();
    M.Exec.Insert(DO_READ);
}

TProbeMergeResult TProbeReadJob::Merge()
{
    const TProbeMergeResult r = M.Files.InsertFilesAfterRead(M.QDL, M.IsValidate, M.IsAdmin());
    if (r.Rejected > 0)
        M.LogIt(svWARNING, QStringLiteral("Records kept aside in the rejected files [Num=%1]").arg(r.Rejected));
    if (!r.Ok) {
        M.LogIt(svERROR, QStringLiteral("Read data not merged, kept in %1").arg(r.Failed));
        VLMessageDlg(QStringLiteral("Die ausgelesenen Daten konnten nicht übernommen werden, sie liegen im Ordner NEW."),
                     mtError, {mbOK}, 0);
    }
    return r;
}

void TProbeReadJob::AutoReadAbortedBox()
{
    VLMessageDlg(QStringLiteral("Das automatische Auslesen der neuen Messdaten\r\n"
                                "wurde abgebrochen und die automatische Aktualisierung\r\n"
                                "deaktiviert. Um die automatische Aktualisierung wieder zu\r\n"
                                "aktivieren, beenden Sie bitte die Verbindung und nehmen\r\n"
                                "dann erneut Kontakt auf."),
                 mtError, {mbOK}, 0);
}

// Takes its range from the main files, so ReopenMain must run before it. An aborted read or a
// recording without main data converts nothing.
void TProbeReadJob::AutoConversions(bool ok)
{
    if (!ok || !M.Files.MainDataReady())
        return;
    for (TProbeConvertKind kind : ProbeAutoConversions(M.OptEnv, M.QDL.IsTOCDefined())) {
        TProbeConvertJob job;
        job.Kind = kind;
        // The converters find the recording's folder from the device file's name.
        job.NameDEV = QFileInfo(M.Files.MainDEV.GetPath()).fileName();
        job.RootDTA = M.PrjPath();
        job.Key = ProbeConvertKey(kind);
        if (kind == TProbeConvertKind::Usr)
            job.FormatFile = M.OptEnv.sCnvUsrSelected;
        job.From = qint32(M.Files.MainDTA.First());
        job.To = qint32(M.Files.MainDTA.Last());
        M.Dialogs().Convert(job);
    }
}

// Count and times come from the freshly read file before Merge runs. HadFiles, HasData and Ok
// separate the outcomes: nothing was read at all, a read without a data file, and a failed merge,
// where the log line is left out. First and Last stay in device time; localTimes affects the log
// line alone.
TProbeReadJob::TMerged TProbeReadJob::MergeAndLog(bool localTimes)
{
    TMerged m;
    if (!M.Files.AnyActualFile())
        return m;
    m.HadFiles = true;
    const bool utc = localTimes && M.QDL.IsUTC();
    m.HasData = QFileInfo::exists(M.Files.ActualDTA.GetPath());
    if (m.HasData && M.Files.ActualDTA.Init(M.Files.DataRecSize(M.QDL))) {
        m.Count = M.Files.ActualDTA.NumOfRec();
        m.First = M.Files.ActualDTA.First();
        m.Last = M.Files.ActualDTA.Last();
    }
    m.Ok = Merge().Ok;
    if (!m.Ok)
        return m;
    if (m.Count >= 1)
        M.LogIt(svINFO, QStringLiteral("Read data [Num=%1, From=%2, To=%3]")
                            .arg(m.Count)
                            .arg(readTime(m.First, utc), readTime(m.Last, utc)));
    else
        M.LogIt(svINFO, QStringLiteral("Read data [Num=%1]").arg(m.Count));
    return m;
}

void TProbeReadJob::RedrawAfterModalRead()
{
    M.QDL.ConvertSensorPARAMToOUTPUT();
    M.Draw().DrawGraphic(true);
    M.Draw().DrawTable(false);
    M.Draw().DrawReport();
    M.Draw().DrawDataInfo();
    // Cleared here, so a caller must finish its own tests of the flag before this call.
    M.IsReadDirect = false;
}

void TProbeReadJob::ReopenPort(std::initializer_list<int> jobs, bool poll)
{
    // Without a port the queue is not restarted: ConnectOFF takes over and no job is inserted.
    if (!M.OpenComPort()) {
        M.ConnectOFF();
        return;
    }
    M.Exec.SignalOK();
    M.Exec.Flush();
    M.Exec.UnLock();
    M.EnableConnected();
    for (int what : jobs)
        M.Exec.Insert(what);
    if (poll)
        M.QueuePoll({});
}

// The pointers lend the dialog objects of the main program, which must outlive it. The identity
// comes from the main link's packet, so the dialog's frames address the same device.
void TProbeReadJob::PrepareDialog(TProbePortDialog& d, int baud)
{
    d.Target = &M.QDL;
    d.Trace = &M.Trace;
    d.PortName = M.PortName();
    // A rate of 0 or less becomes 9600; 19200 passes unchanged.
    d.BaudRate = baud > 0 ? baud : 9600;
    d.CheckID = M.Link.SPkt().CheckID();
    d.SerialID = M.Link.SPkt().SerialID();
    d.TypeID = M.Link.SPkt().TypeID();
    d.IsAdmin = M.IsAdmin();
    d.FileDTA = &M.Files.ActualDTA;
    d.FileLOG = &M.Files.ActualLOG;
    d.MaxBaud = M.OptEnv.iMaxBaud;
    d.PktSize = M.OptEnv.PacketSize();
    d.User = M.UserWord();
    d.First = M.QDL.Time.iFirst;
}

void TProbeReadJob::ExecRead(int, int)
{
    M.TraceIt(6, svINFO, QStringLiteral("Entering ExecRead"));
    M.Draw().HideStatus();
    // The rate is taken while the link is still open, for the dialog's own port.
    const int baud = M.Link.Line().BaudRate();
    M.Link.Close();
    M.Exec.Lock();

    fDialog = std::make_unique<TProbeReadOut>(M.Tickers, M.ReadOutActionTimer);
    TProbeReadOut& d = *fDialog;
    PrepareDialog(d, baud);
    d.ReadFrom = ReadFrom;
    d.ReadTo = ReadTo;
    M.ReadOutOpen = true;
    const int result = M.View().ExecReadOut(d);
    M.ShowStatusBarText(QString());
    const bool ok = result == VLPrb::ResultOK;

    // In direct mode the operator was not asked for a range: a failure raises the flag and shows
    // this one box, and the result boxes below are skipped.
    if (M.IsReadDirect && !ok) {
        M.IsAutoReadError = true;
        AutoReadAbortedBox();
    }
    const bool utc = M.QDL.IsUTC();
    // Runs after an abort as well, so records received up to that point are kept.
    const TMerged m = MergeAndLog(true);
    // A failed merge shows no box here, as Merge has already shown its own.
    if (m.HadFiles && m.Ok && !M.IsReadDirect) {
        const QString span = ProbeTimeText(m.First, utc) + QStringLiteral(" bis ") + ProbeTimeText(m.Last, utc);
        if (!m.HasData)
            VLMessageDlg(QStringLiteral("Es sind keine neuen Messdaten vorhanden."), mtError, {mbOK}, 0);
        else if (ok)
            VLMessageDlg(QStringLiteral("Das Auslesen wurde erfolgreich beendet ..\r\r\n"
                                        "Es wurden %1 Datensätze, vom\r\n%2\r\nausgelesen.")
                             .arg(m.Count)
                             .arg(span),
                         mtInformation, {mbOK}, 0);
        else
            VLMessageDlg(QStringLiteral("Das Auslesen wurde abgebrochen ..\r\r\n"
                                        "Bis zum Abbruch wurden %1 Datensätze, vom\r\n%2\r\nausgelesen.")
                             .arg(m.Count)
                             .arg(span),
                         mtError, {mbOK}, 0);
    } else if (!m.HadFiles && !M.IsReadDirect) {
        VLMessageDlg(QStringLiteral("Das Auslesen wurde abgebrochen ..\r\nEs wurden keine Daten gelesen."), mtError,
                     {mbOK}, 0);
    }
    M.ReadOutOpen = false;
    // Destroying the dialog closes its port, which has to happen before ReopenPort.
    fDialog.reset();

    M.Files.ReopenMain(M.QDL);
    AutoConversions(ok);
    RedrawAfterModalRead();
    ReopenPort({DO_WAKEUP, DO_WAKEUP}, false);
    // ReopenPort may have ended in ConnectOFF, so the follow-up jobs are queued only while a
    // connection stands.
    if (M.IsConnected)
        M.QueueAfterContact();
}

void TProbeReadJob::ExecRtc(int, int)
{
    M.TraceIt(6, svINFO, QStringLiteral("Entering ExecRtc"));
    M.Draw().HideStatus();
    const int baud = M.Link.Line().BaudRate();
    M.Link.Close();
    M.Exec.Lock();
    {
        // The block ends the dialog's life, and with it its hold on the port, before the main port
        // is reopened below.
        TProbeRtc d(M.Tickers, M.ReadOutActionTimer);
        PrepareDialog(d, baud);
        d.ReadFrom = RtcFrom;
        d.ReadTo = RtcTo;
        d.HeldDTA = M.Files.MainDTA.GetPath();
        M.ReadOutOpen = true;
        M.Dialogs().AdjustRtc(d);
        if (!d.Rtc().Refusal().isEmpty())
            M.LogIt(svERROR, QStringLiteral("RTC adjustment refused: probe not erased, its clock not changed"));
    }
    M.ShowStatusBarText(QString());
    // Whatever the dialog's end, what it read goes into the recording; the log line
    // gives the times as the probe stored them.
    MergeAndLog(false);
    M.ReadOutOpen = false;
    M.Files.ReopenMain(M.QDL);
    RedrawAfterModalRead();
    // The probe was programmed again: it is asked for once more.
    ReopenPort({DO_WAKEUP, DO_WAKEUP, DO_QUERY}, false);
}

void TProbeReadJob::ExecReadAuto(int, int)
{
    M.TraceIt(6, svINFO, QStringLiteral("Entering ExecReadAuto"));
    // Record times serve as the position: with 5000 as the last one held, reading starts at 5001
    // and is open-ended, so nothing up to that time is asked for again.
    const quint32 from = M.Files.MainDTA.Last() + 1;
    M.ShowStatusBarText(M.IsAdmin() ? QStringLiteral("Lesen ab %1").arg(from)
                                    : QStringLiteral("Messdaten werden aktualisiert .."));
    M.ShowIndicator(true);
    M.Files.InitActualFiles(M.QDL, M.PrjPath());
    TVLReadPBB& r = M.ReadPB;
    r.SetUser(0);
    r.SetStartTime(from);
    r.SetStopTime(VLPrb::OpenEnd);
    r.SetRegisterAccess(false);
    r.SetPktSize(M.OptEnv.PacketSize());
    r.SetFileDTA(&M.Files.ActualDTA);
    r.SetFileLOG(&M.Files.ActualLOG);
    r.SetMaxBaud(M.OptEnv.iMaxBaud);
    // The result comes through ReadPBActionOK or ReadPBActionError, not from this call.
    r.Start();
}

// Shared end of the background read, after success and failure alike. The executor is released
// only once the merged files are open again, so the poll queued last works with the updated
// recording.
void TProbeReadJob::AfterBackgroundRead()
{
    M.View().SetBusyCursor(false);
    M.ShowStatusBarText(QString());
    Merge();
    M.Files.ReopenMain(M.QDL);
    M.Draw().DrawGraphic(false);
    M.Draw().DrawTable(false);
    AutoConversions(true);
    M.KeepDisabled = false;
    M.ShowIndicator(false);
    M.Exec.SignalOK();
    M.Exec.UnLock();
    M.QueuePoll({{DO_WAKEUP, 0, 0, 0, 0}});
}

void TProbeReadJob::ReadPBActionOK()
{
    M.TraceIt(1, svERROR, QStringLiteral("ReadPB OK"));
    AfterBackgroundRead();
}

void TProbeReadJob::ReadPBActionError()
{
    M.View().SetBusyCursor(false);
    M.LogIt(svERROR, QStringLiteral("Automatic data read out failed"));
    M.ShowStatusBarText(QString());
    AutoReadAbortedBox();
    // Raised before AfterBackgroundRead queues the next poll, so the flag already stands when
    // polling goes on.
    M.IsAutoReadError = true;
    // What was read before the failure is merged like after success.
    AfterBackgroundRead();
}
