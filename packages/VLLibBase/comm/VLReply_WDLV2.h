// What the decoders of the multi-channel logger's replies share: the result of a
// decoder, the storing rules the actions choose between, and the toolkit the decoder
// units read replies with (bounded reads, the check-then-store walk, the storing of
// channel identities and probe references).
#pragma once

#include <QtGlobal>
#include <algorithm>
#include <type_traits>

#include "VLDecl_WDLV2.h"
#include "VLPkt.h"
#include "VLTarget_WDLV2.h"

// What a decoder made of a reply. Why is a fixed English text for the trace; it never
// holds a byte of the reply.
struct TWDBReply {
    bool Ok = false;
    const char* Why = "";
    // A reply taken, with something the trace should say about it.
    const char* Note = "";
    explicit operator bool() const { return Ok; }
};

// How the current values of the per-channel value replies become `ValueDig`: the whole
// 32-bit value (configuration query, analog inputs), limited to 65535 (configuration
// query, probe sensors) or its low 16 bits (value action).
enum class TWDBValueRule { Whole, Limit16, Low16 };

// When a probe sensor's level parameter arrives, whether it takes the port's casing and
// ground references only where the port defines them (configuration query) or always
// (status action).
enum class TWDBRefCopy { DefinedOnly, Always };

// ---- For the decoder units ----

namespace WDBReply {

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

inline TWDBReply Done()
{
    return {true, ""};
}

inline TWDBReply Fail(const char* AWhy)
{
    return {false, AWhy};
}

inline TWDBReply Noted(const char* ANote)
{
    return {true, "", ANote};
}

inline constexpr const char* SHORT_REPLY = "reply shorter than its fields";
inline constexpr const char* NO_CHANNEL = "channel, port, tab or program outside the logger";
// An overview element naming a channel no logger has: its page is read as an empty one.
inline constexpr const char* FOREIGN_ELEMENT = "overview element of a channel the logger cannot have";
inline constexpr const char* TOO_MANY_SENSORS = "more sensors than a probe port holds";
// A probe of more sensors than a port holds is read as the port without its sensors.
inline constexpr const char* SENSORS_LEFT_ALONE =
    "a probe port reports more sensors than it holds; the port is read, its sensors are left alone";
inline constexpr const char* TOO_MANY_PROGRAMS = "more control programs than the logger holds";

// The logger's 32-bit values travel as the channel's raw digits.
int ValueOf(qint64 AValue, TWDBValueRule ARule);
// A single from the logger as a double; what is no finite number reads as 0, so that
// no later conversion carries it on.
double FromSingle(float AValue);
// Singles to the nearest integer, halves to even; the port references also to thousandths.
int RoundSingle(float AValue);
int RoundSingleMilli(float AValue);
// Bit AIndex (0..31) of a channel mask.
bool Bit(quint32 AMask, int AIndex);
// 255 means no active program; anything else must be one of the 32.
bool ValidActiveCtrl(quint8 AValue);
int ActiveCtrl(quint8 AValue);
// 0 stands for the default of 16.
int MaxCtrl(quint8 AValue);
// A channel's identity as the sensor-data replies carry it, with its group address;
// analog and probe channels get their conversion factors, a probe channel is cleared first.
void StoreSenDataAI(TSenWDL& ASen, int AIndex, int ASensorID, int AUnitID, int AByteOffset, int ADigits, int AMin,
                    int AMax);
void StoreSenDataDI(TSenWDL& ASen, int AIndex, int ASensorID, int AByteOffset);
void StoreSenDataPB(TSenWDL& ASen, int APort, int ASensor, int ATypeID, int ASensorID, int AUnitID, int AByteOffset,
                    int ADigits, int AMin, int AMax);
// The port's ground and casing references in the base unit of their quantity.
void CalcPortBase(TPbWDLParam& AParam);
// The level parameter of a probe sensor and the port's references it works against.
void StoreParam(TSenWDLParam& ASide, const TPbWDL& APort, int AUnitID, double AParam1, double AParam2,
                TWDBRefCopy ACopy);
bool ValidIndex(int AIndex, int ACount);
// The recording's settings as the recording-data reply carries them at its start and
// the extended recording reply at AAt 16: user, options, program counts (checked by the
// caller), record layout, channel masks and name; the channels then learn their place
// in the record.
void StoreRecData(TReader& R, quint32 AAt, TVLTarget_WDLV2& ATarget);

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

}  // namespace WDBReply
