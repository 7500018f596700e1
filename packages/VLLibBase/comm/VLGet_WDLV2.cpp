#include "VLGet_WDLV2.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "VLNumConv.h"
#include "VLValue.h"

namespace {

// ---- Reading the payload ----

// Reads of one reply, all within the payload the logger announced (and the buffer).
// A read past it gives 0 and marks the reply short; the packet itself is not marked,
// so a reply is judged by its own reads only.
class TReader {
public:
    explicit TReader(const TVLPkt& APkt) : fPkt(APkt)
    {
        fSize = APkt.iOffset <= VL_PKT_SIZE ? std::min<quint32>(APkt.iSizeUse, VL_PKT_SIZE - APkt.iOffset) : 0;
    }

    quint32 Size() const { return fSize; }
    bool Short() const { return fShort; }
    // The payload reaches at least to AEnd.
    bool Need(quint64 AEnd)
    {
        if (AEnd <= fSize)
            return true;
        fShort = true;
        return false;
    }

    quint8 U8(quint32 APos) { return Need(quint64(APos) + 1) ? fPkt.GetUInt8(APos) : 0; }
    quint16 U16(quint32 APos) { return Need(quint64(APos) + 2) ? fPkt.GetUInt16(APos) : 0; }
    qint32 I32(quint32 APos) { return Need(quint64(APos) + 4) ? fPkt.GetInt32(APos) : 0; }
    quint32 U32(quint32 APos) { return Need(quint64(APos) + 4) ? fPkt.GetUInt32(APos) : 0; }
    qint64 I64(quint32 APos) { return Need(quint64(APos) + 8) ? fPkt.GetInt64(APos) : 0; }
    float Single(quint32 APos) { return Need(quint64(APos) + 4) ? fPkt.GetSingle(APos) : 0.0f; }
    AnsiString Text(quint32 APos, quint32 ALen)
    {
        return Need(quint64(APos) + ALen) ? fPkt.GetAnsiString(APos, ALen) : AnsiString();
    }

private:
    const TVLPkt& fPkt;
    quint32 fSize = 0;
    bool fShort = false;
};

TWDBReply Done()
{
    return {true, ""};
}

TWDBReply Fail(const char* AWhy)
{
    return {false, AWhy};
}

const char* const SHORT_REPLY = "reply shorter than its fields";
const char* const NO_CHANNEL = "channel, port, tab or program outside the logger";

// The logger's 32-bit values travel as the channel's raw digits.
int ValueOf(qint64 AValue, TWDBValueRule ARule)
{
    switch (ARule) {
    case TWDBValueRule::Whole:
        return int(qint32(AValue));
    case TWDBValueRule::Limit16:
        return int(std::min<qint64>(AValue, 0xFFFF));
    case TWDBValueRule::Low16:
        return int(AValue & 0xFFFF);
    }
    return 0;
}

// A single from the logger as a double; what is no finite number reads as 0, so that
// no later conversion carries it on.
double FromSingle(float AValue)
{
    return std::isfinite(AValue) ? double(AValue) : 0.0;
}

int RoundSingle(float AValue)
{
    return VL_RoundToInt<int>(double(AValue));
}

int RoundSingleMilli(float AValue)
{
    return VL_RoundToInt<int>(double(AValue) * 1000.0);
}

bool Bit(quint32 AMask, int AIndex)
{
    return AIndex >= 0 && AIndex < 32 && ((AMask >> AIndex) & 1u) != 0;
}

// 255 means no active program; anything else must be one of the 32.
bool ValidActiveCtrl(quint8 AValue)
{
    return AValue == 255 || AValue < MAX_CONTROL_WDL;
}

int ActiveCtrl(quint8 AValue)
{
    return AValue == 255 ? -1 : AValue;
}

int MaxCtrl(quint8 AValue)
{
    return AValue == 0 ? 16 : AValue;
}

// ---- Storing ----

void StoreSenDataAI(TSenWDL& ASen, int AIndex, int ASensorID, int AUnitID, int AByteOffset, int ADigits, int AMin,
                    int AMax)
{
    ASen.Init(ASen.iTypeID, ASensorID, AUnitID, ADigits, AMin, AMax, WDL_GROUP_AI, AIndex, 0, AByteOffset);
}

void StoreSenDataDI(TSenWDL& ASen, int AIndex, int ASensorID, int AByteOffset)
{
    ASen.SensorID = ASensorID;
    ASen.ByteOffset = AByteOffset;
    ASen.Group = WDL_GROUP_DI;
    ASen.GroupIdx = AIndex;
}

void StoreSenDataPB(TSenWDL& ASen, int APort, int ASensor, int ATypeID, int ASensorID, int AUnitID, int AByteOffset,
                    int ADigits, int AMin, int AMax)
{
    ASen.Clear();
    ASen.Init(ATypeID, ASensorID, AUnitID, ADigits, AMin, AMax, WDL_GROUP_PB, APort, ASensor, AByteOffset);
}

void CalcPortBase(TPbWDLParam& AParam)
{
    AParam.GOKInBaseUnit = VALUE_SensorValToBaseVal(quint8(AParam.GOKUnit), AParam.GOK);
    AParam.ROKInBaseUnit = VALUE_SensorValToBaseVal(quint8(AParam.ROKUnit), AParam.ROK);
}

// The level parameter of a probe sensor and the port's references it works against.
void StoreParam(TSenWDLParam& ASide, const TPbWDL& APort, int AUnitID, double AParam1, double AParam2,
                TWDBRefCopy ACopy)
{
    ASide.iParamUnitID = AUnitID;
    ASide.dParam1 = AParam1;
    ASide.dParam2 = AParam2;
    ASide.bParamExist = AUnitID != 0;
    if (ACopy == TWDBRefCopy::Always || APort.IsROKDefined())
        ASide.dROK = APort.READ.ROKInBaseUnit;
    if (ACopy == TWDBRefCopy::Always || APort.IsGOKDefined())
        ASide.dGOK = APort.READ.GOKInBaseUnit;
}

bool ValidIndex(int AIndex, int ACount)
{
    return AIndex >= 0 && AIndex < ACount;
}

// One control program as the program read and the recording summary carry it, at
// ABase. Checks the record in the first pass, stores it in the second.
template <bool Store>
TWDBReply CtrlRecord(TReader& R, quint32 ABase, TControlWDL& ACtrl)
{
    const quint8 kind = R.U8(ABase);
    quint32 len = 28;
    quint8 n = 0;
    if (kind == WDDB_OPT_DELTA)
        len = 32;
    else if (kind == WDDB_OPT_TABLE) {
        n = R.U8(ABase + 29);
        if (n > MAX_CTRL_TAB_ITEM)
            return Fail("measurement table of more than 16 items");
        len = 30 + 4 * quint32(n);
    }
    if (!R.Need(quint64(ABase) + len))
        return Fail(SHORT_REPLY);
    if constexpr (Store) {
        ACtrl.iOptions = kind;
        ACtrl.User = R.U16(ABase + 2);
        ACtrl.Start = R.I32(ABase + 4);
        ACtrl.Stop = R.I32(ABase + 8);
        ACtrl.Name = R.Text(ABase + 12, 16);
        if (kind == WDDB_OPT_DELTA)
            ACtrl.DELTA = R.I32(ABase + 28);
        else if (kind == WDDB_OPT_TABLE) {
            TCtrlTab& t = ACtrl.TABLE;
            t.iOptions = R.U8(ABase + 28);
            t.NumOfItem = n;
            for (int i = 0; i < MAX_CTRL_TAB_ITEM; ++i) {
                const quint32 at = ABase + 30 + 4 * quint32(i);
                t.Item[i] = i < n ? TVLCtrlTableItem{R.U16(at), R.U16(at + 2)} : TVLCtrlTableItem{};
            }
        }
    }
    return Done();
}

// Runs a decoder that walks a reply of variable layout twice: first only reading, to
// check every count and that every field lies inside the payload, then storing. The
// model is touched only when the first walk found the reply whole.
template <class F>
TWDBReply Walk(const TVLPktIN& APkt, F&& AWalk)
{
    {
        TReader check(APkt);
        const TWDBReply r = AWalk(check, std::false_type{});
        if (!r)
            return r;
        if (check.Short())
            return Fail(SHORT_REPLY);
    }
    TReader store(APkt);
    return AWalk(store, std::true_type{});
}

}  // namespace

