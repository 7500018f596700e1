/*
 * Reads the identity, status, channels, recording and overview pages of a logger into the model at
 * fTarget, one request at a time. Step passes each event to a handler by the number range of the
 * current step. After a common start, one of three paths reads the channels and the recording: one
 * by one, as blocks per class, or as content blocks. All three run into Overview, which ends the
 * action. Count is the shared index for channels, ports, programs and pages, so each loop sets it
 * to 0 first. Before the overview, a required reply that fails its check leads to a retry from
 * step 0.
 */
#include "VLAction_WDLV2Query.h"

#include <cstring>

#include "VLDecl_WDLV2.h"
#include "VLMake_WDLV2.h"
#include "VLTarget_WDLV2.h"
#include "VLTools.h"

namespace {

// The steps; a step named _REPLY waits for the answer to the request before it.
enum : int {
    // Common start
    QW_ID = 0,
    // The ID and version replies send the next request themselves, which is why the two version
    // reads have no request step of their own.
    QW_ID_REPLY = 1,
    QW_VERSION_REPLY = 2,
    QW_OS_VERSION_REPLY = 3,
    QW_STATUS = 4,
    QW_STATUS_REPLY = 5,
    QW_MODEM = 8,
    QW_MODEM_REPLY = 9,  // chooses the path
    // Channel path: the analog inputs one by one, then the digital inputs ...
    QW_AIS = 10,
    QW_AI = 11,
    QW_AI_REPLY = 12,
    QW_AI_OPTION = 13,
    QW_AI_OPTION_REPLY = 14,
    QW_AI_VALUES = 15,
    QW_AI_VALUES_REPLY = 16,
    QW_DIS = 20,
    QW_DI = 21,
    QW_DI_REPLY = 22,
    QW_DI_OPTION = 23,
    QW_DI_OPTION_REPLY = 24,
    QW_DI_VALUES = 25,
    QW_DI_VALUES_REPLY = 26,
    // ... the probe ports one by one ...
    QW_PORTS = 30,
    QW_PORT = 31,
    QW_PORT_REPLY = 32,
    QW_PORT_STATUS = 33,
    QW_PORT_STATUS_REPLY = 34,
    QW_PORT_SENSORS = 35,
    QW_PORT_SENSORS_REPLY = 36,
    QW_PORT_OPTIONS = 37,
    QW_PORT_OPTIONS_REPLY = 38,
    QW_PORT_VALUES = 39,
    QW_PORT_VALUES_REPLY = 40,
    // ... and the recording with its programs
    QW_REC_STATUS = 70,
    QW_REC_STATUS_REPLY = 71,
    QW_REC = 72,
    QW_REC_REPLY = 73,
    QW_CTRL = 74,
    QW_CTRL_REPLY = 75,
    QW_REC_INFO = 76,
    QW_REC_INFO_REPLY = 77,
    // Block-read path: one request per channel class
    QW_XL_AI = 200,
    QW_XL_AI_REPLY = 201,
    QW_XL_DI = 210,
    QW_XL_DI_REPLY = 211,
    QW_XL_PB = 220,
    QW_XL_PB_REPLY = 221,
    QW_XL_REC = 230,
    QW_XL_REC_REPLY = 231,
    // Third-generation path: content blocks
    QW_KRV_AI = 300,
    QW_KRV_AI_REPLY = 301,
    QW_KRV_DI = 310,
    QW_KRV_DI_REPLY = 311,
    QW_KRV_PB = 320,
    QW_KRV_PB_REPLY = 321,
    QW_KRV_REC = 330,
    QW_KRV_REC_REPLY = 331,
};

// The steps of the graph list and overview reads in each path. A failed tab read
// restarts at the channel path's overview (step 100) on every path, so a fast path can
// end at step 110.
struct TOverviewSteps {
    // Graphic, Main, Tab and Color are request steps. The reply to each is awaited in the step
    // numbered one higher, so that number must stay free.
    int Graphic;
    int Main;
    int Tab;
    int Color;
    int End;
};
// The range 80 to 110 stands alone, while 240 to 250 and 340 to 350 lie inside the number ranges
// of their own paths.
constexpr TOverviewSteps OVERVIEW_CHANNEL{80, 100, 102, 104, 110};
constexpr TOverviewSteps OVERVIEW_BLOCK{240, 242, 244, 246, 250};
constexpr TOverviewSteps OVERVIEW_THIRD{340, 342, 344, 346, 350};
// Must equal OVERVIEW_CHANNEL.Main. A page that fails at step 245 of the block path goes on at
// 100, then 102 and 104, and ends at 110 instead of 250.
constexpr int RESTART_OVERVIEW = 100;

// Null for a step outside the three ranges. Step uses that as its test before it calls Overview,
// which dereferences the result.
const TOverviewSteps* OverviewOf(int AStep)
{
    for (const TOverviewSteps* s : {&OVERVIEW_CHANNEL, &OVERVIEW_BLOCK, &OVERVIEW_THIRD})
        if (AStep >= s->Graphic && AStep <= s->End)
            return s;
    return nullptr;
}

// The comparisons with this value rely on the status codes being ordered; a logger at exactly
// WDDB_REC_PROGRAMMED has its recording read.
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
// Also used for the graph list and overview requests, on the channel path too.
constexpr int TMO_BLOCK = 8000;

// The block-read path needs replies longer than this.
constexpr int XL_MIN_REPLY_SIZE = 1024;

}  // namespace

