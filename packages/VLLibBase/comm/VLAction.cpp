/*
 * Drives step machines over a shared transport: a step sends a frame or a wake-up burst, arms the
 * shared timer and stores the step that takes the next event. TVLActionGroup turns detector
 * callbacks and timer ticks into ExeHandler calls on the actions that were running when the event
 * came. Transport work runs inside Guarded, which turns an ECommError into the action's error end,
 * so a step must stop once a tool returns false. Reset retries a step while IsCredit lasts, and
 * the Terminate functions close the run before they raise its event.
 */
#include "VLAction.h"

#include <QVarLengthArray>
#include <algorithm>

#include "CommErr.h"

int32_t FailedCmd = -1;
int32_t ResetCount = 0;
QString NameOfAction;

namespace {
// The pause between closing the port and opening it again at another speed.
constexpr int BAUD_SETTLE_MS = 250;
constexpr int LONG_WAKEUP_SIZE = 400;
}  // namespace

TVLAction::TVLAction(const QString& AName) : Name(AName) {}

// ------------------------------------------------------------ starting and stopping

void TVLAction::Start()
{
    StartTo(0);
}

void TVLAction::StartTo(int AAction)
{
    IsCredit = Credit;
    Action = AAction;
    // The run is marked as enabled before Purge, so that a line fault there already ends it
    // through TerminateError. The new serial keeps a Broadcast still in progress from passing its
    // event to this run.
    fEnabled = true;
    ++fRunSerial;
    fLastCommError.clear();
    if (!Purge())
        return;
    ExeHandler(ACTRES_START);
}

void TVLAction::StartAgain(int AAction)
{
    // The event gets the step of the run before, so it has to come ahead of StartTo, which
    // overwrites Action.
    DoActionAgain(Action, 0);
    StartTo(AAction);
}

void TVLAction::Stop()
{
    if (Timer)
        Timer->Stop();
    fEnabled = false;
    Action = -1;
}

int TVLAction::ExeHandler(int AWhat)
{
    // The timer is shared, so an idle action must not stop a wait that belongs to another one.
    if (fEnabled && Timer)
        Timer->Stop();
    return -1;
}

// ------------------------------------------------------------------------- ending

void TVLAction::Terminate(void (TVLAction::*ADo)(int, int), int AInfo)
{
    if (Timer)
        Timer->Stop();
    // fEnabled falls before the event too, so a handler sees the action as idle and may start it,
    // or another one on the same timer.
    fEnabled = false;
    const int step = Action;
    // Cleared before the event: a handler that starts this action again keeps the
    // step it started at.
    Action = -1;
    (this->*ADo)(step, AInfo);
}

void TVLAction::TerminateOK(int AInfo) { Terminate(&TVLAction::DoActionOK, AInfo); }
void TVLAction::TerminateError(int AInfo) { Terminate(&TVLAction::DoActionError, AInfo); }
void TVLAction::TerminateCancel(int AInfo) { Terminate(&TVLAction::DoActionCancel, AInfo); }
void TVLAction::TerminateTimeout(int AInfo) { Terminate(&TVLAction::DoActionTimeout, AInfo); }

// --------------------------------------------------------------------- step tools

void TVLAction::SetTimer(int ATimeout)
{
    if (ATimeout > 0 && Timer)
        Timer->Start(ATimeout);
}

void TVLAction::SetTimerTo(int ATimeout, int AAction)
{
    SetTimer(ATimeout);
    Action = AAction;
}

void TVLAction::NoteSent()
{
    fIgnoredAtSend = Detect ? Detect->NumIgnByt : 0;
}

bool TVLAction::StandsAlone() const
{
    // A change of the detector's count since NoteSent means dropped bytes; with no detector there
    // is nothing to compare and the answer counts.
    return !Detect || Detect->NumIgnByt == fIgnoredAtSend;
}

void TVLAction::KeepWaiting()
{
    if (fEnabled && Timer)
        Timer->Resume();
}

void TVLAction::DropStray(int AWhat)
{
    // Indexed by the ACTRES_ codes 0 to 6, so the order must follow them; a code outside that
    // range is traced as "event".
    static const char* const kinds[] = {"start", "packet", "ACK", "NAK", "time-out", "error", "cancel"};
    const char* kind = AWhat >= 0 && AWhat <= ACTRES_CANCEL ? kinds[AWhat] : "event";
    if (AWhat == ACTRES_PKT && RPkt) {
        TraceIt(VL_TRACE_DETAIL,
                QStringLiteral("%1: stray packet %2 dropped at step %3").arg(Name).arg(RPkt->GetCommand()).arg(Action));
        RPkt->Clear();
    } else {
        TraceIt(VL_TRACE_DETAIL, QStringLiteral("%1: stray %2 dropped at step %3")
                                     .arg(Name, QString::fromLatin1(kind))
                                     .arg(Action));
    }
    KeepWaiting();
}

void TVLAction::LineLost()
{
    if (!fEnabled)
        return;
    TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: line lost at step %2").arg(Name).arg(Action));
    TerminateError(0);
}

