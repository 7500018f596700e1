#include "VLAction_WDLV2Status.h"

#include "VLDecl_WDLV2.h"
#include "VLMake_WDLV2.h"
#include "VLTarget_WDLV2.h"

namespace {

constexpr int TMO_STATUS = 5000;
constexpr int TMO_STATUS_REC = 5500;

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

bool TVLStatusWDB::CtrlCheck() const
{
    const TVLTarget_WDLV2& t = *fTarget;
    return ((t.STATUS.iFlags >> WDBB_FLAG_CTRL_CHANGED) & 1) != 0 || t.STATUS.iRecStatus != OldRecStatus ||
           fDoCtrlUpdate;
}

void TVLStatusWDB::Step(int AWhat)
{
    if (Action >= CTRL_OLDER && Action < CTRL_OLDER + 4) {
        ReadCtrl(AWhat, CTRL_OLDER, END_OLDER);
        return;
    }
    if (Action >= CTRL_THIRD && Action < CTRL_THIRD + 4) {
        ReadCtrl(AWhat, CTRL_THIRD, END_THIRD);
        return;
    }
    switch (Action) {
    case 0:
        if (!CanRun(fTarget))
            return;
        if (fTarget->MAIN.bV3xx) {
            GoTo(300);
        } else {
            MakeWDBCmd(*SPkt, WDCB_STATUS_WDL);
            SendTo(TMO_STATUS, 1);
        }
        break;
    case 1:
        if (IsAnswer(AWhat) && Stored(GetWDBStatusWDL(*RPkt, *fTarget)))
            PauseTo(10);
        else
            Retry(0);
        break;
    case 10:
        if (fTarget->NumOfPB() == 0) {
            GoTo(50);
        } else {
            MakeWDBCmd(*SPkt, WDCB_STATUS_PB_ALL);
            SendTo(TMO_STATUS, 11);
        }
        break;
    case 11: {
        if (!IsAnswer(AWhat)) {
            Retry(0);
            break;
        }
        TWDBProbeIds ids;
        if (!Stored(GetWDBStatusPBAll(*RPkt, ids))) {
            Retry(0);
            break;
        }
        bool any = false;
        for (int p = 0; p < WDL_MAX_PB; ++p) {
            const TPbWDL& port = fTarget->PB[size_t(p)];
            const bool changed = ids.TypeID[size_t(p)] != port.iTypeID || ids.SerialID[size_t(p)] != port.iSerialID;
            fTarget->PB_BAK[size_t(p)] = changed;
            any = any || changed;
        }
        // While a recording exists the ports stay as they were programmed.
        if (any && fTarget->STATUS.iRecStatus < WDDB_REC_PROGRAMMED) {
            Count = 0;
            PauseTo(12);
        } else {
            PauseTo(50);
        }
        break;
    }
    case 12:
        if (!fTarget->PB_BAK[size_t(Count)]) {
            GoTo(20);
        } else {
            fTarget->PB[size_t(Count)].Clear();
            MakeWDBCmdParamChn(*SPkt, WDCB_PRBOPTION_READ_PB, quint8(Count));
            SendTo(TMO_STATUS, 13);
        }
        break;
    case 13:
        if (IsAnswer(AWhat) && Stored(GetWDBPrbOptionPB(*RPkt, *fTarget, Count)))
            PauseTo(14);
        else
            Retry(0);
        break;
    case 14:
        MakeWDBCmdParamChn(*SPkt, WDCB_STATUS_PB, quint8(Count));
        SendTo(TMO_STATUS, 15);
        break;
    case 15:
        if (AWhat == ACTRES_NAK) {
            // No probe on the port any more: the program learns it at once.
            const int port = Count;
            PauseTo(20);
            DoPBi8144Changed(15, port);
        } else if (IsAnswer(AWhat) && Stored(GetWDBStatusPB(*RPkt, *fTarget, Count))) {
            PauseTo(16);
        } else {
            Retry(0);
        }
        break;
    case 16:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENDATA_PB, quint8(Count));
        SendTo(TMO_STATUS, 17);
        break;
    case 17:
        if (IsAnswer(AWhat) && Stored(GetWDBSenDataPB(*RPkt, *fTarget, Count)))
            PauseTo(18);
        else
            Retry(0);
        break;
    case 18:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENOPTION_READ_PB, quint8(Count));
        SendTo(TMO_STATUS, 19);
        break;
    case 19:
        if (IsAnswer(AWhat) && Stored(GetWDBSenOptionPB(*RPkt, *fTarget, Count, TWDBRefCopy::Always))) {
            const int port = Count;
            PauseTo(20);
            DoPBi8144Changed(19, port);
        } else {
            Retry(0);
        }
        break;
    case 20:
        ++Count;
        GoTo(Count < fTarget->NumOfPB() ? 12 : 50);
        break;
    case 50:
        if (fTarget->STATUS.iRecStatus < WDDB_REC_PROGRAMMED) {
            GoTo(END_OLDER);
        } else {
            MakeWDBCmd(*SPkt, WDCB_STATUS_REC);
            SendTo(TMO_STATUS_REC, 51);
        }
        break;
    case 51:
        if (IsAnswer(AWhat) && Stored(GetWDBStatusRec(*RPkt, *fTarget)))
            PauseTo(52);
        else
            Retry(0);
        break;
    case 52:
        GoTo(CtrlCheck() ? CTRL_OLDER : END_OLDER);
        break;
    case END_OLDER:
    case END_THIRD:
        OldRecStatus = fTarget->STATUS.iRecStatus;
        TerminateOK(0);
        break;
    case 300:
        MakeWDBKrvStatus(*SPkt, WDBB_STATUS_MAIN | WDBB_STATUS_REC, 0);
        SendTo(TMO_STATUS, 301);
        break;
    case 301:
        if (IsAnswer(AWhat) && Stored(GetWDBKrvStatus(*RPkt, *fTarget)))
            PauseTo(310);
        else
            Retry(0);
        break;
    case 310:
        GoTo(CtrlCheck() ? CTRL_THIRD : END_THIRD);
        break;
    }
}

void TVLStatusWDB::ReadCtrl(int AWhat, int ABase, int AEnd)
{
    TVLTarget_WDLV2& t = *fTarget;
    // The step the events name: 63 on the older loggers, 314 on the third generation.
    const int reported = ABase + 3;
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
            Retry(0);
        }
        break;
    case 2:
        MakeWDBCtrlRead(*SPkt, quint8(Count));
        SendTo(TMO_STATUS, ABase + 3);
        break;
    case 3:
        if (AWhat == ACTRES_NAK) {
            PauseTo(AEnd);
            DoCtrlChanged(reported, 0);
        } else if (IsAnswer(AWhat) && Stored(GetWDBCtrl(*RPkt, t, Count))) {
            ++Count;
            if (Count >= t.READ.iNumOfCtrl || Count >= MAX_CONTROL_WDL) {
                PauseTo(AEnd);
                DoCtrlChanged(reported, 0);
            } else {
                PauseTo(ABase + 2);
            }
        } else {
            Retry(0);
        }
        break;
    }
}
