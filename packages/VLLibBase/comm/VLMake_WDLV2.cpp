/*
 * Turns typed arguments, and for channel writes the write side of a target, into request packets
 * with fixed byte layouts. A builder works out the payload length and hands Build a lambda that
 * places the values; Build runs it between creating the frame and adding the checksum. Length and
 * offsets are stated separately, so a changed field has to be changed in both. Builders that
 * refuse bad input check it before Build, because the lambda has no way to fail.
 */
#include "VLMake_WDLV2.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "VLNumConv.h"
#include "VLTools.h"

namespace {

// Every request: frame for the payload, command, then the caller's payload, checksum.
// False (and the packet cleared) when no frame can carry the payload.
template <class F>
bool Build(TVLPktOUT& APkt, quint8 ACmd, quint32 ALen, F&& APayload)
{
    // The frame comes first because its size must be fixed before a payload byte can be placed. On
    // failure the lambda is not run, so nothing is inserted into a packet without a frame.
    if (!APkt.CreatePkt(ALen, false))
        return false;
    APkt.InsertCommand(ACmd);
    APayload();
    // The checksum goes in last, once command and payload are final; a value inserted after it
    // would not be covered.
    APkt.InsertCheckSum();
    return true;
}

bool Build(TVLPktOUT& APkt, quint8 ACmd, quint32 ALen)
{
    return Build(APkt, ACmd, ALen, [] {});
}

void BuildChannel(TVLPktOUT& APkt, quint8 ACmd, quint8 AChn)
{
    Build(APkt, ACmd, 2, [&] { APkt.InsertUInt8(0, AChn); });
}

void BuildWord(TVLPktOUT& APkt, quint8 ACmd, quint16 AWord)
{
    Build(APkt, ACmd, 2, [&] { APkt.InsertUInt16(0, AWord); });
}

void BuildTimeAndSize(TVLPktOUT& APkt, quint8 ACmd, qint32 ATime, quint16 ASize)
{
    Build(APkt, ACmd, 6, [&] {
        APkt.InsertInt32(0, ATime);
        APkt.InsertUInt16(4, ASize);
    });
}

// The literal offsets in the builders rely on these widths: a 16-byte alias at 4 ends where the
// unit text starts at 20, whose 8 bytes end at 28. Widening a constant alone would let a text run
// into its neighbour.
constexpr quint32 NAME_LEN = 16;
constexpr quint32 UNIT_LEN = 8;
constexpr quint32 SITE_LEN = 28;
constexpr quint32 REP_TEXT_LEN = 24;

// The range of an analog input in thousandths.
qint32 Milli(double AValue)
{
    return VL_RoundToInt<qint32>(AValue * 1000.0);
}

}  // namespace

void MakeWDBCmd(TVLPktOUT& APkt, quint8 ACmd)
{
    Build(APkt, ACmd, 0);
}

void MakeWDBCmdParamChn(TVLPktOUT& APkt, quint8 ACmd, quint8 AChn)
{
    BuildChannel(APkt, ACmd, AChn);
}

void MakeWDBCtrlRead(TVLPktOUT& APkt, quint8 AIndex)
{
    BuildChannel(APkt, WDCB_RECDATA_CTRL_READ, AIndex);
}

void MakeWDBDesktopRead(TVLPktOUT& APkt, quint8 ATab)
{
    BuildChannel(APkt, WDCB_DESKTOP_READ, ATab);
}

void MakeWDBDesktopColorRead(TVLPktOUT& APkt, quint8 ATab)
{
    BuildChannel(APkt, WDCB_DESKTOP_COLOR_READ, ATab);
}

void MakeWDBRecSuspend(TVLPktOUT& APkt, quint16 AUser)
{
    BuildWord(APkt, WDCB_RECCTRL_SUSPEND, AUser);
}

void MakeWDBDataSetID(TVLPktOUT& APkt, quint16 AUser)
{
    BuildWord(APkt, WDCB_DATA_SET_ID, AUser);
}

