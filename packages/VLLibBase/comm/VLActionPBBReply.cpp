/*
 * Turns probe replies into the target model and gives the probe actions their shared step
 * handling. Most decoders read a reply into locals or a copy, ask IsShort after the reads, and
 * only then store, so a reply that ends early leaves the model as it was. The order of replies
 * matters: the version decides how sensor records are read, and the sensor count bounds the later
 * work on channels. The action methods below check that a step can run, drop late replies and move
 * from one step to the next.
 */
#include "VLActionPBBReply.h"

#include <algorithm>
#include <array>

#include "VLMakePBB.h"
#include "VLTools.h"
#include "VLValue.h"

namespace PBBReply {

namespace {

// The next-record time came with later firmware; older probes end the reply before it.
constexpr quint32 DATA_INFO_NEXT_POS = 20;
// Firmware from which a VLL10 answers the alarms of all channels in one reply.
constexpr quint16 MULTI_ALARM_VERSION = 4120;

qint32 NotNegative(qint32 v)
{
    return v < 0 ? 0 : v;
}

}  // namespace

// A two-byte reply is complete. The third byte is read only when present, because a read past the
// end would make the reply short, and iTypeIDAdd then keeps its earlier value.
bool GetIdentity(const TVLPkt& APkt, TMain& AMain)
{
    const quint16 busID = APkt.GetUInt16(0);
    const quint8 typeIDAdd = APkt.iSizeUse > 2 ? APkt.GetUInt8(2) : 0;
    if (APkt.IsShort())
        return false;
    AMain.iTypeID = APkt.GetTypeID();
    AMain.iSerialID = APkt.GetSerialID();
    AMain.iBusID = busID;
    if (APkt.iSizeUse > 2)
        AMain.iTypeIDAdd = typeIDAdd;
    return true;
}

bool GetVersion(const TVLPkt& APkt, TMain& AMain)
{
    // Starting from a copy keeps what this reply does not carry, such as iBusID and iTypeIDAdd
    // from GetIdentity.
    TMain m = AMain;
    m.iSerialID = APkt.GetSerialID();
    m.iTypeID = APkt.GetTypeID();
    m.iMaxOfSen = APkt.GetUInt8(1);
    m.iVersion = APkt.GetUInt16(2);
    m.iDate = APkt.GetUInt16(4);
    m.iHW_OPT_1 = APkt.GetUInt8(6);
    m.iHW_OPT_2 = APkt.GetUInt8(7);
    m.iMemSize = APkt.GetUInt32(8);
    m.iSectorSize = APkt.GetUInt32(12);
    if (APkt.IsShort())
        return false;
    AMain = m;
    return true;
}

// One reply feeds STATUS, the probe's clock in Time and the two counts in READ, so they are stored
// together after the check and belong to the same moment.
bool GetStatus(const TVLPkt& APkt, TVLTarget& ATarget)
{
    TStatus s = ATarget.STATUS;
    s.iRecStatus = APkt.GetUInt8(0);
    s.iErrStatus = APkt.GetUInt8(1);
    s.iFlags = APkt.GetUInt8(2);
    s.iSenStatus = APkt.GetUInt8(3);
    const quint32 actual = APkt.GetUInt32(4);
    s.iBatteryVolt = APkt.GetUInt8(8);
    s.iBattery = APkt.GetUInt8(9);
    const quint16 recCount = APkt.GetUInt16(10);
    const quint16 accCount = APkt.GetUInt16(12);
    if (APkt.IsShort())
        return false;
    ATarget.STATUS = s;
    ATarget.Time.iActual = actual;
    ATarget.READ.iRecCount = recCount;
    ATarget.READ.iAccCount = accCount;
    return true;
}

bool GetSensors(const TVLPkt& APkt, TVLTarget& ATarget)
{
    const int n = APkt.GetUInt8(0);
    if (APkt.IsShort() || n > MAX_SEN_OF_PB || n > TARGET_MAX_SEN)
        return false;
    // The whole length is checked before the loop because NewSensor changes the target at once,
    // and a failure halfway would leave old and new sensors mixed. A count of 0 passes and leaves
    // the target with no channels.
    if (APkt.iSizeUse < 2 + SENSOR_RECORD_SIZE * quint32(n))
        return false;
    // Depends on MAIN, so GetVersion has to have filled it before the sensors are decoded.
    const bool korvan = ATarget.IsKorvan() && ATarget.MAIN.iVersion < 2012;
    for (int i = 0; i < n; ++i) {
        const quint32 r = 2 + SENSOR_RECORD_SIZE * quint32(i);
        const quint8 senOptions = APkt.GetUInt8(r + 6);
        ATarget.NewSensor(i).Init(APkt.GetUInt8(r + 0), APkt.GetUInt8(r + 1), APkt.GetUInt8(r + 2),
                                  quint8(senOptions & 0x07), APkt.GetUInt16(r + 4), senOptions, APkt.GetUInt8(r + 7),
                                  APkt.GetUInt16(r + 8), APkt.GetUInt16(r + 10), APkt.GetUInt32(r + 12),
                                  APkt.GetInt32(r + 16), APkt.GetInt32(r + 20), korvan);
    }
    ATarget.iNumOfSen = quint16(n);
    return true;
}

bool GetRecRead(const TVLPkt& APkt, TVLTarget& ATarget)
{
    const quint16 user = APkt.GetUInt16(0);
    const quint8 options = APkt.GetUInt8(2);
    const quint8 recSize = APkt.GetUInt8(3);
    const quint8 numOfCtrl = APkt.GetUInt8(4);
    const quint8 activeCtrl = APkt.GetUInt8(5);
    const quint16 mask0 = APkt.GetUInt16(6);
    const AnsiString name = CP_UpperCase(APkt.GetAnsiString(8, 16));
    if (APkt.IsShort() || numOfCtrl > TARGET_MAX_CTRL)
        return false;
    TTargetData& r = ATarget.READ;
    r.iUser = user;
    r.iOptions = options;
    r.iRecSize = recSize;
    // Kept in 16 bits because the sum can outgrow a byte: a record size of 255 gives 259.
    r.iRecSizeWithT = quint16(recSize + 4);
    r.iNumOfCtrl = numOfCtrl;
    r.iActiveCtrl = activeCtrl;
    // The reply carries only the first mask word, so the clear keeps the other words from holding
    // channels of an earlier recording.
    CHN_Clear(r.MASK);
    r.MASK.Words[0] = mask0;
    r.sName = name;
    // These two calls take no arguments and find the new values only in the target, so they must
    // follow the assignments to READ.
    ATarget.AssignRecStatusToSen();
    ATarget.AssignValueOfsToSen();
    if (TOOL_BitTest(options, PBBB_OPT_LF20)) {
        const int n = std::min<int>(ATarget.iNumOfSen, TARGET_MAX_SEN);
        for (int i = 0; i < n; ++i)
            if (ATarget.SEN[size_t(i)].iSensorID == SENSOR_ID_CND)
                ATarget.SEN[size_t(i)].bIsLF20 = true;
    }
    return true;
}

// The options byte is compared as a whole to choose the layout from offset 28 on. With an unknown
// value the header fields are still taken and the rest of ACtrl stays. Without AWithUser, iUser
// also keeps its earlier value.
bool GetCtrl(const TVLPkt& APkt, const TVLTarget& ATarget, TCtrl& ACtrl, bool AWithUser)
{
    TCtrl c = ACtrl;
    c.iOptions = APkt.GetUInt8(0);
    if (AWithUser)
        c.iUser = APkt.GetUInt16(2);
    c.Start = APkt.GetUInt32(4);
    c.Stop = APkt.GetUInt32(8);
    c.sName = APkt.GetAnsiString(12, 16);
    switch (c.iOptions) {
    case PBDB_OPT_DELTA:
        c.DELTA = ATarget.UseDelta32() ? quint32(APkt.GetInt32(28)) : quint32(TOOL_UnpackDelta(APkt.GetUInt16(28)));
        break;
    case PBDB_OPT_EVENT:
        c.EVENT.RefChn = APkt.GetUInt8(28);
        c.EVENT.iUnitID = APkt.GetUInt8(29);
        c.EVENT.DeltaMin = TOOL_UnpackDelta(APkt.GetUInt16(30));
        c.EVENT.DeltaMax = TOOL_UnpackDelta(APkt.GetUInt16(32));
        c.EVENT.DeltaVal = APkt.GetInt32(34);
        break;
    case PBDB_OPT_TABLE: {
        const int n = APkt.GetUInt8(29);
        // Must come before the loop, which writes into an array of fixed size. Only the copy has
        // been changed so far, so ACtrl is untouched.
        if (n > MAX_CTRL_TAB_ITEM)
            return false;
        c.TABLE.iOptions = APkt.GetUInt8(28);
        c.TABLE.NumOfItem = n;
        for (int j = 0; j < n; ++j) {
            // Items take four bytes each from offset 30, a plain count followed by a packed
            // interval. The third item (j = 2) has its count at 38 and its interval at 40.
            c.TABLE.Item[j].ui32Count = APkt.GetUInt16(quint32(30 + 4 * j));
            c.TABLE.Item[j].ui32Delta = quint32(TOOL_UnpackDelta(APkt.GetUInt16(quint32(32 + 4 * j))));
        }
        break;
    }
    default:
        break;
    }
    if (APkt.IsShort())
        return false;
    ACtrl = c;
    return true;
}

bool ReadDataInfo(const TVLPkt& APkt, TDataInfo& AInfo)
{
    TDataInfo d;
    d.FreeOfRec = NotNegative(APkt.GetInt32(0));
    d.NumOfRec = NotNegative(APkt.GetInt32(4));
    d.First = APkt.GetUInt32(8);
    d.Last = APkt.GetUInt32(12);
    d.Access = APkt.GetUInt32(16);
    // Read only when all 24 bytes are there. A 20-byte reply gives 0 here instead of failing as
    // short.
    d.Next = APkt.iSizeUse >= DATA_INFO_NEXT_POS + 4 ? APkt.GetUInt32(DATA_INFO_NEXT_POS) : 0;
    if (APkt.IsShort())
        return false;
    AInfo = d;
    return true;
}

bool GetDataInfo(const TVLPkt& APkt, TVLTarget& ATarget)
{
    TDataInfo d;
    if (!ReadDataInfo(APkt, d))
        return false;
    ATarget.READ.iFreeOfRec = d.FreeOfRec;
    ATarget.READ.iNumOfRec = d.NumOfRec;
    ATarget.Time.iFirst = d.First;
    ATarget.Time.iLast = d.Last;
    ATarget.Time.iAccess = d.Access;
    ATarget.Time.iNext = d.Next;
    return true;
}

bool GetAlarmPreset(const TVLPkt& APkt, TTargetData& ARead)
{
    const quint8 mode = APkt.GetUInt8(0);
    const qint32 pulseWidth = APkt.GetInt32(4);
    if (APkt.IsShort())
        return false;
    ARead.ALARM.Mode = mode;
    ARead.ALARM.PulseWidth = NotNegative(pulseWidth);
    return true;
}

// ABase is where the record starts, so the same code serves a single-channel reply and each record
// in GetAllAlarms. The channel byte at ABase is not checked here. Limits are kept twice, as the
// raw base values and converted to the alarm's unit, which is what ADensity is for. Status and
// StatusTime are left alone; they come through GetAlarmStatus.
bool GetAlarm(const TVLPkt& APkt, quint32 ABase, TSensorAlarmSet& AAlarm, double ADensity)
{
    TSensorAlarmSet a = AAlarm;
    a.iUnitID = APkt.GetUInt8(ABase + 1);
    a.iModeID = APkt.GetUInt8(ABase + 2);
    a.iOptions = APkt.GetUInt8(ABase + 3);
    a.iLow = APkt.GetInt32(ABase + 4);
    a.iHigh = APkt.GetInt32(ABase + 8);
    a.iRepMode = APkt.GetUInt8(ABase + 12);
    a.iRepOptions = APkt.GetUInt8(ABase + 13);
    a.iRepTime = APkt.GetInt32(ABase + 14);
    a.iRepValue = APkt.GetInt32(ABase + 18);
    if (APkt.IsShort())
        return false;
    SetAlarmFlags(a, a.iOptions);
    a.dLow = VALUE_BaseValToUnitVal(a.iUnitID, a.iLow, ADensity);
    a.dHigh = VALUE_BaseValToUnitVal(a.iUnitID, a.iHigh, ADensity);
    AAlarm = a;
    return true;
}

bool GetAlarmStatus(const TVLPkt& APkt, quint32 ABase, TSensorAlarmSet& AAlarm)
{
    const quint8 status = APkt.GetUInt8(ABase + 1);
    const quint32 time = APkt.GetUInt32(ABase + 2);
    if (APkt.IsShort())
        return false;
    AAlarm.Status = status;
    AAlarm.StatusTime = time;
    return true;
}

void GetAllAlarms(const TVLPkt& APkt, TVLTarget& ATarget)
{
    const int numOfSen = std::min<int>(ATarget.iNumOfSen, TARGET_MAX_SEN);
    // The division rounds down, so an incomplete record at the end is ignored.
    const quint32 n = APkt.iSizeUse / ALARM_RECORD_SIZE;
    for (quint32 r = 0; r < n; ++r) {
        const quint32 base = r * ALARM_RECORD_SIZE;
        // The channel comes from the record itself, not from its position. Channels without a
        // record keep their alarm, and if a channel appears twice the later record wins.
        const int k = APkt.GetUInt8(base);
        // A record of a channel the probe did not report has nowhere to go.
        if (k >= numOfSen)
            continue;
        TSensor& s = ATarget.SEN[size_t(k)];
        // GetAlarm starts from a copy of the existing alarm, so the clear comes first to keep old
        // values from showing through.
        s.ClearALARM(s.READ.ALARM);
        GetAlarm(APkt, base, s.READ.ALARM, s.GetDensity());
    }
}

// The layout follows the sensor type, so the sensors must be decoded first. An analog input has a
// 15-character alias and then its range at 20 and 24 and its unit at 28; other channels have a
// 16-character alias and nothing more is read, since that could make a valid reply short.
bool GetView(const TVLPkt& APkt, TSensor& ASensor)
{
    const bool ai = ASensor.IsAI();
    const quint8 unit = APkt.GetUInt8(2);
    const quint8 format = APkt.GetUInt8(3);
    const AnsiString alias = APkt.GetAnsiString(4, ai ? 15 : 16);
    const qint32 aliasMin = ai ? APkt.GetInt32(20) : 0;
    const qint32 aliasMax = ai ? APkt.GetInt32(24) : 0;
    const AnsiString aliasUnit = ai ? APkt.GetAnsiString(28, 5) : AnsiString();
    if (APkt.IsShort())
        return false;
    TSensorData& r = ASensor.READ;
    r.OUTPUT.iUnitID = unit;
    // The format byte packs three values. 0x6A gives precision 2 from the low three bits,
    // bIsAbstich true from bit 3 and length 6 from the upper half.
    r.OUTPUT.iPrec = format & 0x07;
    r.OUTPUT.bIsAbstich = (format & 0x08) != 0;
    r.OUTPUT.iLen = format >> 4;
    r.ALIAS.sAlias = alias;
    if (ai) {
        r.ALIAS.iAliasMin = aliasMin;
        r.ALIAS.iAliasMax = aliasMax;
        r.ALIAS.sAliasUnit = aliasUnit;
        r.ALIAS.dAliasMin = VALUE_BaseValToUnitVal(UNIT_ID_NONE_x1000, aliasMin);
        r.ALIAS.dAliasMax = VALUE_BaseValToUnitVal(UNIT_ID_NONE_x1000, aliasMax);
    }
    r.ALIAS.bIsDefault = false;
    return true;
}

bool GetCalc(const TVLPkt& APkt, TSensor& ASensor)
{
    const quint8 unit0 = APkt.GetUInt8(2);
    const quint8 unit1 = APkt.GetUInt8(3);
    const qint32 param0 = APkt.GetInt32(4);
    const qint32 param1 = APkt.GetInt32(8);
    if (APkt.IsShort())
        return false;
    TSensorCalcSet& c = ASensor.READ.CALC;
    c.iUnitID[0] = unit0;
    c.iUnitID[1] = unit1;
    c.iParam[0] = param0;
    c.iParam[1] = param1;
    // The raw parameters stay in CALC with their units, while PARAM gets them converted to base
    // values. Both must change together or calculations would disagree with the settings shown.
    ASensor.READ.PARAM.InitONEandTWO(ASensor.GetBaseParamONE(unit0, param0), ASensor.GetBaseParamTWO(unit1, param1));
    return true;
}

// The caller's wish alone is not enough, the device must support it too. A VLL10 with version 4119
// is asked channel by channel, one with 4120 all at once; the other two kinds have no version
// limit.
bool UseAllChannelAlarms(const TVLTarget& ATarget, bool AGetMultiSN)
{
    const TMain& m = ATarget.MAIN;
    return AGetMultiSN && ((m.iTypeID == TYPE_ID_VLL10 && m.iVersion >= MULTI_ALARM_VERSION) ||
                           m.iTypeID == TYPE_ID_VLL30 || ATarget.IsKorvan());
}

// Clears the status and the four flags but keeps limits, unit and iOptions.
void ClearAlarmState(TSensorAlarmSet& AAlarm)
{
    AAlarm.Status = 0;
    AAlarm.StatusTime = 0;
    SetAlarmFlags(AAlarm, 0);
}

// Sets all four flags from ABits, so a bit that is absent turns its flag off. iOptions itself is
// not changed.
void SetAlarmFlags(TSensorAlarmSet& AAlarm, quint8 ABits)
{
    AAlarm.bIsLowDefined = TOOL_BitTest(ABits, PBBB_ALARM_LOW_DEFINED);
    AAlarm.bIsHighDefined = TOOL_BitTest(ABits, PBBB_ALARM_HIGH_DEFINED);
    AAlarm.bIsLowEnabled = TOOL_BitTest(ABits, PBBB_ALARM_LOW_ENABLED);
    AAlarm.bIsHighEnabled = TOOL_BitTest(ABits, PBBB_ALARM_HIGH_ENABLED);
}

}  // namespace PBBReply

