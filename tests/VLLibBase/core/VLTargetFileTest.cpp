#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <random>

#include "VLFileIO.h"
#include "VLMessageService.h"
#include "VLFileTools.h"
#include "VLTarget.h"
#include "VLTestFileReads.h"
#include "VLTestHome.h"
#include "VLTestSupport.h"
#include "VLValue.h"

namespace {

qint32 I32At(const QByteArray& b, int ofs)
{
    return qFromLittleEndian<qint32>(b.constData() + ofs);
}

// A probe with a pressure channel, a temperature channel, two analog inputs (one shown
// as depth to water, one plain with a second parameter) and a 1-byte conductivity
// channel; the site data on the WRITE side as the writer takes it.
void MakeFixture(TVLTarget& t)
{
    t.Clear();
    t.MAIN.iTypeID = 8;
    t.MAIN.iTypeIDAdd = 16;
    t.iDataOptions = 1;
    t.WRITE.MASK.Words[0] = 0b11011;
    t.WRITE.iBase = 0x01020304;
    t.WRITE.iBaseON = 0x0A0B0C0D;
    t.WRITE.iOptions = 0x06;
    t.WRITE.sName = "BRUNNEN 7";
    TInfo& info = t.WRITE.INFO;
    info.dGOKInBaseUnit = 12340;
    info.dROKInBaseUnit = 56780;
    info.iGOKUnit = 33;
    info.iROKUnit = 34;
    info.iAngle = 150;
    info.iMediaDensity = 1002000;
    info.sTSName = "MESSFELD \xC4LTERN";  // Ä in Windows-1252
    info.sMPName = "GWM 12";

    t.InsertSenPrb(20, 16, 18, 2, 0x1111, 0, 0, 0x1A0F, 0x1B01, 60000, 0, 200, false);
    t.InsertSenPrb(20, 48, 48, 2, 0x2222, 0, 1, 0, 0, 50000, -5000, 45000, false);
    t.InsertSenPrb(31, 225, 152, 2, 0x3333, 0x80, 0, 0, 0, 10000, 4000, 20000, false);
    t.InsertSenPrb(31, 232, 145, 4, 0x4444, 0, 0, 0, 0, 10000, 0, 5000, false);
    t.InsertSenPrb(22, 64, 64, 1, 0x5555, 0, 0, 0, 0, 250, 0, 2500000, false);

    TSensor& p = t.SEN[0];
    p.READ.CALC.iUnitID[0] = 33;
    p.READ.CALC.iUnitID[1] = 33;
    p.READ.CALC.iParam[0] = 1500;
    p.READ.CALC.iParam[1] = -200;
    p.READ.OUTPUT.Init(36, 0, 7, 2, 0);
    p.READ.ALIAS.sAlias = "Pegel oben";

    t.SEN[1].READ.OUTPUT.Init(51, 0, 5, 3, 0);

    TSensor& a = t.SEN[2];
    a.READ.OUTPUT.Init(153, 0, 9, 2, 0);
    a.READ.OUTPUT.bIsAbstich = true;
    a.READ.ALIAS.sAlias = "Durchfluss";
    a.READ.ALIAS.sAliasUnit = "m3/h";
    a.READ.ALIAS.dAliasMin = 4.0;
    a.READ.ALIAS.dAliasMax = 20.0;
    a.READ.PARAM.InitONEandTWO(2.5, 7.25);

    TSensor& v = t.SEN[3];
    v.READ.OUTPUT.Init(148, 0, 5, 1, 0);
    v.READ.ALIAS.dAliasMin = -1.5;
    v.READ.ALIAS.dAliasMax = 2097.151;  // beyond 2^21 thousandths: float noise on the way back
    v.READ.PARAM.InitONEandTWO(0.125, 3.5);

    t.SEN[4].READ.OUTPUT.Init(67, 0, 6, 0, 0);
}

// The three blocks behind the header, as the file holds them.
QByteArray Blocks(const TVLTarget& t)
{
    QByteArray b = t.MakeMainBlock() + t.MakeInfoBlock();
    for (int i = 0; i < t.iNumOfSen; ++i)
        b += t.MakeSensorBlock(i);
    return b;
}

// Reads the blocks into the READ side, then takes it as the WRITE side, as a program
// does that writes a device file again from one it has read.
void ReadBack(TVLTarget& t, const QByteArray& b, int numOfSen)
{
    t.Clear();
    t.ReadMainBlock(b.mid(0, DEVFILE_MAIN_SIZE));
    t.ReadInfoBlock(b.mid(DEVFILE_MAIN_SIZE, DEVFILE_INFO_SIZE));
    for (int i = 0; i < numOfSen; ++i)
        t.ReadSensorBlock(i, b.mid(DEVFILE_MAIN_SIZE + DEVFILE_INFO_SIZE + DEVFILE_SENSOR_SIZE * i,
                                   DEVFILE_SENSOR_SIZE));
    t.iNumOfSen = quint16(numOfSen);
    t.WRITE = t.READ;
}

class VLTargetFile : public testing::Test {
protected:
    void SetUp() override { saved = DENSITY; }
    void TearDown() override { DENSITY = saved; }
    double saved = 0;
};

}  // namespace

TEST_F(VLTargetFile, BlocksRoundTripByteIdentical)
{
    TVLTarget t;
    MakeFixture(t);
    const QByteArray first = Blocks(t);
    TVLTarget back;
    ReadBack(back, first, t.iNumOfSen);
    EXPECT_EQ(VLTest_Hex(Blocks(back)), VLTest_Hex(first));
}