TVLQueryWDB::TVLQueryWDB(const QString& AName) : TVLActionWDB(AName) {}

void TVLQueryWDB::Step(int AWhat)
{
    // Checked at the entry step and at each restart from it; the handlers rely on it when they
    // dereference fTarget.
    if (Action == QW_ID && !CanRun(fTarget))
        return;
    // The order of these tests matters. OverviewOf is asked before the two fast paths, since step
    // 244 would also fit the block path's range and step 344 the third-generation one.
    if (Action < QW_AIS)
        CommonStart(AWhat);
    else if (Action < QW_PORTS)
        ChannelPath(AWhat);
    else if (Action < QW_REC_STATUS)
        ProbePorts(AWhat);
    else if (Action < OVERVIEW_CHANNEL.Graphic)
        Recording(AWhat);
    else if (OverviewOf(Action))
        Overview(AWhat);
    else if (Action >= QW_XL_AI && Action < QW_KRV_AI)
        BlockPath(AWhat);
    else if (Action >= QW_KRV_AI && Action < QW_KRV_AI + 100)
        ThirdGenerationPath(AWhat);
}

// ------------------------------------------------------------------ common start

void TVLQueryWDB::CommonStart(int AWhat)
{
    TVLTarget_WDLV2& t = *fTarget;
    switch (Action) {
    case QW_ID:
        NameOfAction = Name;
        bWDLogActive = false;
        // A retry to QW_ID passes here as well, so each attempt begins with a freshly initialised
        // model.
        t.InitWDL();
        MakeWDBCmd(*SPkt, WDCB_GET_ID);
        SendTo(TMO_ID, QW_ID_REPLY);
        break;
    case QW_ID_REPLY:
        // IsAnswer stands first in these tests, so a decoder sees the packet only when it answers
        // the request just sent. A NAK or a time-out falls into the retry branch unless a step
        // tests for it separately.
        if (IsAnswer(AWhat) && Stored(GetWDBId(*RPkt, t))) {
            MakeWDBCmd(*SPkt, WDCB_VERSION);
            SendTo(TMO_VERSION, QW_VERSION_REPLY);
        } else {
            Retry(QW_ID);
        }
        break;
    case QW_VERSION_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBVersion(*RPkt, t))) {
            MakeWDBCmd(*SPkt, WDCB_OS_VERSION);
            SendTo(TMO_OS_VERSION, QW_OS_VERSION_REPLY);
        } else {
            Retry(QW_ID);
        }
        break;
    case QW_OS_VERSION_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBOSVersion(*RPkt, t)))
            PauseTo(QW_STATUS);
        else
            Retry(QW_ID);
        break;
    case QW_STATUS:
        MakeWDBCmd(*SPkt, WDCB_STATUS_WDL);
        SendTo(TMO_STATUS, QW_STATUS_REPLY);
        break;
    case QW_STATUS_REPLY:
        // Tested before IsAnswer, which a NAK would fail, so that a refusal ends the query with OK
        // instead of starting a retry.
        if (AWhat == ACTRES_NAK) {
            // The logger refuses data: the program has its identity and versions only.
            bWDLogActive = false;
            TerminateOK(0);
        } else if (IsAnswer(AWhat) && Stored(GetWDBStatusWDL(*RPkt, t))) {
            bWDLogActive = true;
            PauseTo(QW_MODEM);
        } else {
            Retry(QW_ID);
        }
        break;
    case QW_MODEM:
        MakeWDBCmd(*SPkt, WDCB_MODEM_READ);
        SendTo(TMO_MODEM, QW_MODEM_REPLY);
        break;
    case QW_MODEM_REPLY:
        // The modem settings are optional: the path is chosen whatever arrived.
        if (IsAnswer(AWhat))
            Stored(GetWDBModem(*RPkt, t));
        // Also reached after a time-out, a NAK or a refused decode; the verdict of Stored is not
        // used.
        ChooseThePath();
        break;
    }
}