void MakeWDBRecStart(TVLPktOUT& APkt, quint16 AUser, qint32 ATime)
{
    Build(APkt, WDCB_RECCTRL_START, 6, [&] {
        APkt.InsertUInt16(0, AUser);
        APkt.InsertInt32(2, ATime);
    });
}

void MakeWDBReadDTA(TVLPktOUT& APkt, qint32 ATime, quint16 APktSize)
{
    BuildTimeAndSize(APkt, WDCB_DATA_DTA_READ, ATime, APktSize);
}

void MakeWDBReadLOG(TVLPktOUT& APkt, qint32 ATime, quint16 APktSize)
{
    BuildTimeAndSize(APkt, WDCB_DATA_LOG_READ, ATime, APktSize);
}

bool MakeWDBFileReadInit(TVLPktOUT& APkt, const AnsiString& APath, quint16 APktSize)
{
    // Widened to 64 bits before the 2 bytes of the size word are added, so the sum cannot wrap and
    // slip under the limit.
    const quint64 len = quint64(APath.size()) + 2;
    if (len > VL_PKT_MAX_PAYLOAD) {
        APkt.Clear();
        return false;
    }
    return Build(APkt, WDCB_FILE_READ_INIT, quint32(len), [&] {
        APkt.InsertUInt16(0, APktSize);
        APkt.InsertArray(2, quint16(APath.size()), APath.constData());
    });
}

void MakeWDBFileReadBytesXL(TVLPktOUT& APkt, quint16 AHandle, quint32 AOffset)
{
    Build(APkt, WDCB_FILE_READ_BYTES, 8, [&] {
        APkt.InsertUInt16(0, AHandle);
        APkt.InsertUInt32(4, AOffset);
    });
}

void MakeWDBFileReadDone(TVLPktOUT& APkt, quint16 AHandle)
{
    Build(APkt, WDCB_FILE_READ_DONE, 4, [&] { APkt.InsertUInt16(0, AHandle); });
}

bool MakeWDBFileErase(TVLPktOUT& APkt, const AnsiString& APath)
{
    // No size word precedes the path here, so it may fill the whole payload, two bytes more than
    // in a read request.
    if (quint64(APath.size()) > VL_PKT_MAX_PAYLOAD) {
        APkt.Clear();
        return false;
    }
    return Build(APkt, WDCB_FILE_ERASE, quint32(APath.size()),
                 [&] { APkt.InsertArray(0, quint16(APath.size()), APath.constData()); });
}

void MakeWDBRecInfoWrite(TVLPktOUT& APkt, const AnsiString& ASiteName, const AnsiString& APointName)
{
    // The two texts start 32 bytes apart but are cut to 28, so bytes 28 to 31 and 60 to 63 stay 0.
    Build(APkt, WDCB_RECINFO_WRITE, 64, [&] {
        APkt.InsertAnsiString(0, SITE_LEN, ASiteName);
        APkt.InsertAnsiString(32, SITE_LEN, APointName);
    });
}

void MakeWDBRepText(TVLPktOUT& APkt, quint16 AUser, const AnsiString& AText)
{
    Build(APkt, WDCB_REP_USRTXT_WRITE, 2 + REP_TEXT_LEN, [&] {
        APkt.InsertUInt16(0, AUser);
        APkt.InsertAnsiString(2, REP_TEXT_LEN, AText);
    });
}

void MakeWDBRecord(TVLPktOUT& APkt, quint16 AUser, quint8 AOptions, qint32 ATime, quint32 AMaskDI, quint32 AMaskAI,
                   quint32 AMaskPB, const AnsiString& AName)
{
    Build(APkt, WDCB_RECDATA_WRITE, 40, [&] {
        APkt.InsertUInt16(0, AUser);
        APkt.InsertUInt8(2, AOptions);
        APkt.InsertInt32(4, ATime);
        APkt.InsertUInt32(8, AMaskDI);
        APkt.InsertUInt32(12, AMaskAI);
        APkt.InsertUInt32(16, AMaskPB);
        APkt.InsertAnsiString(24, NAME_LEN, AName);
    });
}

