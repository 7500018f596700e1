#include "VLActionPBBSen.h"

#include "VLFormat.h"

// ---------------------------------------------------------------- TVLQuerySenPBB

int TVLQuerySenPBB::ExeHandler(int AWhat)
{
    if (!HandlerReady(AWhat))
        return Action;
    TVLTarget& t = *fTarget;
    switch (Action) {
    case 0:
        if (!StepEntered(AWhat))
            break;
        NameOfAction = Name;
        t.Clear();
        WakeUpTo(1000, 1);
        break;
    case 1:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_GET_ID, 1000, 2);
        break;
    case 2:
        if (IsReply(AWhat, PBCB_GET_ID) && PBBReply::GetIdentity(*RPkt, t.MAIN))
            SendCmdTo(PBCB_VERSION, 2000, 3);
        else
            Unexpected();
        break;
    case 3:
        if (IsProbeReply(AWhat, PBCB_VERSION) && PBBReply::GetVersion(*RPkt, t.MAIN))
            SendCmdTo(PBCB_STATUS, 2000, 4);
        else
            Unexpected();
        break;
    case 4:
        if (IsProbeReply(AWhat, PBCB_STATUS) && PBBReply::GetStatus(*RPkt, t))
            SetTimerTo(t.STATUS.iRecStatus < PBDB_REC_PROGRAMMED ? 1000 : 100, 5);
        else
            Unexpected();
        break;
    case 5:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_SENSOR_ALL, 3000, 6);
        break;
    case 6:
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
    case 0:
        if (!StepEntered(AWhat))
            break;
        NameOfAction = Name;
        WakeUpTo(1000, 1);
        break;
    case 1:
        if (!StepEntered(AWhat))
            break;
        if (NumOfSen() == 0)
            TerminateOK(0);
        else
            SendCmdTo(PBCB_VALUE_DIG, 2000, 2);
        break;
    case 2: {
        const int n = NumOfSen();
        if (!IsProbeReply(AWhat, PBCB_VALUE_DIG, quint32(4 * n))) {
            Unexpected();
            break;
        }
        for (int i = 0; i < n; ++i)
            fTarget->SEN[size_t(i)].SetDigitVal(FRMT_UInt32ToUInt16(RPkt->GetUInt32(quint32(4 * i))));
        const uint32_t run = RunSerial();
        DoValue(2, 0);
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
