/*
 * Predicts from the simulator's request log how many bytes must reach the socket, and when, so
 * that a run never mistakes a slow socket for a missing answer. The line marks a taken request as
 * outstanding; Feed then turns new log entries into due answers through Expect, and waits for
 * their bytes, moves the logger's clock or reports that nothing is due. Run hands Feed to
 * WDB_RunAction as its callback. Connect comes before a run, and faults are scripted through the
 * bench, because the prediction reads their arguments from its own list.
 */
#include "WDBSimBench.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

#include "VLAction_WDLV2Base.h"


namespace {

// Runs the event loop until done() holds; false after the safety time-out.
bool EventLoopUntil(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

bool HasFault(const LS::TRequest& ARequest, const char* AName)
{
    // Splitting at the spaces makes the name match a whole entry, not a part of a longer one.
    return ARequest.Faults.split(' ', Qt::SkipEmptyParts).contains(QLatin1String(AName));
}

}  // namespace

int TWDBSimLine::Send(const uint8_t* ABuf, int ALen)
{
    // Both counts are taken before the bytes leave: Feed waits for RequestsBefore + 1, and a count
    // taken after the send could already include this request.
    RequestsBefore = fSim.RequestCount();
    ReceivedBefore = fLink.BytesFed();
    ++Sends;
    const int n = fTcp.Send(ABuf, ALen);
    if (n > 0)
        Outstanding = true;
    else
        ++Refused;
    return n;
}

TWDBSimBench::TWDBSimBench(const LS::TModel& AModel) : Sim(AModel), Target(std::make_unique<TVLTarget_WDLV2>())
{
    Link.SetTimer(&Timer);
    Link.SetLine(&Line);
    Link.Detect().OnRsComErr = [this](TVLDetect*) { ++BrokenFrames; };
    Link.OnLineLost = [this](TVLDeviceLink*, const QString&) {
        Disconnected = true;
        Results.push_back("disconnect");
    };
}

TWDBSimBench::~TWDBSimBench()
{
    // The handler captures the bench, so it goes first: closing the link must not write to Results
    // during destruction.
    Link.OnLineLost = nullptr;
    Link.Close();
    Sim.Stop();
}

bool TWDBSimBench::Connect()
{
    QString error;
    if (!Sim.Start(0, &error)) {
        ADD_FAILURE() << "simulator: " << error.toStdString();
        return false;
    }
    Link.Open(QStringLiteral("127.0.0.1"), Sim.Port());
    if (!EventLoopUntil([&] { return Link.IsOpen(); })) {
        ADD_FAILURE() << "no connection to the simulator";
        return false;
    }
    return true;
}

void TWDBSimBench::Wire(TVLAction& AAction)
{
    WDB_Wire(Link, Results, AAction);
}

void TWDBSimBench::AddFault(LS::TFaultKind AKind, int ACommand, int ASkip, int ATimes, int AArg)
{
    const LS::TFault f = WDB_Fault(AKind, ACommand, ASkip, ATimes, AArg);
    fScripted.push_back(f);
    Sim.AddFault(f);
}

const LS::TFault* TWDBSimBench::Scripted(LS::TFaultKind AKind, int ACommand) const
{
    // A command of -1 in the fault matches every request. The first match in scripting order
    // supplies the argument.
    for (const LS::TFault& f : fScripted)
        if (f.Kind == AKind && (f.Command == -1 || f.Command == ACommand))
            return &f;
    return nullptr;
}

void TWDBSimBench::Expect(const LS::TRequest& ARequest)
{
    int64_t size = 0;
    switch (ARequest.Answer) {
    case LS::TAnswer::TKind::None: return;
    case LS::TAnswer::TKind::Ack:
    case LS::TAnswer::TKind::Nak: size = 1; break;
    // The frame adds 8 bytes, or 10 from an answer size of 1023 on: 1022 makes 1030 bytes, 1023
    // makes 1033.
    case LS::TAnswer::TKind::Packet: size = ARequest.AnswerSize + (ARequest.AnswerSize >= 1023 ? 10 : 8); break;
    }
    TDue due;
    due.AtMs = ARequest.ClockMs;
    if (HasFault(ARequest, "delay")) {
        const LS::TFault* f = Scripted(LS::TFaultKind::Delay, ARequest.Command);
        due.AtMs += f ? f->Arg : 0;
    }
    for (auto [name, kind] : {std::pair{"cut", LS::TFaultKind::CutFrame}, {"close", LS::TFaultKind::CloseMidReply}}) {
        if (!HasFault(ARequest, name))
            continue;
        const LS::TFault* f = Scripted(kind, ARequest.Command);
        // For a 108-byte answer an argument of 20 leaves 20 bytes, and none given leaves half, 54.
        // The minimum keeps an argument beyond the answer's length from promising bytes that do
        // not exist.
        size = std::min<int64_t>(size, f && f->Arg > 0 ? f->Arg : size / 2);
        due.Close = kind == LS::TFaultKind::CloseMidReply;
    }
    if (HasFault(ARequest, "trailing")) {
        const LS::TFault* f = Scripted(LS::TFaultKind::Trailing, ARequest.Command);
        // Added after the cut, so that the extra bytes count in full; at least one is expected.
        size += std::max(1, f ? f->Arg : 1);
    }
    due.Bytes = size;
    // The logger answers in order: an answer waits behind one held back.
    if (!fDue.empty())
        due.AtMs = std::max(due.AtMs, fDue.back().AtMs);
    fDue.push_back(due);
}

TWDBFeed TWDBSimBench::Feed(TVLAction& AAction)
{
    if (Line.Outstanding) {
        Line.Outstanding = false;
        if (!Sim.WaitForRequests(Line.RequestsBefore + 1, 10000)) {
            ADD_FAILURE() << "the logger did not receive the request of step " << AAction.Action;
            return TWDBFeed::Failed;
        }
        // Every request since the last one looked at: an action may have sent more than
        // one while the event loop ran.
        for (const LS::TRequest& r : Sim.Requests())
            if (r.Seq > fLastSeq) {
                Expect(r);
                fLastSeq = r.Seq;
            }
    }
    // What is due on the logger's clock has gone out.
    bool arrives = false;
    // fExpected is a running total over the whole connection, like Received(): a 1-byte answer
    // followed by a 38-byte one brings it to 39.
    while (!fDue.empty() && fDue.front().AtMs <= Sim.ClockMs()) {
        fExpected += fDue.front().Bytes;
        fClosing = fClosing || fDue.front().Close;
        fDue.pop_front();
        arrives = true;
    }
    // An earlier turn of the event loop may already have taken the bytes in. The arrives flag
    // still reports them as delivered then, so the timer does not fire over an answer that came.
    if (arrives || Received() < fExpected || (fClosing && !Disconnected)) {
        const int sends = Line.Sends;
        // The wait also ends when the action sends again or is no longer enabled. Bytes still owed
        // stay in fExpected, and the next call waits for them.
        if (!EventLoopUntil([&] {
                return (Received() >= fExpected && (!fClosing || Disconnected)) || Line.Sends != sends ||
                       !AAction.Enabled();
            })) {
            ADD_FAILURE() << "an answer the logger sent did not arrive (step " << AAction.Action << ", " << Received()
                          << " of " << fExpected << " bytes)";
            return TWDBFeed::Failed;
        }
        return TWDBFeed::Delivered;
    }
    // An answer due within the armed time-out comes in it: the logger's clock runs on
    // that far. Otherwise the time-out comes first, and the clock runs on by it.
    if (!fDue.empty() && Timer.IsActive() && fDue.front().AtMs - Sim.ClockMs() <= Timer.Interval()) {
        Sim.AdvanceClock(fDue.front().AtMs - Sim.ClockMs());
        return TWDBFeed::Delivered;
    }
    // Without FollowTimer and with no answer held back, the logger's clock stands still.
    if (Timer.IsActive() && (FollowTimer || !fDue.empty()))
        Sim.AdvanceClock(Timer.Interval());
    return TWDBFeed::NothingDue;
}

bool TWDBSimBench::Run(TVLAction& AAction, int AMaxSteps)
{
    return WDB_RunAction(AAction, Timer, AMaxSteps, "steps", [&] { return Feed(AAction); });
}

int TWDBSimBench::Pauses() const
{
    const std::vector<LS::TRequest> log = Sim.Requests();
    int n = 0;
    // The comparison adds 1 for each long gap, however long. The first request has none before it,
    // so fewer than two requests give 0.
    for (size_t i = 1; i < log.size(); ++i)
        n += log[i].ClockMs - log[i - 1].ClockMs >= WDB_PAUSE_MS;
    return n;
}

bool TWDBSimBench::StartAndRun(TVLAction& AAction, int AMaxSteps)
{
    AAction.Start();
    return Run(AAction, AMaxSteps);
}

std::string TWDBSimBench::Commands() const
{
    return WDB_Commands(Sim.Requests());
}