bool TVLAction::Send(int ATimeout)
{
    // A packet left from an earlier exchange must not pass for the reply to this frame.
    if (RPkt)
        RPkt->Clear();
    NoteSent();
    SetTimer(ATimeout);
    if (!SPkt)
        return true;
    fSentCmd = SPkt->GetCommand();
    const int len = int(std::min(SPkt->iSizeMax, VL_PKT_SIZE));
    return Guarded("Send", [&] {
        if (!UseTcpIp) {
            if (Comm)
                Comm->Send(SPkt->Data, len);
        } else if (TcpIp) {
            TcpIp->Send(SPkt->Data, len);
            DoActionTcpIpWrite(SPkt->Data, len);
        }
    });
}

bool TVLAction::SendTo(int ATimeout, int AAction)
{
    // After a failure Action is -1, or belongs to a run the error handler has started, so the new
    // step must not be written over it.
    if (!Send(ATimeout))
        return false;
    Action = AAction;
    return true;
}

bool TVLAction::SendByte(int ATimeout, uint8_t AByte)
{
    if (RPkt)
        RPkt->Clear();
    NoteSent();
    SetTimer(ATimeout);
    return Guarded("SendByte", [&] {
        if (!UseTcpIp) {
            if (Comm)
                Comm->WriteByte(AByte);
        } else if (TcpIp) {
            TcpIp->Send(&AByte, 1);
            DoActionTcpIpWrite(&AByte, 1);
        }
    });
}

// With UseWakeUp off the burst is skipped but the delay still runs, so the step sequence stays the
// same. fZeros grows to the longest burst and is reused: after one of 400 bytes, a burst of 100
// sends its first 100.
bool TVLAction::Burst(int ALen, int ADelay)
{
    if (UseWakeUp) {
        if (RPkt)
            RPkt->Clear();
        NoteSent();
        const size_t n = size_t(std::max(ALen, 0));
        if (fZeros.size() < n)
            fZeros.resize(n, 0);
        const bool sent = Guarded("WakeUp", [&] {
            if (!UseTcpIp) {
                if (Comm)
                    Comm->WakeUp(fZeros.data(), int(n));
            } else if (TcpIp) {
                TcpIp->WakeUp(fZeros.data(), int(n));
                DoActionTcpIpWrite(fZeros.data(), int(n));
            }
        });
        if (!sent)
            return false;
    }
    SetTimer(ADelay);
    return true;
}

bool TVLAction::WakeUp(int ADelay)
{
    return Burst(WakeUpSize, ADelay);
}

bool TVLAction::WakeUp400x(int ADelay)
{
    return Burst(LONG_WAKEUP_SIZE, ADelay);
}

bool TVLAction::WakeUpTo(int ADelay, int AAction)
{
    if (!WakeUp(ADelay))
        return false;
    Action = AAction;
    return true;
}

bool TVLAction::WakeUpTo400(int ADelay, int AAction)
{
    if (!WakeUp400x(ADelay))
        return false;
    Action = AAction;
    return true;
}

// A new rate takes effect by closing and reopening the port. The flag is set last, so neither an
// equal rate nor a failed Open raises OnBaudChanged; an equal rate still gives true, because the
// early return leaves just the lambda.
bool TVLAction::SetBaudrate(int ABaud)
{
    if (!Comm)
        return true;
    bool changed = false;
    const bool ok = Guarded("SetBaudrate", [&] {
        if (Comm->BaudRate() == ABaud)
            return;
        Comm->Close();
        Comm->SetBaudRate(ABaud);
        if (Timer)
            Timer->Pause(BAUD_SETTLE_MS);
        Comm->Open();
        changed = true;
    });
    if (ok && changed) {
        TraceIt(VL_TRACE_DETAIL, QStringLiteral("%1: speed changed [%2]").arg(Name, Comm->GetConfigStr()));
        if (OnBaudChanged)
            OnBaudChanged(this, Comm->BaudRate());
    }
    return ok;
}

bool TVLAction::SetBaudrateByIndex(int ABaud)
{
    if (!Comm)
        return true;
    return SetBaudrate(Comm->BaudRateOfIndex(ABaud));
}

bool TVLAction::Purge()
{
    if (UseTcpIp || !Comm)
        return true;
    return Guarded("Purge", [&] {
        Comm->PurgeIn();
        Comm->PurgeOut();
    });
}

// Ends an attempt and starts the next one at AAction, or ends the run in error. With Credit 3 the
// first two calls leave 2 and 1 and retry, the third leaves 0 and terminates. The retry runs
// inside this call through ExeHandler, so the calling step must do nothing more afterwards.
void TVLAction::Reset(int AAction, int AFailedCmd)
{
    if (BeepOnReset && OnBeep)
        OnBeep(this);
    ++ResetCount;
    if (AFailedCmd >= 0)
        FailedCmd = AFailedCmd;
    const QString cmd = AFailedCmd >= 0
        ? QStringLiteral("%1h").arg(AFailedCmd, 2, 16, QLatin1Char('0')).toUpper()
        : QStringLiteral("-");
    TraceIt(VL_TRACE_DETAIL,
            QStringLiteral("%1: reset at step %2 [CMD=%3, Credit=%4]").arg(Name).arg(Action).arg(cmd).arg(IsCredit));
    DoActionReset(Action, IsCredit);
    if (!fEnabled)
        return;  // the reset handler stopped the action
    if (IsCredit > 0)
        --IsCredit;
    if (IsCredit > 0) {
        // Late bytes of the failed attempt are dropped, so that they cannot answer the next one.
        if (!Purge())
            return;
        Action = AAction;
        ExeHandler(ACTRES_START);
    } else {
        TerminateError(0);
    }
}