// ---- Identity and status ----

TWDBReply GetWDBId(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    TReader R(APkt);
    if (!R.Need(24))
        return Fail(SHORT_REPLY);
    ATarget.MAIN.iTypeID = APkt.GetTypeID();
    ATarget.MAIN.iSerialID = APkt.GetSerialID();
    ATarget.MAIN.i64WinConID = R.I64(0);
    ATarget.MAIN.sNameID = R.Text(8, 16);
    return Done();
}

TWDBReply GetWDBVersion(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    TReader R(APkt);
    if (!R.Need(11))
        return Fail(SHORT_REPLY);
    const AnsiString version = R.Text(0, 8);
    const int v = TVLTarget_WDLV2::GetVersionInt(version);
    const bool v3 = v > 29999;
    if (v3 && !R.Need(13))
        return Fail(SHORT_REPLY);
    const int ai = R.U8(8);
    const int di = R.U8(9);
    const int pb = R.U8(10);
    if (ai > MAX_WDL_AI || di > MAX_WDL_DI || pb > MAX_WDL_PB)
        return Fail("more inputs or probe ports than the family has");

    TMainWDL& M = ATarget.MAIN;
    M.sVersion = version;
    M.bCanDoXL = v > 20999;
    M.bCanDoFSP = v > 21499;
    M.bV3xx = v3;
    M.bCanDoAO = v3;
    M.bCanDoDO = v3;
    M.iNumOfAI = ai;
    M.iNumOfDI = di;
    M.iNumOfPB = pb;
    if (M.bCanDoAO)
        M.iNumOfAO = R.U8(11);
    if (M.bCanDoDO)
        M.iNumOfDO = R.U8(12);
    if (R.Size() > 83) {
        M.iMaxPCtoWDLPktSize = R.U16(24);
        M.iMaxWDLtoPCPktSize = R.U16(26);
        M.sFLASH = R.Text(28, 16);
        M.sROOT = R.Text(44, 8);
        M.sBIN = R.Text(52, 8);
        M.sREC = R.Text(60, 8);
        M.sLOG = R.Text(68, 8);
        M.sUSR = R.Text(76, 8);
    }
    return Done();
}

TWDBReply GetWDBOSVersion(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    TReader R(APkt);
    if (!R.Need(32))
        return Fail(SHORT_REPLY);
    ATarget.MAIN.sOSVersion = R.Text(0, 32);
    return Done();
}

TWDBReply GetWDBStatusWDL(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    TReader R(APkt);
    if (!R.Need(8))
        return Fail(SHORT_REPLY);
    ATarget.STATUS.iRecStatus = R.U8(0);
    ATarget.STATUS.iErrStatus = R.U8(1);
    ATarget.STATUS.iFlags = R.U8(2);
    ATarget.STATUS.iOptions = R.U8(3);
    ATarget.TIME.Actual = R.I32(4);
    return Done();
}

TWDBReply GetWDBModem(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    TReader R(APkt);
    if (!R.Need(6))
        return Fail(SHORT_REPLY);
    ATarget.MODEM.sPIN = TVLModemPIN(R.Text(0, 4));
    ATarget.MODEM.bUseModem = R.U8(4) != 0;
    ATarget.MODEM.bUsePIN = R.U8(5) != 0;
    return Done();
}

TWDBReply GetWDBStatusRec(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    TReader R(APkt);
    if (!R.Need(16))
        return Fail(SHORT_REPLY);
    ATarget.READ.iNumOfRec = R.I32(0);
    ATarget.TIME.First = R.I32(4);
    ATarget.TIME.Last = R.I32(8);
    ATarget.TIME.Next = R.I32(12);
    return Done();
}

// ---- Channels ----

TWDBReply GetWDBSenDataAI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int AIndex)
{
    if (!ValidIndex(AIndex, MAX_WDL_AI))
        return Fail(NO_CHANNEL);
    TReader R(APkt);
    if (!R.Need(18))
        return Fail(SHORT_REPLY);
    StoreSenDataAI(ATarget.AI[size_t(AIndex)], AIndex, R.U8(1), R.U8(2), R.U16(4), R.I32(6), R.I32(10), R.I32(14));
    return Done();
}

TWDBReply GetWDBSenOptionAI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int AIndex)
{
    if (!ValidIndex(AIndex, MAX_WDL_AI))
        return Fail(NO_CHANNEL);
    TReader R(APkt);
    if (!R.Need(36))
        return Fail(SHORT_REPLY);
    TSenWDLParam& S = ATarget.AI[size_t(AIndex)].READ;
    S.iMedian = R.U8(1);
    S.iPrec = R.U8(3);
    S.sAlias = R.Text(4, 16);
    S.sAliasUnit = R.Text(20, 8);
    S.dRangeMin = R.I32(28) / 1000.0;
    S.dRangeMax = R.I32(32) / 1000.0;
    // The stored display length is not taken; the program shows analog inputs at 10.
    S.iLen = 10;
    return Done();
}

