/*
 * Polls the current channel values as a state machine: Step sends a request, names the step that
 * is to take the reply, and judges the outcome there. Step 0 picks the route: step 60 takes the
 * content-block reply, step 50 the all-values reply, and steps 10 to 32 go through the channel
 * classes one after the other until step 40 ends the poll. On that last route iCount is the port
 * counter shared by steps 30 to 32 and NextPort. Steps 32 and 50 compare the number of probe
 * values with the model before they store anything.
 */
#include "VLAction_WDLV2Value.h"

#include "VLDecl_WDLV2.h"
#include "VLMake_WDLV2.h"
#include "VLTarget_WDLV2.h"

namespace {

constexpr int TMO_BLOCK = 8000;
constexpr int TMO_CHANNEL = 5000;

}  // namespace

TVLValueWDB::TVLValueWDB(const QString& AName) : TVLActionWDB(AName) {}

void TVLValueWDB::NextPort()
{
    // With three ports, counts 1 and 2 lead back to step 31, and 3 ends the port loop at step 40.
    ++iCount;
    PauseTo(iCount < fTarget->NumOfPB() ? 31 : 40);
}

bool TVLValueWDB::ProbeChanged(int APort)
{
    // With -1 the sensors of all ports add up: ports of 2 and 3 sensors give 5, while APort 1
    // gives just 3.
    int known = 0;
    for (int p = 0; p < fTarget->NumOfPB(); ++p)
        if (APort < 0 || p == APort)
            known += fTarget->PB[size_t(p)].PolledSen();
    const int got = GetWDBProbeValueCount(*RPkt, *fTarget, APort);
    // A negative count is not taken for a changed probe; the caller goes on to its storing call
    // and retries if that fails.
    if (got < 0 || got == known)
        return false;
    TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: at step %2: %3 probe values for %4 sensors of %5, nothing stored")
                                .arg(Name)
                                .arg(Action)
                                .arg(got)
                                .arg(known)
                                .arg(APort < 0 ? QStringLiteral("the ports") : QStringLiteral("port %1").arg(APort)));
    return true;
}

void TVLValueWDB::DoProbeChanged(int APort)
{
    if (OnProbeChanged)
        OnProbeChanged(this, Action, APort);
}

void TVLValueWDB::Step(int AWhat)
{
    switch (Action) {
    case 0: {
        if (!CanRun(fTarget))
            return;
        const TVLTarget_WDLV2& t = *fTarget;
        if (t.MAIN.bV3xx) {
            const quint8 groups = quint8((t.NumOfAI() > 0 ? WDBB_VALUES_AI : 0) |
                                         (t.NumOfDI() > 0 ? WDBB_VALUES_DI : 0) |
                                         (t.NumOfPB() > 0 ? WDBB_VALUES_PB : 0));
            MakeWDBKrvValue(*SPkt, groups, WDBB_VALUE_DIGITAL, WDBB_VALUE_DIGITAL, WDBB_VALUE_DIGITAL, 0, 0);
            SendTo(TMO_BLOCK, 60);
        } else if (t.MAIN.bCanDoXL && fUseXL) {
            MakeWDBCmd(*SPkt, WDCB_SENVALUE_ALL);
            SendTo(TMO_BLOCK, 50);
        } else {
            PauseTo(10);
        }
        break;
    }
    case 10:
        if (fTarget->NumOfAI() == 0) {
            GoTo(20);
        } else {
            MakeWDBCmd(*SPkt, WDCB_SENVALUE_AI);
            SendTo(TMO_CHANNEL, 11);
        }
        break;
    case 11:
        if (IsAnswer(AWhat) && Stored(GetWDBSenValueAI(*RPkt, *fTarget, TWDBValueRule::Limit16)))
            PauseTo(20);
        else
            Retry(0);
        break;
    case 20:
        if (fTarget->NumOfDI() == 0) {
            GoTo(30);
        } else {
            MakeWDBCmd(*SPkt, WDCB_SENVALUE_DI);
            SendTo(TMO_CHANNEL, 21);
        }
        break;
    case 21:
        if (IsAnswer(AWhat) && Stored(GetWDBSenValueDI(*RPkt, *fTarget)))
            PauseTo(30);
        else
            Retry(0);
        break;
    case 30:
        // Reset here and not in NextPort, so that a poll that starts over begins with port 0
        // again.
        iCount = 0;
        GoTo(fTarget->NumOfPB() == 0 ? 40 : 31);
        break;
    case 31:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENVALUE_PB, quint8(iCount));
        SendTo(TMO_CHANNEL, 32);
        break;
    case 32:
        // A port without a probe refuses the request.
        if (AWhat == ACTRES_NAK) {
            NextPort();
        } else if (IsAnswer(AWhat) && ProbeChanged(iCount)) {
            const int port = iCount;
            DoProbeChanged(port);
            NextPort();
        } else if (IsAnswer(AWhat) && Stored(GetWDBSenValuePB(*RPkt, *fTarget, iCount, TWDBValueRule::Limit16))) {
            NextPort();
        } else {
            Retry(0);
        }
        break;
    case 40:
        TerminateOK(0);
        break;
    case 50:
        // The reply is stored as a whole or not at all, so here a changed probe also leaves the AI
        // and DI values as they were.
        if (IsAnswer(AWhat) && ProbeChanged(-1)) {
            DoProbeChanged(-1);
            TerminateOK(0);
        } else if (IsAnswer(AWhat) && Stored(GetWDBSenValueAll(*RPkt, *fTarget))) {
            TerminateOK(0);
        } else {
            Retry(0);
        }
        break;
    case 60:
        if (IsAnswer(AWhat) && Stored(GetWDBKrvValue(*RPkt, *fTarget)))
            TerminateOK(0);
        else
            Retry(0);
        break;
    }
}
