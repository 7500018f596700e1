/*
 * Polls the logger through a chain of request and reply steps and stores each answer in the target
 * model. Older loggers are asked for their status, then their probe identities, then the recording
 * state; a port whose identity differs is read again with four requests. Third-generation loggers
 * get one combined status request instead. Both paths may branch into ReadCtrl for the control
 * programs and meet at a common end, which remembers the recording state for the next poll. Count
 * is shared: it numbers ports first and control programs later. A reply that cannot be used sends
 * the poll back to its first step.
 */
#include "VLAction_WDLV2Status.h"

#include "VLDecl_WDLV2.h"
#include "VLMake_WDLV2.h"
#include "VLTarget_WDLV2.h"

namespace {

constexpr int TMO_STATUS = 5000;
constexpr int TMO_STATUS_REC = 5500;

// The steps; a step named _REPLY waits for the answer to the request before it.
enum : int {
    // Loggers before the third generation: status, then the probe comparison ...
    ST_STATUS = 0,
    ST_STATUS_REPLY = 1,
    ST_PORTS = 10,
    ST_PORTS_REPLY = 11,
    ST_PORT = 12,  // a changed port read again
    ST_PORT_REPLY = 13,
    ST_PORT_STATUS = 14,
    ST_PORT_STATUS_REPLY = 15,
    ST_PORT_SENSORS = 16,
    ST_PORT_SENSORS_REPLY = 17,
    ST_PORT_OPTIONS = 18,
    ST_PORT_OPTIONS_REPLY = 19,
    ST_PORT_NEXT = 20,
    // ... then the recording
    ST_REC_STATUS = 50,
    ST_REC_STATUS_REPLY = 51,
    ST_CTRL_CHECK = 52,
    // Third generation
    ST_KRV_STATUS = 300,
    ST_KRV_STATUS_REPLY = 301,
    ST_KRV_CTRL_CHECK = 310,
};

// The control-program reads: request, counts, program request, program reply.
constexpr int CTRL_OLDER = 60;
constexpr int CTRL_THIRD = 311;
constexpr int END_OLDER = 100;
constexpr int END_THIRD = 320;

}  // namespace

TVLStatusWDB::TVLStatusWDB(const QString& AName) : TVLActionWDB(AName) {}

void TVLStatusWDB::DoPBi8144Changed(int AAction, int AInfo)
{
    if (OnPBi8144Changed)
        OnPBi8144Changed(this, AAction, AInfo);
}

void TVLStatusWDB::DoPBSerChanged(int AAction, int AInfo)
{
    if (OnPBSerChanged)
        OnPBSerChanged(this, AAction, AInfo);
}

void TVLStatusWDB::DoCtrlChanged(int AAction, int AInfo)
{
    if (OnCtrlChanged)
        OnCtrlChanged(this, AAction, AInfo);
}

// Requests add up as bits until the next comparison of the ports. RecheckPort(2) sets 1 << 2 = 4,
// and a following RecheckPort(0) makes it 5. A negative number sets the bit of each port, and one
// at or above WDL_MAX_PB is ignored.
void TVLStatusWDB::RecheckPort(int APort)
{
    if (APort < 0)
        fRecheck = (1u << WDL_MAX_PB) - 1;
    else if (APort < WDL_MAX_PB)
        fRecheck |= 1u << APort;
}

// One reason is enough to read the programs: the logger's own change flag, a recording state other
// than the remembered one, or a request by the program. The status must have been stored before
// this is asked, since two of the reasons come from it.
bool TVLStatusWDB::CtrlCheck() const
{
    const TVLTarget_WDLV2& t = *fTarget;
    return ((t.STATUS.iFlags >> WDBB_FLAG_CTRL_CHANGED) & 1) != 0 || t.STATUS.iRecStatus != OldRecStatus ||
           fDoCtrlUpdate;
}

