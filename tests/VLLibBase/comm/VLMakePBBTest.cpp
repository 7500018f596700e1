/*
 * Pins the PBB request builders to exact wire bytes and checks how GetPBBRecInfo decodes a
 * site-information reply. On the request side one table drives everything: each row runs a builder
 * on the same outgoing packet, and the finished frame is compared as hex text. Two small tests
 * then look at payload sizes alone. The reply side fills an outgoing packet, feeds its bytes one
 * at a time into an incoming packet and hands that to the decoder, first with a full payload, then
 * with payloads that are too short. Expected frames are written out as literals, so a change of
 * layout, limit or rounding in a builder shows up as a byte difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VLCtrl.h"
#include "VLGetPBB.h"
#include "VLMakePBB.h"
#include "VLTestSupport.h"

namespace {

// Both settings must be in place before a builder runs: they give the frames their leading 02 and
// the checksum in front of the closing 03. The caller owns the packet and can reuse it for several
// requests.
std::unique_ptr<TVLPktOUT> MakeSendPkt()
{
    auto p = std::make_unique<TVLPktOUT>();
    p->SetSTXByte(STX);
    p->SetUseChecksum(true);
    return p;
}

// A measurement table in device form; without a count, the number of items.
TCtrlTab Table(quint32 options, const std::vector<TVLCtrlTableItem>& items, std::optional<qint32> count = {})
{
    TCtrlTab t;
    t.iOptions = options;
    // Copying stops at the size of the record's array, so a longer list cannot write past Item;
    // the surplus is dropped.
    for (size_t j = 0; j < items.size() && j < size_t(MAX_CTRL_TAB_ITEM); ++j)
        t.Item[j] = items[j];
    // The count is stored as given and not limited to what was copied. That lets a row hand the
    // builder a count that disagrees with the items, such as 20 with sixteen items or -1 with
    // none.
    t.NumOfItem = count.value_or(qint32(items.size()));
    return t;
}

// n items of (j+1) samples every (j+1) minutes.
std::vector<TVLCtrlTableItem> Items(int n)
{
    std::vector<TVLCtrlTableItem> v;
    // Items(3) gives {1, 60}, {2, 120}, {3, 180}. As no two items are alike, a skipped or swapped
    // item changes the frame.
    for (int j = 0; j < n; ++j)
        v.push_back({quint32(j + 1), quint32(60 * (j + 1))});
    return v;
}

// Parses the literal and prints it again with the formatter used for the packet, so the comparison
// depends on the bytes and not on how the literal is spaced.
std::string Normalized(const char* hex)
{
    return VLTest_Hex(VLTest_FromHex(hex));
}

}  // namespace

// Every request frame byte for byte, checksum and end byte included.
TEST(VLMakePBB, RequestFrames)
{
    struct Row {
        const char* name;
        std::function<void(TVLPktOUT&)> build;
        // The frame reads: 02, command byte, payload length low byte first in four bytes, payload,
        // checksum, 03. The checksums here equal the inverted low byte of the sum of all bytes
        // before them, with the top bit set. For RecCounter the sum is 02+66+02+34+12 = B0,
        // inverted 4F, with the top bit CF.
        const char* frame;
    };
    // The rows pin the edge cases as well as the plain ones. Numbers go out low byte first; texts
    // are cut to their field and padded with zeros, for example 26 bytes in RepText and 16 in
    // RecWrite. A negative CtrlDelta interval becomes 0. RecInfoWrite sends the angle in
    // hundredths, so 45.5 becomes 4550 (C6 11), while a negative angle and NaN both become 0. NaN
    // needs a row of its own because it fails every ordered comparison, so a plain range check can
    // let it through. In AlarmOnOff the two flags are bits 04 and 08, together 0C.
    const Row rows[] = {
        {"Cmd status", [](TVLPktOUT& p) { MakePBBCmd(p, 16); }, "02 10 00 00 00 00 ED 03"},
        {"Cmd get id", [](TVLPktOUT& p) { MakePBBCmd(p, PBCB_GET_ID); }, "02 00 00 00 00 00 FD 03"},
        {"RecCounter", [](TVLPktOUT& p) { MakePBBRecCounter(p, 0x1234); }, "02 66 02 00 00 00 34 12 CF 03"},
        {"SetBaud 115200", [](TVLPktOUT& p) { MakePBBSetBaud(p, BAUDRATE_INDEX_115200, 0); },
         "02 08 02 00 00 00 04 00 EF 03"},
        {"SetBaud back", [](TVLPktOUT& p) { MakePBBSetBaud(p, BAUDRATE_INDEX_9600, 0); },
         "02 08 02 00 00 00 00 00 F3 03"},
        {"RecControlRead", [](TVLPktOUT& p) { MakePBBRecControlRead(p, 39); }, "02 62 02 00 00 00 27 00 F2 03"},
        {"DataSetID", [](TVLPktOUT& p) { MakePBBDataSetID(p, 0xBEEF); }, "02 82 02 00 00 00 EF BE CC 03"},
        {"Read", [](TVLPktOUT& p) { MakePBBRead(p, 0x01020304, 500); }, "02 84 06 00 00 00 04 03 02 01 F4 01 F4 03"},
        {"RepText cut to 26", [](TVLPktOUT& p) { MakePBBRepText(p, 0x4241, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"); },
         "02 A2 1C 00 00 00 41 42 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 "
         "51 52 53 54 55 56 57 58 59 5A DD 03"},
        {"RepText short", [](TVLPktOUT& p) { MakePBBRepText(p, 1, "Hi"); },
         "02 A2 1C 00 00 00 01 00 48 69 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 8D 03"},
        {"RecWrite", [](TVLPktOUT& p) { MakePBBRecWrite(p, 0x5858, 0x11223344, 0x0006, 0x0003, "PUMPTEST"); },
         "02 61 1A 00 00 00 58 58 44 33 22 11 06 00 03 00 50 55 4D 50 54 45 53 54 "
         "00 00 00 00 00 00 00 00 9D 03"},
        {"RecWrite name cut to 16", [](TVLPktOUT& p) { MakePBBRecWrite(p, 1, 0, 0, 0xFFFF, "ABCDEFGHIJKLMNOPQRST"); },
         "02 61 1A 00 00 00 01 00 00 00 00 00 00 00 FF FF 41 42 43 44 45 46 47 48 "
         "49 4A 4B 4C 4D 4E 4F 50 FB 03"},
        {"CtrlDelta hour", [](TVLPktOUT& p) { MakePBBCtrlDelta(p, "PRG1", 1, 1000, 0x7FFFFFFF, PBDB_OPT_DELTA, 3600); },
         "02 63 1E 00 00 00 01 00 01 00 E8 03 00 00 FF FF FF 7F 50 52 47 31 00 00 "
         "00 00 00 00 00 00 00 00 00 00 10 0E DB 03"},
        {"CtrlDelta packed day",
         [](TVLPktOUT& p) { MakePBBCtrlDelta(p, "ABCDEFGHIJKLMNOPQ", 2, 5, 6, PBDB_OPT_DELTA, 86400); },
         "02 63 1E 00 00 00 01 00 02 00 05 00 00 00 06 00 00 00 41 42 43 44 45 46 "
         "47 48 49 4A 4B 4C 4D 4E 4F 50 90 AB AB 03"},
        {"CtrlDelta negative", [](TVLPktOUT& p) { MakePBBCtrlDelta(p, "X", 0, 0, 0, PBDB_OPT_DELTA, -5); },
         "02 63 1E 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 58 00 00 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 00 00 A3 03"},
        {"CtrlDelta32 day", [](TVLPktOUT& p) { MakePBBCtrlDelta32(p, "PRG1", 1, 1000, 2000, PBDB_OPT_DELTA, 86400); },
         "02 63 20 00 00 00 01 00 01 00 E8 03 00 00 D0 07 00 00 50 52 47 31 00 00 "
         "00 00 00 00 00 00 00 00 00 00 80 51 01 00 CA 03"},
        {"CtrlTable two items",
         [](TVLPktOUT& p) {
             // The interval has only 16 bits here, so long ones are packed: 43200 plus the minutes
             // beyond 43200 seconds. 46800 becomes 43200 + 3600/60 = 43260 (FC A8), and the day in
             // the CtrlDelta row becomes 43200 + 720 = 43920 (90 AB). An interval of 60 stays in
             // seconds (3C 00). CtrlDelta32 has a four-byte field and sends 86400 unpacked.
             MakePBBCtrlTable(p, "TAB", 3, 100, 200, PBDB_OPT_TABLE, Table(1, {{10, 60}, {5, 46800}}));
         },
         "02 63 26 00 00 00 02 00 03 00 64 00 00 00 C8 00 00 00 54 41 42 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 01 02 0A 00 3C 00 05 00 FC A8 FA 03"},
        {"CtrlTable wide count and interval",
         [](TVLPktOUT& p) {
             // Both values exceed their 16-bit fields and are limited, not wrapped. The count
             // 70000 becomes 65535 (FF FF). The interval becomes 62640 (B0 F4), which by the
             // packing above is 43200 + 19440 minutes, or 14 days.
             MakePBBCtrlTable(p, "TAB", 3, 100, 200, PBDB_OPT_TABLE, Table(0, {{70000, 2000000000}}));
         },
         "02 63 22 00 00 00 02 00 03 00 64 00 00 00 C8 00 00 00 54 41 42 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 00 01 FF FF B0 F4 CD 03"},
        {"CtrlTable sixteen items",
         [](TVLPktOUT& p) { MakePBBCtrlTable(p, "TAB", 3, 100, 200, PBDB_OPT_TABLE, Table(0, Items(16))); },
         "02 63 5E 00 00 00 02 00 03 00 64 00 00 00 C8 00 00 00 54 41 42 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 00 10 01 00 3C 00 02 00 78 00 03 00 B4 00 "
         "04 00 F0 00 05 00 2C 01 06 00 68 01 07 00 A4 01 08 00 E0 01 09 00 1C 02 "
         "0A 00 58 02 0B 00 94 02 0C 00 D0 02 0D 00 0C 03 0E 00 48 03 0F 00 84 03 "
         "10 00 C0 03 A4 03"},
        {"CtrlTable count beyond the record",
         [](TVLPktOUT& p) { MakePBBCtrlTable(p, "TAB", 3, 100, 200, PBDB_OPT_TABLE, Table(0, Items(16), 20)); },
         "02 63 5E 00 00 00 02 00 03 00 64 00 00 00 C8 00 00 00 54 41 42 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 00 10 01 00 3C 00 02 00 78 00 03 00 B4 00 "
         "04 00 F0 00 05 00 2C 01 06 00 68 01 07 00 A4 01 08 00 E0 01 09 00 1C 02 "
         "0A 00 58 02 0B 00 94 02 0C 00 D0 02 0D 00 0C 03 0E 00 48 03 0F 00 84 03 "
         "10 00 C0 03 A4 03"},
        {"CtrlTable negative count",
         [](TVLPktOUT& p) { MakePBBCtrlTable(p, "TAB", 3, 100, 200, PBDB_OPT_TABLE, Table(0, {}, -1)); },
         "02 63 1E 00 00 00 02 00 03 00 64 00 00 00 C8 00 00 00 54 41 42 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 00 00 F4 03"},
        {"RecStart now", [](TVLPktOUT& p) { MakePBBRecStart(p, 5, 0); }, "02 68 02 00 00 00 05 00 8E 03"},
        {"RecStart at", [](TVLPktOUT& p) { MakePBBRecStart(p, 5, 0x12345678); },
         "02 68 06 00 00 00 05 00 78 56 34 12 F6 03"},
        {"RecSuspend", [](TVLPktOUT& p) { MakePBBRecSuspend(p, 7); }, "02 69 02 00 00 00 07 00 8B 03"},
        {"ViewRead", [](TVLPktOUT& p) { MakePBBViewRead(p, 3); }, "02 3D 02 00 00 00 03 00 BB 03"},
        {"ViewWrite first", [](TVLPktOUT& p) { MakePBBViewWrite(p, true, false, 1, 2, 36, 6, 2, "PEGEL"); },
         "02 3E 16 00 00 00 01 00 02 00 24 62 50 45 47 45 4C 00 00 00 00 00 00 00 "
         "00 00 00 00 B3 03"},
        {"ViewWrite next depth",
         [](TVLPktOUT& p) { MakePBBViewWrite(p, false, true, 1, 2, 36, 6, 2, "ABCDEFGHIJKLMNOPQ"); },
         "02 3E 16 00 00 00 01 00 02 01 24 6A 41 42 43 44 45 46 47 48 49 4A 4B 4C "
         "4D 4E 4F 50 8F 03"},
        {"ViewWrite wide len and prec", [](TVLPktOUT& p) { MakePBBViewWrite(p, true, false, 1, 0, 33, 17, 9, ""); },
         "02 3E 16 00 00 00 01 00 00 00 21 11 00 00 00 00 00 00 00 00 00 00 00 00 "
         "00 00 00 00 F6 03"},
        {"ViewAIRead", [](TVLPktOUT& p) { MakePBBViewAIRead(p, 1); }, "02 3B 02 00 00 00 01 00 BF 03"},
        {"ViewAIWrite",
         [](TVLPktOUT& p) {
             // Length and precision share one byte: length in the upper four bits, the second flag
             // as 08, precision in the lower three. Length 5, flag set and precision 1 give 59.
             // Oversized values lose their upper bits, so 17 and 9 in the ViewWrite row give 11.
             // The name is cut to 15 characters and the unit to 5, which leaves a closing zero in
             // both fields; ViewWrite uses all 16 bytes for its name.
             MakePBBViewAIWrite(p, true, true, 3, 0, 0, 5, 1, "ABCDEFGHIJKLMNOP", -100, 2000, "mWS/h1");
         },
         "02 3F 24 00 00 00 03 00 00 00 00 59 41 42 43 44 45 46 47 48 49 4A 4B 4C "
         "4D 4E 4F 00 9C FF FF FF D0 07 00 00 6D 57 53 2F 68 00 E8 03"},
        {"CalcRead", [](TVLPktOUT& p) { MakePBBCalcRead(p, 4); }, "02 39 02 00 00 00 04 00 BE 03"},
        {"CalcWrite", [](TVLPktOUT& p) { MakePBBCalcWrite(p, false, 2, 1, 33, 34, -5, 123456); },
         "02 3A 0E 00 00 00 02 00 01 01 21 22 FB FF FF FF 40 E2 01 00 D3 03"},
        {"RecInfoWrite",
         [](TVLPktOUT& p) { MakePBBRecInfoWrite(p, 9, 34, 34, 12345, -200, 999800, 45.5, "BRUNNEN 1", "MP A"); },
         "02 71 50 00 00 00 09 00 22 22 39 30 00 00 38 FF FF FF 78 41 0F 00 42 52 "
         "55 4E 4E 45 4E 20 31 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "00 00 00 00 C6 11 4D 50 20 41 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 CB 03"},
        {"RecInfoWrite negative angle",
         [](TVLPktOUT& p) { MakePBBRecInfoWrite(p, 0, 0, 0, 0, 0, 0, -3.0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", ""); },
         "02 71 50 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 41 42 "
         "43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54 55 56 57 58 59 5A "
         "30 31 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 FC 03"},
        {"RecInfoWrite NaN angle", [](TVLPktOUT& p) { MakePBBRecInfoWrite(p, 0, 0, 0, 0, 0, 0, std::nan(""), "", ""); },
         "02 71 50 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 BC 03"},
        {"AlarmStatus all", [](TVLPktOUT& p) { MakePBBAlarmStatus(p, PBB_ALL_CHANNELS); },
         "02 B2 02 00 00 00 FF 00 CA 03"},
        {"AlarmRead one", [](TVLPktOUT& p) { MakePBBAlarmRead(p, 2); }, "02 B0 02 00 00 00 02 00 C9 03"},
        {"AlarmWrite", [](TVLPktOUT& p) { MakePBBAlarmWrite(p, 0x2A2A, 1, 36, 2, 0x0F, -1500, 2500, 1, 2, 3600, 100); },
         "02 B1 18 00 00 00 2A 2A 01 24 02 0F 24 FA FF FF C4 09 00 00 01 02 10 0E "
         "00 00 64 00 00 00 BC 03"},
        {"AlarmOnOff none", [](TVLPktOUT& p) { MakePBBAlarmOnOff(p, 1, 0, false, false); },
         "02 B4 04 00 00 00 01 00 00 00 C4 03"},
        {"AlarmOnOff both", [](TVLPktOUT& p) { MakePBBAlarmOnOff(p, 1, 0, true, true); },
         "02 B4 04 00 00 00 01 00 00 0C B8 03"},
        {"AlarmOnOff low", [](TVLPktOUT& p) { MakePBBAlarmOnOff(p, 1, 3, true, false); },
         "02 B4 04 00 00 00 01 00 03 04 BD 03"},
        {"AlarmOnOff high", [](TVLPktOUT& p) { MakePBBAlarmOnOff(p, 1, 3, false, true); },
         "02 B4 04 00 00 00 01 00 03 08 B9 03"},
        {"AlarmReset", [](TVLPktOUT& p) { MakePBBAlarmReset(p, 1, 3); }, "02 B5 04 00 00 00 01 00 03 00 C0 03"},
        {"AlarmPreset", [](TVLPktOUT& p) { MakePBBAlarmPreset(p, 1, 2, 6000); },
         "02 B7 0A 00 00 00 01 00 02 00 00 00 70 17 00 00 B2 03"},
    };
    // One packet serves all rows on purpose, so bytes or sizes left over from an earlier request
    // would show up in a later frame.
    auto pkt = MakeSendPkt();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A longer request before shows that no byte of it survives into the next.
        MakePBBRepText(*pkt, 0xFFFF, "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ");
        r.build(*pkt);
        // iSizeMax covers the whole frame, from the leading 02 to the closing 03, whereas iSizeUse
        // in the tests below is the payload alone.
        EXPECT_EQ(VLTest_Hex(pkt->Data, pkt->iSizeMax), Normalized(r.frame));
        EXPECT_FALSE(pkt->IsShort());
    }
}

// The fixed part takes 30 bytes and an item takes 4, two for the count and two for the interval:
// 30 + 16 * 4 = 94, the 5E in the sixteen-item frames above.
TEST(VLMakePBB, SixteenTableItemsMakeA94BytePayload)
{
    auto pkt = MakeSendPkt();
    MakePBBCtrlTable(*pkt, "T", 0, 0, 0, PBDB_OPT_TABLE, Table(0, Items(16)));
    EXPECT_EQ(pkt->iSizeUse, 94u);
}

// A start time of 0 is left out of the payload, which leaves the two-byte number; any other value
// adds four bytes. Building the short request first shows that the size also grows again on a
// reused packet.
TEST(VLMakePBB, RecStartPayloadLengthFollowsStartTime)
{
    auto pkt = MakeSendPkt();
    MakePBBRecStart(*pkt, 5, 0);
    EXPECT_EQ(pkt->iSizeUse, 2u);
    MakePBBRecStart(*pkt, 5, 1);
    EXPECT_EQ(pkt->iSizeUse, 6u);
}

namespace {

// A received site-information reply with the angle word and the two names given.
std::unique_ptr<TVLPktIN> RecInfoReply(quint16 angle, const AnsiString& ts, const AnsiString& mp,
                                       quint32 len = PBB_REC_INFO_SIZE)
{
    auto out = MakeSendPkt();
    out->CreatePkt(len, false);
    out->InsertCommand(PBCB_REC_INFO_READ);
    // The offsets count from the start of the payload and match the RecInfoWrite frames: units at
    // 2 and 3, three 32-bit values from 4, names at 16 and 48, the angle word at 46.
    out->InsertUInt8(2, 34);
    out->InsertUInt8(3, 33);
    out->InsertInt32(4, 1234);
    out->InsertInt32(8, -56);
    out->InsertInt32(12, 1000000);
    out->InsertAnsiString(16, 28, ts);
    out->InsertUInt16(46, angle);
    out->InsertAnsiString(48, 28, mp);
    // Has to follow the last insert, because the checksum covers the payload bytes.
    out->InsertCheckSum();
    auto in = std::make_unique<TVLPktIN>();
    in->SetUseChecksum(true);
    for (uint32_t i = 0; i < out->iSizeMax; ++i)
        in->InsertByte(out->Data[i]);
    // The packet type is set by hand here; feeding the bytes covers only the frame itself.
    in->What = TVLPktType::pkData;
    // This is also expected for the shortened replies, so a refusal by the decoder comes from the
    // payload length and not from a damaged frame. EXPECT is used because gtest's ASSERT macros
    // need a function that returns void.
    EXPECT_TRUE(in->IsValid());
    return in;
}

}  // namespace

TEST(VLGetPBB, RecInfoAngleAndNames)
{
    struct Row {
        quint16 angle;
        qint32 expected;
    };
    // The limit is 8900, or 89.00 degrees, and still counts as good. Anything above reads as 0
    // instead of being held at the limit: 8901 gives 0, not 8900.
    const Row rows[] = {{0, 0}, {4550, 4550}, {8900, 8900}, {8901, 0}, {9000, 0}, {65535, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.angle);
        auto in = RecInfoReply(r.angle, CP_FromUnicode(QStringLiteral("Brunnen süd")), "mp 1");
        quint8 unitGOK = 0, unitROK = 0;
        // The angle starts at -1, a value no row expects, so an expected 0 proves that the decoder
        // wrote it.
        qint32 gok = 0, rok = 0, density = 0, angle = -1;
        AnsiString ts, mp;
        // Ends the test on failure, since the outputs checked below mean nothing after a refused
        // reply.
        ASSERT_TRUE(GetPBBRecInfo(*in, unitGOK, unitROK, gok, rok, density, angle, ts, mp));
        EXPECT_EQ(angle, r.expected);
        EXPECT_EQ(unitGOK, 34);
        EXPECT_EQ(unitROK, 33);
        EXPECT_EQ(gok, 1234);
        EXPECT_EQ(rok, -56);
        EXPECT_EQ(density, 1000000);
        // The names come back in capitals, umlaut included, and without the zeros that fill the
        // 28-byte field. The expected text goes through the same code page conversion as the
        // input, so both sides hold the same single-byte form.
        EXPECT_EQ(ts, CP_FromUnicode(QStringLiteral("BRUNNEN SÜD")));
        EXPECT_EQ(mp, AnsiString("MP 1"));
    }
}

TEST(VLGetPBB, ShortRecInfoReplyIsRefused)
{
    // The lengths include two that are just too short: 47 ends in the middle of the angle word at
    // 46 and 47, and 75 lacks the last byte of the second name, which fills 48 to 75.
    for (quint32 len : {0u, 2u, 47u, 75u}) {
        SCOPED_TRACE(len);
        auto in = RecInfoReply(100, "A", "B", len);
        // The outputs start with recognisable values because a refused reply must leave the
        // caller's data alone; the angle and the first name are checked for this below.
        quint8 unitGOK = 7, unitROK = 7;
        qint32 gok = 7, rok = 7, density = 7, angle = 7;
        AnsiString ts = "old", mp = "old";
        EXPECT_FALSE(GetPBBRecInfo(*in, unitGOK, unitROK, gok, rok, density, angle, ts, mp));
        EXPECT_EQ(angle, 7);
        EXPECT_EQ(ts, AnsiString("old"));
    }
}
