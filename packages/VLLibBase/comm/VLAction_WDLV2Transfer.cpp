#include "VLAction_WDLV2Transfer.h"

void TVLTransferWDB::Ask(int ATimeout, int AStep)
{
    fWaitMs = ATimeout;
    SendTo(ATimeout, AStep);
}

bool TVLTransferWDB::IsLateReply(int AWhat)
{
    if (AWhat != ACTRES_PKT || !RPkt || RPkt->What != TVLPktType::pkData || SentCommand() < 0 ||
        RPkt->GetCommand() == SentCommand())
        return false;
    TraceIt(VL_TRACE_DETAIL, QStringLiteral("%1: late reply %2 dropped at step %3")
                                 .arg(Name)
                                 .arg(RPkt->GetCommand())
                                 .arg(Action));
    // The detector takes the next frame only once the packet is cleared.
    RPkt->Clear();
    SetTimer(fWaitMs);
    return true;
}
