/*
 * Turns replies made of content blocks into fields of the logger model. The block parsers are
 * templates on Store: with false they only move the offset and test lengths, with true they also
 * write to the model. Walk receives a lambda that can run either form. The storing form writes
 * fields ahead of the Need that covers them, so it relies on the checking form having passed over
 * the same packet first. Blocks have no lengths of their own; each offset follows from the content
 * bits before it, so a block whose fields are ignored must still be counted.
 */
#include "VLGetKrv_WDLV2.h"

#include <algorithm>

#include "VLDecl.h"

using namespace WDBReply;

namespace {

// The value block of an analog input or a probe sensor, the last block of both: the
// channel's present raw value. Returns the offset after it.
template <bool Store>
quint32 KrvBlockValue(TReader& R, quint32 AAt, quint8 AContent, TSenWDL& S)
{
    if (AContent & WDBB_SENSOR_VALUE) {
        // Only the read depends on Store; the offset moves in both forms, so checking and storing
        // agree on where the next channel begins.
        if constexpr (Store)
            S.ValueDig = int(qint32(R.U32(AAt)));
        AAt += WDBB_SIZE_VALUE;
    }
    return AAt;
}

// The blocks of one analog input from AAt on, in bit order; returns the offset after them.
template <bool Store>
quint32 KrvBlocksAI(TReader& R, quint32 AAt, quint8 AContent, TSenWDL& S, int AIndex, bool AWithBasic)
{
    if (AContent & WDBB_SENSOR_BASIC) {
        // AWithBasic is a run-time argument, so this cannot be a constexpr condition. A caller
        // that passes false keeps the model's basic data, yet the block is still stepped over
        // below.
        if (Store && AWithBasic) {
            // The last two values travel as singles and are rounded here, because the other
            // replies hand StoreSenDataAI plain integers in the same places.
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
            // The range limits arrive as singles in their final unit, unlike the integer replies,
            // which send thousandths and are divided by 1000.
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
    // The limit and parameter blocks are not kept for an analog input, but their sizes must be
    // added or the value block would be read from the wrong place.
    if (AContent & WDBB_SENSOR_LIMIT)
        AAt += WDBB_SIZE_LIMIT;
    if (AContent & WDBB_SENSOR_PARAM)
        AAt += WDBB_SIZE_PARAM;
    return KrvBlockValue<Store>(R, AAt, AContent, S);
}

// The blocks of one digital input. Its state does not travel per channel but in the
// word of input states ahead of the blocks.
template <bool Store>
quint32 KrvBlocksDI(TReader& R, quint32 AAt, quint8 AContent, TSenWDL& S, int AIndex, bool AWithBasic)
{
    // The digital basic block has its own size and carries only a few of the analog fields: two
    // arguments for StoreSenDataDI and the user rights.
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
    // From here on nothing is stored for a digital input. The sizes still count, since the next
    // channel's blocks start at the returned offset.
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

// Layout: channel mask in bytes 0 to 3, one content byte at 4 shared by all channels, blocks from
// byte 8. Channels come in ascending index order, each with the same set of blocks.
template <bool Store>
TWDBReply KrvReadAIAll(TReader& R, TVLTarget_WDLV2& T)
{
    if (!R.Need(8))
        return Fail(SHORT_REPLY);
    const quint32 mask = R.U32(0);
    const quint8 content = R.U8(4);
    quint32 at = 8;
    for (int i = 0; i < T.NumOfAI(); ++i) {
        // A channel with a clear mask bit has no blocks in the reply, so the offset stays put.
        // With mask 0b101 the blocks of input 2 follow directly on those of input 0.
        if (!Bit(mask, i))
            continue;
        at = KrvBlocksAI<Store>(R, at, content, T.AI[size_t(i)], i, true);
        // Tested after every channel, so a reply that ends inside a channel is refused there
        // instead of after the whole loop.
        if (!R.Need(at))
            return Fail(SHORT_REPLY);
    }
    return Done();
}

// Same head as the analog form, but when the content byte names values, a 4-byte word of input
// states sits between head and blocks, and the blocks begin at 12 instead of 8.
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
        // The word covers all inputs, so every digital channel of the model gets its state here,
        // including those whose mask bit is clear and which have no blocks.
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

// The single-channel head is 4 bytes with the content byte at 1, not at 4 as in the all-channel
// reply. AIndex must have been checked by the caller, as it indexes the array directly.
template <bool Store>
TWDBReply KrvReadAI(TReader& R, TVLTarget_WDLV2& T, int AIndex)
{
    if (!R.Need(4))
        return Fail(SHORT_REPLY);
    const quint8 content = R.U8(1);
    // False for AWithBasic: a basic block in this reply is skipped, and the channel's stored basic
    // data stays as it was.
    const quint32 end = KrvBlocksAI<Store>(R, 4, content, T.AI[size_t(AIndex)], AIndex, false);
    return R.Need(end) ? Done() : Fail(SHORT_REPLY);
}

// The state word, if present, follows the 4-byte head and moves the blocks from 4 to 8. It holds
// the states of all inputs although the reply is about one channel.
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
            // The raw word is kept in STATUS and then spread over the channels, so both views of
            // the input states stay in step.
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
    // The units are set to millimetres because the two references are converted just below; a
    // reference of 1.5 m is kept as 1500.
    P.READ.ROKUnit = UNIT_ID_LVL_MM;
    P.READ.GOKUnit = UNIT_ID_LVL_MM;
    P.READ.ROK = RoundSingleMilli(R.Single(AAt + 20));
    P.READ.GOK = RoundSingleMilli(R.Single(AAt + 24));
    P.READ.MediaDensity = RoundSingleMilli(R.Single(AAt + 28));
    // Runs after both references, their units and the density are stored, since it works on the
    // finished port data.
    CalcPortBase(P.READ);
    // KrvReadPB zeroes this mask for each port before it gets here, so the bit shows that this
    // very reply brought an alias block.
    P.ui8ChangeMask |= WDBB_SENSOR_ALIAS;
    T.CHANGES.SetCLR_PB(quint8(APort), WDBB_SENSOR_ALIAS);
}

// Alias and digital-state bits have no branch here: the alias belongs to the port and is consumed
// once by KrvReadPB before the first sensor. Both index arguments are passed on to StoreSenDataPB.
template <bool Store>
quint32 KrvBlocksPB(TReader& R, quint32 AAt, quint8 AContent, TPbWDL& P, int APort, int ASensor)
{
    TSenWDL& S = P.SEN[size_t(ASensor)];
    if (AContent & WDBB_SENSOR_BASIC) {
        if constexpr (Store) {
            StoreSenDataPB(S, APort, ASensor, R.U8(AAt), R.U8(AAt + 1), R.U8(AAt + 2), R.U16(AAt + 4), R.I32(AAt + 8),
                           RoundSingle(R.Single(AAt + 12)), RoundSingle(R.Single(AAt + 16)));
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
        // By now P holds the port head and, if sent, the alias of this same reply, so the
        // parameters are stored against the current port data.
        if constexpr (Store)
            StoreParam(S.READ, P, R.U8(AAt + 2), FromSingle(R.Single(AAt + 4)), FromSingle(R.Single(AAt + 8)),
                       TWDBRefCopy::DefinedOnly);
        AAt += WDBB_SIZE_PARAM;
    }
    return KrvBlockValue<Store>(R, AAt, AContent, S);
}

// The first 8 bytes hold one content byte per port. Each port with a nonzero byte then has an
// 8-byte head, an optional alias block and the blocks of its sensors, and all sensors of a port
// share its content byte.
template <bool Store>
TWDBReply KrvReadPB(TReader& R, TVLTarget_WDLV2& T)
{
    if (!R.Need(8))
        return Fail(SHORT_REPLY);
    quint32 at = 8;
    const char* note = "";
    for (int p = 0; p < T.NumOfPB(); ++p) {
        TPbWDL& P = T.PB[size_t(p)];
        const quint8 content = R.U8(quint32(p));
        // Done before the skip below, so that a port the reply says nothing about also loses its
        // old change bits.
        if constexpr (Store)
            P.ui8ChangeMask = 0;
        // A zero content byte means no head follows either; the offset stays where the next port
        // starts, and the port keeps its data.
        if (content == 0)
            continue;
        if (!R.Need(quint64(at) + 8))
            return Fail(SHORT_REPLY);
        // A probe of more sensors than the port holds: the port without them (no block
        // follows for such a probe).
        const int reported = R.U8(at + 1);
        const bool tooMany = reported > MAX_WDL_PB_SEN;
        const int numOfSen = tooMany ? 0 : reported;
        if (tooMany)
            note = SENSORS_LEFT_ALONE;
        if constexpr (Store) {
            // A reported count of 0 marks the port as removed. Otherwise Clear must come before
            // the fields, the alias and the sensor blocks are filled in. An oversized probe gets
            // NumOfSen 0 but keeps its real count in NumOfSenReported.
            if (reported != 0) {
                P.Clear();
                P.NumOfSen = numOfSen;
                P.NumOfSenReported = reported;
                P.iTypeID = R.U8(at + 2);
                P.iSerialID = R.U16(at + 4);
            } else {
                P.SetAsRemoved();
            }
        }
        at += 8;
        // The alias block is tested and stored even when the port reports no sensors or too many,
        // because it precedes the sensor blocks whatever their number.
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
    // An oversized probe does not fail the reply: the other ports are stored and the result
    // carries the note.
    return *note ? Noted(note) : Done();
}

// A 16-byte head whose byte 0 names the groups, then the analog entries, one word of digital
// states and the probe ports. There is no channel mask: every channel the model counts must have
// its entry, so the model's counts must match the device.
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
        // Kinds are taken from the lowest bit up, 4 bytes each, and only the digital one is kept.
        // With two kinds set, an entry takes 4 + 2 * 4 = 12 bytes.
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
    const char* note = "";
    if (groups & WDBB_VALUES_PB)
        for (int p = 0; p < T.NumOfPB(); ++p) {
            if (!R.Need(quint64(at) + 8))
                return Fail(SHORT_REPLY);
            const int m = R.U8(at + 1);
            at += 8;
            // The values of a probe of more sensors than the port holds are passed over.
            TSenWDL passedOver;
            // Here, unlike in KrvReadPB, such a probe does send all its entries. They are read
            // into the throwaway sensor, so the offset still reaches the next port.
            if (m > MAX_WDL_PB_SEN)
                note = SENSORS_LEFT_ALONE;
            for (int k = 0; k < m; ++k)
                if (!entry(m > MAX_WDL_PB_SEN ? passedOver : T.PB[size_t(p)].SEN[size_t(k)]))
                    return Fail(SHORT_REPLY);
        }
    return *note ? Noted(note) : Done();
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
    // Checked against the capacity of the array, not the number of inputs the device has, and
    // before the lambda can index with it.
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

// Needs no two-form walk: the content byte alone fixes the length, so one test covers everything
// before the first field is written.
TWDBReply GetWDBKrvStatus(const TVLPktIN& APkt, TVLTarget_WDLV2& ATarget)
{
    constexpr quint32 MAIN_SIZE = 12;
    constexpr quint32 REC_SIZE = 32;
    TReader R(APkt);
    if (!R.Need(4))
        return Fail(SHORT_REPLY);
    const quint8 content = R.U8(0);
    const quint32 mainAt = 4;
    // The record block moves up when the main block is absent. With both, it starts at 16 and the
    // reply ends at 48; alone, it starts at 4 and ends at 36.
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
    // A block that was not sent leaves its fields in the model as they were.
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