void TVLQueryWDB::ChooseThePath()
{
    // The third-generation flag is tested first and wins over the block-read settings. The size
    // test is strict: a logger with a packet size of 1024 takes the channel path, one with 1025
    // can take the block path.
    const TMainWDL& m = fTarget->MAIN;
    if (m.bV3xx)
        GoTo(QW_KRV_AI);
    else if (m.bCanDoXL && fUseXL && m.iMaxWDLtoPCPktSize > XL_MIN_REPLY_SIZE)
        GoTo(QW_XL_AI);
    else
        GoTo(QW_AIS);
}

// ------------------------------------------------------------------ channel path

void TVLQueryWDB::ChannelPath(int AWhat)
{
    TVLTarget_WDLV2& t = *fTarget;
    switch (Action) {
    case QW_AIS:
        Count = 0;
        // A class without channels is skipped here, because the loop compares Count only after a
        // channel was read and would otherwise ask for channel 0.
        GoTo(t.NumOfAI() == 0 ? QW_DIS : QW_AI);
        break;
    case QW_AI:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENDATA_AI, quint8(Count));
        SendTo(TMO_CHANNEL, QW_AI_REPLY);
        break;
    case QW_AI_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBSenDataAI(*RPkt, t, Count)))
            PauseTo(QW_AI_OPTION);
        else
            Retry(QW_ID);
        break;
    case QW_AI_OPTION:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENOPTION_READ_AI, quint8(Count));
        SendTo(TMO_CHANNEL, QW_AI_OPTION_REPLY);
        break;
    case QW_AI_OPTION_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBSenOptionAI(*RPkt, t, Count))) {
            // Count moves on only when both records of the channel are stored. With two inputs the
            // order is data 0, option 0, data 1, option 1; Count is then 2 and the values follow.
            ++Count;
            GoTo(Count < t.NumOfAI() ? QW_AI : QW_AI_VALUES);
        } else {
            Retry(QW_ID);
        }
        break;
    case QW_AI_VALUES:
        // One request covers the values of all analog inputs, so it comes after the loop and
        // carries no channel.
        MakeWDBCmd(*SPkt, WDCB_SENVALUE_AI);
        SendTo(TMO_CHANNEL, QW_AI_VALUES_REPLY);
        break;
    case QW_AI_VALUES_REPLY:
        // The configuration keeps the whole value; the value poll limits it.
        if (IsAnswer(AWhat) && Stored(GetWDBSenValueAI(*RPkt, t, TWDBValueRule::Whole)))
            PauseTo(QW_DIS);
        else
            Retry(QW_ID);
        break;
    case QW_DIS:
        // Count may still hold the number of analog inputs and must be 0 before the digital loop
        // uses it as an index.
        Count = 0;
        GoTo(t.NumOfDI() == 0 ? QW_PORTS : QW_DI);
        break;
    case QW_DI:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENDATA_DI, quint8(Count));
        SendTo(TMO_CHANNEL, QW_DI_REPLY);
        break;
    case QW_DI_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBSenDataDI(*RPkt, t, Count)))
            PauseTo(QW_DI_OPTION);
        else
            Retry(QW_ID);
        break;
    case QW_DI_OPTION:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENOPTION_READ_DI, quint8(Count));
        SendTo(TMO_CHANNEL, QW_DI_OPTION_REPLY);
        break;
    case QW_DI_OPTION_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBSenOptionDI(*RPkt, t, Count))) {
            // The same loop as for the analog inputs: with one digital input Count becomes 1 and
            // the values are asked for next.
            ++Count;
            GoTo(Count < t.NumOfDI() ? QW_DI : QW_DI_VALUES);
        } else {
            Retry(QW_ID);
        }
        break;
    case QW_DI_VALUES:
        MakeWDBCmd(*SPkt, WDCB_SENVALUE_DI);
        SendTo(TMO_CHANNEL, QW_DI_VALUES_REPLY);
        break;
    case QW_DI_VALUES_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBSenValueDI(*RPkt, t)))
            PauseTo(QW_PORTS);
        else
            Retry(QW_ID);
        break;
    }
}

