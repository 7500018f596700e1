/*
 * Checks the in-memory model of a WDL data logger: parsing versions, naming ports, finding and
 * counting channels, laying out measurement records, scanning recordings for ranges and building
 * the graph packet. Most tests build a fresh model, set counts, masks and channels by hand and
 * compare what its methods derive from them. Two record forms run through the layout tests: the
 * unpacked one gives every recorded digital input its own value, while the packed one keeps the
 * inputs together in 16-bit words. For the packed form the order of calls matters: recorded flags
 * first, then value indices, then the copy of current values. Rules about types are settled at
 * compile time by the static assertions.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <array>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include "VLDecl.h"
#include "VLFloatFormat.h"
#include "VLPkt.h"
#include "VLString.h"
#include "VLFileTools.h"
#include "VLTarget_WDLV2.h"
#include "VLTestFileReads.h"

namespace {

// The model is a few hundred kilobytes; keep it off the stack.
std::unique_ptr<TVLTarget_WDLV2> MakeWDL()
{
    return std::make_unique<TVLTarget_WDLV2>();
}

// Gives a port its probe type and channel count. With zero channels the type becomes 0, which the
// model takes as a port without a probe; channels set up by an earlier call are not cleared, they
// just fall outside the count.
void SetPort(TVLTarget_WDLV2& w, int port, int channels)
{
    TPbWDL& pb = w.PB[size_t(port)];
    pb.iTypeID = channels ? TYPE_ID_VLP10 : 0;
    pb.NumOfSen = channels;
    for (int c = 0; c < channels; ++c)
        pb.SEN[size_t(c)].Init(TYPE_ID_VLP10, SENSOR_ID_LVL, UNIT_ID_LVL_MM10, 10000, 0, 10000, WDL_GROUP_PB, port, c,
                               -1);
}

// A requires expression turns "does this compile" into a bool, so the assertions below can demand
// that a wrong use is rejected without breaking the build of the test itself.
template <class R>
concept IndexableByPackedIdx = requires(R r, TPackedValueIdx i) { r.Value[i]; };
template <class R>
concept ReadableByPackedIdx = requires(R r, TPackedValueIdx i) { r.At(i); };

}  // namespace

// The packed record and the unpacked layout cannot be mixed up: a channel's value index
// opens only the packed record.
static_assert(ReadableByPackedIdx<TValueRecWDLPacked>);
static_assert(!ReadableByPackedIdx<TValueRecWDL>);
static_assert(!IndexableByPackedIdx<TValueRecWDL>);
// Even the packed record refuses the index on its raw array, which leaves At() as the way in.
static_assert(!IndexableByPackedIdx<TValueRecWDLPacked>);
// With no conversion in either direction, a plain number cannot slip in as a value index, nor an
// index into ordinary arithmetic. Reading the number takes an explicit Get().
static_assert(!std::is_convertible_v<TPackedValueIdx, int>);
static_assert(!std::is_convertible_v<int, TPackedValueIdx>);
static_assert(std::is_same_v<decltype(TSenWDL::ValueOffset), TPackedValueIdx>);
static_assert(std::is_same_v<decltype(TPbWDL::ValueOffset), TPackedValueIdx>);

// The PIN has no way into a text of its own.
static_assert(!std::is_convertible_v<TVLModemPIN, AnsiString>);
static_assert(!std::is_convertible_v<TVLModemPIN, QString>);
// Being constructible is a wider test than being convertible, so this also rules out an explicit
// construction of a format argument. Text output has to go through Masked().
static_assert(!std::is_constructible_v<TVLFmtArg, TVLModemPIN>);
static_assert(!std::is_constructible_v<QString, TVLModemPIN>);

// The number is major * 10000 + minor * 100 + last part, so V3.01.07 gives 3 * 10000 + 1 * 100 + 7
// = 30107 and versions compare as plain integers. Text of another shape gives 0.
TEST(VLTarget_WDLV2, VersionNumbers)
{
    struct Row {
        const char* text;
        int expected;
    };
    // Surrounding blanks and a small v are accepted, but the last two parts need exactly two
    // digits each and nothing may follow them. The \xB2 byte is a superscript two in Latin-1,
    // which a loose digit test could take for a number.
    const Row rows[] = {
        {"V3.01.07", 30107}, {"V2.10.00", 21000}, {"V9.99.99", 99999}, {" V2.15.00 ", 21500}, {"v1.00.01", 10001},
        {"", 0},           {"V3.1.07", 0},      {"X3.01.07", 0},     {"V3.0a.07", 0},      {"V3.01.07x", 0},
        {"V3-01-07", 0},   {"V3.01.7", 0},      {"V", 0},            {"V3.01.0\xB2", 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TVLTarget_WDLV2::GetVersionInt(AnsiString(r.text)), r.expected) << r.text;
}

// The three name forms depend on two things, whether the port has a name of its own and whether a
// probe is connected. The short form drops type and serial number once a named port has its probe;
// the other two keep them.
TEST(VLTarget_WDLV2, PortNames)
{
    const QString type = STR_Type(TYPE_ID_VLP10);
    struct Row {
        const char* name;
        bool probe;
        QString shortName, fullName, mainPage;
    };
    const Row rows[] = {
        {"", false, "[1] kein Kontakt", "[1] (kein Kontakt)", "[1]"},
        {"", true, "[1] " + type + " #1234", "[1] (Sonde " + type + " #1234)", "[1]\r\nSonde " + type + " #1234"},
        {"Brunnen", false, "[1] Brunnen kein Kontakt", "[1] Brunnen (kein Kontakt)", "[1] Brunnen"},
        {"Brunnen", true, "[1] Brunnen", "[1] Brunnen (" + type + " #1234)",
         "[1] Brunnen\r\nSonde " + type + " #1234"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.name << " " << r.probe);
        auto w = MakeWDL();
        w->PB[0].READ.Name = r.name;
        w->PB[0].iTypeID = r.probe ? TYPE_ID_VLP10 : 0;
        w->PB[0].iSerialID = 1234;
        EXPECT_EQ(w->GetNameOfPBi8144(0), r.shortName);
        EXPECT_EQ(w->GetFullNameOfPBi8144(0), r.fullName);
        EXPECT_EQ(w->GetMainPageNameOfPBi8144(0), r.mainPage);
    }
    auto w = MakeWDL();
    // Port indices start at 0 and the shown numbers at 1, so index 7 reads [8]. An index outside
    // the eight ports gives an empty string and must not touch the array.
    EXPECT_EQ(w->GetNameOfPBi8144(7), QStringLiteral("[8] kein Kontakt"));
    EXPECT_EQ(w->GetNameOfPBi8144(8), QString());
    EXPECT_EQ(w->GetFullNameOfPBi8144(-1), QString());
}

// Comparing addresses proves that the lookup returns the model's own channel and not a copy, so a
// caller can change it through the pointer.
TEST(VLTarget_WDLV2, ChannelsByGroup)
{
    auto w = MakeWDL();
    struct Row {
        int group, idx, sub;
        TSenWDL* expected;
    };
    // The sub index matters just for probe ports: analog input 31 is found with sub 5 and input 0
    // with sub -1. For a port both numbers must be in range, and an unknown group gives null.
    const Row rows[] = {
        {WDL_GROUP_AI, 0, -1, &w->AI[0]},
        {WDL_GROUP_AI, 31, 5, &w->AI[31]},
        {WDL_GROUP_AI, 32, 0, nullptr},
        {WDL_GROUP_DI, 4, -1, &w->DI[4]},
        {WDL_GROUP_DI, -1, 0, nullptr},
        {WDL_GROUP_PB, 2, 3, &w->PB[2].SEN[3]},
        {WDL_GROUP_PB, 7, 7, &w->PB[7].SEN[7]},
        {WDL_GROUP_PB, 8, 0, nullptr},
        {WDL_GROUP_PB, 0, 8, nullptr},
        {WDL_GROUP_PB, 0, -1, nullptr},
        {3, 0, 0, nullptr},
        {0, 0, 0, nullptr},
    };
    for (const Row& r : rows)
        EXPECT_EQ(w->GetSensorByGroup(r.group, r.idx, r.sub), r.expected) << r.group << " " << r.idx << " " << r.sub;
}

TEST(VLTarget_WDLV2, ChannelCounts)
{
    auto w = MakeWDL();
    w->MAIN.iNumOfDI = 4;
    w->MAIN.iNumOfAI = 2;
    w->MAIN.iNumOfPB = 2;
    SetPort(*w, 0, 3);
    SetPort(*w, 1, 0);
    // 4 digital + 2 analog + 3 probe channels = 9. Port 1 is inside the port count but has no
    // channels, so it adds nothing and does not count as used.
    EXPECT_EQ(w->CalcNumOfSen(), 9);
    EXPECT_EQ(w->CalcNumOfUsedPB(), 1);
    EXPECT_EQ(w->CalcNumOfSenPB(), 3);

    // counts from the logger beyond the family's never reach past the arrays
    w->MAIN.iNumOfDI = 255;
    w->MAIN.iNumOfAI = 255;
    w->MAIN.iNumOfPB = 255;
    for (int p = 0; p < WDL_MAX_PB; ++p)
        w->PB[size_t(p)].NumOfSen = 200;
    EXPECT_EQ(w->CalcNumOfSen(), 32 + 32 + 64);
    w->READ.iMaskAI = w->READ.iMaskDI = w->READ.iMaskPB = 0xFFFFFFFF;
    // Two words of digital inputs take 4 bytes, 32 analog inputs 64 bytes and 8 ports with 8
    // channels 128 bytes. The time stamp is not part of this size.
    EXPECT_EQ(w->CalcRecSize(), 4 + 64 + 128);
    w->AssignRecStatusToSen();
    w->AssignValueOfsToSen();
    // The last channel of the last port follows 2 input words, 32 analog values and 63 other probe
    // values, so its index is 97. This is the highest index the packed record has to hold.
    EXPECT_EQ(w->PB[7].SEN[7].ValueOffset.Get(), 2 + 32 + 63);
    TValueRecWDLPacked packed;
    w->ActualToValueRecPacked(packed);
}

// The number of input words follows from the number of inputs and not from which of them are
// recorded: up to 16 inputs take one word, more take two. If no existing input is recorded there
// is no word at all.
TEST(VLTarget_WDLV2, DigitalInputWordsUseTheWholeMask)
{
    struct Row {
        int numDI;
        uint32_t mask;
        int words;
    };
    // With 20 inputs, mask 0x00001 still gives two words although the high one has no recorded
    // input. With 0 inputs, mask 0xFFFF gives none, because mask bits beyond the input count do
    // not matter.
    const Row rows[] = {
        {20, 0x00001, 2}, {20, 0x10000, 2}, {20, 0x80000, 2}, {16, 0x0FFFF, 1}, {16, 0x8000, 1},
        {17, 0x10000, 2}, {20, 0, 0},       {0, 0xFFFF, 0},   {1, 0x1, 1},      {32, 0x80000000, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.numDI << " inputs, mask " << std::hex << r.mask);
        auto w = MakeWDL();
        w->MAIN.iNumOfDI = r.numDI;
        w->READ.iMaskDI = r.mask;
        EXPECT_EQ(w->NumOfDIWords(), r.words);
        EXPECT_EQ(w->CalcRecSize(), 2 * r.words);

        // the current states travel in the packed record where the inputs' index points
        w->STATUS.iValueDI = 0xA5A5C3C3;
        // The flags come from the masks and decide which channels get an index, so they have to be
        // set before the indices, and both before the copy.
        w->AssignRecStatusToSen();
        w->AssignValueOfsToSen();
        TValueRecWDLPacked packed;
        w->ActualToValueRecPacked(packed);
        for (int i = 0; i < r.numDI; ++i) {
            const TSenWDL& s = w->DI[size_t(i)];
            if (!s.IsRec) {
                EXPECT_FALSE(s.ValueOffset.IsValid());
                continue;
            }
            // Inputs of one word share an index, and the bit inside it is the input number modulo
            // 16. Input 19 is therefore bit 3 of the word at index 1.
            EXPECT_EQ(s.ValueOffset.Get(), i < 16 ? 0 : 1);
            EXPECT_EQ((packed.At(s.ValueOffset) >> (i % 16)) & 1, (w->STATUS.iValueDI >> i) & 1) << "input " << i;
        }
    }
}

TEST(VLTarget_WDLV2, StoredInputBitsAreAWordOrALongword)
{
    struct Row {
        int numDI;
        uint32_t mask;
        const char* record;  // hex, time first
        std::vector<int> values;
    };
    // Bytes are little-endian: 00 00 08 00 is 0x00080000, which is bit 19, so the row recording
    // inputs 0 and 19 unpacks to 0 and 1. Bits of inputs that are not recorded produce no value.
    const Row rows[] = {
        // 16 inputs: a word; inputs 0 and 15
        {16, 0x8001, "01000000" "0180" "FFFF", {1, 1}},
        // 20 inputs: a longword, input 19 in its high word
        {20, 0x80001, "01000000" "00000800", {0, 1}},
        {20, 0x80001, "01000000" "01000000", {1, 0}},
        // only inputs above 15 recorded: still the longword
        {20, 0x30000, "01000000" "00000100", {1, 0}},
        // no input recorded: no bits stored
        {20, 0, "01000000", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.numDI << " " << std::hex << r.mask);
        auto w = MakeWDL();
        w->MAIN.iNumOfDI = r.numDI;
        w->READ.iMaskDI = r.mask;
        const QByteArray rec = QByteArray::fromHex(r.record);
        TValueRecWDL out;
        // The time's 4 bytes have to be added since the record size leaves them out. The cut also
        // drops the trailing FFFF of the first row, so the record has exactly the expected length.
        EXPECT_TRUE(w->ByteArrToValueRec(rec.left(4 + w->CalcRecSize()), out));
        ASSERT_EQ(out.NumOfValues, int(r.values.size()));
        for (size_t i = 0; i < r.values.size(); ++i)
            EXPECT_EQ(out.Value[i], r.values[i]) << i;
    }
}

namespace {

// 3 recorded digital inputs of 4, 2 recorded analog inputs of 3, one recorded port of 2
// channels and one not recorded.
std::unique_ptr<TVLTarget_WDLV2> SevenValueLogger()
{
    auto w = MakeWDL();
    w->MAIN.iNumOfDI = 4;
    w->MAIN.iNumOfAI = 3;
    w->MAIN.iNumOfPB = 3;
    // Inputs 0, 1 and 3 are recorded, input 2 is the gap; below, analog input 1 is the gap. These
    // holes make a wrong mapping from channel to value visible. The total is 3 + 2 + 2 = 7 values.
    w->READ.iMaskDI = 0b1011;
    w->READ.iMaskAI = 0b101;
    w->READ.iMaskPB = 0b101;  // port 1 has no channels, port 2 is not recorded
    SetPort(*w, 0, 2);
    SetPort(*w, 2, 1);
    // This mask replaces the one above and leaves port 0 as the recorded port. Port 2 keeps its
    // channel, so the tests have a channel that exists but is not recorded.
    w->READ.iMaskPB = 0b001;
    for (int i = 0; i < 3; ++i)
        w->AI[size_t(i)].Init(0, SENSOR_ID_ADC_020MA, UNIT_ID_AMP_MA, 20000, 0, 20, WDL_GROUP_AI, i, 0, -1);
    // Both calls read the masks, counts and channels set above, so they come last. A test that
    // changes any of these must repeat them in this order.
    w->AssignRecStatusToSen();
    w->AssignValueOfsToSen();
    return w;
}

}  // namespace

// Follows one configuration through both layouts. The same record holds 5 packed words but 7
// unpacked values, so an index from one layout would land on the wrong value in the other.
TEST(VLTarget_WDLV2, UnpackedAndPackedLayouts)
{
    auto w = SevenValueLogger();
    EXPECT_EQ(w->CalcRecSize(), 2 + 4 + 4);

    // packed indices: the DI word, then analog 1..2, then probe 3..4
    EXPECT_EQ(w->DI[0].ValueOffset.Get(), 0);
    EXPECT_FALSE(w->DI[2].ValueOffset.IsValid());
    EXPECT_EQ(w->AI[0].ValueOffset.Get(), 1);
    EXPECT_FALSE(w->AI[1].ValueOffset.IsValid());
    EXPECT_EQ(w->AI[2].ValueOffset.Get(), 2);
    // A port's own index is that of its first recorded channel.
    EXPECT_EQ(w->PB[0].ValueOffset.Get(), 3);
    EXPECT_EQ(w->PB[0].SEN[0].ValueOffset.Get(), 3);
    EXPECT_EQ(w->PB[0].SEN[1].ValueOffset.Get(), 4);
    EXPECT_FALSE(w->PB[2].ValueOffset.IsValid());
    EXPECT_FALSE(w->PB[2].SEN[0].IsRec);
    EXPECT_FALSE(w->PB[1].ValueOffset.IsValid());  // no channels: left as it was

    // the unpacked record: one value per recorded input bit, then the words
    const QByteArray record = QByteArray::fromHex("78563412" "0A00" "1127" "2211" "3322" "4433");
    TValueRecWDL rec;
    ASSERT_TRUE(w->ByteArrToValueRec(record, rec));
    EXPECT_EQ(rec.Time, 0x12345678u);
    ASSERT_EQ(rec.NumOfValues, 7);
    // The input word 0x000A is binary 1010; taking bits 0, 1 and 3 gives 0, 1, 1, and bit 2 is
    // skipped. The other words are little-endian, so the bytes 11 27 become 0x2711.
    const int expected[] = {0, 1, 1, 0x2711, 0x1122, 0x2233, 0x3344};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rec.Value[size_t(i)], expected[i]) << i;

    // the current values go where the channels' indices point
    w->TIME.Actual = 777;
    w->STATUS.iValueDI = 0b1001;
    w->AI[0].ValueDig = 100;
    w->AI[2].ValueDig = 70000;  // saturates
    w->PB[0].SEN[0].ValueDig = 300;
    w->PB[0].SEN[1].ValueDig = 400;
    w->PB[2].SEN[0].ValueDig = 999;  // not recorded
    TValueRecWDLPacked packed;
    w->ActualToValueRecPacked(packed);
    EXPECT_EQ(packed.Time, 777u);
    EXPECT_EQ(packed.At(w->DI[0].ValueOffset), 0b1001);
    EXPECT_EQ(packed.At(w->AI[0].ValueOffset), 100);
    EXPECT_EQ(packed.At(w->AI[2].ValueOffset), 65535);
    EXPECT_EQ(packed.At(w->PB[0].SEN[0].ValueOffset), 300);
    EXPECT_EQ(packed.At(w->PB[0].SEN[1].ValueOffset), 400);
    // The channel holds 999 but has no valid index, and reading with such an index gives 0 instead
    // of a neighbour's value.
    EXPECT_EQ(packed.At(w->PB[2].SEN[0].ValueOffset), 0);
    // One input word, two analog and two probe values fill indices 0 to 4, so the next slot must
    // still be 0.
    EXPECT_EQ(packed.Value[5], 0);

    // The argument is a position among the recorded channels, not a channel number. Analog 0 and 2
    // are recorded, so position 0 gives channel 0, position 1 gives channel 2 and position 2 gives
    // -1. For the digital inputs position 2 gives channel 3.
    EXPECT_EQ(w->FindNextRecAI(0), 0);
    EXPECT_EQ(w->FindNextRecAI(1), 2);
    EXPECT_EQ(w->FindNextRecAI(2), -1);
    EXPECT_EQ(w->FindNextRecAI(-1), -1);
    EXPECT_EQ(w->FindNextRecDI(2), 3);
    EXPECT_EQ(w->FindNextRecDI(3), -1);
}

// A record that is too short is refused, yet the values that were complete are kept and counted.
// The second half repeats this with random configurations to show that no combination of counts,
// masks and length breaks the limits.
TEST(VLTarget_WDLV2, ShortAndRandomRecordsStayInsideTheirBytes)
{
    auto w = SevenValueLogger();
    const QByteArray full = QByteArray::fromHex("78563412" "0A00" "1127" "2211" "3322" "4433");
    struct Row {
        int len;
        int values;
    };
    // The full record has 14 bytes. At 5 bytes the input word is cut in half and gives nothing, at
    // 6 it gives its three values at once, and at 13 the last word lacks one byte, which leaves 6
    // of 7.
    const Row rows[] = {{0, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 3}, {7, 3}, {8, 4}, {10, 5}, {13, 6}};
    for (const Row& r : rows) {
        TValueRecWDL rec;
        // a copy of exactly the given length, so the sanitizer sees any read past it
        const QByteArray cut = full.left(r.len);
        std::unique_ptr<char[]> exact(new char[size_t(std::max(1, r.len))]);
        memcpy(exact.get(), cut.constData(), size_t(r.len));
        EXPECT_FALSE(w->ByteArrToValueRec(QByteArrayView(exact.get(), r.len), rec)) << r.len;
        EXPECT_EQ(rec.NumOfValues, r.values) << r.len;
    }

    // The fixed seed makes every run draw the same configurations, so a failure can be repeated.
    std::mt19937 rng(99);
    for (int round = 0; round < 500; ++round) {
        // The ranges go past the 32 inputs and 8 ports on purpose, and the channel counts below
        // run from -1 to 10, so the model has to limit them itself.
        w->MAIN.iNumOfDI = int(rng() % 40);
        w->MAIN.iNumOfAI = int(rng() % 40);
        w->MAIN.iNumOfPB = int(rng() % 10);
        w->READ.iMaskDI = rng();
        w->READ.iMaskAI = rng();
        w->READ.iMaskPB = rng();
        for (TPbWDL& pb : w->PB)
            pb.NumOfSen = int(rng() % 12) - 1;
        // The largest possible record is 4 + 196 = 200 bytes, so lengths up to 299 can fall on
        // both sides of the limit.
        const int len = int(rng() % 300);
        std::unique_ptr<char[]> bytes(new char[size_t(std::max(1, len))]);
        for (int i = 0; i < len; ++i)
            bytes[size_t(i)] = char(rng());
        TValueRecWDL rec;
        const bool ok = w->ByteArrToValueRec(QByteArrayView(bytes.get(), len), rec);
        // A longer buffer than needed is accepted; being too short is the one reason for refusal.
        ASSERT_EQ(ok, len >= 4 + w->CalcRecSize());
        ASSERT_LE(rec.NumOfValues, WDL_MAX_VALUES);
        w->AssignRecStatusToSen();
        w->AssignValueOfsToSen();
        TValueRecWDLPacked packed;
        w->ActualToValueRecPacked(packed);
    }
}

// Each channel's range comes from the two bytes at its ByteOffset in every record. Markers, the
// incomplete tail, values from 65520 upwards and channels without a usable place in the record
// must leave no trace in it.
TEST(VLTarget_WDLV2, MinAndMaxOfADataFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto w = SevenValueLogger();
    w->READ.iRecSizeWithT = 4 + w->CalcRecSize();  // 14
    // Byte offsets count from the start of the record including the time: 4 bytes time and 2 bytes
    // inputs put the first analog value at 6. An offset of -1 means the channel has no place in
    // the record.
    w->AI[0].ByteOffset = 6;
    w->AI[1].ByteOffset = -1;
    w->AI[2].ByteOffset = 8;
    w->PB[0].SEN[0].ByteOffset = 10;
    w->PB[0].SEN[1].ByteOffset = 13;  // reaches past the record: never read
    w->PB[2].SEN[0].ByteOffset = 12;  // port not recorded

    // Builds a 14-byte record by hand in little-endian order. Bytes 4 and 5, the input word, stay
    // zero.
    auto rec = [](uint32_t t, uint16_t a0, uint16_t a2, uint16_t p0, uint16_t p1) {
        QByteArray r(14, '\0');
        auto put16 = [&r](int at, uint16_t v) {
            r[at] = char(v & 0xFF);
            r[at + 1] = char(v >> 8);
        };
        r[0] = char(t & 0xFF);
        r[1] = char((t >> 8) & 0xFF);
        r[2] = char((t >> 16) & 0xFF);
        r[3] = char(t >> 24);
        put16(6, a0);
        put16(8, a2);
        put16(10, p0);
        put16(12, p1);
        return r;
    };
    const QString path = dir.filePath("DMA2B003.WDL");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(rec(100, 500, 65520, 7, 1));
    f.write(rec(0x80000065, 1, 1, 1, 1));  // marker: carries no measurement
    f.write(rec(102, 800, 65519, 9, 2));
    f.write(rec(103, 300, 65535, 8, 3));
    f.write(QByteArray(5, '\x01'));  // partial last record
    f.close();

    w->FindMinAndMaxValues(path);
    // The measured values are 500, 800 and 300. The 1 in the marker record would be the minimum if
    // markers were counted.
    EXPECT_EQ(w->AI[0].READ.iMin, 300);
    EXPECT_EQ(w->AI[0].READ.iMax, 800);
    // A minimum of 65520 with a maximum of 0 means that nothing was found, since the scan starts
    // from these values. Callers can tell by the minimum being above the maximum.
    EXPECT_EQ(w->AI[1].READ.iMin, 65520);
    EXPECT_EQ(w->AI[1].READ.iMax, 0);
    // Of 65520, 65519 and 65535 just 65519 lies below the limit, so it is both minimum and
    // maximum.
    EXPECT_EQ(w->AI[2].READ.iMin, 65519);
    EXPECT_EQ(w->AI[2].READ.iMax, 65519);
    EXPECT_EQ(w->PB[0].SEN[0].READ.iMin, 7);
    EXPECT_EQ(w->PB[0].SEN[0].READ.iMax, 9);
    EXPECT_EQ(w->PB[0].SEN[1].READ.iMin, 65520);
    EXPECT_EQ(w->PB[0].SEN[1].READ.iMax, 0);
    EXPECT_EQ(w->PB[2].SEN[0].READ.iMin, 65520);
    // Digital inputs get the fixed range 0 to 1; the input bits in this file are all zero and
    // still the maximum is 1.
    EXPECT_EQ(w->DI[0].READ.iMin, 0);
    EXPECT_EQ(w->DI[0].READ.iMax, 1);

    // a recording copied from elsewhere may differ in case
    w->FindMinAndMaxValues(dir.filePath("dma2b003.wdl"));
    EXPECT_EQ(w->AI[0].READ.iMin, 300);
    EXPECT_EQ(w->AI[0].READ.iMax, 800);

    // all markers: nothing found
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(rec(0x80000001, 5, 5, 5, 5));
    f.close();
    w->FindMinAndMaxValues(path);
    // The 300 and 800 of the earlier scan are gone, so a scan that finds nothing also resets the
    // old ranges.
    EXPECT_EQ(w->AI[0].READ.iMin, 65520);
    EXPECT_EQ(w->AI[0].READ.iMax, 0);

    // a missing file and an impossible record size end the scan quietly
    w->FindMinAndMaxValues(dir.filePath("missing.WDL"));
    w->READ.iRecSizeWithT = 0;
    w->FindMinAndMaxValues(path);
    EXPECT_EQ(w->AI[0].READ.iMin, 65520);
}

// Validation at load gathers the ranges in its own read: a clean file is read once and
// gives what a scan of it gives, kept for the scans that follow; a dirty one is cleaned
// and gives the ranges of what the cleaning left.
TEST(VLTarget_WDLV2, ValidationGivesTheRangesOfTheFileItLeaves)
{
    QTemporaryDir dir;
    auto setup = [](TVLTarget_WDLV2& w) {
        w.READ.iRecSizeWithT = 4 + w.CalcRecSize();  // 14
        w.AI[0].ByteOffset = 6;
        w.AI[2].ByteOffset = 8;
        w.PB[0].SEN[0].ByteOffset = 10;
        w.PB[0].SEN[1].ByteOffset = 12;
    };
    // One model validates while the other does a plain scan of the same file and serves as the
    // reference.
    auto w = SevenValueLogger(), scanned = SevenValueLogger();
    setup(*w);
    setup(*scanned);
    auto ranges = [](const TVLTarget_WDLV2& t) {
        return std::vector<int>{t.AI[0].READ.iMin,         t.AI[0].READ.iMax,         t.AI[2].READ.iMin,
                                t.AI[2].READ.iMax,         t.PB[0].SEN[0].READ.iMin, t.PB[0].SEN[0].READ.iMax,
                                t.PB[0].SEN[1].READ.iMin, t.PB[0].SEN[1].READ.iMax};
    };
    // Each entry is the time followed by analog 0, analog 2 and the two probe channels, stored at
    // bytes 6, 8, 10 and 12. The file is replaced under the same path each time, which is what
    // puts the kept ranges to the test.
    auto write = [&](const std::vector<std::array<uint32_t, 5>>& records) {
        QByteArray bytes;
        for (const auto& r : records) {
            QByteArray rec(14, '\0');
            qToLittleEndian<quint32>(r[0], rec.data());
            for (int k = 0; k < 4; ++k)
                qToLittleEndian<quint16>(quint16(r[size_t(k + 1)]), rec.data() + 6 + 2 * k);
            bytes += rec;
        }
        const QString path = dir.filePath(QStringLiteral("DMA2B003.WDL"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    };
    constexpr uint32_t T = 833630400u;

    // Clean, with a marker.
    const QString path = write({{T, 500, 12, 7, 1}, {0x80000000u | (T + 30), 1, 1, 1, 1}, {T + 60, 800, 9, 9, 2}});
    {
        TVLTestFileReads reads;
        EXPECT_EQ(w->ValidateAndFindMinAndMaxValues(path), 0);
        w->FindMinAndMaxValues(path);
        // Validation and the scan after it share a single opening of the file, so the scan was
        // answered from the kept ranges.
        EXPECT_EQ(reads.Opens(path), 1);
    }
    scanned->FindMinAndMaxValues(path);
    EXPECT_EQ(ranges(*w), ranges(*scanned));
    EXPECT_EQ(ranges(*w), (std::vector<int>{500, 800, 9, 12, 7, 9, 1, 2}));
    EXPECT_EQ(w->DI[0].READ.iMax, 1);

    // A record out of time order holds the lowest values: it goes to the side file.
    write({{T, 500, 20, 7, 1}, {T + 60, 800, 30, 9, 2}, {T + 30, 100, 5, 3, 0}, {T + 120, 400, 25, 8, 3}});
    // The result is the number of records taken out. The one at T + 30 comes after T + 60 and is
    // moved away.
    EXPECT_EQ(w->ValidateAndFindMinAndMaxValues(path), 1);
    EXPECT_TRUE(QFile::exists(RejectFilePath(path)));
    scanned->FindMinAndMaxValues(path);
    EXPECT_EQ(ranges(*w), ranges(*scanned));
    // From 500, 800 and 400 remains 400 to 800; the 100 of the removed record must not survive,
    // although validation had read it.
    EXPECT_EQ(ranges(*w), (std::vector<int>{400, 800, 20, 30, 7, 9, 1, 3}));
    {
        TVLTestFileReads reads;
        w->FindMinAndMaxValues(path);
        // The ranges are kept even though cleaning changed the file. The reference scan ran before
        // the counter was created, so it does not disturb the count.
        EXPECT_EQ(reads.Opens(path), 0);
    }
    EXPECT_EQ(ranges(*w), ranges(*scanned));

    // Written again: read again.
    write({{T, 600, 21, 6, 4}, {T + 60, 700, 31, 10, 5}, {T + 90, 650, 26, 8, 4}, {T + 95, 650, 26, 8, 4}});
    w->FindMinAndMaxValues(path);
    // The ranges kept for the earlier content must not be used once the file has changed. Four
    // records replace the three left by the cleaning, so the file size differs too.
    EXPECT_EQ(ranges(*w), (std::vector<int>{600, 700, 21, 31, 6, 10, 4, 5}));

    // A missing file: nothing found.
    EXPECT_EQ(w->ValidateAndFindMinAndMaxValues(dir.filePath(QStringLiteral("missing.WDL"))), 0);
    EXPECT_EQ(w->AI[0].READ.iMin, ERR_VALUE);
    EXPECT_EQ(w->AI[0].READ.iMax, 0);
}

// Checks how the effective times StartIs and StopIs are derived from the programmed Start and
// Stop, which may be left open.
TEST(VLTarget_WDLV2, ControlProgramTimes)
{
    struct Row {
        int numCtrl;
        int start0, stop0, start1, stop1, first;
        int startIs0, stopIs0, startIs1, stopIs1;
    };
    // An open end becomes one less than the next program's start, 5000 - 1 = 4999, but stays open
    // if that start is 0. A start of 0 is replaced by the first recorded time, 7, for program 0
    // and not for program 1, and this happens even with a program count of 0.
    const Row rows[] = {
        {2, 1000, WDL_CTRL_OPEN_END, 5000, 9000, 7, 1000, 4999, 5000, 9000},
        {2, 1000, 3000, 5000, 9000, 7, 1000, 3000, 5000, 9000},
        {2, 1000, WDL_CTRL_OPEN_END, 0, 9000, 7, 1000, WDL_CTRL_OPEN_END, 0, 9000},
        {1, 0, 3000, 0, 0, 7, 7, 3000, 0, 0},
        {0, 0, 0, 0, 0, 7, 7, 0, 0, 0},
        {500, 0, 0, 0, 0, 7, 7, 0, 0, 0},  // a count beyond the 32 programs
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.numCtrl);
        auto w = MakeWDL();
        w->READ.iNumOfCtrl = r.numCtrl;
        w->READ.CTRL[0].Start = r.start0;
        w->READ.CTRL[0].Stop = r.stop0;
        w->READ.CTRL[1].Start = r.start1;
        w->READ.CTRL[1].Stop = r.stop1;
        w->TIME.First = r.first;
        w->CalculateCtrlTimes();
        EXPECT_EQ(w->READ.CTRL[0].StartIs, r.startIs0);
        EXPECT_EQ(w->READ.CTRL[0].StopIs, r.stopIs0);
        EXPECT_EQ(w->READ.CTRL[1].StartIs, r.startIs1);
        EXPECT_EQ(w->READ.CTRL[1].StopIs, r.stopIs1);
    }
}

// InitWDL resets part of the model. Main data, modem settings, status and the programs' names and
// starts are cleared, while channels, record masks and the write side survive.
TEST(VLTarget_WDLV2, InitKeepsChannelsAndTheWriteSide)
{
    auto w = MakeWDL();
    EXPECT_EQ(w->MAIN.iMaxPCtoWDLPktSize, 1000);
    EXPECT_EQ(w->MAIN.iMaxWDLtoPCPktSize, 1000);
    EXPECT_EQ(w->MAIN.sFLASH, AnsiString("\\CompactFlash\\"));
    EXPECT_EQ(w->MAIN.sUSR, AnsiString("usr\\"));
    w->MAIN.iNumOfAI = 3;
    w->MAIN.sVersion = "V3.01.07";
    w->MODEM.sPIN = TVLModemPIN("1234");
    w->MODEM.bUsePIN = true;
    // Index 31 is the last of the 32 programs, so a reset that stops early would show here.
    w->READ.CTRL[31].Name = "X";
    w->READ.CTRL[31].Start = 5;
    w->READ.CTRL[31].StartIs = 6;
    w->READ.iMaskAI = 9;
    w->WRITE.CTRL[0].Start = 8;
    w->AI[0].SensorID = SENSOR_ID_ADC_020MA;
    w->PB_BAK[3] = true;
    w->STATUS.iValueDI = 5;
    w->InitWDL();
    EXPECT_EQ(w->MAIN.iNumOfAI, 0);
    EXPECT_TRUE(w->MAIN.sVersion.isEmpty());
    EXPECT_TRUE(w->MODEM.sPIN.IsEmpty());
    EXPECT_FALSE(w->MODEM.bUsePIN);
    EXPECT_TRUE(w->READ.CTRL[31].Name.isEmpty());
    EXPECT_EQ(w->READ.CTRL[31].Start, 0);
    // The derived start is kept although the programmed one is cleared, so it is out of date until
    // the times are calculated again.
    EXPECT_EQ(w->READ.CTRL[31].StartIs, 6);
    EXPECT_EQ(w->READ.iMaskAI, 9u);
    EXPECT_EQ(w->WRITE.CTRL[0].Start, 8);
    EXPECT_EQ(w->AI[0].SensorID, SENSOR_ID_ADC_020MA);
    EXPECT_FALSE(w->PB_BAK[3]);
    EXPECT_EQ(w->STATUS.iValueDI, 0u);
}

TEST(VLTarget_WDLV2, DigitalInputStatesAndUTC)
{
    auto w = MakeWDL();
    w->MAIN.iNumOfDI = 20;
    w->DI[25].ValueDig = 7;
    // 0x80081 has bits 0, 7 and 19 set. Each input below the count of 20 takes its own bit, and
    // channels above it keep their old value.
    w->AssignValueDI(0x80081);
    EXPECT_EQ(w->DI[0].ValueDig, 1);
    EXPECT_EQ(w->DI[1].ValueDig, 0);
    EXPECT_EQ(w->DI[7].ValueDig, 1);
    EXPECT_EQ(w->DI[19].ValueDig, 1);
    EXPECT_EQ(w->DI[25].ValueDig, 7);  // beyond the inputs
    EXPECT_FALSE(w->IsUTC());
    w->READ.iOptions = 4;
    EXPECT_TRUE(w->IsUTC());
}

// Masked() is for display and RevealForPacket() returns the real digits for the logger. An empty
// PIN masks to an empty text, so no asterisks suggest a PIN that is not there.
TEST(VLTarget_WDLV2, ModemPinShowsOnlyMasked)
{
    TVLModemPIN pin("4711");
    EXPECT_EQ(pin.Masked(), QStringLiteral("****"));
    EXPECT_EQ(pin.RevealForPacket(), AnsiString("4711"));
    EXPECT_EQ(TVLModemPIN().Masked(), QString());
    EXPECT_FALSE(VL_Format(QStringLiteral("PIN=%s"), pin.Masked()).contains(QStringLiteral("4711")));
}

// Two limits apply and the smaller one wins: at most 16 elements go into a packet, and the payload
// may not exceed what the logger accepts.
TEST(VLTarget_WDLV2, GraphListGoesOutWithinTheLoggersPacketSize)
{
    struct Row {
        uint16_t maxPayload;
        int inList, sent;
    };
    // At 1000 bytes the cap of 16 decides, at 50 bytes just 4 whole elements fit, and a limit of 0
    // sends none. The return value tells how many elements went in.
    const Row rows[] = {{1000, 20, 16}, {50, 20, 4}, {1000, 3, 3}, {0, 3, 0}};
    for (const Row& r : rows) {
        auto w = MakeWDL();
        w->MAIN.iMaxPCtoWDLPktSize = r.maxPayload;
        for (int i = 0; i < r.inList; ++i)
            w->GRAPHIC.Add(TVLGraphElemWDL{WDL_GROUP_AI, i, -1, 0, 153, 0xFF, 1, 1, 0});
        auto pkt = std::make_unique<TVLPktOUT>();
        EXPECT_EQ(w->GraphicListToPkt(*pkt), r.sent) << r.maxPayload;
        EXPECT_LE(pkt->iSizeUse, r.maxPayload);
    }
}