TWDBReply GetWDBSenValueAI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, TWDBValueRule ARule)
{
    const int n = ATarget.NumOfAI();
    TReader R(APkt);
    if (!R.Need(4 * quint64(n)))
        return Fail(SHORT_REPLY);
    for (int i = 0; i < n; ++i)
        ATarget.AI[size_t(i)].ValueDig = ValueOf(R.I32(4 * quint32(i)), ARule);
    return Done();
}

TWDBReply GetWDBSenDataDI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int AIndex)
{
    if (!ValidIndex(AIndex, MAX_WDL_DI))
        return Fail(NO_CHANNEL);
    TReader R(APkt);
    if (!R.Need(6))
        return Fail(SHORT_REPLY);
    StoreSenDataDI(ATarget.DI[size_t(AIndex)], AIndex, R.U8(1), R.U16(4));
    return Done();
}

TWDBReply GetWDBSenOptionDI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int AIndex)
{
    if (!ValidIndex(AIndex, MAX_WDL_DI))
        return Fail(NO_CHANNEL);
    TReader R(APkt);
    if (!R.Need(36))
        return Fail(SHORT_REPLY);
    TSenWDLParam& S = ATarget.DI[size_t(AIndex)].READ;
    S.sAlias = R.Text(4, 16);
    S.sAliasOFF = R.Text(20, 8);
    S.sAliasON = R.Text(28, 8);
    return Done();
}

TWDBReply GetWDBSenValueDI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    TReader R(APkt);
    if (!R.Need(4))
        return Fail(SHORT_REPLY);
    ATarget.STATUS.iValueDI = R.U32(0);
    ATarget.AssignValueDI(ATarget.STATUS.iValueDI);
    return Done();
}

// ---- Probe ports ----

TWDBReply GetWDBPrbOptionPB(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int APort)
{
    if (!ValidIndex(APort, MAX_WDL_PB))
        return Fail(NO_CHANNEL);
    TReader R(APkt);
    if (!R.Need(32))
        return Fail(SHORT_REPLY);
    TPbWDLParam& P = ATarget.PB[size_t(APort)].READ;
    P.GOKUnit = R.U8(2);
    P.ROKUnit = R.U8(3);
    P.GOK = R.I32(4);
    P.ROK = R.I32(8);
    P.MediaDensity = R.I32(12);
    P.Name = R.Text(16, 16);
    CalcPortBase(P);
    return Done();
}

TWDBReply GetWDBStatusPB(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int APort)
{
    if (!ValidIndex(APort, MAX_WDL_PB))
        return Fail(NO_CHANNEL);
    TReader R(APkt);
    if (!R.Need(8))
        return Fail(SHORT_REPLY);
    const int n = R.U8(1);
    if (n > MAX_WDL_PB_SEN)
        return Fail("more sensors than a probe port holds");
    TPbWDL& P = ATarget.PB[size_t(APort)];
    P.NumOfSen = n;
    P.iTypeID = R.U8(2);
    P.iSerialID = R.U16(4);
    P.BatteryVolt = R.U8(6);
    P.Battery = R.U8(7);
    return Done();
}

TWDBReply GetWDBStatusPBAll(const TVLPktIN& APkt, TWDBProbeIds& AIds)
{
    TReader R(APkt);
    if (!R.Need(8 * 7 + 6))
        return Fail(SHORT_REPLY);
    for (quint32 p = 0; p < 8; ++p) {
        AIds.TypeID[p] = R.U8(8 * p + 2);
        AIds.SerialID[p] = R.U16(8 * p + 4);
    }
    return Done();
}

TWDBReply GetWDBSenDataPB(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int APort)
{
    if (!ValidIndex(APort, MAX_WDL_PB))
        return Fail(NO_CHANNEL);
    TReader R(APkt);
    if (!R.Need(2))
        return Fail(SHORT_REPLY);
    const int n = R.U8(1);
    if (n < 1 || n > MAX_WDL_PB_SEN)
        return Done();
    if (!R.Need(2 + 18 * quint64(n)))
        return Fail(SHORT_REPLY);
    TPbWDL& P = ATarget.PB[size_t(APort)];
    for (int k = 0; k < n; ++k) {
        const quint32 at = 2 + 18 * quint32(k);
        StoreSenDataPB(P.SEN[size_t(k)], APort, k, R.U8(at), R.U8(at + 1), R.U8(at + 2), R.U16(at + 4),
                       R.I32(at + 6), R.I32(at + 10), R.I32(at + 14));
    }
    return Done();
}

TWDBReply GetWDBSenOptionPB(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int APort, TWDBRefCopy ACopy)
{
    if (!ValidIndex(APort, MAX_WDL_PB))
        return Fail(NO_CHANNEL);
    TPbWDL& P = ATarget.PB[size_t(APort)];
    const int n = P.UsedSen();
    TReader R(APkt);
    if (!R.Need(16 * quint64(n)))
        return Fail(SHORT_REPLY);
    for (int k = 0; k < n; ++k) {
        const quint32 at = 16 * quint32(k);
        const quint8 content = R.U8(at);
        TSenWDLParam& S = P.SEN[size_t(k)].READ;
        if (content & 1)
            StoreParam(S, P, R.U8(at + 2), R.I32(at + 4), R.I32(at + 8), ACopy);
        if (content & 2) {
            S.iUnitID = R.U8(at + 12);
            S.iLen = 10;
            S.iPrec = R.U8(at + 15);
        }
    }
    return Done();
}

TWDBReply GetWDBSenValuePB(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int APort, TWDBValueRule ARule)
{
    if (!ValidIndex(APort, MAX_WDL_PB))
        return Fail(NO_CHANNEL);
    TPbWDL& P = ATarget.PB[size_t(APort)];
    const int n = P.UsedSen();
    TReader R(APkt);
    if (!R.Need(4 * quint64(n)))
        return Fail(SHORT_REPLY);
    for (int k = 0; k < n; ++k)
        P.SEN[size_t(k)].ValueDig = ValueOf(R.I32(4 * quint32(k)), ARule);
    return Done();
}

// ---- Values of all channels ----

TWDBReply GetWDBSenValueAll(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    const int di = ATarget.NumOfDI();
    const int ai = ATarget.NumOfAI();
    const int pb = ATarget.NumOfPB();
    const quint32 diBytes = di == 0 ? 0 : (di <= 16 ? 2 : 4);
    quint64 len = diBytes + 2 * quint64(ai);
    for (int p = 0; p < pb; ++p)
        len += 2 * quint64(ATarget.PB[size_t(p)].UsedSen());
    TReader R(APkt);
    if (!R.Need(len))
        return Fail(SHORT_REPLY);

    if (diBytes == 2)
        ATarget.STATUS.iValueDI = R.U16(0);
    else if (diBytes == 4)
        ATarget.STATUS.iValueDI = quint32(R.U16(2)) << 16 | R.U16(0);
    if (diBytes)
        ATarget.AssignValueDI(ATarget.STATUS.iValueDI);
    quint32 at = diBytes;
    for (int i = 0; i < ai; ++i, at += 2)
        ATarget.AI[size_t(i)].ValueDig = R.U16(at);
    for (int p = 0; p < pb; ++p) {
        TPbWDL& P = ATarget.PB[size_t(p)];
        for (int k = 0; k < P.UsedSen(); ++k, at += 2)
            P.SEN[size_t(k)].ValueDig = R.U16(at);
    }
    return Done();
}