TEST_F(VLTargetFile, BlocksReadIntoTheExpectedFields)
{
    TVLTarget t;
    MakeFixture(t);
    const QByteArray b = Blocks(t);
    EXPECT_EQ(VLTest_Hex(b.left(DEVFILE_MAIN_SIZE)),
              "1B 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 04 03 02 01 0D 0C 0B 0A 06 01 00 00 00 00 08 10");

    TVLTarget r;
    ReadBack(r, b, t.iNumOfSen);
    EXPECT_EQ(r.READ.MASK.Words[0], 0b11011u);
    EXPECT_EQ(r.READ.iOptions, 6u);
    EXPECT_EQ(r.iDataOptions, 1);
    EXPECT_EQ(r.MAIN.iTypeID, 8);
    EXPECT_EQ(r.MAIN.iTypeIDAdd, 16);
    const TInfo& info = r.READ.INFO;
    EXPECT_EQ(info.iGOK, 1234);  // mm, as the unit byte 33 says
    EXPECT_EQ(info.iROK, 568);   // 5678 mm in cm, as the unit byte 34 says
    EXPECT_DOUBLE_EQ(info.dGOKInBaseUnit, 12340);
    EXPECT_DOUBLE_EQ(info.dROKInBaseUnit, 56780);
    EXPECT_EQ(info.iGOKUnit, 33);
    EXPECT_EQ(info.iROKUnit, 34);
    EXPECT_DOUBLE_EQ(info.dAngle, 1.5);
    EXPECT_EQ(info.iMediaDensity, 1002000);
    EXPECT_EQ(info.sTSName, QByteArray("MESSFELD \xC4LTERN"));
    EXPECT_EQ(info.sMPName, QByteArray("GWM 12"));
    EXPECT_EQ(r.READ.sName, QByteArray("BRUNNEN 7"));

    const TSensor& p = r.SEN[0];
    EXPECT_EQ(p.iSensorID, 16);
    EXPECT_EQ(p.iSerialID, 0x1111);
    EXPECT_EQ(p.iBaseCalDate, 0x1A0F);
    EXPECT_EQ(p.iUserCalDate, 0x1B01);
    EXPECT_EQ(p.iDigits, 60000u);
    EXPECT_EQ(p.iRangeMax, 200);
    EXPECT_EQ(p.READ.ALIAS.sAlias, QByteArray("Pegel oben"));
    EXPECT_EQ(p.READ.OUTPUT.iUnitID, 36);
    EXPECT_EQ(p.READ.OUTPUT.iLen, 7);
    EXPECT_EQ(p.READ.OUTPUT.iPrec, 2);
    EXPECT_TRUE(p.IsCalcDefined());
    EXPECT_DOUBLE_EQ(p.READ.PARAM.dParamONEbase, 15000);
    EXPECT_DOUBLE_EQ(p.READ.PARAM.dParamTWObase, -2000);

    const TSensor& a = r.SEN[2];
    EXPECT_TRUE(a.bAI420Adjust);
    EXPECT_TRUE(a.READ.OUTPUT.bIsAbstich);
    EXPECT_EQ(a.READ.OUTPUT.iLen, 9);
    EXPECT_EQ(a.READ.ALIAS.sAlias, QByteArray("Durchfluss"));
    EXPECT_EQ(a.READ.ALIAS.sAliasUnit, QByteArray("m3/h"));
    EXPECT_DOUBLE_EQ(a.READ.ALIAS.dAliasMin, 4.0);
    EXPECT_DOUBLE_EQ(a.READ.ALIAS.dAliasMax, 20.0);
    EXPECT_DOUBLE_EQ(a.READ.PARAM.dParamONEbase, 2.5);
    EXPECT_DOUBLE_EQ(a.READ.PARAM.dParamTWObase, 7.25);

    // A plain analog input reads its second parameter back as it was written.
    EXPECT_DOUBLE_EQ(r.SEN[3].READ.PARAM.dParamTWObase, 3.5);
    EXPECT_EQ(r.SEN[4].iSize, 1);
}

TEST(VLTargetFileBlocks, AnalogChannelBlock)
{
    TVLTarget t;
    t.InsertSenPrb(31, 225, 152, 2, 1, 0, 0, 0, 0, 10000, 4000, 20000, false);
    TSensor& a = t.SEN[0];
    a.READ.ALIAS.dAliasMin = 4.0;
    a.READ.ALIAS.dAliasMax = 20.0;
    a.READ.ALIAS.sAliasUnit = "mmmmmmm";  // cut to 5
    a.READ.ALIAS.sAlias = "0123456789ABCDEFGH";  // cut to 15
    a.READ.PARAM.InitONEandTWO(2147483.648, std::nan(""));
    const QByteArray b = t.MakeSensorBlock(0);
    ASSERT_EQ(b.size(), 64);
    EXPECT_EQ(I32At(b, 41), 4000);
    EXPECT_EQ(I32At(b, 45), 20000);
    EXPECT_EQ(I32At(b, 24), 2147483647);
    EXPECT_EQ(I32At(b, 28), 2147483647);
    EXPECT_EQ(quint8(b[32]), 4);
    EXPECT_EQ(quint8(b[33]), 4);
    EXPECT_EQ(b.mid(36, 5), QByteArray("mmmmm"));
    EXPECT_EQ(b.mid(49, 15), QByteArray("0123456789ABCDE"));

    // Truncation, not rounding, for values that are no integer in thousandths.
    a.READ.PARAM.InitONEandTWO(1.0009, -1.0009);
    const QByteArray c = t.MakeSensorBlock(0);
    EXPECT_EQ(I32At(c, 24), 1000);
    EXPECT_EQ(I32At(c, 28), -1000);
    a.READ.PARAM.InitONEandTWO(-1e12, 0);
    EXPECT_EQ(I32At(t.MakeSensorBlock(0), 24), -2147483647 - 1);
}

TEST(VLTargetFileBlocks, PlainChannelBlock)
{
    TVLTarget t;
    t.InsertSenPrb(20, 48, 48, 2, 0xBEEF, 3, 4, 5, 6, 7, -8, 9, false);
    TSensor& s = t.SEN[0];
    s.READ.OUTPUT.Init(51, 0, 15, 7, 0);
    s.READ.OUTPUT.bIsAbstich = true;
    s.READ.ALIAS.sAlias = "0123456789ABCDEFGH";
    const QByteArray b = t.MakeSensorBlock(0);
    EXPECT_EQ(VLTest_Hex(b.left(36)), "14 30 30 02 EF BE 03 04 05 00 06 00 07 00 00 00 F8 FF FF FF 09 00 00 00 "
                                      "00 00 00 00 00 00 00 00 00 00 33 FF");
    EXPECT_EQ(b.mid(36, 12), QByteArray(12, '\0'));
    EXPECT_EQ(b.mid(48, 16), QByteArray("0123456789ABCDEF"));
    // A slot beyond the channel arrays gives an empty block.
    EXPECT_EQ(t.MakeSensorBlock(8), QByteArray(64, '\0'));
    EXPECT_EQ(t.MakeSensorBlock(-1), QByteArray(64, '\0'));
}

