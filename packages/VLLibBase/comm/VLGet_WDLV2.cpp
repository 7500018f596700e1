/*
 * Parses the logger's single-purpose replies into the model or into small result structures. The
 * usual pattern is to check the index, test the length, validate counts, and only then write, so
 * that a refused reply leaves its target alone. Several replies carry no count of their own and
 * are laid out by what the model already knows: the version reply supplies the channel counts and
 * the probe status the sensor counts, so those must be stored before values and sensor options are
 * parsed. The trace function at the end only formats packets and hides modem data.
 */
#include "VLGet_WDLV2.h"

#include <algorithm>

using namespace WDBReply;

// ---- Identity and status ----

TWDBReply GetWDBId(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    TReader R(APkt);
    if (!R.Need(24))
        return Fail(SHORT_REPLY);
    // Type and serial number come from the packet's own accessors, not from the payload the reader
    // walks.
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
    // Version 3 replies also carry the counts of analog and digital outputs in bytes 11 and 12, so
    // they must be two bytes longer than older ones.
    if (v3 && !R.Need(13))
        return Fail(SHORT_REPLY);
    const int ai = R.U8(8);
    const int di = R.U8(9);
    const int pb = R.U8(10);
    // The counts later serve as loop bounds over fixed arrays, so values above the capacity are
    // refused before anything is written to MAIN.
    if (ai > MAX_WDL_AI || di > MAX_WDL_DI || pb > MAX_WDL_PB)
        return Fail("more inputs or probe ports than the family has");

    TMainWDL& M = ATarget.MAIN;
    M.sVersion = version;
    // Features follow from the version number: 21500 gives long packets and FSP but not the
    // version 3 features, while 21000 gives long packets only.
    M.bCanDoXL = v > 20999;
    M.bCanDoFSP = v > 21499;
    M.bV3xx = v3;
    M.bCanDoAO = v3;
    M.bCanDoDO = v3;
    M.iNumOfAI = ai;
    M.iNumOfDI = di;
    M.iNumOfPB = pb;
    // Older devices do not send the output counts, and the stored ones are then left as they are.
    if (M.bCanDoAO)
        M.iNumOfAO = R.U8(11);
    if (M.bCanDoDO)
        M.iNumOfDO = R.U8(12);
    // Packet sizes and directory names are an optional tail that ends at byte 84. A shorter reply
    // is still good and leaves these fields unchanged.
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
    // The PIN takes exactly the first 4 bytes; the two flags behind it count as set for any
    // nonzero value.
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
    // These offsets differ from the block form of the same data: the values follow each other from
    // byte 6 as integers and need no rounding.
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
    // Thousandths again, so -5000 is stored as -5.0.
    S.dRangeMin = R.I32(28) / 1000.0;
    S.dRangeMax = R.I32(32) / 1000.0;
    // The stored display length is not taken; the program shows analog inputs at 10.
    S.iLen = 10;
    return Done();
}

TWDBReply GetWDBSenValueAI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, TWDBValueRule ARule)
{
    // The reply has no count; one 4-byte value is expected for each analog input the model knows.
    // With no inputs nothing is needed and the result is Done.
    const int n = ATarget.NumOfAI();
    TReader R(APkt);
    if (!R.Need(4 * quint64(n)))
        return Fail(SHORT_REPLY);
    // ARule decides through ValueOf how the raw number becomes the stored value, so the choice
    // lies with the caller.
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
    // Spreads the word just stored over the digital channels; without it STATUS and the channels
    // would disagree.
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
    // Called last, once references, units and density are in place.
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
    TPbWDL& P = ATarget.PB[size_t(APort)];
    // More sensors than the port holds: the port's count stays as it was, so no loop
    // over the sensors reaches past them.
    if (n <= MAX_WDL_PB_SEN)
        P.NumOfSen = n;
    // The reported number is kept even when it does not fit, so it can differ from NumOfSen. The
    // other fields are stored in that case too, and the result carries a note instead of a
    // failure.
    P.NumOfSenReported = n;
    P.iTypeID = R.U8(2);
    P.iSerialID = R.U16(4);
    P.BatteryVolt = R.U8(6);
    P.Battery = R.U8(7);
    return n <= MAX_WDL_PB_SEN ? Done() : Noted(SENSORS_LEFT_ALONE);
}

