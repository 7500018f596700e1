/*
 * Tests a device model that holds up to eight channels: its mode cycles, capability flags, channel
 * lookups, control times and record packing, and at the end the item lists of a graph desktop. A
 * target is built by inserting channels, then a bit mask selects the recorded ones, and from it
 * come the record status and value position of the channels. Table-driven tests create a fresh
 * target per row, so one row cannot influence the next. The global DENSITY is shared with the code
 * under test, which is why the test that clears a target runs in a fixture that restores it.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <random>
#include <vector>

#include "VLSetOfPrb.h"
#include "VLTarget.h"
#include "VLTestSupport.h"

namespace {

// Adds a channel of kind with the given value size.
void AddChannel(TVLTarget& t, quint8 kind, quint8 size = 2, quint8 unit = 32)
{
    // The serial is formed from the channel count before the insertion, so channel i gets 0x100 +
    // i and a test can tell by the serial which insertion filled a slot.
    t.InsertSenPrb(16, kind, unit, size, quint16(0x100 + t.iNumOfSen), 0, 0, 0, 0, 10000, 0, 10000, false);
}

// Makes exactly the listed channels the recorded ones. The mask is cleared first, so a second call
// on the same target replaces the earlier selection instead of adding to it.
void Record(TVLTarget& t, const std::vector<int>& channels)
{
    CHN_Clear(t.READ.MASK);
    // Channel c is bit c % 32 of word c / 32: channel 2 sets 0x4 in word 0, channel 35 would set
    // 0x8 in word 1.
    for (int c : channels)
        t.READ.MASK.Words[c / 32] |= 1u << (c % 32);
    t.AssignRecStatusToSen();
    t.AssignValueOfsToSen();
}

// Saves the global DENSITY and puts it back after the test, since clearing a target writes to it
// and later tests in the same process would otherwise see the changed value.
class VLTargetDensity : public testing::Test {
protected:
    void SetUp() override { saved = DENSITY; }
    void TearDown() override { DENSITY = saved; }
    double saved = 0;
};

}  // namespace

// Each status byte is shown as eight binary digits with the highest bit first and leading zeros,
// so 4 reads 00000100 and 16 reads 00010000.
TEST(VLTarget, StatusBitString)
{
    TStatus s;
    s.iRecStatus = 4;
    s.iErrStatus = 16;
    s.iSenStatus = 1;
    EXPECT_EQ(s.GetStatusBitString().toStdString(), "REC=00000100 ERR=00010000 SEN=00000001");
    s.Clear();
    EXPECT_EQ(s.GetStatusBitString().toStdString(), "REC=00000000 ERR=00000000 SEN=00000000");
}

// Follows GetNextModeID from mode 0 until it returns there and compares the whole path, so a
// skipped, extra or reordered mode fails the row.
TEST(VLTarget, ModeCycles)
{
    enum Calc { NoCalc, WithCalc };
    struct Row {
        const char* what;
        quint8 kind;
        Calc calc;
        bool abstich;
        quint8 rokUnit, gokUnit;
        std::vector<int> cycle;  // modes visited from 0 until it is back at 0
    };
    // Kinds 16 and 32 are pressure, 48 temperature, 224 analog. With a calculation, pressure
    // offers mode 2, then mode 4 if ROK has a unit, and mode 3 before it only if GOK has one too;
    // GOK alone adds nothing. Temperature and relative analog channels offer mode 1 instead.
    const Row rows[] = {
        {"pressure, ROK only", 16, WithCalc, false, 33, 0, {0, 2, 4, 0}},
        {"pressure, ROK and GOK", 16, WithCalc, false, 33, 33, {0, 2, 3, 4, 0}},
        {"pressure, no references", 16, WithCalc, false, 0, 0, {0, 2, 0}},
        {"pressure, GOK without ROK", 32, WithCalc, false, 0, 33, {0, 2, 0}},
        {"pressure without calculation", 16, NoCalc, false, 33, 33, {0, 0}},
        {"temperature with calculation", 48, WithCalc, false, 33, 33, {0, 1, 0}},
        {"temperature without", 48, NoCalc, false, 33, 33, {0, 0}},
        {"analog as depth to water", 224, WithCalc, true, 33, 33, {0, 2, 0}},
        {"analog relative", 224, WithCalc, false, 33, 33, {0, 1, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TVLTarget t;
        AddChannel(t, r.kind);
        // A unit of 0 in the first calculation slot stands for no calculation, which leaves mode 0
        // as its own successor.
        t.SEN[0].READ.CALC.iUnitID[0] = r.calc == WithCalc ? 33 : 0;
        t.SEN[0].READ.OUTPUT.bIsAbstich = r.abstich;
        t.READ.INFO.iROKUnit = r.rokUnit;
        t.READ.INFO.iGOKUnit = r.gokUnit;
        std::vector<int> seen{0};
        quint8 m = 0;
        // The body has to run before the test because m starts at 0. The size limit ends the walk
        // after nine steps, so a cycle that never gets back to 0 fails in the comparison rather
        // than hanging.
        do {
            m = t.GetNextModeID(0, m);
            seen.push_back(m);
        } while (m != 0 && seen.size() < 10);
        EXPECT_EQ(seen, r.cycle);
    }
    // A mode outside the cycle and a channel the device does not have go back to 0.
    TVLTarget t;
    AddChannel(t, 16);
    t.SEN[0].READ.CALC.iUnitID[0] = 33;
    EXPECT_EQ(t.GetNextModeID(0, 1), 0);
    // Mode 4 belongs to the pressure cycle only when ROK has a unit, and this target was given
    // none.
    EXPECT_EQ(t.GetNextModeID(0, 4), 0);
    // Index 1 is just past the single channel, the nearest value that has to be rejected.
    EXPECT_EQ(t.GetNextModeID(1, 0), 0);
    EXPECT_EQ(t.GetNextModeID(200, 0), 0);
    EXPECT_FALSE(t.CanDoROK(-1));
    EXPECT_FALSE(t.CanDoREL(8));
}

// Type 9 is judged by its version: 4100 has both delta features and 4101 neither, while the baud
// switch begins at 9000, with 8999 still without. Type 8 at version 4100 has none of them; there
// the option bits decide.
TEST(VLTarget, DeviceCapabilities)
{
    struct Row { quint8 type; quint16 version; quint8 opt1, opt2; bool delta32, day14, baud, alarm; };
    const Row rows[] = {
        {9, 4100, 0, 0, true, true, false, false},
        {9, 4101, 0, 0, false, false, false, false},
        {9, 8999, 0, 0, false, false, false, false},
        {9, 9000, 0, 0, false, false, true, false},
        {8, 4100, 0, 0, false, false, false, false},
        {8, 0, 0, 0x10, true, false, false, false},
        {8, 0, 0, 0x20, false, true, false, false},
        {8, 0, 0x20, 0, false, false, false, true},
    };
    for (const Row& r : rows) {
        TVLTarget t;
        t.MAIN.iTypeID = r.type;
        t.MAIN.iVersion = r.version;
        t.MAIN.iHW_OPT_1 = r.opt1;
        t.MAIN.iHW_OPT_2 = r.opt2;
        SCOPED_TRACE(testing::Message() << int(r.type) << "/" << r.version);
        EXPECT_EQ(t.UseDelta32(), r.delta32);
        EXPECT_EQ(t.UseVLP10_14DayDelta(), r.day14);
        EXPECT_EQ(t.CanDoVLP10BaudSwitch(), r.baud);
        EXPECT_EQ(t.UseAlarmOption(), r.alarm);
    }
    TVLTarget t;
    // The two predicates are not exclusive: type 57 with additional type 16 has to satisfy both.
    t.MAIN.iTypeID = 57;
    t.MAIN.iTypeIDAdd = 16;
    EXPECT_TRUE(t.IsKorvan());
    EXPECT_TRUE(t.IsSarvik());
    t.READ.iOptions = 4;
    EXPECT_TRUE(t.IsUTC());

    // An active alarm counts only on a device with the alarm option.
    AddChannel(t, 16);
    AddChannel(t, 48);
    // The alarm sits on the second channel, so looking at the first alone would miss it. Status
    // 0x20 counts as active, while 0x0F further down shows that the low four bits do not.
    t.SEN[1].READ.ALARM.Status = 0x20;
    EXPECT_FALSE(t.IsAnyAlarmActive());
    t.MAIN.iHW_OPT_1 = 0x20;
    EXPECT_TRUE(t.IsAnyAlarmActive());
    t.SEN[1].READ.ALARM.Status = 0x0F;
    EXPECT_FALSE(t.IsAnyAlarmActive());
}

// The kinds are 48, 16, 64 and 32 in channel order. Both 16 and 32 count as pressure, so the first
// pressure channel is index 1 and there are two; a kind that is not present gives -1.
TEST(VLTarget, ChannelQueries)
{
    TVLTarget t;
    AddChannel(t, 48, 2);
    AddChannel(t, 16, 4);
    AddChannel(t, 64, 1);
    AddChannel(t, 32, 2);
    EXPECT_EQ(t.GetIndexOfSensor(64), 2);
    EXPECT_EQ(t.GetIndexOfSensor(80), -1);
    EXPECT_EQ(t.GetPrsSensor(), 1);
    EXPECT_EQ(t.FindCndSensor(), 2);
    EXPECT_EQ(t.CountOfPrsSensor(), 2);
    EXPECT_TRUE(t.ExistSenWhichIsNotPrs());
    EXPECT_FALSE(t.IsTOCDefined());
    t.SEN[1].READ.CALC.iUnitID[0] = 33;
    EXPECT_TRUE(t.IsTOCDefined());

    TChnMask mask{};
    // Selects channels 1, 2 and 3 with sizes 4, 1 and 2, hence 7 bytes. The size follows the mask
    // passed in, not the target's own, and leaves out the time stamp.
    mask.Words[0] = 0b1110;
    mask.Words[3] = 0x80000000u;  // beyond the channels present: no size
    EXPECT_EQ(t.GetRecSize(mask), 4 + 1 + 2);

    // The channel names are appended, so an entry already in the list has to stay in front of
    // them.
    QStringList names{QStringLiteral("kept")};
    SET_SenOfTarget(t, names);
    EXPECT_EQ(names.join(u'|').toStdString(), "kept|Temperatur|Relativdruck|Leitfähigkeit|Pegel");
    QStringList none;
    SET_SenOfTarget(TVLTarget(), none);
    EXPECT_TRUE(none.isEmpty());
}

TEST(VLTarget, RecordedChannels)
{
    TVLTarget t;
    for (int i = 0; i < 4; ++i)
        AddChannel(t, 48);
    Record(t, {0, 2});
    EXPECT_EQ(t.GetNumOfRecSensors(), 2);
    // The offset counts recorded values, not bytes: channel 2 is the second recorded one and gets
    // 1, although each value takes two bytes. Channels that are not recorded get -1.
    EXPECT_EQ(t.SEN[0].iValueOffset, 0);
    EXPECT_EQ(t.SEN[1].iValueOffset, -1);
    EXPECT_EQ(t.SEN[2].iValueOffset, 1);
    EXPECT_EQ(t.SEN[3].iValueOffset, -1);

    struct Row { int from, next; };
    // The search starts behind the given index and wraps round, so 2 leads back to 0. The start
    // need not be recorded (1 leads to 2), and an index outside the channels gives the first
    // recorded one.
    for (const Row& r : {Row{-1, 0}, Row{0, 2}, Row{1, 2}, Row{2, 0}, Row{3, 0}, Row{50, 0}, Row{-100, 0}})
        EXPECT_EQ(t.GetNextRecSensor(r.from), r.next) << r.from;
    // A single recorded channel is its own successor, so the search has to come full circle and
    // include its starting point.
    Record(t, {3});
    EXPECT_EQ(t.GetNextRecSensor(3), 3);

    // Nothing recorded: no next channel instead of an endless search.
    Record(t, {});
    EXPECT_EQ(t.GetNextRecSensor(0), -1);
    EXPECT_EQ(TVLTarget().GetNextRecSensor(0), -1);
}

// The ninth insertion is dropped without overwriting anything: slot 7 still has serial 0x107 from
// the eighth.
TEST(VLTarget, InsertSenPrbKeepsEightChannels)
{
    TVLTarget t;
    for (int i = 0; i < 9; ++i)
        AddChannel(t, 48);
    EXPECT_EQ(t.iNumOfSen, 8);
    EXPECT_EQ(t.SEN[7].iSerialID, 0x107);
    EXPECT_EQ(t.SEN[7].GetTarget(), &t);
    // Clearing empties the channels but must keep their pointer back to the owning target, which
    // is checked again below.
    t.Clear();
    EXPECT_EQ(t.iNumOfSen, 0);
    EXPECT_EQ(t.SEN[0].iSensorID, 0);
    EXPECT_EQ(t.SEN[0].GetTarget(), &t);
}

TEST_F(VLTargetDensity, ClearingResetsTheSetUp)
{
    TVLTarget t;
    t.READ.INFO.iMediaDensity = 1025000;
    t.READ.INFO.iROKUnit = 33;
    t.READ.INFO.iAngle = 120;
    t.READ.CTRL[5].Start = 77;
    t.READ.CTRL[5].TABLE.NumOfItem = 3;
    t.READ.ALARM.PulseWidth = 10;
    t.MAIN.iTypeID = 9;
    t.MAIN.iDate = 0x1234;
    t.READ.iOptions = 6;
    // Set away from the default, so that the reset of this global by ClearTargetData becomes
    // visible.
    DENSITY = 1100000;
    t.ClearTargetData(t.READ);
    EXPECT_EQ(t.READ.INFO.iMediaDensity, 999800);
    EXPECT_EQ(DENSITY, DENSITY_DEFAULT);
    EXPECT_EQ(t.READ.INFO.iROKUnit, 0);
    EXPECT_EQ(t.READ.INFO.iAngle, 0);
    EXPECT_EQ(t.READ.CTRL[5].Start, 0u);
    EXPECT_EQ(t.READ.CTRL[5].TABLE.NumOfItem, 0);
    // Not everything is cleared to zero: the pulse width goes back to 6000, as the density above
    // goes back to 999800.
    EXPECT_EQ(t.READ.ALARM.PulseWidth, 6000);
    EXPECT_EQ(t.MAIN.iTypeID, 0);
    EXPECT_EQ(t.MAIN.iDate, 0x1234);  // kept
    EXPECT_EQ(t.READ.iOptions, 6u);   // kept
}

// A stop of 0x7FFFFFFF is an open end. It is closed one second before the next program's start,
// 500 - 1 = 499, unless that start is 0. A start of 0 in the first program becomes the time of the
// first record, even when the count is 0; the second program keeps its 0.
TEST(VLTarget, ControlProgramTimes)
{
    struct Row {
        const char* what;
        int n;
        std::vector<std::pair<quint32, quint32>> startStop;
        quint32 first;
        std::vector<std::pair<quint32, quint32>> effective;
    };
    const Row rows[] = {
        {"open end meets the next start", 2, {{100, 0x7FFFFFFF}, {500, 900}}, 1, {{100, 499}, {500, 900}}},
        {"closed end stays", 2, {{100, 300}, {500, 900}}, 1, {{100, 300}, {500, 900}}},
        {"next starts at once", 2, {{100, 0x7FFFFFFF}, {0, 900}}, 1, {{100, 0x7FFFFFFF}, {0, 900}}},
        {"immediate start takes the first record", 1, {{0, 300}}, 4242, {{4242, 300}}},
        {"no programs", 0, {{0, 0}}, 4242, {{4242, 0}}},
        {"count beyond the program table", 60, {{10, 20}}, 1, {{10, 20}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TVLTarget t;
        t.READ.iNumOfCtrl = quint16(r.n);
        t.Time.iFirst = r.first;
        for (size_t i = 0; i < r.startStop.size(); ++i) {
            t.READ.CTRL[i].Start = r.startStop[i].first;
            t.READ.CTRL[i].Stop = r.startStop[i].second;
        }
        t.CalculateCtrlTimes();
        for (size_t i = 0; i < r.effective.size(); ++i) {
            EXPECT_EQ(t.READ.CTRL[i].StartIs, r.effective[i].first) << i;
            EXPECT_EQ(t.READ.CTRL[i].StopIs, r.effective[i].second) << i;
        }
    }
}

// A record is the time, low byte first, followed by the recorded values in channel order without
// padding. A word in a 4-byte channel is extended with zeros, so 0xFFF0 becomes F0 FF 00 00.
TEST(VLTarget, RecordsArePackedByValueSize)
{
    struct Row {
        const char* what;
        std::vector<quint8> sizes;
        std::vector<int> recorded;
        std::vector<quint16> values;
        const char* hex;
    };
    const Row rows[] = {
        {"two words", {2, 2}, {0, 1}, {0x1234, 0xFFF0}, "78 56 34 12 34 12 F0 FF"},
        {"byte, word, long", {1, 2, 4}, {0, 1, 2}, {0x00AB, 0x0102, 0xFFF0}, "78 56 34 12 AB 02 01 F0 FF 00 00"},
        {"unrecorded channel takes no room", {2, 1, 2}, {0, 2}, {7, 9}, "78 56 34 12 07 00 09 00"},
        {"no channel recorded", {2}, {}, {}, "78 56 34 12"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TVLTarget t;
        for (quint8 s : r.sizes)
            AddChannel(t, 48, s);
        Record(t, r.recorded);
        TRecBuffer in;
        in.Time = 0x12345678;
        // Value is indexed by recorded channel, not by channel number: with channels 0 and 2
        // recorded, channel 2's value is in Value[1].
        for (size_t k = 0; k < r.values.size(); ++k)
            in.Value[k] = r.values[k];
        const QByteArray expected = VLTest_FromHex(r.hex);
        EXPECT_EQ(t.GetRecSize(t.READ.MASK) + 4, expected.size());

        // The buffer is larger than the records and filled with 0x55, so a returned length that is
        // too long shows up as 55 in the comparison.
        QByteArray bin(32, '\x55');
        const qsizetype n = t.RecBufferToBin(bin.data(), bin.size(), in);
        EXPECT_EQ(VLTest_Hex(bin.left(n)), VLTest_Hex(expected));

        TRecBuffer out;
        t.BinToRecBuffer(expected.constData(), expected.size(), out);
        EXPECT_EQ(out.Time, in.Time);
        for (size_t k = 0; k < r.values.size(); ++k)
            EXPECT_EQ(out.Value[k], in.Value[k]) << k;
    }
}

// With sizes 2, 4 and 1 the fields end at bytes 6, 10 and 11, behind the time at 4. A field cut
// short counts as missing: at 8 bytes the first value is still 0x10, but the second has only two
// of its four bytes and reads as ERR_VALUE.
TEST(VLTarget, ShortRecordsNeverReadOrWritePastTheirEnd)
{
    TVLTarget t;
    AddChannel(t, 48, 2);
    AddChannel(t, 48, 4);
    AddChannel(t, 48, 1);
    Record(t, {0, 1, 2});
    const QByteArray full = VLTest_FromHex("01 00 00 80 10 00 20 00 00 00 30");
    for (int len = 0; len <= full.size(); ++len) {
        SCOPED_TRACE(len);
        // A copy of exactly len bytes, so that the sanitizer sees any read beyond it.
        std::vector<char> part(full.begin(), full.begin() + len);
        TRecBuffer out;
        t.BinToRecBuffer(part.data(), qsizetype(part.size()), out);
        EXPECT_EQ(out.Time, len >= 4 ? 0x80000001u : 0u);
        EXPECT_EQ(out.Value[0], len >= 6 ? 0x10 : ERR_VALUE);
        EXPECT_EQ(out.Value[1], len >= 10 ? 0x20 : ERR_VALUE);
        EXPECT_EQ(out.Value[2], len >= 11 ? 0x30 : ERR_VALUE);

        TRecBuffer in;
        in.Value[0] = 1;
        in.Value[1] = 2;
        in.Value[2] = 3;
        // Sized to exactly len, so that a write beyond it would be seen as well.
        std::vector<char> target(size_t(len), '\0');
        EXPECT_LE(t.RecBufferToBin(target.data(), len, in), len);
    }
    // A 4-byte value beyond a word marks an error rather than wrapping round.
    const QByteArray big = VLTest_FromHex("00 00 00 00 10 00 00 00 01 00 30");
    TRecBuffer out;
    // The four bytes 00 00 01 00 are 65536, whose low word alone would pass for a plausible 0.
    t.BinToRecBuffer(big.constData(), big.size(), out);
    EXPECT_EQ(out.Value[1], 0xFFFF);
}

// Covers channel counts from 0 to 8 and value sizes from 0 to 5, including sizes the packing tests
// do not use, with mask bits set for channels that do not exist. The fixed seed makes a failing
// round repeatable.
TEST(VLTarget, RandomRecordsStayWithinTheirBuffers)
{
    std::mt19937 rng(5);
    for (int round = 0; round < 2000; ++round) {
        TVLTarget t;
        const int n = int(rng() % 9);
        for (int i = 0; i < n; ++i)
            AddChannel(t, 48, quint8(rng() % 6));
        for (int w = 0; w < 4; ++w)
            t.READ.MASK.Words[w] = rng();
        t.AssignRecStatusToSen();
        std::vector<char> rec(rng() % 40);
        for (char& c : rec)
            c = char(rng());
        TRecBuffer buf;
        t.BinToRecBuffer(rec.data(), qsizetype(rec.size()), buf);
        EXPECT_LE(t.RecBufferToBin(rec.data(), qsizetype(rec.size()), buf), qsizetype(rec.size()));
    }
}

// An entry is identified by sensor and mode together: both main entries have sensor 1 and differ
// only in mode. Deleting an index outside the list has to leave it unchanged.
TEST(VLGraphDesktopVLL, MainAndInitLists)
{
    TVLGraphDesktopVLL g;
    TVLGraphElemVLL e;
    e.iSensorIdx = 1;
    e.iModeID = 0;
    g.AddToMainList(e);
    e.iModeID = 2;
    g.AddToMainList(e);
    e.iSensorIdx = 3;
    g.AddToInitList(e);
    e.iSensorIdx = 9;  // the list keeps its own copy
    EXPECT_EQ(g.GetNumOfItems(), 2);
    EXPECT_TRUE(g.FindInMainList(1, 0));
    EXPECT_TRUE(g.FindInMainList(1, 2));
    EXPECT_FALSE(g.FindInMainList(1, 3));
    EXPECT_FALSE(g.FindInMainList(3, 2));  // only the main list is searched
    EXPECT_EQ(g.InitList().at(0).iSensorIdx, 3);
    g.Delete(5);
    g.Delete(-1);
    EXPECT_EQ(g.GetNumOfItems(), 2);
    g.Delete(0);
    EXPECT_FALSE(g.FindInMainList(1, 0));
    EXPECT_TRUE(g.FindInMainList(1, 2));
    g.ClearMainList();
    g.ClearInitList();
    EXPECT_EQ(g.GetNumOfItems(), 0);
    EXPECT_TRUE(g.InitList().isEmpty());
}
