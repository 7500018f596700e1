#include "VLAction_WDLV2Query.h"

#include "VLDecl_WDLV2.h"
#include "VLMake_WDLV2.h"
#include "VLTarget_WDLV2.h"
#include "VLTools.h"

namespace {

// The steps of the graph list and overview reads in each path. A failed tab read
// restarts at the channel path's overview (step 100) on every path, so a fast path can
// end at step 110.
struct TOverviewSteps {
    int Graphic;
    int Main;
    int Tab;
    int Color;
    int End;
};
constexpr TOverviewSteps OVERVIEW_CHANNEL{80, 100, 102, 104, 110};
constexpr TOverviewSteps OVERVIEW_BLOCK{240, 242, 244, 246, 250};
constexpr TOverviewSteps OVERVIEW_THIRD{340, 342, 344, 346, 350};
constexpr int RESTART_OVERVIEW = 100;

const TOverviewSteps* OverviewOf(int AStep)
{
    for (const TOverviewSteps* s : {&OVERVIEW_CHANNEL, &OVERVIEW_BLOCK, &OVERVIEW_THIRD})
        if (AStep >= s->Graphic && AStep <= s->End)
            return s;
    return nullptr;
}

constexpr int NO_RECORDING_BELOW = WDDB_REC_PROGRAMMED;

// Request time-outs in ms.
constexpr int TMO_ID = 3000;
constexpr int TMO_VERSION = 3500;
constexpr int TMO_OS_VERSION = 4000;
constexpr int TMO_STATUS = 4500;
constexpr int TMO_MODEM = 5000;
constexpr int TMO_CHANNEL = 4000;
constexpr int TMO_STATUS_REC = 5500;
constexpr int TMO_RECDATA = 5000;
constexpr int TMO_RECINFO = 2000;
constexpr int TMO_BLOCK = 8000;

// The block-read path needs replies longer than this.
constexpr int XL_MIN_REPLY_SIZE = 1024;

}  // namespace

TVLQueryWDB::TVLQueryWDB(const QString& AName) : TVLActionWDB(AName) {}

void TVLQueryWDB::Step(int AWhat)
{
    if (Action == 0 && !CanRun(fTarget))
        return;
    if (Action < 10)
        CommonStart(AWhat);
    else if (Action < 30)
        ChannelPath(AWhat);
    else if (Action < 70)
        ProbePorts(AWhat);
    else if (Action < 80)
        Recording(AWhat);
    else if (OverviewOf(Action))
        Overview(AWhat);
    else if (Action >= 200 && Action < 300)
        BlockPath(AWhat);
    else if (Action >= 300 && Action < 400)
        ThirdGenerationPath(AWhat);
}

// ------------------------------------------------------------------ common start

void TVLQueryWDB::CommonStart(int AWhat)
{
    TVLTarget_WDLV2& t = *fTarget;
    switch (Action) {
    case 0:
        NameOfAction = Name;
        bWDLogActive = false;
        t.InitWDL();
        MakeWDBCmd(*SPkt, WDCB_GET_ID);
        SendTo(TMO_ID, 1);
        break;
    case 1:
        if (IsAnswer(AWhat) && Stored(GetWDBId(*RPkt, t))) {
            MakeWDBCmd(*SPkt, WDCB_VERSION);
            SendTo(TMO_VERSION, 2);
        } else {
            Retry(0);
        }
        break;
    case 2:
        if (IsAnswer(AWhat) && Stored(GetWDBVersion(*RPkt, t))) {
            MakeWDBCmd(*SPkt, WDCB_OS_VERSION);
            SendTo(TMO_OS_VERSION, 3);
        } else {
            Retry(0);
        }
        break;
    case 3:
        if (IsAnswer(AWhat) && Stored(GetWDBOSVersion(*RPkt, t)))
            PauseTo(4);
        else
            Retry(0);
        break;
    case 4:
        MakeWDBCmd(*SPkt, WDCB_STATUS_WDL);
        SendTo(TMO_STATUS, 5);
        break;
    case 5:
        if (AWhat == ACTRES_NAK) {
            // The logger refuses data: the program has its identity and versions only.
            bWDLogActive = false;
            TerminateOK(0);
        } else if (IsAnswer(AWhat) && Stored(GetWDBStatusWDL(*RPkt, t))) {
            bWDLogActive = true;
            PauseTo(8);
        } else {
            Retry(0);
        }
        break;
    case 8:
        MakeWDBCmd(*SPkt, WDCB_MODEM_READ);
        SendTo(TMO_MODEM, 9);
        break;
    case 9:
        // The modem settings are optional: the path is chosen whatever arrived.
        if (IsAnswer(AWhat))
            Stored(GetWDBModem(*RPkt, t));
        ChooseThePath();
        break;
    }
}

