/*
 * Exercises TVLBytes, a sized byte buffer with typed readers and writers at byte offsets. Values
 * go in through one route, such as a typed writer, the raw buffer or a file, and are checked
 * through another, often as a hex dump of the whole buffer. Accesses that do not fit are expected
 * to fail quietly, with a false or zero result and unchanged bytes, while file errors throw. The
 * tests build their own buffers and share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "VLBytes.h"
#include "VLErrors.h"
#include "VLTestSupport.h"

namespace {
// One string comparison covers size and content together, because a missing or extra byte changes
// the length of the dump.
std::string hexOf(const TVLBytes& b)
{
    return VLTest_Hex(b.GetBufferData());
}

// A non-zero pattern makes stray writes and unwanted zero-filling visible, which a fresh, zeroed
// buffer would hide.
TVLBytes filled(int32_t size, char byte)
{
    TVLBytes b(size);
    b.GetBufferData().fill(byte);
    return b;
}
}  // namespace

TEST(VLBytes, CreateSizesAndClears)
{
    TVLBytes b(4);
    EXPECT_EQ(b.GetBufferSize(), 4);
    EXPECT_EQ(hexOf(b), "00 00 00 00");
    // Both the bytes and the change flag are set first, so that Clear has something to reset. The
    // size stays at 4.
    b.InsertUInt32(0, 0xFFFFFFFF);
    b.bIsChangedByClient = true;
    b.Clear();
    EXPECT_EQ(hexOf(b), "00 00 00 00");
    EXPECT_FALSE(b.bIsChangedByClient);

    // The low byte goes first, so 0xBBAA is stored as AA BB. Growing from 4 to 6 adds two zero
    // bytes, and shrinking to 1 drops all but AA.
    b.InsertUInt16(0, 0xBBAA);
    b.SetBufferSize(6);  // keeps the leading bytes, zero-fills the new ones
    EXPECT_EQ(hexOf(b), "AA BB 00 00 00 00");
    b.SetBufferSize(1);
    EXPECT_EQ(hexOf(b), "AA");
    EXPECT_EQ(b.GetBufferSize(), 1);
    // A negative size counts as 0 and gives an empty buffer.
    b.SetBufferSize(-3);
    EXPECT_EQ(b.GetBufferSize(), 0);

    // The buffer is handed out, not copied.
    TVLBytes c(2);
    c.GetBufferData()[1] = 'x';
    EXPECT_EQ(c.GetUInt8(1), 'x');
}

TEST(VLBytes, TypedValuesAreLittleEndianAtTheirOffset)
{
    struct Row {
        std::function<void(TVLBytes&)> write;
        const char* bytes;
    };
    // Each row gives one write and the ten bytes it must leave. For example 0x01020304 at offset 2
    // puts 04 at offset 2 and 01 at offset 5. The float -2.0 is 0xC0000000, so written at offset 1
    // its one non-zero byte lands at offset 4.
    const Row rows[] = {
        {[](TVLBytes& b) { b.InsertUInt32(2, 0x01020304); }, "00 00 04 03 02 01 00 00 00 00"},
        {[](TVLBytes& b) { b.InsertInt8(1, -1); }, "00 FF 00 00 00 00 00 00 00 00"},
        {[](TVLBytes& b) { b.InsertInteger(0, -2); }, "FE FF 00 00 00 00 00 00 00 00"},  // two bytes only
        {[](TVLBytes& b) { b.InsertWord(8, 0x1234); }, "00 00 00 00 00 00 00 00 34 12"},
        {[](TVLBytes& b) { b.InsertLongint(0, -2); }, "FE FF FF FF 00 00 00 00 00 00"},
        {[](TVLBytes& b) { b.InsertSingle(0, 1.0f); }, "00 00 80 3F 00 00 00 00 00 00"},
        {[](TVLBytes& b) { b.InsertFloat(1, -2.0f); }, "00 00 00 00 C0 00 00 00 00 00"},  // single precision
        {[](TVLBytes& b) { b.InsertDouble(2, 1.0); }, "00 00 00 00 00 00 00 00 F0 3F"},
        {[](TVLBytes& b) { b.InsertUInt64(0, 0x0102030405060708ull); }, "08 07 06 05 04 03 02 01 00 00"},
    };
    for (const Row& r : rows) {
        // A new zeroed buffer per row means that bytes outside the written value must still show
        // as 00.
        TVLBytes b(10);
        r.write(b);
        EXPECT_EQ(hexOf(b), r.bytes);
    }
}

TEST(VLBytes, ReadersAndWritersRoundTripAtTheLastOffsetThatFits)
{
    // The offsets used are 16 minus the width of the value: 15, 14, 12 and 8. A bounds check that
    // is too strict by one byte would fail here.
    TVLBytes b(16);
    EXPECT_TRUE(b.InsertUInt8(15, 200));
    EXPECT_EQ(b.GetUInt8(15), 200);
    EXPECT_EQ(b.GetByte(15), 200);
    EXPECT_TRUE(b.InsertInt8(15, -100));
    EXPECT_EQ(b.GetInt8(15), -100);
    EXPECT_TRUE(b.InsertInt16(14, -12345));
    EXPECT_EQ(b.GetInt16(14), -12345);
    // Integer and Word are 16-bit names, so these readers must agree with GetInt16 and GetUInt16.
    EXPECT_EQ(b.GetInteger(14), -12345);
    // 54321 lies above 32767; read as a signed value it would come back as -11215.
    EXPECT_TRUE(b.InsertUInt16(14, 54321));
    EXPECT_EQ(b.GetUInt16(14), 54321);
    EXPECT_EQ(b.GetWord(14), 54321);
    EXPECT_TRUE(b.InsertInt32(12, -123456789));
    EXPECT_EQ(b.GetInt32(12), -123456789);
    EXPECT_TRUE(b.InsertUInt32(12, 3000000000u));
    EXPECT_EQ(b.GetUInt32(12), 3000000000u);
    EXPECT_TRUE(b.InsertSingle(12, 3.25f));
    EXPECT_EQ(b.GetSingle(12), 3.25f);
    EXPECT_EQ(b.GetFloat(12), 3.25f);
    EXPECT_TRUE(b.InsertInt64(8, -1234567890123ll));
    EXPECT_EQ(b.GetInt64(8), -1234567890123ll);
    EXPECT_TRUE(b.InsertUInt64(8, 0xFEDCBA9876543210ull));
    EXPECT_EQ(b.GetUInt64(8), 0xFEDCBA9876543210ull);
    // -0.1 has no exact binary form, but the same eight bytes are stored and read back, so exact
    // equality holds.
    EXPECT_TRUE(b.InsertDouble(8, -0.1));
    EXPECT_EQ(b.GetDouble(8), -0.1);
}

TEST(VLBytes, AccessOutsideTheBufferReadsZeroAndWritesNothing)
{
    // The readers return double so that integers, floats and the length of a string fit one
    // signature and can all be compared with 0.
    struct Row {
        const char* what;
        std::function<bool(TVLBytes&)> write;
        std::function<double(const TVLBytes&)> read;
    };
    // A 6-byte buffer: each value starts one byte too late to fit.
    const Row rows[] = {
        {"UInt8", [](TVLBytes& b) { return b.InsertUInt8(6, 1); }, [](const TVLBytes& b) { return b.GetUInt8(6); }},
        {"UInt16", [](TVLBytes& b) { return b.InsertUInt16(5, 1); }, [](const TVLBytes& b) { return b.GetUInt16(5); }},
        {"Int16", [](TVLBytes& b) { return b.InsertInteger(5, 1); }, [](const TVLBytes& b) { return b.GetInteger(5); }},
        {"UInt32", [](TVLBytes& b) { return b.InsertUInt32(3, 1); }, [](const TVLBytes& b) { return b.GetUInt32(3); }},
        {"Single", [](TVLBytes& b) { return b.InsertSingle(3, 1); }, [](const TVLBytes& b) { return b.GetSingle(3); }},
        {"Int64", [](TVLBytes& b) { return b.InsertInt64(0, 1); }, [](const TVLBytes& b) { return double(b.GetInt64(0)); }},
        {"Double", [](TVLBytes& b) { return b.InsertDouble(0, 1); }, [](const TVLBytes& b) { return b.GetDouble(0); }},
        {"far", [](TVLBytes& b) { return b.InsertUInt32(65535, 1); }, [](const TVLBytes& b) { return b.GetUInt32(65535); }},
        {"string", [](TVLBytes& b) { return b.InsertAnsiString(4, 3, "abc"); },
         [](const TVLBytes& b) { return double(b.GetAnsiString(4, 3).size()); }},
    };
    for (const Row& r : rows) {
        // With 0x55 everywhere, a partly written value would show in the dump, and a reader that
        // used the bytes still inside the buffer would not return 0.
        TVLBytes b = filled(6, '\x55');
        EXPECT_FALSE(r.write(b)) << r.what;
        EXPECT_EQ(hexOf(b), "55 55 55 55 55 55") << r.what;
        EXPECT_EQ(r.read(b), 0.0) << r.what;
    }
    // Every offset of the 16-bit range against a small buffer (the sanitizer build
    // proves no access leaves it).
    TVLBytes small = filled(5, '\x11');
    // The counter is wider than the offset, because a 16-bit counter would wrap from 65535 to 0
    // and the loop would not end.
    for (uint32_t off = 0; off <= 0xFFFF; ++off) {
        const auto o = uint16_t(off);
        const double sum = small.GetUInt8(o) + small.GetInt16(o) + small.GetUInt32(o) + small.GetInt64(o) +
                           small.GetSingle(o) + small.GetDouble(o) + double(small.GetAnsiString(o, uint16_t(off % 9)).size());
        ASSERT_FALSE(std::isnan(sum));
        // The writes repeat the value the buffer already holds, so those that fit change nothing.
        // The text length off % 9 runs from 0 to 8, which the eight-byte literal covers.
        small.InsertUInt32(o, 0x11111111);
        small.InsertAnsiString(o, uint16_t(off % 9), "\x11\x11\x11\x11\x11\x11\x11\x11");
    }
    EXPECT_EQ(hexOf(small), "11 11 11 11 11");
}

TEST(VLBytes, TextFields)
{
    // The 0xFF bytes on both sides of the field show that neither cutting nor padding touches the
    // neighbours.
    TVLBytes b = filled(5, '\xFF');
    EXPECT_TRUE(b.InsertAnsiString(1, 3, "ABCDE"));  // cut to the field
    EXPECT_EQ(hexOf(b), "FF 41 42 43 FF");
    EXPECT_TRUE(b.InsertAnsiString(1, 3, "A"));  // the rest of the field is zeroed
    EXPECT_EQ(hexOf(b), "FF 41 00 00 FF");
    // A field of width 0 is valid: the call succeeds and writes nothing.
    EXPECT_TRUE(b.InsertAnsiString(0, 0, "X"));
    EXPECT_EQ(hexOf(b), "FF 41 00 00 FF");

    TVLBytes t(4);
    t.GetBufferData() = VLTest_FromHex("41 00 42 00");
    EXPECT_EQ(t.GetAnsiString(0, 3), AnsiString("AB"));  // zero bytes are skipped, not an end
    EXPECT_EQ(t.GetAnsiString(1, 1), AnsiString());
    EXPECT_EQ(t.GetAnsiString(0, 4), AnsiString("AB"));
}

TEST(VLBytes, CopiesBetweenBuffers)
{
    TVLBytes src(3);
    src.GetBufferData() = VLTest_FromHex("01 02 03");
    TVLBytes dst = filled(6, '\0');
    // The result is the offset behind the copied block, 2 + 3 = 5, so calls can be chained.
    EXPECT_EQ(src.ToBytes(dst, 2), 5);
    EXPECT_EQ(hexOf(dst), "00 00 01 02 03 00");
    EXPECT_EQ(src.ToBytes(dst, 4), 7);  // would not fit: nothing written, offset still advanced
    EXPECT_EQ(hexOf(dst), "00 00 01 02 03 00");
    // 65535 + 3 = 65538, which leaves 2 in the 16-bit offset. A result below the start offset is
    // therefore possible.
    EXPECT_EQ(src.ToBytes(dst, 65535), 2);  // modulo 65536

    TVLBytes part(2);
    // The arguments are the source, its offset and the count; the bytes land at the start of this
    // buffer. Offsets 3 and 4 of the source hold 02 03.
    EXPECT_EQ(part.FromBytes(dst, 3, 2), 5);
    EXPECT_EQ(hexOf(part), "02 03");
    EXPECT_EQ(part.FromBytes(dst, 5, 2), 7);  // the source ends first
    EXPECT_EQ(hexOf(part), "02 03");
    EXPECT_EQ(part.FromBytes(dst, 0, 3), 3);  // this buffer is too small
    EXPECT_EQ(hexOf(part), "02 03");

    TVLBytes big = filled(4, '\x77');
    // CopyFrom needs a target at least as large as the source. It overwrites the leading bytes and
    // leaves the rest, here the 77.
    EXPECT_TRUE(big.CopyFrom(src));
    EXPECT_EQ(hexOf(big), "01 02 03 77");  // size unchanged
    EXPECT_FALSE(part.CopyFrom(src));
    EXPECT_EQ(hexOf(part), "02 03");
    EXPECT_TRUE(big.CopyFrom(big));
}

TEST(VLBytes, BinaryFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("block.bin");
    TVLBytes b(4);
    b.InsertUInt32(0, 0xA1B2C3D4);
    b.SaveToBinFile(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(VLTest_Hex(f.readAll()), "D4 C3 B2 A1");
    f.close();

    TVLBytes r(4);
    r.bIsChangedByClient = true;
    r.ReadFromBinFile(path);
    EXPECT_EQ(r.GetUInt32(0), 0xA1B2C3D4);
    EXPECT_FALSE(r.bIsChangedByClient);

    TVLBytes head(2);  // a longer file: only the buffer's size is read
    head.ReadFromBinFile(path);
    EXPECT_EQ(hexOf(head), "D4 C3");

    // The four bytes of the file are copied and the rest is zeroed before the exception arrives,
    // so the old 55 pattern is gone even though the call failed.
    TVLBytes longer = filled(6, '\x55');  // a short file: an error, with the part that was there
    EXPECT_THROW(longer.ReadFromBinFile(path), EInOutError);
    EXPECT_EQ(hexOf(longer), "D4 C3 B2 A1 00 00");

    EXPECT_THROW(r.ReadFromBinFile(dir.filePath("missing.bin")), EInOutError);
    EXPECT_THROW(b.SaveToBinFile(dir.filePath("no/such/dir/x.bin")), EInOutError);
    // The message must name the file. Catching std::runtime_error also requires EInOutError to
    // derive from it.
    try {
        r.ReadFromBinFile(dir.filePath("missing.bin"));
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing.bin"), std::string::npos);
    }
}