TEST_F(VLTargetFile, InfoBlockAngleAndDensity)
{
    struct Row { quint16 angle; qint32 iAngle; double dAngle; };
    for (const Row& r : {Row{9000, 0, 0}, Row{8901, 0, 0}, Row{8900, 8900, 89.0}, Row{0, 0, 0}, Row{65535, 0, 0}}) {
        QByteArray info(DEVFILE_INFO_SIZE, '\0');
        qToLittleEndian<quint16>(r.angle, info.data() + 10);
        qToLittleEndian<qint32>(1025000, info.data() + 12);
        TVLTarget t;
        DENSITY = DENSITY_DEFAULT;
        t.ReadInfoBlock(info);
        EXPECT_EQ(t.READ.INFO.iAngle, r.iAngle) << r.angle;
        EXPECT_DOUBLE_EQ(t.READ.INFO.dAngle, r.dAngle) << r.angle;
        // The device read sets the process-wide density, and carries its own.
        EXPECT_EQ(DENSITY, 1025000.0);
        EXPECT_EQ(t.GetDensity(), 1025000.0);
    }
    // An implausible density falls back to the default.
    QByteArray info(DEVFILE_INFO_SIZE, '\0');
    TVLTarget t;
    t.ReadInfoBlock(info);
    EXPECT_EQ(t.GetDensity(), DENSITY_DEFAULT);
}

TEST_F(VLTargetFile, HeightsAgreeWithTheirUnitByteAfterARead)
{
    struct Row {
        quint8 unit;
        qint32 value;  // whole units of the byte's unit for 1234 mm in the file
    };
    const Row rows[] = {{32, 12340}, {33, 1234}, {34, 123}, {35, 12}, {36, 1}, {40, 49}, {41, 4}, {0, 1234}, {16, 1234}};
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.unit));
        QByteArray block(DEVFILE_INFO_SIZE, '\0');
        qToLittleEndian<qint32>(1234, block.data() + 0);
        qToLittleEndian<qint32>(1234, block.data() + 4);
        block[8] = char(r.unit);
        block[9] = char(r.unit);
        TVLTarget t;
        t.ReadInfoBlock(block);
        const TInfo& info = t.READ.INFO;
        EXPECT_EQ(info.iGOK, r.value);
        EXPECT_EQ(info.iROK, r.value);
        EXPECT_EQ(info.iGOKUnit, r.unit);
        // The exact height stays beside it, and the file is written back unchanged.
        EXPECT_DOUBLE_EQ(info.dGOKInBaseUnit, 12340);
        EXPECT_DOUBLE_EQ(info.GetGOK(UNIT_ID_LVL_M), 1.234);
        t.WRITE.INFO = info;
        EXPECT_EQ(VLTest_Hex(t.MakeInfoBlock().left(10)), VLTest_Hex(block.left(10)));
        if (r.unit >= 32 && r.unit <= 36) {
            // What a probe would be sent from the model means the same height.
            EXPECT_NEAR(VALUE_SensorValToBaseVal(info.iGOKUnit, info.iGOK), info.dGOKInBaseUnit,
                        VALUE_SensorValToBaseVal(info.iGOKUnit, 1) / 2);
        }
    }
}

TEST_F(VLTargetFile, EnteredHeightsAreRoundedNeverTruncated)
{
    TVLTarget t;
    TInfo& info = t.WRITE.INFO;
    info.iGOKUnit = UNIT_ID_LVL_CM;
    info.SetGOK(0.29, UNIT_ID_LVL_M);
    info.SetROK(101.2346, UNIT_ID_LVL_M);
    EXPECT_EQ(info.iGOKUnit, UNIT_ID_LVL_MM10);
    EXPECT_EQ(info.iGOK, 2900);
    EXPECT_DOUBLE_EQ(info.dGOKInBaseUnit, 2900);
    EXPECT_EQ(info.iROK, 1012346);
    EXPECT_EQ(info.iROKUnit, UNIT_ID_LVL_MM10);
    const QByteArray block = t.MakeInfoBlock();
    EXPECT_EQ(I32At(block, 0), 290);  // mm in the file: 289 when truncated
    EXPECT_EQ(I32At(block, 4), 101235);
    TVLTarget back;
    back.ReadInfoBlock(block);
    EXPECT_EQ(back.READ.INFO.iGOK, 2900);
    EXPECT_DOUBLE_EQ(back.READ.INFO.GetGOK(UNIT_ID_LVL_M), 0.29);
    EXPECT_DOUBLE_EQ(back.READ.INFO.GetROK(UNIT_ID_LVL_CM), 10123.5);
}

TEST_F(VLTargetFile, NamesAreReadInUpperCase)
{
    QByteArray info(DEVFILE_INFO_SIZE, '\0');
    info.replace(16, 10, "feld \xe4\xf6\xfc\xdf");
    info.replace(48, 10, "gwm \xe4 12ab");
    info.replace(80, 16, "brunnen-7 \xe4xyzAB");  // fills the field: no terminating zero
    TVLTarget t;
    t.ReadInfoBlock(info);
    EXPECT_EQ(t.READ.INFO.sTSName, QByteArray("FELD \xc4\xd6\xdc\xdf"));  // letters of the code page too
    EXPECT_EQ(t.READ.INFO.sMPName, QByteArray("GWM \xe4 12AB"));          // ASCII letters only
    EXPECT_EQ(t.READ.sName, QByteArray("BRUNNEN-7 \xe4XYZAB"));
}

TEST_F(VLTargetFile, ShortAndRandomBlocksNeverReadPastTheirEnd)
{
    TVLTarget ref;
    MakeFixture(ref);
    const QByteArray full = Blocks(ref);
    std::mt19937 rng(42);
    for (int round = 0; round < 3000; ++round) {
        QByteArray block = round % 2 ? full.mid(int(rng() % full.size())) : QByteArray();
        if (round % 2 == 0) {
            block.resize(int(rng() % 80));
            for (char& c : block)
                c = char(rng());
        }
        // Exact-size copies, so that the sanitizer sees any read past them.
        const int len = int(rng() % 70);
        const QByteArray part = block.left(len);
        TVLTarget t;
        t.ReadMainBlock(part);
        t.ReadInfoBlock(part);
        t.ReadSensorBlock(int(rng() % 12) - 2, part);
        t.iNumOfSen = quint16(rng() % 300);  // whatever a header claims
        (void)t.GetNextModeID(quint8(rng()), quint8(rng()));
        (void)t.GetRecSize(t.READ.MASK);
        t.AssignRecStatusToSen();
        t.AssignValueOfsToSen();
        t.ConvertSensorPARAMToOUTPUT();
        for (int i = -1; i < 10; ++i)
            (void)t.MakeSensorBlock(i);
        TRecBuffer buf;
        t.BinToRecBuffer(part.constData(), part.size(), buf);
    }
}

