// The simulator's own frame layer: layout, checksum, the long form, a reader that
// survives any segmentation and broken input, and agreement with the product's packet.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "LoggerSimFrame.h"
#include "LoggerSimTestUtil.h"
#include "VLPkt.h"
#include "VLTestSupport.h"

using namespace LoggerSim;
using LoggerSimTest::Bytes;

TEST(LoggerSimFrame, Layout)
{
    struct Row {
        uint8_t cmd;
        int len;
        uint8_t typeId;
        uint16_t serial;
        bool forceXL;
        int frameSize;
        const char* head;  // the bytes before the payload
    };
    // Bytes 2 and 3 form a little-endian word with the length in the low 10 bits and the type in
    // the upper 6: 0xe818 is length 24 and type 58. The serial follows, 0x1267 for 4711. A length
    // field of 1023 marks the long form, where the real length comes as u16 behind the head; so
    // 1022 is the longest short frame, and 1023 needs 6 + 2 + 1023 + 2 = 1033 bytes.
    const Row rows[] = {
        {0x10, 0, 0, 0, false, 8, "02 10 00 00 00 00"},
        {0x00, 24, 58, 4711, false, 32, "02 00 18 e8 67 12"},
        {0x0c, 4, 5, 0, false, 12, "02 0c 04 14 00 00"},
        {0x84, 1022, 0, 0, false, 1030, "02 84 fe 03 00 00"},
        {0x84, 1023, 0, 0, false, 1033, "02 84 ff 03 00 00 ff 03"},
        {0x84, 1024, 0, 0, false, 1034, "02 84 ff 03 00 00 00 04"},
        {0x10, 3, 0, 0, true, 13, "02 10 ff 03 00 00 03 00"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.len);
        const QByteArray payload(r.len, '\x5a');
        const QByteArray f = EncodeFrame(r.cmd, payload, r.typeId, r.serial, r.forceXL);
        const QByteArray head = VLTest_FromHex(r.head);
        ASSERT_EQ(f.size(), r.frameSize);
        EXPECT_EQ(VLTest_Hex(f.left(head.size())), VLTest_Hex(head));
        EXPECT_EQ(f.mid(head.size(), r.len), payload);
        EXPECT_EQ(uint8_t(f.back()), FRAME_ETX);
        // A computed checksum has its top bit set, which keeps it apart from 0, the value for "not
        // computed".
        EXPECT_GE(uint8_t(f[f.size() - 2]), 0x80);
    }
    EXPECT_EQ(VLTest_Hex(EncodeFrame(0x10, {})), "02 10 00 00 00 00 ED 03");
}

TEST(LoggerSimFrame, ReaderFindsFramesInEverySplit)
{
    const QByteArray a = EncodeFrame(16, {});
    const QByteArray b = EncodeFrame(132, QByteArray(1500, '\x11'));
    const QByteArray c = EncodeFrame(48, Bytes({3, 0}));
    // Noise and stray single bytes before and between frames are dropped.
    const QByteArray stream = Bytes({0x41, 0x06}) + a + Bytes({0x15}) + b + c;
    // Up to 40 each position is tried, which covers the noise, the first frame and the long head
    // of the second. After that, steps of 97 are enough for its uniform payload.
    for (int split = 0; split <= stream.size(); split += (split < 40 ? 1 : 97)) {
        SCOPED_TRACE(split);
        TFrameReader r;
        std::vector<TFrame> got;
        r.Feed(stream.left(split));
        // Drained before the second half arrives, so that the reader has to keep a begun frame
        // across two Feed calls.
        while (auto f = r.Next())
            got.push_back(*f);
        r.Feed(stream.mid(split));
        while (auto f = r.Next())
            got.push_back(*f);
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(got[0].Command, 16);
        EXPECT_EQ(got[1].Command, 132);
        EXPECT_TRUE(got[1].IsXL);
        EXPECT_EQ(got[1].Payload, QByteArray(1500, '\x11'));
        EXPECT_EQ(got[2].Payload, Bytes({3, 0}));
        for (const TFrame& f : got)
            EXPECT_TRUE(f.Valid);
        // Noise and frames are used up completely; no byte stays behind to disturb later input.
        EXPECT_EQ(r.Pending(), 0);
    }
}