// ---- Recording ----

TWDBReply GetWDBRecData(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    TReader R(APkt);
    if (!R.Need(44))
        return Fail(SHORT_REPLY);
    const quint8 n = R.U8(4);
    const quint8 active = R.U8(5);
    if (n > MAX_CONTROL_WDL || !ValidActiveCtrl(active))
        return Fail("more control programs than the logger holds");
    TRecordWDL& D = ATarget.READ;
    D.User = R.U16(0);
    D.iOptions = R.U8(2);
    D.iNumOfCtrl = n;
    D.iActiveCtrl = ActiveCtrl(active);
    D.iRecSizeWithT = R.U16(6);
    D.iRecCounter = R.U16(8);
    D.MaxCtrl = MaxCtrl(R.U8(10));
    D.iMaskDI = R.U32(12);
    D.iMaskAI = R.U32(16);
    D.iMaskPB = R.U32(20);
    D.Name = R.Text(28, 16);
    ATarget.AssignRecStatusToSen();
    ATarget.AssignValueOfsToSen();
    return Done();
}

TWDBReply GetWDBRecDataCounts(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    TReader R(APkt);
    if (!R.Need(11))
        return Fail(SHORT_REPLY);
    const quint8 n = R.U8(4);
    const quint8 active = R.U8(5);
    if (n > MAX_CONTROL_WDL || !ValidActiveCtrl(active))
        return Fail("more control programs than the logger holds");
    ATarget.READ.iNumOfCtrl = n;
    ATarget.READ.iActiveCtrl = ActiveCtrl(active);
    ATarget.READ.MaxCtrl = MaxCtrl(R.U8(10));
    return Done();
}

TWDBReply GetWDBCtrl(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int AIndex)
{
    if (!ValidIndex(AIndex, MAX_CONTROL_WDL))
        return Fail(NO_CHANNEL);
    TControlWDL& C = ATarget.READ.CTRL[size_t(AIndex)];
    return Walk(APkt, [&](TReader& R, auto store) { return CtrlRecord<decltype(store)::value>(R, 0, C); });
}

TWDBReply GetWDBRecInfo(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    TReader R(APkt);
    if (!R.Need(60))
        return Fail(SHORT_REPLY);
    ATarget.READ.TS_Name = R.Text(0, 28);
    ATarget.READ.MP_Name = R.Text(32, 28);
    return Done();
}

// ---- Overview and graph settings ----

TWDBReply GetWDBGraphic(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    ATarget.GRAPHIC.PktToList(APkt);
    return Done();
}

TWDBReply GetWDBDesktopMain(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    TReader R(APkt);
    if (!R.Need(8 + 24 * quint64(MAX_DESKTOP_TABS)))
        return Fail(SHORT_REPLY);
    for (int t = 0; t < MAX_DESKTOP_TABS; ++t) {
        TVLDesktopTabs& tab = ATarget.DESK.Tabs[size_t(t)];
        tab.IsVisible = R.U8(quint32(t)) != 0;
        tab.Name = CP_ToUnicode(R.Text(8 + 24 * quint32(t), 24));
    }
    return Done();
}

namespace {

constexpr quint32 DESK_ELEM_SIZE = 24;

// The channel an overview element shows must be one the model has a slot for.
bool ValidDesktopAddress(int AGroup, int AIndex, int ASubIndex)
{
    switch (AGroup) {
    case WDL_GROUP_NONE:
        return true;
    case WDL_GROUP_AI:
        return AIndex < MAX_WDL_AI;
    case WDL_GROUP_DI:
        return AIndex < MAX_WDL_DI;
    case WDL_GROUP_PB:
        return AIndex < MAX_WDL_PB && ASubIndex < MAX_WDL_PB_SEN;
    }
    return false;
}

}  // namespace

TWDBReply GetWDBDesktop(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int ATab)
{
    if (!ValidIndex(ATab, MAX_DESKTOP_TABS))
        return Fail(NO_CHANNEL);
    TReader R(APkt);
    if (!R.Need(DESK_ELEM_SIZE * quint64(MAX_DESKTOP_ELEM)))
        return Fail(SHORT_REPLY);
    for (int e = 0; e < MAX_DESKTOP_ELEM; ++e) {
        const quint32 at = DESK_ELEM_SIZE * quint32(e);
        if (!ValidDesktopAddress(R.U8(at), R.U8(at + 1), R.U8(at + 2)))
            return Fail("overview element of a channel the logger cannot have");
    }
    ATarget.DESK.ClearTab(ATab);
    TVLDesktopTabs& tab = ATarget.DESK.Tabs[size_t(ATab)];
    int used = 0;
    for (int e = 0; e < MAX_DESKTOP_ELEM; ++e) {
        const quint32 at = DESK_ELEM_SIZE * quint32(e);
        TVLDesktopElem& E = tab.Items[size_t(e)];
        E.Group = R.U8(at);
        E.GroupIdx = R.U8(at + 1);
        E.GroupSubIdx = R.U8(at + 2);
        E.Top = R.U16(at + 4);
        E.Left = R.U16(at + 6);
        E.Len = R.U8(at + 8);
        E.Prec = R.U8(at + 9);
        E.UnitID = R.U8(at + 10);
        E.ModeID = R.U8(at + 11);
        E.Header = CP_ToUnicode(R.Text(at + 12, 12));
        E.Sensor = nullptr;
        E.Panel = nullptr;
        E.Reserved = E.Group != WDL_GROUP_NONE;
        used += E.Reserved ? 1 : 0;
    }
    // Counted as Reserve counts them, so that removing a panel later keeps the count right.
    tab.NumOfItems = used;
    return Done();
}

TWDBReply GetWDBDesktopColor(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int ATab)
{
    if (!ValidIndex(ATab, MAX_DESKTOP_TABS))
        return Fail(NO_CHANNEL);
    TReader R(APkt);
    const quint32 n = R.Size() / DESK_ELEM_SIZE;
    if (n > quint32(MAX_DESKTOP_ELEM))
        return Fail("more overview colours than a tab has elements");
    for (quint32 e = 0; e < n; ++e) {
        const quint32 at = DESK_ELEM_SIZE * e;
        ATarget.DESK.AssignColors(ATab, int(e), R.I32(at), R.I32(at + 4), R.I32(at + 8), R.I32(at + 12),
                                  R.I32(at + 16), R.I32(at + 20));
    }
    return Done();
}

