/*
 * Passes transfer requests on to SendTo and drops a data packet whose command differs from the one
 * sent.
 */
#include "VLAction_WDLV2Transfer.h"

void TVLTransferWDB::Ask(int ATimeout, int AStep)
{
    SendTo(ATimeout, AStep);
}

bool TVLTransferWDB::IsLateReply(int AWhat)
{
    if (AWhat != ACTRES_PKT || !RPkt || RPkt->What != TVLPktType::pkData || SentCommand() < 0 ||
        RPkt->GetCommand() == SentCommand())
        return false;
    DropStray(AWhat);
    return true;
}