TEST(LoggerSimFrame, BrokenFramesAreReportedAndTheReaderResynchronises)
{
    QByteArray badSum = EncodeFrame(16, Bytes({1, 2}));
    // Only the checksum is spoiled; length and end byte still fit, so the frame is reported whole,
    // with its command.
    badSum[badSum.size() - 2] = char(0x81);
    QByteArray badEnd = EncodeFrame(16, {});
    badEnd[badEnd.size() - 1] = 0x04;
    QByteArray zeroSum = EncodeFrame(24, {});
    zeroSum[zeroSum.size() - 2] = 0;  // "not computed": accepted
    const QByteArray good = EncodeFrame(12, {});

    TFrameReader r;
    r.Feed(badSum + badEnd + zeroSum + good);
    std::vector<TFrame> got;
    while (auto f = r.Next())
        got.push_back(*f);
    // The search inside the frame with the broken end may report further false frames, so the
    // count is a lower bound and the last two frames are checked from the back.
    ASSERT_GE(got.size(), 4u);
    EXPECT_FALSE(got[0].Valid);
    EXPECT_EQ(got[0].Command, 16);
    EXPECT_FALSE(got[1].Valid);
    // After the broken end byte the reader looked again one byte on and found the rest.
    EXPECT_TRUE(got[got.size() - 2].Valid);
    EXPECT_EQ(got[got.size() - 2].Command, 24);
    EXPECT_TRUE(got.back().Valid);
    EXPECT_EQ(got.back().Command, 12);
}

TEST(LoggerSimFrame, RandomBytesNeverBreakTheReader)
{
    // The fixed seed makes a failing run repeatable.
    std::mt19937 rng(11);
    for (int run = 0; run < 300; ++run) {
        QByteArray junk;
        const int n = int(rng() % 300);
        // About every fourth byte is a start byte, which gives the reader many false beginnings.
        for (int i = 0; i < n; ++i)
            junk.append(char(rng() % 4 == 0 ? FRAME_STX : rng()));
        TFrameReader r;
        r.Feed(junk);
        int frames = 0;
        while (r.Next())
            ++frames;
        // Each frame reported has to use up at least one byte; a reader that stood still would
        // exceed n.
        EXPECT_LE(frames, n);
        // A good frame after the junk is still found once the junk is spent.
        r.Clear();
        r.Feed(EncodeFrame(0, {}));
        auto f = r.Next();
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->Valid);
    }
}

TEST(LoggerSimFrame, TheProductsPacketAcceptsTheSimulatorsFrames)
{
    auto in = std::make_unique<TVLPktIN>();
    // With the check switched on, the two sides have to agree on the checksum too, not just on the
    // layout.
    in->SetUseChecksum(true);
    // 1022 and 1023 lie on either side of the change to the long form.
    for (int len : {0, 1, 24, 84, 1022, 1023, 4000}) {
        SCOPED_TRACE(len);
        const QByteArray payload(len, '\x7e');
        const QByteArray f = EncodeFrame(0x20, payload, 58, 4711);
        // One packet object serves all lengths, so it is emptied before each frame.
        in->Clear();
        for (char c : f)
            in->InsertByte(uint8_t(c));
        // The bytes go in one by one without a receiver around the packet, so its type is set by
        // hand before it is checked.
        in->What = TVLPktType::pkData;
        ASSERT_TRUE(in->IsValid());
        EXPECT_EQ(in->iSizeUse, uint32_t(len));
        EXPECT_EQ(in->GetCommand(), 0x20);
        EXPECT_EQ(in->GetTypeID(), 58);
        EXPECT_EQ(in->GetSerialID(), 4711);
    }
}