// ---------------------------------------------------------------- TVLProbeAction

bool TVLProbeAction::SendCmdTo(quint8 ACmd, int ATimeout, int AAction)
{
    // Writes into SPkt without a check, so a step that sends must first pass HandlerReady with
    // ANeedsSendPacket.
    MakePBBCmd(*SPkt, ACmd);
    return SendTo(ATimeout, AAction);
}

// For steps that only wait or send. True means the step should do its work now, on entry or when
// its time has run out; on false the caller just returns.
bool TVLProbeAction::StepEntered(int AWhat)
{
    if (AWhat == ACTRES_START || AWhat == ACTRES_TIMEOUT)
        return true;
    // Nothing is asked during a wait: what arrives is a late reply to an earlier
    // request, or bytes behind a reply already taken.
    if (AWhat == ACTRES_PKT || AWhat == ACTRES_ACK || AWhat == ACTRES_NAK) {
        DropStray(AWhat);
        return false;
    }
    Unexpected();
    return false;
}

// Catches a late answer to an earlier request. On true the caller returns and goes on waiting for
// the right one. ACK and NAK are not judged here, and nothing is stale while no sent command is
// known (SentCommand below 0).
bool TVLProbeAction::IsStaleReply(int AWhat)
{
    if (AWhat != ACTRES_PKT || !RPkt || SentCommand() < 0 || RPkt->GetCommand() == SentCommand())
        return false;
    DropStray(AWhat);
    return true;
}

