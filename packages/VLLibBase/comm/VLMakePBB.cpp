/*
 * Builds the request packets of the PBCB command set into a packet the caller supplies; nothing is
 * sent from here. Each public function hands Build a command, a payload length and a lambda that
 * writes its fields at fixed offsets within the payload. Requests that carry just a channel or
 * program number share BuildChannel, while control programs and display writes each share a helper
 * for their common leading fields. No state is kept between calls.
 */
#include "VLMakePBB.h"

#include <algorithm>

#include "VLCtrl.h"
#include "VLFormat.h"
#include "VLNumConv.h"
#include "VLTools.h"

namespace {

// Every request: frame for the payload, command, then the caller's payload, checksum.
template <class F>
void Build(TVLPktOUT& APkt, quint8 ACmd, uint32_t ALen, F&& APayload)
{
    // The frame is sized before the callback runs, so ALen must cover the furthest byte that the
    // callback writes. The checksum goes in last because command and payload have to be complete
    // by then.
    APkt.CreatePkt(ALen, false);
    APkt.InsertCommand(ACmd);
    APayload();
    APkt.InsertCheckSum();
}

void Build(TVLPktOUT& APkt, quint8 ACmd, uint32_t ALen)
{
    // The empty callback adds nothing; with ALen 0 the request is just the command in its frame.
    Build(APkt, ACmd, ALen, [] {});
}

// The channel byte of the single-channel requests.
void BuildChannel(TVLPktOUT& APkt, quint8 ACmd, quint8 AChannel)
{
    // The payload is two bytes long and the number goes into byte 0. MakePBBRecControlRead uses
    // the same form for a program number.
    Build(APkt, ACmd, 2, [&] { APkt.InsertUInt8(0, AChannel); });
}

constexpr uint32_t CTRL_NAME_LEN = 16;

// Type, user, start, stop and name: the head that all control programs share.
void InsertCtrlHead(TVLPktOUT& APkt, const AnsiString& AName, quint16 AUser, quint32 AStart, quint32 AStop,
                    quint8 AType)
{
    // The head takes payload bytes 0 to 27, the name being the last 16 of them, so the fields of
    // each program kind start at 28. A change to CTRL_NAME_LEN would move that border, and the
    // offsets and lengths in the three MakePBBCtrl functions would have to move with it.
    APkt.InsertUInt8(0, AType);
    APkt.InsertUInt16(2, AUser);
    APkt.InsertUInt32(4, AStart);
    APkt.InsertUInt32(8, AStop);
    APkt.InsertAnsiString(12, CTRL_NAME_LEN, AName);
}

// User, channel, follow-up flag, unit and the length/precision/depth byte of the
// display writes.
void InsertViewHead(TVLPktOUT& APkt, bool AFirst, bool ADepth, quint16 AUser, quint8 AChannel, quint8 AUnit,
                    quint8 ALen, quint8 APrec)
{
    APkt.InsertUInt16(0, AUser);
    APkt.InsertUInt8(2, AChannel);
    // The flag is inverted on the wire: the first write carries 0, a follow-up carries 1.
    APkt.InsertUInt8(3, AFirst ? 0 : 1);
    APkt.InsertUInt8(4, AUnit);
    // Length sits in the high nibble, depth in bit 3 and precision in bits 0 to 2. Length 6,
    // precision 2 with depth gives 0x60 | 0x02 | 0x08 = 0x6A. Values are masked, not clamped, so a
    // length of 16 would be sent as 0; callers have to stay within 0..15 and 0..7.
    APkt.InsertUInt8(5, quint8(((ALen & 0x0F) << 4) | (APrec & 0x07) | (ADepth ? 0x08 : 0)));
}

}  // namespace

void MakePBBCmd(TVLPktOUT& APkt, quint8 ACmd)
{
    Build(APkt, ACmd, 0);
}

void MakePBBRecCounter(TVLPktOUT& APkt, quint16 ACounter)
{
    Build(APkt, PBCB_REC_SET_COUNTER, 2, [&] { APkt.InsertUInt16(0, ACounter); });
}

void MakePBBSetBaud(TVLPktOUT& APkt, quint8 ASpeedIndex, quint8 AB)
{
    Build(APkt, PBCB_BAUDRATE, 2, [&] {
        APkt.InsertUInt8(0, ASpeedIndex);
        APkt.InsertUInt8(1, AB);
    });
}

