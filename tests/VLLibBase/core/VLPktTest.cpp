/*
 * Checks how packets are laid out, sent, received and read back in the different framings. An
 * outgoing packet gets its settings first, then CreatePkt fixes the frame and its sizes, the
 * command and payload are written, and the checksum goes in last because it covers them. The
 * finished bytes are fed one by one into a receiving packet, whose validity and typed readers are
 * then tested. Accesses beyond the payload leave a mark on the packet that stays until it is
 * cleared.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>

#include "VLPkt.h"
#include "VLTestSupport.h"

namespace {

// The packets are 64 KiB each; keep them off the test's stack.
template <class P>
std::unique_ptr<P> MakePkt(bool useChecksum = true)
{
    auto p = std::make_unique<P>();
    p->SetUseChecksum(useChecksum);
    return p;
}

std::unique_ptr<TVLPktOUT> MakeOut(bool useChecksum = true)
{
    // The start byte is a setting of the packet, not a constant of the frame; the tests below
    // expect it in byte 0, except in the SN framing, which has the address there.
    auto p = MakePkt<TVLPktOUT>(useChecksum);
    p->SetSTXByte(STX);
    return p;
}

std::string Frame(const TVLPkt& p)
{
    // Leaves out the two 0xFF bytes behind the frame, as iSizeMax does not count them.
    return VLTest_Hex(p.Data, p.iSizeMax);
}

// Feeds a frame into a received packet the way the detector does.
void Receive(TVLPktIN& in, const QByteArray& bytes)
{
    // Clearing first lets one packet take many frames in turn, as the truncation test does.
    in.Clear();
    for (char c : bytes)
        in.InsertByte(uint8_t(c));
    // IsValid goes by this field: an ack or nak passes without any frame, so the bytes are tested
    // only once the packet is marked as data.
    in.What = TVLPktType::pkData;
}

// Returns a copy, so it stays good when the packet is changed afterwards.
QByteArray Bytes(const TVLPkt& p)
{
    return QByteArray(reinterpret_cast<const char*>(p.Data), qsizetype(p.iSizeMax));
}

}  // namespace

TEST(VLPkt, OutgoingFrameLayout)
{
    struct Row {
        uint8_t typeId;
        uint16_t serialId;
        uint32_t len;
        bool xl;
        bool useChecksum;
        uint32_t sizeMax;
        uint32_t offset;
        bool isXL;
        const char* header;  // bytes 0..5 (and 6..7 in the extended form)
    };
    // The short form takes L + 8 bytes, the extended one L + 10. Bytes 2-3 hold the length in the
    // low ten bits and the type id above them: type 5 with length 4 is 5 * 1024 + 4 = 0x1404, sent
    // as 04 14. Length bits of 1023 announce the extended form, with the true length in bytes 6-7;
    // hence 1022 is the longest short payload, and 1023 already needs the long header.
    const Row rows[] = {
        {0, 0, 0, false, true, 8, 6, false, "02 10 00 00 00 00"},
        {5, 0, 4, false, true, 12, 6, false, "02 10 04 14 00 00"},
        {0, 0x1234, 2, false, true, 10, 6, false, "02 10 02 00 34 12"},
        {0, 0, 1022, false, true, 1030, 6, false, "02 10 FE 03 00 00"},
        {0, 0, 1023, false, true, 1033, 8, true, "02 10 FF 03 00 00 FF 03"},
        {0, 0, 1024, false, true, 1034, 8, true, "02 10 FF 03 00 00 00 04"},
        {63, 0, 4, true, true, 14, 8, true, "02 10 FF FF 00 00 04 00"},
        {0, 0, 65534, false, false, 65544, 8, true, "02 10 FF 03 00 00 FE FF"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "L=" << r.len << " xl=" << r.xl);
        auto p = MakeOut(r.useChecksum);
        p->SetTypeID(r.typeId);
        p->SetSerialID(r.serialId);
        ASSERT_TRUE(p->CreatePkt(r.len, r.xl));
        p->InsertCommand(0x10);
        p->InsertCheckSum();
        EXPECT_EQ(p->iSizeMax, r.sizeMax);
        EXPECT_EQ(p->iSizeUse, r.len);
        EXPECT_EQ(p->iOffset, r.offset);
        EXPECT_EQ(p->bIsXL, r.isXL);
        const QByteArray header = VLTest_FromHex(r.header);
        EXPECT_EQ(VLTest_Hex(p->Data, size_t(header.size())), VLTest_Hex(header));
        EXPECT_EQ(p->Data[p->iSizeMax - 1], ETX);
        // The two bytes behind the frame that a transmitter-empty delay sends.
        EXPECT_EQ(p->Data[p->iSizeMax], 0xFF);
        EXPECT_EQ(p->Data[p->iSizeMax + 1], 0xFF);
        // A computed checksum has its top bit set, so it cannot be mistaken for the 0 that a
        // receiver accepts unchecked.
        const uint8_t cs = p->Data[p->iSizeMax - 2];
        if (r.useChecksum)
            EXPECT_GE(cs, 0x80);
        else
            EXPECT_EQ(cs, 0);
    }
}

TEST(VLPkt, StatusRequestFrameIsByteExact)
{
    // The checksum by hand: 02 + 10 = 12, and its complement is ED.
    auto p = MakeOut();
    ASSERT_TRUE(p->CreatePkt(0, false));
    p->InsertCommand(0x10);
    p->InsertCheckSum();
    EXPECT_EQ(Frame(*p), "02 10 00 00 00 00 ED 03");
    EXPECT_EQ(p->iSizeMax, 8u);
}

TEST(VLPkt, PayloadAboveTheBufferIsRefused)
{
    // 65534 is still accepted in the layout test, so 65535 is the first length refused. 0xFFFFFFFF
    // matters because adding the 10 framing bytes in 32 bits would wrap to 9 and look small.
    for (uint32_t len : {65535u, 65536u, 100000u, 0xFFFFFFFFu}) {
        auto p = MakeOut();
        EXPECT_FALSE(p->CreatePkt(len, false)) << len;
        EXPECT_EQ(p->iSizeMax, 0u);
        EXPECT_EQ(p->iSizeUse, 0u);
        // Not even the start byte set in MakeOut is written when the length is refused.
        EXPECT_EQ(p->Data[0], 0);
        p->InsertCheckSum();  // nothing to checksum, nothing written
        EXPECT_EQ(p->Data[0], 0);
    }
}

TEST(VLPkt, ReceivedFrameValidity)
{
    struct Row {
        const char* frame;
        bool useChecksum;
        bool valid;
        const char* why;
    };
    // The row with payload shows the whole rule: its bytes before the checksum add up to 1D3, the
    // low byte D3 has the complement 2C, and with the top bit set that is AC. The end byte is
    // demanded whether or not the checksum is tested.
    const Row rows[] = {
        {"02 10 00 00 00 00 ED 03", true, true, "correct checksum"},
        {"02 10 00 00 00 00 00 03", true, true, "a zero checksum is taken on trust"},
        {"02 10 00 00 00 00 EC 03", true, false, "wrong checksum"},
        {"02 10 00 00 00 00 EC 03", false, true, "checksum not tested"},
        {"02 10 00 00 00 00 ED 04", true, false, "no ETX"},
        {"02 10 00 00 00 00 ED 04", false, false, "no ETX, checksum off"},
        {"02 10 02 14 34 12 AA BB AC 03", true, true, "payload, type id, serial id"},
        {"02 10 00 00 00 00 ED", true, false, "frame cut before ETX"},
    };
    for (const Row& r : rows) {
        auto in = MakePkt<TVLPktIN>(r.useChecksum);
        Receive(*in, VLTest_FromHex(r.frame));
        EXPECT_EQ(in->IsValid(), r.valid) << r.why;
    }
}

TEST(VLPkt, AckAndNakAreValidAndNothingIsNot)
{
    // No bytes are fed in this test; the packet type alone decides.
    auto in = MakePkt<TVLPktIN>();
    EXPECT_FALSE(in->IsValid());
    in->What = TVLPktType::pkAck;
    EXPECT_TRUE(in->IsValid());
    in->What = TVLPktType::pkNak;
    EXPECT_TRUE(in->IsValid());
}

TEST(VLPkt, CheckIdRejectsAForeignSerialButNotZero)
{
    // The checksum byte is 00 in these frames, which passes unchecked, so the result depends on
    // the serial id alone. A frame with serial id 0 is accepted whatever the own id is.
    struct Row { uint16_t own; const char* frame; bool valid; };
    // serial ids 0x1234 and 0 in bytes 4-5
    const Row rows[] = {
        {0x1234, "02 10 00 00 34 12 00 03", true},
        {0x4321, "02 10 00 00 34 12 00 03", false},
        {0x4321, "02 10 00 00 00 00 00 03", true},
    };
    for (const Row& r : rows) {
        auto in = MakePkt<TVLPktIN>();
        in->SetCheckID(true);
        in->SetSerialID(r.own);
        Receive(*in, VLTest_FromHex(r.frame));
        EXPECT_EQ(in->IsValid(), r.valid) << r.frame;
    }
}

TEST(VLPkt, RoundTripThroughTheTypedWritersAndReaders)
{
    // 40 uses the short header, 1023 is the first length with the long one, and the others lie
    // beyond it; the payload positions must work the same behind both.
    for (uint32_t len : {40u, 1023u, 1024u, 4000u}) {
        SCOPED_TRACE(len);
        auto out = MakeOut();
        out->SetSerialID(0xBEEF);
        out->SetTypeID(7);
        ASSERT_TRUE(out->CreatePkt(len, false));
        out->InsertCommand(0x84);
        // The positions follow each other without gaps, which also shows the widths: InsertInteger
        // writes two bytes (4-5) and InsertLongint four (6-9).
        out->InsertUInt8(0, 0xFE);
        out->InsertInt8(1, -2);
        out->InsertUInt16(2, 0xA1B2);
        out->InsertInteger(4, -300);
        out->InsertLongint(6, -123456789);
        out->InsertUInt32(10, 0xDEADBEEF);
        out->InsertSingle(14, 1.5f);
        // Cut to four characters. The reader below asks for six and still gets "Brun", because the
        // unwritten bytes 22 and 23 are zero and are skipped.
        out->InsertAnsiString(18, 4, "Brunnen");
        const uint8_t arr[3] = {9, 8, 7};
        // Ends exactly on the last payload byte, the furthest position that must still be
        // accepted. With length 40 it starts at 37, clear of the text.
        out->InsertArray(len - 3, 3, arr);
        out->InsertCheckSum();
        EXPECT_FALSE(out->IsShort());
        EXPECT_EQ(out->Data[out->iOffset + 2], 0xB2);  // little-endian
        EXPECT_EQ(out->Data[out->iOffset + 3], 0xA1);

        auto in = MakePkt<TVLPktIN>();
        Receive(*in, Bytes(*out));
        ASSERT_TRUE(in->IsValid());
        // The receiver has to work this out from the header bytes, as nothing else tells it the
        // length.
        EXPECT_EQ(in->iSizeUse, len);
        EXPECT_EQ(in->GetCommand(), 0x84);
        EXPECT_EQ(in->GetSerialID(), 0xBEEF);
        EXPECT_EQ(in->GetTypeID(), 7);
        EXPECT_EQ(in->GetByte(0), 0xFE);
        EXPECT_EQ(in->GetInt8(1), -2);
        EXPECT_EQ(in->GetWord(2), 0xA1B2);
        EXPECT_EQ(in->GetInteger(4), -300);
        EXPECT_EQ(in->GetInt32(6), -123456789);
        EXPECT_EQ(in->GetUInt32(10), 0xDEADBEEFu);
        EXPECT_EQ(in->GetSingle(14), 1.5f);
        EXPECT_EQ(in->GetAnsiString(18, 6), "Brun");
        // Spans two values written separately: -123456789 is F8A432EB in the low half, and
        // DEADBEEF from position 10 forms the high half.
        EXPECT_EQ(in->GetInt64(6), int64_t(0xDEADBEEFF8A432EBull));
        const uint8_t* tail = in->GetArray(len - 3, 3);
        ASSERT_NE(tail, nullptr);
        EXPECT_EQ(tail[2], 7);
        EXPECT_FALSE(in->IsShort());
    }
}

TEST(VLPkt, AnsiStringSkipsZeroBytes)
{
    // A zero byte is dropped, not taken as the end of the text, and the length counts payload
    // bytes: three bytes 41 00 42 give the two characters AB.
    struct Row { const char* payload; uint32_t pos; uint32_t len; const char* text; };
    const Row rows[] = {
        {"41 00 42", 0, 3, "AB"},
        {"41 00 42", 0, 0, ""},
        {"00 00 43", 0, 3, "C"},
        {"41 42 43", 1, 2, "BC"},
    };
    for (const Row& r : rows) {
        const QByteArray payload = VLTest_FromHex(r.payload);
        auto out = MakeOut();
        ASSERT_TRUE(out->CreatePkt(uint32_t(payload.size()), false));
        out->InsertArray(0, uint16_t(payload.size()), payload.constData());
        EXPECT_EQ(out->GetAnsiString(r.pos, r.len), QByteArray(r.text)) << r.payload;
        EXPECT_FALSE(out->IsShort());
    }
}

TEST(VLPkt, ReadsPastThePayloadGiveZeroAndMarkTheReplyShort)
{
    // A 4-byte reply: everything that reaches past byte 3 is what the peer did not send.
    auto in = MakePkt<TVLPktIN>();
    Receive(*in, VLTest_FromHex("02 20 04 00 00 00 11 22 33 44 00 03"));
    ASSERT_TRUE(in->IsValid());
    EXPECT_EQ(in->GetUInt32(0), 0x44332211u);
    EXPECT_FALSE(in->IsShort());

    struct Row { const char* what; std::function<bool(const TVLPkt&)> zero; };
    // A read gives everything or nothing: the u16 at 3 yields 0, not the 0x44 that is there. At
    // 0xFFFFFFFE, position plus 4 would wrap to 2 in 32 bits and seem to lie inside.
    const Row rows[] = {
        {"u8 at 4", [](const TVLPkt& p) { return p.GetUInt8(4) == 0; }},
        {"u16 at 3", [](const TVLPkt& p) { return p.GetUInt16(3) == 0; }},
        {"i32 at 1", [](const TVLPkt& p) { return p.GetInt32(1) == 0; }},
        {"i64 at 0", [](const TVLPkt& p) { return p.GetInt64(0) == 0; }},
        {"single at 2", [](const TVLPkt& p) { return p.GetSingle(2) == 0.0f; }},
        {"u32 far out", [](const TVLPkt& p) { return p.GetUInt32(0xFFFFFFFE) == 0; }},
        {"array", [](const TVLPkt& p) { return p.GetArray(2, 3) == nullptr; }},
        {"text", [](const TVLPkt& p) { return p.GetAnsiString(2, 0xFFFF).isEmpty(); }},
    };
    for (const Row& r : rows) {
        // A new packet for each row, since the mark of an earlier short read would hide a row that
        // fails to set it.
        auto again = MakePkt<TVLPktIN>();
        Receive(*again, VLTest_FromHex("02 20 04 00 00 00 11 22 33 44 00 03"));
        ASSERT_TRUE(again->IsValid());
        EXPECT_TRUE(r.zero(*again)) << r.what;
        EXPECT_TRUE(again->IsShort()) << r.what;
        again->Clear();
        EXPECT_FALSE(again->IsShort());
    }
}

TEST(VLPkt, WritersStayInsideThePayload)
{
    auto p = MakeOut();
    ASSERT_TRUE(p->CreatePkt(4, false));
    p->InsertCommand(0x10);
    p->InsertUInt32(0, 0x04030201);
    p->InsertCheckSum();
    // Includes the two bytes behind the frame, so a write that strays past the end byte shows too.
    const std::string before = VLTest_Hex(p->Data, p->iSizeMax + 2);
    EXPECT_FALSE(p->IsShort());

    // Each of these writes reaches past byte 3 and must be dropped whole, even where its first
    // bytes would fit: the u16 at 3 may not change byte 3. 0xFFFFFFFF plus 4 would wrap to 3.
    p->InsertUInt8(4, 0xAA);
    p->InsertUInt16(3, 0xAAAA);
    p->InsertInt32(1, -1);
    p->InsertSingle(0xFFFFFFFF, 1.0f);
    p->InsertArray(2, 3, "xyz");
    p->InsertAnsiString(3, 2, "AB");
    EXPECT_EQ(VLTest_Hex(p->Data, p->iSizeMax + 2), before);
    EXPECT_TRUE(p->IsShort());

    // The text writer copies no more than the text holds and pads nothing.
    p->InsertAnsiString(0, 4, "Z");
    EXPECT_EQ(p->Data[p->iOffset], 'Z');
    // Still the second byte of 0x04030201, stored low byte first.
    EXPECT_EQ(p->Data[p->iOffset + 1], 0x02);
}

TEST(VLPkt, SerialAndTypeIdOnlyInTheExtendedFraming)
{
    // Bytes 2-3 read as 0x1400: length 0 and type id 5. The other two framings report 0 for both
    // ids from the same bytes, while the command is in byte 1 for all three.
    const char* frame = "02 10 00 14 34 12 00 03";
    struct Row { TVLComType type; uint16_t serial; uint8_t typeId; };
    const Row rows[] = {
        {TVLComType::ctTypeEX, 0x1234, 5},
        {TVLComType::ctTypeA, 0, 0},
        {TVLComType::ctTypeSN, 0, 0},
    };
    for (const Row& r : rows) {
        auto in = MakePkt<TVLPktIN>();
        in->SetComType(r.type);
        Receive(*in, VLTest_FromHex(frame));
        EXPECT_EQ(in->GetSerialID(), r.serial) << int(r.type);
        EXPECT_EQ(in->GetTypeID(), r.typeId) << int(r.type);
        EXPECT_EQ(in->GetCommand(), 0x10);
    }
}

TEST(VLPkt, FixedAndBusFramingsRoundTrip)
{
    {
        auto out = MakeOut();
        out->SetComType(TVLComType::ctTypeA);
        ASSERT_TRUE(out->CreatePkt(8, false));
        out->InsertCommand(0x20);
        out->InsertUInt16(0, 0x1234);
        out->InsertCheckSum();
        // Four bytes of framing around 8 of payload, against eight in the short extended-framing
        // header and tail.
        EXPECT_EQ(out->iSizeMax, 12u);
        EXPECT_EQ(out->Data[0], STX);
        EXPECT_EQ(out->Data[11], ETX);
        auto in = MakePkt<TVLPktIN>();
        in->SetComType(TVLComType::ctTypeA);
        Receive(*in, Bytes(*out));
        EXPECT_TRUE(in->IsValid());
        EXPECT_EQ(in->GetWord(0), 0x1234);
        // Start and end byte stay intact, so it takes the checksum to notice the flipped bit.
        in->Data[4] ^= 1;
        EXPECT_FALSE(in->IsValid());
    }
    {
        auto out = MakeOut();
        out->SetComType(TVLComType::ctTypeSN);
        out->SetChainAdr(0x105);
        ASSERT_TRUE(out->CreatePkt(2, false));
        out->InsertCommand(0x20);
        out->InsertUInt16(0, 0xBEEF);
        out->InsertCheckSum();
        // Address, command and length come first; with two payload bytes and one byte behind them
        // that makes 6. Of the address 0x105 only the low part reaches the first byte.
        EXPECT_EQ(Frame(*out).substr(0, 8), "65 20 02");
        EXPECT_EQ(out->iSizeMax, 6u);
        auto in = MakePkt<TVLPktIN>();
        in->SetComType(TVLComType::ctTypeSN);
        Receive(*in, Bytes(*out));
        EXPECT_TRUE(in->IsValid());
        EXPECT_EQ(in->GetWord(0), 0xBEEF);
        // The length byte 255 stands for a payload of 256, so a payload of 255 has no encoding of
        // its own and is refused.
        EXPECT_FALSE(out->CreatePkt(255, false));
        EXPECT_TRUE(out->CreatePkt(256, false));
        EXPECT_EQ(out->Data[VL_PKT_SN_SIZE], 255);
    }
    {
        auto out = MakeOut();
        ASSERT_TRUE(out->CreatePktAT("ATZ"));
        // Just the text with CR and LF: no start byte, header or checksum, and so no
        // InsertCheckSum call.
        EXPECT_EQ(Frame(*out), "41 54 5A 0D 0A");
    }
}

TEST(VLPkt, EveryTruncationOfAFrameIsInvalid)
{
    auto out = MakeOut();
    ASSERT_TRUE(out->CreatePkt(1024, false));
    out->InsertCommand(0x84);
    for (uint32_t i = 0; i < 1024; ++i)
        out->InsertUInt8(i, uint8_t(i * 7 + 3));
    out->InsertCheckSum();
    const QByteArray full = Bytes(*out);
    auto in = MakePkt<TVLPktIN>();
    for (qsizetype n = 0; n < full.size(); ++n) {
        Receive(*in, full.left(n));
        ASSERT_FALSE(in->IsValid()) << n;
        (void)in->GetUInt32(1020);
    }
    // After all the failed prefixes the same packet must accept the whole frame, so nothing of
    // them may linger.
    Receive(*in, full);
    EXPECT_TRUE(in->IsValid());
}

// Random headers and bodies: whatever lengths they claim, sizes, validity and every
// reader stay inside the buffer (the sanitizer build turns any stray access into a failure).
TEST(VLPkt, RandomFramesStayInsideTheBuffer)
{
    // The fixed seed repeats the same frames in every run.
    std::mt19937 rng(20260);
    auto in = MakePkt<TVLPktIN>();
    const TVLComType types[] = {TVLComType::ctTypeEX, TVLComType::ctTypeA, TVLComType::ctTypeSN};
    for (int round = 0; round < 300; ++round) {
        in->Clear();
        in->SetComType(types[round % 3]);
        in->SetUseChecksum(rng() & 1);
        in->SetCheckID(rng() & 1);
        // Every tenth round feeds five bytes more than the buffer holds; InsertByte has to drop
        // them.
        const uint32_t n = (round % 10 == 0) ? VL_PKT_SIZE + 5 : rng() % 2200;
        for (uint32_t i = 0; i < n; ++i)
            in->InsertByte(uint8_t(rng()));
        if (round % 4 == 0) {  // claim the extended form with a random length
            in->Data[2] = 0xFF;
            in->Data[3] |= 0x03;
        }
        in->What = TVLPktType(rng() % 4);
        const bool valid = in->IsValid();
        EXPECT_LE(in->iSizeMax, VL_PKT_SIZE);
        EXPECT_LE(in->iIndex, VL_PKT_SIZE);
        if (valid && in->What == TVLPktType::pkData) {
            // A valid data frame must have arrived in full. Ack and nak are left out, being valid
            // without one.
            EXPECT_GE(in->iIndex, in->iSizeMax);
        }
        for (int k = 0; k < 50; ++k) {
            const uint32_t pos = (k % 5 == 0) ? uint32_t(rng()) : rng() % 70000;
            (void)in->GetUInt8(pos);
            (void)in->GetInt16(pos);
            (void)in->GetUInt32(pos);
            (void)in->GetInt64(pos);
            (void)in->GetSingle(pos);
            (void)in->GetArray(pos, rng() % 100);
            (void)in->GetAnsiString(pos, rng() % 300);
        }
        // A corrupt offset (as a caller might leave it) still cannot push a read out.
        in->iOffset = VL_PKT_SIZE - 1;
        // Position 0 lies well inside a payload of 100, so only a check against the buffer itself
        // can refuse four bytes that start at its last one.
        in->iSizeUse = 100;
        EXPECT_EQ(in->GetUInt32(0), 0u);
        EXPECT_TRUE(in->IsShort());
    }
}