void TVLStatusWDB::Step(int AWhat)
{
    // ReadCtrl owns four steps from each base, 60 to 63 and 311 to 314. They are taken out before
    // the switch, so a step constant placed inside these ranges would never reach its case.
    if (Action >= CTRL_OLDER && Action < CTRL_OLDER + 4) {
        ReadCtrl(AWhat, CTRL_OLDER, END_OLDER);
        return;
    }
    if (Action >= CTRL_THIRD && Action < CTRL_THIRD + 4) {
        ReadCtrl(AWhat, CTRL_THIRD, END_THIRD);
        return;
    }
    switch (Action) {
    case ST_STATUS:
        if (!CanRun(fTarget))
            return;
        // A retry also comes back here, so the path is chosen anew from the model on each attempt.
        if (fTarget->MAIN.bV3xx) {
            GoTo(ST_KRV_STATUS);
        } else {
            MakeWDBCmd(*SPkt, WDCB_STATUS_WDL);
            SendTo(TMO_STATUS, ST_STATUS_REPLY);
        }
        break;
    case ST_STATUS_REPLY:
        // The packet is parsed only after IsAnswer has accepted the result, because && stops at
        // the first false. Keep this order in all reply steps.
        if (IsAnswer(AWhat) && Stored(GetWDBStatusWDL(*RPkt, *fTarget)))
            PauseTo(ST_PORTS);
        else
            Retry(ST_STATUS);
        break;
    case ST_PORTS:
        // Without probe ports there is nothing to compare, and the poll goes straight on to the
        // recording.
        if (fTarget->NumOfPB() == 0) {
            GoTo(ST_REC_STATUS);
        } else {
            MakeWDBCmd(*SPkt, WDCB_STATUS_PB_ALL);
            SendTo(TMO_STATUS, ST_PORTS_REPLY);
        }
        break;
    case ST_PORTS_REPLY: {
        if (!IsAnswer(AWhat)) {
            Retry(ST_STATUS);
            break;
        }
        TWDBProbeIds ids;
        if (!Stored(GetWDBStatusPBAll(*RPkt, ids))) {
            Retry(ST_STATUS);
            break;
        }
        bool any = false;
        for (int p = 0; p < WDL_MAX_PB; ++p) {
            const TPbWDL& port = fTarget->PB[size_t(p)];
            // A differing type or serial number marks the port. A recheck bit counts only below
            // NumOfPB: with bit value 4 and three ports, (4 >> 2) & 1 = 1 marks port 2, while with
            // two ports it marks none.
            const bool changed = ids.TypeID[size_t(p)] != port.iTypeID || ids.SerialID[size_t(p)] != port.iSerialID ||
                                 (p < fTarget->NumOfPB() && ((fRecheck >> p) & 1) != 0);
            fTarget->PB_BAK[size_t(p)] = changed;
            any = any || changed;
        }
        fRecheck = 0;
        // While a recording exists the ports stay as they were programmed.
        if (any && fTarget->STATUS.iRecStatus < WDDB_REC_PROGRAMMED) {
            // The walk over the ports starts at 0; ST_PORT then skips the unmarked ones.
            Count = 0;
            PauseTo(ST_PORT);
        } else {
            PauseTo(ST_REC_STATUS);
        }
        break;
    }
    case ST_PORT:
        if (!fTarget->PB_BAK[size_t(Count)]) {
            GoTo(ST_PORT_NEXT);
        } else {
            // The port is emptied before its first request, so the replies that follow do not mix
            // with values of the previous probe.
            fTarget->PB[size_t(Count)].Clear();
            MakeWDBCmdParamChn(*SPkt, WDCB_PRBOPTION_READ_PB, quint8(Count));
            SendTo(TMO_STATUS, ST_PORT_REPLY);
        }
        break;
    case ST_PORT_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBPrbOptionPB(*RPkt, *fTarget, Count)))
            PauseTo(ST_PORT_STATUS);
        else
            Retry(ST_STATUS);
        break;
    case ST_PORT_STATUS:
        MakeWDBCmdParamChn(*SPkt, WDCB_STATUS_PB, quint8(Count));
        SendTo(TMO_STATUS, ST_PORT_STATUS_REPLY);
        break;
    case ST_PORT_STATUS_REPLY:
        if (AWhat == ACTRES_NAK) {
            // No probe on the port any more: the program learns it at once.
            const int port = Count;
            // Count is copied first and the event raised last, after the next step has been
            // chosen. Keep this order, so that the handler does not run in the middle of a port.
            PauseTo(ST_PORT_NEXT);
            DoPBi8144Changed(ST_PORT_STATUS_REPLY, port);
        } else if (IsAnswer(AWhat) && Stored(GetWDBStatusPB(*RPkt, *fTarget, Count))) {
            PauseTo(ST_PORT_SENSORS);
        } else {
            Retry(ST_STATUS);
        }
        break;
    case ST_PORT_SENSORS:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENDATA_PB, quint8(Count));
        SendTo(TMO_STATUS, ST_PORT_SENSORS_REPLY);
        break;
    case ST_PORT_SENSORS_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBSenDataPB(*RPkt, *fTarget, Count)))
            PauseTo(ST_PORT_OPTIONS);
        else
            Retry(ST_STATUS);
        break;
    case ST_PORT_OPTIONS:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENOPTION_READ_PB, quint8(Count));
        SendTo(TMO_STATUS, ST_PORT_OPTIONS_REPLY);
        break;
    case ST_PORT_OPTIONS_REPLY:
        // This is the fourth and last reply of a port, and only here is a port that still has a
        // probe reported as changed.
        if (IsAnswer(AWhat) && Stored(GetWDBSenOptionPB(*RPkt, *fTarget, Count, TWDBRefCopy::Always))) {
            const int port = Count;
            PauseTo(ST_PORT_NEXT);
            DoPBi8144Changed(ST_PORT_OPTIONS_REPLY, port);
        } else {
            Retry(ST_STATUS);
        }
        break;
    case ST_PORT_NEXT:
        // With three ports and only port 1 marked, Count runs 0, 1, 2 and requests go out for 1
        // alone; at 3 the poll moves on to the recording.
        ++Count;
        GoTo(Count < fTarget->NumOfPB() ? ST_PORT : ST_REC_STATUS);
        break;
    case ST_REC_STATUS:
        // Below WDDB_REC_PROGRAMMED there is no recording to ask about, so the recording status
        // and the control programs are both skipped.
        if (fTarget->STATUS.iRecStatus < WDDB_REC_PROGRAMMED) {
            GoTo(END_OLDER);
        } else {
            MakeWDBCmd(*SPkt, WDCB_STATUS_REC);
            SendTo(TMO_STATUS_REC, ST_REC_STATUS_REPLY);
        }
        break;
    case ST_REC_STATUS_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBStatusRec(*RPkt, *fTarget)))
            PauseTo(ST_CTRL_CHECK);
        else
            Retry(ST_STATUS);
        break;
    case ST_CTRL_CHECK:
        GoTo(CtrlCheck() ? CTRL_OLDER : END_OLDER);
        break;
    case END_OLDER:
    case END_THIRD:
        // The state is remembered on both paths, also when no program was read, so that CtrlCheck
        // in the next poll compares with this one.
        OldRecStatus = fTarget->STATUS.iRecStatus;
        TerminateOK(0);
        break;
    case ST_KRV_STATUS:
        // Main and recording status come in one reply, so this path needs no separate recording
        // request.
        MakeWDBKrvStatus(*SPkt, WDBB_STATUS_MAIN | WDBB_STATUS_REC, 0);
        SendTo(TMO_STATUS, ST_KRV_STATUS_REPLY);
        break;
    case ST_KRV_STATUS_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBKrvStatus(*RPkt, *fTarget)))
            PauseTo(ST_KRV_CTRL_CHECK);
        else
            Retry(ST_STATUS);
        break;
    case ST_KRV_CTRL_CHECK:
        // As on the older loggers: without a recording there are no programs to ask for
        // (the logger would refuse them, and the poll would fail).
        GoTo(fTarget->STATUS.iRecStatus >= WDDB_REC_PROGRAMMED && CtrlCheck() ? CTRL_THIRD : END_THIRD);
        break;
    }
}

