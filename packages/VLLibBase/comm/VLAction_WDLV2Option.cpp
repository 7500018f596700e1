/*
 * Writes or reads the settings of one analog or digital input with a single request and its reply.
 * The four small Step methods only supply the channel index, the channel count, the commands and
 * the builder or decoders; StepWrite and StepRead hold the state machines. The model's bV3xx flag
 * selects between the two command families. A retry returns to step 0, so the checks run and the
 * request is built again.
 */
#include "VLAction_WDLV2Option.h"

#include "VLDecl_WDLV2.h"
#include "VLMake_WDLV2.h"
#include "VLTarget_WDLV2.h"

namespace {

constexpr int TMO_WRITE = 5000;
constexpr int TMO_READ = 4000;

// Content of the third-generation writes and reads.
constexpr quint8 WRITE_AI_CONTENT = WDBB_SENSOR_ALIAS | WDBB_SENSOR_MEDIAN | WDBB_SENSOR_VIEW;
constexpr quint8 WRITE_DI_CONTENT = WDBB_SENSOR_ALIAS;
// The read demands add WDBB_SENSOR_VALUE to the flags of the matching write.
constexpr quint8 READ_AI_DEMAND = WDBB_SENSOR_ALIAS | WDBB_SENSOR_MEDIAN | WDBB_SENSOR_VIEW | WDBB_SENSOR_VALUE;
constexpr quint8 READ_DI_DEMAND = WDBB_SENSOR_ALIAS | WDBB_SENSOR_VALUE;

}  // namespace

// The model is tested first, so a missing one ends here before the count of 0 that the callers
// pass for it matters. With 8 channels the indexes 0 to 7 pass. After false the action has already
// ended and the caller just returns.
bool TVLSenOptionWDB::CanRunFor(int AIndex, int ACount)
{
    if (!CanRun(fTarget))
        return false;
    if (AIndex >= 0 && AIndex < ACount)
        return true;
    TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: the logger has no channel %2").arg(Name).arg(AIndex));
    TerminateError(0);
    return false;
}

void TVLSenOptionWDB::Refused()
{
    TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: request refused by its builder").arg(Name));
    TerminateError(0);
}

void TVLSenOptionWDB::StepWrite(int AWhat, int AIndex, int ACount, const std::function<bool()>& AMake)
{
    switch (Action) {
    case 0:
        NameOfAction = Name;
        if (!CanRunFor(AIndex, ACount))
            return;
        // Runs only after the index check, because the builders' lambdas index the channel array
        // without testing it again.
        if (!AMake())
            return Refused();
        SendTo(TMO_WRITE, 1);
        break;
    case 1:
        // Only an ACK is success; a NAK, a data packet and a time-out all lead to the retry.
        if (AWhat == ACTRES_ACK)
            TerminateOK(0);
        else
            Retry(0);
        break;
    }
}

void TVLSenOptionWDB::StepRead(int AWhat, int AIndex, int ACount, quint8 AKrvCmd, quint8 ADemand, TGetChn AGetKrv,
                               quint8 AOptionCmd, TGetChn AGetOption)
{
    switch (Action) {
    case 0:
        NameOfAction = Name;
        if (!CanRunFor(AIndex, ACount))
            return;
        // Each command family has its own reply step, so the answer goes to the decoder that
        // belongs to the request sent.
        if (fTarget->MAIN.bV3xx) {
            MakeWDBKrvCmd(*SPkt, AKrvCmd, quint32(AIndex), ADemand);
            SendTo(TMO_READ, 2);
        } else {
            MakeWDBCmdParamChn(*SPkt, AOptionCmd, quint8(AIndex));
            SendTo(TMO_READ, 1);
        }
        break;
    case 1:
        if (IsAnswer(AWhat) && Stored(AGetOption(*RPkt, *fTarget, AIndex)))
            TerminateOK(0);
        else
            Retry(0);
        break;
    case 2:
        if (IsAnswer(AWhat) && Stored(AGetKrv(*RPkt, *fTarget, AIndex)))
            TerminateOK(0);
        else
            Retry(0);
        break;
    }
}

// ------------------------------------------------------------------ analog inputs

TVLSenOptionWriteAIWDB::TVLSenOptionWriteAIWDB(const QString& AName) : TVLSenOptionWDB(AName) {}

void TVLSenOptionWriteAIWDB::Step(int AWhat)
{
    StepWrite(AWhat, fIndexAI, fTarget ? fTarget->NumOfAI() : 0, [this] {
        const TSenWDLParam& w = fTarget->AI[size_t(fIndexAI)].WRITE;
        // The content-block builder takes the whole model and reports whether it built the
        // request. The option record builder gets the values one by one, and its branch returns
        // true.
        if (fTarget->MAIN.bV3xx)
            return MakeWDBKrvWriteAI(*SPkt, quint8(fIndexAI), WRITE_AI_CONTENT, AnsiString(), *fTarget);
        MakeWDBSenOptionWriteAI(*SPkt, quint8(fIndexAI), w.sAlias, w.sAliasUnit, w.dRangeMin, w.dRangeMax,
                                quint8(w.iLen), quint8(w.iPrec), quint8(w.iMedian));
        return true;
    });
}

TVLSenOptionReadAIWDB::TVLSenOptionReadAIWDB(const QString& AName) : TVLSenOptionWDB(AName) {}

void TVLSenOptionReadAIWDB::Step(int AWhat)
{
    StepRead(AWhat, fIndexAI, fTarget ? fTarget->NumOfAI() : 0, WDCB_KRV_READ_AI, READ_AI_DEMAND, GetWDBKrvReadAI,
             WDCB_SENOPTION_READ_AI, GetWDBSenOptionAI);
}

// ------------------------------------------------------------------ digital inputs

TVLSenOptionWriteDIWDB::TVLSenOptionWriteDIWDB(const QString& AName) : TVLSenOptionWDB(AName) {}

void TVLSenOptionWriteDIWDB::Step(int AWhat)
{
    StepWrite(AWhat, fIndexDI, fTarget ? fTarget->NumOfDI() : 0, [this] {
        const TSenWDLParam& w = fTarget->DI[size_t(fIndexDI)].WRITE;
        if (fTarget->MAIN.bV3xx)
            return MakeWDBKrvWriteDI(*SPkt, quint8(fIndexDI), WRITE_DI_CONTENT, AnsiString(), *fTarget);
        // A digital input has two state texts where an analog one has unit, range and median; the
        // OFF text goes before the ON text.
        MakeWDBSenOptionWriteDI(*SPkt, quint8(fIndexDI), w.sAlias, w.sAliasOFF, w.sAliasON);
        return true;
    });
}

TVLSenOptionReadDIWDB::TVLSenOptionReadDIWDB(const QString& AName) : TVLSenOptionWDB(AName) {}

void TVLSenOptionReadDIWDB::Step(int AWhat)
{
    StepRead(AWhat, fIndexDI, fTarget ? fTarget->NumOfDI() : 0, WDCB_KRV_READ_DI, READ_DI_DEMAND, GetWDBKrvReadDI,
             WDCB_SENOPTION_READ_DI, GetWDBSenOptionDI);
}