void TVLQueryWDB::ChooseThePath()
{
    const TMainWDL& m = fTarget->MAIN;
    if (m.bV3xx)
        GoTo(300);
    else if (m.bCanDoXL && fUseXL && m.iMaxWDLtoPCPktSize > XL_MIN_REPLY_SIZE)
        GoTo(200);
    else
        GoTo(10);
}

// ------------------------------------------------------------------ channel path

void TVLQueryWDB::ChannelPath(int AWhat)
{
    TVLTarget_WDLV2& t = *fTarget;
    switch (Action) {
    case 10:
        Count = 0;
        GoTo(t.NumOfAI() == 0 ? 20 : 11);
        break;
    case 11:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENDATA_AI, quint8(Count));
        SendTo(TMO_CHANNEL, 12);
        break;
    case 12:
        if (IsAnswer(AWhat) && Stored(GetWDBSenDataAI(*RPkt, t, Count)))
            PauseTo(13);
        else
            Retry(0);
        break;
    case 13:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENOPTION_READ_AI, quint8(Count));
        SendTo(TMO_CHANNEL, 14);
        break;
    case 14:
        if (IsAnswer(AWhat) && Stored(GetWDBSenOptionAI(*RPkt, t, Count))) {
            ++Count;
            GoTo(Count < t.NumOfAI() ? 11 : 15);
        } else {
            Retry(0);
        }
        break;
    case 15:
        MakeWDBCmd(*SPkt, WDCB_SENVALUE_AI);
        SendTo(TMO_CHANNEL, 16);
        break;
    case 16:
        // The configuration keeps the whole value; the value poll limits it.
        if (IsAnswer(AWhat) && Stored(GetWDBSenValueAI(*RPkt, t, TWDBValueRule::Whole)))
            PauseTo(20);
        else
            Retry(0);
        break;
    case 20:
        Count = 0;
        GoTo(t.NumOfDI() == 0 ? 30 : 21);
        break;
    case 21:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENDATA_DI, quint8(Count));
        SendTo(TMO_CHANNEL, 22);
        break;
    case 22:
        if (IsAnswer(AWhat) && Stored(GetWDBSenDataDI(*RPkt, t, Count)))
            PauseTo(23);
        else
            Retry(0);
        break;
    case 23:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENOPTION_READ_DI, quint8(Count));
        SendTo(TMO_CHANNEL, 24);
        break;
    case 24:
        if (IsAnswer(AWhat) && Stored(GetWDBSenOptionDI(*RPkt, t, Count))) {
            ++Count;
            GoTo(Count < t.NumOfDI() ? 21 : 25);
        } else {
            Retry(0);
        }
        break;
    case 25:
        MakeWDBCmd(*SPkt, WDCB_SENVALUE_DI);
        SendTo(TMO_CHANNEL, 26);
        break;
    case 26:
        if (IsAnswer(AWhat) && Stored(GetWDBSenValueDI(*RPkt, t)))
            PauseTo(30);
        else
            Retry(0);
        break;
    }
}

