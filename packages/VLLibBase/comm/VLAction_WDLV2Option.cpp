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
constexpr quint8 READ_AI_DEMAND = WDBB_SENSOR_ALIAS | WDBB_SENSOR_MEDIAN | WDBB_SENSOR_VIEW | WDBB_SENSOR_VALUE;
constexpr quint8 READ_DI_DEMAND = WDBB_SENSOR_ALIAS | WDBB_SENSOR_VALUE;

}  // namespace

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

// ------------------------------------------------------------------ analog inputs

TVLSenOptionWriteAIWDB::TVLSenOptionWriteAIWDB(const QString& AName) : TVLSenOptionWDB(AName) {}

void TVLSenOptionWriteAIWDB::Step(int AWhat)
{
    switch (Action) {
    case 0: {
        NameOfAction = Name;
        if (!CanRunFor(fIndexAI, fTarget ? fTarget->NumOfAI() : 0))
            return;
        const TSenWDLParam& w = fTarget->AI[size_t(fIndexAI)].WRITE;
        if (!fTarget->MAIN.bV3xx)
            MakeWDBSenOptionWriteAI(*SPkt, quint8(fIndexAI), w.sAlias, w.sAliasUnit, w.dRangeMin, w.dRangeMax,
                                    quint8(w.iLen), quint8(w.iPrec), quint8(w.iMedian));
        else if (!MakeWDBKrvWriteAI(*SPkt, quint8(fIndexAI), WRITE_AI_CONTENT, AnsiString(), *fTarget))
            return Refused();
        SendTo(TMO_WRITE, 1);
        break;
    }
    case 1:
        if (AWhat == ACTRES_ACK)
            TerminateOK(0);
        else
            Retry(0);
        break;
    }
}

TVLSenOptionReadAIWDB::TVLSenOptionReadAIWDB(const QString& AName) : TVLSenOptionWDB(AName) {}

void TVLSenOptionReadAIWDB::Step(int AWhat)
{
    switch (Action) {
    case 0:
        NameOfAction = Name;
        if (!CanRunFor(fIndexAI, fTarget ? fTarget->NumOfAI() : 0))
            return;
        if (fTarget->MAIN.bV3xx) {
            MakeWDBKrvCmd(*SPkt, WDCB_KRV_READ_AI, quint32(fIndexAI), READ_AI_DEMAND);
            SendTo(TMO_READ, 2);
        } else {
            MakeWDBCmdParamChn(*SPkt, WDCB_SENOPTION_READ_AI, quint8(fIndexAI));
            SendTo(TMO_READ, 1);
        }
        break;
    case 1:
        if (IsAnswer(AWhat) && Stored(GetWDBSenOptionAI(*RPkt, *fTarget, fIndexAI)))
            TerminateOK(0);
        else
            Retry(0);
        break;
    case 2:
        if (IsAnswer(AWhat) && Stored(GetWDBKrvReadAI(*RPkt, *fTarget, fIndexAI)))
            TerminateOK(0);
        else
            Retry(0);
        break;
    }
}

// ------------------------------------------------------------------ digital inputs

TVLSenOptionWriteDIWDB::TVLSenOptionWriteDIWDB(const QString& AName) : TVLSenOptionWDB(AName) {}

void TVLSenOptionWriteDIWDB::Step(int AWhat)
{
    switch (Action) {
    case 0: {
        NameOfAction = Name;
        if (!CanRunFor(fIndexDI, fTarget ? fTarget->NumOfDI() : 0))
            return;
        const TSenWDLParam& w = fTarget->DI[size_t(fIndexDI)].WRITE;
        if (!fTarget->MAIN.bV3xx)
            MakeWDBSenOptionWriteDI(*SPkt, quint8(fIndexDI), w.sAlias, w.sAliasOFF, w.sAliasON);
        else if (!MakeWDBKrvWriteDI(*SPkt, quint8(fIndexDI), WRITE_DI_CONTENT, AnsiString(), *fTarget))
            return Refused();
        SendTo(TMO_WRITE, 1);
        break;
    }
    case 1:
        if (AWhat == ACTRES_ACK)
            TerminateOK(0);
        else
            Retry(0);
        break;
    }
}

TVLSenOptionReadDIWDB::TVLSenOptionReadDIWDB(const QString& AName) : TVLSenOptionWDB(AName) {}

void TVLSenOptionReadDIWDB::Step(int AWhat)
{
    switch (Action) {
    case 0:
        NameOfAction = Name;
        if (!CanRunFor(fIndexDI, fTarget ? fTarget->NumOfDI() : 0))
            return;
        if (fTarget->MAIN.bV3xx) {
            MakeWDBKrvCmd(*SPkt, WDCB_KRV_READ_DI, quint32(fIndexDI), READ_DI_DEMAND);
            SendTo(TMO_READ, 2);
        } else {
            MakeWDBCmdParamChn(*SPkt, WDCB_SENOPTION_READ_DI, quint8(fIndexDI));
            SendTo(TMO_READ, 1);
        }
        break;
    case 1:
        if (IsAnswer(AWhat) && Stored(GetWDBSenOptionDI(*RPkt, *fTarget, fIndexDI)))
            TerminateOK(0);
        else
            Retry(0);
        break;
    case 2:
        if (IsAnswer(AWhat) && Stored(GetWDBKrvReadDI(*RPkt, *fTarget, fIndexDI)))
            TerminateOK(0);
        else
            Retry(0);
        break;
    }
}
