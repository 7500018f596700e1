/*
 * Sends the write side of a logger model as a chain of requests: one step builds and sends a
 * packet, and the next judges the reply. Steps below 10 program and start a recording, and the
 * later ones clear probe settings port by port with the inherited Index as port counter. A shorter
 * two-step action sends the control program alone. Both actions build that program through
 * MakeWDBFirstCtrl and read the target model afresh at each request, so the model must stay valid
 * and unchanged while they run.
 */
#include "VLAction_WDLV2Rec.h"

#include "VLDecl_WDLV2.h"
#include "VLMake_WDLV2.h"
#include "VLTarget_WDLV2.h"
#include "VLTools.h"

namespace {

// Request time-outs in ms.
constexpr int TMO_RECORD = 5000;
constexpr int TMO_CTRL = 4000;
constexpr int TMO_RECINFO = 4000;
constexpr int TMO_START = 4000;
constexpr int TMO_OPTION = 5000;
constexpr int TMO_CONTROL = 3000;

// The recording starts at once; the control program carries its own times.
constexpr qint32 START_NOW = 0;

// Steps of the recording action.
enum : int {
    // The values carry meaning beyond their order: Step hands everything below REC_TOC to
    // ProgramAndStart and the rest to ClearReferences. A new start-up step therefore needs a value
    // under 10.
    REC_PROGRAM = 0,
    REC_PROGRAM_ACK = 1,
    REC_CTRL = 2,
    REC_CTRL_ACK = 3,
    REC_INFO = 4,
    REC_INFO_ACK = 5,
    REC_START = 6,
    REC_START_ACK = 7,
    REC_TOC = 10,
    REC_TOC_PORT = 11,
    REC_TOC_ACK = 12,
    REC_PB = 20,
    REC_PB_FIRST = 21,
    REC_PB_PORT = 22,
    REC_PB_ACK = 23,
    REC_DONE = 30,
};

QString RefusedText()
{
    return QString::fromUtf8("Das Steuerprogramm kann so nicht an den Logger gesendet werden.");
}

}  // namespace

bool MakeWDBFirstCtrl(TVLPktOUT& APkt, const TVLTarget_WDLV2& ATarget, quint16 AUser)
{
    // Only entry 0 of CTRL is read here, and neither action sends another entry.
    const TControlWDL& c = ATarget.WRITE.CTRL[0];
    switch (c.iOptions) {
    case WDDB_OPT_DELTA:
        MakeWDBCtrlDelta(APkt, c.Name, AUser, c.Start, c.Stop, WDDB_OPT_DELTA, c.DELTA);
        return true;
    case WDDB_OPT_TABLE:
        // The table builder can refuse, for instance when the table does not fit, and its result
        // is passed on. The fixed interval above has no such check and reports success.
        return MakeWDBCtrlTable(APkt, c.Name, AUser, c.Start, c.Stop, WDDB_OPT_TABLE, c.TABLE);
    default:
        APkt.Clear();
        return false;
    }
}

// ------------------------------------------------------------------- recording

TVLRecordWDB::TVLRecordWDB(const QString& AName) : TVLActionWDB(AName) {}

quint16 TVLRecordWDB::UserWord() const
{
    return TOOL_UserInt(fUser);
}

void TVLRecordWDB::Step(int AWhat)
{
    if (Action < REC_TOC)
        ProgramAndStart(AWhat);
    else
        ClearReferences(AWhat);
}

void TVLRecordWDB::ProgramAndStart(int AWhat)
{
    switch (Action) {
    case REC_PROGRAM: {
        // The target is dereferenced below, so this test has to stay the first thing the step
        // does.
        if (!CanRun(fTarget))
            return;
        NameOfAction = Name;
        TRecordWDL& w = fTarget->WRITE;
        // Recordings are always stamped in UTC; the model keeps the bit it was sent with.
        w.iOptions |= 1u << WDBB_OPT_UTC;
        // The control program is checked before anything reaches the logger, so that a
        // program it cannot be sent never leaves a recording half set up.
        if (!MakeWDBFirstCtrl(*SPkt, *fTarget, UserWord())) {
            TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: control program of kind %2 cannot be sent")
                                        .arg(Name)
                                        .arg(w.CTRL[0].iOptions));
            DoActionMessage(RefusedText());
            TerminateError(WDB_INFO_REFUSED);
            return;
        }
        // Overwrites the control packet, which was built above only as a test and is built again
        // at REC_CTRL. The cast sends just the low eight option bits: a value of 0x103 would go
        // out as 0x03.
        MakeWDBRecord(*SPkt, UserWord(), quint8(w.iOptions), fSysTime, w.iMaskDI, w.iMaskAI, w.iMaskPB, w.Name);
        SendTo(TMO_RECORD, REC_PROGRAM_ACK);
        break;
    }
    case REC_PROGRAM_ACK:
        // Until the start is acknowledged, any result other than an ACK, a NAK included, goes back
        // to the record program instead of repeating the single request, so the chain is sent
        // again from its beginning.
        if (AWhat == ACTRES_ACK)
            PauseTo(REC_CTRL);
        else
            Retry(REC_PROGRAM);
        break;
    case REC_CTRL:
        // Checked at step 0; the model may not change in between, but a refusal must
        // still never send a stale packet.
        if (!MakeWDBFirstCtrl(*SPkt, *fTarget, UserWord())) {
            DoActionMessage(RefusedText());
            TerminateError(WDB_INFO_REFUSED);
            return;
        }
        SendTo(TMO_CTRL, REC_CTRL_ACK);
        break;
    case REC_CTRL_ACK:
        if (AWhat == ACTRES_ACK)
            PauseTo(REC_INFO);
        else
            Retry(REC_PROGRAM);
        break;
    case REC_INFO:
        MakeWDBRecInfoWrite(*SPkt, fTarget->WRITE.TS_Name, fTarget->WRITE.MP_Name);
        SendTo(TMO_RECINFO, REC_INFO_ACK);
        break;
    case REC_INFO_ACK:
        if (AWhat == ACTRES_ACK)
            PauseTo(REC_START);
        else
            Retry(REC_PROGRAM);
        break;
    case REC_START:
        MakeWDBRecStart(*SPkt, UserWord(), START_NOW);
        SendTo(TMO_START, REC_START_ACK);
        break;
    case REC_START_ACK:
        // With level clearing switched off the action still passes through REC_PB, which tests the
        // second option. With both options off the steps run 7, 20, 30.
        if (AWhat == ACTRES_ACK)
            GoTo(fClearTOCx ? REC_TOC : REC_PB);
        else
            Retry(REC_PROGRAM);
        break;
    }
}

