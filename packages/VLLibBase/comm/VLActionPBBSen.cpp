/*
 * Runs two request-and-reply dialogues as state machines: each call takes one event, Action
 * selects the step, and a step sends a request or arms a wait and names the step that gets the
 * next event. The query empties the target, then fills it from the identity, version, status and
 * channel replies in that order. The raw-value poll writes into the channels the target already
 * holds, so their number must be known before it starts.
 */
#include "VLActionPBBSen.h"

#include "VLFormat.h"

namespace {

// The steps of the calibration query; a step named _REPLY waits for the answer to the
// request before it.
enum : int {
    QS_WAKE_UP = 0,
    QS_ID = 1,
    QS_ID_REPLY = 2,
    QS_VERSION_REPLY = 3,
    QS_STATUS_REPLY = 4,
    QS_SENSORS = 5,
    QS_SENSORS_REPLY = 6,
};

// The steps of the raw-value poll.
enum : int { VS_WAKE_UP = 0, VS_VALUES = 1, VS_VALUES_REPLY = 2 };

}  // namespace

// ---------------------------------------------------------------- TVLQuerySenPBB

int TVLQuerySenPBB::ExeHandler(int AWhat)
{
    if (!HandlerReady(AWhat))
        return Action;
    TVLTarget& t = *fTarget;
    switch (Action) {
    case QS_WAKE_UP:
        if (!StepEntered(AWhat))
            break;
        NameOfAction = Name;
        // A retry from the wake-up passes here too, so each attempt fills an empty model instead
        // of one half filled by the attempt before.
        t.Clear();
        fEndedAtStatus = false;
        WakeUpTo(1000, QS_ID);
        break;
    case QS_ID:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_GET_ID, 1000, QS_ID_REPLY);
        break;
    case QS_ID_REPLY:
        // Only this reply is checked without the serial id: the model was just cleared, and
        // GetIdentity supplies the id that IsProbeReply compares from the next step on.
        if (IsReply(AWhat, PBCB_GET_ID) && PBBReply::GetIdentity(*RPkt, t.MAIN))
            SendCmdTo(PBCB_VERSION, 2000, QS_VERSION_REPLY);
        else
            Unexpected();
        break;
    case QS_VERSION_REPLY:
        if (IsProbeReply(AWhat, PBCB_VERSION) && PBBReply::GetVersion(*RPkt, t.MAIN))
            SendCmdTo(PBCB_STATUS, 2000, QS_STATUS_REPLY);
        else
            Unexpected();
        break;
    case QS_STATUS_REPLY:
        if (!IsProbeReply(AWhat, PBCB_STATUS) || !PBBReply::GetStatus(*RPkt, t)) {
            Unexpected();
        } else if (EndWhenRecording && t.STATUS.iRecStatus >= PBDB_REC_WAITING) {
            fEndedAtStatus = true;
            TerminateOK(0);
        } else {
            SetTimerTo(t.STATUS.iRecStatus < PBDB_REC_PROGRAMMED ? 1000 : 100, QS_SENSORS);
        }
        break;
    case QS_SENSORS:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_SENSOR_ALL, 3000, QS_SENSORS_REPLY);
        break;
    case QS_SENSORS_REPLY:
        if (IsProbeReply(AWhat, PBCB_SENSOR_ALL) && PBBReply::GetSensors(*RPkt, t))
            TerminateOK(0);
        else
            Unexpected();
        break;
    default:
        TerminateError(0);
        break;
    }
    return Action;
}

// ---------------------------------------------------------------- TVLValueSenPBB

int TVLValueSenPBB::ExeHandler(int AWhat)
{
    if (!HandlerReady(AWhat))
        return Action;
    switch (Action) {
    case VS_WAKE_UP:
        if (!StepEntered(AWhat))
            break;
        NameOfAction = Name;
        WakeUpTo(1000, VS_VALUES);
        break;
    case VS_VALUES:
        if (!StepEntered(AWhat))
            break;
        // Without channels there is nothing to ask for: the poll ends OK and OnValue is not
        // called.
        if (NumOfSen() == 0)
            TerminateOK(0);
        else
            SendCmdTo(PBCB_VALUE_DIG, 2000, VS_VALUES_REPLY);
        break;
    case VS_VALUES_REPLY: {
        const int n = NumOfSen();
        // Four bytes per channel are required before the first is read: three channels need 12
        // bytes, read at offsets 0, 4 and 8.
        if (!IsProbeReply(AWhat, PBCB_VALUE_DIG, quint32(4 * n))) {
            Unexpected();
            break;
        }
        for (int i = 0; i < n; ++i)
            fTarget->SEN[size_t(i)].SetDigitVal(FRMT_UInt32ToUInt16(RPkt->GetUInt32(quint32(4 * i))));
        const uint32_t run = RunSerial();
        DoValue(VS_VALUES_REPLY, 0);
        if (StillRunning(run))
            TerminateOK(0);
        break;
    }
    default:
        TerminateError(0);
        break;
    }
    return Action;
}

void TVLValueSenPBB::DoValue(int AAction, int AInfo)
{
    if (OnValue)
        OnValue(this, AAction, AInfo);
}