namespace {

// Two recorded channels of two bytes each: records of 8 bytes.
void TwoRecordedChannels(TVLTarget& t)
{
    t.InsertSenPrb(20, 32, 32, 2, 1, 0, 0, 0, 0, 10000, 0, 10000, false);
    t.InsertSenPrb(20, 48, 48, 2, 2, 0, 0, 0, 0, 10000, 0, 10000, false);
    t.READ.MASK.Words[0] = 0b11;
    t.AssignRecStatusToSen();
    t.READ.iRecSizeWithT = quint16(t.GetRecSize(t.READ.MASK) + 4);
}

// Writes records of the target's recorded channels: {time, values...} each.
QString WriteData(const QTemporaryDir& dir, const TVLTarget& t, const std::vector<std::vector<quint32>>& records,
                  const QByteArray& tail = QByteArray())
{
    const QString path = dir.filePath(QStringLiteral("DL1A2B03.QDL"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    for (const auto& r : records) {
        TRecBuffer buf;
        buf.Time = r[0];
        for (size_t k = 1; k < r.size(); ++k)
            buf.Value[k - 1] = quint16(r[k]);
        QByteArray bin(t.READ.iRecSizeWithT, '\0');
        EXPECT_EQ(t.RecBufferToBin(bin.data(), bin.size(), buf), bin.size());
        f.write(bin);
    }
    f.write(tail);
    return path;
}

}  // namespace

TEST(VLTargetMinMax, ScanOfADataFile)
{
    QTemporaryDir dir;
    TVLTarget t;
    t.InsertSenPrb(20, 32, 32, 2, 1, 0, 0, 0, 0, 10000, 0, 10000, false);
    t.InsertSenPrb(20, 48, 48, 1, 2, 0, 0, 0, 0, 250, 0, 250, false);
    t.InsertSenPrb(20, 64, 64, 2, 3, 0, 0, 0, 0, 10000, 0, 10000, false);
    t.READ.MASK.Words[0] = 0b011;
    t.AssignRecStatusToSen();
    t.READ.iRecSizeWithT = quint16(t.GetRecSize(t.READ.MASK) + 4);
    ASSERT_EQ(t.READ.iRecSizeWithT, 7);

    const QString path = WriteData(dir, t,
                                   {
                                       {100, 500, 20},
                                       {0x80000065u, 1, 1},  // marker: no measurement
                                       {200, 65520, 9},      // error value of channel 0
                                       {300, 400, 9},        // tie: the earlier record stays
                                       {400, 700, 30},
                                       {500, 700, 20},
                                   },
                                   QByteArray("\x01\x02\x03", 3));  // partial record
    t.FindMinAndMaxValues(path);
    EXPECT_EQ(t.SEN[0].MIN.Value, 400);
    EXPECT_EQ(t.SEN[0].MIN.Time, 300u);
    EXPECT_EQ(t.SEN[0].MAX.Value, 700);
    EXPECT_EQ(t.SEN[0].MAX.Time, 400u);
    EXPECT_EQ(t.SEN[1].MIN.Value, 9);
    EXPECT_EQ(t.SEN[1].MIN.Time, 200u);
    EXPECT_EQ(t.SEN[1].MAX.Value, 30);
    EXPECT_EQ(t.SEN[1].MAX.Time, 400u);
    EXPECT_EQ(t.SEN[2].MIN.Value, 65535);  // not recorded
    EXPECT_EQ(t.SEN[2].MAX.Value, 0);

    // Markers only, a missing file, or no record size: nothing found, nothing raised.
    const QString markers = WriteData(dir, t, {{0x80000001u, 5, 5}, {0x80000002u, 6, 6}});
    for (const QString& p : {markers, dir.filePath(QStringLiteral("missing.QDL"))}) {
        t.FindMinAndMaxValues(p);
        EXPECT_EQ(t.SEN[0].MIN.Value, 65535);
        EXPECT_EQ(t.SEN[0].MAX.Value, 0);
    }
    t.READ.iRecSizeWithT = 0;
    t.FindMinAndMaxValues(path);
    EXPECT_EQ(t.SEN[1].MAX.Value, 0);
}

namespace {

// The ranges of the first n channels that FindMinAndMaxValues finds in the file at path
// (holding bytes) are those of every record unpacked through the record layout.
void ExpectRangesAsTheRecordLayoutGives(TVLTarget& t, const QByteArray& bytes, const QString& path, int n)
{
    const int recSize = t.READ.iRecSizeWithT;
    std::array<TSensorLookUpData, TARGET_MAX_SEN> lo, hi;
    for (auto& m : lo)
        m = {0xFFFFFFFFu, 0xFFFF};
    for (qsizetype at = 0; at + recSize <= bytes.size(); at += recSize) {
        TRecBuffer buf;
        t.BinToRecBuffer(bytes.constData() + at, recSize, buf);
        if (buf.Time & 0x80000000u)
            continue;
        for (int k = 0; k < n; ++k) {
            const quint16 v = buf.Value[k];
            if (v >= ERR_VALUE)
                continue;
            if (v < lo[size_t(k)].Value)
                lo[size_t(k)] = {buf.Time, v};
            if (v > hi[size_t(k)].Value)
                hi[size_t(k)] = {buf.Time, v};
        }
    }
    t.FindMinAndMaxValues(path);
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(t.SEN[size_t(k)].MIN.Value, lo[size_t(k)].Value) << k;
        EXPECT_EQ(t.SEN[size_t(k)].MIN.Time, lo[size_t(k)].Time) << k;
        EXPECT_EQ(t.SEN[size_t(k)].MAX.Value, hi[size_t(k)].Value) << k;
        EXPECT_EQ(t.SEN[size_t(k)].MAX.Time, hi[size_t(k)].Time) << k;
    }
}

}  // namespace

// Channels of 2 bytes one after the other, the usual layout, pass side by side: for one
// to eight channels, records just long enough and with spare bytes behind the values,
// few and many records, values that repeat (the first record of a tie counts), error
// values and markers, the ranges are those of the record layout.
TEST(VLTargetMinMax, TwoByteChannelsSideBySideAsTheRecordsReadThem)
{
    QTemporaryDir dir;
    std::mt19937 rng(11);
    struct Row {
        int channels, spare, records;
    };
    for (const Row& r : {Row{1, 0, 3000}, Row{3, 0, 5}, Row{3, 5, 3000}, Row{8, 0, 20000}, Row{8, 3, 7},
                         Row{5, 0, 40000}}) {
        SCOPED_TRACE(testing::Message() << r.channels << " channels, " << r.spare << " spare, " << r.records);
        TVLTarget t;
        for (int i = 0; i < r.channels; ++i)
            t.InsertSenPrb(20, 32, 32, 2, quint16(i + 1), 0, 0, 0, 0, 10000, 0, 10000, false);
        t.READ.MASK.Words[0] = (1u << r.channels) - 1;
        t.AssignRecStatusToSen();
        const int recSize = t.GetRecSize(t.READ.MASK) + 4 + r.spare;
        t.READ.iRecSizeWithT = quint16(recSize);
        QByteArray bytes(qsizetype(r.records) * recSize, '\0');
        for (int i = 0; i < r.records; ++i) {
            char* rec = bytes.data() + qsizetype(i) * recSize;
            qToLittleEndian(quint32(1000 + i) | (rng() % 23 == 0 ? 0x80000000u : 0), rec);
            for (int k = 0; k < r.channels + r.spare / 2; ++k) {
                const quint32 roll = rng() % 100;
                // Few distinct values, now and then an error value or a word beyond it.
                const quint16 v = roll < 3 ? ERR_VALUE : roll < 5 ? 0xFFFF : quint16(100 + rng() % 50 + 1000 * k);
                qToLittleEndian(v, rec + 4 + 2 * k);
            }
        }
        const QString path = dir.filePath(QStringLiteral("LANES.QDL"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        ExpectRangesAsTheRecordLayoutGives(t, bytes, path, r.channels);
    }
}

// A file large enough to be scanned in pieces side by side gives the ranges of one
// pass: an extreme met again in a later piece keeps its first record, one in the middle
// of the file or only in its last records is found, one in a marker counts for nothing.
TEST(VLTargetMinMax, ALargeFileScannedInPiecesGivesTheRangesOfOnePass)
{
    QTemporaryDir dir;
    TVLTarget t;
    for (int i = 0; i < 3; ++i)
        t.InsertSenPrb(20, 32, 32, 2, quint16(i + 1), 0, 0, 0, 0, 10000, 0, 10000, false);
    t.READ.MASK.Words[0] = 0b111;
    t.AssignRecStatusToSen();
    const int recSize = t.GetRecSize(t.READ.MASK) + 4;
    t.READ.iRecSizeWithT = quint16(recSize);
    constexpr int RECORDS = 400000;
    QByteArray bytes(qsizetype(RECORDS) * recSize, '\0');
    auto put = [&](int i, quint32 time, quint16 a, quint16 b, quint16 c) {
        char* rec = bytes.data() + qsizetype(i) * recSize;
        qToLittleEndian(time, rec);
        qToLittleEndian(a, rec + 4);
        qToLittleEndian(b, rec + 6);
        qToLittleEndian(c, rec + 8);
    };
    for (int i = 0; i < RECORDS; ++i)
        put(i, quint32(1000 + i), quint16(500 + i % 97), quint16(2000 + i % 89), ERR_VALUE);
    put(150000, 151000, 7, 2000, ERR_VALUE);
    put(390000, 391000, 7, 2000, ERR_VALUE);
    put(100000, 101000 | 0x80000000u, 1, 9999, 1);
    put(260000, 261000, 600, 9999, ERR_VALUE);
    for (int i = RECORDS - 10; i < RECORDS; ++i)
        put(i, quint32(1000 + i), 550, 2050, quint16(40 + i % 7));
    const QString path = dir.filePath(QStringLiteral("LARGE.QDL"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    ExpectRangesAsTheRecordLayoutGives(t, bytes, path, 3);
    EXPECT_EQ(t.SEN[0].MIN.Time, 151000u);
    EXPECT_EQ(t.SEN[1].MAX.Time, 261000u);
    EXPECT_EQ(t.SEN[2].MIN.Value, 40);
}

// The ranges of a file are kept while it stays the same; every change of the file (new
// contents of the same size, records added, another file) or of the record layout
// gives the ranges of what is there now.
TEST(VLTargetMinMax, AChangedFileOrLayoutIsScannedAgain)
{
    QTemporaryDir dir;
    TVLTarget t;
    TwoRecordedChannels(t);
    auto expectRanges = [&](quint16 lo0, quint16 hi0, quint16 lo1, quint16 hi1) {
        EXPECT_EQ(t.SEN[0].MIN.Value, lo0);
        EXPECT_EQ(t.SEN[0].MAX.Value, hi0);
        EXPECT_EQ(t.SEN[1].MIN.Value, lo1);
        EXPECT_EQ(t.SEN[1].MAX.Value, hi1);
    };
    auto setTime = [](const QString& path, int seconds) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 3, 1), QTime(12, 0)).addSecs(seconds),
                                  QFileDevice::FileModificationTime));
    };