void TVLQueryWDB::ProbePorts(int AWhat)
{
    TVLTarget_WDLV2& t = *fTarget;
    // Taken afresh at each event. In QW_PORTS it may still carry the count of the digital loop,
    // but that step does not use it.
    const quint8 port = quint8(Count);
    switch (Action) {
    case QW_PORTS:
        Count = 0;
        GoTo(t.NumOfPB() == 0 ? QW_REC_STATUS : QW_PORT);
        break;
    case QW_PORT:
        // Has to come before the option reply is stored, since clearing later would erase the
        // port's own references and name.
        t.PB[size_t(Count)].Clear();
        MakeWDBCmdParamChn(*SPkt, WDCB_PRBOPTION_READ_PB, port);
        SendTo(TMO_CHANNEL, QW_PORT_REPLY);
        break;
    case QW_PORT_REPLY:
        // A NAK is not accepted here: it fails IsAnswer and leads to the retry, unlike in the
        // status and sensor list steps that follow.
        if (IsAnswer(AWhat) && Stored(GetWDBPrbOptionPB(*RPkt, t, Count)))
            PauseTo(QW_PORT_STATUS);
        else
            Retry(QW_ID);
        break;
    case QW_PORT_STATUS:
        MakeWDBCmdParamChn(*SPkt, WDCB_STATUS_PB, port);
        SendTo(TMO_CHANNEL, QW_PORT_STATUS_REPLY);
        break;
    case QW_PORT_STATUS_REPLY:
        // A refused port status or sensor list means no probe on the port: it keeps the
        // state its clearing left.
        if (AWhat == ACTRES_NAK)
            NextPort();
        else if (IsAnswer(AWhat) && Stored(GetWDBStatusPB(*RPkt, t, Count)))
            PauseTo(QW_PORT_SENSORS);
        else
            Retry(QW_ID);
        break;
    case QW_PORT_SENSORS:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENDATA_PB, port);
        SendTo(TMO_CHANNEL, QW_PORT_SENSORS_REPLY);
        break;
    case QW_PORT_SENSORS_REPLY:
        if (AWhat == ACTRES_NAK) {
            // Needed only in this step. When the port status itself is refused, no probe data has
            // been stored yet and there is nothing to take back.
            NoProbeOn(t.PB[size_t(Count)]);
            NextPort();
        } else if (IsAnswer(AWhat) && Stored(GetWDBSenDataPB(*RPkt, t, Count))) {
            PauseTo(QW_PORT_OPTIONS);
        } else {
            Retry(QW_ID);
        }
        break;
    case QW_PORT_OPTIONS:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENOPTION_READ_PB, port);
        SendTo(TMO_CHANNEL, QW_PORT_OPTIONS_REPLY);
        break;
    case QW_PORT_OPTIONS_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBSenOptionPB(*RPkt, t, Count, TWDBRefCopy::DefinedOnly)))
            PauseTo(QW_PORT_VALUES);
        else
            Retry(QW_ID);
        break;
    case QW_PORT_VALUES:
        MakeWDBCmdParamChn(*SPkt, WDCB_SENVALUE_PB, port);
        SendTo(TMO_CHANNEL, QW_PORT_VALUES_REPLY);
        break;
    case QW_PORT_VALUES_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBSenValuePB(*RPkt, t, Count, TWDBValueRule::Limit16)))
            NextPort();
        else
            Retry(QW_ID);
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
    // Ports read in full and ports without a probe both move on through here. With two ports Count
    // goes from 0 to 1 and then to 2, which leads to the recording.
    ++Count;
    GoTo(Count < fTarget->NumOfPB() ? QW_PORT : QW_REC_STATUS);
}

