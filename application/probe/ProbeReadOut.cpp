#include "ProbeReadOut.h"

#include <cmath>

#include "ProbeDecl.h"
#include "ProbeReadRange.h"
#include "VLMessageBox.h"
#include "VLTrace.h"

TProbeReadOut::TProbeReadOut(TVLTickerFactory tickers, TVLActionTimer* actionTimer) : fTickers(std::move(tickers))
{
    if (actionTimer)
        fLink.SetTimer(actionTimer);
    fLink.Trace = [this](int level, const QString& text) { TraceIt(level, svERROR, text); };
    fRead.Credit = 6;
    fRead.WakeUpSize = 100;
    fLink.Add(fRead);
    fRead.OnActionAgain = [this](TVLAction*, int, int) { Progress(); };
    fRead.OnBaudChanged = [this](TVLAction*, int baud) {
        BaudText = QStringLiteral("%1 Bd").arg(baud);
        if (OnChanged)
            OnChanged();
    };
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
    fLink.Port().OnSend = [this](QObject*) {
        const TVLPktOUT& p = fLink.SPkt();
        QString hex;
        for (uint32_t i = 0; i < p.iIndex && i < VL_PKT_SIZE; ++i)
            hex += QStringLiteral("%1 ").arg(p.Data[i], 2, 16, QChar(u'0')).toUpper();
        if (!hex.isEmpty())
            TraceIt(7, svINFO, QStringLiteral("READ-SND: ") + hex);
    };
}

TProbeReadOut::~TProbeReadOut()
{
    fRead.Stop();
    fLink.Port().OnSend = nullptr;
    fLink.Close();
}

void TProbeReadOut::TraceIt(int level, int severity, const QString& text) const
{
    if (Trace)
        Trace->TraceIt(level, TVLSeverity(severity), text);
}

void TProbeReadOut::Begin()
{
    SearchVisible = true;
    SearchText = QStringLiteral("Datensatz wird gesucht,\r\nBitte warten ..");
    Count = 0;
    Percent = 0;
    BaudText = QStringLiteral("%1 Bd").arg(BaudRate);
    fLink.SPkt().SetCheckID(CheckID);
    fLink.SPkt().SetSerialID(SerialID);
    fLink.SPkt().SetTypeID(TypeID);
    fLink.RPkt().SetCheckID(CheckID);
    fLink.RPkt().SetSerialID(SerialID);
    fLink.RPkt().SetTypeID(TypeID);
    if (OnChanged)
        OnChanged();
    fBeginWait = fTickers();
    fBeginWait->OnTick = [this] {
        fBeginWait->Stop();
        Start();
    };
    fBeginWait->Start(VLPrb::ReadDlgSettleMs);
}

void TProbeReadOut::Start()
{
    if (fEnding)
        return;
    if (!fLink.Open(PortName, BaudRate)) {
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
    FromText = ProbeTimeText(ReadFrom == 0 ? First : ReadFrom, utc);
    ToText = ReadTo == VLPrb::OpenEnd ? QStringLiteral("letzter Datensatz") : ProbeTimeText(ReadTo, utc);
    Percent = 0;
    CountText = QStringLiteral("0");
    ActTimeText.clear();
    if (OnChanged)
        OnChanged();
    fRead.Start();
}

void TProbeReadOut::Progress()
{
    SearchVisible = false;
    Count = fRead.Count();
    CountText = QString::number(Count);
    const bool utc = Target && Target->IsUTC();
    const quint32 current = fRead.ActTime() > 0 ? fRead.ActTime() - 1 : 0;
    if (current > 0)
        ActTimeText = ProbeTimeText(current, utc);
    // A read from the start of the memory runs from the first record on.
    const quint32 start = fRead.StartTime() == 0 ? First : fRead.StartTime();
    const quint32 last = Target ? Target->Time.iLast : 0;
    const quint32 end = fRead.StopTime() == VLPrb::OpenEnd ? last : fRead.StopTime();
    if (last <= start || end <= start)
        Percent = 0;
    else
        Percent = int(std::lround(100.0 * (double(current) - double(start)) / (double(end) - double(start))));
    Percent = qBound(0, Percent, 100);
    if (OnChanged)
        OnChanged();
}

void TProbeReadOut::Abort()
{
    End(VLPrb::ResultCancel);
}

void TProbeReadOut::End(int result)
{
    if (fEnding)
        return;
    fEnding = true;
    fResult = result;
    fRead.Stop();
    fLink.Close();
    if (fBeginWait)
        fBeginWait->Stop();
    fEndWait = fTickers();
    fEndWait->OnTick = [this] {
        fEndWait->Stop();
        fFinished = true;
        if (OnFinished)
            OnFinished(fResult);
    };
    fEndWait->Start(VLPrb::ReadDlgSettleMs);
}
