/*
 * Checks the frame encoder, the byte-wise reader and the payload accessors against fixed bytes and
 * against each other. EncodeFrame is first pinned to literal headers, so the later tests can take
 * its output as good frames, damage or cut them, and feed them through PushAll. A reader carries
 * its state from one byte to the next; a test that reuses one for a new partial frame has to call
 * Reset first.
 */
#include <gtest/gtest.h>

#include <random>

#include "VLSimFrame.h"
#include "VLTestSupport.h"

using namespace VLSim;

namespace {

// The result for byte i stands at index i, so a test can tell at which byte a frame was completed
// or refused.
std::vector<TVLSimFrameReader::EResult> PushAll(TVLSimFrameReader& r, const QByteArray& bytes)
{
    std::vector<TVLSimFrameReader::EResult> out;
    for (char c : bytes)
        out.push_back(r.Push(uint8_t(c)));
    return out;
}

}  // namespace

TEST(VLSimFrame, EncodesTheFramesOfTheWire)
{
    struct Row { uint8_t cmd; int len; uint8_t type; uint16_t serial; bool force; const char* head; int size; };
    // Bytes 2 and 3 hold the length in the low 10 bits and the type above them: length 4 with type
    // 5 gives 04 14. A length field of 0x3FF announces a separate 16-bit length behind the serial
    // number, so 1023 bytes is the first payload that needs the long form, and the size grows from
    // payload + 8 to payload + 10. The last row forces that form for 2 bytes.
    const Row rows[] = {
        {0x10, 0, 0, 0, false, "02 10 00 00 00 00", 8},
        {0x10, 4, 5, 0x1234, false, "02 10 04 14 34 12", 12},
        {0x88, 1022, 0, 0, false, "02 88 FE 03 00 00", 1030},
        {0x88, 1023, 0, 0, false, "02 88 FF 03 00 00 FF 03", 1033},
        {0x88, 1024, 1, 0, false, "02 88 FF 07 00 00 00 04", 1034},
        {0x20, 2, 0, 0, true, "02 20 FF 03 00 00 02 00", 12},
    };
    for (const Row& r : rows) {
        const QByteArray f = EncodeFrame(r.cmd, QByteArray(r.len, 'x'), r.type, r.serial, r.force);
        EXPECT_EQ(f.size(), r.size) << r.len;
        // n bytes print as 3n - 1 characters, so a head of 17 characters compares the first 6
        // bytes.
        EXPECT_EQ(VLTest_Hex(f.left(int(strlen(r.head) + 1) / 3)), r.head) << r.len;
        EXPECT_EQ(uint8_t(f.back()), ETX);
        EXPECT_EQ(uint8_t(f[f.size() - 2]), Checksum(f.constData(), int(f.size()) - 2));
    }
    EXPECT_EQ(VLTest_Hex(EncodeFrame(0x10, {})), "02 10 00 00 00 00 ED 03");
}

TEST(VLSimFrame, ReaderTakesEveryFormAndSplit)
{
    const QByteArray frames[] = {EncodeFrame(0x10, {}), EncodeFrame(0x84, QByteArray(1023, 'a'), 3, 77),
                                 EncodeFrame(0x20, "xy", 0, 0, true)};
    for (const QByteArray& f : frames) {
        // Noise and wake-up zeros before the frame are not part of it.
        TVLSimFrameReader r;
        // The length 3 is given because the noise contains zero bytes, which would end a plain C
        // string.
        const auto res = PushAll(r, QByteArray("\x00\x00\x41", 3) + f);
        EXPECT_EQ(res[0], TVLSimFrameReader::EResult::Ignored);
        EXPECT_EQ(res[2], TVLSimFrameReader::EResult::Ignored);
        EXPECT_EQ(res.back(), TVLSimFrameReader::EResult::Frame);
        EXPECT_EQ(std::count(res.begin(), res.end(), TVLSimFrameReader::EResult::Frame), 1);
        EXPECT_EQ(r.Raw(), f);
        EXPECT_EQ(r.Frame().iCommand, uint8_t(f[1]));
        EXPECT_FALSE(r.IsCollecting());
    }
    TVLSimFrameReader r;
    PushAll(r, frames[1]);
    EXPECT_EQ(r.Frame().iTypeID, 3);
    EXPECT_EQ(r.Frame().iSerialID, 77);
    EXPECT_TRUE(r.Frame().bExtended);
    EXPECT_EQ(r.Frame().Payload, QByteArray(1023, 'a'));
}