// Index is raised before the test, so it names the next port when AStep runs. With three ports it
// goes 0, 1, 2, and on reaching 3 the action moves to ADone.
void TVLRecordWDB::NextPort(int AStep, int ADone)
{
    ++Index;
    if (Index < fTarget->NumOfPB())
        PauseTo(AStep);
    else
        PauseTo(ADone);
}

// Once the recording runs, a failed clearing request is repeated for its own port: a
// restart from the record program would program a new recording and drop what the
// one just started has stored.
void TVLRecordWDB::ClearReferences(int AWhat)
{
    switch (Action) {
    case REC_TOC:
        Index = 0;
        GoTo(fTarget->NumOfPB() == 0 ? REC_DONE : REC_TOC_PORT);
        break;
    case REC_TOC_PORT: {
        const int sensor = fTarget->PB[size_t(Index)].GetPrsSensor();
        // A negative sensor number means there is nothing to address on this port, so it is
        // skipped without a request. Cast to quint8 below, -1 would become 255.
        if (sensor < 0) {
            NextPort(REC_TOC_PORT, REC_PB);
            return;
        }
        MakeWDBSenOptionsWriteI8144(*SPkt, quint8(Index), quint8(sensor), UserWord(), WDBB_PARAM_NORM_DEFINED, 0, 0,
                                    0, 0, 0);
        SendTo(TMO_OPTION, REC_TOC_ACK);
        break;
    }
    case REC_TOC_ACK:
        if (AWhat == ACTRES_ACK)
            NextPort(REC_TOC_PORT, REC_PB);
        else
            Retry(REC_TOC_PORT);
        break;
    case REC_PB:
        GoTo(fClearPBx ? REC_PB_FIRST : REC_DONE);
        break;
    case REC_PB_FIRST:
        // The level pass, if it ran, left Index at the number of ports, so the count must begin
        // again here.
        Index = 0;
        GoTo(fTarget->NumOfPB() == 0 ? REC_DONE : REC_PB_PORT);
        break;
    case REC_PB_PORT:
        // Unlike the level pass, this one writes to each port below NumOfPB whether or not it has
        // a pressure sensor: zeros, the default density and an empty name.
        MakeWDBPRBOptionWriteI8144(*SPkt, quint8(Index), UserWord(), 0, 0, 0, 0, WDL_MEDIA_DENSITY_DEFAULT,
                                   AnsiString());
        SendTo(TMO_OPTION, REC_PB_ACK);
        break;
    case REC_PB_ACK:
        if (AWhat == ACTRES_ACK)
            NextPort(REC_PB_PORT, REC_DONE);
        else
            Retry(REC_PB_PORT);
        break;
    case REC_DONE:
        TerminateOK(0);
        break;
    }
}

// -------------------------------------------------------------- control program

TVLControlWDB::TVLControlWDB(const QString& AName) : TVLActionWDB(AName) {}

// Step 0 builds and sends the program, step 1 judges the reply. A result that is neither ACK nor
// NAK goes back to step 0, which builds the packet again from the model, so a change made to the
// model in between would be sent.
void TVLControlWDB::Step(int AWhat)
{
    switch (Action) {
    case 0:
        if (!CanRun(fTarget))
            return;
        NameOfAction = Name;
        if (!MakeWDBFirstCtrl(*SPkt, *fTarget, TOOL_UserInt(fUser))) {
            TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: control program of kind %2 cannot be sent")
                                        .arg(Name)
                                        .arg(fTarget->WRITE.CTRL[0].iOptions));
            DoActionMessage(RefusedText());
            TerminateError(WDB_INFO_REFUSED);
            return;
        }
        SendTo(TMO_CONTROL, 1);
        break;
    case 1:
        if (AWhat == ACTRES_ACK)
            TerminateOK(0);
        else if (AWhat == ACTRES_NAK)
            TerminateCancel(0);
        else
            Retry(0);
        break;
    }
}
