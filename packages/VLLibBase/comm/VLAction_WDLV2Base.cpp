/*
 * Drives the actions of the logger: ExeHandler filters out stray events, hands the others to
 * Step() and runs on through further steps as long as they call GoTo(). Replies are matched to the
 * command last sent, and missing packets, a missing model or a closed connection end the action in
 * error.
 */
#include "VLAction_WDLV2Base.h"

TVLActionWDB::TVLActionWDB(const QString& AName) : TVLAction(AName) {}

int TVLActionWDB::ExeHandler(int AWhat)
{
    TVLAction::ExeHandler(AWhat);
    if (!Enabled())
        return Action;
    if (AWhat == ACTRES_START)
        fPausing = false;  // entered by a start or a retry
    // During a pause only the time-out reaches the step; other events are dropped.
    if (fPausing) {
        if (AWhat != ACTRES_TIMEOUT) {
            DropStray(AWhat);
            return Action;
        }
        fPausing = false;
    } else if ((AWhat == ACTRES_ACK || AWhat == ACTRES_NAK) && !StandsAlone()) {
        // A 0x15 or 0x06 inside the tail of a frame whose start was missed.
        DropStray(AWhat);
        return Action;
    }
    // The first step gets the real event, each one reached by GoTo() gets ACTRES_START. Clearing
    // fGoOn before each call ends the loop at the first step that waits.
    int what = AWhat;
    do {
        fGoOn = false;
        Step(what);
        what = ACTRES_START;
    } while (fGoOn && Enabled());
    fGoOn = false;
    return Action;
}

void TVLActionWDB::GoTo(int AStep)
{
    Action = AStep;
    fGoOn = true;
}

void TVLActionWDB::Retry(int AStep)
{
    // Cancels a GoTo() made earlier in the same step, which would otherwise run on straight after
    // the reset.
    fGoOn = false;
    Reset(AStep, SentCommand());
}

bool TVLActionWDB::IsAnswer(int AWhat) const
{
    // The sign is tested first because -1 cast to uint8_t would become 255 and pass for a command.
    return SentCommand() >= 0 && IsReply(AWhat, uint8_t(SentCommand()));
}

bool TVLActionWDB::Stored(const TWDBReply& AReply)
{
    if (!AReply)
        TraceIt(VL_TRACE_DETAIL, QStringLiteral("%1: reply refused at step %2: %3")
                                     .arg(Name)
                                     .arg(Action)
                                     .arg(QString::fromLatin1(AReply.Why)));
    else if (*AReply.Note)
        TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: at step %2: %3")
                                    .arg(Name)
                                    .arg(Action)
                                    .arg(QString::fromLatin1(AReply.Note)));
    return AReply.Ok;
}

bool TVLActionWDB::CanRun(const TVLTarget_WDLV2* ATarget)
{
    if (ATarget && CanRun())
        return true;
    if (Enabled()) {
        TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: not set up (model or packets missing)").arg(Name));
        TerminateError(0);
    }
    return false;
}

bool TVLActionWDB::CanRun()
{
    if (SPkt && RPkt)
        return true;
    if (Enabled()) {
        TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: not set up (packets missing)").arg(Name));
        TerminateError(0);
    }
    return false;
}

void TVLActionWDB::ConnectionClosed()
{
    if (!Enabled())
        return;
    TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: connection closed at step %2").arg(Name).arg(Action));
    fGoOn = false;
    TerminateError(WDB_INFO_DISCONNECTED);
}