void TVLQueryWDB::Recording(int AWhat)
{
    TVLTarget_WDLV2& t = *fTarget;
    switch (Action) {
    case QW_REC_STATUS:
        // Without a recording the requests of this handler are skipped, but the graph list and the
        // overview are still read.
        if (t.STATUS.iRecStatus < NO_RECORDING_BELOW) {
            GoTo(OVERVIEW_CHANNEL.Graphic);
        } else {
            MakeWDBCmd(*SPkt, WDCB_STATUS_REC);
            SendTo(TMO_STATUS_REC, QW_REC_STATUS_REPLY);
        }
        break;
    case QW_REC_STATUS_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBStatusRec(*RPkt, t)))
            PauseTo(QW_REC);
        else
            Retry(QW_ID);
        break;
    case QW_REC:
        MakeWDBCmd(*SPkt, WDCB_RECDATA_READ);
        SendTo(TMO_RECDATA, QW_REC_REPLY);
        break;
    case QW_REC_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBRecData(*RPkt, t))) {
            // Without this the program loop would start at the number the port loop left in Count.
            Count = 0;
            PauseTo(QW_CTRL);
        } else {
            Retry(QW_ID);
        }
        break;
    case QW_CTRL:
        // Program 0 is asked for even when the logger reports none; its reply or NAK
        // ends the loop.
        MakeWDBCtrlRead(*SPkt, quint8(Count));
        SendTo(TMO_RECDATA, QW_CTRL_REPLY);
        break;
    case QW_CTRL_REPLY:
        // A NAK for a later program also ends the loop; the programs stored before it stay in the
        // model.
        if (AWhat == ACTRES_NAK) {
            GoTo(QW_REC_INFO);
        } else if (IsAnswer(AWhat) && Stored(GetWDBCtrl(*RPkt, t, Count))) {
            // With iNumOfCtrl at 3 the programs 0, 1 and 2 are read; with 0 the first stored reply
            // brings Count to 1 and the loop ends. MAX_CONTROL_WDL bounds the index whatever
            // number is reported.
            ++Count;
            GoTo(Count < t.READ.iNumOfCtrl && Count < MAX_CONTROL_WDL ? QW_CTRL : QW_REC_INFO);
        } else {
            Retry(QW_ID);
        }
        break;
    case QW_REC_INFO:
        MakeWDBCmd(*SPkt, WDCB_RECINFO_READ);
        SendTo(TMO_RECINFO, QW_REC_INFO_REPLY);
        break;
    case QW_REC_INFO_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBRecInfo(*RPkt, t)))
            PauseTo(OVERVIEW_CHANNEL.Graphic);
        else
            Retry(QW_ID);
        break;
    }
}