bool TVLAction::IsReply(int AWhat, uint8_t ACmd, uint32_t AMinLen) const
{
    return AWhat == ACTRES_PKT && RPkt && RPkt->What == TVLPktType::pkData && RPkt->GetCommand() == ACmd &&
           RPkt->iSizeUse >= AMinLen;
}

// ------------------------------------------------------------------ transport faults

template <class F>
bool TVLAction::Guarded(const char* AWhat, F&& AOperation)
{
    try {
        AOperation();
        return true;
    } catch (const ECommError& e) {
        CommFault(AWhat, e);
        return false;
    }
}

void TVLAction::CommFault(const char* AWhat, const ECommError& AError)
{
    // Stored first so that the message and error handlers can read it through LastCommError.
    fLastCommError = AError.Message();
    TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: %2 failed at step %3: %4")
                                .arg(Name, QString::fromLatin1(AWhat))
                                .arg(Action)
                                .arg(AError.Message()));
    DoActionMessage(AError.Message());
    if (fEnabled)
        TerminateError(0);
}

// ----------------------------------------------------------------------- events

void TVLAction::DoActionAgain(int AAction, int AInfo)
{
    // An empty std::function throws when called, so an event without a handler is skipped; the
    // same holds for the events below.
    if (OnActionAgain)
        OnActionAgain(this, AAction, AInfo);
}

void TVLAction::DoActionCancel(int AAction, int AInfo)
{
    if (OnActionCancel)
        OnActionCancel(this, AAction, AInfo);
}

void TVLAction::DoActionTimeout(int AAction, int AInfo)
{
    if (OnActionTimeout)
        OnActionTimeout(this, AAction, AInfo);
}

void TVLAction::DoActionError(int AAction, int AInfo)
{
    if (OnActionError)
        OnActionError(this, AAction, AInfo);
}

void TVLAction::DoActionOK(int AAction, int AInfo)
{
    if (OnActionOK)
        OnActionOK(this, AAction, AInfo);
}

void TVLAction::DoActionReset(int AAction, int AInfo)
{
    if (OnActionReset)
        OnActionReset(this, AAction, AInfo);
}

void TVLAction::DoActionTcpIpWrite(const uint8_t* ABuf, int ALen)
{
    if (OnActionTcpIpWrite)
        OnActionTcpIpWrite(this, ABuf, ALen);
}

void TVLAction::DoActionMessage(const QString& AMsg)
{
    if (OnActionMessage)
        OnActionMessage(this, AMsg);
}

void TVLAction::TraceIt(int ALevel, const QString& AText) const
{
    if (Trace)
        Trace(ALevel, AText);
}

// ------------------------------------------------------------------- action group

void TVLActionGroup::Add(TVLAction* AAction)
{
    if (AAction && std::find(fActions.begin(), fActions.end(), AAction) == fActions.end())
        fActions.push_back(AAction);
}

void TVLActionGroup::Remove(TVLAction* AAction)
{
    fActions.erase(std::remove(fActions.begin(), fActions.end(), AAction), fActions.end());
}

// Notes the running actions with their serials first, then calls each one if it still runs under
// that serial. If A, in run 4, finishes on a packet and its handler starts B, B is not in the
// list; if the handler restarts A, serial 5 no longer matches. The list holds plain pointers, so
// no action may be destroyed while a broadcast is under way.
void TVLActionGroup::Broadcast(int AWhat)
{
    struct Running {
        TVLAction* action;
        uint32_t run;
    };
    QVarLengthArray<Running, 8> running;
    for (TVLAction* a : fActions)
        if (a->Enabled())
            running.append({a, a->RunSerial()});
    for (const Running& r : running)
        if (r.action->Enabled() && r.action->RunSerial() == r.run)
            r.action->ExeHandler(AWhat);
}

bool TVLActionGroup::Busy() const
{
    return std::any_of(fActions.begin(), fActions.end(), [](const TVLAction* a) { return a->Enabled(); });
}

void TVLActionGroup::Attach(TVLDetect* ADetect, TVLActionTimer* ATimer)
{
    if (ADetect) {
        // Replaces handlers set before. The lambdas hold this group's address, so the group must
        // stay in place for as long as the detector or the timer can fire.
        ADetect->OnRsComPkt = [this](TVLDetect*) { Broadcast(ACTRES_PKT); };
        ADetect->OnRsComACK = [this](TVLDetect*) { Broadcast(ACTRES_ACK); };
        ADetect->OnRsComNAK = [this](TVLDetect*) { Broadcast(ACTRES_NAK); };
    }
    if (ATimer)
        ATimer->OnTimer = [this] { Broadcast(ACTRES_TIMEOUT); };
}