TWDBReply GetWDBStatusPBAll(const TVLPktIN& APkt, TWDBProbeIds& AIds)
{
    TReader R(APkt);
    // Eight 8-byte records, but only the first 6 bytes of each are read, so the last one may be
    // cut short: 56 + 6 = 62 bytes are enough.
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
    // No sensors, or more than fit, is not an error here: the result is Done and the sensors stay
    // as they were. The test also keeps n within the SEN array for the loop below.
    if (n < 1 || n > MAX_WDL_PB_SEN)
        return Done();
    // The length depends on the count in the reply, not on the one in the model: 5 sensors need 2
    // + 18 * 5 = 92 bytes.
    if (!R.Need(2 + 18 * quint64(n)))
        return Fail(SHORT_REPLY);
    TPbWDL& P = ATarget.PB[size_t(APort)];
    for (int k = 0; k < n; ++k) {
        const quint32 at = 2 + 18 * quint32(k);
        StoreSenDataPB(P.SEN[size_t(k)], APort, k, R.U8(at), R.U8(at + 1), R.U8(at + 2), R.U16(at + 4), R.I32(at + 6),
                       R.I32(at + 10), R.I32(at + 14));
    }
    return Done();
}

TWDBReply GetWDBSenOptionPB(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int APort, TWDBRefCopy ACopy)
{
    if (!ValidIndex(APort, MAX_WDL_PB))
        return Fail(NO_CHANNEL);
    TPbWDL& P = ATarget.PB[size_t(APort)];
    // The reply does not say how many sensors it describes, so the count comes from the port. The
    // probe's status must have been stored first, or the wrong number of entries is expected.
    const int n = P.UsedSen();
    TReader R(APkt);
    if (!R.Need(16 * quint64(n)))
        return Fail(SHORT_REPLY);
    for (int k = 0; k < n; ++k) {
        const quint32 at = 16 * quint32(k);
        const quint8 content = R.U8(at);
        TSenWDLParam& S = P.SEN[size_t(k)].READ;
        // The two halves of an entry are optional: bit 0 for the parameters, bit 1 for the display
        // settings. A half that was not announced leaves the stored settings alone, while the
        // entry keeps its 16 bytes.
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
    // As with the sensor options, the number of 4-byte values is taken from the port, so its
    // sensor count must be up to date.
    const int n = P.UsedSen();
    TReader R(APkt);
    if (!R.Need(4 * quint64(n)))
        return Fail(SHORT_REPLY);
    for (int k = 0; k < n; ++k)
        P.SEN[size_t(k)].ValueDig = ValueOf(R.I32(4 * quint32(k)), ARule);
    return Done();
}

// ---- Values of all channels ----

namespace {

// The digital states of the all-values reply: none, 16 or 32 bits.
quint32 ValueAllDIBytes(const TVLTarget_WDLV2& ATarget)
{
    const int di = ATarget.NumOfDI();
    return di == 0 ? 0 : (di <= 16 ? 2 : 4);
}

}  // namespace

// Works out from the length alone how many sensor values a reply carries. A port of 0 or more
// means a single-port reply with 4-byte values; a negative port means the all-values reply with
// 2-byte values. Returns -1 when the length does not come out even.
int GetWDBProbeValueCount(const TVLPktIN& APkt, const TVLTarget_WDLV2& ATarget, int APort)
{
    const quint32 size = TReader(APkt).Size();
    if (APort >= 0)
        return size % 4 == 0 ? int(size / 4) : -1;
    // What precedes the probe values is taken off first. With 20 digital and 4 analog inputs it is
    // 4 + 8 = 12 bytes, so a reply of 22 bytes has 5 sensor values and one of 21 gives -1.
    const quint32 head = ValueAllDIBytes(ATarget) + 2 * quint32(ATarget.NumOfAI());
    return size >= head && (size - head) % 2 == 0 ? int((size - head) / 2) : -1;
}

// Values are packed without any counts: digital states, then 2 bytes per analog input, then 2
// bytes per polled sensor, port after port. The order of the loops below is the layout of the
// reply.
TWDBReply GetWDBSenValueAll(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    const int ai = ATarget.NumOfAI();
    const int pb = ATarget.NumOfPB();
    const quint32 diBytes = ValueAllDIBytes(ATarget);
    // The full length is summed from the model before anything is stored, so a short reply changes
    // no channel.
    quint64 len = diBytes + 2 * quint64(ai);
    for (int p = 0; p < pb; ++p)
        len += 2 * quint64(ATarget.PB[size_t(p)].PolledSen());
    TReader R(APkt);
    if (!R.Need(len))
        return Fail(SHORT_REPLY);

    // The low word, inputs 0 to 15, comes first. Words 0x8000 and 0x0001 give 0x00018000, which
    // sets inputs 15 and 16. The cast ahead of the shift keeps the high word in unsigned
    // arithmetic.
    if (diBytes == 2)
        ATarget.STATUS.iValueDI = R.U16(0);
    else if (diBytes == 4)
        ATarget.STATUS.iValueDI = quint32(R.U16(2)) << 16 | R.U16(0);
    // Without digital inputs there is no state word, and the stored one stays as it is.
    if (diBytes)
        ATarget.AssignValueDI(ATarget.STATUS.iValueDI);
    quint32 at = diBytes;
    for (int i = 0; i < ai; ++i, at += 2)
        ATarget.AI[size_t(i)].ValueDig = R.U16(at);
    for (int p = 0; p < pb; ++p) {
        TPbWDL& P = ATarget.PB[size_t(p)];
        // Values are stored for the used sensors, but the offset moves by the polled ones, as in
        // the length sum. So the next port's values are found even where the two counts differ.
        for (int k = 0; k < P.UsedSen(); ++k)
            P.SEN[size_t(k)].ValueDig = R.U16(at + 2 * quint32(k));
        at += 2 * quint32(P.PolledSen());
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
    // Checked here because StoreRecData gives back no result that could refuse the counts.
    if (n > MAX_CONTROL_WDL || !ValidActiveCtrl(active))
        return Fail(TOO_MANY_PROGRAMS);
    StoreRecData(R, 0, ATarget);
    return Done();
}

// Reads the same layout as GetWDBRecData, but needs only its first 11 bytes and stores just the
// program counts and the active program. The other recording settings in the model are not
// touched.
TWDBReply GetWDBRecDataCounts(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    TReader R(APkt);
    if (!R.Need(11))
        return Fail(SHORT_REPLY);
    const quint8 n = R.U8(4);
    const quint8 active = R.U8(5);
    if (n > MAX_CONTROL_WDL || !ValidActiveCtrl(active))
        return Fail(TOO_MANY_PROGRAMS);
    ATarget.READ.iNumOfCtrl = n;
    ATarget.READ.iActiveCtrl = ActiveCtrl(active);
    ATarget.READ.MaxCtrl = MaxCtrl(R.U8(10));
    return Done();
}

TWDBReply GetWDBCtrl(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget, int AIndex)
{
    if (!ValidIndex(AIndex, MAX_CONTROL_WDL))
        return Fail(NO_CHANNEL);
    // The reference is taken only after the index check. The record starts at offset 0 here; the
    // recording summary of the long replies passes the same CtrlRecord an offset for each program.
    TControlWDL& C = ATarget.READ.CTRL[size_t(AIndex)];
    return Walk(APkt, [&](TReader& R, auto store) { return CtrlRecord<decltype(store)::value>(R, 0, C); });
}

TWDBReply GetWDBRecInfo(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    TReader R(APkt);
    if (!R.Need(60))
        return Fail(SHORT_REPLY);
    // Each name takes 28 bytes, but the second starts at 32; the 4 bytes between them are not
    // read.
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
    // One visibility byte per tab comes first, within the leading 8 bytes, and the 24-byte names
    // follow: the name of tab 2 lies at 8 + 48 = 56.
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
    // The numbers come from single bytes and cannot be negative, so upper bounds are enough. An
    // empty element passes with whatever indexes it has, and an unknown group is refused.
    switch (AGroup) {
        case WDL_GROUP_NONE: return true;
        case WDL_GROUP_AI: return AIndex < MAX_WDL_AI;
        case WDL_GROUP_DI: return AIndex < MAX_WDL_DI;
        case WDL_GROUP_PB: return AIndex < MAX_WDL_PB && ASubIndex < MAX_WDL_PB_SEN;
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
    // All addresses are checked in a loop of their own, before the tab is cleared. One bad element
    // therefore refuses the reply and leaves the current tab whole.
    for (int e = 0; e < MAX_DESKTOP_ELEM; ++e) {
        const quint32 at = DESK_ELEM_SIZE * quint32(e);
        if (!ValidDesktopAddress(R.U8(at), R.U8(at + 1), R.U8(at + 2)))
            return Fail(FOREIGN_ELEMENT);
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
        // The reply gives only the address of a channel, so both pointers start out null for the
        // new contents.
        E.Sensor = nullptr;
        E.Panel = nullptr;
        // An element counts as taken exactly when it names a group; the same test feeds the count
        // below.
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
    // The number of elements follows from the length. 50 bytes give 2 elements and the odd 2 bytes
    // are ignored; elements beyond those sent keep their colours, and an empty reply changes
    // nothing.
    const quint32 n = R.Size() / DESK_ELEM_SIZE;
    if (n > quint32(MAX_DESKTOP_ELEM))
        return Fail("more overview colours than a tab has elements");
    for (quint32 e = 0; e < n; ++e) {
        const quint32 at = DESK_ELEM_SIZE * e;
        ATarget.DESK.AssignColors(ATab, int(e), R.I32(at), R.I32(at + 4), R.I32(at + 8), R.I32(at + 12), R.I32(at + 16),
                                  R.I32(at + 20));
    }
    return Done();
}

// ---- Data and files ----

namespace {
// The top bit of a time word is not part of the time. It has to be masked off wherever a time is
// taken from records or log data, so 0x80000010 means time 0x10.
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

// Measures a run of equal-sized records without copying them. It finds how many whole records the
// packet holds, the bytes they take, what is left over, and the time of the last one. ARun is
// written only on success.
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
    // With 50 bytes and a record size of 12 there are 4 records in 48 bytes, a rest of 2, and the
    // last time is read at offset 36. A trailing partial record is never used for the time.
    ARun.Count = count;
    ARun.Bytes = count * size;
    ARun.Rest = R.Size() - ARun.Bytes;
    ARun.LastTime = R.U32((count - 1) * size) & ~MARKER_BIT;
    return Done();
}

}  // namespace

// The record size includes the time and must be supplied by the caller, as the reply does not
// state it; below 4 the reply is refused.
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
    // The size is checked before either output is set, so on failure both handle and size keep the
    // caller's values. Size 0, an empty file, is accepted.
    const qint32 size = R.I32(4);
    if (size < 0)
        return Fail("negative file size");
    AHandle = R.U16(0);
    ASize = size;
    return Done();
}

// The view owns no bytes. The caller must keep the data behind it alive and unchanged while using
// it, or make a copy. An empty payload gives an empty view.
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
    // While the expected size is still 0, the number of bytes gathered so far is used. The cap
    // keeps the loop inside the packet buffer whatever the two fields say.
    const quint32 len = std::min<quint32>(APkt.iSizeMax ? APkt.iSizeMax : APkt.iIndex, VL_PKT_SIZE);
    // The request command is tested as well as the packet's own command byte, so a packet counts
    // as secret if either names a modem command. The byte is looked at only when the packet is
    // long enough to have it.
    const bool secret = ARequestCmd == WDCB_MODEM_READ || ARequestCmd == WDCB_MODEM_WRITE ||
                        (len > VL_PKT_EX_CMD &&
                         (APkt.Data[VL_PKT_EX_CMD] == WDCB_MODEM_READ || APkt.Data[VL_PKT_EX_CMD] == WDCB_MODEM_WRITE));
    // With a secret payload everything from its start on is hidden, the checksum too:
    // a sum over the PIN narrows it down.
    const quint32 hideFrom = secret ? std::min<quint32>(APkt.iOffset ? APkt.iOffset : VL_PKT_EX_BYTE_0, len) : len;
    // The last byte of a packet of known size stays visible. With a size of 20 and a payload
    // offset of 8, bytes 8 to 18 are starred and byte 19 is shown; with an unknown size everything
    // from the start of the payload is hidden.
    const quint32 hideTo = secret ? (APkt.iSizeMax >= 1 ? std::min<quint32>(APkt.iSizeMax - 1, len) : len) : len;
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(int(len) * 3);
    for (quint32 i = 0; i < len; ++i) {
        if (i)
            out += u' ';
        if (i >= hideFrom && i < hideTo) {
            // Two stars take the place of two digits, so the columns and the length of the packet
            // remain readable.
            out += QStringLiteral("**");
            continue;
        }
        out += QLatin1Char(digits[APkt.Data[i] >> 4]);
        out += QLatin1Char(digits[APkt.Data[i] & 15]);
    }
    return out;
}