namespace {

// Kind, user, start, stop and name: the head that both control program forms share.
void InsertCtrlHead(TVLPktOUT& APkt, const AnsiString& AName, quint16 AUser, qint32 AStart, qint32 AStop,
                    quint8 AOptions)
{
    // Byte 1 stays 0. The name covers 12 to 27, so what is specific to a program kind starts at
    // 28; both control builders depend on that.
    APkt.InsertUInt8(0, AOptions);
    APkt.InsertUInt16(2, AUser);
    APkt.InsertInt32(4, AStart);
    APkt.InsertInt32(8, AStop);
    APkt.InsertAnsiString(12, NAME_LEN, AName);
}

}  // namespace

void MakeWDBCtrlDelta(TVLPktOUT& APkt, const AnsiString& AName, quint16 AUser, qint32 AStart, qint32 AStop,
                      quint8 AOptions, qint32 ADelta)
{
    Build(APkt, WDCB_RECDATA_CTRL_WRITE, 32, [&] {
        InsertCtrlHead(APkt, AName, AUser, AStart, AStop, AOptions);
        APkt.InsertInt32(28, ADelta);
    });
}

bool MakeWDBCtrlTable(TVLPktOUT& APkt, const AnsiString& AName, quint16 AUser, qint32 AStart, qint32 AStop,
                      quint8 AOptions, const TCtrlTab& ATable)
{
    const qint32 n = ATable.NumOfItem;
    // The loop tests fits first, so a negative or too large count never leads to an index into
    // Item. A count of 0 passes and gives a 30-byte payload without items.
    bool fits = n >= 0 && n <= MAX_CTRL_TAB_ITEM;
    for (qint32 i = 0; fits && i < n; ++i) {
        const TVLCtrlTableItem& item = ATable.Item[i];
        // The upper bound is the largest packed interval turned back into seconds. The count test
        // ensures that the later cast to 16 bits keeps the value.
        fits = item.ui32Count <= 0xFFFF && item.ui32Delta <= quint32(TOOL_UnpackDelta(TOOL_MaxPackedDelta));
    }
    if (!fits) {
        APkt.Clear();
        return false;
    }
    // 28 bytes of head, two for option byte and item count, four for each item: three items give
    // 30 + 12 = 42 bytes. Item 2 then has its count at 38 and its packed interval at 40.
    return Build(APkt, WDCB_RECDATA_CTRL_WRITE, 30 + 4 * quint32(n), [&] {
        InsertCtrlHead(APkt, AName, AUser, AStart, AStop, AOptions);
        APkt.InsertUInt8(28, quint8(ATable.iOptions));
        APkt.InsertUInt8(29, quint8(n));
        for (qint32 i = 0; i < n; ++i) {
            const TVLCtrlTableItem& item = ATable.Item[i];
            APkt.InsertUInt16(30 + 4 * quint32(i), quint16(item.ui32Count));
            APkt.InsertUInt16(32 + 4 * quint32(i), TOOL_PackDelta(qint32(item.ui32Delta)));
        }
    });
}

void MakeWDBSenOptionWriteAI(TVLPktOUT& APkt, quint8 AChn, const AnsiString& AAlias, const AnsiString& AUnit,
                             double AMin, double AMax, quint8 ALen, quint8 APrec, quint8 AMedian)
{
    Build(APkt, WDCB_SENOPTION_WRITE_AI, 36, [&] {
        APkt.InsertUInt8(0, AChn);
        APkt.InsertUInt8(1, AMedian);
        APkt.InsertUInt8(2, ALen);
        APkt.InsertUInt8(3, APrec);
        APkt.InsertAnsiString(4, NAME_LEN, AAlias);
        APkt.InsertAnsiString(20, UNIT_LEN, AUnit);
        APkt.InsertInt32(28, Milli(AMin));
        APkt.InsertInt32(32, Milli(AMax));
    });
}

