/*
 * Fills the model from long replies that carry a whole group of channels as fixed-size entries.
 * The analog and digital parsers can test the full length at once and then store. Probe ports vary
 * in length with their sensor count, and the recording summary contains control records that can
 * be refused, so these two go through Walk with a Store switch: the checking form must succeed
 * before the storing form writes.
 */
#include "VLGetXL_WDLV2.h"

#include <algorithm>

using namespace WDBReply;

TWDBReply GetWDBXlAI(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    constexpr quint32 ENTRY = 58;
    TReader R(APkt);
    if (!R.Need(1))
        return Fail(SHORT_REPLY);
    // The smaller of the sent and the modelled count is used, so extra entries are ignored. With 8
    // sent and 4 modelled, only 2 + 58 * 4 = 234 bytes are required.
    const int n = std::min<int>(R.U8(0), ATarget.NumOfAI());
    if (!R.Need(2 + ENTRY * quint64(n)))
        return Fail(SHORT_REPLY);
    for (int i = 0; i < n; ++i) {
        const quint32 at = 2 + ENTRY * quint32(i);
        TSenWDL& S = ATarget.AI[size_t(i)];
        StoreSenDataAI(S, i, R.U8(at + 1), R.U8(at + 2), R.U16(at + 4), R.I32(at + 6), R.I32(at + 10), R.I32(at + 14));
        S.READ.iMedian = R.U8(at + 19);
        S.READ.iPrec = R.U8(at + 21);
        S.READ.sAlias = R.Text(at + 22, 16);
        S.READ.sAliasUnit = R.Text(at + 38, 8);
        // Ranges are sent in thousandths: 12500 becomes 12.5.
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
    // The state word is found from the end, not after entry n, because the reply may hold more
    // entries than are read. With 8 entries it is 310 bytes long and the states lie at 306, even
    // if the model has only 4 inputs.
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

// Each port is a 38-byte head followed by 40 bytes per sensor. If port 0 has 3 sensors, port 1
// starts at 2 + 38 + 3 * 40 = 160.
template <bool Store>
TWDBReply XlPB(TReader& R, TVLTarget_WDLV2& T)
{
    constexpr quint32 PORT = 38;
    constexpr quint32 ENTRY = 40;
    const int n = std::min<int>(R.U8(0), T.NumOfPB());
    quint32 at = 2;
    const char* note = "";
    for (int p = 0; p < n; ++p) {
        // A probe of more sensors than the port holds: the port without them (no entry
        // follows for such a probe).
        const int reported = R.U8(at + 32);
        const bool tooMany = reported > MAX_WDL_PB_SEN;
        const int numOfSen = tooMany ? 0 : reported;
        if (tooMany)
            note = SENSORS_LEFT_ALONE;
        TPbWDL& P = T.PB[size_t(p)];
        if constexpr (Store) {
            // Clear comes first, because everything below, the sensor entries included, fills the
            // port anew.
            P.Clear();
            P.READ.GOKUnit = R.U8(at + 2);
            P.READ.ROKUnit = R.U8(at + 3);
            P.READ.GOK = R.I32(at + 4);
            P.READ.ROK = R.I32(at + 8);
            P.READ.MediaDensity = R.I32(at + 12);
            P.READ.Name = R.Text(at + 16, 16);
            // Needs the references, units and density set above.
            CalcPortBase(P.READ);
            P.NumOfSen = numOfSen;
            P.NumOfSenReported = reported;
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
                // Bit 0 announces the parameters and bit 1 the display settings. The entry has the
                // same length either way, so the value stays at offset 36.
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
    return *note ? Noted(note) : Done();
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
    // The recording data start at 16, so these are its bytes 4 and 5, the same two that
    // GetWDBRecData tests. Both are checked before n is used as a loop bound over CTRL.
    const quint8 n = R.U8(20);
    const quint8 active = R.U8(21);
    if (n > MAX_CONTROL_WDL || !ValidActiveCtrl(active))
        return Fail(TOO_MANY_PROGRAMS);
    if (!R.Need(XL_REC_CTRL + XL_REC_CTRL_SIZE * quint64(n)))
        return Fail(SHORT_REPLY);
    // A control record that is refused ends the walk with its own result, before any summary field
    // is stored. Three programs need 124 + 94 * 3 = 406 bytes.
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
        StoreRecData(R, 16, T);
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
