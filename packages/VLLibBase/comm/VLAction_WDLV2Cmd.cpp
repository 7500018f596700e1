/*
 * Two short step machines: one arms a timer and ends on whatever event follows, the other sends a
 * ready-made request and ends on any reply.
 */
#include "VLAction_WDLV2Cmd.h"

#include <algorithm>

TVLDelayWDB::TVLDelayWDB(const QString& AName) : TVLActionWDB(AName) {}

void TVLDelayWDB::Step(int AWhat)
{
    switch (Action) {
    case 0:
        SetTimerTo(std::max(fDelay, WDB_DELAY_MIN_MS), 1);
        break;
    case 1:
        TerminateOK(0);
        break;
    }
}

TVLCmdWDB::TVLCmdWDB(const QString& AName) : TVLActionWDB(AName) {}

void TVLCmdWDB::Step(int AWhat)
{
    switch (Action) {
    case 0:
        if (!CanRun())
            return;
        NameOfAction = Name;
        // SPkt goes out as it stands, so a retry repeats the same request.
        SendTo(fDelay > 0 ? fDelay : WDB_CMD_MIN_TIMEOUT_MS, 1);
        break;
    case 1:
        if (AWhat == ACTRES_PKT || AWhat == ACTRES_ACK || AWhat == ACTRES_NAK)
            TerminateOK(0);
        else if (AWhat == ACTRES_TIMEOUT)
            Retry(0);
        break;
    }
}