void MakePBBRecControlRead(TVLPktOUT& APkt, quint8 AProgram)
{
    BuildChannel(APkt, PBCB_REC_CONTROL_READ, AProgram);
}

void MakePBBDataSetID(TVLPktOUT& APkt, quint16 AID)
{
    Build(APkt, PBCB_DATA_SET_ID, 2, [&] { APkt.InsertUInt16(0, AID); });
}

void MakePBBRead(TVLPktOUT& APkt, quint32 AFrom, quint16 ACount)
{
    // The count field has 16 bits, so one request can ask for at most 65535; a longer range needs
    // several requests with a new AFrom.
    Build(APkt, PBCB_DATA_READ, 6, [&] {
        APkt.InsertUInt32(0, AFrom);
        APkt.InsertUInt16(4, ACount);
    });
}

void MakePBBRepText(TVLPktOUT& APkt, quint16 AUser, const AnsiString& AText)
{
    Build(APkt, PBCB_REP_USRTXT_WRITE, 28, [&] {
        APkt.InsertUInt16(0, AUser);
        APkt.InsertAnsiString(2, 26, AText);
    });
}

void MakePBBRecWrite(TVLPktOUT& APkt, quint16 AUser, quint32 AStart, quint16 AOptions, quint16 AMask0,
                     const AnsiString& AName)
{
    Build(APkt, PBCB_REC_WRITE, 26, [&] {
        APkt.InsertUInt16(0, AUser);
        APkt.InsertUInt32(2, AStart);
        APkt.InsertUInt16(6, AOptions);
        APkt.InsertUInt16(8, AMask0);
        APkt.InsertAnsiString(10, 16, AName);
    });
}

void MakePBBCtrlDelta(TVLPktOUT& APkt, const AnsiString& AName, quint16 AUser, quint32 AStart, quint32 AStop,
                      quint8 AType, qint32 AInterval)
{
    Build(APkt, PBCB_REC_CONTROL_WRITE, 30, [&] {
        InsertCtrlHead(APkt, AName, AUser, AStart, AStop, AType);
        // The interval is packed into 16 bits here, which makes the payload 30 bytes.
        // MakePBBCtrlDelta32 sends the same command with the interval unpacked in 32 bits, and so
        // needs 32 bytes.
        APkt.InsertUInt16(28, TOOL_PackDelta(AInterval));
    });
}

void MakePBBCtrlDelta32(TVLPktOUT& APkt, const AnsiString& AName, quint16 AUser, quint32 AStart, quint32 AStop,
                        quint8 AType, qint32 AInterval)
{
    Build(APkt, PBCB_REC_CONTROL_WRITE, 32, [&] {
        InsertCtrlHead(APkt, AName, AUser, AStart, AStop, AType);
        APkt.InsertInt32(28, AInterval);
    });
}

void MakePBBCtrlTable(TVLPktOUT& APkt, const AnsiString& AName, quint16 AUser, quint32 AStart, quint32 AStop,
                      quint8 AType, const TCtrlTab& ATable)
{
    // The record holds 16 items; a count beyond that must not read past them.
    const int n = std::clamp<qint32>(ATable.NumOfItem, 0, MAX_CTRL_TAB_ITEM);
    // The length grows by four bytes per item: 3 items make 30 + 12 = 42 bytes, the full 16 make
    // 94. An empty table still sends the head, the options and a count of 0.
    Build(APkt, PBCB_REC_CONTROL_WRITE, uint32_t(30 + 4 * n), [&] {
        InsertCtrlHead(APkt, AName, AUser, AStart, AStop, AType);
        APkt.InsertUInt8(28, quint8(ATable.iOptions));
        // Sends the clamped n, not NumOfItem, so that the count always matches the items that
        // follow.
        APkt.InsertUInt8(29, quint8(n));
        for (int j = 0; j < n; ++j) {
            const TVLCtrlTableItem& item = ATable.Item[j];
            // Each item is a 16-bit count followed by a 16-bit packed interval; item 2, for
            // example, lies at offsets 38 and 40.
            APkt.InsertUInt16(uint32_t(30 + 4 * j), FRMT_UInt32ToUInt16(item.ui32Count));
            // The interval is unsigned in the table but TOOL_PackDelta is given a signed value.
            // Capping it at INT32_MAX first keeps a large interval from turning negative in the
            // cast.
            APkt.InsertUInt16(uint32_t(32 + 4 * j),
                              TOOL_PackDelta(qint32(std::min<quint32>(item.ui32Delta, quint32(INT32_MAX)))));
        }
    });
}