// ------------------------------------------------------------------ block-read path

void TVLQueryWDB::BlockPath(int AWhat)
{
    TVLTarget_WDLV2& t = *fTarget;
    switch (Action) {
    case QW_XL_AI:
        // GoTo is enough for an empty class: no request went out in this step, so no pause is due
        // before the next one.
        if (t.NumOfAI() == 0) {
            GoTo(QW_XL_DI);
        } else {
            MakeWDBCmd(*SPkt, WDCB_XL_AI);
            SendTo(TMO_BLOCK, QW_XL_AI_REPLY);
        }
        break;
    case QW_XL_AI_REPLY:
        // One reply serves the whole class, so this path has no channel loop and leaves Count
        // alone. A failure goes back to QW_ID, and the path is chosen anew after the common start.
        if (IsAnswer(AWhat) && Stored(GetWDBXlAI(*RPkt, t)))
            PauseTo(QW_XL_DI);
        else
            Retry(QW_ID);
        break;
    case QW_XL_DI:
        if (t.NumOfDI() == 0) {
            GoTo(QW_XL_PB);
        } else {
            MakeWDBCmd(*SPkt, WDCB_XL_DI);
            SendTo(TMO_BLOCK, QW_XL_DI_REPLY);
        }
        break;
    case QW_XL_DI_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBXlDI(*RPkt, t)))
            PauseTo(QW_XL_PB);
        else
            Retry(QW_ID);
        break;
    case QW_XL_PB:
        if (t.NumOfPB() == 0) {
            GoTo(QW_XL_REC);
        } else {
            MakeWDBCmd(*SPkt, WDCB_XL_PB);
            SendTo(TMO_BLOCK, QW_XL_PB_REPLY);
        }
        break;
    case QW_XL_PB_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBXlPB(*RPkt, t)))
            PauseTo(QW_XL_REC);
        else
            Retry(QW_ID);
        break;
    case QW_XL_REC:
        if (t.STATUS.iRecStatus < NO_RECORDING_BELOW) {
            GoTo(OVERVIEW_BLOCK.Graphic);
        } else {
            // A single request stands where the channel path sends its status, record, program and
            // info requests.
            MakeWDBCmd(*SPkt, WDCB_XL_REC);
            SendTo(TMO_BLOCK, QW_XL_REC_REPLY);
        }
        break;
    case QW_XL_REC_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBXlRec(*RPkt, t)))
            PauseTo(OVERVIEW_BLOCK.Graphic);
        else
            Retry(QW_ID);
        break;
    }
}

// ------------------------------------------------------------- third-generation path