void TVLStatusWDB::ReadCtrl(int AWhat, int ABase, int AEnd)
{
    TVLTarget_WDLV2& t = *fTarget;
    // The step the events name: 63 on the older loggers, 314 on the third generation.
    const int reported = ABase + 3;
    // The steps are counted from the base, so one body serves both generations: Action 62 and
    // Action 313 both give 2.
    switch (Action - ABase) {
    case 0:
        OldRecStatus = t.STATUS.iRecStatus;
        fDoCtrlUpdate = false;
        Count = 0;
        MakeWDBCmd(*SPkt, WDCB_RECDATA_READ);
        SendTo(TMO_STATUS, ABase + 1);
        break;
    case 1:
        if (IsAnswer(AWhat) && Stored(GetWDBRecDataCounts(*RPkt, t))) {
            Count = 0;
            PauseTo(ABase + 2);
        } else {
            Retry(ST_STATUS);
        }
        break;
    case 2:
        MakeWDBCtrlRead(*SPkt, quint8(Count));
        SendTo(TMO_STATUS, ABase + 3);
        break;
    case 3:
        // A NAK is taken as the end of the list, not as a failure: the poll goes on to its end and
        // the change is still reported.
        if (AWhat == ACTRES_NAK) {
            PauseTo(AEnd);
            DoCtrlChanged(reported, 0);
        } else if (IsAnswer(AWhat) && Stored(GetWDBCtrl(*RPkt, t, Count))) {
            ++Count;
            // With three programs Count reaches 1 and 2 and asks again, then 3 ends the reading
            // with a single event. The second limit stops it at MAX_CONTROL_WDL, whatever number
            // the logger announced.
            if (Count >= t.READ.iNumOfCtrl || Count >= MAX_CONTROL_WDL) {
                PauseTo(AEnd);
                DoCtrlChanged(reported, 0);
            } else {
                PauseTo(ABase + 2);
            }
        } else {
            Retry(ST_STATUS);
        }
        break;
    }
}