    const QString path = WriteData(dir, t, {{100, 500, 20}, {200, 700, 30}});
    setTime(path, 0);
    t.FindMinAndMaxValues(path);
    expectRanges(500, 700, 20, 30);
    // The same file again: the same ranges and times, also after they were cleared.
    for (TSensor& s : t.SEN)
        s.ClearMinAndMax();
    t.FindMinAndMaxValues(path);
    expectRanges(500, 700, 20, 30);
    EXPECT_EQ(t.SEN[0].MAX.Time, 200u);

    // Rewritten in place with other values of the same size.
    WriteData(dir, t, {{100, 300, 10}, {200, 900, 40}});
    setTime(path, 60);
    t.FindMinAndMaxValues(path);
    expectRanges(300, 900, 10, 40);

    // A record added.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        TRecBuffer buf;
        buf.Time = 300;
        buf.Value[0] = 50;
        buf.Value[1] = 90;
        QByteArray bin(t.READ.iRecSizeWithT, '\0');
        t.RecBufferToBin(bin.data(), bin.size(), buf);
        f.write(bin);
    }
    t.FindMinAndMaxValues(path);
    expectRanges(50, 900, 10, 90);
    EXPECT_EQ(t.SEN[0].MIN.Time, 300u);

    // The first channel no longer recorded, the record size kept: the second channel's
    // value is now the first word behind the time.
    t.READ.MASK.Words[0] = 0b10;
    t.AssignRecStatusToSen();
    t.FindMinAndMaxValues(path);
    expectRanges(65535, 0, 50, 900);

    // A missing file keeps nothing of the former one.
    t.FindMinAndMaxValues(dir.filePath(QStringLiteral("missing.QDL")));
    EXPECT_EQ(t.SEN[1].MIN.Value, 65535);
    EXPECT_EQ(t.SEN[1].MAX.Value, 0);
}

