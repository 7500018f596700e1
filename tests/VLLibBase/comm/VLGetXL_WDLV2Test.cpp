/*
 * Checks the decoders of the XL replies, each of which brings a whole group of channels as a count
 * followed by entries. The model's own channel count limits what gets stored, and entries within
 * that limit must be complete or the reply is refused. PortBlocks builds the probe-port replies,
 * whose length depends on the number of sensors, for the three tests after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VLDecl.h"
#include "VLGet_WDLV2.h"
#include "WDLReplySupport.h"

TEST(VLGetXL_WDLV2, BlockOfAnalogInputs)
{
    auto t = WDLModel();
    t->MAIN.iNumOfAI = 2;
    TPayload p(2 + 58 * 3);
    p.U8(0, 3);
    for (int i = 0; i < 3; ++i) {
        // Entries of 58 bytes start at 2, 60 and 118. Offset and value change with i, so an entry
        // read from the wrong place shows.
        const int at = 2 + 58 * i;
        p.U8(at + 1, 224).U8(at + 2, 153).U16(at + 4, quint16(4 + 2 * i)).I32(at + 6, 20000).I32(at + 14, 20);
        p.U8(at + 19, 5).U8(at + 21, 1).Text(at + 22, "AI").Text(at + 38, "mA").I32(at + 46, 4000).I32(at + 50, 20000);
        p.I32(at + 54, 777 + i);
    }
    ASSERT_TRUE(GetWDBXlAI(*WDLReply(WDCB_XL_AI, p.Bytes()), *t));
    EXPECT_EQ(t->AI[1].ByteOffset, 6);
    EXPECT_EQ(t->AI[1].Group, WDL_GROUP_AI);
    EXPECT_EQ(t->AI[1].READ.iMedian, 5);
    // None of the bytes written above holds 10, so this length is not copied from the entry. The
    // range start 4000 comes back as 4.0.
    EXPECT_EQ(t->AI[1].READ.iLen, 10);
    EXPECT_DOUBLE_EQ(t->AI[1].READ.dRangeMin, 4.0);
    EXPECT_EQ(t->AI[1].ValueDig, 778);
    // Announced beyond the model's inputs: not read.
    EXPECT_EQ(t->AI[2].SensorID, 0);
    // Entries up to the model's count must be there.
    EXPECT_FALSE(GetWDBXlAI(*WDLReply(WDCB_XL_AI, p.Bytes().left(2 + 58 * 2 - 1)), *t));
}

TEST(VLGetXL_WDLV2, BlockOfDigitalInputs)
{
    auto t = WDLModel();
    t->MAIN.iNumOfDI = 3;
    TPayload p(2 + 38 * 3 + 4);
    p.U8(0, 3);
    for (int i = 0; i < 3; ++i) {
        const int at = 2 + 38 * i;
        p.U8(at + 1, 240).U16(at + 4, quint16(4)).Text(at + 6, "DI").Text(at + 30, "AN");
    }
    // One state word for all inputs stands behind the last entry, at 2 + 38 * 3 = 116. 0b110
    // leaves input 0 off and switches 1 and 2 on; the shortened reply below loses the last byte of
    // this word.
    p.U32(2 + 38 * 3, 0b110);
    ASSERT_TRUE(GetWDBXlDI(*WDLReply(WDCB_XL_DI, p.Bytes()), *t));
    EXPECT_EQ(t->DI[2].SensorID, 240);
    EXPECT_EQ(t->DI[2].Group, WDL_GROUP_DI);
    EXPECT_EQ(t->DI[2].READ.sAliasON, "AN");
    EXPECT_EQ(t->DI[0].ValueDig, 0);
    EXPECT_EQ(t->DI[1].ValueDig, 1);
    EXPECT_EQ(t->DI[2].ValueDig, 1);
    EXPECT_FALSE(GetWDBXlDI(*WDLReply(WDCB_XL_DI, p.Bytes().chopped(1)), *t));
}

namespace {

// A probe-port block reply: per port its block and its sensor entries.
TPayload PortBlocks(std::initializer_list<int> sensorsPerPort)
{
    // The payload grows with the writes, and the last write of each block and entry reaches its
    // end, so the length is exact: {0, 2} gives 2 + 38 + 38 + 2 * 40 = 158 bytes.
    TPayload p(2);
    p.U8(0, quint8(sensorsPerPort.size()));
    int at = 2;
    int port = 0;
    for (int n : sensorsPerPort) {
        p.U8(at + 2, 0).U8(at + 3, 33).I32(at + 8, 1200).I32(at + 12, 999800).Text(at + 16, "P");
        // The serial number 100 + port tells the blocks apart in the checks.
        p.U8(at + 32, quint8(n)).U8(at + 33, 9).U16(at + 34, quint16(100 + port)).U8(at + 36, 36).U8(at + 37, 90);
        at += 38;
        // Sensor entries follow only for a probe of 1 to 8 sensors.
        for (int k = 0; k < (n <= 8 ? n : 0); ++k, at += 40) {
            p.U8(at + 2, 9).U8(at + 3, 16).U8(at + 4, 16).U16(at + 6, quint16(6 + 2 * k)).I32(at + 8, 65000);
            p.I32(at + 16, 100000).U8(at + 20, 3).U8(at + 22, 33).I32(at + 24, 50).I32(at + 28, 60);
            p.U8(at + 32, 36).U8(at + 35, 3).U32(at + 36, 1234);
        }
        ++port;
    }
    return p;
}

}  // namespace

TEST(VLGetXL_WDLV2, BlockOfProbePorts)
{
    auto t = WDLModel();
    t->MAIN.iNumOfPB = 2;
    t->PB[1].SEN[0].SensorID = 48;
    ASSERT_TRUE(GetWDBXlPB(*WDLReply(WDCB_XL_PB, PortBlocks({0, 2, 1}).Bytes()), *t));
    EXPECT_EQ(t->PB[0].NumOfSen, 0);
    // A port without sensors still gets the data of its port block.
    EXPECT_EQ(t->PB[0].iSerialID, 100);
    const TPbWDL& p = t->PB[1];
    EXPECT_EQ(p.NumOfSen, 2);
    EXPECT_EQ(p.iTypeID, 9);
    EXPECT_EQ(p.iSerialID, 101);
    EXPECT_EQ(p.Battery, 90);
    EXPECT_EQ(p.READ.ROKUnit, 33);
    EXPECT_DOUBLE_EQ(p.READ.ROKInBaseUnit, 12000.0);
    EXPECT_EQ(p.SEN[1].SensorID, 16);
    EXPECT_EQ(p.SEN[1].ByteOffset, 8);
    EXPECT_EQ(p.SEN[1].GroupSubIdx, 1);
    EXPECT_TRUE(p.SEN[1].READ.bParamExist);
    EXPECT_DOUBLE_EQ(p.SEN[1].READ.dROK, 12000.0);
    EXPECT_EQ(p.SEN[1].READ.iUnitID, 36);
    EXPECT_EQ(p.SEN[1].READ.iPrec, 3);
    EXPECT_EQ(p.SEN[1].ValueDig, 1234);
    // The third block lies beyond the model's ports.
    EXPECT_EQ(t->PB[2].NumOfSen, 0);
}

// A probe of nine sensors is more than a port holds: its port block alone, no sensor
// entry follows; the port keeps the probe's identity, the ports after it are read.
TEST(VLGetXL_WDLV2, BlockOfProbePortsWithANineSensorProbe)
{
    auto t = WDLModel();
    t->MAIN.iNumOfPB = 3;
    // Port 2 starts at 2 + 38 + 3 * 40 + 38 = 198 in a payload of 316 bytes. Stepping over nine
    // entries of 40 bytes would put it at 558, past the end.
    const TWDBReply r = GetWDBXlPB(*WDLReply(WDCB_XL_PB, PortBlocks({3, 9, 2}).Bytes()), *t);
    ASSERT_TRUE(r);
    EXPECT_STREQ(r.Note, WDBReply::SENSORS_LEFT_ALONE);
    EXPECT_EQ(t->PB[0].NumOfSen, 3);
    EXPECT_EQ(t->PB[1].NumOfSen, 0);
    EXPECT_EQ(t->PB[1].NumOfSenReported, 9);
    EXPECT_EQ(t->PB[1].iTypeID, 9);
    EXPECT_EQ(t->PB[1].iSerialID, 101);
    EXPECT_EQ(t->PB[2].NumOfSen, 2);
    EXPECT_EQ(t->PB[2].iSerialID, 102);
    EXPECT_EQ(t->PB[2].SEN[1].SensorID, 16);
    EXPECT_EQ(t->PB[2].SEN[1].ValueDig, 1234);
}

TEST(VLGetXL_WDLV2, BlockOfProbePortsThatDoesNotFit)
{
    // What is cut, in turn: the port block of a nine-sensor probe, the last sensor entry of the
    // second port, the port block of a one-sensor probe, and everything including the count.
    const QByteArray rows[] = {PortBlocks({9}).Bytes().chopped(1), PortBlocks({0, 2}).Bytes().chopped(1),
                               PortBlocks({1}).Bytes().left(2 + 38 - 1), QByteArray()};
    for (const QByteArray& bytes : rows) {
        auto t = WDLFilledModel();
        const std::string before = WDLFingerprint(*t);
        EXPECT_FALSE(GetWDBXlPB(*WDLReply(WDCB_XL_PB, bytes), *t));
        EXPECT_EQ(WDLFingerprint(*t), before);
    }
}