void MakeWDBSenOptionWriteDI(TVLPktOUT& APkt, quint8 AChn, const AnsiString& AAlias, const AnsiString& AOffText,
                             const AnsiString& AOnText)
{
    // The same 36-byte layout as the analog record, with the two state texts in place of unit and
    // range. Bytes 1 to 3, there median, length and precision, stay 0.
    Build(APkt, WDCB_SENOPTION_WRITE_DI, 36, [&] {
        APkt.InsertUInt8(0, AChn);
        APkt.InsertAnsiString(4, NAME_LEN, AAlias);
        APkt.InsertAnsiString(20, UNIT_LEN, AOffText);
        APkt.InsertAnsiString(28, UNIT_LEN, AOnText);
    });
}

void MakeWDBSenOptionsWriteI8144(TVLPktOUT& APkt, quint8 APort, quint8 ASensor, quint16 AUser, quint8 AKind,
                                 quint8 AParamUnit, qint32 AParam, quint8 AViewUnit, quint8 ALen, quint8 APrec)
{
    Build(APkt, WDCB_SENOPTION_WRITE_PB, 16, [&] {
        APkt.InsertUInt8(0, APort);
        APkt.InsertUInt8(1, ASensor);
        APkt.InsertUInt16(2, AUser);
        APkt.InsertUInt8(4, AKind);
        APkt.InsertUInt8(6, AParamUnit);
        APkt.InsertInt32(8, AParam);
        APkt.InsertUInt8(12, AViewUnit);
        APkt.InsertUInt8(14, ALen);
        APkt.InsertUInt8(15, APrec);
    });
}

void MakeWDBPRBOptionWriteI8144(TVLPktOUT& APkt, quint8 APort, quint16 AUser, quint8 AUnitGOK, quint8 AUnitROK,
                                qint32 AGOK, qint32 AROK, qint32 ADensity, const AnsiString& AName)
{
    // The 32-bit values start at 6, 10 and 14, not on multiples of four, so an ordinarily aligned
    // struct would not match this layout.
    Build(APkt, WDCB_PRBOPTION_WRITE_PB, 34, [&] {
        APkt.InsertUInt8(0, APort);
        APkt.InsertUInt16(2, AUser);
        APkt.InsertUInt8(4, AUnitGOK);
        APkt.InsertUInt8(5, AUnitROK);
        APkt.InsertInt32(6, AGOK);
        APkt.InsertInt32(10, AROK);
        APkt.InsertInt32(14, ADensity);
        APkt.InsertAnsiString(18, NAME_LEN, AName);
    });
}

// ---- Third generation ----

void MakeWDBKrvCmd(TVLPktOUT& APkt, quint8 ACmd, quint32 AChn, quint8 ADemand)
{
    Build(APkt, ACmd, 8, [&] {
        APkt.InsertUInt32(0, AChn);
        APkt.InsertUInt8(4, ADemand);
    });
}

void MakeKrvReadPB(TVLPktOUT& APkt, const TVLTarget_WDLV2& ATarget, bool AAll, const std::array<quint8, 8>& ARequest)
{
    // Byte p belongs to port p, so n must not exceed the eight bytes of the payload and of
    // ARequest. Ports from n on keep content 0.
    const int n = ATarget.NumOfPB();
    Build(APkt, WDCB_KRV_READ_PB, 8, [&] {
        for (int p = 0; p < n; ++p)
            APkt.InsertUInt8(quint32(p), AAll ? WDBB_SENSOR_LIMNEX_ALL : quint8(ARequest[size_t(p)] & 0x7F));
    });
}

