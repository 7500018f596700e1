#include "WDBSimBench.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

#include "WDBBench.h"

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
    return ARequest.Faults.split(' ', Qt::SkipEmptyParts).contains(QLatin1String(AName));
}

}  // namespace

int TWDBSimLine::Send(const uint8_t* ABuf, int ALen)
{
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
    for (const LS::TFault& f : fScripted)
        if (f.Kind == AKind && (f.Command == -1 || f.Command == ACommand))
            return &f;
    return nullptr;
}

int64_t TWDBSimBench::DueBytes(const LS::TRequest& ARequest, bool& AClose)
{
    AClose = false;
    int64_t size = 0;
    switch (ARequest.Answer) {
    case LS::TAnswer::TKind::None: return -1;
    case LS::TAnswer::TKind::Ack:
    case LS::TAnswer::TKind::Nak: size = 1; break;
    case LS::TAnswer::TKind::Packet: size = ARequest.AnswerSize + (ARequest.AnswerSize >= 1023 ? 10 : 8); break;
    }
    // The logger answers in order: behind an answer held back past its time-out nothing
    // more comes (the logger's clock does not run on).
    if (fBlocked)
        return -1;
    if (HasFault(ARequest, "delay")) {
        // An answer due within the armed time-out arrives in it: the logger's clock
        // runs on that long. A later one misses its request and holds up the line.
        const LS::TFault* f = Scripted(LS::TFaultKind::Delay, ARequest.Command);
        const int delay = f ? f->Arg : 0;
        if (!Timer.IsActive() || delay > Timer.Interval()) {
            fBlocked = true;
            return -1;
        }
        Sim.AdvanceClock(delay);
    }
    for (auto [name, kind] : {std::pair{"cut", LS::TFaultKind::CutFrame}, {"close", LS::TFaultKind::CloseMidReply}}) {
        if (!HasFault(ARequest, name))
            continue;
        const LS::TFault* f = Scripted(kind, ARequest.Command);
        size = std::min<int64_t>(size, f && f->Arg > 0 ? f->Arg : size / 2);
        AClose = kind == LS::TFaultKind::CloseMidReply;
    }
    return size;
}

bool TWDBSimBench::Run(TVLAction& AAction, int AMaxSteps)
{
    return WDB_RunAction(AAction, Timer, AMaxSteps, "steps", [&] {
        if (!Line.Outstanding)
            return TWDBFeed::NothingDue;
        Line.Outstanding = false;
        if (!Sim.WaitForRequests(Line.RequestsBefore + 1, 10000)) {
            ADD_FAILURE() << "the logger did not receive the request of step " << AAction.Action;
            return TWDBFeed::Failed;
        }
        const LS::TRequest request = Sim.Requests().back();
        bool close = false;
        const int64_t due = DueBytes(request, close);
        if (due <= 0)
            return TWDBFeed::NothingDue;
        const int64_t until = Line.ReceivedBefore + due;
        const int sends = Line.Sends;
        if (!EventLoopUntil([&] {
                return (Received() >= until && (!close || Disconnected)) || Line.Sends != sends || !AAction.Enabled();
            })) {
            ADD_FAILURE() << "an answer the logger sent did not arrive (step " << AAction.Action << ")";
            return TWDBFeed::Failed;
        }
        return TWDBFeed::Delivered;
    });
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