// ---- Block replies ----

TWDBReply GetWDBXlAI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    constexpr quint32 ENTRY = 58;
    TReader R(APkt);
    if (!R.Need(1))
        return Fail(SHORT_REPLY);
    const int n = std::min<int>(R.U8(0), ATarget.NumOfAI());
    if (!R.Need(2 + ENTRY * quint64(n)))
        return Fail(SHORT_REPLY);
    for (int i = 0; i < n; ++i) {
        const quint32 at = 2 + ENTRY * quint32(i);
        TSenWDL& S = ATarget.AI[size_t(i)];
        StoreSenDataAI(S, i, R.U8(at + 1), R.U8(at + 2), R.U16(at + 4), R.I32(at + 6), R.I32(at + 10),
                       R.I32(at + 14));
        S.READ.iMedian = R.U8(at + 19);
        S.READ.iPrec = R.U8(at + 21);
        S.READ.sAlias = R.Text(at + 22, 16);
        S.READ.sAliasUnit = R.Text(at + 38, 8);
        S.READ.dRangeMin = R.I32(at + 46) / 1000.0;
        S.READ.dRangeMax = R.I32(at + 50) / 1000.0;
        S.READ.iLen = 10;
        S.ValueDig = R.I32(at + 54);
    }
    return Done();
}

TWDBReply GetWDBXlDI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    constexpr quint32 ENTRY = 38;
    TReader R(APkt);
    if (!R.Need(1))
        return Fail(SHORT_REPLY);
    const int n = std::min<int>(R.U8(0), ATarget.NumOfDI());
    if (!R.Need(2 + ENTRY * quint64(n) + 4))
        return Fail(SHORT_REPLY);
    const quint32 states = R.U32(R.Size() - 4);
    for (int i = 0; i < n; ++i) {
        const quint32 at = 2 + ENTRY * quint32(i);
        TSenWDL& S = ATarget.DI[size_t(i)];
        StoreSenDataDI(S, i, R.U8(at + 1), R.U16(at + 4));
        S.READ.sAlias = R.Text(at + 6, 16);
        S.READ.sAliasOFF = R.Text(at + 22, 8);
        S.READ.sAliasON = R.Text(at + 30, 8);
        S.ValueDig = Bit(states, i) ? 1 : 0;
    }
    return Done();
}

namespace {

template <bool Store>
TWDBReply XlPB(TReader& R, TVLTarget_WDLV2& T)
{
    constexpr quint32 PORT = 38;
    constexpr quint32 ENTRY = 40;
    const int n = std::min<int>(R.U8(0), T.NumOfPB());
    quint32 at = 2;
    for (int p = 0; p < n; ++p) {
        const int numOfSen = R.U8(at + 32);
        if (numOfSen > MAX_WDL_PB_SEN)
            return Fail("more sensors than a probe port holds");
        TPbWDL& P = T.PB[size_t(p)];
        if constexpr (Store) {
            P.Clear();
            P.READ.GOKUnit = R.U8(at + 2);
            P.READ.ROKUnit = R.U8(at + 3);
            P.READ.GOK = R.I32(at + 4);
            P.READ.ROK = R.I32(at + 8);
            P.READ.MediaDensity = R.I32(at + 12);
            P.READ.Name = R.Text(at + 16, 16);
            CalcPortBase(P.READ);
            P.NumOfSen = numOfSen;
            P.iTypeID = R.U8(at + 33);
            P.iSerialID = R.U16(at + 34);
            P.BatteryVolt = R.U8(at + 36);
            P.Battery = R.U8(at + 37);
        } else if (!R.Need(quint64(at) + PORT)) {
            return Fail(SHORT_REPLY);
        }
        at += PORT;
        for (int k = 0; k < numOfSen; ++k, at += ENTRY) {
            if constexpr (Store) {
                TSenWDL& S = P.SEN[size_t(k)];
                StoreSenDataPB(S, p, k, R.U8(at + 2), R.U8(at + 3), R.U8(at + 4), R.U16(at + 6), R.I32(at + 8),
                               R.I32(at + 12), R.I32(at + 16));
                const quint8 content = R.U8(at + 20);
                if (content & 1)
                    StoreParam(S.READ, P, R.U8(at + 22), R.I32(at + 24), R.I32(at + 28), TWDBRefCopy::DefinedOnly);
                if (content & 2) {
                    S.READ.iUnitID = R.U8(at + 32);
                    S.READ.iLen = 10;
                    S.READ.iPrec = R.U8(at + 35);
                }
                S.ValueDig = int(qint32(R.U32(at + 36)));
            } else if (!R.Need(quint64(at) + ENTRY)) {
                return Fail(SHORT_REPLY);
            }
        }
    }
    return Done();
}

}  // namespace

TWDBReply GetWDBXlPB(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    return Walk(APkt, [&](TReader& R, auto store) { return XlPB<decltype(store)::value>(R, ATarget); });
}

namespace {

constexpr quint32 XL_REC_CTRL = 124;
constexpr quint32 XL_REC_CTRL_SIZE = 94;

template <bool Store>
TWDBReply XlRec(TReader& R, TVLTarget_WDLV2& T)
{
    if (!R.Need(XL_REC_CTRL))
        return Fail(SHORT_REPLY);
    const quint8 n = R.U8(20);
    const quint8 active = R.U8(21);
    if (n > MAX_CONTROL_WDL || !ValidActiveCtrl(active))
        return Fail("more control programs than the logger holds");
    if (!R.Need(XL_REC_CTRL + XL_REC_CTRL_SIZE * quint64(n)))
        return Fail(SHORT_REPLY);
    for (int j = 0; j < n; ++j) {
        const TWDBReply r = CtrlRecord<Store>(R, XL_REC_CTRL + XL_REC_CTRL_SIZE * quint32(j), T.READ.CTRL[size_t(j)]);
        if (!r)
            return r;
    }
    if constexpr (Store) {
        TRecordWDL& D = T.READ;
        D.iNumOfRec = R.I32(0);
        T.TIME.First = R.I32(4);
        T.TIME.Last = R.I32(8);
        T.TIME.Next = R.I32(12);
        D.User = R.U16(16);
        D.iOptions = R.U8(18);
        D.iNumOfCtrl = n;
        D.iActiveCtrl = ActiveCtrl(active);
        D.iRecSizeWithT = R.U16(22);
        D.iRecCounter = R.U16(24);
        D.MaxCtrl = MaxCtrl(R.U8(26));
        D.iMaskDI = R.U32(28);
        D.iMaskAI = R.U32(32);
        D.iMaskPB = R.U32(36);
        D.Name = R.Text(44, 16);
        T.AssignRecStatusToSen();
        T.AssignValueOfsToSen();
        D.TS_Name = R.Text(60, 28);
        D.MP_Name = R.Text(92, 28);
    }
    return Done();
}

}  // namespace