bool MakeKrvReadPBAlias(TVLPktOUT& APkt, quint8 APort)
{
    // The port is itself the payload offset, so 8 or more would fall behind the 8-byte payload.
    if (APort >= 8) {
        APkt.Clear();
        return false;
    }
    return Build(APkt, WDCB_KRV_READ_PB, 8, [&] { APkt.InsertUInt8(APort, WDBB_SENSOR_ALIAS); });
}

void MakeWDBKrvValue(TVLPktOUT& APkt, quint8 AGroups, quint8 AB2, quint8 AB3, quint8 AB4, quint8 AB5, quint8 AB6)
{
    Build(APkt, WDCB_KRV_VALUE, 8, [&] {
        APkt.InsertUInt8(0, AGroups);
        APkt.InsertUInt8(2, AB2);
        APkt.InsertUInt8(3, AB3);
        APkt.InsertUInt8(4, AB4);
        APkt.InsertUInt8(5, AB5);
        APkt.InsertUInt8(6, AB6);
    });
}

void MakeWDBKrvStatus(TVLPktOUT& APkt, quint8 AContent, quint8 AMask)
{
    // Bits of AMask outside these five groups still travel in byte 1 but add no length.
    constexpr quint8 CHANGE_GROUPS =
        WDBB_CHANGES_AI | WDBB_CHANGES_DI | WDBB_CHANGES_PB | WDBB_CHANGES_AO | WDBB_CHANGES_DO;
    quint32 len = 4;
    if (AContent & WDBB_STATUS_CHANGES)
        len += 8 * quint32(std::popcount(quint8(AMask & CHANGE_GROUPS)));
    // Only the first two bytes are filled; the change blocks are sent as zeros. With the analog
    // input and probe groups set, the length is 4 + 8 * 2 = 20.
    Build(APkt, WDCB_KRV_STATUS, len, [&] {
        APkt.InsertUInt8(0, AContent);
        APkt.InsertUInt8(1, AMask);
    });
}

void MakeKrvWritePB_VIEW(TVLPktOUT& APkt, quint8 APort, quint8 ASensor, quint8 ALen, quint8 APrec, quint8 AUnit)
{
    Build(APkt, WDCB_KRV_WRITE_PB, 12, [&] {
        APkt.InsertUInt8(0, APort);
        APkt.InsertUInt8(1, WDBB_SENSOR_VIEW);
        APkt.InsertUInt8(3, ASensor);
        APkt.InsertUInt8(4, ALen);
        APkt.InsertUInt8(5, APrec);
        APkt.InsertUInt8(6, AUnit);
    });
}

namespace {

constexpr quint32 KRV_HEAD = 4;
constexpr quint32 KRV_USER_LEN = 8;
// The first byte of an alias block the program writes: every field of it is meant.
constexpr quint8 KRV_ALIAS_ALL_FIELDS = 255;

// A double as the logger's single; what a single cannot hold becomes its largest value,
// what is no number 0.
float ToSingle(double AValue)
{
    // NaN has to be caught before the clamp: it compares false with both bounds, so std::clamp
    // would hand it through.
    if (std::isnan(AValue))
        return 0.0f;
    constexpr double MAX = std::numeric_limits<float>::max();
    // Converting a double beyond the range of float is undefined, so the value is clamped first:
    // 1e300 and infinity both become about 3.4e38.
    return float(std::clamp(AValue, -MAX, MAX));
}

// The header of a channel write and the user text after it; returns where the blocks start.
quint32 InsertKrvHead(TVLPktOUT& APkt, quint8 AChn, quint8 AContent, const AnsiString& AUser, quint8 AByte3)
{
    APkt.InsertUInt8(0, AChn);
    APkt.InsertUInt8(1, AContent);
    APkt.InsertUInt8(3, AByte3);
    // Without a user text byte 2 stays 0 and the blocks start at 4. With one, byte 2 is 1, the
    // text takes bytes 4 to 11 and the blocks start at 12.
    if (AUser.isEmpty())
        return KRV_HEAD;
    APkt.InsertUInt8(2, 1);
    APkt.InsertAnsiString(KRV_HEAD, KRV_USER_LEN, AUser);
    return KRV_HEAD + KRV_USER_LEN;
}

// The length is needed before the frame exists, while InsertKrvHead can only run afterwards. Both
// must decide alike on AUser, or the blocks would not fit the frame.
quint32 KrvHeadSize(const AnsiString& AUser)
{
    return AUser.isEmpty() ? KRV_HEAD : KRV_HEAD + KRV_USER_LEN;
}

}  // namespace