TEST(VLSimFrame, ReaderRefusesBrokenFramesButTakesAZeroChecksum)
{
    const QByteArray good = EncodeFrame(0x60, "abc");
    struct Row { int pos; char value; TVLSimFrameReader::EResult want; bool strict; };
    // Negative positions count from the end: in this 11-byte frame -2 is the checksum at index 9
    // and -1 the end byte at index 10. Position 7 is the second payload byte.
    const Row rows[] = {
        {-1, 0x04, TVLSimFrameReader::EResult::BadFrame, false},  // end byte
        {-2, char(0x81), TVLSimFrameReader::EResult::BadFrame, false},
        {-2, 0, TVLSimFrameReader::EResult::Frame, false},
        {-2, 0, TVLSimFrameReader::EResult::BadFrame, true},
        {7, 'X', TVLSimFrameReader::EResult::BadFrame, false},    // payload changed, checksum no longer fits
    };
    for (const Row& row : rows) {
        QByteArray f = good;
        f[row.pos < 0 ? f.size() + row.pos : row.pos] = row.value;
        TVLSimFrameReader r;
        r.StrictChecksum = row.strict;
        EXPECT_EQ(PushAll(r, f).back(), row.want) << row.pos;
        if (row.want == TVLSimFrameReader::EResult::BadFrame) {
            EXPECT_FALSE(r.Error().isEmpty());
        }
    }
}

TEST(VLSimFrame, ReaderSurvivesRandomAndTruncatedInput)
{
    std::mt19937 rng(7);
    TVLSimFrameReader r;
    int frames = 0;
    for (int i = 0; i < 200000; ++i) {
        const uint8_t b = i % 50 == 0 ? STX : uint8_t(rng());
        if (r.Push(b) == TVLSimFrameReader::EResult::Frame)
            ++frames;
    }
    // Every truncation of a frame keeps collecting, and a reset starts clean.
    const QByteArray f = EncodeFrame(0x30, QByteArray(40, 'z'));
    for (int cut = 1; cut < f.size(); ++cut) {
        // The previous prefix left the reader in the middle of a frame; without the reset this
        // prefix would be taken as its continuation.
        r.Reset();
        for (auto res : PushAll(r, f.left(cut)))
            EXPECT_NE(res, TVLSimFrameReader::EResult::Frame);
        EXPECT_TRUE(r.IsCollecting());
    }
    r.Reset();
    EXPECT_EQ(PushAll(r, f).back(), TVLSimFrameReader::EResult::Frame);
    (void)frames;
}

TEST(VLSimFrame, PayloadAccessStaysInsideTheBytes)
{
    QByteArray a;
    // Writing past the end lengthens the array with zeros, hence the leading 00 00 before EF BE.
    PutU16(a, 2, 0xBEEF);
    PutU32(a, 4, 0x01020304);
    PutText(a, 8, 3, "ABCDE");
    EXPECT_EQ(VLTest_Hex(a), "00 00 EF BE 04 03 02 01 41 42 43");
    EXPECT_EQ(GetU16(a, 2), 0xBEEF);
    EXPECT_EQ(GetU32(a, 4), 0x01020304u);
    EXPECT_EQ(GetU32(a, 9), 0x4342u);  // past the end reads 0
    EXPECT_EQ(GetU8(a, -1), 0);
    EXPECT_EQ(GetText(a, 8, 10), QByteArray("ABC"));
    // A shorter text clears the rest of its field, so the old B and C do not come back.
    PutText(a, 8, 3, "A");
    EXPECT_EQ(GetText(a, 8, 3), QByteArray("A"));
}