void TVLQueryWDB::ThirdGenerationPath(int AWhat)
{
    TVLTarget_WDLV2& t = *fTarget;
    switch (Action) {
    case QW_KRV_AI:
        if (t.NumOfAI() == 0) {
            GoTo(QW_KRV_DI);
        } else {
            // One request asks for the whole class; its channel argument is computed from the
            // number of inputs, which is above 0 in this branch.
            MakeWDBKrvCmd(*SPkt, WDCB_KRV_READ_AI, SetBit32AllChn(uint8_t(t.NumOfAI())), WDBB_SENSOR_ALL);
            SendTo(TMO_BLOCK, QW_KRV_AI_REPLY);
        }
        break;
    case QW_KRV_AI_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBKrvReadAIAll(*RPkt, t)))
            PauseTo(QW_KRV_DI);
        else
            Retry(QW_ID);
        break;
    case QW_KRV_DI:
        if (t.NumOfDI() == 0) {
            GoTo(QW_KRV_PB);
        } else {
            MakeWDBKrvCmd(*SPkt, WDCB_KRV_READ_DI, SetBit32AllChn(uint8_t(t.NumOfDI())), WDBB_SENSOR_ALL);
            SendTo(TMO_BLOCK, QW_KRV_DI_REPLY);
        }
        break;
    case QW_KRV_DI_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBKrvReadDIAll(*RPkt, t)))
            PauseTo(QW_KRV_PB);
        else
            Retry(QW_ID);
        break;
    case QW_KRV_PB:
        if (t.NumOfPB() == 0) {
            GoTo(QW_KRV_REC);
        } else {
            MakeKrvReadPB(*SPkt, t, true, {});
            SendTo(TMO_BLOCK, QW_KRV_PB_REPLY);
        }
        break;
    case QW_KRV_PB_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBKrvReadPB(*RPkt, t)))
            PauseTo(QW_KRV_REC);
        else
            Retry(QW_ID);
        break;
    case QW_KRV_REC:
        if (t.STATUS.iRecStatus < NO_RECORDING_BELOW) {
            GoTo(OVERVIEW_THIRD.Graphic);
        } else {
            // The same request and decoder as on the block path. Only the steps differ, so that
            // the answer leads to this path's own overview numbers.
            MakeWDBCmd(*SPkt, WDCB_XL_REC);
            SendTo(TMO_BLOCK, QW_KRV_REC_REPLY);
        }
        break;
    case QW_KRV_REC_REPLY:
        if (IsAnswer(AWhat) && Stored(GetWDBXlRec(*RPkt, t)))
            PauseTo(OVERVIEW_THIRD.Graphic);
        else
            Retry(QW_ID);
        break;
    }
}

// ----------------------------------------------------------- graph list and overview

void TVLQueryWDB::Overview(int AWhat)
{
    TVLTarget_WDLV2& t = *fTarget;
    // Not null, since Step calls this handler only for a step that OverviewOf has placed. Working
    // with s instead of fixed numbers lets the same code serve all three paths.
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
        // Clearing the pages and Count here makes a restart begin at page 0, with no page of the
        // failed attempt left over.
        t.DESK.Clear();
        Count = 0;
        MakeWDBCmd(*SPkt, WDCB_DESKTOPMAIN_READ);
        SendTo(TMO_BLOCK, step + 1);
    } else if (step == s.Main + 1) {
        // A refused main part does not stop the page reads. Other failures repeat from the Main
        // step of the current path, not from RESTART_OVERVIEW.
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
        const bool answer = IsAnswer(AWhat);
        // The reply is kept in r because its reason is needed as well as its verdict. Without an
        // answer r is only a default value, and the test of answer below keeps strcmp from reading
        // its Why.
        const TWDBReply r = answer ? GetWDBDesktop(*RPkt, t, Count) : TWDBReply{};
        if (answer && Stored(r)) {
            PauseTo(s.Color);
        } else if (AWhat == ACTRES_NAK || (answer && std::strcmp(r.Why, WDBReply::FOREIGN_ELEMENT) == 0)) {
            // A page the logger refuses, or one naming channels no logger has (asking
            // again brings the same), is shown empty and its colours are not asked for.
            t.DESK.ClearTab(Count);
            NextTab(s.Tab, s.End);
        } else {
            // Every path reads the overview again from the channel path's steps.
            Retry(RESTART_OVERVIEW);
        }
    } else if (step == s.Color) {
        MakeWDBDesktopColorRead(*SPkt, quint8(Count));
        SendTo(TMO_BLOCK, step + 1);
    } else if (step == s.Color + 1) {
        // A page whose colours are refused keeps what its page reply stored, and the loop moves
        // on. A time-out or a refused decode starts the overview again from its first page.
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
    // The number of pages is fixed and not taken from a reply: Count runs from 0 to
    // WDL_DESK_MAX_TABS - 1, and refused pages count too.
    ++Count;
    GoTo(Count < WDL_DESK_MAX_TABS ? ATabStep : AEndStep);
}