void TVLQueryWDB::ProbePorts(int AWhat)
{
    TVLTarget_WDLV2& t = *fTarget;
    const quint8 port = quint8(Count);
    switch (Action) {
    case 30:
        Count = 0;
        GoTo(t.NumOfPB() == 0 ? 70 : 31);
        break;
    case 31:
        t.PB[size_t(Count)].Clear();
        MakeWDBCmdParamChn(*SPkt, WDCB_PRBOPTION_READ_PB, port);
        SendTo(TMO_CHANNEL, 32);
        break;
    case 32:
        if (IsAnswer(AWhat) && Stored(GetWDBPrbOptionPB(*RPkt, t, Count)))
            PauseTo(33);
        else
            Retry(0);
        break;
    case 33:
        MakeWDBCmdParamChn(*SPkt, WDCB_STATUS_PB, port);
        SendTo(TMO_CHANNEL, 34);
        break;
    case 34:
        // A refused port status or sensor list means no probe on the port: it keeps the
        // state its clearing left.
        if (AWhat == ACTRES_NAK)
            NextPort();
        else if (IsAnswer(AWhat) && Stored(GetWDBStatusPB(*RPkt, t, Count)))
            PauseTo(35);
        else
            Retry(0);
        break;
    case 35:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENDATA_PB, port);
        SendTo(TMO_CHANNEL, 36);
        break;
    case 36:
        if (AWhat == ACTRES_NAK) {
            NoProbeOn(t.PB[size_t(Count)]);
            NextPort();
        } else if (IsAnswer(AWhat) && Stored(GetWDBSenDataPB(*RPkt, t, Count))) {
            PauseTo(37);
        } else {
            Retry(0);
        }
        break;
    case 37:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENOPTION_READ_PB, port);
        SendTo(TMO_CHANNEL, 38);
        break;
    case 38:
        if (IsAnswer(AWhat) && Stored(GetWDBSenOptionPB(*RPkt, t, Count, TWDBRefCopy::DefinedOnly)))
            PauseTo(39);
        else
            Retry(0);
        break;
    case 39:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENVALUE_PB, port);
        SendTo(TMO_CHANNEL, 40);
        break;
    case 40:
        if (IsAnswer(AWhat) && Stored(GetWDBSenValuePB(*RPkt, t, Count, TWDBValueRule::Limit16)))
            NextPort();
        else
            Retry(0);
        break;
    }
}

void TVLQueryWDB::NoProbeOn(TPbWDL& APort)
{
    // The port status may already have announced a probe; without its sensor list
    // there is none, and the port must not claim channels that were never read. The
    // port's own references and name stay as read.
    APort.iTypeID = 0;
    APort.iSerialID = 0;
    APort.NumOfSen = 0;
    APort.Battery = 0;
    APort.BatteryVolt = 0;
}

void TVLQueryWDB::NextPort()
{
    ++Count;
    GoTo(Count < fTarget->NumOfPB() ? 31 : 70);
}

void TVLQueryWDB::Recording(int AWhat)
{
    TVLTarget_WDLV2& t = *fTarget;
    switch (Action) {
    case 70:
        if (t.STATUS.iRecStatus < NO_RECORDING_BELOW) {
            GoTo(OVERVIEW_CHANNEL.Graphic);
        } else {
            MakeWDBCmd(*SPkt, WDCB_STATUS_REC);
            SendTo(TMO_STATUS_REC, 71);
        }
        break;
    case 71:
        if (IsAnswer(AWhat) && Stored(GetWDBStatusRec(*RPkt, t)))
            PauseTo(72);
        else
            Retry(0);
        break;
    case 72:
        MakeWDBCmd(*SPkt, WDCB_RECDATA_READ);
        SendTo(TMO_RECDATA, 73);
        break;
    case 73:
        if (IsAnswer(AWhat) && Stored(GetWDBRecData(*RPkt, t))) {
            Count = 0;
            PauseTo(74);
        } else {
            Retry(0);
        }
        break;
    case 74:
        // Program 0 is asked for even when the logger reports none; its reply or NAK
        // ends the loop.
        MakeWDBCtrlRead(*SPkt, quint8(Count));
        SendTo(TMO_RECDATA, 75);
        break;
    case 75:
        if (AWhat == ACTRES_NAK) {
            GoTo(76);
        } else if (IsAnswer(AWhat) && Stored(GetWDBCtrl(*RPkt, t, Count))) {
            ++Count;
            GoTo(Count < t.READ.iNumOfCtrl && Count < MAX_CONTROL_WDL ? 74 : 76);
        } else {
            Retry(0);
        }
        break;
    case 76:
        MakeWDBCmd(*SPkt, WDCB_RECINFO_READ);
        SendTo(TMO_RECINFO, 77);
        break;
    case 77:
        if (IsAnswer(AWhat) && Stored(GetWDBRecInfo(*RPkt, t)))
            PauseTo(OVERVIEW_CHANNEL.Graphic);
        else
            Retry(0);
        break;
    }
}