TWDBReply GetWDBXlRec(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    return Walk(APkt, [&](TReader& R, auto store) { return XlRec<decltype(store)::value>(R, ATarget); });
}

// ---- Third generation ----

namespace {

// The blocks of one analog input from AAt on, in bit order; returns the offset after them.
template <bool Store>
quint32 KrvBlocksAI(TReader& R, quint32 AAt, quint8 AContent, TSenWDL& S, int AIndex, bool AWithBasic)
{
    if (AContent & WDBB_SENSOR_BASIC) {
        if (Store && AWithBasic) {
            StoreSenDataAI(S, AIndex, R.U8(AAt + 1), R.U8(AAt + 2), R.U16(AAt + 4), R.I32(AAt + 8),
                           RoundSingle(R.Single(AAt + 12)), RoundSingle(R.Single(AAt + 16)));
            S.ui8UserRights = R.U8(AAt + 3);
        }
        AAt += WDBB_SIZE_BASIC_AI;
    }
    if (AContent & WDBB_SENSOR_ALIAS) {
        if constexpr (Store) {
            S.READ.sAlias = R.Text(AAt + 4, 16);
            S.READ.sAliasUnit = R.Text(AAt + 20, 8);
            S.READ.dRangeMin = FromSingle(R.Single(AAt + 28));
            S.READ.dRangeMax = FromSingle(R.Single(AAt + 32));
        }
        AAt += WDBB_SIZE_ALIAS_AI;
    }
    if (AContent & WDBB_SENSOR_MEDIAN) {
        if constexpr (Store)
            S.READ.iMedian = R.U8(AAt);
        AAt += WDBB_SIZE_MEDIAN;
    }
    if (AContent & WDBB_SENSOR_VIEW) {
        if constexpr (Store) {
            S.READ.iLen = R.U8(AAt);
            S.READ.iPrec = R.U8(AAt + 1);
        }
        AAt += WDBB_SIZE_VIEW;
    }
    if (AContent & WDBB_SENSOR_LIMIT)
        AAt += WDBB_SIZE_LIMIT;
    if (AContent & WDBB_SENSOR_PARAM)
        AAt += WDBB_SIZE_PARAM;
    if (AContent & WDBB_SENSOR_VALUE) {
        if constexpr (Store)
            S.ValueDig = int(qint32(R.U32(AAt)));
        AAt += WDBB_SIZE_VALUE;
    }
    return AAt;
}

// The blocks of one digital input. Its state does not travel per channel but in the
// word of input states ahead of the blocks.
template <bool Store>
quint32 KrvBlocksDI(TReader& R, quint32 AAt, quint8 AContent, TSenWDL& S, int AIndex, bool AWithBasic)
{
    if (AContent & WDBB_SENSOR_BASIC) {
        if (Store && AWithBasic) {
            StoreSenDataDI(S, AIndex, R.U8(AAt + 1), R.U16(AAt + 4));
            S.ui8UserRights = R.U8(AAt + 3);
        }
        AAt += WDBB_SIZE_BASIC_DI;
    }
    if (AContent & WDBB_SENSOR_ALIAS) {
        if constexpr (Store) {
            S.READ.sAlias = R.Text(AAt + 4, 16);
            S.READ.sAliasOFF = R.Text(AAt + 20, 8);
            S.READ.sAliasON = R.Text(AAt + 28, 8);
        }
        AAt += WDBB_SIZE_ALIAS_DI;
    }
    if (AContent & WDBB_SENSOR_MEDIAN)
        AAt += WDBB_SIZE_MEDIAN;
    if (AContent & WDBB_SENSOR_VIEW)
        AAt += WDBB_SIZE_VIEW;
    if (AContent & WDBB_SENSOR_LIMIT)
        AAt += WDBB_SIZE_LIMIT;
    if (AContent & WDBB_SENSOR_PARAM)
        AAt += WDBB_SIZE_PARAM;
    return AAt;
}

template <bool Store>
TWDBReply KrvReadAIAll(TReader& R, TVLTarget_WDLV2& T)
{
    if (!R.Need(8))
        return Fail(SHORT_REPLY);
    const quint32 mask = R.U32(0);
    const quint8 content = R.U8(4);
    quint32 at = 8;
    for (int i = 0; i < T.NumOfAI(); ++i) {
        if (!Bit(mask, i))
            continue;
        at = KrvBlocksAI<Store>(R, at, content, T.AI[size_t(i)], i, true);
        if (!R.Need(at))
            return Fail(SHORT_REPLY);
    }
    return Done();
}

template <bool Store>
TWDBReply KrvReadDIAll(TReader& R, TVLTarget_WDLV2& T)
{
    if (!R.Need(8))
        return Fail(SHORT_REPLY);
    const quint32 mask = R.U32(0);
    const quint8 content = R.U8(4);
    quint32 at = 8;
    if (content & WDBB_SENSOR_VALUE) {
        if (!R.Need(12))
            return Fail(SHORT_REPLY);
        const quint32 states = R.U32(8);
        if constexpr (Store)
            for (int i = 0; i < T.NumOfDI(); ++i)
                T.DI[size_t(i)].ValueDig = Bit(states, i) ? 1 : 0;
        at = 12;
    }
    for (int i = 0; i < T.NumOfDI(); ++i) {
        if (!Bit(mask, i))
            continue;
        at = KrvBlocksDI<Store>(R, at, content, T.DI[size_t(i)], i, true);
        if (!R.Need(at))
            return Fail(SHORT_REPLY);
    }
    return Done();
}

template <bool Store>
TWDBReply KrvReadAI(TReader& R, TVLTarget_WDLV2& T, int AIndex)
{
    if (!R.Need(4))
        return Fail(SHORT_REPLY);
    const quint8 content = R.U8(1);
    const quint32 end = KrvBlocksAI<Store>(R, 4, content, T.AI[size_t(AIndex)], AIndex, false);
    return R.Need(end) ? Done() : Fail(SHORT_REPLY);
}

template <bool Store>
TWDBReply KrvReadDI(TReader& R, TVLTarget_WDLV2& T, int AIndex)
{
    if (!R.Need(4))
        return Fail(SHORT_REPLY);
    const quint8 content = R.U8(1);
    quint32 at = 4;
    if (content & WDBB_SENSOR_VALUE) {
        if (!R.Need(8))
            return Fail(SHORT_REPLY);
        if constexpr (Store) {
            T.STATUS.iValueDI = R.U32(4);
            T.AssignValueDI(T.STATUS.iValueDI);
        }
        at = 8;
    }
    const quint32 end = KrvBlocksDI<Store>(R, at, content, T.DI[size_t(AIndex)], AIndex, false);
    return R.Need(end) ? Done() : Fail(SHORT_REPLY);
}

// The alias block of a probe port: its name and references in metres and kg/m³, kept
// in the model as millimetres and g/m³.
void StorePortAlias(TReader& R, quint32 AAt, TPbWDL& P, TVLTarget_WDLV2& T, int APort)
{
    P.READ.Name = R.Text(AAt + 4, 16);
    P.READ.ROKUnit = UNIT_ID_LVL_MM;
    P.READ.GOKUnit = UNIT_ID_LVL_MM;
    P.READ.ROK = RoundSingleMilli(R.Single(AAt + 20));
    P.READ.GOK = RoundSingleMilli(R.Single(AAt + 24));
    P.READ.MediaDensity = RoundSingleMilli(R.Single(AAt + 28));
    CalcPortBase(P.READ);
    P.ui8ChangeMask |= WDBB_SENSOR_ALIAS;
    T.CHANGES.SetCLR_PB(quint8(APort), WDBB_SENSOR_ALIAS);
}

template <bool Store>
quint32 KrvBlocksPB(TReader& R, quint32 AAt, quint8 AContent, TPbWDL& P, int APort, int ASensor)
{
    TSenWDL& S = P.SEN[size_t(ASensor)];
    if (AContent & WDBB_SENSOR_BASIC) {
        if constexpr (Store) {
            StoreSenDataPB(S, APort, ASensor, R.U8(AAt), R.U8(AAt + 1), R.U8(AAt + 2), R.U16(AAt + 4),
                           R.I32(AAt + 8), RoundSingle(R.Single(AAt + 12)), RoundSingle(R.Single(AAt + 16)));
            S.ui8UserRights = R.U8(AAt + 3);
        }
        AAt += WDBB_SIZE_BASIC_PB;
    }
    if (AContent & WDBB_SENSOR_MEDIAN)
        AAt += WDBB_SIZE_MEDIAN;
    if (AContent & WDBB_SENSOR_VIEW) {
        if constexpr (Store) {
            S.READ.iLen = R.U8(AAt);
            S.READ.iPrec = R.U8(AAt + 1);
            S.READ.iUnitID = R.U8(AAt + 2);
            S.READ.iModeID = R.U8(AAt + 3);
        }
        AAt += WDBB_SIZE_VIEW;
    }
    if (AContent & WDBB_SENSOR_LIMIT)
        AAt += WDBB_SIZE_LIMIT;
    if (AContent & WDBB_SENSOR_PARAM) {
        if constexpr (Store)
            StoreParam(S.READ, P, R.U8(AAt + 2), FromSingle(R.Single(AAt + 4)), FromSingle(R.Single(AAt + 8)),
                       TWDBRefCopy::DefinedOnly);
        AAt += WDBB_SIZE_PARAM;
    }
    if (AContent & WDBB_SENSOR_VALUE) {
        if constexpr (Store)
            S.ValueDig = int(qint32(R.U32(AAt)));
        AAt += WDBB_SIZE_VALUE;
    }
    return AAt;
}

template <bool Store>
TWDBReply KrvReadPB(TReader& R, TVLTarget_WDLV2& T)
{
    if (!R.Need(8))
        return Fail(SHORT_REPLY);
    quint32 at = 8;
    for (int p = 0; p < T.NumOfPB(); ++p) {
        TPbWDL& P = T.PB[size_t(p)];
        const quint8 content = R.U8(quint32(p));
        if constexpr (Store)
            P.ui8ChangeMask = 0;
        if (content == 0)
            continue;
        if (!R.Need(quint64(at) + 8))
            return Fail(SHORT_REPLY);
        const int numOfSen = R.U8(at + 1);
        if (numOfSen > MAX_WDL_PB_SEN)
            return Fail("more sensors than a probe port holds");
        if constexpr (Store) {
            if (numOfSen != 0) {
                P.Clear();
                P.NumOfSen = numOfSen;
                P.iTypeID = R.U8(at + 2);
                P.iSerialID = R.U16(at + 4);
            } else {
                P.SetAsRemoved();
            }
        }
        at += 8;
        if (content & WDBB_SENSOR_ALIAS) {
            if (!R.Need(quint64(at) + WDBB_SIZE_ALIAS_PB))
                return Fail(SHORT_REPLY);
            if constexpr (Store)
                StorePortAlias(R, at, P, T, p);
            at += WDBB_SIZE_ALIAS_PB;
        }
        for (int k = 0; k < numOfSen; ++k) {
            at = KrvBlocksPB<Store>(R, at, content, P, p, k);
            if (!R.Need(at))
                return Fail(SHORT_REPLY);
        }
    }
    return Done();
}

template <bool Store>
TWDBReply KrvValue(TReader& R, TVLTarget_WDLV2& T)
{
    if (!R.Need(16))
        return Fail(SHORT_REPLY);
    const quint8 groups = R.U8(0);
    quint32 at = 16;
    // One value entry: a head whose byte 1 names the value kinds, then one value per kind.
    auto entry = [&](TSenWDL& S) {
        const quint8 kinds = R.U8(at + 1);
        at += 4;
        for (quint8 b = WDBB_VALUE_DIGITAL; b <= WDBB_VALUE_NN; b = quint8(b << 1)) {
            if (!(kinds & b))
                continue;
            if (Store && b == WDBB_VALUE_DIGITAL)
                S.ValueDig = R.I32(at);
            at += 4;
        }
        return R.Need(at);
    };
    if (groups & WDBB_VALUES_AI)
        for (int i = 0; i < T.NumOfAI(); ++i)
            if (!entry(T.AI[size_t(i)]))
                return Fail(SHORT_REPLY);
    if (groups & WDBB_VALUES_DI) {
        if (!R.Need(quint64(at) + 4))
            return Fail(SHORT_REPLY);
        if constexpr (Store) {
            T.STATUS.iValueDI = R.U32(at);
            T.AssignValueDI(T.STATUS.iValueDI);
        }
        at += 4;
    }
    if (groups & WDBB_VALUES_PB)
        for (int p = 0; p < T.NumOfPB(); ++p) {
            if (!R.Need(quint64(at) + 8))
                return Fail(SHORT_REPLY);
            const int m = R.U8(at + 1);
            if (m > MAX_WDL_PB_SEN)
                return Fail("more sensors than a probe port holds");
            at += 8;
            for (int k = 0; k < m; ++k)
                if (!entry(T.PB[size_t(p)].SEN[size_t(k)]))
                    return Fail(SHORT_REPLY);
        }
    return Done();
}

}  // namespace