// Validation at load gathers the ranges in its own read: a clean file is read once and
// gives what a scan of it gives; a dirty one is cleaned and gives the ranges of what the
// cleaning left, never a value of a record moved to the side file.
// A record size that the recorded channels cannot give (6 bytes where two channels of
// two bytes make 8) cuts every record at the wrong place: the data file is only read,
// never rewritten, and nothing goes to a side file.
TEST(VLTargetMinMax, ARecordSizeThatDoesNotFitTheChannelsLeavesTheFileAsItIs)
{
    constexpr quint32 T = 833630400u;
    QTemporaryDir dir;
    TVLTarget t;
    TwoRecordedChannels(t);
    ASSERT_EQ(t.READ.iRecSizeWithT, 8);
    EXPECT_TRUE(t.RecSizeFits());
    std::vector<std::vector<quint32>> recs;
    for (quint32 i = 0; i < 336; ++i)
        recs.push_back({T + 900 * i, 500 + i, 20});
    const QString path = WriteData(dir, t, recs);
    const QByteArray sound = TVLTestHome::ReadFile(path);
    ASSERT_EQ(sound.size(), 2688);
    for (const int size : {6, 10, 12}) {
        SCOPED_TRACE(size);
        t.READ.iRecSizeWithT = quint16(size);
        EXPECT_FALSE(t.RecSizeFits());
        EXPECT_EQ(t.ValidateAndFindMinAndMaxValues(path), 0);
        EXPECT_EQ(TVLTestHome::ReadFile(path), sound);
        EXPECT_FALSE(QFile::exists(RejectFilePath(path)));
    }
    // Nothing recorded: nothing to tell by.
    t.READ.MASK.Words[0] = 0;
    t.AssignRecStatusToSen();
    EXPECT_TRUE(t.RecSizeFits());
}

TEST(VLTargetMinMax, ValidationGivesTheRangesOfTheFileItLeaves)
{
    auto setup = TwoRecordedChannels;
    auto expectSame = [](const TVLTarget& a, const TVLTarget& b) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(a.SEN[size_t(k)].MIN.Value, b.SEN[size_t(k)].MIN.Value) << k;
            EXPECT_EQ(a.SEN[size_t(k)].MIN.Time, b.SEN[size_t(k)].MIN.Time) << k;
            EXPECT_EQ(a.SEN[size_t(k)].MAX.Value, b.SEN[size_t(k)].MAX.Value) << k;
            EXPECT_EQ(a.SEN[size_t(k)].MAX.Time, b.SEN[size_t(k)].MAX.Time) << k;
        }
    };
    constexpr quint32 T = 833630400u;
    QTemporaryDir dir;
    TVLTarget t, scanned;
    setup(t);
    setup(scanned);

    // Clean, with a marker and a partial record at the end.
    const QString path = WriteData(dir, t, {{T, 500, 20}, {T + 60, 700, 30}, {0x80000000u | (T + 90), 1, 1}},
                                   QByteArray("\x01\x02", 2));
    const QByteArray clean = TVLTestHome::ReadFile(path);
    {
        TVLTestFileReads reads;
        EXPECT_EQ(t.ValidateAndFindMinAndMaxValues(path), 0);
        t.FindMinAndMaxValues(path);
        EXPECT_EQ(reads.Opens(path), 1);
    }
    EXPECT_EQ(TVLTestHome::ReadFile(path), clean);
    scanned.FindMinAndMaxValues(path);
    expectSame(t, scanned);
    EXPECT_EQ(t.SEN[0].MAX.Value, 700);

    // A record out of time order holds the lowest values: it goes to the side file, and
    // the ranges are those of the cleaned file.
    WriteData(dir, t, {{T, 500, 20}, {T + 60, 700, 30}, {T + 30, 100, 5}, {T + 120, 400, 9}});
    EXPECT_EQ(t.ValidateAndFindMinAndMaxValues(path), 1);
    EXPECT_TRUE(QFile::exists(RejectFilePath(path)));
    EXPECT_EQ(TVLTestHome::ReadFile(path).size(), 3 * t.READ.iRecSizeWithT);
    scanned.FindMinAndMaxValues(path);
    expectSame(t, scanned);
    EXPECT_EQ(t.SEN[0].MIN.Value, 400);
    EXPECT_EQ(t.SEN[0].MIN.Time, T + 120);
    EXPECT_EQ(t.SEN[1].MIN.Value, 9);
    {
        // What the cleaned file gave is kept for it.
        TVLTestFileReads reads;
        t.FindMinAndMaxValues(path);
        EXPECT_EQ(reads.Opens(path), 0);
    }
    expectSame(t, scanned);

    // None passes: the file stays as it is and its ranges are read from it.
    WriteData(dir, t, {{100, 500, 20}, {200, 700, 30}});
    EXPECT_EQ(t.ValidateAndFindMinAndMaxValues(path), 2);
    scanned.FindMinAndMaxValues(path);
    expectSame(t, scanned);
    EXPECT_EQ(t.SEN[0].MAX.Value, 700);

    // A missing file: nothing found.
    EXPECT_EQ(t.ValidateAndFindMinAndMaxValues(dir.filePath(QStringLiteral("missing.QDL"))), 0);
    EXPECT_EQ(t.SEN[0].MIN.Value, 65535);
    EXPECT_EQ(t.SEN[0].MAX.Value, 0);
}