bool MakeWDBKrvWriteAI(TVLPktOUT& APkt, quint8 AChn, quint8 AContent, const AnsiString& AUser,
                       const TVLTarget_WDLV2& ATarget)
{
    if (AChn >= MAX_WDL_AI) {
        APkt.Clear();
        return false;
    }
    const TSenWDLParam& W = ATarget.AI[AChn].WRITE;
    quint32 len = KrvHeadSize(AUser);
    if (AContent & WDBB_SENSOR_ALIAS)
        len += WDBB_SIZE_ALIAS_AI;
    if (AContent & WDBB_SENSOR_MEDIAN)
        len += WDBB_SIZE_MEDIAN;
    if (AContent & WDBB_SENSOR_VIEW)
        len += WDBB_SIZE_VIEW;
    // Limit and parameter only add length. Their space lies behind the view block, so the blocks
    // written below keep their places.
    if (AContent & WDBB_SENSOR_LIMIT)
        len += WDBB_SIZE_LIMIT;
    if (AContent & WDBB_SENSOR_PARAM)
        len += WDBB_SIZE_PARAM;
    return Build(APkt, WDCB_KRV_WRITE_AI, len, [&] {
        // The position walks through alias, median and view, advancing by the same size constants
        // that made up len. An absent block takes no room: with a user text and no alias, the
        // median sits at 12.
        quint32 at = InsertKrvHead(APkt, AChn, AContent, AUser, 0);
        if (AContent & WDBB_SENSOR_ALIAS) {
            APkt.InsertUInt8(at, KRV_ALIAS_ALL_FIELDS);
            APkt.InsertAnsiString(at + 4, NAME_LEN, W.sAlias);
            APkt.InsertAnsiString(at + 20, UNIT_LEN, W.sAliasUnit);
            APkt.InsertSingle(at + 28, ToSingle(W.dRangeMin));
            APkt.InsertSingle(at + 32, ToSingle(W.dRangeMax));
            at += WDBB_SIZE_ALIAS_AI;
        }
        if (AContent & WDBB_SENSOR_MEDIAN) {
            APkt.InsertUInt8(at, quint8(W.iMedian));
            at += WDBB_SIZE_MEDIAN;
        }
        if (AContent & WDBB_SENSOR_VIEW) {
            APkt.InsertUInt8(at, quint8(W.iLen));
            APkt.InsertUInt8(at + 1, quint8(W.iPrec));
        }
    });
}

bool MakeWDBKrvWriteDI(TVLPktOUT& APkt, quint8 AChn, quint8 AContent, const AnsiString& AUser,
                       const TVLTarget_WDLV2& ATarget)
{
    if (AChn >= MAX_WDL_DI) {
        APkt.Clear();
        return false;
    }
    const TSenWDLParam& W = ATarget.DI[AChn].WRITE;
    const quint32 len = KrvHeadSize(AUser) + ((AContent & WDBB_SENSOR_ALIAS) ? WDBB_SIZE_ALIAS_DI : 0);
    return Build(APkt, WDCB_KRV_WRITE_DI, len, [&] {
        const quint32 at = InsertKrvHead(APkt, AChn, AContent, AUser, 0);
        if (AContent & WDBB_SENSOR_ALIAS) {
            APkt.InsertUInt8(at, KRV_ALIAS_ALL_FIELDS);
            APkt.InsertAnsiString(at + 4, NAME_LEN, W.sAlias);
            APkt.InsertAnsiString(at + 20, UNIT_LEN, W.sAliasOFF);
            APkt.InsertAnsiString(at + 28, UNIT_LEN, W.sAliasON);
        }
    });
}