// ------------------------------------------------------------------ block-read path

void TVLQueryWDB::BlockPath(int AWhat)
{
    TVLTarget_WDLV2& t = *fTarget;
    switch (Action) {
    case 200:
        if (t.NumOfAI() == 0) {
            GoTo(210);
        } else {
            MakeWDBCmd(*SPkt, WDCB_XL_AI);
            SendTo(TMO_BLOCK, 201);
        }
        break;
    case 201:
        if (IsAnswer(AWhat) && Stored(GetWDBXlAI(*RPkt, t)))
            PauseTo(210);
        else
            Retry(0);
        break;
    case 210:
        if (t.NumOfDI() == 0) {
            GoTo(220);
        } else {
            MakeWDBCmd(*SPkt, WDCB_XL_DI);
            SendTo(TMO_BLOCK, 211);
        }
        break;
    case 211:
        if (IsAnswer(AWhat) && Stored(GetWDBXlDI(*RPkt, t)))
            PauseTo(220);
        else
            Retry(0);
        break;
    case 220:
        if (t.NumOfPB() == 0) {
            GoTo(230);
        } else {
            MakeWDBCmd(*SPkt, WDCB_XL_PB);
            SendTo(TMO_BLOCK, 221);
        }
        break;
    case 221:
        if (IsAnswer(AWhat) && Stored(GetWDBXlPB(*RPkt, t)))
            PauseTo(230);
        else
            Retry(0);
        break;
    case 230:
        if (t.STATUS.iRecStatus < NO_RECORDING_BELOW) {
            GoTo(OVERVIEW_BLOCK.Graphic);
        } else {
            MakeWDBCmd(*SPkt, WDCB_XL_REC);
            SendTo(TMO_BLOCK, 231);
        }
        break;
    case 231:
        if (IsAnswer(AWhat) && Stored(GetWDBXlRec(*RPkt, t)))
            PauseTo(OVERVIEW_BLOCK.Graphic);
        else
            Retry(0);
        break;
    }
}

// ------------------------------------------------------------- third-generation path