void MakePBBRecStart(TVLPktOUT& APkt, quint16 AUser, quint32 AStart)
{
    // A start of 0 means that no start time is given: the request then shrinks to the two user
    // bytes. The length and the condition inside the lambda must test the same thing, or the field
    // would not fit the frame.
    Build(APkt, PBCB_REC_START, AStart != 0 ? 6 : 2, [&] {
        APkt.InsertUInt16(0, AUser);
        if (AStart != 0)
            APkt.InsertUInt32(2, AStart);
    });
}

void MakePBBRecSuspend(TVLPktOUT& APkt, quint16 AUser)
{
    Build(APkt, PBCB_REC_SUSPEND, 2, [&] { APkt.InsertUInt16(0, AUser); });
}

void MakePBBViewRead(TVLPktOUT& APkt, quint8 AChannel)
{
    BuildChannel(APkt, PBCB_VALUE_VIEW_READ, AChannel);
}

void MakePBBViewWrite(TVLPktOUT& APkt, bool AFirst, bool ADepth, quint16 AUser, quint8 AChannel, quint8 AUnit,
                      quint8 ALen, quint8 APrec, const AnsiString& AAlias)
{
    // The shared head fills bytes 0 to 5, and the 16-byte alias after it completes the 22.
    Build(APkt, PBCB_VALUE_VIEW_WRITE, 22, [&] {
        InsertViewHead(APkt, AFirst, ADepth, AUser, AChannel, AUnit, ALen, APrec);
        APkt.InsertAnsiString(6, 16, AAlias);
    });
}

void MakePBBViewAIRead(TVLPktOUT& APkt, quint8 AChannel)
{
    BuildChannel(APkt, PBCB_VALUE_VIEW_READ_ADC, AChannel);
}

void MakePBBViewAIWrite(TVLPktOUT& APkt, bool AFirst, bool ADepth, quint16 AUser, quint8 AChannel, quint8 AUnit,
                        quint8 ALen, quint8 APrec, const AnsiString& AAlias, qint32 AMin, qint32 AMax,
                        const AnsiString& AAliasUnit)
{
    Build(APkt, PBCB_VALUE_VIEW_WRITE_ADC, 36, [&] {
        InsertViewHead(APkt, AFirst, ADepth, AUser, AChannel, AUnit, ALen, APrec);
        // The alias field is one byte shorter here than in MakePBBViewWrite: it covers bytes 6 to
        // 20, and the two range limits start at 22.
        APkt.InsertAnsiString(6, 15, AAlias);
        APkt.InsertInt32(22, AMin);
        APkt.InsertInt32(26, AMax);
        APkt.InsertAnsiString(30, 5, AAliasUnit);
    });
}

void MakePBBCalcRead(TVLPktOUT& APkt, quint8 AChannel)
{
    BuildChannel(APkt, PBCB_VALUE_CALC_READ, AChannel);
}

void MakePBBCalcWrite(TVLPktOUT& APkt, bool AFirst, quint16 AUser, quint8 AChannel, quint8 AUnit1, quint8 AUnit2,
                      qint32 AParam1, qint32 AParam2)
{
    Build(APkt, PBCB_VALUE_CALC_WRITE, 14, [&] {
        APkt.InsertUInt16(0, AUser);
        APkt.InsertUInt8(2, AChannel);
        // Coded as in InsertViewHead, 0 for the first write and 1 for a follow-up.
        APkt.InsertUInt8(3, AFirst ? 0 : 1);
        APkt.InsertUInt8(4, AUnit1);
        APkt.InsertUInt8(5, AUnit2);
        APkt.InsertInt32(6, AParam1);
        APkt.InsertInt32(10, AParam2);
    });
}