// The right command and length are not enough, since another probe may have answered; the serial
// number must match too. MAIN.iSerialID must therefore be known before a step relies on this.
bool TVLProbeAction::IsProbeReply(int AWhat, uint8_t ACmd, uint32_t AMinLen) const
{
    return IsReply(AWhat, ACmd, AMinLen) && fTarget && RPkt->GetSerialID() == fTarget->MAIN.iSerialID;
}

void TVLProbeAction::Unexpected()
{
    Reset(0, SentCommand());
}

// Runs the new step at once, inside the current call. Action is set first because the handler
// picks its step by it, and it may have moved on again by the time this returns, so callers should
// do nothing more afterwards.
void TVLProbeAction::EnterStep(int AAction)
{
    Action = AAction;
    ExeHandler(ACTRES_START);
}

// Capped at the array size, so a loop up to this count can index SEN. Without a target it is 0 and
// such loops do not run.
int TVLProbeAction::NumOfSen() const
{
    return fTarget ? std::min<int>(fTarget->iNumOfSen, TARGET_MAX_SEN) : 0;
}

// A bad index ends the action with an error before nullptr is returned, so the caller only has to
// return. The limit is the array size, not the number of channels the probe reported.
TSensor* TVLProbeAction::SensorAt(int AIndex)
{
    if (fTarget && AIndex >= 0 && AIndex < TARGET_MAX_SEN)
        return &fTarget->SEN[size_t(AIndex)];
    TerminateError(0);
    return nullptr;
}

// Works like SensorAt, but gives programs of the READ side only.
TCtrl* TVLProbeAction::CtrlAt(int AIndex)
{
    if (fTarget && AIndex >= 0 && AIndex < TARGET_MAX_CTRL)
        return &fTarget->READ.CTRL[size_t(AIndex)];
    TerminateError(0);
    return nullptr;
}

// Meant as the first call in a handler. The base handler runs first and can end the action, so
// Enabled is asked after it. On false the caller must return without touching the target or the
// packets.
bool TVLProbeAction::HandlerReady(int AWhat, bool ANeedsSendPacket)
{
    TVLAction::ExeHandler(AWhat);
    if (!Enabled())
        return false;
    if (!fTarget || (ANeedsSendPacket && !SPkt)) {
        TerminateError(0);
        return false;
    }
    return true;
}