void TVLQueryWDB::ThirdGenerationPath(int AWhat)
{
    TVLTarget_WDLV2& t = *fTarget;
    switch (Action) {
    case 300:
        if (t.NumOfAI() == 0) {
            GoTo(310);
        } else {
            MakeWDBKrvCmd(*SPkt, WDCB_KRV_READ_AI, SetBit32AllChn(uint8_t(t.NumOfAI())), WDBB_SENSOR_ALL);
            SendTo(TMO_BLOCK, 301);
        }
        break;
    case 301:
        if (IsAnswer(AWhat) && Stored(GetWDBKrvReadAIAll(*RPkt, t)))
            PauseTo(310);
        else
            Retry(0);
        break;
    case 310:
        if (t.NumOfDI() == 0) {
            GoTo(320);
        } else {
            MakeWDBKrvCmd(*SPkt, WDCB_KRV_READ_DI, SetBit32AllChn(uint8_t(t.NumOfDI())), WDBB_SENSOR_ALL);
            SendTo(TMO_BLOCK, 311);
        }
        break;
    case 311:
        if (IsAnswer(AWhat) && Stored(GetWDBKrvReadDIAll(*RPkt, t)))
            PauseTo(320);
        else
            Retry(0);
        break;
    case 320:
        if (t.NumOfPB() == 0) {
            GoTo(330);
        } else {
            MakeKrvReadPB(*SPkt, t, true, {});
            SendTo(TMO_BLOCK, 321);
        }
        break;
    case 321:
        if (IsAnswer(AWhat) && Stored(GetWDBKrvReadPB(*RPkt, t)))
            PauseTo(330);
        else
            Retry(0);
        break;
    case 330:
        if (t.STATUS.iRecStatus < NO_RECORDING_BELOW) {
            GoTo(OVERVIEW_THIRD.Graphic);
        } else {
            MakeWDBCmd(*SPkt, WDCB_XL_REC);
            SendTo(TMO_BLOCK, 331);
        }
        break;
    case 331:
        if (IsAnswer(AWhat) && Stored(GetWDBXlRec(*RPkt, t)))
            PauseTo(OVERVIEW_THIRD.Graphic);
        else
            Retry(0);
        break;
    }
}

// ----------------------------------------------------------- graph list and overview

void TVLQueryWDB::Overview(int AWhat)
{
    TVLTarget_WDLV2& t = *fTarget;
    const TOverviewSteps& s = *OverviewOf(Action);
    const int step = Action;
    if (step == s.Graphic) {
        MakeWDBCmd(*SPkt, WDCB_GRAPHIC_READ);
        SendTo(TMO_BLOCK, step + 1);
    } else if (step == s.Graphic + 1) {
        // The graph list is optional: the overview follows whatever arrived.
        if (IsAnswer(AWhat) && Stored(GetWDBGraphic(*RPkt, t)))
            PauseTo(s.Main);
        else
            GoTo(s.Main);
    } else if (step == s.Main) {
        t.DESK.Clear();
        Count = 0;
        MakeWDBCmd(*SPkt, WDCB_DESKTOPMAIN_READ);
        SendTo(TMO_BLOCK, step + 1);
    } else if (step == s.Main + 1) {
        if (AWhat == ACTRES_NAK)
            GoTo(s.Tab);
        else if (IsAnswer(AWhat) && Stored(GetWDBDesktopMain(*RPkt, t)))
            PauseTo(s.Tab);
        else
            Retry(s.Main);
    } else if (step == s.Tab) {
        MakeWDBDesktopRead(*SPkt, quint8(Count));
        SendTo(TMO_BLOCK, step + 1);
    } else if (step == s.Tab + 1) {
        if (AWhat == ACTRES_NAK) {
            t.DESK.ClearTab(Count);
            NextTab(s.Tab, s.End);
        } else if (IsAnswer(AWhat) && Stored(GetWDBDesktop(*RPkt, t, Count))) {
            PauseTo(s.Color);
        } else {
            // Every path reads the overview again from the channel path's steps.
            Retry(RESTART_OVERVIEW);
        }
    } else if (step == s.Color) {
        MakeWDBDesktopColorRead(*SPkt, quint8(Count));
        SendTo(TMO_BLOCK, step + 1);
    } else if (step == s.Color + 1) {
        if (AWhat == ACTRES_NAK)
            NextTab(s.Tab, s.End);
        else if (IsAnswer(AWhat) && Stored(GetWDBDesktopColor(*RPkt, t, Count)))
            NextTab(s.Tab, s.End);
        else
            Retry(RESTART_OVERVIEW);
    } else if (step == s.End) {
        TerminateOK(0);
    }
}

void TVLQueryWDB::NextTab(int ATabStep, int AEndStep)
{
    ++Count;
    GoTo(Count < WDL_DESK_MAX_TABS ? ATabStep : AEndStep);
}