void MakePBBRecInfoWrite(TVLPktOUT& APkt, quint16 AUser, quint8 AUnitGOK, quint8 AUnitROK, qint32 AGOK, qint32 AROK,
                         qint32 ADensity, double AAngle, const AnsiString& ATS, const AnsiString& AMP)
{
    Build(APkt, PBCB_REC_INFO_WRITE, 80, [&] {
        APkt.InsertUInt16(0, AUser);
        APkt.InsertUInt8(2, AUnitGOK);
        APkt.InsertUInt8(3, AUnitROK);
        APkt.InsertInt32(4, AGOK);
        APkt.InsertInt32(8, AROK);
        APkt.InsertInt32(12, ADensity);
        APkt.InsertAnsiString(16, 28, ATS);
        // The angle travels in hundredths, so 12.34 is sent as 1234. The result is held within
        // 0..0xFFFF, which makes 655.35 the largest angle the field can carry and turns a negative
        // one into 0.
        APkt.InsertUInt16(46, VL_RoundSaturate<quint16>(AAngle * 100.0, 0, 0xFFFF));
        APkt.InsertAnsiString(48, 28, AMP);
    });
}

void MakePBBAlarmStatus(TVLPktOUT& APkt, quint8 AChannel)
{
    BuildChannel(APkt, PBCB_ALARM_STATUS, AChannel);
}

void MakePBBAlarmRead(TVLPktOUT& APkt, quint8 AChannel)
{
    BuildChannel(APkt, PBCB_ALARM_READ, AChannel);
}

void MakePBBAlarmWrite(TVLPktOUT& APkt, quint16 AUser, quint8 AChannel, quint8 AUnit, quint8 AMode, quint8 AOptions,
                       qint32 ALow, qint32 AHigh, quint8 ARepMode, quint8 ARepOptions, qint32 ARepTime,
                       qint32 ARepValue)
{
    // Bytes 0 to 13 hold the addressing, mode and the two limits, bytes 14 to 23 the ARep
    // settings; the fields follow each other without a gap.
    Build(APkt, PBCB_ALARM_WRITE, 24, [&] {
        APkt.InsertUInt16(0, AUser);
        APkt.InsertUInt8(2, AChannel);
        APkt.InsertUInt8(3, AUnit);
        APkt.InsertUInt8(4, AMode);
        APkt.InsertUInt8(5, AOptions);
        APkt.InsertInt32(6, ALow);
        APkt.InsertInt32(10, AHigh);
        APkt.InsertUInt8(14, ARepMode);
        APkt.InsertUInt8(15, ARepOptions);
        APkt.InsertInt32(16, ARepTime);
        APkt.InsertInt32(20, ARepValue);
    });
}

void MakePBBAlarmOnOff(TVLPktOUT& APkt, quint16 AUser, quint8 AChannel, bool ALowOn, bool AHighOn)
{
    Build(APkt, PBCB_ALARM_ONOFF, 4, [&] {
        APkt.InsertUInt16(0, AUser);
        APkt.InsertUInt8(2, AChannel);
        // The PBBB constants are bit positions, hence the shifts. One byte carries both switches,
        // so each call sets the low and the high alarm together: to change one, the caller must
        // also pass the present state of the other.
        APkt.InsertUInt8(
            3, quint8((ALowOn ? 1u << PBBB_ALARM_LOW_ENABLED : 0u) | (AHighOn ? 1u << PBBB_ALARM_HIGH_ENABLED : 0u)));
    });
}

void MakePBBAlarmReset(TVLPktOUT& APkt, quint16 AUser, quint8 AChannel)
{
    Build(APkt, PBCB_ALARM_RESET, 4, [&] {
        APkt.InsertUInt16(0, AUser);
        APkt.InsertUInt8(2, AChannel);
    });
}

void MakePBBAlarmPreset(TVLPktOUT& APkt, quint16 AUser, quint8 AMode, quint32 APulseWidth)
{
    Build(APkt, PBCB_ALARM_PRESET_WRITE, 10, [&] {
        APkt.InsertUInt16(0, AUser);
        APkt.InsertUInt8(2, AMode);
        // The pulse width starts at byte 6, not directly after the mode in byte 2, and ends the
        // 10-byte payload.
        APkt.InsertUInt32(6, APulseWidth);
    });
}
