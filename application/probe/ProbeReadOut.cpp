/*
 * Runs one read-out from dialog opening to result. Prepare resets what is shown, Start opens the
 * port, copies the range, files and speed limits into the read action and starts it, and Progress
 * turns the action's state into texts and a percentage. The action's OK and error callbacks and
 * the operator's Abort all leave through End, which carries the result.
 */
#include "ProbeReadOut.h"

#include <cmath>

#include "ProbeDecl.h"
#include "ProbeReadRange.h"
#include "VLMessageBox.h"
#include "VLTrace.h"

TProbeReadOut::TProbeReadOut(TVLTickerFactory tickers, TVLActionTimer* actionTimer)
    : TProbePortDialog(std::move(tickers), actionTimer, QStringLiteral("READ-SND: "))
{
    fRead.Credit = 6;
    fRead.WakeUpSize = 100;
    Link().Add(fRead);
    fRead.OnActionAgain = [this](TVLAction*, int, int) { Progress(); };
    fRead.OnBaudChanged = [this](TVLAction*, int baud) {
        BaudText = QStringLiteral("%1 Bd").arg(baud);
        Changed();
    };
    // Progress runs once more before End, so the final count and record time are shown when the
    // dialog closes.
    fRead.OnActionOK = [this](TVLAction*, int, int) {
        TraceIt(6, svINFO, QStringLiteral("ReadPB OK"));
        Progress();
        End(VLPrb::ResultOK);
    };
    fRead.OnActionError = [this](TVLAction*, int, int) {
        TraceIt(1, svERROR, QStringLiteral("ReadPB action failed"));
        End(VLPrb::ResultCancel);
    };
    fRead.OnActionReset = [this](TVLAction*, int, int) { TraceIt(1, svERROR, QStringLiteral("ReadPB RESET")); };
}

TProbeReadOut::~TProbeReadOut()
{
    // The callbacks capture this object, and once the base destructor runs its StopAction call can
    // no longer reach this class, so the read is stopped here.
    fRead.Stop();
}

void TProbeReadOut::Prepare()
{
    SearchVisible = true;
    SearchText = QStringLiteral("Datensatz wird gesucht,\r\nBitte warten ..");
    Count = 0;
    Percent = 0;
    BaudText = QStringLiteral("%1 Bd").arg(BaudRate);
}

void TProbeReadOut::Start()
{
    if (!OpenPort()) {
        VLMessageDlg(QStringLiteral("Schnittstelle kann nicht initialisiert werden"), mtError, {mbOK}, 0);
        End(VLPrb::ResultCancel);
        return;
    }
    const bool utc = Target && Target->IsUTC();
    fRead.SetLimnTarget(Target);
    fRead.SetTarget(Target);
    fRead.SetFileDTA(FileDTA);
    fRead.SetFileLOG(FileLOG);
    fRead.SetMaxBaud(MaxBaud);
    fRead.SetPktSize(PktSize);
    fRead.SetStartTime(ReadFrom);
    fRead.SetStopTime(ReadTo);
    fRead.SetRegisterAccess(true);
    fRead.SetUser(User);
    // A ReadFrom of 0 means the start of the memory and is no real date, so the first record's
    // time is shown instead.
    FromText = ProbeTimeText(ReadFrom == 0 ? First : ReadFrom, utc);
    ToText = ReadTo == VLPrb::OpenEnd ? QStringLiteral("letzter Datensatz") : ProbeTimeText(ReadTo, utc);
    Percent = 0;
    CountText = QStringLiteral("0");
    ActTimeText.clear();
    Changed();
    fRead.Start();
}

void TProbeReadOut::Progress()
{
    SearchVisible = false;
    Count = fRead.Count();
    CountText = QString::number(Count);
    const bool utc = Target && Target->IsUTC();
    // An ActTime of 0 stays 0 instead of wrapping round to 4294967295; the last shown record time
    // is then left as it is.
    const quint32 current = fRead.ActTime() > 0 ? fRead.ActTime() - 1 : 0;
    if (current > 0)
        ActTimeText = ProbeTimeText(current, utc);
    // A read from the start of the memory runs from the first record on.
    const quint32 start = fRead.StartTime() == 0 ? First : fRead.StartTime();
    const quint32 last = Target ? Target->Time.iLast : 0;
    const quint32 end = fRead.StopTime() == VLPrb::OpenEnd ? last : fRead.StopTime();
    // An empty or reversed span would divide by zero or give nonsense. Otherwise, with start 1000,
    // end 2000 and current 1250, the result is 25. The subtraction is done in double because a
    // current time before the start would wrap as unsigned; the negative percentage is then
    // clamped to 0.
    if (last <= start || end <= start)
        Percent = 0;
    else
        Percent = int(std::lround(100.0 * (double(current) - double(start)) / (double(end) - double(start))));
    Percent = qBound(0, Percent, 100);
    Changed();
}

void TProbeReadOut::Abort()
{
    End(VLPrb::ResultCancel);
}