TWDBReply GetWDBKrvReadAIAll(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    return Walk(APkt, [&](TReader& R, auto store) { return KrvReadAIAll<decltype(store)::value>(R, ATarget); });
}

TWDBReply GetWDBKrvReadDIAll(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    return Walk(APkt, [&](TReader& R, auto store) { return KrvReadDIAll<decltype(store)::value>(R, ATarget); });
}

TWDBReply GetWDBKrvReadAI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int AIndex)
{
    if (!ValidIndex(AIndex, MAX_WDL_AI))
        return Fail(NO_CHANNEL);
    return Walk(APkt, [&](TReader& R, auto store) { return KrvReadAI<decltype(store)::value>(R, ATarget, AIndex); });
}

TWDBReply GetWDBKrvReadDI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int AIndex)
{
    if (!ValidIndex(AIndex, MAX_WDL_DI))
        return Fail(NO_CHANNEL);
    return Walk(APkt, [&](TReader& R, auto store) { return KrvReadDI<decltype(store)::value>(R, ATarget, AIndex); });
}

TWDBReply GetWDBKrvReadPB(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    return Walk(APkt, [&](TReader& R, auto store) { return KrvReadPB<decltype(store)::value>(R, ATarget); });
}

TWDBReply GetWDBKrvStatus(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    constexpr quint32 MAIN_SIZE = 12;
    constexpr quint32 REC_SIZE = 32;
    TReader R(APkt);
    if (!R.Need(4))
        return Fail(SHORT_REPLY);
    const quint8 content = R.U8(0);
    const quint32 mainAt = 4;
    const quint32 recAt = mainAt + ((content & WDBB_STATUS_MAIN) ? MAIN_SIZE : 0);
    const quint32 end = recAt + ((content & WDBB_STATUS_REC) ? REC_SIZE : 0);
    if (!R.Need(end))
        return Fail(SHORT_REPLY);
    if (content & WDBB_STATUS_MAIN) {
        ATarget.STATUS.iRecStatus = R.U8(mainAt);
        ATarget.STATUS.iErrStatus = R.U8(mainAt + 1);
        ATarget.STATUS.iFlags = R.U8(mainAt + 2);
        ATarget.STATUS.iOptions = R.U8(mainAt + 3);
        ATarget.TIME.Actual = R.I32(mainAt + 4);
    }
    if (content & WDBB_STATUS_REC) {
        ATarget.READ.iNumOfRec = R.I32(recAt);
        ATarget.TIME.First = R.I32(recAt + 4);
        ATarget.TIME.Last = R.I32(recAt + 8);
        ATarget.TIME.Next = R.I32(recAt + 12);
        ATarget.READ.iNumOfLog = R.I32(recAt + 16);
    }
    return Done();
}