TEST(VLTargetMinMax, EveryWidthTheAdjustedInputAndAShortRecordAsTheRecordsReadThem)
{
    QTemporaryDir dir;
    TVLTarget t;
    t.InsertSenPrb(20, 32, 32, 2, 1, 0, 0, 0, 0, 10000, 0, 10000, false);
    t.InsertSenPrb(20, 48, 48, 1, 2, 0, 0, 0, 0, 250, 0, 250, false);
    t.InsertSenPrb(20, 64, 64, 4, 3, 0, 0, 0, 0, 10000, 0, 10000, false);
    t.InsertSenPrb(20, 64, 64, 2, 4, 0, 0, 0, 0, 10000, 0, 10000, false);
    t.READ.MASK.Words[0] = 0b1111;
    t.AssignRecStatusToSen();
    t.SEN[3].bAI420Adjust = true;
    const int full = t.GetRecSize(t.READ.MASK) + 4;
    std::mt19937 rng(7);
    // The last channel's value cut off by the record size, then whole.
    for (int recSize : {full - 1, full}) {
        SCOPED_TRACE(recSize);
        t.READ.iRecSizeWithT = quint16(recSize);
        QByteArray bytes;
        for (int i = 0; i < 3000; ++i) {
            QByteArray rec(recSize, '\0');
            for (char& c : rec)
                c = char(rng());
            quint32 time = quint32(i) | (i % 17 == 0 ? 0x80000000u : 0);
            memcpy(rec.data(), &time, 4);
            bytes += rec;
        }
        const QString path = dir.filePath(QStringLiteral("MIX.QDL"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        ExpectRangesAsTheRecordLayoutGives(t, bytes, path, 4);
        if (recSize < full) {
            EXPECT_EQ(t.SEN[3].MAX.Value, 0);
        }
    }
}

// ---- Whole device files ----

namespace {

class VLTargetDeviceFile : public testing::Test {
protected:
    void SetUp() override { saved = DENSITY; }
    void TearDown() override { DENSITY = saved; }
    QString path(const QString& name) const { return dir.path() + "/" + name; }
    QByteArray read(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QTemporaryDir dir;
    TVLScriptedMessages boxes;
    TVLMessageServiceScope boxScope{&boxes};
    double saved = 0;
};

// A device file head as the record-file tests build one (record size at 10, the three
// texts of the INFO block at 64, 96 and 128), with channel blocks behind it.
QByteArray DeviceFile(int numOfSen, int recSizeWithT, const char* site, const char* point, const char* name,
                      const QList<QByteArray>& channels)
{
    QByteArray h(144, '\0');
    std::memcpy(h.data(), "QDL500", 6);
    h[6] = char(numOfSen);
    h[10] = char(recSizeWithT);
    h[12] = char(144);
    std::memcpy(h.data() + 64, site, std::strlen(site));
    std::memcpy(h.data() + 96, point, std::strlen(point));
    std::memcpy(h.data() + 128, name, std::strlen(name));
    for (const QByteArray& c : channels)
        h += c;
    return h;
}

QByteArray ChannelBlock(quint8 kind, quint8 size)
{
    QByteArray b(64, '\0');
    b[0] = 20;
    b[1] = char(kind);
    b[2] = char(kind == 16 ? 18 : kind);
    b[3] = char(size);
    b[12] = char(0x10);  // 10000 digits
    b[13] = char(0x27);
    b[20] = char(100);
    return b;
}

}  // namespace

TEST_F(VLTargetDeviceFile, WrittenReadBackAndWrittenAgainByteIdentical)
{
    TVLTarget t;
    MakeFixture(t);
    const int recSize = 2 + 2 + 2 + 4 + 1;
    ASSERT_TRUE(t.SaveToFile(path("AL1A2B03.DEV"), recSize));
    const QByteArray first = read("AL1A2B03.DEV");
    ASSERT_EQ(first.size(), 144 + 5 * 64);
    EXPECT_EQ(VLTest_Hex(first.left(16)), "51 44 4C 35 30 30 05 00 00 00 0F 00 90 00 00 00");
    EXPECT_EQ(first.mid(16), Blocks(t));

    TVLTarget back;
    ASSERT_TRUE(back.ReadFromFile(path("AL1A2B03.DEV")));
    EXPECT_EQ(back.iNumOfSen, 5);
    EXPECT_EQ(back.MAIN.iSerialID, 0x1A2B);
    EXPECT_EQ(back.READ.iRecCount, 3);
    EXPECT_EQ(back.READ.iRecSizeWithT, recSize + 4);
    EXPECT_EQ(back.READ.iRecSize, recSize);
    // Recorded channels 0, 1, 3, 4 of the mask 11011.
    const bool rec[] = {true, true, false, true, true};
    const int ofs[] = {0, 1, -1, 2, 3};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(back.SEN[i].bIsRec, rec[i]) << i;
        EXPECT_EQ(back.SEN[i].iValueOffset, ofs[i]) << i;
        EXPECT_DOUBLE_EQ(back.SEN[i].READ.PARAM.dParamROKbase, 56780) << i;
        EXPECT_DOUBLE_EQ(back.SEN[i].READ.PARAM.dParamGOKbase, 12340) << i;
        EXPECT_DOUBLE_EQ(back.SEN[i].READ.PARAM.GetAngle(), 1.5) << i;
    }
    // Recording options bit 1: conductivity is shown referred to 20 degrees.
    EXPECT_TRUE(back.SEN[4].bIsLF20);
    EXPECT_FALSE(back.SEN[1].bIsLF20);
    EXPECT_TRUE(back.IsUTC());

    back.WRITE = back.READ;
    ASSERT_TRUE(back.SaveToFile(path("AL1A2B04.DEV"), back.READ.iRecSize));
    EXPECT_EQ(VLTest_Hex(read("AL1A2B04.DEV")), VLTest_Hex(first));
}

TEST_F(VLTargetDeviceFile, AFileAsTheRecordFileTestsBuildItReadsIntoTheFields)
{
    write("AP00C705.DEV", DeviceFile(2, 8, "Messfeld S\xfc" "d", "gwm 4", "probe a",
                                     {ChannelBlock(16, 2), ChannelBlock(48, 2)}));
    TVLTarget t;
    ASSERT_TRUE(t.ReadFromFile(path("ap00c705.dev")));  // found whatever the case
    EXPECT_EQ(t.iNumOfSen, 2);
    EXPECT_EQ(t.MAIN.iSerialID, 0x00C7);
    EXPECT_EQ(t.READ.iRecCount, 5);
    EXPECT_EQ(t.READ.iRecSizeWithT, 8);
    EXPECT_EQ(t.READ.iRecSize, 4);
    EXPECT_EQ(CP_ToUnicode(t.READ.INFO.sTSName).toStdString(), "MESSFELD SÜD");
    EXPECT_EQ(t.READ.INFO.sMPName, QByteArray("GWM 4"));
    EXPECT_EQ(t.READ.sName, QByteArray("PROBE A"));
    EXPECT_EQ(t.SEN[0].iSensorID, 16);
    EXPECT_EQ(t.SEN[0].iDigits, 10000u);
    EXPECT_EQ(t.SEN[0].iRangeMax, 100);
    EXPECT_EQ(t.SEN[1].iSensorID, 48);
    EXPECT_FALSE(t.SEN[0].bIsRec);
    // An unset density in the file gives the default one.
    EXPECT_EQ(t.GetDensity(), DENSITY_DEFAULT);
}

TEST_F(VLTargetDeviceFile, EachModelKeepsTheDensityOfItsOwnFile)
{
    TVLTarget first, second;
    MakeFixture(first);
    first.WRITE.INFO.iMediaDensity = 1025000;
    ASSERT_TRUE(first.SaveToFile(path("AL000101.DEV"), 11));
    first.WRITE.INFO.iMediaDensity = 999000;
    ASSERT_TRUE(first.SaveToFile(path("AL000102.DEV"), 11));

    ASSERT_TRUE(first.ReadFromFile(path("AL000101.DEV")));
    EXPECT_EQ(DENSITY, 1025000.0);
    const double level = first.SEN[0].SensorValToBaseVal(UNIT_ID_PRS_KPA, 50);
    ASSERT_TRUE(second.ReadFromFile(path("AL000102.DEV")));
    EXPECT_EQ(DENSITY, 999000.0);  // the process-wide density follows the file read last
    EXPECT_EQ(first.SEN[0].SensorValToBaseVal(UNIT_ID_PRS_KPA, 50), level);
    EXPECT_NE(second.SEN[0].SensorValToBaseVal(UNIT_ID_PRS_KPA, 50), level);
}

TEST_F(VLTargetDeviceFile, InvalidFilesLeaveTheModelAlone)
{
    TVLTarget t;
    MakeFixture(t);
    ASSERT_TRUE(t.SaveToFile(path("AL1A2B03.DEV"), 11));
    ASSERT_TRUE(t.ReadFromFile(path("AL1A2B03.DEV")));
    QByteArray bad = read("AL1A2B03.DEV");
    bad.replace(3, 3, "499");
    write("BAD.DEV", bad);
    write("SHORT.DEV", read("AL1A2B03.DEV").left(143));
    for (const char* name : {"BAD.DEV", "SHORT.DEV", "MISSING.DEV"}) {
        EXPECT_FALSE(t.ReadFromFile(path(name))) << name;
        EXPECT_EQ(t.iNumOfSen, 5) << name;
        EXPECT_EQ(t.SEN[2].READ.ALIAS.sAlias, QByteArray("Durchfluss")) << name;
    }
}

// Channel blocks that cannot be read are no channels: the count is what was read.
TEST_F(VLTargetDeviceFile, ChannelsAreTheBlocksActuallyRead)
{
    TVLTarget t;
    MakeFixture(t);
    ASSERT_TRUE(t.SaveToFile(path("AL1A2B03.DEV"), 11));
    // Reads: IsValid, Init, head, INFO, then one per channel block.
    for (int failAt = 4; failAt <= 9; ++failAt) {
        SCOPED_TRACE(failAt);
        int reads = 0;
        TVLFileFaultScope fault([&](TVLFileOp op, const QString&) {
            return op == TVLFileOp::Read && ++reads > failAt ? EIO : 0;
        });
        TVLTarget r;
        const int expected = std::clamp(failAt - 4, 0, 5);
        EXPECT_EQ(r.ReadFromFile(path("AL1A2B03.DEV")), expected > 0);
        EXPECT_EQ(r.iNumOfSen, expected);
        for (int i = 0; i < expected; ++i)
            EXPECT_EQ(r.SEN[i].iSensorID, t.SEN[i].iSensorID);
    }
}

TEST_F(VLTargetDeviceFile, AFailedSaveKeepsTheOldFile)
{
    TVLTarget t;
    MakeFixture(t);
    ASSERT_TRUE(t.SaveToFile(path("AL1A2B03.DEV"), 11));
    const QByteArray old = read("AL1A2B03.DEV");
    t.InsertSenPrb(20, 80, 80, 2, 9, 0, 0, 0, 0, 14000, 0, 14000, false);
    for (TVLFileOp op : {TVLFileOp::Write, TVLFileOp::Sync, TVLFileOp::Rename, TVLFileOp::Open}) {
        TVLFileFaultScope fault([op](TVLFileOp o, const QString&) { return o == op ? ENOSPC : 0; });
        EXPECT_FALSE(t.SaveToFile(path("AL1A2B03.DEV"), 13)) << int(op);
        EXPECT_EQ(read("AL1A2B03.DEV"), old) << int(op);
    }
    EXPECT_TRUE(t.SaveToFile(path("AL1A2B03.DEV"), 13));
    EXPECT_EQ(read("AL1A2B03.DEV").size(), 144 + 6 * 64);
}

TEST_F(VLTargetDeviceFile, OptionalBlocks)
{
    struct Row { bool dbs, usr; int sensorOffset; };
    for (const Row& r : {Row{false, false, 144}, Row{true, false, 400}, Row{true, true, 656}, Row{false, true, 144}}) {
        SCOPED_TRACE(testing::Message() << r.dbs << r.usr);
        TVLTarget t;
        MakeFixture(t);
        ASSERT_TRUE(t.SaveToFile(path("AL1A2B03.DEV"), 11, r.dbs, r.usr));
        const QByteArray f = read("AL1A2B03.DEV");
        EXPECT_EQ(quint8(f[12]) | quint8(f[13]) << 8, r.sensorOffset);
        EXPECT_EQ(f.size(), r.sensorOffset + 5 * 64);
        EXPECT_EQ(f.mid(r.sensorOffset), Blocks(t).mid(128));
        TVLTarget back;
        ASSERT_TRUE(back.ReadFromFile(path("AL1A2B03.DEV")));
        EXPECT_EQ(back.iNumOfSen, 5);
        EXPECT_EQ(back.READ.bWithInfoUsr, r.dbs && r.usr);
    }
}

TEST_F(VLTargetDeviceFile, TruncatedAndRandomFilesNeverIndexPastTheChannels)
{
    TVLTarget t;
    MakeFixture(t);
    t.SaveToFile(path("AL1A2B03.DEV"), 11);
    const QByteArray good = read("AL1A2B03.DEV");
    std::mt19937 rng(7);
    TVLTarget r;
    auto exercise = [&r](const QString& p) {
        const bool ok = r.ReadFromFile(p);
        EXPECT_LE(r.iNumOfSen, TARGET_MAX_SEN);
        if (ok) {
            EXPECT_GE(r.iNumOfSen, 1);
        }
        for (int i = 0; i < r.iNumOfSen; ++i) {
            r.SEN[i].DigitValToSensorVal(quint16(i * 1000));
            r.SEN[i].ConvertPARAMtoOUTPUT();
            (void)r.GetNextModeID(quint8(i), 0);
        }
        (void)r.GetNextRecSensor(0);
        TRecBuffer buf;
        const QByteArray rec(r.READ.iRecSizeWithT, '\x11');
        r.BinToRecBuffer(rec.constData(), rec.size(), buf);
        r.FindMinAndMaxValues(p);
    };
    for (int len = 0; len <= good.size(); len += 7) {
        write("CUT.DEV", good.left(len));
        exercise(path("CUT.DEV"));
    }
    for (int round = 0; round < 400; ++round) {
        QByteArray f = good;
        f.resize(int(rng() % (good.size() + 200)));
        const int flips = int(rng() % 40);
        for (int k = 0; k < flips && !f.isEmpty(); ++k)
            f[int(rng() % f.size())] = char(rng());
        if (round % 3 == 0 && f.size() > 12) {
            f[6] = char(rng());   // any channel count
            f[12] = char(rng());  // any channel offset
        }
        write("RND.DEV", f);
        exercise(path("RND.DEV"));
    }
}
