/*
 * Runs one logger action against the simulated logger without a socket or real waiting. A request
 * that the action sends goes through the scripted line to the device, whose answer is only
 * collected there; the run loop hands it to the link in a later round, which may make the action
 * send its next request. When nothing is collected, the loop fires the manual timer instead. The
 * end events of the action are written as short texts into a result list that the tests compare.
 * An action has to be wired before it is started.
 */
#include "WDBBench.h"

#include <gtest/gtest.h>

#include "LoggerSimFrame.h"

// ------------------------------------------------------------- TWDBScriptedLine

int TWDBScriptedLine::Send(const uint8_t* ABuf, int ALen)
{
    if (Closed) {
        ++Refused;
        return -1;
    }
    // The reader is a member and the loop takes out whole frames, so one send may hold several
    // requests, or a request may be spread over several sends.
    fReader.Feed(QByteArray(reinterpret_cast<const char*>(ABuf), ALen));
    while (std::optional<LS::TFrame> frame = fReader.Next()) {
        LS::TDelivery d = Device.Handle(*frame);
        if (Override) {
            if (std::optional<QByteArray> bytes = Override(*frame)) {
                Pending += *bytes;
                continue;
            }
        }
        if (!d.Send)
            continue;
        // An answer delayed past the armed time-out comes too late for this request.
        const int wait = Timer && Timer->IsActive() ? Timer->Interval() : 0;
        if (d.DelayMs > wait)
            continue;
        QByteArray bytes = d.Bytes;
        // A negative value means not set. A close takes precedence over a cut, and CloseAfter 0
        // closes the line without a single answer byte.
        if (d.CloseAfter >= 0) {
            bytes.truncate(d.CloseAfter);
            ClosePending = true;
        } else if (d.CutAfter >= 0) {
            bytes.truncate(d.CutAfter);
        }
        Pending += bytes;
    }
    return ALen;
}

QByteArray TWDBScriptedLine::Packet(uint8_t ACmd, const QByteArray& APayload) const
{
    return LS::EncodeFrame(ACmd, APayload, Device.Model.TypeID, Device.Model.SerialID);
}

QByteArray TWDBScriptedLine::Nak()
{
    return QByteArray(1, char(LS::FRAME_NAK));
}

QByteArray TWDBScriptedLine::Ack()
{
    return QByteArray(1, char(LS::FRAME_ACK));
}

// -------------------------------------------------------------------- TWDBBench

TWDBBench::TWDBBench() : Target(std::make_unique<TVLTarget_WDLV2>())
{
    Link.SetTimer(&Timer);
    Link.OnLineLost = [this](TVLDeviceLink*, const QString&) { Results.push_back("disconnect"); };
    Line.Timer = &Timer;
}

void TWDBBench::Wire(TVLAction& AAction)
{
    WDB_Wire(Link, Results, AAction);
}

bool TWDBBench::Run(TVLAction& AAction, int AMaxEvents)
{
    return WDB_RunAction(AAction, Timer, AMaxEvents, "events", [&] {
        if (Line.Pending.isEmpty() && !Line.ClosePending)
            return TWDBFeed::NothingDue;
        // Copied and emptied before the feed, because Feed can make the action send its next
        // request, whose answer is added to Pending. Clearing afterwards would lose that answer.
        const QByteArray bytes = Line.Pending;
        Line.Pending.clear();
        Link.Feed(reinterpret_cast<const uint8_t*>(bytes.constData()), int(bytes.size()));
        if (Line.ClosePending) {
            // The close follows the feed, so the bytes sent before it still reach the link. Closed
            // is set before the loss is reported, so that anything sent in reaction is refused.
            Line.ClosePending = false;
            Line.Closed = true;
            Link.ReportLineLost(QStringLiteral("the logger closed the connection"));
        }
        return TWDBFeed::Delivered;
    });
}

bool TWDBBench::StartAndRun(TVLAction& AAction, int AMaxEvents)
{
    AAction.Start();
    return Run(AAction, AMaxEvents);
}

void TWDBBench::RunBefore(TVLAction& AAction)
{
    ASSERT_TRUE(StartAndRun(AAction));
    // rfind with position 0 tests whether the last result begins with "ok"; earlier resets do not
    // matter, as long as the action ended well.
    ASSERT_EQ(Results.back().rfind("ok", 0), 0u) << WDB_Join(Results);
    Results.clear();
    ClearRequests();
}

std::string TWDBBench::Commands() const
{
    return WDB_Commands(Line.Device.Log.Entries());
}

void TWDBBench::AddFault(LS::TFaultKind AKind, int ACommand, int ASkip, int ATimes, int AArg)
{
    Line.Device.Faults.Add(WDB_Fault(AKind, ACommand, ASkip, ATimes, AArg));
}

std::string WDB_Join(const std::vector<std::string>& AParts)
{
    std::string s;
    for (const std::string& p : AParts)
        s += (s.empty() ? "" : " ") + p;
    return s;
}

std::string WDB_Commands(const std::vector<LS::TRequest>& ARequests)
{
    std::vector<std::string> parts;
    for (const LS::TRequest& r : ARequests)
        parts.push_back(std::to_string(r.Command));
    return WDB_Join(parts);
}

void WDB_Wire(TVLDeviceLink& ALink, std::vector<std::string>& AResults, TVLAction& AAction)
{
    ALink.Add(AAction);
    // The handlers keep a reference to the caller's list, which must outlive the events of the
    // action.
    std::vector<std::string>& results = AResults;
    AAction.OnActionOK = [&results](TVLAction*, int step, int info) {
        results.push_back("ok " + std::to_string(step) + " " + std::to_string(info));
    };
    AAction.OnActionError = [&results](TVLAction*, int step, int info) {
        results.push_back("error " + std::to_string(step) + " " + std::to_string(info));
    };
    AAction.OnActionReset = [&results](TVLAction*, int step, int credit) {
        results.push_back("reset " + std::to_string(step) + " " + std::to_string(credit));
    };
}

LS::TFault WDB_Fault(LS::TFaultKind AKind, int ACommand, int ASkip, int ATimes, int AArg)
{
    LS::TFault f;
    f.Kind = AKind;
    f.Command = ACommand;
    f.Skip = ASkip;
    f.Times = ATimes;
    f.Arg = AArg;
    return f;
}

bool WDB_RunAction(TVLAction& AAction, TVLManualTimer& ATimer, int AMax, const char* AUnit,
                   const std::function<TWDBFeed()>& AFeed)
{
    // A delivery and a fired time-out each use up one round, so AMax also stops an action that
    // keeps sending and never ends.
    for (int i = 0; i < AMax && AAction.Enabled(); ++i) {
        const TWDBFeed fed = AFeed();
        if (fed == TWDBFeed::Failed)
            return false;
        if (fed == TWDBFeed::Delivered)
            continue;
        // Fire returns false when no time-out is armed; nothing could then wake the action, so the
        // run fails here instead of using up its rounds.
        if (!ATimer.Fire()) {
            ADD_FAILURE() << "the action waits at step " << AAction.Action << " with nothing due and no time-out";
            return false;
        }
    }
    if (AAction.Enabled())
        ADD_FAILURE() << "the action still runs after " << AMax << " " << AUnit << ", at step " << AAction.Action;
    return !AAction.Enabled();
}