TWDBReply GetWDBKrvValue(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    return Walk(APkt, [&](TReader& R, auto store) { return KrvValue<decltype(store)::value>(R, ATarget); });
}

// ---- Data and files ----

namespace {
constexpr quint32 MARKER_BIT = 0x80000000u;
}

TWDBReply GetWDBDataLogInfo(const TVLPktIN& APkt, TWDBLogInfo& AInfo)
{
    TReader R(APkt);
    if (!R.Need(12))
        return Fail(SHORT_REPLY);
    AInfo.Num = R.I32(0);
    AInfo.First = R.U32(4) & ~MARKER_BIT;
    AInfo.Last = R.U32(8) & ~MARKER_BIT;
    return Done();
}

namespace {

TWDBReply RecordRun(const TVLPktIN& APkt, int ARecSize, TWDBRecordRun& ARun)
{
    // Every record begins with its 4-byte time.
    if (ARecSize < 4)
        return Fail("record size unknown");
    TReader R(APkt);
    const quint32 size = quint32(ARecSize);
    const quint32 count = R.Size() / size;
    if (count == 0)
        return Fail("reply shorter than one record");
    ARun.Count = count;
    ARun.Bytes = count * size;
    ARun.Rest = R.Size() - ARun.Bytes;
    ARun.LastTime = R.U32((count - 1) * size) & ~MARKER_BIT;
    return Done();
}

}  // namespace

TWDBReply GetWDBDataRecords(const TVLPktIN& APkt, int ARecSizeWithT, TWDBRecordRun& ARun)
{
    return RecordRun(APkt, ARecSizeWithT, ARun);
}

TWDBReply GetWDBLogItems(const TVLPktIN& APkt, TWDBRecordRun& ARun)
{
    return RecordRun(APkt, WDB_LOG_ITEM_SIZE, ARun);
}

TWDBReply GetWDBFileReadInit(const TVLPktIN& APkt, quint16& AHandle, qint32& ASize)
{
    TReader R(APkt);
    if (!R.Need(8))
        return Fail(SHORT_REPLY);
    const qint32 size = R.I32(4);
    if (size < 0)
        return Fail("negative file size");
    AHandle = R.U16(0);
    ASize = size;
    return Done();
}

QByteArrayView GetWDBFileBytes(const TVLPktIN& APkt)
{
    TReader R(APkt);
    if (R.Size() == 0)
        return {};
    return QByteArrayView(reinterpret_cast<const char*>(APkt.GetArray(0, R.Size())), qsizetype(R.Size()));
}

// ---- Trace ----

QString WDB_PktTraceText(const TVLPkt& APkt, quint8 ARequestCmd)
{
    const quint32 len = std::min<quint32>(APkt.iSizeMax ? APkt.iSizeMax : APkt.iIndex, VL_PKT_SIZE);
    const bool secret = ARequestCmd == WDCB_MODEM_READ || ARequestCmd == WDCB_MODEM_WRITE ||
                        (len > VL_PKT_EX_CMD &&
                         (APkt.Data[VL_PKT_EX_CMD] == WDCB_MODEM_READ || APkt.Data[VL_PKT_EX_CMD] == WDCB_MODEM_WRITE));
    // With a secret payload everything from its start on is hidden, the checksum too:
    // a sum over the PIN narrows it down.
    const quint32 hideFrom = secret ? std::min<quint32>(APkt.iOffset ? APkt.iOffset : VL_PKT_EX_BYTE_0, len) : len;
    const quint32 hideTo = secret ? (APkt.iSizeMax >= 1 ? std::min<quint32>(APkt.iSizeMax - 1, len) : len) : len;
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(int(len) * 3);
    for (quint32 i = 0; i < len; ++i) {
        if (i)
            out += u' ';
        if (i >= hideFrom && i < hideTo) {
            out += QStringLiteral("**");
            continue;
        }
        out += QLatin1Char(digits[APkt.Data[i] >> 4]);
        out += QLatin1Char(digits[APkt.Data[i] & 15]);
    }
    return out;
}