quint8 WDB_KrvWritePBLeft(quint8 AContent)
{
    // Mirrors the alias-before-view rule of MakeWDBKrvWritePB, so the two must change together.
    // Passing a nonzero result on as the content of a second request leaves 0 after it.
    return (AContent & WDBB_SENSOR_ALIAS) && (AContent & WDBB_SENSOR_VIEW) ? quint8(WDBB_SENSOR_VIEW) : 0;
}

bool MakeWDBKrvWritePB(TVLPktOUT& APkt, quint8 APort, quint8 ASensor, quint8 AContent, const AnsiString& AUser,
                       const TVLTarget_WDLV2& ATarget)
{
    Q_UNUSED(AUser);
    constexpr quint8 NOT_SENT = WDBB_SENSOR_BASIC | WDBB_SENSOR_MEDIAN | WDBB_SENSOR_LIMIT | WDBB_SENSOR_VALUE;
    // From here on content, not AContent, selects the blocks and goes out in byte 1.
    quint8 content = quint8(AContent & ~NOT_SENT);
    const bool alias = content & WDBB_SENSOR_ALIAS;
    // A logger reads the blocks its content bits name: a view bit beside the alias
    // payload would make it look for a view block that is not there.
    if (alias)
        content = quint8(content & ~WDBB_SENSOR_VIEW);
    const bool view = !alias && (content & WDBB_SENSOR_VIEW);
    // The sensor index matters only for a view, which reads SEN[ASensor]. An alias belongs to the
    // port, so there ASensor is merely copied to byte 3.
    if (APort >= MAX_WDL_PB || (view && ASensor >= MAX_WDL_PB_SEN)) {
        APkt.Clear();
        return false;
    }
    const TPbWDL& P = ATarget.PB[APort];
    quint32 len = KRV_HEAD;
    if (alias)
        len = KRV_HEAD + WDBB_SIZE_ALIAS_PB;
    else if (view)
        len = KRV_HEAD + WDBB_SIZE_VIEW;
    if (!alias && (content & WDBB_SENSOR_PARAM))
        len += WDBB_SIZE_PARAM;
    return Build(APkt, WDCB_KRV_WRITE_PB, len, [&] {
        APkt.InsertUInt8(0, APort);
        APkt.InsertUInt8(1, content);
        APkt.InsertUInt8(3, ASensor);
        if (alias) {
            // No user text can precede the block here, so its offsets are fixed: block at 4, name
            // at 8 to 23, then three singles up to byte 35.
            APkt.InsertUInt8(4, KRV_ALIAS_ALL_FIELDS);
            APkt.InsertAnsiString(8, NAME_LEN, P.WRITE.Name);
            // The logger keeps its references in metres and the density in kg/m³. The
            // base values (0.1 mm) are the references whatever unit they were read in
            // (the third generation reads millimetres).
            APkt.InsertSingle(24, ToSingle(P.WRITE.ROKInBaseUnit / 10000.0));
            // Tenths of a millimetre become metres: 123456 goes out as 12.3456. The double divisor
            // keeps the fraction even for an integer field.
            APkt.InsertSingle(28, ToSingle(P.WRITE.GOKInBaseUnit / 10000.0));
            // The stored density counts thousandths of a kg/m³: 998200 goes out as 998.2.
            APkt.InsertSingle(32, ToSingle(P.WRITE.MediaDensity / 1000.0));
        } else if (view) {
            const TSenWDLParam& W = P.SEN[ASensor].WRITE;
            APkt.InsertUInt8(4, quint8(W.iLen));
            APkt.InsertUInt8(5, quint8(W.iPrec));
            APkt.InsertUInt8(6, quint8(W.iUnitID));
            APkt.InsertUInt8(7, quint8(W.iModeID));
        }
    });
}
